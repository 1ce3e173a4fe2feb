#pragma once

#include "model/sectiondoc.h"
#include "model/sectionlinewriter.h"
#include "fw/core/oblist.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

// A section document over its question type Q: the ordered question list, which it owns,
// with the list and file operations every section type shares.
//
// Q describes its record in the section file:
//   static constexpr int kLineCount;                        lines per question
//   static std::unique_ptr<Q> FromLines(const QStringList&); a question from kLineCount lines
//   template <class Out> void WriteRecord(Out&) const;      its kLineCount lines to
//                                                           Out's Line(text), Number(n)
// and is copyable. A type's document changes the blank question and the copy when its
// type needs other values (NewBlankQuestion, CopyQuestion).
template <class Q> class TSectionDoc : public CSectionDoc {
public:
    using Question = Q;
    using Position = typename fw::ObList<Q>::Position;

    // None when the list is empty.
    Position GetFirstQuestionPosition() { return m_questions.head(); }
    // The question at pos (which must be a position); pos moves to the next one, none
    // after the last.
    Q* GetNextQuestion(Position& pos) { return m_questions.getNext(pos); }
    // The question at pos; pos moves to the previous one, none before the first.
    Q* GetPrevQuestion(Position& pos) { return m_questions.getPrev(pos); }
    Q* GetQuestionAt(Position pos) const { return m_questions.getAt(pos); }
    // Stores question at pos and hands back the one it replaces.
    std::unique_ptr<Q> SetQuestionAt(Position pos, std::unique_ptr<Q> question) {
        return m_questions.setAt(pos, std::move(question));
    }
    // Exchanges the questions at two positions.
    void SwapQuestions(Position a, Position b) { m_questions.swapAt(a, b); }
    int GetQuestionCount() const override { return m_questions.size(); }
    // Changes whenever questions leave the list: positions kept from before may be gone.
    unsigned long ListGeneration() const { return m_questions.removals(); }

    // Inserts a question with the type's blank values after pos, or at the end when pos
    // is none. Returns its position.
    Position InsertQuestionAfter(Position pos) {
        return m_questions.insertAfter(pos, NewBlankQuestion());
    }
    // Deletes the question at pos.
    void DeleteQuestion(Position pos) { m_questions.removeAt(pos); }
    // Appends question; the document owns it from now on.
    Position AddQuestionObject(std::unique_ptr<Q> question) {
        return m_questions.addTail(std::move(question));
    }
    // Empties the list and hands every question to the caller, in order.
    std::vector<std::unique_ptr<Q>> DetachAllQuestions() { return m_questions.detachAll(); }
    // Appends copies of the questions of source at positions[0] .. positions[n - 1], in
    // that order; nothing for n <= 0, and never past the end of positions.
    void CopyQuestions(const std::vector<Position>& positions, int n, TSectionDoc& source) {
        const qsizetype count = std::min<qsizetype>(n, qsizetype(positions.size()));
        for (qsizetype i = 0; i < count; ++i)
            m_questions.addTail(CopyQuestion(*source.GetQuestionAt(positions[size_t(i)])));
    }

    void DeleteContents() override { m_questions.clear(); }

    bool LoadFile(int count) override {
        // Each question is made as its lines are read; they join the list once the read
        // is over, so a read that runs out of memory adds none.
        std::vector<std::unique_ptr<Q>> read;
        return ReadRecords(
            Q::kLineCount, count,
            [&read](QStringList&& lines) { read.push_back(Q::FromLines(lines)); },
            [this, &read] {
                for (std::unique_ptr<Q>& question : read)
                    m_questions.addTail(std::move(question));
            });
    }

    bool SaveFile() override {
        // Each record encoded as it is made, never the whole section held twice.
        return WriteLines([this](SectionLineWriter& out) {
            for (const std::unique_ptr<Q>& question : m_questions)
                question->WriteRecord(out);
        });
    }

protected:
    TSectionDoc() = default;
    explicit TSectionDoc(const QString& path) : CSectionDoc(path) {}

    // The question InsertQuestionAfter inserts.
    virtual std::unique_ptr<Q> NewBlankQuestion() const { return std::make_unique<Q>(); }
    // The question CopyQuestions appends for source.
    virtual std::unique_ptr<Q> CopyQuestion(const Q& source) const {
        return std::make_unique<Q>(source);
    }

    fw::ObList<Q> m_questions;
};
