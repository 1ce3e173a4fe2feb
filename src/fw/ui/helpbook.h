#pragma once

#include <QString>
#include <QUrl>

#include <vector>

namespace fw {

// The help book: HTML pages in the program's Qt resources, under one root folder:
//     <root>/contents.html      the contents page
//     <root>/usinghelp.html     how to use help
//     <root>/topics/<id>.html   one topic per help context id, the id in lower-case hex
//                               without "0x" (0x200D4 is "topics/200d4.html")
// Pages may link to each other by relative names. The program adds its pages with a .qrc
// file of its own (a static library holding it must initialise it with Q_INIT_RESOURCE).
class HelpBook {
public:
    explicit HelpBook(QString root = QStringLiteral(":/help"));

    const QString& root() const { return m_root; }

    // "topics/200d4.html" for 0x200D4.
    static QString topicFileName(quint32 contextId);
    QString topicPath(quint32 contextId) const;
    bool hasTopic(quint32 contextId) const;
    // The topic's page as a URL a text browser can open ("qrc:/help/topics/200d4.html").
    QUrl topicUrl(quint32 contextId) const;
    // The topic's HTML; for a missing topic a short note saying that there is no help.
    QString topicHtml(quint32 contextId) const;
    QUrl contentsUrl() const;
    QUrl usingHelpUrl() const;
    // Every topic the book holds, ascending (for checks that each help table is covered).
    std::vector<quint32> topicIds() const;

    // A resource or file path as a URL ("qrc:/..." for ":/..." paths).
    static QUrl urlFor(const QString& path);

private:
    QString m_root;
};

} // namespace fw
