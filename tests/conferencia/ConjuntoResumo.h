/*
 * Builds court files on disk from field maps, for the summary tests. RegistroPAD walks the PAD
 * layout description field by field and formats each value by its type to the exact width.
 * ArquivoPAD wraps the records in the bimonth-2 header, with an optional shipment number, and adds
 * a FINALIZADOR trailer carrying the record count. RegistroLicitacon places values by field index
 * in a pipe-separated line for the layout version of 31/12/2018. The small Campos builders
 * (Dotacao, Com, Empenho, Movimento, Receita, Conta, Licitacao) assemble the maps that the two
 * GravaConjunto functions write through Grava of ArquivosTeste.h, whose returned path is not
 * checked here.
 */
#pragma once
// Two small sets written byte for byte for the summary tests, each figure worked out by hand
// in the comments beside the records: a PAD set of bimonth 2 of 2018 and a LicitaCon set.
#include "ArquivosTeste.h"
#include "conferencia/LeitorArquivo.h"
#include "formatos/LayoutLicitacon.h"

#include <QDate>
#include <QHash>
#include <QList>

namespace resumo_teste {
using Campos = QHash<QString, QByteArray>;

// Used both in every header and in the CADASTRO record, so the entity named in the records matches
// the headers.
inline const QByteArray kCnpj = "87913452000142";
inline const QByteArray kEntidade = "PREFEITURA MUNICIPAL DE TESTE";

// A PAD record from its fields by layout name: amounts in cents, unset fields as the writer
// leaves an empty column (zeros, blanks, the empty date).
inline QByteArray RegistroPAD(const QString &arquivo, const Campos &campos)
{
    // The name must be a file that has a PAD description, since the result is dereferenced without
    // a check.
    const DescricaoPAD d = *DescricaoArquivoPAD(arquivo);
    QByteArray l;
    // Fields are taken in layout order, and each case appends exactly its width; the check after
    // the loop depends on that.
    for (const CampoLayout &c : d.campos) {
        const int w = c.largura;
        // A field absent from the map reads as an empty QByteArray, which every case below treats
        // as unset.
        const QByteArray v = campos.value(c.nome);
        switch (c.tipo) {
        case TipoCampo::Numerico:
        // An empty value becomes "0" before padding, so the column is all zeros. For example,
        // "1500000" at width 13 becomes "0000001500000". rightJustified does not truncate, so a
        // value longer than its width makes the record too long.
        case TipoCampo::Valor: l += (v.isEmpty() ? "0" : v).rightJustified(w, '0'); break;
        case TipoCampo::ValorComSinal:
            // A leading minus keeps the first column and the digits fill the other w-1 columns.
            // For example, "-1000000" at width 13 becomes "-" followed by "000001000000".
            l += v.startsWith('-') ? "-" + v.mid(1).rightJustified(w - 1, '0') : (v.isEmpty() ? "0" : v).rightJustified(w, '0');
            break;
        // An unset sign is written as "+"; a given sign, such as Empenho's "-", is copied as is.
        case TipoCampo::Sinal: l += v.isEmpty() ? "+" : v; break;
        // Dates are copied without padding, so a given date must already have the full width, as
        // in the 8-character "10012018".
        case TipoCampo::Data: l += v.isEmpty() ? QByteArray(kDataNulaPAD) : v; break;
        case TipoCampo::Zeros: l += QByteArray(w, '0'); break;
        // A set Livre value is copied unpadded and must already fill its width; an unset one
        // becomes zeros.
        case TipoCampo::Livre: l += v.isEmpty() ? QByteArray(w, '0') : v; break;
        // Every other type is text, padded on the right with blanks.
        default: l += v.leftJustified(w, ' '); break;
        }
    }
    // A length mismatch stops the whole test run. This happens, for instance, with an overlong
    // amount or with a Livre or date value of the wrong width.
    if (l.size() != d.tamanho())
        qFatal("%s: record of %d characters", qPrintable(arquivo), int(l.size()));
    return l;
}

inline QByteArray ArquivoPAD(const QString &arquivo, const QList<Campos> &registros, const QByteArray &remessa = {})
{
    // The header gives the start 01012018 and 30042018 twice, the end of bimonth 2, followed by
    // the entity name padded to 80.
    QByteArray a = kCnpj + "01012018" "30042018" "30042018" + kEntidade.leftJustified(80, ' ');
    // The shipment number is added only for files whose description has a shipment field,
    // zero-padded to 12: "3" becomes "000000000003". For other files the argument is ignored.
    if (DescricaoArquivoPAD(arquivo)->cabecalhoRemessa)
        a += remessa.rightJustified(12, '0');
    a += "\r\n";
    for (const Campos &r : registros)
        a += RegistroPAD(arquivo, r) + "\r\n";
    // The trailer counts records without the header, in 10 digits: 3 records give "0000000003".
    return a + "FINALIZADOR" + QByteArray::number(registros.size()).rightJustified(10, '0');
}

// The budget classification of every commitment and of the first allocation.
inline Campos Dotacao(const QByteArray &projativ = "12001")
{
    // The projativ parameter lets the second BAL_DESP row use "12002", so the two allocations have
    // different classifications.
    return {{"ORGAO", "01"}, {"UNIDADE", "02"}, {"FUNCAO", "04"}, {"SUBFUNCAO", "122"}, {"PROGRAMA", "0001"},
            {"PROJATIV", projativ}};
}

// base is taken by value; each key of mais overwrites the same key in base, so callers extend or
// override Dotacao's fields.
inline Campos Com(Campos base, const Campos &mais)
{
    for (auto it = mais.cbegin(); it != mais.cend(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// The sign defaults to "+"; the set passes "-" for the annulment of commitment 0002018000001.
inline Campos Empenho(const QByteArray &numero, const QByteArray &data, const QByteArray &valor, const QByteArray &sinal = "+")
{
    return Com(Dotacao(), {{"RUBRICA_DESPESA", "031901100000000"}, {"RECURSO", "0001"}, {"NUMERO_EMPENHO", numero},
                           {"DATAE", data}, {"VADEM", valor}, {"SINAL_VADEM", sinal}, {"HISTORICO", "TESTE"},
                           {"NSA", "NSA"}});
}

// data, valor and seq are field names, not values. This lets liquidations and payments share the
// builder while using their own date, amount and sequence fields, with the sequence always "1".
inline Campos Movimento(const char *data, const char *valor, const QByteArray &numero, const QByteArray &seq,
                 const QByteArray &data2, const QByteArray &v)
{
    return {{"NUMERO_EMPENHO", numero}, {seq, "1"}, {data, data2}, {valor, v}, {"HISTORICO", "TESTE"}};
}

// The level is written from the int as decimal text; TIPO_DEDUCAO is always "000".
inline Campos Receita(const QByteArray &codigo, int nivel, const QByteArray &tipo, const QByteArray &orcada,
               const QByteArray &realizada, const QByteArray &atualizada)
{
    return {{"CODRE", codigo}, {"ORCADA", orcada}, {"REALIZADA", realizada}, {"ATUALIZADA", atualizada},
            {"NOMRE", "RECEITA"}, {"TIPO", tipo}, {"NIVEL", QByteArray::number(nivel)}, {"TIPO_DEDUCAO", "000"}};
}

inline Campos Conta(const QByteArray &conta, const QByteArray &analitica, const QByteArray &devedor, const QByteArray &credor)
{
    // An analytic account ("S") gets TIPO "A"; any other value gets TIPO "S".
    return {{"BALCO", conta}, {"SALDO_ATUAL_DEVEDOR", devedor}, {"SALDO_ATUAL_CREDOR", credor},
            {"TITCO", "CONTA"}, {"TIPO", analitica == "S" ? "A" : "S"}, {"ANALITICA", analitica}};
}

// The PAD set of bimonth 2 of 2018.
inline void GravaConjuntoPAD(const QString &pasta)
{
    // Level 1 only: forecast 100.000,00 + 50.000,00; updated 105.000,00 + 50.000,00; collected
    // 30.000,00. The deduction total: -10.000,00, -10.000,00, -3.000,00. Levels 2 are left out.
    Grava(pasta, QStringLiteral("BAL_REC.txt"),
          ArquivoPAD(QStringLiteral("BAL_REC.txt"),
                     {Receita("1000000000000000000", 1, "S", "10000000", "3000000", "10500000"),
                      Receita("1100000000000000000", 2, "S", "6000000", "2000000", "6000000"),
                      Receita("2000000000000000000", 1, "S", "5000000", "0", "5000000"),
                      Receita("90000000000000000", 1, "S", "-1000000", "-300000", "-1000000"),
                      Receita("910000000000000000", 2, "S", "-1000000", "-300000", "-1000000")}));
    // By month, level 1 with the deduction total: Jan 10.000,00 - 1.000,00; Feb 12.000,00;
    // Mar 5.000,00 - 2.000,00; Apr 3.000,00. The level-2 code's 9.999,99 is left out.
    Grava(pasta, QStringLiteral("RECEITA.txt"),
          ArquivoPAD(QStringLiteral("RECEITA.txt"),
                     {{{"CODRE", "1000000000000000000"}, {"REALIZADA_JAN", "1000000"}, {"REALIZADA_FEV", "1200000"},
                       {"REALIZADA_MAR", "500000"}, {"REALIZADA_ABR", "300000"}, {"PREV_BIM_1", "2500000"},
                       {"TIPO_DEDUCAO", "000"}},
                      {{"CODRE", "1100000000000000000"}, {"REALIZADA_JAN", "999999"}, {"TIPO_DEDUCAO", "000"}},
                      {{"CODRE", "90000000000000000"}, {"REALIZADA_JAN", "-100000"}, {"REALIZADA_MAR", "-200000"},
                       {"TIPO_DEDUCAO", "000"}}}));
    // Appropriated 50.000,00 + 30.000,00; updated + 1.000,00 + 200,00 - 500,00 - 200,00.
    Grava(pasta, QStringLiteral("BAL_DESP.txt"),
          ArquivoPAD(QStringLiteral("BAL_DESP.txt"),
                     {Com(Dotacao(), {{"CATEC", "319011"}, {"FONTE", "0001"}, {"DOTAC", "5000000"},
                                      {"SUPLPOSITIVO", "100000"}, {"REMANEJAPOSITIVO", "20000"},
                                      {"EMPENHADO", "2900000"}, {"LIQUIDADO", "2000000"}, {"PAGO", "1600000"}}),
                      Com(Dotacao("12002"), {{"CATEC", "319011"}, {"FONTE", "0001"}, {"DOTAC", "3000000"},
                                             {"SUPLNEGATIVO", "50000"}, {"REMANEJANEGATIVO", "20000"}})}));
    // In 2018: 20.000,00 + 10.000,00 - 1.000,00 (an annulment); the 2017 commitment is not of
    // the year but is in the file's total.
    Grava(pasta, QStringLiteral("EMPENHO.txt"),
          ArquivoPAD(QStringLiteral("EMPENHO.txt"),
                     {Empenho("0002018000001", "10012018", "2000000"), Empenho("0002018000002", "15032018", "1000000"),
                      Empenho("0002017000050", "20122017", "500000"),
                      Empenho("0002018000001", "05042018", "100000", "-")}));
    // In 2018: 15.000,00 + 5.000,00.
    const auto liquidacao = [](const QByteArray &n, const QByteArray &d, const QByteArray &v) {
        // A liquidation is a movement with its date in DATAE, its amount in VAPAG and NUMSUB as
        // the sequence, plus the two fixed extra fields.
        return Com(Movimento("DATAE", "VAPAG", n, "NUMSUB", d, v), {{"X", "X"}, {"EXISTE_NOTA", "N"}});
    };
    // 1500000 and 500000 cents give the 15.000,00 and 5.000,00 of 2018. The 2017 commitment's
    // liquidation is dated 28122017, outside the year.
    Grava(pasta, QStringLiteral("LIQUIDAC.txt"),
          ArquivoPAD(QStringLiteral("LIQUIDAC.txt"),
                     {liquidacao("0002018000001", "10022018", "1500000"),
                      liquidacao("0002017000050", "28122017", "200000"),
                      liquidacao("0002018000002", "02042018", "500000")}));
    // In 2018 by month: Jan 3.000,00; Feb 6.000,00; Mar 2.000,00; Apr 5.000,00.
    const auto pagamento = [](const QByteArray &n, const QByteArray &d, const QByteArray &v) {
        // A payment keeps its date in DTLAN, its amount in VALOR and ORDPGSEQ as the sequence.
        return Movimento("DTLAN", "VALOR", n, "ORDPGSEQ", d, v);
    };
    // The cents 300000, 600000, 200000 and 500000 fall in January to April. The last payment is
    // dated 30122017 and lies before the year.
    Grava(pasta, QStringLiteral("PAGAMENT.txt"),
          ArquivoPAD(QStringLiteral("PAGAMENT.txt"),
                     {pagamento("0002018000001", "31012018", "300000"), pagamento("0002018000001", "15022018", "600000"),
                      pagamento("0002018000002", "10032018", "200000"), pagamento("0002018000001", "20042018", "500000"),
                      pagamento("0002017000050", "30122017", "100000")}));
    // Analytic closing balances: class 1 5.000,00 + 2.000,00 debit; class 2 7.000,00 credit;
    // class 5 80.000,00 debit against 79.990,00 credit in class 6 (the one finding: classes 5
    // and 6 do not close). The synthetic class-1 row is not counted again.
    Grava(pasta, QStringLiteral("BAL_VER.txt"),
          ArquivoPAD(QStringLiteral("BAL_VER.txt"),
                     {Conta("100000000000000", "N", "700000", "0"), Conta("111110100000000", "S", "500000", "0"),
                      Conta("111110200000000", "S", "200000", "0"), Conta("211110100000000", "S", "0", "700000"),
                      Conta("522110100000000", "S", "8000000", "0"), Conta("622110100000000", "S", "0", "7999000")}));
    // The only set file given a shipment number ("3"). Its generation date, 05052018, falls after
    // the period end of 30042018.
    Grava(pasta, QStringLiteral("CADASTRO.txt"),
          ArquivoPAD(QStringLiteral("CADASTRO.txt"),
                     {{{"SEQUENCIA", "1"}, {"DATA_INICIO", "01012018"}, {"DATA_FIM", "30042018"},
                       {"DATA_GERACAO", "05052018"}, {"CNPJ", kCnpj}, {"NOME_ENTIDADE", kEntidade},
                       {"NOME_CONTABILISTA", "MARIA DA SILVA"}, {"CRCINSC_CONTABILISTA", "RS-012345/O"}}},
                     "3"));
}

// A LicitaCon record from its fields by name; the others empty.
inline QByteArray RegistroLicitacon(const QString &arquivo, const Campos &campos)
{
    ContextoLicitacon contexto;
    // The layout version is chosen from the period's end date, so the descriptions below are those
    // in force at 31/12/2018.
    contexto.versao = VersaoLayoutLicitacon(QDate(2018, 12, 31));
    // The name must have a LicitaCon description for that version, since the result is
    // dereferenced.
    const FormatoRegistro formato(*DescricaoArquivoLicitacon(arquivo, contexto));
    // One empty part per field, so every field the map leaves out becomes an empty column.
    QList<QByteArray> partes(formato.campos());
    for (auto it = campos.cbegin(); it != campos.cend(); ++it) {
        // A name the format does not have stops the run. Each name can set only one part, because
        // the map's keys are unique.
        const int i = formato.indice(it.key());
        if (i < 0)
            qFatal("%s has no field %s", qPrintable(arquivo), qPrintable(it.key()));
        partes[i] = it.value();
    }
    // When the format expects one more part than it has fields, the trailing "|" adds it. Joining
    // n parts gives n-1 separators, and the extra "|" makes the line split into n+1 parts.
    return partes.join('|') + (formato.partesEsperadas() > formato.campos() ? "|" : "");
}

inline void GravaLicitacon(const QString &pasta, const QString &arquivo, const QList<Campos> &registros)
{
    // The header's last column counts the lines with the header included: 3 records give "4".
    QByteArray a = kCnpj + "|01/01/2018|31/12/2018|15/01/2019|" + kEntidade + "|"
                   + QByteArray::number(registros.size() + 1) + "\r\n";
    for (const Campos &r : registros)
        a += RegistroLicitacon(arquivo, r) + "\r\n";
    Grava(pasta, arquivo, a);
}

inline Campos Licitacao(const QByteArray &numero, Campos mais = {})
{
    // The three key fields come first, so a value in mais for any of them overrides the default.
    return Com({{"NR_LICITACAO", numero}, {"ANO_LICITACAO", "2018"}, {"CD_TIPO_MODALIDADE", "PRE"}}, mais);
}

inline void GravaConjuntoLicitacon(const QString &pasta)
{
    // Bids 1 and 2 are the parents that every other file below refers to by number, year and
    // modality.
    GravaLicitacon(pasta, QStringLiteral("LICITACAO.txt"), {Licitacao("1"), Licitacao("2")});
    // Homologated 1.500,50 + 2.000,00 + nothing (a lot without a winner).
    GravaLicitacon(pasta, QStringLiteral("LOTE.txt"),
                   {Licitacao("1", {{"NR_LOTE", "1"}, {"VL_HOMOLOGADO", "1500,50"}}),
                    Licitacao("1", {{"NR_LOTE", "2"}, {"VL_HOMOLOGADO", "2000,00"}}),
                    Licitacao("2", {{"NR_LOTE", "1"}})});
    // Four items: two under lot 1 of bid 1, one under lot 2 of bid 1, and one under the only lot
    // of bid 2.
    GravaLicitacon(pasta, QStringLiteral("ITEM.txt"),
                   {Licitacao("1", {{"NR_LOTE", "1"}, {"NR_ITEM", "1"}}), Licitacao("1", {{"NR_LOTE", "1"}, {"NR_ITEM", "2"}}),
                    Licitacao("1", {{"NR_LOTE", "2"}, {"NR_ITEM", "3"}}), Licitacao("2", {{"NR_LOTE", "1"}, {"NR_ITEM", "1"}})});
    // Contracted 3.400,00.
    GravaLicitacon(pasta, QStringLiteral("CONTRATO.txt"),
                   {Licitacao("1", {{"NR_CONTRATO", "7"}, {"ANO_CONTRATO", "2018"}, {"VL_CONTRATO", "3400,00"}})});
    // One bid document for each bid, and one contract document for the single contract.
    GravaLicitacon(pasta, QStringLiteral("DOCUMENTO_LIC.txt"), {Licitacao("1"), Licitacao("2")});
    GravaLicitacon(pasta, QStringLiteral("DOCUMENTO_CON.txt"),
                   {Licitacao("1", {{"NR_CONTRATO", "7"}, {"ANO_CONTRATO", "2018"}})});
}

} // namespace resumo_teste
