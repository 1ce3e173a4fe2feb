#pragma once

#include "editors/imageeditor.h"

#include <QStringList>

// The image editor as a program of its own: the one named by $QUENDRIX_IMAGE_EDITOR when
// that is set, else the desktop's default opener (xdg-open). It is started directly with
// the file as its one argument, never through a shell, so no file name can run a command.
class CProcessImageEditor : public CImageEditor {
public:
    struct Command {
        QString program;
        QStringList arguments;
    };

    // The program and arguments that open file.
    static Command CommandFor(const QString& file);

    bool Open(const QString& file) override;
};
