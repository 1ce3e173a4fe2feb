#include "fw/core/document.h"

#include "fw/core/archive.h"
#include "fw/core/archivereader.h"
#include "fw/core/archivewriter.h"
#include "fw/core/doctemplate.h"
#include "fw/core/fileprompter.h"
#include "fw/core/filehelpers.h"
#include "fw/core/frame.h"
#include "fw/core/frameworkstrings.h"
#include "fw/core/messagesink.h"
#include "fw/core/view.h"
#include "fw/core/wholefilewrite.h"

#include <QFile>

#include <algorithm>
#include <limits>

namespace fw {

namespace {

// An error of kind Reported is taken as already shown, so the user does not get a second message
// for one failure.
void reportUnlessShown(const Error& error, const char* text, const QString& path) {
    if (error.kind == ErrorKind::Reported)
        return;
    ShowMessage(QString::fromLatin1(text).arg(path), Icon::Exclamation);
}

} // namespace

Document::~Document() {
    // Views outlive nothing of ours: let them forget us so they never point at a dead document.
    const std::vector<View*> views = m_views;
    for (View* v : views)
        v->m_document = nullptr;
}

void Document::SetPathName(const QString& path, bool addToRecent) {
    // Stored before SetTitle(), which refreshes the frames, so that they find the new path.
    m_pathName = path;
    SetTitle(FileNamePart(path));
    if (addToRecent && m_template && m_template->onPathSet)
        m_template->onPathSet(path);
}

void Document::SetTitle(const QString& title) {
    m_title = title;
    UpdateFrameCounts();
}

void Document::UpdateAllViews(View* sender, long hint, void* hintObject) {
    // Copy: a view may leave the document while it updates.
    const std::vector<View*> views = m_views;
    for (View* v : views)
        if (v != sender)
            v->OnUpdate(sender, hint, hintObject);
}

void Document::AddFrame(Frame* frame) {
    // Adding the same frame twice has no effect, so a title change reaches it once.
    if (std::find(m_frames.begin(), m_frames.end(), frame) == m_frames.end())
        m_frames.push_back(frame);
}

void Document::RemoveFrame(Frame* frame) {
    m_frames.erase(std::remove(m_frames.begin(), m_frames.end(), frame), m_frames.end());
}

void Document::UpdateFrameCounts() {
    for (Frame* f : m_frames)
        f->OnUpdateFrameTitle();
}

bool Document::OnNewDocument() {
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

bool Document::OnOpenDocument(const QString& path) {
    QFile file(path);
    // Opened before the contents are deleted, so a file that cannot be opened leaves the present
    // document as it was.
    if (!OpenRegularFile(file, MaxFileBytes())) {
        ShowMessage(QString::fromLatin1(strings::kCannotOpenFile).arg(path), Icon::Exclamation);
        return false;
    }
    DeleteContents();
    SetModifiedFlag(true); // dirty while half-read, as a failed read must not look saved
    // The reader keeps a reference to file, so reader and archive live only inside this call,
    // while file is open.
    const Status status = FailIfOutOfMemory([this, &file] {
        ArchiveReader reader(file);
        Archive archive(reader);
        return Serialize(archive);
    });
    if (!status) {
        reportUnlessShown(status.error(), strings::kCannotReadFile, path);
        // Drops whatever was half read; the modified flag is not cleared on this path.
        DeleteContents();
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool Document::OnSaveDocument(const QString& path) {
    const WriteOutcome outcome = WriteWholeFile(path, [this](QIODevice& device) {
        ArchiveWriter writer(device);
        Archive archive(writer);
        const Status status = Serialize(archive);
        // Serialize() may overlook a failed write, but the writer remembers it. Its error is
        // therefore returned when Serialize() reports success, while an error from Serialize()
        // itself goes through unchanged.
        return status && !writer.status() ? writer.status() : status;
    });
    if (!outcome) {
        // A write failure may have been shown already; opening and replacing never are.
        if (outcome.failed == WriteStep::Write)
            reportUnlessShown(outcome.error, strings::kCannotSaveFile, path);
        else
            ShowMessage(QString::fromLatin1(strings::kCannotSaveFile).arg(path), Icon::Exclamation);
        // The modified flag is left alone, so changes that were not saved still count as unsaved.
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

qint64 Document::MaxFileBytes() const {
    // The base sets no practical limit on the size passed to OpenRegularFile().
    return std::numeric_limits<qint64>::max();
}

Status Document::Serialize(Archive& archive) {
    (void)archive;
    return {};
}

bool Document::CanCloseFrame(Frame* frame) {
    (void)frame;
    // The question is about the document, so the frame makes no difference to the answer.
    return SaveModified();
}

bool Document::SaveModified() {
    // A box's edit that no view has handed over yet must be asked about and saved too.
    StorePendingEdits();
    if (!IsModified())
        return true;
    const QString name = m_pathName.isEmpty() ? m_title : FileNamePart(m_pathName);
    switch (ShowMessage(QString::fromLatin1(strings::kSaveChanges).arg(name), Icon::Exclamation,
                        Buttons::YesNoCancel)) {
    case Answer::Yes:
        return DoFileSave();
    case Answer::No:
        return true;
    default:
        return false;
    }
}

void Document::StorePendingEdits() {
    // Copy: a view may leave the document while it stores.
    const std::vector<View*> views = m_views;
    for (View* v : views)
        v->StorePendingEdits();
}

bool Document::DoFileSave() {
    // A document without a path passes an empty string, which makes DoSave() ask for a name.
    return DoSave(m_pathName);
}

bool Document::DoSave(const QString& path) {
    StorePendingEdits();
    QString target = path;
    if (target.isEmpty()) {
        FilePrompter* prompter = FilePrompter::current();
        if (!prompter)
            return false;
        FilePrompter::Request request;
        request.title = QString::fromLatin1(strings::kSaveAsCaption);
        request.filterName = SaveAsFilterName();
        request.defaultSuffix = SaveAsSuffix();
        request.initialPath = m_pathName.isEmpty() ? m_title : m_pathName;
        request.save = true;
        target = prompter->prompt(request);
        if (target.isEmpty())
            return false;
        // A bare name gets the document's extension, as the file box gives it.
        if (!request.defaultSuffix.isEmpty() && !FileNamePart(target).contains(u'.'))
            target += u'.' + request.defaultSuffix;
    }
    if (!OnSaveDocument(target))
        return false;
    if (target != m_pathName)
        SetPathName(target);
    return true;
}

void Document::OnCloseDocument() {
    DeleteContents();
    // With a template this object is gone after the call, so neither this method nor its caller
    // may use a member afterwards. Without one only the contents are dropped.
    if (m_template)
        m_template->CloseDocument(this); // destroys this document
}

void Document::addView(View* view) {
    // A view listed twice would be updated twice by UpdateAllViews().
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void Document::removeView(View* view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

} // namespace fw
