// The entity and group pick lists, with real widgets on the offscreen platform.
#include "Fixtures.h"

#include "janelas/AplicacaoTCERS.h"
#include "janelas/LocalizaEmpGrupo.h"
#include "janelas/PesquisaEmpresa.h"
#include "data/BaseDados.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {
// Three entities and three groups whose names do not follow their codes.
void PreparaTabelas(InstalacaoTeste &inst)
{
    // Sorted by name, the entity codes run 2, 3, 1 and the group codes 2, 1, 3. A sort by the name
    // column therefore shows up as a different order from the load order by code.
    inst.executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODMUNTCE) VALUES (1, 'PREFEITURA', 1, 45301)"));
    inst.executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODMUNTCE) VALUES (2, 'CÂMARA', 2, 45302)"));
    inst.executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODMUNTCE) VALUES (3, 'FUNDO DE SAÚDE', 4, 45303)"));
    inst.executa(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (1, 'CONSOLIDADO')"));
    inst.executa(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (2, 'ADMINISTRAÇÃO DIRETA')"));
    inst.executa(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (3, 'FUNDOS')"));
}

// Any tipo other than "empresa" gives the group list. Both dialogs take their connection from
// TdmTeste(), while the tests further down pass m_tdm's connection directly.
std::unique_ptr<DialogoPesquisa> NovoDialogo(const QString &tipo)
{
    if (tipo == QLatin1String("empresa"))
        return std::make_unique<TFrmPesquisaEmpresa>(TdmTeste().conexao());
    return std::make_unique<TFLocalizaEmpGrupo>(TdmTeste().conexao());
}

// Code and name of the dialog's chosen row.
QStringList Escolha(const DialogoPesquisa &dialogo)
{
    // Any dialog that is not the entity list is read as the group list. For the entity list the
    // code comes from EMPRESA() and the name from NOME().
    if (const auto *e = qobject_cast<const TFrmPesquisaEmpresa *>(&dialogo))
        return {e->EMPRESA(), e->NOME()};
    const auto *g = qobject_cast<const TFLocalizaEmpGrupo *>(&dialogo);
    return {g->GRUPO(), g->DESCRICAO()};
}

// The texts of one visible column, top to bottom.
QStringList Coluna(GradePesquisa *grade, int visual)
{
    // The header may show sections in another order than the model holds them, so the visual
    // position is turned into the model column before reading.
    const int logica = grade->horizontalHeader()->logicalIndex(visual);
    QStringList textos;
    // Rows are read in the model's order. The sort checks below hold only if a title click
    // reorders the model the grid shows, not just the painted rows.
    for (int r = 0; r < grade->model()->rowCount(); ++r)
        textos.append(grade->model()->index(r, logica).data().toString());
    return textos;
}

void ClicaTitulo(GradePesquisa *grade, int visual)
{
    QHeaderView *cabecalho = grade->horizontalHeader();
    const int logica = cabecalho->logicalIndex(visual);
    // The click lands 10 pixels into the section, at half the header's height.
    // sectionViewportPosition takes the logical index, which is why it is looked up first.
    QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {},
                      QPoint(cabecalho->sectionViewportPosition(logica) + 10, cabecalho->height() / 2));
}

QPoint CentroLinha(GradePesquisa *grade, int linha)
{
    // This gives the row's centre in viewport coordinates, the space that QTest mouse events on
    // the viewport expect.
    return QPoint(grade->viewport()->width() / 2, grade->rowViewportPosition(linha) + grade->rowHeight(linha) / 2);
}

// The colour painted near the right end of a row, away from its text.
QColor CorDaLinha(GradePesquisa *grade, int linha)
{
    const QImage imagem = grade->viewport()->grab().toImage();
    const qreal escala = imagem.devicePixelRatio();
    // The point sits 6 pixels from the right edge, where the background is seen and no text is
    // drawn.
    const QPoint p(grade->viewport()->width() - 6, grade->rowViewportPosition(linha) + grade->rowHeight(linha) / 2);
    // The grabbed image is in device pixels, so the logical point is scaled. With a ratio of 2,
    // the point (194, 15) is read at (388, 30).
    return imagem.pixelColor(QPoint(int(p.x() * escala), int(p.y() * escala)));
}
} // namespace

class TestePesquisa : public QObject
{
    Q_OBJECT

private:
    // A new installation and Tdm are made for every test function, so rows inserted by one test
    // never reach the next.
    std::unique_ptr<InstalacaoTeste> m_inst;
    std::unique_ptr<Tdm> m_tdm;

private Q_SLOTS:
    void init()
    {
        // QtTest calls init before each test function and cleanup after it.
        m_inst = std::make_unique<InstalacaoTeste>();
        m_tdm = std::make_unique<Tdm>();
        RegistraTdmTeste(m_tdm.get());
    }

    void cleanup()
    {
        // Teardown runs in the reverse of init's order: the Tdm goes before the installation.
        m_tdm.reset();
        m_inst.reset();
    }

    void aparencia_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("painel");
        QTest::addColumn<QStringList>("botoes");
        QTest::addColumn<QStringList>("colunas");
        // The entity list has no pTitulo label, so its expected panel text is a null string. The
        // group panel text keeps its three leading spaces.
        QTest::newRow("empresa") << "empresa" << "Pesquisa de Empresas" << QString()
                                 << QStringList{"&Ok", "&Voltar"} << QStringList{"ENTIDADE", "NOME"};
        QTest::newRow("grupo") << "grupo" << "Entidades Contábeis Grupo" << "   PESQUISA GRUPO DE ENTIDADES CONTÁBEIS"
                               << QStringList{"&Confirmar", "Cancela&r"} << QStringList{"GRUPO", "DESCRICAO"};
    }

    void aparencia()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, titulo);
        QFETCH(QString, painel);
        QFETCH(QStringList, botoes);
        QFETCH(QStringList, colunas);
        PreparaTabelas(*m_inst);
        auto dialogo = NovoDialogo(tipo);
        dialogo->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialogo.get()));
        // The tester checks the model's consistency for as long as it lives, to the end of this
        // function, and reports breaches as QtTest failures.
        QAbstractItemModelTester verificador(dialogo->gridpesquisa->modelo(),
                                             QAbstractItemModelTester::FailureReportingMode::QtTest);

        QCOMPARE(dialogo->windowTitle(), titulo);
        auto *pTitulo = dialogo->findChild<QLabel *>(QStringLiteral("pTitulo"));
        QCOMPARE(pTitulo ? pTitulo->text() : QString(), painel);
        QCOMPARE(QStringList({dialogo->btnConfirma->text(), dialogo->btnCancela->text()}), botoes);
        QHeaderView *cabecalho = dialogo->gridpesquisa->horizontalHeader();
        QStringList visiveis;
        // The loop walks the sections left to right as shown and skips hidden ones, so only the
        // visible titles are compared, in screen order.
        for (int v = 0; v < cabecalho->count(); ++v) {
            const int logica = cabecalho->logicalIndex(v);
            if (!cabecalho->isSectionHidden(logica))
                visiveis.append(dialogo->gridpesquisa->model()->headerData(logica, Qt::Horizontal).toString());
        }
        QCOMPARE(visiveis, colunas);
        // Before any sort the first visible column lists the codes in load order.
        QCOMPARE(Coluna(dialogo->gridpesquisa, 0), QStringList({"1", "2", "3"}));
        // Zero edit triggers means no cell of the list can be edited.
        QVERIFY(!dialogo->gridpesquisa->editTriggers());
    }

    // Double-click, the confirm button, Enter and Escape, on both dialogs.
    void escolha_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QStringList>("escolha");
        const QStringList empresa{"2", "CÂMARA"};
        const QStringList grupo{"2", "ADMINISTRAÇÃO DIRETA"};
        QTest::newRow("empresa duplo clique") << "empresa" << "duplo" << int(QDialog::Accepted) << empresa;
        QTest::newRow("empresa Ok") << "empresa" << "botao" << int(QDialog::Accepted) << empresa;
        QTest::newRow("empresa Enter") << "empresa" << "enter" << int(QDialog::Accepted) << empresa;
        // Escape and cancel still expect the clicked row's code and name. The choice accessors
        // follow the current row even when the dialog is rejected.
        QTest::newRow("empresa Escape") << "empresa" << "escape" << int(QDialog::Rejected) << empresa;
        QTest::newRow("empresa Voltar") << "empresa" << "cancela" << int(QDialog::Rejected) << empresa;
        QTest::newRow("grupo duplo clique") << "grupo" << "duplo" << int(QDialog::Accepted) << grupo;
        QTest::newRow("grupo Confirmar") << "grupo" << "botao" << int(QDialog::Accepted) << grupo;
        QTest::newRow("grupo Enter") << "grupo" << "enter" << int(QDialog::Accepted) << grupo;
        QTest::newRow("grupo Escape") << "grupo" << "escape" << int(QDialog::Rejected) << grupo;
        QTest::newRow("grupo Cancelar") << "grupo" << "cancela" << int(QDialog::Rejected) << grupo;
    }

    void escolha()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, acao);
        QFETCH(int, resultado);
        QFETCH(QStringList, escolha);
        PreparaTabelas(*m_inst);
        auto dialogo = NovoDialogo(tipo);
        dialogo->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialogo.get()));
        GradePesquisa *grade = dialogo->gridpesquisa;
        // The single click first makes row 1 current, code 2, so every action refers to the same
        // row.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, CentroLinha(grade, 1));
        if (acao == QLatin1String("duplo"))
            QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, CentroLinha(grade, 1));
        else if (acao == QLatin1String("botao"))
            QTest::mouseClick(dialogo->btnConfirma, Qt::LeftButton);
        else if (acao == QLatin1String("enter"))
            QTest::keyClick(grade, Qt::Key_Return);
        else if (acao == QLatin1String("escape"))
            QTest::keyClick(grade, Qt::Key_Escape);
        else
            QTest::mouseClick(dialogo->btnCancela, Qt::LeftButton);
        // Every action, accept or reject, must close the dialog.
        QVERIFY(!dialogo->isVisible());
        QCOMPARE(dialogo->result(), resultado);
        QCOMPARE(Escolha(*dialogo), escolha);
    }

    // A title click sorts by its column, ascending; the same title again, descending.
    void ordenaPeloTitulo_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QStringList>("crescente");
        QTest::addColumn<QStringList>("codigosCrescente");
        // The coluna value is a visual column. For NOME the ascending names give codes 2, 3, 1.
        QTest::newRow("empresa NOME") << "empresa" << 1 << QStringList{"CÂMARA", "FUNDO DE SAÚDE", "PREFEITURA"}
                                      << QStringList{"2", "3", "1"};
        // Sorting ENTIDADE ascending gives the load order again, so this row checks that the first
        // click sorts ascending rather than descending.
        QTest::newRow("empresa ENTIDADE") << "empresa" << 0 << QStringList{"1", "2", "3"} << QStringList{"1", "2", "3"};
        QTest::newRow("grupo DESCRICAO") << "grupo" << 1
                                         << QStringList{"ADMINISTRAÇÃO DIRETA", "CONSOLIDADO", "FUNDOS"}
                                         << QStringList{"2", "1", "3"};
    }

    void ordenaPeloTitulo()
    {
        QFETCH(QString, tipo);
        QFETCH(int, coluna);
        QFETCH(QStringList, crescente);
        QFETCH(QStringList, codigosCrescente);
        PreparaTabelas(*m_inst);
        auto dialogo = NovoDialogo(tipo);
        dialogo->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialogo.get()));
        GradePesquisa *grade = dialogo->gridpesquisa;

        ClicaTitulo(grade, coluna);
        // For "empresa NOME" the first click gives CÂMARA, FUNDO DE SAÚDE, PREFEITURA, and column
        // 0 then reads 2, 3, 1.
        QCOMPARE(Coluna(grade, coluna), crescente);
        QCOMPARE(Coluna(grade, 0), codigosCrescente);
        // Sorting moves to the first row: it is the one a confirmation returns.
        QCOMPARE(Escolha(*dialogo).first(), codigosCrescente.first());

        ClicaTitulo(grade, coluna);
        QStringList decrescente = crescente;
        std::reverse(decrescente.begin(), decrescente.end());
        QCOMPARE(Coluna(grade, coluna), decrescente);
        // After the descending sort the first row holds the last ascending code. For NOME that is
        // 1, PREFEITURA.
        QCOMPARE(Escolha(*dialogo).first(), codigosCrescente.last());

        // A third click goes back to ascending, so the sort toggles between two states and never
        // returns to the unsorted order.
        ClicaTitulo(grade, coluna);
        QCOMPARE(Coluna(grade, coluna), crescente);
    }

    void coresDasLinhas()
    {
        PreparaTabelas(*m_inst);
        TFrmPesquisaEmpresa dialogo(m_tdm->conexao());
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        GradePesquisa *grade = dialogo.gridpesquisa;
        // Counting rows from 0, rows 0 and 2 take impar and row 1 takes par, unless the row is
        // current.
        const QColor impar(239, 239, 230), par(247, 247, 239), selecionada(247, 222, 156);
        // The first row is current when the list opens.
        QCOMPARE(CorDaLinha(grade, 0), selecionada);
        QCOMPARE(CorDaLinha(grade, 1), par);
        QCOMPARE(CorDaLinha(grade, 2), impar);
        // Moving the current row to 1 gives row 0 its plain impar colour back.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, CentroLinha(grade, 1));
        QCOMPARE(CorDaLinha(grade, 0), impar);
        QCOMPARE(CorDaLinha(grade, 1), selecionada);
        QCOMPARE(CorDaLinha(grade, 2), impar);
        // Text stays black on every background.
        const QModelIndex indice = grade->model()->index(1, 1);
        QStyleOptionViewItem opcao;
        opcao.initFrom(grade);
        opcao.state |= QStyle::State_Selected;
        // The delegate is cast to QStyledItemDelegate without a check, so the grid's delegate must
        // be one.
        auto *delegado = static_cast<QStyledItemDelegate *>(grade->itemDelegate());
        QPixmap teste(200, 30);
        teste.fill(Qt::white);
        QPainter pintor(&teste);
        opcao.rect = teste.rect();
        delegado->paint(&pintor, opcao, indice);
        pintor.end();
        const QImage img = teste.toImage();
        bool temPreto = false;
        // The search stops at the first pure black pixel. At least one pixel of the text must be
        // exactly black, not only anti-aliased grey.
        for (int x = 0; x < img.width() && !temPreto; ++x)
            for (int y = 0; y < img.height() && !temPreto; ++y)
                temPreto = img.pixelColor(x, y) == QColor(Qt::black);
        QVERIFY(temPreto);
        // The far right top pixel lies away from the text, so it shows that the delegate fills the
        // whole cell with the selection colour.
        QCOMPARE(img.pixelColor(199, 1), selecionada);
    }

    // This test inserts no rows, so the group table opens empty.
    void grupoVazioConfirmadoDevolveNada()
    {
        TFLocalizaEmpGrupo dialogo(m_tdm->conexao());
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        QCOMPARE(dialogo.gridpesquisa->model()->rowCount(), 0);
        QTest::mouseClick(dialogo.btnConfirma, Qt::LeftButton);
        // Confirming with no rows still accepts the dialog, and both accessors give empty strings.
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        QCOMPARE(dialogo.GRUPO(), QString());
        QCOMPARE(dialogo.DESCRICAO(), QString());
    }

    // The groups are read again each time the list opens; the entities once.
    void gruposRelidosACadaAbertura()
    {
        PreparaTabelas(*m_inst);
        TFLocalizaEmpGrupo grupos(m_tdm->conexao());
        TFrmPesquisaEmpresa empresas(m_tdm->conexao());
        // Each list is opened once with three rows and then rejected, so it can be shown again
        // below.
        for (DialogoPesquisa *d : std::initializer_list<DialogoPesquisa *>{&grupos, &empresas}) {
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d));
            QCOMPARE(d->gridpesquisa->model()->rowCount(), 3);
            d->reject();
        }
        m_inst->executa(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (4, 'NOVO')"));
        // The new entity leaves out CODMUNTCE.
        m_inst->executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (4, 'NOVA', 5)"));
        grupos.show();
        empresas.show();
        // The counts are read straight after show(), without waiting, so the group reload must
        // finish within show() itself. The entity list keeps the three rows it read the first
        // time.
        QCOMPARE(grupos.gridpesquisa->model()->rowCount(), 4);
        QCOMPARE(empresas.gridpesquisa->model()->rowCount(), 3);
    }
};

// main is written by hand so that the application object is an AplicacaoTCERS, built before any
// widget the test slots create.
int main(int argc, char **argv)
{
    AplicacaoTCERS app(argc, argv);
    TestePesquisa teste;
    return QTest::qExec(&teste, argc, argv);
}
#include "test_pesquisa.moc"
