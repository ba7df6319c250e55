/*
 * Pairs the inherited discount band with a price list and fills the two halves together or apart.
 * A partner's row or a loaded partner supplies both; a band assignment or a list row replaces one
 * half and leaves the other. DB_Load_LISTINO goes from the list code to its row and on to the list
 * overload of FromRecordset. The descriptions are worked from the code held at the time of the
 * call.
 */
#include "data/warehouse/CDomainInformazioneSconti.h"
#include "core/CAziendaScontoCompletoSet.h"
#include "data/core/CDomainAzienda.h"
#include "core/CListinoSet.h"
#include "data/warehouse/DomainRows.h"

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
    // None of the partner values copied here sets this flag, so without the reset the flag of an
    // earlier band would survive.
    Set_F_PREDEFINITO(0);
}

bool CDomainInformazioneSconti::DB_Load_LISTINO() {
    // Cleared before the empty test, so a failed load cannot leave another list's description
    // beside the present code.
    m_DESCRIZIONE_LISTINO.clear();
    if (m_ID_LISTINO.isEmpty())
        return false;
    return domain_rows::Shown([this] {
        return domain_rows::ReadRows<CListinoSet>(GetDatabase(), QStringLiteral("ID = ?"), {m_ID_LISTINO}, {}, true,
                                                  [this](CListinoSet& rs) { FromRecordset(rs); });
    });
}

// The two special codes are tested first, since neither takes its text from the description field.
// Code "L1" with description "Rivenditori" gives "L1 - Rivenditori"; after a failed load only "L1
// - " is left.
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
