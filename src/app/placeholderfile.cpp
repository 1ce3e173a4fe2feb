#include "app/placeholderfile.h"

#include "fw/core/filehelpers.h"
#include "messagecatalogue.h"

#include <QSaveFile>

bool WritePlaceholderFile(const QString& path) {
    QSaveFile file(path);
    if (!fw::OpenSaveFile(file))
        return false;
    if (!fw::WriteAll(file, QByteArray(qx::msg::kPlaceholderContents)).ok()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
