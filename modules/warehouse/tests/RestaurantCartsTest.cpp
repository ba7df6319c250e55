// The restaurant order and reversal carts on a private database: dishes with their variant
// lines as groups (deleted, edited and shown together, scripted editor), the reversal typed
// in its own column and checked against the ordered quantity, and the commands the reversal
// leaves off.
#include "DocumentPanesFixture.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/core/CLoggedUser.h"
#include "platform/CClock.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "platform/widgets/CWindowFit.h"
#include "data/warehouse/CDomainDettaglioDocumentoMagazzino.h"
#include "warehouse/documents/CChildDlgCarrelloStornoComanda.h"
#include "warehouse/documents/CDlgVoceDocumentoRegistry.h"
#include "warehouse/documents/IDlgVoceDocumento.h"

#include <QFontMetrics>
#include <QPushButton>
#include <deque>

namespace restaurant_carts_test {

using namespace document_panes_test;
using V = CDomainVoceDocumentoMagazzino;
using R = CDlgVoceDocumentoRegistry;

// Drives the order cart and the reversal cart through their command handlers, with a scripted
// dialog in place of the real line editor. The fixture registers a factory for that dialog; when a
// cart opens it, the dialog logs the operation and the lines it was given, then takes its outcome
// from a queue. A test queues answers, selects rows, calls a handler and compares the log, the
// list and the document's detail. The registration is shared state that refers back to the
// fixture, so it has to be undone at teardown.
constexpr long kComanda = 701;

// The factory builds a new editor at each opening, so the answers and the log live in the fixture
// and are reached through pointers. Both must be set before any call, because the methods use them
// unchecked.
struct SEditore : IDlgVoceDocumento {
    std::deque<std::pair<bool, std::vector<V>>>* risposte = nullptr;
    QStringList* registro = nullptr;
    std::vector<V> righe;
    void SetOperation(EDorvoWindowOperation op) override { *registro << QStringLiteral("op %1").arg(op); }
    void SetIdModulo(int) override {}
    void SetCausale(const CDomainCausaleMagazzino*) override {}
    void SetIdSocieta(long) override {}
    void SetAzienda(const CDomainAzienda*) override {}
    void SetCodice(const QString&) override {}
    void LockSelezCodArticolo(int) override {}
    void FromDomainToDialog(const CDomainVoceDocumento*) override {}
    // Logs the descriptions joined by commas, which shows exactly which group of lines the cart
    // handed over.
    bool SetRighe(const CDomainDettaglioDocumento* set) override {
        QStringList d;
        for (int i = 0; i < set->GetSize(); ++i)
            d << set->GetAt(i)->Get_DESCRIZIONE();
        *registro << QStringLiteral("righe ") + d.join(u',');
        return true;
    }
    int DoModal() override {
        // With nothing queued the dialog counts as cancelled, which also keeps front() from being
        // called on an empty deque.
        if (risposte->empty())
            return IDCANCEL;
        // The binding holds a copy of the pair, so the lines survive pop_front().
        auto [ok, nuove] = risposte->front();
        risposte->pop_front();
        righe = nuove;
        return ok ? IDOK : IDCANCEL;
    }
    // Adds the scripted lines to whatever the set already holds; nothing is cleared here.
    void GetRighe(CDomainDettaglioDocumento& set) override {
        for (const V& v : righe)
            set.Add(&v, false);
    }
};

class RestaurantCarts : public DocumentPanesFixture {
protected:
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        societaAlfa(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        causal(kComanda, "", "");
        // The lambda captures the fixture, so it must not stay registered after the test.
        R::Register(R::eComanda, [this](QWidget*, CDatabase*) {
            auto e = std::make_unique<SEditore>();
            e->risposte = &m_risposte;
            e->registro = &m_registro;
            return e;
        });
    }
    void TearDown() override {
        // The cart is destroyed first, while the registration, the logged user, the clock and the
        // base fixture are still in place.
        m_carrello.reset();
        // An empty function replaces the factory, whose captured pointer would otherwise dangle in
        // the next test.
        R::Register(R::eComanda, {});
        CLoggedUser::Reset();
        CClock::Reset();
        DocumentPanesFixture::TearDown();
    }
    // A dish ("A") or a variant line ("V"), named by its description.
    V riga(const char* tipo, const char* nome, const char* quantita = "1") {
        // Only the first letter of the type is looked at: a dish passes its name as first
        // argument, a variant an empty text.
        V v = line(*tipo == 'A' ? nome : "", quantita, "5");
        v.Set_TIPO(QString::fromLatin1(tipo));
        v.Set_DESCRIZIONE(QString::fromLatin1(nome));
        return v;
    }
    // The cast holds because the cart was just created as a T. The fixture keeps ownership for
    // righe() and seleziona(); a second call destroys the earlier cart and leaves its reference
    // dangling.
    template <class T> T& apri(CDomainDocumento* d) {
        m_carrello = carrelloAperto<T>(d);
        return static_cast<T&>(*m_carrello);
    }
    // Reads the descriptions in column 1 from the list, not from the document, so a test has to
    // compare the two separately. A cart must be open.
    std::string righe() const {
        QStringList out;
        for (int i = 0; i < m_carrello->m_List->GetItemCount(); ++i)
            out << m_carrello->m_List->GetItemText(i, 1);
        return out.join(u' ').toStdString();
    }
    // The earlier selection is dropped first, so a command acts on the rows named here and not on
    // leftovers.
    void seleziona(std::initializer_list<int> rows) {
        m_carrello->m_List->UnselectAllItems();
        for (int r : rows)
            m_carrello->m_List->SelectItem(r, false);
    }

    std::unique_ptr<CChildDlgCarrello> m_carrello;
    // One pair for each expected opening, used from the front: whether OK is pressed, and the
    // lines the editor then returns.
    std::deque<std::pair<bool, std::vector<V>>> m_risposte;
    QStringList m_registro;
};

TEST_F(RestaurantCarts, DishesAreDeletedEditedAndShownWithTheirVariants) {
    // Two groups: rows 0 to 2 are Pizza with its variants, rows 3 and 4 Birra with its own.
    auto d = document(kComanda, {riga("A", "Pizza"), riga("V", "+funghi"), riga("V", "-aglio"),
                                 riga("A", "Birra"), riga("V", "media")});
    auto& c = apri<CChildDlgCarrelloComanda>(d.get());
    // Columns: code, description, unit, quantity, price with VAT and type in view.
    ASSERT_EQ(c.m_List->GetColumnCount(), 24);
    QStringList visibili;
    for (int i = 0; i < 24; ++i)
        if (c.m_List->GetColumnVisible(i))
            visibili << QString::number(i);
    EXPECT_EQ(visibili.join(u',').toStdString(), "0,1,2,4,10,22");
    EXPECT_TRUE(c.m_btnMuoviPrimo->isHidden());
    EXPECT_TRUE(c.m_editTotale->isHidden());
    EXPECT_TRUE(c.m_List->font().bold());
    // The quantity shows whole in the list's large font, two whole digits and three decimals too.
    for (const QString& quantita : {c.m_List->GetDisplayText(0, 4), QStringLiteral("20,000")})
        EXPECT_LE(QFontMetrics(c.m_List->font()).horizontalAdvance(quantita) + CWindowFit::kCellTextRoom,
                  c.m_List->GetColumnWidth(4))
            << quantita.toStdString();

    // Editing a variant line opens its whole dish; OK replaces exactly that group.
    seleziona({2});
    // Row 2 is "-aglio", inside the Pizza group. Three lines give way to two, so the document goes
    // from 5 lines to 4.
    m_risposte.push_back({true, {riga("A", "Pizza2"), riga("V", "+olive")}});
    c.OnCarrelloModifica();
    EXPECT_EQ(m_registro.join(u';').toStdString(), "op 2;righe Pizza,+funghi,-aglio");
    EXPECT_EQ(righe(), "Pizza2 +olive Birra media");
    EXPECT_EQ(d->Get_DETTAGLIO()->GetSize(), 4);
    // Cancel changes nothing; showing opens the group in view mode.
    m_registro.clear();
    // After the replacement row 3 is "media", the variant of Birra.
    seleziona({3});
    m_risposte.push_back({false, {}});
    c.OnCarrelloModifica();
    c.OnCarrelloMostra();
    EXPECT_EQ(m_registro.join(u';').toStdString(), "op 2;righe Birra,media;op 3;righe Birra,media");
    EXPECT_EQ(righe(), "Pizza2 +olive Birra media");

    // A variant alone leaves the dish; a dish goes with its variants.
    seleziona({1});
    // The answer is queued before the command, because the question is met while the handler runs.
    m_boxes.Answer(IDYES);
    c.OnCarrelloElimina();
    EXPECT_EQ(righe(), "Pizza2 Birra media");
    // With "+olive" gone, row 1 is now the dish Birra, so "media" must go with it.
    seleziona({1});
    m_boxes.Answer(IDYES);
    c.OnCarrelloElimina();
    EXPECT_EQ(righe(), "Pizza2");
    ASSERT_EQ(d->Get_DETTAGLIO()->GetSize(), 1);
    EXPECT_EQ(d->Get_DETTAGLIO()->GetAt(0)->Get_DESCRIZIONE().toStdString(), "Pizza2");
}

TEST_F(RestaurantCarts, PiecesPerPackMultiplyAtLeastOnce) {
    setting("magazzino/vendita/confezione", "1");
    V vuoto = riga("A", "Pizza");
    // An empty value must count as 1, while "2" gives 2. The total above zero confirms that the
    // empty one does not wipe out the amount.
    vuoto.Set_PZ_X_CONF("");
    V due = riga("A", "Birra");
    due.Set_PZ_X_CONF("2");
    auto d = document(kComanda, {vuoto, due});
    auto& c = apri<CChildDlgCarrelloComanda>(d.get());
    c.FromDialogToDomain();
    EXPECT_EQ(d->Get_DETTAGLIO()->GetAt(0)->Get_MOLTIPLICATORE_QTA(), 1);
    EXPECT_EQ(d->Get_DETTAGLIO()->GetAt(1)->Get_MOLTIPLICATORE_QTA(), 2);
    EXPECT_GT(d->Get_DETTAGLIO()->GetAt(0)->Get_TOTALE_IMPORTO(), Decimal(0));
}

TEST_F(RestaurantCarts, TheReversalTakesOnlyTypedQuantitiesUpToTheOrderedOnes) {
    V pizza = riga("A", "Pizza", "3");
    // Starts at 1 so that the 0 expected at the end shows the reversal line does not carry it
    // over.
    pizza.Set_QUANTITA_EVASA(dec("1"));
    auto d = document(kComanda, {pizza, riga("V", "+funghi", "1"), riga("A", "Birra", "2")});
    auto& c = apri<CChildDlgCarrelloStornoComanda>(d.get());
    // One column more than the order cart: the typed quantity sits at 4 and pushes the ordered one
    // to 5.
    ASSERT_EQ(c.m_List->GetColumnCount(), 25);
    EXPECT_EQ(c.m_List->GetItemBkColor(1, 4), RGB(213, 249, 4));
    EXPECT_EQ(c.m_List->GetItemText(0, 4).toStdString(), "");
    // Only the "Storno" column edits.
    EXPECT_EQ(c.m_List->EditItemText(0, 5, "1"), 0);
    EXPECT_EQ(c.m_List->GetItemText(0, 5).toStdString(), "3.000");
    // Above the ordered quantity: refused, with the reason.
    m_boxes.Clear();
    c.m_List->EditItemText(0, 4, "4");
    EXPECT_EQ(m_boxes.LastText().toStdString(), "Quantità da stornare superiore alla quantità ordinata.");
    EXPECT_EQ(c.m_List->GetItemText(0, 4).toStdString(), "");
    c.m_List->EditItemText(0, 4, "2");
    // A typed 0 and the blank cell of Birra both leave their line out, so of three lines only
    // Pizza remains, with the typed 2 instead of 3.
    c.m_List->EditItemText(1, 4, "0");
    c.FromDialogToDomain();
    ASSERT_EQ(d->Get_DETTAGLIO()->GetSize(), 1);
    const CDomainVoceDocumento* s = d->Get_DETTAGLIO()->GetAt(0);
    EXPECT_EQ(s->Get_DESCRIZIONE().toStdString(), "Pizza");
    EXPECT_EQ(txt(s->Get_QUANTITA()), "2");
    EXPECT_EQ(txt(s->Get_QUANTITA_EVASA()), "0");

    // F2, F3, F6, F7 do nothing; F4 shows the group; a double click opens no editor.
    seleziona({1});
    // A command that opened the editor would leave an entry in the log; the row count at the end
    // shows that nothing was added or deleted either.
    for (UINT id : {UINT(CChildDlgCarrello::IDC_AGGIUNGI), UINT(CChildDlgCarrello::IDC_MODIFICA),
                    UINT(CChildDlgCarrello::IDC_ELIMINA), UINT(CChildDlgCarrello::IDC_CARRELLO)})
        c.OnCommand(id);
    c.OnListaDoppioClick();
    EXPECT_TRUE(m_registro.isEmpty()) << m_registro.join(u';').toStdString();
    c.OnCommand(CChildDlgCarrello::IDC_MOSTRA);
    EXPECT_EQ(m_registro.join(u';').toStdString(), "op 3;righe Pizza,+funghi");
    EXPECT_EQ(c.m_List->GetItemCount(), 3);
}

} // namespace restaurant_carts_test
