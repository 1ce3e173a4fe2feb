#include "editors/pagemove.h"

std::optional<int> PageMoveFirst(fw::ScrollCode code, int first, int n, int position,
                                 int pageSize) {
    using fw::ScrollCode;
    const int p = pageSize;
    const int lastFirst = n - p + 1; // the page that shows the last p questions
    switch (code) {
    case ScrollCode::LineUp:
        if (first > 1)
            return first - 1;
        break;
    case ScrollCode::LineDown:
        if (first + p <= n)
            return first + 1;
        break;
    case ScrollCode::PageUp:
        if (first >= p + 1)
            return first - p;
        if (first > 1)
            return 1;
        break;
    case ScrollCode::PageDown:
        if (first + 2 * p - 1 <= n)
            return first + p;
        if (first < lastFirst)
            return lastFirst;
        break;
    case ScrollCode::ThumbPosition:
        if (position != 0 && position <= lastFirst)
            return position;
        break;
    case ScrollCode::Top:
        return 1;
    case ScrollCode::Bottom:
        if (n >= p)
            return lastFirst;
        break;
    case ScrollCode::ThumbTrack:
    case ScrollCode::EndScroll:
        break;
    }
    return std::nullopt;
}
