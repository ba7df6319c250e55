/*
 * Holds what the forms of the contract tables share: the description field, and an exchange that
 * reaches the record only through the derived form's Id() and Descrizione(). Those two are pure
 * virtual, so the constructor must not call them.
 */
#include "contracts/tables/CDlgTabellaContratto.h"

#include "framework/dialogs/FormFields.h"
#include "platform/widgets/CDataExchange.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

CDlgTabellaContratto::CDlgTabellaContratto(UINT nIDTemplate, QWidget* parent, CDatabase* database,
                                           const CRuntimeClass* set, const QString& caption,
                                           const QString& procedure)
    : CDorvoAutoFormDialog(nIDTemplate, parent, database, set), m_strProcedure(procedure) {
    setWindowTitle(caption);
    m_editDescrizione = FormFields::NewEdit(this, 255, true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    layout->addLayout(form);
}

void CDlgTabellaContratto::DoDataExchange(CDataExchange* pDX) {
    CDorvoAutoFormDialog::DoDataExchange(pDX);
    // Id() returns a reference, so a key drawn from the procedure lands directly in the record.
    DDX_DatabaseGenerator(pDX, m_strProcedure, QStringLiteral("ID"), Id());
    DDX_Text(pDX, m_editDescrizione, Descrizione());
}
