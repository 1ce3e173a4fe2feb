#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Every test runs with its own config folder so no test reads or writes the user's files.
int main(int argc, char** argv) {
    // No test may need a display, not even while the test list is gathered at build time.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    QTemporaryDir config; // removed again when the tests end
    qputenv("QUENDRIX_CONFIG_DIR", QFile::encodeName(config.path()));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
