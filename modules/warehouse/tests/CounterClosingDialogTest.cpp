// The closing dialog of a counter sale on real widgets: what paid, change and discount become,
// which payments OK hands back and what it refuses.
#include "CounterFixture.h"

#include "warehouse/counter/CDlgChiusuraVendita.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <QScrollBar>
#include <functional>

namespace counter_closing_dialog_test {

using counter_test::dec;

class CounterClosingDialog : public counter_test::CounterFixture {
protected:
    void SetUp() override {
        CounterFixture::SetUp();
        // Listed by description: CARTA (row 0), CONTANTI (row 1, type 1: the change is booked on
        // it); BONIFICO is no counter type.
        sql("DELETE FROM TIPO_PAGAMENTO");
        sql("INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE, F_BANCO) VALUES (1, 'CONTANTI', 1)");
        sql("INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE, F_BANCO, F_TIPO_STAMPA_BANCO) VALUES (92, 'CARTA', 1, 3)");
        sql("INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE, F_BANCO) VALUES (93, 'BONIFICO', 0)");
    }
    static QString payments(CDlgChiusuraVendita& d) {
        QStringList out;
        for (const CDomainPagamentoBanco& p : d.GetPagamento().GetPagamenti())
            out << QStringLiteral("%1:%2").arg(p.Get_ID_TIPO_PAGAMENTO()).arg(p.Get_VALORE().ToString2(127, false));
        return out.join(';');
    }
};

TEST_F(CounterClosingDialog, PaymentsChangeAndRefusals) {
    const QString zero = QStringLiteral("ATTENZIONE!\n\nIl totale PAGATO è UGUALE a ZERO.\n\nSicuri di voler continuare?");
    const QString minore = QStringLiteral("ATTENZIONE!\n\nIl totale pagato è MINORE del totale da pagare.");
    const QString nessunaStampa = QStringLiteral("ATTENZIONE!\n\nSelezionare il tipo di stampa della vendita.");
    using Act = std::function<void(CDlgChiusuraVendita&)>;
    auto edit = [](int row, const char* text) {
        return [row, text](CDlgChiusuraVendita& d) { d.m_List->EditItemText(row, 1, QString::fromLatin1(text)); };
    };
    auto uncheck = [](int row) {
        return [row](CDlgChiusuraVendita& d) {
            d.m_List->SetCheck(row, 0);
            d.OnListCheckChanged(d.m_List, row, 0);
        };
    };
    auto discount = [](const char* value) {
        return [value](CDlgChiusuraVendita& d) {
            d.m_editSconto->Set_Number(dec(value));
            d.OnChangeChiuvendSconto();
        };
    };
    const struct {
        const char* name;
        const char* settings; // "key=value" pairs split by ';'
        long preset;
        const char* total;
        int print;
        std::vector<Act> acts;
        int answer;
        bool accepted;
        QString message;
        const char* paid;
        const char* change;
        const char* payments;
        int printChosen;
    } cases[] = {
        {"cash, exact", "", 1, "42.30", 1, {}, 0, true, {}, "42.3", "0", "1:42.30", 1},
        // Nothing to pay: accepted at once, no payment.
        {"total zero", "", -1, "0", 0, {}, 0, true, {}, "0", "0", "", 0},
        // A preset type that is no counter type carries nothing: nothing paid is asked.
        {"preset not a counter type", "", 93, "10", 0, {}, IDYES, true, zero, "0", "0", "", 0},
        // The change nets the cash row: one row a payment type.
        {"cash with change", "", 1, "42.30", 1, {edit(1, "50")}, 0, true, {}, "50", "7.7", "1:42.30", 1},
        {"card with change, no cash", "", -1, "42.30", 1, {edit(0, "50")}, 0, true, {}, "50", "7.7",
         "92:50.00;1:-7.70", 1},
        {"card and cash with change", "", -1, "42.30", 0, {edit(0, "40"), edit(1, "5")}, 0, true, {}, "45",
         "2.7", "92:40.00;1:2.30", 0},
        // An unchecked row is neither paid nor a payment.
        {"unchecked row", "", 1, "42.30", 1, {edit(0, "10"), uncheck(0)}, 0, true, {}, "42.3", "0", "1:42.30", 1},
        {"row edited to zero", "", 1, "10", 1, {edit(0, "4"), edit(0, "0")}, IDYES, true, {}, "10", "0",
         "1:10.00", 1},
        // The preset type's print type is proposed.
        {"card preset proposes its print", "", 92, "10", 1, {}, 0, true, {}, "10", "0", "92:10.00", 3},
        {"no print type", "", -1, "10", -1, {edit(1, "10")}, 0, false, nessunaStampa, "10", "0", "", -1},
        {"paid zero, answered no", "", -1, "10", 0, {}, IDNO, false, zero, "0", "0", "", 0},
        {"paid zero, answered yes", "", -1, "10", 0, {}, IDYES, true, zero, "0", "0", "", 0},
        {"underpaid", "", -1, "10", 0, {edit(1, "5")}, 0, false, minore, "5", "0", "", 0},
        {"underpaid allowed", "default/banco/chiusura_vendita/pagato_minore_dovuto=1", -1, "10", 0,
         {edit(1, "5")}, 0, true, {}, "5", "0", "1:5.00", 0},
        {"change not computed", "default/banco/chiusura_vendita/disabilita_calcolo_resto=1", 1, "42.30", 0,
         {edit(1, "50")}, 0, true, {}, "50", "0", "1:50.00", 0},
        {"discount 150 refused", "default/banco/scontoextra=1", 1, "42.30", 0, {discount("150")}, 0, false,
         QStringLiteral("ATTENZIONE!\n\nLo sconto (150,00%) non ha un valore compreso tra 0% e 100%."), "42.3",
         "63.45", "", 0},
        {"discount 10", "default/banco/scontoextra=1", 1, "42.30", 0, {discount("10")}, 0, true, {}, "42.3",
         "4.23", "1:38.07", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM CONFIGURAZIONE WHERE CHIAVE LIKE 'default/banco/%'");
        for (const QString& kv : QString::fromLatin1(c.settings).split(';', Qt::SkipEmptyParts))
            setting(kv.section('=', 0, 0).toLatin1().constData(), kv.section('=', 1));
        m_boxes.Clear();
        if (c.answer)
            m_boxes.Answer(c.answer);
        CDlgChiusuraVendita d(&m_host, &db());
        if (c.preset > 0)
            d.SetIdTipoPagamento(c.preset);
        d.EnableEmettiScontrino(true);
        d.EnableStampaRicevuta(true);
        d.SetTotale(dec(c.total));
        d.SetTipoStampaDocumento(c.print);
        d.show();
        ASSERT_EQ(d.m_List->GetItemCount(), 2);
        for (const Act& a : c.acts)
            a(d);
        EXPECT_EQ(d.m_editPagato->Get_Number(), dec(c.paid));
        EXPECT_EQ(d.m_editResto->Get_Number(), dec(c.change));
        EXPECT_EQ(d.OnEventOK(), c.accepted);
        EXPECT_EQ(m_boxes.Count() ? m_boxes.LastText() : QString(), c.message);
        EXPECT_EQ(payments(d), QString::fromLatin1(c.payments));
        EXPECT_EQ(d.GetTipoStampaDocumento(), c.printChosen);
        d.hide();
    }
}

// Without a fiscal receipt possible the proposed receipt becomes no print, and its button is
// pressed and disabled; a print button's click chooses.
TEST_F(CounterClosingDialog, PrintButtons) {
    CDlgChiusuraVendita d(&m_host, &db());
    d.EnableEmettiScontrino(false);
    d.SetTotale(dec("5"));
    d.SetTipoStampaDocumento(1);
    d.show();
    EXPECT_EQ(d.GetTipoStampaDocumento(), 0);
    EXPECT_FALSE(d.m_btnScontrino->isEnabled());
    EXPECT_TRUE(d.m_btnNonStampare->isChecked());
    d.m_btnStampa->click();
    EXPECT_EQ(d.GetTipoStampaDocumento(), 3);
    EXPECT_TRUE(d.m_btnStampa->isChecked());
    EXPECT_FALSE(d.m_btnNonStampare->isChecked());
}

// The payment names show whole in the list's large font, the longest shipped one too.
TEST_F(CounterClosingDialog, PaymentNamesShowWhole) {
    sql("INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE, F_BANCO) VALUES (2, 'CARTA DI CREDITO', 1)");
    CDlgChiusuraVendita d(&m_host, &db());
    d.SetTotale(dec("5"));
    d.show();
    QApplication::processEvents();
    ASSERT_EQ(d.m_List->GetItemCount(), 3);
    const QFontMetrics fm(d.m_List->font());
    for (int row = 0; row < d.m_List->GetItemCount(); ++row) {
        const QString nome = d.m_List->GetItemText(row, CDlgChiusuraVendita::eColPagamento);
        // the text, its margins and the row's check box
        EXPECT_LE(fm.horizontalAdvance(nome) + 8 + d.m_List->GetRowHeight(),
                  d.m_List->GetColumnWidth(CDlgChiusuraVendita::eColPagamento))
            << nome.toStdString();
    }
}

// At the size the dialog opens with, the amounts show beside the longest payment name: every
// "Valore" cell, and its text, inside the list's visible part, and no scroll bar across.
TEST_F(CounterClosingDialog, AmountsInSightAtItsSize) {
    sql("INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE, F_BANCO) VALUES (2, 'CARTA DI CREDITO', 1)");
    CDlgChiusuraVendita d(&m_host, &db());
    d.SetIdTipoPagamento(1);
    d.SetTotale(dec("42"));
    d.show();
    QApplication::processEvents();
    ASSERT_EQ(d.m_List->GetItemCount(), 3);
    EXPECT_FALSE(d.m_List->horizontalScrollBar()->isVisible());
    const QRect viewport = d.m_List->viewport()->rect();
    const QFontMetrics fm(d.m_List->font());
    QStringList amounts;
    for (int row = 0; row < d.m_List->GetItemCount(); ++row) {
        const QModelIndex cell = d.m_List->model()->index(row, CDlgChiusuraVendita::eColValore);
        const QString shown = cell.data().toString();
        amounts << shown;
        const QRect rect = d.m_List->visualRect(cell);
        EXPECT_TRUE(viewport.contains(rect)) << shown.toStdString();
        EXPECT_LE(fm.horizontalAdvance(shown) + 8, rect.width()) << shown.toStdString();
    }
    EXPECT_EQ(amounts.join(QLatin1Char('|')), QStringLiteral("0,00|0,00|42,00"));
}

} // namespace counter_closing_dialog_test
