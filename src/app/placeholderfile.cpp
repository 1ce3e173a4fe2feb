/*
 * Reduces the whole-file write's status to a bool, dropping the failure's details.
 */
#include "app/placeholderfile.h"

#include "fw/core/wholefilewrite.h"
#include "messagecatalogue.h"

bool WritePlaceholderFile(const QString& path) {
    return fw::WriteWholeFile(path, QByteArray(qx::msg::kPlaceholderContents)).ok();
}
