#include "model/sectiondoc.h"

#include "model/essaydoc.h"
#include "model/groupdoc.h"
#include "model/identdoc.h"
#include "model/matchdoc.h"
#include "model/multdoc.h"
#include "model/qxidxdoc.h"
#include "model/qxsection.h"
#include "model/sectiontextfile.h"
#include "model/testfilelookup.h"
#include "model/tfdoc.h"
#include "fw/core/busyindicator.h"
#include "fw/core/commandmap.h"
#include "fw/core/filehelpers.h"
#include "fw/core/messagesink.h"
#include "fw/core/view.h"

#include "commandids.h"
#include "messagecatalogue.h"

namespace {

// The commands a section window's document decides when its view does not: the text and
// question commands are enabled, New and Open disabled (an update handler without a
// command handler starts from disabled).
const fw::CommandMap& SectionCommands() {
    // Built on the first call and then shared; the handlers capture nothing, so one map serves all
    // documents.
    static const fw::CommandMap map = [] {
        fw::CommandMap m;
        const auto enable = [](fw::CommandState& state) { state.enabled = true; };
        for (const int id :
             {qx::cmd::kEditCopy, qx::cmd::kEditCut, qx::cmd::kEditPaste, qx::cmd::kInsertQuestion,
              qx::cmd::kDeleteQuestion, qx::cmd::kEditFind})
            m.onUpdate(id, enable);
        for (const int id : {qx::cmd::kFileNew, qx::cmd::kFileOpen})
            m.onUpdate(id, [](fw::CommandState&) {});
        return m;
    }();
    return map;
}

} // namespace

CSectionDoc::~CSectionDoc() = default;

std::unique_ptr<CSectionDoc> CSectionDoc::Create(int type, const QString& path) {
    switch (type) {
    case kEssay:
        return std::make_unique<CEssayDoc>(path);
    case kMultipleChoice:
        return std::make_unique<CMultDoc>(path);
    case kMatching:
        return std::make_unique<CMatchDoc>(path);
    case kTrueFalse:
        return std::make_unique<CTfDoc>(path);
    case kIdentification:
        return std::make_unique<CIdentDoc>(path);
    case kGroupAnswer:
        return std::make_unique<CGroupDoc>(path);
    default:
        return nullptr;
    }
}

void CSectionDoc::SetTitle(const QString& title) {
    m_strName = title;
    fw::Document::SetTitle(
        title + QString::fromLatin1(qx::msg::kSectionTitleSuffix[SectionType()]) +
        (m_bReadOnly ? QString::fromLatin1(qx::msg::kReadOnlySectionSuffix) : QString()));
}

bool CSectionDoc::SaveModified() {
    return m_bReadOnly || fw::Document::SaveModified();
}

bool CSectionDoc::OnSaveDocument(const QString& path) {
    (void)path; // a section is always written to its own file
    // Written from what was read of it, the file would lose the rest.
    if (m_bReadOnly) {
        fw::ShowMessage(QString::fromLatin1(qx::msg::kReadOnlySectionNotSaved),
                        fw::Icon::Exclamation);
        return false;
    }
    const std::vector<fw::View*> views = GetViews();
    for (fw::View* view : views) {
        view->OnUpdate(nullptr, 0, nullptr);
        view->OnDocumentSaved();
    }
    bool saved;
    {
        fw::WaitCursor wait;
        saved = m_pIdxDoc ? m_pIdxDoc->SaveSection(m_strFilePath, GetQuestionCount(),
                                                   [this] { return SaveFile(); })
                          : SaveFile();
    }
    // An unwritten file must not look saved.
    if (!saved)
        return false;
    SetModifiedFlag(false);
    return true;
}

bool CSectionDoc::CanCloseFrame(fw::Frame* frame) {
    // The base class may refuse the close. Clearing the open flag before its answer would let
    // DeleteSection remove the file of a section still on screen.
    if (!fw::Document::CanCloseFrame(frame))
        return false;
    if (!m_pIdxDoc)
        return true;
    // The record is looked up by extension each time instead of being held as a pointer, and it
    // may be gone by now, hence the null test.
    if (CQxSection* section = m_pIdxDoc->FindSection(fw::FileExtension(m_strFilePath)))
        section->SetOpen(false);
    return true;
}

bool CSectionDoc::OnUpdateCommand(fw::CommandState& state) {
    return SectionCommands().update(state) || fw::Document::OnUpdateCommand(state);
}

bool CSectionDoc::ReadRecords(int linesPerRecord, int count,
                              const std::function<void(QStringList&&)>& take,
                              const std::function<void()>& keep) {
    m_strFilePath = FindTestFile(m_strFilePath);
    const SectionTextFile::ReadStatus result =
        SectionTextFile::ReadEach(m_strFilePath, linesPerRecord, count, take);
    // What was read stays, unless the memory ran out: then nothing does.
    if (!result.outOfMemory)
        keep();
    if (!result.status.ok()) {
        m_bReadOnly = true;
        if (!m_strName.isEmpty())
            SetTitle(m_strName);
        const qx::msg::SectionFileMessages& messages = qx::msg::kSectionFile[SectionType()];
        fw::ShowMessage(QString::fromLatin1(result.outOfMemory ? messages.memory : messages.open),
                        fw::Icon::Stop);
        return false;
    }
    return true;
}

bool CSectionDoc::WriteLines(const std::function<void(SectionLineWriter&)>& lines) {
    if (!SectionTextFile::Write(m_strFilePath, lines).ok()) {
        fw::ShowMessage(QString::fromLatin1(qx::msg::kSectionFile[SectionType()].save),
                        fw::Icon::Stop);
        return false;
    }
    return true;
}
