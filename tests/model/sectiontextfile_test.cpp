#include "model/sectiontextfile.h"

#include "sectiontesthelpers.h"
#include "support/faultydevice.h"
#include "fw/core/cp1252.h"
#include "fw/core/inputlimits.h"
#include "fw/core/recordingmessagesink.h"

#include "messagecatalogue.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <climits>
#include <functional>

#include <gtest/gtest.h>

using namespace sectiontest;

namespace {

// One section file as the format lays it out: the bytes of each line of each record, and
// the values each record must give through the question's accessor.
struct GoldenCase {
    int type;
    std::vector<QByteArray> lines;
    std::vector<QStringList> values;
};

const QString kE = QStringLiteral("\u00e9");    // é, 0xE9 in Windows-1252
const QString kEuro = QStringLiteral("\u20ac"); // €, 0x80 in Windows-1252

std::vector<GoldenCase> GoldenCases() {
    return {
        {kEssay,
         {"{~PIC.BMP:;100~}Describe the caf\xE9.", "It costs 5 \x80.", "Second {!b!}bold{!e!}", ""},
         {{"{~PIC.BMP:;100~}Describe the caf" + kE + ".", "It costs 5 " + kEuro + "."},
          {"Second {!b!}bold{!e!}", ""}}},
        {kMultipleChoice,
         {"Pick caf\xE9", "A", "", "C", "D \x80", "E", "3", "{~PIC.BMP:;100~}Two", "", "", "", "",
          "", "0"},
         {{"Pick caf" + kE, "A", "", "C", "D " + kEuro, "E", "3"},
          {"{~PIC.BMP:;100~}Two", "", "", "", "", "", "0"}}},
        {kMatching,
         {"Paris", "France \x80", "837461234", "", "", "-5"},
         {{"Paris", "France " + kEuro, "837461234"}, {"", "", "-5"}}},
        {kTrueFalse,
         {"Sky is {!i!}blue{!e!}", "1", "{~PIC.BMP:;100~}Caf\xE9 is red", "0"},
         {{"Sky is {!i!}blue{!e!}", "T"}, {"{~PIC.BMP:;100~}Caf" + kE + " is red", "F"}}},
        {kIdentification,
         {"H\xE9lium", "He", "{~PIC.BMP:;100~}", ""},
         {{"H" + kE + "lium", "He"}, {"{~PIC.BMP:;100~}", ""}}},
        {kGroupAnswer,
         {"[~ANSWER~]", "Red", "Green \x80", "", "", "", "0", "Grass", "", "", "", "", "", "1"},
         {{"[~ANSWER~]", "Red", "Green " + kEuro, "", "", "", "0"},
          {"Grass", "", "", "", "", "", "1"}}},
    };
}

// A text of exactly the longest line a reader takes, pattern repeated; each character of
// pattern must be one byte in the file.
QString Longest(const QString& pattern) {
    return pattern.repeated(fw::limits::kTextLine / pattern.size() + 1).left(fw::limits::kTextLine);
}
QByteArray LongestBytes(const QByteArray& pattern) {
    return pattern.repeated(fw::limits::kTextLine / pattern.size() + 1).left(fw::limits::kTextLine);
}

using SectionFileTest = SectionFixture;

} // namespace

// Every type reads its layout from CR LF and from LF files, and writes it back as CR LF.
TEST_F(SectionFileTest, EveryTypeRoundTripsItsGoldenLayout) {
    for (const GoldenCase& c : GoldenCases()) {
        for (const QByteArray& end : {QByteArray("\r\n"), QByteArray("\n")}) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " line end " << end.size());
            const QByteArray golden = JoinLines(c.lines);
            WriteFile(path(), JoinLines(c.lines, end));
            std::unique_ptr<CSectionDoc> doc = CSectionDoc::Create(c.type, path());
            ASSERT_TRUE(doc);
            ASSERT_TRUE(doc->LoadFile(int(c.values.size())));
            EXPECT_EQ(Values(*doc), c.values);
            ASSERT_TRUE(doc->SaveFile());
            EXPECT_EQ(ReadFile(path()), golden);
        }
    }
    EXPECT_TRUE(m_sink.empty());
}

// A section of many blocks is written as its records one after another, however the
// blocks fall across lines and characters of more than one byte in the text.
TEST_F(SectionFileTest, ALargeSectionIsSavedAsEachRecordInTurn) {
    for (const GoldenCase& c : GoldenCases()) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        constexpr int kCopies = 3000;
        QByteArray golden;
        for (int i = 0; i < kCopies; ++i)
            golden += JoinLines(c.lines);
        WriteFile(path(), golden);
        std::unique_ptr<CSectionDoc> doc = CSectionDoc::Create(c.type, path());
        ASSERT_TRUE(doc->LoadFile(int(c.values.size()) * kCopies));
        ASSERT_TRUE(doc->SaveFile());
        EXPECT_EQ(ReadFile(path()), golden);
    }
    std::vector<QByteArray> lines;
    for (int length = 0; length < 3000; ++length) {
        QByteArray text(length, 'a');
        if (length > 0)
            text[length * 7 % length] = '\xe9';
        lines.push_back(text);
        lines.push_back(length % 2 ? "\x80" : "");
    }
    WriteFile(path(), JoinLines(lines));
    CEssayDoc doc(path());
    ASSERT_TRUE(doc.LoadFile(3000));
    ASSERT_TRUE(doc.SaveFile());
    EXPECT_EQ(ReadFile(path()), JoinLines(lines));
    EXPECT_TRUE(m_sink.empty());
}

// A line the reader would refuse fails the save wherever it comes, and the old file stays;
// the longest line the reader takes is saved.
TEST_F(SectionFileTest, ASaveWithALineTooLongForTheReaderKeepsTheOldFile) {
    WriteFile(path(), "old\r\nfile\r\n");
    for (const int at : {0, 5000}) {
        CEssayDoc doc(path());
        for (int i = 0; i < 10000; ++i)
            doc.AddQuestion(i == at ? QString(fw::limits::kTextLine + 1, u'x') : "question", "a");
        EXPECT_FALSE(doc.SaveFile()) << at;
        EXPECT_EQ(ReadFile(path()), "old\r\nfile\r\n") << at;
    }
    EXPECT_EQ(m_sink.texts(), QStringList(2, QString::fromLatin1(qx::msg::kSectionFile[0].save)));
    CEssayDoc longest(path());
    longest.AddQuestion(QString(fw::limits::kTextLine, u'y'), "a");
    EXPECT_TRUE(longest.SaveFile());
    EXPECT_EQ(ReadFile(path()), QByteArray(fw::limits::kTextLine, 'y') + "\r\na\r\n");
}

// The format once held 1999 characters a line; any length must land in its own record.
TEST_F(SectionFileTest, LinesOfAnyLengthStayInTheirRecords) {
    std::vector<QByteArray> lines;
    std::vector<QStringList> values;
    for (int length : {1998, 1999, 2000, 5000}) {
        const QByteArray text(length, char('a' + length % 26));
        lines.push_back(text);
        lines.push_back("answer " + QByteArray::number(length));
        values.push_back({QString::fromLatin1(text), "answer " + QString::number(length)});
    }
    WriteFile(path(), JoinLines(lines));
    CEssayDoc doc(path());
    ASSERT_TRUE(doc.LoadFile(4));
    EXPECT_EQ(Values(doc), values);
    ASSERT_TRUE(doc.SaveFile());
    EXPECT_EQ(ReadFile(path()), JoinLines(lines));
}

// A line without a line end at the very end of the file is a whole line.
TEST_F(SectionFileTest, LastLineWithoutLineEndCompletesTheRecord) {
    const struct {
        int type;
        QByteArray bytes;
        QStringList values;
    } cases[] = {
        {kEssay, "q\r\na", {"q", "a"}},
        {kTrueFalse, "t\r\n1", {"t", "T"}},
        {kMatching, "q\r\na\r\n12", {"q", "a", "12"}},
        {kMultipleChoice, "q\r\nA\r\nB\r\nC\r\nD\r\nE\r\n4", {"q", "A", "B", "C", "D", "E", "4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        WriteFile(path(), c.bytes);
        std::unique_ptr<CSectionDoc> doc = CSectionDoc::Create(c.type, path());
        ASSERT_TRUE(doc->LoadFile(3));
        EXPECT_EQ(Values(*doc), std::vector<QStringList>{c.values});
    }
}

// The index may count more questions than the file holds: only whole records become
// questions, never text that was not read.
TEST_F(SectionFileTest, ShortFileGivesOnlyTheCompleteQuestions) {
    std::vector<QByteArray> lines;
    for (int i = 1; i <= 3; ++i)
        for (const char* line : {"q", "A", "B", "C", "D", "E", "2"})
            lines.push_back(line + QByteArray::number(i));
    lines.insert(lines.end(), {"q4", "A4", "B4"});
    WriteFile(path(), JoinLines(lines));
    CMultDoc doc(path());
    EXPECT_TRUE(doc.LoadFile(5));
    ASSERT_EQ(doc.GetQuestionCount(), 3);
    EXPECT_EQ(Values(doc).back(), (QStringList{"q3", "A3", "B3", "C3", "D3", "E3", "23"}));

    WriteFile(path(), "q1\r\na1\r\nq2 cut sho");
    CEssayDoc essay(path());
    EXPECT_TRUE(essay.LoadFile(5));
    EXPECT_EQ(Values(essay), (std::vector<QStringList>{{"q1", "a1"}}));
    EXPECT_TRUE(m_sink.empty());
}

// A count of 0 reads nothing; a negative count is one nobody knows, so every complete
// question of the file is read (and saving writes them all back).
TEST_F(SectionFileTest, CountZeroNegativeCountsAndEmptyFiles) {
    WriteFile(path(), "q\r\na\r\nq2\r\na2\r\nq3 cut");
    CEssayDoc doc(path());
    EXPECT_TRUE(doc.LoadFile(0));
    EXPECT_EQ(doc.GetQuestionCount(), 0);
    for (const int unknown : {-1, -3, -32768}) {
        doc.DeleteContents();
        EXPECT_TRUE(doc.LoadFile(unknown));
        EXPECT_EQ(Values(doc), (std::vector<QStringList>{{"q", "a"}, {"q2", "a2"}})) << unknown;
    }
    ASSERT_TRUE(doc.SaveFile());
    EXPECT_EQ(ReadFile(path()), "q\r\na\r\nq2\r\na2\r\n");
    doc.DeleteContents();

    WriteFile(path(), "");
    EXPECT_TRUE(doc.LoadFile(2));
    EXPECT_EQ(doc.GetQuestionCount(), 0);
    ASSERT_TRUE(doc.SaveFile());
    EXPECT_EQ(ReadFile(path()), QByteArray());
    EXPECT_TRUE(m_sink.empty());
}

// A device that fails mid-file ends the read; the records completed before it are kept.
TEST(SectionTextFileRead, DeviceErrorKeepsTheCompleteRecords) {
    const QByteArray bytes = "q1\r\na1\r\nq2\r\na2\r\nq3\r\na3\r\n";
    const struct {
        qint64 failAt;
        size_t records;
    } cases[] = {{0, 0}, {10, 1}, {bytes.indexOf("a2") + 1, 1}, {bytes.indexOf("q3"), 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failAt);
        FaultyDevice device(bytes, c.failAt);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        const SectionTextFile::ReadResult result = SectionTextFile::Read(device, 2, 3);
        EXPECT_FALSE(result.status.ok());
        EXPECT_EQ(result.status.error().kind, fw::ErrorKind::FileError);
        ASSERT_EQ(result.records.size(), c.records);
        if (c.records > 0) {
            EXPECT_EQ(result.records.front(), (QStringList{"q1", "a1"}));
        }
    }
}

TEST(SectionTextFileRead, LineEndsAreCrLfOrLf) {
    QByteArray bytes = "a\r\nb\nc\r\n\r\n\nf";
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    const SectionTextFile::ReadResult result = SectionTextFile::Read(buffer, 6, 1);
    ASSERT_TRUE(result.status.ok());
    ASSERT_EQ(result.records.size(), 1u);
    EXPECT_EQ(result.records[0], (QStringList{"a", "b", "c", "", "", "f"}));
}

// A CR that ends no line is read as the blank a save would write for it, so an editor shows
// (and a print prints) what the file will hold.
TEST(SectionTextFileRead, ACrInsideALineIsReadAsTheBlankASaveWrites) {
    QByteArray bytes = "a\rb\r\nc\r\r\n\rd\n\r";
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    const SectionTextFile::ReadResult result = SectionTextFile::Read(buffer, 4, 1);
    ASSERT_TRUE(result.status.ok());
    ASSERT_EQ(result.records.size(), 1u);
    EXPECT_EQ(result.records[0], (QStringList{"a b", "c ", " d", ""}));
}

// What a save writes for every kind of field a question made in the editors can hold:
// empty texts, characters of the code page's upper half and characters it lacks (one '?'
// for a surrogate pair, one for a lone surrogate), line breaks, markup, the longest line,
// and answer indexes, numbers and True/False codes of every kind, ends of the range too.
TEST_F(SectionFileTest, EachTypeWritesEveryKindOfField) {
    const QString mixed = QString::fromUtf8("caf\u00e9 \u20ac\u2122\u0178 \u0081\u0080\u03a9 "
                                            "\U0001F600 \t\u00a0\u00ff") +
                          QChar(0xD800) + u'x';
    const QByteArray mixedBytes("caf\xe9 \x80\x99\x9f \x81?"
                                "? ? \t\xa0\xff?x");
    const QString longest = Longest(QString::fromUtf8("{!b!}Caf\u00e9 \u20ac a longer run of plain "
                                                      "text to cross a block;"));
    const QByteArray longestBytes =
        LongestBytes("{!b!}Caf\xe9 \x80 a longer run of plain text to cross a block;");
    const QString markup = QStringLiteral("{~PIC.BMP:;100~}Which {!b!}one{!e!} is H{!s!}2{!e!}O?");
    const QByteArray markupBytes = "{~PIC.BMP:;100~}Which {!b!}one{!e!} is H{!s!}2{!e!}O?";
    const QString breaks = QStringLiteral("two\r\nlines\rand\n");
    const QByteArray breaksBytes = "two  lines and ";
    const CMultQuestion::Choices choices = {mixed, QString(), markup, longest, breaks};
    const std::vector<QByteArray> choiceBytes = {mixedBytes, "", markupBytes, longestBytes,
                                                 breaksBytes};
    const auto record = [](std::vector<QByteArray> lines, const std::vector<QByteArray>& more) {
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    };
    const struct {
        std::function<std::unique_ptr<CSectionDoc>(const QString&)> make;
        std::vector<QByteArray> lines;
    } cases[] = {
        {[&](const QString& file) {
             auto doc = std::make_unique<CEssayDoc>(file);
             doc->AddQuestion(mixed, QString());
             doc->AddQuestion(markup, longest);
             doc->AddQuestion(QString(), breaks);
             return doc;
         },
         {mixedBytes, "", markupBytes, longestBytes, "", breaksBytes}},
        {[&](const QString& file) {
             auto doc = std::make_unique<CMultDoc>(file);
             for (const int answer : {0, 4, 7, -1, INT_MIN, INT_MAX})
                 doc->AddQuestion(answer % 2 ? markup : mixed, choices, answer);
             doc->AddQuestion(QString(), {}, 2);
             return doc;
         },
         [&] {
             std::vector<QByteArray> lines;
             for (const char* answer : {"0", "4", "7", "-1", "-2147483648", "2147483647"}) {
                 lines.push_back(QByteArray(answer).toInt() % 2 ? markupBytes : mixedBytes);
                 lines = record(lines, choiceBytes);
                 lines.push_back(answer);
             }
             return record(lines, {"", "", "", "", "", "", "2"});
         }()},
        {[&](const QString& file) {
             auto doc = std::make_unique<CMatchDoc>(file);
             doc->AddQuestion(mixed, markup, 851400000);
             doc->AddQuestion(QString(), longest, INT_MIN);
             doc->AddQuestion(breaks, QString(), INT_MAX);
             doc->AddQuestion(QStringLiteral("Term"), QStringLiteral("Meaning"), 0);
             doc->AddQuestion(QString(), QString(), -5);
             return doc;
         },
         {mixedBytes, markupBytes, "851400000", "", longestBytes, "-2147483648", breaksBytes, "",
          "2147483647", "Term", "Meaning", "0", "", "", "-5"}},
        {[&](const QString& file) {
             auto doc = std::make_unique<CTfDoc>(file);
             for (const char* code : {"1 ", "1", "0 ", "0", "", "T", "11"})
                 doc->AddQuestion(code[0] == '1' ? mixed : markup, QString::fromLatin1(code));
             doc->AddQuestion(longest, QStringLiteral("1"));
             doc->AddQuestion(breaks, QStringLiteral("0"));
             return doc;
         },
         {mixedBytes, "1", mixedBytes, "1", markupBytes, "0", markupBytes, "0", markupBytes, "0",
          markupBytes, "0", mixedBytes, "0", longestBytes, "1", breaksBytes, "0"}},
        {[&](const QString& file) {
             auto doc = std::make_unique<CIdentDoc>(file);
             doc->AddQuestion(markup, mixed);
             doc->AddQuestion(longest, QString());
             doc->AddQuestion(QString(), breaks);
             return doc;
         },
         {markupBytes, mixedBytes, longestBytes, "", "", breaksBytes}},
        {[&](const QString& file) {
             auto doc = std::make_unique<CGroupDoc>(file);
             doc->AddQuestion(QStringLiteral("[~ANSWER~]"), choices, 0);
             doc->AddQuestion(markup, {}, 3);
             doc->AddQuestion(mixed, {}, -1);
             doc->AddQuestion(QStringLiteral("[~ANSWER~] second group"), {}, INT_MAX);
             doc->AddQuestion(longest, choices, INT_MIN);
             return doc;
         },
         record(record({"[~ANSWER~]"}, choiceBytes),
                {"0",          markupBytes,  "",           "",
                 "",           "",           "",           "3",
                 mixedBytes,   "",           "",           "",
                 "",           "",           "-1",         "[~ANSWER~] second group",
                 "",           "",           "",           "",
                 "",           "2147483647", longestBytes, mixedBytes,
                 "",           markupBytes,  longestBytes, breaksBytes,
                 "-2147483648"})},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<CSectionDoc> doc = c.make(path());
        SCOPED_TRACE(testing::Message() << "type " << doc->SectionType());
        ASSERT_TRUE(doc->SaveFile());
        EXPECT_EQ(ReadFile(path()), JoinLines(c.lines));
    }
    EXPECT_TRUE(m_sink.empty());
}

// The encoding of whole files is each line's text with its CR and LF made blanks, encoded
// by itself, then CR LF.
TEST(SectionTextFileWrite, EncodeIsEachLineByItself) {
    std::vector<QStringList> records = {
        {"plain", "", "two\r\nlines", "\rcr first", "lf last\n"},
        {QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac \xce\xa9 \xf0\x9f\x98\x80"),
         QString(QChar(0xD800)) + "lone"},
        {QString(70000, u'x') + u'\n'},
        {},
    };
    // Every UTF-16 unit; runs of ASCII of every length up to past two blocks, broken by a
    // line break or a character of another kind.
    QString every;
    for (int c = 0; c <= 0xFFFF; ++c)
        every += QChar(char16_t(c));
    QStringList runs{every};
    for (int run = 0; run < 70; ++run)
        for (const char16_t other : {u'\r', u'\n', u'\u00e9', u'\u20ac', u'\u0080', u'\u03a9'})
            runs << QString(run, u'a') + QChar(other) + QString(run % 37, u'b') + QChar(other);
    records.push_back(runs);
    QByteArray expected;
    for (const QStringList& record : records) {
        for (QString text : record) {
            text.replace(u'\r', u' ').replace(u'\n', u' ');
            expected += fw::Cp1252::encode(text) + "\r\n";
        }
    }
    EXPECT_EQ(SectionTextFile::Encode(records), expected);
    EXPECT_TRUE(SectionTextFile::Encode({}).isEmpty());
    QByteArray appended("kept:");
    fw::Cp1252::encodeAppend(u"\u00e9\u2122", appended);
    EXPECT_EQ(appended, QByteArray("kept:\xe9\x99"));
}

// Records handed on one by one are the records a whole read gives, however it ends.
TEST(SectionTextFileRead, RecordsHandedOnAreTheRecordsRead) {
    const QByteArray files[] = {"q1\r\na1\r\nq2\r\na2\r\nq3", "", "q1\na1\n\n\n",
                                "q1\r\na1\r\nq2\r\n"};
    for (const QByteArray& bytes : files) {
        for (const int count : {-1, 0, 1, 2, 5}) {
            QByteArray a = bytes;
            QByteArray b = bytes;
            QBuffer whole(&a);
            QBuffer each(&b);
            ASSERT_TRUE(whole.open(QIODevice::ReadOnly) && each.open(QIODevice::ReadOnly));
            const SectionTextFile::ReadResult read = SectionTextFile::Read(whole, 2, count);
            std::vector<QStringList> handed;
            const SectionTextFile::ReadStatus status = SectionTextFile::ReadEach(
                each, 2, count, [&handed](QStringList&& r) { handed.push_back(std::move(r)); });
            EXPECT_EQ(handed, read.records) << bytes.constData() << " " << count;
            EXPECT_EQ(status.status.ok(), read.status.ok()) << bytes.constData() << " " << count;
        }
    }
}

// A failing disk gives the open message, even after the file opened.
TEST_F(SectionFileTest, ReadErrorOfARealFileShowsTheOpenMessage) {
    if (!QFile::exists(QStringLiteral("/proc/self/mem")))
        GTEST_SKIP() << "no /proc/self/mem to fail a read";
    CEssayDoc doc(QStringLiteral("/proc/self/mem")); // reading at offset 0 fails with EIO
    EXPECT_FALSE(doc.LoadFile(2));
    EXPECT_EQ(doc.GetQuestionCount(), 0);
    EXPECT_EQ(m_sink.texts(), QStringList{"Unable to open Essay file"});
}

// Each type's own words, with the stop icon: a missing file to read, a folder in the way
// of the file to write. Neither changes what the document or the disk held.
TEST_F(SectionFileTest, FailuresShowTheTypesMessage) {
    const struct {
        int type;
        const char* open;
        const char* save;
    } cases[] = {
        {kEssay, "Unable to open Essay file", "Unable to Save Essay file"},
        {kMultipleChoice, "Unable to open Mult file", "Unable to Save Multiple Choice file"},
        {kMatching, "Unable to open Match file", "Unable to Save Match file"},
        {kTrueFalse, "Unable to open Tf file", "Unable to Save Tf file"},
        {kIdentification, "Unable to open Ident file", "Unable to Save Ident file"},
        {kGroupAnswer, "Unable to open Group file", "Unable to Save Groupiple Choice file"},
    };
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("FOLDER.002")));
    WriteFile(path(QStringLiteral("FOLDER.002/inside")), "x");
    const std::vector<GoldenCase> golden = GoldenCases();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const GoldenCase& g = golden[size_t(c.type)];
        WriteFile(path(), JoinLines(g.lines));
        std::unique_ptr<CSectionDoc> doc = CSectionDoc::Create(c.type, path());
        ASSERT_TRUE(doc->LoadFile(2));
        m_sink.clear();
        doc->SetFilePath(path(QStringLiteral("MISSING.001")));
        EXPECT_FALSE(doc->LoadFile(2));
        EXPECT_EQ(Values(*doc), g.values);

        doc->SetFilePath(path(QStringLiteral("FOLDER.002")));
        EXPECT_FALSE(doc->SaveFile());
        EXPECT_TRUE(QFileInfo(path(QStringLiteral("FOLDER.002"))).isDir());
        EXPECT_EQ(ReadFile(path(QStringLiteral("FOLDER.002/inside"))), "x");

        ASSERT_EQ(m_sink.messages().size(), 2u);
        EXPECT_EQ(m_sink.messages()[0].text, c.open);
        EXPECT_EQ(m_sink.messages()[1].text, c.save);
        for (const fw::Message& m : m_sink.messages())
            EXPECT_EQ(m.icon, fw::Icon::Stop);
    }
}

// A line break inside a text would split its record; it is written as a blank.
TEST_F(SectionFileTest, LineBreaksInsideTextsAreWrittenAsBlanks) {
    CEssayDoc doc(path());
    doc.AddQuestion(QStringLiteral("a\nb"), QStringLiteral("c\r\nd"));
    doc.AddQuestion(QStringLiteral("\u65e5 x"), QStringLiteral("end\r"));
    ASSERT_TRUE(doc.SaveFile());
    EXPECT_EQ(ReadFile(path()), QByteArray("a b\r\nc  d\r\n? x\r\nend \r\n"));
    CEssayDoc back(path());
    ASSERT_TRUE(back.LoadFile(2));
    EXPECT_EQ(Values(back), (std::vector<QStringList>{{"a b", "c  d"}, {"? x", "end "}}));
}

// Files made on Windows may differ in case; the file found is the one read and rewritten.
TEST_F(SectionFileTest, FileIsFoundIgnoringCaseAndKeepsItsSpelling) {
    WriteFile(path(QStringLiteral("math.001")), "q\r\na\r\n");
    CEssayDoc doc(path(QStringLiteral("MATH.001")));
    ASSERT_TRUE(doc.LoadFile(1));
    EXPECT_EQ(doc.GetFilePath(), path(QStringLiteral("math.001")));
    doc.AddQuestion(QStringLiteral("q2"), QStringLiteral("a2"));
    ASSERT_TRUE(doc.SaveFile());
    EXPECT_EQ(ReadFile(path(QStringLiteral("math.001"))), "q\r\na\r\nq2\r\na2\r\n");
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("MATH.001"))));
}
