#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QListWidget;

namespace fw {

// A printer font as the font chooser returns it; the caller turns it into the stored font
// record (the height through PrinterFontDialog::LogFontHeight).
struct PrinterFont {
    QString face;
    int pointSize = 10;
    int weight = 400; // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;

    bool operator==(const PrinterFont&) const = default;
};

// Chooses a printer font among the fonts the system offers (the same that printing and
// PDF output embed): face, style (regular, bold, italic, bold italic), a whole size of 4 to
// 20 points, underline. The faces are a list beside the styles and the sizes, as the
// desktop's font dialogs show them. A face that is not installed stays as given unless the user
// picks another one, so a font record made elsewhere comes back unchanged.
class PrinterFontDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMinPoints = 4;
    static constexpr int kMaxPoints = 20;
    static constexpr int kDeviceDpi = 600; // the unit of stored font heights

    explicit PrinterFontDialog(QWidget* parent = nullptr);

    // Sizes outside 4..20 show as the nearest allowed one.
    void setChoice(const PrinterFont& font);
    PrinterFont choice() const;

    // The stored height of a font of points: -round(points * 600 / 72) (negative: the
    // character height without the leading).
    static int LogFontHeight(int points);
    // The whole point size of a stored height (either sign), within 4..20.
    static int PointsFromHeight(int lfHeight);

    QListWidget* faceList() const { return m_face; }
    QListWidget* styleList() const { return m_style; }
    QListWidget* sizeList() const { return m_size; }
    QCheckBox* underlineBox() const { return m_underline; }

private:
    void updateSample();

    QListWidget* m_face;
    QListWidget* m_style;
    QListWidget* m_size;
    QCheckBox* m_underline;
    QLabel* m_sample;
    QString m_faceName; // as given, until the user picks another face
};

} // namespace fw
