#include "model/sectionfilecopy.h"

#include "fw/core/filehelpers.h"
#include "fw/core/inputlimits.h"
#include "fw/core/wholefilewrite.h"
#include "fw/core/messagesink.h"
#include "messagecatalogue.h"

#include <QFile>

namespace {

constexpr qint64 kCopyBlock = 64000;

} // namespace

bool CopySectionFile(const QString& source, const QString& destination) {
    // Opening the destination would otherwise empty the very file we read from (two
    // spellings on a case-folding mount, or a link).
    if (fw::IsSameFile(source, destination))
        return true;

    QFile src(source);
    // A FIFO or device named as the source would block or never end.
    if (!fw::OpenRegularFile(src, fw::limits::kSectionFile)) {
        fw::ShowMessage(QString::fromLatin1(qx::msg::kFilePrefix) + source +
                            QString::fromLatin1(qx::msg::kNotFoundSuffix),
                        fw::Icon::Exclamation);
        return false;
    }
    // A failing source is as much a failed copy as a full disk: either way the new section
    // would be incomplete.
    const fw::WriteOutcome outcome = fw::WriteWholeFile(destination, [&src](QIODevice& dst) {
        return fw::CopyBlocks(src, dst, kCopyBlock) == fw::CopyFailure::None
                   ? fw::Status()
                   : fw::Status(fw::Error::fileError());
    });
    if (outcome.failed == fw::WriteStep::Open) {
        fw::ShowMessage(QString::fromLatin1(qx::msg::kUnableToOpenFile) + destination,
                        fw::Icon::Exclamation);
    } else if (!outcome) {
        fw::ShowMessage(QString::fromLatin1(qx::msg::kErrorAddingSection));
    }
    return outcome.ok();
}
