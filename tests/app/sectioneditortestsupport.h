#pragma once

#include "editors/sectionformview.h"
#include "fw/ui/questionedit.h"
#include "app/apptestsupport.h"
#include "commandids.h"
#include "menus.h"

#include <QtTest/QTest>

namespace apptest {

// A running program whose section windows are opened from the test window and typed into.
class SectionEditorFixture : public AppFixture {
protected:
    template <class View> View* openSection(int row) { return openSectionWindow<View>(row); }
    // Starts the program again on the test idx and opens the section in row.
    template <class View> View* reopenSection(const QString& idx, int row) {
        sink.clear();
        start({path(idx)});
        return openSection<View>(row);
    }
    // Closes the active window answering Yes to the one question it asks ("Save changes
    // to ...?"); whether it asked just that.
    bool closeSavingWhenAsked() {
        sink.clear();
        sink.script(fw::Answer::Yes);
        activeFrame()->close();
        flushEvents();
        return sink.messages().size() == 1 &&
               sink.messages()[0].text.startsWith(QStringLiteral("Save changes to"));
    }
    // Types into box j as the user does: the box takes the focus, the keys go to it.
    static void typeInto(CSectionFormView* view, int j, const QString& keys) {
        view->FocusSlot(j);
        fw::QuestionEdit* box = view->box(j);
        QTextCursor c = box->textCursor();
        c.movePosition(QTextCursor::End);
        box->setTextCursor(c);
        QTest::keyClicks(box, keys);
    }
};

} // namespace apptest
