#pragma once
// The small court files the viewer tests open: an EMPENHO of five records and a PROPOSTA of
// five, each with values that do not read and a line of the wrong shape.
#include <QByteArray>
#include <QList>

namespace visualizador {
inline const QByteArray kCabecalhoPAD = QByteArray("87913452000142") + "01012018" "31122018" "31122018"
                                        + QByteArray("PREFEITURA MUNICIPAL DE TESTE").leftJustified(80, ' ');

// An EMPENHO record (707 characters) from its fields, widths written out here:
// classification (2 2 2 3 4, 3 zeros, 5), rubric 15, resource 4, 4 zeros, number 13, date 8,
// amount 13, sign 1, creditor 10, 165 blanks, peculiar characteristic 3, 2 blanks, price
// register 1, 20 blanks, process 20, process year 4, history 400, "NSA".
inline QByteArray Empenho(const QByteArray &data, const QByteArray &valor, char sinal, const QByteArray &historico)
{
    QByteArray l = "01" "02" "04" "122" "0001" "000" "12001" "319011000000000" "0001" "0000" "0002018000123";
    l += data + valor + sinal + "0000004321" + QByteArray(165, ' ') + "000" + "  " + "N" + QByteArray(20, ' ')
         + QByteArray("12317").rightJustified(20, '0') + "2017" + historico.leftJustified(400, ' ') + "NSA";
    return l;
}

inline QByteArray EmpenhoArquivo(const QList<QByteArray> &registros)
{
    QByteArray a = kCabecalhoPAD + "\r\n";
    for (const QByteArray &r : registros)
        a += r + "\r\n";
    return a + "FINALIZADOR" + QByteArray::number(registros.size()).rightJustified(10, '0');
}

// Lines 2 to 6. VADEM: -1.234,56 + 0,07 + 123.456,78 + (unreadable) - 1,00 = 122.221,29.
// Line 5 has a date and an amount that do not read; line 6 is cut at 300 characters.
inline QByteArray EmpenhoTeste()
{
    return EmpenhoArquivo({Empenho("15032018", "0000000123456", '-', "PAGAMENTO DE PESSOAL"),
                           Empenho("30121899", "0000000000007", '+', "AQUISI\xC7\xC3O DE MATERIAL"),
                           Empenho("01012018", "0000012345678", '+', "pagamento de di\xE1rias"),
                           Empenho("31022018", "00000001234X6", '+', "SERVICOS"),
                           Empenho("15032018", "0000000000100", '-', "C").left(300)});
}

// Lines 2 to 6. VL_TOTAL_PROPOSTA: 1.000,00 - 0,50 + (empty) + (unreadable "10,5") = 999,50.
// Line 5 has a date and an amount that do not read; line 6 has 2 fields of 11.
inline QByteArray PropostaTeste()
{
    return QByteArray("87913452000142|01/01/2018|31/12/2018|15/01/2019|PREFEITURA MUNICIPAL DE TESTE|6\r\n")
           + "123|2018|PRE|J|12345678000190|15/03/2018|C|1000,00||||\r\n"
           + "124|2018|PRE|F|98765432100|01/02/2018|C|-0,50||||\r\n" + "125|2018|PRE|J|1||C|||||\r\n"
           + "126|2018|PRE|J|2|15/13/2018|C|10,5||||\r\n" + "127|2018\r\n";
}
} // namespace visualizador
