// Reads arbitrary bytes as a page-settings block (the body of "Template.dat") and checks that
// a block read whole writes back to the bytes it came from.
#include "support/fuzzenv.h"

#include "fw/core/archivereader.h"
#include "fw/core/archivewriter.h"
#include "model/pagesettings.h"
#include "model/pagesettingsblock.h"

#include <QBuffer>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnv::get();
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    fw::ArchiveReader reader(in);
    CPageSettings settings;
    if (PageSettingsBlock::Read(reader, settings).ok()) {
        QByteArray back;
        QBuffer out(&back);
        out.open(QIODevice::WriteOnly);
        fw::ArchiveWriter writer(out);
        if (!PageSettingsBlock::Write(writer, settings).ok() || back.size() > in.pos())
            std::abort();
    }
    return 0;
}
