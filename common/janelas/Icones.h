#pragma once
#include <QColor>
#include <QPixmap>

// The status icons of the lists: a filled circle of the colour on a 16 x 16 transparent
// image, ready for a mark painted over it.
QPixmap IconeCirculo(const QColor &cor);
