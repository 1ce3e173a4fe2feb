/*
 * Locates the default settings template in the config folder and deletes it on request, showing a
 * message when the removal fails.
 */
#include "model/settingstemplate.h"

#include "fw/core/configlocation.h"
#include "fw/core/messagesink.h"
#include "messagecatalogue.h"

#include <QFile>
#include <QFileInfo>

QString DefaultTemplatePath() {
    return fw::ConfigLocation::filePath(QString::fromLatin1(qx::msg::kTemplateFileName));
}

bool DeleteDefaultTemplate() {
    const QString path = DefaultTemplatePath();
    // exists() follows links, so it is false for a link whose target is gone; isSymLink() still
    // catches that one, and the link is removed.
    const QFileInfo info(path);
    // The wanted state already holds when there is nothing to remove.
    if (!info.exists() && !info.isSymLink())
        return true;
    if (QFile::remove(path))
        return true;
    fw::ShowMessage(QString::fromLatin1(qx::msg::kUnableToDeleteFile), fw::Icon::Exclamation);
    return false;
}
