#pragma once

#include <QString>

class QWidget;

namespace fw {

// Keeps a dialog's text field, whose text is stored in a file, to what the file can hold
// (fw::StorableText; a multi-line edit keeps its line breaks): what the user types or
// pastes beyond that is left out at once, with "Characters that a test file cannot hold
// were left out of the text.", so the field always shows what will be saved.
class StorableField {
public:
    // Watches field from now on when it is a one-line edit (also an editable combo box's)
    // or a multi-line edit; any other widget, or one already watched, is left as it is.
    // A question box (fw::QuestionEdit) keeps its own rule and is not watched.
    static void Watch(QWidget* field);
    // Puts text into a watched multi-line edit as the program's own, without the check.
    static void Load(QWidget* field, const QString& text);
    // text, read from field, as it may be stored: when anything had to be left out, after
    // the message, and field then shows what is returned.
    static QString Stored(QWidget* field, const QString& text);
};

} // namespace fw
