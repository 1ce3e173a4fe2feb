/*
 * Holds the program's shared generator, created on first use with seed 1.
 */
#include "fw/core/crandom.h"

namespace fw {

CRandom& CRandom::global() {
    static CRandom generator(1);
    return generator;
}

} // namespace fw
