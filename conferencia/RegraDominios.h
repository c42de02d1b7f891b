#pragma once
// CONF_16: every field of every record of the set's files against its domain (what the court
// accepts in it: required, form, listed values, CPF/CNPJ check digits, dates in the period).
#include "conferencia/RegraConferencia.h"

class RegraDominios : public RegraConferencia
{
public:
    QString codigo() const override { return QStringLiteral("CONF_16"); }
    QString mensagem() const override;
    QString solucao() const override;
    QStringList arquivos() const override { return {}; }
    void verifica(const ConjuntoArquivos &conjunto, QList<Achado> &achados) const override;
};

// The findings of one file: one per field and line, at most LeitorArquivo::kMaximoAchados,
// then one that counts the rest. Nothing when the file does not read (CONF_01 says why).
QList<Achado> ConfereDominiosArquivo(const QString &caminho, const ContextoPAD &pad = {});
