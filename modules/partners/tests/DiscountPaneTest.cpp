// The partner card's discounts pane over a private database: the partner's one AZIENDA_SCONTO
// row, the band modes of the configuration, the band fields the configuration leaves, the agent
// and the agent's commission as the tables store rates.
#include "partners/partners/CChildAziendaScontoInfo.h"
#include "partners/tables/CDlgListaSconti.h"
#include "partners/tables/CDlgScontisticaClienteCategoria.h"

#include "CommercialFixture.h"
#include "WhenShown.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoListCtrl.h"
#include "platform/LocaleService.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>

namespace {

// Price lists "L'1" and "L2", bands "F'1" (10, 5, 0, 0; commission 3) and "F2", agents 50 Rossi
// Ugo and 51 Bianchi Eva; partner 900 without terms, 901 with "F'1", "L'1" and agent 50.
class DiscountPane : public CommercialFixture {
protected:
    // Partner 901's terms point at a band, a list and an agent inserted just before, while 900
    // gets no AZIENDA_SCONTO row, so tests can tell a first save from an update. Tests that need
    // another configuration overwrite these keys before they call open().
    void SetUp() override {
        CommercialFixture::SetUp();
        // The doubled quote is SQL escaping, so the stored key is L'1. Keys with an apostrophe,
        // here and in band F'1, would break a statement that pasted them in as text, so loading
        // and saving them exercises the parameter binding.
        sql("INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('L''1', 'INGROSSO')");
        sql("INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('L2', 'DETTAGLIO')");
        sql("INSERT INTO SCONTO (ID, DESCRIZIONE, SCONTO_1, SCONTO_2, SCONTO_3, SCONTO_4, PROVVIGIONE) "
            "VALUES "
            "('F''1', 'RIVENDITORI', '10', '5', '0', '0', '3')");
        sql("INSERT INTO SCONTO (ID, DESCRIZIONE, SCONTO_1, SCONTO_2, SCONTO_3, SCONTO_4, PROVVIGIONE) "
            "VALUES "
            "('F2', 'PRIVATI', '2', '0', '0', '0', '0')");
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (50, 'Rossi', 'Ugo')");
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (51, 'Bianchi', 'Eva')");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (900, 'ACME')");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (901, 'BETA')");
        sql("INSERT INTO AZIENDA_SCONTO (ID_AZIENDA, ID_SCONTO, ID_LISTINO, ID_AGENTE, PROVVIGIONE) VALUES "
            "(901, 'F''1', 'L''1', 50, '1.5')");
        // Mode 1 gives a partner one band chosen from the list. The band mode test overwrites this
        // with 2 and 0.
        config("magazzino/fascesconto", "1");
        config("precisione/sconti", "2");
        // With 1 the band can be changed in the card. The last part of the test on the number of
        // discounts sets it to 0 and expects the band combo and its button to stay disabled.
        config("magazzino/modificafascesconto", "1");
    }
    void config(const char* key, const QString& value) {
        // UPDATE OR INSERT with MATCHING (CHIAVE) replaces the row of an existing key, so a test
        // can call this again over a value from SetUp without leaving two rows for one key.
        db().ExecuteSQL(
            "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)",
            {QString::fromLatin1(key), value});
    }
    // Builds a pane the way its host would: partner, operation and update flag are set before
    // Create, and the tests read the loaded fields as soon as this returns. Update is enabled for
    // the view operation alone; with eOperationInsert there is no Modifica cycle. The pane is a
    // child of m_host, which deletes it unless the test does so first.
    CChildAziendaScontoInfo* open(long id, EDorvoWindowOperation operation = eOperationView) {
        auto* pane = new CChildAziendaScontoInfo(&m_host, &db());
        pane->SetSoggetto(id, QStringLiteral("SOGGETTO %1").arg(id));
        pane->SetOperation(operation);
        pane->EnableUpdate(operation == eOperationView);
        pane->Create(CChildAziendaScontoInfo::IDD, &m_host);
        // A child widget counts as visible only while its ancestors are shown, so without this the
        // isVisible() check on Modifica would pass for the wrong reason.
        m_host.show();
        return pane;
    }
    static QStringList items(QComboBox* combo) {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    // Chooses an item as an operator would. setCurrentIndex does not emit activated, which Qt
    // keeps for user interaction, so the signal is emitted by hand for slots connected to it. A
    // failed ASSERT_GE leaves this helper but not the calling test, which then goes on with the
    // old selection.
    static void pick(QComboBox* combo, const QString& text) {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // Reads the band fields in order: four discounts, then the band's commission, so band F'1
    // gives 10, 5, 0, 0, 3. The invariant locale keeps the text independent of the machine's
    // decimal separator.
    static QStringList shown(CChildAziendaScontoInfo* pane) {
        QStringList out;
        for (CDecimalPercentageEdit* edit : pane->m_editFascia)
            out << edit->Get_Number().ToString(LOCALE_INVARIANT);
        return out;
    }
    // Returns one string per row, columns joined by '|' and nulls written as <null>. Ordering by
    // partner puts 900 first and 901 last, which the calls to terms().first() and terms().last()
    // rely on.
    QStringList terms() {
        return rows("SELECT ID_AZIENDA, ID_SCONTO, ID_LISTINO, ID_AGENTE, PROVVIGIONE FROM AZIENDA_SCONTO "
                    "ORDER BY 1");
    }

    // As a member of the derived fixture it is destroyed before the members of CommercialFixture,
    // so panes still open at the end of a test go before the base part does.
    QDialog m_host;
};

TEST_F(DiscountPane, APartnerWithoutTermsShowsNoneAndSavingMakesItsOneRow) {
    CChildAziendaScontoInfo* pane = open(900);
    EXPECT_EQ(pane->m_comboListino->currentText(), "*** UFF - LISTINO UFFICIALE ***");
    EXPECT_EQ(pane->m_comboFascia->currentText(), "*** Nessuna fascia sconto ***");
    EXPECT_EQ(pane->m_comboAgente->currentText(), "*** Nessun agente assegnato ***");
    EXPECT_EQ(items(pane->m_comboListino),
              QStringList({"*** UFF - LISTINO UFFICIALE ***", "L'1 - INGROSSO", "L2 - DETTAGLIO"}));
    // Agents are shown as name then surname, and Bianchi comes before Rossi although Rossi was
    // inserted first with the lower ID.
    EXPECT_EQ(items(pane->m_comboAgente),
              QStringList({"*** Nessun agente assegnato ***", "Eva Bianchi", "Ugo Rossi"}));
    EXPECT_EQ(shown(pane), QStringList({"0", "0", "0", "0", "0"}));
    EXPECT_FALSE(pane->m_comboFascia->isEnabled()) << "read-only until Modifica";

    // Modifica works as a toggle: the first click opens editing, the second saves and closes it.
    // The pair is repeated below because the first save has to create the row of partner 900 and
    // the second has to find it again; a second insert would show up as an extra line in terms().
    pane->m_btnModifica->click();
    pane->m_btnModifica->click();
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_FALSE(pane->IsEditing());
    pane->m_btnModifica->click();
    pane->m_btnModifica->click();
    // A new row gets nulls for the three unchosen keys but 0 for the commission, and the row of
    // 901 is untouched.
    EXPECT_EQ(terms(), QStringList({"900|<null>|<null>|<null>|0", "901|F'1|L'1|50|1.5"}));

    // Band, price list and agent as chosen, keys with apostrophes bound as they are.
    pane->m_btnModifica->click();
    pick(pane->m_comboFascia, "F'1 - RIVENDITORI");
    // Choosing the band fills the fields at once, before anything is saved.
    EXPECT_EQ(shown(pane), QStringList({"10", "5", "0", "0", "3"}));
    pick(pane->m_comboListino, "L'1 - INGROSSO");
    pick(pane->m_comboAgente, "Eva Bianchi");
    // The rate is typed with a decimal comma and must reach the table as 2.5.
    pane->m_editProvvigione->setText("2,5");
    pane->m_btnModifica->click();
    EXPECT_EQ(terms(), QStringList({"900|F'1|L'1|51|2.5", "901|F'1|L'1|50|1.5"}))
        << "the rate stored with '.'";

    // The agent taken away and the official list chosen store nulls.
    pane->m_btnModifica->click();
    pick(pane->m_comboAgente, "*** Nessun agente assegnato ***");
    pick(pane->m_comboListino, "*** UFF - LISTINO UFFICIALE ***");
    pick(pane->m_comboFascia, "*** Nessuna fascia sconto ***");
    pane->m_btnModifica->click();
    // The commission belongs to the partner, not to the band or the agent, so 2.5 survives the
    // removal of both.
    EXPECT_EQ(terms(), QStringList({"900|<null>|<null>|<null>|2.5", "901|F'1|L'1|50|1.5"}));
}

TEST_F(DiscountPane, StoredTermsLoadAndAnnullaBringsThemBack) {
    CChildAziendaScontoInfo* pane = open(901);
    EXPECT_EQ(pane->m_comboFascia->currentText(), "F'1 - RIVENDITORI");
    EXPECT_EQ(pane->m_comboListino->currentText(), "L'1 - INGROSSO");
    EXPECT_EQ(pane->m_comboAgente->currentText(), "Ugo Rossi");
    // The partner's own commission, 1.5, is separate from the band's commission, 3, which is the
    // last of the five fields checked next.
    EXPECT_EQ(pane->GetAzProvvigione().ToString(LOCALE_INVARIANT), "1.5");
    EXPECT_EQ(shown(pane), QStringList({"10", "5", "0", "0", "3"}));
    pane->m_btnModifica->click();
    pick(pane->m_comboFascia, "F2 - PRIVATI");
    pick(pane->m_comboAgente, "Eva Bianchi");
    // Annulla must undo both changed combos and the fields derived from the band, going from F2's
    // 2, 0, 0, 0, 0 back to the values of F'1.
    pane->m_btnAnnulla->click();
    EXPECT_FALSE(pane->IsEditing());
    EXPECT_EQ(pane->m_comboFascia->currentText(), "F'1 - RIVENDITORI");
    EXPECT_EQ(pane->m_comboAgente->currentText(), "Ugo Rossi");
    EXPECT_EQ(shown(pane), QStringList({"10", "5", "0", "0", "3"}));

    // A band that is no longer there: the first item and zeros.
    pane->SetFasciaScontoID("NON C'E");
    // UpdateData(FALSE) copies the members to the controls, so the unknown key is looked up in the
    // combo without a database row that holds it. The fields must drop to zero and not keep the
    // values of F'1.
    pane->UpdateData(FALSE);
    EXPECT_EQ(pane->m_comboFascia->currentIndex(), 0);
    EXPECT_EQ(shown(pane), QStringList({"0", "0", "0", "0", "0"}));
}

TEST_F(DiscountPane, TheBandModeDecidesTheBandComboAndItsButton) {
    const QString perCategoria =
        "ATTENZIONE\n\nLa gestione delle fasce sconto è impostata in\nfasce sconto per "
        "catagoria articolo.\nIn questa modalità non è possibile inserire lascontistica per un "
        "soggetto durante il suo inserimento.\nSarà quindi necessario, dopo aver effettuato "
        "l'inserimento,\nmodificare il soggetto ed impostare le fasce sconto per\ncategoria di "
        "articoli che si desidera utilizzare.\n";
    const QString disabilitate =
        "ATTENZIONE\n\nLa gestione delle fasce sconto è disabilitata.\nSe si desidera gestire "
        "le fasce sconto specificare\nall'interno delle opzioni di configurazione il "
        "tipo\ndi scontistica che si desidera utlizzare.";
    {
        SCOPED_TRACE("mode 1: the band list chooses");
        CChildAziendaScontoInfo* pane = open(900);
        pane->m_btnModifica->click();
        EXPECT_TRUE(pane->m_comboFascia->isEnabled());
        // The handler has to be armed before the click, because the list runs inside the click and
        // the lines after it already read the chosen band.
        whenShown<CDlgListaSconti>([](CDlgListaSconti* list) {
            CDorvoListCtrl& shown = *list->findChild<CDorvoListCtrl*>();
            // Rows are found by the key in column 0, so the test does not depend on how the list
            // is sorted.
            for (int row = 0; row < shown.GetItemCount(); ++row)
                if (shown.GetItemText(row, 0) == "F2")
                    shown.SelectItem(row, true);
            click(list, IDOK);
        });
        pane->m_btnFascia->click();
        EXPECT_EQ(pane->m_comboFascia->currentText(), "F2 - PRIVATI");
        EXPECT_EQ(shown(pane), QStringList({"2", "0", "0", "0", "0"}));
        pane->m_btnModifica->click();
        EXPECT_EQ(terms().first(), "900|F2|<null>|<null>|0");
        // Deleted before the next block changes the mode, so that a new pane is built under the
        // new configuration.
        delete pane;
    }
    {
        SCOPED_TRACE("mode 2: per category");
        config("magazzino/fascesconto", "2");
        CChildAziendaScontoInfo* pane = open(901);
        // Partner 901 has band F'1 stored, yet the combo holds nothing but this hint, since in
        // mode 2 the discounts are kept per category.
        EXPECT_EQ(items(pane->m_comboFascia), QStringList({"Fasce sconto per categoria (clicca)-->"}));
        EXPECT_EQ(pane->m_comboFascia->currentIndex(), 0);
        pane->m_btnModifica->click();
        EXPECT_FALSE(pane->m_comboFascia->isEnabled());
        QString opened;
        whenShown<CDlgScontisticaClienteCategoria>([&opened](CDlgScontisticaClienteCategoria* dialog) {
            opened = dialog->metaObject()->className();
            dialog->reject();
        });
        // The button stays usable while the combo is disabled; in this mode it opens the category
        // dialog and not the band list.
        pane->m_btnFascia->click();
        EXPECT_EQ(opened, "CDlgScontisticaClienteCategoria");
        pane->m_btnModifica->click();
        // Saving in mode 2 clears the band: 901 goes from F'1 to null and keeps list L'1, agent 50
        // and rate 1.5.
        EXPECT_EQ(terms().last(), "901|<null>|L'1|50|1.5") << "no band kept per partner";
        delete pane;

        m_boxes.Clear();
        // During an insert the button gives the message and opens no dialog.
        CChildAziendaScontoInfo* inserting = open(900, eOperationInsert);
        inserting->m_btnFascia->click();
        EXPECT_EQ(m_boxes.LastText(), perCategoria);
        // The mask 0xF0 keeps the icon bits of the message box type and drops the button bits, so
        // the check does not depend on which buttons were asked for.
        EXPECT_EQ(m_boxes.Requests().last().type & 0xF0, unsigned(MB_ICONINFORMATION));
        delete inserting;
    }
    {
        SCOPED_TRACE("other modes: no bands");
        config("magazzino/fascesconto", "0");
        m_boxes.Clear();
        CChildAziendaScontoInfo* pane = open(900);
        EXPECT_EQ(items(pane->m_comboFascia), QStringList({"*** Fascia sconto disabilitate ***"}));
        pane->m_btnModifica->click();
        EXPECT_FALSE(pane->m_comboFascia->isEnabled());
        // The button can still be clicked when bands are disabled, and answers with the
        // explanation.
        pane->m_btnFascia->click();
        EXPECT_EQ(m_boxes.LastText(), disabilitate);
        delete pane;
    }
}

TEST_F(DiscountPane, TheNumberOfDiscountsLeavesTheFirstFieldsAndTheBandsMayBeLocked) {
    // With n = 2, for example, the first two discount fields are enabled and the other two
    // disabled. The fifth field, the band's commission, is not counted and stays enabled even with
    // n = 0.
    for (int n = 0; n <= 4; ++n) {
        SCOPED_TRACE(n);
        config("default/sconti/numero", QString::number(n));
        CChildAziendaScontoInfo* pane = open(901);
        pane->m_btnModifica->click();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pane->m_editFascia[i]->isEnabled(), n == 4 || i < n) << i;
        EXPECT_TRUE(pane->m_editFascia[4]->isEnabled());
        // Enabled does not mean editable here: the values come from the chosen band, so the fields
        // stay read-only even while the pane is being edited.
        for (CDecimalPercentageEdit* edit : pane->m_editFascia)
            EXPECT_TRUE(edit->isReadOnly());
        delete pane;
    }
    // Bands not to be changed in the card: band combo and its button stay disabled, the rest is free.
    config("magazzino/modificafascesconto", "0");
    CChildAziendaScontoInfo* pane = open(901);
    pane->m_btnModifica->click();
    EXPECT_FALSE(pane->m_comboFascia->isEnabled());
    EXPECT_FALSE(pane->m_btnFascia->isEnabled());
    EXPECT_TRUE(pane->m_comboAgente->isEnabled());
    EXPECT_TRUE(pane->m_comboListino->isEnabled());
    // This is the partner's own commission, which stays editable when the band is locked.
    EXPECT_FALSE(pane->m_editProvvigione->isReadOnly());
}

// When the pane is opened for an insert the controls are writable from the start and Modifica is
// hidden, so there is no button to save with. The caller saves through Store(), which must write
// the same kind of row as the edit cycle, here with agent 50 and commission 0.
TEST_F(DiscountPane, AWritableHostWithoutTheEditCycleChoosesTheAgent) {
    CChildAziendaScontoInfo* pane = open(900, eOperationInsert);
    EXPECT_TRUE(pane->m_comboAgente->isEnabled());
    EXPECT_TRUE(pane->m_btnAgente->isEnabled());
    EXPECT_FALSE(pane->m_btnModifica->isVisible());
    pick(pane->m_comboAgente, "Ugo Rossi");
    ASSERT_TRUE(pane->Store());
    EXPECT_EQ(terms().first(), "900|<null>|<null>|50|0");
}

} // namespace
