/*
 * Tests the default template, a file of page settings that new tests start from: saving it,
 * applying it, deleting it, and what happens when it is missing, damaged or blocked by a folder.
 * It sits at one path shared by the tests, so the fixture clears that path around each of them.
 * Documents save and load through that path while a recording sink catches the messages shown, so
 * both outcome and wording can be checked.
 */
#include "model/qxidxdoc.h"
#include "model/settingstemplate.h"

#include "model/modelfixtures.h"
#include "support/filesizelimit.h"

#include "fw/core/configlocation.h"
#include "fw/core/frameworkstrings.h"
#include "fw/core/recordingmessagesink.h"
#include "messagecatalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace modelfixtures;

namespace {

QString text(const char* s) {
    return QString::fromLatin1(s);
}

// Every test starts and ends without a template in the shared config folder.
class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearTemplate();
        fw::ConfigLocation::ensureDir();
    }
    void TearDown() override { clearTemplate(); }
    static void clearTemplate() {
        // Some tests put a folder at this path and others a file; each call removes one kind and
        // leaves the other alone.
        QDir(DefaultTemplatePath()).removeRecursively();
        QFile::remove(DefaultTemplatePath());
    }

    // A new test as File New makes it: the placeholder file, opened.
    std::unique_ptr<CQxIdxDoc> newTest() {
        const QString p = m_dir.filePath("NEW.idx");
        WriteFile(p, "dummy");
        auto doc = std::make_unique<CQxIdxDoc>();
        // Set to true so that a test can see opening turn it back to false.
        doc->m_bPrintNoDialog = true;
        EXPECT_TRUE(doc->OnOpenDocument(p));
        return doc;
    }

    QTemporaryDir m_dir;
    fw::RecordingMessageSink m_sink;
    fw::ScopedMessageSink m_scope{m_sink};
};

} // namespace

TEST_F(TemplateTest, LivesInTheConfigFolder) {
    EXPECT_EQ(DefaultTemplatePath(), fw::ConfigLocation::dir() + QStringLiteral("/Template.dat"));
}

TEST_F(TemplateTest, WithoutATemplateANewTestGetsTheStandardSettings) {
    auto doc = newTest();
    EXPECT_EQ(PageSettingsOf(*doc), StandardSettings());
    EXPECT_FALSE(doc->m_bPrintNoDialog);
    EXPECT_TRUE(m_sink.empty());
}

TEST_F(TemplateTest, SavedSettingsGoToEveryNewTest) {
    CQxIdxDoc source;
    CPageSettings s = StandardSettings();
    s.m_strTitle = "Unit 3";
    s.m_strTeacher = "Ms. Lee";
    s.m_fonts[0].SetFaceName("Liberation Serif");
    s.m_fonts[0].lfHeight = -83;
    s.m_fonts[0].lfWeight = 700;
    source.SetPageSettings(s);
    ASSERT_TRUE(source.SaveDefaultTemplate());

    // The template is one block and nothing else.
    const QByteArray bytes = ReadFile(DefaultTemplatePath());
    EXPECT_EQ(bytes.size(), 733 + 6 + 7); // the standard block with a title and a teacher
    // Measured from the end, because the texts change the block's length: here it is 746 bytes, so
    // the font's 60 bytes start at 746 - 214 = 532.
    EXPECT_EQ(bytes.mid(bytes.size() - 214, 60), s.m_fonts[0].toBytes());

    auto doc = newTest();
    EXPECT_EQ(PageSettingsOf(*doc), s);
    EXPECT_EQ(doc->GetNormalFontFaceName(), QStringLiteral("Liberation Serif"));
    EXPECT_TRUE(m_sink.empty());
}

TEST_F(TemplateTest, AnUnreadableTemplateGivesTheStandardSettings) {
    struct Case {
        const char* name;
        std::function<void()> make;
        QString message;
    };
    const QString path = DefaultTemplatePath();
    const Case cases[] = {
        {"empty", [&] { WriteFile(path, {}); }, text(fw::strings::kCannotReadFile).arg(path)},
        {"cut in the strings", [&] { WriteFile(path, DefaultBlock().left(300)); },
         text(fw::strings::kCannotReadFile).arg(path)},
        {"cut in the tail", [&] { WriteFile(path, DefaultBlock().left(700)); },
         text(fw::strings::kCannotReadFile).arg(path)},
        {"a folder in its place", [&] { QDir().mkpath(path); },
         text(qx::msg::kErrorOpeningTemplate)},
    };
    for (const Case& c : cases) {
        // The case before may have left a file, which would stop mkpath from making the folder.
        clearTemplate();
        c.make();
        m_sink.clear();
        CQxIdxDoc doc;
        doc.m_bPrintNoDialog = true;
        // The call reports failure, yet the document must still end up with the standard settings
        // and the flag reset.
        EXPECT_FALSE(doc.OnNewDocument()) << c.name;
        EXPECT_EQ(m_sink.texts(), QStringList{c.message}) << c.name;
        EXPECT_EQ(PageSettingsOf(doc), StandardSettings()) << c.name;
        EXPECT_FALSE(doc.m_bPrintNoDialog) << c.name;
        // The new test still opens.
        m_sink.clear();
        // The bad template is still in place; opening must succeed all the same, while messages
        // shown on the way are not checked.
        auto opened = newTest();
        EXPECT_EQ(PageSettingsOf(*opened), StandardSettings()) << c.name;
    }
}

TEST_F(TemplateTest, RemovingTwiceIsFine) {
    CQxIdxDoc source;
    source.SetDefaultPageSettings();
    ASSERT_TRUE(source.SaveDefaultTemplate());
    EXPECT_TRUE(DeleteDefaultTemplate());
    EXPECT_FALSE(QFileInfo::exists(DefaultTemplatePath()));
    // Nothing is left to delete, and that counts as success without a message.
    EXPECT_TRUE(DeleteDefaultTemplate());
    EXPECT_TRUE(m_sink.empty());
}

TEST_F(TemplateTest, ATemplateThatCannotBeRemoved) {
    // The inner folder keeps the outer one from being empty, so neither a file removal nor a plain
    // rmdir can take it away.
    QDir().mkpath(DefaultTemplatePath() + QStringLiteral("/inner"));
    EXPECT_FALSE(DeleteDefaultTemplate());
    EXPECT_EQ(m_sink.texts(), QStringList{text(qx::msg::kUnableToDeleteFile)});
}

TEST_F(TemplateTest, AFailedSaveKeepsTheOldTemplate) {
    CQxIdxDoc source;
    source.SetDefaultPageSettings();
    ASSERT_TRUE(source.SaveDefaultTemplate());
    const QByteArray before = ReadFile(DefaultTemplatePath());

    CPageSettings s = StandardSettings();
    // The block grows to 733 + 400 = 1133 bytes, past the limit of 500, and differs from the saved
    // one, so an overwrite would show below.
    s.m_strTitle = QString(400, u'x');
    source.SetPageSettings(s);
    {
        ScopedFileSizeLimit limit(500);
        EXPECT_FALSE(source.SaveDefaultTemplate());
    }
    EXPECT_EQ(m_sink.texts(), QStringList{text(qx::msg::kErrorSavingHeading)});
    EXPECT_EQ(ReadFile(DefaultTemplatePath()), before);
}

TEST_F(TemplateTest, SaveWithAFolderInItsPlace) {
    // With a folder at the path the file cannot be opened, so the opening message is expected, not
    // the saving one.
    QDir().mkpath(DefaultTemplatePath());
    CQxIdxDoc source;
    source.SetDefaultPageSettings();
    EXPECT_FALSE(source.SaveDefaultTemplate());
    EXPECT_EQ(m_sink.texts(), QStringList{text(qx::msg::kErrorOpeningTemplate)});
}
