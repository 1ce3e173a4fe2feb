#pragma once

#include "commandids.h"

// The main window's tool bar: button slots in order (0 stands for a separator) and the two
// picture strips, one image per button, left to right in slot order.
namespace qx::res {

inline constexpr int kToolBarButtons[25] = {
    cmd::kFileNew,
    cmd::kFileOpen,
    cmd::kFileSave,
    0,
    cmd::kEditCut,
    cmd::kEditCopy,
    cmd::kEditPaste,
    0,
    cmd::kInsertQuestion,
    cmd::kDeleteQuestion,
    0,
    cmd::kAnswers,
    cmd::kEditFind,
    0,
    cmd::kBold,
    cmd::kItalic,
    cmd::kUnderline,
    0,
    cmd::kFilePrint,
    cmd::kFilePrintPreview,
    0,
    cmd::kPageSetup,
    cmd::kCheckSpelling,
    0,
    cmd::kHelpIndex,
};

// Bitmap 2: 18 images of 16 x 15; bitmap 1074: 18 images of 24 x 23 on 32 x 30 buttons.
inline constexpr const char* kToolBarStrip = ":/images/toolbar16.png";
inline constexpr int kToolBarImageWidth = 16;
inline constexpr int kToolBarImageHeight = 15;
inline constexpr const char* kLargeToolBarStrip = ":/images/toolbar24.png";
inline constexpr int kLargeToolBarImageWidth = 24;
inline constexpr int kLargeToolBarImageHeight = 23;
inline constexpr int kLargeButtonWidth = 32;
inline constexpr int kLargeButtonHeight = 30;

// Icons 2 (the program and its main window), 3 (test windows), 4 (section windows), and
// the splash window's logo (bitmap 1075).
inline constexpr const char* kIconMain = ":/images/icon2.png";
inline constexpr const char* kIconTest = ":/images/icon3.png";
inline constexpr const char* kIconSection = ":/images/icon4.png";
inline constexpr const char* kSplashLogo = ":/images/logo1075.png";

} // namespace qx::res
