// The document search view opened as the program opens it, over a private database whose
// documents are written by plain SQL: its search (module, company, filters bound), its
// amounts and totals, its buttons by the focused row's causal and its context commands.
#include "platform/CClock.h"
#include "warehouse/search/CViewRicercaDocumento.h"

#include "DocumentPanesFixture.h"
#include "DocumentProcessFixture.h"
#include "controls/CDecimalCurrencyEdit.h"
#include "partners/tests/WhenShown.h"
#include "warehouse/documents/CDlgDocumento.h"
#include "warehouse/documents/CPannelliDocumento.h"
#include "warehouse/documents/CSelezionaTipoStampaDocumento.h"
#include <QPrintDialog>
#include "warehouse/documents/CCarrelliDocumento.h"
#include "data/core/CLoggedUser.h"
#include "controls/CExtComboBox.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/tests/CRequestReceiverSpy.h"
#include "framework/search/CSearchTotals.h"
#include "framework/search/SearchViewSupport.h"
#include "partners/partners/CChildComboSelectCollaboratore.h"
#include "partners/tests/MdiViewHost.h"
#include "platform/CClock.h"
#include "warehouse/documents/CChildTotaleDocumenti.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <array>
#include <vector>

namespace document_search_view_test {

using document_panes_test::dec;
using document_panes_test::txt;

// Documents are written straight into DOCUMENTO, so dates and amounts are exactly those a test
// gives and no document object recalculates them. Tests then open the view, set its fields, call
// search() and read the list back through numbers() and found().
class DocumentSearchView : public document_panes_test::DocumentPanesFixture {
protected:
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        CLoggedUser user;
        user.SetIDSOCIETA(1);
        // Set before any view opens, since the view starts from the current user's company.
        CLoggedUser::SetCurrent(user);
        // Each row refers only to rows inserted before it: the sites to company 1, the
        // collaborator to site 10.
        for (const char* s : {
                 "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Alfa', 'Alfa S.r.l.')",
                 "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Beta', 'Beta S.r.l.')",
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (10, 'Via Roma 1', 1)",
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (11, 'Via Po 2', 1)",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (6, 'Rossi Spa', 1)",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (8, 'Bianchi Srl', 2)",
                 "INSERT INTO STATO_ORDINE (ID, NOME, ICONA) VALUES (3, 'Evaso', 2)",
                 "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (50, 'NERI', 'UGO', 10)",
             })
            sql(s);
        // 501: modules 4 and 20, may be changed and deleted; 502: module 19 only; 503: hidden;
        // 504: module 4, outgoing (F_VALUTAZIONE -1), neither changed nor shown nor deleted.
        causal(501, "F_MODIFICA, F_ELIMINA, F_VALUTAZIONE", "1, 1, 1");
        // The flags are those of 501, so only the link to module 19 can keep its documents out of
        // a search under module 4.
        causal(502, "F_MODIFICA, F_ELIMINA, F_VALUTAZIONE", "1, 1, 1");
        causal(503, "F_MODIFICA, F_ELIMINA, F_VALUTAZIONE", "1, 1, 1");
        // Causal 503 is linked to module 4 like 501, so this flag alone hides its documents.
        sql("UPDATE CAUSALE SET F_VISUALIZZA = 0 WHERE ID = 503");
        // The -1 turns the sign of the amounts in the list and in the totals: a total of 50.125 is
        // shown as -50.13.
        causal(504, "F_MODIFICA, F_ELIMINA, F_VALUTAZIONE", "0, 0, -1");
        sql("UPDATE CAUSALE SET F_VISUALIZZA = 1 WHERE ID = 504");
        for (const char* s : {"(501, 4)", "(501, 20)", "(502, 19)", "(503, 4)", "(504, 4)"})
            sql(QStringLiteral("INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES %1").arg(s));
    }
    void TearDown() override {
        // The views were given the address of the test's database, so they are closed before the
        // base teardown. A test that never showed the host has no area to close.
        if (m_host.Area())
            m_host.CloseAll();
        CLoggedUser::Reset();
        DocumentPanesFixture::TearDown();
    }

    // A document of company 1 (unless said), year 2026, depot 10.
    void doc(long id, long causal, const char* serie, long numero, const char* when, const char* totale = "0",
             long societa = 1) {
        // ANNO is always 2026, whatever date is given, and the movement date equals the document
        // date. Partner, agent and order state stay null until a test updates them.
        db().ExecuteSQL("INSERT INTO DOCUMENTO (ID, ID_CAUSALE, SERIE, NUMERO, ANNO, DATA_DOCUMENTO, "
                        "DATA_MOVIMENTO, ID_SOCIETA, ID_DEPOSITO, TOTALE, TOTALE_NETTO_DOCUMENTO, TOTALE_IVA, "
                        "TOTALE_PROVVIGIONE) VALUES (?, ?, ?, ?, 2026, ?, ?, ?, 10, ?, '0', '0', '0')",
                        {qlonglong(id), qlonglong(causal), QString::fromLatin1(serie), qlonglong(numero),
                         QDateTime::fromString(QString::fromLatin1(when), Qt::ISODateWithMs),
                         QDateTime::fromString(QString::fromLatin1(when), Qt::ISODateWithMs), qlonglong(societa),
                         QString::fromLatin1(totale)});
    }
    void amounts(long id, const char* totale, const char* netto, const char* iva, const char* provvigione) {
        // The amounts travel as text, so 100.005 reaches the database as written; a double cannot
        // hold it exactly, and the half-cent cases would then depend on its error.
        db().ExecuteSQL("UPDATE DOCUMENTO SET TOTALE = ?, TOTALE_NETTO_DOCUMENTO = ?, TOTALE_IVA = ?, "
                        "TOTALE_PROVVIGIONE = ? WHERE ID = ?",
                        {QString::fromLatin1(totale), QString::fromLatin1(netto), QString::fromLatin1(iva),
                         QString::fromLatin1(provvigione), qlonglong(id)});
    }

    // Opens the view and brings it to a known start: company Alfa and no year, so that a search is
    // limited only by module, company and visibility until a test sets a filter.
    CViewRicercaDocumento* open(long modulo = 4) {
        // The host is shown once; a test that closes its views and opens another reuses the same
        // area.
        if (!m_host.Area())
            m_host.Show(1200, 800);
        auto* view = m_host.Open<CViewRicercaDocumento>(&db(), QStringLiteral("Gestione documenti"), modulo);
        EXPECT_NE(view, nullptr);
        if (view) {
            QComboBox* societa = view->m_comboSocieta;
            const int alfa = societa->findText(QStringLiteral("Alfa"), Qt::MatchContains);
            EXPECT_GE(alfa, 0);
            societa->setCurrentIndex(alfa);
            // Setting the index from code does not send the combo's activated signal, so the
            // handler of the company's change is called directly.
            view->OnSelchangeSocieta();
            view->m_editAnno->clear();
        }
        return view;
    }
    // The user picks the item whose text holds `text`.
    static void choose(QComboBox* combo, const char* text) {
        // The text is looked for anywhere in the item, because an item may show more than the name
        // given here.
        const int index = combo->findText(QString::fromUtf8(text), Qt::MatchContains);
        ASSERT_GE(index, 0) << text;
        combo->setCurrentIndex(index);
        // Qt sends activated only for a choice made by the user; it is sent by hand so that
        // whatever listens to it runs.
        emit combo->activated(index);
    }
    static void search(CViewRicercaDocumento* view) {
        view->OnRefresh();
        // Lets the events posted by the refresh be handled before the list is read.
        QApplication::processEvents();
    }
    // The "Numero" texts of the rows, in list order.
    static QStringList numbers(CViewRicercaDocumento* view) {
        // A document with a series reads "B/00001", one without it just "00001"; the number is
        // padded to five digits.
        QStringList texts;
        for (int row = 0; row < view->GetList().GetItemCount(); ++row)
            texts << view->GetList().GetItemText(row, CViewRicercaDocumento::eColNumero);
        return texts;
    }
    static QString found(CViewRicercaDocumento* view) {
        // The cast is not checked: the item IDC_FOUND has to exist in the view and be a label.
        return static_cast<QLabel*>(CDialogItem::Find(view, CDorvoSearchListFormView::IDC_FOUND))->text();
    }
    // The four kept sums of the selected rows against a fresh sum of the selected cells.
    static void expectSelectedSums(CViewRicercaDocumento* view, const char* step) {
        // The selection's events are handled first, so that the kept sums are up to date when they
        // are compared.
        QApplication::processEvents();
        if (!view->m_btnTotali->isChecked())
            view->m_btnTotali->click(); // the pane shows what it was given
        // Summed from the texts of the cells, which are already rounded and signed, so the kept
        // sums must agree with what the user sees. The loop counts on the four amount columns
        // following one another from eColTotale.
        Decimal fresh[4];
        CDorvoListCtrl& list = view->GetList();
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.IsItemSelected(row))
                for (int i = 0; i < 4; ++i)
                    fresh[i] += Decimal(list.GetItemText(row, CViewRicercaDocumento::eColTotale + i), 127);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(txt(view->Totali().Selected(i)), txt(fresh[i])) << step << " " << i;
        // The first sum is also read from field 4 of the totals pane, which shows that the value
        // reaches the screen and not only the object that keeps it.
        EXPECT_EQ(txt(view->GetTotali()->m_edit[4]->Get_Number()), txt(fresh[0])) << step;
    }

    MdiViewHost m_host;
};

} // namespace document_search_view_test

using namespace document_search_view_test;

// Six documents, three of them left out for one reason each: the module, the hidden causal, the
// company. The other three come by date from the newest, 12, 11 and 10 January.
TEST_F(DocumentSearchView, WithoutFiltersItListsTheVisibleDocumentsOfTheModuleAndCompanyNewestFirst) {
    doc(1, 501, "", 1, "2026-01-10T09:00:00");
    doc(2, 501, "", 2, "2026-01-11T09:00:00");
    doc(3, 501, "B", 1, "2026-01-12T09:00:00");
    doc(4, 502, "", 3, "2026-01-12T09:00:00");     // module 19
    doc(5, 503, "", 4, "2026-01-12T09:00:00");     // hidden causal
    doc(6, 501, "", 5, "2026-01-12T09:00:00", "0", 2); // other company
    // Cleared just before opening, so the count below covers only what the opening itself reports.
    m_boxes.Clear();
    CViewRicercaDocumento* view = open(4);
    ASSERT_TRUE(view);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString(); // every part on the view's database
    search(view);
    EXPECT_EQ(numbers(view), (QStringList{"B/00001", "00002", "00001"}));
    EXPECT_EQ(found(view), "3");
    // The cells carry keys behind their texts: the number column the document's id, the causal
    // column the causal's id. Other tests find their rows through the first one.
    EXPECT_EQ(view->GetList().GetItemData(0, CViewRicercaDocumento::eColNumero), 3u);
    EXPECT_EQ(view->GetList().GetItemData(0, CViewRicercaDocumento::eColCausale), 501u);
    EXPECT_EQ(view->GetList().GetItemText(0, CViewRicercaDocumento::eColDataDoc), "12/01/2026");

    // The causal of modules 4 and 20 is listed under 20 too, not under 19.
    m_host.CloseAll();
    // The same documents under another module: only the link in CAUSALE_MODULO decides, so 501
    // gives the same three rows.
    CViewRicercaDocumento* twenty = open(20);
    ASSERT_TRUE(twenty);
    search(twenty);
    EXPECT_EQ(numbers(twenty), (QStringList{"B/00001", "00002", "00001"}));
    m_host.CloseAll();
    CViewRicercaDocumento* nineteen = open(19);
    ASSERT_TRUE(nineteen);
    search(nineteen);
    // Number 3 is the document of causal 502, the only causal linked to module 19.
    EXPECT_EQ(numbers(nineteen), (QStringList{"00003"}));
}

// As the program opens it: the first F5, and Enter in a filter field, find this year's documents.
TEST_F(DocumentSearchView, TheFirstF5AfterOpeningFindsTheDocuments) {
    // The documents are dated in the clock's current year, because this test leaves the year field
    // as the view fills it.
    const QString year = QString::number(CClock::Now().date().year());
    doc(1, 501, "", 1, qPrintable(year + "-01-10T09:00:00"));
    doc(2, 501, "", 2, qPrintable(year + "-01-11T09:00:00"));
    m_host.Show(1200, 800);
    // Opened without open(), which would choose the company and empty the year: the point is that
    // the initial values alone find the documents.
    auto* view = m_host.Open<CViewRicercaDocumento>(&db(), QStringLiteral("Gestione documenti"), 4);
    ASSERT_TRUE(view);
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    // The key goes to the widget that has the focus, as a user's would; the view takes it only
    // when nothing has the focus.
    QTest::keyClick(focus ? focus : view, Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_EQ(numbers(view), (QStringList{"00002", "00001"})) << m_boxes.LastText().toStdString();
    // The list is emptied by hand, so the row checked below can come only from the search started
    // by Enter.
    view->GetList().DeleteAllItems();
    view->m_editNumero->setFocus();
    view->m_editNumero->setText(QStringLiteral("1"));
    QTest::keyClick(view->m_editNumero, Qt::Key_Return);
    EXPECT_EQ(numbers(view), (QStringList{"00001"}));
}

// Each case sets one filter on the same view and names the documents it must leave. The data hold
// the awkward values: a quote as series, a quote and a percent in a line, and two dates on either
// side of midnight.
TEST_F(DocumentSearchView, EachFilterIsBoundAndKeepsItsDocuments) {
    // Half an hour before midnight on 31 March, while document 2 falls on the first instant of 1
    // April: a limit on either day has to part the two.
    doc(1, 501, "'", 1, "2026-03-31T23:30:00");
    doc(2, 501, "A", 2, "2026-04-01T00:00:00");
    doc(3, 501, "A", 3, "2026-03-15T10:00:00");
    // Partner 8 is the supplier of document 1 and the invoice customer of document 2, so a search
    // by partner has to look at both roles.
    sql("UPDATE DOCUMENTO SET FORN_ID = 8, ID_AGENTE_SEDE_SOCIETA = 50 WHERE ID = 1");
    sql("UPDATE DOCUMENTO SET CLI_FAT_ID = 8, ID_STATO_ORDINE = 3, ID_DEPOSITO = 11 WHERE ID = 2");
    sql("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, NRIGA, DESCRIZIONE) VALUES (1, 1, 1, 'SCONTO 100% L''ANNO')");
    // The counterpart of "100%": were the percent taken as a wildcard, a search for it would find
    // "SCONTO 1000" as well.
    sql("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, NRIGA, DESCRIZIONE) VALUES (2, 3, 1, 'SCONTO 1000')");
    // Document 2 refers to document 3. It is the one referred to, 3, that counts as associated; 2
    // and 1 stay among those not associated.
    sql("INSERT INTO DOC_REFERENZIA_DOCS (ID_DOCUMENTO, ID_DOCUMENTO_REF) VALUES (2, 3)");
    CViewRicercaDocumento* view = open();
    ASSERT_TRUE(view);
    const struct {
        const char* name;
        std::function<void()> set;
        QStringList expected;
    } cases[] = {
        {"series with a quote", [&] { view->m_editSerie->setText("'"); }, {"'/00001"}},
        {"year", [&] { view->m_editAnno->setText("2026"); }, {"A/00003", "A/00002", "'/00001"}},
        {"number", [&] { view->m_editNumero->setText("2"); }, {"A/00002"}},
        {"line text with a quote", [&] { view->m_editRighe->setText("L'ANNO"); }, {"'/00001"}},
        {"percent in the line text", [&] { view->m_editRighe->setText("100%"); }, {"'/00001"}},
        {"partner as supplier and as invoice customer", [&] { view->m_editIdSoggetto->setText("8"); },
         {"A/00002", "'/00001"}},
        {"not associated", [&] { view->m_comboAssociazione->setCurrentIndex(1); }, {"A/00002", "'/00001"}},
        {"associated", [&] { view->m_comboAssociazione->setCurrentIndex(2); }, {"A/00003"}},
        {"state", [&] { choose(view->m_comboStato, "Evaso"); }, {"A/00002"}},
        {"deposit", [&] { choose(view->m_comboDeposito, "Via Po 2"); }, {"A/00002"}},
        {"agent",
         [&] {
             // The agent is a child pane and not a plain field: its id is set and then selected.
             // Only document 1 has agent 50.
             view->GetAgente()->SetID(50);
             view->GetAgente()->Select();
         },
         {"'/00001"}},
        {"upper day keeps 23:30",
         [&] {
             // Date 1 is the upper limit of the document date. The whole of 31 March belongs to
             // it, so 23:30 stays in and midnight of 1 April stays out.
             view->m_checkDate[1]->setChecked(true);
             view->m_date[1]->setDate(QDate(2026, 3, 31));
         },
         {"A/00003", "'/00001"}},
        {"movement from the next day",
         [&] {
             // Date 2 is the lower limit of the movement date and includes its own first instant,
             // so the document at midnight of 1 April is found.
             view->m_checkDate[2]->setChecked(true);
             view->m_date[2]->setDate(QDate(2026, 4, 1));
         },
         {"A/00002"}},
    };
    for (const auto& c : cases) {
        // The view is shared by the cases, so every filter goes back to its start first. Year,
        // association and partner are also set by hand, so that no case rests on what OnEmpty
        // leaves in them.
        view->OnEmpty();
        view->m_editAnno->clear();
        view->m_comboAssociazione->setCurrentIndex(0);
        view->m_editIdSoggetto->clear();
        c.set();
        search(view);
        EXPECT_EQ(numbers(view), c.expected) << c.name;
        // The label has to agree with the rows, so a count taken from another query or left from
        // the case before would show.
        EXPECT_EQ(found(view), QString::number(c.expected.size())) << c.name;
    }
    view->OnEmpty();
    // Typing the number is enough to bring up the partner's name, and deselecting the partner
    // empties it again.
    view->m_editIdSoggetto->setText("8");
    EXPECT_EQ(view->m_editSoggetto->text(), "Bianchi Srl");
    view->OnDeselezionaSoggetto();
    EXPECT_TRUE(view->m_editSoggetto->text().isEmpty());
}

TEST_F(DocumentSearchView, ATypedYearWithLettersIsRefusedAndTheListStays) {
    doc(1, 501, "", 1, "2026-03-31T10:00:00");
    CViewRicercaDocumento* view = open();
    ASSERT_TRUE(view);
    // A first search gives the list one row and the label a 1; the refused search has to leave
    // both as they are.
    search(view);
    ASSERT_EQ(view->GetList().GetItemCount(), 1);
    // Without the validator the letters can reach the search, whose own check is the one under
    // test.
    view->m_editAnno->setValidator(nullptr); // pasted text
    view->m_editAnno->setText("20a4");
    m_boxes.Clear();
    search(view);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nIl campo \"Anno\" deve contenere un numero.");
    EXPECT_EQ(view->GetList().GetItemCount(), 1);
    EXPECT_EQ(found(view), "1");
}

// The partner number filters as typed, whether a partner has it or not; a number no id can be
// is refused naming the field, the focus on it, and the list stays.
TEST_F(DocumentSearchView, ATypedPartnerNumberFiltersEvenUnnamedAndOneTooLongIsRefused) {
    doc(1, 501, "", 1, "2026-03-31T10:00:00");
    sql("UPDATE DOCUMENTO SET FORN_ID = 8 WHERE ID = 1");
    CViewRicercaDocumento* view = open();
    ASSERT_TRUE(view);
    m_boxes.Clear();
    // No partner has the number 999, so the name stays empty, yet the filter still applies: no
    // rows, and not the whole list.
    view->m_editIdSoggetto->setText("999");
    EXPECT_TRUE(view->m_editSoggetto->text().isEmpty());
    search(view);
    EXPECT_EQ(numbers(view), QStringList());
    view->m_editIdSoggetto->setText("8");
    search(view);
    EXPECT_EQ(numbers(view), QStringList({"00001"}));
    // Neither the unknown partner nor the known one is worth a message; only the number below is.
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();

    view->m_editIdSoggetto->setText("99999999999"); // digits only, past any id
    // The focus starts on another field, so the check below proves that the refusal moved it to
    // the partner's.
    view->m_editAnno->setFocus();
    search(view);
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nIl campo \"Per soggetto\" deve contenere un numero.");
    EXPECT_EQ(QApplication::focusWidget(), view->m_editIdSoggetto);
    // The row left from the search for partner 8 is still there: the refusal comes before the list
    // is emptied.
    EXPECT_EQ(numbers(view), QStringList({"00001"}));
    EXPECT_EQ(found(view), "1");
}

// The total over the list is the sum of signed amounts at two decimals: 10 + 100.01 - 50.13 =
// 59.88. Document 2 has causal 504, so its three halves show rounding on negative amounts too.
TEST_F(DocumentSearchView, AmountsAreSignedRoundedAndTheSelectedTotalsFollowTheSelection) {
    doc(1, 501, "", 1, "2026-03-01T10:00:00");
    doc(2, 504, "", 2, "2026-03-02T10:00:00");
    doc(3, 501, "", 3, "2026-03-03T10:00:00");
    amounts(1, "100.005", "81.97", "18.03", "1.5");
    amounts(2, "50.125", "41.09", "9.035", "0.5");
    amounts(3, "10", "8.2", "1.8", "0");
    CViewRicercaDocumento* view = open();
    ASSERT_TRUE(view);
    search(view);
    CDorvoListCtrl& list = view->GetList();
    ASSERT_EQ(numbers(view), (QStringList{"00003", "00002", "00001"}));
    EXPECT_EQ(list.GetItemText(2, CViewRicercaDocumento::eColTotale), "100.01"); // half away from zero
    EXPECT_EQ(list.GetItemText(1, CViewRicercaDocumento::eColTotale), "-50.13");
    // 9.035 goes to 9.04 and then takes the sign: a half moves away from zero on the negative side
    // as well.
    EXPECT_EQ(list.GetItemText(1, CViewRicercaDocumento::eColIva), "-9.04");
    EXPECT_EQ(txt(view->Totali().All(0)), "59.88");

    // After each change of the selection the kept sums are compared with a fresh sum of the
    // selected cells, so an amount added twice or not taken off would show at the step that caused
    // it.
    list.SelectItem(2, true);
    expectSelectedSums(view, "select");
    list.SelectItem(1, false);
    expectSelectedSums(view, "select another");
    list.UnselectItem(2, false);
    expectSelectedSums(view, "deselect");
    list.SelectAllItems();
    expectSelectedSums(view, "select all");
    // With every row selected, the selected sum has to equal the sum over the whole list checked
    // above.
    EXPECT_EQ(txt(view->Totali().Selected(0)), "59.88");

    // Precision 0.
    setting("precisione/totali", "0");
    // The view is closed and opened again after the setting has changed, so that it starts with
    // the new precision: 100.005 becomes 100, -50.125 becomes -50 and 81.97 becomes 82.
    m_host.CloseAll();
    view = open();
    ASSERT_TRUE(view);
    search(view);
    EXPECT_EQ(view->GetList().GetItemText(2, CViewRicercaDocumento::eColTotale), "100");
    EXPECT_EQ(view->GetList().GetItemText(1, CViewRicercaDocumento::eColTotale), "-50");
    EXPECT_EQ(view->GetList().GetItemText(2, CViewRicercaDocumento::eColNetto), "82");
}

// The list is newest first, so row 0 is document 2 with causal 504, which allows nothing, and row
// 1 is document 1 with causal 501, which allows both changes.
TEST_F(DocumentSearchView, ButtonsFollowTheFocusedRowsCausalUntilTheNextSearch) {
    doc(1, 501, "", 1, "2026-03-01T10:00:00");
    doc(2, 504, "", 2, "2026-03-02T10:00:00");
    CViewRicercaDocumento* view = open();
    ASSERT_TRUE(view);
    search(view);
    auto* modifica = static_cast<QAbstractButton*>(CDialogItem::Find(view, CDorvoSearchFormView::IDC_UPDATE));
    auto* elimina = static_cast<QAbstractButton*>(CDialogItem::Find(view, CDorvoSearchFormView::IDC_DELETE));
    view->GetList().SelectItem(0, true); // causal 504: nothing allowed
    EXPECT_FALSE(modifica->isEnabled());
    EXPECT_FALSE(elimina->isEnabled());
    m_boxes.Clear();
    // A disabled button does not stop the F3 key or a direct call of the command, so the command
    // has to check the causal itself. It does nothing and shows no box.
    QTest::keyClick(&view->GetList(), Qt::Key_F3);
    view->OnUpdate();
    EXPECT_EQ(m_boxes.Count(), 0);
    // Unselected first, so that the causal of one row alone decides the buttons.
    view->GetList().UnselectAllItems();
    view->GetList().SelectItem(1, true); // causal 501
    EXPECT_TRUE(modifica->isEnabled());
    view->GetList().UnselectAllItems();
    view->GetList().SelectItem(0, true);
    EXPECT_FALSE(modifica->isEnabled());
    search(view);
    // Just before the search the button was disabled by causal 504; the search drops that state
    // and no row has taken its place yet.
    EXPECT_TRUE(modifica->isEnabled());
    view->GetList().SelectItem(0, true);
    // Emptying the filters has the same effect as a search: both buttons come back although a row
    // of causal 504 was selected before.
    view->OnEmpty();
    EXPECT_TRUE(modifica->isEnabled());
    EXPECT_TRUE(elimina->isEnabled());
}

// The row stays selected while the test changes the database behind it, so the commands have to
// look up the document and the print model when they run, and not trust the list.
TEST_F(DocumentSearchView, ExportAndRevaluationPrintFromTheContextMenu) {
    doc(1, 501, "'", 7, "2026-03-01T10:00:00");
    CViewRicercaDocumento* view = open();
    ASSERT_TRUE(view);
    // Must exist before the commands run, because it collects the requests they send to the shell.
    CRequestReceiverSpy spy;
    search(view);

    m_boxes.Clear();
    view->OnCommandContextMenu(CViewRicercaDocumento::ID_ESPORTA); // nothing selected
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!!\nSelezionare prima un elemento dalla lista.");

    view->GetList().SelectItem(0, true);
    view->OnCommandContextMenu(CViewRicercaDocumento::ID_ESPORTA); // no transfer library here
    EXPECT_EQ(m_boxes.LastText(), "Funzione non ancora disponibile in questa versione.");
    // The condition names the document by causal, series, year and number and not by its id. The
    // series is a single quote, doubled inside its literal, which gives the four quotes.
    EXPECT_EQ(view->GetParametroEsportazione(),
              " ( ID_CAUSALE = 501 ) AND ( SERIE = '''' ) AND ( ANNO = 2026 ) AND ( NUMERO = 7 ) ");

    // Deleted behind the view's back: the row is still in the list and selected, but the command
    // must find that the document is gone.
    sql("DELETE FROM DOCUMENTO WHERE ID = 1");
    view->OnCommandContextMenu(CViewRicercaDocumento::ID_ESPORTA);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!!\nIl documento selezionato non esiste.");

    // Written again with the same id, so the row still selected in the list points to an existing
    // document once more.
    doc(1, 501, "'", 7, "2026-03-01T10:00:00");
    // Without its model, number 827, the print ends with a message, and the check on the spy shows
    // that no request went out.
    sql("DELETE FROM INFO_STAMPA WHERE NUMERO = 827");
    view->OnCommandContextMenu(CViewRicercaDocumento::ID_STAMPA_RIVALUTAZIONE);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!!\n\nIl modello di stampa richiesto non esiste");
    EXPECT_TRUE(spy.Take().isEmpty());
    sql("INSERT INTO INFO_STAMPA (NUMERO, REPORT) VALUES (827, 'rivalutazione.xml')");
    view->OnCommandContextMenu(CViewRicercaDocumento::ID_STAMPA_RIVALUTAZIONE);
    const QList<CDorvoRequest> requests = spy.Take();
    // Exactly one request: section 8, operation 31, the document's id 1 as its info and the file
    // of the model as its text.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(int(requests[0].GetSection()), 8);
    EXPECT_EQ(int(requests[0].GetOperation()), 31);
    EXPECT_EQ(requests[0].GetInfo(), 1u);
    EXPECT_EQ(requests[0].GetStrInfo(), "rivalutazione.xml");

    view->OnCommandContextMenu(0); // dismissed
    // 13 is the number carried by the heading DOCUMENTI CLIENTE of the "Trasforma in..." submenu,
    // which is no command; like 0, the call only has to return.
    view->OnCommandContextMenu(13);
}

TEST_F(DocumentSearchView, TheCommissionColumnIsHiddenWithoutCommissions) {
    // A layout saved with the column shown does not bring it back.
    for (const char* flag : {"1", "0"}) {
        // The order of the flags matters: the pass with "1" shows the column and closes its view,
        // so the pass with "0" opens after a layout that had it.
        setting("magazzino/provvigione", flag);
        CViewRicercaDocumento* view = open();
        ASSERT_TRUE(view);
        CDorvoListColumnInfo info;
        view->GetList().GetColumn(CViewRicercaDocumento::eColProvvigione, info);
        // The visibility has to follow the flag both ways: shown with "1", hidden with "0".
        EXPECT_EQ(view->GetList().GetColumnVisible(CViewRicercaDocumento::eColProvvigione) != 0, *flag == '1')
            << flag;
        if (*flag == '0') {
            EXPECT_EQ(info.m_removable, 0);
        }
        if (m_host.Area())
            m_host.CloseAll();
    }
}

// The commands that run the document processes, on documents saved by the warehouse document
// object and the real document dialog.
namespace document_search_commands_test {

using namespace document_process_test;

// Documents here are saved through the document object, so they have lines, totals and movements,
// and the commands open the real dialog on them. The tests drive it through conferma() and
// declinaStampa().
class DocumentSearchCommands : public DocumentProcessFixture {
protected:
    void SetUp() override {
        DocumentProcessFixture::SetUp();
        CLoggedUser user;
        // The user carries a company, a site and an invoicing site, all from the fixture, so that
        // documents made from the view have these values to start from.
        user.SetIDSOCIETA(kSocieta);
        user.SetIDSEDESOCIETA(kDeposito);
        user.SetIDSEDEFATTURAZIONE(kDeposito);
        CLoggedUser::SetCurrent(user);
        // Both registries outlive the test; TearDown empties them in the reverse order, once the
        // views are closed.
        CCarrelliDocumento::Registra();
        CPannelliDocumento::Registra();
        causal(400, "F_CLIENTE, F_QUANTITA, F_MODIFICA, F_ELIMINA", "1, -1, 1, 1");
        sql("UPDATE CAUSALE SET TIPO_DOCUMENTO = 'FATTURA', F_NUOVO = 1 WHERE ID = 400");
        sql("INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (400, 4)");
        // Its counter of the year: a new document is numbered.
        for (const int anno : {2026, CClock::Now().date().year()}) {
            // When the current year is 2026 the loop meets the same key twice; MATCHING turns the
            // second insert into an update instead of a duplicate. The counter starts at 100, past
            // the 1, 2, 3... that save() gives.
            db().ExecuteSQL("UPDATE OR INSERT INTO PROGRESSIVO (ID, NUMERO, ANNO, SERIE, RESET_NEW_YEAR, ID_SOCIETA) "
                            "VALUES ('FT', 100, ?, ' ', 1, 1) MATCHING (ID, ID_SOCIETA, ANNO)",
                            {anno});
            // Ties the counter FT to causal 400 for that year and company; the counter's own row
            // does not name the causal.
            db().ExecuteSQL("UPDATE OR INSERT INTO PROGRESSIVO_CAUSALE (ID_PROGRESSIVO, ANNO_PROGRESSIVO, ID_CAUSALE, "
                            "ID_SOCIETA) VALUES ('FT', ?, 400, 1) MATCHING (ID_PROGRESSIVO, ANNO_PROGRESSIVO, "
                            "ID_CAUSALE, ID_SOCIETA)",
                            {anno});
        }
        article("A1");
    }
    void TearDown() override {
        // The views come first, since they may still use the panes, the carts, the user and the
        // database that go after them.
        if (m_host.Area())
            m_host.CloseAll();
        CPannelliDocumento::Rimuovi();
        CCarrelliDocumento::Rimuovi();
        CLoggedUser::Reset();
        DocumentProcessFixture::TearDown();
    }
    CViewRicercaDocumento* open() {
        if (!m_host.Area())
            m_host.Show(1200, 800);
        auto* view = m_host.Open<CViewRicercaDocumento>(&db(), QStringLiteral("Gestione documenti"), 4);
        EXPECT_NE(view, nullptr);
        if (view) {
            QComboBox* societa = view->m_comboSocieta;
            societa->setCurrentIndex(societa->findText(QStringLiteral("Alfa"), Qt::MatchContains));
            view->OnSelchangeSocieta();
            view->m_editAnno->clear();
            // Unlike the open() of the other fixture, this one also searches: documents saved
            // before it are already listed, those saved later need another OnRefresh.
            view->OnRefresh();
        }
        return view;
    }
    // OK on the document dialog; a dialog that refuses is told why, then cancelled.
    // The dialog's questions (a partner without VAT number, an unusual number) are answered
    // yes.
    void conferma(CDlgDocumento* dlg) {
        // Cleared first, so that the text kept below can come only from this OK.
        m_boxes.Clear();
        for (int i = 0; i < 4; ++i)
            m_boxes.Answer(IDYES);
        click(dlg, IDOK);
        // Read before the boxes are cleared again; the tests print it beside a failed expectation,
        // to tell why the dialog refused.
        m_refused = m_boxes.LastText();
        m_boxes.Clear();
        // Still visible after OK means that the dialog refused. It is cancelled, because the
        // command that opened it would otherwise never return and the test would hang.
        if (dlg->isVisible()) {
            m_boxes.Answer(IDYES);
            dlg->reject();
        }
    }
    // The print that follows a saved insert is declined.
    void declinaStampa() {
        // Called from the document dialog's handler, so it waits for the next window, the choice
        // of the print, which opens only after the document dialog has closed.
        whenShown<CSelezionaTipoStampaDocumento>([](CSelezionaTipoStampaDocumento* dlg) { dlg->reject(); });
    }
    QString m_refused;
    long count(const char* table) { return rows(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).value(0).toLong(); }
    static QString found(CViewRicercaDocumento* view) {
        return static_cast<QLabel*>(CDialogItem::Find(view, CDorvoSearchListFormView::IDC_FOUND))->text();
    }

    MdiViewHost m_host;
};

} // namespace document_search_commands_test

using namespace document_search_commands_test;

TEST_F(DocumentSearchCommands, NewTakesCompanyPartnerAndCausalAndComesFirstSelectedCancelChangesNothing) {
    const long primo = saved(400, QDate(2026, 3, 5), {line("A1", "2", "10")}, kCliente);
    CViewRicercaDocumento* view = open();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->GetList().GetItemCount(), 1);
    // Partner 8 is a supplier in the data, while causal 400 is a customer's: the new document has
    // to put the partner where the causal wants it.
    view->m_editIdSoggetto->setText(QString::number(kFornitore));
    const int causale = static_cast<QComboBox*>(view->m_comboCausale)->findText(QStringLiteral("CAUSALE 400"));
    ASSERT_GE(causale, 0);
    view->m_comboCausale->setCurrentIndex(causale);
    emit view->m_comboCausale->activated(causale);

    m_boxes.Answer(IDYES); // the entered data go
    // The first attempt is cancelled: database, list and label all have to stay at one document.
    whenShown<CDlgDocumento>([](CDlgDocumento* dlg) { dlg->reject(); });
    view->OnNew();
    EXPECT_EQ(count("DOCUMENTO"), 1);
    EXPECT_EQ(view->GetList().GetItemCount(), 1);
    EXPECT_EQ(found(view), "1");

    whenShown<CDlgDocumento>([this](CDlgDocumento* dlg) {
        // OK on the dialog as it opens, with nothing typed: what gets saved is what the view has
        // preset.
        conferma(dlg);
        declinaStampa();
    });
    view->OnNew();
    // A null partner is written as "-", so one text checks all four fields: "1/8/-/400" is company
    // 1, invoice customer 8, no supplier, causal 400.
    const QStringList nuovo =
        rows("SELECT ID_SOCIETA || '/' || COALESCE(CLI_FAT_ID, '-') || '/' || COALESCE(FORN_ID, '-') || '/' || "
             "ID_CAUSALE FROM DOCUMENTO WHERE ID <> ?",
             {qlonglong(primo)});
    ASSERT_EQ(nuovo.size(), 1) << m_refused.toStdString();
    // Both partners were preset; a customer causal keeps the invoice customer.
    EXPECT_EQ(nuovo[0], QStringLiteral("1/%1/-/400").arg(kFornitore));
    ASSERT_EQ(view->GetList().GetItemCount(), 2);
    // The list is newest first and the source is at row 1, so row 0 must hold another key, that of
    // the new document.
    EXPECT_NE(long(view->GetList().GetItemData(0, CViewRicercaDocumento::eColNumero)), primo);
    EXPECT_TRUE(view->GetList().IsItemSelected(0));
    EXPECT_FALSE(view->GetList().IsItemSelected(1));
    EXPECT_EQ(found(view), "2");
}

TEST_F(DocumentSearchCommands, ModifyRewritesTheRowAndDeleteRemovesItFromListAndTotals) {
    saved(400, QDate(2026, 3, 5), {line("A1", "2", "10")}, kCliente);
    saved(400, QDate(2026, 3, 6), {line("A1", "1", "10")}, kCliente);
    CViewRicercaDocumento* view = open();
    ASSERT_TRUE(view);
    CDorvoListCtrl& list = view->GetList();
    ASSERT_EQ(list.GetItemCount(), 2);
    // Row 1 is the older document, of 5 March. The change is made there and not on the first row,
    // so a rewrite of the wrong row would show.
    list.SelectItem(1, true);
    whenShown<CDlgDocumento>([this](CDlgDocumento* dlg) {
        // The description changes while the dialog is open. Both rows have causal 400, so the new
        // text in row 1 and the old one in row 0 prove that only the modified row was read again.
        sql("UPDATE CAUSALE SET DESCRIZIONE = 'FATTURA RIVISTA' WHERE ID = 400");
        conferma(dlg);
    });
    view->OnUpdate();
    EXPECT_EQ(list.GetItemText(1, CViewRicercaDocumento::eColCausale), "FATTURA RIVISTA") << m_refused.toStdString();
    EXPECT_EQ(list.GetItemText(0, CViewRicercaDocumento::eColCausale), "CAUSALE 400");
    // The row is rewritten in place: it keeps its position and its selection.
    EXPECT_TRUE(list.IsItemSelected(1));

    list.SelectAllItems();
    QApplication::processEvents();
    // With all rows selected the two sums have to agree; this is the state from which the deletion
    // has to take its amounts away.
    const std::string tutti = txt(view->Totali().All(0));
    EXPECT_EQ(txt(view->Totali().Selected(0)), tutti);
    list.UnselectAllItems();
    list.SelectItem(0, true);
    const QString tolto = list.GetItemText(0, CViewRicercaDocumento::eColTotale);
    // Answers the question of the delete process, which is asked while OnDelete runs.
    m_boxes.Answer(IDYES);
    view->OnDelete();
    ASSERT_EQ(list.GetItemCount(), 1) << m_boxes.LastText().toStdString();
    EXPECT_EQ(count("DOCUMENTO"), 1);
    EXPECT_EQ(found(view), "1");
    // One row is left, so the total over the list has to equal that row's own cell.
    EXPECT_EQ(txt(view->Totali().All(0)), txt(Decimal(list.GetItemText(0, CViewRicercaDocumento::eColTotale), 127)));
    // The deleted row was the only one selected, so its amount has to leave the selected sum as
    // well, which goes back to 0.
    EXPECT_EQ(txt(view->Totali().Selected(0)), "0");
    (void)tolto;
}

TEST_F(DocumentSearchCommands, TransformingADocumentMovesItAmongTheAssociatedOnes) {
    causal(401, "F_CLIENTE, F_QUANTITA", "1, -1");
    sql("UPDATE CAUSALE SET TIPO_DOCUMENTO = 'DDT', F_NUOVO = 1 WHERE ID = 401");
    sql("INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (401, 4)");
    const long sorgente = saved(401, QDate(2026, 3, 5), {line("A1", "2", "10")}, kCliente);
    CViewRicercaDocumento* view = open();
    ASSERT_TRUE(view);
    // Index 1 of the combo asks for documents not associated, 2 for the associated ones, 0 for
    // both. It searches each time, so the list is left with the filter last asked for.
    const auto associati = [&](int index) {
        view->m_comboAssociazione->setCurrentIndex(index);
        view->OnRefresh();
        return view->GetList().GetItemCount();
    };
    EXPECT_EQ(associati(1), 1);
    EXPECT_EQ(associati(2), 0);

    // Back to no filter: the last search found nothing, and the source has to be in the list to be
    // selected.
    associati(0);
    view->GetList().SelectItem(0, true);
    // The menu: the groups' headings are disabled, the causals carry 100 + their id.
    QMenu menu;
    // The menu is only filled, never shown, so the test can read its items without a window
    // waiting for a choice.
    view->OnPrepareContextMenu(&menu);
    QMenu* trasforma = nullptr;
    for (QAction* action : menu.actions())
        if (action->menu() && action->text() == "Trasforma in...")
            trasforma = action->menu();
    ASSERT_NE(trasforma, nullptr);
    QStringList voci;
    for (QAction* action : trasforma->actions())
        if (!action->isSeparator())
            voci << QStringLiteral("%1 %2 %3").arg(action->data().toInt()).arg(action->text()).arg(action->isEnabled());
    // Each group sorted by description under its disabled heading.
    const QStringList attesi{"13 DOCUMENTI CLIENTE 0", "500 CAUSALE 400 1", "501 CAUSALE 401 1",
                             "14 DOCUMENTI FORNITORE 0", "15 DOCUMENTI GENERICI 0", "1 Chiudi menù 1"};
    // Each expected item has to come after the one before it; other items may stand between. An
    // item that is not there has index -1, which is never greater than prima, so it fails too.
    int prima = -1;
    for (const QString& atteso : attesi) {
        const int at = int(voci.indexOf(atteso));
        EXPECT_GT(at, prima) << atteso.toStdString() << " in " << voci.join(" | ").toStdString();
        prima = at;
    }
    // Exactly three items hold " 0", the three headings, so every causal offered in the submenu
    // can be chosen.
    EXPECT_EQ(voci.size() - voci.filter(QStringLiteral(" 0")).size(), voci.size() - 3);

    whenShown<CDlgDocumento>([this](CDlgDocumento* dlg) {
        conferma(dlg);
        declinaStampa();
    });
    view->OnCommandContextMenu(CViewRicercaDocumento::ID_TRASFORMA_BASE + 400);
    EXPECT_EQ(rows("SELECT ID_CAUSALE FROM DOCUMENTO WHERE ID <> ?", {qlonglong(sorgente)}), QStringList{"400"})
        << m_refused.toStdString();
    // The new invoice refers to its source, so the source moves from the documents not associated
    // to the associated ones, and the invoice takes its place among the first.
    EXPECT_EQ(associati(1), 1); // the new invoice
    EXPECT_EQ(associati(2), 1); // the source
    // The last search was for the associated ones, so row 0 is the only row, and it must be the
    // source.
    EXPECT_EQ(long(view->GetList().GetItemData(0, CViewRicercaDocumento::eColNumero)), sorgente);
}

// "Trasforma in..." into the document's own causal makes a copy, a movement of its own: it moves
// what its causal moves. Into another causal that moves the goods the same way it takes the
// source's movement over and moves nothing; the other way it moves its own (a load returned to
// the supplier). The stock of each article after the copy, and the value loaded, as the
// movement rows of the new document state them.
TEST_F(DocumentSearchCommands, ACopyIntoItsOwnCausalMovesItsGoodsAConversionMovesWhatItTakesOver) {
    // The shipped causals, numbered from the counters a new company gets (well past the
    // numbers the source documents take).
    for (const int anno : {2026, CClock::Now().date().year()}) {
        // NOT EXISTS skips the counters SetUp has already made, and all of them on the second turn
        // when the current year is 2026, so no key is inserted twice.
        db().ExecuteSQL(
            "INSERT INTO PROGRESSIVO (ID, NUMERO, SERIE, RESET_NEW_YEAR, ANNO, ID_SOCIETA) "
            "SELECT T.ID, 100, T.SERIE, T.RESET_NEW_YEAR, ?, ? FROM PROGRESSIVO_TMPL T WHERE NOT EXISTS "
            "(SELECT 1 FROM PROGRESSIVO P WHERE P.ID = T.ID AND P.ANNO = ? AND P.ID_SOCIETA = ?)",
            {anno, qlonglong(kSocieta), anno, qlonglong(kSocieta)});
        // Links the causals to their counters in the same way; without the link a counter would
        // not be tied to any causal.
        db().ExecuteSQL(
            "INSERT INTO PROGRESSIVO_CAUSALE (ID_PROGRESSIVO, ANNO_PROGRESSIVO, ID_CAUSALE, ID_SOCIETA) "
            "SELECT T.ID_PROGRESSIVO, ?, T.ID_CAUSALE, ? FROM PROGRESSIVO_CAUSALE_TMPL T WHERE NOT EXISTS "
            "(SELECT 1 FROM PROGRESSIVO_CAUSALE P WHERE P.ID_PROGRESSIVO = T.ID_PROGRESSIVO AND "
            "P.ANNO_PROGRESSIVO = ? AND P.ID_CAUSALE = T.ID_CAUSALE AND P.ID_SOCIETA = ?)",
            {anno, qlonglong(kSocieta), anno, qlonglong(kSocieta)});
    }
    article("B1");
    article("B2");
    // A first load of 100 pieces of each article, so that the later documents which unload have
    // stock to take from. The negative partner makes it a supplier's document.
    saved(105, QDate(2026, 3, 1), {line("B1", "100", "3"), line("B2", "100", "4")}, -kFornitore);
    const struct {
        const char* nome;
        long da;
        long in;
        long partner;
        std::vector<std::array<const char*, 3>> righe; // article, quantity, price
        // An article whose movements balance is not named, so a conversion that moves nothing
        // reads just "0.00". A load of 50 at 3 and 50 at 4 gives 150 + 200 = 350.00, its return
        // -350.00; documents that only unload leave the value loaded at 0.00.
        const char* mossa; // "article:in-out" for each article, then the value loaded
    } casi[] = {
        {"a load into a load",
         105,
         105,
         -kFornitore,
         {{"B1", "50", "3"}, {"B2", "50", "4"}},
         "B1:50.000 B2:50.000 350.00"},
        {"an invoice into an invoice", 101, 101, kCliente, {{"B1", "5", "9"}}, "B1:-5.000 0.00"},
        {"a note into a note",
         102,
         102,
         kCliente,
         {{"B1", "6", "9"}, {"B2", "3", "7"}},
         "B1:-6.000 B2:-3.000 0.00"},
        {"a note into an accompanying invoice",
         102,
         103,
         kCliente,
         {{"B1", "6", "9"}, {"B2", "3", "7"}},
         "0.00"},
        {"a load into a return to the supplier",
         105,
         107,
         -kFornitore,
         {{"B1", "50", "3"}, {"B2", "50", "4"}},
         "B1:-50.000 B2:-50.000 -350.00"},
    };
    // One view serves all the cases and the documents add up from case to case, so each case
    // refreshes the list and finds its source by key, not by position.
    CViewRicercaDocumento* view = open();
    ASSERT_TRUE(view);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        auto documento = document(c.da);
        for (const auto& r : c.righe) {
            const CDomainVoceDocumentoMagazzino riga = line(r[0], r[1], r[2]);
            documento->Fwd_DETTAGLIO_Add(&riga);
        }
        const long sorgente = save(*documento, QDate(2026, 3, 5), c.partner);
        view->OnRefresh();
        CDorvoListCtrl& list = view->GetList();
        // Selections left from the case before are dropped, so that the command works on this
        // source alone.
        list.UnselectAllItems();
        for (int r = 0; r < list.GetItemCount(); ++r)
            if (long(list.GetItemData(r, CViewRicercaDocumento::eColNumero)) == sorgente)
                list.SelectItem(r, true);
        // In a copy the source has the same causal as the new document, so the causal cannot tell
        // them apart. Only an id above the highest one before the command can.
        const QString prima = rows("SELECT MAX(ID) FROM DOCUMENTO").value(0);
        whenShown<CDlgDocumento>([this](CDlgDocumento* dlg) {
            conferma(dlg);
            declinaStampa();
        });
        // The command's number is the base plus the target causal's id, as in the items of the
        // "Trasforma in..." submenu.
        view->OnCommandContextMenu(int(CViewRicercaDocumento::ID_TRASFORMA_BASE + c.in));
        const QStringList copia =
            rows("SELECT ID FROM DOCUMENTO WHERE ID > ? AND ID_CAUSALE = ?", {prima, qlonglong(c.in)});
        ASSERT_EQ(copia.size(), 1) << m_refused.toStdString();
        // Loaded less unloaded for each article, so goods going out are negative: 6 pieces of B1
        // on a note read "B1:-6.000". HAVING leaves out the articles whose sum is zero.
        QStringList mossa =
            rows("SELECT ID_ARTICOLO || ':' || CAST(SUM(CAST(CARICATO AS NUMERIC(18,3)) - "
                 "CAST(SCARICATO AS NUMERIC(18,3))) AS NUMERIC(18,3)) FROM MOVIMENTO_VOCE_DOCUMENTO "
                 "WHERE ID_DOCUMENTO = ? GROUP BY ID_ARTICOLO HAVING SUM(CAST(CARICATO AS NUMERIC(18,3)) - "
                 "CAST(SCARICATO AS NUMERIC(18,3))) <> 0 ORDER BY ID_ARTICOLO",
                 {copia[0]});
        // Without movement rows the SUM is null; COALESCE makes it 0, so a document that moves
        // nothing still ends in "0.00".
        mossa << rows("SELECT '' || CAST(COALESCE(SUM(CAST(CARICATO_VAL AS NUMERIC(18,6))), 0) AS "
                      "NUMERIC(18,2)) "
                      "FROM MOVIMENTO_VOCE_DOCUMENTO WHERE ID_DOCUMENTO = ?",
                      {copia[0]})
                     .value(0);
        EXPECT_EQ(mossa.join(' '), c.mossa);
    }
}

// Three states of the list decide what the print opens: empty, nothing; rows without a selection,
// the print dialog for the list; a selection, the choice of the print for the documents.
TEST_F(DocumentSearchCommands, PrintTakesTheSelectedDocumentsElseTheListAsShownAndNothingWhenEmpty) {
    CViewRicercaDocumento* view = open();
    ASSERT_TRUE(view);
    int dialoghi = 0;
    m_boxes.Clear();
    view->OnPrint(); // empty list: nothing
    // A window opened by mistake would still be the active modal one, so this check and the count
    // of boxes together show that the command did nothing.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(m_boxes.Count(), 0);

    saved(400, QDate(2026, 3, 5), {line("A1", "2", "10")}, kCliente);
    // The view was opened before the document was saved, so the list needs a new search to hold
    // it.
    view->OnRefresh();
    whenShown<QPrintDialog>([&](QPrintDialog* dlg) {
        ++dialoghi;
        dlg->reject();
    });
    view->OnPrint(); // no selection: the list
    EXPECT_EQ(dialoghi, 1);

    view->GetList().SelectItem(0, true);
    int scelte = 0;
    whenShown<CSelezionaTipoStampaDocumento>([&](CSelezionaTipoStampaDocumento* dlg) {
        ++scelte;
        dlg->reject();
    });
    view->OnPrint(); // the selected documents, each with its model
    EXPECT_EQ(scelte, 1);
    // Still 1: with a selection the print dialog of the list is not opened as well.
    EXPECT_EQ(dialoghi, 1);
}

// Reads from the menu itself which of commands 8 to 12 are offered as the causal's flags and the
// revaluation setting change, and then runs the cost variation on a document without lines.
TEST_F(DocumentSearchView, TheContextMenuOffersPriceUpdatesAndRevaluationByTheCausal) {
    doc(1, 501, "", 1, "2026-03-01T10:00:00");
    CViewRicercaDocumento* view = open();
    ASSERT_TRUE(view);
    // The view's items of the menu, by command (submenus opened).
    const auto items = [&] {
        // A new menu at each call, so nothing is left in it from the case before and the items are
        // those of the causal as it now stands.
        QMenu menu;
        view->OnPrepareContextMenu(&menu);
        QStringList found;
        // Held in a std::function because it calls itself for the submenus. An item that opens a
        // submenu is followed and not listed; a "-" after a number marks a disabled item.
        std::function<void(QMenu*)> walk = [&](QMenu* m) {
            for (QAction* action : m->actions()) {
                if (action->menu())
                    walk(action->menu());
                else if (const int command = action->data().toInt(); command >= 8 && command <= 12)
                    found << QStringLiteral("%1%2").arg(command).arg(action->isEnabled() ? "" : "-");
            }
        };
        walk(&menu);
        return found.join(' ');
    };
    EXPECT_EQ(items(), "8-"); // empty list: the export, disabled
    search(view);
    // A row in the list is enough to enable the export, even before one is selected.
    EXPECT_EQ(items(), "8");
    view->GetList().SelectItem(0, true);
    // Command 9 needs F_LISTINO -1 and command 10 needs 1, both only with F_MODIFICA_LISTINO 1.
    // Commands 11 and 12 come together, with the setting on and one of F_QUANTITA, F_VALORE,
    // F_ORDINE_AL_FORNITORE or F_INVENTARIO_INIZIALE; F_CLIENTE alone does not bring them.
    const struct {
        int listino;
        int modifica;
        const char* rivalutazione;
        const char* flag;
        const char* expected;
    } cases[] = {
        {-1, 1, "0", "F_QUANTITA", "8 9"},        {1, 1, "0", "F_QUANTITA", "8 10"},
        {-1, 0, "0", "F_QUANTITA", "8"},          {1, 0, "0", "F_QUANTITA", "8"},
        {0, 1, "1", "F_QUANTITA", "8 11 12"},     {0, 1, "1", "F_VALORE", "8 11 12"},
        {0, 1, "1", "F_ORDINE_AL_FORNITORE", "8 11 12"}, {0, 1, "1", "F_INVENTARIO_INIZIALE", "8 11 12"},
        {0, 1, "1", "F_CLIENTE", "8"},            {-1, 1, "1", "F_QUANTITA", "8 9 11 12"},
    };
    for (const auto& c : cases) {
        // All five flags go back to 0 first, so the one set below is the only one a case has. The
        // row stays selected and no search is run, so the menu has to read the causal afresh.
        sql("UPDATE CAUSALE SET F_QUANTITA = 0, F_VALORE = 0, F_ORDINE_AL_FORNITORE = 0, F_INVENTARIO_INIZIALE = 0, "
            "F_CLIENTE = 0 WHERE ID = 501");
        sql(QStringLiteral("UPDATE CAUSALE SET F_LISTINO = %1, F_MODIFICA_LISTINO = %2, %3 = 1 WHERE ID = 501")
                .arg(c.listino)
                .arg(c.modifica)
                .arg(QString::fromLatin1(c.flag)));
        setting("default/documento/abilitarivalutazione", QString::fromLatin1(c.rivalutazione));
        EXPECT_EQ(items(), c.expected) << c.listino << " " << c.modifica << " " << c.rivalutazione << " " << c.flag;
    }

    // A document without differing prices says so.
    m_boxes.Clear();
    // The document was written without lines, so there is no article whose price could differ, and
    // the command ends with the message.
    view->OnCommandContextMenu(CViewRicercaDocumento::ID_VARIAZIONE_COSTI);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE\n\nIl documento non contiene alcun articolo con prezzi\ndifferenti da "
                                  "quelli presenti in anagrafica.");
}
