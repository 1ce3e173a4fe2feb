/*
 * Ids and style flags live on the widgets themselves as dynamic properties, so a lookup needs no
 * separate table and cannot outlive its widget. SetControlId writes the id, ControlId and
 * FindControl read it, and ControlOf climbs the parents to find it. AddString reads the style
 * property to choose the row in a combo box.
 */
#include "fw/ui/controllookup.h"

#include "fw/ui/dialogtemplate.h"

#include <QComboBox>
#include <QListWidget>
#include <QVariant>

namespace fw {

int ControlId(const QWidget* widget) {
    return widget ? widget->property(kControlIdProperty).toInt() : 0;
}

void SetControlId(QWidget* widget, int id) {
    widget->setProperty(kControlIdProperty, id);
}

QWidget* FindControl(const QWidget* root, int id) {
    if (!root || id == 0)
        return nullptr;
    const QList<QWidget*> all = root->findChildren<QWidget*>();
    for (QWidget* w : all) {
        const QVariant v = w->property(kControlIdProperty);
        if (v.isValid() && v.toInt() == id)
            return w;
    }
    return nullptr;
}

int AddString(QWidget* control, const QString& text) {
    const bool sorted =
        control && (control->property(kControlStyleProperty).toUInt() & style::kSort);
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        auto* item = new QListWidgetItem(text);
        list->addItem(item); // a sorting list places it
        return list->row(item);
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        int at = combo->count();
        if (sorted) {
            at = 0;
            // Equal texts are passed as well, so "b" added to "A", "B", "c" lands at row 2, after
            // "B".
            while (at < combo->count() &&
                   combo->itemText(at).compare(text, Qt::CaseInsensitive) <= 0)
                ++at;
        }
        combo->insertItem(at, text);
        return at;
    }
    return -1;
}

QWidget* ControlOf(QWidget* widget, const QWidget* root) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->property(kControlIdProperty).isValid())
            return w;
        // Tested after the id, so root itself can be the answer.
        if (w == root)
            break;
    }
    return nullptr;
}

} // namespace fw
