// The article search list and the simple list: filters, rows, return values, bulk
// classification, deletion, the factory and the windows that pick through it.
#include "CatalogueFixture.h"

#include "controls/CExtComboBox.h"
#include "data/core/CLoggedUser.h"
#include "dblib/CDBField.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/dialogs/CDorvoChildFotoPreview.h"
#include "partners/tests/WhenShown.h"
#include "platform/CClock.h"
#include "platform/testing/HangLimit.h"
#include "warehouse/articles/CChildDistintaArticolo.h"
#include "warehouse/articles/CDlgArticolo.h"
#include "warehouse/articles/CDlgListaArticoli.h"
#include "warehouse/articles/CDlgListaArticoliModa.h"
#include "warehouse/articles/ListeArticoli.h"
#include "warehouse/articles/ScegliArticoli.h"
#include "warehouse/classification/CDlgListaCategorie.h"
#include "warehouse/combos/CBeanComboCategoria.h"
#include "warehouse/combos/CBeanComboReparto.h"
#include "warehouse/tables/CDlgListaStagioni.h"

#include <QFontMetrics>
#include <QImage>
#include <QStyle>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace article_lists_test {

using namespace catalogue_test;

// Exercises the article search windows: the full list, the simple list, the fashion list, and the
// factory and pickers that open them. Set-up registers the lists and loads five articles whose
// codes, descriptions and alternative codes are chosen to be confused by a wrong filter. A test
// opens a window through list() or fashion(), sets the filter fields, loads, and compares the
// codes shown, in order. Commands that open another window are answered by a callback armed
// beforehand, and questions by a queued reply in m_boxes. Edits made through the window are then
// checked in both the list and the tables.
class ArticleLists : public Catalogue {
protected:
    void SetUp() override {
        Catalogue::SetUp();
        ListeArticoli::Registra();
        // After the code, description and type come department, category, family, group, EAN, sale
        // price, cost and the published flag. XAB1 has them all, and the family and group checks
        // below count on its F1 and G1.
        item("XAB1", "Spaghetti n.5", 1, "R1", "C1", "F1", "G1", "8001234", "10.00", "7.50");
        // Price 0 tests the margin without a divisor, and the final 0 makes the article
        // unpublished, which colours its code cell.
        item("ALT1", "Vino rosso", 2, "R2", "C2", nullptr, nullptr, nullptr, "0", "3", 0);
        item("BAR1", "Pane 50% integrale", 1, nullptr, "C3", nullptr, nullptr, "123");
        item("P_1", "Olio d'oliva", 1);
        item("PX1", "Sconto 500", 1);
        // QAB9 lets ALT1 answer to "ab" although its own code doesn't contain it. In the same way
        // 9980 lets BAR1 answer to "80".
        sql("INSERT INTO CODICE_ALTERNATIVO_ARTICOLO (ID_ARTICOLO, CODICE, TIPO) VALUES ('ALT1', 'QAB9', 0)");
        sql("INSERT INTO CODICE_ALTERNATIVO_ARTICOLO (ID_ARTICOLO, CODICE, TIPO) VALUES ('BAR1', '9980', 1)");
        // Kind 1 does not count for the code, kind 0 not for the EAN.
        sql("INSERT INTO CODICE_ALTERNATIVO_ARTICOLO (ID_ARTICOLO, CODICE, TIPO) VALUES ('PX1', 'ZAB', 1)");
        sql("INSERT INTO CODICE_ALTERNATIVO_ARTICOLO (ID_ARTICOLO, CODICE, TIPO) VALUES ('P_1', '7780', 0)");
    }
    // The window goes first, because it uses the database that the base tear-down takes away, and
    // the lists are unregistered before that as well.
    void TearDown() override {
        m_list.reset();
        ListeArticoli::Rimuovi();
        Catalogue::TearDown();
    }
    // Opens a window and keeps it in m_list. A second call destroys the window made by the first,
    // so a reference from an earlier call must not be used after it. OnInitDialog is called here
    // because show() alone does not run it.
    CDlgListaArticoli& list(int operation = eOperationList) {
        m_list = std::make_unique<CDlgListaArticoli>(&m_host, &db(), 5);
        m_list->SetOperation(EDorvoWindowOperation(operation));
        m_list->show();
        EXPECT_TRUE(m_list->OnInitDialog());
        return *m_list;
    }
    std::unique_ptr<CDlgListaArticoli> m_list;
};

TEST_F(ArticleLists, FiltersAloneAndTogetherBoundAndEscaped) {
    // In the expected order PX1 stands before P_1: the rows come in the database's order, where
    // the underscore sorts after the capitals. Searching through the command sorts them again in
    // the window and swaps the two.
    struct Case {
        long type;
        const char *dept, *cat, *code, *ean, *descr;
        QStringList expected;
    } cases[] = {
        {-1, "", "", "", "", "", {"ALT1", "BAR1", "PX1", "P_1", "XAB1"}},
        {2, "", "", "", "", "", {"ALT1"}},
        {-1, "R1", "", "", "", "", {"XAB1"}},
        {-1, "", "C3", "", "", "", {"BAR1"}},
        // The code and alternative codes of kind 0; kind 1 is an EAN alternative.
        {-1, "", "", "ab", "", "", {"ALT1", "XAB1"}},
        {-1, "", "", "", "80", "", {"BAR1", "XAB1"}},
        {-1, "", "", "", "", "OLIO", {"P_1"}},
        // Typed wildcards and quotes match themselves.
        {-1, "", "", "_", "", "", {"P_1"}},
        {-1, "", "", "", "", "50%", {"BAR1"}},
        {-1, "", "", "", "", "d'o", {"P_1"}},
        {-1, "", "", "%", "", "", {}},
        // Together.
        {1, "", "", "ab", "80", "spag", {"XAB1"}},
        {1, "R1", "C1", "", "", "vino", {}},
    };
    auto& l = list();
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4 %5 %6")
                         .arg(c.type)
                         .arg(c.dept, c.cat, c.code, c.ean, c.descr)
                         .toStdString());
        // Clearing between cases stops one case's filters from leaking into the next.
        l.OnLaRicCancella();
        l.SetTipoArticolo(c.type);
        // Set in every case, even to empty, because clearing the search keeps the department.
        l.Reparto().SetID(QString::fromLatin1(c.dept));
        l.Reparto().Seleziona();
        l.Categoria().SetID(QString::fromLatin1(c.cat));
        l.Categoria().Seleziona();
        l.EditCodice()->setText(QString::fromUtf8(c.code));
        l.EditEAN()->setText(QString::fromUtf8(c.ean));
        l.EditDescrizione()->setText(QString::fromUtf8(c.descr));
        // Drops earlier messages so that the count below belongs to this load alone.
        m_boxes.Clear();
        l.OnEventLoad();
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
        EXPECT_EQ(codes(l.List()), c.expected);
    }
}

// Enter in a search field searches; the list stays open ("Chiudi" is not pressed).
TEST_F(ArticleLists, EnterInASearchFieldSearches) {
    auto& l = list();
    // Return and the keypad's Enter are different keys in Qt, so both are tried.
    const struct {
        QLineEdit* field;
        const char* text;
        Qt::Key key;
        QStringList expected;
    } cases[] = {
        {l.EditCodice(), "ab", Qt::Key_Return, {"ALT1", "XAB1"}},
        {l.EditEAN(), "80", Qt::Key_Enter, {"BAR1", "XAB1"}},
        {l.EditDescrizione(), "olio", Qt::Key_Return, {"P_1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        l.OnLaRicCancella();
        // Empties the list first, so the rows compared below can only come from the key press.
        l.List().DeleteAllItems();
        c.field->setText(QString::fromUtf8(c.text));
        c.field->setFocus();
        QTest::keyClick(c.field, c.key);
        EXPECT_TRUE(l.isVisible());
        EXPECT_EQ(codes(l.List()), c.expected);
    }
}

TEST_F(ArticleLists, RowsShowPricesMarginAndUnpublishedCode) {
    auto& l = list();
    l.OnLaRicAvviaRicerca();
    CDorvoListCtrl& rows = l.List();
    // Sorted by code (the list arrives by code and the search sorts it again by that column).
    EXPECT_EQ(rows.GetSortedColumn(), 0);
    // The window's own sort puts P_1 before PX1, the reverse of the order the database gives. The
    // row numbers used from here on depend on it.
    EXPECT_EQ(codes(rows), QStringList({"ALT1", "BAR1", "P_1", "PX1", "XAB1"}));
    // Row 4 is XAB1, with every price filled in, and row 0 is ALT1, unpublished and without a sale
    // price.
    const int xab = 4, alt = 0;
    EXPECT_EQ(rows.GetItemText(xab, CDlgListaArticoli::COL_PREZZO), "10.00");
    EXPECT_EQ(rows.GetItemText(xab, CDlgListaArticoli::COL_COSTO), "7.50");
    // VAT 22 on the cost.
    EXPECT_EQ(rows.GetItemText(xab, CDlgListaArticoli::COL_COSTO_IVATO), "9.15");
    // The margin is a share of the sale price: (10.00 - 7.50) / 10.00 = 25%. On the cost it would
    // be 33.3%. Comparing as Decimal ignores trailing zeros in the cell's text.
    EXPECT_EQ(Decimal(rows.GetItemText(xab, CDlgListaArticoli::COL_MARGINE), 127), Decimal(25));
    EXPECT_EQ(rows.GetItemText(xab, CDlgListaArticoli::COL_EAN), "8001234");
    // The EAN column is wide enough for a whole EAN-13 and the cell's margins.
    const int margins = 2 * (rows.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &rows) + 1);
    EXPECT_GE(rows.GetColumnWidth(CDlgListaArticoli::COL_EAN),
              QFontMetrics(rows.font()).horizontalAdvance(QStringLiteral("8001234567890")) + margins);
    // ALT1 costs 3 but sells at 0. The margin is shown as 0, since there is no price to divide by.
    EXPECT_EQ(rows.GetItemText(alt, CDlgListaArticoli::COL_MARGINE), "0");
    EXPECT_EQ(rows.GetItemBkColor(alt, 0), CDlgListaArticoli::NOT_PUBBLICA_COLOR);
    EXPECT_EQ(rows.GetItemBkColor(xab, 0), CLR_NONE);
}

TEST_F(ArticleLists, TheFocusedRowShowsItsStockForTheUsersCompanyAndYear) {
    const long societa = CLoggedUser::Current().GetIDSOCIETA();
    const int anno = CClock::Now().date().year();
    // Writes one yearly balance for XAB1: the given opening stock, 3 loaded, 1 unloaded, 2
    // committed and 4 on order. Company, year and opening stock vary, so a figure taken from the
    // wrong row shows at once.
    const auto saldo = [&](long soc, int year, const char* ei) {
        db().ExecuteSQL("INSERT INTO MOVIMENTO_VOCE_SALDO (ID_SOCIETA, ID_DEPOSITO, ANNO, ID_ARTICOLO, "
                        "ESISTENZA_INIZIALE, CARICATO, SCARICATO, QUANTITA_IMPEGNATA, QUANTITA_IN_ARRIVO) "
                        "VALUES (?, 1, ?, 'XAB1', ?, 3, 1, 2, 4)",
                        {qlonglong(soc), year, QString::fromLatin1(ei)});
    };
    saldo(societa, anno, "-12");
    // The opening stocks of 100 and 200 are decoys: another company's balance and last year's.
    saldo(societa + 1, anno, "100");
    saldo(societa, anno - 1, "200");
    auto& l = list();
    l.OnLaRicAvviaRicerca();
    // Quantities in the Italian format with their precision.
    EXPECT_EQ(l.TestiDisponibilita(), QStringList({"", "", "0,000", "0,000", "0,000", ""}));
    // Stock is -12 + 3 - 1 = -10. Committed is 2 + 2 = 4 and on order 4 + 4 = 8, each adding last
    // year's row of the same company to this year's. The other company's row adds nothing.
    l.List().SelectItem(4, true);
    // Last year's stock is not this year's; what its orders still have open (2 committed, 4
    // on order) counts in this year too.
    EXPECT_EQ(l.TestiDisponibilita(), QStringList({"Lunga", "Spaghetti", "-10,000", "4,000", "8,000", ""}));
    l.List().UnselectAllItems();
    // ALT1 has no balance rows. The texts must go back to zero instead of keeping XAB1's figures.
    l.List().SelectItem(0, true);
    EXPECT_EQ(l.TestiDisponibilita(), QStringList({"", "", "0,000", "0,000", "0,000", ""}));
}

TEST_F(ArticleLists, ThePreviewShowsPhotosOfThePhotoFolderOnlyAndRemembersItsSwitch) {
    setting("default/articolo/foto", "1");
    // One plain file name inside the folder, one path that climbs out of it and one absolute path.
    // The last two must give no path at all, whether or not such a file exists.
    sql("UPDATE ARTICOLO SET FILEFOTO = 'artXAB1.png' WHERE ID = 'XAB1'");
    sql("UPDATE ARTICOLO SET FILEFOTO = '../segreto.png' WHERE ID = 'P_1'");
    sql("UPDATE ARTICOLO SET FILEFOTO = '/etc/passwd' WHERE ID = 'PX1'");
    QTemporaryDir photos;
    QImage(4, 3, QImage::Format_RGB32).save(photos.filePath("artXAB1.png"));
    auto& l = list();
    ASSERT_NE(l.Preview(), nullptr);
    EXPECT_EQ(l.Preview()->GetMostraAnteprima(), 0);
    // The folder must be set before a row is selected, because the photo path is built from it.
    l.SetDirFoto(photos.path());
    l.OnLaRicAvviaRicerca();
    const QStringList shown = codes(l.List());
    for (auto [code, path] : {std::pair{"XAB1", photos.filePath("artXAB1.png")},
                              {"P_1", QString()},
                              {"PX1", QString()},
                              {"ALT1", QString()}}) {
        SCOPED_TRACE(code);
        // Only one row may be selected at a time here, since the path belongs to the focused
        // article.
        l.List().UnselectAllItems();
        l.List().SelectItem(shown.indexOf(code), true);
        EXPECT_EQ(l.GetPercorsoFoto(), path);
    }
    // The switch is kept outside the window: closing with OnCancel is enough to store it, and the
    // next window opens with it on.
    l.Preview()->SetMostraAnteprima(1);
    l.OnCancel();
    auto& again = list();
    ASSERT_NE(again.Preview(), nullptr);
    EXPECT_EQ(again.Preview()->GetMostraAnteprima(), 1);

    // Without photos there is no preview.
    setting("default/articolo/foto", "0");
    // The setting is read when a window is built, so a new one is needed to see the change.
    EXPECT_EQ(list().Preview(), nullptr);
}

TEST_F(ArticleLists, PickAndReloadTheClassificationFilters) {
    auto& l = list();
    // Armed before the call because the category list opens as a modal window. The callback finds
    // the row by its code or description, which spares the test from knowing the column order or
    // the row number.
    whenShown<CDlgListaCategorie>([](CDlgListaCategorie* c) {
        EXPECT_EQ(c->GetOperation(), eOperationSelect);
        for (int row = 0; row < c->List().GetItemCount(); ++row)
            if (c->List().GetItemText(row, 0) == "C2" || c->List().GetItemText(row, 1) == "Vini")
                c->List().SelectItem(row, true);
        c->OnOK();
    });
    // The category chosen in that window becomes the filter but does not start a search; the next
    // line does.
    l.OnSeleziona(CDlgListaArticoli::eCategoria);
    EXPECT_EQ(l.Categoria().GetID(), "C2");
    l.OnLaRicAvviaRicerca();
    EXPECT_EQ(codes(l.List()), QStringList({"ALT1"}));
    // A category added meanwhile appears after "R", the choice kept.
    sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('C9', 'Aggiunta')");
    // Reloading fills the combo again from the table, which would lose the selection if the chosen
    // key were not put back.
    l.OnRicarica(CDlgListaArticoli::eCategoria);
    EXPECT_EQ(l.Categoria().GetID(), "C2");
    EXPECT_GE(static_cast<QComboBox*>(l.Categoria().GetComboBox())->findText(QStringLiteral("Aggiunta")), 0);
}

TEST_F(ArticleLists, SelectOneAndManyAndPresets) {
    auto& one = list(eOperationSelect);
    one.OnLaRicAvviaRicerca();
    // Takes off any selection left by the search, so that OnOK has nothing to return. The window
    // must then stay open with an empty ID.
    one.List().UnselectAllItems();
    one.OnOK();
    EXPECT_TRUE(one.isVisible());
    EXPECT_TRUE(one.GetID().isEmpty());
    one.List().SelectItem(4, true);
    one.OnOK();
    EXPECT_EQ(one.GetID(), "XAB1");
    EXPECT_EQ(one.GetDescrizione(), "Spaghetti n.5");
    EXPECT_EQ(one.GetCodiceEAN(), "8001234");

    // Opening this window destroys the first one, so "one" may not be used from here on.
    auto& many = list(eOperationMultiSelect);
    many.OnLaRicAvviaRicerca();
    many.List().UnselectAllItems();
    // Row 3 is selected before row 1, yet the result gives BAR1 before PX1: the order is that of
    // the list, not of the clicks.
    many.List().SelectItem(3, true);
    many.List().SelectItem(1, true);
    many.OnOK();
    QStringList chosen;
    for (const auto* map : many.GetMultiSelect())
        chosen << map->value(IDlgListaArticoli::ARTICOLO_ID)->AsString();
    EXPECT_EQ(chosen, QStringList({"BAR1", "PX1"}));

    // Built by hand because the presets have to be set before the window is shown.
    m_list = std::make_unique<CDlgListaArticoli>(&m_host, &db(), 5);
    m_list->SetRicercaCodiceArticolo("AB");
    m_list->SetRicercaCodiceEAN("80");
    m_list->SetRicercaDescrizione("spa");
    m_list->SetOperation(eOperationSelect);
    m_list->show();
    m_list->OnInitDialog();
    EXPECT_EQ(m_list->EditCodice()->text(), "AB");
    EXPECT_EQ(m_list->EditEAN()->text(), "80");
    EXPECT_EQ(m_list->EditDescrizione()->text(), "spa");
    // The presets fill the fields but do not search. XAB1 matches all three, so a search would
    // have left one row.
    EXPECT_EQ(m_list->List().GetItemCount(), 0);
    m_list->OnCancel();
    EXPECT_TRUE(m_list->GetID().isEmpty());
}

TEST_F(ArticleLists, CancellaKeepsDepartmentAndLockedTypeAndTypesNameTheWindow) {
    m_list = std::make_unique<CDlgListaArticoli>(&m_host, &db(), 5);
    m_list->SetTipoArticolo(2);
    m_list->LockSelezioneTipoArticolo(true);
    m_list->show();
    m_list->OnInitDialog();
    auto& l = *m_list;
    EXPECT_FALSE(l.ComboTipo()->isEnabled());
    // The department outlives the clearing below, as does the locked type, while the category, the
    // code and the rows go.
    l.Reparto().SetID("R1");
    l.Reparto().Seleziona();
    l.Categoria().SetID("C1");
    l.EditCodice()->setText("X");
    l.OnLaRicAvviaRicerca();
    l.OnLaRicCancella();
    EXPECT_EQ(l.GetTipoArticolo(), 2);
    EXPECT_EQ(l.Reparto().GetID(), "R1");
    EXPECT_TRUE(l.Categoria().GetID().isEmpty());
    EXPECT_TRUE(l.EditCodice()->text().isEmpty());
    EXPECT_EQ(l.List().GetItemCount(), 0);

    // The text packs singular, plural and indefinite article between slashes; the window title
    // takes its words from it.
    for (auto [type, title] : {std::pair{4L, "carburante/carburanti/un"},
                               {5L, "lubrificante/lubrificanti/un"},
                               {1L, "articolo/articoli/un"}})
        EXPECT_EQ(CDlgListaArticoliSemplice::TestoFinestra(type), title);
    CDlgListaArticoliSemplice fuels(&m_host, &db());
    fuels.SetTipoArticolo(4);
    fuels.SetOperation(eOperationList);
    fuels.show();
    fuels.OnInitDialog();
    EXPECT_TRUE(fuels.windowTitle().contains("carburanti")) << fuels.windowTitle().toStdString();
}

TEST_F(ArticleLists, CategoryAssignmentKeepsOrRemovesRowsAndRollsBack) {
    sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('C4', 'Nuova')");
    auto& l = list();
    l.OnLaRicAvviaRicerca();
    l.List().SelectItem(0, true);
    l.List().SelectItem(1, true);
    // The reply is queued before the call, because the question is asked inside it.
    m_boxes.Answer(IDYES);
    EXPECT_TRUE(l.AssegnaClassificazione(CDlgListaArticoli::eCategoria, "C4", "Nuova"));
    // Two boxes come up in a row, the question and then the notice of success, so the question is
    // the last but one.
    EXPECT_EQ(m_boxes.Requests().at(m_boxes.Count() - 2).text,
              "Impostare la categoria Nuova (C4) agli articoli selezionati?");
    EXPECT_EQ(m_boxes.LastText(), "Modifica effettuata");
    // The flag F_MODIFICATO is checked with the category: the bulk change must mark each article
    // as modified, as well as give it the new key.
    EXPECT_EQ(
        rows(
            "SELECT ID || ':' || ID_CATEGORIA || ':' || F_MODIFICATO FROM ARTICOLO WHERE ID_CATEGORIA = 'C4' "
            "ORDER BY ID"),
        QStringList({"ALT1:C4:1", "BAR1:C4:1"}));
    // No category filter is set, so the changed rows still belong in the list and stay.
    EXPECT_EQ(l.List().GetItemCount(), 5);

    // A category filter set: the rows given another category leave the list.
    l.Categoria().SetID("C4");
    l.Categoria().Seleziona();
    l.OnLaRicAvviaRicerca();
    // Both now match the filter. Moving ALT1 to C3 takes its row out of the list, while BAR1,
    // which was not selected, remains.
    ASSERT_EQ(codes(l.List()), QStringList({"ALT1", "BAR1"}));
    l.List().SelectItem(0, true);
    m_boxes.Answer(IDYES);
    EXPECT_TRUE(l.AssegnaClassificazione(CDlgListaArticoli::eCategoria, "C3", "Varie"));
    EXPECT_EQ(codes(l.List()), QStringList({"BAR1"}));

    // Per row for the family; a vanished code is skipped; a failure changes nothing.
    l.OnLaRicCancella();
    l.OnLaRicAvviaRicerca();
    l.List().SelectItem(2, true);
    l.List().SelectItem(3, true);
    // P_1 is row 2 and selected, and its record goes while the window still shows it. The
    // assignment skips it, updates PX1 and still returns true. XAB1 has had F1 since set-up.
    sql("DELETE FROM ARTICOLO WHERE ID = 'P_1'");
    m_boxes.Answer(IDYES);
    EXPECT_TRUE(l.AssegnaClassificazione(CDlgListaArticoli::eFamiglia, "F1", "Lunga"));
    EXPECT_EQ(rows("SELECT ID FROM ARTICOLO WHERE ID_FAMIGLIA = 'F1' ORDER BY ID"),
              QStringList({"PX1", "XAB1"}));
    l.List().UnselectAllItems();
    l.List().SelectItem(0, true);
    l.List().SelectItem(1, true);
    m_boxes.Answer(IDYES);
    // A key of 300 characters doesn't fit the column, so the update fails. The call must return
    // false, close its transaction and leave both rows unchanged; XAB1 keeps the group it had from
    // set-up.
    EXPECT_FALSE(l.AssegnaClassificazione(CDlgListaArticoli::eGruppo, QString(300, 'G'), "Troppo lungo"));
    EXPECT_FALSE(db().IsInTransaction());
    EXPECT_EQ(rows("SELECT ID FROM ARTICOLO WHERE ID_GRUPPO IS NOT NULL ORDER BY ID"), QStringList({"XAB1"}));

    // Nothing selected: the notice and nothing else.
    l.List().UnselectAllItems();
    // Exactly one more box is expected, the notice. No question is asked, so no reply is queued.
    const int before = m_boxes.Count();
    EXPECT_FALSE(l.AssegnaClassificazione(CDlgListaArticoli::eCategoria, "C1", "Pasta"));
    EXPECT_EQ(m_boxes.Count(), before + 1);
}

TEST_F(ArticleLists, CardCommandsOpenTheArticleCardAndRewriteTheirRows) {
    sql("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'Pezzi')");
    // The new article's card needs a unit of measure to choose and a default VAT rate.
    setting("default/documento/iva", "22");
    auto& l = list();
    l.SetTipoArticolo(1);
    l.Reparto().SetID("R1");
    l.Reparto().Seleziona();
    l.Categoria().SetID("C1");
    l.Categoria().Seleziona();
    l.OnLaRicAvviaRicerca();
    // Insert: the card opens with the filters as its presets; the new article heads the list.
    QString presets;
    // Fills the card's required fields and presses OK. A null code leaves the code alone, as when
    // modifying. If the card is still open after OK, the save was refused: the failure is recorded
    // with the last message and the card is cancelled, since a modal window left open would hang
    // the test.
    const auto save = [&](CDlgArticolo* c, const char* code, const char* description) {
        if (code)
            c->m_editCodice->setText(QString::fromLatin1(code));
        c->m_editDescrizione->setText(QString::fromLatin1(description));
        c->m_editDescrizioneRidotta->setText(QStringLiteral("Breve"));
        c->m_comboUM->SetCurSel(c->m_comboUM->FindStringExact(-1, QStringLiteral("PZ")));
        if (c->GetOperation() == eOperationInsert)
            m_boxes.Answer(IDYES); // a new article without a sale price
        click(c, IDOK);
        if (c->isVisible()) {
            ADD_FAILURE() << m_boxes.LastText().toStdString();
            m_boxes.Answer(IDYES);
            c->OnCancel();
        }
    };
    whenShown<CDlgArticolo>([&](CDlgArticolo* c) {
        presets = QStringLiteral("%1|%2|%3|%4")
                      .arg(c->GetOperation())
                      .arg(c->GetArticolo().Get_ID_TIPO_ARTICOLO())
                      .arg(c->GetArticolo().Get_ID_REPARTO(), c->GetArticolo().Get_ID_CATEGORIA());
        save(c, "NEW1", "Nuovo dalla lista");
    });
    l.OnEventNew();
    // Operation 1 is the insert, followed by type 1, department R1 and category C1 from the list's
    // filters.
    EXPECT_EQ(presets, "1|1|R1|C1");
    EXPECT_EQ(l.List().GetItemText(0, 0), "NEW1");
    EXPECT_TRUE(l.List().IsItemSelected(0));
    EXPECT_EQ(rows("SELECT ID_REPARTO, ID_CATEGORIA FROM ARTICOLO WHERE ID = 'NEW1'"),
              QStringList({"R1|C1"}));

    // Modify the selected article: its row shows what was saved.
    const int xab = codes(l.List()).indexOf("XAB1");
    // The row is looked up by code because the insert has just moved every row down by one and
    // left NEW1 selected.
    l.List().UnselectAllItems();
    l.List().SelectItem(xab, true);
    QString opened;
    whenShown<CDlgArticolo>([&](CDlgArticolo* c) {
        opened = QStringLiteral("%1|%2").arg(c->GetOperation()).arg(c->GetCodiceArticolo());
        save(c, nullptr, "Spaghetti n.7");
    });
    // The list rewrites the row in place: the new description appears at the same index, without
    // another search.
    l.OnEventUpdate();
    EXPECT_EQ(opened, "2|XAB1");
    EXPECT_EQ(l.List().GetItemText(xab, 1), "Spaghetti n.7");

    // Copy: a new code from the selected one, a new row at the top.
    whenShown<CDlgArticolo>([&](CDlgArticolo* c) {
        opened = QStringLiteral("%1|%2").arg(c->GetOperation()).arg(c->m_editDescrizione->text());
        save(c, "XAB2", "Spaghetti n.9");
    });
    // XAB1 is still selected from the modify, so it is the article copied. The card opens with its
    // saved description, n.7, and no question is expected, as the copy carries a sale price.
    l.OnEventCopy();
    EXPECT_EQ(opened, "4|Spaghetti n.7");
    EXPECT_EQ(l.List().GetItemText(0, 0), "XAB2");
    // The test never types a family, so F1 shows the copy takes the fields that were not edited.
    EXPECT_EQ(rows("SELECT ID_FAMIGLIA FROM ARTICOLO WHERE ID = 'XAB2'"), QStringList({"F1"}));

    // View: nothing changes.
    l.List().UnselectAllItems();
    l.List().SelectItem(0, true);
    whenShown<CDlgArticolo>([&](CDlgArticolo* c) {
        opened = QStringLiteral("%1|%2").arg(c->GetOperation()).arg(c->GetCodiceArticolo());
        c->OnCancel();
    });
    l.OnEventView();
    EXPECT_EQ(opened, "3|XAB2");
}

TEST_F(ArticleLists, DeleteRefusesArticlesInUse) {
    item("FREE", "Libero");
    item("LOT", "Nei lotti");
    item("BOM", "Componente");
    sql("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'Pezzi')");
    sql("INSERT INTO LOTTO (ANNO, NUMERO, ID_ARTICOLO) VALUES (2026, 1, 'LOT')");
    // Makes BOM a component of XAB1. It is the component that may not be deleted here, not the
    // article that contains it.
    sql("INSERT INTO DISTINTA_ARTICOLO (ID_ARTICOLO, ID_ARTICOLO_MATERIA_PRIMA, UM, QUANTITA, ORDINAMENTO) "
        "VALUES ('XAB1', 'BOM', 'PZ', '1', 1)");
    sql("INSERT INTO DOCUMENTO (ID, ANNO) VALUES (1, 2026)");
    sql("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, ID_ARTICOLO) VALUES (1, 1, 'ALT1')");
    auto& l = list();
    l.OnLaRicAvviaRicerca();
    // Looks the row up afresh at each use, and gives -1 when the code is not in the list.
    const auto rowOf = [&](const QString& code) { return codes(l.List()).indexOf(code); };
    for (auto [code, what] : {std::pair{"LOT", "nei lotti"},
                              {"BOM", "nelle distinte base"},
                              {"ALT1", "nelle righe dei documenti"}}) {
        l.List().UnselectAllItems();
        l.List().SelectItem(rowOf(code), true);
        // The reply is yes, so the article stays because of the check on its uses and not because
        // the user declined.
        m_boxes.Answer(IDYES);
        l.OnEventDelete();
        EXPECT_TRUE(m_boxes.LastText().contains(QString::fromLatin1(code)))
            << m_boxes.LastText().toStdString();
        EXPECT_TRUE(m_boxes.LastText().contains(QString::fromLatin1(what)));
        EXPECT_GE(rowOf(code), 0);
    }
    l.List().UnselectAllItems();
    l.List().SelectItem(rowOf("FREE"), true);
    m_boxes.Answer(IDYES);
    l.OnEventDelete();
    // For an article with no uses the question is the last box: a successful deletion adds no
    // notice.
    EXPECT_EQ(m_boxes.Requests().at(m_boxes.Count() - 1).text, "Eliminare l'articolo: FREE?");
    EXPECT_EQ(rowOf("FREE"), -1);
    EXPECT_TRUE(rows("SELECT ID FROM ARTICOLO WHERE ID = 'FREE'").isEmpty());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ARTICOLO WHERE ID IN ('LOT', 'BOM', 'ALT1')"), QStringList({"3"}));
}

// A catalogue larger than a screen: the window shows its first rows while the rest are read;
// a new search, a sort, a modify and closing in the middle of the read.
TEST_F(ArticleLists, ALargeCatalogueShowsItsFirstRowsAndTheSearchesStopTheirRead) {
    // The rows are made inside the server by one statement, which is far quicker than 20000
    // separate inserts. LPAD gives M000001 to M020000, so the order by code is also the numeric
    // order.
    sql("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 20000) DO BEGIN "
        "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA, ID_TIPO_ARTICOLO, PREZZO_PZ_EURO, PREZZO_ACQ_PZ_EURO, "
        "F_PUBBLICA, PREZZO_PZ_EURO_IVATO, PEZZI_X_CONFEZIONE) VALUES ('M' || LPAD(:I, 6, '0'), "
        "'Articolo ' || :I, '22', 1, '2', '1', 1, '2', '1'); I = I + 1; END END");
    // The 20000 articles plus the five from set-up.
    const int tutti = 20005;
    auto& l = list();
    CDorvoListCtrl& rows = l.List();
    // The rest of the rows arrive while events are served, so waiting has to keep serving them; a
    // plain sleep would never see the read finish.
    const auto attendi = [&] { return WaitServingEvents([&] { return !rows.IsReading(); }, 300000); };

    l.OnLaRicAvviaRicerca();
    // The search returns with the first rows in place and the read still running. The two counts
    // below pin that down: some rows, but not all of them.
    ASSERT_TRUE(rows.IsReading());
    EXPECT_GT(rows.GetItemCount(), 0);
    EXPECT_LT(rows.GetItemCount(), tutti);
    EXPECT_EQ(codes(rows).first(), "ALT1");
    // A new search in the middle: the rows of the old one never arrive.
    QApplication::processEvents();
    l.EditDescrizione()->setText(QStringLiteral("Articolo 1999"));
    l.OnLaRicAvviaRicerca();
    // The filter matches 1999 and 19990 to 19999, eleven articles. The extra turns of the event
    // loop give rows of the stopped search a chance to show up, if they were still coming.
    ASSERT_TRUE(attendi());
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    EXPECT_EQ(codes(rows), QStringList({"M001999", "M019990", "M019991", "M019992", "M019993", "M019994",
                                        "M019995", "M019996", "M019997", "M019998", "M019999"}));

    // Sorting by description in the middle of the read sorts every row.
    l.EditDescrizione()->clear();
    l.OnLaRicAvviaRicerca();
    ASSERT_TRUE(rows.IsReading());
    // Sorting only the rows read so far would give a wrong order, so the sort first completes the
    // read, and it does so before returning. Mode 2 is descending, which brings "Vino rosso" to
    // the top.
    rows.SortColumn(CDlgListaArticoli::COL_DESCRIZIONE, 2, TRUE);
    EXPECT_FALSE(rows.IsReading());
    ASSERT_EQ(rows.GetItemCount(), tutti);
    EXPECT_EQ(rows.GetItemText(0, CDlgListaArticoli::COL_DESCRIZIONE), "Vino rosso");

    // A modify reads the rest first (rows read after the save would predate it).
    l.OnLaRicAvviaRicerca();
    ASSERT_TRUE(rows.IsReading());
    rows.SelectItem(0, true);
    // The card is cancelled at once: what matters is that the command completed the read before
    // opening it.
    whenShown<CDlgArticolo>([](CDlgArticolo* card) { card->OnCancel(); });
    l.OnCommand(CDorvoListDialogCore::IDC_UPDATE);
    EXPECT_FALSE(rows.IsReading());
    EXPECT_EQ(rows.GetItemCount(), tutti);

    // Closed in the middle of the read: it stops.
    l.OnLaRicAvviaRicerca();
    ASSERT_TRUE(rows.IsReading());
    l.reject();
    EXPECT_FALSE(rows.IsReading());
    // Counted after the read has stopped. The same number after ten turns of the event loop shows
    // that nothing more is added to a closed window.
    const int letti = rows.GetItemCount();
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    EXPECT_EQ(rows.GetItemCount(), letti);
    EXPECT_LT(letti, tutti);
    m_list.reset();
}

TEST_F(ArticleLists, SimpleListFiltersByTypeOnly) {
    CDlgListaArticoliSemplice l(&m_host, &db());
    l.SetTipoArticolo(2);
    l.SetOperation(eOperationSelect);
    l.show();
    l.OnInitDialog();
    // The simple list loads as soon as it is initialised, with no search step.
    EXPECT_EQ(codes(l.List()), QStringList({"ALT1"}));
    // Type 0 stands for no type filter, so all five articles appear and XAB1 is row 4 again.
    l.SetTipoArticolo(0);
    l.OnEventLoad();
    EXPECT_EQ(l.List().GetItemCount(), 5);
    EXPECT_EQ(l.List().GetItemText(4, CDlgListaArticoliSemplice::COLS_PREZZO_ACQUISTO), "7.50");
    l.List().SelectItem(4, true);
    l.OnOK();
    EXPECT_EQ(l.GetID(), "XAB1");
}

TEST_F(ArticleLists, FactoryPickersAndShellListsReachTheList) {
    IDlgListaArticoli* made = CProcessMagazzino::GetListaArticoli(&m_host, &db(), 5);
    ASSERT_NE(dynamic_cast<CDlgListaArticoli*>(made), nullptr);
    EXPECT_EQ(static_cast<CDlgListaArticoli*>(made)->GetIdModulo(), 5);
    // The pointer is passed so that it can be cleared: after the release it is null and cannot be
    // used by mistake. Lists obtained from the factory go back through this call.
    CProcessMagazzino::ReleaseListaArticoli(made);
    EXPECT_EQ(made, nullptr);

    // Select many: the codes in list order.
    whenShown<CDlgListaArticoli>([](CDlgListaArticoli* l) {
        EXPECT_EQ(l->GetOperation(), eOperationMultiSelect);
        l->OnLaRicAvviaRicerca();
        l->List().SelectItem(4, true);
        // Selected in the order 4 then 0, but the codes come back as ALT1, XAB1, the order of the
        // list.
        l->List().SelectItem(0, true);
        l->OnOK();
    });
    EXPECT_EQ(ScegliArticoli(&m_host, &db()), QStringList({"ALT1", "XAB1"}));

    const CDorvoShellRegistry::ListCreator* fuel = CDorvoShellRegistry::GetList(66);
    ASSERT_NE(fuel, nullptr);
    CDorvoShellCall call;
    call.parent = &m_host;
    call.database = &db();
    call.articleType = 4;
    // The creator returns a window the caller owns, so it goes straight into a unique_ptr. The
    // article type travels in the call and arrives locked, so the user cannot change it.
    std::unique_ptr<CDorvoListWindow> w((*fuel)(call));
    auto* simple = dynamic_cast<CDlgListaArticoliSemplice*>(w.get());
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(simple->GetTipoArticolo(), 4);
    EXPECT_TRUE(simple->IsTipoBloccato());
}

// The fashion list: only fashion articles, garment EANs, season/line/fabric filters.
class FashionArticleList : public ArticleLists {
protected:
    // Gives fashion rows to XAB1, ALT1 and BAR1 but not to P_1 and PX1, which the fashion list
    // must therefore leave out. ALT1 has no EAN of its own; its garment's 2080555 is the only way
    // to find it by EAN.
    void SetUp() override {
        ArticleLists::SetUp();
        for (const char* s :
             {"INSERT INTO STAGIONE (ID, DESCRIZIONE) VALUES ('PE', 'Primavera')",
              "INSERT INTO STAGIONE (ID, DESCRIZIONE) VALUES ('AI', 'Autunno')",
              "INSERT INTO LINEA (ID, DESCRIZIONE) VALUES ('L1', 'Uomo')",
              "INSERT INTO TESSUTO (ID, DESCRIZIONE) VALUES ('T1', 'Lino')",
              "INSERT INTO SCALA_TAGLIA (ID, DESCRIZIONE) VALUES ('S1', 'Adulti')",
              "INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('M', 'S1')",
              "INSERT INTO ARTICOLO_MODA (ID_ARTICOLO, ID_STAGIONE, ID_LINEA, ID_TESSUTO) VALUES ('XAB1', "
              "'PE', 'L1', 'T1')",
              "INSERT INTO ARTICOLO_MODA (ID_ARTICOLO, ID_STAGIONE) VALUES ('ALT1', 'AI')",
              "INSERT INTO ARTICOLO_MODA (ID_ARTICOLO) VALUES ('BAR1')",
              "INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('NE', 'Nero')",
              "INSERT INTO CAPO (ID_ARTICOLO, ID_TAGLIA, ID_SCALA_TAGLIA, ID_COLORE, CODICE_EAN) "
              "VALUES ('ALT1', 'M', 'S1', 'NE', '2080555')"})
            sql(s);
    }
    // Counterpart of list() for the fashion window, with module 19. It too replaces the window of
    // an earlier call, and references to that one end with it.
    CDlgListaArticoliModa& fashion() {
        m_fashion = std::make_unique<CDlgListaArticoliModa>(&m_host, &db(), 19);
        m_fashion->SetOperation(eOperationList);
        m_fashion->show();
        EXPECT_TRUE(m_fashion->OnInitDialog());
        return *m_fashion;
    }
    void TearDown() override {
        // Destroyed before the inherited tear-down, which takes away the database the window works
        // on.
        m_fashion.reset();
        ArticleLists::TearDown();
    }
    std::unique_ptr<CDlgListaArticoliModa> m_fashion;
};

TEST_F(FashionArticleList, FiltersFindGarmentAndOwnEans) {
    using M = CDlgListaArticoliModa;
    // "80" is found in ALT1's garment EAN 2080555, in BAR1's alternative 9980 and in XAB1's own
    // 8001234. The code "ab" finds XAB1 alone: unlike the full list, this one does not look at
    // ALT1's alternative code QAB9.
    struct Case {
        const char *season, *line, *code, *ean;
        QStringList expected;
    } cases[] = {
        {"", "", "", "", {"ALT1", "BAR1", "XAB1"}},
        {"PE", "", "", "", {"XAB1"}},
        {"", "L1", "", "", {"XAB1"}},
        // A garment EAN, the article's own EAN, an alternative code of kind 1.
        {"", "", "", "80", {"ALT1", "BAR1", "XAB1"}},
        {"", "", "", "2080", {"ALT1"}},
        {"", "", "", "800", {"XAB1"}},
        // With an EAN the code must be equal; alone it is contained.
        {"", "", "alt1", "80", {"ALT1"}},
        {"", "", "alt", "80", {}},
        {"", "", "ab", "", {"XAB1"}},
        {"", "", "%", "", {}},
    };
    auto& l = fashion();
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(c.season, c.line, c.code, c.ean).toStdString());
        l.OnLaRicCancella();
        l.SetChiave(M::eStagione, QString::fromLatin1(c.season));
        l.SetChiave(M::eLinea, QString::fromLatin1(c.line));
        l.EditCodice()->setText(QString::fromUtf8(c.code));
        l.EditEAN()->setText(QString::fromUtf8(c.ean));
        m_boxes.Clear();
        l.OnEventLoad();
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
        EXPECT_EQ(codes(l.List()), c.expected);
    }
}

TEST_F(FashionArticleList, PickAndReloadTheFashionFiltersDigitsOnlyEanNoDepartmentButtons) {
    using M = CDlgListaArticoliModa;
    auto& l = fashion();
    // The department can be chosen in the combo, but its select, reload and assign buttons are
    // hidden.
    for (int id : {M::IDC_LA_REPARTO_SEL, M::IDC_LA_REPARTO_RELOAD, M::IDC_LA_REPARTO_ASSIGN})
        EXPECT_TRUE(CDialogItem::Find(&l, id)->isHidden()) << id;
    EXPECT_FALSE(CDialogItem::Find(&l, M::IDC_LA_REPARTO)->isHidden());
    EXPECT_EQ(CDialogItem::Find(&l, M::IDC_LA_STAGIONE_SEL)->toolTip(), "Seleziona la stagione dalla lista");
    EXPECT_EQ(CDialogItem::Find(&l, M::IDC_LA_TESSUTO_RELOAD)->toolTip(), "Ricarica il combo dei tessuti");
    // Optional filters: choices and typed texts in their colours.
    for (auto [id, colour] : {std::pair{int(M::IDC_LA_TESSUTO), QColor(230, 247, 179)},
                              {int(M::IDC_LA_CATEGORIA), QColor(230, 247, 179)},
                              {int(M::IDC_LA_RIC_EAN), QColor(193, 253, 157)}})
        EXPECT_EQ(CDialogItem::Find(&l, id)->palette().color(QPalette::Base), colour) << id;

    // "...": the season chosen in its list becomes the filter.
    sql("INSERT INTO STAGIONE (ID, DESCRIZIONE) VALUES ('ES', 'Estate')");
    whenShown<CDlgListaStagioni>([](CDlgListaStagioni* s) {
        auto* rows = static_cast<CDorvoListCtrl*>(CDialogItem::Find(s, CDorvoListDialogCore::IDC_LIST));
        // The list may open with a row already selected, so the selection is cleared before ES is
        // chosen.
        rows->UnselectAllItems();
        for (int r = 0; r < rows->GetItemCount(); ++r)
            if (rows->GetItemText(r, 0) == "ES")
                rows->SelectItem(r, true);
        s->OnOK();
    });
    click(&l, M::IDC_LA_STAGIONE_SEL);
    EXPECT_EQ(l.Chiave(M::eStagione), "ES");
    EXPECT_EQ(l.Combo(M::eStagione)->currentText(), "Estate");
    l.OnEventLoad();
    // No article has the season ES, so an empty list proves the filter is really applied.
    EXPECT_EQ(codes(l.List()), QStringList());

    // "R": a line added elsewhere appears; the choice stays.
    l.SetChiave(M::eLinea, "L1");
    sql("INSERT INTO LINEA (ID, DESCRIZIONE) VALUES ('L2', 'Donna')");
    click(&l, M::IDC_LA_LINEA_RELOAD);
    EXPECT_GE(static_cast<QComboBox*>(l.Combo(M::eLinea))->findText(QStringLiteral("Donna")), 0);
    EXPECT_EQ(l.Combo(M::eLinea)->currentText(), "Uomo");

    l.EditEAN()->clear();
    // Typed key by key so that the field drops the letter and the dash and keeps 801. Text set
    // from code would not go through that filtering.
    QTest::keyClicks(l.EditEAN(), "8a0-1");
    EXPECT_EQ(l.EditEAN()->text(), "801");
}

TEST_F(FashionArticleList, SeasonAssignmentMakesTheMissingFashionRow) {
    using M = CDlgListaArticoliModa;
    // Without its fashion row BAR1 stands for an article to which the assignment must add one.
    sql("DELETE FROM ARTICOLO_MODA WHERE ID_ARTICOLO = 'BAR1'");
    auto& l = fashion();
    l.SetChiave(M::eStagione, "PE");
    l.OnEventLoad();
    ASSERT_EQ(codes(l.List()), QStringList({"XAB1"}));
    l.List().SelectItem(0, true);
    m_boxes.Answer(IDYES);
    EXPECT_TRUE(l.AssegnaModa(M::eStagione, "AI", "Autunno"));
    EXPECT_EQ(m_boxes.LastText(), "Modifica effettuata");
    // The filter is on another season: the row leaves.
    EXPECT_EQ(l.List().GetItemCount(), 0);
    // The list and the table are checked separately, since a row could leave the window without
    // the season having been saved.
    EXPECT_EQ(rows("SELECT ID_STAGIONE FROM ARTICOLO_MODA WHERE ID_ARTICOLO = 'XAB1'"), QStringList({"AI"}));

    // BAR1 has no fashion row (so no search shows it; its row is put in the list here): it
    // gets one. A code gone meanwhile is skipped.
    l.SetChiave(M::eStagione, QString());
    // The rows are put in by hand. The assignment takes its codes from the first column of the
    // selected rows, so BAR1 and GONE are treated as if a search had found them.
    l.List().DeleteAllItems();
    l.List().InsertItem(0, QStringLiteral("BAR1"));
    l.List().InsertItem(1, QStringLiteral("GONE"));
    l.List().SelectItem(0, true);
    l.List().SelectItem(1, true);
    m_boxes.Answer(IDYES);
    EXPECT_TRUE(l.AssegnaModa(M::eLinea, "L1", "Uomo"));
    EXPECT_EQ(
        rows(
            "SELECT ID_ARTICOLO || ':' || ID_LINEA FROM ARTICOLO_MODA WHERE ID_ARTICOLO IN ('BAR1', 'GONE')"),
        QStringList({"BAR1:L1"}));
    // The filters on season and line are empty, so both rows stay, GONE included, although nothing
    // was written for it.
    EXPECT_EQ(l.List().GetItemCount(), 2);
}

TEST_F(FashionArticleList, TheFactoryChoosesTheFashionListForTheFashionModules) {
    // The module number alone decides the class. Both 19 and 21 give the fashion list, though the
    // in-store EAN run does nothing for 21.
    for (int modulo : {19, 21}) {
        IDlgListaArticoli* made = CProcessMagazzino::GetListaArticoli(&m_host, &db(), modulo);
        EXPECT_NE(dynamic_cast<CDlgListaArticoliModa*>(made), nullptr) << modulo;
        CProcessMagazzino::ReleaseListaArticoli(made);
    }
    IDlgListaArticoli* made = CProcessMagazzino::GetListaArticoli(&m_host, &db(), 6);
    // Module 6 must give the full list and not the fashion one, hence the two casts with opposite
    // results.
    EXPECT_EQ(dynamic_cast<CDlgListaArticoliModa*>(made), nullptr);
    EXPECT_NE(dynamic_cast<CDlgListaArticoli*>(made), nullptr);
    CProcessMagazzino::ReleaseListaArticoli(made);
}

} // namespace article_lists_test
