#pragma once

#include <QString>

namespace qx::setup {

// Puts the program's menu folder and items into the desktop's menu. One open() starts a
// run, close() ends it (also after a failure).
class MenuWriter {
public:
    virtual ~MenuWriter() = default;
    // Prepares writing; false when the menu cannot be written at all.
    virtual bool open() = 0;
    // The menu folder of the given name; false when it cannot be made.
    virtual bool createGroup(const QString& name) = 0;
    // Item index (0, 1, ...) for the file folder + fileName (folder ends in '/'), shown as
    // caption; program: the item starts the file rather than opening it in a viewer; last:
    // the run's final item. False when it cannot be made.
    virtual bool addItem(int index, const QString& folder, const QString& fileName,
                         const QString& caption, bool program, bool last) = 0;
    virtual void close() = 0;
};

} // namespace qx::setup
