/*
 * Turns a few lines of text into page settings and section records, builds a CQxIdxDoc from them,
 * lays it out on a FakePrintDevice and compares the resulting items with expected ones. ParseCase
 * starts from CaseSettings and lets each description line override a part; its result goes to
 * MakeDoc, the document to LayOut, and the items of the LaidOut to ExpectSameItems. WriteSection
 * and MakeDoc meet only through the folder and the base name TEST, so both must be given the same
 * folder. Bad input comes back as an error from ParseCase, but as a test failure from Items.
 */
#include "print/layouttesthelpers.h"

#include "print/dibfixtures.h"

#include "model/qxsection.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace laytest {

namespace {

// The words of a description line: bare words, or double-quoted texts with \" and \\.
std::optional<QStringList> Words(QStringView line) {
    QStringList words;
    qsizetype i = 0;
    while (i < line.size()) {
        if (line[i] == u' ' || line[i] == u'\t') {
            ++i;
            continue;
        }
        QString word;
        // A quote opens a text only at the start of a word; inside a bare word it is an ordinary
        // character. The closing quote ends the word even with no blank after it, so "a""b" gives
        // two words, and "" gives one empty word.
        if (line[i] == u'"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                QChar c = line[i++];
                if (c == u'"') {
                    closed = true;
                    break;
                }
                // The character after a backslash is taken as it is, whichever it is: \" gives a
                // quote and \n a plain n. A backslash that ends the line stands for itself, and
                // the text then counts as unclosed.
                if (c == u'\\' && i < line.size())
                    c = line[i++];
                word += c;
            }
            if (!closed)
                return std::nullopt;
        } else {
            while (i < line.size() && line[i] != u' ' && line[i] != u'\t')
                word += line[i++];
        }
        words << word;
    }
    return words;
}

LogFont CaseFont(const QString& face, int height, int weight) {
    LogFont font;
    font.SetFaceName(face);
    font.lfHeight = height;
    font.lfWeight = weight;
    return font;
}

} // namespace

CPageSettings CaseSettings() {
    CPageSettings s;
    // The defaults come first, so that the case's own values below are laid over them.
    s.SetDefaults();
    s.m_fonts[CPageSettings::kNormalFont] = CaseFont(QStringLiteral("Fake"), -20, 400);
    s.m_nPageNumber = 0;
    s.m_bPrintStdHeading = 0;
    for (QString& text : s.m_instructions)
        text.clear();
    return s;
}

fw::Result<CaseDescription> ParseCase(const QString& text) {
    CaseDescription d;
    d.settings = CaseSettings();
    CPageSettings& s = d.settings;
    int number = 0;
    for (QStringView raw : QStringView(text).split(u'\n')) {
        // Counted before blank and comment lines are skipped, so an error gives the line's real
        // position in the text, from 1.
        ++number;
        // Trimming also drops the CR of a text with CR LF line ends.
        const QStringView line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const std::optional<QStringList> words = Words(line);
        auto bad = [&] {
            return fw::Error::invalidData(QStringLiteral("line %1: %2").arg(number).arg(line));
        };
        if (!words || words->isEmpty())
            return bad();
        const QStringList& w = *words;
        const QString& key = w[0];
        // A missing word or one that is not a number reads as 0 without an error; only the word
        // count is checked by the branches below.
        auto num = [&](int i) { return i < w.size() ? w[i].toInt() : 0; };
        if (key == u"device" && w.size() == 3) {
            d.horzRes = num(1);
            d.vertRes = num(2);
        } else if (key == u"leading" && w.size() == 2) {
            d.leading = num(1);
        } else if (key == u"font" && w.size() >= 4) {
            const int slot = w[1] == u"normal"         ? CPageSettings::kNormalFont
                             : w[1] == u"instructions" ? CPageSettings::kInstructionsFont
                             : w[1] == u"titles"       ? CPageSettings::kTitlesFont
                                                       : -1;
            if (slot < 0)
                return bad();
            // Replaces the slot's whole font, so nothing of the previous one carries over; without
            // a weight it is 400.
            s.m_fonts[size_t(slot)] = CaseFont(w[2], num(3), w.size() > 4 ? num(4) : 400);
        } else if (key == u"margins" && w.size() == 5) {
            for (int i = 0; i < 4; ++i)
                s.m_nMargins[size_t(i)] = qint16(num(i + 1));
        } else if (key == u"essayspace" && w.size() == 2) {
            s.m_nEssaySpace = qint16(num(1));
        } else if (key == u"identspace" && w.size() == 2) {
            s.m_nIdentSpace = qint16(num(1));
        } else if (key == u"underline" && w.size() == 2) {
            s.m_nUnderlineSize = qint16(num(1));
        } else if (key == u"pagenumber" && w.size() == 2) {
            s.m_nPageNumber = qint16(num(1));
        } else if (key == u"oneperline" && w.size() == 2) {
            s.m_bOneAnswerPerLine = num(1);
        } else if (key == u"titles" && w.size() == 2) {
            s.m_bPrintSectionTitles = num(1);
        } else if (key == u"stdheading" && w.size() == 2) {
            s.m_bPrintStdHeading = num(1);
        } else if (key == u"consecutive" && w.size() == 2) {
            s.m_bNumberConsecutively = num(1);
        } else if (key == u"outputs" && w.size() >= 2) {
            // Drops the default output 0 and any earlier outputs line: "outputs 1 2" leaves just 1
            // and 2.
            d.outputs.clear();
            for (int i = 1; i < w.size(); ++i)
                d.outputs.push_back(num(i));
        } else if (key == u"title" && w.size() == 2) {
            s.m_strTitle = w[1];
        } else if (key == u"teacher" && w.size() == 2) {
            s.m_strTeacher = w[1];
        } else if (key == u"class" && w.size() == 2) {
            s.m_strClass = w[1];
        } else if (key == u"heading1" && w.size() == 2) {
            s.m_strHeading1 = w[1];
        } else if (key == u"heading2" && w.size() == 2) {
            s.m_strHeading2 = w[1];
        } else if (key == u"heading3" && w.size() == 2) {
            s.m_strHeading3 = w[1];
        } else if (key == u"instructions" && w.size() == 3 && num(1) >= 0 && num(1) < 6) {
            // The condition has already held the index to 0 to 5, before the cast to size_t;
            // "instructions 6" ends in the error branch instead.
            s.m_instructions[size_t(num(1))] = w[2];
        } else if (key == u"bitmap" && w.size() == 4) {
            // Only noted in the description; no file is written here.
            d.bitmaps.push_back({w[1], num(2), num(3)});
        } else if (key == u"section" && w.size() == 5) {
            // Filled by position, so the words must follow the member order of SectionRecord:
            // type, title, ext, count.
            d.sections.push_back({qint16(num(1)), w[2], w[3], qint16(num(4))});
        } else {
            // Reached by an unknown key and also by a known key with the wrong number of words.
            return bad();
        }
    }
    return d;
}

std::unique_ptr<CQxIdxDoc> MakeDoc(const CPageSettings& settings,
                                   const std::vector<SectionRecord>& sections, const QString& dir) {
    auto doc = std::make_unique<CQxIdxDoc>();
    // The folder is passed with exactly one slash added if it has none at its end.
    doc->SetNameAndDir(QStringLiteral("TEST"), dir.endsWith(u'/') ? dir : dir + u'/');
    doc->SetPageSettings(settings);
    // AddSection takes the count second, unlike the order in SectionRecord.
    for (const SectionRecord& s : sections)
        doc->AddSection(s.type, s.count, s.title, s.ext);
    return doc;
}

std::unique_ptr<CQxIdxDoc> MakeDoc(const CaseDescription& description, const QString& dir) {
    return MakeDoc(description.settings, description.sections, dir);
}

QByteArray BitmapFile(int width, int height) {
    dibfixture::Info info;
    info.width = width;
    info.height = height;
    info.bitCount = 8;
    info.clrUsed = 2;
    std::vector<QByteArray> rows;
    // One byte per pixel, the row's parity as palette index: a height of 3 gives rows of 0, 1, 0,
    // black and white stripes. Indices stay below the two palette entries that clrUsed announces.
    for (int y = 0; y < height; ++y)
        rows.push_back(QByteArray(width, char(y % 2)));
    return dibfixture::File(dibfixture::InfoHeader(info),
                            dibfixture::Palette({qRgb(0, 0, 0), qRgb(255, 255, 255)}),
                            dibfixture::Rows(rows));
}

void WriteSection(const QString& dir, const QString& ext, const QStringList& lines) {
    QByteArray bytes;
    // The last line gets its CR LF too, and an empty list gives no bytes at all. Texts must stay
    // within Latin-1 to be kept intact.
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    printtest::WriteBytes(QDir(dir).filePath(QStringLiteral("TEST") + ext), bytes);
}

void ExpectSameItems(const std::vector<CPrintItem>& actual, const std::vector<CPrintItem>& expected,
                     const std::string& what) {
    const size_t common = std::min(actual.size(), expected.size());
    for (size_t i = 0; i < common; ++i) {
        if (!(actual[i] == expected[i])) {
            ADD_FAILURE() << what << ": item " << i
                          << " differs\n  expected: " << expected[i].ToLine().toStdString()
                          << "\n  actual:   " << actual[i].ToLine().toStdString()
                          << "\nall items laid out:\n"
                          << CPrintItem::ToText(actual).toStdString();
            // One missing item shifts all that follow, so only the first difference is reported,
            // and the counts are left out.
            return;
        }
    }
    // Here the common part is equal, so one list is the start of the other. With 5 items laid out
    // and 3 expected, common is 3 and actual[3] is the first one more.
    if (actual.size() != expected.size()) {
        ADD_FAILURE()
            << what << ": " << actual.size() << " items laid out, " << expected.size()
            << " expected; first one more: "
            << (actual.size() > common ? actual[common] : expected[common]).ToLine().toStdString()
            << "\nall items laid out:\n"
            << CPrintItem::ToText(actual).toStdString();
    }
}

std::vector<CPrintItem> Items(const QString& lines) {
    fw::Result<std::vector<CPrintItem>> items = CPrintItem::FromText(lines);
    if (!items) {
        // Does not stop the test: the caller goes on with an empty list.
        ADD_FAILURE() << "bad item lines: " << items.error().detail.toStdString();
        return {};
    }
    return std::move(items).value();
}

void Prepare(CPrintLayout& layout, FakePrintDevice& dc, const CPageSettings& settings) {
    layout.StartRun(dc, settings);
}

LaidOut LayOut(const CQxIdxDoc& doc, int horzRes, int vertRes, int leading) {
    LaidOut out;
    // Device and layout live on the heap, so their addresses hold when the LaidOut is moved. The
    // device is declared before the layout there and is therefore destroyed after it.
    out.dc = std::make_unique<FakePrintDevice>(horzRes, vertRes);
    // Set before the layout runs, so that its measuring sees this leading.
    out.dc->SetExternalLeading(leading);
    out.layout = std::make_unique<CPrintLayout>();
    // A failed run is only recorded in ok; the caller has to check it.
    out.ok = out.layout->print_test(*out.dc, doc);
    return out;
}

} // namespace laytest
