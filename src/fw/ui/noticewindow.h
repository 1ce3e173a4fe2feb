#pragma once

#include <QFrame>

class QLabel;

namespace fw {

// A small modeless window of one line ("Reading Test Data") shown while the program works
// without returning to the event loop. showNow() draws it before it returns, so it is seen
// even though no events are handled until the work ends. Closed by destroying it.
class NoticeWindow : public QFrame {
    Q_OBJECT
public:
    explicit NoticeWindow(const QString& text, QWidget* parent = nullptr);

    QString text() const;
    // Shows the window centred over its parent (or the screen), paints it at once and lets
    // the window system draw it; user input is not handled meanwhile.
    void showNow();

private:
    QLabel* m_label;
};

} // namespace fw
