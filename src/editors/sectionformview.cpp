#include "editors/sectionformview.h"

#include "editors/bitmapcommands.h"
#include "editors/finddialog.h"
#include "editors/formatcode.h"
#include "editors/getquestions.h"
#include "editors/leftoutnotice.h"
#include "editors/movecommand.h"
#include "editors/pagemove.h"
#include "editors/questionnumberdlg.h"
#include "editors/sectionspelling.h"
#include "model/compressspaces.h"
#include "model/questionmarkup.h"
#include "model/sectiondoc.h"
#include "fw/core/clock.h"
#include "fw/core/crandom.h"
#include "fw/core/messagesink.h"
#include "fw/ui/menubuilder.h"
#include "fw/ui/questionedit.h"

#include "commandids.h"
#include "editorforms.h"
#include "messagecatalogue.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>

#include <algorithm>

namespace {

QString text(const char* t) {
    return QString::fromLatin1(t);
}

bool contains(std::span<const int> ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

struct FormatCommand {
    int id;
    char letter; // of the format code (QuestionMarkup::Code)
};
constexpr FormatCommand kFormatCommands[] = {
    {qx::cmd::kBold, 'b'},      {qx::cmd::kItalic, 'i'},      {qx::cmd::kUnderline, 'u'},
    {qx::cmd::kSubscript, 's'}, {qx::cmd::kSuperscript, 'p'},
};

} // namespace

CSectionFormView::CSectionFormView(const Form& form, fw::CommandRegistry* registry, QWidget* parent)
    : fw::FormView(
          form.dialog,
          [boxes = form.boxes, others = form.otherBoxes](const fw::ControlTemplate& c,
                                                         QWidget* host) -> QWidget* {
              if (contains(boxes, c.id) || contains(others, c.id)) {
                  auto* box = new fw::QuestionEdit(host);
                  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                  return box;
              }
              if (c.id == qx::res::kIdPagingBar)
                  return new fw::PagingScrollBar(host);
              return nullptr;
          },
          parent),
      m_registry(registry), m_spelling(std::make_unique<CSectionSpelling>(this)) {
    m_spelling->onBoxChanged = [this] {
        if (m_bClean) {
            SetModified();
            m_bClean = false;
        }
    };
    m_spelling->onError = [this] { OnSpellingError(); };
    for (const int id : form.labels)
        m_label.push_back(control<QLabel>(id));
    for (size_t slot = 0; slot < form.boxes.size(); ++slot) {
        auto* box = control<fw::QuestionEdit>(form.boxes[slot]);
        m_edit.push_back(box);
        const int j = int(slot);
        connect(box, &fw::QuestionEdit::focusTaken, this, [this, j] {
            if (m_focusOwner != j && m_bReady) {
                m_focusOwner = j;
                OnSetfocusEdit(j);
            }
        });
        connect(box, &fw::QuestionEdit::edited, this, [this, j] { OnChangeEdit(j); });
        leftout::Report(*box);
        box->setContextMenuFactory([this](QWidget* parent) { return makeContextMenu(parent); });
    }
    for (const int id : form.otherBoxes) {
        auto* box = control<fw::QuestionEdit>(id);
        leftout::Report(*box);
        const int i = int(m_otherEdit.size());
        m_otherEdit.push_back(box);
        connect(box, &fw::QuestionEdit::focusTaken, this, [this, i] { OnSetfocusOther(i); });
        connect(box, &fw::QuestionEdit::edited, this, [this] { OnChangeEdit(0); });
        box->setContextMenuFactory([this](QWidget* parent) { return makeContextMenu(parent); });
    }
    m_slotChanged.assign(m_label.size(), false);
    m_scrollBar = control<fw::PagingScrollBar>(qx::res::kIdPagingBar);
    m_scrollBar->setPageStep(PageSize());
    connect(m_scrollBar, &fw::PagingScrollBar::scrolled, this,
            [this](fw::ScrollCode code, int pos) { OnVScroll(code, pos); });
    pinToRightEdge(m_scrollBar);
    registerCommands();
}

CSectionFormView::~CSectionFormView() = default;

CFindDialog* CSectionFormView::findDialog() const {
    return m_findDlg.data();
}

// Null when no document is attached or it is of another kind; callers test for this before they
// use it.
CSectionDoc* CSectionFormView::GetSectionDoc() const {
    return dynamic_cast<CSectionDoc*>(GetDocument());
}

void CSectionFormView::registerCommands() {
    m_commands.on(qx::cmd::kPageDown, [this] { OnPageDown(); });
    m_commands.on(qx::cmd::kPageUp, [this] { OnPageUp(); });
    m_commands.on(qx::cmd::kInsertQuestion, [this] { OnInsertQuestion(); });
    m_commands.on(qx::cmd::kDeleteQuestion, [this] { OnDeleteQuestion(); });
    m_commands.on(qx::cmd::kScrambleQuestions, [this] { OnScrambleQuestions(); });
    m_commands.on(qx::cmd::kMove, [this] { OnMove(); });
    m_commands.on(qx::cmd::kEditFind, [this] { OnFind(); });
    m_commands.onUpdate(qx::cmd::kEditFind,
                        [this](fw::CommandState& s) { s.enabled = !m_bFindOpen; });
    for (const FormatCommand& f : kFormatCommands) {
        const QString code = QuestionMarkup::Code(f.letter);
        m_commands.on(f.id, [this, code] { OnFormatCode(code); });
    }
    m_commands.on(qx::cmd::kGetQuestions, [this] { OnGetQuestions(); });
    m_commands.on(qx::cmd::kEditInsertBitmap, [this] { OnEditInsertBitmap(); });
    m_commands.on(qx::cmd::kBitmap, [this] { OnBitmap(); });
    m_commands.on(qx::cmd::kNewLine, [this] { OnNewLine(); });
    m_commands.on(qx::cmd::kEditCut, [this] { OnEditCut(); });
    m_commands.on(qx::cmd::kEditCopy, [this] { OnEditCopy(); });
    m_commands.on(qx::cmd::kEditPaste, [this] { OnEditPaste(); });
    m_commands.on(qx::cmd::kCheckSpelling, [this] { OnCheckSpelling(); });
    m_commands.on(qx::cmd::kCheckSpellingSingle, [this] { OnCheckSpellingSingle(); });
    for (const int id : {qx::cmd::kCheckSpelling, qx::cmd::kCheckSpellingSingle})
        m_commands.onUpdate(id,
                            [this](fw::CommandState& s) { s.enabled = !m_spelling->Running(); });
}

bool CSectionFormView::LacksBitmapCommand(int id) const {
    // A view without them leaves them to the framework, which disables them.
    return (id == qx::cmd::kBitmap || id == qx::cmd::kEditInsertBitmap) && BitmapSlot() < 0;
}

bool CSectionFormView::RefusedReadOnly(int id) const {
    const CSectionDoc* doc = GetSectionDoc();
    if (!doc || !doc->IsReadOnly())
        return false;
    // Only what reads the section: paging, Find, Copy, the answers, the picture itself.
    static constexpr int kReading[] = {qx::cmd::kPageDown, qx::cmd::kPageUp,  qx::cmd::kEditFind,
                                       qx::cmd::kEditCopy, qx::cmd::kAnswers, qx::cmd::kBitmap};
    return id == qx::cmd::kFileSave ||
           (m_commands.handles(id) &&
            std::find(std::begin(kReading), std::end(kReading), id) == std::end(kReading));
}

bool CSectionFormView::OnCommand(int id) {
    if (RefusedReadOnly(id))
        return true;
    return !LacksBitmapCommand(id) && m_commands.dispatch(id);
}

bool CSectionFormView::OnUpdateCommand(fw::CommandState& state) {
    if (RefusedReadOnly(state.id)) {
        state.enabled = false;
        return true;
    }
    // Find has its own rule; the view's other commands are always enabled.
    return !LacksBitmapCommand(state.id) && m_commands.update(state);
}

void CSectionFormView::LockReadOnly() {
    const CSectionDoc* doc = GetSectionDoc();
    if (!doc || !doc->IsReadOnly())
        return;
    // The form's own controls; the windows it opens (Find) keep theirs.
    for (fw::QuestionEdit* b : findChildren<fw::QuestionEdit*>())
        if (b->window() == window())
            b->setReadOnly(true);
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        if (button->window() == window())
            button->setEnabled(false);
}

QMenu* CSectionFormView::makeContextMenu(QWidget* parent) const {
    if (!m_registry)
        return nullptr;
    return fw::MenuBuilder(*m_registry).buildContextMenu(qx::res::kMenu1088, 0, parent);
}

// Puts the view into its starting state and shows the first page. m_bReady has to be true before
// OnUpdate, which otherwise returns at once, and the -1 in m_nFirst tells OnUpdate to start at
// question 1.
void CSectionFormView::OnInitialUpdate() {
    m_bNumberShown = false;
    m_bRangeSet = false;
    m_pNumberDlg.reset();
    m_bClean = true;
    m_bFindOpen = false;
    m_nFirst = -1;
    m_bReady = true;
    resizeParentToFit();
    OnUpdate(nullptr, 0, nullptr);
}

int CSectionFormView::QuestionCount() const {
    const CSectionDoc* doc = GetSectionDoc();
    return doc ? doc->GetQuestionCount() : 0;
}

void CSectionFormView::OnUpdate(fw::View* sender, long hint, void* hintObject) {
    (void)sender;
    (void)hint;
    (void)hintObject;
    if (!m_bReady || !GetSectionDoc())
        return;
    if (m_nFirst == -1)
        m_nFirst = 1;
    const int n = QuestionCount();
    if (!m_bRangeSet && n > 0) {
        m_scrollBar->setPageRange(n, PageSize());
        m_bRangeSet = true;
    }
    // The boxes only: the answer window stores its own when it changes question.
    CSectionFormView::StorePendingEdits();
    // Show.
    const int count = QuestionCount();
    for (int slot = 0; slot < PageSize(); ++slot) {
        const int q = m_nFirst + slot;
        if (q >= 1 && q <= count) {
            ShowSlot(slot, q);
            if (slot == 0) {
                if (PageShowFocusesFirstBox())
                    FocusSlot(0);
                m_nShownFirst = m_nFirst;
                OnPageShown();
            }
        } else {
            ClearSlot(slot);
        }
        m_slotChanged[size_t(slot)] = false;
    }
    m_bClean = !GetSectionDoc()->IsModified();
    m_scrollBar->setPagePosition(m_nFirst);
    LockReadOnly();
}

void CSectionFormView::StorePendingEdits() {
    if (!m_bReady || !GetSectionDoc())
        return;
    // The page last shown (none before the first show).
    const int n = QuestionCount();
    if (m_nShownFirst >= 1) {
        for (int slot = 0; slot < PageSize() && m_nShownFirst + slot <= n; ++slot)
            StoreSlot(slot, m_nShownFirst + slot);
    }
}

void CSectionFormView::ShowSlot(int slot, int n) {
    fw::QuestionEdit* b = box(slot);
    b->setReadOnly(false);
    label(slot)->setText(text(qx::msg::kSlotLabel).arg(n));
    b->setTextQuietly(ShownText(n));
}

QString CSectionFormView::ShownText(int n) const {
    return CompressSpaces(StoredText(n));
}

void CSectionFormView::ClearSlot(int slot) {
    fw::QuestionEdit* b = box(slot);
    // A slot past the last question is locked, as text typed there would have no question to go
    // to. ShowSlot unlocks it when a question comes in.
    b->setReadOnly(true);
    b->setTextQuietly(QString());
    label(slot)->clear();
}

void CSectionFormView::StoreSlot(int slot, int n) {
    fw::QuestionEdit* b = box(slot);
    if (!b->isModified())
        return;
    SetModified();
    // Cleared here so that the next refresh does not store the same edit again.
    b->setModified(false);
    StoreText(n, StoreForm(GuardedText(*b, StoredText(n), n)));
}

QString CSectionFormView::GuardedText(fw::QuestionEdit& b, const QString& stored, int n) const {
    // A picture reference prints as a picture only at the head of the text. One that the
    // typing left behind other text (typed in front of it, or pasted in) goes back to the
    // head, the typed text after it: nothing typed is lost and the picture keeps printing.
    const QString typed = QuestionMarkup::WithPictureAtHead(b.text());
    // A broken head reference, or a second one, would print as text: the edit is refused.
    if (!QuestionMarkup::HasBrokenPicture(typed) &&
        QuestionMarkup::FindPictureAfterHead(typed) < 0) {
        if (typed != b.text())
            b.setTextQuietly(typed); // the box shows what is stored
        return typed;
    }
    fw::ShowMessage(
        text(qx::msg::kBitmapChangesDiscarded).replace(QStringLiteral("%d"), QString::number(n)),
        fw::Icon::Exclamation);
    b.setTextQuietly(stored);
    return stored;
}

QString CSectionFormView::StoreForm(const QString& text) {
    return fw::QuestionEdit::flattenLineBreaks(text);
}

void CSectionFormView::SetModified() {
    // A read-only section has nothing to save: an edit that got through is never offered.
    if (CSectionDoc* doc = GetSectionDoc(); doc && !doc->IsReadOnly())
        doc->SetModifiedFlag(true);
}

void CSectionFormView::OnVScroll(fw::ScrollCode code, int position) {
    if (code == fw::ScrollCode::ThumbTrack) {
        const QString number = QString::number(position);
        if (!m_bNumberShown) {
            m_pNumberDlg = std::make_unique<CQuestionNumberDlg>(this);
            m_pNumberDlg->m_strNumber = number;
            m_pNumberDlg->Create();
            m_bNumberShown = true;
        } else if (m_pNumberDlg) {
            m_pNumberDlg->m_strNumber = number;
            m_pNumberDlg->UpdateData(false);
        }
        return;
    }
    if (code == fw::ScrollCode::EndScroll) {
        if (m_bNumberShown) {
            m_pNumberDlg.reset();
            m_bNumberShown = false;
        }
    } else if (const std::optional<int> next =
                   PageMoveFirst(code, m_nFirst, QuestionCount(), position, PageSize())) {
        m_nFirst = *next;
        OnUpdate(nullptr, 0, nullptr);
    }
    m_scrollBar->setPagePosition(m_nFirst);
}

// Takes any box index, second boxes included. The tracking runs at once instead of waiting for Qt,
// so m_nFocus is already right when this returns, even in an inactive window.
void CSectionFormView::FocusSlot(int slot) {
    if (slot < 0 || slot >= BoxCount())
        return;
    // Leaves out box 0 before the view is ready, as OnSetfocusEdit does; otherwise box 0 would be
    // noted as the owner with no tracking run for it.
    if (m_focusOwner != slot && (m_bReady || slot != 0)) {
        m_focusOwner = slot;
        OnSetfocusEdit(slot);
    }
    box(slot)->setFocus(Qt::OtherFocusReason);
}

void CSectionFormView::OnSetfocusEdit(int slot) {
    if (!m_bReady && slot == 0)
        return; // box 0 may take the focus while the form is being made
    m_bAnswerFocus = false;
    // FocusSlot and the focusTaken handler come here only when the owner changes, so a repeated
    // focus on one box does not overwrite the previous one. After FocusTakenElsewhere the same box
    // may come again, and both fields then hold its number.
    m_nPrevFocus = m_nFocus;
    m_nFocus = slot;
    OnFocusTracked(slot);
}

void CSectionFormView::OnSetfocusOther(int i) {
    if (!m_bReady)
        return;
    m_bAnswerFocus = false;
    m_nPrevFocus = m_nFocus;
    m_nFocus = BoxCount() + i;
    FocusTakenElsewhere();
}

fw::QuestionEdit* CSectionFormView::FocusedBox() const {
    const int other = m_nFocus - BoxCount();
    if (other >= 0 && other < int(m_otherEdit.size()))
        return m_otherEdit[size_t(other)];
    return box(m_nFocus);
}

void CSectionFormView::AnswerBoxTookFocus() {
    m_bAnswerFocus = true;
    FocusTakenElsewhere();
}

void CSectionFormView::OnSlotControlChanged(int slot) {
    m_slotChanged[size_t(slot)] = true;
    OnChangeEdit(slot);
}

void CSectionFormView::OnChangeEdit(int slot) {
    (void)slot;
    // Only the first edit after a clean state reaches the document; further keystrokes find
    // m_bClean false.
    if (m_bClean) {
        SetModified();
        m_bClean = false;
    }
}

void CSectionFormView::OnInsertQuestion() {
    if (MayInsertQuestion())
        InsertItem([this](int t) { InsertBlankAfter(t); });
}

void CSectionFormView::InsertItem(const std::function<void(int t)>& insertAfter) {
    // Read before the refresh moves the focus.
    const int t = m_nFirst + m_nFocus % PageSize();
    OnUpdate(nullptr, 0, nullptr);
    const bool after = t >= 1 && t <= QuestionCount();
    insertAfter(after ? t : 0);
    const int n = QuestionCount();
    const int added = after ? t + 1 : n; // with no question to follow it was appended
    RangeAfterCountChange(n);
    // The page moves only as far as it must to show the new question.
    if (added > m_nFirst + PageSize() - 1)
        m_nFirst = added - PageSize() + 1;
    else if (added < m_nFirst)
        m_nFirst = std::max(added, 1);
    m_scrollBar->setPagePosition(m_nFirst);
    OnUpdate(nullptr, 0, nullptr);
    SetModified();
    FocusSlot(std::clamp(added - m_nFirst, 0, PageSize() - 1));
}

void CSectionFormView::RangeAfterCountChange(int n) {
    if (n > PageSize() || (RangeFollowsEveryCount() && n > 0))
        m_scrollBar->setPageRange(n, PageSize());
}

void CSectionFormView::OnDeleteQuestion() {
    const int t = m_nFirst + m_nFocus % PageSize();
    OnUpdate(nullptr, 0, nullptr);
    if (t < 1 || t > QuestionCount())
        return;
    DeleteQuestionAt(t);
    const int n = QuestionCount();
    RangeAfterCountChange(n);
    // Deleting the last questions never leaves a page of empty boxes while questions remain.
    if (n >= 1 && m_nFirst > n)
        m_nFirst = n;
    OnUpdate(nullptr, 0, nullptr);
    SetModified();
}

void CSectionFormView::OnScrambleQuestions() {
    const int n = QuestionCount();
    if (n < 2)
        return;
    if (fw::ShowMessage(text(qx::msg::kScrambleQuestions), fw::Icon::Question,
                        fw::Buttons::YesNo) != fw::Answer::Yes)
        return;
    // Typed text goes into the document under the old numbers; once the order has changed, a box's
    // number would name another question.
    OnUpdate(nullptr, 0, nullptr);
    ScrambleQuestionOrder();
    SetModified();
    OnUpdate(nullptr, 0, nullptr);
}

// Walks the places from 0 and swaps each with a random place k in 1..n-1; for n = 5 the remainder
// is 0..3 and k is 1..4. The guard keeps the divisor n - 1 above zero. Place 0 takes part only in
// the first step, where k cannot be 0, so the first question always changes there. With n = 2 the
// pair is swapped exactly once.
void CSectionFormView::ScrambleQuestionOrder() {
    const int n = QuestionCount();
    if (n < 2)
        return;
    fw::CRandom& random = fw::CRandom::global();
    random.srand(unsigned(fw::Clock::current().time()));
    for (int i = 0; i < n; ++i) {
        const int k = 1 + random.rand() % (n - 1);
        if (k != i)
            SwapQuestions(i, k);
    }
}

void CSectionFormView::OnMove() {
    CSectionDoc* doc = GetSectionDoc();
    if (!doc)
        return;
    // Stores the edits before the order changes, for the same reason as in OnScrambleQuestions.
    // The page is shown again only when the command reports true.
    OnUpdate(nullptr, 0, nullptr);
    if (RunMoveCommand(*doc, this))
        OnUpdate(nullptr, 0, nullptr);
}

void CSectionFormView::OnFind() {
    if (QuestionCount() < 2)
        return;
    auto* dialog = new CFindDialog(this);
    connect(dialog, &CFindDialog::findNext, this, &CSectionFormView::OnFindNext);
    connect(dialog, &CFindDialog::closed, this, &CSectionFormView::OnFindClosed);
    m_findDlg = dialog;
    dialog->ShowActive();
    m_bFindOpen = true;
    m_bFindHit = false;
    m_nFindPos = m_nFirst;
}

void CSectionFormView::OnFindNext(const QString& wanted, bool down) {
    // Down goes on at m_nFindPos (the page's first question, then the one after the last
    // hit); up at the question above the last hit, or above the page before any hit.
    const int start = down ? std::max(m_nFindPos, 1) : m_nFindPos - (m_bFindHit ? 2 : 1);
    const int n = QuestionCount();
    for (int q = start; q >= 1 && q <= n; q += down ? 1 : -1) {
        const QStringList texts = SearchTexts(q);
        const bool hit = std::any_of(texts.begin(), texts.end(), [&](const QString& t) {
            return t.contains(wanted, Qt::CaseSensitive);
        });
        if (hit) {
            m_nFirst = q;
            m_nFindPos = q + 1;
            m_bFindHit = true;
            m_scrollBar->setPagePosition(q);
            OnUpdate(nullptr, 0, nullptr);
            return;
        }
    }
    fw::ShowMessage(text(qx::msg::kStringNotFound), fw::Icon::Information);
    closeFindDialog();
}

void CSectionFormView::OnFindClosed() {
    m_bFindOpen = false;
    m_findDlg = nullptr;
}

void CSectionFormView::closeFindDialog() {
    if (CFindDialog* dialog = m_findDlg.data()) {
        // Cut off first, so that closing does not call OnFindClosed back. OnFindNext gets here
        // from the dialog's own signal, so the dialog is deleted later, once that call has
        // returned.
        dialog->disconnect(this);
        dialog->close();
        dialog->deleteLater();
    }
    m_findDlg = nullptr;
    m_bFindOpen = false;
}

fw::QuestionEdit* CSectionFormView::TextTarget() const {
    if (m_bAnswerFocus) {
        if (fw::QuestionEdit* answer = AnswerBoxWithFocus())
            return answer;
    }
    return FocusedBox();
}

void CSectionFormView::OnFormatCode(const QString& code) {
    InsertFormatCode(*TextTarget(), code);
}

void CSectionFormView::OnNewLine() {
    if (RefusesNewLineInAnswers() && m_bAnswerFocus && AnswerBoxWithFocus()) {
        fw::ShowMessage(text(qx::msg::kNoNewLineInAnswers), fw::Icon::None);
        return;
    }
    InsertNewLine(*box(m_nFocus));
}

void CSectionFormView::OnEditCut() {
    TextTarget()->cut();
}

void CSectionFormView::OnEditCopy() {
    TextTarget()->copy();
}

void CSectionFormView::OnEditPaste() {
    TextTarget()->paste();
}

// For 10 questions on pages of 4, questions 1 to 7 each start a page and give 0; 8, 9 and 10 give
// 1, 2 and 3 on the page from 7. For 3 questions on a page of 4 no page is full, and question 2
// gives 1, its place on the page from 1.
int CSectionFormView::SpellSlot(int n, int k, int size) {
    if (k + size - 1 <= n)
        return 0;
    if (n <= size)
        return k - 1;
    return k - n + size - 1;
}

void CSectionFormView::OnCheckSpelling() {
    if (m_spelling->Running())
        return;
    m_spelling->Start(false);
    const int n = QuestionCount();
    // The boxes of a short section are found from the page from question 1.
    if (n > 0 && m_nFirst != 1) {
        m_nFirst = 1;
        OnUpdate(nullptr, 0, nullptr);
    }
    for (int k = 1; k <= n && m_spelling->Running(); ++k)
        if (!SpellPassesBy(k, n))
            SpellQuestion(k);
    OnSpellingDone();
    m_spelling->Finish();
}

bool CSectionFormView::SpellPassesBy(int k, int n) const {
    // Showing a question whose texts report nothing changes nothing that lasts: the page
    // moves on, and the answer window, opened for it, is closed again. So only the questions
    // with a word to report are shown, and those that set how the check leaves the view:
    // question 1, whose page stores what was typed before the check (the texts read here
    // are then the stored ones), and the last page, which the check ends on.
    if (k == 1 || k > n - PageSize())
        return false;
    const std::optional<QStringList> texts = SpellTexts(k);
    if (!texts)
        return false;
    CVSpell& spell = m_spelling->spell();
    return std::none_of(texts->cbegin(), texts->cend(),
                        [&spell](const QString& t) { return spell.WouldReport(t); });
}

std::optional<QStringList> CSectionFormView::SpellTexts(int k) const {
    if (BoxCount() > PageSize())
        return std::nullopt;
    return QStringList{ShownText(k)};
}

void CSectionFormView::SpellQuestion(int k) {
    const int slot = SpellShow(k);
    // SpellShow has already told the user; this question is passed over and the loop goes on with
    // the next.
    if (slot < 0)
        return;
    m_spelling->m_bSpellInQuestion = true;
    m_spelling->CheckBox(*box(slot));
    if (m_spelling->Running())
        SpellRestOfQuestion(k, slot);
}

int CSectionFormView::SpellShow(int k) {
    const int n = QuestionCount();
    m_spelling->m_nSpellQuestion = k;
    const int slot = SpellSlot(n, k, PageSize());
    // While a full page can start at k the page follows the check. After that it stays and just
    // the focus moves down its slots, so the last page remains filled.
    if (k + PageSize() - 1 <= n) {
        m_nFirst = k;
        OnUpdate(nullptr, 0, nullptr);
    } else if (slot >= 0 && slot < PageSize()) {
        FocusSlot(slot);
    } else {
        fw::ShowMessage(text(qx::msg::kSpellingQuestionNumberError), fw::Icon::Exclamation);
        return -1;
    }
    return slot;
}

void CSectionFormView::SpellRestOfQuestion(int k, int slot) {
    (void)k;
    // Steps by a whole page because the boxes are stored row by row: with 4 slots and 12 boxes,
    // slot 1 goes on with boxes 5 and 9.
    for (int j = slot + PageSize(); j < BoxCount() && m_spelling->Running(); j += PageSize())
        m_spelling->CheckBox(*box(j));
}

void CSectionFormView::OnCheckSpellingSingle() {
    if (m_spelling->Running())
        return;
    m_spelling->Start(true);
    // An empty section has no box to check.
    if (QuestionCount() > 0)
        SpellFocusedBox();
    m_spelling->Finish();
}

void CSectionFormView::SpellFocusedBox() {
    m_spelling->m_nSpellQuestion = m_nFocus;
    m_spelling->CheckBox(*FocusedBox());
}

QString CSectionFormView::TestFolder() const {
    const CSectionDoc* doc = GetSectionDoc();
    return doc ? QFileInfo(doc->GetFilePath()).absolutePath() : QString();
}

void CSectionFormView::OnGetQuestions() {
    CSectionDoc* doc = GetSectionDoc();
    if (!doc)
        return;
    // The page is stored before questions are appended. The callback below shows it again, and
    // sets the bar only when it is given a range.
    OnUpdate(nullptr, 0, nullptr);
    CGetQuestions::OnGetQuestions(*doc, TestFolder(), this,
                                  [this](std::optional<CGetQuestions::Range> range) {
                                      if (range)
                                          m_scrollBar->setRange(range->first, range->last);
                                      // The new questions are at the end: the page stays.
                                      OnUpdate(nullptr, 0, nullptr);
                                  });
}

void CSectionFormView::OnEditInsertBitmap() {
    const int slot = BitmapSlot();
    // The slot is used as an offset from m_nFirst, which holds only for the first box of a slot;
    // second and later boxes are turned away.
    if (slot < 0 || slot >= PageSize())
        return;
    fw::QuestionEdit* b = box(slot);
    const int n = m_nFirst + slot;
    // A box that shows no question of its own (past the last, or an answer group's
    // choices) is locked, and a reference put there could never be stored.
    const bool question = n >= 1 && n <= QuestionCount() && !b->isReadOnly();
    const std::optional<QString> text =
        CBitmapCommands::OnEditInsertBitmap(b->text(), question, TestFolder(), this);
    if (!text)
        return;
    const int focus = m_nFocus;
    b->setTextQuietly(*text);
    // Set by hand after the text was replaced from code. Without it StoreSlot would skip the box,
    // and the refresh would put the old text back over the new reference.
    b->setModified(true);
    OnUpdate(nullptr, 0, nullptr);
    SetModified();
    // The refresh starts the page at its first box; the teacher goes on with this one.
    if (m_nFocus != focus)
        FocusSlot(focus);
}

void CSectionFormView::OnBitmap() {
    const int slot = BitmapSlot();
    // Passes the text as it stands in the box, so a reference typed but not yet stored is used
    // too.
    if (slot >= 0 && slot < PageSize())
        CBitmapCommands::OnBitmap(box(slot)->text(), TestFolder());
}
