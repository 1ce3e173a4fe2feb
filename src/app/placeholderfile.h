#pragma once

#include <QString>

// Writes the five bytes "dummy" that a new test or section file holds until its first save,
// replacing the file as a whole. False when it could not be written (the old file, if any,
// is then whole).
bool WritePlaceholderFile(const QString& path);
