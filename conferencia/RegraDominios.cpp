/*
 * Checks field domains (CONF_16). Each PAD or LicitaCon file of the set is read record by record,
 * and DominiosConferidos tests every checked field of every checkable record, with the findings
 * capped per file. Files are read one at a time, and each file's findings are added in family
 * order, PAD first.
 */
#include "conferencia/RegraDominios.h"

#include "conferencia/DominiosConferidos.h"

QString RegraDominios::mensagem() const
{
    return QStringLiteral("Cada campo de cada linha dentro do que o layout aceita: preenchido quando obrigatório, só "
                          "algarismos, valores e datas na forma do arquivo, códigos da lista do layout, CPF e CNPJ com "
                          "dígitos verificadores corretos e datas dentro do período.");
}

QString RegraDominios::solucao() const
{
    return QStringLiteral("CORRIJA O CADASTRO DE ONDE VEM O CAMPO APONTADO E GERE O ARQUIVO NOVAMENTE.");
}

QList<Achado> ConfereDominiosArquivo(const QString &caminho, const ContextoPAD &pad)
{
    QList<Achado> achados;
    LeitorArquivo leitor(caminho, pad);
    if (!leitor.abre() || !leitor.formato())
        return achados;
    // The domains are built from the layout and the header's end date; when they check no field,
    // the file's records are never walked.
    const DominiosConferidos dominios(*leitor.formato(), leitor.cabecalho().fim);
    if (!dominios.algum())
        return achados;
    const QString codigoMais = QStringLiteral("MAIS_ACHADOS");
    int excedentes = 0;
    RegistroLido r;
    while (leitor.proximo(r)) {
        if (!dominios.registroConferivel(r))
            continue;
        for (const int i : dominios.conferidos()) {
            QString problema = dominios.problema(r, i);
            if (problema.isEmpty())
                continue;
            if (achados.size() >= LeitorArquivo::kMaximoAchados)
                ++excedentes;
            else
                achados.append({leitor.nomeArquivo(), r.linha(), leitor.formato()->nome(i), std::move(problema)});
        }
    }
    if (excedentes > 0)
        achados.append({leitor.nomeArquivo(), 0, codigoMais,
                        QStringLiteral("Mais %1 campos fora do domínio no arquivo não listados.").arg(excedentes)});
    return achados;
}

void RegraDominios::verifica(const ConjuntoArquivos &conjunto, QList<Achado> &achados) const
{
    for (const FamiliaArquivo familia : {FamiliaArquivo::PAD, FamiliaArquivo::Licitacon})
        for (const QString &nome : conjunto.presentes(familia))
            achados.append(ConfereDominiosArquivo(conjunto.caminho(nome), conjunto.contextoPAD()));
}
