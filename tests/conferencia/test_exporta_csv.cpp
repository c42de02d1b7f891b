// A court file as CSV: hand-written PAD and LicitaCon files give the CSV written out here
// (names, signed decimals, dates, quoting); malformed files export what reads with their
// findings; the output never replaces the court file nor goes through a link; every demo file
// gives one row per record and amount columns that add up to the file's own amounts; and
// "tcers-gerar ver" exits 0, 1 or 2.
#include "ArquivosTeste.h"
#include "Fixtures.h"
#include "conferencia/ExportaCsv.h"
#include "conferencia/ModeloArquivo.h"
#include "conferencia/RegraDominios.h"
#include "common/Excecoes.h"
#include "ferramentas/CriacaoBanco.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QByteArray kBom = "\xEF\xBB\xBF";
const QByteArray kCabecalhoPAD = QByteArray("87913452000142") + "01012018" "31122018" "31122018"
                                 + QByteArray("PREFEITURA MUNICIPAL DE TESTE").leftJustified(80, ' ');

const QByteArray kProcesso = QByteArray("12317").rightJustified(20, '0');

// An EMPENHO record from its fields, widths written out here: classification (2 2 2 3 4,
// 3 zeros, 5), rubric 15, resource 4, 4 zeros, number 13, date 8, amount 13, sign 1, creditor
// 10, 165 blanks, peculiar characteristic 3, 2 blanks, price register 1, 20 blanks, process
// 20, process year 4, history 400, "NSA".
QByteArray Empenho(const QByteArray &data, const QByteArray &valor, char sinal, const QByteArray &historico)
{
    QByteArray l = "01" "02" "04" "122" "0001" "000" "12001" "319011000000000" "0001" "0000" "0002018000123";
    l += data + valor + sinal + "0000004321" + QByteArray(165, ' ') + "000" + "  " + "N" + QByteArray(20, ' ')
         + kProcesso + "2017" + historico.leftJustified(400, ' ') + "NSA";
    return l;
}

QByteArray EmpenhoArquivo(const QList<QByteArray> &registros)
{
    QByteArray a = kCabecalhoPAD + "\r\n";
    for (const QByteArray &r : registros)
        a += r + "\r\n";
    return a + "FINALIZADOR" + QByteArray::number(registros.size()).rightJustified(10, '0');
}

const QByteArray kNomesEmpenho = "ORGAO;UNIDADE;FUNCAO;SUBFUNCAO;PROGRAMA;PROJATIV;RUBRICA_DESPESA;RECURSO;"
                                 "NUMERO_EMPENHO;DATAE;VADEM;CODIF;CARACTERISTICA_PECULIAR;REGISTRO_PRECO;"
                                 "PROCLIC;ANO_PROCLIC;HISTORICO;NSA\r\n";
// The fields every EMPENHO record of these tests shares, before the date and after the amount.
const QByteArray kAntes = "01;02;04;122;0001;12001;319011000000000;0001;0002018000123;";
const QByteArray kDepois = ";0000004321;000;N;" + kProcesso + ";2017;";

const QByteArray kCabecalhoLic = "87913452000142|01/01/2018|31/12/2018|15/01/2019|PREFEITURA MUNICIPAL DE TESTE|";
const QByteArray kNomesProposta = "NR_LICITACAO;ANO_LICITACAO;CD_TIPO_MODALIDADE;TP_DOCUMENTO_LICITANTE;"
                                  "NR_DOCUMENTO_LICITANTE;DT_PROPOSTA;TP_RESULTADO_PROPOSTA;VL_TOTAL_PROPOSTA;"
                                  "PC_DESCONTO;DS_OBSERVACAO;PC_TX_ESTIMADA\r\n";

QByteArray Le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ilegível>");
}

QStringList Descreve(const QList<Achado> &achados)
{
    QStringList t;
    for (const Achado &a : achados)
        t << QStringLiteral("%1 %2 %3").arg(a.linha).arg(a.codigo, a.mensagem);
    return t;
}

// RFC 4180 with ";" and CR LF, as a spreadsheet reads it; an empty list for text that is not.
QList<QStringList> LeCsv(const QByteArray &bytes)
{
    if (!bytes.startsWith(kBom))
        return {};
    const QString t = QString::fromUtf8(bytes.mid(3));
    QList<QStringList> linhas;
    QStringList linha;
    QString campo;
    bool aspas = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (aspas) {
            if (c == u'"' && i + 1 < t.size() && t[i + 1] == u'"') {
                campo += u'"';
                ++i;
            } else if (c == u'"') {
                aspas = false;
            } else {
                campo += c;
            }
        } else if (c == u'"' && campo.isEmpty()) {
            aspas = true;
        } else if (c == u';') {
            linha << campo;
            campo.clear();
        } else if (c == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n') {
            linha << campo;
            linhas << linha;
            linha.clear();
            campo.clear();
            ++i;
        } else {
            campo += c;
        }
    }
    if (!campo.isEmpty() || !linha.isEmpty())
        return {}; // the last row has no CR LF
    return linhas;
}

// "-1234,56" in cents, read here on its own.
std::optional<qint64> CentavosCsv(const QString &t)
{
    static const QRegularExpression forma(QStringLiteral("^(-?)([0-9]+),([0-9]{2})$"));
    const auto m = forma.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 v = m.captured(2).toLongLong() * 100 + m.captured(3).toLongLong();
    return m.captured(1).isEmpty() ? v : -v;
}

// The data lines of a file, read from its bytes: the header and a PAD trailer left out.
QList<QByteArray> LinhasDados(const QByteArray &bytes)
{
    QList<QByteArray> linhas = bytes.split('\n');
    for (QByteArray &l : linhas)
        if (l.endsWith('\r'))
            l.chop(1);
    if (!linhas.isEmpty() && linhas.back().isEmpty())
        linhas.removeLast();
    linhas.removeFirst();
    if (!linhas.isEmpty() && linhas.back().startsWith("FINALIZADOR"))
        linhas.removeLast();
    return linhas;
}

// A field's label in the listing: aligned after the longest name, CARACTERISTICA_PECULIAR.
QByteArray Rotulo(const char *campo)
{
    return "  " + (QByteArray(campo) + ':').leftJustified(24, ' ') + ' ';
}

struct Execucao
{
    int codigo = -1;
    QByteArray saida;
    QString erros;
};

Execucao Gerar(const QStringList &argumentos)
{
    QProcess processo;
    processo.start(qEnvironmentVariable("TCERS_BIN") + QStringLiteral("/tcers-gerar"), argumentos);
    Execucao e;
    if (!processo.waitForFinished(300000))
        return e;
    e.codigo = processo.exitCode();
    e.saida = processo.readAllStandardOutput();
    e.erros = QString::fromUtf8(processo.readAllStandardError());
    return e;
}

// A raw amount summed by the test itself for one file: PAD fixed positions with the sign
// after the amount (or none), or a LicitaCon "|" field with a decimal comma.
struct SomaCrua
{
    QString arquivo, campo;
    int posicao, largura, sinal; // PAD; sinal -1 without a sign field
    int parte;                   // LicitaCon: -1 for PAD
};

qint64 SomaLinhas(const QList<QByteArray> &linhas, const SomaCrua &s)
{
    qint64 soma = 0;
    for (const QByteArray &l : linhas) {
        if (s.parte >= 0) {
            const QByteArray t = l.split('|').value(s.parte);
            const bool negativo = t.startsWith('-');
            const QList<QByteArray> partes = (negativo ? t.mid(1) : t).split(',');
            const qint64 v = partes.value(0).toLongLong() * 100 + partes.value(1).toLongLong();
            soma += negativo ? -v : v;
        } else {
            const qint64 v = l.mid(s.posicao, s.largura).toLongLong();
            soma += s.sinal >= 0 && l.at(s.sinal) == '-' ? -v : v;
        }
    }
    return soma;
}
} // namespace

class TesteExportaCsv : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_demo;
    QString m_pad, m_licitacon;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_demo.isValid());
        CriaInstalacaoDemo(m_demo.path());
        QString relatorio;
        QVERIFY2(GeraExercicioAnteriorDemo(m_demo.path(), &relatorio), qPrintable(relatorio));
        m_pad = m_demo.path() + QStringLiteral("/saida-pad");
        m_licitacon = m_demo.path() + QStringLiteral("/saida-licitacon");
        QVERIFY(QDir().mkpath(m_pad) && QDir().mkpath(m_licitacon));
        const Execucao pad = Gerar({QStringLiteral("pad"), QStringLiteral("--pasta"), m_demo.path(),
                                    QStringLiteral("--bimestre"), QStringLiteral("6"), QStringLiteral("--entidade"),
                                    QStringLiteral("1"), QStringLiteral("--saida"), m_pad, QStringLiteral("--anterior"),
                                    m_demo.path() + QStringLiteral("/ARQ2017/PAD"), QStringLiteral("--arquivos"),
                                    QStringLiteral("todos")});
        QVERIFY2(pad.codigo == 0 || pad.codigo == 1, qPrintable(pad.erros));
        const Execucao lic = Gerar({QStringLiteral("licitacon"), QStringLiteral("--pasta"), m_demo.path(),
                                    QStringLiteral("--entidade"), QStringLiteral("1"), QStringLiteral("--saida"),
                                    m_licitacon, QStringLiteral("--sem-marcar"), QStringLiteral("--fim"),
                                    QStringLiteral("31/12/2018")});
        QVERIFY2(lic.codigo == 0 || lic.codigo == 1, qPrintable(lic.erros));
    }

    void exporta_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QByteArray>("esperado");
        QTest::addColumn<QStringList>("achados");

        // The sign folds into the amount; the empty date 30121899 is blank; a ";" or quote in
        // a text is quoted; cp1252 letters come out in UTF-8; trailing blanks go.
        QTest::newRow("PAD")
            << QStringLiteral("EMPENHO.txt")
            << EmpenhoArquivo({Empenho("15032018", "0000000123456", '-', "PAGTO; \"NF\" 12"),
                               Empenho("30121899", "0000000000007", '+', "AQUISI\xC7\xC3O DE MATERIAL"),
                               Empenho("01012018", "0000000000000", '+', "")})
            << kBom + kNomesEmpenho + kAntes + "15/03/2018;-1234,56" + kDepois + "\"PAGTO; \"\"NF\"\" 12\";NSA\r\n"
                   + kAntes + ";0,07" + kDepois + "AQUISIÇÃO DE MATERIAL;NSA\r\n" + kAntes + "01/01/2018;0,00"
                   + kDepois + ";NSA\r\n"
            << QStringList();
        // An amount and a date that do not read are given as written and reported; a short
        // record is exported as far as it goes.
        QTest::newRow("PAD malformado")
            << QStringLiteral("EMPENHO.txt")
            << EmpenhoArquivo({Empenho("31022018", "00000001234X6", '+', "A"),
                               Empenho("15032018", "0000000000100", '*', "B"), Empenho("15032018", "0000000000100", '-', "C").left(300)})
            << kBom + kNomesEmpenho + kAntes + "31022018;00000001234X6" + kDepois + "A;NSA\r\n" + kAntes
                   + "15/03/2018;0000000000100" + kDepois + "B;NSA\r\n" + kAntes + "15/03/2018;-1,00"
                   + ";0000004321;000;N;" + kProcesso + ";;;\r\n"
            << QStringList{"4 TAMANHO Registro com 300 caracteres; o layout tem 707.",
                           "2 DATA Data ilegível no campo DATAE: \"31022018\".",
                           "2 VALOR Valor ilegível no campo VADEM: \"00000001234X6\".",
                           "3 VALOR Valor ilegível no campo VADEM: \"0000000000100\"."};
        // LicitaCon amounts already have the comma; an empty amount or date stays empty.
        QTest::newRow("LicitaCon")
            << QStringLiteral("PROPOSTA.txt")
            << kCabecalhoLic + "4\r\n" + "123|2018|PRE|J|12345678000190|15/03/2018|C|1000,00||||\r\n"
                   + "124|2018|PRE|F|12;3\"4|01/02/2018|C|-0,50||||\r\n" + "125|2018|PRE|J|1||C|||||\r\n"
            << kBom + kNomesProposta + "123;2018;PRE;J;12345678000190;15/03/2018;C;1000,00;;;\r\n"
                   + "124;2018;PRE;F;\"12;3\"\"4\";01/02/2018;C;-0,50;;;\r\n" + "125;2018;PRE;J;1;;C;;;;\r\n"
            << QStringList();
        QTest::newRow("LicitaCon malformado")
            << QStringLiteral("PROPOSTA.txt")
            << kCabecalhoLic + "3\r\n" + "123|2018|PRE|J|1|15/13/2018|C|10,5||||\r\n" + "124|2018\r\n"
            << kBom + kNomesProposta + "123;2018;PRE;J;1;15/13/2018;C;10,5;;;\r\n" + "124;2018;;;;;;;;;\r\n"
            << QStringList{"3 CAMPOS Registro com 2 campos; o layout tem 11.",
                           "2 DATA Data ilegível no campo DT_PROPOSTA: \"15/13/2018\".",
                           "2 VALOR Valor ilegível no campo VL_TOTAL_PROPOSTA: \"10,5\"."};
    }

    void exporta()
    {
        QFETCH(QString, arquivo);
        QFETCH(QByteArray, conteudo);
        QFETCH(QByteArray, esperado);
        QFETCH(QStringList, achados);
        QTemporaryDir pasta;
        const QString caminho = Grava(pasta.path(), arquivo, conteudo);
        QVERIFY(!caminho.isEmpty());

        QBuffer memoria;
        memoria.open(QIODevice::WriteOnly);
        const ResultadoCsv r = ExportaCsv(caminho, memoria);
        QVERIFY(r.lido);
        QCOMPARE(memoria.data(), esperado);
        QCOMPARE(Descreve(r.achados), achados);
        QCOMPARE(r.registros, qint64(esperado.count("\r\n") - 1));

        // The file version writes the same bytes.
        const QString csv = pasta.filePath(QStringLiteral("saida.csv"));
        QVERIFY(Grava(pasta.path(), QStringLiteral("saida.csv"), "anterior") == csv);
        const ResultadoCsv f = ExportaCsvArquivo(caminho, csv);
        QCOMPARE(Le(csv), esperado);
        QCOMPARE(Descreve(f.achados), achados);
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{arquivo, QStringLiteral("saida.csv")}));
    }

    // No CSV over the court file, through a link, or from a file that is not a court file:
    // each leaves every file as it was.
    void recusas()
    {
        QTemporaryDir pasta;
        const QByteArray empenho = EmpenhoArquivo({Empenho("15032018", "0000000000100", '+', "A")});
        const QString caminho = Grava(pasta.path(), QStringLiteral("EMPENHO.txt"), empenho);
        QVERIFY_THROWS_EXCEPTION(Erro, ExportaCsvArquivo(caminho, caminho));
        QCOMPARE(Le(caminho), empenho);

        const QString alvo = Grava(pasta.path(), QStringLiteral("alvo.txt"), "alvo");
        const QString link = pasta.filePath(QStringLiteral("link.csv"));
        QVERIFY(QFile::link(alvo, link));
        QVERIFY_THROWS_EXCEPTION(Erro, ExportaCsvArquivo(caminho, link));
        QCOMPARE(Le(alvo), QByteArray("alvo"));
        QVERIFY(QFileInfo(link).isSymLink());

        const QString notas = Grava(pasta.path(), QStringLiteral("NOTAS.txt"), "qualquer coisa\r\n");
        const QString csv = Grava(pasta.path(), QStringLiteral("notas.csv"), "anterior");
        const ResultadoCsv r = ExportaCsvArquivo(notas, csv);
        QVERIFY(!r.lido);
        QCOMPARE(Descreve(r.achados), QStringList{"0 DESCONHECIDO Arquivo que não é do PAD nem do LicitaCon."});
        QCOMPARE(Le(csv), QByteArray("anterior"));
        const ResultadoCsv vazio = ExportaCsvArquivo(Grava(pasta.path(), QStringLiteral("ORGAO.TXT"), ""),
                                                     pasta.filePath(QStringLiteral("orgao.csv")));
        QVERIFY(!vazio.lido);
        QVERIFY(!QFile::exists(pasta.filePath(QStringLiteral("orgao.csv"))));
    }

    // Every demo file: as many rows as records, each amount column adding up to the reader's
    // amounts of that field, and three of them to the sums taken here from the raw lines.
    void demo_data()
    {
        QTest::addColumn<QString>("familia");
        QTest::newRow("PAD") << QStringLiteral("pad");
        QTest::newRow("LicitaCon") << QStringLiteral("licitacon");
    }

    void demo()
    {
        QFETCH(QString, familia);
        const QString pasta = familia == QLatin1String("pad") ? m_pad : m_licitacon;
        // EMPENHO's VADEM (sign at 78), BAL_VER's DEBITO after the code (20), the unit (4)
        // and the two opening balances (13 + 13); PROPOSTA's eighth field.
        const QList<SomaCrua> cruas = {
            {QStringLiteral("EMPENHO.txt"), QStringLiteral("VADEM"), 65, 13, 78, -1},
            {QStringLiteral("BAL_VER.txt"), QStringLiteral("DEBITO"), 50, 13, -1, -1},
            {QStringLiteral("PROPOSTA.txt"), QStringLiteral("VL_TOTAL_PROPOSTA"), 0, 0, -1, 7},
        };
        int arquivos = 0, somasCruas = 0, colunasValor = 0;
        for (const QFileInfo &info : QDir(pasta).entryInfoList(QDir::Files, QDir::Name)) {
            if (ReconheceArquivo(info.fileName()) == FamiliaArquivo::Nenhuma)
                continue;
            ++arquivos;
            const QString nome = info.fileName();
            QBuffer memoria;
            memoria.open(QIODevice::WriteOnly);
            const ResultadoCsv r = ExportaCsv(info.filePath(), memoria);
            QVERIFY2(r.lido, qPrintable(nome));
            QCOMPARE(Descreve(r.achados), QStringList());
            const QList<QStringList> csv = LeCsv(memoria.data());
            QVERIFY2(!csv.isEmpty(), qPrintable(nome));
            const QList<QByteArray> linhas = LinhasDados(Le(info.filePath()));
            QCOMPARE(csv.size() - 1, linhas.size());
            QCOMPARE(r.registros, qint64(linhas.size()));

            // The viewer shows the same columns and records, none marked as unreadable.
            ModeloArquivo modelo;
            QVERIFY2(modelo.abre(info.filePath()), qPrintable(nome));
            QCOMPARE(modelo.rowCount(), int(linhas.size()));
            QStringList titulos;
            for (int c = 0; c < modelo.columnCount(); ++c)
                titulos.append(modelo.headerData(c, Qt::Horizontal).toString());
            // A layout with no shown field (CTA_OPER, MEMBROCONS) writes an empty title line.
            QCOMPARE(titulos, csv.first() == QStringList{QString()} ? QStringList() : csv.first());
            // Nothing unreadable: a marked cell is one of the field check's findings (the demo's
            // own data problems), with its reason.
            QMap<QString, QString> foraDoDominio;
            for (const Achado &a : ConfereDominiosArquivo(info.filePath()))
                foraDoDominio.insert(QString::number(a.linha) + QLatin1Char(':') + a.codigo, a.mensagem);
            for (int l : {0, modelo.rowCount() - 1})
                for (int c = 0; l >= 0 && c < modelo.columnCount(); ++c) {
                    const QString problema = modelo.data(modelo.index(l, c), ModeloArquivo::kPapelProblema).toString();
                    const QString lugar = QString::number(modelo.linhaArquivo(l)) + QLatin1Char(':')
                                          + modelo.headerData(c, Qt::Horizontal).toString();
                    QVERIFY2(problema.isEmpty() || foraDoDominio.value(lugar) == problema, qPrintable(nome + u' ' + lugar));
                }
            QTRY_VERIFY(modelo.totais());

            LeitorArquivo leitor(info.filePath());
            QVERIFY(leitor.abre());
            const FormatoRegistro &formato = *leitor.formato();
            QList<int> valores; // field index of each amount column
            QList<qint64> somasLeitor;
            for (int i = 0; i < formato.campos(); ++i)
                if (formato.natureza(i) == NaturezaCampo::Valor) {
                    valores << i;
                    somasLeitor << 0;
                }
            RegistroLido registro;
            while (leitor.proximo(registro))
                for (qsizetype k = 0; k < valores.size(); ++k)
                    somasLeitor[k] += registro.centavos(formato.nome(valores[k])).value_or(0);
            for (qsizetype k = 0; k < valores.size(); ++k) {
                const QString campo = formato.nome(valores[k]);
                const qsizetype coluna = csv.first().indexOf(campo);
                QVERIFY2(coluna >= 0, qPrintable(nome + QLatin1Char(' ') + campo));
                qint64 soma = 0;
                for (qsizetype l = 1; l < csv.size(); ++l) {
                    const QString celula = csv[l].value(coluna);
                    if (celula.isEmpty() && formato.familia() == FamiliaArquivo::Licitacon)
                        continue;
                    const auto c = CentavosCsv(celula);
                    QVERIFY2(c, qPrintable(nome + QLatin1Char(' ') + campo + QLatin1Char(' ') + celula));
                    soma += *c;
                }
                QVERIFY2(soma == somasLeitor[k], qPrintable(nome + QLatin1Char(' ') + campo));
                QVERIFY2(modelo.totais()->centavos.at(size_t(coluna)) == soma, qPrintable(nome + QLatin1Char(' ') + campo));
                ++colunasValor;
                for (const SomaCrua &s : cruas)
                    if (s.arquivo == nome && s.campo == campo) {
                        QVERIFY2(!linhas.isEmpty(), qPrintable(nome));
                        QCOMPARE(soma, SomaLinhas(linhas, s));
                        ++somasCruas;
                    }
            }
        }
        QCOMPARE(arquivos, familia == QLatin1String("pad") ? 28 : 22);
        QCOMPARE(somasCruas, familia == QLatin1String("pad") ? 2 : 1);
        QVERIFY(colunasValor > (familia == QLatin1String("pad") ? 50 : 10));
    }

    void linhaDeComando_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QByteArray>("saida");
        QTest::addColumn<QString>("erros");
        const QByteArray valido = EmpenhoArquivo({Empenho("15032018", "0000000123456", '-', "A")});
        const QByteArray csv = kBom + kNomesEmpenho + kAntes + "15/03/2018;-1234,56" + kDepois + "A;NSA\r\n";
        const QString empenho = QStringLiteral("EMPENHO.txt");
        QTest::newRow("csv") << QStringList{QStringLiteral("--csv")} << empenho << valido << 0 << csv << QString();
        QTest::newRow("csv com achados")
            << QStringList{QStringLiteral("--csv")} << empenho << valido + "\r\n" << 1 << csv
            << QStringLiteral("EMPENHO.txt  linha 3  FIM_ARQUIVO  Quebra de linha depois do FINALIZADOR: o arquivo "
                              "deve terminar na contagem.\n");
        QTest::newRow("listagem")
            << QStringList() << empenho << valido << 0
            << QByteArray("Arquivo: EMPENHO.txt (PAD)\nCNPJ: 87913452000142\nEntidade: PREFEITURA MUNICIPAL DE "
                          "TESTE\nPeríodo: 01/01/2018 a 31/12/2018\n\nRegistro 1 (linha 2)\n"
                          + Rotulo("ORGAO") + "01\n")
            << QString();
        QTest::newRow("não é arquivo do tribunal")
            << QStringList{QStringLiteral("--csv")} << QStringLiteral("NOTAS.txt") << valido << 2 << QByteArray()
            << QStringLiteral("NOTAS.txt  linha 0  DESCONHECIDO  Arquivo que não é do PAD nem do LicitaCon.\n");
        QTest::newRow("sobre o próprio arquivo")
            << QStringList{QStringLiteral("--csv"), QStringLiteral("--saida"), QStringLiteral("@")} << empenho << valido
            << 2 << QByteArray() << QStringLiteral("O arquivo CSV não pode substituir o próprio arquivo EMPENHO.txt.\n");
    }

    void linhaDeComando()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, arquivo);
        QFETCH(QByteArray, conteudo);
        QFETCH(int, codigo);
        QFETCH(QByteArray, saida);
        QFETCH(QString, erros);
        QTemporaryDir pasta;
        const QString caminho = Grava(pasta.path(), arquivo, conteudo);
        argumentos.replaceInStrings(QStringLiteral("@"), caminho);
        const Execucao e = Gerar(QStringList{QStringLiteral("ver"), caminho} + argumentos);
        QCOMPARE(e.codigo, codigo);
        if (argumentos.isEmpty()) // the listing: its beginning and the amount's line
            QVERIFY2(e.saida.startsWith(saida) && e.saida.contains("\n" + Rotulo("VADEM") + "-1234,56\n")
                         && e.saida.endsWith("\nRegistros: 1\n"),
                     e.saida.constData());
        else
            QCOMPARE(e.saida, saida);
        QCOMPARE(e.erros, erros);
        QCOMPARE(Le(caminho), conteudo);

        // Into a file: the same bytes, and the exit code.
        if (codigo != 0 || !argumentos.contains(QStringLiteral("--csv")))
            return;
        const QString csv = pasta.filePath(QStringLiteral("EMPENHO.csv"));
        const Execucao f = Gerar({QStringLiteral("ver"), caminho, QStringLiteral("--csv"), QStringLiteral("--saida"), csv});
        QCOMPARE(f.codigo, 0);
        QCOMPARE(Le(csv), saida);
    }
};

QTEST_GUILESS_MAIN(TesteExportaCsv)
#include "test_exporta_csv.moc"
