#pragma once

#include "result.h"

#include <QString>
#include <QStringList>

namespace fw {

// An INI file with private-profile semantics: section and key names compare without
// regard to case, lines other than the ones changed are kept as they were, and integers
// parse from the leading digits of the value. Every change is written at once through a
// temporary file, so a failed write leaves the old file whole.
// A file that is no regular file (a FIFO or device could block) or is larger than
// fw::limits::kIniFile reads as empty.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return m_path; }

    // The value with surrounding blanks (and one pair of enclosing quotes) removed, or the
    // default when the file, section or key is missing.
    QString GetProfileString(const QString& section, const QString& key,
                             const QString& defaultValue = {}) const;
    // Leading blanks, an optional sign and decimal digits; a value without digits is 0,
    // a missing key gives the default. Out-of-range values saturate.
    int GetProfileInt(const QString& section, const QString& key, int defaultValue) const;

    // Adds or replaces the key, creating the section and the file (and its folder) as needed.
    Status WriteProfileString(const QString& section, const QString& key, const QString& value);
    Status WriteProfileInt(const QString& section, const QString& key, int value);
    // Removes every line of the key in the section (a hand-edited file may hold it twice).
    Status DeleteKey(const QString& section, const QString& key);
    Status DeleteSection(const QString& section);

    // Keys of a section in file order; comment lines (';' first) are no keys.
    QStringList Keys(const QString& section) const;

private:
    QStringList readLines() const;
    Status writeLines(const QStringList& lines) const;
    QString m_path;
};

} // namespace fw
