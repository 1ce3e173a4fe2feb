// The question-number labels of every section form: wide enough for a three-digit number
// with its point, and clear of the box beside them.

#include "editors/essayview.h"
#include "editors/groupview.h"
#include "editors/identview.h"
#include "editors/matchview.h"
#include "editors/multview.h"
#include "editors/tfview.h"
#include "fw/ui/questionedit.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct FormCase {
    const char* name;
    // Builds a new view at each call, so the table of cases holds no widgets.
    std::function<std::unique_ptr<CSectionFormView>()> make;
};

// The lambda captures nothing. View needs a default constructor and must derive from
// CSectionFormView, or the returned pointer would not convert.
template <class View> FormCase formCase(const char* name) {
    return {name, [] { return std::make_unique<View>(); }};
}

TEST(NumberLabels, HoldThreeDigitsBesideTheirBoxes) {
    const FormCase cases[] = {
        formCase<CEssayView>("Essay"),    formCase<CIdentView>("Identification"),
        formCase<CMultView>("Multiple"),  formCase<CTfView>("True/False"),
        formCase<CMatchView>("Matching"), formCase<CGroupView>("Group Answer"),
    };
    for (const FormCase& c : cases) {
        const std::unique_ptr<CSectionFormView> view = c.make();
        for (int s = 0; s < view->PageSize(); ++s) {
            QLabel* l = view->label(s);
            const QRect box = view->box(s)->geometry();
            // Measured in the label's own font, so a larger font can fail here with the layout
            // unchanged.
            EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(QStringLiteral("999.")))
                << c.name << " slot " << s;
            // QRect::right() is left + width - 1, the last column inside the label: a label at 0
            // with width 30 ends at 29 and passes beside a box that starts at 30.
            EXPECT_LT(l->geometry().right(), box.left()) << c.name << " slot " << s;
            EXPECT_LE(l->geometry().bottom(), box.bottom()) << c.name << " slot " << s;
        }
    }
}

} // namespace
