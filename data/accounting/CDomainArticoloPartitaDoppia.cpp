/*
 * Loads, numbers and saves one accounting registration together with its debit and credit lines.
 * Loading fills the header from a joined row and then reads the lines by the registration's id.
 * Saving first derives the year and the amount from the date and the lines, then writes the header
 * and the lines inside one transaction. The number has to be unique within company and year; it is
 * proposed by a separate call made before the save, so the save checks it again and also handles
 * the database refusing it. In memory -1 stands for a missing key.
 */
#include "data/accounting/CDomainArticoloPartitaDoppia.h"
#include "accounting/CArticoloPDCompletoSet.h"
#include "accounting/CArticoloPDMastroCompletoSet.h"
#include "accounting/CArticoloPDMastroSet.h"
#include "accounting/CArticoloPartitaDoppiaSet.h"
#include "data/accounting/ContAmounts.h"
#include "data/accounting/ContPersistence.h"
#include "data/core/CLoggedUser.h"
#include "dblib/CODBCRecordset.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "warehouse/CDocumentoCausaleSet.h"

using namespace cont_amounts;

namespace {

// The unique index of a company's registration numbers within a year.
const QString kIndiceNumero = QStringLiteral("UQ_APD_SOCIETA_ANNO_NUMERO");

// Gives -1 for a null or invalid date, so such registrations share a "year" of their own in the
// numbering queries.
int annoDi(const COleDateTime& data) {
    return data.GetStatus() == COleDateTime::valid ? data.GetYear() : -1;
}

// The filter on the registration's company: NULL for none.
QString filtroSocieta(long societaId, QVariantList& params) {
    // In SQL a comparison with NULL is not true even for NULL, so a missing company needs its own
    // clause, which takes no parameter. Zero counts as missing, like -1.
    if (societaId <= 0)
        return QStringLiteral("ID_SOCIETA IS NULL");
    // Parameters are matched to the question marks by position, so callers put this clause first
    // and append their own values afterwards.
    params << qlonglong(societaId);
    return QStringLiteral("ID_SOCIETA = ?");
}

// Sets the status explicitly, because that is what annoDi and ToRecordset test to tell a missing
// date from a real one.
COleDateTime dataNulla() {
    COleDateTime data;
    data.SetStatus(COleDateTime::null);
    return data;
}

// A refused insert or update whose cause is another registration with the same number.
bool numeroDuplicato(const CDBException& e) {
    // The index name is looked for both in the constraint field and in the error text, so either
    // is enough to recognise the case.
    return e.m_strConstraint.compare(kIndiceNumero, Qt::CaseInsensitive) == 0 ||
           e.m_strError.contains(kIndiceNumero, Qt::CaseInsensitive);
}

} // namespace

// A societaId of -1 selects the logged-in user's company; other values, 0 included, are kept as
// given. The year is taken from the date at once so that the two agree from the start.
CDomainArticoloPartitaDoppia::CDomainArticoloPartitaDoppia(CDatabase* database, long societaId)
    : CDomainClass(database), m_DATA(COleDateTime::GetCurrentTime()),
      m_SOCIETA_ID(societaId == -1 ? CLoggedUser::Current().GetIDSOCIETA() : societaId),
      m_nPrecisioneTotali(PrecisioneTotali(database)), m_dettaglio(database) {
    m_ANNO = annoDi(m_DATA);
    m_IMPORTO = Rounded(Decimal(0), m_nPrecisioneTotali);
}

// Leaves the copying to operator=, so a new member has to be added there alone.
CDomainArticoloPartitaDoppia::CDomainArticoloPartitaDoppia(const CDomainArticoloPartitaDoppia& other)
    : CDomainClass(other) {
    *this = other;
}

// Copies the id too, so saving the copy as an edit writes to the same row as the original.
CDomainArticoloPartitaDoppia&
CDomainArticoloPartitaDoppia::operator=(const CDomainArticoloPartitaDoppia& other) {
    if (this == &other)
        return *this;
    CDomainClass::operator=(other);
    m_ID = other.m_ID;
    m_NUMERO = other.m_NUMERO;
    m_DATA = other.m_DATA;
    m_DESCRIZIONE = other.m_DESCRIZIONE;
    m_ANNO = other.m_ANNO;
    m_SOCIETA_ID = other.m_SOCIETA_ID;
    m_CAUSALE_CONTABILITA_ID = other.m_CAUSALE_CONTABILITA_ID;
    m_CAUSALE_CONTABILITA_DESCRIZIONE = other.m_CAUSALE_CONTABILITA_DESCRIZIONE;
    m_ID_PIANO_DEI_CONTI = other.m_ID_PIANO_DEI_CONTI;
    m_DOCUMENTO_ID = other.m_DOCUMENTO_ID;
    m_F_TIPO_REGISTRAZIONE = other.m_F_TIPO_REGISTRAZIONE;
    m_DOCUMENTO_TIPO = other.m_DOCUMENTO_TIPO;
    m_DOCUMENTO_SERIE = other.m_DOCUMENTO_SERIE;
    m_DOCUMENTO_NUMERO = other.m_DOCUMENTO_NUMERO;
    m_DOCUMENTO_DATA = other.m_DOCUMENTO_DATA;
    m_nPrecisioneTotali = other.m_nPrecisioneTotali;
    // The precision has to be copied before this line, since the amount is rounded with it.
    m_IMPORTO = Rounded(other.m_IMPORTO, m_nPrecisioneTotali);
    m_dettaglio = other.m_dettaglio;
    return *this;
}

CDomainArticoloPartitaDoppia::~CDomainArticoloPartitaDoppia() = default;

// The value set here lasts until the next DB_Update, which replaces it with the larger of the two
// totals.
void CDomainArticoloPartitaDoppia::Set_IMPORTO(const Decimal& value) {
    m_IMPORTO = Rounded(value, m_nPrecisioneTotali);
}

// The lines may come from another registration: Update_DETTAGLIO gives each one this
// registration's id when it writes them.
void CDomainArticoloPartitaDoppia::SetDettaglio(const CDomainDettaglioArticoloPartitaDoppia& dettaglio) {
    m_dettaglio = dettaglio;
}

// Reads the registration whose id is in m_ID. When there is no such row it returns false before
// any member is touched.
bool CDomainArticoloPartitaDoppia::DB_Load() {
    // The row of ARTICOLO_PD_COMPLETO without the sums of the lines, which a registration
    // computes from its own lines: the view's sums would read every line's amounts once more.
    CArticoloPDCompletoSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("ID = ?");
    rs.setFilterParams({qlonglong(m_ID)});
    // The subquery takes the place of the view, so its aliases must match the columns the
    // recordset binds, and the three sums stay present as typed NULLs. The left joins keep a
    // registration that has no accounting reason or no document.
    rs.Open(CRecordset::snapshot,
            "(SELECT A.ID, A.NUMERO, A.DATA, A.DESCRIZIONE, A.IMPORTO, A.ANNO, A.ID_SOCIETA AS SOCIETA_ID, "
            "A.ID_CAUSALE_CONTABILITA AS CAUSALE_CONTABILITA_ID, "
            "C.DESCRIZIONE AS CAUSALE_CONTABILITA_DESCRIZIONE, CAST(NULL AS INTEGER) AS QUADRATURA, "
            "CAST(NULL AS VARCHAR(40)) AS IMPORTO_DARE, CAST(NULL AS VARCHAR(40)) AS IMPORTO_AVERE, "
            "A.ID_PIANO_DEI_CONTI, A.ID_DOCUMENTO AS DOCUMENTO_ID, CD.TIPO_DOCUMENTO AS DOCUMENTO_TIPO, "
            "D.SERIE AS DOCUMENTO_SERIE, D.NUMERO AS DOCUMENTO_NUMERO, D.DATA_DOCUMENTO AS DOCUMENTO_DATA, "
            "A.F_TIPO_REGISTRAZIONE "
            "FROM ARTICOLO_PARTITA_DOPPIA A "
            "LEFT JOIN CAUSALE_CONTABILITA C ON C.ID = A.ID_CAUSALE_CONTABILITA "
            "LEFT JOIN DOCUMENTO D ON D.ID = A.ID_DOCUMENTO "
            "LEFT JOIN CAUSALE CD ON CD.ID = D.ID_CAUSALE) H");
    if (rs.IsEOF())
        return false;
    FromRecordset(rs);
    rs.Close();
    return Load_DETTAGLIO();
}

// Returns true also for a registration without lines; a database error would surface as an
// exception, not as false.
bool CDomainArticoloPartitaDoppia::Load_DETTAGLIO() {
    cont_persistence::CaricaDettaglio<CArticoloPDMastroCompletoSet, CDomainArticoloPartitaDoppiaMastro>(
        GetDatabase(), "ID_ARTICOLO_PARTITA_DOPPIA", m_ID, "ID", m_dettaglio);
    return true;
}

// Turns NULL columns into the in-memory markers: -1 for keys and a null status for dates. Texts
// belonging to a missing key are cleared, so an object that is loaded again keeps nothing from its
// earlier content.
void CDomainArticoloPartitaDoppia::FromRecordset(CArticoloPDCompletoSet& rs) {
    m_ID = rs.m_ID;
    m_NUMERO = rs.m_NUMERO;
    m_DATA = rs.IsFieldNull(&rs.m_DATA) ? dataNulla() : rs.m_DATA;
    m_DESCRIZIONE = rs.m_DESCRIZIONE;
    // The amount is stored as text and is read back at the precision of the totals; ToRecordset
    // does the reverse with ToText.
    m_IMPORTO = FromText(rs.m_IMPORTO, m_nPrecisioneTotali);
    m_ANNO = rs.m_ANNO;
    m_SOCIETA_ID = rs.IsFieldNull(&rs.m_SOCIETA_ID) ? -1 : rs.m_SOCIETA_ID;
    if (rs.IsFieldNull(&rs.m_CAUSALE_CONTABILITA_ID)) {
        m_CAUSALE_CONTABILITA_ID = -1;
        m_CAUSALE_CONTABILITA_DESCRIZIONE.clear();
    } else {
        m_CAUSALE_CONTABILITA_ID = rs.m_CAUSALE_CONTABILITA_ID;
        m_CAUSALE_CONTABILITA_DESCRIZIONE = rs.m_CAUSALE_CONTABILITA_DESCRIZIONE;
    }
    if (rs.IsFieldNull(&rs.m_DOCUMENTO_ID)) {
        m_DOCUMENTO_ID = -1;
        m_DOCUMENTO_TIPO.clear();
        m_DOCUMENTO_SERIE.clear();
        m_DOCUMENTO_NUMERO = -1;
        m_DOCUMENTO_DATA = dataNulla();
    } else {
        m_DOCUMENTO_ID = rs.m_DOCUMENTO_ID;
        m_DOCUMENTO_TIPO = rs.m_DOCUMENTO_TIPO;
        m_DOCUMENTO_SERIE = rs.m_DOCUMENTO_SERIE;
        m_DOCUMENTO_NUMERO = rs.m_DOCUMENTO_NUMERO;
        m_DOCUMENTO_DATA = rs.IsFieldNull(&rs.m_DOCUMENTO_DATA) ? dataNulla() : rs.m_DOCUMENTO_DATA;
    }
    m_ID_PIANO_DEI_CONTI = rs.IsFieldNull(&rs.m_ID_PIANO_DEI_CONTI) ? -1 : rs.m_ID_PIANO_DEI_CONTI;
    m_F_TIPO_REGISTRAZIONE = rs.m_F_TIPO_REGISTRAZIONE;
}

void CDomainArticoloPartitaDoppia::ToRecordset(CArticoloPartitaDoppiaSet& rs) const {
    // An id that is not positive is no stored key, so the recordset's own value is left alone.
    if (m_ID > 0)
        rs.m_ID = m_ID;
    rs.m_NUMERO = m_NUMERO;
    if (m_DATA.GetStatus() == COleDateTime::valid)
        rs.m_DATA = m_DATA;
    else
        rs.SetFieldNull(&rs.m_DATA);
    rs.m_DESCRIZIONE = m_DESCRIZIONE;
    rs.m_IMPORTO = ToText(m_IMPORTO);
    rs.m_ANNO = m_ANNO;
    cont_persistence::ScriviChiave(rs, rs.m_ID_SOCIETA, m_SOCIETA_ID);
    cont_persistence::ScriviChiave(rs, rs.m_ID_CAUSALE_CONTABILITA, m_CAUSALE_CONTABILITA_ID);
    rs.m_ID_PIANO_DEI_CONTI = m_ID_PIANO_DEI_CONTI;
    cont_persistence::ScriviChiave(rs, rs.m_ID_DOCUMENTO, m_DOCUMENTO_ID);
    rs.m_F_TIPO_REGISTRAZIONE = m_F_TIPO_REGISTRAZIONE;
}

// Proposes the highest number of the company and year plus one: with 1, 2 and 5 stored it gives 6,
// so gaps are not filled. Nothing is reserved, and another user may save the same number first;
// NumeroOccupato and the catch in Scrivi deal with that.
void CDomainArticoloPartitaDoppia::ImpostaNumeroRegistrazione() {
    m_ANNO = annoDi(m_DATA); // the year the save will write
    m_NUMERO = 1;
    CODBCRecordset rs(GetDatabase());
    QVariantList params;
    rs.m_strFilter = filtroSocieta(m_SOCIETA_ID, params) + QStringLiteral(" AND ANNO = ?");
    params << qlonglong(m_ANNO);
    rs.setFilterParams(params);
    rs.Open("SELECT MAX(NUMERO) AS NUMERO FROM ARTICOLO_PARTITA_DOPPIA", CRecordset::forwardOnly,
            CRecordset::readOnly | CRecordset::executeDirect);
    // MAX over no rows still returns one row, holding NULL, so testing for the end is not enough.
    // In that case the number stays 1.
    if (!rs.IsEOF() && !rs.Field("NUMERO").IsNull())
        m_NUMERO = rs.GetLong("NUMERO") + 1;
    rs.Close();
}

// Relies on m_ANNO matching the date, which DB_Update ensures before the save gets here.
bool CDomainArticoloPartitaDoppia::NumeroOccupato() {
    CODBCRecordset rs(GetDatabase());
    QVariantList params;
    // The values follow the order company, year, number, id: four with a company, three without.
    // Leaving out the registration's own id lets an edit keep its number without being refused.
    rs.m_strFilter =
        filtroSocieta(m_SOCIETA_ID, params) + QStringLiteral(" AND ANNO = ? AND NUMERO = ? AND ID <> ?");
    params << qlonglong(m_ANNO) << qlonglong(m_NUMERO) << qlonglong(m_ID);
    rs.setFilterParams(params);
    rs.Open("SELECT COUNT(*) AS N FROM ARTICOLO_PARTITA_DOPPIA", CRecordset::forwardOnly,
            CRecordset::readOnly | CRecordset::executeDirect);
    const bool occupato = !rs.IsEOF() && rs.GetLong("N") > 0;
    rs.Close();
    return occupato;
}

void CDomainArticoloPartitaDoppia::MessaggioNumeroOccupato() const {
    AfxMessageBox(
        QStringLiteral("ATTENZIONE!\n\nIl numero di registrazione %1 dell'anno %2 è già stato assegnato "
                       "a un'altra registrazione della società.\n"
                       "La registrazione non è stata salvata: assegnare un nuovo numero e riprovare.")
            .arg(m_NUMERO)
            .arg(m_ANNO),
        MB_ICONEXCLAMATION);
}

// Year and amount are derived again at each save, so changes to the date or the lines cannot leave
// them stale. The amount is the larger total: debit 120.00 against credit 100.00 stores 120.00. A
// difference between the two does not stop the save here.
bool CDomainArticoloPartitaDoppia::DB_Update(EDB_Operation operation) {
    m_ANNO = annoDi(m_DATA);
    const Decimal dare = GetTotaleDare();
    const Decimal avere = GetTotaleAvere();
    m_IMPORTO = Rounded(dare >= avere ? dare : avere, m_nPrecisioneTotali);
    return cont_persistence::InTransazione(*this, m_ID, [this, operation] { return Scrivi(operation); });
}

// Writes the header first and the lines only if that succeeded. A taken number ends in a message
// and false, whether it was found by the check or by the database.
bool CDomainArticoloPartitaDoppia::Scrivi(EDB_Operation operation) {
    using cont_persistence::Esito;
    Esito esito;
    try {
        // The check gives an early answer, but another save can slip in between it and the write.
        // The unique index closes that gap, and its refusal arrives as the exception caught below.
        esito = cont_persistence::ScriviRiga<CArticoloPartitaDoppiaSet>(
            GetDatabase(), operation, m_ID, "GET_ID_ARTICOLO_PARTITA_DOPPIA",
            QStringLiteral("La registrazione numero %1 dell'anno %2").arg(m_NUMERO).arg(m_ANNO),
            [this] { return !NumeroOccupato(); }, [this](CArticoloPartitaDoppiaSet& rs) { ToRecordset(rs); });
    } catch (const CDBException& e) {
        // Other database errors are passed on, since telling the user to choose another number
        // would not help with them.
        if (!numeroDuplicato(e))
            throw;
        esito = Esito::Rifiutata; // a concurrent save took the number first
    }
    if (esito == Esito::Rifiutata) {
        MessaggioNumeroOccupato();
        return false;
    }
    return esito == Esito::Scritta && Update_DETTAGLIO(operation);
}

// An edit deletes the stored lines and inserts the current ones, instead of comparing them. This
// must stay inside the transaction opened by DB_Update: a failure between the two steps would
// otherwise leave the registration with lines missing.
bool CDomainArticoloPartitaDoppia::Update_DETTAGLIO(EDB_Operation operation) {
    if (operation == DB_OP_DELETE)
        return true; // the lines went with the registration (cascading key)
    if (operation == DB_OP_EDIT)
        GetDatabase()->ExecuteSQL(
            QStringLiteral("DELETE FROM ARTICOLOPD_MASTRO WHERE ID_ARTICOLO_PARTITA_DOPPIA = ?"),
            {qlonglong(m_ID)});
    CArticoloPDMastroSet rs(GetDatabase());
    // No stored row has a null ID, so the recordset opens empty and serves only to add rows.
    rs.m_strFilter = QStringLiteral("ID IS NULL");
    rs.Open();
    for (int i = 0; i < m_dettaglio.GetSize(); ++i) {
        // Taken by reference, so the id set below stays in this object's own line. It must be set
        // before ToRecordset copies the line into the new row.
        CDomainArticoloPartitaDoppiaMastro& riga = m_dettaglio.RefAt(i);
        riga.Set_ID_ARTICOLO_PARTITA_DOPPIA(m_ID);
        rs.AddNew();
        riga.ToRecordset(rs);
        rs.Update();
    }
    rs.Close();
    return true;
}

// Changes the members only; the stored row keeps its link until the next save.
void CDomainArticoloPartitaDoppia::DisassociaDocumento() {
    m_DOCUMENTO_ID = -1;
    m_DOCUMENTO_TIPO.clear();
    m_DOCUMENTO_SERIE.clear();
    m_DOCUMENTO_NUMERO = 0;
    m_DOCUMENTO_DATA = dataNulla();
}

// Clears the old document first, so an unknown id leaves the registration with none instead of the
// previous one. False covers both an unknown id and a database error, but only the error shows a
// message.
bool CDomainArticoloPartitaDoppia::DB_LoadDocumento(long documentId) {
    DisassociaDocumento();
    try {
        CDocumentoCausaleSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("D_ID = ?");
        rs.setFilterParams({qlonglong(documentId)});
        rs.Open();
        if (rs.IsEOF())
            return false;
        m_DOCUMENTO_ID = rs.m_D_ID;
        m_DOCUMENTO_TIPO = rs.m_C_TIPO_DOCUMENTO;
        m_DOCUMENTO_SERIE = rs.m_D_SERIE;
        m_DOCUMENTO_NUMERO = rs.m_D_NUMERO;
        From_TIMESTAMP_STRUCT_To_COleDateTime(rs.m_D_DATA_DOCUMENTO, m_DOCUMENTO_DATA);
        return true;
    } catch (const CDBException& e) {
        // The error may come after some fields were filled, so they are cleared again to avoid
        // keeping half a document.
        DisassociaDocumento();
        AfxMessageBox(e);
        return false;
    }
}
