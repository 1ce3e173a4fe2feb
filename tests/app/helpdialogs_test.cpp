/*
 * Checks that the help tables, the help pages and the dialogs agree, and that the Section Title
 * dialog keeps titles within what the index can store. The first group walks the tables and the
 * book's resources without any window; the next builds the dialogs and property pages and compares
 * their controls with the tables, then asks for help by key and by menu. The title tests replace
 * the modal loop with a hook that works the dialog and returns its result, so nothing waits for a
 * user. Scoped objects install the recording services and hooks, and what they refer to must
 * outlive them.
 */
#include "app/formatpage.h"
#include "app/headingspage.h"
#include "app/instructionspage.h"
#include "app/layoutpage.h"
#include "fw/ui/modalrunner.h"
#include "app/optionspage.h"
#include "app/sectiontitledlg.h"
#include "app/settingsdialogstestsupport.h"
#include "app/templatedlg.h"
#include "fw/core/recordingmessagesink.h"
#include "fw/ui/helpbook.h"
#include "fw/ui/helpcontext.h"
#include "fw/ui/recordinghelpservice.h"
#include "fw/ui/uistrings.h"
#include "helptables.h"
#include "model/qxidxdoc.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// Finds the table by a linear search on the template id; null means no table has that id, so
// callers check before using it.
const qx::res::HelpTable* tableOf(int templateId) {
    for (const qx::res::HelpTable& t : qx::res::kAllHelpTables)
        if (t.templateId == templateId)
            return &t;
    return nullptr;
}

// Compares pair by pair in order. Passing both ends makes spans of different lengths unequal
// instead of reading past the shorter one.
bool sameTable(std::span<const fw::HelpIdPair> a, std::span<const fw::HelpIdPair> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const fw::HelpIdPair& x, const fw::HelpIdPair& y) {
                          return x.controlId == y.controlId && x.contextId == y.contextId;
                      });
}

// A file that can't be opened gives an empty string, which callers can't tell from an empty file,
// so a test that needs the page asserts that the text isn't empty.
QString readResource(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST(HelpBook, EveryHelpTableResolvesToATopic) {
    const fw::HelpBook book;
    for (const qx::res::HelpTable& table : qx::res::kAllHelpTables) {
        for (const fw::HelpIdPair& row : table.ids) {
            EXPECT_TRUE(book.hasTopic(row.contextId)) << table.name << ": control " << row.controlId
                                                      << " topic " << std::hex << row.contextId;
            EXPECT_FALSE(readResource(book.topicPath(row.contextId)).contains("<p></p>"));
        }
    }
}

// Sets are compared because several controls may share one topic. Equality works both ways: a
// topic no table uses fails, and so does a table row whose topic isn't in the book.
TEST(HelpBook, EveryTopicBelongsToADialog) {
    std::set<quint32> used;
    for (const qx::res::HelpTable& table : qx::res::kAllHelpTables)
        for (const fw::HelpIdPair& row : table.ids)
            used.insert(row.contextId);
    const std::vector<quint32> topics = fw::HelpBook().topicIds();
    EXPECT_EQ(std::set<quint32>(topics.begin(), topics.end()), used);
}

TEST(HelpBook, ContentsAndUsingHelpExistAndTheirLinksResolve) {
    const fw::HelpBook book;
    for (const QUrl& page : {book.contentsUrl(), book.usingHelpUrl()}) {
        SCOPED_TRACE(page.toString().toStdString());
        // Qt opens a resource through a path starting with a colon, while the URL's path has only
        // the slash: "/a/b.html" becomes ":/a/b.html".
        const QString path = QStringLiteral(":") + page.path();
        const QString html = readResource(path);
        ASSERT_FALSE(html.isEmpty());
        const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
        int links = 0;
        for (const QRegularExpressionMatch& m : link.globalMatch(html)) {
            ++links;
            // Links are taken as relative to the book's root, so a page that linked to an outside
            // address or to an anchor would fail here.
            const QString target = book.root() + u'/' + m.captured(1);
            EXPECT_TRUE(QFile::exists(target)) << target.toStdString();
        }
        // Without this the test would pass on a page where the pattern matched nothing.
        EXPECT_GT(links, 0);
    }
    // Contents leads to every topic.
    const QString contents = readResource(QStringLiteral(":") + book.contentsUrl().path());
    for (const quint32 id : book.topicIds())
        EXPECT_TRUE(contents.contains(fw::HelpBook::topicFileName(id))) << std::hex << id;
}

TEST(HelpTables, FollowTheNumberingRule) {
    for (const qx::res::HelpTable& table : qx::res::kAllHelpTables) {
        SCOPED_TRACE(table.name);
        EXPECT_EQ(fw::HelpContext::lookup(table.ids, 1), qx::res::kHelpOk);
        EXPECT_EQ(fw::HelpContext::lookup(table.ids, 2), qx::res::kHelpCancel);
        for (const fw::HelpIdPair& row : table.ids) {
            if (row.controlId <= 2)
                continue;
            // The topic is named after a control of the same table that has it too: the
            // control itself or the member its group shares.
            ASSERT_GT(row.contextId, 0x20000u) << row.controlId;
            const int member = int(row.contextId - 0x20000);
            EXPECT_EQ(fw::HelpContext::lookup(table.ids, member), row.contextId) << row.controlId;
        }
    }
}

namespace {

// The dialogs and pages built here, each with its help table.
struct Built {
    // Owns the dialog or page for as long as the entry lives.
    std::unique_ptr<QWidget> widget;
    int templateId;
    std::span<const fw::HelpIdPair> ids;
    // Marks a property page, which has no OK and Cancel of its own.
    bool page;
};

std::vector<Built> buildAll() {
    std::vector<Built> all;
    // The ids are read before the pointer is moved: the braces are evaluated from left to right,
    // so d would already be null if it were used after the move.
    const auto addDialog = [&all](std::unique_ptr<CHelpDialog> d) {
        const auto ids = d->GetHelpIds();
        const int id = d->templateId();
        all.push_back({std::move(d), id, ids, false});
    };
    const auto addPage = [&all](std::unique_ptr<CHelpPropertyPage> p) {
        const auto ids = p->GetHelpIds();
        const int id = p->templateId();
        all.push_back({std::move(p), id, ids, true});
    };
    addDialog(std::make_unique<CSectionTitleDlg>());
    addDialog(std::make_unique<CTemplateDlg>());
    addPage(std::make_unique<CHeadingsPage>());
    addPage(std::make_unique<CLayoutPage>());
    addPage(std::make_unique<COptionsPage>());
    addPage(std::make_unique<CFormatPage>());
    addPage(std::make_unique<CInstructionsPage>());
    return all;
}

} // namespace

// Compares in two steps: the table a dialog returns must be the one registered for its template
// id, and then each control named there must really exist in the built widget. A new dialog is
// covered only once buildAll creates it.
TEST(HelpTables, EachDialogUsesItsTableAndHoldsItsControls) {
    for (const Built& b : buildAll()) {
        SCOPED_TRACE(b.templateId);
        const qx::res::HelpTable* table = tableOf(b.templateId);
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(sameTable(b.ids, table->ids));
        for (const fw::HelpIdPair& row : b.ids) {
            if (b.page && row.controlId <= 2)
                continue; // the sheet's buttons
            EXPECT_NE(fw::FindControl(b.widget.get(), int(row.controlId)), nullptr)
                << row.controlId;
        }
    }
}

TEST(HelpDialogs, CarryTheCaptionHelpButtonAndTheirCaptions) {
    CSectionTitleDlg title;
    CTemplateDlg templ;
    EXPECT_TRUE(title.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_TRUE(templ.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(title.windowTitle(), "Section Title");
    EXPECT_EQ(templ.windowTitle(), "Page Settings Template");
    EXPECT_EQ(title.templateId(), 1020);
    EXPECT_EQ(templ.templateId(), 1086);
}

TEST(HelpDialogs, F1AndWhatsThisShowTheControlsTopic) {
    fw::RecordingHelpService help;
    fw::ScopedHelpService scopedHelp(help);
    CSectionTitleDlg title;
    CTemplateDlg templ;
    for (CHelpDialog* dlg :
         {static_cast<CHelpDialog*>(&title), static_cast<CHelpDialog*>(&templ)}) {
        // Shown first because the key and the context menu are meant for controls of a visible
        // dialog.
        dlg->show();
        for (const fw::HelpIdPair& row : dlg->GetHelpIds()) {
            SCOPED_TRACE(testing::Message() << dlg->templateId() << " control " << row.controlId);
            QWidget* control = dlg->controlWidget(int(row.controlId));
            ASSERT_NE(control, nullptr);
            // Emptied for each control, so that the count of one below proves this key press asked
            // exactly once.
            help.clear();
            settingstest::pressF1(control);
            ASSERT_EQ(help.requests().size(), 1u);
            EXPECT_EQ(help.last().contextId, row.contextId);
        }
        // A right click on OK offers "What's This?", which shows topic 0x11.
        auto* ok = dlg->control<QPushButton>(1);
        ASSERT_NE(ok, nullptr);
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2),
                                ok->mapToGlobal(QPoint(2, 2)));
        // sendEvent delivers the event before it returns, so the menu can be looked up straight
        // away.
        QCoreApplication::sendEvent(ok, &click);
        auto* context = dlg->findChild<fw::HelpContext*>();
        ASSERT_NE(context, nullptr);
        QMenu* menu = context->contextMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions()[0]->text(), QString::fromLatin1(fw::uistrings::kWhatsThis));
        help.clear();
        menu->actions()[0]->trigger();
        ASSERT_FALSE(help.empty());
        EXPECT_EQ(help.last().contextId, qx::res::kHelpOk);
        // Closes the menu before its dialog goes away, so that neither is left open while the next
        // dialog is tested.
        menu->close();
        dlg->reject();
    }
}

namespace {

// What the test index keeps of a title.
constexpr int kIndexTitleBytes = 51;

// Runs the Section Title dialog: types text (unless null), then OK (repeated once if the
// first OK was refused, after cutting the text to the limit) or Cancel.
struct TitleRun {
    // What the edit held before the hook changed anything.
    QString shownAtOpen;
    bool selectedAtOpen = false;
    int maxLength = 0;
    // False when the dialog refused the first OK and the text had to be cut.
    bool firstOkAccepted = false;
};

// A null typed leaves the edit as it opened, whereas an empty but non-null one clears it. The hook
// keeps a reference to run, so each test declares its TitleRun before the scoped hook, and it is
// destroyed after it.
ModalRunner::Hook titleHook(const QString& typed, bool ok, TitleRun& run) {
    return [typed, ok, &run](QDialog& dialog) {
        // The cast to a reference throws if some other dialog comes up, so the hook can't go on
        // with the wrong one.
        auto& dlg = dynamic_cast<CSectionTitleDlg&>(dialog);
        dlg.show();
        auto* edit = dlg.control<QLineEdit>(134);
        EXPECT_NE(edit, nullptr);
        run.shownAtOpen = edit->text();
        // focusWidget gives the dialog's focus child even when the window isn't active, which
        // hasFocus would not; test runs often have no active window.
        run.selectedAtOpen = edit->selectedText() == edit->text() && dlg.focusWidget() == edit;
        run.maxLength = edit->maxLength();
        if (!typed.isNull())
            edit->setText(typed); // as a paste or a program would, past the typing limit
        if (!ok) {
            dlg.reject();
            return dlg.result();
        }
        dlg.accept();
        // A refused OK leaves the dialog open, so its visibility is checked along with the result.
        run.firstOkAccepted = dlg.result() == QDialog::Accepted && !dlg.isVisible();
        if (!run.firstOkAccepted) {
            // Shortens the text as a user would after the message, then tries again; a
            // 60-character title becomes 51.
            edit->setText(edit->text().left(kIndexTitleBytes));
            dlg.accept();
        }
        return dlg.result();
    };
}

} // namespace

TEST(SectionTitleDialog, OpensWithTheTitleSelected) {
    fw::RecordingMessageSink sink;
    fw::ScopedMessageSink scopedSink(sink);
    TitleRun run;
    ModalRunner::Scoped hook(titleHook(QString(), true, run));
    QString title = QStringLiteral("Chapter 3 Vocabulary");
    EXPECT_TRUE(RunSectionTitleDialog(title));
    EXPECT_EQ(run.shownAtOpen, "Chapter 3 Vocabulary");
    EXPECT_TRUE(run.selectedAtOpen);
    EXPECT_EQ(title, "Chapter 3 Vocabulary");
    EXPECT_TRUE(sink.empty());
}

// The lengths lie on both sides of the limit. QLineEdit::setText cuts to maxLength, so 52 and 70
// letters arrive as 51 and the first OK passes without a message.
TEST(SectionTitleDialog, AcceptsAtMostTheLengthTheIndexKeeps) {
    for (const int length : {0, 1, 50, 51, 52, 70}) {
        SCOPED_TRACE(length);
        fw::RecordingMessageSink sink;
        fw::ScopedMessageSink scopedSink(sink);
        // Empty but not null on purpose: with a null string the hook would type nothing, and for
        // length 0 the title would stay "Old".
        QString typed = QStringLiteral("");
        for (int i = 0; i < length; ++i)
            typed.append(QChar(u'a' + i % 26));
        TitleRun run;
        ModalRunner::Scoped hook(titleHook(typed, true, run));
        QString title = QStringLiteral("Old");
        EXPECT_TRUE(RunSectionTitleDialog(title));
        // The edit takes no more than the index keeps, so nothing is cut on saving.
        EXPECT_EQ(run.maxLength, kIndexTitleBytes);
        EXPECT_TRUE(run.firstOkAccepted);
        EXPECT_EQ(title, typed.left(kIndexTitleBytes));
        EXPECT_TRUE(sink.empty());
    }
}

// The edit holds other text when Cancel comes, so this shows that the caller's string is written
// only on OK.
TEST(SectionTitleDialog, CancelLeavesTheTitleAlone) {
    TitleRun run;
    ModalRunner::Scoped hook(titleHook(QStringLiteral("Something else"), false, run));
    QString title = QStringLiteral("Fractions");
    EXPECT_FALSE(RunSectionTitleDialog(title));
    EXPECT_EQ(title, "Fractions");
}

// The typing limit must not cut a title that is already too long when it is shown: all 60
// characters appear, OK is refused with one message naming 51, and only the shortened text is
// returned.
TEST(SectionTitleDialog, ALongerStoredTitleIsShownWholeButMustBeShortened) {
    fw::RecordingMessageSink sink;
    fw::ScopedMessageSink scopedSink(sink);
    TitleRun run;
    ModalRunner::Scoped hook(titleHook(QString(), true, run));
    const QString old(60, u't');
    QString title = old;
    EXPECT_TRUE(RunSectionTitleDialog(title));
    EXPECT_EQ(run.shownAtOpen, old);
    EXPECT_FALSE(run.firstOkAccepted);
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].text,
              QString::fromLatin1(fw::uistrings::kEnterNoMoreThan).arg(51));
    EXPECT_EQ(title, old.left(kIndexTitleBytes));
}

TEST(SectionTitleDialog, TheLongestTitleItTakesSurvivesSavingAndOpeningTheTest) {
    // 51 characters, some outside ASCII: each is one byte in the index.
    const QString longest = QStringLiteral("R\u00e9sum\u00e9 \u20ac Chapter 7: \u00c9tudes de cas")
                                .leftJustified(kIndexTitleBytes, u'-');
    TitleRun run;
    // Three characters too many, 54 in all, so the edit has to cut at exactly 51. In UTF-8 the 51
    // characters would take 56 bytes, so a limit counted that way would lose the end of the title.
    ModalRunner::Scoped hook(titleHook(longest + QStringLiteral("cut"), true, run));
    QString title;
    ASSERT_TRUE(RunSectionTitleDialog(title));
    ASSERT_EQ(title, longest);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QUIZ.idx"));
    CQxIdxDoc doc;
    doc.SetNameAndDir(QStringLiteral("QUIZ"), dir.path() + u'/');
    doc.SetDefaultPageSettings();
    doc.AddSection(0, 0, title, QStringLiteral(".001"));
    // Puts an empty section file beside the index, so that the section added above names a file
    // that exists.
    QFile sectionFile(dir.filePath(QStringLiteral("QUIZ.001")));
    ASSERT_TRUE(sectionFile.open(QIODevice::WriteOnly));
    sectionFile.close();
    ASSERT_TRUE(doc.OnSaveDocument(path));
    // A second document reads the title back from disk, so the comparison doesn't rest on what the
    // first one still holds in memory.
    CQxIdxDoc back;
    ASSERT_TRUE(back.OnOpenDocument(path));
    auto pos = back.GetFirstSectionPosition();
    const CQxSection* section = back.GetNextSection(pos);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->GetTitle(), longest);
}
