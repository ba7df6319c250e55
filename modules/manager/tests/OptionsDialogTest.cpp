// The options dialog over a private database: what a first OK writes, values written back as
// they were read, the rules between controls, the administrator code, and the failures that
// must leave the table and the configuration map as they were.
#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CExtComboBox.h"
#include "controls/CNumEdit.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "manager/options/CChildDorvoOpzioniRistorazione.h"
#include "manager/options/CDlgDorvoOpzioni.h"
#include "manager/options/CDlgDorvoOpzioniArticolo.h"
#include "manager/options/CDlgDorvoOpzioniBanco.h"
#include "manager/options/CDlgDorvoOpzioniBanco2.h"
#include "manager/options/CDlgDorvoOpzioniDorvoManager.h"
#include "manager/options/CDlgDorvoOpzioniMagazzino.h"
#include "manager/options/CDlgDorvoOpzioniModuli.h"
#include "manager/options/CDlgDorvoOpzioniPrecisione.h"
#include "manager/options/CDlgDorvoOpzioniScadenzario.h"
#include "manager/options/CDlgDorvoOpzioniTrasporto.h"
#include "platform/MessageBoxResponder.h"
#include "platform/widgets/CDialogItem.h"
#include "prodb/CPasswordHash.h"
#include "data/testing/TableFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace options_dialog_test {

using Table = QMap<QString, QString>;

// Drives the options dialog against a private database and judges it by the CONFIGURAZIONE table,
// read back as a map from key to value. A test typically stores some rows, opens the dialog,
// changes controls, presses OK or Cancel through the handlers and reads the table again. The
// application's configuration map is a second copy of the same settings, so store reloads it
// together with the rows it writes. Message boxes are recorded by a responder, which lets a test
// see why an OK was refused.
class OptionsDialog : public TableFixture {
protected:
    // Gives the lists of the dialog something to offer. The codes are fixed because the tests name
    // them: 22, 04, 900, 901, RX, KG and L1 are stored as option values and expected back.
    void SetUp() override {
        // Two VAT rates, a causal of each kind, a unit, a price list, a fuel causal.
        sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'Ordinaria', '22.00')");
        // 04 is inserted second, yet it is the code the tests expect whenever no VAT rate is
        // stored or the stored one is unknown.
        sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('04', 'Ridotta', '4.00')");
        // Causal 900 has both the customer flag and the counter flag, so the tests can store it as
        // the customers' document causal and as the counter's default.
        sql("INSERT INTO CAUSALE (ID, DESCRIZIONE, F_CLIENTE, F_FORNITORE, F_NUOVO, F_VENDITA_BANCO) "
            "VALUES (900, 'VENDITA BANCO', 1, 0, 1, 1)");
        // Causal 901 lacks F_VENDITA_BANCO. It serves as the suppliers' causal, and StaleValues
        // uses it as a causal that exists but is not accepted for the counter.
        sql("INSERT INTO CAUSALE (ID, DESCRIZIONE, F_CLIENTE, F_FORNITORE, F_NUOVO, F_VENDITA_BANCO) "
            "VALUES (901, 'ACQUISTO', 0, 1, 1, 0)");
        sql("INSERT INTO TIPO_VOCE_DOCUMENTO (ID, DESCRIZIONE) VALUES ('RX', 'Riga lunga')");
        // UPDATE OR INSERT overwrites a row that already has this key, where a plain INSERT would
        // fail on the duplicate.
        sql("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('KG', 'Chilogrammi')");
        sql("INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('L1', 'Ingrosso')");
        // No ID is given here, so a test that needs this row has to look its ID up, as
        // StoredValuesAreWrittenBackUnchanged does with MAX(ID).
        sql("INSERT INTO CAUSALE_MOVIMENTO_CARBURANTE (DESCRIZIONE, F_NUOVO) VALUES ('CARICO', 1)");
        // The configuration belongs to a process-wide singleton that outlives a single test;
        // without this reload its map could still hold what an earlier test put there.
        reloadMap();
    }
    static CConfigAdministrator* config() { return CApplicationAdministrator::GetInstance()->GetConfig(); }
    void reloadMap() { config()->Initialize(&db()); }

    // Reads the rows with a query of its own instead of asking the configuration map, so it shows
    // what really reached the database. NULL becomes the text <null>, since both NULL and an empty
    // string would otherwise compare equal to "". A missing key is a third case: callers that must
    // tell it apart pass "<absent>" as the default of value().
    Table table() {
        Table out;
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.exec("SELECT CHIAVE, VALORE FROM CONFIGURAZIONE"));
        while (q.next())
            out.insert(q.value(0).toString(),
                       q.value(1).isNull() ? QStringLiteral("<null>") : q.value(1).toString());
        return out;
    }
    // Adds or overwrites the given keys and leaves the other rows alone; a test that needs exactly
    // these rows empties the table first. MATCHING (CHIAVE) makes a second store of the same key
    // replace its value instead of adding a row.
    void store(const Table& values) {
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            db().ExecuteSQL(
                "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)",
                {it.key(), it.value()});
        // Done once after the loop, so the map and the table agree before a dialog is opened.
        reloadMap();
    }
    // Reuses the fixture's count for a single number of another kind, such as a highest ID or a
    // module's active flag.
    long scalar(const QString& statement) { return count(statement); }

    // The dialog is shown without a modal loop, so the call returns and the test works the
    // controls itself. Showing it is also what gives ok() its meaning, since that helper reads
    // success from the visibility. The caller owns the dialog, and leaving the scope destroys it.
    std::unique_ptr<CDlgDorvoOpzioni> open() {
        auto dlg = std::make_unique<CDlgDorvoOpzioni>(nullptr, &db());
        dlg->show();
        return dlg;
    }
    // OK pressed; true when the dialog closed.
    static bool ok(CDlgDorvoOpzioni& dlg) {
        // The handler is called directly. A refused value and a failed write both leave the dialog
        // on screen, so the visibility tells success from failure and the recorded message tells
        // the reason.
        dlg.OnOK();
        return !dlg.isVisible();
    }
    // Looks a control up by its numeric id within one page. An unknown id and a control of another
    // class than T both end as null, because qobject_cast gives null for either; the failure is
    // recorded with the id, but the test goes on. That is why the test that takes its ids from a
    // table asserts on the result again.
    template <class T = QWidget> static T* item(QWidget* page, int id) {
        auto* found = qobject_cast<T*>(CDialogItem::Find(page, id));
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    static QString activeTab(const CDlgDorvoOpzioni& dlg) {
        QString title;
        dlg.m_tabCtrl->GetActivePageTitle(title);
        return title;
    }

    // Answers the boxes in place of a user, so none blocks a test, and keeps them until Clear. A
    // test that counts messages after an earlier step has to clear first.
    CMessageBoxResponder m_boxes;
};

// Every key a first OK writes on an empty table, with its value.
Table firstOkDefaults() {
    // Serves two tests: as the exact outcome of a first OK, and as the base on which
    // StoredValuesAreWrittenBackUnchanged lays its changes. The values are compared as text, so
    // their format counts: "1.00" for the multiplier would not match "1".
    Table t;
    for (const char* key : {"default/dorvomanager/mostrautenti", "default/dorvomanager/mostrainfo",
                            "default/dorvomanager/mostraexport"})
        t[key] = "0";
    for (const char* key : {"precisione/prezzi", "precisione/quantita", "precisione/sconti", "precisione/iva",
                            "precisione/totali", "default/sconti/numero"})
        t[key] = "0";
    // A VAT rate is chosen even though none is stored, unlike the causals below, which start at 0.
    t["default/documento/iva"] = "04";
    t["default/societa/inserimento_semplificato"] = "1";
    for (const char* key :
         {"default/articolo/foto", "default/categoria/foto", "default/reparto/associasocieta",
          "default/categoria/associareparto", "default/famiglia/foto", "default/famiglia/associacategoria",
          "default/gruppo/foto", "default/gruppo/associafamiglia", "default/articolo/listinimultipli",
          "default/articolo/autocodice", "default/categoria/autocodice", "default/famiglia/autocodice",
          "default/gruppo/autocodice", "default/articolo/formula/prezzovendita",
          "default/articolo/formula/costonetto", "default/articolo/codiceeanunico",
          "default/articolo/codicealternativounico", "default/articolo/densita"})
        t[key] = "0";
    t["default/articolo/moltiplicatorelistino"] = "1.00";
    for (const char* key : {"default/documento/cliente/causale",
                            "default/documento/fornitore/causale",
                            "default/documento/banca",
                            "default/documento/formulapagamento",
                            "default/documento/statoordine",
                            "default/documento/carrello",
                            "default/articolo/modificaprezzo",
                            "default/articolo/modificasconti",
                            "default/documento/raggruppavoci",
                            "magazzino/fascesconto",
                            "magazzino/modificafascesconto",
                            "magazzino/provvigione",
                            "default/articolo/disponibilita",
                            "default/documento/notedalsoggetto",
                            "default/documento/infodalsoggetto",
                            "magazzino/documento/collicomesommaqta",
                            "magazzino/vendita/confezione",
                            "magazzino/gestioneomaggi/avanzata",
                            "default/documento/importascontoextra",
                            "default/documento/abilitarivalutazione",
                            "default/ordini/confermaevasione",
                            "default/documento/ricalcolaprezzi",
                            "default/documento/ricalcoloprezziobbligatorio",
                            "default/documento/proponiultimoprezzovendita",
                            "default/documento/proponiultimoprezzoacquisto"})
        t[key] = "0";
    t["default/documento/tipovoce"] = "";
    t["default/documento/unitamisura"] = "";
    t["documento/variazionecosti"] = "1";
    t["documento/variazioneprezzi"] = "1";
    for (const char* key :
         {"default/documento/causaletrasporto", "default/documento/aspettobeni",
          "default/documento/curatrasporto", "default/documento/porto",
          "default/documento/datainiziotrasportoimpostata", "default/magazzino/spesetrasporto/auto/abilita"})
        t[key] = "0";
    // No precision stored: prices have no decimals.
    t["default/magazzino/spese/trasporto/prezzo"] = "0";
    t["default/magazzino/spese/iva"] = "04";
    for (const char* key :
         {"default/scadenzario/formulapagamentosoggetto", "default/scadenzario/scadenzeinnotedocumento",
          "default/scadenzario/generazioneobbligatoria", "default/scadenzario/genscadenzesettimanada",
          "default/scadenzario/riportaindocumentoauto", "default/scadenzario/passivoattivo",
          "default/giornalecassa/uscitaentrata", "default/pagamento/passivoattivo",
          "default/pagamento/chiudiscadenze", "default/pagamento/registra",
          "default/pagamento/gestisciacconti", "default/scadenzario/genprimascadenzadatadecorrenza",
          "default/scadenzario/genscadenzemesidiversi"})
        t[key] = "0";
    // Together with the 0 of genscadenzesettimanada, the first OK stores the range 0 to 6.
    t["default/scadenzario/genscadenzesettimanaa"] = "6";
    t["default/pagamento/conto_predefinito"] = "-1";
    for (const char* key :
         {"default/banco/scontoextra", "default/banco/datamodificabile", "default/banco/quantitamodificabile",
          "default/banco/scontomodificabile", "default/banco/prezzomodificabile",
          "default/banco/verificadisponibilita", "default/banco/codicieanbilanciaprezzo",
          "default/banco/codicieanbilanciaquantita", "default/banco/graziearrivederci",
          "default/banco/stampacodice", "default/banco/abilitacodiceamministratore",
          "default/banco/menutipopagamento", "default/banco/scontrinononfiscale",
          "default/banco/gestionedistinta", "default/banco/gestionelotti", "default/banco/scontrinogenerico"})
        t[key] = "0";
    for (const char* key :
         {"default/banco/listino", "default/banco/codicieanbilanciaprezzo/prefisso",
          "default/banco/codicieanbilanciaquantita/prefisso", "default/banco/codiceamministratore",
          "default/banco/scontrinogenerico/descrizionevoce"})
        t[key] = "";
    t["default/banco/codicieanbilanciaquantita_precisione"] = "2";
    t["default/banco/scaricolottiobbligatorio"] = "1";
    for (const char* key : {"default/banco/selezione_cliente/seleziona_agente",
                            "default/banco/selezione_cliente/disabilita_selezione_agente",
                            "default/banco/chiusura_vendita/disabilita_calcolo_resto",
                            "default/banco/chiusura_vendita/pagato_minore_dovuto",
                            "default/banco/registra_pagamenti_su_conto_predefinito"})
        t[key] = "0";
    // "Nothing chosen" has no common form among the keys: -1 here, 0 for the document causals and
    // an empty string for the price list. StaleValues relies on the same difference, where 901
    // ends as -1, 777 as 0 and SPARITO as an empty string.
    t["default/banco/causale_predefinita"] = "-1";
    // The counter has a price precision of its own: it starts at 2 while precisione/prezzi starts
    // at 0.
    t["default/banco/precisione/prezzi"] = "2";
    for (const char* key : {"default/ristorazione/coperto/tipo", "default/ristorazione/coperto/costo",
                            "default/ristorazione/servizio/tipo", "default/ristorazione/servizio/percentuale",
                            "default/ristorazione/servizio/costo", "default/ristorazione/serverstampa"})
        t[key] = "0";
    t["default/ristorazione/coperto/descrizione"] = "";
    t["default/ristorazione/servizio/descrizione"] = "";
    // SetUp inserts a fuel causal, but its mere presence does not select it, so 0 is still what
    // gets written.
    t["default/movimentocarburante/causale"] = "0";
    return t;
}

// On an empty table the first OK writes every key with its default, the keys of the code
// lengths (lists without a selection) excepted; a second OK changes nothing.
TEST_F(OptionsDialog, FirstOkOnAnEmptyTableWritesEveryDefaultAndASecondOkNothing) {
    // Both copies have to be emptied: the rows here and the map in the next line, so that no
    // earlier value can pass for a default.
    sql("DELETE FROM CONFIGURAZIONE");
    reloadMap();
    {
        auto dlg = open();
        EXPECT_EQ(dlg->windowTitle(), "Opzioni");
        QStringList titles;
        for (int i = 0; i < dlg->m_tabCtrl->GetItemCount(); ++i) {
            QString title;
            dlg->m_tabCtrl->GetPageTitle(i, title);
            titles << title;
        }
        // The order matters as well as the names. RefusedValuesKeepTheDialogOnTheirTab reaches its
        // pages by position, counted from 0: Articolo is 2, Trasporto 5, Banco/Cassa 7 and
        // Ristorazione 9. A tab inserted among these means changing the numbers there too.
        EXPECT_EQ(titles, QStringList({"Amministrazione", "Generale", "Articolo", "Magazzino", "Magazzino2",
                                       "Trasporto", "Scadenzario", "Banco/Cassa", "Banco/Cassa 2",
                                       "Ristorazione", "Distributore", "Moduli"}));
        // The multiplier shows 1, never 0.
        EXPECT_EQ(dlg->m_pArticolo->m_editMoltiplicatore->text(), "1,00");
        ASSERT_TRUE(ok(*dlg)) << m_boxes.LastText().toStdString();
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    const Table written = table();
    const Table expected = firstOkDefaults();
    // The comparison runs both ways. This pass finds keys that are missing or have the wrong
    // value, with "<absent>" keeping a missing key apart from an empty one; the next finds keys
    // nobody expected, such as default/articolo/ncifre, which must not be written while its list
    // has no selection.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(written.value(it.key(), "<absent>"), it.value()) << it.key().toStdString();
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        EXPECT_TRUE(expected.contains(it.key())) << "unexpected " << it.key().toStdString();

    // This dialog starts from the rows the first one wrote, so the test covers a full round trip.
    // A value read correctly but formatted differently on the way back, such as 1.00 turned into
    // 1, would show up here.
    auto again = open();
    ASSERT_TRUE(ok(*again));
    EXPECT_EQ(table(), written);
}

// A stored value of each kind is shown and written back as it was.
TEST_F(OptionsDialog, StoredValuesAreWrittenBackUnchanged) {
    // Stored as a finished hash. The edit stays empty on opening, so OK has to carry this text
    // over as it is; hashing it once more would give a value that no longer verifies 2468.
    const QString hash = CPasswordHash::Make("2468", 1000);
    const long fuel = scalar("SELECT MAX(ID) FROM CAUSALE_MOVIMENTO_CARBURANTE");
    Table stored = firstOkDefaults();
    // Every value here except that of porto differs from its default, so a control that ignored
    // the stored value and wrote its default would be noticed. The amounts have three decimals
    // because precisione/prezzi is 3: 12.500, 2.500 and 1.250. The multiplier does not follow that
    // setting and keeps two, as in 1.35.
    const Table changes = {
        {"default/dorvomanager/mostrainfo", "1"},
        {"precisione/prezzi", "3"},
        {"precisione/quantita", "4"},
        {"precisione/iva", "2"},
        {"default/sconti/numero", "2"},
        {"default/documento/iva", "22"},
        {"default/societa/inserimento_semplificato", "0"},
        {"default/articolo/foto", "1"},
        {"default/articolo/moltiplicatorelistino", "1.35"},
        {"default/categoria/autocodice", "2"},
        {"default/categoria/ncifre", "7"},
        {"default/articolo/autocodice", "1"},
        {"default/articolo/ncifre", "13"},
        {"default/documento/cliente/causale", "900"},
        {"default/documento/fornitore/causale", "901"},
        {"default/documento/tipovoce", "RX"},
        {"default/documento/unitamisura", "KG"},
        {"default/documento/carrello", "3"},
        {"magazzino/fascesconto", "2"},
        {"magazzino/provvigione", "4"},
        {"magazzino/documento/collicomesommaqta", "2"},
        {"default/documento/ricalcolaprezzi", "1"},
        {"default/documento/ricalcoloprezziobbligatorio", "1"},
        {"documento/variazionecosti", "6"},
        {"documento/variazioneprezzi", "5"},
        {"default/documento/porto", "0"},
        {"default/magazzino/spesetrasporto/auto/abilita", "1"},
        {"default/magazzino/spese/trasporto/prezzo", "12.500"},
        {"default/magazzino/spese/iva", "22"},
        {"default/scadenzario/genscadenzesettimanada", "1"},
        {"default/scadenzario/genscadenzesettimanaa", "4"},
        {"default/scadenzario/passivoattivo", "-1"},
        {"default/giornalecassa/uscitaentrata", "1"},
        {"default/banco/listino", "L1"},
        {"default/banco/codicieanbilanciaprezzo", "1"},
        {"default/banco/codicieanbilanciaprezzo/prefisso", "21"},
        {"default/banco/codicieanbilanciaquantita_precisione", "3"},
        {"default/banco/abilitacodiceamministratore", "1"},
        {"default/banco/codiceamministratore", hash},
        {"default/banco/gestionelotti", "2"},
        {"default/banco/scaricolottiobbligatorio", "0"},
        {"default/banco/scontrinogenerico", "1"},
        {"default/banco/scontrinogenerico/descrizionevoce", "Reparto vario"},
        {"default/banco/causale_predefinita", "900"},
        {"default/banco/precisione/prezzi", "4"},
        {"default/ristorazione/coperto/tipo", "1"},
        {"default/ristorazione/coperto/costo", "2.500"},
        {"default/ristorazione/coperto/descrizione", "Coperto"},
        {"default/ristorazione/servizio/tipo", "2"},
        {"default/ristorazione/servizio/costo", "1.250"},
        {"default/ristorazione/serverstampa", "1"},
        {"default/movimentocarburante/causale", QString::number(fuel)},
    };
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        stored[it.key()] = it.value();
    stored["precisione/prezzi"] = "3";
    // The final check compares whole tables, so a row left over from before would make it fail
    // even with every stored value intact.
    sql("DELETE FROM CONFIGURAZIONE");
    store(stored);

    auto dlg = open();
    // What is shown and what is stored differ: the list shows code, description and rate with a
    // decimal comma, while the key holds just the code 22.
    EXPECT_EQ(dlg->m_pPrecisione->m_cbIvaPredefinita->currentText(), "22 - Ordinaria (22,00%)");
    EXPECT_EQ(dlg->m_pMagazzino->m_cbTipoVoce->currentText(), "RX - Riga lunga");
    EXPECT_EQ(dlg->m_pBanco2->m_cbCausale->currentText(), "VENDITA BANCO");
    EXPECT_TRUE(dlg->m_pTrasporto->m_editPrezzo->isEnabled());
    // Cover type 1 charges an amount, so its edit 10413 accepts input. Service type 2 charges a
    // fixed cost, so the percentage edit 10417 is read-only.
    EXPECT_FALSE(item<QLineEdit>(dlg->m_pRistorazione, 10413)->isReadOnly());
    EXPECT_TRUE(item<QLineEdit>(dlg->m_pRistorazione, 10417)->isReadOnly());
    // The administrator code is never shown.
    EXPECT_EQ(dlg->m_pBanco->m_editCodiceAmministratore->text(), "");
    ASSERT_TRUE(ok(*dlg)) << m_boxes.LastText().toStdString();
    // Equality of the two maps also rules out added and dropped keys.
    EXPECT_EQ(table(), stored);
}

// Values that no longer match what the lists offer: the documented outcome, or, where that
// would write a wrong value, the stored one kept.
TEST_F(OptionsDialog, StaleValues) {
    // Each case pairs a stored value with what a successful OK leaves in its place. Some fall back
    // to a valid choice (VAT 99 becomes 04), some to the key's form of "nothing chosen" (price
    // list SPARITO becomes empty), and some are kept, as 9 for documento/variazionecosti. A null
    // outcome means the loop skips the key; the multiplier is checked separately because it has to
    // be corrected before OK can succeed.
    const struct {
        const char* key;
        const char* stored;
        const char* written;
    } cases[] = {
        {"precisione/prezzi", "7", "0"},
        {"default/documento/iva", "99", "04"},
        {"default/magazzino/spese/iva", "99", "04"},
        {"default/documento/cliente/causale", "777", "0"},
        {"magazzino/fascesconto", "3", "0"},
        {"magazzino/provvigione", "9", "0"},
        {"documento/variazionecosti", "9", "9"},
        {"default/scadenzario/passivoattivo", "2", "1"},
        {"default/pagamento/passivoattivo", "5", "5"},
        {"default/scadenzario/genscadenzesettimanaa", "9", "9"},
        {"default/banco/listino", "SPARITO", ""},
        // Not a counter causal.
        {"default/banco/causale_predefinita", "901", "-1"},
        {"default/articolo/moltiplicatorelistino", "abc", nullptr},
    };
    Table stored;
    for (const auto& c : cases)
        stored[c.key] = c.stored;
    store(stored);
    auto dlg = open();
    EXPECT_EQ(dlg->m_pPrecisione->m_cbPrezzi->currentText(), "0");
    EXPECT_TRUE(dlg->m_pMagazzino->m_chkFasceSconto->isChecked());
    EXPECT_FALSE(dlg->m_pMagazzino->m_radioFasce[0]->isEnabled());
    // A value the list does not offer leaves the combo box without a selection instead of on a
    // neighbouring entry. What OK then writes depends on the key: 0 for this one, -1 for the
    // counter causal below.
    EXPECT_EQ(dlg->m_pMagazzino->m_cbProvvigione->GetCurSel(), -1);
    EXPECT_EQ(dlg->m_pScadenzario->m_cbTipo[2]->GetCurSel(), -1);
    EXPECT_EQ(dlg->m_pBanco2->m_cbCausale->GetCurSel(), -1);
    // A multiplier that reads as 0 is refused: the sale prices computed with it would be 0.
    EXPECT_FALSE(ok(*dlg));
    EXPECT_EQ(activeTab(*dlg), "Articolo");
    EXPECT_TRUE(m_boxes.LastText().contains("moltiplicatore")) << m_boxes.LastText().toStdString();
    // One refused value stops the whole save. A successful OK would turn this 7 into 0, so finding
    // 7 shows that the other keys were not written either.
    EXPECT_EQ(table().value("precisione/prezzi"), "7");
    // Typed with a decimal comma and stored with a point and two decimals, so 1,5 is expected as
    // 1.50 below.
    dlg->m_pArticolo->m_editMoltiplicatore->setText("1,5");
    ASSERT_TRUE(ok(*dlg)) << m_boxes.LastText().toStdString();
    const Table written = table();
    for (const auto& c : cases) {
        if (c.written) {
            EXPECT_EQ(written.value(c.key), QString(c.written)) << c.key;
        }
    }
    EXPECT_EQ(written.value("default/articolo/moltiplicatorelistino"), "1.50");
}

// Without VAT rates the default VAT code is not written and that of the transport costs is empty.
TEST_F(OptionsDialog, NoVatRates) {
    sql("DELETE FROM REPARTO"); // the departments bound to the rates go first
    sql("DELETE FROM IVA");
    // The two keys are deleted as well, since a row left from before would look like one written
    // by OK.
    sql("DELETE FROM CONFIGURAZIONE WHERE CHIAVE IN ('default/documento/iva', "
        "'default/magazzino/spese/iva')");
    auto dlg = open();
    EXPECT_EQ(dlg->m_pPrecisione->m_cbIvaPredefinita->GetCount(), 0);
    ASSERT_TRUE(ok(*dlg)) << m_boxes.LastText().toStdString();
    EXPECT_FALSE(table().contains("default/documento/iva"));
    // The default "<absent>" is needed here: without it a missing row would also read as empty,
    // and the two keys are meant to end differently.
    EXPECT_EQ(table().value("default/magazzino/spese/iva", "<absent>"), "");
}

// The controls that depend on others.
TEST_F(OptionsDialog, RulesBetweenControls) {
    // The starting state has on what the clicks below switch off, and amounts that differ from 0,
    // so that a reset can be told from a value that was never there. With a price precision of 2
    // the amounts are written with two decimals.
    store({{"default/documento/ricalcolaprezzi", "1"},
           {"default/documento/ricalcoloprezziobbligatorio", "1"},
           {"default/articolo/autocodice", "1"},
           {"default/articolo/ncifre", "8"},
           {"default/banco/scontrinogenerico", "0"},
           {"default/banco/scontrinogenerico/descrizionevoce", "Varie"},
           {"default/ristorazione/coperto/tipo", "1"},
           {"default/ristorazione/coperto/costo", "2.50"},
           {"default/ristorazione/servizio/tipo", "2"},
           {"default/ristorazione/servizio/costo", "3.00"},
           {"precisione/prezzi", "2"}});
    auto dlg = open();
    // Recalculation: unticking the first unticks and disables the second.
    QWidget* mag = dlg->m_pMagazzino;
    auto* obbligatorio = item<QCheckBox>(mag, 10401);
    EXPECT_TRUE(obbligatorio->isEnabled());
    // click() emits clicked() as well as toggled(), whereas setChecked() emits just the latter, so
    // the page reacts as it would to a user.
    item<QCheckBox>(mag, 10398)->click();
    EXPECT_FALSE(obbligatorio->isChecked());
    EXPECT_FALSE(obbligatorio->isEnabled());
    // Discount bands: switching them on picks the customers' bands and allows their change.
    dlg->m_pMagazzino->m_chkFasceSconto->click();
    EXPECT_TRUE(dlg->m_pMagazzino->m_radioFasce[0]->isChecked());
    EXPECT_TRUE(item<QCheckBox>(mag, 10487)->isChecked());
    // "Non suggerire" disables the code length and keeps it.
    QWidget* art = dlg->m_pArticolo;
    item<QRadioButton>(art, 10463)->click();
    EXPECT_FALSE(item<QWidget>(art, 10460)->isEnabled());
    // Scale barcodes: prefix and quantity position follow their check boxes.
    QWidget* banco = dlg->m_pBanco;
    EXPECT_FALSE(item(banco, 10391)->isEnabled());
    EXPECT_FALSE(item(banco, 10512)->isEnabled());
    // This is the switch of the quantity barcodes, so it governs the quantity prefix 10392 and the
    // position 10512. The price prefix 10391, seen disabled above, belongs to the other switch.
    item<QCheckBox>(banco, 10378)->click();
    EXPECT_TRUE(item(banco, 10392)->isEnabled());
    EXPECT_TRUE(item(banco, 10512)->isEnabled());
    // The generic description stays, in an enabled edit, until its check box is clicked.
    EXPECT_EQ(dlg->m_pBanco->m_editDescrizioneGenerico->text(), "Varie");
    EXPECT_TRUE(dlg->m_pBanco->m_editDescrizioneGenerico->isEnabled());
    // Cover free: amount 0 and read-only; service by percentage keeps the fixed cost.
    QWidget* ris = dlg->m_pRistorazione;
    item<QRadioButton>(ris, 10425)->click();
    EXPECT_TRUE(item<QLineEdit>(ris, 10413)->isReadOnly());
    item<QRadioButton>(ris, 10415)->click();
    EXPECT_TRUE(item<QLineEdit>(ris, 10418)->isReadOnly());
    EXPECT_FALSE(item<QLineEdit>(ris, 10417)->isReadOnly());

    ASSERT_TRUE(ok(*dlg)) << m_boxes.LastText().toStdString();
    const Table t = table();
    EXPECT_EQ(t.value("default/documento/ricalcolaprezzi"), "0");
    EXPECT_EQ(t.value("default/documento/ricalcoloprezziobbligatorio"), "0");
    EXPECT_EQ(t.value("magazzino/fascesconto"), "1");
    EXPECT_EQ(t.value("magazzino/modificafascesconto"), "1");
    EXPECT_EQ(t.value("default/articolo/autocodice"), "0");
    // The length survives although its control was disabled: a disabled control is still written,
    // with the value it had.
    EXPECT_EQ(t.value("default/articolo/ncifre"), "8");
    EXPECT_EQ(t.value("default/banco/codicieanbilanciaquantita"), "1");
    EXPECT_EQ(t.value("default/banco/scontrinogenerico/descrizionevoce"), "Varie");
    // The two amounts are treated differently when they go out of use. Choosing the free cover
    // resets its amount from 2.50 to 0.00, while choosing the service by percentage leaves the
    // fixed cost at 3.00, ready for switching back.
    EXPECT_EQ(t.value("default/ristorazione/coperto/tipo"), "0");
    EXPECT_EQ(t.value("default/ristorazione/coperto/costo"), "0.00");
    EXPECT_EQ(t.value("default/ristorazione/servizio/tipo"), "1");
    EXPECT_EQ(t.value("default/ristorazione/servizio/costo"), "3.00");
}

// A value a page refuses keeps the dialog open on that page's tab with the page's message, and
// nothing is written until it is put right: a scale-barcode prefix over two characters (typed
// or stored), a multiplier of 0, an amount that is no number, a negative cover charge.
TEST_F(OptionsDialog, RefusedValuesKeepTheDialogOnTheirTab) {
    // The stored quantity prefix is itself too long and its switch is on, so any dialog opened on
    // these rows is refused until that prefix is shortened.
    store({{"default/banco/codicieanbilanciaquantita", "1"},
           {"default/banco/codicieanbilanciaquantita/prefisso", "123"},
           {"default/ristorazione/coperto/tipo", "1"},
           {"precisione/prezzi", "2"}});
    // page is the position in Pages(), which follows the order of the tabs, and control is the id
    // within that page. A null typed means that the stored value is the one to be refused, so
    // nothing is entered.
    const struct {
        const char* tab;
        int page;
        int control;
        const char* typed;
        const char* message;
    } cases[] = {
        {"Banco/Cassa", 7, 10392, nullptr, "Immettere al massimo 2 caratteri."},
        {"Banco/Cassa", 7, 10391, "ABC", "Immettere al massimo 2 caratteri."},
        {"Articolo", 2, 10454, "0", "moltiplicatore"},
        {"Trasporto", 5, 10375, "12,3,4", "Immettere un numero."},
        {"Ristorazione", 9, 10413, "-2", "non negativo"},
    };
    const Table before = table();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + " " + std::to_string(c.control));
        auto dlg = open();
        auto* edit = item<QLineEdit>(dlg->Pages()[c.page], c.control);
        ASSERT_NE(edit, nullptr);
        if (c.typed) {
            // Puts the stored prefix right first. Otherwise its own refusal could come before that
            // of the value under test, and the tab and message checked below would be the wrong
            // ones.
            dlg->m_pBanco->m_editPrefissoQuantita->setText("12");
            // The edit may be disabled while its switch is off, as the price prefix is here, and a
            // disabled widget takes no key events.
            edit->setEnabled(true);
            edit->setFocus();
            // With the old text selected the typed characters replace it; without this they would
            // be added to it.
            edit->selectAll();
            // Real key presses go through whatever filtering the edit applies, which setText could
            // bypass. The case "12,3,4" therefore also shows that such text can be entered and is
            // stopped at OK.
            QTest::keyClicks(edit, c.typed);
        }
        m_boxes.Clear();
        EXPECT_FALSE(ok(*dlg));
        EXPECT_EQ(activeTab(*dlg), c.tab);
        // Exactly one message: the check ends at the refused value and does not go on to report
        // others. The Clear above is needed for the count to mean this OK alone.
        ASSERT_EQ(m_boxes.Count(), 1);
        EXPECT_TRUE(m_boxes.LastText().contains(c.message)) << m_boxes.LastText().toStdString();
        EXPECT_EQ(table(), before);
    }
    // Opened on the same rows as the refused cases. Shortening the prefix from 123 to 12 is enough
    // for OK to go through, so none of the earlier attempts left anything behind that blocks it.
    auto dlg = open();
    dlg->m_pBanco->m_editPrefissoQuantita->setText("12");
    ASSERT_TRUE(ok(*dlg)) << m_boxes.LastText().toStdString();
    EXPECT_EQ(table().value("default/banco/codicieanbilanciaquantita/prefisso"), "12");
}

// The administrator code is kept as a hash: typed, it is stored hashed; reopened, the edit is
// empty and OK keeps the hash; unticked, it is cleared. A code stored in clear by an older
// version is hashed at the next OK; one stored with its switch off is dropped at opening.
TEST_F(OptionsDialog, TheAdministratorCodeIsStoredAsAHash) {
    {
        auto dlg = open();
        EXPECT_FALSE(dlg->m_pBanco->m_editCodiceAmministratore->isEnabled());
        dlg->m_pBanco->m_chkCodiceAmministratore->click();
        dlg->m_pBanco->m_editCodiceAmministratore->setText("4321");
        ASSERT_TRUE(ok(*dlg));
    }
    const QString stored = table().value("default/banco/codiceamministratore");
    EXPECT_TRUE(CPasswordHash::IsHash(stored)) << stored.toStdString();
    EXPECT_TRUE(CPasswordHash::Verify("4321", stored));
    // A wrong code has to fail too, otherwise a Verify that accepted everything would pass the
    // line above.
    EXPECT_FALSE(CPasswordHash::Verify("1234", stored));
    {
        auto dlg = open();
        EXPECT_EQ(dlg->m_pBanco->m_editCodiceAmministratore->text(), "");
        EXPECT_TRUE(dlg->m_pBanco->m_editCodiceAmministratore->isEnabled());
        ASSERT_TRUE(ok(*dlg));
    }
    // Compares the text of the hash, not just whether it verifies: an empty edit means
    // "unchanged", so the stored value must come back exactly as it was.
    EXPECT_EQ(table().value("default/banco/codiceamministratore"), stored);
    {
        auto dlg = open();
        dlg->m_pBanco->m_chkCodiceAmministratore->click();
        ASSERT_TRUE(ok(*dlg));
    }
    EXPECT_EQ(table().value("default/banco/codiceamministratore"), "");
    EXPECT_EQ(table().value("default/banco/abilitacodiceamministratore"), "0");

    store(
        {{"default/banco/abilitacodiceamministratore", "1"}, {"default/banco/codiceamministratore", "9999"}});
    {
        // OK is pressed without touching a control, so the change from clear text to hash comes
        // from the save itself and needs no new entry of the code.
        auto dlg = open();
        ASSERT_TRUE(ok(*dlg));
    }
    const QString rehashed = table().value("default/banco/codiceamministratore");
    EXPECT_TRUE(CPasswordHash::IsHash(rehashed));
    EXPECT_TRUE(CPasswordHash::Verify("9999", rehashed));

    store(
        {{"default/banco/abilitacodiceamministratore", "0"}, {"default/banco/codiceamministratore", "9999"}});
    {
        auto dlg = open();
        ASSERT_TRUE(ok(*dlg));
    }
    EXPECT_EQ(table().value("default/banco/codiceamministratore"), "");
}

// A key refused by the database while the transport keys are written: nothing is written,
// neither by the earlier pages nor the modules, the map keeps its values and the dialog stays.
TEST_F(OptionsDialog, AFailedWriteLeavesTableModulesAndMapAsTheyWere) {
    sql("CREATE EXCEPTION E_OPZIONI_TEST 'porto rifiutato'");
    // The trigger raises for one key and lets the others through, so keys written before it really
    // reach the table and must be undone. It does not disturb the store below, whose key is a
    // different one.
    sql("CREATE TRIGGER T_OPZIONI_TEST FOR CONFIGURAZIONE BEFORE INSERT OR UPDATE AS BEGIN "
        "IF (NEW.CHIAVE = 'default/documento/porto') THEN EXCEPTION E_OPZIONI_TEST; END");
    store({{"precisione/prezzi", "2"}});
    const Table before = table();
    const long active = scalar("SELECT F_ATTIVO FROM MODULO WHERE ID = 1");
    auto dlg = open();
    // Three edits that would each betray a partial save: a precision, a check box on another page
    // and a module, whose flag is in the separate table MODULO.
    dlg->m_pPrecisione->m_cbPrezzi->SetCurSel(4);
    item<QCheckBox>(dlg->m_pDorvoManager, 10451)->click();
    dlg->m_pModuli->m_checks.value(1)->click();
    EXPECT_FALSE(ok(*dlg));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(m_boxes.LastText().contains("porto rifiutato")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(table(), before);
    EXPECT_EQ(scalar("SELECT F_ATTIVO FROM MODULO WHERE ID = 1"), active);
    // Asks the map, not the table. The precision still reads 2, not the 4 selected above, and
    // mostrainfo, which has no stored value, still reads as empty.
    EXPECT_EQ(config()->GetParam("precisione/prezzi"), "2");
    EXPECT_EQ(config()->GetParam("default/dorvomanager/mostrainfo"), "");
}

// After OK the map has the new values at once, and the switched module is active.
TEST_F(OptionsDialog, OkReloadsTheMapAndWritesTheModules) {
    store({{"precisione/prezzi", "2"}});
    auto dlg = open();
    // m_checks is looked up by module code, and value() gives null for a code that has no box; the
    // assertion stops the test before the pointer is used.
    ASSERT_NE(dlg->m_pModuli->m_checks.value(1), nullptr);
    EXPECT_EQ(dlg->m_pModuli->m_checks.value(1)->text(), "1 - Contatti");
    dlg->m_pModuli->m_checks.value(1)->click();
    dlg->m_pPrecisione->m_cbPrezzi->SetCurSel(4);
    ASSERT_TRUE(ok(*dlg));
    // The test does not call reloadMap after OK, so the new value can be here just because the
    // dialog refreshed the map itself.
    EXPECT_EQ(config()->GetParam("precisione/prezzi"), "4");
    EXPECT_EQ(scalar("SELECT F_ATTIVO FROM MODULO WHERE ID = 1"), 1);
}

// "Moduli": each code's tool tip names its page; the note says, as the boxes are ticked, which
// counter desk a combination leaves out of the "Banco" page, and goes when none.
TEST_F(OptionsDialog, TheModulesPageNamesThePagesAndTheDesksACombinationLeavesOut) {
    auto dlg = open();
    CDlgDorvoOpzioniModuli* page = dlg->m_pModuli;
    ASSERT_NE(page->m_checks.value(22), nullptr);
    EXPECT_EQ(page->m_checks.value(22)->toolTip(), "Pagina \"Distributore\"");
    EXPECT_EQ(page->m_checks.value(33)->toolTip(),
              "Pagine \"Banco\" (banco ristorazione, senza il modulo 26) e \"Sala\"");
    // Clears every box before ticking the given codes, so each combination stands alone and the
    // order of the checks below does not matter. The boxes are set with setChecked, so the note
    // has to follow their state and not just a user's clicks.
    const auto tick = [page](std::initializer_list<int> codes) {
        for (QCheckBox* box : page->m_checks)
            box->setChecked(false);
        for (int code : codes)
            page->m_checks.value(code)->setChecked(true);
        // isHidden() asks whether the note itself was hidden. isVisible() would not do, because it
        // is also false when the note's page is not the tab in front.
        return page->m_nota->isHidden() ? QString() : page->m_nota->text();
    };
    EXPECT_EQ(tick({4, 29, 33}), "");
    EXPECT_EQ(tick({4, 22}), "");
    // When 26 and 33 are both on, 26 decides which desk the page shows, and the note names what is
    // lost with 33.
    EXPECT_EQ(tick({26, 33}), "Con i moduli 26 e 33 la pagina \"Banco\" è il banco touch: il banco ristorazione "
                              "(33) non compare e il conto di un tavolo non si emette dalla sala.");
    EXPECT_EQ(tick({20, 21}), "Con il modulo 21 e uno dei moduli 20, 26 o 33 la pagina \"Banco\" non è il banco "
                              "moda (21).");
    // Module 21 alone leaves nothing out. Coming right after a combination that shows a note, this
    // also checks that the note disappears again.
    EXPECT_EQ(tick({21}), "");
}

// "Annulla" after edits on several pages asks, then writes nothing; without edits it closes at
// once.
TEST_F(OptionsDialog, CancelWritesNothing) {
    // Compared with the whole table after Cancel, so a write to any key would be noticed, not just
    // to those edited here.
    const Table before = table();
    auto dlg = open();
    dlg->m_pPrecisione->m_cbPrezzi->SetCurSel(5);
    item<QCheckBox>(dlg->m_pDorvoManager, 10450)->click();
    dlg->m_pModuli->m_checks.value(1)->click();
    // Asked first: No keeps the dialog, Yes closes it.
    m_boxes.Answer(IDNO);
    dlg->OnCancel();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(m_boxes.LastText().startsWith("I dati inseriti andranno persi"))
        << m_boxes.LastText().toStdString();
    // The answer has to be set before OnCancel, because the question is asked and answered inside
    // that call.
    m_boxes.Answer(IDYES);
    dlg->OnCancel();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(table(), before);
    // Module 1 starts switched off in this database, so the click above would have made it 1 if
    // Cancel had saved it.
    EXPECT_EQ(scalar("SELECT F_ATTIVO FROM MODULO WHERE ID = 1"), 0);
    // The question answered above is still recorded; without clearing it the count of 0 below
    // could not hold.
    m_boxes.Clear();
    // Opening fills the controls from stored values, and that filling must not count as an edit,
    // or this Cancel would ask as well.
    auto untouched = open();
    untouched->OnCancel();
    EXPECT_FALSE(untouched->isVisible());
    EXPECT_EQ(m_boxes.Count(), 0);
}

// A page that cannot read its lists says so and leaves its keys alone at OK; the other pages
// are written.
TEST_F(OptionsDialog, APageThatCouldNotReadWritesNothing) {
    // The unit-of-measure list of "Magazzino" cannot be read.
    sql("ALTER TABLE UNITA_MISURA ALTER COLUMN DESCRIZIONE TO DESCRIZIONE_ALTRA");
    // StaleValues shows that a normal OK turns exactly these two values into 0. Finding 9 and 777
    // unchanged afterwards therefore proves that the page was skipped, which valid values could
    // not show.
    store({{"magazzino/provvigione", "9"}, {"default/documento/cliente/causale", "777"}});
    auto dlg = open();
    // The one message comes while the dialog opens. OK then succeeds, so the page that could not
    // read its lists does not hold back the rest.
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains("DESCRIZIONE")) << m_boxes.LastText().toStdString();
    ASSERT_TRUE(ok(*dlg)) << m_boxes.LastText().toStdString();
    const Table t = table();
    EXPECT_EQ(t.value("magazzino/provvigione"), "9");
    EXPECT_EQ(t.value("default/documento/cliente/causale"), "777");
    // On an empty table a normal OK writes 0 for this key, so its absence shows that the skipped
    // page does not write defaults either.
    EXPECT_FALSE(t.contains("default/documento/carrello"));
    // This default does arrive, showing that the save went on for the pages that were read.
    EXPECT_EQ(t.value("documento/variazionecosti"), "1");
}

} // namespace options_dialog_test
