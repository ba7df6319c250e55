/*
 * Defines the page source's destructor, which adds no work of its own.
 */
#include "framework/CPrintPageSource.h"

CPrintPageSource::~CPrintPageSource() = default;
