/*
 * Reports the bar's moves as scroll codes and works out which question a page of three should
 * start with. onAction() maps Qt's slider actions to scrolled(), using m_dragging to tell a thumb
 * drag from other slider moves. MoveFirst() keeps no state, so a receiver can pass it the code and
 * position and give the result to setPagePosition(), which signals nothing and so cannot start
 * another round.
 */
#include "fw/ui/pagingscrollbar.h"

#include <QSignalBlocker>

namespace fw {

PagingScrollBar::PagingScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    // Until a section has questions the bar stands for nothing.
    setRange(0, 0);
    setPageStep(3);
    setFocusPolicy(Qt::NoFocus); // the focus stays in the question boxes
    connect(this, &QAbstractSlider::actionTriggered, this, &PagingScrollBar::onAction);
    connect(this, &QAbstractSlider::sliderPressed, this, [this] { m_dragging = true; });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] {
        m_dragging = false;
        const int pos = sliderPosition();
        emit scrolled(ScrollCode::ThumbPosition, pos);
        emit scrolled(ScrollCode::EndScroll, pos);
    });
}

void PagingScrollBar::setPagePosition(int pos) {
    const QSignalBlocker block(this);
    setSliderPosition(pos);
    setValue(pos);
}

void PagingScrollBar::setPageRange(int count, int pageSize) {
    const QSignalBlocker block(this);
    // Seven questions on pages of three give 1..5, the last page showing 5, 6 and 7. A count of 0
    // asks for 1..0, which Qt turns into 1..1.
    setRange(1, count <= pageSize ? count : count - pageSize + 1);
}

void PagingScrollBar::onAction(int action) {
    // Qt has moved sliderPosition for the action by now but not yet value, so a position set by
    // the receiver during the signal is the one that lasts.
    const int pos = sliderPosition();
    switch (action) {
    case SliderSingleStepSub:
        emit scrolled(ScrollCode::LineUp, pos);
        break;
    case SliderSingleStepAdd:
        emit scrolled(ScrollCode::LineDown, pos);
        break;
    case SliderPageStepSub:
        emit scrolled(ScrollCode::PageUp, pos);
        break;
    case SliderPageStepAdd:
        emit scrolled(ScrollCode::PageDown, pos);
        break;
    case SliderToMinimum:
        emit scrolled(ScrollCode::Top, pos);
        break;
    case SliderToMaximum:
        emit scrolled(ScrollCode::Bottom, pos);
        break;
    case SliderMove:
        emit scrolled(m_dragging ? ScrollCode::ThumbTrack : ScrollCode::ThumbPosition, pos);
        return; // a drag shows where the thumb is; the receiver places the bar otherwise
    default:
        return;
    }
}

std::optional<int> PagingScrollBar::MoveFirst(ScrollCode code, int first, int n, int position) {
    switch (code) {
    case ScrollCode::LineUp:
        if (first > 1)
            return first - 1;
        break;
    // With n = 7, first 4 moves to 5, but 5 stays, as 5 + 3 is past the end.
    case ScrollCode::LineDown:
        if (first + 3 <= n)
            return first + 1;
        break;
    case ScrollCode::PageUp:
        if (first >= 4)
            return first - 3;
        if (first > 1)
            return 1;
        break;
    // A whole step is taken only when it lands on a full page. With n = 7, first 2 moves to 5,
    // while 3 would reach 6 and is cut to n - 2 = 5.
    case ScrollCode::PageDown:
        if (first + 5 <= n)
            return first + 3;
        if (first < n - 2)
            return n - 2;
        break;
    case ScrollCode::ThumbPosition:
        if (position != 0 && position <= n - 2)
            return position;
        break;
    case ScrollCode::Top:
        return 1;
    case ScrollCode::Bottom:
        if (n >= 3)
            return n - 2;
        break;
    case ScrollCode::ThumbTrack:
    case ScrollCode::EndScroll:
        break;
    }
    return std::nullopt;
}

} // namespace fw
