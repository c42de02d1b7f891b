#pragma once
// The few moments of a run that a test watches from outside, to meet the run there (kill it,
// signal it, start a second one). Production code passes no observer.
#include <QString>

enum class PontoExecucao {
    EtapaReparo,   // a step of the code repair is done; detalhe: the step
    GrupoNumerado, // a group of the accounting sequence is numbered; detalhe: groups done
    InicioArquivo, // the console starts a file; detalhe: its name
};

class ObservadorExecucao
{
public:
    virtual ~ObservadorExecucao() = default;
    // Called on the thread of the run; the run waits for it to return.
    virtual void ponto(PontoExecucao ponto, const QString &detalhe) = 0;
};
