// The fuel station's simplified article form, the availability of an article and the stock
// dialog of the counter screens, on a real database and real widgets.
#include "DocumentPanesFixture.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CExtComboBox.h"
#include "data/core/CLoggedUser.h"
#include "platform/CClock.h"
#include "platform/testing/QStringPrinter.h"
#include "data/warehouse/CDomainArticolo.h"
#include "warehouse/articles/CChildGiacenze.h"
#include "warehouse/articles/CChildGiacenzeModa.h"
#include "warehouse/articles/CDlgArticoloSemplice.h"
#include "warehouse/articles/CDlgGiacenzeArticolo.h"
#include "warehouse/articles/CProcessGetDisponibilitaArticolo.h"
#include "warehouse/articles/CProcessGetDisponibilitaArticoloModa.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace article_simple_stock_test {

using document_panes_test::txt;

// Tests the simplified article form, the availability figures of an article and the stock dialog
// against rows in a real database. SimpleArticle opens the form with its type locked, confirms it
// with OK and reads the result through a newly loaded article. ArticleAvailability fixes the clock
// and the logged user and adds stock rows by year, which the processes and the dialog then have to
// find. Both fixtures take the database, the clicks and the recorded message boxes from
// DocumentPanesFixture.
class SimpleArticle : public document_panes_test::DocumentPanesFixture {
protected:
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        // The default VAT rate for a new article. No test picks a rate in the form, yet the stored
        // article has "22".
        setting("default/documento/iva", "22");
    }
    // Operation, type and lock are set before the code and before the form is shown. An empty code
    // means a new article, so SetID is skipped. The form has no parent and belongs to the returned
    // pointer.
    std::unique_ptr<CDlgArticoloSemplice> form(EDorvoWindowOperation op, long type, const char* code = "") {
        auto f = std::make_unique<CDlgArticoloSemplice>(nullptr, &db());
        f->SetOperation(op);
        f->SetTipoArticolo(type);
        f->LockSelezioneTipoArticolo(true);
        if (*code)
            f->SetID(QString::fromLatin1(code));
        f->show();
        return f;
    }
    // Uses a new object for each call, so the values come from the table and not from what a form
    // still holds. A missing article is recorded as a failure.
    CDomainArticolo load(const char* code) {
        CDomainArticolo a(&db());
        a.Set_ID(QString::fromLatin1(code));
        EXPECT_TRUE(a.DB_Load());
        return a;
    }
};

TEST_F(SimpleArticle, TheTypeNamesTheWindowAndShowsTheDensity) {
    auto fuel = form(eOperationInsert, 4);
    EXPECT_EQ(fuel->windowTitle(), QStringLiteral("Inserisci carburante"));
    EXPECT_FALSE(fuel->m_editDensita->isVisible());
    // The type box is disabled by the lock that form() sets, so the type given by the caller
    // cannot be changed on screen.
    EXPECT_FALSE(fuel->m_comboTipo->isEnabled());
    auto lubricant = form(eOperationInsert, 5);
    EXPECT_EQ(lubricant->windowTitle(), QStringLiteral("Inserisci lubrificante"));
    EXPECT_TRUE(lubricant->m_editDensita->isVisible());
    EXPECT_TRUE(lubricant->m_labelDensita->isVisible());
    auto other = form(eOperationInsert, 1);
    EXPECT_EQ(other->windowTitle(), QStringLiteral("Inserisci articolo"));
}

TEST_F(SimpleArticle, TheTypedSalePriceWinsAndTheLubricantKeepsItsDensity) {
    auto f = form(eOperationInsert, 5);
    f->m_editCodice->setText(QStringLiteral("OLIO"));
    f->m_editDescrizione->setText(QStringLiteral("Olio motore"));
    f->m_editPrezzoAcquisto->setText(QStringLiteral("1"));
    // This price includes VAT, while the purchase price of 1 is stored as typed.
    f->m_editPrezzoVendita->setText(QStringLiteral("1,80"));
    f->m_editScortaMinima->setText(QStringLiteral("5"));
    f->m_editDensita->setText(QStringLiteral("0,89"));
    click(f.get(), IDOK);
    // The form hides only when the save succeeds, so a visible form means a refusal, and its
    // message is printed with the failure.
    ASSERT_FALSE(f->isVisible()) << m_boxes.LastText().toStdString();
    const CDomainArticolo a = load("OLIO");
    EXPECT_EQ(txt(a.Get_PREZZO_PZ_EURO_IVATO()), "1.8");
    // The net price is worked out from the typed one: 1.80 / 1.22 = 1.4754, stored as 1.48. Going
    // back from 1.48 would give 1.8056, so the gross price checked above has to be the typed 1.80
    // itself.
    EXPECT_EQ(txt(a.Get_PREZZO_PZ_EURO()), "1.48");
    EXPECT_EQ(txt(a.Get_PREZZO_ACQ_PZ_EURO()), "1");
    EXPECT_EQ(txt(a.Get_SCORTA_MINIMA()), "5");
    EXPECT_EQ(txt(a.Get_DENSITA()), "0.89");
    EXPECT_EQ(a.Get_ID_TIPO_ARTICOLO(), 5);
    EXPECT_EQ(a.Get_ID_IVA(), QStringLiteral("22"));

    // Modify shows what was stored and writes the change.
    auto m = form(eOperationModify, 5, "OLIO");
    EXPECT_EQ(m->m_editDescrizione->text(), QStringLiteral("Olio motore"));
    EXPECT_TRUE(m->m_editCodice->isReadOnly());
    m->m_editPrezzoVendita->setText(QStringLiteral("2"));
    click(m.get(), IDOK);
    ASSERT_FALSE(m->isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(txt(load("OLIO").Get_PREZZO_PZ_EURO_IVATO()), "2");
    // Only the price was changed; the density must come through loading and saving unharmed.
    EXPECT_EQ(txt(load("OLIO").Get_DENSITA()), "0.89");
}

// A fuel's prices take three decimals where they are typed, as its price plan and journal do
// (the shop's prices keep two); another article's keep the shop's precision.
TEST_F(SimpleArticle, AFuelsPricesTakeThreeDecimals) {
    // A field's text typed over what it shows.
    const auto type = [](QLineEdit* edit, const char* text) {
        // Real keystrokes are used instead of setText so that the field handles each key as it
        // would for a user. The selection makes them replace the text shown.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(text));
    };
    auto f = form(eOperationInsert, 4);
    type(f->m_editCodice, "BENZ");
    type(f->m_editDescrizione, "Benzina");
    type(f->m_editPrezzoAcquisto, "1,234");
    type(f->m_editPrezzoVendita, "1,899");
    m_boxes.Clear();
    click(f.get(), IDOK);
    ASSERT_FALSE(f->isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_TRUE(m_boxes.LastText().isEmpty()) << m_boxes.LastText().toStdString();
    const CDomainArticolo a = load("BENZ");
    EXPECT_EQ(txt(a.Get_PREZZO_PZ_EURO_IVATO()), "1.899");
    EXPECT_EQ(txt(a.Get_PREZZO_ACQ_PZ_EURO()), "1.234");
    // Asks the column itself, so the third decimal is known to be in the table and not only in the
    // loaded object.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARTICOLO WHERE ID = 'BENZ' AND PREZZO_PZ_EURO_IVATO = '1.899'"), 1);

    auto m = form(eOperationModify, 4, "BENZ");
    // The field must show all three decimals, because the form is then saved untouched and a price
    // rounded to 1,90 on loading would be written back.
    EXPECT_EQ(m->m_editPrezzoVendita->text(), QStringLiteral("€ 1,899"));
    click(m.get(), IDOK);
    ASSERT_FALSE(m->isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARTICOLO WHERE ID = 'BENZ' AND PREZZO_PZ_EURO_IVATO = '1.899'"), 1);

    auto lubricant = form(eOperationInsert, 5);
    type(lubricant->m_editCodice, "OLIO");
    type(lubricant->m_editDescrizione, "Olio");
    // The same 1,899 that a fuel accepts is refused for type 5, which allows two decimals: the
    // form stays open and no row is inserted.
    type(lubricant->m_editPrezzoVendita, "1,899");
    click(lubricant.get(), IDOK);
    EXPECT_TRUE(lubricant->isVisible());
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Il numero ha troppi decimali: al massimo 2."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARTICOLO WHERE ID = 'OLIO'"), 0);
    // The answer is given ahead of the reject, for a question asked while the form with typed data
    // closes.
    m_boxes.Answer(IDYES);
    lubricant->reject();
}

TEST_F(SimpleArticle, MissingFieldsAndAVanishedArticleKeepTheFormOpen) {
    auto f = form(eOperationInsert, 4);
    // The checks stop at the first gap, so each click names one field: first the code, then the
    // description, then the VAT rate.
    click(f.get(), IDOK);
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("ATTENZIONE!!\n\nInserire il valore per il campo codice"));
    f->m_editCodice->setText(QStringLiteral("GASOLIO"));
    click(f.get(), IDOK);
    EXPECT_EQ(m_boxes.LastText(),
              QStringLiteral("ATTENZIONE!!\n\nInserire il valore per il campo la descrizione"));
    f->m_editDescrizione->setText(QStringLiteral("Gasolio"));
    // The configured default had already chosen a rate, so the selection is removed to reach the
    // message.
    f->m_comboIva->SetCurSel(-1);
    click(f.get(), IDOK);
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Selezionare l'aliquota IVA"));
    EXPECT_TRUE(f->isVisible());

    sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA) VALUES ('SPARITO', 'Benzina', '22')");
    auto m = form(eOperationModify, 4, "SPARITO");
    // Deleted after the form has loaded it, as another user might do. Saving must report this and
    // not insert the article again, which the count of 0 confirms.
    sql("DELETE FROM ARTICOLO WHERE ID = 'SPARITO'");
    m_boxes.Clear();
    click(m.get(), IDOK);
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("ATTENZIONE!\n\nL'articolo non esiste più."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARTICOLO WHERE ID = 'SPARITO'"), 0);
    m_boxes.Answer(IDYES);
    m->reject();
}

// --- Availability and the stock dialog ---------------------------------------------------------

class ArticleAvailability : public document_panes_test::DocumentPanesFixture {
protected:
    // The clock stands at 1 July 2026, so 2026 is the current year unless a test moves it. D'ORO
    // checks that an apostrophe gets through the queries, and VUOTO is an article without any
    // stock row.
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        CClock::SetNow(QDateTime(QDate(2026, 7, 1), QTime(10, 0)));
        sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Alfa', 'Alfa S.r.l.')");
        sql("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (10, 'Via Roma 1', 1)");
        CLoggedUser user;
        user.SetIDSOCIETA(1);
        // The stock dialog's test never names a company, while the availability tests set company
        // 1 themselves.
        CLoggedUser::SetCurrent(user);
        for (const char* id : {"D'ORO", "VUOTO"})
            db().ExecuteSQL("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES (?, 'Articolo')",
                            {QString::fromLatin1(id)});
    }
    // The clock and the current user are shared by the whole process, so both are reset lest the
    // next test run with this date and company.
    void TearDown() override {
        CLoggedUser::Reset();
        CClock::Reset();
        DocumentPanesFixture::TearDown();
    }
    // Adds a row for D'ORO and company 1 with 2.5 committed and 4 arriving; only the year, the
    // initial stock and the arrival date vary. An empty arrival is bound as a null of date-time
    // type.
    void stock(int year, const char* onHand, const char* arrival) {
        db().ExecuteSQL(
            "INSERT INTO MOVIMENTO_ARTICOLO_SOCIETA (ID_ARTICOLO, ID_SOCIETA, ANNO, ESISTENZA_INIZIALE, "
            "QUANTITA_IMPEGNATA, QUANTITA_IN_ARRIVO, DATA_PREVISTO_ARRIVO) "
            "VALUES ('D''ORO', 1, ?, ?, '2.5', '4', ?)",
            {year, QString::fromLatin1(onHand),
             *arrival ? QVariant(QDateTime(QDate::fromString(QString::fromLatin1(arrival), Qt::ISODate),
                                           QTime(0, 0)))
                      : QVariant(QMetaType(QMetaType::QDateTime))});
    }
    // Joins stock, committed, arriving and arrival date with bars, so "0|0|0|" means three zeros
    // and no date.
    static QString figures(const CProcessGetDisponibilitaArticolo& p) {
        return QStringList{QString::fromStdString(txt(p.GetEsistenza())),
                           QString::fromStdString(txt(p.GetQuantitaImpegnata())),
                           QString::fromStdString(txt(p.GetQuantitaInArrivo())), p.GetDataPrevistoArrivo()}
            .join('|');
    }
};

TEST_F(ArticleAvailability, TheCurrentYearsRowOrNothing) {
    // The row of the previous year is there to be ignored; a 99 in the result would mean that the
    // year was not part of the search.
    stock(2025, "99", "");
    stock(2026, "10", "2026-09-15");
    CProcessGetDisponibilitaArticolo p(nullptr, &db());
    p.SetIdSocieta(1);
    p.SetIdArticolo(QStringLiteral("D'ORO"));
    ASSERT_TRUE(p.Run());
    EXPECT_EQ(figures(p), QStringLiteral("10|2.5|4|15/09/2026"));

    // No row for the article: the outputs stay as they were.
    CProcessGetDisponibilitaArticolo none(nullptr, &db());
    none.SetIdSocieta(1);
    none.SetIdArticolo(QStringLiteral("VUOTO"));
    // Finding no row is not an error: Run still returns true, and a new process keeps its zeros
    // and empty date.
    ASSERT_TRUE(none.Run());
    EXPECT_EQ(figures(none), QStringLiteral("0|0|0|"));

    // In January the new year's row is read; a null arrival leaves the date empty.
    stock(2027, "7", "");
    // Moving the clock is what changes the year read. Rows for 2025, 2026 and 2027 all exist by
    // now, and only the 7 of 2027 may come back.
    CClock::SetNow(QDateTime(QDate(2027, 1, 3), QTime(9, 0)));
    CProcessGetDisponibilitaArticolo january(nullptr, &db());
    january.SetIdSocieta(1);
    january.SetIdArticolo(QStringLiteral("D'ORO"));
    ASSERT_TRUE(january.Run());
    EXPECT_EQ(figures(january), QStringLiteral("7|2.5|4|"));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(ArticleAvailability, AGarmentNeedsEveryKey) {
    sql("INSERT INTO MOVIMENTO_ARTICOLO_MODA_DEPOS (ID_SOCIETA, ID_DEPOSITO, ANNO, ID_ARTICOLO, "
        "ID_SCALA_TAGLIA, "
        "ID_TAGLIA, ID_COLORE, ESISTENZA_INIZIALE, QUANTITA_IMPEGNATA) VALUES (1, 10, 2026, 'D''ORO', 'S1', "
        "'M', "
        "'R', '3', '1')");
    // The one stored row has scale S1, size M and colour R. Another size finds nothing, and an
    // empty colour is not a wildcard but a key that does not match. The row has no arrival
    // figures, which read as 0 and an empty date.
    const struct {
        const char *scala, *taglia, *colore, *expected;
    } cases[] = {
        {"S1", "M", "R", "3|1|0|"},
        {"S1", "L", "R", "0|0|0|"},
        {"S1", "M", "", "0|0|0|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taglia + std::string(c.colore));
        // A new process for each case, since outputs are left alone when no row is found: a reused
        // one would still hold the 3 and 1 of the first case.
        CProcessGetDisponibilitaArticoloModa p(nullptr, &db());
        p.SetIdSocieta(1);
        p.SetIdArticolo(QStringLiteral("D'ORO"));
        p.SetIdScalaTaglia(QString::fromLatin1(c.scala));
        p.SetIdTaglia(QString::fromLatin1(c.taglia));
        p.SetIdColore(QString::fromLatin1(c.colore));
        ASSERT_TRUE(p.Run());
        EXPECT_EQ(figures(p), QString::fromLatin1(c.expected));
    }
}

TEST_F(ArticleAvailability, TheStockDialogShowsThePageOfTheModule) {
    stock(2026, "10", "");
    // The module number decides which page shows: 4 the warehouse page, 19 the fashion page, and 6
    // neither of them.
    const struct {
        int modulo;
        bool warehouse, fashion;
    } cases[] = {{4, true, false}, {19, false, true}, {6, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modulo);
        CDlgGiacenzeArticolo d(nullptr, &db());
        // Module and article are set before show, so the dialog has them when it chooses and fills
        // its page. isVisible below also needs the dialog to be on screen.
        d.SetIdModulo(c.modulo);
        d.SetCodiceArticolo(QStringLiteral("D'ORO"));
        d.SetDescrizioneArticolo(QStringLiteral("Articolo"));
        d.show();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Giacenze articolo"));
        EXPECT_EQ(d.m_pGiacenze->isVisible(), c.warehouse);
        EXPECT_EQ(d.m_pGiacenzeModa->isVisible(), c.fashion);
        if (c.warehouse) {
            // The page is opened for viewing only, and its figure is the 10 of the 2026 row, the
            // year of the fixed clock.
            EXPECT_EQ(d.m_pGiacenze->GetOperation(), eOperationView);
            EXPECT_EQ(txt(d.m_pGiacenze->m_editEsistenza->Get_Number()), "10");
        }
        if (c.fashion) {
            EXPECT_EQ(d.m_pGiacenzeModa->GetOperation(), eOperationView);
        }
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

} // namespace article_simple_stock_test
