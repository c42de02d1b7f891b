#pragma once
#include <exception>

class Conexao;

// The application-wide exception handler: turns every exception that no code handled into
// the program's fixed Portuguese messages (or into nothing, for a few internal errors).
// It never throws.
class TratadorExcecoes
{
public:
    void trata(std::exception_ptr excecao);
    // The connection opened again after the server dropped it; none before the program has one.
    void defineConexao(Conexao *conexao) { m_conexao = conexao; }

private:
    Conexao *m_conexao = nullptr;
};

// The one handler of the process, created on first use.
TratadorExcecoes &Tratador();
