// The accounting selectors: the chart of a company and year, the records of one chart, the
// chart states and registration types, the "..." pickers and the chart combo.
#include "AccountingUiFixture.h"
#include "accounting/charts/CDlgListaPianoDeiConti.h"
#include "accounting/groupings/CDlgListaRaggruppamentoContoMastro.h"
#include "accounting/ledger/CDlgListaCausaleContabilita.h"
#include "accounting/ledger/CDlgListaContoDiMastro.h"
#include "accounting/selectors/CChildComboSelectContabilita.h"
#include "accounting/selectors/CChildComboSelectPianoDeiConti.h"

#include "controls/CExtComboBox.h"
#include "framework/autowindows/CDorvoAutoComboBox.h"
#include "platform/widgets/CDataExchange.h"

#include <QPushButton>
#include <QWidget>

namespace {

// Keeps the keys in the order they were announced, so a test can check both how many times a
// selector fired and with which key.
struct Heard : CDorvoSelectionChangedListener {
    QList<long> ids;
    void OnSelectionChanged(long id) override { ids << id; }
};

// id:column texts of every item of a selector's combo box.
QStringList Items(CDorvoAutoChildComboSelect& selector, int columns) {
    QStringList out;
    for (int i = 0; i < selector.GetComboBox()->count(); ++i) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << selector.GetLBText(i, c);
        // Going through int first lets a key of -1 that was stored as an unsigned 32-bit value
        // read as -1 again, not as 4294967295. An item reads like "10:2026|Alfa 2026".
        out << QStringLiteral("%1:%2")
                   .arg(long(int(selector.GetComboBox()->GetItemData(i))))
                   .arg(cells.join('|'));
    }
    return out;
}

class Selectors : public AccountingUi {
protected:
    // The selector created in a window of the test, its combo loaded.
    template <class T> void Place(T& selector) {
        // Whatever shapes the first load, such as the company, the chart or the null item, has to
        // be set before Place is called, because creating the selector also loads its combo.
        selector.SetDatabase(&db());
        selector.Create(&m_host);
    }
    QWidget m_host;
};

TEST_F(Selectors, TheCurrentChartIsTheOneOfTheSelectorsCompanyAndYear) {
    // Beta ends up with charts 20, 30 and 5, all of 2026. Chart 5 is inserted last, so choosing it
    // cannot come from the order of insertion.
    sql("INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO, ID_SOCIETA) VALUES (30, 'Beta 2026 bis', 2026, "
        "2)");
    sql("INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO, ID_SOCIETA) VALUES (5, 'Beta 2026 primo', 2026, "
        "2)");
    const struct {
        long societa;
        long corrente;
        QStringList items;
    } cases[] = {
        {kAlfa, kAlfa2026, {"10:2026|Alfa 2026", "11:2025|Alfa 2025"}},
        // Two charts of one year: always the lowest ID.
        {kBeta, 5, {"20:2026|Beta 2026", "30:2026|Beta 2026 bis", "5:2026|Beta 2026 primo"}},
        {kGamma, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.societa);
        CChildComboSelectPianoDeiConti selector;
        Heard heard;
        selector.m_arrSelectionChangedListener.append(&heard);
        EXPECT_EQ(selector.GetIdSocieta(), kAlfa) << "the user's company to start with";
        selector.SetIdSocieta(c.societa);
        Place(selector);
        // The order of the combo is not under test here, so the items are sorted as text. That is
        // why "5:2026" is expected after "30:2026".
        QStringList items = Items(selector, 2);
        items.sort();
        EXPECT_EQ(items, c.items);
        // Key 999 belongs to no chart, so a property call that did nothing would leave it in place
        // and fail the next check.
        selector.SetID(999);
        bool corrente = true;
        selector.SetVirtualProperty(QStringLiteral("pianoDeiContiCorrente"), &corrente);
        EXPECT_EQ(selector.GetID(), c.corrente);
        EXPECT_EQ(selector.GetComboBox()->GetCurSel(), selector.FindItem(c.corrente));
        // Setting the current chart from code must not notify the listeners; only a choice by the
        // user does, as the picker test shows.
        EXPECT_TRUE(heard.ids.isEmpty());
        EXPECT_EQ(selector.GetAnnoDaID(), c.corrente == -1 ? -1 : 2026);
    }
    EXPECT_EQ(m_boxes.Count(), 0);
}

TEST_F(Selectors, AYearIsFoundAmongTheCompanysChartsOnly) {
    CChildComboSelectPianoDeiConti selector;
    Place(selector);
    EXPECT_EQ(selector.SetIDDaAnno(2025), kAlfa2025);
    EXPECT_EQ(selector.GetAnno(kAlfa2025), "2025");
    EXPECT_EQ(selector.GetDescrizione(kAlfa2025), "Alfa 2025");
    EXPECT_EQ(selector.GetDescrizione(kBeta2026), "") << "another company's chart is not loaded";
    // A year without a chart also drops the earlier choice: 2025 was selected before, yet the year
    // read back afterwards is -1.
    EXPECT_EQ(selector.SetIDDaAnno(2024), -1);
    EXPECT_EQ(selector.GetAnnoDaID(), -1);
    // The company changes after the combo was loaded, and the next search already has to work on
    // Beta's charts without a Load() from the caller.
    selector.SetIdSocieta(kBeta);
    EXPECT_EQ(selector.SetIDDaAnno(2025), -1) << "Alfa's 2025 is not Beta's";
    EXPECT_EQ(selector.SetIDDaAnno(2026), kBeta2026);
}

TEST_F(Selectors, TheChartPickerFiresOnceOnOkAndNeverOnCancel) {
    CChildComboSelectPianoDeiConti selector;
    Place(selector);
    // The starting chart is selected before the listener is added, so this step cannot count among
    // the notifications.
    selector.SetID(kAlfa2025);
    selector.Select();
    Heard heard;
    selector.m_arrSelectionChangedListener.append(&heard);

    // Cancel: the old chart stays, nobody hears.
    whenShown<CDlgListaPianoDeiConti>([](CDlgListaPianoDeiConti* list) { list->OnCancel(); });
    // The click returns only after the picker has closed, so the callback that drives the picker
    // has to be armed before it.
    selector.GetSelectButton()->click();
    EXPECT_EQ(selector.GetID(), kAlfa2025);
    EXPECT_TRUE(heard.ids.isEmpty());

    // A chart added while the list is open appears in the combo box once chosen.
    long opened = -2;
    whenShown<CDlgListaPianoDeiConti>([this, &opened](CDlgListaPianoDeiConti* list) {
        opened = list->GetIdSocieta();
        sql("INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO, ID_SOCIETA) VALUES (40, 'Alfa 2027', 2027, "
            "1)");
        // The open list does not see the inserted row until it is refreshed. The row is then
        // looked up by its key 40, since its position depends on the list's order.
        list->OnEventRefresh();
        CDorvoListCtrl& rows = list->GetList();
        for (int row = 0; row < rows.GetItemCount(); ++row)
            if (rows.GetItemData(row, 0) == 40)
                rows.SelectItem(row, true);
        list->OnOK();
    });
    selector.GetSelectButton()->click();
    EXPECT_EQ(opened, kAlfa);
    EXPECT_EQ(selector.GetID(), 40);
    EXPECT_EQ(heard.ids, QList<long>{40});
    EXPECT_EQ(selector.GetComboBox()->GetCurSel(), selector.FindItem(40));
    // The comparison above would also hold if both sides were -1, so this check makes sure chart
    // 40 really is in the combo.
    EXPECT_GE(selector.FindItem(40), 0);
}

TEST_F(Selectors, TheRecordsOfAChartAreListedOnceItIsSet) {
    CChildComboSelectRaggruppamentoContoMastro gruppi;
    // The null item -1 and the extra item -2 do not come from the chart, so they are listed first
    // and stay there even while no chart is set.
    gruppi.EnableNullItem(true, QStringLiteral("*** Nessuno ***"), -1);
    gruppi.AddAdditionalItem(QStringLiteral("*** Tutti ***"), -2);
    Place(gruppi);
    EXPECT_EQ(Items(gruppi, 2), QStringList({"-1:*** Nessuno ***|", "-2:*** Tutti ***|"})) << "no chart yet";
    long piano = kAlfa2026;
    // The property takes the address of the key. The combo already exists at this point, so the
    // new chart shows only after the explicit Load().
    gruppi.SetVirtualProperty(QStringLiteral("idPianoDeiConti"), &piano);
    gruppi.Load();
    // The groupings follow their codes, not their keys: 101 with code 01 comes before 100 with
    // code 02.
    EXPECT_EQ(Items(gruppi, 2),
              QStringList({"-1:*** Nessuno ***|", "-2:*** Tutti ***|", "101:01|Attivo", "100:02|Passivo"}));
    EXPECT_TRUE(gruppi.GetSelectButton()->isEnabled());

    // The grouping picker opens on the selector's chart.
    long shown = -2;
    whenShown<CDlgListaRaggruppamentoContoMastro>([&shown](CDlgListaRaggruppamentoContoMastro* list) {
        shown = list->m_selPianoDeiConti.GetID();
        list->GetList().SelectItem(0, true);
        list->OnOK();
    });
    Heard heard;
    gruppi.m_arrSelectionChangedListener.append(&heard);
    gruppi.GetSelectButton()->click();
    EXPECT_EQ(shown, kAlfa2026);
    EXPECT_EQ(heard.ids, QList<long>{101}) << "Attivo sorts first";

    // Accounts and causals: a chart without rows lists nothing; "..." opens their lists.
    CChildComboSelectContoDiMastro conti;
    CChildComboSelectCausaleContabilita causali;
    // Both selectors are driven through their common base class. The chart is set before Place
    // here, so the first load already uses it and no separate Load() is needed.
    for (CChildComboSelectPerPiano* selector : {static_cast<CChildComboSelectPerPiano*>(&conti),
                                                static_cast<CChildComboSelectPerPiano*>(&causali)}) {
        selector->EnableNullItem(true, QStringLiteral("-"), -1);
        selector->SetIdPianoDeiConti(kAlfa2026);
        Place(*selector);
        EXPECT_EQ(Items(*selector, 1), QStringList{"-1:-"});
        EXPECT_TRUE(selector->GetSelectButton()->isEnabled());
    }
    shown = -2;
    whenShown<CDlgListaContoDiMastro>([&shown](CDlgListaContoDiMastro* list) {
        // The account list shows its chart as the root of the tree, so the chart is read from the
        // root's item id and not from a chart selector as in the other two lists.
        shown = long(list->m_tree->GetItemId(list->m_tree->GetRootItem()));
        list->reject();
    });
    conti.GetSelectButton()->click();
    EXPECT_EQ(shown, kAlfa2026);
    shown = -2;
    whenShown<CDlgListaCausaleContabilita>([&shown](CDlgListaCausaleContabilita* list) {
        shown = list->m_selPianoDeiConti.GetID();
        list->reject();
    });
    causali.GetSelectButton()->click();
    EXPECT_EQ(shown, kAlfa2026);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(Selectors, StatesAndRegistrationTypes) {
    CChildComboSelectStatoPianoDeiConti stati;
    Place(stati);
    EXPECT_EQ(Items(stati, 1), QStringList({"1:Aperto", "2:Chiuso"}));
    // The states have no list of their own to open, so their "..." button stays disabled.
    EXPECT_FALSE(stati.GetSelectButton()->isEnabled());

    CChildComboSelectTipoRegistrazioneContabile tipi;
    Place(tipi);
    EXPECT_EQ(Items(tipi, 1), QStringList({"1:CONTABILE", "0:EXTRACONTABILE"}));
    CChildComboSelectTipoRegistrazioneContabile conNessuno;
    conNessuno.EnableNullItem(true, QStringLiteral("*** Tutti ***"), -1);
    Place(conNessuno);
    EXPECT_EQ(Items(conNessuno, 1), QStringList({"-1:*** Tutti ***", "1:CONTABILE", "0:EXTRACONTABILE"}));
    // Zero is a real key here, EXTRACONTABILE, and must not be mistaken for the null item, which
    // is -1.
    conNessuno.SetID(0);
    conNessuno.Select();
    EXPECT_EQ(conNessuno.GetSelectedLBText(0), "EXTRACONTABILE");
}

TEST_F(Selectors, TheChartComboFindsTheChartOfItsYear) {
    QWidget window;
    CBeanComboPianoDeiConti combo(&db());
    auto* box = new CExtComboBox(&window);
    // The exchange ties the box to the combo before anything is loaded, so the box's count below
    // shows what Carica() put there.
    ASSERT_TRUE(CDataExchange::Run(&window, false,
                                   [&](CDataExchange* pDX) { DDX_BeanComboControl(pDX, box, combo); }));
    combo.SetIdSocieta(kAlfa);
    const struct {
        long anno;
        long atteso;
        const char* testo;
    } cases[] = {{2025, kAlfa2025, "Alfa 2025"}, {2026, kAlfa2026, "Alfa 2026"}, {2024, -1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anno);
        combo.SetAnno(c.anno);
        // Each round starts from the 2025 chart, so for 2026 and 2024 the default has to replace
        // an existing choice. For 2024 there is no chart, which must leave -1 and an empty text.
        combo.SetID(kAlfa2025);
        combo.Carica();
        // The year chooses the default only and does not filter: both of Alfa's charts are listed
        // in every round, also for 2024.
        EXPECT_EQ(box->GetCount(), 2);
        EXPECT_EQ(combo.GetDefaultID(), c.atteso);
        combo.SelezionaDefault();
        EXPECT_EQ(combo.GetID(), c.atteso);
        EXPECT_EQ(combo.GetSelLBText(), c.testo);
        EXPECT_EQ(combo.SetIDDaAnno(c.anno), c.atteso);
        EXPECT_EQ(combo.GetAnnoDaID(), c.atteso == -1 ? -1 : c.anno);
    }
}

} // namespace
