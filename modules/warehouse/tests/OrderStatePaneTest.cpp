// The order-state pane on the states of STATO_ORDINE: the list with its empty item, the chosen
// state set by the host, chosen by the user, picked from the order-state list or cleared, and
// the colour of a mandatory choice.
#include "RefTableFixture.h"

#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "warehouse/documents/CChildDlgDocStatoOrdine.h"
#include "warehouse/tables/CDlgListaStatoOrdine.h"

#include <QPalette>

namespace order_state_pane_test {

// Starts each test from an empty STATO_ORDINE, so a test's combo holds the empty item plus the
// states that test inserts. The helpers read the combo back as plain text, so one comparison
// covers names, ids and order.
class OrderStatePane : public RefTableFixture {
protected:
    void SetUp() override {
        RefTableFixture::SetUp();
        sql("DELETE FROM STATO_ORDINE");
    }
    // Inserted in neither id nor name order and with one lower-case name, so the expected list
    // can't come from insertion order or a case-sensitive sort. Id 4 stays free for the state
    // added in the picking test.
    void states() {
        sql("INSERT INTO STATO_ORDINE (ID, NOME) VALUES (2, 'SPEDITO')");
        sql("INSERT INTO STATO_ORDINE (ID, NOME) VALUES (1, 'APERTO')");
        sql("INSERT INTO STATO_ORDINE (ID, NOME) VALUES (3, 'CHIUSO')");
        sql("INSERT INTO STATO_ORDINE (ID, NOME) VALUES (5, 'bozza')");
    }
    // Operation and id are set before Create, so the pane is built with both already known. Tests
    // keep the result in a local, which is destroyed before the fixture's m_host.
    std::unique_ptr<CChildDlgDocStatoOrdine> open(long id,
                                                  EDorvoWindowOperation operation = eOperationModify) {
        auto pane = std::make_unique<CChildDlgDocStatoOrdine>(&m_host, &db());
        pane->SetOperation(operation);
        pane->SetId(id);
        pane->Create(CChildDlgDocStatoOrdine::IDD, &m_host);
        m_host.show();
        return pane;
    }
    // "text=id" of every item.
    static QStringList items(const CExtComboBox* combo) {
        QStringList out;
        for (int i = 0; i < combo->GetCount(); ++i) {
            QString text;
            combo->GetLBText(i, text);
            // The signed 32-bit cast makes the empty item's data print as -1 even if the combo
            // returns it in a wider or unsigned type.
            out << text + "=" + QString::number(int32_t(combo->GetItemData(i)));
        }
        return out;
    }
    static QString selected(const CExtComboBox* combo) {
        QString text;
        // With no selection the index is -1 and the result is an empty string, unlike the empty
        // item, which gives its 17 spaces.
        if (combo->GetCurSel() >= 0)
            combo->GetLBText(combo->GetCurSel(), text);
        return text;
    }

    QWidget m_host;
};

TEST_F(OrderStatePane, TheStatesByNameCaseIgnoredAfterTheEmptyItem) {
    {
        auto pane = open(-1);
        EXPECT_EQ(items(pane->m_comboNome), QStringList({QString(17, ' ') + "=-1"}));
        EXPECT_EQ(pane->m_comboNome->GetCurSel(), 0);
        EXPECT_EQ(pane->GetId(), -1);
    }
    states();
    auto pane = open(3);
    // A case-sensitive order would put "bozza" last, since lower-case letters follow all capitals
    // in ASCII.
    EXPECT_EQ(items(pane->m_comboNome),
              QStringList({QString(17, ' ') + "=-1", "APERTO=1", "bozza=5", "CHIUSO=3", "SPEDITO=2"}));
    EXPECT_EQ(selected(pane->m_comboNome), QString("CHIUSO"));
    EXPECT_EQ(pane->GetId(), 3);
}

TEST_F(OrderStatePane, AStateNotInTheTableSelectsNothingAndStaysUntilTheUserChooses) {
    states();
    auto pane = open(99);
    // -1 means no item at all, while the empty item is index 0.
    EXPECT_EQ(pane->m_comboNome->GetCurSel(), -1);
    EXPECT_EQ(pane->GetId(), 99);
    // The user's choice.
    pane->m_comboNome->setCurrentIndex(1);
    // Qt emits activated only for user interaction, not for setCurrentIndex, so the test sends it
    // itself. Index 1 is APERTO, id 1.
    emit pane->m_comboNome->activated(1);
    EXPECT_EQ(pane->GetId(), 1);
    // "X" clears it: the empty item.
    click(pane.get(), 8560);
    EXPECT_EQ(pane->GetId(), -1);
    EXPECT_EQ(pane->m_comboNome->GetCurSel(), 0);
}

TEST_F(OrderStatePane, PickingFromTheListTakesTheChosenStateCancelKeepsTheOld) {
    states();
    auto pane = open(1);
    // A state added meanwhile is in the combo after the pick.
    sql("INSERT INTO STATO_ORDINE (ID, NOME) VALUES (4, 'SOSPESO')");
    // Set up before the click below, because that click opens the list this handler drives.
    whenShown<CDlgListaStatoOrdine>([](CDlgListaStatoOrdine* list) {
        const int row = int(column(list->List(), 0).indexOf("SOSPESO"));
        ASSERT_GE(row, 0);
        // Clears whatever the list had selected on opening, leaving SOSPESO as the only choice.
        list->List().UnselectAllItems();
        list->List().SelectItem(row, true);
        click(list, IDOK);
    });
    click(pane.get(), 8561);
    EXPECT_EQ(pane->GetId(), 4);
    EXPECT_EQ(selected(pane->m_comboNome), QString("SOSPESO"));
    // The empty item, the four initial states and SOSPESO.
    EXPECT_EQ(pane->m_comboNome->GetCount(), 6);

    whenShown<CDlgListaStatoOrdine>([](CDlgListaStatoOrdine* list) { click(list, IDCANCEL); });
    click(pane.get(), 8561);
    EXPECT_EQ(pane->GetId(), 4);
    EXPECT_EQ(selected(pane->m_comboNome), QString("SOSPESO"));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(OrderStatePane, TheComboIsAMandatoryChoiceExceptInView) {
    const QColor mandatory(235, 231, 254);
    auto modify = open(-1, eOperationModify);
    EXPECT_EQ(modify->m_comboNome->palette().color(QPalette::Base), mandatory);
    auto view = open(-1, eOperationView);
    EXPECT_NE(view->m_comboNome->palette().color(QPalette::Base), mandatory);
}

} // namespace order_state_pane_test
