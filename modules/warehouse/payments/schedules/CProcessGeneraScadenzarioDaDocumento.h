#pragma once
// The payment schedule of a document just stored, when its causal asks for one: the user
// chooses in CDlgSelezionaFormulaPagamento between the instalments of a payment formula and a
// schedule entered by hand (the schedule dialog, which stores nothing itself). Schedule, the
// payment that closes it at once (when asked), that payment's follow-ups and the instalments
// copied into the document's notes are then written in one transaction: a failure takes all
// of it back and tells which step failed, so that the caller's advice to make the schedule
// by hand never leads to a second one.
#include "dblib/CProcessClass.h"
#include <functional>

class CDomainDocumento;
class CDomainEffetto;

class CProcessGeneraScadenzarioDaDocumento : public CProcessClass {
public:
    CProcessGeneraScadenzarioDaDocumento(QWidget* parent, CDatabase* database);
    ~CProcessGeneraScadenzarioDaDocumento() override;

    // True when done or when there is nothing to do (the causal wants no schedule, the user
    // declined); false on failure, the caller tells the user.
    bool Run() override;

    // What follows the closing payment once stored, inside the same transaction: its
    // instalments closed and its cash-journal entry. Registered by the payment processes;
    // without it a closing payment is refused as not available yet.
    using SeguitiChiusura = std::function<bool(QWidget* parent, CDatabase* database, CDomainEffetto& effetto)>;
    static void RegistraSeguitiChiusura(SeguitiChiusura seguiti);

    // The notes' lines of the instalments: "scad. dd/mm/yyyy imp. € amount    ", "\r\n" after;
    // the amount printed as every other ("1.234,50").
    static QString TestoScadenzeNote(const class CDomainScadenzario& scadenzario, int precisione);

    CDomainDocumento* m_pDocumento = nullptr;
    long m_lIdTipoPagamentoDefault = -1;
};
