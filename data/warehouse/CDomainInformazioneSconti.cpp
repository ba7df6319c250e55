#include "warehouse/CDomainInformazioneSconti.h"
#include "core/CAziendaScontoCompletoSet.h"
#include "core/CDomainAzienda.h"
#include "core/CListinoSet.h"
#include "platform/CDBException.h"

CDomainInformazioneSconti::CDomainInformazioneSconti(CDatabase* database) : CDomainFasciaSconto(database) {}

CDomainInformazioneSconti::~CDomainInformazioneSconti() = default;

CDomainInformazioneSconti& CDomainInformazioneSconti::operator=(const CDomainFasciaSconto& other) {
    CDomainFasciaSconto::operator=(other);
    return *this;
}

void CDomainInformazioneSconti::FromRecordset(CAziendaScontoCompletoSet& rs) {
    CDomainFasciaSconto::FromRecordset(rs);
    m_ID_LISTINO = rs.m_ID_LISTINO;
    m_DESCRIZIONE_LISTINO = rs.m_DESCRIZIONE_LISTINO;
}

void CDomainInformazioneSconti::FromRecordset(CListinoSet& rs) {
    m_ID_LISTINO = rs.m_ID;
    m_DESCRIZIONE_LISTINO = rs.m_DESCRIZIONE;
}

void CDomainInformazioneSconti::FromDomain(const CDomainAzienda* azienda) {
    if (!azienda)
        return;
    m_ID_LISTINO = azienda->Get_LISTINO_ID();
    m_DESCRIZIONE_LISTINO = azienda->Get_LISTINO_DESCRIZIONE();
    Set_ID(azienda->Get_SCONTO_ID());
    Set_DESCRIZIONE(azienda->Get_SCONTO_DESCRIZIONE());
    Set_SCONTO_1(azienda->Get_SCONTO_SCONTO_1());
    Set_SCONTO_2(azienda->Get_SCONTO_SCONTO_2());
    Set_SCONTO_3(azienda->Get_SCONTO_SCONTO_3());
    Set_SCONTO_4(azienda->Get_SCONTO_SCONTO_4());
    Set_PROVVIGIONE(azienda->Get_SCONTO_PROVVIGIONE());
    Set_F_PREDEFINITO(0);
}

bool CDomainInformazioneSconti::DB_Load_LISTINO() {
    m_DESCRIZIONE_LISTINO.clear();
    if (m_ID_LISTINO.isEmpty())
        return false;
    try {
        CListinoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({m_ID_LISTINO});
        rs.Open();
        const bool found = !rs.IsEOF();
        if (found)
            FromRecordset(rs);
        rs.Close();
        return found;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
}

QString CDomainInformazioneSconti::GetDescrizioneListino() const {
    if (m_ID_LISTINO.isEmpty())
        return GetDescrizioneListinoUfficiale();
    if (m_ID_LISTINO == GetIDListinoUltimoPrezzo())
        return GetDescrizioneListinoUltimoPrezzo();
    return m_ID_LISTINO + QStringLiteral(" - ") + m_DESCRIZIONE_LISTINO;
}

QString CDomainInformazioneSconti::GetIDListinoUltimoPrezzo() {
    return QStringLiteral("-ULTIMOPREZZO-");
}

QString CDomainInformazioneSconti::GetDescrizioneListinoUltimoPrezzo() {
    return QStringLiteral("UP - ULTIMO PREZZO");
}

QString CDomainInformazioneSconti::GetDescrizioneListinoUfficiale() {
    return QStringLiteral("UFF - LISTINO UFFICIALE");
}
