#include "fw/core/filehelpers.h"
#include "support/hostilefiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// ASSERT_TRUE returns from this helper only, so after a failed open the test is marked failed but
// the caller goes on. The QFile destructor flushes and closes, so the bytes are there for the next
// open.
void touch(const QString& path, const QByteArray& bytes = "x") {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// Counts the reads a copy makes.
class CountingBuffer : public QBuffer {
public:
    using QBuffer::QBuffer;
    int reads = 0;

protected:
    // Counts before delegating, so a read that yields no bytes is counted too; the expected
    // numbers for empty and whole-block sources depend on that.
    qint64 readData(char* data, qint64 len) override {
        ++reads;
        return QBuffer::readData(data, len);
    }
};

} // namespace

TEST(CopyBlocks, ShortReadEndsTheCopy) {
    struct Case {
        int size;
        int reads;
    };
    // A source of exactly one block takes a second, empty read.
    const Case cases[] = {{0, 1}, {100, 1}, {1000, 2}, {2500, 3}};
    // With blocks of 1000, a source of 2500 bytes takes reads of 1000, 1000 and 500, and the short
    // third one ends the copy. An empty source still costs one read.
    for (const Case& c : cases) {
        QByteArray source(c.size, '\0');
        // The pattern repeats every 256 bytes, which does not divide the block size of 1000, so a
        // repeated or swapped block would show in the comparison.
        for (int i = 0; i < c.size; ++i)
            source[i] = char(i * 7);
        CountingBuffer src;
        src.setData(source);
        src.open(QIODevice::ReadOnly);
        QByteArray out;
        QBuffer dst(&out);
        dst.open(QIODevice::WriteOnly);
        EXPECT_EQ(fw::CopyBlocks(src, dst, 1000), fw::CopyFailure::None);
        EXPECT_EQ(out, source);
        EXPECT_EQ(src.reads, c.reads) << c.size;
    }
}

TEST(ListFiles, CaseRuleIsExplicit) {
    QTemporaryDir dir;
    for (const char* n : {"MATH.001", "math.002", "Math.idx", "MATHS.003", "other.001"})
        touch(dir.filePath(n));
    QDir(dir.path()).mkdir("MATH.004"); // a folder is not a file
    EXPECT_EQ(fw::ListFiles(dir.path(), "MATH.*", Qt::CaseSensitive), QStringList({"MATH.001"}));
    // The result is ordered by character code even when matching ignores case: 'A' comes before
    // 'a' and 'M' before 'm', hence MATH.001, Math.idx, math.002. MATHS.003 stays out because the
    // pattern wants the dot right after the H.
    EXPECT_EQ(fw::ListFiles(dir.path(), "math.*", Qt::CaseInsensitive),
              QStringList({"MATH.001", "Math.idx", "math.002"}));
    EXPECT_EQ(fw::ListFiles(dir.path(), "*.00?", Qt::CaseSensitive),
              QStringList({"MATH.001", "MATHS.003", "math.002", "other.001"}));
}

TEST(ListFiles, OnlyRegularFilesCountLinksFollowed) {
    QTemporaryDir dir;
    const auto at = [&dir](const char* name) { return QFile::encodeName(dir.filePath(name)); };
    touch(dir.filePath("MATH.001"));
    QDir(dir.path()).mkdir("MATH.002");
    ASSERT_EQ(::symlink(at("MATH.001").constData(), at("MATH.003").constData()), 0); // a file
    ASSERT_EQ(::symlink(at("MATH.002").constData(), at("MATH.004").constData()), 0); // a folder
    ASSERT_EQ(::symlink(at("gone").constData(), at("MATH.005").constData()), 0);     // nothing
    ASSERT_EQ(::mkfifo(at("MATH.006").constData(), 0600), 0);
    touch(dir.filePath(".MATH.007")); // hidden files count
    EXPECT_EQ(fw::ListFiles(dir.path(), "*MATH.*", Qt::CaseSensitive),
              QStringList({".MATH.007", "MATH.001", "MATH.003"}));
}

TEST(ListFiles, BracketsInNamesAreLiteral) {
    QTemporaryDir dir;
    touch(dir.filePath("Unit[1].001"));
    touch(dir.filePath("Unit1.001"));
    EXPECT_EQ(fw::ListFiles(dir.path(), "Unit[1].*", Qt::CaseSensitive),
              QStringList({"Unit[1].001"}));
}

// Both kinds of link lead to the inode of a.001 and count as the same file, while b.001 has equal
// bytes but an inode of its own.
TEST(FileHelpers, SameFileByInode) {
    QTemporaryDir dir;
    const QString a = dir.filePath("a.001");
    touch(a);
    touch(dir.filePath("b.001"));
    // QFile::link makes a symbolic link on Unix, so the hard link needs the POSIX call.
    ASSERT_EQ(::link(QFile::encodeName(a).constData(),
                     QFile::encodeName(dir.filePath("hard.001")).constData()),
              0);
    QFile::link(a, dir.filePath("soft.001"));
    EXPECT_TRUE(fw::IsSameFile(a, dir.filePath("hard.001")));
    EXPECT_TRUE(fw::IsSameFile(a, dir.filePath("soft.001")));
    EXPECT_TRUE(fw::IsSameFile(a, dir.path() + "/./a.001"));
    EXPECT_FALSE(fw::IsSameFile(a, dir.filePath("b.001")));
    EXPECT_FALSE(fw::IsSameFile(a, dir.filePath("missing")));
}

TEST(FileHelpers, FindFileIgnoringCase) {
    QTemporaryDir dir;
    touch(dir.filePath("MATH.HED"));
    touch(dir.filePath("exact.hed"));
    // The answer carries the spelling found in the folder; when nothing matches, the path comes
    // back as it was asked for.
    EXPECT_EQ(fw::FindFileIgnoringCase(dir.filePath("math.hed")), dir.filePath("MATH.HED"));
    EXPECT_EQ(fw::FindFileIgnoringCase(dir.filePath("exact.hed")), dir.filePath("exact.hed"));
    EXPECT_EQ(fw::FindFileIgnoringCase(dir.filePath("none.hed")), dir.filePath("none.hed"));
    EXPECT_EQ(fw::FileNamePart("/a/b.c/MATH.001"), "MATH.001");
    EXPECT_EQ(fw::FileNamePart("MATH.001"), "MATH.001");
}

TEST(FileHelpers, FileExtensionIsTheFileNamesLastDot) {
    struct Case {
        const char* path;
        const char* ext;
    };
    // Only a dot in the file name counts, so the one in my.tests gives nothing. A trailing dot is
    // an extension of just ".", and .hidden is extension from its first character.
    const Case cases[] = {{"/a/b/MATH.001", ".001"}, {"MATH.IDX", ".IDX"},
                          {"/x/my.tests/MATH", ""},  {"/x/my.tests/", ""},
                          {"a.b.c", ".c"},           {"/x/MATH.", "."},
                          {"/x/.hidden", ".hidden"}, {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(fw::FileExtension(QString::fromLatin1(c.path)), QString::fromLatin1(c.ext))
            << c.path;
}

TEST(FileHelpers, OpenRegularFileTakesRegularFilesWithinTheLimitOnly) {
    QTemporaryDir dir;
    touch(dir.filePath("plain"), "12345");
    ASSERT_EQ(::symlink(QFile::encodeName(dir.filePath("plain")).constData(),
                        QFile::encodeName(dir.filePath("link")).constData()),
              0);
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(dir.filePath("zero")).constData()), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    ASSERT_TRUE(hostilefiles::MakeFifo(dir.filePath("fifo")));
    struct Case {
        QString path;
        qint64 limit;
        bool opens;
    };
    // The limit is inclusive: the 5 bytes of plain pass a limit of 5 and fail one of 4. A link is
    // judged by what it leads to, so the one to plain opens and the one to /dev/zero does not.
    const Case cases[] = {
        {dir.filePath("plain"), 5, true},          {dir.filePath("link"), 100, true},
        {dir.filePath("plain"), 4, false},         {dir.filePath("missing"), 100, false},
        {dir.filePath("folder"), 100, false},      {dir.filePath("zero"), 100, false},
        {QStringLiteral("/dev/null"), 100, false}, {dir.filePath("fifo"), 100, false},
    };
    for (const Case& c : cases) {
        QFile file(c.path);
        fw::Status status;
        // An ordinary open of a FIFO for reading waits until something opens it for writing, so a
        // missing regular-file check would hang here.
        EXPECT_TRUE(hostilefiles::ReturnsWithoutAWriter(dir.filePath("fifo"), [&] {
            status = fw::OpenRegularFile(file, c.limit);
        })) << c.path.toStdString();
        EXPECT_EQ(status.ok(), c.opens) << c.path.toStdString();
        EXPECT_EQ(file.isOpen(), c.opens) << c.path.toStdString();
        if (!c.opens) {
            EXPECT_EQ(status.error().kind, fw::ErrorKind::FileError);
            continue;
        }
        EXPECT_EQ(file.size(), 5);
        EXPECT_EQ(file.readAll(), "12345");
        EXPECT_TRUE(file.seek(1)) << "a regular file stays seekable";
        EXPECT_EQ(file.read(2), "23");
    }
}
