#pragma once

#include "model/groupquestion.h"

#include <QString>

// What an answer group shows of its choices: for each choice A to E longer than one
// character, four blanks, the letter, ") " and the choice as stored, with nothing between
// them; empty when no choice qualifies. The Group Answer view's box and the Move list
// both show it.
QString AnswerGroupText(const CGroupQuestion::Choices& choices);
