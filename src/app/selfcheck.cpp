#include "app/selfcheck.h"

#include "spell/dictionarylocator.h"
#include "spell/hunspelldictionary.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QPainter>
#include <QPluginLoader>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextStream>

#include <dlfcn.h>

namespace {

// The plug-in folders the program loads from: window systems, OpenGL on X, input methods
// and printing.
const char* const kPluginFolders[] = {"platforms", "xcbglintegrations", "platforminputcontexts",
                                      "printsupport"};

// The file the Qt Core library was loaded from: what the run path made of it.
QString qtCoreFile() {
    Dl_info info{};
    // qVersion lies in Qt Core, so the file dladdr finds for its address is that library; a failed
    // lookup gives an empty string.
    if (dladdr(reinterpret_cast<const void*>(&qVersion), &info) == 0 || !info.dli_fname)
        return {};
    return QString::fromLocal8Bit(info.dli_fname);
}

// Every plug-in file of those folders loads with all its symbols; the first that does not
// is named with the loader's reason.
QString loadPlugins(const QString& root) {
    for (const char* folder : kPluginFolders) {
        const QDir dir(root + u'/' + QString::fromLatin1(folder));
        for (const QString& name : dir.entryList({QStringLiteral("*.so")}, QDir::Files)) {
            QPluginLoader loader(dir.filePath(name));
            loader.setLoadHints(QLibrary::ResolveAllSymbolsHint);
            if (!loader.load())
                return QStringLiteral("plug-in %1: %2")
                    .arg(dir.filePath(name), loader.errorString());
        }
    }
    return {};
}

// A page with text, printed to a PDF file as the print dialog's print to file does.
QString printPage() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("check.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        QPainter painter;
        if (!dir.isValid() || !painter.begin(&printer))
            return QStringLiteral("printing: cannot print to %1").arg(path);
        painter.drawText(QPointF(100, 100), QStringLiteral("Quendrix"));
    }
    QFile pdf(path);
    if (!pdf.open(QIODevice::ReadOnly) || !pdf.read(5).startsWith("%PDF-"))
        return QStringLiteral("printing: no PDF file in %1").arg(path);
    return {};
}

// The dictionary loads and spells as one of English should.
QString checkDictionary(const QString& base) {
    auto opened =
        HunspellDictionary::Open(base + QStringLiteral(".aff"), base + QStringLiteral(".dic"));
    if (!opened.ok())
        return QStringLiteral("dictionary %1: does not load").arg(base);
    HunspellDictionary& dictionary = **opened;
    if (!dictionary.Check(QStringLiteral("teacher")) ||
        dictionary.Check(QStringLiteral("qestionx")))
        return QStringLiteral("dictionary %1: does not spell").arg(base);
    return {};
}

} // namespace

int RunSelfCheck(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quendrix"));
    window.show();
    QApplication::processEvents();

    QString base;
    if (argc > 2) {
        base = QFile::decodeName(argv[2]);
    } else if (const fw::Result<DictionaryLocator::Paths> found = DictionaryLocator::Find();
               found.ok()) {
        base = found->aff.chopped(4); // without ".aff"
    }
    const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    QString failure = window.isVisible() ? QString() : QStringLiteral("window: not shown");
    if (failure.isEmpty())
        failure = loadPlugins(plugins);
    if (failure.isEmpty())
        failure = printPage();
    if (failure.isEmpty() && !base.isEmpty())
        failure = checkDictionary(base);

    QTextStream out(stdout);
    out << "platform=" << QApplication::platformName() << '\n'
        << "qtcore=" << qtCoreFile() << '\n'
        << "plugins=" << plugins << '\n'
        << "dictionary=" << base << '\n';
    out.flush();
    if (failure.isEmpty())
        return 0;
    QTextStream(stderr) << "failed: " << failure << '\n';
    return 1;
}
