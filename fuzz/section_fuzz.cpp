// Reads arbitrary bytes as a section file. The first byte picks the section type, the second
// the question count; the rest is the file. A section read whole saves and reads back to the
// same number of questions.
#include "support/fuzzenv.h"

#include "model/sectiondoc.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnv& env = FuzzEnv::get();
    if (size < 2)
        return 0;
    const int type = data[0] % 6;
    const int count = data[1];
    env.write("S.001", reinterpret_cast<const char*>(data + 2), size - 2);
    std::unique_ptr<CSectionDoc> doc = CSectionDoc::Create(type, env.path("S.001"));
    if (doc->LoadFile(count)) {
        const int read = doc->GetQuestionCount();
        if (read > count)
            std::abort();
        doc->SetFilePath(env.path("S.002"));
        if (doc->SaveFile()) {
            std::unique_ptr<CSectionDoc> again = CSectionDoc::Create(type, env.path("S.002"));
            if (!again->LoadFile(read) || again->GetQuestionCount() != read)
                std::abort();
            again->DeleteContents();
        }
    }
    doc->DeleteContents();
    env.forget();
    return 0;
}
