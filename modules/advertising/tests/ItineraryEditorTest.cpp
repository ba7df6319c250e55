// The itinerary editor as a user drives it: zones moved between the two lists with their
// counts and pictures, the state, the starting streets through the street list filtered on the
// zone, the completed flags, the order, the notes, the squad leader and the number's checks.
#include "CampaignFixture.h"

#include "advertising/campaigns/CDlgItinerario.h"
#include "advertising/zones/CDlgListaVie.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"

#include <QLineEdit>
#include <memory>

namespace itinerary_editor_test {

using I = CDlgItinerario;

class ItineraryEditor : public CampaignFixture {
protected:
    // The campaign's zones CENTRO (held by 2, completed), NORD (held by 1) and SUD (by none).
    std::unique_ptr<I> open(EDorvoWindowOperation operation, QList<CZonaItinerarioAssegnata> assegnate = {}) {
        auto dlg = std::make_unique<I>(nullptr, &db());
        dlg->SetOperation(operation);
        const struct {
            long id;
            const char* name;
            long count;
            bool done;
        } zone[] = {{1, "CENTRO", 2, true}, {2, "NORD", 1, false}, {3, "SUD", 0, false}};
        for (const auto& z : zone) {
            CZonaItinerario r;
            r.m_lIdZona = z.id;
            r.m_strDescrizione = z.name;
            r.m_lConteggioItinerari = z.count;
            r.m_bCompletata = z.done;
            dlg->m_zoneDisponibili << r;
        }
        dlg->m_zoneAssegnate = assegnate;
        dlg->m_numero = 3;
        dlg->show();
        return dlg;
    }
    static CZonaItinerarioAssegnata zona(long id, const char* name, bool done = false, long via = -1,
                                         const char* street = "") {
        CZonaItinerarioAssegnata z;
        z.m_lIdZona = id;
        z.m_strDescrizione = name;
        z.m_bCompletata = done;
        z.m_lIdVia = via;
        z.m_strVia = street;
        return z;
    }
    // "count:state picture" of each available zone.
    static QStringList counts(I* dlg) {
        QStringList out;
        CDorvoListCtrl& list = dlg->Disponibili();
        for (int r = 0; r < list.GetItemCount(); ++r)
            out << QStringLiteral("%1:%2:%3")
                       .arg(list.GetItemText(r, 1))
                       .arg(long(list.GetItemData(r, 1)))
                       .arg(list.GetItemStateImage(r, 0));
        return out;
    }
    static QStringList images(CDorvoListCtrl& list) {
        QStringList out;
        for (int r = 0; r < list.GetItemCount(); ++r)
            out << list.GetItemText(r, 0) + u':' + QString::number(list.GetItemImage(r, 0));
        return out;
    }
    static void selectOnly(CDorvoListCtrl& list, std::initializer_list<int> rows) {
        list.UnselectAllItems();
        for (int r : rows)
            list.SelectItem(r, true);
    }
    static bool ok(I* dlg) {
        click(dlg, IDOK);
        return !dlg->isVisible();
    }
};

// "->" twice on a zone leaves one row and counts it once; "<-" gives the count back and the
// crossed-out page to a zone no other itinerary holds; nothing selected only warns.
TEST_F(ItineraryEditor, ZonesMoveBetweenTheListsCountedOnce) {
    auto dlg = open(eOperationInsert);
    EXPECT_EQ(dlg->windowTitle(), QString("Inserisci itinerario"));
    EXPECT_EQ(counts(dlg.get()), QStringList({"2:2:1", "1:1:1", "0:0:0"}));
    EXPECT_EQ(images(dlg->Disponibili()), QStringList({"CENTRO:1", "NORD:0", "SUD:0"}));
    selectOnly(dlg->Disponibili(), {2});
    click(dlg.get(), I::IDC_ITI_AGGIUNGI);
    click(dlg.get(), I::IDC_ITI_AGGIUNGI);
    selectOnly(dlg->Disponibili(), {1, 2});
    click(dlg.get(), I::IDC_ITI_AGGIUNGI);
    EXPECT_EQ(column(dlg->Assegnate(), 0), QStringList({"SUD", "NORD"}));
    EXPECT_EQ(counts(dlg.get()), QStringList({"2:2:1", "2:2:1", "1:1:1"}));

    selectOnly(dlg->Assegnate(), {0, 1});
    click(dlg.get(), I::IDC_ITI_RIMUOVI);
    EXPECT_EQ(dlg->Assegnate().GetItemCount(), 0);
    EXPECT_EQ(counts(dlg.get()), QStringList({"2:2:1", "1:1:1", "0:0:0"}));

    const struct {
        int button;
        const char* text;
    } warnings[] = {
        {I::IDC_ITI_RIMUOVI, "Selezionare almeno un elemento dalla lista\ndelle zone assegnate"},
        {I::IDC_ITI_SELEZ_VIA, "ATTENZIONE\n\nAssegnare prima almeno una zona all'itinerario"},
        {I::IDC_ITI_ASSEGNA_VIA, "ATTENZIONE\n\nSelezionare la zona per l'assegnazione della via"},
        {I::IDC_ITI_COMPLETATE, "ATTENZIONE\n\nSelezionare prima una zona tra quelle assegnate"},
        {I::IDC_ITI_SU, "Selezionare prima un elemento dalla lista"},
    };
    for (const auto& w : warnings) {
        m_boxes.Clear();
        click(dlg.get(), w.button);
        EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8(w.text));
    }
    dlg->Disponibili().UnselectAllItems();
    m_boxes.Clear();
    click(dlg.get(), I::IDC_ITI_AGGIUNGI);
    EXPECT_EQ(m_boxes.LastText(),
              QString("Selezionare almeno un elemento dalla lista\ndelle zone disponibili"));
    EXPECT_TRUE(dlg->isVisible());
    dlg->done(IDCANCEL);
}

// The state marks every zone; the two buttons mark the selected ones; the moves set the order
// that OK hands back with positions 1..n, the streets and the notes typed in place.
TEST_F(ItineraryEditor, StateFlagsOrderAndNotesComeBack) {
    auto dlg =
        open(eOperationModify, {zona(1, "CENTRO", true, 12, "VIA PO"), zona(2, "NORD"), zona(3, "SUD")});
    EXPECT_EQ(images(dlg->Assegnate()), QStringList({"CENTRO:1", "NORD:0", "SUD:0"}));
    dlg->ComboStato()->setCurrentIndex(1);
    emit dlg->ComboStato()->activated(1);
    EXPECT_EQ(images(dlg->Assegnate()), QStringList({"CENTRO:1", "NORD:1", "SUD:1"}));
    dlg->ComboStato()->setCurrentIndex(0);
    emit dlg->ComboStato()->activated(0);
    EXPECT_EQ(images(dlg->Assegnate()), QStringList({"CENTRO:0", "NORD:0", "SUD:0"}));
    selectOnly(dlg->Assegnate(), {0, 2});
    click(dlg.get(), I::IDC_ITI_COMPLETATE);
    selectOnly(dlg->Assegnate(), {2});
    click(dlg.get(), I::IDC_ITI_NON_COMPLETATE);
    EXPECT_EQ(images(dlg->Assegnate()), QStringList({"CENTRO:1", "NORD:0", "SUD:0"}));

    const struct {
        int button;
        int row;
        const char* order;
    } moves[] = {
        {I::IDC_ITI_ULTIMA, 0, "NORD,SUD,CENTRO"},
        {I::IDC_ITI_SU, 2, "NORD,CENTRO,SUD"},
        {I::IDC_ITI_PRIMA, 2, "SUD,NORD,CENTRO"},
        {I::IDC_ITI_GIU, 0, "NORD,SUD,CENTRO"},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.order);
        selectOnly(dlg->Assegnate(), {m.row});
        click(dlg.get(), m.button);
        EXPECT_EQ(column(dlg->Assegnate(), 0).join(','), QString(m.order));
    }
    dlg->Assegnate().EditItemText(1, I::COL_NOTE, "citofoni");
    EXPECT_TRUE(ok(dlg.get())) << m_boxes.LastText().toStdString();
    EXPECT_EQ(dlg->m_stato, 0);
    QStringList back;
    for (const CZonaItinerarioAssegnata& z : dlg->m_zoneAssegnate)
        back << QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(z.m_lPosizione)
                    .arg(z.m_lIdZona)
                    .arg(z.m_lIdVia)
                    .arg(z.m_strVia, z.m_strNote)
                    .arg(z.m_bCompletata);
    EXPECT_EQ(back, QStringList({"1 2 -1   0", "2 3 -1  citofoni 0", "3 1 12 VIA PO  1"}));
}

// The itinerary's starting street comes from the street list filtered on the first assigned
// zone, a zone's from the list filtered on that zone; "X" and "Elimina via" clear them.
TEST_F(ItineraryEditor, StreetsFromTheListOfTheZone) {
    auto dlg = open(eOperationModify, {zona(2, "NORD"), zona(3, "SUD")});
    whenShown<CDlgListaVie>([](CDlgListaVie* list) {
        EXPECT_EQ(column(list->List(), 0), QStringList({"VIA MILANO"}));
        list->OnCancel();
    });
    click(dlg.get(), I::IDC_ITI_SELEZ_VIA);
    EXPECT_EQ(dlg->m_idViaPartenza, -1);
    selectOnly(dlg->Assegnate(), {1});
    m_boxes.Clear();
    chooseWhenShown<CDlgListaVie>("VIA PO");
    click(dlg.get(), I::IDC_ITI_ASSEGNA_VIA);
    EXPECT_EQ(dlg->Assegnate().GetItemText(1, I::COL_VIA), QString("VIA PO"));
    EXPECT_EQ(qint32(dlg->Assegnate().GetItemData(1, I::COL_VIA)), 12);
    // The list moved SUD first: the itinerary's street is one of SUD's now.
    selectOnly(dlg->Assegnate(), {1});
    click(dlg.get(), I::IDC_ITI_PRIMA);
    chooseWhenShown<CDlgListaVie>("VIA PO");
    click(dlg.get(), I::IDC_ITI_SELEZ_VIA);
    EXPECT_EQ(dlg->m_idViaPartenza, 12);
    EXPECT_EQ(dlg->EditVia()->text(), QString("VIA PO"));
    click(dlg.get(), I::IDC_ITI_DESELEZ_VIA);
    EXPECT_EQ(dlg->m_idViaPartenza, -1);
    EXPECT_EQ(dlg->EditVia()->text(), QString());
    selectOnly(dlg->Assegnate(), {0});
    click(dlg.get(), I::IDC_ITI_ELIMINA_VIA);
    EXPECT_EQ(dlg->Assegnate().GetItemText(0, I::COL_VIA), QString());
    EXPECT_EQ(qint32(dlg->Assegnate().GetItemData(0, I::COL_VIA)), -1);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    dlg->done(IDCANCEL);
}

// The squad leader chosen in the combo brings his contact; "nobody" empties both; the one
// chosen in the collaborator list is selected and the typed contact stays.
TEST_F(ItineraryEditor, SquadLeaderAndContact) {
    auto dlg = open(eOperationInsert);
    CExtComboBox* combo = dlg->ComboCaposquadra();
    EXPECT_EQ(combo->GetCount(), 3);
    EXPECT_EQ(combo->currentText(), QString("*** Nessun caposquadra ***"));
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    EXPECT_EQ(dlg->m_idCaposquadra, 20);
    EXPECT_EQ(dlg->m_caposquadra, QString("Rossi Anna"));
    EXPECT_EQ(dlg->EditRecapito()->text(), QString("333111"));
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_EQ(dlg->m_idCaposquadra, -1);
    EXPECT_EQ(dlg->m_caposquadra, QString());
    EXPECT_EQ(dlg->EditRecapito()->text(), QString());
    dlg->EditRecapito()->setText("scritto");
    pickCollaborator(21);
    click(dlg.get(), I::IDC_ITI_SELEZ_CAPOSQUADRA);
    EXPECT_EQ(dlg->m_idCaposquadra, 21);
    EXPECT_EQ(dlg->m_caposquadra, QString("Bianchi Luca"));
    EXPECT_EQ(combo->currentText(), QString("Bianchi Luca"));
    EXPECT_EQ(dlg->EditRecapito()->text(), QString("scritto"));
    EXPECT_TRUE(ok(dlg.get()));
    EXPECT_EQ(dlg->m_recapitoCaposquadra, QString("scritto"));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// A number outside 1..99999, no number or another itinerary's keeps the editor open.
TEST_F(ItineraryEditor, NumberRangeAndDuplicates) {
    const struct {
        const char* typed;
        const char* message; // null: accepted
    } cases[] = {
        {"0", "Inserire un numero intero compreso tra 1 e 99999."},
        {"100000", "Inserire un numero intero compreso tra 1 e 99999."},
        {"abc", "Inserire un numero intero compreso tra 1 e 99999."},
        {"2", "Il numero 2 è già di un altro itinerario della campagna."},
        {"99999", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto dlg = open(eOperationInsert);
        dlg->m_numeriOccupati = {1, 2};
        dlg->EditNumero()->setText(c.typed);
        m_boxes.Clear();
        EXPECT_EQ(ok(dlg.get()), c.message == nullptr);
        EXPECT_EQ(m_boxes.LastText(), c.message ? QString::fromUtf8(c.message) : QString());
        if (!c.message) {
            EXPECT_EQ(dlg->m_numero, 99999);
        }
        dlg->done(IDCANCEL);
    }
}

} // namespace itinerary_editor_test
