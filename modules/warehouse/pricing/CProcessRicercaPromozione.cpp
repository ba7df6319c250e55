#include "warehouse/pricing/CProcessRicercaPromozione.h"

#include "core/CLoggedUser.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "warehouse/CRicercaPromozioneSet.h"

#include <QDate>

CProcessRicercaPromozione::CProcessRicercaPromozione(QWidget* parent, CDatabase* database,
                                                     const QString& idArticolo)
    : CProcessClass(parent, database), m_promozione(database), m_strIdArticolo(idArticolo) {}

CProcessRicercaPromozione::CProcessRicercaPromozione(const CProcessRicercaPromozione& other) = default;

CProcessRicercaPromozione::~CProcessRicercaPromozione() = default;

bool CProcessRicercaPromozione::Run() {
    const long societa = m_lIdSocieta > 0 ? m_lIdSocieta : CLoggedUser::Current().GetIDSOCIETA();
    const QDate oggi = CClock::Now().date();
    long id = -1;
    try {
        CRicercaPromozioneSet rs(GetDatabase());
        // Every value bound: the article code may hold anything a user pasted.
        rs.m_strFilter = QStringLiteral("ID_SOCIETA = ? AND ID_ARTICOLO = ? AND DATA_INIZIO <= ? AND "
                                        "(DATA_FINE >= ? OR DATA_FINE IS NULL)");
        rs.setFilterParams({qlonglong(societa), m_strIdArticolo, oggi, oggi});
        rs.m_strSort = QStringLiteral("DATA_INIZIO DESC, ID DESC");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF())
            id = rs.m_ID;
        rs.Close();
    } catch (const CDBException& e) {
        ReportError(e);
        return false;
    }
    if (id < 0)
        return false;
    // The promotion is read for the company searched, not the user's.
    m_promozione.Set_ID(id);
    m_promozione.Set_ID_SOCIETA(societa);
    return m_promozione.DB_Load() && m_promozione.Get_MXN_PARTE_M() > Decimal(0);
}
