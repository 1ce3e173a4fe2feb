// Reads arbitrary bytes as setup's runtime list. Checked: a list read names only paths that
// stay inside the folder they are copied into (joined to it and cleaned, each still lies
// below it), none empty; the names written one a line read back as the same list. A list that
// is refused is refused whole.
#include "support/fuzzenv.h"

#include "setup/runtimemanifest.h"

#include <QDir>
#include <QFile>

using qx::setup::RuntimeManifest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnv& env = FuzzEnv::get();
    env.write("runtime.lst", reinterpret_cast<const char*>(data), size);
    const std::optional<QStringList> names = RuntimeManifest::read(env.path("runtime.lst"));
    if (!names)
        return 0;
    const QString folder = env.path("runtime");
    QByteArray written;
    for (const QString& name : *names) {
        if (!RuntimeManifest::isSafeName(name))
            QX_FUZZ_FAIL();
        const QString joined = QDir::cleanPath(folder + u'/' + name);
        if (!joined.startsWith(folder + u'/') || joined.size() <= folder.size() + 1)
            QX_FUZZ_FAIL();
        written += QFile::encodeName(name) + '\n';
    }
    env.write("again.lst", written);
    if (RuntimeManifest::read(env.path("again.lst")) != names)
        QX_FUZZ_FAIL();
    return 0;
}
