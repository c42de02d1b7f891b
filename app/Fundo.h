#pragma once
#include <QDialog>
#include <QPointer>

// A dimmed full-screen backdrop behind a modal editor. Five slots: backdrops can nest five
// deep, no more.
class TFrmFundo : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kCopias = 5;

    TFrmFundo(int copia, QDialog *janela);
    QDialog *X() const { return m_janela; }
    int Tag = 0;

protected:
    void showEvent(QShowEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;

private:
    void Timer1Timer();

    int m_copia;
    QPointer<QDialog> m_janela;
    QTimer *m_timer;
};

// Shows the window modally on top of the first free backdrop; 0 when all five are in use.
// The caller keeps (and releases) the window.
int MostraComFundo(QDialog *janela);
// Backdrops currently shown.
int FundosEmUso();
