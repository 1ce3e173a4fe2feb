// Golden layouts: every folder under cases/ with a case.txt is a test described in a few
// lines, with its section files and, per output type laid out, the items expected
// (expected-<type>.txt), worked out by hand from the layout rules.
#include "print/layouttesthelpers.h"

#include "fw/core/recordingmessagesink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The path comes from __FILE__ as compiled in, so the source tree must be there when the tests
// run.
QString CasesDir() {
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/cases");
}

std::vector<std::string> CaseNames() {
    std::vector<std::string> names;
    const QDir dir(CasesDir());
    // Sorting by name keeps the order of the tests independent of the file system.
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (QFile::exists(dir.filePath(name + QStringLiteral("/case.txt"))))
            names.push_back(name.toStdString());
    return names;
}

QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // This marks the test as failed but lets it go on with an empty text: the ASSERT macros
        // return without a value and cannot be used in a function that returns one.
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

class LayoutCase : public ::testing::TestWithParam<std::string> {};

TEST_P(LayoutCase, LaysOutAsExpected) {
    const QString source = CasesDir() + u'/' + QString::fromStdString(GetParam());
    fw::Result<laytest::CaseDescription> description =
        laytest::ParseCase(ReadText(source + QStringLiteral("/case.txt")));
    ASSERT_TRUE(description) << description.error().detail.toStdString();
    // The test is laid out from a copy, with its bitmaps written next to its sections.
    QTemporaryDir work;
    // The folder is deleted together with work, so work has to outlive the documents made from it
    // in the loop below.
    const QString dir = work.path();
    for (const QString& name : QDir(source).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(source).filePath(name), QDir(dir).filePath(name)));
    for (const laytest::CaseDescription::Bitmap& bitmap : description->bitmaps)
        printtest::WriteBytes(QDir(dir).filePath(bitmap.name),
                              laytest::BitmapFile(bitmap.width, bitmap.height));
    for (const int output : description->outputs) {
        SCOPED_TRACE("output type " + std::to_string(output));
        // Each output type gets its own copy of the settings and its own document, so nothing laid
        // out for one type carries over to the next.
        laytest::CaseDescription d = *description;
        d.settings.m_nOutputType = qint16(output);
        const std::unique_ptr<CQxIdxDoc> doc = laytest::MakeDoc(d, dir);
        fw::RecordingMessageSink sink;
        // The scope refers to the sink, so it is declared after it and destroyed before it.
        fw::ScopedMessageSink scope(sink);
        const laytest::LaidOut laid = laytest::LayOut(*doc, d.horzRes, d.vertRes, d.leading);
        EXPECT_TRUE(laid.ok);
        EXPECT_TRUE(sink.empty()) << sink.texts().join(u'\n').toStdString();
        // Read from the source folder, not from the copy: output 2 is compared with
        // expected-2.txt.
        const QString expected = ReadText(source + QStringLiteral("/expected-%1.txt").arg(output));
        laytest::ExpectSameItems(laid.items(), laytest::Items(expected),
                                 GetParam() + " output " + std::to_string(output));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutCase, ::testing::ValuesIn(CaseNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // GoogleTest accepts letters, digits and underscores in these names
                             // and rejects duplicates, so a folder a-b becomes a_b and must not
                             // stand beside a folder a_b. The cast is needed because isalnum is
                             // undefined for negative char values.
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
