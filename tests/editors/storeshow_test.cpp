#include "editors/editortestsupport.h"
#include "messagecatalogue.h"

namespace {

using edtest::EssayFixture;
using fw::ScrollCode;

TEST_F(EssayFixture, AnEditedBoxIsStoredOnAPageChangeAndMarksTheSectionModified) {
    openCount(6);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(view->isClean());
    type(1, " more");
    EXPECT_TRUE(doc->IsModified()); // the first change marks it at once
    EXPECT_FALSE(view->isClean());
    EXPECT_EQ(texts()[1], "q2"); // not stored yet
    view->OnPageDown();
    EXPECT_EQ(texts(), QStringList({"q1", "q2 more", "q3", "q4", "q5", "q6"}));
    EXPECT_EQ(answers()[1], "a2"); // the answer stays
    EXPECT_EQ(shown(), QStringList({"q4", "q5", "q6"}));
    EXPECT_FALSE(view->box(0)->isModified());
}

TEST_F(EssayFixture, ABoxOnlyLookedAtIsNeverRewritten) {
    open({"two  blanks   here", "b", "c", "d"});
    EXPECT_EQ(view->box(0)->text(), "two blanks here"); // shown reduced
    view->OnPageDown();
    view->OnPageUp();
    EXPECT_EQ(texts()[0], "two  blanks   here"); // stored as it was
    EXPECT_FALSE(doc->IsModified());
    // Once edited, the reduced box text is what is stored.
    type(0, "!");
    view->OnPageDown();
    EXPECT_EQ(texts()[0], "two blanks here!");
}

TEST_F(EssayFixture, OnlyTheFirstChangeAfterAShowOrSaveMarksTheDocument) {
    openCount(4);
    type(0, "x");
    EXPECT_TRUE(doc->IsModified());
    doc->SetModifiedFlag(false); // as a save would leave it
    type(0, "y");
    EXPECT_FALSE(doc->IsModified()); // the view is no longer clean
    view->OnDocumentSaved();
    type(0, "z");
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(EssayFixture, ADamagedPictureReferenceIsPutBackWithAMessage) {
    const QString ref = "{~PIC.BMP:;100~}What is shown?";
    struct Case {
        QString typed;
        bool restored;
    };
    const Case cases[] = {
        {"{~PIC.BMP100~}What is shown?", true},  // ":;" deleted
        {"{~PIC.BMP:;100What is shown?", true},  // "~}" deleted
        {"PIC.BMP:;100~}What is shown?", false}, // "{~" deleted: stored as typed
        {"{~PIC.BMP:;50~}What is shown?", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        open({"first", ref, "third"});
        sink.clear();
        view->box(1)->selectAll();
        view->box(1)->textCursor().insertText(c.typed);
        view->OnUpdate(nullptr, 0, nullptr);
        if (c.restored) {
            EXPECT_EQ(sink.texts(),
                      QStringList{"Question 2 changes have been discarded. You have edited the "
                                  "BMP file constant."});
            EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Exclamation);
            EXPECT_EQ(texts()[1], ref);
            EXPECT_EQ(view->box(1)->text(), ref);
        } else {
            EXPECT_TRUE(sink.empty());
            EXPECT_EQ(texts()[1], c.typed);
        }
    }
}

TEST_F(EssayFixture, StoringTurnsAnyLineBreakLeftInABoxIntoABlank) {
    openCount(3);
    // A break that got past the box's own filters (the box text is set directly here).
    view->box(0)->selectAll();
    view->box(0)->textCursor().insertText("one");
    view->box(0)->textCursor().insertBlock();
    view->box(0)->textCursor().insertText("two");
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(texts()[0], "one two");
}

TEST_F(EssayFixture, EveryMemberHasItsValueBeforeTheFirstPageShow) {
    CEssayView fresh;
    EXPECT_EQ(fresh.first(), -1);
    EXPECT_EQ(fresh.shownFirst(), 0);
    EXPECT_EQ(fresh.focusSlot(), 0);
    EXPECT_EQ(fresh.prevFocusSlot(), 0);
    EXPECT_FALSE(fresh.answersOpen());
    EXPECT_EQ(fresh.answerQuestion(), 0);
    EXPECT_FALSE(fresh.findOpen());
    EXPECT_EQ(fresh.numberIndicator(), nullptr);
    // An update before the view is ready changes nothing and reads nothing.
    fresh.OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(fresh.first(), -1);
}

TEST_F(EssayFixture, SavingStoresThePageAndTheDocumentWritesTheEdit) {
    openCount(3);
    type(2, "!");
    // The section document asks each view to store before it writes the file.
    view->OnUpdate(nullptr, 0, nullptr);
    view->OnDocumentSaved();
    EXPECT_EQ(texts()[2], "q3!");
    EXPECT_TRUE(view->isClean());
}

} // namespace
