// The document list: its search with every filter bound, the columns and buttons that follow
// the module, the causal and the row, the rows that change in place after a command, the
// choice of one or several documents and the requests that open it.
#include "DocumentProcessFixture.h"

#include "controls/CDateTimeCtrlVuoto.h"
#include "data/core/CLoggedUser.h"
#include "controls/CExtComboBox.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "partners/tests/WhenShown.h"
#include "platform/CDatabase.h"
#include "warehouse/documents/CDlgDocumento.h"
#include "warehouse/documents/CDlgListaDocumento.h"
#include "warehouse/documents/CDocumentWindowRegistry.h"
#include "warehouse/documents/CPannelliDocumento.h"
#include "warehouse/documents/CSelezionaTipoStampaDocumento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>

namespace document_list_test {

using namespace document_process_test;

// Drives the document list window against a seeded database: a test saves documents, opens the
// list with open(), works its widgets and reads the rows back with numbers(). Documents are
// numbered in the order they are saved, across causals, years, companies and series, so the number
// in each trailing comment depends on the saves before it. Adding or moving a save shifts the
// expected rows.
class DocumentList : public DocumentProcessFixture {
protected:
    // The base fixture goes first, since the helpers below write to its database. The causals
    // differ on purpose: 400 allows everything, 410 is a supplier causal with value sign -1 that
    // refuses modify and delete, and 420 belongs only to module 19, so its documents must stay out
    // of a module 4 list.
    void SetUp() override {
        DocumentProcessFixture::SetUp();
        m_anno = COleDateTime::GetCurrentTime().GetYear();
        causal(400, "F_CLIENTE, F_NUOVO, F_MODIFICA, F_ELIMINA", "1, 1, 1, 1");
        causal(410, "F_FORNITORE, F_VALUTAZIONE, F_NUOVO, F_MODIFICA, F_ELIMINA", "1, -1, 1, 0, 0");
        causal(420, "F_CLIENTE, F_NUOVO", "1, 1");
        sql("UPDATE CAUSALE SET TIPO_DOCUMENTO = 'FATTURA' WHERE ID = 400");
        for (long c : {400, 410})
            member(c, 4);
        member(420, 19);
        article("A1");
        // open() gives the list no company; the logged user set here carries kSocieta, and the
        // first test expects the company field to read "Alfa".
        CLoggedUser utente;
        utente.SetIDSOCIETA(kSocieta);
        CLoggedUser::SetCurrent(utente);
    }
    // The current user is static state that would outlive the test, so it is reset before the base
    // fixture is torn down.
    void TearDown() override {
        CLoggedUser::Reset();
        DocumentProcessFixture::TearDown();
    }
    // Links a causal to a module. A document reaches a module's list through this link, not
    // through a field of its own.
    void member(long causal, int module) {
        sql(QStringLiteral("INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (%1, %2)").arg(causal).arg(module));
    }
    QDate day(int month, int d) const { return QDate(m_anno, month, d); }
    // A shown list of the module in the operation.
    std::unique_ptr<CDlgListaDocumento> open(int module = 4, EDorvoWindowOperation operation = eOperationList,
                                             const QList<int>& modules = {4}) {
        auto list = std::make_unique<CDlgListaDocumento>(nullptr, &db());
        list->SetOperation(operation);
        list->SetIdModulo(module);
        list->ImpostaModuli(modules);
        // Runs after the defaults and before show(), so a test can override any of them or set a
        // filter that the window picks up while opening.
        prepare(*list);
        list->show();
        return list;
    }
    // Must always hold a callable: open() invokes it unchecked, and an empty std::function would
    // throw. It stays in force for later open() calls of the same test until it is replaced.
    std::function<void(CDlgListaDocumento&)> prepare = [](CDlgListaDocumento&) {};
    static QStringList numbers(CDlgListaDocumento& list) { return column(list.List(), CDlgListaDocumento::eNumero); }
    // A control that isn't found counts as disabled, so false does not prove that the button
    // exists.
    static bool enabled(QWidget* list, int id) {
        QWidget* w = CDialogItem::Find(list, id);
        return w && w->isEnabled();
    }
    // Read from the clock because the list opens on the current year; documents saved with a fixed
    // year would drop out of the default search.
    int m_anno = 0;
};

// Three of the five documents each miss the search for one reason: last year, another company,
// another module. The two left come back with the highest number first.
TEST_F(DocumentList, OpensEmptyAndSearchesTheYearOfTheCompanyAndModule) {
    saved(400, day(1, 10), {line("A1", "2", "10")}, kCliente);                   // 00001
    // The minus sign marks the partner as a supplier; a positive id is a customer.
    saved(410, day(2, 3), {line("A1", "1", "50")}, -kFornitore);                  // 00002
    saved(400, QDate(m_anno - 1, 12, 30), {line("A1", "1", "10")}, kCliente);     // 00003 last year
    saved(400, day(3, 1), {line("A1", "1", "10")}, kCliente, 2);                  // 00004 other company
    saved(420, day(3, 2), {line("A1", "1", "10")}, kCliente);                     // 00005 other module
    auto list = open();
    // Opening runs no search: the rows appear only after the search button is clicked.
    EXPECT_EQ(list->List().GetItemCount(), 0);
    EXPECT_EQ(list->m_editSocieta->text(), "Alfa");
    EXPECT_EQ(list->m_editAnno->text(), QString::number(m_anno));
    EXPECT_TRUE(list->m_ctrlDataDal->IsNone());
    EXPECT_TRUE(list->m_ctrlDataAl->IsNone());
    list->m_btnRicerca->click();
    ASSERT_EQ(numbers(*list), QStringList({"00002", "00001"}));
    // A causal that takes value out shows its totals negative.
    using L = CDlgListaDocumento;
    const QStringList acquisto = {list->List().GetItemText(0, L::eSocieta), list->List().GetItemText(0, L::eCausale),
                                  list->List().GetItemText(0, L::eTotale), list->List().GetItemText(0, L::eFornitore),
                                  list->List().GetItemText(0, L::eDeposito)};
    // 1 x 50 plus 22% VAT is 61.00, and the -1 in F_VALUTAZIONE of causal 410 turns the sign. The
    // other row is 2 x 10 = 20.00 plus 4.40 VAT, 24.40, and stays positive because causal 400 sets
    // no such sign.
    EXPECT_EQ(acquisto, QStringList({"Alfa", "CAUSALE 410", "-61.00", "", "Via Roma 1"}));
    EXPECT_EQ(list->List().GetItemText(1, L::eTotale), "24.40");
    EXPECT_EQ(list->List().GetItemText(1, L::eTotaleIva), "4.40");
    EXPECT_EQ(list->List().GetItemText(1, L::eDataDocumento), QStringLiteral("10/01/%1").arg(m_anno));
}

// Every case opens a fresh list, so no filter carries over from the one before. The rows saved
// here are shared by all cases, each built to be told apart by at least one filter.
TEST_F(DocumentList, EachFilterAloneIsBoundAndBadNumbersAreRefused) {
    auto serie = document(400, {line("A1", "1", "10")});
    // A series made of a single quote is found only if the filter value is bound as a parameter;
    // pasted into the SQL text it would end the literal early and break the statement.
    serie->Set_SERIE(QStringLiteral("'"));
    const long conApice = save(*serie, day(1, 5), kCliente);               // '/00001
    const long primo = saved(400, day(1, 6), {line("A1", "1", "10")}, kCliente);  // 00002
    const long tardi = saved(400, day(2, 10), {line("A1", "1", "10")}, kCliente); // 00003
    const long dopo = saved(400, day(2, 11), {line("A1", "1", "10")}, 9);         // 00004
    const long fornitore = saved(410, day(2, 12), {line("A1", "1", "10")}, -kCliente); // 00005
    const long vecchio = saved(400, QDate(m_anno - 1, 6, 1), {line("A1", "1", "10")}, kCliente); // 00006
    // Moves the document to 23:30 of its day. An upper limit taken as midnight at the start of 10
    // February would lose it, while the "to date" case expects 00003 to be kept.
    sql(QStringLiteral("UPDATE DOCUMENTO SET DATA_DOCUMENTO = '%1-02-10 23:30:00' WHERE ID = %2").arg(m_anno).arg(tardi));
    sql("INSERT INTO POSTAZIONE (ID) VALUES ('CASSA1')");
    sql(QStringLiteral("UPDATE DOCUMENTO SET POSTAZIONE = 'CASSA1' WHERE ID = %1").arg(dopo));
    // Document 00004 references 00002. The association filter looks at the referenced side: 00002
    // is the only "associated" row, and 00004 still counts as not associated.
    sql(QStringLiteral("INSERT INTO DOC_REFERENZIA_DOCS (ID_DOCUMENTO, ID_DOCUMENTO_REF) VALUES (%1, %2)")
            .arg(dopo)
            .arg(primo));
    (void)conApice, (void)fornitore, (void)vecchio;

    // The series sorts down: the quote comes before the empty series.
    const QStringList all = {"'/00001", "00005", "00004", "00003", "00002"};
    // Filters given through setters go in "before", as a caller would pass them; those the user
    // works go in "set", on the visible widgets. Either may be empty. "all" leaves out 00006,
    // which is last year's, so only the case that clears the year finds it.
    struct Case {
        const char* name;
        std::function<void(CDlgListaDocumento&)> before; // before the window shows
        std::function<void(CDlgListaDocumento&)> set;    // on the shown window
        QStringList expected;
    } cases[] = {
        {"initial values", {}, {}, all},
        {"series with a quote", {}, [](CDlgListaDocumento& l) { l.m_editSerie->setText("'"); }, {"'/00001"}},
        {"number", {}, [](CDlgListaDocumento& l) { l.m_editNumero->setText("3"); }, {"00003"}},
        {"no year", {}, [](CDlgListaDocumento& l) { l.m_editAnno->clear(); }, all + QStringList{"00006"}},
        {"causal", {}, [](CDlgListaDocumento& l) { chooseData(l.m_comboCausale, 410); }, {"00005"}},
        {"subject as customer or supplier", [](CDlgListaDocumento& l) { l.SetIdAzienda(9); }, {}, {"00004"}},
        {"subject of both kinds", [](CDlgListaDocumento& l) { l.SetIdAzienda(kCliente); }, {},
         {"'/00001", "00005", "00003", "00002"}},
        {"workstation", [](CDlgListaDocumento& l) { l.SetPostazione("CASSA1"); }, {}, {"00004"}},
        {"every workstation", [](CDlgListaDocumento& l) { l.SetPostazione("CASSA1"); },
         [](CDlgListaDocumento& l) { chooseData(l.m_comboPostazione, 0), l.m_comboPostazione->setCurrentIndex(0),
                                     emit l.m_comboPostazione->activated(0); },
         all},
        {"from date", [&](CDlgListaDocumento& l) { l.SetDataDal(COleDateTime(m_anno, 2, 10, 0, 0, 0)); }, {},
         {"00005", "00004", "00003"}},
        {"to date keeps the whole upper day",
         [&](CDlgListaDocumento& l) { l.SetDataAl(COleDateTime(m_anno, 2, 10, 0, 0, 0)); }, {},
         {"'/00001", "00003", "00002"}},
        {"date picker checked by the user", {},
         [&](CDlgListaDocumento& l) {
             // The picker starts with no date, so giving it one also switches the filter on. With
             // 5 January as the upper day only the first document is left.
             l.m_ctrlDataAl->SetTime(COleDateTime(m_anno, 1, 5, 0, 0, 0));
         },
         {"'/00001"}},
        {"not associated", [](CDlgListaDocumento& l) { l.SetFiltroAssociazione(1); }, {},
         {"'/00001", "00005", "00004", "00003"}},
        {"associated", [](CDlgListaDocumento& l) { l.SetFiltroAssociazione(2); }, {}, {"00002"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty "before" is replaced by a do-nothing function, which also drops the one left by
        // the previous case.
        prepare = c.before ? c.before : [](CDlgListaDocumento&) {};
        auto list = open(4, eOperationList, {4});
        if (c.set)
            c.set(*list);
        // Cleared after opening, so the count below covers this search alone.
        m_boxes.Clear();
        list->m_btnRicerca->click();
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
        EXPECT_EQ(numbers(*list), c.expected);
    }

    // Number and year are whole numbers: anything else is told and the rows stay.
    prepare = [](CDlgListaDocumento&) {};
    auto list = open();
    list->m_btnRicerca->click();
    const struct {
        QLineEdit* edit;
        const char* text;
        const char* message;
    } bad[] = {
        {list->m_editNumero, "1 OR 1=1", "ATTENZIONE!\n\nIl numero del documento deve essere un numero intero."},
        {list->m_editAnno, "20a6", "ATTENZIONE!\n\nL'anno deve essere un numero intero."},
    };
    for (const auto& b : bad) {
        // Without the validator, the search's own check is the one that has to refuse the text.
        b.edit->setValidator(nullptr);
        b.edit->setText(QString::fromLatin1(b.text));
        m_boxes.Clear();
        list->m_btnRicerca->click();
        EXPECT_EQ(m_boxes.LastText().toStdString(), b.message);
        EXPECT_EQ(numbers(*list), all);
        // The field is restored so the next case meets only its own bad value. The year goes back
        // to the current one because an empty year is valid and means every year.
        b.edit->clear();
        if (b.edit == list->m_editAnno)
            b.edit->setText(QString::number(m_anno));
    }
}

// The open orders box has three states: hidden when the module has no order causal, visible but
// off until an order causal is chosen, and enabled after that.
TEST_F(DocumentList, OpenOrdersOnlyListsOrdersWithSomethingLeft) {
    // The test's own order causals only (not those a new database carries).
    sql("DELETE FROM CAUSALE WHERE ID IN (15, 106)");
    causal(500, "F_CLIENTE, F_ORDINE_DA_CLIENTE, F_STATO, F_NUOVO", "1, 1, 1, 1");
    member(500, 4);
    auto aperta = line("A1", "5", "10");
    // All 5 pieces are still to be delivered. The next order leaves this quantity unset and so
    // counts as having nothing left.
    aperta.Set_QUANTITA_DA_EVADERE(dec("5"));
    saved(500, day(1, 2), {aperta}, kCliente);                    // 00001 open
    saved(500, day(1, 3), {line("A1", "5", "10")}, kCliente);     // 00002 nothing left
    saved(400, day(1, 4), {line("A1", "5", "10")}, kCliente);     // 00003 invoice
    auto list = open();
    EXPECT_FALSE(list->m_checkOrdini->isHidden());
    EXPECT_FALSE(list->m_checkOrdini->isEnabled());
    chooseData(list->m_comboCausale, 400);
    EXPECT_FALSE(list->m_checkOrdini->isEnabled());
    chooseData(list->m_comboCausale, 500);
    ASSERT_TRUE(list->m_checkOrdini->isEnabled());
    list->m_checkOrdini->setChecked(true);
    list->m_btnRicerca->click();
    // 00003 is dropped by the chosen causal and 00002 by the box, so each of the two conditions is
    // needed to reach this result.
    EXPECT_EQ(numbers(*list), QStringList({"00001"}));
    // Back to every causal: the box is unchecked and off.
    chooseData(list->m_comboCausale, -1);
    EXPECT_FALSE(list->m_checkOrdini->isChecked());

    // A module without order causals hides it.
    auto moda = open(19, eOperationList, {4, 19});
    // Causal 420 is the one linked to module 19 and has no order flag. Module 4 in the allowed
    // list, with its order causal 500, must not bring the box back.
    EXPECT_TRUE(moda->m_checkOrdini->isHidden());
}

TEST_F(DocumentList, TheWorkstationColumnAndTheButtonsFollowModuleCausalAndRow) {
    saved(400, day(1, 10), {line("A1", "1", "10")}, kCliente);
    saved(410, day(1, 11), {line("A1", "1", "10")}, -kFornitore);
    member(400, 20);
    member(400, 21);
    for (int module : {4, 20, 21}) {
        SCOPED_TRACE(module);
        auto list = open(module, eOperationList, {4, 20, 21});
        list->m_btnRicerca->click();
        // The workstation column is expected on modules 20 and 21 and hidden on 4.
        EXPECT_EQ(list->List().GetColumnVisible(CDlgListaDocumento::ePostazione) != 0, module != 4);
    }

    using L = CDlgListaDocumento;
    // Gives one digit per button in the order insert, modify, show, delete: "1010" means insert
    // and show are on, modify and delete off.
    auto buttons = [](CDlgListaDocumento& l) {
        QString out;
        for (int id : {L::IDC_NEW, L::IDC_UPDATE, L::IDC_VIEW, L::IDC_DELETE})
            out += enabled(&l, id) ? u'1' : u'0';
        return out.toStdString();
    };
    // Modules that run documents enable the four; without them only "Mostra" is on.
    EXPECT_EQ(buttons(*open(4, eOperationList, {4})), "1111");
    EXPECT_EQ(buttons(*open(4, eOperationList, {33})), "0010");
    auto list = open();
    chooseData(list->m_comboCausale, 410);
    // With a causal chosen and no row, its own flags decide: 410 allows insert but neither modify
    // nor delete.
    EXPECT_EQ(buttons(*list), "1010");
    chooseData(list->m_comboCausale, -1);
    // Going back to every causal with no row selected leaves nothing to decide by, so all four go
    // off, unlike the "1111" of a list just opened.
    EXPECT_EQ(buttons(*list), "0000");
    list->m_btnRicerca->click();
    ASSERT_EQ(numbers(*list), QStringList({"00002", "00001"}));
    list->List().SelectItem(1, true);
    EXPECT_EQ(buttons(*list), "1111");
    // The earlier row is released first so that the state below comes from row 0 (causal 410)
    // alone.
    list->List().UnselectAllItems();
    list->List().SelectItem(0, true);
    EXPECT_EQ(buttons(*list), "1010");

    // A chooser keeps insert, modify and delete off whatever the row allows.
    prepare = [](CDlgListaDocumento& l) { l.EnableButtons(false); };
    auto chooser = open(4, eOperationMultiSelect, {4});
    EXPECT_EQ(buttons(*chooser), "0010");
    chooser->m_btnRicerca->click();
    chooser->List().SelectItem(1, true);
    // The same row of causal 400 gave "1111" in the plain list, so it is EnableButtons(false) that
    // holds the other three off here.
    EXPECT_EQ(buttons(*chooser), "0010");
}

TEST_F(DocumentList, ModifyRefreshesTheRowInPlaceAndDeleteRemovesIt) {
    // The registration is made through static calls, so it is undone at the end of the test to
    // keep it from reaching the next ones.
    CPannelliDocumento::Registra();
    const long primo = saved(400, day(1, 10), {line("A1", "1", "10")}, kCliente);
    saved(400, day(1, 11), {line("A1", "1", "10")}, kCliente);
    auto list = open();
    list->m_btnRicerca->click();
    ASSERT_EQ(numbers(*list), QStringList({"00002", "00001"}));
    list->List().SelectItem(1, true);
    // The document changes while its dialog is open (the dialog's own save is its tests').
    whenShown<CDlgDocumento>([&](CDlgDocumento* dlg) {
        // Changing the record behind the dialog proves that the list rereads it after IDOK: the 7
        // can come only from the database, not from the dialog's fields.
        sql(QStringLiteral("UPDATE DOCUMENTO SET NUMERO_COLLI = 7 WHERE ID = %1").arg(primo));
        dlg->done(IDOK);
    });
    // This click opens the dialog, so the hook that closes it has to be in place already.
    click(list.get(), CDlgListaDocumento::IDC_UPDATE);
    EXPECT_EQ(numbers(*list), QStringList({"00002", "00001"}));
    EXPECT_EQ(list->List().GetItemText(1, CDlgListaDocumento::eColli), "7");
    EXPECT_EQ(list->List().GetItemText(0, CDlgListaDocumento::eColli), "0");
    // The selection must survive the refresh: the delete below acts on this row without selecting
    // it again.
    EXPECT_TRUE(list->List().IsItemSelected(1));

    // Delete: No keeps the row, Yes removes it without a new search.
    m_boxes.Answer(IDNO);
    // The answer is queued before the click, because the question is asked while the click is
    // being handled.
    click(list.get(), CDlgListaDocumento::IDC_DELETE);
    EXPECT_EQ(list->List().GetItemCount(), 2);
    m_boxes.Answer(IDYES);
    click(list.get(), CDlgListaDocumento::IDC_DELETE);
    EXPECT_EQ(m_boxes.LastText(), "Eliminare il documento (FATTURA VENDITA) numero \"00001\" del \"10/01/" +
                                      QString::number(m_anno) + "\"?");
    EXPECT_EQ(numbers(*list), QStringList({"00002"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTO WHERE ID = %1").arg(primo)), QStringList({"0"}));
    CPannelliDocumento::Rimuovi();
}

TEST_F(DocumentList, ChoosesOneOrSeveralAndPrintsTheSelection) {
    const long a = saved(400, day(1, 10), {line("A1", "1", "10")}, kCliente);
    const long b = saved(400, day(1, 11), {line("A1", "1", "10")}, kCliente);
    const long c = saved(400, day(1, 12), {line("A1", "1", "10")}, 9);
    // The third document references the first. For kCliente this leaves only the second: the first
    // is already referenced and the third belongs to partner 9.
    sql(QStringLiteral("INSERT INTO DOC_REFERENZIA_DOCS (ID_DOCUMENTO, ID_DOCUMENTO_REF) VALUES (%1, %2)").arg(c).arg(a));
    (void)b;

    auto one = open(4, eOperationSelect);
    one->m_btnRicerca->click();
    // The newest number is on top, so row 1 of the three is 00002, the document b.
    one->List().SelectItem(1, true);
    click(one.get(), IDOK);
    EXPECT_EQ(one->GetId(), b);
    // The property comes back as an untyped pointer, so the cast must match the type of the stored
    // id, a long.
    EXPECT_EQ(*static_cast<long*>(one->GetVirtualProperty("idDocumento")), b);

    // The chooser of the associated documents: the partner's documents no other references,
    // several chosen in the list's order.
    CDlgListaDocumento::Registra();
    const auto* chooser = CDocumentWindowRegistry::GetDocumentChooser();
    ASSERT_NE(chooser, nullptr);
    QStringList listed;
    whenShown<CDlgListaDocumento>([&](CDlgListaDocumento* dlg) {
        dlg->m_btnRicerca->click();
        // The rows are copied out while the dialog is open, to be checked after the chooser has
        // returned.
        listed = numbers(*dlg);
        dlg->List().SelectAllItems();
        click(dlg, IDOK);
    });
    CDocumentWindowRegistry::SSceltaDocumenti call;
    call.parent = &m_host;
    call.database = &db();
    call.moduleCode = 4;
    call.idSocieta = kSocieta;
    call.idAzienda = kCliente;
    QList<long> ids;
    EXPECT_TRUE((*chooser)(call, ids));
    EXPECT_EQ(listed, QStringList({"00002"}));
    EXPECT_EQ(ids, QList<long>({b}));
    CDlgListaDocumento::Rimuovi();
    // Removing the registration clears the chooser too, so the pointer fetched above must not be
    // used from here on.
    EXPECT_EQ(CDocumentWindowRegistry::GetDocumentChooser(), nullptr);

    // Print: the selected documents go to the document printing, which asks how to print.
    auto list = open();
    list->m_btnRicerca->click();
    list->List().SelectItem(0, true);
    bool asked = false;
    whenShown<CSelezionaTipoStampaDocumento>([&](CSelezionaTipoStampaDocumento* dlg) {
        asked = true;
        // Rejecting the question ends the command there; the flag alone shows that the print
        // button got this far.
        dlg->reject();
    });
    click(list.get(), CDlgListaDocumento::IDC_PRINT);
    EXPECT_TRUE(asked);
}

TEST_F(DocumentList, TheCounterListOpensTheListOfTheModule) {
    CDlgListaDocumento::Registra();
    // The document management (8/30) is the search view's, not this list's.
    EXPECT_EQ(CDorvoShellRegistry::GetRequest(8, 30), nullptr);
    CDorvoShellCall call;
    call.parent = &m_host;
    call.database = &db();
    const auto* lista = CDorvoShellRegistry::GetList(86);
    ASSERT_NE(lista, nullptr);
    call.section = 14;
    call.operation = 86;
    call.moduleCode = 20;
    // The factory returns a raw pointer that the caller owns, hence the unique_ptr.
    std::unique_ptr<CDorvoListWindow> dlg((*lista)(call));
    ASSERT_NE(dlg, nullptr);
    // The cast relies on list 86 being built as a CDlgListaDocumento. Module 20 comes from the
    // call, which shows that the factory passes it on to the window.
    EXPECT_EQ(static_cast<CDlgListaDocumento*>(dlg.get())->GetIdModulo(), 20);
    CDlgListaDocumento::Rimuovi();
    EXPECT_EQ(CDorvoShellRegistry::GetList(86), nullptr);
}

} // namespace document_list_test
