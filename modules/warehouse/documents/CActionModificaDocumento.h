#pragma once
// The action "modificadocumento" of module "magazzino": opens the document "idDocumento" for
// editing, in the module "idModulo" (0 when not given), through the modify process.
#include "framework/application/CDorvoActionClass.h"

class CActionModificaDocumento : public CDorvoActionClass {
    DECLARE_DYNCREATE(CActionModificaDocumento)
public:
    CActionModificaDocumento();
    ~CActionModificaDocumento() override;

    // The process's result.
    bool ExecuteAction() override;
};
