#pragma once

namespace fw {

// The C library's generator as the old program had it (state * 214013 + 2531011, result
// bits 16..30), so shuffles and answer orders stay what they were for the same seed.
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

private:
    unsigned m_state;
};

} // namespace fw
