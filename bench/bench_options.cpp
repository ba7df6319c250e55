// The options dialog against bare queries, in the same run, on an embedded database with 200
// VAT codes, 500 warehouse causals, 1,000 accounts and 100 price lists:
//   open  the dialog constructed and shown with all its pages loaded, against one bare
//         QSqlQuery of the same keys plus bare QSqlQuery runs of the same list queries, every
//         row read as text;
//   ok    OK after one change on each page, against bare prepared writes of the same pairs
//         (and the same module switch) in one transaction.
// Five interleaved runs (each side first in turn), the best of each. Prints "name: value"
// lines, the ratios last.
#include "BenchDatabase.h"
#include "controls/CExtComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "manager/options/CDlgDorvoOpzioni.h"
#include "manager/options/CDlgDorvoOpzioniModuli.h"
#include "manager/options/COptionsPage.h"
#include "platform/MessageBoxResponder.h"
#include "platform/widgets/CDialogItem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const char* const kName = "bench_options";
constexpr int kRuns = 5;

// The list queries the pages run, as they run them.
const char* const kListQueries[] = {
    "SELECT CODICE, DESCRIZIONE, ALIQUOTA FROM IVA ORDER BY CODICE",
    "SELECT ID, DESCRIZIONE FROM CAUSALE WHERE F_CLIENTE = 1 ORDER BY DESCRIZIONE",
    "SELECT ID, DESCRIZIONE FROM CAUSALE WHERE F_FORNITORE = 1 ORDER BY DESCRIZIONE",
    "SELECT ID, DESCRIZIONE FROM CONTO_COMPLETO WHERE (F_TIPO = 1) ORDER BY ID_SOCIETA, DESCRIZIONE, "
    "CONTO_CORRENTE",
    "SELECT ID, DESCRIZIONE FROM FORMULA_PAGAMENTO ORDER BY DESCRIZIONE",
    "SELECT ID, NOME FROM STATO_ORDINE ORDER BY NOME",
    "SELECT ID, DESCRIZIONE FROM TIPO_VOCE_DOCUMENTO ORDER BY ID",
    "SELECT ID, DESCRIZIONE FROM UNITA_MISURA ORDER BY ID",
    "SELECT CODICE, DESCRIZIONE, ALIQUOTA FROM IVA ORDER BY CODICE",
    "SELECT ID, DESCRIZIONE FROM CAUSALE_TRASPORTO ORDER BY ID",
    "SELECT ID, DESCRIZIONE FROM ASPETTO_BENI ORDER BY ID",
    "SELECT ID, DESCRIZIONE FROM TRASPORTO ORDER BY ID",
    "SELECT ID, DESCRIZIONE FROM PORTO ORDER BY ID",
    "SELECT ID, DESCRIZIONE, CONTO_CORRENTE FROM CONTO_COMPLETO ORDER BY ID_SOCIETA, DESCRIZIONE, "
    "CONTO_CORRENTE",
    "SELECT ID, DESCRIZIONE FROM LISTINO ORDER BY ID",
    "SELECT ID, DESCRIZIONE FROM CAUSALE WHERE ( F_NUOVO = 1 ) AND ( F_VENDITA_BANCO = 1 ) ORDER BY "
    "DESCRIZIONE, ID",
    "SELECT ID, DESCRIZIONE FROM CAUSALE_MOVIMENTO_CARBURANTE WHERE ( F_NUOVO = 1 ) ORDER BY ID",
    "SELECT ID, DESCRIZIONE, F_ATTIVO FROM MODULO ORDER BY ID",
};

// Needs a query that has already been executed, since the column count is taken once, before the
// first row. Converting each value to text makes the bare side pay for fetching and conversion,
// not just for stepping through rows.
void readAll(QSqlQuery& q) {
    const int columns = q.record().count();
    qsizetype chars = 0;
    while (q.next())
        for (int c = 0; c < columns; ++c)
            chars += q.value(c).toString().size();
    // next() returns false both at the end of the rows and on a failed fetch, so only the error
    // tells a complete read from a broken one.
    if (q.lastError().isValid())
        bench::Fail(kName, q.lastError().text());
    (void)chars;
}

// Builds one marker per key, so three keys give "IN (?, ?, ?)". The list must not be empty: "IN
// ()" is not valid SQL and would end in the failure below.
double openBare(CDatabase& db, const QStringList& keys) {
    return bench::Seconds([&] {
        QStringList marks;
        for (qsizetype i = 0; i < keys.size(); ++i)
            marks << QStringLiteral("?");
        QSqlQuery q(db.Connection());
        // Has to be set before the statement is prepared or executed; it spares Qt from caching
        // rows that have been passed.
        q.setForwardOnly(true);
        q.prepare("SELECT CHIAVE, VALORE FROM CONFIGURAZIONE WHERE CHIAVE IN (" + marks.join(", ") + ")");
        for (const QString& key : keys)
            q.addBindValue(key);
        if (!q.exec())
            bench::Fail(kName, q.lastError().text());
        readAll(q);
        // Each statement gets a query of its own, released before the next one starts. The IVA
        // list stands twice in kListQueries and is read twice.
        for (const char* sql : kListQueries) {
            QSqlQuery list(db.Connection());
            list.setForwardOnly(true);
            if (!list.exec(QString::fromLatin1(sql)))
                bench::Fail(kName, list.lastError().text());
            readAll(list);
        }
    });
}

// The dialog is local to the timed lambda, so its destruction is counted along with construction,
// showing and hiding.
double openDialog(CDatabase& db) {
    return bench::Seconds([&] {
        CDlgDorvoOpzioni dlg(nullptr, &db);
        dlg.show();
        // show() leaves part of the work, painting included, to the event loop; handling the
        // pending events here brings it into the measured time.
        QApplication::processEvents();
        // Without this check, a dialog that loaded no modules would pass as a very fast one.
        if (!dlg.m_pModuli || dlg.m_pModuli->m_checks.isEmpty())
            bench::Fail(kName, QStringLiteral("the pages were not loaded"));
        dlg.hide();
    });
}

// One change on each page: its first check box (the modules' one too) clicked, the first list
// of a page without check boxes moved on.
void changeEveryPage(CDlgDorvoOpzioni& dlg) {
    for (COptionsPage* page : dlg.Pages()) {
        const QList<QCheckBox*> boxes = page->findChildren<QCheckBox*>();
        if (!boxes.isEmpty()) {
            // click() rather than setChecked(), so that the clicked signal is sent as for a user.
            // The page's lists are then left alone.
            boxes.first()->click();
            continue;
        }
        for (CExtComboBox* list : page->findChildren<CExtComboBox*>()) {
            // isVisible() is true only if the parents are shown too, so the dialog must be shown
            // before this runs. Requiring more than one entry rules out a modulo by zero and
            // guarantees a different selection: with three entries, index 2 moves to (2 + 1) % 3 =
            // 0.
            if (list->isVisible() && list->GetCount() > 1) {
                list->SetCurSel((list->GetCurSel() + 1) % list->GetCount());
                break;
            }
        }
    }
}

// The OK of a shown dialog with one change per page; the pairs it wrote.
double okDialog(CDatabase& db, QList<QPair<QString, QString>>* pairs, QPair<int, int>* module) {
    CDlgDorvoOpzioni dlg(nullptr, &db);
    dlg.show();
    QApplication::processEvents();
    changeEveryPage(dlg);
    // Only OnOK() is timed; building the dialog and making the changes stay outside. A dialog
    // still visible afterwards counts as refused.
    const double seconds = bench::Seconds([&] { dlg.OnOK(); });
    if (dlg.isVisible())
        bench::Fail(kName, QStringLiteral("the OK was refused"));
    // The caller passes the same list on each run; without clearing it, okBare would write more
    // pairs every time.
    pairs->clear();
    for (COptionsPage* page : dlg.Pages())
        *pairs << page->Pairs();
    // The key is the module's ID and the box gives its state, the two values okBare binds. The map
    // must not be empty here, which openDialog has checked earlier in the run.
    const auto first = dlg.m_pModuli->m_checks.constBegin();
    *module = {first.key(), first.value()->isChecked() ? 1 : 0};
    return seconds;
}

double okBare(CDatabase& db, const QList<QPair<QString, QString>>& pairs, const QPair<int, int>& module) {
    return bench::Seconds([&] {
        QSqlDatabase connection = db.Connection();
        // Without an explicit transaction each statement would be committed by itself, and the
        // bare side would pay for one commit per pair.
        if (!connection.transaction())
            bench::Fail(kName, connection.lastError().text());
        QSqlQuery q(connection);
        // MATCHING (CHIAVE) updates the row that has the key and inserts one only if there is
        // none, so repeated runs leave one row per key. Prepared once, then bound again by
        // position for each pair.
        q.prepare("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)");
        for (const auto& [key, value] : pairs) {
            q.bindValue(0, key);
            q.bindValue(1, value);
            if (!q.exec())
                bench::Fail(kName, q.lastError().text());
        }
        QSqlQuery m(connection);
        m.prepare("UPDATE MODULO SET F_ATTIVO = ? WHERE ID = ?");
        // Bound in the order of the markers, state before ID: {5, 1} sets F_ATTIVO to 1 in the row
        // with ID 5.
        m.addBindValue(module.second);
        m.addBindValue(module.first);
        if (!m.exec())
            bench::Fail(kName, m.lastError().text());
        if (!connection.commit())
            bench::Fail(kName, connection.lastError().text());
    });
}

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when the QApplication is constructed, so this has to come first.
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // Declared before db and therefore destroyed after it, so the folder is removed only once the
    // database object is gone.
    QTemporaryDir dir;
    CDatabase db;
    bench::OpenRunSchemaDatabase(kName, dir, db);
    bench::CompanyRow(kName, db);
    // The multipliers 7919 and 104729 share no factor with 500 and 1000, so each number occurs
    // once but out of ID order, and sorting by description has real work to do: I = 1 gives
    // 'Causale 419' and 'Conto 0729'. The MOD flags split the causals evenly between F_CLIENTE and
    // F_FORNITORE, and half the accounts get F_TIPO = 1. IVA uses UPDATE OR INSERT so that a code
    // already present is overwritten instead of clashing.
    bench::Exec(
        kName, db,
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
        "WHILE (I < 200) DO BEGIN UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ("
        "LPAD(CAST(:I AS VARCHAR(4)), 3, '0'), 'Aliquota ' || :I, CAST(MOD(:I, 30) AS VARCHAR(4)) || '.00'); "
        "I = I + 1; END I = 0; "
        "WHILE (I < 500) DO BEGIN INSERT INTO CAUSALE (ID, DESCRIZIONE, F_CLIENTE, F_FORNITORE, F_NUOVO, "
        "F_VENDITA_BANCO) VALUES (1000 + :I, 'Causale ' || LPAD(CAST(MOD(:I * 7919, 500) AS VARCHAR(4)), 3, "
        "'0'), "
        "MOD(:I, 2), 1 - MOD(:I, 2), 1, MOD(:I, 3)); I = I + 1; END I = 0; "
        "WHILE (I < 1000) DO BEGIN INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, F_TIPO, CONTO_CORRENTE) "
        "VALUES (1000 + :I, 'Conto ' || LPAD(CAST(MOD(:I * 104729, 1000) AS VARCHAR(5)), 4, '0'), 1, "
        "MOD(:I, 2), CAST(:I AS VARCHAR(10))); I = I + 1; END I = 0; "
        "WHILE (I < 100) DO BEGIN INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('L' || LPAD(CAST(:I AS "
        "VARCHAR(4)), 3, '0'), 'Listino ' || :I); I = I + 1; END END");
    CMessageBoxResponder boxes;
    CConfigAdministrator* config = CApplicationAdministrator::GetInstance()->GetConfig();
    config->Initialize(&db);

    // Every key in the table first, as after the first OK.
    QStringList keys;
    {
        CDlgDorvoOpzioni dlg(nullptr, &db);
        dlg.show();
        QApplication::processEvents();
        // These keys become the IN list of openBare, so both sides cover the same options.
        for (COptionsPage* page : dlg.Pages())
            keys << page->Keys();
        dlg.OnOK();
        if (dlg.isVisible())
            bench::Fail(kName, "the first OK was refused: " + boxes.LastText());
    }

    double open = 1e300;
    double bare = 1e300;
    // An untimed run first, so that the initial reading of the tables does not fall on whichever
    // side starts.
    openBare(db, keys);
    for (int run = 0; run < kRuns; ++run) {
        bench::InTurn(run, [&] { bare = std::min(bare, openBare(db, keys)); },
                      [&] { open = std::min(open, openDialog(db)); });
    }

    double ok = 1e300;
    double okRaw = 1e300;
    QList<QPair<QString, QString>> pairs;
    QPair<int, int> module;
    // Besides warming up, this fills pairs and module, which okBare needs if it goes first. Later
    // runs refresh them, so okBare writes back what the latest dialog saved.
    okDialog(db, &pairs, &module);
    for (int run = 0; run < kRuns; ++run) {
        bench::InTurn(run, [&] { okRaw = std::min(okRaw, okBare(db, pairs, module)); },
                      [&] { ok = std::min(ok, okDialog(db, &pairs, &module)); });
    }
    // A message box during a run would have distorted its time, so the figures are dropped, even
    // if every OK went through.
    if (boxes.Count() > 0)
        bench::Fail(kName, "a message was shown: " + boxes.LastText());

    std::printf("keys: %lld\n", static_cast<long long>(keys.size()));
    std::printf("pairs: %lld\n", static_cast<long long>(pairs.size()));
    std::printf("open_dialog_ms: %.2f\n", open * 1000);
    std::printf("open_bare_ms: %.2f\n", bare * 1000);
    std::printf("ok_dialog_ms: %.2f\n", ok * 1000);
    std::printf("ok_bare_ms: %.2f\n", okRaw * 1000);
    // Above 1 the dialog is slower: 30 ms against 20 ms prints 1.50.
    std::printf("open_vs_bare: %.2f\n", open / bare);
    std::printf("ok_vs_bare: %.2f\n", ok / okRaw);
    return 0;
}
