#pragma once
#include <QColor>
#include <QIcon>
#include <QPixmap>

// The status icons of the lists: a filled circle of the colour on a 16 x 16 transparent
// image, ready for a mark painted over it.
QPixmap IconeCirculo(const QColor &cor);
// The program's own icon, for every title bar and the task bar, in the banner's colours.
QIcon IconePrograma();
