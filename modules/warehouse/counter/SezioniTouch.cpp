/*
 * Keeps the numbered sections and article buttons of a touch layout in the database, holding no
 * state between calls. The public functions that write pass through touch_rinumera:
 * MostrandoErrori turns a database error into a message and a failure result, and InTransazione
 * inside it makes the row change and the renumbering procedure one unit. That nesting matters,
 * because the transaction must be rolled back and the exception rethrown before the outer layer
 * shows it. The reading functions run outside both wrappers, so their database errors reach the
 * caller.
 */
#include "warehouse/counter/SezioniTouch.h"

#include "dblib/CProcedureId.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "warehouse/counter/CounterSql.h"

namespace touch_rinumera {

// Runs `corpo` in one transaction: committed when it returns no refusal; undone when it throws
// or refuses, and then the refusal is shown. False for a refusal.
template <class Corpo> bool InTransazione(CDatabase* database, Corpo corpo) {
    // `corpo` reports a refusal as text instead of throwing, which gives three ways out: empty
    // text commits, text rolls back and is shown, an exception rolls back and travels on to the
    // caller.
    database->BeginTrans();
    QString rifiuto;
    try {
        rifiuto = corpo();
        if (rifiuto.isEmpty()) {
            database->CommitTrans();
            return true;
        }
    } catch (...) {
        // Catches every exception type, not just CDBException, so that no failure leaves the
        // transaction open; the rethrow lets MostrandoErrori decide what the user sees.
        database->Rollback();
        throw;
    }
    // Undone before the message opens, so the transaction does not stay open while the user reads
    // it.
    database->Rollback();
    AfxMessageBox(rifiuto, MB_ICONERROR);
    return false;
}

// Runs `fn`, its result; a database error is shown over `parent` and gives `fallito`.
template <class R, class Fn> R MostrandoErrori(QWidget* parent, R fallito, Fn fn) {
    // R is deduced from `fallito` as well as named by it: callers returning an ID pass -1L so that
    // the result is a long. Exceptions other than CDBException are not handled here.
    try {
        return fn();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(parent, e);
        return fallito;
    }
}

// A stored colour or image: -1 for none (NULL or negative).
long Facoltativo(const QVariant& v) {
    // NULL gives -1, -7 gives -1, while 0 and 12 come back unchanged: zero is a real value and
    // must not be taken for "none".
    return v.isNull() || v.toLongLong() < 0 ? -1 : long(v.toLongLong());
}

// The number after the highest one of a group (NULL: the group is empty).
long Successivo(const QVariant& massimo) {
    // A highest number of 4 gives 5 and NULL gives 1, so numbering starts at 1.
    return massimo.isNull() ? 1 : long(massimo.toLongLong()) + 1;
}

// Deletes one row of a numbered touch table and closes the gap its number leaves, in one
// transaction: `padre` names the column of the group the numbers run in.
bool EliminaRinumerando(QWidget* parent, CDatabase* database, long id, const QString& tabella,
                        const QString& padre, const QString& procedura) {
    // Table, column and procedure names cannot be bound as parameters, so they are put into the
    // SQL text; the callers pass fixed literals. The ID and the values read from the row are
    // bound.
    return MostrandoErrori(parent, false, [&] {
        return InTransazione(database, [&] {
            // Group and number are read before the DELETE, because afterwards nothing would tell
            // the procedure which gap to close.
            const QList<QVariantList> r = counter_sql::Righe(
                database, QStringLiteral("SELECT %1, NUMERO FROM %2 WHERE ID = ?").arg(padre, tabella), {qlonglong(id)});
            // Someone else may have deleted the row meanwhile; the refusal stops here, before any
            // other row is renumbered.
            if (r.isEmpty())
                return QStringLiteral("ATTENZIONE!!\nL'elemento non è più presente nella base dati.");
            database->ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(tabella), {qlonglong(id)});
            database->ExecuteSQL(QStringLiteral("EXECUTE PROCEDURE %1(?, ?)").arg(procedura),
                                 {r.first().value(0), r.first().value(1)});
            return QString();
        });
    });
}

} // namespace touch_rinumera

namespace sezioni_touch {

// The ID is drawn before the transaction begins, so a refusal or an error undoes the row but not
// this earlier call. The result is that ID once the row and the shift are committed, otherwise -1.
long Inserisci(QWidget* parent, CDatabase* database, const SSezione& s) {
    return touch_rinumera::MostrandoErrori(parent, -1L, [&] {
        const long id = CProcedureId::NewId(database, QStringLiteral("GET_ID_TOUCH_SEZIONE"));
        const bool scritta = touch_rinumera::InTransazione(database, [&] {
            // Guards against a generated ID that is already in the table: the user gets a plain
            // refusal in place of a key error from the INSERT.
            if (!counter_sql::Righe(database, QStringLiteral("SELECT ID FROM TOUCH_SEZIONE WHERE ID = ?"),
                                    {qlonglong(id)})
                     .isEmpty())
                return QStringLiteral("ATTENZIONE!!\nElemento già presente nella base dati");
            database->ExecuteSQL(QStringLiteral("INSERT INTO TOUCH_SEZIONE (ID, DESCRIZIONE, COLOR_BACK, NUMERO, "
                                                "ICON, ID_CONFIGURAZIONE) VALUES (?, ?, ?, ?, ?, ?)"),
                                 {qlonglong(id), s.descrizione, qlonglong(s.colore), qlonglong(s.numero),
                                  qlonglong(s.icona), qlonglong(s.configurazione)});
            // Runs after the INSERT, with the new row's ID beside its layout and number, so the
            // procedure can tell the new row from another one at the same position.
            database->ExecuteSQL(QStringLiteral("EXECUTE PROCEDURE SHIFT_TOUCH_SEZIONE_NUMERO(?, ?, ?)"),
                                 {qlonglong(s.configurazione), qlonglong(s.numero), qlonglong(id)});
            return QString();
        });
        return scritta ? id : -1L;
    });
}

// Reads the old number inside the transaction that rewrites the row, so the comparison and the
// write belong together. A null result is refused as a missing section before anything is written.
bool Modifica(QWidget* parent, CDatabase* database, long id, const SSezione& s) {
    return touch_rinumera::MostrandoErrori(parent, false, [&] {
        return touch_rinumera::InTransazione(database, [&] {
            const QVariant prima = counter_sql::Valore(
                database, QStringLiteral("SELECT NUMERO FROM TOUCH_SEZIONE WHERE ID = ?"), {qlonglong(id)});
            if (prima.isNull())
                return QStringLiteral("ATTENZIONE!!\nL'elemento non è presente nella base dati");
            database->ExecuteSQL(QStringLiteral("UPDATE TOUCH_SEZIONE SET DESCRIZIONE = ?, COLOR_BACK = ?, NUMERO = ?, "
                                                "ICON = ?, ID_CONFIGURAZIONE = ? WHERE ID = ?"),
                                 {s.descrizione, qlonglong(s.colore), qlonglong(s.numero), qlonglong(s.icona),
                                  qlonglong(s.configurazione), qlonglong(id)});
            // Going from position 3 to 5 calls the procedure; saving a new description at position
            // 3 leaves the neighbours alone.
            if (prima.toLongLong() != s.numero)
                database->ExecuteSQL(QStringLiteral("EXECUTE PROCEDURE SHIFT_TOUCH_SEZIONE_NUMERO(?, ?, ?)"),
                                     {qlonglong(s.configurazione), qlonglong(s.numero), qlonglong(id)});
            return QString();
        });
    });
}

// `s` is written only when the row exists; on false it keeps what the caller had in it. The
// indexes below follow the column order of the SELECT, so both must change together.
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
    s->colore = touch_rinumera::Facoltativo(v.value(2));
    s->numero = long(v.value(3).toLongLong());
    s->icona = touch_rinumera::Facoltativo(v.value(4));
    return true;
}

// The descending order puts the highest number first, and Successivo adds one to it. The number is
// a proposal, not a reservation: two callers may get the same one.
long ProssimoNumero(CDatabase* database, long configurazione) {
    const QVariant n = counter_sql::Valore(
        database,
        QStringLiteral("SELECT FIRST 1 NUMERO FROM TOUCH_SEZIONE WHERE ID_CONFIGURAZIONE = ? ORDER BY NUMERO DESC"),
        {qlonglong(configurazione)});
    return touch_rinumera::Successivo(n);
}

// Sections are numbered within their layout, hence ID_CONFIGURAZIONE as the group column.
bool Elimina(QWidget* parent, CDatabase* database, long id) {
    return touch_rinumera::EliminaRinumerando(parent, database, id, QStringLiteral("TOUCH_SEZIONE"),
                                              QStringLiteral("ID_CONFIGURAZIONE"), QStringLiteral("UNSHIFT_TOUCH_SEZIONE_NUMERO"));
}

} // namespace sezioni_touch

namespace pulsanti_touch {

// Cuts to ten characters: "Cappuccino grande" becomes "Cappuccino". A shorter description is
// returned whole.
QString Didascalia(const QString& descrizioneArticolo) {
    return descrizioneArticolo.left(10);
}

namespace {

// A code made of blanks counts as missing. The message comes from here, so callers just return
// their failure value.
bool articoloMancante(const SPulsante& p) {
    if (!p.articolo.trimmed().isEmpty())
        return false;
    AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare l'articolo da associare al pulsante"), MB_ICONEXCLAMATION);
    return true;
}

// Writes the button's row (added when absent) and, when asked, makes room at its position;
// one transaction.
void scriviPulsante(CDatabase* database, long id, const SPulsante& p, bool sposta) {
    // The body returns no refusal, so this either commits or throws; errors reach the
    // MostrandoErrori of Inserisci or Modifica.
    touch_rinumera::InTransazione(database, [&] {
        database->ExecuteSQL(QStringLiteral("UPDATE OR INSERT INTO TOUCH_PULSANTE (ID, NUMERO, ICONA, COLOR_BACK, "
                                            "ID_ARTICOLO, DESCRIZIONE, ID_SEZIONE) VALUES (?, ?, ?, ?, ?, ?, ?) "
                                            "MATCHING (ID)"),
                             {qlonglong(id), qlonglong(p.numero), qlonglong(p.icona), qlonglong(p.colore),
                              p.articolo.trimmed(), p.descrizione, qlonglong(p.sezione)});
        // The shift follows the write so that the button's row, new or rewritten, is already there
        // when the procedure gets its ID.
        if (sposta)
            database->ExecuteSQL(QStringLiteral("EXECUTE PROCEDURE SHIFT_TOUCH_PULSANTE_NUMERO(?, ?, ?)"),
                                 {qlonglong(p.sezione), qlonglong(p.numero), qlonglong(id)});
        return QString();
    });
}

} // namespace

// The article is checked before an ID is drawn, so a refused button uses none up. A new button
// asks for the shift in all cases, since its position may be taken.
long Inserisci(QWidget* parent, CDatabase* database, const SPulsante& p) {
    if (articoloMancante(p))
        return -1;
    return touch_rinumera::MostrandoErrori(parent, -1L, [&] {
        const long id = CProcedureId::NewId(database, QStringLiteral("GET_ID_TOUCH_PULSANTE"));
        scriviPulsante(database, id, p, true);
        return id;
    });
}

// The old number decides the shift: 3 to 3 skips it, 3 to 5 runs it. Null means the button was
// deleted meanwhile; it is then inserted again and needs room like a new one.
bool Modifica(QWidget* parent, CDatabase* database, long id, const SPulsante& p) {
    if (articoloMancante(p))
        return false;
    return touch_rinumera::MostrandoErrori(parent, false, [&] {
        const QVariant prima = counter_sql::Valore(
            database, QStringLiteral("SELECT NUMERO FROM TOUCH_PULSANTE WHERE ID = ?"), {qlonglong(id)});
        scriviPulsante(database, id, p, prima.isNull() || prima.toLongLong() != p.numero);
        return true;
    });
}

// Reads TOUCH_PULSANTE_COMPLETO, which supplies the article's description beside the button's own.
// Both output pointers must be valid when the row exists; without a row neither is touched.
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
    p->colore = touch_rinumera::Facoltativo(v.value(4));
    p->numero = long(v.value(5).toLongLong());
    p->icona = touch_rinumera::Facoltativo(v.value(6));
    return true;
}

// Counts within one section: with buttons up to 7 it gives 8, and 1 for a section without buttons.
long ProssimoNumero(CDatabase* database, long sezione) {
    const QVariant n = counter_sql::Valore(
        database, QStringLiteral("SELECT FIRST 1 NUMERO FROM TOUCH_PULSANTE WHERE ID_SEZIONE = ? ORDER BY NUMERO DESC"),
        {qlonglong(sezione)});
    return touch_rinumera::Successivo(n);
}

// Buttons are numbered within their section, hence ID_SEZIONE as the group column.
bool Elimina(QWidget* parent, CDatabase* database, long id) {
    return touch_rinumera::EliminaRinumerando(parent, database, id, QStringLiteral("TOUCH_PULSANTE"),
                                              QStringLiteral("ID_SEZIONE"), QStringLiteral("UNSHIFT_TOUCH_PULSANTE_NUMERO"));
}

} // namespace pulsanti_touch
