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

bool Modifica(QWidget* parent, CDatabase* database, long id, const SSezione& s) {
    try {
        database->BeginTrans();
        try {
            const QVariant prima = counter_sql::Valore(
                database, QStringLiteral("SELECT NUMERO FROM TOUCH_SEZIONE WHERE ID = ?"), {qlonglong(id)});
            if (prima.isNull()) {
                database->Rollback();
                AfxMessageBox(QStringLiteral("ATTENZIONE!!\nL'elemento non è presente nella base dati"), MB_ICONERROR);
                return false;
            }
            database->ExecuteSQL(QStringLiteral("UPDATE TOUCH_SEZIONE SET DESCRIZIONE = ?, COLOR_BACK = ?, NUMERO = ?, "
                                                "ICON = ?, ID_CONFIGURAZIONE = ? WHERE ID = ?"),
                                 {s.descrizione, qlonglong(s.colore), qlonglong(s.numero), qlonglong(s.icona),
                                  qlonglong(s.configurazione), qlonglong(id)});
            if (prima.toLongLong() != s.numero)
                database->ExecuteSQL(QStringLiteral("EXECUTE PROCEDURE SHIFT_TOUCH_SEZIONE_NUMERO(?, ?, ?)"),
                                     {qlonglong(s.configurazione), qlonglong(s.numero), qlonglong(id)});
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

bool Leggi(CDatabase* database, long id, SSezione* s) {
    const QList<QVariantList> r = counter_sql::Righe(
        database,
        QStringLiteral("SELECT ID_CONFIGURAZIONE, DESCRIZIONE, COLOR_BACK, NUMERO, ICON FROM TOUCH_SEZIONE WHERE ID = ?"),
        {qlonglong(id)});
    if (r.isEmpty())
        return false;
    const QVariantList& v = r.first();
    s->configurazione = long(v.value(0).toLongLong());
    s->descrizione = v.value(1).toString();
    s->colore = v.value(2).isNull() || v.value(2).toLongLong() < 0 ? -1 : long(v.value(2).toLongLong());
    s->numero = long(v.value(3).toLongLong());
    s->icona = v.value(4).isNull() || v.value(4).toLongLong() < 0 ? -1 : long(v.value(4).toLongLong());
    return true;
}

long ProssimoNumero(CDatabase* database, long configurazione) {
    const QVariant n = counter_sql::Valore(
        database,
        QStringLiteral("SELECT FIRST 1 NUMERO FROM TOUCH_SEZIONE WHERE ID_CONFIGURAZIONE = ? ORDER BY NUMERO DESC"),
        {qlonglong(configurazione)});
    return n.isNull() ? 1 : long(n.toLongLong()) + 1;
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

namespace {

bool articoloMancante(const SPulsante& p) {
    if (!p.articolo.trimmed().isEmpty())
        return false;
    AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare l'articolo da associare al pulsante"), MB_ICONEXCLAMATION);
    return true;
}

// Writes the button's row (added when absent) and, when asked, makes room at its position;
// one transaction.
void scriviPulsante(CDatabase* database, long id, const SPulsante& p, bool sposta) {
    database->BeginTrans();
    try {
        database->ExecuteSQL(QStringLiteral("UPDATE OR INSERT INTO TOUCH_PULSANTE (ID, NUMERO, ICONA, COLOR_BACK, "
                                            "ID_ARTICOLO, DESCRIZIONE, ID_SEZIONE) VALUES (?, ?, ?, ?, ?, ?, ?) "
                                            "MATCHING (ID)"),
                             {qlonglong(id), qlonglong(p.numero), qlonglong(p.icona), qlonglong(p.colore),
                              p.articolo.trimmed(), p.descrizione, qlonglong(p.sezione)});
        if (sposta)
            database->ExecuteSQL(QStringLiteral("EXECUTE PROCEDURE SHIFT_TOUCH_PULSANTE_NUMERO(?, ?, ?)"),
                                 {qlonglong(p.sezione), qlonglong(p.numero), qlonglong(id)});
        database->CommitTrans();
    } catch (...) {
        database->Rollback();
        throw;
    }
}

} // namespace

long Inserisci(QWidget* parent, CDatabase* database, const SPulsante& p) {
    if (articoloMancante(p))
        return -1;
    try {
        const long id = CProcedureId::NewId(database, QStringLiteral("GET_ID_TOUCH_PULSANTE"));
        scriviPulsante(database, id, p, true);
        return id;
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(parent, e);
        return -1;
    }
}

bool Modifica(QWidget* parent, CDatabase* database, long id, const SPulsante& p) {
    if (articoloMancante(p))
        return false;
    try {
        const QVariant prima = counter_sql::Valore(
            database, QStringLiteral("SELECT NUMERO FROM TOUCH_PULSANTE WHERE ID = ?"), {qlonglong(id)});
        scriviPulsante(database, id, p, prima.isNull() || prima.toLongLong() != p.numero);
        return true;
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(parent, e);
        return false;
    }
}

bool Leggi(CDatabase* database, long id, SPulsante* p, QString* descrizioneArticolo) {
    const QList<QVariantList> r = counter_sql::Righe(
        database,
        QStringLiteral("SELECT SEZIONE_ID, ARTICOLO_ID, ARTICOLO_DESCRIZIONE, DESCRIZIONE, COLOR_BACK, NUMERO, ICONA "
                       "FROM TOUCH_PULSANTE_COMPLETO WHERE ( ID = ? )"),
        {qlonglong(id)});
    if (r.isEmpty())
        return false;
    const QVariantList& v = r.first();
    p->sezione = long(v.value(0).toLongLong());
    p->articolo = v.value(1).toString().trimmed();
    *descrizioneArticolo = v.value(2).toString();
    p->descrizione = v.value(3).toString();
    p->colore = v.value(4).isNull() || v.value(4).toLongLong() < 0 ? -1 : long(v.value(4).toLongLong());
    p->numero = long(v.value(5).toLongLong());
    p->icona = v.value(6).isNull() || v.value(6).toLongLong() < 0 ? -1 : long(v.value(6).toLongLong());
    return true;
}

long ProssimoNumero(CDatabase* database, long sezione) {
    const QVariant n = counter_sql::Valore(
        database, QStringLiteral("SELECT FIRST 1 NUMERO FROM TOUCH_PULSANTE WHERE ID_SEZIONE = ? ORDER BY NUMERO DESC"),
        {qlonglong(sezione)});
    return n.isNull() ? 1 : long(n.toLongLong()) + 1;
}

bool Elimina(QWidget* parent, CDatabase* database, long id) {
    return touch_rinumera::EliminaRinumerando(parent, database, id, QStringLiteral("TOUCH_PULSANTE"),
                                              QStringLiteral("ID_SEZIONE"), QStringLiteral("UNSHIFT_TOUCH_PULSANTE_NUMERO"));
}

} // namespace pulsanti_touch
