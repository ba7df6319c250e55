/*
 * Wraps the version text set at build time in a CStringVersion.
 */
#include "prodb/ProgramVersion.h"

CStringVersion ProgramVersion() {
    return CStringVersion(QStringLiteral(CORVA_PROGRAM_VERSION));
}
