#include "warehouse/pricing/CProcessRicercaPromozione.h"

#include "data/core/CLoggedUser.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "warehouse/CPromozioneCompletaSet.h"

#include <QDate>

CProcessRicercaPromozione::CProcessRicercaPromozione(QWidget* parent, CDatabase* database,
                                                     const QString& idArticolo)
    : CProcessClass(parent, database), m_promozione(database), m_strIdArticolo(idArticolo) {}

CProcessRicercaPromozione::CProcessRicercaPromozione(const CProcessRicercaPromozione& other)
    : CProcessClass(other), m_promozione(other.m_promozione), m_strIdArticolo(other.m_strIdArticolo),
      m_lIdSocieta(other.m_lIdSocieta) {}

CProcessRicercaPromozione::~CProcessRicercaPromozione() = default;

bool CProcessRicercaPromozione::Run() {
    const long societa = m_lIdSocieta > 0 ? m_lIdSocieta : CLoggedUser::Current().GetIDSOCIETA();
    const QDate oggi = CClock::Now().date();
    try {
        // One statement, the same text every time (the connection keeps it prepared): the
        // promotion of the company searched (not the user's) that covers the article today,
        // the latest start first, then the highest ID. Every value is bound: the article code
        // may hold anything a user pasted.
        const QVariantList params{qlonglong(societa), qlonglong(societa), m_strIdArticolo, oggi, oggi};
        if (m_rs && m_rs->IsOpen()) {
            m_rs->setFilterParams(params);
            m_rs->Requery();
        } else {
            m_rs = std::make_unique<CPromozioneCompletaSet>(GetDatabase());
            m_rs->m_strFilter = QStringLiteral(
                "ID_SOCIETA = ? AND ID = (SELECT FIRST 1 R.ID FROM RICERCA_PROMOZIONE R WHERE R.ID_SOCIETA = ? "
                "AND R.ID_ARTICOLO = ? AND R.DATA_INIZIO <= ? AND (R.DATA_FINE >= ? OR R.DATA_FINE IS NULL) "
                "ORDER BY R.DATA_INIZIO DESC, R.ID DESC)");
            m_rs->setFilterParams(params);
            m_rs->Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        }
        const bool trovata = !m_rs->IsEOF();
        if (trovata) {
            m_promozione.FromRecordset(*m_rs);
            // at most one row (the key): reading past it ends the run
            m_rs->MoveNext();
        }
        return trovata && m_promozione.Get_MXN_PARTE_M() > Decimal(0);
    } catch (const CDBException& e) {
        m_rs.reset();
        ReportError(e);
        return false;
    }
}
