#pragma once
// The first rules: every file reads as its layout says (CONF_01), and the headers of a set
// agree (CONF_02).
#include "conferencia/RegraConferencia.h"

// CONF_01: each file of the set parses: its header, every record's length or field count,
// its line ends and its trailer or line count. The findings are the reader's.
class RegraLeitura : public RegraConferencia
{
public:
    QString codigo() const override { return QStringLiteral("CONF_01"); }
    QString mensagem() const override;
    QString solucao() const override;
    QStringList arquivos() const override { return {}; }
    void verifica(const ConjuntoArquivos &conjunto, QList<Achado> &achados) const override;
};

// CONF_02: the PAD files of the set share one CNPJ, period and year, and so do the LicitaCon
// files, which also share their generation date. A file that differs from the first one of
// its family is named.
class RegraCabecalhos : public RegraConferencia
{
public:
    QString codigo() const override { return QStringLiteral("CONF_02"); }
    QString mensagem() const override;
    QString solucao() const override;
    QStringList arquivos() const override { return {}; }
    void verifica(const ConjuntoArquivos &conjunto, QList<Achado> &achados) const override;
};
