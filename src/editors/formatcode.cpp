#include "editors/formatcode.h"

#include "model/questionmarkup.h"
#include "fw/core/messagesink.h"
#include "fw/ui/questionedit.h"

#include "messagecatalogue.h"

namespace {

const QString kEndCode = QuestionMarkup::EndCode();

} // namespace

bool InsertFormatCode(fw::QuestionEdit& box, const QString& code) {
    int start = 0;
    int end = 0;
    box.selection(start, end);
    if (start == end) {
        fw::ShowMessage(QString::fromLatin1(qx::msg::kSelectTextArea), fw::Icon::Exclamation);
        return false;
    }
    const QString all = box.text();
    const QString selected = all.mid(start, end - start);
    // Only a blank separates: after anything else the run before is closed first.
    const bool startsRun = start == 0 || all[start - 1] == u' ';
    // With "a bc" and a code X, selecting "bc" gives "X" + "bc{!e!}", as a blank comes before it.
    // Selecting only "c" gives "{!e!}X" + "c{!e!}".
    const QString replacement =
        startsRun ? code + selected + kEndCode : kEndCode + code + selected + kEndCode;
    return box.replaceSelection(replacement);
}

bool InsertNewLine(fw::QuestionEdit& box) {
    int start = 0;
    int end = 0;
    box.selection(start, end);
    if (start != end) {
        fw::ShowMessage(QString::fromLatin1(qx::msg::kMustNotSelectText), fw::Icon::Exclamation);
        return false;
    }
    return box.replaceSelection(QuestionMarkup::NewLineCode());
}
