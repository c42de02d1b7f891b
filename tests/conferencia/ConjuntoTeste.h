#pragma once
// A file set held in memory for the rule tests: each file a list of records, each record its
// fields by layout name (amounts in cents).
#include "conferencia/RegraRegistros.h"

#include <QHash>
#include <QMap>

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
} // namespace conjunto_teste
