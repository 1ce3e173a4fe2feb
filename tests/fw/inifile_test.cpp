/*
 * Exercises an ini store that reads and rewrites bracketed sections of key=value lines, the on/off
 * flag built on it, and the rules that choose the configuration folder. Most tests write raw
 * bytes, query or change them through the store, and then compare either its answers or the bytes
 * of the file, since lines that were not addressed must survive a rewrite. Failing writes are
 * checked through the returned status. The folder rules are driven through environment variables,
 * which belong to the whole process.
 */
#include "fw/core/configlocation.h"
#include "fw/core/inifile.h"
#include "fw/core/inputlimits.h"
#include "fw/core/profileflag.h"
#include "support/hostilefiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The result of open is not checked: a file that cannot be opened reads as no bytes, and the
// caller's comparison with the expected text then fails.
QByteArray readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// "quendrix.ini" in dir, holding bytes; its path.
QString iniFileWith(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath("quendrix.ini");
    writeAll(path, bytes);
    return path;
}

} // namespace

TEST(IniFile, ReadsNamesWithoutRegardToCase) {
    QTemporaryDir dir;
    const QString path = dir.filePath("quendrix.ini");
    // Mixes CRLF and LF line ends, blanks around a key and its equals sign, and a quoted value.
    // The reads below expect all of that stripped, so file2 gives /t/b.idx without its quotes or
    // the trailing blank.
    writeAll(path, "; kept\n[Recent File List]\r\nFile1=/t/MATH.IDX\r\n  file2 = \"/t/b.idx\" \n"
                   "[WindowState]\nMaximized=1\nLeft=-20px\nTop=abc\n");
    fw::IniFile ini(path);
    EXPECT_EQ(ini.GetProfileString("recent file list", "FILE1"), "/t/MATH.IDX");
    EXPECT_EQ(ini.GetProfileString("Recent File List", "File2"), "/t/b.idx");
    EXPECT_EQ(ini.GetProfileString("Recent File List", "File3", "none"), "none");
    EXPECT_EQ(ini.GetProfileInt("windowstate", "maximized", 0), 1);
    // Parsing stops at the first character that cannot belong to the number, so -20px gives -20
    // and not the default 5.
    EXPECT_EQ(ini.GetProfileInt("WindowState", "Left", 5), -20);
    EXPECT_EQ(ini.GetProfileInt("WindowState", "Top", 5), 0);   // present, no digits
    EXPECT_EQ(ini.GetProfileInt("WindowState", "Right", 5), 5); // missing key
    EXPECT_EQ(ini.GetProfileInt("Nowhere", "Right", 7), 7);     // missing section
    // Keys come back in the file's own spelling and order, although the section is asked for in
    // capitals.
    EXPECT_EQ(ini.Keys("RECENT FILE LIST"), QStringList({"File1", "file2"}));
}

TEST(IniFile, WritesKeepOtherLines) {
    QTemporaryDir dir;
    const QString path = dir.filePath("quendrix.ini");
    writeAll(path, "; comment=1\n[Options]\nLargeToolBar=0\nOther=x\n\n[WindowState]\nLeft=1\n");
    fw::IniFile ini(path);
    ASSERT_TRUE(ini.WriteProfileInt("options", "largetoolbar", 1).ok());
    ASSERT_TRUE(ini.WriteProfileString("Options", "New", "y").ok());
    ASSERT_TRUE(ini.WriteProfileString("ChildState", "Maximized", "1").ok());
    // A rewritten line takes the caller's spelling of the key, while the section header keeps the
    // one in the file. New lands after the section's last key and before its blank line, and a new
    // section goes to the end with a blank line ahead of it.
    EXPECT_EQ(readAll(path), QByteArray("; comment=1\n[Options]\nlargetoolbar=1\nOther=x\nNew=y\n\n"
                                        "[WindowState]\nLeft=1\n\n[ChildState]\nMaximized=1\n"));
    EXPECT_EQ(ini.GetProfileString("Options", "comment", "-"), "-"); // comments are not keys

    // The same object is asked again after its deletes, so its answers must follow its own
    // changes. ChildState, which stands after the deleted section, must still be found.
    ASSERT_TRUE(ini.DeleteKey("OPTIONS", "other").ok());
    ASSERT_TRUE(ini.DeleteSection("windowstate").ok());
    EXPECT_EQ(ini.Keys("Options"), QStringList({"largetoolbar", "New"}));
    EXPECT_EQ(ini.GetProfileInt("WindowState", "Left", 9), 9);
    EXPECT_EQ(ini.GetProfileInt("ChildState", "Maximized", 0), 1);
}

TEST(IniFile, DeletingAKeyWrittenTwiceRemovesBothLines) {
    // A hand-edited file: reads see the first line of a key only, so a second one left
    // behind would bring a deleted value back.
    QTemporaryDir dir;
    // The two File4 lines differ in case and have another key between them, so the delete must
    // compare without case and go on past its first match. The File4 under [Other] shows that it
    // stays inside the named section.
    fw::IniFile ini(iniFileWith(dir,
                                "[Recent File List]\nFile1=/a.idx\nFile4=/b.idx\nFile2=/c.idx\n"
                                "file4=/d.idx\n[Other]\nFile4=/kept.idx\n"));
    ASSERT_TRUE(ini.DeleteKey("Recent File List", "File4").ok());
    EXPECT_EQ(ini.GetProfileString("Recent File List", "File4", "none"), "none");
    EXPECT_EQ(ini.Keys("Recent File List"), QStringList({"File1", "File2"}));
    EXPECT_EQ(ini.GetProfileString("Other", "File4"), "/kept.idx");
}

TEST(IniFile, CommentLinesAreNoKeys) {
    QTemporaryDir dir;
    // A semicolon makes a comment even after leading blanks, as in the second one here. The last
    // line has neither a key nor an equals sign and must not show up among the keys.
    fw::IniFile ini(iniFileWith(dir, "[Recent File List]\n; File9=/t/old.idx\nFile1=/t/a.idx\n"
                                     "  ;File2=x\nFile3=/t/c.idx\n;no equals sign\n"));
    EXPECT_EQ(ini.Keys("recent file list"), QStringList({"File1", "File3"}));
    EXPECT_EQ(ini.GetProfileString("Recent File List", "File2", "-"), "-");
    EXPECT_EQ(ini.GetProfileString("Recent File List", "; File9", "-"), "-");
    // Writing a key that a comment names adds it and keeps the comment.
    ASSERT_TRUE(ini.WriteProfileString("Recent File List", "File2", "/t/b.idx").ok());
    // The new key goes behind File3, at the end of the section, and not beside the comment that
    // mentions it.
    EXPECT_EQ(ini.Keys("Recent File List"), QStringList({"File1", "File3", "File2"}));
    EXPECT_TRUE(readAll(ini.path()).contains("  ;File2=x\n"));
}

TEST(ProfileFlag, ReadsTheLeadingIntegerAndWritesOneOrZero) {
    QTemporaryDir dir;
    fw::IniFile ini(iniFileWith(dir, "[Options]\nA=1\nB=0\nC=2\nD=abc\nE= -1x\n"));
    struct Case {
        const char* key;
        bool set;
    };
    // Any leading integer but zero counts as set: C=2 does, and so does E, whose " -1x" reads as
    // -1. Text without digits and a missing key both read as not set.
    const Case cases[] = {{"A", true},  {"b", false}, {"C", true},
                          {"D", false}, {"E", true},  {"Missing", false}};
    for (const Case& c : cases)
        EXPECT_EQ((fw::ProfileFlag{"OPTIONS", c.key}.Read(ini)), c.set) << c.key;
    const fw::ProfileFlag flag{"ChildState", "Maximized"};
    ASSERT_TRUE(flag.Write(ini, true).ok());
    EXPECT_EQ(ini.GetProfileString("ChildState", "Maximized"), "1");
    EXPECT_TRUE(flag.Read(ini));
    ASSERT_TRUE(flag.Write(ini, false).ok());
    EXPECT_EQ(ini.GetProfileString("ChildState", "Maximized"), "0");
    EXPECT_FALSE(flag.Read(ini));

    fw::IniFile blocked(dir.filePath("quendrix.ini/inside.ini")); // a file stands as folder
    EXPECT_FALSE(flag.Write(blocked, true).ok());
}

TEST(IniFile, CreatesFolderAndFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a/b/quendrix.ini");
    fw::IniFile ini(path);
    // Reading before the file exists must give the default. The write after it has to make both
    // folder levels, a and b, before it can make the file.
    EXPECT_EQ(ini.GetProfileInt("Options", "LargeToolBar", 3), 3);
    ASSERT_TRUE(ini.WriteProfileInt("Options", "LargeToolBar", 1).ok());
    // The first section of a new file gets no blank line ahead of it, unlike one added behind
    // others.
    EXPECT_EQ(readAll(path), QByteArray("[Options]\nLargeToolBar=1\n"));
}

TEST(IniFile, FailedWriteKeepsOldFileAndSaysSo) {
    QTemporaryDir dir;
    // A folder standing where the file's folder should be makes the write fail.
    writeAll(dir.filePath("blocker"), "x");
    fw::IniFile ini(dir.filePath("blocker/quendrix.ini"));
    const fw::Status s = ini.WriteProfileInt("Options", "LargeToolBar", 1);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().kind, fw::ErrorKind::FileError);
    // The file in the way must come through unchanged, neither removed nor overwritten to make
    // room for a folder.
    EXPECT_EQ(readAll(dir.filePath("blocker")), QByteArray("x"));
}

TEST(ConfigLocation, FollowsEnvironmentRules) {
    const QByteArray saved = qgetenv("QUENDRIX_CONFIG_DIR");
    const QByteArray savedXdg = qgetenv("XDG_CONFIG_HOME");
    // The rules are tried from strongest to weakest by taking one variable away at a time. The
    // program's own variable names the folder itself, less a trailing slash, whereas
    // XDG_CONFIG_HOME names a parent that gets quendrix added.
    qputenv("QUENDRIX_CONFIG_DIR", "/tmp/qx-own/");
    EXPECT_EQ(fw::ConfigLocation::dir(), "/tmp/qx-own");
    EXPECT_EQ(fw::ConfigLocation::filePath("Template.dat"), "/tmp/qx-own/Template.dat");
    qunsetenv("QUENDRIX_CONFIG_DIR");
    qputenv("XDG_CONFIG_HOME", "/tmp/xdg");
    EXPECT_EQ(fw::ConfigLocation::dir(), "/tmp/xdg/quendrix");
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_TRUE(fw::ConfigLocation::dir().endsWith("/.config/quendrix"));
    qputenv("QUENDRIX_CONFIG_DIR", saved);
    if (!savedXdg.isEmpty())
        qputenv("XDG_CONFIG_HOME", savedXdg);
}

TEST(IniFile, AFifoOrAGiantReadsAsEmptyWithoutBlocking) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.ini");
    ASSERT_TRUE(hostilefiles::MakeFifo(fifo));
    // A real key first, then zero bytes past the limit: read, the key would still be found.
    const QString giant = iniFileWith(dir, "[Options]\nLargeToolBar=1\n");
    // One byte over the limit is enough for the whole file to count as empty; it is not read up to
    // the limit and cut there.
    ASSERT_TRUE(QFile(giant).resize(fw::limits::kIniFile + 1)); // zeros that take no room
    for (const QString& path : {fifo, giant}) {
        fw::IniFile ini(path);
        // -1 is neither the stored 1 nor the default 7, so a read that never finished cannot pass
        // for either.
        int value = -1;
        EXPECT_TRUE(hostilefiles::ReturnsWithoutAWriter(fifo, [&] {
            value = ini.GetProfileInt("Options", "LargeToolBar", 7);
        })) << path.toStdString();
        EXPECT_EQ(value, 7) << path.toStdString();
    }
    // A write in a FIFO's place replaces it with a real file instead of waiting for a reader.
    fw::IniFile ini(fifo);
    bool written = false;
    // Opening a FIFO for writing waits for a reader just as opening it for reading waits for a
    // writer, so the write must not open the path itself in the ordinary way.
    EXPECT_TRUE(hostilefiles::ReturnsWithoutAWriter(
        fifo, [&] { written = ini.WriteProfileInt("Options", "LargeToolBar", 1).ok(); }));
    EXPECT_TRUE(written);
    EXPECT_EQ(readAll(fifo), "[Options]\nLargeToolBar=1\n");
}
