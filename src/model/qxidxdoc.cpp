#include "model/qxidxdoc.h"

#include "model/pagesettingsblock.h"
#include "model/sectionfilecopy.h"
#include "model/settingstemplate.h"
#include "model/testfilelookup.h"

#include "fw/core/archive.h"
#include "fw/core/archivereader.h"
#include "fw/core/archivewriter.h"
#include "fw/core/configlocation.h"
#include "fw/core/cp1252.h"
#include "fw/core/doctemplate.h"
#include "fw/core/ctext.h"
#include "fw/core/filehelpers.h"
#include "fw/core/inputlimits.h"
#include "fw/core/wholefilewrite.h"
#include "fw/core/frameworkstrings.h"
#include "fw/core/messagesink.h"
#include "fw/core/view.h"
#include "messagecatalogue.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace {

constexpr qint16 kIndexVersion = 2;
// Smaller files are the placeholder File New writes, not an index.
constexpr qint64 kPlaceholderMax = 10;
constexpr int kRecordSize = 60;
constexpr int kTitleAt = 4;
constexpr int kTitleField = 51;
constexpr int kExtAt = 55;
constexpr int kExtField = 5;
constexpr int kVersion1TitleField = 52;
constexpr int kHedUnusedField = 50;
constexpr int kLastSubsetNumber = 999;

using Records = std::vector<std::unique_ptr<CQxSection>>;

void show(const char* text, fw::Icon icon = fw::Icon::Exclamation) {
    fw::ShowMessage(QString::fromLatin1(text), icon);
}

// A read that came back short although the file holds more failed on the way, as a disk
// does; it must not pass for the end of the data.
bool stoppedEarly(const fw::ArchiveReader& reader) {
    return reader.bytesLeft() > 0;
}

fw::Status reported(const char* text) {
    show(text);
    return fw::Error::reported();
}

// Text of a fixed field: up to the first zero byte, the whole field when there is none.
QString fieldText(const char* data, int width) {
    const char* end = std::find(data, data + width, '\0');
    return fw::Cp1252::decode(data, end - data);
}

// The encoded text cut to the field and padded with zero bytes (no terminator when full).
QByteArray fieldBytes(const QString& text, int width) {
    QByteArray bytes = fw::Cp1252::encode(text).left(width);
    bytes.append(QByteArray(width - bytes.size(), '\0'));
    return bytes;
}

QByteArray recordBytes(const CQxSection& section) {
    // A record that failed the checks goes back exactly as it came.
    if (section.RawRecord())
        return *section.RawRecord();
    qint16 type = 0;
    qint16 count = 0;
    QString title;
    QString ext;
    section.Get(type, count, title, ext);
    QByteArray out(4, '\0');
    qToLittleEndian<qint16>(type, out.data());
    qToLittleEndian<qint16>(count, out.data() + 2);
    out += fieldBytes(title, kTitleField);
    out += fieldBytes(ext, kExtField);
    return out;
}

void setCount(CQxSection& section, qint16 count) {
    section.Set(section.GetType(), count, section.GetTitle(), section.GetExt());
}

std::unique_ptr<CQxSection> sectionFromRecord(const QByteArray& bytes) {
    const char* p = bytes.constData();
    auto section = std::make_unique<CQxSection>(
        qFromLittleEndian<qint16>(p), qFromLittleEndian<qint16>(p + 2),
        fieldText(p + kTitleAt, kTitleField), fieldText(p + kExtAt, kExtField));
    if (!section->IsValid())
        section->SetRawRecord(bytes);
    return section;
}

// Records up to the end of the data. Fails with FileError on a device error and with
// EndOfFile when the data ends inside a record: a file cut short is damaged, and reading it
// as a test with one section fewer would let the next save drop that section for good.
fw::Status readRecords(fw::ArchiveReader& reader, Records& out) {
    for (;;) {
        fw::Result<QByteArray> bytes = reader.readSome(kRecordSize);
        if (!bytes)
            return bytes.error();
        if (bytes->size() < kRecordSize) {
            if (stoppedEarly(reader))
                return fw::Error::fileError();
            if (!bytes->isEmpty())
                return fw::Error::endOfFile();
            return {};
        }
        out.push_back(sectionFromRecord(*bytes));
    }
}

// Writes a whole file through a temporary one that replaces it only when everything was
// written. write shows its own message when it fails; openText and commitText are shown
// when the file cannot be created or replaced.
bool writeWholeFile(const QString& path, const char* openText, const char* commitText,
                    const std::function<fw::Status(fw::ArchiveWriter&)>& write) {
    const fw::WriteOutcome outcome = fw::WriteWholeFile(path, [&write](QIODevice& device) {
        fw::ArchiveWriter writer(device);
        return write(writer);
    });
    if (outcome.failed == fw::WriteStep::Open)
        show(openText);
    else if (outcome.failed == fw::WriteStep::Commit)
        show(commitText);
    return outcome.ok();
}

// Reads the fields of a ".hed" file that may be missing at its end: a field the data
// does not hold whole leaves its member as it was. A device error is kept for the end.
class TolerantReader {
public:
    explicit TolerantReader(fw::ArchiveReader& reader) : m_reader(reader) {}

    std::optional<qint16> int16() {
        fw::Result<qint16> v = m_reader.readInt16();
        if (v)
            return *v;
        note(v.error());
        return std::nullopt;
    }
    void skip(int n) {
        fw::Result<QByteArray> got = m_reader.readBytes(n);
        if (!got)
            note(got.error());
    }
    const fw::Status& status() const { return m_status; }

private:
    void note(const fw::Error& e) {
        if (!m_status)
            return;
        if (e.kind != fw::ErrorKind::EndOfFile)
            m_status = e;
        else if (stoppedEarly(m_reader))
            m_status = fw::Error::fileError();
    }
    fw::ArchiveReader& m_reader;
    fw::Status m_status;
};

void removeFiles(const QStringList& paths) {
    for (const QString& path : paths)
        QFile::remove(path);
}

// The base name and folder of an index path, or nothing (after the message) when the file
// name's extension does not begin with "IDX" in any case.
std::optional<std::pair<QString, QString>> splitIndexPath(const QString& path) {
    const QString fileName = fw::FileNamePart(path);
    const QString ext = fw::FileExtension(fileName);
    if (ext.isEmpty() || !fw::CEqualsIgnoreCase(QStringView(ext).mid(1, 3), u"IDX")) {
        show(qx::msg::kNotTestIndex);
        return std::nullopt;
    }
    return std::make_pair(fileName.chopped(ext.size()), path.left(path.size() - fileName.size()));
}

} // namespace

CQxIdxDoc::SectionPosition CQxIdxDoc::GetFirstSectionPosition() {
    return m_sectionList.head();
}

CQxSection* CQxIdxDoc::GetNextSection(SectionPosition& pos) {
    return m_sectionList.getNext(pos);
}

CQxSection* CQxIdxDoc::FindSection(const QString& ext) {
    if (ext.isEmpty())
        return nullptr;
    // Only a valid record names a file, so only one can have a window.
    for (const auto& section : m_sectionList)
        if (section->IsValid() && section->GetExt() == ext)
            return section.get();
    return nullptr;
}

void CQxIdxDoc::SetNameAndDir(const QString& name, const QString& dir) {
    m_strName = name;
    m_strDir = dir;
}

QString CQxIdxDoc::GetSectionPath(const CQxSection& section) const {
    if (!section.IsValid())
        return {};
    return FindTestFile(GetTestPath() + section.GetExt());
}

CQxIdxDoc::SectionPosition CQxIdxDoc::AddSection(qint16 type, qint16 count, const QString& title,
                                                 const QString& ext) {
    SectionPosition pos =
        m_sectionList.addTail(std::make_unique<CQxSection>(type, count, title, ext));
    SetModifiedFlag();
    return pos;
}

bool CQxIdxDoc::DeleteSection(SectionPosition pos) {
    if (!pos)
        return false;
    const CQxSection* section = m_sectionList.getAt(pos);
    if (section->IsOpen()) {
        show(qx::msg::kSectionIsOpen, fw::Icon::Stop);
        return false;
    }
    if (section->IsValid()) {
        const QString path = GetSectionPath(*section);
        const QFileInfo info(path);
        // A file that is already gone must not keep its record for ever.
        if ((info.exists() || info.isSymLink()) && !QFile::remove(path)) {
            show(qx::msg::kUnableToDeleteFile, fw::Icon::Stop);
            return false;
        }
    }
    m_sectionList.removeAt(pos);
    SetModifiedFlag();
    OnSaveDocument(GetPathName());
    return true;
}

void CQxIdxDoc::MoveSection(CQxSection* section, CQxSection* before) {
    const SectionPosition pos = m_sectionList.find(section);
    if (!pos)
        return;
    std::unique_ptr<CQxSection> moved = m_sectionList.removeAt(pos);
    // Looked up after the removal, so `before == section` falls to the head too.
    m_sectionList.insertBefore(m_sectionList.find(before), std::move(moved));
    SetModifiedFlag();
}

bool CQxIdxDoc::UpdateSectionCount(const QString& path, int count) {
    if (CQxSection* section = FindSection(fw::FileExtension(path)))
        setCount(*section, RecordCount(count));
    SetModifiedFlag();
    if (fw::View* view = GetFirstView())
        view->OnUpdate(nullptr, 0, nullptr);
    return OnSaveDocument(GetPathName());
}

bool CQxIdxDoc::SaveSection(const QString& path, int count,
                            const std::function<bool()>& writeFile) {
    CQxSection* section = FindSection(fw::FileExtension(path));
    const qint16 before = section ? section->GetCount() : 0;
    const qint16 after = RecordCount(count);
    // A negative count already reads the whole file, whatever it holds.
    const bool grows = section && before >= 0 && (after < 0 || after > before);
    if (grows) {
        setCount(*section, after);
        SetModifiedFlag();
        if (!OnSaveDocument(GetPathName())) {
            setCount(*section, before);
            return false;
        }
    }
    if (!writeFile()) {
        if (grows) {
            setCount(*section, before);
            SetModifiedFlag();
            OnSaveDocument(GetPathName()); // a count above the file's is harmless if this fails
        }
        return false;
    }
    // The section file is saved either way; a failing index save reports itself.
    UpdateSectionCount(path, count);
    return true;
}

void CQxIdxDoc::SectionRead(CQxSection& section, int count) {
    const qint16 n = RecordCount(count);
    if (section.GetCount() == n)
        return;
    setCount(section, n);
    if (fw::View* view = GetFirstView())
        view->OnUpdate(nullptr, 0, nullptr);
}

qint16 CQxIdxDoc::RecordCount(int count) {
    if (count > std::numeric_limits<qint16>::max())
        return -1;
    return static_cast<qint16>(std::max(count, 0));
}

void CQxIdxDoc::GetPageSettings(CPageSettings& settings) const {
    settings = m_pageSettings;
}

void CQxIdxDoc::SetPageSettings(const CPageSettings& settings) {
    m_pageSettings = settings;
    SetModifiedFlag();
}

QString CQxIdxDoc::GetNormalFontFaceName() const {
    return m_pageSettings.m_fonts[CPageSettings::kNormalFont].FaceName();
}

void CQxIdxDoc::SetDefaultPageSettings() {
    m_pageSettings.SetDefaults();
}

bool CQxIdxDoc::MakeSubsetTest(const QString& name, const std::vector<int>& counts) {
    CQxIdxDoc subset;
    subset.SetNameAndDir(name, m_strDir);
    subset.SetPageSettings(m_pageSettings);
    int number = 1;
    std::size_t i = 0;
    for (const auto& section : m_sectionList) {
        const int wanted = i < counts.size() ? counts[i] : 0;
        ++i;
        // Numbers past .999 would make extensions no reader accepts.
        if (wanted <= 0 || !section->IsValid() || number > kLastSubsetNumber)
            continue;
        const auto count = static_cast<qint16>(std::min<int>(section->GetCount(), wanted));
        subset.AddSection(section->GetType(), count, section->GetTitle(),
                          QStringLiteral(".%1").arg(number, 3, 10, QLatin1Char('0')));
        ++number;
    }
    return writeWholeFile(m_strDir + name + QStringLiteral(".idx"), qx::msg::kErrorSavingIndex,
                          qx::msg::kErrorSavingIndex,
                          [&subset](fw::ArchiveWriter& w) { return subset.StoreIndex(w); });
}

fw::Status CQxIdxDoc::StoreIndex(fw::ArchiveWriter& writer) {
    if (!writer.writeInt16(kIndexVersion))
        return reported(qx::msg::kErrorSavingIndex);
    // The block shows its own message; one message per failed save is enough.
    fw::Status block = WritePageSettings(writer);
    if (!block)
        return block;
    for (const auto& section : m_sectionList)
        writer.writeBytes(recordBytes(*section));
    if (!writer.status())
        return reported(qx::msg::kErrorSavingIndex);
    return {};
}

fw::Status CQxIdxDoc::LoadIndex(fw::ArchiveReader& reader) {
    fw::Result<qint16> version = reader.readInt16();
    if (!version) {
        if (version.error().kind == fw::ErrorKind::FileError)
            return reported(qx::msg::kReadingIdx);
        return version.error();
    }
    Records records;
    if (*version == kIndexVersion) {
        fw::Status block = ReadPageSettings(reader);
        if (!block)
            return block;
        // A half-read list would be saved over the good file by the next immediate save.
        fw::Status read = readRecords(reader, records);
        if (!read) {
            // A record cut short is damage like a block that ends early: the caller says so.
            if (read.error().kind == fw::ErrorKind::EndOfFile)
                return read;
            return reported(qx::msg::kErrorReadingIdx);
        }
        for (auto& record : records)
            m_sectionList.addTail(std::move(record));
        return {};
    }

    if (m_bConfirmConversion &&
        fw::ShowMessage(QString::fromLatin1(qx::msg::kConvertVersion1), fw::Icon::Stop,
                        fw::Buttons::YesNo) != fw::Answer::Yes) {
        // Declining ends the open quietly: no document, nothing more to say.
        SetModifiedFlag(false);
        return fw::Error::reported();
    }
    if (fw::Status rewound = reader.seekToStart(); !rewound)
        return rewound;
    if (fw::Status heading = ReadStandardHeading(); !heading)
        return heading;
    return ReadVersion1Sections(reader);
}

fw::Status CQxIdxDoc::ReadStandardHeading() {
    const QString path =
        FindTestFile(GetTestPath() + QString::fromLatin1(qx::msg::kStandardHeadingSuffix));
    if (!QFileInfo::exists(path)) {
        SetDefaultPageSettings();
        return {};
    }
    QFile file(path);
    if (fw::Status opened = fw::OpenRegularFile(file, fw::limits::kHeadingFile); !opened)
        return opened;
    fw::ArchiveReader reader(file);

    CPageSettings s = m_pageSettings;
    QString* required[] = {&s.m_instructions[0], &s.m_instructions[1], &s.m_instructions[2],
                           &s.m_instructions[3], &s.m_instructions[4], &s.m_instructions[5],
                           &s.m_strTeacher,      &s.m_strClass};
    for (QString* text : required) {
        fw::Result<QString> got = reader.readString();
        if (!got)
            return got.error();
        *text = std::move(got).value();
    }

    // The numeric fields may be missing at the end; what is missing keeps its value.
    TolerantReader fields(reader);
    fields.int16();
    if (auto v = fields.int16())
        s.m_nEssaySpace = *v;
    if (auto v = fields.int16())
        s.m_nIdentSpace = *v;
    s.m_fonts = {};
    fields.skip(kHedUnusedField);
    if (auto v = fields.int16())
        s.m_bPrintSectionTitles = *v;
    if (auto v = fields.int16())
        s.m_bPrintStdHeading = *v;
    if (auto v = fields.int16())
        s.m_nOutputType = *v;
    fields.skip(kHedUnusedField);
    if (auto v = fields.int16())
        s.m_bOneAnswerPerLine = *v;
    if (!fields.status())
        return fields.status();

    // Older files stop before the student headings.
    QString headings[3];
    bool haveHeadings = true;
    for (QString& h : headings) {
        fw::Result<QString> got = reader.readString();
        if (!got) {
            if (got.error().kind != fw::ErrorKind::EndOfFile)
                return got.error();
            haveHeadings = false;
            break;
        }
        h = std::move(got).value();
    }
    s.m_bNumberConsecutively = 0;
    if (haveHeadings) {
        s.m_strHeading1 = headings[0];
        s.m_strHeading2 = headings[1];
        s.m_strHeading3 = headings[2];
        if (auto v = fields.int16())
            s.m_bNumberConsecutively = *v;
        if (!fields.status())
            return fields.status();
    } else {
        s.m_strHeading1 = QString::fromLatin1(qx::msg::kDefaultHeading1);
        s.m_strHeading2 = QString::fromLatin1(qx::msg::kDefaultHeading2);
        s.m_strHeading3 = QString::fromLatin1(qx::msg::kDefaultHeading3);
    }

    if (s.m_bOneAnswerPerLine != 0 && s.m_bOneAnswerPerLine != 1)
        s.m_bOneAnswerPerLine = 0;
    s.m_nUnderlineSize = 2;
    s.m_nPageNumber = 2;
    s.m_nMargins = {2, 2, 5, 5};
    m_pageSettings = std::move(s);
    return {};
}

fw::Status CQxIdxDoc::ReadVersion1Sections(fw::ArchiveReader& reader) {
    fw::Result<QByteArray> title = reader.readSome(kVersion1TitleField);
    if (!title)
        return title.error();
    Records records;
    if (fw::Status read = readRecords(reader, records); !read)
        return read;
    m_pageSettings.m_strTitle = fieldText(title->constData(), static_cast<int>(title->size()));
    for (auto& record : records)
        m_sectionList.addTail(std::move(record));
    return {};
}

fw::Status CQxIdxDoc::WritePageSettings(fw::ArchiveWriter& writer) {
    if (!PageSettingsBlock::Write(writer, m_pageSettings))
        return reported(qx::msg::kErrorSavingHeading);
    return {};
}

fw::Status CQxIdxDoc::ReadPageSettings(fw::ArchiveReader& reader) {
    fw::Status status = PageSettingsBlock::Read(reader, m_pageSettings);
    if (!status && status.error().kind == fw::ErrorKind::FileError)
        return reported(qx::msg::kErrorReadingIdx);
    return status;
}

bool CQxIdxDoc::SaveDefaultTemplate() {
    const QString path = DefaultTemplatePath();
    fw::ConfigLocation::ensureDir();
    return writeWholeFile(path, qx::msg::kErrorOpeningTemplate, qx::msg::kErrorSavingHeading,
                          [this](fw::ArchiveWriter& w) { return WritePageSettings(w); });
}

bool CQxIdxDoc::ReadTemplate(const QString& path) {
    QFile file(path);
    if (!fw::OpenRegularFile(file, fw::limits::kTemplateFile)) {
        show(qx::msg::kErrorOpeningTemplate);
        return false;
    }
    fw::ArchiveReader reader(file);
    const fw::Status status =
        fw::FailIfOutOfMemory([this, &reader] { return ReadPageSettings(reader); });
    if (!status && status.error().kind != fw::ErrorKind::Reported)
        fw::ShowMessage(QString::fromLatin1(fw::strings::kCannotReadFile).arg(path),
                        fw::Icon::Exclamation);
    return status.ok();
}

fw::Status CQxIdxDoc::Serialize(fw::Archive& archive) {
    if (archive.IsStoring())
        return StoreIndex(archive.writer());
    fw::ArchiveReader& reader = archive.reader();
    const qint64 size = reader.bytesLeft();
    if (size >= 0 && size <= kPlaceholderMax) {
        OnNewDocument(); // a template it cannot read still leaves a usable new test
        return {};
    }
    return LoadIndex(reader);
}

bool CQxIdxDoc::OnOpenDocument(const QString& path) {
    const auto split = splitIndexPath(path);
    if (!split)
        return false;
    // Reading a version 1.x test needs the test path for its ".hed" file.
    const QString oldName = m_strName;
    const QString oldDir = m_strDir;
    SetNameAndDir(split->first, split->second);
    if (fw::Document::OnOpenDocument(path))
        return true;
    SetNameAndDir(oldName, oldDir);
    return false;
}

bool CQxIdxDoc::OnSaveDocument(const QString& path) {
    const auto split = splitIndexPath(path);
    if (!split)
        return false;
    const QString newTestPath = split->second + split->first;
    QStringList made; // section copies this save created
    // Exact comparison: on a case-sensitive file system MATH and math are two tests.
    if (newTestPath != GetTestPath()) {
        // An open section would go on saving to the old file while its count went to the
        // new index.
        if (AnySectionOpen()) {
            show(qx::msg::kCloseSectionsBeforeSaveAs);
            return false;
        }
        // Its files would change under a window that still shows and saves the old index.
        if (const fw::Document* open = OpenTestAt(newTestPath, path)) {
            fw::ShowMessage(
                QString::fromLatin1(qx::msg::kTestOpenElsewhere).arg(open->GetPathName()),
                fw::Icon::Exclamation);
            return false;
        }
        for (const auto& section : m_sectionList) {
            if (!section->IsValid())
                continue;
            const QString copy = newTestPath + section->GetExt();
            const bool existed = QFileInfo::exists(copy) || QFileInfo(copy).isSymLink();
            if (!CopySectionFile(GetSectionPath(*section), copy)) {
                removeFiles(made);
                return false;
            }
            if (!existed)
                made << copy;
        }
    }
    if (!fw::Document::OnSaveDocument(path)) {
        // Section files without their index are no test; what was there before stays.
        removeFiles(made);
        return false;
    }
    // Only now: a failed save must leave the test pointing at its old files.
    SetNameAndDir(split->first, split->second);
    return true;
}

bool CQxIdxDoc::OnNewDocument() {
    const QString path = DefaultTemplatePath();
    const bool haveTemplate = QFileInfo::exists(path);
    if (haveTemplate && ReadTemplate(path))
        return true;
    // A template that cannot be read must not leave the new test without settings.
    SetDefaultPageSettings();
    m_bPrintNoDialog = false;
    return !haveTemplate;
}

QString CQxIdxDoc::SaveAsFilterName() const {
    return QString::fromLatin1(qx::msg::kTestFilterName);
}

qint64 CQxIdxDoc::MaxFileBytes() const {
    return fw::limits::kIndexFile;
}

QString CQxIdxDoc::SaveAsSuffix() const {
    return QString::fromLatin1(qx::msg::kTestFilterExt).mid(1);
}

void CQxIdxDoc::DeleteContents() {
    m_sectionList.clear();
}

const fw::Document* CQxIdxDoc::OpenTestAt(const QString& testPath, const QString& indexPath) const {
    const fw::DocTemplate* tests = GetDocTemplate();
    if (!tests)
        return nullptr;
    for (const auto& doc : tests->documents()) {
        const auto* test = dynamic_cast<const CQxIdxDoc*>(doc.get());
        if (test && test != this &&
            (test->GetTestPath() == testPath || fw::IsSameFile(test->GetPathName(), indexPath)))
            return test;
    }
    return nullptr;
}

bool CQxIdxDoc::AnySectionOpen() const {
    return std::any_of(m_sectionList.begin(), m_sectionList.end(),
                       [](const auto& section) { return section->IsOpen(); });
}

bool CQxIdxDoc::CanCloseFrame(fw::Frame* frame) {
    if (AnySectionOpen()) {
        show(qx::msg::kCloseSectionsFirst, fw::Icon::Stop);
        return false;
    }
    return fw::Document::CanCloseFrame(frame);
}
