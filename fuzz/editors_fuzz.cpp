// Opens arbitrary bytes as a section file in the editor of its type and does what a teacher
// does: pages through it, types into a box of every page, saves. The first byte picks the
// section type (and so the view), the next two are the question count of its index record,
// the fourth picks the box typed into; the rest is the file. Checked: the save succeeds, the
// saved file opens with as many questions, and the editor on it shows, page by page, exactly
// what the first editor shows after the save (every box and label, every button's state);
// what was typed is there unless a message said why not.
#include "support/fuzzenv.h"

#include "editors/essayview.h"
#include "editors/groupview.h"
#include "editors/identview.h"
#include "editors/matchview.h"
#include "editors/multview.h"
#include "editors/tfview.h"
#include "fw/ui/questionedit.h"
#include "model/sectiondoc.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTextCursor>
#include <QtEndian>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Pages looked at in each pass: enough to reach every kind of page, few enough to stay fast.
constexpr int kMaxPages = 12;
const QString kTyped = QStringLiteral("typed");

std::unique_ptr<CSectionFormView> MakeView(int type) {
    switch (type) {
    case 0:
        return std::make_unique<CEssayView>();
    case 1:
        return std::make_unique<CMultView>();
    case 2:
        return std::make_unique<CMatchView>();
    case 3:
        return std::make_unique<CTfView>();
    case 4:
        return std::make_unique<CIdentView>();
    default:
        return std::make_unique<CGroupView>();
    }
}

// What one page of a view shows.
struct Page {
    int first = 0;
    QStringList boxes;
    QStringList labels;
    std::vector<bool> checked;
    bool operator==(const Page&) const = default;
};

Page Shown(const CSectionFormView& view) {
    Page page{view.first(), {}, {}, {}};
    for (const fw::QuestionEdit* box : view.findChildren<fw::QuestionEdit*>())
        page.boxes << box->text();
    for (const QLabel* label : view.findChildren<QLabel*>())
        page.labels << label->text();
    for (const QAbstractButton* button : view.findChildren<QAbstractButton*>())
        page.checked.push_back(button->isChecked());
    return page;
}

// The boxes of the page the user can type into.
std::vector<fw::QuestionEdit*> Writable(const CSectionFormView& view) {
    std::vector<fw::QuestionEdit*> out;
    for (fw::QuestionEdit* box : view.findChildren<fw::QuestionEdit*>())
        if (box->isEnabled() && !box->isReadOnly())
            out.push_back(box);
    return out;
}

// Shows the pages from the top, at most kMaxPages, calling atPage on each before leaving it;
// what each showed on arriving.
template <class AtPage> std::vector<Page> PageThrough(CSectionFormView& view, AtPage atPage) {
    std::vector<Page> pages;
    view.OnVScroll(fw::ScrollCode::Top, 0);
    for (int p = 0; p < kMaxPages; ++p) {
        pages.push_back(Shown(view));
        atPage(p);
        const int before = view.first();
        view.OnPageDown();
        if (view.first() == before)
            break;
    }
    return pages;
}

std::vector<Page> PageThrough(CSectionFormView& view) {
    return PageThrough(view, [](int) {});
}

} // namespace

// Fonts stay in Qt's per-thread font cache until the process ends (see ini_fuzz).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6Gui.so\nleak:libfreetype.so\nleak:libharfbuzz.so\nleak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnv& env = FuzzEnv::get(FuzzEnv::App::Widgets);
    if (size < 4)
        return 0;
    const int type = data[0] % 6;
    const int count = qFromLittleEndian<qint16>(data + 1);
    const int pick = data[3];
    env.write("S.001", reinterpret_cast<const char*>(data + 4), size - 4);
    env.remove("S.002");
    env.forget();

    std::unique_ptr<CSectionDoc> doc = CSectionDoc::Create(type, env.path("S.001"));
    if (!doc->LoadFile(count)) {
        doc->DeleteContents();
        return 0;
    }
    std::unique_ptr<CSectionDoc> reopened = CSectionDoc::Create(type, env.path("S.002"));
    {
        std::unique_ptr<CSectionFormView> view = MakeView(type);
        view->SetDocument(doc.get());
        view->OnInitialUpdate();
        // Which box of which page was typed into (its index among the page's boxes).
        std::vector<int> typedBox;
        PageThrough(*view, [&](int) {
            const std::vector<fw::QuestionEdit*> boxes = Writable(*view);
            const QList<fw::QuestionEdit*> all = view->findChildren<fw::QuestionEdit*>();
            if (boxes.empty()) {
                typedBox.push_back(-1);
                return;
            }
            fw::QuestionEdit* box = boxes[size_t(pick) % boxes.size()];
            QTextCursor c = box->textCursor();
            c.movePosition(QTextCursor::End);
            box->setTextCursor(c);
            box->textCursor().insertText(kTyped);
            typedBox.push_back(int(std::find(all.begin(), all.end(), box) - all.begin()));
        });
        doc->SetFilePath(env.path("S.002"));
        if (!doc->OnSaveDocument(env.path("S.002")))
            QX_FUZZ_FAIL();
        const bool told = !env.sink().messages().empty();
        const std::vector<Page> saved = PageThrough(*view);
        for (size_t p = 0; p < saved.size() && p < typedBox.size(); ++p)
            if (typedBox[p] >= 0 && !told && !saved[p].boxes.value(typedBox[p]).endsWith(kTyped))
                QX_FUZZ_FAIL();

        if (!reopened->LoadFile(doc->GetQuestionCount()) ||
            reopened->GetQuestionCount() != doc->GetQuestionCount())
            QX_FUZZ_FAIL();
        std::unique_ptr<CSectionFormView> again = MakeView(type);
        again->SetDocument(reopened.get());
        again->OnInitialUpdate();
        if (PageThrough(*again) != saved)
            QX_FUZZ_FAIL();
    }
    reopened->DeleteContents();
    doc->DeleteContents();
    env.forget();
    return 0;
}
