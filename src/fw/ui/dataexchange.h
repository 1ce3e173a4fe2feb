#pragma once

#include <QString>

class QWidget;

namespace fw {

// Moves values between a dialog's members and its controls (found by id under root) and
// checks them on the way back. Loading (saveAndValidate false) fills the controls; saving
// reads and checks them. The first check that fails shows its message (exclamation),
// gives the control the focus with its text selected and marks the exchange failed; every
// later call of the same exchange then does nothing, so the member of a failed control
// and of the controls after it keep their values and the dialog stays open.
//
// A control id that root does not hold is a programming slip: it is reported on stderr and
// skipped, and the exchange does not fail.
class DataExchange {
public:
    DataExchange(QWidget* root, bool saveAndValidate);

    bool isSaving() const { return m_saving; }
    bool failed() const { return m_failed; }

    // Text of an edit, multi-line edit (stored with "\r\n" line ends, shown with "\n"),
    // combo box, label or button. An edit's text is kept to what a file can hold
    // (fw::StorableField), as it is typed and again on save.
    void text(int id, QString& value);
    // The same, refusing on save more than maxChars characters ("Please enter no more than
    // %1 characters."). A one-line edit also stops the typing at maxChars, unless the
    // loaded text is already longer (it is shown whole, never cut).
    void text(int id, QString& value, int maxChars);
    // An integer in an edit or spin box: blanks around an optional sign and decimal digits.
    // Anything else, or a number beyond int, gives "Please enter an integer.".
    void integer(int id, int& value);
    // The same, and on save a value outside minValue..maxValue gives "Please enter an
    // integer between %1 and %2.".
    void integer(int id, int& value, int minValue, int maxValue);
    // A check box: 0 unchecked, 1 checked, 2 undetermined (bool: unchecked or not).
    void check(int id, int& value);
    void check(int id, bool& value);
    // The radio group that the radio button firstId belongs to: the place of the checked
    // button in its group, -1 when none is checked. Loading -1 unchecks them all.
    void radio(int firstId, int& index);
    // The selected row of a list box or the current item of a combo box, -1 for none.
    void listIndex(int id, int& index);
    void comboIndex(int id, int& index) { listIndex(id, index); }

    // Fails the exchange on control: shows message, focuses control, selects its text.
    void fail(QWidget* control, const QString& message);

private:
    // The control of id, or null when the exchange has failed or there is no such control.
    QWidget* target(int id) const;
    bool readInteger(QWidget* control, int& value);

    QWidget* m_root;
    bool m_saving;
    bool m_failed = false;
};

} // namespace fw
