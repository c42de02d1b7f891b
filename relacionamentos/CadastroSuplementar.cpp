/*
 * Describes the TCERS_CADASTRO register and shows it in a grid. A fixed table of seven people
 * gives, for each one, a stored code column that points into DESFOR, plus the name column and
 * optional second column that the grid derives from that code. ColunasCadastro derives the stored
 * columns from that table, and the SELECT, the edit definition and the mandatory-field check all
 * use it. NomesCadastro caches entity names from tabempresa and people from DESFOR, keyed by
 * integer code. ModeloCadastro wraps an EdicaoGrade, adds the looked-up names as extra columns and
 * resets whenever the editing model changes. carrega must fill the cache before the grid can show
 * any names.
 */
#include "relacionamentos/CadastroSuplementar.h"

#include "common/funcoes.h"
#include "data/Consulta.h"

namespace {
// Column names shared by the stored-column list, the mandatory checks and the derived entity-name
// column.
const QString kSequencia = QStringLiteral("SEQUENCIA");
const QString kEmpresa = QStringLiteral("EMPRESA");
const QString kNomeEmpresa = QStringLiteral("NOME_EMPRESA");

// A stored code as the integer that keys the names; false for a null or a non-number.
bool Codigo(const QVariant &valor, qint64 &codigo)
{
    if (valor.isNull())
        return false;
    return CodigoInteiro(valor.toString(), &codigo);
}
} // namespace

// Seven entries, built once. In each entry the second string is the stored code column, the fourth
// the name column, and the next three the second column, its DESFOR source and its title; the last
// is the mandatory warning. The fourth entry leaves its second column, source and title empty, so
// the grid shows only its name.
const QList<PessoaCadastro> &PessoasCadastro()
{
    static const QList<PessoaCadastro> pessoas = {
        {QStringLiteral("btnPesq1"), QStringLiteral("CODIF_RESPENTE"),
         QStringLiteral("Nome do atual Titular Responsável pelo ente jurisdicionado"), QStringLiteral("NOME_RESPENTE"),
         QStringLiteral("CARGO_RESPENTE"), QStringLiteral("CARGO"), QStringLiteral("Cargo"),
         QStringLiteral("Informações do atual Titular Responsável pelo ente jurisdicionado deve ser informado!")},
        {QStringLiteral("btnPesq2"), QStringLiteral("CODIF_RESPENTE_EPOCA"),
         QStringLiteral("Nome do Titular Responsável pelo ente jurisdicionado na época das Informações"),
         QStringLiteral("NOME_RESPENTE_EPOCA"), QStringLiteral("CARGO_RESPENTE_EPOCA"), QStringLiteral("CARGO"),
         QStringLiteral("Cargo"),
         QStringLiteral("Informações do Titular Responsável pelo ente jurisdicionado na época das Informações deve "
                        "ser informado!")},
        {QStringLiteral("btnPesq3"), QStringLiteral("CODIF_EMPRESA_PREST"),
         QStringLiteral("Nome da Empresa Prestadora do Serviço de Informática"), QStringLiteral("NOME_EMPRESA_PREST"),
         QStringLiteral("TELEF_EMPRESA_PREST"), QStringLiteral("TELEF"), QStringLiteral("Telefone"),
         QStringLiteral("Informações da Empresa Prestadora do Serviço de Informática deve ser informado!")},
        {QStringLiteral("btnPesq4"), QStringLiteral("CODIF_RESPEMP_PREST"),
         QStringLiteral("Responsável pela Empresa Prestadora do Serviço de Informática"),
         QStringLiteral("NOME_RESPEMP_PREST"), QString(), QString(), QString(),
         QStringLiteral("Responsável pela Empresa Prestadora do Serviço de Informática  deve ser informado!")},
        {QStringLiteral("btnPesq5"), QStringLiteral("CODIF_RESPGERADADOS"),
         QStringLiteral("Nome do Responsável pela geração dos Dados e Informações"),
         QStringLiteral("NOME_RESPGERADADOS"), QStringLiteral("CARGO_RESPGERADADOS"), QStringLiteral("CARGO"),
         QStringLiteral("Cargo"),
         QStringLiteral("Informações  do Responsável pela geração dos Dados e Informações deve ser informado!")},
        {QStringLiteral("btnPesq6"), QStringLiteral("CODIF_CONTABILISTA"),
         QStringLiteral("Nome do Contabilista responsável pelos Dados e Informações "),
         QStringLiteral("NOME_CONTABILISTA"), QStringLiteral("CRC_CONTABILISTA"), QStringLiteral("CRCINSC"),
         QStringLiteral("CRC"),
         QStringLiteral("Informações  do Contabilista responsável pelos Dados e Informações deve ser informado!")},
        {QStringLiteral("btnPesq7"), QStringLiteral("CODIF_CONTRINT"),
         QStringLiteral("Nome do Responsável pelo Controle Interno"), QStringLiteral("NOME_CONTRINT"),
         QStringLiteral("CARGO_CONTRINT"), QStringLiteral("CARGO"), QStringLiteral("Cargo"),
         QStringLiteral("Informações do Responsável pelo Controle Interno deve ser informado!")},
    };
    return pessoas;
}

// The stored columns in order: SEQUENCIA, EMPRESA, the seven code columns, then OBS and OBS30,
// eleven in all. Names and cargos are never stored here; they come from the codes.
const QStringList &ColunasCadastro()
{
    static const QStringList colunas = [] {
        QStringList c = {kSequencia, kEmpresa};
        for (const PessoaCadastro &p : PessoasCadastro())
            c.append(p.campoCodigo);
        c.append({QStringLiteral("OBS"), QStringLiteral("OBS30")});
        return c;
    }();
    return colunas;
}

// An empty result means the column is not mandatory, as for OBS, OBS30 and any name not in the
// register.
QString AvisoObrigatorio(const QString &coluna)
{
    if (coluna == kSequencia)
        return QStringLiteral("Sequência deve ser informado!");
    if (coluna == kEmpresa)
        return QStringLiteral("Entidade deve ser informada!");
    for (const PessoaCadastro &p : PessoasCadastro())
        if (p.campoCodigo == coluna)
            return p.aviso;
    return QString();
}

// Walks the columns in ColunasCadastro order, so a row missing both SEQUENCIA and EMPRESA reports
// SEQUENCIA. A column absent from `valores` counts as empty. Returns an empty string when every
// mandatory column is filled.
QString PrimeiroObrigatorioVazio(const QHash<QString, QVariant> &valores)
{
    for (const QString &coluna : ColunasCadastro()) {
        if (AvisoObrigatorio(coluna).isEmpty())
            continue;
        const QVariant v = valores.value(coluna);
        if (v.isNull() || v.toString().isEmpty())
            return coluna;
    }
    return QString();
}

// Rows are keyed by SEQUENCIA alone. Only the two observation columns get length limits: 1024 and
// 30 characters.
DefinicaoEdicao DefinicaoCadastro()
{
    DefinicaoEdicao d;
    d.tabela = QStringLiteral("TCERS_CADASTRO");
    d.chaves = {kSequencia};
    // The sequence may be changed too: the row is still found by every value as read.
    d.editaveis = ColunasCadastro();
    d.tamanhos = {{QStringLiteral("OBS"), 1024}, {QStringLiteral("OBS30"), 30}};
    d.permiteInclusao = true;
    return d;
}

// Selects the columns in the same order as ColunasCadastro, sorted by sequence.
QString SelectCadastro()
{
    return QStringLiteral("SELECT ") + ColunasCadastro().join(QStringLiteral(", "))
           + QStringLiteral(" FROM TCERS_CADASTRO ORDER BY SEQUENCIA");
}

// Maps the DESFOR column named as a second column's source to the cached field; an unknown source
// gives an empty string.
QString NomesCadastro::Pessoa::campo(const QString &origem) const
{
    if (origem == QLatin1String("NOME"))
        return nome;
    if (origem == QLatin1String("CARGO"))
        return cargo;
    if (origem == QLatin1String("TELEF"))
        return telef;
    if (origem == QLatin1String("CRCINSC"))
        return crcinsc;
    return QString();
}

// Both maps are cleared first, so a reload drops codes that no longer appear.
void NomesCadastro::carrega(Conexao &conexao)
{
    m_empresas.clear();
    m_pessoas.clear();
    Consulta e(conexao);
    e.abre(QStringLiteral("select empresa, nome from tabempresa"));
    while (e.proxima())
        m_empresas.insert(e.inteiro(QStringLiteral("EMPRESA")), e.texto(QStringLiteral("NOME")));

    // Only the suppliers the register points to: DESFOR holds every creditor of the suite.
    QStringList codigos;
    // Builds "C.CODIF_RESPENTE, C.CODIF_RESPENTE_EPOCA, ...", so the subquery keeps a DESFOR row
    // whose CODIF equals any of the seven code columns in any register row.
    for (const PessoaCadastro &p : PessoasCadastro())
        codigos.append(QStringLiteral("C.") + p.campoCodigo);
    Consulta d(conexao);
    d.abre(QStringLiteral("select D.codif, D.nome, D.cargo, D.telef, D.crcinsc from desfor D where exists "
                          "(select 1 from TCERS_CADASTRO C where D.CODIF in (%1))")
               .arg(codigos.join(QStringLiteral(", "))));
    while (d.proxima())
        m_pessoas.insert(d.inteiro(QStringLiteral("CODIF")),
                         {d.texto(QStringLiteral("NOME")), d.texto(QStringLiteral("CARGO")),
                          d.texto(QStringLiteral("TELEF")), d.texto(QStringLiteral("CRCINSC"))});
}

// Does nothing for a null or non-numeric code, or for one already cached, so each new code costs
// one query. A code DESFOR lacks stays uncached, so the next call queries again.
void NomesCadastro::garantePessoa(Conexao &conexao, const QVariant &codif)
{
    qint64 codigo = 0;
    if (!Codigo(codif, codigo) || m_pessoas.contains(codigo))
        return;
    Consulta d(conexao);
    d.abre(QStringLiteral("select codif, nome, cargo, telef, crcinsc from desfor where codif = ?"), {codigo});
    if (d.proxima())
        m_pessoas.insert(codigo, {d.texto(QStringLiteral("NOME")), d.texto(QStringLiteral("CARGO")),
                                  d.texto(QStringLiteral("TELEF")), d.texto(QStringLiteral("CRCINSC"))});
}

// An invalid or unknown entity code gives an empty name, so the grid cell shows blank.
QString NomesCadastro::nomeEmpresa(const QVariant &empresa) const
{
    qint64 codigo = 0;
    return Codigo(empresa, codigo) ? m_empresas.value(codigo) : QString();
}

// An invalid or unknown code gives an empty Pessoa, whose name and second field are all empty.
NomesCadastro::Pessoa NomesCadastro::pessoa(const QVariant &codif) const
{
    qint64 codigo = 0;
    return Codigo(codif, codigo) ? m_pessoas.value(codigo) : Pessoa{};
}

ModeloCadastro::ModeloCadastro(EdicaoGrade *edicao, const NomesCadastro *nomes, QObject *pai)
    : QAbstractTableModel(pai), m_edicao(edicao), m_nomes(nomes)
{
    // Few rows: any change of the register redraws the grid.
    connect(edicao, &QAbstractItemModel::modelReset, this, &ModeloCadastro::atualiza);
    connect(edicao, &QAbstractItemModel::rowsInserted, this, &ModeloCadastro::atualiza);
    connect(edicao, &QAbstractItemModel::rowsRemoved, this, &ModeloCadastro::atualiza);
    // The editing model's columns differ from these, and the names are derived from the codes, so
    // each changed row range is repainted across every column here.
    connect(edicao, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &a, const QModelIndex &b) {
        Q_EMIT dataChanged(index(a.row(), 0), index(b.row(), columnCount() - 1));
    });
}

// SEQUENCIA, EMPRESA and the entity name, then for each person the name column and, when present,
// the second column: 3 + 7 + 6 = 16 columns with the table above.
const QList<QPair<QString, QString>> &ModeloCadastro::Colunas()
{
    static const QList<QPair<QString, QString>> colunas = [] {
        QList<QPair<QString, QString>> c = {{kSequencia, QStringLiteral("Sequência")},
                                            {kEmpresa, QStringLiteral("Entidade")},
                                            {kNomeEmpresa, QStringLiteral("Nome")}};
        for (const PessoaCadastro &p : PessoasCadastro()) {
            c.append({p.campoNome, p.rotulo});
            if (!p.campoSegundo.isEmpty())
                c.append({p.campoSegundo, p.tituloSegundo});
        }
        return c;
    }();
    return colunas;
}

// Stored columns come back as they are. For example, "CARGO_RESPENTE" is looked up as the cached
// CARGO of the person whose code sits in CODIF_RESPENTE. An unknown column gives an invalid
// QVariant.
QVariant ModeloCadastro::Valor(const QHash<QString, QVariant> &valores, const NomesCadastro &nomes,
                               const QString &campo)
{
    if (valores.contains(campo) || ColunasCadastro().contains(campo))
        return valores.value(campo);
    if (campo == kNomeEmpresa)
        return nomes.nomeEmpresa(valores.value(kEmpresa));
    for (const PessoaCadastro &p : PessoasCadastro()) {
        if (campo == p.campoNome)
            return nomes.pessoa(valores.value(p.campoCodigo)).nome;
        if (!p.campoSegundo.isEmpty() && campo == p.campoSegundo)
            return nomes.pessoa(valores.value(p.campoCodigo)).campo(p.origemSegundo);
    }
    return {};
}

// Copies all eleven stored columns of the row first, so a derived column can find the code it is
// looked up by.
QVariant ModeloCadastro::Valor(const EdicaoGrade &edicao, const NomesCadastro &nomes, int linha, const QString &campo)
{
    QHash<QString, QVariant> valores;
    for (const QString &c : ColunasCadastro())
        valores.insert(c, edicao.valor(linha, c));
    return Valor(valores, nomes, campo);
}

int ModeloCadastro::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : m_edicao->rowCount();
}

int ModeloCadastro::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(Colunas().size());
}

QVariant ModeloCadastro::data(const QModelIndex &indice, int papel) const
{
    // Only the display role is served; a column past the list gives nothing.
    if (!indice.isValid() || papel != Qt::DisplayRole || indice.column() >= Colunas().size())
        return {};
    return Valor(*m_edicao, *m_nomes, indice.row(), Colunas().at(indice.column()).first);
}

QVariant ModeloCadastro::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < Colunas().size())
        return Colunas().at(secao).second;
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

// An empty reset pair makes views re-read every row and column; cheap because the register holds
// few rows.
void ModeloCadastro::atualiza()
{
    beginResetModel();
    endResetModel();
}
