#pragma once

#include "setup/installfiles.h"
#include "setup/setupenvironment.h"
#include "fw/ui/resourcedialog.h"

#include <QIcon>
#include <QStringList>

#include <functional>

class QLineEdit;

namespace qx::setup {
class ComponentRegistrar;
class MenuWriter;
class ProgramCheck;
} // namespace qx::setup

// The installation program's window (template 102): the installation folder, Browse,
// Install and Exit. Each Install press runs the whole installation again; the window stays
// open either way until Exit or Escape.
class CSetupDlg : public fw::ResourceDialog {
    Q_OBJECT
public:
    // Asks for a folder, starting at start; empty when the user cancels.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& start)>;

    CSetupDlg(qx::setup::SetupEnvironment env, qx::setup::MenuWriter& menu,
              qx::setup::ComponentRegistrar& spelling, qx::setup::ComponentRegistrar& runtime,
              qx::setup::ProgramCheck& check, QWidget* parent = nullptr);

    void setFolderChooser(FolderChooser chooser) { m_chooser = std::move(chooser); }

    // One installation run into folder (already trimmed); true when every step succeeded.
    bool Install(const QString& folder);

    void OnInstall();
    void OnBrowse();
    void OnExit();

    QLineEdit* folderEdit() const { return m_editFolder; }
    const QString& sourceDir() const { return m_strSourceDir; }
    const QStringList& files() const { return m_files; }

    // "~/Qxwin95" in the user's home folder.
    static QString defaultFolder();

protected:
    void OnInitDialog() override;

private:
    QStringList m_files;
    int m_nFiles = 0;
    QString m_strSourceDir;
    QLineEdit* m_editFolder = nullptr;
    QIcon m_hIcon;

    qx::setup::SetupEnvironment m_env;
    qx::setup::MenuWriter& m_menu;
    qx::setup::ComponentRegistrar& m_spelling;
    qx::setup::ComponentRegistrar& m_runtime;
    qx::setup::ProgramCheck& m_check;
    FolderChooser m_chooser;
};
