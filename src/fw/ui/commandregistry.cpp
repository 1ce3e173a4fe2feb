#include "fw/ui/commandregistry.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QTimer>

namespace fw {

namespace {
// An action without this property reads as 0, so 0 cannot serve as a command id.
constexpr const char* kIdProperty = "commandId";
}

// With an interval of 0 the timer fires once the event loop is reached again, so a burst of
// requests ends in one updateAll.
CommandRegistry::CommandRegistry(QObject* parent) : QObject(parent), m_idle(new QTimer(this)) {
    m_idle->setSingleShot(true);
    m_idle->setInterval(0);
    connect(m_idle, &QTimer::timeout, this, &CommandRegistry::updateAll);
}

CommandRegistry::~CommandRegistry() {
    if (m_filtering && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

// The action enters the map before actionAdded is emitted, so a slot can already look it up by id.
QAction* CommandRegistry::ensure(int id) {
    if (QAction* existing = action(id))
        return existing;
    auto* a = new QAction(this);
    a->setProperty(kIdProperty, id);
    a->setEnabled(false); // nobody has claimed it yet
    connect(a, &QAction::triggered, this, [this, id] { execute(id); });
    m_actions.emplace(id, a);
    emit actionAdded(a);
    return a;
}

QAction* CommandRegistry::action(int id) const {
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

QAction* CommandRegistry::add(int id, const QString& text, const QString& prompt,
                              const QKeySequence& shortcut) {
    QAction* a = ensure(id);
    if (!text.isEmpty())
        a->setText(text);
    if (!prompt.isEmpty())
        setPrompt(id, prompt);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

void CommandRegistry::add(std::span<const CommandEntry> table) {
    for (const CommandEntry& e : table) {
        add(e.id, QString::fromUtf8(e.text ? e.text : ""),
            QString::fromUtf8(e.prompt ? e.prompt : ""),
            QKeySequence::fromString(QString::fromUtf8(e.shortcut ? e.shortcut : ""),
                                     QKeySequence::PortableText));
    }
}

void CommandRegistry::setPrompt(int id, const QString& prompt) {
    QAction* a = ensure(id);
    // "Open a file\nOpen" gives the status tip "Open a file" and the tool tip "Open"; without a
    // line break the tool tip stays untouched.
    const qsizetype nl = prompt.indexOf(u'\n');
    a->setStatusTip(nl < 0 ? prompt : prompt.left(nl));
    if (nl >= 0)
        a->setToolTip(prompt.mid(nl + 1));
}

void CommandRegistry::setIcon(int id, const QIcon& icon) {
    ensure(id)->setIcon(icon);
}

namespace {

// The picture of a disabled button: grey, lightened and half see-through, so that even
// black line art reads as unavailable (the style's own greying keeps black nearly black).
QPixmap disabledPixmap(const QPixmap& normal) {
    QImage image = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Maps grey 0..255 to 128..255: black becomes 128, white 128 + 127 = 255. Full alpha
            // 255 becomes 127.
            const int grey = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

void CommandRegistry::setIconsFromStrip(const QPixmap& strip, QSize imageSize,
                                        std::span<const int> ids) {
    if (imageSize.isEmpty())
        return;
    int x = 0;
    for (int id : ids) {
        // A 0 takes no picture from the strip: with 16-pixel images, ids 5, 0, 7 put 5 at x = 0
        // and 7 at x = 16.
        if (id == 0)
            continue;
        if (x + imageSize.width() > strip.width() || imageSize.height() > strip.height())
            return;
        const QPixmap picture = strip.copy(x, 0, imageSize.width(), imageSize.height());
        QIcon icon(picture);
        icon.addPixmap(disabledPixmap(picture), QIcon::Disabled);
        setIcon(id, icon);
        x += imageSize.width();
    }
}

std::vector<QAction*> CommandRegistry::actions() const {
    std::vector<QAction*> out;
    out.reserve(m_actions.size());
    for (const auto& [id, a] : m_actions)
        out.push_back(a);
    return out;
}

int CommandRegistry::commandId(const QAction* action) {
    return action ? action->property(kIdProperty).toInt() : 0;
}

void CommandRegistry::setRoute(Route route) {
    m_route = std::move(route);
    scheduleUpdate();
}

std::vector<CommandTarget*> CommandRegistry::route() const {
    return m_route ? m_route() : std::vector<CommandTarget*>{};
}

// The first target that claims the id settles its state. Each target gets a fresh state, so one
// that declines leaves nothing behind for the next.
CommandState CommandRegistry::query(int id) const {
    for (CommandTarget* target : route()) {
        CommandState state;
        state.id = id;
        if (target->OnUpdateCommand(state))
            return state;
    }
    CommandState none;
    none.id = id;
    return none;
}

bool CommandRegistry::execute(int id) {
    // A shortcut can fire before the idle update caught up with a state change; the route
    // decides, not the possibly stale action.
    bool handled = false;
    if (query(id).enabled) {
        if (m_beforeCommand)
            m_beforeCommand(id);
        for (CommandTarget* target : route()) {
            if (target->OnCommand(id)) {
                handled = true;
                break;
            }
        }
    }
    update(id); // a checkable action has toggled itself: put the handler's truth back
    scheduleUpdate();
    return handled;
}

void CommandRegistry::apply(QAction* action, const CommandState& state) const {
    action->setEnabled(state.enabled);
    // An action becomes checkable the first time it is reported checked and stays so, which lets a
    // later unchecked state clear the mark. setChecked does not emit triggered, so this never runs
    // the command.
    if (state.checked && !action->isCheckable())
        action->setCheckable(true);
    if (action->isCheckable())
        action->setChecked(state.checked);
}

void CommandRegistry::update(int id) {
    if (QAction* a = action(id))
        apply(a, query(id));
}

void CommandRegistry::updateAll() {
    for (const auto& [id, a] : m_actions)
        apply(a, query(id));
}

void CommandRegistry::updateMenu(QMenu* menu) {
    if (!menu)
        return;
    for (QAction* a : menu->actions()) {
        const int id = commandId(a);
        // Menus can also hold actions from elsewhere; only those this registry made are touched.
        if (id != 0 && action(id) == a)
            apply(a, query(id));
    }
}

void CommandRegistry::scheduleUpdate() {
    // Starting a running timer would restart it, so a pending update is left alone.
    if (!m_idle->isActive())
        m_idle->start();
}

void CommandRegistry::watchMenu(QMenu* menu) {
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateMenu(menu); });
}

void CommandRegistry::updateOnUserInput() {
    // Without an application object the flag stays false, so a later call can still install the
    // filter.
    if (m_filtering || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installEventFilter(this);
    m_filtering = true;
}

bool CommandRegistry::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
        scheduleUpdate();
        break;
    default:
        break;
    }
    // The filter only watches: the event goes on to its receiver, and the update runs after it,
    // from the timer.
    return QObject::eventFilter(watched, event);
}

} // namespace fw
