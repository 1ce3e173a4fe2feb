#include "editors/choicescramble.h"

#include "fw/core/crandom.h"

#include <utility>

namespace {

// The length of choice without its trailing white space (blanks, tabs, line ends).
qsizetype TrimmedLength(const QString& choice) {
    qsizetype n = choice.size();
    while (n > 0) {
        const char16_t c = choice.at(n - 1).unicode();
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\v' && c != u'\f' && c != u'\r')
            break;
        --n;
    }
    return n;
}

bool StaysInPlace(const QString& choice) {
    return choice.toUpper().contains(QLatin1String("OF THE ABOVE"));
}

} // namespace

bool ScrambleChoiceOrder(fw::CRandom& random, CChoiceQuestion::Choices& choices, int& answer) {
    int k = 0;
    for (const QString& choice : choices)
        if (TrimmedLength(choice) > 2)
            ++k;
    if (k < 2)
        return false;
    // The first k places take part, whichever choices are long.
    for (int i = 0; i < k; ++i) {
        int j = random.rand() % (k - 1) + 1;
        if (j == i)
            j = i - 1;
        if (!StaysInPlace(choices[size_t(i)]) && !StaysInPlace(choices[size_t(j)])) {
            std::swap(choices[size_t(i)], choices[size_t(j)]);
            if (answer == i)
                answer = j;
            else if (answer == j)
                answer = i;
        }
        if (k == 2)
            break; // a second round would only put the two back
    }
    return true;
}
