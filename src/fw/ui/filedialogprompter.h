#pragma once

#include "fw/core/fileprompter.h"

#include <QString>

#include <functional>

class QFileDialog;
class QWidget;

namespace fw {

// Asks for file names with the file dialog, over the active window. Save boxes confirm
// before replacing a file; a name typed without extension gets the default suffix. The
// file type filter matches names ignoring case ("*.idx" also lists "MATH.IDX"). The
// program installs one with FilePrompter::install.
//
// A box whose request names no folder (a bare name, or none) starts in the folder of the
// last file chosen in any box, else the active test's folder, else the home folder.
class FileDialogPrompter : public FilePrompter {
public:
    QString prompt(const Request& request) override;

    // The active test's folder; empty (or unset) when there is none.
    std::function<QString()> activeFolder;

    // The folder a box starts in when its request names none.
    QString startFolder() const;
    // A file was chosen: the next box starts in its folder.
    void remember(const QString& chosen);

    // Sets dialog up for request (used by prompt; open to tests); a bare name or no name
    // starts in startIn.
    static void configure(QFileDialog& dialog, const Request& request, const QString& startIn = {});

private:
    QString m_lastFolder;
};

} // namespace fw
