// Every window of the program on the screens people use: 1024 x 700, and 1920 x 1080 at
// 150 %. Each screen runs in a child process of this test (the offscreen screen and the
// scale are fixed when the application starts), on the demo installation; each window is
// opened with rows, pictured in build/capturas as <window>_1024x700.png and <window>_150.png,
// and every button it shows and its main columns must lie inside the screen, uncut.
#include "JanelasTeste.h"
#include "Fixtures.h"
#include "../conferencia/ArquivosTeste.h"
#include "../conferencia/ArquivosVisualizador.h"
#include "../conferencia/ComparacaoTeste.h"

#include "app/Inicializacao.h"
#include "app/Principal.h"
#include "janelas/AplicacaoTCERS.h"
#include "conferencia/janelas/DialogoComparacao.h"
#include "conferencia/janelas/VisualizadorArquivo.h"
#include "data/BaseDados.h"
#include "data/Configuracao.h"
#include "ferramentas/CriacaoBanco.h"
#include "licitacon/janelas/UFrmSelecaoLicit.h"
#include "licitacon/janelas/UGeraArquivoTXTLicitaCon.h"
#include "pacote/Zip.h"
#include "pacote/janelas/DialogoPacotes.h"
#include "pad/janelas/UGeraArquivoTXT.h"
#include "geracao/ListaErros.h"
#include "pad/udmPAD.h"
#include "relacionamentos/janelas/UFrmCadastro.h"
#include "relacionamentos/janelas/UFrmCadastroMaterial.h"
#include "relacionamentos/janelas/UFrmPesqFor.h"
#include "relacionamentos/janelas/URelacionaUniOrcam.h"
#include "relacionamentos/janelas/uNumContabil.h"
#include "app/BarraGrupos.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <cstdio>
#include <memory>

namespace {
// The two screens: name (the captures' suffix), physical size, scale, and the size the
// windows then have to fit in.
struct Tela
{
    const char *nome;
    QSize fisica;
    const char *escala;
    QSize logica;
};
// The second screen is 1920x1080 at scale 1.5, which gives 1280x720 logical pixels, the size
// initTestCase compares with the primary screen; the first screen is unscaled, so its physical and
// logical sizes match.
const Tela kTelas[] = {{"1024x700", {1024, 700}, "1", {1024, 700}}, {"150", {1920, 1080}, "1.5", {1280, 720}}};

// The main columns of a window: a grid (object name) and the titles of its columns that
// must be wholly in view without scrolling.
struct Colunas
{
    const char *grade;
    QStringList titulos;
};
} // namespace
// Lets QTest data columns hold QList<Colunas>.
Q_DECLARE_METATYPE(Colunas)

namespace {

// What is cut in a window: each visible button outside the screen's free area or outside a
// widget that holds it, each main column not wholly in view.
QStringList Cortados(QWidget *janela, const QRect &area, const QList<Colunas> &colunas)
{
    // One message per problem found; an empty list means nothing is cut, and a maximized window
    // skips the size check.
    QStringList cortados;
    // A window the system places leaves room for its title bar (about 30 pixels).
    if (!janela->isMaximized() && (janela->width() > area.width() || janela->height() + 30 > area.height()))
        cortados.append(QStringLiteral("janela maior que a tela: %1x%2").arg(janela->width()).arg(janela->height()));
    // Every visible button is checked three ways: its text fits its width, it lies wholly inside
    // the screen's free area in global coordinates, and each ancestor up to the window contains
    // it.
    for (QAbstractButton *b : janela->findChildren<QAbstractButton *>()) {
        if (!b->isVisible())
            continue;
        // A button without an object name is reported by its text.
        const QString nome = b->objectName().isEmpty() ? b->text() : b->objectName();
        const auto *ferramenta = qobject_cast<QToolButton *>(b);
        // An icon-only tool button may be narrower than its text's size hint without being cut, so
        // its text width is not checked.
        const bool soIcone = ferramenta && !b->icon().isNull() && ferramenta->toolButtonStyle() == Qt::ToolButtonIconOnly;
        if (!b->text().isEmpty() && !soIcone && b->width() < b->sizeHint().width())
            cortados.append(QStringLiteral("botão com o texto cortado: ") + nome);
        if (!area.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())))
            cortados.append(QStringLiteral("botão fora da tela: ") + nome);
        // Walks from the button up through each parent until the window, mapping the button's
        // rectangle into that parent; the first parent that does not contain it is named and the
        // walk stops, so one button gives at most one such message.
        for (QWidget *w = b; w != janela && w->parentWidget(); w = w->parentWidget())
            if (!w->parentWidget()->rect().contains(QRect(b->mapTo(w->parentWidget(), QPoint(0, 0)), b->size()))) {
                cortados.append(QStringLiteral("botão cortado por ") + w->parentWidget()->objectName() + QStringLiteral(": ")
                                + nome);
                break;
            }
    }
    for (const Colunas &c : colunas) {
        // The grid is found by object name; a missing grid is reported rather than skipped.
        auto *grade = janela->findChild<QAbstractItemView *>(QLatin1String(c.grade));
        if (!grade) {
            cortados.append(QStringLiteral("sem a grade ") + QLatin1String(c.grade));
            continue;
        }
        // Only table and tree views are expected: the header comes from whichever the grid is.
        QHeaderView *cabecalho = qobject_cast<QTableView *>(grade) ? qobject_cast<QTableView *>(grade)->horizontalHeader()
                                                                  : qobject_cast<QTreeView *>(grade)->header();
        for (const QString &titulo : c.titulos) {
            int coluna = -1;
            // Picks the first model column whose horizontal header text equals the title; coluna
            // stays -1 when none does.
            for (int i = 0; i < grade->model()->columnCount() && coluna < 0; ++i)
                if (grade->model()->headerData(i, Qt::Horizontal).toString() == titulo)
                    coluna = i;
            // A column is in view only when it starts at 0 or beyond and its right edge is within
            // the viewport: one at 900 and 150 wide in a 1000-pixel viewport is reported.
            const int inicio = coluna < 0 ? -1 : cabecalho->sectionViewportPosition(coluna);
            if (coluna < 0 || cabecalho->isSectionHidden(coluna) || inicio < 0
                || inicio + cabecalho->sectionSize(coluna) > grade->viewport()->width())
                cortados.append(QStringLiteral("coluna fora de vista: ") + QLatin1String(c.grade) + QLatin1Char('.') + titulo);
        }
    }
    return cortados;
}
} // namespace

// One screen, in the child process: every window on it.
class TesteTela : public QObject
{
    Q_OBJECT

    QString m_tela;
    GravadorMensagens m_msgs;
    std::unique_ptr<TFrmPrincipalRS> m_principal;
    // The separate window the current row opened; cleanup destroys it before the next row.
    std::unique_ptr<QWidget> m_janela;
    // Holds the files the viewer and comparison rows write, removed together with the test object.
    QTemporaryDir m_arquivos;

    // The screen's available geometry: buttons and the viewer's window must fit inside it.
    QRect area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // A generation window in the main window, its status list and error list filled as a run
    // of the demo fills them.
    void abreGeracao(JanelaGeracao *janela, ListaErros &erros)
    {
        // The window goes into the main window first, and is then filled as a run would fill it.
        m_principal->AbreJanelaGeracao(janela);
        const QString pasta = QStringLiteral("/srv/kova/municipio/saida/2018/bimestre6/");
        const QList<LinhaStatus> linhas = {
            {QStringLiteral("EMPENHO.txt"), StatusArquivo::Gerado, 12345, QStringLiteral("10/01/2019"),
             QStringLiteral("8.523,41 Kb"), pasta + QStringLiteral("EMPENHO.txt")},
            {QStringLiteral("BAL_DESP.txt"), StatusArquivo::ComErros, 987, QStringLiteral("10/01/2019"),
             QStringLiteral("312,07 Kb"), pasta + QStringLiteral("BAL_DESP.txt")},
            {QStringLiteral("DECRETO.txt"), StatusArquivo::SemInformacao, 0, {}, {}, {}}};
        // The list is cleared, then each file gets a row added by name and completed with its
        // lines, date, size and path; the third row has none of these.
        janela->limpaStatus();
        for (const LinhaStatus &l : linhas) {
            janela->adicionaStatus(l.arquivo);
            janela->completaStatus(l);
        }
        // The error list is reset so it holds exactly the one error whose text janela_data expects
        // in lblDetalheErro.
        erros.reinicia();
        erros.IncluiErro(QStringLiteral("DEC_06"),
                         QStringLiteral("Informe a data da lei no cadastro de decretos e gere o arquivo novamente."),
                         QStringLiteral("Decreto sem a data da lei que o autoriza; o TCE recusa o arquivo."),
                         QStringLiteral("Decreto 0012/2018"), QStringLiteral("DECRETO"));
        // Tells the window the error count, one here.
        janela->errosAtualizados(int(erros.linhas().size()));
    }

    Conexao &conexao() { return m_principal->tdm().conexao(); }

    // Returns the widget to check, or nullptr when opening failed; the main window and the two
    // generation rows return the main window itself, since those views live inside it, while other
    // names build a separate window held in m_janela, and an unknown name returns nullptr.
    QWidget *abre(const QString &nome)
    {
        if (nome == QLatin1String("principal")) {
            m_principal->barra()->abreGrupo(2); // the group with the most buttons
            return m_principal.get();
        }
        if (nome == QLatin1String("geracao_siapc")) {
            abreGeracao(new TfrmGeraArquivoTXT(m_principal->pad()), m_principal->pad().cdsXML_Erros);
            return m_principal.get();
        }
        if (nome == QLatin1String("geracao_licitacon")) {
            auto *janela = new TfrmGeraArquivoTXTLicitaCon(m_principal->tdm());
            abreGeracao(janela, janela->licitacon().cdsXML_Erros);
            return m_principal.get();
        }
        if (nome == QLatin1String("liberacao")) {
            auto janela = std::make_unique<TFrmSelecaoLicit>(conexao());
            // Entity 1 of the demo installation is chosen before the window is shown.
            janela->defineEmpresa(FiltroEntidade::Entidade(1));
            m_janela = std::move(janela);
        } else if (nome == QLatin1String("visualizador")) {
            auto janela = std::make_unique<VisualizadorArquivo>();
            const QString arquivo = Grava(m_arquivos.path(), QStringLiteral("EMPENHO.txt"), visualizador::EmpenhoTeste());
            // A viewer that cannot open the written file fails the row through the nullptr return.
            if (!janela->abre(arquivo))
                return nullptr;
            m_janela = std::move(janela);
        } else if (nome == QLatin1String("comparacao")) {
            // Bimonth 5 on screen against the bimonth 4 package kept beside its folder.
            namespace t = comparacao_teste;
            const QString saida = m_arquivos.filePath(QStringLiteral("comparacao/saida"));
            const QString pacotes = m_arquivos.filePath(QStringLiteral("comparacao/pacotes/2018"));
            // Bimonth 5 holds empenho 1 at 12000 and empenho 4; bimonth 4 holds empenho 1 at 10000
            // and empenho 2, so the two differ in a value, in a key only bimonth 5 has and in a
            // key only bimonth 4 has.
            const QByteArray b5 = t::ArquivoPAD(t::CabecalhoPAD("31102018"), {t::Empenho("0002018000001", "12000"),
                                                                              t::Empenho("0002018000004", "50")});
            const QByteArray b4 = t::ArquivoPAD(t::CabecalhoPAD("31082018"), {t::Empenho("0002018000001", "10000"),
                                                                              t::Empenho("0002018000002", "2000")});
            // Failing to write the output folder, create the package folder or write the zip fails
            // the row; an empty path from Grava counts as a failure.
            if (!t::Grava(saida, {{QStringLiteral("EMPENHO.txt"), b5}}) || !QDir().mkpath(pacotes)
                || Grava(pacotes, QStringLiteral("PAD_87913452000142_2018_B4.zip"),
                         MontaZip({{QStringLiteral("EMPENHO.txt"), b4, {}}}))
                       .isEmpty())
                return nullptr;
            m_janela = std::make_unique<DialogoComparacao>(saida, SistemaPacote::PAD);
        } else if (nome == QLatin1String("pacotes")) {
            m_janela = std::make_unique<DialogoPacotes>(m_arquivos.path(), SistemaPacote::PAD);
        } else if (nome == QLatin1String("orgaos")) {
            m_janela = std::make_unique<TFrmRelacionaUniOrcam>(conexao());
        } else if (nome == QLatin1String("receitas")) {
            m_janela = std::make_unique<TFrmRelacionaRecUniOrcam>(conexao());
        } else if (nome == QLatin1String("entidades")) {
            m_janela = std::make_unique<TFrmRelacionaEntUniOrcam>(conexao());
        } else if (nome == QLatin1String("unidade_medida")) {
            m_janela = std::make_unique<TFrmCadastroMaterial>(conexao());
        } else if (nome == QLatin1String("cadastro")) {
            m_janela = std::make_unique<TFrmCadastro>(conexao());
        } else if (nome == QLatin1String("pesquisa_fornecedor")) {
            m_janela = std::make_unique<TFrmpesqFor>(conexao());
        } else if (nome == QLatin1String("numeracao")) {
            m_janela = std::make_unique<TFrmNumContabil>(conexao());
        }
        // A separate window is shown and waited for until exposed, so its geometry and layouts are
        // real before the checks.
        if (m_janela) {
            m_janela->show();
            if (!QTest::qWaitForWindowExposed(m_janela.get()))
                return nullptr;
        }
        return m_janela.get();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Set by the parent process; names the entry of kTelas this child runs.
        m_tela = qEnvironmentVariable("TCERS_TELA");
        // The screen is the one asked for: the sizes below are written out, not read.
        for (const Tela &t : kTelas)
            if (m_tela == QLatin1String(t.nome))
                QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), t.logica);
        // The demo installation is created once by the parent and shared by both children.
        DefinePastaPrograma(qEnvironmentVariable("TCERS_DEMO"));
        m_principal = IniciaPrograma();
        QVERIFY(m_principal);
        // Maximized, the main window fills the free area and is spared the size check in Cortados.
        m_principal->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(m_principal.get()));
    }

    void cleanupTestCase()
    {
        // The main window is destroyed before the application object, then queued events run.
        m_principal.reset();
        QCoreApplication::processEvents();
    }

    void cleanup()
    {
        // The separate window goes first; a generation row leaves its window as the main window's
        // active subwindow, which is closed next so the following row starts without it.
        m_janela.reset();
        if (QMdiSubWindow *filha = m_principal->areaFilhas()->activeSubWindow())
            filha->close();
        QCoreApplication::processEvents();
    }

    void janela_data()
    {
        // Each row lists the grids whose columns must be in view.
        QTest::addColumn<QList<Colunas>>("colunas");
        // The selected error under the grid, whole: the text the label holds, and all of it in view.
        QTest::addColumn<QString>("detalheErro");
        const QString detalhe = QStringLiteral(
            "<b>ERRO:</b> Decreto sem a data da lei que o autoriza; o TCE recusa o arquivo.<br>"
            "<b>SOLUÇÃO:</b> Informe a data da lei no cadastro de decretos e gere o arquivo novamente.");
        const QStringList status = {QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"), QStringLiteral("Data"),
                                    QStringLiteral("Tamanho")};
        const QStringList erros = {QStringLiteral("CODIGO"), QStringLiteral("ARQUIVO"), QStringLiteral("CHAVE")};
        // Row names are also the names abre recognises and the captures' file names.
        QTest::newRow("principal") << QList<Colunas>{} << QString();
        QTest::newRow("geracao_siapc") << QList<Colunas>{{"lstStatus", status}, {"DBGridLog", erros}} << detalhe;
        QTest::newRow("geracao_licitacon") << QList<Colunas>{{"lstStatus", status}, {"DBGridLog", erros}} << detalhe;
        QTest::newRow("liberacao") << QList<Colunas>{} << QString();
        QTest::newRow("visualizador") << QList<Colunas>{} << QString();
        QTest::newRow("pacotes") << QList<Colunas>{} << QString();
        QTest::newRow("comparacao") << QList<Colunas>{{"gradeComparacao", {QStringLiteral("Arquivo"), QStringLiteral("Mudança"),
                                                                         QStringLiteral("Chave"), QStringLiteral("Campo"),
                                                                         QStringLiteral("Antes"), QStringLiteral("Depois")}}}
                                    << QString();
        // DBGrid1 is the relationship editors' grid; each row needs its named columns in view.
        QTest::newRow("orgaos") << QList<Colunas>{{"DBGrid1", {QStringLiteral("Identificador")}}} << QString();
        QTest::newRow("receitas") << QList<Colunas>{{"DBGrid1", {QStringLiteral("Ficha"), QStringLiteral("Un. Orçam.")}}} << QString();
        QTest::newRow("entidades") << QList<Colunas>{{"DBGrid1", {QStringLiteral("Un. Orçam.")}}} << QString();
        QTest::newRow("unidade_medida") << QList<Colunas>{} << QString();
        QTest::newRow("cadastro") << QList<Colunas>{} << QString();
        QTest::newRow("pesquisa_fornecedor") << QList<Colunas>{} << QString();
        QTest::newRow("numeracao") << QList<Colunas>{} << QString();
    }

    void janela()
    {
        QFETCH(QList<Colunas>, colunas);
        QFETCH(QString, detalheErro);
        // The data tag is the window name abre uses.
        const QString nome = QString::fromLatin1(QTest::currentDataTag());
        QWidget *janela = abre(nome);
        QVERIFY(janela);
        QTest::qWait(100); // grids and splitters settle after the first show
        // The capture is saved before the checks, so a failing window is pictured too.
        SalvaCaptura(janela, nome + QLatin1Char('_') + m_tela + QStringLiteral(".png"));
        const QStringList cortados = Cortados(janela, area(), colunas);
        // Every problem of the window is listed in one failure message.
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QLatin1Char('\n'))));
        if (!detalheErro.isEmpty()) {
            auto *rotulo = janela->findChild<QLabel *>(QStringLiteral("lblDetalheErro"));
            QVERIFY(rotulo && rotulo->isVisible());
            QCOMPARE(rotulo->text(), detalheErro);
            QVERIFY(rotulo->wordWrap());
            // A wrapped label shorter than its height for its width cuts its last lines: a label
            // 32 pixels high whose text needs 48 fails.
            QVERIFY2(rotulo->height() >= rotulo->heightForWidth(rotulo->width()),
                     qPrintable(QStringLiteral("%1 < %2").arg(rotulo->height()).arg(rotulo->heightForWidth(rotulo->width()))));
        }
    }

    // The viewer opens at the size it was closed at; a kept size larger than the screen is
    // cut to the screen's free area less a title bar.
    void tamanhoLembrado_data()
    {
        QTest::addColumn<QSize>("guardado");
        QTest::addColumn<QSize>("esperado");
        // The free area less 8 pixels of width and 36 of height: 1280x720 gives 1272x684, and
        // 1024x700 gives 1016x664.
        const QSize livre = m_tela == QLatin1String("150") ? QSize(1272, 684) : QSize(1016, 664);
        QTest::newRow("menor que a tela") << QSize(900, 500) << QSize(900, 500);
        QTest::newRow("maior que a tela") << QSize(3000, 2000) << livre;
    }

    void tamanhoLembrado()
    {
        QFETCH(QSize, guardado);
        QFETCH(QSize, esperado);
        const QString arquivo = Grava(m_arquivos.path(), QStringLiteral("EMPENHO.txt"), visualizador::EmpenhoTeste());
        {
            // The first viewer is resized and closed in its own scope, so its size is stored
            // before the second viewer is built.
            VisualizadorArquivo janela;
            QVERIFY(janela.abre(arquivo));
            Mostra(&janela);
            janela.resize(guardado);
            janela.close();
        }
        // Under the name installed TCERSPARAM.INI files already hold.
        QVERIFY(TamanhoGuardado(QStringLiteral("TFrmVisualizaArquivo")).isValid());
        VisualizadorArquivo janela;
        QVERIFY(janela.abre(arquivo));
        Mostra(&janela);
        // A stored size that fits comes back unchanged; a larger one comes back as the free area
        // less the title bar.
        QCOMPARE(janela.size(), esperado);
        QVERIFY(area().contains(janela.geometry()));
        janela.close();
        GuardaTamanho(QStringLiteral("TFrmVisualizaArquivo"), QSize()); // the next screen starts afresh
    }

    // The folder dialog of a generation window speaks Portuguese (qtbase_pt_BR).
    void pastaEmPortugues()
    {
        // The window is handed to AbreJanelaGeracao and not deleted here; cleanup closes it as the
        // active subwindow.
        auto *janela = new TfrmGeraArquivoTXT(m_principal->pad());
        m_principal->AbreJanelaGeracao(janela);
        QStringList textos, cortados;
        // Runs while the folder dialog is modal: it records the texts and any cut button, then
        // rejects the dialog so its modal loop ends.
        AoAbrirModal([&](QWidget *modal) {
            QTest::qWait(100);
            SalvaCaptura(modal, QStringLiteral("dialogo_pasta_") + m_tela + QStringLiteral(".png"));
            if (auto *caixa = modal->findChild<QDialogButtonBox *>())
                for (QAbstractButton *b : caixa->buttons())
                    textos.append(b->text());
            for (auto *rotulo : modal->findChildren<QLabel *>())
                if (rotulo->isVisible())
                    textos.append(rotulo->text());
            cortados = Cortados(modal, area(), {});
            static_cast<QDialog *>(modal)->reject();
        });
        Clica(janela->btnAbrir);
        // The order is the button box's buttons first, then the visible labels in findChildren
        // order.
        QCOMPARE(textos, QStringList({"Es&colher", "Cancelar", "Procurar em:", "Pasta:", "Arquivos do tipo:"}));
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QLatin1Char('\n'))));
    }
};

// The whole test: the demo installation once, then each screen in a child process.
class TesteJanelasTela : public QObject
{
    Q_OBJECT

    QTemporaryDir m_demo;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_demo.isValid());
        // Built once in the parent; each child finds it through TCERS_DEMO.
        CriaInstalacaoDemo(m_demo.path());
    }

    void tela_data()
    {
        QTest::addColumn<int>("indice");
        // One row per screen, named after it, carrying its index into kTelas.
        for (int i = 0; i < int(std::size(kTelas)); ++i)
            QTest::newRow(kTelas[i].nome) << i;
    }

    void tela()
    {
        QFETCH(int, indice);
        const Tela &t = kTelas[indice];
        // The configuration file lives only as long as this row.
        QTemporaryDir pasta;
        QFile config(pasta.filePath(QStringLiteral("tela.json")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // The offscreen platform's configuration: one screen at the physical size, 96 dpi and
        // device pixel ratio 1, without window frame margins; the scale comes separately through
        // QT_SCALE_FACTOR.
        config.write(QStringLiteral(R"({"windowFrameMargins": false,
                                     "screens": [{"name": "tela", "x": 0, "y": 0, "width": %1, "height": %2,
                                                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                         .arg(t.fisica.width())
                         .arg(t.fisica.height())
                         .toUtf8());
        config.close();
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // The platform is chosen when the child's application starts, which is why each screen
        // needs its own process.
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config.fileName());
        ambiente.insert(QStringLiteral("QT_SCALE_FACTOR"), QLatin1String(t.escala));
        // TCERS_TELA makes main in the child run TesteTela instead of this class.
        ambiente.insert(QStringLiteral("TCERS_TELA"), QLatin1String(t.nome));
        ambiente.insert(QStringLiteral("TCERS_DEMO"), m_demo.path());
        QProcess filho;
        filho.setProcessEnvironment(ambiente);
        filho.setProcessChannelMode(QProcess::MergedChannels);
        // Runs this same test program with no arguments, so the child runs all of TesteTela's
        // tests.
        filho.start(QCoreApplication::applicationFilePath(), {});
        // Three minutes for every window on one screen; a child still running then fails the row.
        QVERIFY(filho.waitForFinished(180000));
        // The child's report in full: a message of a failed check would be cut.
        std::fputs(filho.readAll().constData(), stderr);
        // A crash or any failed check in the child fails this screen's row.
        QVERIFY2(filho.exitStatus() == QProcess::NormalExit && filho.exitCode() == 0,
                 qPrintable(QStringLiteral("janelas cortadas na tela ") + QLatin1String(t.nome)));
    }
};

int main(int argc, char **argv)
{
    // The application is built before either test object, so the platform and scale set in the
    // environment apply to every window.
    AplicacaoTCERS app(argc, argv);
    // Only a child started by tela has TCERS_TELA set.
    if (qEnvironmentVariableIsSet("TCERS_TELA")) {
        TesteTela teste;
        return QTest::qExec(&teste, argc, argv);
    }
    TesteJanelasTela teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "test_janelas_tela.moc"
