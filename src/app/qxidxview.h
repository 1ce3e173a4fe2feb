#pragma once

#include "fw/core/commandmap.h"
#include "fw/core/view.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class CQxIdxDoc;
class CQxSection;
class CSectionListBox;

namespace fw {
class CommandRegistry;
}

// The test window's view: the test's sections as one line each ("%s - %s (%d)": type
// name, title, question count) in a list that fills the window, and the section commands
// (add, view, title, delete, rearrange, copy, paste). Line i is always the test's i-th
// section: the list is unsorted and refilled from the head of the section list after every
// change. The view remembers in the INI file whether its window was maximised.
class CQxIdxView : public QWidget, public fw::View {
    Q_OBJECT
public:
    // The id of the section list control.
    static constexpr int kIdSectionList = 50;
    // OnUpdate hint: the section whose address comes as hint object was removed (the
    // pointer is compared, never followed).
    static constexpr long kHintSectionRemoved = 1;

    // The registry must outlive the view (the context menu uses it).
    explicit CQxIdxView(fw::CommandRegistry& registry, QWidget* parent = nullptr);
    // Writes [ChildState] Maximized: whether the window was maximised when it closed.
    ~CQxIdxView() override;

    CQxIdxDoc* GetDocument() const;
    // A new test window's size: room for a dozen section lines.
    QSize sizeHint() const override { return {480, 300}; }
    CSectionListBox* sectionList() const { return m_wndSectionList; }

    // 0 while no Rearrange move is pending, else the list index plus one of the section
    // chosen in the first step.
    qint16 m_nMoveFrom = 0;

    // Reads [ChildState] Maximized (the window opens maximised when non-zero), then fills
    // the list.
    void OnInitialUpdate() override;
    // Refills the list; no line stays selected.
    void OnUpdate(fw::View* sender, long hint, void* hintObject) override;
    bool OnCommand(int id) override;
    bool OnUpdateCommand(fw::CommandState& state) override;

    // The selected line, or -1.
    int SelectedIndex() const;

    // Section commands. Each refuses with its message when it needs a selection and there
    // is none.
    // Creates the section file (holding "dummy") with the next free extension first and
    // adds the record only when that worked, then opens the Section Title dialog on it.
    void AddSection(int type);
    // Opens the selected section in its window, marking it open; refused while it is open.
    void OnViewSection();
    void OnSectionTitle();
    // Asks, then removes the section's file and record and saves the test at once.
    void OnDeleteSection();
    // First step of a move (or the cancel of a pending one).
    void OnRearrange();
    // Puts "<section file>~<title>~<type>~<count>" on the clipboard.
    void OnCopySection();
    // Copies the section named by the clipboard text into this test, at the end.
    void OnPasteSection();
    // With no move pending, opens the section (after the list's own handling); with one,
    // moves the chosen section to just above the double-clicked line.
    void OnDblclkSectionList();
    void OnLargeButtons();
    void OnPageSetup();
    // Print and Print Preview of the test on the application's current printer.
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnTemplate();

    // The next free section extension of the test at testPath, empty when all are taken.
    QString NextSectionExtension(const QString& testPath) const;

    // The fields of a Copy Section text.
    struct PastedSection {
        QString path;
        QString title;
        int type = 0;
        int count = 0;
    };
    // Reads clipboard text strictly: the count after the last "~", the type code before
    // it, the path up to the first "~" after "." and three digits, the title between. None
    // when a field is missing or out of range (type 0-5, count 0-32767), or the path is
    // not an absolute path of an existing regular file with a three-digit extension.
    static std::optional<PastedSection> ParsePastedSection(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CQxSection* SectionAt(int index) const;
    // The selected section; none, after the exclamation message, when no line is selected.
    CQxSection* SelectedSectionOrSay(const char* message) const;
    void RefillAllViews(long hint = 0, void* hintObject = nullptr);
    void SelectLine(int index);
    void SecondRearrangeStep();
    void EndMove();

    fw::CommandMap m_commands;
    CSectionListBox* m_wndSectionList;
    // The section chosen in the first Rearrange step; a move whose line no longer shows
    // that section is cancelled rather than carried out on another one.
    const CQxSection* m_pMoveSection = nullptr;
    QPointer<QWidget> m_frame; // the window the view sits in
    bool m_bFrameMaximized = false;
};
