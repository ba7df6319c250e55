/*
 * Loads the movement by the ID already in m_movimento, passes it through the shared check and the
 * question, then lets it delete itself.
 */
#include "fuel/movements/CProcessEliminaMovimentoCarburante.h"

#include "framework/dialogs/EDorvoWindowOperation.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"

CProcessEliminaMovimentoCarburante::CProcessEliminaMovimentoCarburante(QWidget* owner, CDatabase* database)
    : CProcessGestisciMovimentoCarburante(owner, database) {}

CProcessEliminaMovimentoCarburante::~CProcessEliminaMovimentoCarburante() = default;

bool CProcessEliminaMovimentoCarburante::Run() {
    bool caricato = false;
    try {
        caricato = m_movimento.DB_Load();
    } catch (const CDBException&) {
        // A load that throws ends in the same silent false as a movement not found.
        caricato = false;
    }
    // The load result is tested first because Consentito answers true for a movement that is not
    // stored.
    if (!caricato || !Consentito(eElimina))
        return false;
    if (AfxMessageBox(QStringLiteral("Eliminare il movimento di carburante?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    // the movement deletes itself all or none, inside the caller's transaction when there is one
    m_movimento.SetTransController(IsTransController());
    try {
        return m_movimento.DB_Delete();
    } catch (const CDBException& e) {
        ReportError(e);
        return false;
    }
}
