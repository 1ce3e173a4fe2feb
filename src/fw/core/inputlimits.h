#pragma once

#include <QtGlobal>

// The largest inputs the readers take, in one place. Each is far above anything the program
// writes, so only a damaged or hostile file (or one linked to an endless device) meets it;
// the reader then refuses the file with its usual message instead of filling the memory.
// The writers and the boxes keep to the same limits, so nothing is saved that its reader
// refuses.
namespace fw::limits {

// A section file: at most 32767 questions of a few short lines each.
inline constexpr qint64 kSectionFile = qint64(256) << 20;
// The questions a section file is read for when its record does not know their number; a
// million short questions stay within a few hundred megabytes once read.
inline constexpr int kSectionQuestions = 1 << 20;
// One text of a question (its text, a choice or an answer), in characters, which is one line
// of a section file in bytes (line end not counted). A question box holds no more, the
// writer writes no longer line and the reader refuses one. The Windows program reads 1999
// characters a line; this leaves room for far longer texts while a paste or a page of such
// boxes still shows at once.
inline constexpr qint64 kTextLine = qint64(64) << 10;
// A test index: a page-settings block and at most 32767 records of 60 bytes.
inline constexpr qint64 kIndexFile = qint64(64) << 20;
// The heading file of a version 1.x test: the texts and numbers of one page-settings block.
inline constexpr qint64 kHeadingFile = qint64(64) << 20;
// "Template.dat": one page-settings block.
inline constexpr qint64 kTemplateFile = qint64(64) << 20;
// "quendrix.ini": a few dozen short keys.
inline constexpr qint64 kIniFile = qint64(16) << 20;
// A bitmap a question shows: the reader takes at most 256 MB of pixels from it.
inline constexpr qint64 kBitmapFile = qint64(1) << 30;
// "user.dic": one word a line, each at most 100 characters.
inline constexpr qint64 kUserDictionary = qint64(8) << 20;

} // namespace fw::limits
