#include "setup/setupprocedure.h"

#include "setupmessages.h"
#include "setup/componentregistrar.h"
#include "setup/menuwriter.h"
#include "setup/programcheck.h"
#include "setup/runtimemanifest.h"
#include "setup/runtimerule.h"
#include "setup/setupfilecopy.h"
#include "setup/setupprogress.h"
#include "fw/core/inifile.h"
#include "fw/core/messagesink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>

namespace qx::setup {

namespace {

QString latin(const char* text) {
    return QString::fromLatin1(text);
}

void stopMessage(const QString& text) {
    fw::ShowMessage(text, fw::Icon::Stop);
}

} // namespace

SetupProcedure::SetupProcedure(SetupEnvironment env, MenuWriter& menu, ComponentRegistrar& spelling,
                               ComponentRegistrar& runtime, ProgramCheck& check,
                               std::span<const InstallFile> files)
    : m_env(std::move(env)), m_menu(menu), m_spelling(spelling), m_runtime(runtime), m_check(check),
      m_files(files) {}

// Only one '/' is taken off: "/opt/app/" followed by blanks becomes "/opt/app", while "/" becomes
// empty, which prepareFolder refuses.
QString SetupProcedure::TargetFolder(const QString& folder) {
    qsizetype end = folder.size();
    while (end > 0 && folder[end - 1].isSpace())
        --end;
    QString target = folder.left(end);
    if (target.endsWith(u'/'))
        target.chop(1);
    return target;
}

QString SetupProcedure::ExpandHome(const QString& folder, const QString& home) {
    if (folder == u"~" || folder.startsWith(QStringLiteral("~/")))
        return QDir::cleanPath(home) + folder.mid(1);
    return folder;
}

bool SetupProcedure::HasControlCharacter(const QString& folder) {
    return std::any_of(folder.begin(), folder.end(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

bool SetupProcedure::prepareFolder(const QString& target) const {
    // A name without a folder part would land wherever setup was started from.
    if (target.isEmpty() || !target.contains(u'/')) {
        stopMessage(latin(setupmsg::kCreateDirectoryFailed));
        return false;
    }
    const QFileInfo info(target);
    // exists() follows links and is false for a link whose target is gone, so isSymLink() is asked
    // as well. Such a link then fails isDir() and is refused.
    if (info.exists() || info.isSymLink()) {
        if (!info.isDir()) {
            stopMessage(latin(setupmsg::kCreateDirectoryFailed));
            return false;
        }
        // An existing folder is used only after a Yes; any other answer ends the run with no
        // further message.
        return fw::ShowMessage(latin(setupmsg::kDirectoryExists).arg(target), fw::Icon::Question,
                               fw::Buttons::YesNo) == fw::Answer::Yes;
    }
    if (::mkdir(QFile::encodeName(target).constData(), 0755) == 0)
        return true;
    // The parent is looked at only to choose the message: "/opt/a/b" without "/opt/a" gets the
    // single-level one, while a parent that exists points to another cause, such as missing
    // permission.
    const bool parentThere = QFileInfo(info.absolutePath()).isDir();
    stopMessage(latin(parentThere ? setupmsg::kCreateDirectoryFailed : setupmsg::kSingleLevel));
    return false;
}

bool SetupProcedure::copyRuntime(const QStringList& names, int firstPosition,
                                 SetupProgress& progress, bool& registerRuntime) const {
    const QString sourceDir = m_env.sourceDir + latin(kRuntimeFolder) + u'/';
    for (qsizetype k = 0; k < names.size(); ++k) {
        const QString& name = names[k];
        const QString source = sourceDir + name;
        const QString system = m_env.systemDir + name;
        bool copy = true;
        if (const auto systemTime = ModificationTime(system)) {
            const RuntimeAction action = DecideRuntime(ModificationTime(source), systemTime);
            if (action == RuntimeAction::SourceMissing) {
                stopMessage(latin(setupmsg::kUnableToFind).arg(source));
                return false;
            }
            if (action == RuntimeAction::Keep) {
                copy = false;
                if (name == latin(kRegisteredRuntime))
                    registerRuntime = false;
            }
        }
        // The first file that fails ends the run: the next would fail alike (an unwritable
        // folder), and the program cannot start without any of them.
        if (copy) {
            QDir().mkpath(QFileInfo(system).absolutePath());
            if (!CopySetupFile(source, system))
                return false;
        }
        progress.setPosition(firstPosition + int(k));
    }
    return true;
}

bool SetupProcedure::linkRuntime(const QString& target) const {
    // The program's run path and "qt.conf" name this link, so the folder finds the runtime
    // wherever the system folder is.
    const QString link = target + latin(kRuntimeFolder);
    const QString systemDir = QDir::cleanPath(m_env.systemDir);
    const QFileInfo info(link);
    if (info.isSymLink()) {
        if (info.symLinkTarget() == systemDir)
            return true;
        QFile::remove(link);
    } else if (info.exists()) {
        // The system folder itself (installing into the distribution folder) is used as it
        // is; an empty folder gives way; anything else may be someone's and is left alone.
        const QString canonical = QFileInfo(systemDir).canonicalFilePath();
        if (info.isDir() && !canonical.isEmpty() && info.canonicalFilePath() == canonical)
            return true;
        if (!info.isDir() || !QDir().rmdir(link)) {
            stopMessage(latin(setupmsg::kRuntimeInTheWay).arg(link));
            return false;
        }
    }
    if (QFile::link(systemDir, link))
        return true;
    fw::ShowMessage(latin(setupmsg::kUnableToOpen).arg(link), fw::Icon::Exclamation);
    return false;
}

bool SetupProcedure::writeMenu(const QString& target, SetupProgress& progress) const {
    progress.setStatus(latin(setupmsg::kStatusCreatingMenu));
    progress.setPosition(0);
    int items = 0;
    // Entries with a caption are counted beforehand, because both the progress range and the last
    // flag below need the total.
    for (const InstallFile& file : m_files)
        items += file.menuCaption ? 1 : 0;
    progress.setRange(items);
    // close() is called even when open() was what failed, so a MenuWriter has to accept that.
    const auto fail = [this](const QString& text) {
        stopMessage(text);
        m_menu.close();
        return false;
    };
    if (!m_menu.open())
        return fail(latin(setupmsg::kMenuInitFailed));
    if (!m_menu.createGroup(latin(setupmsg::kGroupName)))
        return fail(latin(setupmsg::kCreateGroupFailed));
    progress.setStatus(latin(setupmsg::kStatusAddingItems));
    int n = 0;
    for (const InstallFile& file : m_files) {
        if (!file.menuCaption)
            continue;
        // Entries without a caption take no number: with three captioned ones n runs 0, 1, 2, and
        // the item with n == 2 is passed as the last.
        const bool last = n == items - 1;
        if (!m_menu.addItem(n, target, latin(file.name), QString::fromUtf8(file.menuCaption),
                            file.program, last))
            return fail(latin(setupmsg::kAddItemFailed).arg(n));
        progress.setPosition(n);
        ++n;
    }
    progress.setStatus(latin(setupmsg::kStatusClosingMenu));
    m_menu.close();
    progress.setPosition(0);
    return true;
}

bool SetupProcedure::Install(const QString& typed, SetupProgress& progress) {
    // A name the INI file cannot hold as it is would be recorded as another folder than the
    // one installed into.
    if (HasControlCharacter(typed)) {
        stopMessage(latin(setupmsg::kCreateDirectoryFailed));
        return false;
    }
    const QString folder = ExpandHome(typed, m_env.home);
    // Recorded first: it stays even when the run is refused below.
    fw::IniFile ini(m_env.iniPath);
    (void)ini.WriteProfileString(latin(setupmsg::kInstallSection), latin(setupmsg::kInstallPathKey),
                                 folder);

    QString target = TargetFolder(folder);
    if (!prepareFolder(target))
        return false;
    target = QDir::current().absoluteFilePath(target);
    target = SetupEnvironment::withSeparator(target);

    const auto stop = [&progress] {
        progress.finish();
        return false;
    };
    progress.setStatus(latin(setupmsg::kStatusCopying));
    progress.start();

    const QString manifest =
        m_env.sourceDir + latin(kRuntimeFolder) + u'/' + latin(kRuntimeManifest);
    const std::optional<QStringList> runtime = RuntimeManifest::read(manifest);
    if (!runtime) {
        stopMessage(latin(setupmsg::kUnableToFind).arg(manifest));
        return stop();
    }
    const int fileCount = int(m_files.size());
    progress.setRange(std::max(0, fileCount + int(runtime->size()) - 1));

    for (int i = 0; i < fileCount; ++i) {
        const QString name = latin(m_files[size_t(i)].name);
        if (!CopySetupFile(m_env.sourceDir + name, target + name))
            return stop();
        progress.setPosition(i);
    }

    bool registerRuntime = runtime->contains(latin(kRegisteredRuntime));
    if (!copyRuntime(*runtime, fileCount, progress, registerRuntime) || !linkRuntime(target))
        return stop();

    // Only a program that starts is installed: the check loads what the program loads.
    const QString check =
        m_check.failure(target + latin(m_files[0].name), target + latin(kSpellingDictionary));
    if (!check.isEmpty()) {
        stopMessage(latin(setupmsg::kProgramCheckFailed).arg(check));
        return stop();
    }

    if (!writeMenu(target, progress))
        return stop();

    progress.setStatus(latin(setupmsg::kStatusRegistering));
    if (!m_spelling.registerComponent(target + latin(kSpellingDictionary))) {
        fw::ShowMessage(latin(setupmsg::kRegisterSpellingFailed), fw::Icon::Exclamation);
        return stop();
    }
    if (registerRuntime &&
        !m_runtime.registerComponent(m_env.systemDir + latin(kRegisteredRuntime))) {
        fw::ShowMessage(latin(setupmsg::kRegisterRuntimeFailed), fw::Icon::Exclamation);
        return stop();
    }
    progress.finish();
    return true;
}

} // namespace qx::setup
