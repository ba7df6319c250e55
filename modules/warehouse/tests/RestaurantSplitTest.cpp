// The restaurant screen's bill splits on a private database: entering the split mode, the
// "Dividi" cells and the totals, partial closings leaving the rest of the bill with the ticket
// open, the last one closing it, and the equal split into parts (each its own document), with
// a part cancelled, a number of bills below one and a part whose save fails.
#include "CounterFixture.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "warehouse/counter/CChildDeskRistorazione.h"
#include "warehouse/counter/CDlgChiusuraVendita.h"
#include "warehouse/counter/CDlgRipartizioneConto.h"
#include "warehouse/counter/RipartizioneConto.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <deque>

namespace restaurant_split_test {

using namespace counter_test;
using D = CChildDeskRistorazione;

// Takes the restaurant screen through splits by diner and into equal parts, and checks what
// reaches the database. The screen subclass answers the modal dialogs from scripted values and
// loads a bill straight into the list, while the inherited closing and saving code still runs. The
// fixture inserts the ticket the constant names, and its helpers condense the list, the saved
// documents and the ticket's status into short texts. Tests follow the cashier's order: load the
// bill, enter the mode if needed, fill the cells, then close.
constexpr long kComanda = 50;

// The screen whose dialogs the test answers.
class CSplitDesk : public CChildDeskRistorazione {
public:
    using CChildDeskRistorazione::CChildDeskRistorazione;
    // Closing dialogs: true confirms (the preset cash payment takes the total), false cancels.
    int MostraChiusuraVendita(CDlgChiusuraVendita& d) override {
        // Counted before the answer is looked at, so cancelled closings are included.
        ++m_chiusure;
        // An empty queue confirms. A script of true, false therefore accepts the first closing,
        // cancels the second and accepts all later ones.
        const bool ok = m_risposte.empty() || m_risposte.front();
        if (!m_risposte.empty())
            m_risposte.pop_front();
        if (!ok)
            return IDCANCEL;
        d.show();
        // Cash, the total of the dialog, printed not at all.
        const QString totale = d.GetTotale().ToRoundedString(2, LOCALE_INVARIANT, false);
        // The cash row is found by its item data and not by its position, so the order of the
        // payment list does not matter.
        for (int r = 0; r < d.m_List->GetItemCount(); ++r)
            if (d.m_List->GetItemData(r, 0) == 1)
                d.m_List->EditItemText(r, 1, totale);
        d.m_btnNonStampare->click();
        // The dialog's own acceptance still decides: if it refuses the payment, the screen sees a
        // cancel.
        const bool accettato = d.OnEventOK();
        d.hide();
        return accettato ? IDOK : IDCANCEL;
    }
    // Returns OK without running the dialog's own acceptance, so any number of bills, even 0,
    // reaches the screen's check.
    int MostraRipartizioneConto(CDlgRipartizioneConto& d) override {
        ++m_ripartizioni;
        d.show();
        d.m_editNumeroConti->setText(QString::number(m_numeroConti));
        // Index 0 bills each part as a complete meal, index 1 bills every line at its share.
        d.m_cmbPastoCompleto->setCurrentIndex(m_pastoCompleto ? 0 : 1);
        d.hide();
        return IDOK;
    }
    bool SalvaDocumento(CDomainDocumento* documento) override {
        // The real save runs first and only its result is overridden, so there are actual writes
        // for the screen to roll back.
        const bool salvato = CChildDeskRistorazione::SalvaDocumento(documento);
        return m_salvataggioRifiutato ? false : salvato;
    }
    // The bill of a ticket, rows in the order given.
    void Carica(long comanda, const std::vector<CDomainVoceDocumentoMagazzino>& righe) {
        // An id below 1 stands for a counter order: 50 clears the flag, -1 sets it. Both members
        // are set before the totals are computed.
        m_lIdComanda = comanda;
        m_bOrdineBanco = comanda < 1;
        // Rows are written from index 0 and nothing is cleared beforehand, so this is meant for a
        // newly opened screen.
        for (size_t i = 0; i < righe.size(); ++i)
            FromDomainToLista(int(i), righe[i]);
        AggiornaTotali();
    }
    void Dividi(bool on) {
        // setChecked() does not emit clicked(), so the handler is called by hand after the button
        // has its new state.
        m_btnDividi->setChecked(on);
        OnBnClickedDeskDividi();
    }

    std::deque<bool> m_risposte;
    int m_chiusure = 0;
    int m_ripartizioni = 0;
    int m_numeroConti = 3;
    bool m_pastoCompleto = true;
    bool m_salvataggioRifiutato = false;
};

class RestaurantSplit : public CounterFixture {
protected:
    void SetUp() override {
        CounterFixture::SetUp();
        // The cell-check test gives its service row this same description.
        setting("default/ristorazione/servizio/descrizione", "Servizio");
        setting("default/documento/unitamisura", "");
        sql("UPDATE TIPO_PAGAMENTO SET F_TIPO_STAMPA_BANCO = NULL");
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (7, 'Rossi', 'Anna')");
        // The ticket starts in status 1, which the tests read as open; 2 is closed. Cover price
        // and service percentage are 0, so the expected totals come from the rows alone.
        sql("INSERT INTO COMANDA (ID, NUMERO_COPERTI, ID_STATO_COMANDA, PREZZO_COPERTO, "
            "PERCENTUALE_SERVIZIO) "
            "VALUES (50, 2, 1, '0', '0')");
    }
    std::unique_ptr<CSplitDesk> screen() {
        return showScreen<CSplitDesk>(D::IDD, 1200, 800);
    }
    // The prices with and without VAT get the same value, so an expected total is simply quantity
    // times price.
    static CDomainVoceDocumentoMagazzino riga(const char* tipo, const char* articolo, const char* descrizione,
                                              const char* quantita, const char* prezzo) {
        CDomainVoceDocumentoMagazzino v;
        v.Set_TIPO(QString::fromLatin1(tipo));
        v.Set_ID_ARTICOLO(QString::fromLatin1(articolo));
        v.Set_DESCRIZIONE(QString::fromUtf8(descrizione));
        v.Set_ID_IVA(QStringLiteral("ES"));
        v.Set_QUANTITA(Decimal(QString::fromLatin1(quantita), LOCALE_INVARIANT));
        v.Set_PREZZO_PZ_IVATO(Decimal(QString::fromLatin1(prezzo), LOCALE_INVARIANT));
        v.Set_PREZZO_PZ(Decimal(QString::fromLatin1(prezzo), LOCALE_INVARIANT));
        return v;
    }
    // Pasta 2 x 5 with two variants at 1 and 2, Riso 3 x 10: 46.
    static std::vector<CDomainVoceDocumentoMagazzino> conto() {
        // 10 + 2 + 4 + 30 = 46. The variants stand right below their dish, and the tests count on
        // them following it.
        return {riga("A", "A", "Pasta", "2", "5"), riga("B", "", "+funghi", "2", "1"),
                riga("B", "", "+parmigiano", "2", "2"), riga("A", "C", "Riso", "3", "10")};
    }
    // The list as "description x quantity".
    static std::string lista(CSplitDesk& d) {
        QStringList out;
        for (int r = 0; r < d.GetLista().GetItemCount(); ++r)
            out << d.GetLista().GetItemText(r, D::cDescrizione) + u'x' +
                       d.GetLista().GetItemText(r, D::cQuantita);
        return out.join(u' ').toStdString();
    }
    // The documents saved: "number:description price x quantity,..." by id.
    std::string documenti() {
        QStringList out;
        // rows() joins the columns with a bar, so after the split c[0] is the id and c[1] the
        // number. The casts in the inner query fix the decimals, which keeps the texts comparable.
        for (const QString& doc : rows("SELECT ID, NUMERO FROM DOCUMENTO ORDER BY ID")) {
            const QStringList c = doc.split(u'|');
            QStringList righe;
            for (const QString& r :
                 rows(QStringLiteral(
                          "SELECT DESCRIZIONE, CAST(CAST(PREZZO_IVATO AS NUMERIC(18,2)) AS VARCHAR(20)), "
                          "CAST(QUANTITA AS NUMERIC(18,3)) FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = %1 "
                          "ORDER BY NRIGA, ID")
                          .arg(c[0].toLongLong())))
                righe << r;
            out << c[1] + u':' + righe.join(u',');
        }
        return out.join(u' ').toStdString();
    }
    // value(0) gives an empty text when there is no such row, so the comparison fails instead of
    // reading out of range.
    std::string statoComanda() {
        return rows("SELECT ID_STATO_COMANDA FROM COMANDA WHERE ID = 50").value(0).toStdString();
    }
    // Counts the bills linked to the ticket, which tells a partly billed ticket from an untouched
    // one when both are still open.
    int conti() { return rows("SELECT ID_CONTO FROM COMANDA_CONTO WHERE ID_COMANDA = 50").size(); }
    static std::string totale(CSplitDesk& d) {
        return d.GetEditTotale()->Get_Number().ToRoundedString(2, LOCALE_INVARIANT, false).toStdString();
    }
};

TEST_F(RestaurantSplit, TheModeIsRefusedWithNothingToSplitForACounterOrderAndOutsideASale) {
    const struct Case {
        const char* what;
        long comanda;
        bool righe;
        bool chiusa;
    } cases[] = {
        {"empty bill", kComanda, false, false},
        {"counter order", -1, true, false},
        {"sale closed", kComanda, true, true},
    };
    // Each case leaves just one condition unmet: no rows, no ticket, or a sale already closed. A
    // new screen per case keeps them apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = screen();
        d->Carica(c.comanda, c.righe ? conto() : std::vector<CDomainVoceDocumentoMagazzino>{});
        if (c.chiusa)
            d->SetStato(CChildDesk::eStatusChiuso);
        d->Dividi(true);
        EXPECT_FALSE(d->IsDivisioneConto());
        EXPECT_FALSE(d->GetLista().GetColumnVisible(D::cDividi));
    }
    // A table's bill enters it: the column shows right after "Descrizione", cleared.
    auto d = screen();
    d->Carica(kComanda, conto());
    d->Dividi(true);
    ASSERT_TRUE(d->IsDivisioneConto());
    EXPECT_TRUE(d->GetLista().GetColumnVisible(D::cDividi));
    EXPECT_EQ(d->GetLista().IndexToOrder(D::cDividi), d->GetLista().IndexToOrder(D::cDescrizione) + 1);
    EXPECT_EQ(d->GetLista().GetItemBkColor(3, D::cDividi), RGB(213, 249, 4));
    // In split mode the total covers only what the cells take, so it starts at zero; leaving the
    // mode brings back the whole 46.00.
    EXPECT_EQ(totale(*d), "0.00");
    d->Dividi(false);
    EXPECT_FALSE(d->GetLista().GetColumnVisible(D::cDividi));
    EXPECT_EQ(totale(*d), "46.00");
}

TEST_F(RestaurantSplit, DividiCellsAreCheckedAndADishCountsItsVariantsInTheTotals) {
    auto d = screen();
    auto righe = conto();
    // The service row goes on top and moves the others down: Pasta is row 1, its variants 2 and 3,
    // Riso 4.
    righe.insert(righe.begin(), riga("B", "", "Servizio", "1", "3"));
    d->Carica(kComanda, righe);
    d->Dividi(true);
    CDorvoListEditableCtrl& l = d->GetLista();
    m_boxes.Clear();
    // The service row takes no value; above "Qta" is refused.
    l.EditItemText(0, D::cDividi, "1");
    // Riso is ordered 3 times, so 4 is the first whole value over the limit.
    l.EditItemText(4, D::cDividi, "4");
    EXPECT_EQ(texts().join(u'|').toStdString(),
              "ATTENZIONE!!\nImpossibile impostare un valore per il servizio|"
              "ATTENZIONE!!\nImpossibile impostare un valore maggiore della quantità");
    EXPECT_EQ(l.GetItemText(4, D::cDividi).toStdString(), "");
    // Pasta at 2: two of each variant with it; the service counts once.
    l.EditItemText(1, D::cDividi, "2");
    // Pending events run before the totals are read, so an update queued by the edit is included.
    QApplication::processEvents();
    EXPECT_EQ(totale(*d), "19.00"); // 3 + 2 x 5 + 2 x 1 + 2 x 2
    // 1 service + 2 Pasta + 2 + 2 variants = 7 pieces.
    EXPECT_EQ(d->GetEditPezzi()->Get_Number().ToRoundedString(0, LOCALE_INVARIANT, false).toStdString(), "7");
}

// The cashier types the diner's quantity into the "Dividi" cell by hand, with none of the
// counter's in-place edits allowed; the other cells stay as they are, and outside the split mode
// the list edits nothing.
TEST_F(RestaurantSplit, TheCashierTypesADividiCellByHand) {
    auto d = screen();
    d->Carica(kComanda, conto());
    CDorvoListEditableCtrl& l = d->GetLista();
    // Returns false when the cell is not on screen or no editor opens, and true once the text is
    // typed and committed. A false alone does not tell the two causes apart, so the tests also
    // compare the cell or use the same row successfully.
    auto modifica = [&](int row, int column, const char* testo) {
        const QRect cella = l.visualRect(l.model()->index(row, column));
        if (!cella.isValid())
            return false;
        // The first click makes the cell current, the second edits it.
        QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, cella.center());
        QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, cella.center());
        QLineEdit* editor = nullptr;
        // A closed editor can remain a child of the viewport until its deferred deletion, so only
        // a visible one counts.
        for (QLineEdit* e : l.viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e;
        if (!editor)
            return false;
        // Selecting everything makes the typed text replace the old value instead of being added
        // to it.
        editor->selectAll();
        QTest::keyClicks(editor, testo);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        return true;
    };
    EXPECT_FALSE(modifica(0, D::cQuantita, "1"));
    d->Dividi(true);
    ASSERT_TRUE(d->IsDivisioneConto());
    // Row 3 is Riso at 10, so one piece makes the total 10.00.
    ASSERT_TRUE(modifica(3, D::cDividi, "1"));
    EXPECT_EQ(l.GetItemText(3, D::cDividi).toStdString(), "1");
    EXPECT_EQ(totale(*d), "10.00");
    EXPECT_FALSE(modifica(3, D::cQuantita, "1"));
    EXPECT_EQ(l.GetItemText(3, D::cQuantita).toStdString(), "3");
    d->Dividi(false);
    EXPECT_FALSE(modifica(3, D::cQuantita, "1"));
}

TEST_F(RestaurantSplit, APartialClosingLeavesTheRestOpenAndTheLastClosesTheTicket) {
    auto d = screen();
    d->Carica(kComanda, conto());
    d->Dividi(true);
    // Two Pasta bring their variants along: 10 + 2 + 4 = 16, and one Riso at 10 makes 26.00.
    d->GetLista().EditItemText(0, D::cDividi, "2");
    d->GetLista().EditItemText(3, D::cDividi, "1");
    QApplication::processEvents();
    EXPECT_EQ(totale(*d), "26.00");
    d->OnDeskChiudi();
    // The diner's part with the dish's variants; the rest stays for the next one.
    EXPECT_EQ(documenti(), "1:Pasta|5.00|2,+funghi|1.00|2,+parmigiano|2.00|2,Riso|10.00|1");
    // Pasta was taken whole and disappears with its variants; of 3 Riso 2 remain, now in row 0.
    EXPECT_EQ(lista(*d), "Risox2");
    // Back to ready and not closed, because rows remain to be billed.
    EXPECT_EQ(d->GetStato(), CChildDesk::eStatusPronto);
    EXPECT_TRUE(d->IsDivisioneConto());
    EXPECT_EQ(d->GetLista().GetItemText(0, D::cDividi).toStdString(), "");
    EXPECT_EQ(statoComanda(), "1");
    EXPECT_EQ(conti(), 1);

    // The last diner empties the bill: the mode ends and the ticket closes.
    d->GetLista().EditItemText(0, D::cDividi, "2");
    QApplication::processEvents();
    d->OnDeskChiudi();
    // The second document holds only what was left; the first is unchanged.
    EXPECT_EQ(documenti(), "1:Pasta|5.00|2,+funghi|1.00|2,+parmigiano|2.00|2,Riso|10.00|1 2:Riso|10.00|2");
    EXPECT_EQ(lista(*d), "");
    EXPECT_FALSE(d->IsDivisioneConto());
    EXPECT_EQ(statoComanda(), "2");
    EXPECT_EQ(conti(), 2);
}

TEST_F(RestaurantSplit, TheEqualSplitBillsEachPartAsItsOwnDocumentAddingUpToTheBill) {
    // The last part takes the rounding remainder: 100 in three gives 33.33, 33.33 and 33.34. With
    // shares this happens line by line: 5 gives 1.67, 1.67 and then 1.66, so the three documents
    // still add up to 20.
    const struct Case {
        const char* what;
        bool pastoCompleto;
        std::vector<CDomainVoceDocumentoMagazzino> righe;
        const char* documenti;
    } cases[] = {
        {"complete meal",
         true,
         {riga("A", "A", "Pasta", "1", "100")},
         "1:PASTO COMPLETO|33.33|1 2:PASTO COMPLETO|33.33|1 3:PASTO COMPLETO|33.34|1"},
        {"every line at its share",
         false,
         {riga("A", "A", "Pasta", "1", "10"), riga("A", "C", "Riso", "2", "5")},
         "1:Pasta|3.33|1,Riso|1.67|2 2:Pasta|3.33|1,Riso|1.67|2 3:Pasta|3.34|1,Riso|1.66|2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, so the documents are removed and the ticket reopened; the
        // second case expects numbers from 1 again.
        sql("DELETE FROM DOCUMENTO");
        sql("UPDATE COMANDA SET ID_STATO_COMANDA = 1 WHERE ID = 50");
        auto d = screen();
        d->Carica(kComanda, c.righe);
        d->m_pastoCompleto = c.pastoCompleto;
        d->OnBnClickedDeskRipartisci();
        // One closing dialog for each part, with the default of 3 bills.
        EXPECT_EQ(d->m_chiusure, 3);
        EXPECT_EQ(documenti(), c.documenti);
        EXPECT_EQ(rows("SELECT SUM(CAST(TOTALE AS NUMERIC(18,2))) FROM DOCUMENTO").value(0).toStdString(),
                  c.pastoCompleto ? "100" : "20");
        EXPECT_EQ(statoComanda(), "2");
        EXPECT_EQ(d->GetStato(), CChildDesk::eStatusChiuso);
        EXPECT_FALSE(d->IsRipartizioneInSospeso());
    }
}

TEST_F(RestaurantSplit, AnEqualSplitOfADinersPartTakesItOffTheBillAndKeepsTheTicketOpen) {
    auto d = screen();
    d->Carica(kComanda, {riga("A", "A", "Pasta", "1", "10"), riga("A", "C", "Riso", "2", "5")});
    d->Dividi(true);
    // Both Riso go to this diner: 2 x 5 = 10. Split in two, each document carries quantity 2 at
    // half the price, 2.50, while Pasta stays on the bill.
    d->GetLista().EditItemText(1, D::cDividi, "2");
    QApplication::processEvents();
    d->m_numeroConti = 2;
    d->m_pastoCompleto = false;
    d->OnBnClickedDeskRipartisci();
    EXPECT_EQ(documenti(), "1:Riso|2.50|2 2:Riso|2.50|2");
    EXPECT_EQ(lista(*d), "Pastax1");
    EXPECT_EQ(d->GetStato(), CChildDesk::eStatusPronto);
    EXPECT_EQ(statoComanda(), "1");
}

TEST_F(RestaurantSplit, ACancelledPartKeepsTheBilledOnesAndTheRestGoesOn) {
    auto d = screen();
    d->Carica(kComanda, {riga("A", "A", "Pasta", "1", "100")});
    // The first part is paid and the second cancelled. That empties the queue, so closings after
    // the resume are confirmed.
    d->m_risposte = {true, false};
    d->OnBnClickedDeskRipartisci();
    EXPECT_EQ(documenti(), "1:PASTO COMPLETO|33.33|1");
    EXPECT_EQ(statoComanda(), "1");
    EXPECT_EQ(conti(), 1);
    EXPECT_TRUE(d->IsRipartizioneInSospeso());
    // 100 less the billed 33.33.
    EXPECT_EQ(totale(*d), "66.67");
    EXPECT_EQ(d->GetStato(), CChildDesk::eStatusPronto);

    // F5 asks before dropping the rest; No keeps it.
    m_boxes.Clear();
    m_boxes.Answer(IDNO);
    d->OnDeskAnnulla();
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(
        m_boxes.LastText().startsWith(QStringLiteral("ATTENZIONE!\n\nSono stati emessi 1 conti su 3")));
    EXPECT_TRUE(d->IsRipartizioneInSospeso());
    // The list still shows the original row, although one part of it is already billed.
    EXPECT_EQ(lista(*d), "Pastax1");

    // F4 goes on with the remaining parts, never the whole bill.
    d->OnDeskChiudi();
    // Still 1: resuming does not ask again for the number of bills. The last part keeps its 33.34,
    // so the amounts fixed at the start survive the pause.
    EXPECT_EQ(d->m_ripartizioni, 1);
    EXPECT_EQ(documenti(), "1:PASTO COMPLETO|33.33|1 2:PASTO COMPLETO|33.33|1 3:PASTO COMPLETO|33.34|1");
    EXPECT_EQ(statoComanda(), "2");
    EXPECT_EQ(conti(), 3);
    EXPECT_FALSE(d->IsRipartizioneInSospeso());
}

TEST_F(RestaurantSplit, DroppingTheRestOfAnEqualSplitKeepsTheBilledPartsAndTheTicketOpen) {
    auto d = screen();
    d->Carica(kComanda, {riga("A", "A", "Pasta", "1", "100")});
    d->m_risposte = {true, false};
    d->OnBnClickedDeskRipartisci();
    // Yes drops the two unbilled parts and empties the screen. The stored document stays, and the
    // ticket keeps status 1 because it was not billed in full.
    m_boxes.Answer(IDYES);
    d->OnDeskAnnulla();
    EXPECT_FALSE(d->IsRipartizioneInSospeso());
    EXPECT_EQ(lista(*d), "");
    EXPECT_EQ(documenti(), "1:PASTO COMPLETO|33.33|1");
    EXPECT_EQ(statoComanda(), "1");
}

TEST_F(RestaurantSplit, NoPartIsBilledBelowOneBillOrWhenAPartsSaveFails) {
    // Below one bill: refused before any document; the ticket stays open.
    {
        // The inner scope destroys this screen before the second one is opened on the same
        // database.
        auto d = screen();
        d->Carica(kComanda, {riga("A", "A", "Pasta", "1", "100")});
        d->m_numeroConti = 0;
        m_boxes.Clear();
        d->OnBnClickedDeskRipartisci();
        EXPECT_EQ(m_boxes.LastText(), RipartizioneConto::TestoNumeroContiNonValido());
        // No closing dialog was reached, so the refusal comes before the first part.
        EXPECT_EQ(d->m_chiusure, 0);
        EXPECT_EQ(documenti(), "");
        EXPECT_EQ(statoComanda(), "1");
    }
    // A save refused without a database error: the part's writes are rolled back.
    auto d = screen();
    d->Carica(kComanda, {riga("A", "A", "Pasta", "1", "100")});
    d->m_salvataggioRifiutato = true;
    d->OnBnClickedDeskRipartisci();
    // The first failed save stops the split; the other two parts are not offered for closing.
    EXPECT_EQ(d->m_chiusure, 1);
    // An open transaction here would mean the failed part was neither committed nor rolled back.
    // The empty payment table below shows that the payment is undone together with the document.
    EXPECT_FALSE(db().IsInTransaction());
    EXPECT_EQ(documenti(), "");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM PAGAMENTO_BANCO").value(0).toStdString(), "0");
    EXPECT_EQ(statoComanda(), "1");
    // With no part billed there is nothing to resume, unlike a cancel after the first part.
    EXPECT_FALSE(d->IsRipartizioneInSospeso());
}

} // namespace restaurant_split_test
