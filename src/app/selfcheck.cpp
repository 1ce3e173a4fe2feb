/*
 * Reports on standard output where the running program gets its Qt library, plug-ins and
 * dictionary, and tells through the exit code whether a window could be shown.
 */
#include "app/selfcheck.h"

#include "spell/dictionarylocator.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QTextStream>

#include <dlfcn.h>

namespace {

// The file the Qt Core library was loaded from: what the run path made of it.
QString qtCoreFile() {
    Dl_info info{};
    // qVersion lies in Qt Core, so the file dladdr finds for its address is that library; a failed
    // lookup gives an empty string.
    if (dladdr(reinterpret_cast<const void*>(&qVersion), &info) == 0 || !info.dli_fname)
        return {};
    return QString::fromLocal8Bit(info.dli_fname);
}

} // namespace

int RunSelfCheck(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quendrix"));
    window.show();
    QApplication::processEvents();

    const fw::Result<DictionaryLocator::Paths> dictionary = DictionaryLocator::Find();
    QString base;
    // A missing dictionary leaves the value empty and does not change the exit code.
    if (dictionary.ok())
        base = dictionary->aff.chopped(4); // without ".aff"
    QTextStream out(stdout);
    out << "platform=" << QApplication::platformName() << '\n'
        << "qtcore=" << qtCoreFile() << '\n'
        << "plugins=" << QLibraryInfo::path(QLibraryInfo::PluginsPath) << '\n'
        << "dictionary=" << base << '\n';
    out.flush();
    return window.isVisible() ? 0 : 1;
}
