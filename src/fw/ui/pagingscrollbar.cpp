#include "fw/ui/pagingscrollbar.h"

#include <QSignalBlocker>

namespace fw {

PagingScrollBar::PagingScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    // Until a section has questions the bar stands for nothing.
    setRange(0, 0);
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
    setRange(1, count <= pageSize ? count : count - pageSize + 1);
    setPageStep(pageSize);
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

} // namespace fw
