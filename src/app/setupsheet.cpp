/*
 * Carries a test's page settings through a sheet of pages and back. RunPageSetup takes a copy of
 * the settings from the document, RunSetupSheet loads it into the pages and, after OK, stores the
 * pages into that copy, which then returns to the document. Values travel in the pages' public
 * members, except the fonts, which stay in m_fonts. LoadFromSettings has to come before
 * StoreToSettings, which overwrites the settings with whatever the pages hold.
 */
#include "app/setupsheet.h"

#include "app/headingspage.h"
#include "app/instructionspage.h"
#include "app/layoutpage.h"
#include "fw/ui/modalrunner.h"
#include "app/optionspage.h"
#include "fw/core/ctext.h"
#include "model/pagesettings.h"
#include "model/qxidxdoc.h"
#include "settingsdialogs.h"

#include <QApplication>

namespace {

// The layout numbers and the page strings that show them, in the settings' order.
struct LayoutField {
    // Null in the margin rows; layoutNumber uses it only when margin is negative.
    qint16 CPageSettings::*field;
    int margin; // index into m_nMargins, or -1 for field
    QString CLayoutPage::*text;
};

// Loading and storing both walk this table, so one row ties a number to its text in both
// directions.
constexpr LayoutField kLayoutFields[] = {
    {nullptr, CPageSettings::kTop, &CLayoutPage::m_strTop},
    {nullptr, CPageSettings::kBottom, &CLayoutPage::m_strBottom},
    {nullptr, CPageSettings::kLeft, &CLayoutPage::m_strLeft},
    {nullptr, CPageSettings::kRight, &CLayoutPage::m_strRight},
    {&CPageSettings::m_nEssaySpace, -1, &CLayoutPage::m_strEssay},
    {&CPageSettings::m_nIdentSpace, -1, &CLayoutPage::m_strIdent},
    {&CPageSettings::m_nUnderlineSize, -1, &CLayoutPage::m_strUnderline},
    {&CPageSettings::m_nPageNumber, -1, &CLayoutPage::m_strPageNbr},
};

// The reference is const when settings is const, so the same lookup serves reading in
// LoadFromSettings and assigning in StoreToSettings.
template <class Settings> auto& layoutNumber(Settings& settings, const LayoutField& f) {
    return f.margin >= 0 ? settings.m_nMargins[size_t(f.margin)] : settings.*(f.field);
}

constexpr int kOutputTypes = 4;

} // namespace

CSetupSheet::CSetupSheet(const QString& caption, QWidget* parent, int firstPage)
    : CQxPropertySheet(caption, parent, firstPage) {
    AddPages();
}

CSetupSheet::~CSetupSheet() = default;

void CSetupSheet::AddPages() {
    m_pHeadingsPage = AddPage(std::make_unique<CHeadingsPage>());
    m_pLayoutPage = AddPage(std::make_unique<CLayoutPage>());
    m_pOptionsPage = AddPage(std::make_unique<COptionsPage>());
    m_pFormatPage = AddPage(std::make_unique<CFormatPage>());
    m_pInstructionsPage = AddPage(std::make_unique<CInstructionsPage>());
    // The page works on m_fonts itself, so loading and storing the fonts need no step on the page.
    m_pFormatPage->m_pFonts = &m_fonts;
}

void CSetupSheet::LoadFromSettings(const CPageSettings& settings) {
    m_fonts = settings.m_fonts;
    const int type = settings.m_nOutputType;
    // Types 0 to 3 pass unchanged; 4 or -1 becomes 0, and StoreToSettings writes that 0 after OK
    // unless another type was picked.
    m_pFormatPage->m_nOutputType = type >= 0 && type < kOutputTypes ? type : 0;

    CHeadingsPage& headings = *m_pHeadingsPage;
    headings.m_strClass = settings.m_strClass;
    headings.m_strTitle = settings.m_strTitle;
    headings.m_strTeacher = settings.m_strTeacher;
    headings.m_strHeading1 = settings.m_strHeading1;
    headings.m_strHeading2 = settings.m_strHeading2;
    headings.m_strHeading3 = settings.m_strHeading3;

    for (const LayoutField& f : kLayoutFields)
        m_pLayoutPage->*(f.text) = QString::number(layoutNumber(settings, f));

    COptionsPage& options = *m_pOptionsPage;
    options.m_bOneAnswerPerLine = settings.m_bOneAnswerPerLine;
    options.m_bNumberConsecutively = settings.m_bNumberConsecutively;
    options.m_bPrintSectionTitles = settings.m_bPrintSectionTitles;
    options.m_bPrintStdHeading = settings.m_bPrintStdHeading;

    QStringList& instructions = *m_pInstructionsPage->m_pInstructions;
    // Without this a second load would add its texts behind the first ones.
    instructions.clear();
    for (const QString& text : settings.m_instructions)
        instructions.append(text);
}

void CSetupSheet::StoreToSettings(CPageSettings& settings) const {
    const QStringList& instructions = *m_pInstructionsPage->m_pInstructions;
    // Fills every slot: a list of four texts leaves the last two of the six instructions empty,
    // and entries beyond the count are ignored.
    for (int i = 0; i < CPageSettings::kInstructionCount; ++i)
        settings.m_instructions[size_t(i)] = i < instructions.size() ? instructions[i] : QString();

    settings.m_fonts = m_fonts;

    // A text of "12 pt" stores 12, and one that does not start with a number stores 0.
    for (const LayoutField& f : kLayoutFields)
        layoutNumber(settings, f) = static_cast<qint16>(fw::CAtoi(m_pLayoutPage->*(f.text)));

    settings.m_nOutputType = static_cast<qint16>(m_pFormatPage->m_nOutputType);

    const CHeadingsPage& headings = *m_pHeadingsPage;
    settings.m_strClass = headings.m_strClass;
    settings.m_strTitle = headings.m_strTitle;
    settings.m_strTeacher = headings.m_strTeacher;
    settings.m_strHeading1 = headings.m_strHeading1;
    settings.m_strHeading2 = headings.m_strHeading2;
    settings.m_strHeading3 = headings.m_strHeading3;

    const COptionsPage& options = *m_pOptionsPage;
    settings.m_bOneAnswerPerLine = options.m_bOneAnswerPerLine;
    settings.m_bNumberConsecutively = options.m_bNumberConsecutively;
    settings.m_bPrintSectionTitles = options.m_bPrintSectionTitles;
    settings.m_bPrintStdHeading = options.m_bPrintStdHeading;
}

bool RunSetupSheet(CPageSettings& settings, QWidget* parent) {
    CSetupSheet sheet(QString::fromLatin1(qx::res::kPageSetupCaption), parent, 0);
    sheet.LoadFromSettings(settings);
    if (ModalRunner::run(sheet) != QDialog::Accepted)
        return false;
    sheet.StoreToSettings(settings);
    return true;
}

bool RunPageSetup(CQxIdxDoc& doc) {
    // The sheet works on this copy, so Cancel ends without a SetPageSettings call and the document
    // is not marked modified.
    CPageSettings settings;
    doc.GetPageSettings(settings);
    if (!RunSetupSheet(settings, QApplication::activeWindow()))
        return false;
    doc.SetPageSettings(settings);
    return true;
}
