/*
 * Keeps one due date in step with its SCADENZA row and its EFFETTO_SCADENZA links. Reading goes
 * through the two FromRecordset overloads: the one on the view fills every schedule field, the one
 * on the table reads its own columns and then looks the rest up in the view. Saving goes through
 * DB_Update, which sends a delete to DeleteRow and an add or edit to WriteRow and then WriteLinks,
 * in that order because the links need the row's key. Amounts are rounded to m_PRECISIONE_TOTALI,
 * so the precision has to be in place before an amount is set.
 */
#include "data/warehouse/CDomainScadenza.h"
#include "data/core/CConfigReader.h"
#include "dblib/CAllOrNothingWrite.h"
#include "dblib/DeleteRowsNotKept.h"
#include "warehouse/CEffettoScadenzaSet.h"
#include "warehouse/CScadenzaCompletaSet.h"
#include "warehouse/CScadenzaSet.h"
#include "data/warehouse/DomainPayments.h"
#include "data/warehouse/DomainRows.h"
#include <QStringList>

using namespace domain_payments;

// The precision comes from the configuration, so every object built with this constructor costs a
// parameter lookup. The four dates start as null dates, which makes a new due date count as
// undated in operator< until a date is set.
CDomainScadenza::CDomainScadenza(CDatabase* database) : CDomainClass(database) {
    m_PRECISIONE_TOTALI = CConfigReader::GetParamAsInt(database, kPrecisioneTotali);
    m_DATA_REGISTRAZIONE = NullDate();
    m_DATA_SCADENZA = NullDate();
    m_DATA_PAGAMENTO = NullDate();
    m_DATA_SCADENZARIO = NullDate();
}

// The precision is copied ahead of CopyData, which passes the amount through Set_IMPORTO and would
// otherwise round it to the header's default of 2 decimals.
CDomainScadenza::CDomainScadenza(const CDomainScadenza& other) : CDomainClass(other) {
    m_PRECISIONE_TOTALI = other.m_PRECISIONE_TOTALI;
    CopyData(other);
}

CDomainScadenza& CDomainScadenza::operator=(const CDomainScadenza& other) {
    if (this != &other) {
        CDomainClass::operator=(other);
        // the amount is rounded to the precision it comes with, not to this object's
        m_PRECISIONE_TOTALI = other.m_PRECISIONE_TOTALI;
        CopyData(other);
    }
    return *this;
}

CDomainScadenza::~CDomainScadenza() = default;

// Shared by the copy constructor and the assignment. It leaves the precision out, so both callers
// must set it first; a field added to the class must be added here too, or copies will lose it.
void CDomainScadenza::CopyData(const CDomainScadenza& o) {
    m_ID = o.m_ID;
    m_ID_SCADENZARIO = o.m_ID_SCADENZARIO;
    m_DATA_REGISTRAZIONE = o.m_DATA_REGISTRAZIONE;
    m_DATA_SCADENZA = o.m_DATA_SCADENZA;
    m_DATA_PAGAMENTO = o.m_DATA_PAGAMENTO;
    m_ID_TIPO_PAGAMENTO = o.m_ID_TIPO_PAGAMENTO;
    Set_IMPORTO(o.m_IMPORTO);
    m_NOTA = o.m_NOTA;
    m_F_EVASA = o.m_F_EVASA;
    m_NUMERO = o.m_NUMERO;
    m_DESCRIZIONE_SCADENZARIO = o.m_DESCRIZIONE_SCADENZARIO;
    m_DESCRIZIONE_TIPO_PAGAMENTO = o.m_DESCRIZIONE_TIPO_PAGAMENTO;
    m_SOGGETTO = o.m_SOGGETTO;
    m_ID_SOGGETTO = o.m_ID_SOGGETTO;
    m_F_ATTIVA = o.m_F_ATTIVA;
    m_EFFETTI = o.m_EFFETTI;
    m_NUMERO_SCADENZE_SCADENZARIO = o.m_NUMERO_SCADENZE_SCADENZARIO;
    m_DATA_SCADENZARIO = o.m_DATA_SCADENZARIO;
}

void CDomainScadenza::Set_DATA_REGISTRAZIONE(const TIMESTAMP_STRUCT& v) { m_DATA_REGISTRAZIONE = FromTimestamp(v); }
void CDomainScadenza::Set_DATA_REGISTRAZIONE(const QString& t) { From_StringDate_To_COleDateTime(t, m_DATA_REGISTRAZIONE); }
void CDomainScadenza::Set_DATA_SCADENZA(const TIMESTAMP_STRUCT& v) { m_DATA_SCADENZA = FromTimestamp(v); }
void CDomainScadenza::Set_DATA_SCADENZA(const QString& t) { From_StringDate_To_COleDateTime(t, m_DATA_SCADENZA); }
// A TIMESTAMP_STRUCT cannot say by itself that the column was null, hence the separate flag.
void CDomainScadenza::Set_DATA_PAGAMENTO(const TIMESTAMP_STRUCT& v, bool present) {
    m_DATA_PAGAMENTO = present ? FromTimestamp(v) : NullDate();
}
void CDomainScadenza::Set_DATA_PAGAMENTO(const QString& t) { From_StringDate_To_COleDateTime(t, m_DATA_PAGAMENTO); }
void CDomainScadenza::Set_DATA_SCADENZARIO(const TIMESTAMP_STRUCT& v) { m_DATA_SCADENZARIO = FromTimestamp(v); }
void CDomainScadenza::Set_DATA_SCADENZARIO(const QString& t) { From_StringDate_To_COleDateTime(t, m_DATA_SCADENZARIO); }

// With a precision of 2, 12.344 is kept as 12.34; the extra decimals are gone for good, and
// WriteRow stores the rounded value.
void CDomainScadenza::Set_IMPORTO(const Decimal& value) {
    m_IMPORTO = Rounded(value, m_PRECISIONE_TOTALI);
}

void CDomainScadenza::Set_IMPORTO(const QString& text) {
    m_IMPORTO = ReadAmount(text, m_PRECISIONE_TOTALI);
}

long CDomainScadenza::EFFETTI_GetAt(int index) const {
    return index >= 0 && index < m_EFFETTI.size() ? m_EFFETTI.at(index) : -1;
}

// Returns the index of the key just added. Duplicates are not filtered here; WriteLinks copes with
// them when saving.
int CDomainScadenza::EFFETTI_Add(long idEffetto) {
    m_EFFETTI.append(idEffetto);
    return int(m_EFFETTI.size()) - 1;
}

// The status is checked before the dates are compared, so an undated due date never takes part in
// a date comparison. For example, 10 March number 2 comes before 10 March number 5, both come
// before 1 April, and an undated one follows them all. A due date whose number was never set holds
// INT_MAX and so sorts after the numbered ones of the same date.
bool CDomainScadenza::operator<(const CDomainScadenza& other) const {
    const bool mine = m_DATA_SCADENZA.GetStatus() == COleDateTime::valid;
    const bool theirs = other.m_DATA_SCADENZA.GetStatus() == COleDateTime::valid;
    if (mine != theirs)
        return mine; // the dated one first
    if (mine && m_DATA_SCADENZA != other.m_DATA_SCADENZA)
        return m_DATA_SCADENZA < other.m_DATA_SCADENZA;
    return m_NUMERO < other.m_NUMERO;
}

bool CDomainScadenza::FromRecordset(CScadenzaCompletaSet& rs) {
    m_ID = rs.m_SCA_ID;
    m_DATA_REGISTRAZIONE = ReadDate(rs, rs.m_SCA_DATA_REGISTRAZIONE);
    m_DATA_SCADENZA = ReadDate(rs, rs.m_SCA_DATA_SCADENZA);
    m_DATA_PAGAMENTO = ReadDate(rs, rs.m_SCA_DATA_PAGAMENTO);
    // Goes through the setter so that the stored text is parsed and rounded to this object's
    // precision.
    Set_IMPORTO(rs.m_SCA_IMPORTO);
    m_F_EVASA = rs.m_SCA_F_EVASA;
    m_NOTA = rs.m_SCA_NOTA;
    m_NUMERO = rs.m_SCA_NUMERO;
    m_ID_TIPO_PAGAMENTO = ReadKey(rs, rs.m_SCA_ID_TIPO_PAGAMENTO);
    // A null payment type is read as key -1; its description is then emptied, so no text is left
    // beside a missing key.
    m_DESCRIZIONE_TIPO_PAGAMENTO = m_ID_TIPO_PAGAMENTO == -1 ? QString() : rs.m_SCA_TIPO_PAGAMENTO;
    m_ID_SCADENZARIO = rs.m_SCAD_ID;
    m_DESCRIZIONE_SCADENZARIO = rs.m_SCAD_DESCRIZIONE;
    m_DATA_SCADENZARIO = ReadDate(rs, rs.m_SCAD_DATA_MOVIMENTO);
    m_ID_SOGGETTO = rs.m_SCAD_SOGGETTO_ID;
    m_SOGGETTO = rs.m_SCAD_RAGIONE_SOCIALE;
    m_F_ATTIVA = rs.m_SCAD_F_ATTIVO;
    m_NUMERO_SCADENZE_SCADENZARIO = rs.m_SCAD_NUMERO_SCADENZE;
    return true;
}

// The table holds only the schedule's key, so the subject, direction, description and count are
// fetched by a second query on the view, using the m_ID just read. The result is true whatever
// that second read gives, as the row's own columns are already in place.
bool CDomainScadenza::FromRecordset(CScadenzaSet& rs) {
    m_ID = rs.m_ID;
    m_ID_SCADENZARIO = rs.m_ID_SCADENZARIO;
    m_DATA_REGISTRAZIONE = ReadDate(rs, rs.m_DATA_REGISTRAZIONE);
    m_DATA_SCADENZA = ReadDate(rs, rs.m_DATA_SCADENZA);
    m_DATA_PAGAMENTO = ReadDate(rs, rs.m_DATA_PAGAMENTO);
    Set_IMPORTO(rs.m_IMPORTO);
    m_F_EVASA = rs.m_F_EVASA;
    m_NOTA = rs.m_NOTA;
    m_NUMERO = rs.m_NUMERO;
    m_ID_TIPO_PAGAMENTO = ReadKey(rs, rs.m_ID_TIPO_PAGAMENTO);
    // Emptied first because the lookup below sets it only when the view returns a row; a
    // description from an earlier row would otherwise stay.
    m_DESCRIZIONE_TIPO_PAGAMENTO.clear();
    domain_rows::Shown([this] {
        domain_rows::ReadRows<CScadenzaCompletaSet>(
            GetDatabase(), QStringLiteral("SCA_ID = ?"), {qlonglong(m_ID)}, {}, true,
            [this](CScadenzaCompletaSet& v) {
                m_ID_SOGGETTO = v.m_SCAD_SOGGETTO_ID;
                m_SOGGETTO = v.m_SCAD_RAGIONE_SOCIALE;
                m_DESCRIZIONE_SCADENZARIO = v.m_SCAD_DESCRIZIONE;
                m_F_ATTIVA = v.m_SCAD_F_ATTIVO;
                m_DESCRIZIONE_TIPO_PAGAMENTO = v.m_SCA_TIPO_PAGAMENTO;
                m_NUMERO_SCADENZE_SCADENZARIO = v.m_SCAD_NUMERO_SCADENZE;
                m_DATA_SCADENZARIO = ReadDate(v, v.m_SCAD_DATA_MOVIMENTO);
            });
        return true;
    });
    return true;
}

// Keys start at 1, so a new object with key 0 is turned away without a query. The links are read
// only after the row's own read succeeded.
bool CDomainScadenza::DB_Load() {
    if (m_ID < 1)
        return false;
    const bool read = domain_rows::Shown([this] {
        domain_rows::ReadRows<CScadenzaCompletaSet>(GetDatabase(), QStringLiteral("SCA_ID = ?"),
                                                    {qlonglong(m_ID)}, {}, true,
                                                    [this](CScadenzaCompletaSet& rs) { FromRecordset(rs); });
        return true;
    });
    return read && DB_Load_EFFETTI();
}

bool CDomainScadenza::DB_Load_EFFETTI() {
    // Emptying the list first makes a repeated load replace the keys instead of appending them
    // again. After a failed read the earlier keys are gone.
    m_EFFETTI.clear();
    return domain_rows::Shown([this] {
        domain_rows::ReadRows<CEffettoScadenzaSet>(GetDatabase(), QStringLiteral("ID_SCADENZA = ?"),
                                                   {qlonglong(m_ID)}, {}, false,
                                                   [this](CEffettoScadenzaSet& rs) { m_EFFETTI.append(rs.m_ID_EFFETTO); });
        return true;
    });
}

// Expects the controlled transaction that DB_Update has begun, and ends it on each path: a commit
// after the delete, a rollback on a database error or when the row is no longer there. The
// rollback comes before the message box, so the transaction does not stay open while the user
// reads.
bool CDomainScadenza::DeleteRow() {
    bool found = false;
    try {
        CScadenzaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(m_ID)});
        rs.Open();
        found = !rs.IsEOF();
        // The bill links go with the row (EFFETTO_SCADENZA cascades from SCADENZA).
        if (found)
            rs.Delete();
        rs.Close();
    } catch (const CDBException& e) {
        RollbackControlledTrans();
        AfxMessageBox(e);
        return false;
    }
    if (!found) {
        RollbackControlledTrans();
        AfxMessageBox(QStringLiteral("ATTENZIONE\n\nLa scadenza indicata non è più presente nella base dati.\n"
                                     "Impossibile eliminare tale scadenza"),
                      MB_ICONEXCLAMATION | MB_OK);
        return false;
    }
    CommitControlledTrans();
    return true;
}

// On an add the key is drawn from GET_ID_SCADENZA, and WriteLinks then uses it through m_ID. If
// the row to edit is gone, the exception leaves DB_Update's write before any link is touched.
void CDomainScadenza::WriteRow(EDB_Operation operation) {
    CScadenzaSet rs(GetDatabase());
    if (!OpenForWrite(rs, m_ID, operation == DB_OP_ADDNEW, QStringLiteral("GET_ID_SCADENZA")))
        throw CDBException(-1, QStringLiteral("La scadenza %1 non è più presente nella base dati.").arg(m_ID));
    WriteDate(rs, rs.m_DATA_REGISTRAZIONE, m_DATA_REGISTRAZIONE);
    WriteDate(rs, rs.m_DATA_SCADENZA, m_DATA_SCADENZA);
    WriteDate(rs, rs.m_DATA_PAGAMENTO, m_DATA_PAGAMENTO);
    rs.m_IMPORTO = m_IMPORTO.ToStoredString();
    rs.m_F_EVASA = m_F_EVASA;
    rs.m_NOTA = m_NOTA;
    rs.m_NUMERO = m_NUMERO;
    // The keys go through WriteKey and the dates through WriteDate, the counterparts of ReadKey
    // and ReadDate, which deal with null columns.
    WriteKey(rs, rs.m_ID_TIPO_PAGAMENTO, m_ID_TIPO_PAGAMENTO);
    WriteKey(rs, rs.m_ID_SCADENZARIO, m_ID_SCADENZARIO);
    rs.Update();
    rs.Close();
}

// Stores the wanted links first and, on an edit, then removes the others. With links 5 and 7
// stored and 7 and 9 in m_EFFETTI, 7 is matched, 9 is inserted and 5 is deleted. MATCHING on both
// columns means that a key listed twice still gives one row. An add has no earlier links, so it
// skips the clean-up.
void CDomainScadenza::WriteLinks(EDB_Operation operation) {
    CDatabase* db = GetDatabase();
    QList<long> keys;
    for (long effetto : m_EFFETTI) {
        db->ExecuteSQL(QStringLiteral("UPDATE OR INSERT INTO EFFETTO_SCADENZA (ID_SCADENZA, ID_EFFETTO) "
                                      "VALUES (?, ?) MATCHING (ID_SCADENZA, ID_EFFETTO)"),
                       {qlonglong(m_ID), qlonglong(effetto)});
        keys << effetto;
    }
    if (operation == DB_OP_EDIT)
        db_rows::DeleteRowsNotKept(db, QStringLiteral("EFFETTO_SCADENZA"), QStringLiteral("ID_EFFETTO"),
                                   QStringLiteral("ID_SCADENZA"), m_ID, keys);
}

bool CDomainScadenza::DB_Update(EDB_Operation operation) {
    if (!GetDatabase())
        return false;
    if (operation == DB_OP_DELETE) {
        // DeleteRow closes this transaction itself, so nothing may be placed between the two calls
        // that could return early.
        BeginControlledTrans();
        return DeleteRow();
    }
    const long idBefore = m_ID;
    // The due date and its bill links are stored all or none.
    const bool ok = domain_rows::Shown([&] {
        return CAllOrNothingWrite::Run(GetDatabase(), [&] {
            WriteRow(operation);
            WriteLinks(operation);
            return true;
        });
    });
    // A failed add may already have put a new key in m_ID; the old one is restored so that the
    // object does not point to a row that was never stored.
    if (!ok && operation == DB_OP_ADDNEW)
        m_ID = idBefore;
    return ok;
}
