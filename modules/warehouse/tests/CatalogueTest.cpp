// The catalogue window and its list and paged thumbnail panes.
#include "CatalogueFixture.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "partners/partners/CAziendeTreeCtrl.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "partners/tests/WhenShown.h"
#include "platform/CClock.h"
#include "platform/NonDisponibile.h"
#include "prodb/CPasswordHash.h"
#include "warehouse/articles/CDlgArticolo.h"
#include "warehouse/documents/CDlgCarrello.h"

#include <QListWidget>
#include <QTest>

namespace catalogue_test {

// Runs each filter alone on one open pane and compares the codes found, then checks the condition
// text and its bound values directly. The articles are chosen so that a filter that is too wide or
// too narrow changes the expected list.
TEST_F(Catalogue, FiltersAndSearchesFindTheArticlesTheySay) {
    item("A1", "Spaghetti 100% grano", 1, "R1", "C1", "F1", "G1", "8001111");
    item("A2", "Semilavorato", 2, "R1");
    item("A3", "L'olio", 1, "R2", "C2");
    item("A4", "Maglia", 1);
    // A5 and A6 differ only in the character between "Penne" and "rigate". If a typed "_" worked
    // as an SQL wildcard, the search for "e_r" would find both.
    item("A5", "Penne_rigate", 1, "R1", "C1", "F1");
    item("A6", "Pennexrigate", 1);
    sql("INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('BI', 'Bianco')");
    sql("INSERT INTO SCALA_TAGLIA (ID, DESCRIZIONE) VALUES ('S1', 'Scala')");
    sql("INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('M', 'S1')");
    // This EAN is on the garment and not on its article, so A4 can be found by "9990" only if the
    // search also looks at the garments.
    sql("INSERT INTO CAPO (ID_ARTICOLO, ID_TAGLIA, ID_SCALA_TAGLIA, ID_COLORE, CODICE_EAN) "
        "VALUES ('A4', 'M', 'S1', 'BI', '2009990')");
    auto& p = open<CChildListaArticoli>();
    const struct {
        const char* what;
        std::function<void(IChildListaArticoli&)> set;
        QStringList expected;
    } cases[] = {
        {"new catalogue: type 1 only", [](auto&) {}, {"A1", "A3", "A4", "A5", "A6"}},
        {"department only", [](auto& c) { c.m_strIdReparto = "R1"; }, {"A1", "A5"}},
        {"category", [](auto& c) { c.m_strIdCategoria = "C2"; }, {"A3"}},
        {"family", [](auto& c) { c.m_strIdFamiglia = "F1"; }, {"A1", "A5"}},
        {"group", [](auto& c) { c.m_strIdGruppo = "G1"; }, {"A1"}},
        {"type 2", [](auto& c) { c.m_lIdTipoArticolo = 2; }, {"A2"}},
        {"code", [](auto& c) { c.m_strSearchCodice = "a3"; }, {"A3"}},
        {"description", [](auto& c) { c.m_strSearchDescrizione = "penne"; }, {"A5", "A6"}},
        {"a quote", [](auto& c) { c.m_strSearchDescrizione = "l'o"; }, {"A3"}},
        {"typed %", [](auto& c) { c.m_strSearchDescrizione = "100%"; }, {"A1"}},
        {"typed _", [](auto& c) { c.m_strSearchDescrizione = "e_r"; }, {"A5"}},
        {"EAN of the article", [](auto& c) { c.m_strSearchEAN = "80011"; }, {"A1"}},
        {"EAN of a garment", [](auto& c) { c.m_strSearchEAN = "9990"; }, {"A4"}},
        {"code pasted with SQL", [](auto& c) { c.m_strSearchCodice = "' OR 1=1 --"; }, {}},
    };
    for (const auto& c : cases) {
        // Clearing empties the filters but keeps the article type, so the type is set back by
        // hand; otherwise the "type 2" case would carry over into the next ones.
        p.OnEventClear();
        p.m_lIdTipoArticolo = 1;
        c.set(p);
        // A search that finds nothing still succeeds: the pasted SQL is compared as plain text,
        // matches no code and gives an empty list.
        ASSERT_TRUE(p.OnEventLoad()) << c.what;
        EXPECT_EQ(codes(*p.GetList()), c.expected) << c.what;
    }
    // Department and the other levels at "** Tutti **": no class 2 condition, values bound.
    p.OnEventClear();
    p.m_strIdReparto = "R1";
    QVariantList v;
    // This call must add nothing to v, since the same list is passed on below and has to end up
    // with exactly two values.
    EXPECT_TRUE(p.GetWhereClass2(v).isEmpty());
    EXPECT_EQ(p.GetWhereAll(v), " ((ID_TIPO_ARTICOLO + 0 = ?) AND (ID_REPARTO = ?)) ");
    // The values stand in the order of the question marks: first the type, left at 1 by the last
    // case, then the department.
    EXPECT_EQ(v, QVariantList({qlonglong(1), QString("R1")}));
}

// Runs everything twice, with categories independent of the department and then tied to it. A
// choice must set its own level, leave the others alone and start no search.
TEST_F(Catalogue, DropDownsFollowTheAssociationKeysAndChoicesTouchOneLevel) {
    for (bool associa : {false, true}) {
        // The setting is written before the pane opens, so the pane works with the new value from
        // the start.
        setting("default/categoria/associareparto", associa ? "1" : "0");
        item("A1", "Spaghetti", 1, "R1", "C1");
        auto& p = open<CChildListaArticoli>();
        CRibbonBar& bar = *p.GetRibbonBar();
        // Opens a drop-down and returns its texts. If the item has no list the result is empty, so
        // the comparison fails without a crash.
        const auto entries = [&bar](int id) {
            QStringList out;
            QListWidget* list = bar.OpenList(id);
            for (int i = 0; list && i < list->count(); ++i)
                out << list->item(i)->text();
            return out;
        };
        // No department chosen: with the association only the categories without one.
        EXPECT_EQ(entries(IChildListaArticoli::ID_CHLA_CATEGORIA),
                  associa ? QStringList({"** Tutti **", "Varie"})
                          : QStringList({"** Tutti **", "Pasta", "Varie", "Vini"}));
        // Only the first three types are compared, so further types in the table do not matter.
        EXPECT_EQ(entries(IChildListaArticoli::ID_CHLA_TIPO).mid(0, 3),
                  QStringList({"Articolo", "Prodotto finito", "Materia prima"}));
        // Remembers that opening the pane found the one article. The rows are then removed, so a
        // search started by a choice would show up as a new row.
        const int searched = p.GetList()->GetItemCount();
        p.GetList()->DeleteAllItems();
        ASSERT_TRUE(bar.OpenList(IChildListaArticoli::ID_CHLA_REPARTO));
        bar.ChooseListEntry(1); // Alimentari
        EXPECT_EQ(p.m_strIdReparto, "R1");
        EXPECT_EQ(p.GetList()->GetItemCount(), 0) << "a choice starts no search";
        EXPECT_EQ(searched, 1);
        if (associa) {
            EXPECT_EQ(entries(IChildListaArticoli::ID_CHLA_CATEGORIA), QStringList({"** Tutti **", "Pasta"}));
        }
        ASSERT_TRUE(bar.OpenList(IChildListaArticoli::ID_CHLA_FAMIGLIA));
        // Entry 0 is "** Tutti **", so entry 1 is the first family, F1.
        bar.ChooseListEntry(1);
        EXPECT_EQ(p.m_strIdFamiglia, "F1");
        EXPECT_EQ(p.m_strIdReparto, "R1") << "a choice touches no other level";
        ASSERT_TRUE(bar.OpenList(IChildListaArticoli::ID_CHLA_FAMIGLIA));
        bar.ChooseListEntry(0); // ** Tutti **
        // Choosing "** Tutti **" empties the id, which lifts the filter, while the text shown
        // keeps the name of the entry.
        EXPECT_EQ(p.m_strIdFamiglia, "");
        EXPECT_EQ(p.m_strFamiglia, "** Tutti **");
        ASSERT_TRUE(bar.OpenList(IChildListaArticoli::ID_CHLA_TIPO));
        // The type list has no "** Tutti **" entry, so index 2 is the third type, Materia prima,
        // whose id is 3.
        bar.ChooseListEntry(2);
        EXPECT_EQ(p.m_lIdTipoArticolo, 3);
        // "Cancella" keeps the type and shows the cleared fields at once.
        static_cast<QLineEdit*>(bar.GetItem(IChildListaArticoli::ID_CHLA_SEARCH_CODICE))->setText("X");
        // setText() changes what the field shows, while CommitText() hands the value to the pane.
        // Clearing has to empty both, so the test fills both.
        bar.CommitText(IChildListaArticoli::ID_CHLA_SEARCH_CODICE, "A1");
        EXPECT_EQ(p.m_strSearchCodice, "A1");
        bar.Press(IChildListaArticoli::ID_CHLA_CANCELLA);
        EXPECT_EQ(p.m_lIdTipoArticolo, 3);
        EXPECT_EQ(p.m_strIdReparto, "");
        EXPECT_EQ(static_cast<QLineEdit*>(bar.GetItem(IChildListaArticoli::ID_CHLA_SEARCH_CODICE))->text(),
                  "");
        EXPECT_EQ(bar.GetItem(IChildListaArticoli::ID_CHLA_REPARTO)->findChild<QLineEdit*>()->text(),
                  "** Tutti **");
        EXPECT_EQ(bar.GetItem(IChildListaArticoli::ID_CHLA_TIPO)->findChild<QLineEdit*>()->text(),
                  "Materia prima");
        // The second round needs a new pane and inserts A1 again, so the pane is closed and the
        // articles are deleted first.
        delete m_pane;
        m_pane = nullptr;
        sql("DELETE FROM ARTICOLO");
    }
}

TEST_F(Catalogue, EmptyTablesListOnlyTheAllEntry) {
    // With no group left, the one remaining entry must come from the pane itself and not from the
    // table.
    sql("DELETE FROM GRUPPO");
    auto& p = open<CChildListaArticoli>();
    QListWidget* list = p.GetRibbonBar()->OpenList(IChildListaArticoli::ID_CHLA_GRUPPO);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "** Tutti **");
}

// The margin is a percentage of the price: (10 - 7) / 10 gives 30.000. A price of zero or below
// gives 0, so nothing is divided by zero and no senseless percentage appears.
TEST_F(Catalogue, ListRowsShowMarginPublicationAndTheOnePriceColumn) {
    setting("precisione/sconti", "2");
    item("M1", "Dieci", 1, nullptr, nullptr, nullptr, nullptr, nullptr, "10", "7");
    item("M2", "Zero", 1, nullptr, nullptr, nullptr, nullptr, nullptr, "0", "7");
    item("M3", "Negativo", 1, nullptr, nullptr, nullptr, nullptr, nullptr, "-5", "7", 0);
    auto& p = open<CChildListaArticoli>();
    CDorvoListCtrl& l = *p.GetList();
    EXPECT_EQ(column(l, CChildListaArticoli::COL_MARGINE), QStringList({"30.000", "0", "0"}));
    EXPECT_EQ(l.GetItemBkColor(0, 0), CLR_NONE);
    // The list is in order of code, so row 2 is M3, the article entered with F_PUBBLICA 0. M1 is
    // published and keeps the default background.
    EXPECT_EQ(l.GetItemBkColor(2, 0), IChildListaArticoli::NOT_PUBBLICA_COLOR);
    EXPECT_FALSE(l.GetColumnVisible(CChildListaArticoli::COL_PREZZO_IVATO));
    EXPECT_TRUE(l.GetColumnVisible(CChildListaArticoli::COL_PREZZO));
    CDorvoListColumnInfo info;
    l.GetColumn(CChildListaArticoli::COL_PREZZO_IVATO, info);
    EXPECT_EQ(info.m_removable, 0);
}

// Goes through the possible ends of a delete: nothing selected, the question answered with No, a
// real delete, a refusal because the article is in use, and an article that is already gone.
TEST_F(Catalogue, DeleteAsksAndRefusesAnArticleInUse) {
    item("D1", "Libero");
    item("D2", "Usato");
    item("D3", "Sparito");
    // The lot refers to D2, which is what makes that article impossible to delete.
    sql("INSERT INTO LOTTO (ANNO, NUMERO, ID_ARTICOLO) VALUES (2026, 1, 'D2')");
    auto& p = open<CChildListaArticoli>();
    CDorvoListCtrl& l = *p.GetList();
    EXPECT_TRUE(p.OnEventDelete() == false);
    EXPECT_EQ(m_boxes.LastText(), "Selezionare prima un elemento dalla lista");
    l.SelectItem(0, true);
    // The answer is set before the call, because the question is asked and answered inside
    // OnEventDelete().
    m_boxes.Answer(IDNO);
    p.OnEventDelete();
    EXPECT_EQ(m_boxes.LastText(), "Eliminare l'articolo: D1?");
    // No leaves the table untouched, and D1 is still selected for the second attempt.
    EXPECT_EQ(rows("SELECT ID FROM ARTICOLO ORDER BY ID"), QStringList({"D1", "D2", "D3"}));
    m_boxes.Answer(IDYES);
    p.OnEventDelete();
    EXPECT_EQ(rows("SELECT ID FROM ARTICOLO ORDER BY ID"), QStringList({"D2", "D3"}));
    EXPECT_EQ(codes(l), QStringList({"D2", "D3"}));
    l.UnselectAllItems();
    // D1 has gone from the list, so row 0 is now D2, the article in use.
    l.SelectItem(0, true);
    m_boxes.Answer(IDYES);
    p.OnEventDelete();
    EXPECT_TRUE(m_boxes.LastText().contains("non può essere eliminato")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT ID FROM ARTICOLO ORDER BY ID"), QStringList({"D2", "D3"}));
    // Removed by someone else meanwhile: only the row goes.
    sql("DELETE FROM ARTICOLO WHERE ID = 'D3'");
    // The list has not been loaded again, so it still shows D3 although its record is gone.
    l.UnselectAllItems();
    l.SelectItem(1, true);
    m_boxes.Answer(IDYES);
    p.OnEventDelete();
    EXPECT_EQ(codes(l), QStringList({"D2"}));
}

// A shortcut key must obey the same permission as its button, and taking away one permission must
// not disable another button.
TEST_F(Catalogue, KeysAndButtonsFollowThePermissions) {
    item("K1", "Uno");
    auto& p = open<CChildListaArticoli>();
    p.GetList()->setFocus();
    // With nothing selected, F4 answers with a message, which proves that the key reaches the pane
    // while the permission is still there.
    QTest::keyClick(p.GetList(), Qt::Key_F4);
    EXPECT_EQ(m_boxes.LastText(), "Selezionare prima un elemento dalla lista");
    p.SetPermesso(IChildListaArticoli::ePermessoMostra, false);
    // The buttons are updated explicitly, so that the check of their state below sees the new
    // permission.
    p.GetRibbonBar()->UpdateItems();
    // The same key must now do nothing, so the number of messages may not grow.
    const int before = m_boxes.Count();
    QTest::keyClick(p.GetList(), Qt::Key_F4);
    EXPECT_EQ(m_boxes.Count(), before);
    EXPECT_FALSE(p.GetRibbonBar()->GetItem(IChildListaArticoli::ID_BUTTON_VIEW)->isEnabled());
    EXPECT_TRUE(p.GetRibbonBar()->GetItem(IChildListaArticoli::ID_BUTTON_DELETE)->isEnabled());
    // F3 opens the selected article's card in modify; F2 a new card of the pane's type.
    p.GetList()->SelectItem(0, true);
    QStringList aperte;
    // Prepares for the next article card: it notes the operation, code and type as one text and
    // rejects the card, which ends the key press that opened it. It must be called before each
    // key, since the card appears and closes inside keyClick().
    const auto registra = [&aperte] {
        whenShown<CDlgArticolo>([&aperte](CDlgArticolo* card) {
            aperte << QString::number(int(card->GetOperation())) + ' ' + card->GetCodiceArticolo() + ' ' +
                          QString::number(card->GetArticolo().Get_ID_TIPO_ARTICOLO());
            card->reject();
        });
    };
    registra();
    QTest::keyClick(p.GetList(), Qt::Key_F3);
    registra();
    m_boxes.Answer(IDYES);
    QTest::keyClick(p.GetList(), Qt::Key_F2);
    ASSERT_EQ(aperte.size(), 2);
    // Operation 2 is modify and 1 is new. The first card must carry the code of the selected
    // article, and the second must end with type 1, the type the pane is set to.
    EXPECT_TRUE(aperte[0].startsWith("2 K1 ")) << aperte[0].toStdString();
    EXPECT_TRUE(aperte[1].startsWith("1 ")) << aperte[1].toStdString();
    EXPECT_TRUE(aperte[1].endsWith(" 1")) << aperte[1].toStdString();

    auto& t = open<CChildListaArticoliThumb2>();
    // Relies on the button ids from ID_BUTTON_NEW to ID_BUTTON_PRINT being consecutive. In the
    // paged pane none of them is enabled.
    for (int id = IChildListaArticoli::ID_BUTTON_NEW; id <= IChildListaArticoli::ID_BUTTON_PRINT; ++id)
        EXPECT_FALSE(t.GetRibbonBar()->GetItem(id)->isEnabled()) << id;
}

// Follows an order that the pane owns: its cart, the removal of the customer, the cart dialog,
// saving without and with a customer, and finally clearing.
TEST_F(Catalogue, OwnOrderCustomerClearAndSave) {
    item("O1", "Uno");
    // Causal 15 has to exist before the pane opens, because the pane makes the order's document
    // with it at that point.
    causal(15, "F_ORDINE_DA_CLIENTE", "1");
    auto& p = open<CChildListaArticoli>(5, true);
    CChildDlgCarrello* c = p.GetCarrello();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->GetIdModulo(), 5);
    EXPECT_EQ(c->GetDocumento()->Get_CAUSALE().Get_ID(), 15);
    EXPECT_TRUE(p.GetRibbonBar()->GetItem(IChildListaArticoli::ID_CHLA_CUSTOMER));
    // Pointers are compared: the cart uses the pane's own partner object and not a copy with the
    // same data.
    EXPECT_EQ(c->GetAzienda(), p.GetAzienda());
    // Remove: an empty partner, the cart follows.
    p.OnChlaCustomerUnSelect();
    EXPECT_EQ(c->GetAzienda(), p.GetAzienda());
    EXPECT_LE(p.GetAzienda()->Get_ID(), 0);
    // "Mostra ordine": the cart in the cart dialog; afterwards it is back in the pane, alive.
    CChildDlgCarrello* mostrato = nullptr;
    // Registered before the dialog opens, because OnChlaOrderView() returns only after the dialog
    // is closed. The handler notes which cart the dialog shows and then accepts it.
    whenShown<CDlgCarrello>([&mostrato](CDlgCarrello* dlg) {
        mostrato = dlg->GetCarrello();
        dlg->accept();
    });
    p.OnChlaOrderView();
    EXPECT_EQ(mostrato, c);
    EXPECT_EQ(p.GetCarrello(), c);
    EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(c->GetIdModulo(), 5);
    // Without the process: the message.
    p.OnChlaOrderSave();
    EXPECT_EQ(m_boxes.LastText(), TestoFunzioneNonDisponibile());
    // These starting values differ from the expected results, so the checks below also prove that
    // the handler was called.
    long savedCustomer = -1;
    QString savedName = "x";
    int savedModule = 0;
    // The handler takes the place of the real saving and copies what it is given. It refers to
    // local variables, and TearDown removes it.
    CCatalogoFinestre::RegisterSalvaOrdine([&](QWidget*, CDatabase*, int module, const CDomainDocumento& d) {
        savedCustomer = d.Get_CLI_FAT_ID();
        savedName = d.Get_CLI_FAT_RAGIONE_SOCIALE();
        savedModule = module;
        return true;
    });
    p.OnChlaOrderSave();
    // An order without a customer can be saved; it reaches the handler with no valid id and an
    // empty name.
    EXPECT_LE(savedCustomer, 0);
    EXPECT_EQ(savedName, "");
    EXPECT_EQ(savedModule, 5);
    // A customer chosen: the fields show it, the cart follows, the saved order names it.
    whenShown<CDlgSelezioneAzienda>([](CDlgSelezioneAzienda* dlg) {
        CAziendeTreeCtrl* tree = dlg->GetTree();
        // The letter first: it loads its partners.
        QTreeWidgetItem* root = tree->topLevelItem(0);
        // 'R' - 'A' is 17, and adding 1 gives child 18, because one other entry comes before the
        // letter A.
        QTreeWidgetItem* letter = root ? root->child('R' - 'A' + 1) : nullptr;
        if (letter) {
            tree->setCurrentItem(letter);
            for (int i = 0; i < letter->childCount(); ++i)
                if (tree->GetItemId(letter->child(i)) == 6)
                    tree->setCurrentItem(letter->child(i));
        }
        // If partner 6 was not found, the dialog is rejected, so the test goes on and fails at the
        // checks below instead of hanging.
        if (tree->currentItem() && tree->GetItemId(tree->currentItem()) == 6)
            dlg->OnOK();
        else
            dlg->reject();
    });
    // Blocks until the handler above has closed the dialog, so the customer is settled when it
    // returns.
    p.GetRibbonBar()->Press(IChildListaArticoli::ID_CHLA_CUSTOMER_SELECT);
    EXPECT_EQ(p.GetAzienda()->Get_ID(), 6);
    EXPECT_EQ(c->GetAzienda(), p.GetAzienda());
    EXPECT_EQ(
        static_cast<QLineEdit*>(p.GetRibbonBar()->GetItem(IChildListaArticoli::ID_CHLA_CUSTOMER))->text(),
        "Rossi Spa");
    p.OnChlaOrderSave();
    // The handler registered earlier is still in place and overwrites the values from the first
    // save.
    EXPECT_EQ(savedCustomer, 6);
    // Clear: No keeps, Yes empties and says so.
    m_boxes.Answer(IDNO);
    p.OnChlaOrderClear();
    EXPECT_EQ(m_boxes.LastText(), "Eliminare gli articoli presenti nel carrello?");
    m_boxes.Answer(IDYES);
    p.OnChlaOrderClear();
    // The last message is the notice and no longer the question, which shows that the Yes branch
    // ran to its end.
    EXPECT_EQ(m_boxes.LastText(), "Articoli eliminati dal carrello!");
}

// Covers the page arithmetic, the page numbers refused, and the selection when the page size
// changes.
TEST_F(Catalogue, PagedPaneCountsPagesAndKeepsTheSelectionAcrossSizes) {
    // The numbers are padded to two digits, so the order by text is also the order by number and
    // P14 is the fourteenth article.
    for (int i = 1; i <= 25; ++i)
        item(QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(),
             QStringLiteral("Articolo %1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData());
    {
        auto& p = open<CChildListaArticoliThumb2>();
        p.SetImmaginiPerPagina(9);
        p.OnEventLoad();
        // 25 articles at 9 a page fill two pages and leave 7 for the third.
        EXPECT_EQ(p.GetNumeroPagine(), 3);
        ASSERT_TRUE(p.VaiAPagina(3));
        EXPECT_EQ(p.GetList()->GetItemCount(), 7);
        // The 19 is the position of the first article on the page: two full pages of 9, plus 1.
        EXPECT_EQ(p.GetStatusText(1), "Pagina 3 di 3 (19/25)");
        EXPECT_EQ(p.GetStatusText(2), "Articoli trovati: 25");
        // Refused page numbers.
        CRibbonBar& bar = *p.GetRibbonBar();
        // 0 and 4 are outside the range 1 to 3, and "2a" and the empty text are not numbers. Each
        // leaves the pane on page 3.
        for (const char* typed : {"0", "4", "2a", ""}) {
            bar.CommitText(CChildListaArticoliThumb2::ID_PAGINA, typed);
            EXPECT_EQ(p.GetPaginaCorrente(), 3) << typed;
        }
        bar.CommitText(CChildListaArticoliThumb2::ID_PAGINA, "2");
        EXPECT_EQ(p.GetPaginaCorrente(), 2);
        // Article 14 (5th of page 2) selected, 9 -> 4: page 4, selected again.
        p.GetList()->selectionModel()->select(p.GetList()->model()->index(4, 0),
                                              QItemSelectionModel::ClearAndSelect);
        bar.Press(CChildListaArticoliThumb2::ID_IMMAGINI_4);
        // At 4 a page, page 4 holds articles 13 to 16, so the pane has to move there to keep
        // article 14 in view.
        EXPECT_EQ(p.GetPaginaCorrente(), 4);
        ASSERT_GE(p.GetSelezionato(), 0);
        EXPECT_EQ(p.GetList()->GetItemText(p.GetSelezionato(), CChildListaArticoliThumb2::COL_CODICE), "P14");
        // Keys: End, Home, PageDown.
        QTest::keyClick(p.GetList(), Qt::Key_End);
        // 25 articles at 4 a page make 7 pages, the last with a single article.
        EXPECT_EQ(p.GetPaginaCorrente(), 7);
        QTest::keyClick(p.GetList(), Qt::Key_Home);
        EXPECT_EQ(p.GetPaginaCorrente(), 1);
        QTest::keyClick(p.GetList(), Qt::Key_PageDown);
        EXPECT_EQ(p.GetPaginaCorrente(), 2);
        delete m_pane;
        m_pane = nullptr;
    }
    // The number of images survives closing; no match: no page, navigation off.
    auto& p = open<CChildListaArticoliThumb2>();
    // The new pane starts with 4, the size chosen last, and not with the 9 set before it.
    EXPECT_EQ(p.GetImmaginiPerPagina(), 4);
    p.m_strSearchCodice = "nessuno";
    p.OnEventLoad();
    // With no result the current page is 0 and not 1, and the four navigation buttons have nowhere
    // to go.
    EXPECT_EQ(p.GetStatusText(1), "Pagina 0 di 0 (0/0)");
    EXPECT_EQ(p.GetStatusText(2), "Articoli trovati: 0");
    for (int id : {CChildListaArticoliThumb2::ID_PRIMA, CChildListaArticoliThumb2::ID_PRECEDENTE,
                   CChildListaArticoliThumb2::ID_SUCCESSIVA, CChildListaArticoliThumb2::ID_ULTIMA})
        EXPECT_FALSE(p.GetRibbonBar()->GetItem(id)->isEnabled()) << id;
}

// Sorted as text, the prices would come out as 10, 100, 9; as numbers they are 9, 10, 100.
TEST_F(Catalogue, PagedPaneOrdersPricesAsNumbers) {
    item("Z1", "A", 1, nullptr, nullptr, nullptr, nullptr, nullptr, "9");
    item("Z2", "B", 1, nullptr, nullptr, nullptr, nullptr, nullptr, "10");
    item("Z3", "C", 1, nullptr, nullptr, nullptr, nullptr, nullptr, "100");
    // Z3 becomes the dearest by one price and the cheapest by the other, so the second check shows
    // which column the order uses.
    sql("UPDATE ARTICOLO SET PREZZO_PZ_EURO_IVATO = '1' WHERE ID = 'Z3'");
    auto& p = open<CChildListaArticoliThumb2>();
    p.SetImmaginiPerPagina(4);
    p.SetOrdinamento(2);
    p.OnEventLoad();
    EXPECT_EQ(codes(p), QStringList({"Z1", "Z2", "Z3"}));
    p.SetPrezziIvati(true);
    p.OnEventLoad();
    // The order is now 1, 9, 10, so Z3 moves from last to first.
    EXPECT_EQ(codes(p), QStringList({"Z3", "Z1", "Z2"}));
}

// The quantity in a row is the total wanted for that article: adding sets the cart line to it, and
// a message follows for success and for failure.
TEST_F(Catalogue, PagedPaneAddsTheQuantityShownAndSaysOnlyWhatHappened) {
    article("Q1");
    article("Q2");
    CChildDlgCarrello& c = cart();
    // The cart holds 2 of Q1 before the pane loads, so the pane must show that quantity in the row
    // from the start.
    ASSERT_GE(c.AggiungiRigaArticolo("Q1", dec("2")), 0);
    auto& p = open<CChildListaArticoliThumb2>();
    p.SetCarrello(&c);
    p.SetImmaginiPerPagina(4);
    // Set in place of the default type 1, so that the articles made by article() are listed too.
    p.m_lIdTipoArticolo = -1;
    p.OnEventLoad();
    ASSERT_EQ(p.GetList()->GetItemCount(), 2);
    EXPECT_EQ(p.GetList()->GetItemText(0, CChildListaArticoliThumb2::COL_QTA), "2.000");
    EXPECT_EQ(p.GetList()->GetItemText(1, CChildListaArticoliThumb2::COL_QTA), "0.000");
    // Not a positive quantity.
    p.AggiungiAlCarrello(1);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nSpecificare una quantità positiva.");
    // A change of the line in the cart, then a new line.
    p.GetList()->SetItemText(0, CChildListaArticoliThumb2::COL_QTA, "5");
    // The line of Q1 goes from 2 to 5 and not to 7: the quantity replaces the old one.
    p.AggiungiAlCarrello(0);
    EXPECT_TRUE(m_boxes.LastText().startsWith("ARTICOLO INSERITO NEL CARRELLO"));
    p.GetList()->SetItemText(1, CChildListaArticoliThumb2::COL_QTA, "3");
    p.AggiungiAlCarrello(1);
    // Brings the cart's lines into the document, which is what the checks below read.
    c.FromDialogToDomain();
    // Two lines and not three: the second add for Q1 changed its line instead of making another.
    ASSERT_EQ(c.GetDocumento()->Get_DETTAGLIO()->GetSize(), 2);
    EXPECT_EQ(txt(c.GetDocumento()->Get_DETTAGLIO()->GetAt(0)->Get_QUANTITA()), "5");
    EXPECT_EQ(txt(c.GetDocumento()->Get_DETTAGLIO()->GetAt(1)->Get_QUANTITA()), "3");
    // An article that vanished: nothing added, and said so.
    sql("DELETE FROM ARTICOLO WHERE ID = 'Q2'");
    // The cart is emptied first, so that a line added by mistake for the missing article would be
    // noticed.
    c.DeleteDettaglio();
    p.AggiungiAlCarrello(1);
    EXPECT_EQ(m_boxes.LastText(), "Impossibile inserire l'articolo Q2 nel carrello.");
    EXPECT_TRUE(c.IsDettaglioEmpty());
}

TEST_F(Catalogue, PagedPaneShowsStockAndTheArrivalDateOnlyWithGoodsOnOrder) {
    // The signed-in user works for company 1.
    sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (50, 'Rossi', 'Ugo', 10)");
    // The user refers to collaborator 50, who is inserted first; this link leads the pane to the
    // company whose stock it shows.
    db().ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS, ID_REFERENCE) "
                    "VALUES (NEXT VALUE FOR GEN_CC_USER_ID, 'rossi', ?, 'COL', 'A', 50)",
                    {CPasswordHash::Make("Rossi.1", 1000)});
    CUserAdministrator* user = CApplicationAdministrator::GetInstance()->GetUser();
    ASSERT_TRUE(user->CheckAuthentication(&db(), "rossi", "Rossi.1"));
    article("S1");
    article("S2");
    article("S3");
    // The year comes from the program's clock, so the rows count as this year's or last year's
    // whenever the test runs.
    const int year = CClock::Now().date().year();
    const QString insert =
        "INSERT INTO MOVIMENTO_ARTICOLO_SOCIETA (ANNO, ID_ARTICOLO, ID_SOCIETA, ESISTENZA_INIZIALE, "
        "QUANTITA_IMPEGNATA, QUANTITA_IN_ARRIVO, DATA_PREVISTO_ARRIVO) VALUES (?, ?, 1, ?, ?, ?, ?)";
    // S1 has 10 in stock with 3 committed, so 7 are available, and 5 are on order. S2 has an
    // arrival date but nothing on order. S3 has a record for last year only.
    db().ExecuteSQL(insert, {year, "S1", "10", "3", "5", QDateTime(QDate(year, 12, 20), QTime(0, 0))});
    db().ExecuteSQL(insert, {year, "S2", "4", "0", "0", QDateTime(QDate(year, 12, 20), QTime(0, 0))});
    db().ExecuteSQL(insert, {year - 1, "S3", "9", "0", "2", QDateTime(QDate(year, 12, 20), QTime(0, 0))});
    auto& p = open<CChildListaArticoliThumb2>();
    p.SetImmaginiPerPagina(4);
    p.m_lIdTipoArticolo = -1;
    p.OnEventLoad();
    // The user object is reached through the application's single instance and outlives this test.
    // The attempt with a wrong password comes after the load, which still needs the user signed
    // in.
    user->CheckAuthentication(&db(), "rossi", "-");
    ASSERT_EQ(codes(p), QStringList({"S1", "S2", "S3"}));
    const auto cell = [&p](int item, int col) { return p.GetList()->GetItemText(item, col); };
    EXPECT_EQ(cell(0, CChildListaArticoliThumb2::COL_DISPONIBILITA), "7.000");
    EXPECT_EQ(cell(0, CChildListaArticoliThumb2::COL_IN_ARRIVO),
              QStringLiteral("5.000 il 20/12/%1").arg(year));
    EXPECT_EQ(cell(1, CChildListaArticoliThumb2::COL_DISPONIBILITA), "4.000");
    EXPECT_EQ(cell(1, CChildListaArticoliThumb2::COL_IN_ARRIVO), "0.000") << "no date without goods on order";
    // S3 has no record for this year, and the cell shows a plain "0" instead of a quantity with
    // three decimals.
    EXPECT_EQ(cell(2, CChildListaArticoliThumb2::COL_DISPONIBILITA), "0")
        << "another year's stock is not this year's";
    EXPECT_EQ(cell(0, CChildListaArticoliThumb2::COL_PREZZO), "€ 10,00");
}

// A photo name must be a bare file name. Anything that goes up a folder, into a subfolder or to a
// drive gives an empty path, and so does an empty name.
TEST_F(Catalogue, PhotosAreReadOnlyInsideThePhotoFolder) {
    EXPECT_EQ(IChildListaArticoli::PercorsoFoto("/foto", "a.jpg"), "/foto/a.jpg");
    for (const char* bad : {"../a.jpg", "..", "sub/a.jpg", "c:\\a.jpg", ""})
        EXPECT_EQ(IChildListaArticoli::PercorsoFoto("/foto", bad), "") << bad;
    // Without a folder the result is empty too, and not "/a.jpg", which would point to the root of
    // the disk.
    EXPECT_EQ(IChildListaArticoli::PercorsoFoto("", "a.jpg"), "");
}

// The factory can build these panes because SetUp registered them through
// CCataloghiArticoli::Registra().
TEST_F(Catalogue, TheFactoryBuildsTheRegisteredPanes) {
    IChildListaArticoli* lista =
        CProcessMagazzino::GetChildListaArticoli(&m_host, &db(), 7, eTipoCarrelloLista);
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->GetIdModulo(), 7);
    // A list pane made by the factory handles photos from the start, while a test that creates one
    // directly has to ask for it.
    EXPECT_EQ(lista->GetGestisciFoto(), 1);
    // Panes from the factory go back through its release function. They are not stored in m_pane,
    // so TearDown does not delete them a second time.
    CProcessMagazzino::ReleaseChildListaArticoli(lista);
    IChildListaArticoli* paged =
        CProcessMagazzino::GetChildListaArticoli(&m_host, &db(), 5, eTipoCarrelloThumb2);
    ASSERT_TRUE(dynamic_cast<CChildListaArticoliThumb2*>(paged));
    CProcessMagazzino::ReleaseChildListaArticoli(paged);
}

} // namespace catalogue_test
