#pragma once

#include <QString>

#include <optional>

class QWidget;

// The two bitmap commands of the section views, on the text of the box they work on (as
// the box shows it, unsaved edits included) and the folder of the test.
class CBitmapCommands {
public:
    // Edit/Insert Bitmap: without a question behind the box, "You must insert a question
    // to add a BMP file". Otherwise asks for a ".bmp" file (starting at the picture the
    // text names) and then its scale (Scale Factor dialog over parent; Cancel keeps the
    // scale the text had, "100" for a new reference), and returns the text with the new
    // reference at its head. None when nothing is to change: the file box cancelled, or a
    // file that cannot be referenced ("You must select a *.bmp file").
    static std::optional<QString> OnEditInsertBitmap(const QString& text, bool hasQuestion,
                                                     const QString& testFolder, QWidget* parent);

    // Bitmap: opens the picture the text names in the image editor, given its absolute
    // path. "The current question does not contain a bitmap" without a reference, "Error
    // reading bitmap: " and the path (nothing started) unless it names what printing would
    // draw: an existing regular file named ".bmp" (any case) that reads as a bitmap. "Error
    // calling Paint Brush" when the editor cannot be started.
    static void OnBitmap(const QString& text, const QString& testFolder);
};
