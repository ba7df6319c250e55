// Promotions: the search that finds today's promotion of an article, the editor with its
// type fields, checks and article list, and the list of a company's promotions; offscreen
// windows over a private database, message boxes answered by a responder.
#include "RefTableFixture.h"

#include "controls/CDateTimeCtrlVuoto.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CExtComboBox.h"
#include "data/core/CLoggedUser.h"
#include "platform/CClock.h"
#include "warehouse/articles/CDlgArticolo.h"
#include "warehouse/articles/ListeArticoli.h"
#include "warehouse/pricing/CDlgListaPromozioni.h"
#include "warehouse/pricing/CDlgPromozione.h"
#include "warehouse/pricing/CProcessRicercaPromozione.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>

namespace promotions_test {

using P = CDlgPromozione;

// Each test starts from the same companies, articles, user and day, and what SetUp changes outside
// the database is put back in TearDown. The expected dates, prices and company ids written out in
// the tests rest on these values, so a change here has to be followed through all of them.
class Promotions : public RefTableFixture {
protected:
    void SetUp() override {
        RefTableFixture::SetUp();
        // The clock stands at 15 June 2026, so "today" does not depend on the day the tests run.
        // promo() counts its offsets from the same date; the two must change together.
        CClock::SetNow(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        // The articles are chosen for their edge cases: B2 has no EAN code, which the editor asks
        // about, and C'3 has a quote in its key, which would break a statement that pasted the key
        // into its text. The VAT rate of 22 goes into the prices the editor lists.
        for (const char* s : {
                 "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Alfa', 'Alfa S.r.l.')",
                 "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Beta', 'Beta S.p.A.')",
                 "UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'Ordinaria', '22') "
                 "MATCHING (CODICE)",
                 "INSERT INTO ARTICOLO (ID, DESCRIZIONE, CODICE_EAN, PREZZO_PZ_EURO, ID_IVA) "
                 "VALUES ('A1', 'Pasta', '8001', '10', '22')",
                 "INSERT INTO ARTICOLO (ID, DESCRIZIONE, CODICE_EAN, PREZZO_PZ_EURO, ID_IVA) "
                 "VALUES ('B2', 'Riso', NULL, '5', '22')",
                 "INSERT INTO ARTICOLO (ID, DESCRIZIONE, CODICE_EAN, PREZZO_PZ_EURO, ID_IVA) "
                 "VALUES ('C''3', 'Olio', '8003', '1.25', '22')",
             })
            sql(s);
        // The editor stores this company with a new promotion when it is opened on its own, and
        // the promotion list opens on it.
        CLoggedUser user;
        user.SetIDSOCIETA(1);
        CLoggedUser::SetCurrent(user);
    }
    // The user and the clock are set through static calls, so they would outlive the test and
    // reach the next one if they were not reset here.
    void TearDown() override {
        CLoggedUser::Reset();
        CClock::Reset();
        RefTableFixture::TearDown();
    }
    // A promotion of type 0 (price 1) from `from` days from today to `to` (none: open),
    // quantity M `m`, covering the articles.
    void promo(long id, int from, std::optional<int> to, const char* m, long company, QStringList articles,
               const char* description = "PROMO") {
        const QDate today(2026, 6, 15);
        // Dates are stored as midnight of the day: from 1 and to 5 give 16 June and 20 June 2026.
        // Without an end the value is a null that still carries the date-time type. The subtotal
        // flag is always 0.
        db().ExecuteSQL(
            "INSERT INTO PROMOZIONE (ID, TIPO_PROMOZIONE, DATA_INIZIO, DATA_FINE, DESCRIZIONE, "
            "PREZZO_PROMOZIONE, MXN_PARTE_M, ID_SOCIETA, F_SUBTOTALE) VALUES (?, 0, ?, ?, ?, '1', ?, ?, 0)",
            {qlonglong(id), QDateTime(today.addDays(from), QTime()),
             to ? QVariant(QDateTime(today.addDays(*to), QTime()))
                : QVariant(QMetaType::fromType<QDateTime>()),
             QString(description), QString(m), qlonglong(company)});
        for (const QString& a : articles)
            db().ExecuteSQL("INSERT INTO ARTICOLO_PROMOZIONE (ID_ARTICOLO, ID_PROMOZIONE) VALUES (?, ?)",
                            {a, qlonglong(id)});
    }
    // Updates the key when it exists, so a loop can give the same setting a new value on each
    // pass. The tests call it before they build the dialog that is to use the value.
    void setting(const char* key, const char* value) {
        db().ExecuteSQL(
            "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)",
            {QString(key), QString(value)});
    }
    // The result is null when the control is of another type than T. The tests use the pointer at
    // once, so the id and T have to match.
    template <class T> static T* w(QWidget* window, int id) {
        return qobject_cast<T*>(CDialogItem::Find(window, id));
    }
    static QWidget* item(QWidget* window, int id) { return CDialogItem::Find(window, id); }
    // Holds the boxes of the whole test in the order shown; a caller that wants the latest ones
    // notes the count first and skips that many.
    QStringList texts() const {
        QStringList out;
        for (const MessageBoxRequest& r : m_boxes.Requests())
            out << r.text;
        return out;
    }
};

} // namespace promotions_test

using namespace promotions_test;

// Every case gives an article and a company and the promotion id expected, with -1 for a search
// that must fail. The promotions sit just on either side of today, so an end or a start off by one
// day shows up.
TEST_F(Promotions, SearchFindsTodaysPromotionOfTheCompany) {
    sql("INSERT INTO ARTICOLO (ID) VALUES ('T')");
    for (const char* a : {"Y", "O", "Z", "S", "V", "X"})
        db().ExecuteSQL("INSERT INTO ARTICOLO (ID) VALUES (?)", {QString(a)});
    promo(10, 1, 5, "1", 1, {"T"});                    // starts tomorrow
    promo(11, -5, -1, "1", 1, {"Y"});                  // ended yesterday
    promo(12, -3, std::nullopt, "2", 1, {"O", "C'3"}); // open end
    promo(13, -3, 3, "0", 1, {"Z"});                   // quantity 0
    promo(14, -3, 3, "1", 2, {"S"});                   // another company's
    // Overlapping on V: the latest start wins, then the highest ID.
    promo(30, -10, 10, "1", 1, {"V"});
    // Promotions 31 and 32 both start on 13 June, so the higher id, 32, is found. Promotion 33 has
    // the highest id but started on 3 June, and 30 on 5 June, so both lose on the start date.
    promo(31, -2, 10, "1", 1, {"V"});
    promo(32, -2, std::nullopt, "1", 1, {"V"});
    promo(33, -12, std::nullopt, "1", 1, {"V"});

    // Company 0 or -1 still finds promotion 12, which belongs to company 1. The last article is a
    // piece of SQL: taken as a plain value it matches no article, while pasted into the statement
    // its condition would be true for every row.
    const struct {
        const char* article;
        long company;
        long found; // -1: none
    } cases[] = {{"T", 1, -1}, {"Y", 1, -1}, {"O", 1, 12}, {"O", 0, 12},    {"Z", 1, -1},
                 {"S", 1, -1}, {"S", 2, 14}, {"V", 1, 32}, {"C'3", -1, 12}, {"O' OR '1'='1", 1, -1}};
    // each case with a search of its own, then all of them with one search run again and again
    CProcessRicercaPromozione reused(nullptr, &db(), QString());
    // The first pass uses a fresh search for each case, the second one shared object. A result or
    // parameter left over from the case before would make only the second pass fail, and the
    // message says which pass it was.
    for (bool again : {false, true})
        for (const auto& c : cases) {
            CProcessRicercaPromozione own(nullptr, &db(), QString::fromUtf8(c.article));
            CProcessRicercaPromozione& search = again ? reused : own;
            search.SetIdArticolo(QString::fromUtf8(c.article));
            search.SetIdSocieta(c.company);
            const bool ok = search.Run();
            EXPECT_EQ(ok, c.found > 0) << c.article << " " << c.company << " again " << again;
            if (ok) {
                EXPECT_EQ(search.GetPromozione().Get_ID(), c.found) << c.article;
                // Without a company in the case, the promotion expected is 12, whose company is 1.
                EXPECT_EQ(search.GetPromozione().Get_ID_SOCIETA(), c.company > 0 ? c.company : 1) << c.article;
            }
        }
    // a search run again sees what was committed since its last run
    reused.SetIdArticolo("T");
    reused.SetIdSocieta(1);
    EXPECT_FALSE(reused.Run());
    // Starts today, 15 June, so the first day already counts as running. T also has promotion 10,
    // which starts tomorrow and must not be the one found.
    promo(40, 0, 1, "1", 1, {"T"});
    ASSERT_TRUE(reused.Run());
    EXPECT_EQ(reused.GetPromozione().Get_ID(), 40);
    // Finding no promotion is a normal result and must not show a message box.
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// The number of discount fields that open comes from a setting, so the test repeats the whole walk
// through the types with 0, 2 and 4 discounts.
TEST_F(Promotions, EditorStartsWithoutTypeAndOpensTheFieldsOfTheChosenOne) {
    const struct {
        const char* discounts;
        int open;
    } cases[] = {{"0", 0}, {"2", 2}, {"4", 4}};
    for (const auto& c : cases) {
        // Written before the dialog is built, so that the new dialog works with this number.
        setting("default/sconti/numero", c.discounts);
        P dlg(nullptr, &db());
        dlg.SetOperation(eOperationInsert);
        dlg.show();
        EXPECT_EQ(w<QLineEdit>(&dlg, P::IDC_PROMO_DESCRIZIONE)->text(), QString("SCONTO PROMOZIONE"));
        EXPECT_EQ(w<QDateTimeEdit>(&dlg, P::IDC_PROMO_DATA_INIZIO)->date(), QDate(2026, 6, 15));
        // A new promotion starts and ends today: the end date is filled in and is not left open.
        EXPECT_EQ(w<CDateTimeCtrlVuoto>(&dlg, P::IDC_PROMO_DATA_FINE)->Picker()->date(), QDate(2026, 6, 15));
        EXPECT_FALSE(w<CDateTimeCtrlVuoto>(&dlg, P::IDC_PROMO_DATA_FINE)->IsNone());
        EXPECT_EQ(w<CDecimalNumEdit>(&dlg, P::IDC_PROMO_QTA)->Get_Number(), Decimal(1));
        for (int id : {P::IDC_PROMO_TIPO_PREZZO_FISSO, P::IDC_PROMO_TIPO_SCONTO, P::IDC_PROMO_TIPO_MXN,
                       P::IDC_PROMO_TIPO_SCONTO_EURO})
            EXPECT_FALSE(w<QAbstractButton>(&dlg, id)->isChecked());
        EXPECT_TRUE(w<QAbstractButton>(&dlg, P::IDC_PROMO_SU_ARTICOLO)->isChecked());
        const QList<int> fields = {P::IDC_PROMO_PREZZO,       P::IDC_PROMO_TIPO_PREZZO,
                                   P::IDC_PROMO_SCONTO_1,     P::IDC_PROMO_SCONTO_1 + 1,
                                   P::IDC_PROMO_SCONTO_1 + 2, P::IDC_PROMO_SCONTO_1 + 3,
                                   P::IDC_PROMO_COMPRI,       P::IDC_PROMO_PAGHI,
                                   P::IDC_PROMO_SCONTO_EURO,  P::IDC_PROMO_TIPO_SCONTO_IVA};
        // Returns the enabled fields in the order of `fields`, so the expected lists below must
        // follow that order too.
        auto open = [&] {
            QList<int> out;
            for (int id : fields)
                if (item(&dlg, id)->isEnabled())
                    out << id;
            return out;
        };
        EXPECT_TRUE(open().isEmpty());
        w<QAbstractButton>(&dlg, P::IDC_PROMO_TIPO_SCONTO)->click();
        QList<int> discounts;
        // The discount controls have consecutive ids. With the setting at "2" the expected fields
        // are IDC_PROMO_SCONTO_1 and the one after it.
        for (int i = 0; i < c.open; ++i)
            discounts << P::IDC_PROMO_SCONTO_1 + i;
        EXPECT_EQ(open(), discounts) << c.discounts;
        // Choosing another type must also close the fields of the type before, which is why the
        // whole list is compared and not just the new fields.
        w<QAbstractButton>(&dlg, P::IDC_PROMO_TIPO_PREZZO_FISSO)->click();
        EXPECT_EQ(open(), QList<int>({P::IDC_PROMO_PREZZO, P::IDC_PROMO_TIPO_PREZZO}));
        w<QAbstractButton>(&dlg, P::IDC_PROMO_TIPO_MXN)->click();
        EXPECT_EQ(open(), QList<int>({P::IDC_PROMO_COMPRI, P::IDC_PROMO_PAGHI}));
        w<QAbstractButton>(&dlg, P::IDC_PROMO_TIPO_SCONTO_EURO)->click();
        EXPECT_EQ(open(), QList<int>({P::IDC_PROMO_SCONTO_EURO, P::IDC_PROMO_TIPO_SCONTO_IVA}));
        // Closing the editor asks a question, and the box comes up inside reject(), so the answer
        // has to be queued before the call.
        m_boxes.Answer(IDYES);
        dlg.reject();
    }
}

// Follows one editor through its checks, putting right one error at a time: type, quantity, dates,
// articles, EAN codes, then discounts. A check is reached only when those before it pass or are
// answered with Yes, so the steps depend on their order.
TEST_F(Promotions, ChecksRunInOrderAndTheQuantityTypedIsKept) {
    setting("default/sconti/numero", "2");
    P dlg(nullptr, &db());
    dlg.SetOperation(eOperationInsert);
    dlg.show();
    // OK; the texts of the boxes it showed (answers queued before are kept).
    QStringList asked;
    // Notes the number of boxes before the click and keeps those that came after it in `asked`.
    // The return value is the first of them, or an empty string when OK showed none.
    auto ok = [&] {
        const int before = m_boxes.Count();
        click(&dlg, IDOK);
        asked = texts().mid(before);
        return asked.value(0);
    };
    EXPECT_EQ(ok(), QString("ATTENZIONE!\n\nSelezionare il tipo di promozione"));
    w<QAbstractButton>(&dlg, P::IDC_PROMO_TIPO_SCONTO)->click();
    auto* qta = w<CDecimalNumEdit>(&dlg, P::IDC_PROMO_QTA);
    qta->setText("0");
    EXPECT_EQ(ok(), QString("ATTENZIONE!\n\nIl campo Qta promozione deve essere maggiore di 0"));
    // Typed in "Qta promozione", the quantity also fills "Compri" and is the one kept.
    qta->setFocus();
    // The field still holds the 0 set above; with the text selected, the typed 3 replaces it
    // instead of being added to it.
    qta->selectAll();
    QTest::keyClicks(qta, "3");
    EXPECT_EQ(w<CDecimalNumEdit>(&dlg, P::IDC_PROMO_COMPRI)->Get_Number(), Decimal(3));
    // Makes the two quantity fields differ, 3 against 7. The row read at the end has 3.000, which
    // shows that the promotion quantity is the one stored for a discount.
    w<CDecimalNumEdit>(&dlg, P::IDC_PROMO_COMPRI)->Set_Number(Decimal(7));

    auto* end = w<CDateTimeCtrlVuoto>(&dlg, P::IDC_PROMO_DATA_FINE)->Picker();
    end->setDate(QDate(2026, 6, 10));
    // No stops the save and leaves the wrong end date in place for the user to correct.
    m_boxes.Answer(IDNO);
    EXPECT_TRUE(ok().startsWith("ATTENZIONE!\n\nLa data di FINE promozione è anteriore alla data d'INIZIO."));
    EXPECT_EQ(end->date(), QDate(2026, 6, 10));
    // Yes sets the end to 15 June and the checks go on in the same OK, up to the missing articles.
    // That is why the last box is about another matter than the one answered.
    m_boxes.Answer(IDYES);
    ok();
    EXPECT_EQ(end->date(), QDate(2026, 6, 15)) << "Yes: the end is the start";
    EXPECT_EQ(m_boxes.LastText(),
              QString("ATTENZIONE!\n\nLa promozione non ha articoli.\nRivedere i parametri inseriti."));

    dlg.AggiungiArticoli({"B2"});
    EXPECT_EQ(dlg.Articoli().GetItemBkColor(0, 0), RGB(255, 255, 117)) << "no EAN: yellow";
    EXPECT_TRUE(
        ok().startsWith("ATTENZIONE!\n\nGli articoli della promozione evidenziati non hanno un codice EAN"));
    // The second button is the default, so pressing Enter does not accept articles without an EAN
    // by mistake.
    EXPECT_EQ(m_boxes.Requests().last().type & MB_DEFBUTTON2, UINT(MB_DEFBUTTON2));

    // Discounts out of 0-100, the last first; the value as the user reads it.
    w<CDecimalNumEdit>(&dlg, P::IDC_PROMO_SCONTO_1)->setText("150");
    w<CDecimalNumEdit>(&dlg, P::IDC_PROMO_SCONTO_1 + 1)->setText("1500");
    // The answers are used in the order of the questions: Yes to the missing EAN, which is asked
    // again at every OK, then No to discount 2. The No ends the checks, so discount 1 is not asked
    // about and two boxes are counted.
    m_boxes.Answer(IDYES);
    m_boxes.Answer(IDNO);
    ok();
    EXPECT_EQ(asked.value(1),
              QString("ATTENZIONE!\n\nLo sconto 2 (1.500,00%) non ha un valore compreso tra 0% e "
                      "100%.\n\nSicuri di voler continuare?"));
    EXPECT_EQ(asked.size(), 2);
    // One Yes for each question: the EAN, discount 2, discount 1. With all three accepted the
    // editor saves and closes.
    m_boxes.Answer(IDYES);
    m_boxes.Answer(IDYES);
    m_boxes.Answer(IDYES);
    ok();
    EXPECT_TRUE(asked.value(2).startsWith("ATTENZIONE!\n\nLo sconto 1 (150,00%)"));
    EXPECT_FALSE(dlg.isVisible());
    // Discounts outside the range are stored as typed once the user confirms them. The end date is
    // the one moved to the start, and the company is that of the logged user.
    EXPECT_EQ(rows("SELECT TIPO_PROMOZIONE, MXN_PARTE_M, SCONTO_1_PROMOZIONE, SCONTO_2_PROMOZIONE, "
                   "CAST(DATA_FINE AS DATE), ID_SOCIETA FROM PROMOZIONE"),
              QStringList({"1|3.000|150.00|1500.00|2026-06-15|1"}));
    EXPECT_EQ(rows("SELECT ID_ARTICOLO FROM ARTICOLO_PROMOZIONE"), QStringList({"B2"}));
}

TEST_F(Promotions, SavingWritesThePromotionAndItsArticlesTogether) {
    P dlg(nullptr, &db());
    dlg.SetOperation(eOperationInsert);
    dlg.show();
    w<QAbstractButton>(&dlg, P::IDC_PROMO_TIPO_PREZZO_FISSO)->click();
    // The number is typed with a decimal comma; the row read back below has 2.50.
    w<CDecimalNumEdit>(&dlg, P::IDC_PROMO_PREZZO)->setText("2,5");
    // A listed article and one picked twice are added once: the key takes an article once.
    dlg.AggiungiArticoli({"C'3", "A1"});
    // NONE is not in the article table and adds no row; the other two are already listed. The rows
    // keep the order in which they were first added.
    dlg.AggiungiArticoli({"A1", "NONE", "C'3"});
    EXPECT_EQ(column(dlg.Articoli(), 0), QStringList({"C'3", "A1"}));
    // Column 4 shows the price with VAT, rounded to cents: 1.25 x 1.22 = 1.525 gives 1.53, and 10
    // x 1.22 = 12.20.
    EXPECT_EQ(column(dlg.Articoli(), 4), QStringList({"1.53", "12.20"}));
    // The article goes before the save: its row cannot be written.
    sql("DELETE FROM ARTICOLO WHERE ID = 'A1'");
    click(&dlg, IDOK);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(m_boxes.LastText().isEmpty());
    // The promotion and its article rows have to be written as one unit. If the promotion were
    // committed first, each new try of OK after a failure would leave another one behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMOZIONE"), 0) << "a failed article write leaves no promotion";
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARTICOLO_PROMOZIONE"), 0);

    // Removed from the list, the next OK makes one promotion.
    dlg.Articoli().UnselectAllItems();
    // Row 1 is A1, the article deleted from the table above. C'3 stays and has an EAN, so the next
    // OK has nothing to ask.
    dlg.Articoli().SelectItem(1, false);
    m_boxes.Answer(IDYES);
    click(&dlg, P::IDC_PROMO_ELIMINA);
    click(&dlg, IDOK);
    EXPECT_FALSE(dlg.isVisible());
    // The quantity is the default 1, as it was not touched, and the discount column stays null
    // because a fixed price has no discounts.
    EXPECT_EQ(
        rows("SELECT TIPO_PROMOZIONE, PREZZO_PROMOZIONE, MXN_PARTE_M, SCONTO_1_PROMOZIONE FROM PROMOZIONE"),
        QStringList({"0|2.50|1.000|<null>"}));
    const long id = dlg.GetId();
    EXPECT_EQ(rows("SELECT ID_ARTICOLO FROM ARTICOLO_PROMOZIONE WHERE ID_PROMOZIONE = ?", {qlonglong(id)}),
              QStringList({"C'3"}));

    // Modify rewrites the articles: the list holds them sorted as read.
    P edit(nullptr, &db());
    edit.SetOperation(eOperationModify);
    edit.SetId(id);
    edit.show();
    EXPECT_EQ(column(edit.Articoli(), 0), QStringList({"C'3"}));
    edit.AggiungiArticoli({"B2"});
    m_boxes.Answer(IDYES); // B2 has no EAN
    click(&edit, IDOK);
    EXPECT_FALSE(edit.isVisible());
    EXPECT_EQ(rows("SELECT ID_ARTICOLO FROM ARTICOLO_PROMOZIONE ORDER BY 1"), QStringList({"B2", "C'3"}));
    // Modify must update the existing promotion; a second row would mean that it had inserted a
    // new one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMOZIONE"), 1);

    // An end date taken away makes the promotion open-ended: no end is stored, and none is shown.
    P open(nullptr, &db());
    open.SetOperation(eOperationModify);
    open.SetId(id);
    open.show();
    auto* fine = w<CDateTimeCtrlVuoto>(&open, P::IDC_PROMO_DATA_FINE);
    EXPECT_FALSE(fine->IsNone());
    // Clearing the check box is how the user says there is no end date. The saved value must be
    // null, not the date still standing in the picker.
    fine->CheckBox()->setChecked(false);
    m_boxes.Answer(IDYES); // B2 has no EAN
    click(&open, IDOK);
    EXPECT_FALSE(open.isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT DATA_FINE FROM PROMOZIONE"), QStringList({"<null>"}));
    // A further editor reads the row again, to show that the null comes back as "no end" and not
    // as some default date.
    P view(nullptr, &db());
    view.SetOperation(eOperationView);
    view.SetId(id);
    view.show();
    EXPECT_TRUE(w<CDateTimeCtrlVuoto>(&view, P::IDC_PROMO_DATA_FINE)->IsNone());
}

// Goes through the buttons under the article list. The delete cases leave a single row behind, and
// the part on "Modifica" builds on it.
TEST_F(Promotions, ArticleListCommands) {
    // Without the article list (a test of the plug-in's registrations may have left it in),
    // "Aggiungi" says the function is not there.
    ListeArticoli::Rimuovi();
    P dlg(nullptr, &db());
    dlg.SetOperation(eOperationInsert);
    dlg.show();
    click(&dlg, P::IDC_PROMO_MODIFICA);
    EXPECT_EQ(m_boxes.LastText(), QString("Selezionare almeno un elemento della lista."));
    click(&dlg, P::IDC_PROMO_AGGIUNGI);
    EXPECT_EQ(m_boxes.LastText(), QString("Funzione non ancora disponibile in questa versione."));
    EXPECT_EQ(dlg.Articoli().GetItemCount(), 0);

    // With nothing selected the delete is meant for the whole list, otherwise for the selected
    // rows, and the question differs. Rows 0 and 2 are A1 and C'3, so Yes leaves B2.
    const struct {
        QList<int> selected;
        int answer;
        QStringList left;
    } cases[] = {{{}, IDNO, {"A1", "B2", "C'3"}},
                 {{}, IDYES, {}},
                 {{0, 2}, IDNO, {"A1", "B2", "C'3"}},
                 {{0, 2}, IDYES, {"B2"}}};
    for (const auto& c : cases) {
        // Fills the list again, as the case before may have emptied it.
        dlg.Articoli().DeleteAllItems();
        dlg.AggiungiArticoli({"A1", "B2", "C'3"});
        dlg.Articoli().UnselectAllItems();
        for (int row : c.selected)
            dlg.Articoli().SelectItem(row, false);
        m_boxes.Answer(c.answer);
        click(&dlg, P::IDC_PROMO_ELIMINA);
        EXPECT_EQ(m_boxes.LastText(),
                  c.selected.isEmpty()
                      ? QString("Si vogliono eliminare tutti gli elementi della lista?")
                      : QString("Si vogliono eliminare gli elementi selezionati della lista?"));
        EXPECT_EQ(column(dlg.Articoli(), 0), c.left);
    }
    // "Modifica" opens the article's card in modify; closed unsaved, the row stays.
    dlg.Articoli().SelectItem(0, false);
    QString aperto;
    // Has to be set up before the click: the card is open while the click is still running, and
    // this function is what looks at it and closes it.
    whenShown<CDlgArticolo>([&aperto](CDlgArticolo* card) {
        aperto = QString::number(int(card->GetOperation())) + ' ' + card->GetCodiceArticolo();
        // Closed without saving and without the question a card that counts itself changed
        // would ask (a question left unanswered here would hold the test).
        card->EndDialog(IDCANCEL);
    });
    click(&dlg, P::IDC_PROMO_MODIFICA);
    // The number in front is the operation the card was opened with, modify; the article code
    // follows it.
    EXPECT_EQ(aperto, QStringLiteral("2 B2"));
    EXPECT_EQ(column(dlg.Articoli(), 0), QStringList({"B2"}));
    m_boxes.Answer(IDYES);
    dlg.reject();
}

// Sets one running, one ended and one future promotion for company 1, and a running one for
// company 2, so that each filter of the list leaves out a known row.
TEST_F(Promotions, ListShowsTheCompanysPromotionsRunningOrAll) {
    promo(901, -3, std::nullopt, "2", 1, {"A1"}, "APERTA");
    promo(902, -10, -2, "1", 1, {"A1"}, "FINITA");
    promo(903, 2, 5, "1", 1, {"A1"}, "FUTURA");
    promo(904, -1, 1, "1", 2, {"A1"}, "BETA");
    CDlgListaPromozioni list(nullptr, &db());
    list.show();
    EXPECT_EQ(column(list.List(), 0), QStringList({"APERTA"}));
    // The coloured background marks a promotion that is running today; the ended and the future
    // one further down have no colour.
    EXPECT_EQ(list.List().GetItemBkColor(0, 0), RGB(193, 253, 157));
    EXPECT_EQ(column(list.List(), 1), QStringList({"Prezzo fisso"}));
    EXPECT_EQ(column(list.List(), 2), QStringList({"2"}));
    // A promotion without an end shows an empty cell here.
    EXPECT_EQ(column(list.List(), 4), QStringList({""}));

    // The list opens with this box limiting it to running promotions; the click lifts the limit
    // and the company's other promotions appear.
    w<QCheckBox>(&list, CDlgListaPromozioni::IDC_LISTAPROMO_IN_CORSO)->click();
    EXPECT_EQ(column(list.List(), 0), QStringList({"APERTA", "FINITA", "FUTURA"}));
    // These are the start dates, counted from 15 June: 3 days back is the 12th, 10 days back the
    // 5th, 2 days ahead the 17th.
    EXPECT_EQ(column(list.List(), 3), QStringList({"12/06/2026", "05/06/2026", "17/06/2026"}));
    EXPECT_EQ(list.List().GetItemBkColor(1, 0), CLR_NONE);
    EXPECT_EQ(list.List().GetItemBkColor(2, 0), CLR_NONE);

    auto* company = w<CExtComboBox>(&list, CDlgListaPromozioni::IDC_LISTAPROMO_SOCIETA);
    EXPECT_EQ(company->currentText(), QString("Alfa"));
    company->setCurrentIndex(1);
    // In Qt, setCurrentIndex() does not send activated(), which stands for a choice made by the
    // user, so the test sends it itself to make the list reload.
    emit company->activated(1);
    EXPECT_EQ(column(list.List(), 0), QStringList({"BETA"}));

    // New: the promotion of the list's company, at row 0 and selected.
    whenShown<P>([this](P* dlg) {
        w<QAbstractButton>(dlg, P::IDC_PROMO_TIPO_MXN)->click();
        w<QLineEdit>(dlg, P::IDC_PROMO_DESCRIZIONE)->setText("TRE PER DUE");
        dlg->AggiungiArticoli({"A1"});
        click(dlg, IDOK);
        // If the save was refused the editor would stay open and the click on New would not
        // return. The failure is recorded and the editor closed, so the test can end.
        if (dlg->isVisible()) {
            ADD_FAILURE() << "still open: " << m_boxes.LastText().toStdString();
            m_boxes.Answer(IDYES);
            dlg->reject();
        }
    });
    click(&list, CDorvoListDialogCore::IDC_NEW);
    // The new row goes on top and not to its place in the alphabet, where BETA would come first.
    EXPECT_EQ(column(list.List(), 0), QStringList({"TRE PER DUE", "BETA"}));
    EXPECT_TRUE(list.List().IsItemSelected(0));
    EXPECT_FALSE(list.List().IsItemSelected(1));
    // The company is 2, the one chosen in the list, although the logged user belongs to company 1.
    EXPECT_EQ(rows("SELECT ID_SOCIETA, TIPO_PROMOZIONE FROM PROMOZIONE WHERE DESCRIZIONE = 'TRE PER DUE'"),
              QStringList({"2|2"}));
}

// One of the selected promotions is already gone from the database when the delete runs. It must
// be reported without stopping the others from being deleted.
TEST_F(Promotions, DeleteHandlesEachSelectedPromotion) {
    promo(901, -1, 1, "1", 1, {"A1"}, "UNO");
    promo(902, -1, 1, "1", 1, {"A1"}, "DUE");
    promo(903, -1, 1, "1", 1, {"A1"}, "TRE");
    promo(904, -1, 1, "1", 1, {"A1"}, "QUATTRO");
    CDlgListaPromozioni list(nullptr, &db());
    list.show();
    // The rows are sorted by description and not by id, so rows 0, 2 and 3 selected below are DUE
    // (902), TRE (903) and UNO (901).
    EXPECT_EQ(column(list.List(), 0), QStringList({"DUE", "QUATTRO", "TRE", "UNO"}));
    list.List().UnselectAllItems();
    for (int row : {0, 2, 3})
        list.List().SelectItem(row, false);
    // Removes TRE behind the list's back, so its row on screen no longer has a promotion.
    sql("DELETE FROM PROMOZIONE WHERE ID = 903");
    m_boxes.Answer(IDNO);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(m_boxes.LastText(), QString("Eliminare le promozioni selezionate?"));
    // After No nothing changes: even the row of TRE stays, as the list has not been read again.
    EXPECT_EQ(list.List().GetItemCount(), 4);
    m_boxes.Answer(IDYES);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(m_boxes.LastText(), QString("La promozione selezionata è già stata eliminata."));
    // The row of TRE leaves the list too, although there was nothing left to delete for it.
    EXPECT_EQ(column(list.List(), 0), QStringList({"QUATTRO"}));
    EXPECT_EQ(rows("SELECT ID FROM PROMOZIONE"), QStringList({"904"}));
    // Each of the four promotions had one article row; the one left belongs to QUATTRO, so the
    // others went with their promotions.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARTICOLO_PROMOZIONE"), 1);
}
