#pragma once

#include "model/matchquestion.h"
#include "model/tsectiondoc.h"

// A Matching section. Its window leaves every command to its view (File New and Open stay
// available there).
class CMatchDoc : public TSectionDoc<CMatchQuestion> {
public:
    CMatchDoc() = default;
    explicit CMatchDoc(const QString& path) : TSectionDoc(path) {}

    int SectionType() const override;
    // Appends a pair of question, answer and number.
    Position AddQuestion(const QString& question, const QString& answer, int number);
    // The position of that pair object, none when the section does not hold it.
    Position FindQuestion(const CMatchQuestion* question) { return m_questions.find(question); }
    CMatchQuestion* GetMatchQuestion(Position pos) const { return GetQuestionAt(pos); }

    bool OnUpdateCommand(fw::CommandState& state) override;

protected:
    // A new pair is numbered with the current time.
    std::unique_ptr<CMatchQuestion> NewBlankQuestion() const override;
};
