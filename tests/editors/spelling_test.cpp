// The spelling check of the Essay and Identification views: the real Hunspell engine on a
// tiny dictionary, a scripted prompt that notes where the view stands at each word.
#include "editortestsupport.h"
#include "spell/spelltestsupport.h"

#include "editors/essayview.h"
#include "editors/groupview.h"
#include "editors/identview.h"
#include "editors/matchview.h"
#include "editors/multview.h"
#include "editors/sectionspelling.h"
#include "editors/tfview.h"
#include "model/essaydoc.h"
#include "model/groupdoc.h"
#include "model/identdoc.h"
#include "model/matchdoc.h"
#include "model/multdoc.h"
#include "model/tfdoc.h"
#include "spell/hunspelldictionary.h"

#include "commandids.h"
#include "messagecatalogue.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

using edtest::text;

namespace {

const QStringList kWords = {"the",    "question", "answer", "quick", "brown",    "fox", "and",
                            "thesis", "dog",      "café",   "naïve", "naïvetés", "is"};

// What the view showed when the prompt was asked about a word.
struct Step {
    QString word;
    int first;        // the page's first question
    int slot;         // the question box holding the word's selection, -1 the answer window
    int answerOf;     // the question whose answer the window shows (0 when closed)
    QString selected; // the text selected there
};

// A scripted prompt that notes each step; replies for the word when it has one, else from
// the script, else Ignore.
class WatchingPrompt : public spelltest::ScriptedPrompt {
public:
    std::function<Step(const SpellQuery&)> watch;
    std::map<QString, SpellReply> byWord;
    SpellReply Ask(const SpellQuery& query) override {
        steps.push_back(watch(query));
        if (const auto known = byWord.find(query.word); known != byWord.end())
            return known->second;
        if (m_replies.empty())
            return {SpellAction::Ignore, {}};
        SpellReply reply = m_replies.front();
        m_replies.erase(m_replies.begin());
        return reply;
    }
    void Reply(SpellAction action, QString replacement = {}) {
        m_replies.push_back({action, std::move(replacement)});
    }
    std::vector<Step> steps;

private:
    std::vector<SpellReply> m_replies;
};

// The boxes a step may find its word selected in: the page's boxes (the first of every slot,
// then the second...), then the choices of a Multiple Choice question (1 to 5 after its
// question box).
template <class View> std::vector<fw::QuestionEdit*> watchedBoxes(const View& view) {
    std::vector<fw::QuestionEdit*> boxes;
    for (int j = 0; j < view.BoxCount(); ++j)
        boxes.push_back(view.box(j));
    if constexpr (requires { view.choiceBox(0); })
        for (int i = 0; i < CChoiceQuestion::kChoiceCount; ++i)
            boxes.push_back(view.choiceBox(i));
    return boxes;
}

// Where view stands when the prompt is asked q.
template <class View> Step whereIn(View& view, const SpellQuery& q) {
    Step step{q.word, view.first(), -2, 0, {}};
    auto selectedIn = [](fw::QuestionEdit* box) {
        int a = 0, b = 0;
        box->selection(a, b);
        return box->text().mid(a, b - a);
    };
    if constexpr (requires { view.answersOpen(); }) {
        if (view.answersOpen()) {
            step.answerOf = view.answerQuestion();
            const QString s = selectedIn(view.answerDlg().answerBox());
            if (!s.isEmpty()) {
                step.slot = -1;
                step.selected = s;
            }
        }
    }
    const std::vector<fw::QuestionEdit*> boxes = watchedBoxes(view);
    for (size_t i = 0; i < boxes.size() && step.slot == -2; ++i) {
        const QString s = selectedIn(boxes[i]);
        if (!s.isEmpty()) {
            step.slot = int(i);
            step.selected = s;
        }
    }
    return step;
}

template <class Fixture> class SpellingTest : public Fixture {
protected:
    void open(const QStringList& texts, const QStringList& answers) {
        Fixture::open(texts, answers);
        attach();
    }
    // The tiny dictionary and the watching prompt on the view's spelling component.
    void attach() {
        ASSERT_TRUE(m_dir.isValid());
        const QString base = spelltest::WriteDictionary(m_dir.path(), "tiny", kWords);
        auto opened = HunspellDictionary::Open(base + ".aff", base + ".dic");
        ASSERT_TRUE(opened.ok());
        CVSpell& spell = this->view->spelling().spell();
        spell.SetDictionary(std::move(opened).value());
        spell.SetPrompt(&prompt);
        prompt.watch = [this](const SpellQuery& q) { return where(q); };
    }

    Step where(const SpellQuery& q) const { return whereIn(*this->view, q); }

    QStringList messages() const { return this->sink.texts(); }
    // The texts once the page is stored (as saving does): a corrected box is stored then.
    QStringList storedTexts() {
        this->view->OnUpdate(nullptr, 0, nullptr);
        return this->texts();
    }

    QTemporaryDir m_dir;
    WatchingPrompt prompt;
};

using EssaySpelling = SpellingTest<edtest::EssayFixture>;
using IdentSpelling = SpellingTest<edtest::IdentFixture>;
using TfSpelling = SpellingTest<edtest::ViewFixture<CTfDoc, CTfView>>;

// A section of type Doc and its view of type View, shown once the document is filled.
template <class Doc, class View>
struct SectionBase : ::testing::Test, protected edtest::RecordedRun {
    void show() {
        view = std::make_unique<View>();
        view->SetDocument(doc.get());
        view->OnInitialUpdate();
    }
    ~SectionBase() override {
        view.reset();
        edtest::flushEvents();
    }
    // Item n of the section (from 1), or null.
    typename Doc::Question* item(int n) {
        auto pos = doc->GetFirstQuestionPosition();
        for (int i = 1; pos; ++i) {
            typename Doc::Question* q = doc->GetNextQuestion(pos);
            if (i == n)
                return q;
        }
        return nullptr;
    }
    std::unique_ptr<Doc> doc = std::make_unique<Doc>(QStringLiteral("/nonexistent/TEST.002"));
    std::unique_ptr<View> view;
};

// A section whose items are a text and five choices (Multiple Choice, Group Answer).
template <class Doc, class View> struct ChoiceBase : SectionBase<Doc, View> {
    using Choices = CChoiceQuestion::Choices;
    void open(const std::vector<std::pair<QString, Choices>>& items) {
        for (const auto& [text, choices] : items)
            this->doc->AddQuestion(text, choices, 0);
        this->show();
    }
    // Item n's text and choices as stored, once the page is stored.
    QStringList stored(int n) {
        this->view->OnUpdate(nullptr, 0, nullptr);
        QString text;
        Choices choices;
        int answer = 0;
        this->item(n)->GetQuestion(text, choices, answer);
        QStringList out{text};
        for (const QString& c : choices)
            out << c;
        return out;
    }
};
using MultBase = ChoiceBase<CMultDoc, CMultView>;
using MultSpelling = SpellingTest<MultBase>;

// A Matching section: pairs of a question and its answer.
struct MatchBase : SectionBase<CMatchDoc, CMatchView> {
    void open(const QStringList& questions, const QStringList& answers) {
        for (qsizetype i = 0; i < questions.size(); ++i)
            doc->AddQuestion(questions[i], answers.value(i), int(i + 1));
        show();
    }
    QStringList texts() {
        QStringList out;
        for (int n = 1; item(n); ++n)
            out << item(n)->m_strQuestion << item(n)->m_strAnswer;
        return out;
    }
};
using MatchSpelling = SpellingTest<MatchBase>;

// A Group Answer section: "[~ANSWER~]" items are answer groups.
using GroupBase = ChoiceBase<CGroupDoc, CGroupView>;
using GroupSpelling = SpellingTest<GroupBase>;
const QString kGroup = QStringLiteral("[~ANSWER~]");

// Question k holds the misspelled word "qzz" + letter k, its answer "azz" + letter k.
QStringList misspelt(const char* head, int n) {
    QStringList out;
    for (int k = 0; k < n; ++k)
        out << QStringLiteral("the %1%2 question")
                   .arg(QString::fromLatin1(head))
                   .arg(QChar(u'a' + k));
    return out;
}

struct WalkCase {
    int n;
    int startAt;            // the question a Find made the page start at (1: none)
    std::vector<int> pages; // the page of question k
    std::vector<int> boxes; // the box of question k
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.n << " questions from page " << c.startAt;
}

class SpellWalk : public EssaySpelling, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(SpellWalk, EveryQuestionThenItsAnswerInTheBoxThePageShowsIt) {
    const WalkCase& c = GetParam();
    open(misspelt("qzz", c.n), misspelt("azz", c.n));
    if (c.startAt > 1) {
        view->OnFindNext(misspelt("qzz", c.n)[c.startAt - 1], true);
        ASSERT_EQ(view->first(), c.startAt);
    }

    view->OnCheckSpelling();

    ASSERT_EQ(prompt.steps.size(), size_t(2 * c.n));
    for (int k = 1; k <= c.n; ++k) {
        SCOPED_TRACE(k);
        const Step& q = prompt.steps[size_t(2 * (k - 1))];
        const Step& a = prompt.steps[size_t(2 * (k - 1) + 1)];
        EXPECT_EQ(q.word, QStringLiteral("qzz%1").arg(QChar(u'a' + k - 1)));
        EXPECT_EQ(q.first, c.pages[size_t(k - 1)]);
        EXPECT_EQ(q.slot, c.boxes[size_t(k - 1)]);
        EXPECT_EQ(q.selected, q.word);
        EXPECT_EQ(a.word, QStringLiteral("azz%1").arg(QChar(u'a' + k - 1)));
        EXPECT_EQ(a.slot, -1);
        EXPECT_EQ(a.answerOf, k);
        EXPECT_EQ(a.selected, a.word);
    }
    EXPECT_FALSE(view->answersOpen());
    EXPECT_EQ(messages(), QStringList{text(qx::msg::kSpellingComplete)});
    EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Information);
    EXPECT_FALSE(doc->IsModified()); // nothing was changed
}

INSTANTIATE_TEST_SUITE_P(Pages, SpellWalk,
                         ::testing::Values(WalkCase{5, 1, {1, 2, 3, 3, 3}, {0, 0, 0, 1, 2}},
                                           WalkCase{4, 1, {1, 2, 2, 2}, {0, 0, 1, 2}},
                                           WalkCase{3, 1, {1, 1, 1}, {0, 1, 2}},
                                           WalkCase{2, 1, {1, 1}, {0, 1}}, WalkCase{1, 1, {1}, {0}},
                                           // A short section shown from its second question is
                                           // checked from the page from question 1.
                                           WalkCase{2, 2, {1, 1}, {0, 1}},
                                           WalkCase{3, 2, {1, 1, 1}, {0, 1, 2}}));

TEST_F(EssaySpelling, AnEmptySectionIsCompleteAtOnce) {
    open({}, {});
    view->OnCheckSpelling();
    view->OnCheckSpellingSingle();
    view->OnAnswers();
    view->OnCheckSpellingSingle();
    EXPECT_TRUE(prompt.steps.empty());
    EXPECT_EQ(messages(), QStringList(3, text(qx::msg::kSpellingComplete)));
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(EssaySpelling, AReplacementOfAnotherLengthKeepsLaterSelectionsOnTheirWords) {
    open({"tehx dgo qzza the bron", "fine"}, {"the answer", "the answer"});
    prompt.Reply(SpellAction::Change, "thesis"); // 4 letters become 6
    prompt.Reply(SpellAction::Ignore);
    prompt.Reply(SpellAction::Change, "fox"); // 4 become 3
    prompt.Reply(SpellAction::Change, "brown");

    view->OnCheckSpelling();

    ASSERT_EQ(prompt.steps.size(), 5u); // and "fine" of question 2
    const QStringList words = {"tehx", "dgo", "qzza", "bron", "fine"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(prompt.steps[i].word, words[qsizetype(i)]);
        EXPECT_EQ(prompt.steps[i].selected, words[qsizetype(i)]) << "the box's own text";
        EXPECT_EQ(prompt.steps[i].slot, 0);
    }
    EXPECT_EQ(prompt.steps[4].slot, 1);
    EXPECT_EQ(storedTexts(), (QStringList{"thesis dgo fox the brown", "fine"}));
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(EssaySpelling, ChangeAllReplacesEveryOccurrenceInTheBox) {
    open({"qzza and qzza and dgo and qzza"}, {"the answer"});
    prompt.Reply(SpellAction::ChangeAll, "quick");
    prompt.Reply(SpellAction::Change, "dog");
    view->OnCheckSpelling();
    ASSERT_EQ(prompt.steps.size(), 2u);
    EXPECT_EQ(prompt.steps[1].selected, "dgo");
    EXPECT_EQ(storedTexts(), QStringList{"quick and quick and dog and quick"});
}

TEST_F(EssaySpelling, ChangeAllHoldsForTheRestOfTheCheckAndNoLonger) {
    open({"the qzza", "qzza and the dog"}, {"the answer", "the answer"});
    prompt.Reply(SpellAction::ChangeAll, "quick");
    view->OnCheckSpelling();
    ASSERT_EQ(prompt.steps.size(), 1u); // question 2 was changed without asking
    EXPECT_EQ(storedTexts(), (QStringList{"the quick", "quick and the dog"}));

    // The next check asks again.
    view->FocusSlot(0);
    type(0, " qzza");
    prompt.Reply(SpellAction::Ignore);
    view->OnCheckSpellingSingle();
    ASSERT_EQ(prompt.steps.size(), 2u);
    EXPECT_EQ(prompt.steps[1].word, "qzza");
    EXPECT_EQ(view->box(0)->text(), "the quick qzza");
}

TEST_F(EssaySpelling, IgnoreAllHoldsForTheRestOfTheCheckAndNoLonger) {
    open({"the qzza", "qzza and the dog"}, {"the answer", "qzza"});
    prompt.Reply(SpellAction::IgnoreAll);
    view->OnCheckSpelling();
    ASSERT_EQ(prompt.steps.size(), 1u); // question 2 and the answer were left without asking
    EXPECT_EQ(storedTexts(), (QStringList{"the qzza", "qzza and the dog"}));

    // The next check asks again, as it does after Change All.
    view->FocusSlot(1);
    prompt.Reply(SpellAction::Ignore);
    view->OnCheckSpellingSingle();
    ASSERT_EQ(prompt.steps.size(), 2u);
    EXPECT_EQ(prompt.steps[1].word, "qzza");
    prompt.Reply(SpellAction::Ignore);
    prompt.Reply(SpellAction::Ignore);
    prompt.Reply(SpellAction::Ignore);
    view->OnCheckSpelling();
    EXPECT_EQ(prompt.steps.size(), 5u); // each of the three asked again
}

TEST_F(EssaySpelling, CancelKeepsWhatWasCorrectedAndEndsWithoutTheCompletion) {
    open({"qzza and tehx", "bron"}, {"azza", "the answer"});
    prompt.Reply(SpellAction::Change, "quick");
    prompt.Reply(SpellAction::Cancel);

    view->OnCheckSpelling();

    ASSERT_EQ(prompt.steps.size(), 2u); // question 1's answer and question 2 never asked
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(view->answersOpen());
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(texts(), (QStringList{"quick and tehx", "bron"}));
    EXPECT_EQ(answers(), (QStringList{"azza", "the answer"}));
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(EssaySpelling, AnAnswerCorrectedInTheAnswerWindowIsInTheSection) {
    open({"the question", "the question"}, {"the anwser", "brwn fox"});
    prompt.Reply(SpellAction::Change, "answer");
    prompt.Reply(SpellAction::Cancel); // the second answer: its window still stores it

    view->OnCheckSpelling();

    EXPECT_EQ(answers(), (QStringList{"the answer", "brwn fox"}));
    EXPECT_FALSE(view->answersOpen());
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(EssaySpelling, SingleCheckTakesTheFocusedBoxOrTheOpenAnswerWindow) {
    open({"qzza", "qzzb", "qzzc"}, {"azza", "azzb", "azzc"});
    view->FocusSlot(1);
    prompt.Reply(SpellAction::Change, "quick");
    view->OnCheckSpellingSingle();
    ASSERT_EQ(prompt.steps.size(), 1u);
    EXPECT_EQ(prompt.steps[0].slot, 1);
    EXPECT_EQ(view->box(1)->text(), "quick");
    EXPECT_TRUE(view->box(1)->isModified());

    // With the window open its answer is checked, though a question box has the focus.
    view->OnAnswers();
    view->FocusSlot(2);
    prompt.Reply(SpellAction::Change, "answer");
    view->OnCheckSpellingSingle();
    ASSERT_EQ(prompt.steps.size(), 2u);
    EXPECT_EQ(prompt.steps[1].slot, -1);
    EXPECT_EQ(prompt.steps[1].word, "azzc");
    EXPECT_TRUE(view->answersOpen());
    view->OnAnswers();
    EXPECT_EQ(storedTexts(), (QStringList{"qzza", "quick", "qzzc"}));
    EXPECT_EQ(answers(), (QStringList{"azza", "azzb", "answer"}));
    EXPECT_EQ(messages(), QStringList(2, text(qx::msg::kSpellingComplete)));
}

TEST_F(EssaySpelling, CodesAndThePictureReferenceAreNeverReported) {
    const QString head = QStringLiteral("{~C:\\PICS\\QZZX.BMP:;100~}");
    open({head + "{!b!}qzza{!e!}{!n!}the{!i!}dgo{!e!}"}, {"{!u!}azza{!e!}"});
    prompt.Reply(SpellAction::Change, "quick");
    prompt.Reply(SpellAction::Change, "dog");
    prompt.Reply(SpellAction::Change, "answer");
    view->OnCheckSpelling();
    ASSERT_EQ(prompt.steps.size(), 3u);
    EXPECT_EQ(prompt.steps[0].word, "qzza");
    EXPECT_EQ(prompt.steps[1].selected, "dgo");
    EXPECT_EQ(storedTexts(), QStringList{head + "{!b!}quick{!e!}{!n!}the{!i!}dog{!e!}"});
    EXPECT_EQ(answers(), QStringList{"{!u!}answer{!e!}"});
}

TEST_F(EssaySpelling, WordsWithNonAsciiLettersAreSelectedWhole) {
    open({"naïvf café qzza"}, {"the answer"});
    prompt.Reply(SpellAction::Change, "naïvetés"); // 5 letters become 8
    prompt.Reply(SpellAction::Change, "quick");
    view->OnCheckSpelling();
    ASSERT_EQ(prompt.steps.size(), 2u);
    EXPECT_EQ(prompt.steps[0].selected, "naïvf");
    EXPECT_EQ(prompt.steps[1].selected, "qzza");
    EXPECT_EQ(storedTexts(), QStringList{"naïvetés café quick"});
}

TEST_F(EssaySpelling, AReplacementTheFileCannotHoldIsLeftOutWithTheMessage) {
    open({"qzza dog"}, {"the answer"});
    prompt.Reply(SpellAction::Change, QStringLiteral("qu\u03b1ick"));
    view->OnCheckSpelling();
    EXPECT_EQ(storedTexts(), QStringList{"quick dog"});
    EXPECT_EQ(messages(),
              (QStringList{text(qx::msg::kCharactersLeftOut), text(qx::msg::kSpellingComplete)}));
}

TEST_F(EssaySpelling, AMissingDictionaryGivesTheErrorAndTheFormStaysUsable) {
    open({"the question", "qzzb"}, {"the answer", "azzb"});
    QTemporaryDir empty;
    CVSpell& spell = view->spelling().spell();
    spell.SetDictionary(nullptr);
    spell.SetDictionaryFolder(empty.path());

    view->OnCheckSpelling();
    EXPECT_EQ(messages(), QStringList{text(qx::msg::kSpellingError)});
    EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Exclamation);
    EXPECT_FALSE(view->spelling().Running());

    // An answer typed in the open window is stored when the error closes it.
    sink.clear();
    view->OnAnswers();
    fw::QuestionEdit* answer = view->answerDlg().answerBox();
    QTextCursor c = answer->textCursor();
    c.movePosition(QTextCursor::End);
    answer->setTextCursor(c);
    answer->textCursor().insertText(" typed");
    view->OnCheckSpellingSingle();
    EXPECT_EQ(messages(), QStringList{text(qx::msg::kSpellingError)});
    EXPECT_FALSE(view->answersOpen());
    EXPECT_EQ(answers(), (QStringList{"the answer typed", "azzb"}));
    EXPECT_TRUE(prompt.steps.empty());

    // The commands stay on for the next try.
    fw::CommandState state{qx::cmd::kCheckSpelling};
    ASSERT_TRUE(view->OnUpdateCommand(state));
    EXPECT_TRUE(state.enabled);
}

TEST_F(EssaySpelling, AnErrorWhileAnAnswerIsCheckedStoresItAsItStoodAndStops) {
    // Add cannot write the user's word list: the config folder would lie under a file.
    const QByteArray oldConfig = qgetenv("QUENDRIX_CONFIG_DIR");
    QTemporaryDir scratch;
    QFile blocker(scratch.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    qputenv("QUENDRIX_CONFIG_DIR", QFile::encodeName(scratch.path() + "/file/config"));
    open({"the qzza", "qzzb"}, {"brwn azza", "azzb"});
    prompt.Reply(SpellAction::Change, "quick");
    prompt.Reply(SpellAction::Change, "brown");
    prompt.Reply(SpellAction::Add);

    view->OnCheckSpelling();
    qputenv("QUENDRIX_CONFIG_DIR", oldConfig);

    ASSERT_EQ(prompt.steps.size(), 3u); // question 2 never checked
    EXPECT_EQ(messages(), QStringList{text(qx::msg::kSpellingError)});
    EXPECT_FALSE(view->answersOpen());
    EXPECT_EQ(storedTexts(), (QStringList{"the quick", "qzzb"}));
    EXPECT_EQ(answers(), (QStringList{"brwn azza", "azzb"}));
    // The window's box was left as the error found it, so opening it again stores nothing.
    view->OnAnswers();
    view->OnAnswers();
    EXPECT_EQ(answers(), (QStringList{"brwn azza", "azzb"}));
}

TEST_F(IdentSpelling, TheWalkAndTheAnswerWindowAsInEssay) {
    open(misspelt("qzz", 4), misspelt("azz", 4));
    prompt.Reply(SpellAction::Ignore);
    prompt.Reply(SpellAction::Ignore);
    prompt.Reply(SpellAction::Ignore);
    prompt.Reply(SpellAction::Ignore);
    prompt.Reply(SpellAction::Ignore);
    prompt.Reply(SpellAction::Ignore);
    prompt.Reply(SpellAction::Change, "quick"); // question 4 (slot 2 of the page from 2)
    prompt.Reply(SpellAction::Change, "answer");
    view->OnCheckSpelling();
    ASSERT_EQ(prompt.steps.size(), 8u);
    EXPECT_EQ(prompt.steps[6].first, 2);
    EXPECT_EQ(prompt.steps[6].slot, 2);
    EXPECT_EQ(prompt.steps[7].answerOf, 4);
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(texts().back(), "the quick question");
    EXPECT_EQ(answers().back(), "the answer question");
    EXPECT_EQ(messages(), QStringList{text(qx::msg::kSpellingComplete)});
}

TEST_F(TfSpelling, StatementsOnlyPageByPage) {
    open(misspelt("qzz", 4), {"1", "0", "1", "0"});
    view->OnCheckSpelling();
    ASSERT_EQ(prompt.steps.size(), 4u); // the answers are no texts to check
    const int pages[] = {1, 2, 2, 2};
    const int boxes[] = {0, 0, 1, 2};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(prompt.steps[k].first, pages[k]) << k;
        EXPECT_EQ(prompt.steps[k].slot, boxes[k]) << k;
        EXPECT_EQ(prompt.steps[k].selected, prompt.steps[k].word) << k;
    }
    EXPECT_EQ(messages(), QStringList{text(qx::msg::kSpellingComplete)});

    prompt.Reply(SpellAction::Change, "quick");
    view->FocusSlot(1);
    view->OnCheckSpellingSingle();
    EXPECT_EQ(prompt.steps.back().slot, 1);
    EXPECT_EQ(storedTexts()[2], "the quick question");
}

TEST_F(MultSpelling, EachQuestionThenItsChoicesAToE) {
    MultBase::open({{"the qzza", {"azza", "the", "bzza", "", "czza"}},
                    {"the qzzb", {"dzza", "", "", "", ""}}});
    attach();
    prompt.Reply(SpellAction::Ignore);
    prompt.Reply(SpellAction::Ignore);
    prompt.Reply(SpellAction::Change, "brown"); // choice C
    view->OnCheckSpelling();

    ASSERT_EQ(prompt.steps.size(), 6u);
    const char* words[] = {"qzza", "azza", "bzza", "czza", "qzzb", "dzza"};
    const int pages[] = {1, 1, 1, 1, 2, 2};
    const int boxes[] = {0, 1, 3, 5, 0, 1}; // 0 the question, 1 to 5 the choices
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(prompt.steps[i].word, words[i]);
        EXPECT_EQ(prompt.steps[i].first, pages[i]);
        EXPECT_EQ(prompt.steps[i].slot, boxes[i]);
    }
    EXPECT_EQ(stored(1), (QStringList{"the qzza", "azza", "the", "brown", "", "czza"}));
    EXPECT_EQ(messages(), QStringList{text(qx::msg::kSpellingComplete)});
}

TEST_F(MultSpelling, EndingOnTheQuestionLeavesItsChoicesAndSingleTakesTheFocusedChoice) {
    MultBase::open({{"the qzza", {"azza", "bzza", "", "", ""}}});
    attach();
    prompt.Reply(SpellAction::Cancel);
    view->OnCheckSpelling();
    ASSERT_EQ(prompt.steps.size(), 1u);
    EXPECT_TRUE(messages().isEmpty());

    emit view->choiceBox(1)->focusTaken(); // the teacher clicks into choice B
    ASSERT_EQ(view->focusSlot(), 2);
    prompt.Reply(SpellAction::Change, "brown");
    view->OnCheckSpellingSingle();
    ASSERT_EQ(prompt.steps.size(), 2u);
    EXPECT_EQ(prompt.steps[1].word, "bzza");
    EXPECT_EQ(prompt.steps[1].slot, 2);
    EXPECT_EQ(stored(1), (QStringList{"the qzza", "azza", "brown", "", "", ""}));
    EXPECT_EQ(messages(), QStringList{text(qx::msg::kSpellingComplete)});
}

TEST_F(MatchSpelling, EachPairQuestionThenAnswerInItsRow) {
    MatchBase::open(misspelt("qzz", 4), misspelt("azz", 4));
    attach();
    for (int i = 0; i < 7; ++i)
        prompt.Reply(SpellAction::Ignore);
    prompt.Reply(SpellAction::Change, "quick"); // the last answer
    view->OnCheckSpelling();

    ASSERT_EQ(prompt.steps.size(), 8u);
    const int pages[] = {1, 1, 2, 2, 2, 2, 2, 2};
    const int boxes[] = {0, 3, 0, 3, 1, 4, 2, 5}; // rows 0 to 2, their answers 3 to 5
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(prompt.steps[i].word,
                  QStringLiteral("%1zz%2").arg(i % 2 ? 'a' : 'q').arg(QChar(u'a' + int(i / 2))));
        EXPECT_EQ(prompt.steps[i].first, pages[i]);
        EXPECT_EQ(prompt.steps[i].slot, boxes[i]);
        EXPECT_EQ(prompt.steps[i].selected, prompt.steps[i].word);
    }
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(texts().back(), "the quick question");
    EXPECT_EQ(messages(), QStringList{text(qx::msg::kSpellingComplete)});

    // Single: the focused answer box.
    view->FocusSlot(4);
    prompt.Reply(SpellAction::Change, "answer");
    view->OnCheckSpellingSingle();
    EXPECT_EQ(prompt.steps.back().slot, 4);
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(texts()[5], "the answer question"); // question 3's answer
}

TEST_F(GroupSpelling, QuestionsInTheirBoxesAnswerGroupsOnTheirChoices) {
    GroupBase::open({{kGroup, {"qzza", "bzzb", "", "", ""}},
                     {"the qzzc", {}},
                     {"the question", {}},
                     {kGroup, {"", "dzzd", "", "", ""}}});
    attach();
    prompt.Reply(SpellAction::Change, "quick"); // choice A of the first group
    view->OnCheckSpelling();

    ASSERT_EQ(prompt.steps.size(), 4u);
    const char* words[] = {"qzza", "bzzb", "qzzc", "dzzd"};
    const int pages[] = {1, 1, 2, 2};
    const int boxes[] = {0, 0, 0, 2};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(prompt.steps[i].word, words[i]);
        EXPECT_EQ(prompt.steps[i].first, pages[i]);
        EXPECT_EQ(prompt.steps[i].slot, boxes[i]);
        EXPECT_EQ(prompt.steps[i].selected, words[i]); // in the group's box, as it shows it
    }
    EXPECT_EQ(stored(1), (QStringList{kGroup, "quick", "bzzb", "", "", ""}));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(messages(), QStringList{text(qx::msg::kSpellingComplete)});
}

TEST_F(GroupSpelling, SingleChecksAGroupsChoicesOnlyWhenTheTargetIsAGroup) {
    GroupBase::open({{kGroup, {"qzza", "", "", "", ""}}, {"the qzzc", {"qzzx", "", "", "", ""}}});
    attach();
    // The empty third box: its target is the last item, a question, whose stored choices are
    // no answers to check.
    view->FocusSlot(2);
    view->OnCheckSpellingSingle();
    EXPECT_TRUE(prompt.steps.empty());
    EXPECT_EQ(messages(), QStringList{text(qx::msg::kSpellingComplete)});
    EXPECT_FALSE(doc->IsModified());

    // The group's box: its choices, and the box shows the correction at once.
    view->FocusSlot(0);
    prompt.Reply(SpellAction::Change, "quick");
    view->OnCheckSpellingSingle();
    ASSERT_EQ(prompt.steps.size(), 1u);
    EXPECT_EQ(prompt.steps[0].word, "qzza");
    EXPECT_EQ(stored(1)[1], "quick");
    EXPECT_TRUE(view->box(0)->text().contains("quick"));

    // A question's box: its text.
    view->FocusSlot(1);
    prompt.Reply(SpellAction::Change, "quick");
    view->OnCheckSpellingSingle();
    EXPECT_EQ(prompt.steps.back().word, "qzzc");
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(stored(2)[0], "the quick");
    EXPECT_EQ(stored(2)[1], "qzzx");
}

// ---------------------------------------------------------------------------------------
// The whole check of every type over a section longer than a page, where most questions
// hold nothing to ask about and the answers given change what later questions report.

// An item in every type's terms: its text and a second text (the answer, Matching's answer,
// choice A; an answer group's choices A and B are the two texts). True/False keeps no
// second text, and neither does a Group Answer question.
struct WalkItem {
    QString text;
    QString second;
    bool group = false; // an answer group in Group Answer, a question elsewhere
};

// What a type keeps of an item, as read back from the section.
QStringList kept(const CEssayDoc*, const WalkItem& i) {
    return {i.text, i.second};
}
QStringList kept(const CIdentDoc*, const WalkItem& i) {
    return {i.text, i.second};
}
QStringList kept(const CTfDoc*, const WalkItem& i) {
    return {i.text};
}
QStringList kept(const CMatchDoc*, const WalkItem& i) {
    return {i.text, i.second};
}
QStringList kept(const CMultDoc*, const WalkItem& i) {
    return {i.text, i.second, "", "", "", ""};
}
QStringList kept(const CGroupDoc*, const WalkItem& i) {
    if (i.group)
        return {kGroup, i.text, i.second, "", "", ""};
    return {i.text};
}

void add(CEssayDoc& doc, const WalkItem& i) {
    doc.AddQuestion(i.text, i.second);
}
void add(CIdentDoc& doc, const WalkItem& i) {
    doc.AddQuestion(i.text, i.second);
}
void add(CTfDoc& doc, const WalkItem& i) {
    doc.AddQuestion(i.text, "1");
}
void add(CMatchDoc& doc, const WalkItem& i) {
    doc.AddQuestion(i.text, i.second, doc.GetQuestionCount() + 1);
}
void add(CMultDoc& doc, const WalkItem& i) {
    doc.AddQuestion(i.text, {i.second, "", "", "", ""}, 0);
}
void add(CGroupDoc& doc, const WalkItem& i) {
    if (i.group)
        doc.AddQuestion(kGroup, {i.text, i.second, "", "", ""}, 0);
    else
        doc.AddQuestion(i.text, {}, 0);
}

QStringList read(const CEssayQuestion& q) {
    QString t, a;
    q.GetQuestion(t, a);
    return {t, a};
}
QStringList read(const CIdentQuestion& q) {
    QString t, a;
    q.GetQuestion(t, a);
    return {t, a};
}
QStringList read(const CTfQuestion& q) {
    QString t, a;
    q.GetQuestion(t, a);
    return {t};
}
QStringList read(const CMatchQuestion& q) {
    return {q.m_strQuestion, q.m_strAnswer};
}
QStringList read(const CChoiceQuestion& q) {
    QStringList out{q.m_strText};
    for (const QString& c : q.m_strChoices)
        out << c;
    return out;
}
QStringList read(const CGroupQuestion& q) {
    return q.IsAnswerGroup() ? read(static_cast<const CChoiceQuestion&>(q))
                             : QStringList{q.m_strText};
}

// The section before the check and what it holds after, item by item. The tiny
// dictionary knows "the", "question", "answer", "and", "dog", "is"...; the prompt changes
// "qzzb" to "quick", gives "qzzd" Change All to "fox", adds "dgo" to the user's words,
// gives "bzzg" Ignore All, changes "azzk" to "brown" and ignores the rest.
struct WalkRow {
    WalkItem before;
    WalkItem after;
};
const QString kMarkupOnly = QStringLiteral("{~C:\\PICS\\QZZX.BMP:;100~}{!b!}{!e!}");
const std::vector<WalkRow> kWalk = {
    {{"the question", "the answer", true}, {"the question", "the answer", true}},
    {{"the qzzb question", "the answer"}, {"the quick question", "the answer"}},
    {{"the question", "the answer"}, {"the question", "the answer"}},
    {{"the qzzd and dgo", "the answer"}, {"the fox and dgo", "the answer"}},
    // Changed without asking: Change All of an earlier question.
    {{"the question", "the qzzd", true}, {"the question", "the fox", true}},
    {{"qzzd is the dgo", "the answer"}, {"fox is the dgo", "the answer"}},
    // Nothing to ask: a word added, markup only, a word ignored.
    {{"the dgo", "the dgo"}, {"the dgo", "the dgo"}},
    {{kMarkupOnly, "{!u!}{!e!}", true}, {kMarkupOnly, "{!u!}{!e!}", true}},
    {{"the bzzg", "the answer"}, {"the bzzg", "the answer"}},
    {{"the bzzg", "the bzzg"}, {"the bzzg", "the bzzg"}},
    {{"the question", "the azzk", true}, {"the question", "the brown", true}},
    {{"the qzzl", "the answer"}, {"the qzzl", "the answer"}},
    {{"the question", "the answer"}, {"the question", "the answer"}},
    {{"the question", "the azzn"}, {"the question", "the azzn"}},
};

// A prompt as the walk expects it: the word, the page's first question, the box (-1 the
// answer window) and the question whose answer the window shows (0 closed).
struct Prompted {
    const char* word;
    int first;
    int slot;
    int answerOf;
};

// A section of one type with its view, filled from kWalk.
class Walker {
public:
    virtual ~Walker() = default;
    virtual CSectionFormView& view() = 0;
    virtual CSectionDoc& doc() = 0;
    virtual Step where(const SpellQuery& q) = 0;
    // Each item as kept, once the page is stored.
    virtual std::vector<QStringList> stored() = 0;
    virtual std::vector<QStringList> expected() const = 0;
    // Types more at the end of the second text of the question in slot, where the view
    // shows it (the answer window opened on it, the answer box, choice A); false in a view
    // that shows none.
    virtual bool typeSecond(int slot, const QString& more) = 0;
    virtual bool answersOpen() = 0;
};

template <class Doc, class View> class WalkerOf : public Walker {
public:
    WalkerOf() {
        for (const WalkRow& r : kWalk)
            add(m_doc, r.before);
        m_doc.SetTitle(QStringLiteral("TEST.001"));
        m_view.SetDocument(&m_doc);
        m_view.OnInitialUpdate();
    }
    ~WalkerOf() override { edtest::flushEvents(); }
    CSectionFormView& view() override { return m_view; }
    CSectionDoc& doc() override { return m_doc; }
    Step where(const SpellQuery& q) override { return whereIn(m_view, q); }
    std::vector<QStringList> stored() override {
        m_view.OnUpdate(nullptr, 0, nullptr);
        std::vector<QStringList> out;
        for (auto pos = m_doc.GetFirstQuestionPosition(); pos;)
            out.push_back(read(*m_doc.GetNextQuestion(pos)));
        return out;
    }
    std::vector<QStringList> expected() const override {
        std::vector<QStringList> out;
        for (const WalkRow& r : kWalk)
            out.push_back(kept(&m_doc, r.after));
        return out;
    }
    bool typeSecond(int slot, const QString& more) override {
        if constexpr (requires { m_view.answersOpen(); }) {
            m_view.FocusSlot(slot);
            m_view.OnAnswers();
            edtest::typeAtEnd(m_view.answerDlg().answerBox(), more);
            return true;
        } else if constexpr (std::is_same_v<View, CMatchView>) {
            edtest::typeAtEnd(m_view.answerBox(slot), more);
            return true;
        } else if constexpr (std::is_same_v<View, CMultView>) {
            edtest::typeAtEnd(m_view.choiceBox(0), more);
            return true;
        }
        return false;
    }
    bool answersOpen() override {
        if constexpr (requires { m_view.answersOpen(); })
            return m_view.answersOpen();
        return false;
    }

private:
    Doc m_doc{QStringLiteral("/nonexistent/TEST.001")};
    View m_view;
};

struct WalkTypeCase {
    const char* name;
    std::function<std::unique_ptr<Walker>()> make;
    std::vector<Prompted> prompts;
    // Where the prompt finds a question's second text: the answer window (-1), the box so
    // many after the question's (Matching's answer box, choice A), or nowhere (-2).
    int secondBox;
    int lastFirst; // the page the check ends on
    int lastFocus; // and its focused box
};

// What the teacher did before the check: nothing, or typed words into a question (and its
// second text) that are not yet stored, on the first page or on the page from question 6.
enum class Before { Nothing, TypedOnFirstPage, TypedOnPageSix };

void PrintTo(const WalkTypeCase& c, std::ostream* os) {
    *os << c.name;
}

template <class Doc, class View> std::function<std::unique_ptr<Walker>()> walker() {
    return [] { return std::make_unique<WalkerOf<Doc, View>>(); };
}

class SpellWalkEveryType : public ::testing::TestWithParam<std::tuple<WalkTypeCase, Before>>,
                           protected edtest::RecordedRun {
protected:
    void SetUp() override {
        // Add writes the user's word list: into a folder of this test's own.
        ASSERT_TRUE(m_config.isValid());
        m_oldConfig = qgetenv("QUENDRIX_CONFIG_DIR");
        qputenv("QUENDRIX_CONFIG_DIR", QFile::encodeName(m_config.path()));
        const QString base = spelltest::WriteDictionary(m_dir.path(), "tiny", kWords);
        auto opened = HunspellDictionary::Open(base + ".aff", base + ".dic");
        ASSERT_TRUE(opened.ok());
        m_walker = std::get<0>(GetParam()).make();
        CVSpell& spell = m_walker->view().spelling().spell();
        spell.SetDictionary(std::move(opened).value());
        spell.SetPrompt(&m_prompt);
        m_prompt.watch = [this](const SpellQuery& q) { return m_walker->where(q); };
        m_prompt.byWord = {{"qzzb", {SpellAction::Change, "quick"}},
                           {"qzzd", {SpellAction::ChangeAll, "fox"}},
                           {"dgo", {SpellAction::Add, {}}},
                           {"bzzg", {SpellAction::IgnoreAll, {}}},
                           {"azzk", {SpellAction::Change, "brown"}}};
    }
    void TearDown() override {
        m_walker.reset();
        qputenv("QUENDRIX_CONFIG_DIR", m_oldConfig);
    }

    QTemporaryDir m_dir;
    QTemporaryDir m_config;
    QByteArray m_oldConfig;
    WatchingPrompt m_prompt;
    std::unique_ptr<Walker> m_walker;
};

TEST_P(SpellWalkEveryType, AsksInOrderStoresTheAnswersAndEndsOnTheLastPage) {
    const auto& [c, before] = GetParam();
    CSectionFormView& view = m_walker->view();
    std::vector<Prompted> prompts = c.prompts;
    std::vector<QStringList> expected = m_walker->expected();
    if (before != Before::Nothing) {
        // Question t, in slot of the page shown; its prompts come after those of question 2
        // (question 3) or of question 4 (question 6); in Multiple Choice the first page is
        // question 1's, before any prompt.
        const bool first = before == Before::TypedOnFirstPage;
        const int slot = first ? view.PageSize() - 1 : 0;
        const int t = first ? view.PageSize() : 6;
        const size_t at = first ? (t == 1 ? 0 : 1) : 3;
        if (!first) {
            view.OnVScroll(fw::ScrollCode::ThumbPosition, t);
            view.OnVScroll(fw::ScrollCode::EndScroll, 0);
        }
        ASSERT_EQ(view.first() + slot, t);
        view.FocusSlot(slot);
        edtest::typeAtEnd(view.box(slot), " qzzf");
        expected[size_t(t - 1)][0] += " qzzf";
        std::vector<Prompted> typed = {{"qzzf", t, 0, 0}};
        if (m_walker->typeSecond(slot, " azzf")) {
            expected[size_t(t - 1)][1] += " azzf";
            typed.push_back({"azzf", t, c.secondBox, c.secondBox == -1 ? t : 0});
        }
        prompts.insert(prompts.begin() + ptrdiff_t(at), typed.begin(), typed.end());
    }

    view.OnCheckSpelling();

    ASSERT_EQ(m_prompt.steps.size(), prompts.size());
    for (size_t i = 0; i < prompts.size(); ++i) {
        SCOPED_TRACE(i);
        const Step& s = m_prompt.steps[i];
        EXPECT_EQ(s.word, prompts[i].word);
        EXPECT_EQ(s.first, prompts[i].first);
        EXPECT_EQ(s.slot, prompts[i].slot);
        EXPECT_EQ(s.answerOf, prompts[i].answerOf);
        EXPECT_EQ(s.selected, s.word);
    }
    EXPECT_EQ(view.first(), c.lastFirst);
    EXPECT_EQ(view.focusSlot(), c.lastFocus);
    EXPECT_FALSE(m_walker->answersOpen());
    EXPECT_EQ(sink.texts(), QStringList{text(qx::msg::kSpellingComplete)});
    EXPECT_TRUE(m_walker->doc().IsModified());
    EXPECT_EQ(m_walker->stored(), expected);
}

std::string WalkName(const ::testing::TestParamInfo<std::tuple<WalkTypeCase, Before>>& info) {
    const char* const before[] = {"AsStored", "TypedOnFirstPage", "TypedOnPageSix"};
    return std::string(std::get<0>(info.param).name) + before[int(std::get<1>(info.param))];
}

// Essay and Identification check each answer in the answer window after its question;
// Matching the answer box of the row (3 to 5); Multiple Choice choice A (box 1) on the
// question's own page; Group Answer an answer group's choices in its box.
const std::vector<Prompted> kAnswerWindowPrompts = {
    {"qzzb", 2, 0, 0},    {"qzzd", 4, 0, 0},  {"dgo", 4, 0, 0},    {"bzzg", 9, 0, 0},
    {"azzk", 11, -1, 11}, {"qzzl", 12, 0, 0}, {"azzn", 12, -1, 14}};

INSTANTIATE_TEST_SUITE_P(
    Types, SpellWalkEveryType,
    ::testing::Combine(
        ::testing::Values(WalkTypeCase{"Essay", walker<CEssayDoc, CEssayView>(),
                                       kAnswerWindowPrompts, -1, 12, 2},
                          WalkTypeCase{"Identification", walker<CIdentDoc, CIdentView>(),
                                       kAnswerWindowPrompts, -1, 12, 2},
                          WalkTypeCase{"TrueFalse",
                                       walker<CTfDoc, CTfView>(),
                                       {{"qzzb", 2, 0, 0},
                                        {"qzzd", 4, 0, 0},
                                        {"dgo", 4, 0, 0},
                                        {"bzzg", 9, 0, 0},
                                        {"qzzl", 12, 0, 0}},
                                       -2,
                                       12,
                                       2},
                          WalkTypeCase{"Matching",
                                       walker<CMatchDoc, CMatchView>(),
                                       {{"qzzb", 2, 0, 0},
                                        {"qzzd", 4, 0, 0},
                                        {"dgo", 4, 0, 0},
                                        {"bzzg", 9, 0, 0},
                                        {"azzk", 11, 3, 0},
                                        {"qzzl", 12, 0, 0},
                                        {"azzn", 12, 5, 0}},
                                       3,
                                       12,
                                       2},
                          WalkTypeCase{"MultipleChoice",
                                       walker<CMultDoc, CMultView>(),
                                       {{"qzzb", 2, 0, 0},
                                        {"qzzd", 4, 0, 0},
                                        {"dgo", 4, 0, 0},
                                        {"bzzg", 9, 0, 0},
                                        {"azzk", 11, 1, 0},
                                        {"qzzl", 12, 0, 0},
                                        {"azzn", 14, 1, 0}},
                                       1,
                                       14,
                                       0},
                          WalkTypeCase{"GroupAnswer",
                                       walker<CGroupDoc, CGroupView>(),
                                       {{"qzzb", 2, 0, 0},
                                        {"qzzd", 4, 0, 0},
                                        {"dgo", 4, 0, 0},
                                        {"bzzg", 9, 0, 0},
                                        {"azzk", 11, 0, 0},
                                        {"qzzl", 12, 0, 0}},
                                       -2,
                                       12,
                                       2}),
        ::testing::Values(Before::Nothing, Before::TypedOnFirstPage, Before::TypedOnPageSix)),
    WalkName);

TEST(SpellSlot, TheBoxOfQuestionKAsTheLastPagesShowThem) {
    struct Row {
        int n, k, size, slot;
    };
    const Row rows[] = {{5, 1, 3, 0}, {5, 3, 3, 0},  {5, 4, 3, 1}, {5, 5, 3, 2}, {2, 2, 3, 1},
                        {3, 3, 3, 2}, {10, 9, 3, 1}, {7, 7, 1, 0}, {1, 1, 3, 0}};
    for (const Row& r : rows)
        EXPECT_EQ(CSectionFormView::SpellSlot(r.n, r.k, r.size), r.slot)
            << r.n << " " << r.k << " " << r.size;
}

} // namespace
