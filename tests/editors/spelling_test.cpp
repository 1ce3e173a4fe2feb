// The spelling check of the Essay and Identification views: the real Hunspell engine on a
// tiny dictionary, a scripted prompt that notes where the view stands at each word.
#include "editortestsupport.h"
#include "spell/spelltestsupport.h"

#include "editors/groupview.h"
#include "editors/matchview.h"
#include "editors/multview.h"
#include "editors/sectionspelling.h"
#include "editors/tfview.h"
#include "model/groupdoc.h"
#include "model/matchdoc.h"
#include "model/multdoc.h"
#include "model/tfdoc.h"
#include "spell/hunspelldictionary.h"

#include "commandids.h"
#include "messagecatalogue.h"

#include <QTemporaryDir>

#include <functional>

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

// A scripted prompt that notes each step; replies from the script, else Ignore.
class WatchingPrompt : public spelltest::ScriptedPrompt {
public:
    std::function<Step(const SpellQuery&)> watch;
    SpellReply Ask(const SpellQuery& query) override {
        steps.push_back(watch(query));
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

    Step where(const SpellQuery& q) const {
        auto& view = *this->view;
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
