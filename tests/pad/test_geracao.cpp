// The generation run around the writers: the checks before it, the error list, the driver's
// repairs and checks, the result messages, cancellation and the previous-year merge.
#include "common/funcoes.h"
#include "AmbientePAD.h"

#include "common/Excecoes.h"
#include "common/Mensagens.h"
#include "data/Entidades.h"
#include "data/Configuracao.h"
#include "data/Consulta.h"

#include <QTest>

#include <sys/stat.h>

using namespace pad_teste;

namespace {
// Text of the box (caption "Gerando Arquivo", icon "erro") shown when a run stops once files have
// started; a stop before any file shows "Operação Cancelada!!" instead.
const QString kCancelada = QStringLiteral("Operação Cancelada pelo Usuário!");
// %1: the test's output folder, %2: its previous year's folder
const QString kDiretorio = QStringLiteral("Diretório não encontrado ou inacessível: ");


// The record the FUNCAO writer is expected to produce for the row UmaFuncao inserts: "201810" and
// the name widened by T to 80 characters, 6 + 80 = 86 in all, the record length the previous-year
// checks report.
const QString kFuncao = QStringLiteral("201810") + T(QStringLiteral("SAÚDE"), 80);

// One function this year; last year's FUNCAO.TXT and SUBFUNC.TXT empty.
void UmaFuncao(AmbientePAD &amb)
{
    amb.inst.executa(QStringLiteral("INSERT INTO TABFUNCAO VALUES ('10', 'SAÚDE')"));
    amb.inst.executa(QStringLiteral("INSERT INTO TABSUBFUNCAO VALUES ('301', 'ATENÇÃO BÁSICA')"));
    // Writing these files empty lets the pre-run check of last year's files pass while adding no
    // copied lines, so the output holds only this year's record.
    amb.gravaAnterior(QStringLiteral("FUNCAO.TXT"), QByteArray());
    amb.gravaAnterior(QStringLiteral("SUBFUNC.TXT"), QByteArray());
}

// The fixed start of every saved error list, up to the rows; resultados expects it even when the
// list has no rows.
const QByteArray kXmlCabecalho =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"SEQ\" fieldtype=\"string\" WIDTH=\"10\"/>"
    "<FIELD attrname=\"STATUS\" fieldtype=\"string\" WIDTH=\"1\"/>"
    "<FIELD attrname=\"TIPO\" fieldtype=\"string\" WIDTH=\"60\"/>"
    "<FIELD attrname=\"ID\" fieldtype=\"string\" WIDTH=\"60\"/>"
    "<FIELD attrname=\"ERRO\" fieldtype=\"string\" WIDTH=\"256\"/>"
    "<FIELD attrname=\"SOLUCAO\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>"
    "</FIELDS><PARAMS/></METADATA>";

// Returns a marker instead of empty bytes when the file cannot be opened, so a missing file never
// equals an expected empty file.
QByteArray LeArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}
} // namespace

// Each test that needs an environment builds its own AmbientePAD, so no database or folder state
// carries from one test to the next.
class TesteGeracao : public QObject
{
    Q_OBJECT

private Q_SLOTS:

    // Every failed choice: its message (caption "Atenção"), the place it sends the user to,
    // no run state prepared. Codes that are not numbers never reach the database.
    void verificacoes_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("local");

        // Only this place is expected alone; every other case first sends the user to the
        // generation tab (see verificacoes).
        QTest::newRow("nenhum arquivo") << "itens" << "Marque pelo menos um Arquivo para Gerar!"
                                        << int(LocalGeracao::AbaArquivos);
        QTest::newRow("sem bimestre") << "bimestre" << "Informe o Bimestre de Referência !" << int(LocalGeracao::Bimestre);
        // The exercise comes from CADCLI.MEXER, not from the choices; the message repeats the
        // stored value in parentheses and points nowhere.
        QTest::newRow("exercício inválido") << "exercicio" << "O Exercício (18) não é Válido!" << int(LocalGeracao::Nenhum);
        QTest::newRow("sem grupo") << "grupo vazio" << "Informe o Grupo de Entidade Contábil!" << int(LocalGeracao::Grupo);
        QTest::newRow("sem entidade") << "entidade vazia" << "Informe a Entidade Contábil!" << int(LocalGeracao::Empresa);
        // The message echoes the code as typed, and verificacoes checks that no entity filter was
        // built from it.
        QTest::newRow("entidade não numérica") << "entidade texto"
                                               << "O código da Entidade Contábil não é válido: 1' OR '1'='1"
                                               << int(LocalGeracao::Empresa);
        QTest::newRow("grupo não numérico") << "grupo texto" << "O código do Grupo de Entidade Contábil não é válido: 1;X"
                                            << int(LocalGeracao::Grupo);
        // %1 is replaced by amb.saida() in verificacoes; the case types a trailing backslash after
        // "nao-existe", the expected message has none.
        QTest::newRow("pasta de saída inexistente") << "saida inexistente" << kDiretorio + QStringLiteral("%1nao-existe")
                                                    << int(LocalGeracao::Caminho);
        QTest::newRow("pasta de saída em branco") << "saida vazia" << "Informe a pasta onde salvar os arquivos."
                                                  << int(LocalGeracao::Caminho);
        // Each of these four items is added next to ORGAO with a missing previous-year folder;
        // every one must be refused with the user sent to that folder.
        for (const char *item : {"BREC_ANT", "REC_ANT", "BRUB_ANT", "BVER_ANT"})
            QTest::newRow(qPrintable(QStringLiteral("pasta anterior para ") + QLatin1String(item)))
                << QStringLiteral("anterior ") + QLatin1String(item) << kDiretorio + QStringLiteral("%2nao-existe")
                << int(LocalGeracao::CaminhoAnt);
        // Group 9 exists (inserted in verificacoes) but has no members; a group code that is not
        // in the table at all gets the same message.
        QTest::newRow("grupo sem entidades") << "grupo vazio no banco"
                                             << "Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !"
                                             << int(LocalGeracao::Grupo);
        QTest::newRow("grupo inexistente") << "grupo inexistente"
                                           << "Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !"
                                           << int(LocalGeracao::Grupo);
        // Entity 9 is not among the entities the base creates, though group 9 is.
        QTest::newRow("entidade inexistente") << "entidade inexistente" << "Entidade Contábil não encontrada: 9"
                                              << int(LocalGeracao::Empresa);
    }

    void verificacoes()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        QFETCH(int, local);

        // base() plus one empty group 9; escolhas starts from choices that pass, and each case
        // below breaks exactly one of them.
        AmbientePAD amb;
        amb.base();
        amb.inst.executa(QStringLiteral("INSERT INTO TABEMPGRUPO VALUES (9, 'VAZIO')"));
        EscolhasPAD e = amb.escolhas({QStringLiteral("ORGAO")});
        if (caso == QLatin1String("itens"))
            e.itens.clear();
        else if (caso == QLatin1String("bimestre"))
            e.bimestre = 0;
        else if (caso == QLatin1String("exercicio"))
            amb.inst.executa(QStringLiteral("UPDATE CADCLI SET MEXER = '18'"));
        else if (caso == QLatin1String("grupo vazio"))
            e.porGrupo = true, e.grupo = QStringLiteral("  ");
        else if (caso == QLatin1String("entidade vazia"))
            e.empresa.clear();
        else if (caso == QLatin1String("entidade texto"))
            e.empresa = QStringLiteral("1' OR '1'='1");
        else if (caso == QLatin1String("grupo texto"))
            e.porGrupo = true, e.grupo = QStringLiteral("1;X");
        else if (caso == QLatin1String("saida inexistente"))
            e.caminho = amb.saida() + QStringLiteral("nao-existe\\");
        else if (caso == QLatin1String("saida vazia"))
            e.caminho = QStringLiteral("   ");
        else if (caso.startsWith(QLatin1String("anterior ")))
            e.itens.insert(caso.mid(9)), e.caminhoAnt = amb.anterior() + QStringLiteral("nao-existe");
        else if (caso == QLatin1String("grupo vazio no banco"))
            e.porGrupo = true, e.grupo = QStringLiteral("9");
        else if (caso == QLatin1String("grupo inexistente"))
            e.porGrupo = true, e.grupo = QStringLiteral("33");
        else if (caso == QLatin1String("entidade inexistente"))
            e.empresa = QStringLiteral("9");

        // valida answers true when the choices are refused; every row here is a refusal.
        QVERIFY(amb.valida(e));
        // The folders depend on the test's temporary directories, so the expected text is
        // completed only now.
        mensagem.replace(QLatin1String("%1"), amb.saida()).replace(QLatin1String("%2"), amb.anterior());
        QCOMPARE(Caixas(amb.msgs), (QList<QStringList>{{kAtencao, mensagem, QStringLiteral("informacao")}}));
        QList<LocalGeracao> locais;
        // Every place except the files tab is reached by first switching to the generation tab, so
        // the expected list holds two entries.
        if (LocalGeracao(local) != LocalGeracao::AbaArquivos)
            locais.append(LocalGeracao::AbaGeracao);
        locais.append(LocalGeracao(local));
        QCOMPARE(amb.ui.locais, locais);
        // For codes that are not numbers the entity filter must stay empty: the text never gets
        // into an SQL filter.
        if (caso.endsWith(QLatin1String(" texto")))
            QVERIFY(amb.pad.FILTRO_EMPRESA.vazio());
        // A refused run leaves the output folder empty.
        QVERIFY(amb.arquivosSaida().isEmpty());
    }

    // The folders typed with or without the final "\" (or with blanks around) end with
    // exactly one; last year's folder may be missing when no previous-period file is ticked.
    void pastas_data()
    {
        QTest::addColumn<QString>("forma");
        QTest::newRow("com barra") << "barra";
        QTest::newRow("sem barra") << "sem";
        QTest::newRow("com espaços") << "espacos";
        QTest::newRow("anterior inexistente") << "inexistente";
    }

    void pastas()
    {
        QFETCH(QString, forma);
        AmbientePAD amb;
        amb.base();
        EscolhasPAD e = amb.escolhas({QStringLiteral("RECURSO")});
        // QTemporaryDir::path() has no trailing separator, so the cases below add "/" or blanks
        // around it themselves.
        const QString saida = amb.saidaDir.path();
        QString anterior = amb.anteriorDir.path();
        if (forma == QLatin1String("barra")) {
            e.caminho = saida + QStringLiteral("/");
            e.caminhoAnt = anterior + QStringLiteral("/");
        } else if (forma == QLatin1String("espacos")) {
            e.caminho = QStringLiteral("  ") + saida + QStringLiteral(" ");
            e.caminhoAnt = QStringLiteral(" ") + anterior + QStringLiteral("  ");
        } else if (forma == QLatin1String("inexistente")) {
            anterior += QStringLiteral("/nao-existe");
            e.caminhoAnt = anterior;
        }

        // Accepted: RECURSO needs no file from last year, so the missing previous folder in the
        // "inexistente" row does no harm.
        QVERIFY(!amb.valida(e));
        QVERIFY(amb.msgs.caixas.isEmpty());
        // In every form the stored folder ends with exactly one "/", both on the window and in the
        // driver.
        QCOMPARE(amb.ui.caminho, saida + QStringLiteral("/"));
        QCOMPARE(amb.pad.CaminhoTXT, saida + QStringLiteral("/"));
        // RECURSO alone yields NenhumArquivo, yet RECURSO.txt is still written, in lower-case
        // extension.
        QCOMPARE(amb.pad.GERA_PAD(), ResultadoGeracao::NenhumArquivo);
        QCOMPARE(amb.ui.caminhoAnt, anterior + QStringLiteral("/"));
        QCOMPARE(amb.arquivosSaida(), QStringList{QStringLiteral("RECURSO.txt")});
    }

    // The entity filter in both modes; a group without a type-1 member puts its first
    // member in the header.
    void filtroEntidade()
    {
        AmbientePAD amb;
        amb.base();
        // Group 7 with members 3 and 4 and no type-1 member, for the header rule below.
        amb.inst.executa(QStringLiteral("INSERT INTO TABEMPGRUPO VALUES (7, 'FUNDOS')"));
        amb.inst.executa(QStringLiteral("INSERT INTO TABEMPREL VALUES (7, 3)"));
        amb.inst.executa(QStringLiteral("INSERT INTO TABEMPREL VALUES (7, 4)"));

        EscolhasPAD e = amb.escolhas({QStringLiteral("CREDOR")});
        // Blanks and the leading zero are dropped: " 01 " becomes the quoted text '1' in the
        // filter.
        e.empresa = QStringLiteral(" 01 ");
        QVERIFY(!amb.valida(e));
        // A single entity is compared as quoted text; a group becomes unquoted numbers joined with
        // OR inside parentheses.
        QCOMPARE(amb.pad.FILTRO_EMPRESA.sql(), QStringLiteral(" AND TABEMPRESA.EMPRESA = '1' "));
        // Filtro puts the given alias in place of TABEMPRESA, keeping the rest of the condition.
        QCOMPARE(amb.pad.Filtro(QStringLiteral("B")), QStringLiteral(" AND B.EMPRESA = '1' "));
        QCOMPARE(amb.pad.CNPJ, kCnpj1);
        QCOMPARE(amb.pad.NOMEENTIDADE, kNome1);

        e.porGrupo = true;
        e.grupo = QStringLiteral("7");
        QVERIFY(!amb.valida(e));
        QCOMPARE(amb.pad.FILTRO_EMPRESA.sql(), QStringLiteral(" AND (TABEMPRESA.EMPRESA=3 OR TABEMPRESA.EMPRESA=4)"));
        QCOMPARE(amb.pad.Filtro(QStringLiteral("a")), QStringLiteral(" AND (a.EMPRESA=3 OR a.EMPRESA=4)"));
        // The journal names its entity column UG.
        QCOMPARE(amb.pad.FILTRO_EMPRESA.sql(QStringLiteral("condia_tce"), QStringLiteral("UG")),
                 QStringLiteral(" AND (condia_tce.UG=3 OR condia_tce.UG=4)"));
        // With no type-1 member in group 7, the header takes CNPJ and name from its first member.
        QCOMPARE(amb.pad.CNPJ, QStringLiteral("11582649000184"));
        QCOMPARE(amb.pad.NOMEENTIDADE, QStringLiteral("FUNDO MUNICIPAL DE SAUDE"));
        QVERIFY(amb.msgs.caixas.isEmpty());
    }

    // "Cancelar" (or closing the window) while the invoice check runs: the run is refused
    // with the cancel's message, the memo untouched, the window usable again.
    void cancelaNaVerificacaoDeNotas()
    {
        AmbientePAD amb;
        amb.base();
        int eventos = 0;
        // aoProcessar runs whenever the driver lets events through; setting Parar there stands for
        // the user pressing "Cancelar".
        amb.ui.aoProcessar = [&] {
            ++eventos;
            amb.pad.Parar = true;
        };
        QVERIFY(amb.valida(amb.escolhas({QStringLiteral("CREDOR")})));
        // Proves the invoice check does let events through; without that the cancel could never be
        // seen during it.
        QVERIFY(eventos > 0);
        QCOMPARE(Caixas(amb.msgs), (QList<QStringList>{{kAtencao, QStringLiteral("Operação Cancelada!!"),
                                                         QStringLiteral("informacao")}}));
        QVERIFY(amb.ui.memo.isEmpty());
        // execucao records each switch of the window's running state: on for the check, off again
        // when it is refused.
        QCOMPARE(amb.ui.execucao, (QList<bool>{true, false}));
        QVERIFY(amb.arquivosSaida().isEmpty());
    }

    // A settlement with two invoices forbids the run: the memo names the first one and
    // keeps its earlier lines. Only ordinary allocations of the entity, up to the period's
    // end, without reinforcements, count.
    void notasDuplicadas_data()
    {
        QTest::addColumn<int>("notas");
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QString>("reforco");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("erro");
        QTest::newRow("duas notas") << 2 << 1 << "N" << "2018-05-02" << true;
        QTest::newRow("uma nota") << 1 << 1 << "N" << "2018-05-02" << false;
        // The allocation belongs to entity 2 while the run is for entity 1.
        QTest::newRow("outra entidade") << 2 << 2 << "N" << "2018-05-02" << false;
        // Reinforcement commitments (REFORCO 'S') are left out of the check.
        QTest::newRow("reforço") << 2 << 1 << "S" << "2018-05-02" << false;
        // A settlement dated in 2019 lies after the end of any period of the 2018 exercise.
        QTest::newRow("depois do período") << 2 << 1 << "N" << "2019-01-02" << false;
    }

    void notasDuplicadas()
    {
        QFETCH(int, notas);
        QFETCH(int, empresa);
        QFETCH(QString, reforco);
        QFETCH(QString, data);
        QFETCH(bool, erro);
        AmbientePAD amb;
        amb.base();
        // Builds one chain: link code, supplier 7, allocation 1 of the given entity, commitment
        // key 10 numbered 55, settlement 2 of that commitment.
        amb.inst.executa(QStringLiteral("INSERT INTO VINCODIGO VALUES ('001', '001', 'LIVRE', NULL)"));
        amb.inst.executa(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (7, 'FORNECEDOR')"));
        amb.inst.executa(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, VINGRUPO, VINCODIGO, EXTRA) "
                                        "VALUES (1, ?, '001', '001', 'N')"),
                         {empresa});
        amb.inst.executa(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, REFORCO) VALUES (10, 55, 1, 7, ?)"),
                         {reforco});
        amb.inst.executa(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (10, 2, ?, 100.00)"),
                         {QDate::fromString(data, Qt::ISODate)});
        // Invoice numbers 100, 101, … all on settlement 10/2, so two rows give the duplicate.
        for (int i = 0; i < notas; ++i)
            amb.inst.executa(QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, NOTA) VALUES (10, 2, ?)"),
                             {QString::number(100 + i)});

        const EscolhasPAD e = amb.escolhas({QStringLiteral("CREDOR")});
        // valida refuses exactly when a duplicate is expected.
        QCOMPARE(amb.valida(e), erro);
        // The duplicate is reported in the memo, never in a message box.
        QVERIFY(amb.msgs.caixas.isEmpty());
        if (!erro) {
            QVERIFY(amb.ui.memo.isEmpty());
            return;
        }
        // The line names the commitment number (NEMPG 55), not its key PKEMP 10, followed by the
        // settlement number.
        const QString linha = QStringLiteral("ERRO: Empenho/Liquidação: 55/2 com mais de uma nota informada.");
        QCOMPARE(amb.ui.memo, (QStringList{linha, QString()}));
        QCOMPARE(amb.ui.locais.last(), LocalGeracao::AbaErros);
        // A second check appends the same line and blank again: the memo is not cleared between
        // runs.
        QVERIFY(amb.valida(e));
        QCOMPARE(amb.ui.memo, (QStringList{linha, QString(), linha, QString()}));
    }

    // Of several settlements with more than one invoice, the one of the lowest commitment
    // number is named, whatever the order they were typed in.
    void notasDuplicadasPrimeira()
    {
        AmbientePAD amb;
        amb.base();
        amb.inst.executa(QStringLiteral("INSERT INTO VINCODIGO VALUES ('001', '001', 'LIVRE', NULL)"));
        amb.inst.executa(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (7, 'FORNECEDOR')"));
        amb.inst.executa(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, VINGRUPO, VINCODIGO, EXTRA) "
                                        "VALUES (1, 1, '001', '001', 'N')"));
        // commitment, number, settlement, invoices
        const int liquidacoes[][4] = {{11, 56, 1, 2}, {10, 55, 4, 1}, {10, 55, 3, 3}, {12, 54, 1, 1}};
        for (const auto &l : liquidacoes) {
            // Key 10 appears twice, so MATCHING (PKEMP) updates the second time instead of adding
            // a second commitment.
            amb.inst.executa(QStringLiteral("UPDATE OR INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, REFORCO) "
                                            "VALUES (?, ?, 1, 7, 'N') MATCHING (PKEMP)"),
                             {l[0], l[1]});
            amb.inst.executa(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) "
                                            "VALUES (?, ?, '2018-05-02', 100.00)"),
                             {l[0], l[2]});
            // Invoice numbers restart at 100 for each settlement, so only a settlement with two or
            // more invoices repeats one.
            for (int i = 0; i < l[3]; ++i)
                amb.inst.executa(QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, NOTA) VALUES (?, ?, ?)"),
                                 {l[0], l[2], QString::number(100 + i)});
        }
        QVERIFY(amb.valida(amb.escolhas({QStringLiteral("CREDOR")})));
        // Two settlements qualify, yet only one line is written.
        QCOMPARE(amb.ui.memo, (QStringList{QStringLiteral("ERRO: Empenho/Liquidação: 55/3 com mais de uma nota informada."),
                                           QString()}));
    }

    // One row per file and record key, whatever the case; the solution's first 250
    // characters for the print-out.
    void listaErros()
    {
        ListaErros lista;
        QVERIFY(!lista.HouveErroPAD());
        // Argument order, as the checks below show: SEQ, SOLUCAO, ERRO, ID, TIPO; the
        // 300-character solution tests the print-out cut.
        lista.IncluiErro(QStringLiteral("DEC_04"), QString(300, u's'), QStringLiteral("Data inválida"),
                         QStringLiteral("Decreto 12/2018"), QStringLiteral("DECRETO"));
        // Same ID and TIPO as the row above except for letter case, so it is dropped even with
        // another SEQ and texts.
        lista.IncluiErro(QStringLiteral("DEC_05"), QStringLiteral("outra"), QStringLiteral("outro"),
                         QStringLiteral("DECRETO 12/2018"), QStringLiteral("decreto"));
        // Keys of 61 characters that differ only in the last one: both are cut to the 60-character
        // ID width, become equal, and the second row is dropped.
        const QString chaveLonga = QString(60, u'k');
        lista.IncluiErro(QStringLiteral("EMP_01"), QString(), QStringLiteral("a"), chaveLonga + QStringLiteral("1"),
                         QStringLiteral("EMPENHO"));
        lista.IncluiErro(QStringLiteral("EMP_01"), QString(), QStringLiteral("b"), chaveLonga + QStringLiteral("2"),
                         QStringLiteral("EMPENHO"));
        QVERIFY(lista.HouveErroPAD());
        // Four calls, two rows: DEC_04 and the first EMP_01.
        QCOMPARE(lista.linhas().size(), 2);
        const LinhaErro &l = lista.linhas().first();
        QCOMPARE(l.SEQ, QStringLiteral("DEC_04"));
        QCOMPARE(l.STATUS, QStringLiteral("E"));
        QCOMPARE(l.TIPO, QStringLiteral("DECRETO"));
        QCOMPARE(l.ID, QStringLiteral("Decreto 12/2018"));
        QCOMPARE(l.ERRO, QStringLiteral("Data inválida"));
        // The stored solution keeps all 300 characters; only CORRIGIR cuts it to 250.
        QCOMPARE(l.SOLUCAO.size(), 300);
        QCOMPARE(l.CORRIGIR(), QString(250, u's'));
        QCOMPARE(lista.linhas().at(1).ID, chaveLonga);

        // reinicia clears the rows and also the keys already seen, which is why DEC_05 below is
        // accepted this time.
        lista.reinicia();
        QVERIFY(lista.linhas().isEmpty());
        QVERIFY(!lista.HouveErroPAD());
        // A new run reports the same record again.
        lista.IncluiErro(QStringLiteral("DEC_05"), QStringLiteral("outra"), QStringLiteral("outro"),
                         QStringLiteral("DECRETO 12/2018"), QStringLiteral("decreto"));
        QCOMPARE(lista.linhas().size(), 1);
        QCOMPARE(lista.linhas().first().SEQ, QStringLiteral("DEC_05"));
    }

    // The list saved as a data packet: fields, then one ROW per error with its texts
    // escaped (quotes, ampersand, less-than, line breaks).
    void xmlErros()
    {
        // The list is saved into this installation's folder; CaminhoLogErros below resolves
        // against it.
        InstalacaoTeste inst(QStringLiteral("2018"), false);
        ListaErros lista;
        lista.IncluiErro(QStringLiteral("DEC_04"), QStringLiteral("Corrija no módulo\nContas"),
                         QStringLiteral("Data \"inválida\" & valor < 0"), QStringLiteral("Decreto 12/2018"),
                         QStringLiteral("DECRETO"));
        const QString caminho = inst.pasta() + QStringLiteral("LOG_ERROS_TRCERS.XML");
        // salva answers the path it wrote; an empty string means nothing was written (see the next
        // test).
        QCOMPARE(lista.salva(caminho), caminho);
        // The exact bytes: attributes in field order, quotes as &quot;, & as &amp;, < as &lt;, the
        // line break as &#10;, and one final "\n".
        QCOMPARE(LeArquivo(caminho),
                 kXmlCabecalho
                     + QStringLiteral("<ROWDATA><ROW SEQ=\"DEC_04\" STATUS=\"E\" TIPO=\"DECRETO\" ID=\"Decreto 12/2018\" "
                                      "ERRO=\"Data &quot;inválida&quot; &amp; valor &lt; 0\" "
                                      "SOLUCAO=\"Corrija no módulo&#10;Contas\"/></ROWDATA></DATAPACKET>\n")
                           .toUtf8());
        // The log path is built with native separators and the same file name.
        QCOMPARE(CaminhoLogErros(), QDir(CaminhoNativo(inst.pasta())).filePath(QStringLiteral("LOG_ERROS_TRCERS.XML")));
    }

    // A link planted under the list's name is never written through: the list is not saved
    // there and the link's target keeps its bytes.
    void xmlErrosNaoSegueLink()
    {
        InstalacaoTeste inst(QStringLiteral("2018"), false);
        // The link target lives outside the installation folder, so a write through the link would
        // change a file elsewhere.
        QTemporaryDir outro;
        const QString alvo = outro.filePath(QStringLiteral("alvo"));
        {
            QFile f(alvo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("conteudo");
        }
        const QString caminho = inst.pasta() + QStringLiteral("LOG_ERROS_TRCERS.XML");
        QVERIFY(QFile::link(alvo, caminho));
        ListaErros lista;
        lista.IncluiErro(QStringLiteral("DEC_04"), QStringLiteral("Corrija"), QStringLiteral("Erro"),
                         QStringLiteral("Decreto 1"), QStringLiteral("DECRETO"));
        // Refused: salva answers an empty path rather than following the link.
        QCOMPARE(lista.salva(caminho), QString());
        QCOMPARE(LeArquivo(alvo), QByteArray("conteudo"));
        // The link itself is left where it was, not removed or replaced.
        QVERIFY(QFileInfo(caminho).isSymLink());
    }

    // The three endings of a run, each with its caption and icon; a file with a data error
    // is marked, the print-out button appears and the saved list holds the error.
    void resultados_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("caixa");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<int>("status");
        QTest::newRow("sucesso") << "sucesso"
                                 << QStringList{"Resultado...", "Arquivos Gerados Com Sucesso!", "informacao"}
                                 << int(ResultadoGeracao::Sucesso) << int(StatusArquivo::Gerado);
        QTest::newRow("com erros") << "erros"
                                   << QStringList{"Resultado...",
                                                  "Arquivos Gerados Com Erro, Clique em Imprimir Erros para Conferir!",
                                                  "aviso"}
                                   << int(ResultadoGeracao::ComErros) << int(StatusArquivo::ComErros);
        // The nothing-to-export case uses the caption "Resultado" without the dots.
        QTest::newRow("nada a exportar") << "vazio"
                                         << QStringList{"Resultado", "Nenhum Arquivo para Ser Exportado!", "aviso"}
                                         << int(ResultadoGeracao::NenhumArquivo) << int(StatusArquivo::SemInformacao);
    }

    void resultados()
    {
        QFETCH(QString, caso);
        QFETCH(QStringList, caixa);
        QFETCH(int, resultado);
        QFETCH(int, status);
        AmbientePAD amb;
        amb.base();
        // An empty previous FUNCAO.TXT keeps the pre-run check of last year's files from refusing
        // the run.
        amb.gravaAnterior(QStringLiteral("FUNCAO.TXT"), QByteArray());
        // Without a function row this year and nothing from last year, FUNCAO has nothing to
        // export.
        if (caso != QLatin1String("vazio"))
            amb.inst.executa(QStringLiteral("INSERT INTO TABFUNCAO VALUES ('10', 'SAÚDE')"));
        if (caso == QLatin1String("erros")) {
            // A writer finding a data problem while it writes FUNCAO.TXT.
            amb.ui.aoProcessar = [&amb] {
                // QList::value returns an empty string when no label exists yet, so the index
                // size() - 1 is harmless on an empty list.
                if (amb.ui.rotulos.value(amb.ui.rotulos.size() - 1) == QStringLiteral("2.3. FUNÇÃO"))
                    amb.pad.cdsXML_Erros.IncluiErro(QStringLiteral("FUN_01"), QStringLiteral("Corrija"),
                                                    QStringLiteral("Nome inválido"), QStringLiteral("10"),
                                                    QStringLiteral("FUNCAO"));
            };
        }

        // gera runs checks and files together and answers the ending; the box and window state are
        // checked after it.
        QCOMPARE(int(amb.gera(amb.escolhas({QStringLiteral("FUNCAO")}))), resultado);
        QCOMPARE(Caixas(amb.msgs), QList<QStringList>{caixa});
        QCOMPARE(int(amb.ui.linha(QStringLiteral("FUNCAO.TXT")).status), status);
        // The print-out button appears only when errors were recorded.
        QCOMPARE(amb.ui.imprimirErros, caso == QLatin1String("erros"));
        // The window runs during the pre-run invoice check, then during the run.
        QCOMPARE(amb.ui.execucao, (QList<bool>{true, false, true, false}));
        // The error list is saved on every run; without errors it holds the header and no ROW.
        const QByteArray xml = LeArquivo(amb.inst.pasta() + QStringLiteral("LOG_ERROS_TRCERS.XML"));
        QVERIFY(xml.startsWith(kXmlCabecalho));
        QCOMPARE(xml.count("<ROW "), caso == QLatin1String("erros") ? 1 : 0);
    }

    // "Cancelar" during a file: the run stops after it; that file stays, the next one is
    // never started.
    void cancelamento()
    {
        AmbientePAD amb;
        amb.base();
        UmaFuncao(amb);
        // Parar is set only once FUNCAO.TXT is marked generated, so the file in progress finishes
        // and SUBFUNC is never begun.
        amb.ui.aoProcessar = [&amb] {
            if (amb.ui.linha(QStringLiteral("FUNCAO.TXT")).status == StatusArquivo::Gerado)
                amb.pad.Parar = true;
        };

        QCOMPARE(amb.gera(amb.escolhas({QStringLiteral("FUNCAO"), QStringLiteral("SUBFUNC")})), ResultadoGeracao::Cancelado);
        QCOMPARE(Caixas(amb.msgs), (QList<QStringList>{{QStringLiteral("Gerando Arquivo"), kCancelada, QStringLiteral("erro")}}));
        QCOMPARE(amb.arquivosSaida(), QStringList{QStringLiteral("FUNCAO.TXT")});
        // Header, this year's record and the trailer; the count 1 is the one data line, the header
        // and trailer not counted.
        QCOMPARE(amb.le(QStringLiteral("FUNCAO.TXT")), Bytes(Cab() + kFuncao + QStringLiteral("\r\nFINALIZADOR0000000001")));
        QCOMPARE(amb.ui.arquivos(), QStringList{QStringLiteral("FUNCAO.TXT")});
        QCOMPARE(amb.ui.execucao.last(), false);
    }

    // "Cancelar" while a file is being written stops it at once: that file keeps its earlier
    // version, no temporary file is left, the next file is never started.
    void cancelamentoDuranteArquivo()
    {
        AmbientePAD amb;
        amb.base();
        UmaFuncao(amb);
        // An earlier FUNCAO.TXT in the output folder; a file stopped halfway must leave it
        // untouched.
        const QByteArray velho = "FUNCAO.TXT de uma geracao anterior";
        {
            QFile f(amb.saida() + QStringLiteral("FUNCAO.TXT"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(velho);
        }
        amb.gravaAnterior(QStringLiteral("FUNCAO.TXT"), QByteArray());
        amb.ui.aoProcessar = [&amb] {
            // Parar is set while FUNCAO is the current label, i.e. during that file, not after it.
            if (amb.ui.rotulos.value(amb.ui.rotulos.size() - 1) == QStringLiteral("2.3. FUNÇÃO"))
                amb.pad.Parar = true;
        };

        QCOMPARE(amb.gera(amb.escolhas({QStringLiteral("FUNCAO"), QStringLiteral("SUBFUNC")})), ResultadoGeracao::Cancelado);
        QCOMPARE(Caixas(amb.msgs), (QList<QStringList>{{QStringLiteral("Gerando Arquivo"), kCancelada, QStringLiteral("erro")}}));
        // QDir::Hidden catches temporary files whose names start with a dot; only the old
        // FUNCAO.TXT may remain.
        QCOMPARE(QDir(amb.saidaDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("FUNCAO.TXT")});
        QCOMPARE(amb.le(QStringLiteral("FUNCAO.TXT")), velho);
        // The stopped file still gets its row on the window, though its bytes are the earlier
        // ones.
        QCOMPARE(amb.ui.arquivos(), QStringList{QStringLiteral("FUNCAO.TXT")});
        QCOMPARE(amb.ui.execucao.last(), false);
    }

    // "Cancelar" pressed while the display is reset (after the pre-run check): nothing runs.
    void canceladoAntesDoInicio()
    {
        AmbientePAD amb;
        amb.base();
        UmaFuncao(amb);
        amb.ui.aoProcessar = [&amb] {
            // execucao holds on/off from the invoice check and then "on" for the run, so the stop
            // lands before the first file.
            if (amb.ui.execucao.size() >= 3) // the check's running state came and went
                amb.pad.Parar = true;
        };

        QCOMPARE(amb.gera(amb.escolhas({QStringLiteral("FUNCAO")})), ResultadoGeracao::Cancelado);
        // Stopping before the first file gives the check's message, not kCancelada.
        QCOMPARE(Caixas(amb.msgs), (QList<QStringList>{{kAtencao, QStringLiteral("Operação Cancelada!!"),
                                                         QStringLiteral("informacao")}}));
        QVERIFY(amb.arquivosSaida().isEmpty());
        QCOMPARE(amb.ui.execucao.last(), false);
    }

    // Last year's files are checked before any file is written or the database is touched:
    // a missing one, one that is not a regular file (a FIFO would block the run for good), a
    // blank folder, or the output folder itself. The message names the problem and the file;
    // the user is sent to the folder; every file in the output folder stays as it was.
    void anterioresVerificadosAntes_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        const QString ausente = QStringLiteral(" não encontrado no diretório dos Arquivos Auxiliares!");
        // A missing file, a FIFO and a directory under that name all get the same "not found"
        // message.
        QTest::newRow("arquivo ausente") << "ausente" << QStringLiteral("Arquivo UNIORCAM.TXT") + ausente;
        QTest::newRow("fifo") << "fifo" << QStringLiteral("Arquivo UNIORCAM.TXT") + ausente;
        QTest::newRow("diretório") << "diretorio" << QStringLiteral("Arquivo UNIORCAM.TXT") + ausente;
        // With a blank folder the first ticked item, ORGAO, is the one named; in the other rows
        // ORGAO exists, so UNIORCAM is the first that fails.
        QTest::newRow("pasta em branco") << "pasta em branco" << QStringLiteral("Arquivo ORGAO.TXT") + ausente;
        QTest::newRow("mesma pasta") << "mesma pasta"
                                     << QStringLiteral("Os Arquivos Auxiliares não podem estar no mesmo diretório "
                                                       "onde os arquivos serão gravados!");
    }

    void anterioresVerificadosAntes()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        AmbientePAD amb;
        amb.base();
        UmaFuncao(amb);
        const QByteArray velho = "arquivo de uma geracao anterior";
        // ORGAO and FUNCAO exist in last year's folder; UNIORCAM is not written there, which is
        // the "ausente" row as it stands.
        for (const char *nome : {"ORGAO.TXT", "FUNCAO.TXT"}) {
            amb.gravaAnterior(QLatin1String(nome), QByteArray());
            QFile f(amb.saida() + QLatin1String(nome));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(velho);
        }
        EscolhasPAD e = amb.escolhas({QStringLiteral("ORGAO"), QStringLiteral("UNIORCAM"), QStringLiteral("FUNCAO")});
        const QString uniorcam = amb.anterior() + QStringLiteral("UNIORCAM.TXT");
        if (caso == QLatin1String("fifo"))
            QCOMPARE(mkfifo(QFile::encodeName(uniorcam).constData(), 0600), 0);
        else if (caso == QLatin1String("diretorio"))
            QVERIFY(QDir().mkdir(uniorcam));
        else if (caso == QLatin1String("pasta em branco"))
            e.caminhoAnt = QStringLiteral("  ");
        else if (caso == QLatin1String("mesma pasta"))
            e.caminhoAnt = amb.saidaDir.path() + QStringLiteral("/");

        // Refused before writing: caption "Erro", the user sent to last year's folder, no file row
        // on the window.
        QCOMPARE(amb.gera(e), ResultadoGeracao::Recusado);
        QCOMPARE(Caixas(amb.msgs), (QList<QStringList>{{QStringLiteral("Erro"), mensagem, QStringLiteral("erro")}}));
        QCOMPARE(amb.ui.locais.last(), LocalGeracao::CaminhoAnt);
        QVERIFY(amb.ui.arquivos().isEmpty());
        // The two old files are still there with their old bytes: nothing was overwritten before
        // the check.
        QCOMPARE(amb.arquivosSaida(), (QStringList{QStringLiteral("FUNCAO.TXT"), QStringLiteral("ORGAO.TXT")}));
        QCOMPARE(amb.le(QStringLiteral("ORGAO.TXT")), velho);
        QCOMPARE(amb.le(QStringLiteral("FUNCAO.TXT")), velho);
    }

    // Last year's file as it comes: the first line is always its header, lines holding
    // "FINALIZADOR" are skipped, the rest is copied byte for byte (cut to the record
    // length), and the trailer counts the lines actually written. Bytes that are no text
    // stop the run without leaving the file behind.
    void arquivoAnterior_data()
    {
        QTest::addColumn<QByteArray>("anterior");
        QTest::addColumn<QByteArray>("copiadas");
        // The trailer count: copied lines plus this year's one record.
        QTest::addColumn<int>("contagem"); // -1: the import fails
        QTest::addColumn<QStringList>("linhasErradas"); // lines reported with their length

        const QByteArray cab = Bytes(kCnpj1 + QStringLiteral("010120173112201731122017") + T(kNome1, 80));
        const QByteArray leg = Bytes(QStringLiteral("201701") + T(QStringLiteral("LEGISLATIVA"), 80));
        const QByteArray adm = Bytes(QStringLiteral("201704") + T(QStringLiteral("ADMINISTRAÇÃO"), 80));
        const QByteArray fim2 = "FINALIZADOR0000000002";

        const QStringList nenhuma;
        // Nothing to copy: the trailer counts only this year's record, 1.
        QTest::newRow("vazio") << QByteArray() << QByteArray() << 1 << nenhuma;
        QTest::newRow("só cabeçalho e finalizador") << cab + "\r\nFINALIZADOR0000000000" << QByteArray() << 1 << nenhuma;
        // Header and trailer dropped, two lines copied: 2 + 1 = 3.
        QTest::newRow("completo") << cab + "\r\n" + leg + "\r\n" + adm + "\r\n" + fim2 << leg + "\r\n" + adm + "\r\n" << 3
                                  << nenhuma;
        // The first line is taken as the header even though it is a record, so only adm and the
        // last leg are copied.
        QTest::newRow("sem cabeçalho nem finalizador")
            << leg + "\r\n" + adm + "\r\n" + leg << adm + "\r\n" + leg + "\r\n" << 3 << nenhuma;
        // A line break after the trailer adds no empty line.
        QTest::newRow("finalizador com quebra de linha")
            << cab + "\r\n" + leg + "\r\nFINALIZADOR0000000001\r\n" << leg + "\r\n" << 2 << nenhuma;
        // LF line endings are rewritten as CRLF.
        QTest::newRow("quebras LF") << cab + "\n" + leg + "\n" + adm + "\n" + fim2 << leg + "\r\n" + adm + "\r\n" << 3
                                    << nenhuma;
        // Only a line that begins with it is the trailer.
        const QByteArray obras = Bytes(QStringLiteral("201705") + T(QStringLiteral("OBRAS - FINALIZADOR DE REDES"), 80));
        // A name that contains FINALIZADOR is copied, since it does not begin the line.
        QTest::newRow("FINALIZADOR num nome") << cab + "\r\n" + obras + "\r\n" + fim2 << obras + "\r\n" << 2 << nenhuma;
        // Cut or copied as they are, and each reported: the court would refuse the file.
        QTest::newRow("longa e curta") << cab + "\r\n" + adm + "EXCESSO\r\n201799CURTA\r\n" + fim2
                                       << adm + "\r\n201799CURTA\r\n" << 3
                                       << QStringList{"FUNCAO.TXT, LINHA: 2|93", "FUNCAO.TXT, LINHA: 3|11"};
        // An empty line is copied as an empty line and reported with length 0; the count is 2
        // copied + 1 = 3.
        QTest::newRow("linha em branco") << cab + "\r\n\r\n" + leg + "\r\n" + fim2 << "\r\n" + leg + "\r\n" << 3
                                         << QStringList{"FUNCAO.TXT, LINHA: 2|0"};
        // Ç and Ã take two bytes each in UTF-8, so 6 + 82 = 88 bytes; the cut keeps the first 86,
        // dropping two padding bytes.
        const QByteArray utf8 = QStringLiteral("201704") .toUtf8() + T(QStringLiteral("ADMINISTRAÇÃO"), 80).toUtf8();
        QTest::newRow("editado em UTF-8") << cab + "\r\n" + utf8 + "\r\n" + fim2 << utf8.left(86) + "\r\n" << 2
                                          << QStringList{"FUNCAO.TXT, LINHA: 2|88"};
        // 6 + 9 + 1 + 5 + 1 + 3 + 61 = 86 bytes, the exact record length, so nothing is reported;
        // bytes above 0x7F pass unchanged.
        const QByteArray cp1252 = QByteArray("201799") + "CUSTO EM \x80 - SA\xDA" "DE " + QByteArray(61, ' ');
        QTest::newRow("bytes cp1252") << cab + "\r\n" + cp1252 + "\r\nFINALIZADOR0000000001" << cp1252 + "\r\n" << 2
                                      << nenhuma;
        // A control byte makes the import fail and the run stop.
        QTest::newRow("byte de controle") << cab + "\r\n201799SA\x01" "DE\r\n" + fim2 << QByteArray() << -1 << nenhuma;
        QTest::newRow("byte nulo") << cab + "\r\n" + leg + QByteArray(1, '\0') + "\r\n" + fim2 << QByteArray() << -1
                                   << nenhuma;
    }

    void arquivoAnterior()
    {
        QFETCH(QByteArray, anterior);
        QFETCH(QByteArray, copiadas);
        QFETCH(int, contagem);
        QFETCH(QStringList, linhasErradas);
        AmbientePAD amb;
        amb.base();
        UmaFuncao(amb);
        // The row's bytes replace the empty FUNCAO.TXT UmaFuncao wrote.
        amb.gravaAnterior(QStringLiteral("FUNCAO.TXT"), anterior);

        const ResultadoGeracao r = amb.gera(amb.escolhas({QStringLiteral("FUNCAO"), QStringLiteral("SUBFUNC")}));
        // A failed import gives two boxes, the import error and then the cancel, and leaves no
        // file, not even the unstarted SUBFUNC.
        if (contagem < 0) {
            QCOMPARE(r, ResultadoGeracao::Cancelado);
            QCOMPARE(Caixas(amb.msgs),
                     (QList<QStringList>{{QStringLiteral("Erro"), QStringLiteral("Erro ao importar arquivo."),
                                          QStringLiteral("erro")},
                                         {QStringLiteral("Gerando Arquivo"), kCancelada, QStringLiteral("erro")}}));
            QVERIFY(amb.arquivosSaida().isEmpty());
            return;
        }
        QCOMPARE(r, linhasErradas.isEmpty() ? ResultadoGeracao::Sucesso : ResultadoGeracao::ComErros);
        // The trailer count is padded to ten digits, e.g. 3 becomes "0000000003".
        QCOMPARE(amb.le(QStringLiteral("FUNCAO.TXT")),
                 Bytes(Cab()) + copiadas + Bytes(kFuncao + QStringLiteral("\r\nFINALIZADOR"))
                     + QByteArray::number(contagem).rightJustified(10, '0'));
        QStringList reportadas;
        for (const LinhaErro &l : amb.pad.cdsXML_Erros.linhas()) {
            QCOMPARE(l.SEQ, QStringLiteral("PAD_02"));
            QCOMPARE(l.TIPO, QStringLiteral("FUNCAO"));
            QVERIFY2(l.ERRO.endsWith(QStringLiteral("o registro tem 86.")), qPrintable(l.ERRO));
            // The eighth blank-separated word of the error text is the line's length, e.g. 93 for
            // the cut line.
            reportadas.append(l.ID + QLatin1Char('|') + l.ERRO.section(QLatin1Char(' '), 7, 7));
        }
        QCOMPARE(reportadas, linhasErradas);
        QCOMPARE(amb.ui.linha(QStringLiteral("FUNCAO.TXT")).status,
                 linhasErradas.isEmpty() ? StatusArquivo::Gerado : StatusArquivo::ComErros);
        // The window counts header and trailer too: contagem + 2.
        QCOMPARE(amb.ui.linha(QStringLiteral("FUNCAO.TXT")).linhas, contagem + 2);
        QCOMPARE(amb.arquivosSaida(), (QStringList{QStringLiteral("FUNCAO.TXT"), QStringLiteral("SUBFUNC.TXT")}));
    }

    // The output folder removed between two files: the next file fails with an error for
    // the application's handler, nothing is recreated, the window is usable again.
    void pastaRemovidaDuranteExecucao()
    {
        AmbientePAD amb;
        amb.base();
        UmaFuncao(amb);
        amb.ui.aoProcessar = [&amb] {
            // Removes the folder once, after FUNCAO is done and before SUBFUNC starts; the
            // exists() test keeps later events from repeating it.
            if (amb.ui.linha(QStringLiteral("FUNCAO.TXT")).status == StatusArquivo::Gerado && QDir(amb.saidaDir.path()).exists())
                QDir(amb.saidaDir.path()).removeRecursively();
        };

        // Accepted; GERA_PAD is then called directly so the thrown error reaches this test.
        QVERIFY(!amb.valida(amb.escolhas({QStringLiteral("FUNCAO"), QStringLiteral("SUBFUNC")})));
        bool falhou = false;
        try {
            amb.pad.GERA_PAD();
        } catch (const AbortoSilencioso &) {
            QFAIL("a failed file is not a cancellation");
        } catch (const Erro &e) {
            falhou = true;
            // The message must name the file that could not be written.
            QVERIFY2(e.mensagem().contains(QStringLiteral("SUBFUNC.TXT")), qPrintable(e.mensagem()));
        }
        QVERIFY(falhou);
        // The run does not recreate the removed folder.
        QVERIFY(!QDir(amb.saidaDir.path()).exists());
        // No box: the error is left to the application's handler.
        QVERIFY(amb.msgs.caixas.isEmpty());
        QCOMPARE(amb.ui.execucao.last(), false);
    }

    // Revenue allocations of the entity without a forecast or a change of forecast stop the
    // run before any file.
    void previsaoReceita()
    {
        AmbientePAD amb;
        amb.base();
        UmaFuncao(amb);
        // Entity 1 fichas: 12 and 15 have neither forecast nor change; 20 has a forecast for its
        // code; 30 has a change entry; 7001 is not expected in the list; 40 belongs to entity 2.
        for (const char *sql : {"INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (12, '1.1.1', 1)",
                                "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (15, '1.1.2', 1)",
                                "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (20, '1.1.3', 1)",
                                "INSERT INTO PREREC (CODRE) VALUES ('1.1.3')",
                                "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (30, '1.1.4', 1)",
                                "INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (30, '2018-02-01', 10.00)",
                                "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (7001, '9.1.1', 1)",
                                "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (40, '1.1.5', 2)"})
            amb.inst.executa(QString::fromLatin1(sql));

        QCOMPARE(amb.gera(amb.escolhas({QStringLiteral("FUNCAO")})), ResultadoGeracao::Recusado);
        // The fichas are listed ascending, joined by a comma without a blank.
        QCOMPARE(Caixas(amb.msgs),
                 (QList<QStringList>{{kAtencao,
                                      QStringLiteral("As seguintes Fichas da Receita: 12,15 estão sem Previsão ou "
                                                     "Alteração de Previsão Orçamentária. Favor informar a Alteração de "
                                                     "Previsão Orçamentária no módulo Contas!"),
                                      QStringLiteral("informacao")}}));
        QVERIFY(amb.arquivosSaida().isEmpty());
        QVERIFY(amb.ui.arquivos().isEmpty());
        QCOMPARE(amb.ui.execucao.last(), false);
    }

    // The two repairs before the files: deduction codes and entity codes, the entities'
    // lock dates put back as they were; an incorporated entity is never unlocked.
    void correcaoCodigos()
    {
        AmbientePAD amb;
        amb.base();
        // One deduction without a court code and one with; lock dates on entities 1 and 2, entity
        // 2 with its own audit code, and an incorporated entity 5.
        for (const char *sql :
             {"INSERT INTO RECORC_DEDUCOES (CODRE, COD_TCE) VALUES ('1.1.2.0', NULL)",
              "INSERT INTO RECORC_DEDUCOES (CODRE, COD_TCE) VALUES ('1.7.2', '0172')",
              "UPDATE TABEMPRESA SET TRAVA = '2018-10-31', TRAVADIARIO = '2018-09-30' WHERE EMPRESA = 1",
              "UPDATE TABEMPRESA SET CODAUDESP = 22, TRAVA = '2018-12-31' WHERE EMPRESA = 2",
              "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TRAVA, INCORPORADO) "
              "VALUES (5, 'FUNDO INCORPORADO', 14, '2017-12-31', 'S')"})
            amb.inst.executa(QString::fromLatin1(sql));

        // The repairs run even when nothing is exported.
        QCOMPARE(amb.gera(amb.escolhas({QStringLiteral("RECURSO")})), ResultadoGeracao::NenhumArquivo);

        Consulta q(amb.tdm.conexao());
        q.abre(QStringLiteral("SELECT CODRE, COD_TCE FROM RECORC_DEDUCOES ORDER BY CODRE"));
        QStringList deducoes;
        while (q.proxima())
            deducoes.append(q.texto(QStringLiteral("CODRE")) + QLatin1Char('=') + q.texto(QStringLiteral("COD_TCE")));
        QCOMPARE(deducoes, (QStringList{QStringLiteral("1.1.2.0=91.1.2.0"), QStringLiteral("1.7.2=0172")}));

        q.abre(QStringLiteral("SELECT EMPRESA, CODAUDESP, TRAVA, TRAVADIARIO FROM TABEMPRESA ORDER BY EMPRESA"));
        QStringList entidades;
        while (q.proxima())
            entidades.append(QStringList{q.texto(QStringLiteral("EMPRESA")), q.texto(QStringLiteral("CODAUDESP")),
                                         q.texto(QStringLiteral("TRAVA")), q.texto(QStringLiteral("TRAVADIARIO"))}
                                 .join(QLatin1Char(' ')));
        // Audit codes end up equal to the entity number except entity 2's own 22; every lock date
        // is as before, dates read back as dd/MM/yyyy.
        QCOMPARE(entidades, (QStringList{QStringLiteral("1 1 31/10/2018 30/09/2018"), QStringLiteral("2 22 31/12/2018 "),
                                         QStringLiteral("3 3  "), QStringLiteral("4 4  "),
                                         QStringLiteral("5 5 31/12/2017 ")}));
    }

    void periodoBimestre_data()
    {
        QTest::addColumn<int>("bimestre");
        QTest::addColumn<int>("ano");
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        // Bimester n covers months 2n − 1 and 2n: the 6th is November 1 to December 31.
        QTest::newRow("6º de 2018") << 6 << 2018 << QDate(2018, 11, 1) << QDate(2018, 12, 31);
        // A leap year ends the 1st bimester on February 29.
        QTest::newRow("1º de 2016, bissexto") << 1 << 2016 << QDate(2016, 1, 1) << QDate(2016, 2, 29);
        QTest::newRow("1º de 2018") << 1 << 2018 << QDate(2018, 1, 1) << QDate(2018, 2, 28);
        QTest::newRow("2º de 2018") << 2 << 2018 << QDate(2018, 3, 1) << QDate(2018, 4, 30);
        // Numbers outside 1–6 give two null dates.
        QTest::newRow("nenhum") << 0 << 2018 << QDate() << QDate();
        QTest::newRow("sétimo") << 7 << 2018 << QDate() << QDate();
    }

    void periodoBimestre()
    {
        QFETCH(int, bimestre);
        QFETCH(int, ano);
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        // PeriodoBimestre answers a pair: first day, last day.
        const auto periodo = PeriodoBimestre(bimestre, ano);
        QCOMPARE(periodo.first, inicio);
        QCOMPARE(periodo.second, fim);
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, so no widget exists; window state is read from
// amb.ui.
QTEST_GUILESS_MAIN(TesteGeracao)
#include "test_geracao.moc"
