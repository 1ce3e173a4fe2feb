#pragma once

#include "editors/answerdlg.h"
#include "editors/essayview.h"
#include "editors/identview.h"
#include "editors/movedlg.h"
#include "model/essaydoc.h"
#include "model/identdoc.h"
#include "model/multdoc.h"
#include "model/tfdoc.h"
#include "fw/core/clock.h"
#include "fw/core/commandtarget.h"
#include "fw/core/recordingmessagesink.h"
#include "fw/ui/questionedit.h"
#include "editordialogs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace edtest {

// Runs the posted calls and deletions the event loop would run.
inline void flushEvents() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

inline QString text(const char* t) {
    return QString::fromLatin1(t);
}

// The texts "q1".."qn" with answers "a1".."an", unless given.
inline QStringList numbered(const char* prefix, int n) {
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << QStringLiteral("%1%2").arg(QString::fromLatin1(prefix)).arg(i);
    return out;
}

// Types more at the end of box as the user would (an edit, not the view's own).
inline void typeAtEnd(fw::QuestionEdit* box, const QString& more) {
    QTextCursor c = box->textCursor();
    c.movePosition(QTextCursor::End);
    box->setTextCursor(c);
    box->textCursor().insertText(more);
}

// Whether target offers command id now (knows it and enables it).
inline bool commandEnabled(fw::CommandTarget& target, int id) {
    fw::CommandState s;
    s.id = id;
    return target.OnUpdateCommand(s) && s.enabled;
}

// Drives the Move dialog d: steps on the dialog and its list, then OK. Rejected for any
// other dialog.
inline int moveAndAccept(QDialog& d, const std::function<void(CMoveDlg&, QListWidget&)>& steps) {
    auto* dlg = qobject_cast<CMoveDlg*>(&d);
    EXPECT_NE(dlg, nullptr);
    if (!dlg)
        return QDialog::Rejected;
    dlg->ensureInitialized();
    steps(*dlg, *dlg->control<QListWidget>(qx::res::kIdMoveList));
    dlg->accept();
    return dlg->result();
}

// A recording message sink and a fixed clock, installed while the object lives.
struct RecordedRun {
    fw::RecordingMessageSink sink;
    fw::ScopedMessageSink scopedSink{sink};
    fw::FakeClock clock{1, 0};
    fw::ScopedClock scopedClock{clock};
};
// Appends a question of text to doc, its other parts plain ("answer", True, choice A).
inline void addText(CEssayDoc& doc, const QString& text) {
    doc.AddQuestion(text, QStringLiteral("answer"));
}
inline void addText(CIdentDoc& doc, const QString& text) {
    doc.AddQuestion(text, QStringLiteral("answer"));
}
inline void addText(CTfDoc& doc, const QString& text) {
    doc.AddQuestion(text, QStringLiteral("1"));
}
inline void addText(CMultDoc& doc, const QString& text) {
    doc.AddQuestion(text, {"A", "B", "C", "D", "E"}, 0);
}

// A section document of type Doc on path holding questions of texts (see addText).
template <class Doc> std::unique_ptr<Doc> makeDoc(const QString& path, const QStringList& texts) {
    auto doc = std::make_unique<Doc>(path);
    for (const QString& t : texts)
        addText(*doc, t);
    doc->SetTitle(QFileInfo(path).fileName());
    return doc;
}

// A view of type View on doc, its first update done.
template <class View> std::unique_ptr<View> openView(CSectionDoc& doc) {
    auto view = std::make_unique<View>();
    view->SetDocument(&doc);
    view->OnInitialUpdate();
    return view;
}

// What the boxes of view show.
inline QStringList shownTexts(const CSectionFormView& view) {
    QStringList out;
    for (int s = 0; s < view.PageSize(); ++s)
        out << view.box(s)->text();
    return out;
}

// A section document of type Doc with a view of type View on it, first update done, with a
// recording message sink and a fixed clock.
template <class Doc, class View> class ViewFixture : public ::testing::Test, protected RecordedRun {
protected:
    void open(const QStringList& texts, QStringList answers = {}) {
        view.reset();
        doc = std::make_unique<Doc>(QStringLiteral("/nonexistent/TEST.001"));
        if (answers.isEmpty())
            for (qsizetype i = 0; i < texts.size(); ++i)
                answers << QStringLiteral("a%1").arg(i + 1);
        for (qsizetype i = 0; i < texts.size(); ++i)
            doc->AddQuestion(texts[i], answers.value(i));
        doc->SetTitle(QStringLiteral("TEST.001"));
        view = std::make_unique<View>();
        view->SetDocument(doc.get());
        view->OnInitialUpdate();
    }
    void openCount(int n) { open(numbered("q", n)); }

    ~ViewFixture() override {
        view.reset();
        flushEvents();
    }

    // The stored texts, or the stored answers, in list order.
    QStringList stored(bool answer) const {
        QStringList out;
        auto pos = doc->GetFirstQuestionPosition();
        while (pos) {
            QString t, a;
            doc->GetNextQuestion(pos)->GetQuestion(t, a);
            out << (answer ? a : t);
        }
        return out;
    }
    QStringList texts() const { return stored(false); }
    QStringList answers() const { return stored(true); }
    // What the boxes and labels show.
    QStringList shown() const {
        QStringList out;
        for (int s = 0; s < view->PageSize(); ++s)
            out << view->box(s)->text();
        return out;
    }
    QStringList labels() const {
        QStringList out;
        for (int s = 0; s < view->PageSize(); ++s)
            out << view->label(s)->text();
        return out;
    }
    // Types text at the end of box slot as the user would (an edit, not the view's own).
    void type(int slot, const QString& more) { typeAtEnd(view->box(slot), more); }
    void page(fw::ScrollCode code, int pos = 0) { view->OnVScroll(code, pos); }
    void toPage(int first) { view->OnVScroll(fw::ScrollCode::ThumbPosition, first); }
    void selectIn(fw::QuestionEdit* b, int start, int end) { b->setSelection(start, end); }

    std::unique_ptr<Doc> doc;
    std::unique_ptr<View> view;
};

using EssayFixture = ViewFixture<CEssayDoc, CEssayView>;
using IdentFixture = ViewFixture<CIdentDoc, CIdentView>;

} // namespace edtest
