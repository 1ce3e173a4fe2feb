#include "editors/groupview.h"
#include "editors/multview.h"
#include "editors/tfview.h"
#include "model/groupdoc.h"
#include "editors/editortestsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtTest/QTest>

namespace {

// A section view in an active window, driven by the keys alone.
template <class View>
class KeyboardMarking : public ::testing::Test, protected edtest::RecordedRun {
protected:
    void show(CSectionDoc& doc) {
        view = std::make_unique<View>();
        window.setLayout(new QVBoxLayout);
        window.layout()->addWidget(view.get());
        view->SetDocument(&doc);
        view->OnInitialUpdate();
        window.show();
        QApplication::setActiveWindow(&window);
    }
    void TearDown() override {
        window.layout()->removeWidget(view.get());
        view->setParent(nullptr);
        view.reset();
        edtest::flushEvents();
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
    }
    // Tab from box, where the teacher types.
    static void tabFrom(QWidget* box) {
        box->setFocus(Qt::MouseFocusReason);
        key(Qt::Key_Tab);
    }

    QWidget window;
    std::unique_ptr<View> view;
};

using MultMarking = KeyboardMarking<CMultView>;
using TfMarking = KeyboardMarking<CTfView>;
using GroupMarking = KeyboardMarking<CGroupView>;

TEST_F(MultMarking, TabReachesTheMarkedChoiceAndTheArrowsMoveTheMarkOnEveryQuestion) {
    CMultDoc doc(QStringLiteral("/nonexistent/TEST.002"));
    doc.AddQuestion("first", {"a", "b", "c", "d", "e"}, 2);
    doc.AddQuestion("second", {"a", "b", "c", "d", "e"}, 1);
    doc.AddQuestion("third", {"a", "b", "c", "d", "e"}, 9); // names no choice
    show(doc);
    struct Step {
        const char* name;
        std::function<void()> reach; // brings the question to the page
        int marked;                  // the radio Tab lands on
        Qt::Key arrow;
        int stored; // the answer stored once the page moves on
    };
    auto answerOf = [&](int n) {
        auto pos = doc.GetFirstQuestionPosition();
        for (int i = 1; i < n; ++i)
            doc.GetNextQuestion(pos);
        return doc.GetNextQuestion(pos)->m_nAnswer;
    };
    const Step steps[] = {
        {"question 1", [] {}, 2, Qt::Key_Down, 3},
        {"question 2", [&] { view->OnPageDown(); }, 1, Qt::Key_Up, 0},
        {"a choice named by no answer", [&] { view->OnPageDown(); }, 0, Qt::Key_Space, 0},
        {"an inserted question", [&] { view->OnInsertQuestion(); }, 0, Qt::Key_Down, 1},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.reach();
        n = view->first();
        tabFrom(view->choiceBox(4));
        ASSERT_EQ(QApplication::focusWidget(), view->correctRadio(s.marked));
        key(s.arrow);
        EXPECT_TRUE(view->correctRadio(s.stored)->isChecked());
        EXPECT_EQ(QApplication::focusWidget(), view->correctRadio(s.stored));
        view->OnUpdate(nullptr, 0, nullptr);
        EXPECT_EQ(answerOf(n), s.stored);
    }
    EXPECT_EQ(doc.GetQuestionCount(), 4);
}

TEST_F(TfMarking, TabReachesEachStatementsCheckedAnswerAndTheArrowsMoveIt) {
    CTfDoc doc(QStringLiteral("/nonexistent/TEST.004"));
    doc.AddQuestion("s1", "1");
    doc.AddQuestion("s2", "0");
    doc.AddQuestion("s3", "1");
    show(doc);
    auto answers = [&] {
        QStringList out;
        for (auto pos = doc.GetFirstQuestionPosition(); pos;) {
            QString t, a;
            doc.GetNextQuestion(pos)->GetQuestion(t, a);
            out << a.trimmed();
        }
        return out;
    };
    const QStringList before = answers();
    // s1 True: Tab lands on T, Down marks F. s2 False: on F, Up marks T.
    tabFrom(view->box(0));
    EXPECT_EQ(QApplication::focusWidget(), view->trueRadio(0));
    key(Qt::Key_Down);
    EXPECT_TRUE(view->falseRadio(0)->isChecked());
    tabFrom(view->box(1));
    EXPECT_EQ(QApplication::focusWidget(), view->falseRadio(1));
    key(Qt::Key_Up);
    EXPECT_TRUE(view->trueRadio(1)->isChecked());
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(answers(), QStringList({"F", "T", before[2]}));

    // A statement added with Insert Question (True) the same way.
    view->FocusSlot(2);
    view->OnInsertQuestion();
    ASSERT_EQ(view->first(), 2);
    ASSERT_TRUE(view->trueRadio(2)->isChecked());
    tabFrom(view->box(2));
    EXPECT_EQ(QApplication::focusWidget(), view->trueRadio(2));
    key(Qt::Key_Down);
    EXPECT_TRUE(view->falseRadio(2)->isChecked());
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(answers(), QStringList({"F", "T", before[2], "F"}));
}

TEST_F(GroupMarking, TabReachesTheLetterListAndTheArrowsPickTheLetter) {
    CGroupDoc doc(QStringLiteral("/nonexistent/TEST.006"));
    doc.AddQuestion(QStringLiteral("[~ANSWER~]"), {"Mammal", "Bird", "", "", ""}, 0);
    doc.AddQuestion("Whale", {}, 0);
    show(doc);
    view->FocusSlot(1);
    view->OnInsertQuestion(); // item 3, answer A
    ASSERT_EQ(doc.GetQuestionCount(), 3);
    for (const int slot : {1, 2}) {
        SCOPED_TRACE(slot);
        tabFrom(view->box(slot));
        ASSERT_EQ(QApplication::focusWidget(), view->letterList(slot));
        key(Qt::Key_Down);
        EXPECT_EQ(view->letterList(slot)->currentIndex(), 1);
    }
    view->OnUpdate(nullptr, 0, nullptr);
    auto pos = doc.GetFirstQuestionPosition();
    doc.GetNextQuestion(pos);
    EXPECT_EQ(doc.GetNextQuestion(pos)->m_nAnswer, 1);
    EXPECT_EQ(doc.GetNextQuestion(pos)->m_nAnswer, 1);
}

} // namespace
