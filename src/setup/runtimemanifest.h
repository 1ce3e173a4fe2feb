#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qx::setup {

// The list of shared runtime files the distribution folder carries: one path a line,
// relative to its runtime subfolder, e.g. "libQt6Core.so.6" or "plugins/platforms/libqxcb.so".
class RuntimeManifest {
public:
    // The names of the file at path, blank lines skipped. Nothing when the file cannot be
    // read, is not a regular file, is far larger than any real list, or names a path that
    // could leave the folder it is read into (absolute, "..", ".", empty parts, control
    // characters): the whole list is refused rather than installed in part.
    static std::optional<QStringList> read(const QString& path);
    // True for a relative path of plain parts that stays inside the folder it is joined to.
    static bool isSafeName(const QString& name);
};

} // namespace qx::setup
