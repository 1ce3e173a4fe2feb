#include "app/qxapp.h"

int main(int argc, char** argv) {
    return CQxApp::Run(argc, argv);
}
