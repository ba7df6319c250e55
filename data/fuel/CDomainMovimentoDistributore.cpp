/*
 * Reads and writes one station movement together with its coin count. Loading fills the fields
 * from the row of ID and then replaces the held count with the stored one. Storing runs as one
 * all-or-nothing unit: the movement's row first, then the coin lines, and those only while a count
 * is held. The number of rows the first statement touched decides the answer, so ID has to be set
 * before a load, an edit or a delete.
 */
#include "data/fuel/CDomainMovimentoDistributore.h"
#include "dblib/DecimalRounding.h"
#include "data/core/CConfigReader.h"
#include "dblib/CAllOrNothingWrite.h"
#include "dblib/CProcedureId.h"
#include "platform/CSqlStatement.h"
#include "fuel/CMovdistPezzoMonetaCompletoSet.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include <QDateTime>
#include <algorithm>

namespace {

// Turns an ID into a bound value: 7 stays 7, while 0 and -1 become a NULL typed as a 64-bit
// integer, so the "none" marker is not stored as a key.
QVariant chiave(long id) {
    return id > 0 ? QVariant(qlonglong(id)) : QVariant(QMetaType(QMetaType::LongLong));
}

// The way back from chiave: a NULL column is held as -1.
long chiaveLetta(const QVariant& value) {
    return value.isNull() ? -1 : long(value.toLongLong());
}

// A stored amount; 0 when empty or not a number.
Decimal numero(const QString& text) {
    // A text that fails to parse ends at 0 like an empty one, so a bad stored amount does not stop
    // the load.
    Decimal value(0L);
    if (!text.trimmed().isEmpty() && !value.FromString(text.trimmed(), 127))
        value = Decimal(0L);
    return value;
}

} // namespace

CDomainMovimentoDistributore::CDomainMovimentoDistributore(CDatabase* database)
    : CDomainClass(database), m_pezzi(database) {}

CDomainMovimentoDistributore::~CDomainMovimentoDistributore() = default;

// Even an empty array counts as held: the next store then removes the stored coin lines and puts
// none in their place.
void CDomainMovimentoDistributore::Set_PEZZI_MONETA(const CDomainArrayPezzoMoneta& pezzi) {
    m_pezzi.Copy(pezzi);
    m_pezziTenuti = true;
}

bool CDomainMovimentoDistributore::DB_Load() {
    const QVector<QVariantList> righe = CSqlStatement::Rows(
        GetDatabase(),
        QStringLiteral(
            "SELECT DATA, ORA, DESCRIZIONE, IMPORTO, ID_CLIENTE, ID_BUONO_CARBURANTE, ID_CARTA_CREDITO, "
            "ID_SOCIETA, ID_DEPOSITO, ID_CAUSALE, ID_DOCUMENTO FROM MOVIMENTO_DISTRIBUTORE WHERE ID = ?"),
        {qlonglong(m_ID)});
    // Answers before any member is touched, so after a missing row the fields and the count still
    // hold their earlier values.
    if (righe.isEmpty())
        return false;
    const QVariantList& r = righe.first();
    m_DATA = r.value(0).toDateTime().date();
    const QTime ora = r.value(1).toDateTime().time();
    // Only whole seconds are kept, 08:30:15.250 becoming 08:30:15; an empty or invalid time reads
    // as midnight.
    m_ORA = ora.isValid() ? QTime(ora.hour(), ora.minute(), ora.second()) : QTime(0, 0);
    m_DESCRIZIONE = r.value(2).toString();
    m_IMPORTO = numero(r.value(3).toString());
    m_ID_CLIENTE = chiaveLetta(r.value(4));
    m_ID_BUONO_CARBURANTE = chiaveLetta(r.value(5));
    m_ID_CARTA_CREDITO = chiaveLetta(r.value(6));
    m_ID_SOCIETA = chiaveLetta(r.value(7));
    m_ID_DEPOSITO = chiaveLetta(r.value(8));
    m_ID_CAUSALE = chiaveLetta(r.value(9));
    m_ID_DOCUMENTO = chiaveLetta(r.value(10));
    // This also marks the count as held, so an edit after a load rewrites the coin lines even when
    // nobody changed them.
    Load_PEZZI_MONETA();
    return true;
}

void CDomainMovimentoDistributore::Load_PEZZI_MONETA() {
    const int precisione = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/totali"));
    CMovdistPezzoMonetaCompletoSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("MOVDIST_ID = ?");
    rs.setFilterParams({qlonglong(m_ID)});
    rs.m_strSort = QStringLiteral("PEZZO_MONETA_VALORE DESC");
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    // The lines are gathered here first and m_pezzi is replaced only after the whole read, so an
    // error while reading leaves the earlier count in place.
    QList<CDomainPezzoMoneta> pezzi;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CDomainPezzoMoneta pezzo;
        pezzo.Set_ID_PEZZO_MONETA(rs.m_PEZZO_MONETA_ID);
        // Rounded before the sort below, which therefore compares rounded values; lines whose
        // values become equal keep the order they were read in.
        pezzo.Set_VALORE_MONETA(RoundHalfAway(numero(rs.m_PEZZO_MONETA_VALORE), precisione));
        pezzo.Set_NUMERO_MONETE(rs.m_PEZZO_MONETA_NUMERO);
        pezzi << pezzo;
    }
    rs.Close();
    // highest value first, exactly (the view's text would sort "5" after "10")
    std::stable_sort(pezzi.begin(), pezzi.end(),
                     [](const CDomainPezzoMoneta& a, const CDomainPezzoMoneta& b) {
                         return a.Get_VALORE_MONETA() > b.Get_VALORE_MONETA();
                     });
    m_pezzi.RemoveAll();
    for (const CDomainPezzoMoneta& pezzo : pezzi)
        m_pezzi.Add(pezzo);
    // Set even when no line was found: an empty count that was read is a held count too.
    m_pezziTenuti = true;
}

bool CDomainMovimentoDistributore::DB_Update(EDB_Operation operation) {
    if (operation != DB_OP_ADDNEW && operation != DB_OP_EDIT && operation != DB_OP_DELETE)
        return false;
    CDatabase* db = GetDatabase();
    return CAllOrNothingWrite::Run(db, [this, operation, db] {
        // No row matches when the ID is gone or ID_DOCUMENTO is filled, and the count of 0 then
        // makes the answer false.
        if (operation == DB_OP_DELETE)
            return CSqlStatement::Exec(
                       db,
                       QStringLiteral(
                           "DELETE FROM MOVIMENTO_DISTRIBUTORE WHERE ID = ? AND ID_DOCUMENTO IS NULL"),
                       {qlonglong(m_ID)}) == 1;
        // An ID above 0 set by the caller is inserted as it stands; a new key is asked for only at
        // 0 or less.
        if (operation == DB_OP_ADDNEW && m_ID <= 0)
            m_ID = CProcedureId::NewId(db, QStringLiteral("GET_ID_MOVIMENTO_DISTRIBUTORE"));
        // One list serves both statements. Each names the same ten columns in the same order with
        // ID last, as the eleventh value of the INSERT or in the WHERE of the UPDATE, so a new
        // column must go into both texts and into this list at the same position. ORA carries the
        // day of DATA as well as the time.
        const QVariantList valori = {QDateTime(m_DATA, QTime(0, 0)),
                                     QDateTime(m_DATA, m_ORA.isValid() ? m_ORA : QTime(0, 0)),
                                     m_DESCRIZIONE,
                                     m_IMPORTO.ToStoredString(),
                                     chiave(m_ID_CLIENTE),
                                     chiave(m_ID_BUONO_CARBURANTE),
                                     chiave(m_ID_CARTA_CREDITO),
                                     qlonglong(m_ID_SOCIETA),
                                     qlonglong(m_ID_DEPOSITO),
                                     qlonglong(m_ID_CAUSALE),
                                     qlonglong(m_ID)};
        const int scritte = CSqlStatement::Exec(
            db,
            operation == DB_OP_ADDNEW
                ? QStringLiteral(
                      "INSERT INTO MOVIMENTO_DISTRIBUTORE (DATA, ORA, DESCRIZIONE, IMPORTO, ID_CLIENTE, "
                      "ID_BUONO_CARBURANTE, ID_CARTA_CREDITO, ID_SOCIETA, ID_DEPOSITO, ID_CAUSALE, ID) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                : QStringLiteral(
                      "UPDATE MOVIMENTO_DISTRIBUTORE SET DATA = ?, ORA = ?, DESCRIZIONE = ?, IMPORTO = ?, "
                      "ID_CLIENTE = ?, ID_BUONO_CARBURANTE = ?, ID_CARTA_CREDITO = ?, ID_SOCIETA = ?, "
                      "ID_DEPOSITO = ?, ID_CAUSALE = ? WHERE ID = ? AND ID_DOCUMENTO IS NULL"),
            valori);
        // Leaving here keeps the coin lines of a movement that could not be edited from being
        // replaced below.
        if (scritte != 1)
            return false;
        // A count neither read nor set says nothing about the stored lines, so they stay as they
        // are.
        if (!m_pezziTenuti)
            return true;
        // The stored lines go first, because the inserts below do not merge: a coin no longer in
        // the held count has to disappear.
        CSqlStatement::Exec(
            db, QStringLiteral("DELETE FROM MOVDIST_PEZZO_MONETA WHERE ID_MOVIMENTO_DISTRIBUTORE = ?"),
            {qlonglong(m_ID)});
        // Every held line is inserted, also one whose number of coins is 0.
        for (int i = 0; i < m_pezzi.GetSize(); ++i)
            CSqlStatement::Exec(
                db,
                QStringLiteral("INSERT INTO MOVDIST_PEZZO_MONETA (ID_MOVIMENTO_DISTRIBUTORE, "
                               "ID_PEZZO_MONETA, NUMERO) VALUES (?, ?, ?)"),
                {qlonglong(m_ID), qlonglong(m_pezzi.GetAt(i).Get_ID_PEZZO_MONETA()),
                 qlonglong(m_pezzi.GetAt(i).Get_NUMERO_MONETE())});
        return true;
    });
}
