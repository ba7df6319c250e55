#pragma once
// Registers a warehouse document just inserted in double entry. The user chooses: automatic
// (the registration stored as the configuration builds it), by hand (the registration form
// opened on it) or not at all. The registration is built from the accounts the document's
// causal posts in the chart of the document's company and year, the partner's own account
// taking the place of the customers' or suppliers' account (warehouse accounts 3 and 4).
//
// Nothing is written and nothing is held locked while a window waits for the user: the
// registration is built in memory and the transaction opens only to store it (the process's
// own when it is the transaction controller, else the caller's). An automatic registration
// without lines, with a line without account or unbalanced is not stored: Run is false and
// the caller tells the user to register the document by hand.
#include "accounting/registrations/CProcessGestisciArticoloPartitaDoppiaDaDocumentoMagazzino.h"

class CDomainArticoloPartitaDoppia;

class CProcessGeneraArticoloPartitaDoppiaDaDocumentoMagazzino
    : public CProcessGestisciArticoloPartitaDoppiaDaDocumentoMagazzino {
public:
    CProcessGeneraArticoloPartitaDoppiaDaDocumentoMagazzino(QWidget* owner, CDatabase* database);
    ~CProcessGeneraArticoloPartitaDoppiaDaDocumentoMagazzino() override;

    // True when the registration was stored or the user chose not to register; false without
    // a document, without a chart of the document's company and year (told), on a database
    // error (told), when the automatic store is refused or the form is left without OK.
    bool Run() override;

    // The registration the configuration gives for the document; false (told) without a
    // chart. Database errors pass to the caller.
    bool Costruisci(CDomainArticoloPartitaDoppia& registrazione);

private:
    bool SalvaAutomatica(CDomainArticoloPartitaDoppia& registrazione);
};
