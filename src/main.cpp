#include "app/qxapp.h"
#include "app/selfcheck.h"
#include "fw/core/wholefilewrite.h"

#include <cstring>

int main(int argc, char** argv) {
    fw::IgnoreFileSizeSignal();
    if ((argc == 2 || argc == 3) && std::strcmp(argv[1], "--self-check") == 0)
        return RunSelfCheck(argc, argv);
    return CQxApp::Run(argc, argv);
}
