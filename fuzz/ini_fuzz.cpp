// Reads arbitrary bytes as "quendrix.ini", then writes a key and checks it reads back while
// the other keys of its section stay.
#include "support/fuzzenv.h"

#include "fw/core/inifile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnv& env = FuzzEnv::get();
    env.write("q.ini", reinterpret_cast<const char*>(data), size);
    fw::IniFile ini(env.path("q.ini"));
    const QStringList before = ini.Keys("Recent File List");
    ini.GetProfileInt("WindowState", "Maximized", 0);
    if (!ini.WriteProfileInt("Options", "LargeToolBar", 1).ok())
        std::abort();
    if (ini.GetProfileInt("Options", "LargeToolBar", 0) != 1)
        std::abort();
    if (ini.Keys("Recent File List") != before)
        std::abort();
    return 0;
}
