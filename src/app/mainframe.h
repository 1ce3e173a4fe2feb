#pragma once

#include "fw/ui/mainframe.h"

#include "fw/core/result.h"

#include <array>
#include <functional>

class QLabel;

namespace fw {
class IniFile;
}

// The program's MDI main window. On creation it takes its last place from the INI file
// ([WindowState]), builds the tool bar with small or large buttons and the status bar, and
// restores the bars' arrangement; on every close request it writes the place and the bars
// back before the windows are asked to close.
class CMainFrame : public fw::MainFrame {
    Q_OBJECT
public:
    // The INI file and registry must outlive the frame.
    CMainFrame(fw::CommandRegistry& registry, fw::IniFile& profile, QWidget* parent = nullptr);

    // Placement, tool bar (large buttons when largeButtons), status bar, bar arrangement.
    // False (the frame is then unusable) when the tool bar's picture strip is missing.
    bool OnCreate(bool largeButtons);
    // Whether the last close left the window maximised (the application shows it so).
    bool StartMaximized() const { return m_startMaximized; }

    // Told the outcome of writing the place and the bars on a close request.
    std::function<void(const fw::Status&)> onProfileWritten;

    // The Caps Lock, Num Lock and Scroll Lock panes of the status bar.
    const std::array<QLabel*, 3>& indicators() const { return m_indicators; }

signals:
    // The window has closed (every document with it).
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void updateTitle();

    fw::IniFile& m_profile;
    std::array<QLabel*, 3> m_indicators{};
    bool m_startMaximized = false;
};
