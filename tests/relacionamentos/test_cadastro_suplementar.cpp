// The supplementary-file register and its supplier search with real widgets: CPF/CNPJ typed
// and checked, name searches, inserts, required fields, changes, deletions, refusals, another
// user's change in between, the two modes, and the main window's button.
#include "JanelasTeste.h"
#include "Fixtures.h"

#include "common/funcoes.h"
#include "janelas/ModoFormulario.h"
#include "janelas/PesquisaEmpresa.h"
#include "data/Consulta.h"
#include "relacionamentos/janelas/UFrmCadastro.h"
#include "relacionamentos/janelas/UFrmPesqFor.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <cmath>

#include <algorithm>
#include <memory>

namespace {
// Seeds two entities, one with TIPO 1 and one with a NULL TIPO (the "sem tipo" row of entidade
// uses it), five persons with codes 10 to 14, and one register row whose seven person codes are
// 10,10,12,13,14,11,13 with LONGA and CURTA as observations; kLinha1 is that row as Registro
// prints it.
void Popula(InstalacaoTeste &inst)
{
    // Statements run one by one in list order, so the register row, which holds entity 1 and the
    // person codes, is inserted after the rows it names.
    for (const char *sql :
         {"INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA MUNICIPAL', 1)",
          "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'CAMARA SEM TIPO', NULL)",
          "INSERT INTO DESFOR (CODIF, NOME, INSMF, CARGO) VALUES (10, 'JOSE DA SILVA', '529.982.247-25', 'PREFEITO')",
          "INSERT INTO DESFOR (CODIF, NOME, CARGO, CRCINSC) VALUES (11, 'MARIA SILVEIRA', 'CONTADORA', 'RS-123')",
          "INSERT INTO DESFOR (CODIF, NOME, INSMF, TELEF) VALUES (12, 'INFORMATICA LTDA', '11.222.333/0001-81', "
          "'5133334444')",
          "INSERT INTO DESFOR (CODIF, NOME, CARGO) VALUES (13, 'PEDRO SOUZA', 'CONTROLADOR')",
          "INSERT INTO DESFOR (CODIF, NOME, CARGO) VALUES (14, 'ANA SILVA', 'SECRETARIA')",
          "INSERT INTO TCERS_CADASTRO VALUES (1, 1, 10, 10, 12, 13, 14, 11, 13, 'LONGA', 'CURTA')"})
        inst.executa(QString::fromUtf8(sql));
}

// Every row of the register as "SEQUENCIA|EMPRESA|seven codes|OBS|OBS30" (null as <null>).
QStringList Registro()
{
    // Reads the table itself rather than the window's grid, so the assertions see what was stored;
    // ORDER BY SEQUENCIA keeps the list in a fixed order for QCOMPARE.
    Consulta q(TdmTeste().conexao());
    q.abre(QStringLiteral("SELECT * FROM TCERS_CADASTRO ORDER BY SEQUENCIA"));
    QStringList linhas;
    while (q.proxima()) {
        QStringList campos;
        // Columns go by index in SELECT * order, so the string follows the table's column order; a
        // NULL becomes <null> so it differs from an empty text, as in sequenciaRepetida, where OBS
        // is never typed and reads <null>.
        for (int i = 0; i < q.colunas().quantidade(); ++i)
            campos.append(q.valorIndice(i).isNull() ? QStringLiteral("<null>") : q.textoIndice(i));
        linhas.append(campos.join(QLatin1Char('|')));
    }
    return linhas;
}

// Tests that must leave the register as seeded compare Registro against this single line.
const QString kLinha1 = QStringLiteral("1|1|10|10|12|13|14|11|13|LONGA|CURTA");

// The codes the search grid shows, sorted.
QStringList Codigos(TFrmpesqFor *pesquisa)
{
    // Reads CODIF from the grid's source model and then sorts, so the result ignores the grid's
    // display order; the codes here are all two digits, so string order equals numeric order.
    QStringList r;
    for (int i = 0; i < pesquisa->gridpesquisa->modelo()->rowCount(); ++i)
        r.append(pesquisa->gridpesquisa->modelo()->valor(i, QStringLiteral("CODIF")).toString());
    std::sort(r.begin(), r.end());
    return r;
}

// On the next supplier search: types the name, searches and confirms the first row (an empty
// name: confirms without searching, so no row is chosen).
void EscolheFornecedor(const QString &nome)
{
    // The name is captured by value because the callback runs later, when the next search dialog
    // opens during the caller's click, after this function has returned.
    AoAbrirModal([nome](QWidget *modal) {
        auto *pesquisa = qobject_cast<TFrmpesqFor *>(modal);
        QVERIFY(pesquisa);
        if (!nome.isEmpty()) {
            pesquisa->ednome->setText(nome);
            // Searching first makes the first found row the current one, which BtnOk then
            // confirms; with an empty name the grid is never filled, so nothing is chosen.
            Clica(pesquisa->btnprocura);
        }
        Clica(pesquisa->BtnOk);
    });
}

// Finds the register window's widgets by object name once, so a test drives the same buttons and
// edits a user sees; b() gives a null pointer for a name outside the list, since QHash::value
// returns a default value for a missing key.
struct Tela
{
    explicit Tela(QWidget *janela)
    {
        for (const char *nome : {"BtnIncluir", "BtnAlterar", "BtnExcluir", "BtnOk", "BtnCancel", "BtnSair",
                                 "btnEntidade", "btnPesq1", "btnPesq2", "btnPesq3", "btnPesq4", "btnPesq5",
                                 "btnPesq6", "btnPesq7"}) {
            QPushButton *b = nullptr;
            AchaFilho(janela, b, nome);
            // Each button is stored under the same name the tests later pass to b().
            botoes.insert(QString::fromLatin1(nome), b);
        }
        AchaFilho(janela, edtSEQUENCIA, "edtSEQUENCIA");
        AchaFilho(janela, edEmpresa, "edEmpresa");
        AchaFilho(janela, edtNOME_EMPRESA, "edtNOME_EMPRESA");
        AchaFilho(janela, edtNOME_RESPENTE, "edtNOME_RESPENTE");
        AchaFilho(janela, edtCARGO_RESPENTE, "edtCARGO_RESPENTE");
        AchaFilho(janela, edtObs30, "edtObs30");
        AchaFilho(janela, edtObs, "edtObs");
        AchaFilho(janela, gdCadastro, "gdCadastro");
    }
    QPushButton *b(const char *nome) const { return botoes.value(QString::fromLatin1(nome)); }
    QHash<QString, QPushButton *> botoes;
    // The edits the tests read or type into: sequence, entity code and name, the first person's
    // name and role, which come from the supplier search, and the short observation.
    QLineEdit *edtSEQUENCIA = nullptr, *edEmpresa = nullptr, *edtNOME_EMPRESA = nullptr, *edtNOME_RESPENTE = nullptr,
              *edtCARGO_RESPENTE = nullptr, *edtObs30 = nullptr;
    QPlainTextEdit *edtObs = nullptr;
    QTableView *gdCadastro = nullptr;
};

// The same fourteen buttons Tela collects; modos walks them to check which are enabled in each
// mode.
const char *const kTodosBotoes[] = {"BtnIncluir", "BtnAlterar", "BtnExcluir", "BtnOk",    "BtnCancel",
                                    "BtnSair",    "btnEntidade", "btnPesq1",  "btnPesq2", "btnPesq3",
                                    "btnPesq4",   "btnPesq5",   "btnPesq6",   "btnPesq7"};
} // namespace

// Each test function, and each data row, gets a freshly seeded database from init and drops it in
// cleanup, so no test sees another's changes. m_banco gives direct SQL through inst and records
// each message box in msgs->caixas, with answers to questions taken from msgs->respostas.
class TesteCadastroSuplementar : public QObject
{
    Q_OBJECT

    BancoTeste m_banco;

    // QVERIFY returns from the enclosing function, which here must return a value, so it runs
    // inside an immediately called lambda; a failure ends only the lambda, and the window is still
    // returned. Without a connection, TdmTeste's is used.
    std::unique_ptr<TFrmCadastro> abre(Conexao *conexao = nullptr)
    {
        auto janela = std::make_unique<TFrmCadastro>(conexao ? *conexao : TdmTeste().conexao());
        [&] {
            Mostra(janela.get());
            janela->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(janela.get()));
        }();
        return janela;
    }

    // The search dialog is shown without a modal loop so the test can drive it directly; waiting
    // until it is exposed and active matters because the focus checks that follow need an active
    // window.
    std::unique_ptr<TFrmpesqFor> abrePesquisa()
    {
        auto pesquisa = std::make_unique<TFrmpesqFor>(TdmTeste().conexao());
        pesquisa->show();
        [&] {
            QVERIFY(QTest::qWaitForWindowExposed(pesquisa.get()));
            pesquisa->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(pesquisa.get()));
        }();
        return pesquisa;
    }

    // A new row typed and picked as a user would: sequence, entity, the seven persons.
    void preencheNovo(TFrmCadastro *janela, const Tela &ui, const QString &sequencia)
    {
        // QVERIFY here only returns from this helper, so a failed check shows up as a test failure
        // while the caller goes on.
        Clica(ui.b("BtnIncluir"));
        QVERIFY(janela->editando());
        ui.edtSEQUENCIA->setText(sequencia);
        ui.edEmpresa->setText(QStringLiteral("1"));
        // The names resolve to codes 10,10,12,13,14,11,13, the same as the seeded row, which is
        // why inclui expects "2|1|10|10|12|13|14|11|13|…" after saving.
        const QStringList nomes = {"JOSE", "JOSE", "INFORMATICA", "PEDRO", "ANA", "MARIA", "PEDRO"};
        for (int i = 0; i < 7; ++i) {
            // Arming comes before the click: the click opens the modal search, and the armed
            // callback answers it by name.
            EscolheFornecedor(nomes.at(i));
            Clica(ui.b(qPrintable(QStringLiteral("btnPesq%1").arg(i + 1))));
        }
        ui.edtObs30->setText(QStringLiteral("NOVA"));
    }

private Q_SLOTS:
    void init()
    {
        // Popula is handed to m_banco so each test starts from the same two entities, five persons
        // and one register row.
        m_banco.abre(Popula);
    }

    void cleanup()
    {
        m_banco.fecha();
    }

    // Rows show how the typed text is split at ';': the first part matches at the start (pattern
    // "JO%"), later parts anywhere ("%SILVA%"), and an empty first part becomes just "%". Parts
    // are upper-cased, each adds one LIKE joined by AND, and only the last part keeps its spaces:
    // " jose ;silva ; da " gives "JOSE%", "%SILVA%", "% DA %".
    void filtroLikeComParametros_data()
    {
        QTest::addColumn<QString>("pesquisa");
        QTest::addColumn<QString>("condicao");
        QTest::addColumn<QStringList>("padroes");
        // Each part is bound as a parameter cast to VARCHAR(252) and compared with the upper-cased
        // column, so the apostrophe row ends up in a parameter, not in the SQL text.
        const QString termo = QStringLiteral(" (Upper(NOME) like CAST(? AS VARCHAR(252)))");
        QTest::newRow("prefixo") << "jo" << termo << QStringList{"JO%"};
        QTest::newRow("em qualquer lugar") << ";silva" << termo + " AND " + termo << QStringList{"%", "%SILVA%"};
        QTest::newRow("só a última sem aparar")
            << " jose ;silva ; da " << termo + " AND " + termo + " AND " + termo
            << QStringList{"JOSE%", "%SILVA%", "% DA %"};
        QTest::newRow("apóstrofo fica literal") << "d'ávila" << termo << QStringList{"D'ÁVILA%"};
    }

    void filtroLikeComParametros()
    {
        QFETCH(QString, pesquisa);
        QFETCH(QString, condicao);
        QFETCH(QStringList, padroes);
        // The condition text and its parameters come back apart; both are compared, the parameters
        // as strings in order.
        const FiltroLike f = MontaFiltroLikeParametros(QStringLiteral("NOME"), pesquisa);
        QCOMPARE(f.condicao, condicao);
        QStringList obtidos;
        for (const QVariant &v : f.parametros)
            obtidos.append(v.toString());
        QCOMPARE(obtidos, padroes);
    }

    // Digits typed in the CNPJ/CPF edit, then Enter: checked and punctuated on leaving, then
    // searched; an invalid number stops with its box and no search runs.
    void documento_data()
    {
        // Eleven digits are read as a CPF and fourteen as a CNPJ; twelve or thirteen keep the
        // first eleven as a CPF; non-digits are dropped. Any other length, or a wrong check digit,
        // leaves the text as typed with an error box, and every length but fourteen reports "CPF
        // Inválido".
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("CPF 11") << "52998224725" << "529.982.247-25" << "" << QStringList{"10"};
        QTest::newRow("CNPJ 14") << "11222333000181" << "11.222.333/0001-81" << "" << QStringList{"12"};
        QTest::newRow("12 dígitos: CPF dos 11 primeiros") << "529982247251" << "529.982.247-25" << ""
                                                          << QStringList{"10"};
        QTest::newRow("13 dígitos: CPF dos 11 primeiros") << "5299822472599" << "529.982.247-25" << ""
                                                          << QStringList{"10"};
        QTest::newRow("letras descartadas") << "529a98b2247-25" << "529.982.247-25" << "" << QStringList{"10"};
        QTest::newRow("9 dígitos") << "529982247" << "529982247" << "CPF Inválido !!!" << QStringList{};
        QTest::newRow("10 dígitos") << "5299822472" << "5299822472" << "CPF Inválido !!!" << QStringList{};
        QTest::newRow("4 dígitos") << "5299" << "5299" << "CPF Inválido !!!" << QStringList{};
        QTest::newRow("CPF dígito errado") << "52998224726" << "52998224726" << "CPF Inválido !!!" << QStringList{};
        QTest::newRow("CNPJ dígito errado") << "11222333000182" << "11222333000182" << "CNPJ Inválido !!!"
                                            << QStringList{};
    }

    void documento()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        QFETCH(QStringList, codigos);
        auto pesquisa = abrePesquisa();
        // Waiting for the dialog's initial focus on ednome first means the click that follows
        // moves the focus instead of racing with the dialog's own setting of it.
        QTRY_COMPARE(QApplication::focusWidget(), pesquisa->ednome);
        QTest::mouseClick(pesquisa->EDTCNPJ, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), pesquisa->EDTCNPJ);
        QTest::keyClicks(pesquisa->EDTCNPJ, digitado);
        // One Return both leaves the edit, so the number is checked and punctuated, and starts the
        // search, as the rows expect.
        QTest::keyClick(pesquisa->EDTCNPJ, Qt::Key_Return);
        QCOMPARE(pesquisa->EDTCNPJ->text(), texto);
        if (erro.isEmpty()) {
            QVERIFY(m_banco.msgs->caixas.isEmpty());
            QVERIFY(pesquisa->gridpesquisa->aberta());
            QCOMPARE(Codigos(pesquisa.get()), codigos);
            // With no confirmation, codif() already gives the first found code, since that row is
            // current after the search.
            QCOMPARE(pesquisa->codif().toString(), codigos.first());
            // Back in the edit, the punctuation goes.
            QTest::mouseClick(pesquisa->EDTCNPJ, Qt::LeftButton);
            // Back in the edit only the digits remain: "529.982.247-25" reads "52998224725".
            QTRY_COMPARE(pesquisa->EDTCNPJ->text(), SomenteNumeros(texto));
        } else {
            // One box only, with title "Atenção" and kind "erro", and the grid never opened.
            QCOMPARE(Caixas(*m_banco.msgs), (QList<QStringList>{{"Atenção", erro, "erro"}}));
            QVERIFY(!pesquisa->gridpesquisa->aberta());
            QTRY_COMPARE(QApplication::focusWidget(), pesquisa->EDTCNPJ);
            // A click on "Procurar" checks again and still does not search.
            Clica(pesquisa->btnprocura);
            QVERIFY(!pesquisa->gridpesquisa->aberta());
            // The second box comes from Procurar running the same check; with no grid opened,
            // codif() stays null.
            QCOMPARE(m_banco.msgs->caixas.size(), 2);
            QVERIFY(pesquisa->codif().isNull());
        }
    }

    // Without ';' the name must start the match, so "SILVA" finds nothing although two names
    // contain it; ";SILVA" finds 10 JOSE DA SILVA and 14 ANA SILVA but not MARIA SILVEIRA;
    // "ANA;SILVA" needs both parts; the injection text stays a literal pattern and matches
    // nothing.
    void pesquisaNome_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("vazio lista todos") << "" << QStringList{"10", "11", "12", "13", "14"};
        QTest::newRow("em qualquer lugar") << ";SILVA" << QStringList{"10", "14"};
        QTest::newRow("início") << "MARIA" << QStringList{"11"};
        QTest::newRow("início não acha o meio") << "SILVA" << QStringList{};
        QTest::newRow("duas partes") << "ANA;SILVA" << QStringList{"14"};
        QTest::newRow("minúsculas") << "jose" << QStringList{"10"};
        QTest::newRow("injeção fica literal") << "X' OR '1'='1" << QStringList{};
    }

    void pesquisaNome()
    {
        QFETCH(QString, nome);
        QFETCH(QStringList, codigos);
        auto pesquisa = abrePesquisa();
        QCOMPARE(pesquisa->windowTitle(), QStringLiteral("Pesquisa Fornecedor"));
        QVERIFY(pesquisa->btnincluir->isHidden());
        QTRY_COMPARE(QApplication::focusWidget(), pesquisa->ednome);
        QTest::keyClicks(pesquisa->ednome, nome);
        // The edit upper-cases as it is typed, so the typed "jose" reads "JOSE".
        QCOMPARE(pesquisa->ednome->text(), nome.toUpper());
        QTest::keyClick(pesquisa->ednome, Qt::Key_Return);
        QCOMPARE(Codigos(pesquisa.get()), codigos);
        QVERIFY(m_banco.msgs->caixas.isEmpty());
        // Only the empty search, which lists all five persons, goes on to check columns, sorting
        // and Enter.
        if (nome.isEmpty()) {
            // Titles, and a title click sorts ascending each time.
            const QStringList titulos = {"Código", "Nome", "CNPJ/CPF"};
            GradePesquisa *g = pesquisa->gridpesquisa;
            for (int i = 0; i < 3; ++i) {
                // Each column is found by field name in the source model, then checked visible,
                // titled through the proxy, and placed at visual position 0, 1 and 2.
                const int c = g->modelo()->coluna(QStringList{"CODIF", "NOME", "INSMF"}.at(i));
                QVERIFY(!g->isColumnHidden(c));
                QCOMPARE(g->proxy()->headerData(c, Qt::Horizontal).toString(), titulos.at(i));
                QCOMPARE(g->horizontalHeader()->visualIndex(c), i);
            }
            QHeaderView *cab = g->horizontalHeader();
            const int nomeCol = g->modelo()->coluna(QStringLiteral("NOME"));
            // Two clicks on the NOME header both leave ANA SILVA current, so a repeated click
            // keeps the order ascending instead of reversing it.
            for (int vez = 0; vez < 2; ++vez) {
                QTest::mouseClick(cab->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  QPoint(cab->sectionViewportPosition(nomeCol) + 5, cab->height() / 2));
                QCOMPARE(g->valorAtual(QStringLiteral("NOME")).toString(), QStringLiteral("ANA SILVA"));
            }
            SalvaCaptura(pesquisa.get(), QStringLiteral("pesquisa_fornecedor.png"));
            // Enter in the grid confirms the current row (the second by name).
            QTest::keyClick(g, Qt::Key_Down);
            QTest::keyClick(g, Qt::Key_Return);
            QCOMPARE(pesquisa->result(), int(QDialog::Accepted));
            QCOMPARE(pesquisa->codif().toString(), QStringLiteral("12"));
        }
    }

    // Browsing: every bound edit disabled and grey, every button enabled. Editing: the edits
    // enabled, the row's buttons enabled and the others disabled; Esc cancels the edit (asking
    // when something was changed), then closes the window.
    void modos()
    {
        // The window opens on the single seeded row, whose first person is JOSE DA SILVA (code 10,
        // PREFEITO).
        auto janela = abre();
        Tela ui(janela.get());
        QCOMPARE(janela->windowTitle(), QStringLiteral("   Cadastro de Arquivos Suplementares"));
        QCOMPARE(ui.edtSEQUENCIA->text(), QStringLiteral("1"));
        QCOMPARE(ui.edtNOME_EMPRESA->text(), QStringLiteral("PREFEITURA MUNICIPAL"));
        QCOMPARE(ui.edtNOME_RESPENTE->text(), QStringLiteral("JOSE DA SILVA"));
        QCOMPARE(ui.edtCARGO_RESPENTE->text(), QStringLiteral("PREFEITO"));
        QCOMPARE(ui.edtObs30->text(), QStringLiteral("CURTA"));
        QCOMPARE(ui.edtObs->toPlainText(), QStringLiteral("LONGA"));
        // Browse mode's values read well: text against its grey at least 4.5:1.
        QVERIFY(!ui.edtNOME_RESPENTE->isEnabled());
        // Relative luminance: each channel in 0..1 is made linear (up to 0.03928 divided by 12.92,
        // above it ((v+0.055)/1.055)^2.4), then weighted 0.2126, 0.7152 and 0.0722. A grey of 232
        // gives about 0.807.
        const auto luminancia = [](const QColor &c) {
            const auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
        };
        const QPalette paleta = ui.edtNOME_RESPENTE->palette();
        // Base over text assumes the base is lighter; for the 232 grey (0.807) over black (0) the
        // ratio is 0.857/0.05, about 17, while a light text on a dark base would fall under 1 and
        // fail.
        const double contraste = (luminancia(paleta.color(QPalette::Disabled, QPalette::Base)) + 0.05)
                                 / (luminancia(paleta.color(QPalette::Disabled, QPalette::Text)) + 0.05);
        QVERIFY2(contraste >= 4.5, qPrintable(QString::number(contraste)));
        // Sixteen columns: sequence, entity code and name, then each person's name and one more
        // field, with the role for most, the phone at 8 for the company, nothing more for the
        // fourth person, and the CRC at 13 for the accountant.
        QCOMPARE(ui.gdCadastro->model()->rowCount(), 1);
        const QStringList grade = {"1", "1", "PREFEITURA MUNICIPAL", "JOSE DA SILVA", "PREFEITO", "JOSE DA SILVA",
                                   "PREFEITO", "INFORMATICA LTDA", "5133334444", "PEDRO SOUZA", "ANA SILVA",
                                   "SECRETARIA", "MARIA SILVEIRA", "RS-123", "PEDRO SOUZA", "CONTROLADOR"};
        QCOMPARE(ui.gdCadastro->model()->columnCount(), grade.size());
        for (int c = 0; c < grade.size(); ++c)
            QCOMPARE(ui.gdCadastro->model()->index(0, c).data().toString(), grade.at(c));
        QCOMPARE(ui.gdCadastro->model()->headerData(3, Qt::Horizontal).toString(),
                 QStringLiteral("Nome do atual Titular Responsável pelo ente jurisdicionado"));
        QCOMPARE(ui.gdCadastro->model()->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Telefone"));
        QCOMPARE(ui.gdCadastro->model()->headerData(13, Qt::Horizontal).toString(), QStringLiteral("CRC"));

        // All descendants are gathered once; verifica looks only at those carrying
        // kPropriedadeCampo, the ones bound to a field.
        const auto edicoes = janela->findChildren<QWidget *>();
        // Bound widgets must be enabled only while editing, with their base colour equal to
        // CorModoConsulta exactly when browsing; while browsing every button is enabled, while
        // editing only the ten in daEdicao.
        const auto verifica = [&](bool editando) {
            for (QWidget *w : edicoes) {
                if (!w->property(kPropriedadeCampo).isValid())
                    continue;
                QVERIFY2(w->isEnabled() == editando, qPrintable(w->objectName()));
                QCOMPARE(w->palette().color(QPalette::Base) == CorModoConsulta(), !editando);
            }
            const QStringList daEdicao = {"BtnOk",    "BtnCancel", "btnEntidade", "btnPesq1", "btnPesq2",
                                          "btnPesq3", "btnPesq4",  "btnPesq5",    "btnPesq6", "btnPesq7"};
            for (const char *nome : kTodosBotoes)
                QVERIFY2(ui.b(nome)->isEnabled() == (!editando || daEdicao.contains(QString::fromLatin1(nome))),
                         nome);
        };
        verifica(false);
        QCOMPARE(CorModoConsulta(), QColor(232, 232, 232));
        SalvaCaptura(janela.get(), QStringLiteral("cadastro_suplementar.png"));

        Clica(ui.b("BtnAlterar"));
        QVERIFY(janela->editando());
        verifica(true);
        // While editing, the person's name stays read-only, so it changes only through btnPesq1's
        // search.
        QVERIFY(ui.edtNOME_RESPENTE->isReadOnly());
        QCOMPARE(ui.edtSEQUENCIA->text(), QStringLiteral("1"));
        ui.edtObs30->setText(QStringLiteral("DESCARTADA"));
        // Esc over a change asks first: No keeps editing with what was typed, Yes discards it.
        const QList<QStringList> pergunta = {
            {"Atenção", "Deseja descartar as alterações deste registro?", "pergunta"}};
        // With no answer queued the window keeps editing and the typed text, as after No; queuing
        // true then lets the second Esc discard the change back to CURTA.
        QTest::keyClick(ui.edtObs30, Qt::Key_Escape);
        QCOMPARE(Caixas(*m_banco.msgs), pergunta);
        QVERIFY(janela->editando());
        QCOMPARE(ui.edtObs30->text(), QStringLiteral("DESCARTADA"));
        m_banco.msgs->caixas.clear();
        m_banco.msgs->respostas = {true};
        QTest::keyClick(ui.edtObs30, Qt::Key_Escape);
        QCOMPARE(Caixas(*m_banco.msgs), pergunta);
        QVERIFY(!janela->editando());
        verifica(false);
        QCOMPARE(ui.edtObs30->text(), QStringLiteral("CURTA"));
        // with nothing changed, Esc just leaves the edit
        m_banco.msgs->caixas.clear();
        // Right after entering edit mode nothing differs from the row, so this Esc leaves editing
        // without a question, and the next Esc, in browse mode, closes the window.
        Clica(ui.b("BtnAlterar"));
        QTest::keyClick(ui.edtObs30, Qt::Key_Escape);
        QVERIFY(!janela->editando());
        QVERIFY(janela->isVisible());
        QTest::keyClick(janela.get(), Qt::Key_Escape);
        QVERIFY(!janela->isVisible());
        // Nothing along the way was saved: the register is still the seeded line and no box
        // appeared.
        QCOMPARE(Registro(), QStringList{kLinha1});
        QVERIFY(m_banco.msgs->caixas.isEmpty());
    }

    // "Alterar" on an empty register: editing without a row; "Confirmar" asks for the sequence
    // and "Cancelar" goes back to browsing.
    void alterarRegistroVazio()
    {
        // The row is deleted through the installation before the window opens, so it starts with
        // an empty grid.
        m_banco.inst->executa(QStringLiteral("DELETE FROM TCERS_CADASTRO"));
        auto janela = abre();
        Tela ui(janela.get());
        Clica(ui.b("BtnAlterar"));
        QVERIFY(janela->editando());
        // With no row the sequence edit is empty, so Confirmar stops at the first required-field
        // warning and stays in edit mode.
        Clica(ui.b("BtnOk"));
        QCOMPARE(Caixas(*m_banco.msgs),
                 (QList<QStringList>{{"Atenção", "Sequência deve ser informado!", "aviso"}}));
        QVERIFY(janela->editando());
        Clica(ui.b("BtnCancel"));
        QVERIFY(!janela->editando());
        QVERIFY(ui.b("BtnSair")->isEnabled());
        QVERIFY(Registro().isEmpty());
    }

    void inclui()
    {
        auto janela = abre();
        Tela ui(janela.get());
        QCOMPARE(Registro(), QStringList{kLinha1});
        preencheNovo(janela.get(), ui, QStringLiteral("2"));
        QCOMPARE(ui.edtNOME_RESPENTE->text(), QStringLiteral("JOSE DA SILVA"));
        // After the last search the focus goes to the short observation.
        QTRY_COMPARE(janela->focusWidget(), ui.edtObs30);
        ui.edtObs->setPlainText(QStringLiteral("OBSERVACAO LONGA"));
        // Nothing is written until Confirmar: the register still holds only the seeded row.
        QCOMPARE(Registro(), QStringList{kLinha1});
        Clica(ui.b("BtnOk"));
        QVERIFY(m_banco.msgs->caixas.isEmpty());
        QVERIFY(!janela->editando());
        // The new row's persons match the seeded ones; OBS gets the long text and OBS30 gets NOVA.
        QCOMPARE(Registro(), (QStringList{kLinha1, "2|1|10|10|12|13|14|11|13|OBSERVACAO LONGA|NOVA"}));
        QCOMPARE(ui.gdCadastro->model()->rowCount(), 2);
        // After saving, the new row, the second in the grid, is the current one.
        QCOMPARE(janela->linhaAtual(), 1);
        QCOMPARE(ui.edtNOME_RESPENTE->text(), QStringLiteral("JOSE DA SILVA"));
    }

    // Each required column missing in turn: its warning, nothing saved, still editing.
    void obrigatorios_data()
    {
        // One row per required field in the order checked: sequence, entity, then the seven
        // persons; the row's name is 1-based and coluna 0-based. The warnings, double spaces
        // included, must match exactly.
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("aviso");
        const QStringList avisos = {
            "Sequência deve ser informado!",
            "Entidade deve ser informada!",
            "Informações do atual Titular Responsável pelo ente jurisdicionado deve ser informado!",
            "Informações do Titular Responsável pelo ente jurisdicionado na época das Informações deve ser informado!",
            "Informações da Empresa Prestadora do Serviço de Informática deve ser informado!",
            "Responsável pela Empresa Prestadora do Serviço de Informática  deve ser informado!",
            "Informações  do Responsável pela geração dos Dados e Informações deve ser informado!",
            "Informações  do Contabilista responsável pelos Dados e Informações deve ser informado!",
            "Informações do Responsável pelo Controle Interno deve ser informado!"};
        for (int i = 0; i < avisos.size(); ++i)
            QTest::newRow(qPrintable(QString::number(i + 1))) << i << avisos.at(i);
    }

    void obrigatorios()
    {
        QFETCH(int, coluna);
        QFETCH(QString, aviso);
        auto janela = abre();
        Tela ui(janela.get());
        // Sequence and entity are cleared on the existing row; a person can only be left out of a
        // new row, since a chosen person cannot be unset.
        if (coluna < 2) {
            Clica(ui.b("BtnAlterar"));
            (coluna == 0 ? ui.edtSEQUENCIA : ui.edEmpresa)->clear();
        } else {
            // A new row with every person but this one (a person once chosen is not unset).
            Clica(ui.b("BtnIncluir"));
            ui.edtSEQUENCIA->setText(QStringLiteral("9"));
            ui.edEmpresa->setText(QStringLiteral("1"));
            for (int i = 0; i < 7; ++i) {
                // Person coluna−2 is skipped: coluna 4, for example, leaves btnPesq3 unclicked.
                if (i == coluna - 2)
                    continue;
                // Every person chosen is JOSE (code 10); only whether each one is filled is
                // checked.
                EscolheFornecedor(QStringLiteral("JOSE"));
                Clica(ui.b(qPrintable(QStringLiteral("btnPesq%1").arg(i + 1))));
            }
        }
        ui.edtObs30->setText(QStringLiteral("NAO GRAVA"));
        Clica(ui.b("BtnOk"));
        QCOMPARE(Caixas(*m_banco.msgs), (QList<QStringList>{{"Atenção", aviso, "aviso"}}));
        QVERIFY(janela->editando());
        // The typed observation survives the refusal, and the register is unchanged.
        QCOMPARE(ui.edtObs30->text(), QStringLiteral("NAO GRAVA"));
        QCOMPARE(Registro(), QStringList{kLinha1});
    }

    // A search that finds nothing keeps the focus in the name, so Enter searches again; an
    // empty choice confirmed all the same leaves the person filled in as it was.
    void pesquisaVaziaMantemPessoa()
    {
        auto janela = abre();
        Tela ui(janela.get());
        Clica(ui.b("BtnAlterar"));
        const QString antes = ui.edtNOME_RESPENTE->text();
        QVERIFY(!antes.isEmpty());
        // Records whether the dialog was still open after the second Enter, which shows that Enter
        // searched again rather than confirming.
        bool aberta = false;
        AoAbrirModal([&aberta](QWidget *modal) {
            auto *pesquisa = qobject_cast<TFrmpesqFor *>(modal);
            QVERIFY(pesquisa);
            // A failed check closes the dialog, so the test ends instead of waiting on it.
            struct Fecha
            {
                QDialog *dialogo;
                ~Fecha()
                {
                    // A dialog already closed by BtnOk on the normal path is left alone.
                    if (dialogo->isVisible())
                        dialogo->reject();
                }
            } fecha{pesquisa};
            // The dialog's own focus: on a busy machine its caller can still be the active
            // window for a while, and the application's focus then lies there.
            pesquisa->ednome->setFocus();
            QTest::keyClicks(pesquisa->ednome, QStringLiteral("NINGUEM"));
            QTest::keyClick(pesquisa->ednome, Qt::Key_Return);
            QCOMPARE(pesquisa->gridpesquisa->modelo()->rowCount(), 0);
            QCOMPARE(pesquisa->focusWidget(), pesquisa->ednome);
            // The key goes to the focus holder, checked on the line above to be the name, so it
            // triggers another search.
            QTest::keyClick(pesquisa->focusWidget(), Qt::Key_Return);
            aberta = pesquisa->isVisible();
            Clica(pesquisa->BtnOk);
        });
        Clica(ui.b("btnPesq1"));
        QVERIFY(aberta);
        // Confirming an empty result leaves the person as it was, and saving writes the row
        // unchanged.
        QCOMPARE(ui.edtNOME_RESPENTE->text(), antes);
        Clica(ui.b("BtnOk"));
        QCOMPARE(Registro(), QStringList{kLinha1});
    }

    // A changed sequence: the row is found by the one read.
    void altera()
    {
        auto janela = abre();
        Tela ui(janela.get());
        Clica(ui.b("BtnAlterar"));
        // The typed sequence 5 replaces 1; Registro then shows SEQUENCIA 5 on the same row, so the
        // update found it by the 1 first read.
        ui.edtSEQUENCIA->setText(QStringLiteral("5"));
        ui.edtObs30->setText(QStringLiteral("ALTERADA"));
        EscolheFornecedor(QStringLiteral("ANA"));
        Clica(ui.b("btnPesq1"));
        QCOMPARE(ui.edtNOME_RESPENTE->text(), QStringLiteral("ANA SILVA"));
        QCOMPARE(ui.edtCARGO_RESPENTE->text(), QStringLiteral("SECRETARIA"));
        // Each search hands the focus to the next one.
        QTRY_COMPARE(janela->focusWidget(), ui.b("btnPesq2"));
        QCOMPARE(ui.edtSEQUENCIA->text(), QStringLiteral("5"));
        Clica(ui.b("BtnOk"));
        QVERIFY(m_banco.msgs->caixas.isEmpty());
        QVERIFY(!janela->editando());
        // Only the first person code moves, from 10 to 14, with the new sequence and short
        // observation.
        QCOMPARE(Registro(), QStringList{"5|1|14|10|12|13|14|11|13|LONGA|ALTERADA"});
        QCOMPARE(ui.gdCadastro->model()->index(0, 3).data().toString(), QStringLiteral("ANA SILVA"));
    }

    void exclui_data()
    {
        // sim is the answer to the delete question: Yes empties the register, No keeps kLinha1.
        QTest::addColumn<bool>("sim");
        QTest::addColumn<QStringList>("depois");
        QTest::newRow("sim") << true << QStringList{};
        QTest::newRow("não") << false << QStringList{kLinha1};
    }

    void exclui()
    {
        QFETCH(bool, sim);
        QFETCH(QStringList, depois);
        auto janela = abre();
        Tela ui(janela.get());
        // The answer is queued before the click because the question is asked during it.
        m_banco.msgs->respostas = {sim};
        Clica(ui.b("BtnExcluir"));
        QCOMPARE(Caixas(*m_banco.msgs), (QList<QStringList>{{"Aviso", "Deseja excluir Registro ?", "pergunta"}}));
        QCOMPARE(Registro(), depois);
        QCOMPARE(ui.gdCadastro->model()->rowCount(), int(depois.size()));
        QVERIFY(!janela->editando());
        QVERIFY(ui.b("BtnSair")->isEnabled());
    }

    // A deletion the database refuses: its message, and the row is still there.
    void exclusaoRecusada()
    {
        // A database exception and a trigger that raises it before any delete make every deletion
        // from the table fail, and its text must reach the error box.
        m_banco.inst->executa(QStringLiteral("CREATE EXCEPTION E_RECUSA_TESTE 'Exclusao recusada pelo teste'"));
        m_banco.inst->executa(QStringLiteral("CREATE TRIGGER TR_RECUSA_TESTE FOR TCERS_CADASTRO BEFORE DELETE AS "
                                             "BEGIN EXCEPTION E_RECUSA_TESTE; END"));
        auto janela = abre();
        Tela ui(janela.get());
        m_banco.msgs->respostas = {true};
        Clica(ui.b("BtnExcluir"));
        // Two boxes: the question, answered Yes, then the error, which opens with "Ocorreram
        // Problemas..." and a carriage return and carries the exception text.
        QCOMPARE(m_banco.msgs->caixas.size(), 2);
        const GravadorMensagens::Caixa erro = m_banco.msgs->caixas.at(1);
        QCOMPARE(erro.titulo, QStringLiteral("Erro"));
        QVERIFY2(erro.texto.startsWith(QStringLiteral("Ocorreram Problemas...\r")), qPrintable(erro.texto));
        QVERIFY2(erro.texto.contains(QStringLiteral("Exclusao recusada pelo teste")), qPrintable(erro.texto));
        QCOMPARE(Registro(), QStringList{kLinha1});
        QCOMPARE(ui.gdCadastro->model()->rowCount(), 1);
        // The window still shows the row after the refusal.
        QCOMPARE(ui.edtSEQUENCIA->text(), QStringLiteral("1"));
    }

    // A repeated sequence: the server's words, nothing written, the edits still on screen and
    // still being edited; corrected, the same row saves.
    void sequenciaRepetida()
    {
        auto janela = abre();
        Tela ui(janela.get());
        // Sequence 1 repeats the seeded row; the database refuses it, and the constraint name
        // UNQ_TCERS_CADASTRO_SEQUENCIA appears in the error text.
        preencheNovo(janela.get(), ui, QStringLiteral("1"));
        Clica(ui.b("BtnOk"));
        QCOMPARE(m_banco.msgs->caixas.size(), 1);
        const GravadorMensagens::Caixa erro = m_banco.msgs->caixas.at(0);
        QCOMPARE(erro.titulo, QStringLiteral("Erro"));
        QVERIFY2(erro.texto.contains(QStringLiteral("UNQ_TCERS_CADASTRO_SEQUENCIA")), qPrintable(erro.texto));
        QCOMPARE(Registro(), QStringList{kLinha1});
        QVERIFY(janela->editando());
        QCOMPARE(ui.edtSEQUENCIA->text(), QStringLiteral("1"));
        QCOMPARE(ui.edtObs30->text(), QStringLiteral("NOVA"));
        // Still in edit mode, as in modos: Confirmar enabled and Sair disabled.
        QVERIFY(ui.b("BtnOk")->isEnabled());
        QVERIFY(!ui.b("BtnSair")->isEnabled());

        m_banco.msgs->caixas.clear();
        ui.edtSEQUENCIA->setText(QStringLiteral("3"));
        Clica(ui.b("BtnOk"));
        QVERIFY(m_banco.msgs->caixas.isEmpty());
        QVERIFY(!janela->editando());
        // preencheNovo never types the long observation, so OBS is stored as NULL and reads
        // <null>.
        QCOMPARE(Registro(), (QStringList{kLinha1, "3|1|10|10|12|13|14|11|13|<null>|NOVA"}));
    }

    // Another user changes the row between reading and saving: told, nothing overwritten,
    // the edits kept.
    void outroUsuario()
    {
        auto janela = abre();
        Tela ui(janela.get());
        Clica(ui.b("BtnAlterar"));
        ui.edtObs30->setText(QStringLiteral("MINHA"));
        // Run through the installation between reading and saving: the seventh person,
        // CODIF_CONTRINT, goes from 13 to 14.
        m_banco.inst->executa(QStringLiteral("UPDATE TCERS_CADASTRO SET CODIF_CONTRINT = 14 WHERE SEQUENCIA = 1"));
        Clica(ui.b("BtnOk"));
        QCOMPARE(Caixas(*m_banco.msgs),
                 (QList<QStringList>{
                     {"Atenção",
                      "O registro \"1\" foi alterado ou excluído por outro usuário depois de ser lido.\r\rNada foi "
                      "gravado e as suas alterações continuam na tela.\r\rPara ver os valores atuais, pressione "
                      "\"Cancelar\" (as alterações não gravadas serão descartadas).",
                      "aviso"}}));
        // The stored row keeps the other user's 14 and the old CURTA; MINHA is not written.
        QCOMPARE(Registro(), QStringList{"1|1|10|10|12|13|14|11|14|LONGA|CURTA"});
        QVERIFY(janela->editando());
        QCOMPARE(ui.edtObs30->text(), QStringLiteral("MINHA"));

        // Cancelling shows what the other user saved.
        Clica(ui.b("BtnCancel"));
        // Column 14 is the seventh person's name, now ANA SILVA (code 14).
        QCOMPARE(ui.gdCadastro->model()->index(0, 14).data().toString(), QStringLiteral("ANA SILVA"));
        QCOMPARE(ui.edtObs30->text(), QStringLiteral("CURTA"));

        // Deleted by the other user meanwhile: told, and the register shows it gone.
        m_banco.msgs->caixas.clear();
        // The row is deleted behind the window; after Yes, the second box says another user
        // deleted it, and the grid empties.
        m_banco.inst->executa(QStringLiteral("DELETE FROM TCERS_CADASTRO"));
        m_banco.msgs->respostas = {true};
        Clica(ui.b("BtnExcluir"));
        QCOMPARE(m_banco.msgs->caixas.size(), 2);
        QVERIFY(m_banco.msgs->caixas.at(1).texto.contains(QStringLiteral("excluído por outro usuário")));
        QCOMPARE(ui.gdCadastro->model()->rowCount(), 0);
    }

    // Leaving the entity code: a code without TIPO warns and stays; an unknown one is cleared
    // and the entity lookup opens; the chosen entity fills the code.
    void entidade_data()
    {
        // Columns: the code typed, the boxes expected, the object name of the lookup expected to
        // open (empty for none), the code left in the edit and the name shown. For 99, the
        // lookup's row 1 is chosen, which gives entity 2 with no warning.
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QList<QStringList>>("caixas");
        QTest::addColumn<QString>("pesquisa");
        QTest::addColumn<QString>("fica");
        QTest::addColumn<QString>("nome");
        QTest::newRow("com tipo") << "1" << QList<QStringList>{} << "" << "1" << "PREFEITURA MUNICIPAL";
        QTest::newRow("sem tipo")
            << "2"
            << QList<QStringList>{{"Geração de Arquivos Texto Interrompido!!!",
                                   "Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro "
                                   "Auxiliares\" - \"14-Entidades Contábeis\" - \"TIPO DE ENTIDADE\"",
                                   "aviso"}}
            << "" << "2" << "CAMARA SEM TIPO";
        QTest::newRow("inexistente") << "99" << QList<QStringList>{} << "FrmPesquisaEmpresa" << "2"
                                     << "CAMARA SEM TIPO";
    }

    void entidade()
    {
        QFETCH(QString, codigo);
        QFETCH(QList<QStringList>, caixas);
        QFETCH(QString, pesquisa);
        QFETCH(QString, fica);
        QFETCH(QString, nome);
        auto janela = abre();
        Tela ui(janela.get());
        Clica(ui.b("BtnAlterar"));
        ui.edEmpresa->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), ui.edEmpresa);
        ui.edEmpresa->setText(codigo);
        QString aberta;
        if (!pesquisa.isEmpty())
            AoAbrirModal([&](QWidget *modal) {
                aberta = modal->objectName();
                auto *p = qobject_cast<TFrmPesquisaEmpresa *>(modal);
                p->gridpesquisa->selectRow(1);
                Clica(p->btnConfirma);
            });
        // Tab leaves the entity edit, which runs the check on the typed code.
        QTest::keyClick(ui.edEmpresa, Qt::Key_Tab);
        QCOMPARE(aberta, pesquisa);
        QCOMPARE(Caixas(*m_banco.msgs), caixas);
        QCOMPARE(ui.edEmpresa->text(), fica);
        QCOMPARE(ui.edtNOME_EMPRESA->text(), nome);
        if (!pesquisa.isEmpty())
            QTRY_COMPARE(janela->focusWidget(), ui.b("btnPesq1"));
    }

    // The main window's "Arq. Suplementares" button opens the register modally.
    void abertoPelaPrincipal()
    {
        m_banco.tdm.reset();
        // Entity 1 gets a CADCLI row before the main program opens.
        m_banco.inst->executa(QStringLiteral("INSERT INTO CADCLI (EMPRESA, MEXER, CLNT1) VALUES (1, '2018', 'PREFEITURA')"));
        std::unique_ptr<TFrmPrincipalRS> principal = AbrePrograma();
        QVERIFY(principal);
        QVERIFY(principal->SpeedButton1->isEnabled());
        QString aberta;
        int linhas = -1;
        // Records the modal's class name and its grid's row count, then closes it so the button's
        // click can return.
        AoAbrirModal([&](QWidget *modal) {
            aberta = QString::fromLatin1(modal->metaObject()->className());
            if (auto *grade = modal->findChild<QTableView *>(QStringLiteral("gdCadastro")))
                linhas = grade->model()->rowCount();
            modal->close();
        });
        principal->SpeedButton1->click();
        QCOMPARE(aberta, QStringLiteral("TFrmCadastro"));
        // One row, the seeded one, shows the register opened on the test database.
        QCOMPARE(linhas, 1);
        FechaPrograma(principal);
    }
};

// QTEST_MAIN runs each private slot with init before and cleanup after; the moc include is needed
// because this Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(TesteCadastroSuplementar)
#include "test_cadastro_suplementar.moc"
