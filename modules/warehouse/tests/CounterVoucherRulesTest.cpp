// Voucher issue rules: the form's kinds, discount check, scope, causal and article lists and
// saves (a failed save changes nothing), and the company's list opened by the shell with its
// commands.
#include "CounterFixture.h"
#include "LoadedPlugin.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "partners/tests/WhenShown.h"
#include "platform/MessageBoxResponder.h"
#include "warehouse/classification/CDlgListaCategorie.h"
#include "warehouse/classification/CDlgListaFamiglia.h"
#include "warehouse/classification/CDlgListaGruppo.h"
#include "warehouse/counter/CDlgEmissioneBuono.h"
#include "warehouse/counter/CDlgListaEmissioneBuoni.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace counter_voucher_rules_test {

using namespace counter_test;
using Emissione = CDlgEmissioneBuono;

// Clicks through the voucher form and the company's list as a user would, then compares what the
// widgets show with what SQL reads back from the tables. SetUp() adds the rows the tests share,
// and rule() writes a voucher rule straight to its table when a test needs one that did not pass
// through the form. Modal windows block the call that opens them, so message box answers, choices
// in article lists and actions on nested forms are armed before the click or command that needs
// them. cells() and rows() both give rows joined with '|', which lets one string list check
// content and order together.
class CounterVoucherRules : public CounterFixture {
protected:
    void SetUp() override {
        CounterFixture::SetUp();
        // Company 2 exists to own a rule that the list of company 1 must leave out.
        sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Beta', 'Beta S.r.l.')");
        // Not a counter causal: never offered.
        sql("INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_VENDITA_BANCO) "
            "VALUES (5, 'FATTURA', 'FATTURA', 0)");
        // Inserted out of alphabetical order, so the expected ALI, BEV, CAS cannot come from
        // insertion order.
        sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('BEV', 'Bevande')");
        sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('ALI', 'Alimentari')");
        sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('CAS', 'Casalinghi')");
        // The codes form a chain: group ROS names family VIN, which names category BEV, so the
        // parents go in first.
        sql("INSERT INTO FAMIGLIA (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('VIN', 'Vini', 'BEV')");
        sql("INSERT INTO GRUPPO (ID, DESCRIZIONE, ID_FAMIGLIA) VALUES ('ROS', 'Rossi', 'VIN')");
    }
    // Writes the rule without the form's checks. The discount is fixed at 10, the scope at 0 (all
    // articles), and no end date is given. The values are bound by position: company comes second
    // in the signature but last in the statement, so a new column must keep both lists in step.
    void rule(long id, long company, const char* start, long kind, const char* minimum, const char* text) {
        db().ExecuteSQL(
            "INSERT INTO EMISSIONE_BUONO (ID, DATA_INIZIO, F_TIPO, F_TIPO_ARTICOLI, IMPORTO_SOGLIA, "
            "IMPORTO_MASSIMO, SCONTO, IMPORTO, NUMERO_PUNTI, TESTO1, ID_SOCIETA) "
            "VALUES (?, CAST(? AS TIMESTAMP), ?, 0, ?, '0', '10', '0', 0, ?, ?)",
            {qlonglong(id), QString::fromLatin1(start), qlonglong(kind), QString::fromLatin1(minimum),
             QString::fromLatin1(text), qlonglong(company)});
    }
    // Gives null when the control found is not a T, so the type asked for must match the one the
    // form creates.
    template <class T> static T* w(QWidget* window, int id) {
        return qobject_cast<T*>(CDialogItem::Find(window, id));
    }
    // Reads the first `columns` cells of each row from top to bottom. A row with code ALI and name
    // Alimentari gives "ALI|Alimentari", and a list without rows gives an empty list.
    static QStringList cells(const CDorvoListCtrl& list, int columns) {
        QStringList out;
        for (int r = 0; r < list.GetItemCount(); ++r) {
            QStringList row;
            for (int c = 0; c < columns; ++c)
                row << list.GetItemText(r, c);
            out << row.join('|');
        }
        return out;
    }
    // OK on a nested form; one that stays open fails the test and is closed.
    void confirm(Emissione* f) {
        click(f, IDOK);
        // ADD_FAILURE records the failure and carries on, where an ASSERT would return and leave
        // the nested form open with its caller still waiting.
        if (f->isVisible()) {
            ADD_FAILURE() << "the form stayed open: " << m_boxes.LastText().toStdString();
            // Queued before reject(), so that a question asked on closing finds its answer.
            m_boxes.Answer(IDYES);
            f->reject();
        }
    }
    // Adds a causal row through the list's in-place drop-down, choosing `text`; the items
    // offered are returned.
    static QStringList addCausal(CDorvoListEditableCtrl& list, const QString& text) {
        // The new row opens its own editor, so the drop-down looked for below exists only after
        // this call.
        list.AddNewRow();
        QStringList offered;
        CExtComboBox* combo = nullptr;
        for (auto* c : list.viewport()->findChildren<CExtComboBox*>())
            if (c->isVisible())
                combo = c;
        // The ASSERT macros need a void function. This one returns a list, so it records the
        // failure and returns by hand.
        if (!combo) {
            ADD_FAILURE() << "no drop-down";
            return offered;
        }
        for (int i = 0; i < combo->GetCount(); ++i) {
            QString item;
            combo->GetLBText(i, item);
            offered << item;
        }
        // The search starts before the first item, and a negative index means the text is not
        // offered. The expectation does not stop the function, so the items collected are still
        // returned.
        const int index = combo->FindStringExact(-1, text);
        EXPECT_GE(index, 0) << text.toStdString();
        combo->SetCurSel(index);
        // The popup is closed and the pending events are run before returning, so the caller reads
        // the list with the choice settled.
        combo->hidePopup();
        QApplication::processEvents();
        return offered;
    }
};

} // namespace counter_voucher_rules_test

using namespace counter_voucher_rules_test;

// Each kind enables only its own value; only a discount rule has its discount checked, and a
// discount outside 0-100 is refused there, never only asked.
TEST_F(CounterVoucherRules, KindsEnableTheirValueAndOnlyTheDiscountIsChecked) {
    // The first three rows try the limits of the discount kind: 250 and -1 are refused, 100 is
    // still accepted. The other kinds carry the same 250 and must save it untouched.
    const struct {
        int button;
        // The value fields expected to be enabled after the click; the goods kind leaves all three
        // disabled.
        bool sconto, importo, punti;
        const char* discount;
        bool saved;
        // The F_TIPO expected in the table, compared only when the rule is saved.
        int kind;
    } cases[] = {{Emissione::IDC_TIPO_SCONTO, true, false, false, "250", false, 0},
                 {Emissione::IDC_TIPO_SCONTO, true, false, false, "-1", false, 0},
                 {Emissione::IDC_TIPO_SCONTO, true, false, false, "100", true, 0},
                 {Emissione::IDC_TIPO_IMPORTO, false, true, false, "250", true, 1},
                 {Emissione::IDC_TIPO_BENE, false, false, false, "250", true, 2},
                 {Emissione::IDC_TIPO_PUNTI, false, false, true, "250", true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.button) + " " + c.discount);
        // Each case starts from an empty table, because the checks below expect exactly one rule
        // or none.
        sql("DELETE FROM EMISSIONE_BUONO");
        m_boxes.Clear();
        Emissione form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        form.show();
        // Set before the kind is chosen, so the value is already in the field when a kind other
        // than the discount disables it.
        form.m_editSconto->Set_Number(dec(c.discount));
        w<QRadioButton>(&form, c.button)->click();
        EXPECT_EQ(form.m_editSconto->isEnabled(), c.sconto);
        EXPECT_EQ(form.m_editImporto->isEnabled(), c.importo);
        EXPECT_EQ(form.m_editPunti->isEnabled(), c.punti);
        form.m_editTesto[0]->setText("BUONO");
        // Were the discount only asked about, this answer would let it through.
        if (!c.saved)
            m_boxes.Answer(IDYES);
        click(&form, IDOK);
        // The form closes only on a successful save, so its visibility tells whether the rule was
        // refused.
        EXPECT_EQ(form.isVisible(), !c.saved);
        if (c.saved) {
            EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
            // For the accepted discount this reads "0|100.00|BUONO|1". The test gives the form no
            // company, and the new rule must still belong to company 1.
            EXPECT_EQ(rows("SELECT F_TIPO, SCONTO, TESTO1, ID_SOCIETA FROM EMISSIONE_BUONO"),
                      QStringList({QString("%1|%2.00|BUONO|1").arg(c.kind).arg(c.discount)}));
        } else {
            // Only %1 is a marker for arg(); the percent signs not followed by a digit stay as
            // text. The number goes through the locale's formatting, so the expected text follows
            // the machine's decimal sign.
            EXPECT_EQ(m_boxes.LastText(),
                      QString("ATTENZIONE!\n\nLo sconto (%1%) non ha un valore compreso tra "
                              "0% e 100%.")
                          .arg(dec(c.discount).ToRoundedString(2, LOCALE_USER_DEFAULT, false)));
            EXPECT_EQ(count("SELECT COUNT(*) FROM EMISSIONE_BUONO"), 0);
            // The form is still open with its changes, so an answer is ready for a question on
            // closing.
            m_boxes.Answer(IDYES);
            form.reject();
        }
    }
}

// A new rule with nothing listed opens and saves without a message (no empty key list reaches
// the database) and writes no list rows; the scope buttons enable Add and Delete only for the
// indicated articles.
TEST_F(CounterVoucherRules, EmptyListsQueryNothingAndTheScopeEnablesTheButtons) {
    Emissione form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // The index runs over the three article lists: categories, families and groups.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(form.m_btnAdd[i]->isEnabled());
        EXPECT_FALSE(form.m_btnDel[i]->isEnabled());
    }
    // The buttons must follow the click at once, without a save or a reload.
    w<QRadioButton>(&form, Emissione::IDC_ARTICOLI_INDICATI)->click();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(form.m_btnAdd[i]->isEnabled());
        EXPECT_TRUE(form.m_btnDel[i]->isEnabled());
    }
    click(&form, IDOK);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // The scope is saved as 1, indicated articles, even though no article is listed.
    EXPECT_EQ(rows("SELECT F_TIPO_ARTICOLI FROM EMISSIONE_BUONO"), QStringList({"1"}));
    for (const char* table : {"EMISSIONE_BUONO_CAUSALE", "EMISSIONE_BUONO_CATEGORIA",
                              "EMISSIONE_BUONO_FAMIGLIA", "EMISSIONE_BUONO_GRUPPO"})
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM %1").arg(table)), 0) << table;
}

// Insert then modify: every field round-trips with its causals (counter causals offered, a
// struck-out row dropped) and articles (the switch back to all articles keeps them); a write
// the database refuses leaves the dialog open and the rows as they were.
TEST_F(CounterVoucherRules, SavesRoundTripAndAFailedSaveChangesNothing) {
    Emissione form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    form.m_editTesto[0]->setText("Uno");
    form.m_editTesto[1]->setText("Due");
    form.m_editTesto[2]->setText("Tre");
    form.m_checkInizio->setChecked(true);
    form.m_dataInizio->setDate(QDate(2026, 6, 1));
    // An unchecked end must be stored as null, which the saved row below shows as <null>.
    form.m_checkFine->setChecked(false);
    form.m_editSoglia->Set_Number(Decimal(50));
    form.m_editMassimo->Set_Number(Decimal(500));
    // The kind comes before the points, because the points field is enabled only for this kind.
    w<QRadioButton>(&form, Emissione::IDC_TIPO_PUNTI)->click();
    form.m_editPunti->setValue(3);

    CDorvoListEditableCtrl& causali = *form.m_listCausali;
    // The first call also captures what the drop-down offers. The next comparison is with the
    // table itself, so it covers both the counter flag and the order by description.
    const QStringList offered = addCausal(causali, "VENDITA BANCO");
    EXPECT_EQ(offered,
              rows("SELECT DESCRIZIONE FROM CAUSALE WHERE F_VENDITA_BANCO = 1 ORDER BY DESCRIZIONE"));
    // Names one causal that must be there and one that must not, so the comparison above cannot
    // pass with two lists that are equally wrong.
    EXPECT_TRUE(offered.contains("RESO BANCO") && !offered.contains("FATTURA"))
        << offered.join('|').toStdString();
    addCausal(causali, "RESO BANCO");
    addCausal(causali, "RICEVUTA BANCO");
    // Row 1 is RESO BANCO, the second one added. It is struck out but keeps its place in the list,
    // and the save must skip it: only 301 and 303 reach the table.
    causali.DelRow(1, true);
    ASSERT_TRUE(causali.IsItemStrikeOut(1));

    w<QRadioButton>(&form, Emissione::IDC_ARTICOLI_INDICATI)->click();
    for (const char* categoria : {"Bevande", "Alimentari"}) {
        // Armed before the click, which does not return until the category list has been closed.
        chooseWhenShown<CDlgListaCategorie>(categoria);
        w<QPushButton>(&form, Emissione::IDC_CATEGORIA_ADD)->click();
    }
    // Bevande was added first, so this order shows that the list sorts its rows by itself.
    EXPECT_EQ(cells(*form.m_listArticoli[Emissione::eCategorie], 2),
              QStringList({"ALI|Alimentari", "BEV|Bevande"}));
    // Alimentari, the last one added, is selected at the place the sort gave it.
    EXPECT_TRUE(form.m_listArticoli[Emissione::eCategorie]->IsItemSelected(0));
    chooseWhenShown<CDlgListaFamiglia>("Vini");
    w<QPushButton>(&form, Emissione::IDC_FAMIGLIA_ADD)->click();
    chooseWhenShown<CDlgListaGruppo>("Rossi");
    w<QPushButton>(&form, Emissione::IDC_GRUPPO_ADD)->click();
    // A cancelled choice adds nothing.
    chooseWhenShown<CDlgListaGruppo>(nullptr);
    w<QPushButton>(&form, Emissione::IDC_GRUPPO_ADD)->click();
    EXPECT_EQ(form.m_listArticoli[Emissione::eGruppi]->GetItemCount(), 1);
    // Going back to all articles disables the buttons but must not empty the lists.
    w<QRadioButton>(&form, Emissione::IDC_ARTICOLI_TUTTI)->click();
    EXPECT_FALSE(form.m_btnAdd[Emissione::eCategorie]->isEnabled());
    EXPECT_EQ(form.m_listArticoli[Emissione::eCategorie]->GetItemCount(), 2);

    click(&form, IDOK);
    // Fatal on purpose: without a saved rule, the id read next would mean nothing for the rest of
    // the test.
    ASSERT_FALSE(form.isVisible()) << m_boxes.LastText().toStdString();
    const long id = form.GetId();
    const char* query =
        "SELECT TESTO1, TESTO2, TESTO3, CAST(DATA_INIZIO AS DATE), DATA_FINE, IMPORTO_SOGLIA, "
        "IMPORTO_MASSIMO, F_TIPO, F_TIPO_ARTICOLI, NUMERO_PUNTI, ID_SOCIETA FROM EMISSIONE_BUONO";
    // After the two amounts come kind 3 (points), scope 0 (all articles), 3 points and company 1.
    const QStringList saved({"Uno|Due|Tre|2026-06-01|<null>|50.00|500.00|3|0|3|1"});
    EXPECT_EQ(rows(query), saved);
    // Joins the four child tables into one sorted column. The 'C' marks the causal numbers and
    // makes them text like the other codes, and TRIM removes the padding of the category code.
    const char* lists = "SELECT 'C' || ID_CAUSALE FROM EMISSIONE_BUONO_CAUSALE UNION ALL "
                        "SELECT TRIM(ID_CATEGORIA) FROM EMISSIONE_BUONO_CATEGORIA UNION ALL "
                        "SELECT ID_FAMIGLIA FROM EMISSIONE_BUONO_FAMIGLIA UNION ALL "
                        "SELECT ID_GRUPPO FROM EMISSIONE_BUONO_GRUPPO ORDER BY 1";
    // The category, family and group rows are written although the scope saved is all articles.
    const QStringList savedLists({"ALI", "BEV", "C301", "C303", "ROS", "VIN"});
    EXPECT_EQ(rows(lists), savedLists);

    Emissione edit(nullptr, &db());
    // Operation, id and company are all given before show(), after which the fields are expected
    // to be filled.
    edit.SetOperation(eOperationModify);
    edit.SetId(id);
    edit.SetIdSocieta(1);
    edit.show();
    EXPECT_EQ(edit.m_editTesto[1]->text(), "Due");
    EXPECT_TRUE(edit.m_checkInizio->isChecked());
    EXPECT_FALSE(edit.m_checkFine->isChecked());
    EXPECT_TRUE(edit.m_editPunti->isEnabled());
    EXPECT_FALSE(edit.m_editSconto->isEnabled());
    EXPECT_EQ(edit.m_editPunti->value(), 3);
    EXPECT_TRUE(edit.m_radioArticoli[0]->isChecked());
    // Read back, the causals are in order of description and no longer in the order they were
    // added, so row 0 is now RICEVUTA BANCO.
    EXPECT_EQ(cells(*edit.m_listCausali, 1), QStringList({"RICEVUTA BANCO", "VENDITA BANCO"}));
    EXPECT_EQ(cells(*edit.m_listArticoli[Emissione::eCategorie], 2),
              QStringList({"ALI|Alimentari", "BEV|Bevande"}));
    EXPECT_EQ(cells(*edit.m_listArticoli[Emissione::eFamiglie], 2), QStringList({"VIN|Vini"}));
    EXPECT_EQ(cells(*edit.m_listArticoli[Emissione::eGruppi], 2), QStringList({"ROS|Rossi"}));
    // The company vanishes under the form: the write fails and nothing moves.
    edit.m_editTesto[0]->setText("Cambiato");
    // Strikes out RICEVUTA BANCO (303), so the refused save has a child row to remove as well as a
    // text to change.
    edit.m_listCausali->DelRow(0, true);
    // No company 99 was inserted, so the database refuses the row.
    edit.SetIdSocieta(99);
    click(&edit, IDOK);
    EXPECT_TRUE(edit.isVisible());
    // The rule and its lists must both be unchanged: a save that had already removed causal 303
    // before failing would show in the second comparison.
    EXPECT_EQ(rows(query), saved);
    EXPECT_EQ(rows(lists), savedLists);
    // The same form is confirmed again without retyping anything, so the text and the struck-out
    // causal must have survived the refusal.
    edit.SetIdSocieta(1);
    edit.m_checkFine->setChecked(true);
    edit.m_dataFine->setDate(QDate(2026, 6, 30));
    click(&edit, IDOK);
    EXPECT_FALSE(edit.isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT TESTO1, CAST(DATA_FINE AS DATE) FROM EMISSIONE_BUONO"),
              QStringList({"Cambiato|2026-06-30"}));
    // C303 is gone only now, with the save that succeeded.
    EXPECT_EQ(rows(lists), QStringList({"ALI", "BEV", "C301", "ROS", "VIN"}));

    // View: read-only, the causals cannot be edited.
    Emissione view(nullptr, &db());
    view.SetOperation(eOperationView);
    view.SetId(id);
    view.show();
    EXPECT_EQ(view.m_editTesto[0]->text(), "Cambiato");
    // A null editor means that the cell did not open for editing.
    EXPECT_EQ(view.m_listCausali->EditLabel(0, 0), nullptr);
}

// Delete asks first: nothing selected says so; No keeps the rows; Yes removes every selected
// row at once.
TEST_F(CounterVoucherRules, SeveralArticlesAreDeletedAfterOneQuestion) {
    rule(1, 1, "2026-06-01 00:00:00", 0, "20", "Sconto");
    // rule() writes scope 0, which would leave the Delete button disabled.
    sql("UPDATE EMISSIONE_BUONO SET F_TIPO_ARTICOLI = 1");
    for (const char* c : {"BEV", "ALI", "CAS"})
        sql(QString(
                "INSERT INTO EMISSIONE_BUONO_CATEGORIA (ID_EMISSIONE_BUONO, ID_CATEGORIA) VALUES (1, '%1')")
                .arg(c));
    Emissione form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetId(1);
    form.show();
    CDorvoListCtrl& categorie = *form.m_listArticoli[Emissione::eCategorie];
    ASSERT_EQ(cells(categorie, 2), QStringList({"ALI|Alimentari", "BEV|Bevande", "CAS|Casalinghi"}));
    // Clears any selection made on loading, so the click meets the case with nothing selected.
    categorie.UnselectAllItems();
    w<QPushButton>(&form, Emissione::IDC_CATEGORIA_DEL)->click();
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nSelezionare prima un elemento dalla lista.");
    // With false each call adds to the selection, so rows 0 and 2, ALI and CAS, end up selected
    // together.
    categorie.SelectItem(0, false);
    categorie.SelectItem(2, false);
    m_boxes.Answer(IDNO);
    w<QPushButton>(&form, Emissione::IDC_CATEGORIA_DEL)->click();
    EXPECT_EQ(m_boxes.LastText(), "Eliminare gli elementi selezionati?");
    EXPECT_EQ(categorie.GetItemCount(), 3);
    // The selection is not made again: it must have survived the No.
    m_boxes.Answer(IDYES);
    w<QPushButton>(&form, Emissione::IDC_CATEGORIA_DEL)->click();
    EXPECT_EQ(cells(categorie, 2), QStringList({"BEV|Bevande"}));
    click(&form, IDOK);
    EXPECT_FALSE(form.isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT TRIM(ID_CATEGORIA) FROM EMISSIONE_BUONO_CATEGORIA"), QStringList({"BEV"}));
}

// A category or a causal chosen a second time is kept once: the rule saves at the first OK.
TEST_F(CounterVoucherRules, ACodeChosenTwiceIsKeptOnce) {
    Emissione form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    CDorvoListEditableCtrl& causali = *form.m_listCausali;
    // Both calls must pick the same causal. The result is checked in the table, where one row with
    // 301 is expected.
    addCausal(causali, "VENDITA BANCO");
    addCausal(causali, "VENDITA BANCO");
    w<QRadioButton>(&form, Emissione::IDC_ARTICOLI_INDICATI)->click();
    // Bevande comes back after Alimentari, so the repeated code is not the last one added and sits
    // at row 1 of the sorted list.
    for (const char* categoria : {"Bevande", "Alimentari", "Bevande"}) {
        chooseWhenShown<CDlgListaCategorie>(categoria);
        w<QPushButton>(&form, Emissione::IDC_CATEGORIA_ADD)->click();
    }
    CDorvoListCtrl& categorie = *form.m_listArticoli[Emissione::eCategorie];
    EXPECT_EQ(cells(categorie, 2), QStringList({"ALI|Alimentari", "BEV|Bevande"}));
    // The one chosen again is the row selected.
    EXPECT_TRUE(categorie.IsItemSelected(1));
    EXPECT_FALSE(categorie.IsItemSelected(0));
    click(&form, IDOK);
    EXPECT_FALSE(form.isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT TRIM(ID_CATEGORIA) FROM EMISSIONE_BUONO_CATEGORIA ORDER BY 1"),
              QStringList({"ALI", "BEV"}));
    EXPECT_EQ(rows("SELECT ID_CAUSALE FROM EMISSIONE_BUONO_CAUSALE"), QStringList({"301"}));
}

// Request 14/88: the rules of the user's company, by default only those running today (green);
// a new rule the filter hides gets no row; delete takes every selected row, a rule deleted
// meanwhile is told and its row goes.
TEST_F(CounterVoucherRules, TheShellListShowsTheCompanysRulesAndRunsItsCommands) {
    // The expected results place today in June 2026 or soon after its first day: 101 and 104 have
    // started, 103 starts on 1 July. Rule 102 has started too but belongs to company 2.
    rule(101, 1, "2026-06-01 00:00:00", 0, "20", "Sconto estate");
    rule(102, 2, "2026-06-01 00:00:00", 1, "30", "Altra societa");
    rule(103, 1, "2026-07-01 00:00:00", 3, "15.5", "Punti");
    rule(104, 1, "2026-05-01 00:00:00", 1, "5", "Buono maggio");
    // Declared before the window, so it is destroyed after it. The list creator is looked up only
    // once the plugin is loaded.
    CLoadedPlugin plugin;
    const auto* creator = CDorvoShellRegistry::GetList(88);
    // Checks both the registry entry and the function it holds, since either could be empty.
    ASSERT_TRUE(creator && *creator);
    CDorvoShellCall call;
    call.database = &db();
    call.section = 14;
    call.operation = 88;
    call.moduleCode = 20;
    std::unique_ptr<CDorvoListWindow> window((*creator)(call));
    auto* list = dynamic_cast<CDlgListaEmissioneBuoni*>(window.get());
    ASSERT_NE(list, nullptr);
    list->SetOperation(eOperationList);
    list->show();
    CDorvoListCtrl& shown = list->List();
    // The rows follow the first text, not the ids: 104 comes before 101. For 101 the cells give
    // the kind as a word, the discount 10.00, the minimum 20.00 and the start 01/06/2026; the last
    // cell is empty because there is no end.
    EXPECT_EQ(cells(shown, 10), QStringList({"Buono maggio|||Importo|10.00|0.00|5.00|0.00|01/05/2026|",
                                             "Sconto estate|||Sconto|10.00|0.00|20.00|0.00|01/06/2026|"}));
    EXPECT_EQ(shown.GetItemBkColor(0, 0), CDlgListaEmissioneBuoni::kVerdeInCorso);
    auto* inCorso = w<QCheckBox>(list, CDlgListaEmissioneBuoni::IDC_LEB_IN_CORSO);
    ASSERT_TRUE(inCorso->isChecked());
    // Without the filter the future rule 103 appears, but company 2's rule still does not.
    inCorso->click();
    EXPECT_EQ(cells(shown, 1), QStringList({"Buono maggio", "Punti", "Sconto estate"}));
    EXPECT_EQ(shown.GetItemBkColor(1, 0), CLR_NONE) << "a future rule is not green";
    inCorso->click();

    // A new rule starting next month: the filter hides it.
    whenShown<Emissione>([this](Emissione* f) {
        f->m_editTesto[0]->setText("Nuovo");
        f->m_editSoglia->Set_Number(Decimal(5));
        f->m_checkInizio->setChecked(true);
        f->m_dataInizio->setDate(QDate(2026, 7, 10));
        w<QRadioButton>(f, Emissione::IDC_TIPO_BENE)->click();
        confirm(f);
    });
    // Returns only after the nested form has closed, so the action above has to be registered
    // first.
    list->OnEventNew();
    // The rule was saved for the right company, so its absence from the list below comes from the
    // filter and not from a failed save.
    EXPECT_EQ(count("SELECT COUNT(*) FROM EMISSIONE_BUONO WHERE TESTO1 = 'Nuovo' AND ID_SOCIETA = 1"), 1);
    EXPECT_EQ(cells(shown, 1), QStringList({"Buono maggio", "Sconto estate"}));
    // One running today comes on top, selected.
    whenShown<Emissione>([this](Emissione* f) {
        // The dates are left as the form proposes them, and the rule must count as running today.
        f->m_editTesto[0]->setText("Oggi");
        f->m_editSoglia->Set_Number(Decimal(5));
        confirm(f);
    });
    list->OnEventNew();
    // By text "Oggi" would stand between "Buono maggio" and "Sconto estate", so a new row is put
    // on top and not sorted in.
    EXPECT_EQ(shown.GetItemText(0, 0), "Oggi");
    EXPECT_TRUE(shown.IsItemSelected(0));

    shown.UnselectAllItems();
    // With "Oggi" on top, row 2 is "Sconto estate", rule 101.
    shown.SelectItem(2, true);
    whenShown<Emissione>([this](Emissione* f) {
        EXPECT_EQ(f->m_editTesto[0]->text(), "Sconto estate");
        f->m_editTesto[0]->setText("Sconto autunno");
        confirm(f);
    });
    list->OnEventUpdate();
    // The changed row is refreshed where it stands.
    EXPECT_EQ(shown.GetItemText(2, 0), "Sconto autunno");

    // Two rows selected, one of them deleted meanwhile.
    shown.UnselectAllItems();
    // Rows 1 and 2 are rules 104 and 101.
    shown.SelectItem(1, false);
    shown.SelectItem(2, false);
    ASSERT_EQ(shown.GetSelectedCount(), 2);
    m_boxes.Answer(IDNO);
    list->OnEventDelete();
    EXPECT_EQ(m_boxes.LastText(), "Eliminare le emissioni buoni selezionate?");
    EXPECT_EQ(shown.GetItemCount(), 3);
    // Removes the rule behind the list's back while its row is still shown and selected.
    sql("DELETE FROM EMISSIONE_BUONO WHERE ID = 104");
    // Drops the earlier texts and answers, so the last text read below comes from this second
    // delete.
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    list->OnEventDelete();
    EXPECT_TRUE(m_boxes.LastText() == "L'emissione buoni selezionata è già stata eliminata.")
        << m_boxes.LastText().toStdString();
    // Both rows go: 101 because it was deleted now, 104 because it no longer existed.
    EXPECT_EQ(cells(shown, 1), QStringList({"Oggi"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM EMISSIONE_BUONO WHERE ID IN (101, 104)"), 0);
    // The other company's rule and the one hidden by the filter must be untouched.
    EXPECT_EQ(count("SELECT COUNT(*) FROM EMISSIONE_BUONO WHERE ID IN (102, 103)"), 2);
}
