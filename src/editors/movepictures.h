#pragma once

#include <QPixmap>
#include <QString>

// The pictures of the Move dialog's arrow buttons, by resource name: the button's name
// ("MOVEUP", "MOVEDOWN", "MOVETOP", "MOVEBOTTOM") and a state letter, "U" normal, "D"
// pressed, "F" focused, "X" disabled. The names are the pictures', not the directions:
// the MOVEUP pictures point down and the MOVEDOWN pictures point up. Each is 28 x 39
// pixels. A null pixmap for any other name.
QPixmap MoveButtonPicture(const QString& resourceName);
