/*
 * Stores the message and a UTF-8 copy that what() returns for the exception's lifetime.
 */
#include "common/Excecoes.h"

Erro::Erro(QString mensagem) : m_mensagem(std::move(mensagem)), m_utf8(m_mensagem.toUtf8()) {}
