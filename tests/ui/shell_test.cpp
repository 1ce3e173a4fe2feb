#include "fw/ui/desktopintegration.h"
#include "fw/ui/singleinstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace {

// Runs the event loop until done() or two seconds pass.
template <class F> bool spinUntil(F done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asks once more, so a condition met by the last batch of events still counts as success.
    return done();
}

// A socket file nobody listens on, as a program that died leaves it.
void makeDeadSocket(const QString& path) {
    // Plain system calls are used because close() leaves the file that bind() made, and that
    // leftover is what the test needs.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray p = QFile::encodeName(path);
    // Strictly less, so that at least one zero byte of the cleared addr stays behind the path.
    ASSERT_LT(size_t(p.size()), sizeof(addr.sun_path));
    std::memcpy(addr.sun_path, p.constData(), size_t(p.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(path));
}

// Gives an empty array both for an empty file and for one that cannot be opened.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Instance : public ::testing::Test {
protected:
    // A fresh folder for each test keeps their sockets apart. The name is short because a Unix
    // socket path must fit in sun_path.
    QTemporaryDir dir{QDir::tempPath() + "/qx-si-XXXXXX"};
    QString name() const { return dir.filePath("s"); }

    // Sends from another thread, as a second program would, while this one serves.
    bool sendFromOtherThread(const QStringList& paths) {
        // -1 means the sender is still at work; 0 and 1 are its answer. Atomic because one thread
        // writes it while the other polls.
        std::atomic<int> result{-1};
        std::thread sender([&] {
            // Built inside the thread, so that its Qt objects belong to the thread that uses them.
            fw::SingleInstance second(name());
            result = second.sendToRunning(paths, 2000) ? 1 : 0;
        });
        // The first instance is served by this thread's event loop. Joining straight away would
        // stop that loop, and the sender would wait in vain.
        spinUntil([&] { return result.load() >= 0; });
        // The join must come before the return, since the thread uses locals of this function by
        // reference.
        sender.join();
        return result.load() == 1;
    }
};

} // namespace

TEST_F(Instance, SecondStartHandsItsFilesToTheFirst) {
    fw::SingleInstance first(name());
    ASSERT_TRUE(first.listen());
    QStringList received;
    QObject::connect(&first, &fw::SingleInstance::filesReceived,
                     [&](const QStringList& paths) { received = paths; });
    EXPECT_TRUE(sendFromOtherThread({"/tests/MATH.IDX", "quiz.idx", "name with blank.idx"}));
    // The sender may be done before the signal has arrived here, so wait for it separately.
    spinUntil([&] { return !received.isEmpty(); });
    // The absolute path arrives unchanged, while bare names arrive completed with the current
    // folder: in /home/a, "quiz.idx" becomes "/home/a/quiz.idx".
    EXPECT_EQ(received,
              (QStringList{"/tests/MATH.IDX", QDir::current().absoluteFilePath("quiz.idx"),
                           QDir::current().absoluteFilePath("name with blank.idx")}));
}

TEST_F(Instance, OnlyOneListensAndNobodyRunningMeansStartNormally) {
    fw::SingleInstance lonely(name());
    EXPECT_FALSE(lonely.sendToRunning({"a.idx"}, 300)) << "nobody is running";
    // An empty list is also answered with false when nobody listens.
    EXPECT_FALSE(lonely.sendToRunning({}, 300));
    ASSERT_TRUE(lonely.listen());
    fw::SingleInstance usurper(name());
    EXPECT_FALSE(usurper.listen()) << "a living program keeps its socket";
    EXPECT_TRUE(lonely.isListening());
}

TEST_F(Instance, SocketLeftByADeadProgramIsTakenOver) {
    makeDeadSocket(name());
    fw::SingleInstance first(name());
    // The file exists but nobody answers behind it, so listen() has to succeed in spite of it.
    ASSERT_TRUE(first.listen());
    int received = 0;
    QObject::connect(&first, &fw::SingleInstance::filesReceived, [&] { ++received; });
    EXPECT_TRUE(sendFromOtherThread({"/x/A.IDX"}));
    EXPECT_TRUE(spinUntil([&] { return received == 1; }));
}

TEST_F(Instance, GarbageFromAClientIsDroppedAndServiceGoesOn) {
    fw::SingleInstance first(name());
    ASSERT_TRUE(first.listen());
    int received = 0;
    QObject::connect(&first, &fw::SingleInstance::filesReceived, [&] { ++received; });
    {
        QLocalSocket junk;
        junk.connectToServer(name());
        ASSERT_TRUE(junk.waitForConnected(1000));
        // Does not begin with the QXOPEN1 line that the next client sends.
        junk.write(QByteArray("GET / HTTP/1.0\r\n\r\n"));
        junk.write(QByteArray(64, 'x'));
        junk.waitForBytesWritten(1000);
        // Client and server share this thread, so this loop lets the server drop the connection
        // and the client notice it.
        spinUntil([&] { return junk.state() != QLocalSocket::ConnectedState; });
        EXPECT_NE(junk.state(), QLocalSocket::ConnectedState) << "dropped";
    }
    {
        QLocalSocket huge; // announces a body far beyond the limit
        huge.connectToServer(name());
        ASSERT_TRUE(huge.waitForConnected(1000));
        // The length 12 covers the 8 bytes of "QXOPEN1\n" and 4 bytes of body size. No body
        // follows, so the drop has to come from the announced size alone.
        huge.write(QByteArray("QXOPEN1\n\x7f\xff\xff\xff", 12));
        huge.waitForBytesWritten(1000);
        spinUntil([&] { return huge.state() != QLocalSocket::ConnectedState; });
        EXPECT_NE(huge.state(), QLocalSocket::ConnectedState);
    }
    EXPECT_EQ(received, 0);
    // A proper client still gets through after both bad ones, and its files are the only ones
    // reported.
    EXPECT_TRUE(sendFromOtherThread({"/x/B.IDX"}));
    EXPECT_TRUE(spinUntil([&] { return received == 1; }));
}

// Sets an environment variable (or unsets it, for a null value) while the object lives.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        value ? qputenv(name, value) : qunsetenv(name);
    }
    ~ScopedEnv() { m_had ? qputenv(m_name, m_old) : qunsetenv(m_name); }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

TEST(SingleInstanceName, IsOneForEachDisplayAndSettingsFolderOfTheRuntimeFolder) {
    QTemporaryDir runtime;
    const ScopedEnv runtimeDir("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()).constData());
    const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    struct Session {
        const char* display;
        const char* config; // null: unset
    };
    auto nameOf = [](const Session& s) {
        const ScopedEnv display("DISPLAY", s.display);
        const ScopedEnv config("QUENDRIX_CONFIG_DIR", s.config);
        return fw::SingleInstance::defaultName();
    };
    const QString base = nameOf({":1", nullptr});
    EXPECT_TRUE(base.startsWith(runtime.path() + "/quendrix-")) << base.toStdString();
    EXPECT_TRUE(base.endsWith(".socket"));
    EXPECT_EQ(nameOf({":1", nullptr}), base); // the same session, the same program
    const Session others[] = {{":2", nullptr}, {":1", "/tmp/qx-a"}, {":1", "/tmp/qx-b"}};
    QStringList names{base};
    for (const Session& s : others) {
        const QString n = nameOf(s);
        EXPECT_FALSE(names.contains(n)) << s.display << " " << s.config;
        names << n;
    }
    EXPECT_EQ(nameOf({":1", "/tmp/qx-a/"}), names[2]); // one folder, however it is written

    // A second start on another display finds no program of its own to hand its file to.
    QString firstName, secondName;
    {
        const ScopedEnv display("DISPLAY", ":1");
        firstName = fw::SingleInstance::defaultName();
    }
    {
        const ScopedEnv display("DISPLAY", ":2");
        secondName = fw::SingleInstance::defaultName();
    }
    fw::SingleInstance first(firstName);
    ASSERT_TRUE(first.listen());
    fw::SingleInstance second(secondName);
    EXPECT_FALSE(second.sendToRunning({"/x/A.IDX"}, 500));
    EXPECT_TRUE(second.listen());
}

TEST(SingleInstanceName, WithoutARuntimeFolderIsPerUserInTheTemporaryFolder) {
    const ScopedEnv runtimeDir("XDG_RUNTIME_DIR", nullptr);
    EXPECT_TRUE(fw::SingleInstance::defaultName().startsWith(
        QDir::tempPath() + QString("/quendrix-%1-").arg(::getuid())));
}

TEST(DesktopIntegration, ExecArgumentsAreQuotedAsTheEntryFormatAsks) {
    // A blank, a dollar sign or a quote puts the whole argument in double quotes, the last two
    // also with a backslash before them. A percent sign is doubled and needs no quotes. An empty
    // argument becomes a pair of quotes, so it still counts as an argument.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"/usr/bin/quendrix", "/usr/bin/quendrix"},
        {"/opt/my apps/quendrix", "\"/opt/my apps/quendrix\""},
        {"/opt/100%/quendrix", "/opt/100%%/quendrix"},
        {"/opt/$HOME/q", "\"/opt/\\$HOME/q\""},
        {"/opt/a\"b", "\"/opt/a\\\"b\""},
        {"", "\"\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::DesktopIntegration::quoteExecArgument(c.in), c.out) << c.in;
}

TEST(DesktopIntegration, WritesMissingFilesIntoTheDataFolderAndRefreshesCaches) {
    QTemporaryDir data;
    fw::DesktopIntegration desktop(data.path());
    std::vector<QStringList> ran;
    desktop.setRunner([&](const QString& program, const QStringList& args) {
        ran.push_back(QStringList{program} + args);
    });
    fw::DesktopIntegration::Registration r;
    r.executable = "/opt/my apps/quendrix";
    r.mimeComment = "TEST File Type";
    // The result counts the files written: the MIME package and the desktop entry.
    EXPECT_EQ(desktop.registerFileTypes(r), 2);

    const QByteArray mime = readAll(data.filePath("mime/packages/quendrix.xml"));
    EXPECT_TRUE(mime.contains("<mime-type type=\"application/x-quendrix-test\">"));
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.idx\"/>"));
    EXPECT_TRUE(mime.contains("<comment>TEST File Type</comment>"));
    const QByteArray entry = readAll(data.filePath("applications/quendrix.desktop"));
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    // %f stands outside the quotes, because a field code must not be quoted in an Exec line.
    EXPECT_TRUE(entry.contains("\nExec=\"/opt/my apps/quendrix\" %f\n"));
    EXPECT_TRUE(entry.contains("\nMimeType=application/x-quendrix-test;\n"));
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0], (QStringList{"update-mime-database", data.filePath("mime")}));
    EXPECT_EQ(ran[1], (QStringList{"update-desktop-database", data.filePath("applications")}));

    // A second start changes nothing, and a user's own edit stays.
    QFile edited(data.filePath("applications/quendrix.desktop"));
    // WriteOnly empties the file first, so only the user's two lines remain.
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write("[Desktop Entry]\nName=Mine\n");
    edited.close();
    ran.clear();
    // Files that exist are kept whatever they hold, so nothing is written and no cache needs a
    // refresh.
    EXPECT_EQ(desktop.registerFileTypes(r), 0);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(readAll(data.filePath("applications/quendrix.desktop")),
              "[Desktop Entry]\nName=Mine\n");
}

TEST(DesktopIntegration, AFileThatCannotBeWrittenIsReportedAndTheOtherStillWritten) {
    QTemporaryDir data;
    fw::DesktopIntegration desktop(data.path());
    int runs = 0;
    desktop.setRunner([&](const QString&, const QStringList&) { ++runs; });
    fw::DesktopIntegration::Registration r;
    r.executable = "/usr/bin/quendrix";
    // A folder under the file's own name makes the write fail for any user, which taking away
    // permissions would not do for root.
    ASSERT_TRUE(QDir().mkpath(data.filePath("mime/packages/quendrix.xml"))); // a folder in the way
    // One failure makes the result -1, even though the desktop entry was written.
    EXPECT_EQ(desktop.registerFileTypes(r), -1);
    EXPECT_TRUE(QFile::exists(data.filePath("applications/quendrix.desktop")));
    EXPECT_EQ(runs, 1) << "only the cache of what was written";
}

TEST(DesktopIntegration, DataFolderDefaultsToTheUsersShare) {
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/somewhere/share");
    EXPECT_EQ(fw::DesktopIntegration::defaultDataHome(), "/somewhere/share");
    // A relative path is ignored, as the XDG base directory rules ask, and the default under the
    // home folder is used.
    qputenv("XDG_DATA_HOME", "relative/share");
    EXPECT_EQ(fw::DesktopIntegration::defaultDataHome(), QDir::homePath() + "/.local/share");
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(fw::DesktopIntegration::defaultDataHome(), QDir::homePath() + "/.local/share");
    if (!saved.isEmpty())
        qputenv("XDG_DATA_HOME", saved);
}
