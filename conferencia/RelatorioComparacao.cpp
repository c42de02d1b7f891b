/*
 * Turns a ComparacaoConjuntos into what the user reads: a plain-text report and a flat list of
 * rows. ValoresLinha lays those rows out under ColunasComparacao's names for the grid and the CSV.
 * LinhasComparacao walks the compared files in order. For each file it emits a situation row, the
 * header differences, one row per changed record field, and the totals. TextoComparacao walks the
 * same files to write one summary line each, groups the header-only changes, and then prints a
 * detailed section per file. GravaCsvComparacao chains LinhasComparacao, ValoresLinha and the CSV
 * helpers, writing in blocks.
 */
#include "conferencia/RelatorioComparacao.h"

#include "common/ArquivoTexto.h"
#include "conferencia/ExportaCsv.h"

namespace {
QString NumeroRelatorio(qint64 n)
{
    return QString::number(n);
}

// Only a positive change gets an explicit plus sign; zero gets none, and a negative one is left to
// DecimalCsv as is.
QString VariacaoRelatorio(qint64 centavos)
{
    return (centavos > 0 ? QStringLiteral("+") : QString()) + DecimalCsv(centavos);
}

// Each text begins with "registro " (9 characters), and TextoComparacao cuts that prefix with
// mid(9), so any new text must keep it.
QString MudancaRegistroTexto(MudancaRegistro m)
{
    switch (m) {
    case MudancaRegistro::Incluido: return QStringLiteral("registro incluído");
    case MudancaRegistro::Excluido: return QStringLiteral("registro excluído");
    case MudancaRegistro::Alterado: return QStringLiteral("registro alterado");
    }
    return {};
}

// Any value other than Incluido and Excluido maps to Alterado.
LinhaComparacao::Tipo TipoRegistro(MudancaRegistro m)
{
    return m == MudancaRegistro::Incluido   ? LinhaComparacao::Incluido
           : m == MudancaRegistro::Excluido ? LinhaComparacao::Excluido
                                            : LinhaComparacao::Alterado;
}

QString PeriodoRelatorio(const QDate &fim)
{
    // An unknown period end prints "-" rather than an empty date.
    return fim.isValid() ? fim.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("-");
}

// Each field reads "name before -> after", and the fields are joined by "; ". For example, one
// field VALOR going from 10 to 12 gives "VALOR 10 -> 12". An empty list gives an empty string.
QString CamposRelatorio(const QList<CampoAlterado> &campos)
{
    QStringList partes;
    for (const CampoAlterado &c : campos)
        partes << QStringLiteral("%1 %2 -> %3").arg(c.campo, c.antes, c.depois);
    return partes.join(QStringLiteral("; "));
}

// Points at the record's line in the set that holds it: only B for an included record, only A for
// an excluded one, and both for an altered one.
QString LinhasRelatorio(const RegistroComparado &r)
{
    switch (r.mudanca) {
    case MudancaRegistro::Incluido: return QStringLiteral("linha %1 de B").arg(r.linhaB);
    case MudancaRegistro::Excluido: return QStringLiteral("linha %1 de A").arg(r.linhaA);
    case MudancaRegistro::Alterado: return QStringLiteral("linhas %1 de A e %2 de B").arg(r.linhaA).arg(r.linhaB);
    }
    return {};
}
} // namespace

QString NomeTipo(LinhaComparacao::Tipo tipo)
{
    switch (tipo) {
    case LinhaComparacao::Arquivo: return QStringLiteral("Arquivos");
    case LinhaComparacao::Cabecalho: return QStringLiteral("Cabeçalhos");
    case LinhaComparacao::Incluido: return QStringLiteral("Registros incluídos");
    case LinhaComparacao::Excluido: return QStringLiteral("Registros excluídos");
    case LinhaComparacao::Alterado: return QStringLiteral("Registros alterados");
    case LinhaComparacao::Total: return QStringLiteral("Totais");
    }
    return {};
}

QString NomeSituacao(ArquivoComparado::Situacao situacao)
{
    switch (situacao) {
    case ArquivoComparado::Igual: return QStringLiteral("igual");
    case ArquivoComparado::Incluido: return QStringLiteral("incluído");
    case ArquivoComparado::Excluido: return QStringLiteral("excluído");
    case ArquivoComparado::SoCabecalho: return QStringLiteral("só cabeçalho");
    case ArquivoComparado::Alterado: return QStringLiteral("alterado");
    case ArquivoComparado::Ilegivel: return QStringLiteral("ilegível");
    }
    return {};
}

std::vector<LinhaComparacao> LinhasComparacao(const ComparacaoConjuntos &comparacao)
{
    std::vector<LinhaComparacao> linhas;
    for (const ArquivoComparado &a : comparacao.arquivos) {
        // The file row keeps the default tipo, Arquivo. The record counts go in ANTES/DEPOIS, left
        // blank on the side where the file does not exist: an included file has no A, an excluded
        // one no B.
        LinhaComparacao arquivo;
        arquivo.arquivo = a.nome;
        arquivo.mudanca = QStringLiteral("arquivo ") + NomeSituacao(a.situacao);
        arquivo.campo = QStringLiteral("REGISTROS");
        arquivo.antes = a.situacao == ArquivoComparado::Incluido ? QString() : NumeroRelatorio(a.registrosA);
        arquivo.depois = a.situacao == ArquivoComparado::Excluido ? QString() : NumeroRelatorio(a.registrosB);
        linhas.push_back(arquivo);
        for (const CampoAlterado &c : a.cabecalho)
            linhas.push_back({LinhaComparacao::Cabecalho, a.nome, QStringLiteral("cabeçalho"), {}, c.campo, c.antes,
                              c.depois, 1, 1, false});
        for (const RegistroComparado &r : a.registros) {
            LinhaComparacao l{TipoRegistro(r.mudanca), a.nome, MudancaRegistroTexto(r.mudanca), r.chave, {}, {}, {},
                              r.linhaA, r.linhaB, r.jaNoTribunal};
            // A record with no changed fields still gets one row with an empty CAMPO. Otherwise l
            // is reused and only its field columns change, so an altered record with three fields
            // yields three rows that share the key and the lines.
            if (r.campos.isEmpty())
                linhas.push_back(l);
            for (const CampoAlterado &c : r.campos) {
                l.campo = c.campo;
                l.antes = c.antes;
                l.depois = c.depois;
                linhas.push_back(l);
            }
        }
        for (const TotalComparado &t : a.totais)
            linhas.push_back({LinhaComparacao::Total, a.nome, QStringLiteral("total"), {}, t.campo,
                              DecimalCsv(t.antes), DecimalCsv(t.depois), 0, 0, false});
    }
    return linhas;
}

const QStringList &ColunasComparacao()
{
    // Built once; its order must match the order of the values ValoresLinha returns.
    static const QStringList nomes = {QStringLiteral("ARQUIVO"), QStringLiteral("MUDANCA"), QStringLiteral("CHAVE"),
                                      QStringLiteral("CAMPO"),   QStringLiteral("ANTES"),   QStringLiteral("DEPOIS"),
                                      QStringLiteral("LINHA_A"), QStringLiteral("LINHA_B"), QStringLiteral("JA_NO_TRIBUNAL")};
    return nomes;
}

QStringList ValoresLinha(const LinhaComparacao &l)
{
    // A line number of zero or less means there is no line and prints empty; the flag prints "S"
    // or nothing.
    const auto linha = [](int n) { return n > 0 ? QString::number(n) : QString(); };
    return {l.arquivo, l.mudanca,      l.chave,        l.campo,
            l.antes,   l.depois,       linha(l.linhaA), linha(l.linhaB),
            l.jaNoTribunal ? QStringLiteral("S") : QString()};
}

QStringList TextoComparacao(const ComparacaoConjuntos &c)
{
    QStringList t;
    // An unread comparison reports only its error.
    if (!c.lida)
        return {c.erro};
    t << QStringLiteral("A: %1").arg(c.origemA) << QStringLiteral("B: %1").arg(c.origemB);
    // The note names the older set first and the other set last. With A older, it reads A, then
    // A's end date, then B.
    if (c.antigo != ComparacaoConjuntos::Nenhum) {
        const bool a = c.antigo == ComparacaoConjuntos::A;
        t << QStringLiteral("SIAPC do mesmo ano: %1 (até %2) é o mais antigo; seus registros que faltam em %3 ou "
                            "com valores alterados estão marcados \"já no tribunal\".")
                 .arg(a ? QStringLiteral("A") : QStringLiteral("B"), PeriodoRelatorio(a ? c.fimA : c.fimB),
                      a ? QStringLiteral("B") : QStringLiteral("A"));
    }
    t << QString();
    for (const ArquivoComparado &a : c.arquivos) {
        QString linha = a.nome.leftJustified(20) + NomeSituacao(a.situacao);
        if (a.situacao == ArquivoComparado::Alterado) {
            // The counts are indexed by the change's enum value, so Incluido, Excluido and
            // Alterado must keep the values 0, 1 and 2 in that order.
            int quantos[3] = {};
            for (const RegistroComparado &r : a.registros)
                ++quantos[int(r.mudanca)];
            linha += QStringLiteral(": incluídos %1, excluídos %2, alterados %3").arg(quantos[0]).arg(quantos[1]).arg(quantos[2]);
        }
        t << linha;
    }
    // Header-only files are listed together here and skipped in the sections below, so their
    // differences appear only once.
    QStringList soCabecalho;
    for (const ArquivoComparado &a : c.arquivos)
        if (a.situacao == ArquivoComparado::SoCabecalho)
            soCabecalho << QStringLiteral("  %1  %2").arg(a.nome, CamposRelatorio(a.cabecalho));
    if (!soCabecalho.isEmpty())
        t << QString() << QStringLiteral("Só o cabeçalho mudou:") << soCabecalho;
    for (const ArquivoComparado &a : c.arquivos) {
        if (a.situacao == ArquivoComparado::SoCabecalho)
            continue;
        QStringList secao;
        if (!a.cabecalho.isEmpty())
            secao << QStringLiteral("  cabeçalho: ") + CamposRelatorio(a.cabecalho);
        for (const RegistroComparado &r : a.registros) {
            // mid(9) drops "registro ", leaving for example "alterado".
            QString linha = QStringLiteral("  %1  %2 (%3)").arg(MudancaRegistroTexto(r.mudanca).mid(9), r.chave, LinhasRelatorio(r));
            if (!r.campos.isEmpty())
                linha += QStringLiteral(": ") + CamposRelatorio(r.campos);
            if (r.jaNoTribunal)
                linha += QStringLiteral("  [já no tribunal]");
            secao << linha;
        }
        for (const TotalComparado &tot : a.totais)
            secao << QStringLiteral("  total %1: %2 -> %3 (%4)")
                     .arg(tot.campo, DecimalCsv(tot.antes), DecimalCsv(tot.depois), VariacaoRelatorio(tot.depois - tot.antes));
        for (const Achado &ach : a.achados)
            secao << QStringLiteral("  leitura: %1 linha %2 %3 %4").arg(ach.arquivo).arg(ach.linha).arg(ach.codigo, ach.mensagem);
        // A file with nothing to show, such as an equal one, gets no section heading.
        if (!secao.isEmpty())
            t << QString() << a.nome + QLatin1Char(':') << secao;
    }
    if (!c.diferentes())
        t << QString() << QStringLiteral("Os conjuntos são iguais.");
    return t;
}

void GravaCsvComparacao(const ComparacaoConjuntos &comparacao, const QString &destino)
{
    ArquivoTexto csv(destino);
    // Rows are appended to an in-memory block, which is written out whenever it reaches 64 KiB (1
    // << 16 bytes). This keeps memory bounded for large comparisons. The last partial block, which
    // may be just the header, is written after the loop, and then conclui finishes the file.
    QByteArray bloco = InicioCsv(ColunasComparacao());
    for (const LinhaComparacao &l : LinhasComparacao(comparacao)) {
        bloco += LinhaCsv(ValoresLinha(l));
        if (bloco.size() >= (1 << 16)) {
            csv.escreve(bloco);
            bloco.clear();
        }
    }
    csv.escreve(bloco);
    csv.conclui();
}
