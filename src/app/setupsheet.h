#pragma once

#include "app/formatpage.h"
#include "app/qxpropertysheet.h"

class CHeadingsPage;
class CInstructionsPage;
class CLayoutPage;
class COptionsPage;
class CPageSettings;
class CQxIdxDoc;

// The Page Setup sheet: five pages (Headings, Layout, Options, Format, Instructions) over
// one test's page settings. The owner loads the settings before the sheet runs and stores
// them back only after it ended with OK; a page never shown gives back what it was given.
class CSetupSheet : public CQxPropertySheet {
    Q_OBJECT
public:
    CSetupSheet(const QString& caption, QWidget* parent, int firstPage);
    ~CSetupSheet() override;

    // Copies settings into the pages: texts as they are, layout numbers as decimal text,
    // the flags, the three fonts into the sheet's font buffer, the six instructions. An
    // output type outside 0..3 (a damaged file) is taken as 0, Test.
    void LoadFromSettings(const CPageSettings& settings);
    // Copies the pages back into settings: layout numbers as the number their text starts
    // with (atoi), kept to their 16-bit fields.
    void StoreToSettings(CPageSettings& settings) const;

    // The pages, owned by the sheet.
    CHeadingsPage* m_pHeadingsPage = nullptr;
    CLayoutPage* m_pLayoutPage = nullptr;
    COptionsPage* m_pOptionsPage = nullptr;
    CFormatPage* m_pFormatPage = nullptr;
    CInstructionsPage* m_pInstructionsPage = nullptr;

private:
    void AddPages();

    // The fonts the Format page edits in place.
    CFormatPage::FontBuffer m_fonts{};
};

// Runs the Page Setup sheet on settings, over parent. On OK the sheet's values are stored
// into settings and true is returned; on Cancel settings are not touched.
bool RunSetupSheet(CPageSettings& settings, QWidget* parent);

// The test window's Page Setup command: the sheet on the test's page settings; OK hands
// them to the test, which is marked modified (not saved). Returns whether OK was chosen.
bool RunPageSetup(CQxIdxDoc& doc);
