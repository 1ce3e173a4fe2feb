// Reads arbitrary bytes as a section file. The first byte picks the section type, the next
// two are the question count of its index record (any 16-bit value, negative ones too); the
// rest is the file. What was read is saved, and the saved file holds every text as it was
// read: the same lines, a stray CR or LF inside one turned into a blank. Read and saved
// again, the file comes back byte for byte.
#include "support/fuzzenv.h"

#include "model/sectiondoc.h"
#include "model/sectiontextfile.h"

#include <QtEndian>

#include <cstdlib>
#include <limits>

namespace {

// Lines of one question by section type, and which of them hold numbers (written back as
// the number read, not as the text).
constexpr int kLines[6] = {2, 7, 3, 2, 2, 7};
bool IsNumberLine(int type, int line) {
    switch (type) {
    case 1:
    case 5:
        return line == 6;
    case 2:
        return line == 2;
    case 3:
        return line == 1;
    default:
        return false;
    }
}

QString AsWritten(QString text) {
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnv& env = FuzzEnv::get();
    if (size < 3)
        return 0;
    const int type = data[0] % 6;
    const int count = qFromLittleEndian<qint16>(data + 1);
    env.write("S.001", reinterpret_cast<const char*>(data + 3), size - 3);
    env.remove("S.002");
    env.remove("S.003");
    std::unique_ptr<CSectionDoc> doc = CSectionDoc::Create(type, env.path("S.001"));
    if (doc->LoadFile(count)) {
        const int read = doc->GetQuestionCount();
        const SectionTextFile::ReadResult held =
            SectionTextFile::Read(env.path("S.001"), kLines[type], std::numeric_limits<int>::max());
        if (read < 0 || (count >= 0 && read > count) || size_t(read) > held.records.size())
            QX_FUZZ_FAIL();
        doc->SetFilePath(env.path("S.002"));
        if (!doc->SaveFile())
            QX_FUZZ_FAIL();
        const SectionTextFile::ReadResult saved =
            SectionTextFile::Read(env.path("S.002"), kLines[type], std::numeric_limits<int>::max());
        if (!saved.status.ok() || saved.records.size() != size_t(read))
            QX_FUZZ_FAIL();
        for (int q = 0; q < read; ++q)
            for (int line = 0; line < kLines[type]; ++line)
                if (!IsNumberLine(type, line) &&
                    saved.records[size_t(q)][line] != AsWritten(held.records[size_t(q)][line]))
                    QX_FUZZ_FAIL();

        std::unique_ptr<CSectionDoc> again = CSectionDoc::Create(type, env.path("S.002"));
        if (!again->LoadFile(read) || again->GetQuestionCount() != read)
            QX_FUZZ_FAIL();
        again->SetFilePath(env.path("S.003"));
        if (!again->SaveFile() || env.read("S.003") != env.read("S.002"))
            QX_FUZZ_FAIL();
        again->DeleteContents();
    }
    doc->DeleteContents();
    env.forget();
    return 0;
}
