#pragma once

#include <QIcon>
#include <QPushButton>

// A disabled button that shows the program's icon at twice its size over whatever lies
// behind it (the splash logo); it paints no background of its own.
class CIconButton : public QPushButton {
    Q_OBJECT
public:
    explicit CIconButton(QWidget* parent = nullptr);

    void setButtonIcon(const QIcon& icon) {
        m_icon = icon;
        update();
    }
    // Twice the icon size plus 8 pixels each way, keeping the button's place.
    void SizeToIcon();
    // The icon size of the style (32 x 32 on most desktops).
    static QSize SystemIconSize();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_icon;
};
