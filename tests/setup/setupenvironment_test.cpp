/*
 * Checks where setup takes its folders from and that a strange folder name cannot alter the files
 * it writes. The first part sets environment variables and the current folder, which belong to the
 * whole process, and so must put each of them back before it ends. The second part runs a real
 * installation with the menu writer for the desktop in place of the recorder, then reads back the
 * ini file and the menu files.
 */
#include "setuptestsupport.h"

#include "setup/freedesktopmenuwriter.h"
#include "fw/core/inifile.h"

#include <QRegularExpression>

using namespace setuptest;
using qx::setup::SetupEnvironment;

namespace {

// Puts an environment variable back as it was when the guard ends.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    // Needed beside the old value, because qgetenv gives an empty array both for a variable set to
    // nothing and for one that is not set.
    bool m_had;
    QByteArray m_old;
};

TEST(SetupEnvironment, PlacesOfTheProcess) {
    EXPECT_EQ(SetupEnvironment::withSeparator(QStringLiteral("/")), QStringLiteral("/"))
        << "the root gets no second separator";
    EXPECT_EQ(SetupEnvironment::withSeparator(QStringLiteral("/a/b")), QStringLiteral("/a/b/"));
    EXPECT_EQ(SetupEnvironment::withSeparator(QStringLiteral("/a/b/")), QStringLiteral("/a/b/"));

    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        // The doubled slash at the end has to shrink to one, as the comparison below shows.
        ScopedEnv system("QUENDRIX_SYSTEM_DIR", QFile::encodeName(dir.path() + "/sys//"));
        ScopedEnv data("XDG_DATA_HOME", "relative/data");
        const SetupEnvironment env = SetupEnvironment::fromProcess();
        EXPECT_EQ(env.sourceDir, QDir::currentPath() + u'/');
        EXPECT_EQ(env.systemDir, dir.path() + QStringLiteral("/sys/"));
        EXPECT_EQ(env.dataHome, QDir::homePath() + QStringLiteral("/.local/share/"))
            << "a relative XDG folder is ignored";
        EXPECT_TRUE(env.iniPath.endsWith(QStringLiteral("/quendrix.ini")));
    }
    {
        ScopedEnv system("QUENDRIX_SYSTEM_DIR", "not/absolute");
        EXPECT_EQ(SetupEnvironment::fromProcess().systemDir,
                  QDir::homePath() + QStringLiteral("/.local/lib/quendrix/"))
            << "never a folder that depends on where setup was started";
    }
    // Goes back before the temporary folder is deleted at the end of the test, so the process is
    // not left in a folder that is gone.
    QDir::setCurrent(before);
}

class HostileFolderTest : public SetupFixture {};

TEST_F(HostileFolderTest, LineBreakInTheFolderChangesNeitherTheIniFileNorTheMenu) {
    // Written as it stands, this name would add a section line and an Installed key to the ini
    // file, and extra lines to each menu file.
    const QString folder = home + QStringLiteral("/Tests\n[Spelling]\nInstalled=evil");
    qx::setup::FreedesktopMenuWriter writer(env().dataHome, env().configHome);
    qx::setup::SetupProcedure procedure(env(), writer, spelling, runtime);
    ASSERT_TRUE(procedure.Install(folder, progress)) << qPrintable(sink.texts().join(u'\n'));
    // On disk the folder keeps its line breaks; only what is written into text files is altered.
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/quendrix")).isFile());

    const fw::IniFile ini(env().iniPath);
    EXPECT_TRUE(ini.Keys(QStringLiteral("Spelling")).isEmpty()) << qPrintable(iniText());
    QString recorded = folder;
    // Each line break becomes one blank, so the recorded path stays on a single line.
    recorded.replace(u'\n', u' ');
    EXPECT_EQ(ini.GetProfileString(QStringLiteral("Install"), QStringLiteral("InstallPath")),
              recorded);
    for (int n = 0; n < 5; ++n) {
        const QStringList lines = QString::fromUtf8(readAll(writer.itemPath(n))).split(u'\n');
        // The group line and five keys, each on a line of its own, nothing injected.
        EXPECT_EQ(lines.size(), 7) << n;
        // The text ends with a line break, so splitting leaves an empty seventh piece after the
        // six lines.
        EXPECT_EQ(lines.back(), QString());
        EXPECT_FALSE(lines.contains(QStringLiteral("[Spelling]")));
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Installed="))).size(), 0);
    }
}

} // namespace
