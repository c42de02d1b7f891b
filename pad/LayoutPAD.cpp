/*
 * Turns one query row into a fixed-width record: MontaLinha walks the layout's fields in order,
 * each taking a computed value or its named column, and FormataCampo fits that value to the
 * field's width by its type; TamanhoLayout sums the widths so the line's space is reserved once.
 */
#include "pad/LayoutPAD.h"

#include "common/funcoes.h"
#include "data/BaseDados.h"
#include "data/Consulta.h"

int TamanhoLayout(const LayoutPAD &layout)
{
    int total = 0;
    for (const CampoLayout &c : layout)
        total += c.largura;
    return total;
}

QString FormataCampo(TipoCampo tipo, int largura, const QString &valor)
{
    switch (tipo) {
    case TipoCampo::Texto:
        return CampoTexto(largura, valor);
    case TipoCampo::TextoAparado:
        return CampoTexto(largura, valor.trimmed());
    case TipoCampo::Numerico:
        return CampoNumerico(valor, largura);
    case TipoCampo::Valor:
        // An empty amount is formatted as zero rather than passed on empty.
        return CampoNumerico(FormataDecimal(2, valor.isEmpty() ? QStringLiteral("0") : valor), largura);
    case TipoCampo::Data:
        return CampoNumerico(DataSemBarras(LeDataTexto(valor)), largura);
    case TipoCampo::Zeros:
        return CampoNumerico(QStringLiteral("000000"), largura);
    }
    return QString();
}

QString MontaLinha(const LayoutPAD &layout, const Consulta &linha)
{
    QString saida;
    saida.reserve(TamanhoLayout(layout));
    for (const CampoLayout &c : layout) {
        QString valor;
        // A calculation takes precedence over the column; a Zeros field reads nothing, since its
        // content is fixed.
        if (c.calculo)
            valor = c.calculo(linha);
        else if (c.tipo != TipoCampo::Zeros)
            valor = linha.texto(c.coluna);
        saida += FormataCampo(c.tipo, c.largura, valor);
    }
    return saida;
}
