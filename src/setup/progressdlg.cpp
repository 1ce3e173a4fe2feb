#include "setup/progressdlg.h"

#include "setupdialogs.h"
#include "fw/ui/dataexchange.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QWindow>

namespace {
constexpr int kExposeWaitMs = 1000;
}

CProgressDlg::CProgressDlg(QWidget* parent)
    : fw::ResourceDialog(qx::setupres::kProgressDialog, parent) {
    // A caption without a close box: a run cannot be stopped half-way.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    m_progress = control<QProgressBar>(qx::setupres::kIdProgress);
}

bool CProgressDlg::Create() {
    ensureInitialized();
    m_created = m_progress != nullptr;
    return m_created;
}

void CProgressDlg::DoDataExchange(fw::DataExchange& dx) {
    dx.text(qx::setupres::kIdStatus, m_strStatus);
}

void CProgressDlg::OnInitDialog() {
    fw::ResourceDialog::OnInitDialog();
    if (const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr)
        move(over->frameGeometry().center() - rect().center());
}

bool CProgressDlg::start() {
    if (!Create())
        return false;
    show();
    raise();
    UpdateData(false);
    // The run handles no events, and a window the window system has not exposed yet paints
    // nothing: wait (briefly) until it is there, so every later repaint shows.
    QElapsedTimer waited;
    waited.start();
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < kExposeWaitMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    drawNow(this);
    return true;
}

void CProgressDlg::setStatus(const QString& status) {
    m_strStatus = status;
    if (m_created) {
        UpdateData(false);
        drawNow(this);
    }
}

void CProgressDlg::setRange(int maximum) {
    m_progress->setRange(0, maximum);
    drawNow(m_progress);
}

void CProgressDlg::setPosition(int position) {
    m_progress->setValue(position);
    drawNow(m_progress);
}

void CProgressDlg::drawNow(QWidget* widget) {
    widget->repaint();
    // The painting reaches the window system only when its queue is sent, which the event
    // loop does; the user's input stays queued until the run is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CProgressDlg::finish() {
    hide();
}
