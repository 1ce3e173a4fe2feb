#pragma once

#include "commandtarget.h"

namespace fw {

class Document;

// One view of a document. Attaching and detaching keep the document's view list right;
// a view that is destroyed leaves its document on its own.
class View : public CommandTarget {
public:
    View() = default;
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    Document* GetDocument() const { return m_document; }
    // Leaves the old document (if any) and joins the new one (may be null).
    void SetDocument(Document* document);

    // The view's frame was just made and its document read: the first chance to fill the
    // view. By default the same as an update from the document itself.
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
    // The document changed. sender is the view that caused it (none when the document
    // itself did); hint and hintObject say what, by the caller's convention.
    virtual void OnUpdate(View* sender, long hint, void* hintObject) {
        (void)sender;
        (void)hint;
        (void)hintObject;
    }
    // The document was just saved: the view's next edit must mark it modified again.
    virtual void OnDocumentSaved() {}
    // Puts what the user typed into the view and the view has not yet handed to the
    // document into the document, as a change of page would, showing nothing anew. Called
    // before the document is saved or closed and before any command that reads it.
    virtual void StorePendingEdits() {}

private:
    friend class Document;
    Document* m_document = nullptr;
};

} // namespace fw
