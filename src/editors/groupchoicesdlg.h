#pragma once

#include "model/groupquestion.h"
#include "editors/helpdialog.h"

#include <QString>

#include <array>

namespace fw {
class QuestionEdit;
}

// The Group Choices dialog: the five choices A to E of one answer group, each in its own
// box, and the Character button that puts a format code around the selection of the box
// that had the focus last. Filled through m_choice before it runs and read from it after
// OK; Cancel leaves m_choice as it was.
//
// The boxes are question boxes: no line break ever enters a choice, and characters the
// section file cannot hold are refused with one message.
class CGroupChoicesDlg : public CHelpDialog {
    Q_OBJECT
public:
    explicit CGroupChoicesDlg(QWidget* parent = nullptr);

    std::span<const fw::HelpIdPair> GetHelpIds() const override;

    // The box (0 to 4 for A to E) that had the focus last; choice A until a box is focused.
    int FocusChoice() const { return m_nFocusChoice; }
    // Records that box index (0 to 4) took the focus; the boxes call it on focusing.
    void OnSetFocusChoice(int index);
    // Runs Character Choices and puts the chosen format's code around the selection.
    void OnCharacter();
    // Puts code (and the run's end code) around the selection of the box that had the focus
    // last, as the views' format commands do; "You must select a text area before using
    // this command" when it has none.
    void InsertStyleCode(const QString& code);

    // The box of choice index (0 to 4).
    fw::QuestionEdit* ChoiceBox(int index) const;

    CGroupQuestion::Choices m_choice;

protected:
    void OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_nFocusChoice = 0;
};

// Runs Group Choices over parent on the five choices of item, an answer group. On OK the
// item keeps its text and answer, takes the dialog's choices and true is returned (the
// caller marks its document modified and shows the page again); Cancel changes nothing.
bool RunGroupChoices(CGroupQuestion& item, QWidget* parent);
