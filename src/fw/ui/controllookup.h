#pragma once

#include <QWidget>

namespace fw {

// Every control built from a dialog table carries its id in this property; data exchange,
// help and tests find controls by it.
inline constexpr const char* kControlIdProperty = "ctrlId";
// The table's style flags of the control (fw::style), for helpers such as AddString.
inline constexpr const char* kControlStyleProperty = "ctrlStyle";

// The id widget was built with, or 0 when it carries none.
int ControlId(const QWidget* widget);
void SetControlId(QWidget* widget, int id);

// The first descendant of root (depth first, in creation order) that carries id, or null.
QWidget* FindControl(const QWidget* root, int id);
template <class T> T* FindControl(const QWidget* root, int id) {
    return qobject_cast<T*>(FindControl(root, id));
}

// Adds text to a list or combo box: at its sorted place (ignoring case) when the control was
// built with the sort style, else at the end. Returns the new item's index, or -1 when
// control is neither a list nor a combo box.
int AddString(QWidget* control, const QString& text);

// widget or its nearest ancestor below or at root that carries an id (the inner edit of a
// spin box answers for the spin box), or null.
QWidget* ControlOf(QWidget* widget, const QWidget* root);

} // namespace fw
