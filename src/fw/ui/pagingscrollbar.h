#pragma once

#include <QScrollBar>

namespace fw {

// What a move of the paging bar asks for, in the order of the Windows scroll-bar codes.
enum class ScrollCode {
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    ThumbPosition, // the thumb was let go at a position
    ThumbTrack,    // the thumb is being dragged over a position
    Top,
    Bottom,
    EndScroll, // a move (or a drag) is over
};

// The vertical bar that pages through a section's questions. Its moves arrive as one
// scrolled() signal per scroll code with the bar's position; the bar never moves on its own:
// the receiver sets the position (setPagePosition) after each move except a drag.
class PagingScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit PagingScrollBar(QWidget* parent = nullptr);

    // Shows position pos; signals nothing.
    void setPagePosition(int pos);
    // The range of a page of pageSize questions in a section of count: 1..count while the
    // count fits on one page, else 1..count - pageSize + 1; the handle stands for a page.
    void setPageRange(int count, int pageSize);

signals:
    void scrolled(fw::ScrollCode code, int position);

private:
    void onAction(int action);
    bool m_dragging = false;
};

} // namespace fw
