#pragma once
#include "common/Mensagens.h"

#include <QPointer>
#include <QWidget>

// Message boxes for the windows.
class MensagensJanela : public ServicoMensagens
{
public:
    void mostra(const QString &titulo, const QString &texto, Icone icone) override;
    void mostraComDetalhes(const QString &titulo, const QString &texto, const QString &detalhes, Icone icone) override;
    bool pergunta(const QString &titulo, const QString &texto) override;
    void processaEventos() override;
};

// An entity without TIPO cannot be reported: the warning every window that takes an entity
// code gives.
void AvisaTipoEntidadeNaoDefinido();
