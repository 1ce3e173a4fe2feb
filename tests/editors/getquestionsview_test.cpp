/*
 * Runs the Get Questions command from real section windows and checks what arrives in the target
 * document, on the page shown and in the scroll range. A test adds source sections, saves the
 * source test, opens a target window and then drives the command with a User, whose rows are the
 * zero-based lines picked in the question list. A templated fixture repeats the same cases for two
 * document types; a second fixture serves views whose questions carry choices, radios, letters or
 * numbers. Typed edits live in the boxes until the page is stored, so some tests type first and
 * check that the command stores them.
 */
#include "editors/editortestsupport.h"
#include "editors/getquestionstestsupport.h"
#include "editors/groupview.h"
#include "editors/matchview.h"
#include "editors/multview.h"
#include "editors/tfview.h"
#include "fw/ui/pagingscrollbar.h"

#include "commandids.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>

#include <memory>

namespace {

using gqtest::Essays;
using gqtest::Numbered;
using gqtest::TextsOf;
using gqtest::User;

// Get Questions run from a section window of type View over its document Doc, in a folder
// with the source test; the target section starts with the texts given.
template <class Views> class GetQuestionsView : public gqtest::GetQuestionsTest {
protected:
    using Doc = typename Views::first_type;
    using View = typename Views::second_type;

    void open(const QStringList& texts) {
        // The old view works on the old document, so it has to go before doc is replaced. This
        // lets a test call open once per case in a loop.
        view.reset();
        doc = edtest::makeDoc<Doc>(m_dir.path() + "/TARGET.001", texts);
        view = edtest::openView<View>(*doc);
    }
    // The command as the menu runs it.
    void getQuestions(User& user, std::optional<QString> path = std::nullopt) {
        // With nullopt the source test saved by the fixture is used, a null QString stands for a
        // cancelled file box, and another value is the index file picked. OnCommand must report
        // the command as handled even when nothing is added.
        Drive(user, path, [&] { EXPECT_TRUE(view->OnCommand(qx::cmd::kGetQuestions)); });
    }
    // One text per slot of the page, so a slot without a question gives an empty string.
    QStringList shown() const { return edtest::shownTexts(*view); }
    // The added text is only in the box afterwards; the document gets it when the view stores its
    // page.
    void type(int slot, const QString& more) {
        view->FocusSlot(slot);
        edtest::typeAtEnd(view->box(slot), more);
    }
    // The range counts first questions of a page: with three a page, four questions end at 2 and
    // seven at 5.
    int rangeMax() const { return view->scrollBar()->maximum(); }

    // Destroying the view here, not with the members, lets events still pending run while the
    // document exists and the view is already gone.
    ~GetQuestionsView() override {
        view.reset();
        edtest::flushEvents();
    }

    // The clock is declared before the object that installs it, so it outlives the installation.
    // In the same way doc stands before view.
    fw::FakeClock clock{1, 0};
    fw::ScopedClock scopedClock{clock};
    std::unique_ptr<Doc> doc;
    std::unique_ptr<View> view;
};

using ViewTypes =
    ::testing::Types<std::pair<CEssayDoc, CEssayView>, std::pair<CIdentDoc, CIdentView>>;
// Each typed test runs once per pair. The bodies reach fixture members through this-> because the
// base class depends on the template parameter.
TYPED_TEST_SUITE(GetQuestionsView, ViewTypes);

// A source test with one section of the view's type holding texts.
template <class Doc> std::unique_ptr<Doc> Source(const QStringList& texts) {
    // The answers are derived from the texts, so a question can be recognised by its text alone.
    // The caller owns the result and hands it on to AddSection.
    auto doc = std::make_unique<Doc>(QString());
    for (const QString& t : texts)
        doc->AddQuestion(t, QStringLiteral("answer to ") + t);
    return doc;
}

TYPED_TEST(GetQuestionsView, AppendsInListOrderAfterStoringThePageAndKeepsThePageShown) {
    using Doc = typename TestFixture::Doc;
    // A section of another type comes first, so taking simply the first section of the test would
    // fail here.
    this->AddSection(std::make_unique<CMultDoc>(QString()), "Other type");
    this->AddSection(Source<Doc>(Numbered("src", 10)), "Unit");
    this->SaveTest();
    this->open({"own 1", "own 2", "own 3", "own 4"});
    EXPECT_EQ(this->rangeMax(), 2);
    this->type(1, " edited"); // not yet stored when the command starts

    fw::CommandState state{qx::cmd::kGetQuestions};
    ASSERT_TRUE(this->view->OnUpdateCommand(state));
    EXPECT_TRUE(state.enabled);

    User user;
    // Rows count from zero: 8, 1 and 4 are src 9, src 2 and src 5. They must arrive as src 2, src
    // 5, src 9, the order of the list and not of the clicks.
    user.rows = {8, 1, 4}; // clicked out of order
    this->getQuestions(user);
    // The edited second text shows that the page was stored before the new questions were
    // appended.
    EXPECT_EQ(TextsOf(*this->doc),
              (QStringList{"own 1", "own 2 edited", "own 3", "own 4", "src 2", "src 5", "src 9"}));
    EXPECT_TRUE(this->doc->IsModified());
    // The page stays; the range reaches the new last page (seven questions, three a page).
    EXPECT_EQ(this->view->first(), 1);
    EXPECT_EQ(this->shown(), (QStringList{"own 1", "own 2 edited", "own 3"}));
    EXPECT_EQ(this->rangeMax(), 5);
    // The last page begins at question 5 of 7, which is exactly the three new ones.
    this->view->OnVScroll(fw::ScrollCode::Bottom, 0);
    EXPECT_EQ(this->shown(), (QStringList{"src 2", "src 5", "src 9"}));
    EXPECT_TRUE(this->m_messages.empty()) << qPrintable(this->m_messages.texts().join('\n'));
}

TYPED_TEST(GetQuestionsView, TheRangeOfASmallSectionStaysAnEmptyOneGetsItsFirst) {
    using Doc = typename TestFixture::Doc;
    this->AddSection(Source<Doc>({"a", "b"}), "Unit");
    this->SaveTest();
    struct Case {
        QStringList own;
        std::vector<int> rows;
        int maximum; // of the range after the command
        QStringList shown;
    };
    // Both cases end at a maximum of 2, but for different reasons: one keeps the range it had, the
    // other gets a range for the first time.
    const Case cases[] = {
        // Two questions become three: the range stays as it was.
        {{"one", "two"}, {0}, 2, {"one", "two", "a"}},
        // Nothing shown before: the refresh sets the range of the two new questions.
        {{}, {0, 1}, 2, {"a", "b", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own.size());
        this->open(c.own);
        User user;
        user.rows = c.rows;
        this->getQuestions(user);
        EXPECT_EQ(this->rangeMax(), c.maximum);
        EXPECT_EQ(this->shown(), c.shown);
        EXPECT_EQ(this->view->first(), 1);
    }
}

TYPED_TEST(GetQuestionsView, DuplicatesAreFoundAmongTheEditsOfThePageShown) {
    using Doc = typename TestFixture::Doc;
    // Row 0 equals the question on the page apart from case, and row 2 equals row 1, which is
    // added just before it. Only row 1 may stay, so questions are compared with those added in the
    // same run too.
    this->AddSection(Source<Doc>({"CAPITAL OF FRANCE", "Capital of Spain", "capital of spain"}),
                     "Unit");
    this->SaveTest();
    this->open({"Capital of"});
    // Until the page is stored the document holds just "Capital of", and row 0 would not count as
    // a duplicate.
    this->type(0, " France");
    User user;
    user.rows = {0, 1, 2};
    this->getQuestions(user);
    EXPECT_EQ(TextsOf(*this->doc), (QStringList{"Capital of France", "Capital of Spain"}));
    // Two questions were left out, yet the message comes once.
    EXPECT_EQ(this->m_messages.texts(),
              QStringList{"One or more duplicate questions were selected. The duplicates were "
                          "not added."});
    EXPECT_EQ(this->shown(), (QStringList{"Capital of France", "Capital of Spain", ""}));
}

TYPED_TEST(GetQuestionsView, ALongQuestionIsCutInTheListButShownAndStoredWhole) {
    using Doc = typename TestFixture::Doc;
    // The text has 320 + 4 = 324 characters. The list line keeps the first 300 after its number,
    // so the " end" tells a cut text from a whole one.
    const QString longText = QString(320, u'y') + QStringLiteral(" end");
    this->AddSection(Source<Doc>({longText}), "Unit");
    this->SaveTest();
    this->open({"own"});
    User user;
    user.rows = {0};
    this->getQuestions(user);
    EXPECT_EQ(user.listedLines, QStringList{QStringLiteral("  1. ") + QString(300, u'y')});
    EXPECT_EQ(TextsOf(*this->doc), (QStringList{"own", longText}));
    EXPECT_EQ(this->view->box(1)->text(), longText);
}

// Whatever goes wrong with the other test, the section window stays as it was.
TYPED_TEST(GetQuestionsView, NothingChangesWhenTheOtherTestGivesNothing) {
    using Doc = typename TestFixture::Doc;
    this->AddSection(Source<Doc>({}), "Empty");
    this->SaveTest();
    const QString garbage = this->m_dir.path() + "/GARBAGE.idx";
    {
        // The inner block closes the file, so its bytes are on disk before the command opens it.
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length is given because the second byte is zero; without it QByteArray would stop
        // there and write one byte instead of 15.
        f.write(QByteArray("\x02\x00 not an index", 15));
    }
    // Another test that has no section of the view's type.
    CQxIdxDoc other;
    other.SetNameAndDir("OTHER", this->m_dir.path() + u'/');
    other.SetDefaultPageSettings();
    // A group answer section matches neither view type of the suite, so this test can be read but
    // offers nothing to choose.
    other.AddSection(kGroupAnswer, 1, "Groups", ".001");
    ASSERT_TRUE(other.OnSaveDocument(this->m_dir.path() + "/OTHER.idx"));

    struct Case {
        const char* name;
        std::optional<QString> path;
        QStringList messages;
    };
    const Case cases[] = {
        {"file box cancelled", QString(), {}},
        {"unreadable index", garbage, {"Error reading test *.idx from disk"}},
        {"no section of the type",
         this->m_dir.path() + "/OTHER.idx",
         {"Test does not contain any sections of this type"}},
        {"empty section", std::nullopt, {"Empty section"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded messages outlive a case, so they are emptied to compare just those of the
        // current one.
        this->m_messages.clear();
        this->open({"one", "two", "three", "four"});
        // Four questions scroll to first question 2. Starting away from the top makes an unwanted
        // jump back to page one visible.
        this->view->OnVScroll(fw::ScrollCode::Bottom, 0);
        User user;
        user.rows = {0};
        this->getQuestions(user, c.path);
        EXPECT_EQ(this->m_messages.texts(), c.messages);
        EXPECT_EQ(TextsOf(*this->doc), (QStringList{"one", "two", "three", "four"}));
        EXPECT_FALSE(this->doc->IsModified());
        EXPECT_EQ(this->view->first(), 2);
        EXPECT_EQ(this->shown(), (QStringList{"two", "three", "four"}));
        EXPECT_EQ(this->rangeMax(), 2);
    }
}

// The views whose questions are more than a text and an answer.
class GetQuestionsOtherViews : public gqtest::GetQuestionsTest {
protected:
    // Runs the command from view over its document target.
    void getQuestions(CSectionFormView& view, User& user) {
        // The base class parameter lets one helper serve the four kinds of window. The tests
        // declare the document before the view, so the view is destroyed first.
        Drive(user, std::nullopt, [&] { EXPECT_TRUE(view.OnCommand(qx::cmd::kGetQuestions)); });
    }
    QString target(const char* ext) const { return m_dir.path() + "/TARGET" + ext; }

    fw::FakeClock clock{1, 0};
    fw::ScopedClock scopedClock{clock};
};

TEST_F(GetQuestionsOtherViews, AMultipleChoiceWindowOfFourGettingThreeRangesOneToSeven) {
    auto source = std::make_unique<CMultDoc>(QString());
    for (const QString& t : Numbered("src", 3))
        source->AddQuestion(t, {t + " a", t + " b", t + " c", t + " d", t + " e"}, 2);
    AddSection(std::move(source), "MC");
    SaveTest();
    auto doc = edtest::makeDoc<CMultDoc>(target(".001"), Numbered("own", 4));
    auto view = edtest::openView<CMultView>(*doc);
    // This view shows one question a page, so the maximum is the question count itself: 4 before
    // and 7 after.
    EXPECT_EQ(view->scrollBar()->maximum(), 4);
    User user;
    user.rows = {0, 1, 2};
    getQuestions(*view, user);
    EXPECT_EQ(user.caption, QStringLiteral("Multiple Choice Questions"));
    EXPECT_EQ(doc->GetQuestionCount(), 7);
    EXPECT_EQ(view->scrollBar()->maximum(), 7);
    EXPECT_EQ(view->first(), 1);
    EXPECT_EQ(view->box(0)->text(), QStringLiteral("own 1"));
    view->OnVScroll(fw::ScrollCode::Bottom, 0);
    // The bottom is question 7, the third one added. Choice box 3 then holds its "d" text and
    // radio 2 is the checked one.
    EXPECT_EQ(view->box(0)->text(), QStringLiteral("src 3"));
    EXPECT_EQ(view->choiceBox(3)->text(), QStringLiteral("src 3 d"));
    EXPECT_TRUE(view->correctRadio(2)->isChecked());
}

TEST_F(GetQuestionsOtherViews, TrueFalseAnswersArriveWithTheirRadios) {
    auto source = std::make_unique<CTfDoc>(QString());
    source->AddQuestion("Ice is cold.", "1");
    source->AddQuestion("Fire is wet.", "0");
    AddSection(std::move(source), "TF");
    SaveTest();
    auto doc = edtest::makeDoc<CTfDoc>(target(".001"), {"own"});
    auto view = edtest::openView<CTfView>(*doc);
    User user;
    // The rows are clicked in reverse; the statements still arrive in list order, each with its
    // own answer.
    user.rows = {1, 0};
    getQuestions(*view, user);
    EXPECT_EQ(user.caption, QStringLiteral("Tf Questions"));
    EXPECT_EQ(edtest::shownTexts(*view), (QStringList{"own", "Ice is cold.", "Fire is wet."}));
    EXPECT_TRUE(view->trueRadio(1)->isChecked());
    EXPECT_TRUE(view->falseRadio(2)->isChecked());
    EXPECT_EQ(view->scrollBar()->maximum(), 3); // three statements: 1 to 3
    // The first code belongs to the target's own statement, the other two are the source's "1" and
    // "0" carried over unchanged.
    QStringList codes;
    for (auto pos = doc->GetFirstQuestionPosition(); pos;)
        codes << doc->GetNextQuestion(pos)->m_strAnswer;
    EXPECT_EQ(codes, (QStringList{"1", "1", "0"}));
}

TEST_F(GetQuestionsOtherViews, AnAnswerGroupAndItsQuestionsArriveAsTheyAreListed) {
    auto source = std::make_unique<CGroupDoc>(QString());
    source->AddQuestion("[~ANSWER~]", {"Red", "Blue", "", "", ""}, 0);
    source->AddQuestion("sky?", {"", "", "", "", ""}, 1);
    source->AddQuestion("blood?", {"", "", "", "", ""}, 0);
    AddSection(std::move(source), "Colours");
    SaveTest();
    auto doc = std::make_unique<CGroupDoc>(target(".001"));
    doc->SetTitle("TARGET.001");
    auto view = edtest::openView<CGroupView>(*doc);
    User user;
    // The group itself is row 0 and takes no number, so row 2 is the line numbered 2, "blood?".
    // The question between them is not taken.
    user.rows = {0, 2};
    getQuestions(*view, user);
    EXPECT_EQ(user.listedLines,
              (QStringList{"ANSWERS:    A) Red    B) Blue", "  1. sky?", "  2. blood?"}));
    EXPECT_EQ(TextsOf(*doc), (QStringList{"[~ANSWER~]", "blood?"}));
    EXPECT_TRUE(view->box(0)->isReadOnly()); // the group's choices
    EXPECT_EQ(view->box(1)->text(), QStringLiteral("blood?"));
    // Numbers are counted anew in the target: "blood?" was 2 in the source list and is 1 here.
    EXPECT_EQ(view->label(1)->text(), QStringLiteral("1."));
    EXPECT_EQ(view->letterList(1)->currentIndex(), 0);
    EXPECT_EQ(view->scrollBar()->maximum(), 2);
}

TEST_F(GetQuestionsOtherViews, MatchingPairsKeepTheirNumbers) {
    auto source = std::make_unique<CMatchDoc>(QString());
    for (int i = 1; i <= 4; ++i)
        source->AddQuestion(QStringLiteral("left %1").arg(i), QStringLiteral("right %1").arg(i),
                            1000 + i);
    AddSection(std::move(source), "Pairs");
    SaveTest();
    auto doc = std::make_unique<CMatchDoc>(target(".001"));
    // The own pair has a number far from 1001 to 1004, so renumbering on arrival in either
    // direction would change the expected list.
    doc->AddQuestion("own", "own right", 7);
    doc->SetTitle("TARGET.001");
    auto view = edtest::openView<CMatchView>(*doc);
    User user;
    user.rows = {3, 0, 2, 1};
    getQuestions(*view, user);
    EXPECT_EQ(user.caption, QStringLiteral("Matching Questions"));
    std::vector<int> numbers;
    for (auto pos = doc->GetFirstQuestionPosition(); pos;)
        numbers.push_back(doc->GetNextQuestion(pos)->m_nNumber);
    EXPECT_EQ(numbers, (std::vector<int>{7, 1001, 1002, 1003, 1004}));
    // Five pairs with three on a page leave 3 as the last first pair.
    EXPECT_EQ(view->scrollBar()->maximum(), 3);
    EXPECT_EQ(view->answerBox(1)->text(), QStringLiteral("right 1"));
}

} // namespace
