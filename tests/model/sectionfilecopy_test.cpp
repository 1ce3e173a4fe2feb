#include "model/sectionfilecopy.h"

#include "model/modelfixtures.h"
#include "support/filesizelimit.h"

#include "fw/core/filehelpers.h"
#include "fw/core/recordingmessagesink.h"
#include "messagecatalogue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace modelfixtures;

namespace {

QByteArray patterned(qsizetype size) {
    QByteArray b(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        b[i] = char((i * 131 + i / 251) & 0xFF);
    return b;
}

class CopySectionFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    fw::RecordingMessageSink m_sink;
    fw::ScopedMessageSink m_scope{m_sink};
};

} // namespace

TEST_F(CopySectionFileTest, CopiesWholeFilesOfAnySize) {
    // Empty, exactly one block (which takes a second, empty read) and two and a half blocks.
    for (qsizetype size : {qsizetype(0), qsizetype(64000), qsizetype(160000)}) {
        const QByteArray bytes = patterned(size);
        WriteFile(path("MATH.001"), bytes);
        EXPECT_TRUE(CopySectionFile(path("MATH.001"), path("ALGEBRA.001"))) << size;
        EXPECT_EQ(ReadFile(path("ALGEBRA.001")), bytes) << size;
    }
    EXPECT_TRUE(m_sink.empty());
}

TEST_F(CopySectionFileTest, ReplacesAnExistingDestination) {
    WriteFile(path("a"), "new");
    WriteFile(path("b"), "old and longer");
    EXPECT_TRUE(CopySectionFile(path("a"), path("b")));
    EXPECT_EQ(ReadFile(path("b")), QByteArray("new"));
}

TEST_F(CopySectionFileTest, MissingSource) {
    EXPECT_FALSE(CopySectionFile(path("none.001"), path("b.001")));
    ASSERT_EQ(m_sink.messages().size(), 1u);
    // The program's wording has no blank before "not".
    EXPECT_EQ(m_sink.messages()[0].text, QStringLiteral("File ") + path("none.001") + "not found");
    EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Exclamation);
    EXPECT_FALSE(QFile::exists(path("b.001")));
}

TEST_F(CopySectionFileTest, DestinationThatCannotBeCreated) {
    WriteFile(path("a.001"), "abc");
    const QString dest = path("no/such/folder/b.001");
    EXPECT_FALSE(CopySectionFile(path("a.001"), dest));
    ASSERT_EQ(m_sink.messages().size(), 1u);
    EXPECT_EQ(m_sink.messages()[0].text, QStringLiteral("Unable to open file ") + dest);
    EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Exclamation);
}

TEST_F(CopySectionFileTest, NeverCopiesAFileOntoItself) {
    const QByteArray bytes = patterned(70000);
    WriteFile(path("MATH.001"), bytes);
    // Two names of one file, as a case-folding mount gives them.
    ASSERT_EQ(::link(QFile::encodeName(path("MATH.001")).constData(),
                     QFile::encodeName(path("math.001")).constData()),
              0);
    EXPECT_TRUE(CopySectionFile(path("MATH.001"), path("math.001")));
    EXPECT_TRUE(CopySectionFile(path("MATH.001"), path("MATH.001")));
    EXPECT_EQ(ReadFile(path("MATH.001")), bytes);
    // Nothing was written: the second name still names the same file, not a copy of it.
    EXPECT_TRUE(fw::IsSameFile(path("MATH.001"), path("math.001")));
    EXPECT_TRUE(m_sink.empty());
}

TEST_F(CopySectionFileTest, WriteErrorKeepsTheOldDestination) {
    // A file smaller than one block (a disk that takes part of a write and then no more) and
    // one of several blocks.
    struct Case {
        qsizetype size;
        rlim_t limit;
    };
    for (const Case& c : {Case{1000, 500}, Case{160000, 100000}}) {
        WriteFile(path("big.001"), patterned(c.size));
        WriteFile(path("dest.001"), "previous");
        m_sink.clear();
        {
            ScopedFileSizeLimit limit(c.limit);
            EXPECT_FALSE(CopySectionFile(path("big.001"), path("dest.001"))) << c.size;
        }
        ASSERT_EQ(m_sink.messages().size(), 1u) << c.size;
        EXPECT_EQ(m_sink.messages()[0].text, QString::fromLatin1(qx::msg::kErrorAddingSection));
        EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::None);
        EXPECT_EQ(ReadFile(path("dest.001")), QByteArray("previous")) << c.size;
    }
}

TEST_F(CopySectionFileTest, ReadErrorIsReportedLikeAWriteError) {
    // Reading a process's memory at offset 0 fails with an I/O error.
    QFile probe(QStringLiteral("/proc/self/mem"));
    char c = 0;
    if (!probe.open(QIODevice::ReadOnly) || probe.read(&c, 1) >= 0)
        GTEST_SKIP() << "no unreadable file to read from here";
    probe.close();
    EXPECT_FALSE(CopySectionFile(QStringLiteral("/proc/self/mem"), path("dest.001")));
    ASSERT_EQ(m_sink.messages().size(), 1u);
    EXPECT_EQ(m_sink.messages()[0].text, QString::fromLatin1(qx::msg::kErrorAddingSection));
    EXPECT_FALSE(QFile::exists(path("dest.001")));
}
