/*
 * Shows one business partner as a tree and keeps it in step with the database. A full load inserts
 * the partner as the single top node, then hangs the branches and the shipping addresses under it,
 * reading them through short-lived record sets on the control's database. Nodes carry a record id
 * and a type, and the later refresh and insert methods use the two to re-read one record and find
 * its place. Init has to run before a load, because it sets the offset of the contact channel
 * icons. The reading helpers for channels and persons let database errors through to their
 * callers, which show them in a message box.
 */
#include "partners/partners/CInfoAziendaTreeCtrl.h"

#include "controls/ImageStrip.h"
#include "controls/TreeViewTypes.h"
#include "core/CAziendaCompletaSet.h"
#include "core/CAziendaSet.h"
#include "core/CPersonaCompletaSet.h"
#include "core/CPersonaSet.h"
#include "core/CRecapitoCompletoSet.h"
#include "core/CSedeCompletaSet.h"
#include "framework/messages/DbErrorBox.h"
#include "partners/partners/OpenById.h"
#include "platform/CDBException.h"
#include "platform/widgets/CWaitCursor.h"

IMPLEMENT_DYNCREATE(CInfoAziendaTreeCtrl, CBaseTreeCtrl)

const QString CInfoAziendaTreeCtrl::szSeparatoreIndirizzo1 = QStringLiteral("c\\o ");
const QString CInfoAziendaTreeCtrl::szSeparatoreIndirizzo2 = QStringLiteral(" - ");

namespace {
constexpr UINT kImmagini = 5596;
constexpr UINT kImmaginiStato = 5597;
constexpr UINT kIconeTipoRecapito = 11356;
// The same index GetItemSelectdImage gives for TypeRecapito, so a channel without an icon of its
// own looks like the default one.
constexpr int kIconaRecapitoSenzaTipo = 9;
} // namespace

CInfoAziendaTreeCtrl::CInfoAziendaTreeCtrl(QWidget* parent) : CBaseTreeCtrl(parent) {
    SetBitmapIds(kImmagini, kImmaginiStato);
}

CInfoAziendaTreeCtrl::~CInfoAziendaTreeCtrl() = default;

BOOL CInfoAziendaTreeCtrl::Init(CDatabase* database) {
    if (!CBaseTreeCtrl::Init(database))
        return FALSE;
    // The base has to load the tree's own images first: the fixed indexes returned by
    // GetItemSelectdImage count from the start of the list, and the channel icons are reached only
    // through this offset.
    m_nPrimaIcona = AppendImages(LoadImageStrip(kIconeTipoRecapito, 16, 16));
    return TRUE;
}

// Maps a node type to its image index. Type 0 shares the partner's image, and a type without a
// case gives 255.
int CInfoAziendaTreeCtrl::GetItemSelectdImage(BYTE type) {
    switch (type) {
    case 0:
    case TypeAzienda:
        return 3;
    case TypeRecapito:
    case TypeTelefono:
        return 9;
    case TypeSede:
    case TypeSedeSpedizione:
        return 4;
    case TypeIndirizzoSede:
    case TypeIndirizzoPersona:
        return 5;
    case TypeGruppoSpedizione:
    case TypeGruppoPersone:
        return 1;
    case TypePersona:
        return 2;
    case TypeFax:
        return 8;
    case TypeEmail:
        return 7;
    default:
        return 255;
    }
}

// Only the two group types look different when not selected: 0 here against 1 when selected. A new
// type therefore needs a case in GetItemSelectdImage alone, unless it also has two looks.
int CInfoAziendaTreeCtrl::GetItemUnSelectdImage(BYTE type) {
    if (type == TypeGruppoSpedizione || type == TypeGruppoPersone)
        return 0;
    return GetItemSelectdImage(type);
}

// "Via Roma 1", "20100", "Milano" and "MI" give "Via Roma 1 20100 Milano (MI)". Empty parts are
// not skipped: without a province the text still ends with "()".
QString CInfoAziendaTreeCtrl::TestoIndirizzo(const QString& via, const QString& cap, const QString& zona,
                                             const QString& sigla) {
    return via + QLatin1Char(' ') + cap + QLatin1Char(' ') + zona + QStringLiteral(" (") + sigla +
           QLatin1Char(')');
}

// The partner is the sole top-level node: InsertRootItem is empty in this class, and both loads
// clear the tree before they insert.
HTREEITEM CInfoAziendaTreeCtrl::Top() const {
    return topLevelItemCount() ? topLevelItem(0) : nullptr;
}

// The value for an empty tree is the largest 32-bit number. Where unsigned long has 64 bits it
// differs from -1 converted to that type, so compare with this number itself.
unsigned long CInfoAziendaTreeCtrl::GetIdAzienda() const {
    HTREEITEM top = Top();
    return top ? GetItemId(top) : 4294967295UL;
}

void CInfoAziendaTreeCtrl::Primaria(HTREEITEM item) {
    // The mask limits the change to the state image bits, so the other state flags of the node
    // stay as they are.
    SetItemState(item, INDEXTOSTATEIMAGEMASK(1), TVIS_STATEIMAGEMASK);
}

// LoadItem is empty in this class, since a load reads the whole tree at once; the call matters
// only to a subclass that overrides it.
void CInfoAziendaTreeCtrl::OnSelChanged(HTREEITEM item) {
    if (item && !GetItemLoadStatus(item))
        LoadItem(item);
}

// Clears the tree before reading, so an unknown id or a failed read leaves it empty, unlike
// ReloadAzienda, which keeps the old nodes. The expansion at the end runs after an error too, on
// whatever was loaded.
void CInfoAziendaTreeCtrl::LoadAzienda(long id) {
    DeleteAllItems();
    try {
        CAziendaSet rs(GetDatabase());
        OpenById(rs, QStringLiteral("Id = ?"), id);
        if (!rs.IsEOF()) {
            HTREEITEM top = InsertItem(rs.m_RAGIONESOCIALE, DWORD(rs.m_ID), TypeAzienda, TRUE, FALSE);
            // Closed before the branch queries open their own sets on the same database. LoadSede
            // shows its own database errors, so the shipping addresses are still read after one.
            rs.Close();
            LoadSede(top);
            LoadSedeSpedizione(top);
        }
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
    ExpandAzienda(Top());
}

// Takes the id from the top node and reads the partner's row before deleting anything, so the tree
// stays when the row is gone or the query fails.
void CInfoAziendaTreeCtrl::ReloadAzienda() {
    HTREEITEM top = Top();
    if (!top)
        return;
    const long id = long(GetItemId(top));
    try {
        CAziendaCompletaSet rs(GetDatabase());
        OpenById(rs, QStringLiteral("Id = ?"), id);
        if (!rs.IsEOF()) {
            // Copied out because the set is closed before the name is used for the new top node.
            const QString name = rs.m_RAGIONESOCIALE;
            rs.Close();
            DeleteAllItems();
            // DeleteAllItems has removed the node `top` pointed to, so the pointer must be
            // replaced before the loads below use it.
            top = InsertItem(name, DWORD(id), TypeAzienda, TRUE, FALSE);
            LoadSede(top);
            LoadSedeSpedizione(top);
        }
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
        // Leaves without expanding, so the nodes still shown keep their open or closed state.
        return;
    }
    ExpandAzienda(Top());
}

// Works from the children up and stops at a person, whose detail nodes are not visited either. A
// null item is accepted, which lets the loads pass Top() of an empty tree.
void CInfoAziendaTreeCtrl::ExpandAzienda(HTREEITEM item) {
    if (!item || GetItemType(item) == TypePersona)
        return;
    for (int i = 0; i < item->childCount(); ++i)
        ExpandAzienda(item->child(i));
    item->setExpanded(true);
}

// Works in two passes: the rows are first copied into a vector, then turned into nodes. The branch
// set is thus gone before LoadRecapito and LoadPersone open theirs for each branch. After a read
// error the rows already copied still get their nodes.
void CInfoAziendaTreeCtrl::LoadSede(HTREEITEM azienda) {
    struct Sede {
        long id;
        QString tipo, indirizzo;
        bool primaria;
    };
    std::vector<Sede> sedi;
    try {
        CSedeCompletaSet rs(GetDatabase());
        // Splits the partner's addresses with LoadSedeSpedizione, which takes F_SPEDIZIONE = 1. By
        // the rules of SQL, a row with a null flag matches neither query.
        OpenById(rs, QStringLiteral("( (IDAZIENDA = ?) AND (F_SPEDIZIONE = 0) )"), long(GetItemId(azienda)),
                 QStringLiteral("NOMETIPOSEDE"));
        for (; !rs.IsEOF(); rs.MoveNext())
            sedi.push_back({rs.m_ID, rs.m_NOMETIPOSEDE,
                            TestoIndirizzo(rs.m_VIA, rs.m_CAP, rs.m_NOMEZONAPOSTALE, rs.m_SIGLAPROVINCIA),
                            rs.m_F_PRIMARIA != 0});
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
    // An error above stops the load after the branches read; one below, where it happens.
    try {
        for (const Sede& s : sedi) {
            HTREEITEM sede = InsertItem(s.tipo, DWORD(s.id), TypeSede, TRUE, FALSE, azienda);
            if (s.primaria)
                Primaria(sede);
            // The address node carries the branch's own id, so an id alone does not identify a
            // node; searches for a branch compare the type as well. It goes in before the channels
            // because InserisciRecapito uses it as the node to insert after.
            InsertItem(s.indirizzo, DWORD(s.id), TypeIndirizzoSede, TRUE, TRUE, sede);
            LoadRecapito(sede);
            LoadPersone(sede);
        }
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
}

// Has no catch of its own: a database error goes up to LoadSede and ends the loop over the
// branches there.
void CInfoAziendaTreeCtrl::LoadRecapito(HTREEITEM sede) {
    CRecapitoCompletoSet rs(GetDatabase());
    OpenById(rs, QStringLiteral("IdSede = ?"), long(GetItemId(sede)), QStringLiteral("NomeTipoRecapito"));
    for (; !rs.IsEOF(); rs.MoveNext()) {
        HTREEITEM item = InsertItem(rs.m_NOMETIPORECAPITO + QStringLiteral(" : ") + rs.m_RECAPITO,
                                    DWORD(rs.m_ID), TypeRecapito, FALSE, TRUE, sede);
        // Icon 0 is valid and means the first channel icon; only null and negative values fall
        // back. With m_nPrimaIcona at 12, a type with icon 3 shows image 15, and one with -1 shows
        // image 9.
        const bool senzaIcona = rs.IsFieldNull(&rs.m_ICONATIPORECAPITO) || rs.m_ICONATIPORECAPITO < 0;
        const int icona = senzaIcona ? kIconaRecapitoSenzaTipo : m_nPrimaIcona + int(rs.m_ICONATIPORECAPITO);
        SetItemImage(item, icona, icona);
    }
}

// Uses the set's current row and does not move it, so the caller must have checked IsEOF and does
// the stepping itself.
void CInfoAziendaTreeCtrl::AppendPersona(HTREEITEM parent, CPersonaCompletaSet& rs, bool caricata) {
    // Loaded with its branch the label ends with the mobile number, refreshed alone the fax
    // line carries its description.
    QString label = rs.m_COGNOME + QLatin1Char(' ') + rs.m_NOME + QLatin1Char(' ') + rs.m_NOMETITOLO;
    QString fax = QStringLiteral("Fax diretto : ") + rs.m_RECAPITOGENERICO;
    if (caricata)
        label += QStringLiteral(" - ") + rs.m_TELEFONOMOBILE1;
    else
        fax = QStringLiteral("Fax Diretto : ") + rs.m_RECAPITOGENERICO + QStringLiteral(" - ") +
              rs.m_DESCRIZIONERECAPITOGENERICO;
    const DWORD id = DWORD(rs.m_ID);
    HTREEITEM persona = InsertItem(label, id, TypePersona, TRUE, FALSE, parent);
    // The order here is the order on screen. The seven details share the person's id and differ by
    // type, with three telephones even sharing that. A detail is inserted when its value is empty
    // too, leaving just the caption, such as "Telefono Casa : ".
    const struct {
        QString text;
        BYTE type;
    } dettagli[] = {
        {QStringLiteral("Indirizzo : ") + rs.m_VIAABITAZIONE + QLatin1Char(' ') + rs.m_CAP +
             QLatin1Char(' ') + rs.m_NOMEZONAPOSTALE + QStringLiteral(" (") + rs.m_SIGLAPROVINCIA +
             QLatin1Char(')'),
         TypeIndirizzoPersona},
        {QStringLiteral("Telefono Mobile 1 : ") + rs.m_TELEFONOMOBILE1, TypeTelefono},
        {QStringLiteral("Telefono Mobile 2 : ") + rs.m_TELEFONOMOBILE2, TypeTelefono},
        {QStringLiteral("Diretto Ufficio : ") + rs.m_TELEFONODIRETTOUFFICIO, TypeTelefono},
        {fax, TypeFax},
        {QStringLiteral("Telefono Casa : ") + rs.m_TELEFONOCASA, TypeTelefono},
        {QStringLiteral("e-mail : ") + rs.m_EMAIL, TypeEmail},
    };
    for (const auto& d : dettagli)
        InsertItem(d.text, id, d.type, TRUE, TRUE, persona);
}

// The group is inserted before the query, so a branch without persons has one too;
// InserisciPersona needs it as the parent for the first person. It carries the branch's id. Errors
// go up to LoadSede.
void CInfoAziendaTreeCtrl::LoadPersone(HTREEITEM sede) {
    HTREEITEM gruppo =
        InsertItem(QStringLiteral("Persone"), GetItemId(sede), TypeGruppoPersone, TRUE, FALSE, sede);
    CPersonaCompletaSet rs(GetDatabase());
    OpenById(rs, QStringLiteral("IdSede = ?"), long(GetItemId(sede)), QStringLiteral("Cognome, Nome"));
    for (; !rs.IsEOF(); rs.MoveNext())
        AppendPersona(gruppo, rs, true);
}

// Reads a single person for ModificaPersona and InserisciPersona, which catch its database errors.
// An id without a row adds nothing. The node goes last, outside the surname order that LoadPersone
// reads in.
void CInfoAziendaTreeCtrl::LoadPersona(HTREEITEM parent, long id) {
    CPersonaCompletaSet rs(GetDatabase());
    OpenById(rs, QStringLiteral("Id = ?"), id);
    if (!rs.IsEOF())
        AppendPersona(parent, rs, false);
}

void CInfoAziendaTreeCtrl::LoadSedeSpedizione(HTREEITEM azienda) {
    // Only the type is compared, so the id 0 plays no part. When no group is found, the loop
    // creates it at the first row, and a partner without shipping addresses shows no empty group.
    HTREEITEM gruppo = FindItem(Top(), CFindItem(CFindItem::CompareType, 0, TypeGruppoSpedizione, {}));
    try {
        CSedeCompletaSet rs(GetDatabase());
        OpenById(rs, QStringLiteral("( (IDAZIENDA = ?) AND (F_SPEDIZIONE = 1) )"), long(GetItemId(azienda)),
                 QStringLiteral("INFO"));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            if (!gruppo)
                gruppo = InsertItem(QStringLiteral("INDIRIZZI DI SPEDIZIONE"), 0, TypeGruppoSpedizione, TRUE,
                                    FALSE, azienda);
            // With "Magazzino" as m_INFO the label reads "c\o Magazzino - Via Roma 1 20100 Milano
            // (MI)".
            HTREEITEM item =
                InsertItem(szSeparatoreIndirizzo1 + rs.m_INFO + szSeparatoreIndirizzo2 +
                               TestoIndirizzo(rs.m_VIA, rs.m_CAP, rs.m_NOMEZONAPOSTALE, rs.m_SIGLAPROVINCIA),
                           DWORD(rs.m_ID), TypeSedeSpedizione, TRUE, TRUE, gruppo);
            // Shipping addresses have their own flag for the preferred one; m_F_PRIMARIA marks the
            // primary branch in LoadSede.
            if (rs.m_F_PRIMARIA_SPEDIZIONE != 0)
                Primaria(item);
        }
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
}

// Changes the label in place, so the nodes below stay as they are. If the row is gone, the old
// text remains.
void CInfoAziendaTreeCtrl::ModificaAzienda(HTREEITEM item) {
    if (!item)
        return;
    // Shows the wait cursor until the object goes out of scope, so early returns and errors
    // restore the normal one as well.
    CWaitCursor wait;
    try {
        CAziendaSet rs(GetDatabase());
        OpenById(rs, QStringLiteral("ID = ?"), long(GetItemId(item)));
        if (!rs.IsEOF())
            item->setText(0, rs.m_RAGIONESOCIALE);
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
}

// Refreshes two texts from one row: the branch's type name and the address in its child node. The
// channels and persons below are not read again.
void CInfoAziendaTreeCtrl::ModificaSede(HTREEITEM item) {
    if (!item)
        return;
    CWaitCursor wait;
    try {
        CSedeCompletaSet rs(GetDatabase());
        OpenById(rs, QStringLiteral("Id = ?"), long(GetItemId(item)));
        if (rs.IsEOF())
            return;
        item->setText(0, rs.m_NOMETIPOSEDE);
        if (HTREEITEM indirizzo = FindItem(item, CFindItem(CFindItem::CompareType, 0, TypeIndirizzoSede, {})))
            indirizzo->setText(0,
                               TestoIndirizzo(rs.m_VIA, rs.m_CAP, rs.m_NOMEZONAPOSTALE, rs.m_SIGLAPROVINCIA));
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
}

// Builds the label the same way as LoadRecapito and InserisciRecapito; change the three together.
void CInfoAziendaTreeCtrl::ModificaRecapito(HTREEITEM item) {
    if (!item)
        return;
    CWaitCursor wait;
    try {
        CRecapitoCompletoSet rs(GetDatabase());
        OpenById(rs, QStringLiteral("Id = ?"), long(GetItemId(item)));
        if (!rs.IsEOF())
            item->setText(0, rs.m_NOMETIPORECAPITO + QStringLiteral(" : ") + rs.m_RECAPITO);
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
}

// Replaces the node instead of editing it, since the label and the seven details all come from the
// person's row. Callers must not use `item` afterwards. The new node stands last in its group, and
// if the row no longer exists the person simply disappears from the tree.
void CInfoAziendaTreeCtrl::ModificaPersona(HTREEITEM item) {
    if (!item)
        return;
    CWaitCursor wait;
    // The id and the parent have to be taken before DeleteItem, which makes `item` unusable.
    const long id = long(GetItemId(item));
    HTREEITEM parent = item->parent();
    DeleteItem(item);
    try {
        LoadPersona(parent, id);
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
}

// Gives the new branch the address node and the "Persone" group even though no channels or persons
// are read: InserisciRecapito and InserisciPersona look for these two nodes and do nothing without
// them.
void CInfoAziendaTreeCtrl::InserisciSede(long id) {
    HTREEITEM top = Top();
    if (!top)
        return;
    CWaitCursor wait;
    try {
        CSedeCompletaSet rs(GetDatabase());
        OpenById(rs, QStringLiteral("Id = ?"), id);
        if (rs.IsEOF())
            return;
        HTREEITEM sede = InsertItem(rs.m_NOMETIPOSEDE, DWORD(rs.m_ID), TypeSede, TRUE, FALSE, top);
        InsertItem(TestoIndirizzo(rs.m_VIA, rs.m_CAP, rs.m_NOMEZONAPOSTALE, rs.m_SIGLAPROVINCIA),
                   DWORD(rs.m_ID), TypeIndirizzoSede, TRUE, TRUE, sede);
        InsertItem(QStringLiteral("Persone"), DWORD(rs.m_ID), TypeGruppoPersone, TRUE, FALSE, sede);
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
}

// First reads which branch the person belongs to, then adds the person under that branch's group.
// Nothing happens when the person has no branch, or when the branch is not in this tree.
void CInfoAziendaTreeCtrl::InserisciPersona(long id) {
    CWaitCursor wait;
    try {
        long idSede = 0;
        {
            CPersonaSet rs(GetDatabase());
            OpenById(rs, QStringLiteral("ID = ?"), id);
            if (rs.IsEOF() || rs.IsFieldNull(&rs.m_IDSEDE))
                return;
            // Copied out so that the inner block can end and release this set before LoadPersona
            // opens another.
            idSede = rs.m_IDSEDE;
        }
        if (idSede == 0)
            return;
        // Both id and type are needed: the address node and the persons group under the branch
        // carry the same id.
        HTREEITEM sede = FindItem(
            Top(), CFindItem(CFindItem::CompareId | CFindItem::CompareType, DWORD(idSede), TypeSede, {}));
        HTREEITEM gruppo =
            sede ? FindItem(sede, CFindItem(CFindItem::CompareType, 0, TypeGruppoPersone, {})) : nullptr;
        if (gruppo)
            LoadPersona(gruppo, id);
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
}

// Needs the channel's branch and that branch's address node in the tree; if either is missing,
// nothing is inserted.
void CInfoAziendaTreeCtrl::InserisciRecapito(long id) {
    CWaitCursor wait;
    try {
        CRecapitoCompletoSet rs(GetDatabase());
        OpenById(rs, QStringLiteral("Id = ?"), id);
        if (rs.IsEOF() || rs.IsFieldNull(&rs.m_IDSEDE) || rs.m_IDSEDE == 0)
            return;
        HTREEITEM sede = FindItem(Top(), CFindItem(CFindItem::CompareId | CFindItem::CompareType,
                                                   DWORD(rs.m_IDSEDE), TypeSede, {}));
        HTREEITEM indirizzo =
            sede ? FindItem(sede, CFindItem(CFindItem::CompareType, 0, TypeIndirizzoSede, {})) : nullptr;
        if (!indirizzo)
            return;
        // Inserting after the address puts the new channel ahead of those already there, whatever
        // its type name, and keeps it above the persons group. The next full load sorts it by type
        // name.
        HTREEITEM item = InsertItem(rs.m_NOMETIPORECAPITO + QStringLiteral(" : ") + rs.m_RECAPITO,
                                    DWORD(rs.m_ID), TypeRecapito, TRUE, TRUE, sede, indirizzo);
        SetItemData(item, 0);
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
}
