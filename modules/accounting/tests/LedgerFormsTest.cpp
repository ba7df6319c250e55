// The ledger account editor, the warehouse accounts configuration and the accounting causals.
#include "AccountingUiFixture.h"
#include "accounting/groupings/CDlgListaRaggruppamentoContoMastro.h"
#include "accounting/ledger/CDlgCausaleContabilita.h"
#include "accounting/ledger/CDlgConfigurazioneContiMagazzino.h"
#include "accounting/ledger/CDlgContoDiMastro.h"
#include "accounting/ledger/CDlgListaCausaleContabilita.h"
#include "accounting/ledger/CDlgListaContoDiMastro.h"

#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "controls/CExtComboBoxTree.h"
#include "framework/autowindows/CDorvoAutoComboBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>

namespace {

// Tests the ledger account editor, the warehouse account configuration and the accounting causals
// on a small set of accounts added to the base fixture. Account 1000 is a parent with
// classification and aggregate, 1001 has neither, 1010 is a sub-account of 1000, and 2000 belongs
// to chart 20, so that a window on chart 10 can be seen to leave it out. The tests set operation,
// chart and parent before show(), act through widgets or handlers, and then read the tables back.
// Testo and Scegli read and choose combo entries by their text, so the tests do not depend on
// entry positions.
class LedgerForms : public AccountingUi {
protected:
    // The base SetUp runs first because the accounts below refer to charts 10 and 20 and groupings
    // 101 and 200, which are not inserted here. Within the array, classifications, aggregate and
    // parent 1000 precede the rows that name them.
    void SetUp() override {
        AccountingUi::SetUp();
        const char* statements[] = {
            "INSERT INTO CLASSIFICAZIONE_CONTO_MASTRO (ID, DESCRIZIONE) VALUES (1, 'Attività')",
            "INSERT INTO CLASSIFICAZIONE_CONTO_MASTRO (ID, DESCRIZIONE) VALUES (2, 'Passività')",
            "INSERT INTO AGGREGATO_CONTO_MASTRO (ID, DESCRIZIONE) VALUES (1, 'Liquidità')",
            "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO, "
            "NATURA, "
            "ECCEDENZA, ID_CLASSIFICAZIONE, ID_AGGREGATO) VALUES (1000, '01.01', 'Cassa', 10, 101, 'P', 'D', "
            "1, 1)",
            "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO, "
            "NATURA, "
            "ECCEDENZA) VALUES (1001, '01.02', 'Banca', 10, 101, 'P', 'D')",
            "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO, "
            "NATURA, "
            "ECCEDENZA, ID_CONTO_PADRE) VALUES (1010, '01.01.01', 'Cassa sede', 10, 101, 'P', 'D', 1000)",
            "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO, "
            "NATURA, "
            "ECCEDENZA) VALUES (2000, '01.09', 'Cassa Beta', 20, 200, 'P', 'D')",
        };
        for (const char* statement : statements)
            sql(statement);
    }
    // With no current selection it returns an empty text instead of asking the combo for the entry
    // at CB_ERR.
    static QString Testo(CExtComboBox* combo) {
        QString text;
        if (combo->GetCurSel() != CB_ERR)
            combo->GetLBText(combo->GetCurSel(), text);
        return text;
    }
    // Searches the whole list for the exact text, then emits activated by hand, since selecting in
    // code does not count as a choice by the user. Without the signal the form would not react to
    // the new entry.
    static void Scegli(CExtComboBox* combo, const QString& text) {
        combo->SetCurSel(combo->FindStringExact(-1, text));
        emit combo->activated(combo->GetCurSel());
    }
};

// --- Account editor ------------------------------------------------------------------------

TEST_F(LedgerForms, ANewSubAccountTakesItsParentsValuesLockedAndNoParentClearsThem) {
    // The parent is given before show(), so the form opens with the values of account 1000 already
    // in place: prefix 01.01, P shown as PATRIMONIALE, D as DARE, and classification and aggregate
    // by their names.
    CDlgContoDiMastro form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.SetIdPianoDeiConti(kAlfa2026);
    form.SetIdRaggruppamento(101);
    form.SetIdContoPadre(1000);
    form.show();
    EXPECT_EQ(form.m_editPrefisso->text(), "01.01");
    EXPECT_EQ(Testo(form.m_comboNatura), "PATRIMONIALE");
    EXPECT_EQ(Testo(form.m_comboEccedenza), "DARE");
    EXPECT_EQ(Testo(form.m_comboClassificazione), "Attività");
    EXPECT_EQ(Testo(form.m_comboAggregato), "Liquidità");
    EXPECT_EQ(form.m_selRaggruppamento.GetID(), 101);
    // The list type is spelled out because the elements are pointers to different widget classes,
    // from which a plain braced list could not deduce one common type.
    for (QWidget* w : std::initializer_list<QWidget*>{
             form.m_comboNatura, form.m_comboEccedenza, form.m_comboClassificazione, form.m_comboAggregato,
             form.m_btnClassificazione, form.m_btnNoAggregato, form.m_selContoPadre.GetComboBox(),
             form.m_selRaggruppamento.GetComboBox()})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(form.IsModoSottoconto());

    // Only the suffix is typed: prefix 01.01 and suffix 02 are stored as 01.01.02. Nature, excess,
    // classification, aggregate and grouping in the row below come from the parent.
    form.m_editSuffisso->setText("02");
    form.m_editDenominazione->setText("Cassa filiale");
    click(&form, IDOK);
    ASSERT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT CODICE, NATURA, ECCEDENZA, ID_CLASSIFICAZIONE, ID_AGGREGATO, "
                                  "ID_CONTO_PADRE, ID_RAGGRUPPAMENTO FROM CONTO_DI_MASTRO WHERE ID = %1")
                       .arg(form.GetId())),
              QStringList({"01.01.02|P|D|1|1|1000|101"}));

    // "*** Nessun conto ***": nothing inherited any more.
    CDlgContoDiMastro libero(nullptr, &db());
    libero.SetOperation(eOperationInsert);
    libero.SetIdPianoDeiConti(kAlfa2026);
    libero.SetIdRaggruppamento(101);
    libero.SetIdContoPadre(1000);
    // Called before show(): the first form, which does not call it, opens with its parent combo
    // disabled.
    libero.LockContoPadre(0);
    libero.show();
    libero.m_selContoPadre.SetID(-1);
    libero.m_selContoPadre.Select();
    // The parent is changed in code, so the handler that reacts to the change is called
    // explicitly, with -1 for no parent.
    libero.OnSelchangeContoPadre(-1);
    EXPECT_EQ(libero.m_editPrefisso->text(), "");
    // Nature and excess go back to no selection at all, while classification and aggregate go to
    // entry 0 of their lists. Testing all four against CB_ERR would be wrong.
    EXPECT_EQ(libero.m_comboNatura->GetCurSel(), CB_ERR);
    EXPECT_EQ(libero.m_comboEccedenza->GetCurSel(), CB_ERR);
    EXPECT_EQ(libero.m_comboClassificazione->GetCurSel(), 0);
    EXPECT_EQ(libero.m_comboAggregato->GetCurSel(), 0);
    EXPECT_TRUE(libero.m_comboNatura->isEnabled());
    EXPECT_FALSE(libero.IsModoSottoconto());
}

// Walks one insert form through its checks. Each step repairs what the previous message complained
// about, so the next OK gets one check further; a reordered check in the form breaks the sequence
// here.
TEST_F(LedgerForms, TheChecksComeInOrderAndGenericNatureIsStoredAsOneBlank) {
    sql("INSERT INTO RAGGRUPPAMENTO_CONTO_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI) VALUES "
        "(102, '', "
        "'Senza codice', 10)");
    CDlgContoDiMastro form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.SetIdPianoDeiConti(kAlfa2026);
    form.LockRaggruppamento(0);
    form.LockContoPadre(0);
    form.show();
    // focus is the widget expected to have the focus after the message, dropped the combo expected
    // to be open. A null pointer means that the step does not check it.
    const struct {
        std::function<void()> fill;
        const char* message;
        QWidget* focus;
        CExtComboBox* dropped;
    } steps[] = {
        {[] {}, "Selezionare il raggruppamento.", nullptr, nullptr},
        {[&] {
             form.m_selRaggruppamento.SetID(102);
             form.m_selRaggruppamento.Select();
             form.OnSelchangeRaggruppamento(102);
         },
         "Inserire il codice.", form.m_editSuffisso, nullptr},
        {[&] { form.m_editSuffisso->setText("X"); }, "Selezionare la natura.", nullptr, form.m_comboNatura},
        {[&] { Scegli(form.m_comboNatura, "GENERICO"); }, "Selezionare l'eccedenza.", nullptr,
         form.m_comboEccedenza},
        {[&] { Scegli(form.m_comboEccedenza, "DARE/AVERE"); }, "Inserire la denominazione.",
         form.m_editDenominazione, nullptr},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.message);
        step.fill();
        // Cleared after fill(), so the single message counted below comes from the click on OK and
        // not from filling the fields.
        m_boxes.Clear();
        click(&form, IDOK);
        ASSERT_EQ(m_boxes.Count(), 1);
        EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8(step.message));
        EXPECT_TRUE(form.isVisible());
        if (step.focus) {
            EXPECT_EQ(form.focusWidget(), step.focus);
        }
        if (step.dropped) {
            EXPECT_TRUE(step.dropped->GetDroppedState());
            // The list is closed again so that it does not stay open over the next step's click.
            step.dropped->ShowDropDown(FALSE);
        }
    }
    form.m_editDenominazione->setText("Varie");
    m_boxes.Clear();
    click(&form, IDOK);
    ASSERT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // The brackets make blanks visible: "[ ]" shows that GENERICO is stored as one space, not as
    // NULL or an empty text. "[.X]" shows that the dot is written before the typed suffix even
    // with nothing in front of it. DARE/AVERE becomes DA.
    EXPECT_EQ(rows(QStringLiteral("SELECT '[' || CODICE || ']', '[' || NATURA || ']', ECCEDENZA FROM "
                                  "CONTO_DI_MASTRO WHERE ID = %1")
                       .arg(form.GetId())),
              QStringList({"[.X]|[ ]|DA"}));
}

TEST_F(LedgerForms, ACancelledClassificationListKeepsTheChosenOne) {
    // Account 1001 has no classification in the table, so the chosen Passività exists only in the
    // form. If cancelling the list reloaded the stored value, the choice would be lost.
    CDlgContoDiMastro form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetId(1001);
    form.show();
    Scegli(form.m_comboClassificazione, "Passività");
    // Registered before the click that opens the list; reject() closes it, so click() can return.
    whenShown<CDlgListaClassificazioneContoMastro>(
        [](CDlgListaClassificazioneContoMastro* list) { list->reject(); });
    form.m_btnClassificazione->click();
    EXPECT_EQ(Testo(form.m_comboClassificazione), "Passività");
    form.m_btnNoAggregato->click();
    click(&form, IDOK);
    ASSERT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // rows() writes NULL as "<null>", which keeps it apart from an empty text. The aggregate must
    // be NULL after the "no aggregate" button, and the classification 2, the id of Passività.
    EXPECT_EQ(rows("SELECT ID_CLASSIFICAZIONE, ID_AGGREGATO, CODICE FROM CONTO_DI_MASTRO WHERE ID = 1001"),
              QStringList({"2|<null>|01.02"}));
}

// --- Warehouse accounts ----------------------------------------------------------------------

TEST_F(LedgerForms, EveryWarehouseAccountIsListedAndOkStoresAllOfThemOrNone) {
    // The chart maps four of the six warehouse accounts.
    for (int w = 1; w <= 4; ++w)
        sql(QStringLiteral("INSERT INTO CONTO_MAGAZZINO_MASTRO (ID_CONTO_MAGAZZINO, ID_CONTO_DI_MASTRO, "
                           "ID_PIANO_DEI_CONTI) VALUES (%1, 1000, 10)")
                .arg(w));
    CDlgConfigurazioneContiMagazzino dialog(nullptr, &db());
    dialog.SetIdPianoDeiConti(kAlfa2026);
    dialog.show();
    CDorvoListEditableCtrl& list = *dialog.m_List;
    // The rows are in order of name, not of id. The four mapped accounts show Cassa and the other
    // two an empty cell, so a warehouse account without a mapping row is still listed.
    EXPECT_EQ(column(list, 0), QStringList({"Acquisti merci", "Clienti", "Fornitori", "IVA su acquisti",
                                            "IVA su vendite", "Vendite merci"}));
    EXPECT_EQ(column(list, 1), QStringList({"Cassa", "Cassa", "Cassa", "", "", "Cassa"}));

    // A failure leaves every row as it was.
    list.SetItemText(3, 1, "Banca");
    // A cell has two parts: the text is what the user sees, the item data is the account id. The
    // test sets both, as a choice in the cell would need to.
    list.SetItemData(3, 1, 1001);
    list.SetItemText(5, 1, "Sparito");
    list.SetItemData(5, 1, 99999);
    click(&dialog, IDOK);
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTO_MAGAZZINO_MASTRO WHERE ID_PIANO_DEI_CONTI = 10"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTO_MAGAZZINO_MASTRO WHERE ID_CONTO_DI_MASTRO = 1000"), 4);

    // Cleared: NULL; missing rows: made.
    list.SetItemText(5, 1, "Banca");
    list.SetItemData(5, 1, 1001);
    // Only the text is emptied here, with no new item data, and that is enough for the row to be
    // stored without an account.
    list.SetItemText(1, 1, "");
    m_boxes.Clear();
    click(&dialog, IDOK);
    ASSERT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // COALESCE turns NULL into 0. Row 5, Vendite merci, is warehouse account 2 and now has 1001;
    // row 1, Clienti, is 3 and was cleared; row 3, IVA su acquisti, is 5 and was created with
    // 1001; row 4 is 6 and was created empty. Accounts 1 and 4 keep 1000.
    EXPECT_EQ(
        rows("SELECT ID_CONTO_MAGAZZINO, COALESCE(ID_CONTO_DI_MASTRO, 0) FROM CONTO_MAGAZZINO_MASTRO WHERE "
             "ID_PIANO_DEI_CONTI = 10 ORDER BY 1"),
        QStringList({"1|1000", "2|1001", "3|0", "4|1000", "5|1001", "6|0"}));
}

// The data defeats a lookup by name: two top-level accounts are called Cassa (1000 and 1100), and
// one name contains a backslash, which a path of names could take for a separator.
TEST_F(LedgerForms, TheTreeComboPutsEachAccountUnderItsParentById) {
    const char* statements[] = {
        "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO) "
        "VALUES "
        "(1100, '02.01', 'Cassa', 10, 100)",
        "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO, "
        "ID_CONTO_PADRE) VALUES (1101, '02.01.01', 'Cassa debiti', 10, 100, 1100)",
        "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO) "
        "VALUES "
        "(1200, '01.03', 'Soci\\Quote', 10, 101)",
        "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO, "
        "ID_CONTO_PADRE) VALUES (1201, '01.03.01', 'Socio A', 10, 101, 1200)",
    };
    for (const char* statement : statements)
        sql(statement);
    CExtComboBoxTree tree;
    ASSERT_TRUE(CDlgConfigurazioneContiMagazzino::RiempiAlbero(&db(), kAlfa2026, kAlfa, tree));
    auto& t = tree.GetTreeCtrl();
    // Returns the account id of the parent node, or 0 for a top-level account. A missing item is
    // reported with its id through EXPECT_NE.
    auto parentOf = [&](DWORD id) -> long {
        const CExtComboBoxTree::HTREEITEM item = tree.FindItemData(0, id);
        EXPECT_NE(item, CB_ERR) << id;
        const CExtComboBoxTree::HTREEITEM parent = t.GetParentItem(item);
        return parent ? long(t.GetFolder(parent)->m_data) : 0;
    };
    // The telling pair is 1101 under 1100 and 1010 under 1000: both parents are named Cassa, so
    // only the ids tell them apart.
    const struct {
        DWORD id;
        long parent;
    } cases[] = {{1000, 0}, {1001, 0}, {1010, 1000}, {1100, 0}, {1101, 1100}, {1200, 0}, {1201, 1200}};
    for (const auto& c : cases)
        EXPECT_EQ(parentOf(c.id), c.parent) << c.id;
    EXPECT_EQ(t.GetItemText(tree.FindItemData(0, 1200)), "Soci\\Quote");
    // Account 2000 belongs to chart 20, so it must not be found in a tree filled for chart 10.
    EXPECT_EQ(tree.FindItemData(0, 2000), CB_ERR) << "another chart's account";
}

TEST_F(LedgerForms, ACompanyChangeShowsThatCompanysCurrentChart) {
    // Maps warehouse account 1, the first row of the list by name, to account 2000 of chart 20.
    // That is why cell (0, 1) reads Cassa Beta after the change of company.
    sql("INSERT INTO CONTO_MAGAZZINO_MASTRO (ID_CONTO_MAGAZZINO, ID_CONTO_DI_MASTRO, ID_PIANO_DEI_CONTI) "
        "VALUES "
        "(1, 2000, 20)");
    CDlgConfigurazioneContiMagazzino dialog(nullptr, &db());
    // No chart is given, so the dialog itself starts on chart 10, Alfa's chart for 2026.
    dialog.show();
    EXPECT_EQ(dialog.m_selPianoDeiConti.GetID(), kAlfa2026);
    Scegli(dialog.m_comboSocieta, "Beta");
    EXPECT_EQ(dialog.m_selPianoDeiConti.GetID(), kBeta2026);
    EXPECT_EQ(dialog.m_List->GetItemText(0, 1), "Cassa Beta");
}

// --- Accounting causals -----------------------------------------------------------------------

TEST_F(LedgerForms, ACausalsLinesOfferAndAcceptOnlyItsChartsAccounts) {
    CDlgCausaleContabilita form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.SetIdSocieta(kAlfa);
    form.SetIdPianoDeiConti(kAlfa2026);
    form.show();
    // Stands in for the cell editor: the handler that runs when editing starts in column 1 is
    // called directly and fills this combo.
    CExtComboBox combo;
    NMLVDISPINFO info;
    info.item.iItem = 0;
    info.item.iSubItem = 1;
    // The pointer is converted to QWidget* before it becomes an integer, so lParam carries the
    // address of the widget base, whatever the layout of the combo class.
    info.item.lParam = reinterpret_cast<LPARAM>(static_cast<QWidget*>(&combo));
    EXPECT_EQ(form.OnListBeginLabelEdit(form.m_List, info), 0);
    QStringList offered;
    for (int i = 0; i < combo.GetCount(); ++i)
        offered << combo.GetItemText(i, 0) + "|" + combo.GetItemText(i, 1);
    // The order is by name, Banca before Cassa. The sub-account 1010 and account 2000 of the other
    // chart are left out.
    EXPECT_EQ(offered, QStringList({"01.02|Banca", "01.01|Cassa"})) << "no sub-account, no other chart";

    CDorvoListEditableCtrl& list = *form.m_List;
    const int row = list.InsertItem(0, QString());
    // Code 01.09 does exist, but on chart 20, so for this causal it counts as unknown and both
    // cells stay empty. The return value is 1 here and also for the accepted code below, so it
    // does not tell success; the message and the cells do.
    EXPECT_EQ(list.EditItemText(row, 0, "01.09"), 1);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!!\n\nIl conto specificato non esiste.");
    EXPECT_EQ(list.GetItemText(row, 0), "");
    EXPECT_EQ(list.GetItemText(row, 1), "");
    // A quote in the code is only a character.
    m_boxes.Clear();
    // A quote would end a text literal in SQL. The ordinary "does not exist" message shows that
    // the lookup ran and found nothing, instead of failing on the statement.
    list.EditItemText(row, 0, "01'01");
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!!\n\nIl conto specificato non esiste.");

    // A sub-account is not offered by the combo but is accepted when its code is typed. Column 1
    // then shows code and name, and its item data holds the account id 1010 that gets stored.
    EXPECT_EQ(list.EditItemText(row, 0, "01.01.01"), 1);
    EXPECT_EQ(list.GetItemText(row, 1), "01.01.01 Cassa sede");
    EXPECT_EQ(list.GetItemData(row, 1), 1010u);
    list.InsertItem(1, QString()); // a line left without an account
    form.m_editCodice->setText("IN");
    form.m_editDescrizione->setText("Incasso");
    m_boxes.Clear();
    click(&form, IDOK);
    ASSERT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // The join gives one row for each stored line, so a single row proves that the line without an
    // account was left out and did not block the save.
    EXPECT_EQ(rows(QStringLiteral(
                       "SELECT C.CODICE, C.ID_PIANO_DEI_CONTI, X.ID_CONTO_MASTRO FROM CAUSALE_CONTABILITA "
                       "C JOIN CAUSALE_CONTABILITA_CONTOMASTRO X ON X.ID_CAUSALE_CONTABILITA = C.ID "
                       "WHERE C.ID = %1")
                       .arg(form.GetId())),
              QStringList({"IN|10|1010"}));

    CDlgCausaleContabilita modifica(nullptr, &db());
    modifica.SetOperation(eOperationModify);
    modifica.SetId(form.GetId());
    modifica.show();
    EXPECT_TRUE(modifica.m_editCodice->isReadOnly());
    EXPECT_FALSE(modifica.m_selPianoDeiConti.GetComboBox()->isEnabled());
    EXPECT_EQ(modifica.m_List->GetItemText(0, 0), "01.01.01");

    // "Gestione conti di mastro": the ledger-account window on the causal's chart.
    long radice = -1;
    // The root of the ledger window's tree carries the chart id, which tells on which chart it was
    // opened. reject() then closes the window so that the click returns.
    whenShown<CDlgListaContoDiMastro>([&radice](CDlgListaContoDiMastro* conti) {
        radice = long(conti->m_tree->GetItemId(conti->m_tree->GetRootItem()));
        conti->reject();
    });
    modifica.m_btnGestioneConti->click();
    EXPECT_EQ(radice, kAlfa2026);
}

// F6 has three outcomes, tested in turn on one line: nothing selected gives a message, No keeps
// the line, Yes removes it.
TEST_F(LedgerForms, F2AddsALineAndF6DeletesTheSelectedOnesAfterAsking) {
    CDlgCausaleContabilita form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.SetIdSocieta(kAlfa);
    form.SetIdPianoDeiConti(kAlfa2026);
    form.show();
    CDorvoListEditableCtrl& list = *form.m_List;
    QTest::keyClick(&form, Qt::Key_F2);
    // Lets events posted by the key press run before the line is counted and its selection
    // checked.
    QApplication::processEvents();
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_TRUE(list.IsItemSelected(0));
    QApplication::processEvents();
    // The new line is selected by F2, so the selection has to be cleared to reach the message for
    // an empty one.
    list.UnselectAllItems();
    QTest::keyClick(&form, Qt::Key_F6);
    EXPECT_EQ(m_boxes.LastText(), "Selezionare almeno un elemento della lista.");
    list.SelectItem(0, true);
    m_boxes.Answer(IDNO);
    QTest::keyClick(&form, Qt::Key_F6);
    EXPECT_EQ(m_boxes.LastText(), "Sicuri di voler eliminare gli elementi selezionati?");
    EXPECT_EQ(list.GetItemCount(), 1);
    m_boxes.Answer(IDYES);
    QTest::keyClick(&form, Qt::Key_F6);
    EXPECT_EQ(list.GetItemCount(), 0);
}

// One causal exists on each of two charts, 901 on chart 10 and 902 on chart 20, so the list shows
// whether it keeps to the selected chart.
TEST_F(LedgerForms, ANewCausalIsTheLastRowAndSelected) {
    sql("INSERT INTO CAUSALE_CONTABILITA (ID, CODICE, DESCRIZIONE, ID_PIANO_DEI_CONTI) VALUES (901, '9', "
        "'Zeta', 10)");
    sql("INSERT INTO CAUSALE_CONTABILITA (ID, CODICE, DESCRIZIONE, ID_PIANO_DEI_CONTI) VALUES (902, '8', "
        "'Beta', 20)");
    CDlgListaCausaleContabilita list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    EXPECT_EQ(list.m_selPianoDeiConti.GetID(), kAlfa2026);
    EXPECT_EQ(column(list.GetList(), 1), QStringList({"Zeta"}));
    long piano = -1;
    whenShown<CDlgCausaleContabilita>([&piano](CDlgCausaleContabilita* form) {
        piano = form->m_selPianoDeiConti.GetID();
        // Code 1 and "Acquisto" would both sort before 9 and "Zeta", so the last place can only
        // come from appending the new row.
        form->m_editCodice->setText("1");
        form->m_editDescrizione->setText("Acquisto");
        form->OnOK();
        // If OK was refused the form is still open and OnEventNew would not return. Closing it
        // lets the test go on to the message count, which then reports the reason.
        if (form->isVisible())
            form->reject();
    });
    list.OnEventNew();
    ASSERT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(piano, kAlfa2026);
    EXPECT_EQ(column(list.GetList(), 1), QStringList({"Zeta", "Acquisto"}));
    EXPECT_EQ(list.GetListSelectedItem(), 1);
    EXPECT_EQ(list.GetListNextSelectedItem(1), -1);

    // Changing company reloads the list from chart 20, so the two causals of chart 10 disappear
    // and 902 remains.
    Scegli(list.m_comboSocieta, "Beta");
    EXPECT_EQ(list.m_selPianoDeiConti.GetID(), kBeta2026);
    EXPECT_EQ(column(list.GetList(), 1), QStringList({"Beta"}));
}

} // namespace
