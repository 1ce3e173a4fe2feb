#pragma once

#include "fw/core/view.h"
#include "fw/core/commandmap.h"
#include "fw/ui/formview.h"
#include "fw/ui/pagingscrollbar.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class CFindDialog;
class CQuestionNumberDlg;
class CSectionDoc;
class CSectionSpelling;
class QLabel;
class QMenu;

namespace fw {
class CommandRegistry;
class QuestionEdit;
} // namespace fw

// The form view of a section window, the base of the six section views. A page shows
// PageSize() questions from first() on, one or more boxes per slot; OnUpdate stores the boxes
// the user edited into the questions of the page last shown and then shows the page from
// first(). The base owns paging (the bar, PgUp and PgDn, the number indicator while the
// thumb is dragged; a page moves by PageSize() questions), focus tracking, the question
// commands (Insert, Delete, Scramble, Find) and the text commands (format codes, New Line,
// Cut, Copy, Paste).
//
// A section type says what a question is through the hooks below: how many there are, the
// stored text of each (and what Find searches), how a question is shown in and stored
// from its slot (with the slot's other controls: choice boxes, radios, letter lists), and
// how the list changes.
//
// Focus: Qt delivers focus to a box late, and only in an active window, so the view tracks
// the focus itself: FocusSlot(j) gives box j the focus and runs the tracking at once when
// box j did not hold it already; a box taking the focus by itself (a click, Tab) runs the
// same tracking once. The focus index counts the slot boxes (0 .. BoxCount() - 1), then the
// form's other boxes.
class CSectionFormView : public fw::FormView, public fw::View {
    Q_OBJECT
public:
    // Which controls of form are the boxes and labels. A slot has one label and one or more
    // boxes: boxes holds the first box of every slot in slot order, then the second box of
    // every slot, and so on, so box j belongs to slot j modulo PageSize(). PageSize() is
    // the number of labels.
    // otherBoxes are further edit boxes of the form that are no slot (the choices of a
    // question): they follow the boxes' rules of text and carry their context menu.
    struct Form {
        const fw::DialogTemplate& dialog;
        std::span<const int> boxes;
        std::span<const int> labels;
        std::span<const int> otherBoxes = {};
    };

    // registry: the program's commands, for the boxes' context menu (none when null).
    CSectionFormView(const Form& form, fw::CommandRegistry* registry, QWidget* parent = nullptr);
    ~CSectionFormView() override;

    CSectionDoc* GetSectionDoc() const;

    // fw::View.
    void OnInitialUpdate() override;
    // Stores the page, then shows the page from m_nFirst (sender and hints are not used).
    void OnUpdate(fw::View* sender, long hint, void* hintObject) override;
    void OnDocumentSaved() override { m_bClean = true; }
    // Stores the edited boxes of the page last shown, the page staying as it is.
    void StorePendingEdits() override;
    bool OnCommand(int id) override;
    bool OnUpdateCommand(fw::CommandState& state) override;

    // Paging.
    void OnVScroll(fw::ScrollCode code, int position);
    void OnPageDown() { OnVScroll(fw::ScrollCode::PageDown, 0); }
    void OnPageUp() { OnVScroll(fw::ScrollCode::PageUp, 0); }

    // Focus.
    void FocusSlot(int slot);
    void OnSetfocusEdit(int slot);
    void OnChangeEdit(int slot);

    // Question commands. Insert puts a blank question after the focused slot's question (or
    // appends one when that slot shows none) and shows it with its box focused; Delete
    // takes the focused slot's question, and a page never starts past the last question.
    void OnInsertQuestion();
    void OnDeleteQuestion();
    void OnScrambleQuestions();
    // Puts the items of the section into the order the Move dialog gives.
    void OnMove();
    void OnFind();
    // The find dialog's Find Next and its closing.
    void OnFindNext(const QString& text, bool down);
    void OnFindClosed();

    // Get Questions: the page is stored, the chosen questions of another test appended,
    // the scroll range set for the new count and the page shown again.
    void OnGetQuestions();
    // The bitmap commands, on the box BitmapSlot() names.
    void OnEditInsertBitmap();
    void OnBitmap();
    // The folder of the test the section belongs to (that of its section file).
    QString TestFolder() const;

    // Text commands: routed to the answer window when its box had the focus last.
    virtual void OnFormatCode(const QString& code);
    virtual void OnNewLine();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();

    // Spelling: every question of the section with its other texts, page by page (F7), or
    // the box with the focus (Shift+F7).
    void OnCheckSpelling();
    void OnCheckSpellingSingle();
    CSectionSpelling& spelling() const { return *m_spelling; }

    // The slot that shows question k during the whole check of n questions, pages of size
    // questions: 0 when the page can start at k, else its slot on the last page.
    static int SpellSlot(int n, int k, int size);

    // What the view shows (for the commands and for tests).
    int PageSize() const { return int(m_label.size()); }
    int BoxCount() const { return int(m_edit.size()); }
    int first() const { return m_nFirst; }
    int shownFirst() const { return m_nShownFirst; }
    int focusSlot() const { return m_nFocus; }
    int prevFocusSlot() const { return m_nPrevFocus; }
    int findPos() const { return m_nFindPos; }
    bool isClean() const { return m_bClean; }
    bool findOpen() const { return m_bFindOpen; }
    // Whether the text commands go to this window's answer box: its answer box took the
    // focus after every box of the page. Each window has its own.
    bool answerFocus() const { return m_bAnswerFocus; }
    // Box j (0..BoxCount() - 1); the first PageSize() boxes are the slots' first boxes.
    fw::QuestionEdit* box(int j) const { return m_edit[size_t(j)]; }
    // The form's other box i (Form::otherBoxes order).
    fw::QuestionEdit* otherBox(int i) const { return m_otherEdit[size_t(i)]; }
    QLabel* label(int slot) const { return m_label[size_t(slot)]; }
    fw::PagingScrollBar* scrollBar() const { return m_scrollBar; }
    CFindDialog* findDialog() const;
    CQuestionNumberDlg* numberIndicator() const { return m_pNumberDlg.get(); }
    // The boxes' context menu (1088), parented to parent; null without a registry.
    QMenu* makeContextMenu(QWidget* parent) const;
    // The program's commands; null without a registry.
    fw::CommandRegistry* registry() const { return m_registry; }

protected:
    // The question list, numbered from 1.
    virtual int QuestionCount() const;
    // The stored text of question n, as the box shows it before reduction.
    virtual QString StoredText(int n) const = 0;
    // What the box of question n shows of that text (reduced).
    QString ShownText(int n) const;
    // Stores text as question n's text; the rest of the question stays.
    virtual void StoreText(int n, const QString& text) = 0;
    // What Find looks in for question n, in order (the stored texts).
    virtual QStringList SearchTexts(int n) const = 0;
    // A blank question after question n; n 0 (or past the end) appends one.
    virtual void InsertBlankAfter(int n) = 0;
    virtual void DeleteQuestionAt(int n) = 0;
    // Exchanges the questions at list places i and k (counted from 0).
    virtual void SwapQuestions(int i, int k) = 0;

    // Shows question n in slot (writable box, label, text reduced, flag clear) / empties it.
    // Afterwards the slot counts as unchanged (SlotControlChanged false).
    virtual void ShowSlot(int slot, int n);
    virtual void ClearSlot(int slot);
    // Stores slot's box into question n when the user edited it (the bitmap guard included).
    virtual void StoreSlot(int slot, int n);
    // A page from first() was just shown (slot 0 filled).
    virtual void OnPageShown() {}
    // The focus tracking moved to slot.
    virtual void OnFocusTracked(int slot) { (void)slot; }
    // Whether showing a page gives its first box the focus (else the focus stays).
    virtual bool PageShowFocusesFirstBox() const { return true; }
    // Whether Insert and Delete set the paging bar's range from every count above 0 (else
    // only once the section no longer fits on one page).
    virtual bool RangeFollowsEveryCount() const { return false; }
    // Insert Question may go ahead (else the view said why not).
    virtual bool MayInsertQuestion() { return true; }
    // The box that the text commands act on when the answer window does not have them: the
    // box of the focus index.
    virtual fw::QuestionEdit* FocusedBox() const;

    // The slot of the box the bitmap commands work on: the focused one unless the view
    // says otherwise; -1 in a view without the bitmap commands (they are then disabled).
    virtual int BitmapSlot() const { return m_nFocus; }

    // Answer windows: whether the text commands go to it now, and its box.
    virtual fw::QuestionEdit* AnswerBoxWithFocus() const { return nullptr; }
    // Whether New Line refuses to work while the answer box has the focus.
    virtual bool RefusesNewLineInAnswers() const { return false; }

    // The whole check of question k: SpellShow, its box checked, then SpellRestOfQuestion.
    virtual void SpellQuestion(int k);
    // The texts the whole check of question k reads, in its order, as its boxes (and the
    // answer window) would show them; none when the view cannot tell without showing them
    // (by default: a slot with more than one box).
    virtual std::optional<QStringList> SpellTexts(int k) const;
    // Brings question k of the whole check into view: the page moved onto it, or its slot
    // on the last page given the focus. Its slot, or -1 when it has none.
    int SpellShow(int k);
    // The texts of question k other than its first box (shown in slot), checked while the
    // check runs: by default the slot's other boxes in order.
    virtual void SpellRestOfQuestion(int k, int slot);
    // Check Spelling Single on a section that has questions (by default FocusedBox()).
    virtual void SpellFocusedBox();
    // The whole check has visited its last question or stopped.
    virtual void OnSpellingDone() {}
    // The spelling component reported an error; its message follows.
    virtual void OnSpellingError() {}

    // The steps of Insert Question with insertAfter making the new question: after
    // question t (the focused box's slot's), or appended when t is 0. The page is stored
    // first; the page then moves as little as it must to show the new question, and its
    // slot's first box is focused.
    void InsertItem(const std::function<void(int t)>& insertAfter);

    // A control of slot other than its boxes (a radio, a letter list) was changed by the
    // user: the slot is stored with the page, and the section is modified.
    void OnSlotControlChanged(int slot);
    bool SlotControlChanged(int slot) const { return m_slotChanged[size_t(slot)]; }

    fw::CommandMap& commands() { return m_commands; }
    // The form is made and the first page may be shown.
    bool ready() const { return m_bReady; }
    // The answer window's box took the focus / the window closed.
    void AnswerBoxTookFocus();
    void AnswerBoxClosed() { m_bAnswerFocus = false; }

    // Marks the document modified.
    void SetModified();
    // What to store of box for question n, whose stored text is stored: the box's text,
    // with a complete picture reference that stands after other text moved to the head
    // (QuestionMarkup::WithPictureAtHead; the box then shows the moved text). When that
    // text would still print a reference as text (a broken head reference, or a second
    // reference), after the message the stored text, which the box shows again.
    QString GuardedText(fw::QuestionEdit& box, const QString& stored, int n) const;
    // Shuffles the order of the questions with the generator seeded by the clock.
    void ScrambleQuestionOrder();
    // The box that the text commands act on: the answer box when it took the focus last,
    // else FocusedBox().
    fw::QuestionEdit* TextTarget() const;
    // Puts box's flattened text into the stored form (every line break a blank).
    static QString StoreForm(const QString& text);

private:
    void registerCommands();
    // Whether the whole check of n questions may pass question k by without showing it:
    // none of its texts holds a word to report now.
    bool SpellPassesBy(int k, int n) const;
    // Insert and Delete changed the count to n: the paging bar's range follows.
    void RangeAfterCountChange(int n);
    // The focus tracking of other box i.
    void OnSetfocusOther(int i);
    // A box outside the page (another box of the form, the answer window's) took the focus:
    // the next question box to take it counts as a change of focus, even the one that had
    // it before.
    void FocusTakenElsewhere() { m_focusOwner = -1; }
    void closeFindDialog();
    // id is a bitmap command and this view has none.
    bool LacksBitmapCommand(int id) const;
    // id would change a read-only section (its document was not read whole).
    bool RefusedReadOnly(int id) const;
    // A read-only section's boxes take no edit and its buttons no click.
    void LockReadOnly();

    fw::CommandMap m_commands;
    bool m_bClean = true;
    bool m_bNumberShown = false;
    bool m_bReady = false;
    bool m_bRangeSet = false;
    bool m_bAnswerFocus = false;
    int m_nFirst = -1;
    int m_nFocus = 0;
    int m_nShownFirst = 0;
    bool m_bFindOpen = false;
    bool m_bFindHit = false; // a search since the dialog opened found a question
    int m_nPrevFocus = 0;
    int m_nFindPos = 1;

    fw::CommandRegistry* m_registry;
    std::unique_ptr<CQuestionNumberDlg> m_pNumberDlg;
    QPointer<CFindDialog> m_findDlg;
    std::vector<fw::QuestionEdit*> m_edit;
    std::vector<fw::QuestionEdit*> m_otherEdit;
    std::vector<bool> m_slotChanged;
    std::vector<QLabel*> m_label;
    fw::PagingScrollBar* m_scrollBar = nullptr;
    std::unique_ptr<CSectionSpelling> m_spelling;
    int m_focusOwner = -1; // slot whose box holds the tracked focus; -1 none
};
