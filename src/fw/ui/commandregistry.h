#pragma once

#include "fw/core/commandtarget.h"

#include <QKeySequence>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
#include <map>
#include <span>
#include <vector>

class QAction;
class QIcon;
class QMenu;
class QPixmap;
class QTimer;

namespace fw {

// One row of a command table. text is the menu text ("Page Set&up\tCtrl+U"), prompt the
// status-line text and, after a "\n", the tool tip; shortcut is in QKeySequence's portable
// form ("Ctrl+U"). Null or empty strings mean none.
struct CommandEntry {
    int id;
    const char* text;
    const char* prompt;
    const char* shortcut;
};

// The program's commands: one QAction per numeric id, shared by menus, tool bar and
// shortcuts. A triggered command travels along the route (active view, its document, the
// child frame, the main frame, the application); the first target that takes it ends the
// trip. Before a menu shows, and when the route changes, each action asks the route for its
// state: the first target whose update handler answers decides; a command that nobody on
// the route knows is disabled.
class CommandRegistry : public QObject {
    Q_OBJECT
public:
    // The targets in the order they are asked; none may be null.
    using Route = std::function<std::vector<CommandTarget*>()>;

    explicit CommandRegistry(QObject* parent = nullptr);
    ~CommandRegistry() override;

    // The action of id, made (disabled, without text) when there is none yet. Owned by the
    // registry. The action carries the id in its "commandId" property.
    QAction* ensure(int id);
    // The action of id, or null when there is none.
    QAction* action(int id) const;
    // Makes or updates one command. An empty text or prompt leaves the old one.
    QAction* add(int id, const QString& text, const QString& prompt = {},
                 const QKeySequence& shortcut = {});
    void add(std::span<const CommandEntry> table);
    // Status tip = the first line of prompt; tool tip = the text after the first "\n"
    // (left as Qt's default when there is none).
    void setPrompt(int id, const QString& prompt);
    void setIcon(int id, const QIcon& icon);
    // Cuts strip into images of imageSize, left to right, and gives them in turn to the
    // non-zero ids (zero stands for a separator and takes no image). Images the strip does
    // not hold are left out. A disabled button shows its picture faint and grey.
    void setIconsFromStrip(const QPixmap& strip, QSize imageSize, std::span<const int> ids);
    // All actions, by id.
    std::vector<QAction*> actions() const;

    // The id an action stands for, or 0 for an action that is not a command.
    static int commandId(const QAction* action);

    void setRoute(Route route);
    std::vector<CommandTarget*> route() const;

    // The state the route gives id (disabled when no target answers).
    CommandState query(int id) const;
    // Sends id along the route when the route has it enabled, after the hook set with
    // setBeforeCommand. True when a target took it. Actions are brought up to date
    // afterwards, since the command may change any state.
    bool execute(int id);
    // Called with the id of every enabled command just before the route gets it (menus,
    // tool bar and shortcuts alike); none by default.
    void setBeforeCommand(std::function<void(int)> hook) { m_beforeCommand = std::move(hook); }

    // Applies query() to the action of id / every action / the commands of one menu.
    void update(int id);
    void updateAll();
    void updateMenu(QMenu* menu);
    // One updateAll once the event loop is next idle, however often this is called before.
    void scheduleUpdate();
    // Updates menu's commands each time before it shows.
    void watchMenu(QMenu* menu);
    // Schedules an update after every key or mouse release and focus change in the
    // application, as the tool bar must follow the state without a menu being opened.
    void updateOnUserInput();

signals:
    void actionAdded(QAction* action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(QAction* action, const CommandState& state) const;

    std::map<int, QAction*> m_actions;
    Route m_route;
    std::function<void(int)> m_beforeCommand;
    QTimer* m_idle;
    bool m_filtering = false;
};

} // namespace fw
