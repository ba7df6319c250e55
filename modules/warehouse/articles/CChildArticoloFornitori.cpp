/*
 * Edits an article's suppliers in a list and hands the result to the article to store.
 * OnEventPreLoad builds the columns and has the article load its supplier rows, which OnEventLoad
 * then copies into the list, so the two must run in that order and after SetArticolo. Supplier
 * code and name stay paired while editing: a typed code is looked up to fill the name, and a
 * picked name fills the code. Saving reads the list back, checks each row that is not struck out,
 * and only then replaces the article's supplier array and writes it.
 */
#include "warehouse/articles/CChildArticoloFornitori.h"

#include "controls/CDorvoHeaderCtrl.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrlEditData.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "core/CAziendaSet.h"
#include "data/core/CConfigReader.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainArticolo.h"

#include <QApplication>
#include <QSet>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CChildArticoloFornitori, CDorvoChildDialog)

CChildArticoloFornitori::CChildArticoloFornitori(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(8221, parent, database) {
    m_List = new CDorvoListEditableCtrl(false, true, true, true, true, true, true, this);
    CDialogItem::SetID(m_List, 9979);
    m_List->SetOwner(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_List);
}

CChildArticoloFornitori::~CChildArticoloFornitori() = default;

// Returns false without an article, since the page has nothing to load. Otherwise the result is
// that of the article's own load, so a failed read is reported to the caller.
bool CChildArticoloFornitori::OnEventPreLoad() {
    if (!m_pArticolo)
        return false;
    // In view mode both editing switches of the list are turned off before the columns are added;
    // the edit types given below then serve new and update only.
    if (GetOperation() == eOperationView) {
        m_List->SetEdit(false);
        m_List->SetEditable(false);
    }
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_List, eColCodice, QStringLiteral("Codice"), 80, LVCFMT_RIGHT,
                                          T::eInteger, T::eEditText);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColFornitore, QStringLiteral("Fornitore"), 200,
                                          LVCFMT_LEFT, T::eText, T::eEditCallback);
    // The name cell is not typed in: editing it calls SelezionaFornitore, which is static because
    // the column keeps a plain function pointer.
    m_List->GetHeaderCtrl()->GetColumnInfo(eColFornitore)->m_editCallback =
        &CChildArticoloFornitori::SelezionaFornitore;
    CDorvoListWindowSupport::InsertColumn(*m_List, eColCodiceArticolo, QStringLiteral("Cod.Articolo"), 80,
                                          LVCFMT_LEFT, T::eText, T::eEditText);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColDescrizioneArticolo, QStringLiteral("Descr.Articolo"),
                                          200, LVCFMT_LEFT, T::eText, T::eEditText);
    return m_pArticolo->DB_Load_ArticoloFornitore();
}

bool CChildArticoloFornitori::OnEventLoad() {
    if (!m_pArticolo)
        return false;
    // The list is emptied first so that a second load does not append the same suppliers again.
    m_List->DeleteAllItems();
    for (const CDomainArticolo::CArticoloFornitore& f : m_pArticolo->Get_ArticoloFornitore()) {
        // The item's own text is the supplier id in column 0. Saving reads the id back from that
        // text, so no separate key is kept per row.
        const int row = m_List->InsertItem(m_List->GetItemCount(), f.ID_FORNITORE);
        m_List->SetItemText(row, eColFornitore, f.RAGIONE_SOCIALE);
        m_List->SetItemText(row, eColCodiceArticolo, f.CODICE_FORNITORE);
        m_List->SetItemText(row, eColDescrizioneArticolo, f.DESCRIZIONE_FORNITORE);
    }
    return true;
}

// Returns 0 when the picker is cancelled, leaving the edit data untouched, and 1 after a choice.
// The id travels in m_data and the name in m_text; OnListEndLabelEdit later takes the id from
// there to fill the code column.
int CChildArticoloFornitori::SelezionaFornitore(CDorvoListCtrlEditData& data) {
    CDlgSelezioneAzienda dlg(QApplication::activeWindow(), CConfigReader::GetApplicationDatabase());
    dlg.SetClienteFornitore(2);
    if (dlg.DoModal() != IDOK)
        return 0;
    data.m_data = DWORD(dlg.GetId());
    data.m_text = dlg.GetRagioneSociale();
    return 1;
}

// Refuses an edit with 0 and accepts it with 1. A null text is refused at once. The code and name
// columns update each other here; the article's code and description at the supplier are accepted
// as typed.
int CChildArticoloFornitori::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (!info.item.pszText)
        return 0;
    const int row = info.item.iItem;
    if (info.item.iSubItem == eColCodice) {
        bool numero = false;
        // toLong clears the flag on empty or mixed text, so "12a" gives numero false and skips the
        // query, as do "0" and "-5" through the id > 0 test. These cases end in the same message
        // as an id that has no partner record.
        const long id = info.item.pszText->trimmed().toLong(&numero);
        QString nome;
        bool trovato = false;
        if (numero && id > 0) {
            try {
                CAziendaSet rs(GetDatabase());
                rs.m_strFilter = QStringLiteral("ID = ?");
                rs.addFilterParam(qlonglong(id));
                rs.Open();
                trovato = !rs.IsEOF();
                if (trovato)
                    nome = rs.m_RAGIONESOCIALE;
                rs.Close();
            } catch (const CDBException& e) {
                AfxMessageBox(e);
                return 0;
            }
        }
        if (!trovato) {
            AfxMessageBox(QStringLiteral("ATTENZIONE\n\nCodice fornitore non valido!"), MB_ICONEXCLAMATION);
            return 0;
        }
        m_List->SetItemText(row, eColFornitore, nome);
        return 1;
    }
    if (info.item.iSubItem == eColFornitore) {
        // For the name column lParam carries the edit data filled by SelezionaFornitore. Without
        // it, or with an id of 0, the code cell is blanked, and OnEventNew will then refuse the
        // row.
        const auto* scelta = reinterpret_cast<const CDorvoListCtrlEditData*>(info.item.lParam);
        const long id = scelta ? long(scelta->m_data) : 0;
        m_List->SetItemText(row, eColCodice, id > 0 ? QString::number(id) : QString());
        return 1;
    }
    return 1;
}

void CChildArticoloFornitori::Seleziona(int row) {
    m_List->UnselectAllItems();
    m_List->SelectItem(row, true);
    m_List->EnsureVisible(row, false);
}

// Serves new and update alike, because OnEventUpdate forwards here. Rows are collected in a local
// array, so a refused row leaves the article's own suppliers as they were.
bool CChildArticoloFornitori::OnEventNew() {
    if (!m_pArticolo)
        return false;
    CDomainArticolo::CArticoloFornitoreArray fornitori;
    QSet<long> visti;
    // Struck-out rows are left out before any check, so a bad or repeated code in one of them does
    // not block the save.
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        if (m_List->IsItemStrikeOut(row))
            continue;
        bool numero = false;
        // The code is checked again although the cell edit checks it too: a row may never have had
        // a code entered, or may have had it blanked.
        const long id = m_List->GetItemText(row, eColCodice).trimmed().toLong(&numero);
        if (!numero || id <= 0) {
            Seleziona(row);
            AfxMessageBox(
                QStringLiteral("ATTENZIONE!\n\nLa riga selezionata contiene un codice fornitore errato.\n"
                               "Impossibile salvare i dati.\nEliminare la riga o specificare il codice."),
                MB_ICONEXCLAMATION);
            return false;
        }
        // One row per supplier: the table's key is the article and the supplier.
        if (visti.contains(id)) {
            Seleziona(row);
            AfxMessageBox(
                QStringLiteral(
                    "ATTENZIONE!\n\nIl fornitore della riga selezionata è già presente nella lista.\n"
                    "Impossibile salvare i dati.\nEliminare la riga o modificare il fornitore."),
                MB_ICONEXCLAMATION);
            return false;
        }
        visti.insert(id);
        CDomainArticolo::CArticoloFornitore f;
        // Only the id and the supplier's two texts are copied. The name column is display text
        // derived from the id and is not passed back.
        f.ID_FORNITORE = id;
        f.CODICE_FORNITORE = m_List->GetItemText(row, eColCodiceArticolo);
        f.DESCRIZIONE_FORNITORE = m_List->GetItemText(row, eColDescrizioneArticolo);
        fornitori.append(f);
    }
    m_pArticolo->Set_ArticoloFornitore(fornitori);
    return m_pArticolo->DB_Update_ArticoloFornitore();
}
