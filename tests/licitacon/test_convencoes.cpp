// The rules every LicitaCon file shares: header, record line, layout version, error list,
// the writer skeleton.
#include "Fixtures.h"
#include "GravadorGeracao.h"

#include "data/BaseDados.h"
#include "data/Consulta.h"
#include "licitacon/udmLicitacon.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Joins the values into one record line by passing each through CampoSeparado in turn; going by
// the expected bytes, each value is followed by a '|', so two empty values give "||".
QByteArray Campos(const QStringList &valores)
{
    QByteArray linha;
    for (const QString &v : valores)
        CampoSeparado(linha, v);
    return linha;
}
} // namespace

// Tests the conventions every LicitaCon file shares. QTest runs each private slot, and each slot
// ending in _data fills the rows that the slot of the same name then reads through QFETCH.
class TesteConvencoesLicitacon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void campoSeparado_data();
    void campoSeparado();
    void rotinas_data();
    void rotinas();
    void cabecalho_data();
    void cabecalho();
    void versaoLayout();
    void arquivo();
    void arquivoSemLinhas();
    void escolhasRecusadas();
    void marcaEnviados();
    void consultaInterrompidaECancelamento();
};

// Each row gives the raw values and the exact bytes of the line, so the cleaning and the encoding
// are checked together.
void TesteConvencoesLicitacon::campoSeparado_data()
{
    QTest::addColumn<QStringList>("valores");
    QTest::addColumn<QByteArray>("esperado");
    // A null QString and an empty one give the same empty field, each still closed by its
    // separator.
    QTest::newRow("vazio e nulo") << QStringList{QString(), QStringLiteral("")} << QByteArray("||");
    // Spaces are not trimmed or collapsed: leading, inner and trailing spaces reach the file as
    // typed.
    QTest::newRow("texto como veio") << QStringList{QStringLiteral(" A  b ")} << QByteArray(" A  b |");
    // a separator or a line break inside a value would shift every later field
    QTest::newRow("barra vira espaco") << QStringList{QStringLiteral("A|B"), QStringLiteral("C")}
                                       << QByteArray("A B|C|");
    // CR and LF are dropped, not turned into spaces: "LINHA 1\r\nLINHA\n2\r" comes out as "LINHA
    // 1LINHA2".
    QTest::newRow("quebras saem") << QStringList{QStringLiteral("LINHA 1\r\nLINHA\n2\r")} << QByteArray("LINHA 1LINHA2|");
    // a tab, NUL, ESC, SUB or DEL would make the court's reader stop or split the field
    QTest::newRow("controles viram espaco")
        << QStringList{QString::fromUtf16(u"A\tB\u0000C\u001BD\u001AE\u007FF\u001F", 12)}
        << QByteArray("A B C D E F |");
    // The line is written one byte per character in the cp1252 code page, and a character that
    // code page lacks comes out as '?'.
    QTest::newRow("cp1252") << QStringList{QStringLiteral("AÇÃO – € ☃")} << QByteArray("A\xc7\xc3O \x96 \x80 ?|");
}

void TesteConvencoesLicitacon::campoSeparado()
{
    QFETCH(QStringList, valores);
    QFETCH(QByteArray, esperado);
    // Campos builds the whole line from the row's values.
    QCOMPARE(Campos(valores), esperado);
}

// Each row gives a field type, a width (0 where the type takes none), the raw value and the text
// expected after conversion.
void TesteConvencoesLicitacon::rotinas_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("largura");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("esperado");
    // The enum is stored as int so the row matches the int column; rotinas casts it back to
    // TipoCampoLic.
    const auto linha = [](const char *nome, TipoCampoLic tipo, int largura, const QString &valor, const QString &esperado) {
        QTest::newRow(nome) << int(tipo) << largura << valor << esperado;
    };
    // Digitos keeps only the digits, so a punctuated CNPJ becomes its 14 bare digits.
    linha("digitos", TipoCampoLic::Digitos, 0, QStringLiteral("12.345.678/0001-90"), QStringLiteral("12345678000190"));
    linha("sem espacos", TipoCampoLic::SemEspacos, 0, QStringLiteral(" 1 2 3 "), QStringLiteral("123"));
    linha("sem quebras", TipoCampoLic::SemQuebras, 0, QStringLiteral("A\r\nB"), QStringLiteral("AB"));
    // CodigoLimpo upper-cases, drops the accent and removes punctuation, spaces and quotes:
    // "pç-12/2018 'a'" becomes "PC122018A".
    linha("codigo limpo", TipoCampoLic::CodigoLimpo, 0, QStringLiteral("pç-12/2018 'a'"), QStringLiteral("PC122018A"));
    // DigitosZeros first keeps the digits, giving "12345", then pads on the left to the width: 6
    // gives "012345".
    linha("digitos com zeros", TipoCampoLic::DigitosZeros, 6, QStringLiteral("1.234-5"), QStringLiteral("012345"));
    // Past the width, DigitosZeros keeps the rightmost digits: "12345" at width 3 gives "345".
    linha("digitos com zeros corta", TipoCampoLic::DigitosZeros, 3, QStringLiteral("12345"), QStringLiteral("345"));
    // ZerosEsquerda pads on the left to the width: "12" at width 4 gives "0012".
    linha("zeros a esquerda", TipoCampoLic::ZerosEsquerda, 4, QStringLiteral("12"), QStringLiteral("0012"));
    // Unlike DigitosZeros, ZerosEsquerda cuts from the right and keeps the leftmost characters:
    // "123456" at width 4 gives "1234".
    linha("zeros a esquerda corta", TipoCampoLic::ZerosEsquerda, 4, QStringLiteral("123456"), QStringLiteral("1234"));
    // Decimal writes two decimal places with a comma and keeps the sign: "-1234.5" becomes
    // "-1234,50".
    linha("decimal", TipoCampoLic::Decimal, 0, QStringLiteral("-1234.5"), QStringLiteral("-1234,50"));
    // A null amount stays an empty field rather than becoming "0,00".
    linha("decimal nulo", TipoCampoLic::Decimal, 0, QString(), QString());
    // A date goes out as dd/MM/yyyy, and the leap day is accepted.
    linha("data", TipoCampoLic::Data, 0, QStringLiteral("29/02/2016"), QStringLiteral("29/02/2016"));
    // A null date stays an empty field.
    linha("data nula", TipoCampoLic::Data, 0, QString(), QString());
}

void TesteConvencoesLicitacon::rotinas()
{
    QFETCH(int, tipo);
    QFETCH(int, largura);
    QFETCH(QString, valor);
    QFETCH(QString, esperado);
    // The int from the row is cast back to the enum that ValorCampoLic takes.
    QCOMPARE(ValorCampoLic(TipoCampoLic(tipo), largura, valor), esperado);
}

// Each row gives the entity's CNPJ, the end of the period and the entity's name, with the full
// header line expected.
void TesteConvencoesLicitacon::cabecalho_data()
{
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<QDate>("fim");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("esperado");
    // The fields are the CNPJ, January 1st of the end date's year, the end of the period, the
    // generation date and the name, each followed by '|'.
    QTest::newRow("14 digitos") << QStringLiteral("11222333000181") << QDate(2018, 12, 31)
                                << QStringLiteral("PREFEITURA MUNICIPAL")
                                << QByteArray("11222333000181|01/01/2018|31/12/2018|15/01/2019|PREFEITURA MUNICIPAL|");
    // A 13-digit CNPJ is padded on the left with a zero to 14 digits; an end date of 10/10 still
    // ends the period on 31/10.
    QTest::newRow("13 digitos") << QStringLiteral("1222333000181") << QDate(2018, 10, 10) << QStringLiteral("X")
                                << QByteArray("01222333000181|01/01/2018|31/10/2018|15/01/2019|X|");
    // A 15-digit CNPJ keeps its first 14 digits, dropping the trailing 9; an end date of 10/04
    // gives 30/04.
    QTest::newRow("15 digitos") << QStringLiteral("112223330001819") << QDate(2018, 4, 10) << QStringLiteral("X")
                                << QByteArray("11222333000181|01/01/2018|30/04/2018|15/01/2019|X|");
    // the end date's own month and year: February of 2016 has 29 days
    QTest::newRow("fevereiro bissexto") << QStringLiteral("11222333000181") << QDate(2016, 2, 15)
                                        << QStringLiteral("X")
                                        << QByteArray("11222333000181|01/01/2016|29/02/2016|15/01/2019|X|");
    // The name is cleaned like any other field: the '|' becomes a space and the trailing CR LF is
    // dropped.
    QTest::newRow("nome com barra") << QStringLiteral("11222333000181") << QDate(2018, 12, 31)
                                    << QStringLiteral("CAMARA|RS\r\n")
                                    << QByteArray("11222333000181|01/01/2018|31/12/2018|15/01/2019|CAMARA RS|");
}

void TesteConvencoesLicitacon::cabecalho()
{
    QFETCH(QString, cnpj);
    QFETCH(QDate, fim);
    QFETCH(QString, nome);
    QFETCH(QByteArray, esperado);
    // The generation date is fixed at 15/01/2019, which is why every expected header holds it as
    // its fourth field.
    QCOMPARE(CabecalhoLicitacon(cnpj, fim, QDate(2019, 1, 15), nome), esperado);
}

// The layout version is chosen by the end of the period: December 2017 onward gives "1.4", and
// 30/11/2017 or anything earlier gives "1.3".
void TesteConvencoesLicitacon::versaoLayout()
{
    QCOMPARE(VersaoLayoutLicitacon(QDate(2017, 12, 31)), QStringLiteral("1.4"));
    QCOMPARE(VersaoLayoutLicitacon(QDate(2017, 12, 1)), QStringLiteral("1.4"));
    QCOMPARE(VersaoLayoutLicitacon(QDate(2017, 11, 30)), QStringLiteral("1.3"));
    QCOMPARE(VersaoLayoutLicitacon(QDate(2018, 1, 31)), QStringLiteral("1.4"));
    QCOMPARE(VersaoLayoutLicitacon(QDate(2016, 12, 31)), QStringLiteral("1.3"));
}

// A whole file through the skeleton: header with the line count, one record per row (a
// null column an empty field, dates and amounts in their forms, the "1.4" field only under
// that layout), the checks into the error list (one row per record), the status.
void TesteConvencoesLicitacon::arquivo()
{
    // Entity 1 gets a CADCLI row for year 2018 alongside its TABEMPRESA row.
    InstalacaoTeste inst;
    inst.executa(QStringLiteral("INSERT INTO CADCLI (EMPRESA, MEXER, CLNT1, CGC) VALUES (1, '2018', 'T', '1')"));
    // Entity 1 exercises the conversions: a '|' in its name, a punctuated CNPJ for Digitos, and a
    // leap-day date in TRAVA.
    inst.executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, TRAVA) VALUES (1, 'A|B', "
                                "'11.222.333/0001-81', 1, '29.02.2016')"));
    // Entity 2 has a blank name and a null CNPJ, so the row check fires for it and its CNPJ and
    // date fields come out empty.
    inst.executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO) VALUES (2, ' ', NULL, 2)"));
    // Entity 3 lies outside the group {1, 2} given to the filter, so no line of the file may come
    // from it.
    inst.executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO) VALUES (3, 'OUTRA', NULL, 1)"));
    GravadorMensagens msgs;
    GravadorGeracao ui;
    Tdm tdm;
    QTemporaryDir pasta;
    // One entry per field, in file order. The "S" entry, typed Constante, writes its own text
    // instead of a column. The TIPO entry, flagged true, is written only under layout "1.4", as
    // the expected lines show.
    const LayoutLicitacon layout = {
        {QStringLiteral("EMPRESA")},
        {QStringLiteral("NOME")},
        {QStringLiteral("CGC"), TipoCampoLic::Digitos},
        {QStringLiteral("TRAVA"), TipoCampoLic::Data},
        {QStringLiteral("VALOR"), TipoCampoLic::Decimal},
        {QStringLiteral("S"), TipoCampoLic::Constante},
        {QStringLiteral("TIPO"), TipoCampoLic::Texto, 0, true},
    };
    // VALOR is derived from the key so the amounts differ per row: entity 1 gives -1000,50 and
    // entity 2 gives -2001,00.
    const QString sql = QStringLiteral("SELECT EMPRESA, NOME, CGC, TRAVA, CAST(EMPRESA * -1000.5 AS NUMERIC(15,2)) AS "
                                       "VALOR, TIPO FROM TABEMPRESA A WHERE 1 = 1 ");
    // Builds the per-record check. It captures lic by reference, so lic must outlive
    // GravaArquivo's use of the check.
    const auto verifica = [](TdmLicitacon &lic) {
        return [&lic](const RegistroConsulta &l) {
            // two failed checks of one record: one row; the key is kept past 60 characters
            if (l.texto(QStringLiteral("NOME")).trimmed().isEmpty()) {
                // The arguments are the error code, the file, the record key, the error and the
                // solution.
                lic.INCLUI_ERRO(QStringLiteral("TES01"), QStringLiteral("TESTE"),
                                QStringLiteral("EMPRESA: ") + l.texto(QStringLiteral("EMPRESA"))
                                    + QStringLiteral(", FUNÇÃO: Equipe de Apoio, CARGO:AUXILIAR, NOME:PEDRO BECKER"),
                                QStringLiteral("Sem nome."), QStringLiteral("Informe o nome."));
                // This second error differs from the first only in code and in the case of its
                // key; the list ends with the first call's code, TES01.
                lic.INCLUI_ERRO(QStringLiteral("TES02"), QStringLiteral("TESTE"),
                                QStringLiteral("empresa: ") + l.texto(QStringLiteral("EMPRESA"))
                                    + QStringLiteral(", função: equipe de apoio, cargo:auxiliar, nome:pedro becker"),
                                QStringLiteral("Sem CNPJ."), QStringLiteral("Informe o CNPJ."));
            }
        };
    };
    // Both layouts are written into the same folder under the same name, so each pass checks the
    // file it has just written.
    for (const QString &versao : {QStringLiteral("1.3"), QStringLiteral("1.4")}) {
        // A fresh TdmLicitacon on each pass, so the error list and the flags from the "1.3" pass
        // cannot show up in the "1.4" checks.
        TdmLicitacon lic(tdm);
        lic.defineInterface(&ui);
        lic.CaminhoTXT = pasta.path() + QLatin1Char('/');
        lic.Layout = versao;
        // A fixed header, so the test checks only the line count the writer appends after it.
        lic.CABECALHO = QByteArray("CAB|");
        // Filtro turns this group into the SQL condition for alias A, which leaves out entity 3.
        lic.FILTRO_EMPRESA = FiltroEntidade::Grupo({1, 2});
        lic.GravaArquivo({QStringLiteral("TESTE.txt"), QStringLiteral("1.1. TESTE "), QStringLiteral("TESTE")},
                         sql + lic.Filtro(QStringLiteral("A")) + QStringLiteral("ORDER BY EMPRESA"), layout,
                         verifica(lic));
        QFile f(pasta.path() + QStringLiteral("/TESTE.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray extra1 = versao == QLatin1String("1.4") ? QByteArray("1|") : QByteArray();
        const QByteArray extra2 = versao == QLatin1String("1.4") ? QByteArray("2|") : QByteArray();
        // The count in the header, 3, includes the header line itself plus the two records; each
        // line ends in CR LF. Entity 2's blank name stays a single space.
        QCOMPARE(f.readAll(), QByteArray("CAB|3\r\n"
                                         "1|A B|11222333000181|29/02/2016|-1000,50|S|")
                                  + extra1 + "\r\n2| |||-2001,00|S|" + extra2 + "\r\n");
        // Entity 2 failed both checks but left one row.
        QCOMPARE(lic.cdsXML_Erros.linhas().size(), 1);
        QCOMPARE(lic.cdsXML_Erros.linhas()[0].SEQ, QStringLiteral("TES01"));
        QCOMPARE(lic.cdsXML_Erros.linhas()[0].ID,
                 QStringLiteral("EMPRESA: 2, FUNÇÃO: Equipe de Apoio, CARGO:AUXILIAR, NOME:PEDRO BECKER"));
        // Any error raises ERRO_LICITACON; ARQUIVOEXPORTAR is set because the file held records,
        // whereas arquivoSemLinhas shows it stays down for a header alone.
        QVERIFY(lic.ERRO_LICITACON);
        QVERIFY(lic.ARQUIVOEXPORTAR);
        QCOMPARE(ui.linha(QStringLiteral("TESTE.txt")).status, StatusArquivo::ComErros);
        // The status row's count matches the header's 3.
        QCOMPARE(ui.linha(QStringLiteral("TESTE.txt")).linhas, 3);
        // The label is recorded as passed, trailing space included.
        QVERIFY(ui.rotulos.contains(QStringLiteral("1.1. TESTE ")));
    }
}

// An empty query text or an empty result still writes a file, holding only the header.
void TesteConvencoesLicitacon::arquivoSemLinhas()
{
    InstalacaoTeste inst;
    GravadorMensagens msgs;
    GravadorGeracao ui;
    Tdm tdm;
    QTemporaryDir pasta;
    TdmLicitacon lic(tdm);
    lic.defineInterface(&ui);
    lic.CaminhoTXT = pasta.path() + QLatin1Char('/');
    lic.CABECALHO = QByteArray("CAB|");
    // a file without a source of its own, and a query without rows: the header alone
    lic.GravaArquivo({QStringLiteral("VAZIO.txt"), QStringLiteral("1.2. VAZIO "), QStringLiteral("VAZIO")}, QString(),
                     {});
    lic.GravaArquivo({QStringLiteral("NADA.txt"), QStringLiteral("1.3. NADA "), QStringLiteral("NADA")},
                     QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE 1 = 0"), {{QStringLiteral("EMPRESA")}});
    for (const char *nome : {"VAZIO.txt", "NADA.txt"}) {
        QFile f(pasta.path() + QLatin1Char('/') + QLatin1String(nome));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The count 1 is the header line alone, and such a file gets the SemInformacao status.
        QCOMPARE(f.readAll(), QByteArray("CAB|1\r\n"));
        QCOMPARE(ui.linha(QLatin1String(nome)).status, StatusArquivo::SemInformacao);
    }
    // Neither file held a record, so nothing counts as a file to export.
    QVERIFY(!lic.ARQUIVOEXPORTAR);
    QCOMPARE(ui.todos.last(), (QPair<int, int>(2, 22)));
}

namespace {
// Gathers the database, the message and window recorders, the output folder and the generator for
// one run. Members are built in declaration order, so tdm exists before lic takes it.
struct AmbienteLicitacon
{
    InstalacaoTeste inst;
    GravadorMensagens msgs;
    GravadorGeracao ui;
    QTemporaryDir pasta;
    Tdm tdm;
    TdmLicitacon lic{tdm};

    // Ties the generator to the recording window and seeds entities 1 and 2, each with a CNPJ.
    AmbienteLicitacon()
    {
        lic.defineInterface(&ui);
        inst.executa(QStringLiteral("INSERT INTO CADCLI (EMPRESA, MEXER, CLNT1, CGC) VALUES (1, '2018', 'T', '1')"));
        inst.executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO) VALUES (1, 'PREFEITURA', "
                                    "'87.913.452/0001-42', 1)"));
        inst.executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO) VALUES (2, 'CAMARA', "
                                    "'91.247.386/0001-96', 2)"));
    }
    // A valid set of choices (period ending 31/12/2018, entity 1, the temporary folder) that each
    // refusal case then changes in one place.
    EscolhasLicitacon escolhas() const
    {
        EscolhasLicitacon e;
        e.fim = QStringLiteral("31/12/2018");
        e.empresa = QStringLiteral("1");
        e.caminho = pasta.path() + QLatin1Char('/');
        return e;
    }
    // The sent marks: bid or contract, its flag and date.
    QStringList marcas()
    {
        QStringList r;
        // One text per row of the three tables that hold a sent mark, so a test can compare the
        // whole state in one list.
        Consulta q(tdm.conexao());
        // The 'L', 'C' or 'N' prefix names the source table, and ORDER BY 1 sorts on that key
        // text, so contracts come first, then bids, then CADLIC rows. Only CADLICITACAO has a
        // CADLIC column, so the other two give ''.
        q.abre(QStringLiteral("SELECT 'L' || NLICITACAO AS K, CADLIC AS C, ENVIOU_TCE AS E, DTENVIO_TCE AS D FROM "
                              "CADLICITACAO UNION ALL SELECT 'C' || CODIGO, '', ENVIOU_TCE, DTENVIO_TCE FROM CONTRATOS "
                              "UNION ALL SELECT 'N' || NUMLIC, '', ENVIOTCE, DTENVIO_TCE FROM CADLIC ORDER BY 1"));
        // Null flags and dates give empty parts, so an unmarked bid 10 reads "L10" followed by
        // three spaces.
        while (q.proxima())
            r << q.texto(QStringLiteral("K")).trimmed() + QLatin1Char(' ') + q.texto(QStringLiteral("C")).trimmed()
                     + QLatin1Char(' ') + q.texto(QStringLiteral("E")).trimmed() + QLatin1Char(' ')
                     + q.data(QStringLiteral("D")).toString(QStringLiteral("dd/MM/yyyy"));
        return r;
    }
};
} // namespace

// Each invalid choice must be refused before any work: one message box with its text, the window
// pointed at the right field, and no file in the folder.
void TesteConvencoesLicitacon::escolhasRecusadas()
{
    struct Caso
    {
        const char *nome;
        std::function<void(EscolhasLicitacon &)> muda;
        QString mensagem;
        // The field the window is expected to point the user at.
        LocalGeracao local;
    };
    const Caso casos[] = {
        {"data", [](EscolhasLicitacon &e) { e.fim = QStringLiteral("31/02/2018"); },
         QStringLiteral("Data final inválida: 31/02/2018 não é uma data."), LocalGeracao::Nenhum},
        {"sem data", [](EscolhasLicitacon &e) { e.fim = QString(); },
         QStringLiteral("Informe a data final (Até) da geração."), LocalGeracao::Nenhum},
        {"entidade em branco", [](EscolhasLicitacon &e) { e.empresa = QStringLiteral(" "); },
         QStringLiteral("Informe a Entidade Contábil!"), LocalGeracao::Empresa},
        {"entidade que nao e numero", [](EscolhasLicitacon &e) { e.empresa = QStringLiteral("1' OR '1'='1"); },
         QStringLiteral("O código da Entidade Contábil não é válido: 1' OR '1'='1"), LocalGeracao::Empresa},
        {"grupo em branco", [](EscolhasLicitacon &e) { e.porGrupo = true; },
         QStringLiteral("Informe o Grupo de Entidade Contábil!"), LocalGeracao::Grupo},
        {"grupo sem entidades", [](EscolhasLicitacon &e) { e.porGrupo = true; e.grupo = QStringLiteral("9"); },
         QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !"), LocalGeracao::Grupo},
        {"pasta", [](EscolhasLicitacon &e) { e.caminho = QStringLiteral("/nao/existe/"); },
         QStringLiteral("Diretório não encontrado ou inacessível: /nao/existe"), LocalGeracao::Caminho},
        {"sem pasta", [](EscolhasLicitacon &e) { e.caminho = QStringLiteral(" "); },
         QStringLiteral("Informe a pasta onde salvar os arquivos."), LocalGeracao::Caminho},
        {"entidade inexistente", [](EscolhasLicitacon &e) { e.empresa = QStringLiteral("77"); },
         QStringLiteral("Entidade Contábil não encontrada: 77"), LocalGeracao::Empresa},
    };
    for (const Caso &c : casos) {
        // A fresh environment per case, so one case's messages, focus calls and files cannot leak
        // into the next.
        AmbienteLicitacon a;
        EscolhasLicitacon e = a.escolhas();
        c.muda(e);
        QCOMPARE(a.lic.GERA_LICITACON(e), ResultadoGeracao::Recusado);
        QCOMPARE(a.msgs.caixas.size(), 1);
        // QVERIFY2 carries the case name, so a failure says which choice was wrong.
        QVERIFY2(a.msgs.caixas[0].texto == c.mensagem, c.nome);
        QVERIFY2(a.ui.locais == QList<LocalGeracao>{c.local}, c.nome);
        // A refused run must leave the folder empty.
        QCOMPARE(QDir(a.pasta.path()).entryList(QDir::Files), QStringList());
    }
}

// The bids and contracts whose closing event falls in the period are marked once, in the
// run's entities; a dry run marks nothing.
void TesteConvencoesLicitacon::marcaEnviados()
{
    // Bids 10 to 14 and two contracts, each with one event, chosen so that only some qualify for
    // marking.
    const QStringList dados = {
        QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA) VALUES (100, 1)"),
        QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA) VALUES (101, 1)"),
        QStringLiteral("INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, EMPRESA) VALUES (10, 100, 1)"),
        QStringLiteral("INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, EMPRESA) VALUES (11, 101, 1)"),
        QStringLiteral("INSERT INTO CADLICITACAO (NLICITACAO, EMPRESA) VALUES (12, 2)"),
        QStringLiteral("INSERT INTO CADLICITACAO (NLICITACAO, EMPRESA, CADLIC, ENVIOU_TCE, DTENVIO_TCE) VALUES (13, 1, "
                       "'S', 'S', '31.10.2018')"),
        QStringLiteral("INSERT INTO CADLICITACAO (NLICITACAO, EMPRESA) VALUES (14, 1)"),
        QStringLiteral("INSERT INTO CONTRATOS (CODIGO, EMPRESA) VALUES ('0001/2018', 1)"),
        QStringLiteral("INSERT INTO CONTRATOS (CODIGO, EMPRESA) VALUES ('0002/2018', 1)"),
        // closed in the period; closed after it; another entity's; already sent; only opened
        QStringLiteral("INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, TIPO_EVENTO, DT_EVENTO) VALUES (1, 'L', 10, "
                       "'ENC', '20.12.2018')"),
        QStringLiteral("INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, TIPO_EVENTO, DT_EVENTO) VALUES (2, 'L', 11, "
                       "'ANO', '05.01.2019')"),
        QStringLiteral("INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, TIPO_EVENTO, DT_EVENTO) VALUES (3, 'L', 12, "
                       "'ENC', '20.12.2018')"),
        QStringLiteral("INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, TIPO_EVENTO, DT_EVENTO) VALUES (4, 'L', 13, "
                       "'ENC', '20.10.2018')"),
        QStringLiteral("INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, TIPO_EVENTO, DT_EVENTO) VALUES (5, 'L', 14, "
                       "'ABE', '20.10.2018')"),
        QStringLiteral("INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, TIPO_EVENTO, DT_EVENTO) VALUES (6, 'C', "
                       "'0001/2018', 'CON', '01.12.2018')"),
        QStringLiteral("INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, TIPO_EVENTO, DT_EVENTO) VALUES (7, 'C', "
                       "'0002/2018', 'ADI', '01.12.2018')"),
    };
    // Each text is a key followed by the CADLIC flag, the sent flag and the date; only bid 13
    // starts marked.
    const QStringList antes = {"C0001/2018   ", "C0002/2018   ", "L10   ", "L11   ", "L12   ", "L13 S S 31/10/2018",
                               "L14   ", "N100   ", "N101   "};
    {
        // The dry run has its own scope, so its environment is gone before the marking run builds
        // its own.
        AmbienteLicitacon a;
        for (const QString &c : dados)
            a.inst.executa(c);
        EscolhasLicitacon e = a.escolhas();
        e.marcaEnviados = false;
        // No file has a record for the court, yet the run still ends as NenhumArquivo rather than
        // as a refusal.
        QCOMPARE(a.lic.GERA_LICITACON(e), ResultadoGeracao::NenhumArquivo);
        QCOMPARE(a.marcas(), antes);
    }
    AmbienteLicitacon a;
    for (const QString &c : dados)
        a.inst.executa(c);
    // The marking run's database must start exactly as the dry run's did.
    QCOMPARE(a.marcas(), antes);
    QCOMPARE(a.lic.GERA_LICITACON(a.escolhas()), ResultadoGeracao::NenhumArquivo);
    // the purchasing module's mark of the bid follows
    QCOMPARE(a.marcas(), (QStringList{"C0001/2018  S 31/12/2018", "C0002/2018   ", "L10 S S 31/12/2018", "L11   ",
                                      "L12   ", "L13 S S 31/10/2018", "L14   ", "N100  S 31/12/2018", "N101   "}));
    // The counts are one bid and one contract. Bid 10 and contract 0001/2018 are marked, while
    // contract 0002/2018, whose event is "ADI" rather than "CON", is not; the two lines are joined
    // by "\r\r".
    QCOMPARE(a.msgs.caixas.last().texto, QStringLiteral("Nenhum Arquivo para Ser Exportado!\r\rMarcados como enviados "
                                                        "ao TCE: 1 licitação(ões) e 1 contrato(s)."));
}

// A statement the engine stops because the user cancelled ends the run as a cancel, in the
// user's words, not as a database fault in the engine's English. The engine's error is raised
// here where the run next lets the window in, the stop flag up as a cancel leaves it.
void TesteConvencoesLicitacon::consultaInterrompidaECancelamento()
{
    AmbienteLicitacon a;
    // The window recorder calls this hook as the run yields. It throws once, when file 1.3 is at
    // work; the Parar check keeps a later call from throwing again.
    a.ui.aoProcessar = [&a] {
        if (!a.lic.Parar && !a.ui.rotulos.isEmpty() && a.ui.rotulos.last().startsWith(QLatin1String("1.3."))) {
            a.lic.Parar = true;
            // The engine's own text, which the run must not show to the user.
            throw ErroBanco(QStringLiteral("operation was cancelled"));
        }
    };
    // The run ends as a cancel, not as a database failure.
    QCOMPARE(a.lic.GERA_LICITACON(a.escolhas()), ResultadoGeracao::Cancelado);
    QCOMPARE(a.msgs.caixas.size(), 1);
    // A single box, in the user's words.
    QCOMPARE(a.msgs.caixas[0].texto, QStringLiteral("Operação Cancelada pelo Usuário!"));
}

// QTEST_GUILESS_MAIN runs these tests under a QCoreApplication, with no widgets; the window tests
// are in their own program.
QTEST_GUILESS_MAIN(TesteConvencoesLicitacon)
#include "test_convencoes.moc"
