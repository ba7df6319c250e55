// The warehouse causal form and list on real windows: every flag stored and read back, the enable
// rules, the mandatory fields, module membership, the numbering page, the one transaction of a
// save and the delete of a causal that documents use.
#include "accounting/causals/CChildCausaleMagazzinoContabilita.h"
#include "warehouse/causals/CChildCausaleCausaleDistinta.h"
#include "warehouse/causals/CChildCausaleCausaleMovimentoDistributore.h"
#include "warehouse/causals/CChildCausaleCausaleVuoto.h"
#include "warehouse/causals/CChildCausaleScadenzario.h"
#include "warehouse/causals/CChildProgressivoCausale.h"
#include "warehouse/causals/CDlgCausale.h"
#include "warehouse/causals/CDlgListaCausale.h"
#include "warehouse/causals/CDlgListaProgressivo.h"

#include "CausalFixture.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "framework/tabs/CDorvoTabCtrl.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>

namespace causals_test {

// Each test drives a real CDlgCausale or CDlgListaCausale against the fixture database, then
// checks the outcome with SQL or by opening a second form. Message boxes are recorded in m_boxes
// rather than answered by hand. Its count keeps growing through a test until Clear(), so a count
// asserted later includes the earlier boxes.
class Causals : public CausalFixture {
protected:
    // A shown form of the operation in the module (id for modify and view).
    std::unique_ptr<CDlgCausale> Form(EDorvoWindowOperation operation, int modulo, long id = -1) {
        // Operation, module and id are set before show(), because the tests read the loaded
        // controls as soon as this returns. The form has no parent, so the returned pointer is its
        // only owner.
        auto form = std::make_unique<CDlgCausale>(nullptr, &db());
        form->SetOperation(operation);
        form->SetIdModulo(modulo);
        form->SetId(id);
        form->show();
        return form;
    }
    // A new causal saved from the form in the module; its id (-1 when the form stayed open).
    long Insert(int modulo, const std::function<void(CDlgCausale&)>& fill) {
        // The two texts are filled first because a save is refused without a description and a
        // document type. The callback runs after them, so it can still replace them or touch the
        // child pages before OK is clicked.
        auto form = Form(eOperationInsert, modulo);
        form->m_editDescrizione->setText("NUOVA");
        form->m_editTipoDocumento->setText("DDT");
        fill(*form);
        click(form.get(), IDOK);
        // A successful save closes the form, so a form still visible means the save was refused or
        // failed. Callers test the result with ASSERT_GT(id, 0) before they use it in a query.
        return form->isVisible() ? -1 : form->GetId();
    }
    // Index of the first checked button of the group, or -1 when none is checked, so that an unset
    // group never passes for button 0.
    static int Checked(const QList<QAbstractButton*>& group) {
        for (int i = 0; i < group.size(); ++i)
            if (group.at(i)->isChecked())
                return i;
        return -1;
    }
};

// The three-way columns with their radio groups on the main page.
const struct {
    const char* column;
    // A pointer to member rather than a button list, so the same table serves each form a test
    // opens: (form.*t.group) picks the group of that form.
    QList<QAbstractButton*> CDlgCausale::*group;
} kTreVie[] = {
    {"F_VALORE", &CDlgCausale::m_radioValore},
    {"F_QUANTITA", &CDlgCausale::m_radioQuantita},
    {"F_RESO_QUANTITA", &CDlgCausale::m_radioResoQuantita},
    {"F_RESO_VALORE", &CDlgCausale::m_radioResoValore},
    {"F_VALUTAZIONE", &CDlgCausale::m_radioValutazione},
};

// The check columns with their boxes.
const struct {
    const char* column;
    // Bound to a form at the point of use, as with the radio groups above. The schedule controls
    // are in neither table because they belong to the child page, not to CDlgCausale.
    QCheckBox* CDlgCausale::*check;
} kChecks[] = {
    {"F_FORNITORE", &CDlgCausale::m_chkFornitore},
    {"F_FORNITORE_OBBLIGATORIO", &CDlgCausale::m_chkFornitoreObbligatorio},
    {"F_CLIENTE", &CDlgCausale::m_chkCliente},
    {"F_CLIENTE_OBBLIGATORIO", &CDlgCausale::m_chkClienteObbligatorio},
    {"F_CLIENTE_SPEDIZIONE", &CDlgCausale::m_chkClienteSpedizione},
    {"F_CLI_SPEDIZIONE_OBBLIGATORIO", &CDlgCausale::m_chkSpedizioneObbligatoria},
    {"F_AGENTE", &CDlgCausale::m_chkAgente},
    {"F_ESIST_ATTUALE", &CDlgCausale::m_chkEsistAttuale},
    {"F_INVENTARIO_INIZIALE", &CDlgCausale::m_chkInventarioIniziale},
    {"F_INVESTIMENTO", &CDlgCausale::m_chkInvestimento},
    {"F_RICAVO", &CDlgCausale::m_chkRicavo},
    {"F_INFO_TRASPORTO", &CDlgCausale::m_chkInfoTrasporto},
    {"F_PAGAMENTO", &CDlgCausale::m_chkPagamento},
    {"F_ORDINE_DA_CLIENTE", &CDlgCausale::m_chkOrdineDaCliente},
    {"F_ORDINE_AL_FORNITORE", &CDlgCausale::m_chkOrdineAlFornitore},
    {"F_VENDITA_BANCO", &CDlgCausale::m_chkVenditaBanco},
    {"F_ELIMINA", &CDlgCausale::m_chkElimina},
    {"F_MODIFICA", &CDlgCausale::m_chkModifica},
    {"F_NUOVO", &CDlgCausale::m_chkNuovo},
    {"F_VISUALIZZA", &CDlgCausale::m_chkVisualizza},
    {"F_ULTIMO_PREZZO", &CDlgCausale::m_chkUltimoPrezzo},
    {"F_MODIFICA_LISTINO", &CDlgCausale::m_chkModificaListino},
    {"F_DESCRIZIONE_RIDOTTA", &CDlgCausale::m_chkDescrizioneRidotta},
    {"F_STATO", &CDlgCausale::m_chkStato},
    {"F_STATO_OBBLIGATORIO", &CDlgCausale::m_chkStatoObbligatorio},
    {"F_ABILITA_SPESE", &CDlgCausale::m_chkAbilitaSpese},
};

} // namespace causals_test

using namespace causals_test;

// Goes round three times: save a causal with one radio position, read the columns, then open it
// again for modify. For index 1 the three-way columns must hold flags[1] = -1, the check columns 0
// and F_LISTINO -1, and the second form must show button 1 with the boxes clear.
TEST_F(Causals, EveryFlagIsStoredAsItsValueAndOpensAgainAsItsButton) {
    // Radio index 0, 1, 2 store 1, -1, 0; the checks all set, then all clear.
    const long flags[] = {1, -1, 0};
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        // Only the middle round clears the checks, so the boxes are stored as 1, 0 and 1 over the
        // three rounds.
        const bool on = index != 1;
        const long id = Insert(6, [&](CDlgCausale& form) {
            for (const auto& t : kTreVie)
                (form.*t.group).at(index)->setChecked(true);
            for (const auto& c : kChecks)
                (form.*c.check)->setChecked(on);
            // This group is used with two positions only, so index % 2 picks buttons 0, 1, 0,
            // which are stored as 1, -1, 1.
            form.m_radioListino.at(index % 2)->setChecked(true);
            // The schedule check has to be set, since with it clear a save keeps the stored kind
            // and party instead of the chosen buttons.
            form.m_pChildScadenzario->m_chkScadenzario->setChecked(true);
            form.m_pChildScadenzario->m_radioAttivo.at(index)->setChecked(true);
            form.m_pChildScadenzario->m_radioSoggetto.at(index)->setChecked(true);
        });
        ASSERT_GT(id, 0) << m_boxes.LastText().toStdString();
        for (const auto& t : kTreVie)
            EXPECT_EQ(text(QStringLiteral("SELECT %1 FROM CAUSALE WHERE ID = %2").arg(t.column).arg(id)),
                      QString::number(flags[index]))
                << t.column;
        // The two schedule columns follow the same 1, -1, 0 mapping but are checked apart, as
        // their buttons sit on the child page.
        for (const char* column : {"F_SCAD_ATTIVO", "F_SCAD_SOGGETTO"})
            EXPECT_EQ(text(QStringLiteral("SELECT %1 FROM CAUSALE WHERE ID = %2").arg(column).arg(id)),
                      QString::number(flags[index]))
                << column;
        for (const auto& c : kChecks)
            EXPECT_EQ(text(QStringLiteral("SELECT %1 FROM CAUSALE WHERE ID = %2").arg(c.column).arg(id)),
                      on ? "1" : "0")
                << c.column;
        EXPECT_EQ(text(QStringLiteral("SELECT F_LISTINO FROM CAUSALE WHERE ID = %1").arg(id)),
                  index % 2 == 0 ? "1" : "-1");

        // A new form reads the row back from the database, so the checks below cannot pass on
        // state left in the form that saved it.
        auto form = Form(eOperationModify, 6, id);
        for (const auto& t : kTreVie)
            EXPECT_EQ(Checked(form.get()->*t.group), index) << t.column;
        for (const auto& c : kChecks)
            EXPECT_EQ((form.get()->*c.check)->isChecked(), on) << c.column;
        EXPECT_EQ(Checked(form->m_radioListino), index % 2);
        EXPECT_EQ(Checked(form->m_pChildScadenzario->m_radioAttivo), index);
        EXPECT_EQ(Checked(form->m_pChildScadenzario->m_radioSoggetto), index);
    }
    // Only the warning of a causal saved without a counter.
    for (const auto& box : m_boxes.Requests())
        EXPECT_TRUE(box.text.contains("non ha un progressivo")) << box.text.toStdString();
}

// A causal saved without a counter of the company and year is told that its documents could
// not be numbered; it is saved all the same. One with a counter is not told.
TEST_F(Causals, ACausalWithoutACounterIsWarnedAtItsSave) {
    const long id = Insert(6, [](CDlgCausale&) {});
    ASSERT_GT(id, 0) << m_boxes.LastText().toStdString();
    // Exactly one box: the warning comes alone, and the form has closed behind it.
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!!!\nLa causale \"NUOVA\" non ha un progressivo per l'anno 2026:\n"
                                  "i suoi documenti non potranno essere numerati finché non se ne associa uno\n"
                                  "nella pagina \"Progressivi\" della causale.");
    // The Win32 icon values share bits (exclamation is 0x30, the stop icon 0x10), so the masked
    // type is compared with the whole value. A test for non-zero would also accept the stop icon.
    EXPECT_EQ(m_boxes.Requests().back().type & MB_ICONEXCLAMATION, unsigned(MB_ICONEXCLAMATION));
    // Linked to a counter of the year, the causal saves without a word.
    progressivo("BOLLE", kAlfa, 2026, 7, "B");
    // The link names the company and the year as well as the causal, and the warning above speaks
    // of the year 2026, so both must match the logged-in company and the clock.
    legame("BOLLE", id, kAlfa, 2026);
    // Drops the warning of the first save, so that the count of 0 below speaks of the second save
    // alone.
    m_boxes.Clear();
    auto form = Form(eOperationModify, 6, id);
    click(form.get(), IDOK);
    EXPECT_FALSE(form->isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(Causals, AStoredValueOtherThanOneAndMinusOneOpensAsTheThirdButton) {
    causale(600, "STRANA", {6});
    // Written by SQL because the form itself stores only 1, -1 or 0 in the three-way columns. The
    // values lie on both sides of that range, such as -2 and 5, and must all fall to the last
    // button.
    sql("UPDATE CAUSALE SET F_VALORE = 2, F_QUANTITA = 2, F_RESO_QUANTITA = -2, F_RESO_VALORE = 5, "
        "F_VALUTAZIONE = 2, F_LISTINO = 0, F_SCADENZARIO = 1, F_SCAD_ATTIVO = 3, F_SCAD_SOGGETTO = 3 WHERE "
        "ID = 600");
    auto form = Form(eOperationModify, 6, 600);
    for (const auto& t : kTreVie)
        EXPECT_EQ(Checked(form.get()->*t.group), 2) << t.column;
    // The two-button group has no third position: a stored 0 opens on its first button, the one
    // that is saved as 1.
    EXPECT_EQ(Checked(form->m_radioListino), 0);
    EXPECT_EQ(Checked(form->m_pChildScadenzario->m_radioAttivo), 2);
    EXPECT_EQ(Checked(form->m_pChildScadenzario->m_radioSoggetto), 2);
}

// Unlike the three-way columns, the print kind is stored as the plain button index, so button 0
// gives 0 and button 2 gives 2. It depends on the counter sale check: clearing that check takes
// the kind back to 0.
TEST_F(Causals, TheCounterPrintKindIsItsIndexAndNoneWithoutCounterSale) {
    for (int index = 0; index < 3; ++index) {
        const long id = Insert(6, [&](CDlgCausale& form) {
            // click() is used rather than setChecked() because it also emits clicked, as a user's
            // press does. The print buttons must be enabled as soon as it returns.
            form.m_chkVenditaBanco->click();
            EXPECT_TRUE(form.m_radioStampaBanco.at(index)->isEnabled());
            form.m_radioStampaBanco.at(index)->setChecked(true);
        });
        EXPECT_EQ(text(QStringLiteral("SELECT F_TIPO_STAMPA_BANCO FROM CAUSALE WHERE ID = %1").arg(id)),
                  QString::number(index));
    }
    // Set, choose kind 2, then clear: the kind must fall back to button 0 and lock within the
    // form, before the save, and the row must read 0 for both columns.
    const long id = Insert(6, [&](CDlgCausale& form) {
        EXPECT_FALSE(form.m_radioStampaBanco.at(2)->isEnabled());
        form.m_chkVenditaBanco->click();
        form.m_radioStampaBanco.at(2)->setChecked(true);
        form.m_chkVenditaBanco->click();
        EXPECT_EQ(Checked(form.m_radioStampaBanco), 0);
        EXPECT_FALSE(form.m_radioStampaBanco.at(2)->isEnabled());
    });
    EXPECT_EQ(
        rows(
            QStringLiteral("SELECT F_TIPO_STAMPA_BANCO, F_VENDITA_BANCO FROM CAUSALE WHERE ID = %1").arg(id)),
        QStringList({"0|0"}));
}

// For each pair the mandatory box starts locked, opens with its main check, is ticked, and must
// lose both its tick and its enabled state when the main check is cleared again.
TEST_F(Causals, ClearingACheckClearsAndLocksItsMandatoryBox) {
    const struct {
        QCheckBox* CDlgCausale::*check;
        QCheckBox* CDlgCausale::*obbligatorio;
        const char* column;
    } pairs[] = {
        {&CDlgCausale::m_chkFornitore, &CDlgCausale::m_chkFornitoreObbligatorio, "F_FORNITORE_OBBLIGATORIO"},
        {&CDlgCausale::m_chkCliente, &CDlgCausale::m_chkClienteObbligatorio, "F_CLIENTE_OBBLIGATORIO"},
        {&CDlgCausale::m_chkClienteSpedizione, &CDlgCausale::m_chkSpedizioneObbligatoria,
         "F_CLI_SPEDIZIONE_OBBLIGATORIO"},
        {&CDlgCausale::m_chkStato, &CDlgCausale::m_chkStatoObbligatorio, "F_STATO_OBBLIGATORIO"},
    };
    // The four pairs are worked through on one form and saved once, so a pair that disturbed
    // another would show in the columns read afterwards.
    const long id = Insert(6, [&](CDlgCausale& form) {
        for (const auto& p : pairs) {
            EXPECT_FALSE((form.*p.obbligatorio)->isEnabled()) << p.column;
            (form.*p.check)->click();
            // This has to hold before the next click, because in Qt click() does nothing on a
            // disabled button and the tick would never be set.
            EXPECT_TRUE((form.*p.obbligatorio)->isEnabled()) << p.column;
            (form.*p.obbligatorio)->click();
            (form.*p.check)->click();
            EXPECT_FALSE((form.*p.obbligatorio)->isChecked()) << p.column;
            EXPECT_FALSE((form.*p.obbligatorio)->isEnabled()) << p.column;
        }
    });
    // Each mandatory box was ticked at some point, so a 0 here shows that the cleared state is
    // what gets saved.
    for (const auto& p : pairs)
        EXPECT_EQ(text(QStringLiteral("SELECT %1 FROM CAUSALE WHERE ID = %2").arg(p.column).arg(id)), "0")
            << p.column;
}

TEST_F(Causals, TheScheduleKindAndPartyStayAsStoredWhileTheScheduleCheckIsClear) {
    causale(600, "SCAD", {6});
    // The stored -1 and 1 are the second and the first button, both different from the 0 of an
    // empty choice, so a save that reset them would be seen.
    sql("UPDATE CAUSALE SET F_SCADENZARIO = 0, F_SCAD_ATTIVO = -1, F_SCAD_SOGGETTO = 1 WHERE ID = 600");
    auto form = Form(eOperationModify, 6, 600);
    EXPECT_FALSE(form->m_pChildScadenzario->m_radioAttivo.at(0)->isEnabled());
    // setChecked() works on a disabled button too, so this moves the locked group from button 1 to
    // button 0. Saved as chosen, the column would turn from -1 to 1; the row must still read -1.
    form->m_pChildScadenzario->m_radioAttivo.at(0)->setChecked(true);
    click(form.get(), IDOK);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(rows("SELECT F_SCADENZARIO, F_SCAD_ATTIVO, F_SCAD_SOGGETTO FROM CAUSALE WHERE ID = 600"),
              QStringList({"0|-1|1"}));
}

TEST_F(Causals, DescriptionThenDocumentTypeAreAskedForAndNothingIsWritten) {
    // The database comes with seeded causals, so the test compares the count with this one instead
    // of expecting zero.
    const QString before = text("SELECT COUNT(*) FROM CAUSALE");
    auto form = Form(eOperationInsert, 6);
    // Both fields are empty here, yet only the description is asked for: the check stops at the
    // first missing field. The second OK, with a description, reaches the document type, which
    // makes two boxes for two attempts.
    click(form.get(), IDOK);
    EXPECT_EQ(m_boxes.LastText(), "Inserire il valore per il campo descrizione");
    form->m_editDescrizione->setText("X");
    click(form.get(), IDOK);
    EXPECT_EQ(m_boxes.LastText(), "Inserire il valore per il campo tipo documento");
    EXPECT_EQ(m_boxes.Count(), 2);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(text("SELECT COUNT(*) FROM CAUSALE"), before);
}

// With the counter sale box set, modules 4 and 31 bring in module 20 and module 19 brings in 21,
// while 5 and 6 have no counter sale module and stay alone.
TEST_F(Causals, ANewCausalBelongsToItsModuleAndTheCounterSaleModuleOfIt) {
    const struct {
        int modulo;
        bool banco;
        // Written in ascending order because moduli() sorts by module id: a causal of 31 with the
        // extra 20 reads "20,31".
        const char* moduli;
    } cases[] = {{4, true, "4,20"}, {6, true, "6"}, {19, true, "19,21"}, {31, true, "20,31"}, {5, true, "5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modulo);
        const long id =
            Insert(c.modulo, [&](CDlgCausale& form) { form.m_chkModuloBanco->setChecked(c.banco); });
        ASSERT_GT(id, 0);
        EXPECT_EQ(moduli(id), c.moduli);
    }
}

// A save removes the causal from modules 20 and 21 and then puts back only the one that matches
// the form's module, if the box is set. Its other memberships are left as they are.
TEST_F(Causals, ModifyTakesTheCausalOutOfBothCounterSaleModulesFirst) {
    causale(600, "BANCO", {4, 20, 21});
    {
        // From module 19: 20 and 21 are taken out of {4, 20, 21} and 21 is added again, leaving
        // "4,21". Module 19 itself is not added by a modify.
        auto form = Form(eOperationModify, 19, 600);
        EXPECT_TRUE(form->m_chkModuloBanco->isChecked());
        click(form.get(), IDOK);
    }
    EXPECT_EQ(moduli(600), "4,21");
    {
        // From module 4 with the box clear, 21 is removed although it is the counter sale module
        // of 19, and nothing is put back, so only 4 remains.
        auto form = Form(eOperationModify, 4, 600);
        form->m_chkModuloBanco->setChecked(false);
        click(form.get(), IDOK);
    }
    EXPECT_EQ(moduli(600), "4");
}

TEST_F(Causals, TheListShowsTheCausalsOfTheChosenModule) {
    causale(700, "DISTINTA E MAGAZZINO", {4, 25});
    causale(701, "SOLO BANCO", {20});
    CDlgListaCausale list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.SetIdModulo(4);
    list.show();
    // The seeded causals: 28 (register unloading) of module 4, 46 (counter sale) of module 20,
    // the others of every warehouse module.
    const QStringList seeded = {"42", "45", "101", "102", "103", "104", "105", "106", "107", "108", "109"};
    // The expected order is by ascending id, and the row numbers further down rely on it: 15, 28,
    // the eleven seeded ids, then 700 at row 13.
    EXPECT_EQ(column(list.List(), 0), QStringList({"15", "28"}) + seeded + QStringList{"700"});
    const struct {
        int modulo;
        QStringList ids;
    } cases[] = {{20, QStringList({"15", "42", "45", "46", "101", "102", "103", "104", "105", "106", "107", "108",
                                   "109", "701"})},
                 {25, QStringList{"15"} + seeded + QStringList{"700"}},
                 {33, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modulo);
        CExtComboBox* combo = list.m_comboModulo;
        int index = -1;
        // The module is looked up by the item's data, not by its position, and index stays -1 when
        // the combo does not offer it.
        for (int i = 0; i < combo->GetCount(); ++i)
            if (long(int(combo->GetItemData(i))) == c.modulo)
                index = i;
        // A module missing from the combo is still tested, by setting it and loading directly, the
        // way a caller of the list would.
        if (index < 0) {
            list.SetIdModulo(c.modulo);
            list.OnEventLoad();
        } else {
            combo->SetCurSel(index);
            // Selecting an item from code does not emit activated, which Qt keeps for the user's
            // choice, so it is emitted here to make the list reload.
            emit combo->activated(index);
        }
        EXPECT_EQ(list.GetIdModulo(), c.modulo);
        EXPECT_EQ(column(list.List(), 0), c.ids);
    }
    // The flag texts of a row.
    list.SetIdModulo(4);
    // The loop ended on a module with no rows, so module 4 is loaded again before its rows are
    // read.
    list.OnEventLoad();
    // Row 13 is causal 700, which has just the fixture's columns and so shows the texts of unset
    // flags. Row 4 below is the seeded causal 101, after 15, 28, 42 and 45.
    EXPECT_EQ(list.List().GetItemText(13, 1), "DISTINTA E MAGAZZINO");
    EXPECT_EQ(list.List().GetItemText(13, 3), "");
    EXPECT_EQ(list.List().GetItemText(13, 7), "Vendita");
    EXPECT_EQ(list.List().GetItemText(13, 16), "No");
    EXPECT_EQ(list.List().GetItemText(4, 3), "Scarico");
    EXPECT_EQ(list.List().GetItemText(4, 21), "Presente");
}

TEST_F(Causals, TheNumberingPageTakesACounterOnceAndWritesUnderTheNewCausal) {
    progressivo("BOLLE", kAlfa, 2026, 7, "B");
    sql("INSERT INTO PROGRESSIVO_MODULO (ID_PROGRESSIVO, ID_MODULO) VALUES ('BOLLE', 6)");
    // Arms a handler for the next counter list, which selects BOLLE and presses OK. It must run
    // before OnNuovo() opens that list, and again before each further opening.
    auto pick = [] {
        whenShown<CDlgListaProgressivo>([](CDlgListaProgressivo* list) {
            for (int row = 0; row < list->List().GetItemCount(); ++row)
                if (list->List().GetItemText(row, 0) == "BOLLE")
                    list->List().SelectItem(row, true);
            click(list, IDOK);
        });
    };
    const long id = Insert(6, [&](CDlgCausale& form) {
        CChildProgressivoCausale* page = form.m_pChildProgressivi;
        pick();
        page->OnNuovo();
        EXPECT_EQ(column(*page->m_List, 0), QStringList({"BOLLE"}));
        EXPECT_EQ(page->m_List->GetItemText(0, 1), "B");
        EXPECT_EQ(page->m_List->GetItemText(0, 2), "7");
        EXPECT_EQ(page->m_List->GetItemText(0, 3), "Si");
        // Choosing the same counter again must be refused with a message, leaving the page with
        // its single row.
        pick();
        page->OnNuovo();
        EXPECT_EQ(m_boxes.LastText(),
                  "ATTENZIONE!\n\nIl progressivo BOLLE è già associato a questa causale.\n"
                  "Impossibile associare lo stesso progressivo più di una volta alla\nstessa "
                  "causale\n");
        EXPECT_EQ(page->m_List->GetItemCount(), 1);
    });
    ASSERT_GT(id, 0);
    // The new causal has no id while its page is being filled, so the link can only be written
    // once the causal is saved. The row must carry that id together with year 2026 and company 1,
    // which is Alfa.
    EXPECT_EQ(
        rows("SELECT ID_PROGRESSIVO, ANNO_PROGRESSIVO, ID_CAUSALE, ID_SOCIETA FROM PROGRESSIVO_CAUSALE WHERE "
             "ID_PROGRESSIVO = 'BOLLE'"),
        QStringList({QStringLiteral("BOLLE|2026|%1|1").arg(id)}));
}

// The causal has three links that differ by company or year. The page shows and rewrites only the
// one of Alfa for 2026, so removing it there must leave 1|2025 and 2|2026 in the table.
TEST_F(Causals, ModifyRewritesOnlyTheLinksOfItsCompanyAndTheCurrentYear) {
    causale(600, "DDT", {6});
    progressivo("DDT", kAlfa, 2026);
    progressivo("DDT", kAlfa, 2025);
    progressivo("DDT", kBeta, 2026);
    legame("DDT", 600, kAlfa, 2026);
    legame("DDT", 600, kAlfa, 2025);
    legame("DDT", 600, kBeta, 2026);
    auto form = Form(eOperationModify, 6, 600);
    CChildProgressivoCausale* page = form->m_pChildProgressivi;
    EXPECT_EQ(page->m_editNome->text(), "Alfa");
    // One row out of three links: those of the other year and the other company are filtered out
    // at load.
    ASSERT_EQ(page->m_List->GetItemCount(), 1);
    page->m_List->SelectItem(0, true);
    page->OnElimina();
    click(form.get(), IDOK);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(rows("SELECT ID_SOCIETA, ANNO_PROGRESSIVO FROM PROGRESSIVO_CAUSALE ORDER BY 1, 2"),
              QStringList({"1|2025", "2|2026"}));
}

TEST_F(Causals, AFailureInTheAccountingPageLeavesNoRowOfTheNewCausal) {
    progressivo("BOLLE", kAlfa, 2026);
    // A Firebird trigger that raises an exception makes any insert into the account rows fail. By
    // then the save has other rows of the new causal to undo, which is what the counts below
    // check.
    sql("CREATE EXCEPTION E_PROVA_GUASTO 'guasto'");
    sql("CREATE TRIGGER T_PROVA_GUASTO FOR CONTO_CAUSALE_MAGAZZINO BEFORE INSERT AS BEGIN EXCEPTION "
        "E_PROVA_GUASTO; END");
    // These two tables already hold seeded rows, so their counts are taken beforehand; the link
    // tables start empty and are compared with "0".
    const QString causali = text("SELECT COUNT(*) FROM CAUSALE");
    const QString membri = text("SELECT COUNT(*) FROM CAUSALE_MODULO");
    auto form = Form(eOperationInsert, 4);
    form->m_editDescrizione->setText("NUOVA");
    form->m_editTipoDocumento->setText("DDT");
    form->m_chkModuloBanco->setChecked(true);
    // Adds the counter straight to the page, without the picking list, so the save also has a link
    // to write.
    form->m_pChildProgressivi->AggiungiProgressivo("BOLLE", " ", "1", false);
    CChildCausaleMagazzinoContabilita* conti = form->m_pChildContabilita;
    conti->m_chkMovimenta->click();
    // The account row needs its side and its amount, otherwise the page would have nothing to
    // insert and the trigger would not fire.
    ASSERT_EQ(conti->m_List->EditItemText(0, 1, "DARE"), 1);
    ASSERT_EQ(conti->m_List->EditItemText(0, 2, "Totale netto"), 1);
    click(form.get(), IDOK);
    EXPECT_TRUE(form->isVisible());
    // One box only, carrying the database error; the form stays open with what the user typed.
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains("guasto")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(text("SELECT COUNT(*) FROM CAUSALE"), causali);
    EXPECT_EQ(text("SELECT COUNT(*) FROM CAUSALE_MODULO"), membri);
    EXPECT_EQ(text("SELECT COUNT(*) FROM PROGRESSIVO_CAUSALE"), "0");
    EXPECT_EQ(text("SELECT COUNT(*) FROM CAUSALE_MAGAZZINO_CONTABILITA"), "0");
    // The failed save must also end its transaction, or later work on this connection would run
    // inside it.
    EXPECT_FALSE(db().IsInTransaction());
    // The form must not keep the id of a causal that was rolled back, since no such row exists.
    EXPECT_EQ(form->GetId(), -1);
}

TEST_F(Causals, TheAccountsAndAccountingCausalChosenOnANewCausalAreStored) {
    // Only the second account row is filled in, and only that one may be stored. Row 1 is
    // warehouse account 2, "AVERE" becomes A and "Totale IVA" becomes 2, which gives the id
    // followed by 10|2|A|2.
    const long id = Insert(4, [&](CDlgCausale& form) {
        CChildCausaleMagazzinoContabilita* conti = form.m_pChildContabilita;
        conti->m_chkMovimenta->click();
        conti->SetIdCausaleContabilita(901);
        // A failing ASSERT in a lambda leaves only the lambda, so Insert() would still click OK;
        // the checks after it have to catch the result.
        ASSERT_EQ(conti->m_List->EditItemText(1, 1, "AVERE"), 1);
        ASSERT_EQ(conti->m_List->EditItemText(1, 2, "Totale IVA"), 1);
    });
    ASSERT_GT(id, 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT F_MOVIMENTA_CONTABILITA FROM CAUSALE WHERE ID = %1").arg(id)), "1");
    EXPECT_EQ(rows("SELECT ID_CAUSALE, ID_PIANO_DEI_CONTI, ID_CONTO_MAGAZZINO, F_DARE_AVERE, "
                   "ID_CONTO_IMPORTO_DOCUMENTO FROM CONTO_CAUSALE_MAGAZZINO"),
              QStringList({QStringLiteral("%1|10|2|A|2").arg(id)}));
    EXPECT_EQ(rows("SELECT ID_CAUSALE, ID_CAUSALE_CONTABILITA FROM CAUSALE_MAGAZZINO_CONTABILITA"),
              QStringList({QStringLiteral("%1|901").arg(id)}));
}

TEST_F(Causals, ACausalThatDocumentsUseIsNotDeletedAndTheMessageNamesTheTable) {
    causale(600, "USATA", {4});
    causale(601, "LIBERA", {4});
    progressivo("DDT", kAlfa, 2026);
    legame("DDT", 601, kAlfa, 2026);
    // This one row is what makes causal 600 undeletable; 601 has only a counter link, which does
    // not prevent its delete.
    sql("INSERT INTO DOCUMENTO (ID, ID_CAUSALE) VALUES (9000, 600)");
    CDlgListaCausale list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.SetIdModulo(4);
    list.show();
    // Looks the row up at each call, since a delete reloads the list and moves the rows. It gives
    // -1 when the id is no longer listed.
    auto rowOf = [&](const QString& id) { return column(list.List(), 0).indexOf(id); };

    list.List().SelectItem(rowOf("600"), true);
    // The answer is queued before the delete because the confirmation appears inside
    // OnEventDelete().
    m_boxes.Answer(IDYES);
    list.OnEventDelete();
    // Two boxes: the confirmation, answered yes, and then the refusal that names the table.
    ASSERT_EQ(m_boxes.Count(), 2);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nLa causale \"USATA\" non può essere eliminata perché è "
                                  "usata nella tabella DOCUMENTO.");
    EXPECT_GE(rowOf("600"), 0);
    EXPECT_EQ(text("SELECT COUNT(*) FROM CAUSALE WHERE ID = 600"), "1");

    // The refused causal is still selected, so the selection is cleared to leave 601 as the only
    // one to delete.
    list.List().UnselectAllItems();
    list.List().SelectItem(rowOf("601"), true);
    m_boxes.Answer(IDYES);
    list.OnEventDelete();
    // The count goes on from 2: only the confirmation was added, with no refusal after it.
    EXPECT_EQ(m_boxes.Count(), 3);
    EXPECT_LT(rowOf("601"), 0);
    EXPECT_EQ(text("SELECT COUNT(*) FROM CAUSALE WHERE ID = 601"), "0");
    // The link of 601 was the only one, so an empty table shows that the links are deleted
    // together with the causal.
    EXPECT_EQ(text("SELECT COUNT(*) FROM PROGRESSIVO_CAUSALE"), "0");
}

TEST_F(Causals, TheEmptiesPickerSaysItIsNotAvailableYet) {
    auto form = Form(eOperationInsert, 4);
    form->m_pChildVuoto->OnScegli();
    EXPECT_EQ(m_boxes.LastText(), "Funzione non ancora disponibile in questa versione.");
    // The id stays at -1, so a save after this message stores no linked causal.
    EXPECT_EQ(form->m_pChildVuoto->GetId(), -1);
}

// Combo 0 of the page feeds ID_CAUSALE_DISTINTA and combo 1 ID_CAUSALE_DISTINTA_AUTO. One is set
// from the combo, the other from the picking list, and a second save must turn both back to NULL.
TEST_F(Causals, TheLinkedCausalsOfThePagesAreStoredAndClearedToNull) {
    causale(800, "PRODUZIONE", {25});
    causale(801, "ALTRA", {4});
    sql("INSERT INTO CAUSALE_MOVIMENTO_DISTRIBUTORE (ID, DESCRIZIONE) VALUES (70, 'Carico cisterna')");
    const long id = Insert(4, [&](CDlgCausale& form) {
        CChildCausaleCausaleDistinta* distinta = form.m_pChildDistinta;
        // Collects the offered texts to check both their filter and their order: the "none" entry
        // first, then the descriptions alphabetically. ALTRA belongs only to module 4 and must not
        // appear.
        QStringList offered;
        for (int i = 0; i < distinta->m_combo[0]->GetCount(); ++i) {
            QString item;
            distinta->m_combo[0]->GetLBText(i, item);
            offered << item;
        }
        // The causals of the bill-of-materials module only (the seeded ones belong to every module).
        EXPECT_EQ(offered,
                  QStringList({"*** Nessuna causale associata ***", "CARICO DA FORNITORE", "DOCUMENTO DI TRASPORTO",
                               "FATTURA", "FATTURA ACCOMPAGNATORIA", "FATTURA DIFFERITA", "INVENTARIO INIZIALE",
                               "NOTA DI CREDITO",
                               "ORDINE A FORNITORE", "ORDINE DA CLIENTE", "PRECONTO", "PRODUZIONE",
                               "RESO A FORNITORE", "SCONTRINO SOSPESO"}));
        const int produzione = int(offered.indexOf("PRODUZIONE"));
        // Armed before OnScegli(1), which opens the list. The list must come up on module 25 even
        // though the form itself works in module 4.
        whenShown<CDlgListaCausale>([](CDlgListaCausale* list) {
            EXPECT_EQ(list->GetIdModulo(), 25);
            const int row = column(list->List(), 0).indexOf("800");
            list->List().UnselectAllItems();
            list->List().SelectItem(row, true);
            click(list, IDOK);
        });
        distinta->OnScegli(1);
        EXPECT_EQ(distinta->GetIdCausaleDistintaAuto(), 800);
        QString shown;
        distinta->m_combo[1]->GetLBText(distinta->m_combo[1]->GetCurSel(), shown);
        EXPECT_EQ(shown, "PRODUZIONE");
        distinta->m_combo[0]->SetCurSel(produzione);
        emit distinta->m_combo[0]->activated(produzione);
        CChildCausaleCausaleMovimentoDistributore* distributore = form.m_pChildDistributore;
        // Item 0 stands for no choice, so 1 is the first real movement, the one inserted with id
        // 70.
        distributore->m_combo->SetCurSel(1);
        emit distributore->m_combo->activated(1);
        distributore->m_chkCarburante->click();
    });
    ASSERT_GT(id, 0) << m_boxes.LastText().toStdString();
    const QString columns =
        QStringLiteral("SELECT ID_CAUSALE_DISTINTA, ID_CAUSALE_DISTINTA_AUTO, ID_CAUSALE_VUOTO, "
                       "ID_CAUSALE_MOV_DISTRIBUTORE, F_MOVIMENTA_CARBURANTE FROM CAUSALE WHERE ID = %1")
            .arg(id);
    // The empties page was left alone, so its column is NULL and not the -1 that its form uses for
    // no causal.
    EXPECT_EQ(rows(columns), QStringList({"800|800|<null>|70|1"}));

    auto form = Form(eOperationModify, 4, id);
    EXPECT_EQ(form->m_pChildDistinta->GetIdCausaleDistinta(), 800);
    form->m_pChildDistinta->OnCancella(0);
    form->m_pChildDistinta->OnCancella(1);
    form->m_pChildDistributore->m_combo->SetCurSel(0);
    emit form->m_pChildDistributore->m_combo->activated(0);
    click(form.get(), IDOK);
    // The four links are cleared to NULL, while the fuel flag keeps its 1 because its box was not
    // touched by this modify.
    EXPECT_EQ(rows(columns), QStringList({"<null>|<null>|<null>|<null>|1"}));
}

TEST_F(Causals, ViewShowsTheCausalReadOnlyAndWritesNothing) {
    causale(600, "SOLO VISTA", {4});
    auto form = Form(eOperationView, 4, 600);
    EXPECT_EQ(form->m_editDescrizione->text(), "SOLO VISTA");
    // Either way of blocking the field is accepted: read-only or disabled.
    EXPECT_TRUE(form->m_editDescrizione->isReadOnly() || !form->m_editDescrizione->isEnabled());
    EXPECT_FALSE(form->m_chkFornitoreObbligatorio->isEnabled());
    EXPECT_FALSE(form->m_pChildProgressivi->m_btnNuovo->isEnabled());
    // setText() changes a locked field from code, so the form now differs from the row. OK must
    // close it without writing, and the description stays "SOLO VISTA".
    form->m_editDescrizione->setText("CAMBIATA");
    click(form.get(), IDOK);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(text("SELECT DESCRIZIONE FROM CAUSALE WHERE ID = 600"), "SOLO VISTA");
}

TEST_F(Causals, MandatoryAndOptionalFieldsHaveTheirColoursOutsideView) {
    auto form = Form(eOperationInsert, 4);
    // Reads the background from the widget's palette, so the colour must be set there for these
    // checks to see it.
    const auto base = [](QWidget* w) { return w->palette().color(QPalette::Base); };
    EXPECT_EQ(base(form->m_editDescrizione), QColor(255, 255, 255));
    EXPECT_EQ(base(form->m_editTipoDocumento), QColor(255, 255, 255));
    EXPECT_EQ(base(form->m_editReport), QColor(193, 253, 157));
    EXPECT_EQ(base(form->m_editNoteReport), QColor(193, 253, 157));
    EXPECT_EQ(base(form->m_pChildDistinta->m_combo[0]), QColor(230, 247, 179));
    EXPECT_EQ(base(form->m_pChildDistributore->m_combo), QColor(230, 247, 179));
    EXPECT_EQ(base(form->m_pChildVuoto->m_editDescrizione), QColor(230, 247, 179));
    // The pages in their order.
    QStringList titles;
    // Titles are read by position, so the comparison fixes the order of the pages as well as their
    // names.
    for (int i = 0; i < form->m_tabCtrl->GetItemCount(); ++i) {
        QString title;
        form->m_tabCtrl->GetPageTitle(i, title);
        titles << title;
    }
    EXPECT_EQ(titles, QStringList({"Progressivi", "Scadenzario", "Contabilità", "Causale distinta",
                                   "Causale vuoti", "Distributore"}));
}
