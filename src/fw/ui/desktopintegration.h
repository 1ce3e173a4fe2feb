#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace fw {

// Registers the program's file type with the desktop for this user: a freedesktop MIME
// package and a desktop entry whose command takes the file, each written only when
// missing (a user's own edits stay). Afterwards the desktop's caches are refreshed by
// update-mime-database and update-desktop-database, when they are installed; they are
// started with an argument vector (never through a shell) and their failure is ignored.
class DesktopIntegration {
public:
    struct Registration {
        QString appId = QStringLiteral("quendrix"); // file names of the package and entry
        QString appName = QStringLiteral("Quendrix");
        QString mimeType = QStringLiteral("application/x-quendrix-test");
        QString mimeComment;                    // the file type's name the desktop shows
        QString glob = QStringLiteral("*.idx"); // matched ignoring case by the desktop
        QString executable;                     // absolute path of the program
        QString icon;                           // icon name or path; none when empty
    };
    // Starts a helper program; the default finds it on the PATH and starts it detached.
    using Runner = std::function<void(const QString& program, const QStringList& arguments)>;

    // dataHome: the user's data folder; defaultDataHome() when empty.
    explicit DesktopIntegration(QString dataHome = {});

    // $XDG_DATA_HOME when set to an absolute path, else ~/.local/share.
    static QString defaultDataHome();
    const QString& dataHome() const { return m_dataHome; }
    QString mimePackagePath(const Registration& r) const;  // <data>/mime/packages/<appId>.xml
    QString desktopEntryPath(const Registration& r) const; // <data>/applications/<appId>.desktop

    void setRunner(Runner runner) { m_runner = std::move(runner); }

    // Writes what is missing and refreshes the caches of what was written. Returns the
    // number of files written (0 when both were there); -1 when one could not be written
    // (what could be written stays).
    int registerFileTypes(const Registration& r);

    // The file contents, as written.
    static QByteArray mimePackage(const Registration& r);
    static QByteArray desktopEntry(const Registration& r);
    // One argument of a desktop entry's Exec key, quoted as the desktop entry format asks.
    static QString quoteExecArgument(const QString& argument);
    // A value of a desktop entry: backslashes doubled, line breaks and tabs escaped.
    static QString entryValue(QString text);

private:
    void run(const QString& program, const QStringList& arguments) const;

    QString m_dataHome;
    Runner m_runner;
};

} // namespace fw
