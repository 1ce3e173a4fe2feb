/*
 * Runs the Template command on a document and checks what it leaves behind: the template file, the
 * messages and the document's modified flag. A hook answers the dialog, and the command then
 * writes the file, removes it or does nothing. What a template contains is judged through a new
 * document, which takes its settings from the file if there is one. The tests share one path on
 * disk, so it is cleared before and after each of them. The last tests put a folder in the way or
 * limit the file size to make saving and removing fail.
 */
#include "app/templatedlg.h"

#include "fw/ui/modalrunner.h"
#include "app/settingsdialogstestsupport.h"
#include "fw/core/recordingmessagesink.h"
#include "messagecatalogue.h"
#include "model/qxidxdoc.h"
#include "model/settingstemplate.h"
#include "support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

enum class Choice { Keep, Save, Clear, Cancel };

// The Template command with the dialog answered as a user would: OK on the choice it
// opened with, after checking one of the radio buttons, or Cancel. Records the choice the
// dialog opened with.
class TemplateCommandTest : public ::testing::Test {
protected:
    fw::RecordingMessageSink sink;
    fw::ScopedMessageSink scopedSink{sink};
    CQxIdxDoc doc;
    // -2 means no dialog was answered, -1 that neither button was checked, 0 that it opened on
    // saving and 1 on clearing.
    int openedWith = -2;

    void SetUp() override {
        removeTemplate();
        doc.SetPageSettings(settingstest::sampleSettings());
        doc.SetModifiedFlag(false);
    }
    void TearDown() override { removeTemplate(); }

    // Handles a folder too, because the failure tests create one at this path and QFile::remove
    // does not remove folders. When nothing is there the removal simply fails, and the result is
    // ignored.
    static void removeTemplate() {
        const QString path = DefaultTemplatePath();
        if (QFileInfo(path).isDir())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }

    void run(Choice choice) {
        ModalRunner::Scoped hook([this, choice](QDialog& dialog) {
            auto& dlg = dynamic_cast<CTemplateDlg&>(dialog);
            dlg.show();
            auto* save = dlg.control<QRadioButton>(252);
            auto* clear = dlg.control<QRadioButton>(226);
            EXPECT_TRUE(save && clear);
            // Read before any click, since a click would hide which choice the dialog opened with.
            openedWith = save && save->isChecked() ? 0 : clear && clear->isChecked() ? 1 : -1;
            if (choice == Choice::Save)
                save->click();
            else if (choice == Choice::Clear)
                clear->click();
            if (choice == Choice::Cancel)
                dlg.reject();
            else
                dlg.accept();
            return dlg.result();
        });
        RunTemplateCommand(doc);
    }

    // The settings a new test starts with.
    static CPageSettings newTestSettings() {
        // A separate document is used so that the settings come from the template or the standard
        // ones and not from the document under test.
        CQxIdxDoc fresh;
        EXPECT_TRUE(fresh.OnNewDocument());
        CPageSettings s;
        fresh.GetPageSettings(s);
        return s;
    }
    static CPageSettings standardSettings() {
        CPageSettings s;
        s.SetDefaults();
        return s;
    }
};

} // namespace

TEST_F(TemplateCommandTest, OkWithoutAChangeSavesTheTemplateFromTheTest) {
    run(Choice::Keep);
    EXPECT_EQ(openedWith, 0);
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].text, QString::fromLatin1(qx::msg::kTemplateFromTest));
    EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Information);
    EXPECT_TRUE(QFileInfo(DefaultTemplatePath()).isFile());
    EXPECT_EQ(QFileInfo(DefaultTemplatePath()).fileName(), "Template.dat");
    // The template holds the whole settings block of the test.
    EXPECT_EQ(newTestSettings(), settingstest::sampleSettings());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(TemplateCommandTest, ClearRemovesTheTemplateSoNewTestsGetTheStandardSettings) {
    // A template is saved first so that there is something to remove; without it, finding no file
    // at the end would prove nothing.
    run(Choice::Save);
    ASSERT_TRUE(QFileInfo::exists(DefaultTemplatePath()));
    sink.clear();
    run(Choice::Clear);
    EXPECT_EQ(sink.texts(), QStringList{QString::fromLatin1(qx::msg::kTemplateStandard)});
    EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Information);
    EXPECT_FALSE(QFileInfo::exists(DefaultTemplatePath()));
    EXPECT_EQ(newTestSettings(), standardSettings());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(TemplateCommandTest, ClearWithoutATemplateStillConfirms) {
    run(Choice::Clear);
    EXPECT_EQ(sink.texts(), QStringList{QString::fromLatin1(qx::msg::kTemplateStandard)});
    EXPECT_FALSE(QFileInfo::exists(DefaultTemplatePath()));
}

TEST_F(TemplateCommandTest, CancelDoesNothing) {
    run(Choice::Save);
    const QByteArray before = [] {
        QFile f(DefaultTemplatePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(before.isEmpty());
    sink.clear();
    // The document now holds settings unlike those in the file, so if a cancelled dialog saved
    // anyway, the bytes compared at the end would differ.
    doc.SetPageSettings(CPageSettings{});
    for (const Choice choice : {Choice::Save, Choice::Clear}) {
        // Cancel after checking either button.
        ModalRunner::Scoped hook([choice](QDialog& dialog) {
            auto& dlg = dynamic_cast<CTemplateDlg&>(dialog);
            dlg.show();
            // The button is checked before cancelling, which the fixture's run does not do for
            // Cancel. The result must depend on how the dialog was closed, not on the button left
            // checked.
            dlg.control<QRadioButton>(choice == Choice::Save ? 252 : 226)->click();
            dlg.reject();
            return dlg.result();
        });
        RunTemplateCommand(doc);
    }
    EXPECT_TRUE(sink.empty()) << sink.texts().join('|').toStdString();
    QFile f(DefaultTemplatePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(TemplateCommandTest, AFailedSaveShowsItsErrorAndNoConfirmation) {
    // A folder stands where the file should be written.
    ASSERT_TRUE(QDir().mkpath(DefaultTemplatePath()));
    // The dialog must open on saving even though something already exists at the path, or this
    // would test clearing instead.
    run(Choice::Keep);
    ASSERT_FALSE(sink.empty());
    EXPECT_FALSE(sink.texts().contains(QString::fromLatin1(qx::msg::kTemplateFromTest)))
        << sink.texts().join('|').toStdString();
    EXPECT_NE(sink.messages()[0].icon, fw::Icon::Information);
}

TEST_F(TemplateCommandTest, ASaveCutShortByAFullDiskKeepsTheOldTemplate) {
    run(Choice::Keep);
    QFile f(DefaultTemplatePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    sink.clear();
    // The second save has other and longer contents than the first, so a file that was partly or
    // fully replaced cannot equal the bytes kept in before.
    CPageSettings bigger = settingstest::sampleSettings();
    bigger.m_instructions[0] = QString(4000, u'w');
    doc.SetPageSettings(bigger);
    {
        // The limit covers only the second save and ends with the block, before the file is read
        // again. The old bytes have to survive in full, so a save may not empty the existing file
        // before the new one is complete.
        ScopedFileSizeLimit limit(64);
        run(Choice::Keep);
    }
    ASSERT_FALSE(sink.empty());
    EXPECT_FALSE(sink.texts().contains(QString::fromLatin1(qx::msg::kTemplateFromTest)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(TemplateCommandTest, AFailedRemovalShowsItsErrorAndNoConfirmation) {
    // A folder of that name cannot be removed as a file.
    ASSERT_TRUE(QDir().mkpath(DefaultTemplatePath() + QStringLiteral("/inside")));
    run(Choice::Clear);
    EXPECT_EQ(sink.texts(), QStringList{QString::fromLatin1(qx::msg::kUnableToDeleteFile)});
    EXPECT_TRUE(QFileInfo(DefaultTemplatePath()).isDir());
}
