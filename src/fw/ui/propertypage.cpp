/*
 * Moves data between a page's controls and its members: by default OnSetActive() fills the
 * controls and OnKillActive() reads them back, both through UpdateData() and DoDataExchange().
 */
#include "fw/ui/propertypage.h"

#include "fw/ui/dataexchange.h"

namespace fw {

PropertyPage::PropertyPage(const DialogTemplate& t, const CustomControlFactory& custom)
    : QWidget(nullptr), m_templateId(t.id) {
    DialogBuilder::build(this, t, custom);
}

bool PropertyPage::UpdateData(bool saveAndValidate) {
    DataExchange dx(this, saveAndValidate);
    DoDataExchange(dx);
    return !dx.failed();
}

bool PropertyPage::OnSetActive() {
    if (!m_shown) {
        m_shown = true;
        // Asked for at the first activation only, since each HelpContext lives as long as the page
        // and later ones would pile up.
        const std::span<const HelpIdPair> table = helpIds();
        if (!table.empty())
            new HelpContext(this, table); // a Qt child of the page
        OnInitDialog();
    } else {
        UpdateData(false);
    }
    return true;
}

bool PropertyPage::OnKillActive() {
    return UpdateData(true);
}

void PropertyPage::OnInitDialog() {
    UpdateData(false);
}

void PropertyPage::DoDataExchange(DataExchange& dx) {
    (void)dx;
}

} // namespace fw
