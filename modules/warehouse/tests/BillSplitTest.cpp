// The bill splits' arithmetic on plain values (equal shares with the remainder on the last,
// what a diner pays of the rows) and the equal-split dialog.
#include "DocumentPanesFixture.h"
#include "LineEditorTestHelpers.h"
#include "partners/tests/WhenShown.h"

#include "data/warehouse/DomainRounding.h"
#include "warehouse/counter/CDlgRipartizioneConto.h"
#include "warehouse/counter/RipartizioneConto.h"

#include <QComboBox>
#include <QLineEdit>

namespace bill_split_test {

using namespace document_panes_test;
namespace R = RipartizioneConto;

TEST(BillSplitArithmetic, EqualPartsAddUpToTheBillWithTheRemainderOnTheLast) {
    const struct Case {
        const char* totale;
        int n;
        const char* parti;
    } cases[] = {
        {"100", 3, "33.33 33.33 33.34"}, {"100", 1, "100"},
        {"10", 4, "2.5 2.5 2.5 2.5"},    {"0.05", 3, "0.02 0.02 0.01"},
        {"-10", 3, "-3.33 -3.33 -3.34"}, {"7.01", 2, "3.51 3.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.totale);
        QStringList parti;
        Decimal somma(0);
        for (int i = 1; i <= c.n; ++i) {
            const Decimal q = R::QuotaParte(dec(c.totale), c.n, i, 2);
            somma += q;
            parti << QString::fromStdString(txt(q));
        }
        EXPECT_EQ(parti.join(u' ').toStdString(), c.parti);
        EXPECT_EQ(txt(somma), txt(dec(c.totale)));
    }
    // One is the lowest count accepted and yields the whole bill; zero would leave the share with
    // nothing to divide by.
    EXPECT_FALSE(R::NumeroContiValido(0));
    EXPECT_FALSE(R::NumeroContiValido(-2));
    EXPECT_TRUE(R::NumeroContiValido(1));
}

TEST(BillSplitArithmetic, ADinerPaysHisQuantitiesWithTheirVariantsAndTheService) {
    auto riga = [](char tipo, const char* dividi, const char* prezzo, bool servizio = false,
                   bool info5 = false) {
        R::SRiga r;
        r.tipo = QChar::fromLatin1(tipo);
        r.dividi = dec(dividi);
        r.prezzoIvato = dec(prezzo);
        r.servizio = servizio;
        r.info5 = info5;
        return r;
    };
    // Service 1 x 3; pizza 2 x 8 with two variants at 1 and 0.5 (2 each); a note; a beer not
    // paid by this diner; its own "B" line with INFO5 adds its split quantity to the beer's 0.
    const std::vector<R::SRiga> righe = {
        riga('B', "1", "3", true), riga('A', "2", "8"),
        riga('B', "0", "1"),       riga('B', "0", "0.5"),
        riga('R', "5", "100"),     riga('A', "0", "4"),
        riga('B', "0", "2"),       riga('B', "1", "1.5", false, true),
    };
    // One entry per row, in row order. A "B" row with no quantity of its own follows the "A" row
    // above it: both pizza variants count 2, the beer's variant 0. The "R" row counts 0 although
    // it carries 5.
    QStringList quantita;
    for (const Decimal& q : R::QuantitaPagate(righe))
        quantita << QString::fromStdString(txt(q));
    EXPECT_EQ(quantita.join(u' ').toStdString(), "1 2 2 2 0 0 0 1");
    const R::STotali t = R::Totali(righe);
    EXPECT_EQ(txt(t.totale), "23.5"); // 3 + 16 + 2 + 1 + 1.5
    EXPECT_EQ(txt(t.pezzi), "8");     // 1 + 2 + 2 + 2 + 1
    EXPECT_EQ(txt(R::Totali({}).totale), "0");
}

class BillSplitDialog : public DocumentPanesFixture {};

TEST_F(BillSplitDialog, ThePartFollowsTheNumberAndBelowOneBillOkIsRefused) {
    CDlgRipartizioneConto d(&m_host, &db());
    d.SetTotale(dec("100"));
    std::string iniziale, dopoTre, dicituraSi;
    bool dicituraNoAttiva = true, apertoConZero = false;
    // The callback runs while DoModal blocks, so it is registered first and has to close the
    // dialog itself. It stores what it sees, and the checks follow once the dialog has ended.
    whenShown<CDlgRipartizioneConto>([&](CDlgRipartizioneConto* f) {
        iniziale = f->m_editNumeroConti->text().toStdString() + " " + txt(f->GetImporto()) + " " +
                   f->m_cmbPastoCompleto->currentText().toStdString();
        dicituraSi = f->m_editDicitura->isEnabled() ? f->m_editDicitura->text().toStdString() : "";
        f->m_editNumeroConti->setText(QStringLiteral("0"));
        // Emptied just before the refused OK, so the single message counted later belongs to the
        // zero.
        m_boxes.Clear();
        click(f, IDOK);
        apertoConZero = f->isVisible();
        f->m_editNumeroConti->setText(QStringLiteral("3"));
        // The amount is not cut to cents: 100 / 3 still has four decimals to show here, 33.3333
        // and not 33.33.
        dopoTre = txt(Rounded(f->GetImporto(), 4));
        // The second entry stands for no complete meal: it disables the wording field and makes
        // GetPastoCompleto return 0.
        line_editor_test_helpers::scegli(f->m_cmbPastoCompleto, 1);
        dicituraNoAttiva = f->m_editDicitura->isEnabled();
        click(f, IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(iniziale, "2 50 SI");
    EXPECT_EQ(dicituraSi, "PASTO COMPLETO");
    EXPECT_TRUE(apertoConZero);
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(), R::TestoNumeroContiNonValido());
    EXPECT_EQ(dopoTre, "33.3333");
    EXPECT_FALSE(dicituraNoAttiva);
    EXPECT_EQ(d.GetNumeroConti(), 3);
    EXPECT_EQ(d.GetPastoCompleto(), 0);
}

} // namespace bill_split_test
