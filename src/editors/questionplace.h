#pragma once

// Reaches the questions of a section document by number (1..count) through a remembered
// place in its list, so a view that shows questions near each other (a page, the next page)
// walks only the distance between them, whatever the size of the section. The place is
// dropped whenever questions left the list or the count changed, as a position kept from
// before might be gone.
template <class Doc> class TQuestionPlace {
public:
    using Position = typename Doc::Position;
    using Question = typename Doc::Question;

    // Question n of doc, or null when there is no such question (or no doc).
    Question* At(Doc* doc, int n) {
        if (!doc || n < 1 || n > doc->GetQuestionCount())
            return nullptr;
        if (!m_place || m_doc != doc || m_count != doc->GetQuestionCount() ||
            m_generation != doc->ListGeneration()) {
            m_place = doc->GetFirstQuestionPosition();
            m_number = 1;
            m_doc = doc;
            m_count = doc->GetQuestionCount();
            m_generation = doc->ListGeneration();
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
    // Starts the next walk from the head of the list.
    void Forget() { m_place = Position(); }

private:
    Position m_place;
    int m_number = 0;
    Doc* m_doc = nullptr;
    int m_count = -1;
    unsigned long m_generation = 0;
};
