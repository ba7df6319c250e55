/*
 * Builds the whole tree in LoadRoot from one list of rows, which the derived class reads by the
 * filter made here. Each row with a due date passes through Livello, which finds or makes its
 * levels, and ends as one partner item; Conta then adds the partner counts to the labels. The
 * levels are marked loaded when made, so afterwards only selecting a partner emits SelChanged.
 * Collaborator, days and company must be set before the load, since they shape its filter.
 */
#include "partners/people/CContattiTreeBase.h"

#include "core/CCollaboratoreSet.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "partners/people/ContattiDate.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CWaitCursor.h"

IMPLEMENT_DYNAMIC(CContattiTreeBase, CBaseTreeCtrl)

CContattiTreeBase::CContattiTreeBase(QWidget* parent, UINT bitmap, UINT stateBitmap, bool livelloSocieta)
    : CBaseTreeCtrl(parent), m_bLivelloSocieta(livelloSocieta) {
    SetBitmapIds(bitmap, stateBitmap);
}

CContattiTreeBase::~CContattiTreeBase() = default;

HTREEITEM CContattiTreeBase::AddItem(HTREEITEM parent, const QString& text, HTREEITEM insertAfter, int image,
                                     int selectedImage, long data) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    QTreeWidgetItem* holder = parent ? parent : invisibleRootItem();
    int at = holder->childCount();
    // TVI_LAST, null and an item that is not a child of this holder all append; a sibling at
    // position 0 puts the new item at 1.
    if (insertAfter == TVI_FIRST)
        at = 0;
    else if (insertAfter && insertAfter != TVI_LAST && holder->indexOfChild(insertAfter) >= 0)
        at = holder->indexOfChild(insertAfter) + 1;
    holder->insertChild(at, item);
    SetItemImage(item, image, selectedImage);
    item->setData(0, Qt::UserRole + 100, qlonglong(data));
    return item;
}

int CContattiTreeBase::GetItemSelectdImage(BYTE type) {
    switch (type) {
    case TypeRoot:
    case TypeScaduti:
        return 1;
    case TypeCollaboratore:
        return 2;
    case TypeAzienda:
    case TypeAziendaContatto:
        return 3;
    case TypeData:
        return 15;
    case TypeSocieta:
        return m_bLivelloSocieta ? 25 : -1;
    default:
        return -1;
    }
}

int CContattiTreeBase::GetItemUnSelectdImage(BYTE type) {
    if (!m_bLivelloSocieta && (type == TypeRoot || type == TypeScaduti))
        return 0;
    return GetItemSelectdImage(type);
}

void CContattiTreeBase::InsertRootItem() {
    InsertItem(QStringLiteral("Date"), 0, TypeRoot, FALSE, FALSE);
}

void CContattiTreeBase::LoadItem(HTREEITEM item) {
    if (GetItemType(item) == TypeRoot)
        LoadRoot(item);
}

void CContattiTreeBase::Errore(const QString& text) {
    MessageBoxRequest request;
    request.text = text;
    request.caption = QStringLiteral("ERRORE");
    request.type = MB_OK | MB_ICONWARNING;
    request.parent = parentWidget() ? parentWidget() : CMessageBoxUtility::MainWindow();
    CMessageBoxService::Show(request);
}

HTREEITEM CContattiTreeBase::Livello(HTREEITEM parent, BYTE type, DWORD id, const QString& label) {
    // The parent is part of the key, so a collaborator with partners due on two dates gets an item
    // under each date.
    auto key = std::make_tuple(quintptr(parent), type, id, label);
    auto found = m_livelli.find(key);
    if (found != m_livelli.end())
        return found->second;
    HTREEITEM item = InsertItem(label, id, type, TRUE, FALSE, parent);
    m_livelli.emplace(std::move(key), item);
    return item;
}

void CContattiTreeBase::LoadRoot(HTREEITEM root) {
    CWaitCursor wait;
    const QDate base = ContattiDate::DataBase(m_oggi.isValid() ? m_oggi : CClock::Now().date());
    const long numeroBase = ContattiDate::Numero(base);
    QStringList conditions;
    QVariantList params;
    // Each condition adds its value in the same step, which keeps the parameters in the order of
    // the question marks.
    if (FiltraSocieta()) {
        conditions << QStringLiteral("(IDSOCIETA = ?)");
        params << qlonglong(m_lSocieta);
    }
    if (m_nCollaboratore) {
        conditions << QStringLiteral("(IDCOLLABORATORE2 = ?)");
        params << qlonglong(m_nCollaboratore);
    }
    // Zero or less means no limit. The bound is only an upper one and leaves out the limit day
    // itself, so overdue contacts are read whatever the number of days.
    if (m_lNumeroGiorni > 0) {
        conditions << QStringLiteral("(DATAPROSSIMOCONTATTO < ?)");
        params << QDateTime(ContattiDate::DataLimite(base, m_lNumeroGiorni), QTime(0, 0));
    }
    std::vector<CRiga> rows;
    QString errore;
    try {
        LeggiRighe(conditions.join(QStringLiteral(" AND ")), params, rows);
    } catch (const CDBException& e) {
        errore = e.m_strError;
    }

    // The keys hold item addresses, which mean nothing once those items are gone, so the map
    // serves one load and is emptied before and after it.
    m_livelli.clear();
    // The plain tree has its overdue level first, even when empty; with company levels, one is
    // made under a company when its first overdue row comes.
    HTREEITEM scaduti =
        m_bLivelloSocieta ? nullptr : Livello(root, TypeScaduti, 0, QStringLiteral("Scaduti"));
    for (const CRiga& row : rows) {
        // A partner whose latest contact plans no next one has nothing due.
        if (row.senzaData)
            continue;
        HTREEITEM parent = root;
        if (m_bLivelloSocieta)
            parent = Livello(root, TypeSocieta, DWORD(row.idSocieta), row.nomeSocieta);
        // Dates compare as numbers: 5 March 2024 is 20240305, so with a base of 20240310 it is
        // overdue, while 20240310 itself gets a date level.
        const long due = ContattiDate::Numero(row.prossimoContatto);
        if (due < numeroBase) {
            parent = m_bLivelloSocieta
                         ? Livello(parent, TypeScaduti, DWORD(row.idSocieta), QStringLiteral("Scaduti"))
                         : scaduti;
        } else {
            parent = Livello(parent, TypeData, DWORD(due),
                             row.prossimoContatto.toString(QStringLiteral("dd/MM/yyyy")));
        }
        parent = Livello(parent, TypeCollaboratore, DWORD(row.idCollaboratore),
                         row.cognome + QLatin1Char(' ') + row.nome);
        // The partner stays unloaded: OnSelChanged stops at loaded items and LoadItem does nothing
        // for this type, so each new selection emits the signal.
        HTREEITEM partner =
            InsertItem(row.ragioneSociale, DWORD(row.idAzienda), TypeAziendaContatto, FALSE, TRUE, parent);
        // The macro shifts the state image index into bits 12 to 15, so index 2 becomes 0x2000.
        SetItemState(
            partner,
            INDEXTOSTATEIMAGEMASK(UINT(ContattiDate::StatoAlbero(row.senzaProbabilita, row.probabilita))),
            TVIS_STATEIMAGEMASK);
    }
    m_livelli.clear();
    if (!errore.isEmpty())
        Errore(errore);

    QString label = QStringLiteral("Date");
    if (m_nCollaboratore) {
        try {
            CCollaboratoreSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("ID = ?");
            rs.addFilterParam(qlonglong(m_nCollaboratore));
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            label = rs.IsEOF() ? QStringLiteral("Persona inesistente")
                               : rs.m_COGNOME + QLatin1Char(' ') + rs.m_NOME;
        } catch (const CDBException& e) {
            Errore(e.m_strError);
            label = QStringLiteral("Persona inesistente");
        }
    }
    // The fresh label must come before the count, since Conta appends to the text it finds.
    root->setText(0, label);
    SetItemLoadStatus(root, TRUE);
    if (topLevelItemCount())
        Conta(topLevelItem(0));
    root->setExpanded(true);
}

// A partner counts as 1 and any other item as the sum of its children: a date whose collaborators
// have 2 and 1 partners ends in (3).
int CContattiTreeBase::Conta(HTREEITEM item) {
    const BYTE type = GetItemType(item);
    if (type == TypeAzienda || type == TypeAziendaContatto)
        return 1;
    int n = 0;
    for (int i = 0; i < item->childCount(); ++i)
        n += Conta(item->child(i));
    item->setText(0, QStringLiteral("%1 (%2)").arg(item->text(0)).arg(n));
    return n;
}

void CContattiTreeBase::OnSelChanged(HTREEITEM item) {
    if (!item || GetItemLoadStatus(item))
        return;
    LoadItem(item);
    const BYTE type = GetItemType(item);
    if (type == TypeAzienda || type == TypeAziendaContatto)
        Q_EMIT SelChanged(item);
}
