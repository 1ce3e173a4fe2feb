/*
 * Asks the user for one file name and keeps its folder as the start of the next box. A prompt
 * picks the start folder, sets the dialog up from the request, runs it modally and remembers the
 * choice. Cancelling returns an empty string and leaves the remembered folder as it was.
 */
#include "fw/ui/filedialogprompter.h"

#include "fw/ui/modalrunner.h"
#include "fw/ui/uistrings.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace fw {

QString FileDialogPrompter::startFolder() const {
    // Checked at each call, since the folder may have been removed after it was remembered.
    if (!m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir())
        return m_lastFolder;
    const QString active = activeFolder ? activeFolder() : QString();
    if (!active.isEmpty() && QFileInfo(active).isDir())
        return QFileInfo(active).absoluteFilePath();
    return QDir::homePath();
}

void FileDialogPrompter::remember(const QString& chosen) {
    // Keeps the parent folder: "/tests/math.idx" leaves "/tests".
    if (!chosen.isEmpty())
        m_lastFolder = QFileInfo(chosen).absolutePath();
}

void FileDialogPrompter::configure(QFileDialog& dialog, const Request& request,
                                   const QString& startIn) {
    dialog.setWindowTitle(request.title);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving takes a name that does not exist yet, and so does opening when mustExist is off.
    dialog.setFileMode(request.save || !request.mustExist ? QFileDialog::AnyFile
                                                          : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    // Qt's own dialog filters names ignoring case; the platform ones may not.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    QStringList filters;
    if (!request.filterName.isEmpty())
        filters << request.filterName;
    filters << QString::fromLatin1(uistrings::kAllFilesFilter);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // A bare name or none says nothing of the folder: the box starts where the teacher was.
    if (!startIn.isEmpty() && !request.initialPath.contains(u'/'))
        dialog.setDirectory(startIn);
    if (!request.initialPath.isEmpty()) {
        const QFileInfo info(request.initialPath);
        // The name goes into the folder set above; one with a slash is split below, where startIn
        // plays no part.
        if (!request.initialPath.contains(u'/')) {
            dialog.selectFile(request.initialPath);
        } else if (info.isDir()) {
            dialog.setDirectory(info.absoluteFilePath());
        } else {
            // If the folder is gone the dialog keeps its current one, but the file name is still
            // offered.
            if (info.dir().exists())
                dialog.setDirectory(info.absolutePath());
            dialog.selectFile(info.fileName());
        }
    }
}

QString FileDialogPrompter::prompt(const Request& request) {
    QFileDialog dialog(QApplication::activeWindow());
    configure(dialog, request, startFolder());
    if (ModalRunner::run(dialog) != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return {};
    remember(chosen.front());
    return chosen.front();
}

} // namespace fw
