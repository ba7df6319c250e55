/*
 * Shows the garments of one article and hands back the size, colour and EAN code of the chosen
 * one. The article code must be set before the list loads: OnEventLoad uses it to look up the
 * description and then the rows of CAPO_COMPLETO. OnEventSelect copies the selected row into the
 * members that the getters return.
 */
#include "warehouse/articles/CDlgListaCapo.h"

#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/DbErrorBox.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgListaCapo, CDorvoListDialog)

CDlgListaCapo::CDlgListaCapo(QWidget* parent, CDatabase* database) : CDorvoListDialog(IDD, parent, database) {
    // Singular, plural and indefinite article of the listed thing, separated by slashes like the
    // window words of the other lists.
    setWindowTitle(QStringLiteral("capo/capi/un"));
    auto* layout = new QVBoxLayout(this);
    auto* articolo = new QGroupBox(QStringLiteral("Articolo"), this);
    auto* riga = new QHBoxLayout(articolo);
    // The two edits show which article the garments belong to. They are children of the group box,
    // which deletes them, so the class keeps plain pointers.
    m_editArticoloId = FormFields::NewEdit(articolo, 0, false, true);
    CDialogItem::SetID(m_editArticoloId, IDC_LCAPO_ARTICOLO_ID);
    m_editArticoloDescrizione = FormFields::NewEdit(articolo, 0, false, true);
    CDialogItem::SetID(m_editArticoloDescrizione, IDC_LCAPO_ARTICOLO_DESCRIZIONE);
    riga->addWidget(new QLabel(QStringLiteral("Codice"), articolo));
    riga->addWidget(m_editArticoloId, 1);
    riga->addWidget(new QLabel(QStringLiteral("Descrizione"), articolo));
    riga->addWidget(m_editArticoloDescrizione, 3);
    layout->addWidget(articolo);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List, 1);
    ButtonRows::AddOkCancel(this, layout);
}

CDlgListaCapo::~CDlgListaCapo() = default;

// Ties the two article edits to their members, after the base has exchanged its own data.
void CDlgListaCapo::DoDataExchange(CDataExchange* pDX) {
    CDorvoListDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editArticoloId, m_strArticoloId);
    DDX_Text(pDX, m_editArticoloDescrizione, m_strArticoloDescrizione);
}

// The buttons are tested for null before use, so a missing one is simply passed over.
void CDlgListaCapo::OnEventPreLoad() {
    // Garments are only read here.
    for (QAbstractButton* b : {m_btnNew, m_btnView, m_btnUpdate, m_btnDelete})
        if (b)
            b->setEnabled(false);
}

void CDlgListaCapo::OnEventInsertColumns() {
    // Titles and widths are parallel arrays in the order of EColonne. The garment query selects
    // its fields in this order too, so that field c lands in column c.
    const char* titoli[] = {"Taglia", "Cod. Colore", "Colore", "Codice EAN"};
    const int larghezze[] = {70, 90, 170, 120};
    for (int c = 0; c < 4; ++c)
        CDorvoListWindowSupport::InsertColumn(m_List, c, QString::fromLatin1(titoli[c]), larghezze[c],
                                              LVCFMT_LEFT, 1);
}

void CDlgListaCapo::OnEventLoad() {
    try {
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT DESCRIZIONE FROM ARTICOLO WHERE ID = ?"));
        q.Open({m_strArticoloId});
        if (q.Next()) {
            m_strArticoloDescrizione = q.Value(0).toString();
            m_List.DeleteAllItems();
        }
        // The edits are written directly, because the description has just been read and no data
        // exchange runs at this point.
        m_editArticoloId->setText(m_strArticoloId);
        m_editArticoloDescrizione->setText(m_strArticoloDescrizione);
        // Sorting on all four fields gives a fixed order: garments of the same size are grouped by
        // colour code, then by colour and EAN.
        CSqlStatement capi(GetDatabase(),
                           QStringLiteral("SELECT ID_TAGLIA, ID_COLORE, COLORE, CODICE_EAN FROM CAPO_COMPLETO WHERE "
                                          "ID_ARTICOLO = ? ORDER BY ID_TAGLIA, ID_COLORE, COLORE, CODICE_EAN"));
        capi.Open({m_strArticoloId});
        while (capi.Next()) {
            // The size creates the row, and the index returned by InsertItem is used for fields 1
            // to 3: colour code, colour and EAN.
            const int row = m_List.InsertItem(m_List.GetItemCount(), capi.Value(0).toString());
            for (int c = 1; c < 4; ++c)
                m_List.SetItemText(row, c, capi.Value(c).toString());
        }
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
}

// Without a selected row the method returns early and the members keep their earlier values, which
// are empty if nothing was chosen before.
void CDlgListaCapo::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    m_strTaglia = m_List.GetItemText(row, COL_TAGLIA);
    m_strCodiceColore = m_List.GetItemText(row, COL_CODICE_COLORE);
    m_strColore = m_List.GetItemText(row, COL_COLORE);
    m_strCodiceEAN = m_List.GetItemText(row, COL_CODICE_EAN);
}
