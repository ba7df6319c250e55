#pragma once
// The action "?module=contratti&action=ricerca": a new contract search window each time, on
// the application's database, titled "Gestione contratti".
#include "framework/application/CDorvoActionClass.h"

class CMultiDocTemplateEx;

class CActionRicercaContratti : public CDorvoActionClass {
    DECLARE_DYNCREATE(CActionRicercaContratti)
public:
    bool ExecuteAction() override;

    // The document template of the contract search (resource 3164), made once for the
    // process and handed to the application's templates when there is an application.
    static CMultiDocTemplateEx* Template();
};
