#include "fw/ui/mainframe.h"

#include "fw/core/document.h"
#include "fw/core/inifile.h"
#include "fw/core/view.h"
#include "fw/ui/childframe.h"
#include "fw/ui/commandregistry.h"
#include "fw/ui/frameworkcommands.h"
#include "fw/ui/mdidoctemplate.h"
#include "fw/ui/menubuilder.h"
#include "fw/ui/uistrings.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

namespace fw {

namespace {

constexpr int kWindowCommands[] = {cmd::kWindowNew, cmd::kWindowArrange, cmd::kWindowCascade,
                                   cmd::kWindowTileHorz, cmd::kWindowTileVert};
// Visible windows past the ninth get no entry, though they stay open.
constexpr int kMaxListedWindows = 9;
// Window coordinates read from the INI file are held within this many pixels of the origin
// before any sum or difference, so a hostile value cannot overflow; every real desktop lies
// far inside.
constexpr int kMaxPlacementCoordinate = 1 << 20;
// The keys of a placement section and of the bars' section.
constexpr const char* kKeyMaximized = "Maximized";
constexpr const char* kKeyLeft = "Left";
constexpr const char* kKeyTop = "Top";
constexpr const char* kKeyRight = "Right";
constexpr const char* kKeyBottom = "Bottom";
constexpr const char* kKeyBars = "Bars";
constexpr const char* kKeyStatusBar = "StatusBar";

QString key(const char* name) {
    return QString::fromLatin1(name);
}

bool isWindowCommand(int id) {
    return std::find(std::begin(kWindowCommands), std::end(kWindowCommands), id) !=
           std::end(kWindowCommands);
}

// Tells the menu by the command ids of its own actions, not by its title. Submenus are not
// searched, so a window command placed in one does not mark the outer menu.
bool isWindowMenu(const QMenu* menu) {
    const QList<QAction*> actions = menu->actions();
    return std::any_of(actions.begin(), actions.end(), [](const QAction* a) {
        return isWindowCommand(CommandRegistry::commandId(a));
    });
}

// Links that are not local files are skipped, so a mixed drop yields just its files. Null data
// gives an empty list, which the drag and drop handlers take as nothing to accept.
QStringList localPaths(const QMimeData* data) {
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    return paths;
}

} // namespace

MainFrame::MainFrame(CommandRegistry& registry, QWidget* parent)
    : QMainWindow(parent), m_registry(registry), m_mdi(new QMdiArea(this)),
      m_idle(new QLabel(QString::fromLatin1(uistrings::kReady))) {
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    statusBar()->addWidget(m_idle, 1); // hidden while a prompt shows
    setAcceptDrops(true);

    // Shortcuts work wherever the focus is in this window.
    for (QAction* a : m_registry.actions())
        addAction(a);
    // The loop covers only the actions that exist now; ones registered later come in through this
    // signal.
    connect(&m_registry, &CommandRegistry::actionAdded, this, [this](QAction* a) { addAction(a); });
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &MainFrame::subWindowActivated);
    // The registry gets a function instead of a finished list, so the route follows whichever
    // window is current when it is asked for.
    m_registry.setRoute([this] { return commandRoute(); });
    m_registry.updateOnUserInput();
}

MainFrame::~MainFrame() {
    m_registry.setRoute({});
    m_registry.setBeforeCommand({});
    for (MdiDocTemplate* t : m_templates)
        t->setMainFrame(nullptr);
}

void MainFrame::addDocTemplate(MdiDocTemplate* docTemplate) {
    // Adding a template twice would list its documents twice in allDocuments, and the save
    // question would be put twice.
    if (!docTemplate ||
        std::find(m_templates.begin(), m_templates.end(), docTemplate) != m_templates.end())
        return;
    m_templates.push_back(docTemplate);
    docTemplate->setMainFrame(this);
}

void MainFrame::removeDocTemplate(MdiDocTemplate* docTemplate) {
    m_templates.erase(std::remove(m_templates.begin(), m_templates.end(), docTemplate),
                      m_templates.end());
    // The link back is cleared only if it still leads here; a template already added to another
    // frame keeps that one.
    if (docTemplate && docTemplate->mainFrame() == this)
        docTemplate->setMainFrame(nullptr);
}

void MainFrame::setMenuResources(std::span<const MenuResource> resources, int defaultResource) {
    for (const MenuResource& r : resources)
        m_menuTables[r.id] = r.entries;
    m_defaultResource = defaultResource;
    // Runs the same step as a window activation, so the right menu bar appears at once instead of
    // at the next change of window.
    subWindowActivated();
}

// Popups are built once for each resource id and kept in m_menus, so going back to an earlier id
// only refills the menu bar. The window list is hooked up at build time for the same reason:
// hooking it at each switch would append the list several times.
void MainFrame::showMenuResource(int resourceId) {
    auto table = m_menuTables.find(resourceId);
    if (table == m_menuTables.end() || resourceId == m_shownResource)
        return; // a window without a menu of its own keeps the one showing
    auto built = m_menus.find(resourceId);
    if (built == m_menus.end()) {
        std::vector<QMenu*> menus = MenuBuilder(m_registry).build(table->second, this);
        for (QMenu* menu : menus)
            if (isWindowMenu(menu))
                connect(menu, &QMenu::aboutToShow, this, [this, menu] { fillWindowList(menu); });
        built = m_menus.emplace(resourceId, std::move(menus)).first;
    }
    // Clearing takes the menus off the bar without deleting them. They are children of this frame,
    // so the pointers in m_menus stay good for the next switch.
    menuBar()->clear();
    for (QMenu* menu : built->second)
        menuBar()->addMenu(menu);
    m_shownResource = resourceId;
}

// Called just before the popup opens, so titles, numbers and the check mark are those of that
// moment. With no visible window not even the separator is added.
void MainFrame::fillWindowList(QMenu* menu) {
    // The entries of the last opening go (with them, from every menu that showed them).
    m_windowList = std::make_unique<QObject>();
    const QList<QMdiSubWindow*> windows = m_mdi->subWindowList();
    QMdiSubWindow* current = m_mdi->currentSubWindow();
    int number = 0;
    for (QMdiSubWindow* w : windows) {
        // Hidden windows use up no number: with eleven windows of which two are hidden, the
        // entries still run from 1 to 9.
        if (w->isHidden() || number == kMaxListedWindows)
            continue;
        if (number == 0) {
            auto* separator = new QAction(m_windowList.get());
            separator->setSeparator(true);
            menu->addAction(separator);
        }
        ++number;
        auto* entry = new QAction(
            QString::fromLatin1(uistrings::kWindowListEntry).arg(number).arg(w->windowTitle()),
            m_windowList.get());
        entry->setCheckable(true);
        entry->setChecked(w == current);
        // An entry lives until the list is next filled, which may be after its window was closed;
        // the guarded pointer is null by then and the entry does nothing.
        QPointer<QMdiSubWindow> target = w;
        connect(entry, &QAction::triggered, this, [this, target] {
            if (!target)
                return;
            // Activation alone would leave a minimised window as a title bar.
            if (target->isMinimized())
                target->showNormal();
            m_mdi->setActiveSubWindow(target);
        });
        menu->addAction(entry);
    }
}

QToolBar* MainFrame::createToolBar(std::span<const int> buttonIds, QSize imageSize,
                                   const QPixmap& strip) {
    if (m_toolBar) {
        removeToolBar(m_toolBar);
        // Deletion waits for the event loop, so a rebuild started by a button of the old bar does
        // not destroy that bar in the middle of the click.
        m_toolBar->deleteLater();
    }
    m_toolBar = new QToolBar(this);
    // Qt matches saved tool bar state by object name. The fixed name lets a state from an earlier
    // run, or from a bar since replaced, apply to this one.
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setIconSize(imageSize);
    // Without a strip the actions keep whatever icons they have.
    if (!strip.isNull())
        m_registry.setIconsFromStrip(strip, imageSize, buttonIds);
    for (int id : buttonIds) {
        if (id == 0)
            m_toolBar->addSeparator();
        else
            m_toolBar->addAction(m_registry.ensure(id));
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    m_toolBar->show(); // a child added to a window already showing stays hidden otherwise
    return m_toolBar;
}

ChildFrame* MainFrame::activeChildFrame() const {
    return qobject_cast<ChildFrame*>(m_mdi->currentSubWindow());
}

Document* MainFrame::activeDocument() const {
    ChildFrame* frame = activeChildFrame();
    return frame ? frame->document() : nullptr;
}

// The targets are plain pointers into windows that may close, so the list is made for each call
// and should not be kept. With no child frame it holds just this frame and the application target,
// if one is set.
std::vector<CommandTarget*> MainFrame::commandRoute() {
    std::vector<CommandTarget*> route;
    if (ChildFrame* frame = activeChildFrame()) {
        View* view = frame->view();
        if (view)
            route.push_back(view);
        // The view's own document wins; the frame's stands in when there is no view or the view
        // has no document.
        Document* doc = view && view->GetDocument() ? view->GetDocument() : frame->document();
        if (doc)
            route.push_back(doc);
        route.push_back(frame);
    }
    route.push_back(this);
    if (m_appTarget)
        route.push_back(m_appTarget);
    return route;
}

void MainFrame::subWindowActivated() {
    // A null activation also comes when another top-level window takes the focus; the
    // current window is still the one the menus and commands belong to.
    ChildFrame* frame = activeChildFrame();
    showMenuResource(frame ? frame->resourceId() : m_defaultResource);
    // Comes after the menu switch, because building a menu can bring in further actions that need
    // their state as well.
    m_registry.updateAll();
}

QRect MainFrame::placementRect() const {
    return frameGeometry();
}

void MainFrame::applyPlacementRect(const QRect& rect) {
    // No screen lies under the centre when, for instance, the monitor the frame was saved on is no
    // longer connected.
    QScreen* screen = QGuiApplication::screenAt(rect.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QRect target = rect;
    if (screen) {
        const QRect avail = screen->availableGeometry();
        target.setWidth(std::min(rect.width(), avail.width()));
        target.setHeight(std::min(rect.height(), avail.height()));
        // On a screen available from 0 to 1920, a frame 800 wide may start anywhere from 0 to
        // 1120, so a left edge of 1500 becomes 1120. The size was cut to the screen first, which
        // keeps the upper bound from falling below the lower one, as std::clamp requires.
        target.moveLeft(
            std::clamp(rect.left(), avail.left(), avail.left() + avail.width() - target.width()));
        target.moveTop(
            std::clamp(rect.top(), avail.top(), avail.top() + avail.height() - target.height()));
    }
    // The rectangle is the outer frame; the window system adds its decoration to the
    // client size we set.
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    // An outer frame of 816 by 639 around a client area of 800 by 600 gives extras of 16 and 39.
    // They come off the size for resize(), which counts the client area, but not off the position,
    // since move() already takes the outer corner. The floor of 1 covers a rectangle smaller than
    // its own decoration.
    const int extraW = outer.width() - inner.width();
    const int extraH = outer.height() - inner.height();
    move(target.topLeft());
    resize(std::max(1, target.width() - extraW), std::max(1, target.height() - extraH));
}

Status MainFrame::savePlacement(IniFile& ini, const QString& section) const {
    if (isMaximized()) // the rectangle keeps its last value
        return ini.WriteProfileInt(section, key(kKeyMaximized), 1);
    // Each write below is tried even after one has failed; the status keeps the first failure.
    Status status = ini.WriteProfileInt(section, key(kKeyMaximized), 0);
    const QRect r = placementRect();
    KeepFirstFailure(status, ini.WriteProfileInt(section, key(kKeyLeft), r.x()));
    KeepFirstFailure(status, ini.WriteProfileInt(section, key(kKeyTop), r.y()));
    // QRect::right() would be one less than this exclusive edge. A frame at 100 that is 800 wide
    // writes 900, and restorePlacement gets its width back as 900 - 100.
    KeepFirstFailure(status, ini.WriteProfileInt(section, key(kKeyRight), r.x() + r.width()));
    KeepFirstFailure(status, ini.WriteProfileInt(section, key(kKeyBottom), r.y() + r.height()));
    return status;
}

bool MainFrame::restorePlacement(const IniFile& ini, const QString& section) {
    // The present rectangle is left untouched here, so it is what the frame returns to from its
    // maximised state.
    if (ini.GetProfileInt(section, key(kKeyMaximized), 0) != 0)
        return true;
    // With both edges held to 1048576 either way, a width or height is at most 2097152 and fits an
    // int.
    const auto coordinate = [&](const char* name) {
        return std::clamp(ini.GetProfileInt(section, key(name), 0), -kMaxPlacementCoordinate,
                          kMaxPlacementCoordinate);
    };
    const int left = coordinate(kKeyLeft);
    const int top = coordinate(kKeyTop);
    const int right = coordinate(kKeyRight);
    const int bottom = coordinate(kKeyBottom);
    // A section that was never written reads as four zeros and ends here, so the frame keeps the
    // place it has.
    if (bottom <= 0)
        return false;
    // A rectangle turned inside out keeps the present size on that side.
    const int width = right > left ? right - left : frameGeometry().width();
    const int height = bottom > top ? bottom - top : frameGeometry().height();
    applyPlacementRect(QRect(left, top, width, height));
    return false;
}

namespace {
QString barSection(const QString& prefix) {
    return prefix + QStringLiteral("-Summary");
}
} // namespace

Status MainFrame::saveBarState(IniFile& ini, const QString& prefix) const {
    // The state is raw bytes; base64 makes it text that fits on one INI line.
    const QByteArray state = saveState();
    Status status = ini.WriteProfileString(barSection(prefix), key(kKeyBars),
                                           QString::fromLatin1(state.toBase64()));
    // Qt's window state covers tool bars and dock widgets but not the status bar, which therefore
    // has a key of its own. isHidden() is the bar's own setting, whereas isVisible() would also be
    // false while the frame is not on screen.
    KeepFirstFailure(status, ini.WriteProfileInt(barSection(prefix), key(kKeyStatusBar),
                                                 statusBar()->isHidden() ? 0 : 1));
    return status;
}

bool MainFrame::loadBarState(const IniFile& ini, const QString& prefix) {
    const QString text = ini.GetProfileString(barSection(prefix), key(kKeyBars));
    if (text.isEmpty())
        return false;
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1());
    if (!decoded || !restoreState(*decoded))
        return false;
    // Reached only once the tool bar state was accepted, so a failed load does not change the
    // status bar alone. A missing key counts as shown.
    statusBar()->setVisible(ini.GetProfileInt(barSection(prefix), key(kKeyStatusBar), 1) != 0);
    return true;
}

// A known id is answered with true even when there is nothing to act on, such as a new window with
// no document open. False is left for ids this frame does not know.
bool MainFrame::OnCommand(int id) {
    ChildFrame* frame = activeChildFrame();
    switch (id) {
    case cmd::kWindowCascade:
        m_mdi->cascadeSubWindows();
        return true;
    case cmd::kWindowTileHorz:
    case cmd::kWindowTileVert:
        m_mdi->tileSubWindows();
        return true;
    case cmd::kWindowArrange:
        arrangeIcons();
        return true;
    case cmd::kWindowNew:
        if (frame && frame->document())
            if (auto* t = dynamic_cast<MdiDocTemplate*>(frame->document()->GetDocTemplate()))
                t->CreateNewFrame(*frame->document());
        return true;
    case cmd::kAppExit:
        // Goes through closeEvent, so leaving by command asks about modified documents just as the
        // window's close button does.
        close();
        return true;
    case cmd::kViewToolBar:
        if (m_toolBar)
            m_toolBar->setVisible(m_toolBar->isHidden());
        return true;
    case cmd::kViewStatusBar:
        statusBar()->setVisible(statusBar()->isHidden());
        return true;
    default:
        return false;
    }
}

// The conditions follow those OnCommand tests before acting, so the two switches have to be
// changed together.
bool MainFrame::OnUpdateCommand(CommandState& state) {
    ChildFrame* frame = activeChildFrame();
    switch (state.id) {
    case cmd::kWindowCascade:
    case cmd::kWindowTileHorz:
    case cmd::kWindowTileVert:
    case cmd::kWindowArrange:
        state.enabled = frame != nullptr;
        return true;
    case cmd::kWindowNew:
        state.enabled = frame && frame->document() &&
                        dynamic_cast<MdiDocTemplate*>(frame->document()->GetDocTemplate());
        return true;
    case cmd::kAppExit:
        state.enabled = true;
        return true;
    case cmd::kViewToolBar:
        state.enabled = m_toolBar != nullptr;
        // Reads the same flag that OnCommand flips, so the check mark and the toggle agree even
        // before the frame is shown.
        state.checked = m_toolBar && !m_toolBar->isHidden();
        return true;
    case cmd::kViewStatusBar:
        state.enabled = true;
        state.checked = !statusBar()->isHidden();
        return true;
    default:
        return false;
    }
}

void MainFrame::arrangeIcons() {
    // Minimised windows in a row along the bottom of the area, left to right.
    const QRect area = m_mdi->viewport()->rect();
    int x = 0;
    for (QMdiSubWindow* w : m_mdi->subWindowList()) {
        if (!w->isMinimized() || w->isHidden())
            continue;
        // In an area 600 high, title bars 30 high and 160 wide go to y 570 at x 0, 160, 320 and so
        // on.
        w->move(x, area.height() - w->height());
        x += w->width();
    }
}

// Returns a snapshot of plain pointers owned by the templates. Closing a document can leave some
// of them dangling, which CloseAllDocuments has to allow for.
std::vector<Document*> MainFrame::allDocuments() const {
    std::vector<Document*> docs;
    for (const MdiDocTemplate* t : m_templates)
        for (const auto& d : t->documents())
            docs.push_back(d.get());
    return docs;
}

void MainFrame::StoreAllPendingEdits() {
    for (Document* doc : allDocuments())
        doc->StorePendingEdits();
}

void MainFrame::StorePendingEditsBefore(std::vector<int> ids) {
    m_registry.setBeforeCommand([this, ids = std::move(ids)](int id) {
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            StoreAllPendingEdits();
    });
}

// Nothing is closed here, but documents saved before the refusal stay saved.
bool MainFrame::SaveAllModified() {
    for (Document* doc : allDocuments())
        if (!doc->SaveModified())
            return false;
    return true;
}

void MainFrame::CloseAllDocuments() {
    // Closing one document may close others: only close those still open.
    for (Document* doc : allDocuments()) {
        // The list is taken anew each time round. A pointer from the first list is only compared
        // until it is found here, and not followed before that.
        const std::vector<Document*> open = allDocuments();
        if (std::find(open.begin(), open.end(), doc) != open.end())
            doc->OnCloseDocument();
    }
    // Takes the sub-windows still left, such as ones that belong to no template.
    m_mdi->closeAllSubWindows();
}

void MainFrame::closeEvent(QCloseEvent* event) {
    if (!SaveAllModified()) {
        // Ignoring the event is what keeps the frame open. No document has been closed at this
        // point.
        event->ignore();
        return;
    }
    CloseAllDocuments();
    QMainWindow::closeEvent(event);
}

// Qt sends no drop to a window that did not accept the drag, so a drag without local files is
// turned away here already.
void MainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (!localPaths(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainFrame::dropEvent(QDropEvent* event) {
    const QStringList paths = localPaths(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    // During a drop the focus is usually still with the program the files came from. Activating
    // first lets whatever the handler opens come up in front.
    activateWindow();
    if (onFilesDropped)
        onFilesDropped(paths);
}

} // namespace fw
