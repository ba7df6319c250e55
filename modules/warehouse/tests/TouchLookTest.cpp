// The look of a touch-counter layout on its two grids, and the grids filled from its sections
// and buttons.
#include "RefTableFixture.h"

#include "controls/CDorvoButtonListCtrl.h"
#include "dblib/CFontUtility.h"
#include "warehouse/counter/AspettoTouch.h"
#include "warehouse/counter/SezioniTouch.h"

#include <gtest/gtest.h>

namespace touch_look_test {

using namespace aspetto_touch;

// A grid made as a dialog makes it.
struct Griglia : CDorvoButtonListCtrl {
    // No dialog attaches this grid to a window, so the hook is called by hand. A plain
    // CDorvoButtonListCtrl declared in a test would miss this step.
    Griglia() { PreSubclassWindow(); }
};

class TouchLook : public RefTableFixture {
protected:
    // Flattens the grid to one string per row, "text#data#image#colour", so that one assertion
    // compares contents and order together. "Dolci#10#3#-" means text Dolci, row data 10, image 3
    // and a background of CLR_NONE, written as "-".
    QStringList items(CDorvoButtonListCtrl& g) {
        QStringList out;
        for (int i = 0; i < g.GetItemCount(); ++i)
            out << QStringLiteral("%1#%2#%3#%4")
                       .arg(g.GetItemText(i))
                       .arg(g.GetItemData(i))
                       .arg(g.GetItemImage(i))
                       .arg(g.GetItemBkColor(i) == CLR_NONE ? QStringLiteral("-") : QString::number(g.GetItemBkColor(i)));
        return out;
    }
};

// The 40-letter face must come out with 31, since a LOGFONT face name has room for 32 characters
// with its terminator. Bold 1 gives weight 700 and bold 0 gives 400; italic passes through as 0 or
// 1.
TEST_F(TouchLook, TheFontCutsItsFaceAndFollowsBoldAndItalic) {
    const QString lunga = QString(40, QLatin1Char('x'));
    const struct {
        QString face;
        long size, bold, italic;
        int faceLength, weight, italicOut;
    } cases[] = {{lunga, 10, 1, 0, 31, 700, 0}, {"Arial", 12, 0, 1, 5, 400, 1}};
    for (const auto& c : cases) {
        const LOGFONT lf = FontTouch(c.face, c.size, c.bold, c.italic);
        EXPECT_EQ(lf.lfFaceName.size(), c.faceLength);
        EXPECT_EQ(lf.lfWeight, c.weight);
        EXPECT_EQ(lf.lfItalic, c.italicOut);
        // The expected height comes from the same utility with the same size, so the test pins
        // which conversion is used and not a figure.
        EXPECT_EQ(lf.lfHeight, CFontUtility::GetFontHeight(int(c.size)));
        EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
    }
}

TEST_F(TouchLook, ALayoutsLookGoesToBothGridsTheSectionsNeverFlatOrRounded) {
    // Layout 1 gives only its id and description, so each look value it is checked for comes from
    // the column defaults.
    sql("INSERT INTO TOUCH_CONFIGURAZIONE (ID, DESCRIZIONE) VALUES (1, 'Bar')");
    // Layout 2 sets some columns and leaves others out: the section height stays at the default 55
    // and the button width at 145. Its font face is longer than 31 letters, and the layout must
    // still be applied.
    sql("INSERT INTO TOUCH_CONFIGURAZIONE (ID, DESCRIZIONE, SEZ_BTN_WIDTH, SEZ_COLOR_TEXT, PULS_BTN_HEIGHT, "
        "PULS_BTN_FLAT, PULS_BTN_ROUNDED, PULS_COLOR_BTN, SEZ_FONT_FACE) VALUES (2, 'Pub', 100, 255, 70, 0, 0, "
        "65280, 'Un nome di carattere lungo più di trentun lettere')");
    const struct {
        long id;
        int sezW, sezH, pulsW, pulsH, flat, rounded;
        DWORD sezText, pulsBtn, sezBack, pulsBack;
    } cases[] = {
        // The database's defaults.
        {1, 145, 55, 145, 55, 1, 1, 0, 0xF0F0F0, 0xFEE7EB, 0x41ACFC},
        {2, 100, 55, 145, 70, 0, 0, 255, 65280, 0xFEE7EB, 0x41ACFC},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Fresh grids for each case, so a value left from the layout before cannot make a check
        // pass.
        Griglia sezioni, pulsanti;
        ASSERT_TRUE(ApplicaConfigurazione(&db(), c.id, sezioni, pulsanti));
        EXPECT_EQ(sezioni.GetItemWidth(), c.sezW);
        EXPECT_EQ(sezioni.GetItemHeight(), c.sezH);
        EXPECT_EQ(pulsanti.GetItemWidth(), c.pulsW);
        EXPECT_EQ(pulsanti.GetItemHeight(), c.pulsH);
        EXPECT_EQ(pulsanti.GetButtonFlat(), c.flat);
        EXPECT_EQ(pulsanti.GetButtonRounded(), c.rounded);
        // In the first case the layout's two flags are 1 and reach the button grid, yet the
        // section grid still has to read 0. Passing one set of flags to both grids would fail
        // here.
        EXPECT_EQ(sezioni.GetButtonFlat(), 0);
        EXPECT_EQ(sezioni.GetButtonRounded(), 0);
        EXPECT_EQ(sezioni.GetButtonTextColor(), c.sezText);
        EXPECT_EQ(pulsanti.GetButtonBackgroundColor(), c.pulsBtn);
        EXPECT_EQ(sezioni.GetBkColor(), c.sezBack);
        EXPECT_EQ(pulsanti.GetBkColor(), c.pulsBack);
    }
    Griglia sezioni, pulsanti;
    // No layout has id 99, and the caller learns it from the false result.
    EXPECT_FALSE(ApplicaConfigurazione(&db(), 99, sezioni, pulsanti));
}

TEST_F(TouchLook, GridsListSectionsAndButtonsByPositionWithTheirImageAndColour) {
    sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('A', 'Caffè')");
    sql("INSERT INTO TOUCH_CONFIGURAZIONE (ID, DESCRIZIONE) VALUES (1, 'Bar')");
    sql("INSERT INTO TOUCH_CONFIGURAZIONE (ID, DESCRIZIONE) VALUES (2, 'Pub')");
    // Dolci goes in first and has the lower id but position 2, so its second place in the grid
    // proves the order by NUMERO. Its COLOR_BACK of -1 has to read back as no colour.
    sql("INSERT INTO TOUCH_SEZIONE (ID, DESCRIZIONE, COLOR_BACK, NUMERO, ICON, ID_CONFIGURAZIONE) "
        "VALUES (10, 'Dolci', -1, 2, 3, 1)");
    // A NULL icon becomes image -1, while colour 255 is passed on as it is.
    sql("INSERT INTO TOUCH_SEZIONE (ID, DESCRIZIONE, COLOR_BACK, NUMERO, ICON, ID_CONFIGURAZIONE) "
        "VALUES (11, 'Bevande', 255, 1, NULL, 1)");
    // This section shares position 1 with Bevande but belongs to layout 2, so it would show up in
    // the list if the layout filter were lost.
    sql("INSERT INTO TOUCH_SEZIONE (ID, DESCRIZIONE, NUMERO, ID_CONFIGURAZIONE) VALUES (12, 'Altro', 1, 2)");
    sql("INSERT INTO TOUCH_PULSANTE (ID, NUMERO, ICONA, COLOR_BACK, ID_ARTICOLO, DESCRIZIONE, ID_SEZIONE) "
        "VALUES (20, 1, NULL, NULL, 'A', 'Caffè', 11)");
    Griglia sezioni, pulsanti;
    CaricaSezioni(&db(), 1, sezioni);
    EXPECT_EQ(items(sezioni), QStringList({"Bevande#11#-1#255", "Dolci#10#3#-"}));
    CaricaPulsanti(&db(), 11, pulsanti);
    EXPECT_EQ(items(pulsanti), QStringList({"Caffè#20#-1#-"}));
    // The grid still holds the button of section 11. Loading for section -1 must empty it, so the
    // old rows have to go even when there is nothing to put in.
    CaricaPulsanti(&db(), -1, pulsanti);
    EXPECT_EQ(pulsanti.GetItemCount(), 0);
}

} // namespace touch_look_test

namespace touch_look_test {

TEST_F(TouchLook, ASectionSavedAtAPositionMovesTheOthersAndADeletedOneLeavesNoGap) {
    sql("INSERT INTO TOUCH_CONFIGURAZIONE (ID, DESCRIZIONE) VALUES (1, 'Bar')");
    sql("INSERT INTO TOUCH_CONFIGURAZIONE (ID, DESCRIZIONE) VALUES (2, 'Pub')");
    // Three sections fill positions 1 to 3 of layout 1. The fourth sits at position 1 of layout 2,
    // to show whether renumbering spills into another layout.
    for (const char* values : {"(101, 'Uno', 1, 1)", "(102, 'Due', 2, 1)", "(103, 'Tre', 3, 1)", "(104, 'Altro', 1, 2)"})
        sql(QStringLiteral("INSERT INTO TOUCH_SEZIONE (ID, DESCRIZIONE, NUMERO, ID_CONFIGURAZIONE) VALUES %1")
                .arg(QString::fromLatin1(values)));
    // Reads the positions back from the table as "description|number" rows, one layout at a time.
    auto posizioni = [this](long configurazione) {
        return rows(QStringLiteral("SELECT DESCRIZIONE, NUMERO FROM TOUCH_SEZIONE WHERE ID_CONFIGURAZIONE = %1 "
                                   "ORDER BY NUMERO")
                        .arg(configurazione));
    };
    sezioni_touch::SSezione nuova;
    nuova.configurazione = 1;
    nuova.descrizione = "Nuova";
    nuova.numero = 2;
    const long id = sezioni_touch::Inserisci(nullptr, &db(), nuova);
    ASSERT_GT(id, 0) << m_boxes.LastText().toStdString();
    // Inserting at 2 moves Due from 2 to 3 and Tre from 3 to 4; Uno, before the insertion point,
    // keeps 1.
    EXPECT_EQ(posizioni(1), QStringList({"Uno|1", "Nuova|2", "Due|3", "Tre|4"}));
    EXPECT_EQ(posizioni(2), QStringList({"Altro|1"}));
    // Section 102 is Due, now at position 3, so only Tre behind it moves, from 4 back to 3.
    EXPECT_TRUE(sezioni_touch::Elimina(nullptr, &db(), 102));
    EXPECT_EQ(posizioni(1), QStringList({"Uno|1", "Nuova|2", "Tre|3"}));
    // Gone already: said, nothing changes.
    m_boxes.Clear();
    // The second delete finds no row and must return before closing any gap; renumbering anyway
    // could move sections that are already in sequence.
    EXPECT_FALSE(sezioni_touch::Elimina(nullptr, &db(), 102));
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!!\nL'elemento non è più presente nella base dati.");
    EXPECT_EQ(posizioni(1), QStringList({"Uno|1", "Nuova|2", "Tre|3"}));
}

} // namespace touch_look_test

namespace touch_look_test {

TEST_F(TouchLook, AButtonNeedsAnArticleAndTakesItsPlaceInTheSection) {
    sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('A', 'Cappuccino grande')");
    sql("INSERT INTO TOUCH_CONFIGURAZIONE (ID, DESCRIZIONE) VALUES (1, 'Bar')");
    sql("INSERT INTO TOUCH_SEZIONE (ID, DESCRIZIONE, NUMERO, ID_CONFIGURAZIONE) VALUES (101, 'Caffe', 1, 1)");
    sql("INSERT INTO TOUCH_PULSANTE (ID, NUMERO, ID_ARTICOLO, DESCRIZIONE, ID_SEZIONE) VALUES (201, 1, 'A', 'Primo', 101)");
    // The position is not set in this test, so the default in the structure decides the place: the
    // new button ends up at 1 and Primo moves to 2.
    pulsanti_touch::SPulsante p;
    p.sezione = 101;
    // The caption keeps ten characters of the article's description, which for "Cappuccino grande"
    // is exactly the first word.
    p.descrizione = pulsanti_touch::Didascalia("Cappuccino grande");
    EXPECT_EQ(p.descrizione, "Cappuccino");
    EXPECT_EQ(pulsanti_touch::Didascalia("Cappuccino grande").size(), 10);
    m_boxes.Clear();
    // Without an article the insert gives -1 and a message. The two rows found after the second
    // attempt show that this one stored nothing.
    EXPECT_EQ(pulsanti_touch::Inserisci(nullptr, &db(), p), -1);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nSelezionare l'articolo da associare al pulsante");
    // The same structure is used again with the article filled in, so a refusal must leave it fit
    // for another try.
    p.articolo = "A";
    ASSERT_GT(pulsanti_touch::Inserisci(nullptr, &db(), p), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT DESCRIZIONE, NUMERO FROM TOUCH_PULSANTE ORDER BY NUMERO"),
              QStringList({"Cappuccino|1", "Primo|2"}));
    // Button 201 is Primo, the last one by now, so its removal leaves Cappuccino at 1.
    EXPECT_TRUE(pulsanti_touch::Elimina(nullptr, &db(), 201));
    EXPECT_EQ(rows("SELECT DESCRIZIONE, NUMERO FROM TOUCH_PULSANTE ORDER BY NUMERO"), QStringList({"Cappuccino|1"}));
}

} // namespace touch_look_test
