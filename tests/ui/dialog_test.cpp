/*
 * Follows dialogs from constexpr tables in dialog units to live Qt widgets that are found again by
 * id. DialogUnits turns units into pixels from the size of the dialog's font, DialogBuilder makes
 * and places the widgets on a host, and FindControl fetches them for the checks. The last tests
 * take a whole ResourceDialog, look for overlaps and texts that do not fit, and send it keys.
 * Pixel sizes depend on the font in use, so the expected geometry of built dialogs is worked out
 * at run time.
 */
#include "fw/ui/controllookup.h"
#include "fw/ui/dialogbuilder.h"
#include "fw/ui/dialogunits.h"
#include "fw/ui/resourcedialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using fw::ControlKind;
namespace st = fw::style;

// Two controls: a label with a mnemonic and the edit it names.
constexpr fw::ControlTemplate kTwo[] = {
    {ControlKind::Static, -1, "&Title:", 7, 9, 40, 8},
    {ControlKind::Edit, 125, "", 50, 7, 130, 12},
};
// The fields are the id, the title, width and height in dialog units, the font face, its point
// size and the controls.
constexpr fw::DialogTemplate kTwoDialog{1020, "Section Title", 186, 92, "Liberation Sans", 8, kTwo};

// A dialog in the manner of Batch Tests, to be looked at as a user would.
constexpr fw::ControlTemplate kBatch[] = {
    {ControlKind::GroupBox, 247, "", 7, 7, 244, 118},
    {ControlKind::Static, -1, "Test &Sections:", 14, 18, 80, 8},
    {ControlKind::ListBox, 199, "", 14, 28, 150, 90, st::kVScroll},
    {ControlKind::Static, 250, "Nbr &Questions to Use:", 170, 28, 76, 8},
    {ControlKind::Edit, 202, "", 170, 38, 40, 12},
    {ControlKind::Static, 249, "Total Selected:", 170, 60, 76, 8},
    {ControlKind::Edit, 215, "", 170, 70, 40, 12, st::kReadOnly},
    {ControlKind::CheckBox, 200, "&Randomize", 14, 134, 90, 10, st::kGroup},
    {ControlKind::CheckBox, 245, "Scramble &MC Answers", 14, 148, 100, 10},
    {ControlKind::Static, 251, "&Number of Tests:", 130, 136, 62, 8},
    {ControlKind::Edit, 201, "", 196, 134, 30, 12, st::kNumber},
    {ControlKind::GroupBox, 122, "Ouptut Type", 130, 150, 121, 22},
    {ControlKind::Radio, 112, "&Test", 136, 159, 40, 10, st::kGroup},
    {ControlKind::Radio, 113, "&Key", 190, 159, 40, 10},
    {ControlKind::ComboBox, 222, "", 14, 162, 100, 60},
    {ControlKind::DefaultPushButton, 1, "OK", 70, 182, 50, 14, st::kGroup},
    {ControlKind::PushButton, 2, "Cancel", 136, 182, 50, 14},
};
// The face is one that the test machine must not have, so this table also serves as the case for
// the fallback font, and its layout has to hold in that font.
constexpr fw::DialogTemplate kBatchDialog{1062, "Batch Tests", 258, 204, "MS Sans Serif",
                                          8,    kBatch};

// Radio groups: three, then a check box that starts a new group, then two more radios.
constexpr fw::ControlTemplate kRadios[] = {
    {ControlKind::Radio, 112, "Test", 10, 10, 60, 10, st::kGroup},
    {ControlKind::Radio, 113, "Answer key", 10, 22, 60, 10},
    {ControlKind::Radio, 114, "Test with answers", 10, 34, 60, 10},
    {ControlKind::CheckBox, 120, "Other", 10, 46, 60, 10, st::kGroup},
    {ControlKind::Radio, 130, "Left", 10, 58, 60, 10},
    {ControlKind::Radio, 131, "Right", 10, 70, 60, 10},
    {ControlKind::Edit, 140, "", 10, 82, 60, 12, st::kDisabled},
    {ControlKind::Static, 141, "&Orphan mnemonic", 10, 96, 60, 8},
    {ControlKind::Custom, 150, "", 80, 10, 40, 40, st::kHidden},
};
constexpr fw::DialogTemplate kRadioDialog{1, "Radios", 130, 110, nullptr, 0, kRadios};

} // namespace

TEST(DialogUnits, ConvertWithTheBaseUnitsRoundingHalvesAway) {
    // Four horizontal units make one base width and eight vertical units one base height. With 6
    // by 13 a unit is 1.5 pixels wide and 1.625 high.
    const fw::DialogUnits du(6, 13);
    struct Case {
        int x, y, cx, cy;
        QRect px;
    } cases[] = {
        {0, 0, 4, 8, QRect(0, 0, 6, 13)},
        {7, 7, 50, 14, QRect(11, 11, 75, 23)},      // 10.5 -> 11, 11.375 -> 11, 22.75 -> 23
        {2, 4, 1, 1, QRect(3, 7, 2, 2)},            // 3.0, 6.5 -> 7, 1.5 -> 2, 1.625 -> 2
        {-2, -4, 186, 92, QRect(-3, -7, 279, 150)}, // negatives round away from zero too
    };
    // Position and size are rounded separately. In the third case the bottom is 7 + 2 = 9,
    // although the edge at unit 5 taken alone would be 8.125 -> 8.
    for (const Case& c : cases)
        EXPECT_EQ(du.toPixels(c.x, c.y, c.cx, c.cy), c.px) << c.x << "," << c.y;
    // A base of 0 is raised to 1; with 0 all widths would collapse to nothing.
    EXPECT_EQ(fw::DialogUnits(0, -5).baseX(), 1);
}

TEST(DialogUnits, BaseUnitsComeFromTheFontsLetters) {
    QFont font("Liberation Sans");
    font.setPointSize(8);
    const fw::DialogUnits du = fw::DialogUnits::fromFont(font);
    const QFontMetrics fm(font);
    int sum = 0;
    // Sums the widths of all 52 letters; adding 32 to an ASCII capital gives its small letter.
    for (char c = 'A'; c <= 'Z'; ++c)
        sum += fm.horizontalAdvance(QChar(c)) + fm.horizontalAdvance(QChar(c + 32));
    // One pixel of tolerance, because letters measured together as one string may round
    // differently from letters measured one by one.
    EXPECT_NEAR(du.baseX(), std::lround(sum / 52.0), 1);
    EXPECT_EQ(du.baseY(), fm.height());
    QFont larger = font;
    larger.setPointSize(16);
    EXPECT_GT(fw::DialogUnits::fromFont(larger).baseX(), du.baseX());
}

TEST(DialogBuilder, MissingFaceFallsBackToTheApplicationFontAtTheTablesSize) {
    // A condition on the machine: with this face installed there would be no fallback to test.
    ASSERT_FALSE(QFontDatabase::families().contains("MS Sans Serif", Qt::CaseInsensitive));
    const QFont f = fw::DialogBuilder::dialogFont(kBatchDialog);
    EXPECT_EQ(f.family(), QApplication::font().family());
    EXPECT_EQ(f.pointSize(), 8);
    EXPECT_EQ(fw::DialogBuilder::dialogFont(kTwoDialog).family(), "Liberation Sans");
}

TEST(DialogBuilder, TwoControlsLandWhereTheirUnitsSay) {
    QWidget host;
    // build returns the units it used, so the expected pixels below start from the same base.
    const fw::DialogUnits du = fw::DialogBuilder::build(&host, kTwoDialog);
    const QFont font = fw::DialogBuilder::dialogFont(kTwoDialog);
    EXPECT_EQ(du.baseY(), QFontMetrics(font).height());
    EXPECT_EQ(host.font(), font);
    EXPECT_EQ(host.windowTitle(), "Section Title");
    // The table's size becomes the minimum, so the window cannot be made smaller than its layout.
    EXPECT_EQ(host.minimumSize(), QSize(du.toPixelsX(186), du.toPixelsY(92)));

    // -1 marks controls without an id of their own. The lookup is clear here because the table has
    // just one of them.
    auto* label = fw::FindControl<QLabel>(&host, -1);
    auto* edit = fw::FindControl<QLineEdit>(&host, 125);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(fw::ControlId(label), -1);
    EXPECT_EQ(fw::ControlId(edit), 125);
    const int bx = du.baseX(), by = du.baseY();
    // The conversion is written out apart from DialogUnits, so a mistake there cannot cancel
    // itself out. With a base width of 6, the label's x of 7 gives 42 / 4 = 10.5 -> 11.
    auto px = [](int v, int base, int div) { return int(std::lround(v * double(base) / div)); };
    EXPECT_EQ(label->geometry(), QRect(px(7, bx, 4), px(9, by, 8), px(40, bx, 4), px(8, by, 8)));
    EXPECT_EQ(edit->geometry(), QRect(px(50, bx, 4), px(7, by, 8), px(130, bx, 4), px(12, by, 8)));
    EXPECT_EQ(label->buddy(), edit) << "Alt+T reaches the edit";
    // The & stays in the text because QLabel turns it into a mnemonic once it has a buddy. Label
    // 141 in the next test has none and loses it.
    EXPECT_EQ(label->text(), "&Title:");
}

TEST(DialogBuilder, RadiosGroupByGroupStartsAndFlagsApply) {
    QWidget host;
    QWidget* custom = nullptr;
    // The callback makes the widget for the Custom row, the only one in this table. The builder
    // still gives the result its id and flags, as the checks on 150 show.
    fw::DialogBuilder::build(&host, kRadioDialog,
                             [&](const fw::ControlTemplate& c, QWidget* parent) {
                                 EXPECT_EQ(c.id, 150);
                                 custom = new QListWidget(parent);
                                 return custom;
                             });
    auto radio = [&](int id) { return fw::FindControl<QRadioButton>(&host, id); };
    QButtonGroup* first = radio(112)->group();
    QButtonGroup* second = radio(130)->group();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(radio(113)->group(), first);
    EXPECT_EQ(radio(131)->group(), second);
    // Ids in a button group count from 0 in table order, so 114 is 2 in the first group and 131 is
    // 1 in the second.
    EXPECT_EQ(first->id(radio(114)), 2);
    EXPECT_EQ(second->id(radio(131)), 1);
    // One radio is checked in each group and both must stay on; the later click on 112 must switch
    // off 114, its neighbour in the same group.
    radio(114)->click();
    radio(130)->click();
    EXPECT_TRUE(radio(114)->isChecked()) << "groups do not switch each other off";
    radio(112)->click();
    EXPECT_FALSE(radio(114)->isChecked());

    EXPECT_FALSE(fw::FindControl(&host, 140)->isEnabled());
    EXPECT_EQ(fw::FindControl(&host, 150), custom);
    // The host is never shown, so isVisible would be false for all its children. isHidden is true
    // only for a widget that was hidden explicitly.
    EXPECT_TRUE(custom->isHidden());
    EXPECT_EQ(fw::FindControl<QLabel>(&host, 141)->text(), "Orphan mnemonic")
        << "nothing after it takes the focus, so the & would only show";
}

TEST(DialogBuilder, ComboTakesItsFontsHeightAndSortedListsSort) {
    QWidget host;
    fw::DialogBuilder::build(&host, kBatchDialog);
    auto* combo = fw::FindControl<QComboBox>(&host, 222);
    ASSERT_NE(combo, nullptr);
    // In Windows dialog templates the height of a combo box includes its dropped list, so the 60
    // units of the table must not become the height of the closed box.
    EXPECT_EQ(combo->height(), combo->sizeHint().height());
    EXPECT_FALSE(combo->isEditable());

    // The same three strings go into a sorted combo, a sorted list and a combo without kSort,
    // which must keep the order of adding.
    constexpr fw::ControlTemplate sorted[] = {
        {ControlKind::ComboBox, 1, "", 0, 0, 50, 50, st::kSort},
        {ControlKind::ListBox, 2, "", 0, 20, 50, 50, st::kSort},
        {ControlKind::ComboBox, 3, "", 0, 80, 50, 50},
    };
    QWidget other;
    fw::DialogBuilder::build(&other, fw::DialogTemplate{9, "", 60, 140, nullptr, 8, sorted});
    for (int id : {1, 2, 3})
        for (const char* s : {"pear", "Apple", "fig"})
            fw::AddString(fw::FindControl(&other, id), s);
    auto* sortedCombo = fw::FindControl<QComboBox>(&other, 1);
    auto* list = fw::FindControl<QListWidget>(&other, 2);
    auto* plain = fw::FindControl<QComboBox>(&other, 3);
    // Apple, fig, pear is the order whether or not case counts, so these checks do not settle how
    // capitals sort.
    EXPECT_EQ(sortedCombo->itemText(0), "Apple");
    EXPECT_EQ(sortedCombo->itemText(2), "pear");
    EXPECT_EQ(list->item(0)->text(), "Apple");
    EXPECT_EQ(plain->itemText(0), "pear");
    // A plain widget holds no strings, and -1 reports that nothing was added.
    EXPECT_EQ(fw::AddString(&other, "x"), -1);
}

TEST(ResourceDialog, LaidOutAsAUserSeesIt) {
    fw::ResourceDialog dialog(kBatchDialog);
    EXPECT_EQ(dialog.templateId(), 1062);
    // The dialog opens at its minimum size, so the checks below run on the tightest layout a user
    // can get.
    EXPECT_EQ(dialog.size(), dialog.minimumSize());
    dialog.show();
    QCoreApplication::processEvents();
    const QRect inside = dialog.rect();
    const QList<QWidget*> controls = dialog.findChildren<QWidget*>();
    std::vector<QWidget*> placed;
    // findChildren also returns the inner parts of controls, such as the viewport of a list. Only
    // direct children that carry a ctrlId come from the table.
    for (QWidget* w : controls)
        if (w->parentWidget() == &dialog && w->property("ctrlId").isValid())
            placed.push_back(w);
    // Without this count a control that was never made would slip through, as the loops below see
    // only the ones that exist.
    ASSERT_EQ(placed.size(), std::size(kBatch));
    for (QWidget* w : placed) {
        EXPECT_TRUE(inside.contains(w->geometry())) << fw::ControlId(w);
        // Texts fit their controls in the dialog font.
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // Compares the height the text needs at the label's width; a text forced onto another
            // line would need more than the label has.
            EXPECT_LE(label->heightForWidth(label->width()), label->height()) << fw::ControlId(w);
        } else if (qobject_cast<QAbstractButton*>(w)) {
            // Two pixels of slack: the size hint includes the style's padding, so a text can still
            // fit when the hint is slightly wider than the button.
            EXPECT_LE(w->sizeHint().width(), w->width() + 2) << fw::ControlId(w);
        }
        // A group box overlaps the controls it frames on purpose, so it is left out on both sides
        // of the comparison.
        if (qobject_cast<QGroupBox*>(w))
            continue;
        for (QWidget* other : placed) {
            if (other == w || qobject_cast<QGroupBox*>(other))
                continue;
            // Rectangles that merely touch do not intersect, so controls may stand edge to edge.
            EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                << fw::ControlId(w) << " overlaps " << fw::ControlId(other);
        }
    }
    // Group boxes stay behind what they frame.
    EXPECT_LT(dialog.children().indexOf(fw::FindControl(&dialog, 247)),
              dialog.children().indexOf(fw::FindControl(&dialog, 199)));

    const QPixmap shot = dialog.grab();
    // The picture is measured in device pixels and the dialog in logical ones: at a ratio of 2,
    // both sides of the picture are twice as long.
    EXPECT_EQ(shot.size(), dialog.size() * shot.devicePixelRatio());
    // Names a folder for the picture, so that a person can look at the dialog. When it is unset or
    // empty, nothing is written.
    const QString out = qEnvironmentVariable("QX_UI_SNAPSHOT_DIR");
    if (!out.isEmpty())
        shot.save(QDir(out).filePath("batch-dialog.png"));
}

TEST(ResourceDialog, EnterInAMultiLineEditPressesOkUnlessTheEditWantsNewLines) {
    // static, because the constexpr template below refers to this array and needs its address to
    // be a constant.
    static constexpr fw::ControlTemplate controls[] = {
        {ControlKind::MultiLineEdit, 131, "", 5, 5, 100, 30},
        {ControlKind::MultiLineEdit, 132, "", 5, 40, 100, 30, st::kWantReturn},
        {ControlKind::DefaultPushButton, 1, "OK", 5, 75, 40, 14},
    };
    static constexpr fw::DialogTemplate t{1015, "", 110, 95, nullptr, 8, controls};
    fw::ResourceDialog dialog(t);
    dialog.show();
    // sendEvent does not take ownership, so the event can live on the stack and go to both edits
    // in turn.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    auto* wants = dialog.control<QPlainTextEdit>(132);
    QCoreApplication::sendEvent(wants, &enter);
    // kWantReturn keeps Enter in the edit as a new line, and the default button is not pressed.
    EXPECT_EQ(wants->toPlainText(), "\n");
    EXPECT_TRUE(dialog.isVisible());
    QCoreApplication::sendEvent(dialog.control<QPlainTextEdit>(131), &enter);
    // Without that flag Enter must leave no new line behind, since it goes to the default button
    // instead.
    EXPECT_TRUE(dialog.control<QPlainTextEdit>(131)->toPlainText().isEmpty());
    QElapsedTimer t0;
    t0.start();
    // The limit of two seconds keeps a dialog that never closes from hanging the run; the result
    // check then fails, because a dialog that was not accepted has the result Rejected.
    while (dialog.isVisible() && t0.elapsed() < 2000) // the button's click is animated
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}
