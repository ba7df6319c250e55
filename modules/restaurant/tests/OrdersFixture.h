/*
 * Prepares the state the order windows and processes read, then lets a test add its tickets and
 * documents straight in the tables, without going through those windows. SetUp fixes the clock,
 * user, registrations, settings, counters and data folder; TearDown undoes what outlives the
 * database. A test calls ticket() first, then documento() with that ticket's ID, opens its window
 * through show(), and compares results with column() and stato(). Settings can still be changed in
 * the test body, before the window that reads them is opened.
 */
#pragma once
// The fixture of the tests of what is done with a ticket's orders: a company and its site, the
// user logged in, a room of four tables, cover 1,50 and service 10 % as the shop's settings, the
// numbering of orders, reversals and pre-bills, two articles and a data folder with PDF printers;
// tickets and order documents written as a run of the program stores them.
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
#include "framework/application/CStationKey.h"
#include "platform/CClock.h"
#include "platform/CDatabase.h"
#include "platform/testing/HangLimit.h"
#include "restaurant/orders/CDlgComandaOrdinazioni.h"
#include "restaurant/orders/CDlgComandaPreconto.h"
#include "restaurant/orders/CDlgComandaSposta.h"
#include "restaurant/orders/CProcessSalvaPreconto.h"
#include "restaurant/orders/CProcessStampaMessaggio.h"
#include "restaurant/orders/CProcessStampaPreconto.h"
#include "restaurant/tickets/CProcessAggiungiOrdine.h"
#include "restaurant/tickets/CProcessStornaOrdine.h"
#include "restaurant/tickets/OrdiniComanda.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumentoComanda.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "warehouse/counter/CProcessInviaComandoServerStampa.h"
#include "warehouse/documents/CCarrelliDocumento.h"
#include "warehouse/documents/CChildDlgCarrello.h"
#include "warehouse/documents/CDlgDocumentoComanda.h"
#include "warehouse/documents/CPannelliDocumento.h"
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

namespace orders_test {

using document_process_test::dec;

class Orders : public document_process_test::DocumentProcessFixture {
protected:
    void SetUp() override {
        DocumentProcessFixture::SetUp();
        // The year must match the 2026 counters inserted below, and the day is the one documento()
        // and ticket() write.
        CClock::SetNow(QDateTime(QDate(2026, 6, 15), QTime(20, 0)));
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (50, 'Neri', 'Ugo', 10)");
        CLoggedUser user;
        user.SetIDSOCIETA(1);
        user.SetIDSEDESOCIETA(10);
        user.SetIDSEDEFATTURAZIONE(10);
        user.SetIDREFERENCE(50);
        CLoggedUser::SetCurrent(user);
        // Both registrations outlive the fixture object, so TearDown removes them, in the opposite
        // order.
        CCarrelliDocumento::Registra();
        CPannelliDocumento::Registra();
        sql("INSERT INTO SALA (ID, DESCRIZIONE) VALUES (1, 'Sala')");
        // All four tables start in state 1; ticket() moves its own to 2, so the others stay
        // available as destinations of a move.
        for (int n = 1; n <= 4; ++n)
            sql(QStringLiteral("INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI, ID_STATO_TAVOLO) VALUES (1, %1, 4, 1)").arg(n));
        // A kind other than 0 makes the saved pre-bill carry a line for the charge: with cover and
        // service both at 1 an order of one line is stored as three lines, with both at 0 as one.
        setting("default/ristorazione/coperto/tipo", "1");
        setting("default/ristorazione/coperto/costo", "1.5");
        setting("default/ristorazione/servizio/tipo", "1");
        setting("default/ristorazione/servizio/percentuale", "10");
        // Off by default; a test that wants the command server sets this to 1 and gives the
        // address of its own listener.
        setting("default/ristorazione/serverstampa", "0");
        setting("default/ristorazione/coperto/descrizione", "Coperto");
        setting("default/ristorazione/servizio/descrizione", "Servizio");
        setting("default/documento/iva", "22");
        // Each counter starts at 1 for 2026 and is tied to the causal that draws from it: 34 for
        // orders, 43 for reversals, 42 for pre-bills.
        for (auto [progressivo, causale] : {std::pair{"ORDINAZIONI", 34}, std::pair{"STORNI ORDINAZIONI", 43},
                                            std::pair{"PRECONTI", 42}}) {
            db().ExecuteSQL("INSERT INTO PROGRESSIVO (ID, NUMERO, ANNO, SERIE, RESET_NEW_YEAR, ID_SOCIETA) "
                            "VALUES (?, 1, 2026, ' ', 1, 1)",
                            {QString::fromLatin1(progressivo)});
            db().ExecuteSQL("INSERT INTO PROGRESSIVO_CAUSALE (ID_PROGRESSIVO, ANNO_PROGRESSIVO, ID_CAUSALE, ID_SOCIETA) "
                            "VALUES (?, 2026, ?, 1)",
                            {QString::fromLatin1(progressivo), causale});
        }
        article("A", "10");
        article("B", "5");
        ASSERT_TRUE(m_dir.isValid());
        // A fatal failure inside a called function only leaves that function; the wrapper makes it
        // end SetUp too.
        ASSERT_NO_FATAL_FAILURE(m_dataFolder.Prepara(m_dir.path(), params().path, &db()));
        data_folder_fixture::stampantiPdf(m_dir.path());
    }
    // A derived fixture that keeps a window destroys it before calling this, while the database,
    // panels and data folder are still there.
    void TearDown() override {
        m_dataFolder.Ripristina();
        CPannelliDocumento::Rimuovi();
        CCarrelliDocumento::Rimuovi();
        DocumentProcessFixture::TearDown();
    }
    // Opens a ticket on a table of room 1. Cover price and service percentage are stored on the
    // ticket itself, so a test can charge differently from the settings; the defaults repeat them.
    void ticket(long id, long tavolo, long coperti = 2, const char* prezzo = "1.50", const char* servizio = "10") {
        db().ExecuteSQL("INSERT INTO COMANDA (ID, NUMERO_COPERTI, PREZZO_COPERTO, PERCENTUALE_SERVIZIO, "
                        "ID_STATO_COMANDA, ID_SOCIETA, ID_LOCALE, DATA_INIZIO) VALUES (?, ?, ?, ?, 1, 1, 10, "
                        "TIMESTAMP '2026-06-15 19:30:00')",
                        {qlonglong(id), qlonglong(coperti), QString::fromLatin1(prezzo), QString::fromLatin1(servizio)});
        db().ExecuteSQL("INSERT INTO COMANDA_TAVOLO (ID_COMANDA, ID_SALA, NUMERO_TAVOLO) VALUES (?, 1, ?)",
                        {qlonglong(id), qlonglong(tavolo)});
        // A test that needs another table state must update it after this call.
        db().ExecuteSQL("UPDATE TAVOLO SET ID_STATO_TAVOLO = 2 WHERE ID_SALA = 1 AND NUMERO = ?", {qlonglong(tavolo)});
    }
    // A document of the causal with the lines (article, quantity), inserted at the minute given,
    // linked to the ticket.
    long documento(long id, long causale, long comanda, const char* totale,
                   std::initializer_list<std::pair<const char*, const char*>> righe, int minuto = 15) {
        // The ID doubles as document number, which keeps numbers distinct. The total is stored as
        // given, not worked out from the lines. The minute sets the insertion time the orders list
        // sorts by: minutes 10, 30 and 20 for 101, 102 and 103 are listed as 102, 103, 101.
        db().ExecuteSQL("INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, ID_DEPOSITO, SERIE, NUMERO, ANNO, "
                        "DATA_DOCUMENTO, DATA_MOVIMENTO, DATA_INSERIMENTO, TOTALE) VALUES (?, ?, 1, 10, ' ', ?, 2026, "
                        "TIMESTAMP '2026-06-15 00:00:00', TIMESTAMP '2026-06-15 00:00:00', ?, ?)",
                        {qlonglong(id), qlonglong(causale), qlonglong(id),
                         QDateTime(QDate(2026, 6, 15), QTime(20, minuto)), QString::fromLatin1(totale)});
        // Line keys derive from the document: 101 gets 10101, 10102 and so on, with row numbers 1,
        // 2. Braces evaluate left to right, so the row number is taken after the key was raised.
        // More than 100 lines would run into the keys of the next ID.
        long riga = id * 100;
        // The net price goes into both price columns, and VAT is added on top: five A at 10 come
        // to 61 at 22 %. Tests of prices with VAT included update the lines afterwards. An article
        // that does not exist selects nothing, so its line is silently left out.
        for (const auto& [articolo, quantita] : righe)
            db().ExecuteSQL("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, NRIGA, ID_ARTICOLO, DESCRIZIONE, QUANTITA, "
                            "PREZZO, PREZZO_IVATO, ID_IVA, ALIQUOTA_IVA, TIPO, MOLTIPLICATORE_QTA, COEFFICIENTE_UM, "
                            "SCONTA_IVA) SELECT ?, ?, ?, A.ID, A.DESCRIZIONE, ?, A.PREZZO_PZ_EURO, A.PREZZO_PZ_EURO, "
                            "A.ID_IVA, I.ALIQUOTA, 'A', 1, '1', 1 FROM ARTICOLO A JOIN IVA I ON I.CODICE = A.ID_IVA "
                            "WHERE A.ID = ?",
                            {qlonglong(++riga), qlonglong(id), qlonglong(riga - id * 100), QString::fromLatin1(quantita),
                             QString::fromLatin1(articolo)});
        // With 0 the document stays unlinked, as for a pre-bill, which the ticket refers to
        // through ID_PRECONTO instead.
        if (comanda > 0)
            db().ExecuteSQL("INSERT INTO COMANDA_ORDINE VALUES (?, ?)", {qlonglong(comanda), qlonglong(id)});
        return id;
    }
    QString stato(long numero) {
        return rows("SELECT ID_STATO_TAVOLO FROM TAVOLO WHERE ID_SALA = 1 AND NUMERO = ?", {qlonglong(numero)}).join("");
    }
    // The text as displayed, in row order, so a comparison also checks sorting and number format,
    // such as "2.000".
    static QStringList column(CDorvoListCtrl& list, int c) {
        QStringList out;
        for (int r = 0; r < list.GetItemCount(); ++r)
            out << list.GetItemText(r, c);
        return out;
    }
    // Shows the window without a modal loop and handles the pending events, so the test sees it
    // laid out. The reference lasts only until the pointer is reset or given another window.
    template <class D> D& show(std::unique_ptr<D>& dlg) {
        dlg->show();
        QApplication::processEvents();
        return *dlg;
    }
    // Declared before the data folder object, so the directory is removed after that object is
    // destroyed.
    QTemporaryDir m_dir;
    data_folder_fixture::DataFolder m_dataFolder;
};

} // namespace orders_test
