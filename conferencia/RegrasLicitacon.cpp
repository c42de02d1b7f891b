/*
 * Builds the LicitaCon rules CONF_13 to CONF_15. Each is a list of citing files with the fields
 * that name a bid, a contract or a person, checked through ConfereReferencias against
 * LICITACAO.txt, CONTRATO.txt or PESSOAS.txt. The lists are built once and kept in function
 * statics. The display functions turn a missing key's parts back into the court's notation for the
 * finding.
 */
#include "conferencia/RegrasLicitacon.h"

namespace {
const QString kLicitacao = QStringLiteral("LICITACAO.txt");
const QString kContrato = QStringLiteral("CONTRATO.txt");
const QString kPessoas = QStringLiteral("PESSOAS.txt");

// Citing and listing files use the same field names, so one list serves both sides of the
// reference; the contract key has six fields, the bid's three coming first.
const QStringList kChaveLicitacao = {QStringLiteral("NR_LICITACAO"), QStringLiteral("ANO_LICITACAO"),
                                     QStringLiteral("CD_TIPO_MODALIDADE")};
// The bid, then the contract's number, year and kind of instrument.
const QStringList kChaveContrato = kChaveLicitacao
                                   + QStringList{QStringLiteral("NR_CONTRATO"), QStringLiteral("ANO_CONTRATO"),
                                                 QStringLiteral("TP_INSTRUMENTO")};

// The files whose rows name something, each with the fields that name it.
using Citacoes = QList<std::pair<QString, QStringList>>;

const Citacoes &CitacoesLicitacao()
{
    // Built on the first call and reused afterwards; nothing is read here.
    static const Citacoes c = [] {
        Citacoes r;
        for (const char *arquivo : {"LICITANTE.txt", "DOTACAO_LIC.txt", "EVENTO_LIC.txt", "DOCUMENTO_LIC.txt",
                                    "LOTE.txt", "ITEM.txt", "PROPOSTA.txt", "LOTE_PROP.txt", "ITEM_PROP.txt"})
            r.append({QLatin1String(arquivo), kChaveLicitacao});
        return r;
    }();
    return c;
}

const Citacoes &CitacoesContrato()
{
    static const Citacoes c = [] {
        Citacoes r;
        for (const char *arquivo : {"DOTACAO_CON.txt", "RESPONSAVEL_CON.txt", "LOTE_CON.txt", "ITEM_CON.txt",
                                    "EVENTO_CON.txt", "DOCUMENTO_CON.txt", "ALTERACAO.txt"})
            r.append({QLatin1String(arquivo), kChaveContrato});
        return r;
    }();
    return c;
}

// A person is named by a document type and number; rows with no document name nobody.
const Citacoes &CitacoesPessoa()
{
    static const Citacoes c = [] {
        // par("MEMBRO") gives TP_DOCUMENTO_MEMBRO and NR_DOCUMENTO_MEMBRO, which are checked
        // against TP_DOCUMENTO and NR_DOCUMENTO of PESSOAS.txt.
        const auto par = [](const char *sufixo) {
            return QStringList{QStringLiteral("TP_DOCUMENTO_") + QLatin1String(sufixo),
                               QStringLiteral("NR_DOCUMENTO_") + QLatin1String(sufixo)};
        };
        Citacoes r{{QStringLiteral("MEMCOMISSAO.txt"), par("MEMBRO")}};
        for (const char *arquivo :
             {"LICITANTE.txt", "DOCUMENTO_LIC.txt", "PROPOSTA.txt", "LOTE_PROP.txt", "ITEM_PROP.txt"})
            r.append({QLatin1String(arquivo), par("LICITANTE")});
        r.append({QStringLiteral("EVENTO_LIC.txt"), par("AUTOR")});
        // The winner on adjudication and the supplier of a direct purchase.
        for (const char *arquivo : {"LICITACAO.txt", "LOTE.txt", "ITEM.txt"})
            for (const char *papel : {"VENCEDOR", "FORNECEDOR"})
                r.append({QLatin1String(arquivo), par(papel)});
        r.append({kContrato, par("CONTRATADO")});
        r.append({QStringLiteral("RESPONSAVEL_CON.txt"), par("RESPONSAVEL")});
        return r;
    }();
    return c;
}

// The keys in the court's words: "3/2018 CNC", "0004/2018 da licitação 2/2018 CNC",
// "CPF 418.320.917-09".
QString MostraLicitacao(const QStringList &p)
{
    // Parts past the end read as empty, so a short list still yields text.
    return p.value(0) + QLatin1Char('/') + p.value(1) + QLatin1Char(' ') + p.value(2);
}

QString MostraContrato(const QStringList &p)
{
    // Parts 3 and 4 are the contract's number and year, and parts 0 to 2 are its bid; the
    // instrument kind, part 5, is not shown.
    return p.value(3) + QLatin1Char('/') + p.value(4) + QStringLiteral(" da licitação ") + MostraLicitacao(p);
}

QString MostraPessoa(const QStringList &p)
{
    // The type is trimmed but the number is not. A CPF is punctuated only at exactly 11 characters
    // ("12345678901" shows "CPF 123.456.789-01"), and a CNPJ only at 14 ("12345678000199" shows
    // "CNPJ 12.345.678/0001-99"); other sizes print as written.
    const QString tipo = p.value(0).trimmed();
    const QString numero = p.value(1);
    if (tipo == u"F")
        return QStringLiteral("CPF ")
               + (numero.size() == 11 ? numero.left(3) + u'.' + numero.mid(3, 3) + u'.' + numero.mid(6, 3) + u'-'
                                            + numero.mid(9)
                                      : numero);
    if (tipo == u"J")
        return QStringLiteral("CNPJ ")
               + (numero.size() == 14 ? numero.left(2) + u'.' + numero.mid(2, 3) + u'.' + numero.mid(5, 3) + u'/'
                                            + numero.mid(8, 4) + u'-' + numero.mid(12)
                                      : numero);
    if (tipo == u"E")
        return QStringLiteral("estrangeira, documento ") + numero;
    // Any other type, blank included, shows the number and the type as they are.
    return QStringLiteral("documento %1 (tipo %2)").arg(numero, tipo);
}

RegraRegistros::Verificacao ConfereCitacoes(const QString &descricao, const Citacoes &citacoes, const QString &destino,
                                            const QStringList &camposDestino, bool opcional,
                                            QString (*mostra)(const QStringList &))
{
    // The settings are copied into the check. Each citing file runs as its own single reference,
    // so the destination is read again for every entry. A citing file absent from the set reads
    // nothing and adds no finding, and the year and rubric context is not used.
    return [=](const LeituraConjunto &leitura, const ContextoRegras &, QList<Achado> &achados) {
        for (const auto &[origem, campos] : citacoes) {
            Referencia ref{descricao, campos, destino, camposDestino};
            ref.opcional = opcional;
            ref.mostra = mostra;
            ConfereReferencias(leitura, origem, {ref}, achados);
        }
    };
}
} // namespace

std::vector<std::unique_ptr<RegraRegistros>> CriaRegrasLicitacon()
{
    std::vector<std::unique_ptr<RegraRegistros>> r;
    // Only the destination is required: the rule is not checked without LICITACAO.txt, while
    // absent citing files are simply skipped.
    r.push_back(std::make_unique<RegraRegistros>(
        QStringLiteral("CONF_13"),
        QStringLiteral("Licitantes, dotações, eventos, documentos, lotes, itens e propostas referem-se a uma licitação "
                       "de LICITACAO.txt."),
        QStringLiteral("GERE TODOS OS ARQUIVOS DO LICITACON NA MESMA GERAÇÃO E CONFIRA SE A LICITAÇÃO ESTÁ PENDENTE DE "
                       "ENVIO NO MÓDULO DE COMPRAS."),
        QStringList{kLicitacao},
        ConfereCitacoes(QStringLiteral("Licitação"), CitacoesLicitacao(), kLicitacao, kChaveLicitacao, false,
                        MostraLicitacao)));
    r.push_back(std::make_unique<RegraRegistros>(
        QStringLiteral("CONF_14"),
        QStringLiteral("Dotações, responsáveis, lotes, itens, eventos, documentos e alterações de contrato referem-se a "
                       "um contrato de CONTRATO.txt."),
        QStringLiteral("GERE TODOS OS ARQUIVOS DO LICITACON NA MESMA GERAÇÃO E CONFIRA O CONTRATO E A SUA LICITAÇÃO NO "
                       "MÓDULO DE CONTRATOS."),
        QStringList{kContrato},
        ConfereCitacoes(QStringLiteral("Contrato"), CitacoesContrato(), kContrato, kChaveContrato, false,
                        MostraContrato)));
    // Only person references are optional: a row with a blank document type or number names nobody
    // and is skipped.
    r.push_back(std::make_unique<RegraRegistros>(
        QStringLiteral("CONF_15"),
        QStringLiteral("Cada pessoa citada (membro de comissão, licitante, autor de evento, vencedor, fornecedor, "
                       "contratado, responsável) consta de PESSOAS.txt."),
        QStringLiteral("INFORME O DOCUMENTO DA PESSOA NO CADASTRO DE FORNECEDORES DO MÓDULO DE COMPRAS E GERE TODOS OS "
                       "ARQUIVOS DO LICITACON NA MESMA GERAÇÃO."),
        QStringList{kPessoas},
        ConfereCitacoes(QStringLiteral("Pessoa"), CitacoesPessoa(), kPessoas,
                        {QStringLiteral("TP_DOCUMENTO"), QStringLiteral("NR_DOCUMENTO")}, true, MostraPessoa)));
    return r;
}
