// The report parameters of the stock, batch, order, price-list, article-export and
// returnable-container reports, driven on their widgets over a small warehouse: what each mask
// offers, the condition with its markers, the bound values (a code with a quote stays one
// value), the plain named parameters, the checks in their order, and the company every dialog
// of the family starts on.
#include "ReportParametersFixture.h"

#include "DataFolderFixture.h"
#include "framework/application/CConnectionAdministrator.h"
#include "reporting/CDorvoReportEx.h"
#include "reporting/IRecordset.h"
#include "dblib/CDBField.h"

#include "controls/CDateTimeCtrlVuoto.h"
#include "controls/CExtComboBox.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "warehouse/payments/cashjournal/CDlgParserGiornaleCassa.h"
#include "warehouse/payments/reports/CDlgParserPrimaNota.h"
#include "warehouse/payments/reports/CDlgParserScadenzario1.h"
#include "warehouse/reports/CDlgParserBanco.h"
#include "warehouse/reports/CDlgParserEsportazioneArticolo.h"
#include "warehouse/reports/CDlgParserListaDocumenti.h"
#include "warehouse/reports/CDlgParserListino.h"
#include "warehouse/reports/CDlgParserLotto.h"
#include "warehouse/reports/CDlgParserMagazzino1.h"
#include "warehouse/reports/CDlgParserMagazzinoModa.h"
#include "warehouse/reports/CDlgParserOrdine.h"
#include "warehouse/reports/CDlgParserOrdineModa.h"
#include "warehouse/reports/CDlgParserStampeVuoti.h"
#include "warehouse/reports/CParserCampoArticolo.h"
#include "warehouse/reports/CParserCampoCollaboratore.h"
#include "warehouse/reports/CParserCampoScelta.h"
#include "warehouse/reports/CParserCampoSede.h"
#include "warehouse/reports/CParserCampoSoggetto.h"
#include "warehouse/reports/CParserClassificazione.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "warehouse/classification/CDlgListaCategorie.h"
#include "warehouse/classification/CDlgListaFamiglia.h"
#include "warehouse/classification/CDlgListaGruppo.h"
#include "warehouse/tables/CDlgListaStagioni.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Opens the report parameter dialogs over a small seeded database, fills their widgets as a user
// would, confirms, and compares what comes out: the condition text, the values bound to its
// markers and the named parameters. SetUp adds its rows to those of the base fixture, and the
// expected lists in the tests are built on both. Most tests go through run, which takes the mask
// of fields to offer, the mask of mandatory ones and a function that fills the dialog before it is
// confirmed. A refused dialog stays visible, so a test can mend one field and call OnOK again on
// the same object. Settings and stored modes live outside the dialogs, so they are written before
// the dialog that must read them is built.
class StockOrderReportParameters : public ReportParameters {
protected:
    // The base rows come first because these build on them: site 12 is a second site of company 1,
    // beside the user's site 11, and operator 52 works there. Adding a row here changes the exact
    // combo lists that many tests compare, so those have to be adjusted with it.
    void SetUp() override {
        ReportParameters::SetUp();
        // Parents go in before the rows that name them: site before operator, category before
        // family, family before group. A doubled quote is SQL's way to write one inside a literal,
        // so 'D''O' is stored as D'O; these codes show that a quote travels as part of a bound
        // value instead of ending a string.
        for (const char* statement : {
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA, IDTIPOSEDE) VALUES (12, 'Via Po 8', 1, 1)",
                 "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (52, 'Neri', 'Ivo', 12)",
                 "INSERT INTO CATEGORIA (ID, DESCRIZIONE, F_COMPLETA) VALUES ('ALI', 'Alimentari', 1)",
                 "INSERT INTO CATEGORIA (ID, DESCRIZIONE, F_COMPLETA) VALUES ('CAS', 'Casa', 0)",
                 "INSERT INTO CATEGORIA (ID, DESCRIZIONE, F_COMPLETA) VALUES ('D''O', 'Dolci', 0)",
                 "INSERT INTO FAMIGLIA (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('PAS', 'Pasta', 'ALI')",
                 "INSERT INTO FAMIGLIA (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('DET', 'Detersivi', 'CAS')",
                 "INSERT INTO GRUPPO (ID, DESCRIZIONE, ID_FAMIGLIA) VALUES ('LUN', 'Pasta lunga', 'PAS')",
                 "INSERT INTO STAGIONE (ID, DESCRIZIONE) VALUES ('P''E', 'Primavera-estate')",
                 "INSERT INTO STAGIONE (ID, DESCRIZIONE) VALUES ('AI', 'Autunno-inverno')",
                 "INSERT INTO LINEA (ID, DESCRIZIONE) VALUES ('L''1', 'Linea uno')",
                 "INSERT INTO TESSUTO (ID, DESCRIZIONE) VALUES ('LIN', 'Lino')",
                 "INSERT INTO STATO_ORDINE (ID, NOME) VALUES (7, 'In lavorazione')",
                 "INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('L''01', 'Rivenditori')",
                 "INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('B02', 'Ingrosso')",
             })
            sql(QLatin1String(statement));
    }
    // Switches both cascade settings together, category to family and family to group. Call it
    // before building the dialog under test.
    void setCascade(bool on) {
        const QString value = on ? QStringLiteral("1") : QStringLiteral("0");
        // UPDATE OR INSERT with MATCHING on the key overwrites the row when it exists and adds it
        // otherwise, so a test can call this twice, first with off and then with on, without a
        // duplicate key.
        for (const char* key : {"default/famiglia/associacategoria", "default/gruppo/associafamiglia"})
            db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)",
                                    {QString::fromLatin1(key), value});
        // The table alone is not enough: the configuration object is initialised again from the
        // database so that the values just written are the ones in force.
        CApplicationAdministrator::GetInstance()->GetConfig()->Initialize(&db());
    }
    // The parameters are held in a QMap, whose keys come out sorted. Expected lists are therefore
    // written in alphabetical order, whatever order the dialog set them in.
    static QStringList keys(const CDorvoParserDialog& dialog) { return dialog.GetParams().keys(); }
    // The depot as the user chooses it.
    static void chooseDeposito(CDlgParserMagazzino1& dialog, long id) {
        dialog.m_deposito->SetId(id);
        // The signal is emitted by hand after the id is set, because the tests expect the operator
        // list to be refilled in response to a choice, not just the depot to hold a new id.
        emit dialog.m_deposito->changed();
    }
    static QString registro(const QString& name) {
        QString value;
        CApplicationAdministrator::GetInstance()->GetRegistry()->GetUserStringValue(name, value);
        return value;
    }
};

} // namespace

// Each case offers some fields, fills them and compares the full result. A field that is not
// offered sends no name at all; one that is offered but left on "all" sends its name with the text
// null and adds no condition. The depot has to be put on "all" explicitly in the second case,
// because it starts on the user's site, as the third case shows with 11.
TEST_F(StockOrderReportParameters, TheStockFilterTakesWhatTheMaskOffers) {
    const struct {
        const char* name;
        // One bit per field to offer. From the cases here and in the next test, bit 0 is the
        // article, 1 to 3 category, family and group, 5 the customer, 6 the depot, 7 and 8 the
        // start and end dates, 9 the starting month, 11 the year and 14 the stock above zero.
        unsigned long enable;
        // Runs on the open dialog before it is confirmed; an empty function confirms the dialog
        // exactly as it opened.
        std::function<void(CDlgParserMagazzino1&)> fill;
        const char* parametro;
        // The bound values in marker order, joined with semicolons. Their number must match the
        // question marks in the text above; a fixed condition such as ESISTENZA > 0 has no marker
        // and so no value.
        const char* values;
        QMap<QString, QString> params; // besides "parametro"
    } cases[] = {
        {"mask 0: the company alone", 0, {}, "WHERE (SOC_ID = ?) ", "1", {{"id_societa", "1"}}},
        {"offered and left on all: null, no condition",
         (1 << 13) | (1 << 12) | (1 << 0) | (1 << 5) | (1 << 4) | (1 << 6) | (1 << 1) | (1 << 2) | (1 << 3) |
             (1 << 7) | (1 << 8) | (1 << 9) | (1 << 10),
         [](CDlgParserMagazzino1& d) { chooseText(d.m_deposito->Combo(), " *** Tutti *** "); },
         "WHERE (SOC_ID = ?) ", "1",
         {{"id_societa", "1"}, {"id_tipo_articolo", "null"}, {"id_operatore", "null"}, {"id_articolo", "null"},
          {"id_cliente", "null"}, {"id_fornitore", "null"}, {"id_deposito", "null"}, {"mese_dal", "null"},
          {"mese_al", "null"}, {"data_dal", "null"}, {"data_al", "null"}, {"id_categoria", "null"},
          {"id_famiglia", "null"}, {"id_gruppo", "null"}}},
        {"the user's site as depot", 1 << 6, {}, "WHERE (SOC_ID = ?)  AND (DEP_ID = ?) ", "1;11",
         {{"id_societa", "1"}, {"id_deposito", "11"}}},
        {"bits 7 and 9: month and day from the start picker; the end's whole day",
         (1 << 7) | (1 << 9) | (1 << 8),
         [](CDlgParserMagazzino1& d) {
             // One start picker feeds two conditions: 10 March is bound as month 3 and as midnight
             // of that day, while the named month is the text 03. The end, 30 April, is bound as 1
             // May at midnight and compared with "less than", so a movement at any hour of 30
             // April is included; the named data_al keeps the day the user chose.
             d.m_dallaData->SetDate(QDate(2026, 3, 10));
             d.m_allaData->SetDate(QDate(2026, 4, 30));
         },
         "WHERE (SOC_ID = ?)  AND (MESE_MOVIMENTO >= ?)  AND (DATA_MOVIMENTO >= ?)  AND (DATA_MOVIMENTO < ?) ",
         "1;3;2026-03-10T00:00:00;2026-05-01T00:00:00",
         {{"id_societa", "1"}, {"mese_dal", "03"}, {"data_dal", "2026-03-10"}, {"data_al", "2026-04-30"}}},
        {"an article code with a quote, bound as it is", 1 << 0,
         [](CDlgParserMagazzino1& d) { d.m_articolo->SetArticolo(QStringLiteral("AB'C"), QStringLiteral("Olio")); },
         "WHERE (SOC_ID = ?)  AND (ID_ARTICOLO = ?) ", "1;AB'C", {{"id_societa", "1"}, {"id_articolo", "AB'C"}}},
        {"a category with a quote, the year and the stock", (1 << 1) | (1 << 11) | (1 << 14),
         [](CDlgParserMagazzino1& d) { chooseText(d.m_classificazione->m_comboCategoria, "Dolci"); },
         "WHERE (SOC_ID = ?)  AND (ID_CATEGORIA = ?)  AND (D_ANNO = ?)  AND (ESISTENZA > 0) ", "1;D'O;2026",
         {{"id_societa", "1"}, {"id_categoria", "D'O"}, {"anno", "2026"}, {"esistenza", "> 0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, so no choice made in one can leak into the next.
        CDlgParserMagazzino1 dialog(nullptr, &db());
        run<CDlgParserMagazzino1>(dialog, c.enable, 0, c.fill);
        EXPECT_EQ(dialog.result(), IDOK);
        EXPECT_EQ(dialog.GetParam("parametro"), QString::fromLatin1(c.parametro));
        EXPECT_EQ(values(dialog), QString::fromLatin1(c.values));
        QMap<QString, QString> params = dialog.GetParams();
        // The condition text was compared above, so it is taken out and the rest is compared as a
        // whole map: a name too many fails the case just as a missing one does.
        params.remove(QStringLiteral("parametro"));
        EXPECT_EQ(params, c.params);
    }
}

// Confirms again and again, mending one field at a time, so that the order of the checks becomes
// visible: year, start date, end date, customer, category. Each refusal must leave the dialog open
// with the focus on the field it complains about.
TEST_F(StockOrderReportParameters, TheStockFilterChecksInItsOrderAndFocusesTheField) {
    CDlgParserMagazzino1 dialog(nullptr, &db());
    // The first mask offers the fields and the second makes them mandatory. The year, bit 11,
    // appears in the first alone and is still refused when empty, so its check does not depend on
    // the mandatory mask.
    run<CDlgParserMagazzino1>(dialog, (1 << 11) | (1 << 7) | (1 << 8) | (1 << 5) | (1 << 1),
                              (1 << 7) | (1 << 8) | (1 << 5) | (1 << 1), [](CDlgParserMagazzino1& d) {
                                  EXPECT_EQ(d.m_editAnno->text(), "2026");
                                  // Bit 12 is not in the mask, so the operator's combo must be
                                  // disabled.
                                  EXPECT_FALSE(d.m_operatore->Combo()->isEnabled());
                                  d.m_editAnno->clear();
                              });
    // The year first, before any date; a text that is no year is refused the same way.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(m_boxes.LastText(), "Inserire l'anno!");
    EXPECT_EQ(m_boxes.Requests().last().type & MB_ICONMASK, UINT(MB_ICONERROR));
    EXPECT_EQ(dialog.focusWidget(), dialog.m_editAnno);
    dialog.m_editAnno->setText(QStringLiteral("20x6"));
    dialog.OnOK();
    // The confirmation inside run produced the first box and the direct call above the second: one
    // message per attempt, with no further check reached after the year fails.
    EXPECT_EQ(m_boxes.Count(), 2);
    EXPECT_EQ(m_boxes.LastText(), "Inserire l'anno!");
    dialog.m_editAnno->setText(QStringLiteral("2026"));
    // The rows follow the order of the checks in the dialog. Each mend fills just the field that
    // was refused, so the next confirmation gets exactly one check further; swapping rows or
    // mending two fields at once would break the sequence.
    const struct {
        const char* message;
        QWidget* focus;
        std::function<void()> mend;
    } steps[] = {
        {"Inserire la data d'inizio periodo", dialog.m_dallaData,
         [&dialog] { dialog.m_dallaData->SetDate(QDate(2026, 2, 1)); }},
        {"Inserire la data di fine periodo", dialog.m_allaData,
         [&dialog] { dialog.m_allaData->SetDate(QDate(2026, 2, 28)); }},
        {"Selezionare il cliente", dialog.m_cliente->Scegli(),
         [&dialog] { dialog.m_cliente->SetSoggetto(100, QStringLiteral("L'Ortolano S.n.c.")); }},
        {"Selezionare la categoria", dialog.m_classificazione->m_comboCategoria,
         [&dialog] { chooseText(dialog.m_classificazione->m_comboCategoria, "Casa"); }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.message);
        dialog.OnOK();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8(s.message));
        // Missing choices are reported with the information icon, while the year above uses the
        // error icon.
        EXPECT_EQ(m_boxes.Requests().last().type & MB_ICONMASK, UINT(MB_ICONINFORMATION));
        // The date and partner fields may be made of several widgets, so the focus counts as right
        // on the expected widget itself or on a child inside it.
        EXPECT_TRUE(dialog.focusWidget() == s.focus || s.focus->isAncestorOf(dialog.focusWidget()));
        s.mend();
    }
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), IDOK);
    // The order of the bound values is not the order of the checks: the customer, checked after
    // the dates, is bound before them. The end, 28 February 2026, becomes 1 March at midnight, the
    // first moment outside the range.
    EXPECT_EQ(values(dialog), "1;100;2026-02-01T00:00:00;2026-03-01T00:00:00;CAS;2026");
    EXPECT_EQ(dialog.GetParam("anno"), "2026");
}

// Follows two dependencies: the depot decides which operators are offered, and the company decides
// which depots are. In both directions a choice that no longer belongs to the new list must fall
// back to "all" and not survive unseen in the parameters.
TEST_F(StockOrderReportParameters, TheStockDepotLimitsTheOperatorsAndTheCompanyClearsTheDepot) {
    CDlgParserMagazzino1 dialog(nullptr, &db());
    run<CDlgParserMagazzino1>(dialog, (1 << 6) | (1 << 12), 0, [](CDlgParserMagazzino1& d) {
        // The user's site: its own operators.
        EXPECT_EQ(d.m_deposito->GetId(), 11);
        EXPECT_EQ(items(d.m_operatore->Combo()), QStringList({" *** Tutti *** ", "Bianchi Eva", "Rossi Ugo"}));
        chooseText(d.m_operatore->Combo(), "Rossi Ugo");
        chooseDeposito(d, 12);
        EXPECT_EQ(items(d.m_operatore->Combo()), QStringList({" *** Tutti *** ", "Neri Ivo"}));
        // Rossi Ugo was chosen under site 11 and is not an operator of site 12, so the choice goes
        // back to -1, the id of "all".
        EXPECT_EQ(d.m_operatore->GetId(), -1);
        // With no depot the list widens to the operators of both sites of the company, 11 and 12,
        // not to those of the other company.
        chooseDeposito(d, -1);
        EXPECT_EQ(items(d.m_operatore->Combo()),
                  QStringList({" *** Tutti *** ", "Bianchi Eva", "Neri Ivo", "Rossi Ugo"}));
        // Another company: its sites, the depot back to all.
        chooseDeposito(d, 12);
        chooseText(d.m_comboSocieta, "Beta");
        EXPECT_EQ(d.m_deposito->GetId(), -1);
        // Two entries: "all" and the single site of Beta.
        EXPECT_EQ(d.m_deposito->Combo()->count(), 2);
        // Reading back 21 proves that the site of the new company is among the entries. The id is
        // then returned to -1 so that the dialog is confirmed without a depot, which the null
        // parameters below rely on.
        d.m_deposito->SetId(21);
        EXPECT_EQ(d.m_deposito->GetId(), 21);
        d.m_deposito->SetId(-1);
        EXPECT_EQ(items(d.m_operatore->Combo()), QStringList({" *** Tutti *** ", "Verdi Ada"}));
    });
    EXPECT_EQ(dialog.GetParam("parametro"), "WHERE (SOC_ID = ?) ");
    EXPECT_EQ(dialog.GetParam("id_societa"), "2");
    EXPECT_EQ(dialog.GetParam("id_deposito"), "null");
    EXPECT_EQ(dialog.GetParam("id_operatore"), "null");
}

// Makes the same two choices with the cascade off and on. Detersivi belongs to Casa, so choosing
// Alimentari afterwards conflicts with it. With the cascade off the family stays DET and the list
// keeps both families; with it on the family falls back to null and just Pasta, the family of
// Alimentari, is offered.
TEST_F(StockOrderReportParameters, TheStockCategoryEmptiesFamilyAndGroupOnlyWithTheCascade) {
    for (const bool cascade : {false, true}) {
        SCOPED_TRACE(cascade);
        // Set before the dialog is built, so that the dialog opens with the setting already in
        // force.
        setCascade(cascade);
        CDlgParserMagazzino1 dialog(nullptr, &db());
        run<CDlgParserMagazzino1>(dialog, (1 << 1) | (1 << 2) | (1 << 3), 0, [](CDlgParserMagazzino1& d) {
            // The family is chosen first on purpose: choosing the category first would leave
            // nothing for the cascade to clear.
            chooseText(d.m_classificazione->m_comboFamiglia, "Detersivi");
            chooseText(d.m_classificazione->m_comboCategoria, "Alimentari");
        });
        EXPECT_EQ(dialog.GetParam("id_categoria"), "ALI");
        EXPECT_EQ(dialog.GetParam("id_famiglia"), cascade ? "null" : "DET");
        EXPECT_EQ(dialog.GetParam("id_gruppo"), "null");
        EXPECT_EQ(items(dialog.m_classificazione->m_comboFamiglia),
                  cascade ? QStringList({" *** Tutti *** ", "Pasta"})
                          : QStringList({" *** Tutti *** ", "Detersivi", "Pasta"}));
    }
}

// Each "..." list of the stock filter cancelled: the choices, and the families and groups the
// cascade offers, stay as they were.
TEST_F(StockOrderReportParameters, ACancelledStockListChangesNothing) {
    // With the cascade on, a list that refilled its combo on cancel would show up as a lost family
    // or group, not just as a changed category.
    setCascade(true);
    CDlgParserMagazzino1 dialog(nullptr, &db());
    run<CDlgParserMagazzino1>(dialog, (1 << 1) | (1 << 2) | (1 << 3) | (1 << 5), 0, [](CDlgParserMagazzino1& d) {
        chooseText(d.m_classificazione->m_comboCategoria, "Alimentari");
        chooseText(d.m_classificazione->m_comboFamiglia, "Pasta");
        chooseText(d.m_classificazione->m_comboGruppo, "Pasta lunga");
        d.m_cliente->SetSoggetto(100, QStringLiteral("L'Ortolano S.n.c."));
        // Compares the chosen codes, the families still offered and both the id and the shown name
        // of the customer, since a cancelled list could disturb one and leave the others.
        const auto same = [&d] {
            EXPECT_EQ(d.m_classificazione->GetCategoria(), "ALI");
            EXPECT_EQ(d.m_classificazione->GetFamiglia(), "PAS");
            EXPECT_EQ(d.m_classificazione->GetGruppo(), "LUN");
            EXPECT_EQ(items(d.m_classificazione->m_comboFamiglia), QStringList({" *** Tutti *** ", "Pasta"}));
            EXPECT_EQ(d.m_cliente->GetId(), 100);
            EXPECT_EQ(d.m_cliente->Nome()->text(), "L'Ortolano S.n.c.");
        };
        const struct {
            const char* what;
            std::function<void()> cancelWhenShown;
            QPushButton* button;
        } lists[] = {
            {"categories", [] { whenShown<CDlgListaCategorie>([](CDlgListaCategorie* l) { l->OnCancel(); }); },
             d.m_classificazione->m_buttonCategoria},
            {"families", [] { whenShown<CDlgListaFamiglia>([](CDlgListaFamiglia* l) { l->OnCancel(); }); },
             d.m_classificazione->m_buttonFamiglia},
            {"groups", [] { whenShown<CDlgListaGruppo>([](CDlgListaGruppo* l) { l->OnCancel(); }); },
             d.m_classificazione->m_buttonGruppo},
            {"customers", [] { whenShown<CDlgSelezioneAzienda>([](CDlgSelezioneAzienda* l) { l->OnCancel(); }); },
             d.m_cliente->Scegli()},
        };
        for (const auto& l : lists) {
            SCOPED_TRACE(l.what);
            // The cancelling function has to be armed before the click: the click opens the list
            // and the test gets control back once that list has been closed.
            l.cancelWhenShown();
            l.button->click();
            same();
        }
    });
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(values(dialog), "1;100;ALI;PAS;LUN");
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// Both ends of the batch range cover whole days: the end, 28 February, is bound as 1 March at
// midnight with "less than", while the named parameter keeps 28 February for the report to show.
TEST_F(StockOrderReportParameters, TheBatchRangeCoversBothWholeDays) {
    CDlgParserLotto dialog(nullptr, &db());
    run<CDlgParserLotto>(dialog, (1 << 7) | (1 << 8), 0, [](CDlgParserLotto& d) {
        EXPECT_TRUE(d.m_lottoDal->isEnabled());
        // The start picker opens empty; the test fills both ends itself.
        EXPECT_TRUE(d.m_lottoDal->IsNone());
        EXPECT_FALSE(d.m_checkEsistenza->isVisible());
        d.m_lottoDal->SetDate(QDate(2026, 2, 1));
        d.m_lottoAl->SetDate(QDate(2026, 2, 28));
    });
    EXPECT_EQ(dialog.GetParam("parametro"),
              "WHERE (SOC_ID = ?)  AND ( LOTTO_DATA_CREAZIONE >= ? )  AND ( LOTTO_DATA_CREAZIONE < ? ) ");
    EXPECT_EQ(values(dialog), "1;2026-02-01T00:00:00;2026-03-01T00:00:00");
    EXPECT_EQ(dialog.GetParam("data_lotto_dal"), "2026-02-01");
    EXPECT_EQ(dialog.GetParam("data_lotto_al"), "2026-02-28");
    // The batch range travels under its own names. The plain start date was left empty, so it is
    // passed as null and has no condition in the text above.
    EXPECT_EQ(dialog.GetParam("data_dal"), "null");
}

// Covers the two uses of the same three fields. Optional ones open on their "all" entry and are
// bound in the order season, line, fabric; mandatory ones refuse that entry one after the other,
// in the same order.
TEST_F(StockOrderReportParameters, TheFashionStockBindsSeasonLineAndFabricAndRequiresThem) {
    const unsigned long moda = (1 << 19) | (1 << 20) | (1 << 21);
    {
        CDlgParserMagazzinoModa dialog(nullptr, &db());
        run<CDlgParserMagazzinoModa>(dialog, moda, 0, [](CDlgParserMagazzinoModa& d) {
            EXPECT_EQ(items(d.m_comboStagione),
                      QStringList({"* Tutti le stagioni *", "Autunno-inverno", "Primavera-estate"}));
            EXPECT_EQ(items(d.m_comboLinea), QStringList({"* Tutte le linee *", "Linea uno"}));
            EXPECT_EQ(items(d.m_comboTessuto), QStringList({"* Tutti i tessuti *", "Lino"}));
            // These combos are chosen by the code behind the entry, not by the text shown, so P'E
            // selects Primavera-estate and the quoted code is what gets bound.
            choose(d.m_comboStagione, QStringLiteral("P'E"));
            choose(d.m_comboLinea, QStringLiteral("L'1"));
            choose(d.m_comboTessuto, QStringLiteral("LIN"));
        });
        EXPECT_EQ(dialog.GetParam("parametro"),
                  "WHERE (SOC_ID = ?)  AND ( ID_STAGIONE = ? )  AND ( ID_LINEA = ? )  AND ( ID_TESSUTO = ? ) ");
        EXPECT_EQ(values(dialog), "1;P'E;L'1;LIN");
        EXPECT_EQ(dialog.GetParam("id_stagione"), "P'E");
        EXPECT_EQ(dialog.GetParam("id_linea"), "L'1");
    }
    // Mandatory: each missing choice in turn, its list dropped down.
    CDlgParserMagazzinoModa dialog(nullptr, &db());
    // Nothing is filled in, so the confirmation inside run is already refused for the season. The
    // loop below therefore starts by checking a message and ends each pass with a new
    // confirmation; the last one is accepted.
    run<CDlgParserMagazzinoModa>(dialog, moda, moda);
    const struct {
        const char* message;
        QComboBox* combo;
        const char* key;
    } steps[] = {
        {"Selezionare la stagione", dialog.m_comboStagione, "AI"},
        {"Selezionare la linea", dialog.m_comboLinea, "L'1"},
        {"Selezionare il tessuto", dialog.m_comboTessuto, "LIN"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.message);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8(s.message));
        EXPECT_EQ(dialog.focusWidget(), s.combo);
        EXPECT_TRUE(s.combo->view()->isVisible());
        // The refusal dropped the list down. It is closed before the choice, so that the next pass
        // finds a visible popup just when its own refusal opened it.
        s.combo->hidePopup();
        choose(s.combo, QString::fromUtf8(s.key));
        dialog.OnOK();
    }
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(values(dialog), "1;AI;L'1;LIN");
}

// The season list is cancelled over an existing choice: both the text shown and the code must
// survive, and the code must still be bound on confirmation. The cancel is armed before the click
// that opens the list.
TEST_F(StockOrderReportParameters, ACancelledSeasonListKeepsTheChoice) {
    CDlgParserMagazzinoModa dialog(nullptr, &db());
    run<CDlgParserMagazzinoModa>(dialog, 1 << 19, 0, [](CDlgParserMagazzinoModa& d) {
        choose(d.m_comboStagione, QStringLiteral("AI"));
        whenShown<CDlgListaStagioni>([](CDlgListaStagioni* list) { list->OnCancel(); });
        d.m_buttonStagione->click();
        EXPECT_EQ(d.m_comboStagione->currentText(), "Autunno-inverno");
        EXPECT_EQ(d.GetStagione(), "AI");
    });
    EXPECT_EQ(values(dialog), "1;AI");
}

// The state combo mixes fixed entries with rows of the table: -1 means open orders, -2 closed
// ones, -3 unlocks the radio groups, and a positive key is the id of a state. Open and closed
// share one column, bound as 1 and 0, whereas a state is bound to another column by its id.
// Company and year are bound in every case, even with mask 0.
TEST_F(StockOrderReportParameters, TheOrderFilterTakesTheStateTheRadiosAndTheChosenCodes) {
    const auto radio = [](CDlgParserOrdine& d, CDlgParserOrdine::EGruppo gruppo, int id) {
        // The click goes through the button as a user's would. Qt ignores a click on a disabled
        // button, so the cases choose -3 in the combo before using this.
        d.m_gruppi[gruppo]->button(id)->click();
    };
    const struct {
        const char* name;
        unsigned long enable;
        std::function<void(CDlgParserOrdine&)> fill;
        const char* parametro;
        const char* values;
        // The names sent, sorted. Unlike the stock filter, this dialog leaves out the name of a
        // field that was offered and not filled, instead of passing null; the outstanding quantity
        // adds its condition without a name.
        QStringList params;
    } cases[] = {
        {"mask 0: company and year", 0, {}, "WHERE  (SOC_ID = ?) AND (D_ANNO = ?) ", "1;2026",
         {"anno", "id_societa", "parametro"}},
        {"the outstanding quantity", 0, [](CDlgParserOrdine& d) { d.m_checkQuantita->setChecked(true); },
         "WHERE  (SOC_ID = ?) AND (D_ANNO = ?)  AND (QUANTITA_DA_EVADERE > 0) ", "1;2026",
         {"anno", "id_societa", "parametro"}},
        {"open orders", 0, [](CDlgParserOrdine& d) { choose(d.m_comboStato, -1); },
         "WHERE  (SOC_ID = ?) AND (D_ANNO = ?)  AND (O_APERTO_CHIUSO = ?) ", "1;2026;1",
         {"anno", "id_societa", "o_aperto_chiuso", "parametro"}},
        {"closed orders", 0, [](CDlgParserOrdine& d) { choose(d.m_comboStato, -2); },
         "WHERE  (SOC_ID = ?) AND (D_ANNO = ?)  AND (O_APERTO_CHIUSO = ?) ", "1;2026;0",
         {"anno", "id_societa", "o_aperto_chiuso", "parametro"}},
        {"one state", 0, [](CDlgParserOrdine& d) { choose(d.m_comboStato, 7); },
         "WHERE  (SOC_ID = ?) AND (D_ANNO = ?)  AND (ID_STATO_ORDINE = ?) ", "1;2026;7",
         {"anno", "id_societa", "id_stato_ordine", "parametro"}},
        {"advanced, no radio", 0,
         [](CDlgParserOrdine& d) {
             choose(d.m_comboStato, -3);
             EXPECT_TRUE(d.m_gruppi[CDlgParserOrdine::eInvio]->button(0)->isEnabled());
         },
         "WHERE  (SOC_ID = ?) AND (D_ANNO = ?) ", "1;2026", {"anno", "id_societa", "parametro"}},
        {"advanced, two radios in the parameters' order", 0,
         [radio](CDlgParserOrdine& d) {
             // The radios are clicked in the opposite order to the expected text: progress 2
             // first, then sending 1. The result still has O_INVIO before O_STATO_AVANZAMENTO,
             // with 1 before 2 among the values, so the order is fixed by the dialog and not by
             // the user.
             choose(d.m_comboStato, -3);
             radio(d, CDlgParserOrdine::eAvanzamento, 2);
             radio(d, CDlgParserOrdine::eInvio, 1);
         },
         "WHERE  (SOC_ID = ?) AND (D_ANNO = ?)  AND (O_INVIO = ?)  AND (O_STATO_AVANZAMENTO = ?) ", "1;2026;1;2",
         {"anno", "id_societa", "o_invio", "o_stato_avanzamento", "parametro"}},
        {"advanced with \"Chiuso\", then open orders from the combo", 0,
         [radio](CDlgParserOrdine& d) {
             // "Chiuso" is chosen in the advanced mode and then left behind. The bound value must
             // be 1, from the combo, and must appear once: a disabled radio that stays checked may
             // not add its 0.
             choose(d.m_comboStato, -3);
             radio(d, CDlgParserOrdine::eApertoChiuso, 0);
             choose(d.m_comboStato, -1);
             EXPECT_FALSE(d.m_gruppi[CDlgParserOrdine::eApertoChiuso]->button(0)->isEnabled());
         },
         "WHERE  (SOC_ID = ?) AND (D_ANNO = ?)  AND (O_APERTO_CHIUSO = ?) ", "1;2026;1",
         {"anno", "id_societa", "o_aperto_chiuso", "parametro"}},
        {"codes with a quote; a category cleared with X", (1 << 4) | (1 << 5) | (1 << 6) | (1 << 0),
         [](CDlgParserOrdine& d) {
             // The category is set and then cleared with its button, so neither its condition nor
             // its name may remain although it is offered. The others are bound as customer,
             // article, family, whatever order they were filled in.
             d.m_articolo->SetArticolo(QStringLiteral("AB'C"), QStringLiteral("Olio"));
             d.m_categoria->SetScelta({QStringLiteral("ALI"), QStringLiteral("Alimentari"), -1});
             d.m_categoria->Pulisci()->click();
             EXPECT_EQ(d.m_categoria->Descrizione()->text(), "");
             d.m_famiglia->SetScelta({QStringLiteral("D'X"), QStringLiteral("Dolci"), -1});
             d.m_cliente->SetSoggetto(100, QStringLiteral("L'Ortolano S.n.c."));
         },
         "WHERE  (SOC_ID = ?) AND (D_ANNO = ?)  AND (CL_FAT_ID = ?)  AND (ID_ARTICOLO = ?)  AND (ID_FAMIGLIA = ?) ",
         "1;2026;100;AB'C;D'X", {"anno", "id_articolo", "id_cliente", "id_famiglia", "id_societa", "parametro"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDlgParserOrdine dialog(nullptr, &db());
        run<CDlgParserOrdine>(dialog, c.enable, 0, c.fill);
        EXPECT_EQ(dialog.result(), IDOK);
        EXPECT_EQ(dialog.GetParam("parametro"), QString::fromLatin1(c.parametro));
        EXPECT_EQ(values(dialog), QString::fromLatin1(c.values));
        EXPECT_EQ(keys(dialog), c.params);
    }
}

TEST_F(StockOrderReportParameters, TheOrderStatesYearsAndDepot) {
    CDlgParserOrdine dialog(nullptr, &db());
    // The function does its own confirmations with bad years and leaves "abc" in the field, so the
    // confirmation made by run is refused too and the dialog is still open afterwards.
    run<CDlgParserOrdine>(dialog, 1 << 8, 0, [this](CDlgParserOrdine& d) {
        // The three fixed entries come first, then one entry for each stored state, and the
        // advanced one last. The advanced radios start disabled.
        EXPECT_EQ(items(d.m_comboStato),
                  QStringList({" *** Tutti gli ordini *** ", " *** Solo ordini aperti *** ",
                               " *** Solo ordini chiusi *** ", "Solo ordini nello stato: In lavorazione",
                               "Abilita selezioni avanzate"}));
        EXPECT_FALSE(d.m_gruppi[CDlgParserOrdine::eInvio]->button(0)->isEnabled());
        // A depot belongs to its company: another company clears it.
        d.m_deposito->SetScelta({QString(), QStringLiteral("Via Emilia 1"), 11});
        chooseText(d.m_comboSocieta, "Beta");
        EXPECT_EQ(d.m_deposito->GetId(), -1);
        EXPECT_EQ(d.m_deposito->Descrizione()->text(), "");
        // 999 and 3001 are the nearest values outside the accepted 1000 to 3000, and "abc" is no
        // number. Each must cost exactly one message and leave the dialog open.
        for (const char* anno : {"999", "3001", "abc"}) {
            SCOPED_TRACE(anno);
            d.m_editAnno->setText(QString::fromLatin1(anno));
            const int before = m_boxes.Count();
            d.OnOK();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(m_boxes.Count(), before + 1);
        }
    });
    EXPECT_EQ(m_boxes.Requests().at(0).text, "Immettere un numero intero compreso tra 1000 e 3000.");
    EXPECT_EQ(m_boxes.Requests().at(1).text, "Immettere un numero intero compreso tra 1000 e 3000.");
    EXPECT_TRUE(dialog.isVisible());
    dialog.m_editAnno->setText(QStringLiteral("2024"));
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), IDOK);
    // Just the company and the year are bound: the depot was offered and filled, but the change to
    // Beta cleared it.
    EXPECT_EQ(values(dialog), "2;2024");
}

TEST_F(StockOrderReportParameters, TheFashionOrdersPassLineAndSeason) {
    CDlgParserOrdineModa dialog(nullptr, &db());
    // Bits belong to their dialog: 9 and 10 offer the line and the season here, while in the stock
    // filter they concern months and the season is among bits 19 to 21. A mask cannot be carried
    // from one dialog to another.
    run<CDlgParserOrdineModa>(dialog, (1 << 9) | (1 << 10), 0, [](CDlgParserOrdineModa& d) {
        EXPECT_TRUE(d.m_linea->Scegli()->isEnabled());
        d.m_linea->SetScelta({QStringLiteral("L'1"), QStringLiteral("Linea uno"), -1});
        d.m_stagione->SetScelta({QStringLiteral("P'E"), QStringLiteral("Primavera-estate"), -1});
    });
    EXPECT_EQ(dialog.GetParam("parametro"),
              "WHERE  (SOC_ID = ?) AND (D_ANNO = ?)  AND (ID_LINEA = ?)  AND (ID_STAGIONE = ?) ");
    EXPECT_EQ(values(dialog), "1;2026;L'1;P'E");
    EXPECT_EQ(dialog.GetParam("id_linea"), "L'1");
    EXPECT_EQ(dialog.GetParam("id_stagione"), "P'E");
}

TEST_F(StockOrderReportParameters, ThePriceListFilter) {
    // Turned on so that the second block proves something: these combos have to stay independent
    // even when the settings ask for a cascade.
    setCascade(true);
    {
        CDlgParserListino dialog(nullptr, &db());
        run<CDlgParserListino>(dialog, 0, 0, [](CDlgParserListino& d) {
            EXPECT_EQ(items(d.m_comboListino),
                      QStringList({"--- UFF - LISTINO UFFICIALE ---", "--- ACQ - LISTINO ACQUISTO UFFICIALE ---",
                                   "B02 - Ingrosso", "L'01 - Rivenditori"}));
            EXPECT_EQ(d.m_classificazione->m_comboCategoria->currentText(), " *** Tutti gli articoli *** ");
        });
        // With nothing touched the official list, the first entry, is used. A price list is always
        // part of the condition, while the classification left on its first entry adds neither a
        // condition nor a name.
        EXPECT_EQ(dialog.GetParam("parametro"), "WHERE ( LIST_ID = ? ) ");
        EXPECT_EQ(values(dialog), "UFF");
        EXPECT_EQ(keys(dialog), QStringList({"id_listino", "parametro"}));
    }
    {
        // Independent combos, whatever the cascade settings say.
        CDlgParserListino dialog(nullptr, &db());
        run<CDlgParserListino>(dialog, 0, 0, [](CDlgParserListino& d) {
            choose(d.m_comboListino, QStringLiteral("L'01"));
            // Detersivi is not a family of Alimentari. Both choices are kept and bound, and the
            // family list still offers both families after the category changes.
            chooseText(d.m_classificazione->m_comboFamiglia, "Detersivi");
            chooseText(d.m_classificazione->m_comboCategoria, "Alimentari");
            EXPECT_EQ(items(d.m_classificazione->m_comboFamiglia),
                      QStringList({" *** Tutti gli articoli *** ", "Detersivi", "Pasta"}));
        });
        EXPECT_EQ(dialog.GetParam("parametro"),
                  "WHERE ( LIST_ID = ? )  AND ( ART_ID_CATEGORIA = ? )  AND ( ART_ID_FAMIGLIA = ? ) ");
        EXPECT_EQ(values(dialog), "L'01;ALI;DET");
        EXPECT_EQ(dialog.GetParam("id_listino"), "L'01");
    }
    CDlgParserListino dialog(nullptr, &db());
    // Index -1 leaves the combo without a choice. The confirmation is refused even though the
    // mandatory mask is 0, so this check belongs to the dialog itself.
    run<CDlgParserListino>(dialog, 0, 0, [](CDlgParserListino& d) { d.m_comboListino->setCurrentIndex(-1); });
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(m_boxes.LastText(), "Selezionare il listino");
}

// Walks through the four modes: 0 uses the ticked categories, 1 the published ones, 2 every
// category and 3 every article without a list. The blocks depend on each other, since the mode of
// one run is stored and read by the next dialog; changing their order changes what the later ones
// start from.
TEST_F(StockOrderReportParameters, TheArticleExportListsTheChosenCategoriesAndKeepsItsMode) {
    const QString chiave = QStringLiteral("CDlgParserEsportazioneArticolo\\TipoArticoli");
    {
        // First run: every article, nothing to list.
        CDlgParserEsportazioneArticolo dialog(nullptr, &db());
        run<CDlgParserEsportazioneArticolo>(dialog, 0, 0, [](CDlgParserEsportazioneArticolo& d) {
            EXPECT_EQ(d.m_comboTipo->currentIndex(), 3);
            EXPECT_FALSE(d.m_listCategorie.isEnabled());
            EXPECT_EQ(column(d.m_listCategorie, 1), QStringList({"Alimentari", "Casa", "Dolci"}));
            // The last column shows the published flag of each category: set for Alimentari alone
            // in the rows of SetUp.
            EXPECT_EQ(column(d.m_listCategorie, 2), QStringList({"Si", "No", "No"}));
        });
        EXPECT_EQ(dialog.result(), IDOK);
        // Mode 3 produces an empty text and no values, so the report has to treat that as "no
        // restriction", not as an empty list of categories.
        EXPECT_EQ(dialog.GetParam("parametro"), "");
        EXPECT_TRUE(dialog.GetSQLWhereValues().isEmpty());
        EXPECT_EQ(registro(chiave), "3");
    }
    {
        // Rows 1 and 3 ticked: their two codes in the order shown, each once.
        CDlgParserEsportazioneArticolo dialog(nullptr, &db());
        run<CDlgParserEsportazioneArticolo>(dialog, 0, 0, [](CDlgParserEsportazioneArticolo& d) {
            d.m_comboTipo->setCurrentIndex(0);
            // QComboBox emits activated for a user's action and not for setCurrentIndex, so it is
            // emitted by hand; the category list is expected to be enabled as a result.
            emit d.m_comboTipo->activated(0);
            EXPECT_TRUE(d.m_listCategorie.isEnabled());
            // Ticked from the bottom up, while the codes are expected from the top down, ALI
            // before D'O: the order comes from the list, not from the clicks. One marker is
            // written for each code, so two ticks give "?,?".
            d.m_listCategorie.SetCheck(2, 1);
            d.m_listCategorie.SetCheck(0, 1);
        });
        EXPECT_EQ(dialog.GetParam("parametro"), "?,?");
        EXPECT_EQ(values(dialog), "ALI;D'O");
        EXPECT_EQ(registro(chiave), "0");
    }
    // With no category published any more, mode 1 has nothing to list and has to be refused rather
    // than confirmed with an empty text, which would read as every article.
    sql("UPDATE CATEGORIA SET F_COMPLETA = 0");
    {
        // The mode of the last run; no published category: refused.
        CDlgParserEsportazioneArticolo dialog(nullptr, &db());
        run<CDlgParserEsportazioneArticolo>(dialog, 0, 0, [](CDlgParserEsportazioneArticolo& d) {
            EXPECT_EQ(d.m_comboTipo->currentIndex(), 0);
            d.m_comboTipo->setCurrentIndex(1);
            emit d.m_comboTipo->activated(1);
        });
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nSelezionare almeno una categoria!");
        EXPECT_EQ(dialog.focusWidget(), &dialog.m_listCategorie);
        // Every category.
        dialog.m_comboTipo->setCurrentIndex(2);
        emit dialog.m_comboTipo->activated(2);
        dialog.OnOK();
        EXPECT_EQ(dialog.result(), IDOK);
        EXPECT_EQ(values(dialog), "ALI;CAS;D'O");
    }
    // A stored value that is no mode reads as every article.
    for (const char* stored : {"7", "-1", "x"}) {
        SCOPED_TRACE(stored);
        // 7 and -1 are numbers outside the modes 0 to 3, and x is no number. The dialog is just
        // shown, not confirmed, because the fallback to 3 has to be in place as soon as it opens.
        CApplicationAdministrator::GetInstance()->GetRegistry()->SetUserStringValue(chiave, QString::fromLatin1(stored));
        CDlgParserEsportazioneArticolo dialog(nullptr, &db());
        dialog.show();
        EXPECT_EQ(dialog.GetTipo(), 3);
        EXPECT_EQ(dialog.m_comboTipo->currentIndex(), 3);
    }
}

// The export's plain list on what each mode hands over: the ticked categories' articles (the
// code with a quote bound), every article, one without a category too, when the mode lists none.
TEST_F(StockOrderReportParameters, TheArticleExportListShowsTheModesArticles) {
    for (const char* statement : {
             "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('A1', 'Biscotti', 'D''O')",
             "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('A2', 'Spugna', 'CAS')",
             "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('A3', 'Riso', 'ALI')",
             "INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('A4', 'Sfuso')",
         })
        sql(QLatin1String(statement));
    // Article A4 has no category and tells the last two modes apart: listing every category still
    // leaves it out, while the mode without a list includes it. A1 belongs to the category whose
    // code has a quote.
    const struct {
        const char* what;
        int tipo;
        QList<int> ticked;
        QStringList articles;
    } cases[] = {
        {"mode 0, Alimentari and Dolci ticked", 0, {0, 2}, {"A1", "A3"}},
        {"mode 2, every category", 2, {}, {"A1", "A2", "A3"}},
        {"mode 3, every article", 3, {}, {"A1", "A2", "A3", "A4"}},
    };
    // Holds copies of what a dialog hands over, since the dialog is gone at the end of its loop
    // pass and the reports are run later.
    struct SChosen {
        QMap<QString, QString> params;
        QVariantList values;
    };
    QList<SChosen> chosen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDlgParserEsportazioneArticolo dialog(nullptr, &db());
        run<CDlgParserEsportazioneArticolo>(dialog, 0, 0, [&c](CDlgParserEsportazioneArticolo& d) {
            d.m_comboTipo->setCurrentIndex(c.tipo);
            emit d.m_comboTipo->activated(c.tipo);
            for (int row : c.ticked)
                d.m_listCategorie.SetCheck(row, 1);
        });
        ASSERT_EQ(dialog.result(), IDOK);
        chosen.append({dialog.GetParams(), dialog.GetSQLWhereValues()});
    }
    QTemporaryDir home;
    // The temporary folder receives an ini naming the fixture's own database. It must exist before
    // the registry is initialised below, and the environment variable must point to it by then, so
    // that the report's connection reaches the rows inserted above.
    ASSERT_TRUE(data_folder_fixture::scriviIni(home.path(), params().path));
    const QByteArray previous = qgetenv("CORVABIZ_HOME");
    qputenv("CORVABIZ_HOME", home.path().toLocal8Bit());
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    ASSERT_TRUE(app->GetRegistry()->Initialize());
    // The results were appended in the order of the cases, so one index serves both lists. The
    // assertion on the dialog's result above ends the test before a missing entry could shift
    // them.
    for (qsizetype i = 0; i < chosen.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        CDorvoReportEx report;
        for (auto it = chosen[i].params.cbegin(); it != chosen[i].params.cend(); ++it)
            report.SetParam(it.key(), it.value());
        // The named parameters carry the condition text with its markers; the values for those
        // markers are handed over separately, so the quoted code never becomes part of the SQL
        // text.
        report.SetParametroValues(chosen[i].values);
        report.SetParam("p_dsn", app->GetConnection()->GetDefaultDSNString(QString()));
        ASSERT_TRUE(report.CreateReport(QStringLiteral(CORVA_SOURCE_DIR "/reports/magazzino/esportazione_articoli.xml")));
        IRecordset* righe = report.GetRecordset("righe");
        ASSERT_NE(righe, nullptr);
        ASSERT_TRUE(righe->Open(nullptr));
        QStringList articles;
        for (; !righe->IsEOF(); righe->MoveNext())
            articles << righe->GetField("ID_ARTICOLO")->AsString();
        // The comparison includes the order of the rows, not just which articles are present.
        EXPECT_EQ(articles, cases[i].articles);
    }
    // The administrator was initialised on the temporary folder, so it is dropped before the
    // variable gets its previous value back and the folder is removed at the end of the test.
    app->Delete();
    qputenv("CORVABIZ_HOME", previous);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(StockOrderReportParameters, TheContainerFilter) {
    const struct {
        const char* name;
        unsigned long enable, mandatory;
        std::function<void(CDlgParserStampeVuoti&)> fill;
        const char* parametro;
        const char* values;
        // Null when the dialog must be accepted. Otherwise it is the expected refusal, and the
        // condition and values of that case are null and must not be read.
        const char* message;
    } cases[] = {
        {"mask 0: the company alone", 0, 0, {}, "WHERE  ( S_ID = ? ) ", "1", nullptr},
        {"bits 3 and 5: month and day from the start picker", (1 << 3) | (1 << 5) | (1 << 4) | (1 << 7), 0,
         [](CDlgParserStampeVuoti& d) {
             // The start, 10 March, gives month 3 and midnight of that day; the end, 31 March, is
             // bound as 1 April at midnight. The depot also holds site 11 but its bit is not in
             // the mask, so a filled field that is not offered adds no condition.
             d.m_dallaData->SetDate(QDate(2026, 3, 10));
             d.m_allaData->SetDate(QDate(2026, 3, 31));
             d.m_deposito->SetScelta({QString(), QStringLiteral("Via Emilia 1"), 11});
         },
         "WHERE  ( S_ID = ? )  AND ( MESE_MOVIMENTO >= ? )  AND ( DATA_MOVIMENTO >= ? )  AND ( DATA_MOVIMENTO < ? )  "
         "AND ( ANNO = ? ) ",
         "1;3;2026-03-10T00:00:00;2026-04-01T00:00:00;2026", nullptr},
        {"mandatory customer missing", 1 << 1, 1 << 1, {}, nullptr, nullptr, "Selezionare il cliente"},
        {"the year emptied", 1 << 7, 0, [](CDlgParserStampeVuoti& d) { d.m_editAnno->clear(); }, nullptr, nullptr,
         "Inserire l'anno!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes are counted for each case, so those of the case before are cleared first; the
        // accepted cases require a count of zero.
        m_boxes.Clear();
        CDlgParserStampeVuoti dialog(nullptr, &db());
        run<CDlgParserStampeVuoti>(dialog, c.enable, c.mandatory, c.fill);
        if (c.message) {
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8(c.message));
            // Leaves a refused case here, before its null texts would reach the comparisons below.
            continue;
        }
        EXPECT_EQ(dialog.result(), IDOK);
        EXPECT_EQ(dialog.GetParam("parametro"), QString::fromLatin1(c.parametro));
        EXPECT_EQ(values(dialog), QString::fromLatin1(c.values));
        EXPECT_EQ(m_boxes.Count(), 0);
    }
}

// The dialogs have no common access to their company, so each entry pairs a constructor with a
// function that reaches the member of that very type. The static_cast is valid because both
// functions of an entry name the same class; an entry that mixed two would be undefined behaviour.
TEST_F(StockOrderReportParameters, EveryDialogStartsOnTheUsersCompanyWhenNoneWasChosen) {
    const struct {
        const char* name;
        std::function<CDorvoParserDialog*(CDatabase*)> make;
        std::function<CBeanComboSocieta&(CDorvoParserDialog*)> bean;
    } dialogs[] = {
        {"schedules", [](CDatabase* d) { return new CDlgParserScadenzario1(nullptr, d); },
         [](CDorvoParserDialog* p) -> CBeanComboSocieta& { return static_cast<CDlgParserScadenzario1*>(p)->m_beanSocieta; }},
        {"cash journal", [](CDatabase* d) { return new CDlgParserGiornaleCassa(nullptr, d); },
         [](CDorvoParserDialog* p) -> CBeanComboSocieta& { return static_cast<CDlgParserGiornaleCassa*>(p)->m_beanSocieta; }},
        {"cash book", [](CDatabase* d) { return new CDlgParserPrimaNota(nullptr, d); },
         [](CDorvoParserDialog* p) -> CBeanComboSocieta& { return static_cast<CDlgParserPrimaNota*>(p)->m_beanSocieta; }},
        {"counter", [](CDatabase* d) { return new CDlgParserBanco(nullptr, d); },
         [](CDorvoParserDialog* p) -> CBeanComboSocieta& { return static_cast<CDlgParserBanco*>(p)->m_beanSocieta; }},
        {"document list", [](CDatabase* d) { return new CDlgParserListaDocumenti(nullptr, d); },
         [](CDorvoParserDialog* p) -> CBeanComboSocieta& {
             return static_cast<CDlgParserListaDocumenti*>(p)->m_beanSocieta;
         }},
        {"stock", [](CDatabase* d) { return new CDlgParserMagazzino1(nullptr, d); },
         [](CDorvoParserDialog* p) -> CBeanComboSocieta& { return static_cast<CDlgParserMagazzino1*>(p)->m_beanSocieta; }},
        {"orders", [](CDatabase* d) { return new CDlgParserOrdine(nullptr, d); },
         [](CDorvoParserDialog* p) -> CBeanComboSocieta& { return static_cast<CDlgParserOrdine*>(p)->m_beanSocieta; }},
        {"containers", [](CDatabase* d) { return new CDlgParserStampeVuoti(nullptr, d); },
         [](CDorvoParserDialog* p) -> CBeanComboSocieta& { return static_cast<CDlgParserStampeVuoti*>(p)->m_beanSocieta; }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        // The factory returns a new dialog without a parent, so the smart pointer owns it and
        // deletes it at the end of the pass.
        std::unique_ptr<CDorvoParserDialog> dialog(d.make(&db()));
        // As a dialog made before the login finds it.
        d.bean(dialog.get()).SetID(-1);
        // The company is filled in when the dialog is shown, not when it is built: the id was set
        // to -1 after construction and still has to read 1 here.
        dialog->show();
        EXPECT_EQ(d.bean(dialog.get()).GetID(), 1);
        // findChild returns the first match, so this check relies on the company's combo being the
        // one found. A combo of the same class that came before it would be read in its place.
        EXPECT_EQ(dialog->findChild<CExtComboBox*>()->currentText(), "Alfa");
        dialog->close();
    }
}
