/*
 * One pass that remembers only whether the last character was a blank: "a", three blanks, "b"
 * gives "a b".
 */
#include "model/compressspaces.h"

QString CompressSpaces(const QString& text) {
    QString out;
    out.reserve(text.size());
    bool inRun = false;
    for (const QChar c : text) {
        const bool blank = c == u' ';
        if (!blank || !inRun)
            out.append(c);
        inRun = blank;
    }
    return out;
}
