#pragma once

#include "fw/core/commandtarget.h"
#include "fw/core/frame.h"

#include <QMdiSubWindow>

#include <memory>

namespace fw {

class Document;
class View;

// An MDI window showing one document through one view widget. It belongs to the
// document's frame list while it lives. Closing it asks the document (CanCloseFrame); a
// refusal keeps it open. When the last window of a document closes, the document closes
// too (OnCloseDocument). On the command route it comes after its view and document and
// answers the document commands Close, Save and Save As.
class ChildFrame : public QMdiSubWindow, public Frame, public CommandTarget {
    Q_OBJECT
public:
    // Joins document's frames. resourceId picks the menu bar shown while it is active.
    ChildFrame(Document& document, int resourceId, QWidget* parent = nullptr);
    ~ChildFrame() override;

    Document* document() const { return m_document; }
    // The view of the window (also the widget shown), or null before setView.
    View* view() const { return m_view; }
    QWidget* viewWidget() const { return widget(); }
    int resourceId() const { return m_resourceId; }

    // Shows widget, which is view; the frame owns it.
    void setView(std::unique_ptr<QWidget> widget, View* view);

    // Frame: restores it from minimised, shows it and makes it the active MDI window.
    void ActivateFrame() override;
    // The document's title, with ":n" when the document has more than one window.
    void OnUpdateFrameTitle() override;

    bool OnCommand(int id) override;
    bool OnUpdateCommand(CommandState& state) override;

    // Goes without asking: leaves its document (and the view leaves it too), leaves the MDI
    // area and is deleted once control returns to the event loop. For the template.
    void destroyFrame();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void detach();

    Document* m_document;
    View* m_view = nullptr;
    int m_resourceId;
};

} // namespace fw
