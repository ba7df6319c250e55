/*
 * Builds the tree of one company in a single pass: Load reads the company and makes it the root,
 * LoadSede adds its sites with their addresses, and LoadCollaboratori adds a folder of people
 * under each site. Every item carries the database id of its row, and the folder and address lines
 * repeat the id of the item they describe. Load expands the result at the end.
 */
#include "partners/people/CInfoSocietaTreeCtrl.h"

#include "controls/ImageStrip.h"
#include "core/CCollaboratoreCompletoSet.h"
#include "core/CSedeSocietaCompletaSet.h"
#include "core/CSocietaSet.h"
#include "framework/messages/DbErrorBox.h"
#include "partners/partners/CInfoAziendaTreeCtrl.h"
#include "partners/partners/OpenById.h"
#include "platform/CDBException.h"

#include <vector>

IMPLEMENT_DYNCREATE(CInfoSocietaTreeCtrl, CBaseTreeCtrl)

namespace {
constexpr UINT kImmagini = 5596;
constexpr UINT kImmaginiStato = 5597;
constexpr UINT kImmaginiAggiunte = 11356;
} // namespace

CInfoSocietaTreeCtrl::CInfoSocietaTreeCtrl(QWidget* parent) : CBaseTreeCtrl(parent) {
    SetBitmapIds(kImmagini, kImmaginiStato);
}

CInfoSocietaTreeCtrl::~CInfoSocietaTreeCtrl() = default;

BOOL CInfoSocietaTreeCtrl::Init(CDatabase* database) {
    if (!CBaseTreeCtrl::Init(database))
        return FALSE;
    // Appended after the base has set up its own images, so the indexes returned by
    // GetItemSelectdImage keep their meaning.
    m_nPrimaImmagine = AppendImages(LoadImageStrip(kImmaginiAggiunte, 16, 16));
    return TRUE;
}

int CInfoSocietaTreeCtrl::GetItemSelectdImage(BYTE type) {
    switch (type) {
    case TypeSocieta:
        return 3;
    case TypeSede:
        return 4;
    case TypeCollaboratore:
        return 2;
    case TypeCartellaCollaboratori:
        return 1;
    case TypeIndirizzo:
        return 5;
    default:
        return 255;
    }
}

int CInfoSocietaTreeCtrl::GetItemUnSelectdImage(BYTE type) {
    return GetItemSelectdImage(type);
}

HTREEITEM CInfoSocietaTreeCtrl::Top() const {
    return topLevelItemCount() ? topLevelItem(0) : nullptr;
}

void CInfoSocietaTreeCtrl::OnSelChanged(HTREEITEM item) {
    // LoadItem is empty in this class, so selecting an item reads nothing.
    if (item && !GetItemLoadStatus(item))
        LoadItem(item);
}

void CInfoSocietaTreeCtrl::Load(long idSocieta) {
    try {
        CSocietaSet rs(GetDatabase());
        OpenById(rs, QStringLiteral("Id = ?"), idSocieta);
        if (!rs.IsEOF()) {
            // Name and id are copied because the set is closed before they are used. The old tree
            // is deleted only once the new company has been found, so an unknown id or a failed
            // query leaves it in place.
            const QString nome = rs.m_RAGIONESOCIALE;
            const long id = rs.m_ID;
            rs.Close();
            DeleteAllItems();
            LoadSede(InsertItem(nome, DWORD(id), TypeSocieta, TRUE, FALSE));
        }
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
    Expand(Top());
}

void CInfoSocietaTreeCtrl::Reload() {
    // The id is passed by value, so it outlives the root item that Load deletes.
    if (HTREEITEM top = Top())
        Load(long(GetItemId(top)));
}

void CInfoSocietaTreeCtrl::Expand(HTREEITEM item) {
    if (!item || GetItemType(item) == TypeCollaboratore)
        return;
    for (int i = 0; i < item->childCount(); ++i)
        Expand(item->child(i));
    item->setExpanded(true);
}

// The sites are collected first, so their recordset is gone before LoadCollaboratori opens one for
// each site. If reading fails midway, the sites read so far are still shown. A null item reads
// company 0 and inserts at the top level.
void CInfoSocietaTreeCtrl::LoadSede(HTREEITEM item) {
    struct SSede {
        long id;
        QString tipo, indirizzo;
    };
    std::vector<SSede> sedi;
    try {
        CSedeSocietaCompletaSet rs(GetDatabase());
        OpenById(rs, QStringLiteral("IdSocieta = ?"), item ? long(GetItemId(item)) : 0,
                 QStringLiteral("NomeTipoSede"));
        for (; !rs.IsEOF(); rs.MoveNext())
            sedi.push_back({rs.m_ID, rs.m_NOMETIPOSEDE,
                            CInfoAziendaTreeCtrl::TestoIndirizzo(rs.m_VIA, rs.m_CAP, rs.m_NOMEZONAPOSTALE,
                                                                 rs.m_SIGLAPROVINCIA)});
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
    for (const SSede& s : sedi) {
        HTREEITEM sede = InsertItem(s.tipo, DWORD(s.id), TypeSede, TRUE, FALSE, item ? item : TVI_ROOT);
        InsertItem(s.indirizzo, DWORD(s.id), TypeIndirizzo, TRUE, TRUE, sede);
        LoadCollaboratori(sede);
    }
}

void CInfoSocietaTreeCtrl::LoadCollaboratori(HTREEITEM item) {
    // The folder is made before the query, so a site without collaborators, or one whose query
    // fails, still shows it.
    HTREEITEM cartella = InsertItem(QStringLiteral("Collaboratori"), GetItemId(item),
                                    TypeCartellaCollaboratori, TRUE, FALSE, item);
    try {
        CCollaboratoreCompletoSet rs(GetDatabase());
        OpenById(rs, QStringLiteral("IdSedeSocieta = ?"), long(GetItemId(item)),
                 QStringLiteral("Cognome, Nome"));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const DWORD id = DWORD(rs.m_ID);
            HTREEITEM collaboratore =
                InsertItem(rs.m_COGNOME + QLatin1Char(' ') + rs.m_NOME + QLatin1Char(' ') + rs.m_NOMETITOLO,
                           id, TypeCollaboratore, TRUE, FALSE, cartella);
            // The address line takes the collaborator's id, as the site's address takes the
            // site's; the item type tells them apart.
            InsertItem(QStringLiteral("Indirizzo : ") + rs.m_VIAABITAZIONE + QLatin1Char(' ') + rs.m_CAP +
                           QLatin1Char(' ') + rs.m_NOMEZONAPOSTALE + QLatin1Char(' ') + QLatin1Char('(') +
                           rs.m_SIGLAPROVINCIA + QLatin1Char(')'),
                       id, TypeIndirizzo, TRUE, TRUE, collaboratore);
        }
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
}
