// The partner selection dialog and the partner selector over partners in a private database,
// driven as a user drives them: captions by relation, the search and its continuation, the
// filters, insertion through the partner editor, deletion, OK and the selector's lookups.
#include "partners/partners/CAziendeTreeCtrl.h"
#include "partners/partners/CChildAziendaAdditionalInfo2.h"
#include "partners/partners/CChildAziendaInfo.h"
#include "partners/partners/CChildSelectSoggetto.h"
#include "partners/partners/CChildTreeAzienda.h"
#include "partners/partners/CDlgEliminaAzienda.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "partners/partners/CInfoAziendaTreeCtrl.h"

#include "CommercialFixture.h"
#include "WhenShown.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/application/CDorvoActionString.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "framework/tests/CFakePartnerEditorHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// Declared by hand for the last test, which calls it to register the module's objects. The C
// linkage has to agree with the definition, or the name would not be found at link time.
extern "C" void DorvoPluginInitDLL();

namespace {

using Tree = CAziendeTreeCtrl;

// Runs the partner selection dialog and the small selector against four partners whose names and
// relations fix the expected counts: two under A, one under B and one under G. open() shows a
// dialog without blocking, for checks from outside; modal() runs it in its own event loop with the
// steps queued beforehand. The helpers reach controls by numeric id and tree nodes by initial, so
// a test reads as a series of user actions followed by checks.
class Selection : public CommercialFixture {
protected:
    void SetUp() override {
        CommercialFixture::SetUp();
        // The relation value 3 makes BETA ACME count among customers and suppliers alike, while
        // GAMMA with 0 appears only when no relation is chosen. Agent 7 is tied to partner 902
        // through AZIENDA_SCONTO and agent 8 to none. BIANCHI is inserted before ALBA, so the
        // combo's order by name is visible.
        for (const char* s : {
                 // 1 customer, 2 supplier, 3 both, 0 neither.
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO, PARTITAIVA, INFO1, INFO2) VALUES "
                 "(900, 'ACME SRL', 1, '01234567890', 'ROSSO', 'NORD')",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO, INFO1, INFO2) VALUES "
                 "(901, 'ACME SPA', 2, 'ROSSO', 'SUD')",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO, INFO1, INFO2) VALUES "
                 "(902, 'BETA ACME', 3, 'VERDE', 'NORD')",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (903, 'GAMMA', 0)",
                 "INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (7, 'BIANCHI', 'LUCA')",
                 "INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (8, 'ALBA', 'ANNA')",
                 "INSERT INTO AZIENDA_SCONTO (ID_AZIENDA, ID_AGENTE) VALUES (902, 7)",
             })
            sql(s);
        // The configuration of this database: no labels for the information fields.
        CApplicationAdministrator::GetInstance()->GetConfig()->Initialize(&db());
    }

    // The dialog, shown (initialised) but not modal.
    std::unique_ptr<CDlgSelezioneAzienda> open(int relation = 0, long agent = -1, int lock = 0) {
        auto dlg = std::make_unique<CDlgSelezioneAzienda>(nullptr, &db());
        // The relation, agent and lock are set before show(), which builds the captions, combos
        // and tree from them. The caller owns the dialog, which goes away with the pointer.
        dlg->SetClienteFornitore(relation);
        dlg->SetIDAgente(agent);
        dlg->SetLockAgente(lock);
        dlg->show();
        return dlg;
    }
    // Gives null when the id is missing or belongs to another kind of control. The callers use the
    // result directly, so the id must be that of a line edit.
    static QLineEdit* edit(QWidget* w, int id) { return qobject_cast<QLineEdit*>(CDialogItem::Find(w, id)); }
    static QString caption(QWidget* w, int id) {
        return qobject_cast<QAbstractButton*>(CDialogItem::Find(w, id))->text();
    }
    // The root has 27 children: "#" at 0, then the letters from 1 to 26. For 'C' the sum is 'C' -
    // 'A' + 1 = 3. The character must be "#" or a capital letter.
    static HTREEITEM initial(Tree* tree, char c) {
        return tree->topLevelItem(0)->child(c == '#' ? 0 : c - 'A' + 1);
    }
    // Makes the letter current before reading its children, so partners loaded on selection are
    // there by then. This moves the tree's current item as a side effect. The result is null when
    // the partner is not under that letter.
    static HTREEITEM partnerNode(Tree* tree, char c, DWORD id) {
        HTREEITEM letter = initial(tree, c);
        tree->setCurrentItem(letter);
        for (int i = 0; i < letter->childCount(); ++i)
            if (tree->GetItemId(letter->child(i)) == id)
                return letter->child(i);
        return nullptr;
    }
    // Types into the six search fields (code, name, VAT, fiscal code, Info1, Info2), then "Trova".
    static void trova(CDlgSelezioneAzienda* dlg, const QStringList& fields) {
        // The ids stand in the same order as the fields. QStringList::value gives an empty string
        // past the end of the list, so {"", "acme"} fills the name and empties the other five
        // fields.
        const int ids[] = {6361, 6362, 6363, 6364, 5852, 5705};
        for (int i = 0; i < 6; ++i)
            edit(dlg, ids[i])->setText(fields.value(i));
        click(dlg, 6365);
    }
    // Runs the dialog modal; `act` drives it once it shows.
    static int modal(CDlgSelezioneAzienda& dlg, std::function<void()> act) {
        // The timer is started before DoModal because that call does not return until the dialog
        // closes; the steps then run inside its event loop. If they leave the dialog open, a
        // failure is recorded and the dialog is ended with -5, a result that is neither IDOK nor
        // IDCANCEL, so the run cannot hang.
        QTimer::singleShot(0, [&dlg, act] {
            act();
            if (dlg.isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                dlg.EndDialog(-5);
            }
        });
        return dlg.DoModal();
    }
};

TEST_F(Selection, TheRelationGivesTitleButtonsComboAndTree) {
    // The last row passes relation 7, which has no captions of its own and must behave like 0. The
    // counts follow the seeded relations: of the two names under A, ACME SRL is a customer and
    // ACME SPA a supplier.
    const struct {
        int relation;
        const char* title;
        const char* word;
        const char* combo;
        const char* root;
        const char* a;
    } cases[] = {
        {0, "Seleziona un soggetto", "SOGGETTO", "Ricerca TUTTI", "Soggetti", "A (2)"},
        {1, "Seleziona un cliente", "CLIENTE", "Ricerca solo i CLIENTI", "Clienti", "A (1)"},
        {2, "Seleziona un fornitore", "FORNITORE", "Ricerca solo i FORNITORI", "Fornitori", "A (1)"},
        {7, "Seleziona un soggetto", "SOGGETTO", "Ricerca TUTTI", "Soggetti", "A (2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relation);
        auto dlg = open(c.relation);
        EXPECT_EQ(dlg->windowTitle(), QString(c.title));
        EXPECT_EQ(caption(dlg.get(), 5924), QStringLiteral("INSERISCI ") + c.word);
        EXPECT_EQ(caption(dlg.get(), 6370), QStringLiteral("ELIMINA ") + c.word);
        EXPECT_EQ(dlg->GetComboClienteFornitore()->currentText(), QString(c.combo));
        EXPECT_EQ(dlg->GetTree()->topLevelItem(0)->text(0), QString(c.root));
        EXPECT_TRUE(dlg->GetTree()->topLevelItem(0)->isExpanded());
        EXPECT_EQ(initial(dlg->GetTree(), 'A')->text(0), QString(c.a));
        // The letters without partners have nodes too, which is what initial() relies on when it
        // counts positions.
        EXPECT_EQ(dlg->GetTree()->topLevelItem(0)->childCount(), 27);
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    }

    // Choosing in the combo: captions, the tree's root and its counts follow.
    auto dlg = open(0);
    QComboBox* combo = dlg->GetComboClienteFornitore();
    const int fornitori = combo->findData(qlonglong(2));
    combo->setCurrentIndex(fornitori);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the signal is emitted
    // by hand to run the dialog's handler.
    Q_EMIT combo->activated(fornitori);
    EXPECT_EQ(dlg->GetClienteFornitore(), 2);
    EXPECT_EQ(dlg->windowTitle(), QString("Seleziona un fornitore"));
    EXPECT_EQ(caption(dlg.get(), 5924), QString("INSERISCI FORNITORE"));
    EXPECT_EQ(dlg->GetTree()->topLevelItem(0)->text(0), QString("Fornitori"));
    EXPECT_EQ(initial(dlg->GetTree(), 'A')->text(0), QString("A (1)"));
    // BETA ACME is both customer and supplier and stays in the count. GAMMA is neither, so its
    // letter remains with 0.
    EXPECT_EQ(initial(dlg->GetTree(), 'B')->text(0), QString("B (1)"));
    EXPECT_EQ(initial(dlg->GetTree(), 'G')->text(0), QString("G (0)"));
}

TEST_F(Selection, TheAgentComboListsCollaboratorsAndFiltersTheTree) {
    // For agent 99 the combo falls back to its first entry, but the tree still filters by 99 and
    // shows B (0). With agent -1 the same entry goes with B (1). The lock just disables the combo.
    const struct {
        long agent;
        int lock;
        const char* shown;
        const char* b;
    } cases[] = {
        {-1, 0, "*** Tutti gli agenti ***", "B (1)"},
        {7, 0, "BIANCHI LUCA", "B (1)"},
        {8, 1, "ALBA ANNA", "B (0)"},
        {99, 0, "*** Tutti gli agenti ***", "B (0)"}, // no such collaborator: the first entry
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.agent);
        auto dlg = open(0, c.agent, c.lock);
        QComboBox* combo = dlg->GetComboAgente();
        ASSERT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->itemText(0), QString("*** Tutti gli agenti ***"));
        EXPECT_EQ(combo->itemData(0).toLongLong(), -1);
        EXPECT_EQ(combo->itemText(1), QString("ALBA ANNA"));
        EXPECT_EQ(combo->itemText(2), QString("BIANCHI LUCA"));
        EXPECT_EQ(combo->currentText(), QString(c.shown));
        EXPECT_EQ(combo->isEnabled(), c.lock == 0);
        EXPECT_EQ(initial(dlg->GetTree(), 'B')->text(0), QString(c.b));
    }
    // Choosing an agent filters the tree; "*** Tutti gli agenti ***" lifts the filter.
    auto dlg = open(0);
    QComboBox* combo = dlg->GetComboAgente();
    // Index 2 is BIANCHI LUCA, who has BETA ACME and no partner under A. Index 0 comes second, so
    // it has a filter to lift.
    for (const auto& [index, a, b] : {std::tuple{2, "A (0)", "B (1)"}, std::tuple{0, "A (2)", "B (1)"}}) {
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
        EXPECT_EQ(initial(dlg->GetTree(), 'A')->text(0), QString(a));
        EXPECT_EQ(initial(dlg->GetTree(), 'B')->text(0), QString(b));
    }
}

TEST_F(Selection, TrovaGoesOnWithTheSameFieldsAndStartsAgainWhenOneChanges) {
    auto dlg = open(0);
    Tree* tree = dlg->GetTree();
    // A letter or the root counts as no hit and gives 0, whatever item id it carries.
    const auto hit = [&] {
        return tree->GetSelectedItemType() == Tree::TypeAzienda ? tree->GetSelectedItemId() : 0;
    };

    // All six empty: the code field takes the focus.
    edit(dlg.get(), 6362)->setFocus();
    trova(dlg.get(), {});
    EXPECT_EQ(m_boxes.LastText(), QString("Inserire un valore per almeno un campo di ricerca"));
    EXPECT_EQ(m_boxes.Requests().last().type & MB_ICONMASK, MB_ICONWARNING);
    EXPECT_EQ(dlg->focusWidget(), edit(dlg.get(), 6361));

    // "acme" in three names, found in name order; then the search is over, and stays over.
    m_boxes.Clear();
    QList<DWORD> hits;
    // Three equal searches walk through the matches one by one. Names decide the order, which is
    // why id 901 comes before 900, and the lower-case text also matches inside BETA ACME.
    for (int i = 0; i < 3; ++i) {
        trova(dlg.get(), {"", "acme"});
        hits << hit();
    }
    EXPECT_EQ(hits, QList<DWORD>({901, 900, 902})); // ACME SPA, ACME SRL, BETA ACME
    EXPECT_EQ(dlg->GetId(), 902) << "the partner selected by the search";
    EXPECT_EQ(m_boxes.Count(), 0);
    trova(dlg.get(), {"", "acme"});
    EXPECT_EQ(m_boxes.LastText(), QString("Ricerca terminata"));
    // A further try must say the same again and not wrap round to the first hit, hence two boxes.
    trova(dlg.get(), {"", "acme"});
    EXPECT_EQ(m_boxes.Count(), 2);

    // Changing Info2 only starts a new search with it.
    m_boxes.Clear();
    // Info2 = NORD leaves 900 and 902. Adding Info1 = ROSSO changes a field, so the search starts
    // again and returns to 900, its one match; the next try ends it.
    trova(dlg.get(), {"", "acme", "", "", "", "nord"});
    EXPECT_EQ(hit(), 900u);
    trova(dlg.get(), {"", "acme", "", "", "", "nord"});
    EXPECT_EQ(hit(), 902u);
    trova(dlg.get(), {"", "acme", "", "", "rosso", "nord"});
    EXPECT_EQ(hit(), 900u);
    trova(dlg.get(), {"", "acme", "", "", "rosso", "nord"});
    EXPECT_EQ(m_boxes.LastText(), QString("Ricerca terminata"));

    // After "Cancella", or under another relation, the same fields search afresh.
    trova(dlg.get(), {"", "beta"});
    EXPECT_EQ(hit(), 902u);
    click(dlg.get(), 6366);
    trova(dlg.get(), {"", "beta"});
    EXPECT_EQ(hit(), 902u) << "not the first partner of all";
    // Two searches stop at ACME SRL, after ACME SPA. Going on would give 902, so landing on 901
    // after the switch to suppliers shows that the search began again.
    trova(dlg.get(), {"", "acme"});
    trova(dlg.get(), {"", "acme"});
    EXPECT_EQ(hit(), 900u);
    QComboBox* relation = dlg->GetComboClienteFornitore();
    relation->setCurrentIndex(relation->findData(qlonglong(2)));
    Q_EMIT relation->activated(relation->currentIndex());
    trova(dlg.get(), {"", "acme"});
    EXPECT_EQ(hit(), 901u) << "the first supplier, not the old search's next hit";
    // Without this return to all partners, the suppliers' filter would hide 900 and 903, which the
    // cases below look for.
    relation->setCurrentIndex(relation->findData(qlonglong(0)));
    Q_EMIT relation->activated(relation->currentIndex());

    // Code, VAT number; a code with letters in it (pasted) finds nothing and reaches no statement.
    const struct {
        // Blanks around a code are ignored, and the beginning of a VAT number is enough. The codes
        // 0 and 99999999999 are numbers but belong to no partner, the second being larger than 32
        // bits can hold. Each miss must end in the normal closing message.
        QStringList fields;
        DWORD hit;
    } cases[] = {
        {{"901"}, 901},      {{" 903 "}, 903}, {{"", "", "0123"}, 900}, {{"12a"}, 0},
        {{"900 OR 1=1"}, 0}, {{"0"}, 0},       {{"99999999999"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields.join('|').toStdString());
        m_boxes.Clear();
        // Going back to the root clears the partner left by the previous case, which hit() would
        // otherwise report for a search that finds nothing.
        tree->setCurrentItem(tree->topLevelItem(0));
        trova(dlg.get(), c.fields);
        EXPECT_EQ(hit(), c.hit);
        ASSERT_EQ(m_boxes.Count(), c.hit ? 0 : 1);
        if (!c.hit) {
            EXPECT_EQ(m_boxes.LastText(), QString("Ricerca terminata"));
        }
        // Again with the same fields: nothing further.
        trova(dlg.get(), c.fields);
        EXPECT_EQ(m_boxes.LastText(), QString("Ricerca terminata"));
    }
}

TEST_F(Selection, EnterSearchesInASearchFieldAndIsOkElsewhere) {
    CDlgSelezioneAzienda dlg(nullptr, &db());
    const int result = modal(dlg, [&] {
        QLineEdit* name = edit(&dlg, 6362);
        name->setFocus();
        name->setText("GAMMA");
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent delivers the key at once and does not take ownership, so the event can live on
        // the stack. The search has therefore run when the next lines check it.
        QApplication::sendEvent(name, &enter);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.GetTree()->GetSelectedItemId(), 903u);
        // Enter in the tree is OK: it takes the partner found.
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(dlg.GetTree(), &again);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.GetId(), 903);
    EXPECT_EQ(dlg.GetRagioneSociale(), QString("GAMMA"));
}

TEST_F(Selection, CancellaEmptiesTheFourFieldsAndKeepsInfo1AndInfo2) {
    {
        auto plain = open(0);
        // With no configuration for them, the two labels show their default texts.
        EXPECT_EQ(qobject_cast<QLabel*>(CDialogItem::Find(plain.get(), 5706))->text(), QString("Info1"));
        EXPECT_EQ(qobject_cast<QLabel*>(CDialogItem::Find(plain.get(), 5707))->text(), QString("Info2"));
    }
    // The two configurable fields take their labels from the configuration.
    CConfigAdministrator* config = CApplicationAdministrator::GetInstance()->GetConfig();
    sql("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('tabella/azienda/info1', 'l=Colore|m=0|t=0') MATCHING (CHIAVE)");
    sql("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('tabella/azienda/info2', 'l=Zona|m=0|t=0') MATCHING (CHIAVE)");
    // The configuration is held in memory, so it must be read again after the rows change and
    // before the dialog takes its labels from it.
    ASSERT_TRUE(config->Initialize(&db()));
    auto dlg = open(0);
    sql("DELETE FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'tabella/azienda/'");
    // The configuration object is shared beyond this test, so the rows are removed and it is read
    // again at once. The open dialog keeps the labels it already has.
    config->Initialize(&db());
    EXPECT_EQ(qobject_cast<QLabel*>(CDialogItem::Find(dlg.get(), 5706))->text(), QString("Colore"));
    EXPECT_EQ(qobject_cast<QLabel*>(CDialogItem::Find(dlg.get(), 5707))->text(), QString("Zona"));

    trova(dlg.get(), {"900", "ACME", "0123", "X", "ROSSO", "NORD"});
    m_boxes.Clear();
    click(dlg.get(), 6366);
    const int ids[] = {6361, 6362, 6363, 6364, 5852, 5705};
    QStringList after;
    for (int id : ids)
        after << edit(dlg.get(), id)->text();
    EXPECT_EQ(after, QStringList({"", "", "", "", "ROSSO", "NORD"}));
    // The next "Trova" searches by what is left, from the first hit.
    click(dlg.get(), 6365);
    // ROSSO and NORD together fit 900 alone, so the first click finds it and the second ends the
    // search.
    EXPECT_EQ(dlg->GetTree()->GetSelectedItemId(), 900u);
    click(dlg.get(), 6365);
    EXPECT_EQ(m_boxes.LastText(), QString("Ricerca terminata"));
}

TEST_F(Selection, OkTakesOnlyAPartnerNode) {
    const struct {
        int relation;
        const char* text;
    } cases[] = {{1, "Selezionare un cliente o cliccare su Annulla"},
                 {2, "Selezionare un fornitore o cliccare su Annulla"},
                 {0, "Selezionare un soggetto o cliccare su Annulla"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relation);
        m_boxes.Clear();
        CDlgSelezioneAzienda dlg(nullptr, &db());
        dlg.SetClienteFornitore(c.relation);
        const int result = modal(dlg, [&] {
            Tree* tree = dlg.GetTree();
            // The root and the letter are refused with one box each. The double click on the
            // letter adds none, which is why two boxes are expected at the end.
            dlg.OnOK(); // the root
            tree->setCurrentItem(initial(tree, 'A'));
            dlg.OnOK(); // a letter
            EXPECT_TRUE(dlg.isVisible());
            // A double click on a letter closes nothing; on a partner it is OK.
            Q_EMIT tree->itemDoubleClicked(initial(tree, 'A'), 0);
            EXPECT_TRUE(dlg.isVisible());
            HTREEITEM partner = initial(tree, 'A')->child(0);
            // Emitting the signal does not move the current item as a real double click would, so
            // the partner is made current first.
            tree->setCurrentItem(partner);
            Q_EMIT tree->itemDoubleClicked(partner, 0);
        });
        EXPECT_EQ(result, IDOK);
        ASSERT_EQ(m_boxes.Count(), 2);
        EXPECT_EQ(m_boxes.LastText(), QString(c.text));
        EXPECT_EQ(m_boxes.Requests().last().type & MB_ICONMASK, MB_ICONINFORMATION);
        // The first partner under A: "ACME SPA" comes before "ACME SRL", which is the customer.
        EXPECT_EQ(dlg.GetId(), c.relation == 1 ? 900 : 901);
        EXPECT_EQ(dlg.GetRagioneSociale(), QString(c.relation == 1 ? "ACME SRL" : "ACME SPA"));
    }
    // Cancel after selecting a partner: nothing chosen.
    CDlgSelezioneAzienda dlg(nullptr, &db());
    EXPECT_EQ(dlg.GetId(), -1);
    const int result = modal(dlg, [&] {
        dlg.GetTree()->setCurrentItem(partnerNode(dlg.GetTree(), 'G', 903));
        // The id follows the selection while the dialog is still open. Cancel therefore has to put
        // it back to -1 and empty the name, or the caller would read a partner that was not
        // confirmed.
        EXPECT_EQ(dlg.GetId(), 903);
        dlg.OnCancel();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dlg.GetId(), -1);
    EXPECT_EQ(dlg.GetRagioneSociale(), QString());
}

TEST_F(Selection, APartnerSelectedFillsTheThreePanes) {
    // One seat for partner 901 gives the detail tree one child to show under the partner's name.
    sql("INSERT INTO SEDE (ID, IDAZIENDA, VIA, F_PRIMARIA, F_SPEDIZIONE) VALUES (10, 901, 'VIA ROMA 1', 1, "
        "0)");
    auto dlg = open(0);
    ASSERT_NE(dlg->GetChildTree(), nullptr);
    EXPECT_TRUE(dlg->GetChildTree()->isVisible());
    EXPECT_EQ(dlg->GetChildTree()->GetTree()->topLevelItemCount(), 0);
    dlg->GetTree()->setCurrentItem(partnerNode(dlg->GetTree(), 'A', 901));
    EXPECT_EQ(dlg->GetId(), 901);
    CInfoAziendaTreeCtrl* detail = dlg->GetChildTree()->GetTree();
    ASSERT_EQ(detail->topLevelItemCount(), 1);
    EXPECT_EQ(detail->topLevelItem(0)->text(0), QString("ACME SPA"));
    EXPECT_EQ(detail->topLevelItem(0)->childCount(), 1);
    // The two pages, read-only, without the edit cycle's buttons.
    CDorvoTabCtrl* tabs = dlg->GetTabCtrl();
    // The count is checked first because the titles and pages are then read by position.
    ASSERT_EQ(tabs->GetItemCount(), 2);
    QString title;
    tabs->GetPageTitle(0, title);
    EXPECT_EQ(title, QString("Info"));
    tabs->GetPageTitle(1, title);
    EXPECT_EQ(title, QString("Info addizionali"));
    CChildAziendaInfo* info = dlg->GetChildInfo();
    CChildAziendaAdditionalInfo2* more = dlg->GetChildAdditionalInfo();
    EXPECT_EQ(tabs->GetPage(0), info);
    EXPECT_EQ(tabs->GetPage(1), more);
    EXPECT_TRUE(info->isVisible());
    EXPECT_FALSE(more->isVisible());
    EXPECT_EQ(info->GetOperation(), eOperationView);
    EXPECT_EQ(more->GetOperation(), eOperationView);
    EXPECT_TRUE(info->m_editRagioneSociale->isReadOnly());
    EXPECT_TRUE(more->m_editInfo[0]->isReadOnly());
    EXPECT_FALSE(info->m_btnModifica->isVisible());
    EXPECT_EQ(info->m_editRagioneSociale->text(), QString("ACME SPA"));
    EXPECT_EQ(info->m_editCodice->text(), QString("901"));
    // Partner 901 has relation 2, so the supplier box is checked and the customer box is not.
    EXPECT_TRUE(info->m_ckFornitore->isChecked());
    EXPECT_FALSE(info->m_ckCliente->isChecked());
    EXPECT_EQ(more->m_editInfo[0]->text(), QString("ROSSO"));
    EXPECT_EQ(more->m_editInfo[1]->text(), QString("SUD"));
    tabs->ActivatePage(1);
    EXPECT_FALSE(info->isVisible());
    EXPECT_TRUE(more->isVisible());

    // Another partner fills them again; a letter changes nothing.
    dlg->GetTree()->setCurrentItem(partnerNode(dlg->GetTree(), 'B', 902));
    EXPECT_EQ(info->m_editRagioneSociale->text(), QString("BETA ACME"));
    EXPECT_EQ(more->m_editInfo[0]->text(), QString("VERDE"));
    EXPECT_EQ(detail->topLevelItem(0)->text(0), QString("BETA ACME"));
    // Moving to a letter must not clear anything: the id, the page and the detail tree still show
    // partner 902.
    dlg->GetTree()->setCurrentItem(initial(dlg->GetTree(), 'A'));
    EXPECT_EQ(dlg->GetId(), 902);
    EXPECT_EQ(info->m_editRagioneSociale->text(), QString("BETA ACME"));
    EXPECT_EQ(detail->topLevelItem(0)->text(0), QString("BETA ACME"));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(Selection, InsertGoesThroughThePartnerEditorAndShowsTheNewPartner) {
    long answer = -1;
    // The fake editor calls this lambda for its result, and answer is captured by reference, so
    // changing the variable changes what the next insertion returns. The host has to exist before
    // the button is clicked; -1 stands for nothing inserted.
    CFakePartnerEditorHost editor([&] { return answer; });
    auto dlg = open(2);
    click(dlg.get(), 5924); // nothing inserted
    EXPECT_EQ(editor.Relations(), QList<int>{2});
    EXPECT_EQ(dlg->GetTree()->GetSelectedItemType(), Tree::TypeRoot);

    // The fake editor writes no row, so the test inserts it before announcing its id. The relation
    // is 2, as the dialog lists suppliers and would not show another kind of partner.
    sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (950, 'DELTA NUOVA', 2)");
    answer = 950;
    click(dlg.get(), 5924);
    EXPECT_EQ(editor.Relations(), QList<int>({2, 2}));
    EXPECT_EQ(dlg->GetTree()->GetSelectedItemType(), Tree::TypeAzienda);
    EXPECT_EQ(dlg->GetTree()->GetSelectedItemId(), 950u);
    EXPECT_EQ(dlg->GetTree()->GetSelectedItem()->text(0), QString("DELTA NUOVA"));
    EXPECT_EQ(dlg->GetId(), 950);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(Selection, DeleteGoesThroughTheSharedDeletion) {
    auto dlg = open(0);
    Tree* tree = dlg->GetTree();
    // Queues one reply for the confirmation dialog, so it has to be called again before each click
    // that opens one.
    const auto answer = [](int id) {
        whenShown<CDlgEliminaAzienda>([id](CDlgEliminaAzienda* confirm) { confirm->EndDialog(id); });
    };

    // Nothing or a letter selected.
    for (HTREEITEM item : {tree->topLevelItem(0), initial(tree, 'A')}) {
        m_boxes.Clear();
        tree->setCurrentItem(item);
        click(dlg.get(), 6370);
        EXPECT_EQ(m_boxes.LastText(), QString("Selezionare prima il soggetto che si desidera eliminare!"));
        EXPECT_EQ(m_boxes.Requests().last().caption, QString("Attenzione"));
    }

    // Declined, then confirmed.
    m_boxes.Clear();
    tree->setCurrentItem(partnerNode(tree, 'G', 903));
    answer(IDCANCEL);
    click(dlg.get(), 6370);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AZIENDA WHERE ID = 903"), 1);
    // Declining leaves both the row and its node, still selected, so the second click needs no new
    // selection.
    EXPECT_EQ(initial(tree, 'G')->childCount(), 1);
    answer(IDOK);
    click(dlg.get(), 6370);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM AZIENDA WHERE ID = 903"), 0);
    EXPECT_EQ(initial(tree, 'G')->childCount(), 0);

    // Gone meanwhile.
    tree->setCurrentItem(partnerNode(tree, 'A', 901));
    // The node is selected while the row still exists, then the row is deleted directly. The
    // confirmation still opens, and the missing row is reported after it.
    sql("DELETE FROM AZIENDA WHERE ID = 901");
    answer(IDOK);
    click(dlg.get(), 6370);
    EXPECT_EQ(m_boxes.LastText(), QString("Soggetto non trovato!"));
}

TEST_F(Selection, TheSelectorShowsTheNameOfTheCode) {
    QWidget host;
    // Declared after its parent so that it is destroyed first; in the other order the parent would
    // try to delete a child that lives on the stack.
    CChildSelectSoggetto selector(&host, &db());
    ASSERT_TRUE(selector.Create(&host));
    host.show();
    QLineEdit* code = selector.GetEditCodice();
    QLineEdit* name = selector.GetEditNome();
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_EQ(selector.GetID(), -1) << "empty code";

    // An unknown code such as 5555 is kept and returned, with an empty name beside it, so an empty
    // name does not mean an empty selector. SetID stores the code and Select then looks the name
    // up; Save returns the same id as GetID.
    const struct {
        long id;
        const char* code;
        const char* name;
        long back;
    } set[] = {
        {900, "900", "ACME SRL", 900},
        {5555, "5555", "", 5555},
        {-1, "", "", -1},
        {903, "903", "GAMMA", 903},
    };
    for (const auto& c : set) {
        SCOPED_TRACE(c.id);
        selector.SetID(c.id);
        selector.Select();
        EXPECT_EQ(code->text(), QString(c.code));
        EXPECT_EQ(name->text(), QString(c.name));
        EXPECT_EQ(selector.GetID(), c.back);
        EXPECT_EQ(selector.Save(), c.back);
    }
    // SetID(-1) empties both texts; a code of its own keeps the name until it is shown.
    selector.SetID(-1);
    EXPECT_EQ(selector.GetCodice(), QString());
    EXPECT_EQ(selector.GetNome(), QString());
    selector.SetID(900);
    EXPECT_EQ(selector.GetNome(), QString());

    // Typed or pasted text: a code that is not a number names nobody and asks nothing.
    const struct {
        const char* text;
        const char* name;
        long id;
    } typed[] = {
        {"901", "ACME SPA", 901}, {"12a", "", -1}, {"900 OR 1=1", "", -1}, {"' --", "", -1}, {"0", "", 0}};
    for (const auto& t : typed) {
        SCOPED_TRACE(t.text);
        code->setText(QString::fromUtf8(t.text));
        EXPECT_EQ(name->text(), QString(t.name));
        EXPECT_EQ(selector.GetID(), t.id);
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // Letters pasted from the clipboard do not reach the field.
    code->setText("9");
    QApplication::clipboard()->setText("12a");
    // Pasting inserts at the cursor, so it must be at the end. "9" with "12a" would not be a
    // number and the field stays as it was; "9" with "01" becomes 901, and the name follows.
    code->end(false);
    code->paste();
    EXPECT_EQ(code->text(), QString("9"));
    QApplication::clipboard()->setText("01");
    code->paste();
    EXPECT_EQ(code->text(), QString("901"));
    EXPECT_EQ(name->text(), QString("ACME SPA"));

    // "X" clears both; "..." takes the partner chosen in the selection dialog.
    code->setText("900");
    click(&selector, 6384);
    EXPECT_EQ(code->text(), QString());
    EXPECT_EQ(name->text(), QString());
    EXPECT_EQ(selector.GetID(), -1);
    // Queued before the click on "...", because that click returns only after the selection dialog
    // has closed. The selector opens it for all partners, relation 0.
    whenShown<CDlgSelezioneAzienda>([](CDlgSelezioneAzienda* dlg) {
        EXPECT_EQ(dlg->GetClienteFornitore(), 0);
        dlg->GetTree()->setCurrentItem(partnerNode(dlg->GetTree(), 'B', 902));
        dlg->OnOK();
    });
    click(&selector, 6382);
    EXPECT_EQ(code->text(), QString("902"));
    EXPECT_EQ(name->text(), QString("BETA ACME"));
    EXPECT_EQ(selector.GetID(), 902);
    whenShown<CDlgSelezioneAzienda>([](CDlgSelezioneAzienda* dlg) { dlg->OnCancel(); });
    click(&selector, 6382);
    EXPECT_EQ(selector.GetID(), 902) << "Annulla changes nothing";
}

TEST_F(Selection, TheMainProgramReachesTheDialogThroughTheRegistry) {
    // The registration has to come first; the action string below is resolved against what it
    // registers.
    DorvoPluginInitDLL();
    auto* window = CApplicationAdministrator::GetInstance()->GetObjecAsWindow<CDorvoDialog>(
        CDorvoActionString("?module=anagrafica&action=selezioneazienda"));
    ASSERT_NE(window, nullptr);
    auto* dlg = qobject_cast<CDlgSelezioneAzienda*>(window);
    ASSERT_NE(dlg, nullptr);
    // The dialog came from the registry and not from a constructor call with a database, so it
    // gets its connection here, before it is shown.
    dlg->SetDatabase(&db());
    long relation = 2;
    // The property is passed by address, and the variable is a long. Setting it before DoModal
    // lets the title and the tree follow it, which the title check confirms.
    dlg->SetVirtualProperty("ClienteFornitore", &relation);
    QTimer::singleShot(0, [dlg] {
        dlg->GetTree()->setCurrentItem(partnerNode(dlg->GetTree(), 'A', 901));
        dlg->OnOK();
    });
    EXPECT_EQ(dlg->DoModal(), IDOK);
    EXPECT_EQ(dlg->windowTitle(), QString("Seleziona un fornitore"));
    // The results are read by name through the generic interface after the dialog has closed but
    // before Delete(), which must stay the last use of the pointer.
    EXPECT_EQ(dlg->GetVirtualPropertyAsLong("Id"), 901);
    EXPECT_EQ(dlg->GetVirtualPropertyAsString("RagioneSociale"), QString("ACME SPA"));
    dlg->Delete();
}

} // namespace
