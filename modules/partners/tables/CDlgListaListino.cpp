/*
 * Lists the price lists with code, description, type and level, and lets the user add, change,
 * view, delete or choose one. A price list is identified by its text code, which is read straight
 * from column 0, so no item data is kept. Records reach a row through a CDomainListino, whether
 * they come from the full load or from the re-read of one code. After a form ends with OK, the
 * code it holds is used to read that row again, and only then is the row selected. OnEventSelect
 * leaves the chosen code and description for the getters.
 */
#include "partners/tables/CDlgListaListino.h"

#include "controls/CDorvoListColumnInfo.h"
#include "data/core/CDomainListino.h"
#include "core/CListinoSet.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/tables/CDlgListino.h"
#include "partners/tables/PricingUi.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"

#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaListino, CDorvoListDialog)

CDlgListaListino::CDlgListaListino() : CDorvoListDialog(5481, nullptr, nullptr) {
    Build();
}

CDlgListaListino::CDlgListaListino(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(5481, parent, database) {
    Build();
}

CDlgListaListino::~CDlgListaListino() = default;

void CDlgListaListino::Build() {
    SetOperation(eOperationSelect);
    setWindowTitle(QStringLiteral("listino/listini/un"));
    auto* layout = new QVBoxLayout(this);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
}

void CDlgListaListino::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Codice"), 100, LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Descrizione"), 350, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 2, QStringLiteral("Tipo listino"), 260, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 3, QStringLiteral("Liv. Distinta"), 50, LVCFMT_RIGHT,
                                          T::eText);
}

// Column 0 must hold the bare code, since the update, view, delete and select handlers pass its
// text on as the key.
void CDlgListaListino::GestisciElementoLista(int row, const CDomainListino& listino, bool insert) {
    if (insert)
        row = m_List.InsertItem(row, listino.Get_ID());
    else
        m_List.SetItemText(row, 0, listino.Get_ID());
    m_List.SetItemText(row, 1, listino.Get_DESCRIZIONE());
    m_List.SetItemText(row, 2, listino.GetDescrizioneTipoListino());
    m_List.SetItemText(row, 3, QString::number(listino.Get_LIVELLO_DISTINTA()));
}

bool CDlgListaListino::GestisciElementoLista(int row, const QString& id, bool insert) {
    try {
        CDomainListino listino(GetDatabase());
        listino.Set_ID(id);
        // Nothing has been written to the list yet at this point, so a price list that no longer
        // exists leaves the rows unchanged.
        if (!listino.DB_Load())
            return false;
        GestisciElementoLista(row, listino, insert);
        return true;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
}

void CDlgListaListino::OnEventLoad() {
    PricingUi::CBusyCursor busy;
    m_List.DeleteAllItems();
    try {
        // One object serves the whole loop: FromRecordset loads it from the current record, and
        // the row is written before MoveNext goes on.
        CDomainListino listino(GetDatabase());
        CListinoSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("ID");
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext()) {
            listino.FromRecordset(rs);
            GestisciElementoLista(m_List.GetItemCount(), listino, true);
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    // Runs after an error too, so the rows read so far are sorted on the code column.
    m_List.SetSortedColumn(0, 1);
}

bool CDlgListaListino::RunForm(EDorvoWindowOperation operation, const QString& id, QString& stored) {
    CDlgListino form(this, GetDatabase());
    form.SetOperation(operation);
    form.GetListino().Set_ID(id);
    if (form.DoModal() != IDOK)
        return false;
    // Read from the form, since the code can differ from the one passed in: OnEventNew passes an
    // empty one. After a cancel, stored is left untouched.
    stored = form.GetListino().Get_ID();
    return true;
}

void CDlgListaListino::OnEventNew() {
    QString id;
    if (!RunForm(eOperationInsert, QString(), id))
        return;
    // The new price list is put at row 0 and selected there; if its record is not found, no row is
    // added.
    if (GestisciElementoLista(0, id, true))
        PricingUi::SelectOnly(m_List, 0);
}

void CDlgListaListino::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un'elemento dalla lista"), MB_ICONINFORMATION);
        return;
    }
    QString id;
    if (!RunForm(eOperationModify, m_List.GetItemText(row, 0), id))
        return;
    // The re-read uses the returned code and the old row index, so a changed code would replace
    // the text in column 0 as well.
    if (GestisciElementoLista(row, id, false))
        PricingUi::SelectOnly(m_List, row);
}

void CDlgListaListino::OnEventView() {
    const int row = GetListSelectedItem();
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un'elemento dalla lista"), MB_ICONINFORMATION);
        return;
    }
    QString id;
    // RunForm needs a place for the code, but nothing is done with it after a view.
    RunForm(eOperationView, m_List.GetItemText(row, 0), id);
}

void CDlgListaListino::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un'elemento dalla lista"), MB_ICONINFORMATION);
        return;
    }
    if (AfxMessageBox(QStringLiteral("Eliminare l'elemento selezionato?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    const QString id = m_List.GetItemText(row, 0);
    try {
        // A list that partners still use stays: deleting it would leave them without prices.
        const QStringList partners = PricingUi::UsedBy(
            GetDatabase(), "SELECT RAGIONESOCIALE FROM AZIENDA",
            QStringLiteral("ID IN (SELECT ID_AZIENDA FROM AZIENDA_SCONTO WHERE ID_LISTINO = ?)"), {id},
            QStringLiteral("RAGIONESOCIALE"));
        if (!partners.isEmpty()) {
            AfxMessageBox(PricingUi::UsedByMessage(QStringLiteral("il listino <%1>").arg(id),
                                                   QStringLiteral("i soggetti"), partners),
                          MB_ICONEXCLAMATION);
            return;
        }
        CDomainListino listino(GetDatabase());
        listino.Set_ID(id);
        listino.DB_Delete();
        // Reached only if DB_Delete did not throw; the remembered choice is then dropped, so the
        // getters do not return a deleted price list.
        m_List.DeleteItem(row);
        m_strId.clear();
        m_strDescrizione.clear();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CDlgListaListino::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0) {
        m_strId.clear();
        return;
    }
    m_strId = m_List.GetItemText(row, 0);
    m_strDescrizione = m_List.GetItemText(row, 1);
}
