#include "fw/core/filehelpers.h"
#include "fw/core/wholefilewrite.h"
#include "support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>

namespace {

class WholeFileWrite : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path;

    void SetUp() override {
        path = dir.filePath("target.dat");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old contents");
    }
    QByteArray contents() const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The folder holds the target only: no temporary file was left behind.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

} // namespace

TEST_F(WholeFileWrite, ReplacesTheFileWhole) {
    const fw::WriteOutcome outcome = fw::WriteWholeFile(path, QByteArray("new"));
    EXPECT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.failed, fw::WriteStep::None);
    EXPECT_TRUE(outcome.status().ok());
    EXPECT_EQ(contents(), QByteArray("new"));
    EXPECT_EQ(files(), QStringList{"target.dat"});
}

TEST_F(WholeFileWrite, AFailingWriterKeepsTheOldFileAndItsError) {
    const fw::WriteOutcome outcome = fw::WriteWholeFile(path, [](QIODevice& device) {
        device.write("half");
        return fw::Status(fw::Error::invalidData(QStringLiteral("why")));
    });
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.failed, fw::WriteStep::Write);
    EXPECT_EQ(outcome.error.kind, fw::ErrorKind::InvalidData);
    EXPECT_EQ(outcome.error.detail, QStringLiteral("why"));
    ASSERT_FALSE(outcome.status().ok());
    EXPECT_EQ(outcome.status().error().kind, fw::ErrorKind::InvalidData);
    EXPECT_EQ(contents(), QByteArray("old contents"));
    EXPECT_EQ(files(), QStringList{"target.dat"});
}

TEST_F(WholeFileWrite, AFullDiskKeepsTheOldFile) {
    // More than the limit: the disk takes part of the bytes, then refuses.
    fw::WriteOutcome outcome;
    {
        ScopedFileSizeLimit limit(1000);
        outcome = fw::WriteWholeFile(path, QByteArray(5000, 'x'));
    }
    EXPECT_EQ(outcome.failed, fw::WriteStep::Write);
    EXPECT_EQ(outcome.error.kind, fw::ErrorKind::FileError);
    EXPECT_EQ(contents(), QByteArray("old contents"));
    EXPECT_EQ(files(), QStringList{"target.dat"});
}

TEST_F(WholeFileWrite, AShortWriteTheWriterIgnoresStillKeepsTheOldFile) {
    fw::WriteOutcome outcome;
    {
        ScopedFileSizeLimit limit(1000);
        outcome = fw::WriteWholeFile(path, [](QIODevice& device) {
            device.write(QByteArray(5000, 'x')); // result dropped
            return fw::Status();
        });
    }
    EXPECT_EQ(outcome.failed, fw::WriteStep::Write);
    EXPECT_EQ(outcome.error.kind, fw::ErrorKind::FileError);
    EXPECT_EQ(contents(), QByteArray("old contents"));
    EXPECT_EQ(files(), QStringList{"target.dat"});
}

TEST_F(WholeFileWrite, AMissingFolderFailsAtOpenAndCreatesNothing) {
    const QString inMissing = dir.filePath("no/such/folder/x.dat");
    bool called = false;
    const fw::WriteOutcome outcome = fw::WriteWholeFile(inMissing, [&called](QIODevice&) {
        called = true;
        return fw::Status();
    });
    EXPECT_EQ(outcome.failed, fw::WriteStep::Open);
    EXPECT_FALSE(called);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("no")));
}

TEST_F(WholeFileWrite, PastTheFileSizeLimitTheWriteFailsInsteadOfEndingTheProgram) {
    // In a child process of its own, as the program starts: the signal ignored first, then
    // a file-size limit below the write. The child must live to report a failed write and
    // an old file still whole.
    EXPECT_EXIT(
        {
            fw::IgnoreFileSizeSignal();
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 1000;
            setrlimit(RLIMIT_FSIZE, &limit);
            const fw::WriteOutcome outcome = fw::WriteWholeFile(path, QByteArray(5000, 'x'));
            const bool reported = outcome.failed == fw::WriteStep::Write &&
                                  outcome.error.kind == fw::ErrorKind::FileError;
            std::_Exit(reported && contents() == "old contents" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
