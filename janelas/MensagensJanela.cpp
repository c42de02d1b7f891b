/*
 * Implements the message service with modal Qt message boxes. Each call builds a QMessageBox
 * parented to the active window, turns the messages' CR breaks into LF, shows the text as plain
 * text and blocks until the box closes. pergunta returns true only when Sim was clicked. The
 * shared warning for an entity without type goes through MostraMensagem.
 */
#include "janelas/MensagensJanela.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
// Nenhum, and any value not listed, falls through to a box without an icon.
QMessageBox::Icon IconeCaixa(Icone icone)
{
    switch (icone) {
    case Icone::Informacao: return QMessageBox::Information;
    case Icone::Aviso: return QMessageBox::Warning;
    case Icone::Erro: return QMessageBox::Critical;
    case Icone::Pergunta: return QMessageBox::Question;
    case Icone::Nenhum: break;
    }
    return QMessageBox::NoIcon;
}

// The messages use CR as their line break.
QString TextoCaixa(QString texto)
{
    // CRLF must be replaced before a lone CR, or "a\r\nb" would become "a\n\nb" with an extra
    // blank line.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}
} // namespace

void MensagensJanela::mostra(const QString &titulo, const QString &texto, Icone icone)
{
    QMessageBox caixa(IconeCaixa(icone), titulo, TextoCaixa(texto), QMessageBox::Ok,
                      QApplication::activeWindow());
    // Plain text keeps a message containing < or & from being taken as rich text by Qt's automatic
    // detection.
    caixa.setTextFormat(Qt::PlainText);
    caixa.exec();
}

void MensagensJanela::mostraComDetalhes(const QString &titulo, const QString &texto, const QString &detalhes,
                                        Icone icone)
{
    QMessageBox caixa(IconeCaixa(icone), titulo, TextoCaixa(texto), QMessageBox::Ok,
                      QApplication::activeWindow());
    caixa.setTextFormat(Qt::PlainText);
    caixa.setDetailedText(detalhes);
    caixa.exec();
}

bool MensagensJanela::pergunta(const QString &titulo, const QString &texto)
{
    QMessageBox caixa(QMessageBox::Question, titulo, TextoCaixa(texto), QMessageBox::NoButton,
                      QApplication::activeWindow());
    caixa.setTextFormat(Qt::PlainText);
    QPushButton *sim = caixa.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
    // Every question here changes or deletes data when answered Yes: Enter or Esc says No.
    QPushButton *nao = caixa.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
    caixa.setDefaultButton(nao);
    caixa.setEscapeButton(nao);
    caixa.exec();
    // Esc, Enter and the window's close button all end on nao or on no button at all, so any
    // answer but a click on Sim gives false.
    return caixa.clickedButton() == sim;
}

void MensagensJanela::processaEventos()
{
    // Lets pending paint and input events run, so a window stays responsive during a long run.
    QApplication::processEvents();
}

void AvisaTipoEntidadeNaoDefinido()
{
    // The '\r' here becomes a line break in TextoCaixa.
    MostraMensagem(QStringLiteral("Geração de Arquivos Texto Interrompido!!!"),
                   QStringLiteral("Tipo da Entidade Não Definido!") + QLatin1Char('\r')
                       + QStringLiteral("Entre no módulo contas, no menu \"Cadastro Auxiliares\" - "
                                        "\"14-Entidades Contábeis\" - \"TIPO DE ENTIDADE\""),
                   Icone::Aviso);
}
