// The "Soggetti" pane over partners in a private database: its search panes, the requests it
// posts, the partner editor it asks and the partner deletion.
#include "partners/partners/CAziendeTreeCtrl.h"
#include "partners/partners/CDlgEliminaAzienda.h"
#include "partners/partners/CDlgRicercaAziendaTesto.h"
#include "partners/partners/CDlgRicercaAziendaXCodice.h"
#include "partners/partners/CDlgTreeAziende.h"

#include "WhenShown.h"
#include "controls/ImageStrip.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "framework/tests/CFakePartnerEditorHost.h"
#include "framework/tests/CRequestReceiverSpy.h"
#include "platform/MessageBoxResponder.h"
#include "platform/widgets/CDialogItem.h"
#include "data/testing/TableFixture.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The partners the main program was asked to open since the last call.
class CRequestSpy : public CRequestReceiverSpy {
public:
    // Replaces the base method of the same name, which is therefore called with its class name. It
    // checks that each request is for opening a partner and hands on the codes alone, in the order
    // they were sent.
    QList<DWORD> Take() {
        QList<DWORD> opened;
        for (const CDorvoRequest& request : CRequestReceiverSpy::Take()) {
            EXPECT_EQ(request.GetSection(), 1);
            EXPECT_EQ(request.GetOperation(), 1);
            opened << request.GetInfo();
        }
        return opened;
    }
};
using CFakeEditor = CFakePartnerEditorHost;

// A test writes its partners, opens the pane with pane() and works its tree, buttons and combos
// directly. The selection and the message boxes tell what the user would see, the request spy
// tells which partners were opened, and rows() tells what is left in the database.
class PartnerPane : public TableFixture {
protected:
    void partner(int id, const QString& name, int relation = 1) {
        db().ExecuteSQL(QStringLiteral("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (?, ?, ?)"),
                        {id, name, relation});
    }
    // A partner with a site, a channel, a person and its sales terms.
    void fullPartner(int id, const QString& name) {
        // Each record takes the partner's own number as its id, the site included. rows() depends
        // on this, since it looks up channels and people by the site's id.
        partner(id, name);
        db().ExecuteSQL(QStringLiteral("INSERT INTO SEDE (ID, IDAZIENDA, F_SPEDIZIONE) VALUES (?, ?, 0)"), {id, id});
        db().ExecuteSQL(QStringLiteral("INSERT INTO RECAPITO (ID, RECAPITO, IDSEDE) VALUES (?, ?, ?)"),
                        {id, QStringLiteral("mail%1@example.it").arg(id), id});
        db().ExecuteSQL(QStringLiteral("INSERT INTO PERSONA (ID, COGNOME, IDSEDE) VALUES (?, 'VERDI', ?)"), {id, id});
        db().ExecuteSQL(QStringLiteral("INSERT INTO AZIENDA_SCONTO (ID_AZIENDA) VALUES (?)"), {id});
    }
    // Adds up the records of a partner made by fullPartner(): partner, site, channel, person and
    // sales terms give 5 when it is whole and 0 when it has gone. Any value between would be a
    // partial deletion. RDB$DATABASE is Firebird's table with a single row, so the sum is returned
    // once.
    long rows(int id) {
        return count(QStringLiteral("SELECT (SELECT COUNT(*) FROM AZIENDA WHERE ID = %1) + (SELECT COUNT(*) FROM SEDE "
                                    "WHERE IDAZIENDA = %1) + (SELECT COUNT(*) FROM RECAPITO WHERE IDSEDE = %1) + "
                                    "(SELECT COUNT(*) FROM PERSONA WHERE IDSEDE = %1) + (SELECT COUNT(*) FROM "
                                    "AZIENDA_SCONTO WHERE ID_AZIENDA = %1) FROM RDB$DATABASE")
                         .arg(id));
    }
    // Creates the pane inside m_host. The caller owns it, and it goes at the end of the test,
    // while the host widget and the database of the fixture still exist.
    std::unique_ptr<CDlgTreeAziende> pane() {
        auto dlg = std::make_unique<CDlgTreeAziende>(&m_host, &db());
        dlg->Create(5494, &m_host);
        return dlg;
    }
    // The root's first child is "#" and the letters follow in order, so '#' gives index 0, 'A' 1
    // and 'C' 3. Capital letters only.
    static HTREEITEM initial(CAziendeTreeCtrl* tree, char c) { return tree->topLevelItem(0)->child(c == '#' ? 0 : c - 'A' + 1); }
    // Answers the deletion's confirmation.
    static void answer(int id) {
        // Armed before OnAziendaDel(), which opens the dialog; the id is the button pressed, IDOK
        // to delete or IDCANCEL to keep.
        whenShown<CDlgEliminaAzienda>([id](CDlgEliminaAzienda* dlg) { dlg->EndDialog(id); });
    }

    QWidget m_host;
};

TEST_F(PartnerPane, TheSearchPanesFindWhatWasTyped) {
    partner(1, "L'ARTE SRL");
    partner(2, "100% BIO");
    partner(3, "1000 BIO");
    partner(4, "ALFA");
    partner(5, "ALFETTA");
    partner(6, "ALTO");
    CMessageBoxResponder responder;
    // It gathers the openings of all the cases together. The hits are 1, 1, 4, 5, 6, 2, 3, 4 in
    // turn; the second 1 finds the partner already current and posts nothing, which leaves seven.
    CRequestSpy spy;
    auto dlg = pane();
    // The panes are fetched by number: 1 searches the name, 2 the VAT number and 3 the contact
    // channels.
    CDlgRicercaAziendaTesto* name = dlg->GetRicerca(1);
    // The text is a pattern for the whole name: "%" stands for any run of characters and "_" for
    // one, so "AL_O" finds ALTO. Without them the name must be equal, and "ALFA" does not find
    // ALFETTA. "100%" therefore finds both "100% BIO" and "1000 BIO". The apostrophe is ordinary
    // text.
    const struct {
        const char* typed;
        QList<DWORD> hits; // one click each, then "Ricerca terminata"
    } cases[] = {
        {"L'ARTE SRL", {1}},
        {"L'%", {1}},
        {"ALF%", {4, 5}},
        {"AL_O", {6}},
        {"100%", {2, 3}},
        {"ALFA", {4}},
        {"NESSUNO", {}},
    };
    for (const auto& c : cases) {
        name->GetEdit()->setText(QString::fromUtf8(c.typed));
        QList<DWORD> hits;
        responder.Clear();
        // Clicks once more than there are hits. For "ALF%" the clicks select 4, then 5, and the
        // third brings the message; with no hits the first click brings it.
        for (int click = 0; click <= c.hits.size(); ++click) {
            name->GetButton()->click();
            // A click that brought the message selects nothing new, so the partner still selected
            // must not be added a second time.
            if (responder.Count() == 0)
                hits << dlg->GetTree()->GetSelectedItemId();
        }
        EXPECT_EQ(hits, c.hits) << c.typed;
        // Exactly one message: none of the clicks before the last has spoken.
        ASSERT_EQ(responder.Count(), 1) << c.typed;
        EXPECT_EQ(responder.LastText(), QString("Ricerca terminata"));
        EXPECT_EQ(responder.Requests().last().caption, QString("Esito ricerca"));
        // Further clicks with the same text say the same.
        name->GetButton()->click();
        EXPECT_EQ(responder.Count(), 2);
    }
    // Each hit opened its partner (outside double-click mode).
    EXPECT_EQ(spy.Take(), QList<DWORD>({1, 4, 5, 6, 2, 3, 4})) << "a partner selected again is not selected anew";

    // The VAT number and the contact channel.
    sql("UPDATE AZIENDA SET PARTITAIVA = '01234567890' WHERE ID = 5");
    // Partner 6 gets a site and the site a channel, so the channel search has to go from channel
    // to site to partner.
    sql("INSERT INTO SEDE (ID, IDAZIENDA, F_SPEDIZIONE) VALUES (1, 6, 0)");
    sql("INSERT INTO RECAPITO (ID, RECAPITO, IDSEDE) VALUES (1, 'o''neil@alto.it', 1)");
    const struct {
        int pane;
        const char* typed;
        DWORD hit;
    } others[] = {{2, "01234567890", 5}, {3, "o'neil%", 6}};
    for (const auto& c : others) {
        // Back to the root before each search, so that the selected partner can come from this
        // search alone.
        dlg->GetTree()->setCurrentItem(dlg->GetTree()->topLevelItem(0));
        dlg->GetRicerca(c.pane)->GetEdit()->setText(c.typed);
        dlg->GetRicerca(c.pane)->GetButton()->click();
        EXPECT_EQ(dlg->GetTree()->GetSelectedItemId(), c.hit) << c.typed;
    }
    responder.Clear();
    name->GetEdit()->clear();
    name->GetButton()->click();
    EXPECT_EQ(responder.LastText(), QString("Inserire il testo da ricecare"));
}

TEST_F(PartnerPane, TheCodePaneParsesTheCode) {
    partner(7, "ZETA");
    CMessageBoxResponder responder;
    auto dlg = pane();
    CDlgRicercaAziendaXCodice* code = dlg->GetRicercaCodice();
    // The text must be a whole number that fits: "7 OR 1=1" is refused outright instead of being
    // read as 7, and the eleven digits of the next case exceed 2147483647, the largest 32-bit
    // value. 8 is a proper code without a partner, so it is searched and not found. 7 comes last
    // because the selection is read after the loop.
    const struct {
        const char* typed;
        const char* message; // empty: found
    } cases[] = {
        {"", "Inserire il codice da ricecare"},
        {"7 OR 1=1", "Il codice del soggetto deve essere un numero intero positivo."},
        {"99999999999", "Il codice del soggetto deve essere un numero intero positivo."},
        {"8", "Ricerca terminata"},
        {"7", ""},
    };
    for (const auto& c : cases) {
        responder.Clear();
        code->GetEdit()->setText(QString::fromUtf8(c.typed)); // what a paste could bring
        code->GetButton()->click();
        EXPECT_EQ(responder.LastText(), QString(c.message)) << c.typed;
    }
    EXPECT_EQ(dlg->GetTree()->GetSelectedItemId(), 7u);
}

TEST_F(PartnerPane, OnlyPartnersAreOpenedOnceEach) {
    partner(1, "ALFA");
    partner(2, "ARCO");
    CRequestSpy spy;
    auto dlg = pane();
    CAziendeTreeCtrl* tree = dlg->GetTree();
    // The steps below pass from the initial to ALFA and back, twice, then to the root. ALFA is
    // opened at each arrival, hence 1 twice, while the initial and the root post nothing.
    HTREEITEM a = initial(tree, 'A');
    tree->setCurrentItem(a);
    tree->setCurrentItem(a->child(0));
    tree->setCurrentItem(a);
    tree->setCurrentItem(a->child(0));
    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_EQ(spy.Take(), QList<DWORD>({1, 1}));

    // From here on a selection no longer opens the partner; a double click does.
    dlg->SetSelectOnDblClick(1);
    tree->setCurrentItem(a->child(1));
    EXPECT_TRUE(spy.Take().isEmpty());
    Q_EMIT tree->itemDoubleClicked(a->child(1), 0);
    // A double click on an initial is ignored in this mode too, so the list below holds ARCO
    // alone.
    Q_EMIT tree->itemDoubleClicked(a, 0);
    EXPECT_EQ(spy.Take(), QList<DWORD>{2});
}

TEST_F(PartnerPane, TheFiltersFillAndReloadTheCounts) {
    partner(1, "ALFA", 1);
    partner(2, "ARCO", 2);
    partner(3, "ASTRO", 3);
    sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (5, 'ROSSI', 'ANNA')");
    sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (6, 'BIANCHI', 'LUCA')");
    // Agent 5, ROSSI, has ARCO alone; BIANCHI has no partner.
    sql("INSERT INTO AZIENDA_SCONTO (ID_AZIENDA, ID_AGENTE) VALUES (2, 5)");
    auto dlg = pane();
    QComboBox* relation = dlg->GetComboClienteFornitore();
    QComboBox* agent = dlg->GetComboAgente();
    ASSERT_EQ(relation->count(), 3);
    EXPECT_EQ(relation->currentText(), QString("Ricerca TUTTI"));
    // The entry for all agents and the two agents, sorted by surname: BIANCHI comes at 1 although
    // its id is the higher one.
    ASSERT_EQ(agent->count(), 3);
    EXPECT_EQ(agent->itemText(1), QString("BIANCHI LUCA"));
    EXPECT_EQ(agent->currentIndex(), 0);
    CAziendeTreeCtrl* tree = dlg->GetTree();
    EXPECT_EQ(initial(tree, 'A')->text(0), QString("A (3)"));
    relation->setCurrentIndex(1);
    // Changing the index in code does not emit activated(), so the signal is sent as a user's
    // choice would send it.
    Q_EMIT relation->activated(1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QString("Fornitori"));
    // ARCO (relation 2) and ASTRO (3, both kinds) are suppliers; ALFA is a customer only and drops
    // out.
    EXPECT_EQ(initial(tree, 'A')->text(0), QString("A (2)"));
    agent->setCurrentIndex(2);
    Q_EMIT agent->activated(2);
    // The supplier filter stays on while the agent is chosen; ARCO satisfies both.
    EXPECT_EQ(initial(tree, 'A')->text(0), QString("A (1)"));
}

TEST_F(PartnerPane, ToolButtonsShowTheFiveImagesInOrder) {
    auto dlg = pane();
    // The strip is cut into pieces of 16 by 16, and piece i has to be the icon of the button at
    // place i in the list of ids below.
    const QList<QPixmap> strip = LoadImageStrip(11317, 16, 16);
    ASSERT_EQ(strip.size(), 5);
    const int ids[] = {6045, 6055, 6053, 6056, 6058}; // search, load all, reload, insert, delete
    for (int i = 0; i < 5; ++i) {
        auto* button = qobject_cast<QPushButton*>(CDialogItem::Find(dlg.get(), ids[i]));
        ASSERT_TRUE(button) << ids[i];
        ASSERT_FALSE(button->icon().isNull()) << ids[i];
        // Images of different formats do not compare equal even with the same pixels, so both are
        // brought to one format first.
        EXPECT_EQ(button->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
                  strip[i].toImage().convertToFormat(QImage::Format_ARGB32))
            << ids[i];
    }
}

TEST_F(PartnerPane, InsertGoesThroughThePartnerEditor) {
    partner(1, "BANCO");
    CMessageBoxResponder responder;
    CRequestSpy spy;
    auto dlg = pane();
    // The controls carry their numeric id as object name, here that of the insert button.
    QPushButton* add = dlg->findChild<QPushButton*>("6056");
    ASSERT_TRUE(add);
    // No editor host exists yet, so the click can do no more than say so.
    add->click();
    EXPECT_EQ(responder.LastText(), QString::fromUtf8("L'editor dei soggetti non è disponibile."));
    {
        // The callback writes the partner as the editor would, then returns its code. The host
        // stands in for the editor until the end of this block.
        CFakeEditor editor([this] {
            partner(2, "BAR");
            return 2L;
        });
        add->click();
        // The pane asks for a new partner with relation 0, whereas the customers' explorer passes
        // 1.
        EXPECT_EQ(editor.Relations(), QList<int>{0});
    }
    EXPECT_EQ(dlg->GetTree()->GetSelectedItemId(), 2u);
    // The opening comes from the selection of the new partner in the tree.
    EXPECT_EQ(spy.Take(), QList<DWORD>{2});
    // A cancelled insert gives -1, and the partner selected before stays selected.
    CFakeEditor none([] { return -1L; });
    add->click();
    EXPECT_EQ(dlg->GetTree()->GetSelectedItemId(), 2u);
}

TEST_F(PartnerPane, DeletionIsWholeOrNothing) {
    // ALFA is held by nothing. ARCO is held by document 501 directly, ASTRO by document 502
    // through its site, whose id 3 equals the partner's.
    fullPartner(1, "ALFA");
    fullPartner(2, "ARCO");
    sql("INSERT INTO DOCUMENTO (ID, FORN_ID) VALUES (501, 2)");
    fullPartner(3, "ASTRO");
    sql("INSERT INTO DOCUMENTO (ID, ID_SEDE_AZIENDA_SPEDIZIONE) VALUES (502, 3)");
    CMessageBoxResponder responder;
    CRequestSpy spy;
    auto dlg = pane();
    CAziendeTreeCtrl* tree = dlg->GetTree();
    HTREEITEM a = initial(tree, 'A');
    // An initial is selected, which is not a partner, so the first deletion stops at the message
    // and needs no armed answer.
    tree->setCurrentItem(a);

    // Nothing selected that is a partner.
    dlg->OnAziendaDel();
    EXPECT_EQ(responder.LastText(), QString("Selezionare prima il soggetto che si desidera eliminare!"));

    // "No".
    tree->setCurrentItem(a->child(0));
    answer(IDCANCEL);
    dlg->OnAziendaDel();
    // After a refused confirmation all five records are still there.
    EXPECT_EQ(rows(1), 5);
    EXPECT_EQ(a->childCount(), 3);

    // Held by documents: by the partner and by one of its sites.
    for (int i : {1, 2}) {
        responder.Clear();
        // Child 1 is ARCO with code 2 and child 2 is ASTRO with code 3, so the code is i + 1 in
        // the checks below.
        tree->setCurrentItem(a->child(i));
        answer(IDOK);
        dlg->OnAziendaDel();
        ASSERT_EQ(responder.Count(), 1);
        EXPECT_TRUE(responder.LastText().contains(i == 1 ? "\"ARCO\" (codice 2)" : "\"ASTRO\" (codice 3)"))
            << responder.LastText().toStdString();
        EXPECT_TRUE(responder.LastText().contains("documenti"));
        EXPECT_EQ(rows(i + 1), 5) << "nothing of it goes";
        EXPECT_EQ(a->childCount(), 3);
    }

    // Gone meanwhile.
    responder.Clear();
    tree->setCurrentItem(a->child(0));
    // The row goes while its node stays selected, so the deletion is confirmed for a partner that
    // no longer exists.
    sql("DELETE FROM AZIENDA WHERE ID = 1");
    answer(IDOK);
    dlg->OnAziendaDel();
    EXPECT_EQ(responder.LastText(), QString("Soggetto non trovato!"));
    EXPECT_EQ(responder.Requests().last().caption, QString("ERRORE"));
    // The stale node is left in the tree, which is why ARCO is still child 1 further down.
    EXPECT_EQ(a->childCount(), 3);

    // A free partner goes with everything of its own.
    fullPartner(4, "BETA");
    // Document 501 was what held ARCO; without it the same deletion goes through.
    sql("DELETE FROM DOCUMENTO WHERE ID = 501");
    responder.Clear();
    // Drops the requests of the earlier selections, so that the last check sees this step alone.
    spy.Take();
    tree->setCurrentItem(a->child(1));
    answer(IDOK);
    dlg->OnAziendaDel();
    EXPECT_EQ(responder.Count(), 0) << responder.LastText().toStdString();
    EXPECT_EQ(rows(2), 0);
    // BETA has the same kinds of records and keeps all five: the deletion is limited to the
    // partner chosen.
    EXPECT_EQ(rows(4), 5);
    EXPECT_EQ(a->childCount(), 2);
    EXPECT_EQ(spy.Take(), QList<DWORD>{2}) << "the selection only; the deletion opens nothing";
}

TEST_F(PartnerPane, TheConfirmationShowsThePartner) {
    partner(9, "L'ARTE SRL");
    // The dialog is not shown: the code is set first, then OnInitDialog() is called directly to
    // read the partner and build the text and the title.
    CDlgEliminaAzienda dlg(nullptr, &db());
    dlg.SetIdAzienda(9);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.GetDatiAzienda(), QString("CODICE AZIENDA: 9\n\nRAGIONE SOCIALE: L'ARTE SRL"));
    EXPECT_EQ(dlg.windowTitle(), QString("Eliminare il soggetto?"));
}

} // namespace
