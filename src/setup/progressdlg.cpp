#include "setup/progressdlg.h"

#include "setupdialogs.h"
#include "fw/ui/dataexchange.h"

#include <QCoreApplication>
#include <QProgressBar>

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
    repaint();
    // One pass so the window system draws it before the run starts copying.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

void CProgressDlg::setStatus(const QString& status) {
    m_strStatus = status;
    if (m_created) {
        UpdateData(false);
        repaint();
    }
}

void CProgressDlg::setRange(int maximum) {
    m_progress->setRange(0, maximum);
    m_progress->repaint();
}

void CProgressDlg::setPosition(int position) {
    m_progress->setValue(position);
    m_progress->repaint();
}

void CProgressDlg::finish() {
    hide();
}
