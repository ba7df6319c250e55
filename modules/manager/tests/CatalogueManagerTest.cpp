// The catalogue manager: the list by name, new through the popup and the kind's editor,
// modify and delete of one row, the selection warnings, the "Gestione dati" menu and its bulk
// deletions, all or nothing where they must be.
#include "CatalogueFixture.h"
#include "controls/CDorvoListCtrl.h"
#include "platform/CClock.h"
#include "platform/CObject.h"
#include "manager/catalogues/CDlgCatalogoArticolo.h"
#include "manager/catalogues/CDlgCatalogoCategoria.h"
#include "manager/catalogues/CDlgCatalogoFamiglia.h"
#include "manager/catalogues/CDlgGestioneListino.h"
#include "partners/tests/WhenShown.h"
#include <QDialog>
#include <QLibrary>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace catalogue_manager_test {

class Manager : public CatalogueFixture {
protected:
    void TearDown() override {
        // The chooser belongs to the dialog class, not to one dialog, and the lambda set by
        // answerPopups captures this fixture. Left in place, it would outlive the fixture and be
        // called on a destroyed object by a later test.
        CDlgGestioneListino::SetPopupChooser({});
        CatalogueFixture::TearDown();
    }
    // Calls OnInitDialog directly instead of running the dialog modally, so the test keeps control
    // and can call the handlers itself. The dialog works on the fixture's connection; held in a
    // local of the test body, it is gone before TearDown closes that connection.
    std::unique_ptr<CDlgGestioneListino> open() {
        auto dlg = std::make_unique<CDlgGestioneListino>(nullptr, &db());
        dlg->OnInitDialog();
        return dlg;
    }
    // Flattens each row to its three column texts followed by its two item data values, the
    // catalogue's ID and its TIPO. Catalogue 10 of type 1 reads "Zeta|Catalogo per
    // categoria|05/03/2024|10|1", so one comparison covers order, texts and hidden data.
    static QStringList rowsOf(CDlgGestioneListino& dlg) {
        QStringList out;
        CDorvoListCtrl& list = dlg.List();
        for (int r = 0; r < list.GetItemCount(); ++r)
            out << QString("%1|%2|%3|%4|%5")
                       .arg(list.GetItemText(r, 0), list.GetItemText(r, 1), list.GetItemText(r, 2))
                       .arg(list.GetItemData(r, 0))
                       .arg(list.GetItemData(r, 1));
        return out;
    }
    // The popups answered with the action showing `text`; their texts recorded.
    void answerPopups(const QString& text) {
        // The text is captured by value because the chooser is called long after answerPopups has
        // returned. A text that matches no action leaves the result null, which stands for a
        // dismissed menu.
        CDlgGestioneListino::SetPopupChooser([this, text](QMenu* menu) -> QAction* {
            QStringList texts;
            QAction* chosen = nullptr;
            // The loop goes on after a match, so the whole menu is recorded and not just the part
            // above the chosen action.
            for (QAction* a : menu->actions()) {
                texts << (a->isSeparator() ? QString("-") : a->text());
                if (a->text() == text)
                    chosen = a;
            }
            m_popup = texts;
            return chosen;
        });
    }
    // The ids 10, 11, 12 run against the name order Alfa, Strano, Zeta, so a list sorted by ID
    // would be noticed. Type 9 is a kind with no editor, and catalogues 10 and 11 get one item
    // each so that opening and deleting have something to show.
    void catalogues() {
        for (const char* statement : {
                 "INSERT INTO CATALOGO_CATEGORIA (ID, NOME, TIPO, DATA_CREAZIONE) VALUES (10, 'Zeta', 1, '2024-03-05 00:00:00')",
                 "INSERT INTO CATALOGO_CATEGORIA (ID, NOME, TIPO, DATA_CREAZIONE) VALUES (11, 'Alfa', 2, '2024-12-25 00:00:00')",
                 "INSERT INTO CATALOGO_CATEGORIA (ID, NOME, TIPO, DATA_CREAZIONE) VALUES (12, 'Strano', 9, '2023-01-01 00:00:00')",
                 "INSERT INTO VOCE_CATALOGO_CATEGORIA (NUMERO, ID_CATALOGO_CATEGORIA, ID_CATEGORIA) VALUES (1, 10, 'C1')",
                 "INSERT INTO VOCE_CATALOGO_ARTICOLO (NUMERO, ID_CATALOGO_CATEGORIA, ID_ARTICOLO) VALUES (1, 11, 'A1')",
             })
            sql(QString::fromUtf8(statement));
    }
    // Action texts of the latest popup, separators as "-"; each popup replaces the previous list.
    QStringList m_popup;
};

TEST_F(Manager, EmptyListGivesOnlySelectionWarnings) {
    auto dlg = open();
    EXPECT_EQ(dlg->List().GetItemCount(), 0);
    dlg->OnEventUpdate();
    dlg->OnEventView();
    dlg->OnEventDelete();
    // Three warnings are already recorded here, so the two prints are checked by difference: each
    // must add exactly one message.
    const int before = m_messages.Count();
    dlg->Stampa(2);
    dlg->Stampa(3);
    EXPECT_EQ(m_messages.Count(), before + 2);
    QStringList texts;
    for (const MessageBoxRequest& r : m_messages.Requests())
        texts << r.text;
    EXPECT_EQ(texts.mid(0, 3), QStringList({"Selezionare prima un elemento dalla lista",
                                            "Selezionare prima un elemento dalla lista",
                                            "ATTENZIONE!\n\nSelezionare prima un elemento dalla lista"}));
    EXPECT_EQ(m_messages.Requests().value(1).caption, "ATTENZIONE");
}

TEST_F(Manager, LoadsByNameWithKindAndDate) {
    catalogues();
    auto dlg = open();
    EXPECT_EQ(rowsOf(*dlg), QStringList({"Alfa|Catalogo per articolo|25/12/2024|11|2",
                                         "Strano|????|01/01/2023|12|9",
                                         "Zeta|Catalogo per categoria|05/03/2024|10|1"}));
    // A kind without editor opens nothing.
    dlg->List().SelectItem(1, true);
    // Row 1 is Strano, of type 9. The zero message count below also shows that the selection was
    // accepted, since an empty selection would have raised a warning.
    dlg->OnEventUpdate();
    dlg->OnEventView();
    EXPECT_EQ(m_messages.Count(), 0);
}

TEST_F(Manager, NewFromThePopupIsAppendedThenRefreshSorts) {
    catalogues();
    auto dlg = open();
    // Dismissing the menu does nothing.
    answerPopups("nessuna");
    // No action is called "nessuna", so the chooser returns null. The menu is recorded all the
    // same, which lets its full content be checked without creating anything.
    dlg->OnEventNew();
    EXPECT_EQ(m_popup, QStringList({"Nuovo catalogo per categoria", "Nuovo catalogo per famiglia",
                                    "Nuovo catalogo per articolo", "-", "Chiudi menù"}));
    EXPECT_EQ(dlg->List().GetItemCount(), 3);

    answerPopups("Nuovo catalogo per famiglia");
    // The callback is armed before OnEventNew because the editor opens and closes inside that
    // call; by the time it returns, the catalogue is stored and listed.
    whenShown<CDlgCatalogoFamiglia>([](CDlgCatalogoFamiglia* editor) {
        editor->m_editDescrizione->setText("Beta");
        editor->m_listDisponibili->SelectItem(0, false);
        editor->OnInserisci();
        editor->OnOK();
    });
    dlg->OnEventNew();
    ASSERT_EQ(dlg->List().GetItemCount(), 4);
    // Beta would sort to row 1, between Alfa and Strano. Finding it in row 3 shows that a new
    // catalogue is appended without reordering the list; only the refresh further down sorts it.
    EXPECT_EQ(dlg->List().GetItemText(3, 0), "Beta");
    EXPECT_EQ(dlg->List().GetItemText(3, 1), "Catalogo per famiglia");
    EXPECT_EQ(dlg->List().GetItemText(3, 2), CClock::Now().date().toString("dd/MM/yyyy"));
    // The new row must also become the only selected one, so that a following command acts on the
    // catalogue just created.
    EXPECT_EQ(dlg->GetListSelectedItem(), 3);
    EXPECT_EQ(dlg->List().GetSelectedCount(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VOCE_CATALOGO_FAMIGLIA"), 1);

    // Cancelling an editor leaves the list as it is.
    answerPopups("Nuovo catalogo per articolo");
    whenShown<CDlgCatalogoArticolo>([](CDlgCatalogoArticolo* editor) { editor->OnCancel(); });
    dlg->OnEventNew();
    EXPECT_EQ(dlg->List().GetItemCount(), 4);

    // Reloading from the database brings the name order back and moves Beta from row 3 to row 1.
    dlg->OnEventRefresh();
    QStringList names;
    for (int r = 0; r < dlg->List().GetItemCount(); ++r)
        names << dlg->List().GetItemText(r, 0);
    EXPECT_EQ(names, QStringList({"Alfa", "Beta", "Strano", "Zeta"}));
}

TEST_F(Manager, ModifyRewritesItsRowAndDeleteTakesTheItems) {
    catalogues();
    auto dlg = open();
    const QStringList before = rowsOf(*dlg);
    dlg->List().SelectItem(2, true);
    // Row 2 is Zeta, catalogue 10 of type 1, hence the category editor. An expectation inside the
    // callback checks the mode it was opened in before the name is changed.
    whenShown<CDlgCatalogoCategoria>([](CDlgCatalogoCategoria* editor) {
        EXPECT_EQ(editor->GetOperation(), eOperationModify);
        editor->m_editDescrizione->setText("Omega");
        editor->OnOK();
    });
    dlg->OnEventUpdate();
    QStringList after = rowsOf(*dlg);
    // Sorted by name, Omega would come before Strano. The first two rows staying equal and Omega
    // staying in row 2 show that only the modified row is rewritten, in place and still selected.
    EXPECT_EQ(after.mid(0, 2), before.mid(0, 2));
    EXPECT_EQ(after.value(2), "Omega|Catalogo per categoria|05/03/2024|10|1");
    EXPECT_TRUE(dlg->List().IsItemSelected(2));

    // Show: the editor in view mode.
    whenShown<CDlgCatalogoCategoria>([](CDlgCatalogoCategoria* editor) {
        EXPECT_EQ(editor->GetOperation(), eOperationView);
        // The single item is the C1 entry that catalogues() gave to catalogue 10, so the earlier
        // modify kept it.
        EXPECT_EQ(editor->m_listCatalogo->GetItemCount(), 1);
        editor->OnOK();
    });
    dlg->OnEventView();

    // Delete: No changes nothing, Yes removes the header and its items.
    dlg->List().UnselectAllItems();
    // Row 2 was still selected from the modify, so the selection was emptied first. Row 0 is Alfa,
    // catalogue 11, the owner of the only row in VOCE_CATALOGO_ARTICOLO.
    dlg->List().SelectItem(0, true);
    m_messages.Answer(IDNO);
    dlg->OnEventDelete();
    EXPECT_EQ(m_messages.LastText(), "Eliminare il catalogo selezionato?");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CATALOGO_CATEGORIA"), 3);
    // Row 0 is not selected again: the refusal has to leave the selection alone for this second
    // delete to reach catalogue 11. Its item must go with it, and Strano then moves up to row 0.
    m_messages.Answer(IDYES);
    dlg->OnEventDelete();
    EXPECT_EQ(count("SELECT COUNT(*) FROM CATALOGO_CATEGORIA WHERE ID = 11"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VOCE_CATALOGO_ARTICOLO"), 0);
    EXPECT_EQ(dlg->List().GetItemCount(), 2);
    EXPECT_EQ(dlg->List().GetItemText(0, 0), "Strano");
}

TEST_F(Manager, MenuBarHoldsTheDataCommands) {
    auto dlg = open();
    ASSERT_EQ(dlg->m_menuBar->actions().size(), 1);
    QMenu* menu = dlg->m_menuBar->actions().first()->menu();
    EXPECT_EQ(menu->title(), "Gestione dati");
    QStringList items;
    // Each action carries its command number as data, so an entry such as "35126 Rimuovi Articoli"
    // ties number and text together. A swapped number or a moved separator would fail the
    // comparison.
    for (QAction* a : menu->actions())
        items << (a->isSeparator() ? QString("-") : QString("%1 %2").arg(a->data().toInt()).arg(a->text()));
    EXPECT_EQ(items, QStringList({"35123 Gestisci &Articoli ...", "35122 Modifica &rapida listino articoli ...",
                                  "35124 Gestisci &Categorie ...", "35132 Gestisci &Famiglie ...",
                                  "35125 Gestisci &Gruppi ...", "-", "35126 Rimuovi Articoli",
                                  "35127 Rimuovi Categorie", "35128 Rimuovi Famiglie", "35129 Rimuovi Gruppi",
                                  "35130 Rimuovi Tutto", "-", "35131 &Procedure di importazione/esportazione"}));
    // The transfer dialog is not in this build's libraries. This case loads them below, and a
    // loaded library stays for the process's life: a second run of it in one process stops here.
    ASSERT_EQ(CRuntimeClass::FromName(QStringLiteral("CDlgAvviaTrasferimentoDati")), nullptr)
        << "the data-exchange library was loaded before this case";
    // The same dialog receives this command twice, before and after the library is loaded. The
    // class must therefore be looked up at each command; a result remembered from the first call
    // would keep showing the message.
    dlg->OnCommand(CDlgGestioneListino::ID_GLISTINO_IMPORTAZIONE);
    EXPECT_EQ(m_messages.LastText(), "Funzione non ancora disponibile in questa versione.");

    // With the data-exchange library loaded, as the program loads its plug-ins, the same item
    // opens the transfer dialog over the manager, on the manager's database.
    QLibrary exchange(QStringLiteral(CORVABIZ_EXCHANGE_LIBRARY));
    ASSERT_TRUE(exchange.load()) << exchange.errorString().toStdString();
    // Drops the message of the first attempt, otherwise the zero count expected at the end could
    // not hold.
    m_messages.Clear();
    QString opened, title;
    bool overManager = false;
    // The test has no header for the transfer dialog, so it waits for a plain QDialog and reads
    // the class name from the meta-object. Capturing by reference works because the dialog opens
    // and is rejected inside OnCommand, while these locals are alive.
    whenShown<QDialog>([&](QDialog* transfer) {
        opened = QString::fromLatin1(transfer->metaObject()->className());
        title = transfer->windowTitle();
        overManager = transfer->parentWidget() == dlg.get();
        transfer->reject();
    });
    dlg->OnCommand(CDlgGestioneListino::ID_GLISTINO_IMPORTAZIONE);
    EXPECT_EQ(opened, "CDlgAvviaTrasferimentoDati");
    EXPECT_EQ(title, "Avvia trasferimento dati");
    EXPECT_TRUE(overManager);
    EXPECT_EQ(m_messages.Count(), 0) << m_messages.LastText().toStdString();
}

// One bulk deletion: the command, the table it empties and the messages expected at each outcome.
// A null blocker leaves out the refused deletion and tests just No and Yes.
struct Bulk {
    const char* name;
    UINT command;
    const char* table;
    const char* question;
    const char* success;
    const char* failure;
    const char* blocker; // a row that makes the deletion fail
};

const Bulk kBulk[] = {
    {"Articles", CDlgGestioneListino::ID_GLISTINO_ARTICOLO_DEL, "ARTICOLO", "Eliminare tutti gli articoli dalla base dati?",
     "Tutti gli articoli sono stati eliminati dalla base dati", "Gli articoli non sono stati eliminati dalla base dati",
     "INSERT INTO LOTTO (ANNO, NUMERO, ID_ARTICOLO) VALUES (2024, 1, 'A1')"},
    {"Categories", CDlgGestioneListino::ID_GLISTINO_CATEGORIA_DEL, "CATEGORIA",
     "Eliminare tutte le categorie dalla base dati?", "Tutte le categorie sono state eliminate dalla base dati",
     "Le categorie non sono state eliminate dalla base dati", nullptr},
    {"Families", CDlgGestioneListino::ID_GLISTINO_FAMIGLIA_DEL, "FAMIGLIA", "Eliminare tutte le famiglie dalla base dati?",
     "Tutte le famiglie sono state eliminate dalla base dati", "Le famiglie non sono state eliminate dalla base dati",
     nullptr},
    {"Groups", CDlgGestioneListino::ID_GLISTINO_GRUPPO_DEL, "GRUPPO", "Eliminare tutti i gruppi dalla base dati?",
     "Tutti i gruppi sono stati eliminati dalla base dati", "I gruppi non sono stati eliminati dalla base dati",
     nullptr},
};

// Each table row becomes a test of its own with a database of its own, so emptying one table
// cannot affect the next case.
class BulkDeletion : public Manager, public ::testing::WithParamInterface<Bulk> {};

TEST_P(BulkDeletion, NoKeepsYesDeletesARefusalDeletesNothing) {
    const Bulk& b = GetParam();
    // The fixture creates no groups; without this row the group case would stop at the ASSERT_GT
    // below.
    sql("INSERT INTO GRUPPO (ID, DESCRIZIONE) VALUES ('G1', 'Gruppo')");
    // Articles referring to them would block the deletion of the classification: gone first.
    if (QString(b.table) != "ARTICOLO")
        sql("DELETE FROM ARTICOLO");
    // Families refer to categories too, and detaching them is enough; they need not be deleted.
    if (QString(b.table) == "CATEGORIA")
        sql("UPDATE FAMIGLIA SET ID_CATEGORIA = NULL");
    const QString countSql = QString("SELECT COUNT(*) FROM %1").arg(b.table);
    const long rowsBefore = count(countSql);
    // Guards the final check: on a table that started empty, a count of 0 would prove nothing.
    ASSERT_GT(rowsBefore, 0);
    auto dlg = open();

    m_messages.Answer(IDNO);
    dlg->OnCommand(b.command);
    EXPECT_EQ(m_messages.LastText(), QString::fromUtf8(b.question));
    // The mask keeps just the default button bits of the message type. The second button is the
    // default, so pressing Enter by reflex does not delete.
    EXPECT_EQ(m_messages.Requests().last().type & MB_DEFMASK, UINT(MB_DEFBUTTON2));
    EXPECT_EQ(count(countSql), rowsBefore);

    // The batch row refers to A1, one of five articles. The deletion must fail as a whole, with
    // five still counted, after three messages: the question, the error and the closing failure
    // text. The error text at index 1 must not carry the engine's own "violation" wording.
    if (b.blocker) {
        sql(QString::fromUtf8(b.blocker));
        m_messages.Clear();
        m_messages.Answer(IDYES);
        dlg->OnCommand(b.command);
        ASSERT_EQ(m_messages.Count(), 3) << shown().toStdString();
        EXPECT_EQ(m_messages.Requests().value(2).text, QString::fromUtf8(b.failure));
        EXPECT_FALSE(m_messages.Requests().value(1).text.contains("violation")) << shown().toStdString();
        EXPECT_EQ(count(countSql), rowsBefore);
        // With the reference removed, the same command on the same dialog must now succeed, so a
        // failed attempt leaves nothing behind that blocks the next one.
        sql("DELETE FROM LOTTO");
    }

    m_messages.Clear();
    m_messages.Answer(IDYES);
    dlg->OnCommand(b.command);
    EXPECT_EQ(m_messages.LastText(), QString::fromUtf8(b.success)) << shown().toStdString();
    EXPECT_EQ(count(countSql), 0);
}

// The name field replaces the numeric suffix in the test names, giving ".../Articles" instead of
// ".../0". gtest needs these names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Commands, BulkDeletion, ::testing::ValuesIn(kBulk),
                         [](const ::testing::TestParamInfo<Bulk>& info) { return std::string(info.param.name); });

TEST_F(Manager, RemoveAllIsAllOrNothingAndNamesTheVatRates) {
    sql("INSERT INTO GRUPPO (ID, DESCRIZIONE) VALUES ('G1', 'Gruppo')");
    // Works whether or not the new database already holds rate 22: Firebird matches on the primary
    // key and updates or inserts accordingly.
    sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'Ordinaria', '22.00')");
    const QStringList tables = {"ARTICOLO", "GRUPPO", "FAMIGLIA", "CATEGORIA", "IVA"};
    // Takes a snapshot of all five tables as text, such as "ARTICOLO=5", so that two moments can
    // be compared in one expectation and a difference names its table.
    auto counts = [&] {
        QStringList out;
        for (const QString& t : tables)
            out << QString("%1=%2").arg(t).arg(count("SELECT COUNT(*) FROM " + t));
        return out;
    };
    // A department on a VAT rate: the last statement fails.
    sql("INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA) VALUES ('R1', 'Reparto', '22')");
    const QStringList before = counts();
    auto dlg = open();
    m_messages.Answer(IDYES);
    dlg->OnCommand(CDlgGestioneListino::ID_GLISTINO_TUTTO_DEL);
    EXPECT_EQ(m_messages.Requests().value(0).text,
              "Eliminare tutte le categorie, famiglie, gruppi, articoli e aliquote IVA dalla base dati?");
    EXPECT_EQ(m_messages.LastText(), "Eliminazione fallita!");
    EXPECT_EQ(m_messages.Count(), 3);
    // The rates go last and the department holds rate 22, so the four deletions before it had
    // already run. Equal counts show that they were rolled back together with the failed one.
    EXPECT_EQ(counts(), before);

    sql("DELETE FROM REPARTO");
    m_messages.Clear();
    // The question is answered No while nothing blocks the deletion any more, so the unchanged
    // counts are due to the answer alone.
    m_messages.Answer(IDNO);
    dlg->OnCommand(CDlgGestioneListino::ID_GLISTINO_TUTTO_DEL);
    EXPECT_EQ(counts(), before);
    m_messages.Answer(IDYES);
    dlg->OnCommand(CDlgGestioneListino::ID_GLISTINO_TUTTO_DEL);
    EXPECT_EQ(m_messages.LastText(),
              "Tutte le categorie, famiglie, gruppi, articoli e aliquote IVA sono state eliminate dalla base dati")
        << shown().toStdString();
    EXPECT_EQ(counts(), QStringList({"ARTICOLO=0", "GRUPPO=0", "FAMIGLIA=0", "CATEGORIA=0", "IVA=0"}));
}

} // namespace catalogue_manager_test
