// Opens arbitrary bytes as a test index the way File Open does, with or without a ".hed"
// heading file beside it, answering Yes or No to the question whether a version 1.x test
// is converted. Input: a flags byte (1: answer Yes; 2: a ".hed" is there; 4: the open does
// not ask), a 16-bit length of the ".hed" bytes that follow, then the index bytes.
//
// A test declined never opens. A test that opens writes its index, and what that writes
// reads back to the same page settings and the same records, texts included, and writes
// again to the same bytes.
#include "support/aswritten.h"
#include "support/fuzzenv.h"

#include "fw/core/archivereader.h"
#include "fw/core/archivewriter.h"
#include "fw/core/messagesink.h"
#include "messagecatalogue.h"
#include "model/pagesettings.h"
#include "model/qxidxdoc.h"

#include <QBuffer>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace {

QByteArray Stored(CQxIdxDoc& doc) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    fw::ArchiveWriter writer(out);
    if (!doc.StoreIndex(writer).ok())
        QX_FUZZ_FAIL();
    return bytes;
}

CPageSettings SettingsOf(const CQxIdxDoc& doc) {
    CPageSettings s;
    doc.GetPageSettings(s);
    return s;
}

bool SameRecords(CQxIdxDoc& a, CQxIdxDoc& b) {
    if (a.Sections().size() != b.Sections().size())
        return false;
    CQxIdxDoc::SectionPosition pa = a.GetFirstSectionPosition();
    for (CQxIdxDoc::SectionPosition pb = b.GetFirstSectionPosition(); pa && pb;) {
        const CQxSection* sa = a.GetNextSection(pa);
        const CQxSection* sb = b.GetNextSection(pb);
        qint16 typeA, countA, typeB, countB;
        QString titleA, extA, titleB, extB;
        sa->Get(typeA, countA, titleA, extA);
        sb->Get(typeB, countB, titleB, extB);
        if (typeA != typeB || countA != countB || titleA != titleB || extA != extB ||
            sa->IsValid() != sb->IsValid())
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnv& env = FuzzEnv::get();
    if (size < 3)
        return 0;
    const int flags = data[0];
    const size_t hedSize = std::min<size_t>(qFromLittleEndian<quint16>(data + 1), size - 3);
    const char* hed = reinterpret_cast<const char*>(data + 3);
    env.remove("T.hed");
    if (flags & 2)
        env.write("T.hed", hed, hedSize);
    env.write("T.idx", hed + hedSize, size - 3 - hedSize);

    const bool yes = flags & 1;
    env.sink().script(yes ? fw::Answer::Yes : fw::Answer::No);
    CQxIdxDoc doc;
    doc.m_bConfirmConversion = !(flags & 4);
    const bool opened = doc.OnOpenDocument(env.path("T.idx"));
    const QString question = QString::fromLatin1(qx::msg::kConvertVersion1);
    const bool asked = env.sink().texts().contains(question);
    if (asked && (!doc.m_bConfirmConversion || (!yes && opened)))
        QX_FUZZ_FAIL();
    if (opened) {
        const QByteArray bytes = Stored(doc);
        QBuffer in;
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        fw::ArchiveReader reader(in);
        CQxIdxDoc again;
        if (!again.LoadIndex(reader).ok())
            QX_FUZZ_FAIL();
        if (SettingsOf(again) != AsWritten(SettingsOf(doc)))
            QX_FUZZ_FAIL();
        if (!SameRecords(again, doc))
            QX_FUZZ_FAIL();
        if (Stored(again) != bytes)
            QX_FUZZ_FAIL();
    }
    doc.DeleteContents();
    env.forget();
    return 0;
}
