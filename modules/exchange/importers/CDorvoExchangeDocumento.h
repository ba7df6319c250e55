#pragma once
// The base of the procedures that import documents.
#include "exchange/core/CDorvoImport.h"

class CDorvoExchangeDocumento : public CDorvoImport {
    DECLARE_DYNAMIC(CDorvoExchangeDocumento)
public:
    ~CDorvoExchangeDocumento() override;
};
