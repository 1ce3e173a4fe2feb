/*
 * Shows one question per page and writes the user's edits back to it. OnUpdate is the centre: it
 * stores the boxes into question m_nShownFirst, the one they were filled from, then fills them
 * from question m_nFirst, so a command changes page by setting m_nFirst and calling it. Both
 * numbers count from 1. Deleting and scrambling call OnUpdate before they touch the section, so
 * that pending edits are stored while m_nShownFirst still names the right question, and again
 * afterwards to show the result.
 */
#include "editors/multview.h"

#include "editors/choicescramble.h"
#include "editors/sectionspelling.h"
#include "model/compressspaces.h"
#include "fw/core/clock.h"
#include "fw/core/crandom.h"
#include "fw/core/messagesink.h"
#include "fw/ui/questionedit.h"

#include "commandids.h"
#include "editorforms.h"
#include "messagecatalogue.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>

CMultView::CMultView(fw::CommandRegistry* registry, QWidget* parent)
    : TChoiceQuestionView(Form{qx::res::kMultForm, qx::res::kMultBoxes, qx::res::kMultLabels,
                               qx::res::kMultChoiceBoxes},
                          registry, parent) {
    for (int i = 0; i < CChoiceQuestion::kChoiceCount; ++i) {
        fw::QuestionEdit* choice = control<fw::QuestionEdit>(qx::res::kMultChoiceBoxes[i]);
        m_editChoice[size_t(i)] = choice;
        connect(choice, &fw::QuestionEdit::focusTaken, this, [this, i] {
            // Focus that arrives before the view is ready must not count as the user's choice of
            // box.
            if (!m_bReady)
                return;
            m_nPrevFocus = m_nFocus;
            m_nFocus = i + 1;
            FocusTakenElsewhere();
        });
        connect(choice, &fw::QuestionEdit::edited, this, [this] { OnChangeEdit(0); });
        QRadioButton* radio = control<QRadioButton>(qx::res::kMultCorrectRadios[i]);
        m_radioCorrect[size_t(i)] = radio;
        // clicked, unlike toggled, comes from the user alone.
        connect(radio, &QAbstractButton::clicked, this, [this, i] { OnCorrectClicked(i); });
    }
    m_commands.on(qx::cmd::kInsertQuestion, [this] { OnInsertQuestion(); });
    m_commands.on(qx::cmd::kDeleteQuestion, [this] { OnDeleteQuestion(); });
    m_commands.on(qx::cmd::kScrambleQuestionsAnswers, [this] { OnScrambleQuestionsAndAnswers(); });
    m_commands.off(qx::cmd::kNewLine);
    // A page is one question: the bar's handle stands for one.
    scrollBar()->setPageStep(1);
}

// Numbers 1 to 5 map to choice indexes 0 to 4; any other value falls back to the question box.
fw::QuestionEdit* CMultView::FocusedBox() const {
    if (m_nFocus >= 1 && m_nFocus <= CChoiceQuestion::kChoiceCount)
        return m_editChoice[size_t(m_nFocus - 1)];
    return box(0);
}

// Returns the question to show next, or nullopt to stay put. Line and page codes both move by one,
// because a page is a single question, and they stop at the first and last. A thumb position of 0
// or beyond the count is refused, and dragging the thumb does not change the page until it is
// released at a position.
std::optional<int> CMultView::NextFirst(fw::ScrollCode code, int position) const {
    const int n = QuestionCount();
    switch (code) {
    case fw::ScrollCode::LineUp:
    case fw::ScrollCode::PageUp:
        if (m_nFirst > 1)
            return m_nFirst - 1;
        break;
    case fw::ScrollCode::LineDown:
    case fw::ScrollCode::PageDown:
        if (m_nFirst < n)
            return m_nFirst + 1;
        break;
    case fw::ScrollCode::ThumbPosition:
        if (position != 0 && position <= n)
            return position;
        break;
    case fw::ScrollCode::Top:
        return 1;
    case fw::ScrollCode::Bottom:
        if (n > 0)
            return n;
        break;
    case fw::ScrollCode::ThumbTrack:
    case fw::ScrollCode::EndScroll:
        break;
    }
    return std::nullopt;
}

void CMultView::Lock(bool locked) {
    m_bLocked = locked;
    box(0)->setReadOnly(locked);
    for (fw::QuestionEdit* choice : m_editChoice)
        choice->setReadOnly(locked);
    for (QRadioButton* radio : m_radioCorrect)
        radio->setEnabled(!locked);
    // Locking also blanks the page, since an empty section has no question to show. Unlocking
    // leaves the boxes blank for OnUpdate to fill.
    if (locked) {
        box(0)->setTextQuietly(QString());
        label(0)->clear();
        for (fw::QuestionEdit* choice : m_editChoice)
            choice->setTextQuietly(QString());
    }
}

void CMultView::ShowCorrect(int answer) {
    // The group is exclusive for the user's clicks; it lets go of its rule while the view
    // shows an answer index that names no choice.
    QButtonGroup* group = m_radioCorrect[0]->group();
    if (group)
        group->setExclusive(false);
    // An answer outside 0 to 4 leaves every radio unchecked. An exclusive group would refuse that,
    // as Qt ignores setChecked(false) on the group's checked button.
    for (int i = 0; i < CChoiceQuestion::kChoiceCount; ++i)
        m_radioCorrect[size_t(i)]->setChecked(i == answer);
    if (group)
        group->setExclusive(true);
}

void CMultView::StoreShown() {
    fw::QuestionEdit* question = box(0);
    bool changed = question->isModified() || m_bRadioClicked;
    for (const fw::QuestionEdit* choice : m_editChoice)
        changed = changed || choice->isModified();
    if (!changed)
        return;
    // The flag is dropped even when the question is no longer there, so an old click cannot be
    // stored into another question later.
    m_bRadioClicked = false;
    CMultQuestion* q = At(m_nShownFirst);
    if (!q)
        return;
    QString text;
    CChoiceQuestion::Choices choices;
    int answer = 0;
    // Starts from the stored values, so that the parts the user did not edit are written back as
    // they were.
    q->GetQuestion(text, choices, answer);
    if (question->isModified()) {
        question->setModified(false);
        SetModified();
        text = StoreForm(GuardedText(*question, text, m_nShownFirst));
    }
    // With no radio checked, answer keeps the stored index, so one that names no choice survives
    // an edit of the text.
    for (int i = 0; i < CChoiceQuestion::kChoiceCount; ++i)
        if (m_radioCorrect[size_t(i)]->isChecked())
            answer = i;
    for (int i = 0; i < CChoiceQuestion::kChoiceCount; ++i) {
        fw::QuestionEdit* choice = m_editChoice[size_t(i)];
        if (choice->isModified()) {
            choice->setModified(false);
            choices[size_t(i)] = StoreForm(choice->text());
        }
    }
    q->SetQuestion(text, choices, answer);
}

void CMultView::OnInitialUpdate() {
    TChoiceQuestionView::OnInitialUpdate();
    FocusSlot(0);
}

void CMultView::OnUpdate(fw::View*, long, void*) {
    if (!m_bReady || !GetTypedDoc())
        return;
    const int n = QuestionCount();
    // m_bLocked starts out true, so the first update of a section with questions unlocks the
    // boxes.
    if (n == 0)
        Lock(true);
    else if (m_bLocked)
        Lock(false);
    if (m_nFirst == -1)
        m_nFirst = 1;
    if (!m_bRangeSet && n > 0) {
        scrollBar()->setPageRange(n, 1);
        m_bRangeSet = true;
    }
    // Must come before the boxes are filled: they still hold the edits of question m_nShownFirst,
    // which the new texts would overwrite.
    StoreShown();
    if (const CMultQuestion* q = At(m_nFirst)) {
        label(0)->setText(QString::fromLatin1(qx::msg::kSlotLabel).arg(m_nFirst));
        box(0)->setTextQuietly(CompressSpaces(q->m_strText));
        for (int i = 0; i < CChoiceQuestion::kChoiceCount; ++i)
            m_editChoice[size_t(i)]->setTextQuietly(CompressSpaces(q->m_strChoices[size_t(i)]));
        ShowCorrect(q->m_nAnswer);
    }
    m_bRadioClicked = false;
    m_bClean = !GetTypedDoc()->IsModified();
    scrollBar()->setPagePosition(m_nFirst);
    m_nShownFirst = m_nFirst;
}

void CMultView::OnCorrectClicked(int i) {
    (void)i; // the checked radio is read when the question is stored
    // Only notes that a radio changed; the flag makes StoreShown run even when no box was edited.
    OnChangeEdit(0);
    m_bRadioClicked = true;
}

void CMultView::OnInsertQuestion() {
    if (!GetTypedDoc())
        return;
    InsertBlankAfter(m_nFirst); // none shown: appended
    const int n = QuestionCount();
    scrollBar()->setPageRange(n, 1);
    // Showing question 3 of 5, the blank becomes 4 of 6 and m_nFirst moves to 4; the edits still
    // pending go to question 3, whose number the insertion left alone. When the blank is the only
    // question, m_nFirst stays.
    if (n > 1)
        ++m_nFirst;
    scrollBar()->setPagePosition(m_nFirst);
    OnUpdate(nullptr, 0, nullptr);
    SetModified();
    FocusSlot(0);
}

void CMultView::OnDeleteQuestion() {
    OnUpdate(nullptr, 0, nullptr);
    const int number = m_nFirst;
    if (!At(number))
        return;
    DeleteQuestionAt(number);
    const int n = QuestionCount();
    if (n > 0)
        scrollBar()->setPageRange(n, 1);
    // Deleting 5 of 5 leaves n = 4 and shows question 4. Deleting 2 of 5 keeps the number 2, which
    // now names the former question 3. Deleting the only question keeps 1, and the update below
    // locks the page.
    if (n < number && number > 1)
        --m_nFirst; // the last question went: show the one before it
    OnUpdate(nullptr, 0, nullptr);
    SetModified();
}

void CMultView::OnScrambleQuestionsAndAnswers() {
    CMultDoc* doc = GetTypedDoc();
    if (!doc || QuestionCount() < 2)
        return;
    if (fw::ShowMessage(QString::fromLatin1(qx::msg::kScrambleQuestionsAnswers), fw::Icon::Question,
                        fw::Buttons::YesNo) != fw::Answer::Yes)
        return;
    // Stores pending edits first, because the scramble puts other questions under the shown
    // number.
    OnUpdate(nullptr, 0, nullptr);
    ScrambleQuestionOrder();
    fw::CRandom& random = fw::CRandom::global();
    random.srand(unsigned(fw::Clock::current().time()));
    for (auto pos = doc->GetFirstQuestionPosition(); pos;) {
        CMultQuestion* q = doc->GetNextQuestion(pos);
        QString text;
        CChoiceQuestion::Choices choices;
        int answer = 0;
        q->GetQuestion(text, choices, answer);
        // The answer index goes through the scramble together with the choices, and a question is
        // written back only when the call returns true.
        if (ScrambleChoiceOrder(random, choices, answer))
            q->SetQuestion(text, choices, answer);
    }
    SetModified();
    OnUpdate(nullptr, 0, nullptr);
}

void CMultView::SpellRestOfQuestion(int k, int slot) {
    (void)k;
    (void)slot;
    // The page holds a single question, so neither argument is needed. Running is asked before
    // each box, so that a check which has ended leaves the remaining choices alone.
    for (fw::QuestionEdit* choice : m_editChoice) {
        if (!spelling().Running())
            break;
        spelling().CheckBox(*choice);
    }
}
