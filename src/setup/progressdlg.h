#pragma once

#include "setup/setupprogress.h"
#include "fw/ui/resourcedialog.h"

class QProgressBar;

// The modeless "Installing Quendrix for Windows 2.0" window (template 131) of one run: the
// current step and a progress bar, each drawn at once when it changes, since the run
// handles no events meanwhile.
class CProgressDlg : public fw::ResourceDialog, public qx::setup::SetupProgress {
    Q_OBJECT
public:
    explicit CProgressDlg(QWidget* parent = nullptr);

    // Creates the window, hidden, centred over its parent when shown.
    bool Create();

    bool start() override;
    void setStatus(const QString& status) override;
    void setRange(int maximum) override;
    void setPosition(int position) override;
    void finish() override;

    const QString& status() const { return m_strStatus; }
    QProgressBar* progressBar() const { return m_progress; }

protected:
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnInitDialog() override;

private:
    // Paints widget and hands the painting to the window system at once.
    static void drawNow(QWidget* widget);

    QProgressBar* m_progress = nullptr;
    QString m_strStatus;
    bool m_created = false;
};
