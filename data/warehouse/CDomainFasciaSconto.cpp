/*
 * Holds a discount band, with four discounts and a commission, and turns it into the line of text
 * shown to the user. The band can be filled from four different sets, which all pass their
 * percentages through one helper that parses and rounds them. The configuration read at
 * construction sets the rounding and decides which percentages the text shows; it does not limit
 * what is stored.
 */
#include "data/warehouse/CDomainFasciaSconto.h"
#include "core/CAziendaScontoCompletoSet.h"
#include "data/core/CConfigReader.h"
#include "core/CScontoSet.h"
#include "platform/LocaleService.h"
#include "warehouse/CCategoriaScontoCompletoSet.h"
#include "warehouse/CSoggettoCategoriaScontoCompSet.h"
#include "data/warehouse/DomainRows.h"
#include <algorithm>

CDomainFasciaSconto::CDomainFasciaSconto(CDatabase* database) : CDomainClass(database) {
    m_nPrecisioneSconti = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/sconti"));
    m_nNumeroSconti = CConfigReader::GetParamAsInt(database, QStringLiteral("default/sconti/numero"));
    m_nGestioneProvvigioni = CConfigReader::GetParamAsInt(database, QStringLiteral("magazzino/provvigione"));
}

// The precision is copied in the initialiser list, so it is already in place when the body rounds
// the percentages with it.
CDomainFasciaSconto::CDomainFasciaSconto(const CDomainFasciaSconto& other)
    : CDomainClass(other), m_ID(other.m_ID), m_DESCRIZIONE(other.m_DESCRIZIONE),
      m_F_PREDEFINITO(other.m_F_PREDEFINITO), m_nPrecisioneSconti(other.m_nPrecisioneSconti),
      m_nNumeroSconti(other.m_nNumeroSconti), m_nGestioneProvvigioni(other.m_nGestioneProvvigioni) {
    m_SCONTO_1 = Arrotonda(other.m_SCONTO_1);
    m_SCONTO_2 = Arrotonda(other.m_SCONTO_2);
    m_SCONTO_3 = Arrotonda(other.m_SCONTO_3);
    m_SCONTO_4 = Arrotonda(other.m_SCONTO_4);
    m_PROVVIGIONE = Arrotonda(other.m_PROVVIGIONE);
}

CDomainFasciaSconto::~CDomainFasciaSconto() = default;

Decimal CDomainFasciaSconto::Arrotonda(const Decimal& value) const {
    Decimal rounded(value);
    // A Decimal holds at most 28 decimal places, so a configured precision of -1 is used as 0 and
    // one of 40 as 28.
    rounded.Round3(std::clamp(m_nPrecisioneSconti, 0, 28));
    return rounded;
}

void CDomainFasciaSconto::Set_SCONTO_1(const Decimal& value) {
    m_SCONTO_1 = Arrotonda(value);
}

void CDomainFasciaSconto::Set_SCONTO_2(const Decimal& value) {
    m_SCONTO_2 = Arrotonda(value);
}

void CDomainFasciaSconto::Set_SCONTO_3(const Decimal& value) {
    m_SCONTO_3 = Arrotonda(value);
}

void CDomainFasciaSconto::Set_SCONTO_4(const Decimal& value) {
    m_SCONTO_4 = Arrotonda(value);
}

void CDomainFasciaSconto::Set_PROVVIGIONE(const Decimal& value) {
    m_PROVVIGIONE = Arrotonda(value);
}

void CDomainFasciaSconto::SetPercentuali(const QString& s1, const QString& s2, const QString& s3,
                                         const QString& s4, const QString& provvigione) {
    // The set delivers percentages as text with a point as decimal sign, so they are parsed as
    // invariant before the setters round them.
    Set_SCONTO_1(Decimal(s1, LOCALE_INVARIANT));
    Set_SCONTO_2(Decimal(s2, LOCALE_INVARIANT));
    Set_SCONTO_3(Decimal(s3, LOCALE_INVARIANT));
    Set_SCONTO_4(Decimal(s4, LOCALE_INVARIANT));
    Set_PROVVIGIONE(Decimal(provvigione, LOCALE_INVARIANT));
}

void CDomainFasciaSconto::FromRecordset(CScontoSet& rs) {
    m_ID = rs.m_ID;
    m_DESCRIZIONE = rs.m_DESCRIZIONE;
    SetPercentuali(rs.m_SCONTO_1, rs.m_SCONTO_2, rs.m_SCONTO_3, rs.m_SCONTO_4, rs.m_PROVVIGIONE);
    // The default flag is not taken from this set. Resetting it keeps a value from an earlier row
    // from surviving when the object is filled again.
    m_F_PREDEFINITO = 0;
}

void CDomainFasciaSconto::FromRecordset(CCategoriaScontoCompletoSet& rs) {
    m_ID = rs.m_SCONTO_ID;
    m_DESCRIZIONE = rs.m_SCONTO_DESCRIZIONE;
    SetPercentuali(rs.m_SCONTO_1, rs.m_SCONTO_2, rs.m_SCONTO_3, rs.m_SCONTO_4, rs.m_PROVVIGIONE);
    // This is the only overload that takes the default flag from the row; the others set it to 0.
    m_F_PREDEFINITO = rs.m_F_PREDEFINITO;
}

void CDomainFasciaSconto::FromRecordset(CAziendaScontoCompletoSet& rs) {
    m_ID = rs.m_ID_SCONTO;
    m_DESCRIZIONE = rs.m_DESCRIZIONE_SCONTO;
    SetPercentuali(rs.m_SCONTO_1, rs.m_SCONTO_2, rs.m_SCONTO_3, rs.m_SCONTO_4, rs.m_PROVVIGIONE);
    m_F_PREDEFINITO = 0;
}

void CDomainFasciaSconto::FromRecordset(CSoggettoCategoriaScontoCompSet& rs) {
    m_ID = rs.m_SCONTO_ID;
    m_DESCRIZIONE = rs.m_SCONTO_DESCRIZIONE;
    SetPercentuali(rs.m_SCONTO_1, rs.m_SCONTO_2, rs.m_SCONTO_3, rs.m_SCONTO_4, rs.m_PROVVIGIONE);
    m_F_PREDEFINITO = 0;
}

bool CDomainFasciaSconto::DB_Load() {
    // The old values are cleared before anything can fail, so an empty key, an unknown band or a
    // database error does not leave the previous band's figures behind. The key itself is kept.
    m_DESCRIZIONE.clear();
    Set_SCONTO_1(Decimal(0));
    Set_SCONTO_2(Decimal(0));
    Set_SCONTO_3(Decimal(0));
    Set_SCONTO_4(Decimal(0));
    Set_PROVVIGIONE(Decimal(0));
    if (m_ID.isEmpty())
        return false;
    // A database error is shown to the user and ends as false, the same result as a band that is
    // not found.
    return domain_rows::Shown([this] {
        return domain_rows::ReadRows<CScontoSet>(GetDatabase(), QStringLiteral("ID = ?"), {m_ID}, {}, true,
                                                 [this](CScontoSet& rs) { FromRecordset(rs); });
    });
}

QString CDomainFasciaSconto::GetDescrizioneFasciaSconto() const {
    if (m_ID.isEmpty())
        return GetDescrizioneFasciaScontoNessuna();
    QString sconti;
    // The range check protects the array of four below: a configured number outside 1 to 4 shows
    // no discounts at all. Within it, the first discounts are shown even when they are 0.
    if (m_nNumeroSconti >= 1 && m_nNumeroSconti <= 4) {
        const Decimal* values[] = {&m_SCONTO_1, &m_SCONTO_2, &m_SCONTO_3, &m_SCONTO_4};
        for (int i = 0; i < m_nNumeroSconti; ++i)
            sconti += values[i]->ToString2(LOCALE_SYSTEM, true) + QStringLiteral("% ");
    }
    QString provvigione;
    if (m_nGestioneProvvigioni != 0)
        provvigione = m_PROVVIGIONE.ToString2(LOCALE_SYSTEM, true) + QStringLiteral("%");
    // Band A1 "Retail" with two discounts of 10 and 5 and a commission of 3 reads like "A1 |
    // Retail | SC. 10% 5%  | PR. 3%", with numbers in the system's format. A part that is switched
    // off disappears together with its label.
    QString text = m_ID + QStringLiteral(" | ") + m_DESCRIZIONE;
    if (!sconti.isEmpty())
        text += QStringLiteral(" | SC. ") + sconti;
    if (!provvigione.isEmpty())
        text += QStringLiteral(" | PR. ") + provvigione;
    return text;
}

QString CDomainFasciaSconto::GetDescrizioneFasciaScontoNessuna() {
    return QStringLiteral("NN - NESSUNA FASCIA SCONTO");
}
