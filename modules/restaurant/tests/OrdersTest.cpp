// What is done with a ticket's orders, on real windows and a private database: the orders list
// with its removals at OK, the pre-bill with its totals, save and print, the move of ordered
// items to another table, and the messages to the departments.
#include "OrdersFixture.h"
#include "warehouse/tests/DataFolderFixture.h"
#include "warehouse/tests/DocumentProcessFixture.h"
#include "warehouse/tests/OrderEditorDriver.h"
#include "warehouse/tests/PrintServerFixture.h"
#include "warehouse/tests/RestaurantDeskDriver.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoHeaderCtrl.h"
#include "controls/CDorvoHeaderEditableCtrl.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/core/CLoggedUser.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumentoComanda.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/application/CStationKey.h"
#include "framework/dialogs/CDorvoWindowSupport.h"
#include "platform/CClock.h"
#include "platform/CDatabase.h"
#include "platform/testing/HangLimit.h"
#include "platform/testing/TestScreen.h"
#include "restaurant/diagram/CDiagramEditor.h"
#include "restaurant/diagram/CDiagramTavolo.h"
#include "restaurant/orders/CDlgComandaOrdinazioni.h"
#include "restaurant/orders/CDlgComandaPreconto.h"
#include "restaurant/orders/CDlgComandaSposta.h"
#include "restaurant/orders/CProcessSalvaPreconto.h"
#include "restaurant/orders/CProcessStampaMessaggio.h"
#include "restaurant/orders/CProcessStampaPreconto.h"
#include "restaurant/plan/CChildSala1.h"
#include "restaurant/tickets/CProcessAggiungiOrdine.h"
#include "restaurant/tickets/CProcessStornaOrdine.h"
#include "restaurant/tickets/OrdiniComanda.h"
#include "warehouse/counter/CProcessInviaComandoServerStampa.h"
#include "warehouse/documents/CCarrelliDocumento.h"
#include "warehouse/documents/CChildDlgCarrello.h"
#include "warehouse/documents/CDlgDocumentoComanda.h"
#include "warehouse/documents/CPannelliDocumento.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace orders_test {

using document_process_test::dec;

// ---- Orders list ------------------------------------------------------------------------------

class OrdersList : public Orders {
protected:
    CDlgComandaOrdinazioni& apri(long comanda) {
        m_dlg = std::make_unique<CDlgComandaOrdinazioni>(nullptr, &db());
        m_dlg->SetComanda(comanda);
        m_dlg->SetTavolo(1, 1);
        return show(m_dlg);
    }
    void TearDown() override {
        m_dlg.reset();
        Orders::TearDown();
    }
    std::unique_ptr<CDlgComandaOrdinazioni> m_dlg;
};

// Newest first; a selection shows that order's lines, another replaces them; a removal asks
// (No keeps the row), Annulla keeps every removed order, OK deletes the removed one's document
// and link and leaves the others' links as they are.
TEST_F(OrdersList, ListSelectRemove) {
    ticket(5, 1);
    documento(101, 34, 5, "20", {{"A", "2"}}, 10);
    documento(102, 34, 5, "5", {{"B", "1"}}, 30);
    documento(103, 34, 5, "15", {{"A", "1"}, {"B", "1"}}, 20);
    CDlgComandaOrdinazioni& d = apri(5);
    ASSERT_EQ(d.m_listOrdinazioni->GetItemCount(), 3);
    QStringList ids;
    for (int r = 0; r < 3; ++r)
        ids << QString::number(d.m_listOrdinazioni->GetItemData(r, 0));
    EXPECT_EQ(ids, QStringList({"102", "103", "101"}));
    d.m_listOrdinazioni->SelectItem(2, true);
    QApplication::processEvents();
    EXPECT_EQ(column(*d.m_listOrdine, 0), QStringList({"Articolo A"}));
    EXPECT_EQ(column(*d.m_listOrdine, 1), QStringList({"2.000"}));
    d.m_listOrdinazioni->UnselectAllItems();
    d.m_listOrdinazioni->SelectItem(1, true);
    QApplication::processEvents();
    EXPECT_EQ(column(*d.m_listOrdine, 0), QStringList({"Articolo A", "Articolo B"}));

    m_boxes.Answer(IDNO);
    d.m_btnElimina->click();
    EXPECT_EQ(m_boxes.LastText(), CDlgComandaOrdinazioni::kDomandaElimina);
    EXPECT_EQ(d.m_listOrdinazioni->GetItemCount(), 3);
    m_boxes.Answer(IDYES);
    d.m_btnElimina->click();
    EXPECT_EQ(d.m_listOrdinazioni->GetItemCount(), 2);
    click(&d, IDCANCEL);
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA_ORDINE WHERE ID_COMANDA = 5"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO WHERE ID = 103"), 1);

    // OK on an unchanged list deletes nothing.
    CDlgComandaOrdinazioni& e = apri(5);
    click(&e, IDOK);
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(rows("SELECT ID_ORDINE FROM COMANDA_ORDINE WHERE ID_COMANDA = 5 ORDER BY 1"),
              QStringList({"101", "102", "103"}));

    // Another station's order, linked while the window is open, is not this window's to
    // delete: it and its link stay.
    CDlgComandaOrdinazioni& f = apri(5);
    f.m_listOrdinazioni->SelectItem(1, true);
    m_boxes.Answer(IDYES);
    f.m_btnElimina->click();
    documento(104, 34, 5, "7", {{"A", "1"}}, 40);
    click(&f, IDOK);
    EXPECT_FALSE(f.isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT ID_ORDINE FROM COMANDA_ORDINE WHERE ID_COMANDA = 5 ORDER BY 1"),
              QStringList({"101", "102", "104"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO WHERE ID = 103"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO WHERE ID = 104"), 1);
}

// "Aggiungi" with the server flag: the order is saved, handed to the command server as
// "stampacomanda /c T /o D", listed and selected, and the table shows state 2.
TEST_F(OrdersList, AddHandsTheOrderToThePrintServer) {
    print_server_fixture::FintoServerStampa server;
    ASSERT_TRUE(server.Ascolta());
    setting(CProcessInviaComandoServerStampa::kChiaveIndirizzo, server.Indirizzo());
    setting("default/ristorazione/serverstampa", "1");
    ticket(5, 1);
    sql("UPDATE TAVOLO SET ID_STATO_TAVOLO = 1 WHERE NUMERO = 1");
    CDlgComandaOrdinazioni& d = apri(5);
    whenShown<CDlgDocumentoComanda>([this](CDlgDocumentoComanda* dlg) {
        dlg->GetCarrello()->AggiungiRigaArticolo(QStringLiteral("A"), dec("2"));
        click(dlg, IDOK);
        if (dlg->isVisible()) {
            ADD_FAILURE() << m_boxes.LastText().toStdString();
            dlg->EndDialog(IDCANCEL);
        }
    });
    d.m_btnAggiungi->click();
    ASSERT_EQ(d.m_listOrdinazioni->GetItemCount(), 1) << m_boxes.LastText().toStdString();
    const long id = long(d.m_listOrdinazioni->GetItemData(0, 0));
    EXPECT_EQ(server.lines, QStringList({QStringLiteral("stampacomanda /c 5 /o %1").arg(id)}));
    EXPECT_EQ(stato(1), "2");
    EXPECT_EQ(d.m_listOrdinazioni->GetNextItem(-1, LVNI_SELECTED), 0);
}

// The opened list as its view shows it: every row known to the view, the header measured, the
// first row's cell in sight; the titles of the visible columns in their visual order.
QStringList colonneVisibili(CDorvoListCtrl& list) {
    QHeaderView* header = list.horizontalHeader();
    EXPECT_EQ(list.model()->rowCount(), list.GetItemCount());
    EXPECT_EQ(list.verticalHeader()->count(), list.GetItemCount());
    EXPECT_GT(header->height(), 0);
    EXPECT_EQ(header->height(), header->sizeHint().height());
    QStringList titoli;
    int prima = -1;
    for (int v = 0; v < header->count(); ++v) {
        const int c = header->logicalIndex(v);
        if (!list.GetColumnVisible(c))
            continue;
        titoli << list.GetHeaderCtrl()->GetItemText(c);
        if (prima < 0)
            prima = c;
    }
    if (list.GetItemCount() > 0 && prima >= 0) {
        EXPECT_TRUE(list.viewport()->rect().intersects(list.visualRect(list.model()->index(0, prima))));
    }
    return titoli;
}

// ---- Pre-bill -----------------------------------------------------------------------------

class Prebill : public Orders {
protected:
    CDlgComandaPreconto& apri(long comanda) {
        m_dlg = std::make_unique<CDlgComandaPreconto>(nullptr, &db());
        m_dlg->SetComanda(comanda);
        m_dlg->SetTavolo(1, 1);
        return show(m_dlg);
    }
    void TearDown() override {
        m_dlg.reset();
        Orders::TearDown();
    }
    void postazione(const char* stampante) {
        db().ExecuteSQL("INSERT INTO POSTAZIONE (ID, PRODOTTO, STAMPANTE_RICEVUTE) VALUES ('Cassa', ?, ?)",
                        {CStationKey::Get(), QString::fromLatin1(stampante)});
    }
    std::unique_ptr<CDlgComandaPreconto> m_dlg;
};

// Equal lines of two orders are merged; covers 4 x 2.00, orders 61 (50 before VAT) and service 10
// give 8.00, 6.10 and 75.10; 6 covers typed afterwards give 12.00 and 79.10.
TEST_F(Prebill, MergedLinesAndTotals) {
    ticket(5, 1, 4, "2", "10");
    documento(101, 34, 5, "30", {{"A", "3"}});
    documento(102, 34, 5, "20", {{"A", "1"}, {"B", "2"}});
    CDlgComandaPreconto& d = apri(5);
    EXPECT_EQ(column(*d.m_listPreConto, 0), QStringList({"Articolo A", "Articolo B"}));
    EXPECT_EQ(column(*d.m_listPreConto, 1), QStringList({"4.000", "2.000"}));
    EXPECT_EQ(colonneVisibili(*d.m_listPreConto), QStringList({"Articolo", "Quantità", "Prezzo", "Totale"}));
    const auto& t = d.GetTotali();
    EXPECT_EQ(document_process_test::txt(t.ordinazioni), "61");
    EXPECT_EQ(document_process_test::txt(t.coperti), "8");
    EXPECT_EQ(document_process_test::txt(t.servizio), "6.1");
    EXPECT_EQ(document_process_test::txt(t.comanda), "75.1");
    // Covers changed once the dialog is open: the totals follow them.
    d.m_editCoperti->setText(QStringLiteral("6"));
    EXPECT_EQ(document_process_test::txt(d.GetTotali().coperti), "12");
    EXPECT_EQ(document_process_test::txt(d.GetTotali().comanda), "79.1");
}

// Whatever the kinds, the saved pre-bill charges what the dialog shows: cover and service lines
// whenever their kind is not 0. The save links the ticket, sets state 3, and a second pre-bill
// deletes the first; a workstation without a receipt printer prints nothing.
TEST_F(Prebill, SavedPrebillAgreesWithTheDialog) {
    struct Caso {
        const char* tipo;
        int righe;
        const char* totale;
    };
    postazione("");
    int salvati = 0;
    long n = 0;
    for (const Caso& c : {Caso{"1", 3, "75.1"}, Caso{"2", 3, "75.1"}, Caso{"0", 1, "61"}}) {
        SCOPED_TRACE(c.tipo);
        ++n;
        setting("default/ristorazione/coperto/tipo", c.tipo);
        setting("default/ristorazione/servizio/tipo", c.tipo);
        ticket(4 + n, n, 4, "2", "10");
        documento(100 + n, 34, 4 + n, "50", {{"A", "5"}});
        CDlgComandaPreconto& d = apri(4 + n);
        const QString mostrato = QString::fromStdString(document_process_test::txt(d.GetTotali().comanda));
        EXPECT_EQ(mostrato, c.totale);
        click(&d, IDOK);
        ASSERT_FALSE(d.isVisible()) << m_boxes.LastText().toStdString();
        const QStringList preconto = rows("SELECT ID_PRECONTO FROM COMANDA WHERE ID = ?", {qlonglong(4 + n)});
        ASSERT_EQ(preconto.size(), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = " + preconto[0]), c.righe);
        EXPECT_EQ(dec(rows("SELECT TOTALE FROM DOCUMENTO WHERE ID = " + preconto[0]).join("").toLatin1().constData()),
                  dec(c.totale));
        EXPECT_EQ(stato(n), "3");
        CDlgComandaPreconto& e = apri(4 + n);
        click(&e, IDOK);
        ASSERT_FALSE(e.isVisible()) << m_boxes.LastText().toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO WHERE ID = " + preconto[0]), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO WHERE ID_CAUSALE = 42"), ++salvati);
    }
}

// An order charged at its price with VAT (the order editor's lines): the pre-bill shows and saves
// quantity x price, 2 x 8.00 at 10 % = 16.00 and 7 x 1.15 = 8.05, not the net price with the VAT
// put on again.
TEST_F(Prebill, PricesWithVatAreKept) {
    postazione("");
    ticket(5, 1, 0, "0", "0");
    documento(101, 34, 5, "24.05", {{"A", "2"}, {"B", "7"}});
    db().ExecuteSQL(
        "UPDATE VOCI_DOCUMENTO SET SCONTA_IVA = ?, ID_IVA = '10', ALIQUOTA_IVA = '10', PREZZO = CASE "
        "ID_ARTICOLO WHEN 'A' THEN '7.27' ELSE '1.05' END, PREZZO_IVATO = CASE ID_ARTICOLO WHEN 'A' "
        "THEN '8.00' ELSE '1.15' END WHERE ID_DOCUMENTO = 101",
        {qlonglong(CDomainVoceDocumento::kPrezzoIvaInclusa)});
    CDlgComandaPreconto& d = apri(5);
    EXPECT_EQ(column(*d.m_listPreConto, 3), QStringList({"16.00", "8.05"}));
    EXPECT_EQ(document_process_test::txt(d.GetTotali().comanda), "24.05");
    click(&d, IDOK);
    ASSERT_FALSE(d.isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(
        dec(rows("SELECT D.TOTALE FROM DOCUMENTO D JOIN COMANDA C ON C.ID_PRECONTO = D.ID WHERE C.ID = 5")
                .join("")
                .toLatin1()
                .constData()),
        dec("24.05"));
}

// A receipt printer that cannot be opened: named in the message, the pre-bill stays saved and the
// dialog open. With the server flag the command goes after the commit.
TEST_F(Prebill, PrintFailureKeepsTheSavedPrebill) {
    ticket(5, 1);
    documento(101, 34, 5, "20", {{"A", "2"}});
    postazione("Spenta");
    CDlgComandaPreconto& d = apri(5);
    click(&d, IDOK);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(m_boxes.LastText(), CDlgComandaPreconto::kStampaNonRiuscita);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO WHERE ID_CAUSALE = 42"), 1);
    click(&d, IDCANCEL);

    print_server_fixture::FintoServerStampa server;
    ASSERT_TRUE(server.Ascolta());
    setting(CProcessInviaComandoServerStampa::kChiaveIndirizzo, server.Indirizzo());
    setting("default/ristorazione/serverstampa", "1");
    CDlgComandaPreconto& e = apri(5);
    click(&e, IDOK);
    ASSERT_FALSE(e.isVisible()) << m_boxes.LastText().toStdString();
    const QStringList preconto = rows("SELECT ID_PRECONTO FROM COMANDA WHERE ID = 5");
    ASSERT_EQ(preconto.size(), 1);
    EXPECT_EQ(server.lines, QStringList({"stampapreconto /d " + preconto[0]}));
}

// ---- Move ---------------------------------------------------------------------------------

class Move : public Orders {
protected:
    CDlgComandaSposta& apri(long comanda, long tavolo) {
        m_dlg = std::make_unique<CDlgComandaSposta>(nullptr, &db());
        m_dlg->m_lIdComanda = comanda;
        m_dlg->m_lIdSala = 1;
        m_dlg->m_lNumeroTavolo = tavolo;
        return show(m_dlg);
    }
    void TearDown() override {
        m_dlg.reset();
        Orders::TearDown();
    }
    // The source row of the article with "Storno" set.
    void storno(CDlgComandaSposta& d, const char* articolo, const char* quantita) {
        for (int r = 0; r < d.m_listOrigine->GetItemCount(); ++r)
            if (d.m_listOrigine->GetItemText(r, CDlgComandaSposta::eColCodice) == QLatin1String(articolo))
                d.m_listOrigine->SetItemText(r, CDlgComandaSposta::eColStorno, QString::fromLatin1(quantita));
    }
    std::unique_ptr<CDlgComandaSposta> m_dlg;
};

// At its smallest the window keeps the source list's command band whole: "Elimina [F6]" inside
// the header, room kept for a vertical scroll bar.
TEST_F(Move, TheCommandBandShowsWholeAtTheSmallestSize) {
    ticket(5, 1);
    documento(101, 34, 5, "30", {{"A", "2"}, {"B", "1"}});
    CDlgComandaSposta& d = apri(5, 1);
    d.resize(d.minimumSizeHint());
    QCoreApplication::processEvents();
    const auto* band = dynamic_cast<const CDorvoHeaderEditableCtrl*>(d.m_listOrigine->GetHeaderCtrl());
    ASSERT_TRUE(band);
    const QRect elimina = band->GetDeleteRect();
    EXPECT_LE(band->fontMetrics().horizontalAdvance("Elimina [F6]"), elimina.width());
    EXPECT_LT(elimina.right(), band->width())
        << "header " << band->width() << ", list " << d.m_listOrigine->width();
}

// 0 or empty moves nothing; part of a row leaves the rest rounded; the whole row goes; a second
// press moves again from what is left; above "Qt" and not a number are refused.
TEST_F(Move, MovingQuantities) {
    setting("precisione/quantita", "1");
    ticket(5, 1);
    documento(101, 34, 5, "30", {{"A", "2"}});
    documento(102, 34, 5, "15", {{"A", "1"}, {"B", "3"}});
    CDlgComandaSposta& d = apri(5, 1);
    ASSERT_EQ(column(*d.m_listOrigine, CDlgComandaSposta::eColQt), QStringList({"3.0", "3.0"}));
    storno(d, "A", "0");
    d.m_btnSposta->click();
    EXPECT_EQ(d.m_listDestinazione->GetItemCount(), 0);
    storno(d, "A", "1.46");
    d.m_btnSposta->click();
    EXPECT_EQ(column(*d.m_listOrigine, CDlgComandaSposta::eColQt), QStringList({"1.5", "3.0"}));
    EXPECT_EQ(column(*d.m_listDestinazione, CDlgComandaSposta::eColQt), QStringList({"1.5"}));
    EXPECT_EQ(column(*d.m_listOrigine, CDlgComandaSposta::eColStorno), QStringList({"", ""}));
    struct Rifiuto {
        const char* testo;
        QString messaggio;
    };
    for (const Rifiuto& r : {Rifiuto{"4", CDlgComandaSposta::kQuantitaSuperiore},
                             Rifiuto{"abc", CDlgComandaSposta::kQuantitaNonValida}}) {
        m_boxes.Clear();
        storno(d, "B", r.testo);
        d.m_btnSposta->click();
        EXPECT_EQ(m_boxes.LastText(), r.messaggio);
        EXPECT_EQ(column(*d.m_listOrigine, CDlgComandaSposta::eColQt), QStringList({"1.5", "3.0"}));
        EXPECT_EQ(d.m_listDestinazione->GetItemCount(), 1);
    }
    storno(d, "B", "3");
    d.m_btnSposta->click();
    EXPECT_EQ(column(*d.m_listOrigine, CDlgComandaSposta::eColCodice), QStringList({"A"}));
    storno(d, "A", "1.5");
    d.m_btnSposta->click();
    EXPECT_EQ(d.m_listOrigine->GetItemCount(), 0);
    EXPECT_EQ(column(*d.m_listDestinazione, CDlgComandaSposta::eColQt), QStringList({"1.5", "3.0", "1.5"}));
}

// The window opens with the source rows in its view and the columns it shows: "Storno" only in
// the source list.
TEST_F(Move, OpensWithItsListsShown) {
    ticket(5, 1);
    documento(101, 34, 5, "30", {{"A", "2"}});
    documento(102, 34, 5, "15", {{"A", "1"}, {"B", "3"}});
    CDlgComandaSposta& d = apri(5, 1);
    EXPECT_EQ(d.m_listOrigine->GetItemCount(), 2);
    EXPECT_EQ(colonneVisibili(*d.m_listOrigine), QStringList({"Storno", "Qt", "Descrizione"}));
    EXPECT_EQ(colonneVisibili(*d.m_listDestinazione), QStringList({"Qt", "Descrizione"}));
    EXPECT_EQ(d.m_listOrigine->GetColumnCount(), int(CDlgComandaSposta::eColonne));
}

// A dish with a long name, the window at its size on a 1024x768 screen: the cells a waiter types
// and reads ("Storno", "Qt") lie in the lists' view with no scrolling, and stay there when a key
// is typed on the list; the arrow with nothing typed says what it needs and moves nothing.
TEST_F(Move, QuantitiesInSightAndTheArrowExplains) {
    ticket(5, 1);
    documento(101, 34, 5, "30", {{"A", "2"}});
    sql("UPDATE VOCI_DOCUMENTO SET DESCRIZIONE = 'Tagliata di manzo con rucola, scaglie di grana, pomodorini "
        "confit e riduzione di aceto balsamico' WHERE ID_DOCUMENTO = 101");
    CDlgComandaSposta& d = apri(5, 1);
    d.resize(std::min(d.width(), 1024), std::min(d.height(), 768));
    QCoreApplication::processEvents();
    for (auto [list, colonne] :
         {std::pair{d.m_listOrigine, std::vector<int>{CDlgComandaSposta::eColStorno, CDlgComandaSposta::eColQt}},
          std::pair{d.m_listDestinazione, std::vector<int>{CDlgComandaSposta::eColQt}}}) {
        QHeaderView* header = list->horizontalHeader();
        EXPECT_EQ(header->offset(), 0);
        for (int c : colonne) {
            EXPECT_GE(header->sectionViewportPosition(c), 0) << c;
            EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c), list->viewport()->width()) << c;
            EXPECT_GT(header->sectionSize(c), 0) << c;
        }
    }
    // A key typed on the list (its search over the hidden code column) leaves the quantities
    // where they are.
    CDorvoListEditableCtrl& origine = *d.m_listOrigine;
    origine.setFocus();
    QTest::keyClicks(&origine, "1");
    EXPECT_EQ(origine.horizontalHeader()->offset(), 0);
    // The arrow with nothing typed, or a zero, says what it needs and moves nothing.
    for (const char* typed : {"", "0"}) {
        m_boxes.Clear();
        storno(d, "A", typed);
        d.m_btnSposta->click();
        EXPECT_EQ(m_boxes.LastText(), CDlgComandaSposta::kNessunaQuantita) << typed;
        EXPECT_EQ(d.m_listOrigine->GetItemCount(), 1);
        EXPECT_EQ(d.m_listDestinazione->GetItemCount(), 0);
    }
}

// From the room plan's table menu, as a waiter opens it, at 1024x768: the window and every one
// of its buttons lie whole on the screen; OK with no table chosen says where to choose it; one
// click on a "Storno" cell and a digit fill it, and the arrow moves that quantity.
TEST_F(Move, FromTheTableMenuOneClickAndADigitFillStornoAt1024x768) {
    if (!OnScreen(QSize(1024, 768)))
        return;
    ticket(5, 1);
    documento(101, 34, 5, "25", {{"A", "2"}, {"B", "1"}});
    sql("UPDATE VOCI_DOCUMENTO SET DESCRIZIONE = 'Spaghetti alle vongole veraci e bottarga' WHERE "
        "ID_ARTICOLO = 'B'");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(
        QFile::link(DORVORISTDLG_LIBRARY, folder.filePath(QFileInfo(DORVORISTDLG_LIBRARY).fileName())));
    CApplicationAdministrator::SetPluginFolderForTesting(folder.path());
    CApplicationAdministrator::GetInstance()->LoadPlugins();
    CApplicationAdministrator::SetPluginFolderForTesting(QString());
    CDorvoWindowSupport::StoreRegistryValueForClass(QStringLiteral("CChildSala1"), QStringLiteral("Sala"),
                                                    QStringLiteral("1"));
    const CDorvoShellRegistry::PageCreator* creator = CDorvoShellRegistry::GetPage(QStringLiteral("sala"));
    ASSERT_NE(creator, nullptr);
    QWidget view;
    std::unique_ptr<CDorvoListWindow> page((*creator)(&view, &db()));
    auto* plan = qobject_cast<CChildSala1*>(page.get());
    ASSERT_NE(plan, nullptr);
    CDiagramTavolo* tavolo = nullptr;
    for (int i = 0; i < plan->m_editor->GetObjectCount() && !tavolo; ++i)
        if (auto* t = dynamic_cast<CDiagramTavolo*>(plan->m_editor->GetObjectA(i)); t && t->GetTavolo() == 1)
            tavolo = t;
    ASSERT_NE(tavolo, nullptr);

    QStringList passi;
    // The table menu's "Sposta", then the window it opens.
    QTimer menu;
    menu.setInterval(10);
    QObject::connect(&menu, &QTimer::timeout, &menu, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup)
            return;
        menu.stop();
        for (QAction* a : popup->actions())
            if (a->text() == QStringLiteral("Sposta"))
                popup->setActiveAction(a);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    menu.start();
    QTimer finestra;
    finestra.setInterval(10);
    QObject::connect(&finestra, &QTimer::timeout, &finestra, [&] {
        auto* d = qobject_cast<CDlgComandaSposta*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        finestra.stop();
        QApplication::processEvents();
        const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(schermo.contains(d->frameGeometry())) << d->frameGeometry().width();
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(d))
                continue;
            const QRect r(b->mapTo(d, QPoint(0, 0)), b->size());
            EXPECT_TRUE(d->rect().contains(r))
                << b->text().toStdString() << " at " << r.x() << "+" << r.width() << " in " << d->width();
        }
        m_boxes.Clear();
        click(d, IDOK);
        passi << m_boxes.LastText();
        EXPECT_EQ(d->focusWidget(), d->m_btnDestinazione);

        CDorvoListEditableCtrl& origine = *d->m_listOrigine;
        int riga = -1;
        for (int r = 0; r < origine.GetItemCount(); ++r)
            if (origine.GetItemText(r, CDlgComandaSposta::eColCodice) == QLatin1String("A"))
                riga = r;
        ASSERT_GE(riga, 0);
        QTest::mouseClick(
            origine.viewport(), Qt::LeftButton, {},
            origine.visualRect(origine.model()->index(riga, CDlgComandaSposta::eColStorno)).center());
        QApplication::processEvents();
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : origine.viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e;
        ASSERT_TRUE(editor) << "no editor opened by one click";
        QTest::keyClicks(editor, "1");
        // The arrow pressed straight after typing, the editor still open.
        QTest::mouseClick(d->m_btnSposta, Qt::LeftButton);
        QApplication::processEvents();
        passi << QString::number(d->m_listDestinazione->GetItemCount());
        if (d->m_listDestinazione->GetItemCount() == 1)
            passi << d->m_listDestinazione->GetItemText(0, CDlgComandaSposta::eColCodice) + ":" +
                         d->m_listDestinazione->GetItemText(0, CDlgComandaSposta::eColQt);
        m_boxes.Answer(IDYES);
        d->reject();
    });
    finestra.start();
    plan->OnClickListaSala(plan->m_editor->GetDiagramEntityContainer()->IndexOf(tavolo), QPoint(5, 5),
                           tavolo);
    ASSERT_EQ(passi.size(), 3) << passi.join(" | ").toStdString();
    EXPECT_EQ(passi[0], CDlgComandaSposta::kNessunTavolo);
    EXPECT_TRUE(passi[0].contains(QStringLiteral("\"Tavolo su cui spostare\""))) << passi[0].toStdString();
    EXPECT_EQ(passi[1], "1");
    EXPECT_EQ(passi[2], "A:1.000") << m_boxes.LastText().toStdString();
}

// The source list holds, cell by cell (hidden columns and row keys too), what merging each order's
// document loaded on its own gives: orders in key order whatever their insertion, a reversal taken
// off, lines in key order (not by row number), a priced variation folded into its article, an
// order without lines, and lines that differ from the first in one column each.
TEST_F(Move, SourceListIsTheMergeOfTheOrderDocuments) {
    ticket(5, 1);
    documento(120, 34, 5, "30", {{"A", "2"}, {"B", "1"}});
    documento(101, 34, 5, "10", {{"A", "1"}, {"B", "2"}});
    documento(102, OrdiniComanda::kCausaleStorno, 5, "10", {{"A", "1"}});
    documento(104, 34, 5, "0", {});
    // One line of order 103 per case, after a plain one; each differs from it in what the case sets.
    static const char* const kCasi[] = {
        "PREZZO = '9', PREZZO_IVATO = '9'", "SCONTO_1 = '10'",       "SCONTO_4 = '5'",
        "UM = 'KG'",                       "SCONTA_IVA = 0",        "PROVVIGIONE = '3'",
        "ALIQUOTA_IVA = '4'",              "DESCRIZIONE = 'Altro'", "CODICE_EAN = '8001'",
        "QUANTITA_DA_EVADERE = '1'",       "QUANTITA_OMAGGIO = '1', QUANTITA_OMAGGIO_PAGATA = '1'",
        "NOTE = 'senza sale', ID_SCONTO = 'S1', ID_LISTINO = 'L1', PZ_X_CONF = '6'",
        "TIPO = 'B', DESCRIZIONE = 'Extra', PREZZO = '0.5', PREZZO_IVATO = '0.5'",
        "TIPO = 'R', DESCRIZIONE = 'Nota'"};
    documento(103, 34, 5, "50", {{"A", "1"}});
    long riga = 10301;
    for (const char* caso : kCasi) {
        ++riga;
        db().ExecuteSQL(QStringLiteral("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, NRIGA, ID_ARTICOLO, DESCRIZIONE, "
                                       "QUANTITA, PREZZO, PREZZO_IVATO, ID_IVA, ALIQUOTA_IVA, TIPO, MOLTIPLICATORE_QTA, "
                                       "COEFFICIENTE_UM, SCONTA_IVA) SELECT ?, ID_DOCUMENTO, ?, ID_ARTICOLO, DESCRIZIONE, "
                                       "QUANTITA, PREZZO, PREZZO_IVATO, ID_IVA, ALIQUOTA_IVA, TIPO, MOLTIPLICATORE_QTA, "
                                       "COEFFICIENTE_UM, SCONTA_IVA FROM VOCI_DOCUMENTO WHERE ID = 10301"),
                        {qlonglong(riga), qlonglong(riga - 10300)});
        db().ExecuteSQL(QStringLiteral("UPDATE VOCI_DOCUMENTO SET %1 WHERE ID = ?").arg(QLatin1String(caso)),
                        {qlonglong(riga)});
    }
    // Row numbers against the keys: the keys give the order.
    sql("UPDATE VOCI_DOCUMENTO SET NRIGA = 100 - NRIGA WHERE ID_DOCUMENTO IN (103, 120)");

    CDlgComandaSposta& d = apri(5, 1);
    CDomainDocumentoComanda atteso(&db());
    OrdiniComanda::Prepara(&db(), atteso, 5, OrdiniComanda::kCausaleStorno);
    for (long id : {101L, 102L, 103L, 104L, 120L}) {
        CDomainDocumentoComanda ordine(&db());
        ordine.Set_ID(id);
        ASSERT_TRUE(ordine.DB_Load()) << id;
        atteso.AssociaDocumento(ordine, true, true, false);
    }
    CDorvoListEditableCtrl& attese = *d.m_listDestinazione;
    for (int i = 0; i < atteso.Get_DETTAGLIO()->GetSize(); ++i)
        d.FromDomainToLista(attese, -1, *atteso.Get_DETTAGLIO()->GetAt(i));
    CDorvoListEditableCtrl& lette = *d.m_listOrigine;
    ASSERT_GT(attese.GetItemCount(), 5);
    ASSERT_EQ(lette.GetItemCount(), attese.GetItemCount());
    for (int r = 0; r < lette.GetItemCount(); ++r) {
        for (int c = 0; c < CDlgComandaSposta::eColonne; ++c)
            EXPECT_EQ(lette.GetItemText(r, c), attese.GetItemText(r, c)) << "riga " << r << " colonna " << c;
        for (int c : {int(CDlgComandaSposta::eColTipo), int(CDlgComandaSposta::eColScIva)})
            EXPECT_EQ(lette.GetItemData(r, c), attese.GetItemData(r, c)) << "riga " << r << " colonna " << c;
    }
}

// Refused before any write: no destination, the source table itself, nothing to move.
TEST_F(Move, RefusedBeforeAnyWrite) {
    ticket(5, 1);
    documento(101, 34, 5, "20", {{"A", "2"}});
    CDlgComandaSposta& d = apri(5, 1);
    click(&d, IDOK);
    EXPECT_EQ(m_boxes.LastText(), CDlgComandaSposta::kNessunTavolo);
    d.ImpostaDestinazione(1, 2);
    EXPECT_EQ(d.m_editTavoloDestinazione->text(), "Tavolo: 2");
    click(&d, IDOK);
    EXPECT_EQ(m_boxes.LastText(), CDlgComandaSposta::kNessunaOrdinazione);
    storno(d, "A", "1");
    d.m_btnSposta->click();
    d.ImpostaDestinazione(1, 1);
    click(&d, IDOK);
    EXPECT_EQ(m_boxes.LastText(), CDlgComandaSposta::kStessoTavolo);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA"), 1);
}

// To a table with a ticket: a 43 document on the source, one 34 document there, no new ticket.
// To a free table: a new ticket without pre-bill or receipt flag, the table linked with the
// source's state. A failure at the second insert leaves nothing and says which step failed.
TEST_F(Move, SavingTheMove) {
    ticket(5, 1);
    ticket(6, 2);
    sql("UPDATE TAVOLO SET ID_STATO_TAVOLO = 3 WHERE NUMERO = 1");
    documento(101, 34, 5, "30", {{"A", "3"}});
    documento(150, 42, 0, "20", {});
    sql("UPDATE COMANDA SET ID_PRECONTO = 150, F_RICEVUTA = 1 WHERE ID = 5");
    const auto sposta = [this](long tavolo) {
        CDlgComandaSposta& d = apri(5, 1);
        storno(d, "A", "1");
        d.m_btnSposta->click();
        d.ImpostaDestinazione(1, tavolo);
        click(&d, IDOK);
        return d.isVisible();
    };
    EXPECT_FALSE(sposta(2)) << m_boxes.LastText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA"), 2);
    EXPECT_EQ(rows("SELECT D.ID_CAUSALE, V.QUANTITA FROM COMANDA_ORDINE O JOIN DOCUMENTO D ON D.ID = O.ID_ORDINE "
                   "JOIN VOCI_DOCUMENTO V ON V.ID_DOCUMENTO = D.ID WHERE O.ID_COMANDA = 6"),
              QStringList({"34|1.000"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA_ORDINE O JOIN DOCUMENTO D ON D.ID = O.ID_ORDINE "
                    "WHERE O.ID_COMANDA = 5 AND D.ID_CAUSALE = 43"),
              1);

    EXPECT_FALSE(sposta(3)) << m_boxes.LastText().toStdString();
    const QStringList nuova = rows("SELECT C.ID, COALESCE(C.ID_PRECONTO, -1), COALESCE(C.F_RICEVUTA, 0), "
                                   "C.NUMERO_COPERTI FROM COMANDA C JOIN COMANDA_TAVOLO T ON T.ID_COMANDA = C.ID "
                                   "WHERE T.NUMERO_TAVOLO = 3");
    ASSERT_EQ(nuova.size(), 1);
    EXPECT_TRUE(nuova[0].endsWith("|-1|0|2")) << nuova[0].toStdString();
    EXPECT_EQ(stato(3), "3");

    // The second insert fails: nothing stays, the user is told.
    sql("CREATE EXCEPTION E_PROVA 'prova'");
    sql("CREATE TRIGGER T_PROVA FOR DOCUMENTO BEFORE INSERT AS BEGIN IF (NEW.ID_CAUSALE = 34) THEN "
        "EXCEPTION E_PROVA; END");
    const int documenti = count("SELECT COUNT(*) FROM DOCUMENTO");
    m_boxes.Clear();
    EXPECT_TRUE(sposta(4));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO"), documenti);
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA"), 3);
    EXPECT_TRUE(m_boxes.LastText().startsWith("ATTENZIONE!\n\nSpostamento non riuscito")) << m_boxes.LastText().toStdString();
}

// Moved with the window, what left a table is no longer on it and is on the other one, for every
// reader of the two tickets: the pre-bill, the move window opened again. A whole order to a free
// table, part of a quantity, the same part moved back, and last a reversal of what is left; the
// lines, at their prices with VAT and with what the window does not show (a barcode), join
// again those they left.
TEST_F(Move, WhatWasMovedLeavesTheTable) {
    ticket(5, 1);
    documento(101, 34, 5, "24.4", {{"A", "2"}});
    documento(102, 34, 5, "6.1", {{"B", "1"}});
    // Charged at their prices with VAT, as the order editor writes them.
    db().ExecuteSQL("UPDATE VOCI_DOCUMENTO SET SCONTA_IVA = ?, CODICE_EAN = '800' || ID_ARTICOLO, "
                    "PREZZO_IVATO = CASE ID_ARTICOLO WHEN 'A' THEN '12.20' ELSE '6.10' END",
                    {qlonglong(CDomainVoceDocumento::kPrezzoIvaInclusa)});
    const auto comandaDi = [this](long tavolo) {
        const QStringList id = rows("SELECT C.ID FROM COMANDA C JOIN COMANDA_TAVOLO T ON T.ID_COMANDA = C.ID "
                                    "WHERE T.NUMERO_TAVOLO = ? AND C.ID_STATO_COMANDA = 1",
                                    {qlonglong(tavolo)});
        return id.size() == 1 ? id[0].toLong() : -1L;
    };
    // The pre-bill's lines as "article:quantity" and its total.
    const auto preconto = [this](long comanda) {
        CDomainDocumentoComanda d(&db());
        EXPECT_TRUE(d.CaricaPreConto(comanda, false, false));
        QStringList out;
        for (int i = 0; i < d.Get_DETTAGLIO()->GetSize(); ++i)
            out << d.Get_DETTAGLIO()->GetAt(i)->Get_ID_ARTICOLO() + ":" +
                       d.Get_DETTAGLIO()->GetAt(i)->Get_QUANTITA().ToString2(LOCALE_INVARIANT, false);
        out << QString::fromStdString(document_process_test::txt(d.Get_TOTALE()));
        return out;
    };
    const auto daSpostare = [this](long comanda, long tavolo) {
        CDlgComandaSposta& d = apri(comanda, tavolo);
        QStringList out;
        for (int r = 0; r < d.m_listOrigine->GetItemCount(); ++r)
            out << d.m_listOrigine->GetItemText(r, CDlgComandaSposta::eColCodice) + ":" +
                       d.m_listOrigine->GetItemText(r, CDlgComandaSposta::eColQt);
        return out;
    };
    const struct {
        const char* name;
        long da, a;
        const char* articolo;
        const char* quantita;
        QStringList tavolo1, tavolo2;
    } passi[] = {
        {"a whole order to a free table", 1, 2, "B", "1", {"A:2.000", "24.4"}, {"B:1.000", "6.1"}},
        {"part of a quantity", 1, 2, "A", "1", {"A:1.000", "12.2"}, {"B:1.000", "A:1.000", "18.3"}},
        {"the part moved back", 2, 1, "A", "1", {"A:2.000", "24.4"}, {"B:1.000", "6.1"}},
    };
    for (const auto& p : passi) {
        SCOPED_TRACE(p.name);
        CDlgComandaSposta& d = apri(comandaDi(p.da), p.da);
        storno(d, p.articolo, p.quantita);
        d.m_btnSposta->click();
        d.ImpostaDestinazione(1, p.a);
        click(&d, IDOK);
        ASSERT_FALSE(d.isVisible()) << m_boxes.LastText().toStdString();
        EXPECT_EQ(comandaDi(1), 5);
        EXPECT_EQ(preconto(5), p.tavolo1);
        EXPECT_EQ(preconto(comandaDi(2)), p.tavolo2);
        EXPECT_EQ(daSpostare(5, 1), p.tavolo1.mid(0, p.tavolo1.size() - 1));
    }
    // A reversal of what table 1 still has leaves it nothing to bill.
    documento(110, OrdiniComanda::kCausaleStorno, 5, "24.4", {{"A", "2"}});
    db().ExecuteSQL("UPDATE VOCI_DOCUMENTO SET SCONTA_IVA = ?, CODICE_EAN = '800A', PREZZO_IVATO = '12.20' "
                    "WHERE ID_DOCUMENTO = 110",
                    {qlonglong(CDomainVoceDocumento::kPrezzoIvaInclusa)});
    EXPECT_EQ(preconto(5), QStringList({"0"}));
    EXPECT_TRUE(daSpostare(5, 1).isEmpty());
}

// On a new shop's database (made by the initial-configuration wizard: no default line type,
// "default/documento/tipovoce" empty, which this fixture leaves so) the orders are entered as a
// waiter enters them, through the order editor, each dish with a priced variation (A with Bufala,
// 12.20 + 2.00 with VAT; B with Doppia, 6.10 + 1.00). Table 1 orders one A and three B; then a
// whole order goes to table 2, part of a quantity follows it, a dish comes back, and one B goes
// back to the kitchen (the reversal window, its "Storno" typed). After each step the pre-bill and
// the bill the counter's restaurant screen loads (as the cashier does, from "TAVOLI") agree on
// both tables with what was ordered less what left; at the end each bill is closed through the
// simulated fiscal printer and the receipt stored charges the same.
TEST_F(Move, OrdersEnteredThroughTheOrderEditorOnANewDatabase) {
    ASSERT_EQ(rows("SELECT COALESCE(TRIM(VALORE), '') FROM CONFIGURAZIONE WHERE CHIAVE = 'default/documento/tipovoce'")
                  .join(""),
              "");
    order_editor_driver::registra();
    restaurant_desk_driver::Postazione cassa(db(), m_dir.path());
    sql("UPDATE ARTICOLO SET PREZZO_PZ_EURO_IVATO = '12.20' WHERE ID = 'A'");
    sql("UPDATE ARTICOLO SET PREZZO_PZ_EURO_IVATO = '6.10' WHERE ID = 'B'");
    sql("INSERT INTO ARTICOLO_VARIANTE (ID, DESCRIZIONE, PREZZO, F_PREZZO_IVATO, ID_ARTICOLO) "
        "VALUES (1, 'Bufala', '2', 1, 'A')");
    sql("INSERT INTO ARTICOLO_VARIANTE (ID, DESCRIZIONE, PREZZO, F_PREZZO_IVATO, ID_ARTICOLO) "
        "VALUES (2, 'Doppia', '1', 1, 'B')");
    // No cover and no service: every bill charges the dishes alone.
    ticket(5, 1, 0, "0", "0");
    // An order of a dish with its variation, entered through the order editor.
    const auto ordina = [this](const char* piatto, const char* quantita) {
        whenShown<CDlgDocumentoComanda>([this, piatto, quantita](CDlgDocumentoComanda* dlg) {
            order_editor_driver::quandoMostrato(QString::fromLatin1(piatto), QString::fromLatin1(quantita));
            dlg->GetCarrello()->OnCarrelloAggiungi();
            click(dlg, IDOK);
            if (dlg->isVisible()) {
                ADD_FAILURE() << m_boxes.LastText().toStdString();
                dlg->EndDialog(IDCANCEL);
            }
        });
        CProcessAggiungiOrdine ordine(nullptr, &db());
        ordine.m_lIdComanda = 5;
        EXPECT_TRUE(ordine.Run()) << m_boxes.LastText().toStdString();
    };
    ordina("A", "1");
    ordina("B", "3");
    // Stored as the editor stores them: the dish an article line, the variation a "B" line.
    EXPECT_EQ(rows("SELECT V.TIPO || ':' || COALESCE(V.ID_ARTICOLO, '') FROM VOCI_DOCUMENTO V JOIN COMANDA_ORDINE O "
                   "ON O.ID_ORDINE = V.ID_DOCUMENTO ORDER BY V.ID"),
              QStringList({"A:A", "B:", "A:B", "B:"}));
    const auto comandaDi = [this](long tavolo) {
        const QStringList id = rows("SELECT C.ID FROM COMANDA C JOIN COMANDA_TAVOLO T ON T.ID_COMANDA = C.ID "
                                    "WHERE T.NUMERO_TAVOLO = ? AND C.ID_STATO_COMANDA = 1",
                                    {qlonglong(tavolo)});
        return id.size() == 1 ? id[0].toLong() : -1L;
    };
    const auto numero = [](const Decimal& d) { return QString::fromStdString(document_process_test::txt(d)); };
    // What a table is charged, as "article:quantity:price with VAT" by article, then the total:
    // by its pre-bill, and by its bill on the counter screen.
    const auto preconto = [&](long tavolo) {
        CDomainDocumentoComanda d(&db());
        EXPECT_TRUE(d.CaricaPreConto(comandaDi(tavolo), false, false));
        QStringList out;
        for (int i = 0; i < d.Get_DETTAGLIO()->GetSize(); ++i) {
            const CDomainVoceDocumento& v = *d.Get_DETTAGLIO()->GetAt(i);
            out << v.Get_ID_ARTICOLO() + ":" + numero(v.Get_QUANTITA()) + ":" + numero(v.Get_PREZZO_PZ_IVATO());
        }
        out.sort();
        return out << numero(d.Get_TOTALE());
    };
    auto banco = restaurant_desk_driver::apri(m_host, db(), m_boxes);
    const auto conto = [&](long tavolo) {
        EXPECT_TRUE(restaurant_desk_driver::contoTavolo(*banco, QStringLiteral("Sala"), tavolo));
        QStringList out;
        for (const QString& r : restaurant_desk_driver::righe(*banco)) {
            const QStringList c = r.split(u'|');
            out << c[0] + ":" + c[2] + ":" + c[3];
        }
        out.sort();
        return out << numero(banco->GetEditTotale()->Get_Number());
    };
    const QStringList tutto({"A:1:14.2", "B:3:7.1", "35.5"});
    EXPECT_EQ(preconto(1), tutto);
    EXPECT_EQ(conto(1), tutto);

    const auto sposta = [&](long da, long a, const char* articolo, const char* quantita) {
        CDlgComandaSposta& d = apri(comandaDi(da), da);
        storno(d, articolo, quantita);
        d.m_btnSposta->click();
        d.ImpostaDestinazione(1, a);
        click(&d, IDOK);
        EXPECT_FALSE(d.isVisible()) << m_boxes.LastText().toStdString();
    };
    // The reversal window: the "Storno" of the dish typed as the waiter types it, then OK.
    const auto storna = [&](const char* articolo, const char* quantita) {
        whenShown<CDlgDocumentoStornoComanda>([&, articolo, quantita](CDlgDocumentoStornoComanda* dlg) {
            CDorvoListEditableCtrl& lista = *dlg->GetCarrello()->m_List;
            CDorvoListColumnInfo info;
            for (int c = 0; c < lista.GetColumnCount(); ++c)
                if (lista.GetColumn(c, info) && info.m_title == QLatin1String("Storno"))
                    for (int r = 0; r < lista.GetItemCount(); ++r)
                        if (lista.GetItemText(r, 0) == QLatin1String(articolo))
                            lista.EditItemText(r, c, QString::fromLatin1(quantita));
            click(dlg, IDOK);
            if (dlg->isVisible()) {
                ADD_FAILURE() << "reversal not saved: " << m_boxes.LastText().toStdString();
                dlg->EndDialog(IDCANCEL);
            }
        });
        CProcessStornaOrdine s(nullptr, &db());
        s.m_lIdComanda = comandaDi(1);
        EXPECT_TRUE(s.Run()) << m_boxes.LastText().toStdString();
    };
    const struct {
        const char* name;
        std::function<void()> passo;
        QStringList tavolo1, tavolo2;
    } passi[] = {
        {"a whole order to a free table", [&] { sposta(1, 2, "A", "1"); }, {"B:3:7.1", "21.3"}, {"A:1:14.2", "14.2"}},
        {"part of a quantity", [&] { sposta(1, 2, "B", "1"); }, {"B:2:7.1", "14.2"}, {"A:1:14.2", "B:1:7.1", "21.3"}},
        {"a dish moved back", [&] { sposta(2, 1, "A", "1"); }, {"A:1:14.2", "B:2:7.1", "28.4"}, {"B:1:7.1", "7.1"}},
        {"a dish back to the kitchen", [&] { storna("B", "1"); }, {"A:1:14.2", "B:1:7.1", "21.3"}, {"B:1:7.1", "7.1"}},
    };
    for (const auto& p : passi) {
        SCOPED_TRACE(p.name);
        p.passo();
        EXPECT_EQ(comandaDi(1), 5);
        EXPECT_EQ(preconto(1), p.tavolo1);
        EXPECT_EQ(conto(1), p.tavolo1);
        EXPECT_EQ(preconto(2), p.tavolo2);
        EXPECT_EQ(conto(2), p.tavolo2);
    }

    // Each bill closed at the counter: the receipt stored charges what the bill showed.
    for (const auto& [tavolo, atteso] : {std::pair{1L, passi[3].tavolo1}, std::pair{2L, passi[3].tavolo2}}) {
        SCOPED_TRACE(tavolo);
        const long comanda = comandaDi(tavolo);
        conto(tavolo);
        const long ricevuta = restaurant_desk_driver::chiudi(*banco);
        ASSERT_GT(ricevuta, 0) << m_boxes.LastText().toStdString();
        CDomainDocumentoMagazzino d(&db());
        d.Set_ID(ricevuta);
        ASSERT_TRUE(d.DB_Load());
        QStringList righe;
        for (int i = 0; i < d.Get_DETTAGLIO()->GetSize(); ++i) {
            const CDomainVoceDocumento& v = *d.Get_DETTAGLIO()->GetAt(i);
            righe << v.Get_ID_ARTICOLO() + ":" + numero(v.Get_QUANTITA()) + ":" + numero(v.Get_PREZZO_PZ_IVATO());
        }
        righe.sort();
        EXPECT_EQ(righe << numero(d.Get_TOTALE()), atteso);
        EXPECT_EQ(rows("SELECT ID_CONTO FROM COMANDA_CONTO WHERE ID_COMANDA = ?", {qlonglong(comanda)}),
                  QStringList({QString::number(ricevuta)}));
    }
    banco.reset();
    order_editor_driver::rimuovi();
}

// ---- Messages -----------------------------------------------------------------------------

class Messages : public Orders {
protected:
    void SetUp() override {
        Orders::SetUp();
        sql("INSERT INTO REPARTO (ID, DESCRIZIONE, STAMPANTE) VALUES ('R1', 'Cucina', 'Cucina')");
        sql("INSERT INTO REPARTO (ID, DESCRIZIONE, STAMPANTE) VALUES ('R2', 'Bar', 'Bar')");
        sql("INSERT INTO REPARTO (ID, DESCRIZIONE, STAMPANTE) VALUES (' R2', 'Pizzeria', 'Forno')");
        sql("INSERT INTO REPARTO (ID, DESCRIZIONE, STAMPANTE) VALUES ('R3', 'Cantina', 'Spenta')");
    }
    bool stampa(const char* destinazione, const char* messaggio = "ciao") {
        CProcessStampaMessaggio p(nullptr, &db());
        p.SetMittente(QStringLiteral("a"));
        p.SetDestinazione(QString::fromLatin1(destinazione));
        p.SetMessaggio(QString::fromLatin1(messaggio));
        return p.Run();
    }
    QString pdf(const char* stampante) {
        return data_folder_fixture::pdfStampante(m_dir.path(), QString::fromLatin1(stampante));
    }
};

// An empty destination, a quote in an ID, a department whose printer is off: reported, the run
// false.
TEST_F(Messages, FailuresAreReported) {
    EXPECT_FALSE(stampa(""));
    EXPECT_EQ(m_boxes.LastText(), CProcessStampaMessaggio::kNessunReparto);
    EXPECT_FALSE(stampa("R1') OR ('1'='1"));
    EXPECT_FALSE(QFile::exists(pdf("Cucina")));
    EXPECT_FALSE(stampa("R3,R2"));
    EXPECT_TRUE(m_boxes.LastText().contains("reparto R3")) << m_boxes.LastText().toStdString();
    // The department with a printer still got its page.
    EXPECT_TRUE(data_folder_fixture::testoPdf(pdf("Bar")).contains("Reparto: Bar"));
}

// One page per department, on its printer, titled for the job: empty pieces skipped, an ID
// with its blank looked up as written, the message's escapes replaced.
TEST_F(Messages, EachDepartmentPrintsItsPage) {
    ASSERT_TRUE(stampa("R1,,R2, R2", "Tavolo 4\\tsubito")) << m_boxes.LastText().toStdString();
    const struct {
        const char* stampante;
        const char* reparto;
        const char* titolo;
    } casi[] = {{"Cucina", "Cucina", "MSG from a to R1-Cucina"},
                {"Bar", "Bar", "MSG from a to R2-Bar"},
                {"Forno", "Pizzeria", "MSG from a to  R2-Pizzeria"}};
    for (const auto& c : casi) {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf(c.stampante)});
        ASSERT_TRUE(info.waitForFinished(kHangLimitMs));
        const QString metadati = QString::fromUtf8(info.readAllStandardOutput());
        EXPECT_TRUE(metadati.contains(QRegularExpression("Pages:\\s+1\\n"))) << metadati.toStdString();
        EXPECT_TRUE(metadati.contains(QRegularExpression(
            QStringLiteral("Title:\\s+%1\\n").arg(QRegularExpression::escape(QString::fromLatin1(c.titolo))))))
            << metadati.toStdString();
        const QString testo = data_folder_fixture::testoPdf(pdf(c.stampante));
        EXPECT_TRUE(testo.contains("MESSAGGIO")) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QStringLiteral("Reparto: %1").arg(QString::fromLatin1(c.reparto))))
            << testo.toStdString();
        EXPECT_TRUE(testo.contains("Da: a")) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QRegularExpression("Tavolo 4\\s+subito"))) << testo.toStdString();
    }
}

} // namespace orders_test
