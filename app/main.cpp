/*
 * Hands the command line to ExecutaPrograma and returns its exit code.
 */
#include "app/Inicializacao.h"

int main(int argc, char **argv)
{
    return ExecutaPrograma(argc, argv);
}
