/*
 * Gives documents their MDI windows in two stages. makeFrame wraps a view from the factory in a
 * ChildFrame and notes it in m_fresh; InitialUpdateFrame takes it off that list, runs the view's
 * first update and may show it. DestroyFrames cleans the same list, so a window removed between
 * the stages leaves no dangling pointer.
 */
#include "fw/ui/mdidoctemplate.h"

#include "fw/core/document.h"
#include "fw/core/view.h"
#include "fw/ui/childframe.h"
#include "fw/ui/mainframe.h"

#include <QMdiArea>
#include <QPointer>

#include <algorithm>

namespace fw {

MdiDocTemplate::MdiDocTemplate(int resourceId, QString filterName, QString filterExt,
                               DocumentFactory documents, ViewFactory views)
    : DocTemplate(std::move(filterName), std::move(filterExt), std::move(documents)),
      m_resourceId(resourceId), m_views(std::move(views)) {}

MdiDocTemplate::~MdiDocTemplate() {
    // Windows go before the documents they show, which the base class still holds now. This
    // class's DestroyFrames and m_fresh are gone once the base destructor runs.
    for (const auto& doc : documents())
        DestroyFrames(*doc);
    if (m_mainFrame)
        m_mainFrame->removeDocTemplate(this);
}

ChildFrame* MdiDocTemplate::makeFrame(Document& document) {
    if (!m_mainFrame || !m_views)
        return nullptr;
    std::unique_ptr<QWidget> widget = m_views(document);
    View* view = dynamic_cast<View*>(widget.get());
    // The unique pointer deletes the unusable widget on this return.
    if (!view)
        return nullptr; // not a view: nothing could show the document
    auto* frame = new ChildFrame(document, m_resourceId); // the MDI area becomes its parent
    if (!m_icon.isNull())
        frame->setWindowIcon(m_icon);
    view->SetDocument(&document);
    frame->setView(std::move(widget), view);
    m_mainFrame->mdiArea()->addSubWindow(frame);
    m_fresh.push_back(frame);
    return frame;
}

bool MdiDocTemplate::CreateFrame(Document& document) {
    return makeFrame(document) != nullptr;
}

void MdiDocTemplate::DestroyFrames(Document& document) {
    const std::vector<Frame*> frames = document.GetFrames(); // destroyFrame edits the list
    for (Frame* f : frames) {
        if (auto* child = dynamic_cast<ChildFrame*>(f)) {
            m_fresh.erase(std::remove(m_fresh.begin(), m_fresh.end(), child), m_fresh.end());
            child->destroyFrame();
        }
    }
}

void MdiDocTemplate::InitialUpdateFrame(Document& document, bool makeVisible) {
    std::vector<ChildFrame*> mine;
    for (ChildFrame* f : m_fresh)
        if (f->document() == &document)
            mine.push_back(f);
    // The frames leave the list before any view code runs, so a nested call cannot give one its
    // first update twice.
    m_fresh.erase(std::remove_if(m_fresh.begin(), m_fresh.end(),
                                 [&](ChildFrame* f) { return f->document() == &document; }),
                  m_fresh.end());
    for (ChildFrame* frame : mine) {
        // A view may close its own window during the first update; the guarded pointer then turns
        // null and the title and activation are skipped.
        QPointer<ChildFrame> alive = frame;
        if (View* view = frame->view())
            view->OnInitialUpdate();
        if (!alive)
            continue;
        frame->OnUpdateFrameTitle();
        if (makeVisible)
            frame->ActivateFrame();
    }
}

ChildFrame* MdiDocTemplate::CreateNewFrame(Document& document) {
    ChildFrame* frame = makeFrame(document);
    if (!frame)
        return nullptr;
    InitialUpdateFrame(document, true);
    document.UpdateFrameCounts();
    return frame;
}

} // namespace fw
