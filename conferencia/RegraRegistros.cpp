/*
 * Provides the shared machinery of the record rules. Chave builds a key from field values, and
 * ConfereReferencias compares the keys of a referring file with those its destination files list.
 * RegraRegistros runs a check either on a folder's set or on records supplied from elsewhere. Over
 * a set, each read opens the file again through LeitorArquivo and hands every record to the check,
 * wrapped in Campos with trailing spaces removed.
 */
#include "conferencia/RegraRegistros.h"

#include <QMap>
#include <algorithm>
#include <QSet>

// The values of some fields of a record, joined as one key.
QString Chave(const CamposLidos &r, const QStringList &campos)
{
    QStringList partes;
    for (const QString &c : campos)
        partes.append(r.texto(c));
    // Fields "01" and "002" give "01.002".
    return partes.join(QLatin1Char('.'));
}

// Every code of the referring file missing from its list: one finding per code, with how many
// records use it and the first of them.
void ConfereReferencias(const LeituraConjunto &leitura, const QString &origem, const QList<Referencia> &referencias,
                        QList<Achado> &achados)
{
    // Every destination is read before the referring file, one code set per reference. A
    // destination absent from the set would leave its set empty; the PAD and LicitaCon rules list
    // each destination among the files they need.
    QList<QSet<QString>> listas;
    for (const Referencia &ref : referencias) {
        QSet<QString> codigos;
        leitura(ref.destino, [&](const CamposLidos &r) { codigos.insert(Chave(r, ref.camposDestino)); });
        listas.append(codigos);
    }
    struct Falta
    {
        int primeira = 0;
        int vezes = 0;
        QStringList partes; // of the first record
    };
    QList<QMap<QString, Falta>> faltas(referencias.size());
    leitura(origem, [&](const CamposLidos &r) {
        for (qsizetype i = 0; i < referencias.size(); ++i) {
            QString valor = Chave(r, referencias.at(i).campos);
            // For an optional reference, a record with any blank part (leading spaces included) is
            // skipped for that reference alone, before any adjustment.
            if (referencias.at(i).opcional && std::any_of(referencias.at(i).campos.cbegin(), referencias.at(i).campos.cend(),
                                                          [&r](const QString &c) { return r.texto(c).trimmed().isEmpty(); }))
                continue;
            if (referencias.at(i).ajusta)
                valor = referencias.at(i).ajusta(valor);
            if (listas.at(i).contains(valor))
                continue;
            // Missing codes are grouped under the adjusted value in a QMap, so the findings come
            // out in code order; the parts kept are the record's own, unadjusted ones.
            Falta &f = faltas[i][valor];
            if (f.vezes++ == 0) {
                f.primeira = r.linha();
                for (const QString &c : referencias.at(i).campos)
                    f.partes.append(r.texto(c));
            }
        }
    });
    for (qsizetype i = 0; i < referencias.size(); ++i) {
        const Referencia &ref = referencias.at(i);
        for (auto f = faltas.at(i).cbegin(); f != faltas.at(i).cend(); ++f)
            achados.append({origem, f->primeira, QStringLiteral("REFERENCIA"),
                            ref.descricao + QLatin1Char(' ') + (ref.mostra ? ref.mostra(f->partes) : f.key())
                                + QStringLiteral(" de ") + origem
                                + QStringLiteral(" (%1 registro%2) não consta de ")
                                      .arg(f->vezes)
                                      .arg(f->vezes == 1 ? QString() : QStringLiteral("s"))
                                + ref.destino + QLatin1Char('.')});
    }
}

namespace {
// A record of the reader as the checks read it.
class Campos : public CamposLidos
{
public:
    explicit Campos(const RegistroLido &registro) : m_registro(registro) {}
    QString texto(QStringView campo) const override
    {
        // Only trailing spaces are removed: "0012  " reads as "0012", while "  12" stays as it is.
        QString t = m_registro.texto(campo);
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return t;
    }
    // An amount the reader cannot give counts as 0.
    qint64 centavos(QStringView campo) const override { return m_registro.centavos(campo).value_or(0); }
    int linha() const override { return m_registro.linha(); }

private:
    const RegistroLido &m_registro;
};
} // namespace

RegraRegistros::RegraRegistros(QString codigo, QString mensagem, QString solucao, QStringList arquivos, Verificacao verificacao)
    : m_codigo(std::move(codigo)), m_mensagem(std::move(mensagem)), m_solucao(std::move(solucao)),
      m_arquivos(std::move(arquivos)), m_verificacao(std::move(verificacao))
{
}

void RegraRegistros::verifica(const LeituraConjunto &leitura, const ContextoRegras &contexto, QList<Achado> &achados) const
{
    m_verificacao(leitura, contexto, achados);
}

void RegraRegistros::verifica(const ConjuntoArquivos &conjunto, QList<Achado> &achados) const
{
    const LeituraConjunto leitura = [&conjunto](const QString &arquivo, const std::function<void(const CamposLidos &)> &faz) {
        if (!conjunto.tem(arquivo))
            return false;
        // A file that does not read is the reading check's finding: its records count as absent.
        LeitorArquivo leitor(conjunto.caminho(arquivo), conjunto.contextoPAD());
        if (!leitor.abre())
            return true;
        RegistroLido r;
        // Each call reads its file from the start, so a check that reads a file twice parses it
        // twice.
        while (leitor.proximo(r))
            faz(Campos(r));
        return true;
    };
    ContextoRegras contexto;
    contexto.rubricaZeros = conjunto.contextoPAD().rubricaZeros;
    // The year comes from the header of the rule's first file; it stays empty when that file does
    // not open or its header is not read.
    LeitorArquivo primeiro(conjunto.caminho(m_arquivos.value(0)), conjunto.contextoPAD());
    if (primeiro.abre() && primeiro.cabecalho().lido)
        contexto.exercicio = QString::number(primeiro.cabecalho().ano);
    m_verificacao(leitura, contexto, achados);
}

