// The price formulas' form and list and the dialog of their parameters, driven as a user
// does over a private database; message boxes answered by a responder.
#include "partners/tables/CDlgFormula.h"
#include "partners/tables/CDlgListaFormula.h"
#include "partners/tables/CDlgParametriFormula.h"

#include "PricingFixture.h"
#include "WhenShown.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "framework/dialogs/CDorvoWindowSupport.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/tests/ContextMenuDriver.h"
#include "platform/CRegistry.h"
#include "platform/LocaleService.h"
#include "platform/MessageBoxResponder.h"
#include "platform/widgets/CDialogItem.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Formulas : public PricingFixture {
protected:
    void SetUp() override {
        PricingFixture::SetUp();
        // Row 1 ships with the schema; the cases name it their own way.
        sql("UPDATE OR INSERT INTO TIPO_FORMULA (ID, DESCRIZIONE) VALUES (1, 'PREZZI') MATCHING (ID)");
        sql("INSERT INTO TIPO_FORMULA (ID, DESCRIZIONE) VALUES (2, 'COSTI')");
    }

    long formula(long id, const char* descrizione, const char* testo, long tipo) {
        db().ExecuteSQL("INSERT INTO FORMULA (ID, DESCRIZIONE, FORMULA, ID_TIPO_FORMULA) VALUES (?, ?, ?, ?)",
                        {qlonglong(id), QString(descrizione), QString(testo), qlonglong(tipo)});
        return id;
    }
    // "DESCRIZIONE|FORMULA|TIPO" of a formula, "none" when it is gone; a NULL type reads 0.
    QString stored(long id) {
        QSqlQuery q(db().Connection());
        q.prepare("SELECT DESCRIZIONE, FORMULA, COALESCE(ID_TIPO_FORMULA, 0) FROM FORMULA WHERE ID = ?");
        q.addBindValue(qlonglong(id));
        EXPECT_TRUE(q.exec());
        if (!q.next())
            return "none";
        return q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.value(2).toString();
    }
};

TEST_F(Formulas, TheFormStoresTheTypeItWasGivenAndTheTextInCapitals) {
    // A type no row holds: the first item shows, the type is stored as given (no type for 0).
    struct Case {
        long tipo;
        const char* shown;
        long stored;
    } cases[] = {{2, "COSTI", 2},
                 {0, "* Selezionare un tipo di formula *", 0},
                 {-1, "* Selezionare un tipo di formula *", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipo);
        CDlgFormula form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        form.SetTipoFormula(c.tipo);
        form.SetFormula("costo * 2");
        form.show();
        EXPECT_EQ(form.m_comboTipo->currentText(), QString(c.shown));
        EXPECT_FALSE(form.m_comboTipo->isEnabled()) << "locked by default";
        EXPECT_EQ(form.m_comboTipo->count(), 3);
        EXPECT_EQ(form.m_editFormula->text(), QString("COSTO * 2")) << "typed in capitals";
        form.m_editFormula->clear();
        QTest::keyClicks(form.m_editFormula, "costo * k");
        QTest::keyClicks(form.m_editDescrizione, "Doppio l'uno");
        form.OnOK();
        EXPECT_EQ(form.result(), IDOK) << m_boxes.LastText().toStdString();
        EXPECT_GT(form.GetId(), 0);
        EXPECT_EQ(stored(form.GetId()), QString("Doppio l'uno|COSTO * K|%1").arg(c.stored));
        EXPECT_EQ(form.GetFormula(), QString("COSTO * K"));
        EXPECT_EQ(form.GetDescrizione(), QString("Doppio l'uno"));
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();

    // A type that no row of TIPO_FORMULA holds shows the first item; the database refuses to
    // store it (its formulas must have a type it knows): the form says so and stays.
    CDlgFormula form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.SetTipoFormula(9);
    form.show();
    EXPECT_EQ(form.m_comboTipo->currentIndex(), 0);
    form.m_editDescrizione->setText("NOVE");
    form.m_editFormula->setText("9");
    form.OnOK();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(form.GetId(), -1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FORMULA WHERE DESCRIZIONE = 'NOVE'"), 0);
}

TEST_F(Formulas, EmptyFieldsAreRefusedAndAFormulaGoneIsSaid) {
    const struct {
        const char* descrizione;
        const char* testo;
        const char* message;
    } cases[] = {
        {"", "A", "ATTENZIONE!\n\nInserire un valore per il campo descrizione"},
        {"D", "", "ATTENZIONE!\n\nInserire un valore per il campo formula"},
    };
    for (const auto& c : cases) {
        CDlgFormula form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        form.show();
        form.m_editDescrizione->setText(c.descrizione);
        form.m_editFormula->setText(c.testo);
        form.OnOK();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(m_boxes.LastText(), QString(c.message));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM FORMULA"), 0);

    // Modified while another user deleted it: the form says so and keeps what was typed.
    formula(5, "VECCHIA", "A+B", 1);
    CDlgFormula form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetId(5);
    form.show();
    EXPECT_EQ(form.m_editDescrizione->text(), QString("VECCHIA"));
    EXPECT_EQ(form.m_comboTipo->currentText(), QString("PREZZI"));
    sql("DELETE FROM FORMULA WHERE ID = 5");
    form.m_editDescrizione->setText("NUOVA");
    form.OnOK();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(m_boxes.LastText().contains("non esiste più")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(form.m_editDescrizione->text(), QString("NUOVA"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM FORMULA"), 0);
}

TEST_F(Formulas, TheListFiltersByTypeInsertsCopiesAndDeletes) {
    formula(101, "B", "X*2", 1);
    formula(102, "A", "X*3", 1);
    formula(103, "ALTRO", "Y", 2);
    CDlgListaFormula list(nullptr, &db());
    list.SetTipoFormula(1);
    list.show();
    EXPECT_FALSE(list.m_comboTipo->isEnabled());
    EXPECT_EQ(column(RowsOf(&list), 0), QStringList({"A", "B"}));

    // Unlocked on a type no row holds: the first item and the formulas without a type.
    CDlgListaFormula all(nullptr, &db());
    all.SetTipoFormula(9);
    all.LockTipoFormula(false);
    all.show();
    EXPECT_TRUE(all.m_comboTipo->isEnabled());
    EXPECT_EQ(all.m_comboTipo->currentIndex(), 0);
    EXPECT_EQ(RowsOf(&all).GetItemCount(), 0);
    // A new formula from the first item gets no type (0).
    whenShown<CDlgFormula>([this](CDlgFormula* form) {
        EXPECT_EQ(form->m_comboTipo->currentIndex(), 0);
        form->m_editDescrizione->setText("SENZA");
        form->m_editFormula->setText("1");
        confirm(form);
    });
    click(&all, CDorvoListDialogCore::IDC_NEW);
    ASSERT_EQ(RowsOf(&all).GetItemCount(), 1);
    const long nuova = long(RowsOf(&all).GetItemData(0, 0));
    EXPECT_EQ(stored(nuova), QString("SENZA|1|0"));
    // The list does not follow the "Tipo" list until refreshed.
    all.m_comboTipo->setCurrentIndex(all.m_comboTipo->findText("COSTI"));
    EXPECT_EQ(column(RowsOf(&all), 0), QStringList({"SENZA"}));
    click(&all, CDorvoListDialogCore::IDC_REFRESH);
    EXPECT_EQ(column(RowsOf(&all), 0), QStringList({"ALTRO"}));

    // Copy: a new formula with the same text, first and selected.
    CDorvoListCtrl& rows = RowsOf(&list);
    rows.SelectItem(1, true);
    whenShown<CDlgFormula>([this](CDlgFormula* form) {
        EXPECT_EQ(form->m_editFormula->text(), QString("X*2"));
        form->m_editDescrizione->setText("B BIS");
        confirm(form);
    });
    withContextMenu(rows, [](QMenu* menu) { chooseCommand(menu, CDorvoListWindowSupport::eMenuCopy); });
    ASSERT_EQ(rows.GetItemCount(), 3);
    EXPECT_EQ(rows.GetItemText(0, 0), QString("B BIS"));
    EXPECT_TRUE(rows.IsItemSelected(0));
    EXPECT_EQ(stored(long(rows.GetItemData(0, 0))), QString("B BIS|X*2|1"));
    EXPECT_EQ(stored(101), QString("B|X*2|1"));

    // Delete asks; a formula an article uses stays and the message names the article.
    sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_FORMULA_PREZZO_VENDITA) VALUES ('ART''1', 'VITE', 102)");
    rows.UnselectAllItems();
    rows.SelectItem(1, true); // A
    m_boxes.Answer(IDYES);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(m_boxes.Requests().at(m_boxes.Count() - 2).text, QString("Eliminare la formula <A>?"));
    EXPECT_TRUE(m_boxes.LastText().contains("ART'1 - VITE")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(stored(102), QString("A|X*3|1"));
    EXPECT_EQ(rows.GetItemCount(), 3);
    // One already gone loses its row; No keeps everything.
    rows.UnselectAllItems();
    rows.SelectItem(2, true); // B
    sql("DELETE FROM FORMULA WHERE ID = 101");
    m_boxes.Answer(IDNO);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(rows.GetItemCount(), 3);
    m_boxes.Answer(IDYES);
    click(&list, CDorvoListDialogCore::IDC_DELETE);
    EXPECT_EQ(column(rows, 0), QStringList({"B BIS", "A"}));

    // Choosing gives the caller the formula.
    rows.UnselectAllItems();
    rows.SelectItem(1, true);
    click(&list, IDOK);
    EXPECT_EQ(list.GetId(), 102);
    EXPECT_EQ(list.GetDescrizione(), QString("A"));
    EXPECT_EQ(list.GetFormula(), QString("X*3"));
}

TEST_F(Formulas, ParametersAreRememberedPerUserAndSortedByName) {
    const QString key = QStringLiteral("Parametri\\");
    {
        CDlgParametriFormula::CParametri map{
            {"b", Decimal(1)}, {"A", Decimal(2)}, {"c", Decimal(3)}, {"ZETA", Decimal(4)}};
        CDlgParametriFormula dialog(nullptr, &db(), map);
        dialog.show();
        CDorvoListEditableCtrl& rows = *dialog.m_List;
        EXPECT_EQ(column(rows, 0), QStringList({"A", "b", "c", "ZETA"}));
        EXPECT_EQ(column(rows, 1), QStringList({"2", "1", "3", "4"}));
        // A value typed in the user's notation is kept with '.'; a text that is no number is refused.
        EXPECT_EQ(rows.EditItemText(1, 1, "1.5"), 1);
        EXPECT_EQ(rows.GetItemText(1, 1), QString("1.5"));
        rows.EditItemText(2, 1, "tre");
        EXPECT_EQ(rows.GetItemText(2, 1), QString("3"));
        EXPECT_TRUE(m_boxes.LastText().contains("non è un numero")) << m_boxes.LastText().toStdString();
        dialog.OnOK();
        EXPECT_EQ(dialog.result(), IDOK);
        EXPECT_EQ(map.value("b").ToString2(LOCALE_INVARIANT, false), QString("1.5"));
        EXPECT_EQ(map.size(), 4);
    }
    {
        // The remembered value beats the caller's; an empty remembered text falls back.
        CDorvoWindowSupport::StoreRegistryValueForClass("CDlgParametriFormula", key + "b", QString());
        CDlgParametriFormula::CParametri map{{"b", Decimal(9)}, {"A", Decimal(8)}, {"nuovo", Decimal(7)}};
        CDlgParametriFormula dialog(nullptr, &db(), map);
        dialog.show();
        EXPECT_EQ(column(*dialog.m_List, 1), QStringList({"2", "9", "7"}));
        dialog.OnOK();
        EXPECT_EQ(map.value("A"), Decimal(2));
    }
    {
        CDlgParametriFormula::CParametri none;
        CDlgParametriFormula dialog(nullptr, &db(), none);
        dialog.show();
        EXPECT_EQ(dialog.m_List->GetItemCount(), 0);
        dialog.OnOK();
        EXPECT_EQ(dialog.result(), IDOK);
        EXPECT_TRUE(none.isEmpty());
    }
}

} // namespace
