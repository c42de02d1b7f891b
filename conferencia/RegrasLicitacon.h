#pragma once
// The consistency checks of a LicitaCon file set: every row that names a bid, a contract or a
// person names one the set describes.
#include "conferencia/RegraRegistros.h"

// The checks, in code order (CONF_13 on).
std::vector<std::unique_ptr<RegraRegistros>> CriaRegrasLicitacon();
