#pragma once

#include "commandtarget.h"
#include "result.h"

#include <QString>

#include <vector>

namespace fw {

class Archive;
class DocTemplate;
class Frame;
class View;

// The document half of document/view: a path and title, a modified flag, the views that
// show it, and the open, save and close steps that concrete documents refine.
class Document : public CommandTarget {
public:
    Document() = default;
    virtual ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const QString& GetPathName() const { return m_pathName; }
    // Sets the path and makes the title the file name; tells the template (which may add
    // the path to the recent-file list).
    virtual void SetPathName(const QString& path, bool addToRecent = true);
    const QString& GetTitle() const { return m_title; }
    virtual void SetTitle(const QString& title);

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    // Views, in the order they joined.
    const std::vector<View*>& GetViews() const { return m_views; }
    View* GetFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
    // Calls OnUpdate on every view but the sender.
    void UpdateAllViews(View* sender, long hint = 0, void* hintObject = nullptr);

    // Frames showing this document; the widget layer keeps the list.
    void AddFrame(Frame* frame);
    void RemoveFrame(Frame* frame);
    const std::vector<Frame*>& GetFrames() const { return m_frames; }
    void UpdateFrameCounts();

    DocTemplate* GetDocTemplate() const { return m_template; }
    void SetDocTemplate(DocTemplate* docTemplate) { m_template = docTemplate; }

    // Empties the document (default: nothing, title and path stay).
    virtual void DeleteContents() {}
    // A new, empty document: DeleteContents, clear the modified flag.
    virtual bool OnNewDocument();
    // Opens the file, empties the document and reads it through Serialize. A file that
    // cannot be opened or read is reported (unless Serialize already did) and gives false;
    // the document is then left empty. Only a regular file of at most MaxFileBytes() bytes
    // is opened, and running out of memory while reading is a failed read.
    virtual bool OnOpenDocument(const QString& path);
    // Writes through a temporary file that replaces path only when Serialize and the
    // commit succeed; then clears the modified flag. On failure the old file is whole,
    // the error is reported (unless Serialize already did) and the flag stays.
    virtual bool OnSaveDocument(const QString& path);
    // Reads or writes the contents. The default does nothing and succeeds.
    virtual Status Serialize(Archive& archive);

    // Whether the frame may close: the default offers to save a modified document.
    virtual bool CanCloseFrame(Frame* frame);
    // The views' pending edits stored first (StorePendingEdits), then "Save changes to
    // %1?" with Yes/No/Cancel when modified: Yes saves (asking for a name when there is
    // none), No discards, Cancel refuses. True when closing may go on.
    virtual bool SaveModified();
    // Every view hands the document what the user typed and it still holds
    // (View::StorePendingEdits).
    void StorePendingEdits();
    // Save to the current path, or Save As when there is none. True when saved.
    bool DoFileSave();
    // Save under path; an empty path asks for one first. The views' pending edits are
    // stored before anything else. Sets the new path on success.
    bool DoSave(const QString& path);

    // Called when the last frame closes: DeleteContents, then the template destroys it.
    virtual void OnCloseDocument();

protected:
    // The file type the Save As box offers ("TEST Files (*.idx)") and the extension, without
    // its dot, that a name typed without one gets.
    virtual QString SaveAsFilterName() const { return {}; }
    virtual QString SaveAsSuffix() const { return {}; }
    // The largest file OnOpenDocument reads (default: no limit beyond a regular file).
    virtual qint64 MaxFileBytes() const;

private:
    friend class View;
    void addView(View* view);
    void removeView(View* view);

    QString m_pathName;
    QString m_title;
    bool m_modified = false;
    std::vector<View*> m_views;
    std::vector<Frame*> m_frames;
    DocTemplate* m_template = nullptr;
};

} // namespace fw
