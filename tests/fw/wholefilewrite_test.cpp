#include "fw/core/filehelpers.h"
#include "fw/core/wholefilewrite.h"
#include "support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <optional>

namespace {

class WholeFileWrite : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path;

    // googletest makes a new fixture object for each test, so each gets its own folder and target.
    // The QFile closes when SetUp returns, which puts the old bytes in place before the test body
    // runs.
    void SetUp() override {
        path = dir.filePath("target.dat");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old contents");
    }
    QByteArray contents() const {
        QFile f(path);
        // The marker differs from what an empty file gives, so a lost target cannot be mistaken
        // for an emptied one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The folder holds the target only: no temporary file was left behind.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

} // namespace

TEST_F(WholeFileWrite, ReplacesTheFileWhole) {
    const fw::WriteOutcome outcome = fw::WriteWholeFile(path, QByteArray("new"));
    // ok(), the failed step and status() describe the same result and have to agree.
    EXPECT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.failed, fw::WriteStep::None);
    EXPECT_TRUE(outcome.status().ok());
    EXPECT_EQ(contents(), QByteArray("new"));
    EXPECT_EQ(files(), QStringList{"target.dat"});
}

TEST_F(WholeFileWrite, AFailingWriterKeepsTheOldFileAndItsError) {
    // Four bytes are already written when the error is returned, so there is partial output to
    // throw away. The writer's own error must reach the caller with its kind and detail, filed
    // under the Write step.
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
        // The limit lives in a block of its own so that it ends before the checks, while outcome
        // is declared outside to outlive it.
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
        // The writer claims success although the device took only part of its bytes, so the
        // failure has to come from WriteWholeFile's own check of the device.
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
    // Looking for the topmost missing folder is enough: had any level of the path been created,
    // "no" would exist.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("no")));
}

// By default SIGXFSZ ends a process that writes past RLIMIT_FSIZE; with the signal ignored, the
// write call returns an error instead. The child gives its verdict as an exit code, 0 for a
// reported failure with the old file whole, and _Exit ends it without running exit handlers or
// destructors.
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

// ---------------------------------------------------------------------------------------
// Deferred flushing: the same files, whole or not at all, one flush at the end.

namespace {

QFileDevice::Permissions PermissionsOf(const QString& path) {
    return QFileInfo(path).permissions();
}

} // namespace

TEST_F(WholeFileWrite, DeferredWritesMakeTheSameFilesAsImmediateOnes) {
    const QString fresh = dir.filePath("fresh.dat");
    const QString freshDeferred = dir.filePath("fresh-deferred.dat");
    const QString kept = dir.filePath("kept.dat");
    ASSERT_TRUE(QFile::copy(path, kept));
    // path and kept start as twins, with equal bytes and permissions. kept is then replaced at
    // once and path under DeferredSync, so a difference between them at the end would come from
    // the deferral.
    for (const QString& p : {path, kept})
        ASSERT_TRUE(QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ReadGroup));

    ASSERT_TRUE(fw::WriteWholeFile(fresh, QByteArray("one\r\ntwo\r\n")).ok());
    ASSERT_TRUE(fw::WriteWholeFile(kept, QByteArray("replaced")).ok());
    {
        // Active() gives this object's address while it lives and must be null again after the
        // block. Finish comes after both writes because it does the flushing they put off.
        fw::DeferredSync sync;
        EXPECT_EQ(fw::DeferredSync::Active(), &sync);
        EXPECT_TRUE(fw::WriteWholeFile(freshDeferred, QByteArray("one\r\ntwo\r\n")).ok());
        EXPECT_TRUE(fw::WriteWholeFile(path, QByteArray("replaced")).ok());
        EXPECT_TRUE(sync.Finish().ok());
    }
    EXPECT_EQ(fw::DeferredSync::Active(), nullptr);
    EXPECT_EQ(contents(), QByteArray("replaced"));
    QFile f(freshDeferred);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("one\r\ntwo\r\n"));
    // New files get what new files get; a replaced one keeps what it allowed.
    EXPECT_EQ(PermissionsOf(freshDeferred), PermissionsOf(fresh));
    EXPECT_EQ(PermissionsOf(path), PermissionsOf(kept));
    // The full list also proves that no temporary file remains. It is sorted by name, and '-'
    // comes before '.', which puts fresh-deferred.dat ahead of fresh.dat.
    EXPECT_EQ(files(), (QStringList{"fresh-deferred.dat", "fresh.dat", "kept.dat", "target.dat"}));
}

TEST_F(WholeFileWrite, DeferredFailuresKeepTheOldFileAndLeaveNothingBehind) {
    const QString folder = dir.filePath("a-folder");
    ASSERT_TRUE(QDir(dir.path()).mkdir("a-folder"));
    struct Case {
        const char* name;
        QString target;
        qint64 sizeLimit; // 0: none
        bool writerFails;
        fw::WriteStep step;
    };
    // All rows share one 5000-byte writer. A folder at the path or a missing parent must be
    // noticed at Open, while the other two rows get past that step and fail at Write.
    const Case cases[] = {
        {"full disk", path, 1000, false, fw::WriteStep::Write},
        {"writer fails", path, 0, true, fw::WriteStep::Write},
        {"folder at the path", folder, 0, false, fw::WriteStep::Open},
        {"missing folder", dir.filePath("no/such/x.dat"), 0, false, fw::WriteStep::Open},
    };
    for (const Case& c : cases) {
        fw::WriteOutcome outcome;
        {
            fw::DeferredSync sync;
            // The optional holds a limit only for a row that asks for one. Declared after sync, it
            // is destroyed first, so the limit is gone before sync is.
            std::optional<ScopedFileSizeLimit> limit;
            if (c.sizeLimit > 0)
                limit.emplace(c.sizeLimit);
            outcome = fw::WriteWholeFile(c.target, [&c](QIODevice& device) {
                device.write(QByteArray(5000, 'x')); // a short write is caught all the same
                return c.writerFails ? fw::Status(fw::Error::invalidData(QStringLiteral("why")))
                                     : fw::Status();
            });
            // Finish must succeed even after a failed write: that failure belongs to the write's
            // own outcome and is not reported a second time.
            EXPECT_TRUE(sync.Finish().ok()) << c.name;
        }
        EXPECT_EQ(outcome.failed, c.step) << c.name;
        EXPECT_EQ(contents(), QByteArray("old contents")) << c.name;
        EXPECT_EQ(files(), QStringList{"target.dat"}) << c.name;
        // files() lists files only and so never shows a-folder or what is in it; the folder needs
        // this check of its own.
        EXPECT_TRUE(QDir(folder).isEmpty()) << c.name;
    }
}

TEST_F(WholeFileWrite, AWriterLearnsOfAFullDiskAtTheSameWriteDeferredOrNot) {
    // Ten fields of 100 bytes; the one the disk refused is the first the writer sees fail.
    struct Case {
        qint64 sizeLimit;
        int refused; // -1: none
    };
    const Case cases[] = {{450, 4}, {400, 4}, {100, 1}, {0, -1}};
    for (const bool deferred : {false, true}) {
        for (const Case& c : cases) {
            int firstFailed = -1;
            fw::WriteOutcome outcome;
            {
                std::optional<fw::DeferredSync> sync;
                if (deferred)
                    sync.emplace();
                std::optional<ScopedFileSizeLimit> limit;
                if (c.sizeLimit > 0)
                    limit.emplace(c.sizeLimit);
                outcome = fw::WriteWholeFile(path, [&firstFailed](QIODevice& device) {
                    firstFailed = -1;
                    for (int field = 0; field < 10; ++field)
                        if (device.write(QByteArray(100, char('0' + field))) != 100 &&
                            firstFailed < 0)
                            firstFailed = field;
                    return fw::Status();
                });
            }
            EXPECT_EQ(firstFailed, c.refused) << deferred << ' ' << c.sizeLimit;
            EXPECT_EQ(outcome.ok(), c.refused < 0) << deferred << ' ' << c.sizeLimit;
            if (c.refused >= 0) {
                EXPECT_EQ(outcome.failed, fw::WriteStep::Write);
                EXPECT_EQ(outcome.error.kind, fw::ErrorKind::FileError);
                EXPECT_FALSE(outcome.error.detail.isEmpty());
                EXPECT_EQ(contents(), QByteArray("old contents"));
            } else {
                EXPECT_EQ(contents().size(), 1000);
                EXPECT_TRUE(contents().endsWith(QByteArray(100, '9')));
            }
            EXPECT_EQ(files(), QStringList{"target.dat"});
            ASSERT_TRUE(fw::WriteWholeFile(path, QByteArray("old contents")).ok());
        }
    }
}

TEST_F(WholeFileWrite, ADeferredWriteOfManyBlocksArrivesWhole) {
    QByteArray bytes;
    for (int i = 0; bytes.size() < 700 * 1024; ++i)
        bytes += QByteArray::number(i) + "\r\n";
    {
        fw::DeferredSync sync;
        // Small writes and writes larger than any block, mixed.
        EXPECT_TRUE(fw::WriteWholeFile(path, [&bytes](QIODevice& device) {
                        qsizetype at = 0;
                        for (const qsizetype size : {7, 300 * 1024, 11, 1, 299 * 1024}) {
                            if (!fw::WriteAll(device, bytes.mid(at, size)))
                                return fw::Status(fw::Error::fileError());
                            at += size;
                        }
                        return fw::WriteAll(device, bytes.mid(at));
                    }).ok());
        EXPECT_TRUE(sync.Finish().ok());
    }
    EXPECT_EQ(contents(), bytes);
}

TEST_F(WholeFileWrite, ADeferredNewFileShowsInItsFolderOnlyWhole) {
    const QString fresh = dir.filePath("fresh.dat");
    QStringList seen;
    {
        fw::DeferredSync sync;
        EXPECT_TRUE(fw::WriteWholeFile(fresh, [this, &seen](QIODevice& device) {
                        const fw::Status status = fw::WriteAll(device, QByteArray("new bytes"));
                        seen = files();
                        return status;
                    }).ok());
        EXPECT_TRUE(sync.Finish().ok());
    }
    EXPECT_EQ(seen, QStringList{"target.dat"}); // nothing of the half-written file
    EXPECT_EQ(files(), (QStringList{"fresh.dat", "target.dat"}));
    QFile f(fresh);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("new bytes"));
}

TEST_F(WholeFileWrite, ADeferredNewFileReplacesOneThatAppearedMeanwhile) {
    const QString fresh = dir.filePath("fresh.dat");
    {
        fw::DeferredSync sync;
        EXPECT_TRUE(fw::WriteWholeFile(fresh, [&fresh](QIODevice& device) {
                        QFile other(fresh);
                        if (!other.open(QIODevice::WriteOnly) || other.write("other") != 5)
                            return fw::Status(fw::Error::fileError());
                        other.close();
                        return fw::WriteAll(device, QByteArray("new bytes"));
                    }).ok());
        EXPECT_TRUE(sync.Finish().ok());
    }
    EXPECT_EQ(files(), (QStringList{"fresh.dat", "target.dat"}));
    QFile f(fresh);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("new bytes"));
}

TEST_F(WholeFileWrite, DeferringNestsAndWritesThroughALink) {
    const QString link = dir.filePath("link.dat");
    ASSERT_TRUE(QFile::link(path, link));
    {
        fw::DeferredSync outer;
        {
            // The innermost object is the active one, and when it ends the role goes back to
            // outer, not to null. Here inner is finished by itself and outer is never asked to.
            fw::DeferredSync inner;
            EXPECT_EQ(fw::DeferredSync::Active(), &inner);
            EXPECT_TRUE(fw::WriteWholeFile(link, QByteArray("through the link")).ok());
            EXPECT_TRUE(inner.Finish().ok());
        }
        EXPECT_EQ(fw::DeferredSync::Active(), &outer);
    }
    EXPECT_EQ(fw::DeferredSync::Active(), nullptr);
    // Renaming a new file over the link's own path would turn the link into a regular file. The
    // link must remain, with the new bytes in the file it points to.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(), QByteArray("through the link"));
}

TEST(FileIds, NameOneFileUnderEverySpelling) {
    QTemporaryDir dir;
    const QString a = dir.filePath("a.dat");
    const QString b = dir.filePath("b.dat");
    // Both files are left empty, so nothing but their identity can tell them apart.
    for (const QString& p : {a, b}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(a, dir.filePath("link.dat")));
    EXPECT_TRUE(fw::FileIdOf(a).has_value());
    EXPECT_EQ(fw::FileIdOf(a), fw::FileIdOf(dir.filePath("link.dat")));
    EXPECT_EQ(fw::FileIdOf(a), fw::FileIdOf(dir.path() + "/./a.dat"));
    EXPECT_NE(fw::FileIdOf(a), fw::FileIdOf(b));
    // A path with no file has no id, and IsSameFile must then answer false.
    EXPECT_FALSE(fw::FileIdOf(dir.filePath("missing.dat")).has_value());
    EXPECT_TRUE(fw::IsSameFile(a, dir.filePath("link.dat")));
    EXPECT_FALSE(fw::IsSameFile(a, b));
    EXPECT_FALSE(fw::IsSameFile(a, dir.filePath("missing.dat")));
}
