#pragma once
// The action "visualizzadocumento" of module "magazzino": shows the document "idDocumento"
// read-only, in the module "idModulo" (0 when not given), through the view process.
#include "framework/application/CDorvoActionClass.h"

class CActionVisualizzaDocumento : public CDorvoActionClass {
    DECLARE_DYNCREATE(CActionVisualizzaDocumento)
public:
    CActionVisualizzaDocumento();
    ~CActionVisualizzaDocumento() override;

    // The process's result: true only when its dialog was closed with OK.
    bool ExecuteAction() override;
};
