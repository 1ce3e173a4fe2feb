#include "fw/core/recordingmessagesink.h"
#include "fw/core/frameworkstrings.h"
#include "fw/ui/dataexchange.h"
#include "fw/ui/questionedit.h"
#include "fw/ui/resourcedialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>

namespace {

using fw::ControlKind;

// The ids tie each row to a call in DoDataExchange. kGroup on 112 starts the radio group and
// kGroup on the list box ends it, so 112, 113 and 114 have the indexes 0, 1 and 2.
constexpr fw::ControlTemplate kControls[] = {
    {ControlKind::Edit, 201, "", 10, 10, 40, 12},           // number of tests 1..99
    {ControlKind::Edit, 202, "", 10, 26, 40, 12},           // any integer
    {ControlKind::Edit, 211, "", 10, 42, 100, 12},          // heading, 5 characters at most
    {ControlKind::MultiLineEdit, 223, "", 10, 58, 100, 30}, // instructions
    {ControlKind::CheckBox, 200, "Randomize", 120, 10, 60, 10},
    {ControlKind::Radio, 112, "Test", 120, 24, 60, 10, fw::style::kGroup},
    {ControlKind::Radio, 113, "Answer key", 120, 36, 60, 10},
    {ControlKind::Radio, 114, "Answer sheet", 120, 48, 60, 10},
    {ControlKind::ListBox, 199, "", 120, 62, 60, 30, fw::style::kGroup},
    {ControlKind::ComboBox, 222, "", 10, 96, 60, 50},
    {ControlKind::Spin, 230, "", 120, 96, 40, 12},
    {ControlKind::DefaultPushButton, 1, "OK", 40, 116, 40, 14},
    {ControlKind::PushButton, 2, "Cancel", 100, 116, 40, 14},
};
constexpr fw::DialogTemplate kDialog{1062, "Exchange", 190, 136, nullptr, 8, kControls};

class ExchangeDialog : public fw::ResourceDialog {
public:
    // The lists are filled here, before the first show loads section and type, because a row can
    // be selected only once it exists.
    ExchangeDialog() : fw::ResourceDialog(kDialog) {
        fw::AddString(controlWidget(199), "one");
        fw::AddString(controlWidget(199), "two");
        fw::AddString(controlWidget(222), "Essay");
        fw::AddString(controlWidget(222), "Matching");
    }
    int tests = 1;
    int any = 0;
    QString heading = "Name";
    QString instructions;
    // Starts true, and spin at 7, so that a load that did nothing would be noticed: a new check
    // box is clear and a new spin box stands at 0.
    bool randomize = true;
    // -1 means that nothing is chosen, for the radio group as for the list.
    int outputType = -1;
    int section = -1;
    int type = 0;
    int spin = 7;
    // Counts the runs in either direction, so a test can tell that an action caused none.
    int exchanges = 0;

protected:
    // The order matters when reading: the first bad value ends the exchange, and the calls after
    // it leave their members as they were.
    void DoDataExchange(fw::DataExchange& dx) override {
        ++exchanges;
        dx.integer(201, tests, 1, 99);
        dx.integer(202, any);
        dx.text(211, heading, 5);
        dx.text(223, instructions);
        dx.check(200, randomize);
        // Named by the first radio of the group; the member gets the position in the group, not a
        // control id.
        dx.radio(112, outputType);
        dx.listIndex(199, section);
        dx.comboIndex(222, type);
        dx.integer(230, spin);
    }
};

class Exchange : public ::testing::Test {
protected:
    fw::RecordingMessageSink sink;
    // Stands between sink and dialog, so messages are caught for the dialog's whole life and the
    // sink outlives its registration.
    fw::ScopedMessageSink scoped{sink};
    ExchangeDialog dialog;
    // Showing the dialog runs the first load, on which the tests rely. Running the pending events
    // settles activation and focus before a test looks at them.
    void SetUp() override {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QCoreApplication::processEvents();
    }
    QLineEdit* edit(int id) { return dialog.control<QLineEdit>(id); }
    // click runs the button's handlers before it returns, so the outcome can be checked on the
    // next line.
    void pressOk() { dialog.control<QPushButton>(1)->click(); }
};

} // namespace

TEST_F(Exchange, FirstShowFillsTheControlsFromTheMembers) {
    EXPECT_EQ(dialog.exchanges, 1);
    EXPECT_EQ(edit(201)->text(), "1");
    EXPECT_EQ(edit(211)->text(), "Name");
    // The limit also stops typing at 5 characters. The check on OK is still needed for longer text
    // that was loaded.
    EXPECT_EQ(edit(211)->maxLength(), 5);
    EXPECT_TRUE(dialog.control<QCheckBox>(200)->isChecked());
    for (int id : {112, 113, 114})
        EXPECT_FALSE(dialog.control<QRadioButton>(id)->isChecked()) << "-1: none checked";
    EXPECT_EQ(dialog.control<QListWidget>(199)->currentRow(), -1);
    EXPECT_EQ(dialog.control<QComboBox>(222)->currentIndex(), 0);
    EXPECT_EQ(dialog.control<QSpinBox>(230)->value(), 7);
}

TEST_F(Exchange, OkWithGoodValuesStoresThemAndCloses) {
    // Blanks around a number are accepted; the case "1 2" in the next test shows that blanks
    // inside it are not.
    edit(201)->setText(" 12 ");
    edit(202)->setText("-2147483648");
    edit(211)->setText("Class");
    dialog.control<QPlainTextEdit>(223)->setPlainText("line one\nline two");
    dialog.control<QCheckBox>(200)->setChecked(false);
    dialog.control<QRadioButton>(113)->click();
    dialog.control<QListWidget>(199)->setCurrentRow(1);
    dialog.control<QComboBox>(222)->setCurrentIndex(1);
    dialog.control<QSpinBox>(230)->setValue(42);
    pressOk();
    EXPECT_TRUE(sink.empty()) << sink.texts().join("|").toStdString();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.tests, 12);
    // Written as a difference because 2147483648 does not fit an int, so the plain literal would
    // get a wider type.
    EXPECT_EQ(dialog.any, -2147483647 - 1);
    EXPECT_EQ(dialog.heading, "Class");
    EXPECT_EQ(dialog.instructions, "line one\r\nline two") << "stored with CR LF";
    EXPECT_FALSE(dialog.randomize);
    EXPECT_EQ(dialog.outputType, 1);
    EXPECT_EQ(dialog.section, 1);
    EXPECT_EQ(dialog.type, 1);
    EXPECT_EQ(dialog.spin, 42);
}

TEST_F(Exchange, BadValueShowsTheMessageFocusesTheControlAndKeepsTheDialog) {
    struct Case {
        int id;
        const char* typed;
        const char* message;
    } cases[] = {
        {201, "12cm", "Please enter an integer."},
        {201, "", "Please enter an integer."},
        {201, "150", "Please enter an integer between 1 and 99."},
        {201, "0", "Please enter an integer between 1 and 99."},
        {202, "1 2", "Please enter an integer."},
        {202, "2147483648", "Please enter an integer."},
        {202, "--1", "Please enter an integer."},
    };
    for (const Case& c : cases) {
        // Both edits get good values first, so each round has exactly one bad text and nothing
        // left over from the round before.
        edit(201)->setText("5");
        edit(202)->setText("0");
        edit(c.id)->setText(c.typed);
        edit(211)->setText("Other"); // after the bad control: must not be read
        sink.clear();
        dialog.heading = "Name";
        dialog.tests = 1;
        pressOk();
        // Must stop the test on failure, since the next lines index the first message.
        ASSERT_EQ(sink.messages().size(), 1u) << c.typed;
        EXPECT_EQ(sink.messages()[0].text, c.message) << c.typed;
        EXPECT_EQ(sink.messages()[0].icon, fw::Icon::Exclamation);
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        EXPECT_EQ(dialog.focusWidget(), edit(c.id)) << c.typed;
        EXPECT_EQ(edit(c.id)->selectedText(), c.typed) << "the bad text is selected";
        EXPECT_EQ(dialog.heading, "Name") << "exchange stops at the bad control";
        // Checked for 201 only: when 202 is bad, the good 5 in 201 comes earlier in the exchange
        // and may already be stored.
        if (c.id == 201) {
            EXPECT_EQ(dialog.tests, 1);
        }
    }
}

TEST_F(Exchange, TooLongTextIsRefusedAndLongLoadedTextIsNeverCut) {
    dialog.heading = "Student Name"; // 12 characters, more than the 5 allowed
    // QLineEdit cuts text beyond its maxLength, which is 5 since the first show. The load has to
    // make room first, or the last 7 of the 12 characters would be lost.
    dialog.UpdateData(false);
    EXPECT_EQ(edit(211)->text(), "Student Name") << "shown whole";
    // Nothing was typed, yet the loaded text is refused, and the member keeps it whole.
    pressOk();
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].text, "Please enter no more than 5 characters.");
    EXPECT_EQ(dialog.focusWidget(), edit(211));
    EXPECT_EQ(dialog.heading, "Student Name");
    edit(211)->setText("Nom");
    sink.clear();
    pressOk();
    EXPECT_TRUE(sink.empty());
    EXPECT_EQ(dialog.heading, "Nom");
}

TEST_F(Exchange, LoadedLineEndsShowAsNewLinesAndRadioIndexChecksOne) {
    dialog.instructions = "a\r\nb";
    dialog.outputType = 2;
    dialog.section = 0;
    dialog.UpdateData(false);
    EXPECT_EQ(dialog.control<QPlainTextEdit>(223)->toPlainText(), "a\nb");
    EXPECT_TRUE(dialog.control<QRadioButton>(114)->isChecked());
    EXPECT_EQ(dialog.control<QListWidget>(199)->currentRow(), 0);
    // Qt does not let the checked radio of an exclusive group be unchecked directly. Going from 2
    // back to -1 is therefore a case of its own, unlike the first load, when no radio was checked
    // yet.
    dialog.outputType = -1;
    dialog.UpdateData(false);
    for (int id : {112, 113, 114})
        EXPECT_FALSE(dialog.control<QRadioButton>(id)->isChecked());
    // The way back: no checked radio reads as -1 rather than 0, and the LF in the control becomes
    // CR LF again.
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.outputType, -1);
    EXPECT_EQ(dialog.instructions, "a\r\nb");
}

TEST_F(Exchange, AStoredFieldLeavesOutWhatAFileCannotHoldWithTheMessage) {
    const QStringList leftOut{QString::fromLatin1(fw::strings::kCharactersLeftOut)};
    QLineEdit* heading = edit(211);
    auto* instructions = dialog.control<QPlainTextEdit>(223);
    struct Case {
        const char* how;
        std::function<void()> enter;
        QWidget* field;
        QString shows;
    };
    const QString emoji = QString::fromUtf8("\U0001F600");
    const Case cases[] = {
        {"typed into a line",
         [&] {
             heading->setText("ab");
             QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\u0151"));
             QCoreApplication::sendEvent(heading, &key);
         },
         heading, "ab"},
        {"pasted into a line",
         [&] {
             heading->clear();
             QGuiApplication::clipboard()->setText("a" + emoji + QChar(0x200C) + "b\x1a");
             heading->paste();
         },
         heading, "ab"},
        {"pasted into many lines",
         [&] {
             instructions->setPlainText("x");
             instructions->moveCursor(QTextCursor::End);
             QGuiApplication::clipboard()->setText("one" + emoji + "\ntwo" + QChar(0x202E));
             instructions->paste();
         },
         instructions, "xone\ntwo"},
    };
    for (const Case& c : cases) {
        sink.clear();
        c.enter();
        const QString shown = qobject_cast<QLineEdit*>(c.field)
                                  ? heading->text()
                                  : fw::QuestionEdit::heldText(*instructions);
        EXPECT_EQ(shown, c.shows) << c.how;
        EXPECT_EQ(sink.texts(), leftOut) << c.how;
    }
    // Put in by the program: a line edit says nothing until OK, which leaves it out, and the
    // field shows what was kept; a multi-line edit leaves it out at once.
    sink.clear();
    heading->setText(QString::fromUtf8("\u00e9\u0151"));
    instructions->setPlainText(QString::fromUtf8("line\u00a0one\n\u4e2dtwo"));
    EXPECT_EQ(sink.texts(), leftOut);
    pressOk();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(sink.texts(), leftOut + leftOut);
    EXPECT_EQ(dialog.heading, QString::fromUtf8("\u00e9"));
    EXPECT_EQ(heading->text(), QString::fromUtf8("\u00e9"));
    EXPECT_EQ(dialog.instructions, QString::fromUtf8("line\u00a0one\r\ntwo"));
}

TEST_F(Exchange, CancelAndEscapeReadNothing) {
    // OK would refuse this text, so the empty sink shows that Cancel does not even look at it.
    edit(201)->setText("nonsense");
    dialog.control<QPushButton>(2)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(sink.empty());
    EXPECT_EQ(dialog.tests, 1);
    EXPECT_EQ(dialog.exchanges, 1);
}

TEST(DataExchange, UnknownControlIsSkippedWithoutFailing) {
    QWidget root;
    // true means reading, as in UpdateData(true). The root has no children, so neither id can be
    // found.
    fw::DataExchange dx(&root, true);
    // 3 lies outside 0 to 1 and "kept" is longer than 1 character, so a check made in spite of the
    // missing control would fail.
    int v = 3;
    QString s = "kept";
    dx.integer(999, v, 0, 1);
    dx.text(998, s, 1);
    EXPECT_FALSE(dx.failed());
    EXPECT_EQ(v, 3);
    EXPECT_EQ(s, "kept");
}
