/*
 * Fits a window to its screen the first time it is shown and can remember its size. AjustaNaTela
 * attaches a filter object that watches the window's Show and Hide events. The first Show resizes
 * and centres the window, and each later Hide stores its size under the key.
 */
#include "janelas/AjusteTela.h"

#include "data/Configuracao.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {
// The window manager's frame is not known before the window is first on screen: room for a
// usual title bar and border.
const QMargins kMolduraPrevista(4, 32, 4, 4);

class AjusteTela : public QObject
{
public:
    // The window is this object's parent, so the filter is deleted with the window.
    AjusteTela(QWidget *janela, bool lembra, const QString &chave)
        : QObject(janela), m_janela(janela), m_lembra(lembra),
          m_chave(chave.isEmpty() ? QString::fromLatin1(janela->metaObject()->className()) : chave)
    {
        janela->installEventFilter(this);
    }

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == m_janela && evento->type() == QEvent::Show && !m_ajustada) {
            // The flag is set before the adjustment runs, so a window that is hidden and shown
            // again keeps the place the user gave it.
            m_ajustada = true;
            ajusta();
        } else if (objeto == m_janela && evento->type() == QEvent::Hide && m_ajustada && m_lembra
                   && !m_janela->isMinimized()) {
            // A maximized window stores its normal size, so reopening it does not bring back the
            // full-screen size; a minimized window stores nothing.
            GuardaTamanho(m_chave, m_janela->isMaximized() ? m_janela->normalGeometry().size() : m_janela->size());
        }
        return false;
    }

private:
    void ajusta()
    {
        const QScreen *tela = m_janela->screen() ? m_janela->screen() : QGuiApplication::primaryScreen();
        if (!tela)
            return;
        const QRect area = tela->availableGeometry();
        QMargins moldura = kMolduraPrevista;
        if (const QWindow *w = m_janela->windowHandle(); w && !w->frameMargins().isNull())
            moldura = w->frameMargins();
        const QSize livre = area.size().shrunkBy(moldura);
        QSize tamanho = m_janela->size();
        if (m_lembra)
            if (const QSize guardado = TamanhoGuardado(m_chave); guardado.isValid())
                tamanho = guardado;
        // On a 1024 x 700 free area with the frame assumed above, the room is 1016 x 664, so an
        // 1100 x 800 window becomes 1016 x 664.
        m_janela->resize(tamanho.boundedTo(livre));
        // Centred in the free area; move() places the frame's corner.
        const QSize comMoldura = m_janela->size().grownBy(moldura);
        // std::max keeps the frame's corner inside the area when the window is still larger than
        // it.
        m_janela->move(area.x() + std::max(0, (area.width() - comMoldura.width()) / 2),
                       area.y() + std::max(0, (area.height() - comMoldura.height()) / 2));
    }

    QWidget *m_janela;
    bool m_lembra;
    QString m_chave;
    bool m_ajustada = false;
};
} // namespace

void AjustaNaTela(QWidget *janela, bool lembraTamanho, const QString &chave)
{
    new AjusteTela(janela, lembraTamanho, chave);
}
