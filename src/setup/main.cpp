/*
 * Runs the setup window once inside a Qt application and returns 0 whatever the outcome.
 */
#include "setup/setupapp.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    CSetupApp setup;
    setup.InitInstance();
    return 0;
}
