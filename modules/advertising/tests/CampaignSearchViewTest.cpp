// The flyer campaigns' search view as the program opens it: its filters (texts bound with
// their quotes and wildcards matching themselves, any case; the customer; a whole last day),
// clearing them, a new campaign (for the customer of the filter or none) and a copy put first
// and selected, a modified campaign's row rewritten in place, "Rapporti" on the selected campaign, the delete of a campaign (also one gone
// meanwhile) and the print menu (the list, greyed headings, each report posting 16/153 with
// its print number).
#include "CampaignFixture.h"

#include "advertising/campaigns/CDlgCampagna.h"
#include "advertising/campaigns/CDlgDistribuzione.h"
#include "advertising/campaigns/CRicercaCampagnaView.h"
#include "controls/CDateEdit.h"
#include "framework/dialogs/EDorvoWindowOperation.h"
#include "framework/mdi/CDorvoChildFrame.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "framework/tests/CRequestReceiverSpy.h"
#include "platform/CClock.h"
#include "platform/widgets/CDialogItem.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <functional>

namespace campaign_search_view_test {

using V = CRicercaCampagnaView;

// The tests drive the view inside a real main window with an MDI area: open() builds document,
// frame and view through the template, commands are sent to the view, and the outcome is read from
// its list, the database, the message boxes or the posted requests. Forms opened on the way are
// answered by whenShown handlers, which are set before the command that opens them. The list
// starts empty, so a test calls search() before it selects a row.
class CampaignSearchView : public CampaignFixture {
protected:
    void SetUp() override {
        CampaignFixture::SetUp();
        // Fixes today at 20 May 2026 before a view exists, so the date that clearing gives the
        // pickers can be compared exactly.
        CClock::SetNow(QDateTime(QDate(2026, 5, 20), QTime(9, 0)));
        // The texts differ just where a wildcard would show. Read as a pattern, "50%" would also
        // find campaign 8, and "bar_" would also find 'BAR 100%' and 'barXsport'; matched
        // literally, each finds campaign 7 alone. Campaign 7 also has neither customer nor last
        // day.
        for (const char* s : {
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (7, 'BIANCHI SRL', 1)",
                 // The last day of 6 has an hour: "al" that day still keeps it.
                 "INSERT INTO CAMPAGNA (ID, DESCRIZIONE, ID_SOGGETTO, DATA_INIZIO, DATA_FINE, INFO1) VALUES "
                 "(6, 'L''ESTATE', 7, '2026-06-01', '2026-06-30 10:00:00', 'BAR 100%')",
                 "INSERT INTO CAMPAGNA (ID, DESCRIZIONE, ID_SOGGETTO, DATA_INIZIO, DATA_FINE, INFO1) VALUES "
                 "(7, 'sconti 50% autunno', NULL, '2026-09-01', NULL, 'bar_sport')",
                 "INSERT INTO CAMPAGNA (ID, DESCRIZIONE, ID_SOGGETTO, DATA_INIZIO, DATA_FINE, INFO1) VALUES "
                 "(8, 'SCONTI 50 AUTUNNO', 6, '2025-09-01', '2025-09-30', 'barXsport')",
             })
            sql(s);
        // The main window takes ownership of the area, so m_area is a plain pointer and is not
        // deleted here.
        m_main.setCentralWidget(m_area = new QMdiArea);
        m_main.resize(1200, 800);
        m_main.show();
    }
    void TearDown() override {
        // The views are closed while the fixture and its database are still up, and the clock goes
        // back so that later tests do not inherit the fixed day.
        m_area->closeAllSubWindows();
        CClock::Reset();
        CampaignFixture::TearDown();
    }
    V* open() {
        // Kept in a member because the template must outlive this call.
        m_template = std::make_unique<CMultiDocTemplateEx>(1, RUNTIME_CLASS(CDorvoDocument),
                                                           RUNTIME_CLASS(CDorvoChildFrame),
                                                           RUNTIME_CLASS(CRicercaCampagnaView));
        auto* document = dynamic_cast<CDorvoDocument*>(m_template->OpenDocumentFile(QString(), TRUE));
        if (!document)
            return nullptr;
        // The document gets its database and title before InitialUpdateFrame, so both are there
        // when the frame and its view are first updated.
        document->SetDatabase(&db());
        document->SetTitle(QStringLiteral("Gestione campagne"));
        m_template->InitialUpdateFrame();
        // Null if the active window holds some other widget; the tests check for it before going
        // on.
        return dynamic_cast<V*>(m_area->activeSubWindow()->widget());
    }
    static void search(V* view) {
        view->OnCommand(CDorvoSearchFormView::IDC_REFRESH);
        // Asks for all rows before anything reads the list, as the helpers and the comparisons go
        // through it by row number.
        view->GetList().EnsureAllRows();
    }
    static void select(V* view, const QString& description) {
        CDorvoListCtrl& list = view->GetList();
        list.UnselectAllItems();
        for (int r = 0; r < list.GetItemCount(); ++r)
            if (list.GetItemText(r, V::eColDescrizione) == description)
                list.SelectItem(r, true);
        // Catches a description that is not in the list, which would otherwise leave nothing
        // selected and make the next command answer with its message. A failed ASSERT leaves this
        // helper, not the calling test.
        ASSERT_GE(list.GetNextItem(-1, LVNI_SELECTED), 0) << description.toStdString();
    }
    // A date filter takes both steps, because a picker whose box is not ticked adds no condition.
    static void tick(QCheckBox* check, CDateEdit* date, const QDate& day) {
        check->setChecked(true);
        date->setDate(day);
    }
    static QString found(V* view) {
        auto* label = qobject_cast<QLabel*>(CDialogItem::Find(view, CDorvoSearchListFormView::IDC_FOUND));
        // The marker keeps a missing label apart from one with empty text.
        return label ? label->text() : QStringLiteral("<none>");
    }
    static QStringList selected(V* view) {
        QStringList out;
        CDorvoListCtrl& list = view->GetList();
        // Walks the selected rows from -1 onwards and keeps the row number with the text, so
        // "0:VOLANTINI BIS" as the sole entry proves the place and that nothing else is selected.
        for (int r = list.GetNextItem(-1, LVNI_SELECTED); r >= 0; r = list.GetNextItem(r, LVNI_SELECTED))
            out << QString::number(r) + ":" + list.GetItemText(r, V::eColDescrizione);
        return out;
    }
    // Read from the table and not from the view, so a delete can be checked apart from what the
    // list shows.
    QStringList campaigns() { return rows("SELECT ID FROM CAMPAGNA ORDER BY ID"); }

    QMainWindow m_main;
    QMdiArea* m_area = nullptr;
    // Declared after the main window, hence destroyed before it.
    std::unique_ptr<CMultiDocTemplateEx> m_template;
};

TEST_F(CampaignSearchView, EachFilterFindsItsCampaigns) {
    V* view = open();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetList().GetItemCount(), 0) << "no search at opening";
    search(view);
    // No filter: every campaign, the latest start first.
    CDorvoListCtrl& list = view->GetList();
    // Row 1 is L'ESTATE here, and the cell checks that follow rely on that order.
    EXPECT_EQ(column(list, V::eColDescrizione),
              QStringList({"sconti 50% autunno", "L'ESTATE", "VOLANTINI PRIMAVERA", "SCONTI 50 AUTUNNO"}));
    EXPECT_EQ(list.GetItemText(1, V::eColSoggetto), "BIANCHI SRL");
    EXPECT_EQ(list.GetItemText(1, V::eColDataInizio), "01/06/2026");
    // The stored end is 30 June at 10:00; the column shows the day alone.
    EXPECT_EQ(list.GetItemText(1, V::eColDataFine), "30/06/2026");
    EXPECT_EQ(list.GetItemText(0, V::eColDataFine), "") << "a campaign without its last day";
    EXPECT_EQ(list.GetItemText(1, V::eColNomeCommerciale), "BAR 100%");
    EXPECT_EQ(found(view), "4");

    const struct {
        const char* what;
        // Fills the form just after it was cleared and just before the search.
        std::function<void(V*)> set;
        QStringList expected;
    } cases[] = {
        {"a quote, any case", [](V* v) { v->m_editDescrizione->setText("l'estate"); }, {"L'ESTATE"}},
        {"a percent sign matches itself",
         [](V* v) { v->m_editDescrizione->setText("50%"); },
         {"sconti 50% autunno"}},
        {"an underscore in the commercial name matches itself",
         [](V* v) { v->m_editNomeCommerciale->setText("bar_"); },
         {"sconti 50% autunno"}},
        {"commercial name, any case",
         [](V* v) { v->m_editNomeCommerciale->setText("pizz"); },
         {"VOLANTINI PRIMAVERA"}},
        {"customer", [](V* v) { v->m_editIdCliente->setText("6"); }, {"VOLANTINI PRIMAVERA", "SCONTI 50 AUTUNNO"}},
        {"a customer no partner has still filters", [](V* v) { v->m_editIdCliente->setText("999"); }, {}},
        {"only the end's \"al\": that whole day, no campaign without an end",
         [](V* v) { tick(v->m_checkFineAl, v->m_dateFineAl, QDate(2026, 6, 30)); },
         {"L'ESTATE", "VOLANTINI PRIMAVERA", "SCONTI 50 AUTUNNO"}},
        {"the end from",
         [](V* v) { tick(v->m_checkFineDal, v->m_dateFineDal, QDate(2026, 4, 1)); },
         {"L'ESTATE"}},
        {"the start between",
         [](V* v) {
             // Both limits are set at once. L'ESTATE starts on 1 June, the upper limit itself, and
             // is kept; the campaigns starting in September 2026 and September 2025 fall outside.
             tick(v->m_checkInizioDal, v->m_dateInizioDal, QDate(2026, 3, 1));
             tick(v->m_checkInizioAl, v->m_dateInizioAl, QDate(2026, 6, 1));
         },
         {"L'ESTATE", "VOLANTINI PRIMAVERA"}},
        {"a picker set but not ticked adds nothing",
         [](V* v) { v->m_dateInizioDal->setDate(QDate(2027, 1, 1)); },
         {"sconti 50% autunno", "L'ESTATE", "VOLANTINI PRIMAVERA", "SCONTI 50 AUTUNNO"}},
    };
    for (const auto& c : cases) {
        // Without this the filters would add up from case to case, and a later one would find too
        // little.
        view->OnCommand(CDorvoSearchFormView::IDC_EMPTY);
        c.set(view);
        search(view);
        EXPECT_EQ(column(list, V::eColDescrizione), c.expected) << c.what;
    }
    // Covers all the searches above, including the customer nobody has: an empty result brings no
    // message.
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();

    // The customer's name follows the typed key; "X" empties both.
    view->m_editIdCliente->setText("7");
    // The name is looked up as the key changes, without a search. An unknown key such as 999
    // empties the name, although the key itself still filters.
    EXPECT_EQ(view->m_editNomeCliente->text(), "BIANCHI SRL");
    view->m_editIdCliente->setText("999");
    EXPECT_EQ(view->m_editNomeCliente->text(), "");
    view->m_editIdCliente->setText("6");
    click(view, V::IDC_DESELEZIONA_CLIENTE);
    EXPECT_EQ(view->m_editIdCliente->text(), "");
    EXPECT_EQ(view->m_editNomeCliente->text(), "");

    // Clearing empties the texts and leaves the pickers on today, unticked.
    view->m_editDescrizione->setText("x");
    view->m_editNomeCommerciale->setText("y");
    view->m_editIdCliente->setText("6");
    // A ticked picker on another day, so that clearing has both a tick to remove and a date to
    // bring back to today.
    tick(view->m_checkInizioAl, view->m_dateInizioAl, QDate(2026, 1, 1));
    view->OnCommand(CDorvoSearchFormView::IDC_EMPTY);
    for (QLineEdit* e : {view->m_editDescrizione, view->m_editNomeCommerciale, view->m_editIdCliente,
                         view->m_editNomeCliente})
        EXPECT_EQ(e->text(), "");
    for (CDateEdit* d : {view->m_dateInizioDal, view->m_dateInizioAl, view->m_dateFineDal, view->m_dateFineAl})
        EXPECT_EQ(d->date(), QDate(2026, 5, 20));
    for (QCheckBox* c : {view->m_checkInizioDal, view->m_checkInizioAl, view->m_checkFineDal, view->m_checkFineAl})
        EXPECT_FALSE(c->isChecked());
}

TEST_F(CampaignSearchView, NewAndCopiedCampaignsComeFirstSelected) {
    V* view = open();
    ASSERT_TRUE(view);
    {
        // The caller owns the returned menu, so it is deleted at the end of this block.
        std::unique_ptr<QMenu> menu(view->NuovoMenuNuovo(view));
        QStringList voci;
        // Each entry becomes "text:command", a separator "-". One comparison thus fixes wording,
        // order and the number each entry carries, with 0 for the entry that just closes the menu.
        for (QAction* a : menu->actions())
            voci << (a->isSeparator() ? QString("-") : QString("%1:%2").arg(a->text()).arg(a->data().toInt()));
        EXPECT_EQ(voci, QStringList({"Nuova campagna &vuota:51", "Duplica campagna da elemento selezionato:52", "-",
                                     QString::fromUtf8("Chiudi menù:0")}));
    }
    // Nothing selected: copy and "Rapporti" give the message and open nothing.
    view->OnComando(V::ID_DUPLICA_CAMPAGNA);
    EXPECT_EQ(m_boxes.LastText(), "Selezionare prima un elemento dalla lista");
    click(view, V::IDC_RAPPORTI);
    // One box for each of the two refused commands. The count is not cleared and is still 2 at the
    // end of the test, which shows that nothing in between raised a message.
    EXPECT_EQ(m_boxes.Count(), 2);
    EXPECT_EQ(m_boxes.LastText(), "Selezionare prima un elemento dalla lista");

    search(view);
    // Without a customer in the filter the form gets none (0); cancelled, nothing changes.
    whenShown<CDlgCampagna>([](CDlgCampagna* form) {
        EXPECT_EQ(form->GetOperation(), eOperationInsert);
        EXPECT_EQ(form->GetIdSoggetto(), 0);
        EXPECT_EQ(form->EditSoggetto()->text(), "");
        click(form, IDCANCEL);
        mustBeClosed(form);
    });
    view->OnComando(V::ID_NUOVA_CAMPAGNA_VUOTA);
    // Still the four rows of the search, so a cancelled form adds none.
    EXPECT_EQ(view->GetList().GetItemCount(), 4);

    // The customer of the filter and its name go to the new campaign.
    view->m_editIdCliente->setText("7");
    // The customer is typed but no search follows: the command reads the field as it stands at
    // that moment.
    whenShown<CDlgCampagna>([](CDlgCampagna* form) {
        EXPECT_EQ(form->GetIdSoggetto(), 7);
        EXPECT_EQ(form->EditSoggetto()->text(), "BIANCHI SRL");
        typeInto(form->EditDescrizione(), "NUOVA D'AUTUNNO");
        click(form, IDOK);
        mustBeClosed(form);
    });
    view->OnComando(V::ID_NUOVA_CAMPAGNA_VUOTA);
    EXPECT_EQ(rows("SELECT ID_SOGGETTO FROM CAMPAGNA WHERE DESCRIZIONE = 'NUOVA D''AUTUNNO'"), QStringList({"7"}));
    EXPECT_EQ(selected(view), QStringList({"0:NUOVA D'AUTUNNO"}));
    EXPECT_EQ(view->GetList().GetItemText(0, V::eColSoggetto), "BIANCHI SRL");
    // The four rows found before plus the new one. A fresh search with customer 7 in the filter
    // would leave two, so the row was added to the list as it was.
    EXPECT_EQ(found(view), "5");

    // A copy of the selected campaign, the original unchanged.
    const QStringList before = everything();
    select(view, "VOLANTINI PRIMAVERA");
    whenShown<CDlgCampagna>([](CDlgCampagna* form) {
        EXPECT_EQ(form->GetOperation(), eOperationInsert);
        EXPECT_EQ(form->EditDescrizione()->text(), "VOLANTINI PRIMAVERA");
        // The form opens with the original's description, and typing without clearing would not
        // give the plain new text.
        form->EditDescrizione()->clear();
        typeInto(form->EditDescrizione(), "VOLANTINI BIS");
        click(form, IDOK);
        mustBeClosed(form);
    });
    view->OnComando(V::ID_DUPLICA_CAMPAGNA);
    EXPECT_EQ(selected(view), QStringList({"0:VOLANTINI BIS"}));
    EXPECT_EQ(view->GetList().GetItemText(0, V::eColNomeCommerciale), "PIZZERIA");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM CAMPAGNA WHERE DESCRIZIONE = 'VOLANTINI BIS'"), QStringList({"1"}));
    QStringList after = everything();
    // The copy may add lines but must not change one: each line present before has to be there
    // still.
    for (const QString& line : before)
        EXPECT_TRUE(after.contains(line)) << line.toStdString();

    // "Rapporti": the distribution of the selected campaign.
    select(view, "L'ESTATE");
    // Starts at 0, so a dialog that never opened fails the check against 6 instead of passing
    // unseen.
    long shown = 0;
    whenShown<CDlgDistribuzione>([&shown](CDlgDistribuzione* dlg) {
        shown = dlg->GetIdCampagna();
        dlg->done(IDCANCEL);
    });
    click(view, V::IDC_RAPPORTI);
    EXPECT_EQ(shown, 6);
    EXPECT_EQ(m_boxes.Count(), 2) << m_boxes.LastText().toStdString();
}

TEST_F(CampaignSearchView, ModifyRewritesTheRowInPlaceAndShowWritesNothing) {
    V* view = open();
    ASSERT_TRUE(view);
    search(view);
    select(view, "L'ESTATE");
    whenShown<CDlgCampagna>([](CDlgCampagna* form) {
        EXPECT_EQ(form->GetOperation(), eOperationModify);
        EXPECT_EQ(form->GetId(), 6);
        form->EditInfo1()->clear();
        typeInto(form->EditInfo1(), "GELATERIA");
        click(form, IDOK);
        mustBeClosed(form);
    });
    view->OnCommand(CDorvoSearchFormView::IDC_UPDATE);
    // Row 1 is where the campaign stood before the form. Unlike a new or copied campaign it is not
    // moved to the top, it stays selected and the count remains 4.
    EXPECT_EQ(view->GetList().GetItemText(1, V::eColNomeCommerciale), "GELATERIA");
    EXPECT_EQ(selected(view), QStringList({"1:L'ESTATE"}));
    EXPECT_EQ(view->GetList().GetItemCount(), 4);

    // Taken after the modification was saved, so the comparison after the view command concerns
    // that command alone.
    const QStringList before = everything();
    whenShown<CDlgCampagna>([](CDlgCampagna* form) {
        EXPECT_EQ(form->GetOperation(), eOperationView);
        EXPECT_EQ(form->EditDescrizione()->text(), "L'ESTATE");
        form->done(IDCANCEL);
    });
    view->OnCommand(CDorvoSearchFormView::IDC_VIEW);
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(CampaignSearchView, DeleteAsksAndSparesACampaignGoneMeanwhile) {
    V* view = open();
    ASSERT_TRUE(view);
    search(view);
    select(view, "L'ESTATE");
    // No (the default) keeps it.
    view->OnCommand(CDorvoSearchFormView::IDC_DELETE);
    EXPECT_EQ(m_boxes.LastText(), "Eliminare l'elemento selezionato?");
    EXPECT_EQ(campaigns(), QStringList({"5", "6", "7", "8"}));
    // The answer must be set before the command, since the question is asked while the command
    // runs. It is set again for each later delete.
    m_boxes.Answer(IDYES);
    view->OnCommand(CDorvoSearchFormView::IDC_DELETE);
    EXPECT_EQ(campaigns(), QStringList({"5", "7", "8"}));
    // The row leaves the list and the counter drops to 3 with no new search.
    EXPECT_EQ(column(view->GetList(), V::eColDescrizione),
              QStringList({"sconti 50% autunno", "VOLANTINI PRIMAVERA", "SCONTI 50 AUTUNNO"}));
    EXPECT_EQ(found(view), "3");

    // Its zones and itineraries go with the campaign.
    select(view, "VOLANTINI PRIMAVERA");
    m_boxes.Answer(IDYES);
    view->OnCommand(CDorvoSearchFormView::IDC_DELETE);
    EXPECT_EQ(campaigns(), QStringList({"7", "8"}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ITINERARIO WHERE ID_CAMPAGNA = 5"), QStringList({"0"}));

    // Someone else deleted it: the message, the row stays.
    sql("DELETE FROM CAMPAGNA WHERE ID = 8");
    select(view, "SCONTI 50 AUTUNNO");
    m_boxes.Answer(IDYES);
    view->OnCommand(CDorvoSearchFormView::IDC_DELETE);
    // The question was answered Yes, so the last box is the failure notice that came after it.
    EXPECT_EQ(m_boxes.LastText(), "Impossibile eseguire l'eliminazione: elemento non trovato");
    EXPECT_EQ(column(view->GetList(), V::eColDescrizione),
              QStringList({"sconti 50% autunno", "SCONTI 50 AUTUNNO"}));
}

TEST_F(CampaignSearchView, EachReportPostsItsPrintNumberForTheSelectedCampaign) {
    // Set up before the view opens, so that requests posted from then on are collected.
    CRequestReceiverSpy requests;
    V* view = open();
    ASSERT_TRUE(view);
    {
        std::unique_ptr<QMenu> menu(view->NuovoMenuStampa(view));
        QStringList voci;
        // Adds the enabled flag to each entry: the starred headings must be 0, so they cannot be
        // chosen, while the real commands and the closing entry are 1.
        for (QAction* a : menu->actions())
            voci << (a->isSeparator() ? QString("-")
                                      : QString("%1:%2:%3").arg(a->text()).arg(a->data().toInt()).arg(a->isEnabled()));
        EXPECT_EQ(voci, QStringList({
                            "Stampa lista campagne:42:1",
                            "****** INFO CAMPAGNA ******:0:0",
                            QString::fromUtf8("Stampa località campagna:31:1"),
                            "Stampa zone campagna:35:1",
                            "****** ITINERARI ******:0:0",
                            "Stampa itinerari campagna:32:1",
                            "Stampa zone non assegnate:33:1",
                            "Stampa zone non completate:34:1",
                            "****** MODULI ******:0:0",
                            "Stampa moduli campagna:36:1",
                            "Stampa moduli campagna (in continuo):37:1",
                            "Stampa moduli vuoti campagna:38:1",
                            "Stampa moduli vuoti campagna (in continuo):39:1",
                            "****** RAPPORTI ******:0:0",
                            "Stampa rapporti campagna:40:1",
                            "Stampa rapporti campagna (in continuo):41:1",
                            "-",
                            QString::fromUtf8("Chiudi menù:0:1"),
                        }));
    }
    // Without a row: the message, nothing posted.
    view->OnComando(36);
    EXPECT_EQ(m_boxes.LastText(), "Selezionare prima un elemento dalla lista");
    // Take() hands over what was collected so far; empty here means the refused command posted
    // nothing.
    EXPECT_TRUE(requests.Take().isEmpty());

    search(view);
    select(view, "L'ESTATE");
    // Pairs each menu command with the print number it must post. The numbers follow no rule that
    // could be computed, so each pair is written out: 31 gives 64, while 32 gives 139.
    const std::pair<int, DWORD> numeri[] = {{31, 64}, {32, 139}, {33, 140}, {34, 141}, {35, 136}, {36, 60},
                                            {37, 61}, {38, 104}, {39, 105}, {40, 62},  {41, 63}};
    for (const auto& [command, numero] : numeri) {
        view->OnComando(command);
        const QList<CDorvoRequest> posted = requests.Take();
        // Stops before posted[0] is read if nothing was posted. Exactly one is expected each time,
        // so a request left over from the previous command would fail as well.
        ASSERT_EQ(posted.size(), 1) << command;
        EXPECT_EQ(int(posted[0].GetSection()), 16);
        EXPECT_EQ(int(posted[0].GetOperation()), 153);
        // The first info is the id of the selected campaign, 6 for L'ESTATE, and the second the
        // print number. The selection is made once, so it has to survive all the commands of the
        // loop.
        EXPECT_EQ(posted[0].GetInfo(), DWORD(6)) << command;
        EXPECT_EQ(posted[0].GetInfo2(), numero) << command;
        EXPECT_EQ(posted[0].GetStrInfo(), "");
    }
    // The single box is the one from the command tried without a selected row; none of the prints
    // added another.
    EXPECT_EQ(m_boxes.Count(), 1);
}

} // namespace campaign_search_view_test
