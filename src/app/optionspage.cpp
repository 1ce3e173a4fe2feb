/*
 * Binds four int flags to their check boxes in one routine; dx decides whether a run fills the
 * boxes from the flags or reads them back, so both directions share one pairing.
 */
#include "app/optionspage.h"

#include "fw/ui/dataexchange.h"
#include "helptables.h"
#include "settingsdialogs.h"

COptionsPage::COptionsPage() : CHelpPropertyPage(qx::res::kOptionsPage) {}

std::span<const fw::HelpIdPair> COptionsPage::GetHelpIds() const {
    return qx::res::kOptionsHelpIds;
}

void COptionsPage::DoDataExchange(fw::DataExchange& dx) {
    using namespace qx::res;
    dx.check(kIdOneAnswerPerLine, m_bOneAnswerPerLine);
    dx.check(kIdNumberConsecutively, m_bNumberConsecutively);
    dx.check(kIdPrintSectionTitles, m_bPrintSectionTitles);
    dx.check(kIdPrintStdHeading, m_bPrintStdHeading);
}
