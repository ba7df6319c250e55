/*
 * Looks up the dialog for a procedure's action string through the application administrator. A
 * missing procedure, an empty string or a missing administrator gives null before any lookup is
 * made.
 */
#include "exchange/core/CExchangeParserFactory.h"
#include "exchange/core/CDorvoImport.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoActionString.h"
#include "framework/lists/CDorvoParserDialog.h"

CDorvoParserDialog* CExchangeParserFactory::GetParser(CDorvoImport* procedure, QWidget*) {
    if (!procedure || procedure->GetStrParser().isEmpty())
        return nullptr;
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    if (!app)
        return nullptr;
    return app->GetObjecAsDorvoParserDialog(CDorvoActionString(procedure->GetStrParser()));
}
