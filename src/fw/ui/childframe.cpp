#include "fw/ui/childframe.h"

#include "fw/core/document.h"
#include "fw/core/view.h"
#include "fw/ui/frameworkcommands.h"

#include <QCloseEvent>
#include <QMdiArea>

#include <algorithm>

namespace fw {

ChildFrame::ChildFrame(Document& document, int resourceId, QWidget* parent)
    : QMdiSubWindow(parent), m_document(&document), m_resourceId(resourceId) {
    setAttribute(Qt::WA_DeleteOnClose);
    document.AddFrame(this);
}

ChildFrame::~ChildFrame() {
    if (m_document)
        m_document->RemoveFrame(this);
}

void ChildFrame::setView(std::unique_ptr<QWidget> widget, View* view) {
    m_view = view;
    setWidget(widget.release()); // the frame is its Qt parent from here on
}

void ChildFrame::ActivateFrame() {
    if (isMinimized())
        showNormal();
    show();
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
}

void ChildFrame::OnUpdateFrameTitle() {
    if (!m_document)
        return;
    QString title = m_document->GetTitle();
    const std::vector<Frame*>& frames = m_document->GetFrames();
    if (frames.size() > 1) {
        const auto at = std::find(frames.begin(), frames.end(), static_cast<Frame*>(this));
        title += QStringLiteral(":%1").arg(int(at - frames.begin()) + 1);
    }
    setWindowTitle(title);
}

bool ChildFrame::OnCommand(int id) {
    if (!m_document)
        return false;
    switch (id) {
    case cmd::kFileClose:
        // Asks as closing the window would, so a document that must stay open (one whose
        // parts are still being edited) can refuse here too.
        if (m_document->CanCloseFrame(this))
            m_document->OnCloseDocument();
        return true;
    case cmd::kFileSave:
        m_document->DoFileSave();
        return true;
    case cmd::kFileSaveAs:
        m_document->DoSave(QString());
        return true;
    default:
        return false;
    }
}

bool ChildFrame::OnUpdateCommand(CommandState& state) {
    if (!m_document)
        return false;
    switch (state.id) {
    case cmd::kFileClose:
    case cmd::kFileSave:
    case cmd::kFileSaveAs:
        state.enabled = true;
        return true;
    default:
        return false;
    }
}

void ChildFrame::detach() {
    if (m_view)
        m_view->SetDocument(nullptr);
    if (m_document)
        m_document->RemoveFrame(this);
    m_document = nullptr;
}

void ChildFrame::destroyFrame() {
    Document* doc = m_document;
    detach();
    if (doc)
        doc->UpdateFrameCounts();
    hide();
    if (QMdiArea* area = mdiArea())
        area->removeSubWindow(this);
    deleteLater(); // never under the feet of an event handler still running in it
}

void ChildFrame::closeEvent(QCloseEvent* event) {
    if (m_document && !m_document->CanCloseFrame(this)) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
    if (!event->isAccepted() || !m_document)
        return;
    Document* doc = m_document;
    if (doc->GetFrames().size() > 1) {
        detach();
        doc->UpdateFrameCounts();
        return;
    }
    // The last window: the document closes with it. Its view stays with it until then,
    // so closing code can still reach the view.
    doc->RemoveFrame(this);
    m_document = nullptr;
    doc->OnCloseDocument();
}

} // namespace fw
