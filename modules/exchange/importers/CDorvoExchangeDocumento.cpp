/*
 * Supplies the run-time class information and destructor shared by document imports.
 */
#include "exchange/importers/CDorvoExchangeDocumento.h"

IMPLEMENT_DYNAMIC(CDorvoExchangeDocumento, CDorvoImport)

CDorvoExchangeDocumento::~CDorvoExchangeDocumento() = default;
