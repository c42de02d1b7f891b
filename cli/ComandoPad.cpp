/*
 * Runs the PAD generation from the command line. It reads the current year, loads the parameters,
 * builds the choices and returns 2 when the check finds errors.
 */
#include "cli/Comandos.h"

#include "cli/Console.h"
#include "cli/Opcoes.h"
#include "data/BaseDados.h"
#include "pad/udmPAD.h"

namespace cli {

int GeraPAD(const Opcoes &opcoes, TdmPAD &pad, InterfaceTexto &ui)
{
    const QString exercicio = pad.dm().LeExercicioAtual();
    pad.CarregaParametros();

    EscolhasPAD escolhas;
    // With no files named, every available item is taken except TCE_4111. Naming files takes them
    // exactly as given, TCE_4111 included.
    const QStringList arquivos = opcoes.arquivos.isEmpty() ? ItensDisponiveisPAD() : opcoes.arquivos;
    for (const QString &a : arquivos)
        if (!opcoes.arquivos.isEmpty() || a != QLatin1String("TCE_4111"))
            escolhas.itens.insert(a);
    escolhas.bimestre = opcoes.bimestre;
    bool ok = false;
    const int ano = exercicio.toInt(&ok);
    // A year that is not a number leaves the period's start and end unset.
    if (ok) {
        const auto periodo = PeriodoBimestre(opcoes.bimestre, ano);
        escolhas.inicio = periodo.first;
        escolhas.fim = periodo.second;
    }
    escolhas.porGrupo = !opcoes.grupo.isEmpty();
    escolhas.empresa = opcoes.entidade;
    escolhas.grupo = opcoes.grupo;
    escolhas.caminho = opcoes.saida;
    escolhas.caminhoAnt = opcoes.anterior;

    // A true result means the choices failed the check, and nothing is generated.
    if (pad.TEM_ERRO(escolhas))
        return 2;
    const ResultadoGeracao resultado = pad.GERA_PAD();
    ImprimeResultado(ui, pad.cdsXML_Erros, pad.caminhoLogErros);
    if (opcoes.medir)
        ImprimeMedicoes(pad.medicoes, ui, opcoes.consultas);
    return EmpacotaSePedido(opcoes, resultado, pad.execucao, CodigoSaida(resultado));
}

} // namespace cli
