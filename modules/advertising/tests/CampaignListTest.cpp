// The campaign list as a user drives it (the load's order and header mark, the subject filter,
// the insert menu's new and duplicated campaigns, modify, delete with what goes with the
// campaign, the commands without a selection, the choice of one campaign) and the insert
// process on its own (stored, cancelled, copied).
#include "CampaignFixture.h"

#include "advertising/campaigns/CDlgCampagna.h"
#include "advertising/campaigns/CDlgDistribuzione.h"
#include "advertising/campaigns/CDlgListaCampagne.h"
#include "advertising/campaigns/CProcessInserisciCampagna.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <memory>

namespace campaign_list_test {

using L = CDlgListaCampagne;

// Besides the fixture's campaign 5 (ROSSI SPA, from 01/03/2026): the subjects 7 BIANCHI SRL
// (two campaigns) and 8 VERDI SNC (none); campaigns 6 and 8 of BIANCHI and 7 of ROSSI, two of
// them starting on the same day, and 9 with neither subject nor days. Campaign 5 has a
// distribution note.
class CampaignList : public CampaignFixture {
protected:
    void SetUp() override {
        CampaignFixture::SetUp();
        for (const char* s : {
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (7, 'BIANCHI SRL', 1)",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (8, 'VERDI SNC', 1)",
                 "INSERT INTO CAMPAGNA (ID, DESCRIZIONE, ID_SOGGETTO, DATA_INIZIO, DATA_FINE, INFO1) VALUES "
                 "(6, 'AUTUNNO', 7, '2026-09-01', NULL, 'BAR')",
                 "INSERT INTO CAMPAGNA (ID, DESCRIZIONE, ID_SOGGETTO, DATA_INIZIO, DATA_FINE, INFO1) VALUES "
                 "(7, 'ESTATE', 6, '2026-06-01', '2026-06-30', NULL)",
                 "INSERT INTO CAMPAGNA (ID, DESCRIZIONE, ID_SOGGETTO, DATA_INIZIO, DATA_FINE, INFO1) VALUES "
                 "(8, 'INVERNO', 7, '2026-06-01', '2026-12-31', NULL)",
                 "INSERT INTO CAMPAGNA (ID, DESCRIZIONE) VALUES (9, 'SENZA DATE')",
                 "INSERT INTO DISTRIBUZIONE (ID_CAMPAGNA, ID_ZONA, ID_VIA, NOTE1, NOTE2) VALUES "
                 "(5, 1, 10, 'cancello', NULL)",
             })
            sql(s);
    }
    std::unique_ptr<L> open(EDorvoWindowOperation operation = eOperationList) {
        auto list = std::make_unique<L>(nullptr, &db());
        list->SetOperation(operation);
        list->show();
        return list;
    }
    // Each row as "description|subject|start|end|commercial name|id".
    static QStringList rowsOf(L* list) {
        QStringList out;
        CDorvoListCtrl& l = list->List();
        for (int r = 0; r < l.GetItemCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 5; ++c)
                cells << l.GetItemText(r, c);
            cells << QString::number(static_cast<qint32>(l.GetItemData(r, 0)));
            out << cells.join('|');
        }
        return out;
    }
    static void selectRow(L* list, const char* description) {
        CDorvoListCtrl& l = list->List();
        l.UnselectAllItems();
        for (int r = 0; r < l.GetItemCount(); ++r)
            if (l.GetItemText(r, 0) == QString(description))
                l.SelectItem(r, true);
        ASSERT_GE(l.GetNextItem(-1, LVNI_SELECTED), 0) << description;
    }
    static QStringList selected(L* list) {
        QStringList out;
        for (int r : list->List().GetSelectedRows())
            out << list->List().GetItemText(r, 0);
        return out;
    }
    // Runs `choose` on the pop-up menu that shows next.
    static void whenMenuShown(std::function<void(QMenu*)> choose) {
        auto* timer = new QTimer(qApp);
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, choose] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            timer->stop();
            timer->deleteLater();
            choose(menu);
        });
        timer->start();
    }
    // Opens the insert menu with F2 and chooses the item of that text.
    static void insertMenu(L* list, const QString& item) {
        whenMenuShown([item](QMenu* menu) {
            for (QAction* a : menu->actions())
                if (a->text() == item) {
                    menu->setActiveAction(a);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            ADD_FAILURE() << item.toStdString();
            menu->close();
        });
        QTest::keyClick(list, Qt::Key_F2);
    }
    // In the campaign form that shows next: checks its subject, types a description, chooses
    // another subject when asked, and confirms.
    static void fillForm(const char* subject, const char* description, char otherInitial = 0,
                         long other = -1) {
        whenShown<CDlgCampagna>([=](CDlgCampagna* form) {
            EXPECT_EQ(form->GetOperation(), eOperationInsert);
            EXPECT_EQ(form->EditSoggetto()->text(), QString(subject));
            if (description)
                typeInto(form->EditDescrizione(), description);
            if (other > 0) {
                pickSubject(otherInitial, other);
                click(form, CDlgCampagna::IDC_CAMP_SELEZ_SOGGETTO);
            }
            click(form, IDOK);
            mustBeClosed(form);
        });
    }
};

TEST_F(CampaignList, FirstLoadByStartDateThenReloadBySubject) {
    auto list = open();
    EXPECT_EQ(list->windowTitle(), QString("Gestione campagne"));
    EXPECT_EQ(
        rowsOf(list.get()),
        QStringList({"AUTUNNO|BIANCHI SRL|01/09/2026||BAR|6", "INVERNO|BIANCHI SRL|01/06/2026|31/12/2026||8",
                     "ESTATE|ROSSI SPA|01/06/2026|30/06/2026||7",
                     "VOLANTINI PRIMAVERA|ROSSI SPA|01/03/2026|31/03/2026|PIZZERIA|5", "SENZA DATE|||||9"}));
    EXPECT_EQ(list->List().GetSortedColumn(), L::COL_SOGGETTO);
    EXPECT_EQ(list->List().GetSortType(), 1);
    EXPECT_FALSE(list->BottoneDistribuzione()->icon().isNull());
    // "Aggiorna" sorts by the marked column: no subject first, then each subject's rows in the
    // order the load gave them.
    click(list.get(), CDorvoListDialogCore::IDC_REFRESH);
    EXPECT_EQ(column(list->List(), 0),
              QStringList({"SENZA DATE", "AUTUNNO", "INVERNO", "ESTATE", "VOLANTINI PRIMAVERA"}));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(CampaignList, SubjectFilter) {
    auto list = open();
    pickSubject('V', 8);
    click(list.get(), L::IDC_LISCAMP_SELEZ_SOGGETTO);
    EXPECT_EQ(list->EditSoggetto()->text(), QString("VERDI SNC"));
    EXPECT_EQ(list->List().GetItemCount(), 0);
    pickSubject('B', 7);
    click(list.get(), L::IDC_LISCAMP_SELEZ_SOGGETTO);
    EXPECT_EQ(list->EditSoggetto()->text(), QString("BIANCHI SRL"));
    EXPECT_EQ(column(list->List(), 0), QStringList({"AUTUNNO", "INVERNO"}));
    click(list.get(), L::IDC_LISCAMP_DESELEZ_SOGGETTO);
    EXPECT_EQ(list->EditSoggetto()->text(), QString());
    EXPECT_EQ(list->GetIdSoggettoFiltro(), -1);
    EXPECT_EQ(list->List().GetItemCount(), 5);
    // Clearing a filter already clear reads nothing again.
    sql("INSERT INTO CAMPAGNA (ID, DESCRIZIONE, ID_SOGGETTO) VALUES (50, 'NUOVA', 6)");
    click(list.get(), L::IDC_LISCAMP_DESELEZ_SOGGETTO);
    EXPECT_EQ(list->List().GetItemCount(), 5);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// Under a filter the new campaign starts with the filter's subject and is appended and
// selected; given another subject in the form it is stored but not listed. "Chiudi menù"
// does nothing.
TEST_F(CampaignList, NewEmptyCampaignUnderAFilter) {
    auto list = open();
    pickSubject('B', 7);
    click(list.get(), L::IDC_LISCAMP_SELEZ_SOGGETTO);
    insertMenu(list.get(), "Chiudi menù");
    EXPECT_EQ(column(list->List(), 0), QStringList({"AUTUNNO", "INVERNO"}));

    fillForm("BIANCHI SRL", "NATALE");
    insertMenu(list.get(), "Nuova campagna &vuota");
    EXPECT_EQ(rowsOf(list.get()).last(), QString("NATALE|BIANCHI SRL||||101"));
    EXPECT_EQ(selected(list.get()), QStringList({"NATALE"}));
    EXPECT_EQ(rows("SELECT DESCRIZIONE, ID_SOGGETTO FROM CAMPAGNA WHERE ID = 101"),
              QStringList({"NATALE|7"}));

    fillForm("BIANCHI SRL", "PASQUA", 'R', 6);
    insertMenu(list.get(), "Nuova campagna &vuota");
    EXPECT_EQ(rows("SELECT DESCRIZIONE, ID_SOGGETTO FROM CAMPAGNA WHERE ID = 102"),
              QStringList({"PASQUA|6"}));
    EXPECT_EQ(column(list->List(), 0), QStringList({"AUTUNNO", "INVERNO", "NATALE"}));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// The copy gets new keys for itself and its itineraries and the source's zones; its row comes
// last and takes the selection from the source's.
TEST_F(CampaignList, DuplicateTheSelectedCampaign) {
    auto list = open();
    selectRow(list.get(), "VOLANTINI PRIMAVERA");
    fillForm("ROSSI SPA", nullptr);
    insertMenu(list.get(), "Duplica campagna da elemento selezionato");
    EXPECT_EQ(rowsOf(list.get()).last(),
              QString("VOLANTINI PRIMAVERA|ROSSI SPA|01/03/2026|31/03/2026|PIZZERIA|101"));
    EXPECT_EQ(list->List().GetSelectedRows(), QList<int>({5}));
    EXPECT_EQ(
        rows("SELECT ID_ZONA, ID_COLLABORATORE FROM CAMPAGNA_COLLABORATORE_ZONA WHERE ID_CAMPAGNA = 101 "
             "ORDER BY 1"),
        QStringList({"1|20", "2|<null>", "4|21"}));
    EXPECT_EQ(rows("SELECT NUMERO FROM ITINERARIO WHERE ID_CAMPAGNA = 101 AND ID >= 100 ORDER BY 1"),
              QStringList({"1", "2"}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ITINERARIO WHERE ID_CAMPAGNA = 5"), QStringList({"2"}));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(CampaignList, ModifyRewritesTheRow) {
    auto list = open();
    selectRow(list.get(), "ESTATE");
    whenShown<CDlgCampagna>([](CDlgCampagna* form) {
        EXPECT_EQ(form->GetOperation(), eOperationModify);
        EXPECT_EQ(form->GetId(), 7);
        typeInto(form->EditInfo1(), "GELATERIA");
        click(form, IDOK);
        mustBeClosed(form);
    });
    click(list.get(), CDorvoListDialogCore::IDC_UPDATE);
    EXPECT_EQ(rowsOf(list.get())[2], QString("ESTATE|ROSSI SPA|01/06/2026|30/06/2026|GELATERIA|7"));
    EXPECT_EQ(selected(list.get()), QStringList({"ESTATE"}));
    // Show opens the form on the row without writing.
    whenShown<CDlgCampagna>([](CDlgCampagna* form) {
        EXPECT_EQ(form->GetOperation(), eOperationView);
        EXPECT_EQ(form->EditDescrizione()->text(), QString("ESTATE"));
        form->done(IDCANCEL);
    });
    click(list.get(), CDorvoListDialogCore::IDC_VIEW);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// No keeps everything; Yes deletes the campaign with its zones, itineraries (and their zones)
// and distribution notes; a campaign gone meanwhile is told and its row stays.
TEST_F(CampaignList, DeleteTakesWhatBelongsToTheCampaign) {
    auto list = open();
    const QString what =
        QStringLiteral("SELECT (SELECT COUNT(*) FROM CAMPAGNA WHERE ID = 5), "
                       "(SELECT COUNT(*) FROM CAMPAGNA_COLLABORATORE_ZONA WHERE ID_CAMPAGNA = 5), "
                       "(SELECT COUNT(*) FROM ITINERARIO WHERE ID_CAMPAGNA = 5), "
                       "(SELECT COUNT(*) FROM ITINERARIO_ZONA WHERE ID_ITINERARIO IN (30, 31)), "
                       "(SELECT COUNT(*) FROM DISTRIBUZIONE WHERE ID_CAMPAGNA = 5) FROM RDB$DATABASE");
    selectRow(list.get(), "VOLANTINI PRIMAVERA");
    m_boxes.Answer(IDNO);
    click(list.get(), CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(m_boxes.LastText(), QString("Eliminare l'elemento selezionato?"));
    EXPECT_EQ(rows(what), QStringList({"1|3|2|3|1"}));
    EXPECT_EQ(list->List().GetItemCount(), 5);

    m_boxes.Answer(IDYES);
    click(list.get(), CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(rows(what), QStringList({"0|0|0|0|0"}));
    EXPECT_EQ(column(list->List(), 0), QStringList({"AUTUNNO", "INVERNO", "ESTATE", "SENZA DATE"}));

    sql("DELETE FROM CAMPAGNA WHERE ID = 6");
    selectRow(list.get(), "AUTUNNO");
    m_boxes.Answer(IDYES);
    click(list.get(), CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(m_boxes.LastText(), QString("Impossibile eseguire l'eliminazione: elemento non trovato"));
    EXPECT_EQ(list->List().GetItemCount(), 4);

    // A delete the database refuses is told with its text, and nothing goes.
    sql("CREATE EXCEPTION E_CAMPAGNA_BLOCCATA 'campagna bloccata'");
    sql("CREATE TRIGGER T_CAMPAGNA_BLOCCATA FOR CAMPAGNA BEFORE DELETE AS BEGIN "
        "EXCEPTION E_CAMPAGNA_BLOCCATA; END");
    selectRow(list.get(), "ESTATE");
    m_boxes.Answer(IDYES);
    click(list.get(), CDorvoListDialogCore::IDC_DELETE);
    EXPECT_TRUE(m_boxes.LastText().contains("campagna bloccata")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(m_boxes.Requests().last().type & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM CAMPAGNA WHERE ID = 7"), QStringList({"1"}));
    EXPECT_EQ(list->List().GetItemCount(), 4);
}

// "Distribuzione" opens the selected campaign's distribution; the list is not read again.
TEST_F(CampaignList, DistributionOfTheSelectedCampaign) {
    auto list = open();
    selectRow(list.get(), "VOLANTINI PRIMAVERA");
    sql("UPDATE CAMPAGNA SET DESCRIZIONE = 'CAMBIATA' WHERE ID = 6");
    long shown = -1;
    whenShown<CDlgDistribuzione>([&shown](CDlgDistribuzione* dlg) {
        shown = dlg->GetIdCampagna();
        EXPECT_EQ(dlg->EditCampagna()->text(), QString("VOLANTINI PRIMAVERA"));
        dlg->done(IDCANCEL);
    });
    click(list.get(), L::IDC_LISCAMP_MODIFICADIST);
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(column(list->List(), 0).first(), QString("AUTUNNO"));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(CampaignList, CommandsWithoutASelectionAskForOne) {
    auto list = open();
    list->List().UnselectAllItems();
    const struct {
        const char* command;
        std::function<void()> run;
    } cases[] = {
        {"modify", [&] { list->OnEventUpdate(); }},
        {"view", [&] { list->OnEventView(); }},
        {"delete", [&] { list->OnEventDelete(); }},
        {"duplicate", [&] { insertMenu(list.get(), "Duplica campagna da elemento selezionato"); }},
        {"distribution", [&] { click(list.get(), L::IDC_LISCAMP_MODIFICADIST); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        m_boxes.Clear();
        c.run();
        EXPECT_EQ(m_boxes.Count(), 1);
        EXPECT_EQ(m_boxes.LastText(), QString("Selezionare prima un elemento dalla lista"));
    }
    EXPECT_EQ(rows("SELECT COUNT(*) FROM CAMPAGNA"), QStringList({"5"}));
}

TEST_F(CampaignList, SelectOneGivesItsId) {
    auto list = open(eOperationSelect);
    EXPECT_EQ(list->GetId(), -1);
    selectRow(list.get(), "INVERNO");
    click(list.get(), IDOK);
    EXPECT_EQ(list->result(), IDOK);
    EXPECT_EQ(list->GetId(), 8);
}

// The process on its own: stored with the preset subject, cancelled, and a copy.
TEST_F(CampaignList, InsertProcess) {
    CProcessInserisciCampagna process(nullptr, &db());
    process.SetIdSoggetto(7);
    process.SetDescSoggetto("BIANCHI SRL");
    fillForm("BIANCHI SRL", "NATALE");
    EXPECT_TRUE(process.Run());
    EXPECT_EQ(process.GetIdCampagna(), 101);
    EXPECT_EQ(process.GetIdSoggetto(), 7);
    EXPECT_EQ(rows("SELECT DESCRIZIONE, ID_SOGGETTO FROM CAMPAGNA WHERE ID = 101"),
              QStringList({"NATALE|7"}));

    const QStringList before = everything();
    CProcessInserisciCampagna annullato(nullptr, &db());
    annullato.SetIdCampagna(5);
    whenShown<CDlgCampagna>([](CDlgCampagna* form) {
        EXPECT_EQ(form->EditDescrizione()->text(), QString("VOLANTINI PRIMAVERA"));
        click(form, IDCANCEL);
        mustBeClosed(form);
    });
    EXPECT_FALSE(annullato.Run());
    EXPECT_EQ(annullato.GetIdCampagna(), 5);
    EXPECT_EQ(annullato.GetIdSoggetto(), -1);
    EXPECT_EQ(everything(), before);

    CProcessInserisciCampagna copia(nullptr, &db());
    copia.SetIdCampagna(5);
    fillForm("ROSSI SPA", nullptr);
    EXPECT_TRUE(copia.Run());
    EXPECT_EQ(copia.GetIdCampagna(), 102);
    EXPECT_EQ(copia.GetIdSoggetto(), 6);
    EXPECT_EQ(rows("SELECT DESCRIZIONE, ID_SOGGETTO, INFO1 FROM CAMPAGNA WHERE ID = 102"),
              QStringList({"VOLANTINI PRIMAVERA|6|PIZZERIA"}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM CAMPAGNA_COLLABORATORE_ZONA WHERE ID_CAMPAGNA = 102"),
              QStringList({"3"}));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

} // namespace campaign_list_test
