// A test printed end to end through the Qt device into a PDF at 600 dpi, in every output
// type: the page count and the order of the texts as pdftotext reads them back.
#include "print/printjob.h"
#include "print/qtprintdevice.h"

#include "print/dibfixtures.h"
#include "print/dibreader.h"
#include "print/layouttesthelpers.h"

#include <QBuffer>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace {

using laytest::SectionRecord;

// The text of a PDF, page by page as pdftotext lays it out (pages end with a form feed).
QString PdfText(const QString& pdf) {
    // The dash sends the text to standard output. The wait is limited to a minute. If the tool
    // gives nothing the result is an empty string, which then fails the callers' page count.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Where the first of `texts` not found in order is, or -1 when all are there in order.
int FirstOutOfOrder(const QString& text, const QStringList& texts) {
    // The search position moves past each match, so a text listed twice must occur twice. With
    // "1." and "2." in the list, a "2." that stands before the first "1." does not count.
    qsizetype at = 0;
    for (int i = 0; i < texts.size(); ++i) {
        at = text.indexOf(texts[i], at);
        if (at < 0)
            return i;
        at += texts[i].size();
    }
    return -1;
}

class PrintToPdf : public laytest::LayoutFixture {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so every test of this fixture needs
        // pdftotext, including those that do not call it themselves.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        // The question below shows this picture at 300 percent, which makes 200 x 150 into 600 x
        // 450 device units, or 1 by 0.75 inch at 600 dpi.
        printtest::WriteBytes(QDir(dir()).filePath("CELL.BMP"), laytest::BitmapFile(200, 150));
        Section(".001", {"{~CELL.BMP:;300~}Describe the cell shown above, naming each part you "
                         "can see and what it does for the cell as a whole.",
                         "The nucleus holds the genes.", "Why do {!b!}leaves{!e!} fall in autumn?",
                         "Less light."});
        // The fields are the question, five choices and the number of the right one counted from
        // 0, so 1 stands for Carbon dioxide and the answer key shows B.
        Section(".002", {"Which gas do plants take in?", "Oxygen", "Carbon dioxide", "Nitrogen",
                         "Helium", "Argon", "1"});
        Section(".003", {"Heart", "Pumps blood", "1700000000", "Lung", "Exchanges gases",
                         "1700000001", "Kidney", "Filters blood", "1700000002"});
        // Each statement is followed by 1 for true or 0 for false, which the answer key prints as
        // T and F. The second statement has an end code with nothing open, so such input is
        // printed end to end as well.
        Section(".004", {"Water boils at 100 degrees at sea level.", "1",
                         "H{!e!}{!s!}2{!e!}O is salt.", "0"});
        Section(".005", {"The powerhouse of the cell", "Mitochondria"});
        // Three records of seven strings, to match the count of 3 given for this section. The
        // first names the groups after its marker; the others each give an item and end in a group
        // number counted from 0, so Dolphin belongs to Mammal and Eagle to Bird.
        Section(".006",
                {"[~ANSWER~]", "Mammal", "Bird", "Fish",  "", "", "0", "Dolphin", "", "", "",
                 "",           "",       "0",    "Eagle", "", "", "",  "",        "", "1"});
    }

    CPageSettings Settings(int output) const {
        CPageSettings s;
        s.SetDefaults();
        s.m_strTitle = QStringLiteral("Biology");
        s.m_strTeacher = QStringLiteral("Ms. Green");
        s.m_strClass = QStringLiteral("Period 3");
        s.m_nEssaySpace = 12;
        s.m_nOutputType = qint16(output);
        // A negative height is the character height in device units. At 600 dpi, 100 units are 100
        // * 72 / 600 = 12 points, and the 117 of the titles is about 14.
        s.m_fonts[CPageSettings::kNormalFont] = printtest::Font("Liberation Serif", -100);
        s.m_fonts[CPageSettings::kTitlesFont] = printtest::Font("Liberation Sans", -117, 700);
        LogFont instructions = printtest::Font("Liberation Serif", -100);
        instructions.lfItalic = 1;
        s.m_fonts[CPageSettings::kInstructionsFont] = instructions;
        return s;
    }

    // Prints the whole test of output type `output` into a PDF; gives its path and the
    // job's page count.
    QString Print(int output, int& pages) {
        return PrintSections(output, pages,
                             {{kEssay, "Essays", ".001", 2},
                              {kMultipleChoice, "Multiple Choice", ".002", 1},
                              {kMatching, "Matching", ".003", 3},
                              {kTrueFalse, "True or False", ".004", 2},
                              {kIdentification, "Identification", ".005", 1},
                              {kGroupAnswer, "Groups", ".006", 3}});
    }

    QString PrintSections(int output, int& pages, const std::vector<SectionRecord>& sections) {
        // The output type goes into the file name, so several types printed by one test do not
        // overwrite each other.
        return PrintWith(Settings(output), QStringLiteral("test-%1.pdf").arg(output), pages,
                         sections);
    }

    QString PrintWith(const CPageSettings& settings, const QString& name, int& pages,
                      const std::vector<SectionRecord>& sections) {
        // The document must outlive the job, and the writer must outlive the device drawing on it.
        // Declaring them in this order gives that, since locals are destroyed in reverse.
        const std::unique_ptr<CQxIdxDoc> doc = Doc(settings, sections);
        const QString path = QDir(dir()).filePath(name);
        QPdfWriter writer(path);
        // Letter paper less a quarter inch on each side leaves 8 by 10.5 inches, or 4800 x 6300
        // units at 600 dpi.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                         QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
        QtPrintDevice device(writer);
        PrintJob job(*doc);
        // EXPECT is used throughout because the ASSERT macros return without a value and do not
        // compile in a function that returns a string.
        EXPECT_TRUE(job.Begin(device));
        // The count has to be read before End, which sets it back to 0.
        pages = job.PageCount();
        EXPECT_TRUE(job.Print(device, 1, pages));
        job.End(device);
        // The device must be finished before the path is returned, because callers read the PDF at
        // once and it is complete only after this step.
        EXPECT_TRUE(device.Finish());
        // Kept for looking at when asked to.
        const QByteArray keep = qgetenv("QX_KEEP_PDF_DIR");
        // The copy is made only when the variable is set. QFile::copy does not overwrite, so a PDF
        // of the same name kept from an earlier run stays as it was.
        if (!keep.isEmpty())
            QFile::copy(path,
                        QDir(QString::fromLocal8Bit(keep)).filePath(QFileInfo(path).fileName()));
        return path;
    }
};

TEST_F(PrintToPdf, EveryOutputTypePrintsItsTextsInOrderOnItsPages) {
    // The lists show what the four output types hold: 0 has questions without answers, 1 answers
    // without questions, 2 both, and 3 only headings and numbers. The texts must appear in the
    // given order; the absent ones must not appear anywhere, which catches answers on a student's
    // copy.
    const struct {
        int output;
        QStringList texts;
        QStringList absent;
    } cases[] = {
        {0,
         {"Biology",
          "Name",
          "Ms. Green",
          "Student No.",
          "Period 3",
          "Date",
          "Essays",
          "ESSAY --",
          "1.",
          "Describe the cell",
          "2.",
          "Why do",
          "leaves",
          "fall in autumn?",
          "Multiple Choice",
          "MULTIPLE CHOICE --",
          "Which gas",
          "A.",
          "Oxygen",
          "B.",
          "Carbon dioxide",
          "Matching",
          "Heart",
          "Lung",
          "Kidney",
          "True or False",
          "Water boils",
          "Identification",
          "The powerhouse",
          "Groups",
          "Mammal",
          "Dolphin",
          "Eagle"},
         {"Less light.", "Mitochondria"}},
        {1,
         {"Biology", "Essays", "1.", "The nucleus holds the genes.", "2.", "Less light.",
          "Multiple Choice", "B", "1.", "Matching", "True or False", "T", "F", "Identification",
          "Mitochondria", "Groups"},
         {"Describe the cell", "Which gas", "Heart", "Water boils", "Dolphin", "Mammal"}},
        {2,
         {"Biology", "Essays", "Describe the cell", "The nucleus holds the genes.", "Why do",
          "Less light.", "Which gas", "Oxygen", "Heart", "Pumps blood", "Water boils",
          "The powerhouse", "Mitochondria", "Mammal", "Dolphin"},
         {}},
        {3,
         {"Biology", "Name", "Essays", "1.", "2.", "Multiple Choice", "Matching", "True or False",
          "Identification", "Groups"},
         {"Describe the cell", "Less light.", "Which gas", "Heart", "Pumps blood", "Mitochondria"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("output type " + std::to_string(c.output));
        int pages = 0;
        const QString text = PdfText(Print(c.output, pages));
        EXPECT_GE(pages, 1);
        // pdftotext ends each page with a form feed, so this compares the pages really in the PDF
        // with the number the job announced.
        EXPECT_EQ(text.count(u'\f'), pages);
        const int missing = FirstOutOfOrder(text, c.texts);
        EXPECT_EQ(missing, -1) << "not in order from: "
                               << (missing >= 0 ? c.texts[missing].toStdString() : "") << "\n"
                               << text.toStdString();
        for (const QString& absent : c.absent)
            EXPECT_FALSE(text.contains(absent)) << absent.toStdString();
        // Every page ends with its footer.
        QStringList footers;
        // The footers are searched for in page order, so with three pages "1 of 3", "2 of 3" and
        // "3 of 3" must follow one another. A footer repeated on a later page cannot stand in for
        // a missing one.
        for (int page = 1; page <= pages; ++page)
            footers << QStringLiteral("%1 of %2").arg(page).arg(pages);
        EXPECT_EQ(FirstOutOfOrder(text, footers), -1) << text.toStdString();
        EXPECT_TRUE(m_sink.empty()) << m_sink.texts().join(u'\n').toStdString();
    }
}

// A 16-colour picture in 4 bits a pixel: 64 x 127 pixels whose colours change at every
// pixel, the kind of picture a lossy encoding smears.
QByteArray SixteenColourPicture(int width, int height) {
    // Each colour channel steps by its own amount and wraps at 256, which spreads the colours
    // widely. Entry 0 is (0, 40, 7), entry 1 is (97, 93, 158), and entry 3 wraps to (35, 199,
    // 204).
    std::vector<QRgb> colors;
    for (int i = 0; i < 16; ++i)
        colors.push_back(qRgb((i * 97) % 256, (i * 53 + 40) % 256, (i * 151 + 7) % 256));
    std::vector<QByteArray> rows;
    for (int y = 0; y < height; ++y) {
        QByteArray row;
        // One byte holds two pixels, the left one in the upper four bits. On row 0 the first pair
        // is 0 and 7, giving 0x07, and the next is 14 and 5, giving 0xE5. The width has to be
        // even, or the last byte would add a pixel beyond it.
        for (int x = 0; x < width; x += 2) {
            const int a = (x * 7 + y * 3) % 16;
            const int b = ((x + 1) * 7 + y * 5) % 16;
            row += char((a << 4) | b);
        }
        rows.push_back(row);
    }
    dibfixture::Info info;
    info.width = width;
    info.height = height;
    // The bit count must agree with the packing above and with the 16 palette entries, since a
    // reader works out the row length and the palette size from it.
    info.bitCount = 4;
    return dibfixture::File(dibfixture::InfoHeader(info), dibfixture::Palette(colors),
                            dibfixture::Rows(rows));
}

// A word of a PDF and its box, in points, as pdftotext -bbox gives them.
struct PdfWord {
    QString text;
    // The y values grow downwards from the top of the page, so yMin is the upper edge.
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

std::vector<PdfWord> PdfWords(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // The pattern expects the attributes in exactly this order. If the tool wrote them differently
    // nothing would match, and the caller's check for an empty list would catch it. The pattern is
    // static so that it is compiled only once.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The text is the fifth capture but the first member, so the order changes here. Character
        // entities in the word are left as the tool wrote them.
        words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

// A title, teacher and class longer than the room before the student fields end before
// "Name ___", "Student No. ___" and "Date ___" start, on the printed page.
TEST_F(PrintToPdf, LongHeadingTextsEndBeforeTheStudentFields) {
    // Output type 0 is used because it prints the student fields. The class is one unbroken run of
    // wide letters, so there is no blank at which it could be shortened; the title and teacher do
    // have blanks.
    CPageSettings s = Settings(0);
    s.m_strTitle = QStringLiteral("Final Examination in General Science for Second Semester");
    s.m_strTeacher = QStringLiteral("Mrs. Wilhelmina Montgomery-Worthington, Head of Science");
    s.m_strClass = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    int pages = 0;
    const QString pdf =
        PrintWith(s, QStringLiteral("long-title.pdf"), pages, {{kEssay, "Essays", ".001", 2}});
    const std::vector<PdfWord> words = PdfWords(pdf);
    ASSERT_FALSE(words.empty());
    // Only the first word of each field is looked for, because pdftotext lists "Student" and "No."
    // as separate words.
    for (const char* field : {"Name", "Student", "Date"}) {
        const auto start = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) {
            return w.text == QLatin1String(field);
        });
        ASSERT_NE(start, words.end()) << field;
        int before = 0;
        for (const PdfWord& w : words) {
            // Two words share a line when their heights overlap at all. Comparing yMin for
            // equality would miss words set in different fonts, such as the larger title beside
            // "Name".
            const bool sameLine = w.yMin < start->yMax && start->yMin < w.yMax;
            if (!sameLine || w.xMin >= start->xMin)
                continue;
            // Words left of the field are counted, so the test fails if the heading text was
            // dropped altogether and not just shortened. Without the count, an empty left side
            // would pass.
            ++before;
            EXPECT_LT(w.xMax, start->xMin) << w.text.toStdString() << " runs into " << field;
        }
        EXPECT_GT(before, 0) << "no text before " << field;
    }
}

// A picture goes into the PDF pixel for pixel: extracted again it equals the bitmap read
// from the file.
TEST_F(PrintToPdf, PicturesAreStoredLosslessly) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        GTEST_SKIP() << "pdfimages is not installed";
    const QString bmp = QDir(dir()).filePath("COLOURS.BMP");
    printtest::WriteBytes(bmp, SixteenColourPicture(64, 127));
    // Only this section is printed, so the PDF holds this picture alone and CELL.BMP from the
    // shared sections does not turn up among the extracted files.
    Section(".007", {"{~COLOURS.BMP:;100~}Name the colours.", "Many."});
    int pages = 0;
    const QString pdf = PrintSections(0, pages, {{kEssay, "Colours", ".007", 1}});

    // pdfimages adds a number and the ending to this prefix, and the file pattern below relies on
    // that.
    const QString prefix = QDir(dir()).filePath("extracted");
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, prefix});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList found =
        QDir(dir()).entryList({QStringLiteral("extracted-*.png")}, QDir::Files, QDir::Name);
    // Exactly one file means the picture was stored as one image, not cut into strips and not
    // accompanied by a separate mask.
    ASSERT_EQ(found.size(), 1) << found.join(u' ').toStdString();
    const QImage extracted(QDir(dir()).filePath(found.front()));
    const fw::Result<QImage> original = DibReader::LoadBitmapFile(bmp);
    ASSERT_TRUE(original.ok());
    // The sizes must be equal before the loop, which uses one pair of coordinates for both images.
    // It also proves that the picture was stored at its own size and not enlarged to device units.
    ASSERT_EQ(extracted.size(), original->size());
    int changed = 0;
    int worst = 0;
    for (int y = 0; y < extracted.height(); ++y)
        for (int x = 0; x < extracted.width(); ++x) {
            const QRgb a = extracted.pixel(x, y);
            const QRgb b = original->pixel(x, y);
            // A pixel's difference is that of its worst channel: (10, 20, 30) against (12, 20, 25)
            // gives 5. Any value above 0 counts the pixel as changed.
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            if (d != 0)
                ++changed;
            worst = std::max(worst, d);
        }
    // The differences are added up and checked once, so a failure gives one line with the count
    // and the largest change, not up to 64 * 127 = 8128 messages.
    EXPECT_EQ(changed, 0) << "largest change " << worst;
}

// The Qt device asked the plain way: a fresh QFontMetrics for every measurement, the
// selected font kept as a copy. Drawing goes to the real device.
class FreshlyMeasuringDevice : public PrintDevice {
public:
    explicit FreshlyMeasuringDevice(QPagedPaintDevice& paged)
        : m_paged(paged), m_drawing(paged),
          m_default(QtPrintDevice::FontFromLogFont(LogFont{}, &paged, 600)), m_selected(m_default) {
    }

    int HorzRes() const override { return m_drawing.HorzRes(); }
    int VertRes() const override { return m_drawing.VertRes(); }
    int Resolution() const override { return m_drawing.Resolution(); }
    // The font goes both into this table for measuring and to the real device for drawing, so the
    // two stay in step. Remaking the font of a slot does not change m_selected, which is a copy.
    bool CreateFont(FontSlot slot, const LogFont& font) override {
        m_fonts[size_t(slot)] = QtPrintDevice::FontFromLogFont(font, &m_paged, 600);
        return m_drawing.CreateFont(slot, font);
    }
    bool SelectFont(FontSlot slot) override {
        // An empty slot is refused before anything changes, so the selected font stays as it was.
        if (!m_fonts[size_t(slot)])
            return false;
        m_selected = *m_fonts[size_t(slot)];
        return m_drawing.SelectFont(slot);
    }
    void DeleteFonts() override {
        m_fonts.fill(std::nullopt);
        // Measuring must still work without any created font, so the selection goes back to the
        // default and not to a deleted one.
        m_selected = m_default;
        m_drawing.DeleteFonts();
    }
    TextMetrics Metrics() const override {
        const QFontMetrics fm(m_selected, &m_paged);
        // The values go in by position: height, leading, average width, ascent. Qt can report a
        // negative leading for some fonts, and it is raised to 0 so that it cannot pull lines
        // together.
        return {fm.height(), std::max(0, fm.leading()), fm.averageCharWidth(), fm.ascent()};
    }
    int TextExtent(QStringView text) const override {
        return QFontMetrics(m_selected, &m_paged).horizontalAdvance(text.toString());
    }
    bool TextOut(int x, int y, QStringView text) override { return m_drawing.TextOut(x, y, text); }
    bool DrawImage(const QRect& target, const QImage& image) override {
        return m_drawing.DrawImage(target, image);
    }
    bool NewPage() override { return m_drawing.NewPage(); }
    bool Failed() const override { return m_drawing.Failed(); }

private:
    QPagedPaintDevice& m_paged;
    QtPrintDevice m_drawing;
    // The constructor copies m_default into m_selected. Members are set up in the order they are
    // declared, so m_default has to stay above m_selected.
    QFont m_default;
    QFont m_selected;
    std::array<std::optional<QFont>, kFontSlotCount> m_fonts;
};

TEST_F(PrintToPdf, LayoutOnTheDeviceIsTheLayoutOfFreshMeasurements) {
    // More different words than the device keeps widths of, in and out of format codes:
    // fifty questions of two hundred words each.
    QStringList long_;
    // Each question takes its own range of numbers, so the 50 * 200 = 10000 numbered words all
    // differ. Question 1, for example, runs from w200 to w399. Every fiftieth word is bold and
    // followed by a bold x, which makes the font change within a line.
    for (int q = 0; q < 50; ++q) {
        QString text;
        for (int i = q * 200; i < (q + 1) * 200; ++i)
            text +=
                (i % 50 == 0 ? QStringLiteral("{!b!}w%1 x{!e!} ") : QStringLiteral("w%1 ")).arg(i);
        long_ << text << QStringLiteral("{!i!}answer %1{!e!}").arg(q);
    }
    Section(".007", long_);
    const std::vector<SectionRecord> sections = {{kEssay, "Essays", ".001", 2},
                                                 {kMultipleChoice, "Multiple Choice", ".002", 1},
                                                 {kMatching, "Matching", ".003", 3},
                                                 {kTrueFalse, "True or False", ".004", 2},
                                                 {kIdentification, "Identification", ".005", 1},
                                                 {kGroupAnswer, "Groups", ".006", 3},
                                                 {kEssay, "Long", ".007", 50}};
    for (int output = 0; output < 4; ++output) {
        const std::unique_ptr<CQxIdxDoc> doc = Doc(Settings(output), sections);
        // Both layouts run through the same steps on a new writer and page, so only the kind of
        // device differs. The output goes to a buffer that is thrown away, since only the
        // positions matter. The items are returned as a copy because the layout ends with the
        // call.
        auto layOut = [&](auto makeDevice) {
            QBuffer discard;
            discard.open(QIODevice::WriteOnly);
            QPdfWriter writer(&discard);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                             QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
            auto dc = makeDevice(writer);
            CPrintLayout layout;
            EXPECT_TRUE(layout.print_test(*dc, *doc)) << output;
            return layout.Items();
        };
        const std::vector<CPrintItem> fast =
            layOut([](QPdfWriter& w) { return std::make_unique<QtPrintDevice>(w); });
        const std::vector<CPrintItem> fresh =
            layOut([](QPdfWriter& w) { return std::make_unique<FreshlyMeasuringDevice>(w); });
        // Types 0 and 2 print the question texts, so they must have more items than there are
        // numbered words. This makes sure the long section was really laid out; two lists that
        // were both nearly empty would also be equal.
        if (output == 0 || output == 2) {
            EXPECT_GT(fast.size(), 10000u) << output;
        }
        // Wrapping depends on the text widths, so one stale width can move a word to the next line
        // and shift everything below it. Comparing all items finds the first place where the two
        // ways of measuring part.
        laytest::ExpectSameItems(fast, fresh, "output " + std::to_string(output));
    }
}

} // namespace
