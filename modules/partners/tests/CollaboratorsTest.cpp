// Collaborators over a small fixture of two companies and their sites, with a logged-in user:
// the record form (checks, start values, fiscal-code proposal, birth-town lookup, saving), the
// list with its filters and commands, the association with companies, the tree and the
// selector.
#include "CommercialFixture.h"
#include "WhenShown.h"

#include "controls/CExtComboBox.h"
#include "dblib/CDBField.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/autowindows/CDorvoAutoComboBox.h"
#include "framework/autowindows/CDorvoSelectionChangedListener.h"
#include "partners/partners/CChildComboSelectCollaboratore.h"
#include "partners/partners/CChildIndirizzo.h"
#include "partners/people/CChildListaCollaboratori.h"
#include "partners/people/CCollaboratoreTreeCtrl.h"
#include "partners/people/CDlgCollaboratore.h"
#include "partners/people/CDlgCollaboratoriSocieta.h"
#include "partners/people/CDlgListaCollaboratori.h"
#include "partners/people/CDlgListaSedeSocieta.h"
#include "partners/people/CDlgListaSocieta.h"
#include "partners/tables/CDlgListaComune.h"
#include "platform/CClock.h"
#include "platform/testing/QStringPrinter.h"
#include "prodb/CPasswordHash.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

// The plug-in's entry points, declared here by hand. The linkage must match their definition, or
// the test would not link. The last test calls the first to register the requests and the second
// to withdraw them.
extern "C" void DorvoPluginInitDLL();
extern "C" void DorvoPluginTerminateDLL();

namespace {

// Today is 14/12/2026 for every test.
const QDate kOggi(2026, 12, 14);

// Company 1 "Zeta" with sites 20 (Negozio) and 21 (Sede legale), company 2 "Alfa" with site
// 23. Collaborators: 50 Rossi Ugo (20, title Dott.), 51 Bianchi Eva (21, ended yesterday),
// 52 Bianchi Anna (20, ends today), 53 Verdi Ada (23), 54 Neri Leo (20, ends tomorrow). The
// user "verdi" stands for Rossi Ugo: company 1, site 20.
class Collaborators : public CommercialFixture {
protected:
    // The base comes first because it supplies the database. The clock is then fixed and the rows
    // written before the login, which needs the user's row and, through it, collaborator 50 and
    // his site.
    void SetUp() override {
        CommercialFixture::SetUp();
        // Half past ten matters for collaborator 52, who ends today at 18:00: later than this
        // moment, yet expected among those who have left. Presence is thus a matter of the day and
        // not of the hour.
        CClock::SetNow(QDateTime(kOggi, QTime(10, 30)));
        // Replaces the geographic rows with one of each kind. The order runs from the tables that
        // refer to the ones referred to: postal zones name a province, provinces a region.
        for (const char* table : {"CF_COMUNE", "ZONA_POSTALE", "PROVINCIA", "REGIONE"})
            sql(QStringLiteral("DELETE FROM %1").arg(table));
        // The other way round from the deletes: a row comes after those it refers to, such as a
        // site after its postal zone, type and company.
        const char* statements[] = {
            "INSERT INTO REGIONE (ID, NOME) VALUES (1, 'Veneto')",
            "INSERT INTO PROVINCIA (ID, NOME, SIGLA, IDREGIONE) VALUES (10, 'Verona', 'VR', 1)",
            "INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (100, 'Verona', '37100', 10)",
            "INSERT INTO CF_COMUNE (CODICE, NOME, SIGLA_PROVINCIA) VALUES ('L781', 'VERONA', 'VR')",
            "INSERT INTO TITOLO (ID, NOME) VALUES (3, 'Dott.')",
            "INSERT INTO TIPO_SEDE (ID, NOME) VALUES (901, 'Sede legale')",
            "INSERT INTO TIPO_SEDE (ID, NOME) VALUES (903, 'Negozio')",
            "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Zeta', 'Zeta S.r.l.')",
            "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Alfa', 'Alfa S.p.A.')",
            "INSERT INTO SEDE_SOCIETA (ID, VIA, IDZONAPOSTALE, IDTIPOSEDE, IDSOCIETA) VALUES (20, 'Via Roma "
            "1', 100, "
            "903, 1)",
            "INSERT INTO SEDE_SOCIETA (ID, VIA, IDZONAPOSTALE, IDTIPOSEDE, IDSOCIETA) VALUES (21, 'Via Po "
            "2', 100, "
            "901, 1)",
            "INSERT INTO SEDE_SOCIETA (ID, VIA, IDZONAPOSTALE, IDTIPOSEDE, IDSOCIETA) VALUES (23, 'Corso "
            "Italia 4', "
            "100, 901, 2)",
            "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA, IDTITOLO, VIAABITAZIONE, "
            "IDZONAPOSTALE, "
            "DATANASCITA, SESSO) VALUES (50, 'Rossi', 'Ugo', 20, 3, 'Via Casa 9', 100, '1980-05-17', 'M')",
            "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA, DATASOSPENSIONERAPPORTO) VALUES "
            "(51, "
            "'Bianchi', 'Eva', 21, '2026-12-13')",
            "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA, DATASOSPENSIONERAPPORTO) VALUES "
            "(52, "
            "'Bianchi', 'Anna', 20, '2026-12-14 18:00:00')",
            "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (53, 'Verdi', 'Ada', 23)",
            "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA, DATASOSPENSIONERAPPORTO, "
            "VIAABITAZIONE, "
            "IDZONAPOSTALE) VALUES (54, 'Neri', 'Leo', 20, '2026-12-15', 'Via Neri 1', 100)",
        };
        for (const char* statement : statements)
            sql(statement);
        // The password hash goes in as a parameter. ID_REFERENCE 50 ties the user to Rossi Ugo,
        // and this is where the login gets company 1 and site 20.
        db().ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS, ID_REFERENCE) "
                        "VALUES (NEXT VALUE FOR GEN_CC_USER_ID, 'verdi', ?, 'COL', 'A', 50)",
                        {CPasswordHash::Make("Verdi.1", 1000)});
        // Fatal, because nearly every test relies on the user's company and site; when SetUp fails
        // this way the test body does not run.
        ASSERT_TRUE(User()->CheckAuthentication(&db(), "verdi", "Verdi.1"));
        ASSERT_EQ(User()->GetIDSOCIETA(), 1);
        ASSERT_EQ(User()->GetIDSEDESOCIETA(), 20);
    }
    // The user and the clock are shared by the whole process, so both are put back for the tests
    // that follow. The failed login needs the database and therefore comes before the base's
    // TearDown.
    void TearDown() override {
        // Forgets the user (a failed login clears the ids).
        User()->CheckAuthentication(&db(), "verdi", "-");
        CClock::Reset();
        CommercialFixture::TearDown();
    }
    // The application's single user object, which the forms and lists consult for their starting
    // company and site.
    static CUserAdministrator* User() { return CApplicationAdministrator::GetInstance()->GetUser(); }

    static CDorvoListCtrl& ListOf(QWidget& window) { return *window.findChild<CDorvoListCtrl*>(); }
    // The first column shows the collaborator's code, so the texts can be compared as ids, in the
    // order of the rows.
    static QStringList Ids(QWidget& window) { return column(ListOf(window), 0); }
    // Selects the row of the collaborator only.
    static void SelectId(QWidget& window, long id) {
        // Goes by the key in the item data, so it does not depend on sorting. When the id is not
        // listed nothing remains selected.
        CDorvoListCtrl& list = ListOf(window);
        list.UnselectAllItems();
        for (int row = 0; row < list.GetItemCount(); ++row) {
            if (long(list.GetItemData(row, 0)) == id)
                list.SelectItem(row, true);
        }
    }
    // Gives the open form a home address.
    static void Domicilio(CDlgCollaboratore* form, const QString& via = QStringLiteral("Via Nuova 1")) {
        // Zone 100 is the Verona row of SetUp. The id is set before Load, and the street after it,
        // so that whatever Load puts into the fields cannot replace it.
        form->GetChildIndirizzo()->SetZonaPostaleId(100);
        form->GetChildIndirizzo()->Load();
        form->GetChildIndirizzo()->m_editVia->setText(via);
    }
    // The time is set to midnight, since the forms work with whole days.
    static void SetDate(QDateTimeEdit* picker, const QDate& date) {
        picker->setDateTime(QDateTime(date, QTime(0, 0)));
    }
};

// Three forms: one filled in step by step until it saves, one for a company that is not the
// user's, and one opened with no user at all.
TEST_F(Collaborators, ANewFormStartsOnTheUsersSiteChecksInOrderAndStores) {
    CDlgCollaboratore form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    // Nothing was set but the operation, so company, site and address come from the logged-in
    // user.
    EXPECT_EQ(form.m_editSocieta->text(), "Zeta");
    EXPECT_EQ(form.m_editSede->text(), "Negozio");
    EXPECT_EQ(form.m_editIndirizzo->text(), "Via Roma 1 37100 Verona (VR)");
    EXPECT_EQ(form.m_dateInserimento->date(), kOggi);
    // Trimmed because a picker without a date may show blanks.
    EXPECT_EQ(form.m_dateSospensione->text().trimmed(), "");
    EXPECT_EQ(form.m_comboTitolo->currentText(), "*** Nessuno ***");
    // A new database's titles and the shop's own.
    QStringList titoli;
    for (int i = 0; i < form.m_comboTitolo->count(); ++i)
        titoli << form.m_comboTitolo->itemText(i);
    EXPECT_EQ(titoli, QStringList({"*** Nessuno ***", "Dott.", "Sig.", "Sig.ra"}));
    EXPECT_TRUE(form.m_radioMaschile->isChecked());

    // Each entry is the message expected from OK and the step that removes its cause. The sequence
    // is the form's own order of checks, so after a mend the next click must stop at the entry
    // that follows.
    const struct {
        const char* message;
        std::function<void()> mend;
    } checks[] = {
        {"ATTENZIONE!\n\nInserire il cognome del collaboratore",
         [&] { form.m_editCognome->setText("Gialli"); }},
        {"ATTENZIONE!\n\nInserire il nome del collaboratore", [&] { form.m_editNome->setText("Pia"); }},
        {"ATTENZIONE!\n\nInserire l'indirizzo di domicilio del collaboratore", [&] { Domicilio(&form); }},
    };
    for (const auto& check : checks) {
        click(&form, IDOK);
        EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8(check.message));
        EXPECT_TRUE(form.isVisible());
        check.mend();
    }
    // Still the five of SetUp: the refused attempts wrote nothing.
    EXPECT_EQ(count("SELECT COUNT(*) FROM COLLABORATORE"), 5);
    form.m_radioFemminile->setChecked(true);
    m_boxes.Clear();
    click(&form, IDOK);
    // Fatal because GetId below names the new row only after a save.
    ASSERT_EQ(form.result(), IDOK) << m_boxes.LastText().toStdString();
    EXPECT_EQ(form.GetIdSocieta(), 1);
    EXPECT_FALSE(form.IsRapportoSospeso());
    // No title and no end date are stored as none; the dates are bare days.
    EXPECT_EQ(
        rows(QString("SELECT COGNOME, NOME, SESSO, IDTITOLO, IDSEDESOCIETA, VIAABITAZIONE, IDZONAPOSTALE, "
                     "DATAINSERIMENTO, DATASOSPENSIONERAPPORTO, CODICECOMUNENASCITA FROM COLLABORATORE "
                     "WHERE ID = %1")
                 .arg(form.GetId())),
        QStringList({"Gialli|Pia|F|<null>|20|VIA NUOVA 1|100|2026-12-14T00:00:00.000|<null>|<null>"}));

    // The site is asked for when the form's company is not the site's: the user's site is
    // dropped for company 2.
    CDlgCollaboratore other(nullptr, &db());
    other.SetOperation(eOperationInsert);
    // The user's site 20 belongs to company 1, so the form cannot offer it here and starts without
    // a site.
    other.SetIdSocieta(2);
    other.show();
    EXPECT_EQ(other.m_editSocieta->text(), "Alfa");
    EXPECT_EQ(other.m_editSede->text(), "");
    other.m_editCognome->setText("X");
    other.m_editNome->setText("Y");
    click(&other, IDOK);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nInserire la sede del collaboratore");
    // And the site list needs a company first.
    User()->CheckAuthentication(&db(), "verdi", "-");
    CDlgCollaboratore orphan(nullptr, &db());
    // The failed login just above took away the user's company, so this form has none, and its
    // site button answers with a message in place of the list.
    orphan.SetOperation(eOperationInsert);
    orphan.show();
    orphan.m_btnSede->click();
    EXPECT_EQ(m_boxes.LastText(), "Selezionare prima la società");
}

// Follows a change of company through to the saved row: the old site must go, and a new one must
// be picked from that company's own before the form can be stored.
TEST_F(Collaborators, AnotherCompanyEmptiesTheSiteWhichIsChosenAmongItsOwn) {
    CDlgCollaboratore form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    form.m_editCognome->setText("Gialli");
    form.m_editNome->setText("Pia");
    Domicilio(&form);
    // Set before the button is clicked, because the company list opens and closes within that
    // click.
    whenShown<CDlgListaSocieta>([](CDlgListaSocieta* list) {
        SelectId(*list, 2);
        click(list, IDOK);
    });
    form.m_btnSocieta->click();
    EXPECT_EQ(form.m_editSocieta->text(), "Alfa");
    EXPECT_EQ(form.m_editSede->text(), "");
    // Surname, name and address are already there, so the missing site is the one thing left to
    // stop the save.
    click(&form, IDOK);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nInserire la sede del collaboratore");
    // The sites offered are the company's, and it cannot be changed there.
    QStringList offered;
    bool locked = false;
    // What the list offers is copied out here and compared after the click, as the list closes
    // with its OK.
    whenShown<CDlgListaSedeSocieta>([&offered, &locked](CDlgListaSedeSocieta* list) {
        offered = Ids(*list);
        locked = !list->m_comboSocieta->isEnabled();
        SelectId(*list, 23);
        click(list, IDOK);
    });
    form.m_btnSede->click();
    // Sites 20 and 21 belong to Zeta and must not be offered.
    EXPECT_EQ(offered, QStringList({"23"}));
    EXPECT_TRUE(locked);
    EXPECT_EQ(form.m_editSede->text(), "Sede legale");
    EXPECT_EQ(form.m_editIndirizzo->text(), "Corso Italia 4 37100 Verona (VR)");
    click(&form, IDOK);
    ASSERT_EQ(form.result(), IDOK) << m_boxes.LastText().toStdString();
    EXPECT_EQ(form.GetIdSocieta(), 2);
    EXPECT_EQ(form.GetNomeSocieta(), "Alfa");
    // count() serves to read a single number here: the site stored with the collaborator.
    EXPECT_EQ(count(QString("SELECT IDSEDESOCIETA FROM COLLABORATORE WHERE ID = %1").arg(form.GetId())), 23);
}

// The first form changes a row that exists, the second one that disappears while it is open.
TEST_F(Collaborators, AModifyLoadsTheRowKeepsTheTitleAndRefusesAVanishedCollaborator) {
    CDlgCollaboratore form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetId(50);
    form.show();
    EXPECT_EQ(form.m_editCognome->text(), "Rossi");
    EXPECT_EQ(form.m_comboTitolo->currentText(), "Dott.");
    EXPECT_EQ(form.m_dateNascita->date(), QDate(1980, 5, 17));
    EXPECT_EQ(form.m_editSede->text(), "Negozio");
    // SetUp stored this street as "Via Casa 9"; the address fields show it in capitals.
    EXPECT_EQ(form.GetChildIndirizzo()->m_editVia->text(), "VIA CASA 9");
    // The title set back to none stores NULL; an end date in the future is kept.
    form.m_comboTitolo->setCurrentIndex(0);
    // Three days from today is 17/12/2026, stored as midnight of that day. The title reset just
    // before must end as NULL and not as the id of a title.
    SetDate(form.m_dateSospensione, kOggi.addDays(3));
    click(&form, IDOK);
    ASSERT_EQ(form.result(), IDOK) << m_boxes.LastText().toStdString();
    // Having an end date is enough, even one still to come. This is not the rule of the PRESENTI
    // filter, which keeps such a collaborator.
    EXPECT_TRUE(form.IsRapportoSospeso());
    EXPECT_EQ(rows("SELECT IDTITOLO, DATASOSPENSIONERAPPORTO FROM COLLABORATORE WHERE ID = 50"),
              QStringList({"<null>|2026-12-17T00:00:00.000"}));

    // Deleted meanwhile: the form says so and stays, nothing is written.
    CDlgCollaboratore gone(nullptr, &db());
    gone.SetOperation(eOperationModify);
    gone.SetId(53);
    gone.show();
    // Collaborator 53 has no home address in SetUp. Without one the save would stop at the address
    // check and never reach the vanished row.
    Domicilio(&gone);
    // Deleted once the form has loaded it, so the save is what finds out.
    sql("DELETE FROM COLLABORATORE WHERE ID = 53");
    click(&gone, IDOK);
    EXPECT_TRUE(gone.isVisible());
    EXPECT_EQ(m_boxes.LastText(),
              "ATTENZIONE!\n\nL'elemento non esiste più: è stato eliminato da un altro utente.");
    // The save must not turn into an insert that brings the row back.
    EXPECT_EQ(count("SELECT COUNT(*) FROM COLLABORATORE WHERE ID = 53"), 0);
}

// The handler for entering the field is called directly, so no keyboard focus is needed. It is
// tried with too little data, with enough, over a filled field and in a form opened for viewing.
TEST_F(Collaborators, TheFiscalCodeIsProposedOnlyIntoAnEmptyFieldAndNeverInViewMode) {
    CDlgCollaboratore form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    form.m_editCognome->setText("Rossi");
    form.m_editNome->setText("Mario");
    // With surname, name and date set, and the sex preset to male, the town is the one thing
    // lacking.
    SetDate(form.m_dateNascita, QDate(1980, 1, 1));
    // No birth town yet: nothing proposed.
    form.OnSetfocusCollCodiceFiscale();
    EXPECT_EQ(form.m_editCodiceFiscale->text(), "");
    form.m_editCodiceComune->setText("L781");
    form.OnSetfocusCollCodiceFiscale();
    // RSS comes from the consonants of Rossi and MRA from M, R and A of Mario; 80A01 is 1 January
    // 1980 for a man, L781 the town, and K the check letter worked out from the rest.
    EXPECT_EQ(form.m_editCodiceFiscale->text(), "RSSMRA80A01L781K");
    // A corrected code is the user's.
    form.m_editCodiceFiscale->setText("RSSMRA80A01L781X");
    form.OnSetfocusCollCodiceFiscale();
    EXPECT_EQ(form.m_editCodiceFiscale->text(), "RSSMRA80A01L781X");

    // Gives collaborator 53 a birth town and date before the view opens, so that the fields shown
    // are filled from the row while the fiscal code is still empty.
    sql("UPDATE COLLABORATORE SET CODICECOMUNENASCITA = 'L781', DATANASCITA = '1980-01-01' WHERE ID = 53");
    CDlgCollaboratore view(nullptr, &db());
    view.SetOperation(eOperationView);
    view.SetId(53);
    view.show();
    EXPECT_EQ(view.m_editNomeComune->text(), "VERONA");
    EXPECT_EQ(view.m_editNomeProvincia->text(), "Verona");
    // The same call that proposed a code above must leave this field alone.
    view.OnSetfocusCollCodiceFiscale();
    EXPECT_EQ(view.m_editCodiceFiscale->text(), "");
}

// Two ways lead to the list of towns, the town button and leaving the province field; both first
// insist on a full province code.
TEST_F(Collaborators, TheBirthTownNeedsATwoLetterProvince) {
    CDlgCollaboratore form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    form.m_editSiglaProvincia->setText("V");
    form.m_btnComune->click();
    EXPECT_EQ(
        m_boxes.LastText(),
        "La sigla deve essere costituita da 2 caratteri.\nInserire correttamente la sigla della provincia");
    // Tabbing from a one-letter code to the province button warns the same way.
    m_boxes.Clear();
    // The argument is the widget that receives the focus. Passing the province button stands for a
    // Tab from the code field.
    form.OnKillfocusCollSiglaProvinciaNascita(form.m_btnProvincia);
    EXPECT_EQ(m_boxes.Count(), 1);
    // Two letters: the province's towns, the chosen one taken.
    form.m_editSiglaProvincia->setText("VR");
    QString offered;
    // Takes the first town offered. The handler is in place before the second call, since this
    // time the list opens instead of the warning.
    whenShown<CDlgListaComune>([&offered](CDlgListaComune* list) {
        CDorvoListCtrl& towns = ListOf(*list);
        offered = column(towns, 0).join(',');
        towns.SelectItem(0, true);
        click(list, IDOK);
    });
    form.OnKillfocusCollSiglaProvinciaNascita(form.m_btnProvincia);
    // One choice fills three fields: the province's name, the town's code and the town's name.
    EXPECT_EQ(form.m_editNomeProvincia->text(), "Verona");
    EXPECT_EQ(form.m_editCodiceComune->text(), "L781");
    EXPECT_EQ(form.m_editNomeComune->text(), "VERONA");
    EXPECT_FALSE(offered.isEmpty());
}

// Each combination of filter and company is tried on a new list, so no case depends on what an
// earlier one left behind.
TEST_F(Collaborators, TheListFiltersByPresenceAndCompany) {
    // Company 1 has 50, 52 and 54 at site 20 and 51 at site 21. Taking out 51 and 52, who have
    // left, gives "54,50", Neri before Rossi. With -1 all companies count, which adds 53, Verdi,
    // at the end.
    const struct {
        int tipo;
        long societa;
        const char* ids;
    } cases[] = {
        // Sorted by surname and name.
        {CDlgListaCollaboratori::TIPO_PRESENTI, 1, "54,50"},
        {CDlgListaCollaboratori::TIPO_TUTTI, 1, "52,51,54,50"},
        {CDlgListaCollaboratori::TIPO_PRESENTI, -1, "54,50,53"},
        {CDlgListaCollaboratori::TIPO_TUTTI, -1, "52,51,54,50,53"},
        {CDlgListaCollaboratori::TIPO_PRESENTI, 2, "53"},
    };
    for (const auto& c : cases) {
        CDlgListaCollaboratori list(nullptr, &db());
        list.SetIdSocieta(c.societa);
        list.show();
        // Starts on "PRESENTI" with the company given.
        EXPECT_EQ(list.m_comboTipo->currentText(), "PRESENTI");
        EXPECT_TRUE(list.m_comboSocieta->isEnabled());
        // The filter constants double as positions in the combo box. The reading is then asked for
        // explicitly, so the result does not hang on the change of index.
        list.m_comboTipo->setCurrentIndex(c.tipo);
        list.OnEventLoad();
        EXPECT_EQ(Ids(list).join(','), c.ids) << c.tipo << " " << c.societa;
        // A suspended collaborator's code is red, an end date in the future too.
        CDorvoListCtrl& rowsOf = ListOf(list);
        for (int row = 0; row < rowsOf.GetItemCount(); ++row) {
            const long id = rowsOf.GetItemLong(row, 0);
            // The colour follows the presence of an end date and the filter follows its day, so 54
            // is red although listed among those present.
            const bool sospeso = id == 51 || id == 52 || id == 54;
            EXPECT_EQ(rowsOf.GetItemBkColor(row, 0), sospeso ? RGB(255, 128, 128) : CLR_NONE) << id;
        }
    }
    // The row's texts: the birth date as day/month/year, the company's name.
    CDlgListaCollaboratori list(nullptr, &db());
    // No company was given, so the list starts on the user's.
    list.show();
    EXPECT_EQ(list.m_comboSocieta->currentText(), "Zeta");
    CDorvoListCtrl& rowsOf = ListOf(list);
    // Row 1, because Neri Leo sorts before Rossi Ugo.
    EXPECT_EQ(QStringList({rowsOf.GetItemText(1, 0), rowsOf.GetItemText(1, 1), rowsOf.GetItemText(1, 2),
                           rowsOf.GetItemText(1, 3), rowsOf.GetItemText(1, 4), rowsOf.GetItemText(1, 5)}),
              QStringList({"50", "Rossi", "Ugo", "Dott.", "17/05/1980", "Zeta"}));
    // A locked company stays.
    CChildListaCollaboratori pane(nullptr, &db());
    // The company is given before the lock, which then keeps the user from choosing another. As a
    // pane inside another window it has no OK button.
    pane.SetIdSocieta(2);
    pane.LockSocieta(true);
    pane.show();
    EXPECT_FALSE(pane.m_comboSocieta->isEnabled());
    EXPECT_EQ(Ids(pane), QStringList({"53"}));
    EXPECT_EQ(pane.GetDlgItem(IDOK), nullptr);
}

// What happens to the rows on screen after a save, without a new reading: which new rows appear,
// which changed ones stay and which go.
TEST_F(Collaborators, AnInsertShowsOnlyUnderItsCompanyAndAModifyKeepsThePresentRow) {
    // Prepares the handler and returns; the form opens at the next click on New. An invalid date,
    // written {}, leaves the end date as the form sets it.
    auto inserisci = [](const char* cognome, const QDate& fine) {
        whenShown<CDlgCollaboratore>([cognome, fine](CDlgCollaboratore* form) {
            form->m_editCognome->setText(cognome);
            form->m_editNome->setText("N");
            if (fine.isValid())
                SetDate(form->m_dateSospensione, fine);
            Domicilio(form);
            click(form, IDOK);
        });
    };
    // Under "** Tutte **" a new collaborator is stored but not listed until a refresh.
    CDlgListaCollaboratori all(nullptr, &db());
    all.SetIdSocieta(-1);
    all.show();
    inserisci("Aaa", {});
    click(&all, CDorvoListDialogCore::IDC_NEW);
    EXPECT_EQ(count("SELECT COUNT(*) FROM COLLABORATORE WHERE COGNOME = 'Aaa'"), 1);
    // The three present before: 54, 50 and 53.
    EXPECT_EQ(Ids(all).size(), 3);

    // Under its company it comes first and selected; one that ends tomorrow is present.
    CDlgListaCollaboratori list(nullptr, &db());
    // This list is read after "Aaa" was stored on the user's site, so it holds that row as well.
    list.show();
    inserisci("Bbb", kOggi.addDays(1));
    click(&list, CDorvoListDialogCore::IDC_NEW);
    const long nuovo = count("SELECT ID FROM COLLABORATORE WHERE COGNOME = 'Bbb'");
    ASSERT_GT(nuovo, 0);
    // "Aaa" sorts before "Bbb", so finding the new row at the top shows that it was placed there
    // and not sorted in.
    EXPECT_EQ(ListOf(list).GetItemData(0, 0), DWORD(nuovo));
    EXPECT_TRUE(ListOf(list).IsItemSelected(0));
    // One that ended today is not.
    inserisci("Ccc", kOggi);
    // Taken before the click, since the collaborator who ends today must be stored without adding
    // a row.
    const int before = ListOf(list).GetItemCount();
    click(&list, CDorvoListDialogCore::IDC_NEW);
    EXPECT_EQ(ListOf(list).GetItemCount(), before);

    // Modify rules under "PRESENTI": an end date after today keeps the row, today drops it.
    const struct {
        QDate fine;
        bool kept;
    } modifiche[] = {{kOggi.addDays(1), true}, {kOggi, false}};
    for (const auto& m : modifiche) {
        SelectId(list, 50);
        whenShown<CDlgCollaboratore>([&m](CDlgCollaboratore* form) {
            SetDate(form->m_dateSospensione, m.fine);
            click(form, IDOK);
        });
        click(&list, CDorvoListDialogCore::IDC_UPDATE);
        EXPECT_EQ(Ids(list).contains("50"), m.kept) << m.fine.toString().toStdString();
    }
    // The query agrees with what the list kept.
    list.OnEventLoad();
    EXPECT_FALSE(Ids(list).contains("50"));
    // Moved to a site of another company: gone from this company's list.
    SelectId(list, 54);
    // The company comes before the site, because a change of company empties the site and the site
    // list offers the form's company alone. Each inner handler is set just before the button that
    // needs it. Collaborator 54 already has a home address, so OK goes through.
    whenShown<CDlgCollaboratore>([](CDlgCollaboratore* form) {
        whenShown<CDlgListaSocieta>([](CDlgListaSocieta* companies) {
            SelectId(*companies, 2);
            click(companies, IDOK);
        });
        form->m_btnSocieta->click();
        whenShown<CDlgListaSedeSocieta>([](CDlgListaSedeSocieta* sites) {
            SelectId(*sites, 23);
            click(sites, IDOK);
        });
        form->m_btnSede->click();
        click(form, IDOK);
    });
    click(&list, CDorvoListDialogCore::IDC_UPDATE);
    EXPECT_EQ(count("SELECT IDSEDESOCIETA FROM COLLABORATORE WHERE ID = 54"), 23);
    EXPECT_FALSE(Ids(list).contains("54"));
}

// The first two lists return a choice, one row and several; the third deletes, with a table of
// cases that must run in the order given.
TEST_F(Collaborators, TheListChoosesOneOrManyAndDeletesWithItsChecks) {
    CDlgListaCollaboratori one(nullptr, &db());
    one.show();
    SelectId(one, 50);
    click(&one, IDOK);
    EXPECT_EQ(one.GetId(), 50);
    EXPECT_EQ(QStringList({one.GetCognome(), one.GetNome(), one.GetTitolo(), one.GetDataNascita()}),
              QStringList({"Rossi", "Ugo", "Dott.", "17/05/1980"}));

    CDlgListaCollaboratori many(nullptr, &db());
    // Set before show(); in this mode OK gathers every selected row instead of one.
    many.SetOperation(eOperationMultiSelect);
    many.show();
    ListOf(many).SelectAllItems();
    click(&many, IDOK);
    QStringList maps;
    // One map for each selected row, in the order of the list. Neri has neither title nor birth
    // date, which come out as empty texts: "54:Neri::".
    for (const auto* map : many.GetMultiSelect()) {
        EXPECT_EQ(map->keys(), QStringList({"cognome", "datanascita", "id", "nome", "titolo"}));
        maps << QString::number(map->value("id")->AsLong()) + ':' + map->value("cognome")->AsString() + ':' +
                    map->value("titolo")->AsString() + ':' + map->value("datanascita")->AsString();
    }
    EXPECT_EQ(maps, QStringList({"54:Neri::", "50:Rossi:Dott.:17/05/1980"}));

    // Deletion: a collaborator that a user or a partner's terms name is kept; one gone
    // meanwhile is reported; the association goes with the deleted one.
    sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (900, 'ACME')");
    // Two rows now refer to collaborator 54. The partner's terms must block his deletion, while
    // the association must not.
    sql("INSERT INTO AZIENDA_SCONTO (ID_AZIENDA, ID_AGENTE) VALUES (900, 54)");
    sql("INSERT INTO SOCIETA_COLLABORATORE (ID_SOCIETA, ID_COLLABORATORE) VALUES (2, 54)");
    CDlgListaCollaboratori list(nullptr, &db());
    list.SetOperation(eOperationList);
    // All companies, so that 53 of Alfa is listed too.
    list.SetIdSocieta(-1);
    list.show();
    // `before` is SQL run just ahead of the command, `message` the last box shown, and `left` the
    // rows remaining in the table. Where the deletion succeeds no box follows the question, so the
    // question is the last. Collaborator 54 is refused first and goes through once the partner's
    // terms are removed.
    const struct {
        long id;
        const char* before;
        const char* message;
        bool rowKept;
        long left;
    } deletions[] = {
        {50, "",
         "ATTENZIONE!\n\nL'elemento selezionato non può essere eliminato perché è usato nella tabella "
         "CC_USER.",
         true, 1},
        {54, "",
         "ATTENZIONE!\n\nL'elemento selezionato non può essere eliminato perché è usato nella tabella "
         "AZIENDA_SCONTO.",
         true, 1},
        {53, "DELETE FROM COLLABORATORE WHERE ID = 53",
         "Impossibile eseguire l'eliminazione: elemento non trovato", true, 0},
        {54, "DELETE FROM AZIENDA_SCONTO", "Eliminare l'elemento selezionato?", false, 0},
    };
    for (const auto& d : deletions) {
        if (*d.before)
            sql(d.before);
        // Collaborator 53 can still be selected after his row was deleted, because the list has
        // not been read again; he also stays listed after the message.
        SelectId(list, d.id);
        m_boxes.Clear();
        m_boxes.Answer(IDYES);
        click(&list, CDorvoListDialogCore::IDC_DELETE);
        EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8(d.message)) << d.id;
        EXPECT_EQ(Ids(list).contains(QString::number(d.id)), d.rowKept) << d.id;
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM COLLABORATORE WHERE ID = %1").arg(d.id)), d.left)
            << d.id;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM SOCIETA_COLLABORATORE"), 0);
}

// A single window is taken through moves, a refused change of company, a failed save, a good save
// and an emptied association. Each step starts from the lists the one before it left.
TEST_F(Collaborators, TheAssociationMovesInOrderSavesAllOrNothingAndAsksBeforeACompanyChange) {
    sql("INSERT INTO SOCIETA_COLLABORATORE (ID_SOCIETA, ID_COLLABORATORE) VALUES (1, 51)");
    // The window starts on the user's company. The collaborators it offers are not limited to that
    // company: 53 works at a site of Alfa.
    CDlgCollaboratoriSocieta dlg(nullptr, &db());
    dlg.SetOperation(eOperationModify);
    dlg.show();
    auto texts = [](QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    };
    // A collaborator with an end date, even a future one, is never available; an associated
    // one stays.
    EXPECT_EQ(texts(dlg.m_listDisponibili), QStringList({"50  Rossi Ugo", "53  Verdi Ada"}));
    EXPECT_EQ(texts(dlg.m_listAssociati), QStringList({"51  Bianchi Eva"}));
    EXPECT_FALSE(dlg.m_btnSalva->isEnabled());
    // Two moved keep their order at the end.
    dlg.m_listDisponibili->item(1)->setSelected(true);
    // Selected in reverse, the second item first, yet the two must arrive in their listed order:
    // 50, then 53.
    dlg.m_listDisponibili->item(0)->setSelected(true);
    dlg.m_btnAggiungi->click();
    EXPECT_EQ(texts(dlg.m_listAssociati), QStringList({"51  Bianchi Eva", "50  Rossi Ugo", "53  Verdi Ada"}));
    EXPECT_TRUE(texts(dlg.m_listDisponibili).isEmpty());
    EXPECT_TRUE(dlg.m_btnSalva->isEnabled());
    // A company change with No keeps the company and the moves.
    m_boxes.Answer(IDNO);
    // The qualified call asks for the search of QComboBox itself. The handler for the change is
    // then called by hand, and on No it has to put the box back to Zeta.
    dlg.m_comboSocieta->setCurrentIndex(dlg.m_comboSocieta->QComboBox::findText("Alfa"));
    dlg.OnSelchangeLcolsocSocieta();
    EXPECT_EQ(dlg.m_comboSocieta->currentText(), "Zeta");
    EXPECT_EQ(dlg.m_listAssociati->count(), 3);
    // A save the database refuses keeps everything as it was, and the window with its moves.
    sql("DELETE FROM COLLABORATORE WHERE ID = 53");
    // Collaborator 53 was deleted just before but is still among the associated, so the database
    // cannot store his row.
    click(&dlg, IDOK);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.IsModificato());
    // Collaborator 50 could have been stored without trouble and is missing too: the whole save is
    // undone, along with whatever it had already removed or written.
    EXPECT_EQ(rows("SELECT ID_COLLABORATORE FROM SOCIETA_COLLABORATORE"), QStringList({"51"}));
    // The failed save must also close its transaction, or the next one would start inside it.
    EXPECT_FALSE(db().IsInTransaction());
    // Without it the save goes through.
    ASSERT_EQ(dlg.m_listAssociati->count(), 3);
    // Position 2 is Verdi Ada, the collaborator who no longer exists.
    dlg.m_listAssociati->item(2)->setSelected(true);
    dlg.m_btnRimuovi->click();
    // The save button stores and leaves the window open for more work, while OK, used further
    // down, stores and closes it.
    dlg.m_btnSalva->click();
    EXPECT_FALSE(dlg.IsModificato());
    EXPECT_FALSE(dlg.m_btnSalva->isEnabled());
    EXPECT_EQ(rows("SELECT ID_COLLABORATORE FROM SOCIETA_COLLABORATORE WHERE ID_SOCIETA = 1 ORDER BY 1"),
              QStringList({"50", "51"}));
    // Emptied, the company keeps no association.
    for (int i = 0; i < dlg.m_listAssociati->count(); ++i)
        dlg.m_listAssociati->item(i)->setSelected(true);
    // Both remaining collaborators, 51 and 50, were selected, so the save that follows has none to
    // write.
    dlg.m_btnRimuovi->click();
    click(&dlg, IDOK);
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SOCIETA_COLLABORATORE"), 0);
}

TEST_F(Collaborators, TheTreeListsCompaniesSitesAndCollaboratorsPresentOnlyOnRequest) {
    CCollaboratoreTreeCtrl tree;
    tree.Init(&db());
    HTREEITEM root = tree.topLevelItem(0);
    ASSERT_NE(root, nullptr);
    // A level is read when its item becomes the current one, so the children are counted after
    // this call. The same holds for the company and the site below.
    tree.setCurrentItem(root);
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), "Alfa");
    HTREEITEM zeta = root->child(1);
    tree.setCurrentItem(zeta);
    ASSERT_EQ(zeta->childCount(), 2);
    // Sites sort by the name of their type, Negozio before Sede legale.
    EXPECT_EQ(zeta->child(0)->text(0), "Negozio");
    HTREEITEM negozio = zeta->child(0);
    // Captures `negozio` by reference, so that the lambda works on the new item once the tree has
    // been reloaded and the variable set again.
    auto collaboratori = [&] {
        tree.setCurrentItem(negozio);
        QStringList out;
        for (int i = 0; i < negozio->childCount(); ++i)
            out << QString::number(tree.GetItemType(negozio->child(i))) + ':' + negozio->child(i)->text(0);
        return out;
    };
    // Type 6 marks a collaborator with an end date, past or future, and type 5 one without. The
    // text ends with the title, which leaves a trailing space where there is none.
    EXPECT_EQ(collaboratori(), QStringList({"6:Bianchi Anna ", "6:Neri Leo ", "5:Rossi Ugo Dott."}));
    EXPECT_EQ(negozio->child(2)->child(0)->text(0), "Indirizzo : Via Casa 9 37100 Verona (VR)");
    // The address line under Rossi carries the id of the site, 20, and not his own 50.
    EXPECT_EQ(tree.GetItemId(negozio->child(2)->child(0)), 20u);
    // The images by type, from the tree's own strip.
    EXPECT_EQ(tree.GetImageList().size(), 11);
    int image = -1, selected = -1;
    ASSERT_TRUE(tree.GetItemImage(negozio->child(0), image, selected));
    EXPECT_EQ(image, 3);
    ASSERT_TRUE(tree.GetItemImage(zeta, image, selected));
    EXPECT_EQ(image, 9);
    // The switch takes effect with the Reload that follows it.
    tree.VisualizzaSoloPresenti(1);
    tree.Reload();
    // Items are fetched again from the top, because Reload builds new ones and the old pointers
    // must not be used.
    root = tree.topLevelItem(0);
    tree.setCurrentItem(root->child(1));
    negozio = root->child(1)->child(0);
    // Neri, whose end date is tomorrow, is left out here, whereas the PRESENTI filter of the list
    // keeps him.
    EXPECT_EQ(collaboratori(), QStringList({"5:Rossi Ugo Dott."}));

    // A level that cannot be read is reported in the tree's box and read again next time.
    CDatabase closed;
    // This tree gets a database that was never opened, so reading its first level has to fail.
    CCollaboratoreTreeCtrl broken;
    broken.Init(&closed);
    m_boxes.Clear();
    broken.setCurrentItem(broken.topLevelItem(0));
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.Requests().last().caption, "ERRORE");
    EXPECT_EQ(m_boxes.Requests().last().type & MB_ICONMASK, MB_ICONWARNING);
    // The level remains marked as not loaded, and that is what lets a later visit try again.
    EXPECT_FALSE(broken.GetItemLoadStatus(broken.topLevelItem(0)));
}

// Keeps the ids in the order they arrive, so a test can see how often it was told as well as what.
class Listener : public CDorvoSelectionChangedListener {
public:
    void OnSelectionChanged(long id) override { ids << id; }
    QList<long> ids;
};

// The selector is driven through its button: a cancelled list first, then one in which a
// collaborator is created and chosen in the same visit.
TEST_F(Collaborators, TheSelectorInsertsAndChoosesThroughItsListAndTellsOnce) {
    QWidget window;
    auto* host = new QWidget(&window);
    CChildComboSelectCollaboratore selector(nullptr, &db());
    Listener listener;
    // The selector stores the address of a local object, which has to stay alive while selections
    // are made.
    selector.m_arrSelectionChangedListener << &listener;
    ASSERT_TRUE(selector.Create(host));
    window.show();
    // The user's company: its collaborators only.
    EXPECT_EQ(selector.GetIdSocieta(), 1);
    // Collaborators 50, 51, 52 and 54: those who have left are included, and 53 of Alfa is not.
    EXPECT_EQ(selector.GetComboBox()->count(), 4);
    selector.SetID(50);
    // SetID names the collaborator and Select shows him in the box. The listener must still be
    // empty after this, so neither call counts as a choice by the user.
    selector.Select();
    // Cancel tells nobody and keeps the choice.
    whenShown<CDlgListaCollaboratori>([](CDlgListaCollaboratori* list) { click(list, IDCANCEL); });
    selector.GetSelectButton()->click();
    EXPECT_TRUE(listener.ids.isEmpty());
    EXPECT_EQ(selector.GetID(), 50);
    // Insert in the list, then choose the new row.
    whenShown<CDlgListaCollaboratori>([](CDlgListaCollaboratori* list) {
        // Nested because the form opens from within the list: the inner handler has to be ready
        // before New is clicked.
        whenShown<CDlgCollaboratore>([](CDlgCollaboratore* form) {
            form->m_editCognome->setText("Nuovo");
            form->m_editNome->setText("N");
            Domicilio(form);
            click(form, IDOK);
        });
        click(list, CDorvoListDialogCore::IDC_NEW);
        // No row is selected by hand: the list selects the collaborator it has just inserted, and
        // OK takes that one.
        click(list, IDOK);
    });
    selector.GetSelectButton()->click();
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    const long nuovo = count("SELECT ID FROM COLLABORATORE WHERE COGNOME = 'Nuovo'");
    ASSERT_GT(nuovo, 0);
    // Exactly one notice: the insert inside the list is silent, and the cancelled visit before it
    // left nothing.
    EXPECT_EQ(listener.ids, QList<long>({nuovo}));
    EXPECT_EQ(selector.GetID(), nuovo);
    EXPECT_EQ(selector.GetSelectedLBText(0), "Nuovo");
    EXPECT_EQ(selector.GetComboBox()->count(), 5);
}

// The main program's request 12/53 opens the association window in modify mode; its list
// request 81 makes the collaborator list.
TEST_F(Collaborators, TheMainProgramsRequestsOpenTheAssociationAndTheList) {
    // Registers the plug-in's requests; the lookups below would find nothing before this call.
    DorvoPluginInitDLL();
    const CDorvoShellRegistry::RequestCreator* creator = CDorvoShellRegistry::GetRequest(12, 53);
    ASSERT_NE(creator, nullptr);
    int operation = 0;
    // The window opens and closes inside the creator's call, so its operation is copied out while
    // it still exists.
    whenShown<CDlgCollaboratoriSocieta>([&operation](CDlgCollaboratoriSocieta* dlg) {
        operation = dlg->GetOperation();
        click(dlg, IDCANCEL);
    });
    CDorvoShellCall call;
    call.database = &db();
    call.section = 12;
    call.operation = 53;
    // The mode travels in the call and must reach the window, which the comparison after the
    // request confirms.
    call.windowOperation = eOperationModify;
    EXPECT_EQ((*creator)(call), 0);
    EXPECT_EQ(operation, eOperationModify);
    // And the list request 81 makes the collaborator list.
    const CDorvoShellRegistry::ListCreator* list = CDorvoShellRegistry::GetList(81);
    ASSERT_NE(list, nullptr);
    // The creator hands over a new window, which the test owns. The same call object is reused for
    // its database.
    std::unique_ptr<CDorvoListWindow> window((*list)(call));
    EXPECT_NE(dynamic_cast<CDlgListaCollaboratori*>(window.get()), nullptr);
    DorvoPluginTerminateDLL();
    // After the termination the request is withdrawn, so no creator is left in the shared registry
    // for later tests.
    EXPECT_EQ(CDorvoShellRegistry::GetRequest(12, 53), nullptr);
}

} // namespace
