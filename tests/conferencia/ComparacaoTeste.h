#pragma once
// Small SIAPC and LicitaCon sets written byte for byte for the comparison tests.
#include "ArquivosTeste.h"
#include "ArquivosVisualizador.h"

#include <QDir>
#include <QMap>

namespace comparacao_teste {
using Conjunto = QMap<QString, QByteArray>;

inline QByteArray CabecalhoPAD(const QByteArray &fim, const QByteArray &remessa = {})
{
    return QByteArray("87913452000142") + "01012018" + fim + fim
           + QByteArray("PREFEITURA MUNICIPAL DE TESTE").leftJustified(80, ' ') + remessa;
}

inline QByteArray ArquivoPAD(const QByteArray &cabecalho, const QList<QByteArray> &registros)
{
    QByteArray a = cabecalho + "\r\n";
    for (const QByteArray &r : registros)
        a += r + "\r\n";
    return a + "FINALIZADOR" + QByteArray::number(registros.size()).rightJustified(10, '0');
}

// RD_EXTRA: account 20, unit 4, amount 13, "R"/"D", "07".
inline QByteArray Extra(const QByteArray &conta, const QByteArray &centavos)
{
    return conta.leftJustified(20, '0') + "0101" + centavos.rightJustified(13, '0') + "R07";
}

// ORGAO: year 4, body 2, name 80.
inline QByteArray Orgao(const QByteArray &codigo, const QByteArray &nome)
{
    return "2018" + codigo + nome.leftJustified(80, ' ');
}

// EMPENHO with its commitment number (13 characters from position 45) and amount.
inline QByteArray Empenho(const QByteArray &numero, const QByteArray &centavos)
{
    QByteArray l = visualizador::Empenho("15032018", centavos.rightJustified(13, '0'), '+', "MATERIAL");
    return l.replace(44, 13, numero);
}

// TCE_4111: account 20, unit 4, 4 zeros, sequence 12, 12 zeros, document 13, date 8, amount
// 17, "D", 12 zeros, history 150, document type.
inline QByteArray Diario(const QByteArray &sequencia)
{
    return QByteArray("1111100000").leftJustified(20, '0') + "0101" + "0000" + sequencia.rightJustified(12, '0')
           + QByteArray(12, '0') + QByteArray(13, '0') + "15032018" + QByteArray(17, '0') + "D" + QByteArray(12, '0')
           + QByteArray("LANCAMENTO").leftJustified(150, ' ') + "1";
}

inline QByteArray Proposta(const QByteArray &geracao)
{
    return "87913452000142|01/01/2018|31/12/2018|" + geracao + "|PREFEITURA MUNICIPAL DE TESTE|2\r\n"
           + "123|2018|PRE|J|12345678000190|15/03/2018|C|1000,00||||\r\n";
}

inline bool Grava(const QString &pasta, const Conjunto &arquivos)
{
    if (!QDir().mkpath(pasta))
        return false;
    for (auto it = arquivos.begin(); it != arquivos.end(); ++it)
        if (::Grava(pasta, it.key(), it.value()).isEmpty())
            return false;
    return true;
}

} // namespace comparacao_teste
