/*
 * Loads, inserts, edits and deletes one cash journal row. The select, the insert, the update and
 * the value list in DB_Update all follow the column order of kColonne, and DB_Load reads by
 * position in it, so they must change together. Writes run inside CAllOrNothingWrite.
 */
#include "data/warehouse/CDomainVoceGiornaleCassa.h"
#include "dblib/CAllOrNothingWrite.h"
#include "dblib/CProcedureId.h"
#include "platform/CSqlStatement.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include <QStringList>

namespace {

// Fifteen columns, read back as indexes 0 to 14. The update splits this text on a comma and one
// space, so the separator must stay exactly that.
const QString kColonne =
    QStringLiteral("ID_SOCIETA, DATA, DESCRIZIONE, IMPORTO, F_ATTIVO, NOTA, INFO1, INFO2, INFO3, "
                   "INFO4, ID_TIPO_PAGAMENTO, ID_CONTO, ID_COLLABORATORE, ID_SOGGETTO, ANNO");

// A key of 7 is bound as 7, while 0 or -1 becomes a NULL that still carries the integer type.
QVariant chiave(long id) {
    return id > 0 ? QVariant(qlonglong(id)) : QVariant(QMetaType(QMetaType::LongLong));
}

// Without the null test a NULL would convert to 0 and not to the -1 that marks a missing key.
long chiaveLetta(const QVariant& value) {
    return value.isNull() ? -1 : long(value.toLongLong());
}

} // namespace

CDomainVoceGiornaleCassa::CDomainVoceGiornaleCassa(CDatabase* database) : CDomainClass(database) {}

CDomainVoceGiornaleCassa::~CDomainVoceGiornaleCassa() = default;

bool CDomainVoceGiornaleCassa::DB_Load() {
    const QVector<QVariantList> righe = CSqlStatement::Rows(
        GetDatabase(),
        QStringLiteral("SELECT %1, ID_EFFETTO FROM VOCE_GIORNALE_CASSA WHERE ID = ?").arg(kColonne),
        {qlonglong(m_ID)});
    // Leaves the members as they were when the row does not exist.
    if (righe.isEmpty())
        return false;
    const QVariantList& r = righe.first();
    m_ID_SOCIETA = chiaveLetta(r.value(0));
    m_DATA = r.value(1).toDateTime();
    m_DESCRIZIONE = r.value(2).toString();
    // The amount is parsed from text with the invariant locale, so the user's decimal separator
    // has no effect on it.
    m_IMPORTO = Decimal(r.value(3).toString().trimmed(), LOCALE_INVARIANT);
    // A value other than 1, NULL included, reads as a sum out.
    m_entrata = r.value(4).toLongLong() == 1;
    m_NOTA = r.value(5).toString();
    for (int i = 0; i < 4; ++i)
        m_INFO[i] = r.value(6 + i).toString();
    m_ID_TIPO_PAGAMENTO = chiaveLetta(r.value(10));
    m_ID_CONTO = chiaveLetta(r.value(11));
    m_ID_COLLABORATORE = chiaveLetta(r.value(12));
    m_ID_SOGGETTO = chiaveLetta(r.value(13));
    // Index 14 is ANNO, skipped because each store derives it again from the date; ID_EFFETTO
    // follows it at 15.
    m_ID_EFFETTO = chiaveLetta(r.value(15));
    return true;
}

bool CDomainVoceGiornaleCassa::DB_Update(EDB_Operation operation) {
    CDatabase* db = GetDatabase();
    if (operation == DB_OP_DELETE) {
        bool eliminata = true;
        CAllOrNothingWrite::Run(db, [&] {
            // The payment is read from the row itself, since m_ID_EFFETTO is -1 on an entry that
            // was never loaded and may be out of date on one that was.
            const QVector<QVariantList> effetto = CSqlStatement::Rows(
                db, QStringLiteral("SELECT ID_EFFETTO FROM VOCE_GIORNALE_CASSA WHERE ID = ?"),
                {qlonglong(m_ID)});
            if (effetto.isEmpty())
                return true; // gone meanwhile
            if (!effetto.first().value(0).isNull()) {
                // The refusal reaches the caller through this flag, as the result of Run is not
                // used.
                eliminata = false;
                return false;
            }
            CSqlStatement::Exec(db, QStringLiteral("DELETE FROM VOCE_GIORNALE_CASSA WHERE ID = ?"),
                                  {qlonglong(m_ID)});
            return true;
        });
        return eliminata;
    }
    if (operation != DB_OP_ADDNEW && operation != DB_OP_EDIT)
        return false;
    // Same order as kColonne, with the year of the date last for ANNO.
    const QVariantList valori{qlonglong(m_ID_SOCIETA),
                              m_DATA,
                              m_DESCRIZIONE,
                              m_IMPORTO.ToStoredString(),
                              qlonglong(m_entrata ? 1 : -1),
                              m_NOTA,
                              m_INFO[0],
                              m_INFO[1],
                              m_INFO[2],
                              m_INFO[3],
                              chiave(m_ID_TIPO_PAGAMENTO),
                              chiave(m_ID_CONTO),
                              chiave(m_ID_COLLABORATORE),
                              chiave(m_ID_SOGGETTO),
                              qlonglong(m_DATA.date().year())};
    // m_ID is handed over because an insert overwrites it with a new key, which must not remain if
    // the store fails.
    return CAllOrNothingWrite::RunWithKey(db, m_ID, [&] {
        if (operation == DB_OP_ADDNEW) {
            m_ID = CProcedureId::NewId(db, QStringLiteral("GET_ID_VOCE_GIORNALE_CASSA"));
            // Sixteen placeholders: the new ID, then the fifteen values.
            CSqlStatement::Exec(
                db,
                QStringLiteral("INSERT INTO VOCE_GIORNALE_CASSA (ID, %1) VALUES (?, ?, ?, ?, ?, ?, ?, "
                               "?, ?, ?, ?, ?, ?, ?, ?, ?)")
                    .arg(kColonne),
                QVariantList{qlonglong(m_ID)} + valori);
            return true;
        }
        // ID_EFFETTO stays: an entry written from a payment keeps its payment.
        QStringList sets;
        // Builds "ID_SOCIETA = ?, DATA = ?" and so on; the ID for the WHERE clause is therefore
        // bound after the values.
        for (const QString& c : kColonne.split(QStringLiteral(", ")))
            sets << c + QStringLiteral(" = ?");
        // A count other than 1 means the row was not there to edit, and the exception leaves the
        // unit before it can report success.
        if (CSqlStatement::Exec(db,
                                  QStringLiteral("UPDATE VOCE_GIORNALE_CASSA SET %1 WHERE ID = ?")
                                      .arg(sets.join(QStringLiteral(", "))),
                                  valori + QVariantList{qlonglong(m_ID)}) != 1)
            throw CDBException(
                -1, QStringLiteral("La voce di giornale cassa non è più presente nella base dati."));
        return true;
    });
}
