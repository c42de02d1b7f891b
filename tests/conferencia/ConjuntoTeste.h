#pragma once
// A file set held in memory for the rule tests: each file a list of records, each record its
// fields by layout name (amounts in cents).
#include "conferencia/RegraRegistros.h"

#include <QHash>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

namespace conjunto_teste {
using Campos = QHash<QString, QString>;
using Conjunto = QMap<QString, QList<Campos>>;

class Registro : public CamposLidos
{
public:
    Registro(const Campos &campos, int linha) : m_campos(campos), m_linha(linha) {}
    QString texto(QStringView campo) const override { return m_campos.value(campo.toString()); }
    qint64 centavos(QStringView campo) const override { return m_campos.value(campo.toString()).toLongLong(); }
    int linha() const override { return m_linha; }

private:
    Campos m_campos;
    int m_linha;
};

inline LeituraConjunto Leitura(const Conjunto &conjunto)
{
    return [&conjunto](const QString &arquivo, const std::function<void(const CamposLidos &)> &faz) {
        if (!conjunto.contains(arquivo))
            return false;
        int linha = 1; // the header is line 1
        for (const Campos &c : conjunto.value(arquivo))
            faz(Registro(c, ++linha));
        return true;
    };
}
// Each finding of the rules as "CONF_xx FILE:LINE", and the findings themselves, rule by rule.
inline QStringList Confere(const std::vector<std::unique_ptr<RegraRegistros>> &regras, const Conjunto &c,
                           const ContextoRegras &contexto, QList<Achado> *achados = nullptr)
{
    QStringList r;
    for (const auto &regra : regras) {
        QList<Achado> daRegra;
        regra->verifica(Leitura(c), contexto, daRegra);
        for (const Achado &a : daRegra)
            r.append(regra->codigo() + QLatin1Char(' ') + a.arquivo + QLatin1Char(':') + QString::number(a.linha));
        if (achados)
            achados->append(daRegra);
    }
    return r;
}
// The consistent set with one field of one record changed: the findings of the rules
// ("CONF_xx FILE:LINE") and the message of the first.
inline void ConfereUmaAlteracao(const std::vector<std::unique_ptr<RegraRegistros>> &regras, Conjunto c,
                                const ContextoRegras &contexto)
{
    QFETCH(QString, arquivo);
    QFETCH(int, registro);
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QStringList, esperados);
    QFETCH(QString, mensagem);
    QVERIFY(c.contains(arquivo) && registro < c[arquivo].size());
    c[arquivo][registro][campo] = valor;
    QList<Achado> achados;
    QCOMPARE(Confere(regras, c, contexto, &achados), esperados);
    QCOMPARE(achados.first().mensagem, mensagem);
}

// The rules on a folder holding one empty file: each is not checked, with the files it
// lacks ("CONF_xx A,B").
inline QStringList SituacoesSemArquivos(const std::vector<std::unique_ptr<RegraRegistros>> &regras,
                                        const QString &unico)
{
    QTemporaryDir pasta;
    QFile vazio(pasta.filePath(unico));
    if (!vazio.open(QIODevice::WriteOnly))
        return {QStringLiteral("não gravou ") + unico};
    vazio.close();
    ConjuntoArquivos conjunto;
    if (!conjunto.abre(pasta.path()))
        return {QStringLiteral("não leu ") + pasta.path()};
    QStringList situacoes;
    for (const auto &regra : regras) {
        const ResultadoRegra r = ExecutaRegra(*regra, conjunto);
        situacoes.append(r.codigo + (r.estado == ResultadoRegra::NaoConferida ? QStringLiteral(" ") : QStringLiteral(" conferida? "))
                         + r.ausentes.join(QLatin1Char(',')));
    }
    return situacoes;
}
} // namespace conjunto_teste
