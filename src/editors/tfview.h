#pragma once

#include "editors/sectionformview.h"
#include "editors/textquestionview.h"
#include "model/tfdoc.h"

#include <QRadioButton>

#include <array>

// The view of a True/False section: three statements a page, each box with its T and F
// radios in place of an answer window. A statement is stored when its box was edited or
// one of its radios clicked; its answer is then "T" when T is checked, else "F". Find looks
// in the statements only; there is no New Line.
class CTfView : public TTextQuestionView<CTfDoc, CSectionFormView> {
public:
    explicit CTfView(fw::CommandRegistry* registry = nullptr, QWidget* parent = nullptr);

    QRadioButton* trueRadio(int slot) const { return m_radioTrue[size_t(slot)]; }
    QRadioButton* falseRadio(int slot) const { return m_radioFalse[size_t(slot)]; }

protected:
    QStringList SearchTexts(int n) const override;
    void ShowSlot(int slot, int n) override;
    void ClearSlot(int slot) override;
    void StoreSlot(int slot, int n) override;
    // Insert and Delete set the range from every count, a page's worth included.
    bool RangeFollowsEveryCount() const override { return true; }

private:
    static constexpr int kSlots = 3;
    std::array<QRadioButton*, kSlots> m_radioTrue{};
    std::array<QRadioButton*, kSlots> m_radioFalse{};
};
