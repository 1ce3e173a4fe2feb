/*
 * Builds two small text files from a Registration, a MIME package and a desktop entry, and puts
 * them under the user's data folder. registerFileTypes drives the work: it computes each path and
 * its contents, skips files that exist, writes the others and runs the matching refresh tool after
 * each write. The static builders touch no files, and every value they insert passes through the
 * escaping its format needs.
 */
#include "fw/ui/desktopintegration.h"

#include "fw/core/wholefilewrite.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace fw {

namespace {

// Escapes the angle brackets, ampersand and double quote, which covers both element text and the
// double-quoted attributes in mimePackage.
QString xmlEscaped(const QString& text) {
    return text.toHtmlEscaped();
}

// Writes bytes to path through a temporary file; false when that fails.
bool writeFile(const QString& path, const QByteArray& bytes) {
    // On a new account the folders may not exist yet, so the whole path is made before the file is
    // written.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return WriteWholeFile(path, bytes).ok();
}

} // namespace

DesktopIntegration::DesktopIntegration(QString dataHome)
    : m_dataHome(dataHome.isEmpty() ? defaultDataHome() : std::move(dataHome)) {}

QString DesktopIntegration::defaultDataHome() {
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative path is ignored, as the XDG base directory rules require.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.local/share");
}

QString DesktopIntegration::mimePackagePath(const Registration& r) const {
    return m_dataHome + QStringLiteral("/mime/packages/") + r.appId + QStringLiteral(".xml");
}

QString DesktopIntegration::desktopEntryPath(const Registration& r) const {
    return m_dataHome + QStringLiteral("/applications/") + r.appId + QStringLiteral(".desktop");
}

QByteArray DesktopIntegration::mimePackage(const Registration& r) {
    // The three values go into one arg() call, which replaces all markers in a single pass; with
    // chained calls, a "%2" inside the first value would be taken for a marker.
    const QString xml =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
            "  <mime-type type=\"%1\">\n"
            "    <comment>%2</comment>\n"
            "    <glob pattern=\"%3\"/>\n"
            "  </mime-type>\n"
            "</mime-info>\n")
            .arg(xmlEscaped(r.mimeType), xmlEscaped(r.mimeComment), xmlEscaped(r.glob));
    return xml.toUtf8();
}

QString DesktopIntegration::entryValue(QString text) {
    // Backslashes must be doubled first. Done later, the backslash that stands for a tab or line
    // break would itself be doubled and the escape lost.
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'\n', QStringLiteral("\\n"));
    text.replace(u'\r', QStringLiteral("\\r"));
    text.replace(u'\t', QStringLiteral("\\t"));
    return text;
}

// Works in two steps: percent signs are doubled, then the whole is put in quotes if it is empty or
// holds a reserved character. "/opt/my app/50%" becomes "/opt/my app/50%%" with the quotes as part
// of the result, while "/usr/bin/app" comes back bare.
QString DesktopIntegration::quoteExecArgument(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString out = argument;
    out.replace(u'%', QStringLiteral("%%")); // field codes are ours alone
    bool needsQuotes = out.isEmpty();
    for (QChar c : out)
        if (reserved.contains(c))
            needsQuotes = true;
    if (!needsQuotes)
        return out;
    QString quoted;
    for (QChar c : out) {
        // Inside the quotes only these four characters need a backslash; the other reserved ones
        // are covered by the quotes.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    return u'"' + quoted + u'"';
}

// The executable is escaped twice, first as an Exec argument and then as an entry value, since a
// reader undoes both layers. The path /a$b is quoted as "/a\$b" and stands in the file as
// "/a\\$b". The "%f" in the template is not followed by a digit, so arg() leaves it for the
// desktop to fill with the file.
QByteArray DesktopIntegration::desktopEntry(const Registration& r) {
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Name=%1\n"
                                  "Exec=%2 %f\n"
                                  "MimeType=%3;\n"
                                  "Terminal=false\n"
                                  "Categories=Education;Office;\n")
                       .arg(entryValue(r.appName), entryValue(quoteExecArgument(r.executable)),
                            entryValue(r.mimeType));
    if (!r.icon.isEmpty())
        text += QStringLiteral("Icon=%1\n").arg(entryValue(r.icon));
    return text.toUtf8();
}

void DesktopIntegration::run(const QString& program, const QStringList& arguments) const {
    if (m_runner) {
        m_runner(program, arguments);
        return;
    }
    // A tool that is not installed gives an empty path, and nothing is started.
    const QString found = QStandardPaths::findExecutable(program);
    if (!found.isEmpty())
        QProcess::startDetached(found, arguments); // whether it worked does not matter
}

int DesktopIntegration::registerFileTypes(const Registration& r) {
    struct Part {
        QString path;
        QByteArray bytes;
        QString refresher; // the tool that rebuilds the cache of the folder
        QString folder;
    };
    const Part parts[] = {
        {mimePackagePath(r), mimePackage(r), QStringLiteral("update-mime-database"),
         m_dataHome + QStringLiteral("/mime")},
        {desktopEntryPath(r), desktopEntry(r), QStringLiteral("update-desktop-database"),
         m_dataHome + QStringLiteral("/applications")},
    };
    int written = 0;
    bool failed = false;
    for (const Part& part : parts) {
        if (QFileInfo(part.path).isFile())
            continue; // there already, perhaps edited by the user

        // A failure does not stop the loop, so the other file still gets its chance. The cache is
        // refreshed only for a file that was really written.
        if (!writeFile(part.path, part.bytes)) {
            failed = true;
            continue;
        }
        ++written;
        run(part.refresher, {part.folder});
    }
    // One failure outweighs the count: if the package was written but the entry was not, the
    // result is -1, not 1.
    return failed ? -1 : written;
}

} // namespace fw
