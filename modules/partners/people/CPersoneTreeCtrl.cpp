/*
 * Shows persons in a tree of three levels (root, initials, persons) that is filled one level at a
 * time. InsertRootItem adds the root; when a node is selected, OnSelChanged passes it to LoadItem,
 * which reads the level below from the database by the node's type and then marks the node as
 * loaded. The item id of an initial is its character code, from which LoadCarattere builds its
 * filter. Counts and person lists come from two record sets, so both have to put a surname under
 * the same initial.
 */
#include "partners/people/CPersoneTreeCtrl.h"

#include "core/CInizialePersonaSet.h"
#include "partners/partners/CAziendeTreeCtrl.h"
#include "core/CPersonaCompletaSet.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CWaitCursor.h"

IMPLEMENT_DYNAMIC(CPersoneTreeCtrl, CBaseTreeCtrl)

namespace {
constexpr UINT kPersoneImmagini = 5591;
// Slot 0 is '#', slots 1 to 26 are A to Z.
constexpr int kIniziali = 27;
// The upper-case letters, as the filter of a letter and of '#' compare them.
const QString kLettere =
    QStringLiteral("'A','B','C','D','E','F','G','H','I','J','K','L','M','N','O','P','Q','R',"
                   "'S','T','U','V','W','X','Y','Z'");

void Errore(QWidget* tree, const CDBException& e) {
    MessageBoxRequest request;
    request.text = e.m_strError;
    request.caption = QStringLiteral("ERRORE");
    request.type = MB_OK | MB_ICONWARNING;
    request.parent = tree->parentWidget() ? tree->parentWidget() : CMessageBoxUtility::MainWindow();
    CMessageBoxService::Show(request);
}
} // namespace

CPersoneTreeCtrl::CPersoneTreeCtrl(QWidget* parent) : CBaseTreeCtrl(parent) {
    SetBitmapIds(kPersoneImmagini, 0);
}

CPersoneTreeCtrl::~CPersoneTreeCtrl() = default;

int CPersoneTreeCtrl::GetItemSelectdImage(BYTE type) {
    switch (type) {
    case TypeRoot:
        return 1;
    case TypeCarattere:
        return 2;
    case TypePersona:
        return 3;
    default:
        return 255;
    }
}

int CPersoneTreeCtrl::GetItemUnSelectdImage(BYTE type) {
    // Only the root has two pictures, 0 at rest and 1 when selected.
    return type == TypeRoot ? 0 : GetItemSelectdImage(type);
}

QChar CPersoneTreeCtrl::Iniziale(const QString& cognome) {
    // The partner tree files names by the same rule.
    return CAziendeTreeCtrl::Iniziale(cognome);
}

void CPersoneTreeCtrl::InsertRootItem() {
    InsertItem(QStringLiteral("Persone"), 0, TypeRoot, FALSE, FALSE);
}

void CPersoneTreeCtrl::LoadItem(HTREEITEM item) {
    switch (GetItemType(item)) {
    case TypeRoot:
        LoadRoot(item);
        break;
    case TypeCarattere:
        LoadCarattere(item);
        break;
    default:
        break;
    }
}

void CPersoneTreeCtrl::LoadRoot(HTREEITEM item) {
    CWaitCursor wait;
    // Starting from zero, an initial without a row in the view is still shown, as (0).
    long counts[kIniziali] = {};
    try {
        CInizialePersonaSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("INIZIALE");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // Any initial other than A to Z (the view gives none) counts under '#'.
            const QChar c = Iniziale(rs.m_INIZIALE);
            // The character code less 64 is the slot: 'A' is 65 and gives 1, 'Z' is 90 and gives
            // 26. Several initials can fall together under '#', hence the sum.
            counts[c == QLatin1Char('#') ? 0 : c.unicode() - 64] += rs.m_NUMERO;
        }
    } catch (const CDBException& e) {
        Errore(this, e);
    }
    InsertItem(QStringLiteral("# (%1)").arg(counts[0]), '#', TypeCarattere, FALSE, FALSE, item);
    for (char c = 'A'; c <= 'Z'; ++c)
        InsertItem(QStringLiteral("%1 (%2)").arg(QLatin1Char(c)).arg(counts[c - 64]), DWORD(c), TypeCarattere,
                   FALSE, FALSE, item);
    // Makes OnSelChanged leave the node alone from now on; otherwise the next selection would add
    // the initials again.
    SetItemLoadStatus(item, TRUE);
}

void CPersoneTreeCtrl::LoadCarattere(HTREEITEM item) {
    CWaitCursor wait;
    std::vector<CNewItem> persone;
    try {
        CPersonaCompletaSet rs(GetDatabase());
        const QChar c(char16_t(GetItemId(item)));
        if (c == QLatin1Char('#')) {
            // NOT IN yields NULL, not true, for a NULL surname, so the second condition is needed
            // to list those persons.
            rs.m_strFilter =
                QStringLiteral("(LEFT(Cognome, 1) NOT IN (%1) OR Cognome IS NULL)").arg(kLettere);
        } else {
            rs.m_strFilter = QStringLiteral("LEFT(Cognome, 1) = ?");
            rs.addFilterParam(QString(c));
        }
        rs.m_strSort = QStringLiteral("Cognome, Nome");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            persone.push_back({rs.m_COGNOME + QLatin1Char(' ') + rs.m_NOME, DWORD(rs.m_IDAZIENDA),
                               TypePersona, FALSE, TRUE});
    } catch (const CDBException& e) {
        Errore(this, e);
    }
    AppendItems(item, persone);
    SetItemLoadStatus(item, TRUE);
}

void CPersoneTreeCtrl::OnSelChanged(HTREEITEM item) {
    if (!item || GetItemLoadStatus(item))
        return;
    LoadItem(item);
    // LoadItem sets no load mark on a person: with one, the test above would return before the
    // signal.
    if (GetItemType(item) == TypePersona)
        Q_EMIT SelChanged(item);
}
