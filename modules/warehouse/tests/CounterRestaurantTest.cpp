// The restaurant counter screen on a small restaurant: two rooms (one keyed above 65535), tables
// with states, an open ticket on a table with two order documents, a ticket-less table. Its
// tables menu, the table's bill with cover and service, the question before a hand-added
// article, the variants, and the closing: kitchen tickets on PDF printers or through the command
// server (a TCP server of the test), the bill linked to the ticket, the ticket closed.
#include "CounterFixture.h"
#include "DataFolderFixture.h"
#include "PrintServerFixture.h"
#include "RestaurantDeskDriver.h"
#include "platform/widgets/CWindowFit.h"

#include "controls/CDorvoHeaderCtrl.h"
#include "controls/CDorvoListColumnInfo.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "partners/tests/WhenShown.h"
#include "platform/CDC.h"
#include "reporting/CDorvoReportEx.h"
#include "data/warehouse/CDomainDocumentoComanda.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "warehouse/counter/CChildDeskRistorazione.h"
#include "warehouse/counter/CDlgChiusuraVendita.h"
#include "warehouse/counter/CDlgCodiceAmministratore.h"
#include "warehouse/counter/CDlgPannelloBanco.h"
#include "warehouse/counter/CProcessInviaComandoServerStampa.h"
#include "warehouse/counter/CounterPrinters.h"
#include "warehouse/tables/CDlgVariantiArticolo.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace counter_restaurant_test {

using data_folder_fixture::testoPdf;

using namespace counter_test;
using R = CChildDeskRistorazione;

constexpr long kComanda = 5;
constexpr long kSalaGrande = 70000; // a room key above 16 bits

// The screen whose closing dialog is confirmed by the test (print type as the causal says).
using CRestaurantDesk = restaurant_desk_driver::CDeskRistorazione;

class CounterRestaurant : public CounterFixture {
protected:
    void SetUp() override {
        CounterFixture::SetUp();
        setting("default/ristorazione/coperto/tipo", "1");
        setting("default/ristorazione/coperto/descrizione", "COPERTO");
        setting("default/ristorazione/servizio/tipo", "1");
        setting("default/ristorazione/servizio/descrizione", "SERVIZIO");
        // The data folder: the shipped templates as its report folder, the test's database as the
        // current configuration; printers by name are PDF files.
        ASSERT_NO_FATAL_FAILURE(m_dataFolder.Prepara(m_dir.path(), params().path, &db()));
        data_folder_fixture::stampantiPdf(m_dir.path());
        // The print server of the command server.
        ASSERT_TRUE(m_stampa.Ascolta());
        setting(CProcessInviaComandoServerStampa::kChiaveIndirizzo, m_stampa.Indirizzo());
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (7, 'Rossi', 'Anna')");
        sql("UPDATE TIPO_PAGAMENTO SET F_TIPO_STAMPA_BANCO = NULL");

        // Rooms, tables and their states; the open ticket on table 3 of the Veranda.
        sql("UPDATE OR INSERT INTO STATO_TAVOLO (ID, DESCRIZIONE, ICONA) VALUES (2, 'Occupato', 1) MATCHING (ID)");
        sql("INSERT INTO SALA (ID, DESCRIZIONE) VALUES (1, 'Veranda')");
        sql(QStringLiteral("INSERT INTO SALA (ID, DESCRIZIONE) VALUES (%1, 'Sala grande')").arg(kSalaGrande));
        sql("INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI, ID_STATO_TAVOLO) VALUES (1, 3, 4, 2)");
        sql("INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI, ID_STATO_TAVOLO) VALUES (1, 1, 2, 1)");
        sql(QStringLiteral("INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI) VALUES (%1, 12, 8)").arg(kSalaGrande));
        sql("INSERT INTO COMANDA (ID, NUMERO_COPERTI, PREZZO_COPERTO, PERCENTUALE_SERVIZIO, ID_STATO_COMANDA, "
            "ID_SOCIETA) VALUES (5, 2, '1.5', '10', 1, 1)");
        sql("INSERT INTO COMANDA_TAVOLO (ID_COMANDA, ID_SALA, NUMERO_TAVOLO) VALUES (5, 1, 3)");
        ordine(101, {{"A", "2"}});
        ordine(102, {{"C", "1"}});
    }
    void TearDown() override {
        m_desk.reset();
        counter_printers::SetOpener({});
        m_dataFolder.Ripristina();
        CounterFixture::TearDown();
    }
    QString pdf(const QString& name) const { return data_folder_fixture::pdfStampante(m_dir.path(), name); }
    // An order document of the ticket with the lines (article, quantity) at the articles' prices.
    // With a causal (34 an order, 43 a reversal or what a move takes off the table) and the
    // VAT-discount flag of its lines.
    void ordine(long id, std::initializer_list<std::pair<const char*, const char*>> righe,
                long comanda = kComanda, long causale = 301, long scontaIva = 1) {
        db().ExecuteSQL(
            "INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, ID_DEPOSITO, SERIE, NUMERO, ANNO, "
            "DATA_DOCUMENTO, DATA_MOVIMENTO) VALUES (?, ?, 1, 10, 'O', ?, 2026, "
            "TIMESTAMP '2026-06-15 00:00:00', TIMESTAMP '2026-06-15 00:00:00')",
            {qlonglong(id), qlonglong(causale), qlonglong(id)});
        long riga = id * 100;
        for (const auto& [articolo, quantita] : righe)
            db().ExecuteSQL(
                "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, NRIGA, ID_ARTICOLO, DESCRIZIONE, QUANTITA, "
                "PREZZO, PREZZO_IVATO, ID_IVA, ALIQUOTA_IVA, TIPO, MOLTIPLICATORE_QTA, COEFFICIENTE_UM, "
                "SCONTA_IVA) "
                "SELECT ?, ?, ?, A.ID, A.DESCRIZIONE, ?, A.PREZZO_PZ_EURO, A.PREZZO_PZ_EURO_IVATO, A.ID_IVA, "
                "I.ALIQUOTA, 'A', 1, '1', ? FROM ARTICOLO A "
                "JOIN IVA I ON I.CODICE = A.ID_IVA WHERE A.ID = ?",
                {qlonglong(++riga), qlonglong(id), qlonglong(riga - id * 100), QString::fromLatin1(quantita),
                 qlonglong(scontaIva), QString::fromLatin1(articolo)});
        db().ExecuteSQL("INSERT INTO COMANDA_ORDINE (ID_COMANDA, ID_ORDINE) VALUES (?, ?)",
                        {qlonglong(comanda), qlonglong(id)});
    }
    CRestaurantDesk& screen() {
        m_desk = restaurant_desk_driver::apri(m_host, db(), m_boxes);
        return *m_desk;
    }
    // The list as "description|quantity|price with VAT|type" rows.
    QStringList righe() const {
        QStringList out;
        CDorvoListEditableCtrl& l = m_desk->GetLista();
        for (int r = 0; r < l.GetItemCount(); ++r)
            out << QStringList{l.GetItemText(r, R::cDescrizione),
                               QString::number(l.GetItemText(r, R::cQuantita).toDouble()),
                               QString::number(l.GetItemText(r, R::cPrezzoIvato).toDouble()), l.GetItemText(r, R::cTipo)}
                       .join('|');
        return out;
    }
    void scanDesk(const QString& code) {
        m_desk->GetEditCodice()->setFocus();
        m_desk->GetEditCodice()->setText(code);
        QTest::keyClick(m_desk->GetEditCodice(), Qt::Key_Return);
        QApplication::processEvents();
    }
    void chiudi() {
        m_desk->OnDeskChiudi();
        QApplication::processEvents();
    }
    QStringList attese(long documento) {
        return rows("SELECT V.ID_ARTICOLO FROM VOCE_STAMPA_COMANDA P JOIN VOCI_DOCUMENTO V ON V.ID = P.ID_VOCE "
                    "WHERE P.ID_DOCUMENTO = ? ORDER BY V.ID_ARTICOLO",
                    {qlonglong(documento)});
    }

    std::unique_ptr<CRestaurantDesk> m_desk;
    data_folder_fixture::DataFolder m_dataFolder;
    print_server_fixture::FintoServerStampa m_stampa;
};

// A ticket on its own table (room 1), with its covers and service off.
void nuovaComanda(CDatabase& db, long comanda, long tavolo) {
    db.ExecuteSQL("INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI, ID_STATO_TAVOLO) VALUES (1, ?, 4, 2)",
                  {qlonglong(tavolo)});
    db.ExecuteSQL(
        "INSERT INTO COMANDA (ID, NUMERO_COPERTI, PREZZO_COPERTO, PERCENTUALE_SERVIZIO, ID_STATO_COMANDA, "
        "ID_SOCIETA) VALUES (?, 0, '0', '0', 1, 1)",
        {qlonglong(comanda)});
    db.ExecuteSQL("INSERT INTO COMANDA_TAVOLO (ID_COMANDA, ID_SALA, NUMERO_TAVOLO) VALUES (?, 1, ?)",
                  {qlonglong(comanda), qlonglong(tavolo)});
}

// What left a table is not billed there, whatever reads the ticket: the bill at the counter, the
// pre-bill, the receipt stored at the closing; the destination table's bill holds what came to it.
// A move stores what left as a reversal (causal 43) on the table it left and as an order (34) on
// the other table's ticket; a reversal to the kitchen is a 43 document of its own.
TEST_F(CounterRestaurant, WhatLeftATableIsNotBilledThere) {
    using Righe = std::initializer_list<std::pair<const char*, const char*>>;
    struct Documento {
        int comanda; // 0 the table's, 1 the destination's
        long causale;
        Righe righe;
    };
    const struct {
        const char* name;
        std::vector<Documento> documenti;
        QStringList tavolo;
        const char* totale;
        QStringList destinazione;
    } cases[] = {
        {"a whole order moved",
         {{0, 34, {{"A", "2"}}}, {0, 34, {{"C", "1"}}}, {0, 43, {{"C", "1"}}}, {1, 34, {{"C", "1"}}}},
         {"Pasta|2|5|A"},
         "10",
         {"Riso|1|10|A"}},
        {"part of a quantity moved",
         {{0, 34, {{"A", "3"}, {"C", "1"}}}, {0, 43, {{"A", "1"}}}, {1, 34, {{"A", "1"}}}},
         {"Pasta|2|5|A", "Riso|1|10|A"},
         "20",
         {"Pasta|1|5|A"}},
        {"moved and moved back",
         {{0, 34, {{"A", "2"}, {"C", "1"}}},
          {0, 43, {{"C", "1"}}},
          {1, 34, {{"C", "1"}}},
          {1, 43, {{"C", "1"}}},
          {0, 34, {{"C", "1"}}}},
         {"Pasta|2|5|A", "Riso|1|10|A"},
         "20",
         {}},
        {"a reversal to the kitchen",
         {{0, 34, {{"A", "2"}, {"C", "1"}}}, {1, 34, {{"A", "1"}}}, {0, 43, {{"A", "1"}}}},
         {"Pasta|1|5|A", "Riso|1|10|A"},
         "15",
         {"Pasta|1|5|A"}},
    };
    long n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        const long comande[] = {100 + 2 * n, 101 + 2 * n};
        const long tavoli[] = {20 + 2 * n, 21 + 2 * n};
        for (int i : {0, 1})
            nuovaComanda(db(), comande[i], tavoli[i]);
        long documento = 1000 * n;
        for (const Documento& x : c.documenti)
            ordine(++documento, x.righe, comande[x.comanda], x.causale);

        CRestaurantDesk& d = screen();
        d.EmettiContoTavolo(1, tavoli[0], -1);
        EXPECT_EQ(righe(), c.tavolo);
        EXPECT_EQ(d.GetEditTotale()->Get_Number(), dec(c.totale));
        CDomainDocumentoComanda preconto(&db());
        ASSERT_TRUE(preconto.CaricaPreConto(comande[0], false, false));
        EXPECT_EQ(preconto.Get_TOTALE(), dec(c.totale));
        chiudi();
        ASSERT_EQ(d.GetStato(), CChildDesk::eStatusChiuso) << m_boxes.LastText().toStdString();
        EXPECT_EQ(rows("SELECT COUNT(*) FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = ?",
                       {qlonglong(d.GetUltimoDocumentoChiuso())}),
                  QStringList({QString::number(c.tavolo.size())}));
        EXPECT_EQ(
            dec(rows("SELECT TOTALE FROM DOCUMENTO WHERE ID = ?", {qlonglong(d.GetUltimoDocumentoChiuso())})
                    .join("")
                    .toLatin1()
                    .constData()),
            dec(c.totale));

        CRestaurantDesk& altro = screen();
        altro.EmettiContoTavolo(1, tavoli[1], -1);
        EXPECT_EQ(righe(), c.destinazione);
    }
}

// Sold at prices with VAT (the restaurant's orders, their VAT-discount flag 2): the bill, its
// total and the receipt stored at the closing charge quantity x price, line by line.
TEST_F(CounterRestaurant, PricesWithVatAreChargedAsTheyAre) {
    const struct {
        const char* articolo;
        const char* quantita;
        const char* prezzo;
        const char* iva;
        const char* totale;
    } cases[] = {{"D", "2", "8.00", "10", "16.00"},
                 {"E", "3", "2.50", "22", "7.50"},
                 {"F", "1", "0.99", "4", "0.99"},
                 {"G", "7", "1.15", "10", "8.05"}};
    sql("DELETE FROM COMANDA_ORDINE");
    sql("UPDATE COMANDA SET NUMERO_COPERTI = 0, PERCENTUALE_SERVIZIO = '0'");
    long documento = 500;
    for (const auto& c : cases) {
        db().ExecuteSQL(
            "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA, PREZZO_PZ_EURO, PREZZO_PZ_EURO_IVATO) "
            "VALUES (?, ?, ?, ?, ?)",
            {QString::fromLatin1(c.articolo), QString::fromLatin1(c.articolo), QString::fromLatin1(c.iva),
             (dec(c.prezzo) / (Decimal(1) + dec(c.iva) / Decimal(100)))
                 .Round(2)
                 .ToString2(LOCALE_INVARIANT, false),
             QString::fromLatin1(c.prezzo)});
        ++documento;
        ordine(documento, {{c.articolo, c.quantita}}, kComanda, 34, CDomainVoceDocumento::kPrezzoIvaInclusa);
        db().ExecuteSQL("UPDATE VOCI_DOCUMENTO SET PREZZO_IVATO = ? WHERE ID_DOCUMENTO = ?",
                        {QString::fromLatin1(c.prezzo), qlonglong(documento)});
    }
    CRestaurantDesk& d = screen();
    d.EmettiContoTavolo(1, 3, -1);
    ASSERT_EQ(d.GetLista().GetItemCount(), 4);
    Decimal totale(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.articolo);
        int row = -1;
        for (int r = 0; r < d.GetLista().GetItemCount(); ++r)
            if (d.GetLista().GetItemText(r, R::cArticolo) == QLatin1String(c.articolo))
                row = r;
        ASSERT_GE(row, 0);
        EXPECT_EQ(Decimal(d.GetLista().GetItemText(row, R::cTotale), LOCALE_INVARIANT), dec(c.totale));
        totale += dec(c.totale);
    }
    EXPECT_EQ(d.GetEditTotale()->Get_Number(), totale);
    EXPECT_EQ(totale, dec("32.54"));
    chiudi();
    ASSERT_EQ(d.GetStato(), CChildDesk::eStatusChiuso) << m_boxes.LastText().toStdString();
    CDomainDocumentoMagazzino ricevuta(&db());
    ricevuta.Set_ID(d.GetUltimoDocumentoChiuso());
    ASSERT_TRUE(ricevuta.DB_Load());
    EXPECT_EQ(ricevuta.Get_TOTALE(), totale);
    EXPECT_EQ(ricevuta.Get_TOTALE_NETTO_DOCUMENTO() + ricevuta.Get_TOTALE_IVA(), totale);
    for (int i = 0; i < ricevuta.Get_DETTAGLIO()->GetSize(); ++i) {
        const CDomainVoceDocumento& v = *ricevuta.Get_DETTAGLIO()->GetAt(i);
        EXPECT_EQ(v.Get_TOTALE(Decimal(0)), (v.Get_QUANTITA() * v.Get_PREZZO_PZ_IVATO()).Round(2))
            << v.Get_ID_ARTICOLO().toStdString();
    }
    ricevuta.Ricalcola_TOTALI();
    EXPECT_EQ(ricevuta.Get_TOTALE(), totale);
}

// Rooms by description, tables by number with their seats and state pictures, then "Chiudi
// menù"; an action carries room and table whole, a room key above 65535 included.
TEST_F(CounterRestaurant, TheTablesMenuListsRoomsAndTablesInOrder) {
    CRestaurantDesk& d = screen();
    std::unique_ptr<QMenu> menu(d.CreaMenuTavoli(&d));
    ASSERT_TRUE(menu);
    QStringList voci;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            voci << "---";
            continue;
        }
        voci << a->text();
        if (a->menu())
            for (QAction* t : a->menu()->actions()) {
                long sala = 0, tavolo = 0;
                ASSERT_TRUE(R::SelezioneTavolo(t, sala, tavolo));
                voci << QStringLiteral("  %1 [%2/%3]%4")
                            .arg(t->text())
                            .arg(sala)
                            .arg(tavolo)
                            .arg(t->icon().isNull() ? "" : " icona");
            }
    }
    EXPECT_EQ(voci, QStringList({"Sala grande", "  Tavolo n° 12 (8 posti) [70000/12]", "Veranda",
                                 "  Tavolo n° 1 (2 posti) [1/1] icona", "  Tavolo n° 3 (4 posti) [1/3] icona", "---",
                                 "Chiudi menù"}));
    long sala = 0, tavolo = 0;
    EXPECT_FALSE(R::SelezioneTavolo(menu->actions().last(), sala, tavolo));
    EXPECT_FALSE(R::SelezioneTavolo(nullptr, sala, tavolo));
    // The state strip: one 24 x 17 picture per state, none outside it.
    EXPECT_EQ(R::IconaStatoTavolo(1).size(), QSize(24, 17));
    EXPECT_TRUE(R::IconaStatoTavolo(-1).isNull());

    // Through the button: a table chosen loads its bill; the menu dismissed loads nothing.
    for (const bool scegli : {false, true}) {
        SCOPED_TRACE(scegli);
        QTimer::singleShot(50, [scegli] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(popup, nullptr);
            if (!scegli) {
                popup->close();
                return;
            }
            for (QAction* a : popup->actions())
                if (a->text() == "Veranda")
                    for (QAction* t : a->menu()->actions())
                        if (t->text().startsWith("Tavolo n° 3"))
                            t->trigger();
            popup->close();
        });
        d.GetBtnTavoli()->click();
        QApplication::processEvents();
        EXPECT_EQ(d.GetIdComanda(), scegli ? kComanda : -1);
        EXPECT_EQ(d.GetLista().GetItemCount(), scegli ? 4 : 0);
    }
}

// The bill of the table: the lines of both orders, then the cover line on top, then the service
// line above it; the totals of all of them.
TEST_F(CounterRestaurant, TheBillOfATableGathersItsOrdersWithCoverAndService) {
    CRestaurantDesk& d = screen();
    d.EmettiContoTavolo(1, 3, -1);
    EXPECT_EQ(d.GetIdComanda(), kComanda);
    EXPECT_FALSE(d.IsOrdineBanco());
    EXPECT_EQ(righe(), QStringList({"SERVIZIO|1|2|B", "COPERTO|2|1.5|B", "Pasta|2|5|A", "Riso|1|10|A"}));
    EXPECT_EQ(d.GetEditTotale()->Get_Number(), dec("25"));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();

    // The ticket given by the room plan is loaded as it is.
    d.EmettiContoTavolo(9, 9, kComanda);
    EXPECT_EQ(d.GetLista().GetItemCount(), 4);

    // The cancel refused (the administrator's code not given): the sale in progress stays and
    // no bill is written over it.
    setting("default/banco/abilitacodiceamministratore", "1");
    CRestaurantDesk& protetto = screen();
    scanDesk("P");
    whenShown<CDlgCodiceAmministratore>([](CDlgCodiceAmministratore* dlg) { dlg->OnCancel(); });
    protetto.EmettiContoTavolo(1, 3, -1);
    EXPECT_EQ(righe(), QStringList({"Pane|1|1.5|A"}));
    EXPECT_EQ(protetto.GetIdComanda(), -1);
    setting("default/banco/abilitacodiceamministratore", "0");
    CRestaurantDesk& d2 = screen();

    // A table without an open ticket: told, and the sale in progress is gone.
    scanDesk("P");
    m_boxes.Clear();
    d2.EmettiContoTavolo(1, 1, -1);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nNessuna comanda attiva presente su questo tavolo.");
    EXPECT_EQ(d2.GetLista().GetItemCount(), 0);
    EXPECT_EQ(d2.GetIdComanda(), -1);
}

TEST_F(CounterRestaurant, CoverAndServiceFollowTheTicket) {
    const struct {
        const char* name;
        const char* coperti;
        const char* prezzo;
        const char* servizio;
        QStringList rows;
    } cases[] = {
        {"no seats", "0", "1.5", "0", {"Pasta|2|5|A", "Riso|1|10|A"}},
        {"no cover price", "3", "0", "0", {"Pasta|2|5|A", "Riso|1|10|A"}},
        {"no price at all", "3", "", "", {"Pasta|2|5|A", "Riso|1|10|A"}},
        {"cover only", "3", "2", "0", {"COPERTO|3|2|B", "Pasta|2|5|A", "Riso|1|10|A"}},
    };
    CRestaurantDesk& d = screen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().ExecuteSQL("UPDATE COMANDA SET NUMERO_COPERTI = ?, PREZZO_COPERTO = ?, PERCENTUALE_SERVIZIO = ?",
                        {QString::fromLatin1(c.coperti), QString::fromLatin1(c.prezzo), QString::fromLatin1(c.servizio)});
        d.EmettiContoTavolo(1, 3, -1);
        EXPECT_EQ(righe(), c.rows);
    }

    // 10% of 33.33 at two decimals is 3.33.
    sql("DELETE FROM COMANDA_ORDINE");
    sql("UPDATE ARTICOLO SET PREZZO_PZ_EURO = '33.33', PREZZO_PZ_EURO_IVATO = '33.33' WHERE ID = 'C'");
    ordine(103, {{"C", "1"}});
    sql("UPDATE COMANDA SET NUMERO_COPERTI = 0, PERCENTUALE_SERVIZIO = '10'");
    d.EmettiContoTavolo(1, 3, -1);
    EXPECT_EQ(righe(), QStringList({"SERVIZIO|1|3.33|B", "Riso|1|33.33|A"}));
    // A percentage of 0 leaves the service line as it is.
    sql("UPDATE COMANDA SET PERCENTUALE_SERVIZIO = '0'");
    d.AggiungiServizio();
    EXPECT_EQ(righe(), QStringList({"SERVIZIO|1|3.33|B", "Riso|1|33.33|A"}));
    // With a percentage but no article left, the service line goes.
    sql("UPDATE COMANDA SET PERCENTUALE_SERVIZIO = '10'");
    d.GetLista().DeleteItem(1);
    d.AggiungiServizio();
    EXPECT_TRUE(righe().isEmpty());
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// An article typed on a table's bill is asked about (HTML, "no" by default): no adds nothing and
// clears the entry; yes adds it, and the closing sends nothing to the kitchen.
TEST_F(CounterRestaurant, AnArticleAddedByHandToATableBillIsAskedAbout) {
    sql("INSERT INTO REPARTO (ID, DESCRIZIONE, STAMPANTE) VALUES ('01', 'Cucina', 'Cucina')");
    sql("UPDATE ARTICOLO SET ID_REPARTO = '01'");
    CRestaurantDesk& d = screen();
    d.EmettiContoTavolo(1, 3, -1);
    m_boxes.Clear();
    scanDesk("P");
    ASSERT_EQ(m_boxes.Count(), 1);
    const MessageBoxRequest& domanda = m_boxes.Requests().first();
    EXPECT_TRUE(domanda.text.contains("<b>NON verranno APPLICATI i COSTI\nfissi</b>"));
    EXPECT_EQ(domanda.type & MB_DEFMASK, UINT(MB_DEFBUTTON2));
    EXPECT_EQ(domanda.type & MB_TYPEMASK, UINT(MB_YESNO));
    EXPECT_EQ(d.GetLista().GetItemCount(), 4);
    EXPECT_TRUE(d.GetEditCodice()->text().isEmpty());
    EXPECT_FALSE(d.IsAggiuntaManuale());

    m_boxes.Answer(IDYES);
    scanDesk("P");
    ASSERT_EQ(d.GetLista().GetItemCount(), 5);
    EXPECT_EQ(d.GetLista().GetItemText(0, R::cArticolo), "P");
    EXPECT_TRUE(d.IsAggiuntaManuale());
    EXPECT_FALSE(d.IsOrdineBanco());

    chiudi();
    ASSERT_EQ(d.GetStato(), CChildDesk::eStatusChiuso) << m_boxes.LastText().toStdString();
    EXPECT_FALSE(QFile::exists(pdf("Cucina")));
    // The bill's lines stay as they were saved: none went to the kitchen.
    EXPECT_EQ(attese(d.GetUltimoDocumentoChiuso()), QStringList({"A", "C", "P"}));
}

// "VARIANTE": the chosen variants go under the article in description order, priced with or
// without VAT as each says; cancelling the chooser adds nothing; either way the mode ends.
TEST_F(CounterRestaurant, VariantsGoUnderTheArticleInDescriptionOrder) {
    sql("UPDATE ARTICOLO SET ID_IVA = '22', PREZZO_PZ_EURO = '10', PREZZO_PZ_EURO_IVATO = '12.2' WHERE ID = 'A'");
    sql("INSERT INTO ARTICOLO_VARIANTE (ID, ID_ARTICOLO, DESCRIZIONE, PREZZO, F_PREZZO_IVATO) VALUES "
        "(21, 'A', 'Piccante', '1', 0)");
    sql("INSERT INTO ARTICOLO_VARIANTE (ID, ID_ARTICOLO, DESCRIZIONE, PREZZO, F_PREZZO_IVATO) VALUES "
        "(22, 'A', 'Doppia porzione', '3.05', 1)");
    sql("INSERT INTO ARTICOLO_VARIANTE (ID, ID_ARTICOLO, DESCRIZIONE, PREZZO, F_PREZZO_IVATO) VALUES "
        "(23, NULL, 'Asporto', '0.5', 1)");
    CRestaurantDesk& d = screen();
    for (const bool conferma : {false, true}) {
        SCOPED_TRACE(conferma);
        d.OnDeskAnnulla();
        d.GetBtnVariante()->click();
        EXPECT_TRUE(d.IsVariante());
        whenShown<CDlgVariantiArticolo>([conferma](CDlgVariantiArticolo* dlg) {
            if (!conferma) {
                dlg->OnCancel();
                return;
            }
            for (int r = 0; r < dlg->List().GetItemCount(); ++r)
                if (dlg->List().GetItemText(r, 0) != "Asporto")
                    dlg->ToggleCheck(r);
            dlg->OnOK();
        });
        scanDesk("A");
        EXPECT_FALSE(d.IsVariante());
        if (!conferma) {
            EXPECT_EQ(righe(), QStringList({"Pasta|1|12.2|A"}));
            continue;
        }
        EXPECT_EQ(righe(), QStringList({"Pasta|1|12.2|A", "Doppia porzione|1|3.05|B", "Piccante|1|1.22|B"}));
        CDorvoListEditableCtrl& l = d.GetLista();
        for (int r : {1, 2}) {
            EXPECT_EQ(l.GetItemText(r, R::cArticolo), "A");
            EXPECT_EQ(l.GetItemText(r, R::cIdIva), "22");
        }
        EXPECT_EQ(l.GetItemText(1, R::cPrezzo), "2.50");
        EXPECT_EQ(l.GetItemText(2, R::cPrezzo), "1.00");
        EXPECT_EQ(d.GetEditTotale()->Get_Number(), dec("16.47"));
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// A counter order goes to the kitchen after its sale: locally one ticket per department with the
// counter-order template, or through the command server.
TEST_F(CounterRestaurant, ACounterOrderGoesToTheKitchen) {
    sql("INSERT INTO REPARTO (ID, DESCRIZIONE, STAMPANTE) VALUES ('01', 'Cucina', 'Cucina')");
    sql("INSERT INTO REPARTO (ID, DESCRIZIONE, STAMPANTE) VALUES ('02', 'Bar', 'Bar')");
    sql("UPDATE ARTICOLO SET ID_REPARTO = '01' WHERE ID IN ('A', 'C')");
    sql("UPDATE ARTICOLO SET ID_REPARTO = '02' WHERE ID = 'B'");
    CRestaurantDesk& d = screen();
    scanDesk("A");
    scanDesk("B");
    EXPECT_TRUE(d.IsOrdineBanco());
    chiudi();
    ASSERT_EQ(d.GetStato(), CChildDesk::eStatusChiuso) << m_boxes.LastText().toStdString();
    const long documento = d.GetUltimoDocumentoChiuso();
    const QString cucina = testoPdf(pdf("Cucina"));
    EXPECT_TRUE(cucina.contains("ORDINE BANCO") && cucina.contains("Pasta") && !cucina.contains("Olio"))
        << cucina.toStdString();
    EXPECT_TRUE(testoPdf(pdf("Bar")).contains("Olio"));
    EXPECT_TRUE(attese(documento).isEmpty());
    EXPECT_TRUE(rows("SELECT ID_CONTO FROM COMANDA_CONTO").isEmpty());
    EXPECT_TRUE(m_stampa.lines.isEmpty());

    // Through the command server: one line with the document.
    setting("default/ristorazione/serverstampa", "1");
    CRestaurantDesk& s = screen();
    scanDesk("A");
    chiudi();
    ASSERT_EQ(s.GetStato(), CChildDesk::eStatusChiuso) << m_boxes.LastText().toStdString();
    EXPECT_EQ(m_stampa.lines, QStringList({QStringLiteral("stampaordinebanco /d %1").arg(s.GetUltimoDocumentoChiuso())}));
}

// A table's bill closed: linked to the ticket, the ticket closed, its tables free. A ticket that
// cannot be closed keeps the sale, closed, and tells the cashier; the ticket stays open.
TEST_F(CounterRestaurant, ATableBillClosesItsTicket) {
    CRestaurantDesk& d = screen();
    d.EmettiContoTavolo(1, 3, -1);
    chiudi();
    ASSERT_EQ(d.GetStato(), CChildDesk::eStatusChiuso) << m_boxes.LastText().toStdString();
    const long conto = d.GetUltimoDocumentoChiuso();
    EXPECT_EQ(rows("SELECT ID_COMANDA, ID_CONTO FROM COMANDA_CONTO"),
              QStringList({QStringLiteral("5|%1").arg(conto)}));
    EXPECT_EQ(rows("SELECT ID_STATO_COMANDA, DATA_FINE IS NOT NULL FROM COMANDA WHERE ID = 5"),
              QStringList({"2|true"}));
    EXPECT_EQ(rows("SELECT ID_STATO_TAVOLO FROM TAVOLO WHERE ID_SALA = 1 AND NUMERO = 3"), QStringList({"1"}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = ?", {qlonglong(conto)}),
              QStringList({"4"}));
    EXPECT_TRUE(m_stampa.lines.isEmpty());
}

// The faults after the receipt: the kitchen or the ticket failing keeps the sale saved and closed,
// tells "dovrà essere compiuta manualmente", keeps the kitchen lines pending and the ticket open.
TEST_F(CounterRestaurant, AFailureAfterTheReceiptKeepsTheSale) {
    sql("INSERT INTO REPARTO (ID, DESCRIZIONE, STAMPANTE) VALUES ('01', 'Cucina', 'Spenta')");
    sql("UPDATE ARTICOLO SET ID_REPARTO = '01'");
    CRestaurantDesk& d = screen();
    scanDesk("A");
    chiudi();
    ASSERT_EQ(d.GetStato(), CChildDesk::eStatusChiuso);
    const long banco = d.GetUltimoDocumentoChiuso();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM DOCUMENTO WHERE ID = ?", {qlonglong(banco)}), QStringList({"1"}));
    EXPECT_EQ(attese(banco), QStringList({"A"}));
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nImpossibile inviare l'ordine al reparto competente:\ntale "
                                  "operazione dovrà essere compiuta manualmente.");

    // The ticket's closing refused by the database (the procedure is made to fail).
    sql("CREATE EXCEPTION E_TEST_CHIUSURA 'chiusura rifiutata'");
    sql("CREATE TRIGGER T_TEST_CHIUSURA FOR COMANDA BEFORE UPDATE AS BEGIN EXCEPTION E_TEST_CHIUSURA; END");
    m_boxes.Clear();
    CRestaurantDesk& t = screen();
    t.EmettiContoTavolo(1, 3, -1);
    chiudi();
    ASSERT_EQ(t.GetStato(), CChildDesk::eStatusChiuso);
    const long conto = t.GetUltimoDocumentoChiuso();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM DOCUMENTO WHERE ID = ?", {qlonglong(conto)}), QStringList({"1"}));
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nImpossibile chiudere la comanda del tavolo:\ntale operazione "
                                  "dovrà essere compiuta manualmente.");
    EXPECT_EQ(rows("SELECT ID_STATO_COMANDA FROM COMANDA WHERE ID = 5"), QStringList({"1"}));
    EXPECT_EQ(rows("SELECT ID_STATO_TAVOLO FROM TAVOLO WHERE ID_SALA = 1 AND NUMERO = 3"), QStringList({"2"}));
    EXPECT_EQ(rows("SELECT ID_CONTO FROM COMANDA_CONTO"), QStringList({QString::number(conto)}));
}

// The panes live in the two tool windows, shown under their buttons while checked.
TEST_F(CounterRestaurant, TheCustomerAndWorkstationPanesAreToolWindows) {
    CRestaurantDesk& d = screen();
    const struct {
        QPushButton* button;
        CDlgPannelloBanco* tool;
        QWidget* pane;
        const char* title;
    } cases[] = {{d.GetBtnMostraCliente(), d.GetToolCliente(), &d.GetChildCliente(), "Informazioni sul cliente"},
                 {d.GetBtnMostraPostazione(), d.GetToolPostazione(), &d.GetChildPostazione(),
                  "Postazione di vendita al banco"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_NE(c.tool, nullptr);
        EXPECT_EQ(c.tool->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_TRUE(c.tool->isAncestorOf(c.pane));
        EXPECT_FALSE(c.tool->isVisible());
        c.button->click();
        EXPECT_TRUE(c.tool->isVisible());
        // Its frame beside the buttons, inside the screen, off every button of their column
        // (under "POSTAZIONE" stands "CLIENTE").
        const QRect cornice = c.tool->geometry().marginsAdded(CWindowFit::FrameMargins(c.tool));
        EXPECT_TRUE(CWindowFit::AvailableArea(c.tool).contains(cornice));
        for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
            if (b->isVisible() && !c.tool->isAncestorOf(b) &&
                b->mapToGlobal(QPoint(0, 0)).x() == c.button->mapToGlobal(QPoint(0, 0)).x()) {
                EXPECT_FALSE(cornice.intersects(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())))
                    << b->text().toStdString();
            }
        c.button->click();
        EXPECT_FALSE(c.tool->isVisible());
    }
    // The workstation pane still gives the sale its causal.
    EXPECT_EQ(d.GetChildPostazione().GetIdCausale(), kVendita);
    EXPECT_EQ(d.GetStato(), CChildDesk::eStatusPronto);
}

// At 1,024 x 768 the list's titles and the entry fields' amounts show whole.
TEST_F(CounterRestaurant, TextsShowWholeAt1024x768) {
    CRestaurantDesk& d = screen();
    m_host.resize(1024, 768);
    d.resize(1024, 768);
    QApplication::processEvents();
    CDorvoListEditableCtrl& l = d.GetLista();
    const QFontMetrics titoli(l.GetHeaderCtrl()->font());
    for (int c = 0; c < l.GetColumnCount(); ++c) {
        CDorvoListColumnInfo info;
        ASSERT_TRUE(l.GetColumn(c, info));
        if (l.GetColumnVisible(c) && l.GetColumnWidth(c) > 0) {
            EXPECT_LE(titoli.horizontalAdvance(info.m_title) + 12, l.GetColumnWidth(c))
                << info.m_title.toStdString();
        }
    }
    for (QLineEdit* e :
         std::initializer_list<QLineEdit*>{d.GetEditPrezzo(), d.GetEditQuantita(), d.GetEditSconto(),
                                           d.GetEditTotale(), d.GetEditTotalePagare()})
        EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()) + 8, e->width()) << e->text().toStdString();
}

} // namespace counter_restaurant_test
