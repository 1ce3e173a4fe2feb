#pragma once

#include "setup/menuwriter.h"

#include <QStringList>

namespace qx::setup {

// Records the menu commands in their shell-command form ("[CreateGroup(...)]",
// "[AddItem(...)]") and fails where it is told to. For tests.
class RecordingMenuWriter : public MenuWriter {
public:
    bool open() override;
    bool createGroup(const QString& name) override;
    bool addItem(int index, const QString& folder, const QString& fileName, const QString& caption,
                 bool program, bool last) override;
    void close() override;

    QStringList commands; // in the order sent
    QStringList events;   // "open", "connect" (with the group), "disconnect" (with the last
                          // item), "close"
    bool failOpen = false;
    bool failGroup = false;
    int failItem = -1; // index of the item that fails; -1 for none
};

} // namespace qx::setup
