/*
 * Builds the About box from its template, then adds in OnInitDialog the program icon and the
 * title's large font.
 */
#include "app/aboutdlg.h"

#include "dialogs.h"
#include "toolbar.h"

#include <QIcon>
#include <QLabel>

CAboutDlg::CAboutDlg(QWidget* parent) : fw::ResourceDialog(qx::res::kAboutDialog, parent) {
    setWindowTitle(QString::fromLatin1(qx::res::kAboutDialog.caption));
}

void CAboutDlg::OnInitDialog() {
    fw::ResourceDialog::OnInitDialog();
    if (auto* icon = control<QLabel>(qx::res::kIdAboutIcon)) {
        const QSize size = icon->size();
        icon->setPixmap(QIcon(QString::fromLatin1(qx::res::kIconMain)).pixmap(size));
    }
    if (auto* title = control<QLabel>(qx::res::kIdAboutTitle)) {
        QFont font(QString::fromLatin1(qx::res::kTitleFontFace), qx::res::kTitleFontPoints);
        font.setStyleHint(QFont::Serif);
        title->setFont(font);
        // The text is taken by position, so the title must stay second in kAboutControls. It is
        // set before sizeHint() below, which measures text and font together.
        title->setText(QString::fromLatin1(qx::res::kAboutControls[1].text));
        // The large font is taller than the template's line; grow downwards, keep the width.
        title->resize(title->width(), std::max(title->height(), title->sizeHint().height()));
    }
}
