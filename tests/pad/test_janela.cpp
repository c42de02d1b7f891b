// The SIAPC generation window with real widgets on the offscreen platform: choices, pick
// lists, a whole run, cancellation and saved settings.
#include "JanelaPAD.h"

// Runs as a Qt Test class. Each private slot is a test function, run by QTest::qExec in the order
// it is declared. A slot ending in _data supplies the rows for the test of the same name, and that
// test runs once for each row.
class TesteJanela : public JanelaPADTeste
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before every test function and before every data row, so each case starts
    // from its own prepara() state and not from what the previous case left.
    void init()
    {
        prepara();
    }

    // Qt Test calls cleanup after every test function and every data row, even when a check inside
    // has failed and returned early, so each encerra() pairs with one prepara().
    void cleanup()
    {
        encerra();
    }

    // On a small screen the note on last December's files is still read whole.
    void avisoAnteriorInteiro()
    {
        // The main window is sized before the generation window opens, so the child is laid out
        // inside the 1024x700 area that the checks measure.
        m_principal->resize(1024, 700);
        TfrmGeraArquivoTXT *janela = abreJanela();
        // Lets the pending layout and resize events run, so the geometry read below is the settled
        // one.
        QCoreApplication::processEvents();
        auto *aviso = janela->findChild<QLabel *>(QStringLiteral("lblAvisoAnt"));
        QVERIFY(aviso);
        QVERIFY(aviso->isVisible());
        // The visible region can only equal the whole rectangle if no parent edge or sibling clips
        // the label.
        QCOMPARE(aviso->visibleRegion(), QRegion(aviso->rect()));
        // A word-wrapped label needs heightForWidth pixels at its current width. A shorter label
        // cuts off lines, and the failure message prints both numbers.
        QVERIFY2(aviso->height() >= aviso->heightForWidth(aviso->width()),
                 qPrintable(QStringLiteral("%1 < %2").arg(aviso->height()).arg(aviso->heightForWidth(aviso->width()))));
        // and nothing below it is pushed out of the window
        for (QWidget *w : {static_cast<QWidget *>(janela->edCaminhoAnt), static_cast<QWidget *>(janela->GTodos)}) {
            QVERIFY2(w->visibleRegion() == QRegion(w->rect()), qPrintable(w->objectName()));
        }
        // Saves a picture of the main window at this fixed size for later inspection.
        SalvaCaptura(m_principal.get(), QStringLiteral("geracao_pad_1024x700.png"));
    }

    void aberturaEBimestre()
    {
        TfrmGeraArquivoTXT *janela = abreJanela();
        QCOMPARE(janela->pTitulo->text(), QStringLiteral("          S I A P C .::: 2018 :::. "));
        // An index of -1 means no bimester is chosen when the window opens, so the placeholder
        // text is shown instead of an item.
        QCOMPARE(janela->CboMesSIAPC->currentIndex(), -1);
        QCOMPARE(janela->CboMesSIAPC->placeholderText(), QStringLiteral(" <Escolha o Bimestre>"));
        // Index 5 is the sixth and last item.
        QCOMPARE(janela->CboMesSIAPC->itemText(5), QStringLiteral("06 - Novembro e Dezembro"));
        // The print button stays hidden while there are no errors to print.
        QVERIFY(!janela->btnVisualizar->isVisible());
        QCOMPARE(janela->btnVisualizar->text(), QStringLiteral("Imprimir Erros"));
        QCOMPARE(janela->btnGeraArq->text(), QStringLiteral("Gerar Arquivos"));
        QCOMPARE(janela->BitParar->text(), QStringLiteral("Cancelar"));
        QVERIFY(!janela->BitParar->isEnabled()); // nothing running
        QStringList abas;
        for (int i = 0; i < janela->paginas->count(); ++i)
            abas.append(janela->paginas->tabText(i));
        QCOMPARE(abas, (QStringList{"Geração de Arquivos", "Arquivos a Gerar", "Conferência", "Erros"}));
        // The errors tab exists but stays hidden until a run reports errors.
        QVERIFY(!janela->paginas->isTabVisible(janela->paginas->indexOf(janela->tabErros)));
        QCOMPARE(janela->lstStatus->headerItem()->text(4), QStringLiteral("Arquivo Gerado em..."));
        // Name, lines, date and size as wide as their contents, so that a 1024-wide window
        // shows them; the folder takes the rest.
        for (int c = 0; c < 4; ++c)
            QCOMPARE(janela->lstStatus->header()->sectionResizeMode(c), QHeaderView::ResizeToContents);
        // Only the folder column stays interactive. Columns 0 to 3 were checked above to size to
        // their contents.
        QCOMPARE(janela->lstStatus->header()->sectionResizeMode(4), QHeaderView::Interactive);
        // Mode index 0 (entity) is the default, so the entity panel shows and the group panel does
        // not.
        QVERIFY(janela->PAINELEMPRESA->isVisible());
        QVERIFY(!janela->PAINELGRUPO->isVisible());
        // Every file this program writes is offered, and ticked but the journal (each journal
        // run takes a new submission number).
        QStringList oferecidos;
        // Records each item's text and checks its tick state in the same pass.
        for (int i = 0; i < janela->ckItens->count(); ++i) {
            const QString item = janela->ckItens->item(i)->text();
            oferecidos.append(item);
            QCOMPARE(janela->ckItens->item(i)->checkState(),
                     item == QLatin1String("TCE_4111") ? Qt::Unchecked : Qt::Checked);
        }
        // QStringList comparison is ordered, so the order of the items offered must match as well.
        QCOMPARE(oferecidos, ItensDisponiveisPAD());

        // End selects the last item, and the change of choice fills both date edits. The sixth
        // bimester gives 1 Nov to 31 Dec 2018.
        QTest::keyClick(janela->CboMesSIAPC, Qt::Key_End);
        QCOMPARE(janela->CboMesSIAPC->currentText(), QStringLiteral("06 - Novembro e Dezembro"));
        QCOMPARE(janela->edIni->date(), QDate(2018, 11, 1));
        QCOMPARE(janela->edFim->date(), QDate(2018, 12, 31));
        // The edits display their dates as dd/MM/yyyy.
        QCOMPARE(janela->edIni->text(), QStringLiteral("01/11/2018"));
        QCOMPARE(janela->edFim->text(), QStringLiteral("31/12/2018"));
        // Home selects the first bimester: 1 Jan to 28 Feb, because 2018 is not a leap year.
        QTest::keyClick(janela->CboMesSIAPC, Qt::Key_Home);
        QCOMPARE(janela->edIni->text(), QStringLiteral("01/01/2018"));
        QCOMPARE(janela->edFim->text(), QStringLiteral("28/02/2018"));

        // Index 1 is group mode, which swaps which panel is visible.
        janela->cbGeraPadPor->setCurrentIndex(1);
        QVERIFY(janela->PAINELGRUPO->isVisible());
        QVERIFY(!janela->PAINELEMPRESA->isVisible());
    }

    // A whole run, by entity and by group, then the settings saved on close and restored.
    void geracaoCompleta_data()
    {
        // Each row runs geracaoCompleta once, with porGrupo false for the entity and true for a
        // group.
        QTest::addColumn<bool>("porGrupo");
        QTest::newRow("entidade") << false;
        QTest::newRow("grupo") << true;
    }

    void geracaoCompleta()
    {
        // Reads this row's value of the column declared in the _data slot.
        QFETCH(bool, porGrupo);
        TfrmGeraArquivoTXT *janela = abreJanela();
        // Index 5 chooses the sixth bimester, November and December.
        janela->CboMesSIAPC->setCurrentIndex(5);
        if (porGrupo) {
            janela->cbGeraPadPor->setCurrentIndex(1);
            QString dialogo;
            // Set up before the click, because the check that follows the click expects the pick
            // list's class name to be recorded in dialogo already. Row 0 of the list becomes group
            // 1.
            EscolheNaPesquisa(0, &dialogo);
            QTest::mouseClick(janela->spGrupo, Qt::LeftButton);
            QCOMPARE(dialogo, QStringLiteral("TFLocalizaEmpGrupo"));
            QCOMPARE(janela->edgrupo->text(), QStringLiteral("1"));
            QCOMPARE(janela->LBLGRUPO->text(), QStringLiteral("CONSOLIDADO"));
            ativa();
        } else {
            // Typing the code and leaving the edit fills lblNome from the entity found.
            digitaEntidade(janela, QStringLiteral("1"));
            QCOMPARE(janela->lblNome->text(), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
        }
        digitaPastas(janela);
        // Only the structure items are left ticked, which limits the run to the table files listed
        // below.
        MarcaSomente(janela, kItensEstrutura);
        // The checks right after the click read the finished results, so the click returns only
        // once the whole run is over.
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);

        // Caixas lists each message box as title, text and kind. A full run shows exactly one box,
        // the success notice.
        QCOMPARE(Caixas(*m_msgs), QList<QStringList>({{"Resultado...", "Arquivos Gerados Com Sucesso!", "informacao"}}));
        // The output edit is expected to hold the folder with a trailing '/'.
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
        // Compares the status list row by row, in order, with the expected files.
        QCOMPARE(LinhasStatus(janela), esperado);
        QFile orgao(saida() + QStringLiteral("/ORGAO.TXT"));
        QVERIFY(orgao.open(QIODevice::ReadOnly));
        // The first line is skipped. The second line must equal the first entry of kAnteriores,
        // ending in CR LF.
        orgao.readLine();
        QCOMPARE(QString::fromLatin1(orgao.readLine()), kAnteriores.first().second + kCrLf);

        // The run is over: the window is usable again and nothing to print.
        QVERIFY(janela->btnGeraArq->isEnabled());
        QVERIFY(!janela->btnVisualizar->isVisible());
        QCOMPARE(janela->lblStatus->text(), QString());
        // The progress bar is back at 0 and the window is back on its first tab.
        QCOMPARE(janela->GTodos->value(), 0);
        QCOMPARE(janela->paginas->currentWidget(), janela->tabGeracao);
        if (!porGrupo)
            SalvaCaptura(m_principal.get(), QStringLiteral("geracao_pad.png"));

        // spSair closes the main window. Closing happens through events, so QTRY_VERIFY polls
        // until no child window is left.
        QTest::mouseClick(m_principal->spSair, Qt::LeftButton);
        QTRY_VERIFY(m_principal->areaFilhas()->subWindowList().isEmpty());
        // Reads back the settings file written when the window closed.
        IniWindows ini;
        QVERIFY(ini.carrega(arquivoParametros()));
        QCOMPARE(ini.le(QStringLiteral("TCERS"), QStringLiteral("CAMINHO")), pasta);
        QCOMPARE(ini.le(QStringLiteral("TCERS"), QStringLiteral("CAMINHO_ANT")), anterior() + QLatin1Char('/'));
        // The mode is stored as its text and not as its index.
        QCOMPARE(ini.le(QStringLiteral("TCERS"), QStringLiteral("GERAPADPOR")),
                 porGrupo ? QStringLiteral("GRUPO DE ENTIDADE") : QStringLiteral("ENTIDADE"));

        // A window opened again must take its folders and mode from the saved settings.
        janela = abreJanela();
        QCOMPARE(janela->edCaminho->text(), pasta);
        QCOMPARE(janela->edCaminhoAnt->text(), anterior() + QLatin1Char('/'));
        QCOMPARE(janela->cbGeraPadPor->currentIndex(), porGrupo ? 1 : 0);
        QCOMPARE(janela->PAINELGRUPO->isVisible(), porGrupo);
    }

    // The folder buttons put the chosen folder, with the platform's final separator, into their edits.
    void botoesDePasta_data()
    {
        // Chooses which of the two folder buttons the row clicks.
        QTest::addColumn<bool>("anterior");
        QTest::newRow("saida") << false;
        QTest::newRow("anterior") << true;
    }

    void botoesDePasta()
    {
        QFETCH(bool, anterior);
        TfrmGeraArquivoTXT *janela = abreJanela();
        // this-> is needed because the local bool named anterior hides the member function of the
        // same name.
        const QString escolhida = anterior ? this->anterior() : saida();
        QString aberta;
        // Runs when a modal window opens. It records the window's class, closes anything that is
        // not a file dialog, and points a file dialog at the chosen folder before accepting it.
        AoAbrirModal([&aberta, escolhida](QWidget *modal) {
            aberta = QString::fromLatin1(modal->metaObject()->className());
            auto *dialogo = qobject_cast<QFileDialog *>(modal);
            if (!dialogo)
                return modal->close();
            dialogo->setDirectory(escolhida);
            dialogo->selectFile(escolhida);
            // Calls the dialog's accept slot by name, just as a click on its accept button would.
            QMetaObject::invokeMethod(dialogo, "accept");
            return true;
        });
        QTest::mouseClick(anterior ? janela->btnAbrirAnt : janela->btnAbrir, Qt::LeftButton);
        QCOMPARE(aberta, QStringLiteral("QFileDialog"));
        QLineEdit *edit = anterior ? janela->edCaminhoAnt : janela->edCaminho;
        // The edit receives the chosen folder with '/' appended.
        QCOMPARE(edit->text(), escolhida + QLatin1Char('/'));
    }

    // The settings file keeps what other windows wrote in it.
    void fechamentoPreservaOutrasChaves()
    {
        // Two keys are written before the window opens. No field of this window holds CAMINHOLC,
        // so that key can only survive if the save on close keeps keys it does not own.
        IniWindows ini;
        ini.grava(QStringLiteral("TCERS"), QStringLiteral("CAMINHOLC"), QStringLiteral("C:\\LICITACON\\"));
        ini.grava(QStringLiteral("TCERS"), QStringLiteral("CAMINHO"), QStringLiteral("C:\\KOVA_8\\SIAPC\\"));
        QVERIFY(ini.salva(arquivoParametros()));
        TfrmGeraArquivoTXT *janela = abreJanela();
        // CAMINHO is read when the window opens, with its backslashes kept as they were written.
        QCOMPARE(janela->edCaminho->text(), QStringLiteral("C:\\KOVA_8\\SIAPC\\"));
        janela->edCaminhoAnt->setText(QStringLiteral("C:\\KOVA_8\\2017\\"));
        // The QPointer becomes null once the window is deleted. Deletion follows close() later, so
        // QTRY_VERIFY waits for it.
        QPointer<TfrmGeraArquivoTXT> guarda(janela);
        janela->close();
        QTRY_VERIFY(!guarda);
        IniWindows lido;
        QVERIFY(lido.carrega(arquivoParametros()));
        // The other window's key survives, and the window's own two keys hold the values that were
        // shown and edited.
        QCOMPARE(lido.le(QStringLiteral("TCERS"), QStringLiteral("CAMINHOLC")), QStringLiteral("C:\\LICITACON\\"));
        QCOMPARE(lido.le(QStringLiteral("TCERS"), QStringLiteral("CAMINHO")), QStringLiteral("C:\\KOVA_8\\SIAPC\\"));
        QCOMPARE(lido.le(QStringLiteral("TCERS"), QStringLiteral("CAMINHO_ANT")), QStringLiteral("C:\\KOVA_8\\2017\\"));
    }

    // Leaving the entity edit: found, found without a type, not found or not a number (the
    // pick list opens). Escape in the pick list leaves the caller as it was.
    void saidaDaEntidade_data()
    {
        // codigo is typed into the entity edit. pesquisa is the class of the pick list expected to
        // open, or empty. edit, nome and caixas are the expected edit text, label text and message
        // boxes afterwards.
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("acao"); // what the user does in the pick list, if it opens
        QTest::addColumn<QString>("pesquisa");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QList<QStringList>>("caixas");
        const QString camara = QStringLiteral("CÂMARA MUNICIPAL DE TESTE");
        QTest::newRow("encontrada") << "1" << "" << "" << "1" << "PREFEITURA MUNICIPAL DE TESTE"
                                    << QList<QStringList>();
        // Entity 3 exists but has no type. Its name still shows, and a warning explains where to
        // set the type.
        QTest::newRow("sem tipo")
            << "3" << "" << "" << "3" << "FUNDO SEM TIPO"
            << QList<QStringList>{{"Geração de Arquivos Texto Interrompido!!!",
                                   "Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro "
                                   "Auxiliares\" - \"14-Entidades Contábeis\" - \"TIPO DE ENTIDADE\"",
                                   "aviso"}};
        // Code 99 matches no entity, so the pick list opens. Choosing its second row gives entity
        // 2.
        QTest::newRow("inexistente escolhida") << "99" << "linha 2" << "TFrmPesquisaEmpresa" << "2" << camara
                                               << QList<QStringList>();
        // Text that is not a number takes the same path as an unknown code.
        QTest::newRow("texto escolhida") << "1'; --" << "linha 2" << "TFrmPesquisaEmpresa" << "2" << camara
                                         << QList<QStringList>();
        // Escape leaves the edit and the label as they were when the window opened: empty.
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
        // The reaction to the pick list must be in place before typing, because leaving the edit
        // is what opens it.
        if (acao == QLatin1String("linha 2"))
            EscolheNaPesquisa(1, &aberta);
        else if (acao == QLatin1String("escape"))
            EscapeNaPesquisa(&aberta);
        digitaEntidade(janela, codigo);
        // QTRY_COMPARE polls until the recorded class matches or the wait times out, so a pick
        // list that opens on a later event still counts.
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
        // The edit, label and button come from the row, so one body covers both lookups.
        QLineEdit *edit = grupo ? janela->edgrupo : janela->edEmpresa;
        QLabel *rotulo = grupo ? janela->LBLGRUPO : janela->lblNome;
        QToolButton *botao = grupo ? janela->spGrupo : janela->btnEntidade;
        // The mode is set first so that the group panel, and its button, are visible for the
        // click.
        janela->cbGeraPadPor->setCurrentIndex(grupo ? 1 : 0);
        edit->setText(QStringLiteral("1"));
        // Values set in advance make any change made by the cancelled lookup show up.
        rotulo->setText(QStringLiteral("ESCOLHA ANTERIOR"));
        QString aberta;
        EscapeNaPesquisa(&aberta);
        // The button opens the pick list directly, without any code being typed.
        QTest::mouseClick(botao, Qt::LeftButton);
        QCOMPARE(aberta, grupo ? QStringLiteral("TFLocalizaEmpGrupo") : QStringLiteral("TFrmPesquisaEmpresa"));
        QCOMPARE(edit->text(), QStringLiteral("1"));
        QCOMPARE(rotulo->text(), QStringLiteral("ESCOLHA ANTERIOR"));
    }

    void grupoVazioConfirmado()
    {
        // Removing every group and group link leaves the group pick list with no rows.
        m_inst->executa(QStringLiteral("DELETE FROM TABEMPREL"));
        m_inst->executa(QStringLiteral("DELETE FROM TABEMPGRUPO"));
        TfrmGeraArquivoTXT *janela = abreJanela();
        janela->cbGeraPadPor->setCurrentIndex(1);
        janela->edgrupo->setText(QStringLiteral("7"));
        janela->LBLGRUPO->setText(QStringLiteral("ANTIGO"));
        QString aberta;
        // Confirms the pick list without choosing anything.
        AoAbrirModal([&aberta](QWidget *modal) {
            aberta = QString::fromLatin1(modal->metaObject()->className());
            auto *dialogo = qobject_cast<DialogoPesquisa *>(modal);
            QTest::mouseClick(dialogo->btnConfirma, Qt::LeftButton);
        });
        QTest::mouseClick(janela->spGrupo, Qt::LeftButton);
        QCOMPARE(aberta, QStringLiteral("TFLocalizaEmpGrupo"));
        // Confirming an empty list clears both the edit and the label. Escape, checked above,
        // keeps them instead.
        QCOMPARE(janela->edgrupo->text(), QString());
        QCOMPARE(janela->LBLGRUPO->text(), QString());
    }

    // A failed choice shows its message and sends the user to the place to fix it.
    void escolhaRecusada_data()
    {
        // falta names the one choice this row leaves out. foco is the objectName expected to hold
        // focus, or empty for no check. aba is the tab index expected after the refusal.
        QTest::addColumn<QString>("falta");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<int>("aba");
        // With no file ticked, the files tab (index 1) is where the fix is made, so the window
        // stays there.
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
        // Every input is filled except the one this row leaves out.
        if (falta != QLatin1String("bimestre"))
            janela->CboMesSIAPC->setCurrentIndex(5);
        if (falta != QLatin1String("entidade"))
            digitaEntidade(janela, QStringLiteral("1"));
        digitaPastas(janela);
        if (falta == QLatin1String("pasta"))
            janela->edCaminho->setText(saida() + QStringLiteral("/nao-existe"));
        // An empty list unticks every item.
        MarcaSomente(janela, falta == QLatin1String("itens") ? QStringList() : kItensEstrutura);
        // The user looks at the files tab before starting.
        janela->paginas->setCurrentWidget(janela->tabArquivos);
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);

        // The refusal shows a single "Atenção" box with the row's message.
        QCOMPARE(Caixas(*m_msgs), QList<QStringList>({{"Atenção", mensagem.arg(saida()), "informacao"}}));
        QCOMPARE(janela->paginas->currentIndex(), aba);
        if (!foco.isEmpty())
            QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), foco);
        // A refused run writes no status rows and no files, and leaves the generate button
        // enabled.
        QCOMPARE(janela->lstStatus->topLevelItemCount(), 0);
        QVERIFY(janela->btnGeraArq->isEnabled());
        QVERIFY(QDir(saida()).entryList(QDir::Files).isEmpty());
    }

    // A settlement with two invoices forbids the run: the memo says which one, its tab opens.
    void erroDoBancoMostraAbaErros()
    {
        // One commitment, number 55, with one settlement, number 1, that has two NOTA rows. This
        // is the case the error message names as 55/1.
        const QStringList comandos = {
            QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, VINGRUPO, VINCODIGO) VALUES (1, 1, 'N', '001', '001')"),
            QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'FORNECEDOR')"),
            QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, REFORCO) VALUES "
                           "(10, 55, 1, 1, '2018-11-05', 100, 'N')"),
            QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (10, 1, '2018-11-10', 100)"),
            QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, NOTA) VALUES (10, 1, '1')"),
            QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, NOTA) VALUES (10, 1, '2')"),
        };
        // Run in list order, so the rows that others refer to are inserted first.
        for (const QString &sql : comandos)
            m_inst->executa(sql);
        TfrmGeraArquivoTXT *janela = abreJanela();
        geraSextoBimestre(janela, kItensEstrutura);

        // The database error shows no message box. It goes into the memo, and the errors tab is
        // shown and selected.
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
        // The checks below rely on this window cancelling the run partway through. The empty
        // argument passes it no callback.
        auto *janela = new JanelaQueCancela<TfrmGeraArquivoTXT>(QStringLiteral("2.2."), {}, m_principal->pad());
        QPointer<TfrmGeraArquivoTXT> guarda(janela);
        janela->show();
        // Waits until the window is exposed, so the simulated clicks reach its widgets.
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
        // Exactly two files are listed: the first, and the one being written when the run was
        // cancelled.
        QCOMPARE(arquivos, QStringList({"ORGAO.TXT", "UNIORCAM.TXT"}));
        QVERIFY(janela->btnGeraArq->isEnabled());
        // nothing left to cancel
        QVERIFY(!janela->BitParar->isEnabled());
        // A run cut short is no package.
        QVERIFY(!janela->btnEmpacotar->isEnabled());
        // Closes the window and waits until it is deleted, so nothing of it is left for cleanup.
        janela->close();
        QTRY_VERIFY(guarda.isNull());
    }

    // Esc in the generation window closes that window, never the program. During a run it
    // asks first: No lets the run end as it would; Yes cancels it and the window closes
    // once the run has unwound. Closing the program meanwhile is refused.
    void escNaJanelaDeGeracao_data()
    {
        // cancela is the answer given to the question that asks whether to cancel the run and
        // close the window.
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
        // Queues the single answer that the question box will receive.
        m_msgs->respostas = {cancela};
        // This callback, run during the generation, presses Esc in the window and then tries to
        // close the main window. That produces the question and then the refused exit.
        auto *janela = new JanelaQueCancela<TfrmGeraArquivoTXT>(QStringLiteral("2.2."), [this](TfrmGeraArquivoTXT *j) {
            QTest::keyClick(j->edEmpresa, Qt::Key_Escape);
            m_principal->close();
        }, m_principal->pad());
        QPointer<TfrmGeraArquivoTXT> guarda(janela);
        // The window is opened through the main window, so Esc and closing the program act on it
        // as they would in real use.
        m_principal->AbreJanelaGeracao(janela);
        QVERIFY(QTest::qWaitForWindowExposed(janela));
        janela->CboMesSIAPC->setCurrentIndex(5);
        janela->edEmpresa->setText(QStringLiteral("1"));
        digitaPastas(janela);
        MarcaSomente(janela, kItensEstrutura);
        QTest::mouseClick(janela->btnGeraArq, Qt::LeftButton);

        QVERIFY(m_principal->isVisible());
        const QList<QStringList> caixas = Caixas(*m_msgs);
        // The first two boxes are the question and then the refused exit, in that order.
        QCOMPARE(caixas.mid(0, 2), (QList<QStringList>{pergunta, saidaRecusada}));
        if (cancela) {
            QCOMPARE(caixas.mid(2), QList<QStringList>({{"Gerando Arquivo", "Operação Cancelada pelo Usuário!", "erro"}}));
            // With Yes, the cancellation message follows, and the window is deleted once the run
            // has unwound.
            QTRY_VERIFY(guarda.isNull());
        } else {
            // With No, the run ends on its own, with exactly one more box that is not the
            // cancellation message.
            QCOMPARE(caixas.size(), 3);
            QVERIFY2(caixas[2][1] != QLatin1String("Operação Cancelada pelo Usuário!"), qPrintable(caixas[2][1]));
            // At least one status row for each ticked file.
            QVERIFY(LinhasStatus(janela).size() >= kItensEstrutura.size());
            QVERIFY(!guarda.isNull());
            // after the run, Esc closes the window without a question
            m_msgs->caixas.clear();
            // With no run in progress, Esc closes the window and no box appears.
            QTest::keyClick(janela->edEmpresa, Qt::Key_Escape);
            QTRY_VERIFY(guarda.isNull());
            QVERIFY(m_msgs->caixas.isEmpty());
        }
        QVERIFY(m_principal->isVisible());
    }

};

// The application object is created before the test object, so widgets can be made. qExec runs
// every test slot and returns zero only when all of them pass.
int main(int argc, char **argv)
{
    AplicacaoTCERS app(argc, argv);
    TesteJanela teste;
    return QTest::qExec(&teste, argc, argv);
}
#include "test_janela.moc"
