#include "editors/groupview.h"

#include "editors/answergrouptext.h"
#include "editors/groupchoicesdlg.h"
#include "editors/sectionspelling.h"
#include "fw/core/messagesink.h"
#include "fw/ui/questionedit.h"

#include "commandids.h"
#include "editorforms.h"
#include "messagecatalogue.h"

#include <QComboBox>
#include <QLabel>

namespace {

QString text(const char* t) {
    return QString::fromLatin1(t);
}

} // namespace

CGroupView::CGroupView(fw::CommandRegistry* registry, QWidget* parent)
    : TChoiceQuestionView(Form{qx::res::kGroupForm, qx::res::kGroupBoxes, qx::res::kGroupLabels},
                          registry, parent) {
    for (size_t slot = 0; slot < m_letters.size(); ++slot) {
        QComboBox* list = control<QComboBox>(qx::res::kGroupLetterLists[slot]);
        for (const char* letter : qx::res::kGroupLetters)
            list->addItem(text(letter));
        list->setCurrentIndex(-1);
        list->hide(); // until the slot shows a question
        const int j = int(slot);
        // activated, unlike a change of the index, comes from the user alone.
        connect(list, &QComboBox::activated, this, [this, j] { OnSlotControlChanged(j); });
        m_letters[slot] = list;
    }
    commands().on(qx::cmd::kInsertGroupAnswer, [this] { OnInsertGroupAnswer(); });
    commands().on(qx::cmd::kGroupChoices, [this] { OnGroupChoices(); });
    commands().onUpdate(qx::cmd::kGroupChoices,
                        [this](fw::CommandState& s) { s.enabled = CanRunGroupChoices(); });
    // The order of the items is the teacher's: answer groups head their questions.
    commands().off(qx::cmd::kScrambleQuestions);
    commands().onUpdate(qx::cmd::kScrambleQuestions,
                        [](fw::CommandState& s) { s.enabled = false; });
    commands().off(qx::cmd::kNewLine);
}

void CGroupView::StoreText(int n, const QString& text) {
    if (const CGroupQuestion* q = At(n); q && !q->IsAnswerGroup()) {
        TChoiceQuestionView::StoreText(n, text);
        // A text with the group mark at its head makes the question a group.
        if (q->IsAnswerGroup())
            m_numbering = {};
    }
}

int CGroupView::QuestionNumber(int n) const {
    CGroupDoc* doc = GetTypedDoc();
    if (!doc || n < 1 || n > doc->GetQuestionCount())
        return 0;
    // Counted on from the item numbered last, so a page anywhere in the section costs only
    // the distance from the page before; counted anew once items came, went or moved.
    Numbering& at = m_numbering;
    if (at.doc != doc || at.count != doc->GetQuestionCount() ||
        at.generation != doc->ListGeneration())
        at = {doc, doc->GetQuestionCount(), doc->ListGeneration(), 0, 0};
    if (n < at.item - n)
        at.item = at.questions = 0;
    for (; at.item < n; ++at.item)
        at.questions += At(at.item + 1)->IsAnswerGroup() ? 0 : 1;
    for (; at.item > n; --at.item)
        at.questions -= At(at.item)->IsAnswerGroup() ? 0 : 1;
    return At(n)->IsAnswerGroup() ? 0 : at.questions;
}

void CGroupView::ShowSlot(int slot, int n) {
    const CGroupQuestion* q = At(n);
    if (!q)
        return ClearSlot(slot);
    fw::QuestionEdit* b = box(slot);
    QComboBox* list = letterList(slot);
    if (q->IsAnswerGroup()) {
        label(slot)->clear();
        b->setReadOnly(true);
        list->hide();
        b->setTextQuietly(AnswerGroupText(q->m_strChoices));
        return;
    }
    label(slot)->setText(text(qx::msg::kSlotLabel).arg(QuestionNumber(n)));
    b->setReadOnly(false);
    b->setTextQuietly(ShownText(n));
    // An answer outside A to E shows no letter and stays as stored until one is picked.
    const int answer = q->m_nAnswer;
    list->setCurrentIndex(answer >= 0 && answer < list->count() ? answer : -1);
    list->show();
}

void CGroupView::ClearSlot(int slot) {
    CSectionFormView::ClearSlot(slot);
    // A letter picked beside an empty box could never be stored.
    letterList(slot)->hide();
}

void CGroupView::StoreSlot(int slot, int n) {
    fw::QuestionEdit* b = box(slot);
    if (!b->isModified() && !answerChanged(slot))
        return;
    CGroupQuestion* q = At(n);
    if (!q || q->IsAnswerGroup()) {
        // A group's box shows its choices; they are edited in Group Choices alone.
        b->setModified(false);
        SetModified();
        return;
    }
    if (b->isModified())
        CSectionFormView::StoreSlot(slot, n); // the text, with the picture-reference guard
    else
        SetModified();
    const int picked = letterList(slot)->currentIndex();
    if (picked >= 0)
        q->m_nAnswer = picked;
}

void CGroupView::OnFormatCode(const QString& code) {
    // A group's box is never stored: a code put there would be lost.
    if (const CGroupQuestion* q = At(first() + focusSlot()); q && q->IsAnswerGroup())
        return;
    CSectionFormView::OnFormatCode(code);
}

bool CGroupView::MayInsertQuestion() {
    if (QuestionCount() > 0)
        return true;
    fw::ShowMessage(text(qx::msg::kFirstItemAnswerGroup), fw::Icon::Exclamation);
    return false;
}

void CGroupView::OnInsertGroupAnswer() {
    CGroupQuestion* group = nullptr;
    InsertItem([this, &group](int t) {
        if (CGroupDoc* doc = GetTypedDoc())
            group = doc->GetQuestionAt(doc->InsertAnswerGroupAfter(PositionOf(t)));
    });
    if (group)
        EditChoices(*group);
}

CGroupQuestion* CGroupView::TargetItem() const {
    const int n = QuestionCount();
    if (n == 0)
        return nullptr;
    const int t = first() + focusSlot();
    return At(t >= 1 && t <= n ? t : n);
}

bool CGroupView::CanRunGroupChoices() const {
    const CGroupQuestion* q = TargetItem();
    return q && q->IsAnswerGroup();
}

void CGroupView::OnGroupChoices() {
    if (CGroupQuestion* q = TargetItem(); q && q->IsAnswerGroup())
        EditChoices(*q);
}

void CGroupView::EditChoices(CGroupQuestion& item) {
    if (!RunGroupChoices(item, this))
        return;
    SetModified();
    OnUpdate(nullptr, 0, nullptr);
}

void CGroupView::SpellQuestion(int k) {
    CGroupQuestion* item = At(k);
    // What the box shows of an answer group is never stored, so its choices are checked
    // where they are kept.
    if (!item || !item->IsAnswerGroup()) {
        CSectionFormView::SpellQuestion(k);
        return;
    }
    const int slot = SpellShow(k);
    if (slot < 0)
        return;
    spelling().m_bSpellInQuestion = false;
    SpellChoices(*item, box(slot));
}

std::optional<QStringList> CGroupView::SpellTexts(int k) const {
    const CGroupQuestion* item = At(k);
    if (!item)
        return std::nullopt;
    if (!item->IsAnswerGroup())
        return QStringList{ShownText(k)};
    // The choices as they are kept: the check reads them there.
    QStringList choices;
    for (const QString& choice : item->m_strChoices)
        choices << choice;
    return choices;
}

void CGroupView::SpellFocusedBox() {
    if (label(focusSlot() % PageSize())->text().size() >= 2) {
        CSectionFormView::SpellFocusedBox();
        return;
    }
    // A group's box, or a box that shows no item: the target item's choices, when it is a
    // group (a question's text has no choices to check).
    CGroupQuestion* item = TargetItem();
    if (!item || !item->IsAnswerGroup())
        return;
    spelling().m_bSpellInQuestion = false;
    spelling().m_nSpellQuestion = focusSlot();
    if (SpellChoices(*item, box(focusSlot())))
        OnUpdate(nullptr, 0, nullptr);
}

bool CGroupView::SpellChoices(CGroupQuestion& item, fw::QuestionEdit* shownIn) {
    QString text;
    CGroupQuestion::Choices choices;
    int answer = 0;
    item.GetQuestion(text, choices, answer);
    bool changed = false;
    for (QString& choice : choices) {
        if (!spelling().Running())
            break;
        if (spelling().CheckText(choice, shownIn)) {
            changed = true;
            SetModified();
        }
    }
    if (changed)
        item.SetQuestion(text, choices, answer);
    return changed;
}
