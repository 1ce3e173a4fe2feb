#pragma once

#include <QString>

namespace fw {

// Asks the user for a file name (Save As, File New, File Open). The widget layer installs
// a file dialog; tests install a fake. An empty result means the user cancelled.
class FilePrompter {
public:
    struct Request {
        QString title;
        QString filterName;    // "TEST Files (*.idx)"
        QString defaultSuffix; // "idx": added to a name typed without extension
        // A full path, or a bare name placed in the folder the box starts in.
        QString initialPath;
        bool save = true;
        // Open boxes: the chosen name must exist. False where only the folder counts.
        bool mustExist = true;
    };

    virtual ~FilePrompter() = default;
    virtual QString prompt(const Request& request) = 0;

    // The prompter in use, or null when none is installed (prompts then cancel).
    static FilePrompter* current();
    // Not owned. Returns the previous one.
    static FilePrompter* install(FilePrompter* prompter);
};

} // namespace fw
