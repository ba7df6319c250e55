// The document line cart through a small variant of the tests' own: four columns and a scripted
// line source standing in for the line editors. Rows carry their lines (round trip of every
// field), equal lines merge through the index, each operation fires its listener array with
// the document already equal to the rows, keys and view mode, the partner check, the totals
// and the promotions, on a private database.
#include "DocumentPanesFixture.h"
#include "TestCart.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/core/CDomainAzienda.h"
#include "data/core/CLoggedUser.h"
#include "platform/CClock.h"
#include "data/warehouse/CDomainDettaglioDocumentoMagazzino.h"
#include "data/warehouse/CDomainDocumentoModa.h"
#include "data/warehouse/CDomainVoceDocumentoModa.h"
#include "warehouse/documents/CChildDlgCarrello.h"

#include <QPushButton>
#include <QTest>
#include <deque>

namespace cart_test {

using namespace document_panes_test;
using V = CDomainVoceDocumentoMagazzino;

// The tests' variant: code, description, quantity and price columns; the line editor's
// answers are queued by the test (an empty answer cancels).
class CCarrelloProva : public CChildDlgCarrello {
public:
    // The moda flag has to suit the document: the tests that pass true also pass a
    // CDomainDocumentoModa, because GetNuovaVoceDocumento picks the type of the rows' lines by
    // this flag.
    CCarrelloProva(QWidget* parent, CDatabase* database, CDomainDocumento* documento, bool moda = false)
        : CChildDlgCarrello(parent, database, documento), m_bModa(moda) {}
    using CChildDlgCarrello::AggiungiRiga;
    using CChildDlgCarrello::ModificaRiga;
    BOOL Create(QWidget* parent) override { return CDorvoChildDialog::Create(IDD, parent); }
    // The rows' lines are made here. With a plain line in a garment cart, size, colour and RN
    // would have no place to live between loading and rewriting.
    CDomainVoceDocumento* GetNuovaVoceDocumento() override {
        if (m_bModa)
            return new CDomainVoceDocumentoModa(GetDatabase());
        return new V(GetDatabase());
    }
    // The code is logged before the queue is looked at, so a cancelled call leaves its entry too.
    // One answer may hold several lines; each goes through the base's three-argument AggiungiRiga,
    // which may append or merge it, and the row of the last one is returned. No answer, or an
    // answer without lines, returns -1.
    int AggiungiRiga() override {
        m_codiciEditor << m_strCodice;
        if (m_nuove.empty())
            return -1;
        // Copied before pop_front, which destroys the queue's element.
        const std::vector<V> righe = m_nuove.front();
        m_nuove.pop_front();
        int ultima = -1;
        for (const V& v : righe)
            ultima = AggiungiRiga(-1, &v, false);
        return ultima;
    }
    void MostraRiga(int riga) override { m_mostrate << riga; }
    int ModificaRiga(int riga) override {
        if (m_modifiche.empty())
            return -1;
        const V v = m_modifiche.front();
        m_modifiche.pop_front();
        return ModificaRiga(riga, &v);
    }
    void AggiornaColonne() override {}
    // The tests depend on this column order: they read the code from column 0 and the quantity
    // from column 2, and sort by column 1.
    const std::vector<SColonna>& Colonne() const override { return test_cart::ColonneArticolo(); }
    // Answers are used from the front, one per opening of the editor. The inner vector is what a
    // single OK delivers.
    std::deque<std::vector<V>> m_nuove;
    std::deque<V> m_modifiche;
    QStringList m_codiciEditor;
    QList<int> m_mostrate;
    bool m_bModa;
};

// Records which array fired and whether the document equalled the rows then.
struct SAscolto : CDorvoActionPerformedListener {
    QString nome;
    QStringList* registro = nullptr;
    CChildDlgCarrello* carrello = nullptr;
    // Sizes are compared first, then article, quantity and line number row by row; NRIGA must
    // count from 0 without gaps. A difference is not asserted here but added to the logged name,
    // so the comparison of the log in the test fails and tells which operation fired too early.
    void OnActionPerformed() override {
        const CDomainDettaglioDocumento* righe = carrello->GetDocumento()->Get_DETTAGLIO();
        bool uguale = righe->GetSize() == carrello->m_List->GetItemCount();
        for (int i = 0; uguale && i < righe->GetSize(); ++i) {
            const CDomainVoceDocumento* riga = carrello->GetVoceRiga(i);
            uguale = righe->GetAt(i)->Get_ID_ARTICOLO() == riga->Get_ID_ARTICOLO() &&
                     righe->GetAt(i)->Get_QUANTITA() == riga->Get_QUANTITA() &&
                     righe->GetAt(i)->Get_NRIGA() == i;
        }
        *registro << nome + (uguale ? "" : " (documento diverso)");
    }
};

// Every field of a line in one text.
std::string campi(const CDomainVoceDocumento& v) {
    // The round trip is checked by comparing two of these texts, so a field left out here is a
    // field whose loss nobody notices. A new field of the line needs an entry in this list.
    QStringList f;
    // The invariant locale keeps the decimal separator the same whatever the machine's settings
    // are.
    auto d = [](const Decimal& x) { return x.ToString2(LOCALE_INVARIANT, false); };
    f << v.Get_TIPO() << v.Get_ID_ARTICOLO() << v.Get_DESCRIZIONE() << v.Get_UM() << d(v.Get_QUANTITA())
      << d(v.Get_QUANTITA_EVASA()) << d(v.Get_QUANTITA_DA_EVADERE()) << d(v.Get_QUANTITA_OMAGGIO())
      << QString::number(v.Get_SCONTA_IVA()) << QString::number(v.Get_MOLTIPLICATORE_QTA())
      << d(v.Get_COEFFICIENTE_UM()) << d(v.Get_PREZZO_COMPLETO()) << d(v.Get_PREZZO_ACQUISTO())
      << d(v.Get_PREZZO_PZ()) << d(v.Get_PREZZO_PZ_IVATO()) << v.Get_ID_IVA() << d(v.Get_ALIQUOTA_IVA())
      << d(v.Get_SCONTO1()) << d(v.Get_SCONTO2()) << d(v.Get_SCONTO3()) << d(v.Get_SCONTO4())
      << d(v.Get_SCONTO_EXTRA()) << d(v.Get_PROVVIGIONE()) << v.Get_PZ_X_CONF() << v.Get_CODICE_EAN()
      << v.Get_ID_SCONTO() << v.Get_ID_LISTINO() << v.Get_ID_IMBALLO()
      << QString::number(v.Get_NUMERO_IMBALLI()) << QString::number(v.Get_LOTTO_ANNO())
      << QString::number(v.Get_LOTTO_NUMERO()) << QString::number(v.Get_NRIGA()) << v.Get_NOTE()
      << v.Get_INFO1();
    // The garment fields are added by the line's real type, so a garment line that came back as a
    // plain one gives a shorter text and fails the comparison as well.
    if (const auto* m = dynamic_cast<const CDomainVoceDocumentoModa*>(&v))
        f << m->Get_ID_SCALA_TAGLIA() << m->Get_ID_TAGLIA() << m->Get_ID_COLORE()
          << QString::number(m->Get_RN());
    return f.join(u'|').toStdString();
}

// The sale causal has no flags set. The order causal differs by F_ORDINE_DA_CLIENTE, which decides
// whether a change of quantity also moves the quantity to fulfil.
constexpr long kVendita = 501;
constexpr long kOrdine = 502;

// Holds one cart at a time in m_carrello, opened with apri on a document the test owns. righe()
// reads what the list shows and documento() what the document holds; comparing the two tells
// whether a command has written its change.
class Cart : public DocumentPanesFixture {
protected:
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        // The promotions' validity is laid out around this day: they begin on 1 June and end a
        // given number of days from 15 June.
        CClock::SetNow(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Alfa', 'Alfa S.r.l.')");
        sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Beta', 'Beta S.p.A.')");
        // The tests work as a user of company 1. Company 2 exists as the other one, whose
        // promotions must not apply.
        CLoggedUser user;
        user.SetIDSOCIETA(1);
        CLoggedUser::SetCurrent(user);
        causal(kVendita, "", "");
        causal(kOrdine, "F_ORDINE_DA_CLIENTE", "1");
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, CODICE_EAN, PREZZO_PZ_EURO, ID_IVA) "
            "VALUES ('P1', 'Pasta', '8001', '10', '22')");
    }
    void TearDown() override {
        // The cart goes first, while the database and the host window of the base fixture are
        // still there. The user and the clock are shared beyond this fixture, so they are put back
        // for the next test.
        m_carrello.reset();
        CLoggedUser::Reset();
        CClock::Reset();
        DocumentPanesFixture::TearDown();
    }
    // Company, listeners and operation are set before Create, and the rows are loaded last, from
    // the document as it is at that moment. Lines put into the document afterwards do not show
    // until the next FromDomainToDialog. A further call replaces the cart, and references from
    // earlier calls must no longer be used.
    CCarrelloProva& apri(CDomainDocumento* d, EDorvoWindowOperation operation = eOperationModify,
                         bool moda = false) {
        m_carrello = std::make_unique<CCarrelloProva>(&m_host, &db(), d, moda);
        m_carrello->SetIdSocieta(1);
        // One listener per array, all writing to the same log, so the text of m_registro shows
        // which arrays fired and in what order.
        for (auto [nome, array] : {std::pair{"aggiunta", &m_carrello->m_arrListenerAggiunta},
                                   std::pair{"modifica", &m_carrello->m_arrListenerModifica},
                                   std::pair{"eliminazione", &m_carrello->m_arrListenerEliminazione}}) {
            // The arrays get the bare pointer. It stays good when the vector grows, because the
            // listener itself sits on the heap and only its unique_ptr moves.
            auto& a = m_ascolti.emplace_back(std::make_unique<SAscolto>());
            a->nome = QString::fromLatin1(nome);
            a->registro = &m_registro;
            a->carrello = m_carrello.get();
            array->append(a.get());
        }
        m_carrello->SetOperation(operation);
        m_carrello->Create(&m_host);
        m_host.show();
        m_carrello->FromDomainToDialog();
        return *m_carrello;
    }
    // The article codes and quantities of the rows, "P1x2 P2x1".
    std::string righe() const {
        QStringList out;
        for (int i = 0; i < m_carrello->m_List->GetItemCount(); ++i)
            out << m_carrello->m_List->GetItemText(i, 0) + "x" + m_carrello->m_List->GetItemText(i, 2);
        return out.join(u' ').toStdString();
    }
    // The document's side of righe(). Quantities are plain numbers here, while the list shows
    // three decimals: the same line reads "P1x2" here and "P1x2.000" there.
    std::string documento(const CDomainDocumento& d) const {
        QStringList out;
        for (int i = 0; i < d.Get_DETTAGLIO()->GetSize(); ++i)
            out << d.Get_DETTAGLIO()->GetAt(i)->Get_ID_ARTICOLO() + "x" +
                       QString::fromStdString(txt(d.Get_DETTAGLIO()->GetAt(i)->Get_QUANTITA()));
        return out.join(u' ').toStdString();
    }
    // Replaces the whole selection. Passing false to SelectItem keeps the rows already chosen, so
    // seleziona({0, 3}) ends with both selected.
    void seleziona(std::initializer_list<int> rows) {
        m_carrello->m_List->UnselectAllItems();
        for (int r : rows)
            m_carrello->m_List->SelectItem(r, false);
    }

    std::unique_ptr<CCarrelloProva> m_carrello;
    // Owns the listeners the carts point to. Those of closed carts stay until the test ends, so an
    // open cart never loses its own.
    std::vector<std::unique_ptr<SAscolto>> m_ascolti;
    QStringList m_registro;
};

TEST_F(Cart, RoundTripKeepsEveryFieldOfArticleReferenceAndAmountLines) {
    auto d = std::make_unique<CDomainDocumentoModa>(&db());
    ASSERT_TRUE(d->SetCausale(kVendita));
    // An extra discount on the document, not on the lines: the expected lines further down carry
    // the same 3.5, taken over when the cart writes them.
    d->Set_SCONTO_EXTRA(dec("3.5"));
    CDomainVoceDocumentoModa a(&db());
    a.Set_ID_ARTICOLO("G1");
    a.Set_DESCRIZIONE("Gonna");
    a.Set_UM("PZ");
    a.Set_QUANTITA(dec("2.5"));
    a.Set_QUANTITA_EVASA(dec("1"));
    a.Set_QUANTITA_DA_EVADERE(dec("1.5"));
    a.Set_QUANTITA_OMAGGIO(dec("0.5"));
    a.Set_SCONTA_IVA(0);
    a.Set_MOLTIPLICATORE_QTA(6);
    a.Set_COEFFICIENTE_UM(dec("1.2345"));
    a.Set_PREZZO_COMPLETO(dec("30"));
    a.Set_PREZZO_ACQUISTO(dec("11.5"));
    a.Set_ID_IVA("22", true);
    a.Set_PREZZO_PZ(dec("20.5"), true);
    a.Set_SCONTO1(dec("10"));
    a.Set_SCONTO2(dec("5"));
    a.Set_SCONTO3(dec("2"));
    a.Set_SCONTO4(dec("1"));
    a.Set_PROVVIGIONE(dec("4"));
    a.Set_PZ_X_CONF("6");
    a.Set_CODICE_EAN("2100000000014");
    a.Set_ID_SCONTO("S1");
    a.Set_ID_LISTINO("L1");
    a.Set_ID_IMBALLO("CARTONE");
    a.Set_NUMERO_IMBALLI(3);
    a.Set_LOTTO_ANNO(2026);
    a.Set_LOTTO_NUMERO(17);
    a.Set_NOTE("nota");
    a.Set_INFO1("info");
    a.Set_ID_SCALA_TAGLIA("IT");
    a.Set_ID_TAGLIA("44");
    a.Set_ID_COLORE("NE");
    a.Set_RN(7);
    // A reference line has a description but no article, quantity or price; the "B" line has a VAT
    // code and a negative price but no article. Neither may be dropped or filled in on the way
    // through the rows.
    CDomainVoceDocumentoModa r(&db());
    r.Set_TIPO("R");
    r.Set_DESCRIZIONE("RIF. DDT 5 DEL 01/06/2026");
    CDomainVoceDocumentoModa b(&db());
    b.Set_TIPO("B");
    b.Set_DESCRIZIONE("Ritenuta");
    b.Set_ID_IVA("10", true);
    b.Set_PREZZO_PZ(dec("-4.5"), true);
    b.Set_QUANTITA(dec("1"));
    // Numbers 10, 11 and 12 on purpose: the rewrite must turn them into 0, 1 and 2, which would go
    // unseen if the lines started out numbered that way.
    int n = 10;
    for (CDomainVoceDocumentoModa* v : {&a, &r, &b}) {
        v->Set_NRIGA(n++);
        d->Fwd_DETTAGLIO_Add(v);
    }
    CCarrelloProva& c = apri(d.get(), eOperationModify, true);
    ASSERT_EQ(c.m_List->GetItemCount(), 3);
    EXPECT_EQ(c.m_List->GetItemText(0, 2).toStdString(), "2.500");
    c.FromDialogToDomain();
    ASSERT_EQ(d->Get_DETTAGLIO()->GetSize(), 3);
    int i = 0;
    for (CDomainVoceDocumentoModa* v : {&a, &r, &b}) {
        // The expected line is the original with two changes: its position as line number and the
        // document's extra discount. Everything else listed by campi must come back as it went in.
        CDomainVoceDocumentoModa atteso(*v);
        atteso.Set_NRIGA(i);
        atteso.Set_SCONTO_EXTRA(dec("3.5"));
        EXPECT_EQ(campi(*d->Get_DETTAGLIO()->GetAt(i)), campi(atteso)) << i;
        ++i;
    }
    // Sorting by a column keeps each row's line: the next rewrite follows the new order.
    c.m_List->SortColumn(1, 1, TRUE);
    c.FromDialogToDomain();
    EXPECT_EQ(d->Get_DETTAGLIO()->GetAt(0)->Get_DESCRIZIONE().toStdString(), "Gonna");
    EXPECT_EQ(d->Get_DETTAGLIO()->GetAt(2)->Get_TIPO().toStdString(), "B");
    EXPECT_EQ(d->Get_DETTAGLIO()->GetAt(2)->Get_NRIGA(), 2);
}

TEST_F(Cart, EqualLinesMergeOnlyWhenTheKeyIsOnAndPricesAndDiscountsMatch) {
    // Merging needs the key on and both price and first discount equal. Then 2 + 3 gives one row
    // of 5; with the key off, with 11 against 10, or with 5 % against none, the two rows stay
    // apart.
    const struct {
        const char* raggruppa;
        const char* prezzo;
        const char* sconto;
        const char* attese;
    } casi[] = {
        {"0", "10", "0", "P1x2.000 P1x3.000"},
        {"1", "10", "0", "P1x5.000"},
        {"1", "11", "0", "P1x2.000 P1x3.000"},
        {"1", "10", "5", "P1x2.000 P1x3.000"},
    };
    for (const auto& caso : casi) {
        setting("default/documento/raggruppavoci", caso.raggruppa);
        auto d = document(kVendita);
        CCarrelloProva& c = apri(d.get());
        V primo = line("P1", "2", "10");
        V secondo = line("P1", "3", caso.prezzo);
        secondo.Set_SCONTO1(dec(caso.sconto));
        c.AggiungiRiga(-1, &primo, false);
        c.AggiungiRiga(-1, &secondo, false);
        EXPECT_EQ(righe(), caso.attese) << caso.raggruppa << caso.prezzo << caso.sconto;
        // Closes the cart while its document still exists; d ends with this pass of the loop.
        m_carrello.reset();
    }
    // Loading never merges; after a move and a delete the index still finds the right row.
    setting("default/documento/raggruppavoci", "1");
    // Two equal P1 lines stay two rows although the key is on: a loaded document is shown as it
    // was saved.
    auto d = document(kVendita, {line("P1", "1", "10"), line("P2", "1", "5"), line("P1", "1", "10")});
    CCarrelloProva& c = apri(d.get());
    EXPECT_EQ(righe(), "P1x1.000 P2x1.000 P1x1.000");
    seleziona({0});
    // The first P1 goes below the second, so the rows' positions no longer match the loaded order,
    // and the delete that follows shifts them again. An index that kept old positions would now
    // merge into the wrong row.
    c.OnMuoviUltimo();
    EXPECT_EQ(righe(), "P2x1.000 P1x1.000 P1x1.000");
    seleziona({1});
    m_boxes.Answer(IDYES);
    c.OnCarrelloElimina();
    EXPECT_EQ(righe(), "P2x1.000 P1x1.000");
    // Prices match the existing rows, so P1 grows from 1 to 3 in row 1 and P2 from 1 to 4 in row
    // 0. P3 is new and goes to the end, although it was queued between the two.
    c.m_nuove.push_back({line("P1", "2", "10")});
    c.m_nuove.push_back({line("P3", "4", "1")});
    c.m_nuove.push_back({line("P2", "3", "5")});
    c.OnCarrelloAggiungi();
    c.OnCarrelloAggiungi();
    c.OnCarrelloAggiungi();
    EXPECT_EQ(righe(), "P2x4.000 P1x3.000 P3x4.000");
    EXPECT_EQ(documento(*d), "P2x4 P1x3 P3x4");

    // Garments merge only within the same size and colour.
    m_carrello.reset();
    auto moda = std::make_unique<CDomainDocumentoModa>(&db());
    ASSERT_TRUE(moda->SetCausale(kVendita));
    CCarrelloProva& cm = apri(moda.get(), eOperationModify, true);
    // The third line joins the first, 1 + 2 = 3, and passes over the 46 between them. Scale and
    // colour are the same throughout, so here the size alone keeps the rows apart.
    for (auto [taglia, quantita] : {std::pair{"44", "1"}, {"46", "1"}, {"44", "2"}}) {
        CDomainVoceDocumentoModa v(&db());
        v.Set_ID_ARTICOLO("G1");
        v.Set_ID_SCALA_TAGLIA("IT");
        v.Set_ID_TAGLIA(taglia);
        v.Set_ID_COLORE("NE");
        v.Set_QUANTITA(dec(quantita));
        v.Set_PREZZO_PZ(dec("30"));
        cm.AggiungiRiga(-1, &v, false);
    }
    EXPECT_EQ(righe(), "G1x3.000 G1x1.000");
}

TEST_F(Cart, EachOperationFiresItsListenersWithTheDocumentEqualToTheRows) {
    auto d = document(kVendita, {line("P1", "1", "10"), line("P2", "2", "5")});
    CCarrelloProva& c = apri(d.get());
    // The cases share one cart and run in order, so each starts from the rows the previous ones
    // left: the row numbers selected below depend on that, and a case inserted or moved shifts
    // them. An empty third column means that no listener may fire.
    const struct {
        const char* operazione;
        std::function<void()> esegui;
        const char* sparati;
    } casi[] = {
        {"add OK",
         [&] {
             c.m_nuove.push_back({line("P3", "1", "1")});
             c.OnCarrelloAggiungi();
         },
         "aggiunta"},
        {"add Cancel", [&] { c.OnCarrelloAggiungi(); }, ""},
        {"AggiungiArticolo",
         [&] {
             // AggiungiArticolo opens the same editor as the add command but hands it the code,
             // which is why the log of codes ends with P4.
             c.m_nuove.push_back({line("P4", "1", "1")});
             c.AggiungiArticolo("P4");
         },
         "aggiunta"},
        {"AggiungiRigaArticolo found", [&] { EXPECT_GE(c.AggiungiRigaArticolo("P1", dec("2")), 0); },
         "aggiunta"},
        {"AggiungiRigaArticolo not found", [&] { EXPECT_EQ(c.AggiungiRigaArticolo("ZZ", dec("2")), -1); },
         ""},
        {"modify",
         [&] {
             seleziona({0});
             c.m_modifiche.push_back(line("P1", "9", "10"));
             c.OnCarrelloModifica();
         },
         "modifica"},
        {"ModificaRigaArticolo row", [&] { EXPECT_EQ(c.ModificaRigaArticolo(1, dec("7")), 1); }, "modifica"},
        {"ModificaRigaArticolo missing code", [&] { EXPECT_EQ(c.ModificaRigaArticolo("ZZ", dec("7")), -1); },
         ""},
        {"delete Yes",
         [&] {
             // Row 2 is the P3 added by the first case.
             seleziona({2});
             m_boxes.Answer(IDYES);
             c.OnCarrelloElimina();
         },
         "eliminazione"},
        {"delete No",
         [&] {
             // The question is asked and answered with No, so neither the rows nor the document
             // change and nothing is fired.
             seleziona({0});
             m_boxes.Answer(IDNO);
             c.OnCarrelloElimina();
         },
         ""},
        {"EliminaRigaArticolo",
         [&] {
             seleziona({0});
             c.EliminaRigaArticolo("P4");
         },
         "eliminazione"},
        {"move",
         [&] {
             // From here on nothing fires: moving, showing, loading and clearing are not reported
             // as additions, changes or deletions.
             seleziona({1});
             c.OnMuoviPrimo();
         },
         ""},
        {"show", [&] { c.OnCarrelloMostra(); }, ""},
        {"load", [&] { c.FromDomainToDialog(); }, ""},
        {"DeleteDettaglio", [&] { c.DeleteDettaglio(); }, ""},
    };
    for (const auto& caso : casi) {
        // Emptied for each case, since the listeners keep adding to the same list.
        m_registro.clear();
        caso.esegui();
        EXPECT_EQ(m_registro.join(u',').toStdString(), caso.sparati) << caso.operazione;
    }
    // Three openings of the editor: the add, the cancelled add and AggiungiArticolo.
    // AggiungiRigaArticolo left no entry, so it works without the editor.
    EXPECT_EQ(c.m_codiciEditor.join(u',').toStdString(), ",,P4");
    EXPECT_EQ(d->Get_DETTAGLIO()->GetSize(), 0);
    EXPECT_TRUE(c.IsDettaglioEmpty());
}

TEST_F(Cart, CommandsRewriteOnlyTheLinesTheyTouchUntilRowsAreMoved) {
    auto d = document(kVendita, {line("P1", "1", "10"), line("P2", "2", "5"), line("P3", "3", "1")});
    CCarrelloProva& c = apri(d.get());
    // A full rewrite before the mark is set, so that rows and document lines correspond and the
    // commands that follow can touch single lines.
    c.FromDialogToDomain();
    // A mark on the document's first line survives as long as that line is not rewritten.
    auto segno = [&] { return d->Get_DETTAGLIO()->GetAt(0)->Get_INFO6().toStdString(); };
    // Set on the document's line after the rows were loaded, so the row's own copy does not have
    // it. Any rewrite of this line from its row therefore wipes the mark.
    d->Ref_DETTAGLIO()->RefAt(0)->Set_INFO6("segno");
    seleziona({1});
    c.m_modifiche.push_back(line("P2", "5", "5"));
    c.OnCarrelloModifica();
    c.m_nuove.push_back({line("P4", "4", "1")});
    c.OnCarrelloAggiungi();
    // Row 2 is P3. P4 behind it moves from number 3 to 2, so a delete renumbers the lines that
    // follow without rewriting the one in front.
    seleziona({2});
    m_boxes.Answer(IDYES);
    c.OnCarrelloElimina();
    EXPECT_EQ(segno(), "segno");
    EXPECT_EQ(documento(*d), "P1x1 P2x5 P4x4");
    EXPECT_EQ(d->Get_DETTAGLIO()->GetAt(2)->Get_NRIGA(), 2);
    // After a move the next command rewrites the whole document in the rows' order.
    seleziona({1});
    // The move changes the rows and leaves the document in its old order. Writing single lines by
    // position would now hit the wrong ones, so the next command has to write them all.
    c.OnMuoviPrimo();
    EXPECT_EQ(c.ModificaRigaArticolo("P4", dec("2")), 2);
    EXPECT_EQ(documento(*d), "P2x5 P1x1 P4x2");
    // P1 is now the second line and was written anew from its row, so the mark is gone.
    EXPECT_EQ(d->Get_DETTAGLIO()->GetAt(1)->Get_INFO6().toStdString(), "");
}

TEST_F(Cart, EliminaRigaArticoloDeletesExactlyTheArticlesRow) {
    auto d = document(kVendita, {line("P1", "1", "10"), line("P2", "2", "5"), line("P3", "3", "1")});
    CCarrelloProva& c = apri(d.get());
    // P1 and P3 are selected and P2 is not: a delete that went by the selection would leave P2
    // alone in the cart.
    seleziona({0, 2});
    c.EliminaRigaArticolo("P2");
    EXPECT_EQ(righe(), "P1x1.000 P3x3.000");
    EXPECT_EQ(documento(*d), "P1x1 P3x3");
}

TEST_F(Cart, KeysButtonsAndMessages) {
    auto d = document(kVendita, {line("P1", "1", "10"), line("P2", "2", "5"), line("P3", "3", "1")});
    {
        // View mode: add, modify, delete and the catalogue cart do nothing; show works; a
        // double click does nothing.
        CCarrelloProva& c = apri(d.get(), eOperationView);
        seleziona({1});
        // Both editors have an answer waiting, so a key that got through in view mode would change
        // the rows instead of looking like a Cancel.
        c.m_nuove.push_back({line("P9", "1", "1")});
        c.m_modifiche.push_back(line("P2", "9", "5"));
        for (auto key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F6, Qt::Key_F7, Qt::Key_F4})
            QTest::keyClick(c.m_List, key);
        c.OnListaDoppioClick();
        EXPECT_EQ(righe(), "P1x1.000 P2x2.000 P3x3.000");
        // F4 is the key that shows, and it ran once, on the selected row. A double click that also
        // showed the row would have added a second entry.
        EXPECT_EQ(c.m_mostrate, QList<int>{1});
        EXPECT_TRUE(m_boxes.Requests().isEmpty());
        m_carrello.reset();
    }
    // Buttons hidden: the keys still run their commands.
    m_carrello = std::make_unique<CCarrelloProva>(&m_host, &db(), d.get());
    // Set before Create, like the operation. This cart is built by hand because apri has no switch
    // for the buttons, and it has no listeners.
    m_carrello->SetShowButtons(false);
    m_carrello->SetOperation(eOperationModify);
    m_carrello->Create(&m_host);
    m_host.show();
    CCarrelloProva& c = *m_carrello;
    c.FromDomainToDialog();
    EXPECT_TRUE(c.m_btnAggiungi->isHidden());
    EXPECT_TRUE(c.m_btnMuoviPrimo->isHidden());
    // Hiding the buttons does not take the totals away.
    EXPECT_FALSE(c.m_editTotale->isHidden());
    c.m_nuove.push_back({line("P4", "4", "1")});
    QTest::keyClick(c.m_List, Qt::Key_F2);
    EXPECT_EQ(righe(), "P1x1.000 P2x2.000 P3x3.000 P4x4.000");

    // Without a selection: the messages, nothing changed.
    c.m_List->UnselectAllItems();
    for (auto key : {Qt::Key_F3, Qt::Key_F4, Qt::Key_F6})
        QTest::keyClick(c.m_List, key);
    c.OnMuoviSotto();
    // The requests are listed in the order they were made: F3 and F4 share one text, F6 has the
    // one with the warning, the move has its own. The view-mode part left none behind, so these
    // four are all there are.
    QStringList testi;
    for (const auto& r : m_boxes.Requests())
        testi << r.text;
    EXPECT_EQ(testi, QStringList({"Selezionare prima un elemento dalla lista del carrello.",
                                  "Selezionare prima un elemento dalla lista del carrello.",
                                  "ATTENZIONE!!\n\nSelezionare prima un elemento dalla lista del carrello.",
                                  "Selezionare prima un elemento dalla lista"}));

    // The four moves: first, up, down, last.
    seleziona({2});
    // First and last take the row out and shift those between, while up and down swap it with its
    // neighbour. P3 in row 2 goes to the top, and P1 and P2 each slide down by one.
    c.OnMuoviPrimo();
    EXPECT_EQ(righe(), "P3x3.000 P1x1.000 P2x2.000 P4x4.000");
    seleziona({2});
    c.OnMuoviSopra();
    EXPECT_EQ(righe(), "P3x3.000 P2x2.000 P1x1.000 P4x4.000");
    seleziona({0});
    c.OnMuoviSotto();
    EXPECT_EQ(righe(), "P2x2.000 P3x3.000 P1x1.000 P4x4.000");
    seleziona({0});
    c.OnMuoviUltimo();
    EXPECT_EQ(righe(), "P3x3.000 P1x1.000 P4x4.000 P2x2.000");
    EXPECT_EQ(documento(*d), "P1x1 P2x2 P3x3 P4x4"); // moves do not write the document

    // Several rows deleted after one question; the whole rewrite follows the moved order.
    seleziona({0, 3});
    m_boxes.Answer(IDYES);
    // The earlier messages are still in the list, so the single question is checked as one more
    // than before.
    const int domande = m_boxes.Requests().size();
    QTest::keyClick(c.m_List, Qt::Key_F6);
    EXPECT_EQ(m_boxes.Requests().size(), domande + 1);
    EXPECT_EQ(m_boxes.Requests().last().text.toStdString(), "Eliminare le voci selezionate dal carrello?");
    EXPECT_EQ(righe(), "P1x1.000 P4x4.000");
    EXPECT_EQ(documento(*d), "P1x1 P4x4");
    EXPECT_EQ(d->Get_DETTAGLIO()->GetAt(1)->Get_NRIGA(), 1);

    // A double click: modify on a selected row, add on empty space without a selection.
    c.resize(700, 400);
    c.show();
    seleziona({0});
    c.m_modifiche.push_back(line("P1", "6", "10"));
    QTest::mouseDClick(c.m_List->viewport(), Qt::LeftButton, {},
                       c.m_List->visualRect(c.m_List->model()->index(0, 0)).center());
    EXPECT_EQ(righe(), "P1x6.000 P4x4.000");
    // With a row still selected the double click on free space would not be the case meant here,
    // which is adding.
    c.m_List->UnselectAllItems();
    c.m_nuove.push_back({line("P5", "1", "1")});
    QTest::mouseDClick(c.m_List->viewport(), Qt::LeftButton, {},
                       QPoint(5, c.m_List->viewport()->height() - 5));
    EXPECT_EQ(righe(), "P1x6.000 P4x4.000 P5x1.000");
    EXPECT_EQ(documento(*d), "P1x6 P4x4 P5x1");
}

TEST_F(Cart, CheckClienteFornitoreWantsThePartnerTheCausalMakesMandatory) {
    // This partner keeps the ID of a new CDomainAzienda. It must count as no partner at all, so
    // the check cannot stop at the pointer being set.
    CDomainAzienda zero(&db());
    CDomainAzienda cinque(&db());
    cinque.Ref_ID() = 5;
    // The partner's own flag is not enough: with the mandatory flag at 0 a missing partner passes.
    // When both are mandatory the customer is asked for first; when the customer is merely
    // allowed, the message names the supplier.
    const struct {
        const char* flags;
        const char* values;
        const CDomainAzienda* partner;
        const char* messaggio; // empty: passes
    } casi[] = {
        {"F_CLIENTE, F_CLIENTE_OBBLIGATORIO", "1, 1", nullptr, "cliente"},
        {"F_CLIENTE, F_CLIENTE_OBBLIGATORIO", "1, 1", &zero, "cliente"},
        {"F_CLIENTE, F_CLIENTE_OBBLIGATORIO", "1, 1", &cinque, ""},
        {"F_CLIENTE, F_CLIENTE_OBBLIGATORIO", "1, 0", nullptr, ""},
        {"F_FORNITORE, F_FORNITORE_OBBLIGATORIO", "1, 1", nullptr, "fornitore"},
        {"F_FORNITORE, F_FORNITORE_OBBLIGATORIO", "1, 1", &zero, "fornitore"},
        {"F_FORNITORE, F_FORNITORE_OBBLIGATORIO", "1, 1", &cinque, ""},
        {"F_FORNITORE, F_FORNITORE_OBBLIGATORIO", "1, 0", nullptr, ""},
        {"F_CLIENTE, F_CLIENTE_OBBLIGATORIO, F_FORNITORE, F_FORNITORE_OBBLIGATORIO", "1, 1, 1, 1", nullptr,
         "cliente"},
        {"F_CLIENTE, F_CLIENTE_OBBLIGATORIO, F_FORNITORE, F_FORNITORE_OBBLIGATORIO", "1, 0, 1, 1", nullptr,
         "fornitore"},
    };
    // Counting starts at 601, clear of the two causals made in SetUp, and gives each case a causal
    // of its own.
    long id = 600;
    for (const auto& caso : casi) {
        causal(++id, caso.flags, caso.values);
        auto d = document(id);
        CCarrelloProva& c = apri(d.get());
        c.SetAzienda(caso.partner);
        m_boxes.Clear();
        const bool passa = c.CheckClienteFornitore();
        // An empty message text means the check should pass, so its first character being zero is
        // the expected result.
        EXPECT_EQ(passa, !*caso.messaggio) << caso.flags << caso.values;
        if (*caso.messaggio) {
            ASSERT_EQ(m_boxes.Requests().size(), 1);
            EXPECT_EQ(m_boxes.Requests().at(0).text,
                      QStringLiteral("Prima di aggiungere una voce nel dettaglio, inserire un %1.")
                          .arg(caso.messaggio));
        }
        m_carrello.reset();
    }
}

TEST_F(Cart, ModificaRigaArticoloSetsTheQuantityToFulfilOnOrdersOnly) {
    for (long causale : {kOrdine, kVendita}) {
        V riga = line("P1", "1", "10");
        // Starts at 1, equal to the ordered quantity, so the two causals differ only in what the
        // change does to it.
        riga.Set_QUANTITA_DA_EVADERE(dec("1"));
        auto d = document(causale, {riga});
        CCarrelloProva& c = apri(d.get());
        // The quantity is kept to three decimals, 4.1234 becoming 4.123. On the order the quantity
        // to fulfil follows it; on the sale it stays at 1.
        EXPECT_EQ(c.ModificaRigaArticolo("P1", dec("4.1234")), 0);
        EXPECT_EQ(txt(d->Get_DETTAGLIO()->GetAt(0)->Get_QUANTITA()), "4.123");
        EXPECT_EQ(txt(d->Get_DETTAGLIO()->GetAt(0)->Get_QUANTITA_DA_EVADERE()),
                  causale == kOrdine ? "4.123" : "1");
        m_carrello.reset();
    }
}

TEST_F(Cart, TotalsAreTheDomainsOnTheSameLinesWithoutReferenceLines) {
    setting("precisione/totali", "3");
    // One of the three pieces is free, so two are charged: 2 x 3.333 less 12.5 % is 5.83275, which
    // enters the total as 5.83. P1 adds 2 x 10.10 = 20.20, and the reference line nothing.
    V omaggio = line("P2", "3", "3.333", "10");
    omaggio.Set_QUANTITA_OMAGGIO(dec("1"));
    omaggio.Set_SCONTO1(dec("12.5"));
    V riferimento(&db());
    riferimento.Set_TIPO("R");
    riferimento.Set_DESCRIZIONE("RIF.");
    auto d = document(kVendita, {line("P1", "2", "10.10"), omaggio, riferimento});
    CCarrelloProva& c = apri(d.get());
    const CDomainDettaglioDocumento& r = *d->Get_DETTAGLIO();
    const Decimal zero(0);
    // The expected figures come from the document's own detail, so the cart's fields cannot drift
    // from what the domain computes for the same lines.
    const std::pair<const CDecimalCurrencyEdit*, Decimal> attesi[] = {
        {c.m_editImporto, r.Get_TOTALE_IMPORTO(false)}, {c.m_editSconto, r.Get_TOTALE_SCONTO(zero, false)},
        {c.m_editOmaggio, r.Get_TOTALE_OMAGGIO(false)}, {c.m_editImponibile, r.Get_TOTALE_IMPONIBILE(zero)},
        {c.m_editIva, r.Get_TOTALE_IVA(zero)},          {c.m_editTotale, r.Get_TOTALE(zero)}};
    for (const auto& [edit, atteso] : attesi)
        EXPECT_EQ(txt(edit->Get_Number()), txt(atteso)) << edit->objectName().toStdString();
    // three decimals, the euro sign; each rate's VAT at the totals' three decimals: 20,20 + 4,444
    // at 22 %, 5,83 + 0,583 at 10 %
    EXPECT_EQ(c.m_editTotale->text(), QStringLiteral("\u20AC 31,057"));
}

// --- Promotions ----------------------------------------------------------------------------

class CartPromotions : public Cart {
protected:
    // Adds one promotion and links it to P1 alone. The kind's own columns and values come as two
    // texts that must list the same number of items, or both be empty. The end date is counted
    // from 15 June: 10 gives the 25th, -1 the 14th, already past for the fixed clock.
    void promo(int tipo, const char* colonne, const char* valori, const char* m = "1", long societa = 1,
               int fine = 10, int subtotale = 0) {
        // Each arg call fills the lowest marker left, in all its places, so the number given for
        // %2 becomes both the ID and part of the description. The order of the calls must follow
        // the markers.
        sql(QStringLiteral(
                "INSERT INTO PROMOZIONE (ID, TIPO_PROMOZIONE, DATA_INIZIO, DATA_FINE, DESCRIZIONE, "
                "MXN_PARTE_M, ID_SOCIETA, F_SUBTOTALE%1) VALUES (%2, %3, '2026-06-01', DATEADD(%4 DAY "
                "TO DATE '2026-06-15'), 'PROMO %2', '%5', %6, %7%8)")
                .arg(*colonne ? QStringLiteral(", ") + colonne : QString())
                .arg(++m_id)
                .arg(tipo)
                .arg(fine)
                .arg(QString::fromLatin1(m))
                .arg(societa)
                .arg(subtotale)
                .arg(*valori ? QStringLiteral(", ") + valori : QString()));
        sql(QStringLiteral("INSERT INTO ARTICOLO_PROMOZIONE (ID_ARTICOLO, ID_PROMOZIONE) VALUES ('P1', %1)")
                .arg(m_id));
    }
    // The lines after ApplicaPromozioni: "type article qty net gross d1/d2/d3/d4".
    std::string applica(std::initializer_list<V> lines, bool* applicata) {
        // The promotions are applied to this detail and not to the cart's document, which stays
        // empty and merely allows a cart to be opened.
        CDomainDettaglioDocumentoMagazzino righe(&db());
        for (const V& v : lines)
            righe.Add(&v, false);
        auto d = document(kVendita);
        CCarrelloProva& c = apri(d.get());
        *applicata = c.ApplicaPromozioni(righe);
        QStringList out;
        // The size is read after the call, so a discount line that was appended appears in the
        // text too.
        for (int i = 0; i < righe.GetSize(); ++i) {
            const CDomainVoceDocumento* v = righe.GetAt(i);
            out << QStringLiteral("%1 %2 %3 %4 %5 %6/%7/%8/%9")
                       .arg(v->Get_TIPO(), v->Get_ID_ARTICOLO(),
                            QString::fromStdString(txt(v->Get_QUANTITA())),
                            QString::fromStdString(txt(v->Get_PREZZO_PZ())),
                            QString::fromStdString(txt(v->Get_PREZZO_PZ_IVATO())),
                            QString::fromStdString(txt(v->Get_SCONTO1())),
                            QString::fromStdString(txt(v->Get_SCONTO2())),
                            QString::fromStdString(txt(v->Get_SCONTO3())),
                            QString::fromStdString(txt(v->Get_SCONTO4())));
        }
        m_carrello.reset();
        return out.join(u',').toStdString();
    }
    // A line priced with VAT: the net price is worked out from the gross at the line's rate. At 22
    // %, 12.20 gives 10 net and 22 gives 18.03.
    V ivata(const char* article, const char* quantity, const char* gross) {
        V v = line(article, quantity, "0");
        v.Set_PREZZO_PZ_IVATO(dec(gross), true);
        return v;
    }
    // Grows with each promotion of a test and is not set back when the table is emptied, so no ID
    // comes up twice.
    long m_id = 0;
};

TEST_F(CartPromotions, EachKindChangesTheArticlesLinesOrAppendsOneDiscountLine) {
    struct SCaso {
        const char* nome;
        // F_TIPO_PREZZO_PROMOZIONE says how to read the price: '12.20' with 0 includes VAT and
        // '10' with 1 is net, and both take P1 from 22 to 12.2 gross. P2 has no link to the
        // promotion and keeps its price in every case.
        std::function<void()> prepara;
        // Where this is false the lines must also come back unchanged: a subtotal promotion, 2
        // pieces against a threshold of 3, a type with no rule, an end date of 14 June, and a
        // promotion of company 2.
        bool applicata;
        // For a fixed amount off, the article's line keeps its price and a "B" line of quantity 1
        // takes the discount: 1.22 with VAT on 2 pieces is -2.44 gross and -2 net.
        const char* attese;
    };
    const SCaso casi[] = {
        {"fixed price with VAT",
         [&] { promo(0, "PREZZO_PROMOZIONE, F_TIPO_PREZZO_PROMOZIONE", "'12.20', 0"); }, true,
         "A P1 2 10 12.2 0/0/0/0,A P2 1 10 12.2 0/0/0/0"},
        {"fixed net price", [&] { promo(0, "PREZZO_PROMOZIONE, F_TIPO_PREZZO_PROMOZIONE", "'10', 1"); }, true,
         "A P1 2 10 12.2 0/0/0/0,A P2 1 10 12.2 0/0/0/0"},
        {"percentages",
         [&] {
             // Percentages go into the four discount fields of the line, in order, and leave its
             // price at 22.
             promo(1, "SCONTO_1_PROMOZIONE, SCONTO_2_PROMOZIONE, SCONTO_3_PROMOZIONE, SCONTO_4_PROMOZIONE",
                   "'10', '5', '2', '1'");
         },
         true, "A P1 2 18.03 22 10/5/2/1,A P2 1 10 12.2 0/0/0/0"},
        {"fixed amount off", [&] { promo(3, "SCONTO_EURO, F_TIPO_SCONTO_EURO", "'1.22', 0"); }, true,
         "A P1 2 18.03 22 0/0/0/0,A P2 1 10 12.2 0/0/0/0,B  1 -2 -2.44 0/0/0/0"},
        {"subtotal", [&] { promo(1, "SCONTO_1_PROMOZIONE", "'10'", "1", 1, 10, 1); }, false,
         "A P1 2 18.03 22 0/0/0/0,A P2 1 10 12.2 0/0/0/0"},
        {"below threshold", [&] { promo(1, "SCONTO_1_PROMOZIONE", "'10'", "3"); }, false,
         "A P1 2 18.03 22 0/0/0/0,A P2 1 10 12.2 0/0/0/0"},
        {"unknown type", [&] { promo(9, "", ""); }, false, "A P1 2 18.03 22 0/0/0/0,A P2 1 10 12.2 0/0/0/0"},
        {"expired", [&] { promo(1, "SCONTO_1_PROMOZIONE", "'10'", "1", 1, -1); }, false,
         "A P1 2 18.03 22 0/0/0/0,A P2 1 10 12.2 0/0/0/0"},
        {"another company", [&] { promo(1, "SCONTO_1_PROMOZIONE", "'10'", "1", 2); }, false,
         "A P1 2 18.03 22 0/0/0/0,A P2 1 10 12.2 0/0/0/0"},
    };
    for (const SCaso& caso : casi) {
        // Each case needs to be the only promotion on P1, or the previous one would apply as well.
        // The links go before the promotions they point to.
        sql("DELETE FROM ARTICOLO_PROMOZIONE");
        sql("DELETE FROM PROMOZIONE");
        caso.prepara();
        bool applicata = false;
        EXPECT_EQ(applica({ivata("P1", "2", "22"), ivata("P2", "1", "12.20")}, &applicata), caso.attese)
            << caso.nome;
        EXPECT_EQ(applicata, caso.applicata) << caso.nome;
    }
}

TEST_F(CartPromotions, ThreeForTwoCountsWholeBlocksOfTheArticleOnly) {
    // Three taken, two paid. The 4 + 3 pieces of P1 hold 7 / 3 = 2 whole blocks, so the appended
    // line is 2 x 12.2 = 24.4 gross and 20 net, both negative; the seventh piece earns nothing.
    promo(2, "MXN_PARTE_N", "'2'", "3");
    bool applicata = false;
    V riferimento(&db());
    riferimento.Set_TIPO("R");
    // Ten pieces under the same code: were they counted, 17 pieces would make five blocks instead
    // of two.
    V importo = ivata("P1", "10", "1");
    importo.Set_TIPO("B");
    // 7 pieces over two lines: two blocks of three, one free piece each; the amount line of
    // the same code and the other article are neither counted nor changed.
    EXPECT_EQ(applica({ivata("P1", "4", "12.20"), ivata("P2", "5", "1"), riferimento, importo,
                       ivata("P1", "3", "12.20")},
                      &applicata),
              "A P1 4 10 12.2 0/0/0/0,A P2 5 0.82 1 0/0/0/0,R  0 0 0 0/0/0/0,B P1 10 0.82 1 0/0/0/0,"
              "A P1 3 10 12.2 0/0/0/0,B  1 -20 -24.4 0/0/0/0");
    EXPECT_TRUE(applicata);
    // A first line that is no article line: nothing.
    EXPECT_EQ(applica({riferimento, ivata("P1", "3", "12.20")}, &applicata),
              "R  0 0 0 0/0/0/0,A P1 3 10 12.2 0/0/0/0");
    // The three P1 pieces behind the reference line would make a block by themselves, so it is the
    // first line that stops the promotion.
    EXPECT_FALSE(applicata);
}

TEST_F(CartPromotions, AdvancedFreeGoodsCountPaidPiecesOnly) {
    setting("magazzino/gestioneomaggi/avanzata", "1");
    promo(1, "SCONTO_1_PROMOZIONE", "'10'", "4");
    V v = ivata("P1", "5", "12.20");
    v.Set_QUANTITA_OMAGGIO(dec("2"));
    // Starts as true, so the false below can only come from the call.
    bool applicata = true;
    applica({v}, &applicata);
    EXPECT_FALSE(applicata); // 3 paid pieces are below 4
    // With the key off the free pieces count too, and 5 reaches the threshold of 4. applica opens
    // a new cart each time, so the second call runs under the changed setting.
    setting("magazzino/gestioneomaggi/avanzata", "0");
    applica({v}, &applicata);
    EXPECT_TRUE(applicata);
}

} // namespace cart_test
