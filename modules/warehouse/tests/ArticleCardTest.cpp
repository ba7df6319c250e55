// The article card on a real database and real widgets: its pages by operation and settings,
// its checks, its buttons and its save, all or nothing.
#include "DocumentPanesFixture.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "dblib/CEANCode.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "platform/testing/QStringPrinter.h"
#include "data/warehouse/CDomainListaUmAlternativaArticolo.h"
#include "warehouse/articles/ApriSchedaArticolo.h"
#include "warehouse/articles/CChildArticoloFornitori.h"
#include "warehouse/articles/CChildCodiciAlternativi.h"
#include "warehouse/articles/CChildDistintaArticolo.h"
#include "warehouse/articles/CChildFotoArticolo.h"
#include "warehouse/articles/CChildTaglieColori.h"
#include "warehouse/articles/CDlgArticolo.h"
#include "warehouse/articles/CDlgArticoloUmAlternative.h"
#include "warehouse/pricing/CChildListini.h"
#include "warehouse/pricing/CChildListinoUfficiale.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace article_card_test {

using document_panes_test::dec;
using document_panes_test::txt;

// Drives the article dialog as a user would, on a real database, then reads the tables back to see
// what a save did. A test seeds its articles, opens a shown but non-blocking card with card(),
// edits the controls directly and clicks OK: a hidden card means the save went through, a visible
// one that it was refused. Comparing stored() before and after proves that a refused save left the
// rows alone. The message boxes are recorded in m_boxes for the whole test, so a test that counts
// them clears it first, and an answer is given before the action that raises its question.
class ArticleCard : public document_panes_test::DocumentPanesFixture {
protected:
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        // The size scale goes in before its sizes, which name it. The two units use UPDATE OR
        // INSERT because such a row may already be there, where a plain INSERT would fail on the
        // duplicate key.
        for (const char* s : {
                 "UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'Pezzi')",
                 "UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('CT', 'Cartone')",
                 "INSERT INTO SCALA_TAGLIA (ID, DESCRIZIONE) VALUES ('S1', 'Adulti')",
                 "INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('M', 'S1')",
                 "INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('S', 'S1')",
                 "INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('R', 'Rosso')",
             })
            sql(s);
        // Same rate as the ID_IVA that article() writes, so new cards and seeded articles work
        // with one VAT code.
        setting("default/documento/iva", "22");
        // The cost matters: fullArticle() puts two of these in its bill of materials, and the bill
        // cost test expects 2 x 1.5 = 3.
        article("VITE", "1.5");
        article("DADO", "0.5");
    }
    void article(const char* id, const char* cost = "0") {
        // The two sale prices agree with the VAT code: 10 x 1.22 = 12.20. CODICE_EAN is left out
        // and stays null, and the short description is the code itself, which the tests on
        // barcodes and on the short description rely on.
        db().ExecuteSQL("INSERT INTO ARTICOLO (ID, DESCRIZIONE, DESCRIZIONE_RIDOTTA, UM, ID_IVA, "
                        "ID_TIPO_ARTICOLO, PREZZO_ACQ_PZ_EURO, PREZZO_PZ_EURO, PREZZO_PZ_EURO_IVATO) "
                        "VALUES (?, ?, ?, 'PZ', '22', 1, ?, '10', '12.20')",
                        {QString::fromLatin1(id), QStringLiteral("Articolo ") + id, QString::fromLatin1(id),
                         QString::fromLatin1(cost)});
    }
    // An article with rows on every page that keeps rows of its own.
    void fullArticle(const char* id) {
        // The article comes first, since the rows below refer to it by its code.
        article(id);
        const QString a = QString::fromLatin1(id);
        for (const QString& s : {
                 // One arg() call replaces each %1 in a statement, so 'INT-%1' for PIENO becomes
                 // INT-PIENO. The barcode has a correct EAN 13 check digit, so an unchanged card
                 // can be saved without a question.
                 QStringLiteral("UPDATE ARTICOLO SET CODICE_EAN = '4006381333931' WHERE ID = '%1'"),
                 QStringLiteral("INSERT INTO CODICE_ALTERNATIVO_ARTICOLO (ID_ARTICOLO, CODICE, TIPO) "
                                "VALUES ('%1', 'INT-%1', 0)"),
                 QStringLiteral("INSERT INTO CODICE_ALTERNATIVO_ARTICOLO (ID_ARTICOLO, CODICE, TIPO) "
                                "VALUES ('%1', '8001234567897', 1)"),
                 QStringLiteral(
                     "INSERT INTO ARTICOLO_UM_ALTERNATIVA (ID_ARTICOLO, ID_UNITA_MISURA, COEFFICIENTE) "
                     "VALUES ('%1', 'CT', '12')"),
                 QStringLiteral("INSERT INTO DISTINTA_ARTICOLO (ID_ARTICOLO, ID_ARTICOLO_MATERIA_PRIMA, UM, "
                                "QUANTITA, ORDINAMENTO, LIVELLO) VALUES ('%1', 'VITE', 'PZ', '2', 1, 1)"),
                 QStringLiteral(
                     "INSERT INTO ARTICOLO_MODA (ID_ARTICOLO, ID_SCALA_TAGLIA) VALUES ('%1', 'S1')"),
                 QStringLiteral("INSERT INTO CAPO (ID_ARTICOLO, ID_TAGLIA, ID_SCALA_TAGLIA, ID_COLORE, "
                                "CODICE_EAN) VALUES ('%1', 'M', 'S1', 'R', '2000000000015')"),
             })
            sql(s.arg(a));
    }
    std::unique_ptr<CDlgArticolo> card(EDorvoWindowOperation op, const char* code = "", int modulo = 4) {
        // No parent widget, so the returned pointer is the sole owner. The card is shown without a
        // modal loop: after OK or Cancel the object is still alive, and the test can ask it for
        // its visibility, its code and its edits.
        auto c = std::make_unique<CDlgArticolo>(nullptr, &db(), modulo);
        // Operation and code are both set before show(), so the card comes up already knowing
        // them. With an empty code the setter is not called at all, which is the plain new
        // article.
        c->SetOperation(op);
        if (*code)
            c->SetCodiceArticolo(QString::fromLatin1(code));
        c->show();
        return c;
    }
    static QStringList titles(CDlgArticolo& c) {
        QStringList out;
        // Titles come out in tab order, so comparing the list checks the order of the pages as
        // well as their presence.
        for (int i = 0; i < c.m_tabCtrl->GetItemCount(); ++i) {
            QString t;
            c.m_tabCtrl->GetPageTitle(i, t);
            out << t;
        }
        return out;
    }
    static QString front(CDlgArticolo& c) {
        QString t;
        c.m_tabCtrl->GetActivePageTitle(t);
        return t;
    }
    static void chooseUnit(CDlgArticolo& c, const char* um) {
        // An exact match is needed: a prefix search could select another unit whose text begins
        // the same way.
        c.m_comboUM->SetCurSel(c.m_comboUM->FindStringExact(-1, QString::fromLatin1(um)));
    }
    // A new article's mandatory fields and a sale price.
    static void fill(CDlgArticolo& c, const char* code) {
        // The type is not touched, because a new card already has one selected. The price matters
        // too: at 0 the save would stop to ask a question, and the tests that expect a silent save
        // would fail. The EAN stays empty for the tests to set.
        c.m_editCodice->setText(QString::fromLatin1(code));
        c.m_editDescrizione->setText(QStringLiteral("Nuovo articolo"));
        c.m_editDescrizioneRidotta->setText(QStringLiteral("Nuovo"));
        chooseUnit(c, "PZ");
        c.m_pListinoUfficiale->m_editPrezzo->setText(QStringLiteral("10"));
    }
    // What the article's own tables hold of it.
    QStringList stored(const char* id) {
        // The tables are read in a fixed order, article first and garments last, and some tests
        // pick rows by that position. An article that does not exist gives an empty list. The rows
        // are identified by their codes; coefficients and quantities are not part of the text.
        const QString a = QString::fromLatin1(id);
        QStringList out;
        // COALESCE is needed because joining a null to a string gives null, which would lose the
        // whole line for an article without a barcode.
        out << rows(
            "SELECT DESCRIZIONE || '|' || UM || '|' || COALESCE(CODICE_EAN, '') FROM ARTICOLO WHERE ID = ?",
            {a});
        // Sorted because an article can have several codes, and an unsorted result could differ
        // between two readings of the same rows. For fullArticle() the numeric code comes before
        // the INT- one.
        out << rows(
            "SELECT CODICE || '/' || TIPO FROM CODICE_ALTERNATIVO_ARTICOLO WHERE ID_ARTICOLO = ? ORDER BY "
            "CODICE",
            {a});
        out << rows("SELECT ID_UNITA_MISURA FROM ARTICOLO_UM_ALTERNATIVA WHERE ID_ARTICOLO = ?", {a});
        out << rows("SELECT ID_ARTICOLO_MATERIA_PRIMA FROM DISTINTA_ARTICOLO WHERE ID_ARTICOLO = ?", {a});
        out << rows("SELECT ID_SCALA_TAGLIA FROM ARTICOLO_MODA WHERE ID_ARTICOLO = ?", {a});
        out << rows("SELECT ID_TAGLIA || '/' || ID_COLORE || '/' || COALESCE(CODICE_EAN, '') FROM CAPO WHERE "
                    "ID_ARTICOLO = ?",
                    {a});
        return out;
    }
};

// --- Pages -------------------------------------------------------------------------------------

TEST_F(ArticleCard, PagesFollowTheOperationAndTheSettings) {
    article("A1");
    // The complete set in tab order. Each case removes from it the pages its operation and
    // settings hide, so what is left must match in order too: an insert with both settings off
    // keeps 10 of the 14, a copy with both on keeps them all.
    const QStringList tutte = {"Listini Ufficiali",
                               "Listini vendita",
                               "Classificazione",
                               "Distinta",
                               "Varianti",
                               "Dimensioni",
                               "Codici alternativi",
                               "Fornitori",
                               "Taglie e colori",
                               "Giacenze",
                               "Giacenze Moda",
                               "Foto articolo",
                               "Vuoti",
                               "Informazioni aggiuntive"};
    const struct {
        EDorvoWindowOperation op;
        bool listini, foto;
    } cases[] = {
        {eOperationInsert, false, false}, {eOperationInsert, true, true}, {eOperationModify, false, true},
        {eOperationView, true, false},    {eOperationNew, true, true},
    };
    for (const auto& c : cases) {
        // Packs the case into one number for the failure message: the last two digits are the
        // price list and photo settings, so an insert with both on ends in 11.
        SCOPED_TRACE(int(c.op) * 100 + c.listini * 10 + c.foto);
        // The settings are written before the card is built, and each case builds a new card, so
        // one case's pages cannot carry over to the next.
        setting("default/articolo/listinimultipli", c.listini ? "1" : "0");
        setting("default/articolo/foto", c.foto ? "1" : "0");
        auto d = card(c.op, c.op == eOperationInsert ? "" : "A1");
        QStringList expected;
        for (const QString& t : tutte) {
            // The prefix test drops both stock pages, Giacenze and Giacenze Moda: an article not
            // yet saved has no stock to show. A copy keeps them.
            if ((t == "Listini vendita" && !c.listini) || (t == "Foto articolo" && !c.foto) ||
                (t.startsWith("Giacenze") && c.op == eOperationInsert))
                continue;
            expected << t;
        }
        EXPECT_EQ(titles(*d), expected);
        // The code can be typed for an insert and for a copy, which needs a new one. It is locked
        // when the article is already stored under it.
        EXPECT_EQ(d->m_editCodice->isReadOnly(), c.op == eOperationModify || c.op == eOperationView);
        EXPECT_EQ(d->windowTitle().endsWith(QStringLiteral("articolo")), true);
    }
}

// --- Saving ------------------------------------------------------------------------------------

TEST_F(ArticleCard, InsertWritesTheArticleAndItsPages) {
    auto d = card(eOperationInsert);
    fill(*d, "NUOVO");
    d->m_editEAN->setText(QStringLiteral("4006381333931"));
    click(d.get(), IDOK);
    // An assertion, not an expectation: if the card is still open nothing was saved, and the
    // checks below would only add noise. The last box tells why it was refused.
    ASSERT_FALSE(d->isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(d->GetCodiceArticolo(), QStringLiteral("NUOVO"));
    EXPECT_EQ(stored("NUOVO").first(), QStringLiteral("Nuovo articolo|PZ|4006381333931"));
    // The price typed as 10 on the official price page comes back with the two decimals of its
    // column, which shows that the page's data went into the article row.
    EXPECT_EQ(rows("SELECT PREZZO_PZ_EURO FROM ARTICOLO WHERE ID = 'NUOVO'"), QStringList{"10.00"});
}

// When the card closes, the focus is still in the code edit and the code has just been stored. A
// duplicate check run on leaving the edit at that moment would find the card's own article.
TEST_F(ArticleCard, ANewArticleSavedFromItsCodeFieldIsNotReportedAsTaken) {
    auto d = card(eOperationInsert);
    fill(*d, "SALVATO");
    // Focus changes are only delivered in an active window, so without this the edit would never
    // be entered or left and the test would prove nothing.
    QApplication::setActiveWindow(d.get());
    d->m_editCodice->setFocus();
    m_boxes.Clear();
    click(d.get(), IDOK);
    ASSERT_FALSE(d->isVisible()) << m_boxes.LastText().toStdString();
    // Looks through all the boxes and not just the last one, since another box could follow the
    // wrong warning and hide it.
    for (const auto& r : m_boxes.Requests())
        EXPECT_FALSE(r.text.contains("già presente")) << r.text.toStdString();
    // Leaving the code of a new card for one already on file still warns.
    auto again = card(eOperationInsert);
    QApplication::setActiveWindow(again.get());
    // The edit must hold the focus before the text is set, because it is the move to the
    // description that triggers the check.
    again->m_editCodice->setFocus();
    again->m_editCodice->setText("SALVATO");
    again->m_editDescrizione->setFocus();
    EXPECT_EQ(m_boxes.LastText(), "Attenzione!\nCodice articolo già presente.");
}

TEST_F(ArticleCard, ModifyUnchangedKeepsEveryRow) {
    fullArticle("PIENO");
    const QStringList prima = stored("PIENO");
    // One article line, two alternative codes, one unit, one bill row, one size scale and one
    // garment. The count guards the comparison below, which would also pass on two empty lists.
    ASSERT_EQ(prima.size(), 7);
    auto d = card(eOperationModify, "PIENO");
    click(d.get(), IDOK);
    ASSERT_FALSE(d->isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(stored("PIENO"), prima);
}

TEST_F(ArticleCard, ACopyTakesANewCodeAndNoBarcode) {
    fullArticle("FONTE");
    const QStringList fonte = stored("FONTE");
    auto d = card(eOperationNew, "FONTE");
    // The source has an EAN, so an empty edit shows that the copy dropped it and did not merely
    // find nothing to load.
    EXPECT_TRUE(d->m_editEAN->text().isEmpty());
    // The source's own code is taken: refused before anything is written.
    click(d.get(), IDOK);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Attenzione!\nCodice articolo già presente."));
    d->m_editCodice->setText(QStringLiteral("COPIA"));
    click(d.get(), IDOK);
    ASSERT_FALSE(d->isVisible()) << m_boxes.LastText().toStdString();
    // The garment's barcode is not the source's: the sizes page gives it an in-store one.
    QStringList copia = stored("COPIA");
    // One less than the source's seven: the alternative code of type 1 (8001234567897) is not
    // copied, while INT-FONTE of type 0 is.
    ASSERT_EQ(copia.size(), 6);
    // The garment is the last line of stored(). It is taken off because its barcode is generated,
    // so only its start can be compared; the rest must match exactly.
    const QString capo = copia.takeLast();
    EXPECT_EQ(copia, (QStringList{"Articolo FONTE|PZ|", "INT-FONTE/0", "CT", "VITE", "S1"}));
    EXPECT_TRUE(capo.startsWith(QStringLiteral("M/R/21"))) << capo.toStdString();
    // The copy must leave the source as it was, its barcodes included.
    EXPECT_EQ(stored("FONTE"), fonte);
}

TEST_F(ArticleCard, APageThatFailsComesToTheFrontAndNothingIsWritten) {
    fullArticle("PIENO");
    const QStringList prima = stored("PIENO");
    // Each case breaks one page in a way its own check refuses: a supplier row with no supplier, a
    // bill row at level 0, a second garment with the same size and colour, a photo path that does
    // not exist.
    const struct {
        const char* page;
        std::function<void(CDlgArticolo&)> spoil;
    } cases[] = {
        {"Fornitori", [](CDlgArticolo& c) { c.m_pFornitori->m_List->InsertItem(0, QString()); }},
        {"Distinta",
         [](CDlgArticolo& c) {
             c.m_pDistinta->m_List->EditItemText(0, CChildDistintaArticolo::eColLivello, QStringLiteral("0"));
         }},
        {"Taglie e colori",
         [](CDlgArticolo& c) {
             // The new row goes after the garment already at row 0 and repeats it. The colour is
             // entered by its description, Rosso, which is the same colour as the stored code R.
             const int row = c.m_pTaglieColori->m_List->InsertItem(1, QString());
             c.m_pTaglieColori->m_List->EditItemText(row, 0, QStringLiteral("M"));
             c.m_pTaglieColori->m_List->EditItemText(row, 1, QStringLiteral("Rosso"));
         }},
        {"Foto articolo",
         [](CDlgArticolo& c) { c.m_pFoto->ScegliFoto(QStringLiteral("/nessuna/cartella/foto.jpg")); }},
    };
    // Without this setting the card has no photo page, and the last case would have nothing to
    // spoil.
    setting("default/articolo/foto", "1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // Something the save would write first.
        auto d = card(eOperationModify, "PIENO");
        // If the article row were written before the page was refused, this text would show up in
        // stored().
        d->m_editDescrizione->setText(QStringLiteral("Cambiata"));
        c.spoil(*d);
        // Cleared after the spoiling, which may raise boxes of its own, so the count below covers
        // just the save.
        m_boxes.Clear();
        click(d.get(), IDOK);
        EXPECT_TRUE(d->isVisible());
        EXPECT_GT(m_boxes.Count(), 0);
        EXPECT_EQ(front(*d), QString::fromUtf8(c.page));
        EXPECT_EQ(stored("PIENO"), prima);
        // The card has unsaved changes, and rejecting it can ask for a confirmation, so the answer
        // is given first. Without one the loop could stop at an open question.
        m_boxes.Answer(IDYES);
        d->reject();
    }
}

TEST_F(ArticleCard, ADatabaseErrorMidSaveIsShownAndRolledBack) {
    fullArticle("PIENO");
    const QStringList prima = stored("PIENO");
    // Firebird needs the exception to exist before a trigger can name it. Both are created after
    // fullArticle(), whose own inserts into the same table would otherwise be refused.
    sql("CREATE EXCEPTION E_CARD_TEST 'rifiutato dal test'");
    sql("CREATE TRIGGER T_CARD_TEST FOR CODICE_ALTERNATIVO_ARTICOLO BEFORE INSERT AS BEGIN "
        "EXCEPTION E_CARD_TEST; END");
    // The alternative codes are not edited here, and still the insert trigger fires: saving a
    // modified article writes its code rows again. The changed description gives the rollback
    // something to undo.
    auto d = card(eOperationModify, "PIENO");
    d->m_editDescrizione->setText(QStringLiteral("Cambiata"));
    click(d.get(), IDOK);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(m_boxes.LastText().contains(QStringLiteral("rifiutato dal test")))
        << m_boxes.LastText().toStdString();
    EXPECT_EQ(stored("PIENO"), prima);
}

TEST_F(ArticleCard, AnArticleDeletedMeanwhileStoresNoPageRow) {
    fullArticle("PIENO");
    auto d = card(eOperationModify, "PIENO");
    // Deleted after the card has loaded, with the child tables before the article they refer to.
    // The card still holds the page rows in memory, so a save that did not notice the missing
    // article could write them back without an owner.
    for (const char* s : {"DELETE FROM CAPO", "DELETE FROM ARTICOLO_MODA", "DELETE FROM DISTINTA_ARTICOLO",
                          "DELETE FROM ARTICOLO_UM_ALTERNATIVA", "DELETE FROM CODICE_ALTERNATIVO_ARTICOLO",
                          "DELETE FROM ARTICOLO WHERE ID = 'PIENO'"})
        sql(s);
    click(d.get(), IDOK);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("ATTENZIONE!\n\nL'articolo non esiste più."));
    EXPECT_EQ(stored("PIENO"), (QStringList{}));
}

// --- Checks ------------------------------------------------------------------------------------

TEST_F(ArticleCard, CheckFieldsGoesInItsOrder) {
    // The order of this table is the order of the card's own checks, and the loop below depends on
    // it. The EAN entry differs from the others: it is a question, and a Yes lets the save go on
    // to the next check.
    const struct {
        const char* what;
        std::function<void(CDlgArticolo&)> spoil;
        const char* message;
    } cases[] = {
        {"type", [](CDlgArticolo& c) { c.m_comboTipo->SetCurSel(-1); },
         "ATTENZIONE!\n\nPrima di salvare è necessario\nselezionare il tipo di articolo."},
        {"code", [](CDlgArticolo& c) { c.m_editCodice->clear(); },
         "ATTENZIONE!\n\nPrima di salvare è necessario inserire il codice dell'articolo."},
        {"description", [](CDlgArticolo& c) { c.m_editDescrizione->clear(); },
         "ATTENZIONE!\n\nPrima di salvare è necessario inserire la descrizione dell'articolo."},
        {"short", [](CDlgArticolo& c) { c.m_editDescrizioneRidotta->clear(); },
         "ATTENZIONE!\n\nPrima di salvare è necessario inserire la descrizione ridotta dell'articolo."},
        {"ean", [](CDlgArticolo& c) { c.m_editEAN->setText(QStringLiteral("4006381333932")); },
         "ATTENZIONE!\n\nÈ stato inserito un codice EAN 13 non valido.\nContinuare con il salvataggio "
         "dell'articolo?"},
        {"unit", [](CDlgArticolo& c) { c.m_comboUM->SetCurSel(-1); },
         "ATTENZIONE!\n\nPrima di salvare è necessario inserire l'unità di misura."},
    };
    // Each case spoils its field and every later one: the earliest wins.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        auto d = card(eOperationInsert);
        fill(*d, "X1");
        // For the first case all six fields are spoiled, for the EAN case just the EAN and the
        // unit, for the last the unit alone. A check moved ahead of its place would show its
        // message first and fail an earlier case.
        for (size_t j = i; j < std::size(cases); ++j)
            cases[j].spoil(*d);
        m_boxes.Clear();
        click(d.get(), IDOK);
        EXPECT_TRUE(d->isVisible());
        ASSERT_GT(m_boxes.Count(), 0);
        // The first box and not the last, because the EAN question can be followed by the message
        // about the unit.
        EXPECT_EQ(m_boxes.Requests().first().text, QString::fromUtf8(cases[i].message));
        m_boxes.Answer(IDYES);
        d->reject();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARTICOLO WHERE ID = 'X1'"), 0);
}

// A sale price under the cost makes a negative mark-up and margin: they are shown, and the
// article is saved (a price of 0 after its warning is answered Yes).
TEST_F(ArticleCard, ASalePriceUnderTheCostIsSaved) {
    // With a cost of 5, a price of 4 gives a mark-up of (4 - 5) / 5 = -20 and a margin of (4 - 5)
    // / 4 = -25. A price of 0 gives a mark-up of -100, while the margin, which would divide by
    // zero, is shown as 0.
    article("CARO", "5");
    const struct {
        const char* price;
        const char* markUpAndMargin;
        int warnings;
    } cases[] = {{"0", "-100|0", 1}, {"4", "-20|-25", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        auto d = card(eOperationModify, "CARO");
        CChildListinoUfficiale& p = *d->m_pListinoUfficiale;
        // Setting the price text is enough to recompute both percentages; no focus change is
        // needed.
        p.m_editPrezzo->setText(QString::fromLatin1(c.price));
        EXPECT_EQ(QString::fromStdString(txt(p.m_editRicarico->Get_Number()) + "|" + txt(p.m_editMargine->Get_Number())),
                  QString::fromLatin1(c.markUpAndMargin));
        m_boxes.Clear();
        if (c.warnings)
            m_boxes.Answer(IDYES);
        click(d.get(), IDOK);
        ASSERT_FALSE(d->isVisible()) << m_boxes.LastText().toStdString();
        // Zero warnings counts as much as one: a price under the cost but above 0 must be saved
        // without any question.
        EXPECT_EQ(m_boxes.Count(), c.warnings) << m_boxes.LastText().toStdString();
        EXPECT_EQ(rows("SELECT PREZZO_PZ_EURO FROM ARTICOLO WHERE ID = 'CARO'"),
                  QStringList{QString::fromLatin1(c.price) + ".00"});
    }
}

TEST_F(ArticleCard, CheckEANDecidesByLength) {
    const QString dimensione =
        QStringLiteral("ATTENZIONE!\n\nÈ stato inserito un codice a barre di DIMENSIONE non riconosciuta.\n"
                       "Questo non può essere un EAN 13, UPC-A, EAN 8, Code 32 valido.\n"
                       "Continuare con il salvataggio dell'articolo?");
    // Short codes made of digits pass unasked; a letter among them brings the size question. At 8,
    // 12 and 13 digits the check digit decides: 9638507 weighs 86, so its last digit must be 4,
    // and 96385075 is questioned. A Code 32 may have its leading letter or not. A valid 12-digit
    // code gets an offer to convert; a wrong one gets the size question.
    const struct {
        const char* code;
        int answer;        // 0: no question expected
        const char* asked; // "" size question, else the start of the question
        bool accepted;
        const char* shown; // the EAN edit afterwards
    } cases[] = {
        {"1234", 0, nullptr, true, "1234"},
        {"1234567", 0, nullptr, true, "1234567"},
        {"12a4567", IDNO, "", false, "12a4567"},
        {"12a4", IDYES, "", true, "12a4"},
        {"96385074", 0, nullptr, true, "96385074"},
        {"96385075", IDNO, "ATTENZIONE!\n\nÈ stato inserito un codice EAN 8", false, "96385075"},
        {"a012345676", 0, nullptr, true, "a012345676"},
        {"012345677", IDNO, "ATTENZIONE!\n\nÈ stato inserito un codice Code 32", false, "012345677"},
        {"036000291452", IDNO, "ATTENZIONE!\n\nIl codice EAN inserito sembra", true, "036000291452"},
        {"036000291452", IDYES, "ATTENZIONE!\n\nIl codice EAN inserito sembra", false, "0036000291452"},
        {"036000291453", IDNO, "", false, "036000291453"},
        {"4006381333931", 0, nullptr, true, "4006381333931"},
        {"4006381333932", IDNO, "ATTENZIONE!\n\nÈ stato inserito un codice EAN 13", false, "4006381333932"},
        {"12345678901", IDYES, "", true, "12345678901"},
    };
    // One card serves all the cases, as CheckEAN is called directly and nothing is saved. Each
    // case sets the edit again, because a conversion rewrites it.
    auto d = card(eOperationInsert);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.answer));
        d->m_editEAN->setText(QString::fromLatin1(c.code));
        m_boxes.Clear();
        if (c.answer)
            m_boxes.Answer(c.answer);
        QString code = QString::fromLatin1(c.code);
        // Yes to the conversion still returns false: the edit now has a leading 0, and the new
        // code must go through the check again. No keeps the 12 digits and accepts them.
        EXPECT_EQ(d->CheckEAN(code), c.accepted);
        // A null here means no box at all, while an empty string means the size question, so the
        // two must not be treated alike.
        if (!c.asked) {
            EXPECT_EQ(m_boxes.Count(), 0);
        } else {
            ASSERT_EQ(m_boxes.Count(), 1);
            const QString asked = m_boxes.LastText();
            if (*c.asked)
                EXPECT_TRUE(asked.startsWith(QString::fromUtf8(c.asked))) << asked.toStdString();
            else
                EXPECT_EQ(asked, dimensione);
            // The second button is the default, so pressing Enter without reading does not accept
            // a doubtful code.
            EXPECT_EQ(m_boxes.Requests().last().type & MB_DEFBUTTON2, UINT(MB_DEFBUTTON2));
        }
        EXPECT_EQ(d->m_editEAN->text(), QString::fromLatin1(c.shown));
    }
}

// Uniqueness is checked against other articles only. The second half saves the article that owns
// the barcode, which a check that forgot to leave out the card's own code would refuse.
TEST_F(ArticleCard, AnEANOfAnotherArticleIsRefusedWhenCodesMustBeUnique) {
    fullArticle("PIENO");
    setting("default/articolo/codiceeanunico", "1");
    auto d = card(eOperationInsert);
    fill(*d, "DOPPIO");
    d->m_editEAN->setText(QStringLiteral("4006381333931"));
    click(d.get(), IDOK);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(m_boxes.LastText(),
              QStringLiteral("ATTENZIONE!\n\nIl codice EAN inserito è già associato\nad un "
                             "articolo presente nel database.\n\nModificare il codice EAN."));
    // The article's own EAN is its own.
    auto m = card(eOperationModify, "PIENO");
    click(m.get(), IDOK);
    EXPECT_FALSE(m->isVisible()) << m_boxes.LastText().toStdString();
    // The first card is still open with its edits, so it may ask for a confirmation when it is
    // rejected.
    m_boxes.Answer(IDYES);
    d->reject();
}

TEST_F(ArticleCard, ThePhotoPreviewIsRememberedForTheNextCard) {
    setting("default/articolo/foto", "1");
    // Both values are tried, so a card that simply used a fixed default would fail one of them.
    for (int shown : {1, 0}) {
        auto d = card(eOperationInsert);
        d->m_pFoto->SetMostraAnteprima(shown);
        // The card is cancelled, not saved: the choice belongs to the user and not to the article,
        // and must be kept all the same.
        d->reject();
        auto next = card(eOperationInsert);
        EXPECT_EQ(next->m_pFoto->GetMostraAnteprima(), shown);
        next->reject();
    }
}

TEST_F(ArticleCard, AConvertedUPCAStopsTheSaveAndTheNextOKStoresTheEAN13) {
    auto d = card(eOperationInsert);
    fill(*d, "UPC");
    d->m_editEAN->setText(QStringLiteral("036000291452"));
    // Answers the offer to convert the UPC-A. The check then refuses this OK so that the user sees
    // the new code before it is stored.
    m_boxes.Answer(IDYES);
    click(d.get(), IDOK);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->m_editEAN->text(), QStringLiteral("0036000291452"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARTICOLO WHERE ID = 'UPC'"), 0);
    // The same card again, with no answer prepared: the code now has 13 digits and a correct check
    // digit, so no question is due. The leading 0 does not change the check digit, which stays 2.
    click(d.get(), IDOK);
    ASSERT_FALSE(d->isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT CODICE_EAN FROM ARTICOLO WHERE ID = 'UPC'"), QStringList{"0036000291452"});
}

TEST_F(ArticleCard, ALowerCaseCode32PassesAndIsStoredAsTyped) {
    auto d = card(eOperationInsert);
    fill(*d, "C32");
    d->m_editEAN->setText(QStringLiteral("a012345676"));
    // No answer is prepared, as the code must pass without a question. The lower-case letter is
    // kept and not turned into a capital.
    click(d.get(), IDOK);
    ASSERT_FALSE(d->isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT CODICE_EAN FROM ARTICOLO WHERE ID = 'C32'"), QStringList{"a012345676"});
}

// --- Buttons and fields ------------------------------------------------------------------------

TEST_F(ArticleCard, TheEANButtonCompletesOrBuildsOneCodePerCard) {
    auto d = card(eOperationInsert);
    // Seven digits are completed to an EAN 8 and twelve to an EAN 13, by adding the check digit:
    // 400638133393 weighs 89, so the missing digit is 1.
    d->m_editEAN->setText(QStringLiteral("9638507"));
    d->m_btnEAN->click();
    EXPECT_EQ(d->m_editEAN->text(), QStringLiteral("96385074"));
    d->m_editEAN->setText(QStringLiteral("400638133393"));
    d->m_btnEAN->click();
    EXPECT_EQ(d->m_editEAN->text(), QStringLiteral("4006381333931"));
    // With an empty edit the button builds a whole in-store code, starting with 21, from the next
    // free number.
    d->m_editEAN->clear();
    d->m_btnEAN->click();
    const QString first = d->m_editEAN->text();
    ASSERT_EQ(first.size(), 13);
    EXPECT_TRUE(first.startsWith(QStringLiteral("21")));
    EXPECT_TRUE(CEANCode::IsValidEAN13(first));
    // Clearing the edit and pressing again must give the same code: the card keeps the number it
    // took, so repeated clicks do not use up numbers.
    d->m_editEAN->clear();
    d->m_btnEAN->click();
    EXPECT_EQ(d->m_editEAN->text(), first);
    // Another card takes the next number.
    auto other = card(eOperationInsert);
    // The first card is still open and unsaved, so the number is taken when the code is built and
    // not when the article is stored.
    other->m_btnEAN->click();
    EXPECT_NE(other->m_editEAN->text(), first);
}

TEST_F(ArticleCard, TheAutomaticCodeReplacesAPresetOne) {
    // Both settings must be in place before the card opens, since the code is worked out then. The
    // highest stored number is 123, so the next is 124, padded to six digits.
    setting("default/articolo/autocodice", "1");
    setting("default/articolo/ncifre", "6");
    article("000123");
    auto d = card(eOperationInsert, "PRESET");
    EXPECT_EQ(d->m_editCodice->text(), QStringLiteral("000124"));
    // A copy keeps what the user types.
    auto copy = card(eOperationNew, "000123");
    EXPECT_EQ(copy->m_editCodice->text(), QStringLiteral("000123"));
}

TEST_F(ArticleCard, AlternativeUnitsLockTheUnitCombo) {
    fullArticle("PIENO");
    auto d = card(eOperationModify, "PIENO");
    // The article has an alternative unit, so its base unit is locked, along with the button that
    // lists the units.
    EXPECT_FALSE(d->m_comboUM->isEnabled());
    EXPECT_FALSE(d->m_btnListaUM->isEnabled());
    // Prepared before the click, because the click opens the dialog and the handler has to be
    // waiting for it. It empties the list and confirms, which leaves the article with no
    // alternative units.
    whenShown<CDlgArticoloUmAlternative>([](CDlgArticoloUmAlternative* u) {
        u->m_List->DeleteAllItems();
        click(u, IDOK);
    });
    d->m_btnAltreUM->click();
    // The lock follows the list held by the card, not the table, where the row is still present at
    // this point.
    EXPECT_TRUE(d->m_comboUM->isEnabled());
    EXPECT_TRUE(d->m_btnListaUM->isEnabled());
    // Removed only by the save.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARTICOLO_UM_ALTERNATIVA WHERE ID_ARTICOLO = 'PIENO'"), 1);
    click(d.get(), IDOK);
    ASSERT_FALSE(d->isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARTICOLO_UM_ALTERNATIVA WHERE ID_ARTICOLO = 'PIENO'"), 0);
}

TEST_F(ArticleCard, AltreUMAsksForCodeDescriptionAndUnitFirst) {
    // The card starts without code, description and unit, and each step fills the one just asked
    // for, so the three messages come out in the order of the checks. The unit is never chosen, so
    // the units dialog does not open.
    auto d = card(eOperationInsert);
    d->m_btnAltreUM->click();
    EXPECT_EQ(m_boxes.LastText(),
              QStringLiteral("ATTENZIONE!\n\nSpecificare prima il <b>codice</b> dell'articolo."));
    d->m_editCodice->setText(QStringLiteral("N1"));
    d->m_btnAltreUM->click();
    EXPECT_EQ(m_boxes.LastText(),
              QStringLiteral("ATTENZIONE!\n\nSpecificare prima la <b>descrizione</b> dell'articolo."));
    d->m_editDescrizione->setText(QStringLiteral("Nuovo"));
    d->m_btnAltreUM->click();
    EXPECT_EQ(m_boxes.LastText(),
              QStringLiteral(
                  "ATTENZIONE!\n\nSpecificare prima l'<b>unità di misura inventariale</b> dell'articolo."));
}

TEST_F(ArticleCard, TheBillCostReachesThePurchaseListPrice) {
    fullArticle("PIENO");
    auto d = card(eOperationModify, "PIENO");
    d->m_tabCtrl->ActivatePage(QStringLiteral("Distinta"));
    d->m_pDistinta->m_btnRiporta->click();
    // The cost travels from the bill page to the price page through queued events. The second pass
    // picks up what handling the first ones may have posted.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Two screws at 1.50.
    EXPECT_EQ(txt(d->GetArticolo().Get_PREZZO_ACQ_LISTINO_EURO()), "3");
    EXPECT_EQ(txt(d->m_pListinoUfficiale->m_editCostoListino->Get_Number()), "3");
    click(d.get(), IDOK);
    ASSERT_FALSE(d->isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT PREZZO_ACQ_LISTINO_EURO FROM ARTICOLO WHERE ID = 'PIENO'"), QStringList{"3.00"});
}

TEST_F(ArticleCard, EnterInTheEANEditKeepsTheCardOpen) {
    auto d = card(eOperationInsert);
    // The card is filled so that it could be saved. Otherwise a refused save would also leave it
    // open, and the test would pass even if Enter pressed OK.
    fill(*d, "ENTER");
    d->m_editEAN->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent() handles the key at once and does not take ownership, so the event can live on
    // the stack.
    QCoreApplication::sendEvent(d->m_editEAN, &press);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARTICOLO WHERE ID = 'ENTER'"), 0);
}

TEST_F(ArticleCard, LeavingTheFieldsChecksTheCodeAndFillsTheShortDescription) {
    article("USATO");
    auto d = card(eOperationInsert);
    // As above, the edits notice being left only in an active window.
    QApplication::setActiveWindow(d.get());
    d->m_editCodice->setFocus();
    d->m_editCodice->setText(QStringLiteral("USATO"));
    d->m_editDescrizione->setFocus();
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Attenzione!\nCodice articolo già presente."));
    // The warning does not clear the edit: the user can correct the code instead of typing it
    // again.
    EXPECT_EQ(d->m_editCodice->text(), QStringLiteral("USATO"));
    d->m_editDescrizione->setText(QStringLiteral("Una descrizione lunga più di venti caratteri"));
    // Leaving the description fills the empty short one with its first 20 characters, which cuts
    // "lunga" to "lung".
    d->m_editDescrizioneRidotta->setFocus();
    EXPECT_EQ(d->m_editDescrizioneRidotta->text(), QStringLiteral("Una descrizione lung"));

    auto m = card(eOperationModify, "USATO");
    QApplication::setActiveWindow(m.get());
    m->m_editDescrizione->setFocus();
    m->m_editDescrizione->setText(QStringLiteral("Altra descrizione"));
    m->m_editDescrizioneRidotta->setFocus();
    // This article already has a short description, its own code as written by article(), and
    // changing the long one must not overwrite it.
    EXPECT_EQ(m->m_editDescrizioneRidotta->text(), QStringLiteral("USATO"));
}

TEST_F(ArticleCard, OpeningTheCardFromOtherWindowsModifiesTheArticle) {
    article("APRI");
    // Prepared before the call, which returns only once the card it opens has closed. The result
    // is true because the card was saved.
    whenShown<CDlgArticolo>([](CDlgArticolo* c) {
        EXPECT_EQ(c->GetOperation(), eOperationModify);
        c->m_editDescrizione->setText(QStringLiteral("Aperta"));
        click(c, IDOK);
    });
    EXPECT_TRUE(ApriSchedaArticolo(nullptr, &db(), QStringLiteral("APRI")));
    EXPECT_EQ(rows("SELECT DESCRIZIONE FROM ARTICOLO WHERE ID = 'APRI'"), QStringList{"Aperta"});

    // The lists' way: a copy saved under its new code, which the caller gets back.
    whenShown<CDlgArticolo>([](CDlgArticolo* c) {
        EXPECT_EQ(c->GetOperation(), eOperationNew);
        c->m_editCodice->setText(QStringLiteral("APRI2"));
        click(c, IDOK);
    });
    QString saved;
    // The 4 is the same module number that card() uses by default. The new code comes back through
    // the last argument, since the one passed in is still the source's.
    EXPECT_TRUE(ApriSchedaArticolo(nullptr, &db(), QStringLiteral("APRI"), eOperationNew, 4, &saved));
    EXPECT_EQ(saved, QStringLiteral("APRI2"));
    // The copy has the description saved in the first half, so it was loaded from the table and
    // not from older data.
    EXPECT_EQ(rows("SELECT DESCRIZIONE FROM ARTICOLO WHERE ID = 'APRI2'"), QStringList{"Aperta"});
}

TEST_F(ArticleCard, TheSaleListsAskTheOfficialPageForAVATRate) {
    setting("default/articolo/listinimultipli", "1");
    article("SENZAIVA");
    // Without a VAT rate a sale price cannot be worked out with tax, so the sale lists send the
    // user to the page where the rate is chosen.
    sql("UPDATE ARTICOLO SET ID_IVA = NULL WHERE ID = 'SENZAIVA'");
    auto d = card(eOperationModify, "SENZAIVA");
    d->m_tabCtrl->ActivatePage(QStringLiteral("Listini vendita"));
    // The cast is not checked at run time, so the title must be that of the sale lists page, and
    // that page exists only with the setting above turned on.
    static_cast<CChildListini*>(d->Pagina(QStringLiteral("Listini vendita")))->OnChlistinoModifica();
    EXPECT_EQ(front(*d), QStringLiteral("Listini vendita")); // queued, not at once
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(front(*d), QStringLiteral("Listini Ufficiali"));
}

} // namespace article_card_test
