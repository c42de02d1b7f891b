/*
 * Turns a Relatorio into printed pages in two steps. First, Montador lays each page out as texts,
 * rules and images placed in millimetres from the paper's corner, measuring fonts on the device
 * that will print them. Then PintaRelatorio scales those positions to device pixels and paints
 * them. Every page opens with the house header (logo, top text, page number, title, header lines,
 * and column titles when the report has columns) before its records. EscrevePdf prepares an A4 PDF
 * writer without margins for file and in-memory exports, and ImprimeRelatorio shows a preview that
 * repaints through the same path.
 */
#include "janelas/ImprimeRelatorio.h"

#include "common/Mensagens.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QPainter>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QTextLayout>
#include <QToolBar>

namespace {
// A4 in millimetres and the house margins.
constexpr double kEsquerda = 10;
// Text runs from 10 to 200 mm, leaving 10 mm on each side of A4's 210 mm width.
constexpr double kDireita = 200;
constexpr double kTopo = 10;
// The footer rule. cabe keeps the body 1 mm above it, so records end by 284 mm.
constexpr double kRodape = 285;
constexpr double kRecuo = 4;   // details under their group header
constexpr double kRotulo = 20; // width of a field's label
// Filled with page and total when paginacao is unset: the second of three pages reads "Página 2 de
// 3".
const QString kPagina = QStringLiteral("Página %1 de %2");
constexpr double kLogoLargura = 40;
constexpr double kLogoAltura = 16;

// Every style is Arial 8 pt except Titulo at 12 and Pequeno at 7; Negrito and Titulo are bold.
// Layout and painting use this same font, so lines fit where they were placed.
QFont Fonte(TextoPagina::Estilo estilo)
{
    QFont fonte(QStringLiteral("Arial"));
    fonte.setStyleHint(QFont::SansSerif);
    fonte.setPointSizeF(estilo == TextoPagina::Titulo ? 12 : estilo == TextoPagina::Pequeno ? 7 : 8);
    fonte.setBold(estilo == TextoPagina::Negrito || estilo == TextoPagina::Titulo);
    return fonte;
}

class Montador
{
public:
    // Pixels per millimetre of the device: at 1200 dpi, 1200 / 25.4 ≈ 47.2. Widths passed to Qt's
    // text measurement are multiplied by it, and measured heights are divided by it.
    Montador(const Relatorio &relatorio, const QPaintDevice &dispositivo)
        : m_relatorio(relatorio), m_dispositivo(dispositivo), m_pxMm(dispositivo.logicalDpiX() / 25.4)
    {
    }

    QList<PaginaRelatorio> monta()
    {
        // A page must exist before any record, since every drawing call appends to
        // m_paginas.last().
        novaPagina();
        QStringList anteriores;
        const double linhaTexto = altura(TextoPagina::Normal);
        const double linhaGrupo = altura(TextoPagina::Negrito) + 1;
        for (const LinhaRelatorio &linha : m_relatorio.linhas) {
            // Each group level indents the record 4 mm: with two levels, x = 10 + 2 × 4 = 18 mm.
            const double x = kEsquerda + linha.grupos.size() * kRecuo;
            // There are three kinds of record. With no report columns, one that brings its own
            // columns or a figure is a block. With report columns, each record is one line of cut
            // cells. Otherwise it is labelled, wrapped fields.
            if (m_relatorio.colunas.isEmpty() && (!linha.colunas.isEmpty() || !linha.imagem.isNull())) {
                bloco(linha, x, anteriores);
                anteriores = linha.grupos;
                continue;
            }
            if (!m_relatorio.colunas.isEmpty()) {
                // A tabular line is a single text line, so only a full page breaks it; this mode
                // prints no group headers.
                if (!cabe(linhaTexto))
                    novaPagina();
                celulas(x, linha.celulas, TextoPagina::Normal);
                m_y += linhaTexto;
                continue;
            }
            QList<QPair<QString, QString>> partes; // label on the first line of each field
            for (const auto &[rotulo, valor] : linha.campos) {
                // Each value wraps in the space right of the 20 mm label: at x = 14 it gets 200 -
                // 14 - 20 = 166 mm.
                const QStringList quebradas = quebra(valor, TextoPagina::Normal, kDireita - x - kRotulo);
                for (qsizetype i = 0; i < quebradas.size(); ++i)
                    partes.append({i == 0 ? rotulo : QString(), quebradas.at(i)});
            }
            qsizetype nivel = nivelMudado(linha.grupos, anteriores);
            // A record that fits on a page is never split; a longer one starts where at least
            // its headers and first line fit.
            const double registro = partes.size() * linhaTexto + 1;
            // grupos is the height of the headers that would print here. inteiro is what the
            // record needs on a fresh page, where every header repeats.
            const double grupos = (linha.grupos.size() - nivel) * linhaGrupo;
            const double inteiro = linha.grupos.size() * linhaGrupo + registro;
            // Breaks when the record does not fit here and either it would fit whole on a fresh
            // body or not even its headers and first line fit here. For example, with 4 mm lines
            // and 30 mm left, a 41 mm record moves to a new page if a fresh body holds 41 mm. One
            // taller than any page starts here instead.
            if (!cabe(grupos + registro) && (inteiro <= kRodape - 1 - m_inicioCorpo || !cabe(grupos + linhaTexto))) {
                novaPagina();
                nivel = 0;
            }
            cabecalhosGrupo(linha.grupos, nivel);
            for (const auto &[rotulo, texto] : partes) {
                if (!cabe(linhaTexto)) {
                    novaPagina();
                    // A record continued on the next page repeats all its group headers above its
                    // remaining lines.
                    cabecalhosGrupo(linha.grupos, 0);
                }
                if (!rotulo.isEmpty())
                    this->texto(x, x + kRotulo, rotulo, TextoPagina::Negrito);
                this->texto(x + kRotulo, kDireita, texto, TextoPagina::Normal);
                m_y += linhaTexto;
            }
            // 1 mm between records. anteriores lets the next record print only the headers that
            // changed.
            m_y += 1;
            anteriores = linha.grupos;
        }
        // Page numbers are filled in last, once the total is known. textos[1] is the empty
        // right-hand text that novaPagina adds second on every page, after the top text.
        const QString total = QString::number(m_paginas.size());
        for (qsizetype i = 0; i < m_paginas.size(); ++i)
            m_paginas[i].textos[1].texto = m_relatorio.paginacao
                                               ? m_relatorio.paginacao(int(i + 1), int(m_paginas.size()))
                                               : kPagina.arg(i + 1).arg(total);
        return m_paginas;
    }

private:
    // The first level that changed; after a page break every level is repeated.
    qsizetype nivelMudado(const QStringList &grupos, const QStringList &anteriores) const
    {
        qsizetype nivel = 0;
        // Example: after ["A", "X"], a record under ["A", "Y"] returns 1 and prints only the "Y"
        // header. On a fresh page, m_repeteGrupos makes it 0.
        if (!m_repeteGrupos)
            while (nivel < grupos.size() && nivel < anteriores.size() && grupos.at(nivel) == anteriores.at(nivel))
                ++nivel;
        return nivel;
    }

    // A record of its own columns, or a figure, kept whole on one page under its headers.
    void bloco(const LinhaRelatorio &linha, double x, const QStringList &anteriores)
    {
        const TextoPagina::Estilo estilo = linha.negrito  ? TextoPagina::Negrito
                                           : linha.pequeno ? TextoPagina::Pequeno
                                                           : TextoPagina::Normal;
        QList<QStringList> quebradas;
        qsizetype linhas = 1;
        for (qsizetype i = 0; i < linha.colunas.size(); ++i) {
            // Cells wrap 1 mm short of their column so neighbours do not touch. A missing cell is
            // an empty string, which quebra turns into one empty line.
            quebradas.append(quebra(linha.celulas.value(i), estilo, linha.colunas.at(i).largura - 1));
            // The block is as tall as its tallest wrapped cell, and never less than one line.
            linhas = qMax(linhas, quebradas.last().size());
        }
        // A figure takes its own height plus 1 mm; text takes its line count times the style's
        // line height.
        const double conteudo = linha.imagem.isNull() ? linhas * altura(estilo) : linha.alturaImagem + 1;
        qsizetype nivel = nivelMudado(linha.grupos, anteriores);
        // A block is never split: when the changed headers and the content do not fit, it moves to
        // a new page with all headers repeated.
        if (!cabe((linha.grupos.size() - nivel) * (altura(TextoPagina::Negrito) + 1) + conteudo)) {
            novaPagina();
            nivel = 0;
        }
        cabecalhosGrupo(linha.grupos, nivel);
        if (!linha.imagem.isNull()) {
            m_paginas.last().imagens.append({QRectF(x, m_y, kDireita - x, linha.alturaImagem), linha.imagem});
            m_y += conteudo;
            return;
        }
        for (qsizetype l = 0; l < linhas; ++l) {
            double xi = x;
            // Columns go left to right from the indent. Any that would start at or past 200 mm are
            // dropped, and the last one is cut at the edge.
            for (qsizetype i = 0; i < linha.colunas.size() && xi < kDireita; ++i) {
                const ColunaRelatorio &coluna = linha.colunas.at(i);
                const double fim = qMin(kDireita, xi + coluna.largura);
                // Right-aligned cells end 1 mm before their column's edge, matching the 1 mm the
                // wrap left free.
                texto(xi, coluna.direita ? fim - 1 : fim, quebradas.at(i).value(l), estilo,
                      coluna.direita ? Qt::AlignRight : Qt::AlignLeft);
                xi = fim;
            }
            m_y += altura(estilo);
        }
    }

    double altura(TextoPagina::Estilo estilo) const
    {
        // Line spacing in device pixels, divided by pixels per millimetre to give millimetres.
        return QFontMetricsF(Fonte(estilo), &m_dispositivo).lineSpacing() / m_pxMm;
    }

    bool cabe(double altura) const { return m_y + altura <= kRodape - 1; }

    void texto(double x1, double x2, const QString &texto, TextoPagina::Estilo estilo,
               Qt::Alignment alinhamento = Qt::AlignLeft)
    {
        // Each text is one line tall in its style and vertically centred in that box.
        m_paginas.last().textos.append(
            {QRectF(x1, m_y, x2 - x1, altura(estilo)), texto, estilo, int(alinhamento | Qt::AlignVCenter)});
    }

    // One line of cells, each cut to its column's width.
    void celulas(double x, const QStringList &valores, TextoPagina::Estilo estilo)
    {
        const QFontMetricsF medida(Fonte(estilo), &m_dispositivo);
        for (qsizetype i = 0; i < m_relatorio.colunas.size() && x < kDireita; ++i) {
            const double fim = qMin(kDireita, x + m_relatorio.colunas.at(i).largura);
            const QString valor = valores.value(i);
            // Elided to the column width less 1 mm, in device pixels because the metrics measure
            // on the device. A 30 mm column at 1200 dpi leaves 29 × 47.2 ≈ 1370 pixels.
            texto(x, fim, medida.elidedText(valor, Qt::ElideRight, (fim - x - 1) * m_pxMm), estilo);
            x = fim;
        }
    }

    void cabecalhosGrupo(const QStringList &grupos, qsizetype deNivel)
    {
        for (qsizetype n = deNivel; n < grupos.size(); ++n) {
            // 1 mm above each header, indented 4 mm per level like the records under it.
            m_y += 1;
            texto(kEsquerda + n * kRecuo, kDireita, grupos.at(n), TextoPagina::Negrito);
            m_y += altura(TextoPagina::Negrito);
        }
        // Headers are now on this page, so later records compare their groups with the previous
        // record's.
        m_repeteGrupos = false;
    }

    void novaPagina()
    {
        m_paginas.append(PaginaRelatorio());
        m_y = kTopo;
        // The logo keeps its proportions in a box at the top left; the header texts go beside it.
        double esquerda = kEsquerda, fimLogo = kTopo;
        if (!m_relatorio.logo.isNull()) {
            // Example: a 400 × 100 logo scales to 40 × 10 mm, because its width limits first, and
            // the header texts start at 10 + 40 + 3 = 53 mm.
            const QSizeF tamanho = QSizeF(m_relatorio.logo.size()).scaled(kLogoLargura, kLogoAltura, Qt::KeepAspectRatio);
            m_paginas.last().imagens.append({QRectF(QPointF(kEsquerda, kTopo), tamanho), m_relatorio.logo});
            esquerda += tamanho.width() + 3;
            fimLogo += tamanho.height();
        }
        // The top text fills the left half up to 105 mm, the middle of A4; the right half is kept
        // for the page number.
        texto(esquerda, 105, m_relatorio.topo, TextoPagina::Normal);
        texto(105, kDireita, QString(), TextoPagina::Normal, Qt::AlignRight); // page n of m, filled at the end
        m_y += altura(TextoPagina::Normal) + 1;
        texto(esquerda, kDireita, m_relatorio.titulo, TextoPagina::Titulo, Qt::AlignHCenter);
        m_y += altura(TextoPagina::Titulo) + 1;
        for (const QString &linha : m_relatorio.cabecalho) {
            texto(esquerda, kDireita, linha, TextoPagina::Normal);
            m_y += altura(TextoPagina::Normal);
        }
        // The rule under the header sits below both the texts and the logo, whichever ends lower.
        m_y = qMax(m_y, fimLogo) + 1;
        m_paginas.last().linhas.append(QLineF(kEsquerda, m_y, kDireita, m_y));
        m_paginas.last().linhas.append(QLineF(kEsquerda, kRodape, kDireita, kRodape));
        // In tabular reports the column titles repeat under the header rule, in bold, with a
        // second rule below them.
        if (!m_relatorio.colunas.isEmpty()) {
            m_y += 1;
            QStringList titulos;
            for (const ColunaRelatorio &c : m_relatorio.colunas)
                titulos.append(c.titulo);
            celulas(kEsquerda, titulos, TextoPagina::Negrito);
            m_y += altura(TextoPagina::Negrito) + 1;
            m_paginas.last().linhas.append(QLineF(kEsquerda, m_y, kDireita, m_y));
        }
        m_y += 1;
        // Where records begin. monta uses it to tell whether a record would fit whole on a fresh
        // page.
        m_inicioCorpo = m_y;
        // Makes the first record on every page print all its group headers.
        m_repeteGrupos = true;
    }

    // The lines of a text wrapped at the width; its own line breaks are kept.
    QStringList quebra(QString valor, TextoPagina::Estilo estilo, double largura) const
    {
        // Every kind of line break becomes QChar::LineSeparator, which QTextLayout takes as a
        // forced break. CRLF is replaced first so it makes one break, not two.
        valor.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
        valor.replace(QLatin1Char('\r'), QChar::LineSeparator);
        valor.replace(QLatin1Char('\n'), QChar::LineSeparator);
        // A blank value still yields one empty line, so a field or cell keeps its row.
        if (valor.trimmed().isEmpty())
            return {QString()};
        QTextLayout layout(valor, Fonte(estilo), &m_dispositivo);
        QTextOption opcao;
        opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opcao);
        QStringList linhas;
        layout.beginLayout();
        for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
            // The width is in device pixels, like the font the layout measures with.
            linha.setLineWidth(largura * m_pxMm);
            QString parte = valor.mid(linha.textStart(), linha.textLength());
            // The separator that forced the break and any trailing spaces are dropped from each
            // returned line.
            parte.remove(QChar::LineSeparator);
            while (parte.endsWith(QLatin1Char(' ')))
                parte.chop(1);
            linhas.append(parte);
        }
        layout.endLayout();
        return linhas;
    }

    const Relatorio &m_relatorio;
    const QPaintDevice &m_dispositivo;
    const double m_pxMm;
    QList<PaginaRelatorio> m_paginas;
    double m_y = 0;
    double m_inicioCorpo = 0;
    bool m_repeteGrupos = true;
};
} // namespace

QList<PaginaRelatorio> MontaPaginas(const Relatorio &relatorio, const QPaintDevice &dispositivo)
{
    return Montador(relatorio, dispositivo).monta();
}

int PintaRelatorio(QPagedPaintDevice &dispositivo, const Relatorio &relatorio)
{
    // Laid out on the same device it paints on, so the measured widths hold.
    const QList<PaginaRelatorio> paginas = MontaPaginas(relatorio, dispositivo);
    QPainter pintor;
    // A device that cannot be painted gives 0 pages, which EscrevePdf reports as failure.
    if (!pintor.begin(&dispositivo))
        return 0;
    // Separate horizontal and vertical scales in pixels per millimetre, since a device's dpi can
    // differ by axis.
    const double x = dispositivo.logicalDpiX() / 25.4;
    const double y = dispositivo.logicalDpiY() / 25.4;
    const auto escala = [x, y](const QPointF &p) { return QPointF(p.x() * x, p.y() * y); };
    QPen caneta(Qt::black);
    caneta.setWidthF(0.3 * x);
    for (qsizetype i = 0; i < paginas.size(); ++i) {
        // newPage is called only between pages, because the device opens its first page when
        // painting begins.
        if (i > 0)
            dispositivo.newPage();
        // Rules first, then images, then texts, so text lies over any figure it overlaps.
        pintor.setPen(caneta);
        for (const QLineF &linha : paginas.at(i).linhas)
            pintor.drawLine(escala(linha.p1()), escala(linha.p2()));
        for (const auto &[retangulo, imagem] : paginas.at(i).imagens)
            pintor.drawImage(QRectF(escala(retangulo.topLeft()), escala(retangulo.bottomRight())), imagem);
        for (const TextoPagina &t : paginas.at(i).textos) {
            pintor.setFont(Fonte(t.estilo));
            // Drawn as a single line, since quebra has already split and cleaned every line.
            pintor.drawText(QRectF(escala(t.retangulo.topLeft()), escala(t.retangulo.bottomRight())),
                            t.alinhamento | Qt::TextSingleLine, t.texto);
        }
    }
    pintor.end();
    return int(paginas.size());
}

namespace {
bool EscrevePdf(QPdfWriter &pdf, const Relatorio &relatorio)
{
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Portrait);
    // No margins, so the device's origin is the paper's corner, as the layout's millimetres
    // assume.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    pdf.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    pdf.setCreator(QString::fromUtf16(kAutorRelatorios));
    pdf.setTitle(relatorio.titulo);
    // False when painting produced no pages.
    return PintaRelatorio(pdf, relatorio) > 0;
}
} // namespace

bool ExportaPdf(const QString &arquivo, const Relatorio &relatorio)
{
    QPdfWriter pdf(arquivo);
    return EscrevePdf(pdf, relatorio);
}

QByteArray PdfRelatorio(const Relatorio &relatorio)
{
    QByteArray bytes;
    QBuffer saida(&bytes);
    if (!saida.open(QIODevice::WriteOnly))
        return {};
    {
        // The writer lives in its own scope, so it is destroyed before the bytes are returned.
        QPdfWriter pdf(&saida);
        if (!EscrevePdf(pdf, relatorio))
            return {};
    }
    return bytes;
}

void ImprimeRelatorio(const Relatorio &relatorio, QWidget *pai)
{
    // High resolution, full page and zero margins, so preview and print match the PDF layout.
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setPageOrientation(QPageLayout::Portrait);
    impressora.setFullPage(true);
    impressora.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    impressora.setCreator(QString::fromUtf16(kAutorRelatorios));
    impressora.setDocName(relatorio.titulo);

    QPrintPreviewDialog previa(&impressora, pai);
    previa.setObjectName(QStringLiteral("previaRelatorio"));
    previa.setWindowTitle(relatorio.titulo);
    QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa,
                     [&relatorio](QPrinter *destino) { PintaRelatorio(*destino, relatorio); });
    // The preview widget and toolbar are looked up inside the dialog; when one is not found, its
    // setup is skipped.
    if (auto *vista = previa.findChild<QPrintPreviewWidget *>()) {
        vista->setViewMode(QPrintPreviewWidget::SinglePageView);
        vista->setZoomMode(QPrintPreviewWidget::CustomZoom);
        vista->setZoomFactor(1.0);
    }
    if (auto *barra = previa.findChild<QToolBar *>()) {
        barra->addSeparator();
        QAction *pdf = barra->addAction(QStringLiteral("Exportar PDF"));
        pdf->setObjectName(QStringLiteral("acaoExportaPdf"));
        pdf->setToolTip(QStringLiteral("Salvar o relatório em um arquivo PDF"));
        QObject::connect(pdf, &QAction::triggered, &previa, [&previa, &relatorio] {
            QString arquivo = QFileDialog::getSaveFileName(&previa, QStringLiteral("Exportar PDF"),
                                                           QDir::home().filePath(QStringLiteral("relatorio.pdf")),
                                                           QStringLiteral("Arquivos PDF (*.pdf)"));
            if (arquivo.isEmpty())
                return;
            // A name typed without the extension gets it: "balanco" becomes "balanco.pdf".
            if (!arquivo.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
                arquivo += QStringLiteral(".pdf");
            // A failed write is reported in an error message naming the file.
            if (!ExportaPdf(arquivo, relatorio))
                MostraMensagem(QStringLiteral("Erro"), QStringLiteral("Não foi possível gravar o arquivo ") + arquivo,
                               Icone::Erro);
        });
    }
    // Maximized where the window manager does it; restored, or where nothing maximizes it,
    // nearly the whole screen rather than the toolbar-high size the dialog asks for.
    if (const QScreen *tela = pai && pai->screen() ? pai->screen() : QGuiApplication::primaryScreen())
        previa.resize(tela->availableGeometry().size() * 0.9);
    previa.setWindowState(previa.windowState() | Qt::WindowMaximized);
    previa.exec();
}
