#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <future>
#include <memory>

class CIconButton;
class QLabel;

// The window shown over the main window while the program starts: the logo picture as
// background, the program's title in a large serif font and the enlarged program icon.
// It takes no input; the application destroys it a few seconds after start-up.
class CSplashDlg : public QWidget {
    Q_OBJECT
public:
    // A frameless window over parent (the main window); not shown yet.
    explicit CSplashDlg(QWidget* parent = nullptr);
    ~CSplashDlg() override;

    // The logo picture read on a thread of its own, so that reading it overlaps the rest of
    // the start; hand the result to Create.
    static std::future<QImage> ReadLogo();
    // Made from the splash template; false when the window could not be made. The logo is
    // the one ReadLogo gave, or read here when none is given.
    bool Create(std::future<QImage> logo = {});

    QLabel* titleLabel() const { return m_staticTitle; }
    CIconButton* iconButton() const { return m_btnIcon; }
    // The logo; null when its picture is missing.
    const QPixmap& logo() const { return m_logo; }

    // Paints the window now unless it has been painted since it was shown: showing a splash
    // window before the event loop runs already lets it paint.
    void PaintNow();
    bool painted() const { return m_painted; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_staticTitle = nullptr;
    CIconButton* m_btnIcon = nullptr;
    QPixmap m_logo;
    bool m_painted = false;
};
