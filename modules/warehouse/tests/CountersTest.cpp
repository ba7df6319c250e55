// The numbering counters on real windows: the counter form (series, links of its module only,
// a causal once, a counter gone meanwhile) and the counter list (years, reset of the selected
// rows, delete, choice), with codes that carry quotes.
#include "partners/people/CDlgListaSocieta.h"
#include "warehouse/causals/CDlgListaCausale.h"
#include "warehouse/causals/CDlgListaProgressivo.h"
#include "warehouse/causals/CDlgProgressivo.h"

#include "CausalFixture.h"
#include "controls/CExtComboBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace counters_test {

// The counter list, counting its loads.
class CountingList : public CDlgListaProgressivo {
public:
    using CDlgListaProgressivo::CDlgListaProgressivo;
    // Counts, then passes the call on, so the list still loads as the real one does.
    void OnEventLoad() override {
        ++loads;
        CDlgListaProgressivo::OnEventLoad();
    }
    // One after the list is shown; comparing it later tells a single reload from one reload per
    // row.
    int loads = 0;
};

// Opens the counter form and the counter list without blocking, so a test can set controls, call
// handlers and read the database between steps. Both helpers set module and operation before
// showing the window, because the data is loaded at that point. Most results are read back from
// PROGRESSIVO and its two link tables, by module and by causal, and refusals from the recorded
// message boxes.
class Counters : public CausalFixture {
protected:
    // Company Alfa and year 2026 are fixed, so a code is enough to find the counter to modify; for
    // a new one the code stays at its default. The form comes back already shown and filled.
    std::unique_ptr<CDlgProgressivo> Form(EDorvoWindowOperation operation, int modulo,
                                          const QString& code = {}) {
        auto form = std::make_unique<CDlgProgressivo>(nullptr, &db());
        form->SetOperation(operation);
        form->SetIdModulo(modulo);
        form->SetSocietaID(kAlfa);
        form->SetAnno(2026);
        form->SetId(code);
        form->show();
        return form;
    }
    // The list has loaded once on return. A module of -1 lifts the module filter, and counters
    // without a module link are listed too.
    std::unique_ptr<CountingList> List(int modulo) {
        auto list = std::make_unique<CountingList>(nullptr, &db());
        list->SetOperation(eOperationList);
        list->SetIdModulo(modulo);
        list->show();
        return list;
    }
    static QString Serie(CDlgProgressivo& form) {
        QString text;
        form.m_comboSerie->GetLBText(form.m_comboSerie->GetCurSel(), text);
        return text;
    }
    // Finds rows by the code in column 0, so callers need not know the sorting. The old selection
    // is cleared first; passing false to SelectItem() then adds each row to those already
    // selected.
    static void Select(CDorvoListCtrl& list, const QStringList& codes) {
        list.UnselectAllItems();
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (codes.contains(list.GetItemText(row, 0)))
                list.SelectItem(row, false);
    }
};

} // namespace counters_test

using namespace counters_test;

TEST_F(Counters, ABlankSeriesIsStoredAsOneBlankAndShownSelectedAgain) {
    {
        // This form is destroyed at the end of the block, so the second one must get everything
        // from the database.
        auto form = Form(eOperationInsert, 4);
        EXPECT_EQ(form->m_comboSerie->GetCount(), 27);
        form->m_editCodice->setText("BOL'E");
        form->m_editNumero->setText("15");
        form->m_chkAzzera->setChecked(true);
        click(form.get(), IDOK);
        EXPECT_FALSE(form->isVisible()) << m_boxes.LastText().toStdString();
    }
    // The brackets make the blank visible in the result: "[ ]" is one stored blank, "[]" would be
    // an empty series.
    EXPECT_EQ(
        rows("SELECT ID, '[' || SERIE || ']', NUMERO, RESET_NEW_YEAR, ANNO, ID_SOCIETA FROM PROGRESSIVO "
             "WHERE ID = 'BOL''E'"),
        QStringList({"BOL'E|[ ]|15|1|2026|1"}));
    // Saving a new counter also links it to the module the form was opened with; the list filters
    // on this link.
    EXPECT_EQ(rows("SELECT ID_MODULO FROM PROGRESSIVO_MODULO WHERE ID_PROGRESSIVO = 'BOL''E'"),
              QStringList({"4"}));
    auto form = Form(eOperationModify, 4, "BOL'E");
    EXPECT_EQ(form->m_comboSerie->GetCurSel(), 0);
    EXPECT_EQ(form->m_editNumero->text(), "15");
    EXPECT_TRUE(form->m_editCodice->isReadOnly());
    // Entry 0 is the blank series and the letters follow, so index 3 is C.
    form->m_comboSerie->SetCurSel(3);
    click(form.get(), IDOK);
    EXPECT_EQ(rows("SELECT SERIE FROM PROGRESSIVO WHERE ID = 'BOL''E'"), QStringList({"C"}));
}

// A refused value must leave the form open, show exactly one message and write no row. The numbers
// tried lie just outside the range: 0 and 1000000001.
TEST_F(Counters, TheCodeAndTheNextNumberAreCheckedOnOk) {
    const struct {
        const char* code;
        const char* number;
    } refused[] = {{"", "1"}, {"SETTEC", "0"}, {"SETTEC", "1000000001"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.code) + " " + c.number);
        // Boxes are cleared for each case, otherwise the count would add up over the loop.
        m_boxes.Clear();
        auto form = Form(eOperationInsert, 4);
        form->m_editCodice->setText(c.code);
        form->m_editNumero->setText(c.number);
        click(form.get(), IDOK);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(m_boxes.Count(), 1);
    }
    EXPECT_EQ(text("SELECT COUNT(*) FROM PROGRESSIVO WHERE ANNO = 2026"), "0");
    auto form = Form(eOperationInsert, 4);
    // The field holds six characters, and text set by code is cut to that length too: SETTECAR
    // becomes SETTEC.
    form->m_editCodice->setText("SETTECAR");
    EXPECT_EQ(form->m_editCodice->text(), "SETTEC");
}

// DOC has links that differ by module (600 and 602 belong to module 4, 601 to module 6) and by
// year. The form for module 4 and 2026 shows only 600; replacing it with 602 must leave the link
// to 601 and the 2025 link to 600 as they were. A delete by counter code alone would lose both.
TEST_F(Counters, ModifyRewritesTheLinksItShowedAndLeavesThoseOfOtherModules) {
    causale(600, "DDT MAGAZZINO", {4});
    causale(601, "FATTURA ACCOMPAGNATORIA", {6});
    causale(602, "RESO", {4});
    progressivo("DOC", kAlfa, 2026);
    progressivo("DOC", kAlfa, 2025);
    legame("DOC", 600, kAlfa, 2026);
    legame("DOC", 601, kAlfa, 2026);
    legame("DOC", 600, kAlfa, 2025);
    auto form = Form(eOperationModify, 4, "DOC");
    EXPECT_EQ(column(*form->m_List, 0), QStringList({"DDT MAGAZZINO"}));
    // A causal once only.
    EXPECT_FALSE(form->AggiungiCausale(600, "DDT MAGAZZINO", "DDT MAGAZZINO"));
    EXPECT_EQ(m_boxes.LastText(),
              "ATTENZIONE!\n\nIl progressivo DOC è già associato a questa causale.\n"
              "Impossibile associare lo stesso progressivo più di una volta alla\nstessa causale\n");
    EXPECT_TRUE(form->AggiungiCausale(602, "RESO", "RESO"));
    // The added causal went below, so row 0 is still 600.
    form->m_List->SelectItem(0, true);
    form->OnProgressivoCausaleElimina();
    click(form.get(), IDOK);
    EXPECT_FALSE(form->isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT ANNO_PROGRESSIVO, ID_CAUSALE FROM PROGRESSIVO_CAUSALE ORDER BY 1, 2"),
              QStringList({"2025|600", "2026|601", "2026|602"}));
}

// An empty list is a change to save, not a reason to skip the links: 600 must go, while 601, which
// this form never showed, must stay.
TEST_F(Counters, EmptyingTheListRemovesOnlyThisModulesLinks) {
    causale(600, "DDT MAGAZZINO", {4});
    causale(601, "FATTURA ACCOMPAGNATORIA", {6});
    progressivo("DOC", kAlfa, 2026);
    legame("DOC", 600, kAlfa, 2026);
    legame("DOC", 601, kAlfa, 2026);
    auto form = Form(eOperationModify, 4, "DOC");
    form->m_List->DeleteAllItems();
    click(form.get(), IDOK);
    EXPECT_EQ(rows("SELECT ID_CAUSALE FROM PROGRESSIVO_CAUSALE"), QStringList({"601"}));
}

// The counter disappears between opening and OK. The save must notice that there is no row to
// update and write nothing, not even the causal just added, or a link without its counter would
// remain.
TEST_F(Counters, ACounterGoneMeanwhileIsToldAndNothingIsWritten) {
    causale(600, "DDT", {4});
    progressivo("DOC", kAlfa, 2026);
    auto form = Form(eOperationModify, 4, "DOC");
    form->AggiungiCausale(600, "DDT", "DDT");
    sql("DELETE FROM PROGRESSIVO WHERE ID = 'DOC'");
    click(form.get(), IDOK);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(m_boxes.LastText().contains("non è più presente")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(text("SELECT COUNT(*) FROM PROGRESSIVO"), "0");
    EXPECT_EQ(text("SELECT COUNT(*) FROM PROGRESSIVO_CAUSALE"), "0");
}

// Each counter tests one filter: B'OLLE is linked to module 4 and exists in two years, ALTRO has
// no module link, BETA is linked but belongs to another company. The module link carries no year,
// so one row serves both 2024 and 2026.
TEST_F(Counters, TheYearComboOffersOnlyYearsWithCountersAndTheListItsModulesCounters) {
    progressivo("B'OLLE", kAlfa, 2024);
    progressivo("B'OLLE", kAlfa, 2026);
    progressivo("ALTRO", kAlfa, 2026);
    progressivo("BETA", kBeta, 2026);
    sql("INSERT INTO PROGRESSIVO_MODULO (ID_PROGRESSIVO, ID_MODULO) VALUES ('B''OLLE', 4)");
    sql("INSERT INTO PROGRESSIVO_MODULO (ID_PROGRESSIVO, ID_MODULO) VALUES ('BETA', 4)");
    auto list = List(4);
    QStringList years;
    for (int i = 0; i < list->m_comboAnno->GetCount(); ++i) {
        QString year;
        list->m_comboAnno->GetLBText(i, year);
        years << year;
    }
    // The seeded templates are no counters: only the years of PROGRESSIVO rows.
    EXPECT_EQ(years, QStringList({"2024", "2026"}));
    // The list starts on the current year, 2026, when the combo has it; that is entry 1, after
    // 2024.
    EXPECT_EQ(list->m_comboAnno->GetCurSel(), 1);
    EXPECT_EQ(list->m_editNome->text(), "Alfa");
    EXPECT_EQ(column(list->List(), 0), QStringList({"B'OLLE"}));

    list->m_comboAnno->SetCurSel(0);
    // SetCurSel() alone does not count as a user's choice, so the signal that makes the list
    // reload is sent by hand.
    emit list->m_comboAnno->activated(0);
    EXPECT_EQ(list->GetAnno(), 2024);
    EXPECT_EQ(column(list->List(), 0), QStringList({"B'OLLE"}));

    // A year without counters: no year chosen, an empty list.
    CClock::SetNow(QDateTime(QDate(2030, 1, 10), QTime(9, 0)));
    auto empty = List(4);
    EXPECT_EQ(empty->m_comboAnno->GetCurSel(), -1);
    EXPECT_EQ(empty->List().GetItemCount(), 0);
}

// The three counters start at 50. The trigger below records every update in a table numbered by
// insertion, which makes the order of the resets readable afterwards.
TEST_F(Counters, ResetCallsTheProcedureForEachSelectedRowTopFirstAndReloadsOnce) {
    causale(600, "DDT", {4});
    for (const char* code : {"A'1", "B2", "C3"}) {
        progressivo(code, kAlfa, 2026, 50);
        legame(code, 600, kAlfa, 2026);
        db().ExecuteSQL("INSERT INTO PROGRESSIVO_MODULO (ID_PROGRESSIVO, ID_MODULO) VALUES (?, 4)", {code});
    }
    sql("CREATE TABLE PROVA_REIMPOSTATI (N INTEGER GENERATED BY DEFAULT AS IDENTITY, ID VARCHAR(255))");
    sql("CREATE TRIGGER T_PROVA_REIMPOSTATI FOR PROGRESSIVO AFTER UPDATE AS BEGIN INSERT INTO "
        "PROVA_REIMPOSTATI "
        "(ID) VALUES (NEW.ID); END");
    auto list = List(4);
    EXPECT_EQ(list->loads, 1);

    // Without a selection there is only the message and no reload: the later total of two loads
    // leaves no room for one here.
    list->OnBnClickedLisprogReimposta();
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nSelezionare i progressivi da reimpostare");

    // Given as C3 then A'1, but the log must read A'1 then C3, because the rows are taken from the
    // top.
    Select(list->List(), {"C3", "A'1"});
    list->OnBnClickedLisprogReimposta();
    EXPECT_EQ(rows("SELECT ID FROM PROVA_REIMPOSTATI ORDER BY N"), QStringList({"A'1", "C3"}));
    EXPECT_EQ(rows("SELECT ID, NUMERO FROM PROGRESSIVO ORDER BY ID"),
              QStringList({"A'1|1", "B2|50", "C3|1"}));
    // One load at opening and one after both resets. A reload inside the loop would give three,
    // and could also disturb the selection still being worked through.
    EXPECT_EQ(list->loads, 2);
    EXPECT_EQ(column(list->List(), 2), QStringList({"1", "50", "1"}));
    EXPECT_EQ(m_boxes.Count(), 1);
}

TEST_F(Counters, ADatabaseErrorStopsTheResetAtItsRow) {
    for (const char* code : {"A1", "B2"}) {
        progressivo(code, kAlfa, 2026, 50);
        db().ExecuteSQL("INSERT INTO PROGRESSIVO_MODULO (ID_PROGRESSIVO, ID_MODULO) VALUES (?, 4)", {code});
    }
    sql("CREATE EXCEPTION E_PROVA_RESET 'reimpostazione rifiutata'");
    // Only the update of A1, the top row, is refused. B2 would accept the reset, so its number
    // staying at 50 shows that the loop ended at the error and did not skip to the next row.
    sql("CREATE TRIGGER T_PROVA_RESET FOR PROGRESSIVO BEFORE UPDATE AS BEGIN IF (NEW.ID = 'A1') THEN "
        "EXCEPTION "
        "E_PROVA_RESET; END");
    auto list = List(4);
    Select(list->List(), {"A1", "B2"});
    list->OnBnClickedLisprogReimposta();
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(rows("SELECT ID, NUMERO FROM PROGRESSIVO ORDER BY ID"), QStringList({"A1|50", "B2|50"}));
    // The list is reloaded after an error too, so it shows what the database really holds.
    EXPECT_EQ(list->loads, 2);
}

// The first delete uses a code with a quote. The second finds its row already gone from the table
// while the list still shows it: the user is told, and the stale row disappears from the list.
TEST_F(Counters, DeleteRemovesTheCounterAndTellsWhenItWasGone) {
    progressivo("X'Y", kAlfa, 2026);
    progressivo("GONE", kAlfa, 2026);
    sql("INSERT INTO PROGRESSIVO_MODULO (ID_PROGRESSIVO, ID_MODULO) VALUES ('X''Y', 4)");
    sql("INSERT INTO PROGRESSIVO_MODULO (ID_PROGRESSIVO, ID_MODULO) VALUES ('GONE', 4)");
    auto list = List(4);
    Select(list->List(), {"X'Y"});
    m_boxes.Answer(IDYES);
    list->OnEventDelete();
    EXPECT_EQ(column(list->List(), 0), QStringList({"GONE"}));
    EXPECT_EQ(rows("SELECT ID FROM PROGRESSIVO"), QStringList({"GONE"}));

    sql("DELETE FROM PROGRESSIVO WHERE ID = 'GONE'");
    Select(list->List(), {"GONE"});
    // The answer is set again for the second question.
    m_boxes.Answer(IDYES);
    list->OnEventDelete();
    EXPECT_TRUE(m_boxes.LastText().contains("non è più presente")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(list->List().GetItemCount(), 0);
}

TEST_F(Counters, AChoiceKeepsTheRowsCodeSeriesNumberAndResetAndCancelKeepsNone) {
    progressivo("BOLLE", kAlfa, 2026, 12, "B");
    sql("INSERT INTO PROGRESSIVO_MODULO (ID_PROGRESSIVO, ID_MODULO) VALUES ('BOLLE', 4)");
    for (bool ok : {false, true}) {
        CDlgListaProgressivo list(nullptr, &db());
        list.SetIdModulo(4);
        // Registered before DoModal(), which returns only after the handler has clicked OK or
        // Cancel. A new list for each round keeps the first result from showing up in the second.
        whenShown<CDlgListaProgressivo>([ok](CDlgListaProgressivo* shown) {
            Select(shown->List(), {"BOLLE"});
            click(shown, ok ? IDOK : IDCANCEL);
        });
        list.DoModal();
        EXPECT_EQ(list.GetId(), ok ? "BOLLE" : "");
        EXPECT_EQ(list.GetSerie(), ok ? "B" : "");
        EXPECT_EQ(list.GetNumero(), ok ? "12" : "");
        EXPECT_EQ(list.IsAzzeraFineAnno(), ok);
    }
}

// Neither counter has a module link, so the list is opened with -1. Choosing Beta must change the
// company, its name and the rows together, on the same open list.
TEST_F(Counters, TheCompanyPickerShowsTheCountersOfTheCompanyChosen) {
    progressivo("ALFA", kAlfa, 2026);
    progressivo("BETA", kBeta, 2026);
    auto list = List(-1);
    EXPECT_EQ(column(list->List(), 0), QStringList({"ALFA"}));
    whenShown<CDlgListaSocieta>([](CDlgListaSocieta* societa) {
        CDorvoListCtrl* rows = societa->findChild<CDorvoListCtrl*>();
        ASSERT_NE(rows, nullptr);
        // The name is looked for in both of the first two columns, so the test does not depend on
        // which one holds it.
        for (int row = 0; row < rows->GetItemCount(); ++row)
            if (rows->GetItemText(row, 1) == "Beta" || rows->GetItemText(row, 0) == "Beta")
                rows->SelectItem(row, true);
        click(societa, IDOK);
    });
    list->OnLisprogSocietaSel();
    EXPECT_EQ(list->GetSocieta(), kBeta);
    EXPECT_EQ(list->m_editNome->text(), "Beta");
    EXPECT_EQ(column(list->List(), 0), QStringList({"BETA"}));
}

// The key is sent to the form, not to the list, so it must work as a shortcut of the window. With
// a row selected it removes the causal without asking: the count of boxes stays at the one shown
// for the missing selection.
TEST_F(Counters, F6RemovesTheSelectedCausalAndAsksForOneWithoutSelection) {
    causale(600, "DDT", {4});
    progressivo("DOC", kAlfa, 2026);
    legame("DOC", 600, kAlfa, 2026);
    auto form = Form(eOperationModify, 4, "DOC");
    form->m_List->UnselectAllItems();
    QTest::keyClick(form.get(), Qt::Key_F6);
    EXPECT_EQ(m_boxes.LastText(), "Selezionare prima un elemento dalla lista");
    form->m_List->SelectItem(0, true);
    QTest::keyClick(form.get(), Qt::Key_F6);
    EXPECT_EQ(form->m_List->GetItemCount(), 0);
    EXPECT_EQ(m_boxes.Count(), 1);
}
