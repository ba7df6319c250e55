#include "reporting/CDRElementEx.h"

CDRElementEx::~CDRElementEx() = default;
