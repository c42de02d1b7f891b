/*
 * Paints the banner as a left-to-right gradient with a bold title over a smaller subtitle. Each
 * setter stores its text and calls update(), so the change shows on the next paint.
 */
#include "app/Banner.h"

#include <QLinearGradient>
#include <QPainter>

void Banner::setTitulo(const QString &titulo)
{
    m_titulo = titulo;
    update();
}

void Banner::setSubtitulo(const QString &subtitulo)
{
    m_subtitulo = subtitulo;
    update();
}

void Banner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, QColor(15, 123, 123));
    g.setColorAt(1, QColor(10, 40, 40));
    p.fillRect(rect(), g);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPointSize(16);
    f.setBold(true);
    p.setFont(f);
    // The title is centred in the rect minus its bottom 16 px, and the subtitle in the rect minus
    // its top 30 px, so they sit one above the other.
    p.drawText(rect().adjusted(16, 0, 0, -16), Qt::AlignLeft | Qt::AlignVCenter, m_titulo);
    f.setPointSize(9);
    f.setBold(false);
    p.setFont(f);
    p.drawText(rect().adjusted(16, 30, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_subtitulo);
}
