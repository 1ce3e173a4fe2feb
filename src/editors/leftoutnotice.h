#pragma once

#include "fw/core/storabletext.h"

namespace fw {
class QuestionEdit;
} // namespace fw

// The messages that say what of a text a box did not take: the characters the files cannot
// hold, and the rest past the most a box holds.
namespace leftout {

// Shows the message of each kind of loss in admitted (none when nothing was left out).
void Show(const fw::StorableText::Admitted& admitted);
// Shows them whenever box leaves text out, for as long as box lives.
void Report(fw::QuestionEdit& box);

} // namespace leftout
