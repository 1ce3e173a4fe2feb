#include "editors/sectionspelling.h"

#include "editors/leftoutnotice.h"
#include "editors/spellpromptdlg.h"
#include "fw/core/inputlimits.h"
#include "fw/core/messagesink.h"
#include "fw/ui/questionedit.h"

#include "messagecatalogue.h"

CSectionSpelling::CSectionSpelling(QObject* parent) : QObject(parent) {
    // The handlers read what the check step set just before it handed the text over, so
    // they run inside the component's call.
    connect(&m_spell, &CVSpell::wordFound, this, &CSectionSpelling::OnSpellWord,
            Qt::DirectConnection);
    connect(&m_spell, &CVSpell::wordReplaced, this, &CSectionSpelling::OnSpellReplaced,
            Qt::DirectConnection);
    connect(&m_spell, &CVSpell::textReady, this, &CSectionSpelling::OnSpellText,
            Qt::DirectConnection);
    connect(&m_spell, &CVSpell::statusChanged, this, &CSectionSpelling::OnSpellStatus,
            Qt::DirectConnection);
}

CSectionSpelling::~CSectionSpelling() = default;

void CSectionSpelling::Start(bool single) {
    m_nSpellState = 1;
    m_bSpellSingle = single;
    m_bSpellInQuestion = true;
    m_nSpellQuestion = 0;
    m_spell.SetCheckOption(0);
}

void CSectionSpelling::Finish() {
    if (m_nSpellState == 1)
        fw::ShowMessage(QString::fromLatin1(qx::msg::kSpellingComplete), fw::Icon::Information);
    m_nSpellState = 0;
}

bool CSectionSpelling::CheckBox(fw::QuestionEdit& box) {
    m_box = &box;
    m_bTextOnly = false;
    m_bWrote = false;
    m_nSpellShift = 0;
    m_nSpellChanges = 0;
    m_spell.SetChangeCount(0);
    m_spell.SetText(box.text());
    CSpellPromptDlg::KeepClearOf(nullptr);
    // Forget may have cleared m_box while SetText ran, so the box passed in must not be used from
    // here on without this test.
    if (m_box) {
        m_box->setSelection(-1, 0);
        // Ended early (Cancel, an error): the corrections made so far stay.
        if (m_spell.GetChangeCount() > 0)
            WriteBack(m_spell.GetResultText());
    }
    m_box = nullptr;
    return m_bWrote;
}

bool CSectionSpelling::CheckText(QString& text, fw::QuestionEdit* shownIn) {
    m_box = shownIn;
    m_bTextOnly = true;
    m_nSpellShift = 0;
    m_nSpellChanges = 0;
    m_spell.SetChangeCount(0);
    m_spell.SetText(text);
    CSpellPromptDlg::KeepClearOf(nullptr);
    m_box = nullptr;
    m_bTextOnly = false;
    if (m_spell.GetChangeCount() <= 0)
        return false;
    text = Admit(m_spell.GetResultText());
    return true;
}

void CSectionSpelling::Forget(const fw::QuestionEdit* box) {
    if (m_box == box)
        m_box = nullptr;
}

QString CSectionSpelling::WriteBack(const QString& text) {
    m_box->setTextQuietly(Admit(text));
    m_box->setModified(true);
    m_box->repaint();
    m_bWrote = true;
    if (onBoxChanged)
        onBoxChanged();
    return m_box->text();
}

QString CSectionSpelling::Admit(const QString& text) {
    // A replacement the section file cannot hold, or one that makes the text longer than a
    // box holds: said at once, as for typing.
    fw::StorableText::Admitted admitted = fw::StorableText::Admit(text, fw::limits::kTextLine);
    leftout::Show(admitted);
    return std::move(admitted.text);
}

void CSectionSpelling::OnSpellWord() {
    const int p = m_spell.GetWordPosition();
    const int l = m_spell.GetWordLength();
    const QString word = m_spell.GetBadWord();
    if (m_box) {
        if (m_bTextOnly) {
            // The box may show more than the text checked, so the component's position does not
            // apply and the word is searched for. When it is not found, the selection stays as it
            // was.
            const qsizetype at = m_box->text().indexOf(word);
            if (at >= 0)
                m_box->setSelection(int(at), int(at + word.size()));
        } else {
            m_box->setSelection(p + m_nSpellShift, p + m_nSpellShift + l);
        }
    }
    // Kept for OnSpellReplaced, which needs the length of the word that was replaced.
    m_strBadWord = word;
    CSpellPromptDlg::KeepClearOf(m_box);
}

void CSectionSpelling::OnSpellReplaced() {
    if (m_bTextOnly)
        return;
    const QString r = m_spell.GetReplacement();
    if (r.isEmpty())
        return;
    const int c = m_spell.GetChangeCount();
    // Each replacement moves later words by the difference in length. Replacing 3 characters with
    // 5 adds 1 * (3 - 5) = -2, so a word the component reports at 12 is selected at 10 in the
    // uncorrected box.
    m_nSpellShift += (c - m_nSpellChanges) * int(m_strBadWord.size() - r.size());
    m_nSpellChanges = c;
}

void CSectionSpelling::OnSpellText() {
    if (m_bTextOnly)
        return; // the caller takes the corrected text itself
    // With the count back at zero, CheckBox does not write the same corrections a second time
    // after SetText returns. The shift goes too, because the box is about to hold the corrected
    // text.
    m_spell.SetChangeCount(0);
    m_nSpellChanges = 0;
    m_nSpellShift = 0;
    QString text = m_spell.GetResultText();
    if (m_box)
        text = WriteBack(text);
    m_spell.SetResultText(text);
}

void CSectionSpelling::OnSpellStatus() {
    const qint16 status = m_spell.GetStatus();
    if (status == CVSpell::kStatusCancelled) {
        m_nSpellState = 0;
    } else if (status > 0) {
        // The state is cleared last, so Running() does not change before onError has been called
        // and the message shown.
        if (onError)
            onError();
        fw::ShowMessage(QString::fromLatin1(qx::msg::kSpellingError), fw::Icon::Exclamation);
        m_nSpellState = 0;
    }
}
