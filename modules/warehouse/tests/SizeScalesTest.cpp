// Size scales with their sizes: the scale form's sizes list saved with the scale in one
// transaction (RN as the row's identity, struck-out rows), its guards, and the scale list.
#include "warehouse/fashion/CDlgListaScaleTaglie.h"
#include "warehouse/fashion/CDlgListaTaglie.h"
#include "warehouse/fashion/CDlgScalaTaglie.h"
#include "warehouse/fashion/CDlgTaglia.h"

#include "RefTableFixture.h"
#include "controls/CDorvoListEditableCtrl.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

// Tests seed rows with SQL or start from empty tables, open a parentless form on the stack, set
// its operation before show(), and press its buttons through click(). Results are read twice: a
// form still visible after IDOK means the save was refused, and rows() reads what the tables
// really hold. The message boxes raised on the way collect in m_boxes, which also supplies the
// answers set beforehand.
class SizeScales : public RefTableFixture {
protected:
    // The cast gives null when the control found is not a QLineEdit, and callers dereference the
    // result at once, so the id must be that of an edit.
    static QLineEdit* edit(QWidget* form, int id) {
        return qobject_cast<QLineEdit*>(CDialogItem::Find(form, id));
    }
    // Appends a size as the user types it into a new row.
    static void addSize(CDlgScalaTaglie& form, const QString& text) {
        // The new row is found through the selection, so this relies on AddNewRow leaving it as
        // the first selected row. The form's code must be filled in before, as no row is added
        // without it. A failing ASSERT here leaves only this helper; the calling test goes on.
        CDorvoListEditableCtrl& list = form.Taglie();
        list.AddNewRow();
        const int row = list.GetNextItem(-1, LVNI_SELECTED);
        ASSERT_GE(row, 0);
        ASSERT_EQ(list.EditItemText(row, 0, text), 1);
    }
    // Compares column 0 exactly, upper and lower case being different, and returns the first match
    // or -1. Callers hand the result straight to the list, so the text must be present.
    static int rowOf(CDorvoListCtrl& list, const QString& text) {
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, 0) == text)
                return row;
        return -1;
    }
    // Writes straight to the tables, past the forms and their checks, so codes keep their case.
    // The description derives from the code: "A" becomes "SCALA A", which later checks rely on.
    // Values go between quotes unescaped, so an id or size with an apostrophe would break the
    // statement.
    void scale(const QString& id, const QStringList& sizes) {
        sql(QStringLiteral("INSERT INTO SCALA_TAGLIA (ID, DESCRIZIONE) VALUES ('%1', 'SCALA %1')").arg(id));
        for (const QString& size : sizes)
            sql(QStringLiteral("INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('%1', '%2')").arg(size, id));
    }
};

} // namespace

TEST_F(SizeScales, NewScaleStoresItsSizesButTheStruckOnes) {
    CDlgScalaTaglie form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    edit(&form, CDlgScalaTaglie::IDC_SCALATAGLIE_ID)->setText("IT");
    edit(&form, CDlgScalaTaglie::IDC_SCALATAGLIE_DESCRIZIONE)->setText("ITALIANA");
    for (const char* size : {"42", "44", "46"})
        addSize(form, size);
    // Rows count from zero, so this strikes out "46", the last one typed; it must not reach the
    // table.
    form.Taglie().DelRow(2, true);
    click(&form, IDOK);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(rows("SELECT ID, DESCRIZIONE FROM SCALA_TAGLIA"), QStringList({"IT|ITALIANA"}));
    EXPECT_EQ(rows("SELECT ID, ID_SCALA_TAGLIA FROM TAGLIA ORDER BY ID"), QStringList({"42|IT", "44|IT"}));
    // A later rename finds its row by RN, so a stored size with a null or zero RN could not be
    // told from the others.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TAGLIA WHERE RN IS NULL OR RN = 0"), QStringList({"0"}));
}

// One save carries each kind of change: 100 is struck out, 42 becomes 40, 44 stays as it is, 48 is
// new, and 50 is new but struck out before it was ever stored. The table must end with 40, 44 and
// 48.
TEST_F(SizeScales, ModifyDeletesStruckSizesRenamesByRnAndAddsNewOnes) {
    // 100 is there to tell the orders apart: sorted as a number it would come last, as text it
    // comes first.
    scale("IT", {"100", "42", "44"});
    // Read before the form opens, to be compared with the RN of the renamed row after the save.
    const QStringList rn42 = rows("SELECT RN FROM TAGLIA WHERE ID = '42'");
    CDlgScalaTaglie form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetId("IT");
    form.show();
    CDorvoListEditableCtrl& list = form.Taglie();
    // Sizes in the order of their text.
    EXPECT_EQ(column(list, 0), QStringList({"100", "42", "44"}));
    EXPECT_TRUE(edit(&form, CDlgScalaTaglie::IDC_SCALATAGLIE_ID)->isReadOnly());

    list.DelRow(rowOf(list, "100"), true);
    ASSERT_EQ(list.EditItemText(rowOf(list, "42"), 0, "40"), 1);
    addSize(form, "48");
    addSize(form, "50");
    list.DelRow(rowOf(list, "50"), true);
    click(&form, IDOK);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(rows("SELECT ID FROM TAGLIA ORDER BY ID"), QStringList({"40", "44", "48"}));
    // The same RN under the new code proves that the row was updated in place; a delete followed
    // by an insert could leave the same codes with another RN.
    EXPECT_EQ(rows("SELECT RN FROM TAGLIA WHERE ID = '40'"), rn42);
}

TEST_F(SizeScales, AFailingSizeRollsBackTheWholeScale) {
    CDlgScalaTaglie form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    edit(&form, CDlgScalaTaglie::IDC_SCALATAGLIE_ID)->setText("IT");
    // The repeated 40 comes last, after two sizes that raise no conflict, so empty tables at the
    // end show that neither those sizes nor the scale outlived the failure.
    for (const char* size : {"40", "41", "40"})
        addSize(form, size);
    click(&form, IDOK);
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM SCALA_TAGLIA"), QStringList({"0"}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TAGLIA"), QStringList({"0"}));
    // A transaction left open would take in whatever statements followed on this connection.
    EXPECT_FALSE(db().IsInTransaction());
}

// Only 44 is named by a garment, so the change from 42 to 40 would be acceptable alone. Refusing
// 46 for 44 must also undo that change and the new description, which is why both tables are
// checked.
TEST_F(SizeScales, RenamingASizeThatGarmentsNameIsRefusedWhole) {
    scale("IT", {"42", "44"});
    // The garment names an article and a colour as well as a size, so these rows are stored before
    // it.
    sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('GONNA', 'Gonna')");
    sql("INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('NERO', 'Nero')");
    sql("INSERT INTO CAPO (ID_ARTICOLO, ID_SCALA_TAGLIA, ID_TAGLIA, ID_COLORE) VALUES ('GONNA', 'IT', '44', "
        "'NERO')");
    CDlgScalaTaglie form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetId("IT");
    form.show();
    edit(&form, CDlgScalaTaglie::IDC_SCALATAGLIE_DESCRIZIONE)->setText("NUOVA");
    CDorvoListEditableCtrl& list = form.Taglie();
    ASSERT_EQ(list.EditItemText(rowOf(list, "42"), 0, "40"), 1);
    ASSERT_EQ(list.EditItemText(rowOf(list, "44"), 0, "46"), 1);
    click(&form, IDOK);
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(m_boxes.Count(), 1);
    // Only the stem is matched, so the check holds whichever ending the word takes in the message.
    EXPECT_TRUE(m_boxes.LastText().contains("usat")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT ID FROM TAGLIA ORDER BY ID"), QStringList({"42", "44"}));
    EXPECT_EQ(rows("SELECT DESCRIZIONE FROM SCALA_TAGLIA"), QStringList({"SCALA IT"}));
}

// No row EU exists, yet the form opens in modify mode with the code filled in and no sizes,
// because AllowNotStored() is called before show(). OK then asks before inserting.
TEST_F(SizeScales, ScaleNotStoredIsOfferedForInsertion) {
    CDlgScalaTaglie form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetId("EU");
    form.AllowNotStored();
    form.show();
    EXPECT_EQ(edit(&form, CDlgScalaTaglie::IDC_SCALATAGLIE_ID)->text(), QString("EU"));
    EXPECT_EQ(form.Taglie().GetItemCount(), 0);
    addSize(form, "38");
    // With No the form stays open and keeps the typed size, so the second OK can store it without
    // typing it again.
    m_boxes.Answer(IDNO);
    click(&form, IDOK);
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains("non è memorizzata"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM SCALA_TAGLIA"), QStringList({"0"}));
    m_boxes.Answer(IDYES);
    click(&form, IDOK);
    EXPECT_FALSE(form.isVisible());
    // The join returns a row only if both the scale and its size were stored and linked.
    EXPECT_EQ(rows("SELECT T.ID, S.ID FROM TAGLIA T JOIN SCALA_TAGLIA S ON S.ID = T.ID_SCALA_TAGLIA"),
              QStringList({"38|EU"}));
}

TEST_F(SizeScales, SizesWaitForTheCodeAndTakeAHalf) {
    CDlgScalaTaglie form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    // QApplication::focusWidget() reports focus in the active window only, so the form has to be
    // activated for the focus check below.
    QApplication::setActiveWindow(&form);
    CDorvoListEditableCtrl& list = form.Taglie();
    // The mouse event goes to the viewport, the child widget that receives clicks in a scrolling
    // view.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(), QString("Inserire prima la scala taglie."));
    EXPECT_EQ(QApplication::focusWidget(), edit(&form, CDlgScalaTaglie::IDC_SCALATAGLIE_ID));
    // The guard must hold for a direct call too, not just for the mouse click.
    list.AddNewRow();
    EXPECT_EQ(list.GetItemCount(), 0) << "no row before the code";

    edit(&form, CDlgScalaTaglie::IDC_SCALATAGLIE_ID)->setText("IT");
    addSize(form, "42");
    // addSize leaves its row selected; without this the button would find a row to change and the
    // hint would not appear.
    list.UnselectAllItems();
    // Drops the boxes raised by the earlier guards so that the count below covers the button
    // alone.
    m_boxes.Clear();
    click(&form, CDlgScalaTaglie::IDC_SCALATAGLIE_AGGIUNGI_UNMEZZO);
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.LastText().startsWith("Per aggiungere il carattere 'un mezzo'"));
    list.SelectItem(0, true);
    click(&form, CDlgScalaTaglie::IDC_SCALATAGLIE_AGGIUNGI_UNMEZZO);
    click(&form, IDOK);
    // QChar(0xBD) is the character ½, so the selected "42" was stored as "42½".
    EXPECT_EQ(rows("SELECT ID FROM TAGLIA"), QStringList({QString("42") + QChar(0xBD)}));
}

// The scales are inserted as B, A and listed as A, B, so the order does not come from insertion.
// The new one, "C'1" with description ZETA, would sort last by code or description; finding it in
// row 0 shows that it was put first on purpose. Its apostrophe also tests the quoting in the
// insert and delete statements.
TEST_F(SizeScales, ListShowsANewScaleFirstAndDeletesOnlyAfterYes) {
    scale("B", {});
    scale("A", {});
    CDlgListaScaleTaglie list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    EXPECT_EQ(column(list.List(), 1), QStringList({"SCALA A", "SCALA B"}));
    // Registered before the click on New, because the form is filled in and closed while that
    // click is being handled; the list is checked right after it.
    whenShown<CDlgScalaTaglie>([](CDlgScalaTaglie* form) {
        edit(form, CDlgScalaTaglie::IDC_SCALATAGLIE_ID)->setText("C'1");
        edit(form, CDlgScalaTaglie::IDC_SCALATAGLIE_DESCRIZIONE)->setText("ZETA");
        click(form, IDOK);
    });
    click(&list, CDorvoListDialogCore::IDC_NEW);
    EXPECT_EQ(column(list.List(), 0), QStringList({"C'1", "A", "B"}));
    // Leaves row 0, the new scale, as the sole selection for Delete.
    list.List().UnselectAllItems();
    list.List().SelectItem(0, true);
    m_boxes.Answer(IDNO);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(m_boxes.LastText(), QString("Eliminare l'elemento con codice C'1?"));
    EXPECT_EQ(list.List().GetItemCount(), 3);
    m_boxes.Answer(IDYES);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(rows("SELECT ID FROM SCALA_TAGLIA ORDER BY ID"), QStringList({"A", "B"}));
    EXPECT_EQ(list.List().GetItemCount(), 2);
}

TEST_F(SizeScales, SizeFormNeedsAScaleAndShowsItsDescription) {
    scale("IT", {});
    CDlgTaglia form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    edit(&form, CDlgTaglia::IDC_TAGLIA_ID)->setText("42");
    // The ½ is appended to the text in the edit and must survive the refused save, since the final
    // check expects "42½" without it being entered again.
    click(&form, CDlgTaglia::IDC_TAGLIA_AGGIUNGI_UNMEZZO);
    click(&form, IDOK);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(m_boxes.LastText(), QString("Inserire prima la scala taglie."));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TAGLIA"), QStringList({"0"}));

    // Setting the code is enough to look up the description; no button is pressed in between.
    edit(&form, CDlgTaglia::IDC_TAGLIA_ID_SCALATAGLIE)->setText("IT");
    EXPECT_EQ(edit(&form, CDlgTaglia::IDC_TAGLIA_DESCRIZIONE_SCALATAGLIE)->text(), QString("SCALA IT"));
    // Clears the scale, so the code checked after the pick can only come from the list.
    click(&form, CDlgTaglia::IDC_TAGLIA_DESELEZ_SCALATAGLIE);
    EXPECT_EQ(edit(&form, CDlgTaglia::IDC_TAGLIA_DESCRIZIONE_SCALATAGLIE)->text(), QString());
    whenShown<CDlgListaScaleTaglie>([](CDlgListaScaleTaglie* list) {
        list->List().SelectItem(0, true);
        click(list, IDOK);
    });
    click(&form, CDlgTaglia::IDC_TAGLIA_SELEZ_SCALATAGLIE);
    EXPECT_EQ(edit(&form, CDlgTaglia::IDC_TAGLIA_ID_SCALATAGLIE)->text(), QString("IT"));
    click(&form, IDOK);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(rows("SELECT ID, ID_SCALA_TAGLIA FROM TAGLIA"),
              QStringList({QString("42") + QChar(0xBD) + "|IT"}));
}

TEST_F(SizeScales, SizeListFilteredOnAScale) {
    scale("A", {"42"});
    scale("B", {"38"});
    CDlgListaTaglie list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    EXPECT_EQ(column(list.List(), 0), QStringList({"38", "42"}));
    whenShown<CDlgListaScaleTaglie>([](CDlgListaScaleTaglie* scales) {
        scales->List().SelectItem(0, true); // SCALA A
        click(scales, IDOK);
    });
    click(&list, CDlgListaTaglie::IDC_LISTAGLIA_SELEZ);
    EXPECT_EQ(edit(&list, CDlgListaTaglie::IDC_LISTAGLIA_SCALATAGLIE)->text(), QString("SCALA A"));
    EXPECT_EQ(column(list.List(), 0), QStringList({"42"}));

    // A new size starts in the filter's scale and is shown first; one of scale B is not shown.
    const struct {
        const char* size;
        // Null keeps the scale the form proposes, which is the filter's A.
        const char* scale;
        // After the first case 44 stands above 42 although it sorts after it. The second case
        // expects the same rows, because 40 is saved under B, outside the filter.
        QStringList shown;
    } cases[] = {{"44", nullptr, {"44", "42"}}, {"40", "B", {"44", "42"}}};
    for (const auto& c : cases) {
        whenShown<CDlgTaglia>([&c](CDlgTaglia* form) {
            EXPECT_EQ(edit(form, CDlgTaglia::IDC_TAGLIA_ID_SCALATAGLIE)->text(), QString("A"));
            edit(form, CDlgTaglia::IDC_TAGLIA_ID)->setText(c.size);
            if (c.scale)
                edit(form, CDlgTaglia::IDC_TAGLIA_ID_SCALATAGLIE)->setText(c.scale);
            click(form, IDOK);
        });
        click(&list, CDorvoListDialogCore::IDC_NEW);
        EXPECT_EQ(column(list.List(), 0), c.shown) << c.size;
    }
    // Size 40 is stored under B even though the filtered list did not show it.
    EXPECT_EQ(rows("SELECT ID || ID_SCALA_TAGLIA FROM TAGLIA ORDER BY 1"),
              QStringList({"38B", "40B", "42A", "44A"}));

    // Moved to scale B, the size keeps its row until the next load.
    list.List().UnselectAllItems();
    // The list reads 44, 42 at this point, so row 1 is size 42.
    list.List().SelectItem(1, true);
    whenShown<CDlgTaglia>([](CDlgTaglia* form) {
        edit(form, CDlgTaglia::IDC_TAGLIA_ID_SCALATAGLIE)->setText("B");
        click(form, IDOK);
    });
    click(&list, CDorvoListDialogCore::IDC_UPDATE);
    // Column 1 holds the scale: both rows still read A while the table already has B for size 42.
    EXPECT_EQ(column(list.List(), 1), QStringList({"A", "A"}));
    EXPECT_EQ(rows("SELECT ID_SCALA_TAGLIA FROM TAGLIA WHERE ID = '42'"), QStringList({"B"}));

    // "X" loads again only when a filter was set.
    click(&list, CDlgListaTaglie::IDC_LISTAGLIA_DESELEZ);
    EXPECT_EQ(column(list.List(), 0), QStringList({"38", "40", "42", "44"}));
    // Inserted behind the list's back: a reload would show five rows, so a count of four after the
    // second click proves that none took place.
    sql("INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('50', 'A')");
    click(&list, CDlgListaTaglie::IDC_LISTAGLIA_DESELEZ);
    EXPECT_EQ(list.List().GetItemCount(), 4);

    list.List().UnselectAllItems();
    list.List().SelectItem(0, true);
    m_boxes.Answer(IDNO);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    // With no filter, row 0 is 38 of scale B. The message names size and scale together, and after
    // No the table keeps its five rows, the unseen 50 included.
    EXPECT_EQ(m_boxes.LastText(), QString("Eliminare l'elemento: 38 B?"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TAGLIA"), QStringList({"5"}));
}

// Codes not in upper case (as an imported file stores them): the upper-case edits show them
// in capitals, the size and scale forms read and write the row by the key as stored.
TEST_F(SizeScales, ASizeOfALowerCaseScaleOpensChangesAndSaves) {
    scale("a b", {"xs", "42"});
    CDlgListaTaglie list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    ASSERT_EQ(column(list.List(), 0), QStringList({"42", "xs"}));
    // The first case changes the size by adding ½; the second presses OK with nothing changed,
    // where "xs" is shown as "XS" but must not be rewritten in capitals.
    const struct {
        int row;
        bool half;
        const char* shown;
    } cases[] = {{0, true, "42"}, {1, false, "XS"}};
    for (const auto& c : cases) {
        list.List().UnselectAllItems();
        list.List().SelectItem(c.row, true);
        // The checks inside the handler would be skipped in silence if the form never opened; this
        // flag makes that a failure.
        bool opened = false;
        whenShown<CDlgTaglia>([&](CDlgTaglia* form) {
            opened = true;
            EXPECT_EQ(edit(form, CDlgTaglia::IDC_TAGLIA_ID)->text(), QString(c.shown));
            EXPECT_EQ(edit(form, CDlgTaglia::IDC_TAGLIA_ID_SCALATAGLIE)->text(), QString("A B"));
            // The description is shown as stored, in mixed case; only the two codes appear in
            // capitals.
            EXPECT_EQ(edit(form, CDlgTaglia::IDC_TAGLIA_DESCRIZIONE_SCALATAGLIE)->text(), QString("SCALA a b"));
            if (c.half)
                click(form, CDlgTaglia::IDC_TAGLIA_AGGIUNGI_UNMEZZO);
            click(form, IDOK);
            EXPECT_FALSE(form->isVisible()) << m_boxes.LastText().toStdString();
        });
        click(&list, CDorvoListDialogCore::IDC_UPDATE);
        EXPECT_TRUE(opened) << c.row;
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    }
    // The changed size keeps scale "a b", and "xs" keeps its lower case, although the form
    // displayed "A B" and "XS".
    EXPECT_EQ(rows("SELECT ID || '|' || ID_SCALA_TAGLIA FROM TAGLIA ORDER BY 1"),
              QStringList({QString("42") + QChar(0xBD) + "|a b", "xs|a b"}));

    // The scale's own form: modified, it rewrites the scale under its code, not under "A B".
    CDlgScalaTaglie form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetId("a b");
    form.show();
    EXPECT_EQ(edit(&form, CDlgScalaTaglie::IDC_SCALATAGLIE_ID)->text(), QString("A B"));
    // A new size has no stored row to take its scale from, so it shows which key the form writes:
    // "a b", not the "A B" in its edit.
    addSize(form, "M");
    click(&form, IDOK);
    EXPECT_FALSE(form.isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT ID FROM SCALA_TAGLIA"), QStringList({"a b"}));
    EXPECT_EQ(rows("SELECT ID || '|' || ID_SCALA_TAGLIA FROM TAGLIA ORDER BY 1"),
              QStringList({QString("42") + QChar(0xBD) + "|a b", "M|a b", "xs|a b"}));
}

TEST_F(SizeScales, DeletingASizeOrScaleThatGarmentsNameIsRefusedWithItsTable) {
    scale("IT", {"44"});
    sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('GONNA', 'Gonna')");
    sql("INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('NERO', 'Nero')");
    sql("INSERT INTO CAPO (ID_ARTICOLO, ID_SCALA_TAGLIA, ID_TAGLIA, ID_COLORE) VALUES ('GONNA', 'IT', '44', "
        "'NERO')");
    CDlgListaTaglie sizes(nullptr, &db());
    sizes.SetOperation(eOperationList);
    sizes.show();
    sizes.List().SelectItem(0, true);
    // Yes gets past the confirmation, so the last box is the refusal caused by the garment, not
    // the question.
    m_boxes.Answer(IDYES);
    click(&sizes, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_TRUE(m_boxes.LastText().contains("usat")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(sizes.List().GetItemCount(), 1);

    CDlgListaScaleTaglie scales(nullptr, &db());
    scales.SetOperation(eOperationList);
    scales.show();
    scales.List().SelectItem(0, true);
    // Without this, the text left by the refused size could satisfy the check on the scale.
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    click(&scales, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_TRUE(m_boxes.LastText().contains("usat")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(scales.List().GetItemCount(), 1);
    // The size must also survive the attempt on its scale, still linked to IT.
    EXPECT_EQ(rows("SELECT ID || ID_SCALA_TAGLIA FROM TAGLIA"), QStringList({"44IT"}));
}
