/*
 * Draws a small antialiased filled circle outlined in a darker shade of the given colour.
 */
#include "common/janelas/Icones.h"

#include <QPainter>

QPixmap IconeCirculo(const QColor &cor)
{
    QPixmap imagem(16, 16);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(cor.darker(140), 1));
    p.setBrush(cor);
    p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return imagem;
}
