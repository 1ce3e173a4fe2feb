/*
 * Drives the spelling prompt through DialogSpellPrompt::Ask without a person at the screen. A
 * scoped ModalRunner hook receives the dialog, lets the test work its controls and hands back the
 * dialog's result, and Ask answers with a SpellReply. The tests cover what the dialog shows, the
 * reply each button gives, when a change is refused and where the dialog opens. The widget given
 * to KeepClearOf outlives a single dialog, so the placement test has to reset it at its end.
 */
#include "editors/dialogspellprompt.h"
#include "editors/spellpromptdlg.h"
#include "fw/ui/modalrunner.h"

#include "spelldialogs.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>

namespace {

SpellQuery Query() {
    SpellQuery q;
    q.text = QStringLiteral("The quik brown fox");
    // Counted from 0, the word starts after "The " and covers positions 4 to 7.
    q.position = 4;
    q.length = 4;
    q.word = QStringLiteral("quik");
    q.suggestions = {QStringLiteral("quick"), QStringLiteral("quirk")};
    return q;
}

// The cast is unchecked, so the dialog must be a CSpellPromptDlg.
template <class T> T* Control(QDialog& dialog, int id) {
    return static_cast<CSpellPromptDlg&>(dialog).control<T>(id);
}

// Asks through the program's prompt with a hook that plays the user's part.
SpellReply AskWith(const SpellQuery& query, std::function<void(QDialog&)> user) {
    ModalRunner::Scoped hook([&](QDialog& dialog) {
        // Has to come before the user part, which reads and presses the controls.
        static_cast<CSpellPromptDlg&>(dialog).ensureInitialized();
        user(dialog);
        // Read only after the user part, because a click there is what sets the result.
        return dialog.result();
    });
    DialogSpellPrompt prompt;
    return prompt.Ask(query);
}

void Click(QDialog& dialog, int id) {
    Control<QAbstractButton>(dialog, id)->click();
}

TEST(SpellPromptDialog, ShowsTheWordInItsTextWithTheSuggestions) {
    AskWith(Query(), [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Spelling"));
        EXPECT_EQ(Control<QLineEdit>(dialog, qx::res::kIdSpellWord)->text(),
                  QStringLiteral("quik"));
        auto* context = Control<QPlainTextEdit>(dialog, qx::res::kIdSpellContext);
        EXPECT_EQ(context->toPlainText(), QStringLiteral("The quik brown fox"));
        // The word is marked by an extra selection, apart from the text cursor's own selection.
        ASSERT_EQ(context->extraSelections().size(), 1);
        EXPECT_EQ(context->extraSelections()[0].cursor.selectedText(), QStringLiteral("quik"));
        auto* list = Control<QListWidget>(dialog, qx::res::kIdSpellSuggestions);
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("quirk"));
        // The first suggestion is offered as the replacement from the start.
        EXPECT_EQ(Control<QLineEdit>(dialog, qx::res::kIdSpellChangeTo)->text(),
                  QStringLiteral("quick"));
        // Only with QX_SHOT_DIR set is the dialog shown here and a picture of it saved.
        const QByteArray shots = qgetenv("QX_SHOT_DIR");
        if (!shots.isEmpty()) {
            dialog.show();
            dialog.grab().save(QString::fromLocal8Bit(shots) + "/spell-prompt.png");
        }
    });
}

TEST(SpellPromptDialog, EachButtonGivesItsAnswer) {
    struct Case {
        int button;
        SpellAction action;
        QString replacement;
    };
    // Both change buttons carry the preset first suggestion; the other answers leave the
    // replacement empty. Button 2 is the one that cancels.
    const Case cases[] = {
        {qx::res::kIdSpellChange, SpellAction::Change, "quick"},
        {qx::res::kIdSpellChangeAll, SpellAction::ChangeAll, "quick"},
        {qx::res::kIdSpellIgnore, SpellAction::Ignore, ""},
        {qx::res::kIdSpellIgnoreAll, SpellAction::IgnoreAll, ""},
        {qx::res::kIdSpellAdd, SpellAction::Add, ""},
        {2, SpellAction::Cancel, ""},
    };
    for (const Case& c : cases) {
        const SpellReply reply = AskWith(Query(), [&](QDialog& d) { Click(d, c.button); });
        EXPECT_EQ(reply.action, c.action) << c.button;
        EXPECT_EQ(reply.replacement, c.replacement) << c.button;
    }
}

TEST(SpellPromptDialog, ChoosingASuggestionOrTypingSetsTheReplacement) {
    SpellReply reply = AskWith(Query(), [](QDialog& d) {
        // Row 1 is "quirk", so the reply must follow the chosen row and not the preset "quick".
        Control<QListWidget>(d, qx::res::kIdSpellSuggestions)->setCurrentRow(1);
        Click(d, qx::res::kIdSpellChange);
    });
    EXPECT_EQ(reply.replacement, QStringLiteral("quirk"));
    reply = AskWith(Query(), [](QDialog& d) {
        Control<QLineEdit>(d, qx::res::kIdSpellChangeTo)->setText(QStringLiteral("queen"));
        Click(d, qx::res::kIdSpellChangeAll);
    });
    EXPECT_EQ(reply.action, SpellAction::ChangeAll);
    EXPECT_EQ(reply.replacement, QStringLiteral("queen"));
}

TEST(SpellPromptDialog, NoChangeWithoutAReplacementThatDiffers) {
    SpellQuery query = Query();
    query.suggestions.clear();
    // An empty replacement and one equal to the word are both refused.
    for (const QString& typed : {QString(), QStringLiteral("quik")}) {
        const SpellReply reply = AskWith(query, [&](QDialog& d) {
            Control<QLineEdit>(d, qx::res::kIdSpellChangeTo)->setText(typed);
            EXPECT_FALSE(Control<QAbstractButton>(d, qx::res::kIdSpellChange)->isEnabled());
            EXPECT_FALSE(Control<QAbstractButton>(d, qx::res::kIdSpellChangeAll)->isEnabled());
            // Clicking a disabled button does nothing, so the dialog is still unanswered and the
            // Ignore below decides the reply.
            Click(d, qx::res::kIdSpellChange);
            EXPECT_NE(d.result(), QDialog::Accepted);
            Click(d, qx::res::kIdSpellIgnore);
        });
        EXPECT_EQ(reply.action, SpellAction::Ignore);
    }
    // With no suggestion the box starts with the word itself, ready to be edited.
    AskWith(query, [](QDialog& d) {
        EXPECT_EQ(Control<QLineEdit>(d, qx::res::kIdSpellChangeTo)->text(), QStringLiteral("quik"));
        Click(d, 2);
    });
}

TEST(SpellPromptDialog, ClosingWithoutAnAnswerCancels) {
    const SpellReply reply = AskWith(Query(), [](QDialog& d) { d.reject(); });
    EXPECT_EQ(reply.action, SpellAction::Cancel);
}

TEST(SpellPromptDialog, OpensBesideTheBoxItAsksAbout) {
    QWidget form;
    const QRect screen = form.screen()->availableGeometry();
    struct Case {
        const char* where;
        QRect box; // in screen coordinates
        bool placed;
    };
    const int w = screen.width();
    const int h = screen.height();
    // On a 1200 by 900 screen the top box is 1200 by 150 and leaves 750 below it; the narrow one
    // is 300 by 300 and leaves 900 to its right. The last box leaves no room, so the dialog can't
    // avoid it.
    const Case cases[] = {
        {"at the top", QRect(0, 0, w, h / 6), true},
        {"at the bottom", QRect(0, h - h / 6, w, h / 6), true},
        {"in the middle, narrow", QRect(0, h / 3, w / 4, h / 3), true},
        {"the whole screen", QRect(0, 0, w, h), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The available area need not begin at 0,0, so the box is moved by its corner.
        form.setGeometry(c.box.translated(screen.topLeft()));
        form.show();
        QRect asked;
        QPoint before;
        CSpellPromptDlg::KeepClearOf(&form);
        AskWith(Query(), [&](QDialog& d) {
            // Taken inside the hook, while the dialog still exists and before the click ends it.
            asked = QRect(d.pos(), d.size());
            Click(d, 2);
        });
        // This dialog is only constructed, never asked through the prompt, so it gives the
        // position a dialog has by itself.
        CSpellPromptDlg dlg(Query());
        before = dlg.pos();
        // Read back from the form, since the window system may not put it exactly where it was
        // asked to.
        const QRect box(form.mapToGlobal(QPoint(0, 0)), form.size());
        if (c.placed) {
            EXPECT_FALSE(asked.intersects(box));
            EXPECT_TRUE(screen.contains(asked));
        } else {
            EXPECT_EQ(asked.topLeft(), before); // left where it opens by itself
        }
    }
    // The form is a local about to be destroyed, so no later dialog may refer to it. The prompt
    // then opens at its own default position again.
    CSpellPromptDlg::KeepClearOf(nullptr);
    AskWith(Query(), [&](QDialog& d) {
        EXPECT_EQ(d.pos(), CSpellPromptDlg(Query()).pos());
        Click(d, 2);
    });
}

} // namespace
