#pragma once

#include <QString>
#include <QStringView>

namespace fw {

// The one rule for text that enters a box or field whose text is stored in a file: what the
// 8-bit files can hold and read back whole.
//
// - A line break (CR LF, CR, LF, U+2028, U+2029) becomes one blank, unless lines are kept
//   (a multi-line field, stored with CR LF); a tab becomes a blank.
// - Every other C0 control character and DEL is left out: the Windows program reads the
//   files as text, where NUL ends a string and 0x1A ends the file.
// - A character Windows-1252 cannot hold is left out (a surrogate pair counts once, a lone
//   surrogate once); it would be written as '?'.
// - What is past room characters (of what is kept) is left out too.
class StorableText {
public:
    enum class Lines { Flatten, Keep };

    struct Admitted {
        QString text;
        // Characters left out because the files cannot hold them (not counting the cut).
        int leftOut = 0;
        // Kept characters past room were cut off.
        bool cut = false;
    };

    // text as the rule lets it in, at most room characters (room < 0: no limit).
    static Admitted Admit(QStringView text, qsizetype room = -1, Lines lines = Lines::Flatten);
    // Whether text holds only what Admit keeps unchanged (line breaks kept or not as lines).
    static bool IsStorable(QStringView text, Lines lines = Lines::Flatten);
    // Whether the files hold the code point c as itself (controls and DEL included).
    static bool Encodable(char32_t c);
};

} // namespace fw
