#pragma once

#include "model/choicequestion.h"

namespace fw {
class CRandom;
}

// Reorders the choices of one Multiple Choice question with random. k, the number of
// choices longer than two characters once their trailing blanks are gone, says how many
// take part: the first k choices, long or short. In round i (0 to k - 1) choice i changes
// places with choice j = rand() % (k - 1) + 1 (i - 1 when that is i itself), unless either
// reads "OF THE ABOVE" somewhere, ignoring case; with k = 2 only the first round runs, so
// the first two choices always change places. answer follows its choice. Returns false,
// drawing nothing and changing nothing, when k is below 2.
bool ScrambleChoiceOrder(fw::CRandom& random, CChoiceQuestion::Choices& choices, int& answer);
