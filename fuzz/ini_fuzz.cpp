// Reads arbitrary bytes as "quendrix.ini" and runs the code the program runs on it at start
// and at close: the recent-file list of the File menu, the main window's placement and its
// tool bar and status bar arrangement, read when the window is made and written when it
// closes. Checked: the list holds at most its size, each entry once, with menu texts that
// start with their number; the window lies on the screen; what was written at close reads back the
// same (the same recent files, the same window rectangle), and the keys of other sections stay.
#include "support/fuzzenv.h"

#include "app/mainframe.h"
#include "app/profilekeys.h"
#include "app/recentfilelist.h"
#include "fw/core/inifile.h"
#include "fw/ui/commandregistry.h"
#include "commands.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>

namespace {

constexpr int kRecentFiles = 4;

fw::CommandRegistry& Registry() {
    static fw::CommandRegistry* registry = [] {
        auto* r = new fw::CommandRegistry;
        r->add(qx::res::kCommands);
        return r;
    }();
    return *registry;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnv& env = FuzzEnv::get(FuzzEnv::App::Widgets);
    env.write("quendrix.ini", reinterpret_cast<const char*>(data), size);
    fw::IniFile ini(env.path("quendrix.ini"));
    const QStringList other = ini.Keys(QStringLiteral("Spelling"));

    CRecentFileList recent(kRecentFiles);
    recent.ReadList(ini);
    QStringList once = recent.paths();
    if (recent.count() > kRecentFiles || once.removeDuplicates() != 0)
        QX_FUZZ_FAIL();
    for (int i = 0; i < recent.count(); ++i)
        if (!recent.MenuText(i).startsWith(QStringLiteral("&%1 ").arg(i + 1)))
            QX_FUZZ_FAIL();

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QRect closedAt;
    {
        CMainFrame frame(Registry(), ini);
        if (!frame.OnCreate(qx::profile::kLargeToolBar.Read(ini)))
            QX_FUZZ_FAIL();
        closedAt = frame.placementRect();
        if (!frame.StartMaximized() && !screen.contains(closedAt))
            QX_FUZZ_FAIL();
        bool written = false;
        frame.onProfileWritten = [&written](const fw::Status& status) { written = status.ok(); };
        frame.close();
        if (!written)
            QX_FUZZ_FAIL();
    }
    if (!recent.WriteList(ini).ok())
        QX_FUZZ_FAIL();

    CRecentFileList back(kRecentFiles);
    back.ReadList(ini);
    if (back.paths() != recent.paths() || ini.Keys(QStringLiteral("Spelling")) != other)
        QX_FUZZ_FAIL();
    CMainFrame again(Registry(), ini);
    if (!again.OnCreate(qx::profile::kLargeToolBar.Read(ini)))
        QX_FUZZ_FAIL();
    if (!again.StartMaximized() && again.placementRect() != closedAt)
        QX_FUZZ_FAIL();
    env.forget();
    return 0;
}
