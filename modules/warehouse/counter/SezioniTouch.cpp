#include "warehouse/counter/SezioniTouch.h"

#include "dblib/CProcedureId.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "warehouse/counter/CounterSql.h"

namespace touch_rinumera {

// Deletes one row of a numbered touch table and closes the gap its number leaves, in one
// transaction: `padre` names the column of the group the numbers run in.
bool EliminaRinumerando(QWidget* parent, CDatabase* database, long id, const QString& tabella,
                        const QString& padre, const QString& procedura) {
    try {
        database->BeginTrans();
        try {
            const QList<QVariantList> r = counter_sql::Righe(
                database, QStringLiteral("SELECT %1, NUMERO FROM %2 WHERE ID = ?").arg(padre, tabella), {qlonglong(id)});
            if (r.isEmpty()) {
                database->Rollback();
                AfxMessageBox(QStringLiteral("ATTENZIONE!!\nL'elemento non è più presente nella base dati."),
                              MB_ICONERROR);
                return false;
            }
            database->ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(tabella), {qlonglong(id)});
            database->ExecuteSQL(QStringLiteral("EXECUTE PROCEDURE %1(?, ?)").arg(procedura),
                                 {r.first().value(0), r.first().value(1)});
            database->CommitTrans();
        } catch (...) {
            database->Rollback();
            throw;
        }
        return true;
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(parent, e);
        return false;
    }
}

} // namespace touch_rinumera

namespace sezioni_touch {

long Inserisci(QWidget* parent, CDatabase* database, const SSezione& s) {
    try {
        const long id = CProcedureId::NewId(database, QStringLiteral("GET_ID_TOUCH_SEZIONE"));
        database->BeginTrans();
        try {
            if (!counter_sql::Righe(database, QStringLiteral("SELECT ID FROM TOUCH_SEZIONE WHERE ID = ?"),
                                    {qlonglong(id)})
                     .isEmpty()) {
                database->Rollback();
                AfxMessageBox(QStringLiteral("ATTENZIONE!!\nElemento già presente nella base dati"), MB_ICONERROR);
                return -1;
            }
            database->ExecuteSQL(QStringLiteral("INSERT INTO TOUCH_SEZIONE (ID, DESCRIZIONE, COLOR_BACK, NUMERO, "
                                                "ICON, ID_CONFIGURAZIONE) VALUES (?, ?, ?, ?, ?, ?)"),
                                 {qlonglong(id), s.descrizione, qlonglong(s.colore), qlonglong(s.numero),
                                  qlonglong(s.icona), qlonglong(s.configurazione)});
            database->ExecuteSQL(QStringLiteral("EXECUTE PROCEDURE SHIFT_TOUCH_SEZIONE_NUMERO(?, ?, ?)"),
                                 {qlonglong(s.configurazione), qlonglong(s.numero), qlonglong(id)});
            database->CommitTrans();
        } catch (...) {
            database->Rollback();
            throw;
        }
        return id;
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(parent, e);
        return -1;
    }
}

bool Elimina(QWidget* parent, CDatabase* database, long id) {
    return touch_rinumera::EliminaRinumerando(parent, database, id, QStringLiteral("TOUCH_SEZIONE"),
                                              QStringLiteral("ID_CONFIGURAZIONE"), QStringLiteral("UNSHIFT_TOUCH_SEZIONE_NUMERO"));
}

} // namespace sezioni_touch

namespace pulsanti_touch {

QString Didascalia(const QString& descrizioneArticolo) {
    return descrizioneArticolo.left(10);
}

long Inserisci(QWidget* parent, CDatabase* database, const SPulsante& p) {
    if (p.articolo.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare l'articolo da associare al pulsante"),
                      MB_ICONEXCLAMATION);
        return -1;
    }
    try {
        const long id = CProcedureId::NewId(database, QStringLiteral("GET_ID_TOUCH_PULSANTE"));
        database->BeginTrans();
        try {
            database->ExecuteSQL(QStringLiteral("UPDATE OR INSERT INTO TOUCH_PULSANTE (ID, NUMERO, ICONA, COLOR_BACK, "
                                                "ID_ARTICOLO, DESCRIZIONE, ID_SEZIONE) VALUES (?, ?, ?, ?, ?, ?, ?) "
                                                "MATCHING (ID)"),
                                 {qlonglong(id), qlonglong(p.numero), qlonglong(p.icona), qlonglong(p.colore),
                                  p.articolo, p.descrizione, qlonglong(p.sezione)});
            database->ExecuteSQL(QStringLiteral("EXECUTE PROCEDURE SHIFT_TOUCH_PULSANTE_NUMERO(?, ?, ?)"),
                                 {qlonglong(p.sezione), qlonglong(p.numero), qlonglong(id)});
            database->CommitTrans();
        } catch (...) {
            database->Rollback();
            throw;
        }
        return id;
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(parent, e);
        return -1;
    }
}

bool Elimina(QWidget* parent, CDatabase* database, long id) {
    return touch_rinumera::EliminaRinumerando(parent, database, id, QStringLiteral("TOUCH_PULSANTE"),
                                              QStringLiteral("ID_SEZIONE"), QStringLiteral("UNSHIFT_TOUCH_PULSANTE_NUMERO"));
}

} // namespace pulsanti_touch
