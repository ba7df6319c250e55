// The planned dispenser prices: the grid of a fuel, a number typed in another notation that
// changes nothing, the multi-set, the question before every change that drops changed cells,
// the save of changed cells only, an emptied cell that removes its plan, and the rows' days in
// another locale.
#include "StationDayFixture.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "fuel/daily/CDlgGiornaleErogatore.h"
#include "fuel/daily/CDlgPianificazionePrezziErogatore.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

class PlannedPrices : public StationDay {
protected:
    using P = CDlgPianificazionePrezziErogatore;
    void open(P& form, const char* fuel = "GAS") {
        form.show();
        if (fuel)
            choose(comboOf(&form, P::IDC_PPE_CARBURANTE), QString::fromLatin1(fuel));
    }
    QStringList plans() {
        return rows("SELECT CAST(DATA AS DATE), ID_EROGATORE, PREZZO, ID_DEPOSITO FROM PREZZO_CARBURANTE_EROGATORE "
                    "ORDER BY DATA, ID_EROGATORE");
    }
};

// The grid of a fuel: 30 days from the start date by the dispensers of the fuel in the depot,
// each plan in its cell, a plan outside the 30 days nowhere; no fuel, no grid, and the save
// asks for the fuel.
TEST_F(PlannedPrices, TheGridShowsThePlansOfTheFuelsDispensers) {
    plan("E1", kAlfaUno, QDate(2026, 6, 16), "1.755");
    plan("E3", kAlfaUno, QDate(2026, 6, 16), "1.9");
    plan("E2", kAlfaUno, QDate(2026, 7, 15), "1.5");
    P form(nullptr, &db());
    open(form, nullptr);
    CDorvoListEditableCtrl* list = form.GetList();
    EXPECT_EQ(list->GetItemCount(), 0);
    click(&form, P::IDC_PPE_SALVA);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!!\nSelezionare il tipo di carburante");

    choose(comboOf(&form, P::IDC_PPE_CARBURANTE), QStringLiteral("GAS"));
    ASSERT_EQ(list->GetItemCount(), P::kGiorni);
    ASSERT_EQ(list->GetColumnCount(), 4);
    EXPECT_EQ(list->GetItemText(0, 0), "15/06/2026");
    EXPECT_EQ(list->GetItemText(29, 0), "14/07/2026");
    EXPECT_EQ(form.GetColonnaErogatore("E1"), 2);
    EXPECT_EQ(form.GetColonnaErogatore("E3"), -1) << "E3 delivers petrol";
    EXPECT_EQ(list->GetItemText(1, 2), "1.755") << "a fuel price keeps its three decimals";
    EXPECT_EQ(list->GetDisplayText(1, 2), "1,755") << "shown in the Italian form";
    EXPECT_EQ(list->GetDisplayText(0, 2), "") << "a day without a plan shows nothing";
    EXPECT_EQ(column(*list, 3).join(QString()), QString()) << "the 31st day's plan has no row";
}

// "1.50" typed over "1.5" leaves the cell saved; the save writes only changed cells; an
// emptied cell and a 0 remove their plans; a non-number is refused.
TEST_F(PlannedPrices, OnlyChangedCellsAreWrittenAndAnEmptiedCellRemovesThePlan) {
    plan("E1", kAlfaUno, QDate(2026, 6, 15), "1.5");
    plan("E1", kAlfaUno, QDate(2026, 6, 16), "1.6");
    plan("E2", kAlfaUno, QDate(2026, 6, 15), "1.7");
    P form(nullptr, &db());
    open(form);
    CDorvoListEditableCtrl* list = form.GetList();
    list->EditItemText(0, 2, "1.50");
    EXPECT_FALSE(form.GetCellStatus(0, 2));
    EXPECT_TRUE(form.CheckDataSaved());
    list->EditItemText(0, 3, "abc");
    EXPECT_EQ(m_boxes.LastText(), "Il prezzo dell'erogatore E2 del 15/06/2026 non è un numero.");
    list->EditItemText(1, 2, "");
    list->EditItemText(0, 3, "0");
    list->EditItemText(2, 3, "1.71");
    EXPECT_TRUE(form.GetCellStatus(1, 2));
    sql("UPDATE PREZZO_CARBURANTE_EROGATORE SET PREZZO = '1.55' WHERE ID_EROGATORE = 'E1' AND DATA = '2026-06-15'");
    click(&form, P::IDC_PPE_SALVA);
    EXPECT_EQ(plans(), QStringList({"2026-06-15|E1|1.55|11", "2026-06-17|E2|1.710|11"}))
        << "the unchanged cell is not written back";
    EXPECT_TRUE(form.CheckDataSaved());
}

// "Imposta tutto" fills every price cell, a dispenser's entry its column; the cells it changes
// are changed. A depot, fuel or date change, a reload and the close ask first: Annulla keeps
// all, No drops the changes, Sì saves them.
TEST_F(PlannedPrices, TheMultiSetMarksChangedCellsAndEveryChangeAsksFirst) {
    P form(nullptr, &db());
    open(form);
    QMenu* menu = form.CreaMenuImpostazione(&form);
    QStringList entries;
    for (QAction* a : menu->actions())
        entries << a->text();
    EXPECT_EQ(entries, QStringList({"Imposta tutto", "Imposta tutto sull'erogatore E1",
                                    "Imposta tutto sull'erogatore E2"}));
    qobject_cast<CDecimalCurrencyEdit*>(CDialogItem::Find(&form, P::IDC_PPE_VALORE))->Set_Number(Decimal(QString("1.65"), 127));
    menu->actions().at(2)->trigger();
    CDorvoListEditableCtrl* list = form.GetList();
    EXPECT_EQ(column(*list, 3), QStringList(P::kGiorni, "1.650"));
    EXPECT_EQ(column(*list, 2), QStringList(P::kGiorni, QString()));
    EXPECT_TRUE(form.GetCellStatus(29, 3));
    EXPECT_FALSE(form.GetCellStatus(0, 2));

    const QString question = "ATTENZIONE!!\nAlcune modifiche apportate non sono state ancora salvate.";
    m_boxes.Answer(IDCANCEL);
    choose(comboOf(&form, P::IDC_PPE_CARBURANTE), QStringLiteral("BEN"));
    EXPECT_TRUE(m_boxes.LastText().startsWith(question));
    EXPECT_EQ(form.GetIdCarburante(), "GAS");
    EXPECT_EQ(comboOf(&form, P::IDC_PPE_CARBURANTE)->currentData().toString(), "GAS");
    m_boxes.Answer(IDCANCEL);
    qobject_cast<QDateEdit*>(CDialogItem::Find(&form, P::IDC_PPE_DATA))->setDate(QDate(2026, 7, 1));
    EXPECT_EQ(form.GetDataInizio(), QDate(2026, 6, 15));
    m_boxes.Answer(IDCANCEL);
    choose(comboOf(&form, P::IDC_PPE_DEPOSITO), qlonglong(kAlfaDue));
    EXPECT_EQ(comboOf(&form, P::IDC_PPE_DEPOSITO)->currentData().toLongLong(), kAlfaUno);
    m_boxes.Answer(IDCANCEL);
    click(&form, P::IDC_PPE_AGGIORNA);
    m_boxes.Answer(IDCANCEL);
    form.OnCancel();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.GetCellStatus(0, 3));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PREZZO_CARBURANTE_EROGATORE"), 0);

    m_boxes.Answer(IDYES);
    qobject_cast<QDateEdit*>(CDialogItem::Find(&form, P::IDC_PPE_DATA))->setDate(QDate(2026, 7, 1));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PREZZO_CARBURANTE_EROGATORE WHERE ID_EROGATORE = 'E2'"), P::kGiorni);
    EXPECT_EQ(form.GetList()->GetItemText(0, 0), "01/07/2026");
    form.GetList()->EditItemText(0, 2, "1.99");
    m_boxes.Answer(IDNO);
    form.OnCancel();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PREZZO_CARBURANTE_EROGATORE WHERE ID_EROGATORE = 'E1'"), 0);
}

// Each row keeps its day: saved under another locale, the plan lands on the day shown.
TEST_F(PlannedPrices, TheRowsDayDoesNotDependOnTheLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    {
        P form(nullptr, &db());
        open(form);
        form.GetList()->EditItemText(3, 2, "1.8");
        click(&form, P::IDC_PPE_SALVA);
    }
    QLocale::setDefault(before);
    EXPECT_EQ(plans(), QStringList({"2026-06-18|E1|1.800|11"}));
}

// A fuel price of three decimals at the price precision 2 of a new database: 1,899 typed into a
// dispenser's cell is planned as 1.899 and shown so again; the day's journal takes it, and its
// document charges it (100 l at 1.899 = 189.90, not 190.00 at 1.90).
TEST_F(PlannedPrices, APriceOfThreeDecimalsIsKeptFromThePlanToTheJournalsDocument) {
    ASSERT_EQ(count("SELECT CAST(VALORE AS INTEGER) FROM CONFIGURAZIONE WHERE CHIAVE = 'precisione/prezzi'"), 2);
    {
        P form(nullptr, &db());
        open(form);
        CDorvoListEditableCtrl* list = form.GetList();
        auto* editor = dynamic_cast<QLineEdit*>(list->EditLabel(0, 2));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, "1,899");
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(list->GetItemText(0, 2), "1.899") << m_boxes.LastText().toStdString();
        click(&form, P::IDC_PPE_SALVA);
        EXPECT_EQ(plans(), QStringList({"2026-06-15|E1|1.899|11"}));
    }
    {
        P form(nullptr, &db());
        open(form);
        EXPECT_EQ(form.GetList()->GetDisplayText(0, 2), "1,899");
    }
    using J = CDlgGiornaleErogatore;
    J journal(nullptr, &db());
    journal.SetOperation(eOperationInsert);
    journal.show();
    CDorvoListEditableCtrl* list = journal.GetList();
    ASSERT_EQ(list->GetItemText(0, J::eColErogatore), "E1");
    EXPECT_EQ(list->GetItemText(0, J::eColPrezzo), "1.899");
    EXPECT_EQ(list->GetDisplayText(0, J::eColPrezzo), "1,899");
    list->EditItemText(0, J::eColLetturaCorrente, "1100");
    click(&journal, IDOK);
    ASSERT_FALSE(journal.isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT PREZZO_CARBURANTE FROM VOCE_GIORNALE_EROGATORI WHERE ID_EROGATORE = 'E1'"),
              QStringList({"1.899"}));
    EXPECT_EQ(rows("SELECT V.PREZZO_IVATO, D.TOTALE FROM VOCI_DOCUMENTO V JOIN DOCUMENTO D ON D.ID = "
                   "V.ID_DOCUMENTO WHERE V.ID_ARTICOLO = 'GAS'"),
              QStringList({"1.899|189.90"}));
}
