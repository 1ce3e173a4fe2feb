#pragma once

#include <QString>
#include <QStringView>

// The markup inside question, answer and choice texts as the section files hold it and
// printing reads it; the editors, the spelling check and printing all read it here.
//
// Format codes: "{!" one letter "!}" (five characters): b bold, i italic, u underline,
// s subscript, p superscript, e back to the plain style; "{!e!}{!n!}" is a line break.
//
// The picture reference: "{~" path ":;" scale "~}" at the very head of a question's text,
// the question following its "~}". It is complete only with a ":;" before its first "~}"
// (searched after the "{~": in "{~}" the two share a '~'); a text that starts with "{~"
// without that holds a broken reference, which prints as text. A reference anywhere but at
// the head prints as text too.
class QuestionMarkup {
public:
    static constexpr qsizetype kCodeLength = 5;

    // The format code of letter: "{!" letter "!}".
    static QString Code(char letter);
    // "{!e!}", the code that ends a run of another style.
    static QString EndCode();
    // "{!e!}{!n!}".
    static QString NewLineCode();
    // Whether a format code ("{!", any character, "!}") starts at index i.
    static bool IsCodeAt(QStringView text, qsizetype i);

    // The reference heading a text, as written.
    struct Picture {
        bool isReference = false; // the text starts with "{~"
        qsizetype length = 0;     // characters through "~}"; 0 when not complete
        QString path;             // after "{~" up to ":;" (or "~}", or the end)
        QString scaleText;        // between ":;" and "~}"
        bool complete() const { return length > 0; }
    };
    static Picture ParsePicture(QStringView text);
    // "{~" path ":;" scale "~}".
    static QString BuildPicture(const QString& path, const QString& scale);
    // Whether path can stand in a reference: it holds neither ":;" nor "~}", either of
    // which would end the reference early.
    static bool FitsInPicture(QStringView path);
    // The text starts with "{~" but holds no complete reference there.
    static bool HasBrokenPicture(QStringView text);

    // Where the first complete reference that is not the text's head reference starts;
    // -1 when there is none. Linear in the text's length.
    static qsizetype FindPictureAfterHead(QStringView text);
    // The text as it is to be stored: a complete reference found after the head, in a text
    // without a head reference, goes to the head and what stood before it follows (so
    // "Look: {~p.bmp:;150~}Which" becomes "{~p.bmp:;150~}Look: Which"). Any other text
    // comes back as it is.
    static QString WithPictureAtHead(const QString& text);
};
