// The streets as the user reaches them: the list's filters (use, zone, streets without a zone,
// town, a name typed with "'", "%" and "_", two streets of one name in two zones each), the
// form (its checks in order, the zones added from the zone list, the save of its zones, a town
// gone meanwhile), the list after a new or changed street, and the bulk assignments and
// deletes, all or nothing.
#include "StreetFixture.h"

#include "advertising/zones/CDlgListaVie.h"
#include "advertising/zones/CDlgListaZone.h"
#include "advertising/zones/CDlgVia.h"
#include "controls/CExtComboBox.h"

#include <QCheckBox>
#include <QPushButton>
#include <algorithm>
#include <memory>

namespace streets_test {

using L = CDlgListaVie;

class Streets : public StreetFixture {
protected:
    void SetUp() override {
        StreetFixture::SetUp();
        street(1, "VIA ROMA", 7, 1, {1, 2});
        street(2, "VIA ROMA", 8, 1, {1, 3});
        street(3, "VIA DELL'ORTO", 7, 1, {});
        street(4, "VIA 100% VERDE", 7, 0, {2});
        street(5, "VIA A_B", 8, 1, {3});
        street(6, "VIA AXB", 8, 1, {3});
        street(8, "VIA 1000 VERDE", 7, 1, {2});
    }
    std::unique_ptr<L> open(long zone = -2) {
        auto list = std::make_unique<L>(nullptr, &db());
        list->SetOperation(eOperationList);
        if (zone != -2)
            list->SetIdZona(zone);
        list->show();
        list->List().EnsureAllRows();
        return list;
    }
    // The keys of the rows, sorted; each street must come once.
    static QList<long> keys(L* list) {
        list->List().EnsureAllRows();
        QList<long> out;
        for (int r = 0; r < list->List().GetItemCount(); ++r)
            out << long(list->List().GetItemData(r, L::COL_DESCRIZIONE));
        std::sort(out.begin(), out.end());
        return out;
    }
    static int rowOf(L* list, long id) {
        for (int r = 0; r < list->List().GetItemCount(); ++r)
            if (long(list->List().GetItemData(r, L::COL_DESCRIZIONE)) == id)
                return r;
        return -1;
    }
    static void selectKeys(L* list, std::initializer_list<long> ids) {
        list->List().UnselectAllItems();
        for (long id : ids)
            list->List().SelectItem(rowOf(list, id), false);
    }
    static void chooseCombo(CExtComboBox* combo, const QString& text) {
        const int i = combo->FindStringExact(-1, text);
        ASSERT_GE(i, 0) << text.toStdString();
        combo->SetCurSel(i);
        emit combo->activated(i);
    }
};

TEST_F(Streets, FiltersTable) {
    const struct Case {
        const char* use;
        const char* zone;
        long town;
        const char* name;
        QList<long> expected;
    } cases[] = {
        {"** Vie in uso **", "** Tutte **", -1, "", {1, 2, 3, 5, 6, 8}},
        {"** Vie non in uso **", "** Tutte **", -1, "", {4}},
        {"** Tutte le vie **", "** Tutte **", -1, "", {1, 2, 3, 4, 5, 6, 8}},
        {"** Tutte le vie **", "** Non assegnate **", -1, "", {3}},
        {"** Tutte le vie **", "NORD", -1, "", {1, 4, 8}},
        {"** Tutte le vie **", "CENTRO", -1, "", {1, 2}},
        {"** Tutte le vie **", "** Tutte **", 8, "", {2, 5, 6}},
        {"** Tutte le vie **", "** Tutte **", -1, "dell'orto", {3}},
        {"** Tutte le vie **", "** Tutte **", -1, "100%", {4}},
        {"** Tutte le vie **", "** Tutte **", -1, "a_b", {5}},
        {"** Vie in uso **", "SUD", 8, "via", {2, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.use) + " " + c.zone + " " + std::to_string(c.town) + " " + c.name);
        auto list = open();
        EXPECT_EQ(list->ComboInUso()->currentText(), QString("** Vie in uso **"));
        EXPECT_EQ(list->ComboZona()->currentText(), QString("** Tutte **"));
        EXPECT_EQ(list->ComboZona()->GetItemData(1), DWORD(0));
        chooseCombo(list->ComboInUso(), c.use);
        chooseCombo(list->ComboZona(), c.zone);
        if (c.town > 0) {
            pickPostalZone(c.town);
            click(list.get(), L::IDC_LV_SELEZ_ZONAPOSTALE);
            EXPECT_EQ(list->EditZonaPostale()->text(), QString("Malgrate (LC) - 23864"));
        }
        typeInto(list->EditDescrizione(), c.name);
        click(list.get(), L::IDC_LV_DESCRIZIONE_APPLICA);
        EXPECT_EQ(keys(list.get()), c.expected);
    }
    // Streets not in use stand out; the town is the second column.
    auto list = open();
    chooseCombo(list->ComboInUso(), "** Tutte le vie **");
    EXPECT_EQ(list->List().GetItemBkColor(rowOf(list.get(), 4), 0), L::ALERT_COLOR);
    EXPECT_EQ(list->List().GetItemBkColor(rowOf(list.get(), 3), 0), CLR_NONE);
    EXPECT_EQ(list->List().GetItemText(rowOf(list.get(), 2), L::COL_LOCALITA), QString("Malgrate"));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// The form's checks in order, each with its field focused; no zone asks first, and No goes
// back to "Aggiungi [F2]".
TEST_F(Streets, FormChecksInOrder) {
    CDlgVia form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    form.activateWindow();
    EXPECT_EQ(form.windowTitle(), QString("Inserisci via"));
    EXPECT_TRUE(form.CheckInUso()->isChecked());
    click(&form, IDOK);
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nInserire la descrizione della via."));
    EXPECT_EQ(form.focusWidget(), form.EditDescrizione());
    typeInto(form.EditDescrizione(), "VIA NUOVA");
    click(&form, IDOK);
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nInserire la località in cui la via è situata."));
    EXPECT_EQ(form.focusWidget(), form.BottoneSelezZonaPostale());
    pickPostalZone(7);
    click(&form, CDlgVia::IDC_VIA_SELEZ_ZONAPOSTALE);
    EXPECT_EQ(form.EditZonaPostale()->text(), QString("Lecco (LC) - 23900"));
    m_boxes.Answer(IDNO);
    click(&form, IDOK);
    EXPECT_TRUE(m_boxes.LastText().startsWith("ATTENZIONE!\n\nLa via attualmente non è associata ad alcuna zona"));
    EXPECT_EQ(m_boxes.Requests().last().type, UINT(MB_YESNO | MB_ICONINFORMATION | MB_DEFBUTTON2));
    EXPECT_EQ(form.focusWidget(), form.BottoneAggiungi());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM VIA WHERE DESCRIZIONE = 'VIA NUOVA'"), 0);
    m_boxes.Answer(IDYES);
    click(&form, IDOK);
    EXPECT_EQ(form.result(), IDOK) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT DESCRIZIONE, ID_ZONA_POSTALE, F_IN_USO FROM VIA WHERE ID = %1")
                       .arg(form.GetId())),
              QStringList{"VIA NUOVA|7|1"});
    EXPECT_TRUE(zonesOf(form.GetId()).isEmpty());
}

// Zones added from the zone list (several at once, one already there skipped), one removed;
// OK writes the street's zone links as listed.
TEST_F(Streets, FormRewritesTheZonesOfTheStreet) {
    CDlgVia form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetId(1);
    form.show();
    EXPECT_EQ(column(form.ListaZone(), 0), QStringList({"CENTRO", "NORD"}));
    EXPECT_EQ(form.EditZonaPostale()->text(), QString("Lecco (LC) - 23900"));
    whenShown<CDlgListaZone>([](CDlgListaZone* zones) {
        EXPECT_EQ(zones->windowTitle(), QString("Selezionare almeno una zona"));
        zones->List().SelectItem(1, false);
        zones->List().SelectItem(2, false);
        zones->OnOK();
    });
    QTest::keyClick(&form, Qt::Key_F2);
    EXPECT_EQ(column(form.ListaZone(), 0), QStringList({"CENTRO", "NORD", "SUD"}));
    form.ListaZone().UnselectAllItems();
    form.ListaZone().SelectItem(0, false);
    m_boxes.Answer(IDYES);
    QTest::keyClick(&form, Qt::Key_F6);
    EXPECT_EQ(m_boxes.LastText(), QString("Eliminare le zone selezionate dalla via corrente?"));
    EXPECT_EQ(zonesOf(1), QStringList({"1", "2"})) << "nothing written before OK";
    form.CheckInUso()->setChecked(false);
    click(&form, IDOK);
    EXPECT_EQ(form.result(), IDOK);
    EXPECT_EQ(zonesOf(1), QStringList({"2", "3"}));
    EXPECT_EQ(count("SELECT F_IN_USO FROM VIA WHERE ID = 1"), 0);
}

// A town deleted meanwhile: the form says so and asks for the town on OK.
TEST_F(Streets, FormWithATownGoneMeanwhile) {
    sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (9, 'Valmadrera', '23868', 97)");
    street(20, "VIA LAGO", 9, 1, {1});
    sql("DELETE FROM VIA_ZONA WHERE ID_VIA = 20");
    sql("UPDATE VIA SET ID_ZONA_POSTALE = NULL WHERE ID = 20");
    sql("DELETE FROM ZONA_POSTALE WHERE ID = 9");
    CDlgVia form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.SetIdZonaPostale(9);
    form.SetIdZona(3);
    form.SetDescrizione("VIA LAGO");
    form.show();
    EXPECT_EQ(m_boxes.LastText(), QString("Località inesistente."));
    EXPECT_TRUE(form.EditZonaPostale()->text().isEmpty());
    EXPECT_EQ(column(form.ListaZone(), 0), QStringList{"SUD"}) << "the preset zone comes first";
    EXPECT_EQ(form.EditDescrizione()->text(), QString("VIA LAGO"));
    click(&form, IDOK);
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nInserire la località in cui la via è situata."));
    EXPECT_TRUE(form.isVisible());
}

// After a new or a changed street, the list keeps it by the rule of its load: the name
// contains the filter in any case, and town, use and zone match; its row is refreshed (its
// colour too) or removed.
TEST_F(Streets, ListAfterNewAndModify) {
    auto list = open(2);
    typeInto(list->EditDescrizione(), "verde");
    click(list.get(), L::IDC_LV_DESCRIZIONE_APPLICA);
    ASSERT_EQ(keys(list.get()), QList<long>({8}));

    // New: the presets are the filters; a name containing the filter in another case stays.
    whenShown<CDlgVia>([this](CDlgVia* form) {
        EXPECT_EQ(form->EditDescrizione()->text(), QString("verde"));
        EXPECT_EQ(column(form->ListaZone(), 0), QStringList{"NORD"});
        typeInto(form->EditDescrizione(), "VICOLO VERDE");
        pickPostalZone(7);
        click(form, CDlgVia::IDC_VIA_SELEZ_ZONAPOSTALE);
        click(form, IDOK);
        mustBeClosed(form);
    });
    click(list.get(), CDorvoListDialogCore::IDC_NEW);
    ASSERT_EQ(list->List().GetItemCount(), 2);
    EXPECT_EQ(list->List().GetItemText(1, 0), QString("VICOLO VERDE"));
    EXPECT_TRUE(list->List().IsItemSelected(1));

    // Modify: not in use any more (the list shows those in use) removes the row.
    selectKeys(list.get(), {8});
    whenShown<CDlgVia>([](CDlgVia* form) {
        form->CheckInUso()->setChecked(false);
        click(form, IDOK);
        mustBeClosed(form);
    });
    click(list.get(), CDorvoListDialogCore::IDC_UPDATE);
    EXPECT_EQ(column(list->List(), 0), QStringList{"VICOLO VERDE"});

    // Shown with every street: the same change colours the row, and back.
    chooseCombo(list->ComboInUso(), "** Tutte le vie **");
    const int row = rowOf(list.get(), 8);
    ASSERT_GE(row, 0);
    EXPECT_EQ(list->List().GetItemBkColor(row, 0), L::ALERT_COLOR);
    selectKeys(list.get(), {8});
    whenShown<CDlgVia>([](CDlgVia* form) {
        form->CheckInUso()->setChecked(true);
        typeInto(form->EditDescrizione(), "VIA 1000 VERDE BIS");
        click(form, IDOK);
        mustBeClosed(form);
    });
    click(list.get(), CDorvoListDialogCore::IDC_UPDATE);
    EXPECT_EQ(list->List().GetItemText(row, 0), QString("VIA 1000 VERDE BIS"));
    EXPECT_EQ(list->List().GetItemBkColor(row, 0), CLR_NONE);

    // Taken out of the zone of the filter: removed.
    selectKeys(list.get(), {8});
    whenShown<CDlgVia>([this](CDlgVia* form) {
        form->ListaZone().SelectItem(0, false);
        m_boxes.Answer(IDYES); // the zone goes
        m_boxes.Answer(IDYES); // the street stays without zones
        click(form, CDlgVia::IDC_VIA_DISSOCIA_ZONA);
        click(form, IDOK);
        mustBeClosed(form);
    });
    click(list.get(), CDorvoListDialogCore::IDC_UPDATE);
    EXPECT_EQ(column(list->List(), 0), QStringList({"VIA 100% VERDE", "VICOLO VERDE"}));
    EXPECT_TRUE(zonesOf(8).isEmpty());
}

// A zone for three streets (one in it already); a refusal in the middle (a street deleted
// meanwhile) leaves all three as they were. The same for the town.
TEST_F(Streets, BulkAssignmentsAllOrNothing) {
    auto list = open();
    selectKeys(list.get(), {1, 3, 5});
    chooseWhenShown<CDlgListaZone>("NORD");
    click(list.get(), L::IDC_LV_ASSIGN_ZONA);
    EXPECT_EQ(m_boxes.LastText(), QString("L'operazione richiesta è stata completata"));
    EXPECT_EQ(zonesOf(1), QStringList({"1", "2"}));
    EXPECT_EQ(zonesOf(3), QStringList{"2"});
    EXPECT_EQ(zonesOf(5), QStringList({"2", "3"}));

    pickPostalZone(8);
    click(list.get(), L::IDC_LV_ASSIGN_ZONAPOSTALE);
    EXPECT_EQ(m_boxes.LastText(), QString("L'operazione richiesta è stata completata"));
    EXPECT_EQ(rows("SELECT ID_ZONA_POSTALE FROM VIA WHERE ID IN (1, 3, 5) ORDER BY ID"),
              QStringList({"8", "8", "8"}));

    // Street 3 goes behind the list's back: the zone cannot be given to it.
    sql("DELETE FROM VIA WHERE ID = 3");
    m_boxes.Clear();
    chooseWhenShown<CDlgListaZone>("SUD");
    click(list.get(), L::IDC_LV_ASSIGN_ZONA);
    EXPECT_NE(m_boxes.LastText(), QString("L'operazione richiesta è stata completata"));
    EXPECT_EQ(zonesOf(1), QStringList({"1", "2"}));
    EXPECT_EQ(zonesOf(5), QStringList({"2", "3"}));

    // Nothing selected: the list asks for a selection first.
    list->List().UnselectAllItems();
    m_boxes.Clear();
    click(list.get(), L::IDC_LV_ASSIGN_ZONA);
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.Requests().last().type & MB_ICONMASK, UINT(MB_ICONINFORMATION));
}

// Deleting every street shown, one of which a campaign's distribution names: nothing is
// deleted; without it, all go with their zone links.
TEST_F(Streets, DeleteAllShownIsAllOrNothing) {
    sql("INSERT INTO CAMPAGNA (ID, DESCRIZIONE) VALUES (60, 'ESTATE')");
    sql("INSERT INTO DISTRIBUZIONE (ID_CAMPAGNA, ID_ZONA, ID_VIA) VALUES (60, 3, 6)");
    auto list = open(3);
    ASSERT_EQ(keys(list.get()), QList<long>({2, 5, 6}));
    list->List().UnselectAllItems();
    m_boxes.Answer(IDYES);
    click(list.get(), CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(m_boxes.Requests().at(0).text,
              QString("Non è stato selezionato nessun elemento dalla lista.\nEliminare tutte le vie correnti?"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM VIA WHERE ID IN (2, 5, 6)"), 3);
    EXPECT_EQ(list->List().GetItemCount(), 3);
    EXPECT_FALSE(m_boxes.LastText().contains("FOREIGN")) << m_boxes.LastText().toStdString();

    selectKeys(list.get(), {2, 5});
    m_boxes.Answer(IDYES);
    click(list.get(), CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VIA WHERE ID IN (2, 5)"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VIA_ZONA WHERE ID_VIA IN (2, 5)"), 0);
    EXPECT_EQ(keys(list.get()), QList<long>({6}));
}

} // namespace streets_test
