#include "app/batchtestsdlg.h"
#include "fw/ui/modalrunner.h"
#include "editors/multview.h"
#include "fw/ui/questionedit.h"
#include "model/sectiondoc.h"
#include "fw/core/inifile.h"
#include "fw/ui/controllookup.h"
#include "app/apptestsupport.h"
#include "commandids.h"
#include "menus.h"
#include "messagecatalogue.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace {

using apptest::readBytes;
using apptest::SectionFixture;
using apptest::text;
using apptest::writeBytes;

// A test window on BIO.idx with the given sections, its view active.
class TestWindow : public apptest::AppFixture {
protected:
    // The files are written before start, since start opens the index it is given. The helpers
    // below read the view set here, so a case calls this first, or sets the view itself after
    // preparing its files in another way.
    CQxIdxView* open(const std::vector<SectionFixture>& sections) {
        apptest::makeTest(dir.path(), "BIO", sections);
        start({path("BIO.idx")});
        view = activeTestView();
        EXPECT_NE(view, nullptr);
        return view;
    }
    // Goes through the view, so after view is pointed at another test's window the other helpers
    // follow to that test's document as well.
    CQxIdxDoc* doc() const { return view->GetDocument(); }
    QStringList lines() const { return listLines(view); }
    void select(int row) { view->sectionList()->setCurrentRow(row); }
    // Reads the order from the document's records and not from the list box, so a move that
    // changed only the display would be noticed. An empty document gives an empty list.
    QStringList titles() const {
        QStringList out;
        CQxIdxDoc::SectionPosition pos = doc()->GetFirstSectionPosition();
        while (pos)
            out << doc()->GetNextSection(pos)->GetTitle();
        return out;
    }
    // Walks forward from the first record, as positions are the means of access used here. An
    // index past the end gives the last section and not null; null comes back for an empty
    // document.
    CQxSection* section(int index) const {
        CQxIdxDoc::SectionPosition pos = doc()->GetFirstSectionPosition();
        CQxSection* s = nullptr;
        for (int i = 0; i <= index && pos; ++i)
            s = doc()->GetNextSection(pos);
        return s;
    }
    // The first Rearrange step on row, answered with answer.
    void chooseForMove(int row, fw::Answer answer) {
        // The command acts on the selected line, so the selection comes first, and the answer has
        // to be queued before run because the hint box asks for it while the command is running.
        select(row);
        sink.script(answer);
        run(qx::cmd::kRearrange);
    }
    // Emits the list's signal itself and sends no mouse events. The signal does not move the
    // selection, so the row is selected first, as a real double-click would have done. Pending
    // events are then processed so that callers see the result.
    void doubleClick(int row) {
        select(row);
        emit view->sectionList()->itemDoubleClicked(view->sectionList()->item(row));
        apptest::flushEvents();
    }
    // Each entry holds type, title, extension and questions; the count in the record follows from
    // the questions, so B has 2 and C has 0. Types 2 and 5 are left out. A section of type n opens
    // in document template n + 1, so these four use templates 1, 2, 4 and 5.
    static std::vector<SectionFixture> abcd() {
        return {{0, "A", ".001", {"a1"}},
                {1, "B", ".002", {"b1", "b2"}},
                {3, "C", ".003", {}},
                {4, "D", ".004", {"d1"}}};
    }

    // Null until a case opens a window. It belongs to the window it was taken from, so it must be
    // fetched again with activeTestView before use once that window has gone.
    CQxIdxView* view = nullptr;
};

// A line is built from the type's name, the title and the count in brackets. Index -1 stands for
// no selection, which is the state after opening even when there are lines.
TEST_F(TestWindow, ListsEverySectionInOrderWithNoLineSelected) {
    open(abcd());
    EXPECT_EQ(lines(), QStringList({"Essay - A (1)", "Multiple Choice - B (2)",
                                    "True/False - C (0)", "Identification - D (1)"}));
    EXPECT_EQ(view->SelectedIndex(), -1);
    EXPECT_EQ(fw::ControlId(view->sectionList()), CQxIdxView::kIdSectionList);
    EXPECT_EQ(view->focusProxy(), view->sectionList());
}

// An empty test has no line that could be selected. The commands stay enabled and run returns
// true; the refusal is a message, unlike a disabled command, for which run returns false.
TEST_F(TestWindow, EverySelectionCommandRefusesWithoutASelection) {
    open({});
    struct Case {
        int id;
        const char* message;
        fw::Icon icon;
    };
    const Case cases[] = {
        {qx::cmd::kViewSection, qx::msg::kSelectSectionToView, fw::Icon::Exclamation},
        {qx::cmd::kSectionTitle, qx::msg::kSelectSectionTitle, fw::Icon::Exclamation},
        {qx::cmd::kDeleteSection, qx::msg::kSelectSectionToDelete, fw::Icon::Exclamation},
        {qx::cmd::kRearrange, qx::msg::kSelectSectionToMove, fw::Icon::Exclamation},
        {qx::cmd::kCopySection, qx::msg::kSelectSectionToCopy, fw::Icon::Exclamation},
    };
    for (const Case& c : cases) {
        sink.clear();
        ASSERT_TRUE(run(c.id)) << c.id;
        ASSERT_EQ(sink.texts(), QStringList{text(c.message)}) << c.id;
        EXPECT_EQ(sink.messages()[0].icon, c.icon) << c.id;
    }
    // The pending move is stored as row + 1, so 0 means that none is pending and row 0 can still
    // be told apart.
    EXPECT_EQ(view->m_nMoveFrom, 0);
    EXPECT_FALSE(doc()->IsModified());
}

// With .001 to .003 in use the new section gets .004. Its file is written at once with placeholder
// content, while the index on disk is not yet saved, which is why the document must be left
// modified.
TEST_F(TestWindow, AddSectionMakesTheNextFileAndAsksForTheTitle) {
    open({{0, "A", ".001", {}}, {1, "B", ".002", {}}, {2, "C", ".003", {}}});
    ModalRunner::Scoped hook(titleAnswer("Cells"));
    ASSERT_TRUE(run(qx::cmd::kAddGroupAnswer));
    EXPECT_EQ(readBytes(path("BIO.004")), QByteArray("dummy"));
    EXPECT_EQ(lines().back(), "Group Answer - Cells (0)");
    EXPECT_EQ(section(3)->GetExt(), ".004");
    EXPECT_EQ(section(3)->GetType(), kGroupAnswer);
    EXPECT_TRUE(doc()->IsModified());
    EXPECT_TRUE(sink.empty());
}

// Cancelling the title box does not undo the add: the section stays with an empty title and a
// count of 0. The ids are listed in the order of the type numbers 0 to 5, so the section at index
// i must have type i.
TEST_F(TestWindow, AddSectionForEveryTypeAndACancelledTitle) {
    open({});
    ModalRunner::Scoped hook(titleAnswer({}, false));
    const int ids[] = {qx::cmd::kAddEssay,          qx::cmd::kAddMultipleChoice,
                       qx::cmd::kAddMatching,       qx::cmd::kAddTrueFalse,
                       qx::cmd::kAddIdentification, qx::cmd::kAddGroupAnswer};
    for (int id : ids)
        ASSERT_TRUE(run(id)) << id;
    EXPECT_EQ(lines(),
              QStringList({"Essay -  (0)", "Multiple Choice -  (0)", "Matching -  (0)",
                           "True/False -  (0)", "Identification -  (0)", "Group Answer -  (0)"}));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(section(i)->GetType(), i);
        // Pads the number to three digits with zeros, so i = 0 gives .001 and i = 5 gives .006.
        EXPECT_EQ(section(i)->GetExt(), QStringLiteral(".%1").arg(i + 1, 3, 10, QChar(u'0')));
    }
}

// A folder does not count as a taken extension, so the add still picks .001 and fails on opening
// the file. The record must not be added before the file exists, or the index would list a section
// that cannot be read.
TEST_F(TestWindow, AddSectionThatCannotWriteItsFileAddsNoRecord) {
    open({});
    QDir().mkdir(path("BIO.001")); // a folder stands where the file should go
    ASSERT_TRUE(run(qx::cmd::kAddEssay));
    EXPECT_EQ(sink.texts(), QStringList{text(qx::msg::kUnableToOpenFile) + path("BIO.001")});
    EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Exclamation);
    EXPECT_TRUE(doc()->HasNoSections());
    EXPECT_TRUE(lines().isEmpty());
}

// Whether an extension is free is decided by the files on disk: the index has no records here, yet
// nothing can be added. Three digits leave room for 001 to 999.
TEST_F(TestWindow, AddAndPasteRefuseWhenEveryExtensionIsTaken) {
    open({});
    for (int n = 1; n <= 999; ++n)
        writeBytes(path(QStringLiteral("BIO.%1").arg(n, 3, 10, QChar(u'0'))), "x");
    ASSERT_TRUE(run(qx::cmd::kAddEssay));
    // The reference is well formed and names a file that exists, so the paste gets past its
    // parsing and is stopped by the lack of a free extension, with the same message as the add.
    QGuiApplication::clipboard()->setText(path("BIO.001") + "~T~0~1");
    ASSERT_TRUE(run(qx::cmd::kPasteSection));
    EXPECT_EQ(sink.texts(),
              QStringList({text(qx::msg::kNoMoreSections), text(qx::msg::kNoMoreSections)}));
    EXPECT_TRUE(doc()->HasNoSections());
}

// Follows one section through its window's whole life: opened, refused while open, holding up the
// close of its test, closed, and opened again. The mark on the record is what ties these steps
// together, so it must be set on opening and cleared on closing.
TEST_F(TestWindow, ViewSectionOpensItsWindowOnceAndAgainAfterClosing) {
    open(abcd());
    select(1);
    ASSERT_TRUE(run(qx::cmd::kViewSection));
    EXPECT_TRUE(section(1)->IsOpen());
    ASSERT_EQ(openDocuments(2), 1); // template 2 serves Multiple Choice
    auto* sectionDoc = dynamic_cast<CSectionDoc*>(app->docTemplate(2)->documents().front().get());
    EXPECT_EQ(sectionDoc->GetIdxDoc(), doc());
    EXPECT_EQ(sectionDoc->GetFilePath(), path("BIO.002"));
    EXPECT_EQ(sectionDoc->GetQuestionCount(), 2);
    auto* editor = dynamic_cast<CMultView*>(activeFrame()->view());
    ASSERT_NE(editor, nullptr); // the section's own editor
    EXPECT_EQ(editor->label(0)->text(), "1.");
    EXPECT_EQ(editor->box(0)->text(), "b1");
    EXPECT_EQ(app->mainFrame()->menuResourceId(), qx::res::kMenuSection);

    // Again while open: refused, nothing else opens.
    fw::ChildFrame* sectionFrame = activeFrame();
    // Commands go to the active window, and the section's window came forward when it opened.
    // Without activating the test window first, View Section and Close would not reach the test.
    app->docTemplate(0)->documents().front()->GetFrames().front()->ActivateFrame();
    apptest::flushEvents();
    select(1);
    ASSERT_TRUE(run(qx::cmd::kViewSection));
    EXPECT_EQ(sink.texts(), QStringList{text(qx::msg::kSectionAlreadyOpen)});
    EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Stop);
    EXPECT_EQ(openDocuments(2), 1);

    // The test cannot close while the section is open.
    sink.clear();
    app->docTemplate(0)->documents().front()->GetFrames().front()->ActivateFrame();
    apptest::flushEvents();
    ASSERT_TRUE(run(qx::cmd::kFileClose));
    EXPECT_EQ(sink.texts(), QStringList{text(qx::msg::kCloseSectionsFirst)});
    EXPECT_EQ(openDocuments(0), 1);

    // Closing the section's window has to clear the mark on the record in the test's document, a
    // different document. The events are processed before the checks so that the close has run its
    // course.
    sectionFrame->close();
    apptest::flushEvents();
    EXPECT_FALSE(section(1)->IsOpen());
    EXPECT_EQ(openDocuments(2), 0);
    sink.clear();
    view = activeTestView();
    ASSERT_NE(view, nullptr);
    doubleClick(1); // a double-click opens it as View Section does
    EXPECT_TRUE(sink.empty()) << qPrintable(sink.texts().join('\n'));
    EXPECT_EQ(openDocuments(2), 1);
}

// A record whose count is negative (nobody knows it) or above what the file holds (a save
// cut short) opens with every question of the file; the list then shows the real number,
// and saving the section keeps every question.
TEST_F(TestWindow, ViewSectionShowsTheRealCountOnceRead) {
    // The index has to be altered between writing it and starting the application, so open cannot
    // be used here.
    apptest::makeTest(dir.path(), "BIO", abcd());
    {
        // A document used without any window rewrites the records. It lives in its own block, so
        // it is gone before the application opens the same file.
        CQxIdxDoc edit;
        ASSERT_TRUE(edit.OnOpenDocument(path("BIO.idx")));
        CQxIdxDoc::SectionPosition pos = edit.GetFirstSectionPosition();
        // GetNextSection moves pos on, so the two calls change the first and the second record. A
        // gets -1 in place of its real 1, and B gets 9 although its file holds 2 questions.
        edit.GetNextSection(pos)->Set(0, -1, QStringLiteral("A"), QStringLiteral(".001"));
        edit.GetNextSection(pos)->Set(1, 9, QStringLiteral("B"), QStringLiteral(".002"));
        ASSERT_TRUE(edit.OnSaveDocument(path("BIO.idx")));
    }
    // Taken before any section is opened, so the comparison at the end shows that reading with a
    // wrong count and saving again changes no byte.
    const QByteArray essayFile = readBytes(path("BIO.001"));
    const QByteArray choiceFile = readBytes(path("BIO.002"));
    start({path("BIO.idx")});
    view = activeTestView();
    ASSERT_NE(view, nullptr);
    // Opening the test reads the index but does not count questions in the section files, so the
    // wrong numbers are shown until a section is opened.
    EXPECT_EQ(lines().mid(0, 2), (QStringList{"Essay - A (-1)", "Multiple Choice - B (9)"}));

    for (const int row : {0, 1}) {
        // Opening the first section leaves its window active, so the test window is brought back
        // before the next line is selected and viewed.
        app->docTemplate(0)->documents().front()->GetFrames().front()->ActivateFrame();
        apptest::flushEvents();
        select(row);
        ASSERT_TRUE(run(qx::cmd::kViewSection));
    }
    EXPECT_EQ(lines().mid(0, 2), (QStringList{"Essay - A (1)", "Multiple Choice - B (2)"}));
    for (const int type : {0, 1}) {
        ASSERT_EQ(openDocuments(type + 1), 1);
        fw::Document* sectionDoc = app->docTemplate(type + 1)->documents().front().get();
        ASSERT_TRUE(sectionDoc->OnSaveDocument(QString()));
    }
    EXPECT_EQ(readBytes(path("BIO.001")), essayFile);
    EXPECT_EQ(readBytes(path("BIO.002")), choiceFile);
    EXPECT_EQ(section(0)->GetCount(), 1);
    EXPECT_EQ(section(1)->GetCount(), 2);
    EXPECT_TRUE(sink.empty()) << qPrintable(sink.texts().join('\n'));
}

// Both the section and its test are modified, so two questions come up, the section's first and
// the test's second. Answering No to both discards the changes and lets the close go on until no
// document is left.
TEST_F(TestWindow, ClosingTheMainWindowAsksForSectionsAndTestsAndClosesAll) {
    open(abcd());
    select(0);
    run(qx::cmd::kViewSection);
    ASSERT_EQ(openDocuments(1), 1);
    app->docTemplate(1)->documents().front()->SetModifiedFlag();
    doc()->SetModifiedFlag();
    sink.script(fw::Answer::No);
    sink.script(fw::Answer::No);
    app->mainFrame()->close();
    apptest::flushEvents();
    ASSERT_EQ(sink.messages().size(), 2u);
    EXPECT_TRUE(sink.messages()[0].text.contains("BIO.001")) << qPrintable(sink.messages()[0].text);
    EXPECT_TRUE(sink.messages()[1].text.contains("BIO.idx")) << qPrintable(sink.messages()[1].text);
    EXPECT_EQ(openDocuments(0) + openDocuments(1), 0);
}

// The file is removed after the test was opened, so the record still names it. A mark left on
// after the failed open would make later attempts be refused as already open and would keep the
// test from closing.
TEST_F(TestWindow, ViewSectionThatFailsToOpenClearsTheMark) {
    open(abcd());
    QFile::remove(path("BIO.004"));
    select(3);
    ASSERT_TRUE(run(qx::cmd::kViewSection));
    EXPECT_EQ(sink.messages().size(), 1u);
    EXPECT_FALSE(section(3)->IsOpen());
    EXPECT_EQ(openDocuments(5), 0);
}

// Two records naming one file (an index edited by hand) share one window: while it is open
// both are refused, and whichever opened it, closing it leaves the test free to close.
TEST_F(TestWindow, RecordsSharingAFileAreFreedWhenTheirWindowCloses) {
    // Runs once with each record as the opener; 1 - first is then the other one. Opening by the
    // second record matters because a search by file name alone could find the first record and
    // clear the wrong mark.
    for (const int first : {0, 1}) {
        SCOPED_TRACE(first);
        sink.clear();
        open({{0, "A", ".001", {"a1"}}, {0, "A again", ".001", {"a1"}}});
        select(first);
        ASSERT_TRUE(run(qx::cmd::kViewSection));
        fw::ChildFrame* sectionFrame = activeFrame();
        ASSERT_EQ(openDocuments(1), 1);
        doc()->GetFrames().front()->ActivateFrame();
        apptest::flushEvents();
        select(1 - first);
        ASSERT_TRUE(run(qx::cmd::kViewSection));
        EXPECT_EQ(sink.texts(), QStringList{text(qx::msg::kSectionAlreadyOpen)});
        EXPECT_EQ(openDocuments(1), 1);

        sectionFrame->close();
        apptest::flushEvents();
        ASSERT_EQ(openDocuments(1), 0);
        // Checks both records, since the one that did not open the window must not be left marked
        // by the refused attempt either.
        EXPECT_FALSE(section(0)->IsOpen());
        EXPECT_FALSE(section(1)->IsOpen());
        sink.clear();
        doc()->GetFrames().front()->ActivateFrame();
        apptest::flushEvents();
        // A mark left on either record would show here as the message asking to close the sections
        // first, and the test would stay open.
        ASSERT_TRUE(run(qx::cmd::kFileClose));
        EXPECT_TRUE(sink.empty()) << qPrintable(sink.texts().join('\n'));
        EXPECT_EQ(openDocuments(0), 0);
        stop();
    }
}

// A test made on Windows may find its section file under another test's name spelled in
// other letters' case; the window that comes forward then belongs to that other test and
// must not leave this test's record marked open.
TEST_F(TestWindow, SectionWindowOfAnotherTestLeavesThisTestsRecordClosed) {
    // Relies on a file system that tells upper and lower case apart; otherwise the second test
    // would overwrite the first and removing bio.001 would remove BIO.001 as well.
    open({{0, "A", ".001", {"a1"}}});
    apptest::makeTest(dir.path(), "bio", {{0, "a", ".001", {"a1"}}});
    QFile::remove(path("bio.001")); // only BIO.001 is there now
    select(0);
    ASSERT_TRUE(run(qx::cmd::kViewSection));
    fw::ChildFrame* sectionFrame = activeFrame();
    ASSERT_EQ(openDocuments(1), 1);

    CQxIdxDoc* other = app->OpenDocumentFile(path("bio.idx"));
    ASSERT_NE(other, nullptr);
    apptest::flushEvents();
    view = activeTestView();
    // Makes sure that the helpers now work on the second test, as the section calls below would
    // otherwise look at BIO's record, which is rightly marked open.
    ASSERT_EQ(doc(), other);
    select(0);
    ASSERT_TRUE(run(qx::cmd::kViewSection)); // BIO's window comes forward
    // The document count stays at 1 because the file is already open for BIO. The record of bio
    // must stay unmarked: closing that window clears marks in BIO, so nothing would ever free this
    // one.
    EXPECT_EQ(openDocuments(1), 1);
    EXPECT_FALSE(section(0)->IsOpen());

    sectionFrame->close();
    apptest::flushEvents();
    sink.clear();
    other->GetFrames().front()->ActivateFrame();
    apptest::flushEvents();
    ASSERT_TRUE(run(qx::cmd::kFileClose));
    EXPECT_TRUE(sink.empty()) << qPrintable(sink.texts().join('\n'));
    // The remaining document is BIO's own test; only bio was active and got closed.
    EXPECT_EQ(openDocuments(0), 1);
}

TEST_F(TestWindow, SectionTitleChangesOnlyOnOk) {
    open(abcd());
    {
        // The block ends the hook that cancels before the one that accepts is installed. A
        // cancelled box must leave the title as it was and the document unmodified.
        select(2);
        ModalRunner::Scoped hook(titleAnswer("Plants", false));
        run(qx::cmd::kSectionTitle);
        EXPECT_EQ(titles()[2], "C");
        EXPECT_FALSE(doc()->IsModified());
    }
    select(2);
    ModalRunner::Scoped hook(titleAnswer("Plants"));
    run(qx::cmd::kSectionTitle);
    EXPECT_EQ(titles(), QStringList({"A", "B", "Plants", "D"}));
    // Changing the title rewrites the record, so the extension and the type are checked too: a
    // lost extension would cut the section off from its file.
    EXPECT_EQ(section(2)->GetExt(), ".003");
    EXPECT_EQ(section(2)->GetType(), kTrueFalse);
    EXPECT_EQ(lines()[2], "True/False - Plants (0)");
    EXPECT_TRUE(doc()->IsModified());
}

// The section's file is deleted on Yes, so the index is saved at the same time. Left unsaved, the
// index on disk would go on naming a file that no longer exists.
TEST_F(TestWindow, DeleteSectionAsksThenRemovesFileAndSavesTheIndex) {
    open(abcd());
    select(1);
    sink.script(fw::Answer::No);
    run(qx::cmd::kDeleteSection);
    EXPECT_EQ(sink.texts(), QStringList{text(qx::msg::kConfirmDeleteSection)});
    EXPECT_EQ(sink.messages()[0].buttons, fw::Buttons::YesNo);
    EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Question);
    EXPECT_EQ(titles().size(), 4);

    const QByteArray before = readBytes(path("BIO.idx"));
    select(1);
    sink.script(fw::Answer::Yes);
    run(qx::cmd::kDeleteSection);
    EXPECT_EQ(titles(), QStringList({"A", "C", "D"}));
    EXPECT_FALSE(QFile::exists(path("BIO.002")));
    EXPECT_NE(readBytes(path("BIO.idx")), before); // saved at once
    // Leaving out one record makes the saved index exactly 60 bytes shorter, which shows that the
    // other three were written in full.
    EXPECT_EQ(readBytes(path("BIO.idx")).size(), before.size() - 60);
    EXPECT_FALSE(doc()->IsModified());
    EXPECT_EQ(lines().size(), 3);
}

TEST_F(TestWindow, RearrangeMovesTheChosenSectionAboveTheDoubleClickedLine) {
    // The section goes above the line that is double-clicked, counted before the move. From 0 to
    // 2, A is taken out and put before C, giving B, A, C, D; when moving down it thus ends one row
    // above the target's old number. From 3 to 2, D simply changes places with C.
    struct Case {
        int from, to;
        QStringList order;
    };
    const Case cases[] = {
        {0, 2, {"B", "A", "C", "D"}},
        {3, 0, {"D", "A", "B", "C"}},
        {1, 3, {"A", "C", "B", "D"}},
        {3, 2, {"A", "B", "D", "C"}},
    };
    for (const Case& c : cases) {
        open(abcd());
        chooseForMove(c.from, fw::Answer::Ok);
        EXPECT_EQ(sink.messages()[0].text, text(qx::msg::kRearrangeHint));
        EXPECT_EQ(sink.messages()[0].buttons, fw::Buttons::OkCancel);
        EXPECT_EQ(view->m_nMoveFrom, c.from + 1);
        // The menu item carries a check mark while a move is pending, so its state must follow
        // m_nMoveFrom both here and after the move.
        EXPECT_TRUE(app->registry().query(qx::cmd::kRearrange).checked);
        doubleClick(c.to);
        EXPECT_EQ(titles(), c.order) << c.from << "->" << c.to;
        EXPECT_EQ(view->m_nMoveFrom, 0);
        EXPECT_FALSE(app->registry().query(qx::cmd::kRearrange).checked);
        EXPECT_TRUE(doc()->IsModified());
        // A double-click normally opens the section. While a move is pending it must do the move
        // instead, so the templates of all four types in this test are checked for an open window.
        EXPECT_EQ(openDocuments(1) + openDocuments(2) + openDocuments(4) + openDocuments(5), 0);
        // The next round starts the application afresh; with the flag cleared no question about
        // saving can come up while this one stops.
        doc()->SetModifiedFlag(false);
        stop();
        sink.clear();
    }
}

TEST_F(TestWindow, RearrangeRefusalsAndCancels) {
    open(abcd());
    // Cancel in the first step.
    chooseForMove(1, fw::Answer::Cancel);
    // The hint box comes first and the cancel message after it, so the last text is the one to
    // look at.
    EXPECT_EQ(sink.texts().back(), text(qx::msg::kRearrangeCanceled));
    EXPECT_EQ(view->m_nMoveFrom, 0);
    // Chosen again while pending: cancelled, and a double-click opens again.
    sink.clear();
    chooseForMove(1, fw::Answer::Ok);
    // Choosing the command a second time ends the pending move without asking anything, so no
    // answer is queued for it.
    run(qx::cmd::kRearrange);
    EXPECT_EQ(sink.texts().back(), text(qx::msg::kRearrangeCanceled));
    EXPECT_EQ(sink.messages().back().icon, fw::Icon::Information);
    EXPECT_FALSE(app->registry().query(qx::cmd::kRearrange).checked);
    doubleClick(1);
    EXPECT_EQ(openDocuments(2), 1);
    EXPECT_EQ(titles(), QStringList({"A", "B", "C", "D"}));
    // The double-click opened B's window, which is now the active one. It is closed so that the
    // next steps reach the test window again.
    activeFrame()->close();
    apptest::flushEvents();
    view = activeTestView();
    ASSERT_NE(view, nullptr);
    // Onto itself.
    sink.clear();
    chooseForMove(2, fw::Answer::Ok);
    // Double-clicking the chosen line itself is refused and also ends the pending move. It must
    // neither change the order nor fall back to opening the section.
    doubleClick(2);
    EXPECT_EQ(sink.texts().back(), text(qx::msg::kCannotMoveOntoItself));
    EXPECT_EQ(view->m_nMoveFrom, 0);
    EXPECT_EQ(titles(), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(openDocuments(4), 0);
}

TEST_F(TestWindow, PendingMoveWhoseLineIsGoneIsCancelled) {
    struct Case {
        int chosen;
        int deleted;
    };
    // The chosen line past the end after a deletion, and a line that now shows another section.
    const Case cases[] = {{3, 2}, {1, 0}, {2, 2}};
    // With {3, 2}, D is chosen and C deleted, so row 3 no longer exists. With {1, 0}, B is chosen
    // and A deleted, so row 1 now shows C. With {2, 2} the chosen section is itself deleted and
    // row 2 shows D. A check of the row number alone would catch just the first case.
    for (const Case& c : cases) {
        open(abcd());
        chooseForMove(c.chosen, fw::Answer::Ok);
        select(c.deleted);
        sink.script(fw::Answer::Yes);
        run(qx::cmd::kDeleteSection);
        const QStringList left = titles();
        sink.clear();
        // The move is found to be out of date at the double-click, not at the deletion, which is
        // why sink is cleared just before. The click is used up by the cancel message and moves
        // nothing.
        doubleClick(0);
        EXPECT_EQ(sink.texts(), QStringList{text(qx::msg::kRearrangeCanceled)}) << c.chosen;
        EXPECT_EQ(titles(), left);
        EXPECT_EQ(view->m_nMoveFrom, 0);
        stop();
        sink.clear();
    }
}

// A new section goes to the end, so row 0 still shows A and the move stays valid. Double-clicking
// row 2 then puts A above C, with E still last.
TEST_F(TestWindow, PendingMoveSurvivesAnAddedSection) {
    open(abcd());
    chooseForMove(0, fw::Answer::Ok);
    {
        ModalRunner::Scoped hook(titleAnswer("E"));
        run(qx::cmd::kAddEssay);
    }
    doubleClick(2);
    EXPECT_EQ(titles(), QStringList({"B", "A", "C", "D", "E"}));
}

// The reference is the full path, the title, the type and the count, joined by tildes. The
// clipboard holds no questions, so a later paste reads them from the file named there.
TEST_F(TestWindow, CopySectionPutsItsReferenceOnTheClipboard) {
    open({{0, "A", ".001", {}}, {1, "Cells", ".002", QStringList(20, "q")}});
    QGuiApplication::clipboard()->clear();
    select(1);
    run(qx::cmd::kCopySection);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), path("BIO.002") + "~Cells~1~20");
    EXPECT_TRUE(sink.empty());
    EXPECT_FALSE(doc()->IsModified());
}

// The paste makes a new file under the next free extension instead of pointing a second record at
// .002, so editing one section cannot change the other.
TEST_F(TestWindow, CopyThenPasteMakesAnIndependentCopyAtTheEnd) {
    open({{0, "A", ".001", {}}, {1, "Cells", ".002", {"q1", "q2"}}});
    select(1);
    run(qx::cmd::kCopySection);
    run(qx::cmd::kPasteSection);
    EXPECT_TRUE(sink.empty()) << qPrintable(sink.texts().join('\n'));
    EXPECT_EQ(lines().back(), "Multiple Choice - Cells (2)");
    EXPECT_EQ(section(2)->GetExt(), ".003");
    EXPECT_EQ(readBytes(path("BIO.003")), readBytes(path("BIO.002")));
    EXPECT_TRUE(doc()->IsModified());
}

// A test made where names ignore case ("BIO.idx" beside "bio.002") copies the file that
// opening the section uses, so its paste works.
TEST_F(TestWindow, CopySectionNamesTheFileAsOpeningFindsIt) {
    apptest::makeTest(dir.path(), "BIO", {{0, "A", ".001", {}}, {1, "Cells", ".002", {"q1"}}});
    // The index goes on looking for BIO.002 while the disk now has bio.002. The rename must come
    // before start, so open is not used.
    ASSERT_TRUE(QFile::rename(path("BIO.002"), path("bio.002")));
    start({path("BIO.idx")});
    view = activeTestView();
    ASSERT_NE(view, nullptr);
    select(1);
    run(qx::cmd::kCopySection);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), path("bio.002") + "~Cells~1~1");
    run(qx::cmd::kPasteSection);
    EXPECT_TRUE(sink.empty()) << qPrintable(sink.texts().join('\n'));
    ASSERT_EQ(lines().size(), 3);
    // The copy is written under the test's own spelling, BIO.003, whatever the spelling of the
    // source.
    EXPECT_EQ(readBytes(path("BIO.003")), readBytes(path("bio.002")));
}

// A section whose record does not know its count (never read, or too long for a record)
// copies as such, and its paste keeps it unknown rather than refusing it.
TEST_F(TestWindow, ASectionOfUnknownCountCopiesAndPastes) {
    {
        // The record is built by hand because the count has to be -1, while the section file
        // really holds text. The directory is given with its closing slash.
        CQxIdxDoc made;
        made.SetNameAndDir("BIO", dir.path() + u'/');
        made.SetDefaultPageSettings();
        made.AddSection(0, -1, "Cells", ".001");
        writeBytes(path("BIO.001"), "q1\r\na1\r\nq2\r\na2\r\n");
        ASSERT_TRUE(made.OnSaveDocument(path("BIO.idx")));
    }
    start({path("BIO.idx")});
    view = activeTestView();
    ASSERT_NE(view, nullptr);
    select(0);
    run(qx::cmd::kCopySection);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), path("BIO.001") + "~Cells~0~-1");
    run(qx::cmd::kPasteSection);
    EXPECT_TRUE(sink.empty()) << qPrintable(sink.texts().join('\n'));
    ASSERT_EQ(int(doc()->Sections().size()), 2);
    // The paste copies the file but does not count its questions, so -1 is carried over as it is.
    EXPECT_EQ(section(1)->GetCount(), -1);
    EXPECT_EQ(readBytes(path("BIO.002")), readBytes(path("BIO.001")));
}

// A reference to a file that is gone says which file it was, and adds nothing.
TEST_F(TestWindow, PasteOfAMissingFileSaysItIsNotFound) {
    // The source lies in another temporary folder, so the message must repeat the path from the
    // clipboard. The source is checked before the new file is made, which is why no BIO.001 may
    // appear.
    open({});
    QTemporaryDir other;
    const QString missing = other.path() + "/MISSING.002";
    QGuiApplication::clipboard()->setText(missing + "~T~1~2");
    ASSERT_TRUE(run(qx::cmd::kPasteSection));
    EXPECT_EQ(sink.texts(), QStringList{"File " + missing + "not found"});
    EXPECT_TRUE(doc()->HasNoSections());
    EXPECT_FALSE(QFileInfo::exists(path("BIO.001")));
}

// Runs good and bad references through one open test, so a refused one must leave nothing behind
// that would disturb those after it.
TEST_F(TestWindow, PasteParsesStrictlyAndRefusesWhatItCannotUse) {
    open({});
    QTemporaryDir other;
    const QString src = other.path() + "/SRC.002";
    writeBytes(src, "question\r\nanswer\r\n");
    // A tilde in a folder's name makes the end of the path ambiguous: in this reference the path
    // ends at the second tilde, while in the one for a title with tildes it ends at the first.
    // Splitting at a fixed tilde would break one of them.
    QDir().mkpath(other.path() + "/back~up");
    const QString tilded = other.path() + "/back~up/OLD.005";
    writeBytes(tilded, "old\r\nanswer\r\n");
    // A folder whose name looks like a section file, and below it a file with a two-digit
    // extension: both exist, yet neither may be taken as a source.
    QDir().mkpath(other.path() + "/DIR.003");
    writeBytes(other.path() + "/SHORT.01", "x");

    struct Case {
        QString clip;
        bool pasted;
        QString title;
        int type, count;
    };
    // Type must be 0 to 5 and the count at most 32767, so 6 and 32768 are refused. A negative
    // count such as -3 is accepted and stored as -1, meaning unknown. Spaces before a number and a
    // line break at the end are allowed, but other characters after it, a lone minus sign or an
    // empty field are not. A path without a folder is refused as well.
    const Case cases[] = {
        {src + "~Cells~1~20", true, "Cells", 1, 20},
        {src + "~A~title~with~tildes~5~0", true, "A~title~with~tildes", 5, 0},
        {tilded + "~Old~0~2", true, "Old", 0, 2},
        {src + "~~0~32767", true, "", 0, 32767},
        {src + "~T~ 2~ 3\n", true, "T", 2, 3},
        {"", false, {}, 0, 0},
        {"just some text", false, {}, 0, 0},
        {src + "~Cells~1", false, {}, 0, 0},
        {src + "~Cells~6~1", false, {}, 0, 0},
        {src + "~Cells~-1~1", false, {}, 0, 0},
        {src + "~Cells~x~1", false, {}, 0, 0},
        {src + "~Cells~1~32768", false, {}, 0, 0},
        {src + "~Cells~1~-3", true, "Cells", 1, -1},
        {src + "~Cells~1~-", false, {}, 0, 0},
        {src + "~Cells~1~--1", false, {}, 0, 0},
        {src + "~Cells~1~20abc", false, {}, 0, 0},
        {src + "~Cells~1~", false, {}, 0, 0},
        {"SRC.002~T~1~2", false, {}, 0, 0},
        {other.path() + "/DIR.003~T~1~2", false, {}, 0, 0},
        {other.path() + "/SHORT.01~T~1~2", false, {}, 0, 0},
        {src + "~T~1~2", true, "T", 1, 2},
    };
    // Counts the accepted references and so gives both the expected number of records and the next
    // extension. Seven are accepted, so the last one must land in .007 although fourteen others
    // were refused before it.
    int added = 0;
    for (const Case& c : cases) {
        sink.clear();
        QGuiApplication::clipboard()->setText(c.clip);
        ASSERT_TRUE(run(qx::cmd::kPasteSection));
        if (!c.pasted) {
            EXPECT_EQ(sink.texts(), QStringList{text(qx::msg::kNothingToPaste)})
                << qPrintable(c.clip);
            EXPECT_EQ(int(doc()->Sections().size()), added) << qPrintable(c.clip);
            continue;
        }
        ++added;
        EXPECT_TRUE(sink.empty()) << qPrintable(c.clip) << qPrintable(sink.texts().join('\n'));
        ASSERT_EQ(int(doc()->Sections().size()), added) << qPrintable(c.clip);
        CQxSection* s = section(added - 1);
        EXPECT_EQ(s->GetTitle(), c.title);
        EXPECT_EQ(s->GetType(), c.type);
        // The count comes from the reference and is not checked against the file: the source holds
        // a single question, yet 20 and 32767 are stored as given.
        EXPECT_EQ(s->GetCount(), c.count);
        const QString ext = QStringLiteral(".%1").arg(added, 3, 10, QChar(u'0'));
        EXPECT_EQ(s->GetExt(), ext);
        EXPECT_EQ(readBytes(path("BIO" + ext)),
                  readBytes(c.clip.startsWith(tilded) ? tilded : src));
    }
    EXPECT_EQ(lines().size(), added);
}

TEST_F(TestWindow, ContextMenuSelectsTheLineUnderTheMouseAndRunsItsCommands) {
    open(abcd());
    CSectionListBox* list = view->sectionList();
    // A fixed size leaves empty space under the four lines, so that the point at y = 390 used
    // further down hits no item.
    list->resize(300, 400);
    select(0);
    // Item rectangles are in the viewport's coordinates, which is why the event is sent to the
    // viewport and not to the list itself. The right press has to move the selection from row 0 to
    // row 2, because the menu's commands act on the selected line.
    const QPoint onLine = list->visualItemRect(list->item(2)).center();
    QMouseEvent press(QEvent::MouseButtonPress, onLine, list->viewport()->mapToGlobal(onLine),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &press);
    EXPECT_EQ(view->SelectedIndex(), 2);
    const QPoint below(10, 390);
    QMouseEvent pressBelow(QEvent::MouseButtonPress, below, list->viewport()->mapToGlobal(below),
                           Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &pressBelow);
    EXPECT_EQ(view->SelectedIndex(), 2); // nothing under the mouse: the selection stays

    // Shows the menu by a direct call. It returns while the menu is still there, so its actions
    // can be read and triggered afterwards.
    list->ShowContextMenu(QPoint(20, 20));
    QMenu* menu = list->contextMenu();
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    QMenu* editMenu = nullptr;
    for (QAction* a : menu->actions()) {
        texts << a->text();
        if (a->menu())
            editMenu = a->menu();
    }
    EXPECT_EQ(texts, QStringList({"&Edit Section", "Section &Title", "", "E&dit"}));
    ASSERT_NE(editMenu, nullptr);
    QStringList editTexts;
    QAction* rearrange = nullptr;
    for (QAction* a : editMenu->actions()) {
        editTexts << a->text();
        // Finds the action by its command id, so the trigger further down does not depend on the
        // wording of the item.
        if (fw::CommandRegistry::commandId(a) == qx::cmd::kRearrange)
            rearrange = a;
    }
    EXPECT_EQ(editTexts,
              QStringList({"&Copy Section", "&Paste Section", "&Delete Section", "&Rearrange"}));
    ASSERT_NE(rearrange, nullptr);
    // The menu bar's item keeps its own text.
    EXPECT_EQ(app->registry().action(qx::cmd::kViewSection)->text(), "&Section");
    sink.script(fw::Answer::Ok);
    rearrange->trigger();
    apptest::flushEvents();
    // Row 2, picked by the right press, is stored as 3. This shows that the menu's action reaches
    // the same command as the menu bar and uses the new selection.
    EXPECT_EQ(view->m_nMoveFrom, 3);
    menu->close();
}

// The state is written to the profile when the window closes and read when the next one opens.
// Both directions are tried, since a version that stored just the maximized state would leave the
// following windows maximized for good.
TEST_F(TestWindow, ChildStateIsRememberedForTheNextTestWindow) {
    open(abcd());
    activeFrame()->showMaximized();
    apptest::flushEvents();
    activeFrame()->close();
    apptest::flushEvents();
    EXPECT_EQ(iniInt("ChildState", "Maximized"), 1);
    app->OpenDocumentFile(path("BIO.idx"));
    apptest::flushEvents();
    ASSERT_NE(activeFrame(), nullptr);
    EXPECT_TRUE(activeFrame()->isMaximized());
    activeFrame()->showNormal();
    apptest::flushEvents();
    activeFrame()->close();
    apptest::flushEvents();
    EXPECT_EQ(iniInt("ChildState", "Maximized"), 0);
    app->OpenDocumentFile(path("BIO.idx"));
    apptest::flushEvents();
    ASSERT_NE(activeFrame(), nullptr);
    EXPECT_FALSE(activeFrame()->isMaximized());
}

TEST_F(TestWindow, APreviewChoiceThatCannotBeWrittenIsReported) {
    open(abcd());
    apptest::setNormalFont(*doc());
    ASSERT_TRUE(sink.empty());
    blockProfile();
    ModalRunner::Scoped answer([](QDialog& d) {
        if (auto* facing = d.findChild<QAction*>("facingModeAction"))
            facing->trigger();
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(run(qx::cmd::kFilePrintPreview));
    EXPECT_EQ(sink.texts(), QStringList{profileNotSaved()});
}

TEST_F(TestWindow, APlaceThatCannotBeWrittenIsReportedOnceAfterTheWindowWent) {
    open(abcd());
    ASSERT_TRUE(sink.empty());
    // Blocked after the test is open, so that the first failed write is the one made by closing
    // the window. The window must still go away, and the message comes once it has.
    blockProfile();
    activeFrame()->close();
    apptest::flushEvents();
    EXPECT_EQ(activeFrame(), nullptr);
    EXPECT_EQ(sink.texts(), QStringList{profileNotSaved()});
    // Opening again fails to write the recent files, and closing the place: no second box.
    app->OpenDocumentFile(path("BIO.idx"));
    apptest::flushEvents();
    ASSERT_NE(activeFrame(), nullptr);
    activeFrame()->close();
    apptest::flushEvents();
    // Still a single message, although further writes have failed since: the failure is reported
    // once while the application runs, not once per write.
    EXPECT_EQ(sink.texts(), QStringList{profileNotSaved()});
}

// Two toggles bring the setting back to off, and both announce that the size changes at the next
// start. The third turns it on, so the stored value and the check mark are seen to agree.
TEST_F(TestWindow, LargeButtonsOfTheTestWindowToggleTheSameSetting) {
    open({});
    ASSERT_TRUE(run(qx::cmd::kLargeButtonsView));
    ASSERT_TRUE(run(qx::cmd::kLargeButtonsView));
    EXPECT_EQ(ini().GetProfileString("Options", "LargeToolBar"), "0");
    EXPECT_EQ(sink.texts(), QStringList(2, text(qx::msg::kToolBarSizeNextStart)));
    ASSERT_TRUE(run(qx::cmd::kLargeButtonsView));
    EXPECT_TRUE(app->registry().query(qx::cmd::kLargeButtonsView).checked);
    EXPECT_EQ(ini().GetProfileString("Options", "LargeToolBar"), "1");
}

} // namespace

// Stands after the unnamed namespace but can still use TestWindow, as names declared there stay
// visible to the end of the file.
TEST_F(TestWindow, BatchTestsNeedsASectionAndRunsItsDialog) {
    open({});
    EXPECT_FALSE(run(qx::cmd::kBatchTests)); // disabled: nothing to generate from
    stop();

    open(abcd());
    int shown = 0;
    // The hook counts just dialogs of the expected class and rejects whatever is shown, so shown
    // is 1 when the right dialog came up once. It refers to shown, which must therefore outlive
    // it.
    ModalRunner::Scoped cancel([&shown](QDialog& d) {
        shown += dynamic_cast<CBatchTestsDlg*>(&d) != nullptr;
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(run(qx::cmd::kBatchTests));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(QDir(dir.path()).entryList({"batch*"}, QDir::Files).isEmpty());
}

// Starts without a test to show that the command works from the main window alone. The number of
// requests is noted after the start, so prompts made earlier do not count, and cancelling the
// folder box must end the command without a message.
TEST_F(TestWindow, PrintBatchAsksForAFolderFromTheMainWindow) {
    start();
    const std::size_t asked = prompter.requests.size();
    prompter.answers.clear(); // the folder box is cancelled
    EXPECT_TRUE(run(qx::cmd::kPrintBatch));
    EXPECT_EQ(prompter.requests.size(), asked + 1);
    EXPECT_TRUE(sink.empty());
}
