// The parameters of the campaign prints ("parsercampagna", "parseritinerari"): one table over
// both dialogs, the enable and mandatory bits, the campaign preset or not and the ticks: the
// rows offered, the named parameters, the condition with its bound values run against the
// shipped list's query, or the message that keeps the dialog open with the focus it gives.
#include "CampaignFixture.h"

#include "advertising/campaigns/CDlgListaCampagne.h"
#include "advertising/reports/CDlgParserCampagna.h"
#include "advertising/reports/CDlgParserItinerari.h"
#include "controls/CDorvoListCtrl.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlError>
#include <functional>
#include <memory>

namespace campaign_report_parameters_test {

using D = CDlgParserCampagnaBase;

// Each test opens one of the two dialogs with given masks and campaign, looks at the rows it
// loaded, acts on its widgets and calls OnOK. What an accepted dialog hands over is then checked
// twice: as text and values, and by running the shipped report's query with them on the fixture's
// database. The helpers depend on that order: tickOnly expects a freshly opened dialog, and report
// expects one that OnOK has accepted.
class CampaignReportParameters : public CampaignFixture {
protected:
    // Besides campaign 5 of the fixture, campaign 12 of another subject holds SUD (3) and VALLE
    // (7), with itinerary 40 (number 1) over SUD and itinerary 41 (number 2) without zones.
    void SetUp() override {
        CampaignFixture::SetUp();
        // Zone 7 goes in before zone 3 and itinerary 41 before 40, so an order that merely
        // followed insertion would show. The expected rows are SUD before VALLE and number 1
        // before number 2.
        for (const char* s : {
                 "INSERT INTO ZONA (ID, DESCRIZIONE) VALUES (7, 'VALLE')",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (9, 'BIANCHI SRL', 1)",
                 "INSERT INTO CAMPAGNA (ID, DESCRIZIONE, ID_SOGGETTO, DATA_INIZIO, DATA_FINE) VALUES "
                 "(12, 'SALDI ESTIVI', 9, '2026-07-01', '2026-07-31')",
                 "INSERT INTO CAMPAGNA_COLLABORATORE_ZONA (ID_CAMPAGNA, ID_ZONA, F_COMPLETA) VALUES (12, 7, "
                 "0)",
                 "INSERT INTO CAMPAGNA_COLLABORATORE_ZONA (ID_CAMPAGNA, ID_ZONA, F_COMPLETA) VALUES (12, 3, "
                 "0)",
                 "INSERT INTO ITINERARIO (ID, NUMERO, F_STATO_ITINERARIO, ID_CAMPAGNA) VALUES (41, 2, 0, 12)",
                 "INSERT INTO ITINERARIO (ID, NUMERO, F_STATO_ITINERARIO, ID_CAMPAGNA) VALUES (40, 1, 0, 12)",
                 "INSERT INTO ITINERARIO_ZONA (NUMERO, ID_ITINERARIO, ID_ZONA, F_STATO_ZONA) VALUES (1, 40, "
                 "3, 0)",
             })
            sql(s);
    }

    // The dialog as the report launcher runs it: masks set, the campaign preset by the
    // launcher's property (or by SetCampagnaID), shown (which loads it).
    static std::unique_ptr<D> open(bool itinerari, unsigned long enable, unsigned long mandatory,
                                   long campagna, bool byProperty, CDatabase* database) {
        // The base class pointer lets one table and one set of helpers serve both dialogs; the
        // branch below is where the concrete type matters.
        std::unique_ptr<D> dlg;
        if (itinerari)
            dlg = std::make_unique<CDlgParserItinerari>(nullptr, database);
        else
            dlg = std::make_unique<CDlgParserCampagna>(nullptr, database);
        // Masks and campaign must be in place before show(), since showing is what loads the rows.
        // Set later, they would miss that first load.
        dlg->SetEnableFlag(enable);
        dlg->SetMandatoryFlag(mandatory);
        // A case passes -1 for "no campaign"; then neither route is used and the dialog keeps its
        // own initial value, which comes out as id_campagna "-1" when the campaign is offered.
        if (campagna > 0) {
            if (byProperty)
                dlg->setProperty("idCampagna", qlonglong(campagna));
            else
                dlg->SetCampagnaID(campagna);
        }
        dlg->show();
        // Lets the events queued by show() run, so the caller finds the dialog loaded and its
        // widgets in their opening state.
        QApplication::processEvents();
        return dlg;
    }
    // The list's rows, "[x] " before a ticked one.
    static QStringList shown(const D& dlg) {
        // The tick is folded into the text, so one list comparison covers order, wording and ticks
        // together, for example "[x] SUD" then "[x] VALLE".
        QStringList out;
        for (int row = 0; row < dlg.m_list->GetItemCount(); ++row)
            out << (dlg.m_list->GetCheck(row) ? "[x] " : "[ ] ") + dlg.m_list->GetItemText(row, 0);
        return out;
    }
    // Clears the all-items box and ticks only the rows of these texts.
    static void tickOnly(D& dlg, const QStringList& texts) {
        // A click toggles the box, so this relies on its being ticked on entry, as it is after
        // opening with the list offered. On a cleared box the click would tick every row instead.
        dlg.m_checkTutti->click();
        EXPECT_FALSE(dlg.m_bTutti);
        EXPECT_TRUE(dlg.m_list->isEnabled());
        // Rows are matched by text, and each is first checked to be unticked. An empty texts list
        // therefore leaves nothing ticked, which the refusal cases use.
        for (int row = 0; row < dlg.m_list->GetItemCount(); ++row) {
            EXPECT_EQ(dlg.m_list->GetCheck(row), 0);
            if (texts.contains(dlg.m_list->GetItemText(row, 0)))
                dlg.m_list->SetCheck(row, 1);
        }
    }
    // The shipped list's query narrowed by the dialog's condition with its values bound: its
    // rows as "key|zone".
    QStringList report(const D& dlg, const QString& path, const QString& key) {
        QFile file(QStringLiteral(CORVA_SHIPPED_REPORTS "/") + path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        // The query may span several lines, so the dot has to match line breaks too; otherwise a
        // multi-line query would not be captured.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("<query>(.*)</query>"),
                                                             QRegularExpression::DotMatchesEverythingOption)
                                              .match(QString::fromUtf8(file.readAll()));
        EXPECT_TRUE(m.hasMatch());
        QString sql = m.captured(1);
        // The condition replaces the placeholder as text, its question marks included, so this
        // must come before prepare. An empty condition leaves the query unrestricted.
        sql.replace(QStringLiteral("@parametro"), dlg.GetParam(QStringLiteral("parametro")));
        QSqlQuery q(db().Connection());
        // The shipped query becomes a subquery from which just the key and the zone are read.
        // COALESCE turns a missing zone into 0, so itinerary 41, which has no zones, gives "41|0"
        // instead of an empty second half.
        EXPECT_TRUE(q.prepare(QStringLiteral("SELECT %1, COALESCE(ZONA_ID, 0) FROM (%2) Q").arg(key, sql)))
            << q.lastError().text().toStdString();
        // Values are bound by position, so their order must follow the question marks: for
        // campaign 12 with its zones, 12 goes to CAMP_ID and then 3 and 7 to the IN list.
        for (const QVariant& v : dlg.GetSQLWhereValues())
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString() << sql.toStdString();
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + '|' + q.value(1).toString();
        return out;
    }
};

// Each case: the rows the dialog offers, then either the message and the focus that keep it
// open, or the parameters, the condition, its values and the rows of the shipped list.
TEST_F(CampaignReportParameters, ChoicesGiveParametersConditionAndRows) {
    using Params = QMap<QString, QString>;
    // The focus a refusal gives: none (nothing to choose), the campaign's "...", the list.
    enum EFocus { eNone, eScegli, eLista };
    // All the campaign and zone pairs in the data: two of campaign 12 and three of campaign 5. It
    // is expected both with no condition and with all five zones listed, as neither leaves a pair
    // out.
    const QStringList tutteLeZone = {"12|3", "12|7", "5|1", "5|2", "5|4"};
    const struct {
        const char* name;
        bool itinerari;
        // Bit 1 offers the campaign and bit 2 the list, so 3 offers both; the mandatory mask uses
        // the same bits. With a bit off the preset is ignored: campaign 12 with enable 2 shows no
        // description and lists all five zones.
        unsigned long enable;
        unsigned long mandatory;
        long campagna;
        bool byProperty;
        // Runs after the opening state has been checked and before OnOK. The description and rows
        // of a case are therefore those before the action, even where the action clears them.
        std::function<void(D&)> act;
        QString descrizione;
        QStringList rows;
        // Null means the dialog must accept. When a message is given, the fields from params on
        // are not compared, which is why those cases leave them empty.
        const char* message; // refused with this message
        // For a refusal, eNone skips the focus check. With no row ticked, focus goes to the list
        // if it has rows, and to "..." if it is empty but a campaign can be chosen.
        EFocus focus;
        Params params; // besides "parametro"
        QString where;
        QVariantList values;
        QStringList report;
    } cases[] = {
        // clang-format off
        {"campaign 12 by the launcher, its zones",
         false, 3, 1, 12, true, nullptr, "SALDI ESTIVI", {"[x] SUD", "[x] VALLE"}, nullptr, eNone,
         {{"id_campagna", "12"}, {"id_zone", "3,7"}},
         "WHERE ( CAMP_ID = ? ) AND  ( ZONA_ID IN (?,?) )", {12, 3, 7}, {"12|3", "12|7"}},
        {"campaign 5 by SetCampagnaID, one zone ticked",
         false, 3, 3, 5, false, [](D& d) { tickOnly(d, {"NORD"}); }, "VOLANTINI PRIMAVERA",
         {"[x] CENTRO", "[x] NORD", "[x] OVEST"}, nullptr, eNone,
         {{"id_campagna", "5"}, {"id_zone", "2"}},
         "WHERE ( CAMP_ID = ? ) AND  ( ZONA_ID IN (?) )", {5, 2}, {"5|2"}},
        {"only the zones offered: every zone of ZONA, no campaign in the condition",
         false, 2, 0, 12, false, nullptr, "", {"[x] CENTRO", "[x] NORD", "[x] OVEST", "[x] SUD", "[x] VALLE"},
         nullptr, eNone, {{"id_zone", "1,2,4,3,7"}},
         "WHERE  ( ZONA_ID IN (?,?,?,?,?) )", {1, 2, 4, 3, 7}, tutteLeZone},
        {"campaign offered, not chosen, not mandatory",
         false, 1, 0, -1, false, nullptr, "", {}, nullptr, eNone, {{"id_campagna", "-1"}},
         "WHERE ( CAMP_ID = ? )", {-1}, {}},
        {"campaign preset, list not offered",
         false, 1, 0, 12, true, nullptr, "SALDI ESTIVI", {}, nullptr, eNone, {{"id_campagna", "12"}},
         "WHERE ( CAMP_ID = ? )", {12}, {"12|3", "12|7"}},
        {"nothing offered", false, 0, 0, 5, false, nullptr, "", {}, nullptr, eNone, {}, "", {}, tutteLeZone},
        {"mandatory campaign missing",
         false, 3, 1, -1, false, nullptr, "", {}, "ATTENZIONE!\n\nSelezionare prima una campagna!", eScegli, {}, {}, {}, {}},
        {"mandatory zones, none ticked",
         false, 3, 2, 5, false, [](D& d) { tickOnly(d, {}); }, "VOLANTINI PRIMAVERA",
         {"[x] CENTRO", "[x] NORD", "[x] OVEST"}, "ATTENZIONE!\n\nSelezionare almeno una zona!", eLista, {}, {}, {}, {}},
        {"zones offered, not mandatory, none ticked: no empty list",
         false, 2, 0, -1, false, [](D& d) { tickOnly(d, {}); }, "",
         {"[x] CENTRO", "[x] NORD", "[x] OVEST", "[x] SUD", "[x] VALLE"},
         "ATTENZIONE!\n\nSelezionare almeno una zona!", eLista, {}, {}, {}, {}},
        {"campaign cleared by X: its zones go",
         false, 3, 0, 5, false, [](D& d) {
             // Clearing the campaign empties the list at once and sets the id back to -1. OnOK
             // then refuses for lack of a zone, although neither field is mandatory, and the focus
             // goes to "..." because there is no row left to tick.
             d.m_btnCampagnaDesel->click();
             EXPECT_EQ(d.m_editCampagna->text(), QString());
             EXPECT_EQ(d.m_list->GetItemCount(), 0);
             EXPECT_EQ(d.m_lIdCampagna, -1);
         },
         "VOLANTINI PRIMAVERA", {"[x] CENTRO", "[x] NORD", "[x] OVEST"},
         "ATTENZIONE!\n\nSelezionare almeno una zona!", eScegli, {}, {}, {}, {}},
        {"itineraries of campaign 5",
         true, 3, 3, 5, true, nullptr, "VOLANTINI PRIMAVERA", {"[x] ITINERARIO 1", "[x] ITINERARIO 2"},
         nullptr, eNone, {{"id_campagna", "5"}, {"id_itinerari", "30,31"}},
         "WHERE ( CAMP_ID = ? ) AND  ( ITINERARIO_ID IN (?,?) )", {5, 30, 31}, {"30|1", "30|2", "31|1"}},
        {"itineraries of campaign 12 in number order, the second ticked",
         true, 3, 0, 12, false, [](D& d) { tickOnly(d, {"ITINERARIO 2"}); }, "SALDI ESTIVI",
         {"[x] ITINERARIO 1", "[x] ITINERARIO 2"}, nullptr, eNone,
         {{"id_campagna", "12"}, {"id_itinerari", "41"}},
         "WHERE ( CAMP_ID = ? ) AND  ( ITINERARIO_ID IN (?) )", {12, 41}, {"41|0"}},
        {"itineraries offered without a campaign: empty, refused",
         true, 2, 0, -1, false, nullptr, "", {}, "ATTENZIONE!\n\nSelezionare almeno un itinerario!", eNone, {}, {}, {}, {}},
        {"itineraries, mandatory campaign missing",
         true, 3, 1, -1, false, nullptr, "", {}, "ATTENZIONE!\n\nSelezionare prima una campagna!", eScegli, {}, {}, {}, {}},
        {"itineraries, campaign only",
         true, 1, 1, 12, false, nullptr, "SALDI ESTIVI", {}, nullptr, eNone, {{"id_campagna", "12"}},
         "WHERE ( CAMP_ID = ? )", {12}, {"40|3", "41|0"}},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dlg = open(c.itinerari, c.enable, c.mandatory, c.campagna, c.byProperty, &db());
        const bool campagna = c.enable & 1;
        const bool lista = c.enable & 2;
        EXPECT_EQ(dlg->m_editCampagna->text(), c.descrizione);
        EXPECT_TRUE(dlg->m_editCampagna->isReadOnly());
        EXPECT_EQ(shown(*dlg), c.rows);
        EXPECT_EQ(dlg->m_btnCampagna->isEnabled(), campagna);
        EXPECT_EQ(dlg->m_btnCampagnaDesel->isEnabled(), campagna);
        EXPECT_EQ(dlg->m_checkTutti->isEnabled(), lista);
        EXPECT_EQ(dlg->m_checkTutti->isChecked(), lista);
        // Closed at opening in each case, either because the all-items box is ticked or because
        // the list is not offered. Its rows can still be ticked, as the comparison above shows.
        EXPECT_FALSE(dlg->m_list->isEnabled());
        if (c.act)
            c.act(*dlg);
        // Forgets earlier boxes, so the text and the count checked below belong to OnOK alone.
        m_boxes.Clear();
        dlg->OnOK();
        if (c.message) {
            EXPECT_EQ(m_boxes.LastText(), QString(c.message));
            // Three signs of a refusal: the message, a result other than IDOK and a window still
            // on screen.
            EXPECT_NE(dlg->result(), int(IDOK));
            EXPECT_TRUE(dlg->isVisible());
            if (c.focus != eNone) {
                // focusWidget() of the dialog names the child that holds its focus even if the
                // window is not the active one. The casts give both branches the common type the
                // conditional needs.
                EXPECT_EQ(dlg->focusWidget(), c.focus == eScegli ? static_cast<QWidget*>(dlg->m_btnCampagna)
                                                                 : static_cast<QWidget*>(dlg->m_list));
            }
            continue;
        }
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
        // Stops the test here if the dialog did not accept, because the parameters read below are
        // meaningful only after a successful OnOK.
        ASSERT_EQ(dlg->result(), int(IDOK));
        Params params = dlg->GetParams();
        // take() also removes the entry, so the next comparison covers exactly the remaining names
        // and an unexpected extra parameter fails. For a missing key it gives an empty string,
        // which equals the empty condition of "nothing offered".
        EXPECT_EQ(params.take(QStringLiteral("parametro")), c.where);
        EXPECT_EQ(params, c.params);
        QVariantList values;
        // Converted to int so that they compare with the plain integers of the table whatever
        // integer type the dialog stored.
        for (const QVariant& v : dlg->GetSQLWhereValues())
            values << v.toInt();
        EXPECT_EQ(values, c.values);
        // The rows are compared in the order the query returns them. For the itineraries of
        // campaign 5, itinerary 30 appears once for each of its two zones and 31 once: "30|1",
        // "30|2", "31|1".
        EXPECT_EQ(report(*dlg, c.itinerari ? "campagne/itinerari.xml" : "campagne/zone_campagna.xml",
                         c.itinerari ? "ITINERARIO_ID" : "CAMP_ID"),
                  c.report);
    }
}

// The all-items box: cleared, every tick goes and the list opens; ticked again, every row is
// ticked and the list closes.
TEST_F(CampaignReportParameters, AllItemsBoxTicksAndClearsEveryRow) {
    for (bool itinerari : {false, true}) {
        SCOPED_TRACE(itinerari);
        auto dlg = open(itinerari, 3, 0, 5, false, &db());
        EXPECT_EQ(dlg->m_checkTutti->text(),
                  QString(itinerari ? "Stampa tutti gli itinerari" : "Stampa tutte le zone"));
        // At least two rows are needed, since row 1 is ticked by hand below.
        ASSERT_GT(dlg->m_list->GetItemCount(), 1);
        dlg->m_checkTutti->click();
        EXPECT_FALSE(dlg->m_bTutti);
        EXPECT_TRUE(dlg->m_list->isEnabled());
        for (int row = 0; row < dlg->m_list->GetItemCount(); ++row)
            EXPECT_EQ(dlg->m_list->GetCheck(row), 0) << row;
        // One tick among cleared rows makes a mixed state, so the second click has to tick the
        // others and keep this one.
        dlg->m_list->SetCheck(1, 1);
        dlg->m_checkTutti->click();
        EXPECT_TRUE(dlg->m_bTutti);
        EXPECT_FALSE(dlg->m_list->isEnabled());
        for (int row = 0; row < dlg->m_list->GetItemCount(); ++row)
            EXPECT_EQ(dlg->m_list->GetCheck(row), 1) << row;
    }
}

// "..." picks the campaign in the campaign list: Annulla changes nothing; another campaign
// brings its description and its rows, all ticked, while the all-items box stays cleared.
TEST_F(CampaignReportParameters, ChoosingAnotherCampaignReloadsItsRowsAllTicked) {
    // Prepares the answer to the campaign list and must be called before the click on "..." that
    // opens it. The inner lambda runs after pick has returned, so it copies the pointer; the texts
    // are literals and outlive it.
    const auto pick = [](const char* description) {
        whenShown<CDlgListaCampagne>([description](CDlgListaCampagne* list) {
            EXPECT_EQ(list->GetOperation(), eOperationSelect);
            if (!description) {
                click(list, IDCANCEL);
                return;
            }
            CDorvoListCtrl& rows = list->List();
            // Drops whatever the list selected on opening, so that the row with the wanted
            // description is the one confirmed.
            rows.UnselectAllItems();
            for (int r = 0; r < rows.GetItemCount(); ++r)
                if (rows.GetItemText(r, 0) == QString(description))
                    rows.SelectItem(r, true);
            click(list, IDOK);
        });
    };
    const struct {
        bool itinerari;
        QStringList before;
        QStringList after;
        const char* param;
        QString ids;
    } cases[] = {
        {false, {"[ ] CENTRO", "[ ] NORD", "[ ] OVEST"}, {"[x] SUD", "[x] VALLE"}, "id_zone", "3,7"},
        {true,
         {"[ ] ITINERARIO 1", "[ ] ITINERARIO 2"},
         {"[x] ITINERARIO 1", "[x] ITINERARIO 2"},
         "id_itinerari",
         "40,41"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.itinerari);
        auto dlg = open(c.itinerari, 3, 3, 5, false, &db());
        // Clearing the box unticks the rows, which makes a reload visible: reloaded rows come back
        // ticked. Still finding "[ ]" after Annulla shows that the rows were left alone.
        dlg->m_checkTutti->click();
        pick(nullptr);
        dlg->m_btnCampagna->click();
        EXPECT_EQ(dlg->m_editCampagna->text(), QString("VOLANTINI PRIMAVERA"));
        EXPECT_EQ(shown(*dlg), c.before);
        pick("SALDI ESTIVI");
        dlg->m_btnCampagna->click();
        EXPECT_EQ(dlg->m_lIdCampagna, 12);
        EXPECT_EQ(dlg->m_editCampagna->text(), QString("SALDI ESTIVI"));
        EXPECT_EQ(shown(*dlg), c.after);
        EXPECT_FALSE(dlg->m_checkTutti->isChecked());
        EXPECT_TRUE(dlg->m_list->isEnabled());
        m_boxes.Clear();
        dlg->OnOK();
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
        EXPECT_EQ(dlg->GetParam("id_campagna"), QString("12"));
        // With the all-items box cleared the ids come from the ticked rows, here both of campaign
        // 12: "3,7" for the zones and "40,41" for the itineraries.
        EXPECT_EQ(dlg->GetParam(c.param), c.ids);
    }
}

} // namespace campaign_report_parameters_test
