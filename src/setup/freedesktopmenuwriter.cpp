#include "setup/freedesktopmenuwriter.h"

#include "setup/installfiles.h"
#include "fw/core/wholefilewrite.h"
#include "fw/ui/desktopintegration.h"

#include <QDir>

namespace qx::setup {

namespace {

// Names the files and is also written into the menu file's Directory element, so the reference and
// the folder entry's file name change together.
const QString kBaseName = QStringLiteral("quendrix-for-windows");
// An item appears in the submenu because its Categories line holds the same string that the menu
// file includes.
const QString kCategory = QStringLiteral("X-Quendrix-for-Windows");

bool writeFile(const QString& path, const QByteArray& bytes) {
    return fw::WriteWholeFile(path, bytes).ok();
}

} // namespace

// Both folders are joined to relative paths without a separator, so each must end in '/'.
FreedesktopMenuWriter::FreedesktopMenuWriter(QString dataHome, QString configHome)
    : m_dataHome(std::move(dataHome)), m_configHome(std::move(configHome)) {}

QString FreedesktopMenuWriter::directoryEntryPath() const {
    return m_dataHome + QStringLiteral("desktop-directories/") + kBaseName +
           QStringLiteral(".directory");
}

QString FreedesktopMenuWriter::menuFilePath() const {
    return m_configHome + QStringLiteral("menus/applications-merged/") + kBaseName +
           QStringLiteral(".menu");
}

QString FreedesktopMenuWriter::itemPath(int index) const {
    // Index 0 gives "applications/quendrix-for-windows-0.desktop"; a later run with the same index
    // gets the same path.
    return m_dataHome + QStringLiteral("applications/%1-%2.desktop").arg(kBaseName).arg(index);
}

// mkpath also succeeds for a folder that already exists, so repeated runs pass. A failure stops
// the chain but leaves the folders made before it.
bool FreedesktopMenuWriter::open() {
    QDir dir;
    return dir.mkpath(m_dataHome + QStringLiteral("applications")) &&
           dir.mkpath(m_dataHome + QStringLiteral("desktop-directories")) &&
           dir.mkpath(m_configHome + QStringLiteral("menus/applications-merged"));
}

QByteArray FreedesktopMenuWriter::directoryEntry(const QString& name) {
    return QStringLiteral("[Desktop Entry]\nType=Directory\nName=%1\n")
        .arg(fw::DesktopIntegration::entryValue(name))
        .toUtf8();
}

// The name lands in XML here, so it is escaped as markup, not as an entry value. The three values
// are filled in by one arg call, so a "%2" inside the name stays plain text.
QByteArray FreedesktopMenuWriter::menuFile(const QString& name) {
    return QStringLiteral("<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                          " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
                          "<Menu>\n"
                          "  <Name>Applications</Name>\n"
                          "  <Menu>\n"
                          "    <Name>%1</Name>\n"
                          "    <Directory>%2.directory</Directory>\n"
                          "    <Include>\n"
                          "      <Category>%3</Category>\n"
                          "    </Include>\n"
                          "  </Menu>\n"
                          "</Menu>\n")
        .arg(name.toHtmlEscaped(), kBaseName, kCategory)
        .toUtf8();
}

QByteArray FreedesktopMenuWriter::itemEntry(const QString& path, const QString& caption,
                                            bool program, const QString& icon) {
    const QString quoted = fw::DesktopIntegration::quoteExecArgument(path);
    const QString exec = program ? quoted : QStringLiteral("xdg-open ") + quoted;
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Exec=%2\n"
                          "Icon=%3\n"
                          "Terminal=false\n"
                          "Categories=%4;\n")
        .arg(fw::DesktopIntegration::entryValue(caption), fw::DesktopIntegration::entryValue(exec),
             fw::DesktopIntegration::entryValue(icon), kCategory)
        .toUtf8();
}

// The menu file is written only after the folder entry it refers to; if it fails, the folder entry
// stays behind.
bool FreedesktopMenuWriter::createGroup(const QString& name) {
    return writeFile(directoryEntryPath(), directoryEntry(name)) &&
           writeFile(menuFilePath(), menuFile(name));
}

bool FreedesktopMenuWriter::addItem(int index, const QString& folder, const QString& fileName,
                                    const QString& caption, bool program, bool) {
    return writeFile(itemPath(index), itemEntry(folder + fileName, caption, program,
                                                folder + QString::fromLatin1(kMenuIcon)));
}

} // namespace qx::setup
