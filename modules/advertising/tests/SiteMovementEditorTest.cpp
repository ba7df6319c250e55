// The site movement form as a user drives it: the number of the date's year (again when the
// year changes, and when another workstation took it meanwhile), the lines' cells by medium
// kind, the fortnights offered, the quantities, the checks of the save in order, the lines
// stored by key with their planning, a copy, a failing store, the view and the causal's columns.
#include "SiteMovementFixture.h"

#include "advertising/movements/CDlgMovimentoImpianto.h"
#include "advertising/tables/CDlgListaCausaleMovimentoImpianto.h"
#include "advertising/tables/CDlgListaMezzoPubblicitario.h"
#include "advertising/tables/CDlgListaStatoMovimentoImpianto.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "platform/CDatabase.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace site_movement_editor_test {

using F = CDlgMovimentoImpianto;

class SiteMovementEditor : public SiteMovementFixture {
protected:
    std::unique_ptr<F> open(EDorvoWindowOperation operation, long id = -1, CDatabase* database = nullptr) {
        auto form = std::make_unique<F>(nullptr, database ? database : &db());
        form->SetOperation(operation);
        if (id > 0)
            form->Documento().Set_ID(id);
        form->show();
        return form;
    }
    // OK; whether the form closed.
    static bool ok(F* form) {
        click(form, IDOK);
        return !form->isVisible();
    }
    static QStringList row(F* form, int r) {
        QStringList cells;
        for (int c = 0; c < 10; ++c)
            cells << form->Voci().GetItemText(r, c);
        return cells;
    }
    // A new line of the medium, its fortnight or dates given.
    void addLine(F* form, const char* medium, const char* fortnightOrFrom, const char* to = nullptr) {
        click(form, F::IDC_MOVIMP_AGGIUNGI);
        CDorvoListEditableCtrl& voci = form->Voci();
        const int r = voci.GetItemCount() - 1;
        // Adding opened the medium's editor.
        QApplication::processEvents();
        choose(openEditor(voci), QString::fromUtf8(medium));
        if (!to) {
            choose(voci.EditLabel(r, F::COL_QUATTORDICINA), QString::fromUtf8(fortnightOrFrom));
        } else {
            voci.EditItemText(r, F::COL_DATA_DAL, QString::fromUtf8(fortnightOrFrom));
            voci.EditItemText(r, F::COL_DATA_AL, QString::fromUtf8(to));
        }
    }
    // Subjects and commercial subject of a new movement.
    void fillHead(F* form) {
        pickCustomer('R', 6);
        click(form, F::IDC_MOVIMP_PRENOTANTE_LISTA);
        typeInto(form->EditCommerciale(), "PIZZERIA DA GINO");
    }
    QStringList stored(const char* what = "ID, NUMERO, EXTRACT(YEAR FROM DATA)") {
        return rows(QStringLiteral("SELECT %1 FROM MOVIMENTO_IMPIANTO ORDER BY ID").arg(what));
    }
    QStringList lines(long movementId) {
        return rows("SELECT V.ID, V.ID_MEZZO_PUBBLICITARIO, V.QUANTITA, V.QUANTITA_DA_EVADERE, V.QUANTITA_EVASA, "
                    "V.PREZZO, (SELECT COUNT(*) FROM PIANIFICAZIONE_IMPIANTO P WHERE P.ID_VOCE_MOVIMENTO_IMPIANTO = "
                    "V.ID) FROM VOCE_MOVIMENTO_IMPIANTO V WHERE V.ID_MOVIMENTO_IMPIANTO = ? ORDER BY V.ID",
                    {qlonglong(movementId)});
    }
};

// A new movement: the first of its year takes 1, the next the highest plus one; moving the
// date to another year renumbers (in a new and in a changed movement), within the year keeps.
TEST_F(SiteMovementEditor, NumberedInTheYearOfItsDate) {
    const struct {
        const char* existing;   // a movement stored before, or none
        QDate moveTo;           // the date typed, or none
        const char* expected;   // the number shown
    } cases[] = {
        {nullptr, QDate(), "1"},
        {"2026-03-01T09:00:00", QDate(), "8"},
        {"2026-03-01T09:00:00", QDate(2026, 12, 31), "8"},
        {"2026-03-01T09:00:00", QDate(2025, 1, 2), "1"},
        {"2025-03-01T09:00:00", QDate(2025, 1, 2), "8"},
    };
    long id = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        sql("DELETE FROM MOVIMENTO_IMPIANTO");
        if (c.existing)
            movement(++id, 7, c.existing);
        auto form = open(eOperationInsert);
        EXPECT_EQ(form->windowTitle(), QString("Inserisci Movimento impianto"));
        EXPECT_EQ(form->DataMovimento()->date(), QDate(2026, 6, 15));
        if (c.moveTo.isValid())
            form->DataMovimento()->setDate(c.moveTo);
        EXPECT_EQ(form->EditNumero()->text(), QString(c.expected));
        form->done(IDCANCEL);
    }
    // A changed movement moved to another year is renumbered there, and back.
    movement(200, 3, "2025-05-05T10:00:00");
    auto form = open(eOperationModify, id);
    EXPECT_EQ(form->EditNumero()->text(), QString("7"));
    form->DataMovimento()->setDate(QDate(2025, 12, 31));
    EXPECT_EQ(form->EditNumero()->text(), QString("7"));
    form->DataMovimento()->setDate(QDate(2024, 1, 10));
    EXPECT_EQ(form->EditNumero()->text(), QString("1"));
    EXPECT_TRUE(ok(form.get())) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT NUMERO, EXTRACT(YEAR FROM DATA), EXTRACT(HOUR FROM DATA) FROM MOVIMENTO_IMPIANTO "
                   "WHERE ID = ?",
                   {qlonglong(id)}),
              QStringList({"1|2024|9"}));
}

// A new movement stored with its lines: the number, the subjects (the booking one is the
// invoiced one too), the first causal, the lines as typed.
TEST_F(SiteMovementEditor, ANewMovementIsStoredWithItsLines) {
    auto form = open(eOperationInsert);
    EXPECT_EQ(form->ComboCausale()->currentText(), QString("PRENOTAZIONE"));
    fillHead(form.get());
    EXPECT_EQ(form->EditPrenotanteNome()->text(), QString("ROSSI SPA"));
    EXPECT_EQ(form->EditFatturaNome()->text(), QString("ROSSI SPA"));
    pickCustomer('B', 8);
    click(form.get(), F::IDC_MOVIMP_FATTURA_LISTA);
    EXPECT_EQ(form->EditFatturaNome()->text(), QString("BIANCHI SRL"));
    addLine(form.get(), "6X3", "15/06/2026");
    addLine(form.get(), "PENSILINA", "01/07/2026", "31/07/2026");
    form->Voci().EditItemText(1, F::COL_QUANTITA, "4");
    form->Voci().EditItemText(1, F::COL_PREZZO, "12.5");
    EXPECT_EQ(row(form.get(), 1), QStringList({"PENSILINA", "4", "4", "0", "12.50", "", "01/07/2026", "31/07/2026",
                                               "", ""}));
    ASSERT_TRUE(ok(form.get())) << m_boxes.LastText().toStdString();
    const long id = form->Documento().Get_ID();
    EXPECT_GT(id, 0);
    EXPECT_EQ(stored("NUMERO, ID_SOGGETTO_PRENOTANTE, ID_SOGGETTO_FATTURA, SOGGETTO_COMMERCIALE, "
                     "ID_STATO_MOVIMENTO, ID_SOCIETA, ID_CAUSALE_MOVIMENTO_IMPIANTO"),
              QStringList({"1|6|8|PIZZERIA DA GINO|1|1|1"}));
    const QStringList l = lines(id);
    ASSERT_EQ(l.size(), 2);
    EXPECT_TRUE(l[0].endsWith("|4|1|1|0|0.00|0")) << l[0].toStdString();
    EXPECT_TRUE(l[1].endsWith("|5|4|4|0|12.50|0")) << l[1].toStdString();
    EXPECT_EQ(rows("SELECT DATA_QUATTORDICINA, DATA_DAL, DATA_AL FROM VOCE_MOVIMENTO_IMPIANTO ORDER BY ID"),
              QStringList({"2026-06-15T00:00:00.000|<null>|<null>", "<null>|2026-07-01T00:00:00.000|2026-07-31T00:00:00.000"}));
}

// Two workstations proposed the same number: the second OK is refused in Italian, the form
// stays open with its data and the next number, and the next OK stores it.
TEST_F(SiteMovementEditor, ANumberTakenMeanwhileIsProposedAgain) {
    CDatabase other;
    other.Open(params());
    auto mine = open(eOperationInsert);
    auto theirs = open(eOperationInsert, -1, &other);
    for (F* form : {mine.get(), theirs.get()}) {
        EXPECT_EQ(form->EditNumero()->text(), QString("1"));
        fillHead(form);
        addLine(form, "6X3", "15/06/2026");
    }
    ASSERT_TRUE(ok(theirs.get())) << m_boxes.LastText().toStdString();
    theirs.reset();
    other.Close();
    EXPECT_FALSE(ok(mine.get()));
    EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8("ATTENZIONE!\n\nIl numero 1 per l'anno 2026 è già stato dato a un "
                                                    "altro movimento impianti.\n\nAl movimento è stato dato il "
                                                    "numero <b>2</b>: premere OK per salvarlo."));
    EXPECT_EQ(mine->EditNumero()->text(), QString("2"));
    EXPECT_EQ(mine->Voci().GetItemCount(), 1);
    EXPECT_EQ(mine->EditCommerciale()->text(), QString("PIZZERIA DA GINO"));
    ASSERT_TRUE(ok(mine.get())) << m_boxes.LastText().toStdString();
    EXPECT_EQ(stored("NUMERO"), QStringList({"1", "2"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM VOCE_MOVIMENTO_IMPIANTO"), 2);
}

// The cells of a line: a new row's defaults, the medium's kind emptying and greying the cells
// it does not use, the editors each kind refuses, the fortnights offered around the date.
TEST_F(SiteMovementEditor, TheLinesCellsFollowTheMediumsKind) {
    auto form = open(eOperationInsert);
    CDorvoListEditableCtrl& voci = form->Voci();
    click(form.get(), F::IDC_MOVIMP_AGGIUNGI);
    QApplication::processEvents();
    ASSERT_EQ(voci.GetItemCount(), 1);
    // Adding opened the medium's editor.
    ASSERT_NE(openEditor(voci), nullptr);
    QTest::keyClick(openEditor(voci), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(row(form.get(), 0), QStringList({"", "1", "1", "0", "0.00", "", "", "", "", ""}));
    EXPECT_EQ(voci.GetItemData(0, F::COL_MEZZO), DWORD(-1));
    EXPECT_EQ(voci.GetItemData(0, F::COL_NOTA1), DWORD(0));
    EXPECT_EQ(voci.GetItemData(0, F::COL_NOTA2), DWORD(-1));
    EXPECT_TRUE(voci.IsItemSelected(0));
    // By dates until a medium is chosen.
    EXPECT_EQ(voci.GetItemBkColor(0, F::COL_QUATTORDICINA), F::COLORE_GRIGIO);
    EXPECT_EQ(voci.EditLabel(0, F::COL_QUATTORDICINA), nullptr);
    voci.EditItemText(0, F::COL_DATA_DAL, "01/07/2026");
    voci.EditItemText(0, F::COL_DATA_AL, "31/07/2026");

    auto* media = dynamic_cast<CExtComboBox*>(voci.EditLabel(0, F::COL_MEZZO));
    ASSERT_NE(media, nullptr);
    ASSERT_EQ(media->GetCount(), 2);
    EXPECT_EQ(media->GetItemData(0), DWORD(4));
    choose(media, "6X3");
    EXPECT_EQ(voci.GetItemText(0, F::COL_MEZZO), QString("6X3"));
    EXPECT_EQ(voci.GetItemData(0, F::COL_MEZZO), DWORD(4));
    EXPECT_EQ(voci.GetItemData(0, F::COL_NOTA1), DWORD(1));
    EXPECT_EQ(voci.GetItemText(0, F::COL_DATA_DAL), QString());
    EXPECT_EQ(voci.GetItemText(0, F::COL_DATA_AL), QString());
    EXPECT_EQ(voci.GetItemBkColor(0, F::COL_DATA_DAL), F::COLORE_GRIGIO);
    EXPECT_EQ(voci.GetItemBkColor(0, F::COL_DATA_AL), F::COLORE_GRIGIO);
    EXPECT_EQ(voci.GetItemBkColor(0, F::COL_QUATTORDICINA), COLORREF(CLR_NONE));
    EXPECT_EQ(voci.EditLabel(0, F::COL_DATA_DAL), nullptr);
    EXPECT_EQ(voci.EditLabel(0, F::COL_DATA_AL), nullptr);
    choose(voci.EditLabel(0, F::COL_QUATTORDICINA), "15/06/2026");
    EXPECT_EQ(voci.GetItemText(0, F::COL_QUATTORDICINA), QString("15/06/2026"));

    // Back to a medium by dates: the fortnight goes and greys.
    choose(voci.EditLabel(0, F::COL_MEZZO), "PENSILINA");
    EXPECT_EQ(voci.GetItemText(0, F::COL_QUATTORDICINA), QString());
    EXPECT_EQ(voci.GetItemBkColor(0, F::COL_QUATTORDICINA), F::COLORE_GRIGIO);
    EXPECT_EQ(voci.GetItemBkColor(0, F::COL_DATA_DAL), COLORREF(CLR_NONE));
    EXPECT_EQ(voci.GetItemData(0, F::COL_NOTA1), DWORD(0));

    // A medium deleted meanwhile is refused, the cell as it was.
    choose(voci.EditLabel(0, F::COL_MEZZO), "6X3");
    QWidget* editor = voci.EditLabel(0, F::COL_MEZZO);
    sql("DELETE FROM MEZZO_PUBBLICITARIO WHERE ID = 5");
    choose(editor, "PENSILINA");
    EXPECT_EQ(voci.GetItemText(0, F::COL_MEZZO), QString("6X3"));
    EXPECT_EQ(voci.GetItemData(0, F::COL_MEZZO), DWORD(4));
    EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8("ATTENZIONE!\n\nIl mezzo pubblicitario scelto non esiste più."));
}

// The fortnight editor offers 27 periods from the one before the movement date's.
TEST_F(SiteMovementEditor, TheFortnightsStartOnePeriodBeforeTheDate) {
    const struct {
        QDate date;
        const char* first;
        const char* last;
    } cases[] = {
        // On the grid: 15 June 2026 starts a fortnight.
        {QDate(2026, 6, 15), "01/06/2026", "31/05/2027"},
        // Off the grid: the next start is 29 June.
        {QDate(2026, 6, 16), "15/06/2026", "14/06/2027"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        auto form = open(eOperationInsert);
        form->DataMovimento()->setDate(c.date);
        click(form.get(), F::IDC_MOVIMP_AGGIUNGI);
        QApplication::processEvents();
        choose(openEditor(form->Voci()), "6X3");
        auto* periods = dynamic_cast<CExtComboBox*>(form->Voci().EditLabel(0, F::COL_QUATTORDICINA));
        ASSERT_NE(periods, nullptr);
        ASSERT_EQ(periods->GetCount(), F::PERIODI);
        QString text;
        periods->GetLBText(0, text);
        EXPECT_EQ(text, QString(c.first));
        periods->GetLBText(F::PERIODI - 1, text);
        EXPECT_EQ(text, QString(c.last));
        form->done(IDCANCEL);
    }
}

// Quantities: the quantity to fulfil follows the quantity; a quantity below the fulfilled one,
// and a text that is no number, are refused naming the column, the value kept.
TEST_F(SiteMovementEditor, AQuantityBelowTheFulfilledOneOrNoNumberIsRefused) {
    movement(10, 1, "2026-06-01T09:00:00");
    line(20, 10, 4, 4, 2);
    auto form = open(eOperationModify, 10);
    CDorvoListEditableCtrl& voci = form->Voci();
    ASSERT_EQ(voci.GetItemCount(), 1);
    EXPECT_EQ(row(form.get(), 0), QStringList({"6X3", "4", "2", "2", "10.50", "15/06/2026", "", "", "", ""}));
    EXPECT_EQ(voci.GetItemData(0, F::COL_NOTA2), DWORD(20));
    voci.EditItemText(0, F::COL_QUANTITA, "5");
    EXPECT_EQ(voci.GetItemText(0, F::COL_QUANTITA), QString("5"));
    EXPECT_EQ(voci.GetItemText(0, F::COL_DA_EVADERE), QString("3"));
    const struct {
        int column;
        const char* typed;
        const char* message;
    } refused[] = {
        {F::COL_QUANTITA, "1", "La colonna \"Quantità\" non può essere minore della colonna \"Qt evasa\" (2)."},
        {F::COL_QUANTITA, "abc", "Il valore \"abc\" non è valido per la colonna \"Quantità\": inserire un numero "
                                 "intero non negativo."},
        {F::COL_QUANTITA, "1,2.3", "Il valore \"1,2.3\" non è valido per la colonna \"Quantità\": inserire un numero "
                                   "intero non negativo."},
        {F::COL_EVASA, "-1", "Il valore \"-1\" non è valido per la colonna \"Qt evasa\": inserire un numero intero "
                             "non negativo."},
        {F::COL_PREZZO, "abc", "Il valore \"abc\" non è valido per la colonna \"Prezzo\": inserire un numero con al "
                               "massimo 2 decimali."},
        {F::COL_PREZZO, "1,2.3", "Il valore \"1,2.3\" non è valido per la colonna \"Prezzo\": inserire un numero con "
                                 "al massimo 2 decimali."},
        {F::COL_PREZZO, "1.255", "Il valore \"1.255\" non è valido per la colonna \"Prezzo\": inserire un numero con "
                                 "al massimo 2 decimali."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.typed);
        const QStringList before = row(form.get(), 0);
        EXPECT_EQ(voci.EditItemText(0, r.column, QString::fromUtf8(r.typed)), 1);
        EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8("ATTENZIONE!\n\n") + QString::fromUtf8(r.message));
        EXPECT_EQ(row(form.get(), 0), before);
    }
    // The price through its editor, typed the Italian way.
    QWidget* price = voci.EditLabel(0, F::COL_PREZZO);
    ASSERT_NE(price, nullptr);
    QTest::keyClicks(price, "1.234,5");
    QTest::keyClick(price, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(voci.GetItemText(0, F::COL_PREZZO), QString("1234.50"));
}

// The checks of OK, in order, each with its text, the focus or the cell being edited.
TEST_F(SiteMovementEditor, TheChecksComeInOrder) {
    auto form = open(eOperationInsert);
    CDorvoListEditableCtrl& voci = form->Voci();
    addLine(form.get(), "6X3", "15/06/2026");
    addLine(form.get(), "PENSILINA", "01/07/2026", "31/07/2026");
    const auto refused = [&](const char* text) {
        EXPECT_FALSE(ok(form.get()));
        EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8(text));
        EXPECT_EQ(m_boxes.Requests().last().type & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    };
    const auto editing = [&](int r, int c) {
        EXPECT_TRUE(voci.IsItemSelected(r));
        EXPECT_EQ(voci.GetSelectedCount(), 1);
        QWidget* editor = openEditor(voci);
        ASSERT_NE(editor, nullptr);
        const QModelIndex cell = voci.indexAt(editor->geometry().center());
        EXPECT_EQ(cell.row(), r);
        EXPECT_EQ(cell.column(), c);
        QTest::keyClick(editor, Qt::Key_Escape);
        QApplication::processEvents();
    };
    form->activateWindow();
    refused("ATTENZIONE!\n\nSpecificare il soggetto commerciale.");
    EXPECT_EQ(form->focusWidget(), form->EditCommerciale());
    typeInto(form->EditCommerciale(), "PIZZERIA DA GINO");
    refused("ATTENZIONE!\n\nSpecificare il soggetto prenotante.");
    EXPECT_EQ(form->focusWidget(), form->BottonePrenotante());
    pickCustomer('R', 6);
    click(form.get(), F::IDC_MOVIMP_PRENOTANTE_LISTA);

    const struct {
        int column;
        const char* text;
        const char* message;
        int editedColumn;
    } dates[] = {
        {F::COL_DATA_DAL, "", "Specificare il campo \"Data dal\" per la riga selezionata", F::COL_DATA_DAL},
        {F::COL_DATA_AL, "", "Specificare il campo \"Data al\" per la riga selezionata", F::COL_DATA_AL},
        {F::COL_DATA_DAL, "01/08/2026",
         "Il valore del campo \"Data dal\" è maggiore del valore del campo \"Data al\" per la riga selezionata",
         F::COL_DATA_AL},
        {F::COL_DATA_DAL, "32/13/2026", "Il valore del campo \"Data dal\" non è una data valida per la riga selezionata",
         F::COL_DATA_DAL},
    };
    for (const auto& d : dates) {
        SCOPED_TRACE(d.message);
        voci.SetItemText(1, F::COL_DATA_DAL, "01/07/2026");
        voci.SetItemText(1, F::COL_DATA_AL, "31/07/2026");
        voci.SetItemText(1, d.column, QString::fromUtf8(d.text));
        voci.UnselectAllItems();
        voci.SelectItem(0, true);
        refused((QStringLiteral("ATTENZIONE!\n\n") + QString::fromUtf8(d.message)).toUtf8().constData());
        editing(1, d.editedColumn);
    }
    voci.SetItemText(1, F::COL_DATA_DAL, "01/07/2026");
    voci.SetItemText(1, F::COL_DATA_AL, "31/07/2026");
    voci.SetItemText(0, F::COL_QUATTORDICINA, "");
    refused("ATTENZIONE!\n\nSpecificare il campo \"Quattordicina\" per la riga selezionata");
    editing(0, F::COL_QUATTORDICINA);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVIMENTO_IMPIANTO"), 0);
    voci.SetItemText(0, F::COL_QUATTORDICINA, "15/06/2026");
    EXPECT_TRUE(ok(form.get())) << m_boxes.LastText().toStdString();
}

// A change keeps the lines' keys and their planning; a removed planned line asks how many
// positions it frees: No keeps it, Yes removes it with its positions when the movement is stored.
TEST_F(SiteMovementEditor, KeptLinesKeepTheirKeysAndPlanning) {
    movement(10, 1, "2026-06-01T09:00:00");
    line(20, 10, 4, 4, 2);
    line(21, 10, 4, 3, 3);
    line(22, 10, 5, 1, 0);
    plan(20, 2);
    plan(21, 3);
    auto form = open(eOperationModify, 10);
    CDorvoListEditableCtrl& voci = form->Voci();
    ASSERT_EQ(voci.GetItemCount(), 3);
    voci.EditItemText(0, F::COL_NOTA1, "via Roma");
    voci.UnselectAllItems();
    voci.SelectItem(1, true);
    voci.SelectItem(2, false);
    m_boxes.Answer(IDNO);
    click(form.get(), F::IDC_MOVIMP_ELIMINA);
    EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8("ATTENZIONE!\n\nLe righe selezionate hanno n° <b>3 posizioni</b> "
                                                    "pianificate, che al salvataggio del movimento saranno "
                                                    "liberate.\n\nEliminare gli elementi selezionati?"));
    EXPECT_EQ(m_boxes.Requests().last().type & MB_DEFMASK, UINT(MB_DEFBUTTON2));
    EXPECT_EQ(voci.GetItemCount(), 3);
    m_boxes.Answer(IDYES);
    click(form.get(), F::IDC_MOVIMP_ELIMINA);
    EXPECT_EQ(voci.GetItemCount(), 1);
    addLine(form.get(), "PENSILINA", "01/09/2026", "15/09/2026");
    ASSERT_TRUE(ok(form.get())) << m_boxes.LastText().toStdString();
    // The new line has a key of its own (the generator's, below the fixture's keys here).
    const QStringList l = lines(10);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[1], QString("20|4|4|2|2|10.50|2"));
    EXPECT_TRUE(l[0].endsWith("|5|1|1|0|0.00|0")) << l[0].toStdString();
    EXPECT_FALSE(QStringList({"20", "21", "22"}).contains(l[0].section('|', 0, 0)));
    EXPECT_EQ(rows("SELECT NOTE1 FROM VOCE_MOVIMENTO_IMPIANTO WHERE ID = 20"), QStringList({"via Roma"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PIANIFICAZIONE_IMPIANTO"), 2);
    // No planned line selected: the plain question.
    auto again = open(eOperationModify, 10);
    again->Voci().SelectItem(0, true);
    m_boxes.Answer(IDNO);
    click(again.get(), F::IDC_MOVIMP_ELIMINA);
    EXPECT_EQ(m_boxes.LastText(), QString("Eliminare gli elementi selezionati?"));
    again->Voci().UnselectAllItems();
    click(again.get(), F::IDC_MOVIMP_ELIMINA);
    EXPECT_EQ(m_boxes.LastText(), QString("Selezionare almeno un elemento della lista"));
}

// A loaded movement shows each line's own values, those equal to the line before and those
// that differ, in the cells of its medium's kind (the others empty and grey).
TEST_F(SiteMovementEditor, ALoadedMovementShowsEachLinesOwnValues) {
    movement(10, 1, "2026-06-01T09:00:00");
    line(20, 10, 4, 4, 2);
    line(21, 10, 4, 4, 2);
    line(22, 10, 5, 3, 0, "7.25", "via Roma");
    line(23, 10, 4, 5, 1, "7.25");
    line(24, 10, 4, 4, 2);
    sql("UPDATE VOCE_MOVIMENTO_IMPIANTO SET DATA_QUATTORDICINA = '2026-06-29' WHERE ID = 23");
    auto form = open(eOperationModify, 10);
    CDorvoListEditableCtrl& voci = form->Voci();
    ASSERT_EQ(voci.GetItemCount(), 5);
    const struct {
        QStringList cells;
        long key;
        bool fortnight;
    } expected[] = {
        {{"6X3", "4", "2", "2", "10.50", "15/06/2026", "", "", "", ""}, 20, true},
        {{"6X3", "4", "2", "2", "10.50", "15/06/2026", "", "", "", ""}, 21, true},
        {{"PENSILINA", "3", "3", "0", "7.25", "", "01/07/2026", "31/07/2026", "via Roma", ""}, 22, false},
        {{"6X3", "5", "4", "1", "7.25", "29/06/2026", "", "", "", ""}, 23, true},
        {{"6X3", "4", "2", "2", "10.50", "15/06/2026", "", "", "", ""}, 24, true},
    };
    for (int r = 0; r < 5; ++r) {
        const auto& e = expected[r];
        EXPECT_EQ(row(form.get(), r), e.cells) << r;
        EXPECT_EQ(voci.GetItemData(r, F::COL_MEZZO), DWORD(e.fortnight ? 4 : 5)) << r;
        EXPECT_EQ(voci.GetItemData(r, F::COL_NOTA1), DWORD(e.fortnight ? 1 : 0)) << r;
        EXPECT_EQ(voci.GetItemData(r, F::COL_NOTA2), DWORD(e.key)) << r;
        EXPECT_EQ(voci.GetItemBkColor(r, F::COL_QUATTORDICINA), e.fortnight ? COLORREF(CLR_NONE) : F::COLORE_GRIGIO);
        EXPECT_EQ(voci.GetItemBkColor(r, F::COL_DATA_DAL), e.fortnight ? F::COLORE_GRIGIO : COLORREF(CLR_NONE));
        EXPECT_EQ(voci.GetItemBkColor(r, F::COL_DATA_AL), e.fortnight ? F::COLORE_GRIGIO : COLORREF(CLR_NONE));
    }
}

// A copy keeps the source's date, takes the next number of its year and stores every line as
// a new one, nothing fulfilled and no planning; the source is untouched.
TEST_F(SiteMovementEditor, ACopyStartsUnfulfilled) {
    movement(10, 4, "2025-11-03T09:30:00");
    line(20, 10, 4, 4, 2, "7.25");
    plan(20, 2);
    auto form = open(eOperationNew, 10);
    EXPECT_EQ(form->windowTitle(), QString("Inserisci Movimento impianto"));
    EXPECT_EQ(form->EditNumero()->text(), QString("5"));
    EXPECT_EQ(form->DataMovimento()->date(), QDate(2025, 11, 3));
    EXPECT_EQ(row(form.get(), 0), QStringList({"6X3", "4", "4", "0", "7.25", "15/06/2026", "", "", "", ""}));
    EXPECT_EQ(form->Voci().GetItemData(0, F::COL_NOTA2), DWORD(-1));
    ASSERT_TRUE(ok(form.get())) << m_boxes.LastText().toStdString();
    const long copy = form->Documento().Get_ID();
    EXPECT_NE(copy, 10);
    EXPECT_EQ(rows("SELECT NUMERO, DATA FROM MOVIMENTO_IMPIANTO WHERE ID = ?", {qlonglong(copy)}),
              QStringList({"5|2025-11-03T09:30:00.000"}));
    const QStringList l = lines(copy);
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l[0].endsWith("|4|4|4|0|7.25|0")) << l[0].toStdString();
    EXPECT_EQ(lines(10), QStringList({"20|4|4|2|2|7.25|2"}));
}

// A store that fails at its last line leaves nothing written and the form open with its data.
TEST_F(SiteMovementEditor, AFailingLastLineLeavesNothing) {
    sql("CREATE EXCEPTION E_RIGA_ROTTA 'Riga rifiutata dalla prova'");
    sql("CREATE TRIGGER TR_RIGA_ROTTA FOR VOCE_MOVIMENTO_IMPIANTO BEFORE INSERT AS BEGIN "
        "IF (NEW.NOTE1 = 'ROTTA') THEN EXCEPTION E_RIGA_ROTTA; END");
    auto form = open(eOperationInsert);
    fillHead(form.get());
    addLine(form.get(), "6X3", "15/06/2026");
    addLine(form.get(), "PENSILINA", "01/07/2026", "31/07/2026");
    form->Voci().EditItemText(1, F::COL_NOTA1, "ROTTA");
    EXPECT_FALSE(ok(form.get()));
    EXPECT_TRUE(m_boxes.LastText().contains("Riga rifiutata dalla prova")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVIMENTO_IMPIANTO"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VOCE_MOVIMENTO_IMPIANTO"), 0);
    EXPECT_EQ(form->Voci().GetItemCount(), 2);
    EXPECT_EQ(form->Voci().GetItemData(0, F::COL_NOTA2), DWORD(-1));
    EXPECT_EQ(form->EditNumero()->text(), QString("1"));
    form->Voci().EditItemText(1, F::COL_NOTA1, "");
    ASSERT_TRUE(ok(form.get())) << m_boxes.LastText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM VOCE_MOVIMENTO_IMPIANTO"), 2);
}

// Shown only: nothing can be added or removed, OK stores nothing; a change asks before Escape
// throws it away.
TEST_F(SiteMovementEditor, TheViewSavesNothingAndEscapeAsks) {
    movement(10, 1, "2026-06-01T09:00:00");
    line(20, 10, 4, 4, 2);
    const QStringList before = rows("SELECT * FROM MOVIMENTO_IMPIANTO");
    auto view = open(eOperationView, 10);
    EXPECT_EQ(view->windowTitle(), QString("Visualizza Movimento impianto"));
    EXPECT_TRUE(view->isMaximized());
    EXPECT_LE(view->minimumSizeHint().width(), 1024);
    EXPECT_LE(view->minimumSizeHint().height(), 768);
    EXPECT_FALSE(view->Voci().CanEdit());
    EXPECT_EQ(view->Voci().EditLabel(0, F::COL_QUANTITA), nullptr);
    view->Voci().SelectItem(0, true);
    for (Qt::Key key : {Qt::Key_F2, Qt::Key_F6}) {
        QTest::keyClick(&view->Voci(), key);
        EXPECT_EQ(view->Voci().GetItemCount(), 1);
    }
    view->OnListDblClick(&view->Voci(), -1, -1);
    EXPECT_EQ(view->Voci().GetItemCount(), 1);
    EXPECT_TRUE(ok(view.get()));
    EXPECT_EQ(rows("SELECT * FROM MOVIMENTO_IMPIANTO"), before);
    EXPECT_EQ(lines(10), QStringList({"20|4|4|2|2|10.50|0"}));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();

    auto form = open(eOperationModify, 10);
    form->Voci().EditItemText(0, F::COL_NOTA1, "via Roma");
    m_boxes.Answer(IDNO);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(m_boxes.LastText(), QString("I dati inseriti andranno persi.\n\nAnnullare comunque?"));
    m_boxes.Answer(IDYES);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(rows("SELECT NOTE1 FROM VOCE_MOVIMENTO_IMPIANTO"), QStringList({""}));
}

// The causal says which of "Qt da evadere", "Qt evasa" and "Prezzo" are shown.
TEST_F(SiteMovementEditor, TheCausalShowsOrHidesTheColumns) {
    sql("INSERT INTO CAUSALE_MOVIMENTO_IMPIANTO (ID, DESCRIZIONE, F_QUANTITA_EVASA, F_QUANTITA_DA_EVADERE, "
        "F_PREZZO) VALUES (3, 'SOLO PREZZO', 0, 0, 1)");
    sql("INSERT INTO CAUSALE_MOVIMENTO_IMPIANTO (ID, DESCRIZIONE, F_QUANTITA_EVASA, F_QUANTITA_DA_EVADERE, "
        "F_PREZZO) VALUES (4, 'EVASIONE', 1, 0, 0)");
    const struct {
        const char* causal;
        bool daEvadere, evasa, prezzo;
    } cases[] = {
        {"PRENOTAZIONE", true, true, true},
        {"RICHIESTA", false, false, false},
        {"SOLO PREZZO", false, false, true},
        {"EVASIONE", false, true, false},
    };
    auto form = open(eOperationInsert);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.causal);
        const int index = form->ComboCausale()->FindStringExact(-1, c.causal);
        ASSERT_GE(index, 0);
        form->ComboCausale()->setCurrentIndex(index);
        emit form->ComboCausale()->activated(index);
        EXPECT_EQ(form->Voci().GetColumnVisible(F::COL_DA_EVADERE) != 0, c.daEvadere);
        EXPECT_EQ(form->Voci().GetColumnVisible(F::COL_EVASA) != 0, c.evasa);
        EXPECT_EQ(form->Voci().GetColumnVisible(F::COL_PREZZO) != 0, c.prezzo);
        EXPECT_EQ(form->Documento().Get_CAUSALE_DESCRIZIONE(), QString(c.causal));
    }
}

// The state's and the causal's "..." choose through their lists; F7 manages the media.
TEST_F(SiteMovementEditor, TheLookupListsChooseTheStateAndTheCausal) {
    auto form = open(eOperationInsert);
    chooseWhenShown<CDlgListaStatoMovimentoImpianto>("Chiuso");
    click(form.get(), F::IDC_MOVIMP_STATO_LISTA);
    EXPECT_EQ(form->ComboStato()->currentText(), QString("Chiuso"));
    // Cancelled: the choice stays.
    chooseWhenShown<CDlgListaStatoMovimentoImpianto>(nullptr);
    click(form.get(), F::IDC_MOVIMP_STATO_LISTA);
    EXPECT_EQ(form->ComboStato()->currentText(), QString("Chiuso"));
    chooseWhenShown<CDlgListaCausaleMovimentoImpianto>("RICHIESTA");
    click(form.get(), F::IDC_MOVIMP_CAUSALE_LISTA);
    EXPECT_EQ(form->ComboCausale()->currentText(), QString("RICHIESTA"));
    EXPECT_EQ(form->Voci().GetColumnVisible(F::COL_PREZZO), 0);
    QString title;
    int operation = 0;
    whenShown<CDlgListaMezzoPubblicitario>([&](CDlgListaMezzoPubblicitario* list) {
        title = list->windowTitle();
        operation = list->GetOperation();
        list->done(IDCANCEL);
    });
    form->activateWindow();
    QTest::keyClick(&form->Voci(), Qt::Key_F7);
    EXPECT_EQ(title, QString("Gestione mezzi pubblicitari"));
    EXPECT_EQ(operation, int(eOperationList));
    fillHead(form.get());
    ASSERT_TRUE(ok(form.get())) << m_boxes.LastText().toStdString();
    EXPECT_EQ(stored("ID_STATO_MOVIMENTO, ID_CAUSALE_MOVIMENTO_IMPIANTO"), QStringList({"2|2"}));
}

} // namespace site_movement_editor_test
