// The LicitaCon generation window with real widgets on the offscreen platform: a whole run
// with its error grid and sent marks, a cancelled run, a long query with the window alive,
// and the window's saved settings.
#include "common/funcoes.h"
#include "Fixtures.h"
#include "JanelasTeste.h"
#include "ZipTeste.h"

#include "app/BarraGrupos.h"
#include "app/Inicializacao.h"
#include "app/Principal.h"
#include "conferencia/janelas/VisualizadorArquivo.h"
#include "data/BaseDados.h"
#include "data/Configuracao.h"
#include "data/Consulta.h"
#include "data/IniWindows.h"
#include "janelas/GradePesquisa.h"
#include "licitacon/janelas/UFrmSelecaoLicit.h"
#include "licitacon/janelas/UGeraArquivoTXTLicitaCon.h"
#include "pacote/janelas/DialogoPacotes.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include "janelas/CampoData.h"
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {
// Two entities, one bid of the first closed in December with its commission, whose
// member has a role the court does not know.
void PreparaBanco(InstalacaoTeste &inst)
{
    const char *const comandos[] = {
        "INSERT INTO CADCLI (EMPRESA, MEXER, CLNT1, CGC) VALUES (1, '2018', 'MUNICÍPIO DE TESTE', "
        "'87.913.452/0001-42')",
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO) VALUES (1, 'PREFEITURA MUNICIPAL DE TESTE', "
        "'87.913.452/0001-42', 1)",
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO) VALUES (2, 'CÂMARA MUNICIPAL DE TESTE', "
        "'91.247.386/0001-96', 2)",
        "INSERT INTO DESFOR (CODIF, NOME, NOMEFOR, CODTIP, ESTRANGEIRO, INSMF, AUDESP_NUMERO, ENDER, BAIRRO, CEPCI, "
        "UF, CEP) VALUES (66, 'PEDRO HENRIQUE BECKER', 'PEDRO HENRIQUE BECKER', '02', 'N', '547.872.547-15', "
        "'54787254715', 'RUA DOS IMIGRANTES, 1339', 'INTERIOR', 'TESTE', 'RS', '99875-000')",
        "INSERT INTO TABMUNICIPIO (CODIGO, UF, NOMECIDADE, COCEP) VALUES (4300002, 'RS', 'Teste', '99875000')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, NUMPRO, ANO, PROCLIC, DATAE) VALUES (10, 1, 1, '2018', '000001/18', "
        "'2018-03-01')",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, EMPRESA) VALUES (100, 10, 1)",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, TIPO_EVENTO, TIPO_DOCUMENTO, DT_EVENTO) VALUES "
        "(1, 'L', 100, 'ABE', 'EDI', '2018-03-01')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, TIPO_EVENTO, TIPO_DOCUMENTO, DT_EVENTO) VALUES "
        "(2, 'L', 100, 'ENC', 'ATA', '2018-12-20')",
        "INSERT INTO COMISSAO (CODCOMISS, DATA, TIPO, PORTARIA, DT_INI_PI, DT_FIM_PI) VALUES "
        "(2, '2018-02-15', 'P', '1.234/2018', '2018-02-15', '2018-12-31')",
        "INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES (10, 2)",
        "INSERT INTO MEMBROS (CODCOMISS, CPF, CARGO, CARGO_ENTIDADE, CARGOTP) VALUES (2, '547.872.547-15', "
        "'Vice-Presidente', 'ARQUITETO', 'Servidor Efetivo')",
    };
    for (const char *sql : comandos)
        inst.executa(QString::fromUtf8(sql));
}

// The bid's sent marks: the court-side record's flag and date, then the purchasing module's.
QStringList Marcas()
{
    QStringList r;
    Consulta q(TdmTeste().conexao());
    q.abre(QStringLiteral("SELECT a.ENVIOU_TCE AS E, a.DTENVIO_TCE AS D, l.ENVIOTCE AS LE, l.DTENVIO_TCE AS LD "
                          "FROM CADLICITACAO a JOIN CADLIC l ON l.NUMLIC = a.NUMLIC"));
    while (q.proxima())
        for (const char *c : {"E", "D", "LE", "LD"})
            r << q.texto(QLatin1String(c));
    return r;
}

// Each row of the status list: file, lines and status value.
QList<QStringList> LinhasStatus(const JanelaGeracao *janela)
{
    QList<QStringList> r;
    for (int i = 0; i < janela->lstStatus->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = janela->lstStatus->topLevelItem(i);
        r.append({item->text(0), item->text(1),
                  QString::number(item->data(0, JanelaGeracao::kPapelStatus).toInt())});
    }
    return r;
}

QStringList LinhaGrade(const QTableView *grade, int linha)
{
    QStringList r;
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        r << grade->model()->index(linha, c).data().toString();
    return r;
}

// Enough rows that the PESSOAS query keeps the engine busy for several seconds.
constexpr int kMunicipiosLentos = 60000;
constexpr int kFornecedoresLentos = 400;

// Counts the paints a widget receives.
class ContaPinturas : public QObject
{
public:
    int pinturas = 0;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint)
            ++pinturas;
        return QObject::eventFilter(objeto, evento);
    }
};

const QString kMenuComissoes =
    QStringLiteral(" MODULO COMPRAS MENU 04.LICITAÇÕES > 04.03.CADASTRO DE COMISSÕES / PORTARIAS.");
} // namespace

class TesteJanelaLicitacon : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<InstalacaoTeste> m_inst;
    std::unique_ptr<GravadorMensagens> m_msgs;
    std::unique_ptr<TFrmPrincipalRS> m_principal;
    QTemporaryDir m_saida;

    QString saida() const { return m_saida.path() + QLatin1Char('/'); }
    QString arquivoParametros() const
    {
        return CaminhoNativo(PastaConfigurada(QStringLiteral("D")) + QStringLiteral("TCERSPARAM.INI"));
    }

    // The window as the main window's LicitaCon button opens it.
    TfrmGeraArquivoTXTLicitaCon *abreJanela()
    {
        BarraGrupos *barra = m_principal->barra();
        if (barra->grupoAberto() != 1)
            QTest::mouseClick(barra->cabecalho(1), Qt::LeftButton);
        QTest::mouseClick(m_principal->SmGeraTXT, Qt::LeftButton);
        QMdiSubWindow *sub = m_principal->areaFilhas()->activeSubWindow();
        auto *janela = sub ? qobject_cast<TfrmGeraArquivoTXTLicitaCon *>(sub->widget()) : nullptr;
        [&] {
            QVERIFY(janela);
            QVERIFY(sub->isMaximized());
        }();
        return janela;
    }

    void preenche(TfrmGeraArquivoTXTLicitaCon *janela)
    {
        janela->editfim->setDate(QDate(2018, 12, 31));
        janela->cbGeraLicitaconPor->setCurrentIndex(0);
        janela->edEmpresa->setText(QStringLiteral("1"));
        janela->edCaminho->setText(saida());
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_saida.isValid());
        m_inst = std::make_unique<InstalacaoTeste>();
        PreparaBanco(*m_inst);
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

    // A run from the window: status rows, the error grid opened with its rows and colours,
    // the bid marked sent in both records, the folder kept for the next time.
    void geracaoCompleta()
    {
        TfrmGeraArquivoTXTLicitaCon *janela = abreJanela();
        QVERIFY(janela);
        QCOMPARE(janela->pTitulo->text(), QStringLiteral("          L I C I T A C O N .::: 2018 :::. "));
        QCOMPARE(janela->percentualLista(), 100);
        QCOMPARE(Marcas(), QStringList({"", "", "", ""}));
        preenche(janela);
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);

        QCOMPARE(Caixas(*m_msgs),
                 QList<QStringList>({{"Resultado...",
                                      "Arquivos Gerados Com Erro, Clique em Imprimir Erros para Conferir!\r\r"
                                      "Marcados como enviados ao TCE: 1 licitação(ões) e 0 contrato(s).",
                                      "aviso"}}));
        // No member of a council: MEMBROCONS has no information.
        const QList<QStringList> status = {{"PESSOAS.txt", "2", "1"},
                                           {"MEMBROCONS.txt", "", "3"},
                                           {"COMISSAO.txt", "2", "0"},
                                           {"MEMCOMISSAO.txt", "2", "0"},
                                           {"LICITACAO.txt", "2", "1"},
                                           {"LICITANTE.txt", "", "3"},
                                           {"DOTACAO_LIC.txt", "", "3"},
                                           {"EVENTO_LIC.txt", "3", "1"},
                                           {"DOCUMENTO_LIC.txt", "", "3"},
                                           {"LOTE.txt", "", "3"},
                                           {"ITEM.txt", "", "3"},
                                           {"PROPOSTA.txt", "", "3"},
                                           {"LOTE_PROP.txt", "", "3"},
                                           {"ITEM_PROP.txt", "", "3"},
                                           {"CONTRATO.txt", "", "3"},
                                           {"DOTACAO_CON.txt", "", "3"},
                                           {"EVENTO_CON.txt", "", "3"},
                                           {"DOCUMENTO_CON.txt", "", "3"},
                                           {"RESPONSAVEL_CON.txt", "", "3"},
                                           {"LOTE_CON.txt", "", "3"},
                                           {"ITEM_CON.txt", "", "3"},
                                           {"ALTERACAO.txt", "", "3"}};
        QCOMPARE(LinhasStatus(janela), status);
        QCOMPARE(Marcas(), QStringList({"S", "31/12/2018", "S", "31/12/2018"}));

        // The grid: the commission without its act, the member's role with the name in its key.
        QTableView *grade = janela->DBGridLog;
        const QStringList titulos = {"...", "CODIGO", "ARQUIVO", "CHAVE", "ERRO", "SOLUÇÃO"};
        for (int c = 0; c < titulos.size(); ++c)
            QCOMPARE(grade->model()->headerData(c, Qt::Horizontal).toString(), titulos.at(c));
        QCOMPARE(grade->model()->rowCount(), 3);
        QCOMPARE(LinhaGrade(grade, 0),
                 QStringList({"E", "COM00", "COMISSAO", "COMISSÃO: 2", "Comissão sem Documento informado.",
                              "RELACIONE UM DOCUMENTO COM A COMISSÃO QUE ESTÁ SENDO GERADA." + kMenuComissoes}));
        QCOMPARE(LinhaGrade(grade, 1).mid(0, 4),
                 QStringList({"E", "MCS08", "MEMCOMISSAO",
                              "COMISSÃO: 2, FUNÇÃO: Vice-Presidente, CARGO:ARQUITETO, NOME:PEDRO HENRIQUE BECKER"}));
        // the same empty attribution found again by the field check of the files written
        QCOMPARE(LinhaGrade(grade, 2).mid(0, 3), QStringList({"E", "CONF_16", "CONFERENCIA"}));
        QCOMPARE(LinhaGrade(grade, 2).at(4), QStringLiteral("Campo TP_ATRIBUICAO em branco: campo obrigatório (tipo de "
                                                              "atribuição do membro), não pode ficar em branco."));
        QCOMPARE(grade->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(226, 241, 241));
        QCOMPARE(grade->model()->index(1, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(184, 220, 220));
        // No size kept yet: the pane opens at 70 %.
        QCOMPARE(janela->percentualLista(), 70);
        QVERIFY(janela->btnVisualizar->isVisible());
        // the print-out of the errors names the LicitaCon
        QString previa;
        AoAbrirModal([&previa](QWidget *modal) {
            previa = modal->windowTitle();
            modal->close();
        });
        Clica(janela->btnVisualizar);
        QCOMPARE(previa, QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO LICITACON"));
        QVERIFY(janela->btnGeraArq->isEnabled());
        QCOMPARE(janela->lblStatus->text(), QString());
        QCOMPARE(janela->GTodos->value(), 0);
        SalvaCaptura(m_principal.get(), QStringLiteral("geracao_licitacon.png"));

        // "Conferência": the files written check against each other (the contract files hold
        // their header alone).
        janela->findChild<QTabWidget *>(QStringLiteral("paginas"))
            ->setCurrentWidget(janela->findChild<QWidget *>(QStringLiteral("tabConferencia")));
        Clica(janela->findChild<QPushButton *>(QStringLiteral("btnConferir")));
        QTableWidget *regras = janela->findChild<QTableWidget *>(QStringLiteral("gradeRegras"));
        QStringList situacoes;
        for (int i = 0; i < regras->rowCount(); ++i)
            situacoes.append(regras->item(i, 0)->text() + QLatin1Char(' ') + regras->item(i, 1)->text());
        // the header rules and the LicitaCon ones: no SIAPC file is in the folder; the field
        // check finds the member without attribution again
        QCOMPARE(situacoes, (QStringList{"CONF_01 conferida", "CONF_02 conferida", "CONF_13 conferida",
                                         "CONF_14 conferida", "CONF_15 conferida", "CONF_16 com achados"}));
        QCOMPARE(janela->findChild<QTableWidget *>(QStringLiteral("gradeAchados"))->rowCount(), 1);
        SalvaCaptura(janela, QStringLiteral("conferencia_licitacon.png"));

        // Settings: the folder at the start of the run; the pane's share and the choice on closing.
        IniWindows ini;
        QVERIFY(ini.carrega(arquivoParametros()));
        QCOMPARE(ini.le(QStringLiteral("TCERS"), QStringLiteral("CAMINHOLC")), saida());
        janela->definePercentualLista(60);
        QTest::mouseClick(m_principal->spSair, Qt::LeftButton);
        QTRY_VERIFY(m_principal->areaFilhas()->subWindowList().isEmpty());
        QVERIFY(ini.carrega(arquivoParametros()));
        QCOMPARE(ini.le(QStringLiteral("TCERS"), QStringLiteral("PNLERRO")), QStringLiteral("60"));
        QCOMPARE(ini.le(QStringLiteral("TCERS"), QStringLiteral("GERALICITACONPOR")), QStringLiteral("ENTIDADE"));

        // Open again: folder and choice read back, the pane closed until the next error,
        // which opens it at the kept share. The bid is sent now: only the person files remain.
        janela = abreJanela();
        QCOMPARE(janela->edCaminho->text(), saida());
        QCOMPARE(janela->percentualLista(), 100);
        preenche(janela);
        m_inst->executa(QStringLiteral("UPDATE CADLICITACAO SET ENVIOU_TCE = NULL, DTENVIO_TCE = NULL"));
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);
        QCOMPARE(janela->percentualLista(), 60);
    }

    // A double-click on a LicitaCon file of the status list, or on an error row, opens the
    // file in the viewer.
    void duploCliqueAbreVisualizador()
    {
        TfrmGeraArquivoTXTLicitaCon *janela = abreJanela();
        preenche(janela);
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);
        QTreeWidgetItem *item = janela->lstStatus->topLevelItem(4);
        QCOMPARE(item->text(0), QStringLiteral("LICITACAO.txt"));

        QString arquivo, titulo, rodape;
        int registros = -1;
        const auto le = [&](QWidget *modal) {
            if (auto *visualizador = qobject_cast<VisualizadorArquivo *>(modal)) {
                arquivo = QFileInfo(visualizador->modelo()->caminho()).fileName();
                registros = visualizador->gradeArquivo->model()->rowCount();
                titulo = visualizador->gradeArquivo->model()->headerData(0, Qt::Horizontal).toString();
                rodape = visualizador->lblRodape->text();
            }
            modal->close();
        };
        AoAbrirModal(le);
        // The run left the list at its last row.
        janela->lstStatus->scrollToItem(item);
        const QRect area = janela->lstStatus->visualItemRect(item);
        QTest::mouseClick(janela->lstStatus->viewport(), Qt::LeftButton, {}, area.center());
        QTest::mouseDClick(janela->lstStatus->viewport(), Qt::LeftButton, {}, area.center());
        QCOMPARE(arquivo, QStringLiteral("LICITACAO.txt"));
        QCOMPARE(registros, 1);
        QCOMPARE(titulo, QStringLiteral("NR_LICITACAO"));
        QCOMPARE(rodape, QStringLiteral("Linhas no arquivo: 2, como o cabeçalho declara."));

        // The first error row is of file COMISSAO.
        QTableView *grade = janela->DBGridLog;
        arquivo.clear();
        AoAbrirModal(le);
        const QPoint centro(grade->columnViewportPosition(2) + 5, grade->rowViewportPosition(0) + 5);
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, centro);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, centro);
        QCOMPARE(arquivo, QStringLiteral("COMISSAO.txt"));
        QCOMPARE(registros, 1);
    }

    // "Liberar Licitação/Contrato" asks for the entity first, then lists the entity's sent
    // bid; releasing it clears both marks, and the next run, whose period still holds the
    // closing event, marks it again.
    void liberacaoPelaJanela()
    {
        TfrmGeraArquivoTXTLicitaCon *janela = abreJanela();
        QVERIFY(janela);
        preenche(janela);
        janela->edEmpresa->clear();
        QTest::mouseClick(janela->btnLiberar, Qt::LeftButton);
        QCOMPARE(Caixas(*m_msgs), QList<QStringList>({{"Atenção", "Informe a Entidade Contábil!", "informacao"}}));
        m_msgs->caixas.clear();

        preenche(janela);
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);
        QCOMPARE(Marcas(), QStringList({"S", "31/12/2018", "S", "31/12/2018"}));
        int antes = -1, depois = -1;
        AoAbrirModal([&antes, &depois](QWidget *modal) {
            auto *selecao = qobject_cast<TFrmSelecaoLicit *>(modal);
            if (!selecao)
                return modal->close();
            auto *grade = selecao->findChild<GradePesquisa *>(QStringLiteral("DBGrid3"));
            if (!grade)
                return modal->close();
            antes = grade->model()->rowCount();
            grade->setCurrentIndex(grade->model()->index(0, 0));
            selecao->MenuItem3->trigger();
            depois = grade->model()->rowCount();
            selecao->reject();
            return true;
        });
        m_msgs->respostas = {true}; // yes, release it
        QTest::mouseClick(janela->btnLiberar, Qt::LeftButton);
        QCOMPARE(antes, 1);
        QCOMPARE(depois, 0);
        QCOMPARE(Marcas(), QStringList({"", "", "", ""}));

        m_msgs->caixas.clear();
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);
        QCOMPARE(Marcas(), QStringList({"S", "31/12/2018", "S", "31/12/2018"}));
    }

    // After a whole run "Empacotar" packages the 22 files as written, once the user says
    // so despite the errors the run listed; packing the same run again keeps one copy in the
    // archive, and "Pacotes Guardados" lists it with its manifest. A refused run leaves
    // nothing on screen to pack.
    void empacotar()
    {
        TfrmGeraArquivoTXTLicitaCon *janela = abreJanela();
        QVERIFY(!janela->btnEmpacotar->isEnabled());
        preenche(janela);
        const QString pasta = saida() + QStringLiteral("licitacon");
        QVERIFY(QDir().mkpath(pasta));
        janela->edCaminho->setText(pasta);
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);
        QVERIFY(janela->btnEmpacotar->isEnabled());
        m_msgs->caixas.clear();
        const QStringList pergunta = {"Atenção",
                                      "A geração listou 3 erro(s) nos dados, e o Tribunal pode recusar os arquivos. "
                                      "Deseja empacotá-los assim mesmo?",
                                      "pergunta"};
        QTest::mouseClick(janela->btnEmpacotar, Qt::LeftButton);
        QCOMPARE(Caixas(*m_msgs), QList<QStringList>{pergunta});
        QVERIFY(QDir(pasta).entryList({QStringLiteral("*.zip")}, QDir::Files).isEmpty());
        m_msgs->caixas.clear();
        m_msgs->respostas = {true};
        QTest::mouseClick(janela->btnEmpacotar, Qt::LeftButton);

        const QString nome = QStringLiteral("LICITACON_87913452000142_2018_20181231.zip");
        const QString enviados = saida() + QStringLiteral("pacotes/2018/");
        QCOMPARE(Caixas(*m_msgs),
                 QList<QStringList>({pergunta,
                                     {"Empacotar",
                                      QStringLiteral("Pacote gerado:\n") + pasta + QLatin1Char('/') + nome
                                          + QStringLiteral("\n\nCópia guardada em:\n") + enviados + nome,
                                      "informacao"}}));
        const EntradasZipTeste entradas = LeZipTeste(pasta + QLatin1Char('/') + nome);
        QCOMPARE(entradas.size(), 24);
        QCOMPARE(entradas.last().first, QStringLiteral("RESUMO.pdf"));
        QVERIFY(entradas.last().second.startsWith("%PDF-"));
        QStringList nomes;
        for (const auto &[arquivo, bytes] : entradas.mid(1, entradas.size() - 2)) {
            nomes << arquivo;
            QVERIFY2(bytes == ConteudoTeste(pasta + QLatin1Char('/') + arquivo), qPrintable(arquivo));
        }
        QCOMPARE(nomes.mid(0, 3), QStringList({"PESSOAS.txt", "MEMBROCONS.txt", "COMISSAO.txt"}));
        QCOMPARE(nomes.last(), QStringLiteral("ALTERACAO.txt"));
        QVERIFY(LeManifestoTeste(entradas.first().second).cabecalho.contains(QStringLiteral("Erros na geração: 3")));

        m_msgs->respostas = {true};
        QTest::mouseClick(janela->btnEmpacotar, Qt::LeftButton);
        QCOMPARE(QDir(enviados).entryList(QDir::Files, QDir::Name), QStringList{nome});

        QStringList visto;
        AoAbrirModal([&visto](QWidget *modal) {
            visto << modal->windowTitle();
            modal->close();
        });
        QTest::mouseClick(janela->btnResumo, Qt::LeftButton);
        QCOMPARE(visto, QStringList{QStringLiteral("Resumo dos Arquivos - LicitaCon")});
        visto.clear();
        AoAbrirModal([&visto](QWidget *modal) {
            auto *dialogo = qobject_cast<DialogoPacotes *>(modal);
            if (!dialogo) {
                visto << QString::fromLatin1(modal->metaObject()->className());
                modal->close();
                return;
            }
            for (int i = 0; i < dialogo->lstPacotes->topLevelItemCount(); ++i)
                visto << dialogo->lstPacotes->topLevelItem(i)->text(1);
            visto << dialogo->mManifesto->toPlainText().section(QLatin1Char('\n'), 0, 1);
            SalvaCaptura(dialogo, QStringLiteral("pacotes_enviados_licitacon.png"));
            dialogo->reject();
        });
        QTest::mouseClick(janela->btnPacotes, Qt::LeftButton);
        QCOMPARE(visto, QStringList({nome, QStringLiteral("MANIFESTO DO PACOTE ") + nome
                                               + QStringLiteral("\nSistema: LicitaCon")}));
        SalvaCaptura(m_principal.get(), QStringLiteral("geracao_licitacon_pacote.png"));

        // a run refused (no such folder) leaves nothing of the last one on screen: its package,
        // files and errors are not this attempt's
        QVERIFY(!LinhasStatus(janela).isEmpty());
        QVERIFY(janela->DBGridLog->model()->rowCount() > 0);
        janela->edCaminho->setText(saida() + QStringLiteral("nao-existe"));
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);
        QVERIFY(!janela->btnEmpacotar->isEnabled());
        QVERIFY(!janela->btnResumo->isEnabled());
        QVERIFY(LinhasStatus(janela).isEmpty());
        QCOMPARE(janela->DBGridLog->model()->rowCount(), 0);
    }

    // "Até" opens on the last day of the month that has closed; a date typed in it is taken
    // whole (31/12 typed over 30/11 is not 30/12); an empty box is refused with what to do.
    void dataDigitada()
    {
        TfrmGeraArquivoTXTLicitaCon *janela = abreJanela();
        const QDate hoje = QDate::currentDate();
        QCOMPARE(janela->editfim->date(), QDate(hoje.year(), hoje.month(), 1).addDays(-1));
        janela->editfim->setDate(QDate(2018, 11, 30));
        QTest::mouseClick(janela->editfim, Qt::LeftButton);
        QTRY_COMPARE(janela->editfim->selectedText(), QStringLiteral("30/11/2018"));
        QTest::keyClicks(janela->editfim, QStringLiteral("31122018"));
        QCOMPARE(janela->editfim->date(), QDate(2018, 12, 31));
        QCOMPARE(janela->editfim->text(), QStringLiteral("31/12/2018"));

        janela->editfim->clear();
        QVERIFY(janela->editfim->vazio());
        QVERIFY(!janela->editfim->date().isValid());
        preenche(janela);
        janela->editfim->clear();
        m_msgs->caixas.clear();
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);
        QCOMPARE(Caixas(*m_msgs).size(), 1);
        QCOMPARE(Caixas(*m_msgs).first().at(1), QStringLiteral("Informe a data final (Até) da geração."));
    }

    // A cancelled run stops after the file at work, or after the checks of the files it
    // wrote, and marks nothing as sent.
    void cancelarDuranteGeracao_data()
    {
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<int>("arquivos");
        QTest::newRow("num arquivo") << QStringLiteral("1.2.") << 2;
        QTest::newRow("na conferencia") << QStringLiteral("Conferindo os arquivos gerados") << 22;
    }

    void cancelarDuranteGeracao()
    {
        QFETCH(QString, rotulo);
        QFETCH(int, arquivos);
        auto *janela = new JanelaQueCancela<TfrmGeraArquivoTXTLicitaCon>(rotulo, {}, m_principal->tdm());
        QPointer<TfrmGeraArquivoTXTLicitaCon> guarda(janela);
        janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela));
        preenche(janela);
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);

        QCOMPARE(Caixas(*m_msgs),
                 QList<QStringList>({{"Gerando Arquivo", "Operação Cancelada pelo Usuário!", "erro"}}));
        const QList<QStringList> status = LinhasStatus(janela);
        QCOMPARE(status.size(), arquivos);
        if (arquivos == 2)
            QCOMPARE(status, QList<QStringList>({{"PESSOAS.txt", "2", "1"}, {"MEMBROCONS.txt", "", "3"}}));
        QCOMPARE(Marcas(), QStringList({"", "", "", ""}));
        QVERIFY(janela->btnGeraArq->isEnabled());
        QVERIFY(janela->btnLiberar->isEnabled());
        QVERIFY(!janela->btnEmpacotar->isEnabled());
        janela->close();
        QTRY_VERIFY(guarda.isNull());
    }

    // A long query keeps the window alive: while PESSOAS waits on the engine (each of many
    // suppliers looked up among the many municipalities of its state) the window repaints
    // at least ten times a second, and "Cancelar" stops the query there: PESSOAS.txt is
    // never written and the run ends soon after the click.
    void consultaLongaComJanelaViva()
    {
        m_inst->executa(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
            "INSERT INTO TABMUNICIPIO (CODIGO, UF, NOMECIDADE, COCEP) VALUES (5000000 + :I, 'RS', 'CIDADE ' || :I, "
            "'99000000'); I = I + 1; END END")
                            .arg(kMunicipiosLentos));
        // Suppliers with the CPF of the commission's member: each is a row of the members' part.
        m_inst->executa(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
            "INSERT INTO DESFOR (CODIF, NOME, NOMEFOR, INSMF, UF, CEPCI) VALUES (1000 + :I, 'PESSOA', "
            "'PESSOA ' || :I, '547.872.547-15', 'RS', 'LONGE'); I = I + 1; END END")
                            .arg(kFornecedoresLentos));
        // The folder is shared with the runs of the other tests.
        QFile::remove(saida() + QStringLiteral("PESSOAS.txt"));
        TfrmGeraArquivoTXTLicitaCon *janela = abreJanela();
        QVERIFY(janela);
        preenche(janela);

        // The label is asked to repaint at every turn of the event loop; its paints are counted
        // from the first turn PESSOAS is at work until the click, 1.5 s later.
        ContaPinturas pinturas;
        janela->lblStatus->installEventFilter(&pinturas);
        QElapsedTimer relogio;
        qint64 inicio = -1, anterior = -1, maiorIntervalo = 0, clique = -1;
        int pinturasInicio = 0, pinturasAteClique = 0;
        QTimer tique;
        connect(&tique, &QTimer::timeout, this, [&] {
            if (clique >= 0 || !janela->lblStatus->text().startsWith(QLatin1String("1.1.")))
                return;
            const qint64 agora = relogio.elapsed();
            if (inicio < 0) {
                inicio = agora;
                pinturasInicio = pinturas.pinturas;
            } else {
                maiorIntervalo = std::max(maiorIntervalo, agora - anterior);
            }
            anterior = agora;
            janela->lblStatus->update();
            if (agora - inicio >= 1500) {
                pinturasAteClique = pinturas.pinturas - pinturasInicio;
                clique = agora;
                QTest::mouseClick(janela->BitParar, Qt::LeftButton);
            }
        });
        relogio.start();
        tique.start(10);
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);
        const qint64 fim = relogio.elapsed();
        tique.stop();

        QCOMPARE(Caixas(*m_msgs), QList<QStringList>({{"Gerando Arquivo", "Operação Cancelada pelo Usuário!", "erro"}}));
        QVERIFY2(clique >= 0, "the run never stayed 1.5 s on PESSOAS");
        qInfo("PESSOAS: %d paints in %lld ms before the click (longest gap %lld ms); run over %lld ms after it",
              pinturasAteClique, clique - inicio, maiorIntervalo, fim - clique);
        QVERIFY2(pinturasAteClique * 1000 >= 10 * (clique - inicio), qPrintable(QString::number(pinturasAteClique)));
        QVERIFY2(maiorIntervalo < 500, qPrintable(QString::number(maiorIntervalo)));
        // Stopped in the query: the file was never written, its row still being filled.
        QVERIFY(!QFile::exists(saida() + QStringLiteral("PESSOAS.txt")));
        QCOMPARE(LinhasStatus(janela), QList<QStringList>({{"PESSOAS.txt", "", "2"}}));
        QVERIFY2(fim - clique < 2000, qPrintable(QString::number(fim - clique)));
        QCOMPARE(Marcas(), QStringList({"", "", "", ""}));
        QVERIFY(janela->btnGeraArq->isEnabled());
    }
};

QTEST_MAIN(TesteJanelaLicitacon)
#include "test_janela_licitacon.moc"
