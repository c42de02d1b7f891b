// The editable-grid skeleton on its own: rows as read, cached edits, new rows, and one save
// per transaction located by the values as read, with the database read before and after.
#include "Fixtures.h"

#include "data/BaseDados.h"
#include "data/Consulta.h"
#include "relacionamentos/EdicaoGrade.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <memory>

namespace {
DefinicaoEdicao Definicao()
{
    DefinicaoEdicao d;
    d.tabela = QStringLiteral("CADUNIMEDIDA");
    d.chaves = {QStringLiteral("SIGLA")};
    d.editaveis = {QStringLiteral("DESCRICAO"), QStringLiteral("SIGLA_TCE")};
    d.tamanhos = {{QStringLiteral("SIGLA"), 5}, {QStringLiteral("SIGLA_TCE"), 10}};
    d.permiteInclusao = true;
    return d;
}

const QString kSelect = QStringLiteral("SELECT SIGLA, DESCRICAO, SIGLA_TCE FROM CADUNIMEDIDA ORDER BY SIGLA");

// Every unit as SIGLA|DESCRICAO|SIGLA_TCE (null empty).
QStringList Unidades()
{
    Consulta q(TdmTeste().conexao());
    q.abre(kSelect);
    QStringList r;
    while (q.proxima())
        r.append(q.texto(QStringLiteral("SIGLA")) + QLatin1Char('|') + q.texto(QStringLiteral("DESCRICAO"))
                 + QLatin1Char('|') + (q.nulo(QStringLiteral("SIGLA_TCE")) ? QStringLiteral("<null>")
                                                                            : q.texto(QStringLiteral("SIGLA_TCE"))));
    return r;
}

int Linha(const EdicaoGrade &e, const QString &sigla)
{
    for (int i = 0; i < e.rowCount(); ++i)
        if (e.valor(i, QStringLiteral("SIGLA")).toString() == sigla)
            return i;
    return -1;
}
} // namespace

class TesteEdicaoGrade : public QObject
{
    Q_OBJECT

    BancoTeste m_banco;

private Q_SLOTS:
    void init()
    {
        m_banco.abre([](InstalacaoTeste &inst) {
            inst.executa(QStringLiteral("INSERT INTO CADUNIMEDIDA VALUES ('KG', 'QUILOGRAMA', NULL)"));
            inst.executa(QStringLiteral("INSERT INTO CADUNIMEDIDA VALUES ('L', 'LITRO', 'L')"));
            inst.executa(QStringLiteral("INSERT INTO CADUNIMEDIDA VALUES ('PC', '', 'PC')"));
        });
    }

    void cleanup()
    {
        m_banco.fecha();
    }

    void editaNovaEGrava()
    {
        EdicaoGrade e(Definicao());
        QAbstractItemModelTester tester(&e, QAbstractItemModelTester::FailureReportingMode::QtTest);
        e.carrega(TdmTeste().conexao(), kSelect);
        QCOMPARE(e.rowCount(), 3);
        QCOMPARE(e.columnCount(), 3);
        QVERIFY(!e.temAlteracoes());

        // The key of a row already saved is not editable; the other columns are.
        const int kg = Linha(e, QStringLiteral("KG"));
        QVERIFY(!(e.flags(e.index(kg, 0)) & Qt::ItemIsEditable));
        QVERIFY(!e.defineValor(kg, QStringLiteral("SIGLA"), QStringLiteral("KGS")));
        QVERIFY(e.flags(e.index(kg, 2)) & Qt::ItemIsEditable);

        // Typing a value and then the one read back leaves the row unchanged.
        QVERIFY(e.defineValor(kg, QStringLiteral("SIGLA_TCE"), QStringLiteral("G")));
        QVERIFY(e.alterada(kg));
        QVERIFY(e.defineValor(kg, QStringLiteral("SIGLA_TCE"), QString()));
        QVERIFY(!e.alterada(kg));

        // A null is located with IS NULL, an empty text as itself; a new row is inserted and
        // a new row left blank is dropped; too long a text is cut at the column's size.
        QVERIFY(e.defineValor(kg, QStringLiteral("SIGLA_TCE"), QStringLiteral("KG")));
        QVERIFY(e.defineValor(Linha(e, QStringLiteral("PC")), QStringLiteral("DESCRICAO"), QStringLiteral("PEÇA")));
        const int nova = e.adicionaLinha();
        QCOMPARE(nova, 3);
        QVERIFY(e.flags(e.index(nova, 0)) & Qt::ItemIsEditable);
        QVERIFY(e.defineValor(nova, QStringLiteral("SIGLA"), QStringLiteral("CXGRANDE")));
        QVERIFY(e.defineValor(nova, QStringLiteral("SIGLA_TCE"), QStringLiteral("CX")));
        QCOMPARE(e.adicionaLinha(), 4);
        QCOMPARE(Unidades(), (QStringList{"KG|QUILOGRAMA|<null>", "L|LITRO|L", "PC||PC"}));

        const ResultadoGravacao r = e.grava(TdmTeste().conexao().sql());
        QCOMPARE(r.situacao, ResultadoGravacao::Gravado);
        QCOMPARE(r.aplicadas, 3);
        QCOMPARE(Unidades(), (QStringList{"CXGRA||CX", "KG|QUILOGRAMA|KG", "L|LITRO|L", "PC|PEÇA|PC"}));
        // What is on screen is what was saved: the blank row went, nothing is pending.
        QCOMPARE(e.rowCount(), 4);
        QVERIFY(!e.temAlteracoes());
        QCOMPARE(e.grava(TdmTeste().conexao().sql()).situacao, ResultadoGravacao::SemAlteracoes);
        // Saved again from the new values as read.
        QVERIFY(e.defineValor(Linha(e, QStringLiteral("CXGRA")), QStringLiteral("DESCRICAO"), QStringLiteral("CAIXA")));
        QCOMPARE(e.grava(TdmTeste().conexao().sql()).situacao, ResultadoGravacao::Gravado);
        QCOMPARE(Unidades().first(), QStringLiteral("CXGRA|CAIXA|CX"));
        QVERIFY(m_banco.msgs->caixas.isEmpty());
    }

    void descartaAlteracoes()
    {
        EdicaoGrade e(Definicao());
        e.carrega(TdmTeste().conexao(), kSelect);
        QVERIFY(e.defineValor(0, QStringLiteral("SIGLA_TCE"), QStringLiteral("KG")));
        e.adicionaLinha();
        e.descartaAlteracoes();
        QCOMPARE(e.rowCount(), 3);
        QVERIFY(!e.temAlteracoes());
        QVERIFY(e.valor(0, QStringLiteral("SIGLA_TCE")).isNull());
    }

    // Deleting: the row is found by every value as read (a null too); a row changed by someone
    // else meanwhile stops the whole save and nothing is deleted; a new row just goes.
    void exclui_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<int>("situacao");
        QTest::addColumn<QStringList>("depois");
        QTest::newRow("como lida") << "" << int(ResultadoGravacao::Gravado) << QStringList{"PC||PC"};
        QTest::newRow("alterada por outro")
            << "UPDATE CADUNIMEDIDA SET SIGLA_TCE = 'KG' WHERE SIGLA = 'KG'" << int(ResultadoGravacao::Conflito)
            << QStringList{"KG|QUILOGRAMA|KG", "L|LITRO|L", "PC||PC"};
        QTest::newRow("excluída por outro")
            << "DELETE FROM CADUNIMEDIDA WHERE SIGLA = 'KG'" << int(ResultadoGravacao::Conflito)
            << QStringList{"L|LITRO|L", "PC||PC"};
    }

    void exclui()
    {
        QFETCH(QString, antes);
        QFETCH(int, situacao);
        QFETCH(QStringList, depois);
        EdicaoGrade e(Definicao());
        QAbstractItemModelTester testador(&e);
        e.carrega(TdmTeste().conexao(), kSelect);
        const int nova = e.adicionaLinha();
        QVERIFY(e.excluiLinha(nova));
        QCOMPARE(e.rowCount(), 3);
        QVERIFY(e.excluiLinha(Linha(e, QStringLiteral("KG"))));
        QVERIFY(e.excluiLinha(Linha(e, QStringLiteral("L"))));
        QVERIFY(e.excluida(Linha(e, QStringLiteral("KG"))));
        QVERIFY(!e.excluiLinha(7));
        if (!antes.isEmpty())
            m_banco.inst->executa(antes);
        const ResultadoGravacao r = e.grava(TdmTeste().conexao().sql());
        QCOMPARE(int(r.situacao), situacao);
        QCOMPARE(Unidades(), depois);
        if (r.ok()) {
            QCOMPARE(r.aplicadas, 2);
            QCOMPARE(e.rowCount(), 1);
            QVERIFY(!e.temAlteracoes());
        } else {
            QCOMPARE(r.chave, QStringLiteral("KG"));
            QVERIFY(e.excluida(Linha(e, QStringLiteral("L"))));
            e.descartaAlteracoes();
            QVERIFY(!e.excluida(Linha(e, QStringLiteral("KG"))));
            QVERIFY(!e.temAlteracoes());
        }
    }

    // Two users: the second save meets a row the first one changed after it was read.
    void conflitoEntreConexoes()
    {
        Conexao outra(QStringLiteral("SEGUNDO_USUARIO"));
        outra.defineBanco(m_banco.inst->banco());
        outra.conecta();
        EdicaoGrade primeiro(Definicao()), segundo(Definicao());
        primeiro.carrega(TdmTeste().conexao(), kSelect);
        segundo.carrega(outra, kSelect);
        QVERIFY(primeiro.defineValor(0, QStringLiteral("SIGLA_TCE"), QStringLiteral("KG")));
        QCOMPARE(primeiro.grava(TdmTeste().conexao().sql()).situacao, ResultadoGravacao::Gravado);

        QVERIFY(segundo.defineValor(0, QStringLiteral("SIGLA_TCE"), QStringLiteral("G")));
        QVERIFY(segundo.defineValor(1, QStringLiteral("DESCRICAO"), QStringLiteral("LITROS")));
        const ResultadoGravacao r = segundo.grava(outra.sql());
        QCOMPARE(r.situacao, ResultadoGravacao::Conflito);
        QCOMPARE(r.linha, 0);
        QCOMPARE(r.chave, QStringLiteral("KG"));
        QCOMPARE(Unidades(), (QStringList{"KG|QUILOGRAMA|KG", "L|LITRO|L", "PC||PC"}));
        QCOMPARE(segundo.valor(0, QStringLiteral("SIGLA_TCE")).toString(), QStringLiteral("G"));
        QVERIFY(segundo.temAlteracoes());
        outra.desconecta();
    }
};

QTEST_GUILESS_MAIN(TesteEdicaoGrade)
#include "test_edicao_grade.moc"
