// Tanks: the form's checks, its stock read for the tank's own company, depot and year, codes
// with quotes; the list per company and depot.
#include "FuelUiFixture.h"

#include "controls/CDecimalNumEdit.h"
#include "framework/lists/CDorvoListDialogCore.h"
#include "fuel/masters/CDlgCisterna.h"
#include "fuel/masters/CDlgListaCisterna.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/articles/CDlgListaArticoli.h"
#include "warehouse/articles/ListeArticoli.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLineEdit* edit(QWidget* window, int id) {
    return qobject_cast<QLineEdit*>(CDialogItem::Find(window, id));
}

QComboBox* combo(QWidget* window, int id) {
    return qobject_cast<QComboBox*>(CDialogItem::Find(window, id));
}

} // namespace

class Tanks : public FuelUi {};

// The checks in their order, each with its text and the focus on its field; then the tank is
// written with the minimum stock as exact invariant text; a negative minimum is refused.
TEST_F(Tanks, TheFormChecksInOrderAndWritesTheTank) {
    CDlgCisterna form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    QComboBox* company = combo(&form, CDlgCisterna::IDC_CIST_SOCIETA);
    QComboBox* depot = combo(&form, CDlgCisterna::IDC_CIST_DEPOSITO);
    QComboBox* fuel = combo(&form, CDlgCisterna::IDC_CIST_CARBURANTE);
    EXPECT_TRUE(company->isEnabled());
    EXPECT_EQ(company->currentText(), "Alfa");
    EXPECT_EQ(depot->currentData().toLongLong(), kAlfaUno);
    EXPECT_EQ(items(fuel), QStringList({"BEN - Benzina", "GAS - Gasolio"})) << "type 4 only, by code";
    EXPECT_EQ(fuel->currentIndex(), -1);
    EXPECT_EQ(company->palette().color(QPalette::Base), QColor(235, 231, 254));

    const struct {
        std::function<void()> change;
        const char* message;
        int focus;
    } steps[] = {
        {[&] { company->setCurrentIndex(-1); }, "Selezionare la società cui la cisterna appartiene",
         CDlgCisterna::IDC_CIST_SOCIETA},
        {[&] {
             company->setCurrentIndex(0);
             depot->setCurrentIndex(-1);
         },
         "Selezionare il deposito in cui la cisterna è posta", CDlgCisterna::IDC_CIST_DEPOSITO},
        {[&] { depot->setCurrentIndex(1); }, "Inserire il codice della cisterna",
         CDlgCisterna::IDC_CIST_CODICE},
        {[&] { edit(&form, CDlgCisterna::IDC_CIST_CODICE)->setText("T1"); },
         "Inserire la descrizione della cisterna", CDlgCisterna::IDC_CIST_DESCRIZIONE},
        {[&] { edit(&form, CDlgCisterna::IDC_CIST_DESCRIZIONE)->setText("Gasolio nord"); },
         "Selezionare il tipo di carburante", CDlgCisterna::IDC_CIST_CARBURANTE},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.message);
        m_boxes.Clear();
        step.change();
        click(&form, IDOK);
        EXPECT_TRUE(form.isVisible());
        ASSERT_EQ(m_boxes.Count(), 1);
        EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8(step.message));
        EXPECT_EQ(m_boxes.Requests().last().type & 0xF0, MB_ICONEXCLAMATION);
        EXPECT_EQ(form.focusWidget(), CDialogItem::Find(&form, step.focus));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM CISTERNA"), 0);

    fuel->setCurrentIndex(fuel->findData(QStringLiteral("GAS")));
    auto* minimum =
        static_cast<CDecimalNumEdit*>(CDialogItem::Find(&form, CDlgCisterna::IDC_CIST_SCORTA_MINIMA));
    m_boxes.Clear();
    minimum->setText("-5");
    click(&form, IDOK);
    EXPECT_TRUE(form.isVisible()) << "a negative minimum stock is refused";
    EXPECT_EQ(count("SELECT COUNT(*) FROM CISTERNA"), 0);
    minimum->setText("1.500,25");
    m_boxes.Clear();
    click(&form, IDOK);
    EXPECT_FALSE(form.isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(
        rows("SELECT ID, DESCRIZIONE, SCORTA_MINIMA, ID_CARBURANTE, ID_SOCIETA, ID_DEPOSITO FROM CISTERNA"),
        QStringList({"T1|Gasolio nord|1500.250|GAS|1|12"}));
}

// The "..." beside the fuel opens the article search to choose one article, its type locked on
// fuels: the fuel chosen there becomes the form's fuel and is written with the tank; Annulla
// keeps the fuel chosen before.
TEST_F(Tanks, TheFuelIsChosenThroughTheArticleSearchLockedOnFuels) {
    ListeArticoli::Registra();
    CDlgCisterna form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    QComboBox* fuel = combo(&form, CDlgCisterna::IDC_CIST_CARBURANTE);
    QStringList listed;
    whenShown<CDlgListaArticoli>([&listed](CDlgListaArticoli* search) {
        EXPECT_EQ(search->GetOperation(), eOperationSelect);
        EXPECT_EQ(search->GetTipoArticolo(), 4);
        EXPECT_TRUE(search->IsTipoBloccato());
        search->OnLaRicAvviaRicerca();
        // The rows come in the background: the whole list is read before choosing.
        EXPECT_TRUE(search->List().EnsureAllRows());
        for (int r = 0; r < search->List().GetItemCount(); ++r) {
            listed << search->List().GetItemText(r, 0);
            if (listed.last() == QLatin1String("BEN"))
                search->List().SelectItem(r, true);
        }
        search->OnOK();
    });
    click(&form, CDlgCisterna::IDC_CIST_CARBURANTE_LISTA);
    listed.sort();
    EXPECT_EQ(listed, QStringList({"BEN", "GAS"})) << "fuels only, the lubricant left out";
    EXPECT_EQ(fuel->currentData().toString(), "BEN");

    whenShown<CDlgListaArticoli>([](CDlgListaArticoli* search) { search->OnCancel(); });
    click(&form, CDlgCisterna::IDC_CIST_CARBURANTE_LISTA);
    EXPECT_EQ(fuel->currentData().toString(), "BEN") << "Annulla keeps the fuel";

    edit(&form, CDlgCisterna::IDC_CIST_CODICE)->setText("T1");
    edit(&form, CDlgCisterna::IDC_CIST_DESCRIZIONE)->setText("Benzina sud");
    click(&form, IDOK);
    EXPECT_FALSE(form.isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT ID_CARBURANTE FROM CISTERNA WHERE ID = 'T1'"), QStringList({"BEN"}));
    ListeArticoli::Rimuovi();
}

// The stock comes from the tank's own company, depot and code in this year: start and start +
// loaded - unloaded; the rows of another company, another depot and another year are not its.
// Without a row both are 0; both look read-only. In modify the code is read-only; a tank gone meanwhile is
// not written again.
TEST_F(Tanks, TheFormShowsTheStockOfTheTanksOwnCompanyDepotAndYear) {
    tank("T1", kBeta, kBetaDue);
    tank("T2", kBeta, kBetaDue);
    sql("INSERT INTO CISTERNA (ID, DESCRIZIONE, ID_CARBURANTE, ID_SOCIETA, ID_DEPOSITO) VALUES ('T9', 'x', "
        "'GAS', 1, 11)");
    const char* stock[] = {
        "(2, 22, 'T1', 2026, '50.5', '20.25', '1000')",
        "(1, 11, 'T9', 2026, '7', '0', '999')",
        "(2, 22, 'T1', 2025, '1', '1', '300')",
        "(2, 21, 'T1', 2026, '0', '0', '5')",
    };
    for (const char* row : stock)
        sql("INSERT INTO GIACENZA_CISTERNA_RIPORTO (ID_SOCIETA, ID_DEPOSITO, ID_CISTERNA, ANNO, CARICATO, "
            "SCARICATO, ESISTENZA_INIZIALE) VALUES " +
            QString::fromLatin1(row));
    const struct {
        const char* code;
        const char* start;
        const char* current;
    } cases[] = {{"T1", "1000", "1030.25"}, {"T2", "0", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        CDlgCisterna form(nullptr, &db());
        form.SetOperation(eOperationModify);
        form.SetID(c.code);
        form.show();
        EXPECT_TRUE(form.GetGiacenzaInizioAnno() == Decimal(QString::fromLatin1(c.start), 127))
            << form.GetGiacenzaInizioAnno().ToStoredString().toStdString();
        EXPECT_TRUE(form.GetGiacenzaCorrente() == Decimal(QString::fromLatin1(c.current), 127))
            << form.GetGiacenzaCorrente().ToStoredString().toStdString();
        EXPECT_EQ(combo(&form, CDlgCisterna::IDC_CIST_SOCIETA)->currentText(), "Beta");
        EXPECT_EQ(combo(&form, CDlgCisterna::IDC_CIST_DEPOSITO)->currentData().toLongLong(), kBetaDue);
        EXPECT_TRUE(edit(&form, CDlgCisterna::IDC_CIST_CODICE)->isReadOnly());
        // the stocks are never typed and look it: the window's background, unlike the minimum stock
        for (int id : {CDlgCisterna::IDC_CIST_GIACENZA_INIZIALE, CDlgCisterna::IDC_CIST_GIACENZA_CORRENTE}) {
            auto* stock = static_cast<QLineEdit*>(CDialogItem::Find(&form, id));
            EXPECT_TRUE(stock->isReadOnly()) << id;
            EXPECT_EQ(stock->palette().color(QPalette::Base), stock->palette().color(QPalette::Window)) << id;
        }
        auto* minimum =
            static_cast<QLineEdit*>(CDialogItem::Find(&form, CDlgCisterna::IDC_CIST_SCORTA_MINIMA));
        EXPECT_NE(minimum->palette().color(QPalette::Base), minimum->palette().color(QPalette::Window));
        form.OnCancel();
    }

    CDlgCisterna form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetID("T2");
    form.show();
    sql("DELETE FROM CISTERNA WHERE ID = 'T2'");
    edit(&form, CDlgCisterna::IDC_CIST_DESCRIZIONE)->setText("Nuova");
    click(&form, IDOK);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(m_boxes.LastText(), "L'elemento non è più presente nella base dati");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CISTERNA WHERE ID = 'T2'"), 0);
}

// The list of one company and depot: a change of company takes its first depot and reads
// again; a new tank (its depot locked in the form) comes on top, a modified one stays in its
// row; a delete asks with No as default; a tank gone is removed silently; a tank a dispenser
// draws from stays, with the reason. A code with a quote is created, listed and deleted.
TEST_F(Tanks, TheListKeepsTheTanksOfItsCompanyAndDepot) {
    tank("A1", kAlfa, kAlfaUno);
    tank("A2", kAlfa, kAlfaUno);
    tank("B1", kBeta, kBetaUno);
    tank("B2", kBeta, kBetaDue);
    CDlgListaCisterna list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    EXPECT_EQ(column(list.List(), 0), QStringList({"A1", "A2"}));
    EXPECT_TRUE(list.List().IsItemSelected(0)) << "the list opens on its first row";
    EXPECT_EQ(column(list.List(), 2), QStringList({"Alfa", "Alfa"}));
    EXPECT_TRUE(column(list.List(), 3).first().startsWith("Sede legale,  Via Emilia 1"))
        << column(list.List(), 3).first().toStdString();
    choose(list.ComboSocieta(), qlonglong(kBeta));
    EXPECT_EQ(list.ComboDeposito()->currentData().toLongLong(), kBetaUno);
    EXPECT_EQ(column(list.List(), 0), QStringList({"B1"}));
    EXPECT_TRUE(list.List().IsItemSelected(0));
    // F4 ("Mostra") shows the current row's tank at once.
    whenShown<CDlgCisterna>([](CDlgCisterna* form) {
        EXPECT_EQ(edit(form, CDlgCisterna::IDC_CIST_CODICE)->text(), "B1");
        click(form, IDCANCEL);
    });
    m_boxes.Clear();
    click(&list, CDorvoListDialogCore::IDC_VIEW);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();

    whenShown<CDlgCisterna>([](CDlgCisterna* form) {
        EXPECT_FALSE(combo(form, CDlgCisterna::IDC_CIST_SOCIETA)->isEnabled());
        EXPECT_FALSE(combo(form, CDlgCisterna::IDC_CIST_DEPOSITO)->isEnabled());
        edit(form, CDlgCisterna::IDC_CIST_CODICE)->setText("A'1");
        edit(form, CDlgCisterna::IDC_CIST_DESCRIZIONE)->setText("Con apice");
        QComboBox* fuel = combo(form, CDlgCisterna::IDC_CIST_CARBURANTE);
        fuel->setCurrentIndex(fuel->findData(QStringLiteral("BEN")));
        click(form, IDOK);
    });
    click(&list, CDorvoListDialogCore::IDC_NEW);
    EXPECT_EQ(column(list.List(), 0), QStringList({"A'1", "B1"}));
    EXPECT_TRUE(list.List().IsItemSelected(0));
    EXPECT_EQ(rows("SELECT ID_SOCIETA, ID_DEPOSITO FROM CISTERNA WHERE ID = 'A''1'"), QStringList({"2|21"}));

    list.List().UnselectAllItems();
    list.List().SelectItem(1, true);
    whenShown<CDlgCisterna>([](CDlgCisterna* form) {
        edit(form, CDlgCisterna::IDC_CIST_DESCRIZIONE)->setText("Rinominata");
        click(form, IDOK);
    });
    click(&list, CDorvoListDialogCore::IDC_UPDATE);
    EXPECT_EQ(column(list.List(), 1), QStringList({"Con apice", "Rinominata"}));

    // A dispenser draws from B1: the delete is refused, the row stays.
    dispenser("E1", "B1", kBeta, kBetaUno);
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    ASSERT_EQ(m_boxes.Count(), 2);
    EXPECT_EQ(m_boxes.Requests().at(0).text, "Eliminare l'elemento selezionato ?");
    EXPECT_EQ(m_boxes.Requests().at(0).type, UINT(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_TRUE(m_boxes.LastText().contains("EROGATORE", Qt::CaseInsensitive))
        << m_boxes.LastText().toStdString();
    EXPECT_EQ(column(list.List(), 0), QStringList({"A'1", "B1"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM CISTERNA WHERE ID = 'B1'"), 1);

    // No answers No: nothing goes.
    list.List().UnselectAllItems();
    list.List().SelectItem(0, true);
    m_boxes.Clear();
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(column(list.List(), 0), QStringList({"A'1", "B1"}));
    // The quoted code goes.
    m_boxes.Answer(IDYES);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(column(list.List(), 0), QStringList({"B1"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM CISTERNA WHERE ID = 'A''1'"), 0);

    // Gone meanwhile: the row goes without a message.
    sql("DELETE FROM EROGATORE");
    sql("DELETE FROM CISTERNA WHERE ID = 'B1'");
    list.List().SelectItem(0, true);
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(list.List().GetItemCount(), 0);
}

// Opened to choose one, locked on a depot: the chosen code and description come back.
TEST_F(Tanks, TheListChoosesOneTankOfTheLockedDepot) {
    tank("B1", kBeta, kBetaDue);
    CDlgListaCisterna list(nullptr, &db());
    list.SetOperation(eOperationSelect);
    list.SetIdSocieta(kBeta);
    list.SetIdDeposito(kBetaDue);
    list.LockDeposito(true);
    list.show();
    EXPECT_FALSE(list.ComboSocieta()->isEnabled());
    EXPECT_FALSE(list.ComboDeposito()->isEnabled());
    list.List().SelectItem(0, true);
    list.OnOK();
    EXPECT_EQ(list.GetID(), "B1");
    EXPECT_EQ(list.GetDescrizione(), "Cisterna B1");
}
