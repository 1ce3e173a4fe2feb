#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace fw {

class Document;

// Makes documents of one kind and owns the open ones. The widget layer derives from it to
// give every document its frame and views; on its own it makes window-less documents.
class DocTemplate {
public:
    using DocumentFactory = std::function<std::unique_ptr<Document>()>;

    enum class Match { No, AttemptForeign, AttemptNative, AlreadyOpen };

    // filterName is shown in file boxes ("TEST Files (*.idx)"); filterExt is ".idx".
    DocTemplate(QString filterName, QString filterExt, DocumentFactory factory);
    virtual ~DocTemplate();
    DocTemplate(const DocTemplate&) = delete;
    DocTemplate& operator=(const DocTemplate&) = delete;

    const QString& filterName() const { return m_filterName; }
    const QString& filterExt() const { return m_filterExt; }

    // AlreadyOpen (with the document) when an open document has exactly this path,
    // AttemptNative when the extension is the template's (ignoring case), else
    // AttemptForeign.
    Match MatchDocType(const QString& path, Document** openDocument) const;

    // Makes a document, gives it its frame, opens the file (an empty path: a new
    // document) and sets its path. Returns the document (owned by the template) or null
    // when the open failed, in which case nothing of it is left.
    Document* OpenDocumentFile(const QString& path, bool makeVisible = true);

    // Destroys an open document of this template (its frames are closed first).
    void CloseDocument(Document* document);

    const std::vector<std::unique_ptr<Document>>& documents() const { return m_documents; }

    // A path was set on one of this template's documents.
    std::function<void(const QString&)> onPathSet;

protected:
    // Widget layer hooks: make the frame and views for a new document (false fails the
    // open), destroy them again, and show them once the document is read.
    virtual bool CreateFrame(Document& document) {
        (void)document;
        return true;
    }
    virtual void DestroyFrames(Document& document) { (void)document; }
    virtual void InitialUpdateFrame(Document& document, bool makeVisible) {
        (void)document;
        (void)makeVisible;
    }

private:
    std::unique_ptr<Document> takeDocument(Document* document);

    QString m_filterName;
    QString m_filterExt;
    DocumentFactory m_factory;
    std::vector<std::unique_ptr<Document>> m_documents;
};

} // namespace fw
