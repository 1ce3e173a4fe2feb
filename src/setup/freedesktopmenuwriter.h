#pragma once

#include "setup/menuwriter.h"

#include <QByteArray>
#include <QString>

namespace qx::setup {

// The menu as freedesktop menus define it, for this user only: a folder entry in
// <dataHome>desktop-directories, a merged menu file in <configHome>menus/applications-merged
// that makes the folder a submenu of the applications menu, and one desktop entry per item
// in <dataHome>applications, each with the program's icon from the folder. Program items run
// the file; the others open it with xdg-open.
// Every value is escaped as desktop entries require, so no folder name changes what an
// entry runs.
class FreedesktopMenuWriter : public MenuWriter {
public:
    FreedesktopMenuWriter(QString dataHome, QString configHome);

    bool open() override;
    bool createGroup(const QString& name) override;
    bool addItem(int index, const QString& folder, const QString& fileName, const QString& caption,
                 bool program, bool last) override;
    void close() override {}

    // Where the files go.
    QString directoryEntryPath() const;
    QString menuFilePath() const;
    QString itemPath(int index) const;

    // Their contents.
    static QByteArray directoryEntry(const QString& name);
    static QByteArray menuFile(const QString& name);
    // icon: the picture file the menu shows for the item.
    static QByteArray itemEntry(const QString& path, const QString& caption, bool program,
                                const QString& icon);

private:
    QString m_dataHome;
    QString m_configHome;
};

} // namespace qx::setup
