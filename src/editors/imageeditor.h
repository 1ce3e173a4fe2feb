#pragma once

#include <QString>

// The teacher's image editor, which the Bitmap command opens a question's picture in. The
// program uses the editor started as its own process (CProcessImageEditor); tests install
// one that records what it was asked to open.
class CImageEditor {
public:
    virtual ~CImageEditor() = default;

    // Opens file, the absolute path of an existing regular file, and does not wait for the
    // editor. False when the editor could not be started.
    virtual bool Open(const QString& file) = 0;

    // The editor in use: the installed one, else the process editor.
    static CImageEditor& current();
    // Not owned; nullptr returns to the process editor. Returns the previous one.
    static CImageEditor* install(CImageEditor* editor);
};
