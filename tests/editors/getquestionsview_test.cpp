#include "editors/editortestsupport.h"
#include "editors/getquestionstestsupport.h"
#include "fw/ui/pagingscrollbar.h"

#include "commandids.h"

#include <QFile>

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
        view.reset();
        doc = edtest::makeDoc<Doc>(m_dir.path() + "/TARGET.001", texts, "own answer");
        view = edtest::openView<View>(*doc);
    }
    // The command as the menu runs it.
    void getQuestions(User& user, std::optional<QString> path = std::nullopt) {
        Drive(user, path, [&] { EXPECT_TRUE(view->OnCommand(qx::cmd::kGetQuestions)); });
    }
    QStringList shown() const { return edtest::shownTexts(*view); }
    void type(int slot, const QString& more) {
        view->FocusSlot(slot);
        edtest::typeAtEnd(view->box(slot), more);
    }
    int rangeMax() const { return view->scrollBar()->maximum(); }

    ~GetQuestionsView() override {
        view.reset();
        edtest::flushEvents();
    }

    fw::FakeClock clock{1, 0};
    fw::ScopedClock scopedClock{clock};
    std::unique_ptr<Doc> doc;
    std::unique_ptr<View> view;
};

using ViewTypes =
    ::testing::Types<std::pair<CEssayDoc, CEssayView>, std::pair<CIdentDoc, CIdentView>>;
TYPED_TEST_SUITE(GetQuestionsView, ViewTypes);

// A source test with one section of the view's type holding texts.
template <class Doc> std::unique_ptr<Doc> Source(const QStringList& texts) {
    auto doc = std::make_unique<Doc>(QString());
    for (const QString& t : texts)
        doc->AddQuestion(t, QStringLiteral("answer to ") + t);
    return doc;
}

TYPED_TEST(GetQuestionsView, AppendsInListOrderAfterStoringThePageAndKeepsThePageShown) {
    using Doc = typename TestFixture::Doc;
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
    user.rows = {8, 1, 4}; // clicked out of order
    this->getQuestions(user);
    EXPECT_EQ(TextsOf(*this->doc),
              (QStringList{"own 1", "own 2 edited", "own 3", "own 4", "src 2", "src 5", "src 9"}));
    EXPECT_TRUE(this->doc->IsModified());
    // The page stays; the range reaches the new last page (seven questions, three a page).
    EXPECT_EQ(this->view->first(), 1);
    EXPECT_EQ(this->shown(), (QStringList{"own 1", "own 2 edited", "own 3"}));
    EXPECT_EQ(this->rangeMax(), 5);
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
    this->AddSection(Source<Doc>({"CAPITAL OF FRANCE", "Capital of Spain", "capital of spain"}),
                     "Unit");
    this->SaveTest();
    this->open({"Capital of"});
    this->type(0, " France");
    User user;
    user.rows = {0, 1, 2};
    this->getQuestions(user);
    EXPECT_EQ(TextsOf(*this->doc), (QStringList{"Capital of France", "Capital of Spain"}));
    EXPECT_EQ(this->m_messages.texts(),
              QStringList{"One or more duplicate questions were selected. The duplicates were "
                          "not added."});
    EXPECT_EQ(this->shown(), (QStringList{"Capital of France", "Capital of Spain", ""}));
}

TYPED_TEST(GetQuestionsView, ALongQuestionIsCutInTheListButShownAndStoredWhole) {
    using Doc = typename TestFixture::Doc;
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
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x02\x00 not an index", 15));
    }
    // Another test that has no section of the view's type.
    CQxIdxDoc other;
    other.SetNameAndDir("OTHER", this->m_dir.path() + u'/');
    other.SetDefaultPageSettings();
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
        this->m_messages.clear();
        this->open({"one", "two", "three", "four"});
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

} // namespace
