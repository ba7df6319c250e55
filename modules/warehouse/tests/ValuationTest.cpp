// The purchase valuation of a document: header and article lines, the stored valuation, the
// computations of "Calcola", the typed amounts and the save in one transaction; offscreen
// windows over a private database, message boxes answered by a responder.
#include "platform/testing/QStringPrinter.h"
#include "RefTableFixture.h"
#include "LoadedPlugin.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "controls/CExtComboBox.h"
#include "warehouse/documents/CDlgListaDocumento.h"
#include "platform/LocaleService.h"
#include "warehouse/documents/CProcessGestisciDocumento.h"
#include "warehouse/pricing/CDlgValutazioneAcquisti.h"
#include "warehouse/pricing/CDlgValutazioneAcquistiSalva.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>

namespace {

using V = CDlgValutazioneAcquisti;

// Turns a QString into a std::string, which can be streamed into a failure message and which the
// test library prints as readable text.
std::string Std(const QString& text) {
    return text.toStdString();
}

// Gives each test its own document 1 with four lines: 11 (ART1, quantity 10), 12 (description
// only), 13 (ART2, quantity 0) and 15 (ART2, quantity 4). The expected figures in the tests are
// worked out from these rows, so a changed value here changes results in several of them.
class Valuation : public RefTableFixture {
protected:
    // The base set-up has to come first, because the configuration reader and the statements after
    // it use its database.
    void SetUp() override {
        RefTableFixture::SetUp();
        CConfigReader::SetApplicationDatabase(&db());
        // The order follows the references: VAT rate and articles, then the reason and the
        // document, then its lines. ART1's volume of 0.05 differs from what 10 x 20 x 25 cm would
        // give (0.005 cubic metres), so the tests can tell a volume read from its column from one
        // worked out of the sizes.
        const char* statements[] = {
            "UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA, CODICE_CASSA) VALUES ('22', 'Ordinaria', '22', "
            "1)",
            "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA, PERCENTUALE_DAZIO, ART_LUNGHEZZA_CM, "
            "ART_LARGHEZZA_CM, ART_ALTEZZA_CM, ART_VOLUME_M3, CONF_LUNGHEZZA_CM, CONF_LARGHEZZA_CM, "
            "CONF_ALTEZZA_CM, CONF_VOLUME_M3, PREZZO_ACQ_LISTINO_EURO, SCONTO_1, PREZZO_ACQ_PZ_EURO, "
            "PREZZO_PZ_EURO) VALUES ('ART1', 'Lampada', '22', '5', '10', '20', '25', '0.05', '40', '50', "
            "'100', '0.2', '20', '50', '10', '30')",
            "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA, PERCENTUALE_DAZIO, ART_VOLUME_M3, "
            "CONF_VOLUME_M3, "
            "PREZZO_PZ_EURO) VALUES ('ART2', 'Vaso', '22', '8', '0.1', '0.3', '15')",
            "INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO) VALUES (300, 'Acquisto', 'FA')",
            "INSERT INTO DOCUMENTO (ID, ID_CAUSALE, SERIE, NUMERO, DATA_DOCUMENTO, ANNO, COSTO_TRASPORTO_M3, "
            "CAMBIO) VALUES (1, 300, 'A', 12, '2026-03-05', 2026, '40', '1.1')",
            "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, NRIGA, TIPO, ID_ARTICOLO, DESCRIZIONE, UM, "
            "PZ_X_CONF, "
            "QUANTITA) VALUES (11, 1, 1, 'A', 'ART1', 'Lampada', 'PZ', '5', '10')",
            "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, NRIGA, TIPO, DESCRIZIONE) "
            "VALUES (12, 1, 2, 'D', 'Solo descrizione')",
            "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, NRIGA, TIPO, ID_ARTICOLO, DESCRIZIONE, UM, "
            "PZ_X_CONF, "
            "QUANTITA) VALUES (13, 1, 3, 'A', 'ART2', 'Vaso', 'PZ', '0', '0')",
            "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, NRIGA, TIPO, ID_ARTICOLO, DESCRIZIONE, UM, "
            "PZ_X_CONF, "
            "QUANTITA) VALUES (15, 1, 4, 'A', 'ART2', 'Vaso', 'PZ', '0', '4')",
        };
        for (const char* statement : statements)
            sql(statement);
    }
    // The reverse of SetUp: the configuration reader lets go of the database pointer before the
    // base fixture is torn down, so it is not left pointing at a database that is gone.
    void TearDown() override {
        CConfigReader::SetApplicationDatabase(nullptr);
        RefTableFixture::TearDown();
    }
    // The dialog on document 1, shown.
    std::unique_ptr<V> open(long id = 1) {
        // The id is set before show() because the tests read the loaded lines straight after
        // opening. An id of -1 opens the window without a document. The dialog has no parent, so
        // the returned pointer is its only owner.
        auto dialog = std::make_unique<V>(nullptr, &db());
        dialog->m_lIdDocumento = id;
        dialog->show();
        return dialog;
    }
    // Saves with the confirmation's boxes as given (or cancels it).
    static void save(V& dialog, bool ok, bool cmp = true, bool cost = true) {
        // The answer is prepared before the click that opens the confirmation, since the callers
        // check the outcome as soon as save() returns.
        whenShown<CDlgValutazioneAcquistiSalva>([ok, cmp, cost](CDlgValutazioneAcquistiSalva* confirm) {
            // Both options must be found ticked at each opening, before this helper sets them as
            // the test asks.
            EXPECT_TRUE(confirm->m_chkRivalutaCmp->isChecked());
            EXPECT_TRUE(confirm->m_chkAggiornaCostoNetto->isChecked());
            confirm->m_chkRivalutaCmp->setChecked(cmp);
            confirm->m_chkAggiornaCostoNetto->setChecked(cost);
            click(confirm, ok ? IDOK : IDCANCEL);
        });
        click(&dialog, IDOK);
    }
    // The cell texts of one row, in the order in which the columns are asked for.
    static QStringList row(CDorvoListCtrl& list, int r, std::initializer_list<int> columns) {
        QStringList out;
        for (int c : columns)
            out << list.GetItemText(r, c);
        return out;
    }
};

TEST_F(Valuation, HeaderArticleLinesAndTheStoredValuation) {
    sql("INSERT INTO VOCE_DOCUMENTO_RIVALUTAZIONE (ID_VOCE_DOCUMENTO, PREZZO_USD, PREZZO_EURO, "
        "PERCENTUALE_DAZIO, "
        "VOLUME, LUNGHEZZA_CM) VALUES (15, '3.5', '3.85', '7', '0.125', '12.5')");
    std::unique_ptr<V> dialog = open();
    CDorvoListEditableCtrl& list = *dialog->m_List;
    EXPECT_EQ(dialog->windowTitle(), "Rivalutazione acquisti");
    EXPECT_TRUE(dialog->isMaximized());
    EXPECT_EQ(dialog->m_editTipo->text(), "FA");
    // The series, a slash and the number padded with zeros to five digits: A and 12 give A/00012.
    EXPECT_EQ(dialog->m_editNumero->text(), "A/00012");
    EXPECT_EQ(dialog->m_editData->text(), "05/03/2026");
    EXPECT_EQ(dialog->m_editCostoTrasportoM3->Get_Number(), Decimal(40));
    // Compared as text because a numeric comparison would not show the three decimals: 1.1 has to
    // read 1.100.
    EXPECT_EQ(Std(dialog->m_editCambio->Get_Number().ToString2(LOCALE_INVARIANT, false)), "1.100");
    // The type column is hidden but still in use: its item data holds the id of the document line,
    // as the check on 15 below shows.
    EXPECT_FALSE(list.GetColumnVisible(V::eTipo));

    // Only the article lines; the duty from the articles unless stored.
    EXPECT_EQ(column(list, V::eCodice), QStringList({"ART1", "ART2", "ART2"}));
    EXPECT_EQ(list.GetItemData(2, V::eTipo), 15u);
    EXPECT_EQ(row(list, 0, {V::eQuantita, V::ePrezzoUsd, V::eDazio, V::eVolume, V::ePrezzoCompleto}),
              QStringList({"10.000", "0.00", "5.00", "0.000", "0.00"}));
    EXPECT_EQ(list.GetItemText(1, V::eDazio), "8.00");
    // Rows 1 and 2 are the same article with duty 8, but row 2 shows the stored 7. The duty cost
    // was not stored, and its NULL is shown as 0.00.
    EXPECT_EQ(
        row(list, 2, {V::ePrezzoUsd, V::ePrezzoEuro, V::eDazio, V::eVolume, V::eLunghezza, V::eCostoDazio}),
        QStringList({"3.50", "3.85", "7.00", "0.125", "12.500", "0.00"}));

    // Only the amount cells are editable.
    EXPECT_EQ(list.EditLabel(0, V::eQuantita), nullptr);
    EXPECT_EQ(list.EditLabel(0, V::eCodice), nullptr);
    EXPECT_EQ(m_boxes.Count(), 0) << Std(m_boxes.LastText());
}

TEST_F(Valuation, TypedAmountsFollowTheTypedNumberRule) {
    std::unique_ptr<V> dialog = open();
    CDorvoListEditableCtrl& list = *dialog->m_List;
    // Input takes a comma for decimals and a point for thousands, so "1.234,5" is 1234.5. The cell
    // shows a point and a fixed number of decimals: two for price and duty, three for volume and
    // length.
    const struct {
        int column;
        const char* typed;
        const char* cell;
    } cases[] = {
        {V::ePrezzoUsd, "5,5", "5.50"}, {V::ePrezzoUsd, "1.234,5", "1234.50"}, {V::eDazio, "3,12", "3.12"},
        {V::eVolume, "0,123", "0.123"}, {V::eLunghezza, "12", "12.000"},
    };
    // All cases type into row 0, so the second price replaces the first and leaves 1234.50 for the
    // refusals below.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The result is 1 for refused input as well, as the next loop shows, so it does not tell
        // whether the amount was taken; the cell and the message boxes do.
        EXPECT_EQ(list.EditItemText(0, c.column, c.typed), 1);
        EXPECT_EQ(list.GetItemText(0, c.column), c.cell);
    }
    EXPECT_EQ(m_boxes.Count(), 0) << Std(m_boxes.LastText());
    // No number, or more decimals than the column takes: refused with the message, the cell kept.
    for (const char* refused : {"abc", "1,234"}) {
        // Cleared on each pass so that the count of 1 belongs to this input alone. "1,234" is
        // refused because the comma is a decimal separator, which makes three decimals for a
        // column of two.
        m_boxes.Clear();
        EXPECT_EQ(list.EditItemText(0, V::ePrezzoUsd, refused), 1);
        EXPECT_EQ(m_boxes.Count(), 1) << refused;
        EXPECT_EQ(list.GetItemText(0, V::ePrezzoUsd), "1234.50");
    }
}

TEST_F(Valuation, TheComputationsOfCalcola) {
    std::unique_ptr<V> dialog = open();
    CDorvoListEditableCtrl& list = *dialog->m_List;
    // Declared after the dialog, so the menu is destroyed first. A Qt parent deletes its children,
    // and with the order turned round a menu that is a child of the dialog would be deleted twice.
    std::unique_ptr<QMenu> menu(dialog->CreateMenuCalcola(dialog.get()));
    // Each entry is written as its label and the command number kept in the action's data, so the
    // comparison pins order, wording and numbers at once.
    QStringList entries;
    for (QAction* action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("-")
                                          : action->text() + " " + action->data().toString());
    EXPECT_EQ(entries, QStringList({"Calcola prezzi Euro 100", "Carica Percentuale DAZIO 101",
                                    "Carica VOLUMI Confezioni 102", "Carica VOLUMI Articolo 103",
                                    "Calcola costi 104", "-", "Chiudi menù 105"}));

    // Euro prices at the rate; the duty comes back from the article.
    list.EditItemText(0, V::ePrezzoUsd, "10");
    // A duty of 9 is typed so that it differs from the article's 5 and its replacement by the
    // command can be seen.
    list.EditItemText(0, V::eDazio, "9");
    // 10 dollars at the document's rate of 1.1 give 11.00.
    dialog->EseguiComando(V::eCalcolaPrezziEuro);
    EXPECT_EQ(row(list, 0, {V::ePrezzoEuro, V::eDazio}), QStringList({"11.00", "5.00"}));
    // a tie: 1.15 x 1.1 = 1.265, half away from zero (ties to even would give 1.26)
    list.EditItemText(1, V::ePrezzoUsd, "1,15");
    dialog->EseguiComando(V::eCalcolaPrezziEuro);
    EXPECT_EQ(list.GetItemText(1, V::ePrezzoEuro), "1.27");

    // Volumes: the article's by the quantity; the package's by the packages (pieces per
    // package 0: the quantity counts as packages).
    dialog->EseguiComando(V::eCaricaVolumiArticolo);
    // Row 0 takes the article's own sizes, and its volume is 0.05 x 10 pieces = 0.500.
    EXPECT_EQ(row(list, 0, {V::eLunghezza, V::eLarghezza, V::eAltezza, V::eVolume}),
              QStringList({"10.000", "20.000", "25.000", "0.500"}));
    // ART2 has 0.1 per piece: quantity 0 gives 0.000 and quantity 4 gives 0.400.
    EXPECT_EQ(column(list, V::eVolume), QStringList({"0.500", "0.000", "0.400"}));
    dialog->EseguiComando(V::eCaricaVolumiConfezioni);
    // The package's sizes now replace the article's. Ten pieces at five per package are two
    // packages, and 2 x 0.2 = 0.400.
    EXPECT_EQ(row(list, 0, {V::eLunghezza, V::eVolume}), QStringList({"40.000", "0.400"}));
    // On row 2 the pieces per package are 0, so nothing is divided and the quantity 4 counts as
    // four packages: 4 x 0.3 = 1.200.
    EXPECT_EQ(column(list, V::eVolume), QStringList({"0.400", "0.000", "1.200"}));

    // Costs: E 10, D 5, V 0.5, Q 10, F 40; the line of quantity 0 bears no freight.
    list.EditItemText(0, V::ePrezzoEuro, "10");
    // The volumes just loaded are typed over so that the cost figures below come out round.
    list.EditItemText(0, V::eVolume, "0,5");
    list.EditItemText(1, V::ePrezzoEuro, "20");
    list.EditItemText(1, V::eVolume, "1");
    // Row 2 has a quantity of 4, so its volume is set to zero to keep it out of the freight total.
    list.EditItemText(2, V::eVolume, "0");
    dialog->EseguiComando(V::eCalcolaCosti);
    // All three amounts are per piece: duty 10 x 5% = 0.50, freight 0.5 x 40 / 10 pieces = 2.00,
    // and the full price 10 + 0.50 + 2.00 = 12.50.
    EXPECT_EQ(row(list, 0, {V::eCostoDazio, V::eCostoTrasporto, V::ePrezzoCompleto}),
              QStringList({"0.50", "2.00", "12.50"}));
    // The duty still applies, 20 x 8% = 1.60. The freight would be divided by a quantity of 0, so
    // it is set to 0.00 and the full price is 21.60.
    EXPECT_EQ(row(list, 1, {V::eCostoDazio, V::eCostoTrasporto, V::ePrezzoCompleto}),
              QStringList({"1.60", "0.00", "21.60"}));
    // Totals go by quantity: 0.50 x 10 = 5 from row 0, nothing from row 1 with quantity 0, and
    // nothing from row 2 with price 0.
    EXPECT_EQ(dialog->m_editTotaleDazio->Get_Number(), Decimal(5));
    // Only row 0 counts, 0.5 x 40 = 20; the volume of 1 on the line without quantity adds nothing.
    EXPECT_EQ(dialog->m_editTotaleTrasporto->Get_Number(), Decimal(20));
    EXPECT_EQ(m_boxes.Count(), 0) << Std(m_boxes.LastText());
}

TEST_F(Valuation, SavingStoresEverythingAsked) {
    sql("INSERT INTO VOCE_DOCUMENTO_RIVALUTAZIONE (ID_VOCE_DOCUMENTO, PREZZO_USD) VALUES (13, '99')");
    std::unique_ptr<V> dialog = open();
    CDorvoListEditableCtrl& list = *dialog->m_List;
    // A freight rate different from the document's 40 shows that the computation reads the field.
    // 0.5 x 45.5 / 10 = 2.275 is stored as 2.28, and the full price is 12.78.
    dialog->m_editCostoTrasportoM3->setText("45,5");
    list.EditItemText(0, V::ePrezzoEuro, "10");
    list.EditItemText(0, V::eVolume, "0,5");
    dialog->EseguiComando(V::eCalcolaCosti);
    ASSERT_EQ(list.GetItemText(0, V::ePrezzoCompleto), "12.78");

    // The confirmation cancelled: nothing stored, the window stays.
    save(*dialog, false);
    EXPECT_TRUE(dialog->isVisible());
    // The document keeps its NULL flag and its old rate of 40, although 45,5 is still typed in the
    // window.
    EXPECT_EQ(rows("SELECT F_RIVALUTAZIONE, COSTO_TRASPORTO_M3 FROM DOCUMENTO WHERE ID = 1"),
              QStringList({"<null>|40"}));

    save(*dialog, true);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(m_boxes.Count(), 0) << Std(m_boxes.LastText());
    // The exchange rate was not touched but is written with the rest, in the fixed three decimals
    // of its field.
    EXPECT_EQ(rows("SELECT F_RIVALUTAZIONE, COSTO_TRASPORTO_M3, CAMBIO FROM DOCUMENTO WHERE ID = 1"),
              QStringList({"1|45.50|1.100"}));
    EXPECT_EQ(
        rows("SELECT ID_VOCE_DOCUMENTO, PREZZO_USD, PREZZO_EURO, PERCENTUALE_DAZIO, COSTO_DAZIO, VOLUME, "
             "COSTO_TRASPORTO, PREZZO_COMPLETO FROM VOCE_DOCUMENTO_RIVALUTAZIONE ORDER BY 1"),
        QStringList({"11|0.00|10.00|5.00|0.50|0.500|2.28|12.78", "13|99.00|0.00|0.00|0.00|0.000|0.00|0.00",
                     "15|0.00|0.00|8.00|0.00|0.000|0.00|0.00"}));
    EXPECT_EQ(rows("SELECT ID, PREZZO_COMPLETO FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = 1 ORDER BY ID"),
              QStringList({"11|12.78", "12|<null>", "13|0.00", "15|0.00"}));
    // The net cost, the list cost from it and the discount; the sale price as it was.
    EXPECT_EQ(rows("SELECT PREZZO_ACQ_PZ_EURO, PREZZO_ACQ_LISTINO_EURO, PREZZO_PZ_EURO FROM ARTICOLO "
                   "WHERE ID = 'ART1'"),
              QStringList({"12.78|25.56|30.00"}));

    // Saved again without either update: the valuation is replaced, nothing else changes.
    std::unique_ptr<V> again = open();
    EXPECT_EQ(again->m_List->GetItemText(0, V::ePrezzoCompleto), "12.78");
    // The full price is typed directly and the cost command is not run afterwards, so 13 has to be
    // stored as typed.
    again->m_List->EditItemText(0, V::ePrezzoCompleto, "13");
    save(*again, true, false, false);
    // There is still one row per article line after the second save, so the earlier valuation was
    // replaced and not added to.
    EXPECT_EQ(
        rows("SELECT ID_VOCE_DOCUMENTO, PREZZO_COMPLETO FROM VOCE_DOCUMENTO_RIV_COMP WHERE ID_DOCUMENTO = 1 "
             "ORDER BY 1"),
        QStringList({"11|13.00", "13|0.00", "15|0.00"}));
    // With both options off, the document line and the article keep 12.78 from the first save,
    // although the valuation now says 13.00.
    EXPECT_EQ(rows("SELECT PREZZO_COMPLETO FROM VOCI_DOCUMENTO WHERE ID = 11"), QStringList({"12.78"}));
    EXPECT_EQ(rows("SELECT PREZZO_ACQ_PZ_EURO FROM ARTICOLO WHERE ID = 'ART1'"), QStringList({"12.78"}));

    // A line added after saving shows zeros until computed.
    sql("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, NRIGA, TIPO, ID_ARTICOLO, QUANTITA) "
        "VALUES (16, 1, 5, 'A', 'ART1', '2')");
    std::unique_ptr<V> third = open();
    // A fatal check, because the row with index 3 read next exists only if the added line was
    // loaded.
    ASSERT_EQ(third->m_List->GetItemCount(), 4);
    EXPECT_EQ(row(*third->m_List, 3, {V::ePrezzoEuro, V::eVolume, V::ePrezzoCompleto}),
              QStringList({"0.00", "0.000", "0.00"}));
}

TEST_F(Valuation, AFailedArticleStoreRollsEverythingBack) {
    // An earlier valuation that has to survive the failed save.
    sql("INSERT INTO VOCE_DOCUMENTO_RIVALUTAZIONE (ID_VOCE_DOCUMENTO, PREZZO_USD) VALUES (13, '99')");
    // The trigger makes any update of ART2 fail while updates of ART1 pass, so the failure comes
    // from the article store, which is only one part of the save.
    sql("CREATE EXCEPTION E_PROVA 'articolo bloccato'");
    sql("CREATE TRIGGER T_PROVA FOR ARTICOLO BEFORE UPDATE AS BEGIN IF (NEW.ID = 'ART2') THEN EXCEPTION "
        "E_PROVA; "
        "END");
    std::unique_ptr<V> dialog = open();
    dialog->m_List->EditItemText(0, V::ePrezzoCompleto, "12,5");
    save(*dialog, true);
    // The window stays open, so the typed amounts are not lost, and the message names the article
    // that failed.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(m_boxes.LastText().contains("ART2")) << Std(m_boxes.LastText());
    EXPECT_EQ(rows("SELECT F_RIVALUTAZIONE FROM DOCUMENTO WHERE ID = 1"), QStringList({"<null>"}));
    EXPECT_EQ(rows("SELECT ID_VOCE_DOCUMENTO, PREZZO_USD FROM VOCE_DOCUMENTO_RIVALUTAZIONE"),
              QStringList({"13|99"}));
    EXPECT_EQ(rows("SELECT PREZZO_COMPLETO FROM VOCI_DOCUMENTO WHERE ID = 11"), QStringList({"<null>"}));
    // The trigger lets ART1 through, so its old cost of 10 comes from undoing the transaction and
    // not from a refused update.
    EXPECT_EQ(rows("SELECT PREZZO_ACQ_PZ_EURO FROM ARTICOLO WHERE ID = 'ART1'"), QStringList({"10"}));
}

TEST_F(Valuation, ButtonsWithoutADocumentAndReload) {
    // No document: OK closes at once; "Mostra documento" says there is none.
    std::unique_ptr<V> none = open(-1);
    // Without a document the window still opens, with an empty list.
    EXPECT_EQ(none->m_List->GetItemCount(), 0);
    click(none.get(), 9600);
    EXPECT_EQ(Std(m_boxes.LastText()), "ATTENZIONE!!\n\nNessun documento associato alla registrazione");
    // No answer to a confirmation is prepared here, because with no document OK is expected to
    // close without asking.
    click(none.get(), IDOK);
    EXPECT_FALSE(none->isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM VOCE_DOCUMENTO_RIVALUTAZIONE"), 0);

    // "Ricarica documento" drops what was typed and brings the stored values back.
    sql("INSERT INTO VOCE_DOCUMENTO_RIVALUTAZIONE (ID_VOCE_DOCUMENTO, PREZZO_USD) VALUES (11, '7')");
    std::unique_ptr<V> dialog = open();
    // One typed price is on a line with a stored valuation and one on a line without, so the
    // reload has to bring back 7.00 for the first and zero for the second.
    dialog->m_List->EditItemText(0, V::ePrezzoUsd, "99");
    dialog->m_List->EditItemText(1, V::ePrezzoUsd, "98");
    click(dialog.get(), 9601);
    EXPECT_EQ(column(*dialog->m_List, V::ePrezzoUsd), QStringList({"7.00", "0.00", "0.00"}));
    // "Mostra documento" runs the document's view process through the plug-in's action: without
    // the process the message; with it the process reads the document (this bare fixture row is
    // not a whole document, so it says so).
    CLoadedPlugin plugin;
    // Taken away first and put back afterwards, so both outcomes of the same button are seen and
    // the test ends with the process registered.
    CProcessGestisciDocumento::Rimuovi();
    click(dialog.get(), 9600);
    EXPECT_EQ(Std(m_boxes.LastText()), "Funzione non ancora disponibile in questa versione.");
    CProcessGestisciDocumento::Registra();
    click(dialog.get(), 9600);
    EXPECT_EQ(Std(m_boxes.LastText()), "ATTENZIONE!!\n\nImpossibile caricare il documento specificato.");
}

} // namespace

namespace valuation_document_choice {

// Adds nothing to the fixture; it gives this test a suite name of its own with the same database
// rows and helpers.
class ValuationChoice : public Valuation {};

TEST_F(ValuationChoice, TheDocumentButtonChoosesFromTheDocumentList) {
    // The document as the list finds it: the user's company, a causal of the module shown.
    sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Alfa', 'Alfa S.r.l.')");
    // The document's company has to match the one set for the current user below, or the list
    // would not offer it.
    sql("UPDATE DOCUMENTO SET ID_SOCIETA = 1 WHERE ID = 1");
    sql("UPDATE CAUSALE SET F_VISUALIZZA = 1 WHERE ID = 300");
    sql("INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (300, 4)");
    // The current user is shared by the whole program, so it is reset right after the click to
    // keep it from reaching later tests.
    CLoggedUser utente;
    utente.SetIDSOCIETA(1);
    CLoggedUser::SetCurrent(utente);
    CLoadedPlugin plugin;
    std::unique_ptr<V> dialog = open(-1);
    // Stays at -1 if the list does not open, which makes the check on the operation fail instead
    // of passing by chance.
    int operazione = -1;
    // The lambda captures by reference, which is sound because it runs during the click below,
    // while these locals are still alive.
    whenShown<CDlgListaDocumento>([&](CDlgListaDocumento* list) {
        operazione = int(list->GetOperation());
        // The module is found by its item data 4 and not by its position. Selecting it from code
        // does not raise activated, the signal Qt sends for a user's choice, so it is emitted by
        // hand.
        for (int i = 0; i < list->m_comboModulo->GetCount(); ++i)
            if (list->m_comboModulo->GetItemData(i) == 4) {
                list->m_comboModulo->SetCurSel(i);
                emit list->m_comboModulo->activated(i);
            }
        // The year is emptied so that the document of 2026 is found whatever year the list starts
        // with.
        list->m_editAnno->clear();
        // The search comes after the filters are set, and the first row can be selected only once
        // the search has filled the list.
        list->m_btnRicerca->click();
        list->List().SelectItem(0, true);
        click(list, IDOK);
    });
    click(dialog.get(), 9588);
    CLoggedUser::Reset();
    EXPECT_EQ(operazione, int(eOperationSelect));
    EXPECT_EQ(dialog->m_lIdDocumento, 1);
    // The chosen document is loaded into the window already open: its three article lines appear
    // without showing the dialog again.
    EXPECT_EQ(dialog->m_List->GetItemCount(), 3);
}

} // namespace valuation_document_choice
