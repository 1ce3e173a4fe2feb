#pragma once

#include <QString>

// The file of a test at path (its folder and base name followed by a section's extension
// or ".hed"): the path as given when it exists; otherwise the file of that name in other
// letters' case (tests made on Windows), unless that file belongs to another test, its
// base name being exactly that of another test index in the folder (asked for MATH.001,
// "math.001" beside "math.idx" is the test math's). Otherwise the path as given.
QString FindTestFile(const QString& path);
