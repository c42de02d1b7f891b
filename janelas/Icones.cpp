/*
 * Paints the program's icons at run time with QPainter: a small coloured circle for list states,
 * and a rounded square marked "TCE" at four sizes.
 */
#include "janelas/Icones.h"

#include <QFont>
#include <QPainter>

QPixmap IconeCirculo(const QColor &cor)
{
    QPixmap imagem(16, 16);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(cor.darker(140), 1));
    p.setBrush(cor);
    // An 11-pixel circle inset 2.5 pixels, so its centre is at 8 in the 16-pixel image.
    p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return imagem;
}

QIcon IconePrograma()
{
    QIcon icone;
    for (const int lado : {16, 32, 48, 64}) {
        QPixmap imagem(lado, lado);
        imagem.fill(Qt::transparent);
        QPainter p(&imagem);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(15, 123, 123));
        p.drawRoundedRect(QRectF(0, 0, lado, lado), lado / 6.0, lado / 6.0);
        QFont fonte = p.font();
        fonte.setBold(true);
        // The text is 5/16 of the side, never below 6 pixels: a side of 16 gives 6, and 64 gives
        // 20.
        fonte.setPixelSize(qMax(6, lado * 5 / 16));
        p.setFont(fonte);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, lado, lado), Qt::AlignCenter, QStringLiteral("TCE"));
        icone.addPixmap(imagem);
    }
    return icone;
}
