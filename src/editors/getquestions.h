#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CQxIdxDoc;
class CSectionDoc;
class QWidget;

// Get Questions: copies chosen questions from a section of another test (any test on disk,
// the open one included, as last saved) to the end of the section being edited.
//
// The other test is read as untrusted input through the model: only a regular file of
// sensible size is opened; its records pass the model's checks (type 0..5, extension "."
// and three digits) before any path is built from one; counts and files are read with the
// model's bounds. A test that cannot be read changes nothing.
class CGetQuestions {
public:
    // The scroll range a view sets after appending, first to last question number.
    struct Range {
        int first;
        int last;
        bool operator==(const Range&) const = default;
    };
    // What appending did.
    struct Appended {
        int selected = 0; // chosen lines that named a question
        int added = 0;
        bool skippedDuplicate = false;
        int leftOut = 0; // characters of the texts appended that a box would not take
    };

    // Lines longer than this are cut in the list (and appended whole).
    static constexpr int kMaxLine = 300;

    // Runs the command for target, the section document of the view: the file box (in
    // startFolder), the Section List, the Questions dialog, then the appending. When lines
    // were chosen, target is marked modified and onAppended runs with the scroll range
    // the view sets (none: leave the range as it is) before the view refreshes; the
    // duplicate message follows it. Returns whether lines were chosen. Dialogs run
    // through the modal runner over parent.
    static bool OnGetQuestions(CSectionDoc& target, const QString& startFolder, QWidget* parent,
                               const std::function<void(std::optional<Range>)>& onAppended);

    // The test at path, read as the command reads it (no conversion question, nothing
    // written back); null after "Error reading test *.idx from disk" (or the reader's own
    // message) when it cannot be read.
    static std::unique_ptr<CQxIdxDoc> ReadTest(const QString& path);
    // The section file of the index-th listed section of type in test (see
    // CSectionListDlg), read into a new document of that type, with its question count;
    // null after "Empty section" when it records fewer than one question. A missing or
    // unreadable file gives the type's open message and an empty document.
    static std::unique_ptr<CSectionDoc> ReadSection(CQxIdxDoc& test, int type, int index);
    // One line per question of source, in order, cut to kMaxLine characters: the text (the
    // question of Matching and Identification); for an answer group "ANSWERS:" and, for
    // each choice longer than one character, "    %c) " and the choice.
    static QStringList QuestionLines(CSectionDoc& source);
    // Appends copies of the questions of source at indexes (ascending, of QuestionLines),
    // to target, a document of the same type. With checkDuplicates, a question whose text
    // equals, ignoring ASCII case, that of a question already in target (those appended
    // before it included) is skipped; an answer group never counts as a duplicate. True/
    // False answers go as "1" or "0"; Matching numbers as stored. Each text goes in as a
    // box takes it (fw::StorableText); what is left out is counted.
    static Appended AppendQuestions(CSectionDoc& target, CSectionDoc& source,
                                    const std::vector<int>& indexes, bool checkDuplicates);
    // The view's scroll range for n questions of type after appending.
    static std::optional<Range> ScrollRange(int type, int n);
};
