#pragma once

#include "fw/ui/controllookup.h"
#include "fw/ui/dialogbuilder.h"
#include "fw/ui/helpcontext.h"

#include <QDialog>

#include <span>

namespace fw {

class DataExchange;

// A dialog built from a dialog table. The controls exist from construction; the first
// show (or ensureInitialized) runs OnInitDialog, which by default fills the controls from
// the members through DoDataExchange. The buttons with ids 1 and 2 are OK and Cancel: OK
// exchanges and checks the data and closes only when that succeeds; Cancel, Escape and
// the close box close without reading anything (code that must close without the check
// calls done()). A dialog that names a help table gets context help for its controls.
class ResourceDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kIdOk = 1;
    static constexpr int kIdCancel = 2;

    explicit ResourceDialog(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr,
                            const CustomControlFactory& custom = {});

    int templateId() const { return m_templateId; }

    // The control with id, or null.
    QWidget* controlWidget(int id) const { return FindControl(this, id); }
    template <class T> T* control(int id) const { return FindControl<T>(this, id); }

    // Exchanges every member with its control; false when a check failed (its message has
    // been shown and the control has the focus).
    bool UpdateData(bool saveAndValidate);
    // Runs OnInitDialog once; the first show does it on its own.
    void ensureInitialized();

    // Close through OK or Cancel, whatever asked for it.
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

protected:
    // The default fills the controls (UpdateData(false)).
    virtual void OnInitDialog();
    virtual void DoDataExchange(DataExchange& dx);
    // The default closes with Accepted when UpdateData(true) succeeds.
    virtual void OnOK();
    // The default closes with Rejected.
    virtual void OnCancel();
    // The dialog's help table (control id, help context id); empty for no context help.
    virtual std::span<const HelpIdPair> helpIds() const { return {}; }

    void showEvent(QShowEvent* event) override;

private:
    int m_templateId;
    bool m_initialized = false;
};

} // namespace fw
