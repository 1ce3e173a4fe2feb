#include "print/qtprintdevice.h"

#include "print/printtesthelpers.h"

#include "model/logfont.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

using Slot = PrintDevice::FontSlot;
using printtest::Font;

namespace {

// Letter paper with a quarter inch the printer cannot reach on each side: 8 x 10.5 inches
// printable, 4800 x 6300 pixels at 600 dpi.
std::unique_ptr<QPdfWriter> Writer(const QString& path) {
    auto writer = std::make_unique<QPdfWriter>(path);
    writer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                      QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
    return writer;
}

bool Installed(const char* tool) {
    return !QStandardPaths::findExecutable(tool).isEmpty();
}

// Pages of a PDF as pdfinfo tells them; 0 when it tells none. Callers skip without pdfinfo.
int PdfPages(const QString& path) {
    QProcess p;
    p.start("pdfinfo", {path});
    p.waitForFinished(30000);
    for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return 0;
}

// Page `page` of a PDF (or the part `crop` of it, in rendered pixels) as an image at `dpi`,
// rendered by pdftoppm; null when it could not be rendered.
QImage RenderPage(const QString& pdf, int page, int dpi, const QRect& crop = {}) {
    const QString base = pdf + QStringLiteral(".page%1").arg(page);
    QStringList args = {"-png",
                        "-r",
                        QString::number(dpi),
                        "-f",
                        QString::number(page),
                        "-l",
                        QString::number(page),
                        "-singlefile"};
    if (!crop.isNull())
        args << "-x" << QString::number(crop.x()) << "-y" << QString::number(crop.y()) << "-W"
             << QString::number(crop.width()) << "-H" << QString::number(crop.height());
    QProcess p;
    p.start("pdftoppm", args << pdf << base);
    p.waitForFinished(60000);
    return QImage(base + ".png").convertToFormat(QImage::Format_RGB32);
}

// Colours as a renderer gives them, a step or two off.
bool Near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 4 && std::abs(qGreen(a) - qGreen(b)) <= 4 &&
           std::abs(qBlue(a) - qBlue(b)) <= 4;
}
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// Bounding box of the dark pixels inside a region of a rendered page.
QRect DarkBox(const QImage& image, const QRect& region) {
    QRect box;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(QtPrintDevice, FontsFromFontRecords) {
    QTemporaryDir dir;
    auto writer = Writer(dir.filePath("fonts.pdf"));
    writer->setResolution(600);

    LogFont styled = Font("Times New Roman", -100, 700);
    styled.lfItalic = 1;
    styled.lfUnderline = 1;
    styled.lfStrikeOut = 1;
    const QFont f = QtPrintDevice::FontFromLogFont(styled, writer.get(), 600);
    EXPECT_EQ(f.family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(f.pixelSize(), 100);
    EXPECT_EQ(f.weight(), QFont::Bold);
    EXPECT_TRUE(f.italic());
    EXPECT_TRUE(f.underline());
    EXPECT_TRUE(f.strikeOut());
    EXPECT_FALSE(f.kerning());
    // Times New Roman resolves to its metric twin through fontconfig.
    EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("Liberation Serif"));

    const QFont plain =
        QtPrintDevice::FontFromLogFont(Font("Liberation Serif", -50, 0), writer.get(), 600);
    EXPECT_EQ(plain.pixelSize(), 50);
    EXPECT_EQ(plain.weight(), QFont::Normal);
    EXPECT_FALSE(plain.italic() || plain.underline() || plain.strikeOut());
    EXPECT_EQ(QtPrintDevice::FontFromLogFont(Font("Arial", -50, 1000), writer.get(), 600).weight(),
              QFont::Black);
    EXPECT_EQ(QtPrintDevice::FontFromLogFont(Font("Arial", 0), writer.get(), 600).pixelSize(), 100);

    // A positive height is the cell height: the em is smaller by the internal leading.
    for (int cell : {50, 83, 120, 400}) {
        SCOPED_TRACE(cell);
        const QFont byCell =
            QtPrintDevice::FontFromLogFont(Font("Liberation Serif", cell), writer.get(), 600);
        const int height = QFontMetrics(byCell, writer.get()).height();
        EXPECT_LE(height, cell);
        EXPECT_GE(height, cell - cell / 25 - 1);
        EXPECT_LT(byCell.pixelSize(), cell);
    }
}

TEST(QtPrintDevice, PageSizeFontsAndMetricsAt600Dpi) {
    QTemporaryDir dir;
    auto writer = Writer(dir.filePath("metrics.pdf"));
    QtPrintDevice dc(*writer);
    ASSERT_FALSE(dc.Failed());
    EXPECT_EQ(dc.Resolution(), 600);
    EXPECT_EQ(dc.HorzRes(), 4800);
    EXPECT_EQ(dc.VertRes(), 6300);

    const PrintDevice::TextMetrics defaults = dc.Metrics();
    EXPECT_GT(defaults.height, 0);
    EXPECT_FALSE(dc.SelectFont(Slot::Normal)); // nothing made yet
    EXPECT_EQ(dc.Metrics(), defaults);

    ASSERT_TRUE(dc.CreateFont(Slot::Normal, Font("Times New Roman", -50)));
    ASSERT_TRUE(dc.CreateFont(Slot::Bold, Font("Times New Roman", -50, 700)));
    ASSERT_TRUE(dc.SelectFont(Slot::Normal));
    const PrintDevice::TextMetrics m = dc.Metrics();
    const QFontMetrics fm(
        QtPrintDevice::FontFromLogFont(Font("Times New Roman", -50), writer.get(), 600),
        writer.get());
    EXPECT_EQ(m.height, fm.ascent() + fm.descent());
    EXPECT_EQ(m.ascent, fm.ascent());
    EXPECT_EQ(m.aveCharWidth, fm.averageCharWidth());
    EXPECT_GE(m.externalLeading, 0);
    EXPECT_GT(m.height, 50); // a 50-pixel em has a taller cell
    EXPECT_LT(m.height, 65);
    const int normalWidth = dc.TextExtent(u"Quendrix prints");
    EXPECT_GT(normalWidth, 0);
    EXPECT_EQ(dc.TextExtent(u"AVAV"), 2 * dc.TextExtent(u"AV")); // no kerning

    ASSERT_TRUE(dc.SelectFont(Slot::Bold));
    EXPECT_GT(dc.TextExtent(u"Quendrix prints"), normalWidth);
    dc.DeleteFonts();
    EXPECT_EQ(dc.Metrics(), defaults);
    EXPECT_FALSE(dc.SelectFont(Slot::Bold));
    EXPECT_TRUE(dc.Finish());
}

// Widths are kept per font once measured: every measurement, in whichever slot, repeated or
// past what is kept, is the width a fresh measurement in that font gives.
TEST(QtPrintDevice, RemeasuredTextsGiveFreshMeasurementsInEverySlot) {
    QTemporaryDir dir;
    auto writer = Writer(dir.filePath("widths.pdf"));
    QtPrintDevice dc(*writer);
    ASSERT_FALSE(dc.Failed());
    const struct {
        Slot slot;
        LogFont font;
    } made[] = {{Slot::Normal, Font("Liberation Serif", -50)},
                {Slot::Bold, Font("Liberation Serif", -50, 700)},
                {Slot::Script, Font("Liberation Sans", -30)}};
    std::vector<QFontMetrics> fresh;
    for (const auto& s : made) {
        ASSERT_TRUE(dc.CreateFont(s.slot, s.font));
        fresh.emplace_back(QtPrintDevice::FontFromLogFont(s.font, writer.get(), 600), writer.get());
    }
    QStringList texts = {"", " ", "a", "Quendrix", "WWWW", "fi ligature?", "Caf\u00e9"};
    for (int i = 0; i < 66000; ++i) // more than a font keeps
        texts << QStringLiteral("w%1").arg(i);
    for (int round = 0; round < 2; ++round) {
        for (size_t k = 0; k < std::size(made); ++k) {
            ASSERT_TRUE(dc.SelectFont(made[k].slot));
            EXPECT_EQ(dc.Metrics().ascent, fresh[k].ascent());
            for (const QString& text : texts)
                ASSERT_EQ(dc.TextExtent(text), fresh[k].horizontalAdvance(text))
                    << text.toStdString() << " slot " << k << " round " << round;
        }
    }
    EXPECT_TRUE(dc.Finish());
}

// A slot made again while its font is in use leaves that font in use until the next
// selection, as a device that holds fonts by slot does.
TEST(QtPrintDevice, ASlotMadeAgainKeepsItsOldFontInUseUntilSelected) {
    QTemporaryDir dir;
    auto writer = Writer(dir.filePath("remade.pdf"));
    QtPrintDevice dc(*writer);
    const int defaultWidth = dc.TextExtent(u"MMMM");
    ASSERT_TRUE(dc.CreateFont(Slot::Normal, Font("Liberation Serif", -50)));
    ASSERT_TRUE(dc.SelectFont(Slot::Normal));
    const int small = dc.TextExtent(u"MMMM");
    const PrintDevice::TextMetrics smallMetrics = dc.Metrics();
    ASSERT_TRUE(dc.CreateFont(Slot::Normal, Font("Liberation Serif", -100)));
    EXPECT_EQ(dc.TextExtent(u"MMMM"), small);
    EXPECT_EQ(dc.Metrics(), smallMetrics);
    ASSERT_TRUE(dc.SelectFont(Slot::Normal));
    EXPECT_GT(dc.TextExtent(u"MMMM"), small * 3 / 2);
    EXPECT_TRUE(dc.TextOut(0, 0, u"big"));
    dc.DeleteFonts();
    EXPECT_EQ(dc.TextExtent(u"MMMM"), defaultWidth);
    EXPECT_TRUE(dc.Finish());
}

// Text lands with the top of its cell at y, the image fills its rectangle, text drawn after
// the image is not moved by it, and the job has two pages.
TEST(QtPrintDevice, DrawsTextAndImagesWhereAskedOnTwoPages) {
    QTemporaryDir dir;
    const QString path = dir.filePath("job.pdf");
    int ascent = 0;
    {
        auto writer = Writer(path);
        QtPrintDevice dc(*writer);
        ASSERT_TRUE(dc.CreateFont(Slot::Titles, Font("Liberation Sans", -600)));
        ASSERT_TRUE(dc.SelectFont(Slot::Titles));
        ascent = dc.Metrics().ascent;
        QImage red(2, 1, QImage::Format_RGB32);
        red.fill(qRgb(255, 0, 0));
        EXPECT_TRUE(dc.TextOut(600, 600, u"H"));
        EXPECT_TRUE(dc.DrawImage(QRect(600, 1800, 1200, 600), red));
        EXPECT_TRUE(dc.TextOut(3000, 600, u"H"));
        EXPECT_TRUE(dc.NewPage());
        EXPECT_TRUE(dc.TextOut(1200, 1200, u"H"));
        EXPECT_FALSE(dc.Failed());
        EXPECT_TRUE(dc.Finish());
        EXPECT_FALSE(dc.TextOut(0, 0, u"after the end"));
    }
    ASSERT_TRUE(QFile::exists(path));
    if (!Installed("pdfinfo") || !Installed("pdftoppm"))
        GTEST_SKIP() << "pdfinfo and pdftoppm (poppler-utils) are needed to read the PDF";
    EXPECT_EQ(PdfPages(path), 2);

    // At 100 dpi one rendered pixel is six device pixels; the margin is 25 rendered pixels.
    const QImage page = RenderPage(path, 1, 100);
    ASSERT_EQ(page.size(), QSize(850, 1100));
    auto at = [](int device) { return 25 + device / 6; };
    // The image: red inside, white just outside.
    EXPECT_TRUE(Near(page.pixel(at(1200), at(2100)), kRed));
    EXPECT_TRUE(Near(page.pixel(at(600) + 2, at(1800) + 2), kRed));
    EXPECT_TRUE(Near(page.pixel(at(1800) - 3, at(2400) - 3), kRed));
    EXPECT_TRUE(Near(page.pixel(at(600) - 3, at(2100)), kWhite));
    EXPECT_TRUE(Near(page.pixel(at(1800) + 3, at(2100)), kWhite));
    EXPECT_TRUE(Near(page.pixel(at(1200), at(2400) + 3), kWhite));

    // The letter before the image: its foot on the baseline, y + ascent.
    const QRect first = DarkBox(page, QRect(at(0), at(0), 350, 300));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_NEAR(first.bottom(), at(600 + ascent), 2);
    EXPECT_NEAR(first.left(), at(600), 8); // the side bearing of a capital H is small
    EXPECT_GT(first.top(), at(600));       // the cell's top is above the capital
    // The letter after the image: the same shape, moved by exactly its x distance.
    const QRect second = DarkBox(page, QRect(at(2400), at(0), 350, 300));
    EXPECT_EQ(second.size(), first.size());
    EXPECT_EQ(second.topLeft(), first.topLeft() + QPoint(400, 0));

    // At full resolution the foot of the letter is on the baseline to the pixel. The crop
    // starts at device (500, 500): page pixel 150 + 500 with the margin.
    const QImage foot = RenderPage(path, 1, 600, QRect(650, 650, 600, ascent + 200));
    const QRect footBox = DarkBox(foot, QRect(0, 0, foot.width(), foot.height()));
    EXPECT_NEAR(footBox.bottom() + 500, 600 + ascent - 1, 1);

    const QImage page2 = RenderPage(path, 2, 100);
    const QRect onPage2 = DarkBox(page2, QRect(0, 0, page2.width(), page2.height()));
    EXPECT_EQ(onPage2.topLeft(), first.topLeft() + QPoint(100, 100));
}

TEST(QtPrintDevice, PrintsThroughAPrinterAt600Dpi) {
    QTemporaryDir dir;
    const QString path = dir.filePath("printer.pdf");
    QPrinter printer(QPrinter::ScreenResolution); // the device sets its own resolution
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                      QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
    {
        QtPrintDevice dc(printer);
        EXPECT_EQ(dc.Resolution(), 600);
        EXPECT_EQ(dc.HorzRes(), 4800);
        EXPECT_EQ(dc.VertRes(), 6300);
        EXPECT_TRUE(dc.TextOut(100, 100, u"page 1"));
        EXPECT_TRUE(dc.NewPage());
        EXPECT_TRUE(dc.TextOut(100, 100, u"page 2"));
        EXPECT_TRUE(dc.Finish());
    }
    if (!Installed("pdfinfo"))
        GTEST_SKIP() << "pdfinfo (poppler-utils) is needed to count the PDF's pages";
    EXPECT_EQ(PdfPages(path), 2);
}

TEST(QtPrintDevice, ADeviceThatCannotStartHasFailed) {
    QTemporaryDir dir;
    const QString path = dir.filePath("taken.pdf");
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.pdf")); // a folder stands where the file should be
    auto writer = Writer(path);
    QtPrintDevice dc(*writer);
    EXPECT_TRUE(dc.Failed());
    EXPECT_FALSE(dc.TextOut(0, 0, u"x"));
    EXPECT_FALSE(dc.DrawImage(QRect(0, 0, 10, 10), QImage(1, 1, QImage::Format_RGB32)));
    EXPECT_FALSE(dc.NewPage());
    EXPECT_FALSE(dc.Finish());
    // Measuring still works: a failed job can still be laid out and its messages shown.
    ASSERT_TRUE(dc.CreateFont(Slot::Normal, Font("Arial", -50)));
    ASSERT_TRUE(dc.SelectFont(Slot::Normal));
    EXPECT_GT(dc.TextExtent(u"abc"), 0);
}

} // namespace
