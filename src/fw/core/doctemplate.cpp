/*
 * Creates, finds and closes documents of one kind and owns them through m_documents. Opening runs
 * factory, frame, read, path and display in that order, and undoes the earlier steps when the
 * frame or the read fails. Closing and both failure paths end in takeDocument(), whose discarded
 * result destroys the document.
 */
#include "fw/core/doctemplate.h"

#include "fw/core/document.h"
#include "fw/core/filehelpers.h"

#include <algorithm>

namespace fw {

DocTemplate::DocTemplate(QString filterName, QString filterExt, DocumentFactory factory)
    : m_filterName(std::move(filterName)), m_filterExt(std::move(filterExt)),
      m_factory(std::move(factory)) {}

DocTemplate::~DocTemplate() = default;

DocTemplate::Match DocTemplate::MatchDocType(const QString& path, Document** openDocument) const {
    if (openDocument)
        *openDocument = nullptr;
    // Open documents are checked first, so a file already open is reported as such whatever its
    // extension.
    for (const auto& doc : m_documents) {
        if (doc->GetPathName() == path) {
            if (openDocument)
                *openDocument = doc.get();
            return Match::AlreadyOpen;
        }
    }
    const QString ext = FileExtension(path);
    if (!ext.isEmpty() && !m_filterExt.isEmpty() &&
        ext.compare(m_filterExt, Qt::CaseInsensitive) == 0)
        return Match::AttemptNative;
    return Match::AttemptForeign;
}

Document* DocTemplate::OpenDocumentFile(const QString& path, bool makeVisible) {
    std::unique_ptr<Document> owned = m_factory();
    if (!owned)
        return nullptr;
    Document* doc = owned.get();
    doc->SetDocTemplate(this);
    // The list owns the document from here on. doc stays valid because only the owning pointer
    // moves, and CreateFrame() already finds the document in documents().
    m_documents.push_back(std::move(owned));
    if (!CreateFrame(*doc)) {
        takeDocument(doc);
        return nullptr;
    }
    const bool opened = path.isEmpty() ? doc->OnNewDocument() : doc->OnOpenDocument(path);
    if (!opened) {
        // Frames go first, while the document they were made for still exists.
        DestroyFrames(*doc);
        takeDocument(doc);
        return nullptr;
    }
    // Set only after a good read, so a file that failed to open is not announced here.
    if (!path.isEmpty())
        doc->SetPathName(path);
    InitialUpdateFrame(*doc, makeVisible);
    return doc;
}

void DocTemplate::CloseDocument(Document* document) {
    DestroyFrames(*document);
    takeDocument(document);
}

std::unique_ptr<Document> DocTemplate::takeDocument(Document* document) {
    auto it = std::find_if(m_documents.begin(), m_documents.end(),
                           [document](const auto& d) { return d.get() == document; });
    if (it == m_documents.end())
        return nullptr;
    // Moved out before the erase, so the document's destructor runs when the list no longer holds
    // it. A pointer not in the list gives null and changes nothing.
    std::unique_ptr<Document> out = std::move(*it);
    m_documents.erase(it);
    return out; // destroyed by the caller's discard
}

} // namespace fw
