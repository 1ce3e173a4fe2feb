// What Qt alone takes to show the parts of the program's first screen, linking nothing of
// the program: a main window with a menu bar, a tool bar of icon buttons, a workspace and a
// status bar with a message and three panes, and a frameless window over it. Beside the
// empty window's time, it tells how much of a start is the toolkit's before the program
// does anything of its own. Ends at its first idle moment after the main window painted.
#include "support/startmark.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchtest::EndAtFirstIdleAfterPaint();
    QMainWindow window;
    window.setCentralWidget(new QMdiArea);
    for (const char* title : {"&File", "&View", "&Help"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        for (const char* item : {"&New", "&Open...", "E&xit"})
            menu->addAction(QString::fromLatin1(item));
    }
    QToolBar* bar = window.addToolBar(QStringLiteral("Standard"));
    const QStyle::StandardPixmap icons[] = {QStyle::SP_FileIcon, QStyle::SP_DirOpenIcon,
                                            QStyle::SP_DialogSaveButton, QStyle::SP_TrashIcon};
    for (int i = 0; i < 20; ++i) {
        if (i % 4 == 0)
            bar->addSeparator();
        bar->addAction(app.style()->standardIcon(icons[i % 4]), QStringLiteral("Button"));
    }
    window.statusBar()->addWidget(new QLabel(QStringLiteral("Ready")), 1);
    for (const char* pane : {"CAP", "NUM", "SCRL"}) {
        auto* label = new QLabel(QString::fromLatin1(pane));
        label->setFrameShape(QFrame::Panel);
        window.statusBar()->addPermanentWidget(label);
    }
    window.show();
    QLabel over(QStringLiteral("Starting..."), &window, Qt::SplashScreen | Qt::FramelessWindowHint);
    over.resize(443, 174);
    over.show();
    return app.exec();
}
