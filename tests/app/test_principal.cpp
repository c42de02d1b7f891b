// Start-up and the main window, with real widgets on the offscreen platform.
#include "JanelasTeste.h"
#include "Fixtures.h"

#include "app/BarraGrupos.h"
#include "app/Fundo.h"
#include "app/Inicializacao.h"
#include "app/Principal.h"
#include "janelas/AplicacaoTCERS.h"
#include "data/BaseDados.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTimer>
#include <QToolButton>
#include <QSqlDatabase>
#include <QTest>

namespace {
// Installation with the rows the status line reads.
void PreparaCliente(InstalacaoTeste &inst)
{
    inst.executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA', 1)"));
    inst.executa(QStringLiteral("INSERT INTO CADCLI (EMPRESA, MEXER, CLNT1) VALUES (1, '2018', ?)"),
                 {QStringLiteral("PREFEITURA MUNICIPAL DE SÃO VALENTIM DO SUL")});
}

// A modal dialog that, once shown, nests another backdrop and records what it returned.
class Aninhado : public QDialog
{
public:
    Aninhado(int nivel, QList<int> &resultados) : m_nivel(nivel), m_resultados(resultados) {}

protected:
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        QTimer::singleShot(0, this, [this] {
            m_resultados.append(-FundosEmUso());
            if (m_nivel < 6) {
                Aninhado filho(m_nivel + 1, m_resultados);
                m_resultados.prepend(MostraComFundo(&filho));
            }
            done(QDialog::Accepted);
        });
    }

private:
    int m_nivel;
    QList<int> &m_resultados;
};
} // namespace

class TestePrincipal : public QObject
{
    Q_OBJECT

    // The start-up on the current installation, its main window on screen (null when refused).
    static std::unique_ptr<TFrmPrincipalRS> MostraPrincipal()
    {
        std::unique_ptr<TFrmPrincipalRS> principal = IniciaPrograma();
        if (principal) {
            principal->show();
            if (!QTest::qWaitForWindowExposed(principal.get()))
                principal.reset();
        }
        return principal;
    }

private Q_SLOTS:
    void cleanup()
    {
        // A termination asked for by a failed start-up must not reach the next test's loops.
        QCoreApplication::processEvents();
        LimpaTerminoPedido();
    }

    void iniciaNoBancoDoAno()
    {
        InstalacaoTeste inst;
        PreparaCliente(inst);
        GravadorMensagens msgs;
        std::unique_ptr<TFrmPrincipalRS> principal = MostraPrincipal();
        QVERIFY(principal);
        QVERIFY(msgs.caixas.isEmpty());
        QCOMPARE(principal->painelStatus(0), QStringLiteral("2018"));
        QCOMPARE(principal->painelStatus(1), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO VALENTIM DO SUL"));
        QCOMPARE(principal->painelStatus(2), QString());
        QCOMPARE(principal->painelStatus(3), QStringLiteral("Versão : 1.0.0.1"));
        QVERIFY(principal->windowTitle().startsWith(QStringLiteral("KOVA 8.0 - MODULO TCE-RS - Atualizado dia ")));
        QVERIFY(principal->windowTitle().endsWith(QStringLiteral("   Versão : 1.0.0.1")));

        // The group bar: five groups, all closed at start, one open at a time.
        BarraGrupos *barra = principal->barra();
        QCOMPARE(barra->quantidadeGrupos(), 5);
        QCOMPARE(barra->cabecalho(0)->text(), QStringLiteral("S I A P C "));
        QCOMPARE(barra->cabecalho(2)->text(), QStringLiteral("R E L A C I O N A M E N T O"));
        QCOMPARE(barra->grupoAberto(), -1);
        QTest::mouseClick(barra->cabecalho(2), Qt::LeftButton);
        QCOMPARE(barra->grupoAberto(), 2);
        QVERIFY(principal->btnOrgao->isVisible());
        QCOMPARE(principal->btnOrgao->text(), QStringLiteral(" Orgãos"));
        QTest::mouseClick(barra->cabecalho(0), Qt::LeftButton);
        QCOMPARE(barra->grupoAberto(), 0);
        QVERIFY(!principal->btnOrgao->isVisible());
        QCOMPARE(principal->SpeedButton3->toolTip(), QStringLiteral("Gerar Arquivos para o SIAPC"));
        QTest::qWait(50); // let the bar lay itself out before the picture
        SalvaCaptura(principal.get(), QStringLiteral("principal.png"));
        QTest::mouseClick(barra->cabecalho(0), Qt::LeftButton);
        QCOMPARE(barra->grupoAberto(), -1);
    }

    // A termination request (SIGTERM, as at logout) ends the window program as "Sair" does.
    // Left to the database engine's own handler, it stopped the engine and the program ran on.
    void terminaNoPedido()
    {
        InstalacaoTeste inst;
        PreparaCliente(inst);
        QProcess programa;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        programa.setProcessEnvironment(ambiente);
        programa.setProcessChannelMode(QProcess::MergedChannels);
        programa.start(qEnvironmentVariable("TCERS_BIN") + QStringLiteral("/tcers"), {QStringLiteral("--pasta"), inst.pasta()});
        QVERIFY(programa.waitForStarted());
        QTest::qWait(3000); // its main window up
        QCOMPARE(programa.state(), QProcess::Running);
        programa.terminate();
        const bool terminou = programa.waitForFinished(30000);
        if (!terminou)
            programa.kill();
        QVERIFY2(terminou, programa.readAll().constData());
        QCOMPARE(programa.exitStatus(), QProcess::NormalExit);
        QCOMPARE(programa.exitCode(), 0);
    }

    void portaoRecusaBancoAntigo()
    {
        InstalacaoTeste inst;
        PreparaCliente(inst);
        inst.executa(QStringLiteral("UPDATE VERSAO SET NROSCRIPT = 10973"));
        GravadorMensagens msgs;
        QVERIFY(!IniciaPrograma());
        QCOMPARE(msgs.caixas.size(), 1);
        QCOMPARE(msgs.caixas[0].titulo, QStringLiteral("Atenção"));
        QVERIFY(msgs.caixas[0].texto.contains(QStringLiteral("O script atual do seu banco de dados é 10973.")));
        // Nothing of the refused start-up stays attached to the database.
        QCOMPARE(QSqlDatabase::connectionNames(), QStringList());
    }

    void bancoAusenteNaoAbreJanela()
    {
        InstalacaoTeste inst(QStringLiteral("2018"), false);
        GravadorMensagens msgs;
        QVERIFY(!IniciaPrograma());
        QCOMPARE(msgs.caixas.size(), 1);
        QCOMPARE(msgs.caixas[0].titulo, QStringLiteral("Erro na Base de Dados"));
        QVERIFY(TerminoPedido());
    }

    // The group reached with the keyboard shows that it has the focus.
    void focoVisivelNaBarra()
    {
        InstalacaoTeste inst;
        PreparaCliente(inst);
        GravadorMensagens msgs;
        std::unique_ptr<TFrmPrincipalRS> principal = MostraPrincipal();
        QVERIFY(principal);
        principal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(principal.get()));
        QToolButton *grupo = principal->barra()->cabecalho(1);
        QVERIFY(grupo->focusPolicy() & Qt::TabFocus);
        principal->SmGeraTXT->setFocus(); // anywhere else
        const QImage semFoco = grupo->grab().toImage();
        grupo->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(grupo->hasFocus());
        QVERIFY(grupo->grab().toImage() != semFoco);
    }

    void escapeFechaJanelaPrincipal()
    {
        InstalacaoTeste inst;
        PreparaCliente(inst);
        GravadorMensagens msgs;
        std::unique_ptr<TFrmPrincipalRS> principal = MostraPrincipal();
        QVERIFY(principal);
        QTest::keyClick(principal.get(), Qt::Key_Escape);
        QVERIFY(!principal->isVisible());
    }

    void sairFechaFilhaDepoisPrograma()
    {
        InstalacaoTeste inst;
        PreparaCliente(inst);
        GravadorMensagens msgs;
        std::unique_ptr<TFrmPrincipalRS> principal = MostraPrincipal();
        QVERIFY(principal);

        QPointer<QWidget> primeira = new QWidget;
        principal->AbreJanelaGeracao(primeira);
        QPointer<QWidget> segunda = new QWidget;
        principal->AbreJanelaGeracao(segunda);
        // Opening a generation window closes the one that was active.
        QTRY_VERIFY(primeira.isNull());
        QCOMPARE(principal->areaFilhas()->subWindowList().size(), 1);
        QVERIFY(principal->areaFilhas()->activeSubWindow()->isMaximized());

        QTest::mouseClick(principal->spSair, Qt::LeftButton);
        QTRY_VERIFY(segunda.isNull());
        QVERIFY(principal->isVisible());
        QTest::mouseClick(principal->spSair, Qt::LeftButton);
        QVERIFY(!principal->isVisible());
    }

    void sextoFundoRecusado()
    {
        QList<int> resultados;
        Aninhado primeiro(1, resultados);
        QCOMPARE(MostraComFundo(&primeiro), int(QDialog::Accepted));
        // Five backdrops shown, nested (each level notes the backdrops in use as a negative
        // number); the sixth was refused with 0 and showed nothing.
        QCOMPARE(resultados, QList<int>({1, 1, 1, 1, 0, -1, -2, -3, -4, -5}));
        QCOMPARE(FundosEmUso(), 0);
    }
};

int main(int argc, char **argv)
{
    AplicacaoTCERS app(argc, argv);
    TestePrincipal teste;
    return QTest::qExec(&teste, argc, argv);
}
#include "test_principal.moc"
