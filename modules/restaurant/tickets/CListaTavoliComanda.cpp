/*
 * Keeps a ticket's tables in a list control that is also their only store: the text is for the
 * user, while the data word behind each cell is what searching, adding up seats and writing back
 * read. Rows come in through Carica or Aggiungi, and both end in scriviRiga, so each row is filled
 * the same way. Tavoli turns the rows into the domain's structures and Aggiorna hands them to
 * CDomainComanda.
 */
#include "restaurant/tickets/CListaTavoliComanda.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "controls/ListViewTypes.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "restaurant/CComandaTavoloCompletoSet.h"
#include "data/restaurant/CDomainComanda.h"
#include "restaurant/CStatoTavoloSet.h"
#include "restaurant/CTavoloCompletoSet.h"
#include "restaurant/rooms/CDlgListaTavolo.h"

CListaTavoliComanda::CListaTavoliComanda(CDorvoListEditableCtrl& list, CDatabase* database)
    : m_list(list), m_database(database) {}

void CListaTavoliComanda::InserisciColonne(const int larghezze[4]) {
    using T = CDorvoListColumnInfo;
    // The columns go in following EColonna, because the other methods address cells by those
    // indexes. Only the state column gets a combo editor, the one RiempiStati fills.
    CDorvoListWindowSupport::InsertColumn(m_list, eColSala, QStringLiteral("Sala"), larghezze[0], LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(m_list, eColTavolo, QStringLiteral("Tavolo"), larghezze[1], LVCFMT_CENTER,
                                          T::eInteger);
    CDorvoListWindowSupport::InsertColumn(m_list, eColPosti, QStringLiteral("Posti"), larghezze[2], LVCFMT_CENTER,
                                          T::eInteger);
    CDorvoListWindowSupport::InsertColumn(m_list, eColStato, QStringLiteral("Stato"), larghezze[3], LVCFMT_LEFT, T::eText,
                                          T::eEditCombo);
}

void CListaTavoliComanda::Carica(long idComanda) {
    // Clearing first makes a second call replace the rows instead of doubling them. If the query
    // then throws, the list stays empty.
    m_list.DeleteAllItems();
    CComandaTavoloCompletoSet rs(m_database);
    rs.m_strFilter = QStringLiteral("( COMANDA_ID = ? )");
    rs.setFilterParams({qlonglong(idComanda)});
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    for (; !rs.IsEOF(); rs.MoveNext())
        GestisciElemento(m_list.GetItemCount(), rs, true);
}

namespace {

// One row from a view that names the table, its room, seats and state the same way.
template <typename Set>
void scriviRiga(CDorvoListEditableCtrl& list, int row, bool inserisci, const Set& rs, long sala, long numero) {
    // The index InsertItem returns replaces the one asked for, so the remaining cells are written
    // on the row really inserted.
    if (inserisci)
        row = list.InsertItem(row, rs.m_SALA_DESCRIZIONE);
    else
        list.SetItemText(row, CListaTavoliComanda::eColSala, rs.m_SALA_DESCRIZIONE);
    // The data words must be set along with the texts: without them Cerca would not find the
    // table, Posti would miss its seats and Tavoli would write back wrong keys.
    list.SetItemData(row, CListaTavoliComanda::eColSala, DWORD(sala));
    list.SetItemText(row, CListaTavoliComanda::eColTavolo, QString::number(numero));
    list.SetItemData(row, CListaTavoliComanda::eColTavolo, DWORD(numero));
    list.SetItemText(row, CListaTavoliComanda::eColPosti, QString::number(rs.m_TAVOLO_MAX_COPERTI));
    list.SetItemData(row, CListaTavoliComanda::eColPosti, DWORD(rs.m_TAVOLO_MAX_COPERTI));
    list.SetItemText(row, CListaTavoliComanda::eColStato, rs.m_STATO_TAVOLO_DESCRIZIONE);
    // A null state is stored as 0, which Tavoli later turns into -1.
    list.SetItemData(row, CListaTavoliComanda::eColStato,
                     DWORD(rs.IsFieldNull(&rs.m_STATO_TAVOLO_ID) ? 0 : rs.m_STATO_TAVOLO_ID));
}

} // namespace

void CListaTavoliComanda::GestisciElemento(int row, CComandaTavoloCompletoSet& rs, bool inserisci) {
    scriviRiga(m_list, row, inserisci, rs, rs.m_SALA_ID, rs.m_TAVOLO_NUMERO);
}

void CListaTavoliComanda::GestisciElemento(int row, CTavoloCompletoSet& rs, bool inserisci) {
    scriviRiga(m_list, row, inserisci, rs, rs.m_SALA_ID, rs.m_TAVOLO_NUMERO);
}

// Room and number together identify the table. With inserisci false the row must already exist,
// since its cells are overwritten.
bool CListaTavoliComanda::GestisciElemento(int row, long sala, long numero, bool inserisci) {
    CTavoloCompletoSet rs(m_database);
    rs.m_strFilter = QStringLiteral("( SALA_ID = ? ) AND ( TAVOLO_NUMERO = ? )");
    rs.setFilterParams({qlonglong(sala), qlonglong(numero)});
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    if (rs.IsEOF())
        return false;
    GestisciElemento(row, rs, inserisci);
    return true;
}

// Compares data words, not texts, and needs both room and number to match. A key below 1, such as
// an unset -1, is answered as not found without scanning.
bool CListaTavoliComanda::Cerca(long sala, long numero) const {
    if (sala < 1 || numero < 1)
        return false;
    for (int r = 0; r < m_list.GetItemCount(); ++r)
        if (long(m_list.GetItemData(r, eColSala)) == sala && long(m_list.GetItemData(r, eColTavolo)) == numero)
            return true;
    return false;
}

// The description is read once, then copied to each row. For an unknown ID the text becomes empty
// but the ID is still stored, and Tavoli will pass it on.
void CListaTavoliComanda::ImpostaStato(long stato) {
    QString descrizione;
    CStatoTavoloSet rs(m_database);
    rs.m_strFilter = QStringLiteral("ID = ?");
    rs.setFilterParams({qlonglong(stato)});
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    if (!rs.IsEOF())
        descrizione = rs.m_DESCRIZIONE;
    for (int r = 0; r < m_list.GetItemCount(); ++r) {
        m_list.SetItemText(r, eColStato, descrizione);
        m_list.SetItemData(r, eColStato, DWORD(stato));
    }
}

bool CListaTavoliComanda::Aggiungi(QWidget* parent, long& sala, bool soloLiberi) {
    CDlgListaTavolo scelta(parent, m_database);
    scelta.SetOperation(eOperationMultiSelect);
    if (soloLiberi)
        scelta.SetStatoTavolo(1);
    // The caller's variable is changed here, before the dialog opens, so it keeps the last row's
    // room even when the user cancels. With no rows and no room given, the chooser gets no room at
    // all.
    if (sala < 1 && m_list.GetItemCount() > 0)
        sala = long(m_list.GetItemData(m_list.GetItemCount() - 1, eColSala));
    if (sala > 0)
        scelta.SetSala(sala);
    if (scelta.DoModal() != IDOK)
        return false;
    // Taken before rows are added, because on an empty list the first new row would bring its own
    // state. Example: rows in state 5 plus a new table in state 1 end up all in state 5; the same
    // table added to an empty list ends in state 2.
    const long stato = m_list.GetItemCount() > 0 ? long(m_list.GetItemData(0, eColStato)) : 2;
    // Tables already listed are skipped, so none appears twice. One that can no longer be read
    // adds no row and raises no message, as the result is ignored.
    for (const CDomainTavolo& tavolo : scelta.GetTavoli())
        if (!Cerca(tavolo.Get_ID_SALA(), tavolo.Get_NUMERO()))
            GestisciElemento(m_list.GetItemCount(), tavolo.Get_ID_SALA(), tavolo.Get_NUMERO(), true);
    ImpostaStato(stato);
    return true;
}

bool CListaTavoliComanda::Elimina(QWidget* parent) {
    Q_UNUSED(parent);
    if (m_list.GetSelectedCount() == 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima i tavoli da eliminare"), MB_ICONINFORMATION);
        return false;
    }
    if (AfxMessageBox(QStringLiteral("Eliminare i tavoli selezionati?"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
        IDYES)
        return false;
    // Runs from the last row up because a deletion shifts the rows below it. With rows 1 and 2
    // selected, going forward would delete 1, move 2 into its place and then step over it.
    for (int r = m_list.GetItemCount() - 1; r >= 0; --r)
        if (m_list.IsItemSelected(r))
            m_list.DeleteItem(r);
    return true;
}

long CListaTavoliComanda::Posti() const {
    long posti = 0;
    for (int r = 0; r < m_list.GetItemCount(); ++r)
        posti += long(m_list.GetItemData(r, eColPosti));
    return posti;
}

// An editor that is not a CExtComboBox is left untouched. Each entry carries its state ID as item
// data, set at the index AddString returns, so text and ID stay paired wherever the entry lands.
void CListaTavoliComanda::RiempiStati(QWidget* editor, bool escludiLibero) const {
    auto* combo = dynamic_cast<CExtComboBox*>(editor);
    if (!combo)
        return;
    combo->ResetContent();
    CStatoTavoloSet rs(m_database);
    if (escludiLibero)
        rs.m_strFilter = QStringLiteral("ID > 1");
    rs.m_strSort = QStringLiteral("DESCRIZIONE");
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    for (; !rs.IsEOF(); rs.MoveNext())
        combo->SetItemData(combo->AddString(rs.m_DESCRIZIONE), DWORD(rs.m_ID));
}

// A state of 0 goes out as -1, meaning no state known for that row; a state of 5 stays 5.
QList<CDomainComanda::STavolo> CListaTavoliComanda::Tavoli() const {
    QList<CDomainComanda::STavolo> tavoli;
    for (int r = 0; r < m_list.GetItemCount(); ++r)
        tavoli.append({long(m_list.GetItemData(r, eColSala)), long(m_list.GetItemData(r, eColTavolo)),
                       m_list.GetItemData(r, eColStato) > 0 ? long(m_list.GetItemData(r, eColStato)) : -1});
    return tavoli;
}

// The ticket's ID and the listed rows are set first, since the domain object has no other source
// for them. The tables linked in the database are read just before the update, which gets them to
// compare with the rows.
QList<QPair<long, long>> CListaTavoliComanda::Aggiorna(long idComanda, bool unisci) {
    CDomainComanda comanda(m_database);
    comanda.Set_ID(idComanda);
    comanda.Set_TAVOLI(Tavoli());
    return comanda.AggiornaTavoli(unisci, comanda.LeggiTavoliCollegati());
}
