#include "app/mainframe.h"

#include "app/profilekeys.h"
#include "fw/core/document.h"
#include "fw/core/inifile.h"
#include "fw/core/messagesink.h"
#include "fw/ui/commandregistry.h"
#include "messagecatalogue.h"
#include "toolbar.h"

#include <QAction>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>

namespace {
// The framework's bar-state sections are named after the INI file.
QString barStatePrefix() {
    return QString::fromLatin1(qx::msg::kIniFileName);
}
} // namespace

CMainFrame::CMainFrame(fw::CommandRegistry& registry, fw::IniFile& profile, QWidget* parent)
    : fw::MainFrame(registry, parent), m_profile(profile) {
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowTitle(fw::MessageSink::applicationTitle());
    setWindowIcon(QIcon(QString::fromLatin1(qx::res::kIconMain)));
    connect(mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        // A window renamed while active (Save As) renames the caption at once.
        if (window)
            connect(window, &QWidget::windowTitleChanged, this, &CMainFrame::updateTitle,
                    Qt::UniqueConnection);
        updateTitle();
    });
}

bool CMainFrame::OnCreate(bool largeButtons) {
    m_startMaximized = restorePlacement(m_profile, QString::fromLatin1(qx::profile::kWindowState));

    const QPixmap strip(
        QString::fromLatin1(largeButtons ? qx::res::kLargeToolBarStrip : qx::res::kToolBarStrip));
    if (strip.isNull())
        return false;
    const QSize image =
        largeButtons ? QSize(qx::res::kLargeToolBarImageWidth, qx::res::kLargeToolBarImageHeight)
                     : QSize(qx::res::kToolBarImageWidth, qx::res::kToolBarImageHeight);
    QToolBar* bar = createToolBar(qx::res::kToolBarButtons, image, strip);
    bar->setMovable(true);
    bar->setAllowedAreas(Qt::AllToolBarAreas);
    if (largeButtons) {
        for (int id : qx::res::kToolBarButtons)
            if (id != 0)
                if (QWidget* button = bar->widgetForAction(registry().ensure(id)))
                    button->setFixedSize(qx::res::kLargeButtonWidth, qx::res::kLargeButtonHeight);
    }

    // Message pane (the frame's own), then the three lock-key panes. Qt cannot read the
    // lock keys' state portably, so the panes keep their place and stay empty.
    const char* names[3] = {"CAP", "NUM", "SCRL"};
    for (int i = 0; i < 3; ++i) {
        auto* pane = new QLabel(this);
        pane->setObjectName(QString::fromLatin1(names[i]));
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 8);
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        statusBar()->addPermanentWidget(pane);
        m_indicators[size_t(i)] = pane;
    }

    loadBarState(m_profile, barStatePrefix());
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Written on every request, before the documents are asked; a close the user then
    // cancels has written them already.
    fw::Status written = savePlacement(m_profile, QString::fromLatin1(qx::profile::kWindowState));
    fw::KeepFirstFailure(written, saveBarState(m_profile, barStatePrefix()));
    if (onProfileWritten)
        onProfileWritten(written);
    fw::MainFrame::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

void CMainFrame::updateTitle() {
    QString title = fw::MessageSink::applicationTitle();
    if (fw::Document* doc = activeDocument())
        title += QStringLiteral(" - ") + doc->GetTitle();
    setWindowTitle(title);
}
