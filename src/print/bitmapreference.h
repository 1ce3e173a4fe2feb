#pragma once

#include "fw/core/result.h"

#include <QSize>
#include <QString>
#include <QStringView>

class QImage;

// The bitmap reference that may head a question text: "{~" path ":;" scale "~}", the scale
// a percentage in decimal, read as QuestionMarkup reads it. The path is a full path, or a bare file
// name (no '/', no '\\') for a bitmap in the test's folder; tests made on Windows write backslashes
// and capitals.
//
// A reference is complete only with its ":;" and its closing "~}"; an incomplete one is a
// failed reference, never cut out of the text. A scale outside 25..1000 percent (or not a
// number) is invalid.
class BitmapReference {
public:
    static constexpr float kMinPercent = 25.0f;
    static constexpr float kMaxPercent = 1000.0f;

    // True when the text starts with "{~".
    static bool StartsWithReference(QStringView text);

    // The reference heading the text (which may go on with the question after "~}").
    static BitmapReference Parse(QStringView text);

    // The text starts with "{~".
    bool IsReference() const { return m_isReference; }
    // It has ":;" and then "~}".
    bool IsComplete() const { return m_length > 0; }
    // Characters of the reference through its "~}" (the text of a bitmap item); 0 when it is
    // not complete.
    qsizetype Length() const { return m_length; }

    // The path as written: after "{~" up to ":;" (or, when that is missing, up to "~}" or
    // the end of the text).
    const QString& Path() const { return m_path; }
    // The scale as written, between ":;" and "~}".
    const QString& ScaleText() const { return m_scaleText; }
    // The scale read as the C library's atof reads a decimal number, in single precision;
    // 0 when it is not a number.
    float Percent() const { return m_percent; }
    // Percent() within 25..1000 (and the reference complete).
    bool HasValidScale() const;
    // Percent() x 0.01 in single precision: the factor from bitmap pixels to device pixels.
    float Scale() const;
    // The size the bitmap is drawn at: width and height times Scale(), each computed in
    // single precision and cut toward zero (scale 29 % on 100 pixels gives 29). An empty
    // size when the scale is invalid.
    QSize ScaledSize(QSize bitmap) const;

    // The path with '/' for '\\'; a bare name joined to the test's folder.
    QString JoinedPath(const QString& testDir) const;
    // The file to open: JoinedPath (a relative one taken under testDir, never the current
    // folder), or when that does not exist, the same path with every folder and the file
    // name found ignoring case (names stored in capitals).
    QString FilePath(const QString& testDir) const;

    // The bitmap of a complete reference with a valid scale, read from FilePath. On failure
    // the error's detail is the text that stands in the bitmap's place:
    //   "Invalid scale facter on bitmap: " + JoinedPath  for an invalid scale,
    //   "Error reading bitmap: " + JoinedPath             for an incomplete reference or a
    //                                                       file that cannot be read.
    fw::Result<QImage> Load(const QString& testDir) const;

private:
    bool m_isReference = false;
    qsizetype m_length = 0;
    QString m_path;
    QString m_scaleText;
    float m_percent = 0.0f;
};
