/*
 * Implements the editable grid: carrega reads a SELECT into rows that keep each value as read
 * (lidos) beside the value shown (atuais). setData changes only atuais, after trimming the text,
 * turning empty text into null and asking the validator. grava turns each changed row into an
 * INSERT, a DELETE or an UPDATE inside one ComTransacaoCurta, and only once that returns does it
 * copy atuais over lidos and drop the deleted rows. recarregaMantendo reloads and puts kept edits
 * back by key, and ReportaFalhaGravacao turns a failed result into a message.
 */
#include "relacionamentos/EdicaoGrade.h"

#include "common/Mensagens.h"
#include "data/TrataErros.h"
#include "data/Consulta.h"
#include "data/TransacaoCurta.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

namespace {

// Table and column names come from the code, never from the user; checked anyway, since
// they are the only part of the statements not bound.
const QString &Identificador(const QString &nome)
{
    // A name must start with a letter or underscore, followed only by letters, digits, underscore
    // or dollar: "CODIF" passes, while "A B" or "X;Y" throws ErroBanco before any statement is
    // built.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!valido.match(nome).hasMatch())
        throw ErroBanco(QStringLiteral("Nome inválido de tabela ou coluna: ") + nome);
    return nome;
}

// A value as the text TransacaoCurta binds: null stays null, an empty text stays empty.
QString TextoParametro(const QVariant &valor)
{
    if (valor.isNull())
        return QString();
    QString texto;
    // Dates are written as yyyy-MM-dd and date-times with milliseconds, so the text is the same
    // whatever the locale.
    switch (valor.metaType().id()) {
    case QMetaType::QDate:
        texto = valor.toDate().toString(Qt::ISODate);
        break;
    case QMetaType::QDateTime:
        texto = valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        break;
    default:
        texto = valor.toString();
    }
    // A null text from a non-null value, such as a conversion that yields nothing, is sent as an
    // empty string rather than as null.
    return texto.isNull() ? QStringLiteral("") : texto;
}

// A cell that two values leave unchanged (a number read back as text compares equal).
bool Iguais(const QVariant &a, const QVariant &b)
{
    // A null equals only another null; any other pair is compared by its bound text, so the
    // integer 5 and the text "5" are equal.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return TextoParametro(a) == TextoParametro(b);
}

// Thrown inside the transaction to undo it: the row no longer is as it was read.
struct LinhaNaoLocalizada
{
    // The model row being written; encontradas is how many rows the statement touched, where 0
    // becomes Conflito and more than 1 becomes VariasLinhas.
    int linha;
    int encontradas;
};
} // namespace

EdicaoGrade::EdicaoGrade(DefinicaoEdicao definicao, QObject *pai) : QAbstractTableModel(pai), m_def(std::move(definicao))
{
    // Checks the table name when the model is built, so a bad definition throws before any read.
    Identificador(m_def.tabela);
}

void EdicaoGrade::carrega(Conexao &conexao, const QString &sql, const QVariantList &parametros)
{
    Consulta q(conexao);
    q.abre(sql, parametros);
    QStringList campos;
    const QSqlRecord registro = q.registro();
    for (int i = 0; i < registro.count(); ++i)
        campos.append(registro.fieldName(i).toUpper());
    QVector<Linha> linhas;
    while (q.proxima()) {
        Linha linha;
        for (int i = 0; i < campos.size(); ++i)
            linha.lidos.append(q.valorIndice(i));
        // A loaded row starts with atuais equal to lidos; it counts as changed only once they
        // differ.
        linha.atuais = linha.lidos;
        linhas.append(linha);
    }
    beginResetModel();
    m_campos = campos;
    m_linhas = std::move(linhas);
    // Until the first load, adicionaLinha refuses to add rows.
    m_aberta = true;
    endResetModel();
}

void EdicaoGrade::recarregaMantendo(Conexao &conexao, const QString &sql, const QVariantList &parametros,
                                    const std::function<bool(int linha)> &mantem)
{
    // Key of a row, as read, to find it again after the read.
    const auto chaveDe = [this](const Linha &l) {
        QStringList partes;
        for (const QString &c : m_def.chaves) {
            const int i = coluna(c);
            // A key column missing from the result adds an empty part instead of failing.
            partes.append(i < 0 ? QString() : TextoParametro(l.lidos.at(i)));
        }
        // Parts are joined with the unit separator 0x1f so that keys such as "1","23" and "12","3"
        // stay distinct.
        return partes.join(QChar(0x1f));
    };
    struct Edicao
    {
        QHash<int, QPair<QVariant, QVariant>> celulas; // column: value as read, value typed
        bool excluida = false;
    };
    QHash<QString, Edicao> edicoes;
    const QStringList campos = m_campos;
    for (int i = 0; i < m_linhas.size(); ++i) {
        // Only saved rows with edits that mantem accepts are remembered; new rows are not, so the
        // reload drops them.
        if (nova(i) || !alterada(i) || !mantem(i))
            continue;
        const Linha &l = m_linhas.at(i);
        Edicao e;
        e.excluida = l.excluida;
        for (int c = 0; c < campos.size(); ++c)
            if (!Iguais(l.atuais.at(c), l.lidos.at(c)) || l.atuais.at(c).isNull() != l.lidos.at(c).isNull())
                e.celulas.insert(c, {l.lidos.at(c), l.atuais.at(c)});
        // Edits are indexed by the key as read, so a row whose key the user changed is still found
        // again.
        edicoes.insert(chaveDe(l), e);
    }
    carrega(conexao, sql, parametros);
    // If the reload returns other columns, the remembered column indexes no longer apply, so every
    // edit is dropped.
    if (edicoes.isEmpty() || m_linhas.isEmpty() || m_campos != campos)
        return;
    for (Linha &l : m_linhas) {
        const auto achada = edicoes.constFind(chaveDe(l));
        if (achada == edicoes.cend())
            continue;
        // An edit goes back only over the value it was made on: what another user saved in
        // the meantime shows instead of being silently overwritten by the next save.
        for (auto c = achada->celulas.cbegin(); c != achada->celulas.cend(); ++c) {
            const QVariant &base = c.value().first;
            // Example: read "A", typed "B". If the reload reads "A" again, "B" goes back into the
            // cell; if it reads "C", the cell shows "C" and the edit is lost.
            if (Iguais(l.lidos.at(c.key()), base) && l.lidos.at(c.key()).isNull() == base.isNull())
                l.atuais[c.key()] = c.value().second;
        }
        // The deletion mark is restored even when some of the row's cells lost their edits.
        l.excluida = achada->excluida;
    }
    // The return above guarantees at least one row, so index(rowCount() - 1, …) is valid.
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int EdicaoGrade::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int EdicaoGrade::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_campos.size());
}

QVariant EdicaoGrade::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= m_linhas.size() || indice.column() >= m_campos.size())
        return {};
    if (papel == Qt::DisplayRole || papel == Qt::EditRole)
        return m_linhas.at(indice.row()).atuais.at(indice.column());
    return {};
}

bool EdicaoGrade::editavel(int linha, int coluna) const
{
    if (linha < 0 || linha >= m_linhas.size() || coluna < 0 || coluna >= m_campos.size())
        return false;
    const QString &nome = m_campos.at(coluna);
    // Key columns are editable only in new rows. A saved row keeps its key and is located on save
    // by its values as read.
    if (nova(linha))
        return m_def.chaves.contains(nome) || m_def.editaveis.contains(nome);
    return m_def.editaveis.contains(nome);
}

Qt::ItemFlags EdicaoGrade::flags(const QModelIndex &indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (indice.isValid() && editavel(indice.row(), indice.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool EdicaoGrade::setData(const QModelIndex &indice, const QVariant &valor, int papel)
{
    if (papel != Qt::EditRole || !indice.isValid() || !editavel(indice.row(), indice.column()))
        return false;
    QVariant novo = valor;
    if (novo.metaType().id() == QMetaType::QString) {
        QString texto = novo.toString();
        // A column without an entry in tamanhos (0) is not trimmed; with 3, "ABCD" becomes "ABC".
        const int tamanho = m_def.tamanhos.value(m_campos.at(indice.column()), 0);
        if (tamanho > 0)
            texto.truncate(tamanho);
        // Empty text is stored as null, so clearing a cell writes NULL rather than ''.
        novo = texto.isEmpty() ? QVariant() : QVariant(texto);
    }
    QVariant &celula = m_linhas[indice.row()].atuais[indice.column()];
    if (Iguais(celula, novo) && celula.isNull() == novo.isNull())
        return true;
    // A rejected value returns false and leaves the old value in the cell.
    if (m_validador && !m_validador(indice.row(), m_campos.at(indice.column()), novo))
        return false;
    m_linhas[indice.row()].atuais[indice.column()] = novo;
    Q_EMIT dataChanged(index(indice.row(), 0), index(indice.row(), columnCount() - 1));
    // Emitted only here, so a reload or carrega never looks like a typed edit.
    Q_EMIT valorEditado(indice.row(), m_campos.at(indice.column()));
    return true;
}

QVariant EdicaoGrade::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < m_campos.size())
        return m_campos.at(secao);
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

int EdicaoGrade::coluna(const QString &nome) const
{
    // Returns -1 for a name that is not among the loaded columns.
    return int(m_campos.indexOf(nome.toUpper()));
}

QVariant EdicaoGrade::valor(int linha, const QString &nome) const
{
    const int c = coluna(nome);
    if (c < 0 || linha < 0 || linha >= m_linhas.size())
        return {};
    return m_linhas.at(linha).atuais.at(c);
}

QVariant EdicaoGrade::valorLido(int linha, const QString &nome) const
{
    const int c = coluna(nome);
    // New rows have no values as read, so they yield a null.
    if (c < 0 || linha < 0 || linha >= m_linhas.size() || nova(linha))
        return {};
    return m_linhas.at(linha).lidos.at(c);
}

bool EdicaoGrade::defineValor(int linha, const QString &nome, const QVariant &valor)
{
    // Goes through setData, so trimming, the validator and valorEditado apply; an unknown field
    // gives column -1, an invalid index, and false.
    return setData(index(linha, coluna(nome)), valor);
}

bool EdicaoGrade::nova(int linha) const
{
    // A row with no read values is a new row, added by adicionaLinha.
    return linha >= 0 && linha < m_linhas.size() && m_linhas.at(linha).lidos.isEmpty();
}

bool EdicaoGrade::vazia(const Linha &linha) const
{
    return std::all_of(linha.atuais.cbegin(), linha.atuais.cend(), [](const QVariant &v) { return v.isNull(); });
}

bool EdicaoGrade::alterada(int linha) const
{
    if (linha < 0 || linha >= m_linhas.size())
        return false;
    const Linha &l = m_linhas.at(linha);
    // A row marked for deletion always counts as changed, even if its cells equal what was read.
    if (l.excluida)
        return true;
    // A new row left blank is dropped, as an append the user never filled in.
    if (l.lidos.isEmpty())
        return !vazia(l);
    for (int c = 0; c < l.atuais.size(); ++c)
        if (!Iguais(l.atuais.at(c), l.lidos.at(c)))
            return true;
    return false;
}

bool EdicaoGrade::temAlteracoes() const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (alterada(i))
            return true;
    return false;
}

int EdicaoGrade::adicionaLinha()
{
    if (!m_def.permiteInclusao || !m_aberta)
        return -1;
    const int n = int(m_linhas.size());
    beginInsertRows(QModelIndex(), n, n);
    Linha linha;
    // The new row has one null per column and an empty lidos; lidos is what marks it as new.
    for (int c = 0; c < m_campos.size(); ++c)
        linha.atuais.append(QVariant());
    m_linhas.append(linha);
    endInsertRows();
    return n;
}

bool EdicaoGrade::excluiLinha(int linha)
{
    if (linha < 0 || linha >= m_linhas.size())
        return false;
    // A row never saved has nothing to delete in the database, so it leaves the model at once.
    if (nova(linha)) {
        beginRemoveRows(QModelIndex(), linha, linha);
        m_linhas.remove(linha);
        endRemoveRows();
        return true;
    }
    // A saved row stays visible with only the mark set; grava issues its DELETE.
    m_linhas[linha].excluida = true;
    Q_EMIT dataChanged(index(linha, 0), index(linha, columnCount() - 1));
    return true;
}

bool EdicaoGrade::excluida(int linha) const
{
    return linha >= 0 && linha < m_linhas.size() && m_linhas.at(linha).excluida;
}

void EdicaoGrade::descartaAlteracoes()
{
    beginResetModel();
    QVector<Linha> lidas;
    for (Linha &l : m_linhas)
        if (!l.lidos.isEmpty()) {
            l.atuais = l.lidos;
            l.excluida = false;
            lidas.append(l);
        }
    m_linhas = std::move(lidas);
    endResetModel();
}

QString EdicaoGrade::chave(int linha) const
{
    QStringList partes;
    for (const QString &c : m_def.chaves) {
        // A new row is named by its typed values and a saved row by its values as read, which is
        // the row the database knows. Example: key columns with 1 and 101 give "1 / 101".
        const QVariant v = nova(linha) ? valor(linha, c) : valorLido(linha, c);
        partes.append(TextoParametro(v));
    }
    return partes.join(QStringLiteral(" / "));
}

QStringList EdicaoGrade::colunasLocalizacao() const
{
    // With no localizacao, every loaded column must still hold its read value for the row to be
    // found.
    return m_def.localizacao.isEmpty() ? m_campos : m_def.localizacao;
}

QString EdicaoGrade::condicoesLocalizacao(const Linha &linha, QStringList &parametros) const
{
    QStringList condicoes;
    for (const QString &nome : colunasLocalizacao()) {
        const int c = coluna(nome);
        // A location column absent from the result is skipped and adds no condition.
        if (c < 0)
            continue;
        if (linha.lidos.at(c).isNull()) {
            // A null read value needs IS NULL, because "= ?" bound to null never matches.
            condicoes.append(Identificador(m_campos.at(c)) + QStringLiteral(" IS NULL"));
        } else {
            condicoes.append(Identificador(m_campos.at(c)) + QStringLiteral(" = ?"));
            // Parameters are appended in the order of the conditions. The caller must have added
            // the SET values first, since those placeholders come earlier in the statement.
            parametros.append(TextoParametro(linha.lidos.at(c)));
        }
    }
    return condicoes.join(QStringLiteral(" AND "));
}

ResultadoGravacao EdicaoGrade::grava(QSqlDatabase &banco)
{
    ResultadoGravacao r;
    // Changed rows are collected before the transaction, and this list is also what marks rows as
    // saved after the commit.
    QVector<int> alteradas;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (alterada(i))
            alteradas.append(i);
    if (alteradas.isEmpty())
        return r;

    const QString tabela = Identificador(m_def.tabela);
    // Holds the row being written, so that a database error names it in the result.
    int atual = -1;
    const auto falha = [&](ResultadoGravacao::Situacao situacao, int linha, const QString &mensagem) {
        r.situacao = situacao;
        r.linha = linha;
        r.chave = linha >= 0 ? chave(linha) : QString();
        r.mensagem = mensagem;
        return r;
    };
    try {
        ComTransacaoCurta(banco, [&](TransacaoCurta &t) {
            for (int i : alteradas) {
                atual = i;
                const Linha &l = m_linhas.at(i);
                QStringList parametros;
                QString sql;
                if (l.lidos.isEmpty()) {
                    QStringList colunas, marcas;
                    for (int c = 0; c < m_campos.size(); ++c) {
                        // Null columns are left out of the INSERT, so a blank row never reaches
                        // this point (alterada skips it).
                        if (l.atuais.at(c).isNull())
                            continue;
                        colunas.append(Identificador(m_campos.at(c)));
                        marcas.append(QStringLiteral("?"));
                        parametros.append(TextoParametro(l.atuais.at(c)));
                    }
                    sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
                    t.executa(sql, parametros);
                    continue;
                }
                if (l.excluida) {
                    sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabela, condicoesLocalizacao(l, parametros));
                    const int n = t.executa(sql, parametros);
                    // A DELETE must hit exactly one row; any other count throws, which undoes the
                    // transaction.
                    if (n != 1)
                        throw LinhaNaoLocalizada{i, n};
                    continue;
                }
                QStringList atribuicoes;
                for (int c = 0; c < m_campos.size(); ++c) {
                    // Only changed columns go into SET. An unmarked saved row here differs in at
                    // least one cell, or alterada would not have listed it.
                    if (Iguais(l.atuais.at(c), l.lidos.at(c)))
                        continue;
                    atribuicoes.append(Identificador(m_campos.at(c)) + QStringLiteral(" = ?"));
                    parametros.append(TextoParametro(l.atuais.at(c)));
                }
                sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                          .arg(tabela, atribuicoes.join(QStringLiteral(", ")), condicoesLocalizacao(l, parametros));
                const int n = t.executa(sql, parametros);
                if (n != 1)
                    throw LinhaNaoLocalizada{i, n};
            }
        });
    } catch (const LinhaNaoLocalizada &e) {
        // The transaction is already undone, so every edit is still on screen and the save can be
        // retried.
        return falha(e.encontradas == 0 ? ResultadoGravacao::Conflito : ResultadoGravacao::VariasLinhas, e.linha,
                     QString());
    } catch (const ErroRegistroOcupado &e) {
        return falha(ResultadoGravacao::Ocupado, atual, e.mensagem());
    } catch (const ErroTransacao &e) {
        // A conflict that outlasted the retries is a row someone keeps changing.
        return falha(e.tipo() == ErroTransacao::Conflito || e.tipo() == ErroTransacao::EsperaEsgotada
                         ? ResultadoGravacao::Ocupado
                         : ResultadoGravacao::Recusado,
                     atual, e.mensagem());
    } catch (const ErroBanco &e) {
        return falha(ResultadoGravacao::Recusado, atual, e.mensagem());
    }

    // Committed: what is on screen is now what the database holds.
    for (int i : alteradas)
        m_linhas[i].lidos = m_linhas.at(i).atuais;
    QVector<Linha> restantes;
    for (const Linha &l : m_linhas)
        if (!l.lidos.isEmpty() && !l.excluida)
            restantes.append(l);
    // A full reset is needed only when deleted rows leave the model; otherwise repainting the
    // values is enough.
    if (restantes.size() != m_linhas.size()) {
        beginResetModel();
        m_linhas = std::move(restantes);
        endResetModel();
    } else if (!m_linhas.isEmpty()) {
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    r.situacao = ResultadoGravacao::Gravado;
    // Counts rows, one statement per row, whether inserted, updated or deleted.
    r.aplicadas = int(alteradas.size());
    return r;
}

void ReportaFalhaGravacao(const ResultadoGravacao &resultado, Conexao *conexao, const QString &comoReler)
{
    const QString registro = QStringLiteral("O registro \"%1\" ").arg(resultado.chave);
    const QString mantidas =
        QStringLiteral("Nada foi gravado e as suas alterações continuam na tela.");
    switch (resultado.situacao) {
    case ResultadoGravacao::Recusado:
        // The server's text goes to the translator of database messages instead of being shown as
        // it is.
        TraduzErroBanco(resultado.mensagem, conexao);
        break;
    case ResultadoGravacao::Conflito:
        MostraMensagem(QStringLiteral("Atenção"),
                       registro + QStringLiteral("foi alterado ou excluído por outro usuário depois de ser lido.")
                           + kCr + kCr + mantidas + kCr + kCr
                           + (comoReler.isEmpty() ? QStringLiteral("Para ver os valores atuais, filtre novamente "
                                                                   "(as alterações não gravadas serão descartadas).")
                                                  : comoReler),
                       Icone::Aviso);
        break;
    case ResultadoGravacao::Ocupado:
        MostraMensagem(QStringLiteral("Atenção"),
                       registro + QStringLiteral("está em uso por outro usuário.") + kCr + kCr + mantidas + kCr
                           + kCr + QStringLiteral("Tente gravar novamente em instantes."),
                       Icone::Aviso);
        break;
    case ResultadoGravacao::VariasLinhas:
        MostraMensagem(QStringLiteral("Atenção"),
                       registro + QStringLiteral("não pôde ser identificado: há mais de um registro com os mesmos "
                                                 "valores.")
                           + kCr + kCr + mantidas,
                       Icone::Aviso);
        break;
    case ResultadoGravacao::Gravado:
    // A successful save or one with nothing to write shows nothing.
    case ResultadoGravacao::SemAlteracoes:
        break;
    }
}
