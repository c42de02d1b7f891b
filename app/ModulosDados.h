#pragma once
#include "data/BaseDados.h"
#include "pad/udmPAD.h"

// The program's data modules, owned by its main window: the shared one, and the SIAPC
// generator's, which keeps the last run's error list between openings of its window.
struct ModulosDados
{
    Tdm tdm;
    TdmPAD pad{tdm};
};
