#pragma once

#include <cstddef>
#include <vector>

// Reaches the questions of a section document by number (1..count) through a remembered
// place in its list, so a view that shows questions near each other (a page, the next page)
// walks only the distance between them, whatever the size of the section. A caller that
// reaches questions in no order (Scramble) asks through a table of every position instead,
// made in one walk. The place and the table are dropped whenever questions left the list
// or the count changed, as a position kept from before might be gone.
template <class Doc> class TQuestionPlace {
public:
    using Position = typename Doc::Position;
    using Question = typename Doc::Question;

    // Question n of doc, or null when there is no such question (or no doc).
    Question* At(Doc* doc, int n) {
        if (!doc || n < 1 || n > doc->GetQuestionCount())
            return nullptr;
        if (!m_place || !m_placeOf.Holds(doc)) {
            m_place = doc->GetFirstQuestionPosition();
            m_number = 1;
            m_placeOf = ListState(doc);
        }
        // From the head when that is nearer than the remembered place.
        if (n < m_number && n - 1 < m_number - n) {
            m_place = doc->GetFirstQuestionPosition();
            m_number = 1;
        }
        while (m_number < n) {
            doc->GetNextQuestion(m_place);
            ++m_number;
        }
        while (m_number > n) {
            doc->GetPrevQuestion(m_place);
            --m_number;
        }
        return doc->GetQuestionAt(m_place);
    }
    // The position of question n, or none.
    Position PositionOf(Doc* doc, int n) { return At(doc, n) ? m_place : Position(); }
    // The position of question n, or none, in constant time once the table is made.
    Position TablePositionOf(Doc* doc, int n) {
        if (!doc || n < 1 || n > doc->GetQuestionCount())
            return Position();
        if (!m_tableOf.Holds(doc)) {
            m_table.clear();
            m_table.reserve(std::size_t(doc->GetQuestionCount()));
            for (Position pos = doc->GetFirstQuestionPosition(); pos;) {
                m_table.push_back(pos);
                doc->GetNextQuestion(pos);
            }
            m_tableOf = ListState(doc);
        }
        return m_table[std::size_t(n - 1)];
    }
    // Starts the next walk from the head of the list and frees the table.
    void Forget() {
        m_place = Position();
        std::vector<Position>().swap(m_table);
        m_tableOf = ListState();
    }

private:
    // What a place or a table was taken from: the document, its count and its removals.
    struct ListState {
        ListState() = default;
        explicit ListState(Doc* doc)
            : doc(doc), count(doc->GetQuestionCount()), generation(doc->ListGeneration()) {}
        bool Holds(Doc* d) const {
            return doc == d && count == d->GetQuestionCount() && generation == d->ListGeneration();
        }
        Doc* doc = nullptr;
        int count = -1;
        unsigned long generation = 0;
    };

    Position m_place;
    int m_number = 0;
    ListState m_placeOf;
    std::vector<Position> m_table;
    ListState m_tableOf;
};
