/*
 * Shows a modal window over a frameless grey dialog sized to the primary screen's available area.
 * MostraComFundo takes the first free slot of the static table, runs the backdrop's exec and
 * clears the slot afterwards. The backdrop's single-shot timer reparents the window to itself and
 * runs it modally, and the window's result becomes the backdrop's. Slots 0–2 start the timer when
 * shown, and slots 3–4 when the backdrop becomes active while the window is hidden.
 */
#include "app/Fundo.h"

#include "common/Excecoes.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {
TFrmFundo *g_slots[TFrmFundo::kCopias] = {};
} // namespace

TFrmFundo::TFrmFundo(int copia, QDialog *janela)
    : QDialog(nullptr, Qt::FramelessWindowHint | Qt::Dialog), m_copia(copia), m_janela(janela),
      m_timer(new QTimer(this))
{
    // Slot 0 is named TFrmFundo, and slot n is TFrmFundo followed by n+1, e.g. slot 2 gives
    // TFrmFundo3.
    setObjectName(QStringLiteral("TFrmFundo%1").arg(copia == 0 ? QString() : QString::number(copia + 1)));
    // 200 of 255, about 78% opaque.
    setWindowOpacity(200.0 / 255.0);
    setAttribute(Qt::WA_TranslucentBackground, false);
    QScreen *tela = QGuiApplication::primaryScreen();
    // Falls back to the full screen geometry when the available area is invalid, and to 1024×768
    // when there is no screen at all.
    const QRect area = tela ? (tela->availableGeometry().isValid() ? tela->availableGeometry() : tela->geometry())
                            : QRect(0, 0, 1024, 768);
    setGeometry(QRect(QPoint(0, 0), area.size()));
    m_timer->setSingleShot(true);
    // The first three copies wait 100 ms after being shown, the last two 50 ms after activation.
    m_timer->setInterval(copia < 3 ? 100 : 50);
    connect(m_timer, &QTimer::timeout, this, &TFrmFundo::Timer1Timer);
}

void TFrmFundo::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (m_copia < 3)
        m_timer->start();
}

void TFrmFundo::changeEvent(QEvent *evento)
{
    QDialog::changeEvent(evento);
    // Only slots 3 and 4 react here, and only while their window is not already showing, so a
    // later activation does not run it a second time.
    if (m_copia >= 3 && evento->type() == QEvent::ActivationChange && isActiveWindow() && m_janela
        && !m_janela->isVisible())
        m_timer->start();
}

void TFrmFundo::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), QColor(83, 83, 83));
}

void TFrmFundo::Timer1Timer()
{
    m_timer->stop();
    try {
        if (!m_janela)
            throw ErroAcessoInvalido(QStringLiteral("Janela ausente"));
        // Qt::Dialog is added to the window's flags so it stays a separate dialog above the
        // backdrop rather than becoming a child widget.
        m_janela->setParent(this, m_janela->windowFlags() | Qt::Dialog);
        m_janela->setWindowModality(Qt::ApplicationModal);
        const int resultado = m_janela->exec();
        // The window's Tag property is read before done(), so the caller can take it from the
        // backdrop.
        Tag = m_janela->property("Tag").toInt();
        done(resultado);
    } catch (...) {
        // The backdrop never stays up over a window that failed.
        done(QDialog::Rejected);
    }
}

int MostraComFundo(QDialog *janela)
{
    int copia = -1;
    for (int i = 0; i < TFrmFundo::kCopias; ++i)
        if (!g_slots[i]) {
            copia = i;
            break;
        }
    // With all five slots taken nothing is shown and the caller gets 0.
    if (copia < 0)
        return 0;
    auto *fundo = new TFrmFundo(copia, janela);
    g_slots[copia] = fundo;
    const int resultado = fundo->exec();
    // The window goes back to its caller before the backdrop is released.
    if (janela && janela->parent() == fundo)
        janela->setParent(nullptr);
    // The slot is freed before the backdrop is deleted, so FundosEmUso and the next call see it
    // free.
    g_slots[copia] = nullptr;
    delete fundo;
    return resultado;
}

int FundosEmUso()
{
    int n = 0;
    for (auto *f : g_slots)
        n += f ? 1 : 0;
    return n;
}
