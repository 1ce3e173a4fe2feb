// Reads arbitrary bytes as a .BMP file (with or without its file header) and, when the read
// succeeds, checks what the printer would be handed: a size within the reader's caps, the
// format its bit count calls for, and no pixel index beyond the colour table.
#include "print/dibreader.h"

#include <QByteArrayView>
#include <QImage>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fw::Result<QImage> read =
        DibReader::Read(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!read)
        return 0;
    const QImage& image = *read;
    if (image.isNull() || image.width() < 1 || image.height() < 1 ||
        image.width() > DibReader::kMaxDimension || image.height() > DibReader::kMaxDimension)
        std::abort();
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
                    std::abort();
        }
    } else if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) {
        std::abort();
    }
    return 0;
}
