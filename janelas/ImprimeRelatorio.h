#pragma once
#include <QByteArray>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

class QPagedPaintDevice;
class QPaintDevice;
class QWidget;

// A column of a tabular listing: its title and width in millimetres.
struct ColunaRelatorio
{
    QString titulo;
    double largura = 0;
    bool direita = false; // amounts: aligned on the right (a record's own columns)
};

// One record of a listing: the header texts of its group levels (a change at a level prints
// that level's header and the ones below it) and its labelled fields.
struct LinhaRelatorio
{
    QStringList grupos;
    QList<QPair<QString, QString>> campos; // label, value
    QStringList celulas;                   // one per column, when the report has columns
    // In a report without columns: the record's cells in its own columns, each wrapped at
    // its width (a summary's small tables).
    QList<ColunaRelatorio> colunas;
    bool negrito = false;
    bool pequeno = false; // a smaller type: long lists that must fit one page
    // A figure across the page, this tall in millimetres (a chart).
    QImage imagem;
    double alturaImagem = 0;
};

// What a listing prints: the house header on every page, then the records in group order.
struct Relatorio
{
    QString titulo;
    QString topo;          // top left of every page, e.g. "Exercício: 2018"
    QStringList cabecalho; // lines under the title on every page
    // When set, each record is one line of cells under these titles, repeated on every page.
    QList<ColunaRelatorio> colunas;
    QList<LinhaRelatorio> linhas;
    QImage logo; // top left of every page, when given
    // The page number's text (page, pages); unset: "Página 1 de 2".
    std::function<QString(int pagina, int paginas)> paginacao;
};

// A report laid out on A4 paper; positions in millimetres from the paper's top-left corner.
struct TextoPagina
{
    enum Estilo { Normal, Negrito, Titulo, Pequeno };
    QRectF retangulo;
    QString texto;
    Estilo estilo = Normal;
    int alinhamento = 0; // Qt::Alignment flags
};

struct PaginaRelatorio
{
    QList<TextoPagina> textos;
    QList<QLineF> linhas;
    QList<QPair<QRectF, QImage>> imagens;
};

// Lays the report out on A4 pages, measuring the text on the device it will be painted on.
QList<PaginaRelatorio> MontaPaginas(const Relatorio &relatorio, const QPaintDevice &dispositivo);
// Paints the report on a printer or a PDF writer set to A4 with no margins (full page);
// returns the number of pages.
int PintaRelatorio(QPagedPaintDevice &dispositivo, const Relatorio &relatorio);
// Writes the report as a PDF file with the house settings; false when the file cannot be written.
bool ExportaPdf(const QString &arquivo, const Relatorio &relatorio);
// The same PDF in memory; empty when it could not be made.
QByteArray PdfRelatorio(const Relatorio &relatorio);

// The one way reports are shown: a maximized preview at 100%, with printing and a PDF export.
void ImprimeRelatorio(const Relatorio &relatorio, QWidget *pai = nullptr);

// The house author of the exported documents.
inline constexpr char16_t kAutorRelatorios[] = u"Quintaro Sociedade Civil Ltda. - Software";
