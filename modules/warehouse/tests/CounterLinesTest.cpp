// Sale lines at the counter: articles and groups from the code field, returns, the sale on
// group with its typed price, promotions with their discount rows, the article pick and the
// customer display; on the test screen, offscreen, sounds recorded.
#include "CounterFixture.h"

#include "devices/tools/CVfdSimulator.h"
#include "framework/messages/CPPMSGBOXPARAMS.h"
#include "platform/CRegistry.h"
#include "platform/testing/HangLimit.h"
#include "warehouse/articles/IDlgListaArticoli.h"
#include "warehouse/documents/CProcessMagazzino.h"

#include <QCheckBox>
#include <QThread>

namespace counter_lines_test {

using namespace counter_test;

class CounterLines : public CounterFixture {
protected:
    static QString stato(CTestDesk& d) {
        return static_cast<QLineEdit*>(d.GetDlgItem(CChildDesk::IDC_STATO))->text();
    }
    // "description|net|gross" of the discount rows, top first.
    static QStringList sconti(CTestDesk& d) {
        QStringList out;
        for (const QString& r : d.Righe()) {
            const QStringList c = r.split('|');
            if (c[cScontoPromo] == "1")
                out << c[cDescrizione] + "|" + c[cPrezzo] + "|" + c[cPrezzoIvato];
        }
        return out;
    }
    static void quantity(CTestDesk& d, const char* q) {
        d.GetEditCodice()->setFocus();
        d.GetEditCodice()->setText(q);
        QTest::keyClick(d.GetEditCodice(), '*');
    }
};

// An unknown article or group beeps, says so in a box that counts down 15 s, empties the code
// field and adds nothing.
TEST_F(CounterLines, UnknownCodesAddNothing) {
    sql("INSERT INTO GRUPPO (ID, DESCRIZIONE) VALUES ('G''1', 'Frutta')");
    auto d = desk();
    for (bool group : {false, true}) {
        static_cast<QCheckBox*>(d->GetDlgItem(CChildDesk::IDC_VENDITA_SU))->setChecked(group);
        m_boxes.Clear();
        m_sounds.clear();
        scan(*d, "Z'Z");
        EXPECT_EQ(d->GetLista().GetItemCount(), 0);
        EXPECT_EQ(d->GetEditCodice()->text(), "");
        EXPECT_EQ(m_sounds, QStringList({"beep 576/256"}));
        ASSERT_EQ(m_boxes.Count(), 1);
        EXPECT_EQ(m_boxes.LastText(), group ? "ATTENZIONE!\n\nIl gruppo non è presente in anagrafica."
                                            : "ATTENZIONE!\n\nL'articolo non è presente in anagrafica.");
        const auto* p = std::any_cast<CPPMSGBOXPARAMS>(&m_boxes.Requests().last().details);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->nTimeoutSeconds, 15);
        EXPECT_EQ(p->dwStyle & MB_ICONMASK, MB_ICONERROR);
    }
}

// A scan adds the article on top with the right beep; after a closed sale it starts a new sale;
// a return cannot be the first line, also not of the sale a closed screen starts.
TEST_F(CounterLines, ScansAddLinesAndReturnsNeverOpenASale) {
    auto d = desk();
    const QString reso = "ATTENZIONE!!\n\nImpossibile specificare un reso come primo elemento di una vendita";
    quantity(*d, "-1");
    scan(*d, "A");
    EXPECT_EQ(texts(), QStringList({reso}));
    EXPECT_EQ(d->GetLista().GetItemCount(), 0);
    EXPECT_EQ(d->GetEditQuantita()->Get_Number(), Decimal(0));

    m_sounds.clear();
    scan(*d, "8001");
    scan(*d, "C");
    EXPECT_EQ(m_sounds, QStringList({"beep 2304/80", "beep 2304/80"}));
    ASSERT_EQ(d->Righe().size(), 2);
    EXPECT_TRUE(d->Righe()[0].startsWith("C|Riso|1|10|10|A|0|"));
    EXPECT_TRUE(d->Righe()[1].startsWith("A|Pasta|1|5|5|A|0|"));
    EXPECT_EQ(d->GetEditTotale()->Get_Number(), dec("15"));
    EXPECT_EQ(d->GetLista().GetNextItem(-1, LVNI_SELECTED), 0);

    // Closed: the next scan is the first line of a new sale.
    d->SetStato(CChildDesk::eStatusChiuso);
    scan(*d, "C");
    EXPECT_EQ(d->Righe().size(), 1);
    EXPECT_EQ(stato(*d), "PRONTO");
    // Closed again: a return scanned now is refused once the new sale has started.
    d->SetStato(CChildDesk::eStatusChiuso);
    m_boxes.Clear();
    quantity(*d, "-2");
    scan(*d, "A");
    EXPECT_EQ(texts(), QStringList({reso}));
    EXPECT_EQ(d->GetLista().GetItemCount(), 0);
    // Later in a sale a return is a line like any other.
    scan(*d, "A");
    quantity(*d, "-1");
    scan(*d, "A");
    EXPECT_TRUE(d->Righe()[0].startsWith("A|Pasta|-1|"));
}

// A sale on group: the group's line waits for its price, typed with VAT and split by the line's
// rate; the mode ends with it.
TEST_F(CounterLines, ASaleOnGroupTakesTheTypedPrice) {
    sql("INSERT INTO GRUPPO (ID, DESCRIZIONE) VALUES ('G''1', 'Frutta')");
    auto d = desk();
    auto* su = static_cast<QCheckBox*>(d->GetDlgItem(CChildDesk::IDC_VENDITA_SU));
    su->setChecked(true);
    quantity(*d, "2");
    scan(*d, "G'1");
    EXPECT_FALSE(d->GetEditPrezzo()->isReadOnly());
    EXPECT_EQ(d->GetEditDescrizione()->text(), "Frutta");
    EXPECT_EQ(d->GetLista().GetItemCount(), 0);
    d->GetEditPrezzo()->setFocus();
    d->GetEditPrezzo()->setText("12,20");
    QTest::keyClick(d->GetEditPrezzo(), Qt::Key_Return);
    ASSERT_EQ(d->Righe().size(), 1);
    EXPECT_TRUE(d->Righe()[0].startsWith("|Frutta|2|12.2|10|B|0|")) << d->Righe()[0].toStdString();
    EXPECT_EQ(d->m_voce.Get_INFO5(), "");
    EXPECT_FALSE(su->isChecked());
    EXPECT_TRUE(d->GetEditPrezzo()->isReadOnly());
    EXPECT_EQ(d->GetEditTotale()->Get_Number(), dec("24.4"));
}

// The promotion cases: a discount row above the article's row each time the booked quantity
// reaches the promotion's, per article or over all the articles of a subtotal promotion.
TEST_F(CounterLines, PromotionsAddTheirDiscountRows) {
    const struct {
        const char* name;
        int type;
        const char* m;
        const char* extra;
        const char* values;
        int subtotal;
        QList<QPair<const char*, const char*>> scans; // quantity, code
        QStringList discounts;
        const char* residue; // booked towards the next trigger of the last article
    } cases[] = {
        {"fixed price, 1+1+1",
         0,
         "3",
         "PREZZO_PROMOZIONE",
         "'4'",
         0,
         {{"1", "A"}, {"1", "A"}, {"1", "A"}},
         {"PROMO|-3|-3"},
         "3"},
        {"fixed price, 7 at once", 0, "3", "PREZZO_PROMOZIONE", "'4'", 0, {{"7", "A"}}, {"PROMO|-6|-6"}, "2"},
        {"subtotal over two articles",
         1,
         "3",
         "SCONTO_1_PROMOZIONE",
         "'10'",
         1,
         {{"2", "A"}, {"1", "C"}},
         {"PROMO|-2|-2"},
         "3"},
        {"per article, two articles",
         1,
         "3",
         "SCONTO_1_PROMOZIONE",
         "'10'",
         0,
         {{"2", "A"}, {"1", "C"}},
         {},
         "2"},
        {"3x2 goods",
         2,
         "3",
         "MXN_PARTE_N",
         "'2'",
         0,
         {{"1", "B"}, {"1", "B"}, {"1", "B"}},
         {"PROMO|-10|-12.2"},
         "3"},
        // 2.00 off "IVA INCLUSA" (the default): 2.00 with VAT, 1.64 without.
        {"amount", 3, "2", "SCONTO_EURO", "'2'", 0, {{"1", "B"}, {"1", "B"}}, {"PROMO|-1.64|-2"}, "2"},
    };
    long id = 0;
    for (const auto& c : cases) {
        ++id;
        sql("DELETE FROM ARTICOLO_PROMOZIONE");
        sql("DELETE FROM PROMOZIONE");
        promotion(id, c.type, c.m, {"A", "B", "C"}, c.extra, c.values, c.subtotal);
        auto d = desk();
        for (const auto& s : c.scans) {
            quantity(*d, s.first);
            scan(*d, s.second);
        }
        EXPECT_EQ(sconti(*d), c.discounts) << c.name;
        const QStringList rows = d->Righe();
        if (!c.discounts.isEmpty()) {
            // The discount row on top, the green article row below it, both with the promotion.
            EXPECT_TRUE(rows[0].endsWith(QStringLiteral("|B|%1|1").arg(id))) << c.name;
            EXPECT_TRUE(rows[1].endsWith(QStringLiteral("|A|%1|").arg(id))) << c.name;
            EXPECT_EQ(d->GetLista().GetItemBkColor(1, 0), CChildDesk::kColorePromozione) << c.name;
            EXPECT_EQ(d->GetLista().GetItemBkColor(0, 0), CChildDesk::kColoreSconto) << c.name;
        }
        const QString last = QString::fromLatin1(c.scans.last().second);
        CDomainInfoPromozione info =
            c.subtotal ? d->GetPromozioniSubtotale().at(id) : d->GetPromozioniArticolo().at(id).at(last);
        EXPECT_EQ(CChildDesk::QuantitaResidua(info), dec(c.residue)) << c.name;
        EXPECT_EQ(m_boxes.Count(), 0) << c.name << m_boxes.LastText().toStdString();
    }
}

// A group line after a promoted article: the previous rows keep their promotion, the group's
// line has none.
TEST_F(CounterLines, AGroupLineAfterAPromotedArticleLeavesItsRowAlone) {
    sql("INSERT INTO GRUPPO (ID, DESCRIZIONE) VALUES ('G1', 'Frutta')");
    promotion(9, 0, "1", {"A"}, "PREZZO_PROMOZIONE", "'4'");
    auto d = desk();
    scan(*d, "A");
    ASSERT_EQ(d->Righe().size(), 2);
    static_cast<QCheckBox*>(d->GetDlgItem(CChildDesk::IDC_VENDITA_SU))->setChecked(true);
    scan(*d, "G1");
    d->GetEditPrezzo()->setFocus();
    d->GetEditPrezzo()->setText("3");
    QTest::keyClick(d->GetEditPrezzo(), Qt::Key_Return);
    const QStringList rows = d->Righe();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].endsWith("|B|0|")) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].endsWith("|B|9|1")) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].endsWith("|A|9|")) << rows[2].toStdString();
}

// The article list of the module picks an article; its EAN goes into the code field.
class CPickList : public IDlgListaArticoli {
public:
    CPickList(QWidget* parent, CDatabase* db, QString pick) : IDlgListaArticoli(0, parent, db) {
        m_strID = pick;
    }
    int DoModal() override {
        s_searches << m_strRicercaDescrizione;
        return m_strID.isEmpty() ? IDCANCEL : IDOK;
    }
    static inline QStringList s_searches;
};

TEST_F(CounterLines, PickingAnArticleScansItsEan) {
    QString pick;
    int released = 0;
    CPickList::s_searches.clear();
    CProcessMagazzino::RegisterListaArticoli(
        CProcessMagazzino::eListaArticoli,
        [&](QWidget* parent, CDatabase* database, int) { return new CPickList(parent, database, pick); },
        [&](IDlgListaArticoli* l) {
            ++released;
            delete l;
        });
    auto d = desk();
    static_cast<QCheckBox*>(d->GetDlgItem(CChildDesk::IDC_VENDITA_SU))->setChecked(true);
    d->ComandiProc(CChildDesk::ID_SELEZIONA_ARTICOLO);
    EXPECT_EQ(d->GetLista().GetItemCount(), 0);
    pick = "A";
    d->ComandiProc(CChildDesk::ID_SELEZIONA_ARTICOLO);
    // The description search too, with its text.
    pick = "C";
    d->GetEditDescrizione()->setFocus();
    d->GetEditDescrizione()->setText("ris");
    QTest::keyClick(d->GetEditDescrizione(), Qt::Key_Return);
    CProcessMagazzino::RegisterListaArticoli(CProcessMagazzino::eListaArticoli, {}, {});
    EXPECT_EQ(d->m_codici, QStringList({"8001", "8003"}));
    EXPECT_EQ(d->GetLista().GetItemCount(), 2);
    EXPECT_FALSE(static_cast<QCheckBox*>(d->GetDlgItem(CChildDesk::IDC_VENDITA_SU))->isChecked());
    EXPECT_EQ(released, 3);
    EXPECT_EQ(CPickList::s_searches, QStringList({"", "", "ris"}));
}

// The customer display: none, one that cannot be made or opened (said once, the sale goes on),
// and the pole display on its simulated line showing the article, then the total.
TEST_F(CounterLines, TheCustomerDisplayShowsTheSaleOrIsSaidMissingOnce) {
    const QString dispositivi = QStringLiteral("SOFTWARE\\Helmark\\Dispositivi");
    const struct {
        const char* name;
        const char* display;
        const char* parameters;
        QStringList messages;
    } cases[] = {
        {"none", "", "", {}},
        {"unknown model", "XYZ", "", {"Allocazione interfaccia customer display fallita!"}},
        {"port that cannot open", "VFD P07303", "COM9", {}},
    };
    CRegistry::WriteString(HKEY_LOCAL_MACHINE, dispositivi, "COM9", "/nonexistent/tty");
    for (const auto& c : cases) {
        sql("DELETE FROM POSTAZIONE");
        workstation("Cassa 1", m_key, QString(), c.display, c.parameters);
        m_boxes.Clear();
        auto d = desk();
        scan(*d, "A");
        scan(*d, "C");
        d->DisplayTotaleVenditaCustomerDisplay();
        EXPECT_EQ(d->GetLista().GetItemCount(), 2) << c.name;
        if (QString(c.name) == "port that cannot open")
            EXPECT_EQ(m_boxes.Count(), 1) << c.name;
        else
            EXPECT_EQ(texts(), c.messages) << c.name;
    }

    CVfdSimulator sim;
    QString error;
    ASSERT_TRUE(sim.StartPty(&error)) << error.toStdString();
    ASSERT_TRUE(CRegistry::WriteString(HKEY_LOCAL_MACHINE, dispositivi, "COM2", sim.SlavePath()));
    sql("DELETE FROM POSTAZIONE");
    workstation("Cassa 1", m_key, QString(), "VFD P07303", "COM2");
    m_boxes.Clear();
    {
        auto d = desk();
        ASSERT_NE(d->GetCustomerDisplay(), nullptr);
        scan(*d, "P");
        d->DisplayTotaleVenditaCustomerDisplay();
        WaitUntil([&] { return sim.Transcript().contains("TOTALE"); });
        const QByteArray t = sim.Transcript();
        const int article = t.indexOf("A|Pane");
        const int total = t.indexOf("TOTALE");
        EXPECT_GE(article, 0) << t.toStdString();
        EXPECT_GT(total, article) << t.toStdString();
        EXPECT_TRUE(t.contains("1,50")) << t.toStdString();
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    CRegistry::DeleteValue(HKEY_LOCAL_MACHINE, dispositivi, "COM2");
    CRegistry::DeleteValue(HKEY_LOCAL_MACHINE, dispositivi, "COM9");
}

} // namespace counter_lines_test
