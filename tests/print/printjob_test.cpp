// The print job: begin (layout and fonts), page replay with its footer, failures, end. The
// fake device: lines of 20, characters of 10, 600 x 600 (30 lines, 60 characters).
#include "print/printjob.h"

#include "print/layouttesthelpers.h"

#include "messagecatalogue.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

using laytest::SectionRecord;

class PrintJobTest : public laytest::LayoutFixture {
protected:
    // Two Essay questions with 100 lines of space each and 2 page number lines (bottom
    // reserve 4): question 1 on page 1 (line 5), question 2 on page 5 (line 9), 9 pages.
    std::unique_ptr<CQxIdxDoc> SpacedTest(int pageNumberLines = 2) {
        // Most tests below depend on these numbers. The long answer space pushes question 2 to
        // page 5 and leaves pages 2 to 4 and 6 to 9 without text of their own, which shows how
        // empty pages are replayed.
        CPageSettings s = laytest::CaseSettings();
        s.m_bPrintSectionTitles = 0;
        s.m_nEssaySpace = 100;
        s.m_nPageNumber = qint16(pageNumberLines);
        Section(QStringLiteral(".001"), {"A", "a", "B", "b"});
        return Doc(s, {{kEssay, "E", ".001", 2}});
    }
    // The text outs and images of the log, from the given call on.
    static QStringList Output(const FakePrintDevice& dc, size_t from = 0) {
        // Font creation and selection are left out, so the expected lists do not depend on how
        // often a font is selected. New pages are kept, since their place between the texts
        // matters. A failed call is kept as well and shows up with its FAILED mark.
        QStringList out;
        for (size_t i = from; i < dc.Calls().size(); ++i) {
            const auto kind = dc.Calls()[i].kind;
            if (kind == FakePrintDevice::Call::Kind::TextOut ||
                kind == FakePrintDevice::Call::Kind::DrawImage ||
                kind == FakePrintDevice::Call::Kind::NewPage)
                out << dc.Calls()[i].ToString();
        }
        return out;
    }
    FakePrintDevice m_dc{600, 600};
};

TEST_F(PrintJobTest, WithoutANormalFontTheJobDoesNotStart) {
    CPageSettings s = laytest::CaseSettings();
    // An empty record has no face, and that is what makes the job refuse to start.
    s.m_fonts[CPageSettings::kNormalFont] = {};
    const std::unique_ptr<CQxIdxDoc> doc = Doc(s, {});
    EXPECT_FALSE(PrintJob::CanPrint(*doc));
    PrintJob job(*doc);
    EXPECT_FALSE(job.Begin(m_dc));
    // There are two equal messages because CanPrint and Begin each report the missing font once.
    // PrintPage below adds none.
    EXPECT_EQ(m_sink.texts(), QStringList(2, QString::fromLatin1(qx::msg::kNoPrintFont)));
    EXPECT_EQ(m_sink.messages().front().icon, fw::Icon::Stop);
    EXPECT_TRUE(m_dc.Calls().empty());
    EXPECT_EQ(job.PageCount(), 0);
    EXPECT_FALSE(job.PrintPage(m_dc, 1));
}

TEST_F(PrintJobTest, EachPageDrawsOnlyItsItemsAndItsFooter) {
    const std::unique_ptr<CQxIdxDoc> doc = SpacedTest();
    PrintJob job(*doc);
    ASSERT_TRUE(job.Begin(m_dc));
    EXPECT_EQ(job.PageCount(), 9);
    EXPECT_TRUE(m_sink.empty());
    // Footers: "n of 9" is 6 characters, centred as (60 / 2 - 6 / 2) x 10 = 270, on line
    // 30 - 2 (the bottom margin without the page number lines).
    const struct {
        int page;
        QStringList output;
    } pages[] = {
        {1,
         {"text p1 50 100 Normal '1. '", "text p1 80 100 Normal 'A'",
          "text p1 270 560 Normal '1 of 9'"}},
        {3, {"text p1 270 560 Normal '3 of 9'"}}, // a page of nothing but its break
        {4, {"text p1 270 560 Normal '4 of 9'"}}, // the next page's first item waits for it
        {5,
         {"text p1 50 180 Normal '2. '", "text p1 80 180 Normal 'B'",
          "text p1 270 560 Normal '5 of 9'"}},
        {9, {"text p1 270 560 Normal '9 of 9'"}},
    };
    for (const auto& p : pages) {
        // The device's log keeps growing from page to page, so its length is remembered here and
        // only the calls added by this page are compared.
        const size_t before = m_dc.Calls().size();
        EXPECT_TRUE(job.PrintPage(m_dc, p.page));
        EXPECT_EQ(Output(m_dc, before), p.output) << p.page;
    }
    // Pages are counted from 1, so 0 and 10 both lie outside a test of 9 pages. They are refused
    // without a message, as the empty sink shows.
    EXPECT_FALSE(job.PrintPage(m_dc, 0));
    EXPECT_FALSE(job.PrintPage(m_dc, 10));
    EXPECT_TRUE(m_sink.empty());
}

TEST_F(PrintJobTest, EveryPageInAnyOrderDrawsWhatItsItemsSay) {
    // Forty questions over many pages, drawn last page first: each page draws, in order,
    // the items of its number from the first of them up to its break, then its footer.
    CPageSettings s = laytest::CaseSettings();
    // A small answer space puts several questions on each page, so a page has a real run of items
    // to find. That differs from the mostly empty pages of SpacedTest.
    s.m_nEssaySpace = 3;
    s.m_nPageNumber = 1;
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("Question %1 {!b!}with{!e!} a few words to wrap").arg(i)
              << QStringLiteral("answer");
    Section(QStringLiteral(".001"), lines);
    const std::unique_ptr<CQxIdxDoc> doc = Doc(s, {{kEssay, "E", ".001", 40}});
    PrintJob job(*doc);
    ASSERT_TRUE(job.Begin(m_dc));
    // More than five pages are required so that drawing from last to first really jumps about in
    // the item list.
    ASSERT_GT(job.PageCount(), 5);
    const std::vector<CPrintItem> items = job.Items();
    // Drawing backwards shows that a page does not rely on the page before it having been drawn.
    for (int page = job.PageCount(); page >= 1; --page) {
        QStringList expected;
        // The expected output is found by a plain search through all items. It gives a second,
        // independent answer to where a page starts, whatever way the job itself finds it.
        auto item = std::find_if(items.begin(), items.end(),
                                 [page](const CPrintItem& i) { return i.m_nPage == page; });
        // The loop stops at the break without adding it, because a break is an item in the list
        // but draws nothing. On the last page it can also stop at the end of the list.
        for (; item != items.end() && item->m_nPage == page && !item->IsPageBreak(); ++item)
            expected << QStringLiteral("text p1 %1 %2 %3 '%4'")
                            .arg(item->m_x)
                            .arg(item->m_y)
                            .arg(FakePrintDevice::SlotName(
                                CPrintFonts::SlotForStyle(item->m_nStyle)))
                            .arg(item->m_strText);
        const size_t before = m_dc.Calls().size();
        ASSERT_TRUE(job.PrintPage(m_dc, page));
        QStringList drawn = Output(m_dc, before);
        ASSERT_FALSE(drawn.isEmpty());
        // The footer is taken off the end before the rest is compared, which also proves it is
        // drawn last. The fixed x of 270 fits footers of six characters; by the formula above,
        // eight characters such as "10 of 10" would start at 260, so a longer test needs another
        // value here.
        EXPECT_EQ(drawn.takeLast(),
                  QStringLiteral("text p1 270 560 Normal '%1'").arg(job.FooterText(page)));
        EXPECT_EQ(drawn, expected) << page;
    }
}

TEST_F(PrintJobTest, ReplayingAPageDrawsTheSameAndAddsNothing) {
    const std::unique_ptr<CQxIdxDoc> doc = SpacedTest();
    PrintJob job(*doc);
    ASSERT_TRUE(job.Begin(m_dc));
    const size_t items = job.Items().size();
    size_t before = m_dc.Calls().size();
    job.PrintPage(m_dc, 5);
    // A count of calls is used as a position in the log, which works because the log has one line
    // for each call. The whole log is compared here, font selections included, so a replay must
    // not depend on the font the last page left selected.
    const QStringList first = m_dc.Log().mid(qsizetype(before));
    before = m_dc.Calls().size();
    job.PrintPage(m_dc, 5);
    EXPECT_EQ(m_dc.Log().mid(qsizetype(before)), first);
    EXPECT_EQ(job.Items().size(), items);
}

TEST_F(PrintJobTest, NoFooterWithoutPageNumberLines) {
    // Without page number lines the bottom reserve is smaller and the page count may change, so
    // the check at the end asks the job for the count and does not assume 9.
    const std::unique_ptr<CQxIdxDoc> doc = SpacedTest(0);
    PrintJob job(*doc);
    ASSERT_TRUE(job.Begin(m_dc));
    const size_t before = m_dc.Calls().size();
    job.PrintPage(m_dc, 1);
    EXPECT_EQ(Output(m_dc, before),
              (QStringList{"text p1 50 100 Normal '1. '", "text p1 80 100 Normal 'A'"}));
    // FooterText still gives its text when no footer is printed; the setting decides only whether
    // the page draws it.
    EXPECT_EQ(job.FooterText(3), QStringLiteral("3 of %1").arg(job.PageCount()));
}

TEST_F(PrintJobTest, PrintingAllPagesStartsANewDevicePageBetweenThem) {
    const std::unique_ptr<CQxIdxDoc> doc = SpacedTest();
    PrintJob job(*doc);
    ASSERT_TRUE(job.Begin(m_dc));
    const size_t before = m_dc.Calls().size();
    // The range 4 to 100 is cut to 4 to 9. Six pages need five new pages: none before the first,
    // since the device already stands on a sheet, and none after the last. The device counts its
    // own sheets, so page 4 of the test comes out on p1.
    EXPECT_TRUE(job.Print(m_dc, 4, 100));
    EXPECT_EQ(Output(m_dc, before),
              (QStringList{
                  "text p1 270 560 Normal '4 of 9'", "newpage", "text p2 50 180 Normal '2. '",
                  "text p2 80 180 Normal 'B'", "text p2 270 560 Normal '5 of 9'", "newpage",
                  "text p3 270 560 Normal '6 of 9'", "newpage", "text p4 270 560 Normal '7 of 9'",
                  "newpage", "text p5 270 560 Normal '8 of 9'", "newpage",
                  "text p6 270 560 Normal '9 of 9'"}));
}

// A range that starts past the test's end (pages 12-15 of 9) is cut to the last page: an
// empty sheet must not come out as a printed test.
TEST_F(PrintJobTest, ARangePastTheLastPagePrintsTheLastPage) {
    const std::unique_ptr<CQxIdxDoc> doc = SpacedTest();
    PrintJob job(*doc);
    ASSERT_TRUE(job.Begin(m_dc));
    const size_t before = m_dc.Calls().size();
    EXPECT_TRUE(job.Print(m_dc, 12, 15));
    EXPECT_EQ(Output(m_dc, before), (QStringList{"text p1 270 560 Normal '9 of 9'"}));
    EXPECT_TRUE(m_sink.empty());
}

TEST_F(PrintJobTest, AFailedTextOutIsReportedOnceAndEndsTheJob) {
    const std::unique_ptr<CQxIdxDoc> doc = SpacedTest();
    PrintJob job(*doc);
    ASSERT_TRUE(job.Begin(m_dc));
    // One text succeeds and the next fails, which puts the failure in the middle of page 1,
    // between the question's number and its text.
    m_dc.FailTextOutAfter(1);
    const size_t before = m_dc.Calls().size();
    EXPECT_FALSE(job.Print(m_dc, 1, 9));
    // The job stays failed: a later page is refused at once and, as the single message below
    // shows, the user is not told again.
    EXPECT_FALSE(job.PrintPage(m_dc, 2));
    EXPECT_TRUE(job.HasFailed());
    EXPECT_FALSE(job.IsReady());
    ASSERT_EQ(m_sink.messages().size(), 1u);
    EXPECT_EQ(m_sink.messages()[0].text, QString::fromLatin1(qx::msg::kPrintCanceled));
    EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Information);
    // The first item drawn, the second failed, nothing after it (no footer, no next page).
    EXPECT_EQ(Output(m_dc, before),
              (QStringList{"text p1 50 100 Normal '1. '", "FAILED text p1 80 100 Normal 'A'"}));
}

TEST_F(PrintJobTest, AFailedNewPageIsReportedOnce) {
    const std::unique_ptr<CQxIdxDoc> doc = SpacedTest();
    PrintJob job(*doc);
    ASSERT_TRUE(job.Begin(m_dc));
    // Page 1 is drawn normally and the failure comes on the way to page 2. It gives the same
    // single message as a failed text.
    m_dc.FailNewPage();
    EXPECT_FALSE(job.Print(m_dc, 1, 9));
    EXPECT_EQ(m_sink.texts(), QStringList{QString::fromLatin1(qx::msg::kPrintCanceled)});
}

TEST_F(PrintJobTest, AFailedLayoutPrintsNothing) {
    // The last text cannot go back to the normal font after its bold word.
    Section(QStringLiteral(".001"), {"{!b!}A{!e!}", "a"});
    const std::unique_ptr<CQxIdxDoc> doc = Doc(laytest::CaseSettings(), {{kEssay, "E", ".001", 1}});
    // The failure is set before Begin, so the first message comes from making the fonts. Only that
    // first text is checked, since the layout may add others.
    m_dc.FailSelectFont(PrintDevice::FontSlot::Normal);
    PrintJob job(*doc);
    EXPECT_FALSE(job.Begin(m_dc));
    ASSERT_FALSE(m_sink.empty());
    EXPECT_EQ(m_sink.texts().front(), QString::fromLatin1(qx::msg::kUnableToSetNormalFont));
    EXPECT_EQ(job.PageCount(), 0);
    EXPECT_TRUE(job.Items().empty());
    // The sink is emptied so that the last check covers only the two print calls: a job without a
    // layout refuses them silently and draws nothing.
    m_sink.clear();
    EXPECT_FALSE(job.PrintPage(m_dc, 1));
    EXPECT_FALSE(job.Print(m_dc, 1, 1));
    EXPECT_TRUE(Output(m_dc).isEmpty());
    EXPECT_TRUE(m_sink.empty());
}

TEST_F(PrintJobTest, EndFreesTheItemsAndTheFonts) {
    const std::unique_ptr<CQxIdxDoc> doc = SpacedTest();
    PrintJob job(*doc);
    ASSERT_TRUE(job.Begin(m_dc));
    EXPECT_FALSE(job.Items().empty());
    // End needs the device as well as the job, because the fonts live on the device and are
    // deleted there.
    job.End(m_dc);
    EXPECT_TRUE(job.Items().empty());
    EXPECT_EQ(job.PageCount(), 0);
    EXPECT_EQ(m_dc.Log().last(), QStringLiteral("delete"));
    for (int slot = 0; slot < PrintDevice::kFontSlotCount; ++slot)
        EXPECT_FALSE(m_dc.FontIn(PrintDevice::FontSlot(slot)).has_value());
    // After End the job is back in the state before Begin, so even page 1 is refused until it has
    // begun again.
    EXPECT_FALSE(job.PrintPage(m_dc, 1));
    // A job can begin again.
    EXPECT_TRUE(job.Begin(m_dc));
    EXPECT_EQ(job.PageCount(), 9);
}

TEST_F(PrintJobTest, EachItemIsDrawnInTheFontOfItsStyle) {
    CPageSettings s = laytest::CaseSettings();
    // The section below is a true or false one, and this is the instruction text it prints. Titles
    // and instructions get faces of their own, so their slots hold fonts different from Normal.
    s.m_instructions[3] = QStringLiteral("Do.");
    s.m_fonts[CPageSettings::kTitlesFont] = printtest::Font("Head", -20);
    s.m_fonts[CPageSettings::kInstructionsFont] = printtest::Font("Told", -20);
    Section(QStringLiteral(".001"),
            {"{!b!}Big{!e!} H{!e!}{!s!}2{!e!}O {!p!}n{!e!} {!u!}u{!e!} {!i!}i", "1"});
    const std::unique_ptr<CQxIdxDoc> doc = Doc(s, {{kTrueFalse, "Title", ".001", 1}});
    PrintJob job(*doc);
    ASSERT_TRUE(job.Begin(m_dc));
    const size_t before = m_dc.Calls().size();
    job.PrintPage(m_dc, 1);
    QStringList drawn;
    // The slot recorded with each text call is compared, not the select calls, so this checks the
    // font in force when the text was drawn. An end code with nothing open, as after H, leaves the
    // font Normal, and the last italic text needs no end code. Blanks between words are not drawn.
    for (size_t i = before; i < m_dc.Calls().size(); ++i)
        if (m_dc.Calls()[i].kind == FakePrintDevice::Call::Kind::TextOut)
            drawn << FakePrintDevice::SlotName(m_dc.Calls()[i].slot) + ' ' + m_dc.Calls()[i].text;
    EXPECT_EQ(drawn, (QStringList{"Titles Title", "Instructions Do.", "Normal __", "Normal  1. ",
                                  "Bold Big", "Normal H", "Script 2", "Normal O", "Script n",
                                  "Underline u", "Italic i"}));
}

TEST_F(PrintJobTest, BitmapsAreReadAgainAndDrawnScaledOrTheirMessageInstead) {
    const QString bitmap = QDir(dir()).filePath("CELL.BMP");
    printtest::WriteBytes(bitmap, laytest::BitmapFile(20, 200));
    CPageSettings s = laytest::CaseSettings();
    s.m_bPrintSectionTitles = 0;
    // Without answer space only the bitmap and the text decide the line positions checked below.
    s.m_nEssaySpace = 0;
    Section(QStringLiteral(".001"), {"{~CELL.BMP:;50~}Q", ""});
    const std::unique_ptr<CQxIdxDoc> doc = Doc(s, {{kEssay, "E", ".001", 1}});
    PrintJob job(*doc);
    ASSERT_TRUE(job.Begin(m_dc));
    // Worked out: 50 percent of 20 x 200 is 10 x 100, and 100 is 5 lines of 20. The image starts
    // at 120, and the question follows 5 + 1 lines lower at 120 + 120 = 240.
    size_t before = m_dc.Calls().size();
    job.PrintPage(m_dc, 1);
    // The bitmap at half size on the line after one empty line; the question's number 5 +
    // 1 lines lower, and the text after the reference.
    EXPECT_EQ(Output(m_dc, before),
              (QStringList{"image p1 50 120 10x100 from 20x200", "text p1 50 240 Normal '1. '",
                           "text p1 80 240 Normal 'Q'"}));
    // The file is removed after the layout and after one printing. The second printing shows the
    // message with the path, so the picture is read from disk for each page and not kept by the
    // job. The message is drawn at the image's place, and no message box appears.
    ASSERT_TRUE(QFile::remove(bitmap));
    before = m_dc.Calls().size();
    job.PrintPage(m_dc, 1);
    EXPECT_EQ(Output(m_dc, before).first(),
              QStringLiteral("text p1 50 120 Normal '%1%2'")
                  .arg(QString::fromLatin1(qx::msg::kErrorReadingBitmap), bitmap));
    EXPECT_TRUE(m_sink.empty());
}

TEST_F(PrintJobTest, AnotherDeviceGetsTheFontsBeforeItsFirstPage) {
    const std::unique_ptr<CQxIdxDoc> doc = SpacedTest();
    PrintJob job(*doc);
    ASSERT_TRUE(job.Begin(m_dc));
    // This device has the same size as the one used for the layout, so the stored positions fit
    // it. It has no fonts yet, and PrintPage must make them before drawing, without a new Begin.
    FakePrintDevice preview(600, 600);
    EXPECT_TRUE(job.PrintPage(preview, 1));
    EXPECT_TRUE(preview.FontIn(PrintDevice::FontSlot::Bold).has_value());
    EXPECT_EQ(Output(preview),
              (QStringList{"text p1 50 100 Normal '1. '", "text p1 80 100 Normal 'A'",
                           "text p1 270 560 Normal '1 of 9'"}));
    EXPECT_TRUE(m_sink.empty());
}

TEST_F(PrintJobTest, EachPrintRequestMakesTheFontsOnItsDevice) {
    // A preview refresh: the job laid out once, each refresh on a new device, which may
    // stand where the last one stood.
    const std::unique_ptr<CQxIdxDoc> doc = SpacedTest();
    PrintJob job(*doc);
    // The optional builds each new device in the same storage, so all of them have the same
    // address. A job that recognised its device by address alone would take the new one for the
    // old and draw without fonts.
    std::optional<FakePrintDevice> device;
    device.emplace(600, 600);
    ASSERT_TRUE(job.Begin(*device));
    for (int refresh = 0; refresh < 2; ++refresh) {
        // This destroys the device of the last round along with its fonts. Print must therefore
        // make them again each time, while the layout from the single Begin is reused.
        device.emplace(600, 600);
        EXPECT_TRUE(job.Print(*device, 1, 1));
        EXPECT_EQ(Output(*device),
                  (QStringList{"text p1 50 100 Normal '1. '", "text p1 80 100 Normal 'A'",
                               "text p1 270 560 Normal '1 of 9'"}));
    }
    EXPECT_TRUE(m_sink.empty());
}

} // namespace
