#pragma once
// The program's own version (the build's project version), as four parts.
#include "prodb/CStringVersion.h"

CStringVersion ProgramVersion();
