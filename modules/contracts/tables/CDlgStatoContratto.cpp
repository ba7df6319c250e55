/*
 * Binds the common form of a contract table to the CSTATO_CONTRATTO record: the base class does
 * the exchange and reaches the key and description through the two references returned here.
 */
#include "contracts/tables/CDlgStatoContratto.h"

#include "contracts/CSTATO_CONTRATTO.h"
#include "framework/dialogs/ButtonRows.h"
#include "platform/widgets/CDialogItem.h"

#include <QBoxLayout>

IMPLEMENT_DYNCREATE(CDlgStatoContratto, CDorvoAutoFormDialog)

CDlgStatoContratto::CDlgStatoContratto(QWidget* parent, CDatabase* database)
    : CDlgTabellaContratto(IDD, parent, database, RUNTIME_CLASS(CSTATO_CONTRATTO),
                           QStringLiteral("stato contratto"), QStringLiteral("GET_ID_STATO_CONTRATTO")) {
    CDialogItem::SetID(m_editDescrizione, IDC_DESCRIZIONE);
    // The base constructor leaves the buttons out, so that each form can place them below its last
    // field.
    ButtonRows::AddOkCancel(this, static_cast<QBoxLayout*>(layout()));
}
long& CDlgStatoContratto::Id() {
    return Set<CSTATO_CONTRATTO>().m_ID;
}
QString& CDlgStatoContratto::Descrizione() {
    return Set<CSTATO_CONTRATTO>().m_DESCRIZIONE;
}
