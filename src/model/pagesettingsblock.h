#pragma once

#include "fw/core/result.h"

class CPageSettings;

namespace fw {
class ArchiveReader;
class ArchiveWriter;
} // namespace fw

// The page-settings block of the index file and of the settings template: twelve archive
// strings (six instructions, title, teacher, class, three headings) and a fixed tail of
// 214 bytes (three 60-byte fonts, four margins, four int16 spaces, four int32 flags, the
// output type). The order on disk is not the order of the members.
//
// These functions move bytes only; the callers decide what to tell the user.
class PageSettingsBlock {
public:
    static constexpr int kTailSize = 214;
    // Offsets within the tail.
    static constexpr int kFontsAt = 0;
    static constexpr int kMarginsAt = 180;
    static constexpr int kSpacesAt = 188;
    static constexpr int kFlagsAt = 196;
    static constexpr int kOutputTypeAt = 212;

    // Writes the block. Fails with the writer's first error.
    static fw::Status Write(fw::ArchiveWriter& writer, const CPageSettings& settings);

    // Reads a whole block into settings. Fails with EndOfFile when the data ends anywhere
    // inside the block and with FileError when the device fails; settings is then left
    // as it was, so a half-read block is never seen.
    static fw::Status Read(fw::ArchiveReader& reader, CPageSettings& settings);
};
