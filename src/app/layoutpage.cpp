#include "app/layoutpage.h"

#include "fw/core/ctext.h"
#include "fw/core/messagesink.h"
#include "fw/ui/dataexchange.h"
#include "helptables.h"
#include "messagecatalogue.h"
#include "settingsdialogs.h"

#include <QLineEdit>

#include <limits>

namespace {

constexpr int kMaxMargin = 40;
constexpr int kMaxField = std::numeric_limits<qint16>::max();
constexpr int kMinField = std::numeric_limits<qint16>::min();

// One check of the page: the control's value must lie in min..max, else message.
struct LayoutRule {
    int id;
    int min;
    int max;
    const char* message;
};

// In the order they are made; only the first failure is reported. The upper bounds of the
// spaces, the underline size and the page number are those of the 16-bit fields, so a
// value that passes is stored as typed.
constexpr LayoutRule kRules[] = {
    {qx::res::kIdUnderlineSize, 1, std::numeric_limits<int>::max(), qx::msg::kUnderlineSizeZero},
    {qx::res::kIdUnderlineSize, kMinField, kMaxField, qx::msg::kUnderlineSizeTooLarge},
    {qx::res::kIdEssaySpace, 0, std::numeric_limits<int>::max(), qx::msg::kEssaySpaceNegative},
    {qx::res::kIdEssaySpace, kMinField, kMaxField, qx::msg::kEssaySpaceTooLarge},
    {qx::res::kIdIdentSpace, 0, std::numeric_limits<int>::max(), qx::msg::kIdentSpaceNegative},
    {qx::res::kIdIdentSpace, kMinField, kMaxField, qx::msg::kIdentSpaceTooLarge},
    {qx::res::kIdTopMargin, 0, kMaxMargin, qx::msg::kTopMarginRange},
    {qx::res::kIdBottomMargin, 0, kMaxMargin, qx::msg::kBottomMarginRange},
    {qx::res::kIdRightMargin, 0, kMaxMargin, qx::msg::kRightMarginRange},
    {qx::res::kIdLeftMargin, 0, kMaxMargin, qx::msg::kLeftMarginRange},
    {qx::res::kIdPageNbr, kMinField, kMaxField, qx::msg::kPageNbrRange},
};

} // namespace

CLayoutPage::CLayoutPage() : CHelpPropertyPage(qx::res::kLayoutPage) {}

std::span<const fw::HelpIdPair> CLayoutPage::GetHelpIds() const {
    return qx::res::kLayoutHelpIds;
}

void CLayoutPage::DoDataExchange(fw::DataExchange& dx) {
    using namespace qx::res;
    dx.text(kIdBottomMargin, m_strBottom);
    dx.text(kIdLeftMargin, m_strLeft);
    dx.text(kIdRightMargin, m_strRight);
    dx.text(kIdTopMargin, m_strTop);
    dx.text(kIdEssaySpace, m_strEssay);
    dx.text(kIdIdentSpace, m_strIdent);
    dx.text(kIdUnderlineSize, m_strUnderline);
    dx.text(kIdPageNbr, m_strPageNbr);
}

int CLayoutPage::valueOf(int id) const {
    const auto* edit = control<QLineEdit>(id);
    return edit ? fw::CAtoi(edit->text()) : 0;
}

bool CLayoutPage::OnKillActive() {
    for (const LayoutRule& rule : kRules) {
        const int value = valueOf(rule.id);
        if (value < rule.min || value > rule.max) {
            fw::ShowMessage(QString::fromLatin1(rule.message), fw::Icon::Exclamation);
            return false;
        }
    }
    return CHelpPropertyPage::OnKillActive();
}
