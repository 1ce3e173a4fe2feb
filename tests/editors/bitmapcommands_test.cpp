#include "editors/editortestsupport.h"
#include "editors/groupview.h"
#include "editors/imageeditor.h"
#include "editors/matchview.h"
#include "editors/multview.h"
#include "editors/processimageeditor.h"
#include "editors/scalefactordlg.h"
#include "editors/tfview.h"
#include "fw/core/fileprompter.h"
#include "support/fakeprompter.h"
#include "fw/ui/modalrunner.h"

#include "commandids.h"
#include "editordialogs.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

// Keeps what the Bitmap command asked the editor to open; fails when told to.
class RecordingImageEditor : public CImageEditor {
public:
    // The path is recorded even when starts is false, so a refused start can still be seen as an
    // attempt.
    bool Open(const QString& file) override {
        opened.push_back(file);
        return starts;
    }
    std::vector<QString> opened;
    bool starts = true;
};

// A section window of type View on a section file in the test folder "Tests", which holds
// MAP.BMP and map2.bmp; "Other" holds DOG.Bmp and "Elsewhere" a MAP.BMP of its own.
template <class Views> class BitmapCommands : public ::testing::Test {
protected:
    using Doc = typename Views::first_type;
    using View = typename Views::second_type;

    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        for (const char* folder : {"Tests", "Other", "Elsewhere"})
            ASSERT_TRUE(QDir(m_root.path()).mkpath(QString::fromLatin1(folder)));
        // Real bitmaps: Bitmap hands over only what printing would draw.
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        for (const char* file :
             {"Tests/MAP.BMP", "Tests/map2.bmp", "Other/DOG.Bmp", "Elsewhere/MAP.BMP",
              "Tests/notes.txt", "Tests/odd:;name.bmp", "Tests/odd~}name.bmp"})
            ASSERT_TRUE(picture.save(path(QString::fromLatin1(file)), "BMP")) << file;
        m_previousPrompter = fw::FilePrompter::install(&prompter);
        m_previousEditor = CImageEditor::install(&editor);
    }
    void TearDown() override {
        view.reset();
        edtest::flushEvents();
        fw::FilePrompter::install(m_previousPrompter);
        CImageEditor::install(m_previousEditor);
    }

    QString path(const QString& relative) const { return m_root.path() + u'/' + relative; }
    QString testFolder() const { return path("Tests"); }

    void open(const QStringList& texts) {
        // The old view works on the old document, so it has to be gone before doc is replaced.
        view.reset();
        doc = edtest::makeDoc<Doc>(path("Tests/TEST.001"), texts);
        view = edtest::openView<View>(*doc);
    }
    // Counts questions from 1 and walks the document's positions; a number past the end gives an
    // empty string.
    QString storedText(int n) const {
        auto pos = doc->GetFirstQuestionPosition();
        for (int i = 1; i < n && pos; ++i)
            doc->GetNextQuestion(pos);
        QString t, a;
        if (pos)
            doc->GetQuestionAt(pos)->GetQuestion(t, a);
        return t;
    }
    // Changes the box and does not store anything itself, which lets a test check that a command
    // picks up unsaved text.
    void type(int slot, const QString& more) {
        view->FocusSlot(slot);
        edtest::typeAtEnd(view->box(slot), more);
    }
    // Runs Edit/Insert Bitmap; scale: typed into the Scale Factor dialog, none for Cancel.
    void insertBitmap(std::optional<QString> scale) {
        // The hook runs in place of the dialog's own loop and its return value is the dialog's
        // result. When the command stops before the dialog, the hook is not called and scaleShown
        // stays empty.
        ModalRunner::Scoped hook([&](QDialog& dialog) {
            auto* dlg = dynamic_cast<CScaleFactorDlg*>(&dialog);
            EXPECT_NE(dlg, nullptr);
            // The controls get their values here; without it the text read below would not be the
            // proposed scale.
            dlg->ensureInitialized();
            auto* edit = dlg->template control<QLineEdit>(qx::res::kIdScaleFactorScale);
            scaleShown.push_back(edit->text());
            if (!scale)
                return int(QDialog::Rejected);
            edit->setText(*scale);
            // Goes through the dialog's own check, so result() says whether the number was taken.
            dlg->accept();
            return dlg->result();
        });
        EXPECT_TRUE(view->OnCommand(qx::cmd::kEditInsertBitmap));
    }

    QTemporaryDir m_root;
    fw::RecordingMessageSink sink;
    // Declared after the sink it refers to, so it is destroyed before it; the clock pair below
    // follows the same order.
    fw::ScopedMessageSink scopedSink{sink};
    fw::FakeClock clock{1, 0};
    fw::ScopedClock scopedClock{clock};
    testsupport::FakePrompter prompter;
    RecordingImageEditor editor;
    std::vector<QString> scaleShown;
    std::unique_ptr<Doc> doc;
    // Comes after doc so that, if both are still alive at the end, the view is destroyed first.
    std::unique_ptr<View> view;

private:
    fw::FilePrompter* m_previousPrompter = nullptr;
    CImageEditor* m_previousEditor = nullptr;
};

using ViewTypes = ::testing::Types<std::pair<CEssayDoc, CEssayView>,
                                   std::pair<CIdentDoc, CIdentView>, std::pair<CTfDoc, CTfView>>;
// These three kinds share one set of expectations; the multiple choice and group views get tests
// of their own below, as their slots are not simply one question each.
TYPED_TEST_SUITE(BitmapCommands, ViewTypes);

TYPED_TEST(BitmapCommands, EditInsertBitmapBuildsOrReplacesTheReferenceOfTheFocusedQuestion) {
    struct Case {
        const char* name;
        QString text;                 // question 2's stored text
        QString typed;                // typed at its end first, not yet stored
        QString chosen;               // relative to the root; empty: Cancel in the file box
        std::optional<QString> scale; // none: Cancel in the Scale Factor dialog
        QString result;               // question 2 afterwards ("" for the folder: see below)
        QString startsAt;             // where the file box starts, relative to the root
        const char* scaleShown;       // nullptr: the dialog never ran
        QStringList messages;
    };
    // A picture outside the section's folder is referred to by its full path, one inside it by its
    // bare name.
    const QString other = this->path("Other/DOG.Bmp");
    // The dialog proposes the scale of the old reference, or 100 without one, and Cancel there
    // keeps the proposal but still inserts the picture. With 200 in the old reference and "50x"
    // typed, the new one says 50 and "Tail" stays. Cancel in the file box, by contrast, changes
    // nothing, and a file that is refused never gets as far as the dialog.
    const Case cases[] = {
        {"same folder, scale cancelled",
         "What is shown?",
         "",
         "Tests/MAP.BMP",
         std::nullopt,
         "{~MAP.BMP:;100~}What is shown?",
         "Tests",
         "100",
         {}},
        {"the box's unsaved text",
         "Label",
         " the parts",
         "Tests/map2.bmp",
         QString("40"),
         "{~map2.bmp:;40~}Label the parts",
         "Tests",
         "100",
         {}},
        {"other folder, old reference, tail kept",
         "{~MAP.BMP:;200~}Tail",
         "",
         "Other/DOG.Bmp",
         QString("50x"),
         "{~" + other + ":;50~}Tail",
         "Tests/MAP.BMP",
         "200",
         {}},
        {"old scale kept on Cancel",
         "{~" + other + ":;300~}x",
         "",
         "Tests/MAP.BMP",
         std::nullopt,
         "{~MAP.BMP:;300~}x",
         "Other/DOG.Bmp",
         "300",
         {}},
        {"a stray close mark is question",
         "Costs 5~} each",
         "",
         "Tests/MAP.BMP",
         QString("1000"),
         "{~MAP.BMP:;1000~}Costs 5~} each",
         "Tests",
         "100",
         {}},
        {"file box cancelled",
         "{~MAP.BMP:;100~}q",
         "",
         "",
         QString("50"),
         "{~MAP.BMP:;100~}q",
         "Tests/MAP.BMP",
         nullptr,
         {}},
        {"not a bmp",
         "q",
         "",
         "Tests/notes.txt",
         QString("50"),
         "q",
         "Tests",
         nullptr,
         {"You must select a *.bmp file"}},
        {"separator in the path",
         "q",
         "",
         "Tests/odd:;name.bmp",
         QString("50"),
         "q",
         "Tests",
         nullptr,
         {"You must select a *.bmp file"}},
        {"close mark in the path",
         "q",
         "",
         "Tests/odd~}name.bmp",
         QString("50"),
         "q",
         "Tests",
         nullptr,
         {"You must select a *.bmp file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Question 2 sits in slot 1 with neighbours on both sides, so a reference put into the
        // wrong question would show.
        this->open({"first", c.text, "third", "fourth"});
        this->sink.clear();
        this->prompter.requests.clear();
        this->scaleShown.clear();
        if (!c.typed.isEmpty())
            this->type(1, c.typed);
        this->view->FocusSlot(1);
        // Taken after the typing, which may itself mark the document, so that a difference later
        // on comes from the command.
        const bool modifiedBefore = this->doc->IsModified();
        this->prompter.answers = {c.chosen.isEmpty() ? QString() : this->path(c.chosen)};
        this->insertBitmap(c.scale);

        // Has to stop the test when it fails, because the next line reads the first request.
        ASSERT_EQ(this->prompter.requests.size(), 1u);
        const fw::FilePrompter::Request& asked = this->prompter.requests[0];
        EXPECT_EQ(asked.filterName, QStringLiteral("BMP Files (*.bmp)"));
        EXPECT_FALSE(asked.save);
        // Without a reference the file box starts in the section's folder; with one it starts at
        // the picture named there, where a bare MAP.BMP means Tests/MAP.BMP.
        EXPECT_EQ(asked.initialPath, this->path(c.startsAt));
        if (c.scaleShown)
            EXPECT_EQ(this->scaleShown, std::vector<QString>{QString::fromLatin1(c.scaleShown)});
        else
            EXPECT_TRUE(this->scaleShown.empty());
        EXPECT_EQ(this->sink.texts(), c.messages);
        EXPECT_EQ(this->view->box(1)->text(), c.result);
        // A result that differs from the box's text before the command means a reference was
        // inserted. For "Label" with " the parts" typed, the reference and the typed words are
        // stored together.
        if (c.result != c.text + c.typed) {
            EXPECT_EQ(this->storedText(2), c.result); // stored at once
            EXPECT_TRUE(this->doc->IsModified());
        } else {
            EXPECT_EQ(this->doc->IsModified(), modifiedBefore);
        }
        EXPECT_EQ(this->storedText(1), QStringLiteral("first"));
        EXPECT_EQ(this->view->focusSlot(), 1); // the teacher goes on in the same box
    }
}

TYPED_TEST(BitmapCommands, EditInsertBitmapWithoutAQuestionSaysSo) {
    for (int count : {0, 1}) {
        SCOPED_TRACE(count);
        this->open(edtest::numbered("q", count));
        this->sink.clear();
        // With no question the focus is on slot 0; with one question slot 2 is a box that has no
        // question behind it.
        this->view->FocusSlot(count == 0 ? 0 : 2); // an empty box below the last question
        this->prompter.answers = {this->path("Tests/MAP.BMP")};
        this->insertBitmap(QString("50"));
        EXPECT_EQ(this->sink.texts(), QStringList{"You must insert a question to add a BMP file"});
        EXPECT_EQ(this->sink.messages()[0].icon, fw::Icon::Exclamation);
        // The missing question is noticed before the file box opens, so the prepared answer goes
        // unused.
        EXPECT_TRUE(this->prompter.requests.empty());
        EXPECT_EQ(this->doc->GetQuestionCount(), count);
        EXPECT_FALSE(this->doc->IsModified());
        EXPECT_TRUE(this->view->box(2)->text().isEmpty());
    }
}

TYPED_TEST(BitmapCommands, BitmapOpensTheNamedFileByItsAbsolutePathOnly) {
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(this->path("Elsewhere"))); // has a MAP.BMP of its own
    struct Case {
        const char* name;
        QString text;
        QString typed;  // typed into the box, not yet stored
        QString opened; // relative to the root; empty: nothing opened
        QStringList messages;
    };
    const Case cases[] = {
        {"bare name", "{~MAP.BMP:;100~}q", "", "Tests/MAP.BMP", {}},
        {"bare name in capitals", "{~MAP2.BMP:;100~}", "", "Tests/map2.bmp", {}},
        {"full path", "{~" + this->path("Other/DOG.Bmp") + ":;50~}q", "", "Other/DOG.Bmp", {}},
        {"the box's unsaved text", "{~MAP.BMP", ":;100~}q", "Tests/MAP.BMP", {}},
        {"no reference", "plain", "", "", {"The current question does not contain a bitmap"}},
        {"reference without separator",
         "{~MAP.BMP~}",
         "",
         "",
         {"The current question does not contain a bitmap"}},
        {"missing file",
         "{~GONE.BMP:;100~}",
         "",
         "",
         {"Error reading bitmap: " + this->path("Tests/GONE.BMP")}},
        {"a folder",
         "{~" + this->path("Other") + ":;100~}",
         "",
         "",
         {"Error reading bitmap: " + this->path("Other")}},
        {"drive path",
         "{~C:\\PICS\\MAP.BMP:;100~}",
         "",
         "",
         {"Error reading bitmap: C:/PICS/MAP.BMP"}},
        // Only a picture goes to the editor, which picks its program by the file's type.
        {"a launcher",
         "{~" + this->path("Tests/evil.desktop") + ":;100~}q",
         "",
         "",
         {"Error reading bitmap: " + this->path("Tests/evil.desktop")}},
        {"a bitmap under another name",
         "{~notes.txt:;100~}",
         "",
         "",
         {"Error reading bitmap: " + this->path("Tests/notes.txt")}},
        {"a system file", "{~/etc/passwd:;100~}", "", "", {"Error reading bitmap: /etc/passwd"}},
        {"not a bitmap though named one",
         "{~FAKE.BMP:;100~}",
         "",
         "",
         {"Error reading bitmap: " + this->path("Tests/FAKE.BMP")}},
        {"a pipe named like a bitmap",
         "{~PIPE.BMP:;100~}",
         "",
         "",
         {"Error reading bitmap: " + this->path("Tests/PIPE.BMP")}},
        {"a link to a launcher",
         "{~LINK.BMP:;100~}",
         "",
         "",
         {"Error reading bitmap: " + this->path("Tests/LINK.BMP")}},
    };
    for (const char* file : {"Tests/evil.desktop", "Tests/FAKE.BMP"}) {
        QFile f(this->path(QString::fromLatin1(file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Desktop Entry]\nType=Application\nExec=touch /tmp/owned\n");
    }
    ASSERT_EQ(::mkfifo(QFile::encodeName(this->path("Tests/PIPE.BMP")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(this->path("Tests/evil.desktop"), this->path("Tests/LINK.BMP")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->open({c.text});
        if (!c.typed.isEmpty())
            this->type(0, c.typed);
        this->sink.clear();
        this->editor.opened.clear();
        EXPECT_TRUE(this->view->OnCommand(qx::cmd::kBitmap));
        EXPECT_EQ(this->sink.texts(), c.messages);
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(this->editor.opened.empty());
        } else {
            ASSERT_EQ(this->editor.opened.size(), 1u);
            EXPECT_EQ(this->editor.opened[0], this->path(c.opened));
            EXPECT_TRUE(QDir::isAbsolutePath(this->editor.opened[0]));
        }
    }
    QDir::setCurrent(previous);

    this->open({"{~MAP.BMP:;100~}q"});
    this->sink.clear();
    this->editor.starts = false;
    this->view->OnCommand(qx::cmd::kBitmap);
    EXPECT_EQ(this->sink.texts(), QStringList{"Error calling Paint Brush"});
}

TYPED_TEST(BitmapCommands, BothCommandsAreEnabledInTheView) {
    // An empty section leaves the commands enabled; they give their message when they run.
    this->open({});
    for (int id : {qx::cmd::kBitmap, qx::cmd::kEditInsertBitmap, qx::cmd::kGetQuestions}) {
        fw::CommandState state{id};
        ASSERT_TRUE(this->view->OnUpdateCommand(state)) << id;
        EXPECT_TRUE(state.enabled) << id;
    }
}

using MultBitmap = BitmapCommands<std::pair<CMultDoc, CMultView>>;

TEST_F(MultBitmap, BothCommandsWorkOnTheQuestionBoxWhicheverBoxHasTheFocus) {
    open({"Which river?", "second"});
    view->choiceBox(2)->setFocus(Qt::OtherFocusReason);
    emit view->choiceBox(2)->focusTaken(); // as the box reports the focus in a live window
    // Slot 0 is the question box and the choices follow it, so choiceBox(2) is slot 3.
    ASSERT_EQ(view->focusSlot(), 3);       // choice C
    prompter.answers = {path("Tests/MAP.BMP")};
    insertBitmap(QString("80"));
    EXPECT_TRUE(sink.empty()) << qPrintable(sink.texts().join('\n'));
    const CMultQuestion* q = doc->GetQuestionAt(doc->GetFirstQuestionPosition());
    EXPECT_EQ(q->m_strText, QStringLiteral("{~MAP.BMP:;80~}Which river?"));
    // The focused choice must keep its text: the reference belongs to the question, not to the box
    // with the focus.
    EXPECT_EQ(q->m_strChoices[2], QStringLiteral("C"));
    EXPECT_EQ(view->box(0)->text(), q->m_strText);
    EXPECT_EQ(view->choiceBox(2)->text(), QStringLiteral("C"));
    EXPECT_TRUE(doc->IsModified());

    // From another choice the second command also has to look at the question box, as the choice
    // itself holds no reference.
    view->choiceBox(4)->setFocus(Qt::OtherFocusReason);
    emit view->choiceBox(4)->focusTaken();
    EXPECT_TRUE(view->OnCommand(qx::cmd::kBitmap));
    EXPECT_EQ(editor.opened, std::vector<QString>{path("Tests/MAP.BMP")});
}

TEST_F(MultBitmap, AnEmptySectionHasNoQuestionForAPicture) {
    open({});
    prompter.answers = {path("Tests/MAP.BMP")};
    insertBitmap(QString("80"));
    EXPECT_EQ(sink.texts(), QStringList{"You must insert a question to add a BMP file"});
    // As in the other views, the refusal comes before the file box.
    EXPECT_TRUE(prompter.requests.empty());
}

using TfBitmap = BitmapCommands<std::pair<CTfDoc, CTfView>>;

TEST_F(TfBitmap, TheStatementGetsThePictureAndKeepsItsAnswer) {
    // Built by hand because open() takes only texts and this test also needs a given answer.
    doc = std::make_unique<CTfDoc>(path("Tests/TEST.004"));
    // The answer goes in as "0" and is read back below as "F" with the False radio checked;
    // inserting the picture may change nothing but the statement.
    doc->AddQuestion("Water is dry.", "0");
    view = edtest::openView<CTfView>(*doc);
    prompter.answers = {path("Tests/MAP.BMP")};
    // Cancelling the scale dialog still inserts the picture, at the proposed 100.
    insertBitmap(std::nullopt);
    QString text, answer;
    doc->GetQuestionAt(doc->GetFirstQuestionPosition())->GetQuestion(text, answer);
    EXPECT_EQ(text, QStringLiteral("{~MAP.BMP:;100~}Water is dry."));
    EXPECT_EQ(answer, QStringLiteral("F"));
    EXPECT_TRUE(view->falseRadio(0)->isChecked());
}

using GroupBitmap = BitmapCommands<std::pair<CGroupDoc, CGroupView>>;

TEST_F(GroupBitmap, AQuestionGetsThePictureAnAnswerGroupNever) {
    doc = std::make_unique<CGroupDoc>(path("Tests/TEST.006"));
    // This text marks an entry as an answer group, whose choices belong to the questions after it;
    // a picture mark in front would change that text.
    doc->AddQuestion("[~ANSWER~]", {"Mammal", "Bird", "", "", ""}, 0);
    doc->AddQuestion("Whale", {"", "", "", "", ""}, 0);
    view = edtest::openView<CGroupView>(*doc);

    // The document does hold a question further on, but the command looks at the focused slot, so
    // the group is refused as if there were no question.
    view->FocusSlot(0); // the answer group's choices
    prompter.answers = {path("Tests/MAP.BMP")};
    insertBitmap(QString("50"));
    EXPECT_EQ(sink.texts(), QStringList{"You must insert a question to add a BMP file"});
    EXPECT_TRUE(prompter.requests.empty());
    EXPECT_FALSE(doc->IsModified());

    sink.clear();
    view->FocusSlot(1);
    // Replaces the answer that the refused attempt left unused.
    prompter.answers = {path("Other/DOG.Bmp")};
    insertBitmap(QString("50"));
    EXPECT_TRUE(sink.empty()) << qPrintable(sink.texts().join('\n'));
    QStringList texts;
    // GetNextQuestion moves pos forward and leaves it null after the last entry, which ends the
    // loop.
    for (auto pos = doc->GetFirstQuestionPosition(); pos;)
        texts << doc->GetNextQuestion(pos)->m_strText;
    EXPECT_EQ(texts, (QStringList{"[~ANSWER~]", "{~" + path("Other/DOG.Bmp") + ":;50~}Whale"}));
    // The focus is still on Whale, and its reference holds a full path, so the file opens from
    // outside the section's folder.
    EXPECT_TRUE(view->OnCommand(qx::cmd::kBitmap));
    EXPECT_EQ(editor.opened, std::vector<QString>{path("Other/DOG.Bmp")});
}

TEST(MatchingBitmap, AMatchingWindowHasNeitherCommand) {
    CMatchDoc doc(QStringLiteral("/nonexistent/TEST.002"));
    // The question even carries a reference, so the refusal below is due to the kind of view and
    // not to a missing picture.
    doc.AddQuestion(QStringLiteral("{~MAP.BMP:;100~}q"), QStringLiteral("a"), 1);
    auto view = edtest::openView<CMatchView>(doc);
    for (int id : {qx::cmd::kBitmap, qx::cmd::kEditInsertBitmap}) {
        fw::CommandState state{id};
        // False means the view does not know the command at all, unlike a known command that is
        // disabled.
        EXPECT_FALSE(view->OnUpdateCommand(state)) << id;
        EXPECT_FALSE(view->OnCommand(id)) << id;
    }
    // Shows that the view does answer for other commands, so the two refusals above say something
    // about those commands.
    fw::CommandState getQuestions{qx::cmd::kGetQuestions};
    EXPECT_TRUE(view->OnUpdateCommand(getQuestions));
    EXPECT_TRUE(getQuestions.enabled);
}

TEST(ScaleFactorDialog, AcceptsWholeNumbersFrom25To1000AndKeepsTheNumberOnly) {
    struct Case {
        const char* typed;
        const char* stored; // nullptr: refused, the dialog stays
    };
    // Leading digits count and the rest is dropped, so "50x" is stored as 50, and a blank or plus
    // sign in front is accepted. 24 and 1001 lie just outside the limits, 25 and 1000 just inside.
    const Case cases[] = {
        {"25", "25"},    {"1000", "1000"},  {"50x", "50"},     {" 75", "75"},    {"+80", "80"},
        {"24", nullptr}, {"1001", nullptr}, {"12.5", nullptr}, {"abc", nullptr}, {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        fw::RecordingMessageSink sink;
        fw::ScopedMessageSink scoped(sink);
        CScaleFactorDlg dlg;
        // The starting value shows up in the edit, and after a refusal it must still be there
        // unchanged.
        dlg.m_strScale = QStringLiteral("100");
        dlg.ensureInitialized();
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Scale Factor"));
        auto* edit = dlg.control<QLineEdit>(qx::res::kIdScaleFactorScale);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("100"));
        edit->setText(QString::fromLatin1(c.typed));
        // Checks the typed text: a good number is written to m_strScale and closes the dialog,
        // while a bad one gives the message and leaves both the member and the dialog as they
        // were.
        dlg.accept();
        if (c.stored) {
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_EQ(dlg.m_strScale, QString::fromLatin1(c.stored));
            EXPECT_TRUE(sink.empty());
        } else {
            EXPECT_NE(dlg.result(), QDialog::Accepted);
            EXPECT_EQ(sink.texts(), QStringList{"Enter a integer scale percentage of 25 to 1000"});
            EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Exclamation);
            EXPECT_EQ(dlg.m_strScale, QStringLiteral("100"));
        }
    }
}

TEST(ScaleFactorDialog, AFifthCharacterCannotBeTyped) {
    CScaleFactorDlg dlg;
    dlg.ensureInitialized();
    auto* edit = dlg.control<QLineEdit>(qx::res::kIdScaleFactorScale);
    ASSERT_NE(edit, nullptr);
    // Sent as key presses, so the limit on typing applies: the 5 is dropped. Four characters are
    // enough for 1000, the largest scale.
    QTest::keyClicks(edit, QStringLiteral("12345"));
    EXPECT_EQ(edit->text(), QStringLiteral("1234"));
}

// Sets or clears $QUENDRIX_IMAGE_EDITOR for the guard's lifetime.
class ScopedEditorVariable {
public:
    // The old value is read in the initializers, before the body changes the variable.
    explicit ScopedEditorVariable(const std::optional<QByteArray>& value)
        : m_wasSet(qEnvironmentVariableIsSet(kName)), m_saved(qgetenv(kName)) {
        Set(value);
    }
    // An unset variable and an empty one both read as empty bytes, so m_wasSet decides whether to
    // put a value back or to remove the variable.
    ~ScopedEditorVariable() { Set(m_wasSet ? std::optional<QByteArray>(m_saved) : std::nullopt); }
    // Static, so a test can change the value several times while one guard still restores the
    // value from before the test.
    static void Set(const std::optional<QByteArray>& value) {
        if (value)
            qputenv(kName, *value);
        else
            qunsetenv(kName);
    }

private:
    static constexpr const char* kName = "QUENDRIX_IMAGE_EDITOR";
    bool m_wasSet;
    QByteArray m_saved;
};

// The editor program: named by the environment, else the desktop's opener; the file is its
// one argument, whatever the file is called.
TEST(ProcessImageEditor, StartsTheNamedProgramWithTheFileAsItsOneArgument) {
    // Covers the Set calls below too, as it restores the variable when the test ends.
    const ScopedEditorVariable variable(std::nullopt);
    // Blanks, quotes and shell marks in a file name must come through unchanged and in one piece.
    const QString hostile = QStringLiteral("/t/a b; rm -rf ~ $(touch x) 'q' \"r\" `s`.bmp");
    struct Case {
        std::optional<QByteArray> env;
        QString program;
    };
    const Case cases[] = {
        {std::nullopt, "xdg-open"},
        {QByteArray(), "xdg-open"},
        {QByteArray("/opt/paint/bin/paint"), "/opt/paint/bin/paint"},
        {QByteArray("my editor --new"), "my editor --new"}, // one program name, never split
    };
    for (const Case& c : cases) {
        ScopedEditorVariable::Set(c.env);
        // Asks for the command without starting a program, so the table can be checked on a
        // machine without these editors.
        const CProcessImageEditor::Command command = CProcessImageEditor::CommandFor(hostile);
        EXPECT_EQ(command.program, c.program);
        EXPECT_EQ(command.arguments, QStringList{hostile});
    }
    CProcessImageEditor process;
    ScopedEditorVariable::Set("/nonexistent/folder/paint");
    // False reports that the program could not be started, which the Bitmap command relies on for
    // its message.
    EXPECT_FALSE(process.Open(QStringLiteral("/t/a.bmp")));
    // Open answers for the start of the program, not for what it does with the file, so any
    // program that exists will do; the picture named here need not.
    if (QFile::exists(QStringLiteral("/bin/true"))) {
        ScopedEditorVariable::Set("/bin/true");
        EXPECT_TRUE(process.Open(QStringLiteral("/t/a.bmp")));
    }
}

TEST(ProcessImageEditor, AnEditorThatCannotStartGivesTheMessage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(1, 1, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(dir.path() + "/MAP.BMP", "BMP"));
    const ScopedEditorVariable variable(QByteArray("/nonexistent/folder/paint"));
    fw::RecordingMessageSink sink;
    fw::ScopedMessageSink scoped(sink);
    CEssayDoc doc(dir.path() + "/TEST.001");
    doc.AddQuestion(QStringLiteral("{~MAP.BMP:;100~}q"), QString());
    CEssayView view;
    view.SetDocument(&doc);
    view.OnInitialUpdate();
    view.OnCommand(qx::cmd::kBitmap);
    EXPECT_EQ(sink.texts(), QStringList{"Error calling Paint Brush"});
}

} // namespace
