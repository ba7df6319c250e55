// The fuel-station report filters (the condition holds markers, the values go apart, the
// named parameters are plain values; years and customer codes are checked) and the customer
// credit page of the partner card (company, depot, type and the whole last day).
#include "StationDayFixture.h"

#include "controls/CDorvoListCtrl.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "fuel/credit/CChildCreditiCliente.h"
#include "fuel/reports/CDlgParserDistributore.h"
#include "fuel/reports/CDlgParserMovimentoDistributore.h"
#include "warehouse/reports/CParserCampoArticolo.h"
#include "warehouse/reports/CParserCampoSoggetto.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <functional>

// A case runs in two halves: run drives a dialog to its acceptance, then expectResult reads the
// condition, the values and the parameters back from that same dialog. Every case therefore builds
// its own dialog, so nothing entered for one can show up in the next.
class FuelReports : public StationDay {
protected:
    // The mask is set before the dialog is shown and fill runs after, so what a case enters is not
    // overwritten by defaults set on showing. Calling an empty std::function throws, hence the
    // test before fill.
    template <class T> static void run(T& dialog, unsigned long enable, const std::function<void(T&)>& fill = {}) {
        dialog.SetEnableFlag(enable);
        dialog.show();
        if (fill)
            fill(dialog);
        // OnOK may refuse the input. The call then simply returns with the dialog still visible,
        // which is how the tests tell a refusal from an acceptance.
        dialog.OnOK();
    }
    // Joins the bound values in the order the dialog returns them, which must be the order of the
    // ? markers: "1;4;GAS" fills SOC_ID, ID_TIPO_ARTICOLO and ID_ARTICOLO.
    static QString values(const CDorvoParserDialog& dialog) {
        QStringList out;
        // Dates and times get a fixed format without milliseconds, such as 2026-03-01T00:00:00 or
        // 08:00:00, so the expected texts stay exact.
        for (const QVariant& v : dialog.GetSQLWhereValues())
            out << (v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODate)
                    : v.typeId() == QMetaType::QTime   ? v.toTime().toString(QStringLiteral("HH:mm:ss"))
                                                       : v.toString());
        return out.join(';');
    }
    // The dialog closed with the condition, its values and its named parameters.
    static void expectResult(const CDorvoParserDialog& dialog, const char* where, const char* values_,
                             const char* params_, const QString& message) {
        // Checked first because a refused dialog stays open; the last message box is then printed
        // as the likely reason for the mismatches that follow.
        EXPECT_FALSE(dialog.isVisible()) << message.toStdString();
        // The condition is compared character by character, including its double spaces and the
        // blank at its end.
        EXPECT_EQ(dialog.GetParam("parametro"), where);
        EXPECT_EQ(values(dialog), values_);
        EXPECT_EQ(params(dialog), params_);
    }
    static QString params(const CDorvoParserDialog& dialog) {
        QStringList out;
        // QMap iterates in key order, so the expected texts name the parameters alphabetically,
        // data_al before data_dal, whatever order the dialog sets them in. The condition is left
        // out because expectResult compares it separately.
        const QMap<QString, QString>& map = dialog.GetParams();
        for (auto it = map.begin(); it != map.end(); ++it)
            if (it.key() != QLatin1String("parametro"))
                out << it.key() + QLatin1Char('=') + it.value();
        return out.join(' ');
    }
};

// Each bit adds its fragment and parameter; with no bit only the company and type 4. A quote in
// a tank code is a value like any other.
TEST_F(FuelReports, TheFuelFilterAddsWhatItsBitsOffer) {
    using D = CDlgParserDistributore;
    // The number of markers in where must equal the number of entries in values. Masks combine
    // bits: 0x401 is bit 0 with bit 10, and the 0x1 row shows that a chosen article stays out of
    // the condition without bit 10.
    const struct {
        const char* name;
        unsigned long enable;
        std::function<void(D&)> fill;
        const char* where;
        const char* values;
        const char* params;
    } cases[] = {
        {"no bit", 0, {}, "WHERE  ( SOC_ID = ? )  AND ( ID_TIPO_ARTICOLO = ? ) ", "1;4",
         "id_societa=1 id_tipo_articolo=4"},
        {"lubricant", 0x800, {}, "WHERE  ( SOC_ID = ? )  AND ( ID_TIPO_ARTICOLO = ? ) ", "1;5",
         "id_societa=1 id_tipo_articolo=5"},
        {"fuel chosen", 0x401, [](D& d) { d.m_articolo->SetArticolo("GAS", "Gasolio"); },
         "WHERE  ( SOC_ID = ? )  AND ( ID_TIPO_ARTICOLO = ? )  AND ( ID_ARTICOLO = ? ) ", "1;4;GAS",
         "f_tipo=4 id_articolo=GAS id_societa=1 id_tipo_articolo=4"},
        {"article without bit 10", 0x1, [](D& d) { d.m_articolo->SetArticolo("GAS", "Gasolio"); },
         "WHERE  ( SOC_ID = ? )  AND ( ID_TIPO_ARTICOLO = ? ) ", "1;4", "id_societa=1 id_tipo_articolo=4"},
        {"tank with a quote", 0x2, [](D& d) { d.SetCisterna("T'1", "Cisterna"); },
         "WHERE  ( SOC_ID = ? )  AND ( ID_TIPO_ARTICOLO = ? )  AND ( ID_CISTERNA = ? ) ", "1;4;T'1",
         "id_cisterna=T'1 id_societa=1 id_tipo_articolo=4"},
        {"days, the last whole", 0x60,
         [](D& d) {
             // The last day is bound as the following midnight with a strict comparison: 31 March
             // becomes DATA < 2026-04-01, so a row late on the 31st still counts. The named
             // parameter data_al keeps the 31st.
             d.m_dallaData->setDate(QDate(2026, 3, 1));
             d.m_allaData->setDate(QDate(2026, 3, 31));
         },
         "WHERE  ( SOC_ID = ? )  AND ( ID_TIPO_ARTICOLO = ? )  AND ( DATA >= ? )  AND ( DATA < ? ) ",
         "1;4;2026-03-01T00:00:00;2026-04-01T00:00:00",
         "data_al=2026-03-31 data_dal=2026-03-01 id_societa=1 id_tipo_articolo=4"},
        {"days left empty", 0x60, {}, "WHERE  ( SOC_ID = ? )  AND ( ID_TIPO_ARTICOLO = ? ) ", "1;4",
         "id_societa=1 id_tipo_articolo=4"},
        {"months", 0x180,
         [](D& d) {
             // The same two date controls serve for months. 1 February yields the bound number 2
             // but the two-digit parameter mese_dal=02, and the upper month is included by <=.
             d.m_dallaData->setDate(QDate(2026, 2, 1));
             d.m_allaData->setDate(QDate(2026, 11, 1));
         },
         "WHERE  ( SOC_ID = ? )  AND ( ID_TIPO_ARTICOLO = ? )  AND ( MESE >= ? )  AND ( MESE <= ? ) ", "1;4;2;11",
         "id_societa=1 id_tipo_articolo=4 mese_al=11 mese_dal=02"},
        {"year", 0x200, [](D& d) { d.m_anno->setText("2025"); },
         "WHERE  ( SOC_ID = ? )  AND ( ID_TIPO_ARTICOLO = ? )  AND ( ANNO = ? ) ", "1;4;2025",
         "anno=2025 id_societa=1 id_tipo_articolo=4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        D dialog(nullptr, &db());
        run<D>(dialog, c.enable, c.fill);
        expectResult(dialog, c.where, c.values, c.params, m_boxes.LastText());
    }
    // This dialog is shown but not accepted, so the label and the defaults checked below come from
    // showing it with the lubricant bit.
    D labels(nullptr, &db());
    labels.SetEnableFlag(0x800);
    labels.show();
    EXPECT_EQ(labels.m_labelArticolo->text(), "Lubrificante");
    // The expected year is fixed text, so this holds only while the dialog takes 2026 as the
    // current year.
    EXPECT_EQ(labels.m_anno->text(), "2026");
    // The minimum lies one day before the year, which leaves 1 January 2026 free to be chosen as a
    // real date.
    EXPECT_EQ(labels.m_dallaData->minimumDate(), QDate(2025, 12, 31)) << "the current year, and no date shown";
}

// A year empty or not of four digits is refused, the dialog stays open and nothing is kept.
TEST_F(FuelReports, AYearMustHaveFourDigits) {
    // Each text breaks the rule differently: no characters, four characters with a letter among
    // them, and digits only but three.
    for (const char* anno : {"", "20a6", "226"}) {
        SCOPED_TRACE(anno);
        // Without this, the message of the previous case could satisfy the check below.
        m_boxes.Clear();
        CDlgParserDistributore dialog(nullptr, &db());
        run<CDlgParserDistributore>(dialog, 0x200, [anno](CDlgParserDistributore& d) { d.m_anno->setText(anno); });
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(m_boxes.LastText(), "Inserire l'anno con quattro cifre.");
        EXPECT_TRUE(dialog.GetParam("parametro").isEmpty());
    }
}

// The station-movement filter: company and depot always, the six parameters always ("NULL"
// when not used), days and times as plain values; a customer code that is no number is refused;
// checking causals changes nothing.
TEST_F(FuelReports, TheStationMovementFilterPassesItsSixParameters) {
    using D = CDlgParserMovimentoDistributore;
    sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (900, 'Cliente Uno')");
    // Gives the list of causals a row 0, which the second case checks.
    causal("CREDITO", 2, 0, 0, 0);
    const struct {
        const char* name;
        unsigned long enable;
        std::function<void(D&)> fill;
        const char* where;
        const char* values;
        const char* params;
    } cases[] = {
        {"no bit", 0, {}, "WHERE  ( ID_SOCIETA = ? )  AND ( ID_DEPOSITO = ? ) ", "1;11",
         "data=NULL data_al=NULL data_dal=NULL id_cliente=NULL id_deposito=11 id_societa=1 ora_al=NULL ora_dal=NULL"},
        {"one day and a causal checked", 0x1, [](D& d) { d.m_causali->SetCheck(0, 1); },
         "WHERE  ( ID_SOCIETA = ? )  AND ( ID_DEPOSITO = ? )  AND ( DATA >= ? AND DATA < ? ) ",
         "1;11;2026-06-15T00:00:00;2026-06-16T00:00:00",
         "data=2026-06-15 data_al=NULL data_dal=NULL id_cliente=NULL id_deposito=11 id_societa=1 ora_al=NULL "
         "ora_dal=NULL"},
        {"times and customer", 0x38,
         [](D& d) {
             // Mask 0x38 is the customer bit 0x8 plus 0x30 for the two times. Both limits are
             // inclusive, so a movement at exactly 12:30:15 is found.
             d.m_dalleOre->setTime(QTime(8, 0));
             d.m_alleOre->setTime(QTime(12, 30, 15));
             d.m_cliente->Codice()->setText("900");
         },
         "WHERE  ( ID_SOCIETA = ? )  AND ( ID_DEPOSITO = ? )  AND ( CAST(ORA AS TIME) >= ? )  AND ( CAST(ORA AS "
         "TIME) <= ? )  AND ( CLIENTE_ID = ? ) ",
         "1;11;08:00:00;12:30:15;900",
         "data=NULL data_al=NULL data_dal=NULL id_cliente=900 id_deposito=11 id_societa=1 ora_al=12:30:15 "
         "ora_dal=08:00:00"},
        {"a customer code of no one", 0x8, [](D& d) { d.m_cliente->Codice()->setText("901"); },
         "WHERE  ( ID_SOCIETA = ? )  AND ( ID_DEPOSITO = ? ) ", "1;11",
         "data=NULL data_al=NULL data_dal=NULL id_cliente=NULL id_deposito=11 id_societa=1 ora_al=NULL ora_dal=NULL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        D dialog(nullptr, &db());
        run<D>(dialog, c.enable, c.fill);
        expectResult(dialog, c.where, c.values, c.params, m_boxes.LastText());
    }
    // Code 901 above is a number without a customer and merely drops out of the filter. Text that
    // is not a number must keep the dialog open instead.
    D injected(nullptr, &db());
    run<D>(injected, 0x8, [](D& d) { d.m_cliente->Codice()->setText("1) OR (1=1"); });
    EXPECT_TRUE(injected.isVisible());
    EXPECT_EQ(m_boxes.LastText(), "Attenzione!\nIl codice del cliente deve essere un numero.");
}

// The five movements are chosen so that each criterion has a row to reject: one of another
// customer, one of another type and one on the day after the last.
class CustomerCredit : public StationDay {
protected:
    long m_credito = -1, m_altra = -1;
    void SetUp() override {
        StationDay::SetUp();
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (900, 'Cliente Uno')");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (901, 'Cliente Due')");
        // The causals come before the movements because their IDs are stored in them.
        m_credito = causal("CREDITO", 2, 0, 0, 0);
        m_altra = causal("ALTRO CREDITO", 1, 0, 0, 0);
        movement(900, m_credito, "2026-06-10 09:00:00", "10.50", "primo");
        movement(900, m_credito, "2026-06-15 18:30:00", "20", "sera");
        movement(900, m_credito, "2026-06-16 08:00:00", "30", "dopo");
        movement(901, m_credito, "2026-06-12 09:00:00", "40", "altro cliente");
        movement(900, m_altra, "2026-06-12 09:00:00", "50", "altra causale");
    }
    // Company 1 and depot 11 are fixed in the statement. One moment fills both DATA and ORA, and
    // the amount is bound as text. The text in when must match the format exactly, or the
    // QDateTime is invalid.
    void movement(long client, long causal, const char* when, const char* amount, const char* text) {
        const QDateTime at = QDateTime::fromString(QString::fromLatin1(when), "yyyy-MM-dd HH:mm:ss");
        db().ExecuteSQL("INSERT INTO MOVIMENTO_DISTRIBUTORE (DATA, ORA, DESCRIZIONE, ID_CLIENTE, IMPORTO, ID_SOCIETA, "
                        "ID_DEPOSITO, ID_CAUSALE) VALUES (?, ?, ?, ?, ?, 1, 11, ?)",
                        {at, at, QString::fromLatin1(text), qlonglong(client), QString::fromLatin1(amount),
                         qlonglong(causal)});
    }
};

// No type: nothing. The type's movements of the customer between the days, the whole last day
// (18:30) in; a from day after the to day: nothing. The buttons that would do nothing are off.
TEST_F(CustomerCredit, TheCustomersMovementsOfTheTypeBetweenTheDays) {
    // Declared before the pane so that it is destroyed after it; a parent widget destroyed first
    // would try to delete a child that lives on the stack.
    QWidget host;
    CChildCreditiCliente pane;
    pane.SetDatabase(&db());
    pane.SetIdAzienda(900);
    ASSERT_TRUE(pane.Create(CChildCreditiCliente::IDD, &host));
    host.show();
    CDorvoListCtrl& list = *pane.GetList();
    EXPECT_EQ(list.GetItemCount(), 0);
    for (QPushButton* b : {pane.m_btnInserisci, pane.m_btnModifica, pane.m_btnMostra, pane.m_btnElimina})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_TRUE(pane.m_btnAggiorna->isEnabled());
    // CREDITO was stored first, so the expected order is by name and not by insertion.
    EXPECT_EQ(items(pane.m_comboTipo), QStringList({"ALTRO CREDITO", "CREDITO"}));
    // With no type chosen yet the list stays empty; the choice below fills it. The test leaves the
    // to day alone, so the expected rows rely on the pane opening with 15 June 2026 there.
    pane.m_dal->setDate(QDate(2026, 6, 10));
    choose(pane.m_comboTipo, qlonglong(m_credito));
    EXPECT_EQ(column(list, 0), QStringList({"10/06/2026 09:00:00", "15/06/2026 18:30:00"}));
    EXPECT_EQ(column(list, 1), QStringList({"primo", "sera"}));
    EXPECT_EQ(column(list, 2), QStringList({"10.50", "20"}));
    // Changing the day alone must reload the list. The movement of 16 June matches the from day
    // but lies after the to day, so it stays out too.
    pane.m_dal->setDate(QDate(2026, 6, 16));
    EXPECT_EQ(list.GetItemCount(), 0) << "from after to";
}
