/*
 * Computes what a promotion takes off a price and maps the promotion to its row. The type steers
 * everything: it picks the discount formula, and it decides which amounts are read from the row
 * and which are written as NULL. The setters round amounts to precisions that the constructor
 * reads from the settings, so those must be in place before an amount is set. Loading, editing and
 * deleting look for promotion key and company together, so both must be right beforehand.
 */
#include "data/warehouse/CDomainPromozione.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "dblib/CProcedureId.h"
#include "dblib/RecordsetKey.h"
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include "data/warehouse/CDomainArticolo.h"
#include "warehouse/CPromozioneCompletaSet.h"
#include "warehouse/CPromozioneSet.h"
#include "data/warehouse/DomainRounding.h"
#include "data/warehouse/DomainRows.h"

namespace {

using domain_rows::FromStored;

// An amount written as its text, or NULL.
void scrivi(CRecordset& rs, QString& column, const Decimal& value, bool presente) {
    if (presente)
        column = value.ToStoredString();
    else
        rs.SetFieldNull(&column);
}

// The same for the type and the flags. `presente` decides, not the value: a flag of 0 that belongs
// to the promotion's type is stored as 0, not as NULL.
void scrivi(CRecordset& rs, long& column, long value, bool presente) {
    if (presente)
        column = value;
    else
        rs.SetFieldNull(&column);
}

// The share of the price left after a percentage: 20 gives 0.8 and 100 gives 0. An unused discount
// of 0 gives 1 and so drops out of the cascade.
Decimal fattore(const Decimal& sconto) {
    return Decimal(1) - sconto / Decimal(100);
}

} // namespace

CDomainPromozione::CDomainPromozione(CDatabase* database) : CDomainClass(database) {
    const QHash<QString, QString> settings =
        CConfigReader::GetParams(database, {kPrecisionePrezzi, kPrecisioneSconti, kPrecisioneQuantita});
    m_nPrecisionePrezzi = CConfigReader::ToInt(settings.value(kPrecisionePrezzi));
    m_nPrecisioneSconti = CConfigReader::ToInt(settings.value(kPrecisioneSconti));
    m_nPrecisioneQuantita = CConfigReader::ToInt(settings.value(kPrecisioneQuantita));
    // Until dates are set, a new promotion runs for today only.
    m_DATA_INIZIO = m_DATA_FINE = OggiMezzanotte();
    const CLoggedUser& user = CLoggedUser::Current();
    // The company taken here is also part of the key in DB_Load and DB_Update. To reach a
    // promotion of another company, set ID_SOCIETA first.
    m_ID_SOCIETA = user.GetIDSOCIETA();
    m_NOME_SOCIETA = user.GetNOMESOCIETA();
    m_RAGIONESOCIALE_SOCIETA = user.GetRAGIONESOCIALESOCIETA();
    Arrotonda();
}

// Leaves the copying to the assignment, so there is one list of fields to maintain.
CDomainPromozione::CDomainPromozione(const CDomainPromozione& other) : CDomainClass(other) {
    *this = other;
}

// Fields are copied by hand: one added to the class must be added here too, or copies keep the
// value they had before.
CDomainPromozione& CDomainPromozione::operator=(const CDomainPromozione& other) {
    if (this == &other)
        return *this;
    CDomainClass::operator=(other);
    // The precisions come from the source object, not from the settings again, and must be copied
    // before Arrotonda uses them.
    m_nPrecisionePrezzi = other.m_nPrecisionePrezzi;
    m_nPrecisioneSconti = other.m_nPrecisioneSconti;
    m_nPrecisioneQuantita = other.m_nPrecisioneQuantita;
    m_ID = other.m_ID;
    m_TIPO_PROMOZIONE = other.m_TIPO_PROMOZIONE;
    m_DATA_INIZIO = other.m_DATA_INIZIO;
    m_DATA_FINE = other.m_DATA_FINE;
    m_DESCRIZIONE = other.m_DESCRIZIONE;
    m_PREZZO_PROMOZIONE = other.m_PREZZO_PROMOZIONE;
    m_F_TIPO_PREZZO_PROMOZIONE = other.m_F_TIPO_PREZZO_PROMOZIONE;
    m_SCONTO_1_PROMOZIONE = other.m_SCONTO_1_PROMOZIONE;
    m_SCONTO_2_PROMOZIONE = other.m_SCONTO_2_PROMOZIONE;
    m_SCONTO_3_PROMOZIONE = other.m_SCONTO_3_PROMOZIONE;
    m_SCONTO_4_PROMOZIONE = other.m_SCONTO_4_PROMOZIONE;
    m_MXN_PARTE_M = other.m_MXN_PARTE_M;
    m_MXN_PARTE_N = other.m_MXN_PARTE_N;
    m_ID_SOCIETA = other.m_ID_SOCIETA;
    m_NOME_SOCIETA = other.m_NOME_SOCIETA;
    m_RAGIONESOCIALE_SOCIETA = other.m_RAGIONESOCIALE_SOCIETA;
    m_SCONTO_EURO = other.m_SCONTO_EURO;
    m_F_TIPO_SCONTO_EURO = other.m_F_TIPO_SCONTO_EURO;
    m_F_SUBTOTALE = other.m_F_SUBTOTALE;
    Arrotonda();
    return *this;
}

CDomainPromozione::~CDomainPromozione() = default;

// Passes each amount through its own setter to bring it to the current precision; an amount
// already rounded stays the same. The argument is a reference to the very member being set, so a
// setter must finish reading it before it assigns.
void CDomainPromozione::Arrotonda() {
    Set_PREZZO_PROMOZIONE(m_PREZZO_PROMOZIONE);
    Set_SCONTO_1_PROMOZIONE(m_SCONTO_1_PROMOZIONE);
    Set_SCONTO_2_PROMOZIONE(m_SCONTO_2_PROMOZIONE);
    Set_SCONTO_3_PROMOZIONE(m_SCONTO_3_PROMOZIONE);
    Set_SCONTO_4_PROMOZIONE(m_SCONTO_4_PROMOZIONE);
    Set_MXN_PARTE_M(m_MXN_PARTE_M);
    Set_MXN_PARTE_N(m_MXN_PARTE_N);
    Set_SCONTO_EURO(m_SCONTO_EURO);
}

// ---- fields ----------------------------------------------------------------------------

void CDomainPromozione::Set_PREZZO_PROMOZIONE(const Decimal& value) {
    m_PREZZO_PROMOZIONE = Rounded(value, m_nPrecisionePrezzi);
}

void CDomainPromozione::Set_SCONTO_1_PROMOZIONE(const Decimal& value) {
    m_SCONTO_1_PROMOZIONE = Rounded(value, m_nPrecisioneSconti);
}

void CDomainPromozione::Set_SCONTO_2_PROMOZIONE(const Decimal& value) {
    m_SCONTO_2_PROMOZIONE = Rounded(value, m_nPrecisioneSconti);
}

void CDomainPromozione::Set_SCONTO_3_PROMOZIONE(const Decimal& value) {
    m_SCONTO_3_PROMOZIONE = Rounded(value, m_nPrecisioneSconti);
}

void CDomainPromozione::Set_SCONTO_4_PROMOZIONE(const Decimal& value) {
    m_SCONTO_4_PROMOZIONE = Rounded(value, m_nPrecisioneSconti);
}

void CDomainPromozione::Set_MXN_PARTE_M(const Decimal& value) {
    m_MXN_PARTE_M = Rounded(value, m_nPrecisioneQuantita);
}

void CDomainPromozione::Set_MXN_PARTE_N(const Decimal& value) {
    m_MXN_PARTE_N = Rounded(value, m_nPrecisioneQuantita);
}

// An amount of money, not a percentage, so it follows the price precision and not the one of the
// four discounts.
void CDomainPromozione::Set_SCONTO_EURO(const Decimal& value) {
    m_SCONTO_EURO = Rounded(value, m_nPrecisionePrezzi);
}

void CDomainPromozione::Get_TIPO_PROMOZIONE(QString& testo) const {
    switch (m_TIPO_PROMOZIONE) {
    case TIPO_PREZZO_FISSO:
        testo = QStringLiteral("Prezzo fisso");
        break;
    case TIPO_SCONTO_PERCENTUALE:
        testo = QStringLiteral("Sconto %");
        break;
    case TIPO_M_X_N:
        testo = QStringLiteral("M x N");
        break;
    case TIPO_SCONTO_EURO:
        // The euro sign is given by its code point, so the text does not depend on the encoding of
        // the source.
        testo = QStringLiteral("Sconto ") + QChar(0x20AC);
        break;
    default:
        break;
    }
}

// ---- rules -----------------------------------------------------------------------------

Decimal CDomainPromozione::Get_QtaScontoMerce() const {
    // A 3 x 2 offer gives 1. The type is not checked: the starting values 1 and 0 also give 1, so
    // the result has meaning only for an M-for-N promotion.
    return m_MXN_PARTE_M - m_MXN_PARTE_N;
}

bool CDomainPromozione::IsInCorso() const {
    // A missing first day means not running, unlike a missing last day, which means no end.
    if (m_DATA_INIZIO.GetStatus() != COleDateTime::valid)
        return false;
    // Today is taken at midnight, so a last day stored at midnight still counts in full. The first
    // day must carry no time either: today at 09:00 would be later than `oggi` and the promotion
    // would start only tomorrow.
    const COleDateTime oggi = OggiMezzanotte();
    if (!(m_DATA_INIZIO <= oggi))
        return false;
    return m_DATA_FINE.GetStatus() == COleDateTime::null || m_DATA_FINE >= oggi;
}

// All cases work with VAT included, and VAT is taken out once at the end. Only the final figure is
// rounded, so no rounding error builds up along the way. The rate is a percentage: 22 makes `iva`
// 1.22.
Decimal CDomainPromozione::CalcolaImportoSconto(const Decimal& prezzoIvato, const Decimal& aliquota,
                                                bool ivato) const {
    const Decimal iva = Decimal(1) + aliquota / Decimal(100);
    Decimal sconto(0);
    switch (m_TIPO_PROMOZIONE) {
    case TIPO_PREZZO_FISSO:
        // Flag 1 marks a promotion price without VAT, which is raised before comparing. With an
        // article at 122, a rate of 22 and a promotion price of 80, the sum is 122 - 97.6 = 24.4,
        // or 20 without VAT.
        sconto =
            prezzoIvato - (m_F_TIPO_PREZZO_PROMOZIONE == 1 ? m_PREZZO_PROMOZIONE * iva : m_PREZZO_PROMOZIONE);
        break;
    case TIPO_SCONTO_PERCENTUALE:
        // Each percentage applies to what the one before has left, they are not added up: 10 and
        // 10 on a price of 100 leave 81, a discount of 19 and not 20.
        sconto = prezzoIvato - prezzoIvato * fattore(m_SCONTO_1_PROMOZIONE) * fattore(m_SCONTO_2_PROMOZIONE) *
                                   fattore(m_SCONTO_3_PROMOZIONE) * fattore(m_SCONTO_4_PROMOZIONE);
        break;
    case TIPO_M_X_N:
        // The value of the free units of a whole block: 3 x 2 at 10 gives 10, 5 x 3 gives 20.
        sconto = prezzoIvato * (m_MXN_PARTE_M - m_MXN_PARTE_N);
        break;
    case TIPO_SCONTO_EURO:
        // The article's price plays no part here. With flag 1 and a rate of 22, a discount of 5
        // becomes 6.1 with VAT, and the division below brings it back to 5 when `ivato` is false.
        sconto = m_F_TIPO_SCONTO_EURO == 1 ? m_SCONTO_EURO * iva : m_SCONTO_EURO;
        break;
    // A promotion without a type discounts nothing: the 0 passes through the steps below
    // unchanged.
    default:
        break;
    }
    if (!ivato)
        sconto = sconto / iva;
    return Rounded(sconto, m_nPrecisionePrezzi);
}

Decimal CDomainPromozione::CalcolaImportoSconto(const CDomainArticolo& articolo, bool ivato) const {
    // The price handed on must be the one with VAT, since the calculation starts from it even when
    // the result is wanted without.
    return CalcolaImportoSconto(articolo.Get_PREZZO_PZ_EURO_IVATO(), articolo.Get_ALIQUOTA_IVA(), ivato);
}

Decimal CDomainPromozione::CalcolaImportoSconto(const QString& idArticolo, bool ivato) const {
    // Reads the article from the database at each call; a caller that already holds it saves the
    // read with the overload above.
    CDomainArticolo articolo(GetDatabase());
    articolo.Set_ID(idArticolo);
    articolo.DB_Load();
    return CalcolaImportoSconto(articolo, ivato);
}

// ---- rows ------------------------------------------------------------------------------

bool CDomainPromozione::FromRecordset(CPromozioneCompletaSet& rs) {
    m_ID = rs.m_ID;
    m_TIPO_PROMOZIONE =
        rs.IsFieldNull(&rs.m_TIPO_PROMOZIONE) ? TIPO_NESSUNO : ETipoPromozione(rs.m_TIPO_PROMOZIONE);
    m_DATA_INIZIO = rs.m_DATA_INIZIO;
    m_DATA_FINE = rs.m_DATA_FINE;
    m_DESCRIZIONE = rs.IsFieldNull(&rs.m_DESCRIZIONE) ? QString() : rs.m_DESCRIZIONE;
    // M is also the promotion's quantity (Get_QUANTITA_PROMOZIONE), so it is read for all four
    // types and not just for M x N.
    Set_MXN_PARTE_M(FromStored(rs.m_MXN_PARTE_M));
    const bool prezzo = m_TIPO_PROMOZIONE == TIPO_PREZZO_FISSO;
    const bool sconti = m_TIPO_PROMOZIONE == TIPO_SCONTO_PERCENTUALE;
    const bool mxn = m_TIPO_PROMOZIONE == TIPO_M_X_N;
    const bool euro = m_TIPO_PROMOZIONE == TIPO_SCONTO_EURO;
    // From here on, amounts foreign to the type are dropped even if the row holds them. Changing
    // the type after loading does not bring them back.
    Set_PREZZO_PROMOZIONE(prezzo ? FromStored(rs.m_PREZZO_PROMOZIONE) : Decimal(0));
    m_F_TIPO_PREZZO_PROMOZIONE = prezzo ? int(rs.m_F_TIPO_PREZZO_PROMOZIONE) : 0;
    Set_SCONTO_1_PROMOZIONE(sconti ? FromStored(rs.m_SCONTO_1_PROMOZIONE) : Decimal(0));
    Set_SCONTO_2_PROMOZIONE(sconti ? FromStored(rs.m_SCONTO_2_PROMOZIONE) : Decimal(0));
    Set_SCONTO_3_PROMOZIONE(sconti ? FromStored(rs.m_SCONTO_3_PROMOZIONE) : Decimal(0));
    Set_SCONTO_4_PROMOZIONE(sconti ? FromStored(rs.m_SCONTO_4_PROMOZIONE) : Decimal(0));
    Set_MXN_PARTE_N(mxn ? FromStored(rs.m_MXN_PARTE_N) : Decimal(0));
    Set_SCONTO_EURO(euro ? FromStored(rs.m_SCONTO_EURO) : Decimal(0));
    m_F_TIPO_SCONTO_EURO = euro ? int(rs.m_F_TIPO_SCONTO_EURO) : 0;
    // Without a known type the quantity has no meaning either. It becomes 0 here, while a new
    // promotion starts with 1.
    if (!prezzo && !sconti && !mxn && !euro)
        Set_MXN_PARTE_M(Decimal(0));
    m_ID_SOCIETA = ReadKey(rs, rs.m_ID_SOCIETA);
    m_NOME_SOCIETA = rs.m_NOME_SOCIETA;
    m_RAGIONESOCIALE_SOCIETA = rs.m_RAGIONESOCIALE_SOCIETA;
    m_F_SUBTOTALE = int(rs.m_F_SUBTOTALE);
    return true;
}

void CDomainPromozione::ToRecordset(CPromozioneSet& rs) const {
    rs.m_ID = m_ID;
    // TIPO_NESSUNO is stored as NULL, never as its -1, and FromRecordset turns NULL back into it.
    scrivi(rs, rs.m_TIPO_PROMOZIONE, long(m_TIPO_PROMOZIONE), m_TIPO_PROMOZIONE != TIPO_NESSUNO);
    From_COleDateTime_To_TIMESTAMP_STRUCT(m_DATA_INIZIO, rs.m_DATA_INIZIO);
    if (m_DATA_INIZIO.GetStatus() != COleDateTime::valid)
        rs.SetFieldNull(&rs.m_DATA_INIZIO);
    From_COleDateTime_To_TIMESTAMP_STRUCT(m_DATA_FINE, rs.m_DATA_FINE);
    // A NULL last day is how a promotion without end is stored; IsInCorso relies on it.
    if (m_DATA_FINE.GetStatus() != COleDateTime::valid)
        rs.SetFieldNull(&rs.m_DATA_FINE);
    rs.m_DESCRIZIONE = m_DESCRIZIONE;
    // An empty description becomes NULL and is read back as empty, so it survives a save and a
    // load.
    if (m_DESCRIZIONE.isEmpty())
        rs.SetFieldNull(&rs.m_DESCRIZIONE);
    const bool prezzo = m_TIPO_PROMOZIONE == TIPO_PREZZO_FISSO;
    const bool sconti = m_TIPO_PROMOZIONE == TIPO_SCONTO_PERCENTUALE;
    const bool mxn = m_TIPO_PROMOZIONE == TIPO_M_X_N;
    const bool euro = m_TIPO_PROMOZIONE == TIPO_SCONTO_EURO;
    // Written for each of the four types, to match FromRecordset: M is their quantity as well.
    scrivi(rs, rs.m_MXN_PARTE_M, m_MXN_PARTE_M, prezzo || sconti || mxn || euro);
    scrivi(rs, rs.m_PREZZO_PROMOZIONE, m_PREZZO_PROMOZIONE, prezzo);
    scrivi(rs, rs.m_F_TIPO_PREZZO_PROMOZIONE, m_F_TIPO_PREZZO_PROMOZIONE, prezzo);
    scrivi(rs, rs.m_SCONTO_1_PROMOZIONE, m_SCONTO_1_PROMOZIONE, sconti);
    scrivi(rs, rs.m_SCONTO_2_PROMOZIONE, m_SCONTO_2_PROMOZIONE, sconti);
    scrivi(rs, rs.m_SCONTO_3_PROMOZIONE, m_SCONTO_3_PROMOZIONE, sconti);
    scrivi(rs, rs.m_SCONTO_4_PROMOZIONE, m_SCONTO_4_PROMOZIONE, sconti);
    scrivi(rs, rs.m_MXN_PARTE_N, m_MXN_PARTE_N, mxn);
    scrivi(rs, rs.m_SCONTO_EURO, m_SCONTO_EURO, euro);
    scrivi(rs, rs.m_F_TIPO_SCONTO_EURO, m_F_TIPO_SCONTO_EURO, euro);
    // Only the company's key is stored. Its two names come from the set used for reading and have
    // no column to go to here.
    WriteKey(rs, rs.m_ID_SOCIETA, m_ID_SOCIETA);
    rs.m_F_SUBTOTALE = m_F_SUBTOTALE;
}

bool CDomainPromozione::DB_Load() {
    return domain_rows::Shown([this] {
        return domain_rows::ReadRows<CPromozioneCompletaSet>(
            GetDatabase(), QStringLiteral("ID = ? AND ID_SOCIETA = ?"),
            {qlonglong(m_ID), qlonglong(m_ID_SOCIETA)}, {}, true,
            [this](CPromozioneCompletaSet& rs) { FromRecordset(rs); });
    });
}

bool CDomainPromozione::DB_Update(EDB_Operation operation) {
    // Kept because an add overwrites m_ID before its row is stored.
    const long id = m_ID;
    const bool ok = domain_rows::Shown([&] {
        CDatabase* db = GetDatabase();
        // Taken before an add draws its new key; only edit and delete use it.
        const QVariantList chiave{qlonglong(m_ID), qlonglong(m_ID_SOCIETA)};
        if (operation == DB_OP_DELETE) {
            // The number of rows removed is not looked at, so deleting a promotion that is already
            // gone gives true as well.
            db->ExecuteSQL(QStringLiteral("DELETE FROM PROMOZIONE WHERE ID = ? AND ID_SOCIETA = ?"), chiave);
            return true;
        }
        CPromozioneSet rs(db);
        if (operation == DB_OP_ADDNEW) {
            m_ID = CProcedureId::NewId(db, QStringLiteral("GET_ID_PROMOZIONE"));
            // -1 is the key of a promotion not yet saved, so the set opens without rows and serves
            // only for AddNew.
            rs.m_strFilter = QStringLiteral("ID = -1");
            rs.Open();
            rs.AddNew();
        } else {
            rs.m_strFilter = QStringLiteral("ID = ? AND ID_SOCIETA = ?");
            rs.setFilterParams(chiave);
            rs.Open();
            // The row disappeared after it was loaded, or belongs to another company. Nothing is
            // inserted in its place: the user is told and the save gives false.
            if (rs.IsEOF()) {
                rs.Close();
                AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nLa promozione non è stata salvata: è stata "
                                             "eliminata da un altro utente."),
                              MB_ICONEXCLAMATION);
                return false;
            }
            rs.Edit();
        }
        ToRecordset(rs);
        rs.Update();
        rs.Close();
        return true;
    });
    // A database error has already been shown and turned into false, so the key is put back here
    // and not in a catch. An add that went from -1 to 41 and failed returns to -1.
    if (!ok && operation == DB_OP_ADDNEW)
        m_ID = id;
    return ok;
}
