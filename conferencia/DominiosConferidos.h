#pragma once
// Each field of a record against its domain (what the court accepts in it): the rule CONF_16
// and the file viewer ask the same question. Built once per file; a field that passes costs
// no allocation.
#include "conferencia/LeitorArquivo.h"

#include <QByteArray>
#include <QDate>
#include <vector>

class DominiosConferidos
{
public:
    // `fimPeriodo`: the end of the file's period (its header), for the dates that may not
    // pass it; invalid: not checked.
    DominiosConferidos(const FormatoRegistro &formato, const QDate &fimPeriodo);

    // Whether any field has something to check.
    bool algum() const { return !m_conferidos.empty(); }
    // The fields that have something to check, by index.
    const std::vector<int> &conferidos() const { return m_conferidos; }
    // Whether the record's fields can be checked one by one (a record of the wrong length or
    // field count is the reading check's finding).
    bool registroConferivel(const RegistroLido &registro) const;
    // Empty when field i of the record is within its domain; otherwise the reason, naming the
    // field, the value found and what is expected.
    QString problema(const RegistroLido &registro, int i) const;

private:
    struct Regra
    {
        const DominioCampo *dominio = nullptr;
        std::vector<QByteArray> valores;
        std::vector<std::pair<int, std::vector<QByteArray>>> exigidoQuando;
        int campoTipo = -1;
        QByteArray cpf, cnpj;
    };
    QString esperado(const RegistroLido &registro, const Regra &regra, QByteArrayView valor) const;

    const FormatoRegistro &m_formato;
    QDate m_fim;
    std::vector<Regra> m_regras;
    std::vector<int> m_conferidos;
};

// Whether the digits are a CPF (11) or a CNPJ (14) whose check digits hold.
bool CpfValido(QByteArrayView digitos);
bool CnpjValido(QByteArrayView digitos);
