/*
 * Names the missing piece on stderr, then aborts without running destructors.
 */
#include "core/RequiredPiece.h"

#include <cstdio>
#include <cstdlib>

void EndForMissingPiece(const char* piece) {
    std::fprintf(stderr, "larkwind: %s used before they were installed\n", piece);
    std::abort();
}
