#include "setup/setupfilecopy.h"

#include "setupmessages.h"
#include "fw/core/filehelpers.h"
#include "fw/core/messagesink.h"
#include "fw/core/wholefilewrite.h"

#include <QFile>

#include <limits>

#include <fcntl.h>
#include <sys/stat.h>

namespace qx::setup {

namespace {

QString text(const char* message, const QString& path) {
    return QString::fromLatin1(message).arg(path);
}

} // namespace

bool CopySetupFile(const QString& source, const QString& destination) {
    const QByteArray sourceName = QFile::encodeName(source);
    struct stat status {};
    if (::stat(sourceName.constData(), &status) != 0) {
        fw::ShowMessage(text(setupmsg::kUnableToFind, source), fw::Icon::Stop);
        return false;
    }
    QFile in(source);
    // Only a regular file is opened: a pipe or device could block or never end. Any size
    // is taken: the installation's own files are what is copied.
    if (!fw::OpenRegularFile(in, std::numeric_limits<qint64>::max())) {
        fw::ShowMessage(text(setupmsg::kFileNotFound, source), fw::Icon::Exclamation);
        return false;
    }
    // Writing a file onto itself would empty it.
    const QByteArray destinationName = QFile::encodeName(destination);
    struct stat entry {};
    const bool link = ::lstat(destinationName.constData(), &entry) == 0 && S_ISLNK(entry.st_mode);
    if (!link && fw::IsSameFile(source, destination))
        return true;
    // A link found there is replaced, never written through: its target is not ours.
    if (link && ::unlink(destinationName.constData()) != 0) {
        fw::ShowMessage(text(setupmsg::kUnableToOpen, destination), fw::Icon::Exclamation);
        return false;
    }

    // The copy is written beside the destination and takes its place only when whole, so a
    // program or library in use keeps its old file and a failure leaves nothing cut short.
    const fw::WriteOutcome written = fw::WriteWholeFile(destination, [&in](QIODevice& out) {
        return fw::CopyBlocks(in, out, kCopyBlockSize) == fw::CopyFailure::None
                   ? fw::Status()
                   : fw::Status(fw::Error::fileError());
    });
    if (written.failed == fw::WriteStep::Open) {
        fw::ShowMessage(text(setupmsg::kUnableToOpen, destination), fw::Icon::Exclamation);
        return false;
    }
    if (!written) {
        fw::ShowMessage(QString::fromLatin1(setupmsg::kCopyFailed), fw::Icon::Exclamation);
        return false;
    }

    // The times as they are after the copy read the source.
    ::stat(sourceName.constData(), &status);
    // Permission bits only: set-id bits of a source are never handed on.
    ::chmod(destinationName.constData(), status.st_mode & 0777);
    const timespec times[2] = {status.st_atim, status.st_mtim};
    ::utimensat(AT_FDCWD, destinationName.constData(), times, 0);
    return true;
}

} // namespace qx::setup
