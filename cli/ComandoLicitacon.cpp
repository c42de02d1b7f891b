/*
 * Maps the command-line options onto the LicitaCon generation's choices, runs it, then reports
 * errors, measurements and packaging.
 */
#include "cli/Comandos.h"

#include "cli/Console.h"
#include "cli/Opcoes.h"
#include "licitacon/udmLicitacon.h"

namespace cli {

int GeraLicitacon(const Opcoes &opcoes, TdmLicitacon &licitacon, InterfaceTexto &ui)
{
    EscolhasLicitacon escolhas;
    escolhas.fim = opcoes.fim;
    // Grouping is on exactly when a group was given. Marking records as sent is on unless
    // semMarcar is set.
    escolhas.porGrupo = !opcoes.grupo.isEmpty();
    escolhas.empresa = opcoes.entidade;
    escolhas.grupo = opcoes.grupo;
    escolhas.caminho = opcoes.saida;
    escolhas.marcaEnviados = !opcoes.semMarcar;
    const ResultadoGeracao resultado = licitacon.GERA_LICITACON(escolhas);
    // A refused run prints no error list, but measurements and packaging still follow.
    if (resultado != ResultadoGeracao::Recusado)
        ImprimeResultado(ui, licitacon.cdsXML_Erros, licitacon.caminhoLogErros);
    if (opcoes.medir)
        ImprimeMedicoes(licitacon.medicoes, ui, opcoes.consultas);
    return EmpacotaSePedido(opcoes, resultado, licitacon.execucao, CodigoSaida(resultado));
}

} // namespace cli
