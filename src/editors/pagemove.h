#pragma once

#include "fw/ui/pagingscrollbar.h"

#include <optional>

// The first question to show after a move of the paging bar, on a page of pageSize
// questions (at least 1) of a section of count questions whose page starts at first now;
// position is the thumb's for ThumbPosition. A page moves by pageSize questions at a time
// and stops where it shows the last pageSize questions. None when the move does not apply
// there (the page stays), and for ThumbTrack and EndScroll, which move no page.
std::optional<int> PageMoveFirst(fw::ScrollCode code, int first, int count, int position,
                                 int pageSize);
