// The numbering window on the offscreen platform: opened from the main window, the two
// choices it asks for, a run to the end and a run cancelled half-way, with the database
// read before and after.
#include "AmbienteNumeracao.h"
#include "JanelasTeste.h"

#include "app/BarraGrupos.h"
#include "relacionamentos/janelas/uNumContabil.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <QThread>

#include <memory>

namespace {
const QStringList kAntes = {"1=", "2=", "3=", "4=", "5=", "6=99", "7="};

// The window's widgets by their object names.
struct Tela
{
    explicit Tela(QWidget *janela)
    {
        const auto acha = [janela](auto *&campo, const char *nome) { AchaFilho(janela, campo, nome); };
        acha(pTitulo, "pTitulo");
        acha(ComboMes, "ComboMes");
        acha(comboEntidade, "comboEntidade");
        acha(ProgTotal, "ProgTotal");
        acha(BtnOk, "BtnOk");
        acha(BtnCancel, "BtnCancel");
    }
    QLabel *pTitulo = nullptr;
    QComboBox *ComboMes = nullptr, *comboEntidade = nullptr;
    QProgressBar *ProgTotal = nullptr;
    QPushButton *BtnOk = nullptr, *BtnCancel = nullptr;
};

// Waits after each numbered group.
class PausaPorGrupo : public ObservadorExecucao
{
public:
    void ponto(PontoExecucao ponto, const QString &) override
    {
        if (ponto == PontoExecucao::GrupoNumerado)
            QThread::msleep(80);
    }
};

// Presses "Cancela&r" once the first group is numbered, as a user would, after taking a
// picture of the run.
class NumeracaoQueCancela : public TFrmNumContabil
{
public:
    using TFrmNumContabil::TFrmNumContabil;
    QStringList estados; // "done/total, Confirmar enabled, Cancelar enabled"

protected:
    void processaEventos() override
    {
        Tela t(this);
        estados.append(QStringLiteral("%1/%2 %3 %4")
                           .arg(t.ProgTotal->value())
                           .arg(t.ProgTotal->maximum())
                           .arg(t.BtnOk->isEnabled())
                           .arg(t.BtnCancel->isEnabled()));
        if (t.ProgTotal->value() == 1) {
            SalvaCaptura(this, QStringLiteral("numeracao-em-execucao.png"));
            QTest::mouseClick(t.BtnCancel, Qt::LeftButton);
        }
        TFrmNumContabil::processaEventos();
    }
};
} // namespace

class TesteJanelaNumeracao : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<InstalacaoTeste> m_inst;
    std::unique_ptr<GravadorMensagens> m_msgs;
    std::unique_ptr<TFrmPrincipalRS> m_principal;

    template <typename Janela = TFrmNumContabil>
    std::unique_ptr<Janela> abre()
    {
        auto janela = std::make_unique<Janela>(TdmTeste().conexao());
        Mostra(janela.get());
        return janela;
    }

private Q_SLOTS:
    void init()
    {
        m_inst = std::make_unique<InstalacaoTeste>();
        Popula(*m_inst);
        m_inst->executa(QStringLiteral("INSERT INTO CADCLI (EMPRESA, MEXER) VALUES (1, '2018')"));
        m_msgs = std::make_unique<GravadorMensagens>();
        m_principal = AbrePrograma();
        QVERIFY(m_principal);
    }

    void cleanup()
    {
        FechaPrograma(m_principal);
        m_msgs.reset();
        m_inst.reset();
    }

    // "Sequência Contábil" in the configuration group opens the window modally.
    void abertaPeloBotao()
    {
        BarraGrupos *barra = m_principal->barra();
        QTest::mouseClick(barra->cabecalho(3), Qt::LeftButton);
        QVERIFY(m_principal->SpeedButton4->isEnabled());
        QVERIFY(m_principal->SpeedButton4->isVisible());
        QString classe;
        QStringList entidades;
        AoAbrirModal([&](QWidget *modal) {
            classe = QString::fromLatin1(modal->metaObject()->className());
            Tela t(modal);
            for (int i = 0; i < t.comboEntidade->count(); ++i)
                entidades.append(t.comboEntidade->itemText(i));
            SalvaCaptura(modal, QStringLiteral("numeracao.png"));
            QTest::mouseClick(t.BtnCancel, Qt::LeftButton);
        });
        QTest::mouseClick(m_principal->SpeedButton4, Qt::LeftButton);
        QCOMPARE(classe, QStringLiteral("TFrmNumContabil"));
        QCOMPARE(entidades, (QStringList{"0005-AUTARQUIA NOVA", "0002-CÂMARA DE VEREADORES", "0003-FUNDO DO FUNDEB",
                                         "0004-INSTITUTO DE PREVIDÊNCIA", "0001-PREFEITURA MUNICIPAL",
                                         "0006-SERVIÇO CONSORCIADO"}));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(Numeros(1), kAntes);
    }

    // The choices first, then a month numbered: the window closes itself.
    void numeraAteOFim()
    {
        auto janela = abre();
        Tela t(janela.get());
        QCOMPARE(t.pTitulo->text(), QStringLiteral("   NÚMERO DE CONTROLE CONTÁBIL SIAPC"));
        QCOMPARE(t.ComboMes->count(), 12);
        QCOMPARE(t.ComboMes->currentIndex(), -1);
        QCOMPARE(t.comboEntidade->currentIndex(), -1);
        QCOMPARE(t.BtnOk->text(), QStringLiteral("&Confirmar"));
        QCOMPARE(t.BtnCancel->text(), QStringLiteral("Cancela&r"));
        QCOMPARE(t.ProgTotal->text(), QString()); // no count before a run has one

        QTest::mouseClick(t.BtnOk, Qt::LeftButton);
        t.ComboMes->setCurrentIndex(t.ComboMes->findText(QStringLiteral("01 - JANEIRO")));
        QTest::mouseClick(t.BtnOk, Qt::LeftButton);
        QCOMPARE(Caixas(*m_msgs), (QList<QStringList>{{"TCE-RS", "Informe o Mês!!!", "nenhum"},
                                                      {"TCE-RS", "Informe a Entidade!!!", "nenhum"}}));
        QCOMPARE(Numeros(1), kAntes);
        QVERIFY(janela->isVisible());

        m_msgs->caixas.clear();
        t.comboEntidade->setCurrentIndex(t.comboEntidade->findText(QStringLiteral("0001-PREFEITURA MUNICIPAL")));
        SalvaCaptura(janela.get(), QStringLiteral("numeracao-escolhas.png"));
        QTest::mouseClick(t.BtnOk, Qt::LeftButton);
        QCOMPARE(Caixas(*m_msgs), (QList<QStringList>{
                                      {"TCE-RS",
                                       "Acerto de Sequencial do Lançamento efetuado com sucesso!!!\r3 grupos numerados, de 1 "
                                       "a 3.",
                                       "nenhum"}}));
        QCOMPARE(Numeros(1), (QStringList{"1=1", "2=1", "3=1", "4=3", "5=2", "6=99", "7="}));
        QVERIFY(!janela->isVisible());
        QCOMPARE(janela->result(), int(QDialog::Accepted));
    }

    // A locked month is refused with the window still open and usable.
    void mesTravado()
    {
        auto janela = abre();
        Tela t(janela.get());
        t.ComboMes->setCurrentIndex(3);
        t.comboEntidade->setCurrentIndex(t.comboEntidade->findText(QStringLiteral("0002-CÂMARA DE VEREADORES")));
        QTest::mouseClick(t.BtnOk, Qt::LeftButton);
        QCOMPARE(Caixas(*m_msgs), (QList<QStringList>{{"TCE-RS", "Diário Razão não Lançado para o Mês", "nenhum"}}));
        QCOMPARE(Numeros(2), (QStringList{"8=", "9=7"}));
        QVERIFY(janela->isVisible());
        QVERIFY(t.BtnOk->isEnabled() && t.ComboMes->isEnabled() && t.comboEntidade->isEnabled());
    }

    // "Cancela&r" during the run: the lists and "&Confirmar" were off, the month stays as it
    // was, and the window stays open for another try.
    void cancelaNoMeio()
    {
        // Each group takes a moment, as in a large month, so the bar moves between them.
        PausaPorGrupo pausa;
        auto janela = abre<NumeracaoQueCancela>();
        janela->defineObservador(&pausa);
        Tela t(janela.get());
        t.ComboMes->setCurrentIndex(0);
        t.comboEntidade->setCurrentIndex(t.comboEntidade->findText(QStringLiteral("0001-PREFEITURA MUNICIPAL")));
        QTest::mouseClick(t.BtnOk, Qt::LeftButton);
        QCOMPARE(janela->estados, (QStringList{"0/3 0 1", "1/3 0 1"}));
        QCOMPARE(Caixas(*m_msgs), (QList<QStringList>{{"Atenção",
                                                       "Operação Cancelada!!\rNenhum lançamento do mês foi alterado.",
                                                       "informacao"}}));
        QCOMPARE(Numeros(1), kAntes);
        QVERIFY(janela->isVisible());
        QVERIFY(!janela->emExecucao());
        QVERIFY(t.BtnOk->isEnabled() && t.ComboMes->isEnabled() && t.comboEntidade->isEnabled());
        QCOMPARE(t.ProgTotal->value(), 0);
        QCOMPARE(t.ProgTotal->text(), QString()); // no "0 de 3" once the run is over
    }
};

QTEST_MAIN(TesteJanelaNumeracao)
#include "test_janela_numeracao.moc"
