// The consistency checks of a LicitaCon file set on a small consistent set, then on the same
// set with one field changed: which rules find it, and what they say.
#include "conferencia/RegrasLicitacon.h"
#include "ConjuntoTeste.h"

#include <QTest>

using namespace conjunto_teste;

namespace {
// Number, year and modality together form the bid key that CONF_13 reports, as in the message
// "Licitação 2/2018 CNC".
const Campos kLicitacao{{"NR_LICITACAO", "2"}, {"ANO_LICITACAO", "2018"}, {"CD_TIPO_MODALIDADE", "CNC"}};
// The contract key repeats the bid key and adds the contract number, year and instrument; CONF_14
// reports it as "Contrato 0003/2018 da licitação 2/2018 CNC".
const Campos kContrato{{"NR_LICITACAO", "2"},   {"ANO_LICITACAO", "2018"}, {"CD_TIPO_MODALIDADE", "CNC"},
                       {"NR_CONTRATO", "0003"}, {"ANO_CONTRATO", "2018"},  {"TP_INSTRUMENTO", "C"}};

// base is taken by value, so the shared key constants stay as they are when extra fields are
// added.
Campos Com(Campos base, const Campos &mais)
{
    base.insert(mais);
    return base;
}

// One bid with a bidder, its lot (with its winner), item and proposals, one contract with its
// rows and its responsible person, and the persons they name; an event with no author names
// nobody.
Conjunto Consistente()
{
    // This J document is also in PESSOAS.txt, so every file that names it as bidder passes
    // CONF_15.
    const Campos licitante{{"TP_DOCUMENTO_LICITANTE", "J"}, {"NR_DOCUMENTO_LICITANTE", "50051633000105"}};
    Conjunto c;
    c["PESSOAS.txt"] = {{{"TP_DOCUMENTO", "J"}, {"NR_DOCUMENTO", "50051633000105"}},
                        {{"TP_DOCUMENTO", "F"}, {"NR_DOCUMENTO", "26980407341"}}};
    c["MEMCOMISSAO.txt"] = {{{"TP_DOCUMENTO_MEMBRO", "F"}, {"NR_DOCUMENTO_MEMBRO", "26980407341"}}};
    c["LICITACAO.txt"] = {kLicitacao};
    c["LICITANTE.txt"] = {Com(kLicitacao, licitante)};
    c["DOTACAO_LIC.txt"] = {kLicitacao};
    // An author of type P with an empty number must draw no finding; the "autor do evento" row
    // fills in the number and then expects one.
    c["EVENTO_LIC.txt"] = {Com(kLicitacao, {{"TP_DOCUMENTO_AUTOR", "P"}, {"NR_DOCUMENTO_AUTOR", ""}})};
    c["DOCUMENTO_LIC.txt"] = {Com(kLicitacao, {{"TP_DOCUMENTO_LICITANTE", ""}, {"NR_DOCUMENTO_LICITANTE", ""}})};
    c["LOTE.txt"] = {Com(kLicitacao, {{"TP_DOCUMENTO_VENCEDOR", "J"}, {"NR_DOCUMENTO_VENCEDOR", "50051633000105"}})};
    // ITEM.txt has two rows, so the "item de outra licitação" row can change record 1; it is
    // reported as ITEM.txt:3, that is, index + 2.
    c["ITEM.txt"] = {kLicitacao, kLicitacao};
    c["PROPOSTA.txt"] = {Com(kLicitacao, licitante)};
    c["LOTE_PROP.txt"] = {Com(kLicitacao, licitante)};
    c["ITEM_PROP.txt"] = {Com(kLicitacao, licitante)};
    c["CONTRATO.txt"] = {
        Com(kContrato, {{"TP_DOCUMENTO_CONTRATADO", "J"}, {"NR_DOCUMENTO_CONTRATADO", "50051633000105"}})};
    // Each of the seven contract files gets one row that holds only the contract key.
    for (const char *arquivo : {"DOTACAO_CON.txt", "RESPONSAVEL_CON.txt", "LOTE_CON.txt", "ITEM_CON.txt",
                                "EVENTO_CON.txt", "DOCUMENTO_CON.txt", "ALTERACAO.txt"})
        c[QLatin1String(arquivo)] = {kContrato};
    // Assigned after the loop on purpose: if this came first, the loop would replace it with the
    // bare key and lose the responsible person.
    c["RESPONSAVEL_CON.txt"] = {
        Com(kContrato, {{"TP_DOCUMENTO_RESPONSAVEL", "F"}, {"NR_DOCUMENTO_RESPONSAVEL", "26980407341"}})};
    return c;
}

QStringList Confere(const Conjunto &c, QList<Achado> *achados = nullptr)
{
    // Every check runs with year 2018 in its ContextoRegras.
    return conjunto_teste::Confere(CriaRegrasLicitacon(), c, ContextoRegras{QStringLiteral("2018")}, achados);
}
} // namespace

class TesteRegrasLicitacon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void conjuntoConsistente()
    {
        QList<Achado> achados;
        // The consistent set must yield no finding codes at all.
        QCOMPARE(Confere(Consistente(), &achados), QStringList());
        QStringList codigos;
        for (const auto &regra : CriaRegrasLicitacon()) {
            codigos.append(regra->codigo());
            QVERIFY(!regra->mensagem().isEmpty() && !regra->solucao().isEmpty());
        }
        // The rules must come in this order, and every rule must have a non-empty message and
        // solution.
        QCOMPARE(codigos, (QStringList{"CONF_13", "CONF_14", "CONF_15"}));
    }

    void umaInconsistencia_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("registro");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("esperados");
        QTest::addColumn<QString>("mensagem"); // of the first finding

        // Only record 1 of ITEM.txt leaves the bid, so the message counts 1 registro and the key
        // is ITEM.txt:3.
        QTest::newRow("item de outra licitação")
            << "ITEM.txt" << 1 << "NR_LICITACAO" << "3" << QStringList{"CONF_13 ITEM.txt:3"}
            << "Licitação 3/2018 CNC de ITEM.txt (1 registro) não consta de LICITACAO.txt.";
        // Changing the modality in LICITACAO.txt leaves all nine referring files on 2/2018 CNC.
        // Each file then gets its own CONF_13 finding at record 0 (:2), in the order listed here.
        QTest::newRow("modalidade da licitação")
            << "LICITACAO.txt" << 0 << "CD_TIPO_MODALIDADE" << "PRE"
            << QStringList{"CONF_13 LICITANTE.txt:2", "CONF_13 DOTACAO_LIC.txt:2", "CONF_13 EVENTO_LIC.txt:2",
                           "CONF_13 DOCUMENTO_LIC.txt:2", "CONF_13 LOTE.txt:2", "CONF_13 ITEM.txt:2",
                           "CONF_13 PROPOSTA.txt:2", "CONF_13 LOTE_PROP.txt:2", "CONF_13 ITEM_PROP.txt:2"}
            << "Licitação 2/2018 CNC de LICITANTE.txt (1 registro) não consta de LICITACAO.txt.";
        // ALTERACAO.txt now names contract 0004, which CONTRATO.txt does not hold.
        QTest::newRow("alteração de outro contrato")
            << "ALTERACAO.txt" << 0 << "NR_CONTRATO" << "0004" << QStringList{"CONF_14 ALTERACAO.txt:2"}
            << "Contrato 0004/2018 da licitação 2/2018 CNC de ALTERACAO.txt (1 registro) não consta de CONTRATO.txt.";
        // The contract names the bid of another process than its rows do.
        QTest::newRow("licitação do contrato")
            << "CONTRATO.txt" << 0 << "ANO_LICITACAO" << "2017"
            << QStringList{"CONF_14 DOTACAO_CON.txt:2", "CONF_14 RESPONSAVEL_CON.txt:2", "CONF_14 LOTE_CON.txt:2",
                           "CONF_14 ITEM_CON.txt:2", "CONF_14 EVENTO_CON.txt:2", "CONF_14 DOCUMENTO_CON.txt:2",
                           "CONF_14 ALTERACAO.txt:2"}
            << "Contrato 0003/2018 da licitação 2/2018 CNC de DOTACAO_CON.txt (1 registro) não consta de CONTRATO.txt.";
        // Under type F the 11 digits are printed in the CPF layout, 418.320.917-09.
        QTest::newRow("membro fora do cadastro")
            << "MEMCOMISSAO.txt" << 0 << "NR_DOCUMENTO_MEMBRO" << "41832091709"
            << QStringList{"CONF_15 MEMCOMISSAO.txt:2"}
            << "Pessoa CPF 418.320.917-09 de MEMCOMISSAO.txt (1 registro) não consta de PESSOAS.txt.";
        // The document type is part of the person key: with the CNPJ holder turned into F, the six
        // files that name it as J no longer match, while the F commission member still does.
        QTest::newRow("tipo de documento do licitante")
            << "PESSOAS.txt" << 0 << "TP_DOCUMENTO" << "F"
            << QStringList{"CONF_15 LICITANTE.txt:2", "CONF_15 PROPOSTA.txt:2", "CONF_15 LOTE_PROP.txt:2",
                           "CONF_15 ITEM_PROP.txt:2", "CONF_15 LOTE.txt:2", "CONF_15 CONTRATO.txt:2"}
            << "Pessoa CNPJ 50.051.633/0001-05 de LICITANTE.txt (1 registro) não consta de PESSOAS.txt.";
        QTest::newRow("vencedor do lote")
            << "LOTE.txt" << 0 << "NR_DOCUMENTO_VENCEDOR" << "61594139000103" << QStringList{"CONF_15 LOTE.txt:2"}
            << "Pessoa CNPJ 61.594.139/0001-03 de LOTE.txt (1 registro) não consta de PESSOAS.txt.";
        // An 11-digit number under type J is printed as is after CNPJ, unlike the formatted
        // numbers of the rows above.
        QTest::newRow("responsável pelo contrato")
            << "RESPONSAVEL_CON.txt" << 0 << "TP_DOCUMENTO_RESPONSAVEL" << "J"
            << QStringList{"CONF_15 RESPONSAVEL_CON.txt:2"}
            << "Pessoa CNPJ 26980407341 de RESPONSAVEL_CON.txt (1 registro) não consta de PESSOAS.txt.";
        // A type other than F or J is printed as "documento" followed by "(tipo P)".
        QTest::newRow("autor do evento")
            << "EVENTO_LIC.txt" << 0 << "NR_DOCUMENTO_AUTOR" << "12345678909"
            << QStringList{"CONF_15 EVENTO_LIC.txt:2"}
            << "Pessoa documento 12345678909 (tipo P) de EVENTO_LIC.txt (1 registro) não consta de PESSOAS.txt.";
    }

    void umaInconsistencia()
    {
        // Runs each row of umaInconsistencia_data against the consistent set, with year 2018.
        ConfereUmaAlteracao(CriaRegrasLicitacon(), Consistente(), ContextoRegras{QStringLiteral("2018")});
    }

    // Without the file that lists the codes a rule is not checked; its referring files may be
    // absent (nothing refers).
    void semArquivos()
    {
        // Each expected entry is a rule code followed by the file it lists; LOTE.txt, which is
        // passed to the helper, appears in none of them.
        const QStringList situacoes = SituacoesSemArquivos(CriaRegrasLicitacon(), QStringLiteral("LOTE.txt"));
        QCOMPARE(situacoes, (QStringList{"CONF_13 LICITACAO.txt", "CONF_14 CONTRATO.txt", "CONF_15 PESSOAS.txt"}));
    }
};

QTEST_GUILESS_MAIN(TesteRegrasLicitacon)
#include "test_regras_licitacon.moc"
