/*
 * Gathers text in memory, writes it in large pieces and stops for good at the first failure.
 */
#include "output.h"

#include "win_io.h"

void Put(Output& o, const char* utf8, size_t n) {
    if (o.error) return;
    o.held.append(utf8, n);
    if (o.held.size() >= OutputHold) Flush(o);
}

bool Flush(Output& o) {
    if (o.error) return false;
    // Zero means no error, so a failure that left no code gets a substitute.
    if (!o.held.empty() && !WriteStandardOutput(o.held, o.code_page, &o.error) && !o.error)
        o.error = ERROR_WRITE_FAULT;
    o.held.clear();
    return o.error == 0;
}
