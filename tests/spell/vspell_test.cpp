#include "spelltestsupport.h"

#include "spell/hunspelldictionary.h"
#include "spell/userdictionary.h"

#include "fw/core/configlocation.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using spelltest::ScriptedPrompt;
using spelltest::ViewSide;

namespace {

// The whole vocabulary of the tiny dictionary. A word missing here counts as misspelled, so texts
// in the tests below may use only these words where no question is expected.
const QStringList kWords = {"the", "quick", "brown", "fox",   "jumps",    "over",    "lazy", "dog",
                            "a",   "is",    "café",  "naïve", "question", "picture", "and"};

class SpellCheck : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        const QString base =
            spelltest::WriteDictionary(m_dir.path(), QStringLiteral("tiny"), kWords);
        auto opened = HunspellDictionary::Open(base + ".aff", base + ".dic");
        ASSERT_TRUE(opened.ok());
        // value() on the moved result hands the opened dictionary over to the control.
        m_spell.SetDictionary(std::move(opened).value());
        m_spell.SetPrompt(&m_prompt);
    }

    QTemporaryDir m_dir;
    ScriptedPrompt m_prompt;
    CVSpell m_spell;
    ViewSide m_view{m_spell};
};

TEST_F(SpellCheck, ReplacementOfAnotherLengthKeepsLaterSelectionsOnTheirWords) {
    // "quik" (4) becomes "quick" (5), "bron" (4) becomes "browns" (6): the control counts
    // in the corrected text, the view's shift brings each later word back onto its box.
    const QString text = QStringLiteral("the quik bron fox jumps ovr the dgo");
    // The answers are used in the order of the misspelled words. "browns" is not in kWords, yet it
    // brings no fifth question: a replacement is not checked again.
    m_prompt.Then(SpellAction::Change, QStringLiteral("quick"));
    m_prompt.Then(SpellAction::Change, QStringLiteral("browns"));
    m_prompt.Then(SpellAction::Change, QStringLiteral("over"));
    m_prompt.Then(SpellAction::Change, QStringLiteral("dog"));

    const QString box = m_view.CheckBox(text);

    ASSERT_EQ(m_view.Selections().size(), 4u);
    const QStringList bad = {"quik", "bron", "ovr", "dgo"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m_view.Selections()[size_t(i)].badWord, bad[i]);
        EXPECT_EQ(m_view.Selections()[size_t(i)].inBox, bad[i]) << "selection " << i;
    }
    // After "quik" -> "quick" the control places "bron" one further on, after "bron" ->
    // "browns" the next words three further on.
    EXPECT_EQ(m_view.Selections()[1].controlPosition, text.indexOf("bron") + 1);
    // "ovr" is at 24 in the box and at 27 for the control. The view's shift is -1 after "quick"
    // and -3 after "browns", and 27 - 3 leads back to 24.
    EXPECT_EQ(m_view.Selections()[2].controlPosition, text.indexOf("ovr") + 3);
    EXPECT_EQ(box, QStringLiteral("the quick browns fox jumps over the dog"));
    // The text event comes once, at the end of the check and not after each replacement. A check
    // that runs to its end reports no status.
    EXPECT_EQ(m_view.TextEvents(), 1);
    EXPECT_TRUE(m_view.Statuses().empty());
    // The prompt saw the text as corrected so far, with the word at the place it named.
    const SpellQuery& last = m_prompt.Asked().back();
    EXPECT_EQ(last.text.mid(last.position, last.length), QStringLiteral("dgo"));
}

TEST_F(SpellCheck, AFourLetterWordBecomingSixMovesLaterSelectionsTwoBack) {
    m_prompt.Then(SpellAction::Change, QStringLiteral("thesis"));
    m_prompt.Then(SpellAction::Ignore);
    // "dgo" starts at 5 in the box. The shift is 4 - 6 = -2, which takes the control's 7 back to
    // 5.
    m_view.CheckBox(QStringLiteral("tehx dgo"));
    ASSERT_EQ(m_view.Selections().size(), 2u);
    // The control reports "dgo" at 7 in "thesis dgo"; the box still holds "tehx dgo".
    EXPECT_EQ(m_view.Selections()[1].controlPosition, 7);
    EXPECT_EQ(m_view.Selections()[1].inBox, QStringLiteral("dgo"));
}

TEST_F(SpellCheck, ChangeAllReplacesLaterOccurrencesWithTheirOwnEvents) {
    // ChangeAll is remembered for the rest of the text, so two answers cover four misspelled
    // places. A third question would meet the empty script and cancel the check.
    m_prompt.Then(SpellAction::ChangeAll, QStringLiteral("the"));
    m_prompt.Then(SpellAction::Change, QStringLiteral("dog"));
    const QString box = m_view.CheckBox(QStringLiteral("teh fox and teh dgo and teh"));

    EXPECT_EQ(box, QStringLiteral("the fox and the dog and the"));
    // Asked once for "teh" and once for "dgo"; every occurrence was still shown.
    ASSERT_EQ(m_prompt.Asked().size(), 2u);
    EXPECT_EQ(m_prompt.Asked()[1].word, QStringLiteral("dgo"));
    ASSERT_EQ(m_view.Selections().size(), 4u);
    for (const auto& s : m_view.Selections())
        EXPECT_EQ(s.inBox, s.badWord);
    EXPECT_EQ(m_spell.GetChangeCount(), 0); // the text event took the count back to 0
}

// Cancelling sends a status but no text event, so nothing sets the change count back. CheckBox
// sees the 1 that is left and fetches the corrected text itself; that is how "quick" gets into the
// box.
TEST_F(SpellCheck, CancelKeepsTheCorrectionsAlreadyMade) {
    m_prompt.Then(SpellAction::Change, QStringLiteral("quick"));
    m_prompt.Then(SpellAction::Cancel);
    const QString box = m_view.CheckBox(QStringLiteral("the quik bron fox"));

    ASSERT_EQ(m_view.Statuses().size(), 1u);
    EXPECT_EQ(m_view.Statuses()[0], CVSpell::kStatusCancelled);
    EXPECT_EQ(m_view.TextEvents(), 0);
    EXPECT_EQ(m_spell.GetChangeCount(), 1);
    EXPECT_EQ(box, QStringLiteral("the quick bron fox"));
}

TEST_F(SpellCheck, IgnoreAllSkipsLaterOccurrencesIgnoreOnlyThisOne) {
    // The answers go to "zork", the first "dgo" and the second "dgo". The second "zork" is passed
    // over without a question, and without taking an answer from the script.
    m_prompt.Then(SpellAction::IgnoreAll);
    m_prompt.Then(SpellAction::Ignore);
    m_prompt.Then(SpellAction::Ignore);
    m_view.CheckBox(QStringLiteral("zork dgo zork dgo"));
    ASSERT_EQ(m_prompt.Asked().size(), 3u);
    EXPECT_EQ(m_prompt.Asked()[0].word, QStringLiteral("zork"));
    EXPECT_EQ(m_prompt.Asked()[1].word, QStringLiteral("dgo"));
    EXPECT_EQ(m_prompt.Asked()[2].word, QStringLiteral("dgo"));
    EXPECT_EQ(m_view.TextEvents(), 0); // nothing changed: no text event, box untouched
    EXPECT_EQ(m_view.Box(), QStringLiteral("zork dgo zork dgo"));
}

// Choosing Change is not enough to count as a change: neither an empty replacement nor the word
// itself raises the count, and an empty one does not delete the word.
TEST_F(SpellCheck, AnEmptyOrUnchangedReplacementChangesNothing) {
    m_prompt.Then(SpellAction::Change, QString());
    m_prompt.Then(SpellAction::Change, QStringLiteral("dgo"));
    m_view.CheckBox(QStringLiteral("quik dgo"));
    EXPECT_EQ(m_spell.GetChangeCount(), 0);
    EXPECT_EQ(m_view.Box(), QStringLiteral("quik dgo"));
}

// The line break turns into a space, so one word may become two, but the text gets no new line.
TEST_F(SpellCheck, AReplacementWithALineBreakStaysOneLine) {
    m_prompt.Then(SpellAction::Change, QStringLiteral("quick\nbrown"));
    EXPECT_EQ(m_view.CheckBox(QStringLiteral("quik fox")), QStringLiteral("quick brown fox"));
}

TEST_F(SpellCheck, FormatCodesAndTheBitmapReferenceAreNeverReported) {
    // The file name in the reference is not in the dictionary, and neither are the letters "b",
    // "e", "i" and "n" of the codes, so any of them read as a word would bring an extra question.
    // The codes must also come through the replacements unchanged.
    const QString text =
        QStringLiteral("{~C:\\PICS\\XQZWV.BMP:;100~}{!b!}Helo{!e!} the {!i!}wrld{!e!}{!n!}dog");
    m_prompt.Then(SpellAction::Change, QStringLiteral("Hello"));
    m_prompt.Then(SpellAction::Change, QStringLiteral("world"));
    const QString box = m_view.CheckBox(text);

    ASSERT_EQ(m_prompt.Asked().size(), 2u);
    EXPECT_EQ(m_prompt.Asked()[0].word, QStringLiteral("Helo"));
    EXPECT_EQ(m_prompt.Asked()[1].word, QStringLiteral("wrld"));
    EXPECT_EQ(box, QStringLiteral("{~C:\\PICS\\XQZWV.BMP:;100~}{!b!}Hello{!e!} the "
                                  "{!i!}world{!e!}{!n!}dog"));
}

TEST_F(SpellCheck, NonAsciiLettersArePartOfTheirWords) {
    // Windows-1252 letters as the section file gives them.
    m_prompt.Then(SpellAction::Change, QStringLiteral("café"));
    const QString box = m_view.CheckBox(QStringLiteral("a naïve caffé is Ærø"));
    ASSERT_GE(m_prompt.Asked().size(), 1u);
    EXPECT_EQ(m_prompt.Asked()[0].word, QStringLiteral("caffé"));
    EXPECT_EQ(m_view.Selections()[0].inBox, QStringLiteral("caffé"));
    // Suggestions come back as proper QString text, so the accented word can be compared directly.
    EXPECT_TRUE(m_prompt.Asked()[0].suggestions.contains(QStringLiteral("café")));
    // "Ærø" is one word, not three; the script is used up and cancels there.
    ASSERT_EQ(m_prompt.Asked().size(), 2u);
    EXPECT_EQ(m_prompt.Asked()[1].word, QStringLiteral("Ærø"));
    EXPECT_EQ(box, QStringLiteral("a naïve café is Ærø"));
}

TEST(SpellDictionaryEncoding, ALatin1DictionaryChecksAndSuggestsNonAsciiWords) {
    QTemporaryDir dir;
    // WriteDictionary encodes the words in Latin-1 and names that set in the .aff. Callers still
    // pass QStrings, so the conversion both ways is up to HunspellDictionary.
    const QString base = spelltest::WriteDictionary(dir.path(), QStringLiteral("latin"),
                                                    {"café", "naïve", "the"}, "ISO8859-1");
    auto opened = HunspellDictionary::Open(base + ".aff", base + ".dic");
    ASSERT_TRUE(opened.ok());
    // Only a reference: the result in opened keeps the dictionary alive and has to outlast it.
    HunspellDictionary& dictionary = *opened.value();
    EXPECT_TRUE(dictionary.Check(QStringLiteral("café")));
    EXPECT_TRUE(dictionary.Check(QStringLiteral("naïve")));
    // The accent matters: "cafe" is a different word from "café".
    EXPECT_FALSE(dictionary.Check(QStringLiteral("cafe")));
    EXPECT_TRUE(dictionary.Suggest(QStringLiteral("caffé")).contains(QStringLiteral("café")));
    // A word that set cannot hold is not in it (and does not crash the engine).
    EXPECT_FALSE(dictionary.Check(QStringLiteral("ĉafé")));
}

TEST(SpellDictionaryOpen, MissingOrNonRegularFilesAreRefused) {
    QTemporaryDir dir;
    const QString base = spelltest::WriteDictionary(dir.path(), QStringLiteral("ok"), {"the"});
    EXPECT_FALSE(HunspellDictionary::Open(base + ".aff", dir.path() + "/none.dic").ok());
    EXPECT_FALSE(HunspellDictionary::Open(dir.path() + "/none.aff", base + ".dic").ok());
    QDir().mkpath(dir.path() + "/folder.dic");
    EXPECT_FALSE(HunspellDictionary::Open(base + ".aff", dir.path() + "/folder.dic").ok());
    // The same two files open when paired with each other, so the refusals above came from the
    // other half.
    EXPECT_TRUE(HunspellDictionary::Open(base + ".aff", base + ".dic").ok());
}

// The located dictionary: the spelling check finds it itself, with the user's words.
class LocatedSpellCheck : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        // The word list and the ini file are shared with other tests: a leftover word would
        // suppress a question, and a leftover name would select another dictionary.
        QFile::remove(UserDictionary::Path());
        QFile::remove(fw::ConfigLocation::filePath("quendrix.ini"));
        m_spell.SetPrompt(&m_prompt);
        // No SetDictionary() here. The folder is still empty, so a test that needs a dictionary
        // has to write en_US into it before its first check.
        m_spell.SetDictionaryFolder(m_folder.path());
    }
    void TearDown() override {
        QFile::remove(UserDictionary::Path());
        QFile::remove(fw::ConfigLocation::filePath("quendrix.ini"));
    }

    QTemporaryDir m_folder;
    ScriptedPrompt m_prompt;
    CVSpell m_spell;
    ViewSide m_view{m_spell};
};

TEST_F(LocatedSpellCheck, AMissingDictionaryGivesAnErrorStatusAndAsksNothing) {
    m_view.CheckBox(QStringLiteral("the quik fox"));
    ASSERT_EQ(m_view.Statuses().size(), 1u);
    // The status is positive for this error, and it is sent before any question is asked.
    EXPECT_GT(m_view.Statuses()[0], 0);
    EXPECT_TRUE(m_prompt.Asked().empty());
    // Still there when the text is empty: the view reports it for any box.
    m_view.CheckBox(QString());
    // ViewSide keeps statuses from one CheckBox to the next, so 2 means one for each call.
    EXPECT_EQ(m_view.Statuses().size(), 2u);
}

TEST_F(LocatedSpellCheck, AddWritesTheUserListInTheConfigFolderOnlyAndItCountsNextTime) {
    spelltest::WriteDictionary(m_folder.path(), QStringLiteral("en_US"), kWords);
    QTemporaryDir elsewhere;
    const QString oldCurrent = QDir::currentPath();
    // Runs the check from another current folder, so a list written to a relative path would turn
    // up there. The old folder is set again before the checks below and before the temporary one
    // is deleted.
    QDir::setCurrent(elsewhere.path());
    m_prompt.Then(SpellAction::Add);
    m_view.CheckBox(QStringLiteral("the Quendrix fox and Quendrix"));
    QDir::setCurrent(oldCurrent);

    EXPECT_EQ(m_prompt.Asked().size(), 1u); // the added word counts at once
    EXPECT_FALSE(QFileInfo::exists(elsewhere.path() + "/user.dic"));
    EXPECT_FALSE(QFileInfo::exists(m_folder.path() + "/user.dic"));
    UserDictionary user;
    ASSERT_TRUE(user.Load().ok());
    EXPECT_EQ(user.Words(), QStringList{"Quendrix"});

    // Another form opened later knows the word from the list.
    ScriptedPrompt prompt;
    // A new control with a new prompt shares nothing with the first but the files on disk. Its
    // empty script cancels at "quik", the only word it asks about.
    CVSpell other;
    other.SetPrompt(&prompt);
    other.SetDictionaryFolder(m_folder.path());
    ViewSide view(other);
    view.CheckBox(QStringLiteral("Quendrix quik"));
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0].word, QStringLiteral("quik"));
}

// WouldReport tells beforehand whether checking a text would raise any event, by this
// check's Ignore All and Change All words and the words the user added, and asks nothing.
TEST_F(LocatedSpellCheck, WouldReportIsWhetherTheCheckOfTheTextRaisesAnEvent) {
    spelltest::WriteDictionary(m_folder.path(), QStringLiteral("en_US"), kWords);
    int events = 0;
    for (auto signal : {&CVSpell::wordFound, &CVSpell::wordReplaced, &CVSpell::textReady,
                        &CVSpell::statusChanged})
        QObject::connect(&m_spell, signal, [&events] { ++events; });
    m_prompt.Then(SpellAction::IgnoreAll);
    m_prompt.Then(SpellAction::ChangeAll, QStringLiteral("quick"));
    m_prompt.Then(SpellAction::Add);
    m_view.CheckBox(QStringLiteral("zork quik Quendrix"));
    ASSERT_EQ(m_prompt.Asked().size(), 3u);

    struct Row {
        const char* text;
        bool reports;
    };
    const Row rows[] = {
        {"the quick fox", false},
        {"zork and zork", false},     // Ignore All
        {"the quik fox", true},       // Change All replaces it
        {"Quendrix is a dog", false}, // added
        {"the dgo", true},
        {"{!b!}dgo{!e!}", true},
        {"{!q!}{!z!}{!e!}", false}, // codes only
        {"{~C:\\PICS\\QZZX.BMP:;100~}the fox", false},
        {"{~C:\\PICS\\QZZX.BMP:;100~}the fxo", true},
        {"2nd H2O", false},
        {"", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const QString text = QString::fromUtf8(r.text);
        const size_t asked = m_prompt.Asked().size();
        events = 0;
        EXPECT_EQ(m_spell.WouldReport(text), r.reports);
        EXPECT_EQ(events, 0);
        EXPECT_EQ(m_prompt.Asked().size(), asked);
        m_prompt.Then(SpellAction::Ignore);
        m_view.CheckBox(text);
        EXPECT_EQ(events > 0, r.reports);
    }
}

TEST_F(LocatedSpellCheck, WouldReportAnyTextWithoutADictionary) {
    // The check of any text, an empty one too, reports the error.
    EXPECT_TRUE(m_spell.WouldReport(QStringLiteral("the fox")));
    EXPECT_TRUE(m_spell.WouldReport(QString()));
    EXPECT_TRUE(m_prompt.Asked().empty());
}

TEST_F(LocatedSpellCheck, AUserListThatCannotBeReadOrWrittenStopsTheCheckWithAnError) {
    const QString base =
        spelltest::WriteDictionary(m_folder.path(), QStringLiteral("en_US"), kWords);
    struct Case {
        const char* what;
        bool folderAtList;    // a folder stands where the list would be
        bool configUnderFile; // the config folder cannot be made
    };
    const Case cases[] = {{"list unreadable", true, false}, {"folder not made", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The config folder comes from this variable, so the old value is kept to be put back at
        // the end of the case.
        const QByteArray oldConfig = qgetenv("QUENDRIX_CONFIG_DIR");
        QTemporaryDir scratch;
        if (c.configUnderFile) {
            // A folder cannot be made beneath a regular file, so creating "file/config" has to
            // fail. The block closes the file before the check starts.
            QFile blocker(scratch.path() + "/file");
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
            qputenv("QUENDRIX_CONFIG_DIR", QFile::encodeName(scratch.path() + "/file/config"));
        }
        if (c.folderAtList) {
            ASSERT_TRUE(QDir().mkpath(UserDictionary::Path()));
        }

        ScriptedPrompt prompt;
        prompt.Then(SpellAction::Change, QStringLiteral("quick"));
        prompt.Then(SpellAction::Add);
        CVSpell spell;
        spell.SetPrompt(&prompt);
        // Given directly, so that the dictionary works in both cases and only the user list can
        // fail.
        spell.SetDictionary(HunspellDictionary::Open(base + ".aff", base + ".dic").value());
        ViewSide view(spell);
        const QString box = view.CheckBox(QStringLiteral("quik zork dgo"));

        if (c.folderAtList)
            QDir(UserDictionary::Path()).removeRecursively();
        // Restored before the ASSERT below: a fatal failure returns from the test at once and
        // would leave the changed folder to the tests that follow.
        qputenv("QUENDRIX_CONFIG_DIR", oldConfig);

        ASSERT_EQ(view.Statuses().size(), 1u);
        EXPECT_EQ(view.Statuses()[0], CVSpell::kStatusUserListNotWritten);
        EXPECT_EQ(prompt.Asked().size(), 2u); // stopped at "zork": "dgo" was never asked
        // The correction made before the failed Add is kept, as it is after a cancel.
        EXPECT_EQ(box, QStringLiteral("quick zork dgo"));
    }
}

} // namespace

namespace {

// Hostile texts: a "word" far longer than any dictionary word, and a text of a thousand
// misspelled words; the check answers each and ends.
TEST_F(SpellCheck, VeryLongWordsAndManyMisspellingsEndCleanly) {
    // The view reads the word's length as a 16-bit number, and 20000 is still below its limit of
    // 32767.
    const QString longWord(20000, u'q');
    m_prompt.Then(SpellAction::Ignore);
    m_view.CheckBox(QStringLiteral("the ") + longWord + QStringLiteral(" fox"));
    ASSERT_EQ(m_prompt.Asked().size(), 1u);
    EXPECT_EQ(m_prompt.Asked()[0].length, 20000);
    EXPECT_EQ(m_view.Selections()[0].inBox.size(), 20000);

    QString many;
    // Gives "zqax", "zqbx" and so on to "zqzx", then starts over: 26 different words. Repeats are
    // asked about again because the answer is Change and not ChangeAll.
    for (int i = 0; i < 1000; ++i)
        many += QStringLiteral("zq%1x ").arg(QChar(u'a' + i % 26));
    // Exactly one answer for each word; one question too many would cancel, and one too few would
    // show in the count. m_prompt keeps its single question from the first half.
    ScriptedPrompt prompt;
    for (int i = 0; i < 1000; ++i)
        prompt.Then(SpellAction::Change, QStringLiteral("dog"));
    m_spell.SetPrompt(&prompt);
    const QString box = m_view.CheckBox(many);
    EXPECT_EQ(prompt.Asked().size(), 1000u);
    // Each replacement is one character shorter than its word, so by the last one the control's
    // positions are 999 behind the box's. An offset lost on the way would leave scraps of the old
    // words.
    EXPECT_EQ(box, QStringLiteral("dog ").repeated(1000));
}

} // namespace
