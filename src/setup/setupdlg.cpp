#include "setup/setupdlg.h"

#include "setupdialogs.h"
#include "setupmessages.h"
#include "setup/progressdlg.h"
#include "setup/setupprocedure.h"
#include "fw/core/messagesink.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

QString chooseFolder(QWidget* parent, const QString& start) {
    return QFileDialog::getExistingDirectory(parent, QString(), start);
}

} // namespace

CSetupDlg::CSetupDlg(qx::setup::SetupEnvironment env, qx::setup::MenuWriter& menu,
                     qx::setup::ComponentRegistrar& spelling,
                     qx::setup::ComponentRegistrar& runtime, qx::setup::ProgramCheck& check,
                     QWidget* parent)
    : fw::ResourceDialog(qx::setupres::kSetupDialog, parent), m_hIcon(qx::setupres::kIconSetup),
      m_env(std::move(env)), m_menu(menu), m_spelling(spelling), m_runtime(runtime), m_check(check),
      m_chooser(chooseFolder) {
    using namespace qx::setupres;
    if (auto* install = control<QPushButton>(kIdInstall))
        connect(install, &QPushButton::clicked, this, &CSetupDlg::OnInstall);
    if (auto* exit = control<QPushButton>(kIdExit))
        connect(exit, &QPushButton::clicked, this, &CSetupDlg::OnExit);
    if (auto* browse = control<QPushButton>(kIdBrowse))
        connect(browse, &QPushButton::clicked, this, &CSetupDlg::OnBrowse);
}

QString CSetupDlg::defaultFolder() {
    return QDir::homePath() + QStringLiteral("/Qxwin95");
}

void CSetupDlg::OnInitDialog() {
    fw::ResourceDialog::OnInitDialog();
    setWindowIcon(m_hIcon);
    if (auto* picture = control<QLabel>(qx::setupres::kIdPicture)) {
        const QSize size = picture->size();
        // The smaller side is used so that the icon fits the label: a 48 by 32 label asks for 32.
        picture->setPixmap(m_hIcon.pixmap(std::min(size.width(), size.height())));
    }
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    m_editFolder = control<QLineEdit>(qx::setupres::kIdFolder);
    if (m_editFolder)
        m_editFolder->setText(defaultFolder());
    m_strSourceDir = m_env.sourceDir;

    m_files.clear();
    for (const qx::setup::InstallFile& file : qx::setup::InstallFiles())
        m_files << QString::fromLatin1(file.name);
    m_nFiles = int(m_files.size());
}

bool CSetupDlg::Install(const QString& folder) {
    CProgressDlg progress(this);
    qx::setup::SetupEnvironment env = m_env;
    env.sourceDir = m_strSourceDir;
    qx::setup::SetupProcedure procedure(std::move(env), m_menu, m_spelling, m_runtime, m_check);
    return procedure.Install(folder, progress);
}

void CSetupDlg::OnInstall() {
    ensureInitialized();
    // A missing field or one holding only blanks ends up empty and gets the message below instead
    // of a run.
    const QString folder = m_editFolder ? m_editFolder->text().trimmed() : QString();
    if (folder.isEmpty()) {
        fw::ShowMessage(QString::fromLatin1(qx::setupmsg::kSelectDirectory), fw::Icon::Exclamation);
        return;
    }
    if (Install(folder))
        fw::ShowMessage(QString::fromLatin1(qx::setupmsg::kInstalled), fw::Icon::Information);
    else
        fw::ShowMessage(QString::fromLatin1(qx::setupmsg::kCanceled), fw::Icon::Stop);
}

void CSetupDlg::OnBrowse() {
    ensureInitialized();
    const QString start = m_editFolder ? m_editFolder->text().trimmed() : QString();
    // An empty chooser function acts like a cancelled choice, and either one leaves the field as
    // it was.
    const QString chosen = m_chooser ? m_chooser(this, start) : QString();
    if (!chosen.isEmpty() && m_editFolder)
        m_editFolder->setText(QDir::toNativeSeparators(chosen));
}

void CSetupDlg::OnExit() {
    OnOK();
}
