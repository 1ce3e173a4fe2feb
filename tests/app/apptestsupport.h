#pragma once

#include "app/mainframe.h"
#include "fw/ui/modalrunner.h"
#include "app/qxapp.h"
#include "app/qxidxview.h"
#include "app/sectionlistbox.h"
#include "app/sectiontitledlg.h"
#include "model/choicequestion.h"
#include "model/essayquestion.h"
#include "model/identquestion.h"
#include "model/matchquestion.h"
#include "model/qxidxdoc.h"
#include "model/tfquestion.h"
#include "model/settingstemplate.h"
#include "fw/core/clock.h"
#include "fw/core/fileprompter.h"
#include "fw/core/frameworkstrings.h"
#include "fw/core/recordingmessagesink.h"
#include "fw/ui/childframe.h"
#include "fw/ui/commandregistry.h"
#include "fw/ui/mdidoctemplate.h"
#include "commandids.h"
#include "menus.h"
#include "support/fakeprompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

namespace apptest {

using testsupport::FakePrompter;

// Runs the deletions and posted calls the event loop would run.
inline void flushEvents() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Lines of one question record in a section file, by section type.
inline int recordLines(int type) {
    const int lines[] = {CEssayQuestion::kLineCount, CChoiceQuestion::kLineCount,
                         CMatchQuestion::kLineCount, CTfQuestion::kLineCount,
                         CIdentQuestion::kLineCount, CChoiceQuestion::kLineCount};
    return lines[type];
}

// A section of a test made for a fixture: its type, title, extension and the question
// texts of its file (each record: the text, then "1" on its other lines).
struct SectionFixture {
    qint16 type;
    QString title;
    QString ext;
    QStringList questions;
};

// Writes the test dir/base.idx with these sections and their section files, through the
// test model.
inline void makeTest(const QString& dir, const QString& base,
                     const std::vector<SectionFixture>& sections) {
    CQxIdxDoc doc;
    doc.SetNameAndDir(base, dir + u'/');
    doc.SetDefaultPageSettings();
    for (const SectionFixture& s : sections) {
        doc.AddSection(s.type, qint16(s.questions.size()), s.title, s.ext);
        QByteArray file;
        for (const QString& q : s.questions) {
            file += q.toLatin1() + "\r\n";
            for (int line = 1; line < recordLines(s.type); ++line)
                file += "1\r\n";
        }
        writeBytes(dir + u'/' + base + s.ext, file);
    }
    ASSERT_TRUE(doc.OnSaveDocument(dir + u'/' + base + QStringLiteral(".idx")));
}

// Gives doc's page settings a normal print font, without which nothing prints.
inline void setNormalFont(CQxIdxDoc& doc) {
    CPageSettings settings;
    doc.GetPageSettings(settings);
    settings.m_fonts[CPageSettings::kNormalFont].SetFaceName("Liberation Serif");
    settings.m_fonts[CPageSettings::kNormalFont].lfHeight = -100;
    doc.SetPageSettings(settings);
}

// A running application with a recording message sink, a scripted file prompter and a
// fake clock; the config folder starts empty for every test.
class AppFixture : public ::testing::Test {
protected:
    AppFixture() {
        QDir(fw_configDir()).removeRecursively();
        QDir().mkpath(fw_configDir());
        m_previousPrompter = fw::FilePrompter::install(&prompter);
    }
    ~AppFixture() override {
        app.reset();
        flushEvents();
        fw::FilePrompter::install(m_previousPrompter);
    }

    static QString fw_configDir() { return QFileInfo(CQxApp::ProfilePath()).absolutePath(); }

    CQxApp& start(QStringList arguments = {}, CQxApp::Options options = {}) {
        options.arguments = std::move(arguments);
        app = std::make_unique<CQxApp>(std::move(options));
        EXPECT_TRUE(app->InitInstance());
        flushEvents();
        return *app;
    }
    // Ends the program as closing the main window does, then drops the application.
    void stop() {
        if (app && app->mainFrame())
            app->mainFrame()->close();
        app.reset();
        flushEvents();
    }

    QString path(const QString& name) const { return dir.path() + u'/' + name; }
    fw::IniFile ini() const { return fw::IniFile(CQxApp::ProfilePath()); }
    // A folder where the INI file should be: every write to it fails, reads find nothing.
    void blockProfile() const {
        QFile::remove(CQxApp::ProfilePath());
        ASSERT_TRUE(QDir().mkpath(CQxApp::ProfilePath()));
    }
    void unblockProfile() const { ASSERT_TRUE(QDir(CQxApp::ProfilePath()).removeRecursively()); }
    QString profileNotSaved() const {
        return QString::fromLatin1(fw::strings::kCannotSaveFile).arg(CQxApp::ProfilePath());
    }
    int iniInt(const char* section, const char* key) const {
        return ini().GetProfileInt(QString::fromLatin1(section), QString::fromLatin1(key), -1);
    }

    fw::ChildFrame* activeFrame() const { return app->mainFrame()->activeChildFrame(); }
    CQxIdxView* activeTestView() const {
        fw::ChildFrame* frame = activeFrame();
        return frame ? dynamic_cast<CQxIdxView*>(frame->view()) : nullptr;
    }
    QStringList listLines(CQxIdxView* view) const {
        QStringList lines;
        for (int i = 0; i < view->sectionList()->count(); ++i)
            lines << view->sectionList()->item(i)->text();
        return lines;
    }
    bool run(int id) {
        const bool handled = app->registry().execute(id);
        flushEvents();
        return handled;
    }
    // Opens section row of the active test window in its editor, which is a View.
    template <class View> View* openSectionWindow(int row) {
        activeTestView()->sectionList()->setCurrentRow(row);
        EXPECT_TRUE(run(qx::cmd::kViewSection));
        auto* view = activeFrame() ? dynamic_cast<View*>(activeFrame()->view()) : nullptr;
        EXPECT_NE(view, nullptr);
        EXPECT_EQ(app->mainFrame()->menuResourceId(), qx::res::kMenuSection);
        return view;
    }
    int openDocuments(int templateIndex) const {
        return int(app->docTemplate(templateIndex)->documents().size());
    }

    // The Section Title dialog answered: the title typed into its edit and OK, or Cancel.
    static ModalRunner::Hook titleAnswer(QString title, bool ok = true) {
        return [title, ok](QDialog& d) {
            auto* dlg = dynamic_cast<CSectionTitleDlg*>(&d);
            if (!dlg || !ok)
                return int(QDialog::Rejected);
            dlg->ensureInitialized();
            if (auto* edit = dlg->findChild<QLineEdit*>())
                edit->setText(title);
            dlg->accept();
            return dlg->result();
        };
    }

    QTemporaryDir dir;
    fw::RecordingMessageSink sink;
    fw::ScopedMessageSink scopedSink{sink};
    fw::FakeClock clock{0, 100000};
    fw::ScopedClock scopedClock{clock};
    FakePrompter prompter;
    std::unique_ptr<CQxApp> app;

private:
    fw::FilePrompter* m_previousPrompter = nullptr;
};

inline QString text(const char* t) {
    return QString::fromLatin1(t);
}

} // namespace apptest
