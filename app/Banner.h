#pragma once
#include <QWidget>

// The header's banner: the court's name over the suite's teal gradient, painted.
class Banner : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString titulo READ titulo WRITE setTitulo)
    Q_PROPERTY(QString subtitulo READ subtitulo WRITE setSubtitulo)
public:
    using QWidget::QWidget;

    QString titulo() const { return m_titulo; }
    void setTitulo(const QString &titulo);
    QString subtitulo() const { return m_subtitulo; }
    void setSubtitulo(const QString &subtitulo);

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    QString m_titulo;
    QString m_subtitulo;
};
