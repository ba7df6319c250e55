// Groupings of a chart, classifications and aggregates of ledger accounts: their editors and
// lists.
#include "AccountingUiFixture.h"
#include "accounting/groupings/CDlgListaRaggruppamentoContoMastro.h"
#include "accounting/groupings/CDlgRaggruppamentoContoMastro.h"

#include "controls/CExtComboBox.h"
#include "framework/autowindows/CDorvoAutoComboBox.h"

#include <QLineEdit>

namespace {

// Drives the editors and lists of groupings, classifications and aggregates, and compares what the
// windows show with what the tables hold. Righe flattens a list into "id|cell|cell" strings, so
// one comparison checks ids, texts and row order, while Seleziona picks a row by id whatever its
// position. A command that opens a form is preceded by a whenShown handler that fills and closes
// it, and one that asks for confirmation by an answer given to m_boxes. Rows are also changed
// directly through SQL behind an open window, to play the part of another workstation.
QStringList Righe(CListaContabilita& list) {
    QStringList out;
    CDorvoListCtrl& l = list.GetList();
    for (int r = 0; r < l.GetItemCount(); ++r) {
        QStringList cells{QString::number(long(l.GetItemData(r, 0)))};
        for (int c = 0; c < l.GetColumnCount(); ++c)
            cells << l.GetItemText(r, c);
        out << cells.join('|');
    }
    return out;
}

// Clears the selection first, so the row with this id ends up selected alone. An id that is not in
// the list leaves nothing selected and raises no failure here, so a wrong id shows up only in the
// checks that follow the command.
void Seleziona(CListaContabilita& list, long id) {
    list.GetList().UnselectAllItems();
    for (int r = 0; r < list.GetList().GetItemCount(); ++r)
        if (long(list.GetList().GetItemData(r, 0)) == id)
            list.GetList().SelectItem(r, true);
}

using Groupings = AccountingUi;

// Goes through insert, then modify and view, then a save after an attempted chart change, and last
// a save of a row that has vanished. Each stage uses a form of its own, because operation and id
// are set before show().
TEST_F(Groupings, TheCodeIsTypedOnInsertAndTheChartNeverChangesOnModify) {
    {
        CDlgRaggruppamentoContoMastro form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        form.m_selPianoDeiConti.SetID(kAlfa2026);
        form.show();
        EXPECT_FALSE(form.m_editCodice->isReadOnly());
        EXPECT_TRUE(form.m_selPianoDeiConti.GetComboBox()->isEnabled());
        EXPECT_EQ(form.m_selPianoDeiConti.GetSelectedLBText(1), "Alfa 2026");
        form.m_editCodice->setText("03");
        form.m_editDenominazione->setText("Costi");
        click(&form, IDOK);
        // Stops the test if the insert was refused: the query below needs the id that form.GetId()
        // holds after a successful save.
        ASSERT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
        EXPECT_EQ(
            rows(QStringLiteral(
                     "SELECT CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI FROM RAGGRUPPAMENTO_CONTO_MASTRO "
                     "WHERE ID = %1")
                     .arg(form.GetId())),
            QStringList{"03|Costi|10"});
    }
    // Modify and view share the same locks: the code is read-only and the chart combo disabled,
    // while on insert both are open.
    for (EDorvoWindowOperation operation : {eOperationModify, eOperationView}) {
        CDlgRaggruppamentoContoMastro form(nullptr, &db());
        form.SetOperation(operation);
        form.SetId(100);
        form.show();
        EXPECT_TRUE(form.m_editCodice->isReadOnly());
        EXPECT_EQ(form.m_editCodice->text(), "02");
        EXPECT_EQ(form.m_selPianoDeiConti.GetID(), kAlfa2026);
        EXPECT_FALSE(form.m_selPianoDeiConti.GetComboBox()->isEnabled());
    }
    CDlgRaggruppamentoContoMastro form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetId(100);
    form.show();
    form.m_editDenominazione->setText("Debiti");
    // The combo is disabled for the user, so the test changes the chart in code. The save must
    // ignore it: the row ends as "02|Debiti|10", with the new name but still on chart 10.
    form.m_selPianoDeiConti.SetID(kAlfa2025);
    form.m_selPianoDeiConti.Select();
    click(&form, IDOK);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI FROM RAGGRUPPAMENTO_CONTO_MASTRO WHERE "
                   "ID = 100"),
              QStringList{"02|Debiti|10"});

    CDlgRaggruppamentoContoMastro sparito(nullptr, &db());
    sparito.SetOperation(eOperationModify);
    sparito.SetId(101);
    sparito.show();
    // The row is deleted after show(), so the form has already opened on it and the loss is
    // noticed at OK. Deleting it earlier would test the opening of the form instead.
    sql("DELETE FROM RAGGRUPPAMENTO_CONTO_MASTRO WHERE ID = 101");
    click(&sparito, IDOK);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nIl raggruppamento che si sta tentando di modificare non è "
                                  "più presente nella base dati.");
    EXPECT_TRUE(sparito.isVisible());
}

TEST_F(Groupings, TheListShowsTheGroupingsOfTheChosenChart) {
    // No chart is given before show(), so the selector stays at -1 and the list is empty instead
    // of mixing the groupings of several charts.
    CDlgListaRaggruppamentoContoMastro senza(nullptr, &db());
    senza.SetOperation(eOperationList);
    senza.show();
    EXPECT_EQ(senza.m_selPianoDeiConti.GetID(), -1);
    EXPECT_TRUE(Righe(senza).isEmpty()) << "no chart, no rows";

    CDlgListaRaggruppamentoContoMastro list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.SetIdPianoDeiConti(kAlfa2026);
    list.show();
    // The rows come in order of code, not of id: 101 has code 01 and precedes 100, which has code
    // 02.
    EXPECT_EQ(Righe(list), QStringList({"101|01|Attivo", "100|02|Passivo"}));

    // New: on the list's chart, appended last and selected alone.
    long piano = -2;
    // The handler has to be in place before OnEventNew opens the form. piano starts at -2, which
    // differs from the -1 of a selector without a chart, so a handler that never ran can be told
    // from a form without a chart.
    whenShown<CDlgRaggruppamentoContoMastro>([&piano](CDlgRaggruppamentoContoMastro* form) {
        piano = form->m_selPianoDeiConti.GetID();
        // Code 00 would sort before 01 and 02, and "Aaa" before the other names. Finding the row
        // last therefore shows that it was appended and the list not sorted again.
        form->m_editCodice->setText("00");
        form->m_editDenominazione->setText("Aaa");
        form->OnOK();
    });
    // An old row is selected beforehand, so the checks on index 2 and on the next selected item
    // also prove that the new row replaced that selection instead of joining it.
    Seleziona(list, 101);
    list.OnEventNew();
    EXPECT_EQ(piano, kAlfa2026);
    ASSERT_EQ(list.GetList().GetItemCount(), 3);
    EXPECT_TRUE(Righe(list).last().endsWith("|00|Aaa"));
    EXPECT_EQ(list.GetListSelectedItem(), 2);
    EXPECT_EQ(list.GetListNextSelectedItem(2), -1);

    // A row deleted meanwhile.
    sql("DELETE FROM RAGGRUPPAMENTO_CONTO_MASTRO WHERE ID = 100");
    m_boxes.Answer(IDYES);
    // The list has not been reloaded, so row 100 can still be selected although the table no
    // longer has it.
    Seleziona(list, 100);
    list.OnEventDelete();
    EXPECT_EQ(m_boxes.LastText(), "Impossibile eseguire l'eliminazione: elemento non trovato");
    m_boxes.Answer(IDYES);
    Seleziona(list, 101);
    list.OnEventDelete();
    EXPECT_EQ(count("SELECT COUNT(*) FROM RAGGRUPPAMENTO_CONTO_MASTRO WHERE ID = 101"), 0);

    // Another company: its current chart and that chart's groupings.
    list.m_comboSocieta->setCurrentIndex(list.m_comboSocieta->FindStringExact(-1, QStringLiteral("Beta")));
    // In Qt, setCurrentIndex does not emit activated, which stands for a choice by the user.
    // Without this line the company change would not reach code that listens to that signal.
    emit list.m_comboSocieta->activated(list.m_comboSocieta->currentIndex());
    EXPECT_EQ(list.m_selPianoDeiConti.GetID(), kBeta2026);
    EXPECT_EQ(Righe(list), QStringList({"200|01|Beta attivo"}));
    list.GetList().SelectItem(0, true);
    list.OnEventSelect();
    EXPECT_EQ(list.GetId(), 200);
}

// Runs one sequence on both kinds of record through their common list and form bases. The kinds
// differ in the table, the list class and the subject, with its article, that opens the "no longer
// present" message.
TEST_F(Groupings, ClassificationsAndAggregates) {
    const struct {
        const char* table;
        std::function<CDlgListaDescrizioneContoMastro*()> make;
        const char* sparito;
    } kinds[] = {
        {"CLASSIFICAZIONE_CONTO_MASTRO",
         [this] { return new CDlgListaClassificazioneContoMastro(nullptr, &db()); }, "La classificazione"},
        {"AGGREGATO_CONTO_MASTRO", [this] { return new CDlgListaAggregatoContoMastro(nullptr, &db()); },
         "L'aggregato"},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.table);
        // Drops the messages left by the previous kind, so that those read below belong to this
        // one.
        m_boxes.Clear();
        sql(QStringLiteral("INSERT INTO %1 (ID, DESCRIZIONE) VALUES (500, 'Zeta')").arg(kind.table));
        sql(QStringLiteral("INSERT INTO %1 (ID, DESCRIZIONE) VALUES (501, 'Alfa')").arg(kind.table));
        std::unique_ptr<CDlgListaDescrizioneContoMastro> list(kind.make());
        list->SetOperation(eOperationSelect);
        list->show();
        // Order is by description: Alfa comes first although its row 501 was inserted after 500.
        EXPECT_EQ(Righe(*list), QStringList({"501|Alfa", "500|Zeta"}));

        // An empty description is accepted; the new row goes last, selected.
        whenShown<CDlgDescrizioneContoMastro>([](CDlgDescrizioneContoMastro* form) { form->OnOK(); });
        list->OnEventNew();
        ASSERT_EQ(list->GetList().GetItemCount(), 3);
        // The id is taken from the list row and then looked up in the table, which ties the row
        // shown to the row stored.
        const long nuovo = long(list->GetList().GetItemData(2, 0));
        EXPECT_EQ(list->GetList().GetItemText(2, 0), "");
        EXPECT_EQ(list->GetListSelectedItem(), 2);
        EXPECT_EQ(rows(QStringLiteral("SELECT DESCRIZIONE FROM %1 WHERE ID = %2").arg(kind.table).arg(nuovo)),
                  QStringList{""});

        // Modify rewrites the row.
        whenShown<CDlgDescrizioneContoMastro>([](CDlgDescrizioneContoMastro* form) {
            form->m_editDescrizione->setText("Beta");
            form->OnOK();
        });
        Seleziona(*list, 500);
        list->OnEventUpdate();
        EXPECT_EQ(Righe(*list).at(1), "500|Beta");

        // Modify of a record that vanishes while its form is open: said so, the form stays until
        // cancelled.
        whenShown<CDlgDescrizioneContoMastro>([this, &kind](CDlgDescrizioneContoMastro* form) {
            // The deletion runs inside the handler, when the form is already open on row 501, so
            // OnOK meets a missing row.
            sql(QStringLiteral("DELETE FROM %1 WHERE ID = 501").arg(kind.table));
            form->OnOK();
            EXPECT_TRUE(form->isVisible());
            // OnOK has left the form open, so the handler must cancel it for OnEventUpdate to
            // return.
            form->OnCancel();
        });
        Seleziona(*list, 501);
        list->OnEventUpdate();
        EXPECT_EQ(
            m_boxes.LastText(),
            QStringLiteral(
                "ATTENZIONE!\n\n%1 che si sta tentando di modificare non è più presente nella base dati.")
                .arg(kind.sparito));

        m_boxes.Answer(IDYES);
        // Row 501 is still listed after the failed modify. The failed deletion does not remove it
        // either, so the count stays at 3.
        Seleziona(*list, 501);
        list->OnEventDelete();
        EXPECT_EQ(m_boxes.LastText(), "Impossibile eseguire l'eliminazione: elemento non trovato");
        EXPECT_EQ(list->GetList().GetItemCount(), 3);

        Seleziona(*list, 500);
        list->OnEventSelect();
        EXPECT_EQ(list->GetId(), 500);
        EXPECT_EQ(list->GetDescrizione(), "Beta");
        m_boxes.Answer(IDYES);
        // Acts on row 500, still selected from the step before. Of the three rows two remain: the
        // new one with its blank description and the stale 501.
        list->OnEventDelete();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = 500").arg(kind.table)), 0);
        EXPECT_EQ(list->GetList().GetItemCount(), 2);
    }
}

} // namespace
