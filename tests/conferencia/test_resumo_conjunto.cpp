// The summary's figures of the two small sets of ConjuntoResumo.h, written out by hand.
#include "conferencia/ResumoConjunto.h"

#include "ConjuntoResumo.h"

#include <QTemporaryDir>
#include <QTest>

using namespace resumo_teste;

namespace {
// Formats one column's total as its cents, with a trailing "?" when the total is not exact, so one
// string compare checks both value and exactness; a column absent from the file gives "(sem
// coluna)", and the compare then fails with a readable message.
QString Total(const ArquivoResumo &a, const QString &coluna)
{
    for (const TotalColunaResumo &t : a.totais)
        if (t.coluna == coluna)
            return QString::number(t.centavos) + (t.exato ? QString() : QStringLiteral("?"));
    return QStringLiteral("(sem coluna)");
}
} // namespace

class TesteResumoConjunto : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void figurasPAD()
    {
        // Each slot writes its set into its own temporary folder, which is removed when pasta goes
        // out of scope at the end of the slot.
        QTemporaryDir pasta;
        GravaConjuntoPAD(pasta.path());
        ConjuntoArquivos conjunto;
        QVERIFY(conjunto.abre(pasta.path()));
        // All checks below read the returned summary r; conjunto is not used again.
        const ResumoConjunto r = ResumeConjunto(conjunto);

        QCOMPARE(r.familia, FamiliaArquivo::PAD);
        QCOMPARE(r.cnpj, QStringLiteral("87913452000142"));
        QCOMPARE(r.entidade, QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
        QCOMPARE(r.inicio, QDate(2018, 1, 1));
        QCOMPARE(r.fim, QDate(2018, 4, 30));
        QCOMPARE(r.geracao, QDate(2018, 5, 5));
        QCOMPARE(r.remessa, QStringLiteral("000000000003"));
        QCOMPARE(r.contabilista, QStringLiteral("MARIA DA SILVA"));
        QCOMPARE(r.crc, QStringLiteral("RS-012345/O"));

        // Records and column totals, file by file in the program's order.
        QStringList arquivos;
        // Pairs each file name with its record count, so one QStringList compare checks both the
        // counts and the order the summary keeps the files in; a missing or extra file changes the
        // list.
        for (const ArquivoResumo &a : r.arquivos)
            arquivos << a.arquivo + QLatin1Char(':') + QString::number(a.registros);
        QCOMPARE(arquivos, QStringList({"EMPENHO.txt:4", "LIQUIDAC.txt:3", "PAGAMENT.txt:5", "BAL_REC.txt:5",
                                        "RECEITA.txt:3", "BAL_DESP.txt:2", "BAL_VER.txt:6", "CADASTRO.txt:1"}));
        // Looks a file up by name and returns a default ArquivoResumo when it is absent, so Total
        // on it gives "(sem coluna)" and the compare fails instead of reaching a missing entry.
        const auto arquivo = [&r](const QString &nome) {
            for (const ArquivoResumo &a : r.arquivos)
                if (a.arquivo == nome)
                    return a;
            return ArquivoResumo();
        };
        // Expected totals are written in cents as Total prints them, with no "?", so each one also
        // asserts that the total is exact; for example, "3400000" is 34.000,00.
        const struct
        {
            const char *arquivo, *coluna, *total;
        } totais[] = {
            {"EMPENHO.txt", "VADEM", "3400000"},       {"LIQUIDAC.txt", "VAPAG", "2200000"},
            {"PAGAMENT.txt", "VALOR", "1700000"},      {"BAL_REC.txt", "ORCADA", "19000000"},
            {"BAL_REC.txt", "REALIZADA", "4400000"},   {"BAL_REC.txt", "ATUALIZADA", "19500000"},
            {"RECEITA.txt", "REALIZADA_JAN", "1899999"}, {"RECEITA.txt", "REALIZADA_MAI", "0"},
            {"RECEITA.txt", "PREV_BIM_1", "2500000"},  {"BAL_DESP.txt", "DOTAC", "8000000"},
            {"BAL_DESP.txt", "SUPLNEGATIVO", "50000"}, {"BAL_VER.txt", "SALDO_ATUAL_DEVEDOR", "9400000"},
            {"BAL_VER.txt", "SALDO_ATUAL_CREDOR", "8699000"},
        };
        for (const auto &t : totais)
            QCOMPARE(Total(arquivo(QLatin1String(t.arquivo)), QLatin1String(t.coluna)), QLatin1String(t.total));
        // Counting the totals catches columns beyond those listed above: EMPENHO.txt carries only
        // its VADEM total, and RECEITA.txt carries 18.
        QCOMPARE(arquivo(QStringLiteral("EMPENHO.txt")).totais.size(), 1);
        QCOMPARE(arquivo(QStringLiteral("RECEITA.txt")).totais.size(), 18);

        // The optional blocks must be present before they are dereferenced below; a missing one
        // would otherwise crash the test rather than fail it.
        QVERIFY(r.receita && r.deducoes);
        QCOMPARE(r.receita->prevista, 15000000);
        QCOMPARE(r.receita->atualizada, 15500000);
        QCOMPARE(r.receita->arrecadada, 3000000);
        // Deductions are kept negative, so net revenue is a plain sum: 15000000 + -1000000 =
        // 14000000 cents, which the PDF test expects as 140.000,00.
        QCOMPARE(r.deducoes->prevista, -1000000);
        QCOMPARE(r.deducoes->atualizada, -1000000);
        QCOMPARE(r.deducoes->arrecadada, -300000);
        QVERIFY(r.despesa);
        QCOMPARE(r.despesa->dotacaoInicial, 8000000);
        QCOMPARE(r.despesa->dotacaoAtualizada, 8050000);
        QCOMPARE(r.despesa->empenhado, 2900000);
        QCOMPARE(r.despesa->liquidado, 2000000);
        QCOMPARE(r.despesa->pago, 1600000);
        QCOMPARE(r.empenhadoAno, 2900000);
        QCOMPARE(r.liquidadoAno, 2000000);
        QCOMPARE(r.pagoAno, 1600000);
        QVERIFY(r.saldosPorClasse);
        // Balances are keyed by account class digit, positive for debit and negative for credit;
        // the PDF test expects class 6's -7999000 as "79.990,00 C".
        QMap<QChar, qint64> classes{{u'1', 700000}, {u'2', -700000}, {u'5', 8000000}, {u'6', -7999000}};
        QCOMPARE(*r.saldosPorClasse, classes);
        // Twelve monthly figures, January first; the months after the set's April end stay zero.
        const MesesResumo receitaMes = {900000, 1200000, 300000, 300000, 0, 0, 0, 0, 0, 0, 0, 0};
        const MesesResumo pagoMes = {300000, 600000, 200000, 500000, 0, 0, 0, 0, 0, 0, 0, 0};
        QVERIFY(r.receitaPorMes && r.pagoPorMes);
        QVERIFY(*r.receitaPorMes == receitaMes);
        QVERIFY(*r.pagoPorMes == pagoMes);
        // A PAD set fills none of the procurement figures, so both optionals stay empty.
        QVERIFY(!r.licitacoes && !r.homologado);

        // Checked and passed: structure, headers, both references to EMPENHO, the values of
        // each commitment, the allocations against the movements, every field in its domain.
        // The balance has the one finding; the rest lack their files (tables, creditors,
        // accounts, journal); the LicitaCon rules are not this set's.
        QCOMPARE(r.regrasConferidas, 7);
        QCOMPARE(r.regrasComAchados, 1);
        QCOMPARE(r.regrasNaoConferidas, 5);
        QCOMPARE(r.achados, 1);
        // Only rules with findings are listed here, each one with its code and its own count of
        // findings.
        QCOMPARE(r.regrasComProblemas.size(), 1);
        QCOMPARE(r.regrasComProblemas.first().codigo, QStringLiteral("CONF_10"));
        QCOMPARE(r.regrasComProblemas.first().achados, 1);

        // Through JSON and back, every figure kept: the same JSON again, and a few read back.
        const QByteArray json = ResumoParaJson(r);
        // Reading back gives an empty optional when the JSON is not a summary, as the {"outra": 1}
        // object checks at the end.
        const std::optional<ResumoConjunto> lido = ResumoDeJson(json);
        QVERIFY(lido);
        // Serializing the parsed copy must reproduce the same bytes, so a field dropped or changed
        // in either direction shows up here.
        QCOMPARE(ResumoParaJson(*lido), json);
        QCOMPARE(lido->despesa->dotacaoAtualizada, 8050000);
        QCOMPARE(lido->saldosPorClasse->value(u'6'), -7999000);
        QVERIFY(*lido->pagoPorMes == pagoMes);
        // Index 3 is BAL_REC.txt in the order checked above, and its third total is ATUALIZADA, so
        // both file order and column order survive the round trip.
        QCOMPARE(lido->arquivos.at(3).totais.at(2).coluna, QStringLiteral("ATUALIZADA"));
        QCOMPARE(lido->geracao, QDate(2018, 5, 5));
        // An absent optional stays absent after the round trip instead of becoming zero.
        QVERIFY(!lido->licitacoes);
        QVERIFY(!ResumoDeJson("{\"outra\": 1}"));
    }

    void figurasLicitacon()
    {
        QTemporaryDir pasta;
        GravaConjuntoLicitacon(pasta.path());
        ConjuntoArquivos conjunto;
        QVERIFY(conjunto.abre(pasta.path()));
        const ResumoConjunto r = ResumeConjunto(conjunto);
        QCOMPARE(r.familia, FamiliaArquivo::Licitacon);
        QCOMPARE(r.geracao, QDate(2019, 1, 15));
        QCOMPARE(r.fim, QDate(2018, 12, 31));
        // Record counts by kind for the Licitacon set; homologado and contratado are in cents, so
        // 350050 is 3.500,50.
        QCOMPARE(r.licitacoes, 2);
        QCOMPARE(r.lotes, 3);
        QCOMPARE(r.itens, 4);
        QCOMPARE(r.contratos, 1);
        QCOMPARE(r.documentos, 3);
        QCOMPARE(r.homologado, 350050);
        QCOMPARE(r.contratado, 340000);
        // The homologated value must survive the JSON round trip as the PAD figures do.
        QCOMPARE(ResumoDeJson(ResumoParaJson(r))->homologado, 350050);
        // The PAD-only blocks stay empty for this family.
        QVERIFY(!r.receita && !r.despesa && !r.pagoPorMes);
        // Every file reads as it was written: the structure rule passes.
        QVERIFY(r.regrasConferidas >= 1);
        // The structure rule must not be among the rules with problems; if it is, its message is
        // printed.
        for (const RegraResumo &regra : r.regrasComProblemas)
            QVERIFY2(regra.codigo != QLatin1String("CONF_01"), qPrintable(regra.mensagem));
    }

    void semArquivos()
    {
        QTemporaryDir pasta;
        ConjuntoArquivos conjunto;
        // An empty folder still opens; with no files, the summary has no family and no file
        // entries.
        QVERIFY(conjunto.abre(pasta.path()));
        const ResumoConjunto r = ResumeConjunto(conjunto);
        QCOMPARE(r.familia, FamiliaArquivo::Nenhuma);
        QVERIFY(r.arquivos.isEmpty());
    }
};

// QTEST_GUILESS_MAIN runs the slots with only a core application, since nothing in this test
// draws.
QTEST_GUILESS_MAIN(TesteResumoConjunto)
#include "test_resumo_conjunto.moc"
