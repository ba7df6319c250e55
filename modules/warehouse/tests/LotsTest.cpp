// The lots list, the lot form and the garments list.
#include "RefTableFixture.h"

#include "controls/CDateTimeCtrlVuoto.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CExtComboBox.h"
#include "dblib/CDBField.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "platform/CClock.h"
#include "data/warehouse/CDomainLotto.h"
#include "warehouse/articles/CDlgListaArticoli.h"
#include "warehouse/articles/CDlgListaCapo.h"
#include "warehouse/articles/CDlgListaLotti.h"
#include "warehouse/articles/CDlgLotto.h"
#include "warehouse/articles/CDlgStoriaLotto.h"
#include "warehouse/articles/ListeArticoli.h"
#include "warehouse/articles/CodaEtichette.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace lots_test {

// Cases on the lots list share two articles, a fixed clock and one list window at a time, held in
// m_list. Lots are written straight to the table by lot(), then list() opens the window and the
// case drives it through its handlers or its buttons. Rows are compared by lot code, which code()
// builds with the same function the program uses.
class Lots : public RefTableFixture {
protected:
    void SetUp() override {
        RefTableFixture::SetUp();
        // "Today" is 1 July 2026. The expiry warnings and the year and dates a new lot proposes
        // depend on it, so the expected values hold on whatever day the tests run.
        CClock::SetNow(QDateTime(QDate(2026, 7, 1), QTime(10, 0)));
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('A1', 'Farina')");
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('B2', 'Zucchero')");
    }
    void TearDown() override {
        // The window works on the fixture's database, so it goes before the base class takes that
        // down.
        m_list.reset();
        // The clock is global: left set, it would carry this date into later cases.
        CClock::Reset();
        RefTableFixture::TearDown();
    }
    // A lot: year, number, article, loaded, unloaded, supplier code, closed, created, expiry.
    void lot(long year, long number, const char* article, const char* loaded = "0",
             const char* unloaded = "0", const char* supplier = nullptr, long closed = 0,
             QDate created = QDate(2026, 1, 10), QDate expiry = {}) {
        // A missing supplier code or expiry is bound as a typed null, so the column holds NULL and
        // not an empty text or an invalid date. Both dates are stored at 9:00, so comparisons in
        // the list meet a time of day as well.
        db().ExecuteSQL(
            "INSERT INTO LOTTO (ANNO, NUMERO, ID_ARTICOLO, QUANTITA_CARICATA, QUANTITA_SCARICATA, "
            "CODICE_FORNITORE, F_CHIUSO, DATA_CREAZIONE, DATA_SCADENZA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {qlonglong(year), qlonglong(number), QString::fromLatin1(article), QString::fromLatin1(loaded),
             QString::fromLatin1(unloaded),
             supplier ? QVariant(QString::fromLatin1(supplier)) : QVariant(QMetaType::fromType<QString>()),
             qlonglong(closed), QDateTime(created, QTime(9, 0)),
             expiry.isValid() ? QVariant(QDateTime(expiry, QTime(9, 0)))
                              : QVariant(QMetaType::fromType<QDateTime>())});
    }
    // Opens a new list in place of the previous one, which is destroyed: a reference returned
    // earlier must not be used after the next call. The article is set before the window is shown,
    // and an empty one leaves the filter untouched.
    CDlgListaLotti& list(int operation = eOperationList, const QString& article = {}) {
        m_list = std::make_unique<CDlgListaLotti>(nullptr, &db());
        m_list->SetOperation(EDorvoWindowOperation(operation));
        if (!article.isEmpty())
            m_list->SetArticoloId(article);
        m_list->show();
        return *m_list;
    }
    static QString code(long year, long number) { return CDomainLotto::GetCodiceLotto(year, number); }
    static QStringList codes(CDorvoListCtrl& l) { return column(l, CDlgListaLotti::COL_CODICE); }
    std::unique_ptr<CDlgListaLotti> m_list;
};

// One window runs through the cases in turn, so the table also shows that a search leaves nothing
// behind for the next one.
TEST_F(Lots, TheListFiltersByStateYearSupplierAndArticleWithBoundValues) {
    // The creation dates run against the numbers: 2024/3 is of January, 2024/2 of February, 2024/1
    // of March. A list sorted by code would therefore fail the expected order.
    lot(2024, 1, "A1", "0", "0", "XAB-7", 0, QDate(2024, 3, 1));
    lot(2024, 2, "A1", "0", "0", "CD", 0, QDate(2024, 2, 1));
    lot(2025, 1, "B2", "0", "0", "AB", 0, QDate(2025, 1, 1));
    lot(2024, 3, "B2", "0", "0", "AB_1", 1, QDate(2024, 1, 1));
    lot(2026, 1, "A1", "0", "0", "50%", 0, QDate(2026, 1, 1));
    // The filters are combined, and the supplier text matches anywhere in the code: "AB" with 2024
    // finds XAB-7 and AB_1, while the plain AB of 2025 falls to the year. As an SQL wildcard "_"
    // would also match the other codes, yet only AB_1 may come back.
    struct Case {
        int state; // combo index: 0 open, 1 closed, 2 all
        const char *year, *supplier;
        QString article;
        QStringList expected; // by creation date
    } cases[] = {
        {0, "", "", {}, {code(2024, 2), code(2024, 1), code(2025, 1), code(2026, 1)}},
        {1, "", "", {}, {code(2024, 3)}},
        {2, "", "", {}, {code(2024, 3), code(2024, 2), code(2024, 1), code(2025, 1), code(2026, 1)}},
        {2, "2024", "AB", {}, {code(2024, 3), code(2024, 1)}},
        {0, "2024", "AB", {}, {code(2024, 1)}},
        // Typed wildcards match themselves.
        {2, "", "_", {}, {code(2024, 3)}},
        {2, "", "%", {}, {code(2026, 1)}},
        {2, "", "", "B2", {code(2024, 3), code(2025, 1)}},
        {2, "2025", "", "A1", {}},
    };
    auto& l = list();
    EXPECT_EQ(l.List().GetItemCount(), 0) << "nothing until a search";
    EXPECT_EQ(l.EditAnno()->palette().color(QPalette::Base), QColor(193, 253, 157));
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3 %4").arg(c.state).arg(c.year, c.supplier, c.article).toStdString());
        // Clearing has to come before the filters are set, since it would empty them, and it also
        // removes the rows of the previous case.
        l.OnBnClickedLlottiCancella();
        l.ComboStato()->SetCurSel(c.state);
        l.SetArticoloId(c.article);
        l.EditAnno()->setText(QString::fromLatin1(c.year));
        l.EditCodiceFornitore()->setText(QString::fromLatin1(c.supplier));
        // Emptied just before the search, so the count speaks of this search alone. The last case
        // finds nothing, and that must not raise a message either.
        m_boxes.Clear();
        click(&l, CDlgListaLotti::IDC_LLOTTI_AVVIA_RICERCA);
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
        EXPECT_EQ(codes(l.List()), c.expected);
    }
    // "Cancella" empties the filters and the list; the state stays.
    l.ComboStato()->SetCurSel(1);
    l.OnBnClickedLlottiCancella();
    EXPECT_EQ(l.List().GetItemCount(), 0);
    EXPECT_TRUE(l.EditAnno()->text().isEmpty());
    EXPECT_EQ(l.ComboStato()->GetCurSel(), 1);
}

// Two independent warnings on the same rows: the expiry cell looks at the clock, the stock cell at
// loaded minus unloaded.
TEST_F(Lots, RowsWarnOfExpiryAndOfStock) {
    // Expired yesterday by the fixed clock, so red; the next lot expires tomorrow and stays plain,
    // and the third has no expiry at all.
    lot(2026, 1, "A1", "10", "10", "F1", 0, QDate(2026, 1, 10), QDate(2026, 6, 30));
    lot(2026, 2, "A1", "5", "7", nullptr, 1, QDate(2026, 1, 11), QDate(2026, 7, 2));
    lot(2026, 3, "B2", "4", "1", nullptr, 0, QDate(2026, 1, 12));
    auto& l = list();
    // The second lot is closed, so all three are listed only with the state "all".
    l.ComboStato()->SetCurSel(2);
    l.OnBnClickedLlottiAvviaRicerca();
    CDorvoListCtrl& rows = l.List();
    ASSERT_EQ(codes(rows), QStringList({code(2026, 1), code(2026, 2), code(2026, 3)}));
    EXPECT_EQ(rows.GetItemText(0, CDlgListaLotti::COL_DATA_SCADENZA), "30/06/2026");
    EXPECT_EQ(rows.GetItemBkColor(0, CDlgListaLotti::COL_DATA_SCADENZA), CDlgListaLotti::COLORE_ROSSO);
    EXPECT_EQ(rows.GetItemBkColor(1, CDlgListaLotti::COL_DATA_SCADENZA), CLR_NONE);
    EXPECT_EQ(rows.GetItemText(2, CDlgListaLotti::COL_DATA_SCADENZA), "");
    EXPECT_EQ(rows.GetItemBkColor(2, CDlgListaLotti::COL_DATA_SCADENZA), CLR_NONE);
    // The stock is 10 - 10 = 0, yellow; 5 - 7 = -2, red; 4 - 1 = 3, no colour. The closed lot is
    // coloured like an open one would be: the state does not silence the warning.
    const struct {
        int row;
        Decimal stock;
        COLORREF colour;
        const char* state;
    } expected[] = {{0, Decimal(0), CDlgListaLotti::COLORE_GIALLO, "Aperto"},
                    {1, Decimal(-2), CDlgListaLotti::COLORE_ROSSO, "Chiuso"},
                    {2, Decimal(3), CLR_NONE, "Aperto"}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.row);
        // Compared as numbers, so that the decimals the cell shows do not matter.
        EXPECT_EQ(Decimal(rows.GetItemText(e.row, CDlgListaLotti::COL_GIACENZA), 127), e.stock);
        EXPECT_EQ(rows.GetItemBkColor(e.row, CDlgListaLotti::COL_GIACENZA), e.colour);
        EXPECT_EQ(rows.GetItemText(e.row, CDlgListaLotti::COL_STATO), e.state);
    }
    EXPECT_EQ(rows.GetItemText(0, CDlgListaLotti::COL_ARTICOLO_DESCRIZIONE), "Farina");
    EXPECT_EQ(rows.GetItemText(0, CDlgListaLotti::COL_CODICE_FORNITORE), "F1");
}

// Three ways to leave the list: a mandatory single choice, a multiple choice, and a plain one that
// may be cancelled.
TEST_F(Lots, SelectOneOrManyAndTheMandatoryChoice) {
    lot(2026, 1, "A1", "1", "0", nullptr, 0, QDate(2026, 1, 1));
    lot(2026, 2, "B2", "1", "0", nullptr, 0, QDate(2026, 1, 2));
    lot(2026, 3, "A1", "1", "0", nullptr, 0, QDate(2026, 1, 3));
    // The line editor's pick: the article's lots at once, a lot mandatory.
    m_list = std::make_unique<CDlgListaLotti>(nullptr, &db());
    // Built by hand because list() shows the window at once, while the article, the loading at
    // opening and the mandatory choice have to be set before it is shown.
    m_list->SetArticoloId("A1");
    m_list->SetOperation(eOperationSelect);
    m_list->SetLoadOnInitDialog(true);
    m_list->SetMandatorySelect(true);
    m_list->show();
    auto& one = *m_list;
    EXPECT_EQ(one.EditArticoloDescrizione()->text(), "Farina");
    EXPECT_EQ(codes(one.List()), QStringList({code(2026, 1), code(2026, 3)}));
    // Drops whatever selection the loading left, so that OK really meets an empty one.
    one.List().UnselectAllItems();
    one.OnOK();
    EXPECT_TRUE(one.isVisible()) << "OK without a row is refused";
    // The answer is queued before the call, because OnCancel asks its question and goes on with
    // the reply before it returns.
    m_boxes.Answer(IDNO);
    one.OnCancel();
    EXPECT_TRUE(m_boxes.LastText().contains("<b>nessun lotto</b>"));
    EXPECT_TRUE(one.isVisible()) << "No keeps the list open";
    // -1 is the year of "no lot chosen"; it must still stand after a refused OK and a cancel taken
    // back.
    EXPECT_EQ(one.GetAnno(), -1);
    // Row 1 is lot 3 and not lot 2: lot 2 belongs to B2 and the article filter keeps it out.
    one.List().SelectItem(1, true);
    one.OnOK();
    EXPECT_FALSE(one.isVisible());
    EXPECT_EQ(one.GetAnno(), 2026);
    EXPECT_EQ(one.GetNumero(), 3);

    // This replaces m_list, so the window behind `one` no longer exists from here on.
    auto& many = list(eOperationMultiSelect);
    // Without the loading at opening the list starts empty and needs a search before rows can be
    // selected.
    many.OnBnClickedLlottiAvviaRicerca();
    // Selected in the order 2, 0, but the result comes back in row order.
    many.List().SelectItem(2, true);
    many.List().SelectItem(0, true);
    many.OnOK();
    QStringList chosen;
    for (const auto* map : many.GetMultiSelect())
        chosen << map->value(CDlgListaLotti::LOTTO_CODICE)->AsString() + "/" +
                      map->value(CDlgListaLotti::ARTICOLO_CODICE)->AsString() + "/" +
                      map->value(CDlgListaLotti::ARTICOLO_DESCRIZIONE)->AsString();
    EXPECT_EQ(chosen, QStringList({code(2026, 1) + "/A1/Farina", code(2026, 3) + "/A1/Farina"}));

    // Without the mandatory choice Annulla just closes; nothing is chosen.
    auto& plain = list(eOperationSelect);
    m_boxes.Clear();
    plain.OnCancel();
    EXPECT_EQ(m_boxes.Count(), 0);
    EXPECT_FALSE(plain.isVisible());
    EXPECT_EQ(plain.GetAnno(), -1);
}

// The lot label queue picks its lots in this list: the chosen ones come back with their article.
TEST_F(Lots, TheLotLabelQueuePicksItsLotsInTheList) {
    lot(2026, 1, "A1", "1", "0", nullptr, 0, QDate(2026, 1, 1));
    lot(2026, 2, "B2", "1", "0", nullptr, 0, QDate(2026, 1, 2));
    // Registering installs the picker that the label queue asks for; the queue itself knows
    // nothing of the list window.
    ListeArticoli::Registra();
    const CodaEtichette::SceltaLotti* scelta = CodaEtichette::GetSceltaLotti();
    // Both the pointer and the function it points to can be empty, and the picker is called below,
    // so the case stops here if either is.
    ASSERT_TRUE(scelta && *scelta);
    // Armed before the picker is called, since the call returns only once the list has been
    // closed.
    whenShown<CDlgListaLotti>([](CDlgListaLotti* l) {
        l->OnBnClickedLlottiAvviaRicerca();
        l->List().UnselectAllItems();
        for (int r = 0; r < l->List().GetItemCount(); ++r)
            l->List().SelectItem(r, true);
        l->OnOK();
    });
    QList<CodaEtichette::SLottoScelto> lotti;
    ASSERT_TRUE((*scelta)(nullptr, &db(), lotti));
    QStringList chosen;
    for (const auto& l : lotti)
        chosen << l.codiceLotto + "/" + l.codiceArticolo + "/" + l.descrizioneArticolo;
    // Sorted because the case is about which lots come back, not in what order.
    chosen.sort();
    EXPECT_EQ(chosen, QStringList({code(2026, 1) + "/A1/Farina", code(2026, 2) + "/B2/Zucchero"}));

    whenShown<CDlgListaLotti>([](CDlgListaLotti* l) { l->OnCancel(); });
    // Emptied first, so that an empty list after the cancel proves that nothing was added.
    lotti.clear();
    EXPECT_FALSE((*scelta)(nullptr, &db(), lotti));
    EXPECT_TRUE(lotti.isEmpty());
    ListeArticoli::Rimuovi();
    // After the removal either no pointer or a pointer to an empty function counts as "no picker".
    EXPECT_FALSE(CodaEtichette::GetSceltaLotti() && *CodaEtichette::GetSceltaLotti());
}

// Of two equal lots only the first is named by a document line, so the refusal can be put down to
// that line alone.
TEST_F(Lots, DeleteRefusesLotsThatDocumentLinesName) {
    lot(2026, 1, "A1");
    lot(2026, 2, "A1");
    sql("INSERT INTO DOCUMENTO (ID, ANNO) VALUES (1, 2026)");
    // A line names its lot by year and number, here 2026/1, not by the lot code.
    sql("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, ID_ARTICOLO, LOTTO_ANNO, LOTTO_NUMERO) VALUES (1, 1, "
        "'A1', "
        "2026, 1)");
    auto& l = list();
    l.OnBnClickedLlottiAvviaRicerca();
    l.List().SelectItem(0, true);
    m_boxes.Answer(IDYES);
    l.OnEventDelete();
    // Two boxes in sequence: the confirmation comes first, and the check on the document lines
    // speaks only after the Yes.
    EXPECT_EQ(m_boxes.Requests().at(0).text,
              QStringLiteral("Eliminare l'elemento con codice %1?").arg(code(2026, 1)));
    EXPECT_EQ(m_boxes.LastText(),
              QStringLiteral(
                  "ATTENZIONE!\n\nIl lotto %1 non può essere eliminato: è usato nelle righe dei documenti.")
                  .arg(code(2026, 1)));
    // The refused lot keeps its row, so the second one is still at index 1 below.
    EXPECT_EQ(l.List().GetItemCount(), 2);
    l.List().UnselectAllItems();
    l.List().SelectItem(1, true);
    m_boxes.Answer(IDYES);
    l.OnEventDelete();
    EXPECT_EQ(codes(l.List()), QStringList({code(2026, 1)}));
    EXPECT_EQ(rows("SELECT NUMERO FROM LOTTO"), QStringList({"1"}));

    // The history needs a row first.
    l.List().UnselectAllItems();
    // Without a selection the button answers with a message and opens no window; no handler is
    // armed for one here.
    click(&l, CDlgListaLotti::IDC_LLOTTI_STORIA);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nSelezionare prima un elemento dalla lista.");
}

TEST_F(Lots, InsertAndModifyGoThroughTheLotFormAndTheShellListOpensTheList) {
    // Number 41 makes the next free number of 2026 recognisable: the form must propose 42.
    lot(2026, 41, "A1", "2", "0", nullptr, 0, QDate(2026, 1, 1));
    auto& l = list();
    l.OnBnClickedLlottiAvviaRicerca();
    whenShown<CDlgLotto>([](CDlgLotto* f) {
        EXPECT_EQ(f->m_editNumero->text(), "42");
        // The lot and the visible field are both set, so that they agree without going through the
        // article list.
        f->m_lotto.Set_ARTICOLO_ID("B2");
        f->m_editArticoloId->setText("B2");
        click(f, IDOK);
    });
    l.OnEventNew();
    // value(0) gives an empty text on an empty list, so a failed insert shows as a mismatch
    // instead of an access out of range.
    EXPECT_EQ(codes(l.List()).value(0), code(2026, 42));
    EXPECT_TRUE(l.List().IsItemSelected(0));
    EXPECT_EQ(l.List().GetItemText(0, CDlgListaLotti::COL_ARTICOLO_DESCRIZIONE), "Zucchero");

    l.List().UnselectAllItems();
    // The new lot sits on top and has pushed lot 41 down to row 1.
    l.List().SelectItem(1, true);
    whenShown<CDlgLotto>([](CDlgLotto* f) {
        EXPECT_EQ(f->GetCodice(), code(2026, 41));
        f->m_editCodiceFornitore->setText("NUOVO");
        click(f, IDOK);
    });
    l.OnEventUpdate();
    // The changed row is refreshed in place, at the same index, without a new search.
    EXPECT_EQ(l.List().GetItemText(1, CDlgListaLotti::COL_CODICE_FORNITORE), "NUOVO");
    EXPECT_EQ(rows("SELECT CODICE_FORNITORE FROM LOTTO WHERE NUMERO = 41"), QStringList({"NUOVO"}));

    ListeArticoli::Registra();
    const CDorvoShellRegistry::ListCreator* creator = CDorvoShellRegistry::GetList(102);
    ASSERT_NE(creator, nullptr);
    CDorvoShellCall call;
    call.database = &db();
    // The creator hands over a window that the caller owns; the pointer deletes it at the end of
    // the case.
    std::unique_ptr<CDorvoListWindow> w((*creator)(call));
    EXPECT_NE(dynamic_cast<CDlgListaLotti*>(w.get()), nullptr);
    ListeArticoli::Rimuovi();
    EXPECT_EQ(CDorvoShellRegistry::GetList(102), nullptr);
}

TEST_F(Lots, TheArticlePickAndTheHistoryOpenTheirWindows) {
    lot(2026, 1, "B2", "1", "0");
    ListeArticoli::Registra();
    auto& l = list();
    // The handler plays the user in the article list: search by code, select the row, confirm. The
    // list of lots then has to take over both the code and the description.
    whenShown<CDlgListaArticoli>([](CDlgListaArticoli* a) {
        EXPECT_EQ(a->GetOperation(), eOperationSelect);
        a->EditCodice()->setText("B2");
        a->OnLaRicAvviaRicerca();
        a->List().SelectItem(0, true);
        a->OnOK();
    });
    click(&l, CDlgListaLotti::IDC_LLOTTI_ARTICOLO_SEL);
    EXPECT_EQ(l.EditArticoloId()->text(), "B2");
    EXPECT_EQ(l.EditArticoloDescrizione()->text(), "Zucchero");
    // The picked article acts as the filter only once the search is run.
    l.OnBnClickedLlottiAvviaRicerca();
    ASSERT_EQ(codes(l.List()), QStringList({code(2026, 1)}));

    l.List().SelectItem(0, true);
    QString seen;
    // The texts are copied out while the history window is open. Capturing `seen` by reference is
    // sound because the handler runs inside the click below, before the local goes out of scope.
    whenShown<CDlgStoriaLotto>([&](CDlgStoriaLotto* h) {
        seen = h->m_strCodiceLotto + "|" + h->m_strCodiceArticolo + "|" + h->m_strDescrizioneArticolo;
        h->done(IDCANCEL);
    });
    click(&l, CDlgListaLotti::IDC_LLOTTI_STORIA);
    EXPECT_EQ(seen, code(2026, 1) + "|B2|Zucchero");
    ListeArticoli::Rimuovi();
}

// ---------------------------------------------------------------------------------------
// The lot form

class LotForm : public Lots {
protected:
    // A year above 0 opens an existing lot: its code is put into the form's lot before the window
    // is shown, because the form reads it when it opens. With the default -1 the lot stays blank,
    // as an insert needs. As with list(), a new call destroys the previous form.
    CDlgLotto& form(int operation, long year = -1, long number = -1) {
        m_form = std::make_unique<CDlgLotto>(nullptr, &db());
        m_form->SetOperation(EDorvoWindowOperation(operation));
        if (year > 0)
            m_form->m_lotto.Set_CODICE(code(year, number));
        m_form->show();
        return *m_form;
    }
    // Sends real key presses, since QLineEdit reports textEdited for typing but not for setText.
    // The old text is deleted first; the field then passes through partial values such as "202" on
    // the way to "2023", and the cases check the final state.
    static void type(QLineEdit* edit, const char* text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }
    // The form goes first: the base class takes down the database it was opened on.
    void TearDown() override {
        m_form.reset();
        Lots::TearDown();
    }
    std::unique_ptr<CDlgLotto> m_form;
};

// Numbers run per year: 2026 has 41 and gives 42, 2023 has 7 and gives 8, and 2019 has no lots and
// starts at 1. Changing the year must renumber the lot and rebuild the code.
TEST_F(LotForm, ANewLotTakesTheNextNumberOfItsYearAndShowsItsCode) {
    lot(2026, 41, "A1");
    lot(2023, 7, "A1");
    {
        auto& f = form(eOperationInsert);
        EXPECT_EQ(f.m_editAnno->text(), "2026");
        EXPECT_EQ(f.m_editNumero->text(), "42");
        EXPECT_EQ(f.m_editCodice->text(), code(2026, 42));
        // Four digits of year and eight of number, padded with zeros: 2026 and 42 give
        // 202600000042. The check character comes after them and is also shown in its own field.
        EXPECT_EQ(f.m_editCodice->text().left(12), "202600000042");
        EXPECT_EQ(f.m_editCheck->text(), f.m_editCodice->text().right(1));
        // A new lot has no movements yet, so both quantities are locked; Modify lets them be
        // changed.
        EXPECT_FALSE(f.m_editCaricata->isEnabled());
        EXPECT_FALSE(f.m_editScaricata->isEnabled());
        type(f.m_editAnno, "2023");
        EXPECT_EQ(f.m_editNumero->text(), "8");
        EXPECT_EQ(f.m_editCodice->text(), code(2023, 8));
        type(f.m_editAnno, "2019");
        EXPECT_EQ(f.m_editNumero->text(), "1");
        EXPECT_EQ(f.m_editCodice->text(), code(2019, 1));
    }
    // Saved: the other-year question first (the creation date is of 2026), then the article.
    auto& f = form(eOperationInsert);
    type(f.m_editAnno, "2023");
    // The creation date stays in 2026, so the year typed here no longer matches it and OK has to
    // ask.
    m_boxes.Answer(IDNO);
    click(&f, IDOK);
    EXPECT_TRUE(m_boxes.LastText().startsWith("ATTENZIONE!\n\nL'anno del lotto è diverso"));
    EXPECT_TRUE(f.isVisible());
    // Where the test window is not active no widget has the focus at all, and that is accepted
    // too.
    EXPECT_TRUE(f.m_dataCreazione->hasFocus() || !QApplication::focusWidget());
    // The question on the year returns with every OK, so each further click needs its own Yes
    // queued, even when another check then stops the save.
    m_boxes.Answer(IDYES);
    click(&f, IDOK);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nSelezionare l'articolo per il lotto.");
    EXPECT_TRUE(f.isVisible());
    f.m_lotto.Set_ARTICOLO_ID("A1");
    f.m_editArticoloId->setText("A1");
    m_boxes.Answer(IDYES);
    click(&f, IDOK);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.GetCodice(), code(2023, 8));
    EXPECT_EQ(rows("SELECT ID_ARTICOLO, F_CHIUSO FROM LOTTO WHERE ANNO = 2023 AND NUMERO = 8"),
              QStringList({"A1|0"}));
}

// The days field and the expiry are two views of one span counted from the creation date; changing
// one must update the other without setting off a loop.
TEST_F(LotForm, DaysAndExpiryFollowEachOther) {
    auto& f = form(eOperationInsert);
    const QDate created = f.m_dataCreazione->date();
    EXPECT_EQ(created, QDate(2026, 7, 1));
    // A new lot opens with an expiry already ticked, on the creation date itself, hence 0 days.
    EXPECT_EQ(f.m_editGiorni->text(), "0");
    EXPECT_FALSE(f.m_dataScadenza->IsNone());
    EXPECT_EQ(f.m_dataScadenza->Picker()->date(), created);
    type(f.m_editGiorni, "30");
    EXPECT_EQ(f.m_dataScadenza->Picker()->date(), created.addDays(30));
    // Ten days from 1 July is 11 July, and the days field drops from 30 to 10.
    f.m_dataScadenza->Picker()->setDate(created.addDays(10));
    EXPECT_EQ(f.m_editGiorni->text(), "10");
    // An expiry before the creation puts back the one of the days typed.
    f.m_dataScadenza->Picker()->setDate(created.addDays(-3));
    EXPECT_EQ(f.m_dataScadenza->Picker()->date(), created.addDays(10));
    EXPECT_EQ(f.m_editGiorni->text(), "10");
    // A later creation date moves the expiry by the days.
    f.m_dataCreazione->setDate(created.addDays(2));
    // The creation date is now 3 July and the span still 10 days, so the expiry is 13 July, 12
    // days after the first date.
    EXPECT_EQ(f.m_dataScadenza->Picker()->date(), created.addDays(12));
    // Unticked: saved without expiry, the date check skipped.
    f.m_dataScadenza->CheckBox()->click();
    // No expiry also means no days: the field is emptied, not set to 0, which would stand for an
    // expiry on the creation date.
    EXPECT_TRUE(f.m_dataScadenza->IsNone());
    EXPECT_TRUE(f.m_editGiorni->text().isEmpty());
    f.m_lotto.Set_ARTICOLO_ID("A1");
    f.m_editArticoloId->setText("A1");
    m_boxes.Clear();
    click(&f, IDOK);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(rows("SELECT DATA_SCADENZA FROM LOTTO"), QStringList({"<null>"}));
}

TEST_F(LotForm, ModifyShowsTheStoredSpanKeepsTheYearAndComputesTheStock) {
    // 10 to 30 January gives the 20 days expected below; the second lot has no expiry, for the
    // branch that must not invent one.
    lot(2026, 5, "A1", "3", "1", "F", 0, QDate(2026, 1, 10), QDate(2026, 1, 30));
    lot(2026, 6, "A1", "0", "0", nullptr, 0, QDate(2026, 1, 10));
    {
        auto& f = form(eOperationModify, 2026, 6);
        EXPECT_TRUE(f.m_editGiorni->text().isEmpty()) << "no expiry, no days";
        EXPECT_TRUE(f.m_dataScadenza->IsNone());
        // With no span to keep, moving the creation date must leave the expiry unset.
        f.m_dataCreazione->setDate(QDate(2026, 2, 1));
        EXPECT_TRUE(f.m_dataScadenza->IsNone()) << "still no expiry";
    }
    auto& f = form(eOperationModify, 2026, 5);
    // Year and number identify the stored lot, so Modify does not let the year be typed or even
    // reached with the keyboard.
    EXPECT_TRUE(f.m_editAnno->isReadOnly());
    EXPECT_EQ(f.m_editAnno->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(f.m_editNumero->text(), "5");
    EXPECT_EQ(f.m_editCodice->text(), code(2026, 5));
    EXPECT_EQ(f.m_editGiorni->text(), "20");
    EXPECT_EQ(f.m_editGiacenza->Get_Number(), Decimal(2));
    // A new creation date keeps the span: the stored expiry moves, never collapses.
    f.m_dataCreazione->setDate(QDate(2026, 1, 15));
    // 15 January plus the 20 stored days is 4 February.
    EXPECT_EQ(f.m_dataScadenza->Picker()->date(), QDate(2026, 2, 4));
    f.m_editCaricata->Set_Number(Decimal(QStringLiteral("12.5"), 127));
    f.m_editScaricata->Set_Number(Decimal(20));
    // Called directly after both numbers are set: 12.5 - 20 = -7.5, so a stock below zero is shown
    // and not cut to 0.
    f.OnQuantitaCambiata();
    EXPECT_EQ(f.m_editGiacenza->Get_Number(), Decimal(QStringLiteral("-7.5"), 127));
    // An expiry before the creation is refused with the focus on it.
    f.m_lotto.Set_DATA_SCADENZA(COleDateTime(2026, 1, 1, 0, 0, 0));
    // The expiry is put before the creation date, now 15 January, in the lot and in the control
    // alike.
    f.m_dataScadenza->SetTime(COleDateTime(2026, 1, 1, 0, 0, 0));
    m_boxes.Clear();
    click(&f, IDOK);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nLa data di scadenza è antecedente a quella di creazione.");
    EXPECT_TRUE(f.isVisible());
    f.m_dataScadenza->SetTime(COleDateTime(2026, 3, 1, 0, 0, 0));
    click(&f, IDOK);
    EXPECT_FALSE(f.isVisible());
    // The casts keep the time of day and the stored number of decimals out of the comparison.
    EXPECT_EQ(rows("SELECT CAST(DATA_SCADENZA AS DATE), CAST(QUANTITA_CARICATA AS NUMERIC(18, 1)), "
                   "CAST(QUANTITA_SCARICATA AS NUMERIC(18, 1)) FROM LOTTO WHERE NUMERO = 5"),
              QStringList({"2026-03-01|12.5|20"}));
}

// ---------------------------------------------------------------------------------------
// Garments

TEST_F(Lots, TheGarmentsListGroupsBySizeThenColour) {
    // Scale, sizes and colours go in before the garments that name them. The garments are entered
    // as M black, L black, M white, so the order of entry differs from the sorted one.
    for (const char* s :
         {"INSERT INTO SCALA_TAGLIA (ID, DESCRIZIONE) VALUES ('S1', 'Adulti')",
          "INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('L', 'S1')",
          "INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('M', 'S1')",
          "INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('NE', 'Nero')",
          "INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('BI', 'Bianco')",
          "INSERT INTO CAPO (ID_ARTICOLO, ID_TAGLIA, ID_SCALA_TAGLIA, ID_COLORE, CODICE_EAN) VALUES "
          "('A1', 'M', 'S1', 'NE', '2001')",
          "INSERT INTO CAPO (ID_ARTICOLO, ID_TAGLIA, ID_SCALA_TAGLIA, ID_COLORE, CODICE_EAN) VALUES "
          "('A1', 'L', 'S1', 'NE', '2002')",
          "INSERT INTO CAPO (ID_ARTICOLO, ID_TAGLIA, ID_SCALA_TAGLIA, ID_COLORE, CODICE_EAN) VALUES "
          "('A1', 'M', 'S1', 'BI', '2003')"})
        sql(s);
    {
        // An article without garments still shows its description; the window can then be left
        // only by cancelling, with an empty EAN code.
        CDlgListaCapo empty(nullptr, &db());
        empty.SetArticoloId("B2");
        empty.SetOperation(eOperationSelect);
        empty.show();
        EXPECT_EQ(empty.GetDescrizioneArticolo(), "Zucchero");
        EXPECT_EQ(empty.List().GetItemCount(), 0);
        empty.OnOK();
        EXPECT_TRUE(empty.isVisible()) << "OK without a garment is refused";
        empty.OnCancel();
        EXPECT_TRUE(empty.GetCodiceEAN().isEmpty());
    }
    CDlgListaCapo l(nullptr, &db());
    l.SetArticoloId("A1");
    l.SetOperation(eOperationSelect);
    l.show();
    QStringList seen;
    for (int r = 0; r < l.List().GetItemCount(); ++r)
        seen << l.List().GetItemText(r, 0) + "/" + l.List().GetItemText(r, 1) + "/" +
                    l.List().GetItemText(r, 2) + "/" + l.List().GetItemText(r, 3);
    // L comes before M, and within M the colour code BI before NE: the order is that of the codes,
    // not of entry.
    EXPECT_EQ(seen, QStringList({"L/NE/Nero/2002", "M/BI/Bianco/2003", "M/NE/Nero/2001"}));
    // A button the window does not have is passed over; one that exists must be disabled, as
    // garments are only chosen here.
    for (int id : {CDorvoListDialogCore::IDC_NEW, CDorvoListDialogCore::IDC_UPDATE,
                   CDorvoListDialogCore::IDC_VIEW, CDorvoListDialogCore::IDC_DELETE})
        if (auto* b = qobject_cast<QAbstractButton*>(CDialogItem::Find(&l, id))) {
            EXPECT_FALSE(b->isEnabled()) << id;
        }
    l.List().UnselectAllItems();
    // Row 1 is M in white, the garment with EAN 2003.
    l.List().SelectItem(1, true);
    l.OnOK();
    EXPECT_EQ(l.GetTaglia(), "M");
    EXPECT_EQ(l.GetCodiceColore(), "BI");
    EXPECT_EQ(l.GetColore(), "Bianco");
    EXPECT_EQ(l.GetCodiceEAN(), "2003");
}

} // namespace lots_test
