#pragma once

#include "fw/ui/controllookup.h"
#include "fw/ui/dialogbuilder.h"

#include <QScrollArea>

namespace fw {

// A window's view made of a form: the controls of a dialog table laid out in dialog units
// on one form widget, shown in a scroll area so a window smaller than the form can scroll.
// One control may be pinned to the right edge of the visible area at its full height (a
// paging bar); it stays there whatever the window's size or scroll position.
class FormView : public QScrollArea {
    Q_OBJECT
public:
    FormView(const DialogTemplate& form, const CustomControlFactory& custom,
             QWidget* parent = nullptr);

    int templateId() const { return m_templateId; }
    QWidget* form() const { return m_form; }
    // The control with id (the pinned one included), or null.
    QWidget* controlWidget(int id) const { return FindControl(this, id); }
    template <class T> T* control(int id) const { return FindControl<T>(this, id); }

    // The whole form and the area's frame.
    QSize sizeHint() const override;
    // Sizes the window that holds the view (an MDI window or a top-level) to show the whole
    // form.
    void resizeParentToFit();
    // Keeps control at the right edge of the visible area (null: none).
    void pinToRightEdge(QWidget* control);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void placePinned();

    int m_templateId;
    QWidget* m_form;
    QWidget* m_pinned = nullptr;
};

} // namespace fw
