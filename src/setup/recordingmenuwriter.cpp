/*
 * Appends each call to the public lists instead of touching a menu, and records it before
 * reporting a failure, so failed calls show up too.
 */
#include "setup/recordingmenuwriter.h"

#include "setupmessages.h"

namespace qx::setup {

bool RecordingMenuWriter::open() {
    events << QStringLiteral("open");
    return !failOpen;
}

bool RecordingMenuWriter::createGroup(const QString& name) {
    events << QStringLiteral("connect");
    commands << QString::fromLatin1(setupmsg::kCreateGroupCommand).arg(name);
    return !failGroup;
}

bool RecordingMenuWriter::addItem(int index, const QString& folder, const QString& fileName,
                                  const QString& caption, bool, bool last) {
    commands << QString::fromLatin1(setupmsg::kAddItemCommand).arg(folder, fileName, caption);
    if (last)
        events << QStringLiteral("disconnect");
    // Indexes start at 0, so the default of -1 matches no item.
    return index != failItem;
}

void RecordingMenuWriter::close() {
    events << QStringLiteral("close");
}

} // namespace qx::setup
