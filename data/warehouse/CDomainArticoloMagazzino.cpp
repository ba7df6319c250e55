/*
 * Builds on CDomainArticolo alone and adds no state of its own.
 */
#include "data/warehouse/CDomainArticoloMagazzino.h"

CDomainArticoloMagazzino::CDomainArticoloMagazzino(CDatabase* database) : CDomainArticolo(database) {}

CDomainArticoloMagazzino::~CDomainArticoloMagazzino() = default;
