// The money of a counter sale on every counter screen (warehouse, touch, fashion), closed on a
// Ditron register simulated on the network: the total shown, the payment and the change shown,
// the stored sale, the sum of its lines worked out here and the total of what the register was
// sent agree to the cent, through promotions and their returns, in-place edits and payments
// over and under the amount due.
#include "CounterFixture.h"
#include "CounterRegisterFixture.h"

#include "controls/CDorvoListEditableCtrl.h"
#include "data/warehouse/CDomainPromozione.h"
#include "devices/ui/CDlgControlloCassa.h"
#include "warehouse/counter/CChildDeskMagazzino.h"
#include "warehouse/counter/CChildDeskModa.h"
#include "warehouse/counter/CChildDeskTouch.h"
#include "warehouse/counter/CDlgChiusuraVendita.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>
#include <map>
#include <random>
#include <set>

namespace counter_money_test {

using namespace counter_test;
using counter_closing_test::CounterPricesWithVat;

// The cash the cashier types in the closing dialog; empty: the amount due.
QString g_contanti;

// A counter screen whose closing dialog is answered as a cashier does: the cash typed, the
// receipt asked for, OK.
template <class Screen> class CCassa : public Screen {
public:
    using Screen::Screen;
    int MostraChiusuraVendita(CDlgChiusuraVendita& d) override {
        d.show();
        const QString contanti =
            g_contanti.isEmpty() ? d.m_editTotalePagare->Get_Number().ToString(LOCALE_INVARIANT) : g_contanti;
        for (int r = 0; r < d.m_List->GetItemCount(); ++r)
            if (d.m_List->GetItemData(r, 0) == 1)
                d.m_List->EditItemText(r, 1, contanti);
        d.m_btnScontrino->click();
        const bool ok = d.OnEventOK();
        d.hide();
        return ok ? IDOK : IDCANCEL;
    }
};

// Half away from zero to the cent, as the register and the sale round.
Decimal cent(const Decimal& v) {
    return Decimal(v).Round3(2);
}

class CounterMoney : public CounterPricesWithVat {
protected:
    struct Schermo {
        const char* nome;
        std::function<std::unique_ptr<CChildDesk>()> apri;
        QString prefisso; // the fashion screen sells the garments, known by "9" and the EAN
        CChildDesk::ColonneModificabili colonne;
    };

    void SetUp() override {
        CounterPricesWithVat::SetUp();
        // 1.99 at 10 %, a garment too.
        ASSERT_NO_FATAL_FAILURE(articolo("I", "8106", "10", "1.99"));
        sql("INSERT INTO ARTICOLO_MODA (ID_ARTICOLO, ID_SCALA_TAGLIA) VALUES ('I', 'U')");
        sql("INSERT INTO CAPO (ID_ARTICOLO, ID_SCALA_TAGLIA, ID_TAGLIA, ID_COLORE, CODICE_EAN) "
            "VALUES ('I', 'U', 'TU', 'NE', '98106')");
        g_contanti.clear();
    }
    void TearDown() override {
        g_contanti.clear();
        CounterPricesWithVat::TearDown();
    }

    std::vector<Schermo> schermi() {
        using M = CChildDeskMagazzino;
        using F = CChildDeskModa;
        const CChildDesk::ColonneModificabili magazzino{M::cQuantita, M::cPrezzoIvato, M::cPrezzo, M::cSconto,
                                                        M::cIva,      M::cTotale,      M::cTipo,   M::cDescrizione};
        const CChildDesk::ColonneModificabili moda{F::cQuantita, F::cPrezzoIvato, F::cPrezzo, F::cSconto,
                                                   F::cIva,      F::cTotale,      F::cTipo,   F::cDescrizione};
        return {
            {"magazzino", [this] { return showScreen<CCassa<CChildDeskMagazzino>>(CChildDeskMagazzino::IDD); }, "",
             magazzino},
            {"touch", [this] { return showScreen<CCassa<CChildDeskTouch>>(CChildDeskTouch::IDD, 1200, 800); }, "",
             magazzino},
            {"moda", [this] { return showScreen<CCassa<CChildDeskModa>>(CChildDeskModa::IDD); }, "9", moda},
        };
    }

    // A promotion made as its window saves it: the domain object, then the articles it covers.
    long promozione(CDomainPromozione::ETipoPromozione tipo, const char* soglia,
                    const std::function<void(CDomainPromozione&)>& valori, const QStringList& articoli,
                    const char* descrizione) {
        CDomainPromozione p(&db());
        p.Set_ID_SOCIETA(kSocieta);
        p.Set_TIPO_PROMOZIONE(tipo);
        p.Set_DESCRIZIONE(QString::fromLatin1(descrizione));
        p.Set_MXN_PARTE_M(dec(soglia));
        if (valori)
            valori(p);
        EXPECT_TRUE(p.DB_AddNew());
        for (const QString& a : articoli)
            db().ExecuteSQL("INSERT INTO ARTICOLO_PROMOZIONE (ID_ARTICOLO, ID_PROMOZIONE) VALUES (?, ?)",
                            {a, qlonglong(p.Get_ID())});
        return p.Get_ID();
    }
    long treXDue(const QStringList& articoli) {
        return promozione(
            CDomainPromozione::TIPO_M_X_N, "3", [](CDomainPromozione& p) { p.Set_MXN_PARTE_N(dec("2")); }, articoli,
            "PRENDI 3 PAGHI 2");
    }

    // The quantity typed and "*" pressed, then the code scanned, as at the till.
    static void vendi(CChildDesk& d, const QString& quantita, const QString& codice) {
        d.GetEditCodice()->setFocus();
        d.GetEditCodice()->setText(quantita);
        QTest::keyClick(d.GetEditCodice(), Qt::Key_Asterisk);
        d.GetEditCodice()->setText(codice);
        QTest::keyClick(d.GetEditCodice(), Qt::Key_Return);
        QApplication::processEvents();
    }
    CDitronModel& registro() { return *static_cast<CDitronModel*>(m_sim.Model()); }

    // What the register charged for the commands it took: each sale to the cent, less its
    // discounts by amount and the percentage ones worked out on the sale before them.
    Decimal totaleRegistro() {
        Decimal totale(0), ultima(0);
        auto campo = [](const QString& c, const char* nome) {
            return QRegularExpression(QStringLiteral("%1=(-?[0-9.]+)").arg(QLatin1String(nome))).match(c);
        };
        for (const QString& c : registro().Accepted()) {
            if (c.startsWith("VEND ")) {
                const QRegularExpressionMatch q = campo(c, "QTY");
                Decimal quantita = q.hasMatch() ? Decimal(q.captured(1), LOCALE_INVARIANT) : Decimal(1);
                if (c.contains(",RESO"))
                    quantita = quantita.Negative();
                ultima = cent(quantita * Decimal(campo(c, "PREZZO").captured(1), LOCALE_INVARIANT));
                totale += ultima;
            } else if (c.startsWith("SCONTO ")) {
                totale -= Decimal(campo(c, "VALORE").captured(1), LOCALE_INVARIANT);
            } else if (c.startsWith("PERCA ")) {
                totale -= cent(ultima * Decimal(campo(c, "ALI").captured(1), LOCALE_INVARIANT) / Decimal(100));
            }
        }
        return totale;
    }
    Decimal numero(const QString& sql, long documento) {
        const QVariant v = counter_sql::Valore(&db(), sql, {qlonglong(documento)});
        return v.isNull() ? Decimal(-999) : Decimal(v.toString().trimmed(), LOCALE_INVARIANT);
    }
    // The stored lines' sum, worked out here: each line quantity x price with VAT after its
    // discount, to the cent.
    Decimal sommaRighe(long documento) {
        Decimal somma(0);
        for (const QVariantList& r :
             counter_sql::Righe(&db(), "SELECT QUANTITA, PREZZO_IVATO, SCONTO_1 FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = ?",
                                {qlonglong(documento)})) {
            auto n = [](const QVariant& v) {
                const QString t = v.toString().trimmed();
                return t.isEmpty() ? Decimal(0) : Decimal(t, LOCALE_INVARIANT);
            };
            somma += cent(n(r[0]) * n(r[1]) * (Decimal(1) - n(r[2]) / Decimal(100)));
        }
        return somma;
    }

    // Closes the sale paying `contanti` (empty: the amount due), then checks that the screen's
    // total, the stored sale, its lines, the register, the payment and the change agree, and
    // returns the total. A payment under the amount due is refused and the sale stays open.
    Decimal chiudi(CChildDesk& d, const QString& contanti = QString()) {
        const Decimal totale = d.GetEditTotale()->Get_Number();
        const long ultimo = d.GetUltimoDocumentoChiuso();
        const int scontrini = registro().Counter();
        registro().ClearCommands();
        m_boxes.Clear();
        g_contanti = contanti;
        d.OnDeskChiudi();
        g_contanti.clear();
        if (!contanti.isEmpty() && Decimal(contanti, LOCALE_INVARIANT) < totale) {
            EXPECT_EQ(texts(), QStringList{QStringLiteral("ATTENZIONE!\n\nIl totale pagato è MINORE del totale da pagare.")});
            EXPECT_EQ(stato(d), "PRONTO");
            EXPECT_EQ(d.GetUltimoDocumentoChiuso(), ultimo);
            EXPECT_EQ(registro().Counter(), scontrini);
            return totale;
        }
        EXPECT_EQ(stato(d), "CHIUSO") << texts().join('|').toStdString();
        EXPECT_EQ(m_errors, 0);
        const long documento = d.GetUltimoDocumentoChiuso();
        EXPECT_NE(documento, ultimo);
        EXPECT_EQ(registro().Counter(), scontrini + 1) << registro().Accepted().join('|').toStdString();
        const Decimal pagato = contanti.isEmpty() ? totale : Decimal(contanti, LOCALE_INVARIANT);
        EXPECT_EQ(numero("SELECT TOTALE FROM DOCUMENTO WHERE ID = ?", documento), totale);
        EXPECT_EQ(sommaRighe(documento), totale);
        EXPECT_EQ(totaleRegistro(), totale) << registro().Accepted().join('|').toStdString();
        EXPECT_EQ(numero("SELECT SUM(CAST(VALORE AS NUMERIC(18,2))) FROM PAGAMENTO_BANCO WHERE ID_DOCUMENTO = ?",
                         documento),
                  totale);
        EXPECT_EQ(d.GetEditPagato()->Get_Number(), pagato);
        EXPECT_EQ(d.GetEditResto()->Get_Number(), pagato - totale);
        return totale;
    }
};

// With every cell editable, a promotion's rows (its article's and its discount's) take no typed
// value: the cashier is told, and the sale booked is the 3x2 the register prints, 2.30.
TEST_F(CounterMoney, APromotionsRowsTakeNoTypedValueAndTheSaleIsWhatTheRegisterPrints) {
    for (const char* k :
         {"default/banco/quantitamodificabile", "default/banco/prezzomodificabile", "default/banco/scontomodificabile"})
        setting(k, "1");
    treXDue({"H"});
    for (const Schermo& s : schermi()) {
        SCOPED_TRACE(s.nome);
        std::unique_ptr<CChildDesk> d = s.apri();
        vendi(*d, "3", s.prefisso + "8105");
        CDorvoListEditableCtrl& lista = d->GetLista();
        ASSERT_EQ(lista.GetItemCount(), 2); // the discount on top of the article
        ASSERT_TRUE(d->IsRigaScontoPromozione(0));
        const auto celle = [&] {
            QStringList t;
            for (int r = 0; r < lista.GetItemCount(); ++r)
                for (int c : {s.colonne.quantita, s.colonne.prezzoIvato, s.colonne.sconto, s.colonne.totale})
                    t << lista.GetItemText(r, c);
            return t;
        };
        const QStringList prima = celle();
        m_boxes.Clear();
        lista.EditItemText(0, s.colonne.quantita, "3");
        lista.EditItemText(0, s.colonne.prezzoIvato, "-3.45");
        lista.EditItemText(0, s.colonne.sconto, "50");
        lista.EditItemText(1, s.colonne.quantita, "2");
        lista.EditItemText(1, s.colonne.sconto, "10");
        QApplication::processEvents();
        const QString sconto = QStringLiteral("ATTENZIONE!\n\nNon è possibile modificare righe generate\nda promozioni in corso");
        const QString articolo = QStringLiteral("ATTENZIONE!\n\nNon è possibile modificare righe con articoli in promozione");
        EXPECT_EQ(texts(), QStringList({sconto, sconto, sconto, articolo, articolo}));
        EXPECT_EQ(celle(), prima);
        EXPECT_EQ(d->GetEditTotale()->Get_Number(), dec("2.30"));
        EXPECT_EQ(chiudi(*d), dec("2.30"));
    }
}

// An amount off "IVA INCLUSA" (the default) is that amount off the price with VAT; "IVA
// ESCLUSA" is the amount plus the article's VAT.
TEST_F(CounterMoney, AnAmountOffIsTakenWithOrWithoutVatAsThePromotionSays) {
    auto euro = [](const char* importo, int iva) {
        return [importo, iva](CDomainPromozione& p) {
            p.Set_SCONTO_EURO(dec(importo));
            p.Set_F_TIPO_SCONTO_EURO(iva);
        };
    };
    promozione(CDomainPromozione::TIPO_SCONTO_EURO, "1", euro("1", 0), {"F"}, "EURO IVA INCLUSA");
    promozione(CDomainPromozione::TIPO_SCONTO_EURO, "1", euro("0.99", 0), {"I"}, "EURO A PEZZO");
    promozione(CDomainPromozione::TIPO_SCONTO_EURO, "2", euro("0.5", 1), {"E"}, "EURO IVA ESCLUSA");
    const struct {
        const char* nome;
        const char* quantita;
        const char* ean;
        const char* sconto; // the discount row's total
        const char* totale;
    } casi[] = {
        {"1,00 i.i. off 2,50 at 22 %", "1", "8103", "-1.00", "1.50"},
        {"0,99 i.i. off each of 3 x 1,99 at 10 %", "3", "8106", "-2.97", "3.00"},
        {"0,50 net off 2 x 1,15 at 10 %", "2", "8102", "-0.55", "1.75"},
    };
    for (const Schermo& s : schermi()) {
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(s.nome) + ": " + c.nome);
            std::unique_ptr<CChildDesk> d = s.apri();
            vendi(*d, c.quantita, s.prefisso + c.ean);
            ASSERT_EQ(d->GetLista().GetItemCount(), 2);
            EXPECT_EQ(dec(d->GetLista().GetItemText(0, s.colonne.totale).toLatin1().constData()), dec(c.sconto));
            EXPECT_EQ(d->GetEditTotale()->Get_Number(), dec(c.totale));
            EXPECT_EQ(chiudi(*d), dec(c.totale));
        }
    }
}

// A piece returned in a promoted sale gives back what it took from the promotion's count: a
// free piece no longer earned is charged again, and one earned again is free again.
TEST_F(CounterMoney, AReturnGivesBackWhatItTookFromThePromotion) {
    treXDue({"H"});
    const struct {
        std::vector<const char*> quantita;
        const char* totale;
        int righe; // of the list: the scans and the discount rows
    } casi[] = {
        {{"1", "1", "-1", "1"}, "2.30", 4},
        {{"3", "-1"}, "2.30", 2},
        {{"3", "-1", "1"}, "2.30", 4},
        {{"6", "-1"}, "4.60", 3},
        {{"2", "2", "-2"}, "2.30", 3},
    };
    for (const Schermo& s : schermi()) {
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(s.nome) + ": " + QStringList(c.quantita.begin(), c.quantita.end()).join(' ').toStdString());
            std::unique_ptr<CChildDesk> d = s.apri();
            for (const char* q : c.quantita)
                vendi(*d, q, s.prefisso + "8105");
            EXPECT_EQ(d->GetLista().GetItemCount(), c.righe);
            EXPECT_EQ(d->GetEditTotale()->Get_Number(), dec(c.totale));
            EXPECT_EQ(chiudi(*d), dec(c.totale));
        }
    }
}

// A subtotal promotion counts the pieces of all its articles: a returned piece takes back the
// discount of the pair it broke, and a piece sold again earns it again.
TEST_F(CounterMoney, AReturnInASubtotalPromotionTakesBackTheDiscountOfThePairItBroke) {
    // 15 % off every two pieces of F (2.50: 0.38 off) and G (0.99: 0.15 off).
    promozione(
        CDomainPromozione::TIPO_SCONTO_PERCENTUALE, "2",
        [](CDomainPromozione& p) {
            p.Set_SCONTO_1_PROMOZIONE(dec("15"));
            p.Set_F_SUBTOTALE(1);
        },
        {"F", "G"}, "DUE AL 15%");
    const struct {
        std::vector<std::pair<const char*, const char*>> vendite; // quantity, EAN
        const char* totale;
    } casi[] = {
        {{{"1", "8103"}, {"1", "8104"}}, "2.96"},
        {{{"1", "8103"}, {"1", "8104"}, {"-1", "8103"}}, "0.99"},
        {{{"1", "8103"}, {"1", "8104"}, {"-1", "8103"}, {"1", "8103"}}, "2.96"},
        {{{"2", "8103"}, {"1", "8104"}, {"-1", "8104"}}, "4.24"},
    };
    for (const Schermo& s : schermi()) {
        for (size_t i = 0; i < std::size(casi); ++i) {
            SCOPED_TRACE(std::string(s.nome) + " " + std::to_string(i));
            std::unique_ptr<CChildDesk> d = s.apri();
            for (const auto& [quantita, ean] : casi[i].vendite)
                vendi(*d, quantita, s.prefisso + ean);
            EXPECT_EQ(d->GetEditTotale()->Get_Number(), dec(casi[i].totale));
            EXPECT_EQ(chiudi(*d), dec(casi[i].totale));
        }
    }
}

// A discount typed in a row rounds half away from zero, to the same cent on the screen, in the
// payment, on the register and in the stored sale; a value with more decimals than the shop's
// take is refused, never rounded.
TEST_F(CounterMoney, AnInPlaceDiscountRoundsHalfAwayFromZeroEverywhere) {
    for (const char* k :
         {"default/banco/quantitamodificabile", "default/banco/prezzomodificabile", "default/banco/scontomodificabile"})
        setting(k, "1");
    const struct {
        const char* quantita;
        const char* ean;
        const char* sconto;
        const char* totale;
    } casi[] = {{"7", "8102", "10", "7.25"}, {"3", "8104", "50", "1.49"}};
    for (const Schermo& s : schermi()) {
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(s.nome) + " " + c.quantita + " " + c.ean);
            std::unique_ptr<CChildDesk> d = s.apri();
            vendi(*d, c.quantita, s.prefisso + c.ean);
            const QString prezzo = d->GetLista().GetItemText(0, s.colonne.prezzoIvato);
            m_boxes.Clear();
            d->GetLista().EditItemText(0, s.colonne.prezzoIvato, "1.155");
            EXPECT_EQ(texts(), QStringList{"Il numero ha troppi decimali: al massimo 2."});
            EXPECT_EQ(d->GetLista().GetItemText(0, s.colonne.prezzoIvato), prezzo);
            d->GetLista().EditItemText(0, s.colonne.sconto, c.sconto);
            QApplication::processEvents();
            EXPECT_EQ(d->GetLista().GetItemText(0, s.colonne.totale), c.totale);
            EXPECT_EQ(d->GetEditTotale()->Get_Number(), dec(c.totale));
            EXPECT_EQ(chiudi(*d, "10"), dec(c.totale));
        }
    }
}

// A discount typed on a return row gives back what the row shows, on the register too, where the
// register's own rounding of the percentage would give back a cent less (-1 x 1,15 less 10 %:
// -1,04 on the screen, -1,15 + 0,12 on the register): the receipt closes on the amount shown and
// the sale is stored with its payment.
TEST_F(CounterMoney, ADiscountedReturnClosesOnTheAmountTheScreenShows) {
    for (const char* k : {"default/banco/quantitamodificabile", "default/banco/prezzomodificabile",
                          "default/banco/scontomodificabile"})
        setting(k, "1");
    const struct {
        const char* reso;
        const char* sconto;
        const char* riga;
        const char* totale;
    } casi[] = {
        {"-1", "10", "-1.04", "38.96"},
        {"-1", "50", "-0.58", "39.42"},
        {"-3", "10", "-3.11", "36.89"}, // no price in cents makes 3,11 at 3 pieces
    };
    for (const Schermo& s : schermi()) {
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(s.nome) + " " + c.reso + " at " + c.sconto + " %");
            std::unique_ptr<CChildDesk> d = s.apri();
            vendi(*d, "5", s.prefisso + "8101");
            vendi(*d, c.reso, s.prefisso + "8102");
            d->GetLista().EditItemText(0, s.colonne.sconto, c.sconto);
            QApplication::processEvents();
            EXPECT_EQ(d->GetLista().GetItemText(0, s.colonne.totale), c.riga);
            EXPECT_EQ(d->GetEditTotale()->Get_Number(), dec(c.totale));
            EXPECT_EQ(chiudi(*d), dec(c.totale));
            // The return went at what it gives back, with no percentage for the register to round.
            const QStringList comandi =
                registro().Accepted().filter(QRegularExpression("^(VEND|PERCA|SCONTO)"));
            EXPECT_EQ(comandi.size(), 2) << comandi.join('|').toStdString();
            EXPECT_EQ(comandi.filter(",RESO").size(), 1) << comandi.join('|').toStdString();
        }
    }
}

// A new shop's articles have no department: each line is sold on the register department of its
// own VAT rate (a new database binds one to each rate), so that the register, programmed from the
// program, books it at that rate: 22 %, 10 % and 4 % on three departments. A rate left without a
// department refuses the receipt before it begins, naming the article; the sale stays to close
// again.
TEST_F(CounterMoney, EachLineIsSoldOnTheRegisterDepartmentOfItsOwnVatRate) {
    // The shop gives its VAT rates their register positions, then programs the register from
    // its control window: the VAT positions, then the departments.
    for (const auto& [codice, posizione] : {std::pair{"22", 1}, {"10", 2}, {"5", 3}, {"4", 4}})
        db().ExecuteSQL("UPDATE IVA SET CODICE_CASSA = ? WHERE CODICE = ?", {posizione, QString(codice)});
    {
        CDlgControlloCassa pannello(nullptr, &db());
        pannello.SetType("ditronzip");
        pannello.SetPorta(1);
        pannello.SetParametri(QStringLiteral("tcp=127.0.0.1:%1").arg(m_sim.TcpPort()));
        pannello.OnInitDialog();
        for (int pulsante : {CDlgControlloCassa::IDC_CONNETTI, CDlgControlloCassa::IDC_IVA,
                             CDlgControlloCassa::IDC_REPARTI, CDlgControlloCassa::IDC_CHIUDI})
            static_cast<QPushButton*>(pannello.GetDlgItem(pulsante))->click();
    }
    const std::map<QString, Decimal> aliquote{
        {"Articolo F", dec("22")}, {"Articolo D", dec("10")}, {"Articolo G", dec("4")}};
    for (const Schermo& s : schermi()) {
        SCOPED_TRACE(s.nome);
        std::unique_ptr<CChildDesk> d = s.apri();
        for (const char* ean : {"8103", "8101", "8104"})
            vendi(*d, "1", s.prefisso + ean);
        EXPECT_EQ(chiudi(*d), dec("11.49"));
        const QStringList vendite = registro().Accepted().filter(QRegularExpression("^VEND "));
        ASSERT_EQ(vendite.size(), 3) << registro().Accepted().join('|').toStdString();
        std::set<int> reparti;
        for (const QString& v : vendite) {
            const QString descrizione = QRegularExpression("DES='([^']*)'").match(v).captured(1);
            const int reparto = QRegularExpression("^VEND REP=([0-9]+)").match(v).captured(1).toInt();
            const QString aliquota = registro().AliquotaReparto(reparto);
            ASSERT_FALSE(aliquota.isEmpty())
                << v.toStdString() << ": a department the register was never given";
            EXPECT_EQ(Decimal(aliquota, LOCALE_INVARIANT), aliquote.at(descrizione)) << v.toStdString();
            reparti.insert(reparto);
        }
        EXPECT_EQ(reparti.size(), 3u);
    }

    // The 4 % department deleted: the coffee at 4 % has none to go to.
    sql("DELETE FROM REPARTO WHERE ID_IVA = '4'");
    std::unique_ptr<CChildDesk> d = schermi().front().apri();
    vendi(*d, "1", "8103");
    vendi(*d, "1", "8104");
    const QString documenti = count("DOCUMENTO");
    const int scontrini = registro().Counter();
    registro().ClearCommands();
    m_errorTexts.clear();
    d->OnDeskChiudi();
    QApplication::processEvents();
    EXPECT_EQ(stato(*d), "PRONTO");
    EXPECT_EQ(count("DOCUMENTO"), documenti);
    EXPECT_EQ(registro().Counter(), scontrini);
    EXPECT_TRUE(registro().Accepted().filter(QRegularExpression("^VEND ")).isEmpty())
        << registro().Accepted().join('|').toStdString();
    ASSERT_EQ(m_errorTexts.size(), 1);
    EXPECT_TRUE(m_errorTexts[0].contains(
        QStringLiteral("nessun reparto del misuratore fiscale è associato all'aliquota IVA 4% "
                       "dell'articolo \"Articolo G\" (G).")))
        << m_errorTexts[0].toStdString();
    EXPECT_EQ(d->GetLista().GetItemCount(), 2) << "the lines stay to close again";
}

// A negative amount (an allowance sold on a group) prints on the register as that one amount: it
// is sold once and undiscounted, and its row takes no in-place edit.
TEST_F(CounterMoney, ANegativeAmountIsSoldOnceAndTakesNoEdit) {
    for (const char* k :
         {"default/banco/quantitamodificabile", "default/banco/prezzomodificabile", "default/banco/scontomodificabile"})
        setting(k, "1");
    sql("INSERT INTO GRUPPO (ID, DESCRIZIONE) VALUES ('G1', 'Abbuono')");
    auto gruppo = [](CChildDesk& d, const char* quantita, const char* prezzo) {
        static_cast<QCheckBox*>(d.GetDlgItem(CChildDesk::IDC_VENDITA_SU))->setChecked(true);
        vendi(d, quantita, "G1");
        d.GetEditPrezzo()->setFocus();
        d.GetEditPrezzo()->setText(prezzo);
        QTest::keyClick(d.GetEditPrezzo(), Qt::Key_Return);
        QApplication::processEvents();
    };
    for (const Schermo& s : schermi()) {
        SCOPED_TRACE(s.nome);
        std::unique_ptr<CChildDesk> d = s.apri();
        vendi(*d, "1", s.prefisso + "8101");
        m_boxes.Clear();
        gruppo(*d, "3", "-1");
        EXPECT_EQ(texts(), QStringList{QStringLiteral("ATTENZIONE!\n\nUn importo negativo si vende con quantità 1 e senza sconto.")});
        EXPECT_EQ(d->GetLista().GetItemCount(), 1);
        EXPECT_EQ(d->GetEditTotale()->Get_Number(), dec("8"));
        static_cast<QCheckBox*>(d->GetDlgItem(CChildDesk::IDC_VENDITA_SU))->setChecked(false);
        gruppo(*d, "1", "-1");
        ASSERT_EQ(d->GetLista().GetItemCount(), 2);
        EXPECT_EQ(d->GetEditTotale()->Get_Number(), dec("7"));
        m_boxes.Clear();
        d->GetLista().EditItemText(0, s.colonne.quantita, "3");
        d->GetLista().EditItemText(0, s.colonne.sconto, "50");
        EXPECT_EQ(texts(), QStringList(2, QStringLiteral("ATTENZIONE!\n\nNon è possibile modificare righe con importo negativo")));
        EXPECT_EQ(d->GetEditTotale()->Get_Number(), dec("7"));
        EXPECT_EQ(chiudi(*d), dec("7"));
    }
}

// What a cashier does, at random but reproducibly: scans with quantities, returns, promotions
// reached and undone, in-place edits, payments over and under. After every receipt every figure
// agrees (chiudi). A failure names its seed.
TEST_F(CounterMoney, RandomCashierSequencesKeepEveryFigureInStep) {
    for (const char* k :
         {"default/banco/quantitamodificabile", "default/banco/prezzomodificabile", "default/banco/scontomodificabile"})
        setting(k, "1");
    treXDue({"H"});
    promozione(
        CDomainPromozione::TIPO_SCONTO_EURO, "1",
        [](CDomainPromozione& p) { p.Set_SCONTO_EURO(dec("0.99")); }, {"I"}, "EURO A PEZZO");
    promozione(
        CDomainPromozione::TIPO_SCONTO_PERCENTUALE, "2",
        [](CDomainPromozione& p) {
            p.Set_SCONTO_1_PROMOZIONE(dec("15"));
            p.Set_F_SUBTOTALE(1);
        },
        {"F", "G"}, "DUE AL 15%");
    const std::vector<Schermo> tutti = schermi();
    const char* const ean[] = {"8101", "8102", "8103", "8104", "8105", "8106"};
    const char* const quantita[] = {"1", "1", "1", "2", "3", "0.5", "1.25"};
    const char* const valori[] = {"1", "2", "7", "10", "12.5", "33", "0.99", "2.45", "7.77", "1.155", "3.3333"};
    for (unsigned seme = 1; seme <= 12; ++seme) {
        const Schermo& s = tutti[seme % tutti.size()];
        SCOPED_TRACE(std::string("seed ") + std::to_string(seme) + ", " + s.nome);
        std::mt19937 caso(seme);
        auto tra = [&caso](int n) { return int(caso() % unsigned(n)); };
        std::unique_ptr<CChildDesk> d = s.apri();
        for (int scontrino = 0; scontrino < 2; ++scontrino) {
            std::map<QString, Decimal> venduti; // the pieces of each code the sale still keeps
            const int passi = 3 + tra(5);
            for (int passo = 0; passo < passi; ++passo) {
                const int azione = tra(10);
                CDorvoListEditableCtrl& lista = d->GetLista();
                if (azione < 6 || venduti.empty()) {
                    const QString codice = s.prefisso + ean[tra(6)];
                    const char* q = quantita[tra(7)];
                    vendi(*d, q, codice);
                    venduti[codice] += dec(q);
                } else if (azione < 8) {
                    auto it = std::next(venduti.begin(), tra(int(venduti.size())));
                    if (it->second < Decimal(1))
                        continue;
                    vendi(*d, "-1", it->first);
                    it->second -= Decimal(1);
                } else if (lista.GetItemCount() > 0) {
                    const int riga = tra(lista.GetItemCount());
                    const int colonne[] = {s.colonne.quantita, s.colonne.prezzoIvato, s.colonne.sconto};
                    const int colonna = colonne[tra(3)];
                    const QString prima = lista.GetItemText(riga, colonna);
                    const QString totalePrima = lista.GetItemText(riga, s.colonne.totale);
                    m_boxes.Clear();
                    lista.EditItemText(riga, colonna, QString::fromLatin1(valori[tra(11)]));
                    QApplication::processEvents();
                    if (d->GetPromozioneRiga(riga) != 0) {
                        EXPECT_EQ(texts().size(), 1);
                        EXPECT_EQ(lista.GetItemText(riga, colonna), prima);
                        EXPECT_EQ(lista.GetItemText(riga, s.colonne.totale), totalePrima);
                    }
                }
            }
            // A sale owing nothing or less is not closed: one more article.
            while (d->GetEditTotale()->Get_Number() <= Decimal(0))
                vendi(*d, "1", s.prefisso + "8101");
            const Decimal totale = d->GetEditTotale()->Get_Number();
            if (tra(4) == 0)
                chiudi(*d, (totale - Decimal(1 + tra(99)) / Decimal(100)).ToString(LOCALE_INVARIANT));
            const int pagamento = tra(3);
            chiudi(*d, pagamento == 0 ? QString()
                                      : (totale + Decimal(tra(2000)) / Decimal(100)).ToString(LOCALE_INVARIANT));
            if (HasFailure())
                return;
        }
    }
}

} // namespace counter_money_test
