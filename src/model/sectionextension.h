#pragma once

#include <QString>

// The extension (".001" to ".999") for a new section file of the test at testPath (folder
// and base name, no extension). Every file named base name + "." + three digits counts,
// whatever its letters' case (tests made on Windows), whether or not a section names it.
//
// Returns one above the highest number in use; once ".999" is taken, the lowest free
// number; an empty string when all 999 are taken.
QString NextSectionExtension(const QString& testPath);
