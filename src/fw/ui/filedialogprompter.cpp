#include "fw/ui/filedialogprompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace fw {

void FileDialogPrompter::configure(QFileDialog& dialog, const Request& request) {
    dialog.setWindowTitle(request.title);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    // Qt's own dialog filters names ignoring case; the platform ones may not.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    QStringList filters;
    if (!request.filterName.isEmpty())
        filters << request.filterName;
    filters << QStringLiteral("All Files (*)");
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.initialPath.isEmpty()) {
        const QFileInfo info(request.initialPath);
        if (info.isDir()) {
            dialog.setDirectory(info.absoluteFilePath());
        } else {
            if (info.dir().exists())
                dialog.setDirectory(info.absolutePath());
            dialog.selectFile(info.fileName());
        }
    }
}

QString FileDialogPrompter::prompt(const Request& request) {
    QFileDialog dialog(QApplication::activeWindow());
    configure(dialog, request);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.front();
}

} // namespace fw
