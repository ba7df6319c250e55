/*
 * Reads and writes a dispenser journal as one header row plus its readings. DB_Load replaces the
 * readings in memory with the stored ones; DB_Update writes the header, then the whole list anew,
 * and last calls the procedures that book from these rows. m_ID links the steps: it selects the
 * journal, keys its readings and is the only argument the procedures get.
 */
#include "data/fuel/CDomainGiornaleErogatori.h"
#include "dblib/CAllOrNothingWrite.h"
#include "dblib/CProcedureId.h"
#include "platform/CSqlStatement.h"
#include "platform/CDatabase.h"

namespace {

QVariant testo(const QString& text) {
    // Blanks at the ends go: " 12 " is bound as "12", and "   " as a NULL that still has the
    // string type.
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

} // namespace

CDomainGiornaleErogatori::CDomainGiornaleErogatori(CDatabase* database) : CDomainClass(database) {}

CDomainGiornaleErogatori::~CDomainGiornaleErogatori() = default;

bool CDomainGiornaleErogatori::DB_Load() {
    const QVector<QVariantList> giornale = CSqlStatement::Rows(
        GetDatabase(),
        QStringLiteral("SELECT ID_SOCIETA, ID_DEPOSITO, DATA, ORA FROM GIORNALE_EROGATORI WHERE ID = ?"),
        {qlonglong(m_ID)});
    // No member has changed yet, so a missing journal leaves the object as it was.
    if (giornale.isEmpty())
        return false;
    const QVariantList& g = giornale.first();
    m_ID_SOCIETA = g.value(0).isNull() ? -1 : long(g.value(0).toLongLong());
    m_ID_DEPOSITO = g.value(1).isNull() ? -1 : long(g.value(1).toLongLong());
    // The day comes from DATA and the time from ORA; the time in DATA and the day in ORA are
    // ignored.
    m_DATA_ORA = QDateTime(g.value(2).toDateTime().date(), g.value(3).toDateTime().time());
    m_letture.clear();
    // Values are taken by position, so the order of the selected columns must match that of the
    // members of SLettura.
    for (const QVariantList& r : CSqlStatement::Rows(
             GetDatabase(),
             QStringLiteral(
                 "SELECT ID_EROGATORE, ID_CARBURANTE, ID_CISTERNA, LETTURA_INIZIALE, LETTURA_CORRENTE, "
                 "PREZZO_CARBURANTE, ALIQUOTA_IVA, ID_IVA FROM VOCE_GIORNALE_EROGATORI WHERE "
                 "ID_GIORNALE_EROGATORI = ? ORDER BY ID"),
             {qlonglong(m_ID)}))
        m_letture.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                          r.value(3).toString(), r.value(4).toString(), r.value(5).toString(),
                          r.value(6).toString(), r.value(7).toString()});
    return true;
}

bool CDomainGiornaleErogatori::DB_Update(EDB_Operation operation) {
    if (operation != DB_OP_ADDNEW && operation != DB_OP_EDIT && operation != DB_OP_DELETE)
        return false;
    CDatabase* db = GetDatabase();
    return CAllOrNothingWrite::RunWithKey(db, m_ID, [this, db, operation] {
        // Holds the key from before NewId, so it serves delete and edit; the add and the steps
        // after it bind m_ID again.
        const QVariantList chiave{qlonglong(m_ID)};
        if (operation == DB_OP_DELETE) {
            // The movements, the documents, then the journal.
            db->ExecuteSQL(QStringLiteral("{call DEL_MOVCARB_DA_GIOERO( ? )}"), chiave);
            db->ExecuteSQL(QStringLiteral("{call DEL_DOC_MAG_DA_GIOERO( ? )}"), chiave);
            db->ExecuteSQL(QStringLiteral("{call ELIMINA_GIORNALE_EROGATORI( ? )}"), chiave);
            return true;
        }
        if (operation == DB_OP_ADDNEW) {
            m_ID = CProcedureId::NewId(db, QStringLiteral("GET_ID_GIORNALE_EROGATORI"));
            // m_DATA_ORA goes whole into both DATA and ORA; DB_Load takes one half from each.
            db->ExecuteSQL(
                QStringLiteral("INSERT INTO GIORNALE_EROGATORI (ID, ID_SOCIETA, ID_DEPOSITO, DATA, ORA) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {qlonglong(m_ID), qlonglong(m_ID_SOCIETA), qlonglong(m_ID_DEPOSITO), m_DATA_ORA, m_DATA_ORA});
        } else {
            db->ExecuteSQL(QStringLiteral("{call DEL_MOVCARB_DA_GIOERO( ? )}"), chiave);
            // A count other than 1 means the journal has gone; the false also undoes the deletion
            // of the movements just above.
            if (CSqlStatement::Exec(
                    db,
                    QStringLiteral("UPDATE GIORNALE_EROGATORI SET ID_SOCIETA = ?, ID_DEPOSITO = ?, "
                                   "DATA = ?, ORA = ? WHERE ID = ?"),
                    {qlonglong(m_ID_SOCIETA), qlonglong(m_ID_DEPOSITO), m_DATA_ORA, m_DATA_ORA,
                     qlonglong(m_ID)}) != 1)
                return false;
            // Readings are replaced, not matched: 6 stored and 4 in memory leave 4.
            db->ExecuteSQL(
                QStringLiteral("DELETE FROM VOCE_GIORNALE_EROGATORI WHERE ID_GIORNALE_EROGATORI = ?"),
                {qlonglong(m_ID)});
        }
        for (const SLettura& l : m_letture)
            db->ExecuteSQL(
                QStringLiteral(
                    "INSERT INTO VOCE_GIORNALE_EROGATORI (ID_SOCIETA, ID_DEPOSITO, ID_EROGATORE, "
                    "ID_CARBURANTE, ID_CISTERNA, LETTURA_INIZIALE, LETTURA_CORRENTE, PREZZO_CARBURANTE, "
                    "ALIQUOTA_IVA, ID_IVA, ID_GIORNALE_EROGATORI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {qlonglong(m_ID_SOCIETA), qlonglong(m_ID_DEPOSITO), testo(l.erogatore), testo(l.carburante),
                 testo(l.cisterna), testo(l.letturaIniziale), testo(l.letturaCorrente), testo(l.prezzo),
                 testo(l.aliquota), testo(l.iva), qlonglong(m_ID)});
        // The procedures receive just the key, so the readings must already be in place. On edit
        // the old movements were deleted above, while the document has had no delete call first.
        db->ExecuteSQL(QStringLiteral("{call INS_MOVCARB_DA_GIOERO( ? )}"), {qlonglong(m_ID)});
        db->ExecuteSQL(QStringLiteral("{call INSMOD_DOC_MAG_DA_GIOERO( ? )}"), {qlonglong(m_ID)});
        return true;
    });
}
