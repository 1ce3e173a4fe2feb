#pragma once

#include <QString>

namespace qx::setup {

// Copies one installation file and gives the copy the source's modification and access
// times and permission bits (so the program stays executable). Shows its own message and
// returns false when the source is missing or unreadable, the destination cannot be made,
// or a read or write fails; a failed copy leaves no destination behind (the old file, if
// any, stays as it was), so a later run never keeps a cut-short copy because its time
// matches. A destination that is the source itself (same device and inode) is left alone
// and counts as copied; a symbolic link at the destination is replaced by the copy, and
// what it pointed to stays as it was.
bool CopySetupFile(const QString& source, const QString& destination);

// Bytes read and written at a time.
inline constexpr qint64 kCopyBlockSize = 64000;

} // namespace qx::setup
