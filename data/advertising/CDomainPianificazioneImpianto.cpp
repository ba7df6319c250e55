/*
 * Stores planned positions with direct SQL and keeps the done count of their movement lines in
 * step. Adding inserts the row and then moves the line's count up; deleting reads the row's line,
 * removes the row and moves the count down. Each pair runs inside one all-or-nothing write, so row
 * and count change together. State and photo have their own single-column updates, which leave the
 * count alone.
 */
#include "data/advertising/CDomainPianificazioneImpianto.h"
#include "data/advertising/CDomainVoceMovimentoImpianto.h"
#include "dblib/CAllOrNothingWrite.h"
#include "dblib/CProcedureId.h"
#include "platform/CSqlStatement.h"
#include "platform/CDatabase.h"
#include <QDateTime>

namespace {

// The line's positions done, one more or one less; false when it has none to move.
bool muovi(CDatabase* database, long voce, int verso) {
    // Only the line's ID is set, with no load first, so MuoviQuantitaEvasa has to work from the
    // key alone.
    CDomainVoceMovimentoImpianto line(database);
    line.Set_ID(voce);
    return line.MuoviQuantitaEvasa(verso);
}

} // namespace

CDomainPianificazioneImpianto::CDomainPianificazioneImpianto(CDatabase* database) : CDomainClass(database) {}

CDomainPianificazioneImpianto::~CDomainPianificazioneImpianto() = default;

bool CDomainPianificazioneImpianto::DB_Load() {
    const QVector<QVariantList> righe = CSqlStatement::Rows(
        GetDatabase(),
        QStringLiteral(
            "SELECT ID_IMPIANTO, DATA_INIZIO_QUATTORDICINA, ID_VOCE_MOVIMENTO_IMPIANTO, F_STATO, FOTO FROM "
            "PIANIFICAZIONE_IMPIANTO WHERE ID = ?"),
        {qlonglong(m_ID)});
    if (righe.isEmpty())
        return false;
    const QVariantList& r = righe.first();
    // A NULL key becomes -1 here, since a plain conversion would turn it into 0.
    m_ID_IMPIANTO = r.value(0).isNull() ? -1 : long(r.value(0).toLongLong());
    m_DATA_INIZIO_QUATTORDICINA = r.value(1).toDateTime().date();
    m_ID_VOCE_MOVIMENTO_IMPIANTO = r.value(2).isNull() ? -1 : long(r.value(2).toLongLong());
    // A NULL state reads as 0, which is none of the EStato values.
    m_F_STATO = int(r.value(3).toLongLong());
    m_FOTO = r.value(4).toString();
    return true;
}

bool CDomainPianificazioneImpianto::DB_Update(EDB_Operation operation) {
    CDatabase* db = GetDatabase();
    if (operation == DB_OP_DELETE)
        return CAllOrNothingWrite::Run(db, [this, db] {
            // The line is taken from the row and not from the member, as the caller may have set
            // only the ID. It must be read before the DELETE, after which nothing tells which
            // count to lower.
            const QVector<QVariantList> voce = CSqlStatement::Rows(
                db,
                QStringLiteral("SELECT ID_VOCE_MOVIMENTO_IMPIANTO FROM PIANIFICAZIONE_IMPIANTO WHERE ID = ?"),
                {qlonglong(m_ID)});
            m_ID_VOCE_MOVIMENTO_IMPIANTO = voce.isEmpty() || voce.first().value(0).isNull()
                                               ? -1
                                               : long(voce.first().value(0).toLongLong());
            CSqlStatement::Exec(db, QStringLiteral("DELETE FROM PIANIFICAZIONE_IMPIANTO WHERE ID = ?"),
                                  {qlonglong(m_ID)});
            // A position without a line, or one whose row was not found, has -1 here and no count
            // to lower.
            if (m_ID_VOCE_MOVIMENTO_IMPIANTO > 0)
                muovi(db, m_ID_VOCE_MOVIMENTO_IMPIANTO, -1);
            return true;
        });
    if (operation != DB_OP_ADDNEW)
        return false;
    // The lambda overwrites m_ID with the new key, so the member is handed to RunWithKey, which
    // puts the old value back if the store fails.
    return CAllOrNothingWrite::RunWithKey(db, m_ID, [this, db] {
        m_ID = CProcedureId::NewId(db, QStringLiteral("GET_ID_PIANIFICAZIONE_IMPIANTO"));
        CSqlStatement::Exec(
            db,
            QStringLiteral("INSERT INTO PIANIFICAZIONE_IMPIANTO (ID, ID_IMPIANTO, "
                           "DATA_INIZIO_QUATTORDICINA, ID_VOCE_MOVIMENTO_IMPIANTO, F_STATO) VALUES "
                           "(?, ?, ?, ?, ?)"),
            {qlonglong(m_ID), qlonglong(m_ID_IMPIANTO), QDateTime(m_DATA_INIZIO_QUATTORDICINA, QTime(0, 0)),
             qlonglong(m_ID_VOCE_MOVIMENTO_IMPIANTO), m_F_STATO});
        // The count moves last and its result decides the whole write: a line with nothing left to
        // plan returns false, and the row just inserted is undone with it.
        return muovi(db, m_ID_VOCE_MOVIMENTO_IMPIANTO, +1);
    });
}

bool CDomainPianificazioneImpianto::ScriviStato(int stato) {
    // The update must touch exactly one row, so a vanished position gives false. The member
    // changes only after the write has succeeded and otherwise keeps its former state.
    if (!CAllOrNothingWrite::Run(GetDatabase(), [this, stato] {
            return CSqlStatement::Exec(
                       GetDatabase(),
                       QStringLiteral("UPDATE PIANIFICAZIONE_IMPIANTO SET F_STATO = ? WHERE ID = ?"),
                       {stato, qlonglong(m_ID)}) == 1;
        }))
        return false;
    m_F_STATO = stato;
    return true;
}

bool CDomainPianificazioneImpianto::ScriviFoto(const QString& nome) {
    // An empty name is bound as a null QString, so the column becomes NULL and DB_Load reads it
    // back as empty text.
    if (!CAllOrNothingWrite::Run(GetDatabase(), [this, &nome] {
            return CSqlStatement::Exec(
                       GetDatabase(),
                       QStringLiteral("UPDATE PIANIFICAZIONE_IMPIANTO SET FOTO = ? WHERE ID = ?"),
                       {nome.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(nome),
                        qlonglong(m_ID)}) == 1;
        }))
        return false;
    m_FOTO = nome;
    return true;
}
