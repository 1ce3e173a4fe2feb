#pragma once

#include "print/fakeprintdevice.h"
#include "print/printitem.h"
#include "print/printlayout.h"
#include "print/printtesthelpers.h"

#include "fw/core/recordingmessagesink.h"
#include "fw/core/result.h"
#include "model/pagesettings.h"
#include "model/qxidxdoc.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Tests of the layout engine: tests described in a few lines, laid out on the fake device.
namespace laytest {

// One section record of a described test.
struct SectionRecord {
    qint16 type = 0;
    QString title;
    QString ext;
    qint16 count = 0;
};

// A test as a layout case describes it. The page settings start from the standard ones
// with the normal font "Fake" at height -20 on the fake device (line height 20, average
// width 10) and, unless the case says otherwise, no page number lines, no standard
// heading and empty instructions.
//
// Description lines ('#' starts a comment; texts in double quotes, "\"" and "\\" escaped):
//   device <horzRes> <vertRes>        fake device size (default 600 x 600)
//   leading <pixels>                  external leading of every font
//   font normal|instructions|titles "<face>" <height> [weight]
//   margins <top> <bottom> <left> <right>
//   essayspace|identspace|underline|pagenumber <n>
//   oneperline|titles|stdheading|consecutive 0|1
//   outputs <type> ...                output types laid out; expected-<type>.txt each
//   title|teacher|class|heading1|heading2|heading3 "<text>"
//   instructions <type> "<text>"
//   section <type> "<title>" <ext> <count>
//   bitmap <file name> <width> <height>   an 8-bit .BMP file written next to the sections
// The section files are TEST<ext> in the case's folder.
struct CaseDescription {
    int horzRes = 600;
    int vertRes = 600;
    int leading = 0;
    CPageSettings settings;
    std::vector<SectionRecord> sections;
    std::vector<int> outputs{0};
    struct Bitmap {
        QString name;
        int width = 0;
        int height = 0;
    };
    std::vector<Bitmap> bitmaps;
};

// An 8-bit .BMP file of the size, built from the file format's fields.
QByteArray BitmapFile(int width, int height);

// The standard settings of a case (see CaseDescription).
CPageSettings CaseSettings();

fw::Result<CaseDescription> ParseCase(const QString& text);

// A test document on folder dir (base name TEST) with the case's settings and records.
std::unique_ptr<CQxIdxDoc> MakeDoc(const CaseDescription& description, const QString& dir);
std::unique_ptr<CQxIdxDoc> MakeDoc(const CPageSettings& settings,
                                   const std::vector<SectionRecord>& sections, const QString& dir);

// Writes a section file of one text line per entry (CR LF ends), path dir/TEST<ext>.
void WriteSection(const QString& dir, const QString& ext, const QStringList& lines);

// Compares laid-out items with the expected ones, naming the first that differs (with its
// index and both forms) and the counts.
void ExpectSameItems(const std::vector<CPrintItem>& actual, const std::vector<CPrintItem>& expected,
                     const std::string& what);

// The items of a text of item lines (CPrintItem's text form); fails the test on a bad line.
std::vector<CPrintItem> Items(const QString& lines);

// Lays a test out on a fake device; gives the result and keeps the layout.
struct LaidOut {
    bool ok = false;
    std::unique_ptr<FakePrintDevice> dc;
    std::unique_ptr<CPrintLayout> layout;
    std::vector<CPrintItem> items() const { return layout->Items(); }
};
LaidOut LayOut(const CQxIdxDoc& doc, int horzRes = 600, int vertRes = 600, int leading = 0);

// A test in a temporary folder, with every message recorded.
class LayoutFixture : public ::testing::Test {
protected:
    QString dir() const { return m_dir.path(); }
    // Writes the section file TEST<ext> of the lines.
    void Section(const QString& ext, const QStringList& lines) const {
        WriteSection(dir(), ext, lines);
    }
    std::unique_ptr<CQxIdxDoc> Doc(const CPageSettings& settings,
                                   const std::vector<SectionRecord>& sections) const {
        return MakeDoc(settings, sections, dir());
    }

    QTemporaryDir m_dir;
    fw::RecordingMessageSink m_sink;
    fw::ScopedMessageSink m_scope{m_sink};
};

// Sets a layout up on the device as a run starts (fonts made, geometry measured, line on
// the top margin), so its routines can be called one by one. The device must outlive it.
void Prepare(CPrintLayout& layout, FakePrintDevice& dc, const CPageSettings& settings);

} // namespace laytest
