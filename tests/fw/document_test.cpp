#include "fw/core/archive.h"
#include "fw/core/archivereader.h"
#include "fw/core/archivewriter.h"
#include "fw/core/doctemplate.h"
#include "fw/core/document.h"
#include "fw/core/fileprompter.h"
#include "fw/core/recordingmessagesink.h"
#include "fw/core/view.h"
#include "support/filesizelimit.h"
#include "support/hostilefiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <new>

namespace {

// A document holding one text, stored as an archive string.
class TextDoc : public fw::Document {
public:
    QString text;
    int deleted = 0;
    bool failReported = false;

    // Counts the calls so that a test can tell how often an open emptied the document.
    void DeleteContents() override {
        ++deleted;
        text.clear();
    }
    // Serves both directions, with the archive telling which one is running. On a read failure it
    // either passes the error up, leaving the message to the caller, or shows its own and returns
    // reported() so that no second message follows.
    fw::Status Serialize(fw::Archive& ar) override {
        if (ar.IsStoring())
            return ar.writer().writeString(text);
        auto s = ar.reader().readString();
        if (!s) {
            if (failReported) {
                fw::ShowMessage("own message", fw::Icon::Stop);
                return fw::Error::reported();
            }
            return s.error();
        }
        // The text is set after a successful read, so a failed one leaves no partial string here.
        text = *s;
        return {};
    }
};

class RecordingView : public fw::View {
public:
    int updates = 0;
    fw::View* lastSender = nullptr;
    void OnUpdate(fw::View* sender, long, void*) override {
        ++updates;
        lastSender = sender;
    }
};

// Stands in for the file dialog and counts the questions. An empty answer, the initial state, acts
// as a cancel.
class FakePrompter : public fw::FilePrompter {
public:
    QString answer;
    int asked = 0;
    QString prompt(const Request&) override {
        ++asked;
        return answer;
    }
};

QByteArray readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// ASSERT_TRUE returns from the function it stands in, so this helper has to return void.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class DocumentTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    fw::RecordingMessageSink sink;
    // Declared after sink because it refers to it: members are built in this order and destroyed
    // in reverse, so the guard goes before the sink does.
    fw::ScopedMessageSink guard{sink};
};

} // namespace

TEST_F(DocumentTest, OpenEmptiesThenReads) {
    const QString path = dir.filePath("a.doc");
    // The first byte is the string length, 5, so the file is 6 bytes long. The same form is used
    // for the other small files here.
    writeAll(path, QByteArray("\x05hello", 6));
    TextDoc doc;
    doc.text = "old";
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(doc.text, "hello");
    EXPECT_EQ(doc.deleted, 1);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(sink.empty());
}

TEST_F(DocumentTest, OpenFailuresAreReportedOnce) {
    // The prefix promises 9 characters but 2 follow, so the file opens and then fails while being
    // read.
    writeAll(dir.filePath("short.doc"), QByteArray("\x09hi", 3));
    struct Case {
        QString path;
        bool ownMessage;
        QString expected;
    };
    const Case cases[] = {
        {dir.filePath("missing.doc"), false, "Unable to open " + dir.filePath("missing.doc") + "."},
        {dir.filePath("short.doc"), false, "Unable to read " + dir.filePath("short.doc")},
        {dir.filePath("short.doc"), true, "own message"},
    };
    for (const Case& c : cases) {
        sink.clear();
        TextDoc doc;
        doc.failReported = c.ownMessage;
        EXPECT_FALSE(doc.OnOpenDocument(c.path));
        ASSERT_EQ(sink.messages().size(), 1u) << c.path.toStdString();
        EXPECT_TRUE(sink.messages()[0].text.startsWith(c.expected))
            << sink.texts()[0].toStdString();
        EXPECT_TRUE(doc.text.isEmpty()); // a half-read document is emptied again
    }
}

TEST_F(DocumentTest, SaveReplacesFileAndClearsFlag) {
    const QString path = dir.filePath("a.doc");
    writeAll(path, "previous contents");
    TextDoc doc;
    doc.text = "new";
    doc.SetModifiedFlag();
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_EQ(readAll(path), QByteArray("\x03new"));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentTest, FailedSaveKeepsOldFileAndModifiedFlag) {
    const QString path = dir.filePath("a.doc");
    writeAll(path, "previous contents");
    TextDoc doc;
    // 5000 characters exceed the limit of 1000 bytes set below, so the write breaks off partway.
    doc.text = QString(5000, 'x');
    doc.SetModifiedFlag();
    {
        // The limit applies within this block only, so the checks after it run without it.
        ScopedFileSizeLimit limit(1000);
        EXPECT_FALSE(doc.OnSaveDocument(path));
    }
    EXPECT_EQ(readAll(path), QByteArray("previous contents"));
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_TRUE(sink.texts()[0].startsWith("Unable to save"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"a.doc"})); // no temp left
}

TEST_F(DocumentTest, SaveModifiedAnswers) {
    const QString path = dir.filePath("a.doc");
    struct Case {
        fw::Answer answer;
        bool result;
        bool saved;
    };
    const Case cases[] = {{fw::Answer::Yes, true, true},
                          {fw::Answer::No, true, false},
                          {fw::Answer::Cancel, false, false}};
    for (const Case& c : cases) {
        // The file must be gone before each round, or the one saved for Yes would still be there
        // for No and Cancel.
        QFile::remove(path);
        sink.clear();
        TextDoc doc;
        doc.SetPathName(path, false);
        doc.text = "t";
        doc.SetModifiedFlag();
        sink.script(c.answer);
        // True means that the caller may go on: after Yes the text has been saved, after No it is
        // given up. Cancel returns false and saves nothing.
        EXPECT_EQ(doc.SaveModified(), c.result);
        ASSERT_EQ(sink.messages().size(), 1u);
        EXPECT_EQ(sink.texts()[0], "Save changes to a.doc?");
        EXPECT_EQ(sink.messages()[0].buttons, fw::Buttons::YesNoCancel);
        EXPECT_EQ(QFile::exists(path), c.saved);
    }
    sink.clear();
    TextDoc clean;
    EXPECT_TRUE(clean.SaveModified());
    EXPECT_TRUE(sink.empty()); // nothing to ask about
}

// A view holding text the user typed that its document does not have yet.
class TypingView : public fw::View {
public:
    QString pending;
    void StorePendingEdits() override {
        auto* doc = static_cast<TextDoc*>(GetDocument());
        if (pending.isEmpty() || !doc)
            return;
        doc->text += pending;
        doc->SetModifiedFlag();
        pending.clear();
    }
};

TEST_F(DocumentTest, SavingAndClosingTakeTheViewsPendingEditsFirst) {
    const QString path = dir.filePath("a.doc");
    struct Case {
        const char* name;
        std::function<bool(TextDoc&)> act;
        int questions; // "Save changes" asked
    };
    const Case cases[] = {
        {"save", [](TextDoc& d) { return d.DoFileSave(); }, 0},
        {"save under a path", [&](TextDoc& d) { return d.DoSave(path); }, 0},
        {"close, saving when asked", [](TextDoc& d) { return d.SaveModified(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        sink.clear();
        sink.script(fw::Answer::Yes);
        TextDoc doc;
        doc.SetPathName(path, false);
        doc.text = "kept";
        TypingView view;
        view.SetDocument(&doc);
        view.pending = " typed";
        // The document itself is clean: only the view knows of the edit.
        EXPECT_TRUE(c.act(doc));
        EXPECT_EQ(readAll(path), QByteArray("\x0akept typed"));
        EXPECT_EQ(int(sink.messages().size()), c.questions);
        EXPECT_FALSE(doc.IsModified());
        view.SetDocument(nullptr);
    }
}

TEST_F(DocumentTest, SaveWithoutPathAsksForOne) {
    FakePrompter prompter;
    // The previous prompter is kept and put back at the end, because this one is a local object
    // and must not stay installed after the test.
    fw::FilePrompter* previous = fw::FilePrompter::install(&prompter);
    TextDoc doc;
    doc.text = "t";
    EXPECT_FALSE(doc.DoFileSave()); // cancelled
    prompter.answer = dir.filePath("chosen.doc");
    EXPECT_TRUE(doc.DoFileSave());
    EXPECT_EQ(doc.GetPathName(), dir.filePath("chosen.doc"));
    EXPECT_EQ(doc.GetTitle(), "chosen.doc");
    EXPECT_EQ(prompter.asked, 2);
    EXPECT_TRUE(doc.DoFileSave()); // has a path now: no question
    EXPECT_EQ(prompter.asked, 2);
    fw::FilePrompter::install(previous);
}

TEST_F(DocumentTest, ViewsFollowTheirDocument) {
    auto doc = std::make_unique<TextDoc>();
    RecordingView a, b;
    a.SetDocument(doc.get());
    b.SetDocument(doc.get());
    EXPECT_EQ(doc->GetFirstView(), &a);
    // The sender is left out of its own update, so a gets none. With a null sender below, both
    // views are updated.
    doc->UpdateAllViews(&a, 3);
    EXPECT_EQ(a.updates, 0);
    EXPECT_EQ(b.updates, 1);
    {
        // The view takes itself off the document's list when it is destroyed at the end of this
        // block.
        RecordingView c;
        c.SetDocument(doc.get());
        EXPECT_EQ(doc->GetViews().size(), 3u);
    }
    EXPECT_EQ(doc->GetViews().size(), 2u);
    doc->UpdateAllViews(nullptr);
    EXPECT_EQ(a.updates, 1);
    EXPECT_EQ(a.lastSender, nullptr);
    // The document goes first here, and the views that outlive it must see a null pointer instead
    // of a dangling one.
    doc.reset();
    EXPECT_EQ(a.GetDocument(), nullptr);
}

TEST_F(DocumentTest, TemplateOpensMatchesAndCloses) {
    const QString good = dir.filePath("good.doc");
    writeAll(good, QByteArray("\x02ok", 3));
    QStringList recent;
    fw::DocTemplate tmpl("Docs (*.doc)", ".doc", [] { return std::make_unique<TextDoc>(); });
    tmpl.onPathSet = [&](const QString& p) { recent << p; };

    // The extension is matched without regard to case. A different extension still counts as a
    // possible, foreign match.
    EXPECT_EQ(tmpl.MatchDocType(dir.filePath("x.DOC"), nullptr),
              fw::DocTemplate::Match::AttemptNative);
    EXPECT_EQ(tmpl.MatchDocType(dir.filePath("x.idx"), nullptr),
              fw::DocTemplate::Match::AttemptForeign);

    EXPECT_EQ(tmpl.OpenDocumentFile(dir.filePath("missing.doc")), nullptr);
    EXPECT_TRUE(tmpl.documents().empty()); // nothing left of a failed open

    fw::Document* doc = tmpl.OpenDocumentFile(good);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(static_cast<TextDoc*>(doc)->text, "ok");
    EXPECT_EQ(doc->GetTitle(), "good.doc");
    EXPECT_EQ(recent, QStringList({good}));
    fw::Document* open = nullptr;
    EXPECT_EQ(tmpl.MatchDocType(good, &open), fw::DocTemplate::Match::AlreadyOpen);
    EXPECT_EQ(open, doc);

    // The template drops the document here, so doc is not used again.
    doc->OnCloseDocument();
    EXPECT_TRUE(tmpl.documents().empty());
}

namespace {

// Runs out of memory while reading, as a file claiming a huge text would.
class GreedyDoc : public TextDoc {
public:
    fw::Status Serialize(fw::Archive& ar) override {
        if (!ar.IsStoring()) {
            // Set before the throw so that the test can see the half-read text being cleared.
            text = "half read";
            throw std::bad_alloc();
        }
        return TextDoc::Serialize(ar);
    }
};

// Takes files of at most 10 bytes.
class SmallDoc : public TextDoc {
protected:
    qint64 MaxFileBytes() const override { return 10; }
};

} // namespace

TEST_F(DocumentTest, OutOfMemoryWhileReadingFailsTheOpenOnly) {
    const QString path = dir.filePath("a.doc");
    writeAll(path, QByteArray("\x05hello", 6));
    GreedyDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(path));
    // The exception must not leave OnOpenDocument. It becomes an ordinary failed open, with the
    // text emptied and one message shown.
    EXPECT_TRUE(doc.text.isEmpty());
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_TRUE(sink.messages()[0].text.startsWith("Unable to read " + path));
}

TEST_F(DocumentTest, OnlyRegularFilesWithinTheLimitAreOpened) {
    const QString fifo = dir.filePath("fifo.doc");
    // Opening a pipe for reading normally blocks until something opens it for writing, so a plain
    // open would hang here.
    ASSERT_TRUE(hostilefiles::MakeFifo(fifo));
    const QString large = dir.filePath("large.doc");
    // The length byte and 10 characters make 11 bytes, one over the limit of SmallDoc.
    writeAll(large, QByteArray("\x0a") + QByteArray(10, 'x'));
    const QString zero = dir.filePath("zero.doc");
    // A link to a device that never runs out of data, so reading to its end would not finish.
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(zero).constData()), 0);
    for (const QString& path : {fifo, large, zero}) {
        sink.clear();
        SmallDoc doc;
        doc.text = "old";
        // Starts as true so that the check below fails unless OnOpenDocument really ran and
        // returned false.
        bool opened = true;
        EXPECT_TRUE(hostilefiles::ReturnsWithoutAWriter(fifo, [&] {
            opened = doc.OnOpenDocument(path);
        })) << path.toStdString();
        EXPECT_FALSE(opened) << path.toStdString();
        ASSERT_EQ(sink.messages().size(), 1u) << path.toStdString();
        EXPECT_EQ(sink.messages()[0].text, "Unable to open " + path + ".");
    }
    SmallDoc fits;
    // The same path now holds 6 bytes, within the limit, which shows that the size was the reason
    // for the refusal.
    writeAll(large, QByteArray("\x05hello", 6));
    EXPECT_TRUE(fits.OnOpenDocument(large));
    EXPECT_EQ(fits.text, "hello");
}
