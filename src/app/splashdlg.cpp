#include "app/splashdlg.h"

#include "app/iconbutton.h"
#include "fw/ui/controllookup.h"
#include "fw/ui/dialogbuilder.h"
#include "dialogs.h"
#include "toolbar.h"

#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include <system_error>

CSplashDlg::CSplashDlg(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
}

CSplashDlg::~CSplashDlg() = default;

std::future<QImage> CSplashDlg::ReadLogo() {
    // What a pixmap does when it loads a file, the screen's part (the pixmap) left to Create.
    try {
        return std::async(std::launch::async, [] {
            return QImageReader(QString::fromLatin1(qx::res::kSplashLogo)).read();
        });
    } catch (const std::system_error&) {
        return {}; // no thread to spare: Create reads it
    }
}

bool CSplashDlg::Create(std::future<QImage> logo) {
    const fw::DialogUnits units = fw::DialogBuilder::build(
        this, qx::res::kSplashDialog, [](const fw::ControlTemplate& c, QWidget* host) -> QWidget* {
            if (c.id == qx::res::kIdSplashIcon)
                return new CIconButton(host);
            return nullptr;
        });
    resize(units.toPixels(QSize(qx::res::kSplashDialog.cx, qx::res::kSplashDialog.cy)));

    m_btnIcon = fw::FindControl<CIconButton>(this, qx::res::kIdSplashIcon);
    m_staticTitle = fw::FindControl<QLabel>(this, qx::res::kIdSplashTitle);
    if (!m_btnIcon || !m_staticTitle)
        return false;
    m_btnIcon->setButtonIcon(QIcon(QString::fromLatin1(qx::res::kIconMain)));
    m_btnIcon->SizeToIcon();

    // Statics print straight over the logo.
    for (QLabel* label : findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TranslucentBackground);
    QFont title(QString::fromLatin1(qx::res::kTitleFontFace), qx::res::kTitleFontPoints);
    title.setStyleHint(QFont::Serif);
    m_staticTitle->setFont(title);
    m_staticTitle->setText(QString::fromLatin1(qx::res::kSplashControls[2].text));
    m_staticTitle->adjustSize(); // the larger font needs more height than the template gives

    m_logo = logo.valid() ? QPixmap::fromImage(logo.get())
                          : QPixmap(QString::fromLatin1(qx::res::kSplashLogo));
    return true;
}

void CSplashDlg::PaintNow() {
    if (!m_painted)
        repaint();
}

void CSplashDlg::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_painted = false;
    // Centred over the main window, or the screen when there is none.
    const QRect over = parentWidget() ? parentWidget()->frameGeometry()
                                      : (screen() ? screen()->availableGeometry() : QRect());
    if (over.isValid())
        move(over.center() - rect().center());
}

void CSplashDlg::paintEvent(QPaintEvent* event) {
    (void)event;
    m_painted = true;
    QPainter painter(this);
    if (m_logo.isNull()) {
        painter.fillRect(rect(), palette().window()); // the title must stay readable
        return;
    }
    // The whole picture, as large as the window allows, against the right edge (the texts
    // take the left); the space left of it continues the picture's own left edge, so no
    // part of the picture is cut and no seam shows.
    const QSize fitted = m_logo.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint(width() - fitted.width(), (height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (target.left() > 0)
        painter.drawPixmap(QRect(0, 0, target.left(), height()), m_logo,
                           QRect(0, 0, 1, m_logo.height()));
    if (target.top() > 0) {
        painter.drawPixmap(QRect(target.left(), 0, fitted.width(), target.top()), m_logo,
                           QRect(0, 0, m_logo.width(), 1));
        painter.drawPixmap(QRect(target.left(), target.bottom() + 1, fitted.width(),
                                 height() - target.bottom() - 1),
                           m_logo, QRect(0, m_logo.height() - 1, m_logo.width(), 1));
    }
    painter.drawPixmap(target, m_logo);
}
