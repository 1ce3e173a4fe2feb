/*
 * Turns a dialog table into live child widgets of a host. build() sets the font first, because the
 * dialog units that scale every position come from it, then makes, places and tags the controls in
 * table order. A second pass links labels to the controls that follow them, once all flags have
 * been applied. The ids and style flags left on the widgets are what FindControl and AddString
 * work with later. The host should not be visible yet: Qt creates children of a visible parent
 * hidden, and hidden controls are passed over as label targets.
 */
#include "fw/ui/dialogbuilder.h"

#include "fw/ui/controllookup.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include <vector>

namespace fw {

namespace {

// Enter in a multi-line edit of a dialog presses the default button unless the edit wants
// new lines, as dialog users expect. Without a default button the edit keeps the key.
class ReturnToDefaultButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Return with a modifier such as Shift held goes on to the edit.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            key->modifiers() != Qt::NoModifier)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        // The search starts at the top-level window, so the button may sit in another container
        // than the edit. A default button that is disabled or hidden does not count.
        const QList<QPushButton*> buttons = widget->window()->findChildren<QPushButton*>();
        for (QPushButton* b : buttons) {
            if (b->isDefault() && b->isEnabled() && b->isVisible()) {
                // The click follows after the short press animation, not inside this call.
                // Returning true keeps the key from the edit, so no line break is inserted.
                b->animateClick();
                return true;
            }
        }
        return false;
    }
};

// Centre wins when both flags are set.
Qt::Alignment horizontalAlignment(unsigned flags) {
    if (flags & style::kCenter)
        return Qt::AlignHCenter;
    if (flags & style::kRight)
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

// A doubled ampersand is parked as a control character while the single ones are removed, then
// comes back as one: "R&&D &Now" gives "R&D Now".
QString withoutMnemonic(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

bool hasMnemonic(const QString& text) {
    // Looks for an odd run of ampersands followed by another character. "&File" and "&&&File"
    // match; "R&&D" does not, as its pair is a literal ampersand, and neither does one at the very
    // end.
    return text.contains(QRegularExpression(QStringLiteral("(^|[^&])(&&)*&[^&]")));
}

// Makes the widget for one table row and applies the styles that depend on its kind; build()
// handles place, id and the common flags. The result is never null, which build() relies on.
QWidget* makeControl(const ControlTemplate& c, QWidget* host, const CustomControlFactory& custom) {
    const QString text = QString::fromUtf8(c.text ? c.text : "");
    switch (c.kind) {
    case ControlKind::Static: {
        auto* label = new QLabel(text, host);
        label->setAlignment(horizontalAlignment(c.style) | Qt::AlignTop);
        label->setWordWrap(!(c.style & style::kNoWrap));
        return label;
    }
    case ControlKind::Icon: {
        auto* label = new QLabel(host);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlKind::BlackRect: {
        auto* frame = new QFrame(host);
        // A plain child widget does not paint its palette's window colour unless automatic filling
        // is on.
        frame->setAutoFillBackground(true);
        QPalette p = frame->palette();
        p.setColor(QPalette::Window, Qt::black);
        frame->setPalette(p);
        return frame;
    }
    case ControlKind::EtchedLine: {
        auto* frame = new QFrame(host);
        frame->setFrameShape(QFrame::HLine);
        frame->setFrameShadow(QFrame::Sunken);
        return frame;
    }
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(text, host);
        edit->setAlignment(horizontalAlignment(c.style) | Qt::AlignVCenter);
        edit->setReadOnly(c.style & style::kReadOnly);
        if (c.style & style::kPassword)
            edit->setEchoMode(QLineEdit::Password);
        // The validator also accepts an empty field, so the user can clear it. The edit owns it.
        if (c.style & style::kNumber)
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]*")), edit));
        return edit;
    }
    case ControlKind::MultiLineEdit: {
        auto* edit = new QPlainTextEdit(text, host);
        edit->setReadOnly(c.style & style::kReadOnly);
        // Tab leaves the edit, as in the other fields, instead of inserting a tab character.
        edit->setTabChangesFocus(true);
        edit->setVerticalScrollBarPolicy((c.style & style::kVScroll) ? Qt::ScrollBarAlwaysOn
                                                                     : Qt::ScrollBarAlwaysOff);
        // The filter is a child of the edit and is deleted with it.
        if (!(c.style & style::kWantReturn))
            edit->installEventFilter(new ReturnToDefaultButton(edit));
        return edit;
    }
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton: {
        auto* button = new QPushButton(text, host);
        button->setDefault(c.kind == ControlKind::DefaultPushButton);
        return button;
    }
    case ControlKind::BitmapButton: {
        auto* button = new QPushButton(host);
        // The text is not drawn; it serves screen readers, which should not get the ampersands.
        button->setAccessibleName(withoutMnemonic(text));
        return button;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(text, host);
    case ControlKind::Radio:
        return new QRadioButton(text, host);
    case ControlKind::GroupBox:
        return new QGroupBox(text, host);
    case ControlKind::ListBox: {
        auto* list = new QListWidget(host);
        list->setSortingEnabled(c.style & style::kSort);
        // Multiple selection wins over extended when both are set; with neither, the list keeps
        // Qt's single selection.
        if (c.style & style::kMultiSelect)
            list->setSelectionMode(QAbstractItemView::MultiSelection);
        else if (c.style & style::kExtendedSel)
            list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        return list;
    }
    case ControlKind::ComboBox:
    case ControlKind::EditComboBox: {
        auto* combo = new QComboBox(host);
        combo->setEditable(c.kind == ControlKind::EditComboBox);
        // Without this policy, Enter in the edit field would add the typed text to the list. The
        // sort style is not applied here: AddString finds it in the style property and picks the
        // row itself.
        if (combo->isEditable())
            combo->setInsertPolicy(QComboBox::NoInsert);
        return combo;
    }
    case ControlKind::Spin: {
        auto* spin = new QSpinBox(host);
        // A starting range only. setValue clamps to it, so a dialog with larger or negative values
        // must set its own range before loading them.
        spin->setRange(0, 100);
        spin->setAlignment(horizontalAlignment(c.style));
        return spin;
    }
    case ControlKind::Progress: {
        auto* bar = new QProgressBar(host);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        return bar;
    }
    case ControlKind::Custom:
        if (custom) {
            if (QWidget* w = custom(c, host))
                return w;
        }
        // Stands in when there is no factory or it returns null, so the row still gets a widget
        // with its id and place.
        return new QWidget(host);
    }
    return new QWidget(host);
}

// isHidden is used because isVisible is false for every control until the dialog itself shows. The
// focus test looks for the Tab bit, so a control that build() has reduced to click focus is passed
// over.
bool takesFocus(const QWidget* w) {
    return w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->isHidden();
}

} // namespace

QFont DialogBuilder::dialogFont(const DialogTemplate& t) {
    QFont font = QApplication::font();
    const QString face = QString::fromUtf8(t.fontFace ? t.fontFace : "");
    // A face that is not installed is skipped, which keeps the application's family; likewise a
    // point size of 0 or less keeps its size.
    if (!face.isEmpty() && QFontDatabase::families().contains(face, Qt::CaseInsensitive))
        font.setFamily(face);
    if (t.pointSize > 0)
        font.setPointSize(t.pointSize);
    return font;
}

DialogUnits DialogBuilder::build(QWidget* host, const DialogTemplate& t,
                                 const CustomControlFactory& custom) {
    const QFont font = dialogFont(t);
    host->setFont(font);
    const DialogUnits du = DialogUnits::fromFont(font);
    host->setMinimumSize(du.toPixels(QSize(t.cx, t.cy)));
    host->setWindowTitle(QString::fromUtf8(t.caption ? t.caption : ""));

    std::vector<QWidget*> made;
    made.reserve(t.controls.size());
    QButtonGroup* group = nullptr;
    int groupIndex = 0;
    for (const ControlTemplate& c : t.controls) {
        // A radio, a second radio and an edit that starts a group, followed by a third radio, give
        // ids 0 and 1 in one group and 0 in a new one. A control without the flag does not split
        // the radios around it.
        if (c.style & style::kGroup)
            group = nullptr; // any control that starts a group ends the radios before it
        QWidget* w = makeControl(c, host, custom);
        QRect r = du.toPixels(c.x, c.y, c.cx, c.cy);
        if (qobject_cast<QComboBox*>(w)) {
            // The table's height includes the dropped list; the closed box is as tall as
            // its font needs.
            const int itemHeight = w->fontMetrics().height();
            auto* combo = static_cast<QComboBox*>(w);
            // One row's worth of height is taken off for the closed box. A table height of 100
            // pixels with 16-pixel text gives 100 / 16 - 1 = 5 visible items; a height of 20 would
            // give 0 and is raised to 1.
            combo->setMaxVisibleItems(std::max(1, r.height() / std::max(1, itemHeight) - 1));
            r.setHeight(std::min(r.height(), w->sizeHint().height()));
        }
        w->setGeometry(r);
        SetControlId(w, c.id);
        w->setProperty(kControlStyleProperty, c.style);
        if (c.kind == ControlKind::GroupBox)
            w->lower(); // drawn behind the controls it frames, wherever it stands in the table
        if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            if (!group) {
                group = new QButtonGroup(host);
                groupIndex = 0;
            }
            // The position within the group becomes the button's id, the number that
            // DataExchange::radio loads and saves.
            group->addButton(radio, groupIndex++);
        }
        if (c.style & style::kDisabled)
            w->setEnabled(false);
        if (c.style & style::kHidden)
            w->hide();
        // The control can still be clicked into. Those that take no focus at all, such as labels,
        // are left alone, or this would make them clickable focus targets.
        if ((c.style & style::kNoTabStop) && w->focusPolicy() != Qt::NoFocus)
            w->setFocusPolicy(Qt::ClickFocus);
        made.push_back(w);
    }

    // A label's mnemonic moves the focus to the control after it.
    for (size_t i = 0; i < made.size(); ++i) {
        auto* label = qobject_cast<QLabel*>(made[i]);
        if (!label || !hasMnemonic(label->text()))
            continue;
        QWidget* buddy = nullptr;
        // Controls that cannot take the focus are skipped, so the buddy may stand several rows
        // further on. Their disabled, hidden and tab-stop flags must already be set, hence the
        // separate pass.
        for (size_t j = i + 1; j < made.size() && !buddy; ++j)
            if (takesFocus(made[j]))
                buddy = made[j];
        // A QLabel without a buddy draws the ampersand as it stands, so the mnemonic is taken out
        // of the text.
        if (buddy)
            label->setBuddy(buddy);
        else
            label->setText(withoutMnemonic(label->text()));
    }
    // Returned so that the caller can convert further measures on the same scale.
    return du;
}

} // namespace fw
