#pragma once

#include "fw/core/commandtarget.h"
#include "fw/core/result.h"
#include "fw/ui/menutable.h"

#include <QMainWindow>
#include <QRect>

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

class QLabel;
class QMdiArea;
class QMenu;
class QPixmap;
class QToolBar;

namespace fw {

class ChildFrame;
class CommandRegistry;
class Document;
class IniFile;
class MdiDocTemplate;

// The MDI main window. It owns the MDI area, status bar and tool bar, and routes the
// registry's commands: the active window's view, its document, the child frame, this
// frame, then the application target. The menu bar follows the active window's resource
// id (the default resource when no window is open). The status bar shows the prompt of
// the command under the mouse. Files dropped on the window go to the drop handler.
// Closing offers to save every modified document of the added templates (any refusal
// keeps everything open), then closes them all.
//
// It answers the window commands itself (cascade, tile, arrange, new window, exit, tool
// bar and status bar toggles); a popup holding one of the window commands gets the list
// of open windows appended each time it opens.
class MainFrame : public QMainWindow, public CommandTarget {
    Q_OBJECT
public:
    // The registry must outlive the frame; the frame sets the registry's route (one main
    // frame per registry).
    explicit MainFrame(CommandRegistry& registry, QWidget* parent = nullptr);
    ~MainFrame() override;

    CommandRegistry& registry() const { return m_registry; }
    QMdiArea* mdiArea() const { return m_mdi; }

    // Not owned; asked last on the route (may be null).
    void setApplicationTarget(CommandTarget* target) { m_appTarget = target; }
    // Its documents get windows here and are asked to save when the frame closes. Not
    // owned; a template removes itself when it is destroyed.
    void addDocTemplate(MdiDocTemplate* docTemplate);
    void removeDocTemplate(MdiDocTemplate* docTemplate);

    // The menu bars by resource id (tables must outlive the frame), and the one shown
    // while no document window is active. Menus are built when first shown.
    void setMenuResources(std::span<const MenuResource> resources, int defaultResource);
    // The resource id whose menu bar shows now (0 before setMenuResources).
    int menuResourceId() const { return m_shownResource; }

    // The tool bar from command ids (0 for a separator), with images of imageSize taken in
    // turn from strip for the non-zero ids. Replaces an earlier tool bar.
    QToolBar* createToolBar(std::span<const int> buttonIds, QSize imageSize, const QPixmap& strip);
    QToolBar* toolBar() const { return m_toolBar; }

    // The active MDI window (the last active one while another top-level window has the
    // focus), or null.
    ChildFrame* activeChildFrame() const;
    Document* activeDocument() const;
    // The route from the active window outwards.
    std::vector<CommandTarget*> commandRoute();

    // Writes [section] "Maximized" as 1 or 0 and, when not maximised, the frame's screen
    // rectangle as "Left", "Top", "Right", "Bottom" (right and bottom exclusive). Fails with
    // the first write that failed.
    Status savePlacement(IniFile& ini, const QString& section) const;
    // Reads "Maximized" (default 0) and returns it. Only when it is 0 are the rectangle keys
    // read (default 0 each); when Bottom is above 0 the frame takes that rectangle, pulled
    // onto the screen under its centre, else the primary one (sized down to fit when larger). The
    // caller shows the frame maximised when this returns true.
    bool restorePlacement(const IniFile& ini, const QString& section);
    // The frame's rectangle as a window rectangle (right and bottom exclusive).
    QRect placementRect() const;
    // Moves the frame to rect (outer frame, right and bottom exclusive), clamped as above.
    void applyPlacementRect(const QRect& rect);

    // The arrangement of tool bar and status bar (which is shown, where the tool bar docks)
    // in [<prefix>-Summary] "Bars" and "StatusBar". Loading needs the tool bar made first;
    // false, with the bars left as they are, when nothing readable was saved. Saving fails
    // with the first write that failed.
    Status saveBarState(IniFile& ini, const QString& prefix) const;
    bool loadBarState(const IniFile& ini, const QString& prefix);

    // Called with the local paths of files dropped on the window, in drop order.
    std::function<void(const QStringList&)> onFilesDropped;

    bool OnCommand(int id) override;
    bool OnUpdateCommand(CommandState& state) override;

    // Asks every modified document to save (SaveModified); false as soon as one refuses.
    bool SaveAllModified();
    // Every open document stores its views' pending edits (Document::StorePendingEdits).
    void StoreAllPendingEdits();
    // Before each of these commands runs, from whichever window, StoreAllPendingEdits: the
    // commands that save, close, print or read the documents must see every typed edit.
    void StorePendingEditsBefore(std::vector<int> ids);
    // Closes every document of the added templates without asking.
    void CloseAllDocuments();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void subWindowActivated();
    void showMenuResource(int resourceId);
    void fillWindowList(QMenu* menu);
    void arrangeIcons();
    std::vector<Document*> allDocuments() const;

    CommandRegistry& m_registry;
    QMdiArea* m_mdi;
    QLabel* m_idle;
    QToolBar* m_toolBar = nullptr;
    CommandTarget* m_appTarget = nullptr;
    std::vector<MdiDocTemplate*> m_templates;
    std::map<int, std::span<const MenuEntry>> m_menuTables;
    std::map<int, std::vector<QMenu*>> m_menus; // built menu bars by resource id
    int m_defaultResource = 0;
    int m_shownResource = 0;
    std::unique_ptr<QObject> m_windowList; // owns the window-list entries of the last opening
};

} // namespace fw
