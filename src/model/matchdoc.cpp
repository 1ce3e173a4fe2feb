#include "model/matchdoc.h"

#include "model/qxsection.h"
#include "fw/core/clock.h"

int CMatchDoc::SectionType() const {
    return kMatching;
}

CMatchDoc::Position CMatchDoc::AddQuestion(const QString& question, const QString& answer,
                                           int number) {
    return AddQuestionObject(std::make_unique<CMatchQuestion>(question, answer, number));
}

bool CMatchDoc::OnUpdateCommand(fw::CommandState& state) {
    // Skips the section table: the Matching view alone decides these commands.
    return fw::Document::OnUpdateCommand(state);
}

std::unique_ptr<CMatchQuestion> CMatchDoc::NewBlankQuestion() const {
    // The number is the C clock's time truncated to an int, as the answer order's seed
    // has always been.
    return std::make_unique<CMatchQuestion>(QString(), QString(),
                                            static_cast<int>(fw::Clock::current().time()));
}
