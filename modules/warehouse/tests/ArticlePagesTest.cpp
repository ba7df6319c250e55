// The pages of the article card, on a real database and real widgets: what they load, what
// typing does in their cells, what they refuse at the store and what they write.
#include "controls/CDecimalNumEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/dialogs/EDorvoWindowOperation.h"
#include "platform/CDataFolder.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxResponder.h"
#include "data/testing/TableFixture.h"
#include "data/warehouse/CDomainArticolo.h"
#include "warehouse/articles/CChildArticoloDimensioni.h"
#include "warehouse/articles/CChildArticoloFornitori.h"
#include "warehouse/articles/CChildArticoloVarianti.h"
#include "warehouse/articles/CChildCodiciAlternativi.h"
#include "warehouse/articles/CChildFotoArticolo.h"
#include "warehouse/articles/CChildInfoaggArticolo.h"
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Opens each page of the article card on real widgets and compares its list cells, messages and
// database rows with what is expected. SetUp stores two articles and loads V-01 into m_articolo,
// the one object that page() hands to the pages, so a page's effect is read back from it or by SQL
// through rows(). type() sends keystrokes to a cell's editor, and m_messages records the boxes
// that a refusal raises. The pages with editable lists are stored inside a transaction that the
// test itself opens and ends. The photo tests also point the application's data folder at a
// temporary one.
class ArticlePages : public TableFixture {
protected:
    void SetUp() override {
        // Both EAN codes carry a correct check digit. The second one belongs to ALTRO, so a test
        // that gives 4006381333931 to V-01 uses a code already taken by another article.
        sql("INSERT INTO ARTICOLO (ID, CODICE_EAN) VALUES ('V-01', '8001234567897')");
        sql("INSERT INTO ARTICOLO (ID, CODICE_EAN) VALUES ('ALTRO', '4006381333931')");
        m_articolo = std::make_unique<CDomainArticolo>(&db());
        m_articolo->Set_ID(QStringLiteral("V-01"));
        // A fatal assertion in SetUp keeps the test body from running, so no test works on an
        // article that was not loaded.
        ASSERT_TRUE(m_articolo->DB_Load());
    }
    // MATCHING on the key makes this an insert or a replacement, so a loop can call it with the
    // same key in each pass.
    void config(const char* key, const char* value) {
        db().ExecuteSQL(
            "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)",
            {QString::fromUtf8(key), QString::fromUtf8(value)});
    }
    // The rows of a query, fields joined by "|", rows in the query's order.
    QStringList rows(const QString& statement) {
        // A null is written as "<null>" and an empty text as nothing between the bars, so an
        // expected row tells the two apart. A statement that fails is recorded as a test failure
        // and gives an empty list.
        QStringList out;
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.exec(statement)) << statement.toStdString();
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            out << fields.join('|');
        }
        return out;
    }
    // The article and the operation are set before Create, so the page is built already knowing
    // what to show and whether it may be edited. The page gets a bare pointer to the article,
    // which the fixture goes on owning. A test that wants a fresh load opens another page on the
    // same article.
    template <class TPage> TPage* page(UINT id, EDorvoWindowOperation operation = eOperationModify) {
        auto* p = new TPage(&m_host, &db());
        p->SetArticolo(m_articolo.get());
        p->SetOperation(operation);
        p->Create(id, &m_host);
        m_host.show();
        return p;
    }
    // Types into a cell's editor and confirms with Return; the editor's text before Return.
    static QString type(CDorvoListEditableCtrl* list, int row, int column, const QString& keys) {
        // The kind of editor depends on the cell. A QPlainTextEdit receives the keys as it stands,
        // while a QLineEdit has its text selected first so that the keys replace it. In both
        // branches the text is read before Return, because confirming ends the edit and the editor
        // may be gone afterwards.
        QWidget* editor = list->EditLabel(row, column);
        if (auto* edit = dynamic_cast<QPlainTextEdit*>(editor)) {
            QTest::keyClicks(edit, keys);
            const QString typed = edit->toPlainText();
            QTest::keyClick(edit, Qt::Key_Return);
            return typed;
        }
        if (auto* line = dynamic_cast<QLineEdit*>(editor)) {
            line->selectAll();
            QTest::keyClicks(line, keys);
            const QString typed = line->text();
            QTest::keyClick(line, Qt::Key_Return);
            // Lets events queued by the confirmation run before the caller reads the cell or
            // counts the messages.
            QCoreApplication::processEvents();
            return typed;
        }
        // A cell that cannot be edited gives a text that matches no expected value, so a
        // comparison fails visibly instead of passing on an empty string.
        return QStringLiteral("<no editor>");
    }
    // Declared before m_host and therefore destroyed after it, so the widgets still held by the
    // host go while the article they point to exists.
    std::unique_ptr<CDomainArticolo> m_articolo;
    QDialog m_host;
    CMessageBoxResponder m_messages;
};

const QString kIncompatibile = QStringLiteral("ATTENZIONE!\n\nIl codice inserito non è compatibile con il "
                                              "tipo assegnato.\nVerificare i dati inseriti.");

} // namespace

// Each case gets its own row, which is left in the list, so the row index equals the case's
// position. The second half relies on this when it edits row 2, the valid EAN-13.
TEST_F(ArticlePages, AlternativeCodeCellsTypeAndWarnByTheirType) {
    using C = CChildCodiciAlternativi;
    auto* p = page<C>(8017);
    // keys is what is pressed and typed is what the editor lets through. The generic type stops at
    // 20 characters, so 24 digits become 20. EAN-13 drops the letter of "40a06381333931" and keeps
    // 13 digits, and Code 32 with A turns "a" into "A". A code is invalid when it is too short (12
    // digits for EAN-13), ends in the wrong check digit (036000291453, where 2 is due) or lacks
    // the leading A.
    const struct {
        long tipo;
        const char* keys;
        const char* typed;
        bool valid;
    } cases[] = {
        {C::eGenerico, "abc-123/x", "abc-123/x", true},
        {C::eGenerico, "123456789012345678901234", "12345678901234567890", true},
        {C::eEAN13, "40a06381333931", "4006381333931", true},
        {C::eEAN13, "400638133393", "400638133393", false},
        {C::eEAN8, "9638507455", "96385074", true},
        {C::eUPCA, "036000291452x", "036000291452", true},
        {C::eUPCA, "036000291453", "036000291453", false},
        {C::eCode32, "012745168", "012745168", true},
        {C::eCode32A, "a012745168", "A012745168", true},
        {C::eCode32A, "012745168", "012745168", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keys));
        m_messages.Clear();
        const int row = p->m_List->InsertItem(p->m_List->GetItemCount(), C::NomeTipo(c.tipo));
        // The type's number lives in the item data, beside the name shown as text. It has to be
        // there before the code cell is edited, since the same digits are judged differently by
        // type: 012745168 passes as Code 32 and is warned about as Code 32 with A.
        p->m_List->SetItemData(row, C::eColTipo, DWORD(c.tipo));
        EXPECT_EQ(type(p->m_List, row, C::eColCodice, QString::fromUtf8(c.keys)), QString::fromUtf8(c.typed));
        // The value stays whether valid or not; only a warning.
        EXPECT_EQ(p->m_List->GetItemText(row, C::eColCodice), QString::fromUtf8(c.typed));
        EXPECT_EQ(m_messages.Count(), c.valid ? 0 : 1);
        if (!c.valid) {
            EXPECT_EQ(m_messages.LastText(), kIncompatibile);
        }
    }

    // A valid EAN-13 whose type becomes UPC-A: warned, both kept.
    m_messages.Clear();
    // Opened only to look at the choices offered, then left with Escape so that the row still has
    // its old type when the change is sent by hand below.
    auto* combo = dynamic_cast<CExtComboBox*>(p->m_List->EditLabel(2, C::eColTipo));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 6);
    EXPECT_EQ(combo->itemText(5), QStringLiteral("Code 32 con A iniziale"));
    QTest::keyClick(combo, Qt::Key_Escape);
    // Stands for the notification that ends an edit of the type cell: row, column, the new name
    // and, in lParam, the new type number.
    NMLVDISPINFO info;
    info.item.iItem = 2;
    info.item.iSubItem = C::eColTipo;
    const QString nome = C::NomeTipo(C::eUPCA);
    // pszText holds a pointer, so the name is kept in a local that lives until the handler
    // returns.
    info.item.pszText = &nome;
    info.item.lParam = C::eUPCA;
    // The handler returns 1 and the new type is stored in the row even though a 13-digit code does
    // not fit UPC-A. The check only warns; it does not undo the change or touch the code.
    EXPECT_EQ(p->OnListEndLabelEdit(p->m_List, info), 1);
    EXPECT_EQ(m_messages.LastText(), kIncompatibile);
    EXPECT_EQ(p->m_List->GetItemData(2, C::eColTipo), DWORD(C::eUPCA));
    EXPECT_EQ(p->m_List->GetItemText(2, C::eColCodice), QStringLiteral("4006381333931"));
}

// Each case fills an emptied list, stores it in a transaction and rolls back, so all cases start
// from the same two rows: VECCHIO of V-01 and CAT'7 of ALTRO. The apostrophe also shows that codes
// reach the queries intact.
TEST_F(ArticlePages, AlternativeCodesStoreWhatIsValidAndRefuseTheRest) {
    using C = CChildCodiciAlternativi;
    sql("INSERT INTO CODICE_ALTERNATIVO_ARTICOLO (ID_ARTICOLO, CODICE, TIPO) VALUES ('V-01', 'VECCHIO', 0)");
    sql("INSERT INTO CODICE_ALTERNATIVO_ARTICOLO (ID_ARTICOLO, CODICE, TIPO) VALUES ('ALTRO', 'CAT''7', 0)");
    const QString vuoto =
        QStringLiteral("ATTENZIONE!\n\nLa riga selezionata contiene un codice vuoto.\n"
                       "Impossibile salvare i dati.\nEliminare la riga o specificare il codice.");
    const QString eanUsato =
        QStringLiteral("ATTENZIONE!\n\nIl codice EAN della riga selezionata è già associato\n"
                       "ad un articolo presente nel database.\n\nModificare il codice EAN inserito.");
    const QString codiceUsato =
        QStringLiteral("ATTENZIONE!\n\nIl codice della riga selezionata è già associato\n"
                       "ad un articolo presente nel database.\n\nModificare il codice inserito.");
    // Each flag guards its own kind of code. With only the EAN flag on, CAT'7 in row 0 passes and
    // the EAN in row 1 is refused; with only the code flag on, it is the other way round. An
    // article's own EAN and ID do not count as taken. The same code under two types is allowed, so
    // in "pair twice" the refusal falls on row 2, which repeats the pair of row 0.
    const struct {
        const char* name;
        const char* eanUnico;
        const char* altUnico;
        QList<QPair<long, QString>> rows; // a negative type: the row struck out
        int refusedRow;                   // -1: stored
        QString message;
    } cases[] = {
        {"flags off, codes used elsewhere",
         "0",
         "0",
         {{C::eEAN13, "4006381333931"}, {C::eGenerico, "CAT'7"}},
         -1,
         {}},
        {"EAN flag on", "1", "0", {{C::eGenerico, "CAT'7"}, {C::eEAN13, "4006381333931"}}, 1, eanUsato},
        {"code flag on", "0", "1", {{C::eEAN13, "4006381333931"}, {C::eGenerico, "CAT'7"}}, 1, codiceUsato},
        {"flags on, own codes", "1", "1", {{C::eEAN13, "8001234567897"}, {C::eGenerico, "V-01"}}, -1, {}},
        {"empty code", "0", "0", {{C::eGenerico, "A"}, {C::eEAN8, ""}}, 1, vuoto},
        {"struck-out empty row", "0", "0", {{-C::eEAN8, ""}, {C::eGenerico, "A"}}, -1, {}},
        {"pair twice",
         "0",
         "0",
         {{C::eGenerico, "A"}, {C::eEAN13, "A"}, {C::eGenerico, "A"}},
         2,
         QStringLiteral("ATTENZIONE!\n\nIl codice della riga selezionata è già presente nella lista con lo "
                        "stesso tipo.\n"
                        "Impossibile salvare i dati.\nEliminare la riga o modificare il codice.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags are written before the page is opened, and in each pass, so no case inherits
        // the setting of the one before.
        config("default/articolo/codiceeanunico", c.eanUnico);
        config("default/articolo/codicealternativounico", c.altUnico);
        // The article outlives the pass, so its list of codes is emptied here. The page must then
        // show as many rows as the table has for V-01, which the next assertion checks.
        m_articolo->Set_CodiciAlternativi({});
        auto* p = page<C>(8017);
        ASSERT_EQ(p->m_List->GetItemCount(),
                  int(rows("SELECT 1 FROM CODICE_ALTERNATIVO_ARTICOLO WHERE ID_ARTICOLO = 'V-01'").size()));
        // Taken over both articles and before the transaction, so a refused store is shown to have
        // left the rows of ALTRO alone as well.
        const QStringList before =
            rows("SELECT CODICE, TIPO FROM CODICE_ALTERNATIVO_ARTICOLO ORDER BY ID_ARTICOLO, CODICE");
        // Removes the loaded VECCHIO from the list only. After a successful store the table must
        // hold just the rows of the case, so the store also has to delete what is no longer
        // listed.
        p->m_List->DeleteAllItems();
        for (const auto& [tipo, codice] : c.rows) {
            const int row = p->m_List->InsertItem(p->m_List->GetItemCount(), C::NomeTipo(qAbs(tipo)));
            p->m_List->SetItemData(row, C::eColTipo, DWORD(qAbs(tipo)));
            p->m_List->SetItemText(row, C::eColCodice, codice);
            // The sign only carries the strike-out mark; the row itself gets the absolute type. A
            // type with the value 0 cannot be marked this way, because minus zero is not negative.
            if (tipo < 0)
                p->m_List->SetItemStrikeOut(row, true);
        }
        m_messages.Clear();
        ASSERT_TRUE(db().BeginTrans());
        const bool stored = p->Store();
        if (c.refusedRow < 0) {
            EXPECT_TRUE(stored);
            EXPECT_EQ(m_messages.Count(), 0);
            QStringList expected;
            for (const auto& [tipo, codice] : c.rows)
                if (tipo >= 0)
                    expected << codice + "|" + QString::number(tipo);
            // The query returns its rows by code and type, while the case lists them in the order
            // typed, so the expected rows are sorted before comparing.
            expected.sort();
            EXPECT_EQ(rows("SELECT CODICE, TIPO FROM CODICE_ALTERNATIVO_ARTICOLO WHERE ID_ARTICOLO = 'V-01' "
                           "ORDER BY CODICE, TIPO"),
                      expected);
        } else {
            EXPECT_FALSE(stored);
            EXPECT_EQ(m_messages.LastText(), c.message);
            EXPECT_TRUE(p->m_List->IsItemSelected(c.refusedRow));
            EXPECT_EQ(
                rows("SELECT CODICE, TIPO FROM CODICE_ALTERNATIVO_ARTICOLO ORDER BY ID_ARTICOLO, CODICE"),
                before);
        }
        // Undoes the writes of a successful case. Without it the next page would load them and the
        // refused cases would start from other rows.
        ASSERT_TRUE(db().Rollback());
        delete p;
    }
}

TEST_F(ArticlePages, AlternativeCodesAreReadOnlyInView) {
    sql("INSERT INTO CODICE_ALTERNATIVO_ARTICOLO (ID_ARTICOLO, CODICE, TIPO) VALUES ('V-01', "
        "'4006381333931', 1)");
    auto* p = page<CChildCodiciAlternativi>(8017, eOperationView);
    ASSERT_EQ(p->m_List->GetItemCount(), 1);
    EXPECT_EQ(p->m_List->GetItemText(0, 0), QStringLiteral("EAN-13"));
    // In view mode no editor is created at all, so there is nothing to type into.
    EXPECT_EQ(p->m_List->EditLabel(0, 1), nullptr);
}

TEST_F(ArticlePages, SuppliersTakeKnownPartnersAndStoreTheKeptRows) {
    using C = CChildArticoloFornitori;
    sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (7, 'BIANCHI SRL')");
    sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (8, 'ROSSI SPA')");
    sql("INSERT INTO ARTICOLO_FORNITORE (ID_ARTICOLO, ID_FORNITORE, CODICE_FORNITORE, DESCRIZIONE_FORNITORE) "
        "VALUES ('V-01', 8, 'R-1', 'vaso')");
    auto* p = page<C>(8221);
    ASSERT_EQ(p->m_List->GetItemCount(), 1);
    EXPECT_EQ(p->m_List->GetItemText(0, C::eColFornitore), QStringLiteral("ROSSI SPA"));

    // Unknown, zero, negative or no number: refused, the old text kept; a partner: its name.
    const int row = p->m_List->InsertItem(1, QString());
    for (const char* typed : {"99", "0", "-7", "sette"}) {
        SCOPED_TRACE(typed);
        m_messages.Clear();
        // EditItemText goes through the page's check of an edited cell, which looks up the
        // partner, fills in its name or refuses with a message.
        p->m_List->EditItemText(row, C::eColCodice, QString::fromUtf8(typed));
        EXPECT_EQ(m_messages.LastText(), QStringLiteral("ATTENZIONE\n\nCodice fornitore non valido!"));
        EXPECT_EQ(p->m_List->GetItemText(row, C::eColCodice), QString());
    }
    m_messages.Clear();
    p->m_List->EditItemText(row, C::eColCodice, QStringLiteral("7"));
    EXPECT_EQ(m_messages.Count(), 0);
    EXPECT_EQ(p->m_List->GetItemText(row, C::eColCodice), QStringLiteral("7"));
    EXPECT_EQ(p->m_List->GetItemText(row, C::eColFornitore), QStringLiteral("BIANCHI SRL"));
    // The apostrophe has to arrive unchanged in the table, as the final row "V-01|7|B'7|<null>"
    // shows. The description is not typed and is stored as null.
    type(p->m_List, row, C::eColCodiceArticolo, QStringLiteral("B'7"));

    // An empty code and a supplier twice block the store with the row selected; nothing written.
    const QStringList before = rows("SELECT * FROM ARTICOLO_FORNITORE");
    const int vuota = p->m_List->InsertItem(2, QString());
    // One transaction spans the two refused stores and the good one. Store neither commits nor
    // rolls back; that is left to the caller, which is why IsInTransaction is still true after the
    // successful store.
    ASSERT_TRUE(db().BeginTrans());
    EXPECT_FALSE(p->Store());
    EXPECT_EQ(m_messages.LastText(),
              QStringLiteral("ATTENZIONE!\n\nLa riga selezionata contiene un codice fornitore "
                             "errato.\nImpossibile salvare i dati.\nEliminare la riga o "
                             "specificare il codice."));
    EXPECT_TRUE(p->m_List->IsItemSelected(vuota));
    // Rows 1 and 2 now both name supplier 7. The later of the two is the one reported and
    // selected.
    p->m_List->SetItemText(vuota, C::eColCodice, QStringLiteral("7"));
    EXPECT_FALSE(p->Store());
    EXPECT_TRUE(m_messages.LastText().contains(QStringLiteral("già presente nella lista")));
    EXPECT_TRUE(p->m_List->IsItemSelected(vuota));
    EXPECT_EQ(rows("SELECT * FROM ARTICOLO_FORNITORE"), before);

    // Struck-out rows go; the rest is written inside the caller's transaction.
    p->m_List->SetItemStrikeOut(vuota, true);
    // Row 0 is the supplier loaded from the table, so striking it out must delete its stored row.
    // Row 2 still repeats supplier 7 but no longer blocks the store once it is struck out.
    p->m_List->SetItemStrikeOut(0, true);
    EXPECT_TRUE(p->Store());
    EXPECT_TRUE(db().IsInTransaction());
    EXPECT_EQ(rows("SELECT ID_ARTICOLO, ID_FORNITORE, CODICE_FORNITORE, DESCRIZIONE_FORNITORE FROM "
                   "ARTICOLO_FORNITORE"),
              QStringList{"V-01|7|B'7|<null>"});
    // The rollback brings back the deleted supplier 8 and removes supplier 7, so the table again
    // equals the copy taken earlier.
    ASSERT_TRUE(db().Rollback());
    EXPECT_EQ(rows("SELECT * FROM ARTICOLO_FORNITORE"), before);
}

TEST_F(ArticlePages, SuppliersAreReadOnlyInView) {
    sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (8, 'ROSSI SPA')");
    sql("INSERT INTO ARTICOLO_FORNITORE (ID_ARTICOLO, ID_FORNITORE) VALUES ('V-01', 8)");
    auto* p = page<CChildArticoloFornitori>(8221, eOperationView);
    ASSERT_EQ(p->m_List->GetItemCount(), 1);
    EXPECT_EQ(p->m_List->EditLabel(0, CChildArticoloFornitori::eColCodiceArticolo), nullptr);
}

TEST_F(ArticlePages, VariantsKeepTypedPricesAsNumbers) {
    using C = CChildArticoloVarianti;
    auto* p = page<C>(8025);
    EXPECT_EQ(p->m_List->GetItemCount(), 0);
    // Storing an empty list succeeds and writes no row.
    ASSERT_TRUE(db().BeginTrans());
    EXPECT_TRUE(p->Store());
    ASSERT_TRUE(db().CommitTrans());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARTICOLO_VARIANTE"), 0);

    // Each click adds one variant with its defaults, a price of 0.00 and VAT included. Row 2 keeps
    // that price to the end, to show what an untouched one stores.
    QTest::mouseClick(p->m_btnAggiungi, Qt::LeftButton);
    QTest::mouseClick(p->m_btnAggiungi, Qt::LeftButton);
    QTest::mouseClick(p->m_btnAggiungi, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(p->m_List->GetItemCount(), 3);
    EXPECT_EQ(p->m_List->GetItemText(2, C::eColPrezzo), QStringLiteral("0.00"));
    EXPECT_EQ(p->m_List->GetItemText(2, C::eColIvaInclusa), QStringLiteral("Si"));
    p->m_List->SetItemText(0, C::eColDescrizione, QStringLiteral("Grande"));
    m_messages.Clear();
    // The price is typed with a decimal comma and shown with a point and two decimals, so "1,5"
    // becomes "1.50".
    type(p->m_List, 0, C::eColPrezzo, QStringLiteral("1,5"));
    EXPECT_EQ(p->m_List->GetItemText(0, C::eColPrezzo), QStringLiteral("1.50"));
    EXPECT_EQ(m_messages.Count(), 0);
    // A negative price is accepted, and the "x" typed over it is refused. The messages were
    // cleared before the first price and none had come by then, so the single one counted below
    // belongs to these two entries.
    type(p->m_List, 1, C::eColPrezzo, QStringLiteral("-2"));
    type(p->m_List, 1, C::eColPrezzo, QStringLiteral("x"));
    QCoreApplication::processEvents();
    // Refused with its message; the cell keeps its number.
    EXPECT_EQ(m_messages.Count(), 1);
    EXPECT_EQ(p->m_List->GetItemText(1, C::eColPrezzo), QStringLiteral("-2.00"));
    p->m_List->SetItemText(1, C::eColIvaInclusa, QStringLiteral("No"));
    // Only the exact text "No" is stored as VAT excluded. The lower-case "no" of this row ends as
    // 1 in F_PREZZO_IVATO, the same as "Si".
    p->m_List->SetItemText(2, C::eColIvaInclusa, QStringLiteral("no"));

    ASSERT_TRUE(db().BeginTrans());
    EXPECT_TRUE(p->Store());
    ASSERT_TRUE(db().CommitTrans());
    // A description left empty is stored as an empty text and not as null, which rows() would
    // print as "<null>".
    EXPECT_EQ(
        rows("SELECT ID_ARTICOLO, DESCRIZIONE, PREZZO, F_PREZZO_IVATO FROM ARTICOLO_VARIANTE ORDER BY ID"),
        (QStringList{"V-01|Grande|1.50|1", "V-01||-2.00|0", "V-01||0.00|1"}));

    // Deleting asks; the rows go from the list only.
    p->m_List->UnselectAllItems();
    m_messages.Clear();
    QTest::mouseClick(p->m_btnElimina, Qt::LeftButton);
    EXPECT_EQ(m_messages.LastText(),
              QStringLiteral("ATTENZIONE!\n\nSelezionare almeno un elemento dalla lista"));
    p->m_List->SelectItem(1, false);
    // The answer is set before the click because the question is asked, and needs its reply, while
    // the click is being handled.
    m_messages.Answer(IDYES);
    QTest::mouseClick(p->m_btnElimina, Qt::LeftButton);
    EXPECT_EQ(m_messages.LastText(), QStringLiteral("Eliminare gli elementi selezionati?"));
    EXPECT_EQ(p->m_List->GetItemCount(), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARTICOLO_VARIANTE"), 3);

    // Loaded again: rounded to the price precision.
    auto* again = page<C>(8025);
    ASSERT_EQ(again->m_List->GetItemCount(), 3);
    EXPECT_EQ(again->m_List->GetItemText(0, C::eColPrezzo), QStringLiteral("1.50"));
    EXPECT_EQ(again->m_List->GetItemText(1, C::eColIvaInclusa), QStringLiteral("No"));
}

TEST_F(ArticlePages, DimensionsComputeVolumesAndTheDensityFollowsItsBox) {
    m_articolo->Set_GESTISCI_DENSITA(1);
    m_articolo->Set_DENSITA(Decimal(7));
    {
        // The key 0: the row stays hidden and the density as loaded.
        auto* p = page<CChildArticoloDimensioni>(8197);
        // isVisibleTo asks whether the box would show if the page did, so the result does not
        // depend on the state of the windows around it.
        EXPECT_FALSE(p->m_checkGestisciDensita->isVisibleTo(p));
        // UpdateData(TRUE) moves the fields into the article. The hidden density field must not
        // take part, or the loaded 7 would be overwritten.
        EXPECT_TRUE(p->UpdateData(TRUE));
        EXPECT_EQ(m_articolo->Get_DENSITA(), Decimal(7));
        delete p;
    }
    // Set before the second page is opened, since the page decides whether to show the density row
    // when it is built.
    config("default/articolo/densita", "1");
    auto* p = page<CChildArticoloDimensioni>(8197);
    ASSERT_TRUE(p->m_checkGestisciDensita->isVisibleTo(p));
    EXPECT_TRUE(p->m_editDensita->isEnabled());
    EXPECT_EQ(p->m_editDensita->Get_Number(), Decimal(7));
    // Clearing the box acts on the article at once, without a store: the flag and the density
    // become 0 and the field is disabled. Ticking it again enables an empty start at 0; the old 7
    // does not come back.
    QTest::mouseClick(p->m_checkGestisciDensita, Qt::LeftButton);
    EXPECT_EQ(m_articolo->Get_GESTISCI_DENSITA(), 0);
    EXPECT_EQ(m_articolo->Get_DENSITA(), Decimal(0));
    EXPECT_FALSE(p->m_editDensita->isEnabled());
    QTest::mouseClick(p->m_checkGestisciDensita, Qt::LeftButton);
    EXPECT_EQ(p->m_editDensita->Get_Number(), Decimal(0));

    // Sides in centimetres give a volume in cubic metres: 10 x 20 x 30 = 6000, divided by
    // 1,000,000 is 0.006. The result goes both to the article and to the field.
    p->m_editArtLunghezza->Set_Number(Decimal(10));
    p->m_editArtLarghezza->Set_Number(Decimal(20));
    p->m_editArtAltezza->Set_Number(Decimal(30));
    QTest::mouseClick(p->m_btnVolumeArticolo, Qt::LeftButton);
    EXPECT_EQ(m_articolo->Get_ART_VOLUME_M3().ToStoredString(), QStringLiteral("0.006"));
    EXPECT_EQ(p->m_editArtVolume->Get_Number().ToStoredString(), QStringLiteral("0.006"));
    // 55 x 45 x 25 = 61875 gives 0.061875, which is rounded to three decimals as 0.062.
    p->m_editConfLunghezza->Set_Number(Decimal(55));
    p->m_editConfLarghezza->Set_Number(Decimal(45));
    p->m_editConfAltezza->Set_Number(Decimal(25));
    QTest::mouseClick(p->m_btnVolumeConfezione, Qt::LeftButton);
    EXPECT_EQ(m_articolo->Get_CONF_VOLUME_M3().ToStoredString(), QStringLiteral("0.062")); // 0.061875
}

TEST_F(ArticlePages, AMandatoryInformationFieldLeftEmptyIsToldByItsLabel) {
    // In the value, l is the label and m=1 makes the field mandatory. The key counts from 1 and
    // the page's arrays from 0, so infostr3 is m_labelStr[2] and m_editStr[2].
    config("tabella/articolo/infostr3", "l=Materiale|m=1|t=0");
    config("tabella/articolo/infonum1", "l=Lotto minimo|m=1|t=0");
    // The configuration is read into memory, so it is loaded again after the rows are written and
    // before the page asks for its labels.
    CApplicationAdministrator::GetInstance()->GetConfig()->Initialize(&db());
    auto* p = page<CChildInfoaggArticolo>(8074);
    EXPECT_EQ(p->m_labelStr[2]->text(), QStringLiteral("Materiale"));
    EXPECT_EQ(p->m_labelStr[0]->text(), QString());
    // Carries the fields into the article before CheckFields is called. The same call is repeated
    // after the text changes, so that the check sees "vetro".
    ASSERT_TRUE(p->UpdateData(TRUE));
    EXPECT_FALSE(p->CheckFields());
    EXPECT_EQ(m_messages.LastText(),
              QStringLiteral("ATTENZIONE!\n\nIl valore per il campo Materiale non è corretto."));
    // The number fields are not checked.
    p->m_editStr[2]->setText(QStringLiteral("vetro"));
    ASSERT_TRUE(p->UpdateData(TRUE));
    m_messages.Clear();
    EXPECT_TRUE(p->CheckFields());
    EXPECT_EQ(m_messages.Count(), 0);
    EXPECT_EQ(m_articolo->Get_INFO_STR3(), QStringLiteral("vetro"));
    CApplicationAdministrator::GetInstance()->GetConfig()->Initialize(&db());
}

namespace {

// The photo folder of the configuration: a data folder of the test's own whose ini names it,
// read by the application's registry; the previous data folder given back after.
class PhotoFolder {
public:
    explicit PhotoFolder(const QString& folder) {
        EXPECT_TRUE(m_home.isValid());
        // qgetenv gives an empty value both for an unset variable and for an empty one, so whether
        // it was set is kept apart for the destructor.
        m_hadHome = qEnvironmentVariableIsSet("CORVABIZ_HOME");
        m_oldHome = qgetenv("CORVABIZ_HOME");
        qputenv("CORVABIZ_HOME", m_home.path().toLocal8Bit());
        // The path of the ini is asked for only after the variable points to the temporary home,
        // so the test's own file is written and not that of the real data folder.
        QFile ini(CDataFolder::IniFile());
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Default]\nModo=embedded\nFoto Dir=%1\n").arg(folder).toUtf8());
        // Closing flushes the text to disk; the registry reads the file in the next step.
        ini.close();
        EXPECT_TRUE(registry()->Initialize());
    }
    // The variable is restored before the registry reads again, so it loads the previous data
    // folder. The temporary home is deleted only after this body, when the members are destroyed.
    ~PhotoFolder() {
        if (m_hadHome)
            qputenv("CORVABIZ_HOME", m_oldHome);
        else
            qunsetenv("CORVABIZ_HOME");
        registry()->Initialize();
    }
    static CRegistryAdministrator* registry() {
        return CApplicationAdministrator::GetInstance()->GetRegistry();
    }

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    bool m_hadHome = false;
};

} // namespace

TEST_F(ArticlePages, PhotosAreCopiedIntoThePhotoFolderOnly) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString foto = temp.filePath("foto");
    ASSERT_TRUE(QDir().mkpath(foto));
    ASSERT_TRUE(QDir().mkpath(temp.filePath("scelte")));
    // The chosen file lies outside the photo folder and its name has a space, neither of which may
    // show in the name of the copy.
    const QString scelta = temp.filePath("scelte/vaso rosso.png");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(scelta));
    PhotoFolder folder(foto);

    // A new photo is copied as art_<code>.<ext> and named in the article.
    auto* p = page<CChildFotoArticolo>(8072);
    EXPECT_EQ(p->GetPercorso(), QString());
    p->ScegliFoto(scelta);
    EXPECT_EQ(p->m_editPercorso->text(), scelta);
    EXPECT_TRUE(p->Store());
    EXPECT_EQ(m_messages.Count(), 0);
    // The name comes from the article's code, with the hyphen of V-01 turned into an underscore,
    // and only the extension comes from the chosen file.
    EXPECT_EQ(m_articolo->Get_FILEFOTO(), QStringLiteral("art_V_01.png"));
    const QString copia = foto + "/art_V_01.png";
    ASSERT_TRUE(QFileInfo::exists(copia));
    delete p;

    // Opened again: the photo is found in the folder; saving unchanged copies nothing.
    ASSERT_TRUE(QFile::remove(scelta));
    const QDateTime copiata = QFileInfo(copia).lastModified();
    p = page<CChildFotoArticolo>(8072);
    // Canonical paths are compared because a temporary folder may be reached through a symbolic
    // link, which would make two spellings of one file differ.
    EXPECT_EQ(QFileInfo(p->GetPercorso()).canonicalFilePath(), QFileInfo(copia).canonicalFilePath());
    EXPECT_TRUE(p->Store());
    EXPECT_EQ(m_articolo->Get_FILEFOTO(), QStringLiteral("art_V_01.png"));
    EXPECT_EQ(QFileInfo(copia).lastModified(), copiata);
    EXPECT_EQ(QDir(foto).entryList(QDir::Files), QStringList{"art_V_01.png"});

    // "X" and save: the file stays, the article names none.
    QTest::mouseClick(p->m_btnDeseleziona, Qt::LeftButton);
    EXPECT_EQ(m_articolo->Get_FILEFOTO(), QString());
    EXPECT_TRUE(p->Store());
    EXPECT_EQ(m_articolo->Get_FILEFOTO(), QString());
    EXPECT_TRUE(QFileInfo::exists(copia));
    delete p;
}

TEST_F(ArticlePages, AFailedPhotoCopyIsToldAndKeepsTheStoredName) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString scelta = temp.filePath("x.png");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(scelta));
    // Lies beside the folder "foto" configured further down, which is the place that the stored
    // name "../fuori.png" spells.
    ASSERT_TRUE(image.save(temp.filePath("fuori.png")));
    const QString manca = temp.filePath("manca");
    {
        // This folder does not exist, so the copy has to fail. The inner scope gives the previous
        // data folder back before the next PhotoFolder is made.
        PhotoFolder folder(manca);
        // The old name ends in .jpg and a copy of the chosen file would end in .png, so a name
        // changed in spite of the failure would be noticed.
        m_articolo->Ref_FILEFOTO() = QStringLiteral("art_V_01.jpg");
        auto* p = page<CChildFotoArticolo>(8072);
        p->ScegliFoto(scelta);
        EXPECT_FALSE(p->Store());
        EXPECT_EQ(m_articolo->Get_FILEFOTO(), QStringLiteral("art_V_01.jpg"));
        ASSERT_EQ(m_messages.Count(), 1);
        // The message has to name the folder, and the store must not create it in order to
        // succeed.
        EXPECT_TRUE(m_messages.LastText().contains(manca)) << m_messages.LastText().toStdString();
        EXPECT_FALSE(QFileInfo::exists(manca));
        delete p;
    }
    // A stored name that is a path, or that climbs out of the folder, shows no photo.
    PhotoFolder folder(temp.filePath("foto"));
    for (const char* stored : {"../fuori.png", "/etc/passwd", "..\\fuori.png"}) {
        SCOPED_TRACE(stored);
        m_articolo->Ref_FILEFOTO() = QString::fromUtf8(stored);
        auto* p = page<CChildFotoArticolo>(8072);
        EXPECT_EQ(p->GetPercorso(), QString());
        delete p;
    }
}
