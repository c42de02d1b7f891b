#include "licitacon/DocumentosLicitacon.h"

#include "common/ArquivoTexto.h"
#include "data/Configuracao.h"

QString NomeArquivoSeguro(const QString &nome)
{
    QString seguro;
    seguro.reserve(nome.size());
    bool soPontos = true;
    bool soBrancos = true;
    for (const QChar c : nome) {
        const bool proibido = c.category() == QChar::Other_Control
                              || QStringView(u"\\/:*?\"<>|").contains(c);
        seguro.append(proibido ? QChar(u'_') : c);
        if (c != u'.')
            soPontos = false;
        if (!c.isSpace() && c.category() != QChar::Other_Control)
            soBrancos = false;
    }
    if (soBrancos)
        return {};
    // "." and ".." name the folder itself or its parent.
    if (soPontos)
        seguro.fill(u'_');
    return seguro;
}

QString NomesDocumentosLic::reserva(const QString &nome)
{
    const QString seguro = NomeArquivoSeguro(nome);
    if (seguro.isEmpty())
        return {};
    QString candidato = seguro;
    const qsizetype ponto = seguro.lastIndexOf(u'.');
    const QString base = ponto > 0 ? seguro.left(ponto) : seguro;
    const QString extensao = ponto > 0 ? seguro.mid(ponto) : QString();
    // A document may itself be called "X_2.pdf": the next free number is taken.
    for (int n = 2; m_usados.contains(candidato.toLower()); ++n)
        candidato = base + QLatin1Char('_') + QString::number(n) + extensao;
    m_usados.insert(candidato.toLower());
    m_ordem.append(candidato);
    return candidato;
}

void SalvaDocumentoLic(const QString &pasta, const QString &nome, const QByteArray &conteudo)
{
    GravaArquivoInteiro(CaminhoNativo(pasta + nome), conteudo);
}
