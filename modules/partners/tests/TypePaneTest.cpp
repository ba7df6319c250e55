// The partner card's type pane over a private database: the ticks of the partner types, saved
// together or not at all, a new type through its form, and the deletion of a type, which takes
// it from every partner.
#include "partners/partners/CChildAziendaTipo.h"
#include "partners/partners/CDlgTipoAzienda.h"

#include "CommercialFixture.h"
#include "WhenShown.h"
#include "controls/CDorvoListCtrl.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Types 101 "FORNITORE ABITUALE", 102 "CLIENTE ESTERO", 103 "RIVENDITORE"; partner 900 without
// types, 901 of types 101 and 103, 902 of type 103.
class TypePane : public CommercialFixture {
protected:
    // The base setup runs first because the statements below need its database. Overriding without
    // that call would skip it.
    void SetUp() override {
        CommercialFixture::SetUp();
        // Tests compare the whole list and count its rows, so the table must hold exactly the
        // three types inserted next.
        sql("DELETE FROM TIPO_AZIENDA");
        sql("INSERT INTO TIPO_AZIENDA (ID, DESCRIZIONE) VALUES (101, 'FORNITORE ABITUALE')");
        sql("INSERT INTO TIPO_AZIENDA (ID, DESCRIZIONE) VALUES (102, 'CLIENTE ESTERO')");
        sql("INSERT INTO TIPO_AZIENDA (ID, DESCRIZIONE) VALUES (103, 'RIVENDITORE')");
        for (int id : {900, 901, 902})
            db().ExecuteSQL("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (?, 'P')", {id});
        // Type 103 ends up with two partners and 101 with one, which gives the deletion test both
        // a plural and a singular count.
        sql("INSERT INTO AZIENDA_TIPO (ID_AZIENDA, ID_TIPO_AZIENDA) VALUES (901, 101)");
        sql("INSERT INTO AZIENDA_TIPO (ID_AZIENDA, ID_TIPO_AZIENDA) VALUES (901, 103)");
        sql("INSERT INTO AZIENDA_TIPO (ID_AZIENDA, ID_TIPO_AZIENDA) VALUES (902, 103)");
    }
    // The partner and the update right are set before Create, so the pane has both when it is
    // built. A test may call this twice; the panes then share m_host.
    CChildAziendaTipo* open(long id) {
        auto* pane = new CChildAziendaTipo(&m_host, &db());
        pane->SetIdAzienda(id);
        pane->EnableUpdate(true);
        pane->Create(CChildAziendaTipo::IDD, &m_host);
        m_host.show();
        return pane;
    }
    // "name+" for a ticked row, "name" for the others, in list order.
    static QStringList ticks(CChildAziendaTipo* pane) {
        QStringList out;
        // For partner 901 as set up this gives "CLIENTE ESTERO", "FORNITORE ABITUALE+",
        // "RIVENDITORE+".
        for (int row = 0; row < pane->m_list->GetItemCount(); ++row)
            out << pane->m_list->GetItemText(row, 0) + (pane->m_list->GetCheck(row) ? "+" : "");
        return out;
    }
    // Changes only the list; the table follows when m_btnModifica is clicked to save. A name that
    // matches no row is passed over silently.
    static void tick(CChildAziendaTipo* pane, const QString& name, bool on) {
        for (int row = 0; row < pane->m_list->GetItemCount(); ++row)
            if (pane->m_list->GetItemText(row, 0) == name)
                pane->m_list->SetCheck(row, on ? 1 : 0);
    }
    // Selection is separate from the tick: m_btnElimina acts on the selected row, ticked or not.
    static void select(CChildAziendaTipo* pane, const QString& name) {
        for (int row = 0; row < pane->m_list->GetItemCount(); ++row)
            if (pane->m_list->GetItemText(row, 0) == name)
                pane->m_list->SelectItem(row, true);
    }
    // Reads the rows of all partners, so a save that touched another partner would show. Sorting
    // on both columns makes the result independent of insertion order.
    QStringList stored() {
        return rows("SELECT ID_AZIENDA, ID_TIPO_AZIENDA FROM AZIENDA_TIPO ORDER BY 1, 2");
    }

    QDialog m_host;
};

TEST_F(TypePane, TicksShowTheStoredTypesAndSaveTogether) {
    CChildAziendaTipo* pane = open(900);
    // The order is by description, not by ID: 102, 101, 103.
    EXPECT_EQ(ticks(pane), QStringList({"CLIENTE ESTERO", "FORNITORE ABITUALE", "RIVENDITORE"}));
    EXPECT_FALSE(pane->m_list->isEnabled()) << "no ticks outside editing";
    EXPECT_FALSE(pane->m_btnAggiungi->isEnabled());
    // The same button starts editing on one click and saves on the next.
    pane->m_btnModifica->click();
    EXPECT_TRUE(pane->m_list->isEnabled());
    pane->m_btnModifica->click();
    EXPECT_EQ(stored(), QStringList({"901|101", "901|103", "902|103"})) << "none ticked: no rows";

    CChildAziendaTipo* other = open(901);
    EXPECT_EQ(ticks(other), QStringList({"CLIENTE ESTERO", "FORNITORE ABITUALE+", "RIVENDITORE+"}));
    QList<DWORD> ids;
    other->GetTipoAzienda(ids);
    EXPECT_EQ(ids, QList<DWORD>({101, 103}));
    other->m_btnModifica->click();
    // From 101 and 103, this drops 103, adds 102 and keeps 101. Partner 902 must keep its own 103.
    tick(other, "RIVENDITORE", false);
    tick(other, "CLIENTE ESTERO", true);
    other->m_btnModifica->click();
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_FALSE(other->IsEditing());
    EXPECT_EQ(stored(), QStringList({"901|101", "901|102", "902|103"}));

    // An insert the database refuses leaves the ticks stored before, and the pane editing.
    sql("CREATE EXCEPTION E_PROVA_TIPO 'tipo rifiutato'");
    // Only inserts of type 103 are refused; deletes and other types still pass. The save below
    // wants 102 and 103 in place of 101, so without a rollback partner 901 could lose rows it had.
    sql("CREATE TRIGGER T_PROVA_TIPO FOR AZIENDA_TIPO BEFORE INSERT AS BEGIN "
        "IF (NEW.ID_TIPO_AZIENDA = 103) THEN EXCEPTION E_PROVA_TIPO; END");
    other->m_btnModifica->click();
    tick(other, "RIVENDITORE", true);
    tick(other, "FORNITORE ABITUALE", false);
    other->m_btnModifica->click();
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains("tipo rifiutato")) << m_boxes.LastText().toStdString();
    EXPECT_TRUE(other->IsEditing());
    EXPECT_EQ(stored(), QStringList({"901|101", "901|102", "902|103"}));

    // Annulla only leaves editing.
    other->m_btnAnnulla->click();
    EXPECT_FALSE(other->IsEditing());
    // The list keeps the unsaved ticks, 102 and 103, while the table still holds 101 and 102.
    EXPECT_EQ(ticks(other), QStringList({"CLIENTE ESTERO+", "FORNITORE ABITUALE", "RIVENDITORE+"}));
}

TEST_F(TypePane, AggiungiAddsATypeAndShowsTheStoredTicksAgain) {
    CChildAziendaTipo* pane = open(901);
    pane->m_btnModifica->click();
    tick(pane, "CLIENTE ESTERO", true);
    // The handler is registered before the click that opens the form. If IDOK leaves the form
    // open, the failure is recorded without stopping, and IDCANCEL closes it so the test can go
    // on.
    whenShown<CDlgCodice>([this](CDlgCodice* form) {
        form->m_editNome->setText("AGENZIA");
        click(form, IDOK);
        if (form->isVisible()) {
            ADD_FAILURE() << "the form stayed open: " << m_boxes.LastText().toStdString();
            click(form, IDCANCEL);
        }
    });
    pane->m_btnAggiungi->click();
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // The list is read again from the database: the unsaved tick on "CLIENTE ESTERO" is gone, and
    // the new type appears unticked in its sorted place.
    EXPECT_EQ(ticks(pane), QStringList({"AGENZIA", "CLIENTE ESTERO", "FORNITORE ABITUALE+", "RIVENDITORE+"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TIPO_AZIENDA WHERE DESCRIZIONE = 'AGENZIA'"), 1);
}

TEST_F(TypePane, EliminaSaysHowManyPartnersLoseTheType) {
    CChildAziendaTipo* pane = open(900);
    pane->m_btnModifica->click();
    pane->m_btnElimina->click();
    EXPECT_EQ(m_boxes.Count(), 0) << "nothing selected, nothing asked";

    select(pane, "RIVENDITORE");
    // The reply is set before the click, since the question is asked during it.
    m_boxes.Answer(IDNO);
    pane->m_btnElimina->click();
    ASSERT_EQ(m_boxes.Count(), 1);
    // The two are 901 and 902; the partner on show, 900, has no types.
    EXPECT_EQ(m_boxes.LastText(),
              "Il tipo \"RIVENDITORE\" è usato da 2 soggetti: eliminandolo lo si toglie a tutti i "
              "soggetti, non solo a questo.\n\nEliminare l'elemento selezionato ?");
    // The mask isolates the default-button bits of the message box type; the second button is No.
    EXPECT_EQ(m_boxes.Requests().last().type & 0xF00, unsigned(MB_DEFBUTTON2));
    EXPECT_EQ(stored(), QStringList({"901|101", "901|103", "902|103"}));
    EXPECT_EQ(pane->m_list->GetItemCount(), 3);

    // The row is still selected after the refusal, so it is not selected again.
    m_boxes.Answer(IDYES);
    pane->m_btnElimina->click();
    // The deletion is stored at once, without the saving click on m_btnModifica, and removes the
    // type from both partners.
    EXPECT_EQ(stored(), QStringList({"901|101"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TIPO_AZIENDA WHERE ID = 103"), 0);
    EXPECT_EQ(ticks(pane), QStringList({"CLIENTE ESTERO", "FORNITORE ABITUALE"}));

    // Only 901 uses type 101, so the message takes the singular "soggetto".
    select(pane, "FORNITORE ABITUALE");
    m_boxes.Answer(IDNO);
    pane->m_btnElimina->click();
    EXPECT_TRUE(m_boxes.LastText().startsWith("Il tipo \"FORNITORE ABITUALE\" è usato da 1 soggetto:"))
        << m_boxes.LastText().toStdString();
}

} // namespace
