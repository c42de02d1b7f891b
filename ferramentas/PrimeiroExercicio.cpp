#include "ferramentas/PrimeiroExercicio.h"

#include "common/ArquivoTexto.h"
#include "common/Excecoes.h"
#include "data/BaseDados.h"
#include "pad/udmPAD.h"

#include <QDir>

void GravaTabelasSemAnoAnterior(const QString &pasta, int ano, const QString &cnpj, const QString &nome)
{
    if (!QDir().mkpath(pasta))
        throw Erro(QStringLiteral("Não foi possível criar a pasta: %1").arg(pasta));
    // The run's own header and trailer, from the state a December run of that year holds;
    // nothing here touches the database.
    Tdm tdm;
    TdmPAD pad(tdm);
    pad.ANO = QString::number(ano);
    pad.periodo.fim = QDate(ano, 12, 31);
    pad.CNPJ = cnpj;
    pad.NOMEENTIDADE = nome;
    for (const char *arquivo : {"ORGAO.TXT", "UNIORCAM.TXT", "FUNCAO.TXT", "SUBFUNC.TXT", "PROGRAMA.TXT",
                                "PROJATIV.TXT", "RUBRICA.TXT"}) {
        ArquivoTexto saida(QDir(pasta).filePath(QLatin1String(arquivo)));
        saida.escreve(pad.Cabecalho() + "\r\n");
        saida.escreve(pad.Finalizador(0));
        saida.conclui();
    }
}
