// What a SIAPC run checks and mends before it writes: the choices, the previous-year files,
// the entity type, the court codes, the submission number.
#include "pad/udmPAD.h"

#include "common/ArquivoTexto.h"
#include "common/Cp1252.h"
#include "common/Mensagens.h"
#include "common/Plataforma.h"
#include "common/TrabalhoParalelo.h"
#include "common/funcoes.h"
#include "data/BaseDados.h"
#include "data/Configuracao.h"
#include "data/Consulta.h"
#include "data/Entidades.h"
#include "data/LeitorParalelo.h"
#include "data/TransacaoCurta.h"
#include "geracao/EscolhaEntidade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QThread>

#include <cstdio>
#include <optional>

namespace {
// Both texts name the same existing folder.
bool MesmaPasta(const QString &a, const QString &b)
{
    // canonicalFilePath() is empty for a path that does not exist, so two missing folders never
    // count as the same. Comparing canonical forms lets a trailing separator, a relative path or a
    // symbolic link still match the folder it names.
    const QString pasta = QFileInfo(CaminhoNativo(a)).canonicalFilePath();
    return !pasta.isEmpty() && pasta == QFileInfo(CaminhoNativo(b)).canonicalFilePath();
}

// A typed code as the digits that reach SQL.
bool CodigoValido(const QString &texto, QString *normalizado)
{
    // On failure *normalizado is left as it was, so a caller that ignores the result keeps its own
    // text. On success it is the parsed integer printed again by QString::number: only an optional
    // sign and digits.
    qint64 n = 0;
    if (!CodigoInteiro(texto, &n))
        return false;
    *normalizado = QString::number(n);
    return true;
}

// Each step of the repair is told to the observer, so that a test can stop the run at a
// known point.
void EtapaReparo(ObservadorExecucao *observador, const char *etapa)
{
    // A null observer makes this a no-op.
    if (observador)
        observador->ponto(PontoExecucao::EtapaReparo, QString::fromLatin1(etapa));
}

// A short transaction on the rows named; rows that another session keeps held end it with
// their name, for the message.
void TransacaoReparo(QSqlDatabase &db, const QString &registros, const std::function<void(TransacaoCurta &)> &trabalho)
{
    // Any other exception from the work passes through unchanged. A busy row is rethrown with the
    // caller's description of the rows in place of its own detail.
    try {
        ComTransacaoCurta(db, trabalho);
    } catch (const ErroRegistroOcupado &) {
        throw ErroRegistroOcupado(registros);
    }
}

QString TextoData(const QString &iso)
{
    // Null input gives null text. Otherwise a YYYY-MM-DD text becomes DD/MM/YYYY, and an
    // unparsable text gives an empty string from the invalid QDate.
    return iso.isNull() ? QString() : QDate::fromString(iso, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
}
} // namespace

// Returns true when the run must not start. A GeracaoRecusada from ValidaEscolhas is shown through
// InformaRecusa and stops here, while any other exception goes on to the caller.
bool TdmPAD::TEM_ERRO(const EscolhasPAD &escolhasUsuario)
{
    try {
        ValidaEscolhas(escolhasUsuario);
        return false;
    } catch (const GeracaoRecusada &recusa) {
        m_leitor.reset(); // its connection is not kept for a run that may never come
        InformaRecusa(*m_ui, recusa);
        return true;
    }
}

// The checks run in order: chosen items, bimester, exercise, output folder, previous-year folder,
// entity, settlements with several invoices, and last the previous-year files. The first failing
// check throws GeracaoRecusada with the widget or tab to bring forward.
void TdmPAD::ValidaEscolhas(const EscolhasPAD &escolhasUsuario)
{
    // The choices are stored before any check, so SeraEscrito, LeTipoEntidade and
    // TipoEntidadeLookup read this attempt's choices even when a later step refuses.
    escolhas = escolhasUsuario;
    if (escolhas.itens.isEmpty())
        throw GeracaoRecusada(QStringLiteral("Marque pelo menos um Arquivo para Gerar!"), LocalGeracao::AbaArquivos);
    // The generation tab is shown only after the item check, so a refusal for no items lands on
    // the files tab instead.
    m_ui->mostra(LocalGeracao::AbaGeracao);

    {
        // The block destroys the query before the long checks below. ANO takes MEXER from the
        // first CADCLI row, or null text when the table is empty.
        Consulta qrCliente(m_dm.conexao());
        qrCliente.abre(QStringLiteral("SELECT MEXER FROM CADCLI"));
        ANO = qrCliente.proxima() ? qrCliente.texto(QStringLiteral("MEXER")) : QString();
    }
    // Only 1 to 6 pass. The window sends 0 when the combo text does not start with a number.
    if (escolhas.bimestre < 1 || escolhas.bimestre > 6)
        throw GeracaoRecusada(QStringLiteral("Informe o Bimestre de Referência !"), LocalGeracao::Bimestre);
    // Only the length is checked, so any four-character text passes.
    if (exercicio().size() != 4)
        throw GeracaoRecusada(QStringLiteral("O Exercício (") + exercicio() + QStringLiteral(") não é Válido!"), LocalGeracao::Nenhum);

    const QString codigo = CodigoEscolhido(escolhas.porGrupo, escolhas.empresa, escolhas.grupo);

    // SemBarraFinal strips a trailing separator, so exactly one separator is appended below
    // whether or not the user typed one. Both the stored choices and the window get the normalized
    // path.
    const QString caminho = SemBarraFinal(escolhas.caminho);
    if (const QString problema = ProblemaPasta(caminho, kPapelSaida); !problema.isEmpty())
        throw GeracaoRecusada(problema, LocalGeracao::Caminho);
    CaminhoTXT = caminho + QDir::separator();
    escolhas.caminho = CaminhoTXT;
    m_ui->defineCaminho(CaminhoTXT);

    CaminhoTXTAnt = SemBarraFinal(escolhas.caminhoAnt);
    static const QStringList anteriores = {QStringLiteral("BREC_ANT"), QStringLiteral("REC_ANT"),
                                           QStringLiteral("BRUB_ANT"), QStringLiteral("BVER_ANT")};
    bool precisaAnterior = false;
    // True when any of the four items is chosen. For example, choosing only REC_ANT makes the
    // previous folder mandatory. Choosing none of them skips ProblemaPasta, even for an empty
    // field.
    for (const QString &item : anteriores)
        precisaAnterior = precisaAnterior || escolhas.itens.contains(item);
    if (const QString problema = precisaAnterior ? ProblemaPasta(CaminhoTXTAnt, kPapelAnterior) : QString();
        !problema.isEmpty())
        throw GeracaoRecusada(problema, LocalGeracao::CaminhoAnt);

    periodo = {escolhas.inicio, escolhas.fim};

    // FILTRO_EMPRESA set here narrows the TABEMPRESA lookups in TipoEntidadeLookup and
    // LeTipoEntidade later on.
    const EntidadeGeracao entidade = ResolveEntidade(m_dm.conexao(), escolhas.porGrupo, codigo);
    FILTRO_EMPRESA = entidade.filtro;
    CNPJ = entidade.cnpj;
    NOMEENTIDADE = entidade.nome;

    // Settlements with more than one invoice forbid the run. On a large city the query takes a
    // second or more: it runs on the second connection while the window, shown as running,
    // keeps painting and hears "Cancelar".
    const QString sql =
        QStringLiteral("SELECT   p.NEMPG, a.PKEMP, a.NUMSUB, N.QTD FROM (SELECT PKEMP, NUMSUB, COUNT(*) AS QTD FROM "
                       "NOTA GROUP BY PKEMP, NUMSUB HAVING COUNT(*) > 1) N   INNER JOIN VIEWLIQ A ON A.PKEMP = "
                       "N.PKEMP AND A.NUMSUB = N.NUMSUB   INNER JOIN DESPES P    ON P.PKEMP = A.PKEMP   INNER JOIN "
                       "DESDIS B    ON B.FICHA = P.FICHA   INNER JOIN DESFOR C    ON C.CODIF = P.CODIF   INNER JOIN "
                       "VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO WHERE  (A.DATAE <= '")
        + periodo.sqlFim() + QStringLiteral("')")
        + QStringLiteral("AND ((B.EXTRA = 'N') OR ((B.EXTRA = 'S') AND (B.BALCO LIKE '3211%' OR B.BALCO LIKE "
                         "'3212%')))")
        + QStringLiteral(" AND (P.REFORCO <> 'S' OR P.REFORCO IS NULL) ") + QStringLiteral(" AND (A.VADEM <> 0.00) ")
        + Filtro(QStringLiteral("B")) + QStringLiteral(" ORDER BY 1,2,3");
    // Parar is cleared before the query, so a stop request left over from an earlier attempt
    // cannot cancel this one. The window's stop button sets it through pedeParada.
    Parar = false;
    m_ui->emExecucao(true);
    struct Termina
    {
        InterfaceGeracao &ui;
        // The destructor turns the running state off on every exit from this method, including
        // each throw below.
        ~Termina() { ui.emExecucao(false); }
    } termina{*m_ui};
    // One event pass lets the window repaint as running before the query blocks this thread.
    m_ui->processaEventos();
    vCount = 0;
    bool achou = false;
    QString empenho, liquidacao;
    const QString cancelada = QStringLiteral("Operação Cancelada!!");
    try {
        // Only the first row is kept for the message. The query orders by NEMPG, PKEMP, NUMSUB, so
        // that row is the lowest pair.
        PercorreLinhas(sql, [&](const RegistroConsulta &l) {
            if (!achou) {
                achou = true;
                empenho = l.texto(QStringLiteral("NEMPG"));
                liquidacao = l.texto(QStringLiteral("NUMSUB"));
            }
        });
    } catch (const GeracaoCancelada &) {
        throw GeracaoRecusada(cancelada, LocalGeracao::Nenhum);
    }
    if (Parar)
        throw GeracaoRecusada(cancelada, LocalGeracao::Nenhum);
    // With no duplicated invoice, the previous-year check is the last step, and its refusals leave
    // through here.
    if (!achou) {
        VerificaAnteriores();
        return;
    }
    // The memo gets the error line and a blank separator line. The refusal itself carries no text
    // and points to the errors tab.
    m_ui->adicionaErroMemo(QStringLiteral("ERRO: Empenho/Liquidação: ") + empenho + QStringLiteral("/") + liquidacao
                           + QStringLiteral(" com mais de uma nota informada."));
    m_ui->adicionaErroMemo(QString());
    throw GeracaoRecusada(QString(), LocalGeracao::AbaErros);
}

// This only warns and never refuses. Each unit with PODER below 90 and no CODTCE adds one PAD_03
// row to cdsXML_Erros, in ORGAO then UNIDADE order.
void TdmPAD::AvisaUnidadesSemCodigoTCE()
{
    Consulta q(m_dm.conexao());
    q.abre(QStringLiteral("SELECT ORGAO, UNIDADE FROM TABUNIDADE WHERE PODER < 90 AND CODTCE IS NULL "
                          "ORDER BY ORGAO, UNIDADE"));
    while (q.proxima())
        cdsXML_Erros.IncluiErro(
            QStringLiteral("PAD_03"),
            QStringLiteral("INFORME O CÓDIGO DO TCE (CODTCE) DA UNIDADE ORÇAMENTÁRIA NO MÓDULO CONTAS."),
            QStringLiteral("Unidade Orçamentária sem o código do TCE: ela e os seus pagamentos não são gerados."),
            QStringLiteral("ORGAO: ") + q.texto(QStringLiteral("ORGAO")) + QStringLiteral(", UNIDADE: ")
                + q.texto(QStringLiteral("UNIDADE")),
            QStringLiteral("UNIORCAM"));
}

void TdmPAD::VerificaAnteriores()
{
    // A file the run will not write needs none of last year's files (a chamber has no
    // revenue files).
    const int tipoEntidade = LeTipoEntidade();
    // The folder comparison sits inside the loop, so it refuses only when at least one item that
    // names previous files or sources will really be written.
    for (const ItemPAD &item : ItensPAD()) {
        if ((item.anterior.isEmpty() && item.fontes.isEmpty()) || !SeraEscrito(item, tipoEntidade))
            continue;
        // Recreating a file there would replace last year's file before it is read.
        if (MesmaPasta(CaminhoTXT, CaminhoTXTAnt)) {
            throw GeracaoRecusada(QStringLiteral("Os Arquivos Auxiliares não podem estar no mesmo diretório onde os "
                                                 "arquivos serão gravados!"),
                                  LocalGeracao::CaminhoAnt, QStringLiteral("Erro"), Icone::Erro);
        }
        // The previous file is checked before the sources, in list order, so the message names the
        // first one missing. For example, anterior X with fontes A and B checks X, then A, then B.
        QStringList nomes = item.fontes;
        if (!item.anterior.isEmpty())
            nomes.prepend(item.anterior);
        for (const QString &nome : std::as_const(nomes)) {
            const QFileInfo info(LocalizaArquivo(CaminhoTXTAnt, nome));
            // A blank folder refuses on the first name needed, whatever LocalizaArquivo returns
            // for it.
            if (EstaEmBranco(CaminhoTXTAnt) || !info.isFile()) {
                throw GeracaoRecusada(QStringLiteral("Arquivo ") + nome
                                          + QStringLiteral(" não encontrado no diretório dos Arquivos Auxiliares!"),
                                      LocalGeracao::CaminhoAnt, QStringLiteral("Erro"), Icone::Erro);
            }
        }
    }
}

// Returns TIPO as text and, when cgc is given, the CGC of the same row. When nothing matches it
// returns null text and leaves *cgc untouched.
QString TdmPAD::TipoEntidadeLookup(bool tentaOutrosTipos, QString *cgc)
{
    Consulta q(m_dm.conexao());
    // One Consulta is reused, so after a successful search q still stands on the found row that
    // the texto calls below read.
    auto acha = [&q](const QString &sql, const QVariantList &parametros = {}) {
        q.abre(sql, parametros);
        return q.proxima();
    };
    const QString consulta = QStringLiteral("SELECT TIPO, CGC FROM TABEMPRESA WHERE ");
    QString codigo;
    // A group run looks for the type 1 row under the entity filter. A single-entity run searches
    // by the parsed code, and a code that does not parse finds nothing without any query.
    bool achou = escolhas.porGrupo ? acha(consulta + QStringLiteral("tipo = 1 ") + FILTRO_EMPRESA.sql())
                                   : CodigoValido(escolhas.empresa, &codigo)
                                         && acha(consulta + QStringLiteral("EMPRESA = ?"), {codigo.toLongLong()});
    // The fallback also serves single-entity runs: a code that matched no row then takes a
    // non-type-1 row under the entity filter.
    if (!achou && tentaOutrosTipos)
        achou = acha(consulta + QStringLiteral("tipo <> 1 ") + FILTRO_EMPRESA.sql());
    if (!achou)
        return QString();
    if (cgc)
        *cgc = q.texto(QStringLiteral("CGC"));
    return q.texto(QStringLiteral("TIPO"));
}

void TdmPAD::CorrigeCodigos()
{
    // Two separate short transactions run here, each committed or failed on its own. A busy row in
    // either one refuses with that transaction's description.
    QSqlDatabase &db = m_dm.conexao().sql();
    TransacaoReparo(db, QStringLiteral("as deduções da receita (RECORC_DEDUCOES)"), [](TransacaoCurta &t) {
        // Checking first avoids running the update, and taking its row locks, when no code is
        // missing. A missing COD_TCE becomes '9' followed by CODRE.
        if (!t.consulta(QStringLiteral("select first 1 CODRE from RECORC_DEDUCOES where COD_TCE IS NULL")).isEmpty())
            t.executa(QStringLiteral("update RECORC_DEDUCOES set COD_TCE = '9'||CODRE  where COD_TCE IS NULL"));
    });

    // The suite refuses changes to locked entities: unlock them for the one update and put
    // every lock back, all in one transaction, so that no other session ever sees an entity
    // unlocked and an interrupted run changes nothing.
    TransacaoReparo(db, QStringLiteral("o cadastro das entidades contábeis (TABEMPRESA)"), [this](TransacaoCurta &t) {
        // When no CODAUDESP is missing, nothing is unlocked and the transaction does no work.
        if (t.consulta(QStringLiteral("select first 1 CODAUDESP from TABEMPRESA where CODAUDESP IS NULL")).isEmpty())
            return;
        struct Trava
        {
            QString empresa, trava, travaDiario;
        };
        QVector<Trava> travas;
        // Entities with INCORPORADO = 'S' are neither unlocked nor restored. Both lock dates are
        // read before any change and pass through TextoData, so a null lock stays null.
        for (const QStringList &l : t.consulta(QStringLiteral(
                 "SELECT EMPRESA, TRAVA, TRAVADIARIO FROM TABEMPRESA WHERE  COALESCE(INCORPORADO,'N')<>'S'")))
            travas.append({l[0], TextoData(l[1]), TextoData(l[2])});
        // Each entity is unlocked for both TDO and TRA before the single update. The observer
        // hears one step per entity, and a stop request is honoured between entities.
        for (const Trava &t2 : travas) {
            m_dm.DestravaEntidade(t, QStringLiteral("TDO"), t2.empresa);
            m_dm.DestravaEntidade(t, QStringLiteral("TRA"), t2.empresa);
            EtapaReparo(m_observador, "entidade destravada");
            // A cancel request undoes the repair: the locks were never changed for anyone else.
            if (Parar)
                throw GeracaoCancelada();
        }
        // Only ErroTransacao::Outro is absorbed. Any other kind goes on to TransacaoReparo and its
        // busy-row message.
        try {
            t.executa(QStringLiteral("update TABEMPRESA set CODAUDESP = EMPRESA where CODAUDESP IS NULL"));
        } catch (const ErroTransacao &e) {
            if (e.tipo() != ErroTransacao::Outro)
                throw;
            // The repair is a convenience; the run goes on without it and without any change.
            t.desfaz();
            return;
        }
        EtapaReparo(m_observador, "codigos corrigidos");
        if (Parar)
            throw GeracaoCancelada();
        // The restore pairs TDO with TRAVADIARIO and TRA with TRAVA, each as the DD/MM/YYYY text
        // read before the unlock.
        for (const Trava &t2 : travas) {
            m_dm.RestauraTravaEntidade(t, QStringLiteral("TDO"), t2.empresa, t2.travaDiario);
            m_dm.RestauraTravaEntidade(t, QStringLiteral("TRA"), t2.empresa, t2.trava);
        }
        EtapaReparo(m_observador, "travas restauradas");
    });
}

int TdmPAD::IncrementaRemessa()
{
    // The increment comes first: it holds the row, so two runs never take the same number.
    qint64 novo = 1;
    // All rows of TCERS_PARAM are incremented, and the first row read gives the number.
    TransacaoReparo(m_dm.conexao().sql(), QStringLiteral("o número da remessa (TCERS_PARAM)"), [&](TransacaoCurta &t) {
        t.executa(QStringLiteral("update TCERS_PARAM set GEN_TCERS_ARQCOMPL = coalesce(GEN_TCERS_ARQCOMPL, 0) + 1"));
        const auto linhas = t.consulta(QStringLiteral("select GEN_TCERS_ARQCOMPL from TCERS_PARAM"));
        // With no row, the update touches nothing and the select comes back empty, so the number
        // is 1. For example, a stored 41 gives 42, and a null gives coalesce(null, 0) + 1 = 1.
        novo = linhas.isEmpty() ? 1 : linhas[0][0].toLongLong();
    });
    CODIGO_REMESSA = QString::number(novo);
    // CODIGO_REMESSA keeps the full 64-bit number, and the returned int is narrowed from it.
    return int(novo);
}

// An item is written only if it has a writer and was chosen. NaoCamara items are left out when
// tipoEntidade is 2, and SextoBimestre items are kept only for bimester 6.
bool TdmPAD::SeraEscrito(const ItemPAD &item, int tipoEntidade) const
{
    if (!item.escritor || !escolhas.itens.contains(item.nome))
        return false;
    if (item.condicao == ItemPAD::NaoCamara && tipoEntidade == 2)
        return false;
    return item.condicao != ItemPAD::SextoBimestre || escolhas.bimestre == 6;
}

// Returns 0 when no row matches. In single-entity mode a code that does not parse leaves codigo
// empty, and toLongLong gives 0, so the search is for EMPRESA = 0.
int TdmPAD::LeTipoEntidade()
{
    Consulta q(m_dm.conexao());
    if (escolhas.porGrupo) {
        q.abre(QStringLiteral("select TIPO from TABEMPRESA where tipo = 1 ") + FILTRO_EMPRESA.sql());
    } else {
        QString codigo;
        CodigoValido(escolhas.empresa, &codigo);
        q.abre(QStringLiteral("select TIPO, EMPRESA from TABEMPRESA where EMPRESA = ?"), {codigo.toLongLong()});
    }
    return q.proxima() ? int(q.inteiro(QStringLiteral("TIPO"))) : 0;
}

// The checks before any file: false (after their message) when the run must not go on.
void TdmPAD::ExecutaVerificacoes()
{
    // The code repair runs first, and its busy-row refusal or cancel ends the checks before
    // anything else is read.
    CorrigeCodigos();

    // The type is read after the repair, with the same lookup VerificaAnteriores uses.
    TIPO_ENTIDADE = LeTipoEntidade();
    Consulta q(m_dm.conexao());

    // LIST joins the ficha numbers below 7000 that have neither a PREREC nor a RECALP row, and
    // coalesce gives 'X' when there are none.
    q.abre(QStringLiteral("select coalesce(list(a.FICHA), 'X') as LISTA from RECDIS a left join PREREC b on b.CODRE = "
                          "a.CODRE left join RECALP c on c.FICHA = a.FICHA where a.FICHA < 7000 and "
                          "coalesce(b.CODRE, c.FICHA, 'X') = 'X' ")
           + Filtro(QStringLiteral("a")));
    const QString lista = q.proxima() ? q.texto(QStringLiteral("LISTA")) : QString();
    q.fecha();
    // 'X' and an empty text both mean no fichas were found. A list such as 12,15 refuses and names
    // those fichas.
    if (!lista.trimmed().isEmpty() && lista.trimmed() != QLatin1String("X")) {
        throw GeracaoRecusada(QStringLiteral("As seguintes Fichas da Receita: ") + lista
                                  + QStringLiteral(" estão sem Previsão ou Alteração de Previsão Orçamentária. Favor "
                                                   "informar a Alteração de Previsão Orçamentária no módulo Contas!"),
                              LocalGeracao::Nenhum);
    }

    // Only the TCE_4111 item needs this. Any condia_tce row up to the end date with no seq_sagres
    // refuses the run.
    if (escolhas.itens.contains(QStringLiteral("TCE_4111"))) {
        q.abre(QStringLiteral("select distinct sequencia from condia_tce where seq_sagres is null ")
               + FILTRO_EMPRESA.sql(QStringLiteral("condia_tce"), QStringLiteral("UG"))
               + QStringLiteral("and (DATAE <= '") + periodo.sqlFim() + QStringLiteral("') "));
        if (q.proxima()) {
            throw GeracaoRecusada(QStringLiteral("É necessário efetuar o acerto do sequencial contábil!!!") + kCr
                                      + QStringLiteral("No menu RELACIONAMENTO, clique no Botão \"Acerto "
                                                       "Seq.Contábil\"!"),
                                  LocalGeracao::Nenhum);
        }
        q.fecha();
        // The submission number is taken only after every check has passed, so a refused run
        // consumes none. The return value is unused here because CODIGO_REMESSA keeps it.
        IncrementaRemessa();
    }
}
