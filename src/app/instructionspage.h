#pragma once

#include "app/helppropertypage.h"

#include <QStringList>

#include <memory>

class QComboBox;
class QPlainTextEdit;

// Page Setup, Instructions: the instruction text printed at the head of each type of
// section. The combo box chooses the section type, the edit shows its text; a text is kept
// when another type is chosen and when the page is left.
class CInstructionsPage : public CHelpPropertyPage {
    Q_OBJECT
public:
    CInstructionsPage();
    ~CInstructionsPage() override;

    std::span<const fw::HelpIdPair> GetHelpIds() const override;
    bool OnKillActive() override;

    // The texts, index = section type; the sheet's owner fills all six. Owned.
    std::unique_ptr<QStringList> m_pInstructions;
    // The page's controls (owned by the page as their Qt parent).
    QComboBox* m_pTypeCombo = nullptr;
    QPlainTextEdit* m_pInstructionEdit = nullptr;
    // The section type whose text the edit shows.
    int m_nCurType = 0;

    // The combo box chose another type: keeps the shown text and shows the new type's.
    void OnSelchangeType();

protected:
    void OnInitDialog() override;

private:
    void storeShownText();
    void showText(int type);
};
