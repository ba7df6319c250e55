/*
 * Extends the common form of a contract table with an optional number of months. The base class
 * builds the layout and the description and exchanges them through Id() and Descrizione(); the
 * months are then carried between their own field and the same record. An empty field and a null
 * column stand for each other.
 */
#include "contracts/tables/CDlgPeriodicitaContratto.h"

#include "contracts/CPERIODICITA_CONTRATTO.h"
#include "dblib/TypedNumber.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>

// CDlgTabellaContratto declares no runtime class, so the macro names that class's own base.
IMPLEMENT_DYNCREATE(CDlgPeriodicitaContratto, CDorvoAutoFormDialog)

CDlgPeriodicitaContratto::CDlgPeriodicitaContratto(QWidget* parent, CDatabase* database)
    : CDlgTabellaContratto(IDD, parent, database, RUNTIME_CLASS(CPERIODICITA_CONTRATTO),
                           QStringLiteral("periodicità contratto"),
                           QStringLiteral("GET_ID_PERIODICITA_CONTRATTO")) {
    CDialogItem::SetID(m_editDescrizione, IDC_DESCRIZIONE);
    m_editNumeroMesi = FormFields::NewEdit(this, 3, false);
    CDialogItem::SetID(m_editNumeroMesi, IDC_NUMERO_MESI);
    // The base constructor installed a QVBoxLayout, so the cast holds; this-> is needed because
    // the new variable hides the method.
    auto* layout = static_cast<QBoxLayout*>(this->layout());
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Numero mesi"), m_editNumeroMesi);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);
}
long& CDlgPeriodicitaContratto::Id() {
    return Set<CPERIODICITA_CONTRATTO>().m_ID;
}
QString& CDlgPeriodicitaContratto::Descrizione() {
    return Set<CPERIODICITA_CONTRATTO>().m_DESCRIZIONE;
}

void CDlgPeriodicitaContratto::DoDataExchange(CDataExchange* pDX) {
    CDlgTabellaContratto::DoDataExchange(pDX);
    if (m_mandatory.m_bRegisterOnly)
        return;
    CPERIODICITA_CONTRATTO& set = Set<CPERIODICITA_CONTRATTO>();
    pDX->PrepareEditCtrl(m_editNumeroMesi);
    if (!pDX->m_bSaveAndValidate) {
        // A stored 0 shows as an empty field, and the next save turns it into null.
        const bool none = set.IsFieldNull(&set.m_NUMERO_MESI) || set.m_NUMERO_MESI <= 0;
        m_editNumeroMesi->setText(none ? QString() : QString::number(set.m_NUMERO_MESI));
        return;
    }
    const QString typed = m_editNumeroMesi->text().trimmed();
    if (typed.isEmpty()) {
        set.SetFieldNull(&set.m_NUMERO_MESI);
        return;
    }
    Decimal value;
    QString message;
    if (!TypedNumber(0, false).Read(typed, &value, &message))
        pDX->Fail(message);
    const long months = value.ToString2(127, false).toLong();
    // 1 and 120 pass, 0 and 121 do not; toLong gives 0 for text it cannot convert, which is
    // refused here too.
    if (months < 1 || months > 120)
        pDX->Fail(QStringLiteral("Il numero dei mesi deve essere compreso tra 1 e 120."));
    set.SetFieldNull(&set.m_NUMERO_MESI, FALSE);
    set.m_NUMERO_MESI = months;
}
