#include "setuptestsupport.h"

#include "setup/freedesktopmenuwriter.h"
#include "fw/core/inifile.h"

#include <QRegularExpression>

using namespace setuptest;
using qx::setup::SetupEnvironment;
using qx::setup::SetupProcedure;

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

TEST_F(HostileFolderTest, ControlCharactersAreRefusedWithTheFolderMessage) {
    const QString kinds[] = {QStringLiteral("Qx\nwin"),
                             QStringLiteral("Qx\rwin"),
                             QStringLiteral("Tests\n[Spelling]\nInstalled=evil"),
                             QStringLiteral("Qx\twin"),
                             QStringLiteral("Qx\x01win"),
                             QStringLiteral("Qx\x7fwin")};
    for (const QString& name : kinds) {
        SCOPED_TRACE(qPrintable(name.toUtf8().toPercentEncoding()));
        sink.clear();
        const QString folder = home + u'/' + name;
        qx::setup::FreedesktopMenuWriter writer(env().dataHome, env().configHome);
        qx::setup::SetupProcedure procedure(env(), writer, spelling, runtime, check);
        EXPECT_FALSE(procedure.Install(folder, progress));
        ASSERT_EQ(sink.texts(), QStringList{QStringLiteral("Error creating program directory.")});
        EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Stop);
        EXPECT_FALSE(QFileInfo::exists(folder)) << "nothing installed under another name";
        EXPECT_EQ(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList())
            << "neither a folder nor a record of one";
        EXPECT_FALSE(QFileInfo::exists(writer.itemPath(0)));
    }
}

TEST_F(HostileFolderTest, LeadingTildeIsTheHomeFolder) {
    EXPECT_TRUE(install(QStringLiteral("~/Tests"))) << qPrintable(sink.texts().join(u'\n'));
    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/Tests/quendrix")).isFile());
    const fw::IniFile ini(env().iniPath);
    EXPECT_EQ(ini.GetProfileString(QStringLiteral("Install"), QStringLiteral("InstallPath")),
              home + QStringLiteral("/Tests"))
        << "the folder recorded is the folder installed into";
    EXPECT_EQ(check.programs, QStringList{home + QStringLiteral("/Tests/quendrix")});

    struct Case {
        const char* typed;
        const char* expanded; // relative to home; null: unchanged
    } cases[] = {{"~", ""},           {"~/", "/"},      {"~/a/b", "/a/b"}, {"~user/x", nullptr},
                 {"/x/~/y", nullptr}, {"a~/b", nullptr}};
    for (const Case& c : cases) {
        const QString typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(SetupProcedure::ExpandHome(typed, home + u'/'),
                  c.expanded ? home + QString::fromLatin1(c.expanded) : typed)
            << c.typed;
    }
}

} // namespace
