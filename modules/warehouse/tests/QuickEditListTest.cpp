// The quick-edit article list on a real database and real widgets: its columns by the
// settings, its search with bound values, and the cells that store the article at once.
#include "DocumentPanesFixture.h"

#include "controls/CDecimalNumEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "data/core/CLoggedUser.h"
#include "platform/CClock.h"
#include "platform/testing/QStringPrinter.h"
#include "platform/testing/TestScreen.h"
#include "warehouse/articles/CDlgListaArticoli2.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <memory>

namespace quick_edit_list_test {

using document_panes_test::txt;

// Drives the quick-edit article window end to end: the fixture seeds four articles, a test opens
// the window, fills it through the search button, edits a cell or picks from a drop-down, then
// compares the list with what SQL reads back. The codes and texts of the four articles are picked
// so that the search criteria hit different subsets of them. Answers to message boxes go into the
// shared m_boxes before the action that raises the box, and it is cleared between steps so that
// counts belong to one step. Settings that shape the columns or drop-downs are written before the
// window opens.
class QuickEditList : public document_panes_test::DocumentPanesFixture {
protected:
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        setting("default/sconti/numero", "4");
        // UPDATE OR INSERT, since a new database can already carry this unit and a plain INSERT
        // would then fail on the duplicate key. It runs before the articles, which all name PZ.
        sql("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'Pezzi')");
        article("AB1", "Vite a brugola");
        article("XAB", "Dado 50% acciaio");
        article("C_1", "Rondella dell'anno");
        article("ZZZ", "Bullone");
        // ZZZ has no "AB" in its own code, so a search for "ab" can reach it only through this
        // type-0 code. The type-1 code below plays the same part for the barcode search.
        sql("INSERT INTO CODICE_ALTERNATIVO_ARTICOLO (ID_ARTICOLO, CODICE, TIPO) VALUES ('ZZZ', 'INT-AB', "
            "0)");
        sql("INSERT INTO CODICE_ALTERNATIVO_ARTICOLO (ID_ARTICOLO, CODICE, TIPO) VALUES ('ZZZ', '8001234', "
            "1)");
        // C_1 holds this EAN for the whole test run. It is the target of the barcode search, and
        // later the code that AB1 may share until unique codes are asked for.
        sql("UPDATE ARTICOLO SET CODICE_EAN = '4006381333931' WHERE ID = 'C_1'");
    }
    void article(const char* id, const char* description) {
        // The prices agree with each other: cost 10, sale price 20, and 20 * 1.22 = 24.40 with
        // VAT. Later checks build on the 1 to 2 ratio of cost to sale price. Code and description
        // are bound, so the quote in "Rondella dell'anno" needs no escaping.
        db().ExecuteSQL("INSERT INTO ARTICOLO (ID, DESCRIZIONE, UM, ID_IVA, ID_TIPO_ARTICOLO, "
                        "PREZZO_ACQ_LISTINO_EURO, PREZZO_ACQ_PZ_EURO, PREZZO_PZ_EURO, "
                        "PREZZO_PZ_EURO_IVATO) VALUES (?, ?, 'PZ', '22', 1, '10', '10', '20', '24.40')",
                        {QString::fromLatin1(id), QString::fromUtf8(description)});
    }
    std::unique_ptr<CDlgListaArticoli2> open() {
        // The caller owns the window. Held in a local variable of the test, it is destroyed before
        // the fixture and the database it points to.
        auto d = std::make_unique<CDlgListaArticoli2>(&m_host, &db());
        d->show();
        return d;
    }
    QStringList search(CDlgListaArticoli2& d, const char* code, const char* ean, const char* description) {
        // All three fields are written on every call, empty ones included, so no criterion
        // survives from the search before. The filter combos are left as they are; a test that
        // uses them has to reset them itself.
        d.EditCodice()->setText(QString::fromUtf8(code));
        d.EditEan()->setText(QString::fromUtf8(ean));
        d.EditDescrizione()->setText(QString::fromUtf8(description));
        click(&d, 9814);
        return column(d.List(), CDlgListaArticoli2::eCodice);
    }
    QString stored(const char* column, const char* id) {
        const QStringList r = rows(QStringLiteral("SELECT %1 FROM ARTICOLO WHERE ID = ?").arg(column),
                                   {QString::fromLatin1(id)});
        return r.value(0);
    }
};

TEST_F(QuickEditList, HidesAndLocksTheColumnsTheSettingsDoNotUse) {
    // The discount counts go down, so the second and third windows start from a saved layout that
    // shows more columns than their settings allow. A window that merely restored the layout would
    // fail here.
    const struct {
        const char* sconti;
        const char* formule;
    } cases[] = {{"4", "1"}, {"2", "0"}, {"0", "0"}}; // each window restores the layout the last one left
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sconti);
        setting("default/sconti/numero", c.sconti);
        setting("default/articolo/formula/costonetto", c.formule);
        setting("default/articolo/formula/prezzovendita", c.formule);
        auto d = open();
        const int n = QString::fromLatin1(c.sconti).toInt();
        for (int i = 0; i < 4; ++i) {
            // Adding i to the first column relies on the four purchase discounts, and likewise the
            // four sale discounts, having consecutive numbers in the enum. With "2", discounts 1
            // and 2 of both groups are visible and removable, 3 and 4 are neither.
            for (int col : {CDlgListaArticoli2::eSconto1 + i, CDlgListaArticoli2::eScontoVend1 + i}) {
                CDorvoListColumnInfo info;
                ASSERT_TRUE(d->List().GetColumn(col, info));
                EXPECT_EQ(d->List().GetColumnVisible(col) != 0, i < n) << col;
                EXPECT_EQ(info.m_removable != 0, i < n) << col;
            }
        }
        for (int col : {CDlgListaArticoli2::eFormulaCostoNetto, CDlgListaArticoli2::eFormulaPrezzoVendita})
            EXPECT_EQ(d->List().GetColumnVisible(col) != 0, c.formule[0] == '1') << col;
        // This column stays hidden under every setting. It carries the code the row is stored
        // under, as the rename test shows.
        EXPECT_EQ(d->List().GetColumnVisible(CDlgListaArticoli2::eCodiceOld), 0);
    }
}

TEST_F(QuickEditList, SearchesEachCriterionWithBoundValues) {
    auto d = open();
    // Opening the window runs no search: the list stays empty until the button is clicked,
    // although four articles exist.
    EXPECT_TRUE(d->List().GetItemCount() == 0);
    // A text matches anywhere in the value and regardless of case: "333931" is the tail of C_1's
    // EAN, and "vite" finds "Vite a brugola". Filled criteria narrow each other: "ab" alone gives
    // three articles, "ab" with "vite" only AB1.
    const struct {
        const char* code;
        const char* ean;
        const char* description;
        QStringList expected;
    } cases[] = {
        {"", "", "", {"AB1", "C_1", "XAB", "ZZZ"}},
        {"ab", "", "", {"AB1", "XAB", "ZZZ"}}, // the ID and an alternative code of type 0
        {"", "8001", "", {"ZZZ"}},             // an alternative barcode
        {"", "333931", "", {"C_1"}},           // the article's own EAN
        {"", "", "dell'anno", {"C_1"}},        // a quote
        {"", "", "50%", {"XAB"}},              // a typed "%" matches itself
        {"_", "", "", {"C_1"}},                // and so does "_"
        {"ab", "", "vite", {"AB1"}},           // criteria together
        {"", "INT-AB", "", {}},                // a type-0 code is no barcode
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + "|" + c.ean + "|" + c.description);
        QStringList found = search(*d, c.code, c.ean, c.description);
        // The expected lists are alphabetical, so sorting leaves the order of the rows out of the
        // comparison.
        found.sort();
        EXPECT_EQ(found, c.expected);
    }
    // The classification, VAT and type filters, alone and with a text.
    sql("INSERT INTO REPARTO (ID, DESCRIZIONE) VALUES ('R1', 'Ferramenta')");
    sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('C1', 'Viteria')");
    sql("UPDATE ARTICOLO SET ID_REPARTO = 'R1', ID_CATEGORIA = 'C1' WHERE ID IN ('AB1', 'C_1')");
    // AB1 and C_1 share department and category; a different rate and type for C_1 lets the VAT
    // filter and the type limit tell them apart.
    sql("UPDATE ARTICOLO SET ID_IVA = '10', ID_TIPO_ARTICOLO = 2 WHERE ID = 'C_1'");
    // A second window, opened once the department and category exist, so that its filter combos
    // can offer them.
    auto f = open();
    const struct {
        CDlgListaArticoli2::EFiltro filtro;
        const char* voce;
        const char* code;
        QStringList expected;
    } filters[] = {
        {CDlgListaArticoli2::eFiltroReparto, "Ferramenta", "", {"AB1", "C_1"}},
        {CDlgListaArticoli2::eFiltroCategoria, "Viteria", "", {"AB1", "C_1"}},
        {CDlgListaArticoli2::eFiltroIva, "10", "", {"C_1"}},
        {CDlgListaArticoli2::eFiltroCategoria, "Viteria", "ab", {"AB1"}},
    };
    for (const auto& c : filters) {
        SCOPED_TRACE(c.voce);
        // Index 0 means no filter. Without this reset the filters would add up: with VAT "10" left
        // over from the third case, the fourth would find nothing, because AB1 is at 22.
        for (int i = 0; i < 6; ++i)
            f->ComboFiltro(CDlgListaArticoli2::EFiltro(i))->setCurrentIndex(0);
        CExtComboBox* combo = f->ComboFiltro(c.filtro);
        // The search covers the whole combo from its start and gives -1 when the entry is missing.
        // The assertion stops there, since index -1 would deselect the combo and the search would
        // run without the filter.
        const int index = combo->FindStringExact(-1, QString::fromUtf8(c.voce));
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
        QStringList found = search(*f, c.code, "", "");
        found.sort();
        EXPECT_EQ(found, c.expected);
    }
    f.reset();
    // Built by hand instead of through open(), because the type has to be set before the window is
    // shown. The empty search then returns C_1 alone, the one article of type 2.
    auto t = std::make_unique<CDlgListaArticoli2>(&m_host, &db());
    t->SetTipoArticolo(2);
    t->show();
    EXPECT_EQ(search(*t, "", "", ""), QStringList{"C_1"});

    click(d.get(), 9815);
    EXPECT_EQ(d->List().GetItemCount(), 0);
    EXPECT_TRUE(d->EditCodice()->text().isEmpty());
}

TEST_F(QuickEditList, StoresEachAcceptedCellAndRewritesThePrices) {
    auto d = open();
    search(*d, "AB1", "", "");
    ASSERT_EQ(d->List().GetItemCount(), 1);
    CDorvoListEditableCtrl& list = d->List();
    // The list price: net cost and sale price follow.
    list.EditItemText(0, CDlgListaArticoli2::eCostoListino, QStringLiteral("12.5"));
    // The article has no discounts, so the net cost equals the list price, 12.5. The sale price
    // keeps its ratio to the cost: 20 / 10 = 2, hence 12.5 * 2 = 25.
    EXPECT_EQ(stored("PREZZO_ACQ_LISTINO_EURO", "AB1").toDouble(), 12.5);
    EXPECT_EQ(stored("PREZZO_ACQ_PZ_EURO", "AB1").toDouble(), 12.5);
    EXPECT_EQ(stored("PREZZO_PZ_EURO", "AB1").toDouble(), 25.0);
    EXPECT_EQ(list.GetItemText(0, CDlgListaArticoli2::ePrezzoVendita).toDouble(), 25.0);
    // Text that is no invariant number is refused, nothing stored.
    for (const char* bad : {"12,50", "abc"}) {
        // Cleared on each pass so that the count of 1 below belongs to this text alone. The comma
        // in "12,50" is enough for a refusal: the cell takes a dot as decimal separator, and it
        // goes back to 12.5.
        m_boxes.Clear();
        list.EditItemText(0, CDlgListaArticoli2::eCostoListino, QString::fromLatin1(bad));
        EXPECT_EQ(list.GetItemText(0, CDlgListaArticoli2::eCostoListino), QString("12.5")) << bad;
        EXPECT_EQ(m_boxes.Count(), 1) << bad;
        EXPECT_EQ(stored("PREZZO_ACQ_LISTINO_EURO", "AB1").toDouble(), 12.5) << bad;
    }
    // The margin: 100 refused, 99.99 taken.
    m_boxes.Clear();
    // The margin is taken on the sale price, not on the cost: 50 with a cost of 12.5 gives 12.5 /
    // (1 - 0.5) = 25, where a markup of 50 would give 18.75. At 100 the divisor would be zero, so
    // there is no price to compute.
    list.EditItemText(0, CDlgListaArticoli2::eMargine, QStringLiteral("100"));
    EXPECT_TRUE(m_boxes.LastText().contains("Margine non valido."));
    list.EditItemText(0, CDlgListaArticoli2::eMargine, QStringLiteral("50"));
    EXPECT_EQ(stored("PREZZO_PZ_EURO", "AB1").toDouble(), 25.0);
    // An empty description is refused.
    m_boxes.Clear();
    list.EditItemText(0, CDlgListaArticoli2::eDescrizione, QString());
    EXPECT_EQ(list.GetItemText(0, CDlgListaArticoli2::eDescrizione), QString("Vite a brugola"));
    EXPECT_EQ(stored("DESCRIZIONE", "AB1"), QString("Vite a brugola"));
    list.EditItemText(0, CDlgListaArticoli2::eDescrizione, QStringLiteral("Vite M6"));
    EXPECT_EQ(stored("DESCRIZIONE", "AB1"), QString("Vite M6"));
    // An article deleted meanwhile: said, nothing written.
    sql("DELETE FROM ARTICOLO WHERE ID = 'AB1'");
    m_boxes.Clear();
    list.EditItemText(0, CDlgListaArticoli2::eDescrizione, QStringLiteral("Altro"));
    EXPECT_EQ(list.GetItemText(0, CDlgListaArticoli2::eDescrizione), QString("Vite M6"));
    EXPECT_EQ(m_boxes.LastText(), QString("Articolo non più presente in archivio."));
}

TEST_F(QuickEditList, AsksTheDiscountRangeQuestionEachOfTheFourWays) {
    // IDYESTOALL accepts the value and silences the question for later cells of the same window.
    // IDNOTOALL refuses this value but still asks at the next cell. As it is tried right after
    // IDYESTOALL in a new window and is asked, the silence does not outlive the window.
    const struct {
        int answer;
        int accepted;
        bool askedAgain;
    } cases[] = {{IDYES, 1, true}, {IDNO, 0, true}, {IDYESTOALL, 1, false}, {IDNOTOALL, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // An accepted case leaves -5 in the database, so the discount is put back to 0 before the
        // next search reads it into the cell.
        sql("UPDATE ARTICOLO SET SCONTO_2 = '0' WHERE ID = 'AB1'");
        auto d = open();
        search(*d, "AB1", "", "");
        m_boxes.Clear();
        m_boxes.Answer(c.answer);
        d->List().EditItemText(0, CDlgListaArticoli2::eSconto2, QStringLiteral("-5"));
        // An accepted value stays as it was typed, "-5"; a refused one returns to the formatted
        // text of the stored value, "0.00".
        EXPECT_EQ(d->List().GetItemText(0, CDlgListaArticoli2::eSconto2),
                  QString(c.accepted ? "-5" : "0.00"));
        ASSERT_EQ(m_boxes.Count(), 1);
        EXPECT_EQ(m_boxes.Requests()[0].type & MB_TYPEMASK, MB_YESNOYESTOALLNOTOALL);
        // The fourth button, No to all, is the default, so pressing Enter without reading does not
        // let an out-of-range discount in.
        EXPECT_EQ(m_boxes.Requests()[0].type & MB_DEFMASK, MB_DEFBUTTON4);
        EXPECT_TRUE(
            m_boxes.LastText().contains("Lo sconto 2 (-5,00%) non ha un valore compreso tra 0% e 100%."))
            << m_boxes.LastText().toStdString();
        EXPECT_EQ(stored("SCONTO_2", "AB1").toDouble(), c.accepted ? -5.0 : 0.0);
        m_boxes.Clear();
        m_boxes.Answer(IDNO);
        // A second value out of range, in another column of the same window, shows whether the
        // first answer is remembered. The IDNO queued above serves only if the question does come.
        d->List().EditItemText(0, CDlgListaArticoli2::eScontoVend1, QStringLiteral("120"));
        EXPECT_EQ(m_boxes.Count() == 1, c.askedAgain);
    }
}

TEST_F(QuickEditList, ChecksATypedEanCode) {
    // Digits alone, shorter than 8, pass unchecked; lengths with a check digit must have the right
    // one. For 9638507 the weights 3 and 1 give 27+6+9+8+15+0+21 = 86, so the digit is 4: 96385074
    // passes, 96385075 raises the question. Answering Yes stores the code all the same, in upper
    // case, as 12a4 becomes 12A4.
    const struct {
        const char* typed;
        int answer; // 0: no question expected
        int accepted;
        const char* stored;
    } cases[] = {
        {"1234", 0, 1, "1234"},
        {"1234567", 0, 1, "1234567"},
        {"12a4", IDNO, 0, "OLD"}, // a letter: the size question
        {"12a4", IDYES, 1, "12A4"},
        {"96385074", 0, 1, "96385074"}, // EAN-8
        {"96385075", IDNO, 0, "OLD"},
        {"4006381333931", 0, 1, "4006381333931"},
        {"4006381333932", IDYES, 1, "4006381333932"},
        {"012345678905", 0, 1, "012345678905"}, // Code 32 length is 9-10, this is 12: UPC-A below
        {"12345678901", IDNO, 0, "OLD"},        // length 11
        {"012745093", 0, 1, "012745093"},       // Code 32
        {"A012745093", 0, 1, "A012745093"},     // Code 32 with its letter
        {"012745094", IDNO, 0, "OLD"},          // a wrong check digit
    };
    auto d = open();
    search(*d, "AB1", "", "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Only the record is put back to OLD, which makes a refusal visible as an untouched value.
        // The cell is not read again and still shows the code the last accepted case left in it.
        sql("UPDATE ARTICOLO SET CODICE_EAN = 'OLD' WHERE ID = 'AB1'");
        m_boxes.Clear();
        if (c.answer)
            m_boxes.Answer(c.answer);
        else
            m_boxes.Answer(IDNO); // a UPC-A asks: No keeps the 12 digits
        d->List().EditItemText(0, CDlgListaArticoli2::eCodiceEan, QString::fromLatin1(c.typed));
        // Twelve digits raise a question of their own even when the code is valid, the offer to
        // turn it into an EAN-13. So one box is expected here although the case says 0.
        const bool upca = QByteArray(c.typed).size() == 12;
        EXPECT_EQ(m_boxes.Count(), c.answer || upca ? 1 : 0);
        // Compared in upper case, because letters may be typed in lower case while the database
        // holds them in capitals.
        const QString cell = d->List().GetItemText(0, CDlgListaArticoli2::eCodiceEan).toUpper();
        // After a refusal the cell is back at an earlier case's code, not at OLD, so all that can
        // be checked is that the typed code is gone.
        if (c.accepted)
            EXPECT_EQ(cell, QString::fromLatin1(c.stored));
        else
            EXPECT_NE(cell, QString::fromLatin1(c.typed).toUpper());
        EXPECT_EQ(stored("CODICE_EAN", "AB1"), QString::fromLatin1(c.stored));
    }
    // A UPC-A answered Yes becomes the EAN-13 with a leading 0, in the cell too.
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    d->List().EditItemText(0, CDlgListaArticoli2::eCodiceEan, QStringLiteral("012345678905"));
    // The added 0 makes 13 digits and leaves the check digit 5 valid, since a zero adds nothing to
    // the weighted sum and the weights count from the right.
    EXPECT_EQ(stored("CODICE_EAN", "AB1"), QString("0012345678905"));
    EXPECT_EQ(d->List().GetItemText(0, CDlgListaArticoli2::eCodiceEan), QString("0012345678905"));
    // A code another article holds, with unique codes asked for.
    setting("default/articolo/codiceeanunico", "1");
    m_boxes.Clear();
    // The same code was accepted for AB1 in the table above, though C_1 held it then too. Only the
    // setting has changed, and with the window already open, so it takes effect without reopening.
    d->List().EditItemText(0, CDlgListaArticoli2::eCodiceEan, QStringLiteral("4006381333931"));
    EXPECT_EQ(d->List().GetItemText(0, CDlgListaArticoli2::eCodiceEan), QString("0012345678905"));
    EXPECT_TRUE(m_boxes.LastText().contains("già associato"));
    EXPECT_EQ(stored("CODICE_EAN", "AB1"), QString("0012345678905"));
}

TEST_F(QuickEditList, RenamesAnArticleOrKeepsItsCode) {
    auto d = open();
    search(*d, "AB1", "", "");
    CDorvoListEditableCtrl& list = d->List();
    m_boxes.Clear();
    // Confirming the unchanged code is no rename: it must not raise a message, not even a
    // duplicate error against the article itself.
    list.EditItemText(0, CDlgListaArticoli2::eCodice, QStringLiteral("AB1"));
    EXPECT_EQ(m_boxes.Count(), 0);
    // ZZZ exists already, so the new key collides. Both the record and the cell must keep AB1.
    list.EditItemText(0, CDlgListaArticoli2::eCodice, QStringLiteral("ZZZ"));
    EXPECT_EQ(m_boxes.Count(), 1); // the engine's refusal, shown
    EXPECT_EQ(rows("SELECT ID FROM ARTICOLO WHERE ID = 'AB1'").size(), 1);
    EXPECT_EQ(list.GetItemText(0, CDlgListaArticoli2::eCodice), QString("AB1"));
    list.EditItemText(0, CDlgListaArticoli2::eCodice, QStringLiteral("AB2"));
    EXPECT_EQ(list.GetItemText(0, CDlgListaArticoli2::eCodice), QString("AB2"));
    EXPECT_EQ(rows("SELECT DESCRIZIONE FROM ARTICOLO WHERE ID = 'AB2'"), QStringList{"Vite a brugola"});
    // The hidden code has to follow a successful rename, because later edits look up the record by
    // the stored code. Left at AB1, the edit of the description at the end would find no article.
    EXPECT_EQ(list.GetItemText(0, CDlgListaArticoli2::eCodiceOld), QString("AB2"));
    // A code a lot refers to: the database's refusal shown, the old code kept.
    sql("INSERT INTO LOTTO (ANNO, NUMERO, ID_ARTICOLO) VALUES (2026, 1, 'AB2')");
    m_boxes.Clear();
    list.EditItemText(0, CDlgListaArticoli2::eCodice, QStringLiteral("AB3"));
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(list.GetItemText(0, CDlgListaArticoli2::eCodice), QString("AB2"));
    EXPECT_EQ(rows("SELECT ID FROM ARTICOLO WHERE ID STARTING WITH 'AB'"), QStringList{"AB2"});
    // The renamed row goes on being edited under its new code.
    list.EditItemText(0, CDlgListaArticoli2::eDescrizione, QStringLiteral("Vite M8"));
    EXPECT_EQ(rows("SELECT DESCRIZIONE FROM ARTICOLO WHERE ID = 'AB2'"), QStringList{"Vite M8"});
}

TEST_F(QuickEditList, ShowsTheStockOfTheUsersCompanyThisYear) {
    // The clock is fixed in 2026, so "this year" matches the rows below whatever the real date is.
    CClock::SetNow(QDateTime(QDate(2026, 7, 1), QTime(10, 0)));
    for (int id : {1, 2}) {
        sql(QStringLiteral("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (%1, 'S%1', 'S%1')")
                .arg(id));
        // The "1" before the placeholder makes the site IDs 11 and 12 for companies 1 and 2.
        sql(QStringLiteral("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (1%1, 'Via', %1)").arg(id));
    }
    CLoggedUser user;
    user.SetIDSOCIETA(1);
    CLoggedUser::SetCurrent(user);
    // Only the quantity on hand differs between the rows; the reserved 2.5, the incoming 4 and the
    // arrival date are the same. A row picked from the wrong company or year would show up as 9 or
    // 11.
    auto put = [this](const char* article, int company, int year, const char* onHand) {
        db().ExecuteSQL(
            "INSERT INTO MOVIMENTO_ARTICOLO_SOCIETA (ID_ARTICOLO, ID_SOCIETA, ANNO, ESISTENZA_INIZIALE, "
            "QUANTITA_IMPEGNATA, QUANTITA_IN_ARRIVO, DATA_PREVISTO_ARRIVO) VALUES (?, ?, ?, ?, '2.5', "
            "'4', ?)",
            {QString::fromLatin1(article), company, year, QString::fromLatin1(onHand),
             QDateTime(QDate(2026, 9, 15), QTime(0, 0))});
    };
    put("AB1", 1, 2026, "7");
    put("XAB", 2, 2026, "9");  // another company
    put("ZZZ", 1, 2025, "11"); // another year
    auto d = open();
    search(*d, "", "", "");
    const struct {
        const char* article;
        const char* onHand;
        const char* date;
    } cases[] = {{"AB1", "7", "15/09/2026"}, {"XAB", "0", ""}, {"ZZZ", "0", ""}, {"C_1", "0", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.article);
        const int row =
            column(d->List(), CDlgListaArticoli2::eCodice).indexOf(QString::fromLatin1(c.article));
        ASSERT_GE(row, 0);
        // The stock fields follow the current row, so making it current is what loads them. XAB
        // comes right after AB1: its zeros and empty date also prove that the figures of the
        // previous article are cleared.
        d->List().setCurrentIndex(d->List().model()->index(row, 1));
        EXPECT_EQ(txt(d->EditGiacenze()[0]->Get_Number()), c.onHand);
        EXPECT_EQ(txt(d->EditGiacenze()[1]->Get_Number()), std::string(*c.date ? "2.5" : "0"));
        EXPECT_EQ(d->EditDataArrivo()->text(), QString::fromLatin1(c.date));
    }
    // Both the user and the clock are static, shared by the whole test program; left set, they
    // would carry over into the tests that run next.
    CLoggedUser::Reset();
    CClock::Reset();
}

// Chooses an item of a drop-down cell editor as the user does ("": the empty first item).
void choose(CDorvoListEditableCtrl& list, int row, int column, const char* item) {
    // EditLabel opens the cell's editor as a click would. The cast gives null when the cell has no
    // drop-down, and the assertion then leaves this helper only, not the calling test.
    auto* combo = dynamic_cast<CExtComboBox*>(list.EditLabel(row, column));
    ASSERT_NE(combo, nullptr) << column;
    const int index = *item ? combo->FindStringExact(-1, QString::fromUtf8(item)) : 0; // 0: the empty item
    combo->SetCurSel(index);
    // Closing the popup ends the edit with the item selected just before, and the events processed
    // next let the window store it. The order matters: the selection must be in place before the
    // popup closes.
    combo->hidePopup();
    QApplication::processEvents();
    // Checked last, so that a missing item does not leave the editor open over the list.
    ASSERT_GE(index, 0) << item;
}

QStringList items(CDorvoListEditableCtrl& list, int row, int column) {
    // Opens the editor just to read its entries and closes it with the selection unchanged. A cell
    // without a drop-down gives an empty list, which no expected list here equals, as each starts
    // with the empty item.
    auto* combo = dynamic_cast<CExtComboBox*>(list.EditLabel(row, column));
    QStringList out;
    for (int i = 0; combo && i < combo->GetCount(); ++i) {
        QString text;
        combo->GetLBText(i, text);
        out << text;
    }
    if (combo)
        combo->hidePopup();
    QApplication::processEvents();
    return out;
}

TEST_F(QuickEditList, TheDropDownCellsSetTheClassificationVatAndUnit) {
    for (const char* s : {
             "UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('KG', 'Chili')",
             "INSERT INTO REPARTO (ID, DESCRIZIONE) VALUES ('R1', 'Ferramenta')",
             "INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('C1', 'Viteria')",
             "INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('C2', 'Utensili')",
             "INSERT INTO FAMIGLIA (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('F1', 'Viti', 'C1')",
             "INSERT INTO FAMIGLIA (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('F2', 'Martelli', 'C2')",
             "UPDATE ARTICOLO SET ID_REPARTO = 'R1', ID_CATEGORIA = 'C1' WHERE ID = 'AB1'",
         })
        sql(s);
    // Ties the families to the category: AB1 is in C1, so "Viti" is offered and "Martelli", a
    // family of C2, is not.
    setting("default/famiglia/associacategoria", "1");
    auto d = open();
    search(*d, "AB1", "", "");
    CDorvoListEditableCtrl& list = d->List();
    // With the units and rates a new database carries.
    EXPECT_EQ(items(list, 0, CDlgListaArticoli2::eUm), QStringList({"", "CF", "KG", "LT", "MT", "NR", "PZ"}));
    EXPECT_EQ(items(list, 0, CDlgListaArticoli2::eIva), QStringList({"", "10", "22", "4", "5", "ES"}));
    // The family drop-down lists the families of the article's category only.
    EXPECT_EQ(items(list, 0, CDlgListaArticoli2::eFamiglia), QStringList({"", "Viti"}));
    choose(list, 0, CDlgListaArticoli2::eFamiglia, "Viti");
    EXPECT_EQ(stored("ID_FAMIGLIA", "AB1"), QString("F1"));
    // The empty item: the department and the unit stay, the category is cleared.
    choose(list, 0, CDlgListaArticoli2::eReparto, "");
    choose(list, 0, CDlgListaArticoli2::eUm, "");
    choose(list, 0, CDlgListaArticoli2::eCategoria, "");
    EXPECT_EQ(rows("SELECT ID_REPARTO, UM, ID_CATEGORIA FROM ARTICOLO WHERE ID = 'AB1'"),
              QStringList{"R1|PZ|<null>"});
    // The refused choice must not leave an empty cell either: the department's description is back
    // on show.
    EXPECT_EQ(list.GetItemText(0, CDlgListaArticoli2::eReparto), QString("Ferramenta"));
    choose(list, 0, CDlgListaArticoli2::eUm, "KG");
    EXPECT_EQ(stored("UM", "AB1"), QString("KG"));
    // VAT: the empty item is refused; another rate keeps the VAT-inclusive price.
    m_boxes.Clear();
    choose(list, 0, CDlgListaArticoli2::eIva, "");
    EXPECT_TRUE(m_boxes.LastText().contains("aliquota I.V.A."));
    EXPECT_EQ(stored("ID_IVA", "AB1"), QString("22"));
    choose(list, 0, CDlgListaArticoli2::eIva, "10");
    // At 22% the price of 24.40 is 20 * 1.22; at 10% the same 24.40 corresponds to about 22.18
    // before VAT. The price the customer pays is the one held fixed.
    EXPECT_EQ(rows("SELECT ID_IVA, PREZZO_PZ_EURO_IVATO FROM ARTICOLO WHERE ID = 'AB1'"),
              QStringList{"10|24.40"});
    EXPECT_EQ(list.GetItemText(0, CDlgListaArticoli2::eIva), QString("10"));
}

TEST_F(QuickEditList, TheFormulaCellsAssociateAStoredFormula) {
    sql("INSERT INTO TIPO_FORMULA (ID, DESCRIZIONE) VALUES (2, 'Altro')");
    sql("INSERT INTO FORMULA (ID, DESCRIZIONE, FORMULA, ID_TIPO_FORMULA) VALUES (7, 'Ricarico 30', 'CN*1.3', "
        "1)");
    // A formula of another type, there to prove that the drop-down filters by type: only "Ricarico
    // 30", of type 1, is offered.
    sql("INSERT INTO FORMULA (ID, DESCRIZIONE, FORMULA, ID_TIPO_FORMULA) VALUES (8, 'Altro tipo', 'CN', 2)");
    setting("default/articolo/formula/prezzovendita", "1");
    auto d = open();
    search(*d, "AB1", "", "");
    CDorvoListEditableCtrl& list = d->List();
    EXPECT_EQ(items(list, 0, CDlgListaArticoli2::eFormulaPrezzoVendita), QStringList({"", "Ricarico 30"}));
    choose(list, 0, CDlgListaArticoli2::eFormulaPrezzoVendita, "Ricarico 30");
    EXPECT_EQ(stored("ID_FORMULA_PREZZO_VENDITA", "AB1"), QString("7"));
    // The cell shows the description and keeps the formula's ID as item data, so the two must
    // change together. Choosing the empty item stores NULL, not 0.
    EXPECT_EQ(list.GetItemData(0, CDlgListaArticoli2::eFormulaPrezzoVendita), DWORD(7));
    choose(list, 0, CDlgListaArticoli2::eFormulaPrezzoVendita, "");
    EXPECT_EQ(stored("ID_FORMULA_PREZZO_VENDITA", "AB1"), QString("<null>"));
}

TEST_F(QuickEditList, DeletesAnArticleNothingUses) {
    // The lot refers to XAB, which makes it the article that cannot be deleted; AB1 has no such
    // reference.
    sql("INSERT INTO LOTTO (ANNO, NUMERO, ID_ARTICOLO) VALUES (2026, 1, 'XAB')");
    auto d = open();
    search(*d, "", "", "");
    CDorvoListEditableCtrl& list = d->List();
    auto remove = [&](const char* code, int answer) {
        // The row is looked up by code on each call, since a deletion shifts the rows below it.
        const int row = column(list, CDlgListaArticoli2::eCodice).indexOf(QString::fromLatin1(code));
        ASSERT_GE(row, 0);
        list.selectRow(row);
        m_boxes.Clear();
        // Queued before the click, because the question is raised and answered while the click is
        // still running.
        m_boxes.Answer(answer);
        click(d.get(), 103);
        EXPECT_EQ(m_boxes.Requests().value(0).text, QStringLiteral("Eliminare l'articolo: %1?").arg(code));
    };
    remove("AB1", IDNO);
    EXPECT_EQ(rows("SELECT ID FROM ARTICOLO WHERE ID = 'AB1'").size(), 1);
    remove("XAB", IDYES); // a lot uses it: refused with the reason
    // Two boxes: the question, answered Yes, and then the refusal. Record and row both have to
    // survive it.
    EXPECT_EQ(m_boxes.Count(), 2);
    EXPECT_EQ(rows("SELECT ID FROM ARTICOLO WHERE ID = 'XAB'").size(), 1);
    EXPECT_TRUE(column(list, CDlgListaArticoli2::eCodice).contains("XAB"));
    remove("AB1", IDYES);
    EXPECT_TRUE(rows("SELECT ID FROM ARTICOLO WHERE ID = 'AB1'").isEmpty());
    EXPECT_FALSE(column(list, CDlgListaArticoli2::eCodice).contains("AB1"));
}

} // namespace quick_edit_list_test

namespace quick_edit_list_test {

// On a 1,024 x 768 screen the list opens with every shown column's title whole (the list
// scrolls sideways across its many columns).
TEST_F(QuickEditList, TheColumnTitlesShowWholeAt1024x768) {
    if (!OnScreen(QSize(1024, 768)))
        return;
    auto d = open();
    // Lets the pending layout work finish, so that the section widths measured below are the final
    // ones.
    QApplication::processEvents();
    QHeaderView* header = d->List().horizontalHeader();
    int shown = 0;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c) || header->sectionSize(c) <= 0)
            continue;
        ++shown;
        // The 26 px added to the text are the two 6 px margins, the 8 px sort mark and its 6 px
        // gap. A title 50 px wide therefore needs a section of at least 76.
        const QString title = d->List().model()->headerData(c, Qt::Horizontal).toString();
        // The header draws a title 6 px in from each side, and its sort mark (8 px) 6 px after it.
        EXPECT_LE(header->fontMetrics().horizontalAdvance(title) + 26, header->sectionSize(c)) << title.toStdString();
    }
    // Guards the loop itself: with the columns hidden or of zero width it would check nothing and
    // still pass.
    EXPECT_GT(shown, 10);
}

} // namespace quick_edit_list_test
