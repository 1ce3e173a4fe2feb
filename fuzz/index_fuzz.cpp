// Opens arbitrary bytes as a test index (version 2, or 1.x without its heading file) and,
// when the open succeeds, checks that what was read writes and reads back the same.
#include "support/fuzzenv.h"

#include "fw/core/archivereader.h"
#include "fw/core/archivewriter.h"
#include "model/qxidxdoc.h"

#include <QBuffer>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnv& env = FuzzEnv::get();
    env.remove("T.hed");
    env.write("T.idx", reinterpret_cast<const char*>(data), size);
    CQxIdxDoc doc;
    doc.m_bConfirmConversion = false;
    if (doc.OnOpenDocument(env.path("T.idx"))) {
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        fw::ArchiveWriter writer(out);
        if (!doc.StoreIndex(writer).ok())
            std::abort();
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        fw::ArchiveReader reader(in);
        CQxIdxDoc again;
        if (!again.LoadIndex(reader).ok() || again.Sections().size() != doc.Sections().size())
            std::abort();
    }
    doc.DeleteContents();
    env.forget();
    return 0;
}
