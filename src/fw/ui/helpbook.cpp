/*
 * Maps help context ids to page files under one root and gives them out as paths, URLs or HTML.
 * Paths are built from the same file name function that the topic listing uses to check what it
 * finds.
 */
#include "fw/ui/helpbook.h"

#include "fw/ui/uistrings.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace fw {

HelpBook::HelpBook(QString root) : m_root(std::move(root)) {
    // Paths are joined with a slash of their own, so trailing ones go: ":/help/" becomes ":/help".
    // The size limit keeps ":/" whole.
    while (m_root.size() > 2 && m_root.endsWith(u'/'))
        m_root.chop(1);
}

QString HelpBook::topicFileName(quint32 contextId) {
    return QStringLiteral("topics/%1.html").arg(contextId, 0, 16);
}

QString HelpBook::topicPath(quint32 contextId) const {
    return m_root + u'/' + topicFileName(contextId);
}

bool HelpBook::hasTopic(quint32 contextId) const {
    return QFile::exists(topicPath(contextId));
}

QUrl HelpBook::urlFor(const QString& path) {
    // The path already starts with a colon, so the scheme is added without one.
    if (path.startsWith(QStringLiteral(":/")))
        return QUrl(QStringLiteral("qrc") + path);
    return QUrl::fromLocalFile(path);
}

QUrl HelpBook::topicUrl(quint32 contextId) const {
    return urlFor(topicPath(contextId));
}

QString HelpBook::topicHtml(quint32 contextId) const {
    QFile file(topicPath(contextId));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<p>%1</p>").arg(QString::fromLatin1(uistrings::kNoHelpTopic));
    return QString::fromUtf8(file.readAll());
}

QUrl HelpBook::contentsUrl() const {
    return urlFor(m_root + QStringLiteral("/contents.html"));
}

QUrl HelpBook::usingHelpUrl() const {
    return urlFor(m_root + QStringLiteral("/usinghelp.html"));
}

std::vector<quint32> HelpBook::topicIds() const {
    std::vector<quint32> ids;
    const QStringList names =
        QDir(m_root + QStringLiteral("/topics")).entryList({QStringLiteral("*.html")}, QDir::Files);
    for (const QString& name : names) {
        bool ok = false;
        // Drops the five characters of ".html" and reads the rest as hex.
        const quint32 id = name.chopped(5).toUInt(&ok, 16);
        // Keeps just the names that topicPath would build. "0200d4.html" and "200D4.html" both
        // parse as 0x200D4 but fail here, so an id is not listed for a page that a lookup would
        // miss.
        if (ok && topicFileName(id) == QStringLiteral("topics/") + name)
            ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace fw
