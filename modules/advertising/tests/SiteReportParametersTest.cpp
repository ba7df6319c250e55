// The parameters of the site reports ("parserimpianto"): which controls each enable bit
// offers, the fortnight drop-down and list, the mandatory fortnights, and a table of choices
// whose named parameters and bound condition are run against the shipped list's query.
#include "SiteMovementFixture.h"

#include "advertising/reports/CDlgParserImpianto.h"
#include "controls/CDorvoListEditableCtrl.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <memory>

namespace site_report_parameters_test {

using D = CDlgParserImpianto;

// Drives the site report dialog as a user would and checks what it hands to the report. The
// fixture stores three sites that differ in medium, category, circuit, state, booking and
// fortnight, so that each filter picks a known subset. A test opens the dialog with its flags,
// makes choices through the helpers and presses OK. The table test then reads the named parameters
// and runs the shipped query with the dialog's condition and bound values, so the texts and the
// rows they select are checked together.
class SiteReportParameters : public SiteMovementFixture {
protected:
    void SetUp() override {
        // Has to run first: the UPDATE statements below change sites 1 to 3 and would silently
        // touch nothing if those rows did not exist yet.
        SiteMovementFixture::SetUp();
        // The ids of the three lookup tables come from separate ranges (41-42, 51-52, 61-62), so a
        // condition placed on the wrong one of these columns finds no site instead of passing by
        // chance.
        for (const char* s : {
                 "INSERT INTO STATO_IMPIANTO (ID, DESCRIZIONE) VALUES (41, 'ATTIVO')",
                 "INSERT INTO STATO_IMPIANTO (ID, DESCRIZIONE) VALUES (42, 'SPENTO')",
                 "INSERT INTO CATEGORIA_IMPIANTO (ID, DESCRIZIONE) VALUES (51, 'STRADALE')",
                 "INSERT INTO CATEGORIA_IMPIANTO (ID, DESCRIZIONE) VALUES (52, 'STAZIONE')",
                 "INSERT INTO CIRCUITO_IMPIANTO (ID, DESCRIZIONE) VALUES (61, 'CENTRO')",
                 "INSERT INTO CIRCUITO_IMPIANTO (ID, DESCRIZIONE) VALUES (62, 'PERIFERIA')",
                 "UPDATE IMPIANTO SET ID_MEZZO_PUBBLICITARIO = 4, ID_STATO_IMPIANTO = 41, "
                 "ID_CATEGORIA_IMPIANTO = 51, "
                 "ID_CIRCUITO_IMPIANTO = 61 WHERE ID = 1",
                 "UPDATE IMPIANTO SET ID_MEZZO_PUBBLICITARIO = 5, ID_STATO_IMPIANTO = 42, "
                 "ID_CATEGORIA_IMPIANTO = 52, "
                 "ID_CIRCUITO_IMPIANTO = 62 WHERE ID = 2",
                 "UPDATE IMPIANTO SET ID_MEZZO_PUBBLICITARIO = 4, ID_STATO_IMPIANTO = 42, "
                 "ID_CATEGORIA_IMPIANTO = 51, "
                 "ID_CIRCUITO_IMPIANTO = 62 WHERE ID = 3",
             })
            sql(s);
        // Site 1 booked by 6 in the fortnight of 15 June, site 3 by 8 in that of 29 June,
        // site 2 never planned.
        movement(11, 1, "2026-01-10T09:00:00", 1, 6, 6);
        movement(12, 2, "2026-01-11T09:00:00", 1, 8, 8);
        line(21, 11, 4, 1, 1);
        line(23, 12, 4, 1, 1);
        plan(21, 1);
        sql("INSERT INTO PIANIFICAZIONE_IMPIANTO (ID, ID_IMPIANTO, DATA_INIZIO_QUATTORDICINA, "
            "ID_VOCE_MOVIMENTO_IMPIANTO, F_STATO) VALUES (2001, 3, TIMESTAMP '2026-06-29 00:00:00', 23, 1)");
    }

    // The flags are set before the dialog is shown, and pending events are handled before it is
    // returned, so callers find it laid out. The caller owns the dialog, which works on the
    // fixture's database and must not outlive it.
    std::unique_ptr<D> open(unsigned long enable, unsigned long mandatory = 0) {
        auto dlg = std::make_unique<D>(nullptr, &db());
        dlg->SetEnableFlag(enable);
        dlg->SetMandatoryFlag(mandatory);
        dlg->show();
        QApplication::processEvents();
        return dlg;
    }
    // The shipped list's query, narrowed by the dialog's condition with its values bound:
    // "site|fortnight" rows.
    QStringList report(const D& dlg) {
        QFile file(QStringLiteral(CORVA_SHIPPED_REPORTS "/impianti/lista_impianti.xml"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The dot has to match line breaks too, because the query may span several lines. The text
        // between the tags is used raw, with no XML decoding.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("<query>(.*)</query>"),
                                                             QRegularExpression::DotMatchesEverythingOption)
                                              .match(text);
        EXPECT_TRUE(m.hasMatch());
        QString sql = m.captured(1);
        // The condition goes in as text and its values stay apart. With no choice made the
        // placeholder becomes an empty string, so the query must also be valid without it.
        sql.replace(QStringLiteral("@parametro"), dlg.GetParam(QStringLiteral("parametro")));
        // The outer SELECT cuts the report down to two columns and turns a missing fortnight into
        // "-", which is how site 2, never planned, becomes "2|-".
        sql = QStringLiteral("SELECT ID, COALESCE(CAST(DATA_QUATTORDICINA AS VARCHAR(10)), '-') FROM (") +
              sql + QStringLiteral(") Q");
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        // Values are bound by position, so the dialog must return them in the order in which their
        // placeholders stand in the condition.
        for (const QVariant& v : dlg.GetSQLWhereValues())
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString() << sql.toStdString();
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + '|' + q.value(1).toString();
        return out;
    }
    // Selects the item by its stored id, not by its text or position. An id that is not in the
    // list marks the test as failed but does not stop it.
    static void choose(CExtComboBox* combo, long data) {
        for (int i = 0; i < combo->GetCount(); ++i)
            if (long(int(combo->GetItemData(i))) == data) {
                combo->SetCurSel(i);
                // Qt sends activated only for a user's action, not for a selection made by code,
                // so it is emitted here to let connected handlers run.
                emit combo->activated(i);
                return;
            }
        ADD_FAILURE() << "no item " << data;
    }
    static void addPeriod(D& dlg, const QString& text) {
        const int index = dlg.m_comboQuattordicina->FindStringExact(-1, text);
        // ASSERT leaves this helper only, not the calling test. It keeps a missing date from being
        // passed on as selection -1.
        ASSERT_GE(index, 0) << text.toStdString();
        dlg.m_comboQuattordicina->SetCurSel(index);
        dlg.m_btnAggiungi->click();
    }
};

// Every choice against every enable bit: the parameters named, the condition and its bound
// values giving the rows of the shipped list.
TEST_F(SiteReportParameters, ChoicesByEnableBitsGiveParametersAndRows) {
    using Params = QMap<QString, QString>;
    // Rows are compared in order, so the expected lists follow the order in which the shipped
    // query returns the sites.
    const QStringList all = {"1|2026-06-15", "2|-", "3|2026-06-29"};
    const struct {
        const char* name;
        // Bits as the cases use them: 1 medium, 2 category, 4 circuit, 8 state, 16 fortnights, 32
        // booking subject. The "bit off" cases take one away from 63: 62 lacks the medium, 31 the
        // subject, 47 the fortnights.
        unsigned long enable;
        std::function<void(D&)> act;
        Params params; // besides "parametro"
        QStringList rows;
    } cases[] = {
        {"nothing offered", 0, [](D&) {}, {}, all},
        {"all offered, nothing chosen", 63, [](D&) {}, {}, all},
        {"medium",
         1,
         [](D& d) { choose(d.m_comboMezzo, 4); },
         {{"id_mezzo_pubblicitario", "4"}},
         {"1|2026-06-15", "3|2026-06-29"}},
        {"medium chosen, bit off", 62, [](D& d) { choose(d.m_comboMezzo, 4); }, {}, all},
        {"category",
         2,
         [](D& d) { choose(d.m_comboCategoria, 52); },
         {{"id_categoria_impianto", "52"}},
         {"2|-"}},
        {"circuit",
         4,
         [](D& d) { choose(d.m_comboCircuito, 62); },
         {{"id_circuito_impianto", "62"}},
         {"2|-", "3|2026-06-29"}},
        {"site state",
         8,
         [](D& d) { choose(d.m_comboStato, 41); },
         {{"id_stato_impianto", "41"}},
         {"1|2026-06-15"}},
        {"booking subject",
         32,
         [](D& d) { d.m_lIdSoggetto = 8; },
         {{"id_soggetto_prenotante", "8"}},
         {"3|2026-06-29"}},
        {"booking subject, bit off", 31, [](D& d) { d.m_lIdSoggetto = 8; }, {}, all},
        {"state and circuit together",
         12,
         [](D& d) {
             // Bits 8 and 4 together make 12. Sites 2 and 3 are both in state 42 and in circuit
             // 62, so both stay.
             choose(d.m_comboStato, 42);
             choose(d.m_comboCircuito, 62);
         },
         {{"id_stato_impianto", "42"}, {"id_circuito_impianto", "62"}},
         {"2|-", "3|2026-06-29"}},
        {"a period twice",
         16,
         [](D& d) {
             // A repeated period is kept twice in the parameters, yet the site comes back once.
             // The "_param" form doubles each quote, as SQL requires for text placed inside
             // another quoted string.
             addPeriod(d, "15/06/2026");
             addPeriod(d, "15/06/2026");
         },
         {{"data_quattordicina", "'2026-06-15','2026-06-15'"},
          {"data_quattordicina_param", "''2026-06-15'',''2026-06-15''"}},
         {"1|2026-06-15"}},
        {"struck-out and invalid rows skipped",
         16,
         [](D& d) {
             addPeriod(d, "15/06/2026");
             addPeriod(d, "29/06/2026");
             // Row 0 is 15/06/2026, so striking it out leaves 29/06/2026 as the one usable period.
             // The rows inserted next, an impossible date, an empty text and a piece of SQL, must
             // all be dropped without a message.
             d.m_listQuattordicine->SetItemStrikeOut(0, true);
             d.m_listQuattordicine->InsertItem(2, "31/02/2026");
             d.m_listQuattordicine->InsertItem(3, "");
             d.m_listQuattordicine->InsertItem(4, "'); DELETE FROM IMPIANTO; --");
         },
         {{"data_quattordicina", "'2026-06-29'"}, {"data_quattordicina_param", "''2026-06-29''"}},
         {"3|2026-06-29"}},
        {"no valid period", 16, [](D& d) { d.m_listQuattordicine->InsertItem(0, "domani"); }, {}, all},
        {"periods listed, bit off", 47, [](D& d) { addPeriod(d, "15/06/2026"); }, {}, all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new dialog, so no choice carries over from the case before.
        auto dlg = open(c.enable);
        c.act(*dlg);
        // Cleared after the choices, so that the count below covers the messages of OnOK alone.
        m_boxes.Clear();
        dlg->OnOK();
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
        ASSERT_EQ(dlg->result(), int(IDOK));
        Params params = dlg->GetParams();
        // The condition is taken out of the map, leaving the named parameters to be compared as a
        // whole: an unexpected extra one fails the case just as a missing one does.
        const QString where = params.take(QStringLiteral("parametro"));
        EXPECT_EQ(params, c.params);
        EXPECT_EQ(where.isEmpty(), c.params.isEmpty()) << where.toStdString();
        // Values belong in the bound list, not in the condition. Two digits in a row, as in 52 or
        // 2026, would mean that one had been written into the text.
        EXPECT_FALSE(where.contains(QRegularExpression("[0-9]{2}"))) << where.toStdString();
        EXPECT_EQ(report(*dlg), c.rows);
    }
    // Still three sites after all the cases: the DELETE typed as a period was never executed.
    EXPECT_EQ(count("SELECT COUNT(*) FROM IMPIANTO"), 3);
}

// The controls each bit offers; the fortnight drop-down, "Aggiungi" and "Elimina selezionate"
// always there.
TEST_F(SiteReportParameters, ControlsFollowTheEnableBits) {
    // The two extremes, no bit and all six (1+2+4+8+16+32 = 63), are enough to see every dependent
    // control both disabled and enabled.
    for (unsigned long enable : {0UL, 63UL}) {
        SCOPED_TRACE(enable);
        auto dlg = open(enable);
        const bool on = enable != 0;
        int i = 0;
        // The casts give the list a single element type, without which the loop over differing
        // widget classes would not compile.
        for (QWidget* w :
             {static_cast<QWidget*>(dlg->m_comboMezzo), static_cast<QWidget*>(dlg->m_btnMezzo),
              static_cast<QWidget*>(dlg->m_comboCategoria), static_cast<QWidget*>(dlg->m_btnCategoria),
              static_cast<QWidget*>(dlg->m_comboCircuito), static_cast<QWidget*>(dlg->m_btnCircuito),
              static_cast<QWidget*>(dlg->m_comboStato), static_cast<QWidget*>(dlg->m_btnStato),
              static_cast<QWidget*>(dlg->m_listQuattordicine), static_cast<QWidget*>(dlg->m_btnSoggetto),
              static_cast<QWidget*>(dlg->m_btnSoggettoCancella)})
            EXPECT_EQ(w->isEnabled(), on) << i++;
        for (QWidget* w :
             {static_cast<QWidget*>(dlg->m_comboQuattordicina), static_cast<QWidget*>(dlg->m_btnAggiungi),
              static_cast<QWidget*>(dlg->m_btnElimina)})
            EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(dlg->m_comboMezzo->currentText(), QString("*** Tutti gli impianti ***"));
    }
}

// 55 fortnights around today's, re-centred on a choice; the list's buttons with and without
// a selection; the booking subject chosen and cleared; the mandatory periods.
TEST_F(SiteReportParameters, PeriodsSubjectAndMandatoryPeriods) {
    auto dlg = open(63, 16);
    CExtComboBox* combo = dlg->m_comboQuattordicina;
    ASSERT_EQ(combo->GetCount(), D::kQuattordicine);
    // Index 27 is the middle of 55 entries, with 27 fortnights on each side. 27 times 14 is 378
    // days, which leads from 15/06/2026 back to 02/06/2025 and on to 28/06/2027. These dates
    // require the dialog's current day to fall in the fortnight starting 15/06/2026.
    EXPECT_EQ(combo->GetCurSel(), 27);
    EXPECT_EQ(combo->itemText(0), QString("02/06/2025"));
    EXPECT_EQ(combo->itemText(27), QString("15/06/2026"));
    EXPECT_EQ(combo->itemText(54), QString("28/06/2027"));
    combo->SetCurSel(54);
    // Activating the last entry refills the same drop-down around it: 28/06/2027 moves from index
    // 54 to 27, and later fortnights become available.
    emit combo->activated(54);
    EXPECT_EQ(combo->GetCount(), D::kQuattordicine);
    EXPECT_EQ(combo->GetCurSel(), 27);
    EXPECT_EQ(combo->itemText(27), QString("28/06/2027"));

    // Nothing listed: the mandatory periods keep the dialog open.
    ASSERT_EQ(dlg->m_listQuattordicine->GetItemCount(), 0);
    // The mandatory flag uses the same bit as the enable flag, 16 for the fortnights.
    ASSERT_EQ(dlg->GetMandatoryFlag(), 16UL);
    m_boxes.Clear();
    dlg->OnOK();
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nSelezionare almeno una quattordicina!"));
    EXPECT_TRUE(dlg->isVisible());

    dlg->m_btnElimina->click();
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nSelezionare prima gli elementi da eliminare."));
    // Removes the selection left by the re-centring, so that "Aggiungi" has nothing to add and
    // must ask for a fortnight.
    combo->SetCurSel(-1);
    dlg->m_btnAggiungi->click();
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nSelezionare prima una quattordicina."));
    addPeriod(*dlg, "28/06/2027");
    // Can be found only because of the re-centring above: it is the entry just after the middle,
    // 14 days past 28/06/2027.
    addPeriod(*dlg, "12/07/2027");
    EXPECT_EQ(column(*dlg->m_listQuattordicine, 0), QStringList({"28/06/2027", "12/07/2027"}));
    EXPECT_TRUE(dlg->m_listQuattordicine->IsItemSelected(1));
    EXPECT_FALSE(dlg->m_listQuattordicine->IsItemSelected(0));
    // A newly added row becomes the sole selected one, so this click removes 12/07/2027 without a
    // selection step and leaves the first period.
    dlg->m_btnElimina->click();
    EXPECT_EQ(column(*dlg->m_listQuattordicine, 0), QStringList({"28/06/2027"}));

    // The customer to be picked is set up before the click, since the lines right after it already
    // expect the name and the id.
    pickCustomer('B', 8);
    dlg->m_btnSoggetto->click();
    EXPECT_EQ(dlg->m_editSoggetto->text(), QString("BIANCHI SRL"));
    EXPECT_EQ(dlg->m_lIdSoggetto, 8);
    dlg->m_btnSoggettoCancella->click();
    EXPECT_EQ(dlg->m_editSoggetto->text(), QString());
    // -1 stands for no subject, and OnOK then leaves "id_soggetto_prenotante" out of the
    // parameters although its bit is on.
    EXPECT_EQ(dlg->m_lIdSoggetto, -1);

    m_boxes.Clear();
    // The same dialog that was refused earlier now closes without a message, because one period is
    // listed.
    dlg->OnOK();
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(dlg->GetParam("data_quattordicina"), QString("'2027-06-28'"));
    EXPECT_FALSE(dlg->GetParams().contains("id_soggetto_prenotante"));
}

} // namespace site_report_parameters_test
