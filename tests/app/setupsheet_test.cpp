/*
 * Drives the page setup sheet the way a user would: a test loads known settings, types or clicks
 * on the pages, presses OK or Cancel, and compares what was stored with an expected copy. The
 * fixture holds one sheet at a time and a sink that records the messages, so a refusal can be read
 * back. A page's values are checked when it is left or when OK is pressed with it in front, so a
 * test first makes that page active. Where a dialog is run inside a call, a ModalRunner hook plays
 * the user and has to be in place before that call. Later tests go through the font chooser and
 * the whole command on a document, then the help topics and the keyboard focus.
 */
#include "app/setupsheet.h"

#include "app/formatpage.h"
#include "app/headingspage.h"
#include "app/instructionspage.h"
#include "app/layoutpage.h"
#include "fw/ui/modalrunner.h"
#include "app/optionspage.h"
#include "app/settingsdialogstestsupport.h"
#include "fw/core/ctext.h"
#include "fw/core/recordingmessagesink.h"
#include "fw/ui/printerfontdialog.h"
#include "fw/ui/recordinghelpservice.h"
#include "fw/ui/uistrings.h"
#include "helptables.h"
#include "messagecatalogue.h"
#include "model/qxidxdoc.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using settingstest::sampleSettings;

// The values are the page indexes of the sheet and must follow its tab order, because they go
// straight to page() and setActivePage(). A page inserted in the middle shifts the ones after it.
enum Page { kHeadings, kLayout, kOptions, kFormat, kInstructions };

class SetupSheetTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the sheet goes first, while the sink is still in
    // place, and scopedSink goes before the sink it refers to. Keep this order when adding
    // members.
    fw::RecordingMessageSink sink;
    fw::ScopedMessageSink scopedSink{sink};
    CPageSettings original = sampleSettings();
    std::unique_ptr<CSetupSheet> sheet;

    // A second call replaces the sheet, so a loop over cases starts each one with fresh controls.
    // The settings are loaded before the sheet is shown, so the first page already has its values
    // when it appears, and pending events are handled before the test touches a control.
    void open(const CPageSettings& settings, int firstPage = kHeadings) {
        sheet = std::make_unique<CSetupSheet>(QStringLiteral("Page Setup"), nullptr, firstPage);
        sheet->LoadFromSettings(settings);
        sheet->show();
        QCoreApplication::processEvents();
    }
    // Control numbers are unique only within a page: 115 is the essay space on Layout and the
    // answer sheet button on Format. That is why the page is needed as well. A wrong number or
    // type gives null and a recorded failure, not an end to the test.
    template <class T> T* control(int page, int id) const {
        T* c = sheet->page(page)->control<T>(id);
        EXPECT_NE(c, nullptr) << "page " << page << " control " << id;
        return c;
    }
    QLineEdit* edit(int page, int id) const { return control<QLineEdit>(page, id); }
    // OK, which must close the sheet; the pages stored into empty settings.
    CPageSettings pressOk() {
        sheet->accept();
        EXPECT_EQ(sheet->result(), QDialog::Accepted);
        EXPECT_FALSE(sheet->isVisible());
        // Starting from settings that were not loaded means a field that no page writes back
        // differs from the expected copy, instead of matching by luck.
        CPageSettings stored;
        sheet->StoreToSettings(stored);
        return stored;
    }
};

// A user changes one control of one page; OK stores exactly that change.
struct EditCase {
    const char* name;
    int page;
    int id;
    const char* text; // for edits; check boxes toggle, radio buttons are clicked
    std::function<void(CPageSettings&)> change;
};

// The control's own class decides how it is operated. FAIL returns from the function, so it needs
// a void return type, and it leaves only this function: the caller carries on and compares the
// settings anyway.
void apply(QWidget* control, const char* text) {
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setText(QString::fromUtf8(text));
    else if (auto* check = qobject_cast<QCheckBox*>(control))
        check->click();
    else if (auto* radio = qobject_cast<QRadioButton*>(control))
        radio->click();
    else
        FAIL() << "no way to change control " << fw::ControlId(control);
}

// Each row must really change the sample settings. The check boxes therefore rely on their
// starting state: StdHeading starts at 1 and toggles to 0, SectionTitles starts at 0 and becomes
// 1. The sample output type is 2, so the Format rows click the buttons for 0, 1 and 3. Text is
// read up to the first character that is no digit: "12cm" stores 12 and "abc" stores 0.
const EditCase kEditCases[] = {
    {"Title", kHeadings, 125, "Final Exam", [](CPageSettings& s) { s.m_strTitle = "Final Exam"; }},
    {"Teacher", kHeadings, 111, "Mr. Okafor",
     [](CPageSettings& s) { s.m_strTeacher = "Mr. Okafor"; }},
    {"Class", kHeadings, 127, "Chem 10A", [](CPageSettings& s) { s.m_strClass = "Chem 10A"; }},
    {"Heading1", kHeadings, 211, "Student", [](CPageSettings& s) { s.m_strHeading1 = "Student"; }},
    {"Heading2", kHeadings, 212, "Seat", [](CPageSettings& s) { s.m_strHeading2 = "Seat"; }},
    {"Heading3", kHeadings, 213, "Room", [](CPageSettings& s) { s.m_strHeading3 = "Room"; }},
    {"Top", kLayout, 219, "9", [](CPageSettings& s) { s.m_nMargins[CPageSettings::kTop] = 9; }},
    {"Bottom", kLayout, 221, "10",
     [](CPageSettings& s) { s.m_nMargins[CPageSettings::kBottom] = 10; }},
    {"Left", kLayout, 220, "0", [](CPageSettings& s) { s.m_nMargins[CPageSettings::kLeft] = 0; }},
    {"Right", kLayout, 222, "40",
     [](CPageSettings& s) { s.m_nMargins[CPageSettings::kRight] = 40; }},
    {"Essay", kLayout, 115, "25", [](CPageSettings& s) { s.m_nEssaySpace = 25; }},
    {"Ident", kLayout, 116, "0", [](CPageSettings& s) { s.m_nIdentSpace = 0; }},
    {"Underline", kLayout, 225, "32767", [](CPageSettings& s) { s.m_nUnderlineSize = 32767; }},
    {"PageNbr", kLayout, 117, "-5", [](CPageSettings& s) { s.m_nPageNumber = -5; }},
    {"TrailingLetters", kLayout, 219, "12cm", [](CPageSettings& s) { s.m_nMargins[0] = 12; }},
    {"NoLeadingNumber", kLayout, 115, "abc", [](CPageSettings& s) { s.m_nEssaySpace = 0; }},
    {"LeadingBlanks", kLayout, 116, "  7 lines", [](CPageSettings& s) { s.m_nIdentSpace = 7; }},
    {"StdHeading", kOptions, 109, "", [](CPageSettings& s) { s.m_bPrintStdHeading = 0; }},
    {"SectionTitles", kOptions, 108, "", [](CPageSettings& s) { s.m_bPrintSectionTitles = 1; }},
    {"Consecutive", kOptions, 210, "", [](CPageSettings& s) { s.m_bNumberConsecutively = 1; }},
    {"OnePerLine", kOptions, 187, "", [](CPageSettings& s) { s.m_bOneAnswerPerLine = 0; }},
    {"Test", kFormat, 112, "", [](CPageSettings& s) { s.m_nOutputType = 0; }},
    {"AnswerKey", kFormat, 113, "", [](CPageSettings& s) { s.m_nOutputType = 1; }},
    {"AnswerSheet", kFormat, 115, "", [](CPageSettings& s) { s.m_nOutputType = 3; }},
};

} // namespace

TEST_F(SetupSheetTest, ShowingEveryPageAndPressingOkGivesBackEveryField) {
    open(original);
    EXPECT_EQ(sheet->windowTitle(), "Page Setup");
    const char* tabs[] = {"Headings", "Layout", "Options", "Format", "Instructions"};
    // An assertion that stops the test, since the loop below counts on five pages and on five
    // names in tabs.
    ASSERT_EQ(sheet->pageCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(sheet->tabWidget()->tabText(i), tabs[i]);
        ASSERT_TRUE(sheet->setActivePage(i));
    }
    // By now each page has been shown, so the values have gone into the controls and come back.
    // This includes the instructions, whose \r\n line ends are \n while they are in the edit.
    EXPECT_EQ(pressOk(), original);
    EXPECT_TRUE(sink.empty()) << sink.texts().join('|').toStdString();
}

TEST_F(SetupSheetTest, EachControlStoresIntoItsOwnField) {
    for (const EditCase& c : kEditCases) {
        SCOPED_TRACE(c.name);
        open(original);
        ASSERT_TRUE(sheet->setActivePage(c.page));
        QWidget* w = sheet->page(c.page)->controlWidget(c.id);
        ASSERT_NE(w, nullptr);
        apply(w, c.text);
        // The expected copy starts from the full sample and gets the one change, so the comparison
        // catches a control that writes to a second field as well as one that misses its own.
        CPageSettings expected = original;
        c.change(expected);
        EXPECT_EQ(pressOk(), expected);
        EXPECT_TRUE(sink.empty()) << sink.texts().join('|').toStdString();
    }
}

TEST_F(SetupSheetTest, PagesShowTheLoadedValues) {
    open(original);
    EXPECT_EQ(edit(kHeadings, 125)->text(), "Unit 4 Quiz");
    EXPECT_EQ(edit(kHeadings, 211)->maxLength(), 42);
    ASSERT_TRUE(sheet->setActivePage(kLayout));
    // The margins in the sample are 3, 4, 6 and 7, in the order top, bottom, left, right. The
    // control numbers run differently: 220 is left and 221 is bottom, so a swap of the two would
    // show here as 4 and 6 exchanged.
    const std::pair<int, const char*> layout[] = {{219, "3"},  {221, "4"}, {220, "6"}, {222, "7"},
                                                  {115, "12"}, {116, "5"}, {225, "8"}, {117, "1"}};
    for (const auto& [id, text] : layout)
        EXPECT_EQ(edit(kLayout, id)->text(), text) << id;
    ASSERT_TRUE(sheet->setActivePage(kOptions));
    EXPECT_TRUE(control<QCheckBox>(kOptions, 109)->isChecked());
    EXPECT_FALSE(control<QCheckBox>(kOptions, 108)->isChecked());
    EXPECT_FALSE(control<QCheckBox>(kOptions, 210)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(kOptions, 187)->isChecked());
    ASSERT_TRUE(sheet->setActivePage(kFormat));
    // Output types 0 to 3 belong to the buttons 112 to 115, so the sample's type 2 checks 114.
    EXPECT_TRUE(control<QRadioButton>(kFormat, 114)->isChecked());
}

TEST_F(SetupSheetTest, PagesNeverShownKeepWhatTheyWereGiven) {
    // Values the pages would change or refuse if they were shown: a heading over the
    // limit and flags that are neither 0 nor 1.
    CPageSettings settings = original;
    settings.m_strHeading1 = QString(50, u'x');
    // A check box can give back only 0 or 1, so a 5 that survives shows that the value never went
    // through the control.
    settings.m_bPrintSectionTitles = 5;
    settings.m_bOneAnswerPerLine = 7;
    // Opening on Layout leaves Headings and Options without ever being shown. The 50-character
    // heading must not stop OK, and only the top margin, typed as 11, may differ in the result.
    open(settings, kLayout);
    edit(kLayout, 219)->setText("11");
    CPageSettings expected = settings;
    expected.m_nMargins[CPageSettings::kTop] = 11;
    EXPECT_EQ(pressOk(), expected);
    // Pressing OK must not bring up the other pages to check them, or their stored values would be
    // changed or refused.
    EXPECT_FALSE(sheet->m_pHeadingsPage->hasBeenShown());
    EXPECT_FALSE(sheet->m_pOptionsPage->hasBeenShown());
}

TEST_F(SetupSheetTest, AStoredHeadingOverTheLimitIsShownWholeAndRefusedOnLeaving) {
    CPageSettings settings = original;
    settings.m_strHeading2 = QString(43, u'h');
    open(settings);
    // QLineEdit cuts text to its maxLength, so the 43 characters appear whole only if the page
    // makes room for a stored heading that is over the limit. Cutting it silently would lose the
    // teacher's text.
    EXPECT_EQ(edit(kHeadings, 212)->text(), settings.m_strHeading2);
    EXPECT_FALSE(sheet->setActivePage(kLayout));
    EXPECT_EQ(sheet->activeIndex(), kHeadings);
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].text,
              QString::fromLatin1(fw::uistrings::kEnterNoMoreThan).arg(42));
    // OK is refused for the same reason as leaving the page, and the sheet stays open. With one
    // character fewer, 42 in all, the next OK goes through.
    sheet->accept();
    EXPECT_TRUE(sheet->isVisible());
    edit(kHeadings, 212)->setText(QString(42, u'h'));
    CPageSettings expected = settings;
    expected.m_strHeading2 = QString(42, u'h');
    EXPECT_EQ(pressOk(), expected);
}

namespace {

// One value typed into the Layout page: refused with message, or (null) accepted.
struct LayoutCase {
    int id;
    const char* text;
    const char* message;
};

// The rows sit on both sides of each limit. Empty text counts as 0, which is refused for the
// underline size but accepted for the essay and ident spaces. Some values would change meaning in
// 16 bits: 65536 would become 0 and 40000 would become -25536, yet both must be reported as too
// large, so the check has to come before the value is narrowed. 99999999999 does not even fit in
// 32 bits and must still fail the margin range.
const LayoutCase kLayoutCases[] = {
    {225, "0", qx::msg::kUnderlineSizeZero},
    {225, "", qx::msg::kUnderlineSizeZero},
    {225, "-3", qx::msg::kUnderlineSizeZero},
    {225, "1", nullptr},
    {225, "32767", nullptr},
    {225, "32768", qx::msg::kUnderlineSizeTooLarge},
    {225, "65536", qx::msg::kUnderlineSizeTooLarge},
    {115, "-1", qx::msg::kEssaySpaceNegative},
    {115, "", nullptr},
    {115, "32767", nullptr},
    {115, "40000", qx::msg::kEssaySpaceTooLarge},
    {116, "-1", qx::msg::kIdentSpaceNegative},
    {116, "", nullptr},
    {116, "32768", qx::msg::kIdentSpaceTooLarge},
    {219, "-1", qx::msg::kTopMarginRange},
    {219, "0", nullptr},
    {219, "40", nullptr},
    {219, "41", qx::msg::kTopMarginRange},
    {221, "41", qx::msg::kBottomMarginRange},
    {221, "-1", qx::msg::kBottomMarginRange},
    {222, "41", qx::msg::kRightMarginRange},
    {220, "41", qx::msg::kLeftMarginRange},
    {220, "99999999999", qx::msg::kLeftMarginRange},
    {117, "abc", nullptr},
    {117, "-32768", nullptr},
    {117, "32767", nullptr},
    {117, "32768", qx::msg::kPageNbrRange},
    {117, "-32769", qx::msg::kPageNbrRange},
};

} // namespace

TEST_F(SetupSheetTest, LayoutValuesAreCheckedWhenThePageIsLeft) {
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(testing::Message() << c.id << " '" << c.text << "'");
        // The sink outlives the sheets of the loop, so it is emptied for each case; otherwise the
        // counts of one and two messages below would include earlier cases.
        sink.clear();
        open(original, kLayout);
        edit(kLayout, c.id)->setText(QString::fromLatin1(c.text));
        const bool left = sheet->setActivePage(kOptions);
        if (c.message) {
            EXPECT_FALSE(left);
            EXPECT_EQ(sheet->activeIndex(), kLayout);
            ASSERT_EQ(sink.messages().size(), 1u);
            EXPECT_EQ(sink.messages()[0].text, QString::fromLatin1(c.message));
            EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Exclamation);
            // OK while the page is in front refuses the same way.
            sheet->accept();
            EXPECT_TRUE(sheet->isVisible());
            EXPECT_EQ(sink.messages().size(), 2u);
        } else {
            EXPECT_TRUE(left);
            EXPECT_TRUE(sink.empty()) << sink.texts().join('|').toStdString();
            const CPageSettings stored = pressOk();
            // The accepted rows lie between -32768 and 32767, so this narrowing loses nothing.
            // Text without a number is expected to be stored as 0.
            const qint16 value = static_cast<qint16>(fw::CAtoi(QString::fromLatin1(c.text)));
            const std::pair<int, qint16> fields[] = {
                {219, stored.m_nMargins[CPageSettings::kTop]},
                {221, stored.m_nMargins[CPageSettings::kBottom]},
                {220, stored.m_nMargins[CPageSettings::kLeft]},
                {222, stored.m_nMargins[CPageSettings::kRight]},
                {115, stored.m_nEssaySpace},
                {116, stored.m_nIdentSpace},
                {225, stored.m_nUnderlineSize},
                {117, stored.m_nPageNumber}};
            // Picks out the field that belongs to the edited control; the other fields are left to
            // the test that compares whole settings.
            for (const auto& [id, field] : fields) {
                if (id == c.id) {
                    EXPECT_EQ(field, value);
                }
            }
        }
    }
}

// Two values are wrong at once, but an attempt to leave gives one message. The underline size is
// checked before the top margin, so correcting it brings up the margin message on the next
// attempt. Two refusals make two messages, and the last attempt adds none.
TEST_F(SetupSheetTest, OnlyTheFirstFailingLayoutRuleIsReported) {
    open(original, kLayout);
    edit(kLayout, 219)->setText("41");
    edit(kLayout, 225)->setText("0");
    EXPECT_FALSE(sheet->setActivePage(kHeadings));
    EXPECT_EQ(sink.texts(), QStringList{QString::fromLatin1(qx::msg::kUnderlineSizeZero)});
    edit(kLayout, 225)->setText("2");
    EXPECT_FALSE(sheet->setActivePage(kHeadings));
    EXPECT_EQ(sink.texts().last(), QString::fromLatin1(qx::msg::kTopMarginRange));
    edit(kLayout, 219)->setText("40");
    EXPECT_TRUE(sheet->setActivePage(kHeadings));
    EXPECT_EQ(sink.messages().size(), 2u);
}

TEST_F(SetupSheetTest, AnOutputTypeOutsideTheFourLoadsAsTest) {
    // Both rounds expect 0, so the correction must happen when the settings are loaded and not in
    // the radio buttons. This differs from the odd check box flags, which are kept as they are
    // while their page stays unshown.
    for (const bool showFormat : {false, true}) {
        for (const qint16 type : {qint16(-1), qint16(4), qint16(7), qint16(300)}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " shown " << showFormat);
            CPageSettings settings = original;
            settings.m_nOutputType = type;
            open(settings);
            if (showFormat) {
                ASSERT_TRUE(sheet->setActivePage(kFormat));
                EXPECT_TRUE(control<QRadioButton>(kFormat, 112)->isChecked());
            }
            CPageSettings expected = settings;
            expected.m_nOutputType = 0;
            EXPECT_EQ(pressOk(), expected);
        }
    }
}

TEST_F(SetupSheetTest, InstructionsFollowTheChosenSectionType) {
    open(original, kInstructions);
    auto* combo = control<QComboBox>(kInstructions, 222);
    auto* text = control<QPlainTextEdit>(kInstructions, 223);
    ASSERT_TRUE(combo && text);
    const QStringList names = {"Essay",      "Multiple Choice", "Matching",
                               "True/False", "Identification",  "Group Answer"};
    ASSERT_EQ(combo->count(), names.size());
    for (int i = 0; i < combo->count(); ++i)
        EXPECT_EQ(combo->itemText(i), names[i]);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(text->toPlainText(), "Instructions of type 0,\nsecond line.");

    // setCurrentIndex does not emit activated, which QComboBox sends only for a choice made by the
    // user. The signal is emitted by hand so the page reacts as it would to a real choice.
    const auto choose = [combo](int type) {
        combo->setCurrentIndex(type);
        emit combo->activated(type);
    };
    // One edit serves all the section types, so the page has to put this text aside when type 3 is
    // chosen and bring it back when type 0 returns. The same text is expected in the stored
    // settings, with \r\n between its lines.
    text->setPlainText("Answer in full sentences.\nUse ink.");
    choose(3);
    EXPECT_EQ(text->toPlainText(), "Instructions of type 3,\nsecond line.");
    choose(0);
    EXPECT_EQ(text->toPlainText(), "Answer in full sentences.\nUse ink.");
    choose(5);
    text->setPlainText("Use the letters above.");

    CPageSettings expected = original;
    expected.m_instructions[0] = "Answer in full sentences.\r\nUse ink.";
    expected.m_instructions[5] = "Use the letters above."; // shown when OK was pressed
    EXPECT_EQ(pressOk(), expected);
}

TEST_F(SetupSheetTest, InstructionsEditedThenLeftAreKept) {
    // The page opens on type 0, and its text is changed without choosing another type. Leaving the
    // page must be enough to keep the text, because OK is then pressed with Headings in front.
    open(original, kInstructions);
    control<QPlainTextEdit>(kInstructions, 223)->setPlainText("Read carefully.");
    ASSERT_TRUE(sheet->setActivePage(kHeadings));
    CPageSettings expected = original;
    expected.m_instructions[0] = "Read carefully.";
    EXPECT_EQ(pressOk(), expected);
}

namespace {

fw::PrinterFontDialog& fontDialog(QDialog& dialog) {
    auto* font = dynamic_cast<fw::PrinterFontDialog*>(&dialog);
    EXPECT_NE(font, nullptr);
    return *font;
}

// A hook that answers the font chooser with choice (OK) or cancels it after choosing.
ModalRunner::Hook answerFont(const fw::PrinterFont& choice, bool ok,
                             fw::PrinterFont* offered = nullptr) {
    // The choice is captured as a copy, but offered is only a pointer, so its target has to live
    // as long as the hook. What the dialog opened with is read before setChoice replaces it.
    // Setting the choice even when cancelling lets a test show that a finished choice is dropped.
    return [=](QDialog& dialog) {
        fw::PrinterFontDialog& d = fontDialog(dialog);
        if (offered)
            *offered = d.choice();
        d.setChoice(choice);
        if (ok)
            d.accept();
        else
            d.reject();
        return d.result();
    };
}

const fw::PrinterFont kSerifBold14{QStringLiteral("Liberation Serif"), 14, 700, true, true};

} // namespace

TEST(ChoosePrinterFont, OkStoresTheChoiceInUnitsOfThe600DpiDevice) {
    LogFont font = sampleSettings().m_fonts[CPageSettings::kInstructionsFont];
    fw::PrinterFont offered;
    ModalRunner::Scoped hook(answerFont(kSerifBold14, true, &offered));
    ASSERT_TRUE(ChoosePrinterFont(font, nullptr));
    // The dialog opened on the stored font: -101 units at 600 dpi are 12 points.
    EXPECT_EQ(offered.face, "Arial");
    // 101 units × 72 / 600 gives 12.12, rounded to 12.
    EXPECT_EQ(offered.pointSize, 12);
    EXPECT_EQ(offered.weight, 700);

    // The expected font starts from zeros instead of the old font. The sample's pitch and family
    // value therefore must not survive: the chosen font replaces the whole structure, not just the
    // face and size.
    LogFont expected;
    expected.lfHeight = -117; // 14 pt = 116.7 device units
    expected.lfWeight = 700;
    expected.lfItalic = 1;
    expected.lfUnderline = 1;
    expected.SetFaceName("Liberation Serif");
    EXPECT_EQ(font, expected);
    EXPECT_EQ(font.toBytes().size(), LogFont::kSize);
}

TEST(ChoosePrinterFont, CancelKeepsThePreviousFont) {
    const LogFont before = sampleSettings().m_fonts[CPageSettings::kNormalFont];
    LogFont font = before;
    ModalRunner::Scoped hook(answerFont(kSerifBold14, false));
    EXPECT_FALSE(ChoosePrinterFont(font, nullptr));
    EXPECT_EQ(font, before);
}

// The hook presses OK without touching anything, so the result is what the dialog offers for an
// all-zero font: 10 points at weight 400. Which face that is stays open; the test asks only that
// there is one.
TEST(ChoosePrinterFont, AFontNeverChosenGetsTheDialogsChoice) {
    LogFont font; // all zero: no font chosen
    ModalRunner::Scoped hook([](QDialog& dialog) {
        dialog.accept();
        return dialog.result();
    });
    ASSERT_TRUE(ChoosePrinterFont(font, nullptr));
    EXPECT_FALSE(font.FaceName().isEmpty());
    EXPECT_EQ(font.lfHeight, fw::PrinterFontDialog::LogFontHeight(10));
    EXPECT_EQ(font.lfWeight, 400);
}

TEST_F(SetupSheetTest, AFontButtonChoosesItsOwnFont) {
    const std::pair<int, int> buttons[] = {{118, CPageSettings::kNormalFont},
                                           {119, CPageSettings::kInstructionsFont},
                                           {120, CPageSettings::kTitlesFont}};
    for (const auto& [id, index] : buttons) {
        SCOPED_TRACE(id);
        ModalRunner::Scoped hook(answerFont(kSerifBold14, true));
        open(original, kFormat);
        control<QPushButton>(kFormat, id)->click();
        CPageSettings expected = original;
        LogFont& f = expected.m_fonts[size_t(index)];
        // The old font is cleared first because a chosen font carries over nothing from it. Since
        // f refers into expected, the other two fonts keep their sample values, and a button that
        // wrote to a neighbour's font would fail the comparison.
        f = LogFont{};
        f.lfHeight = -117;
        f.lfWeight = 700;
        f.lfItalic = 1;
        f.lfUnderline = 1;
        f.SetFaceName("Liberation Serif");
        EXPECT_EQ(pressOk(), expected);
    }
}

TEST(RunSetupSheet, CancelAfterChoosingAFontLeavesTheSettingsAlone) {
    CPageSettings settings = sampleSettings();
    const CPageSettings before = settings;
    ModalRunner::Scoped hook([](QDialog& dialog) {
        auto& sheet = dynamic_cast<CSetupSheet&>(dialog);
        sheet.show();
        {
            // Two dialogs are nested here: the outer hook is running the sheet when the button
            // opens the font chooser. The inner hook must be set before the click and is needed
            // only until the chooser closes.
            ModalRunner::Scoped fontHook(answerFont(kSerifBold14, true));
            EXPECT_TRUE(sheet.setActivePage(kFormat));
            sheet.m_pFormatPage->control<QPushButton>(118)->click();
        }
        // The font was accepted in its own dialog, but the sheet is cancelled, so the choice must
        // have stayed in the sheet and not reached the caller's settings.
        sheet.reject();
        return sheet.result();
    });
    EXPECT_FALSE(RunSetupSheet(settings, nullptr));
    EXPECT_EQ(settings, before);
}

namespace {

// Runs the sheet of the Page Setup command: types a new title, then OK or Cancel.
ModalRunner::Hook typeTitle(const QString& title, bool ok) {
    // A null title means the title is left alone, which is different from typing an empty one.
    // Going to Layout before the answer means OK is pressed with the edited page already left, so
    // its text must have been kept.
    return [=](QDialog& dialog) {
        auto& sheet = dynamic_cast<CSetupSheet&>(dialog);
        sheet.show();
        if (!title.isNull())
            sheet.m_pHeadingsPage->control<QLineEdit>(125)->setText(title);
        EXPECT_TRUE(sheet.setActivePage(kLayout));
        if (ok)
            sheet.accept();
        else
            sheet.reject();
        return sheet.result();
    };
}

} // namespace

TEST(PageSetupCommand, OkHandsTheSettingsToTheTestAndMarksItModified) {
    for (const QString& title : {QString(), QStringLiteral("Midterm")}) {
        CQxIdxDoc doc;
        doc.SetPageSettings(sampleSettings());
        // The flag is cleared after the settings are put in, so a modified state seen later can
        // come only from the command.
        doc.SetModifiedFlag(false);
        ModalRunner::Scoped hook(typeTitle(title, true));
        EXPECT_TRUE(RunPageSetup(doc));
        EXPECT_TRUE(doc.IsModified()); // even without a change
        CPageSettings expected = sampleSettings();
        if (!title.isNull())
            expected.m_strTitle = title;
        CPageSettings now;
        doc.GetPageSettings(now);
        EXPECT_EQ(now, expected);
    }
}

TEST(PageSetupCommand, CancelLeavesTheTestUnchangedAndUnmodified) {
    CQxIdxDoc doc;
    doc.SetPageSettings(sampleSettings());
    doc.SetModifiedFlag(false);
    ModalRunner::Scoped hook(typeTitle(QStringLiteral("Midterm"), false));
    EXPECT_FALSE(RunPageSetup(doc));
    EXPECT_FALSE(doc.IsModified());
    CPageSettings now;
    doc.GetPageSettings(now);
    EXPECT_EQ(now, sampleSettings());
}

TEST_F(SetupSheetTest, F1OnAControlOfAPageShowsItsTopic) {
    fw::RecordingHelpService help;
    fw::ScopedHelpService scopedHelp(help);
    open(original);
    EXPECT_TRUE(sheet->windowFlags() & Qt::WindowContextHelpButtonHint);
    for (int page = 0; page < sheet->pageCount(); ++page) {
        ASSERT_TRUE(sheet->setActivePage(page));
        const auto* p = dynamic_cast<const CHelpPropertyPage*>(sheet->page(page));
        ASSERT_NE(p, nullptr);
        // The page's own help table drives the check, so a row added there is tested without a
        // change here. The page must be in front first, since the same two buttons take their
        // topic from whichever page is showing.
        for (const fw::HelpIdPair& row : p->GetHelpIds()) {
            SCOPED_TRACE(testing::Message() << "page " << page << " control " << row.controlId);
            // OK and Cancel are the sheet's buttons, described by the page in front.
            QWidget* control = row.controlId == 1   ? sheet->okButton()
                               : row.controlId == 2 ? sheet->cancelButton()
                                                    : p->controlWidget(int(row.controlId));
            ASSERT_NE(control, nullptr);
            help.clear();
            settingstest::pressF1(control);
            ASSERT_EQ(help.requests().size(), 1u);
            EXPECT_EQ(help.last().kind, fw::RecordingHelpService::Request::Kind::Popup);
            EXPECT_EQ(help.last().contextId, row.contextId);
        }
    }
}

TEST_F(SetupSheetTest, EveryMarginEditSharesTheMarginsTopic) {
    fw::RecordingHelpService help;
    fw::ScopedHelpService scopedHelp(help);
    open(original, kLayout);
    for (const int id : {219, 220, 221, 222}) {
        settingstest::pressF1(edit(kLayout, id));
        ASSERT_FALSE(help.empty());
        EXPECT_EQ(help.last().contextId, 0x200DCu) << id;
    }
    // A control outside the margins must give a different topic; without this, a sheet that showed
    // the margins topic everywhere would pass.
    settingstest::pressF1(edit(kLayout, 117));
    EXPECT_EQ(help.last().contextId, 0x20075u);
}

// The sheet opens with the keyboard on the first field of the page in front, so what the
// teacher types goes into it (the title on Headings, the top margin on Layout); changing
// pages moves it to that page's first field.
TEST_F(SetupSheetTest, TheFocusStartsOnTheFirstFieldOfThePageShown) {
    const struct {
        int page;
        int firstControl;
    } cases[] = {{kHeadings, 125}, {kLayout, 219}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        open(original, c.page);
        sheet->activateWindow();
        QCoreApplication::processEvents();
        QWidget* first = sheet->page(c.page)->control<QWidget>(c.firstControl);
        ASSERT_NE(first, nullptr);
        // The window's focusWidget names the child chosen for the focus even when the window is
        // not the active one, so the check does not depend on the desktop giving the test window
        // the keyboard.
        EXPECT_EQ(sheet->focusWidget(), first)
            << (sheet->focusWidget() ? sheet->focusWidget()->metaObject()->className() : "none");
        EXPECT_NE(sheet->focusWidget(), sheet->okButton());
    }
    // The sheet still open is the one from the last case, with Layout in front, so this is a real
    // change of page.
    ASSERT_TRUE(sheet->setActivePage(kHeadings));
    QCoreApplication::processEvents();
    EXPECT_EQ(sheet->focusWidget(), sheet->page(kHeadings)->control<QWidget>(125));
}
