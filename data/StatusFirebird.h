#pragma once
// The engine's status vectors, for the few places that call its API directly.
#include <QString>

#include <ibase.h>

// The value of the first cluster of a kind (isc_arg_gds code, isc_arg_unix errno, ...) for
// which `aceita(valor)` holds; 0 when none. A counted string takes two positions.
template <typename Aceita> ISC_STATUS ArgumentoStatus(const ISC_STATUS *status, ISC_STATUS tipoProcurado, Aceita aceita)
{
    for (const ISC_STATUS *p = status; *p != isc_arg_end;) {
        const ISC_STATUS tipo = *p++;
        if (tipo == tipoProcurado && aceita(*p))
            return *p;
        p += (tipo == isc_arg_cstring) ? 2 : 1;
    }
    return 0;
}

// True when the status vector holds the error code.
inline bool StatusContem(const ISC_STATUS *status, ISC_STATUS codigo)
{
    return ArgumentoStatus(status, isc_arg_gds, [codigo](ISC_STATUS v) { return v == codigo; }) != 0;
}

// The errno the engine attached to an I/O error, 0 when none.
inline long ErroSistema(const ISC_STATUS *status)
{
    return long(ArgumentoStatus(status, isc_arg_unix, [](ISC_STATUS) { return true; }));
}

// The engine's own message, one line per part.
inline QString TextoStatus(const ISC_STATUS *status)
{
    QString texto;
    char buffer[1024];
    const ISC_STATUS *p = status;
    while (fb_interpret(buffer, sizeof buffer, &p) > 0) {
        if (!texto.isEmpty())
            texto += QLatin1Char('\n');
        texto += QString::fromLocal8Bit(buffer);
    }
    return texto;
}
