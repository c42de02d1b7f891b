// The accounting sequence numbering: the numbers each group of entries receives, the lock
// dates that refuse a month, cancelling half-way and another session holding the entity.
#include "AmbienteNumeracao.h"
#include "data/TransacaoCurta.h"
#include "relacionamentos/NumeracaoSequencia.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {
// An empty expected list marks a row of travas_data as a run that must be refused, because travas
// chooses its checks by depois.isEmpty(); entities 5, 99, 2 in April and 6 in April use it.
const QStringList kNada = {};
} // namespace

class TesteNumeracao : public QObject
{
    Q_OBJECT

private:
    // Opened with Popula before each test and closed after it; its msgs records every box the code
    // under test shows, and Caixas reads those back as title, text and kind.
    BancoTeste m_banco;

private Q_SLOTS:
    void init()
    {
        // A fresh populated database for each test, so numbers written by one test never become
        // the starting point of the next.
        m_banco.abre(Popula);
    }

    void cleanup()
    {
        m_banco.fecha();
        // Puts the record wait back to 5, because outraSessao lowers it to 1 and the next test
        // would otherwise start with the lower value.
        DefineEsperaRegistros(5);
    }

    void listas()
    {
        // Zero-based, so index 2 is the third month and index 11 the last.
        QCOMPARE(NumeracaoSequencia::ItensMes().size(), 12);
        QCOMPARE(NumeracaoSequencia::ItensMes().at(2), QStringLiteral("03 - MARÇO"));
        QCOMPARE(NumeracaoSequencia::ItensMes().at(11), QStringLiteral("12 - DEZEMBRO"));
        NumeracaoSequencia n(TdmTeste().conexao());
        QStringList itens;
        for (const auto &e : n.entidades())
            itens.append(QString::number(e.codigo) + QLatin1Char(':') + e.item);
        // The expected order follows the name after the dash, not the code: 5 (AUTARQUIA) comes
        // first and 1 (PREFEITURA) comes fifth.
        QCOMPARE(itens, (QStringList{"5:0005-AUTARQUIA NOVA", "2:0002-CÂMARA DE VEREADORES", "3:0003-FUNDO DO FUNDEB",
                                     "4:0004-INSTITUTO DE PREVIDÊNCIA", "1:0001-PREFEITURA MUNICIPAL",
                                     "6:0006-SERVIÇO CONSORCIADO"}));
    }

    // Ordered by unit-type code, IE (0 read as 1), date, event and key; January from 1,
    // March after the highest number of the earlier months (February has no entries);
    // a second run gives the same numbers.
    void numeraEmOrdem()
    {
        NumeracaoSequencia n(TdmTeste().conexao());
        // Gathers every (done, total) pair the callback receives over both passes; the March runs
        // pass no callback and add nothing.
        QList<QPair<int, int>> progresso;
        // Returning true lets the run go on; cancelar shows that returning false stops it and
        // undoes the month.
        const auto anota = [&](int feitos, int total) {
            progresso.append({feitos, total});
            return true;
        };
        // The second pass runs over numbers the first pass already wrote and must leave them
        // unchanged.
        for (int vez = 1; vez <= 2; ++vez) {
            QCOMPARE(n.numera(1, 1, anota), ResultadoNumeracao::Sucesso);
            // On the first pass, March entries 6 and 7 still hold their fixture values (99 and
            // empty), because the January run leaves March alone; on the second pass they hold 4
            // and 5 from the first March run.
            const QStringList marco = vez == 1 ? QStringList{"6=99", "7="} : QStringList{"6=4", "7=5"};
            // Entries of one group share a number: 1, 2 and 3 get 1, 5 gets 2 and 4 gets 3, so the
            // ordering puts entry 5's group ahead of entry 4's.
            QCOMPARE(Numeros(1), QStringList({"1=1", "2=1", "3=1", "4=3", "5=2"}) + marco);
            // grupos, primeiro and ultimo describe only the latest run: 3 groups numbered 1 to 3.
            QCOMPARE(n.grupos, 3);
            QCOMPARE(n.primeiro, 1);
            QCOMPARE(n.ultimo, 3);
            // February has no entries, so March continues from January's highest number, 3, and
            // numbers its two groups 4 and 5.
            QCOMPARE(n.numera(3, 1), ResultadoNumeracao::Sucesso);
            QCOMPARE(Numeros(1), (QStringList{"1=1", "2=1", "3=1", "4=3", "5=2", "6=4", "7=5"}));
            QCOMPARE(n.primeiro, 4);
            QCOMPARE(n.ultimo, 5);
        }
        // The callback is called once before the first group and once after each group, so a run
        // of 3 groups reports 0 to 3, four calls in all.
        QCOMPARE(progresso, (QList<QPair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 3}}));
        const QStringList janeiro = {"TCE-RS",
                                     "Acerto de Sequencial do Lançamento efetuado com sucesso!!!\r3 grupos numerados, de "
                                     "1 a 3.",
                                     "nenhum"};
        const QStringList marco = {"TCE-RS",
                                   "Acerto de Sequencial do Lançamento efetuado com sucesso!!!\r2 grupos numerados, de 4 "
                                   "a 5.",
                                   "nenhum"};
        // Each numera call shows exactly one box, so the four runs give January, March, January,
        // March.
        QCOMPARE(Caixas(*m_banco.msgs), (QList<QStringList>{janeiro, marco, janeiro, marco}));
        // Nobody else's entries moved.
        QCOMPARE(Numeros(2), (QStringList{"8=", "9=7"}));
        // Entity 3 still has its fixture state: no number on either entry.
        QCOMPARE(Numeros(3), (QStringList{"10=", "11="}));
    }

    // FUNDEB in the name wins over the type; a type without a code (3) and an entry without
    // IE are numbered like the others instead of being left without a number.
    void codigosDeUnidade()
    {
        NumeracaoSequencia n(TdmTeste().conexao());
        // Entity 3, January: the entry without IE and the entry whose type has no code still get 1
        // and 2.
        QCOMPARE(n.numera(1, 3), ResultadoNumeracao::Sucesso);
        QCOMPARE(Numeros(3), (QStringList{"10=1", "11=2"}));
        QCOMPARE(n.numera(1, 4), ResultadoNumeracao::Sucesso);
        // For entity 4 the higher key gets the lower number, because the unit-type code orders the
        // groups before the key does.
        QCOMPARE(Numeros(4), (QStringList{"12=2", "13=1"}));
        // Reflects only the latest call, entity 4's two groups.
        QCOMPARE(n.grupos, 2);
    }

    void travas_data()
    {
        QTest::addColumn<int>("entidade");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QStringList>("depois"); // the entity's numbers after a run that numbered
        // An entity without a lock row gets the same refusal text as an entity that does not exist
        // (99).
        QTest::newRow("sem trava") << 5 << 1 << "Diário Razão não lançado para a Entidade" << kNada;
        QTest::newRow("entidade inexistente") << 99 << 1 << "Diário Razão não lançado para a Entidade" << kNada;
        // Entity 2 is locked in March: April is refused, while the row below shows March itself
        // numbering.
        QTest::newRow("trava em março, abril") << 2 << 4 << "Diário Razão não Lançado para o Mês" << kNada;
        // Only entry 8 is in March and gets 1; entry 9 keeps the 7 it already had.
        QTest::newRow("trava em março, março")
            << 2 << 3 << "Acerto de Sequencial do Lançamento efetuado com sucesso!!!\r1 grupo numerado, o de número 1."
            << QStringList{"8=1", "9=7"};
        // Entity 6's diary lock refuses April; May is numbered in the next row.
        QTest::newRow("diário travado em maio, abril")
            << 6 << 4
            << "Não é possivel acertar a numeração do lançamentos do diario, pois o mesmo esta travado até 31/05/2018"
            << kNada;
        // May's single group gets 9, after entry 15's existing 8 from an earlier month, so entry
        // 16 goes from empty to 9.
        QTest::newRow("diário travado em maio, maio")
            << 6 << 5 << "Acerto de Sequencial do Lançamento efetuado com sucesso!!!\r1 grupo numerado, o de número 9."
            << QStringList{"15=8", "16=9"};
    }

    void travas()
    {
        QFETCH(int, entidade);
        QFETCH(int, mes);
        QFETCH(QString, mensagem);
        QFETCH(QStringList, depois);
        // A snapshot of every entity's numbers, so a refusal can be shown to change nothing
        // anywhere.
        const QStringList antes = Todos();
        NumeracaoSequencia n(TdmTeste().conexao());
        const ResultadoNumeracao r = n.numera(mes, entidade);
        // Refused or numbered, each row shows exactly one box, and its kind is "nenhum".
        QCOMPARE(Caixas(*m_banco.msgs), (QList<QStringList>{{"TCE-RS", mensagem, "nenhum"}}));
        if (depois.isEmpty()) {
            QCOMPARE(r, ResultadoNumeracao::Recusado);
            QCOMPARE(Todos(), antes);
        } else {
            QCOMPARE(r, ResultadoNumeracao::Sucesso);
            QCOMPARE(Numeros(entidade), depois);
        }
    }

    // A cancel after some groups (or before the first) undoes the whole month.
    void cancelar_data()
    {
        // The callback returns feitos < paraEm. With 0 it refuses the first call, which comes
        // before any group. With 2 it lets both March groups through and refuses the call that
        // follows the last one.
        QTest::addColumn<int>("paraEm");
        QTest::newRow("antes do primeiro grupo") << 0;
        QTest::newRow("no meio do mês") << 1;
        QTest::newRow("no último grupo") << 2;
    }

    void cancelar()
    {
        QFETCH(int, paraEm);
        NumeracaoSequencia n(TdmTeste().conexao());
        // Every value of paraEm ends in Cancelado, even when all groups were numbered before the
        // refusal.
        QCOMPARE(n.numera(3, 1, [&](int feitos, int) { return feitos < paraEm; }),
                 ResultadoNumeracao::Cancelado);
        // Entity 1 is exactly as populated, 6=99 included, so the groups already numbered before
        // the cancel were undone.
        QCOMPARE(Numeros(1), (QStringList{"1=", "2=", "3=", "4=", "5=", "6=99", "7="}));
        QCOMPARE(Caixas(*m_banco.msgs), (QList<QStringList>{{"Atenção", "Operação Cancelada!!\rNenhum lançamento do mês foi alterado.",
                                                       "informacao"}}));
    }

    // Another session holds the entity's row: the run waits, gives up with a message and
    // changes nothing; once it lets go, the run numbers.
    void outraSessao()
    {
        // A short wait so the blocked run gives up quickly; cleanup restores 5.
        DefineEsperaRegistros(1);
        // A second, separately named connection, so its transaction and lock belong to a session
        // other than the one the code under test uses.
        QSqlDatabase outra = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("OUTRA"));
        outra.setDatabaseName(m_banco.inst->banco());
        outra.setUserName(QStringLiteral("KOVAUSR8"));
        // The password comes from TCERS_SENHA_BANCO when that variable is set.
        outra.setPassword(qEnvironmentVariable("TCERS_SENHA_BANCO", QStringLiteral("tuqa")));
        QVERIFY2(outra.open(), qPrintable(outra.lastError().text()));
        // The lock taken by the SELECT below is held until this transaction ends with the rollback
        // further down.
        QVERIFY(outra.transaction());
        {
            QSqlQuery q(outra);
            // WITH LOCK holds entity 1's TABEMPRESA row for this transaction; q.next() also
            // confirms that the row exists.
            QVERIFY2(q.exec(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = 1 WITH LOCK")) && q.next(),
                     qPrintable(q.lastError().text()));
        }
        NumeracaoSequencia n(TdmTeste().conexao());
        // The run cannot take the row held by the other session, so it reports Ocupado instead of
        // numbering.
        QCOMPARE(n.numera(1, 1), ResultadoNumeracao::Ocupado);
        // Identical to the populated state: nothing was written before the run gave up.
        QCOMPARE(Numeros(1), (QStringList{"1=", "2=", "3=", "4=", "5=", "6=99", "7="}));
        QCOMPARE(Caixas(*m_banco.msgs),
                 (QList<QStringList>{{"Atenção",
                                      "Outro usuário ou sessão está numerando os lançamentos desta entidade ou alterando o "
                                      "seu cadastro (TABEMPRESA) neste momento. Nada foi alterado no banco de dados.\r"
                                      "Aguarde o término dessa alteração e tente novamente.",
                                      "aviso"}}));
        // Rollback releases the row lock. The handle must be emptied before removeDatabase,
        // because Qt warns about, and keeps, a connection that is still referenced.
        outra.rollback();
        outra.close();
        outra = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("OUTRA"));
        // Empties the box record so the second run starts from a clean list.
        m_banco.msgs->caixas.clear();
        QCOMPARE(n.numera(1, 1), ResultadoNumeracao::Sucesso);
        // With the lock gone, entity 1's January numbering matches numeraEmOrdem.
        QCOMPARE(Numeros(1), (QStringList{"1=1", "2=1", "3=1", "4=3", "5=2", "6=99", "7="}));
    }
};

QTEST_GUILESS_MAIN(TesteNumeracao)
#include "test_numeracao.moc"
