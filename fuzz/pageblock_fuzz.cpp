// Reads arbitrary bytes as "Template.dat" the way File New does, then saves the settings
// read as the template again (as Page Setup's "save as default" does). A template that was
// read saves to a file that reads back to the same settings, every text as it was, and
// saves again to the same bytes. A template that cannot be read still leaves the new test
// the standard settings.
#include "support/aswritten.h"
#include "support/fuzzenv.h"

#include "model/pagesettings.h"
#include "model/qxidxdoc.h"
#include "model/settingstemplate.h"

#include <QFile>

#include <cstdlib>

namespace {

CPageSettings SettingsOf(const CQxIdxDoc& doc) {
    CPageSettings s;
    doc.GetPageSettings(s);
    return s;
}

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnv& env = FuzzEnv::get();
    const QString path = DefaultTemplatePath();
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            QX_FUZZ_FAIL();
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    CQxIdxDoc doc;
    if (!doc.OnNewDocument()) {
        CPageSettings standard;
        standard.SetDefaults();
        if (SettingsOf(doc) != standard)
            QX_FUZZ_FAIL();
    } else {
        if (!doc.SaveDefaultTemplate())
            QX_FUZZ_FAIL();
        const QByteArray saved = Bytes(path);
        CQxIdxDoc again;
        if (!again.OnNewDocument())
            QX_FUZZ_FAIL();
        if (SettingsOf(again) != AsWritten(SettingsOf(doc)))
            QX_FUZZ_FAIL();
        if (again.m_bPrintNoDialog != doc.m_bPrintNoDialog)
            QX_FUZZ_FAIL();
        if (!again.SaveDefaultTemplate() || Bytes(path) != saved)
            QX_FUZZ_FAIL();
    }
    env.forget();
    return 0;
}
