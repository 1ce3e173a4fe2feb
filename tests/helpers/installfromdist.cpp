// Installs Quendrix from a distribution folder as setup's Install button does, without its
// window, and writes a small test to open afterwards. The test that hides the machine's
// libraries runs it; like the installed program, it loads Qt from the distribution's runtime.
//
// Usage: install_from_dist <distribution folder> <installation folder> <folder for the test>
// Every message setup would show goes to standard error. Exits 0 when the installation
// succeeded and the test was written, 1 otherwise.

#include "setup/freedesktopmenuwriter.h"
#include "setup/runtimeregistrar.h"
#include "setup/selfcheckrunner.h"
#include "setup/setupenvironment.h"
#include "setup/setupprocedure.h"
#include "setup/setupprogress.h"
#include "setup/spellingregistrar.h"

#include "model/essaydoc.h"
#include "model/qxidxdoc.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {

class NoProgress : public qx::setup::SetupProgress {
public:
    bool start() override { return true; }
    void setStatus(const QString&) override {}
    void setRange(int) override {}
    void setPosition(int) override {}
    void finish() override {}
};

// An Essay section whose question holds a misspelt word, so a spelling check has work.
bool writeTest(const QString& folder) {
    QDir().mkpath(folder);
    CQxIdxDoc test;
    test.SetNameAndDir(QStringLiteral("SAMPLE"), folder + u'/');
    test.SetDefaultPageSettings();
    test.AddSection(kEssay, 1, QStringLiteral("Words"), QStringLiteral(".001"));
    if (!test.OnSaveDocument(folder + QStringLiteral("/SAMPLE.idx")))
        return false;
    CEssayDoc section(folder + QStringLiteral("/SAMPLE.001"));
    section.AddQuestion(QStringLiteral("Which teacher wrote this qestion?"), QStringLiteral("Me"));
    return section.SaveFile();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fputs("usage: install_from_dist <distribution> <installation folder> <test folder>\n",
                   stderr);
        return 1;
    }
    qx::setup::SetupEnvironment env = qx::setup::SetupEnvironment::fromProcess();
    env.sourceDir = qx::setup::SetupEnvironment::withSeparator(QFile::decodeName(argv[1]));
    qx::setup::FreedesktopMenuWriter menu(env.dataHome, env.configHome);
    qx::setup::SpellingRegistrar spelling(env.iniPath);
    qx::setup::RuntimeRegistrar runtime;
    qx::setup::SelfCheckRunner check;
    NoProgress progress;
    qx::setup::SetupProcedure procedure(env, menu, spelling, runtime, check);
    if (!procedure.Install(QFile::decodeName(argv[2]), progress))
        return 1;
    return writeTest(QFile::decodeName(argv[3])) ? 0 : 1;
}
