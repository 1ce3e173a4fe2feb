#pragma once

#include "print/bitmapreference.h"

#include <QString>
#include <QStringView>

#include <optional>

// The picture reference at the head of a question's text as the bitmap commands read and
// write it: "{~" path ":;" scale "~}", then the question (QuestionMarkup's rules). The text
// is read as it will be stored: a complete reference typed after other text counts as the
// head one (QuestionMarkup::WithPictureAtHead). Any other text (a stray "~}" typed in a
// question included) is question through and through, so a new reference goes in front of
// all of it and nothing of it is lost.
//
// The path is read by the printing code's reader, so the editors and printing always agree
// on what a reference says and where its file lies.
class CQuestionBitmap {
public:
    static constexpr int kMinScale = 25;
    static constexpr int kMaxScale = 1000;
    static constexpr int kDefaultScale = 100;

    explicit CQuestionBitmap(const QString& text);

    bool HasReference() const { return m_reference.IsComplete(); }
    // The path as the reference holds it; empty without a reference.
    QString Path() const;
    // The scale as the reference holds it; "100" without a reference.
    QString ScaleText() const;
    // The question after the reference; the whole text without one.
    const QString& Rest() const { return m_rest; }

    // The file the reference names, as printing finds it: a bare name in testFolder, and
    // a name that does not exist as spelled looked for ignoring case. Empty without a
    // reference, and for a path that would be resolved against the program's current
    // folder (a relative path, a Windows drive path).
    QString FilePath(const QString& testFolder) const;
    // The path as it reads with testFolder, for messages.
    QString ShownPath(const QString& testFolder) const;

    // The text with the reference path:scale in place of the old one, or in front of the
    // whole text when it had none.
    QString WithReference(const QString& path, const QString& scale) const;

    // Whether file may be named in a reference: an existing regular file whose name ends
    // in ".bmp" in any case, holding neither ":;" nor "~}" (either would end the
    // reference early), no backslash (read as a folder separator), no control character,
    // and only characters the section file's 8-bit code holds.
    static bool AcceptsFile(const QString& file);
    // The path a reference stores for file: the name alone when the file lies in
    // testFolder (symbolic links followed), else the full path. The case stays as it is
    // on disk.
    static QString StoredPath(const QString& file, const QString& testFolder);
    // The scale typed in the Scale Factor dialog, read as the C library's atoi reads it;
    // none when the text holds "." or the value lies outside 25..1000.
    static std::optional<int> ParseScale(QStringView typed);

private:
    BitmapReference m_reference;
    QString m_rest;
};
