// The zones as the user reaches them: the list in its three operations (titles, several zones
// chosen in list order, OK without a choice, Annulla), the form (an empty description stored,
// a zone gone meanwhile), and the delete (refused for a zone a site or a campaign names,
// allowed with its street links).
#include "StreetFixture.h"

#include "advertising/zones/CDlgListaZone.h"
#include "advertising/zones/CDlgZona.h"
#include "dblib/CDBField.h"

#include <memory>

namespace zones_test {

using L = CDlgListaZone;

class Zones : public StreetFixture {
protected:
    std::unique_ptr<L> open(EDorvoWindowOperation operation) {
        auto list = std::make_unique<L>(nullptr, &db());
        list->SetOperation(operation);
        list->show();
        return list;
    }
    static void select(L* list, std::initializer_list<const char*> names) {
        list->List().UnselectAllItems();
        for (int r = 0; r < list->List().GetItemCount(); ++r)
            for (const char* n : names)
                if (list->List().GetItemText(r, 0) == QString(n))
                    list->List().SelectItem(r, false);
    }
};

TEST_F(Zones, TitlesAndTheChoiceOfOneOrSeveralZones) {
    const struct {
        EDorvoWindowOperation operation;
        const char* title;
    } cases[] = {{eOperationList, "Gestione zone"},
                 {eOperationSelect, "Selezionare una zona"},
                 {eOperationMultiSelect, "Selezionare almeno una zona"}};
    for (const auto& c : cases) {
        auto list = open(c.operation);
        EXPECT_EQ(list->windowTitle(), QString(c.title));
        EXPECT_EQ(column(list->List(), 0), QStringList({"CENTRO", "NORD", "SUD"}));
    }

    // Several zones: one map a row, in list order, whatever the order of the clicks.
    auto list = open(eOperationMultiSelect);
    click(list.get(), IDOK);
    EXPECT_TRUE(list->isVisible()) << "OK without a choice is refused";
    EXPECT_TRUE(list->GetMultiSelect().isEmpty());
    select(list.get(), {"SUD", "CENTRO", "NORD"});
    click(list.get(), IDOK);
    EXPECT_EQ(list->result(), IDOK);
    QStringList chosen;
    for (const L::CMapStringToField* row : list->GetMultiSelect())
        chosen << QString::number(row->value("id")->AsLong()) + "|" + row->value("descrizione")->AsString();
    EXPECT_EQ(chosen, QStringList({"1|CENTRO", "2|NORD", "3|SUD"}));

    // One zone: its key and description; Annulla leaves none.
    auto one = open(eOperationSelect);
    select(one.get(), {"NORD"});
    click(one.get(), IDOK);
    EXPECT_EQ(one->GetId(), 2);
    EXPECT_EQ(one->GetDescrizione(), QString("NORD"));
    auto cancelled = open(eOperationSelect);
    select(cancelled.get(), {"NORD"});
    click(cancelled.get(), IDCANCEL);
    EXPECT_EQ(cancelled->result(), IDCANCEL);
    EXPECT_EQ(cancelled->GetId(), -1);
}

// A zone with an empty description is stored and shown last until the next refresh; a zone
// modified after someone else deleted it says so and the form stays open.
TEST_F(Zones, FormStoresAnyDescriptionAndSaysWhenTheZoneIsGone) {
    auto list = open(eOperationList);
    whenShown<CDlgZona>([this](CDlgZona* form) {
        EXPECT_EQ(form->windowTitle(), QString("Inserisci zona"));
        click(form, IDOK);
        mustBeClosed(form);
    });
    click(list.get(), CDorvoListDialogCore::IDC_NEW);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZONA WHERE COALESCE(DESCRIZIONE, '') = ''"), 1);
    EXPECT_EQ(column(list->List(), 0), QStringList({"CENTRO", "NORD", "SUD", ""}));
    EXPECT_TRUE(list->List().IsItemSelected(3));

    select(list.get(), {"NORD"});
    whenShown<CDlgZona>([this](CDlgZona* form) {
        EXPECT_EQ(form->windowTitle(), QString("Modifica zona"));
        sql("DELETE FROM ZONA WHERE ID = 2");
        typeInto(form->EditDescrizione(), "NORD-EST");
        click(form, IDOK);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(m_boxes.LastText(),
                  QString("ATTENZIONE!!\n\nL'elemento che si sta modificando non è più presente nella base dati."));
        m_boxes.Answer(IDYES);
        click(form, IDCANCEL);
        mustBeClosed(form);
    });
    click(list.get(), CDorvoListDialogCore::IDC_UPDATE);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZONA WHERE DESCRIZIONE = 'NORD-EST'"), 0);
}

// Streets leave a deleted zone with it; a site or a campaign's distribution keeps its zone,
// the refusal told in Italian and nothing deleted.
TEST_F(Zones, DeleteRefusedWhileASiteOrACampaignNamesTheZone) {
    street(10, "VIA ROMA", 7, 1, {1, 2, 3});
    sql("INSERT INTO IMPIANTO (ID, CIMASA, ID_ZONA) VALUES (50, 'A1', 2)");
    sql("INSERT INTO CAMPAGNA (ID, DESCRIZIONE) VALUES (60, 'ESTATE')");
    sql("INSERT INTO DISTRIBUZIONE (ID_CAMPAGNA, ID_ZONA, ID_VIA) VALUES (60, 3, 10)");
    auto list = open(eOperationList);
    for (const char* used : {"NORD", "SUD"}) {
        select(list.get(), {used});
        m_boxes.Answer(IDYES);
        click(list.get(), CDorvoListDialogCore::IDC_DELETE);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ZONA"), 3) << used;
        EXPECT_FALSE(m_boxes.LastText().contains("violation")) << m_boxes.LastText().toStdString();
        EXPECT_TRUE(m_boxes.LastText().startsWith("La zona è usata da 1 ")) << m_boxes.LastText().toStdString();
    }
    EXPECT_EQ(list->List().GetItemCount(), 3);

    select(list.get(), {"CENTRO"});
    m_boxes.Answer(IDNO);
    click(list.get(), CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(m_boxes.LastText(), QString("Eliminare l'elemento selezionato?"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZONA"), 3);
    m_boxes.Answer(IDYES);
    click(list.get(), CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZONA WHERE ID = 1"), 0);
    EXPECT_EQ(zonesOf(10), QStringList({"2", "3"}));
    EXPECT_EQ(column(list->List(), 0), QStringList({"NORD", "SUD"}));
}

} // namespace zones_test
