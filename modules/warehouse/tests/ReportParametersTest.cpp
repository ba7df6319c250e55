// The report parameters of the schedules, the cash journal, the cash book, the counter sale and
// the document lists, driven on their widgets over a small warehouse: what each mask offers,
// the condition with its markers, the bound values and the plain named parameters; typed codes
// read as numbers; days that keep all of their hours. The counter's daily report is then built
// from the dialog's parameters.
#include "ReportParametersFixture.h"

#include "DataFolderFixture.h"
#include "controls/CDateTimeCtrlVuoto.h"
#include "controls/CExtComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "platform/CClock.h"
#include "prodb/CPasswordHash.h"
#include "reporting/CDorvoReportEx.h"
#include "warehouse/payments/cashjournal/CDlgParserGiornaleCassa.h"
#include "warehouse/payments/reports/CDlgParserPrimaNota.h"
#include "warehouse/payments/reports/CDlgParserScadenzario1.h"
#include "warehouse/reports/CDlgParserBanco.h"
#include "warehouse/reports/CDlgParserListaDocumenti.h"
#include "warehouse/reports/CParserCampoCollaboratore.h"
#include "warehouse/reports/CParserCampoSoggetto.h"
#include "warehouse/reports/CParserClassificazione.h"
#include "framework/application/CConfigAdministrator.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>


// Each row pairs an enable mask with the condition it must produce. The masks are sums of bits: 8
// is bit 3, 48 is bits 4 and 5, 64 | 128 is bits 6 and 7. The company is bound in every row, even
// with mask 0. A clear "closed" box adds F_CHIUSO = 0, while a ticked one lifts the restriction
// instead of asking for closed rows only.
TEST_F(ReportParameters, SchedulesOfferWhatTheMaskSays) {
    // `parametro` and `values` go together: one value for each "?", in the same order. A change to
    // the order of the conditions must move both strings.
    const struct {
        const char* name;
        unsigned long enable;
        std::function<void(CDlgParserScadenzario1&)> fill;
        const char* parametro;
        const char* values;
        bool tipoEnabled;
    } cases[] = {
        {"mask 0: the company only", 0, {}, "WHERE  (SOC_ID = ?) ", "1", false},
        {"closed box clear", 8, {}, "WHERE  (SOC_ID = ?)  AND (F_CHIUSO = ?) ", "1;0", false},
        {"closed box ticked", 8, [](CDlgParserScadenzario1& d) { d.m_checkChiusi->setChecked(true); },
         "WHERE  (SOC_ID = ?) ", "1", false},
        {"bit 4 alone: receivables", 16, {}, "WHERE  (SOC_ID = ?)  AND (F_ATTIVO = ?) ", "1;1", false},
        {"bit 5 alone: payables", 32, {}, "WHERE  (SOC_ID = ?)  AND (F_ATTIVO = ?) ", "1;-1", false},
        {"bits 4 and 5: both until chosen", 48, {}, "WHERE  (SOC_ID = ?) ", "1", true},
        {"bits 4 and 5: payables chosen", 48, [](CDlgParserScadenzario1& d) { chooseText(d.m_comboTipo, "Scad. passivo"); },
         "WHERE  (SOC_ID = ?)  AND (F_ATTIVO = ?) ", "1;-1", true},
        {"due dates: the last day whole", 64 | 128,
         [](CDlgParserScadenzario1& d) {
             d.m_scadenzaDal->SetDate(QDate(2026, 1, 1));
             // The end is bound as the first instant of the next day with "<": 31 March becomes
             // 2026-04-01T00:00:00, so a row due on 31 March at 18:00 is still found.
             d.m_scadenzaAl->SetDate(QDate(2026, 3, 31));
         },
         "WHERE  (SOC_ID = ?)  AND (SC_DATA_SCADENZA >= ?)  AND (SC_DATA_SCADENZA < ?) ",
         "1;2026-01-01T00:00:00;2026-04-01T00:00:00", false},
        {"a picker of a bit that is off", 0, [](CDlgParserScadenzario1& d) { d.m_movimentoDal->SetDate(QDate(2026, 1, 1)); },
         "WHERE  (SOC_ID = ?) ", "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each row, so that no choice carries over to the next one.
        CDlgParserScadenzario1 dialog(nullptr, &db());
        run<CDlgParserScadenzario1>(dialog, c.enable, 0, c.fill);
        EXPECT_EQ(dialog.result(), IDOK);
        EXPECT_EQ(dialog.GetParam("parametro"), QString::fromLatin1(c.parametro));
        EXPECT_EQ(values(dialog), QString::fromLatin1(c.values));
        // The type combo is open only when bits 4 and 5 are both on; with just one of them the
        // mask has already decided the sign.
        EXPECT_EQ(dialog.m_comboTipo->isEnabled(), c.tipoEnabled);
        // The plain parameter is there only when the condition on F_CHIUSO is. The QByteArray
        // makes this a comparison of text; two const char* would compare addresses.
        EXPECT_EQ(dialog.GetParams().contains("f_chiuso"), QByteArray(c.name) == "closed box clear");
    }
    CDlgParserScadenzario1 dialog(nullptr, &db());
    // T has to be spelled out here: a lambda is not a std::function, so the compiler could not
    // deduce T from it.
    run<CDlgParserScadenzario1>(dialog, 16 | 64 | 128, 0, [](CDlgParserScadenzario1& d) {
        d.m_scadenzaDal->SetDate(QDate(2026, 1, 1));
        d.m_scadenzaAl->SetDate(QDate(2026, 3, 31));
    });
    // Bit 4 alone sets the receivable sign, 1, without any choice in the combo.
    EXPECT_EQ(dialog.GetParam("f_attivo"), "1");
    EXPECT_EQ(dialog.GetParam("data_scadenza_dal"), "2026-01-01");
    // The plain parameter keeps the last day as picked, 31 March, whereas the bound value is 1
    // April. The two must not be swapped: one is the day chosen, the other an exclusive limit.
    EXPECT_EQ(dialog.GetParam("data_scadenza_al"), "2026-03-31");
    EXPECT_EQ(dialog.GetParam("id_societa"), "1");
}

// Bits 8 and 9 open the collaborator and the payment type. The collaborators are reloaded when the
// company changes, which relies on the activated() signal that choose() emits.
TEST_F(ReportParameters, TheScheduleCollaboratorsFollowTheCompany) {
    CDlgParserScadenzario1 dialog(nullptr, &db());
    run<CDlgParserScadenzario1>(dialog, 256 | 512, 0, [](CDlgParserScadenzario1& d) {
        QComboBox* combo = d.m_collaboratore->Combo();
        EXPECT_EQ(items(combo), QStringList({"", "Bianchi Eva", "Rossi Ugo"}));
        // Bianchi is picked first so that the change of company has a choice to discard: 51 must
        // appear nowhere in the result.
        choose(combo, qlonglong(51));
        choose(d.m_comboSocieta, qlonglong(2));
        // Only Verdi works at a site of company 2; the empty first entry stays.
        EXPECT_EQ(items(combo), QStringList({"", "Verdi Ada"}));
        choose(combo, qlonglong(60));
        choose(d.m_comboTipoPagamento, qlonglong(1));
    });
    EXPECT_EQ(dialog.GetParam("parametro"),
              "WHERE  (SOC_ID = ?)  AND (ID_COLLABORATORE = ?)  AND (ID_TIPO_PAGAMENTO = ?) ");
    // In marker order: company 2, collaborator 60, payment type 1. The company is the one chosen
    // in the dialog, not the user's company 1.
    EXPECT_EQ(values(dialog), "2;60;1");
    EXPECT_EQ(dialog.GetParam("id_collaboratore"), "60");
}

// Three dialogs: the period alone, the account with the type, and a mandatory partner that is
// first missing and then supplied.
TEST_F(ReportParameters, TheCashJournalCoversWholeDaysAndAsksForAMandatoryPartner) {
    {
        CDlgParserGiornaleCassa dialog(nullptr, &db());
        run<CDlgParserGiornaleCassa>(dialog, 2 | 4, 0, [](CDlgParserGiornaleCassa& d) {
            // Account 71 belongs to company 2, so only account 70 is listed after the entry for
            // all.
            EXPECT_EQ(items(d.m_comboConto), QStringList({" **** Tutti **** ", "Cassa contanti"}));
            EXPECT_EQ(d.m_dallaData->dateTime(), QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        });
        EXPECT_EQ(dialog.result(), IDOK);
        EXPECT_EQ(dialog.GetParam("parametro"), "WHERE ( SOC_ID = ? )  AND ( DATA >= ? )  AND ( DATA < ? ) ");
        // Nothing is edited, so these are the defaults: from the start of the clock's year to the
        // clock's day. 15 June is bound as "< 16 June", while data_al below keeps 2026-06-15.
        EXPECT_EQ(values(dialog), "1;2026-01-01T00:00:00;2026-06-16T00:00:00");
        EXPECT_EQ(dialog.GetParam("data_dal"), "2026-01-01");
        EXPECT_EQ(dialog.GetParam("data_al"), "2026-06-15");
        // Without bit 0 the account stays "NULL" and adds nothing.
        EXPECT_EQ(dialog.GetParam("id_conto"), "NULL");
        // An unused filter is passed as the text "NULL" here, not left out: code that reads these
        // parameters finds the key in either case.
        EXPECT_EQ(dialog.GetParam("id_soggetto"), "NULL");
        EXPECT_EQ(dialog.GetParam("f_attivo"), "NULL");
    }
    {
        CDlgParserGiornaleCassa dialog(nullptr, &db());
        // Bits 0 and 4 open the account and the type. The period bits are off, so no condition on
        // DATA appears although the start picker has a default.
        run<CDlgParserGiornaleCassa>(dialog, 1 | 16, 0, [](CDlgParserGiornaleCassa& d) {
            choose(d.m_comboConto, qlonglong(70));
            // The entry is found by its data, -1, which is also the value bound to F_ATTIVO.
            choose(d.m_comboTipo, -1);
        });
        EXPECT_EQ(dialog.GetParam("parametro"), "WHERE ( SOC_ID = ? )  AND ( CONTO_ID = ? )  AND ( F_ATTIVO = ? ) ");
        EXPECT_EQ(values(dialog), "1;70;-1");
    }
    // Mandatory partner: refused with the focus on its "..."; then a chosen one is used.
    CDlgParserGiornaleCassa dialog(nullptr, &db());
    // Bit 3 is set in both masks, which makes the partner available and required. With no `fill`,
    // OK is pressed while the partner is still empty.
    run<CDlgParserGiornaleCassa>(dialog, 8, 8);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(m_boxes.LastText(), "Selezionare il soggetto");
    // focusWidget() gives the child that last asked for the focus, so the check does not need the
    // window to be active.
    EXPECT_EQ(dialog.focusWidget(), dialog.m_soggetto->Scegli());
    // The refused dialog is used again: the failed OK must leave nothing behind that spoils the
    // next one, and the condition must hold the partner once.
    dialog.m_soggetto->SetSoggetto(100, QStringLiteral("L'Ortolano S.n.c."));
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.GetParam("parametro"), "WHERE ( SOC_ID = ? )  AND ( ID_SOGGETTO = ? ) ");
    EXPECT_EQ(values(dialog), "1;100");
}

// These pickers carry their own tick box and start unticked. A date counts only if its bit is on
// and its box is ticked, so the first two rows differ by the tick alone.
TEST_F(ReportParameters, TheCashBookBoundsOnlyTickedPickers) {
    const struct {
        const char* name;
        unsigned long enable;
        bool tick;
        const char* parametro;
        const char* values;
    } cases[] = {
        {"bit 2, picker unticked", 4, false, "WHERE ( ID_SOCIETA = ? ) ", "1"},
        {"bit 2, picker ticked", 4, true, "WHERE ( ID_SOCIETA = ? )  AND ( DATA_REGISTRAZIONE >= ? ) ",
         "1;2026-06-15T00:00:00"},
        {"bits 2 and 3 ticked", 12, true,
         "WHERE ( ID_SOCIETA = ? )  AND ( DATA_REGISTRAZIONE >= ? )  AND ( DATA_REGISTRAZIONE < ? ) ",
         "1;2026-06-15T00:00:00;2026-06-16T00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDlgParserPrimaNota dialog(nullptr, &db());
        // Capturing the row by reference is fine because run() calls the lambda before it returns.
        run<CDlgParserPrimaNota>(dialog, c.enable, 0, [&c](CDlgParserPrimaNota& d) {
            EXPECT_TRUE(d.m_dallaData->IsNone());
            if (c.tick) {
                // Both boxes are clicked in every ticked row. With mask 4 the end bit is off, so
                // the end date must add no bound; with mask 12 it adds "< 2026-06-16". Ticking
                // without setting a date takes the clock's day.
                d.m_dallaData->CheckBox()->click();
                d.m_allaData->CheckBox()->click();
            }
            d.SetConto(70, QStringLiteral("Cassa contanti"));
        });
        EXPECT_EQ(dialog.GetParam("parametro"), QString::fromLatin1(c.parametro));
        EXPECT_EQ(values(dialog), QString::fromLatin1(c.values));
        // An unticked picker leaves its key out altogether, unlike the cash journal's "NULL".
        EXPECT_EQ(dialog.GetParams().contains("data_registrazione_dal"), c.tick);
        // The account's bit is off: the chosen account adds nothing.
        EXPECT_FALSE(dialog.GetParams().contains("id_conto"));
    }
}

// Bits 0 and 1 stand for the workstation and the operator, bit 2 for the single day, bits 3 and 4
// for the period. With all three date bits on, the single day wins and the period leaves neither a
// condition nor a parameter.
TEST_F(ReportParameters, TheCounterFilterTakesTheDayTheWorkstationAndTheOperator) {
    // `params` is the complete list of keys, so a surplus parameter fails the row as well. QMap
    // returns its keys sorted, so the lists have to be written in alphabetical order.
    const struct {
        const char* name;
        unsigned long enable, mandatory;
        std::function<void(CDlgParserBanco&)> fill;
        const char* parametro;
        const char* values;
        QStringList params;
    } cases[] = {
        {"mask 0: the company only", 0, 0, {}, "WHERE ( SOC_ID = ? ) ", "1", {"id_societa", "parametro"}},
        {"the single day beats the period", 4 | 8 | 16, 0,
         [](CDlgParserBanco& d) { d.m_data->setDate(QDate(2026, 6, 10)); },
         "WHERE ( SOC_ID = ? )  AND ( DATA_MOVIMENTO >= ? AND DATA_MOVIMENTO < ? ) ",
         "1;2026-06-10T00:00:00;2026-06-11T00:00:00", {"data_movimento", "id_societa", "parametro"}},
        {"the period", 8 | 16, 0,
         [](CDlgParserBanco& d) { d.m_dallaData->setDate(QDate(2026, 6, 1)); },
         "WHERE ( SOC_ID = ? )  AND ( DATA_MOVIMENTO >= ? )  AND ( DATA_MOVIMENTO < ? ) ",
         "1;2026-06-01T00:00:00;2026-06-16T00:00:00", {"alla_data", "dalla_data", "id_societa", "parametro"}},
        {"the user's workstation, locked", 1, 1, {}, "WHERE ( SOC_ID = ? )  AND ( POSTAZIONE = ? ) ",
         "1;Cassa d'Ingresso", {"id_societa", "parametro", "postazione"}},
        {"the user as operator", 2, 0, {}, "WHERE ( SOC_ID = ? )  AND ( OPERATORE_ID = ? ) ", "1;50",
         {"id_societa", "operatore_id", "parametro"}},
        {"all the operators", 2, 0,
         [](CDlgParserBanco& d) { chooseText(d.m_operatore->Combo(), " *** Tutti gli operatori *** "); },
         "WHERE ( SOC_ID = ? ) ", "1", {"id_societa", "parametro"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDlgParserBanco dialog(nullptr, &db());
        run<CDlgParserBanco>(dialog, c.enable, c.mandatory, c.fill);
        EXPECT_EQ(dialog.result(), IDOK);
        EXPECT_EQ(dialog.GetParam("parametro"), QString::fromLatin1(c.parametro));
        EXPECT_EQ(values(dialog), QString::fromLatin1(c.values));
        // Choosing all the operators removes both the condition and the operatore_id key; nothing
        // like "NULL" is passed in its place.
        EXPECT_EQ(dialog.GetParams().keys(), c.params);
    }
    CDlgParserBanco dialog(nullptr, &db());
    // With bit 0 also in the mandatory mask the combo is locked on the user's workstation, though
    // it still lists the others. The operator, enabled but not mandatory, can be changed, and the
    // day is closed because bit 2 is off.
    run<CDlgParserBanco>(dialog, 1 | 2, 1, [](CDlgParserBanco& d) {
        EXPECT_FALSE(d.m_comboPostazione->isEnabled());
        EXPECT_EQ(d.m_comboPostazione->currentText(), "Cassa d'Ingresso");
        EXPECT_EQ(items(d.m_comboPostazione),
                  QStringList({" *** Tutte le postazioni *** ", "Cassa 1", "Cassa d'Ingresso"}));
        EXPECT_TRUE(d.m_operatore->Combo()->isEnabled());
        EXPECT_FALSE(d.m_data->isEnabled());
    });
    // The key as chosen in the parameter, bound in the condition.
    EXPECT_EQ(dialog.GetParam("postazione"), "Cassa d'Ingresso");
    // No operator was chosen: 50 is the collaborator that the logged-in user refers to.
    EXPECT_EQ(dialog.GetParam("operatore_id"), "50");
}

TEST_F(ReportParameters, TheDocumentListTicksCausalsAndReadsCodesAsNumbers) {
    // 901 is a supplier's causal and 902 a customer's. The difference matters below, where bit 4
    // restricts the list to the customers' causals.
    sql("INSERT INTO CAUSALE (ID, DESCRIZIONE, F_CLIENTE, F_FORNITORE, F_QUANTITA, F_VALORE) "
        "VALUES (901, 'ZZ Carico quantità', 0, 1, 1, 0)");
    sql("INSERT INTO CAUSALE (ID, DESCRIZIONE, F_CLIENTE, F_FORNITORE, F_RESO_VALORE) "
        "VALUES (902, 'ZZ Nota di credito', 1, 0, 1)");
    // Counted instead of written as a number, so the checks hold whatever other causals the table
    // contains.
    const int causali = count("SELECT COUNT(*) FROM CAUSALE");
    {
        // Mask 0: every causal, the year's period, the partner fields off.
        CDlgParserListaDocumenti dialog(nullptr, &db());
        run<CDlgParserListaDocumenti>(dialog, 0, 0, [causali](CDlgParserListaDocumenti& d) {
            EXPECT_EQ(d.m_listCausali.GetItemCount(), causali);
            EXPECT_FALSE(d.m_cliente->Codice()->isEnabled());
            EXPECT_FALSE(d.m_fornitore->Scegli()->isEnabled());
            EXPECT_FALSE(d.m_agente->Combo()->isEnabled());
            EXPECT_FALSE(d.m_comboProvincia->isEnabled());
            EXPECT_TRUE(d.m_data->IsNone());
            // At least one causal has to be ticked for OK to be accepted, and this box ticks all
            // of them.
            d.m_checkTutte->click();
        });
        EXPECT_EQ(dialog.result(), IDOK);
        // Only the start is compared, since the number of "?" in the IN list depends on how many
        // causals there are.
        EXPECT_TRUE(dialog.GetParam("parametro").startsWith(
            "WHERE ( ID_SOCIETA = ? ) AND ( DATA_DOCUMENTO >= ? ) AND ( DATA_DOCUMENTO < ? ) AND ( ID_CAUSALE IN (?,"));
        // The default period is the clock's whole year: 1 January to 31 December 2026, bound as "<
        // 2027-01-01".
        EXPECT_TRUE(values(dialog).startsWith("1;2026-01-01T00:00:00;2027-01-01T00:00:00;"));
        EXPECT_EQ(dialog.GetParam("data_dal"), "2026-01-01");
        EXPECT_EQ(dialog.GetParam("data_al"), "2026-12-31");
        // One id for each causal, separated by commas, against one "?" each in the condition.
        EXPECT_EQ(dialog.GetParam("id_causali").split(',').size(), causali);
    }
    // Ticks the row whose item data is the id, since its position depends on the other causals. An
    // id that is not listed is passed over silently; the dialog then finds nothing ticked and the
    // row fails on its result.
    const auto tick = [](CDlgParserListaDocumenti& d, long id) {
        for (int row = 0; row < d.m_listCausali.GetItemCount(); ++row)
            if (static_cast<long>(d.m_listCausali.GetItemData(row, 0)) == id)
                d.m_listCausali.SetCheck(row, 1);
    };
    // Besides the condition and the values, each row checks one plain parameter, named by `param`.
    // The causals come last in the condition, so their id is the last value.
    const struct {
        const char* name;
        unsigned long enable;
        std::function<void(CDlgParserListaDocumenti&)> fill;
        const char* parametro;
        const char* values;
        const char* param;
        const char* paramValue;
    } cases[] = {
        {"a single date clears the period", 0,
         [tick](CDlgParserListaDocumenti& d) {
             d.m_data->Picker()->setDate(QDate(2026, 6, 15));
             // Ticking the single date empties both ends of the period, as the next two lines
             // check; otherwise the default year would be added to the day.
             d.m_data->CheckBox()->click();
             EXPECT_TRUE(d.m_dallaData->IsNone());
             EXPECT_TRUE(d.m_allaData->IsNone());
             tick(d, 901);
         },
         "WHERE ( ID_SOCIETA = ? ) AND ( DATA_DOCUMENTO >= ? AND DATA_DOCUMENTO < ? ) AND ( ID_CAUSALE IN (?) )",
         "1;2026-06-15T00:00:00;2026-06-16T00:00:00;901", "data", "2026-06-15"},
        {"all pickers unticked", 0,
         [tick](CDlgParserListaDocumenti& d) {
             // The period starts out ticked, so one click on each box clears it, and no condition
             // on the date is left.
             d.m_dallaData->CheckBox()->click();
             d.m_allaData->CheckBox()->click();
             tick(d, 902);
         },
         "WHERE ( ID_SOCIETA = ? ) AND ( ID_CAUSALE IN (?) )", "1;902", "id_causali", "902"},
        {"the agent on all: documents with an agent", 64,
         [tick](CDlgParserListaDocumenti& d) {
             // SetNone() does the same as unticking the boxes, and keeps the date out of a row
             // that is about something else.
             d.m_dallaData->SetNone();
             d.m_allaData->SetNone();
             // Bit 6 is on and the agent is left on all, which still narrows the list: IS NOT NULL
             // drops the documents without an agent. It has no "?", so the values are just company
             // 1 and causal 901.
             tick(d, 901);
         },
         "WHERE ( ID_SOCIETA = ? ) AND ( ID_AGENTE IS NOT NULL ) AND ( ID_CAUSALE IN (?) )", "1;901", "id_causali",
         "901"},
        {"a province without partners", 256,
         [tick](CDlgParserListaDocumenti& d) {
             d.m_dallaData->SetNone();
             d.m_allaData->SetNone();
             // The province limits the customers through a subquery. Without the customer bit
             // there is nothing to attach it to, so it adds no condition, yet id_provincia is
             // still passed.
             choose(d.m_comboProvincia, qlonglong(66));
             tick(d, 901);
         },
         "WHERE ( ID_SOCIETA = ? ) AND ( ID_CAUSALE IN (?) )", "1;901", "id_provincia", "66"},
        {"a province of the customers, a typed code and a series", 16 | 256,
         [tick](CDlgParserListaDocumenti& d) {
             d.m_dallaData->SetNone();
             d.m_allaData->SetNone();
             // The typed "b" is expected as "B" in the bound value.
             QTest::keyClicks(d.m_editSerie, "b");
             // The spaces are ignored: setting the text is enough to look up the name of 100, and
             // the value is bound as 100.
             d.m_cliente->Codice()->setText(" 100 ");
             EXPECT_EQ(d.m_cliente->Nome()->text(), "L'Ortolano S.n.c.");
             choose(d.m_comboProvincia, qlonglong(66));
             // Has to be 902: bit 4 lists only causals with F_CLIENTE = 1, so 901 could not be
             // ticked here. The values follow the markers: company 1, series B, customer 100,
             // province 66, causal 902.
             tick(d, 902);
         },
         "WHERE ( ID_SOCIETA = ? ) AND ( SERIE = ? ) AND ( ID_CLIENTE = ? ) AND ( ID_CLIENTE IN (SELECT A.ID FROM "
         "AZIENDA A \t JOIN SEDE S ON A.ID = S.IDAZIENDA \t JOIN ZONA_POSTALE ZP ON S.IDZONAPOSTALE = ZP.ID WHERE "
         "ZP.IDPROVINCIA = ?) ) AND ( ID_CAUSALE IN (?) )",
         "1;B;100;66;902", "id_cliente", "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDlgParserListaDocumenti dialog(nullptr, &db());
        run<CDlgParserListaDocumenti>(dialog, c.enable, 0, c.fill);
        EXPECT_EQ(dialog.result(), IDOK);
        EXPECT_EQ(dialog.GetParam("parametro"), QString::fromUtf8(c.parametro));
        EXPECT_EQ(values(dialog), QString::fromUtf8(c.values));
        EXPECT_EQ(dialog.GetParam(QLatin1String(c.param)), QString::fromUtf8(c.paramValue));
        // Holds for the agent row too: with the agent on all there is a condition but no id to
        // pass.
        EXPECT_FALSE(dialog.GetParams().contains("id_agente"));
    }
}

// The dialog is driven by hand instead of through run(), because it goes through several refused
// OKs and is checked between them.
TEST_F(ReportParameters, TheDocumentListBoxesTouchOnlyTheirRowsAndRefuseNothingOrNoNumber) {
    sql("INSERT INTO CAUSALE (ID, DESCRIZIONE, F_QUANTITA, F_VALORE) VALUES (901, 'ZZ Solo quantità', 1, 0)");
    sql("INSERT INTO CAUSALE (ID, DESCRIZIONE, F_QUANTITA, F_VALORE) VALUES (902, 'ZZ Solo valore', 0, 1)");
    sql("INSERT INTO CAUSALE (ID, DESCRIZIONE, F_QUANTITA, F_VALORE) VALUES (903, 'ZZ Nessun movimento', 0, 0)");
    CDlgParserListaDocumenti dialog(nullptr, &db());
    dialog.SetEnableFlag(16);
    dialog.show();
    // Reports an unlisted id with ADD_FAILURE() because ASSERT_* returns without a value and
    // cannot be used in a lambda that returns bool.
    const auto tickOf = [&dialog](long id) {
        for (int row = 0; row < dialog.m_listCausali.GetItemCount(); ++row)
            if (static_cast<long>(dialog.m_listCausali.GetItemData(row, 0)) == id)
                return dialog.m_listCausali.GetCheck(row) != 0;
        ADD_FAILURE() << id;
        return false;
    };
    // The customers' causals only (bit 4): those without F_CLIENTE are not listed.
    EXPECT_EQ(dialog.m_listCausali.GetItemCount(), count("SELECT COUNT(*) FROM CAUSALE WHERE F_CLIENTE = 1"));
    // Makes the three test causals customers' causals, so that the reload on the next line brings
    // them into the list.
    sql("UPDATE CAUSALE SET F_CLIENTE = 1 WHERE ID IN (901, 902, 903)");
    dialog.RiempiListaCausali();
    // Ticks the rows with F_QUANTITA = 1: 901 but not 902 or 903. The value box then adds 902
    // without touching 901.
    dialog.m_checkQuantita->click();
    EXPECT_TRUE(tickOf(901));
    EXPECT_FALSE(tickOf(902));
    EXPECT_FALSE(tickOf(903));
    dialog.m_checkValore->click();
    EXPECT_TRUE(tickOf(902));
    // Unticking the quantity box clears its own rows only, so 902 keeps the tick it got from the
    // value box.
    dialog.m_checkQuantita->click();
    EXPECT_FALSE(tickOf(901));
    EXPECT_TRUE(tickOf(902));
    // Takes away the last ticks, which sets up the refusal that follows.
    dialog.m_checkValore->click();
    // Nothing ticked: refused.
    dialog.OnOK();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nSelezionare almeno una causale!");
    // A code that is no number: no name looked up, then refused naming the field.
    dialog.m_checkTutte->click();
    // Emptied so that a count of 0 after the typing proves that the failed lookup shows no
    // message; the complaint waits for OK.
    m_boxes.Clear();
    // The text begins with a digit, so a reading that stopped at the first other character would
    // take it for 1. The whole text has to be a number.
    dialog.m_cliente->Codice()->setText("1) OR (1=1");
    EXPECT_EQ(dialog.m_cliente->Nome()->text(), "");
    EXPECT_EQ(m_boxes.Count(), 0);
    dialog.OnOK();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nIl campo \"Cliente\" deve contenere un numero intero.");
    // The refused text must not reach the parameters either.
    EXPECT_FALSE(dialog.GetParams().contains("id_cliente"));
    // "X" clears code and name.
    dialog.m_cliente->Codice()->setText("100");
    dialog.m_cliente->Pulisci()->click();
    EXPECT_EQ(dialog.m_cliente->GetCodice(), "");
    EXPECT_EQ(dialog.m_cliente->Nome()->text(), "");
}

// The daily report (216) built from the counter filter: the day and the workstation chosen
// reach the landed template.
TEST_F(ReportParameters, TheDailyReportShowsTheChosenDayAndWorkstation) {
    // Mask 7 is bits 0, 1 and 2: workstation, operator and day. The operator is left on the
    // logged-in user; the mandatory mask is 0, so the workstation can be chosen.
    CDlgParserBanco dialog(nullptr, &db());
    run<CDlgParserBanco>(dialog, 7, 0, [](CDlgParserBanco& d) {
        d.m_data->setDate(QDate(2026, 6, 10));
        chooseText(d.m_comboPostazione, "Cassa d'Ingresso");
    });
    ASSERT_EQ(dialog.result(), IDOK);
    // The parameters and the bound values are taken from the same confirmed dialog, so the markers
    // in `parametro` match the values handed over below.
    const QMap<QString, QString> chosen = dialog.GetParams();
    QTemporaryDir home;
    ASSERT_TRUE(data_folder_fixture::scriviIni(home.path(), params().path));
    const QByteArray previous = qgetenv("CORVABIZ_HOME");
    // Set before the registry is initialised on the next lines, so that it works from the
    // temporary folder; the earlier value is put back at the end.
    qputenv("CORVABIZ_HOME", home.path().toLocal8Bit());
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    ASSERT_TRUE(app->GetRegistry()->Initialize());
    QString text;
    {
        CDorvoReportEx report;
        for (auto it = chosen.cbegin(); it != chosen.cend(); ++it)
            report.SetParam(it.key(), it.value());
        // The condition travels as the parameter "parametro" with its "?" markers, so the values
        // have to be handed over separately and in the same order.
        report.SetParametroValues(dialog.GetSQLWhereValues());
        report.SetParam("p_dsn", app->GetConnection()->GetDefaultDSNString(QString()));
        const QString pdf = QDir(home.path()).filePath("216.pdf");
        ASSERT_TRUE(report.CreateReport(QStringLiteral(CORVA_SOURCE_DIR "/reports/banco/rapporto_giornaliero.xml")));
        ASSERT_TRUE(report.Finalize(nullptr, false));
        ASSERT_TRUE(report.Export(pdf, CDorvoReportEx::exportPDF));
        // Read while the temporary folder still exists; the text is checked after the application
        // and the environment have been dealt with, so a mismatch cannot skip those steps.
        text = data_folder_fixture::testoPdf(pdf);
    }
    app->Delete();
    qputenv("CORVABIZ_HOME", previous);
    // The day chosen as 2026-06-10 is printed day first. On failure the whole text of the PDF is
    // shown.
    EXPECT_TRUE(text.contains("Rapporto giornaliero del 10/06/2026")) << text.toStdString();
    EXPECT_TRUE(text.contains("Postazione: Cassa d'Ingresso")) << text.toStdString();
}

// The classification fields: with the settings on, a category limits the families (the family
// back to all) and a family the groups; with them off every family and group stays listed.
TEST_F(ReportParameters, ClassificationCascadesAsTheSettingsSay) {
    // Two separate chains, ALI > PAS > LUN and CAS > DET > LAV, so that a limited list is one
    // entry shorter than the full one.
    for (const char* statement : {
             "INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('ALI', 'Alimentari')",
             "INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('CAS', 'Casa')",
             "INSERT INTO FAMIGLIA (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('PAS', 'Pasta', 'ALI')",
             "INSERT INTO FAMIGLIA (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('DET', 'Detersivi', 'CAS')",
             "INSERT INTO GRUPPO (ID, DESCRIZIONE, ID_FAMIGLIA) VALUES ('LUN', 'Pasta lunga', 'PAS')",
             "INSERT INTO GRUPPO (ID, DESCRIZIONE, ID_FAMIGLIA) VALUES ('LAV', 'Lavatrice', 'DET')",
         })
        sql(QLatin1String(statement));
    for (const bool cascade : {false, true}) {
        SCOPED_TRACE(cascade);
        const QString value = cascade ? QStringLiteral("1") : QStringLiteral("0");
        // UPDATE OR INSERT overwrites the row left by the first pass, so the loop can set the key
        // twice.
        db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('default/famiglia/associacategoria', ?) "
                        "MATCHING (CHIAVE)", {value});
        db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('default/gruppo/associafamiglia', ?) "
                        "MATCHING (CHIAVE)", {value});
        // The rows were written straight to the table, so the configuration has to be loaded again
        // before the fields are built.
        CApplicationAdministrator::GetInstance()->GetConfig()->Initialize(&db());
        // Declared before the fields, so it is destroyed after them.
        QWidget host;
        CParserClassificazione fields(&host, &db());
        fields.Carica();
        EXPECT_EQ(items(fields.m_comboFamiglia), QStringList({" *** Tutti *** ", "Detersivi", "Pasta"}));
        // The family is chosen first and from the other category, so that choosing "Alimentari"
        // contradicts it. That is what tells the two settings apart.
        chooseText(fields.m_comboFamiglia, "Detersivi");
        chooseText(fields.m_comboCategoria, "Alimentari");
        EXPECT_EQ(fields.GetCategoria(), "ALI");
        if (cascade) {
            // Detersivi belongs to CAS and is dropped from the list; the family goes back to all,
            // which GetFamiglia() returns as an empty string.
            EXPECT_EQ(items(fields.m_comboFamiglia), QStringList({" *** Tutti *** ", "Pasta"}));
            EXPECT_EQ(fields.GetFamiglia(), "");
            chooseText(fields.m_comboFamiglia, "Pasta");
            EXPECT_EQ(items(fields.m_comboGruppo), QStringList({" *** Tutti *** ", "Pasta lunga"}));
        } else {
            EXPECT_EQ(items(fields.m_comboFamiglia), QStringList({" *** Tutti *** ", "Detersivi", "Pasta"}));
            // Without the cascade the pair ALI and DET stands, although they do not belong
            // together, and the groups are not narrowed by the chosen family.
            EXPECT_EQ(fields.GetFamiglia(), "DET");
            EXPECT_EQ(items(fields.m_comboGruppo), QStringList({" *** Tutti *** ", "Lavatrice", "Pasta lunga"}));
        }
    }
}
