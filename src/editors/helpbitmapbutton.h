#pragma once

#include <QPixmap>
#include <QPushButton>

#include <functional>

// A button that shows one of four pictures for its state (normal, pressed, focused,
// disabled) instead of a text, and takes the size of its pictures.
class CHelpBitmapButton : public QPushButton {
    Q_OBJECT
public:
    // The picture of a resource name, null when there is none.
    using PictureSource = std::function<QPixmap(const QString&)>;

    explicit CHelpBitmapButton(QWidget* parent = nullptr);

    // Loads the pictures name + "U", "D", "F" and "X" from source and sizes the button to
    // the normal one, keeping its place. False (and the button unchanged) when the normal
    // picture is missing; a missing other picture falls back to the normal one.
    bool AutoLoad(const QString& name, const PictureSource& source);

    // The picture the button shows now.
    const QPixmap& CurrentPicture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_normal;
    QPixmap m_pressed;
    QPixmap m_focused;
    QPixmap m_disabled;
};
