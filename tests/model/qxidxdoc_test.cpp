#include "model/qxidxdoc.h"
#include "model/multdoc.h"

#include "model/modelfixtures.h"
#include "support/faultydevice.h"
#include "support/filesizelimit.h"

#include "fw/core/archive.h"
#include "fw/core/archivereader.h"
#include "fw/core/archivewriter.h"
#include "fw/core/doctemplate.h"
#include "fw/core/frameworkstrings.h"
#include "fw/core/recordingmessagesink.h"
#include "fw/core/view.h"
#include "messagecatalogue.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace modelfixtures;

namespace {

// Turns a message constant into a QString, so that it can be compared with the sink's texts or
// filled in with arg().
QString text(const char* s) {
    return QString::fromLatin1(s);
}

// The index body as StoreIndex writes it.
QByteArray stored(CQxIdxDoc& doc) {
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    fw::ArchiveWriter w(buf);
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void. After a
    // failed store the caller still gets the bytes written so far.
    EXPECT_TRUE(doc.StoreIndex(w).ok());
    return out;
}

// GetNextSection returns the section at pos and moves pos on, so the loop ends when pos turns null
// after the last section. An empty document gives an empty list.
QStringList listLines(CQxIdxDoc& doc) {
    QStringList out;
    for (auto pos = doc.GetFirstSectionPosition(); pos;)
        out << doc.GetNextSection(pos)->ListLine();
    return out;
}

// Steps over index sections and returns the next one, or null when the list is too short: with two
// sections, index 2 steps twice, pos is null and so is the result. Callers here dereference the
// result directly, so they must ask for sections that exist.
CQxSection* sectionAt(CQxIdxDoc& doc, int index) {
    auto pos = doc.GetFirstSectionPosition();
    for (int i = 0; i < index && pos; ++i)
        doc.GetNextSection(pos);
    return pos ? doc.GetNextSection(pos) : nullptr;
}

// Counts the updates a document sends to its view. A view is attached with SetDocument and must be
// detached before the counts of another document can mean anything.
class CountingView : public fw::View {
public:
    void OnUpdate(fw::View* sender, long hint, void* hintObject) override {
        ++updates;
        // Sticky: one update with a sender, a hint or a hint object turns plain off for good, so a
        // single check at the end covers every update so far.
        plain = plain && sender == nullptr && hint == 0 && hintObject == nullptr;
    }
    int updates = 0;
    bool plain = true;
};

// Gives each test a folder of its own and a message sink that records, so nothing is shown and no
// test sees another's files or messages.
class IdxDocTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.path() + u'/' + name; }

    // A document read from bytes written to name; null when the open failed.
    std::unique_ptr<CQxIdxDoc> openBytes(const QString& name, const QByteArray& bytes) {
        // Writes over a file of the same name, so a loop can open one changed index after another
        // under a single name.
        WriteFile(path(name), bytes);
        return openPath(path(name));
    }
    // Opens a file as a document of its own, outside a document template. The path is set only
    // once the read has succeeded; on failure the document is destroyed and the caller gets null,
    // so tests check the pointer first.
    std::unique_ptr<CQxIdxDoc> openPath(const QString& p) {
        auto doc = std::make_unique<CQxIdxDoc>();
        if (!doc->OnOpenDocument(p))
            return nullptr;
        doc->SetPathName(p, false);
        return doc;
    }

    // The folder and its contents are removed when the test ends.
    QTemporaryDir m_dir;
    fw::RecordingMessageSink m_sink;
    // Must stand after m_sink: it is built from the sink, and members are destroyed in reverse
    // order, so the redirection ends while the sink still exists.
    fw::ScopedMessageSink m_scope{m_sink};
};

// Section records of the kinds the tests use.
const QByteArray kFractions = SectionRecord(1, 10, "Fractions", ".001");
// The arguments are type, count, title and extension. Type 1 is listed as Multiple Choice and type
// 0 as Essay. The gap between .001 and .003 shows whether an operation keeps the extensions or
// numbers them anew.
const QByteArray kDecimals = SectionRecord(0, 3, "Decimals", ".003");

} // namespace

// --- Writing the index ------------------------------------------------------------------

TEST_F(IdxDocTest, EmptyTestIs735Bytes) {
    // The size is 2 version bytes plus the 733-byte settings block, with no records after it.
    // Records therefore start at offset 735 in every version 2 index.
    CQxIdxDoc doc;
    doc.SetDefaultPageSettings();
    const QByteArray bytes = stored(doc);
    EXPECT_EQ(bytes.size(), 735);
    EXPECT_EQ(bytes, DefaultIndex());
}

// Takes one record apart: type and count as 16-bit little-endian numbers (01 00 and 0a 00 for 1
// and 10), a title field of 51 bytes and an extension field of 5, which makes 60. "Fractions" has
// 9 letters, so 42 zero bytes fill its field; the extension keeps its terminator.
TEST_F(IdxDocTest, RecordBytes) {
    CQxIdxDoc doc;
    doc.SetDefaultPageSettings();
    doc.AddSection(1, 10, "Fractions", ".001");
    const QByteArray bytes = stored(doc);
    ASSERT_EQ(bytes.size(), 735 + 60);
    const QByteArray record = bytes.mid(735);
    EXPECT_EQ(record.left(4), QByteArray::fromHex("01000a00"));
    EXPECT_EQ(record.mid(4, 51), QByteArray("Fractions") + QByteArray(42, '\0'));
    EXPECT_EQ(record.mid(55), QByteArray::fromHex("2e30303100"));
    EXPECT_EQ(bytes, DefaultIndex(kFractions));
}

// The title field is a fixed 51 bytes, so a longer title loses its end on saving and a reader must
// not count on a terminator in the field.
TEST_F(IdxDocTest, TitleIsCutTo51BytesInTheFile) {
    const QString sixty = QStringLiteral("A title of sixty characters, more than the field holds")
                              .leftJustified(60, u'.');
    ASSERT_EQ(sixty.size(), 60);
    CQxIdxDoc doc;
    doc.SetDefaultPageSettings();
    doc.AddSection(4, 2, sixty, ".002");
    // Windows-1252 bytes count, and a character it lacks becomes '?'.
    doc.AddSection(0, 1, QStringLiteral("\u20ac \u2192"), ".003");
    const QByteArray bytes = stored(doc);
    EXPECT_EQ(bytes.mid(735 + 4, 51), sixty.left(51).toLatin1()); // no terminator
    // The extension still starts at offset 55 of the record, so the long title has not run over
    // into it. The explicit length 5 makes the terminator part of the comparison.
    EXPECT_EQ(bytes.mid(735 + 55, 5), QByteArray(".002\0", 5));
    // The second record starts at 735 + 60 = 795 and its title 4 bytes later. The euro sign is the
    // single byte 0x80 in Windows-1252; the arrow has no code there.
    EXPECT_EQ(bytes.mid(795 + 4, 4), QByteArray("\x80 ?\0", 4));

    auto back = openBytes("MATH.idx", bytes);
    ASSERT_TRUE(back);
    // Saving loses text for good: the title comes back cut to 51 characters, and the arrow of the
    // second one comes back as a question mark.
    EXPECT_EQ(sectionAt(*back, 0)->GetTitle(), sixty.left(51));
    EXPECT_EQ(sectionAt(*back, 1)->GetTitle(), QStringLiteral("\u20ac ?"));
}

// --- Reading the index ------------------------------------------------------------------

TEST_F(IdxDocTest, ReadsRecordsClosedAndInOrder) {
    // Reading alone must not mark the document as modified, and every section starts out closed
    // whatever state it had when the index was saved.
    auto doc = openBytes("MATH.idx", DefaultIndex(kFractions + kDecimals));
    ASSERT_TRUE(doc);
    EXPECT_EQ(listLines(*doc),
              (QStringList{"Multiple Choice - Fractions (10)", "Essay - Decimals (3)"}));
    EXPECT_FALSE(sectionAt(*doc, 0)->IsOpen());
    EXPECT_EQ(PageSettingsOf(*doc), StandardSettings());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(m_sink.empty());
}

TEST_F(IdxDocTest, ARecordCutShortAtTheEndFailsTheOpen) {
    // Cut inside the type, right after the count, inside the title, inside the extension.
    for (int keep : {1, 4, 30, 59}) {
        m_sink.clear();
        const QByteArray bytes = DefaultIndex(kFractions + kDecimals.left(keep));
        EXPECT_FALSE(openBytes("MATH.idx", bytes)) << keep;
        EXPECT_EQ(m_sink.texts(),
                  QStringList{text(fw::strings::kCannotReadFile).arg(path("MATH.idx"))})
            << keep;
        EXPECT_EQ(ReadFile(path("MATH.idx")), bytes) << keep;
    }
}

TEST_F(IdxDocTest, ABlockThatEndsEarlyFailsTheOpen) {
    // The cuts leave 102, 521, 711 and 734 bytes. The last is one byte short of the 735 that
    // version and block need, so even a nearly complete block is refused, unlike a record cut
    // short.
    const QByteArray full = DefaultIndex(kFractions);
    // Inside the strings, at the tail's start, inside the tail.
    for (int cut : {2 + 100, 2 + 519, 2 + 519 + 190, 2 + 732}) {
        m_sink.clear();
        EXPECT_FALSE(openBytes("MATH.idx", full.left(cut))) << cut;
        // Exactly one message is expected, the framework's general one with the path filled in,
        // and not one of the index messages used for device errors.
        ASSERT_EQ(m_sink.texts().size(), 1) << cut;
        EXPECT_EQ(m_sink.texts()[0], text(fw::strings::kCannotReadFile).arg(path("MATH.idx")));
    }
}

// A file of ten bytes or fewer is not read as an index at all: it opens as an empty test with the
// standard settings, whatever its bytes are. Both samples would fail if they were parsed.
TEST_F(IdxDocTest, SmallFilesAreNewTests) {
    for (const QByteArray& bytes : {QByteArray("dummy"), QByteArray(10, 'x')}) {
        auto doc = openBytes("NEW.idx", bytes);
        ASSERT_TRUE(doc);
        EXPECT_TRUE(doc->HasNoSections());
        EXPECT_EQ(PageSettingsOf(*doc), StandardSettings());
    }
    // Eleven bytes are an index (here one whose block ends at once).
    EXPECT_FALSE(openBytes("NEW.idx", Int16(2) + QByteArray(9, '\0')));
}

TEST_F(IdxDocTest, ReadErrorsFailTheWholeRead) {
    const QByteArray bytes = DefaultIndex(kFractions + kDecimals);
    struct Case {
        // Offset in bytes at which the device starts to fail. The version has a message of its
        // own; from offset 2 on, block and records share the other one.
        qint64 failAt;
        const char* message;
    };
    // On the version, at the block, at its tail, at the first and the second record, and
    // part-way through a record (the device hands out what it has, then fails).
    const Case cases[] = {{0, qx::msg::kReadingIdx},
                          {2, qx::msg::kErrorReadingIdx},
                          {2 + 519, qx::msg::kErrorReadingIdx},
                          {735, qx::msg::kErrorReadingIdx},
                          {795, qx::msg::kErrorReadingIdx},
                          {795 + 30, qx::msg::kErrorReadingIdx}};
    for (const Case& c : cases) {
        m_sink.clear();
        FaultyDevice dev(bytes, c.failAt);
        dev.open(QIODevice::ReadOnly);
        // An archive built from a reader makes Serialize load. Calling it directly leaves out
        // OnOpenDocument, so the returned status can be checked itself.
        fw::ArchiveReader reader(dev);
        fw::Archive archive(reader);
        CQxIdxDoc doc;
        const fw::Status status = doc.Serialize(archive);
        ASSERT_FALSE(status.ok()) << c.failAt;
        // Reported goes with a message that has already been shown. Together with the single text
        // in the sink, this makes sure that a failure is not announced twice.
        EXPECT_EQ(status.error().kind, fw::ErrorKind::Reported) << c.failAt;
        EXPECT_EQ(m_sink.texts(), QStringList{text(c.message)}) << c.failAt;
        EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Exclamation);
        // Sections read before the error are dropped too: with failAt 795 the first record was
        // read in full, yet the document ends up with none.
        EXPECT_TRUE(doc.HasNoSections()) << c.failAt;
    }
}

TEST_F(IdxDocTest, RecordsThatFailTheChecksAreKeptButNeverUsed) {
    const QByteArray badType = SectionRecord(9, 4, "Nine", ".002");
    // Bytes past the terminators are kept too.
    QByteArray dotted = SectionRecord(1, 2, "Escape", "/../x");
    // The title field starts at byte 4 and "Escape" with its terminator fills 7 bytes of it, so
    // byte 10 of the field lies beyond the text. The final comparison proves that this byte
    // survives a save.
    dotted[4 + 10] = 'j';
    const QByteArray letters = SectionRecord(2, 1, "Letters", ".00a");
    const QByteArray file = DefaultIndex(kFractions + badType + dotted + letters);
    auto doc = openBytes("MATH.idx", file);
    ASSERT_TRUE(doc);
    // Records that fail the checks are still listed, in their file order, so the user sees them
    // and the indexes of later sections do not shift.
    EXPECT_EQ(listLines(*doc),
              (QStringList{"Multiple Choice - Fractions (10)", "Unknown - Nine (4)",
                           "Multiple Choice - Escape (2)", "Matching - Letters (1)"}));
    EXPECT_EQ(doc->GetSectionPath(*sectionAt(*doc, 0)), path("MATH.001"));
    // The three records fail for different reasons: type 9, an extension that is no dot with
    // digits, and an extension with a letter in it. An empty path is how callers learn that no
    // file belongs to the section.
    for (int i = 1; i < 4; ++i) {
        EXPECT_FALSE(sectionAt(*doc, i)->IsValid()) << i;
        EXPECT_TRUE(doc->GetSectionPath(*sectionAt(*doc, i)).isEmpty()) << i;
    }
    // Written back byte for byte.
    EXPECT_EQ(stored(*doc), file);
}

// --- Index names --------------------------------------------------------------------------

TEST_F(IdxDocTest, IndexNameCheckAndSplit) {
    // Needed for the case old.idx/quiz: its file can only be written if the folder exists.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("old.idx"));
    struct Case {
        const char* file;
        const char* name; // null: refused
    };
    // The last extension counts, and it needs only to begin with idx in either case of letters:
    // MATH.IDXOLD passes, while MATH.IDX.BAK ends in BAK and is refused. The name is split at the
    // last dot too, so my.test.idx gives my.test.
    const Case cases[] = {
        {"MATH.IDX", "MATH"},       {"math.Idx", "math"},      {"MATH.IDXOLD", "MATH"},
        {"my.test.idx", "my.test"}, {"MATH.IDX.BAK", nullptr}, {"noextension", nullptr},
        {"old.idx/quiz", nullptr}, // the check looks at the file name, not the folder
    };
    for (const Case& c : cases) {
        m_sink.clear();
        auto doc = openBytes(c.file, DefaultIndex());
        if (!c.name) {
            EXPECT_FALSE(doc) << c.file;
            EXPECT_EQ(m_sink.texts(), QStringList{text(qx::msg::kNotTestIndex)}) << c.file;
            EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Exclamation);
            continue;
        }
        ASSERT_TRUE(doc) << c.file;
        // The folder keeps its closing slash and the test path has no extension, so a section's
        // path is the test path with the section's extension added.
        EXPECT_EQ(doc->GetDir(), m_dir.path() + u'/') << c.file;
        EXPECT_EQ(doc->GetTestPath(), path(c.name)) << c.file;
    }

    CQxIdxDoc doc;
    doc.SetNameAndDir("MATH", m_dir.path() + u'/');
    m_sink.clear();
    // A save checks the name as well, and does so before it creates anything: no MATH.txt may
    // appear.
    EXPECT_FALSE(doc.OnSaveDocument(path("MATH.txt")));
    EXPECT_EQ(m_sink.texts(), QStringList{text(qx::msg::kNotTestIndex)});
    EXPECT_FALSE(QFile::exists(path("MATH.txt")));
}

// --- Version 1.x ---------------------------------------------------------------------------

namespace {

// The ".hed" fields 1 to 14 in file order.
std::vector<QByteArray> hedFields(qint16 onePerLine = 1) {
    // The six instruction strings together are field 1, and the three headings together are field
    // 13. The field numbers in the cases below count them that way.
    QByteArray instructions;
    for (int i = 0; i < 6; ++i)
        instructions += ArchiveString(QByteArray("old instruction ") + char('0' + i));
    // Fields 5 and 6 become the essay and identification space, 8 to 10 the section title flag,
    // the standard heading flag and the output type, 12 the one-per-line flag and 14 consecutive
    // numbering. The two 50-byte fillers, fields 7 and 11, leave no trace in hedSettings().
    return {instructions,
            ArchiveString("Mr. Smith"),
            ArchiveString("Algebra I"),
            Int16(77), // not used
            Int16(20),
            Int16(4),
            QByteArray(50, 'u'),
            Int16(-1),
            Int16(0),
            Int16(2),
            QByteArray(50, 'v'),
            Int16(onePerLine),
            ArchiveString("Nombre") + ArchiveString("No.") + ArchiveString("Fecha"),
            Int16(1)};
}

// Joins the first count fields, so that a heading file can end exactly after a chosen field: 12
// stops just before the headings. A count beyond the end gives all fields.
QByteArray joined(const std::vector<QByteArray>& fields, std::size_t count) {
    QByteArray out;
    for (std::size_t i = 0; i < count && i < fields.size(); ++i)
        out += fields[i];
    return out;
}

// What a full ".hed" file of hedFields() gives, with the title from the index.
CPageSettings hedSettings(const QString& title) {
    CPageSettings s;
    for (int i = 0; i < 6; ++i)
        s.m_instructions[i] = QStringLiteral("old instruction %1").arg(i);
    s.m_strTitle = title;
    s.m_strTeacher = QStringLiteral("Mr. Smith");
    s.m_strClass = QStringLiteral("Algebra I");
    // Margins, underline size and page number do not come from the file: the same values are
    // expected when it ends after field 5.
    s.m_nMargins = {2, 2, 5, 5};
    s.m_nEssaySpace = 20;
    s.m_nIdentSpace = 4;
    s.m_nUnderlineSize = 2;
    s.m_nPageNumber = 2;
    s.m_bOneAnswerPerLine = 1;
    s.m_bPrintSectionTitles = -1; // widened with its sign
    s.m_bPrintStdHeading = 0;
    s.m_nOutputType = 2;
    s.m_bNumberConsecutively = 1;
    s.m_strHeading1 = QStringLiteral("Nombre");
    s.m_strHeading2 = QStringLiteral("No.");
    s.m_strHeading3 = QStringLiteral("Fecha");
    return s;
}

const QByteArray kV1Title(52, 'Q'); // no terminator: all 52 are the title

// Version 1 has a 52-byte title where version 2 has its version and block, so records start at
// offset 52. The records themselves have the same 60-byte form.
QByteArray v1Index(const QByteArray& records = kFractions + kDecimals) {
    return kV1Title + records;
}

} // namespace

TEST_F(IdxDocTest, Version1WithFullHeading) {
    WriteFile(path("MATH.hed"), joined(hedFields(), 14));
    // Must come before openBytes, because the conversion question is asked during the open.
    m_sink.script(fw::Answer::Yes);
    auto doc = openBytes("MATH.IDX", v1Index());
    ASSERT_TRUE(doc);
    ASSERT_EQ(m_sink.messages().size(), 1u);
    EXPECT_EQ(m_sink.messages()[0].text, text(qx::msg::kConvertVersion1));
    EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Stop);
    EXPECT_EQ(m_sink.messages()[0].buttons, fw::Buttons::YesNo);
    // The title is the one from the index, all 52 characters of it; the other settings come from
    // the heading file.
    EXPECT_EQ(PageSettingsOf(*doc), hedSettings(QString(52, u'Q')));
    EXPECT_EQ(listLines(*doc),
              (QStringList{"Multiple Choice - Fractions (10)", "Essay - Decimals (3)"}));
    // Conversion happens in memory only. The file is still version 1, but the document does not
    // count as modified.
    EXPECT_FALSE(doc->IsModified());

    // The next save writes version 2; the heading file stays.
    ASSERT_TRUE(doc->OnSaveDocument(path("MATH.IDX")));
    EXPECT_EQ(ReadFile(path("MATH.IDX")).left(2), Int16(2));
    EXPECT_TRUE(QFile::exists(path("MATH.hed")));
    // The index is now version 2, so its own block supplies the settings, even though the heading
    // file still lies beside it.
    auto again = openPath(path("MATH.IDX"));
    ASSERT_TRUE(again);
    EXPECT_EQ(PageSettingsOf(*again), hedSettings(QString(52, u'Q')));
}

TEST_F(IdxDocTest, Version1HeadingVariants) {
    struct Case {
        const char* name;
        const char* hedName; // null: no heading file
        QByteArray hed;
        // Each case states only how it differs from a complete heading file; the loop applies this
        // to a fresh hedSettings().
        std::function<void(CPageSettings&)> expect; // changes from hedSettings()
    };
    const QString title = QStringLiteral("Old test");
    const Case cases[] = {
        {"full, found ignoring case", "MATH.HED", joined(hedFields(), 14), [](CPageSettings&) {}},
        {"ends after field 12", "MATH.hed", joined(hedFields(), 12),
         [](CPageSettings& s) {
             // Field 12 was the last one present, so the headings of field 13 and the numbering
             // flag of field 14 keep their defaults.
             s.m_strHeading1 = "Name";
             s.m_strHeading2 = "Student No.";
             s.m_strHeading3 = "Date";
             s.m_bNumberConsecutively = 0;
         }},
        {"ends after field 13", "MATH.hed", joined(hedFields(), 13),
         [](CPageSettings& s) { s.m_bNumberConsecutively = 0; }},
        {"one per line 7 reads as 0", "MATH.hed", joined(hedFields(7), 14),
         [](CPageSettings& s) { s.m_bOneAnswerPerLine = 0; }},
        // What a short file does not supply stays as in a new document.
        {"ends after field 5", "MATH.hed", joined(hedFields(), 5),
         [](CPageSettings& s) {
             s.m_nIdentSpace = 0;
             s.m_bPrintSectionTitles = 0;
             s.m_nOutputType = 0;
             s.m_bOneAnswerPerLine = 0;
             s.m_bNumberConsecutively = 0;
             s.m_strHeading1 = "Name";
             s.m_strHeading2 = "Student No.";
             s.m_strHeading3 = "Date";
         }},
        {"no heading file",
         nullptr,
         {},
         [](CPageSettings& s) {
             // Only the title survives the reset, because it comes from the index and does not
             // depend on a heading file.
             const QString keep = s.m_strTitle;
             s = StandardSettings();
             s.m_strTitle = keep;
         }},
    };
    for (const Case& c : cases) {
        // A new folder for each case, since MATH.HED of the first case would otherwise stand
        // beside MATH.hed of the next ones, and the search ignores case.
        QTemporaryDir dir;
        if (c.hedName)
            WriteFile(dir.filePath(c.hedName), c.hed);
        const QString idx = dir.filePath("MATH.IDX");
        // "Old test" takes 8 bytes, then come a terminator and "junk", 13 in all, padded to the 52
        // of the title field. The title must stop at the terminator, so junk may not show up in
        // it.
        WriteFile(idx, QByteArray("Old test\0junk", 13).leftJustified(52, '\0') + kFractions);
        m_sink.clear();
        CQxIdxDoc doc;
        doc.m_bConfirmConversion = false; // as for a test read behind the scenes: no question
        ASSERT_TRUE(doc.OnOpenDocument(idx)) << c.name;
        EXPECT_TRUE(m_sink.empty()) << c.name;
        CPageSettings expected = hedSettings(title);
        c.expect(expected);
        EXPECT_EQ(PageSettingsOf(doc), expected) << c.name;
        EXPECT_EQ(listLines(doc), QStringList{"Multiple Choice - Fractions (10)"}) << c.name;
    }
}

TEST_F(IdxDocTest, Version1HeadingCutInItsFirstFieldsFailsTheOpen) {
    // The first three fields (instructions, teacher and class) are required. The last cut takes
    // just one byte off the class name and still fails, whereas a file that ends after field 5
    // opens with defaults for the rest.
    const QByteArray full = joined(hedFields(), 3);
    for (qsizetype cut : {qsizetype(0), qsizetype(5), full.size() - 1}) {
        WriteFile(path("MATH.hed"), full.left(cut));
        m_sink.clear();
        m_sink.script(fw::Answer::Yes);
        EXPECT_FALSE(openBytes("MATH.IDX", v1Index())) << cut;
        EXPECT_EQ(m_sink.texts().size(), 2) << cut; // the question and the read failure
    }
}

TEST_F(IdxDocTest, Version1RecordCutShortFailsTheOpen) {
    WriteFile(path("MATH.hed"), joined(hedFields(), 14));
    for (int keep : {1, 59}) {
        m_sink.clear();
        m_sink.script(fw::Answer::Yes);
        EXPECT_FALSE(openBytes("MATH.IDX", v1Index(kFractions + kDecimals.left(keep)))) << keep;
        EXPECT_EQ(m_sink.texts(),
                  (QStringList{text(qx::msg::kConvertVersion1),
                               text(fw::strings::kCannotReadFile).arg(path("MATH.IDX"))}))
            << keep;
    }
}

TEST_F(IdxDocTest, Version1DeclinedFailsQuietly) {
    m_sink.script(fw::Answer::No);
    CQxIdxDoc doc;
    WriteFile(path("MATH.IDX"), v1Index());
    EXPECT_FALSE(doc.OnOpenDocument(path("MATH.IDX")));
    // The question is the only text: saying no fails the open without an error message on top, and
    // leaves the document empty and unmodified.
    EXPECT_EQ(m_sink.texts(), QStringList{text(qx::msg::kConvertVersion1)});
    EXPECT_TRUE(doc.HasNoSections());
    EXPECT_FALSE(doc.IsModified());
}

// --- Saving -------------------------------------------------------------------------------

namespace {

// The two section files hold different texts, so a copy that went to the wrong extension would be
// noticed.
class SavedTestTest : public IdxDocTest {
protected:
    // MATH.idx with sections .001 and .003 and their files.
    void SetUp() override {
        WriteFile(path("MATH.001"), "section one");
        WriteFile(path("MATH.003"), "section three");
        m_doc = openBytes("MATH.idx", DefaultIndex(kFractions + kDecimals));
        // A fatal failure in SetUp keeps the test body from running, so the tests may use m_doc
        // without checking it.
        ASSERT_TRUE(m_doc);
    }
    std::unique_ptr<CQxIdxDoc> m_doc;
};

} // namespace

TEST_F(SavedTestTest, SaveAsCopiesEverySectionFile) {
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("new"));
    ASSERT_TRUE(m_doc->OnSaveDocument(path("new/ALGEBRA.idx")));
    EXPECT_EQ(ReadFile(path("new/ALGEBRA.001")), QByteArray("section one"));
    EXPECT_EQ(ReadFile(path("new/ALGEBRA.003")), QByteArray("section three"));
    // The copied index has the same bytes as the source, because Save As keeps the section
    // extensions, gap included.
    EXPECT_EQ(ReadFile(path("new/ALGEBRA.idx")), DefaultIndex(kFractions + kDecimals));
    // After a successful Save As the document belongs to the new test; the old test's files stay
    // where they are.
    EXPECT_EQ(m_doc->GetTestPath(), path("new/ALGEBRA"));
    EXPECT_EQ(ReadFile(path("MATH.001")), QByteArray("section one"));
    EXPECT_TRUE(m_sink.empty());
}

TEST_F(SavedTestTest, SaveAsToOtherLettersCaseIsAnotherTest) {
    // Test names are compared with their case, so this copies the section files like any other
    // Save As. The test relies on a file system that keeps MATH.001 and math.001 apart.
    ASSERT_TRUE(m_doc->OnSaveDocument(path("math.idx")));
    EXPECT_EQ(ReadFile(path("math.001")), QByteArray("section one"));
    EXPECT_EQ(ReadFile(path("math.003")), QByteArray("section three"));
    EXPECT_EQ(m_doc->GetTestPath(), path("math"));
}

TEST_F(SavedTestTest, SaveUnderTheSameNameCopiesNothing) {
    QFile::remove(path("MATH.003")); // a copy would now fail
    ASSERT_TRUE(m_doc->OnSaveDocument(path("MATH.idx")));
    // The extension's case is not part of the test's name either.
    ASSERT_TRUE(m_doc->OnSaveDocument(path("MATH.IDX")));
    EXPECT_TRUE(m_sink.empty());
}

TEST_F(SavedTestTest, SaveAsThroughAnotherNameOfTheSameFolder) {
    // The link leads back to the same folder, so alias/MATH.001 and MATH.001 are one file. The
    // names differ but the test is the same, and copying the file onto itself could destroy its
    // contents.
    ASSERT_TRUE(QFile::link(m_dir.path(), path("alias")));
    ASSERT_TRUE(m_doc->OnSaveDocument(path("alias/MATH.idx")));
    EXPECT_EQ(ReadFile(path("MATH.001")), QByteArray("section one"));
    EXPECT_TRUE(m_sink.empty());
}

TEST_F(SavedTestTest, SaveAsWithAMissingSectionFileKeepsTheOldName) {
    QFile::remove(path("MATH.003"));
    // Set beforehand so that the last check can show that a failed save leaves the flag on.
    m_doc->SetModifiedFlag(true);
    EXPECT_FALSE(m_doc->OnSaveDocument(path("ALGEBRA.idx")));
    EXPECT_EQ(m_sink.texts(), QStringList{"File " + path("MATH.003") + "not found"});
    EXPECT_FALSE(QFile::exists(path("ALGEBRA.idx")));
    EXPECT_EQ(m_doc->GetTestPath(), path("MATH"));
    EXPECT_TRUE(m_doc->IsModified());
}

// A Save As that fails part-way (a copy, or the index) removes the section copies it
// created; a file that was there before stays.
TEST_F(SavedTestTest, AFailedSaveAsRemovesOnlyTheCopiesItMade) {
    WriteFile(path("MATH.idx"),
              DefaultIndex(kFractions + kDecimals + SectionRecord(4, 1, "Names", ".004")));
    m_doc = openPath(path("MATH.idx"));
    ASSERT_TRUE(m_doc);
    // Stands in the way of the second copy. The sections are .001, .003 and .004, so by the time
    // the missing .004 stops the save, ALG.001 is new and ALG.003 is older than the save.
    WriteFile(path("ALG.003"), "was there");
    EXPECT_FALSE(m_doc->OnSaveDocument(path("ALG.idx"))); // MATH.004 is missing
    EXPECT_EQ(m_sink.texts(), QStringList{"File " + path("MATH.004") + "not found"});
    EXPECT_FALSE(QFileInfo::exists(path("ALG.001")));
    EXPECT_TRUE(QFileInfo::exists(path("ALG.003")));
    EXPECT_FALSE(QFileInfo::exists(path("ALG.idx")));

    WriteFile(path("MATH.004"), "section four");
    // Now all three section files exist, so the copies succeed and the failure comes only at the
    // index.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("BLOCKED.idx")); // the index cannot be written
    m_sink.clear();
    EXPECT_FALSE(m_doc->OnSaveDocument(path("BLOCKED.idx")));
    EXPECT_EQ(m_sink.messages().size(), 1u);
    // Files alone are listed, which leaves out the BLOCKED.idx folder itself; an empty list means
    // that all three section copies are gone again.
    EXPECT_EQ(QDir(m_dir.path()).entryList({"BLOCKED.*"}, QDir::Files), QStringList());
    EXPECT_EQ(m_doc->GetTestPath(), path("MATH"));
    EXPECT_EQ(ReadFile(path("MATH.001")), QByteArray("section one"));
}

// Save As onto a test another window shows would change its files under it.
TEST_F(IdxDocTest, SaveAsOntoAnOpenTestIsRefused) {
    for (const char* name : {"MATH", "ALG"}) {
        // Each section file holds the name of its own test, so a check of ALG.001 shows whether
        // MATH's section was copied over it.
        WriteFile(path(QString::fromLatin1(name) + ".001"), name);
        WriteFile(path(QString::fromLatin1(name) + ".idx"), DefaultIndex(kFractions));
    }
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("other"));
    ASSERT_TRUE(QFile::link(m_dir.path(), path("alias")));
    // Both tests are opened through one template, unlike the separate documents of openPath, so
    // each is open beside the other.
    fw::DocTemplate tests(QStringLiteral("TEST Files (*.idx)"), QStringLiteral(".idx"),
                          [] { return std::make_unique<CQxIdxDoc>(); });
    auto* math = dynamic_cast<CQxIdxDoc*>(tests.OpenDocumentFile(path("MATH.idx")));
    ASSERT_NE(math, nullptr);
    ASSERT_NE(tests.OpenDocumentFile(path("ALG.idx")), nullptr);
    const QString refused = text(qx::msg::kTestOpenElsewhere).arg(path("ALG.idx"));
    // Three spellings of one test: its exact path, the extension in capitals, and the way through
    // the linked folder. The message names the path of the open document each time, not the
    // spelling asked for.
    for (const QString& target : {path("ALG.idx"), path("ALG.IDX"), path("alias/ALG.idx")}) {
        m_sink.clear();
        EXPECT_FALSE(math->OnSaveDocument(target)) << qPrintable(target);
        ASSERT_EQ(m_sink.texts(), QStringList{refused}) << qPrintable(target);
        EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Exclamation);
        EXPECT_EQ(ReadFile(path("ALG.001")), QByteArray("ALG"));
        EXPECT_EQ(math->GetTestPath(), path("MATH"));
    }
    m_sink.clear();
    // The same file name in another folder is another test, so this save goes through and copies
    // MATH's section there.
    EXPECT_TRUE(math->OnSaveDocument(path("other/ALG.idx")));
    EXPECT_EQ(ReadFile(path("other/ALG.001")), QByteArray("MATH"));
    EXPECT_TRUE(m_sink.empty());
}

// With tests MATH and math in one folder, MATH's missing file is never math's.
TEST_F(SavedTestTest, AFileOfAnotherTestIsNeverTakenForAMissingOne) {
    // This index is what makes math.001 the file of another test. DeleteSectionCases has no such
    // index, and there a file that differs only in case is taken for the section's own and
    // deleted.
    WriteFile(path("math.idx"), DefaultIndex(kFractions));
    WriteFile(path("math.001"), "math's own");
    QFile::remove(path("MATH.001"));
    // The path keeps the section's own spelling even though no such file exists.
    EXPECT_EQ(m_doc->GetSectionPath(*sectionAt(*m_doc, 0)), path("MATH.001"));
    CMultDoc section(path("MATH.001"));
    // Loading must fail and leave no questions, and the file path must stay as given, instead of
    // switching to math.001.
    EXPECT_FALSE(section.LoadFile(10));
    EXPECT_EQ(section.GetQuestionCount(), 0);
    EXPECT_EQ(section.GetFilePath(), path("MATH.001"));
    m_sink.clear();
    // A missing file does not stop the deletion: the record goes, without a message.
    ASSERT_TRUE(m_doc->DeleteSection(m_doc->GetFirstSectionPosition()));
    EXPECT_EQ(ReadFile(path("math.001")), QByteArray("math's own"));
    EXPECT_TRUE(m_sink.empty());
}

TEST_F(SavedTestTest, SaveAsIsRefusedWhileASectionIsOpen) {
    sectionAt(*m_doc, 1)->SetOpen(true);
    EXPECT_FALSE(m_doc->OnSaveDocument(path("ALGEBRA.idx")));
    EXPECT_EQ(m_sink.texts(), QStringList{text(qx::msg::kCloseSectionsBeforeSaveAs)});
    EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Exclamation);
    // The refusal comes before the first copy, so no section file of the new name exists.
    EXPECT_FALSE(QFile::exists(path("ALGEBRA.001")));
    EXPECT_EQ(m_doc->GetTestPath(), path("MATH"));
    // Saving under its own name goes on as ever.
    EXPECT_TRUE(m_doc->OnSaveDocument(path("MATH.idx")));
}

TEST_F(SavedTestTest, SaveAsCopiesNothingForARecordThatFailedTheChecks) {
    // The bad record has the same extension as the good one, so the section's file is copied on
    // account of the good record alone.
    WriteFile(path("MATH.idx"), DefaultIndex(kFractions + SectionRecord(9, 1, "Bad", ".001")));
    m_doc = openPath(path("MATH.idx"));
    ASSERT_TRUE(m_doc);
    ASSERT_TRUE(m_doc->OnSaveDocument(path("COPY.idx")));
    EXPECT_EQ(ReadFile(path("COPY.001")), QByteArray("section one"));
    // The two files are COPY.001 and COPY.idx.
    EXPECT_EQ(QDir(m_dir.path()).entryList({"COPY.*"}, QDir::Files).size(), 2);
}

TEST_F(SavedTestTest, AFailedWriteKeepsTheOldFileNameAndFlag) {
    const QByteArray before = ReadFile(path("MATH.idx"));
    struct Case {
        const char* target;
        rlim_t sizeLimit;   // writes past it fail, as on a full disk; 0: none
        const char* folder; // a folder stands where the file would go
        QString message;
    };
    // Limit 300 ends inside the 735 bytes of version and block and gives the heading message; 760
    // is 25 bytes into the first record and gives the index message. The section texts are far
    // shorter than either limit, so their copies are not what fails.
    const Case cases[] = {
        {"MATH.idx", 300, nullptr, text(qx::msg::kErrorSavingHeading)}, // inside the block
        {"OTHER.idx", 760, nullptr, text(qx::msg::kErrorSavingIndex)},  // inside a record
        {"BLOCKED.idx", 0, "BLOCKED.idx",
         text(fw::strings::kCannotSaveFile).arg(path("BLOCKED.idx"))},
    };
    for (const Case& c : cases) {
        if (c.folder) {
            ASSERT_TRUE(QDir(m_dir.path()).mkdir(c.folder));
        }
        m_sink.clear();
        m_doc->SetModifiedFlag(true);
        bool saved = true;
        {
            // The limit ends with this block, before the checks run, so only the save itself works
            // under it.
            std::unique_ptr<ScopedFileSizeLimit> limit;
            if (c.sizeLimit)
                limit = std::make_unique<ScopedFileSizeLimit>(c.sizeLimit);
            saved = m_doc->OnSaveDocument(path(c.target));
        }
        EXPECT_FALSE(saved) << c.target;
        EXPECT_EQ(m_sink.texts(), QStringList{c.message}) << c.target;
        // Holds even where MATH.idx is the target: a save that breaks off part-way must leave the
        // old index complete.
        EXPECT_EQ(ReadFile(path("MATH.idx")), before) << c.target;
        EXPECT_TRUE(m_doc->IsModified()) << c.target;
        EXPECT_EQ(m_doc->GetTestPath(), path("MATH")) << c.target;
    }
    // Nothing of a failed save is left in the folder.
    EXPECT_FALSE(QFile::exists(path("OTHER.idx")));
}

TEST_F(SavedTestTest, AWriteErrorShowsTheIndexMessageOnce) {
    // Version and block take 735 bytes and pass, so the failure falls 30 bytes into the first
    // record.
    FaultyDevice dev(QByteArray(), 735 + 30); // fails inside the first record
    dev.open(QIODevice::WriteOnly);
    fw::ArchiveWriter writer(dev);
    const fw::Status status = m_doc->StoreIndex(writer);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().kind, fw::ErrorKind::Reported);
    EXPECT_EQ(m_sink.texts(), QStringList{text(qx::msg::kErrorSavingIndex)});

    // Inside the block its own message, and only that one.
    m_sink.clear();
    FaultyDevice early(QByteArray(), 100);
    early.open(QIODevice::WriteOnly);
    fw::ArchiveWriter earlyWriter(early);
    EXPECT_FALSE(m_doc->StoreIndex(earlyWriter).ok());
    EXPECT_EQ(m_sink.texts(), QStringList{text(qx::msg::kErrorSavingHeading)});
}

// --- Structure changes ----------------------------------------------------------------------

TEST_F(SavedTestTest, DeleteSectionRemovesFileAndRecordAndSaves) {
    // The index on disk is compared right after the call, so the deletion must save by itself. The
    // document has nothing left to save afterwards.
    ASSERT_TRUE(m_doc->DeleteSection(m_doc->GetFirstSectionPosition()));
    EXPECT_FALSE(QFile::exists(path("MATH.001")));
    EXPECT_EQ(ReadFile(path("MATH.idx")), DefaultIndex(kDecimals));
    // The last one leaves an empty test, saved at once.
    ASSERT_TRUE(m_doc->DeleteSection(m_doc->GetFirstSectionPosition()));
    EXPECT_TRUE(m_doc->HasNoSections());
    EXPECT_EQ(ReadFile(path("MATH.idx")), DefaultIndex());
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_sink.empty());
}

TEST_F(SavedTestTest, DeleteSectionCases) {
    struct Case {
        const char* name;
        std::function<void()> prepare; // runs before the delete
        bool removed;
        const char* message; // null: none
    };
    const QString dir = m_dir.path() + u'/';
    // The lambdas use m_doc by reference, so they act on the document opened for their own case
    // and not on the one from SetUp.
    const Case cases[] = {
        {"missing file", [&] { QFile::remove(dir + "MATH.001"); }, true, nullptr},
        {"file in other letters' case", [&] { QFile::rename(dir + "MATH.001", dir + "math.001"); },
         true, nullptr},
        {"open section", [&] { sectionAt(*m_doc, 0)->SetOpen(true); }, false,
         qx::msg::kSectionIsOpen},
        {"file cannot be removed",
         [&] {
             // A folder with something in it takes the file's place; removing it as a file fails,
             // which stands for any file that cannot be deleted.
             QFile::remove(dir + "MATH.001");
             QDir().mkpath(dir + "MATH.001/inner");
         },
         false, qx::msg::kUnableToDeleteFile},
    };
    for (const Case& c : cases) {
        // Puts the files back for each case, since an earlier one may have left a folder named
        // MATH.001 or a file named math.001.
        QDir(dir + "MATH.001").removeRecursively();
        QFile::remove(dir + "math.001");
        WriteFile(dir + "MATH.001", "section one");
        WriteFile(dir + "MATH.idx", DefaultIndex(kFractions + kDecimals));
        m_doc = openPath(dir + "MATH.idx");
        ASSERT_TRUE(m_doc);
        // Runs after the open, because one case opens a section of the document just read.
        c.prepare();
        m_sink.clear();
        EXPECT_EQ(m_doc->DeleteSection(m_doc->GetFirstSectionPosition()), c.removed) << c.name;
        // Record and index change together or not at all: when the file stays, the list still has
        // 2 sections and the index on disk is the old one.
        EXPECT_EQ(listLines(*m_doc).size(), c.removed ? 1 : 2) << c.name;
        EXPECT_EQ(ReadFile(dir + "MATH.idx"),
                  DefaultIndex(c.removed ? kDecimals : kFractions + kDecimals))
            << c.name;
        EXPECT_FALSE(QFileInfo::exists(dir + "math.001")) << c.name;
        if (c.message) {
            EXPECT_EQ(m_sink.texts(), QStringList{text(c.message)}) << c.name;
            EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Stop) << c.name;
        } else {
            EXPECT_TRUE(m_sink.empty()) << c.name;
        }
    }
}

TEST_F(SavedTestTest, DeleteSectionOfARecordThatFailedTheChecksTouchesNoFile) {
    // "/../x" would name a file outside the test.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("MATH"));
    WriteFile(path("x"), "not a section");
    WriteFile(path("MATH.idx"), DefaultIndex(SectionRecord(1, 1, "Escape", "/../x")));
    m_doc = openPath(path("MATH.idx"));
    ASSERT_TRUE(m_doc);
    // The record is removed and the index saved as usual; only the file step is left out.
    EXPECT_TRUE(m_doc->DeleteSection(m_doc->GetFirstSectionPosition()));
    EXPECT_TRUE(m_doc->HasNoSections());
    EXPECT_EQ(ReadFile(path("x")), QByteArray("not a section"));
    EXPECT_EQ(ReadFile(path("MATH.idx")), DefaultIndex());
}

TEST_F(IdxDocTest, MoveSection) {
    CQxIdxDoc doc;
    for (const char* t : {"A", "B", "C", "D"})
        doc.AddSection(0, 1, t, ".001");
    // Not added to the document, so it can serve as a target that the list does not contain.
    CQxSection outsider;
    auto order = [&doc] {
        QString out;
        for (const auto& s : doc.Sections())
            out += s->GetTitle();
        return out;
    };
    struct Case {
        int moved;
        int before; // -1: a section of no list
        const char* result;
    };
    // The cases build on each other. A target not found in the list puts the section first: C,
    // already first in CDAB, stays there, and A, moved before itself, goes to the front and gives
    // ACDB. The last case takes C at index 1 and puts it before B at index 3, giving ADCB.
    const Case cases[] = {
        {2, 0, "CABD"}, {3, 1, "CDAB"}, {0, -1, "CDAB"}, {2, 2, "ACDB"}, {1, 3, "ADCB"}};
    for (const Case& c : cases) {
        // Cleared each time to show that every move marks the document, even the one that leaves
        // the order as it was.
        doc.SetModifiedFlag(false);
        CQxSection* before = c.before < 0 ? &outsider : sectionAt(doc, c.before);
        doc.MoveSection(sectionAt(doc, c.moved), before);
        EXPECT_EQ(order(), QString::fromLatin1(c.result)) << c.moved << " " << c.before;
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST_F(IdxDocTest, FindSectionGivesTheFirstValidRecordOfAnExtension) {
    const QByteArray badType = SectionRecord(9, 4, "Nine", ".002");
    const QByteArray two = SectionRecord(0, 3, "Two", ".002");
    const QByteArray twoToo = SectionRecord(3, 6, "Two again", ".002");
    auto doc = openBytes("MATH.idx", DefaultIndex(kFractions + badType + two + twoToo));
    ASSERT_TRUE(doc);
    struct Case {
        const char* ext;
        int index; // -1: none
    };
    // .002 gives index 2, because the record at index 1 has that extension but type 9, and of the
    // two good ones the first wins. The whole extension must match, dot included: .00, 002 and
    // .0021 find nothing.
    const Case cases[] = {{".001", 0}, {".002", 2},   {".003", -1}, {".00", -1},
                          {"002", -1}, {".0021", -1}, {"", -1}};
    for (const Case& c : cases) {
        CQxSection* expected = c.index < 0 ? nullptr : sectionAt(*doc, c.index);
        EXPECT_EQ(doc->FindSection(QString::fromLatin1(c.ext)), expected) << c.ext;
    }
}

TEST_F(IdxDocTest, SectionPositionByIndex) {
    auto doc = openBytes("MATH.idx", DefaultIndex(kFractions + SectionRecord(0, 3, "Two", ".002")));
    ASSERT_TRUE(doc);
    // Indexes count from zero. Anything below zero or past the last section gives a null position,
    // so callers can test the position instead of checking the range.
    for (const int index : {0, 1}) {
        const CQxIdxDoc::SectionPosition pos = doc->GetSectionPosition(index);
        ASSERT_TRUE(pos) << index;
        EXPECT_EQ(doc->Sections().getAt(pos), sectionAt(*doc, index));
    }
    for (const int index : {-1, 2, 1000})
        EXPECT_FALSE(doc->GetSectionPosition(index)) << index;
}

TEST_F(IdxDocTest, UpdateSectionCountMatchesTheExtensionFromTheLastDot) {
    // The dot in the folder name would mislead a search for the first dot in the path.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("my.tests"));
    const QByteArray five = SectionRecord(4, 2, "Five", ".005");
    const QByteArray fiveToo = SectionRecord(3, 6, "Five again", ".005");
    auto doc = openBytes("my.tests/MATH.idx", DefaultIndex(kFractions + five + fiveToo));
    ASSERT_TRUE(doc);
    CountingView view;
    view.SetDocument(doc.get());

    EXPECT_TRUE(doc->UpdateSectionCount(path("my.tests/MATH.005"), 9));
    EXPECT_EQ(view.updates, 1);
    EXPECT_TRUE(view.plain);
    // The count is written to the index within the same call, so no change is left to save.
    EXPECT_FALSE(doc->IsModified());
    // Only the first record with .005 gets the count 9; the second keeps its 6.
    EXPECT_EQ(ReadFile(path("my.tests/MATH.idx")),
              DefaultIndex(kFractions + SectionRecord(4, 9, "Five", ".005") + fiveToo));

    // No record of that extension: nothing changes, but the index is still saved.
    EXPECT_TRUE(doc->UpdateSectionCount(path("my.tests/MATH.007"), 1));
    // Views are told even when no record matched.
    EXPECT_EQ(view.updates, 2);
    EXPECT_EQ(sectionAt(*doc, 0)->GetCount(), 10);
    // The view is destroyed before the document, because it was declared later, so the tie between
    // them is cut first.
    view.SetDocument(nullptr);
}

TEST_F(IdxDocTest, MakeSubsetTest) {
    const QByteArray first = SectionRecord(0, 5, "Essays", ".001");
    const QByteArray second = SectionRecord(1, 2, "Choices", ".002");
    const QByteArray third = SectionRecord(3, 4, "Facts", ".004");
    auto doc = openBytes("MATH.idx", DefaultIndex(first + second + third));
    ASSERT_TRUE(doc);

    // The counts go by section order. 0 leaves the first section out, 3 is lowered to the 2
    // questions that Choices has, and 9 to the 4 of Facts. The sections kept are numbered anew, so
    // .002 and .004 become .001 and .002.
    ASSERT_TRUE(doc->MakeSubsetTest("SUB", {0, 3, 9}));
    EXPECT_EQ(ReadFile(path("SUB.idx")), DefaultIndex(SectionRecord(1, 2, "Choices", ".001") +
                                                      SectionRecord(3, 4, "Facts", ".002")));
    ASSERT_TRUE(doc->MakeSubsetTest("NONE", {0, 0, 0}));
    EXPECT_EQ(ReadFile(path("NONE.idx")), DefaultIndex());
    // Missing counts are zero.
    ASSERT_TRUE(doc->MakeSubsetTest("ONE", {1}));
    EXPECT_EQ(ReadFile(path("ONE.idx")), DefaultIndex(SectionRecord(0, 1, "Essays", ".001")));
    // The subset is a test of its own; the document it was made from stays unmodified.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(m_sink.empty());

    ASSERT_TRUE(QDir(m_dir.path()).mkdir("BLOCKED.idx"));
    EXPECT_FALSE(doc->MakeSubsetTest("BLOCKED", {1, 1, 1}));
    // A folder in the index's place gives the index message here, while OnSaveDocument reports the
    // same obstacle with the framework's message and the path.
    EXPECT_EQ(m_sink.texts(), QStringList{text(qx::msg::kErrorSavingIndex)});
}

TEST_F(IdxDocTest, MakeSubsetTestSkipsRecordsThatFailedTheChecks) {
    auto doc = openBytes("MATH.idx", DefaultIndex(SectionRecord(9, 5, "Bad", ".001") + kDecimals));
    ASSERT_TRUE(doc);
    // The bad record uses up no number either: Decimals moves from .003 to .001.
    ASSERT_TRUE(doc->MakeSubsetTest("SUB", {3, 3}));
    EXPECT_EQ(ReadFile(path("SUB.idx")), DefaultIndex(SectionRecord(0, 3, "Decimals", ".001")));
}

TEST_F(IdxDocTest, PageSettingsAreCopiedWhole) {
    CQxIdxDoc doc;
    CPageSettings s = StandardSettings();
    s.m_strTitle = "Unit 3";
    s.m_fonts[0].SetFaceName("Liberation Serif");
    s.m_fonts[0].lfHeight = -83;
    doc.SetPageSettings(s);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(PageSettingsOf(doc), s);
    // The normal font is the first entry of m_fonts.
    EXPECT_EQ(doc.GetNormalFontFaceName(), QStringLiteral("Liberation Serif"));
    doc.AddSection(0, 1, "A", ".001");
    // Clears the sections only; the page settings must outlive it.
    doc.DeleteContents();
    EXPECT_TRUE(doc.HasNoSections());
    EXPECT_EQ(PageSettingsOf(doc), s);
}

TEST_F(IdxDocTest, CanCloseFrameRefusesWhileASectionIsOpen) {
    CQxIdxDoc doc;
    doc.AddSection(0, 1, "A", ".001");
    // Clears whatever adding the section did to the flag, so that the open section is the only
    // thing that can hold up the close.
    doc.SetModifiedFlag(false);
    sectionAt(doc, 0)->SetOpen(true);
    EXPECT_FALSE(doc.CanCloseFrame(nullptr));
    EXPECT_EQ(m_sink.texts(), QStringList{text(qx::msg::kCloseSectionsFirst)});
    EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Stop);
    sectionAt(doc, 0)->SetOpen(false);
    m_sink.clear();
    // With the section closed, the same call succeeds and asks nothing.
    EXPECT_TRUE(doc.CanCloseFrame(nullptr));
    EXPECT_TRUE(m_sink.empty());
}
