#pragma once

#include "support/idlemark.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QThread>
#include <QTimer>

// The children's side of the start-up benchmarks. A start is over when its main window is
// on the screen, painted, and the program waits in its event loop for the user: each child
// is timed to that moment, whatever else it showed or did first.
namespace benchtest {

namespace detail {

class EndAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_painted && event->type() == QEvent::Paint && qobject_cast<QMainWindow*>(watched) &&
            static_cast<QWidget*>(watched)->isWindow()) {
            m_painted = true;
            EndWhenIdle();
        }
        return false;
    }

private:
    // Posted, so that it runs once the painting pending now is done and on its way to the
    // screen. A window may paint in an event pass of its own before the event loop runs;
    // the mark then waits for the loop.
    void EndWhenIdle() {
        QTimer::singleShot(0, this, [this] {
            if (QThread::currentThread()->loopLevel() == 0) {
                EndWhenIdle();
                return;
            }
            PrintIdleMark();
            QCoreApplication::exit(0);
        });
    }

    bool m_painted = false;
};

} // namespace detail

// Call once the application object exists (or hand it to qAddPreRoutine before it does).
inline void EndAtFirstIdleAfterPaint() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new detail::EndAfterFirstPaint(app));
}

} // namespace benchtest
