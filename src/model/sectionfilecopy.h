#pragma once

#include <QString>

// Copies a section file to another test's section file, replacing the destination as a
// whole (the old destination stays intact when the copy fails). Copying a file onto itself
// (the same file under two names) does nothing and succeeds.
//
// Returns true when the whole source was written. Returns false after showing the reason:
// "File <source>not found" when the source cannot be opened (or is no regular file of at
// most fw::limits::kSectionFile bytes), "Unable to open file <dest>" when the destination
// cannot be created, and the disk-full message when reading or writing fails part-way.
bool CopySectionFile(const QString& source, const QString& destination);
