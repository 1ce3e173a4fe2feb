/*
 * Drives a property sheet of three one-edit pages and checks when text moves between the edits and
 * the page members. A page's edit is filled when the page first becomes active, and read back when
 * the page is left or OK is clicked. A page whose text fails its check keeps the sheet where it
 * is, and Cancel reads nothing. The fixture collects messages in a recording sink, so a test sees
 * the complaint as text instead of a box.
 */
#include "fw/core/recordingmessagesink.h"
#include "fw/ui/dataexchange.h"
#include "fw/ui/propertysheet.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using fw::ControlKind;

constexpr fw::ControlTemplate kLayoutControls[] = {
    {ControlKind::Static, -1, "&Top:", 10, 12, 30, 8},
    {ControlKind::Edit, 219, "", 45, 10, 30, 12},
};
// Edit 219 in the control list must be the id handed to the EditPage built on this template.
constexpr fw::DialogTemplate kLayout{1079, "Layout", 203, 155, nullptr, 8, kLayoutControls};
constexpr fw::ControlTemplate kHeadingControls[] = {
    {ControlKind::Edit, 125, "", 45, 10, 100, 12},
};
constexpr fw::DialogTemplate kHeadings{1078, "Headings", 203, 155, nullptr, 8, kHeadingControls};
// Shares its controls with Headings, so two pages of one sheet each have an edit 125. Each page
// looks the id up among its own controls.
constexpr fw::DialogTemplate kOptions{1080, "Options", 203, 155, nullptr, 8, kHeadingControls};

// A page with one edit bound to a member, optionally range-checked.
class EditPage : public fw::PropertyPage {
public:
    // id must name an edit in t, because both edit() and the data exchange look it up.
    EditPage(const fw::DialogTemplate& t, int id, bool ranged)
        : fw::PropertyPage(t), m_id(id), m_ranged(ranged) {}
    int number = 2;
    QString text = "Math";
    int activations = 0;
    int oks = 0;
    bool OnSetActive() override {
        ++activations;
        return fw::PropertyPage::OnSetActive();
    }
    // Only counts, so a test can tell which pages were told of OK.
    void OnOK() override { ++oks; }
    QLineEdit* edit() const { return control<QLineEdit>(m_id); }

protected:
    void DoDataExchange(fw::DataExchange& dx) override {
        if (m_ranged)
            dx.integer(m_id, number, 0, 40);
        else
            dx.text(m_id, text);
    }

private:
    int m_id;
    bool m_ranged;
};

class Sheet : public ::testing::Test {
protected:
    fw::RecordingMessageSink sink;
    // Declared after sink and before sheet. Members die in reverse order, so the sheet goes first
    // and the sink last.
    fw::ScopedMessageSink scoped{sink};
    fw::PropertySheet sheet{"Page Setup"};
    // The sheet owns the pages; these pointers are valid only while it lives.
    EditPage* layout = nullptr;
    EditPage* headings = nullptr;
    EditPage* options = nullptr;
    void SetUp() override {
        layout = sheet.AddPage(std::make_unique<EditPage>(kLayout, 219, true));
        headings = sheet.AddPage(std::make_unique<EditPage>(kHeadings, 125, false));
        options = sheet.AddPage(std::make_unique<EditPage>(kOptions, 125, false));
        sheet.show();
        QApplication::setActiveWindow(&sheet);
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(Sheet, OnlyTheStartPageIsFilledAtFirst) {
    EXPECT_EQ(sheet.windowTitle(), "Page Setup");
    EXPECT_EQ(sheet.tabWidget()->tabText(1), "Headings");
    EXPECT_EQ(sheet.activeIndex(), 0);
    EXPECT_TRUE(layout->hasBeenShown());
    EXPECT_FALSE(headings->hasBeenShown());
    EXPECT_EQ(layout->edit()->text(), "2");
    EXPECT_EQ(headings->edit()->text(), "") << "not filled before it is shown";
    EXPECT_EQ(fw::ControlId(sheet.okButton()), 1);
    EXPECT_EQ(fw::ControlId(sheet.cancelButton()), 2);
}

TEST_F(Sheet, PageWithBadDataRefusesToBeLeft) {
    layout->edit()->setText("99");
    sheet.tabWidget()->setCurrentIndex(1); // a tab click
    // 99 lies outside 0 to 40, so one message is recorded and number keeps its 2.
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].text, "Please enter an integer between 0 and 40.");
    EXPECT_EQ(sheet.tabWidget()->currentIndex(), 0) << "the old tab stays in front";
    EXPECT_EQ(sheet.activeIndex(), 0);
    EXPECT_EQ(headings->activations, 0);
    EXPECT_EQ(layout->number, 2);
    EXPECT_EQ(sheet.focusWidget(), layout->edit());

    layout->edit()->setText("12");
    // The same move succeeds once the text passes the check, this time through the sheet's own
    // call instead of the tab widget.
    EXPECT_TRUE(sheet.setActivePage(1));
    EXPECT_EQ(sheet.tabWidget()->currentIndex(), 1);
    EXPECT_EQ(layout->number, 12) << "read when it was left";
    EXPECT_EQ(headings->activations, 1);
    EXPECT_EQ(headings->edit()->text(), "Math");
}

TEST_F(Sheet, OkExchangesShownPagesOnlyAndAPageNeverShownKeepsItsMembers) {
    ASSERT_TRUE(sheet.setActivePage(1));
    headings->edit()->setText("Science");
    // Differs from the member's "Math", so a wrong read of this page would show up below.
    options->edit()->setText("typed into a page nobody opened");
    ASSERT_TRUE(sheet.setActivePage(0));
    layout->edit()->setText("7");
    sheet.okButton()->click();
    EXPECT_TRUE(sink.empty());
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(layout->number, 7);
    EXPECT_EQ(headings->text, "Science");
    EXPECT_EQ(options->text, "Math");
    // One OnOK for each of the two pages that were shown.
    EXPECT_EQ(layout->oks + headings->oks, 2);
    EXPECT_EQ(options->oks, 0);
}

TEST_F(Sheet, OkWithBadDataOnTheActivePageKeepsTheSheetOpen) {
    layout->edit()->setText("x");
    sheet.okButton()->click();
    // Text that is no number gets its own wording, without the range.
    EXPECT_EQ(sink.texts(), QStringList{"Please enter an integer."});
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_NE(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(layout->oks, 0);
}

TEST_F(Sheet, CancelReadsNothing) {
    // Invalid on purpose: if Cancel read the page, a message would land in the sink.
    layout->edit()->setText("x");
    sheet.cancelButton()->click();
    EXPECT_TRUE(sink.empty());
    EXPECT_EQ(sheet.result(), QDialog::Rejected);
    EXPECT_EQ(layout->number, 2);
}

TEST(PropertySheet, StartPageIsTheOneAskedFor) {
    // The start index is given before any page exists and takes effect at ensureInitialized(),
    // without the sheet being shown.
    fw::PropertySheet sheet("Page Setup", nullptr, 1);
    auto* a = sheet.AddPage(std::make_unique<EditPage>(kLayout, 219, true));
    auto* b = sheet.AddPage(std::make_unique<EditPage>(kHeadings, 125, false));
    sheet.ensureInitialized();
    EXPECT_EQ(sheet.activeIndex(), 1);
    EXPECT_FALSE(a->hasBeenShown());
    EXPECT_TRUE(b->hasBeenShown());
    EXPECT_EQ(sheet.tabWidget()->currentIndex(), 1);
    // Only indexes 0 and 1 exist here.
    EXPECT_FALSE(sheet.setActivePage(5));
}
