// Reads arbitrary bytes as "quendrix.ini" and runs the code the program runs on it at start
// and at close: the recent-file list of the File menu, the main window's placement and its
// tool bar and status bar arrangement, read as the window is made and written when it
// closes. Checked: the list holds at most its size, each entry once, with menu texts that
// start with their number; the window lies on the screen; what was written at close reads
// back the same (the same recent files, the same window rectangle), and the keys of other
// sections stay. One main window serves every input, as making one takes long.
#include "support/fuzzenv.h"

#include "app/mainframe.h"
#include "app/profilekeys.h"
#include "app/recentfilelist.h"
#include "fw/core/inifile.h"
#include "fw/ui/commandregistry.h"
#include "commands.h"
#include "messagecatalogue.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

namespace {

constexpr int kRecentFiles = 4;

// The registry, profile and main window of the program, made once.
struct Program {
    explicit Program(const QString& iniPath) : profile(iniPath) {
        registry.add(qx::res::kCommands);
        frame = std::make_unique<CMainFrame>(registry, profile);
        if (!frame->OnCreate(false))
            QX_FUZZ_FAIL();
    }
    fw::CommandRegistry registry;
    fw::IniFile profile;
    std::unique_ptr<CMainFrame> frame;
};

} // namespace

// The window's fonts stay in Qt's per-thread font cache, which the main thread never frees
// before the process ends; those blocks are no leak of this program's. The INI, list and
// placement code allocates through Qt Core only, so its leaks are still reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6Gui.so\nleak:libfreetype.so\nleak:libharfbuzz.so\nleak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnv& env = FuzzEnv::get(FuzzEnv::App::Widgets);
    static Program program(env.path("quendrix.ini"));
    env.write("quendrix.ini", reinterpret_cast<const char*>(data), size);
    fw::IniFile& ini = program.profile;
    const QStringList other = ini.Keys(QStringLiteral("Spelling"));
    qx::profile::kLargeToolBar.Read(ini);

    CRecentFileList recent(kRecentFiles);
    recent.ReadList(ini);
    QStringList once = recent.paths();
    if (recent.count() > kRecentFiles || once.removeDuplicates() != 0)
        QX_FUZZ_FAIL();
    for (int i = 0; i < recent.count(); ++i)
        if (!recent.MenuText(i).startsWith(QStringLiteral("&%1 ").arg(i + 1)))
            QX_FUZZ_FAIL();

    // As the window is made: its placement, then its bars.
    CMainFrame& frame = *program.frame;
    const QString placement = QString::fromLatin1(qx::profile::kWindowState);
    const QString bars = QString::fromLatin1(qx::msg::kIniFileName);
    const bool maximized = frame.restorePlacement(ini, placement);
    frame.loadBarState(ini, bars);
    const QRect closedAt = frame.placementRect();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (!maximized && !screen.contains(closedAt))
        QX_FUZZ_FAIL();

    // As it closes: placement and bars written, then the recent files.
    bool written = false;
    frame.onProfileWritten = [&written](const fw::Status& status) { written = status.ok(); };
    frame.close();
    frame.onProfileWritten = nullptr;
    if (!written || !recent.WriteList(ini).ok())
        QX_FUZZ_FAIL();

    CRecentFileList back(kRecentFiles);
    back.ReadList(ini);
    if (back.paths() != recent.paths() || ini.Keys(QStringLiteral("Spelling")) != other)
        QX_FUZZ_FAIL();
    if (frame.restorePlacement(ini, placement) || !frame.loadBarState(ini, bars) ||
        frame.placementRect() != closedAt)
        QX_FUZZ_FAIL();
    env.forget();
    return 0;
}
