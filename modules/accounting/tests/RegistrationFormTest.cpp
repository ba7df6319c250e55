// The double-entry registration form: amounts, balance, chart, causal and company changes, the
// account of each line, numbering at the save and the document lines' room.
#include "AccountingUiFixture.h"
#include "accounting/registrations/CDlgArticoloPartitaDoppia.h"

#include "accounting/reports/CDlgParserContabilita.h"
#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoActionClass.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/application/CModuleAdministrator.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// Drives the double-entry registration form through its widgets, handlers and save button, then
// checks both the form's fields and the rows it stores. The tests open the form on the fixture's
// database, put lines in its list, queue answers for the message boxes that will come up and then
// click OK or call a selection handler. Answers must be queued before the action that raises the
// question. The last tests reach the form through the program's own registries: an action stands
// in for the document's view, and a shell request opens the form after the plugin's init function,
// declared here with C linkage, has run.
extern "C" void DorvoPluginInitDLL();

namespace registration_form_test {

using D = CDlgArticoloPartitaDoppia;

// Adds the accounts and the causal these tests need to the companies and charts of the base
// fixture, with helpers that act on the form as a user would. Chart 10 is Alfa's for 2026 and
// chart 20 is Beta's, so the same code can be valid under one company and unknown under the other.
class RegistrationForm : public AccountingUi {
protected:
    // The base set-up must come first, since the rows inserted here refer to its charts 10 and 20
    // and its groupings. Account 1010 is the one sub-account, under 1000, and causal 900 carries
    // the two accounts 1000 and 1001, which become two lines when it is chosen.
    void SetUp() override {
        AccountingUi::SetUp();
        const char* statements[] = {
            "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO) "
            "VALUES (1000, '01.01', 'Cassa', 10, 101)",
            "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO) "
            "VALUES (1001, '01.02', 'Banca', 10, 101)",
            "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO, "
            "ID_CONTO_PADRE) VALUES (1010, '01.01.01', 'Cassa sede', 10, 101, 1000)",
            "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO) "
            "VALUES (2000, '01.09', 'Cassa Beta', 20, 200)",
            "INSERT INTO CAUSALE_CONTABILITA (ID, CODICE, DESCRIZIONE, ID_PIANO_DEI_CONTI) VALUES (900, "
            "'IN', "
            "'Incasso', 10)",
            "INSERT INTO CAUSALE_CONTABILITA_CONTOMASTRO (ID_CAUSALE_CONTABILITA, ID_CONTO_MASTRO) VALUES "
            "(900, 1000)",
            "INSERT INTO CAUSALE_CONTABILITA_CONTOMASTRO (ID_CAUSALE_CONTABILITA, ID_CONTO_MASTRO) VALUES "
            "(900, 1001)",
        };
        // The order of the array counts: account 1000 goes in before 1010, which names it as
        // parent, and causal 900 before the two rows that link it to its accounts.
        for (const char* statement : statements)
            sql(statement);
    }

    // Operation and id are set before show(), so that the form already knows what it is opening
    // when it appears; the tests read its filled fields straight afterwards. The default id of -1
    // means a registration without a record yet and is not handed on. The caller owns the form.
    std::unique_ptr<D> open(EDorvoWindowOperation operation = eOperationInsert, long id = -1) {
        auto form = std::make_unique<D>(nullptr, &db());
        form->SetOperation(operation);
        if (id > 0)
            form->SetId(id);
        form->show();
        return form;
    }
    // A line naming its account by code, with one of its two amounts.
    static void line(D& form, const char* code, const char* dare, const char* avere) {
        // SetItemText writes a cell directly, while EditItemText goes through the form's handling
        // of an edit, which looks up the account and zeroes the opposite amount. Both amounts
        // therefore start at "0.00" and just the non-empty arguments are edited: "01.01", "10", ""
        // ends as 10.00 in DARE and 0.00 in AVERE. With both amounts given, the AVERE edit would
        // come last and zero DARE.
        CDorvoListEditableCtrl& list = *form.m_List;
        const int row = list.InsertItem(list.GetItemCount(), QString());
        list.SetItemText(row, D::eColDare, "0.00");
        list.SetItemText(row, D::eColAvere, "0.00");
        if (*code)
            list.EditItemText(row, D::eColCodice, code);
        if (*dare)
            list.EditItemText(row, D::eColDare, dare);
        if (*avere)
            list.EditItemText(row, D::eColAvere, avere);
    }
    // Setting the current item from code is not a user's choice, so the activated signal is
    // emitted by hand to make the form react to it.
    static void choose(CExtComboBox* combo, const QString& text) {
        combo->SetCurSel(combo->FindStringExact(-1, text));
        emit combo->activated(combo->GetCurSel());
    }
    // Joins the first two columns of each item with a bar, in the combo's order, so that one
    // comparison covers code, name and sorting: "01.02|Banca".
    static QStringList offered(CExtComboBox& combo) {
        QStringList out;
        for (int i = 0; i < combo.GetCount(); ++i)
            out << combo.GetItemText(i, 0) + "|" + combo.GetItemText(i, 1);
        return out;
    }
};

TEST_F(RegistrationForm, AnAmountIsReadAsTypedAndZeroesTheOtherSideWhileANegativeOneIsRefused) {
    auto form = open();
    CDorvoListEditableCtrl& list = *form->m_List;
    // Each case names the edited column, the typed text, both amounts expected afterwards and
    // whether a message must appear. The comma is the decimal mark and the dot groups thousands,
    // so "1.234,5" gives 1234.50. A typed zero also counts as an amount and empties the other
    // side.
    const struct {
        int column;
        const char* typed;
        const char* dare;
        const char* avere;
        bool refused;
    } cases[] = {
        {D::eColDare, "12,5", "12.50", "0.00", false}, {D::eColAvere, "1.234,5", "0.00", "1234.50", false},
        {D::eColDare, "0", "0.00", "0.00", false},     {D::eColAvere, "0", "0.00", "0.00", false},
        {D::eColDare, "-3", "5.00", "7.00", true},     {D::eColAvere, "abc", "5.00", "7.00", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        list.DeleteAllItems();
        const int row = list.InsertItem(0, "01.01");
        // Both sides start filled, a state no edit would leave, so that the effect on the opposite
        // one shows: "12,5" in DARE turns 5.00 and 7.00 into 12.50 and 0.00, while the refused
        // "-3" must leave 5.00 and 7.00 as they were.
        list.SetItemText(row, D::eColDare, "5.00");
        list.SetItemText(row, D::eColAvere, "7.00");
        m_boxes.Clear();
        list.EditItemText(row, c.column, c.typed);
        EXPECT_EQ(list.GetItemText(row, D::eColDare), c.dare);
        EXPECT_EQ(list.GetItemText(row, D::eColAvere), c.avere);
        EXPECT_EQ(m_boxes.Count(), c.refused ? 1 : 0);
    }
    // Through the cell's own editor, with the totals that follow.
    list.DeleteAllItems();
    line(*form, "01.01", "", "");
    auto* editor = dynamic_cast<QLineEdit*>(list.EditLabel(0, D::eColDare));
    ASSERT_NE(editor, nullptr);
    // The cell already holds "0.00"; with all of it selected, the typed keys replace it instead of
    // being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, "1.234,5");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(list.GetItemText(0, D::eColDare), "1234.50");
    EXPECT_EQ(form->GetTotaleDare().ToString2(LOCALE_INVARIANT, false), "1234.50");
    // With AVERE still at 0.00 the imbalance is the whole DARE total, 1234.50. The invariant
    // locale keeps the text independent of the machine's decimal mark.
    EXPECT_EQ(form->GetSbilanciamento().ToString2(LOCALE_INVARIANT, false), "1234.50");
    EXPECT_TRUE(form->m_iconaSbilanciamento->isVisibleTo(form.get()));
    EXPECT_EQ(form->m_editSbilanciamento->palette().color(QPalette::Text), QColor(255, 0, 0));
}

TEST_F(RegistrationForm, AnUnbalancedRegistrationIsSavedOnlyAfterYesAndABalancedOneSilently) {
    auto form = open();
    EXPECT_EQ(form->m_selPianoDeiConti.GetID(), kAlfa2026);
    form->m_editDescrizione->setText("Versamento");
    line(*form, "01.01", "10", "");
    // The totals differ by one cent, 10.00 against 9.99, so even the smallest difference at two
    // decimals has to raise the question.
    line(*form, "01.02", "", "9,99");
    m_boxes.Answer(IDNO);
    click(form.get(), IDOK);
    EXPECT_EQ(m_boxes.LastText(),
              "ATTENZIONE!\n\nLa registrazione non quadra: i totali DARE e AVERE sono diversi.\n\n"
              "Sicuri di voler continuare?");
    // Answering No must leave the form open with its lines, because the same form is saved with
    // Yes a few steps below, and must not leave a header row behind.
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(text("SELECT COUNT(*) FROM ARTICOLO_PARTITA_DOPPIA"), "0");
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    click(form.get(), IDOK);
    EXPECT_EQ(m_boxes.Count(), 1);
    const long id = form->GetId();
    // After a successful save the form holds the id of the new record. It is asserted because the
    // queries that follow and the reopening in modify all depend on it.
    ASSERT_GT(id, 0);
    EXPECT_EQ(
        rows(QStringLiteral("SELECT NUMERO, ANNO, ID_SOCIETA, ID_PIANO_DEI_CONTI, IMPORTO, DESCRIZIONE FROM "
                            "ARTICOLO_PARTITA_DOPPIA WHERE ID = %1")
                 .arg(id)),
        QStringList({"1|2026|1|10|10.00|Versamento"}));
    // The stored header amount was 10.00, equal to the DARE total and not to the 9.99 of AVERE.
    // The lines keep their own figures, and ordering by ID returns them in the order they were
    // entered.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_CONTO_DI_MASTRO, DARE, AVERE FROM ARTICOLOPD_MASTRO WHERE "
                                  "ID_ARTICOLO_PARTITA_DOPPIA = %1 ORDER BY ID")
                       .arg(id)),
              QStringList({"1000|10.00|0.00", "1001|0.00|9.99"}));

    // Modified to balance: no question; the chart stays fixed.
    auto modifica = open(eOperationModify, id);
    EXPECT_FALSE(modifica->m_selPianoDeiConti.GetComboBox()->isEnabled());
    EXPECT_EQ(modifica->m_List->GetItemText(1, D::eColConto), "01.02 Banca");
    // Raising AVERE from 9.99 to 10.00 closes the gap, and the warning icon and the red text must
    // go at once, before the save.
    modifica->m_List->EditItemText(1, D::eColAvere, "10");
    EXPECT_FALSE(modifica->m_iconaSbilanciamento->isVisibleTo(modifica.get()));
    EXPECT_NE(modifica->m_editSbilanciamento->palette().color(QPalette::Text), QColor(255, 0, 0));
    m_boxes.Clear();
    click(modifica.get(), IDOK);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(
        text(QStringLiteral("SELECT AVERE FROM ARTICOLOPD_MASTRO WHERE ID_ARTICOLO_PARTITA_DOPPIA = %1 AND "
                            "ID_CONTO_DI_MASTRO = 1001")
                 .arg(id)),
        "10.00");
}

TEST_F(RegistrationForm, EachLineNamesAnAccountOfTheRegistrationsChart) {
    auto form = open();
    CDorvoListEditableCtrl& list = *form->m_List;
    const int row = list.InsertItem(0, QString());
    // A code is looked up within the registration's own chart: 01.09 exists, but in chart 20, so
    // it is refused as unknown. The edit returns 1 and the row's item data stays 0, which means no
    // account.
    EXPECT_EQ(list.EditItemText(row, D::eColCodice, "01.09"), 1) << "Beta's chart";
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!!\n\nIl conto specificato non esiste.");
    EXPECT_EQ(list.GetItemData(row, D::eColConto), 0u);
    list.EditItemText(row, D::eColCodice, "01.01");
    EXPECT_EQ(list.GetItemText(row, D::eColConto), "01.01 Cassa");
    // The account's id travels as item data of the account column, beside its text. A row without
    // an id there is a row without an account, whatever its text shows.
    EXPECT_EQ(list.GetItemData(row, D::eColConto), 1000u);

    // The combo: the chart's accounts for an empty row, the account's sub-accounts for a row with one.
    CExtComboBox combo;
    NMLVDISPINFO info;
    info.item.iItem = row;
    info.item.iSubItem = D::eColConto;
    // The handler receives the combo to fill through lParam. The cast to QWidget* comes first
    // because an integer loses the type: the address stored has to be that of the QWidget part,
    // which in a class with several bases may differ from that of the whole object.
    info.item.lParam = reinterpret_cast<LPARAM>(static_cast<QWidget*>(&combo));
    EXPECT_EQ(form->OnListBeginLabelEdit(&list, info), 0);
    EXPECT_EQ(offered(combo), QStringList({"01.01.01|Cassa sede"}));
    list.InsertItem(1, QString());
    info.item.iItem = 1;
    EXPECT_EQ(form->OnListBeginLabelEdit(&list, info), 0);
    // The same combo is filled twice, so the second list also shows that the first was emptied.
    // Account 1010 belongs to chart 10 too, but as a sub-account it is not offered to an empty
    // row. Banca comes before Cassa although its code is the higher one.
    EXPECT_EQ(offered(combo), QStringList({"01.02|Banca", "01.01|Cassa"}));

    // A line left without an account is named and nothing is stored.
    list.SetItemText(0, D::eColDare, "0.00");
    list.SetItemText(0, D::eColAvere, "0.00");
    list.SetItemText(1, D::eColDare, "0.00");
    list.SetItemText(1, D::eColAvere, "0.00");
    m_boxes.Clear();
    click(form.get(), IDOK);
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains("La voce 2 della registrazione non ha un conto"))
        << m_boxes.LastText().toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(text("SELECT COUNT(*) FROM ARTICOLO_PARTITA_DOPPIA"), "0");
}

TEST_F(RegistrationForm, TwoFormsInsertingForTheSameCompanyAndYearBothSave) {
    auto first = open();
    auto second = open();
    // The number shown at opening is a proposal and reserves nothing: both forms show 1. The final
    // number is settled at the save, so the second form stores 2 instead of colliding with the
    // first, and its registration object is brought up to date as well.
    EXPECT_EQ(first->m_editNumero->text(), "1");
    EXPECT_EQ(second->m_editNumero->text(), "1") << "provisional";
    for (D* form : {first.get(), second.get()}) {
        line(*form, "01.01", "5", "");
        line(*form, "01.02", "", "5");
    }
    click(first.get(), IDOK);
    click(second.get(), IDOK);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT NUMERO FROM ARTICOLO_PARTITA_DOPPIA ORDER BY ID"), QStringList({"1", "2"}));
    EXPECT_EQ(second->GetArticoloPartitaDoppia().Get_NUMERO(), 2);
}

TEST_F(RegistrationForm, TheChartGivesItsYearTo29FebruaryAsTheFirstOfMarch) {
    CDomainArticoloPartitaDoppia registrazione(&db());
    // The date handed in belongs to 2024 while the chart is of 2025, a year without 29 February.
    // The form keeps day and month and takes the chart's year, and the day that does not exist
    // moves on to 1 March. The date field is then limited to the chart's year.
    registrazione.Set_DATA(COleDateTime(2024, 2, 29, 9, 30, 0));
    registrazione.Set_ID_PIANO_DEI_CONTI(kAlfa2025);
    registrazione.Set_DESCRIZIONE("Consegnata");
    D form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.SetArticoloPartitaDoppia(registrazione);
    form.show();
    EXPECT_EQ(form.m_dateData->date(), QDate(2025, 3, 1));
    EXPECT_EQ(form.m_dateData->minimumDate(), QDate(2025, 1, 1));
    EXPECT_EQ(form.m_dateData->maximumDate(), QDate(2025, 12, 31));
    EXPECT_EQ(form.m_editDescrizione->text(), "Consegnata") << "a description handed in stays";
    // Chosen by the user, the chart empties the description.
    form.m_selPianoDeiConti.SetID(kAlfa2026);
    form.m_selPianoDeiConti.Select();
    // SetID and Select set the selector alone, so the handler is called directly, as after a
    // user's choice. The date moves from 1 March 2025 to 1 March 2026.
    form.OnSelchangePianoDeiConti(kAlfa2026);
    EXPECT_EQ(form.m_dateData->date(), QDate(2026, 3, 1));
    EXPECT_EQ(form.m_editDescrizione->text(), "");
}

TEST_F(RegistrationForm, ACausalOnAFilledRegistrationAsksForDescriptionAndLinesApart) {
    // The two answers are used in this order: first whether to replace the description, then
    // whether to replace the lines. Each case accepts one and refuses the other, which shows that
    // neither answer decides for both.
    const struct {
        int descrizione, voci;
        const char* testo;
        QStringList conti;
    } cases[] = {
        {IDYES, IDNO, "Incasso", {"01.02"}},
        {IDNO, IDYES, "Mia", {"Cassa", "Banca"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.testo);
        auto form = open();
        form->m_editDescrizione->setText("Mia");
        line(*form, "01.02", "3", "");
        m_boxes.Clear();
        m_boxes.Answer(c.descrizione);
        m_boxes.Answer(c.voci);
        form->OnSelchangeCausaleContabilita(900);
        EXPECT_EQ(m_boxes.Count(), 2);
        EXPECT_EQ(form->m_editDescrizione->text(), c.testo);
        // A line typed by code and one brought by the causal show different texts in the account
        // column ("01.02 Banca" against "Banca"), so the line that was kept is compared by its
        // code and the two new ones by name.
        EXPECT_EQ(column(*form->m_List, c.conti.size() == 1 ? D::eColCodice : D::eColConto), c.conti);
        // The form still holds unsaved lines, so a Yes is made ready in case closing it asks for
        // confirmation.
        m_boxes.Answer(IDYES);
        form->reject();
    }
    // An empty registration takes the causal's text and lines without asking.
    auto form = open();
    m_boxes.Clear();
    form->OnSelchangeCausaleContabilita(900);
    EXPECT_EQ(m_boxes.Count(), 0);
    EXPECT_EQ(column(*form->m_List, D::eColAvere), QStringList({"0.00", "0.00"}));
    EXPECT_EQ(form->m_List->GetItemData(1, D::eColConto), 1001u);
}

TEST_F(RegistrationForm, AnotherCompanyClearsTheLinesAndTheCausal) {
    auto form = open();
    form->m_selCausale.SetID(900);
    // Selecting the causal in its selector does not fill the lines; the handler called next does.
    // The company is changed only after two lines are known to be there, otherwise an empty list
    // would prove nothing.
    form->m_selCausale.Select();
    form->OnSelchangeCausaleContabilita(900);
    ASSERT_EQ(form->m_List->GetItemCount(), 2);
    choose(form->m_comboSocieta, "Beta");
    EXPECT_EQ(form->m_selPianoDeiConti.GetID(), kBeta2026);
    EXPECT_EQ(form->m_selCausale.GetID(), -1);
    EXPECT_EQ(form->m_List->GetItemCount(), 0);
    // Code 01.09, refused under Alfa's chart, is accepted now that the form has moved to Beta's.
    // The stored row has company 2, chart 20, no causal (NULL read as -1) and number 1.
    line(*form, "01.09", "1", "");
    line(*form, "01.09", "", "1");
    m_boxes.Answer(IDYES);
    click(form.get(), IDOK);
    EXPECT_EQ(rows("SELECT ID_SOCIETA, ID_PIANO_DEI_CONTI, COALESCE(ID_CAUSALE_CONTABILITA, -1), NUMERO FROM "
                   "ARTICOLO_PARTITA_DOPPIA"),
              QStringList({"2|20|-1|1"}));
}

TEST_F(RegistrationForm, HidingAndShowingTheDocumentLinesGivesBackEveryPlace) {
    D form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.SetMostraVoci(true);
    form.resize(900, 700);
    form.show();
    QApplication::processEvents();
    // Records the rectangle of each widget visible at the start. Hidden ones are left out, as
    // their geometry need not be settled.
    QMap<QWidget*, QRect> first;
    for (QWidget* w : form.findChildren<QWidget*>())
        if (w->isVisibleTo(&form))
            first.insert(w, w->geometry());
    const int top = form.m_groupVoci->geometry().top();
    EXPECT_EQ(form.m_btnMostraVoci->text(), "Nascondi Voci");
    form.m_btnMostraVoci->click();
    // Layout changes are carried out through posted events, so these must be processed before any
    // geometry is read.
    QApplication::processEvents();
    EXPECT_FALSE(form.m_groupDocumento->isVisible());
    EXPECT_EQ(form.m_btnMostraVoci->text(), "Mostra Voci");
    EXPECT_LT(form.m_groupVoci->geometry().top(), top);
    form.m_btnMostraVoci->click();
    QApplication::processEvents();
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        EXPECT_EQ(it.key()->geometry(), it.value()) << it.key()->metaObject()->className();
}

TEST_F(RegistrationForm, WithoutDocumentOrDocumentWindowTheDocumentButtonsSaySo) {
    auto form = open();
    form->m_btnMostraDoc->click();
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!!\n\nNessun documento associato alla registrazione");
    form->m_btnDocumentoGet->click(); // no document list yet: nothing happens
    EXPECT_EQ(m_boxes.Count(), 1);
}

// The document's view answers through the action "visualizzadocumento": its result (false when
// the view was closed without OK) is no failure of the button.
class CActionVistaDocumentoDiProva : public CDorvoActionClass {
    DECLARE_DYNCREATE(CActionVistaDocumentoDiProva)
public:
    bool ExecuteAction() override {
        // Keeps the parameter as text, since that is how an action receives it, and answers false
        // like a view closed without OK.
        s_documento = GetActionString().GetParam(QStringLiteral("idDocumento"));
        return false;
    }
    // Static because the action is registered by class and the framework creates the object
    // itself, so the test has no instance to ask.
    static inline QString s_documento;
};
IMPLEMENT_DYNCREATE(CActionVistaDocumentoDiProva, CDorvoActionClass)

TEST_F(RegistrationForm, ShowingTheDocumentClosedWithoutOkSaysNothing) {
    CApplicationAdministrator::GetInstance()->GetModule()->RegisterAction(
        QStringLiteral("magazzino"), QStringLiteral("visualizzadocumento"), RUNTIME_CLASS(CActionVistaDocumentoDiProva));
    CDomainArticoloPartitaDoppia registrazione(&db());
    registrazione.Set_DOCUMENTO_ID(77);
    auto form = std::make_unique<D>(nullptr, &db());
    form->SetOperation(eOperationInsert);
    form->SetArticoloPartitaDoppia(registrazione);
    form->show();
    m_boxes.Clear();
    form->m_btnMostraDoc->click();
    EXPECT_EQ(CActionVistaDocumentoDiProva::s_documento, "77");
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // The registry is shared by the whole process, so the action is withdrawn to keep it from
    // answering in later tests. The checks above are EXPECTs, which go on after a failure and so
    // still reach this call.
    CApplicationAdministrator::GetInstance()->GetModule()->WithdrawAction(
        QStringLiteral("magazzino"), QStringLiteral("visualizzadocumento"));
}

TEST_F(RegistrationForm, RequestFourFourteenOpensANewRegistrationWithTheCausalGiven) {
    // The init function has to run before the lookups below, which expect the request and the
    // parser to be registered.
    DorvoPluginInitDLL();
    const CDorvoShellRegistry::RequestCreator* request = CDorvoShellRegistry::GetRequest(4, 14);
    ASSERT_NE(request, nullptr);
    QString title;
    long causale = 0;
    QStringList voci;
    // The callback must be in place before the request is made, because the form opens and closes
    // inside that call. What is to be checked is copied to locals, as the form cannot be used
    // afterwards.
    whenShown<D>([&](D* form) {
        title = form->windowTitle();
        causale = form->m_selCausale.GetID();
        voci = column(*form->m_List, D::eColConto);
        form->m_List->DeleteAllItems();
        m_boxes.Answer(IDYES); // the lines were there when it opened
        form->reject();
    });
    CDorvoShellCall call;
    call.database = &db();
    call.section = 4;
    call.operation = 14;
    // For this request the info field carries the id of the causal. A form closed without saving
    // still returns 0, so giving up is not reported as an error.
    call.info = 900;
    EXPECT_EQ((*request)(call), 0);
    EXPECT_EQ(title, "Inserisci registrazione in partita doppia");
    EXPECT_EQ(causale, 900);
    EXPECT_EQ(voci, QStringList({"Cassa", "Banca"}));

    const CDorvoShellRegistry::ParserCreator* parser = CDorvoShellRegistry::GetParser("parsercontabilita");
    ASSERT_NE(parser, nullptr);
    std::unique_ptr<CDorvoParserDialog> dialog((*parser)(nullptr, &db()));
    EXPECT_NE(dynamic_cast<CDlgParserContabilita*>(dialog.get()), nullptr);
}

TEST_F(RegistrationForm, InViewTheLinesCannotBeEdited) {
    auto form = open();
    line(*form, "01.01", "5", "");
    line(*form, "01.02", "", "5");
    click(form.get(), IDOK);
    ASSERT_GT(form->GetId(), 0);
    auto view = open(eOperationView, form->GetId());
    EXPECT_EQ(view->windowTitle(), "Visualizza registrazione in partita doppia");
    EXPECT_EQ(view->m_List->GetItemCount(), 2);
    // In view no cell editor is created at all, while the button that shows the document lines
    // stays enabled because it changes no data.
    EXPECT_EQ(view->m_List->EditLabel(0, D::eColDare), nullptr);
    EXPECT_TRUE(view->m_btnMostraVoci->isEnabled());
    EXPECT_EQ(view->m_editNumero->text(), "1");
}

} // namespace registration_form_test
