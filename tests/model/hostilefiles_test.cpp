// Files that are not what the readers expect: FIFOs, devices and files far larger than the
// program writes. Each reader refuses them with its usual message and never blocks.
#include "model/essaydoc.h"
#include "model/multdoc.h"
#include "model/qxidxdoc.h"
#include "model/sectionfilecopy.h"
#include "model/sectiontextfile.h"
#include "model/settingstemplate.h"

#include "model/modelfixtures.h"
#include "support/hostilefiles.h"

#include "fw/core/configlocation.h"
#include "fw/core/frameworkstrings.h"
#include "fw/core/inputlimits.h"
#include "fw/core/recordingmessagesink.h"
#include "messagecatalogue.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace modelfixtures;

namespace {

QString text(const char* s) {
    return QString::fromLatin1(s);
}

// A version 1.x index of one Essay section, which reads its page settings from the ".hed"
// file beside it.
QByteArray version1Index() {
    return QByteArray(52, 'Q') + SectionRecord(0, 1, "Intro", ".001");
}

// A ".hed" file of the texts only: the numbers after them may be missing.
QByteArray headingTexts() {
    QByteArray out;
    for (int i = 0; i < 8; ++i)
        out += ArchiveString("text");
    return out;
}

class HostileFilesTest : public ::testing::Test {
protected:
    void SetUp() override { fw::ConfigLocation::ensureDir(); }
    void TearDown() override { QFile::remove(DefaultTemplatePath()); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A file that starts with bytes a reader takes and then runs to `size` bytes of zeros
    // that take no room on disk.
    void writeGiant(const QString& file, const QByteArray& start, qint64 size) {
        WriteFile(file, start);
        ASSERT_TRUE(QFile(file).resize(size)) << file.toStdString();
    }

    // What a reader does where its file is expected: what it returned and what it said.
    struct Reader {
        const char* name;
        QString file; // where the reader expects its file
        std::function<void()> prepare;
        std::function<bool()> read;
        QStringList messages;
    };
    std::vector<Reader> readers() {
        const QString copied = path("T.002");
        return {
            {"index",
             path("T.idx"),
             [] {},
             [this] { return CQxIdxDoc().OnOpenDocument(path("T.idx")); },
             {text(fw::strings::kCannotOpenFile).arg(path("T.idx"))}},
            {"heading file of a version 1.x test",
             path("V.hed"),
             [this] {
                 WriteFile(path("V.idx"), version1Index());
                 m_sink.script(fw::Answer::Yes);
             },
             [this] { return CQxIdxDoc().OnOpenDocument(path("V.idx")); },
             {text(qx::msg::kConvertVersion1),
              text(fw::strings::kCannotReadFile).arg(path("V.idx"))}},
            {"section file",
             path("S.001"),
             [] {},
             [this] { return CEssayDoc(path("S.001")).LoadFile(1); },
             {text(qx::msg::kSectionFile[0].open)}},
            {"Template.dat",
             DefaultTemplatePath(),
             [] {},
             [] {
                 CQxIdxDoc doc;
                 doc.m_bPrintNoDialog = true;
                 return doc.OnNewDocument();
             },
             {text(qx::msg::kErrorOpeningTemplate)}},
            {"pasted or copied section",
             path("P.001"),
             [] {},
             [this, copied] { return CopySectionFile(path("P.001"), copied); },
             {text(qx::msg::kFilePrefix) + path("P.001") + text(qx::msg::kNotFoundSuffix)}},
        };
    }

    // Runs every reader on a file that make puts where the reader expects its own.
    void expectRefused(const char* what, const std::function<void(const Reader&)>& make) {
        for (const Reader& r : readers()) {
            m_sink.clear();
            r.prepare();
            make(r);
            bool read = true;
            EXPECT_TRUE(hostilefiles::ReturnsWithoutAWriter(r.file, [&] { read = r.read(); }))
                << r.name << ", " << what;
            EXPECT_FALSE(read) << r.name << ", " << what;
            EXPECT_EQ(m_sink.texts().join(u'|').toStdString(), r.messages.join(u'|').toStdString())
                << r.name << ", " << what;
            EXPECT_FALSE(QFile::exists(path("T.002"))) << r.name << ", " << what;
            QFile::remove(r.file);
        }
    }

    QTemporaryDir m_dir;
    fw::RecordingMessageSink m_sink;
    fw::ScopedMessageSink m_scope{m_sink};
};

} // namespace

TEST_F(HostileFilesTest, NoReaderWaitsOnAFifo) {
    expectRefused("a FIFO", [](const Reader& r) { ASSERT_TRUE(hostilefiles::MakeFifo(r.file)); });
}

TEST_F(HostileFilesTest, NoReaderTakesADevice) {
    expectRefused("a link to /dev/zero", [](const Reader& r) {
        ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(r.file).constData()), 0);
    });
}

TEST_F(HostileFilesTest, NoReaderTakesAFileFarLargerThanItsLimit) {
    // Each starts with what its reader takes, so only the size can refuse it.
    std::map<std::string, std::pair<QByteArray, qint64>> giants = {
        {"index", {DefaultIndex(), fw::limits::kIndexFile + 1}},
        {"heading file of a version 1.x test", {headingTexts(), fw::limits::kHeadingFile + 1}},
        {"section file", {"question\r\nanswer\r\n", fw::limits::kSectionFile + 1}},
        {"Template.dat", {DefaultBlock(), fw::limits::kTemplateFile + 1}},
        {"pasted or copied section", {"question\r\nanswer\r\n", fw::limits::kSectionFile + 1}},
    };
    expectRefused("a giant", [&](const Reader& r) {
        const auto& [start, size] = giants.at(r.name);
        writeGiant(r.file, start, size);
    });
}

TEST_F(HostileFilesTest, ASectionLineBeyondTheLimitFailsTheRead) {
    // A first question, then a line one byte over the limit: the file itself is small
    // enough, and a line end comes after it.
    const QByteArray first = "question\r\nanswer\r\n";
    writeGiant(path("S.001"), first, first.size() + fw::limits::kTextLine + 1);
    {
        QFile file(path("S.001"));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("\r\nanswer\r\n");
    }
    CEssayDoc doc(path("S.001"));
    EXPECT_FALSE(doc.LoadFile(2));
    EXPECT_EQ(m_sink.texts().join(u'|').toStdString(), qx::msg::kSectionFile[0].open);
    EXPECT_EQ(doc.GetQuestionCount(), 1) << "the question read whole before stays";

    // At the limit the line is a text like any other.
    writeGiant(path("S.002"), first, first.size() + fw::limits::kTextLine);
    {
        QFile file(path("S.002"));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("\r\nanswer\r\n");
    }
    const SectionTextFile::ReadResult read = SectionTextFile::Read(path("S.002"), 2, 2);
    EXPECT_TRUE(read.status.ok());
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[1][0].size(), fw::limits::kTextLine);
}

#if defined(__SANITIZE_ADDRESS__)
#define QX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QX_ADDRESS_SANITIZER 1
#endif
#endif

TEST_F(HostileFilesTest, RunningOutOfMemoryWhileReadingASectionFailsTheOpenOnly) {
#ifdef QX_ADDRESS_SANITIZER
    GTEST_SKIP() << "the sanitizer's allocator does not run under an address-space limit";
#else
    // Multiple Choice questions of seven lines of the longest a line may be, within the
    // limits, far more than the few megabytes of address space the process has left: the
    // read must fail with the memory message, and the process live.
    constexpr qint64 kLine = fw::limits::kTextLine;
    constexpr int kQuestions = 64;
    writeGiant(path("S.001"), {}, kQuestions * 7 * (kLine + 1));
    {
        QFile file(path("S.001"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        for (int line = 1; line <= kQuestions * 7; ++line)
            ASSERT_TRUE(file.seek(line * (kLine + 1) - 1) && file.write("\n") == 1);
    }
    EXPECT_EXIT(
        {
            long pages = 0;
            if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
                if (std::fscanf(statm, "%ld", &pages) != 1)
                    pages = 0;
                std::fclose(statm);
            }
            if (pages <= 0)
                std::_Exit(2);
            rlimit limit{};
            getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(4) << 20);
            setrlimit(RLIMIT_AS, &limit);
            CMultDoc doc(path("S.001"));
            const bool loaded = doc.LoadFile(kQuestions);
            const bool said = m_sink.texts() == QStringList{text(qx::msg::kSectionFile[1].memory)};
            std::_Exit(!loaded && said ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
#endif
}

TEST_F(HostileFilesTest, AnUnknownCountReadsABoundedNumberOfQuestions) {
    // Questions of two empty lines: four bytes each, so a file far below the size limit
    // holds more of them than a section is read for.
    const QByteArray question = "\r\n\r\n";
    WriteFile(path("S.001"), question.repeated(fw::limits::kSectionQuestions));
    CEssayDoc full(path("S.001"));
    EXPECT_TRUE(full.LoadFile(-1));
    EXPECT_EQ(full.GetQuestionCount(), fw::limits::kSectionQuestions);
    EXPECT_TRUE(m_sink.empty());

    WriteFile(path("S.002"), question.repeated(fw::limits::kSectionQuestions + 1));
    CEssayDoc over(path("S.002"));
    EXPECT_FALSE(over.LoadFile(-1));
    EXPECT_EQ(m_sink.texts().join(u'|').toStdString(), qx::msg::kSectionFile[0].open);
    // With its count known the file reads as far as the count.
    m_sink.clear();
    CEssayDoc counted(path("S.002"));
    EXPECT_TRUE(counted.LoadFile(fw::limits::kSectionQuestions));
    EXPECT_EQ(counted.GetQuestionCount(), fw::limits::kSectionQuestions);
    EXPECT_TRUE(m_sink.empty());
}
