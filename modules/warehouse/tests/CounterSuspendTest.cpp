// Suspending and resuming a counter sale, the suspended receipts list, and the invoice or
// credit note made from a closed sale, on the test screen over a real database.
#include "CounterFixture.h"

#include "controls/CDateTimeCtrlVuoto.h"
#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CExtComboBox.h"
#include "devices/CStampanteFiscaleDummy.h"
#include "devices/CStampanteFiscaleFactory.h"
#include "partners/tests/WhenShown.h"
#include "data/warehouse/CDomainDettaglioDocumentoModa.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoModa.h"
#include "warehouse/counter/CChildDeskModa.h"
#include "warehouse/counter/CChildDeskTouch.h"
#include "warehouse/counter/CDlgChiusuraVendita.h"
#include "warehouse/counter/CDlgListaScontrinoSospeso.h"
#include "warehouse/documents/CDlgDocumento.h"

#include <QPushButton>

namespace counter_suspend_test {

using namespace counter_test;

const QString kAttenzione = QStringLiteral("ATTENZIONE!\n\nImpossibile effettuare l'operazione:\n");
const QString kRiprendi = QStringLiteral(
    "ATTENZIONE!\n\nLa vendita in corso verrà annullata.\nSicuri di voler riprendere lo scontrino "
    "sospeso?");

// A register that certainly does not print the receipt.
class CNonStampa : public CStampanteFiscaleDummy {
public:
    explicit CNonStampa(CDatabase* db) : CStampanteFiscaleDummy(db) {
        m_features[eFeaturePrintDocumento] = 1;
        m_features[eFeatureScontrino] = 1;
    }
    bool StampaScontrino(long, Decimal) override {
        SetEsitoScontrino(eEsitoNonStampato);
        return false;
    }
};

IStampanteFiscale* makeNonStampa(CDatabase* db) {
    return new CNonStampa(db);
}

// The test screen whose sales close paid in cash, without a printout or with the receipt.
class CSospesiDesk : public CTestDesk {
public:
    using CTestDesk::CTestDesk;
    bool m_scontrino = false;
    int MostraChiusuraVendita(CDlgChiusuraVendita& d) override {
        d.show();
        // Paid in cash, no printout.
        for (int r = 0; r < d.m_List->GetItemCount(); ++r)
            if (d.m_List->GetItemData(r, 0) == 1)
                d.m_List->EditItemText(r, 1, QStringLiteral("100"));
        (m_scontrino ? d.m_btnScontrino : d.m_btnNonStampare)->click();
        const int result = d.OnEventOK() ? IDOK : IDCANCEL;
        d.hide();
        return result;
    }
};

// One of the program's own screens whose sales close paid in cash, without a printout.
template <class Desk> class CInContanti : public Desk {
public:
    using Desk::Desk;
    int MostraChiusuraVendita(CDlgChiusuraVendita& d) override {
        d.show();
        for (int r = 0; r < d.m_List->GetItemCount(); ++r)
            if (d.m_List->GetItemData(r, 0) == 1)
                d.m_List->EditItemText(r, 1, QStringLiteral("100"));
        d.m_btnNonStampare->click();
        const int result = d.OnEventOK() ? IDOK : IDCANCEL;
        d.hide();
        return result;
    }
};

class CounterSuspend : public CounterFixture {
protected:
    void SetUp() override {
        CounterFixture::SetUp();
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (7, 'Rossi', 'Anna')");
        sql("UPDATE TIPO_PAGAMENTO SET F_TIPO_STAMPA_BANCO = NULL");
    }
    std::unique_ptr<CSospesiDesk> sospesiDesk() {
        return showScreen<CSospesiDesk>(CChildDesk::IDD);
    }
    // The suspended receipts stored: "id|lines".
    QStringList sospesi() {
        return rows("SELECT D.ID, (SELECT COUNT(*) FROM VOCI_DOCUMENTO V WHERE V.ID_DOCUMENTO = D.ID) FROM "
                    "DOCUMENTO D "
                    "WHERE D.ID_CAUSALE = 45 ORDER BY D.ID");
    }
    long count(const char* where) {
        return rows(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTO WHERE %1").arg(QLatin1String(where)))
            .value(0)
            .toLong();
    }
    // Resumes through the screen's command, choosing the receipt `id` in the list (-1: the
    // list is cancelled).
    static void riprendi(CChildDesk& d, long id) {
        whenShown<CDlgListaScontrinoSospeso>([id](CDlgListaScontrinoSospeso* list) {
            if (id < 0) {
                list->OnCancel();
                return;
            }
            for (int r = 0; r < list->List().GetItemCount(); ++r)
                if (long(list->List().GetItemData(r, CDlgListaScontrinoSospeso::eColNumero)) == id)
                    list->List().SelectItem(r, true);
            list->OnOK();
        });
        d.ComandiProc(CChildDesk::ID_RIPRENDI_SCONTRINO);
    }
    // The list's lines: article, description, quantity, prices and kind.
    static QStringList linee(CTestDesk& d) {
        QStringList out;
        for (const QString& r : d.Righe())
            out << r.section('|', 0, cTipo);
        return out;
    }
    long unicoSospeso() {
        const QStringList s = sospesi();
        EXPECT_EQ(s.size(), 1);
        return s.value(0).section('|', 0, 0).toLong();
    }
};

// An empty or a closed sale is not suspended: the closing checks' messages, nothing stored.
TEST_F(CounterSuspend, AnEmptyOrClosedSaleIsNotSuspended) {
    const struct {
        const char* name;
        bool line;
        bool closed;
        QString message;
    } cases[] = {
        {"empty", false, false, kAttenzione + "nessun articolo presente."},
        {"closed", true, true, kAttenzione + QStringLiteral("vendita già chiusa.")},
    };
    for (const auto& c : cases) {
        auto d = desk();
        if (c.line)
            scan(*d, "A");
        if (c.closed)
            d->SetStato(CChildDesk::eStatusChiuso);
        m_boxes.Clear();
        d->ComandiProc(CChildDesk::ID_SOSPENDI_SCONTRINO);
        EXPECT_EQ(m_boxes.LastText(), c.message) << c.name;
        EXPECT_EQ(d->GetLista().GetItemCount(), c.line ? 1 : 0) << c.name;
        EXPECT_TRUE(sospesi().isEmpty()) << c.name;
    }
}

// Suspending stores the lines under causal 45 and starts a new sale; resuming over an open
// sale asks, No changes nothing, Yes shows the very lines suspended, and the receipt stays
// stored until the resumed sale is saved.
TEST_F(CounterSuspend, SuspendThenResumeAsksAndBringsBackTheLines) {
    auto d = desk();
    scan(*d, "A");
    d->GetEditCodice()->setText("2");
    QTest::keyClick(d->GetEditCodice(), '*');
    scan(*d, "B");
    const QStringList righe = linee(*d);
    const Decimal totale = d->GetEditTotale()->Get_Number();
    d->ComandiProc(CChildDesk::ID_SOSPENDI_SCONTRINO);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(sospesi(), QStringList({sospesi().value(0).section('|', 0, 0) + "|2"}));
    EXPECT_EQ(rows("SELECT POSTAZIONE, ID_SOCIETA FROM DOCUMENTO WHERE ID_CAUSALE = 45"),
              QStringList({"Cassa 1|1"}));
    EXPECT_EQ(d->GetLista().GetItemCount(), 0);
    EXPECT_EQ(d->GetStato(), CChildDesk::eStatusPronto);
    const long id = unicoSospeso();

    // Another sale on the screen: No keeps it.
    scan(*d, "P");
    m_boxes.Answer(IDNO);
    riprendi(*d, id);
    EXPECT_EQ(m_boxes.LastText(), kRiprendi);
    EXPECT_EQ(d->Righe().size(), 1);
    EXPECT_TRUE(d->Righe().value(0).startsWith("P|"));
    EXPECT_EQ(d->GetIdScontrinoSospeso(), -1);

    // A list cancelled changes nothing and asks nothing.
    m_boxes.Clear();
    riprendi(*d, -1);
    EXPECT_EQ(m_boxes.Count(), 0);
    EXPECT_EQ(d->Righe().size(), 1);

    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    riprendi(*d, id);
    EXPECT_EQ(m_boxes.LastText(), kRiprendi);
    EXPECT_EQ(linee(*d), righe);
    EXPECT_EQ(d->GetEditTotale()->Get_Number(), totale);
    EXPECT_EQ(d->GetIdScontrinoSospeso(), id);
    EXPECT_EQ(sospesi().size(), 1);

    // Suspended again: the new copy replaces the old one in the same saving.
    d->ComandiProc(CChildDesk::ID_SOSPENDI_SCONTRINO);
    const long nuovo = unicoSospeso();
    EXPECT_NE(nuovo, id);
    EXPECT_EQ(d->GetIdScontrinoSospeso(), -1);

    // On an empty screen nothing is asked.
    m_boxes.Clear();
    riprendi(*d, nuovo);
    EXPECT_EQ(m_boxes.Count(), 0);
    EXPECT_EQ(linee(*d), righe);
}

// Closing the resumed sale saves one sale and removes the suspended receipt with it; a closing
// that fails keeps both as they were; a screen that goes away before keeps the receipt.
TEST_F(CounterSuspend, TheSuspendedReceiptGoesOnlyWithTheResumedSale) {
    {
        auto d = sospesiDesk();
        scan(*d, "A");
        scan(*d, "C");
        d->ComandiProc(CChildDesk::ID_SOSPENDI_SCONTRINO);
        riprendi(*d, unicoSospeso());
        ASSERT_EQ(d->GetLista().GetItemCount(), 2);
    } // the program ends before the sale is closed
    auto d = sospesiDesk();
    const long id = unicoSospeso();
    riprendi(*d, id);
    ASSERT_EQ(d->GetLista().GetItemCount(), 2);

    // The receipt's deletion is refused: the sale is not saved either.
    sql("CREATE EXCEPTION NO_DELETE 'cancellazione rifiutata'");
    sql("CREATE TRIGGER T_NO_DELETE FOR DOCUMENTO BEFORE DELETE AS BEGIN EXCEPTION NO_DELETE; END");
    d->ComandiProc(CChildDesk::ID_CHIUDI);
    EXPECT_EQ(count("ID_CAUSALE = 301"), 0);
    EXPECT_EQ(sospesi().size(), 1);
    EXPECT_EQ(d->GetStato(), CChildDesk::eStatusPronto);
    EXPECT_EQ(d->GetIdScontrinoSospeso(), id);
    EXPECT_FALSE(db().IsInTransaction());

    sql("DROP TRIGGER T_NO_DELETE");
    m_boxes.Clear();
    d->ComandiProc(CChildDesk::ID_CHIUDI);
    EXPECT_EQ(d->GetStato(), CChildDesk::eStatusChiuso) << m_boxes.LastText().toStdString();
    EXPECT_EQ(count("ID_CAUSALE = 301"), 1);
    EXPECT_TRUE(sospesi().isEmpty());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM VOCI_DOCUMENTO V JOIN DOCUMENTO D ON D.ID = V.ID_DOCUMENTO "
                   "WHERE D.ID_CAUSALE = 301"),
              QStringList({"2"}));
}

// A resumed sale whose receipt is certainly not printed is undone, and its lines are stored
// again as a suspended receipt in the same transaction: cancelling the sale then loses nothing.
TEST_F(CounterSuspend, AnUnprintedResumedSaleIsSuspendedAgain) {
    const CStampanteFiscaleFactory::Creator previous =
        CStampanteFiscaleFactory::RegisteredDriver("CStampanteFiscaleDummy");
    CStampanteFiscaleFactory::RegisterDriver("CStampanteFiscaleDummy", &makeNonStampa);
    sql("UPDATE POSTAZIONE SET ID_STAMPANTE_FISCALE = 'dummy'");
    QStringList errori;
    QTimer chiudiErrori;
    chiudiErrori.setInterval(5);
    QObject::connect(&chiudiErrori, &QTimer::timeout, [&errori] {
        if (auto* w = qobject_cast<CDialog*>(QApplication::activeModalWidget()); w && w->GetDlgItem(1639)) {
            errori << static_cast<QLineEdit*>(w->GetDlgItem(1639))->text();
            w->EndDialog(IDOK);
        }
    });
    chiudiErrori.start();
    auto d = sospesiDesk();
    scan(*d, "A");
    scan(*d, "C");
    const QStringList righe = linee(*d);
    d->ComandiProc(CChildDesk::ID_SOSPENDI_SCONTRINO);
    const long id = unicoSospeso();
    riprendi(*d, id);
    d->m_scontrino = true;
    d->ComandiProc(CChildDesk::ID_CHIUDI);
    EXPECT_EQ(errori, QStringList({"Stampa dello scontrino"}));
    EXPECT_EQ(count("ID_CAUSALE = 301"), 0);
    const long nuovo = unicoSospeso();
    EXPECT_NE(nuovo, id);
    EXPECT_EQ(sospesi(), QStringList({QString::number(nuovo) + "|2"}));
    EXPECT_EQ(d->GetIdScontrinoSospeso(), nuovo);
    EXPECT_EQ(linee(*d), righe);
    EXPECT_FALSE(db().IsInTransaction());
    d->ComandiProc(CChildDesk::ID_ANNULLA);
    EXPECT_EQ(d->GetLista().GetItemCount(), 0);
    EXPECT_EQ(unicoSospeso(), nuovo);
    CStampanteFiscaleFactory::RegisterDriver("CStampanteFiscaleDummy", previous);
}

// The list: company always, workstation and day when given, newest number first; the
// amount signed by the causal; the highlighted receipt's lines and totals.
TEST_F(CounterSuspend, TheSuspendedListFiltersAndShowsTheLines) {
    workstation("Cassa 'B'", "altra-macchina");
    sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Beta', 'Beta S.r.l.')");
    auto documento = [this](long id, long numero, const char* postazione, const char* data, long societa) {
        db().ExecuteSQL(
            "INSERT INTO DOCUMENTO (ID, ID_CAUSALE, NUMERO, ANNO, SERIE, POSTAZIONE, DATA_DOCUMENTO, "
            "ID_SOCIETA, TOTALE) VALUES (?, 45, ?, 2026, '', ?, ?, ?, '12.345')",
            {qlonglong(id), qlonglong(numero), QString::fromLatin1(postazione),
             QDateTime::fromString(QString::fromLatin1(data), Qt::ISODate), qlonglong(societa)});
    };
    documento(901, 1, "Cassa 1", "2026-06-14T00:00:00", 1);
    documento(902, 2, "Cassa 1", "2026-06-15T00:00:00", 1);
    documento(903, 3, "Cassa 'B'", "2026-06-15T23:59:59.500", 1);
    documento(904, 4, "Cassa 1", "2026-06-16T00:00:00", 1);
    documento(905, 5, "Cassa 1", "2026-06-15T00:00:00", 2);
    const struct {
        const char* name;
        const char* postazione; // empty: every workstation
        bool giorno;            // the 15th, else no day
        QStringList numeri;
    } cases[] = {
        {"workstation and day", "Cassa 1", true, {"00002"}},
        {"quoted workstation, last half second of the day", "Cassa 'B'", true, {"00003"}},
        {"every workstation", "", true, {"00003", "00002"}},
        {"every day", "Cassa 1", false, {"00004", "00002", "00001"}},
    };
    for (const auto& c : cases) {
        CDlgListaScontrinoSospeso list(&m_host, &db());
        list.SetOperation(eOperationSelect);
        list.SetPostazione(QString::fromLatin1(c.postazione));
        if (!c.giorno) {
            COleDateTime nessuna;
            nessuna.SetStatus(COleDateTime::null);
            list.SetData(nessuna);
        }
        QStringList numeri;
        whenShown<CDlgListaScontrinoSospeso>([&](CDlgListaScontrinoSospeso* l) {
            numeri = column(l->List(), CDlgListaScontrinoSospeso::eColNumero);
            l->OnCancel();
        });
        list.DoModal();
        EXPECT_EQ(numeri, c.numeri) << c.name;
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();

    // A receipt suspended at the screen: its lines and totals when highlighted; the causal's
    // negative valuation shows a negative total.
    sql("UPDATE CAUSALE SET F_VALUTAZIONE = -1 WHERE ID = 45");
    sql("DELETE FROM DOCUMENTO");
    auto d = desk();
    d->GetEditCodice()->setText("3");
    QTest::keyClick(d->GetEditCodice(), '*');
    scan(*d, "B");
    scan(*d, "P");
    d->ComandiProc(CChildDesk::ID_SOSPENDI_SCONTRINO);
    CDlgListaScontrinoSospeso list(&m_host, &db());
    list.SetOperation(eOperationSelect);
    list.SetPostazione("Cassa 1");
    QStringList totali, descrizioni, quantita, prezzi;
    QString totaleQuantita, totaleImporto, societa;
    whenShown<CDlgListaScontrinoSospeso>([&](CDlgListaScontrinoSospeso* l) {
        totali = column(l->List(), CDlgListaScontrinoSospeso::eColTotale);
        l->List().SelectItem(0, true);
        QApplication::processEvents();
        descrizioni = column(l->ListRighe(), CDlgListaScontrinoSospeso::eRigaDescrizione);
        quantita = column(l->ListRighe(), CDlgListaScontrinoSospeso::eRigaQuantita);
        prezzi = column(l->ListRighe(), CDlgListaScontrinoSospeso::eRigaPrezzo);
        totaleQuantita = l->m_editQuantita->Get_Number().ToString(LOCALE_INVARIANT);
        totaleImporto = l->m_editTotale->Get_Number().ToString(LOCALE_INVARIANT);
        societa = l->m_editSocieta->text();
        l->List().UnselectAllItems();
        QApplication::processEvents();
        EXPECT_EQ(l->ListRighe().GetItemCount(), 0);
        l->OnCancel();
    });
    list.DoModal();
    EXPECT_EQ(totali, QStringList({"-38.10"}));
    EXPECT_EQ(descrizioni, QStringList({"Olio", "Pane"}));
    EXPECT_EQ(quantita, QStringList({"3", "1"}));
    EXPECT_EQ(prezzi, QStringList({"12.20", "1.50"}));
    EXPECT_EQ(totaleQuantita, "4");
    EXPECT_EQ(totaleImporto, "38.1");
    EXPECT_EQ(societa, "Alfa");
}

// F7: the invoice causal from the keys, else the first matching description by key; the
// credit note for a return; a causal that is neither, or no causal found, creates nothing; an
// open sale is refused.
TEST_F(CounterSuspend, F7OpensTheNewDocumentWithTheChosenCausal) {
    const QString nessuna = QStringLiteral(
        "ATTENZIONE!!\nLa causale utilizzata non permette l'emissione di fattura o nota di credito.");
    sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (31, 'Cliente S.p.A.')");
    // The test's own credit note is the only one (not the one a new database carries).
    sql("DELETE FROM CAUSALE WHERE ID = 104");
    auto causale = [this](long id, const char* descrizione) {
        sql(QStringLiteral(
                "INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_CLIENTE, F_QUANTITA, F_VALORE) "
                "VALUES (%1, '%2', 'FATTURA', 1, -1, -1)")
                .arg(id)
                .arg(QLatin1String(descrizione)));
        sql(QStringLiteral("INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (%1, 20)").arg(id));
    };
    causale(412, "FATTURA DA SCONTRINO");
    causale(411, "FATTURA SU SCONTRINO");
    causale(420, "NOTA DI CREDITO");
    const struct {
        const char* name;
        long causaleVendita;
        const char* fattura;     // "default/banco/causale_fattura", null: not set
        const char* notaCredito; // "default/banco/causale_notacredito"
        long attesa;             // -1: nothing opens
        QString message;
    } cases[] = {
        {"sale, pattern by key", kVendita, nullptr, nullptr, 411, QString()},
        {"sale, configured", kVendita, "412", nullptr, 412, QString()},
        {"sale, configured causal missing", kVendita, "999", nullptr, 411, QString()},
        {"return, pattern", kReso, nullptr, nullptr, 420, QString()},
        {"return, configured", kReso, "411", "101", 101, QString()},
        {"neither", kNumerata, "412", "420", -1, nessuna},
    };
    for (const auto& c : cases) {
        setting("default/banco/causale_fattura", c.fattura ? c.fattura : "");
        setting("default/banco/causale_notacredito", c.notaCredito ? c.notaCredito : "");
        setting("default/banco/causale_predefinita", QString::number(c.causaleVendita));
        auto d = sospesiDesk();
        d->GetChildCliente().GetCliente().Set_ID(31);
        scan(*d, "A");
        d->ComandiProc(CChildDesk::ID_CHIUDI);
        ASSERT_EQ(d->GetStato(), CChildDesk::eStatusChiuso) << c.name << m_boxes.LastText().toStdString();
        const long vendita = d->GetUltimoDocumentoChiuso();
        d->GetEditScontoCassa()->Set_Number(dec("5"));
        long causaleAperta = -1, societa = -1, cliente = 0;
        bool associata = false;
        Decimal sconto;
        if (c.attesa > 0)
            whenShown<CDlgDocumento>([&](CDlgDocumento* dlg) {
                const CDomainDocumento& doc = dlg->GetDocumento();
                causaleAperta = doc.Get_CAUSALE().Get_ID();
                societa = doc.Get_ID_SOCIETA();
                cliente = doc.Get_CLI_FAT_ID();
                sconto = doc.Get_SCONTO_EXTRA();
                associata = doc.Get_LISTA_DOCUMENTI_ASSOCIATI().IsDocumentoPresente(vendita);
                dlg->done(IDCANCEL);
            });
        m_boxes.Clear();
        const long prima = count("1 = 1");
        d->ComandiProc(CChildDesk::ID_EMETTI_FATTURA);
        EXPECT_EQ(causaleAperta, c.attesa) << c.name;
        EXPECT_EQ(m_boxes.Count() ? m_boxes.LastText() : QString(), c.message) << c.name;
        EXPECT_EQ(count("1 = 1"), prima) << c.name;
        EXPECT_EQ(d->GetStato(), CChildDesk::eStatusChiuso) << c.name;
        if (c.attesa > 0) {
            EXPECT_EQ(societa, kSocieta) << c.name;
            EXPECT_EQ(cliente, 31) << c.name;
            EXPECT_EQ(sconto, dec("5")) << c.name;
            EXPECT_TRUE(associata) << c.name;
        }
        sql("DELETE FROM DOCUMENTO");
    }
}

// F7 on a sale not closed says so and opens nothing.
TEST_F(CounterSuspend, F7RefusesAnOpenSale) {
    auto d = desk();
    scan(*d, "A");
    d->ComandiProc(CChildDesk::ID_EMETTI_FATTURA);
    EXPECT_EQ(m_boxes.LastText(), "Impossibile emettere fattura:\nvendita non chiusa.");
    EXPECT_EQ(d->GetStato(), CChildDesk::eStatusPronto);
}

// Lines sold at their price with VAT (VAT-discount flag 2, as the restaurant and the fuel station
// write them) stay so on the warehouse, touch and fashion screens: shown from a document, suspended,
// resumed from the stored receipt and closed, each line charges quantity x price with VAT, and the
// receipt and the sale store flag 2 with those totals.
TEST_F(CounterSuspend, LinesSoldAtTheirPriceWithVatKeepItOnEveryScreen) {
    const struct {
        const char* articolo;
        const char* quantita;
        const char* prezzo;
        const char* iva;
        const char* sconto;
        const char* totale;
    } cases[] = {{"D", "2", "8.00", "10", "0", "16.00"},
                 {"E", "3", "2.50", "22", "0", "7.50"},
                 {"F", "1", "0.99", "4", "0", "0.99"},
                 {"G", "7", "1.15", "10", "0", "8.05"},
                 {"H", "3", "12.50", "22", "10", "33.75"}};
    const Decimal totale = dec("66.29");
    sql("INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (301, 21)");
    sql("INSERT INTO SCALA_TAGLIA (ID, DESCRIZIONE) VALUES ('IT', 'Italiana')");
    sql("INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('44', 'IT')");
    sql("INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('NE', 'Nero')");
    for (const char* iva : {"10", "4"})
        db().ExecuteSQL(
            "UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES (?, ?, ?) MATCHING (CODICE)",
            {QString(iva), QString(iva), QString(iva)});
    for (const auto& c : cases) {
        const QString netto = (dec(c.prezzo) / (Decimal(1) + dec(c.iva) / Decimal(100)))
                                  .Round(2)
                                  .ToString2(LOCALE_INVARIANT, false);
        article(c.articolo, c.articolo, "", c.iva, netto.toLatin1().constData(), c.prezzo);
        db().ExecuteSQL("INSERT INTO ARTICOLO_MODA (ID_ARTICOLO, ID_SCALA_TAGLIA) VALUES (?, 'IT')",
                        {QString(c.articolo)});
    }
    // The lines as a restaurant bill holds them: the price with VAT, its net shown rounded.
    CDomainDettaglioDocumentoModa documento(&db());
    for (const auto& c : cases) {
        CDomainVoceDocumentoModa v(&db());
        v.Reset();
        v.Set_TIPO("A");
        v.Set_ID_ARTICOLO(c.articolo);
        v.Set_DESCRIZIONE(c.articolo);
        v.Set_ID_SCALA_TAGLIA("IT");
        v.Set_ID_TAGLIA("44");
        v.Set_ID_COLORE("NE");
        v.Set_ID_IVA(c.iva, true);
        v.Set_QUANTITA(dec(c.quantita));
        v.Set_PREZZO_PZ_IVATO(dec(c.prezzo), true);
        v.Set_SCONTO1(dec(c.sconto));
        v.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
        ASSERT_EQ(v.Get_TOTALE(Decimal(0)), dec(c.totale)) << c.articolo;
        documento.Add(&v, false);
    }
    // The stored lines of the documents of a causal: "article|flag|total of the line" (the line
    // object's, as read back).
    long primo = 0; // the documents of the screen tried are those after it
    auto salvate = [&](long causale) {
        QStringList out;
        for (const QString& id :
             rows(QStringLiteral("SELECT ID FROM DOCUMENTO WHERE ID_CAUSALE = %1 AND ID > %2")
                      .arg(causale)
                      .arg(primo))) {
            CDomainDocumentoMagazzino letto(&db());
            letto.Set_ID(id.toLong());
            EXPECT_TRUE(letto.DB_Load());
            for (int i = 0; i < letto.Get_DETTAGLIO()->GetSize(); ++i) {
                const CDomainVoceDocumento& v = *letto.Get_DETTAGLIO()->GetAt(i);
                out << QStringLiteral("%1|%2|%3")
                           .arg(v.Get_ID_ARTICOLO())
                           .arg(v.Get_SCONTA_IVA())
                           .arg(v.Get_TOTALE(Decimal(0)).ToString2(LOCALE_INVARIANT, false));
            }
            EXPECT_EQ(letto.Get_TOTALE(), totale) << causale;
            EXPECT_EQ(letto.Get_TOTALE_NETTO_DOCUMENTO() + letto.Get_TOTALE_IVA(), totale) << causale;
        }
        out.sort();
        return out;
    };
    QStringList attese;
    for (const auto& c : cases)
        attese << QStringLiteral("%1|2|%2").arg(QLatin1String(c.articolo), QLatin1String(c.totale));

    // Each screen, with its list's article and total columns.
    auto prova = [&](CChildDesk& d, CDorvoListCtrl& lista, int colArticolo, int colTotale, const char* nome) {
        SCOPED_TRACE(nome);
        primo = rows("SELECT COALESCE(MAX(ID), 0) FROM DOCUMENTO").value(0).toLong();
        auto righe = [&] {
            QStringList out;
            for (int r = 0; r < lista.GetItemCount(); ++r) {
                CDomainVoceDocumentoModa v(&db());
                v.Reset();
                d.FromListaToDomain(r, v);
                out << QStringLiteral("%1|%2|%3")
                           .arg(lista.GetItemText(r, colArticolo))
                           .arg(v.Get_SCONTA_IVA())
                           .arg(Decimal(lista.GetItemText(r, colTotale), LOCALE_INVARIANT)
                                    .ToString2(LOCALE_INVARIANT, false));
                // the line the row gives charges what the row shows
                EXPECT_EQ(v.Get_TOTALE(Decimal(0)),
                          Decimal(lista.GetItemText(r, colTotale), LOCALE_INVARIANT))
                    << r;
            }
            out.sort();
            return out;
        };
        d.FromDomainToLista(documento);
        d.AggiornaTotali();
        EXPECT_EQ(righe(), attese);
        EXPECT_EQ(d.GetEditTotale()->Get_Number(), totale);

        d.ComandiProc(CChildDesk::ID_SOSPENDI_SCONTRINO);
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
        EXPECT_EQ(salvate(CDlgListaScontrinoSospeso::kCausaleSospeso), attese);
        riprendi(d, unicoSospeso());
        EXPECT_EQ(righe(), attese);
        EXPECT_EQ(d.GetEditTotale()->Get_Number(), totale);

        d.ComandiProc(CChildDesk::ID_CHIUDI);
        ASSERT_EQ(d.GetStato(), CChildDesk::eStatusChiuso) << m_boxes.LastText().toStdString();
        EXPECT_EQ(salvate(kVendita), attese);
        EXPECT_TRUE(sospesi().isEmpty());
        m_boxes.Clear();
    };
    {
        auto d = showScreen<CInContanti<CChildDeskMagazzino>>(CChildDeskMagazzino::IDD);
        prova(*d, d->GetLista(), CChildDeskMagazzino::cArticolo, CChildDeskMagazzino::cTotale, "magazzino");
    }
    {
        auto d = showScreen<CInContanti<CChildDeskTouch>>(CChildDeskTouch::IDD, 1200, 800);
        prova(*d, d->GetLista(), CChildDeskMagazzino::cArticolo, CChildDeskMagazzino::cTotale, "touch");
    }
    {
        auto d = showScreen<CInContanti<CChildDeskModa>>(CChildDeskModa::IDD);
        prova(*d, d->GetLista(), CChildDeskModa::cArticolo, CChildDeskModa::cTotale, "moda");
    }
}

} // namespace counter_suspend_test
