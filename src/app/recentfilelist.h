#pragma once

#include "fw/core/result.h"

#include <QString>
#include <QStringList>

namespace fw {
class IniFile;
}

// The recent-file list of the File menus: the newest path first, each path once, at most
// size() entries. Kept in the INI file as [Recent File List] File1, File2, ...
class CRecentFileList {
public:
    explicit CRecentFileList(int size = 4) : m_size(size) {}

    int size() const { return m_size; }
    int count() const { return int(m_paths.size()); }
    const QStringList& paths() const { return m_paths; }
    // The path of entry index (0 is the newest), empty when there is none.
    QString at(int index) const {
        return index >= 0 && index < count() ? m_paths[index] : QString();
    }

    // Puts path at the top (taking it out of its old place) and drops what falls off the end.
    void Add(const QString& path);
    void Remove(int index);

    // Reads File1 .. File<size> (empty entries are skipped, duplicates kept once).
    void ReadList(const fw::IniFile& ini);
    // Writes the entries and removes the keys of entries that are gone. Fails with the first
    // write that failed (the others are still tried).
    fw::Status WriteList(fw::IniFile& ini) const;

    // The menu text of entry index: "&1 " and the path, shortened in its middle when long,
    // with ampersands doubled so they show.
    QString MenuText(int index) const;

    static constexpr const char* kSection = "Recent File List";
    static constexpr int kMaxShownLength = 60;

private:
    int m_size;
    QStringList m_paths;
};
