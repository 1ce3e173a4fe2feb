#pragma once

namespace fw {

// Texts the document framework itself shows.
namespace strings {
inline constexpr const char* kSaveChanges = "Save changes to %1?";
inline constexpr const char* kSaveAsCaption = "Save As";
inline constexpr const char* kFailedToOpen = "Failed to open document.";
inline constexpr const char* kCannotOpenFile = "Unable to open %1.";
inline constexpr const char* kCannotReadFile =
    "Unable to read %1: the file is damaged or not of the expected kind.";
inline constexpr const char* kCannotSaveFile =
    "Unable to save %1. Your disk may be full or write protected.";
inline constexpr const char* kEnterInteger = "Please enter an integer.";
inline constexpr const char* kEnterIntegerBetween = "Please enter an integer between %1 and %2.";
// Text typed, pasted or put into a stored box or field held characters the files cannot hold.
inline constexpr const char* kCharactersLeftOut =
    "Characters that a test file cannot hold were left out of the text.";
} // namespace strings

} // namespace fw
