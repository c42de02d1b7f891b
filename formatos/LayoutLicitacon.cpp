/*
 * Writes LicitaCon records, pipe-separated lines in cp1252. ValorCampoLic turns a raw value into a
 * field's text according to its TipoCampoLic, and CampoSeparado appends it with its separator.
 * LayoutLicitaconResolvido resolves the layout's column names once per query, then monta writes
 * each row from those positions. CabecalhoLicitacon and VersaoLayoutLicitacon give the header line
 * and the layout version for a run's end date.
 */
#include "formatos/LayoutLicitacon.h"

#include "common/Cp1252.h"
#include "common/funcoes.h"
#include "data/BaseDados.h"
#include "data/Consulta.h"

void CampoSeparado(QByteArray &linha, QStringView valor)
{
    // An empty value adds only the separator.
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const char16_t c = valor[i].unicode();
        if (c == u'\r' || c == u'\n')
            continue;
        if (c == u'|') {
            linha.append(' ');
        } else if (QChar::isHighSurrogate(c) && i + 1 < valor.size() && QChar::isLowSurrogate(valor[i + 1].unicode())) {
            linha.append('?');
            ++i;
        } else {
            linha.append(ByteTextoCp1252(c));
        }
    }
    linha.append('|');
}

QString ValorCampoLic(TipoCampoLic tipo, int largura, const QString &valor)
{
    switch (tipo) {
    case TipoCampoLic::Texto:
    case TipoCampoLic::Constante:
        return valor;
    case TipoCampoLic::Data: {
        const QDate data = LeDataTexto(valor);
        // An unreadable date gives an empty field instead of a placeholder date.
        return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    case TipoCampoLic::Decimal:
        // A blank amount stays empty rather than becoming zero.
        return valor.trimmed().isEmpty() ? QString() : FormataDecimal(2, valor);
    case TipoCampoLic::Digitos:
        return SomenteNumeros(valor);
    case TipoCampoLic::SemEspacos:
        return RemoveEspacos(valor);
    case TipoCampoLic::SemQuebras:
        return RemoveQuebras(valor);
    case TipoCampoLic::CodigoLimpo:
        return LimpaTexto(valor);
    case TipoCampoLic::DigitosZeros:
        // Dots are removed before cleaning, so a dotted code keeps only its digits before the zero
        // fill to `largura`.
        return NumeroComZeros(LimpaTexto(QString(valor).remove(QLatin1Char('.'))), largura);
    case TipoCampoLic::ZerosEsquerda:
        return ZerosEsquerda(valor, largura);
    }
    // Reached only by a value outside the enumeration.
    return valor;
}

LayoutLicitaconResolvido::LayoutLicitaconResolvido(const LayoutLicitacon &layout, const ColunasConsulta &colunas,
                                                   bool layout14)
{
    // The pointer kept in m_campos refers into `layout`, so that vector must outlive this object
    // and not be resized.
    for (const CampoLicitacon &c : layout) {
        if (c.so14 && !layout14)
            continue;
        // Computed and constant fields read no column and keep index -1.
        const bool daColuna = !c.calculo && c.tipo != TipoCampoLic::Constante;
        m_campos.push_back({&c, daColuna ? colunas.indice(c.coluna) : -1});
    }
}

void LayoutLicitaconResolvido::monta(const RegistroConsulta &linha, QByteArray &saida) const
{
    for (const Campo &c : m_campos) {
        const CampoLicitacon &campo = *c.campo;
        QString valor;
        // A computation wins over the field's kind; its text still passes through ValorCampoLic
        // below.
        if (campo.calculo)
            valor = campo.calculo(linha);
        else if (campo.tipo == TipoCampoLic::Constante)
            valor = campo.coluna;
        else if (campo.tipo == TipoCampoLic::Data) {
            // Dates are read from the row as dates, not as text, and formatted here instead of by
            // ValorCampoLic.
            const QDate data = linha.dataIndice(c.indice);
            CampoSeparado(saida, data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
            // Removes the '|' just appended, for a layout whose last field has no trailing
            // separator.
            if (campo.semSeparador)
                saida.chop(1);
            continue;
        } else
            valor = linha.textoIndice(c.indice);
        CampoSeparado(saida, ValorCampoLic(campo.tipo, campo.largura, valor));
        if (campo.semSeparador)
            saida.chop(1);
    }
    // Each record ends with CR LF.
    saida.append("\r\n", 2);
}

QByteArray CabecalhoLicitacon(const QString &cnpj, const QDate &fim, const QDate &hoje, const QString &nome)
{
    QByteArray bytes;
    // A shorter CNPJ is filled with zeros to 14 positions.
    CampoSeparado(bytes, ZerosEsquerda(cnpj, 14));
    CampoSeparado(bytes, QStringLiteral("01/01/") + QString::number(fim.year()));
    // The last day of the end date's own month and year (February of a leap year has 29).
    CampoSeparado(bytes, QDate(fim.year(), fim.month(), fim.daysInMonth()).toString(QStringLiteral("dd/MM/yyyy")));
    CampoSeparado(bytes, hoje.toString(QStringLiteral("dd/MM/yyyy")));
    CampoSeparado(bytes, nome);
    return bytes;
}

QString VersaoLayoutLicitacon(const QDate &fim)
{
    // From December 2017 on the version is "1.4"; an end date in November 2017 still gives "1.3".
    return fim.year() > 2017 || (fim.year() == 2017 && fim.month() == 12) ? QStringLiteral("1.4")
                                                                          : QStringLiteral("1.3");
}
