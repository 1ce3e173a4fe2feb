/*
 * Shares one edit control among the texts of all section types. m_nCurType says which list entry
 * the edit's text belongs to, so that text must be stored before the index moves; changing the
 * type and leaving the page both do so.
 */
#include "app/instructionspage.h"

#include "fw/ui/dataexchange.h"
#include "helptables.h"
#include "model/qxsection.h"
#include "settingsdialogs.h"

#include <QComboBox>
#include <QPlainTextEdit>

CInstructionsPage::CInstructionsPage()
    : CHelpPropertyPage(qx::res::kInstructionsPage),
      m_pInstructions(std::make_unique<QStringList>()),
      m_pTypeCombo(control<QComboBox>(qx::res::kIdSectionType)),
      m_pInstructionEdit(control<QPlainTextEdit>(qx::res::kIdSectionInstructions)) {
    // Qt emits activated only for a user's choice, so filling the combo box in OnInitDialog stores
    // nothing.
    if (m_pTypeCombo)
        connect(m_pTypeCombo, &QComboBox::activated, this, &CInstructionsPage::OnSelchangeType);
}

CInstructionsPage::~CInstructionsPage() = default;

std::span<const fw::HelpIdPair> CInstructionsPage::GetHelpIds() const {
    return qx::res::kInstructionsHelpIds;
}

void CInstructionsPage::OnInitDialog() {
    CHelpPropertyPage::OnInitDialog();
    if (m_pTypeCombo) {
        m_pTypeCombo->clear();
        for (int type = 0; type < kSectionTypeCount; ++type)
            m_pTypeCombo->addItem(CQxSection::TypeName(type));
        m_pTypeCombo->setCurrentIndex(0);
    }
    m_nCurType = 0;
    showText(m_nCurType);
}

// The edit goes through data exchange so its line ends are stored as the files keep them
// ("\r\n") and shown as the edit wants them.
void CInstructionsPage::storeShownText() {
    // The list starts empty; with no entry for the type, the edit's text is not kept.
    if (m_nCurType < 0 || m_nCurType >= m_pInstructions->size())
        return;
    fw::DataExchange dx(this, true);
    dx.text(qx::res::kIdSectionInstructions, (*m_pInstructions)[m_nCurType]);
}

void CInstructionsPage::showText(int type) {
    QString text =
        type >= 0 && type < m_pInstructions->size() ? m_pInstructions->at(type) : QString();
    fw::DataExchange dx(this, false);
    dx.text(qx::res::kIdSectionInstructions, text);
}

void CInstructionsPage::OnSelchangeType() {
    // Going from type 0 to 2, the edit is saved to entry 0 first; after the index changed, it
    // would overwrite entry 2.
    storeShownText();
    m_nCurType = m_pTypeCombo ? m_pTypeCombo->currentIndex() : 0;
    showText(m_nCurType);
}

bool CInstructionsPage::OnKillActive() {
    storeShownText();
    return CHelpPropertyPage::OnKillActive();
}
