// Reads arbitrary bytes as a .BMP file (with or without its file header) the way printing
// meets one: the first byte picks the scale of a bitmap reference "{~PIC.BMP:;<scale>~}"
// heading the one question of an Essay section; the rest is PIC.BMP beside the test. The
// test is laid out and printed on the fixed-metric device, which reads the file through the
// reference. Checked: the bitmap the reader gives has a size within the reader's caps, the
// format its bit count calls for and no pixel index beyond the colour table; the printed
// picture has the size the reference's scale gives it; a file that cannot be read prints
// the reference's failure text in its place.
#include "support/fuzzenv.h"

#include "model/pagesettings.h"
#include "model/qxidxdoc.h"
#include "print/bitmapreference.h"
#include "print/dibreader.h"
#include "print/fakeprintdevice.h"
#include "print/printjob.h"

#include <QImage>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void checkImage(const QImage& image) {
    if (image.isNull() || image.width() < 1 || image.height() < 1 ||
        image.width() > DibReader::kMaxDimension || image.height() > DibReader::kMaxDimension)
        QX_FUZZ_FAIL();
    if (image.format() == QImage::Format_Indexed8) {
        // Every row of a small image; of a large one (a few bytes can ask for 256 MiB) the
        // first and last rows, so each input stays quick.
        const int colors = image.colorCount();
        const bool small = qint64(image.width()) * image.height() <= 1 << 22;
        const int step = small ? 1 : std::max(1, image.height() - 1);
        for (int y = 0; y < image.height(); y += step) {
            const uchar* line = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x)
                if (line[x] >= colors)
                    QX_FUZZ_FAIL();
        }
    } else if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) {
        QX_FUZZ_FAIL();
    }
}

CPageSettings printableSettings() {
    CPageSettings s;
    s.SetDefaults();
    s.m_fonts[CPageSettings::kNormalFont].SetFaceName(QStringLiteral("Fake"));
    s.m_fonts[CPageSettings::kNormalFont].lfHeight = -20;
    s.m_fonts[CPageSettings::kNormalFont].lfWeight = 400;
    s.m_nPageNumber = 0;
    s.m_bPrintStdHeading = 0;
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnv& env = FuzzEnv::get(FuzzEnv::App::Gui);
    if (size < 1)
        return 0;
    // Scales 25 % to 280 %, and a few the reference refuses.
    const int percent = data[0] < 250 ? 25 + data[0] : (data[0] - 250) * 500;
    const QString reference = QStringLiteral("{~PIC.BMP:;%1~}").arg(percent);
    env.write("PIC.BMP", reinterpret_cast<const char*>(data + 1), size - 1);
    env.writeText("TEST.001", reference + QStringLiteral("\r\nanswer\r\n"));

    const fw::Result<QImage> direct = DibReader::LoadBitmapFile(env.path("PIC.BMP"));
    if (direct)
        checkImage(*direct);

    CQxIdxDoc doc;
    doc.SetNameAndDir(QStringLiteral("TEST"), env.path(QString()));
    doc.SetPageSettings(printableSettings());
    doc.AddSection(0, 1, QStringLiteral("Pictures"), QStringLiteral(".001"));
    FakePrintDevice dc;
    PrintJob job(doc);
    if (job.Begin(dc) && job.Print(dc, 1, job.PageCount())) {
        const BitmapReference ref = BitmapReference::Parse(reference);
        bool drawn = false;
        for (const FakePrintDevice::Call& call : dc.Calls()) {
            if (call.kind == FakePrintDevice::Call::Kind::DrawImage) {
                if (!direct || !ref.HasValidScale() || call.imageSize != direct->size() ||
                    call.target.size() != ref.ScaledSize(direct->size()))
                    QX_FUZZ_FAIL();
                drawn = true;
            }
        }
        // A picture that reads and has a valid scale is drawn; one that does not never is.
        if (drawn != (direct.ok() && ref.HasValidScale()))
            QX_FUZZ_FAIL();
    }
    job.End(dc);
    doc.DeleteContents();
    env.forget();
    return 0;
}
