#include "app/qxpropertysheet.h"

#include <QTabBar>
#include <QTabWidget>

CQxPropertySheet::CQxPropertySheet(const QString& caption, QWidget* parent, int firstPage)
    : fw::PropertySheet(caption, parent, firstPage) {
    setContextHelp(true);
    // Every tab stays in sight: the sheet grows to fit them rather than scrolling them.
    tabWidget()->tabBar()->setUsesScrollButtons(false);
    tabWidget()->setElideMode(Qt::ElideNone);
}
