#include "fw/ui/printerfontdialog.h"

#include "fw/ui/uistrings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace fw {

namespace {
// These are row numbers of the style list, so the names in uistrings::kFontStyles must stand in
// this same order.
enum Style { Regular, Bold, Italic, BoldItalic };
constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;
} // namespace

PrinterFontDialog::PrinterFontDialog(QWidget* parent)
    : QDialog(parent), m_face(new QListWidget(this)), m_style(new QListWidget(this)),
      m_size(new QListWidget(this)),
      m_underline(new QCheckBox(QString::fromLatin1(uistrings::kFontUnderline), this)),
      m_sample(new QLabel(QString::fromLatin1(uistrings::kFontSample), this)) {
    setWindowTitle(QString::fromLatin1(uistrings::kFontCaption));
    m_face->addItems(QFontDatabase::families());
    for (const char* name : uistrings::kFontStyles)
        m_style->addItem(QString::fromLatin1(name));
    for (int p = kMinPoints; p <= kMaxPoints; ++p)
        m_size->addItem(QString::number(p));
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumSize(220, 60);
    m_sample->setFrameStyle(QFrame::Box | QFrame::Sunken);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    const char* labels[] = {uistrings::kFontFace, uistrings::kFontStyle, uistrings::kFontSize};
    QWidget* fields[] = {m_face, m_style, m_size};
    for (int column = 0; column < 3; ++column) {
        auto* label = new QLabel(QString::fromLatin1(labels[column]), this);
        label->setBuddy(fields[column]);
        grid->addWidget(label, 0, column);
        grid->addWidget(fields[column], 1, column);
    }
    m_face->setMinimumWidth(200);
    m_style->setFixedWidth(120);
    m_size->setFixedWidth(60);
    grid->addWidget(m_underline, 2, 0);
    grid->addWidget(m_sample, 3, 0, 1, 3);
    grid->addWidget(buttons, 4, 0, 1, 3);

    connect(m_face, &QListWidget::currentTextChanged, this, [this](const QString& face) {
        if (face.isEmpty())
            return;
        m_faceName = face;
        updateSample();
    });
    connect(m_style, &QListWidget::currentRowChanged, this, [this] { updateSample(); });
    connect(m_size, &QListWidget::currentRowChanged, this, [this] { updateSample(); });
    connect(m_underline, &QCheckBox::toggled, this, [this] { updateSample(); });

    setChoice(PrinterFont{QFont().family()});
}

int PrinterFontDialog::LogFontHeight(int points) {
    // At 600 dots and 72 points to the inch, 10 points make 83.33, stored as -83, and 12 points
    // make -100.
    return -static_cast<int>(std::lround(points * double(kDeviceDpi) / 72.0));
}

int PrinterFontDialog::PointsFromHeight(int lfHeight) {
    // -83 gives 9.96, which rounds back to 10; a height of 0 gives 0 and is raised to 4.
    const double points = std::abs(double(lfHeight)) * 72.0 / kDeviceDpi;
    return std::clamp(static_cast<int>(std::lround(points)), kMinPoints, kMaxPoints);
}

void PrinterFontDialog::setChoice(const PrinterFont& font) {
    {
        const QSignalBlocker quiet(m_face); // showing a face is not choosing one
        const QList<QListWidgetItem*> found = m_face->findItems(font.face, Qt::MatchFixedString);
        m_face->setCurrentItem(found.isEmpty() ? nullptr : found.first());
        if (found.isEmpty())
            m_face->clearSelection();
        else
            m_face->scrollToItem(found.first(), QAbstractItemView::PositionAtCenter);
    }
    m_faceName = font.face;
    const bool bold = font.weight >= 600;
    m_style->setCurrentRow(bold ? (font.italic ? BoldItalic : Bold)
                                : (font.italic ? Italic : Regular));
    m_size->setCurrentRow(std::clamp(font.pointSize, kMinPoints, kMaxPoints) - kMinPoints);
    m_underline->setChecked(font.underline);
    updateSample();
}

PrinterFont PrinterFontDialog::choice() const {
    PrinterFont f;
    f.face = m_faceName;
    const int style = m_style->currentRow();
    f.weight = (style == Bold || style == BoldItalic) ? kBoldWeight : kNormalWeight;
    f.italic = style == Italic || style == BoldItalic;
    // A list with no current row reports -1, which counts as row 0 here and gives 4 points.
    f.pointSize = std::max(0, m_size->currentRow()) + kMinPoints;
    f.underline = m_underline->isChecked();
    return f;
}

void PrinterFontDialog::updateSample() {
    const PrinterFont f = choice();
    QFont sample(f.face);
    sample.setPointSize(f.pointSize);
    sample.setWeight(f.weight >= 600 ? QFont::Bold : QFont::Normal);
    sample.setItalic(f.italic);
    sample.setUnderline(f.underline);
    m_sample->setFont(sample);
}

} // namespace fw
