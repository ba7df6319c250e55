// The causals of the site movements through their list and form as a user drives them: the
// description they need, capitals and the model as typed, the five flags, the new causal on
// top, the silent commands without a row, and a delete refused or finding nothing.
#include "advertising/tables/CDlgCausaleMovimentoImpianto.h"
#include "advertising/tables/CDlgListaCausaleMovimentoImpianto.h"

#include "SiteFormFixture.h"
#include "framework/lists/CDorvoListDialogCore.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

const char* const kFlags[] = {"F_QUANTITA_EVASA", "F_QUANTITA_DA_EVADERE", "F_PREZZO", "F_STATO",
                              "F_MOVIMENTA_PRENOTAZIONI"};

class SiteCausals : public SiteFormFixture {
protected:
    std::unique_ptr<CDlgListaCausaleMovimentoImpianto> open() {
        auto list = std::make_unique<CDlgListaCausaleMovimentoImpianto>(nullptr, &db());
        list->SetOperation(eOperationList);
        list->show();
        return list;
    }
    void causal(long id, const char* text, const char* model) {
        db().ExecuteSQL(
            "INSERT INTO CAUSALE_MOVIMENTO_IMPIANTO (ID, DESCRIZIONE, MODELLO, F_QUANTITA_EVASA, "
            "F_QUANTITA_DA_EVADERE, F_PREZZO, F_STATO, F_MOVIMENTA_PRENOTAZIONI) VALUES (?, ?, ?, 0, 0, "
            "0, 0, 0)",
            {qlonglong(id), QString(text), QString(model)});
    }
    // "DESCRIZIONE|MODELLO|five flags" of every causal, by description.
    QStringList stored() {
        return rows(
            "SELECT DESCRIZIONE, MODELLO, F_QUANTITA_EVASA, F_QUANTITA_DA_EVADERE, F_PREZZO, F_STATO, "
            "F_MOVIMENTA_PRENOTAZIONI FROM CAUSALE_MOVIMENTO_IMPIANTO ORDER BY DESCRIZIONE");
    }
    static void setFlags(CDlgTabella* form, const QList<bool>& on) {
        for (int i = 0; i < 5; ++i)
            form->Check(kFlags[i])->setChecked(on.at(i));
    }
};

} // namespace

// A causal without description is refused, the focus on the description; then the causal is
// stored in capitals with its model as typed and its flags, shown first in the list with its
// seven columns, and modified flag by flag.
TEST_F(SiteCausals, TheFormStoresTheDescriptionInCapitalsTheModelAsTypedAndTheFlags) {
    causal(101, "AFFITTO", "fattura");
    causal(102, "ZAINO", "ordine");
    auto list = open();
    CDorvoListCtrl& lines = list->List();
    EXPECT_EQ(list->windowTitle(), QString("Gestione causali movimento impianto"));
    ASSERT_EQ(lines.GetColumnCount(), 7);
    EXPECT_EQ(column(lines, 0), QStringList({"AFFITTO", "ZAINO"}));
    EXPECT_EQ(lines.GetItemText(0, 1), QString("fattura"));
    EXPECT_EQ(lines.GetItemText(0, 2), QString("No"));

    whenShown<CDlgCausaleMovimentoImpianto>([&](CDlgCausaleMovimentoImpianto* form) {
        EXPECT_EQ(form->windowTitle(), QString("Inserisci causale movimento impianto"));
        for (const char* flag : kFlags)
            EXPECT_FALSE(form->Check(flag)->isChecked()) << flag;
        typeInto(form->Edit("MODELLO"), "Contratto.xml");
        click(form, IDOK);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE\nSpecificare la descrizione."));
        EXPECT_EQ(m_boxes.Requests().last().type & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
        EXPECT_EQ(form->focusWidget(), form->Edit("DESCRIZIONE"));
        typeInto(form->Edit("DESCRIZIONE"), "noleggio");
        // Quantity fulfilled, price and bookings: the order of the columns is another.
        setFlags(form, {true, false, true, false, true});
        EXPECT_FALSE(confirmStaysOpen(form)) << m_boxes.LastText().toStdString();
        EXPECT_GT(form->GetId(), 0);
    });
    click(list.get(), CDorvoListDialogCore::IDC_NEW);
    EXPECT_EQ(stored(), QStringList({"AFFITTO|fattura|0|0|0|0|0", "NOLEGGIO|Contratto.xml|1|0|1|0|1",
                                     "ZAINO|ordine|0|0|0|0|0"}));
    ASSERT_EQ(lines.GetItemCount(), 3);
    QStringList first;
    for (int c = 0; c < 7; ++c)
        first << lines.GetItemText(0, c);
    EXPECT_EQ(first, QStringList({"NOLEGGIO", "Contratto.xml", "No", "Si", "Si", "No", "Si"}))
        << "the new causal on top";
    EXPECT_TRUE(lines.IsItemSelected(0));

    // Modify: the form shows what is stored; every flag turned.
    whenShown<CDlgCausaleMovimentoImpianto>([&](CDlgCausaleMovimentoImpianto* form) {
        EXPECT_EQ(form->Edit("DESCRIZIONE")->text(), QString("NOLEGGIO"));
        EXPECT_EQ(form->Edit("MODELLO")->text(), QString("Contratto.xml"));
        EXPECT_TRUE(form->Check("F_PREZZO")->isChecked());
        setFlags(form, {false, true, false, true, false});
        typeInto(form->Edit("MODELLO"), "Ordine");
        EXPECT_FALSE(confirmStaysOpen(form)) << m_boxes.LastText().toStdString();
        EXPECT_EQ(form->GetCausale().Get_F_STATO(), 1);
    });
    click(list.get(), CDorvoListDialogCore::IDC_UPDATE);
    EXPECT_EQ(stored().value(1), QString("NOLEGGIO|Ordine|0|1|0|1|0"));
    first.clear();
    for (int c = 0; c < 7; ++c)
        first << lines.GetItemText(0, c);
    EXPECT_EQ(first, QStringList({"NOLEGGIO", "Ordine", "Si", "No", "No", "Si", "No"}));

    // The load keeps the order read; "Aggiorna" sorts by the list's column, each causal once.
    click(list.get(), CDorvoListDialogCore::IDC_REFRESH);
    EXPECT_EQ(column(lines, 0), QStringList({"AFFITTO", "NOLEGGIO", "ZAINO"}));
}

// Modify, show and delete without a selected row do nothing and say nothing.
TEST_F(SiteCausals, CommandsWithoutASelectedRowAreSilent) {
    causal(1, "AFFITTO", "");
    auto list = open();
    list->List().UnselectAllItems();
    for (int command :
         {CDorvoListDialogCore::IDC_UPDATE, CDorvoListDialogCore::IDC_VIEW, CDorvoListDialogCore::IDC_DELETE})
        click(list.get(), command);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(stored().size(), 1);
}

// Delete: only Yes deletes; a causal a movement uses is kept with the message naming the
// movements; one gone meanwhile is reported, and so is its modify.
TEST_F(SiteCausals, DeleteAndModifyOfACausalInUseOrGone) {
    causal(1, "AFFITTO", "");
    causal(2, "USATA", "");
    causal(3, "SPARITA", "");
    sql("INSERT INTO MOVIMENTO_IMPIANTO (ID, ID_CAUSALE_MOVIMENTO_IMPIANTO) VALUES (1, 2)");
    auto list = open();
    CDorvoListCtrl& lines = list->List();
    ASSERT_EQ(column(lines, 0), QStringList({"AFFITTO", "SPARITA", "USATA"}));

    selectOnly(list.get(), 0);
    m_boxes.Answer(IDNO);
    click(list.get(), CDorvoListDialogCore::IDC_DELETE);
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(), QString("Eliminare l'elemento selezionato?"));
    EXPECT_EQ(m_boxes.Requests().first().type & (MB_ICONMASK | MB_DEFMASK),
              UINT(MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_EQ(stored().size(), 3);

    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    selectOnly(list.get(), 2);
    click(list.get(), CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(m_boxes.LastText(),
              QString("ATTENZIONE!\n\nL'elemento selezionato non può essere eliminato perché "
                      "è usato nella tabella MOVIMENTO_IMPIANTO."));
    EXPECT_EQ(lines.GetItemCount(), 3);

    // Gone from another workstation while its form is open (gone before, it never opens).
    m_boxes.Clear();
    selectOnly(list.get(), 1);
    bool stayedOpen = false;
    whenShown<CDlgCausaleMovimentoImpianto>([&](CDlgCausaleMovimentoImpianto* form) {
        sql("DELETE FROM CAUSALE_MOVIMENTO_IMPIANTO WHERE ID = 3");
        typeInto(form->Edit("DESCRIZIONE"), "nuova");
        stayedOpen = confirmStaysOpen(form);
    });
    click(list.get(), CDorvoListDialogCore::IDC_UPDATE);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(m_boxes.Count(), 2);
    EXPECT_EQ(m_boxes.Requests().first().text,
              "ATTENZIONE!!\n\nL'elemento che si sta modificando non è più presente nella base dati.");
    EXPECT_EQ(stored().size(), 2);

    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    click(list.get(), CDorvoListDialogCore::IDC_DELETE);
    ASSERT_EQ(m_boxes.Count(), 2);
    EXPECT_EQ(m_boxes.LastText(), QString("Impossibile eseguire l'eliminazione: elemento non trovato"));
    EXPECT_EQ(lines.GetItemCount(), 3);

    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    selectOnly(list.get(), 0);
    click(list.get(), CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(m_boxes.Count(), 1) << m_boxes.LastText().toStdString();
    EXPECT_EQ(column(lines, 0), QStringList({"SPARITA", "USATA"}));
    EXPECT_EQ(stored().size(), 1);
}
