#pragma once

#include "model/pagesettings.h"
#include "model/qxsection.h"

#include "fw/core/document.h"
#include "fw/core/oblist.h"
#include "fw/core/result.h"

#include <QString>

#include <functional>
#include <vector>

namespace fw {
class Archive;
class ArchiveReader;
class ArchiveWriter;
class Frame;
} // namespace fw

// The document of one test: its folder and base name, the ordered section records and the
// page settings. The index file (".idx") holds the page settings and the records; every
// section's questions live in their own file, folder + base name + the section's extension.
//
// Opening fails as a whole: a read error or a file that ends inside the page settings
// leaves no document behind. Saving goes through a temporary file, so a failed save keeps
// the old index, the old name and folder, and the modified flag.
class CQxIdxDoc : public fw::Document {
public:
    using SectionPosition = fw::ObList<CQxSection>::Position;

    CQxIdxDoc() = default;

    // Print without the print dialog (set by Print Batch on its tests).
    bool m_bPrintNoDialog = false;
    // Ask before reading a version 1.x index (cleared for tests read behind the scenes).
    bool m_bConfirmConversion = true;

    // The first section's position; none when the test has no sections.
    SectionPosition GetFirstSectionPosition();
    // The section at pos; pos moves on to the next one (none after the last).
    CQxSection* GetNextSection(SectionPosition& pos);
    // The position of the index-th section (from 0); none when there is no such section.
    SectionPosition GetSectionPosition(int index) { return m_sectionList.findIndex(index); }
    // The first record that passed the checks whose extension equals ext exactly: the
    // record of a section file's window (its open mark and its count). Null when there is
    // none or ext is empty. An index edited by hand may name one file twice; the first
    // record then stands for the file.
    CQxSection* FindSection(const QString& ext);
    bool HasNoSections() const { return m_sectionList.empty(); }
    const fw::ObList<CQxSection>& Sections() const { return m_sectionList; }

    // Folder (with its trailing '/') + base name.
    QString GetTestPath() const { return m_strDir + m_strName; }
    QString GetDir() const { return m_strDir; }
    // dir must end with '/' (or be empty for the current folder).
    void SetNameAndDir(const QString& name, const QString& dir);
    // The section's file: test path + extension, or the file of that name in another
    // letters' case when only such a one exists and no other test of the folder owns it
    // (FindTestFile). Empty for a record that failed the checks
    // on reading (never build a path from one).
    QString GetSectionPath(const CQxSection& section) const;

    // Appends a closed section and marks the test modified.
    SectionPosition AddSection(qint16 type, qint16 count, const QString& title, const QString& ext);
    // Removes the section's file and record and saves the index at once. Refused ("The
    // section is open") for an open section, and ("Unable to delete file") when the file
    // exists and cannot be removed; a missing file counts as removed, and a record that
    // failed the checks is dropped without touching any file. Returns whether the record
    // was removed (the save reports its own failure).
    bool DeleteSection(SectionPosition pos);
    // Moves section to just before `before`; to the head when `before` is not in the list or
    // is section itself. Marks the test modified.
    void MoveSection(CQxSection* section, CQxSection* before);
    // A section document has written its file at path with count questions: the record
    // FindSection gives for the path's extension (from its last '.') gets the count,
    // the first view refreshes and the index is saved at once. Returns whether that save
    // succeeded.
    bool UpdateSectionCount(const QString& path, int count);
    // Saves a section: writeFile writes its file at path with count questions (showing its
    // own message when it fails), and the record gets the count as UpdateSectionCount gives
    // it. The two writes are ordered so that at no moment does the index count fewer
    // questions than the file holds: a record that grows is saved before the file, one that
    // shrinks after it. Whenever the program stops, the section then reads back with its
    // old or its new questions (reading ends with the file), never with some of them
    // hidden. When the index cannot be saved first, the file is not written; when the
    // file cannot be written, the record gets its old count back. Returns whether the file
    // was written.
    bool SaveSection(const QString& path, int count, const std::function<bool()>& writeFile);
    // A section window has read count questions for section: a record that counts otherwise
    // (a save cut short, a count nobody knows) shows the real number from now on, and the
    // next save of the index stores it.
    void SectionRead(CQxSection& section, int count);
    // The count a record stores for count questions: -1, a count nobody knows (the whole
    // file is read), for more than a record can hold.
    static qint16 RecordCount(int count);

    // Copies every field of the test's page settings into settings.
    void GetPageSettings(CPageSettings& settings) const;
    // Takes every field of settings; marks the test modified.
    void SetPageSettings(const CPageSettings& settings);
    // The normal print font's face name; empty when no printer font has been chosen.
    QString GetNormalFontFaceName() const;
    // The standard page settings (title, teacher and class stay).
    void SetDefaultPageSettings();

    // Writes the index of a batch test, folder + name + ".idx": this test's page settings
    // and, for each section whose wanted count (counts[i] for the i-th section) is above
    // zero, a record with the same type and title, min(count, wanted) questions and the
    // extensions .001, .002 ... in order. Records that failed the checks are left out.
    // Returns false after showing why the file could not be written.
    bool MakeSubsetTest(const QString& name, const std::vector<int>& counts);

    // Writes the index body (version 2). On a write error shows "Error saving test Index to
    // disk" (or the page-settings message) once and fails with Reported.
    fw::Status StoreIndex(fw::ArchiveWriter& writer);
    // Reads an index body (version 2, or 1.x with its ".hed" file after the conversion
    // question) and appends its records to the (empty) section list. Fails with Reported
    // after its own message (or after a No to the question, silently), otherwise with the
    // reader's error for the caller to report (EndOfFile when the data ends inside the page
    // settings or inside a section record); no record is appended on failure.
    fw::Status LoadIndex(fw::ArchiveReader& reader);
    // Reads the version 1.x standard-heading file (test path + ".hed", found ignoring case)
    // into the page settings; the standard settings when there is none. Fails when the file
    // cannot be opened or read, or ends inside its first three fields.
    fw::Status ReadStandardHeading();
    // Reads the version 1.x title and records from the start of the data.
    fw::Status ReadVersion1Sections(fw::ArchiveReader& reader);
    // The page-settings block; on a write error shows "Error saving standard heading to
    // disk" and fails with Reported.
    fw::Status WritePageSettings(fw::ArchiveWriter& writer);
    // The page-settings block, taken only when read whole. A device error shows "Error
    // reading test *.idx from disk" and fails with Reported; a block that ends early fails
    // with EndOfFile.
    fw::Status ReadPageSettings(fw::ArchiveReader& reader);

    // Writes this test's page settings as the settings template. Returns false after its
    // message; the old template then stays whole.
    bool SaveDefaultTemplate();

    fw::Status Serialize(fw::Archive& archive) override;
    bool OnOpenDocument(const QString& path) override;
    // Under another test path (Save As) the save is refused while a section is open or
    // while another window shows the test of that path; otherwise every section file is
    // copied first. When a copy or the index fails, the copies this save created are
    // removed again (a file that was there before stays).
    bool OnSaveDocument(const QString& path) override;
    // Page settings for a new test: the settings template when there is one, else the
    // standard ones. A template that cannot be read is reported, the test then takes the
    // standard settings and false is returned.
    bool OnNewDocument() override;
    void DeleteContents() override;
    // Refused ("You must close all sections before closing the index") while a section is
    // open; otherwise offers to save.
    bool CanCloseFrame(fw::Frame* frame) override;

protected:
    // Save As offers test indexes and gives a bare name ".idx".
    QString SaveAsFilterName() const override;
    QString SaveAsSuffix() const override;
    qint64 MaxFileBytes() const override;

private:
    bool AnySectionOpen() const;
    // Another open test of this document's template on testPath, or whose index is the
    // file at indexPath; null when there is none.
    const fw::Document* OpenTestAt(const QString& testPath, const QString& indexPath) const;
    bool ReadTemplate(const QString& path);

    QString m_strName;
    QString m_strDir;
    fw::ObList<CQxSection> m_sectionList;
    CPageSettings m_pageSettings;
};
