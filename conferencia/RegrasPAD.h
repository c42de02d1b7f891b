#pragma once
// The consistency checks of a PAD file set: references between the files, the amount chain of
// each commitment, the trial balance, the journal and the budget against its execution.
#include "conferencia/RegraRegistros.h"

// The checks, in code order (CONF_03 on).
std::vector<std::unique_ptr<RegraRegistros>> CriaRegrasPAD();
