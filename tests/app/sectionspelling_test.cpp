// A teacher checks the spelling of an Essay section in the program's windows: the prompt
// dialog answers as clicked, the corrections saved and seen again, the added word known the
// next time. With QX_SHOT_DIR set (under a real display) the screen is saved at each prompt.
#include "editors/dialogspellprompt.h"
#include "editors/essayview.h"
#include "editors/sectionspelling.h"
#include "editors/spellpromptdlg.h"
#include "model/essaydoc.h"
#include "spell/spellprompt.h"
#include "spell/spelltestsupport.h"
#include "spell/userdictionary.h"
#include "fw/ui/modalrunner.h"
#include "fw/ui/questionedit.h"
#include "app/apptestsupport.h"
#include "commandids.h"
#include "messagecatalogue.h"
#include "spelldialogs.h"

#include <QAbstractButton>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

namespace {

class SectionSpelling : public apptest::AppFixture {
protected:
    CEssayView* openEssay() {
        start({path("BIO.idx")});
        activeTestView()->sectionList()->setCurrentRow(0);
        EXPECT_TRUE(run(qx::cmd::kViewSection));
        auto* view = activeFrame() ? dynamic_cast<CEssayView*>(activeFrame()->view()) : nullptr;
        EXPECT_NE(view, nullptr);
        if (view) // the dictionary as the program finds it, in a folder of the test's
            view->spelling().spell().SetDictionaryFolder(m_dictionaries.path());
        return view;
    }

    // Plays the teacher at each prompt: notes the word, saves the screen when asked to,
    // then does what the script says (Change to the text given, else Add).
    ModalRunner::Hook teacher(std::vector<QString> changes) {
        return [this, changes](QDialog& d) mutable {
            auto& dlg = dynamic_cast<CSpellPromptDlg&>(d);
            dlg.ensureInitialized();
            m_words << dlg.control<QLineEdit>(qx::res::kIdSpellWord)->text();
            shoot(dlg, QStringLiteral("prompt-%1.png").arg(m_words.size()));
            const QString change = changes.empty() ? QString() : changes.front();
            if (!changes.empty())
                changes.erase(changes.begin());
            if (!change.isEmpty()) {
                dlg.control<QLineEdit>(qx::res::kIdSpellChangeTo)->setText(change);
                dlg.control<QAbstractButton>(qx::res::kIdSpellChange)->click();
            } else {
                dlg.control<QAbstractButton>(qx::res::kIdSpellAdd)->click();
            }
            return dlg.result();
        };
    }

    void shoot(QDialog& dlg, const QString& name) {
        const QString shots = qEnvironmentVariable("QX_SHOT_DIR");
        if (shots.isEmpty())
            return;
        dlg.show();
        for (int i = 0; i < 20; ++i)
            apptest::flushEvents();
        QGuiApplication::primaryScreen()->grabWindow(0).save(shots + u'/' + name);
    }

    QTemporaryDir m_dictionaries;
    QStringList m_words;
    DialogSpellPrompt m_prompt;
    ScopedSpellPrompt m_scopedPrompt{m_prompt};
};

TEST_F(SectionSpelling, CorrectOneAddTheOtherSaveAndReopen) {
    spelltest::WriteDictionary(m_dictionaries.path(), "en_US",
                               {"the", "cell", "is", "unit", "of", "life", "name", "two"});
    apptest::makeTest(
        dir.path(), "BIO",
        {{0, "Cells", ".001", {"The cel is the unit of life.", "Name two organeles."}}});
    CEssayView* essay = openEssay();
    ASSERT_NE(essay, nullptr);
    if (app->mainFrame())
        app->mainFrame()->show();
    {
        ModalRunner::Scoped hook(teacher({"cell"}));
        ASSERT_TRUE(run(qx::cmd::kCheckSpelling));
    }
    EXPECT_EQ(m_words, (QStringList{"cel", "organeles"}));
    EXPECT_EQ(sink.texts(), QStringList{QString::fromLatin1(qx::msg::kSpellingComplete)});
    EXPECT_EQ(essay->box(0)->text(), "The cell is the unit of life.");
    EXPECT_TRUE(essay->GetSectionDoc()->IsModified());
    ASSERT_TRUE(run(qx::cmd::kFileSave));
    EXPECT_FALSE(essay->GetSectionDoc()->IsModified());
    stop();

    // The word list is the config folder's, and nowhere else.
    UserDictionary user;
    ASSERT_TRUE(user.Load());
    EXPECT_TRUE(user.Contains("organeles"));
    EXPECT_TRUE(UserDictionary::Path().startsWith(fw_configDir()));
    EXPECT_FALSE(QFile::exists(path("user.dic")));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("user.dic")));

    CEssayDoc saved(path("BIO.001"));
    ASSERT_TRUE(saved.LoadFile(2));
    QString text, answer;
    auto pos = saved.GetFirstQuestionPosition();
    saved.GetNextQuestion(pos)->GetQuestion(text, answer);
    EXPECT_EQ(text, "The cell is the unit of life.");

    // Opened again: nothing left to ask about.
    sink.clear();
    m_words.clear();
    CEssayView* again = openEssay();
    ASSERT_NE(again, nullptr);
    {
        ModalRunner::Scoped hook(teacher({}));
        ASSERT_TRUE(run(qx::cmd::kCheckSpelling));
    }
    EXPECT_TRUE(m_words.isEmpty()) << m_words.join(u',').toStdString();
    EXPECT_EQ(again->box(0)->text(), "The cell is the unit of life.");
    EXPECT_EQ(sink.texts(), QStringList{QString::fromLatin1(qx::msg::kSpellingComplete)});
    EXPECT_FALSE(again->GetSectionDoc()->IsModified());
}

} // namespace
