/*
 * Builds the controls in the constructor but fills them at the first show, because virtual calls
 * made during construction would not reach a derived class's overrides. UpdateData passes one
 * DataExchange through DoDataExchange, and its result decides whether OnOK closes the dialog.
 */
#include "fw/ui/resourcedialog.h"

#include "fw/ui/dataexchange.h"

#include <QAbstractButton>

namespace fw {

ResourceDialog::ResourceDialog(const DialogTemplate& t, QWidget* parent,
                               const CustomControlFactory& custom)
    : QDialog(parent), m_templateId(t.id) {
    DialogBuilder::build(this, t, custom);
    setFixedSize(minimumSize());
    setWindowFlag(Qt::WindowContextHelpButtonHint, (t.style & dialogstyle::kContextHelp) != 0);
    if (auto* ok = control<QAbstractButton>(kIdOk))
        connect(ok, &QAbstractButton::clicked, this, [this] { OnOK(); });
    if (auto* cancel = control<QAbstractButton>(kIdCancel))
        connect(cancel, &QAbstractButton::clicked, this, [this] { OnCancel(); });
}

bool ResourceDialog::UpdateData(bool saveAndValidate) {
    DataExchange dx(this, saveAndValidate);
    DoDataExchange(dx);
    return !dx.failed();
}

void ResourceDialog::ensureInitialized() {
    if (m_initialized)
        return;
    // Set before OnInitDialog runs, so a nested call from there returns at once.
    m_initialized = true;
    const std::span<const HelpIdPair> table = helpIds();
    if (!table.empty())
        new HelpContext(this, table); // a Qt child of the dialog
    OnInitDialog();
}

void ResourceDialog::OnInitDialog() {
    UpdateData(false);
}

void ResourceDialog::DoDataExchange(DataExchange& dx) {
    (void)dx;
}

void ResourceDialog::OnOK() {
    // The base class is named on purpose: accept() is overridden to call OnOK and would recurse.
    if (UpdateData(true))
        QDialog::accept();
}

void ResourceDialog::OnCancel() {
    QDialog::reject();
}

void ResourceDialog::showEvent(QShowEvent* event) {
    ensureInitialized();
    QDialog::showEvent(event);
}

} // namespace fw
