// The zone records the campaign and its itineraries exchange, and the dialog that gives a zone
// of a campaign its collaborator and day.
#include "CampaignFixture.h"

#include "advertising/campaigns/CDlgCampagnaCollaboratoreZona.h"
#include "advertising/campaigns/CZonaItinerarioAssegnata.h"
#include "controls/CDateTimeCtrlVuoto.h"
#include "controls/CExtComboBox.h"

#include <QCheckBox>
#include <QList>
#include <functional>
#include <memory>

namespace campaign_zone_dialogs_test {

// Checks the zone record as a plain value, new and copied, then runs the collaborator dialog
// through a table of cases. A case passes its campaign, zone, collaborator and day through the
// setters, shows the dialog, compares its boxes, runs an optional command, presses OK and reads
// the outcome through the getters. The setters come before the showing because the boxes are
// compared right after it. The cases share one database, so a row inserted by one is still there
// for the next unless it is deleted.
TEST(CampaignZoneRecords, DefaultsAndCopiesKeepEveryField) {
    const CZonaItinerarioAssegnata vuota;
    EXPECT_EQ(vuota.m_lIdZona, -1);
    EXPECT_EQ(vuota.m_lIdVia, -1);
    EXPECT_EQ(vuota.m_lPosizione, 0);
    EXPECT_EQ(vuota.m_lConteggioItinerari, 0);
    EXPECT_FALSE(vuota.m_bCompletata);
    EXPECT_TRUE(vuota.m_strDescrizione.isEmpty() && vuota.m_strVia.isEmpty() && vuota.m_strNote.isEmpty());

    CZonaItinerarioAssegnata z;
    z.m_lIdZona = 4;
    z.m_strDescrizione = "OVEST";
    z.m_lConteggioItinerari = 3;
    z.m_bCompletata = true;
    z.m_lPosizione = 2;
    z.m_lIdVia = 12;
    z.m_strVia = "VIA PO";
    z.m_strNote = "citofoni";
    // The list starts with two default records and only the second is overwritten, so this covers
    // assignment into a list as well as the copy construction below. The first must still hold -1
    // at the end, which shows that the elements share nothing.
    QList<CZonaItinerarioAssegnata> zone(2);
    zone[1] = z;
    const CZonaItinerarioAssegnata copia(zone.at(1));
    for (const CZonaItinerarioAssegnata& c : {zone.at(1), copia}) {
        EXPECT_EQ(c.m_lIdZona, 4);
        EXPECT_EQ(c.m_strDescrizione, QString("OVEST"));
        EXPECT_EQ(c.m_lConteggioItinerari, 3);
        EXPECT_TRUE(c.m_bCompletata);
        EXPECT_EQ(c.m_lPosizione, 2);
        EXPECT_EQ(c.m_lIdVia, 12);
        EXPECT_EQ(c.m_strVia, QString("VIA PO"));
        EXPECT_EQ(c.m_strNote, QString("citofoni"));
    }
    EXPECT_EQ(zone.at(0).m_lIdZona, -1);
}

using D = CDlgCampagnaCollaboratoreZona;

class CampaignZoneCollaborator : public CampaignFixture {};

// What the dialog opens with, what a command does, and what OK hands back.
TEST_F(CampaignZoneCollaborator, OpensChoosesAndHandsBack) {
    const struct {
        const char* name;
        long campaign;
        long collaborator;           // handed in
        std::function<void(D*)> act; // before OK
        const char* shown;           // the combo's text at the opening
        long expectedId;             // after OK
        const char* expectedName;
        bool dayKept; // the day handed in comes back (else none)
        const char* campaignBox;
    } cases[] = {
        {"none", 5, -1, nullptr, "*** Nessun collaboratore ***", -1, "", true, "VOLANTINI PRIMAVERA"},
        {"existing", 5, 21, nullptr, "Bianchi Luca", 21, "Bianchi Luca", true, "VOLANTINI PRIMAVERA"},
        {"vanished", 5, 99, nullptr, "*** Nessun collaboratore ***", -1, "", true, "VOLANTINI PRIMAVERA"},
        {"chosen in the list", 5, -1,
         [](D* dlg) {
             // The pick of 20 is arranged before the click, so that it is in place when the
             // command runs.
             pickCollaborator(20);
             click(dlg, D::IDC_CCZ_SELEZ);
         },
         "*** Nessun collaboratore ***", 20, "Rossi Anna", true, "VOLANTINI PRIMAVERA"},
        {"X", 5, 21, [](D* dlg) { click(dlg, D::IDC_CCZ_DESELEZ); }, "Bianchi Luca", -1, "", true,
         "VOLANTINI PRIMAVERA"},
        {"R keeps the choice and lists the newcomer", 5, 21,
         [this](D* dlg) {
             // The row is inserted while the dialog is already open, so the combo can list it only
             // by reading the table again.
             sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (22, 'Alberti', 'Carlo')");
             click(dlg, D::IDC_CCZ_RICARICA);
             // Four entries are the one for no collaborator plus 20, 21 and 22. Alberti is
             // expected at index 1 although 22 is the highest ID, so the position does not follow
             // the ID.
             EXPECT_EQ(dlg->ComboCollaboratore()->GetCount(), 4);
             QString text;
             dlg->ComboCollaboratore()->GetLBText(1, text);
             EXPECT_EQ(text, QString("Alberti Carlo"));
         },
         "Bianchi Luca", 21, "Bianchi Luca", true, "VOLANTINI PRIMAVERA"},
        {"date cleared", 5, 20, [](D* dlg) { dlg->Data()->CheckBox()->click(); }, "Rossi Anna", 20,
         "Rossi Anna", false, "VOLANTINI PRIMAVERA"},
        {"campaign not stored yet", -1, 20, nullptr, "Rossi Anna", 20, "Rossi Anna", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the collaborator the reload case inserts, before the dialog is built, so that a
        // later case does not start with it. When the row is absent the statement deletes nothing.
        sql("DELETE FROM COLLABORATORE WHERE ID = 22");
        D dlg(nullptr, &db());
        dlg.SetOperation(eOperationModify);
        dlg.SetIdCampagna(c.campaign);
        dlg.SetIdZona(2);
        dlg.SetIdCollaboratore(c.collaborator);
        dlg.SetData(COleDateTime(2026, 3, 2, 0, 0, 0));
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), QString("Modifica campagna/zona/collaboratore"));
        // This is the text before the command runs, so the X case still expects Bianchi Luca here
        // and -1 only after OK. An ID without a row, 99, shows the same text as -1 and is handed
        // back as -1, not as 99.
        EXPECT_EQ(dlg.ComboCollaboratore()->currentText(), QString(c.shown));
        EXPECT_EQ(dlg.EditCampagna()->text(), QString(c.campaignBox));
        EXPECT_EQ(dlg.EditZona()->text(), QString("NORD"));
        // Cases without a command hold an empty function, and calling one would throw
        // std::bad_function_call.
        if (c.act)
            c.act(&dlg);
        click(&dlg, IDOK);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.GetIdCollaboratore(), c.expectedId);
        EXPECT_EQ(dlg.GetCollaboratore(), QString(c.expectedName));
        // Both sides are booleans: a cleared date must come back with a status other than valid, a
        // kept one as valid. The day itself is compared only in the second case, since a date that
        // is not valid has no day to read.
        EXPECT_EQ(dlg.GetData().GetStatus() == COleDateTime::valid, c.dayKept);
        if (c.dayKept) {
            EXPECT_EQ(dlg.GetData().ToQDateTime().date(), QDate(2026, 3, 2));
        }
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

} // namespace campaign_zone_dialogs_test
