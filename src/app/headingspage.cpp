/*
 * Ties six strings to their edit controls in one exchange routine, which dx runs in either
 * direction.
 */
#include "app/headingspage.h"

#include "fw/ui/dataexchange.h"
#include "helptables.h"
#include "settingsdialogs.h"

CHeadingsPage::CHeadingsPage() : CHelpPropertyPage(qx::res::kHeadingsPage) {}

std::span<const fw::HelpIdPair> CHeadingsPage::GetHelpIds() const {
    return qx::res::kHeadingsHelpIds;
}

void CHeadingsPage::DoDataExchange(fw::DataExchange& dx) {
    using namespace qx::res;
    dx.text(kIdClass, m_strClass);
    // Only the three heading lines carry a length limit; class, teacher and title are exchanged
    // without one.
    dx.text(kIdHeading1, m_strHeading1, kMaxHeading);
    dx.text(kIdHeading2, m_strHeading2, kMaxHeading);
    dx.text(kIdHeading3, m_strHeading3, kMaxHeading);
    dx.text(kIdTeacher, m_strTeacher);
    dx.text(kIdTitle, m_strTitle);
}
