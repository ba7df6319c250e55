// Dispensers: the tanks offered by company and depot, the checks, a modify after the depot
// changed, readings as exact texts, codes unique across depots; the list per company and depot.
#include "FuelUiFixture.h"

#include "controls/CDecimalNumEdit.h"
#include "framework/lists/CDorvoListDialogCore.h"
#include "fuel/masters/CDlgErogatore.h"
#include "fuel/masters/CDlgListaCisterna.h"
#include "fuel/masters/CDlgListaErogatore.h"
#include "platform/widgets/CDialogItem.h"

#include <QLineEdit>

namespace {

QLineEdit* field(QWidget* window, int id) {
    return qobject_cast<QLineEdit*>(CDialogItem::Find(window, id));
}

QComboBox* box(QWidget* window, int id) {
    return qobject_cast<QComboBox*>(CDialogItem::Find(window, id));
}

} // namespace

class Dispensers : public FuelUi {
protected:
    void SetUp() override {
        FuelUi::SetUp();
        tank("A1", kAlfa, kAlfaUno);
        tank("A2", kAlfa, kAlfaUno);
        tank("A3", kAlfa, kAlfaDue);
        tank("B1", kBeta, kBetaUno);
    }
};

// The tank combo holds the tanks of the form's company and depot; a change of depot empties
// the choice; without a tank the save is refused; the readings are stored as exact texts.
TEST_F(Dispensers, TheFormOffersTheTanksOfItsDepotAndChecksTheTank) {
    CDlgErogatore form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    QComboBox* tanks = box(&form, CDlgErogatore::IDC_EROG_CISTERNA);
    EXPECT_EQ(items(tanks), QStringList({"A1 - Cisterna A1", "A2 - Cisterna A2"}));
    tanks->setCurrentIndex(1);
    choose(box(&form, CDlgErogatore::IDC_EROG_DEPOSITO), qlonglong(kAlfaDue));
    EXPECT_EQ(items(tanks), QStringList({"A3 - Cisterna A3"}));
    EXPECT_EQ(tanks->currentIndex(), -1) << "a change of depot clears the tank";
    choose(box(&form, CDlgErogatore::IDC_EROG_SOCIETA), qlonglong(kBeta));
    EXPECT_EQ(box(&form, CDlgErogatore::IDC_EROG_DEPOSITO)->currentData().toLongLong(), kBetaUno);
    EXPECT_EQ(items(tanks), QStringList({"B1 - Cisterna B1"}));
    choose(box(&form, CDlgErogatore::IDC_EROG_DEPOSITO), qlonglong(kBetaDue));
    EXPECT_TRUE(items(tanks).isEmpty());

    field(&form, CDlgErogatore::IDC_EROG_CODICE)->setText("E1");
    field(&form, CDlgErogatore::IDC_EROG_DESCRIZIONE)->setText("Pompa 1");
    click(&form, IDOK);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(m_boxes.LastText(), "Selezionare la cisterna");
    EXPECT_EQ(count("SELECT COUNT(*) FROM EROGATORE"), 0);

    choose(box(&form, CDlgErogatore::IDC_EROG_DEPOSITO), qlonglong(kBetaUno));
    tanks->setCurrentIndex(0);
    field(&form, CDlgErogatore::IDC_EROG_LETTURA_INIZIALE)->setText("100,5");
    field(&form, CDlgErogatore::IDC_EROG_LETTURA_CORRENTE)->setText("1.234,56");
    m_boxes.Clear();
    click(&form, IDOK);
    EXPECT_FALSE(form.isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT ID, ID_CISTERNA, LETTURA_INIZIALE, LETTURA_CORRENTE, ID_SOCIETA, ID_DEPOSITO FROM "
                   "EROGATORE"),
              QStringList({"E1|B1|100.500|1234.560|2|21"}));
}

// A dispenser whose company and depot change in the form is found where it was loaded and
// moved; a code that another depot uses is refused with the unique-key message, nothing
// written.
TEST_F(Dispensers, AModifyMovesTheDispenserAndACodeIsUniqueAcrossDepots) {
    dispenser("E1", "A1", kAlfa, kAlfaUno);
    dispenser("E2", "B1", kBeta, kBetaUno);
    CDlgErogatore form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetID("E1");
    form.SetIDSocieta(kAlfa);
    form.SetIDDeposito(kAlfaUno);
    form.show();
    EXPECT_TRUE(field(&form, CDlgErogatore::IDC_EROG_CODICE)->isReadOnly());
    EXPECT_EQ(box(&form, CDlgErogatore::IDC_EROG_CISTERNA)->currentText(), "A1 - Cisterna A1");
    choose(box(&form, CDlgErogatore::IDC_EROG_DEPOSITO), qlonglong(kAlfaDue));
    box(&form, CDlgErogatore::IDC_EROG_CISTERNA)->setCurrentIndex(0);
    click(&form, IDOK);
    EXPECT_FALSE(form.isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT ID_SOCIETA, ID_DEPOSITO, ID_CISTERNA FROM EROGATORE WHERE ID = 'E1'"),
              QStringList({"1|12|A3"}));

    CDlgErogatore other(nullptr, &db());
    other.SetOperation(eOperationInsert);
    other.show();
    field(&other, CDlgErogatore::IDC_EROG_CODICE)->setText("E2");
    field(&other, CDlgErogatore::IDC_EROG_DESCRIZIONE)->setText("Doppione");
    box(&other, CDlgErogatore::IDC_EROG_CISTERNA)->setCurrentIndex(0);
    m_boxes.Clear();
    click(&other, IDOK);
    EXPECT_TRUE(other.isVisible());
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains("E2")) << m_boxes.LastText().toStdString();
    EXPECT_FALSE(m_boxes.LastText().contains("violation")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT ID_SOCIETA, DESCRIZIONE FROM EROGATORE WHERE ID = 'E2'"),
              QStringList({"2|Erogatore E2"}));
}

// "..." beside the tank opens the tank list locked on the form's depot; the chosen tank is
// taken.
TEST_F(Dispensers, TheTankListPicksATankOfTheFormsDepot) {
    CDlgErogatore form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    whenShown<CDlgListaCisterna>([](CDlgListaCisterna* list) {
        EXPECT_FALSE(list->ComboDeposito()->isEnabled());
        EXPECT_EQ(column(list->List(), 0), QStringList({"A1", "A2"}));
        list->List().SelectItem(1, true);
        list->OnOK();
    });
    click(&form, CDlgErogatore::IDC_EROG_CISTERNA_LISTA);
    EXPECT_EQ(box(&form, CDlgErogatore::IDC_EROG_CISTERNA)->currentText(), "A2 - Cisterna A2");
    form.OnCancel();
}

// The list: the current reading at no decimals, a new dispenser on top, the rows of the other
// depot after a change, a delete that asks first.
TEST_F(Dispensers, TheListShowsTheReadingRoundedAndKeepsItsDepot) {
    dispenser("E1", "A1", kAlfa, kAlfaUno, "1234.56");
    dispenser("E9", "A3", kAlfa, kAlfaDue, "7");
    CDlgListaErogatore list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    EXPECT_EQ(column(list.List(), 0), QStringList({"E1"}));
    EXPECT_EQ(column(list.List(), 2), QStringList({"1235"}));

    whenShown<CDlgErogatore>([](CDlgErogatore* form) {
        EXPECT_FALSE(box(form, CDlgErogatore::IDC_EROG_DEPOSITO)->isEnabled());
        field(form, CDlgErogatore::IDC_EROG_CODICE)->setText("E5");
        field(form, CDlgErogatore::IDC_EROG_DESCRIZIONE)->setText("Pompa 5");
        box(form, CDlgErogatore::IDC_EROG_CISTERNA)->setCurrentIndex(0);
        click(form, IDOK);
    });
    click(&list, CDorvoListDialogCore::IDC_NEW);
    EXPECT_EQ(column(list.List(), 0), QStringList({"E5", "E1"}));

    choose(list.ComboDeposito(), qlonglong(kAlfaDue));
    EXPECT_EQ(column(list.List(), 0), QStringList({"E9"}));
    list.List().SelectItem(0, true);
    m_boxes.Answer(IDYES);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(m_boxes.Requests().at(0).text, "Eliminare l'elemento selezionato ?");
    EXPECT_EQ(list.List().GetItemCount(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM EROGATORE WHERE ID = 'E9'"), 0);
}
