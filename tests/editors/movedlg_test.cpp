/*
 * Drives the move dialog in process: a fixture gives it question texts, lines are selected, its
 * handlers or buttons are called, and the tests read back the list widget and m_order. m_order
 * holds the original 0-based indices in their current order, so it shows the permutation, while
 * the visible lines keep the numbers they got at the start. Messages land in a recording sink,
 * which lets a refusal be checked by its text and icon. A separate test judges the button pictures
 * by counting dark pixels row by row.
 */
#include "editors/helpbitmapbutton.h"
#include "editors/movedlg.h"
#include "editors/movepictures.h"
#include "editordialogs.h"
#include "helptables.h"
#include "messagecatalogue.h"
#include "fw/core/recordingmessagesink.h"

#include <QCoreApplication>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Gives an empty list when the control is missing, so a broken template fails the comparison
// instead of crashing here.
QStringList Lines(const CMoveDlg& dlg) {
    QStringList lines;
    auto* list = dlg.control<QListWidget>(qx::res::kIdMoveList);
    for (int i = 0; list && i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// The texts count from 1 as the dialog's numbers do, while rows and m_order count from 0: Q1 is
// row 0.
QStringList Texts(int count) {
    QStringList texts;
    for (int i = 1; i <= count; ++i)
        texts << QStringLiteral("Q%1").arg(i);
    return texts;
}

class MoveDlgTest : public ::testing::Test {
protected:
    MoveDlgTest() : m_guard(m_sink) {}

    // The dialog gets a pointer to m_texts, not to the argument, and must have it before
    // ensureInitialized, after which the list can be read.
    void Open(const QStringList& texts) {
        m_texts = texts;
        m_dlg.m_pTexts = &m_texts;
        m_dlg.ensureInitialized();
    }
    QListWidget* List() const { return m_dlg.control<QListWidget>(qx::res::kIdMoveList); }
    // Selects rows (0-based) as clicks would.
    void SelectRows(std::initializer_list<int> rows) {
        for (const int row : rows)
            List()->item(row)->setSelected(true);
    }
    CHelpBitmapButton* Button(int id) const { return m_dlg.control<CHelpBitmapButton>(id); }

    // Declaration order matters: m_guard is constructed from m_sink, and members are destroyed in
    // reverse, so the dialog goes first, then the texts it points at, then the guard, then the
    // sink.
    fw::RecordingMessageSink m_sink;
    fw::ScopedMessageSink m_guard;
    QStringList m_texts;
    CMoveDlg m_dlg;
};

// An answer group is ANSWERS: followed by blanks and more text; a bare ANSWERS: is an ordinary
// line and takes number 3. Unnumbered lines use up no number, so Why? is 2, yet they have their
// own entries in m_order.
TEST_F(MoveDlgTest, LinesAreNumberedExceptAnswerGroups) {
    Open({"Which?", "ANSWERS:    A) Red    B) Blue", "Why?", "ANSWERS:", "ANSWERS:   x", "How?"});
    EXPECT_EQ(Lines(m_dlg),
              (QStringList{"  1. Which?", "ANSWERS:    A) Red    B) Blue", "  2. Why?",
                           "  3. ANSWERS:", "ANSWERS:   x", "  4. How?"}));
    EXPECT_EQ(m_dlg.m_order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(List()->selectedItems().isEmpty());
    EXPECT_EQ(List()->selectionMode(), QAbstractItemView::MultiSelection);
}

// The number is padded to three places, not cut to them: 1000 makes its line one character longer.
TEST_F(MoveDlgTest, NumbersRightAlignedInThreePlaces) {
    Open(Texts(1000));
    EXPECT_EQ(Lines(m_dlg).at(0), "  1. Q1");
    EXPECT_EQ(Lines(m_dlg).at(99), "100. Q100");
    EXPECT_EQ(Lines(m_dlg).at(999), "1000. Q1000");
}

// The selected line starts at row 1, goes to 0 by the first click, to 2 by two clicks the other
// way, to 3 by the bottom button and to 0 by the top one. Nothing is selected again in between, so
// each click relies on the selection having moved with the line.
TEST_F(MoveDlgTest, EachButtonMovesTheWayItsPicturePoints) {
    Open(Texts(4));
    // 137 shows the MOVEDOWN pictures, which point up: it moves up.
    SelectRows({1});
    Button(qx::res::kIdMoveDown)->click();
    EXPECT_EQ(m_dlg.m_order, (std::vector<int>{1, 0, 2, 3}));
    EXPECT_EQ(Lines(m_dlg), (QStringList{"  2. Q2", "  1. Q1", "  3. Q3", "  4. Q4"}));
    // 136 shows the MOVEUP pictures, which point down: it moves down.
    Button(qx::res::kIdMoveUp)->click();
    Button(qx::res::kIdMoveUp)->click();
    EXPECT_EQ(m_dlg.m_order, (std::vector<int>{0, 2, 1, 3}));
    Button(qx::res::kIdMoveBottom)->click();
    EXPECT_EQ(m_dlg.m_order, (std::vector<int>{0, 2, 3, 1}));
    Button(qx::res::kIdMoveTop)->click();
    EXPECT_EQ(m_dlg.m_order, (std::vector<int>{1, 0, 2, 3}));
    // The moved line stays selected, and only it.
    ASSERT_EQ(List()->selectedItems().size(), 1);
    EXPECT_EQ(List()->selectedItems().front()->text(), "  2. Q2");
    EXPECT_TRUE(m_sink.empty());
}

// Rows 2 and 4 go to the top as a pair; the second command then finds them selected at rows 0 and
// 1 and takes them to the bottom, still in the order 2, 4.
TEST_F(MoveDlgTest, TopAndBottomKeepTheSelectedLinesInOrder) {
    Open(Texts(6));
    SelectRows({2, 4});
    m_dlg.OnMoveTop();
    EXPECT_EQ(Lines(m_dlg),
              (QStringList{"  3. Q3", "  5. Q5", "  1. Q1", "  2. Q2", "  4. Q4", "  6. Q6"}));
    m_dlg.OnMoveBottom();
    EXPECT_EQ(m_dlg.m_order, (std::vector<int>{0, 1, 3, 5, 2, 4}));
}

TEST_F(MoveDlgTest, DoubleClickOnUpMovesTwoPlaces) {
    Open(Texts(5));
    SelectRows({4});
    CHelpBitmapButton* up = Button(qx::res::kIdMoveDown);
    m_dlg.show();
    const QPointF at(up->width() / 2.0, up->height() / 2.0);
    const QPointF global = up->mapToGlobal(at);
    // Qt sends the second press of a fast pair as MouseButtonDblClick, not as another
    // MouseButtonPress. The button has to treat it as a press, or the second click would be lost:
    // the line goes from row 4 to 3 and then to 2.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                    QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(up, &event);
    }
    EXPECT_EQ(m_dlg.m_order, (std::vector<int>{0, 1, 4, 2, 3}));
}

TEST_F(MoveDlgTest, NoSelectionAndTooManyAreRefusedWithTheirMessages) {
    Open(Texts(250));
    m_dlg.OnMoveTop();
    ASSERT_EQ(m_sink.texts(), QStringList{qx::msg::kSelectOneQuestion});
    EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Exclamation);
    m_sink.clear();

    // Rows 20 to 220 make 201 selected lines, one over the limit.
    for (int i = 0; i < 201; ++i)
        List()->item(i + 20)->setSelected(true);
    const QStringList before = Lines(m_dlg);
    for (const int id :
         {qx::res::kIdMoveUp, qx::res::kIdMoveDown, qx::res::kIdMoveTop, qx::res::kIdMoveBottom})
        Button(id)->click();
    // One message for each of the four clicks.
    EXPECT_EQ(m_sink.texts(), QStringList(4, qx::msg::kMoveLimit));
    EXPECT_EQ(m_sink.messages()[0].icon, fw::Icon::Exclamation);
    EXPECT_EQ(Lines(m_dlg), before);
    EXPECT_EQ(List()->selectedItems().size(), 201);

    // 200 move.
    m_sink.clear();
    List()->item(20)->setSelected(false);
    m_dlg.OnMoveTop();
    EXPECT_TRUE(m_sink.empty());
    // Rows 21 to 220 now fill places 0 to 199, so old row 0 comes next, at place 200.
    EXPECT_EQ(m_dlg.m_order.front(), 21);
    EXPECT_EQ(m_dlg.m_order[200], 0);
}

// An empty list is told apart from a missing selection, which does give a message.
TEST_F(MoveDlgTest, AnEmptyListDoesNothingAndSaysNothing) {
    Open({});
    m_dlg.OnMoveUp();
    m_dlg.OnMoveDown();
    m_dlg.OnMoveTop();
    m_dlg.OnMoveBottom();
    EXPECT_TRUE(m_sink.empty());
    EXPECT_TRUE(m_dlg.m_order.empty());
}

TEST_F(MoveDlgTest, TemplateButtonsAndHelp) {
    Open(Texts(2));
    EXPECT_EQ(m_dlg.templateId(), 1021);
    EXPECT_EQ(m_dlg.windowTitle(), "Move");
    EXPECT_TRUE(m_dlg.windowFlags() & Qt::WindowContextHelpButtonHint);
    // Compares addresses, so the dialog must hand out this very table and not a copy with equal
    // contents.
    EXPECT_EQ(m_dlg.GetHelpIds().data(), std::data(qx::res::kMoveHelpIds));
    for (const int id :
         {qx::res::kIdMoveUp, qx::res::kIdMoveDown, qx::res::kIdMoveTop, qx::res::kIdMoveBottom}) {
        CHelpBitmapButton* button = Button(id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->size(), QSize(28, 39)) << id;
        // QPixmap has no equality operator, so images are compared. The picture's name is the
        // button's accessible name plus a state letter: U while enabled and at rest, X once
        // disabled.
        EXPECT_EQ(button->CurrentPicture().toImage(),
                  MoveButtonPicture(button->accessibleName() + u'U').toImage())
            << id;
        button->setEnabled(false);
        EXPECT_EQ(button->CurrentPicture().toImage(),
                  MoveButtonPicture(button->accessibleName() + u'X').toImage())
            << id;
    }
    EXPECT_EQ(Button(qx::res::kIdMoveUp)->accessibleName(), "MOVEUP");
    EXPECT_EQ(Button(qx::res::kIdMoveBottom)->accessibleName(), "MOVEBOTTOM");
}

// Width of the dark run in row y of a picture.
int DarkWidth(const QImage& image, int y) {
    // Counts the dark pixels of the whole row; qGray runs from 0 to 255, and values below 64 count
    // as dark.
    int width = 0;
    for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 64)
            ++width;
    return width;
}

// The row with the widest dark run (the first of equals): an arrow head's base or a bar.
int HeadBaseRow(const QImage& image) {
    // The two outermost rows at the top and bottom are left out, so a dark line along the edge
    // cannot win. A picture 39 high is searched from row 2 to row 36.
    int best = 2;
    for (int y = 2; y < image.height() - 2; ++y)
        if (DarkWidth(image, y) > DarkWidth(image, best))
            best = y;
    return best;
}

TEST(MovePictures, SixteenPicturesWhoseArrowsPointAsNamed) {
    for (const char* name : {"MOVEUP", "MOVEDOWN", "MOVETOP", "MOVEBOTTOM"}) {
        for (const char state : {'U', 'D', 'F', 'X'}) {
            const QPixmap picture = MoveButtonPicture(QString::fromLatin1(name) + QChar(state));
            EXPECT_EQ(picture.size(), QSize(28, 39)) << name << state;
        }
        // The U picture must differ from the other three, which catches a state that merely falls
        // back to it.
        const QImage normal = MoveButtonPicture(QString::fromLatin1(name) + u'U').toImage();
        EXPECT_NE(normal, MoveButtonPicture(QString::fromLatin1(name) + u'D').toImage()) << name;
        EXPECT_NE(normal, MoveButtonPicture(QString::fromLatin1(name) + u'F').toImage()) << name;
        EXPECT_NE(normal, MoveButtonPicture(QString::fromLatin1(name) + u'X').toImage()) << name;
    }
    const auto normal = [](const char* name) {
        return MoveButtonPicture(QString::fromLatin1(name) + u'U').toImage();
    };
    // A down arrow is wider just below its widest row (the head) than just above (the
    // shaft). MOVEUP points down, MOVEDOWN points up.
    const auto pointsDown = [](const QImage& image) {
        const int base = HeadBaseRow(image);
        return DarkWidth(image, base + 3) > DarkWidth(image, base - 3);
    };
    EXPECT_TRUE(pointsDown(normal("MOVEUP")));
    EXPECT_FALSE(pointsDown(normal("MOVEDOWN")));
    // The bar, the widest dark row, is above the arrow for MOVETOP and below for MOVEBOTTOM.
    EXPECT_LT(HeadBaseRow(normal("MOVETOP")), 39 / 2 - 6);
    // 39 / 2 is 19 in integer arithmetic, so this bar must lie past row 25, and the one of MOVETOP
    // above row 13.
    EXPECT_GT(HeadBaseRow(normal("MOVEBOTTOM")), 39 / 2 + 6);
    // A name without a state letter, an unknown name and an empty name give a null pixmap rather
    // than some default picture.
    EXPECT_TRUE(MoveButtonPicture("MOVEUP").isNull());
    EXPECT_TRUE(MoveButtonPicture("MOVELEFTU").isNull());
    EXPECT_TRUE(MoveButtonPicture("").isNull());
}

} // namespace
