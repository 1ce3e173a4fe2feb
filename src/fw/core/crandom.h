#pragma once

#include <cstddef>
#include <utility>

namespace fw {

// The Microsoft C library's rand() (state * 214013 + 2531011, result bits 16..30), so a
// seed gives the same shuffles and answer orders as tests made with it on Windows.
class CRandom {
public:
    static constexpr int kRandMax = 0x7FFF;

    explicit CRandom(unsigned seed = 1) : m_state(seed) {}
    void srand(unsigned seed) { m_state = seed; }
    int rand() {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFF);
    }

    // The one generator the program shares, as the C library's global rand() was.
    static CRandom& global();

    // The shuffle of batch tests and of Matching answers: each entry i, from the first, is
    // exchanged with entry rand() % (n - 1) + 1 of the n entries (so the first only ever
    // moves in the first round). Fewer than two entries stay as they are and draw nothing.
    // A test and its answer key agree because both come from this one sequence.
    template <class Entries> void Shuffle(Entries& entries) {
        const std::size_t n = entries.size();
        if (n < 2)
            return;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = std::size_t(rand()) % (n - 1) + 1;
            std::swap(entries[i], entries[j]);
        }
    }

private:
    unsigned m_state;
};

} // namespace fw
