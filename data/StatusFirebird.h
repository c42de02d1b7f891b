#pragma once
// The engine's status vectors, for the few places that call its API directly.
#include <ibase.h>

// True when the status vector holds the error code, wherever it stands among its clusters
// (an isc_arg_gds code, or an argument kind and its value; a counted string takes two).
inline bool StatusContem(const ISC_STATUS *status, ISC_STATUS codigo)
{
    for (const ISC_STATUS *p = status; *p != isc_arg_end;) {
        const ISC_STATUS tipo = *p++;
        if (tipo == isc_arg_gds && *p == codigo)
            return true;
        p += (tipo == isc_arg_cstring) ? 2 : 1;
    }
    return false;
}
