// The SIAPC generation window with real widgets on the offscreen platform: choices, pick
// lists, a whole run, cancellation, saved settings and the error print-out.
#include "common/funcoes.h"
#include "JanelasTeste.h"
#include "Fixtures.h"
#include "ZipTeste.h"

#include "app/BarraGrupos.h"
#include "app/Inicializacao.h"
#include "app/Principal.h"
#include "janelas/AplicacaoTCERS.h"
#include "janelas/LocalizaEmpGrupo.h"
#include "janelas/PesquisaEmpresa.h"
#include "data/BaseDados.h"
#include "data/Configuracao.h"
#include "ferramentas/CriacaoBanco.h"
#include "data/IniWindows.h"
#include "conferencia/janelas/VisualizadorArquivo.h"
#include "janelas/ImprimeRelatorio.h"
#include "pacote/janelas/DialogoPacotes.h"
#include "pad/janelas/UGeraArquivoTXT.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include "janelas/CampoData.h"
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QHeaderView>
#include <QTableView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {
const QString kCnpj = QStringLiteral("87913452000142");
const QString kNome = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE");
const QString kCrLf = QStringLiteral("\r\n");

QString T(const QString &texto, int largura)
{
    return texto.leftJustified(largura, QLatin1Char(' '), true);
}

// Last year's file: header of 2017, one data line, trailer.
QByteArray Anterior(const QString &linha)
{
    return (kCnpj + QStringLiteral("01012017") + QStringLiteral("31122017") + QStringLiteral("31122017") + T(kNome, 80)
            + kCrLf + linha + kCrLf + QStringLiteral("FINALIZADOR0000000001"))
        .toLatin1();
}

// One line of each table file of last year, at its record length.
const QList<QPair<QString, QString>> kAnteriores = {
    {QStringLiteral("ORGAO.TXT"), QStringLiteral("201709") + T(QStringLiteral("SECRETARIA EXTINTA"), 80)},
    {QStringLiteral("UNIORCAM.TXT"),
     QStringLiteral("20170901") + T(QStringLiteral("UNIDADE EXTINTA"), 80) + QStringLiteral("01") + kCnpj},
    {QStringLiteral("FUNCAO.TXT"), QStringLiteral("201799") + T(QStringLiteral("FUNCAO ANTIGA"), 80)},
    {QStringLiteral("SUBFUNC.TXT"), QStringLiteral("2017999") + T(QStringLiteral("SUBFUNCAO ANTIGA"), 80)},
    {QStringLiteral("PROGRAMA.TXT"), QStringLiteral("20179999") + T(QStringLiteral("PROGRAMA ANTIGO"), 80)},
    {QStringLiteral("PROJATIV.TXT"),
     QStringLiteral("201799999") + T(QStringLiteral("PROJETO ANTIGO"), 80) + QStringLiteral("02")},
    {QStringLiteral("RUBRICA.TXT"),
     QStringLiteral("2017031900000000000") + T(QStringLiteral("RUBRICA ANTIGA"), 110) + QStringLiteral("D02")},
};

const QStringList kItensEstrutura = {QStringLiteral("ORGAO"),    QStringLiteral("UNIORCAM"), QStringLiteral("FUNCAO"),
                                     QStringLiteral("SUBFUNC"),  QStringLiteral("PROGRAMA"), QStringLiteral("PROJATIV"),
                                     QStringLiteral("RUBRICA"),  QStringLiteral("RECURSO")};

// Installation record, three entities (the third without a type), a group of the first
// two, the parameters and a few rows of the budget structure.
void PreparaBanco(InstalacaoTeste &inst)
{
    const QStringList comandos = {
        QStringLiteral("INSERT INTO CADCLI (EMPRESA, MEXER, CLNT1, CGC, ENDERE, BAIRRO, CIDADE, UF, CEP) VALUES "
                       "(1, '2018', 'MUNICÍPIO DE TESTE', '87.913.452/0001-42', 'RUA DA PRAÇA, 100', 'CENTRO', "
                       "'TESTE', 'RS', '99000-000')"),
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES "
                       "(1, 'PREFEITURA MUNICIPAL DE TESTE', '87.913.452/0001-42', 1, 1)"),
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES "
                       "(2, 'CÂMARA MUNICIPAL DE TESTE', '91.247.386/0001-96', 2, 2)"),
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES "
                       "(3, 'FUNDO SEM TIPO', '11.582.649/0001-84', NULL, 3)"),
        QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (1, 'CONSOLIDADO')"),
        QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 1)"),
        QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 2)"),
        QStringLiteral("INSERT INTO TCERS_PARAM (SIAPC, CTA_DISP, CAD_RELAC_FICHA, RUBZEROS, MUNICIPIO, "
                       "GEN_TCERS_ARQCOMPL) VALUES ('V', 'N', 'N', '0', 'TESTE', 0)"),
        QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '01', 'GABINETE DO PREFEITO')"),
        QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '02', 'SECRETARIA DA FAZENDA')"),
        QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODTCE) VALUES "
                       "('01', '01', '01', 'GABINETE', '01')"),
        QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODTCE) VALUES "
                       "('01', '02', '01', 'TESOURARIA', '01')"),
        QStringLiteral("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('04', 'ADMINISTRACAO')"),
        QStringLiteral("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('122', 'ADMINISTRACAO GERAL')"),
        QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0001', 'GESTAO')"),
        QStringLiteral("INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2001', 'MANUTENCAO')"),
        QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '001', 'LIVRE')"),
    };
    for (const QString &sql : comandos)
        inst.executa(sql);
}

QPoint CentroLinha(GradePesquisa *grade, int linha)
{
    return QPoint(grade->viewport()->width() / 2, grade->rowViewportPosition(linha) + grade->rowHeight(linha) / 2);
}

// Double-clicks a row of the pick list that opens next; records which dialog it was.
void EscolheNaPesquisa(int linha, QString *classe)
{
    AoAbrirModal([linha, classe](QWidget *modal) {
        *classe = QString::fromLatin1(modal->metaObject()->className());
        auto *dialogo = qobject_cast<DialogoPesquisa *>(modal);
        if (!dialogo)
            return modal->close();
        // What the system sends for a double-click: press and release, then the double-click.
        const QPoint ponto = CentroLinha(dialogo->gridpesquisa, linha);
        QTest::mouseClick(dialogo->gridpesquisa->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(dialogo->gridpesquisa->viewport(), Qt::LeftButton, {}, ponto);
        return true;
    });
}

// Presses Escape on the pick list that opens next.
void EscapeNaPesquisa(QString *classe)
{
    AoAbrirModal([classe](QWidget *modal) {
        *classe = QString::fromLatin1(modal->metaObject()->className());
        QTest::keyClick(modal, Qt::Key_Escape);
    });
}


// Each row of the status list: file, lines, date, size, path and the status value.
QList<QStringList> LinhasStatus(const TfrmGeraArquivoTXT *janela)
{
    QList<QStringList> r;
    for (int i = 0; i < janela->lstStatus->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = janela->lstStatus->topLevelItem(i);
        QStringList linha;
        for (int c = 0; c < 5; ++c)
            linha.append(item->text(c));
        linha.append(QString::number(item->data(0, TfrmGeraArquivoTXT::kPapelStatus).toInt()));
        r.append(linha);
    }
    return r;
}

QString Kb(qint64 bytes)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(bytes) / 1024.0, 'f', 2)
           + QStringLiteral(" Kb");
}

// A finished row: header 118, `linhas` data lines of the record length, trailer 21.
QStringList Gerado(const QString &pasta, const QString &arquivo, int linhas, int registro)
{
    const qint64 bytes = (118 + 2) + qint64(linhas) * (registro + 2) + 21;
    return {arquivo,
            QString::number(linhas + 2),
            QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
            Kb(bytes),
            pasta + arquivo,
            QString::number(int(StatusArquivo::Gerado))};
}

QStringList SemInformacao(const QString &arquivo)
{
    return {arquivo, QString(), QString(), QString(), QString(), QString::number(int(StatusArquivo::SemInformacao))};
}

// The window's check list: the given items checked, all others unchecked.
void MarcaSomente(TfrmGeraArquivoTXT *janela, const QStringList &itens)
{
    for (int i = 0; i < janela->ckItens->count(); ++i) {
        QListWidgetItem *item = janela->ckItens->item(i);
        item->setCheckState(itens.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
    }
}

QMap<QString, Qt::CheckState> EstadosItens(const TfrmGeraArquivoTXT *janela)
{
    QMap<QString, Qt::CheckState> estados;
    for (int i = 0; i < janela->ckItens->count(); ++i)
        estados.insert(janela->ckItens->item(i)->text(), janela->ckItens->item(i)->checkState());
    return estados;
}

} // namespace

class TesteJanela : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<InstalacaoTeste> m_inst;
    std::unique_ptr<GravadorMensagens> m_msgs;
    std::unique_ptr<TFrmPrincipalRS> m_principal;
    QTemporaryDir m_saida, m_anterior;

    QString saida() const { return m_saida.path(); }
    QString anterior() const { return m_anterior.path(); }

    // The window as the main window's SIAPC button opens it.
    TfrmGeraArquivoTXT *abreJanela()
    {
        BarraGrupos *barra = m_principal->barra();
        if (barra->grupoAberto() != 0)
            QTest::mouseClick(barra->cabecalho(0), Qt::LeftButton);
        [&] { QVERIFY(m_principal->SpeedButton3->isEnabled()); }();
        QTest::mouseClick(m_principal->SpeedButton3, Qt::LeftButton);
        QMdiSubWindow *sub = m_principal->areaFilhas()->activeSubWindow();
        auto *janela = sub ? qobject_cast<TfrmGeraArquivoTXT *>(sub->widget()) : nullptr;
        [&] {
            QVERIFY(janela);
            QVERIFY(sub->isMaximized());
        }();
        ativa();
        return janela;
    }

    void ativa()
    {
        m_principal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_principal.get()));
    }

    // Types the entity code and leaves the edit.
    void digitaEntidade(TfrmGeraArquivoTXT *janela, const QString &codigo)
    {
        janela->edEmpresa->setFocus();
        QTest::keyClicks(janela->edEmpresa, codigo);
        QTest::keyClick(janela->edEmpresa, Qt::Key_Tab);
    }

    void digitaPastas(TfrmGeraArquivoTXT *janela)
    {
        janela->edCaminho->clear();
        QTest::keyClicks(janela->edCaminho, saida());
        janela->edCaminhoAnt->clear();
        QTest::keyClicks(janela->edCaminhoAnt, anterior());
    }

    // The sixth bimonth of entity 1 into the test folders with only these files, then "Gerar Arquivos".
    void geraSextoBimestre(TfrmGeraArquivoTXT *janela, const QStringList &itens)
    {
        janela->CboMesSIAPC->setCurrentIndex(5);
        digitaEntidade(janela, QStringLiteral("1"));
        digitaPastas(janela);
        MarcaSomente(janela, itens);
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);
    }

    QString arquivoParametros() const
    {
        return CaminhoNativo(PastaConfigurada(QStringLiteral("D")) + QStringLiteral("TCERSPARAM.INI"));
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_saida.isValid() && m_anterior.isValid());
        QDir(saida()).removeRecursively();
        QDir().mkpath(saida());
        m_inst = std::make_unique<InstalacaoTeste>();
        PreparaBanco(*m_inst);
        for (const auto &[arquivo, linha] : kAnteriores) {
            QFile f(anterior() + QLatin1Char('/') + arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(Anterior(linha));
        }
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

    // On a small screen the note on last December's files is still read whole.
    void avisoAnteriorInteiro()
    {
        m_principal->resize(1024, 700);
        TfrmGeraArquivoTXT *janela = abreJanela();
        QCoreApplication::processEvents();
        auto *aviso = janela->findChild<QLabel *>(QStringLiteral("lblAvisoAnt"));
        QVERIFY(aviso);
        QVERIFY(aviso->isVisible());
        QCOMPARE(aviso->visibleRegion(), QRegion(aviso->rect()));
        QVERIFY2(aviso->height() >= aviso->heightForWidth(aviso->width()),
                 qPrintable(QStringLiteral("%1 < %2").arg(aviso->height()).arg(aviso->heightForWidth(aviso->width()))));
        // and nothing below it is pushed out of the window
        for (QWidget *w : {static_cast<QWidget *>(janela->edCaminhoAnt), static_cast<QWidget *>(janela->GTodos)}) {
            QVERIFY2(w->visibleRegion() == QRegion(w->rect()), qPrintable(w->objectName()));
        }
        SalvaCaptura(m_principal.get(), QStringLiteral("geracao_pad_1024x700.png"));
    }

    void aberturaEBimestre()
    {
        TfrmGeraArquivoTXT *janela = abreJanela();
        QCOMPARE(janela->pTitulo->text(), QStringLiteral("          S I A P C .::: 2018 :::. "));
        QCOMPARE(janela->CboMesSIAPC->currentIndex(), -1);
        QCOMPARE(janela->CboMesSIAPC->placeholderText(), QStringLiteral(" <Escolha o Bimestre>"));
        QCOMPARE(janela->CboMesSIAPC->itemText(5), QStringLiteral("06 - Novembro e Dezembro"));
        QVERIFY(!janela->btnVisualizar->isVisible());
        QCOMPARE(janela->btnVisualizar->text(), QStringLiteral("Imprimir Erros"));
        QCOMPARE(janela->btnGeraArq->text(), QStringLiteral("Gerar Arquivos"));
        QCOMPARE(janela->BitParar->text(), QStringLiteral("Cancelar"));
        QVERIFY(!janela->BitParar->isEnabled()); // nothing running
        QStringList abas;
        for (int i = 0; i < janela->paginas->count(); ++i)
            abas.append(janela->paginas->tabText(i));
        QCOMPARE(abas, (QStringList{"Geração de Arquivos", "Arquivos a Gerar", "Conferência", "Erros"}));
        QVERIFY(!janela->paginas->isTabVisible(janela->paginas->indexOf(janela->tabErros)));
        QCOMPARE(janela->lstStatus->headerItem()->text(4), QStringLiteral("Arquivo Gerado em..."));
        // Name, lines, date and size as wide as their contents, so that a 1024-wide window
        // shows them; the folder takes the rest.
        for (int c = 0; c < 4; ++c)
            QCOMPARE(janela->lstStatus->header()->sectionResizeMode(c), QHeaderView::ResizeToContents);
        QCOMPARE(janela->lstStatus->header()->sectionResizeMode(4), QHeaderView::Interactive);
        QVERIFY(janela->PAINELEMPRESA->isVisible());
        QVERIFY(!janela->PAINELGRUPO->isVisible());
        // Every file this program writes is offered, and ticked but the journal (each journal
        // run takes a new submission number).
        QStringList oferecidos;
        for (int i = 0; i < janela->ckItens->count(); ++i) {
            const QString item = janela->ckItens->item(i)->text();
            oferecidos.append(item);
            QCOMPARE(janela->ckItens->item(i)->checkState(),
                     item == QLatin1String("TCE_4111") ? Qt::Unchecked : Qt::Checked);
        }
        QCOMPARE(oferecidos, ItensDisponiveisPAD());

        QTest::keyClick(janela->CboMesSIAPC, Qt::Key_End);
        QCOMPARE(janela->CboMesSIAPC->currentText(), QStringLiteral("06 - Novembro e Dezembro"));
        QCOMPARE(janela->edIni->date(), QDate(2018, 11, 1));
        QCOMPARE(janela->edFim->date(), QDate(2018, 12, 31));
        QCOMPARE(janela->edIni->text(), QStringLiteral("01/11/2018"));
        QCOMPARE(janela->edFim->text(), QStringLiteral("31/12/2018"));
        QTest::keyClick(janela->CboMesSIAPC, Qt::Key_Home);
        QCOMPARE(janela->edIni->text(), QStringLiteral("01/01/2018"));
        QCOMPARE(janela->edFim->text(), QStringLiteral("28/02/2018"));

        janela->cbGeraPadPor->setCurrentIndex(1);
        QVERIFY(janela->PAINELGRUPO->isVisible());
        QVERIFY(!janela->PAINELEMPRESA->isVisible());
    }

    // A whole run, by entity and by group, then the settings saved on close and restored.
    void geracaoCompleta_data()
    {
        QTest::addColumn<bool>("porGrupo");
        QTest::newRow("entidade") << false;
        QTest::newRow("grupo") << true;
    }

    void geracaoCompleta()
    {
        QFETCH(bool, porGrupo);
        TfrmGeraArquivoTXT *janela = abreJanela();
        janela->CboMesSIAPC->setCurrentIndex(5);
        if (porGrupo) {
            janela->cbGeraPadPor->setCurrentIndex(1);
            QString dialogo;
            EscolheNaPesquisa(0, &dialogo);
            QTest::mouseClick(janela->spGrupo, Qt::LeftButton);
            QCOMPARE(dialogo, QStringLiteral("TFLocalizaEmpGrupo"));
            QCOMPARE(janela->edgrupo->text(), QStringLiteral("1"));
            QCOMPARE(janela->LBLGRUPO->text(), QStringLiteral("CONSOLIDADO"));
            ativa();
        } else {
            digitaEntidade(janela, QStringLiteral("1"));
            QCOMPARE(janela->lblNome->text(), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
        }
        digitaPastas(janela);
        MarcaSomente(janela, kItensEstrutura);
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);

        QCOMPARE(Caixas(*m_msgs), QList<QStringList>({{"Resultado...", "Arquivos Gerados Com Sucesso!", "informacao"}}));
        const QString pasta = saida() + QLatin1Char('/');
        QCOMPARE(janela->edCaminho->text(), pasta);
        QCOMPARE(janela->edCaminhoAnt->text(), anterior() + QLatin1Char('/'));
        // Each table file: last year's line first, then this year's rows; no rubric of this
        // year, so RUBRICA has no information; RECURSO has no previous year's lines.
        const QList<QStringList> esperado = {
            Gerado(pasta, QStringLiteral("ORGAO.TXT"), 3, 86),    Gerado(pasta, QStringLiteral("UNIORCAM.TXT"), 3, 104),
            Gerado(pasta, QStringLiteral("FUNCAO.TXT"), 2, 86),   Gerado(pasta, QStringLiteral("SUBFUNC.TXT"), 2, 87),
            Gerado(pasta, QStringLiteral("PROGRAMA.TXT"), 2, 88), Gerado(pasta, QStringLiteral("PROJATIV.TXT"), 2, 91),
            SemInformacao(QStringLiteral("RUBRICA.txt")),         Gerado(pasta, QStringLiteral("RECURSO.txt"), 1, 244),
        };
        QCOMPARE(LinhasStatus(janela), esperado);
        QFile orgao(saida() + QStringLiteral("/ORGAO.TXT"));
        QVERIFY(orgao.open(QIODevice::ReadOnly));
        orgao.readLine();
        QCOMPARE(QString::fromLatin1(orgao.readLine()), kAnteriores.first().second + kCrLf);

        // The run is over: the window is usable again and nothing to print.
        QVERIFY(janela->btnGeraArq->isEnabled());
        QVERIFY(!janela->btnVisualizar->isVisible());
        QCOMPARE(janela->lblStatus->text(), QString());
        QCOMPARE(janela->GTodos->value(), 0);
        QCOMPARE(janela->paginas->currentWidget(), janela->tabGeracao);
        if (!porGrupo)
            SalvaCaptura(m_principal.get(), QStringLiteral("geracao_pad.png"));

        QTest::mouseClick(m_principal->spSair, Qt::LeftButton);
        QTRY_VERIFY(m_principal->areaFilhas()->subWindowList().isEmpty());
        IniWindows ini;
        QVERIFY(ini.carrega(arquivoParametros()));
        QCOMPARE(ini.le(QStringLiteral("TCERS"), QStringLiteral("CAMINHO")), pasta);
        QCOMPARE(ini.le(QStringLiteral("TCERS"), QStringLiteral("CAMINHO_ANT")), anterior() + QLatin1Char('/'));
        QCOMPARE(ini.le(QStringLiteral("TCERS"), QStringLiteral("GERAPADPOR")),
                 porGrupo ? QStringLiteral("GRUPO DE ENTIDADE") : QStringLiteral("ENTIDADE"));

        janela = abreJanela();
        QCOMPARE(janela->edCaminho->text(), pasta);
        QCOMPARE(janela->edCaminhoAnt->text(), anterior() + QLatin1Char('/'));
        QCOMPARE(janela->cbGeraPadPor->currentIndex(), porGrupo ? 1 : 0);
        QCOMPARE(janela->PAINELGRUPO->isVisible(), porGrupo);
    }

    // The folder buttons put the chosen folder, with the platform's final separator, into their edits.
    void botoesDePasta_data()
    {
        QTest::addColumn<bool>("anterior");
        QTest::newRow("saida") << false;
        QTest::newRow("anterior") << true;
    }

    void botoesDePasta()
    {
        QFETCH(bool, anterior);
        TfrmGeraArquivoTXT *janela = abreJanela();
        const QString escolhida = anterior ? this->anterior() : saida();
        QString aberta;
        AoAbrirModal([&aberta, escolhida](QWidget *modal) {
            aberta = QString::fromLatin1(modal->metaObject()->className());
            auto *dialogo = qobject_cast<QFileDialog *>(modal);
            if (!dialogo)
                return modal->close();
            dialogo->setDirectory(escolhida);
            dialogo->selectFile(escolhida);
            QMetaObject::invokeMethod(dialogo, "accept");
            return true;
        });
        QTest::mouseClick(anterior ? janela->btnAbrirAnt : janela->btnAbrir, Qt::LeftButton);
        QCOMPARE(aberta, QStringLiteral("QFileDialog"));
        QLineEdit *edit = anterior ? janela->edCaminhoAnt : janela->edCaminho;
        QCOMPARE(edit->text(), escolhida + QLatin1Char('/'));
    }

    // The settings file keeps what other windows wrote in it.
    void fechamentoPreservaOutrasChaves()
    {
        IniWindows ini;
        ini.grava(QStringLiteral("TCERS"), QStringLiteral("CAMINHOLC"), QStringLiteral("C:\\LICITACON\\"));
        ini.grava(QStringLiteral("TCERS"), QStringLiteral("CAMINHO"), QStringLiteral("C:\\KOVA_8\\SIAPC\\"));
        QVERIFY(ini.salva(arquivoParametros()));
        TfrmGeraArquivoTXT *janela = abreJanela();
        QCOMPARE(janela->edCaminho->text(), QStringLiteral("C:\\KOVA_8\\SIAPC\\"));
        janela->edCaminhoAnt->setText(QStringLiteral("C:\\KOVA_8\\2017\\"));
        QPointer<TfrmGeraArquivoTXT> guarda(janela);
        janela->close();
        QTRY_VERIFY(!guarda);
        IniWindows lido;
        QVERIFY(lido.carrega(arquivoParametros()));
        QCOMPARE(lido.le(QStringLiteral("TCERS"), QStringLiteral("CAMINHOLC")), QStringLiteral("C:\\LICITACON\\"));
        QCOMPARE(lido.le(QStringLiteral("TCERS"), QStringLiteral("CAMINHO")), QStringLiteral("C:\\KOVA_8\\SIAPC\\"));
        QCOMPARE(lido.le(QStringLiteral("TCERS"), QStringLiteral("CAMINHO_ANT")), QStringLiteral("C:\\KOVA_8\\2017\\"));
    }

    // Leaving the entity edit: found, found without a type, not found or not a number (the
    // pick list opens). Escape in the pick list leaves the caller as it was.
    void saidaDaEntidade_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("acao"); // what the user does in the pick list, if it opens
        QTest::addColumn<QString>("pesquisa");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QList<QStringList>>("caixas");
        const QString camara = QStringLiteral("CÂMARA MUNICIPAL DE TESTE");
        QTest::newRow("encontrada") << "1" << "" << "" << "1" << "PREFEITURA MUNICIPAL DE TESTE"
                                    << QList<QStringList>();
        QTest::newRow("sem tipo")
            << "3" << "" << "" << "3" << "FUNDO SEM TIPO"
            << QList<QStringList>{{"Geração de Arquivos Texto Interrompido!!!",
                                   "Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro "
                                   "Auxiliares\" - \"14-Entidades Contábeis\" - \"TIPO DE ENTIDADE\"",
                                   "aviso"}};
        QTest::newRow("inexistente escolhida") << "99" << "linha 2" << "TFrmPesquisaEmpresa" << "2" << camara
                                               << QList<QStringList>();
        QTest::newRow("texto escolhida") << "1'; --" << "linha 2" << "TFrmPesquisaEmpresa" << "2" << camara
                                         << QList<QStringList>();
        QTest::newRow("inexistente e Escape") << "99" << "escape" << "TFrmPesquisaEmpresa" << "" << ""
                                              << QList<QStringList>();
    }

    void saidaDaEntidade()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, acao);
        QFETCH(QString, pesquisa);
        QFETCH(QString, edit);
        QFETCH(QString, nome);
        QFETCH(QList<QStringList>, caixas);
        TfrmGeraArquivoTXT *janela = abreJanela();
        QString aberta;
        if (acao == QLatin1String("linha 2"))
            EscolheNaPesquisa(1, &aberta);
        else if (acao == QLatin1String("escape"))
            EscapeNaPesquisa(&aberta);
        digitaEntidade(janela, codigo);
        if (!pesquisa.isEmpty())
            QTRY_COMPARE(aberta, pesquisa);
        QCOMPARE(janela->edEmpresa->text(), edit);
        QCOMPARE(janela->lblNome->text(), nome);
        QCOMPARE(Caixas(*m_msgs), caixas);
    }

    void lookupCanceladoNaoMudaNada_data()
    {
        QTest::addColumn<bool>("grupo");
        QTest::newRow("entidade") << false;
        QTest::newRow("grupo") << true;
    }

    void lookupCanceladoNaoMudaNada()
    {
        QFETCH(bool, grupo);
        TfrmGeraArquivoTXT *janela = abreJanela();
        QLineEdit *edit = grupo ? janela->edgrupo : janela->edEmpresa;
        QLabel *rotulo = grupo ? janela->LBLGRUPO : janela->lblNome;
        QToolButton *botao = grupo ? janela->spGrupo : janela->btnEntidade;
        janela->cbGeraPadPor->setCurrentIndex(grupo ? 1 : 0);
        edit->setText(QStringLiteral("1"));
        rotulo->setText(QStringLiteral("ESCOLHA ANTERIOR"));
        QString aberta;
        EscapeNaPesquisa(&aberta);
        QTest::mouseClick(botao, Qt::LeftButton);
        QCOMPARE(aberta, grupo ? QStringLiteral("TFLocalizaEmpGrupo") : QStringLiteral("TFrmPesquisaEmpresa"));
        QCOMPARE(edit->text(), QStringLiteral("1"));
        QCOMPARE(rotulo->text(), QStringLiteral("ESCOLHA ANTERIOR"));
    }

    void grupoVazioConfirmado()
    {
        m_inst->executa(QStringLiteral("DELETE FROM TABEMPREL"));
        m_inst->executa(QStringLiteral("DELETE FROM TABEMPGRUPO"));
        TfrmGeraArquivoTXT *janela = abreJanela();
        janela->cbGeraPadPor->setCurrentIndex(1);
        janela->edgrupo->setText(QStringLiteral("7"));
        janela->LBLGRUPO->setText(QStringLiteral("ANTIGO"));
        QString aberta;
        AoAbrirModal([&aberta](QWidget *modal) {
            aberta = QString::fromLatin1(modal->metaObject()->className());
            auto *dialogo = qobject_cast<DialogoPesquisa *>(modal);
            QTest::mouseClick(dialogo->btnConfirma, Qt::LeftButton);
        });
        QTest::mouseClick(janela->spGrupo, Qt::LeftButton);
        QCOMPARE(aberta, QStringLiteral("TFLocalizaEmpGrupo"));
        QCOMPARE(janela->edgrupo->text(), QString());
        QCOMPARE(janela->LBLGRUPO->text(), QString());
    }

    // A failed choice shows its message and sends the user to the place to fix it.
    void escolhaRecusada_data()
    {
        QTest::addColumn<QString>("falta");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<int>("aba");
        QTest::newRow("nenhum arquivo") << "itens" << "Marque pelo menos um Arquivo para Gerar!" << "" << 1;
        QTest::newRow("sem bimestre") << "bimestre" << "Informe o Bimestre de Referência !" << "CboMesSIAPC" << 0;
        QTest::newRow("sem entidade") << "entidade" << "Informe a Entidade Contábil!" << "edEmpresa" << 0;
        // %1: the test's output folder
        QTest::newRow("pasta inexistente") << "pasta" << "Diretório não encontrado ou inacessível: %1/nao-existe"
                                           << "edCaminho" << 0;
    }

    void escolhaRecusada()
    {
        QFETCH(QString, falta);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        QFETCH(int, aba);
        TfrmGeraArquivoTXT *janela = abreJanela();
        if (falta != QLatin1String("bimestre"))
            janela->CboMesSIAPC->setCurrentIndex(5);
        if (falta != QLatin1String("entidade"))
            digitaEntidade(janela, QStringLiteral("1"));
        digitaPastas(janela);
        if (falta == QLatin1String("pasta"))
            janela->edCaminho->setText(saida() + QStringLiteral("/nao-existe"));
        MarcaSomente(janela, falta == QLatin1String("itens") ? QStringList() : kItensEstrutura);
        // The user looks at the files tab before starting.
        janela->paginas->setCurrentWidget(janela->tabArquivos);
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);

        QCOMPARE(Caixas(*m_msgs), QList<QStringList>({{"Atenção", mensagem.arg(saida()), "informacao"}}));
        QCOMPARE(janela->paginas->currentIndex(), aba);
        if (!foco.isEmpty())
            QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), foco);
        QCOMPARE(janela->lstStatus->topLevelItemCount(), 0);
        QVERIFY(janela->btnGeraArq->isEnabled());
        QVERIFY(QDir(saida()).entryList(QDir::Files).isEmpty());
    }

    // A settlement with two invoices forbids the run: the memo says which one, its tab opens.
    void erroDoBancoMostraAbaErros()
    {
        const QStringList comandos = {
            QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, VINGRUPO, VINCODIGO) VALUES (1, 1, 'N', '001', '001')"),
            QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'FORNECEDOR')"),
            QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, REFORCO) VALUES "
                           "(10, 55, 1, 1, '2018-11-05', 100, 'N')"),
            QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (10, 1, '2018-11-10', 100)"),
            QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, NOTA) VALUES (10, 1, '1')"),
            QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, NOTA) VALUES (10, 1, '2')"),
        };
        for (const QString &sql : comandos)
            m_inst->executa(sql);
        TfrmGeraArquivoTXT *janela = abreJanela();
        geraSextoBimestre(janela, kItensEstrutura);

        QCOMPARE(Caixas(*m_msgs), QList<QStringList>());
        QVERIFY(janela->paginas->isTabVisible(janela->paginas->indexOf(janela->tabErros)));
        QCOMPARE(janela->paginas->currentWidget(), janela->tabErros);
        QCOMPARE(janela->paginas->tabText(janela->paginas->indexOf(janela->tabErros)), QStringLiteral("Erros"));
        QCOMPARE(janela->mErro->toPlainText(),
                 QStringLiteral("ERRO: Empenho/Liquidação: 55/1 com mais de uma nota informada.\n"));
        QCOMPARE(janela->lstStatus->topLevelItemCount(), 0);
        QVERIFY(QDir(saida()).entryList(QDir::Files).isEmpty());
    }

    void cancelarDuranteGeracao()
    {
        auto *janela = new JanelaQueCancela<TfrmGeraArquivoTXT>(QStringLiteral("2.2."), {}, m_principal->pad());
        QPointer<TfrmGeraArquivoTXT> guarda(janela);
        janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela));
        janela->CboMesSIAPC->setCurrentIndex(5);
        janela->edEmpresa->setText(QStringLiteral("1"));
        digitaPastas(janela);
        MarcaSomente(janela, kItensEstrutura);
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);

        QCOMPARE(Caixas(*m_msgs),
                 QList<QStringList>({{"Gerando Arquivo", "Operação Cancelada pelo Usuário!", "erro"}}));
        // The file being written when "Cancelar" was pressed is finished; no other starts.
        QStringList arquivos;
        for (const QStringList &linha : LinhasStatus(janela))
            arquivos.append(linha.first());
        QCOMPARE(arquivos, QStringList({"ORGAO.TXT", "UNIORCAM.TXT"}));
        QVERIFY(janela->btnGeraArq->isEnabled());
        // nothing left to cancel
        QVERIFY(!janela->BitParar->isEnabled());
        // A run cut short is no package.
        QVERIFY(!janela->btnEmpacotar->isEnabled());
        janela->close();
        QTRY_VERIFY(guarda.isNull());
    }

    // Esc in the generation window closes that window, never the program. During a run it
    // asks first: No lets the run end as it would; Yes cancels it and the window closes
    // once the run has unwound. Closing the program meanwhile is refused.
    void escNaJanelaDeGeracao_data()
    {
        QTest::addColumn<bool>("cancela");
        QTest::newRow("nao") << false;
        QTest::newRow("sim") << true;
    }

    void escNaJanelaDeGeracao()
    {
        QFETCH(bool, cancela);
        const QStringList pergunta = {"Atenção",
                                      "A geração dos arquivos está em andamento. Deseja cancelá-la e fechar a janela?",
                                      "pergunta"};
        const QStringList saidaRecusada = {"Atenção",
                                           "Há uma geração de arquivos em andamento. Aguarde o seu fim ou cancele-a "
                                           "antes de sair do sistema.",
                                           "aviso"};
        m_msgs->respostas = {cancela};
        auto *janela = new JanelaQueCancela<TfrmGeraArquivoTXT>(QStringLiteral("2.2."), [this](TfrmGeraArquivoTXT *j) {
            QTest::keyClick(j->edEmpresa, Qt::Key_Escape);
            m_principal->close();
        }, m_principal->pad());
        QPointer<TfrmGeraArquivoTXT> guarda(janela);
        m_principal->AbreJanelaGeracao(janela);
        QVERIFY(QTest::qWaitForWindowExposed(janela));
        janela->CboMesSIAPC->setCurrentIndex(5);
        janela->edEmpresa->setText(QStringLiteral("1"));
        digitaPastas(janela);
        MarcaSomente(janela, kItensEstrutura);
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);

        QVERIFY(m_principal->isVisible());
        const QList<QStringList> caixas = Caixas(*m_msgs);
        QCOMPARE(caixas.mid(0, 2), (QList<QStringList>{pergunta, saidaRecusada}));
        if (cancela) {
            QCOMPARE(caixas.mid(2), QList<QStringList>({{"Gerando Arquivo", "Operação Cancelada pelo Usuário!", "erro"}}));
            QTRY_VERIFY(guarda.isNull());
        } else {
            QCOMPARE(caixas.size(), 3);
            QVERIFY2(caixas[2][1] != QLatin1String("Operação Cancelada pelo Usuário!"), qPrintable(caixas[2][1]));
            QVERIFY(LinhasStatus(janela).size() >= kItensEstrutura.size());
            QVERIFY(!guarda.isNull());
            // after the run, Esc closes the window without a question
            m_msgs->caixas.clear();
            QTest::keyClick(janela->edEmpresa, Qt::Key_Escape);
            QTRY_VERIFY(guarda.isNull());
            QVERIFY(m_msgs->caixas.isEmpty());
        }
        QVERIFY(m_principal->isVisible());
    }

    // The run's error list under the status list, as in the LicitaCon window: closed until
    // the run finds an error, opened with the grid's rows and colours, its share kept on
    // closing and used the next time; a run without errors closes it again.
    void painelDeErros()
    {
        m_inst->executa(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODTCE) VALUES "
                                       "('01', '01', '02', 'UNIDADE SEM CODIGO', NULL)"));
        TfrmGeraArquivoTXT *janela = abreJanela();
        QCOMPARE(janela->percentualLista(), 100);
        QCOMPARE(janela->DBGridLog->model()->rowCount(), 0);
        geraSextoBimestre(janela, {QStringLiteral("ORGAO"), QStringLiteral("UNIORCAM")});

        QCOMPARE(Caixas(*m_msgs),
                 QList<QStringList>({{"Resultado...",
                                      "Arquivos Gerados Com Erro, Clique em Imprimir Erros para Conferir!", "aviso"}}));
        QCOMPARE(janela->paginas->currentWidget(), janela->tabGeracao);
        QCOMPARE(janela->percentualLista(), 70);
        QVERIFY(janela->DBGridLog->isVisible());
        QTableView *grade = janela->DBGridLog;
        const QStringList titulos = {"...", "CODIGO", "ARQUIVO", "CHAVE", "ERRO", "SOLUÇÃO"};
        for (int c = 0; c < titulos.size(); ++c)
            QCOMPARE(grade->model()->headerData(c, Qt::Horizontal).toString(), titulos.at(c));
        QCOMPARE(grade->model()->rowCount(), 1);
        QStringList linha;
        for (int c = 0; c < 6; ++c)
            linha << grade->model()->index(0, c).data().toString();
        QCOMPARE(linha, QStringList({"E", "PAD_03", "UNIORCAM", "ORGAO: 01, UNIDADE: 02",
                                     "Unidade Orçamentária sem o código do TCE: ela e os seus pagamentos não são "
                                     "gerados.",
                                     "INFORME O CÓDIGO DO TCE (CODTCE) DA UNIDADE ORÇAMENTÁRIA NO MÓDULO CONTAS."}));
        QCOMPARE(grade->model()->index(0, 4).data(Qt::BackgroundRole).value<QColor>(), QColor(226, 241, 241));
        QCOMPARE(LinhasStatus(janela).at(1).at(5), QString::number(int(StatusArquivo::ComErros)));
        SalvaCaptura(m_principal.get(), QStringLiteral("geracao_pad_erros.png"));

        janela->definePercentualLista(60);
        QTest::mouseClick(m_principal->spSair, Qt::LeftButton);
        QTRY_VERIFY(m_principal->areaFilhas()->subWindowList().isEmpty());
        IniWindows ini;
        QVERIFY(ini.carrega(arquivoParametros()));
        QCOMPARE(ini.le(QStringLiteral("TCERS"), QStringLiteral("PNLERROPAD")), QStringLiteral("60"));
        QCOMPARE(ini.le(QStringLiteral("TCERS"), QStringLiteral("PNLERRO")), QString());

        janela = abreJanela();
        QCOMPARE(janela->percentualLista(), 100);
        janela->CboMesSIAPC->setCurrentIndex(5);
        digitaEntidade(janela, QStringLiteral("1"));
        MarcaSomente(janela, {QStringLiteral("UNIORCAM")});
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);
        QCOMPARE(janela->percentualLista(), 60);
        MarcaSomente(janela, {QStringLiteral("ORGAO")});
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);
        QCOMPARE(janela->percentualLista(), 100);
        QCOMPARE(janela->DBGridLog->model()->rowCount(), 0);
    }

    // "Empacotar" is there only after a run that went to the end with files to send; the
    // package holds the run's files as written, and "Pacotes Guardados" lists it with its
    // manifest.
    void empacotarEPacotesEnviados()
    {
        TfrmGeraArquivoTXT *janela = abreJanela();
        QCOMPARE(janela->btnEmpacotar->text(), QStringLiteral("Empacotar"));
        QCOMPARE(janela->btnPacotes->text(), QStringLiteral("Pacotes Guardados"));
        QVERIFY(!janela->btnEmpacotar->isEnabled());
        QVERIFY(janela->btnPacotes->isEnabled());
        janela->edCaminho->clear();
        QTest::mouseClick(janela->btnPacotes, Qt::LeftButton);
        QCOMPARE(Caixas(*m_msgs),
                 QList<QStringList>({{"Atenção",
                                      "Informe a pasta dos arquivos: os pacotes ficam guardados ao lado dela.",
                                      "informacao"}}));
        m_msgs->caixas.clear();

        // The output folder inside the test's folder: the archive is made beside it.
        const QString pasta = saida() + QStringLiteral("/pad");
        QVERIFY(QDir().mkpath(pasta));
        janela->CboMesSIAPC->setCurrentIndex(5);
        digitaEntidade(janela, QStringLiteral("1"));
        janela->edCaminho->setText(pasta);
        janela->edCaminhoAnt->setText(anterior());
        MarcaSomente(janela, {QStringLiteral("CTA_OPER")});
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);
        QCOMPARE(Caixas(*m_msgs), QList<QStringList>({{"Resultado", "Nenhum Arquivo para Ser Exportado!", "aviso"}}));
        QVERIFY(!janela->btnEmpacotar->isEnabled());
        m_msgs->caixas.clear();

        MarcaSomente(janela, kItensEstrutura);
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);
        QCOMPARE(Caixas(*m_msgs), QList<QStringList>({{"Resultado...", "Arquivos Gerados Com Sucesso!", "informacao"}}));
        QVERIFY(janela->btnEmpacotar->isEnabled());
        m_msgs->caixas.clear();
        QTest::mouseClick(janela->btnEmpacotar, Qt::LeftButton);

        const QString nome = QStringLiteral("PAD_87913452000142_2018_B6.zip");
        const QString arquivado = saida() + QStringLiteral("/pacotes/2018/") + nome;
        QCOMPARE(Caixas(*m_msgs),
                 QList<QStringList>({{"Empacotar",
                                      QStringLiteral("Pacote gerado:\n") + pasta + QLatin1Char('/') + nome
                                          + QStringLiteral("\n\nCópia guardada em:\n") + arquivado,
                                      "informacao"}}));
        QString erro;
        const EntradasZipTeste entradas = LeZipTeste(pasta + QLatin1Char('/') + nome, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QStringList nomes;
        for (const auto &[arquivo, bytes] : entradas.mid(1)) {
            nomes << arquivo;
            QVERIFY2(bytes == ConteudoTeste(pasta + QLatin1Char('/') + arquivo), qPrintable(arquivo));
        }
        QCOMPARE(nomes, QStringList({"ORGAO.TXT", "UNIORCAM.TXT", "FUNCAO.TXT", "SUBFUNC.TXT", "PROGRAMA.TXT",
                                     "PROJATIV.TXT", "RUBRICA.txt", "RECURSO.txt"}));
        const ManifestoTeste manifesto = LeManifestoTeste(entradas.first().second);
        QCOMPARE(manifesto.arquivos.first(),
                 QStringList({"ORGAO.TXT", "5", QString::number(ConteudoTeste(pasta + QStringLiteral("/ORGAO.TXT")).size()),
                              Sha256Teste(ConteudoTeste(pasta + QStringLiteral("/ORGAO.TXT")))}));
        QCOMPARE(manifesto.arquivos.at(6).mid(0, 2),
                 QStringList({"RUBRICA.txt",
                              QString::number(LinhasTeste(ConteudoTeste(pasta + QStringLiteral("/RUBRICA.txt"))))}));
        QCOMPARE(ConteudoTeste(arquivado), ConteudoTeste(pasta + QLatin1Char('/') + nome));
        SalvaCaptura(m_principal.get(), QStringLiteral("geracao_pad_pacote.png"));

        QStringList visto;
        AoAbrirModal([&visto](QWidget *modal) {
            auto *dialogo = qobject_cast<DialogoPacotes *>(modal);
            if (!dialogo) {
                visto << QString::fromLatin1(modal->metaObject()->className());
                modal->close();
                return;
            }
            visto << dialogo->windowTitle() << dialogo->lblPasta->text()
                  << QString::number(dialogo->lstPacotes->topLevelItemCount())
                  << dialogo->lstPacotes->headerItem()->text(0) + QLatin1Char('|') + dialogo->lstPacotes->headerItem()->text(1)
                  << dialogo->lstPacotes->topLevelItem(0)->text(1)
                  << dialogo->mManifesto->toPlainText().section(QLatin1Char('\n'), 0, 1);
            SalvaCaptura(dialogo, QStringLiteral("pacotes_enviados_pad.png"));
            dialogo->reject();
        });
        QTest::mouseClick(janela->btnPacotes, Qt::LeftButton);
        QCOMPARE(visto, QStringList({"Pacotes Guardados", QStringLiteral("Pacotes guardados em ") + saida() + QStringLiteral("/pacotes"),
                                     "1", "Data|Pacote", nome,
                                     QStringLiteral("MANIFESTO DO PACOTE ") + nome + QStringLiteral("\nSistema: SIAPC/PAD")}));
    }

    // "Marcar/Desmarcar Todos." ticks and unticks every file but TCE_4111.
    void marcarDesmarcarTodos()
    {
        auto *janela = new TfrmGeraArquivoTXT(m_principal->pad(), nullptr, {QStringLiteral("ORGAO"), QStringLiteral("UNIORCAM"),
                                                        QStringLiteral("TCE_4111")});
        QPointer<TfrmGeraArquivoTXT> guarda(janela);
        janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela));
        QCOMPARE(janela->ckTodos->text(), QStringLiteral("Marcar/Desmarcar Todos."));
        using Estados = QMap<QString, Qt::CheckState>;
        QCOMPARE(EstadosItens(janela), Estados({{"ORGAO", Qt::Checked}, {"UNIORCAM", Qt::Checked},
                                                {"TCE_4111", Qt::Unchecked}}));
        janela->ckItens->item(2)->setCheckState(Qt::Checked);
        QTest::mouseClick(janela->ckTodos, Qt::LeftButton);
        QCOMPARE(EstadosItens(janela), Estados({{"ORGAO", Qt::Unchecked}, {"UNIORCAM", Qt::Unchecked},
                                                {"TCE_4111", Qt::Checked}}));
        janela->ckItens->item(2)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(janela->ckTodos, Qt::LeftButton);
        QCOMPARE(EstadosItens(janela), Estados({{"ORGAO", Qt::Checked}, {"UNIORCAM", Qt::Checked},
                                                {"TCE_4111", Qt::Unchecked}}));
        janela->close();
        QTRY_VERIFY(guarda.isNull());
    }

    // A double-click on a written court file opens it in the viewer, whose "Abrir no editor"
    // starts the editor of Kova.ini directly; any other file goes straight to the editor.
    void duploCliqueAbreVisualizador()
    {
        const QString marcador = m_inst->pasta() + QStringLiteral("aberto.txt");
        const QString editor = m_inst->pasta() + QStringLiteral("editor.sh");
        {
            QFile script(editor);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/aberto.txt\"\n");
        }
        QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_inst->escreveKova({{QStringLiteral("ano"), QStringLiteral("2018")},
                             {QStringLiteral("Caminho_Base_Dados"), m_inst->pasta()},
                             {QStringLiteral("Diretorio_Servidor"), m_inst->pasta()},
                             {QStringLiteral("TCERS/BLOCO_NOTAS"), editor}});
        const auto aberto = [&marcador] {
            QFile f(marcador);
            return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
        };
        TfrmGeraArquivoTXT *janela = abreJanela();
        geraSextoBimestre(janela, {QStringLiteral("FUNCAO")});
        QCOMPARE(janela->lstStatus->topLevelItemCount(), 1);
        const QString funcao = CaminhoNativo(saida() + QStringLiteral("\\FUNCAO.TXT"));

        // Last year's function and this year's: two records.
        QString arquivo, titulo;
        int registros = -1;
        AoAbrirModal([&](QWidget *modal) {
            auto *visualizador = qobject_cast<TFrmVisualizaArquivo *>(modal);
            if (visualizador) {
                arquivo = visualizador->modelo()->caminho();
                registros = visualizador->gradeArquivo->model()->rowCount();
                titulo = visualizador->gradeArquivo->model()->headerData(0, Qt::Horizontal).toString();
                Clica(visualizador->btnAbrirEditor);
            }
            modal->close();
        });
        QTreeWidgetItem *item = janela->lstStatus->topLevelItem(0);
        const QRect area = janela->lstStatus->visualItemRect(item);
        QTest::mouseClick(janela->lstStatus->viewport(), Qt::LeftButton, {}, area.center());
        QTest::mouseDClick(janela->lstStatus->viewport(), Qt::LeftButton, {}, area.center());
        QCOMPARE(arquivo, funcao);
        QCOMPARE(registros, 2);
        QCOMPARE(titulo, QStringLiteral("EXERCICIO"));
        QTRY_COMPARE(aberto(), funcao);

        // A file the viewer does not know.
        QFile::remove(marcador);
        const QString documento = saida() + QStringLiteral("/edital.pdf");
        {
            QFile f(documento);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n");
        }
        janela->completaStatus({QStringLiteral("edital.pdf"), StatusArquivo::Gerado, 1, QString(), QString(), documento});
        item = janela->lstStatus->topLevelItem(1);
        const QRect area2 = janela->lstStatus->visualItemRect(item);
        QTest::mouseClick(janela->lstStatus->viewport(), Qt::LeftButton, {}, area2.center());
        QTest::mouseDClick(janela->lstStatus->viewport(), Qt::LeftButton, {}, area2.center());
        QTRY_COMPARE(aberto(), documento);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // A double-click on an error row opens its file in the viewer; a checking row keyed
    // "ARQUIVO.TXT:LINHA" opens it at that line.
    void duploCliqueNoErroAbreNaLinha_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<int>("linhaSelecionada");
        QTest::newRow("arquivo do erro") << "FUNCAO" << "FUNCAO: 04" << -1;
        QTest::newRow("linha da conferência") << "CONFERENCIA" << "funcao.txt:3" << 3;
    }

    void duploCliqueNoErroAbreNaLinha()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, chave);
        QFETCH(int, linhaSelecionada);
        TfrmGeraArquivoTXT *janela = abreJanela();
        geraSextoBimestre(janela, {QStringLiteral("FUNCAO")});
        QCOMPARE(janela->lstStatus->topLevelItemCount(), 1);
        // The folder typed afterwards is not the one of the run.
        janela->edCaminho->setText(anterior());
        m_principal->pad().cdsXML_Erros.IncluiErro(QStringLiteral("CONF_01"), QStringLiteral("Confira o arquivo."),
                                       QStringLiteral("Registro com problema."), chave, tipo);
        janela->errosAtualizados(int(m_principal->pad().cdsXML_Erros.linhas().size()));
        QTableView *grade = janela->DBGridLog;
        QCOMPARE(grade->model()->rowCount(), 1);

        QString arquivo;
        int linha = -2;
        AoAbrirModal([&](QWidget *modal) {
            if (auto *visualizador = qobject_cast<TFrmVisualizaArquivo *>(modal)) {
                arquivo = visualizador->modelo()->caminho();
                QTest::qWait(20); // the line is chosen once the window has its size
                const QModelIndex atual = visualizador->gradeArquivo->currentIndex();
                linha = atual.isValid() ? visualizador->modelo()->linhaArquivo(atual.row()) : -1;
                SalvaCaptura(visualizador, QStringLiteral("visualizador_erro_") + tipo.toLower() + ".png");
            }
            modal->close();
        });
        const QPoint centro(grade->columnViewportPosition(3) + 5, grade->rowViewportPosition(0) + 5);
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, centro);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, centro);
        QCOMPARE(arquivo, CaminhoNativo(saida() + QStringLiteral("\\FUNCAO.TXT")));
        QCOMPARE(linha, linhaSelecionada);
    }

    // "Imprimir Erros" shows the error list in a preview at 100% with a PDF export.
    void imprimirErros()
    {
        TfrmGeraArquivoTXT *janela = abreJanela();
        m_principal->pad().ANO = QStringLiteral("2018");
        m_principal->pad().DtIni = QDate(2018, 11, 1);
        m_principal->pad().DtFim = QDate(2018, 12, 31);
        m_principal->pad().cdsXML_Erros.reinicia();
        m_principal->pad().cdsXML_Erros.IncluiErro(QStringLiteral("DEC_04"), QStringLiteral("Informe a lei."),
                                       QStringLiteral("Decreto sem lei."), QStringLiteral("12/2018"),
                                       QStringLiteral("DECRETO"));
        janela->mostraImprimirErros(true);
        QVERIFY(janela->btnVisualizar->isVisible());

        QStringList visto;
        AoAbrirModal([&visto](QWidget *modal) {
            auto *previa = qobject_cast<QPrintPreviewDialog *>(modal);
            if (!previa) {
                visto.append(QString::fromLatin1(modal->metaObject()->className()));
                modal->close();
                return;
            }
            visto.append(previa->windowTitle());
            auto *vista = previa->findChild<QPrintPreviewWidget *>();
            visto.append(vista ? QString::number(vista->zoomFactor()) : QString());
            visto.append(vista ? QString::number(vista->pageCount()) : QString());
            auto *pdf = previa->findChild<QAction *>(QStringLiteral("acaoExportaPdf"));
            visto.append(pdf ? pdf->text() : QString());
            visto.append(QString::number(previa->isMaximized()));
            QTest::qWait(300);
            SalvaCaptura(previa, QStringLiteral("relatorio_erros.png"));
            previa->reject();
        });
        QTest::mouseClick(janela->btnVisualizar, Qt::LeftButton);
        QCOMPARE(visto, QStringList({"RELATORIO DE ERROS EXPORTAÇÃO SIAPC", "1", "1", "Exportar PDF", "1"}));
    }

    // The demo municipality run through the window: every file it offers, ending with the
    // decree that has no law date in the error list and in its print-out.
    void geracaoDaDemonstracao()
    {
        m_principal.reset();
        QTemporaryDir demo;
        QVERIFY(demo.isValid());
        CriaInstalacaoDemo(demo.path());
        QString anterior;
        QVERIFY2(GeraExercicioAnteriorDemo(demo.path(), &anterior), qPrintable(anterior));
        DefinePastaPrograma(demo.path());
        m_principal = AbrePrograma();
        QVERIFY(m_principal);

        TfrmGeraArquivoTXT *janela = abreJanela();
        janela->CboMesSIAPC->setCurrentIndex(5);
        digitaEntidade(janela, QStringLiteral("1"));
        janela->edCaminho->setText(saida());
        janela->edCaminhoAnt->setText(demo.path() + QStringLiteral("/ARQ2017/PAD"));
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);

        QCOMPARE(Caixas(*m_msgs),
                 QList<QStringList>({{"Resultado...",
                                      "Arquivos Gerados Com Erro, Clique em Imprimir Erros para Conferir!", "aviso"}}));
        QVERIFY(janela->btnVisualizar->isVisible());
        QStringList arquivos;
        for (const QStringList &linha : LinhasStatus(janela)) {
            arquivos.append(linha.at(0));
            // Only the decree file carries data errors; the others were written or had nothing.
            const int status = linha.at(5).toInt();
            if (linha.at(0) == QLatin1String("DECRETO.txt"))
                QCOMPARE(status, int(StatusArquivo::ComErros));
            else
                QVERIFY2(status == int(StatusArquivo::Gerado) || status == int(StatusArquivo::SemInformacao),
                         qPrintable(linha.join(QLatin1Char('|'))));
        }
        QCOMPARE(arquivos, QStringList({"EMPENHO.txt", "LIQUIDAC.txt", "PAGAMENT.txt", "BAL_REC.txt", "RECEITA.txt",
                                        "BAL_DESP.txt", "BAL_VER.txt", "BVER_ENC.txt", "RD_EXTRA.txt", "DECRETO.txt",
                                        "ORGAO.TXT", "UNIORCAM.TXT", "FUNCAO.TXT", "SUBFUNC.TXT", "PROGRAMA.TXT",
                                        "PROJATIV.TXT", "RUBRICA.txt", "RECURSO.txt", "CREDOR.TXT", "CTA_DISP.txt",
                                        "CTA_OPER.txt", "BREC_ANT.TXT", "REC_ANT.txt", "BRUB_ANT.txt", "BVER_ANT.txt"}));
        bool semLei = false;
        for (const LinhaErro &erro : m_principal->pad().cdsXML_Erros.linhas())
            semLei = semLei || (erro.SEQ == QLatin1String("DEC_06") && erro.TIPO == QLatin1String("DECRETO"));
        QVERIFY(semLei);
        SalvaCaptura(m_principal.get(), QStringLiteral("geracao_demo.png"));

        // "Imprimir Erros" previews the list; the report holds the decree's group.
        QString titulo;
        AoAbrirModal([&titulo](QWidget *modal) {
            titulo = modal->windowTitle();
            modal->close();
        });
        QTest::mouseClick(janela->btnVisualizar, Qt::LeftButton);
        QCOMPARE(titulo, QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SIAPC"));
        const Relatorio relatorio = RelatorioErrosPAD(m_principal->pad());
        QVERIFY(!relatorio.linhas.isEmpty());
        QVERIFY(relatorio.linhas.first().grupos.first().contains(QStringLiteral("DECRETO")));
        // The run's files were checked against each other at its end, and agree.
        for (const LinhaErro &erro : m_principal->pad().cdsXML_Erros.linhas())
            QVERIFY2(erro.TIPO != QLatin1String("CONFERENCIA"), qPrintable(erro.SEQ + QLatin1Char(' ') + erro.ERRO));

        // "Conferência" checks the output folder on demand: the cash account taken out of
        // CTA_DISP leaves the one payment from it without its account.
        QFile disponibilidades(saida() + QStringLiteral("/CTA_DISP.txt"));
        QVERIFY(disponibilidades.open(QIODevice::ReadWrite));
        QByteArray bytes = disponibilidades.readAll();
        const qsizetype caixa = bytes.indexOf("\r\n00000111110100000000");
        QVERIFY(caixa > 0);
        bytes.replace(caixa + 2, 20, "00000111110900000000");
        QVERIFY(disponibilidades.seek(0) && disponibilidades.write(bytes) == bytes.size());
        disponibilidades.close();
        QWidget *aba = janela->findChild<QWidget *>(QStringLiteral("tabConferencia"));
        QVERIFY(aba);
        janela->paginas->setCurrentWidget(aba);
        QTableWidget *regras = janela->findChild<QTableWidget *>(QStringLiteral("gradeRegras"));
        QTableWidget *achados = janela->findChild<QTableWidget *>(QStringLiteral("gradeAchados"));
        QVERIFY(regras && achados);
        QCOMPARE(regras->rowCount(), 0);
        Clica(janela->findChild<QPushButton *>(QStringLiteral("btnConferir")));
        // the LicitaCon rules are not this folder's: no LicitaCon file is in it
        QCOMPARE(regras->rowCount(), 12);
        QCOMPARE(regras->item(7, 0)->text(), QStringLiteral("CONF_08"));
        QCOMPARE(regras->item(7, 1)->text(), QStringLiteral("com achados"));
        QCOMPARE(regras->item(7, 2)->text(), QStringLiteral("1"));
        QCOMPARE(regras->item(9, 0)->text(), QStringLiteral("CONF_10"));
        QCOMPARE(regras->item(9, 1)->text(), QStringLiteral("conferida"));
        QCOMPARE(regras->item(11, 0)->text(), QStringLiteral("CONF_12"));
        QCOMPARE(janela->findChild<QLabel *>(QStringLiteral("lblResumo"))->text(),
                 QStringLiteral("11 de 12 regras conferidas, 1 achado(s)."));
        QCOMPARE(achados->rowCount(), 1);
        QStringList achado;
        for (int c = 0; c < achados->columnCount(); ++c)
            achado.append(achados->item(0, c)->text());
        QCOMPARE(achado, (QStringList{"CONF_08", "PAGAMENT.txt", "113", "REFERENCIA",
                                      "Conta 00000111110100000000 de PAGAMENT.txt (1 registro) não consta de "
                                      "CTA_DISP.txt."}));
        SalvaCaptura(janela, QStringLiteral("conferencia_pad.png"));
        // A finding opens its file in the viewer at its line.
        QString visto;
        int linhaVista = -2;
        AoAbrirModal([&](QWidget *modal) {
            if (auto *visualizador = qobject_cast<TFrmVisualizaArquivo *>(modal)) {
                visto = QFileInfo(visualizador->modelo()->caminho()).fileName();
                QTest::qWait(20); // the line is chosen once the window has its size
                const QModelIndex atual = visualizador->gradeArquivo->currentIndex();
                linhaVista = atual.isValid() ? visualizador->modelo()->linhaArquivo(atual.row()) : -1;
            }
            modal->close();
        });
        const QPoint celula(achados->columnViewportPosition(1) + 5, achados->rowViewportPosition(0) + 5);
        QTest::mouseClick(achados->viewport(), Qt::LeftButton, {}, celula);
        QTest::mouseDClick(achados->viewport(), Qt::LeftButton, {}, celula);
        QCOMPARE(visto, QStringLiteral("PAGAMENT.txt"));
        QCOMPARE(linhaVista, 113);
        DefinePastaPrograma(m_inst->pasta());
    }

    // The error report: house header, grouped by file and record, page n of m; a record
    // is kept on one page unless it is longer than a page.
    void relatorioDeErros()
    {
        QCOMPARE(m_principal->tdm().LeExercicioAtual(), QStringLiteral("2018"));
        m_principal->pad().ANO = QStringLiteral("2018");
        m_principal->pad().DtIni = QDate(2018, 11, 1);
        m_principal->pad().DtFim = QDate(2018, 12, 31);
        m_principal->pad().cdsXML_Erros.reinicia();
        const QString frase = QStringLiteral("Acesse o cadastro de decretos e informe a lei que autoriza o crédito.");
        const QString longa = QStringList(6, frase).join(QLatin1Char(' '));
        const QString enorme = QStringList(250, frase).join(QLatin1Char(' '));
        // Out of order on purpose; forty records fill more than one page.
        m_principal->pad().cdsXML_Erros.IncluiErro(QStringLiteral("RUB_01"), enorme, QStringLiteral("Rubrica inválida."),
                                       QStringLiteral("999"), QStringLiteral("RUBRICA"));
        for (int i = 40; i >= 1; --i)
            m_principal->pad().cdsXML_Erros.IncluiErro(QStringLiteral("DEC_04"), longa, QStringLiteral("Decreto %1 sem lei.").arg(i),
                                           QStringLiteral("%1/2018").arg(i, 2, 10, QLatin1Char('0')),
                                           QStringLiteral("DECRETO"));
        m_principal->pad().cdsXML_Erros.IncluiErro(QStringLiteral("CRE_01"), QStringLiteral("Corrija o CPF."),
                                       QStringLiteral("CPF inválido."), QStringLiteral("123"), QStringLiteral("CREDOR"));

        const Relatorio r = RelatorioErrosPAD(m_principal->pad());
        QCOMPARE(r.titulo, QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SIAPC"));
        QCOMPARE(r.topo, QStringLiteral("Exercício: 2018"));
        QCOMPARE(r.cabecalho, QStringList({"MUNICÍPIO DE TESTE", "RUA DA PRAÇA, 100 - CENTRO - TESTE/RS - CEP 99000-000",
                                           "CNPJ: 87.913.452/0001-42", "Período: 01/11/2018 a 31/12/2018"}));
        QCOMPARE(r.linhas.size(), 42);
        QCOMPARE(r.linhas.first().grupos, QStringList({"Tipo: CREDOR   123"}));
        QCOMPARE(r.linhas.at(1).grupos, QStringList({"Tipo: DECRETO   01/2018"}));
        QCOMPARE(r.linhas.at(40).grupos, QStringList({"Tipo: DECRETO   40/2018"}));
        QCOMPARE(r.linhas.last().grupos, QStringList({"Tipo: RUBRICA   999"}));
        using Campos = QList<QPair<QString, QString>>;
        QCOMPARE(r.linhas.first().campos, Campos({{"Erro:", "CPF inválido."}, {"Solução:", "Corrija o CPF."}}));

        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QPdfWriter dispositivo(&buffer);
        dispositivo.setPageSize(QPageSize(QPageSize::A4));
        dispositivo.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        const QList<PaginaRelatorio> paginas = MontaPaginas(r, dispositivo);
        QVERIFY2(paginas.size() >= 3, qPrintable(QString::number(paginas.size())));
        // Each page: the house header, then blocks of a group header and its record's texts.
        QMap<QString, QStringList> registros; // group header → texts of its record, over all pages
        QMap<QString, int> paginasDoRegistro;
        for (int p = 0; p < paginas.size(); ++p) {
            QStringList textos;
            for (const TextoPagina &t : paginas.at(p).textos) {
                textos.append(t.texto);
                // Nothing below the footer rule, nothing past the right margin.
                QVERIFY(t.retangulo.bottom() <= 285.0);
                QVERIFY(t.retangulo.right() <= 200.01);
            }
            QCOMPARE(textos.mid(0, 7), QStringList({"Exercício: 2018",
                                                    QStringLiteral("Página %1 de %2").arg(p + 1).arg(paginas.size()),
                                                    "RELATORIO DE ERROS EXPORTAÇÃO SIAPC", "MUNICÍPIO DE TESTE",
                                                    r.cabecalho.at(1), "CNPJ: 87.913.452/0001-42",
                                                    "Período: 01/11/2018 a 31/12/2018"}));
            // Header rule and footer rule on every page.
            QCOMPARE(paginas.at(p).linhas.size(), 2);
            QCOMPARE(paginas.at(p).linhas.at(1), QLineF(10, 285, 200, 285));
            QString grupo;
            for (const QString &t : textos.mid(7)) {
                if (t.startsWith(QStringLiteral("Tipo: "))) {
                    grupo = t;
                    ++paginasDoRegistro[grupo];
                    continue;
                }
                // A page goes on with a record only under its repeated header.
                QVERIFY2(!grupo.isEmpty(), qPrintable(t));
                registros[grupo].append(t);
            }
        }
        QCOMPARE(registros.value("Tipo: CREDOR   123"), QStringList({"Erro:", "CPF inválido.", "Solução:", "Corrija o CPF."}));
        // Long texts are wrapped, never cut: their words all come out, in order.
        for (int i = 1; i <= 40; ++i) {
            const QString grupo = QStringLiteral("Tipo: DECRETO   %1/2018").arg(i, 2, 10, QLatin1Char('0'));
            const QStringList textos = registros.value(grupo);
            QVERIFY(textos.size() > 4);
            QCOMPARE(textos.mid(0, 3), QStringList({"Erro:", QStringLiteral("Decreto %1 sem lei.").arg(i), "Solução:"}));
            QCOMPARE(textos.mid(3).join(QLatin1Char(' ')), longa);
            QCOMPARE(paginasDoRegistro.value(grupo), 1);
        }
        const QStringList grande = registros.value("Tipo: RUBRICA   999");
        QCOMPARE(grande.mid(0, 3), QStringList({"Erro:", "Rubrica inválida.", "Solução:"}));
        QCOMPARE(grande.mid(3).join(QLatin1Char(' ')), enorme);
        QVERIFY(paginasDoRegistro.value("Tipo: RUBRICA   999") >= 2);
    }

    // The PDF export: one page per laid-out page, the house creator, the text inside.
    void exportaPdf()
    {
        Relatorio r;
        r.titulo = QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SIAPC");
        r.topo = QStringLiteral("Exercício: 2018");
        for (int i = 0; i < 120; ++i)
            r.linhas.append({{QStringLiteral("Tipo: ARQUIVO%1").arg(i / 10)},
                             {{QStringLiteral("Erro:"), QStringLiteral("Erro %1").arg(i)}}});
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("erros.pdf"));
        QVERIFY(ExportaPdf(arquivo, r));

        QPdfWriter medida(dir.filePath(QStringLiteral("medida.pdf")));
        medida.setPageSize(QPageSize(QPageSize::A4));
        medida.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        const int esperadas = int(MontaPaginas(r, medida).size());
        QVERIFY(esperadas >= 3);

        QFile pdf(arquivo);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.contains("/Type /Pages"));
        QCOMPARE(bytes.count("/Type /Page\n"), esperadas);
        QVERIFY(bytes.contains("/Count " + QByteArray::number(esperadas) + "\n"));
        // PDF/A-1b, made by the house.
        QVERIFY(bytes.contains("pdfaid:part=\"1\" pdfaid:conformance=\"B\""));
        QVERIFY(bytes.contains("xmp:CreatorTool=\"Quintaro Sociedade Civil Ltda. - Software\""));

        // A folder that cannot hold the file: false, nothing written.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        QVERIFY(!ExportaPdf(dir.filePath(QStringLiteral("nao-existe/erros.pdf")), r));
    }
};

int main(int argc, char **argv)
{
    AplicacaoTCERS app(argc, argv);
    TesteJanela teste;
    return QTest::qExec(&teste, argc, argv);
}
#include "test_janela.moc"
