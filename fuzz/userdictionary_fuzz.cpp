// Reads arbitrary bytes as the teacher's "user.dic". Checked: every word read is one the list
// can hold (not empty, at most 100 characters, no blank or control character) and is there
// once; a word added is written with the rest, and the list read again is the same list with
// that word at its end.
#include "support/fuzzenv.h"

#include "spell/userdictionary.h"

#include <QSet>

namespace {

bool Holdable(const QString& word) {
    if (word.isEmpty() || word.size() > 100)
        return false;
    for (QChar c : word)
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnv& env = FuzzEnv::get();
    env.write(QString::fromLatin1(UserDictionary::kFileName), reinterpret_cast<const char*>(data),
              size);
    UserDictionary words;
    if (!words.Load())
        QX_FUZZ_FAIL(); // a regular file far below the size limit always reads
    QSet<QString> seen;
    for (const QString& word : words.Words()) {
        if (!Holdable(word) || !words.Contains(word) || seen.contains(word))
            QX_FUZZ_FAIL();
        seen.insert(word);
    }

    const QString added = QStringLiteral("Quendrixword");
    QStringList expected = words.Words();
    if (!expected.contains(added))
        expected << added;
    if (!words.Add(added) || words.Words() != expected)
        QX_FUZZ_FAIL();
    UserDictionary again;
    if (!again.Load() || again.Words() != expected)
        QX_FUZZ_FAIL();
    env.forget();
    return 0;
}
