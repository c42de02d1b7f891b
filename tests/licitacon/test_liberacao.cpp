// The window that takes the sent mark off bids and contracts: lists per entity filter,
// the searches, the process boxes, the re-mark from the status cell and the releases, with
// the database read before and after each change.
#include "JanelasTeste.h"
#include "Fixtures.h"

#include "janelas/GradePesquisa.h"
#include "data/BaseDados.h"
#include "common/Excecoes.h"
#include "data/Consulta.h"
#include "data/TransacaoCurta.h"
#include "licitacon/LiberacaoLicitacon.h"
#include "licitacon/janelas/UFrmSelecaoLicit.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {
// Entity 1 alone: the seed gives it bids 101, 102, 105 and 106 and contracts 0001/18 and 0003/18.
// The lists show only 101, 102 and 0001/18, so rows never sent and rows marked "X" stay out.
const FiltroEntidade kEntidade1 = FiltroEntidade::Entidade(1);
// Entities 1 and 4 together, so entity 2's bid 103 and contract 0002/18 are left out of every list
// built with this filter.
const FiltroEntidade kGrupo14 = FiltroEntidade::Grupo({1, 4});
// Every seeded entity, so the searches start from all four sent bids and all three sent contracts.
const FiltroEntidade kTodas = FiltroEntidade::Grupo({1, 2, 4});

// Entities 1, 2 and 4. Bids 101 (closed), 102 (annulled, process of 2017), 103 (entity 2,
// classified) and 104 (entity 4) are sent; 105 was never sent and 106 is marked to be sent
// again. Contracts 0001/18, 0002/18 and 0004/18 are sent, 0003/18 is not.
void Popula(InstalacaoTeste &inst)
{
    // Each CADLICITACAO row points at a CADLIC row through NUMLIC, so the release tests can read
    // both tables. "S" in ENVIOTCE/ENVIOU_TCE is the sent mark and "X" the resend mark; CADLIC in
    // CADLICITACAO is "N" on every sent bid and "S" only on 106.
    const QStringList sql = {
        "INSERT INTO CADCLI (EMPRESA, MEXER) VALUES (1, '2018')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, NUMPRO, PROCLIC, PROCESSO, PROCESSO_ANO, LICIT, MODLIC, DISCR, DISCR7, "
        "COMP, VALOR, VALOR1, ENVIOTCE, DTENVIO_TCE) VALUES (1, 1, 5, '000010/18', '77', '2018', 'PREGÃO ELETRÔNICO', "
        "'PE01', 'Aquisição de MATERIAL de limpeza', 'MENOR PREÇO GLOBAL', '3', 1234.5, 1000, 'S', '2018-04-30')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, NUMPRO, PROCLIC, LICIT, MODLIC, DISCR, COMP, ENVIOTCE, DTENVIO_TCE) "
        "VALUES (2, 1, 6, '000020/17', 'DISPENSA', 'DIS1', 'Obra de pavimentação', '4', 'S', '2018-06-30')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, NUMPRO, PROCLIC, MODLIC, DISCR, COMP, ENVIOTCE, DTENVIO_TCE) "
        "VALUES (3, 2, 7, '000030/18', 'DIS1', 'Serviço de limpeza', '2', 'S', '2018-06-30')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, NUMPRO, PROCLIC, MODLIC, DISCR, COMP, ENVIOTCE, DTENVIO_TCE) "
        "VALUES (4, 4, 8, '000040/18', 'CCO2', 'Merenda escolar', '3', 'S', '2018-05-15')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, NUMPRO, PROCLIC, COMP) VALUES (5, 1, 9, '000050/18', '3')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, NUMPRO, PROCLIC, COMP, ENVIOTCE, DTENVIO_TCE) "
        "VALUES (6, 1, 10, '000060/18', '3', 'X', '2018-04-30')",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, EMPRESA, CADLIC, ENVIOU_TCE, DTENVIO_TCE) "
        "VALUES (101, 1, 1, 'N', 'S', '2018-04-30')",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, EMPRESA, CADLIC, ENVIOU_TCE, DTENVIO_TCE) "
        "VALUES (102, 2, 1, 'N', 'S', '2018-06-30')",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, EMPRESA, CADLIC, ENVIOU_TCE, DTENVIO_TCE) "
        "VALUES (103, 3, 2, 'N', 'S', '2018-06-30')",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, EMPRESA, CADLIC, ENVIOU_TCE, DTENVIO_TCE) "
        "VALUES (104, 4, 4, 'N', 'S', '2018-05-15')",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, EMPRESA) VALUES (105, 5, 1)",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, EMPRESA, CADLIC, ENVIOU_TCE, DTENVIO_TCE) "
        "VALUES (106, 6, 1, 'S', 'X', '2018-04-30')",
        "INSERT INTO CONTRATOS (CODIGO, EMPRESA, PROCLIC, OBJETO, VALCON, ENVIOU_TCE, DTENVIO_TCE) "
        "VALUES ('0001/18', 1, '000010/18', 'Limpeza predial', 1234567.89, 'S', '2018-04-30')",
        "INSERT INTO CONTRATOS (CODIGO, EMPRESA, PROCLIC, OBJETO, ENVIOU_TCE, DTENVIO_TCE) "
        "VALUES ('0002/18', 2, '000030/18', 'Serviço de limpeza', 'S', '2018-06-30')",
        "INSERT INTO CONTRATOS (CODIGO, EMPRESA, OBJETO) VALUES ('0003/18', 1, 'Não enviado')",
        "INSERT INTO CONTRATOS (CODIGO, EMPRESA, PROCLIC, OBJETO, ENVIOU_TCE, DTENVIO_TCE) "
        "VALUES ('0004/18', 4, '000040/18', 'Gêneros alimentícios', 'S', '2018-06-30')",
    };
    // Run one by one through the installation, and init repeats this for every test function and
    // data row, so each test starts from these rows whatever an earlier release wrote.
    for (const QString &s : sql)
        inst.executa(s);
}

// The rows of a query, each as its values joined by "|" (dates dd/mm/yyyy, null empty).
QStringList Le(const QString &sql)
{
    // Reads go through the same connection the windows are opened with, so each check sees what
    // the window has just changed.
    Consulta q(TdmTeste().conexao());
    q.abre(sql);
    QStringList linhas;
    // A query with no rows leaves the list empty; the single-row helpers below then turn that into
    // an empty QString through value(0).
    while (q.proxima()) {
        QStringList valores;
        // Every column becomes text by index, so a sent bid reads as "S|<date>|N" and a released
        // one as "||S".
        for (int i = 0; i < q.colunas().quantidade(); ++i)
            valores.append(q.textoIndice(i));
        linhas.append(valores.join(QLatin1Char('|')));
    }
    return linhas;
}

// One bid's sent mark, send date and CADLIC flag. A bid whose row was deleted reads as "", which
// differs from a released bid's "||S".
QString Licitacao(int nlicitacao)
{
    return Le(QStringLiteral("SELECT ENVIOU_TCE, DTENVIO_TCE, CADLIC FROM CADLICITACAO WHERE NLICITACAO = %1")
                  .arg(nlicitacao))
        .value(0);
}

// A CADLIC row reads as "mark|date", so one with both fields null reads as "|".
QString Cadlic(int numlic)
{
    return Le(QStringLiteral("SELECT ENVIOTCE, DTENVIO_TCE FROM CADLIC WHERE NUMLIC = %1").arg(numlic)).value(0);
}

// The code is written into the SQL between quotes; every call in this file passes a fixed code
// without quotes.
QString Contrato(const QString &codigo)
{
    return Le(QStringLiteral("SELECT ENVIOU_TCE, DTENVIO_TCE FROM CONTRATOS WHERE CODIGO = '%1'").arg(codigo)).value(0);
}

// A field of the rows the grid shows, in order.
QStringList Coluna(GradePesquisa *grade, const QString &campo)
{
    // Each visible proxy row is mapped back to its source row, so the list follows the order and
    // filtering on screen while the value is read from the model by field name.
    QStringList r;
    for (int i = 0; i < grade->proxy()->rowCount(); ++i)
        r.append(grade->modelo()->valor(grade->proxy()->mapToSource(grade->proxy()->index(i, 0)).row(), campo).toString());
    return r;
}

QModelIndex Celula(GradePesquisa *grade, const QString &chave, const QString &valor, const QString &campo)
{
    // Takes the first row holding the value. If the value is missing, indexOf gives -1 and the
    // result is an invalid index, which callers check.
    const int linha = int(Coluna(grade, chave).indexOf(valor));
    // The column number comes from the source model, so this relies on the proxy keeping the
    // model's columns.
    return linha < 0 ? QModelIndex() : grade->proxy()->index(linha, grade->modelo()->coluna(campo));
}

void Seleciona(GradePesquisa *grade, const QString &chave, const QString &valor)
{
    // Uses the key column itself as the cell to make current.
    const QModelIndex celula = Celula(grade, chave, valor, chave);
    QVERIFY2(celula.isValid(), qPrintable(valor));
    // The current index is the row that the menu actions and the release button act on.
    grade->setCurrentIndex(celula);
}

// "objectName=text" for each box: line edits take the text, combo boxes choose the item.
void Preenche(QWidget *janela, const QStringList &caixas)
{
    for (const QString &caixa : caixas) {
        // The name is everything before the first "=". The text is everything after it, so spaces
        // are kept: "edDesc= limpeza " yields " limpeza ".
        const QString nome = caixa.section(QLatin1Char('='), 0, 0);
        const QString texto = caixa.section(QLatin1Char('='), 1);
        // Line edits are tried first, then combo boxes; a name that matches neither fails the
        // test.
        if (auto *edit = janela->findChild<QLineEdit *>(nome))
            edit->setText(texto);
        else if (auto *combo = janela->findChild<QComboBox *>(nome))
            combo->setCurrentIndex(combo->findText(texto));
        else
            QFAIL(qPrintable(nome));
    }
}

// The window's widgets by their object names.
struct Tela
{
    explicit Tela(QWidget *janela)
    {
        // Each member pointer is passed by reference, so AchaFilho can fill it from the child with
        // the given object name.
        const auto acha = [janela](auto *&campo, const char *nome) { AchaFilho(janela, campo, nome); };
        acha(DBGrid3, "DBGrid3");
        acha(DBGrid1, "DBGrid1");
        acha(stLicitacao, "stLicitacao");
        acha(stContrato, "stContrato");
        acha(PageControl1, "PageControl1");
        acha(tsLicitacao, "tsLicitacao");
        acha(tsContrato, "tsContrato");
        acha(edtlicitacao, "edtlicitacao");
        acha(edAno, "edAno");
        acha(edContrato, "edContrato");
        acha(MaskEdit4, "MaskEdit4");
        acha(btnPesquisa, "btnPesquisa");
        acha(btnPesquisaC, "btnPesquisaC");
        acha(cboSituacao, "cboSituacao");
        acha(cboModalidade, "cboModalidade");
    }
    // Every pointer stays null until the constructor looks it up.
    GradePesquisa *DBGrid3 = nullptr, *DBGrid1 = nullptr;
    QLabel *stLicitacao = nullptr, *stContrato = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *tsLicitacao = nullptr, *tsContrato = nullptr;
    QLineEdit *edtlicitacao = nullptr, *edAno = nullptr, *edContrato = nullptr, *MaskEdit4 = nullptr;
    QPushButton *btnPesquisa = nullptr, *btnPesquisaC = nullptr;
    QComboBox *cboSituacao = nullptr, *cboModalidade = nullptr;
};

// Opens the style options the grid paints with.
class DelegadoAberto : public DelegadoSelecaoLicit
{
public:
    using DelegadoSelecaoLicit::DelegadoSelecaoLicit;
    using DelegadoSelecaoLicit::initStyleOption;
};
} // namespace

// Lets FiltroEntidade be a QTest data column and pass through QFETCH.
Q_DECLARE_METATYPE(FiltroEntidade)

class TesteLiberacao : public QObject
{
    Q_OBJECT

private:
    // Recreated in init and reset in cleanup, so nothing carries over between data rows.
    std::unique_ptr<InstalacaoTeste> m_inst;
    std::unique_ptr<GravadorMensagens> m_msgs;
    std::unique_ptr<Tdm> m_tdm;

    // Builds the window on the test connection and gives it the entity filter before it is shown.
    // The size is fixed, so the screenshots and the cell rectangles that clicks aim at depend on
    // it. The returned pointer owns the window, which closes when the test function ends.
    std::unique_ptr<TFrmSelecaoLicit> abre(const FiltroEntidade &filtro)
    {
        auto janela = std::make_unique<TFrmSelecaoLicit>(TdmTeste().conexao());
        janela->defineEmpresa(filtro);
        janela->resize(1200, 560);
        Mostra(janela.get());
        return janela;
    }

private Q_SLOTS:
    // QtTest calls this before every test function and every data row. The installation is seeded
    // before the message recorder and Tdm exist, and the Tdm is registered last, after it is
    // constructed.
    void init()
    {
        m_inst = std::make_unique<InstalacaoTeste>();
        Popula(*m_inst);
        m_msgs = std::make_unique<GravadorMensagens>();
        m_tdm = std::make_unique<Tdm>();
        RegistraTdmTeste(m_tdm.get());
    }

    // Tears down in the reverse of init's order, so the Tdm goes before the recorder and the
    // installation.
    void cleanup()
    {
        m_tdm.reset();
        m_msgs.reset();
        m_inst.reset();
    }

    // One row per filter shape: a single entity, a group, and an entity with no rows. In the group
    // row, entity 4's bid comes first.
    void listasPorEntidade_data()
    {
        QTest::addColumn<FiltroEntidade>("filtro");
        QTest::addColumn<QStringList>("licitacoes");
        QTest::addColumn<QStringList>("contratos");
        QTest::addColumn<QString>("status");
        QTest::newRow("entidade") << kEntidade1 << QStringList{"101", "102"} << QStringList{"0001/18"}
                                  << " Registro 1 de 2";
        QTest::newRow("grupo") << kGrupo14 << QStringList{"104", "101", "102"} << QStringList{"0001/18", "0004/18"}
                               << " Registro 1 de 3";
        // Entity 9 has no rows, so both grids are empty and the status reads "0 de 0".
        QTest::newRow("sem linhas") << FiltroEntidade::Entidade(9) << QStringList{}
                                    << QStringList{} << " Registro 0 de 0";
    }

    void listasPorEntidade()
    {
        QFETCH(FiltroEntidade, filtro);
        QFETCH(QStringList, licitacoes);
        QFETCH(QStringList, contratos);
        QFETCH(QString, status);
        auto janela = abre(filtro);
        Tela ui(janela.get());
        QCOMPARE(janela->windowTitle(), QStringLiteral("Lista de Licitações/Contratos Encerrados e já Enviados ao TCE"));
        // The bids tab is the one shown when the window opens.
        QCOMPARE(ui.PageControl1->currentWidget(), ui.tsLicitacao);
        QCOMPARE(Coluna(ui.DBGrid3, QStringLiteral("NLICITACAO")), licitacoes);
        QCOMPARE(Coluna(ui.DBGrid1, QStringLiteral("CODIGO")), contratos);
        QCOMPARE(ui.stLicitacao->text(), status);
        // Only the group row has three bids, which is enough to reach both ends of the list.
        if (QTest::currentDataTag() == QLatin1String("grupo")) {
            // The wheel moves one row, never past either end.
            const auto roda = [&](int delta) {
                // angleDelta y of -120 is one notch down and moves to the next row; +120 moves
                // back one row.
                QWheelEvent roda(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton,
                                 Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(ui.DBGrid3->viewport(), &roda);
                return ui.stLicitacao->text();
            };
            // Trace from row 1 of 3: two notches down reach row 3, a third keeps it there; three
            // notches up return to row 1 and stop.
            QCOMPARE(roda(-120), QStringLiteral(" Registro 2 de 3"));
            QCOMPARE(roda(-120), QStringLiteral(" Registro 3 de 3"));
            QCOMPARE(roda(-120), QStringLiteral(" Registro 3 de 3"));
            QCOMPARE(roda(120), QStringLiteral(" Registro 2 de 3"));
            QCOMPARE(roda(120), QStringLiteral(" Registro 1 de 3"));
            QCOMPARE(roda(120), QStringLiteral(" Registro 1 de 3"));
            // One capture per tab; the contracts tab has to be current for its grid to appear in
            // the second capture.
            SalvaCaptura(janela.get(), QStringLiteral("liberacao_licitacao.png"));
            ui.PageControl1->setCurrentWidget(ui.tsContrato);
            SalvaCaptura(janela.get(), QStringLiteral("liberacao_contrato.png"));
            // The contracts status counts separately from the bids: 0001/18 and 0004/18 give "1 de
            // 2".
            QCOMPARE(ui.stContrato->text(), QStringLiteral(" Registro 1 de 2"));
        }
    }

    // Each row fills some boxes and lists the bid numbers expected after searching, in grid order.
    void pesquisaLicitacao_data()
    {
        QTest::addColumn<QStringList>("caixas");
        QTest::addColumn<QStringList>("esperadas");
        // With no box filled, the search returns all four sent bids from every entity.
        QTest::newRow("vazia") << QStringList{} << QStringList{"104", "103", "101", "102"};
        // Year 2018 keeps the processes ending in "/18", so 102, whose process is "/17", drops
        // out.
        QTest::newRow("ano 2018 acha /18") << QStringList{"edAno=2018"} << QStringList{"104", "103", "101"};
        QTest::newRow("situacao anulada") << QStringList{"cboSituacao=ANULADA"} << QStringList{"102"};
        QTest::newRow("situacao encerrada") << QStringList{"cboSituacao=ENCERRADA"} << QStringList{"104", "101"};
        // Surrounding spaces and case are ignored: " limpeza " matches "MATERIAL de limpeza" (101)
        // and "Serviço de limpeza" (103).
        QTest::newRow("objeto sem caixa") << QStringList{"edDesc= limpeza "} << QStringList{"103", "101"};
        QTest::newRow("objeto maiusculas") << QStringList{"edDesc=MATERIAL DE"} << QStringList{"101"};
        // Both date bounds include their own day: 101 was sent on the upper bound's day and is
        // still found.
        QTest::newRow("envio desde") << QStringList{"DtEnvioDe=01/06/2018"} << QStringList{"103", "102"};
        QTest::newRow("envio periodo") << QStringList{"DtEnvioDe=01/05/2018", "DtEnvioAte=31/05/2018"}
                                       << QStringList{"104"};
        QTest::newRow("envio ate") << QStringList{"DtEnvioAte=30/04/2018"} << QStringList{"101"};
        // A code padded with a space still finds only 101.
        QTest::newRow("codigo tce") << QStringList{"edCodTCE= 5"} << QStringList{"101"};
        QTest::newRow("modalidade") << QStringList{"cboModalidade=MAT / SERV - CONVITE"} << QStringList{"104"};
        QTest::newRow("processo") << QStringList{"edtlicitacao=000020/17"} << QStringList{"102"};
        // The year box's trailing space is ignored; 77 and 2018 match 101's PROCESSO and
        // PROCESSO_ANO.
        QTest::newRow("processo adm e ano") << QStringList{"edProcAdm=77", "MaskEdit1=2018 "} << QStringList{"101"};
        // Boxes combine: year 2018 leaves 104, 103 and 101; "limpeza" leaves 103 and 101;
        // ENCERRADA leaves 101.
        QTest::newRow("duas caixas") << QStringList{"edAno=2018", "edDesc=limpeza", "cboSituacao=ENCERRADA"}
                                     << QStringList{"101"};
        QTest::newRow("nada") << QStringList{"edDesc=inexistente"} << QStringList{};
    }

    void pesquisaLicitacao()
    {
        QFETCH(QStringList, caixas);
        QFETCH(QStringList, esperadas);
        auto janela = abre(kTodas);
        Tela ui(janela.get());
        Preenche(janela.get(), caixas);
        QTest::mouseClick(ui.btnPesquisa, Qt::LeftButton);
        QCOMPARE(Coluna(ui.DBGrid3, QStringLiteral("NLICITACAO")), esperadas);
        // The status shows "1 de n" when at least one row is found, and "0 de 0" when none is.
        QCOMPARE(ui.stLicitacao->text(), QStringLiteral(" Registro %1 de %2")
                                             .arg(esperadas.isEmpty() ? 0 : 1)
                                             .arg(esperadas.size()));
        // Emptied boxes show every row again.
        for (QLineEdit *caixa : janela->findChildren<QLineEdit *>())
            caixa->clear();
        // Selects the blank situation item, or no item if there is none; the first modality item
        // is taken as the unfiltered choice.
        ui.cboSituacao->setCurrentIndex(ui.cboSituacao->findText(QString()));
        ui.cboModalidade->setCurrentIndex(0);
        // A second search on the same window must clear the earlier filter and return all four
        // bids.
        QTest::mouseClick(ui.btnPesquisa, Qt::LeftButton);
        QCOMPARE(Coluna(ui.DBGrid3, QStringLiteral("NLICITACAO")), (QStringList{"104", "103", "101", "102"}));
    }

    // Same scheme for contracts, searched with their own boxes and button.
    void pesquisaContrato_data()
    {
        QTest::addColumn<QStringList>("caixas");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("vazia") << QStringList{} << QStringList{"0001/18", "0002/18", "0004/18"};
        QTest::newRow("contrato") << QStringList{"edContrato=0004/18"} << QStringList{"0004/18"};
        QTest::newRow("processo") << QStringList{"MaskEdit4=000030/18"} << QStringList{"0002/18"};
        // Upper-case "LIMPEZA" finds "Limpeza predial" and "Serviço de limpeza", so case is
        // ignored here too.
        QTest::newRow("objeto") << QStringList{"MaskEdit9=LIMPEZA"} << QStringList{"0001/18", "0002/18"};
        // A period around the later send day keeps 0002/18 and 0004/18 and drops 0001/18, which
        // was sent earlier.
        QTest::newRow("periodo") << QStringList{"DtEnvioDe1=01/06/2018", "DtEnvioAte1=30/06/2018"}
                                 << QStringList{"0002/18", "0004/18"};
    }

    void pesquisaContrato()
    {
        QFETCH(QStringList, caixas);
        QFETCH(QStringList, esperados);
        auto janela = abre(kTodas);
        Preenche(janela.get(), caixas);
        // Tela looks the widgets up again each time it is built; the three lookups find the same
        // children.
        QTest::mouseClick(Tela(janela.get()).btnPesquisaC, Qt::LeftButton);
        QCOMPARE(Coluna(Tela(janela.get()).DBGrid1, QStringLiteral("CODIGO")), esperados);
        // Every row here finds at least one contract, so the status always starts at record 1.
        QCOMPARE(Tela(janela.get()).stContrato->text(), QStringLiteral(" Registro 1 de %1").arg(esperados.size()));
    }

    // The digit count picks the helper: 6 for processes, 4 for contracts. Each number is
    // zero-padded to that width, and a blank year becomes the last two digits of the exercise year
    // "2018".
    void normalizacao_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("digitos");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("ano do exercicio") << "12    /  " << 6 << "000012/18";
        QTest::newRow("ano digitado") << "12    /17" << 6 << "000012/17";
        // A mask with only the slash, or an empty text, comes back unchanged: no number, nothing
        // to pad.
        QTest::newRow("so a barra") << "      /  " << 6 << "      /  ";
        QTest::newRow("vazio") << "" << 6 << "";
        // Without a slash, the contract still gets "/18" appended after padding "7" to "0007".
        QTest::newRow("contrato sem mascara") << "7" << 4 << "0007/18";
        QTest::newRow("contrato com ano") << "15  /17" << 4 << "0015/17";
    }

    void normalizacao()
    {
        QFETCH(QString, texto);
        QFETCH(int, digitos);
        QFETCH(QString, esperado);
        // Both helpers receive the exercise year as a parameter, so these rows do not read the
        // database.
        QCOMPARE(digitos == 6 ? NormalizaProcesso(texto, QStringLiteral("2018")) : NormalizaContrato(texto, QStringLiteral("2018")),
                 esperado);
    }

    // Typed, then left: the exercise year comes from the installation record.
    void caixasDeProcesso()
    {
        auto janela = abre(kEntidade1);
        Tela ui(janela.get());
        // Typing "12/" and pressing Return pads the number, appends the year and moves the focus
        // to edAno; Up moves it back.
        ui.edtlicitacao->setFocus();
        QTest::keyClicks(ui.edtlicitacao, QStringLiteral("12/"));
        QTest::keyClick(ui.edtlicitacao, Qt::Key_Return);
        QCOMPARE(ui.edtlicitacao->text(), QStringLiteral("000012/18"));
        QCOMPARE(QApplication::focusWidget(), ui.edAno);
        QTest::keyClick(ui.edAno, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), ui.edtlicitacao);

        // On the contracts tab, Down also normalizes the text and moves to the process box. There
        // Tab keeps the typed year 17 rather than the exercise year.
        ui.PageControl1->setCurrentWidget(ui.tsContrato);
        ui.edContrato->setFocus();
        QTest::keyClicks(ui.edContrato, QStringLiteral("7"));
        QTest::keyClick(ui.edContrato, Qt::Key_Down);
        QCOMPARE(ui.edContrato->text(), QStringLiteral("0007/18"));
        QCOMPARE(QApplication::focusWidget(), ui.MaskEdit4);
        QTest::keyClicks(ui.MaskEdit4, QStringLiteral("3/17"));
        QTest::keyClick(ui.MaskEdit4, Qt::Key_Tab);
        QCOMPARE(ui.MaskEdit4->text(), QStringLiteral("000003/17"));
    }

    // A click in the status cell marks the bid "X" in both tables and keeps the send date;
    // other cells, and the cell of a row already "X", change nothing.
    void remarcaPeloStatus()
    {
        auto janela = abre(kEntidade1);
        GradePesquisa *grade = Tela(janela.get()).DBGrid3;
        // Clicks the centre of the cell's on-screen rectangle, the way a user would. A missing row
        // fails inside the lambda.
        const auto clica = [&](const QString &nlicitacao, const QString &campo) {
            const QModelIndex celula = Celula(grade, QStringLiteral("NLICITACAO"), nlicitacao, campo);
            QVERIFY(celula.isValid());
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celula).center());
        };
        // The bid and its CADLIC row start sent, before any click.
        QCOMPARE(Licitacao(101), QStringLiteral("S|30/04/2018|N"));
        QCOMPARE(Cadlic(1), QStringLiteral("S|30/04/2018"));

        // A click on the description only moves the current row to the second of the two rows; the
        // database is unchanged.
        clica(QStringLiteral("102"), QStringLiteral("DISCR"));
        QCOMPARE(Licitacao(102), QStringLiteral("S|30/06/2018|N"));
        QCOMPARE(Tela(janela.get()).stLicitacao->text(), QStringLiteral(" Registro 2 de 2"));

        // The status cell marks bid 101 with "X" and sets its CADLIC flag to "S", and also marks
        // CADLIC row 1 with "X". Both send dates stay. The grid reloads with 101 showing "X", and
        // 102 is untouched.
        clica(QStringLiteral("101"), QStringLiteral("ENVIOU_TCE"));
        QCOMPARE(Licitacao(101), QStringLiteral("X|30/04/2018|S"));
        QCOMPARE(Cadlic(1), QStringLiteral("X|30/04/2018"));
        QCOMPARE(Coluna(grade, QStringLiteral("ENVIOU_TCE")), (QStringList{"X", "S"}));
        QCOMPARE(Licitacao(102), QStringLiteral("S|30/06/2018|N"));

        // A second click on a row already at "X" changes nothing and opens no message box.
        clica(QStringLiteral("101"), QStringLiteral("ENVIOU_TCE"));
        QCOMPARE(Licitacao(101), QStringLiteral("X|30/04/2018|S"));
        QVERIFY(m_msgs->caixas.isEmpty());

        // Now no longer sent: "Desbloquear" refuses it and changes nothing.
        Seleciona(grade, QStringLiteral("NLICITACAO"), QStringLiteral("101"));
        // The release works only on rows still marked "S", so the "X" bid is refused with a plain
        // box. Afterwards the list holds only 102.
        janela->MenuItem3->trigger();
        QCOMPARE(Caixas(*m_msgs), (QList<QStringList>{{"TCE-RS", "Licitação não Enviada ao TCE!!!", "nenhum"}}));
        QCOMPARE(Licitacao(101), QStringLiteral("X|30/04/2018|S"));
        QCOMPARE(Cadlic(1), QStringLiteral("X|30/04/2018"));
        QCOMPARE(Coluna(grade, QStringLiteral("NLICITACAO")), QStringList{"102"});
    }

    // The release asks first (No changes nothing) and says what it released; the window's
    // button does what the grid's menu does.
    void liberaLicitacao()
    {
        auto janela = abre(kEntidade1);
        GradePesquisa *grade = Tela(janela.get()).DBGrid3;
        QCOMPARE(Licitacao(101), QStringLiteral("S|30/04/2018|N"));
        QCOMPARE(Cadlic(1), QStringLiteral("S|30/04/2018"));
        Seleciona(grade, QStringLiteral("NLICITACAO"), QStringLiteral("101"));
        // The question names the selected bid number.
        const QStringList pergunta = {"TCE-RS",
                                      "Deseja desbloquear a licitação 101? Os seus dados voltam a ser informados ao TCE "
                                      "na próxima geração do LicitaCon.",
                                      "pergunta"};
        // No answer is queued in the recorder here, and the bid stays as it was.
        janela->MenuItem3->trigger();
        QCOMPARE(Caixas(*m_msgs), QList<QStringList>{pergunta});
        QCOMPARE(Licitacao(101), QStringLiteral("S|30/04/2018|N"));
        // The boxes are cleared so the next check sees only what the button raises; the queued
        // true answers its question with yes.
        m_msgs->caixas.clear();
        m_msgs->respostas = {true};
        Clica(janela->findChild<QPushButton *>(QStringLiteral("btnDesbloquear")));
        QCOMPARE(Caixas(*m_msgs),
                 (QList<QStringList>{pergunta, {"TCE-RS", "Desbloqueado: a licitação 101.", "informacao"}}));
        // Release nulls the bid's mark and date but keeps its CADLIC flag at "S"; CADLIC row 1
        // loses both fields.
        QCOMPARE(Licitacao(101), QStringLiteral("||S"));
        QCOMPARE(Cadlic(1), QStringLiteral("|"));
        QCOMPARE(Coluna(grade, QStringLiteral("NLICITACAO")), QStringList{"102"});
        QCOMPARE(Tela(janela.get()).stLicitacao->text(), QStringLiteral(" Registro 1 de 1"));
        // Bid 102 and its CADLIC row are untouched, so the release is limited to the selected bid.
        QCOMPARE(Licitacao(102), QStringLiteral("S|30/06/2018|N"));
        QCOMPARE(Cadlic(2), QStringLiteral("S|30/06/2018"));

        // A second window opened meanwhile no longer finds the bid: reopened, it is gone.
        auto segunda = abre(kEntidade1);
        QCOMPARE(Coluna(Tela(segunda.get()).DBGrid3, QStringLiteral("NLICITACAO")), QStringList{"102"});
    }

    // The bid's row vanished behind the window: the first update changes no row, so
    // nothing is written and the user is told.
    void liberaLicitacaoExcluida()
    {
        auto janela = abre(kEntidade1);
        // The row is deleted after the window has loaded, so the grid still shows 102 and the
        // release works on stale data.
        m_inst->executa(QStringLiteral("DELETE FROM CADLICITACAO WHERE NLICITACAO = 102"));
        Seleciona(Tela(janela.get()).DBGrid3, QStringLiteral("NLICITACAO"), QStringLiteral("102"));
        m_msgs->respostas = {true};
        janela->MenuItem3->trigger();
        // mid(1) skips the question box. The error shows that the bid update found no row.
        QCOMPARE(Caixas(*m_msgs).mid(1),
                 (QList<QStringList>{{"TCE-RS",
                                      "Erro:Registro não encontrado ou alterado por outro usuário.\n\nOperação Cancelada!",
                                      "nenhum"}}));
        // CADLIC row 2 keeps its mark, so the second update never ran. The reloaded grid drops the
        // deleted row.
        QCOMPARE(Cadlic(2), QStringLiteral("S|30/06/2018"));
        QCOMPARE(Coluna(Tela(janela.get()).DBGrid3, QStringLiteral("NLICITACAO")), QStringList{"101"});
    }

    // The second update fails: the first one is undone with it.
    void liberaLicitacaoFalhaNoCadlic()
    {
        // A database exception plus a before-update trigger that raises it make any update of
        // CADLIC fail.
        m_inst->executa(QStringLiteral("CREATE EXCEPTION E_TESTE_LIBERACAO 'falha simulada no CADLIC'"));
        m_inst->executa(QStringLiteral("CREATE TRIGGER T_TESTE_CADLIC FOR CADLIC BEFORE UPDATE AS "
                                       "BEGIN EXCEPTION E_TESTE_LIBERACAO; END"));
        auto janela = abre(kEntidade1);
        Seleciona(Tela(janela.get()).DBGrid3, QStringLiteral("NLICITACAO"), QStringLiteral("101"));
        m_msgs->respostas = {true};
        janela->MenuItem3->trigger();
        // Two boxes: the question, then the error carrying the database's text between the "Erro:"
        // prefix and the cancel line.
        QCOMPARE(m_msgs->caixas.size(), 2);
        const QString texto = m_msgs->caixas.at(1).texto;
        QVERIFY2(texto.startsWith(QStringLiteral("Erro:")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("falha simulada no CADLIC")), qPrintable(texto));
        QVERIFY2(texto.endsWith(QStringLiteral("\n\nOperação Cancelada!")), qPrintable(texto));
        // The bid row keeps its mark, so its update, which ran first, was undone along with the
        // failing one; the grid still lists both bids.
        QCOMPARE(Licitacao(101), QStringLiteral("S|30/04/2018|N"));
        QCOMPARE(Cadlic(1), QStringLiteral("S|30/04/2018"));
        QCOMPARE(Coluna(Tela(janela.get()).DBGrid3, QStringLiteral("NLICITACAO")), (QStringList{"101", "102"}));
    }

    void liberaContrato()
    {
        // With the group filter, the contracts grid holds 0001/18 and 0004/18; MenuItem1 is the
        // contract release.
        auto janela = abre(kGrupo14);
        GradePesquisa *grade = Tela(janela.get()).DBGrid1;
        QCOMPARE(Contrato(QStringLiteral("0004/18")), QStringLiteral("S|30/06/2018"));
        Seleciona(grade, QStringLiteral("CODIGO"), QStringLiteral("0004/18"));
        m_msgs->respostas = {true};
        janela->MenuItem1->trigger();
        // Only the last box is checked; the first one is the confirmation question, answered yes
        // by the queued true.
        QCOMPARE(Caixas(*m_msgs).last(), (QStringList{"TCE-RS", "Desbloqueado: o contrato 0004/18.", "informacao"}));
        // The released contract loses its mark and date, the other keeps them, and the reloaded
        // list drops the released one.
        QCOMPARE(Contrato(QStringLiteral("0004/18")), QStringLiteral("|"));
        QCOMPARE(Contrato(QStringLiteral("0001/18")), QStringLiteral("S|30/04/2018"));
        QCOMPARE(Coluna(grade, QStringLiteral("CODIGO")), QStringList{"0001/18"});
        QCOMPARE(Tela(janela.get()).stContrato->text(), QStringLiteral(" Registro 1 de 1"));
    }

    // Values reach the statement bound, never as SQL text: a null, accents, quotes.
    void valoresLigados()
    {
        // executa returns the number of rows changed: entity 1 has 0001/18 and 0003/18, hence 2.
        // The quote and the accent are passed as bound values, and the null QString is stored as
        // SQL null.
        ComTransacaoCurta(TdmTeste().conexao().sql(), [&](TransacaoCurta &t) {
            QCOMPARE(t.executa(QStringLiteral("UPDATE CONTRATOS SET OBJETO = ?, PROCLIC = ? WHERE EMPRESA = ?"),
                               {QStringLiteral("Gêneros d'água"), QString(), QStringLiteral("1")}),
                     2);
            // A statement with a placeholder and no values throws ErroBanco. The macro catches it,
            // so the lambda still ends normally and the earlier update is kept.
            QVERIFY_THROWS_EXCEPTION(ErroBanco, t.executa(QStringLiteral("UPDATE CONTRATOS SET OBJETO = ?"), {}));
        });
        // The bound null reads back as an empty PROCLIC at the end of each row.
        QCOMPARE(Le(QStringLiteral("SELECT CODIGO, OBJETO, PROCLIC FROM CONTRATOS WHERE EMPRESA = 1 ORDER BY 1")),
                 (QStringList{"0001/18|Gêneros d'água|", "0003/18|Gêneros d'água|"}));

        LiberacaoLicitacon liberacao(TdmTeste().conexao());
        // A code full of quotes is compared as a plain value, matches no contract, and gives the
        // not-found error; the three sent contracts keep their mark.
        QCOMPARE(liberacao.liberaContrato(QStringLiteral("'OR'1'='1"), QStringLiteral("S")),
                 QStringLiteral("Erro:Registro não encontrado ou alterado por outro usuário.\n\nOperação Cancelada!"));
        QCOMPARE(Le(QStringLiteral("SELECT COUNT(*) FROM CONTRATOS WHERE ENVIOU_TCE = 'S'")), QStringList{"3"});
    }

    void contratoNaoEnviado()
    {
        // Contract 0003/18 was never sent, so both fields are null.
        QCOMPARE(Contrato(QStringLiteral("0003/18")), QStringLiteral("|"));
        LiberacaoLicitacon liberacao(TdmTeste().conexao());
        // Refused before any write: the text comes back and the row still reads "|".
        QCOMPARE(liberacao.liberaContrato(QStringLiteral("0003/18"), QString()),
                 QStringLiteral("Contrato não Enviado ao TCE!!!"));
        QCOMPARE(Contrato(QStringLiteral("0003/18")), QStringLiteral("|"));
        // An empty list has no sent row to release either.
        auto janela = abre(FiltroEntidade::Entidade(9));
        janela->MenuItem1->trigger();
        QCOMPARE(Caixas(*m_msgs), (QList<QStringList>{{"TCE-RS", "Contrato não Enviado ao TCE!!!", "nenhum"}}));
    }

    // Text colour by situation, amounts and dates as shown.
    void desenhoDasLinhas_data()
    {
        QTest::addColumn<QString>("nlicitacao");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QColor>("cor");
        QTest::addColumn<QColor>("fundo");
        // Text colour follows the situation. The background alternates with the row's position in
        // the list 104, 103, 101, 102: the first and third rows get one shade, the second and
        // fourth the other.
        const QColor navy(0, 0, 128), impar(239, 239, 230), par(247, 247, 239);
        // A bid with no amount shows "0,00"; 101's 1234.5 shows as "1.234,50", with dots for
        // thousands and a comma for decimals.
        QTest::newRow("encerrada") << "104" << "VALORCOT" << "0,00" << navy << impar;
        QTest::newRow("classificada") << "103" << "SITUACAO" << "CLASSIFICADA" << QColor(Qt::black) << par;
        QTest::newRow("valor") << "101" << "VALORCOT" << "1.234,50" << navy << impar;
        QTest::newRow("data") << "101" << "DTENVIO_TCE" << "30/04/2018" << navy << impar;
        QTest::newRow("anulada") << "102" << "SITUACAO" << "ANULADA" << QColor(Qt::red) << par;
        // The status cell shows no text but still takes the row's colour.
        QTest::newRow("status sem texto") << "102" << "ENVIOU_TCE" << "" << QColor(Qt::red) << par;
    }

    void desenhoDasLinhas()
    {
        QFETCH(QString, nlicitacao);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QColor, cor);
        QFETCH(QColor, fundo);
        auto janela = abre(kTodas);
        GradePesquisa *grade = Tela(janela.get()).DBGrid3;
        // With no current row and no selection, no cell is styled as selected, so the colours read
        // are those of the row itself.
        grade->setCurrentIndex(QModelIndex());
        grade->clearSelection();
        // A separate delegate in bids mode over the same grid. DelegadoAberto exposes
        // initStyleOption, so the option can be read without painting.
        DelegadoAberto delegado(grade, DelegadoSelecaoLicit::Licitacoes);
        QStyleOptionViewItem opcao;
        // Starts from the grid's palette and state, as painting would; initStyleOption then sets
        // the text, colour and background for the cell.
        opcao.initFrom(grade);
        delegado.initStyleOption(&opcao, Celula(grade, QStringLiteral("NLICITACAO"), nlicitacao, campo));
        QCOMPARE(opcao.text, texto);
        QCOMPARE(opcao.palette.color(QPalette::Text), cor);
        QCOMPARE(opcao.backgroundBrush.color(), fundo);
    }

    // Contracts use the same number format: 1234567.89 shows as "1.234.567,89", and the row is
    // drawn in navy.
    void amountsDosContratos()
    {
        auto janela = abre(kEntidade1);
        GradePesquisa *grade = Tela(janela.get()).DBGrid1;
        DelegadoAberto delegado(grade, DelegadoSelecaoLicit::Contratos);
        QStyleOptionViewItem opcao;
        opcao.initFrom(grade);
        delegado.initStyleOption(&opcao, Celula(grade, QStringLiteral("CODIGO"), QStringLiteral("0001/18"),
                                                QStringLiteral("VALCON")));
        QCOMPARE(opcao.text, QStringLiteral("1.234.567,89"));
        QCOMPARE(opcao.palette.color(QPalette::Text), QColor(0, 0, 128));
    }
};

// Builds the application object and runs every private slot, calling init and cleanup around each
// test function and data row. The class is declared in this .cpp file, so its moc output is
// included at the end.
QTEST_MAIN(TesteLiberacao)
#include "test_liberacao.moc"
