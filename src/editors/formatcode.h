#pragma once

#include <QString>

namespace fw {
class QuestionEdit;
}

// Wraps the selection of box in a format code: code + selection + "{!e!}" when the selection
// starts the text or follows a blank, else "{!e!}" + code + selection + "{!e!}". The
// replacement is an edit of the box, as typing is. False, after "You must select a text
// area before using this command", when nothing is selected.
bool InsertFormatCode(fw::QuestionEdit& box, const QString& code);

// Inserts the line-break code "{!e!}{!n!}" at the caret. False, after "You must not select a
// text area.", when text is selected.
bool InsertNewLine(fw::QuestionEdit& box);
