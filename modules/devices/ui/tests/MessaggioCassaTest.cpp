// The message editor on MESSAGGIO_CASSA and the closure-report chooser.
#include "devices/ui/CDlgControlloCassaMessaggio.h"
#include "devices/ui/CDlgRapportoChiusura.h"
#include "framework/dialogs/CDorvoWindowSupport.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Fixture for the message editor: a fresh test database with three workstations and two stored
// messages, plus helpers that open the dialog, choose a row count and read the table back. Tests
// change the list items directly, save with OnOK and compare what the table then holds.
class MessaggioCassaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The apostrophe in the third id would break any statement that pasted the id into its
        // text unescaped.
        for (const char* id : {"P1", "P2", "O'Brien"})
            db().ExecuteSQL("INSERT INTO POSTAZIONE (ID) VALUES (?)", {QString(id)});
        // Rows of the other kind and of another workstation, which a save must leave alone.
        insert("P1", 1, 1, "INTESTAZIONE");
        insert("P2", 2, 1, "ALTRA CASSA");
    }
    CDatabase& db() { return m_db.db(); }
    void insert(const QString& p, int kind, int row, const QString& text) {
        db().ExecuteSQL("INSERT INTO MESSAGGIO_CASSA (ID_POSTAZIONE, ID, RIGA, TESTO) VALUES (?, ?, ?, ?)",
                        {p, kind, row, text});
    }
    // Returns each row as "RIGA:TESTO" in row order, so a comparison checks the numbering as well
    // as the texts.
    QStringList rows(const QString& p, int kind) {
        QSqlQuery q(db().Connection());
        q.prepare("SELECT RIGA, TESTO FROM MESSAGGIO_CASSA WHERE ID_POSTAZIONE = ? AND ID = ? ORDER BY RIGA");
        q.addBindValue(p);
        q.addBindValue(kind);
        EXPECT_TRUE(q.exec());
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + ":" + q.value(1).toString();
        return out;
    }
    // The key and the limits are set before OnInitDialog, which fills the combo and the list from
    // them. The dialog is not run modally; the caller owns it and calls OnOK itself.
    std::unique_ptr<CDlgControlloCassaMessaggio> open(const QString& p, int kind, int max, int chars) {
        auto dlg = std::make_unique<CDlgControlloCassaMessaggio>(nullptr, &db());
        dlg->m_strPostazione = p;
        dlg->m_nTipo = kind;
        dlg->m_nMaxRighe = max;
        dlg->m_nMaxCaratteri = chars;
        dlg->SetOperation(eOperationModify);
        dlg->OnInitDialog();
        return dlg;
    }
    static void choose(CDlgControlloCassaMessaggio& d, int count) {
        // The index equals the row count because the entries start at "00". Qt does not emit
        // activated for a change made in code, so the signal is sent by hand.
        d.GetComboRighe()->setCurrentIndex(count);
        emit d.GetComboRighe()->activated(count);
    }

    CTestDatabase m_db;
};

TEST_F(MessaggioCassaTest, RowsAreEditedAndSavedPerWorkstationAndKind) {
    auto dlg = open("O'Brien", 2, 12, 14);
    // A maximum of 12 gives 13 entries, 00 to 12.
    EXPECT_EQ(dlg->GetComboRighe()->count(), 13);
    EXPECT_EQ(dlg->GetComboRighe()->currentText(), "00");
    EXPECT_EQ(dlg->GetLista()->count(), 0);
    choose(*dlg, 3);
    ASSERT_EQ(dlg->GetLista()->count(), 3);
    // Added rows are filled with blanks up to the character limit, here 14.
    EXPECT_EQ(dlg->GetLista()->item(2)->text(), QString(14, ' '));
    dlg->GetLista()->item(0)->setText("BENVENUTI");
    dlg->GetLista()->item(1)->setText("DA O'BRIEN");
    dlg->OnOK();
    EXPECT_EQ(dlg->result(), IDOK);
    // Edited texts are kept at their own length, without padding; only the untouched third row is
    // still 14 blanks.
    EXPECT_EQ(dlg->m_arrRighe, QStringList({"BENVENUTI", "DA O'BRIEN", QString(14, ' ')}));
    EXPECT_EQ(rows("O'Brien", 2), QStringList({"1:BENVENUTI", "2:DA O'BRIEN", "3:" + QString(14, ' ')}));

    // Reopened: the rows in order, "03" selected; 5 rows cut to 2 keep the first two.
    dlg = open("O'Brien", 2, 12, 14);
    EXPECT_EQ(dlg->GetComboRighe()->currentText(), "03");
    EXPECT_EQ(dlg->GetLista()->item(1)->text(), "DA O'BRIEN");
    // Growing to 5 first shows that the cut drops rows from the end, both the blank ones and the
    // stored third one.
    choose(*dlg, 5);
    choose(*dlg, 2);
    dlg->OnOK();
    EXPECT_EQ(rows("O'Brien", 2), QStringList({"1:BENVENUTI", "2:DA O'BRIEN"}));
    EXPECT_EQ(rows("P1", 1), QStringList{"1:INTESTAZIONE"});
    // This row has the same kind as the edited message, so a save that filtered on kind alone
    // would have removed it.
    EXPECT_EQ(rows("P2", 2), QStringList{"1:ALTRA CASSA"});

    // More rows stored than allowed: nothing selected.
    for (int r = 1; r <= 9; ++r)
        insert("P1", 2, r, "R");
    // With a maximum of 8 the combo ends at index 8, so nine stored rows match no entry. The list
    // still shows all nine instead of dropping one.
    dlg = open("P1", 2, 8, 28);
    EXPECT_EQ(dlg->GetComboRighe()->currentIndex(), -1);
    EXPECT_EQ(dlg->GetLista()->count(), 9);
    // A row is edited in place, never longer than the maximum.
    dlg->show();
    // Opening the editor from code creates the line edit without any user input, so its length
    // limit can be read.
    dlg->GetLista()->openPersistentEditor(dlg->GetLista()->item(0));
    auto* editor = dlg->GetLista()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maxLength(), 28);
}

TEST_F(MessaggioCassaTest, AFailedSaveKeepsTheDialogOpenAndTheRowsAsTheyWere) {
    auto dlg = open("P1", 1, 8, 28);
    // The stored row stays first and two blank ones follow, so the failing text sits between two
    // acceptable rows.
    choose(*dlg, 3);
    dlg->GetLista()->item(0)->setText("NUOVA");
    dlg->GetLista()->item(1)->setText(QString(300, 'X')); // longer than the column
    // Must exist before OnOK, so that the error box is answered and counted instead of waiting for
    // a user.
    CMessageBoxResponder responder;
    dlg->OnOK();
    EXPECT_EQ(responder.Count(), 1);
    EXPECT_NE(dlg->result(), IDOK);
    // The result list is filled only by a save that succeeds.
    EXPECT_TRUE(dlg->m_arrRighe.isEmpty());
    // The old text is back even though the first new row was acceptable, so a save takes effect as
    // a whole or not at all.
    EXPECT_EQ(rows("P1", 1), QStringList{"1:INTESTAZIONE"});
    // Corrected, it saves.
    dlg->GetLista()->item(1)->setText("SECONDA");
    // The same dialog is saved again: NUOVA was typed before the failure and has survived it.
    dlg->OnOK();
    EXPECT_EQ(dlg->result(), IDOK);
    EXPECT_EQ(rows("P1", 1), QStringList({"1:NUOVA", "2:SECONDA", "3:" + QString(28, ' ')}));
}

// Opens the chooser on one list, picks `pick` (-1: keeps the selection) and returns what it
// ended with, and the entry selected when it opened.
long runChooser(const QString& lista, bool report, int pick, QString* opened, QStringList* shown = nullptr) {
    CDlgRapportoChiusura dlg(nullptr);
    dlg.SetLista(lista);
    // The same number means different reports in the two lists: 3 is LUNGO here and MEDIO in the
    // other. The flag marks the entry selected when no choice is stored, BREVE in both.
    if (report) {
        dlg.AddTipoRapportoChiusura("Rapporto Giornaliero Standard", 1, false);
        dlg.AddTipoRapportoChiusura("Rapporto Giornaliero BREVE", 2, true);
        dlg.AddTipoRapportoChiusura("Rapporto Giornaliero LUNGO", 3, false);
        dlg.AddTipoRapportoChiusura("Rapporto Giornaliero MEDIO", 4, false);
    } else {
        dlg.AddTipoRapportoChiusura("Rapporto LUNGO", 1, false);
        dlg.AddTipoRapportoChiusura("Rapporto BREVE", 2, true);
        dlg.AddTipoRapportoChiusura("Rapporto MEDIO", 3, false);
    }
    // Queued before DoModal blocks and run by its event loop, once the dialog has set its
    // selection. The captured references stay valid because this function does not return until
    // the dialog has ended.
    QTimer::singleShot(0, [&] {
        QComboBox* combo = dlg.GetCombo();
        *opened = combo->currentText();
        if (shown)
            for (int i = 0; i < combo->count(); ++i)
                *shown << combo->itemText(i);
        // The pick is a position in the combo as displayed, not in the order the entries were
        // added.
        if (pick >= 0)
            combo->setCurrentIndex(pick);
        dlg.reject(); // Esc does not end it
        dlg.OnOK();
    });
    // The result is the value given with the selected entry, not a button code.
    return dlg.DoModal();
}

TEST(RapportoChiusuraTest, EachListKeepsItsOwnChoiceByValue) {
    // No choice stored yet (the test folder's registry outlives a run).
    for (const char* lista : {"TipoRapportoChiusura_chiusura", "TipoRapportoChiusura_rapporto"})
        CDorvoWindowSupport::StoreRegistryValueForClass("CDlgRapportoChiusura", lista, "");
    QString opened;
    QStringList shown;
    // With nothing stored, the flagged BREVE is selected and its value 2 returned. The entries
    // were added as LUNGO, BREVE, MEDIO but are shown sorted.
    EXPECT_EQ(runChooser("chiusura", false, -1, &opened, &shown), 2);
    EXPECT_EQ(shown, QStringList({"Rapporto BREVE", "Rapporto LUNGO", "Rapporto MEDIO"}));
    EXPECT_EQ(opened, "Rapporto BREVE");
    EXPECT_EQ(runChooser("chiusura", false, 2, &opened), 3); // MEDIO
    // Each call builds a new dialog, so MEDIO can only come from the choice stored by the previous
    // call.
    EXPECT_EQ(runChooser("chiusura", false, -1, &opened), 3);
    EXPECT_EQ(opened, "Rapporto MEDIO");
    // The report list has its own: its default, then its own choice, which leaves the
    // closure list's alone.
    EXPECT_EQ(runChooser("rapporto", true, -1, &opened), 2);
    EXPECT_EQ(opened, "Rapporto Giornaliero BREVE");
    // Position 3 is the entry that was added first, with value 1. Had the position been stored or
    // returned instead, this would give 3.
    EXPECT_EQ(runChooser("rapporto", true, 3, &opened), 1); // "Standard" sorts last
    EXPECT_EQ(runChooser("rapporto", true, -1, &opened), 1);
    EXPECT_EQ(opened, "Rapporto Giornaliero Standard");
    // A choice shared by both lists would now be 1 and open LUNGO here; the closure list still
    // returns its own 3.
    EXPECT_EQ(runChooser("chiusura", false, -1, &opened), 3);
    EXPECT_EQ(opened, "Rapporto MEDIO");
}

} // namespace
