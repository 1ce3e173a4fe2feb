#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdlib>

// Every test runs with its own config folder so no test reads or writes the user's files.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QByteArray dir = qgetenv("QUENDRIX_TEST_CONFIG");
    if (dir.isEmpty()) {
        char tmpl[] = "/tmp/quendrix-test-config-XXXXXX";
        const char* made = mkdtemp(tmpl);
        dir = made ? QByteArray(made) : QByteArray("/tmp");
    }
    qputenv("QUENDRIX_CONFIG_DIR", dir);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
