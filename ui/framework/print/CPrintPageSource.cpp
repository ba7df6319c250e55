/*
 * Defines the virtual destructor, so a source can be deleted through this interface.
 */
#include "framework/print/CPrintPageSource.h"

CPrintPageSource::~CPrintPageSource() = default;
