#pragma once

#include "fw/core/fileprompter.h"

class QFileDialog;
class QWidget;

namespace fw {

// Asks for file names with the file dialog, over the active window. Save boxes confirm
// before replacing a file; a name typed without extension gets the default suffix. The
// file type filter matches names ignoring case ("*.idx" also lists "MATH.IDX"). The
// program installs one with FilePrompter::install.
class FileDialogPrompter : public FilePrompter {
public:
    QString prompt(const Request& request) override;

    // Sets dialog up for request (used by prompt; open to tests).
    static void configure(QFileDialog& dialog, const Request& request);
};

} // namespace fw
