// What the SIAPC generation window shows of a run, with real widgets on the offscreen
// platform: the error panel, packages, the file viewer, the error print-out and its PDF, the
// demo municipality's run.
#include "JanelaPAD.h"
#include "PopplerTeste.h"
#include "common/ArquivoTexto.h"
#include "conferencia/janelas/RelatorioResumo.h"
#include "geracao/ConferenciaExecucao.h"
#include "conferencia/janelas/DialogoComparacao.h"

#include <QTableView>

// Test class for the generation window. Qt Test calls init before each private slot and cleanup
// after it, so every test function gets its own prepared installation and an open main window
// through m_principal, m_inst and m_msgs.
class TesteJanelaResultado : public JanelaPADTeste
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function; prepara() sets up the state that abreJanela(),
    // saida() and m_msgs rely on.
    void init()
    {
        prepara();
    }

    // Qt Test runs this after each test function, even when a comparison failed, so encerra()
    // tears down whatever prepara() made.
    void cleanup()
    {
        encerra();
    }

    // The run's error list under the status list, as in the LicitaCon window: closed until
    // the run finds an error, opened with the grid's rows and colours, its share kept on
    // closing and used the next time; a run without errors closes it again.
    void painelDeErros()
    {
        // A unit with NULL CODTCE is the one thing that makes UNIORCAM fail: the run then logs
        // exactly one PAD_03 error and the panel has a reason to open.
        m_inst->executa(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODTCE) VALUES "
                                       "('01', '01', '02', 'UNIDADE SEM CODIGO', NULL)"));
        TfrmGeraArquivoTXT *janela = abreJanela();
        // A fresh window starts with the status list at 100 percent, meaning the error panel below
        // it is closed and its grid is empty.
        QCOMPARE(janela->percentualLista(), 100);
        QCOMPARE(janela->DBGridLog->model()->rowCount(), 0);
        // geraSextoBimestre runs the sixth bimester for just these two files; ORGAO writes
        // cleanly, so the single error row comes from UNIORCAM.
        geraSextoBimestre(janela, {QStringLiteral("ORGAO"), QStringLiteral("UNIORCAM")});

        QCOMPARE(Caixas(*m_msgs),
                 QList<QStringList>({{"Resultado...",
                                      "Arquivos Gerados Com Erro, Clique em Imprimir Erros para Conferir!", "aviso"}}));
        QCOMPARE(janela->paginas->currentWidget(), janela->tabGeracao);
        // With no share stored yet, the first run with errors gives the status list 70 percent and
        // the panel the remaining 30.
        QCOMPARE(janela->percentualLista(), 70);
        QVERIFY(janela->DBGridLog->isVisible());
        QTableView *grade = janela->DBGridLog;
        // The first column, titled "...", holds the kind of message; the error row below shows "E"
        // there.
        const QStringList titulos = {"...", "CODIGO", "ARQUIVO", "CHAVE", "ERRO", "SOLUÇÃO"};
        for (int c = 0; c < titulos.size(); ++c)
            QCOMPARE(grade->model()->headerData(c, Qt::Horizontal).toString(), titulos.at(c));
        QCOMPARE(grade->model()->rowCount(), 1);
        QStringList linha;
        // Reads the six visible cells of the only row, in the same order as the titles checked
        // above.
        for (int c = 0; c < 6; ++c)
            linha << grade->model()->index(0, c).data().toString();
        QCOMPARE(linha, QStringList({"E", "PAD_03", "UNIORCAM", "ORGAO: 01, UNIDADE: 02",
                                     "Unidade Orçamentária sem o código do TCE: ela e os seus pagamentos não são "
                                     "gerados.",
                                     "INFORME O CÓDIGO DO TCE (CODTCE) DA UNIDADE ORÇAMENTÁRIA NO MÓDULO CONTAS."}));
        // The ERRO column is painted with this background colour, so a colour change in the model
        // breaks the test.
        QCOMPARE(grade->model()->index(0, 4).data(Qt::BackgroundRole).value<QColor>(), QColor(226, 241, 241));
        // Row 1 of the status list is UNIORCAM, the second file marked; column 5 holds the numeric
        // StatusArquivo value.
        QCOMPARE(LinhasStatus(janela).at(1).at(5), QString::number(int(StatusArquivo::ComErros)));
        SalvaCaptura(m_principal.get(), QStringLiteral("geracao_pad_erros.png"));

        // Sets a share different from the default 70, so reading 60 back from the INI proves the
        // closing code stored the live value.
        janela->definePercentualLista(60);
        QTest::mouseClick(m_principal->spSair, Qt::LeftButton);
        // Closing is checked by waiting until the MDI area has no child windows, because the close
        // runs through the event loop.
        QTRY_VERIFY(m_principal->areaFilhas()->subWindowList().isEmpty());
        IniWindows ini;
        QVERIFY(ini.carrega(arquivoParametros()));
        // The share goes under TCERS/PNLERROPAD while PNLERRO stays empty, so this window and the
        // other error panel each keep their own value.
        QCOMPARE(ini.le(QStringLiteral("TCERS"), QStringLiteral("PNLERROPAD")), QStringLiteral("60"));
        QCOMPARE(ini.le(QStringLiteral("TCERS"), QStringLiteral("PNLERRO")), QString());

        janela = abreJanela();
        // Reopening still starts closed at 100, even with 60 stored: the stored share is applied
        // only when a run brings errors.
        QCOMPARE(janela->percentualLista(), 100);
        janela->CboMesSIAPC->setCurrentIndex(5);
        digitaEntidade(janela, QStringLiteral("1"));
        MarcaSomente(janela, {QStringLiteral("UNIORCAM")});
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);
        // The run with only UNIORCAM fails again, and this time the panel opens at the stored 60
        // rather than the default 70.
        QCOMPARE(janela->percentualLista(), 60);
        MarcaSomente(janela, {QStringLiteral("ORGAO")});
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);
        // A run without errors closes the panel back to 100 percent and also clears the grid, so
        // old errors do not stay listed.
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
        // Before any run there is nothing to pack, so Empacotar is disabled, while the list of
        // kept packages can always be opened.
        QVERIFY(!janela->btnEmpacotar->isEnabled());
        QVERIFY(janela->btnPacotes->isEnabled());
        // With the folder field empty, "Pacotes Guardados" has no place to look for packages and
        // shows the information box instead of its dialog.
        janela->edCaminho->clear();
        QTest::mouseClick(janela->btnPacotes, Qt::LeftButton);
        QCOMPARE(Caixas(*m_msgs),
                 QList<QStringList>({{"Atenção",
                                      "Informe a pasta dos arquivos: os pacotes ficam guardados ao lado dela.",
                                      "informacao"}}));
        // The recorded message boxes are cleared after each check, so the next Caixas comparison
        // sees only the boxes of the following step.
        m_msgs->caixas.clear();

        // The output folder inside the test's folder: the archive is made beside it.
        const QString pasta = saida() + QStringLiteral("/pad");
        QVERIFY(QDir().mkpath(pasta));
        janela->CboMesSIAPC->setCurrentIndex(5);
        digitaEntidade(janela, QStringLiteral("1"));
        janela->edCaminho->setText(pasta);
        janela->edCaminhoAnt->setText(anterior());
        // CTA_OPER alone produces nothing to send. The run ends with the "Nenhum Arquivo" warning,
        // and Empacotar stays disabled, although CTA_OPER.txt is still written to the folder, as
        // the comparison at the end shows.
        MarcaSomente(janela, {QStringLiteral("CTA_OPER")});
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);
        QCOMPARE(Caixas(*m_msgs), QList<QStringList>({{"Resultado", "Nenhum Arquivo para Ser Exportado!", "aviso"}}));
        QVERIFY(!janela->btnEmpacotar->isEnabled());
        m_msgs->caixas.clear();

        // The structure files make a run that succeeds, which is the condition for Empacotar to be
        // enabled.
        MarcaSomente(janela, kItensEstrutura);
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);
        QCOMPARE(Caixas(*m_msgs), QList<QStringList>({{"Resultado...", "Arquivos Gerados Com Sucesso!", "informacao"}}));
        QVERIFY(janela->btnEmpacotar->isEnabled());
        m_msgs->caixas.clear();
        QTest::mouseClick(janela->btnEmpacotar, Qt::LeftButton);

        // The package name joins PAD_, the entity's CNPJ digits as printed in the report header,
        // the year and B6 for the period picked at index 5.
        const QString nome = QStringLiteral("PAD_87913452000142_2018_B6.zip");
        // The kept copy goes under pacotes/<year> beside the output folder, and the message box
        // names both paths.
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
        // The first entry is the manifest and the last is RESUMO.pdf, so mid(1, size - 2) gives
        // exactly the data files. Each of them must equal, byte for byte, the file of the same
        // name in the folder.
        for (const auto &[arquivo, bytes] : entradas.mid(1, entradas.size() - 2)) {
            nomes << arquivo;
            QVERIFY2(bytes == ConteudoTeste(pasta + QLatin1Char('/') + arquivo), qPrintable(arquivo));
        }
        QCOMPARE(nomes, QStringList({"ORGAO.TXT", "UNIORCAM.TXT", "FUNCAO.TXT", "SUBFUNC.TXT", "PROGRAMA.TXT",
                                     "PROJATIV.TXT", "RUBRICA.txt", "RECURSO.txt"}));
        // The summary's page last, in the manifest with its hash.
        QCOMPARE(entradas.last().first, QStringLiteral("RESUMO.pdf"));
        QVERIFY(entradas.last().second.startsWith("%PDF-"));
        // The manifest is parsed from the first zip entry. Each of its rows is name, record count,
        // size and SHA-256.
        const ManifestoTeste manifesto = LeManifestoTeste(entradas.first().second);
        // The PDF has no records, so its count column holds "-". Its size and hash are taken from
        // the bytes actually stored in the zip.
        QCOMPARE(manifesto.arquivos.last(),
                 QStringList({"RESUMO.pdf", "-", QString::number(entradas.last().second.size()),
                              Sha256Teste(entradas.last().second)}));
        // ORGAO.TXT is the first manifest row, with 5 records, and its size and hash match the
        // file left in the folder.
        QCOMPARE(manifesto.arquivos.first(),
                 QStringList({"ORGAO.TXT", "5", QString::number(ConteudoTeste(pasta + QStringLiteral("/ORGAO.TXT")).size()),
                              Sha256Teste(ConteudoTeste(pasta + QStringLiteral("/ORGAO.TXT")))}));
        // Row 6 is RUBRICA.txt; only its name and count are checked, and the count must equal the
        // number of lines in the written file.
        QCOMPARE(manifesto.arquivos.at(6).mid(0, 2),
                 QStringList({"RUBRICA.txt",
                              QString::number(LinhasTeste(ConteudoTeste(pasta + QStringLiteral("/RUBRICA.txt"))))}));
        // The kept copy must be identical to the package written in the output folder.
        QCOMPARE(ConteudoTeste(arquivado), ConteudoTeste(pasta + QLatin1Char('/') + nome));
        SalvaCaptura(m_principal.get(), QStringLiteral("geracao_pad_pacote.png"));

        // "Resumo" previews the page of the run on screen.
        QStringList visto;
        // The handler notes the modal's class and title, then closes it, so the click that opened
        // it can return and the test can go on.
        const auto previa = [&visto](QWidget *modal) {
            visto << QString::fromLatin1(modal->metaObject()->className()) + QLatin1Char(' ') + modal->windowTitle();
            modal->close();
        };
        QVERIFY(janela->btnResumo->isEnabled());
        // AoAbrirModal installs a handler for the next modal window, which is opened by the click
        // on the following line.
        AoAbrirModal(previa);
        QTest::mouseClick(janela->btnResumo, Qt::LeftButton);
        QCOMPARE(visto, QStringList{QStringLiteral("QPrintPreviewDialog Resumo dos Arquivos - SIAPC/PAD")});
        visto.clear();

        // The archived package's own "Resumo".
        AoAbrirModal([&visto, &previa](QWidget *modal) {
            auto *dialogo = qobject_cast<DialogoPacotes *>(modal);
            if (!dialogo) {
                visto << QString::fromLatin1(modal->metaObject()->className());
                modal->close();
                return;
            }
            // Records the title, the folder label, the number of packages, the two column titles
            // joined by '|', the package name in column 1 and the first two lines of the manifest
            // text.
            visto << dialogo->windowTitle() << dialogo->lblPasta->text()
                  << QString::number(dialogo->lstPacotes->topLevelItemCount())
                  << dialogo->lstPacotes->headerItem()->text(0) + QLatin1Char('|') + dialogo->lstPacotes->headerItem()->text(1)
                  << dialogo->lstPacotes->topLevelItem(0)->text(1)
                  << dialogo->mManifesto->toPlainText().section(QLatin1Char('\n'), 0, 1);
            SalvaCaptura(dialogo, QStringLiteral("pacotes_enviados_pad.png"));
            QVERIFY(dialogo->btnResumo->isEnabled());
            // A handler is installed inside the handler, because the dialog's own Resumo button
            // opens a second, nested preview.
            AoAbrirModal(previa);
            QTest::mouseClick(dialogo->btnResumo, Qt::LeftButton);
            // reject() ends the dialog only after the nested preview has been recorded and closed,
            // so its entry comes last in visto.
            dialogo->reject();
        });
        QTest::mouseClick(janela->btnPacotes, Qt::LeftButton);
        QCOMPARE(visto, QStringList({"Pacotes Guardados", QStringLiteral("Pacotes guardados em ") + saida() + QStringLiteral("/pacotes"),
                                     "1", "Data|Pacote", nome,
                                     QStringLiteral("MANIFESTO DO PACOTE ") + nome + QStringLiteral("\nSistema: SIAPC/PAD"),
                                     "QPrintPreviewDialog Resumo dos Arquivos - SIAPC/PAD"}));

        // "Comparar com..." sets the folder against the package just kept: the same files, and
        // the CTA_OPER of the run without files to send, left in the folder and never packed.
        QCOMPARE(janela->btnComparar->text(), QStringLiteral("Comparar com..."));
        QStringList comparado;
        // Records the package chosen in the comparison dialog and then one "file|verdict" entry
        // per grid row.
        AoAbrirModal([&comparado](QWidget *modal) {
            auto *dialogo = qobject_cast<DialogoComparacao *>(modal);
            if (!dialogo) {
                comparado << QString::fromLatin1(modal->metaObject()->className());
                modal->close();
                return;
            }
            // The combo text has the package name after a double space; section(…, 1) keeps only
            // that name, so it can be compared with nome.
            comparado << dialogo->cbPacote->currentText().section(QStringLiteral("  "), 1);
            const QAbstractItemModel *m = dialogo->gradeComparacao->model();
            for (int l = 0; l < m->rowCount(); ++l)
                comparado << m->index(l, 0).data().toString() + QLatin1Char('|') + m->index(l, 1).data().toString();
            dialogo->reject();
        });
        QTest::mouseClick(janela->btnComparar, Qt::LeftButton);
        // CTA_OPER.txt was written by the earlier run without files to send but was never packed,
        // so the comparison sees it as "incluído" while every packed file is "igual".
        QCOMPARE(comparado, QStringList({nome, "ORGAO.TXT|arquivo igual", "UNIORCAM.TXT|arquivo igual",
                                         "FUNCAO.TXT|arquivo igual", "SUBFUNC.TXT|arquivo igual",
                                         "PROGRAMA.TXT|arquivo igual", "PROJATIV.TXT|arquivo igual",
                                         "RUBRICA.txt|arquivo igual", "RECURSO.txt|arquivo igual",
                                         "CTA_OPER.txt|arquivo incluído"}));
    }

    // "Marcar/Desmarcar Todos." ticks and unticks every file but TCE_4111.
    void marcarDesmarcarTodos()
    {
        // The window is built directly from the document with three items, without a parent, and
        // is not opened through the main window's menu.
        auto *janela = new TfrmGeraArquivoTXT(m_principal->pad(), nullptr, {QStringLiteral("ORGAO"), QStringLiteral("UNIORCAM"),
                                                        QStringLiteral("TCE_4111")});
        // The QPointer becomes null when the widget is deleted; the final QTRY_VERIFY therefore
        // requires closing to destroy the window.
        QPointer<TfrmGeraArquivoTXT> guarda(janela);
        janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela));
        QCOMPARE(janela->ckTodos->text(), QStringLiteral("Marcar/Desmarcar Todos."));
        using Estados = QMap<QString, Qt::CheckState>;
        // TCE_4111 starts unchecked while the other two start checked.
        QCOMPARE(EstadosItens(janela), Estados({{"ORGAO", Qt::Checked}, {"UNIORCAM", Qt::Checked},
                                                {"TCE_4111", Qt::Unchecked}}));
        // TCE_4111 is ticked by hand first, to show that the "all" box leaves its state alone.
        janela->ckItens->item(2)->setCheckState(Qt::Checked);
        QTest::mouseClick(janela->ckTodos, Qt::LeftButton);
        // The click unticks ORGAO and UNIORCAM, but TCE_4111 keeps the check set by hand. The same
        // happens in reverse after it is unticked below.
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
            // The script writes its first argument into aberto.txt next to itself, so the test can
            // read which path the editor was given.
            script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/aberto.txt\"\n");
        }
        // The script must be executable by its owner, or starting it as the editor would fail.
        QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Kova.ini is rewritten with TCERS/BLOCO_NOTAS pointing at the script, so "Abrir no
        // editor" and direct opening both start it.
        m_inst->escreveKova({{QStringLiteral("ano"), QStringLiteral("2018")},
                             {QStringLiteral("Caminho_Base_Dados"), m_inst->pasta()},
                             {QStringLiteral("Diretorio_Servidor"), m_inst->pasta()},
                             {QStringLiteral("TCERS/BLOCO_NOTAS"), editor}});
        // Returns the path the script received, or an empty string while the marker does not exist
        // yet.
        const auto aberto = [&marcador] {
            QFile f(marcador);
            return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
        };
        TfrmGeraArquivoTXT *janela = abreJanela();
        geraSextoBimestre(janela, {QStringLiteral("FUNCAO")});
        QCOMPARE(janela->lstStatus->topLevelItemCount(), 1);
        // The expected path is written with backslashes and turned into the platform's form by
        // CaminhoNativo before it is compared with the viewer's path.
        const QString funcao = CaminhoNativo(saida() + QStringLiteral("\\FUNCAO.TXT"));

        // Last year's function and this year's: two records.
        QString arquivo, titulo;
        int registros = -1;
        // For the viewer, the handler records its file, row count and first column title, then
        // presses "Abrir no editor" before closing. Any other modal is just closed.
        AoAbrirModal([&](QWidget *modal) {
            auto *visualizador = qobject_cast<VisualizadorArquivo *>(modal);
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
        // A single click selects the row first; the double click at the same point then acts on
        // that item.
        QTest::mouseClick(janela->lstStatus->viewport(), Qt::LeftButton, {}, area.center());
        QTest::mouseDClick(janela->lstStatus->viewport(), Qt::LeftButton, {}, area.center());
        QCOMPARE(arquivo, funcao);
        QCOMPARE(registros, 2);
        QCOMPARE(titulo, QStringLiteral("EXERCICIO"));
        // QTRY_COMPARE is used because the editor runs as a separate process, and its marker
        // appears some time after the click.
        QTRY_COMPARE(aberto(), funcao);

        // A file the viewer does not know.
        QFile::remove(marcador);
        const QString documento = saida() + QStringLiteral("/edital.pdf");
        {
            QFile f(documento);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n");
        }
        // A second status row is added for a PDF file marked Gerado; the last field is the path
        // that opening it uses.
        janela->completaStatus({QStringLiteral("edital.pdf"), StatusArquivo::Gerado, 1, QString(), QString(), documento});
        item = janela->lstStatus->topLevelItem(1);
        const QRect area2 = janela->lstStatus->visualItemRect(item);
        QTest::mouseClick(janela->lstStatus->viewport(), Qt::LeftButton, {}, area2.center());
        QTest::mouseDClick(janela->lstStatus->viewport(), Qt::LeftButton, {}, area2.center());
        QTRY_COMPARE(aberto(), documento);
        // No modal is left active, because the PDF went to the editor without passing through the
        // viewer.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // A double-click on an error row opens its file in the viewer; a checking row keyed
    // "ARQUIVO.TXT:LINHA" opens it at that line.
    void duploCliqueNoErroAbreNaLinha_data()
    {
        // linhaSelecionada is the file line expected to be current in the viewer; -1 means no row
        // is selected.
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
        // The error is added straight to the document's error list, with the key and type of the
        // current data row.
        m_principal->pad().cdsXML_Erros.IncluiErro(QStringLiteral("CONF_01"), QStringLiteral("Confira o arquivo."),
                                       QStringLiteral("Registro com problema."), chave, tipo);
        // errosAtualizados is told the new error count, so the grid shows the added row without a
        // new run.
        janela->errosAtualizados(int(m_principal->pad().cdsXML_Erros.linhas().size()));
        QTableView *grade = janela->DBGridLog;
        QCOMPARE(grade->model()->rowCount(), 1);

        QString arquivo;
        // -2 differs from both expected values, so a viewer that never opened makes the comparison
        // fail.
        int linha = -2;
        AoAbrirModal([&](QWidget *modal) {
            if (auto *visualizador = qobject_cast<VisualizadorArquivo *>(modal)) {
                arquivo = visualizador->modelo()->caminho();
                QTest::qWait(20); // the line is chosen once the window has its size
                const QModelIndex atual = visualizador->gradeArquivo->currentIndex();
                // linhaArquivo maps the grid row to the line number in the file; -1 is recorded
                // when the viewer has no current row.
                linha = atual.isValid() ? visualizador->modelo()->linhaArquivo(atual.row()) : -1;
                SalvaCaptura(visualizador, QStringLiteral("visualizador_erro_") + tipo.toLower() + ".png");
            }
            modal->close();
        });
        // A point 5 pixels into column 3 (CHAVE) of row 0, so the double click lands on a cell of
        // the error row.
        const QPoint centro(grade->columnViewportPosition(3) + 5, grade->rowViewportPosition(0) + 5);
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, centro);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, centro);
        // Both data rows must open the run's FUNCAO.TXT, whichever key was given.
        QCOMPARE(arquivo, CaminhoNativo(saida() + QStringLiteral("\\FUNCAO.TXT")));
        QCOMPARE(linha, linhaSelecionada);
    }

    // "Imprimir Erros" shows the error list in a preview at 100% with a PDF export.
    void imprimirErros()
    {
        TfrmGeraArquivoTXT *janela = abreJanela();
        // The year and the November–December period feed the report header shown in the preview.
        m_principal->pad().ANO = QStringLiteral("2018");
        m_principal->pad().periodo.inicio = QDate(2018, 11, 1);
        m_principal->pad().periodo.fim = QDate(2018, 12, 31);
        // reinicia() empties the error list, so the report holds only the DEC_04 error added next.
        m_principal->pad().cdsXML_Erros.reinicia();
        m_principal->pad().cdsXML_Erros.IncluiErro(QStringLiteral("DEC_04"), QStringLiteral("Informe a lei."),
                                       QStringLiteral("Decreto sem lei."), QStringLiteral("12/2018"),
                                       QStringLiteral("DECRETO"));
        // mostraImprimirErros(true) makes the "Imprimir Erros" button visible without running a
        // generation.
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
            // The preview widget and the PDF action are looked up as children of the dialog. When
            // one is missing, an empty entry is recorded and the comparison fails there.
            auto *vista = previa->findChild<QPrintPreviewWidget *>();
            visto.append(vista ? QString::number(vista->zoomFactor()) : QString());
            visto.append(vista ? QString::number(vista->pageCount()) : QString());
            auto *pdf = previa->findChild<QAction *>(QStringLiteral("acaoExportaPdf"));
            visto.append(pdf ? pdf->text() : QString());
            // isMaximized() is recorded as 0 or 1, and the expected list requires 1.
            visto.append(QString::number(previa->isMaximized()));
            // The pause lets the preview render its page before the capture is saved.
            QTest::qWait(300);
            SalvaCaptura(previa, QStringLiteral("relatorio_erros.png"));
            previa->reject();
        });
        QTest::mouseClick(janela->btnVisualizar, Qt::LeftButton);
        // Expected: the report title, zoom factor 1 (100%), a single page, an "Exportar PDF"
        // action and a maximized dialog.
        QCOMPARE(visto, QStringList({"RELATORIO DE ERROS EXPORTAÇÃO SIAPC", "1", "1", "Exportar PDF", "1"}));
    }

    // The demo municipality run through the window: every file it offers, ending with the
    // decree that has no law date in the error list and in its print-out.
    void geracaoDaDemonstracao()
    {
        // The main window is destroyed before the program folder is switched to the demo
        // installation and opened again.
        m_principal.reset();
        QTemporaryDir demo;
        QVERIFY(demo.isValid());
        CriaInstalacaoDemo(demo.path());
        QString anterior;
        // GeraExercicioAnteriorDemo writes the previous year's files; on failure it leaves its
        // message in anterior, which is shown by QVERIFY2.
        QVERIFY2(GeraExercicioAnteriorDemo(demo.path(), &anterior), qPrintable(anterior));
        DefinePastaPrograma(demo.path());
        m_principal = AbrePrograma();
        QVERIFY(m_principal);

        TfrmGeraArquivoTXT *janela = abreJanela();
        janela->CboMesSIAPC->setCurrentIndex(5);
        digitaEntidade(janela, QStringLiteral("1"));
        janela->edCaminho->setText(saida());
        janela->edCaminhoAnt->setText(demo.path() + QStringLiteral("/ARQ2017/PAD"));
        // No MarcaSomente here: the run uses the window's default marks, so every file the window
        // offers is generated.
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
        // The status list keeps generation order, from the execution files through the structure
        // files to the previous-year ones.
        QCOMPARE(arquivos, QStringList({"EMPENHO.txt", "LIQUIDAC.txt", "PAGAMENT.txt", "BAL_REC.txt", "RECEITA.txt",
                                        "BAL_DESP.txt", "BAL_VER.txt", "BVER_ENC.txt", "RD_EXTRA.txt", "DECRETO.txt",
                                        "ORGAO.TXT", "UNIORCAM.TXT", "FUNCAO.TXT", "SUBFUNC.TXT", "PROGRAMA.TXT",
                                        "PROJATIV.TXT", "RUBRICA.txt", "RECURSO.txt", "CREDOR.TXT", "CTA_DISP.txt",
                                        "CTA_OPER.txt", "BREC_ANT.TXT", "REC_ANT.txt", "BRUB_ANT.txt", "BVER_ANT.txt"}));
        // The decree without a law date must be logged as DEC_06 of type DECRETO.
        bool semLei = false;
        for (const LinhaErro &erro : m_principal->pad().cdsXML_Erros.linhas())
            semLei = semLei || (erro.SEQ == QLatin1String("DEC_06") && erro.TIPO == QLatin1String("DECRETO"));
        QVERIFY(semLei);
        SalvaCaptura(m_principal.get(), QStringLiteral("geracao_demo.png"));

        // The demo run's summary fits its page; a picture of it for a person to look at.
        const ExecucaoGerada &execucao = m_principal->pad().execucao;
        // Builds the summary of the run as RESUMO.pdf, the page the package test found in its
        // archive, from the run stored on the document.
        const QByteArray resumo =
            PdfResumo(ResumeConjunto(ConjuntoDaExecucao(execucao, execucao.pad)), NomePacote(execucao));
        const QString pdf = saida() + QStringLiteral("/RESUMO.pdf");
        GravaArquivoInteiro(pdf, resumo);
        // Captures go to the folder named by TCERS_CAPTURAS, or to "capturas" when the variable is
        // not set.
        const QString capturas = qEnvironmentVariable("TCERS_CAPTURAS", QStringLiteral("capturas"));
        QVERIFY(QDir().mkpath(capturas));
        PaginaPng(pdf, capturas + QStringLiteral("/resumo_demo"));
        QCOMPARE(PaginasPdf(pdf), 1);
        // The PDF is removed once its page count has been checked.
        QFile::remove(pdf);

        // "Imprimir Erros" previews the list; the report holds the decree's group.
        QString titulo;
        AoAbrirModal([&titulo](QWidget *modal) {
            titulo = modal->windowTitle();
            modal->close();
        });
        QTest::mouseClick(janela->btnVisualizar, Qt::LeftButton);
        QCOMPARE(titulo, QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SIAPC"));
        // The report is built from the same document the preview used; its first record group must
        // be the decree's.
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
        // The search starts at CRLF, so the code is found at the start of a line after the first
        // one; hence the > 0 check.
        const qsizetype caixa = bytes.indexOf("\r\n00000111110100000000");
        QVERIFY(caixa > 0);
        // Exactly 20 bytes are replaced by 20 bytes, so the file keeps its size. Seeking to 0 and
        // writing over it is then enough, with no truncation.
        bytes.replace(caixa + 2, 20, "00000111110900000000");
        QVERIFY(disponibilidades.seek(0) && disponibilidades.write(bytes) == bytes.size());
        disponibilidades.close();
        // The conferência tab and its widgets are reached by object name through findChild.
        QWidget *aba = janela->findChild<QWidget *>(QStringLiteral("tabConferencia"));
        QVERIFY(aba);
        janela->paginas->setCurrentWidget(aba);
        QTableWidget *regras = janela->findChild<QTableWidget *>(QStringLiteral("gradeRegras"));
        QTableWidget *achados = janela->findChild<QTableWidget *>(QStringLiteral("gradeAchados"));
        QVERIFY(regras && achados);
        // The rules grid stays empty until "Conferir" is pressed.
        QCOMPARE(regras->rowCount(), 0);
        Clica(janela->findChild<QPushButton *>(QStringLiteral("btnConferir")));
        // the LicitaCon rules are not this folder's: no LicitaCon file is in it (CONF_16 is both's)
        QCOMPARE(regras->rowCount(), 13);
        // Rows follow rule order: CONF_08 at row 7 is the one with a finding, and CONF_10 and
        // CONF_12 sit at rows 9 and 11.
        QCOMPARE(regras->item(7, 0)->text(), QStringLiteral("CONF_08"));
        QCOMPARE(regras->item(7, 1)->text(), QStringLiteral("com achados"));
        QCOMPARE(regras->item(7, 2)->text(), QStringLiteral("1"));
        QCOMPARE(regras->item(9, 0)->text(), QStringLiteral("CONF_10"));
        QCOMPARE(regras->item(9, 1)->text(), QStringLiteral("conferida"));
        QCOMPARE(regras->item(11, 0)->text(), QStringLiteral("CONF_12"));
        QCOMPARE(janela->findChild<QLabel *>(QStringLiteral("lblResumo"))->text(),
                 QStringLiteral("12 de 13 regras conferidas, 1 achado(s)."));
        QCOMPARE(achados->rowCount(), 1);
        QStringList achado;
        for (int c = 0; c < achados->columnCount(); ++c)
            achado.append(achados->item(0, c)->text());
        // Finding columns: rule, file, line in that file, kind of reference and the message about
        // the account no longer present in CTA_DISP.txt.
        QCOMPARE(achado, (QStringList{"CONF_08", "PAGAMENT.txt", "113", "REFERENCIA",
                                      "Conta 00000111110100000000 de PAGAMENT.txt (1 registro) não consta de "
                                      "CTA_DISP.txt."}));
        SalvaCaptura(janela, QStringLiteral("conferencia_pad.png"));
        // A finding opens its file in the viewer at its line.
        QString visto;
        int linhaVista = -2;
        // Like the error-grid test, the handler records the file name and the line current in the
        // viewer, then closes it.
        AoAbrirModal([&](QWidget *modal) {
            if (auto *visualizador = qobject_cast<VisualizadorArquivo *>(modal)) {
                visto = QFileInfo(visualizador->modelo()->caminho()).fileName();
                QTest::qWait(20); // the line is chosen once the window has its size
                const QModelIndex atual = visualizador->gradeArquivo->currentIndex();
                linhaVista = atual.isValid() ? visualizador->modelo()->linhaArquivo(atual.row()) : -1;
            }
            modal->close();
        });
        // Double-clicks column 1, the file name, of the only finding.
        const QPoint celula(achados->columnViewportPosition(1) + 5, achados->rowViewportPosition(0) + 5);
        QTest::mouseClick(achados->viewport(), Qt::LeftButton, {}, celula);
        QTest::mouseDClick(achados->viewport(), Qt::LeftButton, {}, celula);
        QCOMPARE(visto, QStringLiteral("PAGAMENT.txt"));
        QCOMPARE(linhaVista, 113);
        // Points the program back to the test installation before the temporary demo folder is
        // deleted at the end of this scope.
        DefinePastaPrograma(m_inst->pasta());
    }

    // The error report: house header, grouped by file and record, page n of m; a record
    // is kept on one page unless it is longer than a page.
    void relatorioDeErros()
    {
        // The current year read through tdm() must be 2018, the year the header and keys below
        // use.
        QCOMPARE(m_principal->tdm().LeExercicioAtual(), QStringLiteral("2018"));
        m_principal->pad().ANO = QStringLiteral("2018");
        m_principal->pad().periodo.inicio = QDate(2018, 11, 1);
        m_principal->pad().periodo.fim = QDate(2018, 12, 31);
        m_principal->pad().cdsXML_Erros.reinicia();
        const QString frase = QStringLiteral("Acesse o cadastro de decretos e informe a lei que autoriza o crédito.");
        // longa is six copies of the sentence, enough to wrap over several lines. enorme is 250
        // copies, meant to run longer than one page.
        const QString longa = QStringList(6, frase).join(QLatin1Char(' '));
        const QString enorme = QStringList(250, frase).join(QLatin1Char(' '));
        // Out of order on purpose; forty records fill more than one page.
        m_principal->pad().cdsXML_Erros.IncluiErro(QStringLiteral("RUB_01"), enorme, QStringLiteral("Rubrica inválida."),
                                       QStringLiteral("999"), QStringLiteral("RUBRICA"));
        // Inserted from 40 down to 1, with two-digit keys. The report must still list CREDOR
        // first, then DECRETO 01 to 40, then RUBRICA, so it sorts by type and key rather than by
        // insertion order.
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
        // 42 records: one CREDOR, 40 DECRETO and one RUBRICA.
        QCOMPARE(r.linhas.size(), 42);
        QCOMPARE(r.linhas.first().grupos, QStringList({"Tipo: CREDOR   123"}));
        QCOMPARE(r.linhas.at(1).grupos, QStringList({"Tipo: DECRETO   01/2018"}));
        QCOMPARE(r.linhas.at(40).grupos, QStringList({"Tipo: DECRETO   40/2018"}));
        QCOMPARE(r.linhas.last().grupos, QStringList({"Tipo: RUBRICA   999"}));
        using Campos = QList<QPair<QString, QString>>;
        QCOMPARE(r.linhas.first().campos, Campos({{"Erro:", "CPF inválido."}, {"Solução:", "Corrija o CPF."}}));

        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        // A4 with zero margins, so MontaPaginas gets the full page and places its own margins.
        QPdfWriter dispositivo(&buffer);
        dispositivo.setPageSize(QPageSize(QPageSize::A4));
        dispositivo.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        const QList<PaginaRelatorio> paginas = MontaPaginas(r, dispositivo);
        // Forty wrapped decrees plus the oversized rubric need at least three pages.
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
            // The first seven texts on each page are the top line, "Página n de m", the title and
            // the four header lines.
            QCOMPARE(textos.mid(0, 7), QStringList({"Exercício: 2018",
                                                    QStringLiteral("Página %1 de %2").arg(p + 1).arg(paginas.size()),
                                                    "RELATORIO DE ERROS EXPORTAÇÃO SIAPC", "MUNICÍPIO DE TESTE",
                                                    r.cabecalho.at(1), "CNPJ: 87.913.452/0001-42",
                                                    "Período: 01/11/2018 a 31/12/2018"}));
            // Header rule and footer rule on every page.
            QCOMPARE(paginas.at(p).linhas.size(), 2);
            QCOMPARE(paginas.at(p).linhas.at(1), QLineF(10, 285, 200, 285));
            QString grupo;
            // After the header, a text starting with "Tipo: " opens a record. Each appearance is
            // counted, so a record that continues on the next page is counted once per page.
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
        // The CREDOR record's texts alternate label and value: Erro, then Solução.
        QCOMPARE(registros.value("Tipo: CREDOR   123"), QStringList({"Erro:", "CPF inválido.", "Solução:", "Corrija o CPF."}));
        // Long texts are wrapped, never cut: their words all come out, in order.
        for (int i = 1; i <= 40; ++i) {
            const QString grupo = QStringLiteral("Tipo: DECRETO   %1/2018").arg(i, 2, 10, QLatin1Char('0'));
            const QStringList textos = registros.value(grupo);
            QVERIFY(textos.size() > 4);
            QCOMPARE(textos.mid(0, 3), QStringList({"Erro:", QStringLiteral("Decreto %1 sem lei.").arg(i), "Solução:"}));
            // Joining the wrapped pieces with spaces must give back the whole solution text, so no
            // word is lost or reordered by the wrapping.
            QCOMPARE(textos.mid(3).join(QLatin1Char(' ')), longa);
            // Each decree record fits on one page, so its header appears exactly once.
            QCOMPARE(paginasDoRegistro.value(grupo), 1);
        }
        const QStringList grande = registros.value("Tipo: RUBRICA   999");
        QCOMPARE(grande.mid(0, 3), QStringList({"Erro:", "Rubrica inválida.", "Solução:"}));
        QCOMPARE(grande.mid(3).join(QLatin1Char(' ')), enorme);
        // The oversized rubric record is the only one allowed to split, and its header is repeated
        // on two pages or more.
        QVERIFY(paginasDoRegistro.value("Tipo: RUBRICA   999") >= 2);
    }

    // The PDF export: one page per laid-out page, the house creator, the text inside.
    void exportaPdf()
    {
        Relatorio r;
        r.titulo = QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SIAPC");
        r.topo = QStringLiteral("Exercício: 2018");
        // 120 records, with i / 10 as the group number, giving ARQUIVO0 to ARQUIVO11 with ten
        // records each.
        for (int i = 0; i < 120; ++i)
            r.linhas.append({{QStringLiteral("Tipo: ARQUIVO%1").arg(i / 10)},
                             {{QStringLiteral("Erro:"), QStringLiteral("Erro %1").arg(i)}}});
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("erros.pdf"));
        QVERIFY(ExportaPdf(arquivo, r));

        // A separate writer with the same A4 layout gives the page count the export should
        // produce.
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
        // The newline keeps "/Type /Page\n" from also matching "/Type /Pages", so the count is the
        // number of page objects.
        QCOMPARE(bytes.count("/Type /Page\n"), esperadas);
        // The page tree's /Count must agree with that number.
        QVERIFY(bytes.contains("/Count " + QByteArray::number(esperadas) + "\n"));
        // PDF/A-1b, made by the house.
        QVERIFY(bytes.contains("pdfaid:part=\"1\" pdfaid:conformance=\"B\""));
        // The creator tool written into the XMP metadata must be exactly this string.
        QVERIFY(bytes.contains("xmp:CreatorTool=\"Quintaro Sociedade Civil Ltda. - Software\""));

        // A folder that cannot hold the file: false, nothing written.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        // The subfolder does not exist, so the export must return false.
        QVERIFY(!ExportaPdf(dir.filePath(QStringLiteral("nao-existe/erros.pdf")), r));
    }
};

int main(int argc, char **argv)
{
    // AplicacaoTCERS is created before the test object, so the widgets in every slot have an
    // application to run in.
    AplicacaoTCERS app(argc, argv);
    TesteJanelaResultado teste;
    // qExec runs the private slots in order, calling init and cleanup around each; the data
    // function drives two runs of the double-click test.
    return QTest::qExec(&teste, argc, argv);
}
#include "test_janela_resultado.moc"
