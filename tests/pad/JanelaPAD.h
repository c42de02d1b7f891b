/*
 * Shared support for the SIAPC window tests. It fills a test installation's database with
 * entities, a group, parameters and budget rows, writes last year's table files, opens the main
 * program, and drives the window with simulated clicks and keystrokes. JanelaPADTeste holds the
 * installation, the message recorder and the main window. Each test calls prepara first and
 * encerra at its end, and in between abreJanela gives the window the other steps act on. Gerado
 * and SemInformacao build the rows that LinhasStatus reads back, so a test can compare the status
 * list with expected rows.
 */
#pragma once
// What the SIAPC window tests share: a test installation with last December's files, the
// program opened on it, and the steps a user takes in the window.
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

namespace janela_pad {
// The CNPJ as the court files carry it, digits only. PreparaBanco stores the same number with
// punctuation for entity 1.
inline const QString kCnpj = QStringLiteral("87913452000142");
inline const QString kNome = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE");
inline const QString kCrLf = QStringLiteral("\r\n");

// Pads the text with spaces to the width, or cuts text that is longer: T("ABC", 5) gives "ABC  ".
inline QString T(const QString &texto, int largura)
{
    return texto.leftJustified(largura, QLatin1Char(' '), true);
}

// Last year's file: header of 2017, one data line, trailer.
inline QByteArray Anterior(const QString &linha)
{
    // The header is 14 + 8 + 8 + 8 + 80 = 118 characters, the length Gerado counts. The trailer,
    // "FINALIZADOR" plus ten digits, is 21 characters with no line end, and its count of 1 matches
    // the single data line.
    return (kCnpj + QStringLiteral("01012017") + QStringLiteral("31122017") + QStringLiteral("31122017") + T(kNome, 80)
            + kCrLf + linha + kCrLf + QStringLiteral("FINALIZADOR0000000001"))
        .toLatin1();
}

// One line of each table file of last year, at its record length.
inline const QList<QPair<QString, QString>> kAnteriores = {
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

// Eight items: the seven that have a file of last year in kAnteriores, plus RECURSO, which has
// none.
inline const QStringList kItensEstrutura = {QStringLiteral("ORGAO"),    QStringLiteral("UNIORCAM"), QStringLiteral("FUNCAO"),
                                     QStringLiteral("SUBFUNC"),  QStringLiteral("PROGRAMA"), QStringLiteral("PROJATIV"),
                                     QStringLiteral("RUBRICA"),  QStringLiteral("RECURSO")};

// Installation record, three entities (the third without a type), a group of the first
// two, the parameters and a few rows of the budget structure.
inline void PreparaBanco(InstalacaoTeste &inst)
{
    // Entity 3 has a null TIPO, and entities 1 and 2 form group 1. Both units have CODTCE '01',
    // under different organs.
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
    // Statements run in list order, one per call.
    for (const QString &sql : comandos)
        inst.executa(sql);
}

inline QPoint CentroLinha(GradePesquisa *grade, int linha)
{
    // The point at the middle of a row, in viewport coordinates. x is half the viewport's width
    // and y is the row's top plus half its height, so a row at 40 with height 20 gives y 50.
    return QPoint(grade->viewport()->width() / 2, grade->rowViewportPosition(linha) + grade->rowHeight(linha) / 2);
}

// Double-clicks a row of the pick list that opens next; records which dialog it was.
inline void EscolheNaPesquisa(int linha, QString *classe)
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
inline void EscapeNaPesquisa(QString *classe)
{
    // Unlike EscolheNaPesquisa, this sends Escape to any modal, whether it is a pick list or not.
    AoAbrirModal([classe](QWidget *modal) {
        *classe = QString::fromLatin1(modal->metaObject()->className());
        QTest::keyClick(modal, Qt::Key_Escape);
    });
}


// Each row of the status list: file, lines, date, size, path and the status value.
inline QList<QStringList> LinhasStatus(const TfrmGeraArquivoTXT *janela)
{
    // Five text columns, then the status kept on column 0 under kPapelStatus, written as a number
    // in text so the rows compare with those of Gerado and SemInformacao.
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

inline QString Kb(qint64 bytes)
{
    // Kilobytes with two decimals in Brazilian Portuguese, so the comma is the decimal sign: 1536
    // bytes give "1,50 Kb".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(bytes) / 1024.0, 'f', 2)
           + QStringLiteral(" Kb");
}

// A finished row: header 118, `linhas` data lines of the record length, trailer 21.
inline QStringList Gerado(const QString &pasta, const QString &arquivo, int linhas, int registro)
{
    // Header 118 plus CR LF, each data line its record length plus CR LF, and the trailer of 21
    // without a line end. One line of 86 gives 120 + 88 + 21 = 229 bytes, or "0,22 Kb". The lines
    // column counts the header and trailer too, so one data line shows 3. The path is pasta joined
    // directly to the name, so pasta must end with a separator.
    const qint64 bytes = (118 + 2) + qint64(linhas) * (registro + 2) + 21;
    return {arquivo,
            QString::number(linhas + 2),
            QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
            Kb(bytes),
            pasta + arquivo,
            QString::number(int(StatusArquivo::Gerado))};
}

inline QStringList SemInformacao(const QString &arquivo)
{
    // Only the name and the status are filled; the other four columns are empty.
    return {arquivo, QString(), QString(), QString(), QString(), QString::number(int(StatusArquivo::SemInformacao))};
}

// The window's check list: the given items checked, all others unchecked.
inline void MarcaSomente(TfrmGeraArquivoTXT *janela, const QStringList &itens)
{
    // Matching is on the item's exact text. Every item not named is unchecked, so earlier choices
    // do not carry over.
    for (int i = 0; i < janela->ckItens->count(); ++i) {
        QListWidgetItem *item = janela->ckItens->item(i);
        item->setCheckState(itens.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
    }
}

inline QMap<QString, Qt::CheckState> EstadosItens(const TfrmGeraArquivoTXT *janela)
{
    // Keyed by item text, so two items with the same text would keep only the later state.
    QMap<QString, Qt::CheckState> estados;
    for (int i = 0; i < janela->ckItens->count(); ++i)
        estados.insert(janela->ckItens->item(i)->text(), janela->ckItens->item(i)->checkState());
    return estados;
}

} // namespace janela_pad

using namespace janela_pad;

// Each test opens the program on a fresh installation (prepara) and closes it (encerra).
class JanelaPADTeste : public QObject
{
protected:
    // Created in prepara and released in encerra, so each test gets a fresh database, recorder and
    // program.
    std::unique_ptr<InstalacaoTeste> m_inst;
    std::unique_ptr<GravadorMensagens> m_msgs;
    std::unique_ptr<TFrmPrincipalRS> m_principal;
    // These live as long as the test object. prepara empties the output folder and rewrites last
    // year's files in the other folder.
    QTemporaryDir m_saida, m_anterior;

    QString saida() const { return m_saida.path(); }
    QString anterior() const { return m_anterior.path(); }

    // The window as the main window's SIAPC button opens it.
    TfrmGeraArquivoTXT *abreJanela()
    {
        BarraGrupos *barra = m_principal->barra();
        // Opens group 0 first, by clicking its header, when another group is open.
        if (barra->grupoAberto() != 0)
            QTest::mouseClick(barra->cabecalho(0), Qt::LeftButton);
        // QVERIFY returns from the enclosing function on failure, and that function must return
        // void. The checks therefore sit in lambdas inside this method, which returns a pointer.
        [&] { QVERIFY(m_principal->SpeedButton3->isEnabled()); }();
        QTest::mouseClick(m_principal->SpeedButton3, Qt::LeftButton);
        // The window is the active subwindow after the click. janela stays null if there is no
        // active subwindow or it holds another widget.
        QMdiSubWindow *sub = m_principal->areaFilhas()->activeSubWindow();
        auto *janela = sub ? qobject_cast<TfrmGeraArquivoTXT *>(sub->widget()) : nullptr;
        [&] {
            QVERIFY(janela);
            QVERIFY(sub->isMaximized());
        }();
        // The main window is activated again so the simulated keys and clicks that follow reach
        // it.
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
        // keyClicks adds to what the edit holds, and this edit is not cleared here, unlike the
        // folders in digitaPastas.
        janela->edEmpresa->setFocus();
        QTest::keyClicks(janela->edEmpresa, codigo);
        QTest::keyClick(janela->edEmpresa, Qt::Key_Tab);
    }

    void digitaPastas(TfrmGeraArquivoTXT *janela)
    {
        // Cleared first because keyClicks appends. The typed paths have no trailing separator.
        janela->edCaminho->clear();
        QTest::keyClicks(janela->edCaminho, saida());
        janela->edCaminhoAnt->clear();
        QTest::keyClicks(janela->edCaminhoAnt, anterior());
    }

    // The sixth bimonth of entity 1 into the test folders with only these files, then "Gerar Arquivos".
    void geraSextoBimestre(TfrmGeraArquivoTXT *janela, const QStringList &itens)
    {
        // Index 5 is the sixth entry of the bimonth list.
        janela->CboMesSIAPC->setCurrentIndex(5);
        digitaEntidade(janela, QStringLiteral("1"));
        digitaPastas(janela);
        MarcaSomente(janela, itens);
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);
    }

    QString arquivoParametros() const
    {
        // TCERSPARAM.INI in the folder configured under "D", with the platform's own separators.
        return CaminhoNativo(PastaConfigurada(QStringLiteral("D")) + QStringLiteral("TCERSPARAM.INI"));
    }

    void prepara()
    {
        QVERIFY(m_saida.isValid() && m_anterior.isValid());
        // The output folder is emptied and made again for each test, since the QTemporaryDir
        // itself is shared by all of them.
        QDir(saida()).removeRecursively();
        QDir().mkpath(saida());
        m_inst = std::make_unique<InstalacaoTeste>();
        PreparaBanco(*m_inst);
        // Each file of kAnteriores is written whole, replacing any copy left by a previous test.
        for (const auto &[arquivo, linha] : kAnteriores) {
            QFile f(anterior() + QLatin1Char('/') + arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(Anterior(linha));
        }
        m_msgs = std::make_unique<GravadorMensagens>();
        // The database and the recorder are ready before the program opens, and a null program
        // fails prepara.
        m_principal = AbrePrograma();
        QVERIFY(m_principal);
    }

    void encerra()
    {
        // The program is closed first, then the recorder and the installation are released, which
        // is the reverse of prepara's order.
        FechaPrograma(m_principal);
        m_msgs.reset();
        m_inst.reset();
    }
};
