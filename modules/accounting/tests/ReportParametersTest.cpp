// The parameters of the accounting prints: the named values and the condition for each set of
// offered fields, the dates kept in one year with the chart of that year, the required fields.
#include "AccountingUiFixture.h"
#include "accounting/reports/CDlgParserContabilita.h"

#include <QCheckBox>
#include <QDateTimeEdit>

namespace report_parameters_test {

using P = CDlgParserContabilita;

// Adds account 1000 to chart 10 before each test, so a test can choose it by key and find it again
// in the condition as CONTO_ID = 1000.
class ReportParameters : public AccountingUi {
protected:
    void SetUp() override {
        AccountingUi::SetUp();
        sql("INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO) "
            "VALUES (1000, '01.01', 'Cassa', 10, 101)");
    }
    // The offered and required masks go in before the dialog is shown. show() returns at once, so
    // the test itself fills the fields, clicks OK and reads the result, and the caller owns the
    // dialog meanwhile.
    std::unique_ptr<P> open(unsigned long enable, unsigned long mandatory = 0) {
        auto dialog = std::make_unique<P>(nullptr, &db());
        dialog->SetEnableFlag(enable);
        dialog->SetMandatoryFlag(mandatory);
        dialog->show();
        return dialog;
    }
};

TEST_F(ReportParameters, TheOfferedFieldsMakeTheParametersAndTheCondition) {
    // No test line sets these dates: they are the values the dialog starts with, written as ODBC
    // date literals.
    const QString dal = "{d '2026-01-01'}", al = "{d '2026-06-15'}";
    // The condition is compared as exact text, double spaces included. The second and third cases
    // differ only in the subaccounts box: unticked adds CONTO_PADRE_ID IS NULL, ticked drops it,
    // even though the box is not offered in either.
    const struct {
        unsigned long enable;
        bool sottoconti;
        QString where;
        QStringList params; // piano, conto, dal, al
    } cases[] = {
        {P::eConto | P::eDataDal | P::eDataAl | P::ePianoDeiConti | P::eSottoconti,
         false,
         "WHERE  ( PIANO_DEI_CONTI_ID_SOCIETA = 1 )  AND ( PIANO_DEI_CONTI_ID  =  10 )  AND ( CONTO_PADRE_ID "
         "IS NULL ) "
         " AND ( CONTO_ID  =  1000 )  AND ( DATA >= " +
             dal + " )  AND ( DATA <= " + al + " ) ",
         {"10", "1000", dal, al}},
        {0,
         false,
         "WHERE  ( PIANO_DEI_CONTI_ID_SOCIETA = 1 )  AND ( CONTO_PADRE_ID IS NULL ) ",
         {"NULL", "NULL", "NULL", "NULL"}},
        {0, true, "WHERE  ( PIANO_DEI_CONTI_ID_SOCIETA = 1 ) ", {"NULL", "NULL", "NULL", "NULL"}},
        {P::ePianoDeiConti | P::eDataAl | P::eSottoconti,
         true,
         "WHERE  ( PIANO_DEI_CONTI_ID_SOCIETA = 1 )  AND ( PIANO_DEI_CONTI_ID  =  10 )  AND ( DATA <= " + al +
             " ) ",
         {"10", "NULL", "NULL", al}},
    };
    // Account 1000 is chosen in every case, also where eConto is missing from the mask. The "NULL"
    // expected there shows that the mask decides what is printed, not what the selector holds.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where.toStdString());
        auto dialog = open(c.enable);
        EXPECT_EQ(dialog->m_selPianoDeiConti.GetID(), kAlfa2026);
        dialog->m_selConto.SetID(1000);
        dialog->m_selConto.Select();
        dialog->m_checkSottoconti->setChecked(c.sottoconti);
        click(dialog.get(), IDOK);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(dialog->GetParam("parametro"), c.where);
        EXPECT_EQ(dialog->GetParam("id_societa"), "1");
        EXPECT_EQ(dialog->GetParam("id_conto_padre"), "NULL");
        EXPECT_EQ(QStringList({dialog->GetParam("id_piano_dei_conti"), dialog->GetParam("id_conto"),
                               dialog->GetParam("data_dal"), dialog->GetParam("data_al")}),
                  c.params);
    }
    EXPECT_EQ(m_boxes.Count(), 0);
}

// Changing one date moves the other into the same year and keeps its day and month: an end of
// 30/11/2025 turns the start into 01/01/2025, and a start of 03/02/2026 then turns the end into
// 30/11/2026. The chart follows the year each time.
TEST_F(ReportParameters, TheDatesStayInOneYearWhoseChartIsChosen) {
    auto dialog = open(P::ePianoDeiConti | P::eDataDal | P::eDataAl);
    dialog->m_dataAl->setDate(QDate(2025, 11, 30));
    EXPECT_EQ(dialog->m_dataDal->date(), QDate(2025, 1, 1));
    EXPECT_EQ(dialog->m_selPianoDeiConti.GetID(), kAlfa2025);
    dialog->m_dataDal->setDate(QDate(2026, 2, 3));
    EXPECT_EQ(dialog->m_dataAl->date(), QDate(2026, 11, 30));
    EXPECT_EQ(dialog->m_selPianoDeiConti.GetID(), kAlfa2026);
}

TEST_F(ReportParameters, OnlyAnOfferedFieldIsRequired) {
    // Required but not offered: never asked for.
    auto hidden = open(0, P::eConto | P::ePianoDeiConti);
    click(hidden.get(), IDOK);
    EXPECT_EQ(hidden->result(), QDialog::Accepted);
    EXPECT_EQ(m_boxes.Count(), 0);

    // The chart is offered but not required, so the only message is the one about the account. The
    // refused OK leaves the dialog open, and the same dialog accepts once an account is chosen.
    auto shown = open(P::eConto | P::ePianoDeiConti, P::eConto);
    click(shown.get(), IDOK);
    EXPECT_EQ(m_boxes.LastText(), "Selezionare un conto");
    EXPECT_TRUE(shown->isVisible());
    shown->m_selConto.SetID(1000);
    shown->m_selConto.Select();
    click(shown.get(), IDOK);
    EXPECT_EQ(shown->result(), QDialog::Accepted);
}

} // namespace report_parameters_test
