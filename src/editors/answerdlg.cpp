#include "editors/answerdlg.h"

#include "editors/formatcode.h"
#include "model/questionmarkup.h"
#include "fw/ui/dataexchange.h"
#include "fw/ui/questionedit.h"

#include "editorforms.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QScreen>

#include <algorithm>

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
    char letter; // of the format code (QuestionMarkup::Code)
};
constexpr AnswerCode kAnswerCodes[] = {
    {qx::res::answercmd::kBold, 'b'},        {qx::res::answercmd::kItalic, 'i'},
    {qx::res::answercmd::kUnderline, 'u'},   {qx::res::answercmd::kSubscript, 's'},
    {qx::res::answercmd::kSuperscript, 'p'},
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
        const QString code = QuestionMarkup::Code(c.letter);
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

QPoint CAnswerDlg::OpenPosition() const {
    QWidget* view = parentWidget();
    QScreen* screen = view ? view->screen() : this->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // The frame's size once the window manager framed the window; its client size before.
    const QSize size = frameGeometry().size().expandedTo(this->size());
    auto onScreen = [&](QPoint p) {
        if (area.isEmpty())
            return p;
        p.setX(
            std::clamp(p.x(), area.left(), std::max(area.left(), area.right() - size.width() + 1)));
        p.setY(
            std::clamp(p.y(), area.top(), std::max(area.top(), area.bottom() - size.height() + 1)));
        return p;
    };
    if (m_lastPosition || !view)
        return onScreen(m_lastPosition.value_or(pos()));
    // Beside the form: right of it, left of it, below it, above it, the first place where
    // the whole window fits on the screen; else the place that hides the least of the form.
    const QRect form(view->mapToGlobal(QPoint(0, 0)), view->size());
    constexpr int kGap = 8;
    const QPoint places[] = {
        {form.right() + kGap, form.top()},
        {form.left() - kGap - size.width(), form.top()},
        {form.left(), form.bottom() + kGap},
        {form.left(), form.top() - kGap - size.height()},
    };
    QPoint best = onScreen(places[0]);
    int hidden = -1;
    for (const QPoint& p : places) {
        const QRect r(p, size);
        if (area.isEmpty() || area.contains(r))
            return p;
        const QRect shown(onScreen(p), size);
        const QRect covered = shown.intersected(form);
        const int covers = covered.isEmpty() ? 0 : covered.width() * covered.height();
        if (hidden < 0 || covers < hidden) {
            hidden = covers;
            best = shown.topLeft();
        }
    }
    return best;
}

bool CAnswerDlg::Create() {
    ensureInitialized();
    UpdateData(false);
    move(OpenPosition());
    m_open = true;
    show();
    raise();
    activateWindow();
    m_edit->setFocus(Qt::OtherFocusReason);
    return true;
}

void CAnswerDlg::Destroy() {
    if (m_open)
        m_lastPosition = pos();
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
