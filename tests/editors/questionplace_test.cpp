#include "editors/questionplace.h"
#include "model/essaydoc.h"

#include <gtest/gtest.h>

namespace {

// A null question gives an empty text, so a failed lookup shows as a mismatch with t1, t2... and
// not as a crash.
QString textOf(CEssayQuestion* q) {
    QString t, a;
    if (q)
        q->GetQuestion(t, a);
    return t;
}

TEST(QuestionPlace, FindsEachQuestionByNumberFromAnyEarlierPlace) {
    CEssayDoc doc;
    for (int i = 1; i <= 40; ++i)
        doc.AddQuestion(QStringLiteral("t%1").arg(i), QString());
    TQuestionPlace<CEssayDoc> place;
    for (int n : {1, 2, 3, 40, 39, 5, 4, 20, 21, 1, 40, 38})
        EXPECT_EQ(textOf(place.At(&doc, n)), QStringLiteral("t%1").arg(n)) << n;
    EXPECT_EQ(place.At(&doc, 0), nullptr);
    EXPECT_EQ(place.At(&doc, 41), nullptr);
    EXPECT_EQ(place.At(nullptr, 1), nullptr);
}

TEST(QuestionPlace, FollowsTheListThroughDeletionsInsertionsAndSwaps) {
    CEssayDoc doc;
    for (int i = 1; i <= 6; ++i)
        doc.AddQuestion(QStringLiteral("t%1").arg(i), QString());
    TQuestionPlace<CEssayDoc> place;
    ASSERT_EQ(textOf(place.At(&doc, 4)), "t4");
    doc.DeleteQuestion(place.PositionOf(&doc, 4)); // the remembered node itself goes
    EXPECT_EQ(textOf(place.At(&doc, 4)), "t5");
    doc.InsertQuestionAfter(place.PositionOf(&doc, 1));
    EXPECT_EQ(textOf(place.At(&doc, 2)), "");
    // The list is now t1, the new empty question, t2, t3, t5, t6.
    EXPECT_EQ(textOf(place.At(&doc, 5)), "t5");
    doc.SwapQuestions(place.PositionOf(&doc, 1), place.PositionOf(&doc, 6));
    EXPECT_EQ(textOf(place.At(&doc, 1)), "t6");
    EXPECT_EQ(textOf(place.At(&doc, 6)), "t1");
    auto moved = doc.DetachAllQuestions(); // every node goes; the same count comes back
    for (auto it = moved.rbegin(); it != moved.rend(); ++it)
        doc.AddQuestionObject(std::move(*it));
    EXPECT_EQ(textOf(place.At(&doc, 1)), "t1");
    EXPECT_EQ(textOf(place.At(&doc, 6)), "t6");
}

TEST(QuestionPlace, TableFindsEveryNumberAndFollowsTheList) {
    CEssayDoc doc;
    for (int i = 1; i <= 6; ++i)
        doc.AddQuestion(QStringLiteral("t%1").arg(i), QString());
    TQuestionPlace<CEssayDoc> place;
    const auto textAt = [&](int n) {
        const auto pos = place.TablePositionOf(&doc, n);
        return pos ? textOf(doc.GetQuestionAt(pos)) : QStringLiteral("none");
    };
    for (int n : {6, 1, 4, 2})
        EXPECT_EQ(textAt(n), QStringLiteral("t%1").arg(n)) << n;
    EXPECT_EQ(textAt(0), "none");
    EXPECT_EQ(textAt(7), "none");
    doc.SwapQuestions(place.TablePositionOf(&doc, 1), place.TablePositionOf(&doc, 6));
    EXPECT_EQ(textAt(1), "t6"); // the nodes stay; their questions moved
    EXPECT_EQ(textAt(6), "t1");
    doc.DeleteQuestion(place.TablePositionOf(&doc, 3));
    EXPECT_EQ(textAt(3), "t4");
    EXPECT_EQ(textAt(6), "none");
    doc.InsertQuestionAfter(place.TablePositionOf(&doc, 1));
    EXPECT_EQ(textAt(2), "");
    EXPECT_EQ(textAt(6), "t1");
    auto moved = doc.DetachAllQuestions(); // every node goes; the same count comes back
    for (auto it = moved.rbegin(); it != moved.rend(); ++it)
        doc.AddQuestionObject(std::move(*it));
    EXPECT_EQ(textAt(1), "t1");
    place.Forget();
    EXPECT_EQ(textAt(6), "t6");
}

} // namespace
