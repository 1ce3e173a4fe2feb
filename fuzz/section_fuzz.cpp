// Reads arbitrary bytes as a section file. The first byte picks the section type, the next
// two are the question count of its index record (any 16-bit value, negative ones too); the
// rest is the file. What was read is saved, and the saved file holds every text as it was
// read: the same lines, a stray CR or LF inside one turned into a blank. Read and saved
// again, the file comes back byte for byte.
//
// The same bytes, taken as UTF-16 (every plane, lone surrogates, controls), are also texts
// the target makes itself: each goes into a question as a box takes it (the rule the boxes
// apply, at the box's limit; the type byte's top bit repeats it past that limit), and the
// question is saved. The file then reads back holding exactly the texts kept, nothing in
// them is written as '?', and what was not kept is what the rule said it left out.
#include "support/fuzzenv.h"

#include "model/sectiondoc.h"
#include "model/sectiontextfile.h"
#include "model/visitsection.h"
#include "fw/core/cp1252.h"
#include "fw/core/inputlimits.h"
#include "fw/core/storabletext.h"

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

// Code points of text, a CR LF counted once (the rule makes one blank of it).
qsizetype InputCount(const QString& text) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++n) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
    }
    return n;
}

// Saves one question of type whose texts the target made from data, as the boxes take them.
void SaveMadeTexts(FuzzEnv& env, int type, const uint8_t* data, size_t size, bool huge) {
    QString made = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    if (huge && !made.isEmpty())
        made = made.repeated(fw::limits::kTextLine / made.size() + 2);
    // One text a line of the question, cut from the made text at its line count.
    QStringList lines;
    std::vector<fw::StorableText::Admitted> kept;
    const qsizetype part = made.size() / kLines[type] + 1;
    for (int line = 0; line < kLines[type]; ++line) {
        const QString text = made.mid(line * part, part);
        fw::StorableText::Admitted admitted = fw::StorableText::Admit(text, fw::limits::kTextLine);
        // Kept: no more than a box holds, only what the file holds as itself, and all that
        // was typed but what the rule said it left out.
        if (admitted.text.size() > fw::limits::kTextLine ||
            !fw::StorableText::IsStorable(admitted.text) ||
            fw::Cp1252::decode(fw::Cp1252::encode(admitted.text)) != admitted.text ||
            (!admitted.cut && admitted.text.size() + admitted.leftOut != InputCount(text)) ||
            (admitted.cut && admitted.text.size() != fw::limits::kTextLine))
            QX_FUZZ_FAIL();
        lines.append(admitted.text);
        kept.push_back(std::move(admitted));
    }
    std::unique_ptr<CSectionDoc> doc = CSectionDoc::Create(type, env.path("S.004"));
    VisitSection(*doc, [&lines](auto& d) {
        using Q = typename std::remove_reference_t<decltype(d)>::Question;
        d.AddQuestionObject(Q::FromLines(lines));
    });
    if (!doc->SaveFile())
        QX_FUZZ_FAIL();
    const SectionTextFile::ReadResult saved =
        SectionTextFile::Read(env.path("S.004"), kLines[type], 1);
    if (!saved.status.ok() || saved.records.size() != 1)
        QX_FUZZ_FAIL();
    for (int line = 0; line < kLines[type]; ++line)
        if (!IsNumberLine(type, line) && saved.records[0][line] != kept[size_t(line)].text)
            QX_FUZZ_FAIL();
    std::unique_ptr<CSectionDoc> again = CSectionDoc::Create(type, env.path("S.004"));
    if (!again->LoadFile(1) || again->GetQuestionCount() != 1 || again->IsReadOnly())
        QX_FUZZ_FAIL();
    again->DeleteContents();
    doc->DeleteContents();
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
    SaveMadeTexts(env, type, data + 3, size - 3, (data[0] & 0x80) != 0);
    env.forget();
    return 0;
}
