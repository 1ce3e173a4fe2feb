#pragma once

#include "fw/core/document.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CQxIdxDoc;
class SectionLineWriter;

// What the six section documents share whatever their question type: the section file's
// path, the test the section belongs to, and the save, close, title and command steps of
// a section window. The question list lives in TSectionDoc<Q>.
//
// A window document gets its path and owner from the test window after it opens; a
// temporary document (printing, batch tests, Get Questions) is made with its path only
// (Create) and never has an owner.
class CSectionDoc : public fw::Document {
public:
    ~CSectionDoc() override;

    // A new, empty document of section type 0..5 on path; null for any other type.
    static std::unique_ptr<CSectionDoc> Create(int type, const QString& path);

    void SetFilePath(const QString& path) { m_strFilePath = path; }
    const QString& GetFilePath() const { return m_strFilePath; }
    // The test this section belongs to; not owned, may be null.
    void SetIdxDoc(CQxIdxDoc* idxDoc) { m_pIdxDoc = idxDoc; }
    CQxIdxDoc* GetIdxDoc() const { return m_pIdxDoc; }

    // The section type code, 0..5.
    virtual int SectionType() const = 0;
    // Appends count questions read from the section file: none for a count of 0, every
    // complete question the file holds for a negative count (one nobody knows). The file
    // is looked for ignoring case when it does not exist as spelled, and the path then
    // takes the spelling found. False, after the type's open message, when the file cannot
    // be opened or fails while being read; the questions read whole before a failure are
    // kept. A file that ends early gives the complete questions it holds. Only a regular
    // file within fw::limits is read; running out of memory shows the type's memory
    // message instead and keeps nothing.
    //
    // A file that was not read whole (any failure above) makes the document read-only.
    virtual bool LoadFile(int count) = 0;
    // Set when the section file was not read whole (a read failure, a limit, running out of
    // memory): what was read is shown, but the file is never written over, the title says
    // so, and the index's count for the section is never changed through this document.
    bool IsReadOnly() const { return m_bReadOnly; }
    // Rewrites the section file from the whole list. False, after the type's save message,
    // when the file could not be written; the old file is then whole.
    virtual bool SaveFile() = 0;
    // Writes the lines that lines hands its writer to the section file, encoded as they
    // come; reports failures as SaveFile says. The list is neither written nor changed, so
    // questions another document holds (their WriteRecord) are written without copies.
    // lines may be called more than once for one file; each call hands the whole file.
    bool WriteLines(const std::function<void(SectionLineWriter&)>& lines);
    virtual int GetQuestionCount() const = 0;

    // The title followed, without a blank, by the type's suffix: "MATH.001(Essay)"; a
    // read-only document's then says it is read-only.
    void SetTitle(const QString& title) override;
    // Always writes the section file (path is ignored): the views store their edits
    // first, then the file is written through the owner's SaveSection (which keeps the
    // index's count in step) and the document marked clean. False, with the document
    // still modified and the old count kept, when the file could not be written. A
    // read-only document writes nothing: false after its message.
    bool OnSaveDocument(const QString& path) override;
    // A read-only document has nothing that could be saved: closing goes on, unasked.
    bool SaveModified() override;
    // The save prompt first; when the window may close, the owner's section record with
    // this file's extension loses its open flag.
    bool CanCloseFrame(fw::Frame* frame) override;
    // Enables the text and question commands and disables New and Open.
    bool OnUpdateCommand(fw::CommandState& state) override;

protected:
    CSectionDoc() = default;
    explicit CSectionDoc(QString path) : m_strFilePath(std::move(path)) {}

    // Reads up to count records of linesPerRecord lines and hands each complete one to
    // take as it is read, in file order; then, unless the memory ran out (when what take
    // got is to be dropped), calls keep before any failure is reported as LoadFile says.
    bool ReadRecords(int linesPerRecord, int count, const std::function<void(QStringList&&)>& take,
                     const std::function<void()>& keep);
    QString m_strFilePath;
    CQxIdxDoc* m_pIdxDoc = nullptr;

private:
    bool m_bReadOnly = false;
    QString m_strName; // the title before its suffixes
};
