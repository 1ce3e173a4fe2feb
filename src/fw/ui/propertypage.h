#pragma once

#include "fw/ui/controllookup.h"
#include "fw/ui/dialogbuilder.h"
#include "fw/ui/helpcontext.h"

#include <QWidget>

#include <span>

namespace fw {

class DataExchange;

// One page of a PropertySheet, built from a dialog table (its caption is the tab's title).
// A page touches its controls only once it has been shown: the first activation runs
// OnInitDialog (by default it fills the controls from the members), later activations
// fill them again, and leaving the page reads them back. A page never shown keeps its
// members exactly as they were given.
class PropertyPage : public QWidget {
    Q_OBJECT
public:
    explicit PropertyPage(const DialogTemplate& dialogTemplate,
                          const CustomControlFactory& custom = {});

    int templateId() const { return m_templateId; }
    QString title() const { return windowTitle(); }
    bool hasBeenShown() const { return m_shown; }

    QWidget* controlWidget(int id) const { return FindControl(this, id); }
    template <class T> T* control(int id) const { return FindControl<T>(this, id); }

    // As ResourceDialog::UpdateData.
    bool UpdateData(bool saveAndValidate);

    // The page becomes the active one. The first time: help is set up and OnInitDialog
    // runs; later: the controls are filled from the members. Returns true.
    virtual bool OnSetActive();
    // The page is about to be left (another tab, or OK): reads and checks the controls.
    // False keeps the page active.
    virtual bool OnKillActive();
    // The sheet closed with OK, after every shown page was exchanged.
    virtual void OnOK() {}
    // The sheet closed with Cancel.
    virtual void OnCancel() {}
    // The page's help table (control id, help context id); also answers for the sheet's
    // OK (1) and Cancel (2) buttons while the page is active.
    virtual std::span<const HelpIdPair> helpIds() const { return {}; }

    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSizeHint() const override { return minimumSize(); }

protected:
    // The default fills the controls (UpdateData(false)).
    virtual void OnInitDialog();
    virtual void DoDataExchange(DataExchange& dx);

private:
    int m_templateId;
    bool m_shown = false;
};

} // namespace fw
