/*
 * Checks the shared exception handler Tratador and the database error translator TraduzErroBanco.
 * Most rows build an exception of a named kind with a message, pass it to Tratador().trata and
 * compare the boxes recorded by GravadorMensagens, as {title, text, icon name}, with the expected
 * ones, plus whether the program was asked to end. Other tests cover a front end whose boxes
 * throw, reconnection after a lost connection (both when it works and when it fails), the snippet
 * helper TrechoAteAspas, the maintenance-lock message read from CADCLI, and a real installation
 * whose table or column was removed. Because Tratador() returns one shared instance, init clears
 * the end request and detaches any connection before each test.
 */
#include "common/Excecoes.h"
#include "data/TrataErros.h"
#include "data/TratadorExcecoes.h"
#include "data/BaseDados.h"
#include "Fixtures.h"

#include <QTest>

#include <stdexcept>

namespace {
// Written into the installation settings by appException; the structure messages quote it.
const QString kSite = QStringLiteral("downloads.exemplo.com.br");


// Maps a row's kind to an exception; an unknown kind throws a plain int, which row "28
// desconhecida" expects to give a generic box with empty text.
std::exception_ptr Excecao(const QString &tipo, const QString &m)
{
    if (tipo == QLatin1String("banco"))
        return std::make_exception_ptr(ErroBanco(m));
    if (tipo == QLatin1String("conversao"))
        return std::make_exception_ptr(ErroConversao(m));
    if (tipo == QLatin1String("acesso"))
        return std::make_exception_ptr(ErroAcessoInvalido(m));
    if (tipo == QLatin1String("erro"))
        return std::make_exception_ptr(Erro(m));
    if (tipo == QLatin1String("std"))
        return std::make_exception_ptr(std::runtime_error(m.toStdString()));
    return std::make_exception_ptr(42);
}

// A front end whose boxes fail: the handler must swallow that too.
class MensagensQuebradas : public ServicoMensagens
{
public:
    // Registers itself as the message service while alive and clears it when destroyed.
    MensagensQuebradas() { DefineServicoMensagens(this); }
    ~MensagensQuebradas() override { DefineServicoMensagens(nullptr); }
    // Every box call throws, so the handler's own reporting fails.
    void mostra(const QString &, const QString &, Icone) override { throw std::runtime_error("sem tela"); }
    bool pergunta(const QString &, const QString &) override { throw std::runtime_error("sem tela"); }
};

// The installation record with the maintenance lock as the test wants it.
void GravaBloqueio(InstalacaoTeste &inst, const QString &bloqueado)
{
    // Emptying the table first leaves exactly one record, whose BLOQBANCO takes the row's value.
    inst.executa(QStringLiteral("DELETE FROM CADCLI"));
    inst.executa(QStringLiteral("INSERT INTO CADCLI (EMPRESA, MEXER, CLNT1, BLOQBANCO, BLOQNOME, BLOQMSG) "
                                "VALUES (1, '2018', 'MUNICIPIO', ?, 'MARIA', 'Fechamento do mês')"),
                 {bloqueado});
}
} // namespace

class TesteErros : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test: the handler is shared, so an end request or a connection left by one
    // test would change the next.
    void init()
    {
        LimpaTerminoPedido();
        Tratador().defineConexao(nullptr);
    }

    void appException_data();
    void appException();
    void appExceptionNaoLanca();
    void tabelaRemovidaNoBanco_data();
    void tabelaRemovidaNoBanco();
    void conexaoPerdidaReconecta();
    void reconexaoQueFalhaNaoEscapa();

    void trechoAteAspas_data();
    void trechoAteAspas();
    void traduzErroBanco_data();
    void traduzErroBanco();
    void bancoBloqueado_data();
    void bancoBloqueado();
};

// Row names start with the number of the case they exercise; several rows per number cover edge
// inputs.
void TesteErros::appException_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QList<QStringList>>("esperado");

    const QString at = QStringLiteral("Atenção");
    const QString info = QStringLiteral("informacao");
    const QString estr = QStringLiteral("ERRO DE ESTRUTURA");
    auto caixa = [](const QString &titulo, const QString &texto, const QString &icone) {
        return QList<QStringList>{{titulo, texto, icone}};
    };
    // Most cases give the "Atenção" title with the information icon.
    auto atencao = [&](const QString &texto) { return caixa(at, texto, info); };

    // The field name is cut from between the apostrophes and the table from before the colon:
    // "qrCliente: Field 'XYZ' not found" gives "XYZ" in table qrCliente.
    QTest::newRow("01 campo nao encontrado")
        << "banco" << "qrCliente: Field 'XYZ' not found"
        << caixa(estr,
                 "O Campo \"XYZ\" não foi encontrado na tabela qrCliente!! \rAtualize a estrutura dos arquivos!!!\r"
                 "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
                 "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"MORVEL\" pelo "
                 "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site \"downloads.exemplo.com.br\" - \"Downloads\".",
                 info);
    // With no closing apostrophe the name runs to the end of the text ("ABC NOT FOUND") and, with
    // no colon prefix, the table is empty.
    QTest::newRow("01 sem tabela nem apostrofo de fecho")
        << "banco" << "Field 'ABC NOT FOUND"
        << caixa(estr,
                 "O Campo \"ABC NOT FOUND\" não foi encontrado na tabela !! \rAtualize a estrutura dos arquivos!!!\r"
                 "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
                 "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"MORVEL\" pelo "
                 "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site \"downloads.exemplo.com.br\" - \"Downloads\".",
                 info);
    QTest::newRow("02 tipo do campo")
        << "banco" << "cdsLogo: Type mismatch for field 'MOSTRA'. Field 'MOSTRA' is not of the expected type"
        << caixa(estr,
                 "O Tipo do Campo \"MOSTRA\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\r"
                 "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - "
                 "\"Correção da Estrutura\"!!!\r\r"
                 "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\" pela internet no "
                 "site \"downloads.exemplo.com.br\" - \"Downloads\".",
                 info);
    // The exact text "Key violation" gets the warning icon; row 18 shows a longer text containing
    // it takes another path.
    QTest::newRow("03 key violation")
        << "banco" << "Key violation"
        << caixa(at, "Não foi possível inserir este Registro. Violação de Chave!!", "aviso");
    QTest::newRow("04 master detail")
        << "banco" << "Master has detail records. Cannot delete or modify."
        << atencao("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\r"
                   "Verifique e tente novamente...");
    QTest::newRow("05 data") << "banco" << "'31/02/2018' is not a valid date"
                             << atencao("Data inválida, favor redigitá-la.");
    // The name keeps its apostrophes; when the marker opens the text the name is empty and the
    // sentence keeps its double space.
    QTest::newRow("06 must have a value") << "banco" << "Field 'NOME' must have a value"
                                          << atencao("O Campo 'NOME'  deve ser preenchido!!");
    QTest::newRow("06 marcador no inicio") << "banco" << "must have a value"
                                           << atencao("O Campo  deve ser preenchido!!");
    QTest::newRow("07 registro travado")
        << "banco" << "Record locked by another user. Table: CADCLI"
        << atencao("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\r"
                   "Verifique, ou tente mais tarde.");
    QTest::newRow("08 registro excluido") << "banco" << "Record/Key deleted"
                                          << atencao("Este registro foi excluído por outro usuário!!");
    // Whatever follows "Field:" is kept with its leading space, hence the two spaces before
    // EMPRESA; without "Field:" nothing is inserted.
    QTest::newRow("09 valor requerido") << "banco" << "Field value required. Field: EMPRESA"
                                        << atencao("O Campo  EMPRESA deve ser preenchido!!");
    QTest::newRow("09 sem Field:") << "banco" << "Field value required"
                                   << atencao("O Campo  deve ser preenchido!!");
    QTest::newRow("10 dataset fechado") << "banco" << "Cannot perform this operation on a closed dataset"
                                        << atencao("Um Arquivo utilizado por esta janela não está Aberto!!");
    QTest::newRow("11 impressora")
        << "banco" << "There is no default printer currently selected"
        << atencao("ATENÇÃO! Não existe impressora instala ou definida como padrão.");
    // The file name is what follows "File:"; without it the arrow is followed by nothing.
    QTest::newRow("12 tabela inexistente") << "banco" << "Table does not exist. File: LOGO.DB"
                                           << atencao("O Arquivo não existe. -> LOGO.DB");
    QTest::newRow("12 sem File:") << "banco" << "Table does not exist"
                                  << atencao("O Arquivo não existe. -> ");
    QTest::newRow("13 fora de edicao") << "banco" << "qrAux: Dataset not in edit or insert mode"
                                       << atencao("O Arquivo não está em modo edição ou inserção!!");
    QTest::newRow("14 foco") << "banco" << "Cannot focus a disabled or invisible window"
                             << atencao("Não é possível focar uma janela invisível ou inexistente!!");
    QTest::newRow("15 vazio") << "banco" << "Cannot perform this operation on an empty dataset"
                              << atencao("Operação inválida em uma tabela vazia!!");
    QTest::newRow("16 circular") << "banco" << "Circular datalinks are not allowed"
                                 << atencao("Ocorreu um Circular Datalink!!");
    QTest::newRow("17 ponto flutuante") << "banco" << "'1,2,3' is not a valid floating point value"
                                        << atencao("Número inválido favor redigitá-lo!");
    // Unlike the exact text of row 03, this longer message gets the primary key text followed by
    // the raw message.
    QTest::newRow("18 contem key violation")
        << "banco" << "Key violation. PK_TABEMPRESA"
        << atencao("Violação de chave primária! Código já existe! Verifique! \rKey violation. PK_TABEMPRESA");
    QTest::newRow("19 entrada invalida")
        << "banco" << "Invalid input value.  Use escape key to abandon changes"
        << atencao("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo "
                   "anterior");
    // Value 150, field 'PercConsumo' and range 0 to 100 are cut out; the known field name is
    // replaced by a label while its apostrophe and trailing dot stay.
    QTest::newRow("20 faixa")
        << "banco" << "150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100"
        << atencao("O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <'Percentual de Consumo'.>  "
                   "deve estar entre  <0>  e  <100%>");
    // Without apostrophes PercPerda still gets its label, and the bounds 1 and 50 come from the
    // range clause.
    QTest::newRow("20 faixa PercPerda")
        << "banco" << "-5 is not a valid value for field PercPerda The allowed range is 1 to 50"
        << atencao("O Valor Informado de: <-5%> é Inválido!!  O Valor do Campo  <Percentual da Perda>  "
                   "deve estar entre  <1>  e  <50%>");
    // With no range clause the bounds stay empty and an unknown field keeps its own name.
    QTest::newRow("20 sem faixa") << "banco" << "7 is not a valid value for field QTDE"
                                  << atencao("O Valor Informado de: <7%> é Inválido!!  O Valor do Campo  <QTDE>  "
                                             "deve estar entre  <>  e  <%>");
    // No connection is attached here, so only the message is shown: a prefix followed by the raw
    // text.
    QTest::newRow("21 conexao perdida")
        << "banco" << "Unable to complete network request to host \"srv\"."
        << atencao("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host \"srv\".");
    QTest::newRow("22 outro erro de banco") << "banco" << "lock conflict on no wait transaction"
                                            << atencao("lock conflict on no wait transaction");
    // An empty database message produces no box at all.
    QTest::newRow("22 vazio") << "banco" << "" << QList<QStringList>{};
    // A server error naming a missing table gets the structure message, not its raw text.
    QTest::newRow("25 table unknown do servidor")
        << "banco" << "Table unknown\nXYZ"
        << caixa(estr,
                 "A Tabela \"XYZ\" não foi encontrada no banco de dados !! \rAtualize a estrutura dos arquivos!!!\r"
                 "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
                 "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"MORVEL\" pelo "
                 "atualizador automático ou pela internet no site \"downloads.exemplo.com.br\" - \"Downloads\". ",
                 info);
    // The Qt driver joins the server's lines with " - ": the name is still cut out whole.
    QTest::newRow("25 table unknown como o driver entrega")
        << "banco" << "Dynamic SQL Error - SQL error code = -204 - Table unknown - VERSAO - At line 1, column 23"
        << caixa(estr,
                 "A Tabela \"VERSAO\" não foi encontrada no banco de dados !! \rAtualize a estrutura dos arquivos!!!\r"
                 "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
                 "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"MORVEL\" pelo "
                 "atualizador automático ou pela internet no site \"downloads.exemplo.com.br\" - \"Downloads\". ",
                 info);
    QTest::newRow("26 column unknown como o driver entrega")
        << "banco" << "Dynamic SQL Error - SQL error code = -206 - Column unknown - NADA - At line 1, column 8"
        << caixa(estr,
                 "O Campo \"NADA\" não foi encontrado na tabela !! \rAtualize a estrutura dos arquivos!!!\r"
                 "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
                 "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"MORVEL\" através "
                 "do módulo \"atualizador automático via internet\" ou pelo site \"downloads.exemplo.com.br\" - "
                 "\"Downloads\".",
                 info);
    QTest::newRow("23 conversao")
        << "conversao" << "'abc' is not a valid integer value"
        << atencao("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! O "
                   "seguinte Erro Ocorreu:'abc' is not a valid integer value");
    // An access violation is reported silently.
    QTest::newRow("24 acesso invalido") << "acesso" << "Access violation at address 0" << QList<QStringList>{};
    QTest::newRow("25 tabela desconhecida")
        << "erro" << "Table unknown\nCADXYZ\nAt line 1, column 15"
        << caixa(estr,
                 "A Tabela \"CADXYZ\" não foi encontrada no banco de dados !! \rAtualize a estrutura dos arquivos!!!\r"
                 "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
                 "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"MORVEL\" pelo "
                 "atualizador automático ou pela internet no site \"downloads.exemplo.com.br\" - \"Downloads\". ",
                 info);
    // Matching ignores case, and with no following line the table name is empty.
    QTest::newRow("25 curta") << "std" << "table unknown"
                              << caixa(estr,
                                       "A Tabela \"\" não foi encontrada no banco de dados !! \rAtualize a estrutura "
                                       "dos arquivos!!!\rComo: \"Módulo Principal\"- Menu \"Utilitarios\"-"
                                       "\"Atualização da Base de Dados\" !!!\r\rCaso a atualização não resolver o "
                                       "problema, atualize a \"Definição das tabelas\"-\"MORVEL\" pelo atualizador "
                                       "automático ou pela internet no site \"downloads.exemplo.com.br\" - "
                                       "\"Downloads\". ",
                                       info);
    QTest::newRow("26 coluna desconhecida")
        << "std" << "Column unknown\nVLRANUL\nAt line 1, column 8"
        << caixa(estr,
                 "O Campo \"VLRANUL\" não foi encontrado na tabela !! \rAtualize a estrutura dos arquivos!!!\r"
                 "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
                 "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"MORVEL\" através "
                 "do módulo \"atualizador automático via internet\" ou pelo site \"downloads.exemplo.com.br\" - "
                 "\"Downloads\".",
                 info);
    // These index errors are also silent.
    QTest::newRow("27 bounds") << "std" << "List index out of bounds (5)" << QList<QStringList>{};
    QTest::newRow("27 index") << "erro" << "Invalid Index" << QList<QStringList>{};
    QTest::newRow("28 erro do programa") << "erro" << "Tipo de trava desconhecido: XX"
                                         << atencao("O seguinte erro ocorreu.\rErro:Tipo de trava desconhecido: XX");
    QTest::newRow("28 std utf8") << "std" << "Sem permissão"
                                 << atencao("O seguinte erro ocorreu.\rErro:Sem permissão");
    // A thrown int gives the generic text with nothing after "Erro:".
    QTest::newRow("28 desconhecida") << "outra" << "" << atencao("O seguinte erro ocorreu.\rErro:");
    QTest::newRow("aborto silencioso") << "aborto" << "" << QList<QStringList>{};
}

void TesteErros::appException()
{
    QFETCH(QString, tipo);
    QFETCH(QString, mensagem);
    QFETCH(QList<QStringList>, esperado);

    // An installation without a database whose settings give the year and the site the structure
    // texts quote.
    InstalacaoTeste inst(QStringLiteral("2018"), false);
    inst.escreveKova({{QStringLiteral("ano"), QStringLiteral("2018")},
                      {QStringLiteral("TCERS/Site_Downloads"), kSite}});
    GravadorMensagens gravador;
    // Excecao has no case for the silent abort and would throw an int, so that row is built here.
    Tratador().trata(tipo == QLatin1String("aborto") ? std::make_exception_ptr(AbortoSilencioso())
                                                                   : Excecao(tipo, mensagem));
    QCOMPARE(Caixas(gravador), esperado);
    // None of these rows asks the program to end.
    QVERIFY(!TerminoPedido());
}

void TesteErros::appExceptionNaoLanca()
{
    // Both calls give the same address, so the handler is one shared object.
    QCOMPARE(&Tratador(), &Tratador());
    // With every box throwing, each call below must still return normally, the empty exception_ptr
    // included; an escaping exception fails the test.
    MensagensQuebradas quebradas;
    Tratador().trata(std::make_exception_ptr(ErroBanco(QStringLiteral("Key violation"))));
    Tratador().trata(std::make_exception_ptr(std::runtime_error("x")));
    Tratador().trata(std::exception_ptr());
}

void TesteErros::conexaoPerdidaReconecta()
{
    InstalacaoTeste inst;
    Tdm tdm;
    Tratador().defineConexao(&tdm.conexao());
    Conexao &c = tdm.conexao();
    c.iniciaTransacao(); // a pending transaction shows that the connection was really closed
    QVERIFY(c.emTransacao());
    // Before the error tag is 0; after it is expected to be 1 with the connection open again and
    // the pending transaction gone.
    QCOMPARE(c.tag, 0);

    GravadorMensagens gravador;
    // A two-line message whose first line is the connection failure; the box repeats it whole
    // after the prefix.
    const QString m = QStringLiteral("Unable to complete network request to host \"srv\".\nError writing data");
    Tratador().trata(std::make_exception_ptr(ErroBanco(m)));

    QCOMPARE(Caixas(gravador),
             (QList<QStringList>{{"Atenção",
                                  "FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host "
                                  "\"srv\".\nError writing data",
                                  "informacao"}}));
    QCOMPARE(c.tag, 1);
    QVERIFY(c.conectado());
    QVERIFY(!c.emTransacao());
    // Detached so the handler keeps no pointer to this test's local object.
    Tratador().defineConexao(nullptr);
}

void TesteErros::reconexaoQueFalhaNaoEscapa()
{
    InstalacaoTeste inst(QStringLiteral("2018"), false); // no database: the reconnection fails
    Tdm tdm;
    Tratador().defineConexao(&tdm.conexao());
    GravadorMensagens gravador;
    // The lower-case "unable to complete" is enough to be taken as a lost connection.
    Tratador().trata(std::make_exception_ptr(ErroBanco(QStringLiteral("unable to complete"))));
    // Two boxes: the connection failure, then the database-not-found message once reconnecting
    // fails.
    QCOMPARE(gravador.caixas.size(), 2);
    QCOMPARE(gravador.caixas[0].texto, QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!unable to complete"));
    QCOMPARE(gravador.caixas[1].texto,
             QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
    // tag still becomes 1 although the connection stays closed.
    QCOMPARE(tdm.conexao().tag, 1);
    QVERIFY(!tdm.conexao().conectado());
    Tratador().defineConexao(nullptr);
}

// The position counts from 1 and the copy runs up to and including the next double quote, after a
// leading newline: in "abc \"FK_X\" on" position 5 is the first quote itself, giving "\n\"", while
// position 6 gives "\nFK_X\"".
void TesteErros::trechoAteAspas_data()
{
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("ate as aspas") << 5 << "abc \"FK_X\" on" << "\n\"";
    QTest::newRow("inclui as aspas") << 6 << "abc \"FK_X\" on" << "\nFK_X\"";
    QTest::newRow("sem aspas ate o fim") << 3 << "abcdef" << "\ncdef";
    // A start past the end returns just the newline.
    QTest::newRow("alem do fim") << 10 << "abc" << "\n";
}

void TesteErros::trechoAteAspas()
{
    QFETCH(int, posicao);
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(TrechoAteAspas(posicao, texto), esperado);
}

// The checks are not exclusive, so one message may give several boxes; termina says whether the
// program is asked to end.
void TesteErros::traduzErroBanco_data()
{
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QList<QStringList>>("esperado");
    QTest::addColumn<bool>("termina");

    auto erro = [](const QString &texto) { return QStringList{QStringLiteral("Erro"), texto, QStringLiteral("erro")}; };

    const QString deadlock = QStringLiteral("deadlock\nupdate conflicts with concurrent update");
    // A deadlock gives the warning box and asks the program to end.
    QTest::newRow("1 deadlock")
        << deadlock
        << QList<QStringList>{{"Atenção",
                               "Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o "
                               "problema entre em contato com seu representante ou suporte técnico, informando o "
                               "problema abaixo.\r\rDescrição do problema: \rdeadlock\nupdate conflicts with "
                               "concurrent update",
                               "aviso"}}
        << true;
    // The check name is cut from its marker through the closing quote, as TrechoAteAspas does.
    QTest::newRow("2 valor menor anulado")
        << "exception 12\nVALOR_MENOR_ANULADO\" on EMPENHO"
        << QList<QStringList>{erro("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo "
                                   "devido já existir uma anulação! \rA Operação será cancelada.\r\r Checagem:\n"
                                   "VALOR_MENOR_ANULADO\"")}
        << false;
    // Lower-case "fk_" still matches; the constraint name is cut through its closing quote.
    QTest::newRow("3 chave estrangeira")
        << "violation of FOREIGN KEY constraint \"fk_liquidac_empenho\" on table \"LIQUIDAC\""
        << QList<QStringList>{erro("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando "
                                   "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:\n"
                                   "fk_liquidac_empenho\"")}
        << false;
    // The primary key box repeats the whole message upper-cased.
    QTest::newRow("4 pk")
        << "violation of PRIMARY or UNIQUE KEY constraint \"PK_UNIDMED\" on table \"UNIDMED\""
        << QList<QStringList>{erro("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será "
                                   "cancelada.\rVIOLATION OF PRIMARY OR UNIQUE KEY CONSTRAINT \"PK_UNIDMED\" ON TABLE "
                                   "\"UNIDMED\"")}
        << false;
    // Only ASCII letters are upper-cased, so the accented letter stays lower-case in "IDX_MêS".
    QTest::newRow("4 unique index com acento")
        << "attempt to store duplicate value in unique index \"idx_mês\""
        << QList<QStringList>{erro("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será "
                                   "cancelada.\rATTEMPT TO STORE DUPLICATE VALUE IN UNIQUE INDEX \"IDX_MêS\"")}
        << false;
    // Both markers give both boxes; with no quote the foreign key snippet runs to the end of the
    // text.
    QTest::newRow("3 e 4 juntas")
        << "FK_A violates PK_B"
        << QList<QStringList>{erro("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando "
                                   "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:\n"
                                   "FK_A violates PK_B"),
                              erro("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será "
                                   "cancelada.\rFK_A VIOLATES PK_B")}
        << false;
    QTest::newRow("5 obrigatorio")
        << "Field 'UNIDADE' must have a value"
        << QList<QStringList>{erro("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor")}
        << false;
    QTest::newRow("6 coluna desconhecida")
        << "Column unknown\nu.sigla"
        << QList<QStringList>{erro("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar "
                                   "Atualização do MORVEL...\r\rPode ser Necessário Atualizar o Banco do Exercicio "
                                   "Anterior\r\rErro Campo Não Encontrado:COLUMN UNKNOWN\nU.SIGLA")}
        << false;
    // Without a connection the lock cannot be checked, so this text falls through to the generic
    // box.
    QTest::newRow("7 sem conexão cai na 8")
        << "Operação não permitida, banco de dados bloqueado!"
        << QList<QStringList>{erro("Ocorreram Problemas...\rOperação não permitida, banco de dados bloqueado!")}
        << false;
    // Here the foreign key box comes first, then the generic box for the unrecognised remainder.
    QTest::newRow("7 sem conexão desfaz a 3")
        << "FK_X: Falha catastrófica"
        << QList<QStringList>{erro("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando "
                                   "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:\n"
                                   "FK_X: Falha catastrófica"),
                              erro("Ocorreram Problemas...\rFK_X: Falha catastrófica")}
        << false;
    QTest::newRow("8 nenhuma")
        << "arithmetic exception, numeric overflow"
        << QList<QStringList>{erro("Ocorreram Problemas...\rarithmetic exception, numeric overflow")} << false;
    // Deadlock and foreign key together give both boxes, and the end request still holds.
    QTest::newRow("deadlock e fk")
        << "DEADLOCK FK_Z"
        << QList<QStringList>{{"Atenção",
                               "Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o "
                               "problema entre em contato com seu representante ou suporte técnico, informando o "
                               "problema abaixo.\r\rDescrição do problema: \rDEADLOCK FK_Z",
                               "aviso"},
                              erro("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando "
                                   "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:\n"
                                   "FK_Z")}
        << true;
}

void TesteErros::traduzErroBanco()
{
    QFETCH(QString, mensagem);
    QFETCH(QList<QStringList>, esperado);
    QFETCH(bool, termina);
    GravadorMensagens gravador;
    // No connection is passed; each row must still be reported as handled.
    QVERIFY(TraduzErroBanco(mensagem, nullptr));
    QCOMPARE(Caixas(gravador), esperado);
    QCOMPARE(TerminoPedido(), termina);
}

void TesteErros::bancoBloqueado_data()
{
    // "S" and "N" are the lock flag written to CADCLI.
    QTest::addColumn<QString>("bloqueado"); // BLOQBANCO; empty: the database file is missing
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("bloqueado")
        << "S" << "Operação não permitida, banco de dados bloqueado!"
        << "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA Operação será "
           "cancelada.\r\rUsuário responsável pelo bloqueio: MARIA\rMensagem do usuário: Fechamento do mês\r\r"
           "Erro:Operação não permitida, banco de dados bloqueado!";
    // With the flag set, an unrecognised failure text gets the same maintenance message, with the
    // lock's user and message read from CADCLI.
    QTest::newRow("falha catastrofica bloqueado")
        << "S" << "Falha catastrófica"
        << "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA Operação será "
           "cancelada.\r\rUsuário responsável pelo bloqueio: MARIA\rMensagem do usuário: Fechamento do mês\r\r"
           "Erro:Falha catastrófica";
    // With the flag clear, the raw text is shown as it is.
    QTest::newRow("nao bloqueado") << "N" << "Falha catastrófica" << "Falha catastrófica";
    // The ASCII upper-casing keeps accented capitals: this text is not recognised.
    QTest::newRow("maiusculas acentuadas") << "S" << "FALHA CATASTRÓFICA"
                                           << "Ocorreram Problemas...\rFALHA CATASTRÓFICA";
    // With no database file the lock cannot be read, so the generic box is shown.
    QTest::newRow("banco ausente") << "" << "Falha catastrófica" << "Ocorreram Problemas...\rFalha catastrófica";
}

void TesteErros::bancoBloqueado()
{
    QFETCH(QString, bloqueado);
    QFETCH(QString, mensagem);
    QFETCH(QString, esperado);

    InstalacaoTeste inst;
    Tdm tdm;
    // An empty flag points the connection at a file that does not exist instead of writing the
    // lock record.
    if (bloqueado.isEmpty()) {
        tdm.conexao().defineBanco(inst.pasta() + QStringLiteral("ARQ2018/NAOEXISTE.FDB"));
    } else {
        GravaBloqueio(inst, bloqueado);
        tdm.conexao().conecta();
    }
    GravadorMensagens gravador;
    QVERIFY(TraduzErroBanco(mensagem, &tdm.conexao()));
    // Every row expects exactly one box titled "Erro".
    QCOMPARE(Caixas(gravador), (QList<QStringList>{{"Erro", esperado, "erro"}}));
}

// A real database without the table or the column the program reads: the message names
// it exactly as the server reported it.
void TesteErros::tabelaRemovidaNoBanco_data()
{
    QTest::addColumn<QString>("ddl");
    QTest::addColumn<QString>("inicio");
    QTest::newRow("VERSAO removida") << "DROP TABLE VERSAO"
                                     << "A Tabela \"VERSAO\" não foi encontrada no banco de dados !! \r";
    QTest::newRow("NROSCRIPT renomeada") << "ALTER TABLE VERSAO ALTER COLUMN NROSCRIPT TO NUMERO"
                                        << "O Campo \"NROSCRIPT\" não foi encontrado na tabela !! \r";
}

// Alters the real schema, so reading the version must throw; the caught exception goes through the
// shared handler exactly as an application error would.
void TesteErros::tabelaRemovidaNoBanco()
{
    QFETCH(QString, ddl);
    QFETCH(QString, inicio);
    InstalacaoTeste inst;
    inst.executa(ddl);
    GravadorMensagens gravador;
    Tdm tdm;
    try {
        tdm.VerificaVersaoBanco(true);
        QFAIL("no error");
    } catch (...) {
        Tratador().trata(std::current_exception());
    }
    QCOMPARE(gravador.caixas.size(), 1);
    QCOMPARE(gravador.caixas[0].titulo, QStringLiteral("ERRO DE ESTRUTURA"));
    // Only the start is compared: the name must appear exactly as the server reported it.
    QVERIFY2(gravador.caixas[0].texto.startsWith(inicio), qPrintable(gravador.caixas[0].texto));
}

QTEST_GUILESS_MAIN(TesteErros)
#include "test_erros.moc"
