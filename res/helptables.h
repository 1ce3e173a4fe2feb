#pragma once

#include "batchdialogs.h"

#include "fw/ui/helpcontext.h"

#include <span>

// Help tables of the program's dialogs and Page Setup pages: (control id, help context id),
// in the order the dialogs have always listed them. A context id is 0x20000 + the id of the
// control the topic describes; a label shares the id of the field it names and the fields
// of one group share one id. OK and Cancel have topics 0x11 and 0x12 everywhere, pages
// included (there they stand for the sheet's buttons). The help book holds one topic per
// context id (res/help/topics/<hex id>.html).
namespace qx::res {

inline constexpr quint32 kHelpOk = 0x11;
inline constexpr quint32 kHelpCancel = 0x12;

// Dialogs of the section editors.
inline constexpr fw::HelpIdPair kQuestionsHelpIds[] = {
    {212, 0x200D4}, {133, 0x20085}, {216, 0x200D8}, {1, kHelpOk}, {2, kHelpCancel}};
inline constexpr fw::HelpIdPair kSectionListHelpIds[] = {
    {132, 0x20084}, {1, kHelpOk}, {2, kHelpCancel}};
inline constexpr fw::HelpIdPair kMoveHelpIds[] = {{135, 0x20087},  {136, 0x20088}, {137, 0x20089},
                                                  {138, 0x2008A},  {139, 0x2008B}, {1, kHelpOk},
                                                  {2, kHelpCancel}};
inline constexpr fw::HelpIdPair kScaleFactorHelpIds[] = {
    {198, 0x200C6}, {1, kHelpOk}, {2, kHelpCancel}};
inline constexpr fw::HelpIdPair kCharacterHelpIds[] = {
    {214, 0x200D6}, {1, kHelpOk}, {2, kHelpCancel}};
inline constexpr fw::HelpIdPair kGroupChoicesHelpIds[] = {
    {191, 0x200BF}, {192, 0x200BF}, {193, 0x200BF}, {194, 0x200BF},
    {195, 0x200BF}, {213, 0x200D5}, {1, kHelpOk},   {2, kHelpCancel}};

// Dialogs of the test window.
inline constexpr fw::HelpIdPair kSectionTitleHelpIds[] = {
    {134, 0x20086}, {1, kHelpOk}, {2, kHelpCancel}};
inline constexpr fw::HelpIdPair kTemplateHelpIds[] = {
    {226, 0x200E2}, {252, 0x200FC}, {1, kHelpOk}, {2, kHelpCancel}};
// The Batch Tests dialog's table (kBatchTestsHelpIds) lives with its template.

// The Page Setup pages.
inline constexpr fw::HelpIdPair kHeadingsHelpIds[] = {
    {211, 0x200D3}, {212, 0x200D3}, {213, 0x200D3}, {127, 0x2007F},
    {111, 0x2007F}, {125, 0x2007F}, {1, kHelpOk},   {2, kHelpCancel}};
inline constexpr fw::HelpIdPair kLayoutHelpIds[] = {
    {219, 0x200DC}, {221, 0x200DC}, {220, 0x200DC}, {222, 0x200DC}, {115, 0x20073},
    {116, 0x20073}, {225, 0x200E1}, {117, 0x20075}, {1, kHelpOk},   {2, kHelpCancel}};
inline constexpr fw::HelpIdPair kOptionsHelpIds[] = {
    {109, 0x2006D}, {187, 0x200BB}, {210, 0x200D2}, {108, 0x2006C}, {1, kHelpOk}, {2, kHelpCancel}};
inline constexpr fw::HelpIdPair kFormatHelpIds[] = {
    {118, 0x20076}, {119, 0x20077}, {120, 0x20078}, {113, 0x20070},  {115, 0x20070},
    {114, 0x20070}, {112, 0x20070}, {1, kHelpOk},   {2, kHelpCancel}};
inline constexpr fw::HelpIdPair kInstructionsHelpIds[] = {
    {223, 0x200DF}, {222, 0x200DE}, {1, kHelpOk}, {2, kHelpCancel}};

// Every table, by the template of its dialog or page, so a check can walk them all.
struct HelpTable {
    int templateId;
    const char* name;
    std::span<const fw::HelpIdPair> ids;
};
inline constexpr HelpTable kAllHelpTables[] = {
    {1019, "Questions", kQuestionsHelpIds},
    {1018, "Section List", kSectionListHelpIds},
    {1021, "Move", kMoveHelpIds},
    {1020, "Section Title", kSectionTitleHelpIds},
    {1061, "Scale Factor", kScaleFactorHelpIds},
    {1086, "Page Settings Template", kTemplateHelpIds},
    {1073, "Character Choices", kCharacterHelpIds},
    {1062, "Batch Tests", kBatchTestsHelpIds},
    {1059, "Group Choices", kGroupChoicesHelpIds},
    {1078, "Headings", kHeadingsHelpIds},
    {1079, "Layout", kLayoutHelpIds},
    {1080, "Options", kOptionsHelpIds},
    {1081, "Format", kFormatHelpIds},
    {1082, "Instructions", kInstructionsHelpIds},
};

} // namespace qx::res
