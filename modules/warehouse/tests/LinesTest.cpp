// Fashion lines: the form's mark-up and supplier (typed or picked among the suppliers), the
// list's supplier filter and its rows.
#include "warehouse/fashion/CDlgLinea.h"
#include "warehouse/fashion/CDlgListaLinee.h"

#include "RefTableFixture.h"
#include "partners/partners/CAziendeTreeCtrl.h"
#include "partners/partners/CDlgSelezioneAzienda.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Both suppliers carry relation type 2, the value the partner selection is checked against, and
// their initials S and T put them under different letters of the partner tree. Every case opens
// real windows on the fixture's database and checks the list as well as the stored rows.
class Lines : public RefTableFixture {
protected:
    void SetUp() override {
        RefTableFixture::SetUp();
        // Two decimals for prices make the list show a new line's mark-up with three: 12.5 is
        // listed as 12.500.
        sql("UPDATE CONFIGURAZIONE SET VALORE = '2' WHERE CHIAVE = 'precisione/prezzi'");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (901, 'SETA SPA', 2)");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (902, 'TELA SRL', 2)");
    }
    // The id must name a line edit of that form: for another kind of widget the cast gives null,
    // and the callers use the result at once.
    static QLineEdit* edit(QWidget* form, int id) {
        return qobject_cast<QLineEdit*>(CDialogItem::Find(form, id));
    }
    // Picks the partner in the partner selection, checking that it offers suppliers only.
    static void pickSupplier(char initial, long id) {
        // The handler has to be armed before the click that opens the selection, because that
        // click returns only after the dialog has been answered.
        whenShown<CDlgSelezioneAzienda>([initial, id](CDlgSelezioneAzienda* dlg) {
            EXPECT_EQ(dlg->GetClienteFornitore(), 2);
            CAziendeTreeCtrl* tree = dlg->GetTree();
            // The letters start at child 1 of the first root, so 'S' gives 18 + 1 = child 19. The
            // initial must be an upper-case letter from A to Z.
            QTreeWidgetItem* letter = tree->topLevelItem(0)->child(initial - 'A' + 1);
            tree->setCurrentItem(letter);
            // An id that is not under the letter leaves the letter itself current when OK is
            // given, so initial and id must belong together.
            for (int i = 0; i < letter->childCount(); ++i)
                if (tree->GetItemId(letter->child(i)) == DWORD(id))
                    tree->setCurrentItem(letter->child(i));
            dlg->OnOK();
        });
    }
};

} // namespace

TEST_F(Lines, MarkUpIsStoredInvariantAndListedAtOneDecimalMore) {
    CDlgListaLinee list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    whenShown<CDlgLinea>([](CDlgLinea* form) {
        // The apostrophe checks that the key survives the insert, the reload for Modify and the
        // selection as plain data.
        edit(form, CDlgLinea::IDC_LINEA_ID)->setText("PRIM'");
        edit(form, CDlgLinea::IDC_LINEA_DESCRIZIONE)->setText("PRIMAVERA");
        // Typed with a decimal comma, stored with a point whatever the form's notation.
        edit(form, CDlgLinea::IDC_LINEA_RICARICO)->setText("12,5");
        click(form, IDOK);
        EXPECT_FALSE(form->isVisible());
    });
    click(&list, CDorvoListDialogCore::IDC_NEW);
    // A supplier left blank is stored as NULL, not as 0 or -1.
    EXPECT_EQ(rows("SELECT ID, RICARICO, ID_FORNITORE FROM LINEA"), QStringList({"PRIM'|12.5|<null>"}));
    EXPECT_EQ(column(list.List(), 2), QStringList({"12.500"}));
    // Narrowing to 32 bits restores the sign: an id held as 0xFFFFFFFF reads as -1 here, where a
    // 64-bit long alone would give 4294967295.
    EXPECT_EQ(long(int32_t(list.List().GetItemData(0, 3))), -1);

    // Modify shows the mark-up as stored; Select gives no supplier.
    list.List().SelectItem(0, true);
    whenShown<CDlgLinea>([](CDlgLinea* form) {
        edit(form, CDlgLinea::IDC_LINEA_RICARICO)->setText("7,25");
        click(form, IDOK);
    });
    click(&list, CDorvoListDialogCore::IDC_UPDATE);
    // After Modify the row shows 7.25, without the padding to three decimals a new row gets.
    EXPECT_EQ(column(list.List(), 2), QStringList({"7.25"}));
    list.SetOperation(eOperationSelect);
    list.List().SelectItem(0, true);
    click(&list, IDOK);
    EXPECT_EQ(list.GetId(), QString("PRIM'"));
    EXPECT_EQ(list.GetIdFornitore(), -1);
}

// The supplier can be typed, cleared or picked; OK accepts a code only if a partner has it, and a
// refusal leaves the form open and the table empty.
TEST_F(Lines, TypedSupplierMustNameAPartner) {
    CDlgLinea form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    edit(&form, CDlgLinea::IDC_LINEA_ID)->setText("L1");
    QLineEdit* supplier = edit(&form, CDlgLinea::IDC_LINEA_ID_FORNITORE);
    supplier->setFocus();
    QTest::keyClicks(supplier, "12a");
    EXPECT_EQ(supplier->text(), QString("12")) << "digits only";
    // An unknown code leaves the description empty while typing; the message comes only with OK.
    supplier->setText("999");
    EXPECT_EQ(edit(&form, CDlgLinea::IDC_LINEA_DESC_FORNITORE)->text(), QString());
    click(&form, IDOK);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(m_boxes.LastText(), QString("Il fornitore con codice 999 non esiste."));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM LINEA"), QStringList({"0"}));
    supplier->setText("902");
    EXPECT_EQ(edit(&form, CDlgLinea::IDC_LINEA_DESC_FORNITORE)->text(), QString("TELA SRL"));
    // Clears 902 and its name first, so that the pick starts from an empty supplier.
    click(&form, CDlgLinea::IDC_LINEA_DESELEZ_FORNITORE);
    pickSupplier('S', 901);
    click(&form, CDlgLinea::IDC_LINEA_SELEZ_FORNITORE);
    EXPECT_EQ(supplier->text(), QString("901"));
    click(&form, IDOK);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(rows("SELECT ID, ID_FORNITORE FROM LINEA"), QStringList({"L1|901"}));
}

TEST_F(Lines, ListFilteredOnASupplier) {
    sql("INSERT INTO LINEA (ID, DESCRIZIONE, RICARICO, ID_FORNITORE) VALUES ('A', 'ALFA', '10', 901)");
    sql("INSERT INTO LINEA (ID, DESCRIZIONE, RICARICO, ID_FORNITORE) VALUES ('B', 'BETA', '20', 902)");
    CDlgListaLinee list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    EXPECT_EQ(column(list.List(), 3), QStringList({"SETA SPA", "TELA SRL"}));
    pickSupplier('S', 901);
    click(&list, CDlgListaLinee::IDC_LISTALINEE_SELEZ);
    EXPECT_EQ(edit(&list, CDlgListaLinee::IDC_LISTALINEE_FORNITORE)->text(), QString("SETA SPA"));
    EXPECT_EQ(column(list.List(), 0), QStringList({"A"}));

    // A new line starts with the filter's supplier; one moved to another supplier is stored
    // but not shown.
    const struct {
        // A null supplier keeps the one the form proposes, 901; "902" moves the new line out of
        // the filter.
        const char* id;
        const char* supplier;
        QStringList shown;
    } cases[] = {{"C", nullptr, {"C", "A"}}, {"D", "902", {"C", "A"}}};
    for (const auto& c : cases) {
        whenShown<CDlgLinea>([&c](CDlgLinea* form) {
            EXPECT_EQ(edit(form, CDlgLinea::IDC_LINEA_ID_FORNITORE)->text(), QString("901"));
            EXPECT_EQ(edit(form, CDlgLinea::IDC_LINEA_DESC_FORNITORE)->text(), QString("SETA SPA"));
            edit(form, CDlgLinea::IDC_LINEA_ID)->setText(c.id);
            edit(form, CDlgLinea::IDC_LINEA_DESCRIZIONE)->setText(QString(c.id) + c.id);
            if (c.supplier)
                edit(form, CDlgLinea::IDC_LINEA_ID_FORNITORE)->setText(c.supplier);
            click(form, IDOK);
        });
        click(&list, CDorvoListDialogCore::IDC_NEW);
        // C goes on top because it matches the filter; D changes nothing in the list.
        EXPECT_EQ(column(list.List(), 0), c.shown) << c.id;
    }
    // Read from the table, since the list cannot tell a line hidden by the filter from one never
    // stored.
    EXPECT_EQ(rows("SELECT ID || ':' || ID_FORNITORE FROM LINEA ORDER BY ID"),
              QStringList({"A:901", "B:902", "C:901", "D:902"}));

    // Moved in Modify, the row stays as it was until the next load.
    list.List().UnselectAllItems();
    // Row 1 is A, pushed down by C.
    list.List().SelectItem(1, true);
    whenShown<CDlgLinea>([](CDlgLinea* form) {
        edit(form, CDlgLinea::IDC_LINEA_ID_FORNITORE)->setText("902");
        edit(form, CDlgLinea::IDC_LINEA_DESCRIZIONE)->setText("NUOVA");
        click(form, IDOK);
    });
    click(&list, CDorvoListDialogCore::IDC_UPDATE);
    // Neither the new supplier nor the new description reaches the row: it still reads ALFA.
    EXPECT_EQ(column(list.List(), 1), QStringList({"CC", "ALFA"}));
    // Removing the filter reloads the list by description: BETA, CC, DD, NUOVA, which puts A last.
    click(&list, CDlgListaLinee::IDC_LISTALINEE_DESELEZ);
    EXPECT_EQ(column(list.List(), 0), QStringList({"B", "C", "D", "A"}));
}
