#pragma once

#include "fw/core/result.h"

#include <QString>

#include <optional>

// Where the main dictionary of the spelling check is. In this order:
//  1. the dictionary the installation registered (InstalledDictionary below);
//  2. the dictionary named in "quendrix.ini", [Spelling] Dictionary=<name>, looked for in
//     the system's Hunspell folder (a name is a file name without extension, such as
//     "en_GB": no folder, no "..");
//  3. "en_US" in that folder.
class DictionaryLocator {
public:
    struct Paths {
        QString aff;
        QString dic;
    };

    static constexpr const char* kSystemFolder = "/usr/share/hunspell";
    static constexpr const char* kDefaultName = "en_US";
    static constexpr const char* kIniSection = "Spelling";
    static constexpr const char* kIniKey = "Dictionary";

    // The dictionary the installation program recorded, when its record names one whose
    // files exist; nothing otherwise. This is the one place that reads that record.
    static std::optional<Paths> InstalledDictionary();

    // The name asked for in the INI file, or kDefaultName when none is set.
    static QString ConfiguredName();

    // The main dictionary's files, looked for in folder (the system's by default). Fails
    // (FileError) when the name is no plain file name or its files are not there; the
    // spelling check then reports its error.
    static fw::Result<Paths> Find(const QString& folder = QString::fromLatin1(kSystemFolder));
};
