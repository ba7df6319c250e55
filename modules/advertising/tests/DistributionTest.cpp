// "Gestione rapporti": the zones of a campaign with their state, the streets of the selected
// zone with their reports, and the report form of one street.
#include "CampaignFixture.h"

#include "advertising/campaigns/CDlgDistribuzione.h"
#include "advertising/campaigns/CDlgViaDistribuzione.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CDorvoListEditableCtrlComboBox.h"
#include "platform/testing/HangLimit.h"

#include <QApplication>
#include <QLineEdit>

namespace distribution_test {

using D = CDlgDistribuzione;
using V = CDlgViaDistribuzione;

// Campaign 5 of the campaigns' fixture (CENTRO completed with VIA PO and VIA ROMA, NORD with
// VIA MILANO, OVEST without streets), VIA PO reported in CENTRO; campaign 7 without zones.
class Distribution : public CampaignFixture {
protected:
    void SetUp() override {
        CampaignFixture::SetUp();
        sql("INSERT INTO DISTRIBUZIONE (ID_CAMPAGNA, ID_ZONA, ID_VIA, NOTE1, NOTE2) VALUES (5, 1, 12, "
            "'dal 10 al 20', NULL)");
        sql("INSERT INTO CAMPAGNA (ID, DESCRIZIONE, ID_SOGGETTO) VALUES (7, 'AUTUNNO', 6)");
    }
    // Each row of the list as its cells joined by "|".
    static QStringList shown(CDorvoListCtrl& list) {
        QStringList out;
        for (int r = 0; r < list.GetItemCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < list.GetColumnCount(); ++c)
                cells << list.GetItemText(r, c);
            out << cells.join('|');
        }
        return out;
    }
    static void settle() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // The state chosen in place in the zone's "Stato" cell.
    static void chooseState(D& dlg, int row, const char* state) {
        auto* combo =
            dynamic_cast<CDorvoListEditableCtrlComboBox*>(dlg.ListaZone().EditLabel(row, D::COL_ZONE_STATO));
        ASSERT_NE(combo, nullptr);
        const int item = combo->FindStringExact(-1, QString::fromLatin1(state));
        ASSERT_GE(item, 0) << state;
        combo->SetCurSel(item);
        combo->hidePopup();
        settle();
    }
    QStringList reports() {
        return rows("SELECT ID_CAMPAGNA, ID_ZONA, ID_VIA, NOTE1, NOTE2 FROM DISTRIBUZIONE ORDER BY 1, 2, 3");
    }
};

TEST_F(Distribution, TheViewListsEveryStreetOfTheCampaignsZones) {
    // Streets without a report are there too; VIA PO once, in CENTRO (SUD is no zone of 5).
    EXPECT_EQ(
        rows("SELECT CAMP_ID, CAMP_DESCRIZIONE, ZONA_ID, ZONA_DESCRIZIONE, ZONAPOS_ID, ZONAPOS_DESCRIZIONE, "
             "VIA_ID, VIA_DESCRIZIONE, NOTE1, NOTE2 FROM DISTRIBUZIONE_COMPLETA ORDER BY 1, 3, 7"),
        QStringList({"5|VOLANTINI PRIMAVERA|1|CENTRO|7|Lecco|10|VIA ROMA|<null>|<null>",
                     "5|VOLANTINI PRIMAVERA|1|CENTRO|7|Lecco|12|VIA PO|dal 10 al 20|<null>",
                     "5|VOLANTINI PRIMAVERA|2|NORD|7|Lecco|11|VIA MILANO|<null>|<null>"}));
}

// The opening selects the first zone and shows its streets only; another zone shows its own.
TEST_F(Distribution, TheStreetsFollowTheSelectedZone) {
    D dlg(nullptr, &db());
    dlg.SetIdCampagna(5);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QString("Gestione rapporti"));
    EXPECT_EQ(dlg.EditCampagna()->text(), QString("VOLANTINI PRIMAVERA"));
    EXPECT_EQ(dlg.EditSoggetto()->text(), QString("ROSSI SPA"));
    EXPECT_EQ(dlg.EditInfo1()->text(), QString("PIZZERIA"));
    EXPECT_EQ(dlg.GetIdSoggetto(), 6);
    CDorvoListEditableCtrl& zone = dlg.ListaZone();
    EXPECT_EQ(shown(zone), QStringList({"CENTRO|COMPLETATA", "NORD|NON COMPLETATA", "OVEST|NON COMPLETATA"}));
    for (int r = 0; r < zone.GetItemCount(); ++r) {
        SCOPED_TRACE(r);
        const int done = r == 0 ? 1 : 0;
        EXPECT_EQ(zone.GetItemData(r, D::COL_ZONE_ZONA), DWORD(QList<int>({1, 2, 4}).at(r)));
        EXPECT_EQ(zone.GetItemData(r, D::COL_ZONE_STATO), DWORD(done));
        EXPECT_EQ(zone.GetItemImage(r, D::COL_ZONE_STATO), done);
    }
    EXPECT_EQ(zone.GetSelectedRows(), QList<int>{0});
    EXPECT_EQ(dlg.GetIdZona(), 1);
    CDorvoListCtrl& vie = dlg.Lista();
    EXPECT_EQ(shown(vie), QStringList({"CENTRO|Lecco|VIA PO|dal 10 al 20|", "CENTRO|Lecco|VIA ROMA||"}));
    EXPECT_EQ(vie.GetItemData(0, D::COL_ZONA), 1u);
    EXPECT_EQ(vie.GetItemData(0, D::COL_LOCALITA), 7u);
    EXPECT_EQ(vie.GetItemData(0, D::COL_VIA), 12u);
    EXPECT_EQ(vie.GetItemData(1, D::COL_VIA), 10u);
    EXPECT_EQ(vie.GetSortedColumn(), int(D::COL_ZONA));

    const struct {
        int row;
        long zone;
        QStringList streets;
    } cases[] = {
        {1, 2, {"NORD|Lecco|VIA MILANO||"}},
        {2, 4, {}},
        {0, 1, {"CENTRO|Lecco|VIA PO|dal 10 al 20|", "CENTRO|Lecco|VIA ROMA||"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        zone.SelectItem(c.row, true);
        EXPECT_EQ(dlg.GetIdZona(), c.zone);
        EXPECT_EQ(shown(vie), c.streets);
    }

    // F5 ("Aggiorna [F5]") reads the streets again: a street added to the zone meanwhile shows.
    street(13, "VIA ADDA", 8, 1, {1});
    QTest::keyClick(&dlg, Qt::Key_F5);
    EXPECT_EQ(shown(vie), QStringList({"CENTRO|Lecco|VIA PO|dal 10 al 20|", "CENTRO|Lecco|VIA ROMA||",
                                       "CENTRO|Malgrate|VIA ADDA||"}));
    dlg.done(IDCANCEL);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// A campaign without zones, or no campaign at all, shows empty lists.
TEST_F(Distribution, ACampaignWithoutZonesShowsNoStreets) {
    const struct {
        long campaign;
        const char* description;
        const char* subject;
    } cases[] = {{7, "AUTUNNO", "ROSSI SPA"}, {99, "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.campaign);
        D dlg(nullptr, &db());
        dlg.SetIdCampagna(c.campaign);
        dlg.show();
        EXPECT_EQ(dlg.EditCampagna()->text(), QString(c.description));
        EXPECT_EQ(dlg.EditSoggetto()->text(), QString(c.subject));
        EXPECT_EQ(dlg.ListaZone().GetItemCount(), 0);
        EXPECT_EQ(dlg.Lista().GetItemCount(), 0);
        EXPECT_EQ(dlg.GetIdZona(), -1);
        // Nothing to report on.
        click(&dlg, D::IDC_DIST_UPDATE);
        ASSERT_EQ(m_boxes.Count(), 1);
        EXPECT_EQ(m_boxes.LastText(), QString("Selezionare prima un elemento dalla lista"));
        EXPECT_TRUE(m_boxes.Requests().last().type & MB_ICONINFORMATION);
        m_boxes.Clear();
        dlg.done(IDCANCEL);
    }
}

// The report of a street: texts typed create its row, changed ones rewrite it, both cleared
// delete it; the list shows what was stored.
TEST_F(Distribution, AReportIsWrittenRewrittenAndDeleted) {
    D dlg(nullptr, &db());
    dlg.SetIdCampagna(5);
    dlg.show();
    CDorvoListCtrl& vie = dlg.Lista();
    const QString lungo(1200, u'x');
    // How the form is opened: "Modifica [F3]", F3, a double click or a right double click.
    enum Apertura { Pulsante, F3, Doppio, DoppioDestro };
    const struct {
        const char* name;
        Apertura apertura;
        int row; // 0 VIA PO, 1 VIA ROMA
        QString note1;
        QString note2;
        const char* street; // the box "Via"
        QString opened;     // what "Civici non aperti" opened with
        QStringList stored;
    } cases[] = {
        {"new", Pulsante, 1, "1-5", "", "VIA ROMA", "", {"5|1|10|1-5|<null>", "5|1|12|dal 10 al 20|<null>"}},
        {"rewritten",
         F3,
         1,
         "1-5",
         "cane",
         "VIA ROMA",
         "1-5",
         {"5|1|10|1-5|cane", "5|1|12|dal 10 al 20|<null>"}},
        {"cleared", Doppio, 1, "", "", "VIA ROMA", "1-5", {"5|1|12|dal 10 al 20|<null>"}},
        {"notes only",
         DoppioDestro,
         0,
         "",
         "portone chiuso",
         "VIA PO",
         "dal 10 al 20",
         {"5|1|12|<null>|portone chiuso"}},
        {"capped", Pulsante, 0, lungo, "", "VIA PO", "", {"5|1|12|" + lungo.left(1000) + "|<null>"}},
        {"both cleared", F3, 0, "", "", "VIA PO", lungo.left(1000), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool seen = false;
        whenShown<V>([&](V* form) {
            seen = true;
            EXPECT_EQ(form->windowTitle(), QString("Modifica rapporto via/distribuzione"));
            EXPECT_EQ(form->EditZona()->text(), QString("CENTRO"));
            EXPECT_EQ(form->EditLocalita()->text(), QString("Lecco"));
            EXPECT_EQ(form->EditVia()->text(), QString(c.street));
            EXPECT_EQ(form->EditNote1()->text(), c.opened);
            form->EditNote1()->setText(c.note1);
            form->EditNote2()->setText(c.note2);
            click(form, IDOK);
            mustBeClosed(form);
        });
        vie.UnselectAllItems();
        vie.SelectItem(c.row, true);
        const QPoint cella = vie.visualRect(vie.model()->index(c.row, D::COL_VIA)).center();
        switch (c.apertura) {
        case Pulsante:
            click(&dlg, D::IDC_DIST_UPDATE);
            break;
        case F3:
            QTest::keyClick(&vie, Qt::Key_F3);
            break;
        case Doppio:
            QTest::mouseDClick(vie.viewport(), Qt::LeftButton, {}, cella);
            break;
        case DoppioDestro:
            QTest::mouseDClick(vie.viewport(), Qt::RightButton, {}, cella);
            break;
        }
        QTRY_VERIFY_WITH_TIMEOUT(seen, kHangLimitMs);
        EXPECT_EQ(reports(), c.stored);
        EXPECT_EQ(vie.GetItemText(c.row, D::COL_NOTE1), c.note1.left(1000));
        EXPECT_EQ(vie.GetItemText(c.row, D::COL_NOTE2), c.note2);
        EXPECT_EQ(vie.GetSelectedRows(), QList<int>{c.row});
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();

    // A text the database cannot store is refused with its error and the form stays open;
    // "Annulla" then stores nothing and leaves the row as it was.
    whenShown<V>([&](V* form) {
        form->EditNote1()->setText(QStringLiteral("civico \u6F22"));
        click(form, IDOK);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(m_boxes.Count(), 1);
        EXPECT_TRUE(m_boxes.Count() > 0 && (m_boxes.Requests().last().type & MB_ICONEXCLAMATION));
        m_boxes.Answer(IDYES); // discard the changes
        click(form, IDCANCEL);
        mustBeClosed(form);
    });
    click(&dlg, D::IDC_DIST_UPDATE);
    EXPECT_EQ(reports(), QStringList());
    EXPECT_EQ(vie.GetItemText(0, D::COL_NOTE1), QString());
    EXPECT_EQ(m_boxes.Count(), 2) << m_boxes.LastText().toStdString();
    dlg.done(IDCANCEL);
}

// "Stato" chosen in place stores F_COMPLETA and shows its picture; a zone the campaign no
// longer holds keeps its state; the zone's name is not edited.
TEST_F(Distribution, TheZoneStateIsStoredWhenChosen) {
    D dlg(nullptr, &db());
    dlg.SetIdCampagna(5);
    dlg.show();
    CDorvoListEditableCtrl& zone = dlg.ListaZone();
    EXPECT_EQ(zone.EditLabel(0, D::COL_ZONE_ZONA), nullptr);

    sql("DELETE FROM CAMPAGNA_COLLABORATORE_ZONA WHERE ID_CAMPAGNA = 5 AND ID_ZONA = 4");
    const struct {
        int row;
        const char* state;
        const char* shown;
        int image;
        QStringList stored; // F_COMPLETA by zone
    } cases[] = {
        {1, "COMPLETATA", "COMPLETATA", 1, {"1|1", "2|1"}},
        {0, "NON COMPLETATA", "NON COMPLETATA", 0, {"1|0", "2|1"}},
        {2, "COMPLETATA", "NON COMPLETATA", 0, {"1|0", "2|1"}}, // OVEST: its row is gone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        chooseState(dlg, c.row, c.state);
        EXPECT_EQ(zone.GetItemText(c.row, D::COL_ZONE_STATO), QString(c.shown));
        EXPECT_EQ(zone.GetItemImage(c.row, D::COL_ZONE_STATO), c.image);
        EXPECT_EQ(zone.GetItemData(c.row, D::COL_ZONE_STATO), DWORD(c.image));
        EXPECT_EQ(rows("SELECT ID_ZONA, F_COMPLETA FROM CAMPAGNA_COLLABORATORE_ZONA WHERE ID_CAMPAGNA = 5 "
                       "ORDER BY ID_ZONA"),
                  c.stored);
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    dlg.done(IDCANCEL);
}

// OK and "Annulla" close the window alike, without a question; what was changed stays stored.
TEST_F(Distribution, OkAndCancelCloseAlike) {
    for (int button : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(button);
        D dlg(nullptr, &db());
        dlg.SetIdCampagna(5);
        dlg.show();
        chooseState(dlg, 1, button == IDOK ? "COMPLETATA" : "NON COMPLETATA");
        click(&dlg, button);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), button);
        EXPECT_EQ(
            rows("SELECT F_COMPLETA FROM CAMPAGNA_COLLABORATORE_ZONA WHERE ID_CAMPAGNA = 5 AND ID_ZONA = 2"),
            QStringList({button == IDOK ? "1" : "0"}));
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

} // namespace distribution_test
