#include "editors/questionnumberdlg.h"
#include "editors/pagemove.h"
#include "fw/ui/pagingscrollbar.h"
#include "editors/editortestsupport.h"
#include "commandids.h"

#include <QLabel>

namespace {

using edtest::EssayFixture;
using fw::ScrollCode;

struct PagingCase {
    int count;
    int start; // page shown before the move (reached by a thumb position)
    ScrollCode code;
    int position;
    int expected; // first question shown after it
};

// With ten questions the last full page starts at 10 - 2 = 8. Page moves are cut to the limits, so
// 7 + 3 gives 8 and 2 - 3 gives 1, but a thumb position outside 1 to 8 is refused instead: 9
// leaves page 3 in place.
const PagingCase kPagingCases[] = {
    // Empty and short sections: no move reaches past the questions there are.
    {0, 1, ScrollCode::PageDown, 0, 1},
    {0, 1, ScrollCode::LineDown, 0, 1},
    {0, 1, ScrollCode::Bottom, 0, 1},
    {2, 1, ScrollCode::LineDown, 0, 1},
    {2, 1, ScrollCode::PageDown, 0, 1},
    {2, 1, ScrollCode::ThumbPosition, 2, 1},
    {2, 1, ScrollCode::Bottom, 0, 1},
    {3, 1, ScrollCode::LineDown, 0, 1},
    {3, 1, ScrollCode::PageDown, 0, 1},
    {3, 1, ScrollCode::ThumbPosition, 2, 1},
    {3, 1, ScrollCode::Bottom, 0, 1},
    {4, 1, ScrollCode::LineDown, 0, 2},
    {4, 1, ScrollCode::PageDown, 0, 2},
    {4, 2, ScrollCode::LineDown, 0, 2},
    {4, 2, ScrollCode::LineUp, 0, 1},
    {4, 2, ScrollCode::PageUp, 0, 1},
    {4, 1, ScrollCode::Bottom, 0, 2},
    {4, 2, ScrollCode::Top, 0, 1},
    // Ten questions.
    {10, 1, ScrollCode::PageDown, 0, 4},
    {10, 4, ScrollCode::PageDown, 0, 7},
    {10, 7, ScrollCode::PageDown, 0, 8},
    {10, 8, ScrollCode::PageDown, 0, 8},
    {10, 8, ScrollCode::PageUp, 0, 5},
    {10, 5, ScrollCode::PageUp, 0, 2},
    {10, 2, ScrollCode::PageUp, 0, 1},
    {10, 1, ScrollCode::PageUp, 0, 1},
    {10, 1, ScrollCode::LineUp, 0, 1},
    {10, 7, ScrollCode::LineDown, 0, 8},
    {10, 8, ScrollCode::LineDown, 0, 8},
    {10, 3, ScrollCode::ThumbPosition, 0, 3},
    {10, 3, ScrollCode::ThumbPosition, 9, 3},
    {10, 3, ScrollCode::ThumbPosition, 8, 8},
    {10, 5, ScrollCode::Bottom, 0, 8},
    {10, 8, ScrollCode::Top, 0, 1},
    {10, 4, ScrollCode::ThumbTrack, 9, 4},
};

TEST_F(EssayFixture, PagingMovesAsTheTableOfMovesSays) {
    for (const PagingCase& c : kPagingCases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << ", start " << c.start << ", code "
                                        << int(c.code) << ", pos " << c.position);
        openCount(c.count);
        if (c.start != 1)
            toPage(c.start);
        ASSERT_EQ(view->first(), c.start);
        page(c.code, c.position);
        EXPECT_EQ(view->first(), c.expected);
        if (c.count > 0 && c.code != ScrollCode::ThumbTrack) {
            EXPECT_EQ(view->scrollBar()->value(), c.expected);
            EXPECT_EQ(view->box(0)->text(), QStringLiteral("q%1").arg(c.expected));
            EXPECT_EQ(view->label(0)->text(), QStringLiteral("%1.").arg(c.expected));
        }
        EXPECT_EQ(PageMoveFirst(c.code, c.start, c.count, c.position, 3).value_or(c.start),
                  c.expected);
    }
}

TEST_F(EssayFixture, PageDownAndPageUpCommandsWalkTheSection) {
    openCount(10);
    QList<int> firsts{view->first()};
    for (int i = 0; i < 4; ++i) {
        // The command counts as handled even on the fourth round, when page 8 is already the last
        // and nothing moves.
        ASSERT_TRUE(view->OnCommand(qx::cmd::kPageDown));
        firsts << view->first();
    }
    EXPECT_EQ(firsts, QList<int>({1, 4, 7, 8, 8}));
    QList<int> back;
    for (int i = 0; i < 3; ++i) {
        view->OnPageUp();
        back << view->first();
    }
    EXPECT_EQ(back, QList<int>({5, 2, 1}));
}

TEST_F(EssayFixture, RangeFollowsTheCountAndWaitsForTheFirstQuestion) {
    openCount(0);
    EXPECT_EQ(view->scrollBar()->maximum(), 0);
    EXPECT_EQ(shown(), QStringList({"", "", ""}));
    EXPECT_EQ(labels(), QStringList({"", "", ""}));
    for (int s = 0; s < 3; ++s)
        EXPECT_TRUE(view->box(s)->isReadOnly());

    openCount(2);
    EXPECT_EQ(view->scrollBar()->minimum(), 1);
    // The bar's maximum is the count here, yet the table above keeps such a section on page 1 for
    // a thumb position of 2.
    EXPECT_EQ(view->scrollBar()->maximum(), 2);
    EXPECT_EQ(labels(), QStringList({"1.", "2.", ""}));
    EXPECT_FALSE(view->box(1)->isReadOnly());
    EXPECT_TRUE(view->box(2)->isReadOnly());

    openCount(10);
    EXPECT_EQ(view->scrollBar()->maximum(), 8);
}

TEST_F(EssayFixture, TheBarsOwnMovesPageTheQuestions) {
    openCount(10);
    // Here the bar moves first and the view has to follow it: a page step takes 1 to 4, a single
    // step back takes 4 to 3.
    view->scrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(view->first(), 4);
    EXPECT_EQ(view->scrollBar()->value(), 4);
    view->scrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(view->first(), 3);
    view->scrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(view->first(), 8);
    EXPECT_EQ(shown(), QStringList({"q8", "q9", "q10"}));
}

TEST_F(EssayFixture, DraggingShowsTheQuestionNumberUntilTheScrollEnds) {
    openCount(10);
    page(ScrollCode::ThumbTrack, 5);
    ASSERT_NE(view->numberIndicator(), nullptr);
    auto numberText = [&] { return fw::FindControl<QLabel>(view->numberIndicator(), 218)->text(); };
    EXPECT_EQ(numberText(), "5");
    CQuestionNumberDlg* first = view->numberIndicator();
    page(ScrollCode::ThumbTrack, 7);
    EXPECT_EQ(view->numberIndicator(), first); // the same window, updated
    EXPECT_EQ(numberText(), "7");
    EXPECT_EQ(view->first(), 1); // dragging moves no page
    // The thumb position moves the page from 1 to 7; EndScroll carries the same position and moves
    // it no further.
    page(ScrollCode::ThumbPosition, 7);
    page(ScrollCode::EndScroll, 7);
    EXPECT_EQ(view->numberIndicator(), nullptr);
    EXPECT_EQ(view->first(), 7);
}

} // namespace
