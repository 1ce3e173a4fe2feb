#pragma once

// Command ids, kept as the program has always numbered them (help topics, accelerators
// and tests refer to them).
namespace qx::cmd {

inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileClose = 57602;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditCut = 57635;
inline constexpr int kEditFind = 57636;
inline constexpr int kEditPaste = 57637;
inline constexpr int kInsertQuestion = 32787;
inline constexpr int kDeleteQuestion = 32788;
inline constexpr int kPrintBatch = 32813;

} // namespace qx::cmd
