#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// The picture above a column of boxes: a blue capital letter and a colon ("Q:", "A:") in
// bold, as large as fits size (at most an icon's 32 x 32 pixels), on a clear ground.
QPixmap ColumnHeadingPicture(const QString& heading, QSize size);
