// The unit-of-measure relation window with real widgets: filters, typed codes, saves with the
// database read before and after, refusals, two users on the same row, sorting, the legend,
// the listing and the main window's button.
#include "JanelasTeste.h"
#include "Fixtures.h"
#include "GradeTeste.h"

#include "data/Consulta.h"
#include "janelas/ImprimeRelatorio.h"
#include "formatos/UnidadesTCE.h"
#include "relacionamentos/janelas/GradeEdicao.h"
#include "relacionamentos/janelas/UFrmCadastroMaterial.h"
#include "janelas/GradePesquisa.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Ordered by SIGLA so that Unidades() returns rows in a fixed order that can be compared with
// literal lists.
const QString kSelect = QStringLiteral("SELECT SIGLA, DESCRICAO, SIGLA_TCE FROM CADUNIMEDIDA ORDER BY SIGLA");

// Seeds six units for each test. CP, KG and PC have a null SIGLA_TCE, and KM, L and UN use their
// own unit as the TCE code. The doubled quote stores COPO D'AGUA, which the "apostrofo" filter row
// searches for.
void Popula(InstalacaoTeste &inst)
{
    for (const char *sql : {"INSERT INTO CADUNIMEDIDA VALUES ('CP', 'COPO D''AGUA', NULL)",
                            "INSERT INTO CADUNIMEDIDA VALUES ('KG', 'QUILOGRAMA', NULL)",
                            "INSERT INTO CADUNIMEDIDA VALUES ('KM', 'QUILOMETRO', 'KM')",
                            "INSERT INTO CADUNIMEDIDA VALUES ('L', 'LITRO', 'L')",
                            "INSERT INTO CADUNIMEDIDA VALUES ('PC', 'PECA', NULL)",
                            "INSERT INTO CADUNIMEDIDA VALUES ('UN', 'UNIDADE', 'UN')"})
        inst.executa(QString::fromUtf8(sql));
}

// Every unit as SIGLA|SIGLA_TCE (null shown as <null>).
QStringList Unidades()
{
    // Queries the table, not the grid, so unsaved edits never show up here. digitaEGrava relies on
    // this to prove that nothing reached the database before "Gravar".
    Consulta q(TdmTeste().conexao());
    q.abre(kSelect);
    QStringList r;
    // Each row becomes SIGLA|SIGLA_TCE. For example, KM with 'KM' gives "KM|KM", and CP with a
    // null code gives "CP|<null>".
    while (q.proxima())
        r.append(q.texto(QStringLiteral("SIGLA")) + QLatin1Char('|')
                 + (q.nulo(QStringLiteral("SIGLA_TCE")) ? QStringLiteral("<null>") : q.texto(QStringLiteral("SIGLA_TCE"))));
    return r;
}

// Looks up the relation window's widgets by object name, so a test can drive the same controls a
// user would.
struct Tela
{
    explicit Tela(QWidget *janela)
    {
        // campo is a T*&, so decltype(*campo) is T&. Stripping the reference gives the exact
        // widget class to pass to findChild. A name that is not found fails the test with that
        // name in the message.
        const auto acha = [janela](auto *&campo, const char *nome) {
            campo = janela->findChild<std::remove_reference_t<decltype(*campo)> *>(QString::fromLatin1(nome));
            QVERIFY2(campo, nome);
        };
        acha(Dbxml, "Dbxml");
        acha(CbFiltro, "CbFiltro");
        acha(EdFiltro, "EdFiltro");
        acha(BtFiltrar, "BtFiltrar");
        acha(BtnConfirma, "BtnConfirma");
        acha(BtnFechar, "BtnFechar");
        acha(memoLegenda, "memoLegenda");
    }
    GradeEdicao *Dbxml = nullptr;
    QComboBox *CbFiltro = nullptr;
    QLineEdit *EdFiltro = nullptr;
    QPushButton *BtFiltrar = nullptr, *BtnConfirma = nullptr, *BtnFechar = nullptr;
    QPlainTextEdit *memoLegenda = nullptr;
};

// Finds the model row whose SIGLA equals sigla. This is a source-model row, not a row of the proxy
// shown on screen.
int Linha(EdicaoGrade *e, const QString &sigla)
{
    return Linha(e, QStringLiteral("SIGLA"), sigla);
}

// Each expected box is {title, text, icon kind}, the form returned by Caixas. A successful save
// shows an information box with an empty title.
const QStringList kSalvo = {QString(), QStringLiteral("Salvo com sucesso!"), QStringLiteral("informacao")};
const QStringList kErroGravar = {QStringLiteral("Erro"), QStringLiteral("Erro ao Gravar o Registro!"), QStringLiteral("erro")};
} // namespace

// init and cleanup wrap every test function and every data row. Each case therefore starts from
// the six rows seeded by Popula.
class TesteUnidadesMedida : public QObject
{
    Q_OBJECT

    BancoTeste m_banco;

    // Without an argument the window uses the shared test connection. doisUsuarios passes a second
    // connection. The fixed size leaves room for the three columns and the header clicks in
    // ordenaPorTitulo.
    std::unique_ptr<TFrmCadastroMaterial> abre(Conexao *conexao = nullptr)
    {
        auto janela = std::make_unique<TFrmCadastroMaterial>(conexao ? *conexao : TdmTeste().conexao());
        janela->resize(980, 600);
        Mostra(janela.get());
        return janela;
    }

private Q_SLOTS:
    // Runs before each test function and before each data row, so edits and saves never carry over
    // between cases.
    void init()
    {
        m_banco.abre(Popula);
    }

    void cleanup()
    {
        m_banco.fecha();
    }

    // "por" is the filter combo's item text, "texto" is the filter text, and "siglas" is the SIGLA
    // column expected afterwards. The rows show that the match is a case-insensitive substring:
    // "ILO" and "quilo" both find QUILOGRAMA and QUILOMETRO. An empty text lists all six units.
    void filtro_data()
    {
        QTest::addColumn<QString>("por");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("siglas");
        QTest::newRow("vazio") << "UN" << "" << QStringList{"CP", "KG", "KM", "L", "PC", "UN"};
        QTest::newRow("UN com K") << "UN" << "K" << QStringList{"KG", "KM"};
        QTest::newRow("descricao") << "Descrição" << "ILO" << QStringList{"KG", "KM"};
        QTest::newRow("minusculas") << "Descrição" << "quilo" << QStringList{"KG", "KM"};
        QTest::newRow("sigla minuscula") << "UN" << "k" << QStringList{"KG", "KM"};
        QTest::newRow("apostrofo") << "Descrição" << "D'AGUA" << QStringList{"CP"};
        // The quotes in this text must be matched as literal characters. The result is therefore
        // empty rather than all six rows.
        QTest::newRow("nada") << "UN" << "X' OR '1'='1" << QStringList{};
        // 250 characters that match no description give an empty grid, not an error box.
        QTest::newRow("longo") << "Descrição" << QString(250, QLatin1Char('A')) << QStringList{};
    }

    // The first comparison confirms that the window opens with every unit before any filter is
    // applied.
    void filtro()
    {
        QFETCH(QString, por);
        QFETCH(QString, texto);
        QFETCH(QStringList, siglas);
        auto janela = abre();
        Tela ui(janela.get());
        QCOMPARE(Coluna(ui.Dbxml, QStringLiteral("SIGLA")), (QStringList{"CP", "KG", "KM", "L", "PC", "UN"}));
        // findText returns -1 for text that is not in the combo, which would clear the selection.
        // The data rows only use the two existing items.
        ui.CbFiltro->setCurrentIndex(ui.CbFiltro->findText(por));
        ui.EdFiltro->setText(texto);
        Clica(ui.BtFiltrar);
        QCOMPARE(Coluna(ui.Dbxml, QStringLiteral("SIGLA")), siglas);
        // No message box is expected, not even when the result is empty.
        QVERIFY(m_banco.msgs->caixas.isEmpty());
    }

    // Checks the fixed parts of the window: its title, the two filter criteria in order, the
    // column titles as the proxy reports them, the TCE code list, the legend and the cell colours.
    void legendaELista()
    {
        auto janela = abre();
        Tela ui(janela.get());
        QCOMPARE(janela->windowTitle(), QStringLiteral("Cadastro de Unidade de Medida"));
        QCOMPARE(ui.CbFiltro->count(), 2);
        QCOMPARE(ui.CbFiltro->itemText(0), QStringLiteral("Descrição"));
        QCOMPARE(ui.CbFiltro->itemText(1), QStringLiteral("UN"));
        const QStringList titulos = {"Unid. Medida", "Descrição", "Unid. Medida TCE"};
        for (int c = 0; c < 3; ++c)
            QCOMPARE(ui.Dbxml->proxy()->headerData(c, Qt::Horizontal).toString(), titulos.at(c));

        // The 98 codes start with an empty entry, so a unit can be left without a TCE code. The
        // SIGLA_TCE editor must offer exactly this list.
        const QStringList codigos = CodigosUnidadeTCE();
        QCOMPARE(codigos.size(), 98);
        QCOMPARE(codigos.mid(0, 6), (QStringList{"", "ADES", "AMP", "ANO", "BAND", "BAST"}));
        QCOMPARE(codigos.mid(10, 4), (QStringList{"BLS", "BOB", "BOMB", "BRR"}));
        QCOMPARE(codigos.mid(45, 3), (QStringList{"JG", "KG", "KIT"}));
        QCOMPARE(codigos.mid(94), (QStringList{"UN", "UNMES", "VD", "VG"}));
        QCOMPARE(ui.Dbxml->delegado()->lista(QStringLiteral("SIGLA_TCE")), codigos);

        // The legend is split on '\n'. It has two header lines and a blank line, then 99 code
        // lines, each written as code, tab, description.
        const QStringList linhas = ui.memoLegenda->toPlainText().split(QLatin1Char('\n'));
        QVERIFY(ui.memoLegenda->isReadOnly());
        QCOMPARE(linhas.size(), 3 + 99);
        QCOMPARE(linhas.mid(0, 4), (QStringList{"Informar a sigla da Unidade de Medidade ",
                                                "conforme padrão disponibilizado pelo TCE.", "", "ADES\tadesivo"}));
        for (const char *linha : {"UN\tunidade", "KG\tquilograma", "L\tlitro", "M\tmetro", "CX\tcaixa", "PC\tpeça",
                                  "PAC\tpacote", "DZ\tdúzia", "T\ttonelada", "FA\tfrasco-ampola", "KWH\tquilowatt-hora",
                                  "M3XKM\tcubico.quilometro", "TXKM\tTonelada.quilometro", "UNMES\tunidade.mês",
                                  "BOT\tBotijão", "KCAL\tQuilocaloria", "AMP\tampola"})
            QVERIFY2(linhas.contains(QString::fromUtf8(linha)), linha);
        // The legend ends with VG, which is also the last code in the list.
        QCOMPARE(linhas.last(), QStringLiteral("VG\tviagem"));

        // Colours: the unit and its description pale yellow, the court's code orange.
        QCOMPARE(TFrmCadastroMaterial::CorCelula(QStringLiteral("SIGLA"), false), QColor(255, 255, 225));
        QCOMPARE(TFrmCadastroMaterial::CorCelula(QStringLiteral("DESCRICAO"), false), QColor(255, 255, 225));
        QCOMPARE(TFrmCadastroMaterial::CorCelula(QStringLiteral("SIGLA_TCE"), false), QColor(255, 128, 0));
    }

    // Typed "kg" becomes "KG"; the save maps the codes and commits; the second save, with
    // nothing changed, succeeds as well.
    void digitaEGrava()
    {
        // The window must be active before the test starts typing. The key presses after the first
        // are sent to QApplication::focusWidget(), which is the open editor, not the grid.
        auto janela = abre();
        Tela ui(janela.get());
        janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(janela.get()));
        // Rows from Linha belong to this model. The view shows a proxy, so each index is passed
        // through mapFromSource before it becomes the grid's current cell.
        EdicaoGrade *e = janela->CdsUnidMed();
        QCOMPARE(Unidades(), (QStringList{"CP|<null>", "KG|<null>", "KM|KM", "L|L", "PC|<null>", "UN|UN"}));

        const int kg = Linha(e, QStringLiteral("KG"));
        ui.Dbxml->setFocus();
        ui.Dbxml->setCurrentIndex(ui.Dbxml->proxy()->mapFromSource(e->index(kg, e->coluna(QStringLiteral("SIGLA_TCE")))));
        // Typing K on the SIGLA_TCE cell opens a combo editor named "editorSIGLA_TCE". The
        // following G narrows its choice to "KG".
        QTest::keyClick(ui.Dbxml, Qt::Key_K, Qt::NoModifier);
        auto *combo = ui.Dbxml->findChild<QComboBox *>(QStringLiteral("editorSIGLA_TCE"));
        QVERIFY(combo);
        QCOMPARE(combo->count(), 98);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::NoModifier);
        QCOMPARE(combo->currentText(), QStringLiteral("KG"));
        // The grid commits an Enter on its next turn of the event loop.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // QTRY_COMPARE keeps retrying until the committed value reaches the model, or until it
        // times out.
        QTRY_COMPARE(e->valor(kg, QStringLiteral("SIGLA_TCE")).toString(), QStringLiteral("KG"));

        // A cell still being edited is posted by "Gravar".
        const int pc = Linha(e, QStringLiteral("PC"));
        // The PC cell is typed as "p" then "c" without pressing Enter, so the editor is still open
        // when "Gravar" is clicked.
        ui.Dbxml->setCurrentIndex(ui.Dbxml->proxy()->mapFromSource(e->index(pc, e->coluna(QStringLiteral("SIGLA_TCE")))));
        QTest::keyClicks(ui.Dbxml, QStringLiteral("p"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("c"));
        QTest::qWait(20);
        SalvaCaptura(janela.get(), QStringLiteral("unidades_medida.png"));
        // Neither the committed KG edit nor the pending PC edit is in the database yet.
        QCOMPARE(Unidades(), (QStringList{"CP|<null>", "KG|<null>", "KM|KM", "L|L", "PC|<null>", "UN|UN"}));

        // One click posts the open editor and saves both rows. The test then expects one success
        // box, KG|KG and PC|PC in the table, and no pending changes.
        Clica(ui.BtnConfirma);
        QCOMPARE(Caixas(*m_banco.msgs), QList<QStringList>{kSalvo});
        QCOMPARE(Unidades(), (QStringList{"CP|<null>", "KG|KG", "KM|KM", "L|L", "PC|PC", "UN|UN"}));
        QVERIFY(!e->temAlteracoes());
        QCOMPARE(ui.BtnFechar->text(), QStringLiteral("Fechar"));
        QVERIFY(ui.BtnFechar->isEnabled());

        // A save with no changes still reports success and leaves the table as it was.
        Clica(ui.BtnConfirma);
        QCOMPARE(Caixas(*m_banco.msgs), (QList<QStringList>{kSalvo, kSalvo}));
        QCOMPARE(Unidades(), (QStringList{"CP|<null>", "KG|KG", "KM|KM", "L|L", "PC|PC", "UN|UN"}));

        // Closing discards what was not saved.
        QVERIFY(e->defineValor(Linha(e, QStringLiteral("CP")), QStringLiteral("SIGLA_TCE"), QStringLiteral("UN")));
        // "Fechar" hides the window even though the CP edit is pending, and that edit never
        // reaches the table.
        Clica(ui.BtnFechar);
        QVERIFY(!janela->isVisible());
        QCOMPARE(Unidades().first(), QStringLiteral("CP|<null>"));
    }

    // A unit the court does not have is refused at once, naming those it has; nothing changes.
    void siglaInexistenteRecusada()
    {
        // defineValor checks the code against the TCE list before changing anything. XYZ is not on
        // the list, so the call returns false and shows one error box.
        auto janela = abre();
        EdicaoGrade *e = janela->CdsUnidMed();
        const int kg = Linha(e, QStringLiteral("KG"));
        QVERIFY(!e->defineValor(kg, QStringLiteral("SIGLA_TCE"), QStringLiteral("XYZ")));
        const QList<QStringList> caixas = Caixas(*m_banco.msgs);
        QCOMPARE(caixas.size(), 1);
        QCOMPARE(caixas[0][0], QStringLiteral("Erro"));
        QVERIFY2(caixas[0][1].startsWith(QStringLiteral("A unidade de medida do TCE \"XYZ\" não existe. Informe uma "
                                                         "destas: ")),
                 qPrintable(caixas[0][1]));
        // The message lists the valid codes separated by ", ". KG sits between neighbours, and TX
        // follows a comma.
        QVERIFY2(caixas[0][1].contains(QStringLiteral(", KG, ")) && caixas[0][1].contains(QStringLiteral(", TX")),
                 qPrintable(caixas[0][1]));
        // The refused value is not kept: the cell stays null and the model has no changes.
        QVERIFY(e->valor(kg, QStringLiteral("SIGLA_TCE")).isNull());
        QVERIFY(!e->temAlteracoes());
    }

    // A row the database refuses: its translated message, then "Erro ao Gravar o Registro!";
    // nothing of the save stays in the database and every edit stays on screen.
    void recusa_data()
    {
        // "caso" chooses how the refusal is provoked. "inicio" and "contem" describe the
        // translated database message, whose lines are separated by '\r'.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("contem");
        QTest::newRow("gatilho") << "gatilho" << QStringLiteral("Ocorreram Problemas...\r")
                                 << QStringLiteral("Sigla recusada pelo teste");
        QTest::newRow("chave repetida")
            << "chave" << QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\r"
                                         "A Operação será cancelada.\r")
            << QStringLiteral("PK_CADUNIMEDIDA");
    }

    void recusa()
    {
        QFETCH(QString, caso);
        QFETCH(QString, inicio);
        QFETCH(QString, contem);
        // The trigger only fires on UPDATE when the new SIGLA_TCE is 'TX'. TX is a valid TCE code,
        // so defineValor accepts it and the refusal comes only at save time.
        m_banco.inst->executa(QStringLiteral("CREATE EXCEPTION E_RECUSA_TESTE 'Sigla recusada pelo teste'"));
        m_banco.inst->executa(QStringLiteral("CREATE TRIGGER TR_RECUSA_TESTE FOR CADUNIMEDIDA BEFORE UPDATE AS BEGIN "
                                       "IF (NEW.SIGLA_TCE = 'TX') THEN EXCEPTION E_RECUSA_TESTE; END"));
        auto janela = abre();
        Tela ui(janela.get());
        EdicaoGrade *e = janela->CdsUnidMed();
        // A valid change before the refused one: it must not stay either.
        QVERIFY(e->defineValor(Linha(e, QStringLiteral("CP")), QStringLiteral("SIGLA_TCE"), QStringLiteral("UN")));
        // Model row whose save the database refuses. The test checks that the grid keeps it
        // selected after the failure.
        int refusada;
        if (caso == QLatin1String("gatilho")) {
            refusada = Linha(e, QStringLiteral("PC"));
            QVERIFY(e->defineValor(refusada, QStringLiteral("SIGLA_TCE"), QStringLiteral("TX")));
        } else {
            // Moves to the last proxy row and presses Down, which adds a new row (row 6, the
            // seventh). Giving that row the SIGLA KG duplicates the existing key, so the insert
            // breaks PK_CADUNIMEDIDA.
            ui.Dbxml->setCurrentIndex(ui.Dbxml->proxy()->index(ui.Dbxml->proxy()->rowCount() - 1, 0));
            QTest::keyClick(ui.Dbxml, Qt::Key_Down);
            refusada = ui.Dbxml->linhaAtual();
            QCOMPARE(refusada, 6);
            QVERIFY(e->defineValor(refusada, QStringLiteral("SIGLA"), QStringLiteral("KG")));
            QVERIFY(e->defineValor(refusada, QStringLiteral("DESCRICAO"), QStringLiteral("OUTRO QUILO")));
        }
        // The table is unchanged before saving, including CP, whose valid edit is pending in the
        // grid.
        const QStringList antes = {"CP|<null>", "KG|<null>", "KM|KM", "L|L", "PC|<null>", "UN|UN"};
        QCOMPARE(Unidades(), antes);

        // The save shows the translated database error first, then the generic save error.
        Clica(ui.BtnConfirma);
        QCOMPARE(m_banco.msgs->caixas.size(), 2);
        const GravadorMensagens::Caixa traduzida = m_banco.msgs->caixas.at(0);
        QCOMPARE(traduzida.titulo, QStringLiteral("Erro"));
        QCOMPARE(traduzida.icone, Icone::Erro);
        QVERIFY2(traduzida.texto.startsWith(inicio), qPrintable(traduzida.texto));
        QVERIFY2(traduzida.texto.contains(contem), qPrintable(traduzida.texto));
        QCOMPARE(Caixas(*m_banco.msgs).at(1), kErroGravar);
        // The table still matches its state before the save, so the valid CP edit was not stored
        // either. Meanwhile the grid keeps every edit and the refused row stays current.
        QCOMPARE(Unidades(), antes);
        QCOMPARE(e->valor(Linha(e, QStringLiteral("CP")), QStringLiteral("SIGLA_TCE")).toString(), QStringLiteral("UN"));
        QVERIFY(e->alterada(refusada));
        QCOMPARE(ui.Dbxml->linhaAtual(), refusada);

        // Corrected, the same edits save.
        if (caso == QLatin1String("gatilho"))
            QVERIFY(e->defineValor(refusada, QStringLiteral("SIGLA_TCE"), QStringLiteral("PC")));
        else
            QVERIFY(e->defineValor(refusada, QStringLiteral("SIGLA"), QStringLiteral("KG2")));
        // The boxes are cleared so that the next comparison sees only this save.
        m_banco.msgs->caixas.clear();
        Clica(ui.BtnConfirma);
        QCOMPARE(Caixas(*m_banco.msgs), QList<QStringList>{kSalvo});
        // With the trigger, the corrected save stores CP|UN and PC|PC. With the duplicate key, it
        // inserts KG2 with a null code, and PC stays null.
        if (caso == QLatin1String("gatilho"))
            QCOMPARE(Unidades(), (QStringList{"CP|UN", "KG|<null>", "KM|KM", "L|L", "PC|PC", "UN|UN"}));
        else
            QCOMPARE(Unidades(), (QStringList{"CP|UN", "KG|<null>", "KG2|<null>", "KM|KM", "L|L", "PC|<null>", "UN|UN"}));
    }

    // Two users, two connections, the same row: the second save is told and the first
    // user's value stays.
    void doisUsuarios()
    {
        // A second named connection to the same database, so the two windows read and write as
        // separate users.
        Conexao outra(QStringLiteral("SEGUNDO_USUARIO"));
        outra.defineBanco(m_banco.inst->banco());
        auto primeira = abre();
        auto segunda = abre(&outra);
        Tela ui1(primeira.get()), ui2(segunda.get());
        EdicaoGrade *e1 = primeira->CdsUnidMed(), *e2 = segunda->CdsUnidMed();

        // The first user gives KG a code and saves. The second window read KG, still null, before
        // this save.
        QVERIFY(e1->defineValor(Linha(e1, QStringLiteral("KG")), QStringLiteral("SIGLA_TCE"), QStringLiteral("KG")));
        Clica(ui1.BtnConfirma);
        QCOMPARE(Caixas(*m_banco.msgs), QList<QStringList>{kSalvo});

        // The second user changes PC and KG. The save detects that KG changed after it was read,
        // and shows the warning and then the generic save error.
        QVERIFY(e2->defineValor(Linha(e2, QStringLiteral("PC")), QStringLiteral("SIGLA_TCE"), QStringLiteral("PC")));
        QVERIFY(e2->defineValor(Linha(e2, QStringLiteral("KG")), QStringLiteral("SIGLA_TCE"), QStringLiteral("G")));
        m_banco.msgs->caixas.clear();
        Clica(ui2.BtnConfirma);
        QCOMPARE(Caixas(*m_banco.msgs),
                 (QList<QStringList>{{QStringLiteral("Atenção"),
                                      QStringLiteral("O registro \"KG\" foi alterado ou excluído por outro usuário depois "
                                                     "de ser lido.\r\rNada foi gravado e as suas alterações continuam na "
                                                     "tela.\r\rPara ver os valores atuais, filtre novamente (as "
                                                     "alterações não gravadas serão descartadas)."),
                                      QStringLiteral("aviso")},
                                     kErroGravar}));
        // Nothing from the second save is stored. PC stays null even though no one else touched
        // it, and KG keeps the first user's value.
        QCOMPARE(Unidades(), (QStringList{"CP|<null>", "KG|KG", "KM|KM", "L|L", "PC|<null>", "UN|UN"}));
        QCOMPARE(e2->valor(Linha(e2, QStringLiteral("KG")), QStringLiteral("SIGLA_TCE")).toString(), QStringLiteral("G"));
        QCOMPARE(ui2.Dbxml->linhaAtual(), Linha(e2, QStringLiteral("KG")));

        // Reading again shows the first user's value.
        Clica(ui2.BtFiltrar);
        // Filtering reads the rows again, and the second grid drops its "G" in favour of the
        // stored "KG".
        QCOMPARE(e2->valor(Linha(e2, QStringLiteral("KG")), QStringLiteral("SIGLA_TCE")).toString(), QStringLiteral("KG"));
        // The window built on outra is destroyed before that connection is disconnected.
        segunda.reset();
        outra.desconecta();
    }

    void ordenaPorTitulo()
    {
        auto janela = abre();
        Tela ui(janela.get());
        QHeaderView *titulos = ui.Dbxml->horizontalHeader();
        // Clicks 5 pixels inside the section's left edge at mid-height, then returns the SIGLA
        // column in on-screen order.
        const auto clicaTitulo = [&](int coluna) {
            QTest::mouseClick(titulos->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(titulos->sectionViewportPosition(coluna) + 5, titulos->height() / 2));
            return Coluna(ui.Dbxml, QStringLiteral("SIGLA"));
        };
        // Already ascending by the unit: the first click reverses it.
        QCOMPARE(clicaTitulo(0), (QStringList{"UN", "PC", "L", "KM", "KG", "CP"}));
        // Sorting by description gives COPO D'AGUA, LITRO, PECA, QUILOGRAMA, QUILOMETRO, UNIDADE,
        // which is CP, L, PC, KG, KM, UN. The second click reverses that order.
        QCOMPARE(clicaTitulo(1), (QStringList{"CP", "L", "PC", "KG", "KM", "UN"}));
        QCOMPARE(clicaTitulo(1), (QStringList{"UN", "KM", "KG", "PC", "L", "CP"}));
    }

    void listagemPdf()
    {
        // The PDF is read back as text with pdftotext, so the test fails early if that tool is not
        // on the PATH.
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is needed");
        auto janela = abre();
        EdicaoGrade *e = janela->CdsUnidMed();
        // KG gets its code only in the model. The report is built from the model, so it shows this
        // value without a save.
        QVERIFY(e->defineValor(Linha(e, QStringLiteral("KG")), QStringLiteral("SIGLA_TCE"), QStringLiteral("KG")));
        const Relatorio r = RelatorioUnidadesMedida(*e, QStringLiteral("2018"));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("unidades.pdf"));
        QVERIFY(ExportaPdf(pdf, r));
        QProcess p;
        // -layout keeps columns on their lines, and "-" sends the text to standard output. The
        // test allows up to 20 seconds.
        p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 0);
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(texto.contains(QStringLiteral("RELACIONAMENTO DAS UNIDADES DE MEDIDA COM AS DO TCE")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("Exercício: 2018")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("Unidade de Medida TCE: KG - quilograma")), qPrintable(texto));
        // Any whitespace may separate the unit from its description, however the layout spaces the
        // columns.
        QVERIFY2(texto.contains(QRegularExpression(QStringLiteral("KG\\s+QUILOGRAMA"))), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("Unidade de Medida TCE não informada")), qPrintable(texto));
        // Grouped by the court's code: KG before KM before L, the units without one last.
        const qsizetype kg = texto.indexOf(QStringLiteral("TCE: KG")), km = texto.indexOf(QStringLiteral("TCE: KM"));
        // indexOf returns -1 when text is missing, so an absent KM group also fails the order
        // check. "não informada" is the first group after the coded ones.
        QVERIFY(kg >= 0 && kg < km && km < texto.indexOf(QStringLiteral("não informada")));
    }

    // The main window's " Unid. Medida" button opens the window modally.
    void abertoPelaPrincipal()
    {
        // The program makes its own data module.
        m_banco.tdm.reset();
        // A company 1 and a CADCLI row for it with MEXER '2018' are inserted before the program
        // starts.
        m_banco.inst->executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA', 1)"));
        m_banco.inst->executa(QStringLiteral("INSERT INTO CADCLI (EMPRESA, MEXER, CLNT1) VALUES (1, '2018', 'PREFEITURA')"));
        // The test requires that the main window opens and that its unit button is enabled.
        std::unique_ptr<TFrmPrincipalRS> principal = AbrePrograma();
        QVERIFY(principal);
        QVERIFY(principal->btn_unidmed->isEnabled());
        QString aberta;
        QStringList siglas;
        // The callback receives the modal window. It records the window's class name and its
        // grid's SIGLA column, then closes it. Both values are checked after click() returns.
        AoAbrirModal([&](QWidget *modal) {
            aberta = QString::fromLatin1(modal->metaObject()->className());
            if (auto *grade = modal->findChild<GradeEdicao *>(QStringLiteral("Dbxml")))
                siglas = Coluna(grade, QStringLiteral("SIGLA"));
            modal->close();
        });
        principal->btn_unidmed->click();
        QCOMPARE(aberta, QStringLiteral("TFrmCadastroMaterial"));
        QCOMPARE(siglas, (QStringList{"CP", "KG", "KM", "L", "PC", "UN"}));
        // The program is shut down through the same helper family that opened it.
        FechaPrograma(principal);
    }
};

// QTEST_MAIN creates the application object and runs each private slot. The .moc include adds the
// Q_OBJECT code for a class declared in this .cpp.
QTEST_MAIN(TesteUnidadesMedida)
#include "test_unidades_medida.moc"
