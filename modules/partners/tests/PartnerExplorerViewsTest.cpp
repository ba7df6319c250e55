// The three partner explorers opened as the program opens them, over a small fixture of
// partners, sites and one agent: search, card links, the agent filter and its reset, new and
// delete, and the print of the tree.
#include "partners/partners/CAziendeTreeCtrl.h"
#include "partners/partners/CDlgEliminaAzienda.h"
#include "partners/tables/CGeografiaSettoreTreeCtrl.h"
#include "partners/tables/CGeografiaTreeCtrl.h"
#include "partners/views/CTreePrintView.h"
#include "partners/views/CViewAziendeTreeCtrl.h"
#include "partners/views/CViewGeografiaTreeCtrl.h"
#include "partners/views/CViewSettoreTreeCtrl.h"

#include "CommercialFixture.h"
#include "MdiViewHost.h"
#include "WhenShown.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/print/CPreviewViewExBase.h"
#include "framework/tests/CFakePartnerEditorHost.h"
#include "framework/tests/CRequestReceiverSpy.h"
#include "platform/testing/HangLimit.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

namespace partner_explorer_views_test {

// What search() gives back once the texts have no further hit; a search that selects something
// gives an empty text instead.
const QString kTerminata = QStringLiteral("Ricerca terminata");

// SetUp() writes four partners that differ in relation and site, then shows the window in which
// open() places the views. The tests drive a view through its own event methods and widgets, and
// read the result from the tree, from the message boxes and from the rows left in the database.
class ExplorerViews : public CommercialFixture {
protected:
    // The rows give the counts that the tests expect. ALFA (relation 1) and ALBA (3) are at
    // SULMONA, BETA (2) is at ATRI, and ZETA (0) has no site, so a tree by zone counts three
    // partners where the tree by initial counts four. Agent 5 has ALBA alone.
    void SetUp() override {
        CommercialFixture::SetUp();
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (1, 'SULMONA', '67039', 66)");
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (3, 'ATRI', '64032', 67)");
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (5, 'ROSSI', 'ANNA')");
        partner(1, "ALFA", 1, 1);
        partner(2, "ALBA", 3, 1);
        partner(3, "BETA", 2, 3);
        partner(4, "ZETA", 0, 0);
        sql("INSERT INTO AZIENDA_SCONTO (ID_AZIENDA, ID_AGENTE) VALUES (2, 5)");
        m_host.Show(1000, 700);
    }
    // The views work on the database handed to them in open(), so they are closed before the base
    // fixture is torn down.
    void TearDown() override {
        m_host.CloseAll();
        CommercialFixture::TearDown();
    }
    // Adds a partner and, unless zone is 0, one site in that postal zone. Relation 1 is a
    // customer, 2 a supplier, 3 both and 0 neither, as the counts per explorer show.
    void partner(int id, const QString& name, int relation, int zone) {
        db().ExecuteSQL("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (?, ?, ?)",
                        {id, name, relation});
        if (zone)
            db().ExecuteSQL("INSERT INTO SEDE (IDAZIENDA, IDZONAPOSTALE, F_SPEDIZIONE) VALUES (?, ?, 0)",
                            {id, zone});
    }

    // Opens a view of the given class on the fixture's database. The kind picks the relation that
    // the explorer shows: 1 customers, 2 suppliers, 0 every partner. Callers check the result for
    // null before they use it.
    template <class TView> TView* open(long kind, const QString& title = QStringLiteral("Esplora")) {
        return m_host.Open<TView>(&db(), title, kind);
    }
    // Runs a search with the four texts; the message it gave, empty for none.
    QString search(CViewAlberoSoggetti* view, const QString& code, const QString& name = {}) {
        // The boxes are emptied first, so that a message left by an earlier step is not taken for
        // the answer of this search.
        m_boxes.Clear();
        view->m_editCodice->setText(code);
        view->m_editRagioneSociale->setText(name);
        // Calling search() again with the same texts continues from the last hit instead of
        // starting over; the stepping tests rely on this.
        view->OnEventLoad();
        return m_boxes.Count() ? m_boxes.LastText() : QString();
    }
    static QString selected(CBaseTreeCtrl* tree) {
        HTREEITEM item = tree->GetSelectedItem();
        return item ? item->text(0) : QStringLiteral("<none>");
    }
    // The first child whose text starts with the given letters, since node texts end in a count
    // that changes, as in "A (2)". A null parent ends the loop at once and gives null.
    static HTREEITEM child(HTREEITEM parent, const QString& startsWith) {
        for (int i = 0; parent && i < parent->childCount(); ++i)
            if (parent->child(i)->text(0).startsWith(startsWith))
                return parent->child(i);
        return nullptr;
    }
    // Selects the agent by the id stored as item data, which must be a qlonglong for findData to
    // match.
    static void chooseAgent(CViewAlberoSoggetti* view, long id) {
        const int index = view->m_comboAgente->findData(qlonglong(id));
        view->m_comboAgente->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so
        // the signal is sent by hand to make the view react.
        emit view->m_comboAgente->activated(index);
    }

    MdiViewHost m_host;
};

// Each view opens on its relation with the agent filter shown and the search fields empty;
// nothing is searched and nothing said.
TEST_F(ExplorerViews, OpenOnTheirRelation) {
    // Kind 1 counts ALFA (relation 1) and ALBA (relation 3) under A. Kind 2 drops ALFA and leaves
    // ALBA, so A shows 1. Kind 7 behaves like kind 0: the general root and both partners.
    const struct {
        long kind;
        const char* root;
        const char* initialA;
    } cases[] = {{0, "Soggetti", "A (2)"},
                 {1, "Clienti", "A (2)"},
                 {2, "Fornitori", "A (1)"},
                 {7, "Soggetti", "A (2)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto* view = open<CViewAziendeTreeCtrl>(c.kind, QStringLiteral("Esplora clienti"));
        ASSERT_NE(view, nullptr);
        HTREEITEM root = view->GetTree()->topLevelItem(0);
        EXPECT_EQ(root->text(0), QString(c.root));
        EXPECT_EQ(child(root, "A")->text(0), QString(c.initialA));
        // isVisibleTo() asks whether the combo would show along with its view, so the answer does
        // not depend on which of the opened windows is in front.
        EXPECT_TRUE(view->m_comboAgente->isVisibleTo(view));
        EXPECT_EQ(view->m_comboAgente->itemText(0), QString("*** Tutti gli agenti ***"));
        EXPECT_EQ(view->m_comboAgente->itemText(1), QString("ROSSI ANNA"));
        EXPECT_EQ(qobject_cast<QLabel*>(CDialogItem::Find(view, CDorvoSearchFormView::IDC_TITLE))->text(),
                  QString("Esplora clienti"));
    }
    EXPECT_EQ(m_boxes.Count(), 0);
}

// The search of each explorer: empty, code only, the same texts stepping on, the end said
// again until a text changes, a code with letters refused.
TEST_F(ExplorerViews, SearchStepsThroughTheHitsAndRefusesLettersInTheCode) {
    auto* view = open<CViewAziendeTreeCtrl>(1);
    ASSERT_NE(view, nullptr);
    CBaseTreeCtrl* tree = view->GetTree();
    EXPECT_EQ(search(view, ""), QString("Inserire un valore per almeno un campo di ricerca"));
    // ALBA has relation 3, so the customers' explorer finds it too.
    EXPECT_EQ(search(view, "2"), QString());
    EXPECT_EQ(selected(tree), QString("ALBA"));
    EXPECT_EQ(search(view, "2"), kTerminata);
    EXPECT_EQ(search(view, "2"), kTerminata) << "until a text changes";
    EXPECT_EQ(search(view, "3"), kTerminata) << "a supplier is no customer";
    // The name matches from its start and without regard to case. The hits come in the tree's
    // alphabetical order, not by code: ALBA (code 2) first, then ALFA (code 1), and the third
    // search meets the end.
    EXPECT_EQ(search(view, "", "al"), QString());
    EXPECT_EQ(selected(tree), QString("ALBA"));
    EXPECT_EQ(search(view, "", "al"), QString());
    EXPECT_EQ(selected(tree), QString("ALFA"));
    EXPECT_EQ(search(view, "", "al"), kTerminata);
    // ALFA is still selected from the last hit. Going back to the root makes it visible below that
    // the refused code moved nothing.
    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_EQ(search(view, "1x"), QString("Il codice del soggetto deve essere un numero intero positivo."));
    EXPECT_EQ(selected(tree), QString("Clienti")) << "no search ran";

    // The geographic explorers select the hit under its zone.
    auto* geo = open<CViewGeografiaTreeCtrl>(0);
    ASSERT_NE(geo, nullptr);
    EXPECT_EQ(search(geo, "3"), QString());
    EXPECT_EQ(selected(geo->GetTree()), QString("BETA ( 1 )"));
    EXPECT_EQ(selected(geo->GetTree()).isEmpty(), false);
    // A zone node reads name, postal code in brackets, then the number of its partners; BETA is
    // the one partner at ATRI.
    EXPECT_EQ(geo->GetTree()->GetSelectedItem()->parent()->text(0), QString("ATRI [64032] ( 1 )"));
}

// View, modify and double click open the card of a partner node only, in every explorer.
TEST_F(ExplorerViews, OnlyAPartnerNodeOpensItsCard) {
    // The spy is in place before the views open, so a request sent while they open or change
    // selection would be counted as well.
    CRequestReceiverSpy spy;
    // All three are opened with kind 0, so partner 1 can be found in each of them.
    std::vector<CViewAlberoSoggetti*> views = {open<CViewAziendeTreeCtrl>(0), open<CViewGeografiaTreeCtrl>(0),
                                               open<CViewSettoreTreeCtrl>(0)};
    for (CViewAlberoSoggetti* view : views) {
        ASSERT_NE(view, nullptr);
        // The views are held by their common base, so the trace takes the runtime class name to
        // tell which explorer failed.
        SCOPED_TRACE(view->GetRuntimeClass()->m_lpszClassName);
        CBaseTreeCtrl* tree = view->GetTree();
        HTREEITEM root = tree->topLevelItem(0);
        tree->setCurrentItem(root);
        tree->setCurrentItem(root->child(0)); // an initial or a region
        view->OnEventView();
        view->OnEventUpdate();
        emit tree->itemDoubleClicked(root->child(0), 0);
        // Six steps on the root and its first child have posted nothing, neither the two
        // selections nor the three ways of opening.
        EXPECT_TRUE(spy.Take().isEmpty());
        ASSERT_EQ(search(view, "1"), QString());
        view->OnEventView();
        view->OnEventUpdate();
        emit tree->itemDoubleClicked(tree->GetSelectedItem(), 0);
        const QList<CDorvoRequest> requests = spy.Take();
        // One request each for view, modify and double click. A fourth would mean that the
        // selection made by the search had opened the card too.
        ASSERT_EQ(requests.size(), 3);
        for (const CDorvoRequest& r : requests) {
            // Modify sends the same request as view: section 1, operation 1, with the partner's
            // code as the info.
            EXPECT_EQ(int(r.GetSection()), 1);
            EXPECT_EQ(int(r.GetOperation()), 1);
            EXPECT_EQ(r.GetInfo(), 1u);
        }
    }
}

// Choosing an agent reloads the tree with his partners only; a reset shows all agents again
// and reloads the tree to agree with it.
TEST_F(ExplorerViews, AgentChoiceAndResetReloadTheTree) {
    for (bool geografia : {false, true}) {
        SCOPED_TRACE(geografia);
        // The two branches give unrelated pointer types; casting one of them to the base lets the
        // other convert to it.
        CViewAlberoSoggetti* view = geografia
                                        ? static_cast<CViewAlberoSoggetti*>(open<CViewGeografiaTreeCtrl>(0))
                                        : open<CViewAziendeTreeCtrl>(0);
        ASSERT_NE(view, nullptr);
        // Reads the root anew at each call, so no item pointer is kept across a reload that may
        // replace the nodes.
        const auto first = [view] {
            HTREEITEM root = view->GetTree()->topLevelItem(0);
            return root->childCount() ? root->child(0)->text(0) : QString();
        };
        // The region counts the three partners that have a site; ZETA is not among them. In the
        // alphabetical tree the first node is "#", which stays at 0 whatever the agent, so the
        // node A is checked separately.
        const QString all = geografia ? "ABRUZZO ( 3 )" : "# (0)";
        EXPECT_EQ(first(), all);
        chooseAgent(view, 5);
        EXPECT_EQ(view->GetIdAgente(), 5);
        // ALBA is the one partner of agent 5: the region falls from 3 to 1, and A from 2 to 1.
        EXPECT_EQ(first(), geografia ? "ABRUZZO ( 1 )" : "# (0)");
        if (!geografia) {
            EXPECT_EQ(child(view->GetTree()->topLevelItem(0), "A")->text(0), QString("A (1)"));
        }
        // Gives the reset a search text to clear besides the agent.
        view->m_editRagioneSociale->setText("AL");
        view->OnEventResetFilters();
        EXPECT_EQ(view->m_comboAgente->currentText(), QString("*** Tutti gli agenti ***"));
        EXPECT_EQ(view->m_editRagioneSociale->text(), QString());
        // -1 stands for no agent chosen.
        EXPECT_EQ(view->GetIdAgente(), -1);
        EXPECT_EQ(first(), all);
        if (!geografia) {
            EXPECT_EQ(child(view->GetTree()->topLevelItem(0), "A")->text(0), QString("A (2)"));
        }
    }
}

// A new customer from "Esplora clienti" goes to the editor with relation 1, shows under its
// initial, selected, and its card is asked for; a cancelled insert changes nothing.
TEST_F(ExplorerViews, NewCustomerShowsUnderItsInitial) {
    CRequestReceiverSpy spy;
    auto* view = open<CViewAziendeTreeCtrl>(1);
    ASSERT_NE(view, nullptr);
    CBaseTreeCtrl* tree = view->GetTree();
    {
        // While the fake host lives it takes the place of the partner editor. Returning -1 plays a
        // cancelled insert; the host still records the relation it was asked for.
        CFakePartnerEditorHost editor([] { return -1L; });
        view->OnEventNew();
        EXPECT_EQ(editor.Relations(), QList<int>{1});
    }
    EXPECT_EQ(selected(tree), QString("Clienti"));
    EXPECT_TRUE(spy.Take().isEmpty());
    {
        // The callback plays the user's work in the editor: it writes the row first and returns
        // its code, which the view then looks up to show and select the partner.
        CFakePartnerEditorHost editor([this] {
            partner(20, "CARLO", 1, 1);
            return 20L;
        });
        view->OnEventNew();
        EXPECT_EQ(editor.Relations(), QList<int>{1});
    }
    EXPECT_EQ(selected(tree), QString("CARLO"));
    // The initial's node carries its count after the letter, so the first character alone is
    // compared.
    EXPECT_EQ(tree->GetSelectedItem()->parent()->text(0).left(1), QString("C"));
    const QList<CDorvoRequest> requests = spy.Take();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].GetInfo(), 20u);
}

// Delete: nothing selected, a partner others refer to, one gone meanwhile, a free one.
TEST_F(ExplorerViews, DeleteGoesThroughTheSharedDeletion) {
    // The campaign refers to partner 1, which makes it the one whose deletion is refused below.
    sql("INSERT INTO CAMPAGNA (ID, DESCRIZIONE, ID_SOGGETTO) VALUES (1, 'ESTATE', 1)");
    auto* view = open<CViewGeografiaTreeCtrl>(0);
    ASSERT_NE(view, nullptr);
    CBaseTreeCtrl* tree = view->GetTree();
    // Arms the answer to the confirmation. It has to be called before OnEventDelete(), because the
    // dialog opens inside that call.
    const auto confirm = [] {
        whenShown<CDlgEliminaAzienda>([](CDlgEliminaAzienda* d) { d->EndDialog(IDOK); });
    };

    m_boxes.Clear();
    // No confirmation is armed here: with the root selected, the message has to come before any
    // dialog.
    view->OnEventDelete();
    EXPECT_EQ(m_boxes.LastText(), QString("Selezionare prima il soggetto che si desidera eliminare!"));

    ASSERT_EQ(search(view, "1"), QString());
    m_boxes.Clear();
    confirm();
    view->OnEventDelete();
    EXPECT_TRUE(m_boxes.LastText().contains("non può essere eliminato")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM AZIENDA WHERE ID = 1"), 1);
    // After a refusal both the row and the selected node stay as they were.
    EXPECT_EQ(selected(tree), QString("ALFA ( 1 )"));

    ASSERT_EQ(search(view, "2"), QString());
    // The partner goes from the database while its node is still in the tree. The rows that refer
    // to it are removed before the partner itself.
    sql("DELETE FROM SEDE WHERE IDAZIENDA = 2");
    sql("DELETE FROM AZIENDA_SCONTO WHERE ID_AZIENDA = 2");
    sql("DELETE FROM AZIENDA WHERE ID = 2");
    m_boxes.Clear();
    confirm();
    view->OnEventDelete();
    EXPECT_EQ(m_boxes.LastText(), QString("Soggetto non trovato!"));

    ASSERT_EQ(search(view, "3"), QString());
    // The zone is fetched before the deletion, since the partner's own item goes away with it.
    HTREEITEM zone = tree->GetSelectedItem()->parent();
    m_boxes.Clear();
    confirm();
    view->OnEventDelete();
    EXPECT_EQ(count("SELECT COUNT(*) FROM AZIENDA WHERE ID = 3"), 0);
    // BETA was the only partner at ATRI: its node is gone, while the zone node stays in the tree
    // without children.
    EXPECT_EQ(zone->childCount(), 0);
}

// A tree of 300 partners, all expanded, previews in several pages and prints to a PDF file
// with every partner once.
TEST_F(ExplorerViews, TheExpandedTreePrintsInPagesEveryNodeOnce) {
    // The number is padded to three digits, MKP000 to MKP299, so that no name is part of another.
    // Unpadded, a count of "MKP1" would also find MKP10 and MKP100.
    for (int i = 0; i < 300; ++i)
        db().ExecuteSQL("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (?, ?, 1)",
                        {100 + i, QStringLiteral("MKP%1").arg(i, 3, 10, QChar('0'))});
    auto* view = open<CViewAziendeTreeCtrl>(1);
    ASSERT_NE(view, nullptr);
    CBaseTreeCtrl* tree = view->GetTree();
    // Loading comes before expanding, so that the expansion reaches all 300 partners.
    tree->LoadAll(tree->topLevelItem(0));
    tree->ExpandAll(tree->topLevelItem(0));
    QApplication::processEvents();

    CTreePrintView* print = view->GetPrintView();
    // The page count is taken once and then compared with both the preview and the printed file,
    // so the two must agree on how the tree is divided.
    const int pages = print->GetPageCount();
    EXPECT_GT(pages, 3);
    view->OnEventPrint();
    ASSERT_NE(print->GetPreview(), nullptr);
    EXPECT_EQ(print->GetPreview()->GetMaxPage(), pages);
    // Closed by its window's button, the preview opens again at the next print.
    print->GetPreview()->close();
    view->OnEventPrint();
    ASSERT_NE(print->GetPreview(), nullptr);
    EXPECT_TRUE(print->GetPreview()->isVisible());

    QTemporaryDir dir;
    const QString pdf = dir.filePath("albero.pdf");
    // Armed before the print command, which opens the dialog. The PDF settings follow accept(),
    // because accepting applies the dialog's own choices to the printer and would overwrite them.
    whenShown<QPrintDialog>([pdf](QPrintDialog* d) {
        d->accept();
        d->printer()->setOutputFormat(QPrinter::PdfFormat);
        d->printer()->setOutputFileName(pdf);
    });
    // The print goes through the command route, as from the menu, and true says that the command
    // was handled.
    EXPECT_TRUE(view->OnCmdMsg(ID_FILE_PRINT));
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(p.waitForFinished(kHangLimitMs));
    // The word boundary after the number keeps a count of 7 from matching "Pages: 70".
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(pages))));
    // The dash makes pdftotext write to standard output, where the text is read back.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(kHangLimitMs));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (int i = 0; i < 300; ++i) {
        const QString name = QStringLiteral("MKP%1").arg(i, 3, 10, QChar('0'));
        // A count of 0 would mean a node lost at a page break, 2 a node printed on both pages.
        ASSERT_EQ(text.count(name), 1) << name.toStdString();
    }
    EXPECT_EQ(text.count("(300)"), 1) << "the initial M with its count";
}

} // namespace partner_explorer_views_test
