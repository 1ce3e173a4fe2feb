/*
 * Runs a small window whose single box edits one answer. Menu items go by id through OnCommand to
 * the handlers the constructor registers. DoDataExchange moves the text between m_strAnswer and
 * the box, so the owner calls UpdateData(false) after setting m_strAnswer and UpdateData(true)
 * before reading it. Closing is only asked for here: postClose calls requestClose later, and the
 * owner answers with Destroy.
 */
#include "editors/answerdlg.h"

#include "editors/formatcode.h"
#include "fw/ui/dataexchange.h"
#include "fw/ui/questionedit.h"

#include "editorforms.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>

namespace {

// The window's box is a question box that keeps its own keys (Ctrl+C, Ctrl+V...).
QWidget* makeAnswerBox(const fw::ControlTemplate& c, QWidget* host) {
    if (c.id != qx::res::kIdAnswerBox)
        return nullptr;
    auto* box = new fw::QuestionEdit(host);
    box->setWindowKeysWin(false);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return box;
}

struct AnswerCode {
    int id;
    const char* code;
};
constexpr AnswerCode kAnswerCodes[] = {
    {qx::res::answercmd::kBold, "{!b!}"},        {qx::res::answercmd::kItalic, "{!i!}"},
    {qx::res::answercmd::kUnderline, "{!u!}"},   {qx::res::answercmd::kSubscript, "{!s!}"},
    {qx::res::answercmd::kSuperscript, "{!p!}"},
};

} // namespace

CAnswerDlg::CAnswerDlg(QWidget* view)
    : fw::ResourceDialog(qx::res::kAnswerDialog, view, makeAnswerBox),
      m_edit(control<fw::QuestionEdit>(qx::res::kIdAnswerBox)), m_menuBar(new QMenuBar(this)) {
    setModal(false);
    namespace ac = qx::res::answercmd;
    m_commands.on(ac::kClose, [this] { postClose(); });
    m_commands.on(ac::kCloseRequest, [this] { postClose(); });
    m_commands.on(ac::kCut, [this] { OnCut(); });
    m_commands.on(ac::kCopy, [this] { OnCopy(); });
    m_commands.on(ac::kPaste, [this] { OnPaste(); });
    for (const AnswerCode& c : kAnswerCodes) {
        const QString code = QString::fromLatin1(c.code);
        m_commands.on(c.id, [this, code] { InsertFormatCode(code); });
    }
    connect(m_edit, &fw::QuestionEdit::focusTaken, this, [this] { OnSetfocusAnswer(); });
    buildMenu();
}

CAnswerDlg::~CAnswerDlg() = default;

void CAnswerDlg::buildMenu() {
    // A native bar may be shown outside the window, while the code below reserves room for it
    // inside.
    m_menuBar->setNativeMenuBar(false);
    // The menu being filled, null between popups. Only one level is tracked, so items after an
    // EndPopup go straight onto the bar.
    QMenu* popup = nullptr;
    for (const fw::MenuEntry& e : qx::res::kMenu1016) {
        const QString label = QString::fromLatin1(e.text ? e.text : "");
        switch (e.kind) {
        case fw::MenuEntry::Kind::Popup:
            popup = m_menuBar->addMenu(label);
            break;
        case fw::MenuEntry::Kind::EndPopup:
            popup = nullptr;
            break;
        case fw::MenuEntry::Kind::Separator:
            if (popup)
                popup->addSeparator();
            break;
        case fw::MenuEntry::Kind::Item: {
            QAction* action = popup ? popup->addAction(label) : m_menuBar->addAction(label);
            const int id = e.id;
            connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
            break;
        }
        }
    }
    // The menu bar sits above the form's controls.
    const int barHeight = m_menuBar->sizeHint().height();
    m_menuBar->setGeometry(0, 0, width(), barHeight);
    // Only direct children move, since nested ones follow their parents. With a bar 22 pixels
    // high, a control at y = 10 goes to 32, and a window 200 high becomes 222.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != m_menuBar)
            child->move(child->x(), child->y() + barHeight);
    }
    setFixedSize(width(), height() + barHeight);
}

bool CAnswerDlg::Create() {
    ensureInitialized();
    UpdateData(false);
    if (QWidget* view = parentWidget()) {
        const QPoint centre = view->mapToGlobal(view->rect().center());
        move(centre - rect().center());
    }
    m_open = true;
    show();
    raise();
    activateWindow();
    m_edit->setFocus(Qt::OtherFocusReason);
    return true;
}

void CAnswerDlg::Destroy() {
    m_open = false;
    hide();
}

// A second call without an edit in between returns false, so a caller must act on the first true
// or it loses track of the change.
bool CAnswerDlg::GetModify() {
    const bool modified = m_edit->isModified();
    m_edit->setModified(false);
    return modified;
}

void CAnswerDlg::SetEditable(bool editable) {
    m_edit->setReadOnly(!editable);
    // Only the box is emptied; m_strAnswer keeps its text.
    if (!editable)
        m_edit->setTextQuietly(QString());
}

void CAnswerDlg::DoDataExchange(fw::DataExchange& dx) {
    if (dx.isSaving())
        m_strAnswer = m_edit->text();
    else
        m_edit->setTextQuietly(m_strAnswer);
}

void CAnswerDlg::InsertFormatCode(const QString& code) {
    ::InsertFormatCode(*m_edit, code);
}

void CAnswerDlg::OnCut() {
    m_edit->cut();
}

void CAnswerDlg::OnCopy() {
    m_edit->copy();
}

void CAnswerDlg::OnPaste() {
    m_edit->paste();
}

void CAnswerDlg::OnSetfocusAnswer() {
    if (onAnswerFocus)
        onAnswerFocus();
}

// The window is also the context object, so a call still queued when it is destroyed is dropped.
// By the time the call runs the window may already be closed, which requestClose has to allow for.
void CAnswerDlg::postClose() {
    // Never from inside the window's own handling: the view hides it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (requestClose)
                requestClose();
        },
        Qt::QueuedConnection);
}

void CAnswerDlg::closeEvent(QCloseEvent* event) {
    // Accepting would hide the window while m_open stayed true.
    event->ignore(); // the view closes the window
    postClose();
}
