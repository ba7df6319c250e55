// The site movements list as a user drives it: the first opening (the user's company, state 1,
// newest first), each filter bound (a movement of the upper day's evening found), new, modify
// with the verification of its planning, view, copy, delete (the planned positions told),
// select, the "Operazioni" menu.
#include "SiteMovementFixture.h"

#include "advertising/movements/CDlgListaMovimentoImpianto.h"
#include "advertising/movements/CDlgMovimentoImpianto.h"
#include "advertising/movements/PianificazioneMovimento.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "framework/lists/CDorvoListDialogCore.h"
#include "platform/CDBException.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <memory>

namespace site_movement_list_test {

using L = CDlgListaMovimentoImpianto;
using F = CDlgMovimentoImpianto;

// Seeds five movements that differ in date, state, subjects and company, so that a filter can be
// told by which numbers remain. The expected lists below depend on these rows: changing a date or
// a subject here changes several tests.
class SiteMovementList : public SiteMovementFixture {
protected:
    // The base set-up comes first because the movements refer to the companies, customers and
    // causal it inserts.
    void SetUp() override {
        SiteMovementFixture::SetUp();
        // id, number, date, state, booking, invoiced, commercial, company
        movement(11, 1, "2026-01-10T09:00:00", 1, 6, 8, "BAR SPORT");
        movement(12, 2, "2026-03-05T18:30:00", 1, 8, 8, "PIZZERIA DA GINO");
        // State 2 is 'Chiuso', so the first opening leaves this movement out although it is the
        // newest of company 1.
        movement(13, 3, "2026-04-20T08:00:00", 2, 6, 6, "CINEMA ODEON");
        // The zeros are turned into NULL by movement(), giving a row with neither state nor
        // subjects.
        movement(14, 4, "2026-02-01T12:00:00", 0, 0, 0, "SENZA STATO");
        // Belongs to company 2 and to 2025. Its number 9 also shows that numbering ignores it: the
        // next new movement of company 1 gets 5, not 10.
        movement(15, 9, "2025-05-01T12:00:00", 1, 6, 8, "ALTRA SOCIETA", 2);
    }
    // Opens the list in browsing mode and loads its rows before returning. The window has no
    // parent, so the returned pointer is its sole owner.
    std::unique_ptr<L> open() {
        auto list = std::make_unique<L>(nullptr, &db());
        list->SetOperation(eOperationList);
        list->show();
        list->List().EnsureAllRows();
        return list;
    }
    // Gives the number column from top to bottom, so comparing it with an expected list checks the
    // order of the rows as well as their presence.
    static QStringList numbers(L* list) {
        list->List().EnsureAllRows();
        return column(list->List(), L::COL_NUMERO);
    }
    // Reloads through the button, as a user would after changing a filter, and fetches the rows
    // before the caller reads them.
    static void refresh(L* list) {
        click(list, CDorvoListDialogCore::IDC_REFRESH);
        list->List().EnsureAllRows();
    }
    // Leaves just the row with this number selected, dropping the earlier selection that
    // insertions and modifications make. The number is the padded text shown, such as "000001";
    // one that matches no row leaves nothing selected, without a failure.
    static void select(L* list, const char* number) {
        list->List().UnselectAllItems();
        for (int r = 0; r < list->List().GetItemCount(); ++r)
            if (list->List().GetItemText(r, L::COL_NUMERO) == QString(number))
                list->List().SelectItem(r, true);
    }
};

// First opening: the user's company, state 1, newest first, the date column marked; a
// movement without state or subjects shows empty cells.
TEST_F(SiteMovementList, FirstOpeningListsTheOpenMovementsOfTheUsersCompany) {
    auto list = open();
    EXPECT_EQ(list->windowTitle(), QString("Gestione movimenti impianto"));
    CDorvoListCtrl& rows = list->List();
    ASSERT_EQ(rows.GetColumnCount(), 6);
    EXPECT_EQ(numbers(list.get()), QStringList({"000002", "000001"}));
    // The cell's data is the movement's ID, 12, while its text is the number, 2.
    EXPECT_EQ(rows.GetItemData(0, L::COL_NUMERO), DWORD(12));
    EXPECT_EQ(rows.GetItemText(0, L::COL_DATA), QString("05/03/2026"));
    EXPECT_EQ(rows.GetItemText(0, L::COL_STATO), QString("Aperto"));
    EXPECT_EQ(rows.GetItemData(0, L::COL_STATO), DWORD(1));
    EXPECT_EQ(rows.GetItemText(0, L::COL_COMMERCIALE), QString("PIZZERIA DA GINO"));
    EXPECT_EQ(rows.GetItemText(1, L::COL_PRENOTANTE), QString("ROSSI SPA"));
    EXPECT_EQ(rows.GetItemData(1, L::COL_PRENOTANTE), DWORD(6));
    EXPECT_EQ(rows.GetItemText(1, L::COL_FATTURA), QString("BIANCHI SRL"));
    EXPECT_EQ(rows.GetSortedColumn(), int(L::COL_DATA));
    EXPECT_EQ(list->ComboSocieta()->currentText(), QString("Affissioni"));
    EXPECT_EQ(list->ComboStato()->currentText(), QString("Aperto"));
    EXPECT_FALSE(list->CheckDal()->isChecked());
    // The date filter starts switched off, but its edit is already set to the day of the fixed
    // clock.
    EXPECT_EQ(list->DataDal()->date(), QDate(2026, 6, 15));

    // Every state: the movement without state or subjects has empty cells.
    list->ComboStato()->setCurrentIndex(0);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the signal is sent by
    // hand to make the window react.
    emit list->ComboStato()->activated(0);
    EXPECT_EQ(list->ComboStato()->currentText(), QString("*** Tutti gli stati ***"));
    refresh(list.get());
    EXPECT_EQ(numbers(list.get()), QStringList({"000003", "000002", "000004", "000001"}));
    // Row 2 is movement 14 of 1 February, between 5 March and 10 January. Its NULL state and
    // subjects read as empty text with data 0.
    EXPECT_EQ(rows.GetItemText(2, L::COL_STATO), QString());
    EXPECT_EQ(rows.GetItemData(2, L::COL_STATO), DWORD(0));
    EXPECT_EQ(rows.GetItemText(2, L::COL_PRENOTANTE), QString());
    EXPECT_EQ(rows.GetItemData(2, L::COL_FATTURA), DWORD(0));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// Each filter, bound: company, state, each date bound (the evening of the upper day kept),
// each subject.
TEST_F(SiteMovementList, EachFilterNarrowsTheRows) {
    auto list = open();
    // Starts from every state, so that movements 13 (closed) and 14 (no state) can appear in the
    // cases that follow.
    list->ComboStato()->setCurrentIndex(0);
    emit list->ComboStato()->activated(0);
    const struct {
        const char* name;
        std::function<void(L*)> set;
        QStringList expected;
    } cases[] = {
        {"from", [](L* l) { l->CheckDal()->setChecked(true); l->DataDal()->setDate(QDate(2026, 3, 5)); },
         {"000003", "000002"}},
        {"until the day of an evening movement",
         [](L* l) { l->CheckAl()->setChecked(true); l->DataAl()->setDate(QDate(2026, 3, 5)); },
         {"000002", "000004", "000001"}},
        {"both", [](L* l) {
             // Both bounds are the same day, and the movement of 12:00 on 1 February is still
             // found: the upper bound takes in the whole day.
             l->CheckDal()->setChecked(true); l->DataDal()->setDate(QDate(2026, 2, 1));
             l->CheckAl()->setChecked(true); l->DataAl()->setDate(QDate(2026, 2, 1)); },
         {"000004"}},
        {"booking subject", [](L* l) {
             // The answer to the partner selection is prepared before the click that opens it.
             pickCustomer('R', 6);
             click(l, L::IDC_LMOVIMP_PRENOTANTE_LISTA); },
         {"000003", "000001"}},
        {"invoiced subject", [](L* l) {
             pickCustomer('B', 8);
             click(l, L::IDC_LMOVIMP_FATTURA_LISTA); },
         {"000002", "000001"}},
        {"both subjects", [](L* l) {
             // Two selections follow one another, each prepared just before its own click. Booking
             // 6 leaves movements 11 and 13, invoiced 8 leaves 11 and 12, so the two together
             // leave 11.
             pickCustomer('R', 6);
             click(l, L::IDC_LMOVIMP_PRENOTANTE_LISTA);
             pickCustomer('B', 8);
             click(l, L::IDC_LMOVIMP_FATTURA_LISTA); },
         {"000001"}},
        {"state", [](L* l) {
             const int i = l->ComboStato()->FindStringExact(-1, "Chiuso");
             l->ComboStato()->setCurrentIndex(i);
             emit l->ComboStato()->activated(i); },
         {"000003"}},
        {"company", [](L* l) {
             // With every state still chosen, changing the company swaps the whole set for the
             // single movement of company 2.
             const int i = l->ComboSocieta()->FindStringExact(-1, "Manifesti");
             l->ComboSocieta()->setCurrentIndex(i);
             emit l->ComboSocieta()->activated(i); },
         {"000009"}},
    };
    // The cases share one window, so each must undo its filters before the next. The check of the
    // numbers is an EXPECT, which lets the undoing run even after a mismatch.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(list.get());
        refresh(list.get());
        EXPECT_EQ(numbers(list.get()), c.expected);
        // Back to every movement of the user's company.
        list->CheckDal()->setChecked(false);
        list->CheckAl()->setChecked(false);
        click(list.get(), L::IDC_LMOVIMP_PRENOTANTE_CANCELLA);
        click(list.get(), L::IDC_LMOVIMP_FATTURA_CANCELLA);
        // The clear button must also empty the code shown, not just lift the filter.
        EXPECT_EQ(list->EditPrenotanteCodice()->text(), QString());
        list->ComboStato()->setCurrentIndex(0);
        emit list->ComboStato()->activated(0);
        // The company is put back by name, since the last case leaves the window on the other one.
        // No reload is needed here: the next case refreshes after setting its own filter.
        const int societa = list->ComboSocieta()->FindStringExact(-1, "Affissioni");
        list->ComboSocieta()->setCurrentIndex(societa);
        emit list->ComboSocieta()->activated(societa);
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// New, modify, copy and delete through the form, each row shown and selected; a delete asks,
// tells the planned positions it frees, and finds a movement gone meanwhile.
TEST_F(SiteMovementList, NewModifyCopyAndDelete) {
    auto list = open();
    whenShown<F>([this](F* form) {
        EXPECT_EQ(form->windowTitle(), QString("Inserisci Movimento impianto"));
        // A selection nested in the form: it is prepared while the form is open, ahead of the
        // click that shows it.
        pickCustomer('R', 6);
        click(form, F::IDC_MOVIMP_PRENOTANTE_LISTA);
        typeInto(form->EditCommerciale(), "GELATERIA");
        click(form, IDOK);
    });
    click(list.get(), CDorvoListDialogCore::IDC_NEW);
    // Two rows were listed, so the new one makes three. The ASSERT stops the test before index 2
    // is read if the row is not there.
    ASSERT_EQ(list->List().GetItemCount(), 3);
    EXPECT_EQ(list->List().GetItemText(2, L::COL_COMMERCIALE), QString("GELATERIA"));
    // The highest number of company 1 in 2026 is 4, held by movement 14, which this list does not
    // show; the new one is therefore 5.
    EXPECT_EQ(list->List().GetItemText(2, L::COL_NUMERO), QString("000005"));
    EXPECT_TRUE(list->List().IsItemSelected(2));
    EXPECT_EQ(list->List().GetSelectedCount(), 1);

    select(list.get(), "000001");
    whenShown<F>([](F* form) {
        EXPECT_EQ(form->windowTitle(), QString("Modifica Movimento impianto"));
        typeInto(form->EditCommerciale(), "BAR CENTRALE");
        click(form, IDOK);
    });
    click(list.get(), CDorvoListDialogCore::IDC_UPDATE);
    // The modified row keeps its place at index 1 and stays selected, which the copy below relies
    // on as its source.
    EXPECT_EQ(list->List().GetItemText(1, L::COL_COMMERCIALE), QString("BAR CENTRALE"));
    EXPECT_TRUE(list->List().IsItemSelected(1));

    // A copy: a new row, a new number of the source's year.
    whenShown<F>([](F* form) {
        // The form shows the plain number, 6 after the 5 just given, while the list pads it to six
        // digits.
        EXPECT_EQ(form->EditNumero()->text(), QString("6"));
        click(form, IDOK);
    });
    list->OnEventCopy();
    ASSERT_EQ(list->List().GetItemCount(), 4);
    EXPECT_EQ(list->List().GetItemText(3, L::COL_NUMERO), QString("000006"));
    EXPECT_EQ(list->List().GetItemText(3, L::COL_COMMERCIALE), QString("BAR CENTRALE"));
    // The copy keeps the date of its source, 10 January, and does not take the clock's 15 June.
    EXPECT_EQ(list->List().GetItemText(3, L::COL_DATA), QString("10/01/2026"));
    EXPECT_TRUE(list->List().IsItemSelected(3));

    // Shown only.
    whenShown<F>([](F* form) {
        EXPECT_EQ(form->windowTitle(), QString("Visualizza Movimento impianto"));
        click(form, IDCANCEL);
    });
    // Views the copy, which is still the selected row.
    click(list.get(), CDorvoListDialogCore::IDC_VIEW);

    // Delete: No keeps it; Yes on a planned movement says how many positions go.
    line(30, 11, 4, 2, 2);
    // Places the two positions on sites 1 and 2 in the fortnight of 15 June; they are the count
    // the question must tell.
    plan(30, 2);
    // The copy is still selected, so the source, which owns the planned line, has to be chosen
    // again.
    select(list.get(), "000001");
    m_boxes.Answer(IDNO);
    click(list.get(), CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8("ATTENZIONE!\n\nIl movimento ha n° <b>2 posizioni</b> "
                                                    "pianificate, che saranno liberate.\n\nEliminare l'elemento "
                                                    "selezionato?"));
    // The second button is the default, so a hasty Enter does not delete.
    EXPECT_EQ(m_boxes.Requests().last().type & MB_DEFMASK, UINT(MB_DEFBUTTON2));
    EXPECT_EQ(list->List().GetItemCount(), 4);
    m_boxes.Answer(IDYES);
    click(list.get(), CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(list->List().GetItemCount(), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVIMENTO_IMPIANTO WHERE ID = 11"), 0);
    // The planned positions go with their movement, which frees the sites.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PIANIFICAZIONE_IMPIANTO"), 0);
    // Gone meanwhile.
    select(list.get(), "000002");
    // Removes the record behind the window's back: the row is still listed and selected, so the
    // deletion is asked and confirmed before it fails.
    sql("DELETE FROM MOVIMENTO_IMPIANTO WHERE ID = 12");
    m_boxes.Answer(IDYES);
    click(list.get(), CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(m_boxes.LastText(), QString("Impossibile eseguire l'eliminazione: elemento non trovato"));
    // The failed deletion leaves the row in the list: still three, as after the previous one.
    EXPECT_EQ(list->List().GetItemCount(), 3);
}

// After a modify the planning is verified: a line by fortnight whose planned positions exceed
// its quantity or differ from its fulfilled quantity is reported; a line by dates never.
TEST_F(SiteMovementList, TheModifyVerifiesThePlanning) {
    // Two positions are planned in every case. Quantity 1 gives the first message (2 > 1) and
    // fulfilled 1 the second (2 differs from 1); quantity 4 with fulfilled 2 gives neither. The
    // line by dates would break both rules, yet expects no report.
    const struct {
        const char* name;
        long medium, quantity, fulfilled;
        int planned;
        const char* report;
    } cases[] = {
        {"by dates", 5, 1, 0, 2, nullptr},
        {"planned above the quantity", 4, 1, 2, 2,
         "La riga 2 contiene come <b>quantità 1</b> ma sono state occupate n° <b>2 posizioni</b>.\n"},
        {"planned not the fulfilled", 4, 4, 1, 2,
         "La riga 2 contiene come <b>quantità evasa 1</b> ma sono state occupate n° <b>2 posizioni</b>.\n"},
        {"both", 4, 1, 1, 2,
         "La riga 2 contiene come <b>quantità 1</b> ma sono state occupate n° <b>2 posizioni</b>.\n"
         "La riga 2 contiene come <b>quantità evasa 1</b> ma sono state occupate n° <b>2 posizioni</b>.\n"},
        {"none", 4, 4, 2, 2, nullptr},
    };
    long id = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the lines of the previous case, so that the line under test is again the second of
        // the movement, the "riga 2" of the messages.
        sql("DELETE FROM VOCE_MOVIMENTO_IMPIANTO WHERE ID_MOVIMENTO_IMPIANTO = 11");
        line(++id, 11, 5, 1, 0);
        line(++id, 11, c.medium, c.quantity, c.fulfilled);
        // Positions go on from the previous case. The second case gets site 3 on 15 June and site
        // 1 on 29 June, and both are counted although the line's own fortnight is 15 June.
        plan(id, c.planned);
        auto list = open();
        select(list.get(), "000001");
        // Forgets the boxes of earlier cases, so the count below concerns this modification alone.
        m_boxes.Clear();
        // Nothing is edited: confirming the form is enough to start the verification.
        whenShown<F>([](F* form) { click(form, IDOK); });
        click(list.get(), CDorvoListDialogCore::IDC_UPDATE);
        if (!c.report) {
            EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
            continue;
        }
        // One box gathers the findings, even when the same line breaks both rules.
        ASSERT_EQ(m_boxes.Count(), 1);
        EXPECT_EQ(m_boxes.LastText(),
                  QString::fromUtf8("ATTENZIONE!\n\nLa verifica del movimento ha riscontrato le seguenti "
                                    "incongruenze:\n\n") +
                      QString::fromUtf8(c.report) +
                      QString::fromUtf8("\nSi consiglia di risolvere tali incongruenze prima di proseguire con la "
                                        "fase\ndi pianificazione o di rendicontazione.\n"));
        EXPECT_EQ(m_boxes.Requests().last().type & MB_ICONMASK, UINT(MB_ICONERROR));
    }
    // A database that fails the verification says so.
    CDatabase closed;
    // Calls the verification directly on a database that was not opened: the error must come out
    // as an exception, not as an empty report that would read as no discrepancy.
    EXPECT_THROW(PianificazioneMovimento::Incongruenze(&closed, 11), CDBException);
}

// Select mode gives the movement and its number text; "Operazioni" offers the generation,
// which first wants a selected movement.
TEST_F(SiteMovementList, SelectAndOperations) {
    // Built by hand because open() sets the browsing mode.
    auto list = std::make_unique<L>(nullptr, &db());
    list->SetOperation(eOperationSelect);
    list->show();
    list->List().EnsureAllRows();
    select(list.get(), "000001");
    click(list.get(), IDOK);
    // The choice is read after the confirmation, from the window object that is still alive.
    EXPECT_EQ(list->GetId(), 11);
    EXPECT_EQ(list->GetDescrizione(), QString("000001"));

    auto browse = open();
    // The menu is declared after its parent window, so it is destroyed first and Qt does not
    // delete it a second time with the parent.
    std::unique_ptr<QMenu> menu(browse->NuovoMenuOperazioni(browse.get()));
    QStringList items;
    // Flattens each entry to "text=data" and separators to "--", so one comparison covers texts,
    // codes and order.
    for (QAction* a : menu->actions())
        items << (a->isSeparator() ? QString("--") : a->text() + "=" + a->data().toString());
    EXPECT_EQ(items, QStringList({"Genera documento da elementi selezionati=100", "--", "Chiudi menù=1"}));
    browse->List().UnselectAllItems();
    // Runs the operation without showing the menu; with nothing selected it must stop at the
    // warning.
    browse->EseguiOperazione(L::ID_GENERA_DOCUMENTO);
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nSelezionare almeno un elemento dalla lista."));
}

} // namespace site_movement_list_test
