#pragma once

#include "fw/core/doctemplate.h"

#include <QIcon>

#include <functional>
#include <memory>

class QWidget;

namespace fw {

class ChildFrame;
class MainFrame;

// A document template whose documents show in MDI windows of the main frame: each new
// document gets a ChildFrame holding a view widget made by the view factory (the widget
// must also be an fw::View; it joins the document). The template's resource id picks the
// menu bar while one of its windows is active. Documents can only get windows once the
// template has been added to a main frame (MainFrame::addDocTemplate); before that, or
// without a view, an open fails.
class MdiDocTemplate : public DocTemplate {
public:
    using ViewFactory = std::function<std::unique_ptr<QWidget>(Document& document)>;

    MdiDocTemplate(int resourceId, QString filterName, QString filterExt, DocumentFactory documents,
                   ViewFactory views);
    // Closes the windows of the documents still open (the documents go with the template).
    ~MdiDocTemplate() override;

    int resourceId() const { return m_resourceId; }
    MainFrame* mainFrame() const { return m_mainFrame; }
    // Set by MainFrame::addDocTemplate (null detaches).
    void setMainFrame(MainFrame* frame) { m_mainFrame = frame; }
    // The icon of this template's windows.
    void setIcon(const QIcon& icon) { m_icon = icon; }

    // Another window on an open document of this template, shown and active. Null when
    // there is no main frame or no view could be made.
    ChildFrame* CreateNewFrame(Document& document);

protected:
    bool CreateFrame(Document& document) override;
    void DestroyFrames(Document& document) override;
    // Gives each new view its first update (OnUpdate with no sender), sets the window
    // titles and, when makeVisible, shows and activates the window.
    void InitialUpdateFrame(Document& document, bool makeVisible) override;

private:
    ChildFrame* makeFrame(Document& document);

    int m_resourceId;
    ViewFactory m_views;
    MainFrame* m_mainFrame = nullptr;
    QIcon m_icon;
    std::vector<ChildFrame*> m_fresh; // frames made but not yet given their first update
};

} // namespace fw
