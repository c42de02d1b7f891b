// tcers-gerar: runs a generation without the window, for automation and first contact.
// The commands live in the tcers_cli library, where a test program reaches them too.
#include "cli/Comandos.h"

int main(int argc, char **argv)
{
    return cli::ExecutaTcersGerar(argc, argv, nullptr);
}
