#pragma once
// The customers the Varnel program exports ("clienti.txt", with "sconti.txt" and
// "pagam.txt"): partners with their postal zone, site, discount terms, payment formula and web
// user, in one transaction of the destination database. A partner is found by VAT number or
// fiscal code (an empty one matches nobody); a web user gets no password from the import and
// an import never takes over a login of someone else.
#include "exchange/core/CDorvoImport.h"

class CDorvoImportVarnelAzienda : public CDorvoImport {
    DECLARE_DYNCREATE(CDorvoImportVarnelAzienda)
public:
    CDorvoImportVarnelAzienda();
    ~CDorvoImportVarnelAzienda() override;

    bool Run() override;

protected:
    int GetScontiFromFile();
    int GetFormulaPagamentoFile();

private:
    class CWriter;
    // One line of "clienti.txt"; database errors pass.
    void importCustomer(CWriter& writer, const QString& line);
};
