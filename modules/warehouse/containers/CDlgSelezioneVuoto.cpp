/*
 * Asks for a container code and a count and keeps both as text for the caller to read after OK. A
 * typed code is looked up on every edit, while one picked in CDlgListaVuoto is taken with its
 * description and no second query. Both ways end by setting the state of the OK button and writing
 * the members back to the controls. Since UpdateData moves all three fields at once, each handler
 * reads the controls before it writes them.
 */
#include "warehouse/containers/CDlgSelezioneVuoto.h"

#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CVuotoSet.h"
#include "warehouse/containers/CDlgListaVuoto.h"
#include "warehouse/containers/ContainerTexts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

CDlgSelezioneVuoto::CDlgSelezioneVuoto(QWidget* parent, CDatabase* database)
    : CDialog(IDD, parent), m_pDatabase(database) {
    setWindowTitle(QStringLiteral("Selezione vuoti"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* riga = new QHBoxLayout;
    m_editCodice = FormFields::NewEdit(this, 13, false);
    CDialogItem::SetID(m_editCodice, IDC_SELVUOTO_CODICE);
    auto* lista = FormFields::NewPickButton(this);
    CDialogItem::SetID(lista, IDC_SELVUOTO_LISTA);
    riga->addWidget(m_editCodice, 1);
    riga->addWidget(lista);
    form->addRow(QStringLiteral("Codice"), riga);
    m_editDescrizione = FormFields::NewEdit(this, 511, false, true);
    CDialogItem::SetID(m_editDescrizione, IDC_SELVUOTO_DESCRIZIONE);
    form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    m_editNumero = FormFields::NewEdit(this, 12, false);
    m_editNumero->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editNumero));
    CDialogItem::SetID(m_editNumero, IDC_SELVUOTO_NUMERO);
    form->addRow(QStringLiteral("Numero"), m_editNumero);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);
    // Has to follow AddOkCancel, which creates the button. It starts disabled because no code has
    // been given yet, and the pointer is tested at each use since the cast can give null.
    m_btnOk = qobject_cast<QPushButton*>(GetDlgItem(IDOK));
    if (m_btnOk)
        m_btnOk->setEnabled(false);
    ContainerTexts::Colora(m_editCodice, true);
    ContainerTexts::Colora(m_editNumero, true);
    connect(lista, &QPushButton::clicked, this, [this] { OnSelezionaListaVuoti(); });
    // textEdited fires for typing only, so the UpdateData(FALSE) in the handlers does not start
    // another lookup; textChanged would.
    connect(m_editCodice, &QLineEdit::textEdited, this, [this] { OnChangeSelvuotoCodice(); });
}

void CDlgSelezioneVuoto::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editCodice, m_strCodice);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    DDX_Text(pDX, m_editNumero, m_strNumero);
}

void CDlgSelezioneVuoto::OnSelezionaListaVuoti() {
    CDlgListaVuoto lista(this, m_pDatabase);
    lista.SetOperation(eOperationSelect);
    if (lista.DoModal() != IDOK || lista.GetCodiceVuoto().isEmpty())
        return;
    // Saves what is in the controls before the final UpdateData(FALSE). With 5 typed as the count
    // and m_strNumero still "1", leaving this out would put the 1 back.
    UpdateData(TRUE);
    m_strCodice = lista.GetCodiceVuoto();
    m_strDescrizione = lista.GetDescrizione();
    if (m_btnOk)
        m_btnOk->setEnabled(true);
    UpdateData(FALSE);
}

// An empty code, an unknown one and a query that fails to open all leave trovato false, which
// clears the description and disables OK, so no description of an earlier code stays beside the
// new one.
void CDlgSelezioneVuoto::OnChangeSelvuotoCodice() {
    UpdateData(TRUE);
    bool trovato = false;
    if (!m_strCodice.isEmpty()) {
        try {
            CVuotoSet rs(m_pDatabase);
            rs.m_strFilter = QStringLiteral("ID = ?");
            rs.setFilterParams({m_strCodice});
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            if (!rs.IsEOF()) {
                m_strDescrizione = rs.m_DESCRIZIONE;
                trovato = true;
            }
            rs.Close();
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        }
    }
    if (!trovato)
        m_strDescrizione.clear();
    if (m_btnOk)
        m_btnOk->setEnabled(trovato);
    UpdateData(FALSE);
}

void CDlgSelezioneVuoto::OnOK() {
    if (!UpdateData(TRUE))
        return;
    if (m_strCodice.isEmpty()) {
        CMessageBoxService::Show({QStringLiteral("Selezionare un vuoto."),
                                  QStringLiteral("Attenzione!"),
                                  MB_ICONEXCLAMATION,
                                  this,
                                  {},
                                  {}});
        return;
    }
    // The state of the OK button depends on the code alone and the digit pattern accepts empty
    // text, so a missing count is caught here. Returning before CDialog::OnOK keeps the dialog
    // open.
    if (m_strNumero.isEmpty()) {
        CMessageBoxService::Show({QStringLiteral("Inserire il numero di vuoti."),
                                  QStringLiteral("Attenzione!"),
                                  MB_ICONEXCLAMATION,
                                  this,
                                  {},
                                  {}});
        return;
    }
    CDialog::OnOK();
}
