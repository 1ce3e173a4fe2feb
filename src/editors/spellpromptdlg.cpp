/*
 * Asks the user what to do with one misspelled word and returns the answer as a SpellReply. Ask
 * builds the dialog, places it beside the box last given to KeepClearOf, if that still exists, and
 * runs it. OnInitDialog fills the controls from the query, and UpdateButtons follows the
 * replacement text from then on. An answer leaves through Answer, which sets m_reply before
 * closing with Accepted; any other way of closing becomes Cancel in Ask.
 */
#include "editors/spellpromptdlg.h"

#include "fw/ui/modalrunner.h"

#include "spelldialogs.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>

namespace {

struct AnswerButton {
    int id;
    SpellAction action;
};
// Drives both the connections in the constructor and the enabling in UpdateButtons. Cancel needs
// no row, since Ask derives it from the dialog's result.
constexpr AnswerButton kAnswers[] = {
    {qx::res::kIdSpellChange, SpellAction::Change},
    {qx::res::kIdSpellChangeAll, SpellAction::ChangeAll},
    {qx::res::kIdSpellIgnore, SpellAction::Ignore},
    {qx::res::kIdSpellIgnoreAll, SpellAction::IgnoreAll},
    {qx::res::kIdSpellAdd, SpellAction::Add},
};

bool NeedsReplacement(SpellAction action) {
    return action == SpellAction::Change || action == SpellAction::ChangeAll;
}

} // namespace

CSpellPromptDlg::CSpellPromptDlg(const SpellQuery& query, QWidget* parent)
    : fw::ResourceDialog(qx::res::kSpellPromptDialog, parent), m_query(query) {
    for (const AnswerButton& answer : kAnswers) {
        if (auto* button = control<QAbstractButton>(answer.id))
            connect(button, &QAbstractButton::clicked, this,
                    [this, action = answer.action] { Answer(action); });
    }
}

void CSpellPromptDlg::OnInitDialog() {
    if (auto* word = control<QLineEdit>(qx::res::kIdSpellWord))
        word->setText(m_query.word);
    if (auto* context = control<QPlainTextEdit>(qx::res::kIdSpellContext)) {
        context->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        context->setPlainText(m_query.text);
        // The word is marked where it stands, so the teacher sees which one is meant.
        QTextCursor cursor(context->document());
        // The first call sets the anchor and the second drags the position away from it: position
        // 4 and length 3 mark characters 4 to 6.
        cursor.setPosition(int(m_query.position));
        cursor.setPosition(int(m_query.position + m_query.length), QTextCursor::KeepAnchor);
        QTextEdit::ExtraSelection mark;
        mark.cursor = cursor;
        mark.format.setBackground(context->palette().highlight());
        mark.format.setForeground(context->palette().highlightedText());
        context->setExtraSelections({mark});
        // A second cursor without a selection puts the caret at the word, so that a long text
        // scrolls to it while the mark stays an extra selection.
        QTextCursor caret(context->document());
        caret.setPosition(int(m_query.position));
        context->setTextCursor(caret);
        context->ensureCursorVisible();
    }
    auto* changeTo = control<QLineEdit>(qx::res::kIdSpellChangeTo);
    if (auto* list = control<QListWidget>(qx::res::kIdSpellSuggestions)) {
        list->addItems(m_query.suggestions);
        // Connected before the first row is made current below, so that this step already copies
        // the first suggestion into the replacement box. An empty text, as when no row is current,
        // leaves the box alone.
        connect(list, &QListWidget::currentTextChanged, this, [changeTo](const QString& text) {
            if (changeTo && !text.isEmpty())
                changeTo->setText(text);
        });
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this] { Answer(SpellAction::Change); });
        if (!m_query.suggestions.isEmpty())
            list->setCurrentRow(0);
    }
    if (changeTo) {
        if (m_query.suggestions.isEmpty())
            changeTo->setText(m_query.word);
        connect(changeTo, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
        changeTo->setFocus(Qt::OtherFocusReason);
        changeTo->selectAll();
    }
    // The replacement text was set before textChanged was connected, so the buttons need this
    // first update by hand.
    UpdateButtons();
}

void CSpellPromptDlg::UpdateButtons() {
    const auto* changeTo = control<QLineEdit>(qx::res::kIdSpellChangeTo);
    const QString text = changeTo ? changeTo->text() : QString();
    const bool canChange = !text.isEmpty() && text != m_query.word;
    for (const AnswerButton& answer : kAnswers) {
        if (auto* button = control<QAbstractButton>(answer.id);
            button && NeedsReplacement(answer.action))
            button->setEnabled(canChange);
    }
}

void CSpellPromptDlg::Answer(SpellAction action) {
    const auto* changeTo = control<QLineEdit>(qx::res::kIdSpellChangeTo);
    const QString text = changeTo ? changeTo->text() : QString();
    // The same rule as in UpdateButtons, needed again because a double click on a suggestion gets
    // here without passing a button. The dialog then stays open.
    if (NeedsReplacement(action) && (text.isEmpty() || text == m_query.word))
        return;
    m_reply = {action, NeedsReplacement(action) ? text : QString()};
    done(Accepted);
}

void CSpellPromptDlg::PlaceClearOf(const QWidget& box) {
    const QScreen* screen = box.screen();
    if (!screen || !box.isVisible())
        return;
    const QRect area = screen->availableGeometry();
    const QRect clear(box.mapToGlobal(QPoint(0, 0)), box.size());
    const QSize size = this->size();
    // Room for the window's frame and title, which the window system adds around it.
    constexpr int kGap = 8;
    constexpr int kTitle = 32;
    // Lines up with the box's left edge but keeps the width on the screen: with an area from 0 to
    // 1919 and a width of 400, a box at 1700 gives 1519. The inner qMax keeps the upper bound from
    // falling below the lower one when the dialog is wider than the area.
    const int x = qBound(area.left(), clear.left(), qMax(area.left(), area.right() - size.width()));
    const QPoint places[] = {
        {x, clear.bottom() + kGap + kTitle},
        {x, clear.top() - kGap - size.height()},
        {clear.right() + kGap, clear.top()},
        {clear.left() - kGap - size.width(), clear.top()},
    };
    // The first place that fits wins; if none does, the dialog is not moved. The rectangle tested
    // includes the title strip above p: for a box ending at 500, p lies at 540 and the rectangle
    // starts at 508.
    for (const QPoint& p : places) {
        const QRect r(p - QPoint(0, kTitle), QSize(size.width(), size.height() + kTitle));
        if (area.contains(r) && !r.intersects(clear)) {
            move(p);
            return;
        }
    }
}

SpellReply CSpellPromptDlg::Ask(const SpellQuery& query, QWidget* parent) {
    CSpellPromptDlg dlg(query, parent);
    if (QWidget* box = s_keepClear.data())
        dlg.PlaceClearOf(*box);
    if (ModalRunner::run(dlg) != QDialog::Accepted)
        return {SpellAction::Cancel, {}};
    return dlg.Reply();
}
