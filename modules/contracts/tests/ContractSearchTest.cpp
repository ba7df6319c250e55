// The contract search as the program opens it: its filters (company always, the current year
// first, every typed value bound: a quote in the series, '%' and '_' in the description match
// themselves, a letter in a number refused naming the field), the form's insert with its
// mandatory fields and its amount, the totals following rows and selection, the delete.
#include "ContractsFixture.h"

#include "contracts/search/CChildTotaleContratti.h"
#include "contracts/search/CDlgContratto.h"
#include "controls/CDateEdit.h"
#include "controls/CDecimalCurrencyEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <functional>

namespace {

using V = CViewRicercaContratto;

// Adds to the common fixture a set of six contracts and the helpers with which the tests find rows
// and state totals.
class ContractSearch : public ContractsUi {
protected:
    // Each contract is there to be told apart by some filter. 904 is alone in 2025 and 905 alone
    // in kBeta, so both stay out of a default search. 902 and 903 lie on consecutive days, to test
    // the date limits. 906 holds 500X so that a search for 50% would find it too if the percent
    // sign worked as a wildcard; likewise PULIZIA_ would find 901 and 906 if the underscore did.
    void contracts() {
        contract(901, kAlfa, kRossi, "A", 1, "PULIZIA UFFICI", "2026-01-10", "100.00", kManutenzione,
                 kAttivo);
        contract(902, kAlfa, kBianchi, "B", 2, "NOLEGGIO 50% FOTOCOPIATRICE", "2026-06-15", "200.50",
                 kNoleggio, kChiuso);
        contract(903, kAlfa, kRossi, "'", 3, "ASSISTENZA L'UFFICIO", "2026-06-16", "300", kManutenzione,
                 kAttivo);
        contract(904, kAlfa, kRossi, "A", 4, "VECCHIO", "2025-05-05", "50", kManutenzione, kChiuso);
        contract(905, kBeta, kRossi, "A", 5, "BETA", "2026-02-02", "70", kManutenzione, kAttivo);
        contract(906, kAlfa, kRossi, "A", 6, "PULIZIA 500X", "2026-03-03", "10", kManutenzione, kAttivo);
    }
    // Expected totals are built from text, so no binary floating point enters the comparison.
    static Decimal amount(const char* text) { return Decimal(QString::fromLatin1(text), 127); }
    // Finds the row by the contract's ID, kept as item data of the number column, whose text is
    // the contract number: 901 is shown as 1. Positions change with sorting and deletion, so the
    // tests look the row up at each use. It gives -1 when the contract is not listed.
    static int rowOf(V* view, long id) {
        for (int row = 0; row < view->GetList().GetItemCount(); ++row)
            if (long(view->GetList().GetItemData(row, V::eColNumero)) == id)
                return row;
        return -1;
    }
};

TEST_F(ContractSearch, EachFilterFindsItsContracts) {
    contracts();
    V* view = open();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->m_editAnno->text(), "2026");
    EXPECT_EQ(view->m_comboSocieta->currentData().toLongLong(), kAlfa);
    EXPECT_EQ(view->GetList().GetItemCount(), 0) << "no search on opening";
    // The first search: the company and the year only, newest year, series and number first.
    search(view);
    // All four are of 2026, so the series decides, in descending order: B (2), then A (6 before
    // 1), then the quote (3).
    EXPECT_EQ(column(view->GetList(), V::eColNumero), QStringList({"2", "6", "1", "3"}));
    EXPECT_EQ(view->GetList().GetItemText(0, V::eColData), "15/06/2026");
    EXPECT_EQ(view->GetList().GetItemText(0, V::eColImporto), "200.50");
    EXPECT_EQ(view->GetList().GetItemText(0, V::eColCliente), "Bianchi & C.");
    // 100.00 + 200.50 + 300 + 10; the 50 of 2025 and the 70 of the other company are left out.
    EXPECT_EQ(view->GetTotali()->GetTotale(), amount("610.50"));

    // Each case changes the filters starting from a reset form and lists the numbers it expects,
    // highest first.
    const struct {
        const char* what;
        std::function<void(V*)> set;
        QStringList expected; // by number, the column the first search marked
    } cases[] = {
        {"as reset: *** Tutti *** adds nothing", [](V*) {}, {"6", "3", "2", "1"}},
        {"last year", [](V* v) { v->m_editAnno->setText("2025"); }, {"4"}},
        {"no year", [](V* v) { v->m_editAnno->setText(""); }, {"6", "4", "3", "2", "1"}},
        {"from",
         [](V* v) {
             v->m_checkDal->setChecked(true);
             // The lower limit is included: contract 2 is dated on this very day.
             v->m_dateDal->setDate(QDate(2026, 6, 15));
         },
         {"3", "2"}},
        {"up to a whole day",
         [](V* v) {
             v->m_checkAl->setChecked(true);
             // Contract 2, of this day, is found, and contract 3, of the day after, is not.
             v->m_dateAl->setDate(QDate(2026, 6, 15));
         },
         {"6", "2", "1"}},
        {"partner", [](V* v) { v->m_editIdSoggetto->setText("502"); }, {"2"}},
        {"unknown partner", [](V* v) { v->m_editIdSoggetto->setText("999"); }, {}},
        {"series quote", [](V* v) { v->m_editSerie->setText("'"); }, {"3"}},
        {"number", [](V* v) { v->m_editNumero->setText("3"); }, {"3"}},
        {"state",
         [](V* v) {
             // Contract 4 is closed too but belongs to 2025: expecting only 2 also shows that the
             // reset put the current year back after the cases that changed it.
             v->m_pStato->SetID(kChiuso);
             v->m_pStato->Select();
         },
         {"2"}},
        {"type",
         [](V* v) {
             v->m_pTipo->SetID(kNoleggio);
             v->m_pTipo->Select();
         },
         {"2"}},
        {"description, any case, with a quote", [](V* v) { v->m_editDescrizione->setText("l'uff"); }, {"3"}},
        {"a typed % matches itself", [](V* v) { v->m_editDescrizione->setText("50%"); }, {"2"}},
        {"a typed _ matches itself", [](V* v) { v->m_editDescrizione->setText("PULIZIA_"); }, {}},
        {"company",
         [](V* v) { v->m_comboSocieta->setCurrentIndex(v->m_comboSocieta->findData(qlonglong(kBeta))); },
         {"5"}},
    };
    for (const auto& c : cases) {
        // The company is put back explicitly before the reset, so a case added after the one for
        // kBeta would still start from kAlfa.
        view->m_comboSocieta->setCurrentIndex(view->m_comboSocieta->findData(qlonglong(kAlfa)));
        view->OnCommand(CDorvoSearchFormView::IDC_EMPTY);
        c.set(view);
        search(view);
        EXPECT_EQ(column(view->GetList(), V::eColNumero), c.expected) << c.what;
    }
    // Covers all the cases at once, including those that find nothing: an empty result shows no
    // message. It also lets the check below expect exactly one box.
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // The partner's name follows the typed id; an id no partner has shows none.
    view->m_editIdSoggetto->setText("501");
    EXPECT_EQ(view->m_editNomeSoggetto->text(), "Rossi S.r.l.");
    view->m_editIdSoggetto->setText("999");
    EXPECT_EQ(view->m_editNomeSoggetto->text(), "");

    // A letter in a number: refused naming the field, before any query.
    view->OnCommand(CDorvoSearchFormView::IDC_EMPTY);
    view->m_editNumero->setText("1a");
    search(view);
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains("Numero")) << m_boxes.LastText().toStdString();
    // The last case left contract 5 in the list, so zero rows also means the old result is gone.
    EXPECT_EQ(view->GetList().GetItemCount(), 0);
}

TEST_F(ContractSearch, ANewContractComesFirstSelectedWithItsAmountInTheTotals) {
    contracts();
    V* view = open();
    ASSERT_TRUE(view);
    search(view);
    QStringList messages;
    // The steps must be registered before IDC_NEW opens the form, since they run while it is
    // shown.
    whenShown<CDlgContratto>([&](CDlgContratto* form) {
        EXPECT_EQ(form->m_selSocieta.GetID(), kAlfa) << "the user's company";
        EXPECT_EQ(form->m_dateInizio->date(), QDate(2026, 6, 15));
        // Nothing typed: the first mandatory field is named.
        click(form, IDOK);
        // The company is already filled in, so the partner is the first field found missing.
        messages << m_boxes.LastText();
        form->m_selSoggetto.GetEditCodice()->setText("501");
        form->m_editDescrizione->setText("NUOVO L'ACCORDO");
        form->m_editSerie->setText("C");
        form->m_editNumero->setText("7");
        form->m_selTipo.SetID(kNoleggio);
        form->m_selTipo.Select();
        form->m_selStato.SetID(kAttivo);
        form->m_selStato.Select();
        // An amount that is no number under the rule is refused.
        form->m_editImporto->setText("12x");
        click(form, IDOK);
        messages << m_boxes.LastText();
        // Italian notation: the dot groups the thousands and the comma starts the decimals, so
        // 1234.50 is stored.
        form->m_editImporto->setText("1.234,5");
        click(form, IDOK);
        // Reached only if the last OK was refused. The extra text makes the size check below fail
        // and show the reason, and closing the form lets the test go on.
        if (form->isVisible()) {
            messages << m_boxes.LastText();
            m_boxes.Answer(IDYES); // discard the changes
            form->reject();
        }
    });
    view->OnCommand(CDorvoSearchFormView::IDC_NEW);
    ASSERT_EQ(messages.size(), 2) << messages.join(" / ").toStdString();
    EXPECT_TRUE(messages[0].contains("Soggetto")) << messages.join(" / ").toStdString();
    EXPECT_FALSE(messages[1].isEmpty());
    // The periodicity was never chosen and is stored as null, not as 0.
    EXPECT_EQ(rows("SELECT SERIE, NUMERO, DESCRIZIONE, IMPORTO, ID_AZIENDA, ID_TIPO_CONTRATTO, "
                   "ID_PERIODICITA_CONTRATTO FROM CONTRATTO WHERE ID_SOCIETA = 1 AND NUMERO = 7"),
              QStringList({"C|7|NUOVO L'ACCORDO|1234.50|501|12|<null>"}));
    // Four contracts from the search plus the new one, without the test searching again.
    ASSERT_EQ(view->GetList().GetItemCount(), 5);
    EXPECT_EQ(view->GetList().GetItemText(0, V::eColNumero), "7");
    EXPECT_TRUE(view->GetList().IsItemSelected(0));
    EXPECT_EQ(view->GetList().GetSelectedCount(), 1);
    EXPECT_EQ(view->GetTotali()->GetTotaleSel(), amount("1234.50"));
    // 610.50 + 1234.50.
    EXPECT_EQ(view->GetTotali()->GetTotale(), amount("1845.00"));
    EXPECT_EQ(qobject_cast<QLabel*>(CDialogItem::Find(view, CDorvoSearchListFormView::IDC_FOUND))->text(),
              "5");
}

TEST_F(ContractSearch, TotalsFollowSelectionModifyAndDelete) {
    contracts();
    V* view = open();
    ASSERT_TRUE(view);
    search(view);
    CDorvoListCtrl& list = view->GetList();
    // Selecting and unselecting moves the selected total only.
    list.SelectItem(rowOf(view, 901), false);
    list.SelectItem(rowOf(view, 903), false);
    // 100.00 of contract 901 + 300 of contract 903.
    EXPECT_EQ(view->GetTotali()->GetTotaleSel(), amount("400.00"));
    list.UnselectItem(rowOf(view, 903), false);
    EXPECT_EQ(view->GetTotali()->GetTotaleSel(), amount("100.00"));
    EXPECT_EQ(view->GetTotali()->GetTotale(), amount("610.50"));

    // Modify: the totals move by the difference.
    whenShown<CDlgContratto>([this](CDlgContratto* form) {
        form->m_editImporto->setText("150");
        click(form, IDOK);
        if (form->isVisible()) {
            m_boxes.Answer(IDYES); // discard the changes
            form->reject();
        }
    });
    view->OnCommand(CDorvoSearchFormView::IDC_UPDATE);
    EXPECT_EQ(text("SELECT IMPORTO FROM CONTRATTO WHERE ID = 901"), "150.00");
    // The amount goes from 100 to 150, so both totals grow by 50.
    EXPECT_EQ(view->GetTotali()->GetTotale(), amount("660.50"));
    EXPECT_EQ(view->GetTotali()->GetTotaleSel(), amount("150.00"));

    // A contract another user deleted meanwhile: the message, the row stays.
    list.UnselectAllItems();
    list.SelectItem(rowOf(view, 902), true);
    // Deleted directly in the database, so the view still lists the contract when the command
    // starts.
    sql("DELETE FROM CONTRATTO WHERE ID = 902");
    m_boxes.Clear();
    // The answer is set before the command, because the box appears while the command runs.
    m_boxes.Answer(IDYES);
    view->OnCommand(CDorvoSearchFormView::IDC_DELETE);
    // The first box is the question, answered Yes; the second is the message that the contract no
    // longer exists.
    ASSERT_EQ(m_boxes.Count(), 2);
    EXPECT_EQ(m_boxes.Requests()[0].text, "Eliminare l'elemento selezionato?");
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nL'elemento ricercato non esiste");
    EXPECT_GE(rowOf(view, 902), 0);

    // No is the default answer; Yes deletes, and the totals lose its amount.
    list.UnselectAllItems();
    list.SelectItem(rowOf(view, 901), true);
    // No answer is set this time, so the question gets its default and the contract must still be
    // there.
    view->OnCommand(CDorvoSearchFormView::IDC_DELETE);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTRATTO WHERE ID = 901"), 1);
    m_boxes.Answer(IDYES);
    view->OnCommand(CDorvoSearchFormView::IDC_DELETE);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTRATTO WHERE ID = 901"), 0);
    EXPECT_EQ(rowOf(view, 901), -1);
    // 660.50 - 150. The 200.50 of contract 902 is still counted because its row stayed: 200.50 +
    // 300 + 10.
    EXPECT_EQ(view->GetTotali()->GetTotale(), amount("510.50"));
    // The deleted contract was the only one selected, so the selected total returns to zero.
    EXPECT_EQ(view->GetTotali()->GetTotaleSel(), amount("0"));
}

} // namespace
