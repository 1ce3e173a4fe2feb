#pragma once

#include "fw/core/commandtarget.h"
#include "fw/core/commandmap.h"
#include "fw/ui/resourcedialog.h"

#include <QString>

#include <functional>
#include <optional>

class QMenuBar;

namespace fw {
class QuestionEdit;
}

// The answer window of a section view: one box holding the answer of one question, its
// menu (Close, Cut, Copy, Paste and the Character codes) and a caption naming the question.
// The view owns the object for its whole life and opens (Create) and closes (Destroy) the
// window many times. Every request to close it (Close, the close box, Escape) goes to the
// view's Answers command, posted, so the view stores the answer the same way each time;
// Enter does nothing.
class CAnswerDlg : public fw::ResourceDialog, public fw::CommandTarget {
public:
    // view receives the close requests (through requestClose).
    explicit CAnswerDlg(QWidget* view);
    ~CAnswerDlg() override;

    // Shows the window with m_strAnswer in its box: the first time beside the view, hiding
    // none of it where the screen has room, afterwards where it was when last closed; always
    // whole on the view's screen. True when shown.
    bool Create();
    // Hides the window, keeping its place; the object and its text stay.
    void Destroy();
    bool IsOpen() const { return m_open; }

    // The box's modified flag, cleared by asking.
    bool GetModify();
    // Writes (false) or reads (true) m_strAnswer through the box.
    using fw::ResourceDialog::UpdateData;
    // An answer to edit: the box writable / no question to show: box empty and read-only.
    void SetEditable(bool editable);
    fw::QuestionEdit* answerBox() const { return m_edit; }
    QMenuBar* menuBar() const { return m_menuBar; }

    void InsertFormatCode(const QString& code);
    void OnCut();
    void OnCopy();
    void OnPaste();
    // The box took the focus: the text commands now go to it.
    void OnSetfocusAnswer();

    // Called, posted, for every request to close the window.
    std::function<void()> requestClose;
    // Called when the box takes the focus.
    std::function<void()> onAnswerFocus;

    bool OnCommand(int id) override { return m_commands.dispatch(id); }

    QString m_strAnswer;

protected:
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override {}
    void OnCancel() override { postClose(); }
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void postClose();
    // Where the window goes when it opens (its frame's top left).
    QPoint OpenPosition() const;

    fw::QuestionEdit* m_edit;
    QMenuBar* m_menuBar;
    fw::CommandMap m_commands;
    bool m_open = false;
    std::optional<QPoint> m_lastPosition; // where the teacher left it
};
