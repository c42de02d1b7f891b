// The three budget-unit relationship editors with real widgets: what each shows, the checks on
// typed codes, replication, the filter, saves with the database read before and after, two
// users on one row, the listings and the main window's buttons.
#include "JanelasTeste.h"
#include "Fixtures.h"
#include "GradeTeste.h"

#include "janelas/GradePesquisa.h"
#include "janelas/MensagensJanela.h"
#include "data/Consulta.h"
#include "janelas/ImprimeRelatorio.h"
#include "relacionamentos/janelas/GradeEdicao.h"
#include "relacionamentos/janelas/URelacionaUniOrcam.h"

#include <QBuffer>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Selects which editor Cria builds; the data tables carry it as int(...).
enum Tipo { Orgaos, Receitas, Entidades };

// Entity 2's code is NULL and entity 3's is '' so that both count as not filled. Revenue
// 1722.01.01 is invalid ('N'), so its sheet 12 shows no name. The '90' unit is in the table but
// appears in neither the grid nor the unit lists.
void Popula(InstalacaoTeste &inst)
{
    for (const char *sql : {
             "INSERT INTO CADCLI (EMPRESA, MEXER, CLNT1, CGC, ENDERE) VALUES (1, '2018', "
             "'PREFEITURA MUNICIPAL DE TESTE', '12.345.678/0001-95', 'RUA DA MATRIZ, 100')",
             "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TIPO_TCE4) VALUES (1, 'PREFEITURA', 1, '0201')",
             "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TIPO_TCE4) VALUES (2, 'CAMARA', 2, NULL)",
             "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TIPO_TCE4) VALUES (3, 'RPPS', 3, '')",
             "INSERT INTO TABUNIDADE VALUES ('01', '01', '01', '010101', 'CAMARA MUNICIPAL', '02')",
             "INSERT INTO TABUNIDADE VALUES ('02', '02', '00', '020200', 'GABINETE', NULL)",
             "INSERT INTO TABUNIDADE VALUES ('02', '02', '01', '020201', 'SECRETARIA DE ADMINISTRACAO', '')",
             "INSERT INTO TABUNIDADE VALUES ('02', '03', '01', '020301', 'SECRETARIA DA SAUDE', '04')",
             "INSERT INTO TABUNIDADE VALUES ('90', '90', '01', '909001', 'RESERVA', NULL)",
             "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1112.01.00', 'IPTU', 'S')",
             "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1113.05.00', 'ISS', 'S')",
             "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1722.01.01', 'FPM', 'N')",
             "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, TIPO_TCE) VALUES (10, '1112.01.00', 1, NULL)",
             "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, TIPO_TCE) VALUES (11, '1113.05.00', 1, '0201')",
             "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, TIPO_TCE) VALUES (12, '1722.01.01', 1, NULL)",
             "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, TIPO_TCE) VALUES (20, '1112.01.00', 2, '0101')"})
        inst.executa(QString::fromUtf8(sql));
}

// Rows of a query as "a|b|c", a null shown as <null>.
QStringList Le(const QString &sql)
{
    // Reads through the test connection, the same database the editors save to, so a save shows up
    // here at once.
    Consulta q(TdmTeste().conexao());
    q.abre(sql);
    QStringList r;
    while (q.proxima()) {
        QStringList campos;
        // The column count comes from the result's record, so the same helper serves queries of
        // any width.
        for (int i = 0; i < q.registro().count(); ++i)
            campos.append(q.valorIndice(i).isNull() ? QStringLiteral("<null>") : q.valorIndice(i).toString());
        r.append(campos.join(QLatin1Char('|')));
    }
    return r;
}

// Sheet and its unit code, ordered by sheet, for checking what a save wrote.
QStringList Receitas_() { return Le(QStringLiteral("SELECT FICHA, TIPO_TCE FROM RECDIS ORDER BY FICHA")); }
QStringList Entidades_() { return Le(QStringLiteral("SELECT EMPRESA, TIPO_TCE4 FROM TABEMPRESA ORDER BY EMPRESA")); }
// Organ and unit concatenated, so SECRETARIA DA SAUDE reads as "0301|04".
QStringList Orgaos_() { return Le(QStringLiteral("SELECT ORGAO || UNIDADE, CODTCE FROM TABUNIDADE ORDER BY CODLO")); }

// Any tipo other than Orgaos or Receitas builds the entity editor; without a connection, the test
// Tdm's connection is used.
std::unique_ptr<RelacionamentoUnidade> Cria(int tipo, Conexao *conexao = nullptr)
{
    switch (tipo) {
    case Orgaos:
        return std::make_unique<TFrmRelacionaUniOrcam>(conexao ? *conexao : TdmTeste().conexao());
    case Receitas:
        return std::make_unique<TFrmRelacionaRecUniOrcam>(conexao ? *conexao : TdmTeste().conexao());
    default:
        return std::make_unique<TFrmRelacionaEntUniOrcam>(conexao ? *conexao : TdmTeste().conexao());
    }
}

// The editor's child widgets, looked up by object name, that the tests click and read.
struct Tela
{
    explicit Tela(QWidget *janela)
    {
        AchaFilho(janela, DBGrid1, "DBGrid1");
        AchaFilho(janela, memoRelaciona, "memoRelaciona");
        AchaFilho(janela, CheckVazios, "CheckVazios");
        AchaFilho(janela, BtnImprimir, "BtnImprimir");
        AchaFilho(janela, btnOK, "btnOK");
        AchaFilho(janela, btncancelar, "btncancelar");
        AchaFilho(janela, pTitulo, "pTitulo");
    }
    GradeEdicao *DBGrid1 = nullptr;
    QPlainTextEdit *memoRelaciona = nullptr;
    QCheckBox *CheckVazios = nullptr;
    QPushButton *BtnImprimir = nullptr, *btnOK = nullptr, *btncancelar = nullptr;
    QLabel *pTitulo = nullptr;
};

// Presses "Imprimir" and closes the preview it opens; the preview's title.
QString Imprime(QPushButton *imprimir)
{
    // The handler is registered before the click because the preview is modal and Clica does not
    // return until it closes. If no modal opens, the result is empty.
    QString previa;
    AoAbrirModal([&previa](QWidget *modal) {
        previa = modal->windowTitle();
        modal->close();
    });
    Clica(imprimir);
    return previa;
}

// Title, text and kind, in the form Caixas returns each recorded box.
const QStringList kSalvo = {QStringLiteral("Atenção"), QStringLiteral("Alteração Salva Com Sucesso!"),
                            QStringLiteral("informacao")};
const QStringList kReplicar = {QStringLiteral("Atenção"),
                               QStringLiteral("Deseja replicar a Unidade Orçamentária para outras Receitas da mesma "
                                              "entidade?"),
                               QStringLiteral("pergunta")};
} // namespace

class TesteRelacionamentos : public QObject
{
    Q_OBJECT

    BancoTeste m_banco;

    // A fixed size so the saved screen captures come out alike from run to run.
    std::unique_ptr<RelacionamentoUnidade> abre(int tipo, Conexao *conexao = nullptr)
    {
        auto janela = Cria(tipo, conexao);
        janela->resize(1000, 620);
        Mostra(janela.get());
        return janela;
    }

    // Types a code into a row's code cell and presses Enter, as the user does.
    static void digita(Tela &ui, int linha, const QString &texto)
    {
        // The first editable column is the code column. The model row is mapped through the grid's
        // proxy, because filter and sort make the screen rows differ from model rows.
        EdicaoGrade *e = ui.DBGrid1->edicao();
        const int coluna = e->coluna(ui.DBGrid1->edicao()->definicao().editaveis.first());
        ui.DBGrid1->setFocus();
        ui.DBGrid1->setCurrentIndex(ui.DBGrid1->proxy()->mapFromSource(e->index(linha, coluna)));
        // F2 opens the cell editor, which takes the focus and is found through focusWidget.
        QTest::keyClick(ui.DBGrid1, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        // Selecting everything first makes the typed text replace the old code instead of being
        // added to it.
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        // Waits until the editor has closed, which is when the typed value has been offered to the
        // model.
        QTRY_VERIFY(!QApplication::focusWidget() || !qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        // The code's own reaction (the replication question) comes on the next turn.
        QTest::qWait(20);
    }

private Q_SLOTS:
    void init() { m_banco.abre(Popula); }

    void cleanup()
    {
        m_banco.fecha();
    }

    void aparencia_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QStringList>("vazias");
        QTest::addColumn<QStringList>("memo");
        QTest::addColumn<QString>("captura");
        // The unit list shown for revenues and entities holds the four units of the grid; '90' is
        // not among them.
        const QStringList unidades = {"0101 - CAMARA MUNICIPAL", "0200 - GABINETE",
                                      "0201 - SECRETARIA DE ADMINISTRACAO", "0301 - SECRETARIA DA SAUDE"};
        QTest::newRow("orgaos")
            << int(Orgaos) << "  Relacionamento dos Códigos da Unidade Orçamentária com os Códigos do SIAPC"
            << "   Relacionamento de Unidade Orçamentária"
            << QStringList{"Poder", "Orgão", "Unidade", "Identificador", "Nome"} << "NOME"
            << QStringList{"CAMARA MUNICIPAL", "GABINETE", "SECRETARIA DE ADMINISTRACAO", "SECRETARIA DA SAUDE"}
            << QStringList{"GABINETE", "SECRETARIA DE ADMINISTRACAO"}
            << QStringList{"01 - Prefeitura Municipal", "02 - Câmara Municipal", "03 - Secretaria da Educação",
                           "04 - Secretaria da Saúde", "05 - RPPS (exceto Autarquia) ",
                           "06 - Autarquia (exceto RPPS) ", "07 - Autarquia (RPPS)", "08 - Fundação",
                           "09 - Empresa Estatal Dependente", "10 - Empresa Estatal Não Dependente",
                           "11 - Consórcio", "12 - Outras"}
            << "relaciona_orgaos.png";
        QTest::newRow("receitas")
            << int(Receitas) << "  Relacionamento dos Códigos da Receita com suas Respectivas Unidades Orçamentárias"
            << "   Relacionamento de Unidade Orçamentária da Receita"
            << QStringList{"Empresa", "Ficha", "Código Receita", "Nome", "Un. Orçam."} << "FICHA"
            << QStringList{"10", "20", "11", "12"} << QStringList{"10", "12"} << unidades << "relaciona_receitas.png";
        QTest::newRow("entidades")
            << int(Entidades) << "  Relacionamento das Entidades com suas Respectivas Unidades Orçamentárias"
            << "   Relacionamento de Unidade Orçamentária da Entidade" << QStringList{"Empresa", "Nome", "Un. Orçam."}
            << "EMPRESA" << QStringList{"1", "2", "3"} << QStringList{"2", "3"} << unidades
            << "relaciona_entidades.png";
    }

    // Caption, titles, legend, rows with and without the "not filled" filter; no row can be added.
    void aparencia()
    {
        QFETCH(int, tipo);
        QFETCH(QString, legenda);
        QFETCH(QString, titulo);
        QFETCH(QStringList, titulos);
        QFETCH(QString, campo);
        QFETCH(QStringList, linhas);
        QFETCH(QStringList, vazias);
        QFETCH(QStringList, memo);
        QFETCH(QString, captura);
        auto janela = abre(tipo);
        Tela ui(janela.get());
        QCOMPARE(janela->windowTitle(), legenda);
        QCOMPARE(ui.pTitulo->text(), titulo);
        QCOMPARE(ui.CheckVazios->text(), QStringLiteral("Mostrar Somente os NÃO preenchidos"));
        QCOMPARE(ui.CheckVazios->toolTip(),
                 QStringLiteral("Se checado, filtra todos as Unidades Orçamentárias NÃO parametrizadas."));
        QCOMPARE(ui.BtnImprimir->text(), QStringLiteral("&Imprimir"));
        QCOMPARE(ui.btnOK->text(), QStringLiteral("&OK"));
        QCOMPARE(ui.btncancelar->text(), QStringLiteral("&Voltar"));
        QStringList vistos;
        // Walks the header by visual position and maps each to its logical column, so the titles
        // come in screen order and hidden columns are skipped.
        for (int c = 0; c < ui.DBGrid1->model()->columnCount(); ++c) {
            const int visual = ui.DBGrid1->horizontalHeader()->logicalIndex(c);
            if (!ui.DBGrid1->isColumnHidden(visual))
                vistos.append(ui.DBGrid1->model()->headerData(visual, Qt::Horizontal).toString());
        }
        QCOMPARE(vistos, titulos);
        // The memo's legend is compared line by line, trailing spaces included.
        QCOMPARE(ui.memoRelaciona->toPlainText().split(QLatin1Char('\n')), memo);
        QVERIFY(ui.memoRelaciona->isReadOnly());
        QCOMPARE(Coluna(ui.DBGrid1, campo), linhas);
        // Sheet 12's revenue is marked invalid, so its name cell is empty although RECTAB has a
        // name for it.
        if (tipo == Receitas) // the name only of valid revenue accounts
            QCOMPARE(Coluna(ui.DBGrid1, QStringLiteral("NOMRE")), (QStringList{"IPTU", "IPTU", "ISS", ""}));

        // Only the code is editable.
        EdicaoGrade *e = janela->CdsGrid();
        // Every described column is checked on the first row: only the one named campoCodigo may
        // be edited.
        for (const auto &[nome, rotulo] : janela->descricao().colunas)
            QCOMPARE(bool(e->flags(e->index(0, e->coluna(nome))) & Qt::ItemIsEditable),
                     nome == janela->descricao().campoCodigo);

        // Neither Insert nor moving past the last row adds a row.
        ui.DBGrid1->setFocus();
        // Starts on the last row, so Down would go past the end if the grid allowed appending.
        ui.DBGrid1->setCurrentIndex(ui.DBGrid1->proxy()->index(ui.DBGrid1->proxy()->rowCount() - 1, 0));
        QTest::keyClick(ui.DBGrid1, Qt::Key_Insert);
        QTest::keyClick(ui.DBGrid1, Qt::Key_Down);
        QCOMPARE(e->rowCount(), linhas.size());
        SalvaCaptura(janela.get(), captura);

        // The filter is switched on and then off again, which must bring back the full list in the
        // same order.
        Clica(ui.CheckVazios);
        QCOMPARE(Coluna(ui.DBGrid1, campo), vazias);
        Clica(ui.CheckVazios);
        QCOMPARE(Coluna(ui.DBGrid1, campo), linhas);
        // Showing, filtering and trying to add rows produces no box.
        QVERIFY(m_banco.msgs->caixas.isEmpty());
    }

    void cores_data()
    {
        // registro alternates the row colour between odd and even. A filled code cell keeps one
        // colour whether or not it is selected, and a code of only spaces is coloured the same as
        // a null one.
        QTest::addColumn<int>("registro");
        QTest::addColumn<bool>("codigo");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<bool>("selecionada");
        QTest::addColumn<QColor>("cor");
        QTest::newRow("impar") << 1 << false << QVariant(QStringLiteral("X")) << false << QColor(218, 218, 197);
        QTest::newRow("par") << 2 << false << QVariant(QStringLiteral("X")) << false << QColor(249, 249, 247);
        QTest::newRow("atual") << 2 << false << QVariant(QStringLiteral("X")) << true << QColor(247, 222, 156);
        QTest::newRow("codigo") << 1 << true << QVariant(QStringLiteral("0201")) << false << QColor(192, 220, 192);
        QTest::newRow("codigo atual") << 2 << true << QVariant(QStringLiteral("02")) << true << QColor(192, 220, 192);
        QTest::newRow("codigo branco") << 1 << true << QVariant(QStringLiteral("  ")) << false << QColor(255, 128, 128);
        QTest::newRow("codigo nulo") << 2 << true << QVariant() << true << QColor(255, 128, 128);
    }

    void cores()
    {
        QFETCH(int, registro);
        QFETCH(bool, codigo);
        QFETCH(QVariant, valor);
        QFETCH(bool, selecionada);
        QFETCH(QColor, cor);
        QCOMPARE(RelacionamentoUnidade::CorCelula(registro, codigo, valor, selecionada), cor);
    }

    // The body identifier takes "01" to "12" only; a refused one keeps the previous value.
    // The save commits; "Voltar" drops what was not saved.
    void identificador()
    {
        auto janela = abre(Orgaos);
        Tela ui(janela.get());
        EdicaoGrade *e = janela->CdsGrid();
        // Le tells null from empty: GABINETE is NULL, while ADMINISTRACAO holds ''.
        const QStringList antes = {"0101|02", "0200|<null>", "0201|", "0301|04", "9001|<null>"};
        QCOMPARE(Orgaos_(), antes);
        QCOMPARE(ui.DBGrid1->delegado()->lista(QStringLiteral("CODTCE")),
                 (QStringList{"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"}));
        const int gabinete = Linha(e, QStringLiteral("NOME"), QStringLiteral("GABINETE"));
        const int saude = Linha(e, QStringLiteral("NOME"), QStringLiteral("SECRETARIA DA SAUDE"));
        const QStringList recusa = {QStringLiteral("Erro"),
                                    QStringLiteral("Intervalo de valor permitido é de: \"01\" à \"12\"!"),
                                    QStringLiteral("erro")};
        // "13" and "00" are out of range, "1" lacks the second digit and "AB" is not a number;
        // each shows one error box and leaves "04" in place.
        for (const char *invalido : {"13", "00", "1", "AB"}) {
            m_banco.msgs->caixas.clear();
            QVERIFY(!e->defineValor(saude, QStringLiteral("CODTCE"), QString::fromLatin1(invalido)));
            QCOMPARE(Caixas(*m_banco.msgs), QList<QStringList>{recusa});
            QCOMPARE(e->valor(saude, QStringLiteral("CODTCE")).toString(), QStringLiteral("04"));
        }
        m_banco.msgs->caixas.clear();
        // Accepted values stay on screen only; the database keeps "antes" until OK.
        QVERIFY(e->defineValor(gabinete, QStringLiteral("CODTCE"), QStringLiteral("01")));
        // An empty value is accepted and clears the code; after the save it reads back as NULL
        // ("0301|<null>").
        QVERIFY(e->defineValor(saude, QStringLiteral("CODTCE"), QString()));
        QVERIFY(m_banco.msgs->caixas.isEmpty());
        QCOMPARE(Orgaos_(), antes);

        Clica(ui.btnOK);
        QCOMPARE(Caixas(*m_banco.msgs), QList<QStringList>{kSalvo});
        QCOMPARE(Orgaos_(), (QStringList{"0101|02", "0200|01", "0201|", "0301|<null>", "9001|<null>"}));
        // After the save nothing is pending, so the next edit is the only one "Voltar" has to ask
        // about.
        QVERIFY(!e->temAlteracoes());

        // leaving with an edit not saved, once the user says so
        QVERIFY(e->defineValor(gabinete, QStringLiteral("CODTCE"), QStringLiteral("12")));
        // The recorded answer Yes confirms leaving without saving; the "12" is dropped and the
        // database keeps "01".
        m_banco.msgs->respostas = {true};
        Clica(ui.btncancelar);
        QVERIFY(!janela->isVisible());
        QCOMPARE(janela->result(), int(QDialog::Rejected));
        QCOMPARE(Orgaos_(), (QStringList{"0101|02", "0200|01", "0201|", "0301|<null>", "9001|<null>"}));
    }

    // A synthetic unit ("0100") or one that does not exist is refused with its message and no
    // question; an analytic one is taken, the replication question answered No leaves it pending for "OK".
    void receitaAnalitica()
    {
        auto janela = abre(Receitas);
        Tela ui(janela.get());
        // Key presses in digita go to the focused widget, so the window must be active before
        // typing.
        janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(janela.get()));
        EdicaoGrade *e = janela->CdsGrid();
        const QStringList antes = {"10|<null>", "11|0201", "12|<null>", "20|0101"};
        const int ficha10 = Linha(e, QStringLiteral("FICHA"), QStringLiteral("10"));

        // The rejected code leaves the cell null and nothing pending, so a later OK would write
        // nothing for it.
        digita(ui, ficha10, QStringLiteral("0100"));
        QCOMPARE(Caixas(*m_banco.msgs), (QList<QStringList>{{QStringLiteral("Atenção"),
                                                              QStringLiteral("A Unidade Orçamentária deve ser analítica!"),
                                                              QStringLiteral("informacao")}}));
        QVERIFY(e->valor(ficha10, QStringLiteral("TIPO_TCE")).isNull());
        QVERIFY(!e->temAlteracoes());

        // a unit that does not exist is refused, naming those that do
        m_banco.msgs->caixas.clear();
        // The refusal lists the units that can be chosen, 0101, 0200, 0201 and 0301, and leaves
        // nothing pending.
        digita(ui, ficha10, QStringLiteral("7777"));
        QCOMPARE(Caixas(*m_banco.msgs),
                 (QList<QStringList>{{QStringLiteral("Atenção"),
                                      QStringLiteral("A Unidade Orçamentária 7777 não existe. Informe uma destas: 0101, "
                                                     "0200, 0201, 0301."),
                                      QStringLiteral("informacao")}}));
        QVERIFY(!e->temAlteracoes());

        m_banco.msgs->caixas.clear();
        // The accepted code asks the replication question; with no recorded answer it is treated
        // as No, so the code waits for OK and the database still reads "antes".
        digita(ui, ficha10, QStringLiteral("0101"));
        QCOMPARE(Caixas(*m_banco.msgs), QList<QStringList>{kReplicar});
        QCOMPARE(e->valor(ficha10, QStringLiteral("TIPO_TCE")).toString(), QStringLiteral("0101"));
        QCOMPARE(Receitas_(), antes);
        SalvaCaptura(janela.get(), QStringLiteral("relaciona_receitas_editada.png"));

        m_banco.msgs->caixas.clear();
        Clica(ui.btnOK);
        QCOMPARE(Caixas(*m_banco.msgs), QList<QStringList>{kSalvo});
        QCOMPARE(Receitas_(), (QStringList{"10|0101", "11|0201", "12|<null>", "20|0101"}));
    }

    // Yes to the question sets the unit of every sheet of that entity at once and reads the grid
    // again; pending edits of other entities' sheets stay on screen, those of the same entity
    // give way to the replicated unit.
    void replicacao()
    {
        auto janela = abre(Receitas);
        Tela ui(janela.get());
        EdicaoGrade *e = janela->CdsGrid();
        // Answers in the order the questions come: No for sheet 20, No for sheet 10, Yes for sheet
        // 12.
        m_banco.msgs->respostas = {false, false, true};
        QVERIFY(e->defineValor(Linha(e, QStringLiteral("FICHA"), QStringLiteral("20")), QStringLiteral("TIPO_TCE"),
                               QStringLiteral("0301")));
        // The question is asked on a later event-loop turn, so each edit waits for its question
        // before the next one.
        QTest::qWait(20);
        QVERIFY(e->defineValor(Linha(e, QStringLiteral("FICHA"), QStringLiteral("10")), QStringLiteral("TIPO_TCE"),
                               QStringLiteral("0301")));
        QTest::qWait(20);
        QCOMPARE(Receitas_(), (QStringList{"10|<null>", "11|0201", "12|<null>", "20|0101"}));
        QVERIFY(e->defineValor(Linha(e, QStringLiteral("FICHA"), QStringLiteral("12")), QStringLiteral("TIPO_TCE"),
                               QStringLiteral("0201")));
        // QTRY because the third question, and the replication it triggers, come on a later turn.
        QTRY_COMPARE(m_banco.msgs->caixas.size(), 3);
        QCOMPARE(Caixas(*m_banco.msgs), (QList<QStringList>{kReplicar, kReplicar, kReplicar}));
        // Yes writes 0201 at once to every sheet of entity 1 (10, 11, 12); sheet 20, of entity 2,
        // is not touched in the database.
        QCOMPARE(Receitas_(), (QStringList{"10|0201", "11|0201", "12|0201", "20|0101"}));
        QCOMPARE(Coluna(ui.DBGrid1, QStringLiteral("FICHA")), (QStringList{"10", "20", "11", "12"}));
        // Sheet 20 still shows its own pending 0301. Sheet 10's pending 0301 was replaced by the
        // replicated 0201 and is no longer marked as changed.
        QCOMPARE(Coluna(ui.DBGrid1, QStringLiteral("TIPO_TCE")), (QStringList{"0201", "0301", "0201", "0201"}));
        QVERIFY(e->alterada(Linha(e, QStringLiteral("FICHA"), QStringLiteral("20"))));
        QVERIFY(!e->alterada(Linha(e, QStringLiteral("FICHA"), QStringLiteral("10"))));

        m_banco.msgs->caixas.clear();
        Clica(ui.btnOK);
        QCOMPARE(Caixas(*m_banco.msgs), QList<QStringList>{kSalvo});
        // OK writes the one edit still pending, sheet 20's 0301.
        QCOMPARE(Receitas_(), (QStringList{"10|0201", "11|0201", "12|0201", "20|0301"}));
    }

    // The question is the program's own box: Enter, pressed out of habit, answers No, and
    // nothing is replicated.
    void replicacaoEnterDizNao()
    {
        auto janela = abre(Receitas);
        EdicaoGrade *e = janela->CdsGrid();
        // A real message service instead of the recorder, so an actual QMessageBox opens and can
        // be answered by key.
        MensagensJanela caixas;
        DefineServicoMensagens(&caixas);
        QString pergunta;
        AoAbrirModal([&](QWidget *modal) {
            auto *caixa = qobject_cast<QMessageBox *>(modal);
            QVERIFY(caixa);
            pergunta = caixa->text();
            SalvaCaptura(caixa, QStringLiteral("pergunta_replicar.png"));
            // Return answers the box's default button, which the final checks show to be No.
            QTest::keyClick(caixa, Qt::Key_Return);
        });
        QVERIFY(e->defineValor(Linha(e, QStringLiteral("FICHA"), QStringLiteral("12")), QStringLiteral("TIPO_TCE"),
                               QStringLiteral("0201")));
        QTRY_VERIFY(!pergunta.isEmpty());
        // The recorder is put back before the comparisons, since a failing QCOMPARE returns and
        // would leave the real boxes for later tests.
        DefineServicoMensagens(m_banco.msgs.get());
        QCOMPARE(pergunta, kReplicar[1]);
        // Nothing was replicated, and sheet 12's own edit is still only on screen.
        QCOMPARE(Receitas_(), (QStringList{"10|<null>", "11|0201", "12|<null>", "20|0101"}));
    }

    // With the filter set, a saved code leaves its row on screen until the next read; edits not
    // saved survive a change of filter.
    void filtroVazios()
    {
        auto janela = abre(Entidades);
        Tela ui(janela.get());
        EdicaoGrade *e = janela->CdsGrid();
        Clica(ui.CheckVazios);
        QCOMPARE(Coluna(ui.DBGrid1, QStringLiteral("EMPRESA")), (QStringList{"2", "3"}));
        // Row 2 is filled and saved while the filter is on.
        QVERIFY(e->defineValor(Linha(e, QStringLiteral("EMPRESA"), QStringLiteral("2")), QStringLiteral("TIPO_TCE4"),
                               QStringLiteral("0101")));
        Clica(ui.btnOK);
        QCOMPARE(Caixas(*m_banco.msgs), QList<QStringList>{kSalvo});
        QCOMPARE(Entidades_(), (QStringList{"1|0201", "2|0101", "3|"}));
        // The saved row stays on screen because the filter is only applied again on the next read.
        QCOMPARE(Coluna(ui.DBGrid1, QStringLiteral("EMPRESA")), (QStringList{"2", "3"}));

        // Five characters are typed, and the cell keeps four: the grid and the database both show
        // "0301".
        QVERIFY(e->defineValor(Linha(e, QStringLiteral("EMPRESA"), QStringLiteral("3")), QStringLiteral("TIPO_TCE4"),
                               QStringLiteral("03015")));
        // Each click on the filter reads the grid again, and entity 3's edit survives both reads.
        Clica(ui.CheckVazios);
        QCOMPARE(Coluna(ui.DBGrid1, QStringLiteral("EMPRESA")), (QStringList{"1", "2", "3"}));
        QCOMPARE(Coluna(ui.DBGrid1, QStringLiteral("TIPO_TCE4")), (QStringList{"0201", "0101", "0301"}));
        // The new read drops entity 2, now filled. Entity 3 is still empty in the database, so it
        // stays even though its pending edit shows a code.
        Clica(ui.CheckVazios);
        QCOMPARE(Coluna(ui.DBGrid1, QStringLiteral("EMPRESA")), (QStringList{"3"}));
        m_banco.msgs->caixas.clear();
        Clica(ui.btnOK);
        QCOMPARE(Caixas(*m_banco.msgs), QList<QStringList>{kSalvo});
        QCOMPARE(Entidades_(), (QStringList{"1|0201", "2|0101", "3|0301"}));
    }

    // Two users, two connections, one entity: the second save is told, nothing of the first is
    // lost, and the second user's edits stay on screen.
    void doisUsuarios()
    {
        // A second named connection to the same database gives the second editor its own session.
        Conexao outra(QStringLiteral("SEGUNDO_USUARIO"));
        outra.defineBanco(m_banco.inst->banco());
        auto primeira = abre(Entidades);
        // Both editors read the rows before either saves, so the second one holds entity 2 as
        // null.
        auto segunda = abre(Entidades, &outra);
        Tela ui1(primeira.get()), ui2(segunda.get());
        EdicaoGrade *e1 = primeira->CdsGrid(), *e2 = segunda->CdsGrid();

        QVERIFY(e1->defineValor(Linha(e1, QStringLiteral("EMPRESA"), QStringLiteral("2")), QStringLiteral("TIPO_TCE4"),
                                QStringLiteral("0101")));
        Clica(ui1.btnOK);
        QCOMPARE(Caixas(*m_banco.msgs), QList<QStringList>{kSalvo});

        QVERIFY(e2->defineValor(Linha(e2, QStringLiteral("EMPRESA"), QStringLiteral("3")), QStringLiteral("TIPO_TCE4"),
                                QStringLiteral("0301")));
        QVERIFY(e2->defineValor(Linha(e2, QStringLiteral("EMPRESA"), QStringLiteral("2")), QStringLiteral("TIPO_TCE4"),
                                QStringLiteral("0200")));
        m_banco.msgs->caixas.clear();
        // The second save finds that row 2 changed after it was read and writes nothing at all;
        // entity 3's 0301 is not saved either.
        Clica(ui2.btnOK);
        QCOMPARE(Caixas(*m_banco.msgs),
                 (QList<QStringList>{{QStringLiteral("Atenção"),
                                      QStringLiteral("O registro \"2\" foi alterado ou excluído por outro usuário depois "
                                                     "de ser lido.\r\rNada foi gravado e as suas alterações continuam na "
                                                     "tela.\r\rPara ver o valor atual, marque ou desmarque \"Mostrar "
                                                     "Somente os NÃO preenchidos\": as outras alterações continuam na "
                                                     "tela."),
                                      QStringLiteral("aviso")}}));
        QCOMPARE(Entidades_(), (QStringList{"1|0201", "2|0101", "3|"}));
        QCOMPARE(e2->valor(Linha(e2, QStringLiteral("EMPRESA"), QStringLiteral("2")), QStringLiteral("TIPO_TCE4")).toString(),
                 QStringLiteral("0200"));
        // The grid moves to the conflicting row.
        QCOMPARE(ui2.DBGrid1->linhaAtual(), Linha(e2, QStringLiteral("EMPRESA"), QStringLiteral("2")));

        // Read again as the message says: the first user's value shows, the other edit stays,
        // and the next save keeps both users' work.
        Clica(ui2.CheckVazios);
        Clica(ui2.CheckVazios);
        QCOMPARE(Coluna(ui2.DBGrid1, QStringLiteral("TIPO_TCE4")), (QStringList{"0201", "0101", "0301"}));
        m_banco.msgs->caixas.clear();
        Clica(ui2.btnOK);
        QCOMPARE(Caixas(*m_banco.msgs), QList<QStringList>{kSalvo});
        QCOMPARE(Entidades_(), (QStringList{"1|0201", "2|0101", "3|0301"}));
        // The editor is closed before its connection is disconnected.
        segunda.reset();
        outra.desconecta();
    }

    void listagem_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("colunas");
        QTest::addColumn<QString>("linha");
        // Patterns use \s+ between columns because pdftotext -layout pads with a varying number of
        // spaces.
        QTest::newRow("orgaos") << int(Orgaos) << "RELACIONAMENTO DE UNIDADE ORÇAMENTÁRIA"
                                << "Unidade Orçamentária\\s+Identificador" << "02 03 01 SECRETARIA DA SAUDE\\s+04";
        QTest::newRow("receitas") << int(Receitas) << "RELACIONAMENTO DE UNIDADE ORÇAMENTÁRIA DA RECEITA"
                                  << "Ent\\.\\s+Un\\. Orçam\\.\\s+Ficha\\s+Rubrica Receita\\s+Nome"
                                  << "1\\s+0201\\s+11\\s+1113\\.05\\.00\\s+ISS";
        QTest::newRow("entidades") << int(Entidades) << "RELACIONAMENTO DE UNIDADE ORÇAMENTÁRIA DA ENTIDADE"
                                   << "Entidade\\s+Un\\. Orçam\\." << "1 PREFEITURA\\s+0201";
    }

    // The listing as a PDF: the installation's header, the title, the column titles and a row.
    void listagem()
    {
        QFETCH(int, tipo);
        QFETCH(QString, titulo);
        QFETCH(QString, colunas);
        QFETCH(QString, linha);
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // Without pdftotext the test fails rather than being skipped.
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is needed");
        auto janela = abre(tipo);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("listagem.pdf"));
        QVERIFY(ExportaPdf(pdf, janela->relatorio()));
        QProcess p;
        // "-" sends the text to stdout; -layout keeps the columns on one line.
        p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 0);
        // Compatibility form: the fonts' "fi" ligature reads back as two letters.
        const QString texto = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
        // The header comes from CADCLI: the client's name, address and CNPJ, and the year from
        // MEXER.
        for (const QString &esperado : {titulo, QStringLiteral("Exercício: 2018"),
                                        QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"),
                                        QStringLiteral("RUA DA MATRIZ, 100"), QStringLiteral("CNPJ: 12.345.678/0001-95")})
            QVERIFY2(texto.contains(esperado), qPrintable(esperado + QStringLiteral("\n") + texto));
        QVERIFY2(texto.contains(QRegularExpression(colunas)), qPrintable(texto));
        QVERIFY2(texto.contains(QRegularExpression(linha)), qPrintable(texto));
    }

    // The client's logo heads every page when the installation says to show it; pages are
    // numbered "pag 01".
    void logoEPaginacao_data()
    {
        QTest::addColumn<QString>("mostra");
        QTest::addColumn<bool>("comLogo");
        QTest::newRow("mostra") << "S" << true;
        QTest::newRow("nao mostra") << "N" << false;
    }

    void logoEPaginacao()
    {
        QFETCH(QString, mostra);
        QFETCH(bool, comLogo);
        // A plain 80 x 40 image stored as PNG together with the MOSTRA flag of the row.
        QImage logo(80, 40, QImage::Format_RGB32);
        logo.fill(Qt::darkGreen);
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(logo.save(&buffer, "PNG"));
        m_banco.inst->executa(QStringLiteral("INSERT INTO LOGO (LOGO, MOSTRA) VALUES (?, ?)"), {png, mostra});
        auto janela = abre(Entidades);
        const Relatorio r = janela->relatorio();
        // The logo is loaded only when MOSTRA is "S".
        QCOMPARE(r.logo.isNull(), !comLogo);
        QImage folha(2100, 2970, QImage::Format_RGB32); // A4 at 254 dpi
        folha.setDotsPerMeterX(10000);
        folha.setDotsPerMeterY(10000);
        const QList<PaginaRelatorio> paginas = MontaPaginas(r, folha);
        QCOMPARE(paginas.size(), 1);
        // The 80 x 40 logo is 2:1, so the 16 mm height is the limit and the width comes out 32 mm,
        // placed at 10, 10.
        QCOMPARE(paginas.first().imagens.size(), comLogo ? 1 : 0);
        if (comLogo) // 40 x 16 mm at most, in proportion
            QCOMPARE(paginas.first().imagens.first().first, QRectF(10, 10, 32, 16));
        QStringList textos;
        for (const TextoPagina &t : paginas.first().textos)
            textos.append(t.texto);
        // The page number is padded to two digits.
        QVERIFY2(textos.contains(QStringLiteral("pag 01")), qPrintable(textos.join(QLatin1Char('|'))));
    }

    // "Imprimir" shows the listing and then closes the editor with OK.
    void imprimirFecha()
    {
        auto janela = abre(Entidades);
        Tela ui(janela.get());
        // With nothing pending, no question is asked: the preview opens and the editor closes as
        // accepted.
        QCOMPARE(Imprime(ui.BtnImprimir), QStringLiteral("RELACIONAMENTO DE UNIDADE ORÇAMENTÁRIA DA ENTIDADE"));
        QVERIFY(!janela->isVisible());
        QCOMPARE(janela->result(), int(QDialog::Accepted));
    }

    // With an edit not saved, "Imprimir" asks: Yes saves, prints and closes as above; No prints
    // the screen's values, marked as not saved, and keeps the editor open with the edit.
    // "Voltar" asks too, and No keeps the edit.
    void imprimirComAlteracao_data()
    {
        QTest::addColumn<bool>("grava");
        QTest::newRow("grava") << true;
        QTest::newRow("nao grava") << false;
    }

    void imprimirComAlteracao()
    {
        QFETCH(bool, grava);
        auto janela = abre(Entidades);
        Tela ui(janela.get());
        EdicaoGrade *e = janela->CdsGrid();
        const int linha = Linha(e, QStringLiteral("EMPRESA"), QStringLiteral("3"));
        const QString aviso = QStringLiteral("VALORES DA TELA COM ALTERAÇÕES AINDA NÃO GRAVADAS");
        // The warning line appears in the report header only while an edit is pending.
        QVERIFY(!janela->relatorio().cabecalho.contains(aviso));
        QVERIFY(e->defineValor(linha, QStringLiteral("TIPO_TCE4"), QStringLiteral("0301")));
        QCOMPARE(janela->relatorio().cabecalho.last(), aviso);
        // The recorded answer to the question asked before printing.
        m_banco.msgs->respostas = {grava};
        QCOMPARE(Imprime(ui.BtnImprimir), QStringLiteral("RELACIONAMENTO DE UNIDADE ORÇAMENTÁRIA DA ENTIDADE"));
        const QStringList pergunta = {"Atenção", "Há alterações não gravadas. Deseja gravá-las antes de imprimir?",
                                      "pergunta"};
        if (grava) {
            // Yes saves entity 3, prints, and closes the editor.
            QCOMPARE(Caixas(*m_banco.msgs), (QList<QStringList>{pergunta, kSalvo}));
            QCOMPARE(Entidades_(), (QStringList{"1|0201", "2|<null>", "3|0301"}));
            QVERIFY(!janela->isVisible());
            return;
        }
        // No prints the screen's values, keeps the edit pending and writes nothing.
        QCOMPARE(Caixas(*m_banco.msgs), QList<QStringList>{pergunta});
        QVERIFY(janela->isVisible());
        QVERIFY(e->alterada(linha));
        QCOMPARE(Entidades_(), (QStringList{"1|0201", "2|<null>", "3|"}));
        QCOMPARE(janela->relatorio().cabecalho.last(), aviso);

        m_banco.msgs->caixas.clear();
        // No to the leave question keeps the editor open with the edit; the Yes that follows
        // closes it without saving.
        m_banco.msgs->respostas = {false};
        Clica(ui.btncancelar);
        QCOMPARE(Caixas(*m_banco.msgs),
                 (QList<QStringList>{{"Atenção", "Há alterações não gravadas. Deseja sair sem gravá-las?", "pergunta"}}));
        QVERIFY(janela->isVisible());
        QVERIFY(e->alterada(linha));
        m_banco.msgs->respostas = {true};
        Clica(ui.btncancelar);
        QVERIFY(!janela->isVisible());
        QCOMPARE(Entidades_(), (QStringList{"1|0201", "2|<null>", "3|"}));
    }

    // The main window's three buttons each open their editor over the backdrop.
    void abertosPelaPrincipal()
    {
        m_banco.tdm.reset();
        std::unique_ptr<TFrmPrincipalRS> principal = AbrePrograma();
        QVERIFY(principal);
        const QList<QPair<QToolButton *, QString>> botoes = {{principal->btnOrgao, "TFrmRelacionaUniOrcam"},
                                                             {principal->BtnConfigRec, "TFrmRelacionaRecUniOrcam"},
                                                             {principal->BtnConfigEnt, "TFrmRelacionaEntUniOrcam"}};
        for (const auto &[botao, classe] : botoes) {
            QVERIFY(botao->isEnabled());
            QString aberta;
            int linhas = -1;
            // The backdrop comes first; the editor shows on top of it.
            std::function<void(QWidget *)> acao = [&](QWidget *modal) {
                // Any modal that is not an editor is the backdrop: the handler registers itself
                // again so that it catches the next modal, the editor. std::function lets the
                // lambda refer to itself.
                auto *editor = qobject_cast<RelacionamentoUnidade *>(modal);
                if (!editor) {
                    AoAbrirModal(acao);
                    return;
                }
                aberta = QString::fromLatin1(modal->metaObject()->className());
                linhas = editor->CdsGrid()->rowCount();
                modal->close();
            };
            AoAbrirModal(acao);
            botao->click();
            QCOMPARE(aberta, classe);
            // A row count above zero shows that the editor read its data before it was closed.
            QVERIFY(linhas > 0);
        }
        FechaPrograma(principal);
    }
};

QTEST_MAIN(TesteRelacionamentos)
#include "test_relacionamentos.moc"
