#include "editors/getquestions.h"

#include "editors/questionsdlg.h"
#include "editors/sectionlistdlg.h"
#include "model/qxidxdoc.h"
#include "model/sectiondoc.h"
#include "model/visitsection.h"
#include "fw/core/archivereader.h"
#include "fw/core/ctext.h"
#include "fw/core/filehelpers.h"
#include "fw/core/fileprompter.h"
#include "fw/core/inputlimits.h"
#include "fw/core/messagesink.h"
#include "fw/core/result.h"
#include "fw/core/storabletext.h"
#include "fw/ui/modalrunner.h"

#include "getquestionsdialogs.h"
#include "messagecatalogue.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

void Show(const char* text, fw::Icon icon) {
    fw::ShowMessage(QString::fromLatin1(text), icon);
}

// The KeyText overloads give the templates below one name for the text that identifies a question,
// whatever its field is called. The reference points into the question and lasts no longer than it
// does.
const QString& KeyText(const CEssayQuestion& q) {
    return q.m_strText;
}
const QString& KeyText(const CMultQuestion& q) {
    return q.m_strText;
}
const QString& KeyText(const CMatchQuestion& q) {
    return q.m_strQuestion;
}
const QString& KeyText(const CTfQuestion& q) {
    return q.m_strText;
}
const QString& KeyText(const CIdentQuestion& q) {
    return q.m_strQuestion;
}
const QString& KeyText(const CGroupQuestion& q) {
    return q.m_strText;
}

// Answer groups share one fixed text, so comparing texts would take every group after the first
// for a duplicate. This overload is preferred to the template for group questions.
bool NeverDuplicate(const CGroupQuestion& q) {
    return fw::CEqualsIgnoreCase(q.m_strText, CGroupQuestion::kAnswerGroupText);
}
template <class Q> bool NeverDuplicate(const Q&) {
    return false;
}

void Add(CEssayDoc& doc, const CEssayQuestion& q) {
    doc.AddQuestion(q.m_strText, q.m_strAnswer);
}
void Add(CMultDoc& doc, const CMultQuestion& q) {
    doc.AddQuestion(q.m_strText, q.m_strChoices, q.m_nAnswer);
}
void Add(CMatchDoc& doc, const CMatchQuestion& q) {
    doc.AddQuestion(q.m_strQuestion, q.m_strAnswer, q.m_nNumber);
}
// GetQuestion gives the answer as a letter, while AddQuestion is passed "1" or "0"; anything other
// than "T" goes in as "0".
void Add(CTfDoc& doc, const CTfQuestion& q) {
    QString text;
    QString answer;
    q.GetQuestion(text, answer);
    doc.AddQuestion(text, answer == u"T" ? QStringLiteral("1") : QStringLiteral("0"));
}
void Add(CIdentDoc& doc, const CIdentQuestion& q) {
    doc.AddQuestion(q.m_strQuestion, q.m_strAnswer);
}
void Add(CGroupDoc& doc, const CGroupQuestion& q) {
    doc.AddQuestion(q.m_strText, q.m_strChoices, q.m_nAnswer);
}

// Choices "Red", "", "Blue" give "ANSWERS:    A) Red    C) Blue". Ordinary group questions show
// their text, as the other types do through the template.
QString Line(const CGroupQuestion& q) {
    if (!q.IsAnswerGroup())
        return q.m_strText;
    QString line = QStringLiteral("ANSWERS:");
    for (int i = 0; i < CGroupQuestion::kChoiceCount; ++i) {
        const QString& choice = q.m_strChoices[size_t(i)];
        if (choice.size() > 1)
            line += QStringLiteral("    %1) ").arg(QChar(u'A' + i)) + choice;
    }
    return line;
}
template <class Q> QString Line(const Q& q) {
    return KeyText(q);
}

// q as the boxes would take its texts: another test's file may hold what a box never
// takes (control characters); leftOut counts what was left out.
template <class Q> std::unique_ptr<Q> Storable(const Q& q, int& leftOut) {
    QStringList lines = q.ToLines();
    for (QString& line : lines) {
        fw::StorableText::Admitted admitted = fw::StorableText::Admit(line, fw::limits::kTextLine);
        leftOut += admitted.leftOut;
        line = std::move(admitted.text);
    }
    return Q::FromLines(lines);
}

// Turns the document's position-based list into a vector, so that a line number can be used as an
// index. The document keeps ownership: the pointers hold only while it and its questions live.
template <class Doc> std::vector<typename Doc::Question*> QuestionsOf(Doc& doc) {
    std::vector<typename Doc::Question*> out;
    out.reserve(size_t(doc.GetQuestionCount()));
    for (auto pos = doc.GetFirstQuestionPosition(); pos;)
        out.push_back(doc.GetNextQuestion(pos));
    return out;
}

} // namespace

std::unique_ptr<CQxIdxDoc> CGetQuestions::ReadTest(const QString& path) {
    const QFileInfo info(path);
    QFile file(path);
    // A FIFO or device would block or never end; a huge file is no index.
    if (!fw::OpenRegularFile(file, fw::limits::kIndexFile)) {
        Show(qx::msg::kErrorReadingIdx, fw::Icon::Exclamation);
        return nullptr;
    }
    fw::ArchiveReader reader(file);
    auto test = std::make_unique<CQxIdxDoc>();
    // completeBaseName drops only the last suffix, so "unit.1.idx" gives "unit.1". Name and folder
    // are set before the index is loaded.
    test->SetNameAndDir(info.completeBaseName(), info.absolutePath() + u'/');
    test->m_bConfirmConversion = false;
    // Running out of memory while loading comes back as a failed status too, so it ends in the
    // same branch as a bad file.
    const fw::Status read = fw::FailIfOutOfMemory([&] { return test->LoadIndex(reader); });
    if (!read) {
        // An error of kind Reported has already been shown to the user; a second message would
        // only repeat it.
        if (read.error().kind != fw::ErrorKind::Reported)
            Show(qx::msg::kErrorReadingIdx, fw::Icon::Exclamation);
        return nullptr;
    }
    return test;
}

std::unique_ptr<CSectionDoc> CGetQuestions::ReadSection(CQxIdxDoc& test, int type, int index) {
    const CQxSection* chosen = nullptr;
    int listed = 0;
    for (CQxIdxDoc::SectionPosition pos = test.GetFirstSectionPosition(); pos;) {
        const CQxSection* section = test.GetNextSection(pos);
        // listed goes up only for valid sections of the wanted type, because the tests before it
        // short-circuit. With types 0, 1, 0, all valid, type 0 and index 1 pick the third section.
        // The tests must agree with what the Section List shows, or the wrong section is read.
        if (section->IsValid() && section->GetType() == type && listed++ == index) {
            chosen = section;
            break;
        }
    }
    if (!chosen)
        return nullptr;
    // A negative count is one nobody knows: the file is read to its end.
    if (chosen->GetCount() == 0) {
        Show(qx::msg::kEmptySection, fw::Icon::Information);
        return nullptr;
    }
    const QString path = test.GetSectionPath(*chosen);
    std::unique_ptr<CSectionDoc> source = CSectionDoc::Create(type, path);
    if (!source)
        return nullptr;
    // When the file is missing, the message is shown and the new document is still returned, so
    // the command goes on with an empty list of questions.
    if (QFileInfo(path).isFile())
        source->LoadFile(chosen->GetCount());
    else // never open a FIFO or device in its place: it could block for ever
        fw::ShowMessage(QString::fromLatin1(qx::msg::kSectionFile[type].open), fw::Icon::Stop);
    return source;
}

QStringList CGetQuestions::QuestionLines(CSectionDoc& source) {
    // VisitSection passes the document in its concrete type, which lets the compiler pick the
    // matching Line overload.
    return VisitSection(source, [](auto& doc) {
        QStringList lines;
        lines.reserve(doc.GetQuestionCount());
        for (const auto* question : QuestionsOf(doc))
            lines.append(Line(*question).left(kMaxLine));
        return lines;
    });
}

CGetQuestions::Appended CGetQuestions::AppendQuestions(CSectionDoc& target, CSectionDoc& source,
                                                       const std::vector<int>& indexes,
                                                       bool checkDuplicates) {
    if (target.SectionType() != source.SectionType())
        return {};
    return VisitSection(target, [&](auto& to) {
        using Doc = std::remove_reference_t<decltype(to)>;
        auto& from = static_cast<Doc&>(source);
        // One pass over each list, then a set: the pick stays linear in the sizes.
        const auto questions = QuestionsOf(from);
        QSet<QString> known;
        if (checkDuplicates) {
            known.reserve(to.GetQuestionCount() + qsizetype(indexes.size()));
            for (const auto* question : QuestionsOf(to))
                known.insert(fw::CFoldCase(KeyText(*question)));
        }
        Appended result;
        for (const int index : indexes) {
            if (index < 0 || size_t(index) >= questions.size())
                continue;
            ++result.selected;
            const auto& question = *questions[size_t(index)];
            if (checkDuplicates && !NeverDuplicate(question)) {
                // The key the questions' own comparison (ASCII letters without case) matches by.
                const QString key = fw::CFoldCase(KeyText(question));
                if (known.contains(key)) {
                    result.skippedDuplicate = true;
                    continue;
                }
                known.insert(key);
            }
            Add(to, *Storable(question, result.leftOut));
            ++result.added;
        }
        return result;
    });
}

// The last scroll position is the first question of the last full page where three are shown at
// once: with 10 Essay questions the range is 1 to 8, and position 8 shows 8, 9 and 10. With 3
// questions, Multiple Choice and True/False get 1 to 3 and the other types get none.
std::optional<CGetQuestions::Range> CGetQuestions::ScrollRange(int type, int n) {
    switch (type) {
    case kMultipleChoice:
        return Range{1, n};
    case kTrueFalse:
        return n <= 3 ? Range{1, n} : Range{1, n - 2};
    default:
        if (n > 3)
            return Range{1, n - 2};
        return std::nullopt;
    }
}

bool CGetQuestions::OnGetQuestions(CSectionDoc& target, const QString& startFolder, QWidget* parent,
                                   const std::function<void(std::optional<Range>)>& onAppended) {
    const int type = target.SectionType();
    fw::FilePrompter* prompter = fw::FilePrompter::current();
    if (!prompter)
        return false;
    fw::FilePrompter::Request request;
    request.filterName = QStringLiteral("Index (*.idx)");
    request.defaultSuffix = QStringLiteral("idx");
    request.initialPath = startFolder;
    request.save = false;
    const QString path = prompter->prompt(request);
    if (path.isEmpty())
        return false;

    std::unique_ptr<CSectionDoc> source;
    {
        std::unique_ptr<CQxIdxDoc> test = ReadTest(path);
        if (!test)
            return false;
        if (CSectionListDlg::Lines(*test, type).isEmpty()) {
            Show(qx::msg::kNoSectionsOfType, fw::Icon::Exclamation);
            return false;
        }
        CSectionListDlg sections(parent);
        sections.m_pIdxDoc = test.get();
        sections.m_nType = type;
        if (ModalRunner::run(sections) != QDialog::Accepted || sections.m_nSelected < 0)
            return false;
        source = ReadSection(*test, type, sections.m_nSelected);
        if (!source)
            return false;
    }

    const QStringList lines = QuestionLines(*source);
    CQuestionsDlg questions(parent);
    questions.m_pList = &lines;
    questions.m_strTypeName = QString::fromLatin1(qx::res::kQuestionsTypeNames[type]);
    if (ModalRunner::run(questions) != QDialog::Accepted || questions.m_nSelCount == 0)
        return false;

    const Appended appended =
        AppendQuestions(target, *source, questions.m_nSelection, questions.m_bCheckDuplicates);
    target.SetModifiedFlag();
    if (onAppended)
        onAppended(ScrollRange(type, target.GetQuestionCount()));
    if (appended.leftOut > 0)
        Show(qx::msg::kCharactersLeftOut, fw::Icon::Exclamation);
    if (appended.skippedDuplicate)
        Show(qx::msg::kDuplicatesNotAdded, fw::Icon::Information);
    return true;
}
