/*
 * Follows one picture through the application: attached to an essay question in the editor, saved
 * in the section file, then drawn in print preview. A second case opens a window for each of six
 * section types and asks the command registry what is enabled there. The fixture writes a
 * two-question test and a plain red bitmap, so the preview can be judged by counting red pixels.
 * Dialogs are answered by scoped callbacks and file boxes by the prompter's queued answers, which
 * must both be in place before the command runs.
 */
#include "app/apptestsupport.h"
#include "editors/essayview.h"
#include "editors/sectionformview.h"
#include "editors/scalefactordlg.h"
#include "model/essaydoc.h"
#include "model/pagesettings.h"
#include "fw/ui/questionedit.h"
#include "print/dibfixtures.h"

#include "commandids.h"
#include "editordialogs.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

namespace {

// Saves widget's picture as name in $QX_SHOT_DIR when that is set (runs under Xvfb).
void Shot(QWidget& widget, const char* name) {
    const QByteArray folder = qgetenv("QX_SHOT_DIR");
    if (!folder.isEmpty())
        widget.grab().save(QString::fromLocal8Bit(folder) + u'/' + QLatin1String(name));
}

// The pixels of image that are pure red, as the fixture picture is.
int RedPixels(const QImage& image) {
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // Limits instead of an exact 255, 0, 0 let slightly blended pixels count: (230, 40,
            // 40) adds 1, while a pale edge of (255, 128, 128) adds 0.
            red += qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
        }
    return red;
}

// A teacher attaches a picture from the test's folder to an Essay question, saves, and
// looks at the test in print preview.
class QuestionPicture : public apptest::AppFixture {
protected:
    void SetUp() override {
        CEssayDoc essays(path("GEO.001"));
        essays.AddQuestion("Name the country in red.", "");
        essays.AddQuestion("Name its capital.", "");
        ASSERT_TRUE(essays.SaveFile());
        CQxIdxDoc test;
        test.SetNameAndDir("GEO", dir.path() + u'/');
        test.SetDefaultPageSettings();
        apptest::setNormalFont(test);
        test.AddSection(0, 2, "Maps", ".001");
        ASSERT_TRUE(test.OnSaveDocument(path("GEO.idx")));
        // A red picture, 120 x 60 pixels of 24 bits.
        using namespace dibfixture;
        Info info;
        info.width = 120;
        info.height = 60;
        info.bitCount = 24;
        // A 24-bit BMP stores blue, green, red, so {0, 0, 255} is red. The 120 pixels make a row
        // of 360 bytes, which is repeated 60 times below.
        QByteArray row;
        for (int x = 0; x < info.width; ++x)
            row += Bytes({0, 0, 255});
        apptest::writeBytes(path("map.bmp"),
                            File(InfoHeader(info), {}, Rows(std::vector<QByteArray>(60, row))));
    }
};

TEST_F(QuestionPicture, APictureAttachedInTheEditorShowsInThePrintPreview) {
    start({path("GEO.idx")});
    auto* view = openSectionWindow<CEssayView>(0);
    ASSERT_NE(view, nullptr);
    // The bitmap command works on the current question, so the first one needs the focus before
    // the command is given.
    view->FocusSlot(0);

    prompter.answers = {path("map.bmp")};
    QString scaleShown;
    {
        // The block ends this hook's life before the preview's hook is installed further down.
        ModalRunner::Scoped scale([&](QDialog& d) {
            auto* dlg = dynamic_cast<CScaleFactorDlg*>(&d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return int(QDialog::Rejected);
            // Has to come before the edit is looked up, so that the control exists and already
            // holds its starting value of 100.
            dlg->ensureInitialized();
            auto* edit = dlg->control<QLineEdit>(qx::res::kIdScaleFactorScale);
            scaleShown = edit->text();
            edit->setText("300");
            dlg->show();
            Shot(*dlg, "scale-factor.png");
            dlg->accept();
            // Returning the dialog's own result, not a fixed Accepted, means that a scale refused
            // by accept would not pass as a confirmed one.
            return dlg->result();
        });
        ASSERT_TRUE(run(qx::cmd::kEditInsertBitmap));
    }
    EXPECT_EQ(scaleShown, QStringLiteral("100"));
    // The tag goes in front of the question's text and holds the file name without its folder,
    // then the scale typed in the dialog.
    EXPECT_EQ(view->box(0)->text(), QStringLiteral("{~map.bmp:;300~}Name the country in red."));
    Shot(*app->mainFrame(), "section-window.png");
    ASSERT_TRUE(run(qx::cmd::kFileSave));
    EXPECT_TRUE(sink.empty()) << qPrintable(sink.texts().join('\n'));
    EXPECT_TRUE(apptest::readBytes(path("GEO.001"))
                    .startsWith("{~map.bmp:;300~}Name the country in red.\r\n"));
    activeFrame()->close();
    apptest::flushEvents();

    int pages = 0;
    QImage page;
    {
        ModalRunner::Scoped preview([&](QDialog& d) {
            auto* widget = d.findChild<QPrintPreviewWidget*>();
            EXPECT_NE(widget, nullptr);
            if (!widget)
                return int(QDialog::Rejected);
            // The grab below takes the widget as it is drawn, so the size is fixed and the dialog
            // shown first; the number of red pixels depends on both.
            d.resize(900, 1000);
            d.show();
            widget->updatePreview();
            pages = widget->pageCount();
            page = widget->grab().toImage();
            Shot(d, "print-preview.png");
            return int(QDialog::Rejected);
        });
        ASSERT_TRUE(run(qx::cmd::kFilePrintPreview));
    }
    EXPECT_TRUE(sink.empty()) << qPrintable(sink.texts().join('\n'));
    EXPECT_EQ(pages, 1);
    // Three times 120 x 60 printer pixels at 600 dpi is 0.6 x 0.3 inches: well visible.
    EXPECT_GT(RedPixels(page), 200);
}

// Get Questions in every section window; the bitmap commands in every one but Matching; with
// their keys and status prompts.
TEST_F(QuestionPicture, EveryWindowOffersGetQuestionsAndAllButMatchingTheBitmapCommands) {
    apptest::makeTest(dir.path(), "ALL",
                      {{0, "E", ".001", {"e"}},
                       {1, "M", ".002", {"m"}},
                       {2, "P", ".003", {"p"}},
                       {3, "T", ".004", {"t"}},
                       {4, "I", ".005", {"i"}},
                       {5, "G", ".006", {"[~ANSWER~]", "g"}}});
    start({path("ALL.idx")});
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        auto* view = openSectionWindow<CSectionFormView>(row);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(app->registry().query(qx::cmd::kGetQuestions).enabled);
        // The sections were made in type order from 0 to 5, so the row number can be compared with
        // a section type directly.
        const bool pictures = row != kMatching;
        EXPECT_EQ(app->registry().query(qx::cmd::kBitmap).enabled, pictures);
        EXPECT_EQ(app->registry().query(qx::cmd::kEditInsertBitmap).enabled, pictures);
        // Closing the window and handling its pending events before the next turn keeps the active
        // frame and the command states tied to one row.
        activeFrame()->close();
        apptest::flushEvents();
    }
    const fw::CommandRegistry& registry = app->registry();
    EXPECT_EQ(registry.action(qx::cmd::kGetQuestions)->shortcut(), QKeySequence("Ctrl+G"));
    EXPECT_EQ(registry.action(qx::cmd::kBitmap)->shortcut(), QKeySequence("Ctrl+B"));
    EXPECT_EQ(registry.action(qx::cmd::kGetQuestions)->statusTip(),
              "Copy questions from another test to the current section");
    EXPECT_EQ(registry.action(qx::cmd::kBitmap)->statusTip(),
              "Open Paint Brush to view a BMP file");
    EXPECT_EQ(registry.action(qx::cmd::kEditInsertBitmap)->statusTip(),
              "Insert a BMP file into the current question or edit an existing BMP file reference");
}

} // namespace
