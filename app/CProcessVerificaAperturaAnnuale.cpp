/*
 * Tells whether a year is opened by reading its stored count. Run adds the module check and the
 * error message, while LeggiConteggio is the bare query, which the annual close also calls inside
 * its own transaction.
 */
#include "CProcessVerificaAperturaAnnuale.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"

CProcessVerificaAperturaAnnuale::CProcessVerificaAperturaAnnuale(QWidget* owner, CDatabase* database)
    : CProcessClass(owner, database) {}

CProcessVerificaAperturaAnnuale::~CProcessVerificaAperturaAnnuale() = default;

bool CProcessVerificaAperturaAnnuale::AreeConChiusura() {
    // These are the same codes that CProcessChiusuraAnnuale::Run spreads over its three areas. A
    // code added only there would leave the count at 1, and every year would look opened.
    static const int codes[] = {4, 5, 6, 8, 19, 22, 24, 27, 29, 30, 31};
    const CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    for (int code : codes)
        if (app->IsModuleActive(code))
            return true;
    return false;
}

int CProcessVerificaAperturaAnnuale::LeggiConteggio(CDatabase* database, long idSocieta, int anno) {
    CODBCRecordset set(database);
    set.addFilterParam(static_cast<qlonglong>(idSocieta));
    set.addFilterParam(anno);
    set.Open("SELECT CONTEGGIO FROM APERTURA_ANNUALE WHERE (ID_SOCIETA = ?) AND (ANNO = ?)", CRecordset::forwardOnly,
             CRecordset::readOnly | CRecordset::executeDirect);
    // Text that is not a number also counts as 0.
    const int count = set.IsEOF() ? 0 : set.GetString(0).trimmed().toInt();
    set.Close();
    return count;
}

bool CProcessVerificaAperturaAnnuale::Run() {
    // Set again at each Run, so that an earlier count does not survive when no area is active.
    m_nConteggio = 1;
    if (!AreeConChiusura())
        return true;
    try {
        m_nConteggio = LeggiConteggio(GetDatabase(), m_lIdSocieta, m_nAnno);
    } catch (const CDBException& e) {
        AfxMessageBox(QStringLiteral("Errore nella verifica dell'apertura annuale:\n%1").arg(e.m_strError.trimmed()),
                      MB_ICONWARNING);
        return false;
    }
    return true;
}
