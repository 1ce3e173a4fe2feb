#pragma once

namespace fw {

// Texts the widget layer itself shows (data exchange, help, frames).
namespace uistrings {
inline constexpr const char* kEnterNoMoreThan = "Please enter no more than %1 characters.";
inline constexpr const char* kReady = "Ready";
inline constexpr const char* kWhatsThis = "What's This?";
inline constexpr const char* kNoHelpTopic = "No Help topic is associated with this item.";
inline constexpr const char* kHelpCaption = "%1 Help";
inline constexpr const char* kWindowListEntry = "&%1 %2";
// The file box's last filter, after the document's own.
inline constexpr const char* kAllFilesFilter = "All Files (*)";
// Font chooser.
inline constexpr const char* kFontCaption = "Font";
inline constexpr const char* kFontFace = "&Font:";
inline constexpr const char* kFontStyle = "Font st&yle:";
inline constexpr const char* kFontSize = "&Size:";
inline constexpr const char* kFontUnderline = "&Underline";
inline constexpr const char* kFontSample = "Sample";
inline constexpr const char* kFontStyles[4] = {"Regular", "Bold", "Italic", "Bold Italic"};
} // namespace uistrings

} // namespace fw
