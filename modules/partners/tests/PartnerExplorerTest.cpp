// The partner information tree, the explorer pane with its menus and commands, the detail
// picker, the address opener and the person form and list, over a private database.
#include "framework/application/CPartnerEditorHost.h"
#include "framework/application/CUrlOpener.h"
#include "framework/tests/CRequestReceiverSpy.h"
#include "partners/partners/CChildTreeAzienda.h"
#include "partners/partners/CDlgRecapito.h"
#include "partners/partners/CDlgSede.h"
#include "partners/partners/CDlgSelInfoAzienda.h"
#include "partners/partners/CInfoAziendaTreeCtrl.h"
#include "partners/people/CDlgListaPersona.h"
#include "partners/people/CDlgPersona.h"
#include "partners/people/CDlgRicercaPersonaXNome.h"
#include "partners/people/CDlgTreePersone.h"
#include "partners/people/CPersoneTreeCtrl.h"

#include "CommercialFixture.h"
#include "WhenShown.h"
#include "controls/ImageStrip.h"
#include "controls/TreeViewTypes.h"
#include "platform/widgets/CDialogItem.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>

namespace {

using T = CInfoAziendaTreeCtrl;
using P = CPopupMenu;

// Base data for the tests here. Ids come in blocks, partners from 900, branches from 10, channels
// from 20 and persons from 30, so a test can add 15, 25 or 33 without a clash. Branch type 1 and
// title 1 are used but not inserted by these statements; the tests expect them to read "Sede
// legale" and "Sig.".
class Explorer : public CommercialFixture {
protected:
    void SetUp() override {
        CommercialFixture::SetUp();
        // The zone goes in before the branches, which refer to it as zone 1. With its province 66
        // it supplies the "67039 SULMONA (AQ)" that closes the branch address texts the tests
        // compare.
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (1, 'SULMONA', '67039', 66)");
        // Parents stand before the rows that refer to them: partners and types, then branches,
        // then channels and persons. Keep that order when adding rows. ICONA is NULL for type 3
        // but 0 for type 4, and the tree test relies on the two being told apart.
        for (const char* s :
             {"INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (900, 'ACME')",
              "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (901, 'BETA')",
              "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (902, 'GAMMA')",
              "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (903, 'DELTA')",
              "INSERT INTO TIPO_SEDE (ID, NOME) VALUES (2, 'Magazzino')",
              "INSERT INTO Funzione (ID, NOME) VALUES (1, 'Titolare')",
              // Types: name, icon, the five switches, the double-click action.
              "INSERT INTO TIPO_RECAPITO (ID, NOME, ICONA, CHIAMATATELEFONICA, CHIAMATAFAX, INVIOMAIL, "
              "VAIURL, SCRIVILETTERA, DOPPIOCLICK) VALUES (1, 'Telefono', 2, 1, 1, 0, 0, 0, 1)",
              "INSERT INTO TIPO_RECAPITO (ID, NOME, ICONA, CHIAMATATELEFONICA, CHIAMATAFAX, INVIOMAIL, "
              "VAIURL, SCRIVILETTERA, DOPPIOCLICK) VALUES (2, 'Email', 3, 0, 0, 1, 0, 1, 3)",
              "INSERT INTO TIPO_RECAPITO (ID, NOME, ICONA, CHIAMATATELEFONICA, CHIAMATAFAX, INVIOMAIL, "
              "VAIURL, SCRIVILETTERA, DOPPIOCLICK) VALUES (3, 'Web', NULL, 0, 0, 0, 1, 0, 4)",
              "INSERT INTO TIPO_RECAPITO (ID, NOME, ICONA, CHIAMATATELEFONICA, CHIAMATAFAX, INVIOMAIL, "
              "VAIURL, SCRIVILETTERA, DOPPIOCLICK) VALUES (4, 'Nota', 0, 0, 0, 0, 0, 0, 0)",
              // ACME: a primary head office, a warehouse, a preferred shipping address.
              "INSERT INTO SEDE (ID, IDAZIENDA, IDTIPOSEDE, VIA, IDZONAPOSTALE, F_PRIMARIA, F_SPEDIZIONE, "
              "F_PRIMARIA_SPEDIZIONE) VALUES (10, 900, 1, 'VIA ROMA 1', 1, 1, 0, 0)",
              "INSERT INTO SEDE (ID, IDAZIENDA, IDTIPOSEDE, VIA, IDZONAPOSTALE, F_PRIMARIA, F_SPEDIZIONE, "
              "F_PRIMARIA_SPEDIZIONE) VALUES (11, 900, 2, 'VIA PO 2', 1, 0, 0, 0)",
              "INSERT INTO SEDE (ID, IDAZIENDA, INFO, VIA, IDZONAPOSTALE, F_PRIMARIA, F_SPEDIZIONE, "
              "F_PRIMARIA_SPEDIZIONE) VALUES (12, 900, 'MARIO', 'VIA VERDI 3', 1, 0, 1, 1)",
              // GAMMA: a shipping address only.
              "INSERT INTO SEDE (ID, IDAZIENDA, INFO, VIA, IDZONAPOSTALE, F_PRIMARIA, F_SPEDIZIONE, "
              "F_PRIMARIA_SPEDIZIONE) VALUES (13, 902, 'LUCA', 'VIA (EX) MARE 4', 1, 0, 1, 0)",
              // BETA's branch.
              "INSERT INTO SEDE (ID, IDAZIENDA, IDTIPOSEDE, VIA, IDZONAPOSTALE, F_PRIMARIA, F_SPEDIZIONE, "
              "F_PRIMARIA_SPEDIZIONE) VALUES (14, 901, 1, 'VIA BETA 5', 1, 1, 0, 0)",
              "INSERT INTO RECAPITO (ID, RECAPITO, IDTIPORECAPITO, IDSEDE) VALUES (20, '+39 (02) 12-34', 1, "
              "10)",
              "INSERT INTO RECAPITO (ID, RECAPITO, IDTIPORECAPITO, IDSEDE) VALUES (21, 'info@acme.it', 2, "
              "10)",
              "INSERT INTO RECAPITO (ID, RECAPITO, IDTIPORECAPITO, IDSEDE) VALUES (22, 'www.acme.it', 3, 10)",
              "INSERT INTO RECAPITO (ID, RECAPITO, IDTIPORECAPITO, IDSEDE) VALUES (23, "
              "'javascript:alert(1)', 4, 10)",
              "INSERT INTO RECAPITO (ID, RECAPITO, IDTIPORECAPITO, IDSEDE) VALUES (24, 'senza tipo', NULL, "
              "10)",
              "INSERT INTO PERSONA (ID, COGNOME, NOME, IDTITOLO, IDFUNZIONE, IDSEDE, TELEFONOMOBILE1, "
              "RECAPITOGENERICO, DESCRIZIONERECAPITOGENERICO, EMAIL) "
              "VALUES (30, 'ROSSI', 'MARIO', 1, 1, 10, '333 1', '0864', 'ufficio', 'mario@acme.it')",
              "INSERT INTO PERSONA (ID, COGNOME, NOME, IDTITOLO, IDFUNZIONE, IDSEDE) "
              "VALUES (31, 'BIANCHI', 'ANNA', 1, 1, 10)",
              "INSERT INTO PERSONA (ID, COGNOME, NOME, IDTITOLO, IDFUNZIONE, IDSEDE) "
              "VALUES (32, 'VERDI', 'ELSA', 1, 1, 14)"})
            sql(s);
    }

    // Returns the texts of the direct children in display order, so a comparison checks the
    // sorting and the number of nodes as well as their wording. The item must not be null.
    static QStringList children(QTreeWidgetItem* item) {
        QStringList out;
        for (int i = 0; i < item->childCount(); ++i)
            out << item->child(i)->text(0);
        return out;
    }
    // Matches id and type together, because ids repeat in the tree: branch 10, its address node
    // and its persons group all carry 10. The search starts at the first top-level item, so a
    // partner must be loaded. The result is null when no node matches, which the deletion tests
    // use as proof of removal.
    static HTREEITEM find(T& tree, BYTE type, DWORD id) {
        return tree.FindItem(tree.topLevelItem(0),
                             CBaseTreeCtrl::CFindItem(CBaseTreeCtrl::CFindItem::CompareId |
                                                          CBaseTreeCtrl::CFindItem::CompareType,
                                                      id, type, {}));
    }
};

// --- Information tree ------------------------------------------------------------------------

TEST_F(Explorer, InformationTreeShowsThePartnerWhole) {
    T tree;
    ASSERT_TRUE(tree.Init(&db()));
    // 4294967295 is -1 read as an unsigned 32-bit number and stands for no partner before the
    // first load.
    EXPECT_EQ(tree.GetIdAzienda(), 4294967295UL);

    tree.LoadAzienda(903); // no branches
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QString("DELTA"));
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 0);

    tree.LoadAzienda(902); // shipping addresses only
    HTREEITEM top = tree.topLevelItem(0);
    // Branch 13 has F_SPEDIZIONE 1, so it appears under the shipping group and not as a branch
    // node of its own. The group is then the partner's one child.
    ASSERT_EQ(top->childCount(), 1);
    EXPECT_EQ(tree.GetItemType(top->child(0)), T::TypeGruppoSpedizione);
    // The text is built from INFO, " - " and the address. The map command later relies on that
    // separator to find where the address begins. Brackets inside the street name stay in the node
    // text.
    EXPECT_EQ(children(top->child(0)), QStringList{"c\\o LUCA - VIA (EX) MARE 4 67039 SULMONA (AQ)"});
    // Shipping address 13 is not the preferred one (F_PRIMARIA_SPEDIZIONE 0), so its node carries
    // no state image.
    EXPECT_EQ(tree.GetItemState(top->child(0)->child(0), TVIS_STATEIMAGEMASK), 0u);

    tree.LoadAzienda(900);
    top = tree.topLevelItem(0);
    EXPECT_EQ(tree.GetIdAzienda(), 900UL);
    // The order does not follow the ids: branch 11, "Magazzino", comes before branch 10, "Sede
    // legale". The shipping group closes the list, which makes the indexes 0, 1 and 2 used below
    // fixed.
    EXPECT_EQ(children(top), (QStringList{"Magazzino", "Sede legale", "INDIRIZZI DI SPEDIZIONE"}));
    HTREEITEM sede = top->child(1);
    // The state image number sits in the high bits of the item state, so index 1 reads as 1 << 12.
    // Branch 10 gets it through F_PRIMARIA and shipping address 12 through F_PRIMARIA_SPEDIZIONE;
    // warehouse 11 has neither flag and stays at 0.
    EXPECT_EQ(tree.GetItemState(sede, TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
    EXPECT_EQ(tree.GetItemState(top->child(0), TVIS_STATEIMAGEMASK), 0u);
    EXPECT_EQ(tree.GetItemState(top->child(2)->child(0), TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
    // The address comes first and the persons group last, with the channels between them by type
    // name, not by id: 24, 21, 23, 20, 22. Channel 24 has no type, so its name part is blank and
    // it sorts ahead of the others. A value is shown as stored, whatever it contains.
    EXPECT_EQ(children(sede), (QStringList{"VIA ROMA 1 67039 SULMONA (AQ)", " : senza tipo",
                                           "Email : info@acme.it", "Nota : javascript:alert(1)",
                                           "Telefono : +39 (02) 12-34", "Web : www.acme.it", "Persone"}));
    // The tree's own ten images, then the channel-type icons; two state images.
    ASSERT_EQ(tree.GetImageList().size(), 10 + LoadImageStrip(11356, 16, 16).size());
    EXPECT_EQ(tree.GetStateImageList().size(), 2);
    // Child 6 of the branch is the persons group: address at 0, five channels at 1 to 5, then the
    // group. Its child 1 is ROSSI. The two groups are the kinds in this table whose picture
    // changes when selected, from 0 to 1; the others use one picture for both states.
    const struct {
        HTREEITEM item;
        int image, selected;
    } kinds[] = {{top, 3, 3},                               // partner
                 {sede, 4, 4},                              // branch
                 {sede->child(0), 5, 5},                    // its address
                 {sede->child(6), 0, 1},                    // persons group
                 {sede->child(6)->child(1), 2, 2},          // person
                 {sede->child(6)->child(1)->child(1), 9, 9}, // telephone
                 {sede->child(6)->child(1)->child(4), 8, 8}, // fax
                 {sede->child(6)->child(1)->child(6), 7, 7}, // e-mail
                 {top->child(2), 0, 1},                     // shipping group
                 {top->child(2)->child(0), 4, 4}};          // shipping address
    for (const auto& k : kinds) {
        // Starting from -1 means that a call which leaves the values unset cannot match an
        // expected image.
        int image = -1, selected = -1;
        tree.GetItemImage(k.item, image, selected);
        EXPECT_EQ(image, k.image) << k.item->text(0).toStdString();
        EXPECT_EQ(selected, k.selected) << k.item->text(0).toStdString();
        EXPECT_FALSE(k.item->icon(0).isNull()) << k.item->text(0).toStdString();
    }
    // Channel icons: the first channel-type icon (after the tree's ten) plus the type's icon;
    // none: image 9.
    const int first = tree.GetPrimaIconaTipoRecapito();
    EXPECT_EQ(first, 10);
    // Worked through with first = 10: Email has ICONA 3 and shows image 13, Nota has 0 and shows
    // 10, Telefono has 2 and shows 12. Web has ICONA NULL and channel 24 has no type, so both fall
    // back to 9. Icon 0 is therefore a real icon and must not be taken for a missing one.
    const struct {
        int child;
        int image;
    } icons[] = {{1, 9}, {2, first + 3}, {3, first + 0}, {4, first + 2}, {5, 9}};
    for (const auto& c : icons) {
        int image = 0, selected = 0;
        tree.GetItemImage(sede->child(c.child), image, selected);
        EXPECT_EQ(image, c.image) << c.child;
        EXPECT_EQ(selected, c.image) << c.child;
        EXPECT_FALSE(sede->child(c.child)->icon(0).isNull()) << c.child;
        EXPECT_FALSE(tree.GetItemLoadStatus(sede->child(c.child)));
    }
    // Persons: sorted, with the six detail nodes and the address, also when empty.
    HTREEITEM persone = sede->child(6);
    // BIANCHI is person 31 and still comes before ROSSI, person 30, so the order is by text. After
    // a full load the mobile number follows the title, and the " - " stays even where the number
    // is missing.
    EXPECT_EQ(children(persone), (QStringList{"BIANCHI ANNA Sig. - ", "ROSSI MARIO Sig. - 333 1"}));
    // BIANCHI has no contact data, yet her seven detail nodes exist. Their positions are fixed,
    // and later tests rely on them: 1 is the first mobile number, 4 the fax and 6 the e-mail.
    EXPECT_EQ(children(persone->child(0)),
              (QStringList{"Indirizzo :    ()", "Telefono Mobile 1 : ", "Telefono Mobile 2 : ",
                           "Diretto Ufficio : ", "Fax diretto : ", "Telefono Casa : ", "e-mail : "}));
    QList<int> types;
    for (int i = 0; i < 7; ++i)
        types << tree.GetItemType(persone->child(0)->child(i));
    // By position these are the address (9), telephones (10), the direct fax (11) and the e-mail
    // (12). The type tells the pane which single command, if any, a detail node offers.
    EXPECT_EQ(types, (QList<int>{9, 10, 10, 10, 11, 10, 12}));
    // Everything open but the persons.
    EXPECT_TRUE(top->isExpanded());
    EXPECT_TRUE(sede->isExpanded());
    EXPECT_TRUE(persone->isExpanded());
    EXPECT_TRUE(top->child(2)->isExpanded());
    EXPECT_FALSE(persone->child(0)->isExpanded());
    EXPECT_FALSE(persone->child(1)->isExpanded());

    // On screen the primary branch and the preferred shipping address show the red flag left
    // of their image, the other branch its image alone.
    tree.resize(500, 400);
    tree.show();
    const QImage screen = tree.viewport()->grab().toImage();
    // Samples one point inside the flag: 8 pixels from the left edge of the row and 4 below the
    // top of a 16-pixel picture centred in it. In a row 20 pixels high that is 2 + 4 = 6 pixels
    // down. Item rectangles and the grabbed viewport share one origin; the arithmetic assumes one
    // image pixel per logical pixel.
    auto flagPixel = [&](HTREEITEM item) {
        const QRect r = tree.visualItemRect(item);
        return screen.pixelColor(r.left() + 8, r.top() + (r.height() - 16) / 2 + 4);
    };
    EXPECT_EQ(flagPixel(sede), QColor(Qt::red));
    EXPECT_EQ(flagPixel(top->child(2)->child(0)), QColor(Qt::red));
    EXPECT_NE(flagPixel(top->child(0)), QColor(Qt::red));
}

TEST_F(Explorer, InformationTreeRefreshesSingleNodes) {
    T tree;
    tree.Init(&db());
    tree.LoadAzienda(900);
    HTREEITEM sede = find(tree, T::TypeSede, 10);
    // Compares the type alone, so the id 0 is ignored. Starting at the branch rather than the root
    // is what picks this branch's persons group and not that of another branch.
    HTREEITEM persone = tree.FindItem(
        sede, CBaseTreeCtrl::CFindItem(CBaseTreeCtrl::CFindItem::CompareType, 0, T::TypeGruppoPersone, {}));

    // A person refreshed moves last, without the mobile number and with the fax's description.
    tree.ModificaPersona(find(tree, T::TypePersona, 30));
    ASSERT_EQ(persone->childCount(), 2);
    // Unlike the text from a full load, "ROSSI MARIO Sig. - 333 1", a refreshed person ends at the
    // title. The fax node below joins the generic contact and its description, "0864" and
    // "ufficio", with " - ".
    EXPECT_EQ(persone->child(1)->text(0), QString("ROSSI MARIO Sig."));
    EXPECT_EQ(persone->child(1)->child(4)->text(0), QString("Fax Diretto : 0864 - ufficio"));
    tree.ModificaPersona(find(tree, T::TypePersona, 31));
    // Refreshing BIANCHI sends her behind ROSSI, so the group is now in order of refresh and no
    // longer sorted. Code that needs sorted persons has to reload the partner.
    EXPECT_EQ(children(persone), (QStringList{"ROSSI MARIO Sig.", "BIANCHI ANNA Sig."}));

    // A new channel goes right after the branch address, with type 2's images.
    sql("INSERT INTO RECAPITO (ID, RECAPITO, IDTIPORECAPITO, IDSEDE) VALUES (25, '0864 1', 1, 10)");
    tree.InserisciRecapito(25);
    EXPECT_EQ(sede->child(1)->text(0), QString("Telefono : 0864 1"));
    EXPECT_EQ(tree.GetItemType(sede->child(1)), T::TypeRecapito);
    EXPECT_EQ(tree.GetItemId(sede->child(1)), 25u);
    int image = 0, selected = 0;
    tree.GetItemImage(sede->child(1), image, selected);
    // A channel added singly shows image 9, whereas a full load gives the same type first + 2 =
    // 12.
    EXPECT_EQ(image, 9);

    sql("INSERT INTO PERSONA (ID, COGNOME, NOME, IDTITOLO, IDSEDE) VALUES (33, 'NERI', 'UGO', 1, 10)");
    tree.InserisciPersona(33);
    // An inserted person is appended after the refreshed ones and not sorted in: NERI stands
    // third, behind BIANCHI.
    EXPECT_EQ(persone->child(2)->text(0), QString("NERI UGO Sig."));

    sql("INSERT INTO SEDE (ID, IDAZIENDA, IDTIPOSEDE, VIA, IDZONAPOSTALE, F_PRIMARIA, F_SPEDIZIONE) "
        "VALUES (15, 900, 2, 'VIA NUOVA 9', 1, 1, 1)");
    tree.InserisciSede(15);
    HTREEITEM nuova = find(tree, T::TypeSede, 15);
    ASSERT_TRUE(nuova);
    // A new branch is built complete, with its address and a persons group, even though it has no
    // persons. The group must be there for persons to be added under it later.
    EXPECT_EQ(children(nuova), (QStringList{"VIA NUOVA 9 67039 SULMONA (AQ)", "Persone"}));
    // Inserting a single branch sets no state image, although row 15 has F_PRIMARIA 1.
    EXPECT_EQ(tree.GetItemState(nuova, TVIS_STATEIMAGEMASK), 0u);

    sql("UPDATE SEDE SET IDTIPOSEDE = 2, VIA = 'VIA ROMA 10' WHERE ID = 10");
    // The branch node is rewritten in place together with its address child, so the pointer held
    // in sede stays usable for the checks that follow.
    tree.ModificaSede(sede);
    EXPECT_EQ(sede->text(0), QString("Magazzino"));
    EXPECT_EQ(sede->child(0)->text(0), QString("VIA ROMA 10 67039 SULMONA (AQ)"));
    sql("UPDATE RECAPITO SET RECAPITO = '999' WHERE ID = 20");
    tree.ModificaRecapito(find(tree, T::TypeRecapito, 20));
    EXPECT_EQ(find(tree, T::TypeRecapito, 20)->text(0), QString("Telefono : 999"));
    sql("UPDATE AZIENDA SET RAGIONESOCIALE = 'ACME SPA' WHERE ID = 900");
    tree.ModificaAzienda(tree.topLevelItem(0));
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QString("ACME SPA"));

    // Reloaded from the database; a partner deleted meanwhile leaves the tree as it was.
    tree.ReloadAzienda();
    // The two "Magazzino" are branches 10, whose type was changed above, and 11. Branch 15 has the
    // same type but also F_SPEDIZIONE 1, so a full load puts it under the shipping group, while
    // InserisciSede had shown it as a branch. From the reload on, the node pointers taken earlier
    // must not be used.
    EXPECT_EQ(children(tree.topLevelItem(0)),
              (QStringList{"Magazzino", "Magazzino", "INDIRIZZI DI SPEDIZIONE"}));
    sql("DELETE FROM AZIENDA WHERE ID = 900");
    tree.ReloadAzienda();
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QString("ACME SPA"));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// --- Explorer pane -----------------------------------------------------------------------------

// A partner editor that answers as told and counts its calls.
class FakeEditor : public CPartnerEditorHost {
public:
    long InsertAzienda(QWidget*, int) override { return -1; }
    // Notes the id of each request and returns the answer set by the test, standing for an editor
    // closed with or without a change.
    bool ModificaAzienda(QWidget*, long id) override {
        asked << id;
        return answer;
    }
    // Ids in the order of the calls, so one comparison checks both how often the editor was asked
    // and for which partner.
    QList<long> asked;
    bool answer = true;
};

// Records the addresses instead of opening them.
struct RecordingOpener {
    // Installs a handler for the whole program that captures this object, so the object must live
    // through the Open calls under test. Returning true reports that the address was opened.
    // Addresses are kept fully encoded, which makes the expected strings exact.
    RecordingOpener() {
        CUrlOpener::Install([this](const QUrl& url) {
            opened << url.toString(QUrl::FullyEncoded);
            return true;
        });
    }
    // Takes the handler out again; left installed, it would write into a destroyed object on the
    // next address opened.
    ~RecordingOpener() { CUrlOpener::Install({}); }
    QStringList opened;
};

class Pane : public Explorer {
protected:
    // The partner is set before Create, so the tree is there for expandAll. The host is shown and
    // the nodes are opened because the menu test clicks at the on-screen rectangle of an item, and
    // an item under a closed parent has none.
    void SetUp() override {
        Explorer::SetUp();
        m_pane = new CChildTreeAzienda(&m_host, &db());
        m_pane->SetAziendaID(900);
        m_pane->Create(5538, &m_host);
        m_host.resize(500, 900);
        m_host.show();
        tree()->expandAll();
    }
    T* tree() { return m_pane->GetTree(); }
    // Looks the node up anew at each call. Tests should call this again after a command that
    // reloads the tree, since a reload replaces the nodes and earlier pointers no longer count.
    HTREEITEM node(BYTE type, DWORD id) { return find(*tree(), type, id); }
    // The node in use, as a context menu or a double click leaves it.
    void use(HTREEITEM item) { m_pane->SetItemInUse(item); }
    // The commands the context menu on the node offers; the menu is closed without a choice.
    QSet<UINT> offered(HTREEITEM item) {
        // The menu is still open while OnRclickChtreeazTree runs, so it has to be inspected from
        // inside that call. A timer started beforehand does this: it waits for a popup, collects
        // the enabled commands and closes the menu, which lets the call return. If no menu
        // appears, shown stays false and the test fails instead of passing with an empty set.
        QSet<UINT> ids;
        bool shown = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // Early ticks can come before the menu is on screen; the timer then just tries again 5
            // ms later.
            if (!menu)
                return;
            // Stopped before the menu is read, so that no further tick handles the same menu a
            // second time.
            poll.stop();
            shown = true;
            // Each id listed must exist in the menu, enabled or not, because the result of
            // FindCommand is used without a check. A command that is missing from this list goes
            // unnoticed by the test, so a new menu command belongs here too.
            for (UINT id : {P::ID_AGGIUNGI_SEDE,
                            P::ID_AGGIUNGI_SPEDIZIONE,
                            P::ID_AGGIUNGI_RECAPITO,
                            P::ID_AGGIUNGI_PERSONA,
                            P::ID_MODIFICA_SOGGETTO,
                            P::ID_MODIFICA_SEDE,
                            P::ID_MODIFICA_SPEDIZIONE,
                            P::ID_MODIFICA_RECAPITO,
                            P::ID_MODIFICA_PERSONA,
                            P::ID_ELIMINA_SEDE,
                            P::ID_ELIMINA_SPEDIZIONE,
                            P::ID_ELIMINA_RECAPITO,
                            P::ID_ELIMINA_PERSONA,
                            P::ID_RICARICA_TUTTO,
                            P::ID_RICARICA_ELEMENTO,
                            P::ID_CERCA_MAPPA,
                            P::ID_TELEFONA,
                            P::ID_INVIA_FAX,
                            P::ID_INVIA_EMAIL,
                            P::ID_VAI_URL,
                            P::ID_SCRIVI_LETTERA})
                if (P::FindCommand(menu, id)->isEnabled())
                    ids << id;
            menu->close();
        });
        poll.start();
        // The click goes to the centre of the item's rectangle, which lies in the visible area
        // only after scrolling.
        tree()->scrollToItem(item);
        m_pane->OnRclickChtreeazTree(tree()->visualItemRect(item).center());
        EXPECT_TRUE(shown);
        return ids;
    }

    QDialog m_host;
    CChildTreeAzienda* m_pane = nullptr;
};

TEST_F(Pane, ContextMenuFollowsTheNodeTypeAndTheChannelSwitches) {
    // The three commands shared by the partner, branch, person and channel nodes. The shipping
    // group offers two of them, and the detail nodes under a person offer none, so those cases
    // spell out their whole set.
    const QSet<UINT> common{P::ID_AGGIUNGI_SEDE, P::ID_AGGIUNGI_SPEDIZIONE, P::ID_MODIFICA_SOGGETTO};
    HTREEITEM rossi = node(T::TypePersona, 30);
    // The node pointers are taken once, before the loop. That works because each menu is closed
    // without a choice, so no command runs and the tree is not reloaded in between.
    const struct {
        const char* what;
        HTREEITEM item;
        QSet<UINT> enabled;
    } cases[] = {
        {"partner", tree()->topLevelItem(0),
         common + QSet<UINT>{P::ID_RICARICA_TUTTO, P::ID_RICARICA_ELEMENTO}},
        {"branch", node(T::TypeSede, 10),
         common + QSet<UINT>{P::ID_AGGIUNGI_PERSONA, P::ID_AGGIUNGI_RECAPITO, P::ID_MODIFICA_SEDE,
                             P::ID_ELIMINA_SEDE, P::ID_RICARICA_TUTTO, P::ID_RICARICA_ELEMENTO}},
        {"branch address", node(T::TypeIndirizzoSede, 10),
         common + QSet<UINT>{P::ID_AGGIUNGI_PERSONA, P::ID_AGGIUNGI_RECAPITO, P::ID_MODIFICA_SEDE,
                             P::ID_CERCA_MAPPA}},
        {"shipping group",
         node(T::TypeGruppoSpedizione, 0),
         {P::ID_AGGIUNGI_SEDE, P::ID_AGGIUNGI_SPEDIZIONE}},
        {"shipping address", node(T::TypeSedeSpedizione, 12),
         common + QSet<UINT>{P::ID_MODIFICA_SPEDIZIONE, P::ID_ELIMINA_SPEDIZIONE, P::ID_RICARICA_TUTTO,
                             P::ID_RICARICA_ELEMENTO, P::ID_CERCA_MAPPA}},
        {"persons group", node(T::TypeGruppoPersone, 10),
         common + QSet<UINT>{P::ID_AGGIUNGI_PERSONA, P::ID_AGGIUNGI_RECAPITO, P::ID_MODIFICA_SEDE,
                             P::ID_RICARICA_ELEMENTO}},
        {"person", rossi,
         common + QSet<UINT>{P::ID_MODIFICA_PERSONA, P::ID_ELIMINA_PERSONA, P::ID_ELIMINA_SEDE,
                             P::ID_RICARICA_ELEMENTO}},
        {"person's address", rossi->child(0), {}},
        {"telephone", rossi->child(1), {P::ID_TELEFONA}},
        {"fax", rossi->child(4), {P::ID_INVIA_FAX}},
        {"e-mail", rossi->child(6), {P::ID_INVIA_EMAIL}},
        // Channels: the type's five switches in place of the rule's communication items.
        {"telephone channel", node(T::TypeRecapito, 20),
         common + QSet<UINT>{P::ID_MODIFICA_RECAPITO, P::ID_ELIMINA_RECAPITO, P::ID_RICARICA_ELEMENTO,
                             P::ID_TELEFONA, P::ID_INVIA_FAX}},
        {"e-mail channel", node(T::TypeRecapito, 21),
         common + QSet<UINT>{P::ID_MODIFICA_RECAPITO, P::ID_ELIMINA_RECAPITO, P::ID_RICARICA_ELEMENTO,
                             P::ID_INVIA_EMAIL, P::ID_SCRIVI_LETTERA}},
        {"web channel", node(T::TypeRecapito, 22),
         common + QSet<UINT>{P::ID_MODIFICA_RECAPITO, P::ID_ELIMINA_RECAPITO, P::ID_RICARICA_ELEMENTO,
                             P::ID_VAI_URL}},
        {"channel without type", node(T::TypeRecapito, 24),
         common + QSet<UINT>{P::ID_MODIFICA_RECAPITO, P::ID_ELIMINA_RECAPITO, P::ID_RICARICA_ELEMENTO}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.item);
        EXPECT_EQ(offered(c.item), c.enabled);
        // The right click alone puts the node in use, even when no command is chosen. The commands
        // act on that node, not on the tree's current item.
        EXPECT_EQ(m_pane->GetItemInUse(), c.item);
    }
    // Empty space: no menu, the node in use stays.
    tree()->collapseAll();
    // With the tree collapsed the partner is the single visible row, so a point 2 pixels above the
    // bottom edge of the viewport hits no item. The node in use must remain the one of the last
    // case, the channel without a type.
    const QRect last = tree()->visualItemRect(tree()->topLevelItem(0));
    m_pane->OnRclickChtreeazTree(QPoint(5, tree()->viewport()->height() - 2));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(last.isValid());
    EXPECT_EQ(m_pane->GetItemInUse(), cases[std::size(cases) - 1].item);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(Pane, FormsChangeThePartnerAndTheTreeIsReloaded) {
    // Each form is closed with OK after the partner's name changed behind it: a reload shows
    // the new name. Cancel leaves the tree alone.
    int run = 0;
    // Gives the partner a new name at each call, "ACME 1", "ACME 2" and so on, and returns it. It
    // is called while a form is open, so a tree that shows the name must have been read from the
    // database after that moment.
    auto renamed = [&] {
        ++run;
        sql(QStringLiteral("UPDATE AZIENDA SET RAGIONESOCIALE = 'ACME %1' WHERE ID = 900").arg(run));
        return QStringLiteral("ACME %1").arg(run);
    };
    QString expected;

    // The action is set up before the command is issued, because the command does not return until
    // the form has been closed.
    whenShown<CDlgSede>([&](CDlgSede* f) {
        EXPECT_EQ(f->GetId(), 10);
        expected = renamed();
        f->OnOK();
    });
    // The persons group carries the id of its branch, so the branch can be changed from there: the
    // form opens with id 10.
    use(node(T::TypeGruppoPersone, 10));
    m_pane->OnPopupMenuCommand(P::ID_MODIFICA_SEDE);
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), expected);
    // The reload replaced the nodes, so the pane lets go of the node it had in use. Each later
    // step therefore chooses its node again.
    EXPECT_EQ(m_pane->GetItemInUse(), nullptr);

    whenShown<CDlgRecapito>([&](CDlgRecapito* f) {
        f->m_editTipo->setText("Email");
        f->m_editRecapito->setText("vendite@acme.it");
        expected = renamed();
        f->OnOK();
    });
    // The address node of branch 11 is enough to tell which branch gets the channel: the new row
    // must have IDSEDE 11. After the reload it stands between the address and the persons group.
    use(node(T::TypeIndirizzoSede, 11));
    m_pane->OnPopupMenuCommand(P::ID_AGGIUNGI_RECAPITO);
    EXPECT_EQ(text("SELECT IDSEDE FROM RECAPITO WHERE RECAPITO = 'vendite@acme.it'"), QString("11"));
    EXPECT_EQ(children(node(T::TypeSede, 11)),
              (QStringList{"VIA PO 2 67039 SULMONA (AQ)", "Email : vendite@acme.it", "Persone"}));

    // Surname, title and function are the least the person form accepts here; the branch comes
    // from the node in use, so the test does not enter it.
    whenShown<CDlgPersona>([&](CDlgPersona* f) {
        f->m_editCognome->setText("GIALLI");
        f->m_comboTitolo->setCurrentIndex(f->m_comboTitolo->findText("Sig."));
        f->m_comboFunzione->setCurrentIndex(f->m_comboFunzione->findText("Titolare"));
        expected = renamed();
        f->OnOK();
    });
    use(node(T::TypeSede, 11));
    m_pane->OnPopupMenuCommand(P::ID_AGGIUNGI_PERSONA);
    EXPECT_EQ(text("SELECT IDSEDE FROM PERSONA WHERE COGNOME = 'GIALLI'"), QString("11"));
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), expected);

    whenShown<CDlgPersona>([&](CDlgPersona* f) {
        f->m_editNome->setText("MARIA");
        // The answer is queued before OnCancel, since the question about losing the typed data is
        // asked inside that call.
        m_boxes.Answer(IDYES); // the typed name is given up
        f->OnCancel();
    });
    use(node(T::TypePersona, 31));
    m_pane->OnPopupMenuCommand(P::ID_MODIFICA_PERSONA);
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), expected);
    EXPECT_EQ(text("SELECT NOME FROM PERSONA WHERE ID = 31"), QString("ANNA"));
    EXPECT_EQ(m_boxes.LastText(), "I dati inseriti andranno persi.\n\nAnnullare comunque?");
    m_boxes.Clear();

    // A command on a node of another type does nothing (no form opens).
    use(node(T::TypePersona, 31));
    m_pane->OnPopupMenuCommand(P::ID_MODIFICA_SEDE);
    m_pane->OnPopupMenuCommand(P::ID_MODIFICA_RECAPITO);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();

    // "Ricarica tutto" reloads.
    expected = renamed();
    m_pane->OnPopupMenuCommand(P::ID_RICARICA_TUTTO);
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), expected);
}

// No node is put in use here: this command needs just the partner of the pane. The partner's name
// changes in the database first, so the tree text shows which of the two calls led to a reload.
// After a refusal the tree keeps "ACME" and no signal goes out; after a confirmed change there is
// one signal with argument 0 and the new name appears.
TEST_F(Pane, PartnerIsChangedThroughTheEditorHost) {
    FakeEditor editor;
    CPartnerEditorHost::Install(&editor);
    QSignalSpy notices(m_pane, &CChildTreeAzienda::AggiornaScheda);
    sql("UPDATE AZIENDA SET RAGIONESOCIALE = 'ACME NUOVA' WHERE ID = 900");
    editor.answer = false;
    m_pane->OnPopupMenuCommand(P::ID_MODIFICA_SOGGETTO);
    EXPECT_EQ(notices.count(), 0);
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), QString("ACME"));
    editor.answer = true;
    m_pane->OnPopupMenuCommand(P::ID_MODIFICA_SOGGETTO);
    // The host holds a pointer to the local editor, so it is taken out before the editor leaves
    // scope.
    CPartnerEditorHost::Install(nullptr);
    EXPECT_EQ(editor.asked, (QList<long>{900, 900}));
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices[0][0].toInt(), 0);
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), QString("ACME NUOVA"));
}

TEST_F(Pane, DeletionsAskAndRemoveTheNodeWithoutReload) {
    // No: nothing changes.
    m_boxes.Answer(IDNO);
    use(node(T::TypeRecapito, 21));
    m_pane->OnPopupMenuCommand(P::ID_ELIMINA_RECAPITO);
    EXPECT_EQ(m_boxes.LastText(), QString("Eliminare il recapito selezionato?"));
    // MB_DEFBUTTON2 makes No the preselected button, so pressing Enter by habit does not delete
    // the channel.
    EXPECT_EQ(m_boxes.Requests().last().type, UINT(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_TRUE(node(T::TypeRecapito, 21));
    EXPECT_EQ(text("SELECT COUNT(*) FROM RECAPITO WHERE ID = 21"), QString("1"));

    // A renamed partner shows that no reload happens.
    sql("UPDATE AZIENDA SET RAGIONESOCIALE = 'ALTRO' WHERE ID = 900");
    // The order matters: channel 21 and person 30 both belong to branch 10, so the branch goes
    // last. Deleted earlier, it would take their nodes along and the later lookups would find
    // nothing to put in use.
    const struct {
        UINT command;
        BYTE type;
        DWORD id;
        const char* question;
        const char* table;
    } cases[] = {
        {P::ID_ELIMINA_RECAPITO, T::TypeRecapito, 21, "Eliminare il recapito selezionato?", "RECAPITO"},
        {P::ID_ELIMINA_PERSONA, T::TypePersona, 30, "Eliminare la persona selezionata?", "PERSONA"},
        {P::ID_ELIMINA_SPEDIZIONE, T::TypeSedeSpedizione, 12,
         "Eliminare l'indirizzo di spedizione selezionato?", "SEDE"},
        {P::ID_ELIMINA_SEDE, T::TypeSede, 10, "Eliminare la sede selezionata?", "SEDE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        m_boxes.Answer(IDYES);
        use(node(c.type, c.id));
        m_pane->OnPopupMenuCommand(c.command);
        EXPECT_EQ(m_boxes.LastText(), QString(c.question));
        // Node and row are checked apart, since the pane removes the node itself and no reload
        // brings the two into line.
        EXPECT_FALSE(node(c.type, c.id));
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = %2").arg(c.table).arg(c.id)),
                  QString("0"));
    }
    // The branch went with its address, channels and persons.
    EXPECT_FALSE(node(T::TypeIndirizzoSede, 10));
    // Channel 20 and person 31 were not deleted by a command of their own; their nodes disappear
    // because the branch node above them was removed. The partner still reads "ACME" although the
    // database says "ALTRO", which proves that the tree was not read again.
    EXPECT_FALSE(node(T::TypeRecapito, 20));
    EXPECT_FALSE(node(T::TypePersona, 31));
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), QString("ACME"));
}

TEST_F(Pane, BranchInUseOrWrongNodeIsNotDeleted) {
    // A person in use: "Elimina la sede selezionata" does nothing, not even ask.
    use(node(T::TypePersona, 30));
    m_pane->OnPopupMenuCommand(P::ID_ELIMINA_SEDE);
    EXPECT_EQ(m_boxes.Count(), 0);
    EXPECT_TRUE(node(T::TypeSede, 10));

    // A node in use that a reload by the host took away is forgotten, even where a node of the
    // reload took its memory: nothing is asked.
    use(node(T::TypeRecapito, 21));
    // The tree is reloaded directly and not through a command of the pane, yet the pane must
    // notice that its node is gone. Keeping the old pointer would let the next command act on a
    // destroyed item.
    tree()->ReloadAzienda();
    EXPECT_EQ(m_pane->GetItemInUse(), nullptr);
    m_pane->OnPopupMenuCommand(P::ID_ELIMINA_RECAPITO);
    EXPECT_EQ(m_boxes.Count(), 0);
    EXPECT_EQ(text("SELECT COUNT(*) FROM RECAPITO WHERE ID = 21"), QString("1"));

    // A branch a document was made out to stays, with its node.
    sql("INSERT INTO DOCUMENTO (ID, ID_SEDE_AZIENDA_INTESTAZIONE) VALUES (1, 11)");
    m_boxes.Answer(IDYES);
    use(node(T::TypeSede, 11));
    m_pane->OnPopupMenuCommand(P::ID_ELIMINA_SEDE);
    EXPECT_EQ(m_boxes.LastText(),
              QString("ATTENZIONE!\n\nL'elemento selezionato non può essere eliminato perché è "
                      "usato nella tabella DOCUMENTO."));
    EXPECT_TRUE(node(T::TypeSede, 11));
    EXPECT_EQ(text("SELECT COUNT(*) FROM SEDE WHERE ID = 11"), QString("1"));
}

// --- Addresses handed to the desktop ---------------------------------------------------------

TEST(UrlOpener, BuildsOnlyTheFourSchemes) {
    const struct {
        const char* value;
        const char* tel;
        const char* mail;
        const char* web;
    } cases[] = {
        {"+39 (02) 12-34", "tel:39021234", "mailto:+39 (02) 12-34", "http://+39 (02) 12-34"},
        {"", "", "", ""},
        {"abc", "", "mailto:abc", "http://abc"},
        {" info@acme.it", "", "mailto:info@acme.it", "http://info@acme.it"},
        {"www.acme.it", "", "mailto:www.acme.it", "http://www.acme.it"},
        {"https://acme.it/x", "", "", "https://acme.it/x"},
        {"HTTP://acme.it", "", "", "HTTP://acme.it"},
        {"acme.it:8080/a", "tel:8080", "", "http://acme.it:8080/a"},
        {"javascript:alert(1)", "tel:1", "", ""},
        {"ftp://acme.it", "", "", ""},
        {"file:///etc/passwd", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CUrlOpener::TelUrl(c.value), QString(c.tel));
        EXPECT_EQ(CUrlOpener::MailUrl(c.value), QString(c.mail));
        EXPECT_EQ(CUrlOpener::WebUrl(c.value), QString(c.web));
    }
    // A line break makes the whole value unusable; it is not cut off at the break and the first
    // part used.
    EXPECT_EQ(CUrlOpener::MailUrl("a@b.it\r\nBcc: x@y.it"), QString());
    EXPECT_EQ(CUrlOpener::WebUrl("acme.it\nx"), QString());
    // A base without a query gets "?q=" added, while one that already ends in "?q=" takes the text
    // directly. Blanks become "+", reserved characters are percent-encoded ("&" as %26, "#" as
    // %23), and round brackets are dropped, so "(AQ)" is sent as "AQ".
    EXPECT_EQ(CUrlOpener::MapUrl("https://maps.example/search", "VIA ROMA 1 67039 L'AQUILA (AQ)"),
              QString("https://maps.example/search?q=VIA+ROMA+1+67039+L%27AQUILA+AQ"));
    EXPECT_EQ(CUrlOpener::MapUrl("https://maps.example/?q=", "A&B #1"),
              QString("https://maps.example/?q=A%26B+%231"));
    // Once the brackets are dropped nothing is left to search for, so no address is built even
    // though the base is usable.
    EXPECT_EQ(CUrlOpener::MapUrl("https://maps.example/s?x=1", "()"), QString());

    // This test has no fixture behind it, so it needs its own responder for the message boxes.
    CMessageBoxResponder boxes;
    RecordingOpener opener;
    for (const char* refused :
         {"javascript:alert(1)", "file:///etc/passwd", "http://a.it/\r\nx", "", "http://"}) {
        SCOPED_TRACE(refused);
        boxes.Clear();
        EXPECT_FALSE(CUrlOpener::Open(refused));
        EXPECT_EQ(boxes.LastText(), QString("Recapito non valido"));
        EXPECT_EQ(boxes.Requests().last().type, UINT(MB_OK | MB_ICONINFORMATION));
    }
    // The refused addresses must not have reached the installed handler at all; the message alone
    // would not prove that.
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_TRUE(CUrlOpener::Open("tel:123"));
    EXPECT_TRUE(CUrlOpener::Open("mailto:a@b.it"));
    EXPECT_EQ(opener.opened, (QStringList{"tel:123", "mailto:a@b.it"}));
}

TEST_F(Pane, CommunicationCommandsOpenTheNodeAddress) {
    RecordingOpener opener;
    HTREEITEM rossi = node(T::TypePersona, 30);
    HTREEITEM bianchi = node(T::TypePersona, 31);
    // The commands are called directly, so some would be disabled in the menu, such as telephoning
    // on the e-mail channel 21. They still have to give a proper result. A detail node uses its
    // value without its label: "Telefono Mobile 1 : 333 1" dials 3331, and the 1 in the label is
    // not dialled. The map on a channel neither opens anything nor shows a message.
    const struct {
        const char* what;
        HTREEITEM item;
        UINT command;
        const char* opened; // empty: the message instead
        const char* message;
    } cases[] = {
        {"channel dialled as digits", node(T::TypeRecapito, 20), P::ID_TELEFONA, "tel:39021234", ""},
        {"person's mobile", rossi->child(1), P::ID_TELEFONA, "tel:3331", ""},
        {"empty telephone", bianchi->child(1), P::ID_TELEFONA, "", "Recapito non valido"},
        {"channel without digits", node(T::TypeRecapito, 21), P::ID_TELEFONA, "", "Recapito non valido"},
        {"person's e-mail", rossi->child(6), P::ID_INVIA_EMAIL, "mailto:mario@acme.it", ""},
        {"channel e-mail", node(T::TypeRecapito, 21), P::ID_INVIA_EMAIL, "mailto:info@acme.it", ""},
        {"empty e-mail", bianchi->child(6), P::ID_INVIA_EMAIL, "", "Recapito non valido"},
        {"web", node(T::TypeRecapito, 22), P::ID_VAI_URL, "http://www.acme.it", ""},
        {"script refused", node(T::TypeRecapito, 23), P::ID_VAI_URL, "", "Recapito non valido"},
        {"script as e-mail refused", node(T::TypeRecapito, 23), P::ID_INVIA_EMAIL, "", "Recapito non valido"},
        {"branch map", node(T::TypeIndirizzoSede, 10), P::ID_CERCA_MAPPA,
         "https://maps.google.com/maps?q=VIA+ROMA+1+67039+SULMONA+AQ", ""},
        {"shipping map", node(T::TypeSedeSpedizione, 12), P::ID_CERCA_MAPPA,
         "https://maps.google.com/maps?q=VIA+VERDI+3+67039+SULMONA+AQ", ""},
        {"fax", rossi->child(4), P::ID_INVIA_FAX, "",
         "Funzionalità non disponibile:\n\nattualmente il sistema non è configurato per supportare questa "
         "operazione."},
        {"map on a channel", node(T::TypeRecapito, 20), P::ID_CERCA_MAPPA, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both recorders collect across cases, so they are emptied each time; otherwise a silent
        // case would see the result of the one before.
        opener.opened.clear();
        m_boxes.Clear();
        use(c.item);
        m_pane->OnPopupMenuCommand(c.command);
        // An expected text of no length stands for an empty list and not for a list holding one
        // empty address.
        EXPECT_EQ(opener.opened, QString(c.opened).isEmpty() ? QStringList() : QStringList{c.opened});
        EXPECT_EQ(m_boxes.Count() ? m_boxes.LastText() : QString(), QString::fromUtf8(c.message));
    }
    // The configured map search, with the shipping address after its first " - ".
    sql("INSERT INTO SEDE (ID, IDAZIENDA, INFO, VIA, IDZONAPOSTALE, F_SPEDIZIONE) "
        "VALUES (16, 900, 'A - B', 'VIA X', 1, 1)");
    // UPDATE OR INSERT with MATCHING sets the value whether or not the key has a row already. The
    // pane was created before this change and must still use the new address.
    sql("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('mappe/indirizzo', "
        "'https://osm.example/?q=') "
        "MATCHING (CHIAVE)");
    // Needed so that the shipping address 16 just inserted has a node to put in use.
    tree()->ReloadAzienda();
    opener.opened.clear();
    use(node(T::TypeSedeSpedizione, 16));
    m_pane->OnPopupMenuCommand(P::ID_CERCA_MAPPA);
    EXPECT_EQ(opener.opened, QStringList{"https://osm.example/?q=B+-+VIA+X+67039+SULMONA+AQ"});
}

TEST_F(Pane, DoubleClickRunsTheChannelTypeAction) {
    RecordingOpener opener;
    const QString none = QStringLiteral("Operazione non supportata");
    const QString unavailable = QStringLiteral("Funzionalità non disponibile:\n\nattualmente il sistema non "
                                               "è configurato per supportare questa operazione.");
    // Channel 20's type changed action by action.
    const struct {
        // The number is DOPPIOCLICK of the channel's type, tried here on the telephone value of
        // channel 20. Action 1 dials it. Actions 3 and 4, which the seeded e-mail and web types
        // use, refuse this value, and 2 and 5 are reported as unavailable. Action 6 does nothing
        // and says nothing, while 0 and the out-of-range 7 are both answered as unsupported.
        int action;
        const char* opened;
        QString message;
    } cases[] = {{0, "", none},
                 {1, "tel:39021234", {}},
                 {2, "", unavailable},
                 {3, "", "Recapito non valido"},
                 {4, "", "Recapito non valido"},
                 {5, "", unavailable},
                 {6, "", {}},
                 {7, "", none}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // The type is changed in the database without a reload, so the action has to be looked up
        // at the double click and not remembered from when the tree was filled.
        sql(QStringLiteral("UPDATE TIPO_RECAPITO SET DOPPIOCLICK = %1 WHERE ID = 1").arg(c.action));
        opener.opened.clear();
        m_boxes.Clear();
        // A double click works on the tree's current item, unlike the right click, which is given
        // a point. It also puts that item in use, which is checked below.
        tree()->setCurrentItem(node(T::TypeRecapito, 20));
        m_pane->OnDblclkChtreeazTree();
        EXPECT_EQ(m_pane->GetItemInUse(), node(T::TypeRecapito, 20));
        EXPECT_EQ(opener.opened, QString(c.opened).isEmpty() ? QStringList() : QStringList{c.opened});
        EXPECT_EQ(m_boxes.Count() ? m_boxes.LastText() : QString(), c.message);
    }
    // A channel without a type; a telephone node dials; a branch node does nothing.
    m_boxes.Clear();
    tree()->setCurrentItem(node(T::TypeRecapito, 24));
    m_pane->OnDblclkChtreeazTree();
    EXPECT_EQ(m_boxes.LastText(), none);
    opener.opened.clear();
    // A telephone node under a person has no channel type and thus no configured action; its node
    // type alone makes the double click dial.
    tree()->setCurrentItem(node(T::TypePersona, 30)->child(1));
    m_pane->OnDblclkChtreeazTree();
    EXPECT_EQ(opener.opened, QStringList{"tel:3331"});
    m_boxes.Clear();
    tree()->setCurrentItem(node(T::TypeSede, 10));
    m_pane->OnDblclkChtreeazTree();
    EXPECT_EQ(m_boxes.Count(), 0);
}

// --- Detail picker -----------------------------------------------------------------------------

TEST_F(Explorer, DetailPickerReturnsTheNodeOfItsMode) {
    {
        // Without a partner the picker opens with an empty tree and can still be cancelled.
        CDlgSelInfoAzienda dlg(nullptr, &db());
        dlg.SetTipoOperazione(3);
        whenShown<CDlgSelInfoAzienda>([](CDlgSelInfoAzienda* d) {
            EXPECT_EQ(d->GetTree()->topLevelItemCount(), 0);
            d->OnCancel();
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    // Each mode accepts one node type. The wrong node of mode 3 is a near miss: the address of a
    // branch is refused although it carries the id of that branch. For modes 1 and 2 the two nodes
    // simply change places.
    const struct {
        int mode;
        BYTE wrongType;
        DWORD wrongId;
        BYTE type;
        DWORD id;
        const char* warning;
        const char* title;
    } cases[] = {
        {1, T::TypePersona, 30, T::TypeRecapito, 21, "Selezionare prima un recapito o cliccare su Cancel",
         "Selezionare il recapito cui inviare il fax"},
        {2, T::TypeRecapito, 21, T::TypePersona, 30, "Selezionare prima una persona o cliccare su Cancel",
         "Selezionare la persona cui inviare il fax"},
        {3, T::TypeIndirizzoSede, 10, T::TypeSede, 11, "Selezionare prima una sede su Cancel",
         "Selezionare la sede del soggetto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each mode runs twice, since the two ways of choosing differ on a wrong node: OK shows
        // the warning, a double click is ignored without a message. In both cases the dialog stays
        // open, and the right node then closes it.
        for (bool doubleClick : {false, true}) {
            CDlgSelInfoAzienda dlg(nullptr, &db());
            dlg.SetTipoOperazione(c.mode);
            dlg.SetIdAzienda(900);
            whenShown<CDlgSelInfoAzienda>([&](CDlgSelInfoAzienda* d) {
                EXPECT_EQ(d->windowTitle(), QString(c.title));
                T* tree = d->GetTree();
                // Messages from the round before are cleared, so that a count of 0 after the
                // double click really belongs to this round.
                m_boxes.Clear();
                tree->setCurrentItem(find(*tree, c.wrongType, c.wrongId));
                if (doubleClick) {
                    Q_EMIT tree->itemDoubleClicked(tree->currentItem(), 0);
                    EXPECT_EQ(m_boxes.Count(), 0);
                } else {
                    d->OnOK();
                    EXPECT_EQ(m_boxes.LastText(), QString(c.warning));
                }
                EXPECT_TRUE(d->isVisible());
                tree->setCurrentItem(find(*tree, c.type, c.id));
                if (doubleClick)
                    Q_EMIT tree->itemDoubleClicked(tree->currentItem(), 0);
                else
                    d->OnOK();
            });
            // The steps above run inside DoModal. The getters are read after it has returned, so
            // the dialog must keep its choice once it is closed.
            ASSERT_EQ(dlg.DoModal(), IDOK);
            if (c.mode == 1) {
                EXPECT_EQ(dlg.GetRecapito(), QString("info@acme.it"));
            } else if (c.mode == 2) {
                EXPECT_EQ(dlg.GetIdPersona(), 30);
                EXPECT_EQ(dlg.GetCognomePersona(), QString("ROSSI"));
                EXPECT_EQ(dlg.GetNomePersona(), QString("MARIO"));
                EXPECT_EQ(dlg.GetTitoloPersona(), QString("Sig."));
            } else {
                EXPECT_EQ(dlg.GetIdSede(), 11);
                EXPECT_EQ(dlg.GetTipoSede(), QString("Magazzino"));
            }
        }
    }
}

// --- Persons -----------------------------------------------------------------------------------

TEST_F(Explorer, PersonFormChecksInOrderAndSaves) {
    CDlgPersona form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.SetSede(10);
    // Listed in the order in which the form checks: surname, branch, title, function. Each OK
    // reports the first gap and stops there, so the test fills in one field at a time and expects
    // the next message.
    const char* const messages[] = {"ATTENZIONE!\n\nInserire il cognome per la persona",
                                    "ATTENZIONE!\n\nInserire la sede per la persona",
                                    "ATTENZIONE!\n\nInserire il titolo per la persona",
                                    "ATTENZIONE!\n\nInserire la funzione per la persona"};
    whenShown<CDlgPersona>([&](CDlgPersona* f) {
        // The partner comes from the site.
        EXPECT_EQ(f->m_editIdAzienda->text(), QString("900"));
        EXPECT_EQ(f->m_editRagioneSociale->text(), QString("ACME"));
        EXPECT_EQ(f->m_editSede->text(), QString("Sede legale: VIA ROMA 1 67039 SULMONA (AQ)"));
        // Takes away the branch set before opening; with branch 10 still in place the second check
        // would never speak.
        f->SetSede(-1);
        f->OnOK();
        EXPECT_EQ(m_boxes.LastText(), QString(messages[0]));
        // The apostrophe is intended: the surname must reach the database unchanged, as the query
        // below confirms.
        f->m_editCognome->setText("D'ANGELO");
        f->OnOK();
        EXPECT_EQ(m_boxes.LastText(), QString(messages[1]));
        f->SetSede(11);
        f->OnOK();
        EXPECT_EQ(m_boxes.LastText(), QString(messages[2]));
        f->m_comboTitolo->setCurrentIndex(f->m_comboTitolo->findText("Sig."));
        f->OnOK();
        EXPECT_EQ(m_boxes.LastText(), QString(messages[3]));
        EXPECT_EQ(m_boxes.Requests().last().type, UINT(MB_OK | MB_ICONEXCLAMATION));
        f->m_comboFunzione->setCurrentIndex(f->m_comboFunzione->findText("Titolare"));
        f->m_editEmail->setText("d@acme.it");
        f->OnOK();
    });
    ASSERT_EQ(form.DoModal(), IDOK);
    // Four refused attempts gave four messages, so the successful fifth OK was silent.
    EXPECT_EQ(m_boxes.Count(), 4);
    const long id = form.GetId();
    EXPECT_GT(id, 0);
    EXPECT_EQ(
        rows(QStringLiteral("SELECT COGNOME, IDSEDE, IDTITOLO, IDFUNZIONE, EMAIL, IDZONAPOSTALE FROM PERSONA "
                            "WHERE ID = %1")
                 .arg(id)),
        QStringList{"D'ANGELO|11|1|1|d@acme.it|<null>"});

    // Modify keeps the columns the form does not show.
    sql(QStringLiteral("UPDATE PERSONA SET NOTE = 'nota', DESCRIZIONERECAPITOGENERICO = 'desc' WHERE ID = %1")
            .arg(id));
    CDlgPersona modify(nullptr, &db());
    modify.SetOperation(eOperationModify);
    modify.SetId(id);
    whenShown<CDlgPersona>([](CDlgPersona* f) {
        EXPECT_EQ(f->m_editCognome->text(), QString("D'ANGELO"));
        EXPECT_EQ(f->m_comboFunzione->currentText(), QString("Titolare"));
        f->m_editNome->setText("PIA");
        f->OnOK();
    });
    ASSERT_EQ(modify.DoModal(), IDOK);
    EXPECT_EQ(rows(QStringLiteral("SELECT NOME, NOTE, DESCRIZIONERECAPITOGENERICO FROM PERSONA WHERE ID = %1")
                       .arg(id)),
              QStringList{"PIA|nota|desc"});
}

TEST_F(Explorer, PersonFormDropsAForeignSiteAndKeepsAGoneRow) {
    // The partner set, the site of another partner: dropped, so saving asks for a site.
    CDlgPersona form(nullptr, &db());
    // Branch 14 belongs to partner 901 while the form is set to 900. The partner wins: by the time
    // the form is shown the branch has been reset to -1, so a person cannot be saved under a
    // branch of another partner by this route.
    form.SetOperation(eOperationInsert);
    form.SetAziendaId(900);
    form.SetSede(14);
    whenShown<CDlgPersona>([&](CDlgPersona* f) {
        EXPECT_EQ(f->GetIdSede(), -1);
        EXPECT_EQ(f->m_editSede->text(), QString());
        EXPECT_EQ(f->m_editRagioneSociale->text(), QString("ACME"));
        f->m_editCognome->setText("X");
        f->OnOK();
        EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nInserire la sede per la persona"));
        // The site picker offers the partner's branches.
        whenShown<CDlgSelInfoAzienda>([](CDlgSelInfoAzienda* d) {
            EXPECT_EQ(d->GetTree()->GetIdAzienda(), 900UL);
            d->GetTree()->setCurrentItem(find(*d->GetTree(), T::TypeSede, 11));
            d->OnOK();
        });
        // The picker opens from within this call, so the action that answers it had to be set up
        // first, inside the action of the outer form. Its tree is limited to partner 900, where
        // branch 11 can be chosen.
        f->OnPListaSede();
        EXPECT_EQ(f->GetIdSede(), 11);
        EXPECT_EQ(f->m_editSede->text(), QString("Magazzino: VIA PO 2 67039 SULMONA (AQ)"));
        m_boxes.Answer(IDYES); // the typed person is given up
        f->OnCancel();
    });
    form.DoModal();

    // A person deleted while the form is open: said, nothing saved, the form stays.
    CDlgPersona modify(nullptr, &db());
    modify.SetOperation(eOperationModify);
    modify.SetId(31);
    whenShown<CDlgPersona>([&](CDlgPersona* f) {
        // The row disappears between loading and saving. The save must notice that there is
        // nothing left to update; the count of 0 at the end shows that it did not write the person
        // back as a new row.
        sql("DELETE FROM PERSONA WHERE ID = 31");
        f->OnOK();
        EXPECT_EQ(m_boxes.LastText(),
                  QString("ATTENZIONE!\n\nL'elemento non esiste più: è stato eliminato da un altro utente."));
        EXPECT_TRUE(f->isVisible());
        f->OnCancel();
    });
    EXPECT_EQ(modify.DoModal(), IDCANCEL);
    EXPECT_EQ(text("SELECT COUNT(*) FROM PERSONA WHERE ID = 31"), QString("0"));
}

TEST_F(Explorer, PersonListFiltersByPartnerAndSelects) {
    // The filter is a partner id given as text. "900 OR 1=1" is not a number and lists nobody,
    // neither the persons of 900 nor everyone. The lists also show the order by surname.
    const struct {
        const char* idText;
        QStringList surnames;
    } cases[] = {{"", {"BIANCHI", "ROSSI", "VERDI"}},
                 {"900", {"BIANCHI", "ROSSI"}},
                 {"901", {"VERDI"}},
                 {"900 OR 1=1", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idText);
        CDlgListaPersona list(nullptr, &db());
        if (*c.idText)
            list.SetFiltroAzienda(c.idText, "ACME");
        // Locking disables the partner button whether or not a filter is set; the check box, by
        // contrast, is ticked just in the cases that have one.
        list.LockAzienda(1);
        whenShown<CDlgListaPersona>([&](CDlgListaPersona* l) {
            CDorvoListCtrl& rows = *l->findChild<CDorvoListCtrl*>();
            EXPECT_EQ(column(rows, 0), c.surnames);
            EXPECT_EQ(l->m_checkFiltro->isChecked(), *c.idText != 0);
            EXPECT_FALSE(l->m_btnAzienda->isEnabled());
            // With no row to select, the list is cancelled; the loop then moves on without reading
            // a selection.
            if (rows.GetItemCount() == 0) {
                l->OnCancel();
                return;
            }
            // The last row is chosen: VERDI without a filter and for 901, ROSSI for 900. That is
            // why the checks after DoModal distinguish only these two.
            rows.SelectItem(rows.GetItemCount() - 1, true);
            l->OnOK();
        });
        const int result = list.DoModal();
        if (c.surnames.isEmpty())
            continue;
        ASSERT_EQ(result, IDOK);
        const bool verdi = c.surnames.last() == "VERDI";
        EXPECT_EQ(list.GetId(), verdi ? QString("32") : QString("30"));
        EXPECT_EQ(list.GetCognome(), c.surnames.last());
        EXPECT_EQ(list.GetIdAzienda(), verdi ? QString("901") : QString("900"));
        EXPECT_EQ(list.GetTitolo(), QString("Sig."));
        EXPECT_EQ(list.GetFunzione(), QString("Titolare"));
        EXPECT_EQ(list.GetTipoSede(), QString("Sede legale"));
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

} // namespace

namespace {

// Adds names that test how persons are grouped by initial. In the expected counts a plain capital
// from A to Z goes under its letter, and a different first character goes under "#": the digit of
// 3M, the blank before ALFA, the small d of "de Rossi" and the accented È.
class PersonsTree : public Explorer {
protected:
    void SetUp() override {
        Explorer::SetUp();
        // '#': a digit, a blank, lower case, an accented capital; BIANCHI twice at two partners.
        for (const char* s :
             {"INSERT INTO PERSONA (ID, COGNOME, NOME, IDSEDE) VALUES (40, '3M', 'X', 10)",
              "INSERT INTO PERSONA (ID, COGNOME, NOME, IDSEDE) VALUES (41, ' ALFA', 'Y', 10)",
              "INSERT INTO PERSONA (ID, COGNOME, NOME, IDSEDE) VALUES (42, 'de Rossi', 'Z', 10)",
              "INSERT INTO PERSONA (ID, COGNOME, NOME, IDSEDE) VALUES (43, 'ÈRCOLE', 'W', 10)",
              "INSERT INTO PERSONA (ID, COGNOME, NOME, IDSEDE) VALUES (44, 'BIANCHI', 'ANNA', 14)",
              "INSERT INTO PERSONA (ID, COGNOME, NOME, IDSEDE) VALUES (45, 'DELL''ORTO', 'GIO''VANNI', 14)"})
            sql(s);
    }
};

TEST_F(PersonsTree, InitialsCountAndListByOneRuleAndTheSearchSelects) {
    QWidget host;
    CRequestReceiverSpy spy;
    CDlgTreePersone pane(&host, &db());
    pane.Create(5496, &host);
    CPersoneTreeCtrl* tree = pane.GetTree();
    HTREEITEM root = tree->topLevelItem(0);
    ASSERT_TRUE(root);
    // "#" and the 26 letters make 27, so a letter's place in the alphabet is its child index: D is
    // 4 and R is 18.
    ASSERT_EQ(root->childCount(), 27);
    // Images: root closed/open, initial, person.
    ASSERT_EQ(tree->GetImageList().size(), 4);
    int image = -1, selected = -1;
    tree->GetItemImage(root, image, selected);
    EXPECT_EQ(QPair(image, selected), QPair(0, 1));
    tree->GetItemImage(root->child(2), image, selected);
    EXPECT_EQ(QPair(image, selected), QPair(2, 2));
    // The counts follow from the rows: "#" has the four special names, B the two BIANCHI of
    // different partners, and D just DELL'ORTO, since "de Rossi" is not counted there.
    EXPECT_EQ(root->child(0)->text(0), QString("# (4)"));
    EXPECT_EQ(root->child(1)->text(0), QString("A (0)"));
    EXPECT_EQ(root->child(2)->text(0), QString("B (2)"));
    EXPECT_EQ(root->child(4)->text(0), QString("D (1)"));
    EXPECT_EQ(root->child(18)->text(0), QString("R (1)"));
    tree->setCurrentItem(root->child(0));
    // The list under an initial must hold the same persons as its count, here four. A rule that
    // differed between counting and listing would show up as a mismatch.
    EXPECT_EQ(children(root->child(0)), (QStringList{" ALFA Y", "3M X", "de Rossi Z", "ÈRCOLE W"}));
    tree->GetItemImage(root->child(0)->child(0), image, selected);
    EXPECT_EQ(QPair(image, selected), QPair(3, 3));
    EXPECT_FALSE(root->child(0)->child(0)->icon(0).isNull());
    tree->setCurrentItem(root->child(1));
    EXPECT_EQ(root->child(1)->childCount(), 0);
    // Moving among the initials posts no request; a partner is asked for when a person is
    // selected.
    EXPECT_TRUE(spy.Take().isEmpty());

    // The search: both BIANCHI ANNA select the first item of that text (its partner asked for
    // once: the selection does not move the second time); then "Ricerca terminata" until a
    // text changes.
    CDlgRicercaPersonaXNome* search = pane.GetRicerca();
    ASSERT_TRUE(search);
    search->m_editCognome->setText("BIANCHI");
    // The matches are persons 31 and 44, with the same text at partners 900 and 901. Both searches
    // land on the first item with that text, so the second does not change the selection and posts
    // nothing. That leaves one request, for partner 900.
    for (int i = 0; i < 2; ++i) {
        search->OnTrovaSuccessivo();
        EXPECT_EQ(tree->currentItem()->text(0), QString("BIANCHI ANNA"));
    }
    const QList<CDorvoRequest> requests = spy.Take();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(int(requests[0].GetSection()), 1);
    EXPECT_EQ(int(requests[0].GetOperation()), 1);
    EXPECT_EQ(requests[0].GetInfo(), DWORD(900));
    // The third search finds the two matches used up and reports the end.
    search->OnTrovaSuccessivo();
    EXPECT_EQ(m_boxes.LastText(), QString("Ricerca terminata"));

    // An apostrophe in the first name alone and with a surname.
    search->m_editCognome->clear();
    search->m_editNome->setText("GIO'VANNI");
    search->OnTrovaSuccessivo();
    EXPECT_EQ(tree->currentItem()->text(0), QString("DELL'ORTO GIO'VANNI"));
    // Changing a text starts the search afresh, so the same person is found again. The "%" stands
    // for any ending, and the apostrophe before it must not upset the query.
    search->m_editCognome->setText("DELL'%");
    search->OnTrovaSuccessivo();
    EXPECT_EQ(tree->currentItem()->text(0), QString("DELL'ORTO GIO'VANNI"));
    EXPECT_EQ(spy.Take().last().GetInfo(), DWORD(901));
    search->m_editCognome->clear();
    search->m_editNome->clear();
    m_boxes.Clear();
    // With both fields empty there is nothing to look for, so the user is asked for text instead
    // of being led through the whole list.
    search->OnTrovaSuccessivo();
    EXPECT_EQ(m_boxes.LastText(), QString("Inserire del testo da ricercare"));

    // Double-click mode: selecting posts nothing, a double click on a person does.
    pane.SetSelectOnDblClick(1);
    // The search left this person selected, so the selection first moves to the initial and then
    // back. Without that step nothing would change, and the silence checked next would prove
    // nothing.
    tree->setCurrentItem(root->child(4));
    tree->setCurrentItem(root->child(4)->child(0));
    EXPECT_TRUE(spy.Take().isEmpty());
    Q_EMIT tree->itemDoubleClicked(tree->currentItem(), 0);
    EXPECT_EQ(spy.Take().size(), 1);
}

TEST_F(PersonsTree, ToolButtonsShowTheImagesOfTheirStrip) {
    // Search, reload and load all: images 0, 2 and 1 of the tree buttons' strip, each different.
    QWidget host;
    CDlgTreePersone pane(&host, &db());
    pane.Create(5496, &host);
    const QList<QPixmap> strip = LoadImageStrip(11317, 16, 16);
    ASSERT_EQ(strip.size(), 5);
    const struct {
        int id;
        // Each button id is paired with its position in the strip; the second and third buttons do
        // not follow the order of the strip.
        int image;
    } buttons[] = {{6047, 0}, {6068, 2}, {6069, 1}};
    for (const auto& b : buttons) {
        auto* button = qobject_cast<QPushButton*>(CDialogItem::Find(&pane, b.id));
        ASSERT_TRUE(button) << b.id;
        ASSERT_FALSE(button->icon().isNull()) << b.id;
        // QImage counts two pictures as different when their pixel formats differ, so both are
        // brought to one format before they are compared.
        EXPECT_EQ(button->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
                  strip[b.image].toImage().convertToFormat(QImage::Format_ARGB32))
            << b.id;
    }
    // If neighbouring pictures in the strip were alike, a button with the wrong one could pass the
    // comparison above.
    EXPECT_NE(strip[0].toImage(), strip[1].toImage());
    EXPECT_NE(strip[1].toImage(), strip[2].toImage());
}

} // namespace
