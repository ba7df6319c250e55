// Till withdrawals: the form (amount, pieces, company and operator) and the day's list of a
// workstation (bound filter, whole day, operators, in-place rows, delete).
#include "CounterFixture.h"

#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "framework/tests/CRequestReceiverSpy.h"
#include "partners/people/CDlgPezziMoneta.h"
#include "partners/tests/WhenShown.h"
#include "platform/MessageBoxResponder.h"
#include "prodb/CPasswordHash.h"
#include "warehouse/counter/CDlgCodiceAmministratore.h"
#include "warehouse/counter/CDlgListaPrelievoBanco.h"
#include "warehouse/counter/CDlgPrelievoBanco.h"

#include <QDateEdit>
#include <gtest/gtest.h>

namespace counter_withdrawals_test {

using namespace counter_test;

// Compared as a whole with the last message box, so the blank line and the wording must match the
// form's text exactly.
const QString kImportoZero = QStringLiteral("ATTENZIONE!\n\nL'importo deve essere un numero maggiore di zero.");

// Drives the real withdrawal dialogs against the test database. SetUp adds a second company with
// its own operator and a station name with quotes, so each filter has rows to leave out. The tests
// fill the dialogs, click by command id, then compare the table, the visible column and the last
// message box. Answers and handlers for a nested window must be in place before the click that
// opens it, because that click returns only when the window has closed.
class CounterWithdrawals : public CounterFixture {
protected:
    // The list of the withdrawals of "Cassa 1" on 15 June 2026, shown.
    static void mostraLista(CDlgListaPrelievoBanco& list) {
        // Station and day go in before show(), because showing the dialog already loads the rows:
        // a test can read the column at once, without pressing Aggiorna.
        list.SetOperation(eOperationList);
        list.SetPostazione("Cassa 1");
        list.SetData(COleDateTime(2026, 6, 15, 0, 0, 0));
        list.show();
    }
    // Operators belong to a company through their site: Rossi and Bianchi hang on site 10 of
    // company 1, Verdi on site 20 of Beta. The base SetUp runs first because the inserts need its
    // database and the rows they refer to.
    void SetUp() override {
        CounterFixture::SetUp();
        sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Beta', 'Beta S.r.l.')");
        sql("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (20, 'Via Po 2', 2)");
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (7, 'Rossi', 'Ugo', 10)");
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (8, 'Bianchi', 'Ada', 10)");
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (9, 'Verdi', 'Ivo', 20)");
        // The quotes in the name check that the station reaches the query as a bound value; pasted
        // into the SQL text it would end the literal early.
        workstation("Cassa 'B'", "altra-macchina");
        // Leaves exactly two pieces, 50 and 5, so the coin dialog has known rows: row 0 is the 50
        // and row 1 the 5.
        sql("DELETE FROM PEZZO_MONETA");
        sql("INSERT INTO PEZZO_MONETA (ID, VALORE) VALUES (1, '50')");
        sql("INSERT INTO PEZZO_MONETA (ID, VALORE) VALUES (2, '5')");
    }
    // Inserts a withdrawal directly, bypassing the form, so a test can choose its key and its
    // exact time. A negative collaborator is stored as NULL, which means no operator. The time is
    // text cast by the database, so fractions of a second such as 23:59:59.5 can be given.
    void withdrawal(long id, const char* station, const char* when, const char* value, long company,
                    long collaborator) {
        db().ExecuteSQL("INSERT INTO PRELIEVO_BANCO (ID, ID_POSTAZIONE, DATA, VALORE, ID_SOCIETA, ID_COLLABORATORE) "
                        "VALUES (?, ?, CAST(? AS TIMESTAMP), ?, ?, ?)",
                        {qlonglong(id), QString::fromUtf8(station), QString::fromLatin1(when), QString::fromLatin1(value),
                         qlonglong(company),
                         collaborator < 0 ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(qlonglong(collaborator))});
    }
    // Keeps the display order, so comparing the result checks the sorting and the leading "no
    // operator" or "every operator" entry too.
    static QStringList items(CExtComboBox* combo) {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    // Chooses an entry as a user would. The exact text is tried first; the looser search for a
    // contained text is only the fallback, so a short name cannot win over an exact entry.
    static void pick(CExtComboBox* combo, const QString& text) {
        QComboBox* box = combo;
        int index = box->findText(text);
        if (index < 0)
            index = box->findText(text, Qt::MatchContains);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which Qt keeps for user choices, so it is
        // sent by hand for the dialog to react.
        emit box->activated(index);
    }
};

// Runs one form through a refusal, a count of pieces and a correction by hand. The refusal must
// leave the form open and the table empty, since the same form is then completed and saved.
TEST_F(CounterWithdrawals, TheFormRefusesNoAmountAndKeepsATypedAmountWithItsPieces) {
    CDlgPrelievoBanco form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.SetPostazione("Cassa 1");
    form.show();
    EXPECT_EQ(items(form.m_comboCollaboratore),
              QStringList({" *** Nessun operatore *** ", "Bianchi Ada", "Rossi Ugo"}));
    // The operator preselected here is never touched again, so the saved row below must carry his
    // id, 7.
    EXPECT_EQ(form.m_comboCollaboratore->currentText(), "Rossi Ugo");

    click(&form, IDOK);
    EXPECT_EQ(m_boxes.LastText(), kImportoZero);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PRELIEVO_BANCO"), 0);

    // Two pieces of 50 and ten of 5 give 100 + 50 = 150, the amount the form must take over when
    // the coin dialog closes with OK.
    whenShown<CDlgPezziMoneta>([](CDlgPezziMoneta* coins) {
        coins->m_List->EditItemText(0, CDlgPezziMoneta::eColNumero, "2");
        coins->m_List->EditItemText(1, CDlgPezziMoneta::eColNumero, "10");
        click(coins, IDOK);
    });
    form.m_btnMoneta->click();
    EXPECT_EQ(form.m_editValore->Get_Number(), dec("150"));
    // The amount typed over the count is what is saved; the pieces stay.
    form.m_editValore->Set_Number(dec("149.50"));
    click(&form, IDOK);
    EXPECT_EQ(form.result(), IDOK);
    const long id = form.GetPrelievo().Get_ID();
    // The cast to text makes the comparison cover the two decimals as well: 149.50, not 149.5.
    EXPECT_EQ(rows("SELECT ID_POSTAZIONE, CAST(VALORE AS VARCHAR(20)), ID_SOCIETA, ID_COLLABORATORE FROM "
                   "PRELIEVO_BANCO WHERE ID = ?",
                   {qlonglong(id)}),
              QStringList({"Cassa 1|149.50|1|7"}));
    EXPECT_EQ(rows("SELECT ID_PEZZO_MONETA, NUMERO FROM PRELIEVO_BANCO_MONETA WHERE ID_PRELIEVO = ? ORDER BY 1",
                   {qlonglong(id)}),
              QStringList({"1|2", "2|10"}));
}

// The form opens on an operator of company 1. Moving to Beta must drop him, not keep an id that is
// no longer in the combo, so the row is saved with company 2 and a NULL operator.
TEST_F(CounterWithdrawals, ChangingTheCompanyResetsTheOperatorToItsCollaborators) {
    CDlgPrelievoBanco form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.SetPostazione("Cassa 1");
    form.show();
    pick(form.m_comboSocieta, "Beta");
    EXPECT_EQ(items(form.m_comboCollaboratore), QStringList({" *** Nessun operatore *** ", "Verdi Ivo"}));
    EXPECT_EQ(form.m_comboCollaboratore->currentText(), " *** Nessun operatore *** ");
    form.m_editValore->Set_Number(dec("10"));
    click(&form, IDOK);
    EXPECT_EQ(rows("SELECT ID_SOCIETA, ID_COLLABORATORE FROM PRELIEVO_BANCO"), QStringList({"2|<null>"}));
}

// The six rows sit on the edges of the filter. Row 2 falls half a second before midnight and would
// be lost if the day ended at 23:59:59; row 3 at 00:00:00 already belongs to the next day, and row
// 6 is one second too early. Row 4 differs by station and row 5 by company.
TEST_F(CounterWithdrawals, TheListShowsOneWholeDayOfOneWorkstation) {
    withdrawal(1, "Cassa 1", "2026-06-15 09:00:00", "10.00", 1, 7);
    withdrawal(2, "Cassa 1", "2026-06-15 23:59:59.5", "20.00", 1, -1);
    withdrawal(3, "Cassa 1", "2026-06-16 00:00:00", "30.00", 1, 7);
    withdrawal(4, "Cassa 'B'", "2026-06-15 12:00:00", "40.00", 1, 8);
    withdrawal(5, "Cassa 1", "2026-06-15 11:00:00", "50.00", 2, 9);
    withdrawal(6, "Cassa 1", "2026-06-14 23:59:59", "60.00", 1, 7);
    CDlgListaPrelievoBanco list(nullptr, &db());
    mostraLista(list);
    CDorvoListCtrl& shown = list.List();
    // "Tutti gli operatori" must also bring the withdrawal without operator, hence 10.00 and
    // 20.00, while Rossi alone gives 10.00. The 50.00 of company 2 appears in none of these cases.
    // The last case must stay the empty one: the check after the company change relies on it.
    const struct {
        const char* station;
        const char* collaborator;
        QStringList values;
    } cases[] = {
        {"Cassa 1", "Rossi Ugo", {"10.00"}},
        {"Cassa 1", " *** Tutti gli operatori *** ", {"10.00", "20.00"}},
        {"Cassa 'B'", " *** Tutti gli operatori *** ", {"40.00"}},
        {"Cassa 'B'", "Rossi Ugo", {}},
    };
    // Nothing has been picked yet: the list opens already filtered on Rossi, so the 20.00 without
    // operator is missing.
    EXPECT_EQ(column(shown, CDlgListaPrelievoBanco::eColValore), QStringList({"10.00"}));
    for (const auto& c : cases) {
        pick(list.m_comboPostazione, c.station);
        pick(list.m_comboCollaboratore, c.collaborator);
        click(&list, 104); // Aggiorna
        EXPECT_EQ(column(shown, CDlgListaPrelievoBanco::eColValore), c.values) << c.station << c.collaborator;
    }
    // Another company: its operators only, back on every operator; the list waits for Aggiorna.
    pick(list.m_comboPostazione, "Cassa 1");
    pick(list.m_comboSocieta, "Beta");
    EXPECT_EQ(items(list.m_comboCollaboratore), QStringList({" *** Tutti gli operatori *** ", "Verdi Ivo"}));
    // The list is still empty from the last case. Had either pick reloaded it, the 50.00 would be
    // here already.
    EXPECT_EQ(column(shown, CDlgListaPrelievoBanco::eColValore), QStringList());
    click(&list, 104);
    EXPECT_EQ(column(shown, CDlgListaPrelievoBanco::eColValore), QStringList({"50.00"}));
    // Row 3 is dated 16 June but belongs to company 1; Beta is still picked, so the new day gives
    // no rows.
    list.m_ctrlData->setDate(QDate(2026, 6, 16));
    click(&list, 104);
    EXPECT_EQ(column(shown, CDlgListaPrelievoBanco::eColValore), QStringList());
}

// Answers No, then Yes, to the same question. The row is not selected again in between, so a
// refusal must keep both the row and its selection.
TEST_F(CounterWithdrawals, TheListDeletesOnlyWhenConfirmed) {
    withdrawal(1, "Cassa 1", "2026-06-15 09:00:00", "10.00", 1, 7);
    CDlgListaPrelievoBanco list(nullptr, &db());
    mostraLista(list);
    CDorvoListCtrl& shown = list.List();
    shown.SelectItem(0, true);
    m_boxes.Answer(IDNO);
    click(&list, 103); // Elimina
    EXPECT_EQ(m_boxes.LastText(), "Eliminare l'elemento selezionato?");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PRELIEVO_BANCO WHERE ID = 1"), 1);
    EXPECT_EQ(shown.GetItemCount(), 1);
    m_boxes.Answer(IDYES);
    click(&list, 103);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PRELIEVO_BANCO WHERE ID = 1"), 0);
    EXPECT_EQ(shown.GetItemCount(), 0);
}

// A new withdrawal from the list comes in as the first row, selected alone.
TEST_F(CounterWithdrawals, TheListPutsANewWithdrawalOnTop) {
    // Keys above the generator's next ones.
    withdrawal(101, "Cassa 1", "2026-06-15 09:00:00", "10.00", 1, 7);
    withdrawal(102, "Cassa 1", "2026-06-15 09:30:00", "20.00", 1, 7);
    CDlgListaPrelievoBanco list(nullptr, &db());
    mostraLista(list);
    CDorvoListCtrl& shown = list.List();
    // Selects the second row on purpose: the later checks can then show that the old selection is
    // cleared when the new row arrives.
    shown.SelectItem(1, true);
    bool rimasto = false;
    QString motivo;
    // The handler runs inside the click on Nuovo, so the locals it captures by reference are still
    // alive. It only records a refusal; the check comes after the list has regained control.
    whenShown<CDlgPrelievoBanco>([&rimasto, &motivo, this](CDlgPrelievoBanco* form) {
        form->m_editValore->Set_Number(dec("7.5"));
        click(form, IDOK);
        // A refused form would wait for the user: closed here so that the test tells why.
        if (form->isVisible()) {
            rimasto = true;
            motivo = m_boxes.LastText();
            m_boxes.Answer(IDYES);
            form->reject();
        }
    });
    click(&list, 100); // Nuovo
    EXPECT_FALSE(rimasto) << motivo.toStdString();
    EXPECT_EQ(column(shown, CDlgListaPrelievoBanco::eColValore), QStringList({"7.50", "10.00", "20.00"}));
    // The search from -1 finds row 0 and the search after row 0 finds nothing, so the new row is
    // the only one selected.
    EXPECT_EQ(shown.GetNextItem(-1, LVNI_SELECTED), 0);
    EXPECT_EQ(shown.GetNextItem(0, LVNI_SELECTED), -1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PRELIEVO_BANCO"), 3);
}

// The printout: values, numbers and totals in columns; the amount ends under the longest row.
TEST_F(CounterWithdrawals, ThePrintoutAlignsThePieces) {
    CDomainPrelievoBanco w;
    w.Set_ID_POSTAZIONE("Cassa 1");
    CDomainArrayPezzoMoneta pieces;
    for (const auto& [value, number] : {std::pair{"50", 2L}, std::pair{"5", 10L}}) {
        CDomainPezzoMoneta p;
        p.Set_VALORE_MONETA(dec(value));
        p.Set_NUMERO_MONETE(number);
        pieces.Add(p);
    }
    w.SetArrayPezzoMoneta(pieces);
    w.Set_VALORE(dec("150"));
    // Reads the system's decimal separator from the formatted number: "1.00" or "1,00" has it at
    // position 1. The expected rows are written with a point and converted, so the test does not
    // depend on the machine's locale.
    const QString sep = Decimal(1).ToRoundedString(2, LOCALE_SYSTEM, false).mid(1, 1);
    const auto x = [&sep](QString text) { return text.replace('.', sep); };
    // Values and counts are padded to the widest of their column: " 5.00" under "50.00", " 2"
    // above "10". Each piece row is thus 23 characters long, and the total is padded to end at the
    // same character.
    EXPECT_EQ(CChildDesk::RighePrelievo(w, "Mario"),
              QStringList({"** Riepilogo PRELIEVO CASSA **", " ", "Pos.: Cassa 1", "Op.: Mario", " ",
                           x("€ 50.00 x  2 = € 100.00"), x("€  5.00 x 10 = €  50.00"), "-----------------------",
                           x("               € 150.00")}));
}

} // namespace counter_withdrawals_test

namespace counter_admin_code_test {

using namespace counter_test;

class CounterAdminCheck : public CounterFixture {};

// A stored code may be clear text or a hash. Clear text must match in full, so 123 and 12345 both
// fail against 1234. A hash accepts the word it was made from, with its exact case, and refuses
// its own text typed in.
TEST_F(CounterAdminCheck, ClearAndHashedStoredCodes) {
    const QString hash = CPasswordHash::Make(QStringLiteral("segreto"), 1000);
    const struct {
        QString typed;
        QString stored;
        bool ok;
    } cases[] = {
        {"1234", "1234", true},   {"123", "1234", false},  {"12345", "1234", false},
        {"", "1234", false},      {"1235", "1234", false}, {"", "", true},
        {"x", "", false},         {"segreto", hash, true}, {"Segreto", hash, false},
        {hash, hash, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CChildDesk::CodiceAmministratoreCorretto(c.typed, c.stored), c.ok)
            << c.typed.toStdString() << " / " << c.stored.toStdString();
}

TEST_F(CounterAdminCheck, AWrongCodeStopsTheWithdrawalsList) {
    setting("default/banco/abilitacodiceamministratore", "1");
    setting("default/banco/codiceamministratore", CPasswordHash::Make(QStringLiteral("segreto"), 1000));
    auto d = desk();
    whenShown<CDlgCodiceAmministratore>([](CDlgCodiceAmministratore* w) {
        w->findChild<QLineEdit*>()->setText("sbagliato");
        click(w, IDOK);
    });
    // The handler above types the wrong code while this call is running. The call must come back
    // with the error as the last message and no modal window open, so the command went no further.
    d->ComandiProc(40003);
    EXPECT_EQ(m_boxes.LastText(), "Codice errato!");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace counter_admin_code_test

namespace counter_reports_test {

using namespace counter_test;

class CounterReports : public CounterFixture {};

// Each report command asks the shell (13/54) for its print model, with the screen's module.
TEST_F(CounterReports, EachCommandPostsItsPrintModel) {
    auto d = desk();
    d->SetIdModulo(20);
    // The spy must exist before the first command. Take() hands over what was posted since the
    // previous call, so each round expects exactly one request.
    CRequestReceiverSpy spy;
    const struct {
        UINT command;
        DWORD model;
    } cases[] = {{8798, 216}, {40004, 262}, {40005, 282}, {40006, 294}, {40007, 295}, {40008, 267}};
    for (const auto& c : cases) {
        d->ComandiProc(c.command);
        const QList<CDorvoRequest> posted = spy.Take();
        // An assertion that leaves the test, since posted[0] is read right after and needs an
        // element.
        ASSERT_EQ(posted.size(), 1) << c.command;
        EXPECT_EQ(int(posted[0].GetSection()), 13);
        EXPECT_EQ(int(posted[0].GetOperation()), 54);
        EXPECT_EQ(posted[0].GetInfo(), c.model) << c.command;
        // The module set on the desk travels as the second value, next to the print model.
        EXPECT_EQ(posted[0].GetInfo2(), DWORD(20));
        EXPECT_TRUE(posted[0].GetStrInfo().isEmpty());
    }
}

} // namespace counter_reports_test
