/*
 * Ties the common form of a contract table to the CTIPO_CONTRATTO record, the generator of its key
 * and its control id; the exchange itself is inherited.
 */
#include "contracts/tables/CDlgTipoContratto.h"

#include "contracts/CTIPO_CONTRATTO.h"
#include "framework/dialogs/ButtonRows.h"
#include "platform/widgets/CDialogItem.h"

#include <QBoxLayout>

IMPLEMENT_DYNCREATE(CDlgTipoContratto, CDorvoAutoFormDialog)

CDlgTipoContratto::CDlgTipoContratto(QWidget* parent, CDatabase* database)
    : CDlgTabellaContratto(IDD, parent, database, RUNTIME_CLASS(CTIPO_CONTRATTO),
                           QStringLiteral("tipo contratto"), QStringLiteral("GET_ID_TIPO_CONTRATTO")) {
    CDialogItem::SetID(m_editDescrizione, IDC_DESCRIZIONE);
    ButtonRows::AddOkCancel(this, static_cast<QBoxLayout*>(layout()));
}
long& CDlgTipoContratto::Id() {
    // The cast inside Set is unchecked: its type must match the RUNTIME_CLASS given to the
    // constructor.
    return Set<CTIPO_CONTRATTO>().m_ID;
}
QString& CDlgTipoContratto::Descrizione() {
    return Set<CTIPO_CONTRATTO>().m_DESCRIZIONE;
}
