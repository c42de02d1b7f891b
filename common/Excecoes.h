#pragma once
#include <QByteArray>
#include <QString>
#include <exception>

// Base of the program's own exceptions: a Portuguese or server message text.
class Erro : public std::exception
{
public:
    explicit Erro(QString mensagem);
    const QString &mensagem() const { return m_mensagem; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_mensagem;
    QByteArray m_utf8;
};

// A failed check that has already shown its message: unwinds to where the action
// started, and nothing more is shown.
class AbortoSilencioso : public Erro
{
public:
    AbortoSilencioso() : Erro(QStringLiteral("Operation aborted")) {}
};

// An error raised by the database or by the dataset layer over it; the message is the
// server's (or the layer's) text.
class ErroBanco : public Erro
{
public:
    using Erro::Erro;
};

// A text that should have been a number or a date and was not.
class ErroConversao : public Erro
{
public:
    using Erro::Erro;
};

// Use of an object that is not there (the program's equivalent of an access violation).
class ErroAcessoInvalido : public Erro
{
public:
    using Erro::Erro;
};
