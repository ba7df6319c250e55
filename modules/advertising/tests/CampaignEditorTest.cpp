// The campaign form as a user drives it: the load of a campaign with its zones and
// itineraries, the zone check, the zone and itinerary commands, the checks of the save, and
// the saves (new, changed, copied) all or nothing.
#include "CampaignFixture.h"

#include "advertising/campaigns/CDlgCampagna.h"
#include "advertising/campaigns/CDlgCampagnaCollaboratoreZona.h"
#include "advertising/campaigns/CDlgItinerario.h"
#include "advertising/zones/CDlgListaZone.h"
#include "controls/CDateTimeCtrlVuoto.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CDorvoListEditableCtrl.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QTreeWidget>
#include <memory>

namespace campaign_editor_test {

using C = CDlgCampagna;

// Helpers that open the form, press its buttons and turn its list and tree into strings, so that a
// test compares a whole screen in one expectation. Stored rows are checked apart, through the
// fixture's queries.
class CampaignEditor : public CampaignFixture {
protected:
    // Operation and key are set before show(), so the window appears with both known. An insert
    // with the default -1 is a new campaign; an insert with a real key is a copy of that campaign.
    std::unique_ptr<C> open(EDorvoWindowOperation operation, long id = -1) {
        auto form = std::make_unique<C>(nullptr, &db());
        form->SetOperation(operation);
        form->SetId(id);
        form->show();
        return form;
    }
    // The result of a save is read from the window: an accepted OK closes it, a refused one leaves
    // it visible.
    static bool ok(C* form) {
        click(form, IDOK);
        return !form->isVisible();
    }
    // Each zone row as "zone|collaborator|day|itineraries|image|state|alert".
    static QStringList zoneRows(C* form) {
        QStringList out;
        // Column 2 carries two values: its text is the day, its item data the number of
        // itineraries that include the zone.
        CDorvoListCtrl& list = form->ListaZone();
        for (int r = 0; r < list.GetItemCount(); ++r)
            out << QStringList{list.GetItemText(r, 0),
                               list.GetItemText(r, 1),
                               list.GetItemText(r, 2),
                               QString::number(list.GetItemData(r, 2)),
                               QString::number(list.GetItemImage(r, 0)),
                               QString::number(list.GetItemStateImage(r, 0)),
                               list.GetItemBkColor(r, 0) == C::ALERT_COLOR ? "alert" : ""}
                       .join('|');
        return out;
    }
    // The tree as indented texts, each with its state picture when it has one.
    static QStringList tree(C* form) {
        QStringList out;
        // A std::function because the lambda calls itself for the children. Each level indents by
        // two blanks, and a state of 0 adds no bracket.
        std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
            const int state = item->data(0, C::eRuoloStato).toInt();
            out << QString(depth * 2, u' ') + item->text(0) +
                       (state ? QStringLiteral(" [%1]").arg(state) : QString());
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), depth + 1);
        };
        for (int i = 0; i < form->Albero()->topLevelItemCount(); ++i)
            walk(form->Albero()->topLevelItem(i), 0);
        return out;
    }
    // Replaces the earlier selection. A name that is not in the list is passed over without a
    // failure, so the expectations after the call have to notice it.
    void selectZones(C* form, std::initializer_list<const char*> names) {
        CDorvoListCtrl& list = form->ListaZone();
        list.UnselectAllItems();
        for (const char* name : names)
            for (int r = 0; r < list.GetItemCount(); ++r)
                if (list.GetItemText(r, 0) == QString(name))
                    list.SelectItem(r, true);
    }
    static void selectNode(C* form, const QString& text) {
        const QList<QTreeWidgetItem*> found =
            form->Albero()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        // ASSERT leaves this helper alone, not the test that called it; it still keeps first()
        // from being used on an empty list.
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        form->Albero()->setCurrentItem(found.first());
        found.first()->setSelected(true);
    }
};

TEST_F(CampaignEditor, LoadsTheCampaignItsZonesAndItineraries) {
    auto form = open(eOperationModify, 5);
    EXPECT_EQ(form->windowTitle(), QString("Modifica campagna"));
    EXPECT_EQ(form->EditDescrizione()->text(), QString("VOLANTINI PRIMAVERA"));
    EXPECT_EQ(form->EditSoggetto()->text(), QString("ROSSI SPA"));
    EXPECT_EQ(form->EditInfo1()->text(), QString("PIZZERIA"));
    EXPECT_EQ(form->GetIdSoggetto(), 6);
    EXPECT_EQ(form->DataInizio()->GetDate(), QDate(2026, 3, 1));
    EXPECT_EQ(form->DataFine()->GetDate(), QDate(2026, 3, 31));
    // CENTRO: two itineraries, completed in one; NORD: one; OVEST: none and no street.
    EXPECT_EQ(zoneRows(form.get()), QStringList({"CENTRO|Rossi Anna|02/03/2026|2|1|1|", "NORD|||1|0|1|",
                                                 "OVEST|Bianchi Luca||0|0|0|alert"}));
    // The bracket is the stored flag plus one: CENTRO has flag 1 in the first itinerary and shows
    // [2], while NORD has 0 and shows [1]. The second itinerary has a time but no day, so its
    // departure is just 14:15.
    EXPECT_EQ(tree(form.get()),
              QStringList({"Itinerario 1 [1]", "  Caposquadra: Rossi Anna", "  Recapito: 333111",
                           "  Partenza: 05/03/2026 08:30", "  Via: VIA ROMA", "  Zone", "    CENTRO [2]",
                           "      VIA PO", "      portoni", "    NORD [1]", "Itinerario 2 [2]",
                           "  Caposquadra: ", "  Recapito: ", "  Partenza: 14:15", "  Via: ", "  Zone",
                           "    CENTRO [1]"}));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    form->done(IDCANCEL);
}

// Zones added from the zone list (those listed already skipped, the new ones appended and
// selected), the selected ones dissociated, then all after the question.
TEST_F(CampaignEditor, ZonesAddedAndDissociated) {
    auto form = open(eOperationModify, 5);
    // The handler is set before the click that opens the dialog, because it has to act while the
    // dialog is up. It picks one zone already in the campaign, NORD, and one new, SUD.
    whenShown<CDlgListaZone>([](CDlgListaZone* list) {
        EXPECT_EQ(list->GetOperation(), eOperationMultiSelect);
        for (int r = 0; r < list->List().GetItemCount(); ++r)
            if (list->List().GetItemText(r, 0) == "NORD" || list->List().GetItemText(r, 0) == "SUD")
                list->List().SelectItem(r, true);
        list->OnOK();
    });
    click(form.get(), C::IDC_CAMP_ASSOCIA_ZONA);
    EXPECT_EQ(column(form->ListaZone(), 0), QStringList({"CENTRO", "NORD", "OVEST", "SUD"}));
    // Just SUD is selected: NORD was skipped and stays as the single row it had.
    EXPECT_EQ(form->ListaZone().GetSelectedCount(), 1);
    EXPECT_EQ(form->ListaZone().GetNextItem(-1, LVNI_SELECTED), 3);
    // The argument is the zone's key and the result its row; for SUD both happen to be 3.
    EXPECT_EQ(form->SearchForZona(3), 3);

    selectZones(form.get(), {"NORD", "SUD"});
    // No comes first, to show that the question alone removes nothing: the four rows are still
    // there.
    m_boxes.Answer(IDNO);
    click(form.get(), C::IDC_CAMP_DISSOCIA_ZONA);
    EXPECT_EQ(m_boxes.LastText(), QString("Eliminare le zone selezionate dalla campagna corrente?"));
    EXPECT_EQ(form->ListaZone().GetItemCount(), 4);
    m_boxes.Answer(IDYES);
    click(form.get(), C::IDC_CAMP_DISSOCIA_ZONA);
    EXPECT_EQ(column(form->ListaZone(), 0), QStringList({"CENTRO", "OVEST"}));
    // NORD has key 2 and is gone, so the search gives -1.
    EXPECT_EQ(form->SearchForZona(2), -1);

    // With nothing selected the same button takes the whole list, under a different question.
    form->ListaZone().UnselectAllItems();
    m_boxes.Answer(IDYES);
    click(form.get(), C::IDC_CAMP_DISSOCIA_ZONA);
    EXPECT_EQ(m_boxes.LastText(),
              QString("Non è stato selezionato nessun elemento dalla lista.\nEliminare tutte le "
                      "zone dalla campagna corrente?"));
    EXPECT_EQ(form->ListaZone().GetItemCount(), 0);
    // The removals so far touched the form alone; this OK carries them to the table, which ends
    // with no zone rows for campaign 5.
    EXPECT_TRUE(ok(form.get()));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM CAMPAGNA_COLLABORATORE_ZONA WHERE ID_CAMPAGNA = 5"),
              QStringList({"0"}));
}

// The collaborator and day of a zone cleared in the zone dialog are stored as NULL; the
// zone's completed flag stays.
TEST_F(CampaignEditor, CollaboratorAndDayClearedAreStoredAsNull) {
    auto form = open(eOperationModify, 5);
    selectZones(form.get(), {"CENTRO"});
    whenShown<CDlgCampagnaCollaboratoreZona>([](CDlgCampagnaCollaboratoreZona* dlg) {
        EXPECT_EQ(dlg->GetIdCollaboratore(), 20);
        EXPECT_EQ(dlg->Data()->GetDate(), QDate(2026, 3, 2));
        // One button clears the collaborator, and the click on the date's check box empties the
        // day, which held 2 March.
        click(dlg, CDlgCampagnaCollaboratoreZona::IDC_CCZ_DESELEZ);
        dlg->Data()->CheckBox()->click();
        dlg->OnOK();
    });
    click(form.get(), C::IDC_CAMP_MODIFICA_ZONA);
    // Collaborator and day are blank, while the two itineraries and the completed image, 1,
    // remain.
    EXPECT_EQ(zoneRows(form.get()).first(), QString("CENTRO|||2|1|1|"));
    EXPECT_TRUE(ok(form.get())) << m_boxes.LastText().toStdString();
    // Keys 1, 2 and 4 are CENTRO, NORD and OVEST. The last column of CENTRO is still 1, so the
    // edit did not reset its flag.
    EXPECT_EQ(rows("SELECT ID_ZONA, ID_COLLABORATORE, DATA, F_COMPLETA FROM CAMPAGNA_COLLABORATORE_ZONA "
                   "WHERE ID_CAMPAGNA = 5 ORDER BY ID_ZONA"),
              QStringList({"1|<null>|<null>|1", "2|<null>|<null>|0", "4|21|<null>|0"}));
}

// The description is checked before the subject, and the subject by its name.
TEST_F(CampaignEditor, ChecksInOrder) {
    auto form = open(eOperationModify, 5);
    const QStringList before = everything();
    // Both values are missing at once, so the first message tells which check runs first.
    form->EditDescrizione()->clear();
    click(form.get(), C::IDC_CAMP_DESELEZ_SOGGETTO);
    EXPECT_FALSE(ok(form.get()));
    EXPECT_EQ(m_boxes.LastText(), QString("Inserire la descrizione della campagna"));
    typeInto(form->EditDescrizione(), "ESTATE");
    EXPECT_FALSE(ok(form.get()));
    EXPECT_EQ(m_boxes.LastText(), QString("Inserire il soggetto della campagna"));
    // Two refused saves have left the database exactly as it was before.
    EXPECT_EQ(everything(), before);
    // The choice is prepared before the click, as the button opens the subject dialog.
    pickSubject('R', 6);
    click(form.get(), C::IDC_CAMP_SELEZ_SOGGETTO);
    EXPECT_TRUE(ok(form.get())) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT DESCRIZIONE, ID_SOGGETTO FROM CAMPAGNA WHERE ID = 5"), QStringList({"ESTATE|6"}));
}

// A new itinerary takes the highest number plus one (not the count plus one after a delete);
// the zone check follows every change, and Escape after one asks.
TEST_F(CampaignEditor, ItinerariesNumberedAndCheckedAfterEachChange) {
    auto form = open(eOperationModify, 5);
    // Deleting the first of two itineraries leaves number 2 alone, which makes the count and the
    // highest number differ.
    selectNode(form.get(), "Itinerario 1");
    m_boxes.Answer(IDYES);
    click(form.get(), C::IDC_CAMP_ITINERARIO_ELIMINA);
    EXPECT_EQ(m_boxes.LastText(), QString("Eliminare l'itinerario selezionato?"));
    EXPECT_EQ(form->GetNumeroItinerari(), 1);
    // CENTRO drops to one itinerary and its image to 0, since the itinerary in which it was
    // completed is gone. NORD was in that one only, so its count and state become 0.
    EXPECT_EQ(zoneRows(form.get()), QStringList({"CENTRO|Rossi Anna|02/03/2026|1|0|1|", "NORD|||0|0|0|",
                                                 "OVEST|Bianchi Luca||0|0|0|alert"}));
    whenShown<CDlgItinerario>([](CDlgItinerario* dlg) {
        // Highest number 2 plus one. The count plus one would give 2, which is taken.
        EXPECT_EQ(dlg->m_numero, 3);
        EXPECT_EQ(dlg->EditNumero()->text(), QString("3"));
        EXPECT_EQ(dlg->m_zoneDisponibili.size(), 3);
        // Row 2 of the available zones is OVEST, as the check after the dialog shows.
        dlg->Disponibili().SelectItem(2, true);
        click(dlg, CDlgItinerario::IDC_ITI_AGGIUNGI);
        dlg->OnOK();
    });
    click(form.get(), C::IDC_CAMP_ITINERARIO_NUOVO);
    EXPECT_EQ(form->GetNumeroItinerari(), 2);
    // OVEST now has one itinerary and state 1 but keeps its alert, so the alert does not depend on
    // being in an itinerary.
    EXPECT_EQ(zoneRows(form.get()).last(), QString("OVEST|Bianchi Luca||1|0|1|alert"));
    // Modify: the editor gets the itinerary's own values; the number of another is refused.
    selectNode(form.get(), "OVEST");
    whenShown<CDlgItinerario>([this](CDlgItinerario* dlg) {
        EXPECT_EQ(dlg->m_numero, 3);
        // The itinerary's own number, 3, is not among the taken ones, so it could be confirmed
        // unchanged.
        EXPECT_EQ(dlg->m_numeriOccupati, QList<long>({2}));
        dlg->EditNumero()->setText("2");
        // Refused, so the dialog stays open and the same handler can try again with 7.
        dlg->OnOK();
        EXPECT_EQ(m_boxes.LastText(), QString("Il numero 2 è già di un altro itinerario della campagna."));
        dlg->EditNumero()->setText("7");
        dlg->OnOK();
    });
    click(form.get(), C::IDC_CAMP_ITINERARIO_MODIFICA);
    // Renumbered in place: the itinerary keeps its second position in the tree.
    EXPECT_EQ(form->Albero()->topLevelItem(1)->text(0), QString("Itinerario 7"));
    // Nothing in the fields changed, but the itineraries did: Escape asks, No keeps the form.
    m_boxes.Answer(IDNO);
    form->OnCancel();
    EXPECT_TRUE(m_boxes.LastText().startsWith("I dati inseriti andranno persi."))
        << m_boxes.LastText().toStdString();
    EXPECT_TRUE(form->isVisible());
    // Both the selection and the current item are cleared, leaving the command no itinerary to
    // work on.
    form->Albero()->clearSelection();
    form->Albero()->setCurrentItem(nullptr);
    click(form.get(), C::IDC_CAMP_ITINERARIO_MODIFICA);
    EXPECT_EQ(m_boxes.LastText(), QString("Selezionare prima un elemento dall'albero degli itinerari"));
    // done() closes the form directly; going through OnCancel would ask again about the changed
    // itineraries.
    form->done(IDCANCEL);
}

// A change the texts do not show (a zone marked completed in an itinerary) still counts:
// Escape asks, and No keeps the form with the change.
TEST_F(CampaignEditor, EscapeAsksAfterAChangeNoTextShows) {
    auto form = open(eOperationModify, 5);
    selectNode(form.get(), "Itinerario 2");
    whenShown<CDlgItinerario>([](CDlgItinerario* dlg) {
        // Row 0 is CENTRO, the one zone of this itinerary.
        dlg->Assegnate().SelectItem(0, true);
        click(dlg, CDlgItinerario::IDC_ITI_COMPLETATE);
        dlg->OnOK();
    });
    click(form.get(), C::IDC_CAMP_ITINERARIO_MODIFICA);
    // The flag went from 0 to 1, so the picture goes from 1 to 2.
    EXPECT_EQ(tree(form.get()).last(), QString("    CENTRO [2]"));
    // Earlier messages are dropped so that the count of 1 below belongs to Escape alone.
    m_boxes.Clear();
    m_boxes.Answer(IDNO);
    form->OnCancel();
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(form->isVisible());
    m_boxes.Answer(IDYES);
    form->OnCancel();
    EXPECT_FALSE(form->isVisible());
    // Itinerary 31 is the second one; its flag is still 0, so the change was lost with the form as
    // the question warned.
    EXPECT_EQ(rows("SELECT F_STATO_ZONA FROM ITINERARIO_ZONA WHERE ID_ITINERARIO = 31"), QStringList({"0"}));
}

// What each kind of save stores: a new campaign's zones without collaborator or day; a
// changed one's kept zones keep their completed flag, the dissociated ones go, itineraries
// come again with new keys in tree order; a copy leaves its source alone.
TEST_F(CampaignEditor, SavesStoreWhatTheFormShows) {
    // New: subject chosen, two zones added.
    {
        auto form = open(eOperationInsert);
        EXPECT_EQ(form->windowTitle(), QString("Inserisci campagna"));
        typeInto(form->EditDescrizione(), "AUTUNNO");
        pickSubject('R', 6);
        click(form.get(), C::IDC_CAMP_SELEZ_SOGGETTO);
        whenShown<CDlgListaZone>([](CDlgListaZone* list) {
            for (int r = 0; r < list->List().GetItemCount(); ++r)
                if (list->List().GetItemText(r, 0) == "SUD" || list->List().GetItemText(r, 0) == "OVEST")
                    list->List().SelectItem(r, true);
            list->OnOK();
        });
        click(form.get(), C::IDC_CAMP_ASSOCIA_ZONA);
        EXPECT_TRUE(ok(form.get())) << m_boxes.LastText().toStdString();
        const qlonglong id = form->GetId();
        // New keys are expected from 100 up, clear of the fixture's own rows such as campaign 5.
        EXPECT_GE(id, 100);
        EXPECT_EQ(
            rows("SELECT DESCRIZIONE, ID_SOGGETTO, DATA_INIZIO, INFO1 FROM CAMPAGNA WHERE ID = ?", {id}),
            QStringList({"AUTUNNO|6|<null>|<null>"}));
        EXPECT_EQ(rows("SELECT ID_ZONA, ID_COLLABORATORE, DATA, F_COMPLETA FROM CAMPAGNA_COLLABORATORE_ZONA "
                       "WHERE ID_CAMPAGNA = ? ORDER BY ID_ZONA",
                       {id}),
                  QStringList({"3|<null>|<null>|0", "4|<null>|<null>|0"}));
    }
    // Modify: NORD dissociated, SUD added; the itineraries written again.
    {
        // OVEST is marked completed in the table before the form opens, so a save that rewrote
        // kept zones from scratch would show as a 0 below.
        sql("UPDATE CAMPAGNA_COLLABORATORE_ZONA SET F_COMPLETA = 1 WHERE ID_CAMPAGNA = 5 AND ID_ZONA = 4");
        auto form = open(eOperationModify, 5);
        selectZones(form.get(), {"NORD"});
        m_boxes.Answer(IDYES);
        click(form.get(), C::IDC_CAMP_DISSOCIA_ZONA);
        chooseWhenShown<CDlgListaZone>("SUD");
        click(form.get(), C::IDC_CAMP_ASSOCIA_ZONA);
        EXPECT_TRUE(ok(form.get())) << m_boxes.LastText().toStdString();
        // NORD, key 2, is gone and SUD, key 3, is new with empty values; CENTRO and OVEST keep
        // collaborator, day and flag.
        EXPECT_EQ(rows("SELECT ID_ZONA, ID_COLLABORATORE, DATA, F_COMPLETA FROM CAMPAGNA_COLLABORATORE_ZONA "
                       "WHERE ID_CAMPAGNA = 5 ORDER BY ID_ZONA"),
                  QStringList({"1|20|2026-03-02T00:00:00.000|1", "3|<null>|<null>|0", "4|21|<null>|1"}));
        // New keys, in tree order.
        EXPECT_EQ(
            rows("SELECT IIF(ID > 31, 1, 0), NUMERO, DATA_PARTENZA, ORA_PARTENZA, RECAPITO_CAPOSQUADRA, "
                 "F_STATO_ITINERARIO, ID_CAPOSQUADRA, ID_VIA_PARTENZA FROM ITINERARIO WHERE ID_CAMPAGNA = 5 "
                 "ORDER BY ID"),
            QStringList({"1|1|2026-03-05T00:00:00.000|2026-03-05T08:30:00.000|333111|0|20|10",
                         "1|2|<null>|2026-03-06T14:15:00.000|<null>|1|<null>|<null>"}));
        // Zone 2 is still in itinerary 1: dissociating NORD from the campaign does not take it out
        // of the itineraries.
        EXPECT_EQ(rows("SELECT I.NUMERO, Z.NUMERO, Z.ID_ZONA, Z.ID_VIA, Z.F_STATO_ZONA, Z.NOTE FROM "
                       "ITINERARIO_ZONA Z "
                       "JOIN ITINERARIO I ON I.ID = Z.ID_ITINERARIO ORDER BY Z.ID_ITINERARIO, Z.NUMERO"),
                  QStringList({"1|1|1|12|1|portoni", "1|2|2|<null>|0|<null>", "2|1|1|<null>|0|<null>"}));
    }
    // Copy: insert on campaign 5's key.
    {
        // Taken before the copy, to compare the source's rows afterwards.
        const QStringList source = everything();
        auto form = open(eOperationInsert, 5);
        EXPECT_EQ(form->EditDescrizione()->text(), QString("VOLANTINI PRIMAVERA"));
        EXPECT_TRUE(ok(form.get())) << m_boxes.LastText().toStdString();
        const qlonglong id = form->GetId();
        EXPECT_GT(id, 5);
        EXPECT_EQ(
            rows("SELECT DESCRIZIONE, ID_SOGGETTO, DATA_INIZIO, DATA_FINE, INFO1 FROM CAMPAGNA WHERE ID = ?",
                 {id}),
            QStringList({"VOLANTINI PRIMAVERA|6|2026-03-01T00:00:00.000|2026-03-31T00:00:00.000|PIZZERIA"}));
        // All the completed flags restart at 0 in the copy, although CENTRO and OVEST had 1 in the
        // source.
        EXPECT_EQ(rows("SELECT ID_ZONA, ID_COLLABORATORE, DATA, F_COMPLETA FROM CAMPAGNA_COLLABORATORE_ZONA "
                       "WHERE ID_CAMPAGNA = ? ORDER BY ID_ZONA",
                       {id}),
                  QStringList({"1|20|2026-03-02T00:00:00.000|0", "3|<null>|<null>|0", "4|21|<null>|0"}));
        // The flags inside the itineraries are copied as they are: zone 1 keeps its 1 in the first
        // itinerary.
        EXPECT_EQ(rows("SELECT I.NUMERO, I.F_STATO_ITINERARIO, Z.NUMERO, Z.ID_ZONA, Z.F_STATO_ZONA FROM "
                       "ITINERARIO I "
                       "JOIN ITINERARIO_ZONA Z ON Z.ID_ITINERARIO = I.ID WHERE I.ID_CAMPAGNA = ? ORDER BY "
                       "I.ID, Z.NUMERO",
                       {id}),
                  QStringList({"1|0|1|1|1", "1|0|2|2|0", "2|1|1|1|0"}));
        // The copy adds rows, so the two snapshots cannot be equal; each source row is looked up
        // in the later one instead.
        const QStringList after = everything();
        // The source's rows are all still there, unchanged.
        for (const QString& row : source)
            EXPECT_TRUE(after.contains(row)) << row.toStdString();
    }
}

// Departures with a day only or a time only, stored under another locale, read back the same.
TEST_F(CampaignEditor, DepartureValuesSurviveAnotherLocale) {
    // Itinerary 30 now has a day and no time, while the other has a time and no day. The 12th
    // could also be a month, so 12/03 read in the American order would come back as 3 December.
    sql("UPDATE ITINERARIO SET DATA_PARTENZA = '2026-03-12', ORA_PARTENZA = NULL WHERE ID = 30");
    const QString before =
        rows("SELECT NUMERO, DATA_PARTENZA, ORA_PARTENZA FROM ITINERARIO ORDER BY NUMERO").join(';');
    // A default-constructed QLocale takes the current default, which is put back below.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    {
        auto form = open(eOperationModify, 5);
        EXPECT_EQ(tree(form.get()).at(3), QString("  Partenza: 12/03/2026"));
        EXPECT_TRUE(ok(form.get())) << m_boxes.LastText().toStdString();
    }
    // Reached even after a failed expectation, since EXPECT does not leave the test, so later
    // tests get their usual locale.
    QLocale::setDefault(previous);
    // Compared by number and without the keys, because the save writes the itineraries again under
    // new ones.
    EXPECT_EQ(rows("SELECT NUMERO, DATA_PARTENZA, ORA_PARTENZA FROM ITINERARIO ORDER BY NUMERO").join(';'),
              before);
}

// A failure on the last itinerary zone, a campaign gone meanwhile: nothing stored, the form
// stays open with its data. View: OK writes nothing and the commands do nothing.
TEST_F(CampaignEditor, FailedSavesAndViewWriteNothing) {
    sql("CREATE EXCEPTION E_PROVA_ZONA 'zona rifiutata'");
    // The trigger refuses an insert only for a new itinerary key and the note 'ultima'. That note
    // goes on the zone of the second itinerary, so the save fails after the campaign and the first
    // itinerary have been written, and a full rollback is needed.
    sql("CREATE TRIGGER T_PROVA_ZONA FOR ITINERARIO_ZONA BEFORE INSERT AS BEGIN "
        "IF (NEW.ID_ITINERARIO >= 100 AND NEW.NOTE = 'ultima') THEN EXCEPTION E_PROVA_ZONA; END");
    sql("UPDATE ITINERARIO_ZONA SET NOTE = 'ultima' WHERE ID_ITINERARIO = 31");
    const QStringList before = everything();
    {
        auto form = open(eOperationModify, 5);
        typeInto(form->EditDescrizione(), "CAMBIATA");
        m_boxes.Clear();
        EXPECT_FALSE(ok(form.get()));
        EXPECT_EQ(m_boxes.Count(), 1);
        // The same snapshot as before the save: no part of the changed campaign has remained.
        EXPECT_EQ(everything(), before);
        EXPECT_EQ(form->EditDescrizione()->text(), QString("CAMBIATA"));
        EXPECT_EQ(form->GetNumeroItinerari(), 2);
        form->done(IDCANCEL);
    }
    // Removed so that the next save can fail for one reason alone, the missing campaign.
    sql("DROP TRIGGER T_PROVA_ZONA");
    {
        auto form = open(eOperationModify, 5);
        // Deleted after the form has loaded, as another workstation could do; the snapshot to
        // compare with is taken after this.
        sql("DELETE FROM CAMPAGNA WHERE ID = 5");
        const QStringList gone = everything();
        m_boxes.Clear();
        EXPECT_FALSE(ok(form.get()));
        EXPECT_EQ(m_boxes.Count(), 1);
        EXPECT_EQ(everything(), gone);
        form->done(IDCANCEL);
    }
    sql("INSERT INTO CAMPAGNA (ID, DESCRIZIONE) VALUES (6, 'DA VEDERE')");
    sql("INSERT INTO CAMPAGNA_COLLABORATORE_ZONA (ID_CAMPAGNA, ID_ZONA, ID_COLLABORATORE, DATA, F_COMPLETA) "
        "VALUES (6, 1, 20, NULL, 1)");
    const QStringList seen = everything();
    auto form = open(eOperationView, 6);
    EXPECT_EQ(form->windowTitle(), QString("Visualizza campagna"));
    m_boxes.Clear();
    selectZones(form.get(), {"CENTRO"});
    // The handler is called directly, so the check holds for the command itself and not just for
    // its button.
    form->OnCommand(C::IDC_CAMP_DISSOCIA_ZONA);
    form->OnListDblClick(&form->ListaZone(), 0, 0);
    EXPECT_EQ(form->ListaZone().GetItemCount(), 1);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // OK in a view closes the form like an accepted save, and the snapshot below shows that
    // nothing was written.
    EXPECT_TRUE(ok(form.get()));
    EXPECT_EQ(everything(), seen);
}

} // namespace campaign_editor_test
