/*
 * Hosts a dialog table's form in a scroll area. The pinned control is put back in place after a
 * resize or a scroll, because both can move it away from the visible edge.
 */
#include "fw/ui/formview.h"

#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QScrollBar>

namespace fw {

FormView::FormView(const DialogTemplate& t, const CustomControlFactory& custom, QWidget* parent)
    : QScrollArea(parent), m_templateId(t.id), m_form(new QWidget) {
    DialogBuilder::build(m_form, t, custom);
    setFrameShape(QFrame::NoFrame);
    setFont(m_form->font());
    m_form->resize(m_form->minimumSize());
    setWidget(m_form); // the area owns the form
    // The form grows with the viewport but not below its minimum size; below that the area
    // scrolls.
    setWidgetResizable(true);
}

QSize FormView::sizeHint() const {
    const int frame = 2 * frameWidth();
    return m_form->minimumSize() + QSize(frame, frame);
}

void FormView::resizeParentToFit() {
    QWidget* holder = parentWidget();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(holder)) {
        sub->resize(sub->sizeHint());
        return;
    }
    // Inside any other parent the size is left alone.
    if (!holder)
        resize(sizeHint());
}

void FormView::pinToRightEdge(QWidget* control) {
    m_pinned = control;
    if (m_pinned) {
        // Setting a new parent hides a widget, hence the show; raise puts it above the form.
        m_pinned->setParent(viewport());
        m_pinned->show();
        m_pinned->raise();
        placePinned();
    }
}

void FormView::placePinned() {
    if (!m_pinned)
        return;
    const QRect area = viewport()->rect();
    const int width = m_pinned->width();
    // QRect's right() is the last pixel inside: a 200 wide area and a 16 wide control give x =
    // 184.
    m_pinned->setGeometry(area.right() + 1 - width, area.top(), width, area.height());
}

void FormView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    placePinned();
}

void FormView::scrollContentsBy(int dx, int dy) {
    QScrollArea::scrollContentsBy(dx, dy);
    placePinned(); // the viewport scrolls its children too
}

} // namespace fw
