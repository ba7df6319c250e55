/*
 * Prepares the combo editor for a site's address. IniziaModificaIndirizzo checks the column and
 * the editor, reads the partner id that MostraSede stores in the row, and has CaricaSedi load that
 * partner's sites, so the row's data must be in place before an edit starts.
 */
#include "partners/partners/EtichetteAziendeUi.h"

#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "core/CSedeCompletaSet.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"

namespace EtichetteAziendeUi {

// For example VIA ROMA 1, 20100, MILANO and MI give "VIA ROMA 1  -  20100 MILANO MI"; empty parts
// keep their separators.
QString Indirizzo(const QString& via, const QString& cap, const QString& zona, const QString& sigla) {
    return via + QStringLiteral("  -  ") + cap + QLatin1Char(' ') + zona + QLatin1Char(' ') + sigla;
}

bool CaricaSedi(QWidget* owner, CDatabase* database, long idAzienda, CExtComboBox* combo) {
    try {
        // Cleared before the query, so after a database error no sites of an earlier partner
        // remain on offer.
        combo->ResetContent();
        CSedeCompletaSet set(database);
        set.m_strFilter = QStringLiteral("IDAZIENDA = ?");
        set.addFilterParam(static_cast<qlonglong>(idAzienda));
        set.m_strSort = QStringLiteral("NOMEZONAPOSTALE, VIA");
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !set.IsEOF(); set.MoveNext())
            combo->SetItemData(combo->AddString(Indirizzo(set.m_VIA, set.m_CAP, set.m_NOMEZONAPOSTALE,
                                                          set.m_SIGLAPROVINCIA)),
                               static_cast<DWORD>(set.m_ID));
        set.Close();
        return true;
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(owner, e);
        return false;
    }
}

int IniziaModificaIndirizzo(QWidget* owner, CDatabase* database, const CDorvoListCtrl& list,
                            const NMLVDISPINFO& info, int colonnaAzienda, int colonnaIndirizzo) {
    if (info.item.iSubItem != colonnaIndirizzo)
        return 1;
    // lParam carries the editor's QWidget pointer; a null one or another kind of widget gives null
    // here and refuses the edit.
    auto* combo = dynamic_cast<CExtComboBox*>(reinterpret_cast<QWidget*>(info.item.lParam));
    if (!combo)
        return 1;
    const long idAzienda = static_cast<long>(list.GetItemData(info.item.iItem, colonnaAzienda));
    return CaricaSedi(owner, database, idAzienda, combo) ? 0 : 1;
}

} // namespace EtichetteAziendeUi
