#include "app/sectioneditortestsupport.h"
#include "editors/essayview.h"
#include "model/essaydoc.h"
#include "fw/ui/questionedit.h"
#include "print/fakeprintdevice.h"
#include "print/printitem.h"
#include "print/printlayout.h"
#include "commandids.h"
#include "messagecatalogue.h"

#include <QImage>
#include <QtTest/QTest>

namespace {

// Text typed in front of the picture at the head of a question: the picture stays at the
// head, so the printed page shows it, and the typed text follows it.
class PictureHead : public apptest::SectionEditorFixture {
protected:
    void SetUp() override {
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(path("pic.bmp"), "BMP"));
        apptest::makeTest(dir.path(), "BIO",
                          {{0, "Cells", ".001", {"{~pic.bmp:;150~}Which organelle?", "Why?"}}});
        start({path("BIO.idx")});
        essay = openSection<CEssayView>(0);
        ASSERT_NE(essay, nullptr);
    }
    // Types keys at the very start of box 0.
    void typeAtStart(const QString& keys) {
        essay->FocusSlot(0);
        fw::QuestionEdit* box = essay->box(0);
        QTextCursor c = box->textCursor();
        c.movePosition(QTextCursor::Start);
        box->setTextCursor(c);
        QTest::keyClicks(box, keys);
    }
    QByteArray firstLine() const {
        return apptest::readBytes(path("BIO.001")).split('\r').value(0);
    }
    // The test as printed on the fake device: its items' styles and texts.
    std::vector<std::pair<int, QString>> printed() {
        CQxIdxDoc test;
        EXPECT_TRUE(test.OnOpenDocument(path("BIO.idx")));
        apptest::setNormalFont(test);
        FakePrintDevice device;
        CPrintLayout layout;
        EXPECT_TRUE(layout.print_test(device, test));
        std::vector<std::pair<int, QString>> items;
        for (const CPrintItem& item : layout.ItemList().ToVector()) {
            int x = 0;
            int y = 0;
            int style = 0;
            QString text;
            item.Get(x, y, style, text);
            items.emplace_back(style, text);
        }
        return items;
    }

    CEssayView* essay = nullptr;
};

TEST_F(PictureHead, TextTypedInFrontOfThePictureFollowsItAndThePicturePrints) {
    typeAtStart("Look: ");
    ASSERT_TRUE(run(qx::cmd::kFileSave));
    EXPECT_TRUE(sink.empty()) << qPrintable(sink.texts().join('\n'));
    EXPECT_EQ(firstLine(), "{~pic.bmp:;150~}Look: Which organelle?");
    // The box shows what is stored.
    EXPECT_EQ(essay->box(0)->text(), "{~pic.bmp:;150~}Look: Which organelle?");

    const auto items = printed();
    int bitmaps = 0;
    QStringList texts;
    for (const auto& [style, text] : items) {
        if (style == kStyleBitmap) {
            ++bitmaps;
            EXPECT_EQ(text, "{~pic.bmp:;150~}");
        } else {
            texts << text;
            EXPECT_FALSE(text.contains("{~")) << qPrintable(text);
        }
    }
    EXPECT_EQ(bitmaps, 1);
    EXPECT_TRUE(texts.join(' ').contains("Look:")) << qPrintable(texts.join('|'));
}

TEST_F(PictureHead, AReferenceThatWouldStillPrintAsTextIsRefused) {
    struct Case {
        const char* name;
        QString box; // the box's whole text when it is stored
    };
    const Case cases[] = {
        // The guard of the head reads it as printing does: the first "~}" ends it.
        {"broken head", "{~CAT.BMP~} x :; 1 ~}Which organelle?"},
        {"a second reference", "{~pic.bmp:;150~}Which {~b.bmp:;100~}organelle?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.clear();
        essay->FocusSlot(0);
        essay->box(0)->selectAll();
        QTest::keyClicks(essay->box(0), c.box);
        ASSERT_EQ(essay->box(0)->text(), c.box);
        ASSERT_TRUE(run(qx::cmd::kFileSave));
        EXPECT_EQ(
            sink.texts(),
            QStringList{QString::fromLatin1(qx::msg::kBitmapChangesDiscarded).replace("%d", "1")});
        EXPECT_EQ(essay->box(0)->text(), "{~pic.bmp:;150~}Which organelle?");
        EXPECT_EQ(firstLine(), "{~pic.bmp:;150~}Which organelle?");
    }
}

} // namespace
