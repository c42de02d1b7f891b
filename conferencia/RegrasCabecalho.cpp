/*
 * Implements the first two rules over a set. CONF_01 replays the reader over each file and passes
 * on its findings. CONF_02 compares each readable header with the first readable one of its
 * family.
 */
#include "conferencia/RegrasCabecalho.h"

namespace {
QString Data(const QDate &d)
{
    // All invalid dates print the same text, so two invalid dates compare as equal.
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("(inválida)");
}
} // namespace

QString RegraLeitura::mensagem() const
{
    return QStringLiteral("Arquivo lido conforme o layout: cabeçalho, tamanho ou campos de cada registro, quebras "
                          "de linha e finalizador.");
}

QString RegraLeitura::solucao() const
{
    return QStringLiteral("GERE O ARQUIVO NOVAMENTE PELO PROGRAMA E NÃO O ALTERE ANTES DE ENVIAR AO TRIBUNAL.");
}

void RegraLeitura::verifica(const ConjuntoArquivos &conjunto, QList<Achado> &achados) const
{
    for (const FamiliaArquivo familia : {FamiliaArquivo::PAD, FamiliaArquivo::Licitacon})
        for (const QString &nome : conjunto.presentes(familia)) {
            LeitorArquivo leitor(conjunto.caminho(nome), conjunto.contextoPAD());
            // The reader's findings are added even when the file does not open.
            if (leitor.abre())
                leitor.percorre();
            achados.append(leitor.achados());
        }
}

QString RegraCabecalhos::mensagem() const
{
    return QStringLiteral("Cabeçalhos de uma mesma remessa com o mesmo CNPJ, período, exercício e data de geração.");
}

QString RegraCabecalhos::solucao() const
{
    return QStringLiteral("GERE TODOS OS ARQUIVOS DA REMESSA NUMA SÓ GERAÇÃO, PARA A MESMA ENTIDADE E PERÍODO.");
}

void RegraCabecalhos::verifica(const ConjuntoArquivos &conjunto, QList<Achado> &achados) const
{
    for (const FamiliaArquivo familia : {FamiliaArquivo::PAD, FamiliaArquivo::Licitacon}) {
        // Reset for each family, so PAD headers are never compared with LicitaCon ones.
        QString primeiro;
        CabecalhoArquivo referencia;
        for (const QString &nome : conjunto.presentes(familia)) {
            LeitorArquivo leitor(conjunto.caminho(nome), conjunto.contextoPAD());
            // A header that cannot be read is CONF_01's finding.
            if (!leitor.abre() || !leitor.cabecalho().lido)
                continue;
            const CabecalhoArquivo &c = leitor.cabecalho();
            // The first file of the family whose header reads becomes the reference; files whose
            // header does not read are skipped and never compared.
            if (primeiro.isEmpty()) {
                primeiro = leitor.nomeArquivo();
                referencia = c;
                continue;
            }
            const auto difere = [&](const QString &campo, const QString &valor, const QString &esperado) {
                if (valor != esperado)
                    achados.append({leitor.nomeArquivo(), 1, QStringLiteral("CABECALHO"),
                                    QStringLiteral("%1 do cabeçalho (%2) diferente do de %3 (%4).")
                                        .arg(campo, valor, primeiro, esperado)});
            };
            difere(QStringLiteral("CNPJ"), c.cnpj, referencia.cnpj);
            // Years are compared as decimal text.
            difere(QStringLiteral("Exercício"), QString::number(c.ano), QString::number(referencia.ano));
            difere(QStringLiteral("Data inicial"), Data(c.inicio), Data(referencia.inicio));
            difere(QStringLiteral("Data final"), Data(c.fim), Data(referencia.fim));
            // Only LicitaCon headers are held to a single generation date.
            if (familia == FamiliaArquivo::Licitacon)
                difere(QStringLiteral("Data de geração"), Data(c.geracao), Data(referencia.geracao));
        }
    }
}
