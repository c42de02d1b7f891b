// Two sets of court files compared: small hand-written sets give the report written out here
// (a changed amount, a record added and one removed, a header alone changed, a record of
// bimonth 4 missing from bimonth 5, repeated keys matched in order), a package compares as its
// folder, every description declares a key of its own fields, and "tcers-gerar comparar"
// exits 0, 1 or 2 and writes the CSV.
#include "ComparacaoTeste.h"
#include "LinhaComando.h"
#include "conferencia/RelatorioComparacao.h"
#include "formatos/RegistrosLicitacon.h"
#include "formatos/RegistrosPAD.h"
#include "pacote/Zip.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
using namespace comparacao_teste;

// Runs the program's "comparar" command with the given arguments, passing 120000 as Gerar's limit.
// The returned Execucao supplies the exit code and the printed output.
Execucao Comparar(const QStringList &argumentos)
{
    return Gerar(QStringList{QStringLiteral("comparar")} + argumentos, 120000);
}

// Extra pads these accounts to 20 with trailing zeros and writes unit "0101". That is why the keys
// below read 11111 or 22222 followed by fifteen zeros, then UNIORCAM 0101.
const QByteArray kConta1 = "11111", kConta2 = "22222";
const QString kChave1 = QStringLiteral("BALCO 11111000000000000000, UNIORCAM 0101");
const QString kChave2 = QStringLiteral("BALCO 22222000000000000000, UNIORCAM 0101");
} // namespace

// Each slot writes small sets into a temporary folder and checks either the comparison and its
// text, or the command and its CSV.
class TestComparacao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void relatorio_data()
    {
        QTest::addColumn<Conjunto>("a");
        QTest::addColumn<Conjunto>("b");
        // Each row's sets are written as folders "a" and "b"; the two lines naming those paths are
        // checked separately in relatorio.
        QTest::addColumn<QStringList>("esperado"); // after the two lines naming the sets
        // Both sides share a header ending 31/12/2018, so in these rows only records differ unless
        // a row builds its own header.
        const QByteArray dez = CabecalhoPAD("31122018");
        const QString rd = QStringLiteral("RD_EXTRA.txt");
        const QString orgao = QStringLiteral("ORGAO.TXT");

        QTest::newRow("valor alterado")
            << Conjunto{{rd, ArquivoPAD(dez, {Extra(kConta1, "10000"), Extra(kConta2, "5000")})}}
            << Conjunto{{rd, ArquivoPAD(dez, {Extra(kConta1, "15000"), Extra(kConta2, "5000")})}}
            << QStringList{QString(),
                           QStringLiteral("RD_EXTRA.txt        alterado: incluídos 0, excluídos 0, alterados 1"),
                           QString(),
                           QStringLiteral("RD_EXTRA.txt:"),
                           QStringLiteral("  alterado  ") + kChave1
                               + QStringLiteral(" (linhas 2 de A e 2 de B): SALDO_FINAL 100,00 -> 150,00"),
                           QStringLiteral("  total SALDO_FINAL: 150,00 -> 200,00 (+50,00)")};

        QTest::newRow("registro incluído e excluído, arquivo incluído")
            << Conjunto{{orgao, ArquivoPAD(dez, {Orgao("01", "GABINETE"), Orgao("02", "FAZENDA")})}}
            << Conjunto{{orgao, ArquivoPAD(dez, {Orgao("01", "GABINETE"), Orgao("03", "OBRAS")})},
                        {rd, ArquivoPAD(dez, {Extra(kConta1, "700")})}}
            << QStringList{QString(),
                           QStringLiteral("RD_EXTRA.txt        incluído"),
                           QStringLiteral("ORGAO.TXT           alterado: incluídos 1, excluídos 1, alterados 0"),
                           QString(),
                           QStringLiteral("RD_EXTRA.txt:"),
                           QStringLiteral("  total SALDO_FINAL: 0,00 -> 7,00 (+7,00)"),
                           QString(),
                           QStringLiteral("ORGAO.TXT:"),
                           QStringLiteral("  excluído  ORGAO 02 (linha 3 de A)"),
                           QStringLiteral("  incluído  ORGAO 03 (linha 3 de B)")};

        // TCE_4111 differs only in the 12-digit shipment number, and PROPOSTA only in its
        // generation date. Neither counts as altered; both appear in the header-only section,
        // while ORGAO stays "igual".
        QTest::newRow("só cabeçalho")
            << Conjunto{{QStringLiteral("TCE_4111.txt"), ArquivoPAD(CabecalhoPAD("31122018", "000000000001"), {Diario("7")})},
                        {QStringLiteral("PROPOSTA.txt"), Proposta("15/01/2019")},
                        {orgao, ArquivoPAD(dez, {Orgao("01", "GABINETE")})}}
            << Conjunto{{QStringLiteral("TCE_4111.txt"), ArquivoPAD(CabecalhoPAD("31122018", "000000000002"), {Diario("7")})},
                        {QStringLiteral("PROPOSTA.txt"), Proposta("20/01/2019")},
                        {orgao, ArquivoPAD(dez, {Orgao("01", "GABINETE")})}}
            << QStringList{QString(),
                           QStringLiteral("ORGAO.TXT           igual"),
                           QStringLiteral("TCE_4111.txt        só cabeçalho"),
                           QStringLiteral("PROPOSTA.txt        só cabeçalho"),
                           QString(),
                           QStringLiteral("Só o cabeçalho mudou:"),
                           QStringLiteral("  TCE_4111.txt  Remessa 000000000001 -> 000000000002"),
                           QStringLiteral("  PROPOSTA.txt  Data de geração 15/01/2019 -> 20/01/2019")};

        // Bimonth 4 against bimonth 5: the older set's commitment that the newer lacks, and the
        // one whose amount changed, are already the court's; a new one is not.
        const QString empenho = QStringLiteral("EMPENHO.txt");
        QTest::newRow("bimestre 4 e 5")
            << Conjunto{{empenho, ArquivoPAD(CabecalhoPAD("31082018"), {Empenho("0002018000001", "10000"),
                                                                        Empenho("0002018000002", "2000"),
                                                                        Empenho("0002018000003", "300")})}}
            << Conjunto{{empenho, ArquivoPAD(CabecalhoPAD("31102018"), {Empenho("0002018000001", "12000"),
                                                                        Empenho("0002018000003", "300"),
                                                                        Empenho("0002018000004", "50")})}}
            << QStringList{QStringLiteral("SIAPC do mesmo ano: A (até 31/08/2018) é o mais antigo; seus registros que "
                                          "faltam em B ou com valores alterados estão marcados \"já no tribunal\"."),
                           QString(),
                           QStringLiteral("EMPENHO.txt         alterado: incluídos 1, excluídos 1, alterados 1"),
                           QString(),
                           QStringLiteral("EMPENHO.txt:"),
                           QStringLiteral("  cabeçalho: Data final 31/08/2018 -> 31/10/2018"),
                           QStringLiteral("  excluído  NUMERO_EMPENHO 0002018000002 (linha 3 de A)  [já no tribunal]"),
                           QStringLiteral("  incluído  NUMERO_EMPENHO 0002018000004 (linha 4 de B)"),
                           QStringLiteral("  alterado  NUMERO_EMPENHO 0002018000001 (linhas 2 de A e 2 de B): "
                                          "VADEM 100,00 -> 120,00  [já no tribunal]"),
                           QStringLiteral("  total VADEM: 123,00 -> 123,50 (+0,50)")};

        // The newer set given first: its older partner's record missing from it is marked.
        QTest::newRow("bimestre 5 e 4")
            << Conjunto{{empenho, ArquivoPAD(CabecalhoPAD("31102018"), {Empenho("0002018000001", "10000")})}}
            << Conjunto{{empenho, ArquivoPAD(CabecalhoPAD("31082018"), {Empenho("0002018000001", "10000"),
                                                                        Empenho("0002018000002", "2000")})}}
            << QStringList{QStringLiteral("SIAPC do mesmo ano: B (até 31/08/2018) é o mais antigo; seus registros que "
                                          "faltam em A ou com valores alterados estão marcados \"já no tribunal\"."),
                           QString(),
                           QStringLiteral("EMPENHO.txt         alterado: incluídos 1, excluídos 0, alterados 0"),
                           QString(),
                           QStringLiteral("EMPENHO.txt:"),
                           QStringLiteral("  cabeçalho: Data final 31/10/2018 -> 31/08/2018"),
                           QStringLiteral("  incluído  NUMERO_EMPENHO 0002018000002 (linha 3 de B)  [já no tribunal]"),
                           QStringLiteral("  total VADEM: 100,00 -> 120,00 (+20,00)")};

        // Records of one key are matched in the order of their files.
        QTest::newRow("chaves repetidas")
            << Conjunto{{rd, ArquivoPAD(dez, {Extra(kConta1, "1000"), Extra(kConta1, "2000")})}}
            << Conjunto{{rd, ArquivoPAD(dez, {Extra(kConta1, "1000"), Extra(kConta1, "2500"), Extra(kConta1, "1")})}}
            << QStringList{QString(),
                           QStringLiteral("RD_EXTRA.txt        alterado: incluídos 1, excluídos 0, alterados 1"),
                           QString(),
                           QStringLiteral("RD_EXTRA.txt:"),
                           QStringLiteral("  incluído  ") + kChave1 + QStringLiteral(" #3 (linha 4 de B)"),
                           QStringLiteral("  alterado  ") + kChave1
                               + QStringLiteral(" #2 (linhas 3 de A e 3 de B): SALDO_FINAL 20,00 -> 25,00"),
                           QStringLiteral("  total SALDO_FINAL: 30,00 -> 35,01 (+5,01)")};

        // A bid's proposals keyed by the bid and the bidder; a blank key field is said so.
        const QString proposta = QStringLiteral("PROPOSTA.txt");
        // The header declares 3 lines: the header and two proposals.
        const QByteArray cabecalhoLic = "87913452000142|01/01/2018|31/12/2018|15/01/2019|PREFEITURA MUNICIPAL DE TESTE|3\r\n";
        // The key joins the bid with the bidder's type and document, so the J and F proposals are
        // told apart. Only J changes, in both date and amount. The total goes from 1000,00 +
        // 500,00 to 990,50 + 500,00, a change of -9,50.
        QTest::newRow("LicitaCon: proposta alterada")
            << Conjunto{{proposta, cabecalhoLic + "123|2018|PRE|J|12345678000190|15/03/2018|C|1000,00||||\r\n"
                                   + "123|2018|PRE|F||15/03/2018|C|500,00||||\r\n"}}
            << Conjunto{{proposta, cabecalhoLic + "123|2018|PRE|J|12345678000190|16/03/2018|C|990,50||||\r\n"
                                   + "123|2018|PRE|F||15/03/2018|C|500,00||||\r\n"}}
            << QStringList{QString(),
                           QStringLiteral("PROPOSTA.txt        alterado: incluídos 0, excluídos 0, alterados 1"),
                           QString(),
                           QStringLiteral("PROPOSTA.txt:"),
                           QStringLiteral("  alterado  NR_LICITACAO 123, ANO_LICITACAO 2018, CD_TIPO_MODALIDADE PRE, "
                                          "TP_DOCUMENTO_LICITANTE J, NR_DOCUMENTO_LICITANTE 12345678000190 (linhas 2 de A e "
                                          "2 de B): DT_PROPOSTA 15/03/2018 -> 16/03/2018; VL_TOTAL_PROPOSTA 1000,00 -> 990,50"),
                           QStringLiteral("  total VL_TOTAL_PROPOSTA: 1500,00 -> 1490,50 (-9,50)")};
        // B drops the F proposal and rewrites its header to declare 2 lines. The removal is
        // reported with its empty document shown as "(vazio)", and the header change is listed
        // with the file.
        QTest::newRow("LicitaCon: chave com campo vazio")
            << Conjunto{{proposta, cabecalhoLic + "123|2018|PRE|J|12345678000190|15/03/2018|C|1000,00||||\r\n"
                                   + "123|2018|PRE|F||15/03/2018|C|500,00||||\r\n"}}
            << Conjunto{{proposta, QByteArray(cabecalhoLic).replace("|3\r\n", "|2\r\n")
                                   + "123|2018|PRE|J|12345678000190|15/03/2018|C|1000,00||||\r\n"}}
            << QStringList{QString(),
                           QStringLiteral("PROPOSTA.txt        alterado: incluídos 0, excluídos 1, alterados 0"),
                           QString(),
                           QStringLiteral("PROPOSTA.txt:"),
                           QStringLiteral("  cabeçalho: Linhas declaradas 3 -> 2"),
                           QStringLiteral("  excluído  NR_LICITACAO 123, ANO_LICITACAO 2018, CD_TIPO_MODALIDADE PRE, "
                                          "TP_DOCUMENTO_LICITANTE F, NR_DOCUMENTO_LICITANTE (vazio) (linha 3 de A)"),
                           QStringLiteral("  total VL_TOTAL_PROPOSTA: 1500,00 -> 1000,00 (-500,00)")};

        // With nothing different there are no per-file sections, only the summary line and the
        // closing sentence.
        QTest::newRow("iguais") << Conjunto{{orgao, ArquivoPAD(dez, {Orgao("01", "GABINETE")})}}
                                << Conjunto{{orgao, ArquivoPAD(dez, {Orgao("01", "GABINETE")})}}
                                << QStringList{QString(), QStringLiteral("ORGAO.TXT           igual"), QString(),
                                               QStringLiteral("Os conjuntos são iguais.")};
    }

    void relatorio()
    {
        QFETCH(Conjunto, a);
        QFETCH(Conjunto, b);
        QFETCH(QStringList, esperado);
        QTemporaryDir dir;
        const QString pa = dir.filePath(QStringLiteral("a")), pb = dir.filePath(QStringLiteral("b"));
        // Each folder is created with mkpath before its files are written; a false result means a
        // folder or a file was not written.
        QVERIFY(Grava(pa, a) && Grava(pb, b));
        const ComparacaoConjuntos c = ComparaConjuntos(pa, pb);
        QVERIFY2(c.lida, qPrintable(c.erro));
        const QStringList texto = TextoComparacao(c);
        // The text opens with the two compared paths as "A: " and "B: " lines, before the rows'
        // expected lines.
        QCOMPARE(texto.mid(0, 2), (QStringList{QStringLiteral("A: ") + pa, QStringLiteral("B: ") + pb}));
        QCOMPARE(texto.mid(2), esperado);
        // diferentes() must be true exactly when the expected text lacks the sentence for equal
        // sets.
        QCOMPARE(c.diferentes(), !esperado.contains(QStringLiteral("Os conjuntos são iguais.")));
        // In none of these rows does a file fail to read.
        QVERIFY(!c.algumIlegivel());
    }

    // A package compares as the folder it was made from: its manifest and documents are no
    // court files.
    void pacote()
    {
        QTemporaryDir dir;
        const QString pasta = dir.filePath(QStringLiteral("b5"));
        // The same bytes go into the folder and the zip, so only the manifest and the PDF set the
        // package apart.
        const QByteArray orgao = ArquivoPAD(CabecalhoPAD("31102018"), {Orgao("01", "GABINETE")});
        const QByteArray extra = ArquivoPAD(CabecalhoPAD("31102018"), {Extra(kConta1, "100")});
        QVERIFY(Grava(pasta, {{QStringLiteral("ORGAO.TXT"), orgao}, {QStringLiteral("RD_EXTRA.txt"), extra}}));
        const QString zip = dir.filePath(QStringLiteral("PAD_87913452000142_2018_B5.zip"));
        // Each zip entry is a name, its bytes and an empty third member. A non-empty returned path
        // means the zip was written.
        QVERIFY(!Grava(dir.path(), QStringLiteral("PAD_87913452000142_2018_B5.zip"),
                       MontaZip({{QStringLiteral("ORGAO.TXT"), orgao, {}},
                                 {QStringLiteral("RD_EXTRA.txt"), extra, {}},
                                 {QStringLiteral("MANIFESTO.txt"), "PACOTE\r\n", {}},
                                 {QStringLiteral("doc/ata.pdf"), "%PDF", {}}}))
                      .isEmpty());
        // The package is side A and the folder side B. Only the two court files are compared, and
        // the period end of A comes from their header's 31102018.
        const ComparacaoConjuntos c = ComparaConjuntos(zip, pasta);
        QVERIFY2(c.lida, qPrintable(c.erro));
        QCOMPARE(c.arquivos.size(), size_t(2));
        QVERIFY(!c.diferentes());
        QCOMPARE(c.fimA, QDate(2018, 10, 31));
    }

    void ilegiveis()
    {
        QTemporaryDir dir;
        const QString vazia = dir.filePath(QStringLiteral("vazia"));
        QVERIFY(QDir().mkpath(vazia));
        const QString naoZip = Grava(dir.path(), QStringLiteral("x.zip"), "não é zip");
        QVERIFY(!naoZip.isEmpty());
        const QString inexistente = dir.filePath(QStringLiteral("nada"));
        // A missing path, a folder with no court file and a file that is not a zip all leave lida
        // false, each with its own message.
        ComparacaoConjuntos c = ComparaConjuntos(inexistente, vazia);
        QVERIFY(!c.lida);
        QCOMPARE(c.erro, inexistente + QStringLiteral(" não existe."));
        c = ComparaConjuntos(vazia, vazia);
        QVERIFY(!c.lida);
        QCOMPARE(c.erro, QStringLiteral("Nenhum arquivo do PAD ou do LicitaCon em ") + vazia);
        c = ComparaConjuntos(naoZip, vazia);
        QVERIFY(!c.lida);
        // Only the prefix of the path and ": " is fixed; the rest of this message comes from the
        // zip reading and is not checked.
        QVERIFY2(c.erro.startsWith(naoZip + QStringLiteral(": ")), qPrintable(c.erro));

        // A set that reads with a file that does not: compared, that file said unreadable.
        const QString a = dir.filePath(QStringLiteral("a")), b = dir.filePath(QStringLiteral("b"));
        const QByteArray orgao = ArquivoPAD(CabecalhoPAD("31122018"), {Orgao("01", "GABINETE")});
        // A's EMPENHO.txt has zero bytes. B's has a header and a trailer with no records, so only
        // A's side fails to read.
        QVERIFY(Grava(a, {{QStringLiteral("ORGAO.TXT"), orgao}, {QStringLiteral("EMPENHO.txt"), QByteArray()}}));
        QVERIFY(Grava(b, {{QStringLiteral("ORGAO.TXT"), orgao}, {QStringLiteral("EMPENHO.txt"), ArquivoPAD(CabecalhoPAD("31122018"), {})}}));
        c = ComparaConjuntos(a, b);
        QVERIFY(c.lida);
        QVERIFY(c.algumIlegivel());
        QCOMPARE(TextoComparacao(c).mid(2), (QStringList{QString(), QStringLiteral("EMPENHO.txt         ilegível"),
                                                        QStringLiteral("ORGAO.TXT           igual"), QString(),
                                                        QStringLiteral("EMPENHO.txt:"),
                                                        QStringLiteral("  leitura: EMPENHO.txt linha 0 VAZIO Arquivo vazio: "
                                                                       "falta o cabeçalho.")}));
        // The command exits 2 for this pair of sets.
        QCOMPARE(Comparar({a, b}).codigo, 2);
    }

    // The installation's layout: where the entity is written inside the commitment number
    // (two digits of it here), the record is one character wider than the default layout's.
    void layoutDaInstalacao()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString a = dir.filePath(QStringLiteral("a")), b = dir.filePath(QStringLiteral("b"));
        // This Empenho replaces the 13 characters from index 44 with a 14-character number, so
        // each record is 708 characters against the default 707.
        QVERIFY(Grava(a, {{QStringLiteral("EMPENHO.txt"),
                           ArquivoPAD(CabecalhoPAD("31102018"), {Empenho("00020181200001", "10000")})}}));
        QVERIFY(Grava(b, {{QStringLiteral("EMPENHO.txt"),
                           ArquivoPAD(CabecalhoPAD("31102018"), {Empenho("00020181200001", "12000")})}}));
        // The context is passed as ComparaConjuntos' third argument; it sets the municipality and
        // two entity digits.
        ContextoPAD velmonte;
        velmonte.municipio = QStringLiteral("VELMONTE");
        velmonte.digitosEntidade = 2;
        const ComparacaoConjuntos c = ComparaConjuntos(a, b, velmonte);
        QVERIFY(c.lida);
        QCOMPARE(c.arquivos.size(), size_t(1));
        const ArquivoComparado &empenho = c.arquivos.front();
        // With that context the records read without findings, the key keeps all 14 digits, and
        // VADEM is the only changed field.
        QVERIFY(empenho.achados.isEmpty());
        QCOMPARE(empenho.situacao, ArquivoComparado::Alterado);
        QCOMPARE(empenho.registros.size(), size_t(1));
        QCOMPARE(empenho.registros[0].chave, QStringLiteral("NUMERO_EMPENHO 00020181200001"));
        QCOMPARE(empenho.registros[0].campos.size(), 1);
        QCOMPARE(empenho.registros[0].campos[0].campo, QStringLiteral("VADEM"));
        QCOMPARE(empenho.registros[0].campos[0].antes, QStringLiteral("100,00"));
        QCOMPARE(empenho.registros[0].campos[0].depois, QStringLiteral("120,00"));
        // Read with the default layout the same records are one character too long.
        QVERIFY(!ComparaConjuntos(a, b).arquivos.front().achados.isEmpty());
    }

    // Every record description has a key, of fields it has, except the files whose records are
    // only text in order (LEIAME) or that have none (CTA_OPER, MEMBROCONS).
    void chaves()
    {
        // Collects the PAD files with an empty key, and requires every key field to be a field of
        // its own description.
        QStringList semChave;
        for (const QString &nome : ArquivosPAD()) {
            const DescricaoPAD d = *DescricaoArquivoPAD(nome);
            if (d.chave.isEmpty())
                semChave << nome;
            for (const QString &campo : d.chave)
                QVERIFY2(d.indice(campo) >= 0, qPrintable(nome + QLatin1Char(' ') + campo));
        }
        // The comparison is ordered, so the names must appear in the order ArquivosPAD gives them.
        QCOMPARE(semChave, (QStringList{QStringLiteral("CTA_OPER.txt"), QStringLiteral("LEIAME.txt")}));
        // Both LicitaCon layout versions are checked file by file; in either one, only
        // MEMBROCONS.txt may have an empty key.
        for (const QString &versao : {QStringLiteral("1.3"), QStringLiteral("1.4")})
            for (const QString &nome : ArquivosLicitacon()) {
                ContextoLicitacon contexto;
                contexto.versao = versao;
                const DescricaoLicitacon d = *DescricaoArquivoLicitacon(nome, contexto);
                QCOMPARE(d.chave.isEmpty(), nome == QLatin1String("MEMBROCONS.txt"));
                for (const QString &campo : d.chave)
                    QVERIFY2(d.indice(campo) >= 0, qPrintable(versao + QLatin1Char(' ') + nome + QLatin1Char(' ') + campo));
            }
    }

    void comando()
    {
        QTemporaryDir dir;
        const QString pa = dir.filePath(QStringLiteral("a")), pb = dir.filePath(QStringLiteral("b"));
        const QByteArray dez = CabecalhoPAD("31122018");
        // A holds two accounts, 10000 and 5000 cents. B holds only the first account, at 15000, so
        // one record changes and one is removed.
        QVERIFY(Grava(pa, {{QStringLiteral("RD_EXTRA.txt"), ArquivoPAD(dez, {Extra(kConta1, "10000"), Extra(kConta2, "5000")})}}));
        QVERIFY(Grava(pb, {{QStringLiteral("RD_EXTRA.txt"), ArquivoPAD(dez, {Extra(kConta1, "15000")})}}));

        // The same folder on both sides exits with 0.
        Execucao e = Comparar({pa, pa});
        QCOMPARE(e.codigo, 0);
        QVERIFY(e.saida.contains(QStringLiteral("Os conjuntos são iguais.")));

        const QString csv = dir.filePath(QStringLiteral("comparacao.csv"));
        // A difference exits with 1, even though the CSV is written as well.
        e = Comparar({pa, pb, QStringLiteral("--csv"), csv});
        QCOMPARE(e.codigo, 1);
        QVERIFY2(e.saida.contains(QStringLiteral("  excluído  ") + kChave2 + QStringLiteral(" (linha 3 de A)")),
                 qPrintable(e.saida));
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The totals are equal (150,00 on both sides): no total row.
        QCOMPARE(f.readAll(),
                 QByteArray("\xEF\xBB\xBF"
                            "ARQUIVO;MUDANCA;CHAVE;CAMPO;ANTES;DEPOIS;LINHA_A;LINHA_B;JA_NO_TRIBUNAL\r\n"
                            "RD_EXTRA.txt;arquivo alterado;;REGISTROS;2;1;;;\r\n"
                            "RD_EXTRA.txt;registro excluído;BALCO 22222000000000000000, UNIORCAM 0101;;;;3;;\r\n"
                            "RD_EXTRA.txt;registro alterado;BALCO 11111000000000000000, UNIORCAM 0101;SALDO_FINAL;"
                            "100,00;150,00;2;2;\r\n"));

        // A missing second set and a single argument both exit with 2.
        e = Comparar({pa, dir.filePath(QStringLiteral("nada"))});
        QCOMPARE(e.codigo, 2);
        e = Comparar({pa});
        QCOMPARE(e.codigo, 2);
    }
};

// Runs the comparison slots without creating a GUI application.
QTEST_GUILESS_MAIN(TestComparacao)
#include "test_comparacao.moc"
