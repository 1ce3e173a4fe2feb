#include "fw/ui/dataexchange.h"

#include "fw/core/frameworkstrings.h"
#include "fw/core/messagesink.h"
#include "fw/ui/controllookup.h"
#include "fw/ui/questionedit.h"
#include "fw/ui/storablefield.h"
#include "fw/ui/uistrings.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <cstdio>
#include <limits>

namespace fw {

namespace {

QString toStored(QString shown) {
    shown.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return shown;
}

QString toShown(QString stored) {
    // Pairs go first, or "\r\n" would become two line breaks; the second replacement then catches
    // a lone "\r".
    stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    stored.replace(u'\r', u'\n');
    return stored;
}

// Characters as the files count them: one per code point.
qsizetype characterCount(const QString& text) {
    // The UTF-16 length would count a character outside the basic plane, such as an emoji, as two.
    return text.toUcs4().size();
}

// Blanks, an optional sign, decimal digits, blanks; nothing else, and within int.
bool parseInteger(const QString& text, int& out) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i] == u'-';
        ++i;
    }
    // Empty text and a sign on its own both end here.
    if (i == t.size())
        return false;
    long long value = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return false;
        value = value * 10 + (t[i].unicode() - u'0');
        // The bound is one above the int maximum, so that 2147483648 survives until the sign is
        // applied and -2147483648 can be read. Testing after each digit also keeps value from
        // overflowing on long input.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (negative)
        value = -value;
    // Without a minus sign 2147483648 is refused here. out is written only after this test, so
    // refused text leaves it unchanged.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(value);
    return true;
}

// Accepts null, since qobject_cast of null gives null; radio() relies on this when target() finds
// nothing.
QButtonGroup* groupOf(QWidget* w) {
    auto* radio = qobject_cast<QAbstractButton*>(w);
    return radio ? radio->group() : nullptr;
}

} // namespace

DataExchange::DataExchange(QWidget* root, bool saveAndValidate)
    : m_root(root), m_saving(saveAndValidate) {}

QWidget* DataExchange::target(int id) const {
    if (m_failed)
        return nullptr; // the exchange stopped at an earlier control
    QWidget* w = FindControl(m_root, id);
    if (!w)
        std::fprintf(stderr, "data exchange: no control %d\n", id);
    return w;
}

void DataExchange::fail(QWidget* control, const QString& message) {
    m_failed = true;
    ShowMessage(message, Icon::Exclamation);
    // A null control still fails the exchange and shows the message; there is just nothing to
    // focus.
    if (!control)
        return;
    control->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        spin->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

void DataExchange::text(int id, QString& value) {
    text(id, value, -1);
}

void DataExchange::text(int id, QString& value, int maxChars) {
    QWidget* w = target(id);
    if (!w)
        return;
    if (!m_saving) {
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setMaxLength(32767);
            edit->setText(value);
            if (maxChars >= 0 && characterCount(value) <= maxChars)
                edit->setMaxLength(maxChars);
            StorableField::Watch(edit);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            StorableField::Watch(plain);
            if (qobject_cast<QuestionEdit*>(plain))
                plain->setPlainText(toShown(value));
            else
                StorableField::Load(plain, toShown(value));
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            StorableField::Watch(combo);
            if (combo->isEditable())
                combo->setEditText(value);
            else
                combo->setCurrentIndex(combo->findText(value, Qt::MatchFixedString));
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setText(value);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            button->setText(value);
        }
        return;
    }
    QString read;
    // What the user typed reaches the file only as the file can hold it.
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        read = StorableField::Stored(edit, edit->text());
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        read = toStored(StorableField::Stored(plain, QuestionEdit::heldText(*plain)));
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        read = combo->isEditable() ? StorableField::Stored(combo, combo->currentText())
                                   : combo->currentText();
    else if (auto* label = qobject_cast<QLabel*>(w))
        read = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        read = button->text();
    if (maxChars >= 0 && characterCount(read) > maxChars) {
        fail(w, QString::fromLatin1(uistrings::kEnterNoMoreThan).arg(maxChars));
        return;
    }
    value = read;
}

bool DataExchange::readInteger(QWidget* w, int& value) {
    // Typed text may not have been turned into a value yet, so interpretText does that before
    // value() is read. The spin box keeps the result within its own range, hence no parse error is
    // possible on this path.
    if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        spin->interpretText();
        value = spin->value();
        return true;
    }
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        text = edit->text();
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        text = combo->currentText();
    if (!parseInteger(text, value)) {
        fail(w, QString::fromLatin1(strings::kEnterInteger));
        return false;
    }
    return true;
}

void DataExchange::integer(int id, int& value) {
    QWidget* w = target(id);
    if (!w)
        return;
    if (!m_saving) {
        if (auto* spin = qobject_cast<QSpinBox*>(w)) {
            spin->setValue(value);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setText(QString::number(value));
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            combo->setEditText(QString::number(value));
        }
        return;
    }
    // The local keeps the caller's value intact when the text is not an integer.
    int read = 0;
    if (readInteger(w, read))
        value = read;
}

void DataExchange::integer(int id, int& value, int minValue, int maxValue) {
    // Loading applies no limits: a value outside minValue..maxValue is handed to the control like
    // any other.
    if (!m_saving) {
        integer(id, value);
        return;
    }
    QWidget* w = target(id);
    if (!w)
        return;
    int read = 0;
    if (!readInteger(w, read))
        return;
    if (read < minValue || read > maxValue) {
        fail(w, QString::fromLatin1(strings::kEnterIntegerBetween).arg(minValue).arg(maxValue));
        return;
    }
    value = read;
}

void DataExchange::check(int id, int& value) {
    auto* box = qobject_cast<QCheckBox*>(target(id));
    if (!box)
        return;
    if (!m_saving) {
        if (value == 2)
            box->setTristate(true);
        // Any value other than 0 and 2 loads as checked, so 5 shows a tick and comes back as 1 on
        // save.
        box->setCheckState(value == 0   ? Qt::Unchecked
                           : value == 2 ? Qt::PartiallyChecked
                                        : Qt::Checked);
        return;
    }
    switch (box->checkState()) {
    case Qt::Unchecked:
        value = 0;
        break;
    case Qt::PartiallyChecked:
        value = 2;
        break;
    case Qt::Checked:
        value = 1;
        break;
    }
}

void DataExchange::check(int id, bool& value) {
    // Goes through the int overload, where an undetermined box yields 2 and so becomes true. If
    // the box is not found, v keeps its starting value and value does not change.
    int v = value ? 1 : 0;
    check(id, v);
    if (m_saving && !m_failed)
        value = v != 0;
}

// index is the button's id within its QButtonGroup, not a control id. DialogBuilder numbers each
// group from 0 in table order, so the third radio of a group is 2.
void DataExchange::radio(int firstId, int& index) {
    QWidget* first = target(firstId);
    QButtonGroup* group = groupOf(first);
    if (!group)
        return;
    if (!m_saving) {
        // An exclusive group will not let its last checked button go on its own.
        group->setExclusive(false);
        for (QAbstractButton* b : group->buttons())
            b->setChecked(group->id(b) == index);
        group->setExclusive(true);
        return;
    }
    index = group->checkedButton() ? group->id(group->checkedButton()) : -1;
}

void DataExchange::listIndex(int id, int& index) {
    QWidget* w = target(id);
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        if (!m_saving) {
            // Cleared first, so that rows selected earlier do not stay selected beside the loaded
            // one, and so that -1 leaves no selection.
            list->clearSelection();
            list->setCurrentRow(index); // -1 leaves nothing current
        } else {
            // The selection is read rather than the current row, because a row can be current
            // without being selected.
            const QList<QListWidgetItem*> selected = list->selectedItems();
            index = selected.isEmpty() ? -1 : list->row(selected.front());
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (!m_saving)
            combo->setCurrentIndex(index);
        else
            index = combo->currentIndex();
    }
}

} // namespace fw
