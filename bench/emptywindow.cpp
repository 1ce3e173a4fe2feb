// The floor of the start-up benchmarks: a minimal Qt program that shows an empty main
// window and ends at its first idle moment, linking nothing of the program.
#include "support/idlemark.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.show();
    QTimer::singleShot(0, &app, [] {
        benchtest::PrintIdleMark();
        QCoreApplication::exit(0);
    });
    return app.exec();
}
