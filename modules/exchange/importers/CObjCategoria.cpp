/*
 * Defines the destructor out of line, with nothing released by hand.
 */
#include "exchange/importers/CObjCategoria.h"

CObjCategoria::~CObjCategoria() = default;
