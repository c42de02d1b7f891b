#pragma once
// The "Conferência" tab of the generation windows: checks the files of the output folder
// against each other on demand and lists the rules and their findings.
#include "conferencia/RegraConferencia.h"

#include <QWidget>
#include <functional>

namespace Ui {
class ConferenciaGeracao;
}

class ConferenciaGeracao : public QWidget
{
    Q_OBJECT
public:
    explicit ConferenciaGeracao(QWidget *pai = nullptr);
    ~ConferenciaGeracao() override;

    // Where "&Conferir" looks: the window's output folder and what changes a PAD layout.
    void definePasta(std::function<QString()> pasta, std::function<ContextoPAD()> contexto = {});
    // Checks the folder; the window keeps answering while the files are read.
    void confere();
    const QList<ResultadoRegra> &resultados() const { return m_resultados; }

Q_SIGNALS:
    // A finding was double-clicked: the file (its path) and the line it names (0: none).
    void achadoEscolhido(const QString &caminho, int linha);
    // The checks started or ended: the window must not write the folder meanwhile.
    void conferindo(bool emAndamento);

private:
    void mostra();
    Ui::ConferenciaGeracao *m_ui;
    std::function<QString()> m_pasta;
    std::function<ContextoPAD()> m_contexto;
    ConjuntoArquivos m_conjunto;
    QList<ResultadoRegra> m_resultados;
    bool m_conferindo = false;
};
