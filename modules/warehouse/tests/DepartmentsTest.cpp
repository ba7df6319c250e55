// Departments: the company option of the form and the list, the printer and VAT combos, the
// checks, the new row's place and the refused deletion of a department in use.
#include "RefTableFixture.h"

#include "controls/CDecimalNumEdit.h"
#include "controls/CExtComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "partners/partners/CBeanComboStampanteWindows.h"
#include "prodb/CPasswordHash.h"
#include "warehouse/tables/CDlgListaReparto.h"
#include "warehouse/tables/CDlgReparto.h"

#include <QLineEdit>

namespace departments_test {

using R = CDlgReparto;

// Each test starts with no departments, two companies, two VAT codes and a logged-in user, then
// drives the real form or list through its controls and reads REPARTO back with SQL. The logged-in
// user and the printer names live outside the fixture object, so TearDown has to undo both.
class Departments : public RefTableFixture {
protected:
    void SetUp() override {
        // The base comes first because everything below needs the database it provides.
        RefTableFixture::SetUp();
        // The cases make their departments themselves, without those a new database carries.
        sql("DELETE FROM REPARTO");
        CBeanComboStampanteWindows::SetPrinterNamesForTesting(QStringList{"Cucina", "Banco"});
        // The rows form a chain that gives the user a company: collaborator 50 works at site 20,
        // which belongs to company 1. The VAT rows use MATCHING so that they work whether or not
        // the database already has those codes.
        for (const char* s : {
                 "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Alfa', 'Alfa S.r.l.')",
                 "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Beta', 'Beta S.p.A.')",
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (20, 'Via Roma 1', 1)",
                 "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (50, 'Rossi', 'Ugo', "
                 "20)",
                 "UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'Ordinaria', '22') "
                 "MATCHING (CODICE)",
                 "UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('04', 'Minima', '4') "
                 "MATCHING (CODICE)",
             })
            sql(s);
        // ID_REFERENCE 50 ties the login to the collaborator above, and through him to company 1,
        // the value expected when a form stores the user's own company.
        db().ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS, ID_REFERENCE) "
                        "VALUES (NEXT VALUE FOR GEN_CC_USER_ID, 'rossi', ?, 'COL', 'A', 50)",
                        {CPasswordHash::Make("Rossi.1", 1000)});
        // A fatal failure here makes the framework skip the test body, so no case runs without a
        // user.
        ASSERT_TRUE(User()->CheckAuthentication(&db(), "rossi", "Rossi.1"));
    }
    void TearDown() override {
        // The password does not match the stored hash, so this login cannot succeed. It runs
        // before the base teardown because it still uses the database.
        User()->CheckAuthentication(&db(), "rossi", "-");
        CBeanComboStampanteWindows::SetPrinterNamesForTesting(std::nullopt);
        RefTableFixture::TearDown();
    }
    static CUserAdministrator* User() { return CApplicationAdministrator::GetInstance()->GetUser(); }
    void setting(const char* key, const char* value) {
        db().ExecuteSQL(
            "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)",
            {QString(key), QString(value)});
    }
    // The cast gives null when the control is not a T, and callers use the result unchecked, so T
    // must match the control's class.
    template <class T> static T* w(QWidget* window, int id) {
        return qobject_cast<T*>(CDialogItem::Find(window, id));
    }
    // Picks the first item whose text starts with the given prefix, so "04" is enough to find a
    // VAT entry whatever follows the code. A missing item ends only this helper; the calling test
    // goes on.
    static void choose(QWidget* window, int id, const QString& text) {
        auto* combo = w<CExtComboBox>(window, id);
        int item = -1;
        for (int i = 0; i < combo->count() && item < 0; ++i)
            if (combo->itemText(i).startsWith(text))
                item = i;
        ASSERT_GE(item, 0) << text.toStdString();
        combo->setCurrentIndex(item);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is sent by
        // hand to reach handlers that listen for it.
        emit combo->activated(item);
    }
};

} // namespace departments_test

using namespace departments_test;

// With the option off the company combo is hidden and the user's company 1 is stored. With it on,
// the combo decides: the "no company" entry stores NULL and Beta stores 2.
TEST_F(Departments, CompanyOptionDecidesWhatIsStored) {
    sql("INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA, ID_SOCIETA) VALUES ('OLD', 'VECCHIO', '22', NULL)");
    const struct {
        const char* option;
        const char* company; // the combo's choice; null: untouched
        const char* insertedCompany;
    } cases[] = {{"0", nullptr, "1"}, {"1", "*** Nessuna società ***", "<null>"}, {"1", "Beta", "2"}};
    int n = 0;
    for (const auto& c : cases) {
        // The option is written before the form is built, so that the form finds it from the
        // start.
        setting("default/reparto/associasocieta", c.option);
        // A fresh code for each case, R1 to R3, keeps the inserts from colliding on the key.
        const QString code = QString("R%1").arg(++n);
        R form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        form.show();
        EXPECT_EQ(CDialogItem::Find(&form, R::IDC_REPARTO_SOCIETA)->isVisible(), c.option[0] == '1');
        w<QLineEdit>(&form, R::IDC_REPARTO_CODICE)->setText(code);
        w<QLineEdit>(&form, R::IDC_REPARTO_DESCRIZIONE)->setText("FRUTTA " + code);
        // Typed with a decimal comma and a minus sign; the row must read back as -1.50.
        w<CDecimalNumEdit>(&form, R::IDC_REPARTO_PREZZO_MINIMO)->setText("-1,5");
        choose(&form, R::IDC_REPARTO_IVA, "04");
        if (c.company)
            choose(&form, R::IDC_REPARTO_SOCIETA, c.company);
        // The printer is left on this entry, which is why STAMPANTE is expected to be NULL below.
        EXPECT_EQ(w<CExtComboBox>(&form, R::IDC_REPARTO_STAMPANTE)->currentText(),
                  QString("** Nessuna stampante **"));
        click(&form, IDOK);
        EXPECT_FALSE(form.isVisible()) << m_boxes.LastText().toStdString();
        EXPECT_EQ(
            rows("SELECT ID_IVA, STAMPANTE, PREZZO_MINIMO, ID_SOCIETA FROM REPARTO WHERE ID = ?", {code}),
            QStringList({QString("04|<null>|-1.50|") + c.insertedCompany}))
            << c.option;
    }
    // Without the option a department without company keeps none on update.
    setting("default/reparto/associasocieta", "0");
    // OLD was inserted with a NULL company. Company 1 is filled in for a new row under this same
    // option, but changing only the printer here must leave the NULL alone.
    R form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetId("OLD");
    form.show();
    EXPECT_TRUE(w<QLineEdit>(&form, R::IDC_REPARTO_CODICE)->isReadOnly());
    choose(&form, R::IDC_REPARTO_STAMPANTE, "Banco");
    click(&form, IDOK);
    EXPECT_EQ(rows("SELECT STAMPANTE, ID_SOCIETA FROM REPARTO WHERE ID = 'OLD'"),
              QStringList({"Banco|<null>"}));
}

TEST_F(Departments, ChecksAndAVanishedRow) {
    setting("default/documento/iva", "");
    R form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    const struct {
        const char* code;
        const char* description;
        const char* vat;
        const char* message;
    } cases[] = {{"", "X", "22", "Inserire il codice"},
                 {"R1", "", "22", "Inserire la descrizione"},
                 {"R1", "X", nullptr, "Selezionare l'aliquota IVA"}};
    // One form serves all the cases, so each sets all three fields again and leaves just one of
    // them missing.
    for (const auto& c : cases) {
        w<QLineEdit>(&form, R::IDC_REPARTO_CODICE)->setText(c.code);
        w<QLineEdit>(&form, R::IDC_REPARTO_DESCRIZIONE)->setText(c.description);
        if (c.vat)
            choose(&form, R::IDC_REPARTO_IVA, c.vat);
        else
            w<CExtComboBox>(&form, R::IDC_REPARTO_IVA)->setCurrentIndex(-1);
        click(&form, IDOK);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(m_boxes.LastText(), QString(c.message));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM REPARTO"), 0);

    // A department deleted while it is modified: nothing saved, and the form says so.
    sql("INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA) VALUES ('GONE', 'VIA', '22')");
    R edit(nullptr, &db());
    edit.SetOperation(eOperationModify);
    edit.SetId("GONE");
    edit.show();
    // The row goes after the form has loaded it, so the save finds nothing to update. The count
    // below also proves that the save did not insert it again.
    sql("DELETE FROM REPARTO WHERE ID = 'GONE'");
    click(&edit, IDOK);
    EXPECT_TRUE(edit.isVisible());
    EXPECT_TRUE(m_boxes.LastText().contains("non è più presente")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM REPARTO"), 0);
    // Each answer is set before its reject, since a box raised while closing needs it at once.
    m_boxes.Answer(IDYES);
    form.reject();
    m_boxes.Answer(IDYES);
    edit.reject();
}

TEST_F(Departments, ListPlacesNewRowsAndDeletesWithoutAsking) {
    setting("default/reparto/associasocieta", "1");
    sql("INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA, PREZZO_UNO, ID_SOCIETA) VALUES ('A', 'ALIMENTARI', "
        "'22', "
        "'2.499', 1)");
    sql("INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA) VALUES ('C', 'CASALINGHI', '22')");
    sql("INSERT INTO ARTICOLO (ID, ID_REPARTO) VALUES ('ART', 'C')");
    CDlgListaReparto list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    EXPECT_EQ(column(list.List(), 1), QStringList({"ALIMENTARI", "CASALINGHI"}));
    // Prices show two decimals: 2.499 is rounded to 2.50, and a department with no price shows
    // 0.00.
    EXPECT_EQ(column(list.List(), 6), QStringList({"2.50", "0.00"}));
    EXPECT_EQ(column(list.List(), 8), QStringList({"Alfa", ""}));

    // Registered before the click, because the form opens and is completed while the click is
    // being handled.
    whenShown<R>([](R* form) {
        w<QLineEdit>(form, R::IDC_REPARTO_CODICE)->setText("B");
        w<QLineEdit>(form, R::IDC_REPARTO_DESCRIZIONE)->setText("BEVANDE");
        choose(form, R::IDC_REPARTO_IVA, "22");
        click(form, IDOK);
    });
    click(&list, CDorvoListDialogCore::IDC_NEW);
    EXPECT_EQ(column(list.List(), 0), QStringList({"A", "B", "C"}));
    // B sorts between A and C, so the new row lands at index 1 and must be the only one selected.
    EXPECT_TRUE(list.List().IsItemSelected(1));
    EXPECT_EQ(list.List().GetSelectedCount(), 1);

    // Delete asks nothing; a department an article uses stays, with the reason.
    list.List().UnselectAllItems();
    list.List().SelectItem(2, true);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    // The single box is the refusal for C, which article ART uses. A confirmation would have made
    // it two.
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(column(list.List(), 0), QStringList({"A", "B", "C"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM REPARTO WHERE ID = 'C'"), 1);
    list.List().UnselectAllItems();
    list.List().SelectItem(1, true);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    // The count is cumulative: still 1 means that deleting the unused B raised no box at all.
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(column(list.List(), 0), QStringList({"A", "C"}));

    // Select keeps code and description.
    list.SetOperation(eOperationSelect);
    list.List().UnselectAllItems();
    list.List().SelectItem(0, true);
    click(&list, IDOK);
    EXPECT_EQ(list.GetId(), QString("A"));
    EXPECT_EQ(list.GetDescrizione(), QString("ALIMENTARI"));
}
