// Reads arbitrary bytes as the heading file of a version 1.x test.
#include "support/fuzzenv.h"

#include "model/qxidxdoc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnv& env = FuzzEnv::get();
    // A version 1.x index: a 52-byte title and one Essay record.
    QByteArray index(52, '\0');
    index.replace(0, 4, "Quiz");
    QByteArray record(60, '\0');
    record[2] = 3;
    record.replace(4, 5, "Intro");
    record.replace(55, 4, ".001");
    index += record;
    env.write("V.idx", index.constData(), size_t(index.size()));
    env.write("V.hed", reinterpret_cast<const char*>(data), size);
    CQxIdxDoc doc;
    doc.m_bConfirmConversion = false;
    doc.OnOpenDocument(env.path("V.idx"));
    doc.DeleteContents();
    env.forget();
    return 0;
}
