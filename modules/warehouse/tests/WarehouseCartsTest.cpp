// The invoicing, agent and warehouse carts on a private database: their columns under the
// settings, every value through list -> document -> list, the agent's mark, the line editor
// reached through the registry (scripted editors) and the factory by module code.
#include "DocumentPanesFixture.h"

#include "controls/CDorvoListEditableCtrl.h"
#include "data/core/CDomainAzienda.h"
#include "data/core/CLoggedUser.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CModuleAdministrator.h"
#include "framework/dialogs/CDorvoDialog.h"
#include "platform/CClock.h"
#include "platform/NonDisponibile.h"
#include "data/warehouse/CDomainDettaglioDocumentoMagazzino.h"
#include "data/warehouse/CDomainDocumentoModa.h"
#include "data/warehouse/CDomainLotto.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoModa.h"
#include "controls/CDecimalPercentageEdit.h"
#include "warehouse/counter/CDlgTrattenuta.h"
#include "warehouse/documents/CCarrelliDocumento.h"
#include "warehouse/documents/CCarrelloDialoghi.h"
#include "warehouse/documents/CChildDlgCarrelloMagazzino.h"
#include "warehouse/documents/CProcessMagazzino.h"
#include "warehouse/documents/IDlgRigheScelte.h"
#include "warehouse/documents/IDlgTrattenuta.h"
#include "warehouse/documents/IDlgVoceDocumento.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>

// The data-exchange module's import dialog, scripted: it notes the transfer it was opened on
// and answers as told.
class CImportazioneProva : public CDorvoDialog {
    // The action creates the dialog from its runtime class, which RUNTIME_CLASS and
    // IMPLEMENT_DYNCREATE supply. A test therefore has no instance to inspect, and what it checks
    // or sets must be static.
    DECLARE_DYNCREATE(CImportazioneProva)
public:
    int DoModal() override {
        // The transfer number comes from the action string as the idExport parameter. It is
        // appended rather than stored, so a dialog opened twice shows up as two entries.
        s_aperte << GetActionString().GetParamAsLong("idExport");
        return s_risposta;
    }
    // These statics outlive a single opening and are not reset by a fixture, so a test clears the
    // list and sets the answer before each case.
    static inline QList<long> s_aperte;
    static inline int s_risposta = IDOK;
};
IMPLEMENT_DYNCREATE(CImportazioneProva, CDorvoDialog)

// Registered for the import action but no dialog: the action finds no import dialog.
class CImportazioneNonDialogo : public CObject {
    DECLARE_DYNCREATE(CImportazioneNonDialogo)
};
IMPLEMENT_DYNCREATE(CImportazioneNonDialogo, CObject)

namespace warehouse_carts_test {

using namespace document_panes_test;
using V = CDomainVoceDocumentoMagazzino;
using R = CDlgVoceDocumentoRegistry;

// Causal ids created in SetUp: 601 has F_LISTINO at 0, 602 is a customer order, and 603 has
// F_LISTINO at 1. The column tests depend on 602 against 601, the promotion test on 603 against
// 601.
constexpr long kVendita = 601;
constexpr long kOrdine = 602;
constexpr long kListino = 603;

// What the scripted editors were told and what they answer: a queue of answers, each OK with
// its lines or Cancel.
struct SCopione {
    // One run of an editor. On OK the editor hands over righe first and then capi, the fashion
    // lines. An OK with both empty is a valid answer and must leave the cart as it was.
    struct SRisposta {
        bool ok = true;
        std::vector<V> righe;
        std::vector<CDomainVoceDocumentoModa> capi;
    };
    // Consumed from the front, one answer per DoModal, and shared by the four scripted editors.
    // Answers must therefore be queued in the order in which the test opens editors, whatever cart
    // opens them.
    std::deque<SRisposta> risposte;
    // Entries have the form "editor: call value" and build up over the test. Tests clear the list
    // before a step whose calls they compare.
    QStringList registro;
};

// Line editor without a window. The cart configures it through the setters, which write to the
// script's log, then runs DoModal and fetches the lines with GetRighe. Tests can thus check both
// what the cart passed and what it did with the answer.
class CEditorProva : public IDlgVoceDocumento {
public:
    CEditorProva(SCopione& copione, const char* nome) : m_copione(copione), m_nome(nome) {}
    void SetOperation(EDorvoWindowOperation operation) override {
        log(QStringLiteral("op %1").arg(operation));
    }
    void SetIdModulo(int id) override { log(QStringLiteral("modulo %1").arg(id)); }
    // Deliberately absent from the log, like SetAzienda, so the expected call sequences hold no
    // entry for either. Logging here would change the exact strings compared in the editor tests.
    void SetCausale(const CDomainCausaleMagazzino*) override {}
    void SetIdSocieta(long id) override { log(QStringLiteral("societa %1").arg(id)); }
    void SetAzienda(const CDomainAzienda*) override {}
    void SetCodice(const QString& codice) override { log(QStringLiteral("codice ") + codice); }
    void LockSelezCodArticolo(int lock) override { log(QStringLiteral("lock %1").arg(lock)); }
    // Notes the article of the line as it was before the change, which shows that the cart opened
    // the editor on the selected row.
    void FromDomainToDialog(const CDomainVoceDocumento* v) override {
        log(QStringLiteral("prima ") + v->Get_ID_ARTICOLO());
    }
    // The codes are joined in the order received, so a group of two G1 rows is logged as "righe
    // G1,G1". That is how the fashion test sees which rows the cart took as one group.
    bool SetRighe(const CDomainDettaglioDocumento* righe) override {
        QStringList codici;
        for (int i = 0; i < righe->GetSize(); ++i)
            codici << righe->GetAt(i)->Get_ID_ARTICOLO();
        log(QStringLiteral("righe ") + codici.join(u','));
        return true;
    }
    // An empty queue answers Cancel, so a test scripts just the openings that matter. The answer
    // is copied into the editor before it is popped, because GetRighe reads it after DoModal has
    // returned.
    int DoModal() override {
        if (m_copione.risposte.empty())
            return IDCANCEL;
        m_risposta = m_copione.risposte.front();
        m_copione.risposte.pop_front();
        return m_risposta.ok ? IDOK : IDCANCEL;
    }
    void GetRighe(CDomainDettaglioDocumento& righe) override {
        for (const V& v : m_risposta.righe)
            righe.Add(&v, false);
        for (const CDomainVoceDocumentoModa& v : m_risposta.capi)
            righe.Add(&v, false);
    }

private:
    void log(const QString& text) { m_copione.registro << QString::fromLatin1(m_nome) + ": " + text; }
    SCopione& m_copione;
    const char* m_nome;
    SCopione::SRisposta m_risposta;
};

// Base for the cart tests. SetUp registers four scripted editors that share m_copione, apri builds
// a cart on a document, and celle and righe turn the list into text for comparison. FashionCart
// and CartBulk build on it.
class WarehouseCarts : public DocumentPanesFixture {
protected:
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        // The promotion test uses a promotion running from 2026-06-01 to 2026-06-30, so a
        // different moment here has to stay inside that range.
        societaAlfa(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        causal(kVendita, "F_LISTINO", "0");
        causal(kOrdine, "F_ORDINE_DA_CLIENTE", "1");
        causal(kListino, "F_LISTINO", "1");
        // The factories capture this and read m_copione when an editor is opened. They must not
        // outlive the fixture, which is why TearDown replaces them with empty functions.
        for (auto [editor, nome] :
             {std::pair{R::eFatturazione, "fatturazione"}, std::pair{R::eAgente, "agente"},
              std::pair{R::eMagazzino, "magazzino"}, std::pair{R::eModa, "moda"}})
            R::Register(editor, [this, nome](QWidget*, CDatabase*) {
                return std::make_unique<CEditorProva>(m_copione, nome);
            });
        CCarrelliDocumento::Registra();
    }
    void TearDown() override {
        // The cart goes first, while its host widget, the database and the registrations still
        // exist. The base fixture, which provides the host and the database, is torn down last.
        m_carrello.reset();
        CCarrelliDocumento::Rimuovi();
        for (R::EEditor e : {R::eFatturazione, R::eAgente, R::eMagazzino, R::eModa})
            R::Register(e, {});
        CLoggedUser::Reset();
        CClock::Reset();
        DocumentPanesFixture::TearDown();
    }
    // Builds and fills a cart, by default the warehouse cart in modify mode with its buttons. The
    // reference is valid until the next call or TearDown, since both destroy the cart behind it.
    CChildDlgCarrello& apri(CDomainDocumento* d, int modulo = 4, EDorvoWindowOperation op = eOperationModify,
                            bool pulsanti = true) {
        // Destroys the previous cart before the next one is built. With the following reset alone
        // the new cart would be constructed first, and two carts would share the host for a
        // moment.
        m_carrello.reset();
        m_carrello.reset(CProcessMagazzino::GetChildCarrello(&m_host, &db(), d, modulo));
        EXPECT_TRUE(m_carrello);
        // Company, buttons and operation are given before Create and Load, and the document fills
        // the list as the last step. On return a test sees the cart as a user opening the document
        // would.
        m_carrello->SetIdSocieta(1);
        m_carrello->SetShowButtons(pulsanti);
        m_carrello->SetSaveListState(false);
        m_carrello->SetOperation(op);
        m_carrello->Create(&m_host);
        m_carrello->Load();
        m_host.show();
        m_carrello->FromDomainToDialog();
        return *m_carrello;
    }
    // Joins the cells of a row with bars, hidden columns included. An empty cell leaves two bars
    // together, so a value that lands in the wrong column changes the text.
    std::string celle(int riga) const {
        QStringList out;
        for (int c = 0; c < m_carrello->m_List->GetColumnCount(); ++c)
            out << m_carrello->m_List->GetItemText(riga, c);
        return out.join(u'|').toStdString();
    }
    // Writes each row as article (column 0) and quantity (column 6, three decimals), for example
    // "P1x3.000 P2x1.000". Row order, merging and quantities are thus checked by one comparison.
    std::string righe() const {
        QStringList out;
        for (int i = 0; i < m_carrello->m_List->GetItemCount(); ++i)
            out << m_carrello->m_List->GetItemText(i, 0) + "x" + m_carrello->m_List->GetItemText(i, 6);
        return out.join(u' ').toStdString();
    }
    // A line with a value in every field a column shows.
    V piena(const char* articolo = "P1") {
        // The values differ from one another where they can, so two swapped columns show. The
        // quantities also agree: 1 fulfilled and 1.5 to fulfil make the 2.5 of the line.
        V a = line(articolo, "2.5", "20.5");
        a.Set_TIPO("A");
        a.Set_UM("PZ");
        a.Set_PZ_X_CONF("6");
        a.Set_QUANTITA_OMAGGIO(dec("0.5"));
        a.Set_QUANTITA_OMAGGIO_PAGATA(dec("0.25"));
        a.Set_QUANTITA_EVASA(dec("1"));
        a.Set_QUANTITA_DA_EVADERE(dec("1.5"));
        a.Set_SCONTO1(dec("10"));
        a.Set_SCONTO2(dec("5"));
        a.Set_SCONTO3(dec("2"));
        a.Set_SCONTO4(dec("1"));
        // Zero is a real value here, not an absent one: column 18 shows it as "No" and keeps 0 as
        // its item data.
        a.Set_SCONTA_IVA(0);
        a.Set_PROVVIGIONE(dec("4"));
        a.Set_ID_SCONTO("S1");
        a.Set_ID_LISTINO("L1");
        a.Set_NOTE("nota");
        a.Set_COEFFICIENTE_UM(dec("1.2345"));
        a.Set_PREZZO_COMPLETO(dec("30"));
        a.Set_PREZZO_ACQUISTO(dec("11.5"));
        a.Set_CODICE_EAN("8001");
        a.Set_LOTTO_ANNO(2026);
        a.Set_LOTTO_NUMERO(17);
        // No column shows the id. It travels through the list as the item data of column 22, and
        // the round trip test checks that it comes back.
        a.Set_ID(77);
        return a;
    }

    std::unique_ptr<CChildDlgCarrello> m_carrello;
    SCopione m_copione;
};

TEST_F(WarehouseCarts, ColumnsFollowTheSettingsAndTheCausal) {
    // A case gives the number of discounts, the gift setting, the causal and the expected
    // visibility of columns 14 to 17 as four digits. Two discounts give "1100", and -1 shows all
    // four just as 4 does.
    const struct {
        int sconti;
        const char* omaggi;
        long causale;
        const char* scontiVisibili; // columns 14..17
    } casi[] = {
        {0, "0", kVendita, "0000"}, {1, "1", kOrdine, "1000"},  {2, "0", kOrdine, "1100"},
        {3, "1", kVendita, "1110"}, {4, "0", kVendita, "1111"}, {-1, "1", kOrdine, "1111"},
    };
    for (const auto& caso : casi) {
        // Both settings are written before apri, because the columns are set up while the cart is
        // being opened. Changing them afterwards would test the previous case.
        setting("default/sconti/numero", QString::number(caso.sconti));
        setting("magazzino/gestioneomaggi/avanzata", caso.omaggi);
        auto d = document(caso.causale);
        // Module -1 gives the invoicing cart, 5 the agent's and 4 the warehouse cart. The first
        // two have columns 0 to 25, and the warehouse cart adds 26 to 30.
        for (int modulo : {-1, 5, 4}) {
            CChildDlgCarrello& c = apri(d.get(), modulo);
            CDorvoListEditableCtrl& l = *c.m_List;
            const std::string dove =
                std::to_string(caso.sconti) + caso.omaggi + " modulo " + std::to_string(modulo);
            const bool magazzino = modulo == 4;
            ASSERT_EQ(l.GetColumnCount(), magazzino ? 31 : 26) << dove;
            // Returns a copy of the column's description. m_removable tells whether the user may
            // show or hide the column, which is a separate matter from whether it is visible now.
            auto colonna = [&l](int i) {
                CDorvoListColumnInfo info;
                l.GetColumn(i, info);
                return info;
            };
            std::string visibili;
            for (int i = 14; i <= 17; ++i) {
                visibili += l.GetColumnVisible(i) ? '1' : '0';
                // A discount column offered is the user's to hide; one not offered cannot be shown.
                EXPECT_EQ(colonna(i).m_removable, l.GetColumnVisible(i)) << dove << " " << i;
            }
            EXPECT_EQ(visibili, caso.scontiVisibili) << dove;
            // Column 7, the gift quantity, depends on the setting both for being shown and for
            // being offered. With the setting at "0" the user cannot bring it back.
            const bool omaggi = *caso.omaggi == '1';
            EXPECT_EQ(l.GetColumnVisible(7) != 0, omaggi) << dove;
            EXPECT_EQ(colonna(7).m_removable != 0, omaggi) << dove;
            // Columns 9 and 10 hold the quantity fulfilled and the quantity to fulfil. They show
            // for the customer order causal and stay hidden for a plain sale.
            const bool ordine = caso.causale == kOrdine;
            EXPECT_EQ(l.GetColumnVisible(9) != 0, ordine) << dove;
            EXPECT_EQ(l.GetColumnVisible(10) != 0, ordine) << dove;
            // These columns start hidden in every case of the table. Columns 5 and 12 can still be
            // switched on by the user, 19 in the warehouse cart, and the others cannot be shown.
            for (int i : {5, 8, 12, 19, 20, 21, 23, 24, 25})
                EXPECT_FALSE(l.GetColumnVisible(i)) << dove << " " << i;
            for (int i : {8, 20, 21, 23, 24, 25})
                EXPECT_FALSE(colonna(i).m_removable) << dove << " " << i;
            EXPECT_TRUE(colonna(5).m_removable);
            EXPECT_TRUE(colonna(12).m_removable);
            // The commission can be shown in the warehouse carts only; the lot shows there.
            EXPECT_EQ(colonna(19).m_removable != 0, magazzino) << dove;
            if (magazzino) {
                EXPECT_TRUE(l.GetColumnVisible(30));
                EXPECT_TRUE(colonna(30).m_removable);
                EXPECT_EQ(colonna(29).m_title.toStdString(), "Codice EAN");
            }
            EXPECT_EQ(colonna(18).m_title.toStdString(), "Sc. IVA");
            EXPECT_EQ(colonna(22).m_title.toStdString(), "T");
        }
    }
    // The valuation button: the warehouse cart's, with the command buttons only.
    auto d = document(kVendita);
    // The button needs both conditions, so the two failing cases drop one each: module 4 without
    // command buttons, and the agent's module 5 with them.
    for (auto [modulo, pulsanti, visibile] :
         {std::tuple{4, true, true}, {4, false, false}, {5, true, false}}) {
        CChildDlgCarrello& c = apri(d.get(), modulo, eOperationModify, pulsanti);
        // isHidden reads the button's own state, whereas isVisible would also depend on the
        // windows around it. The enabled state is checked too, so a hidden button cannot remain
        // active.
        EXPECT_EQ(!c.m_btnValutazione->isHidden(), visibile) << modulo << pulsanti;
        EXPECT_EQ(c.m_btnValutazione->isEnabled(), visibile) << modulo << pulsanti;
    }
}

TEST(CartNumbers, CellsWriteEveryNumberAsItsInvariantText) {
    // A negative zero with two decimals, set field by field so that the sign and the scale are
    // certain whatever text parsing makes of "-0.00".
    Decimal menoZero(0);
    menoZero.scale = 2;
    menoZero.sign = DECIMAL_NEG;
    std::vector<Decimal> valori = {menoZero};
    // The list pairs numbers that are equal but written differently, such as "1.0" and "1.00", and
    // goes over the edges of the type. 18446744073709551615 is the largest 64 bit integer,
    // followed by the first one beyond it, and 79228162514264337593543950335 is the largest 96 bit
    // one, tried whole and with 16 decimals.
    for (const char* t :
         {"0", "0.00", "12.50", "-12.5", "0.005", "-0.005", "1.0", "1.00", "0.10", "10",
          "123456789012.123456", "-999999999999.999999", "18446744073709551615", "18446744073709551616",
          "-79228162514264337593543950335", "7922816251426.4337593543950335"})
        valori.push_back(document_panes_test::dec(t));
    // Twice over: the second pass reads texts already written.
    for (int giro = 0; giro < 2; ++giro)
        for (const Decimal& v : valori)
            EXPECT_EQ(CChildDlgCarrelloFatturazione::Numero(v), v.ToString2(LOCALE_INVARIANT, false))
                << v.ToString2(LOCALE_INVARIANT, false).toStdString();
}

// Reads a document into the list, writes the list back over the document and reads it again. The
// cell texts must be the same both times, so a field lost or altered on either way shows as a
// difference.
TEST_F(WarehouseCarts, EveryColumnSurvivesListDocumentList) {
    V r(&db());
    r.Set_TIPO("R");
    r.Set_DESCRIZIONE("RIF. DDT 5");
    r.Set_NOTE("rif");
    // A withholding line: no article, type B and a negative price, which checks that a sign and an
    // empty code survive the trip.
    V b = line("", "1", "-4.5", "10");
    b.Set_TIPO("B");
    b.Set_DESCRIZIONE("Ritenuta");
    auto d = document(kOrdine, {piena(), r, b});
    CChildDlgCarrello& c = apri(d.get(), 4);
    ASSERT_EQ(c.m_List->GetItemCount(), 3);
    const std::string prima[] = {celle(0), celle(1), celle(2)};
    // The net amount in column 26 can be followed by hand: 20.50 less 10, 5, 2 and 1 percent in
    // turn is 17.005, and two units of it, 2.5 less the 0.5 given away, make 34.01.
    EXPECT_EQ(prima[0],
              "P1|Articolo P1|PZ|6|20.50|0.00|2.500|0.500|0.25000|1.000|1.500|44.26|22|22.00|10.00|5.00|"
              "2.00|1.00|No|4.00|S1|L1|A|nota|1.2345|30.00|34.01|11.50|6.080|8001|" +
                  CDomainLotto::GetCodiceLotto(2026, 17).toStdString());
    // A reference line: its description, type and notes only.
    EXPECT_EQ(prima[1], "|RIF. DDT 5|||||||||||||||||||||R|rif|||||||");
    // Item data carries what the text does not: the line's id in column 22, and the numeric flag
    // behind the "No" in column 18.
    EXPECT_EQ(c.m_List->GetItemData(0, 22), DWORD(77));
    EXPECT_EQ(c.m_List->GetItemData(0, 18), DWORD(0));
    // The order matters: the first call rebuilds the document's lines from the list, the second
    // refills the list from them. Without the first, the comparison would merely read the
    // untouched document twice.
    c.FromDialogToDomain();
    ASSERT_EQ(d->Get_DETTAGLIO()->GetSize(), 3);
    c.FromDomainToDialog();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(celle(i), prima[i]) << i;
    EXPECT_EQ(d->Get_DETTAGLIO()->GetAt(0)->Get_ID(), 77);
}

TEST_F(WarehouseCarts, PiecesPerPackMultiplyTheQuantityAtLeastOnceWhenSellingByThePack) {
    // Selling by the pack must be on before the cart is used, since it makes the pieces per pack
    // count as the quantity multiplier.
    setting("magazzino/vendita/confezione", "1");
    V sei = piena("P1");
    V vuoto = piena("P2");
    // The pieces per pack are a text and may be blank or "0". Both give a multiplier of 1, because
    // 0 would wipe out the quantity of the line, while "6" gives 6.
    vuoto.Set_PZ_X_CONF(" ");
    V zero = piena("P3");
    zero.Set_PZ_X_CONF("0");
    auto d = document(kVendita, {sei, vuoto, zero});
    CChildDlgCarrello& c = apri(d.get(), 4);
    c.FromDialogToDomain();
    EXPECT_EQ(d->Get_DETTAGLIO()->GetAt(0)->Get_MOLTIPLICATORE_QTA(), 6);
    EXPECT_EQ(d->Get_DETTAGLIO()->GetAt(1)->Get_MOLTIPLICATORE_QTA(), 1);
    EXPECT_EQ(d->Get_DETTAGLIO()->GetAt(2)->Get_MOLTIPLICATORE_QTA(), 1);
}

TEST_F(WarehouseCarts, TheAgentsMarkColoursThePriceAndTheAddedLineDecidesAMergedRow) {
    // Grouping is on so that a line added for an article already in the cart joins its row. The
    // test needs this to see whose mark the joined row takes.
    setting("default/documento/raggruppavoci", "1");
    V segnata = line("P1", "1", "10");
    // A note that begins with an asterisk marks the line. The price cell, column 4, then holds 42
    // as its item data and gets the yellow background, while "x" leaves -1 and no colour.
    segnata.Set_INFO6("*promo");
    V semplice = line("P2", "1", "5");
    semplice.Set_INFO6("x");
    auto d = document(kVendita, {segnata, semplice});
    for (int modulo : {5, 4}) {
        CChildDlgCarrello& c = apri(d.get(), modulo);
        EXPECT_EQ(c.m_List->GetItemData(0, 4), DWORD(42)) << modulo;
        EXPECT_EQ(c.m_List->GetItemBkColor(0, 4), RGB(249, 213, 4)) << modulo;
        EXPECT_EQ(c.m_List->GetItemData(1, 4), DWORD(-1)) << modulo;
        EXPECT_EQ(c.m_List->GetItemBkColor(1, 4), CLR_NONE) << modulo;
        // Merged: the unmarked line added takes the mark away, a marked one brings it.
        V p1 = line("P1", "2", "10");
        V p2 = line("P2", "2", "5");
        p2.Set_INFO6("*");
        // The return value is the row the line ended in: 0 and 1, the existing rows, rather than a
        // new index 2. The quantities add up to 1 + 2 = 3 on both.
        EXPECT_EQ(c.AggiungiRiga(-1, &p1, false), 0);
        EXPECT_EQ(c.AggiungiRiga(-1, &p2, false), 1);
        EXPECT_EQ(righe(), "P1x3.000 P2x3.000");
        EXPECT_EQ(c.m_List->GetItemBkColor(0, 4), CLR_NONE) << modulo;
        EXPECT_EQ(c.m_List->GetItemData(1, 4), DWORD(42)) << modulo;
        c.FromDialogToDomain();
        // The mark is written back with the rest of the row. The unmarked addition has emptied the
        // note that was "*promo", and the marked one has replaced "x" with "*".
        EXPECT_EQ(d->Get_DETTAGLIO()->GetAt(0)->Get_INFO6().toStdString(), "") << modulo;
        EXPECT_EQ(d->Get_DETTAGLIO()->GetAt(1)->Get_INFO6().toStdString(), "*") << modulo;
        // Back as it was for the next cart.
        d = document(kVendita, {segnata, semplice});
    }
    // The invoicing cart has no mark.
    CChildDlgCarrello& f = apri(d.get(), 8);
    EXPECT_EQ(f.m_List->GetItemBkColor(0, 4), CLR_NONE);
    f.FromDialogToDomain();
    EXPECT_EQ(d->Get_DETTAGLIO()->GetAt(0)->Get_INFO6().toStdString(), "*promo");
}

TEST_F(WarehouseCarts, TheLineEditorAddsModifiesAndShowsThroughTheRegistry) {
    auto d = document(kVendita, {line("P1", "1", "10")});
    CChildDlgCarrello& c = apri(d.get(), 4);
    // Add: OK with two lines, then Cancel.
    m_copione.risposte.push_back({true, {line("P2", "1", "5"), line("P3", "2", "1")}, {}});
    c.OnCarrelloAggiungi();
    c.OnCarrelloAggiungi();
    EXPECT_EQ(righe(), "P1x1.000 P2x1.000 P3x2.000");
    // The document already holds the three lines without a call to FromDialogToDomain, so adding
    // from the editor updates the document as well as the list.
    EXPECT_EQ(d->Get_DETTAGLIO()->GetSize(), 3);
    // The setup is logged once per opening, the cancelled one included. Operation 1 is insert, 2
    // is modify and 3 is view, and the code is empty because no article was chosen beforehand.
    EXPECT_EQ(m_copione.registro.join(u';').toStdString(),
              "magazzino: op 1;magazzino: modulo 4;magazzino: societa 1;magazzino: codice ;"
              "magazzino: op 1;magazzino: modulo 4;magazzino: societa 1;magazzino: codice ");
    // Modify: the editor gets the row's line; OK replaces it, Cancel and no lines leave it.
    m_copione.registro.clear();
    // Modify works on the selected row, so an earlier selection is dropped first and row 1, the P2
    // line, becomes the one edited.
    c.m_List->UnselectAllItems();
    c.m_List->SelectItem(1, true);
    // Three openings take these answers in order: a replacement with quantity 7, a Cancel, and an
    // OK without lines. The last must not be read as a request to delete the row.
    m_copione.risposte.push_back({true, {line("P2", "7", "5")}, {}});
    m_copione.risposte.push_back({false, {}, {}});
    m_copione.risposte.push_back({true, {}, {}});
    c.OnCarrelloModifica();
    c.OnCarrelloModifica();
    c.OnCarrelloModifica();
    EXPECT_EQ(righe(), "P1x1.000 P2x7.000 P3x2.000");
    EXPECT_EQ(txt(d->Get_DETTAGLIO()->GetAt(1)->Get_QUANTITA()), "7");
    EXPECT_TRUE(m_copione.registro.contains("magazzino: op 2"));
    EXPECT_TRUE(m_copione.registro.contains("magazzino: prima P2"));
    EXPECT_TRUE(m_copione.registro.contains("magazzino: righe P2"));
    // Show: view mode, nothing changes whatever the editor answers.
    m_copione.registro.clear();
    // The editor answers OK with a foreign article on purpose. If the cart took lines back in view
    // mode, ZZ would appear in the rows compared below.
    m_copione.risposte.push_back({true, {line("ZZ", "1", "1")}, {}});
    c.OnCarrelloMostra();
    EXPECT_EQ(m_copione.registro.first().toStdString(), "magazzino: op 3");
    EXPECT_EQ(righe(), "P1x1.000 P2x7.000 P3x2.000");

    // Cart mode locks the editor on article lines; the agent's cart opens the agent's editor.
    m_copione.registro.clear();
    CChildDlgCarrello& a = apri(d.get(), 30);
    // Cart mode is what makes the cart send "lock 1" after the code, so the article cannot be
    // changed in the editor. The queue is empty by now, so the editor cancels and the document
    // keeps its three lines.
    a.SetModalitaCarrello(true);
    a.AggiungiArticolo("P9");
    EXPECT_EQ(m_copione.registro.join(u';').toStdString(),
              "agente: op 1;agente: modulo 30;agente: societa 1;agente: codice P9;agente: lock 1");

    // No editor registered: the user is told and nothing changes.
    R::Register(R::eFatturazione, {});
    CChildDlgCarrello& f = apri(d.get(), 8);
    m_boxes.Clear();
    f.OnCarrelloAggiungi();
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText().toStdString(), "Funzione non ancora disponibile in questa versione.");
    EXPECT_EQ(m_boxes.Requests().first().type & MB_ICONMASK, UINT(MB_ICONINFORMATION));
    EXPECT_EQ(f.m_List->GetItemCount(), 3);
}

TEST_F(WarehouseCarts, PromotionsApplyOnlyWithTheCausalsPriceListFlagAndColourTheirRows) {
    sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, PREZZO_PZ_EURO, ID_IVA) VALUES ('P1', 'Pasta', '10', '22')");
    sql("INSERT INTO PROMOZIONE (ID, TIPO_PROMOZIONE, DATA_INIZIO, DATA_FINE, DESCRIZIONE, MXN_PARTE_M, "
        "ID_SOCIETA, F_SUBTOTALE, SCONTO_1_PROMOZIONE) VALUES (1, 1, '2026-06-01', '2026-06-30', 'PROMO', "
        "'1', 1, 0, "
        "'15')");
    sql("INSERT INTO ARTICOLO_PROMOZIONE (ID_ARTICOLO, ID_PROMOZIONE) VALUES ('P1', 1)");
    // The same answer is given under both causals, so the difference comes from the price list
    // flag alone. With the flag the first discount becomes 15 and the row turns green; without it
    // the discount stays 0 and the row has no colour.
    for (auto [causale, sconto, colore] :
         {std::tuple{kListino, "15", RGB(193, 253, 157)}, {kVendita, "0", CLR_NONE}}) {
        auto d = document(causale);
        CChildDlgCarrello& c = apri(d.get(), 4);
        m_copione.risposte.push_back({true, {line("P1", "1", "10")}, {}});
        c.OnCarrelloAggiungi();
        ASSERT_EQ(c.m_List->GetItemCount(), 1) << causale;
        EXPECT_EQ(txt(c.GetVoceRiga(0)->Get_SCONTO1()), sconto) << causale;
        EXPECT_EQ(c.m_List->GetItemBkColor(0, 0), colore) << causale;
    }
}

TEST_F(WarehouseCarts, TheFactoryBuildsTheCartOfTheModule) {
    // The carts here are just constructed, not created as windows or loaded, because the test
    // looks at the class chosen for a module code.
    auto d = document(kVendita);
    const struct {
        int modulo;
        const char* classe;
    } casi[] = {{4, "CChildDlgCarrelloMagazzino"},     {20, "CChildDlgCarrelloMagazzino"},
                {25, "CChildDlgCarrelloMagazzino"},    {5, "CChildDlgCarrelloAgente"},
                {30, "CChildDlgCarrelloAgente"},       {8, "CChildDlgCarrelloFatturazione"},
                {-1, "CChildDlgCarrelloFatturazione"}, {99, "CChildDlgCarrelloFatturazione"},
                {27, "CChildDlgCarrelloMagaFrutta"},   {19, "CChildDlgCarrelloModa"},
                {21, "CChildDlgCarrelloModa"}};
    for (const auto& caso : casi) {
        // An unknown code does not give null: both -1 and 99 fall back to the invoicing cart.
        CChildDlgCarrello* c = CProcessMagazzino::GetChildCarrello(&m_host, &db(), d.get(), caso.modulo);
        ASSERT_TRUE(c) << caso.modulo;
        // Compares the exact class name, so a cart derived from the expected class does not pass
        // in its place.
        EXPECT_STREQ(c->GetRuntimeClass()->m_lpszClassName, caso.classe) << caso.modulo;
        EXPECT_EQ(c->GetIdModulo(), caso.modulo);
        // The release takes the pointer by reference and sets it to null, so the caller cannot go
        // on using a cart that is gone.
        CProcessMagazzino::ReleaseChildCarrello(c);
        EXPECT_EQ(c, nullptr);
    }
}

TEST_F(WarehouseCarts, FruitRowsShowAndSumGrossQuantityAndPackages) {
    setting("default/documento/raggruppavoci", "1");
    // Sets the four values that the fruit cart adds after the 31 warehouse columns: gross
    // quantity, number of packages, package code and package weight, in columns 31 to 34.
    V a = piena("P1");
    a.Set_QUANTITA_LORDA(dec("3.2"));
    a.Set_NUMERO_IMBALLI(2);
    a.Set_ID_IMBALLO("CASSA");
    a.Set_PESO_IMBALLO(dec("0.7"));
    V r(&db());
    r.Set_TIPO("R");
    r.Set_DESCRIZIONE("RIF");
    auto d = document(kVendita, {a, r});
    CChildDlgCarrello& c = apri(d.get(), 27);
    ASSERT_EQ(c.m_List->GetColumnCount(), 35);
    auto pacchi = [&c](int riga) {
        QStringList out;
        for (int i = 31; i <= 34; ++i)
            out << c.m_List->GetItemText(riga, i);
        return out.join(u'|').toStdString();
    };
    EXPECT_EQ(pacchi(0), "3.200|2|CASSA|0.700");
    EXPECT_EQ(pacchi(1), "|||");
    // Adding the same line again merges it into row 0. Gross quantity goes from 3.2 to 6.4,
    // packages from 2 to 4 and quantity from 2.5 to 5, but the package weight stays 0.7, because
    // it describes one package and is not a total.
    EXPECT_EQ(c.AggiungiRiga(-1, &a, false), 0);
    EXPECT_EQ(pacchi(0), "6.400|4|CASSA|0.700");
    EXPECT_EQ(c.m_List->GetItemText(0, 6).toStdString(), "5.000");
    c.FromDialogToDomain();
    EXPECT_EQ(txt(d->Get_DETTAGLIO()->GetAt(0)->Get_QUANTITA_LORDA()), "6.4");
    EXPECT_EQ(d->Get_DETTAGLIO()->GetAt(0)->Get_NUMERO_IMBALLI(), 4);
}

class FashionCart : public WarehouseCarts {
protected:
    // Builds a garment line of one size. The size also sets the row number through atoi, so "46"
    // gives 46, and sizes passed here must be numeric.
    CDomainVoceDocumentoModa capo(const char* articolo, const char* taglia, const char* quantita,
                                  const char* prezzo) {
        CDomainVoceDocumentoModa v(&db());
        v.Set_ID_ARTICOLO(QString::fromLatin1(articolo));
        v.Set_ID_SCALA_TAGLIA("IT");
        v.Set_ID_TAGLIA(QString::fromLatin1(taglia));
        v.Set_ID_COLORE("NE");
        v.Set_QUANTITA(dec(quantita));
        v.Set_ID_IVA("22", true);
        v.Set_PREZZO_PZ(dec(prezzo));
        v.Set_RN(std::atoi(taglia));
        return v;
    }
    // Writes rows as article/size x quantity, with the size from column 32, for example
    // "G1/46x2.000". Rows of the same article can thus be told apart.
    std::string taglie() const {
        QStringList out;
        for (int i = 0; i < m_carrello->m_List->GetItemCount(); ++i)
            out << m_carrello->m_List->GetItemText(i, 0) + "/" + m_carrello->m_List->GetItemText(i, 32) +
                       "x" + m_carrello->m_List->GetItemText(i, 6);
        return out.join(u' ').toStdString();
    }
};

TEST_F(FashionCart, AGarmentAtOnePriceIsEditedTogetherAndOkReplacesTheGroup) {
    auto d = std::make_unique<CDomainDocumentoModa>(&db());
    ASSERT_TRUE(d->SetCausale(kVendita));
    // G1 at 30 lies in rows 0 and 2 with G2 between them, and G1 at 25 is in row 3. A group must
    // therefore be found by article and price together, not by neighbouring rows.
    for (const auto& v : {capo("G1", "44", "1", "30"), capo("G2", "44", "1", "30"),
                          capo("G1", "46", "2", "30"), capo("G1", "48", "1", "25")})
        d->Fwd_DETTAGLIO_Add(&v);
    CChildDlgCarrello& c = apri(d.get(), 19);
    ASSERT_EQ(c.m_List->GetColumnCount(), 34);
    EXPECT_EQ(c.m_List->GetItemText(0, 31).toStdString(), "IT");
    EXPECT_EQ(c.m_List->GetItemData(2, 29), DWORD(46));
    EXPECT_EQ(taglie(), "G1/44x1.000 G2/44x1.000 G1/46x2.000 G1/48x1.000");

    // Cancel: nothing changes; the editor saw the sizes of G1 at 30 only.
    m_copione.risposte.push_back({false, {}, {}});
    c.m_List->UnselectAllItems();
    c.m_List->SelectItem(2, true);
    c.OnCarrelloModifica();
    EXPECT_EQ(taglie(), "G1/44x1.000 G2/44x1.000 G1/46x2.000 G1/48x1.000");
    EXPECT_TRUE(m_copione.registro.contains("moda: righe G1,G1"))
        << m_copione.registro.join(u';').toStdString();
    EXPECT_TRUE(m_copione.registro.contains("moda: prima G1"));

    // OK: the group gives way to the editor's lines, inserted in reverse order at the chosen
    // row's index (counted after the group left: here the end).
    m_copione.risposte.push_back({true, {}, {capo("G1", "44", "3", "30"), capo("G1", "50", "1", "30")}});
    c.m_List->UnselectAllItems();
    c.m_List->SelectItem(2, true);
    c.OnCarrelloModifica();
    // Rows 0 and 2 leave, so two remain, and the chosen index 2 is now the end. Size 44 goes in at
    // 2, then size 50 at 2 pushes it to 3, hence 50 before 44.
    EXPECT_EQ(taglie(), "G2/44x1.000 G1/48x1.000 G1/50x1.000 G1/44x3.000");
    ASSERT_EQ(d->Get_DETTAGLIO()->GetSize(), 4);
    // The cast checks that the line kept its fashion type on its way through the list. A line
    // rebuilt as a plain one would have lost size and colour.
    const auto* moda = dynamic_cast<const CDomainVoceDocumentoModa*>(d->Get_DETTAGLIO()->GetAt(2));
    ASSERT_TRUE(moda);
    EXPECT_EQ(moda->Get_ID_TAGLIA().toStdString(), "50");
    EXPECT_EQ(moda->Get_RN(), 50);
    // Both inserted rows, 2 and 3, are selected, and the search from 2 finds the second of them.
    EXPECT_EQ(c.m_List->GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(c.m_List->GetNextItem(2, LVNI_SELECTED), 3);
}

TEST_F(WarehouseCarts, TheValuationShowsTheMarginWithoutAndWithTheExtraDiscount) {
    // The first case by hand: 2 x 10 is 20 of goods and 2 x 6 is 12 of cost, so the margin is 8,
    // or 40 % of 20. Commission at 10 % is 2, which leaves 6, or 30 %. In the last case 2000 less
    // 5 % is 1900, and the margin of 700 is divided by 1900, giving 36.842 %.
    const struct {
        const char* prezzo;
        const char* acquisto;
        const char* provvigione;
        const char* scontoExtra;
        const char* atteso;
    } casi[] = {
        {"10", "6", "10", "0",
         "Valori espressi al NETTO dello Sconto Extra:\n\nValore netto merce: \u20ac 20,00 - Costo merce: "
         "\u20ac 12,00\n"
         "Margine effettivo: \u20ac 8,00 (40,000%)\nProvvigione agente: \u20ac 2,00\n"
         "Margine effettivo - Provvigione agente: \u20ac 6,00 (30,000%)\n"},
        // Cost above the net goods: a negative margin.
        {"10", "15", "10", "0",
         "Valori espressi al NETTO dello Sconto Extra:\n\nValore netto merce: \u20ac 20,00 - Costo merce: "
         "\u20ac 30,00\n"
         "Margine effettivo: \u20ac -10,00 (-50,000%)\nProvvigione agente: \u20ac 2,00\n"
         "Margine effettivo - Provvigione agente: \u20ac -12,00 (-60,000%)\n"},
        // No net goods: the percentages are 0.
        {"0", "6", "10", "0",
         "Valori espressi al NETTO dello Sconto Extra:\n\nValore netto merce: \u20ac 0,00 - Costo merce: "
         "\u20ac 12,00\n"
         "Margine effettivo: \u20ac -12,00 (0,000%)\nProvvigione agente: \u20ac 0,00\n"
         "Margine effettivo - Provvigione agente: \u20ac -12,00 (0,000%)\n"},
        // An extra discount of 5 %: a second paragraph with it (the cost stays); thousands grouped.
        {"1000", "600", "10", "5",
         "Valori espressi al NETTO dello Sconto Extra:\n\nValore netto merce: \u20ac 2.000,00 - Costo merce: "
         "\u20ac 1.200,00\nMargine effettivo: \u20ac 800,00 (40,000%)\nProvvigione agente: \u20ac 200,00\n"
         "Margine effettivo - Provvigione agente: \u20ac 600,00 (30,000%)\n\n\n"
         "Valori espressi COMPRENSIVI dello Sconto Extra:\n\nValore netto merce: \u20ac 1.900,00 - Costo "
         "merce: "
         "\u20ac 1.200,00\nMargine effettivo: \u20ac 700,00 (36,842%)\nProvvigione agente: \u20ac 190,00\n"
         "Margine effettivo - Provvigione agente: \u20ac 510,00 (26,842%)\n"},
    };
    for (const auto& caso : casi) {
        V v = line("P1", "2", caso.prezzo);
        v.Set_PREZZO_ACQUISTO(dec(caso.acquisto));
        v.Set_PROVVIGIONE(dec(caso.provvigione));
        auto d = document(kVendita, {v});
        // The extra discount belongs to the document, not to the line. At 0 the message has one
        // paragraph, and otherwise a second one with the discount taken off the goods.
        d->Set_SCONTO_EXTRA(dec(caso.scontoExtra));
        CChildDlgCarrello& c = apri(d.get(), 4);
        m_boxes.Clear();
        c.m_btnValutazione->click();
        ASSERT_EQ(m_boxes.Count(), 1);
        EXPECT_EQ(m_boxes.Requests().first().caption.toStdString(), "Valutazione documento");
        EXPECT_EQ(m_boxes.Requests().first().type & MB_ICONMASK, UINT(MB_ICONINFORMATION));
        EXPECT_EQ(m_boxes.LastText().toStdString(), caso.atteso) << caso.prezzo << " " << caso.scontoExtra;
    }
}

// --- Bulk operations -----------------------------------------------------------------------

// Records each announcement with the document's line count at that moment.
struct SAnnuncio : CDorvoActionPerformedListener {
    // Plain pointers set by CartBulk::ascolta. They belong to the test, and both must be set
    // before the cart announces an addition.
    QStringList* registro = nullptr;
    const CDomainDocumento* documento = nullptr;
    // The line count is read from the document at the moment of the call. It shows whether the
    // cart had already written the new lines into the document before telling its listeners.
    void OnActionPerformed() override {
        *registro << QStringLiteral("aggiunta con %1 righe").arg(documento->Get_DETTAGLIO()->GetSize());
    }
};

// Scripted bulk dialogs: a function answers OK (true) or Cancel and fills the result.
struct STrattenuta {
    QString descrizione;
    Decimal importo;
    QString idIva;
};
using FnTrattenuta = std::function<bool(const Decimal& imponibile, STrattenuta& esito)>;

// Withholding dialog without a window. The test's function plays the user: it receives the taxable
// amount the cart passed in and fills the result that the getters return afterwards.
class CTrattenutaProva : public IDlgTrattenuta {
public:
    explicit CTrattenutaProva(FnTrattenuta f) : m_f(std::move(f)) {}
    void SetOperation(EDorvoWindowOperation operation) override { m_operazione = operation; }
    void SetTotaleImponibile(const Decimal& imponibile) override { m_imponibile = imponibile; }
    int DoModal() override {
        // m_operazione starts as eOperationNone, so a cart that runs the dialog without setting
        // the insert operation fails here.
        EXPECT_EQ(m_operazione, eOperationInsert);
        return m_f(m_imponibile, m_esito) ? IDOK : IDCANCEL;
    }
    Decimal GetValoreTrattenuta() const override { return m_esito.importo; }
    QString GetDescrizione() const override { return m_esito.descrizione; }
    QString GetIdIva() const override { return m_esito.idIva; }

private:
    FnTrattenuta m_f;
    EDorvoWindowOperation m_operazione = eOperationNone;
    Decimal m_imponibile;
    STrattenuta m_esito;
};

// What a lines dialog was given: the document, the partner and the module.
struct SRigheCall {
    const CDomainDocumento* documento = nullptr;
    const CDomainAzienda* azienda = nullptr;
    int idModulo = 0;
};
using FnRighe = std::function<bool(const SRigheCall& call, CDomainDettaglioDocumento& righe)>;

// One template serves both the catalogue cart and the order remainder, whose interfaces take the
// same calls. The test's function receives what the cart passed and fills the lines to return.
template <class I> class CRigheProva : public I {
public:
    CRigheProva(FnRighe f, const CDomainDocumento* documento) : m_f(std::move(f)) {
        m_call.documento = documento;
    }
    void SetAzienda(const CDomainAzienda* azienda) override { m_call.azienda = azienda; }
    void SetIdModulo(int idModulo) override { m_call.idModulo = idModulo; }
    int DoModal() override {
        // A new, empty set of lines for each run, on the document's own database. The document
        // must not be null, and GetRighe may be called only after DoModal, since m_righe does not
        // exist before.
        m_righe = std::make_unique<CDomainDettaglioDocumentoMagazzino>(m_call.documento->GetDatabase());
        return m_f(m_call, *m_righe) ? IDOK : IDCANCEL;
    }
    void GetRighe(CDomainDettaglioDocumento& righe) override {
        for (int i = 0; i < m_righe->GetSize(); ++i)
            righe.Add(m_righe->GetAt(i), false);
    }

private:
    FnRighe m_f;
    SRigheCall m_call;
    std::unique_ptr<CDomainDettaglioDocumentoMagazzino> m_righe;
};

void registraTrattenuta(FnTrattenuta f) {
    // The function is kept in the factory, and a fresh dialog is made for each opening. State that
    // must last across openings, such as a call counter, therefore lives in the test.
    CCarrelloDialoghi::RegisterTrattenuta(
        [f](QWidget*, CDatabase*) { return std::make_unique<CTrattenutaProva>(f); });
}

void registraCarrello2(FnRighe f) {
    CCarrelloDialoghi::RegisterCarrello2([f](QWidget*, CDatabase*, const CDomainDocumento* d) {
        return std::make_unique<CRigheProva<IDlgCarrello2>>(f, d);
    });
}

// Unlike the catalogue cart's factory, this one is not handed the document, so the test supplies
// it when registering.
void registraResiduoOrdini(FnRighe f, const CDomainDocumento* d) {
    CCarrelloDialoghi::RegisterResiduoOrdini(
        [f, d](QWidget*, CDatabase*) { return std::make_unique<CRigheProva<IDlgResiduoOrdini>>(f, d); });
}

class CartBulk : public WarehouseCarts {
protected:
    void TearDown() override {
        // The registered functions may refer to local variables of a test that has ended, so they
        // are removed here, before the rest of the fixture goes.
        CCarrelloDialoghi::RegisterTrattenuta({});
        CCarrelloDialoghi::RegisterCarrello2({});
        CCarrelloDialoghi::RegisterResiduoOrdini({});
        WarehouseCarts::TearDown();
    }
    // Points the one listener at this cart's document. It has to be called again for every cart
    // opened, because the list of listeners belongs to the cart, while m_annunci keeps its entries
    // until it is cleared.
    void ascolta(CChildDlgCarrello& c, const CDomainDocumento* d) {
        m_annuncio.registro = &m_annunci;
        m_annuncio.documento = d;
        c.m_arrListenerAggiunta.append(&m_annuncio);
    }
    // Opens the "Altro [F8]" menu, notes its items ("-" disabled) and picks the one with that
    // text (none: closes it).
    QStringList menu(CChildDlgCarrello& c, const QString& scelta) {
        QStringList voci;
        // The menu holds up OnCommand until it closes, so the choice is scheduled beforehand and
        // runs inside the menu's own event loop. The captured references stay valid because this
        // function returns after that.
        QTimer::singleShot(0, [&] {
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // Without an open menu the list stays empty, and the caller's comparison of the items
            // fails instead of the test stopping on a null pointer.
            if (!m)
                return;
            QAction* trovata = nullptr;
            for (QAction* a : m->actions())
                if (!a->isSeparator()) {
                    voci << (a->isEnabled() ? "" : "-") + a->text();
                    if (a->text() == scelta)
                        trovata = a;
                }
            // A disabled item is treated like a missing one: the menu is closed. Leaving it open
            // would keep OnCommand from returning and hang the test.
            if (trovata && trovata->isEnabled()) {
                m->setActiveAction(trovata);
                QTest::keyClick(m, Qt::Key_Return);
            } else {
                m->close();
            }
        });
        c.OnCommand(CChildDlgCarrello::IDC_ALTRO);
        return voci;
    }
    SAnnuncio m_annuncio;
    QStringList m_annunci;
};

TEST_F(CartBulk, TheCatalogueCartAddsItsLinesMergingByTheKeyAndCancelChangesNothing) {
    setting("default/documento/raggruppavoci", "1");
    auto d = document(kVendita, {line("P1", "1", "10")});
    CChildDlgCarrello& c = apri(d.get(), 4);
    ascolta(c, d.get());
    bool ok = true;
    int chiamate = 0;
    // The function fills in its lines even when it is about to answer Cancel, so the second run
    // shows that the cart ignores them.
    registraCarrello2([&](const SRigheCall& call, CDomainDettaglioDocumento& r) {
        ++chiamate;
        EXPECT_EQ(call.idModulo, 4);
        EXPECT_EQ(r.GetSize(), 0);
        V p1 = line("P1", "2", "10");
        V p2 = line("P2", "1", "5");
        r.Add(&p1, false);
        r.Add(&p2, false);
        return ok;
    });
    c.OnCommand(CChildDlgCarrello::IDC_CARRELLO);
    EXPECT_EQ(righe(), "P1x3.000 P2x1.000");
    // Two lines came in but there is one announcement for the batch, made once the document holds
    // both rows. P1 joined its row as 1 + 2 = 3.
    EXPECT_EQ(m_annunci.join(u';').toStdString(), "aggiunta con 2 righe");
    ok = false;
    c.OnCommand(CChildDlgCarrello::IDC_CARRELLO);
    EXPECT_EQ(chiamate, 2);
    EXPECT_EQ(righe(), "P1x3.000 P2x1.000");
    EXPECT_EQ(m_annunci.size(), 1);
}

TEST_F(CartBulk, TheWithholdingIsRowZeroOfAnEmptyCartNegatedAndInTheDocumentWhenAnnounced) {
    auto d = document(kVendita);
    for (int modulo : {4, 16}) {
        CChildDlgCarrello& c = apri(d.get(), modulo);
        ascolta(c, d.get());
        m_annunci.clear();
        registraTrattenuta([](const Decimal& imponibile, STrattenuta& esito) {
            // An empty cart still opens the dialog, with a taxable amount of 0.
            EXPECT_EQ(txt(imponibile), "0");
            esito = {QStringLiteral("Ritenuta d'acconto"), dec("12.5"), QStringLiteral("ES")};
            return true;
        });
        EXPECT_EQ(menu(c, "Aggiungi &trattenuta").join(u';').toStdString(),
                  "Aggiungi &trattenuta;Aggiungi residuo &ordini;Aggiungi &articoli terminale "
                  "portatile;Chiudi men\u00f9");
        ASSERT_EQ(c.m_List->GetItemCount(), 1) << modulo;
        const CDomainVoceDocumento* v = c.GetVoceRiga(0);
        EXPECT_EQ(v->Get_TIPO().toStdString(), "B");
        // The dialog returns a positive 12.5 and the cart stores -12.5, both as the price and as
        // the price with VAT. The taxable amount of the cart therefore drops by the withholding.
        EXPECT_EQ(txt(v->Get_PREZZO_PZ()), "-12.5");
        EXPECT_EQ(txt(v->Get_PREZZO_PZ_IVATO()), "-12.5");
        EXPECT_EQ(c.m_List->GetNextItem(-1, LVNI_SELECTED), 0);
        EXPECT_EQ(m_annunci.join(u';').toStdString(), "aggiunta con 1 righe") << modulo;
        EXPECT_EQ(txt(c.GetImponibile()), "-12.5");
        d = document(kVendita);
    }
    // Cancel: nothing.
    CChildDlgCarrello& c = apri(d.get(), 4);
    registraTrattenuta([](const Decimal&, STrattenuta&) { return false; });
    // Cancel is reported as -1, which cannot be mistaken for row 0, the place of the first line of
    // an empty cart.
    EXPECT_EQ(c.AggiungiTrattenuta(), -1);
    EXPECT_EQ(c.m_List->GetItemCount(), 0);
}

// The counter's withholding dialog behind the seam: from the cart's taxable amount, its
// proposed 20% on the whole amount comes back as a line of the negated amount.
TEST_F(CartBulk, TheWithholdingDialogAddsTheNegatedLine) {
    auto d = document(kVendita, {line("P1", "2", "25")});
    CChildDlgCarrello& c = apri(d.get(), 4);
    // Puts the real dialog behind the same registration that the scripted one uses, so the cart's
    // side runs unchanged.
    CDlgTrattenuta::Registra();
    std::string imponibile;
    // Registered before the cart opens the dialog, because AggiungiTrattenuta does not return
    // until it is closed. The rate becomes 4, and 4 % of 2 x 25 = 50 gives the -2 expected below.
    whenShown<CDlgTrattenuta>([&](CDlgTrattenuta* w) {
        imponibile = txt(w->GetImponibile());
        w->m_editPercTrattenuta->Set_Number(dec("4"));
        w->Ricalcola();
        click(w, IDOK);
    });
    const int riga = c.AggiungiTrattenuta();
    // Comes before the checks, as a failed ASSERT leaves the test at once and the real dialog
    // would stay registered for later tests.
    CDlgTrattenuta::Rimuovi();
    EXPECT_EQ(imponibile, "50");
    ASSERT_GE(riga, 0);
    const CDomainVoceDocumento* v = c.GetVoceRiga(riga);
    EXPECT_EQ(v->Get_TIPO().toStdString(), "B");
    EXPECT_EQ(txt(v->Get_PREZZO_PZ()), "-2");
    EXPECT_EQ(v->Get_DESCRIZIONE(), QStringLiteral("Ritenuta d'acconto del %1% sul %2% dell'importo")
                                        .arg(dec("4").ToString(LOCALE_SYSTEM), dec("100").ToString(LOCALE_SYSTEM)));
    EXPECT_EQ(c.m_List->GetItemCount(), 2);
}

TEST_F(CartBulk, ViewingADocumentTheMenuAddsNothing) {
    auto d = document(kVendita);
    CChildDlgCarrello& c = apri(d.get(), 4, eOperationView);
    int chiamate = 0;
    registraTrattenuta([&](const Decimal&, STrattenuta& esito) {
        ++chiamate;
        // A complete answer is ready, so if the menu did reach the dialog a row would appear and
        // the counter would move. Both must stay at 0.
        esito = {QStringLiteral("R"), dec("1"), QStringLiteral("ES")};
        return true;
    });
    EXPECT_EQ(menu(c, "Aggiungi &trattenuta").join(u';').toStdString(),
              "-Aggiungi &trattenuta;-Aggiungi residuo &ordini;-Aggiungi &articoli terminale "
              "portatile;Chiudi men\u00f9");
    EXPECT_EQ(chiamate, 0);
    EXPECT_EQ(c.m_List->GetItemCount(), 0);
}

TEST_F(CartBulk, TheOrderRemainderNeedsAPartnerAndAddsLinesToFulfil) {
    auto d = document(kVendita, {line("P1", "1", "10")});
    CChildDlgCarrello& c = apri(d.get(), 4);
    ascolta(c, d.get());
    registraResiduoOrdini(
        [this](const SRigheCall& call, CDomainDettaglioDocumento& r) {
            EXPECT_EQ(call.azienda->Get_ID(), 9);
            // 5 were ordered, 3 are fulfilled and 2 are left. The row must take the 2 as its
            // quantity, and its fulfilled quantity restarts at 0, since the new document has not
            // fulfilled any of it.
            V v = line("P2", "5", "3");
            v.Set_QUANTITA_DA_EVADERE(dec("2"));
            v.Set_QUANTITA_EVASA(dec("3"));
            r.Add(&v, false);
            return true;
        },
        d.get());
    m_boxes.Clear();
    // No partner is set yet, so the cart must stop at the error before opening the dialog; the
    // scripted function reads the partner without checking for null.
    c.AggiungiResiduoOrdini();
    EXPECT_EQ(m_boxes.LastText().toStdString(), "ATTENZIONE!!\n\nSelezionare prima un cliente");
    EXPECT_EQ(m_boxes.Requests().first().type & MB_ICONMASK, UINT(MB_ICONERROR));
    CDomainAzienda cliente(&db());
    cliente.Set_ID(9);
    c.SetAzienda(&cliente);
    c.AggiungiResiduoOrdini();
    EXPECT_EQ(righe(), "P1x1.000 P2x2.000");
    EXPECT_EQ(txt(d->Get_DETTAGLIO()->GetAt(1)->Get_QUANTITA_EVASA()), "0");
    EXPECT_EQ(m_annunci.join(u';').toStdString(), "aggiunta con 2 righe");
    // The cart lives until TearDown but the partner is a local of this test, so the pointer is
    // withdrawn before the partner goes.
    c.SetAzienda(nullptr);
}

// --- Handheld terminal -----------------------------------------------------------------------

TEST_F(CartBulk, TransferRowsCarryTheirOwnCommandsAndOpenTheImportDialog) {
    // Numbered like the fixed items on purpose: 2 is the terminal load, 7 nothing fixed.
    sql("DELETE FROM ESPORTAZIONE");
    // Transfers of the category terminalino get a menu item with "..." after the description. The
    // contabilita one below must not appear in the menu.
    sql("INSERT INTO ESPORTAZIONE (NUMERO, DESCRIZIONE, CATEGORIA) VALUES (7, 'Sette', 'terminalino')");
    sql("INSERT INTO ESPORTAZIONE (NUMERO, DESCRIZIONE, CATEGORIA) VALUES (2, 'Due', 'terminalino')");
    sql("INSERT INTO ESPORTAZIONE (NUMERO, DESCRIZIONE, CATEGORIA) VALUES (1, 'Contabile', 'contabilita')");
    sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, CODICE_EAN, PREZZO_PZ_EURO, ID_IVA) "
        "VALUES ('T1', 'Tonno', '8001', '3', '22')");
    sql("INSERT INTO ARTICOLI_TERMINALE_PORTATILE (CODICE_EAN, QUANTITA) VALUES ('8001', '2')");
    auto d = document(kVendita);
    CChildDlgCarrello& c = apri(d.get(), 4);
    int trattenute = 0;
    // Counts openings of the withholding dialog, which no transfer item may cause. A transfer's
    // number mistaken for the command of a fixed item would show up here or in the messages.
    registraTrattenuta([&](const Decimal&, STrattenuta&) {
        ++trattenute;
        return false;
    });
    CModuleAdministrator* moduli = CApplicationAdministrator::GetInstance()->GetModule();

    // No import dialog to be had: the user is told, nothing else runs.
    moduli->RegisterAction("sistema", "dialogimportazione", RUNTIME_CLASS(CImportazioneNonDialogo));
    m_boxes.Clear();
    EXPECT_EQ(menu(c, "Due...").join(u';').toStdString(),
              "Aggiungi &trattenuta;Aggiungi residuo &ordini;Due...;Sette...;Aggiungi &articoli terminale "
              "portatile;Chiudi men\u00f9");
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(), TestoFunzioneNonDisponibile());
    EXPECT_EQ(m_boxes.Requests().first().type & MB_ICONMASK, UINT(MB_ICONINFORMATION));
    EXPECT_EQ(c.m_List->GetItemCount(), 0);

    // The import dialog on its transfer: OK asks, Yes loads; No and Cancel load nothing.
    moduli->RegisterAction("sistema", "dialogimportazione", RUNTIME_CLASS(CImportazioneProva));
    // A question of 0 means that the load question is not asked. The cases share one cart and the
    // row counts carry over, so the one that loads, OK then Yes, comes last.
    const struct {
        const char* voce;
        int risposta;
        int domanda;
        long numero;
        int righe;
    } casi[] = {{"Sette...", IDOK, IDNO, 7, 0}, {"Due...", IDCANCEL, 0, 2, 0}, {"Due...", IDOK, IDYES, 2, 1}};
    for (const auto& caso : casi) {
        CImportazioneProva::s_aperte.clear();
        CImportazioneProva::s_risposta = caso.risposta;
        m_boxes.Clear();
        // An answer is queued just when the question is expected, which is the case after an OK
        // from the import dialog.
        if (caso.domanda)
            m_boxes.Answer(caso.domanda);
        menu(c, caso.voce);
        EXPECT_EQ(CImportazioneProva::s_aperte, QList<long>{caso.numero}) << caso.voce;
        QStringList testi;
        for (const MessageBoxRequest& r : m_boxes.Requests())
            testi << r.text;
        QStringList attesi;
        if (caso.domanda)
            attesi << QStringLiteral("Caricare gli articoli nel documento?");
        if (caso.domanda == IDYES)
            attesi << QStringLiteral("Caricamento articoli terminato.\n\n");
        EXPECT_EQ(testi, attesi) << caso.voce;
        EXPECT_EQ(c.m_List->GetItemCount(), caso.righe) << caso.voce;
    }
    EXPECT_EQ(trattenute, 0);
    EXPECT_EQ(righe(), "T1x2.000");

    // Viewing, the transfers add nothing either.
    CChildDlgCarrello& vista = apri(d.get(), 4, eOperationView);
    EXPECT_EQ(
        menu(vista, "Due...").join(u';').toStdString(),
        "-Aggiungi &trattenuta;-Aggiungi residuo &ordini;-Due...;-Sette...;-Aggiungi &articoli terminale "
        "portatile;Chiudi men\u00f9");
}

TEST_F(CartBulk, TheTerminalsArticlesGoOnTopInReverseOrderUnmergedSkippingWhatIsNotAnArticleOrANumber) {
    // Grouping is on to show that this load ignores it: T1 is already in the cart, yet the
    // terminal's two T1 rows stay separate.
    setting("default/documento/raggruppavoci", "1");
    sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, CODICE_EAN, PREZZO_PZ_EURO, ID_IVA) "
        "VALUES ('T1', 'Tonno', '8001', '3', '22')");
    sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, CODICE_EAN, PREZZO_PZ_EURO, ID_IVA) "
        "VALUES ('T2', 'Olio', '8002', '7', '22')");
    // Texts a transfer could have stored before the column was checked.
    sql("ALTER TRIGGER NT_ARTICOLI_TERMINALE_PORTATILE INACTIVE");
    // Three of the nine rows are usable: T1 x 2, T2 x 4.5 and T1 x 1. The others have an unknown
    // or null code, or a quantity that is empty, null, a word or written with a comma.
    for (const char* riga : {"'8001', '2'", "'9999', '1'", "'8002', '1,5'", "'8002', '4.5'", "'8001', ''",
                             "'8001', NULL", "'8002', 'x'", "NULL, '3'", "'8001', '1'"})
        sql(QStringLiteral("INSERT INTO ARTICOLI_TERMINALE_PORTATILE (CODICE_EAN, QUANTITA) VALUES (%1)")
                .arg(QLatin1String(riga)));
    for (long causale : {kVendita, kOrdine}) {
        auto d = document(causale, {line("T1", "1", "3")});
        CChildDlgCarrello& c = apri(d.get(), 4);
        ascolta(c, d.get());
        m_annunci.clear();
        m_boxes.Clear();
        c.AggiungiArticoliTerminalePortatile();
        // Usable rows go in at the top one after another, so the last one read, T1 x 1, ends first
        // and T1 x 2 third. The row already in the cart moves down to fourth.
        EXPECT_EQ(righe(), "T1x1.000 T2x4.500 T1x2.000 T1x1.000") << causale;
        EXPECT_EQ(m_annunci.join(u';').toStdString(), "aggiunta con 4 righe") << causale;
        EXPECT_EQ(m_boxes.LastText().toStdString(), "Caricamento articoli terminato.\n\n");
        // Under the order causal the quantity to fulfil equals the quantity of the row. Under the
        // plain sale it stays 0.
        const char* daEvadere = causale == kOrdine ? "1 4.5 2" : "0 0 0";
        EXPECT_EQ(txt(d->Get_DETTAGLIO()->GetAt(0)->Get_QUANTITA_DA_EVADERE()) + " " +
                      txt(d->Get_DETTAGLIO()->GetAt(1)->Get_QUANTITA_DA_EVADERE()) + " " +
                      txt(d->Get_DETTAGLIO()->GetAt(2)->Get_QUANTITA_DA_EVADERE()),
                  daEvadere);
    }

    // The table cannot be read: the error is told and nothing is added or announced.
    auto d = document(kVendita, {line("T1", "1", "3")});
    CChildDlgCarrello& c = apri(d.get(), 4);
    ascolta(c, d.get());
    m_annunci.clear();
    // Comes last because the loads above need the table. The error text is expected to name it,
    // and the completion message must not follow.
    sql("DROP TABLE ARTICOLI_TERMINALE_PORTATILE");
    m_boxes.Clear();
    c.AggiungiArticoliTerminalePortatile();
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains(QLatin1String("ARTICOLI_TERMINALE_PORTATILE")))
        << m_boxes.LastText().toStdString();
    EXPECT_EQ(righe(), "T1x1.000");
    EXPECT_EQ(d->Get_DETTAGLIO()->GetSize(), 1);
    EXPECT_TRUE(m_annunci.isEmpty());
}

} // namespace warehouse_carts_test
