// The floor of the start-up benchmarks: a minimal Qt program that shows an empty main
// window and ends at its first idle moment after the window painted, linking nothing of the
// program.
#include "support/startmark.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchtest::EndAtFirstIdleAfterPaint();
    QMainWindow window;
    window.show();
    return app.exec();
}
