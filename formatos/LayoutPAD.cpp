/*
 * Writes fixed-width PAD records in cp1252. MontadorLinha appends each field kind straight into a
 * caller's byte array and records whether an amount overflowed. FormataCampo routes a field's text
 * value to the matching MontadorLinha call. LayoutResolvido maps each field to its query column
 * once, then monta writes a row field by field. CampoDe, Calcula and Escreve attach per-run
 * computations to fields by name.
 */
#include "formatos/LayoutPAD.h"

#include "common/Cp1252.h"
#include "data/BaseDados.h"
#include "data/Consulta.h"

#include <algorithm>
#include <stdexcept>

namespace {

void Preenche(QByteArray &saida, qsizetype quantidade, char c)
{
    // A zero or negative count appends nothing, so callers may pass a width minus a longer length.
    if (quantidade > 0)
        saida.append(quantidade, c);
}
} // namespace

void MontadorLinha::texto(int largura, QStringView valor)
{
    qsizetype escritos = 0;
    // Counts output positions, not code units, so a surrogate pair uses one position and the fill
    // stays exact.
    for (qsizetype i = 0; i < valor.size() && escritos < largura; ++i, ++escritos) {
        const char16_t c = valor[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < valor.size() && QChar::isLowSurrogate(valor[i + 1].unicode())) {
            m_saida.append('?'); // one character outside cp1252, one position
            ++i;
        } else {
            m_saida.append(ByteTextoCp1252(c));
        }
    }
    Preenche(m_saida, largura - escritos, ' ');
}

void MontadorLinha::numerico(int largura, QStringView valor)
{
    if (largura <= 0)
        return;
    // The rightmost digits: scan from the end.
    char digitos[64];
    int n = 0;
    // At most 64 digits are kept; a wider field is filled with zeros on the left for the rest.
    const int limite = std::min(largura, int(sizeof digitos));
    // Scanning from the end keeps the rightmost digits and skips other characters: width 5 and
    // "12-34" give "01234"; width 3 and "1234567" give "567".
    for (qsizetype i = valor.size() - 1; i >= 0 && n < limite; --i) {
        const char16_t c = valor[i].unicode();
        if (c >= u'0' && c <= u'9')
            digitos[n++] = char(c);
    }
    Preenche(m_saida, largura - n, '0');
    while (n > 0)
        m_saida.append(digitos[--n]);
}

void MontadorLinha::valor(int largura, qint64 centavos)
{
    const QByteArray digitos = QByteArray::number(centavos < 0 ? -centavos : centavos);
    // The overflow is only marked here; monta reports it through its return value.
    if (digitos.size() > largura)
        m_estouro = true;
    // Width 5 with 123456 cents writes "23456"; an exact fit is written whole.
    if (digitos.size() >= largura) {
        m_saida.append(digitos.right(largura));
        return;
    }
    Preenche(m_saida, largura - digitos.size(), '0');
    m_saida.append(digitos);
}

void MontadorLinha::valorComSinal(int largura, qint64 centavos)
{
    if (centavos < 0) {
        m_saida.append('-');
        // The sign takes the field's first position: width 6 with -150 gives "-00150".
        --largura;
    }
    valor(largura, centavos);
}

void MontadorLinha::data(const QDate &d)
{
    if (!d.isValid()) {
        m_saida.append(kDataNulaPAD, 8);
        return;
    }
    char texto[9];
    const int dia = d.day(), mes = d.month(), ano = d.year();
    // A year that cannot be written in four digits is written as the null date.
    if (ano < 0 || ano > 9999) {
        m_saida.append(kDataNulaPAD, 8);
        return;
    }
    texto[0] = char('0' + dia / 10);
    texto[1] = char('0' + dia % 10);
    texto[2] = char('0' + mes / 10);
    texto[3] = char('0' + mes % 10);
    // The year is zero-filled to four digits: year 987 gives "0987".
    texto[4] = char('0' + ano / 1000);
    texto[5] = char('0' + ano / 100 % 10);
    texto[6] = char('0' + ano / 10 % 10);
    texto[7] = char('0' + ano % 10);
    m_saida.append(texto, 8);
}

void MontadorLinha::zeros(int largura)
{
    Preenche(m_saida, largura, '0');
}

void MontadorLinha::livre(QStringView valor)
{
    // Each code unit goes through the cp1252 conversion, with no cut or fill to a width.
    for (qsizetype i = 0; i < valor.size(); ++i)
        m_saida.append(ByteTextoCp1252(valor[i].unicode()));
}

void FormataCampo(MontadorLinha &linha, TipoCampo tipo, int largura, const QString &valor)
{
    switch (tipo) {
    case TipoCampo::Texto:
        linha.texto(largura, valor);
        return;
    case TipoCampo::TextoAparado:
        linha.texto(largura, valor.trimmed());
        return;
    case TipoCampo::Numerico:
        linha.numerico(largura, valor);
        return;
    case TipoCampo::Valor:
        linha.valor(largura, TextoParaCentavos(valor));
        return;
    case TipoCampo::ValorComSinal:
        linha.valorComSinal(largura, TextoParaCentavos(valor));
        return;
    case TipoCampo::Sinal:
        // The sign of a text amount: below zero gives "-", zero and above give "+".
        linha.livre(TextoParaCentavos(valor) < 0 ? u"-" : u"+");
        return;
    case TipoCampo::Data:
        linha.data(LeDataTexto(valor));
        return;
    case TipoCampo::Zeros:
        linha.zeros(largura);
        return;
    case TipoCampo::Brancos:
        // An empty text of the width gives a space filler.
        linha.texto(largura, QStringView());
        return;
    case TipoCampo::Livre:
        linha.livre(valor);
        return;
    }
}

// Only a reference to the layout is kept, so it must outlive this object; m_indices runs parallel
// to it.
LayoutResolvido::LayoutResolvido(const LayoutPAD &layout, const ColunasConsulta &colunas) : m_layout(layout)
{
    m_indices.reserve(layout.size());
    for (const CampoLayout &c : layout) {
        const QString coluna = c.colunaLida();
        m_indices.push_back(coluna.isEmpty() ? -1 : colunas.indice(coluna));
    }
}

bool LayoutResolvido::monta(const RegistroConsulta &linha, QByteArray &saida) const
{
    // A new MontadorLinha per call, so the overflow mark covers only this record.
    MontadorLinha m(saida);
    for (size_t k = 0; k < m_layout.size(); ++k) {
        const CampoLayout &c = m_layout[k];
        const int i = m_indices[k];
        // A field the writer writes itself is handled first, before any computation or column
        // read.
        if (c.escreve) {
            c.escreve(m, linha);
            continue;
        }
        if (i < 0) {
            // A filler has no computation and formats an empty text; computed values go through
            // FormataCampo as text.
            FormataCampo(m, c.tipo, c.largura, c.calculo ? c.calculo(linha) : QString());
            continue;
        }
        // Amounts and dates are read from the row in their own types, avoiding a text round trip.
        switch (c.tipo) {
        case TipoCampo::Valor:
            m.valor(c.largura, linha.centavosIndice(i));
            break;
        case TipoCampo::ValorComSinal:
            m.valorComSinal(c.largura, linha.centavosIndice(i));
            break;
        case TipoCampo::Sinal:
            m.livre(linha.centavosIndice(i) < 0 ? u"-" : u"+");
            break;
        case TipoCampo::Data:
            m.data(linha.dataIndice(i));
            break;
        default:
            FormataCampo(m, c.tipo, c.largura, linha.textoIndice(i));
            break;
        }
    }
    return !m.valorNaoCoube();
}

QString CampoLayout::colunaLida() const
{
    // These fields read no column, so LayoutResolvido gives them index -1.
    if (calculo || escreve || tipo == TipoCampo::Zeros || tipo == TipoCampo::Brancos)
        return QString();
    return coluna.isEmpty() ? nome : coluna;
}

CampoLayout &CampoDe(LayoutPAD &layout, QAnyStringView nome)
{
    // Linear search; the first field with that name is returned.
    for (CampoLayout &c : layout)
        if (QAnyStringView::compare(c.nome, nome) == 0)
            return c;
    throw std::logic_error("campo inexistente no layout: " + nome.toString().toStdString());
}

void Calcula(LayoutPAD &layout, QAnyStringView nome, std::function<QString(const RegistroConsulta &)> calculo)
{
    // Replaces any computation already attached to that field.
    CampoDe(layout, nome).calculo = std::move(calculo);
}

void Escreve(LayoutPAD &layout, QAnyStringView nome, std::function<void(MontadorLinha &, const RegistroConsulta &)> escreve)
{
    // Replaces any writer already attached; it takes precedence over the field's column and
    // computation in monta.
    CampoDe(layout, nome).escreve = std::move(escreve);
}
