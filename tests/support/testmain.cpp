#include <QCoreApplication>
#include <QFile>
#ifdef QX_TEST_WIDGETS
#include <QApplication>
#elif defined(QX_TEST_GUI)
#include <QGuiApplication>
#endif
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Every test runs with its own config folder so no test reads or writes the user's files.
int main(int argc, char** argv) {
    // No test may need a display, not even while the test list is gathered at build time.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef QX_TEST_WIDGETS
    QApplication app(argc, argv); // widget tests build windows (offscreen)
#elif defined(QX_TEST_GUI)
    QGuiApplication app(argc, argv); // fonts and painting need the GUI side (offscreen)
#else
    QCoreApplication app(argc, argv);
#endif
    QTemporaryDir config; // removed again when the tests end
    qputenv("QUENDRIX_CONFIG_DIR", QFile::encodeName(config.path()));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
