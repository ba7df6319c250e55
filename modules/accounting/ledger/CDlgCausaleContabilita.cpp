/*
 * Edits one accounting causal and the grid of ledger accounts attached to it. OnEventLoad fills
 * m_causale, DoDataExchange copies it to the widgets and back, and OnEventNew or OnEventUpdate
 * then writes it. In the grid, column 0 shows the account's code and column 1 its name, with the
 * account's id kept as item data of column 1; the two label-edit callbacks keep these in step.
 * Accounts are offered and looked up in the chart given by PianoSelezionato.
 */
#include "accounting/ledger/CDlgCausaleContabilita.h"

#include "data/accounting/CDomainCausaleContabilitaContoMastro.h"
#include "accounting/ledger/RigheContiUi.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "dblib/CODBCRecordset.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgCausaleContabilita, CDorvoFormDialog)

CDlgCausaleContabilita::CDlgCausaleContabilita(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database), m_selPianoDeiConti(nullptr, database), m_causale(database) {
    setWindowTitle(QStringLiteral("causale di contabilità"));
    m_placeholderPiano = new QLabel(this);
    m_editCodice = FormFields::NewEdit(this, 10, false);
    m_editDescrizione = FormFields::NewEdit(this, 252, false);
    m_List = new CDorvoListEditableCtrl(false, true, true, true, false, true, true, this);
    m_List->SetOwner(this);
    m_btnAggiungi = new QPushButton(QStringLiteral("Aggiungi [F2]"), this);
    m_btnElimina = new QPushButton(QStringLiteral("Elimina [F6]"), this);
    m_btnGestioneConti = new QPushButton(QStringLiteral("Gestione conti di mastro"), this);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Piano dei conti"), m_placeholderPiano);
    form->addRow(QStringLiteral("Codice"), m_editCodice);
    form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    layout->addLayout(form);
    layout->addWidget(m_List, 1);
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(m_btnAggiungi);
    comandi->addWidget(m_btnElimina);
    comandi->addStretch(1);
    comandi->addWidget(m_btnGestioneConti);
    layout->addLayout(comandi);
    ButtonRows::AddOkCancel(this, layout);
    m_selPianoDeiConti.m_arrSelectionChangedListener.append(&m_listener);
    connect(m_btnAggiungi, &QPushButton::clicked, this, [this] { OnAggiungi(); });
    connect(m_btnElimina, &QPushButton::clicked, this, [this] { OnElimina(); });
    connect(m_btnGestioneConti, &QPushButton::clicked, this, [this] { OnGestioneConti(); });
    using T = CDorvoListColumnInfo;
    // The code is typed as text and the account is picked from a combo, so a line can be filled
    // from either column.
    CDorvoListWindowSupport::InsertColumn(*m_List, 0, QStringLiteral("Codice"), 100, LVCFMT_LEFT, T::eText,
                                          T::eEditText);
    CDorvoListWindowSupport::InsertColumn(*m_List, 1, QStringLiteral("Conto"), 350, LVCFMT_LEFT, T::eText,
                                          T::eEditCombo);
}

CDlgCausaleContabilita::~CDlgCausaleContabilita() = default;

// Falls back on the causal's own chart while the selector has no choice. If the selector holds -1
// and the causal belongs to chart 4, the answer is 4.
long CDlgCausaleContabilita::PianoSelezionato() const {
    const long id = m_selPianoDeiConti.GetID();
    return id > 0 ? id : m_causale.Get_PIANO_DEI_CONTI_ID();
}

// The selector gets its operation and database before Create. Modifying locks the code and the
// chart but leaves the lines editable, while viewing closes the grid and the chart.
bool CDlgCausaleContabilita::OnEventPreLoad() {
    m_selPianoDeiConti.SetOperation(GetOperation());
    m_selPianoDeiConti.SetDatabase(GetDatabase());
    m_selPianoDeiConti.Create(this);
    AddChildDialogWithPlaceHolder(&m_selPianoDeiConti, m_placeholderPiano, true);
    if (GetOperation() == eOperationModify) {
        // A causal stays with its code and its chart.
        m_editCodice->setReadOnly(true);
        m_selPianoDeiConti.EnableWindow(false);
    } else if (GetOperation() == eOperationView) {
        m_List->SetEdit(false);
        m_selPianoDeiConti.EnableWindow(false);
    }
    return true;
}

// An insertion has nothing to read and starts from the values given through the setters. Otherwise
// a causal that is not found still gets its chart list filled but makes the load return false,
// while a database error is shown and stops at once.
bool CDlgCausaleContabilita::OnEventLoad() {
    bool found = true;
    if (GetOperation() != eOperationInsert && GetOperation() != eOperationNew) {
        try {
            found = m_causale.DB_Load();
        } catch (const CDBException& e) {
            AfxMessageBox(e);
            return false;
        }
    }
    // The company is passed on before Load, and after DB_Load, so that the list is filled for the
    // company the causal then holds.
    m_selPianoDeiConti.SetIdSocieta(m_causale.Get_PIANO_DEI_CONTI_ID_SOCIETA());
    m_selPianoDeiConti.Load();
    return found;
}

// On saving, the chart, code and description are taken first, because each line built below copies
// the causal's description. The lines are then rebuilt from the grid as a whole, so a row deleted
// there is also gone from m_causale.
void CDlgCausaleContabilita::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate) {
        m_causale.Set_PIANO_DEI_CONTI_ID(m_selPianoDeiConti.Save());
    } else {
        m_selPianoDeiConti.SetID(m_causale.Get_PIANO_DEI_CONTI_ID());
        m_selPianoDeiConti.Select();
    }
    DDX_Text(pDX, m_editCodice, m_causale.Ref_CODICE());
    DDV_MaxChars(pDX, m_causale.Get_CODICE(), 10);
    DDX_Text(pDX, m_editDescrizione, m_causale.Ref_DESCRIZIONE());
    DDV_MaxChars(pDX, m_causale.Get_DESCRIZIONE(), 252);
    CDomainDettaglioCausaleContabilita& righe = m_causale.RefDettaglio();
    if (pDX->m_bSaveAndValidate) {
        righe.RemoveAll();
        // Item data is an unsigned 32-bit DWORD, hence the cast through int before long: an id of
        // -1 is kept as 4294967295 and comes back as -1. Cast straight to a 64-bit long it would
        // stay positive and pass for a real account.
        for (int row = 0; row < m_List->GetItemCount(); ++row) {
            // A line added and left without an account names nothing.
            if (long(int(m_List->GetItemData(row, 1))) <= 0)
                continue;
            CDomainCausaleContabilitaContoMastro riga;
            riga.Set_CAUSALE_CONTABILITA_ID(m_causale.Get_ID());
            riga.Set_CAUSALE_CONTABILITA_DESCRIZIONE(m_causale.Get_DESCRIZIONE());
            riga.Set_CONTO_MASTRO_CODICE(m_List->GetItemText(row, 0));
            riga.Set_CONTO_MASTRO_DENOMINAZIONE(m_List->GetItemText(row, 1));
            riga.Set_CONTO_MASTRO_ID(long(int(m_List->GetItemData(row, 1))));
            righe.Add(&riga);
        }
    } else {
        m_List->DeleteAllItems();
        for (int i = 0; i < righe.GetSize(); ++i) {
            const CDomainCausaleContabilitaContoMastro& riga = righe.GetAt(i);
            const int row = m_List->InsertItem(m_List->GetItemCount(), riga.Get_CONTO_MASTRO_CODICE());
            m_List->SetItemText(row, 1, riga.Get_CONTO_MASTRO_DENOMINAZIONE());
            // The id must be set along with the texts, since saving skips each row whose column 1
            // has no id above 0.
            m_List->SetItemData(row, 1, DWORD(riga.Get_CONTO_MASTRO_ID()));
        }
    }
}

// Returning 0 lets the edit start and 1 refuses it. The code column opens freely. The account
// column opens only once its combo has been filled, and it is filled again at each opening, so it
// follows the chart selected at that moment.
int CDlgCausaleContabilita::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (info.item.iSubItem == 0)
        return 0;
    if (info.item.iSubItem != 1)
        return 1;
    // For a cell edit lParam carries the editor widget. If it is not the expected combo the cast
    // gives null and the edit is refused.
    auto* combo = dynamic_cast<CExtComboBox*>(reinterpret_cast<QWidget*>(info.item.lParam));
    if (!combo)
        return 1;
    try {
        // The accounts of the causal's chart, not their sub-accounts.
        RigheContiUi::CaricaConti(GetDatabase(), combo, PianoSelezionato(), std::nullopt);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return 1;
    }
    return 0;
}

// Returning 1 accepts the edit and 0 discards it, and a null text means that it was cancelled.
// Whichever column is edited, the other is brought into line: a code sets the account's text and
// id, an account sets the code. An unknown code or a database error leaves the line as it was.
int CDlgCausaleContabilita::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (!info.item.pszText)
        return 0;
    const int row = info.item.iItem;
    try {
        if (info.item.iSubItem == 0) {
            // The code names an account of the causal's chart only.
            RigheContiUi::SConto conto;
            if (!RigheContiUi::ContoDaCodice(this, GetDatabase(), *info.item.pszText, PianoSelezionato(), conto))
                return 0;
            m_List->SetItemText(row, 1, conto.codice + QLatin1Char(' ') + conto.denominazione);
            m_List->SetItemData(row, 1, DWORD(conto.id));
            return 1;
        }
        // Here lParam is the id of the account picked in the combo, from which the code is read.
        // If no account has that id the code cell is left alone and the pick is still accepted.
        if (info.item.iSubItem == 1) {
            CODBCRecordset rs(GetDatabase());
            rs.setFilterParams({qlonglong(long(int(info.item.lParam)))});
            rs.Open("SELECT CODICE FROM CONTO_DI_MASTRO WHERE ID = ?", CRecordset::forwardOnly,
                    CRecordset::readOnly | CRecordset::executeDirect);
            if (!rs.IsEOF())
                m_List->SetItemText(row, 0, rs.GetString(0));
            return 1;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return 0;
}

// The new row opens straight on its account column. If the user leaves it without an account,
// DoDataExchange skips it on saving.
void CDlgCausaleContabilita::OnAggiungi() {
    m_List->EditLabel(RigheContiUi::AggiungiRiga(*m_List), 1);
}

void CDlgCausaleContabilita::OnElimina() {
    RigheContiUi::EliminaSelezionate(this, *m_List);
}

void CDlgCausaleContabilita::OnGestioneConti() {
    RigheContiUi::GestioneConti(this, GetDatabase(), m_causale.Get_PIANO_DEI_CONTI_ID_SOCIETA(),
                                PianoSelezionato());
}

// The row shortcuts are tried first, and a key they handle goes no further; the rest reach the
// form. The flag passed is false in a view.
void CDlgCausaleContabilita::keyPressEvent(QKeyEvent* event) {
    if (RigheContiUi::TastoRighe(
            event, GetOperation() != eOperationView, m_btnAggiungi, [this] { OnAggiungi(); }, m_btnElimina,
            [this] { OnElimina(); }))
        return;
    CDorvoFormDialog::keyPressEvent(event);
}

// Writes what m_causale holds, so the widgets must have been copied into it by DoDataExchange
// beforehand. A database error is shown and returned as false.
bool CDlgCausaleContabilita::OnEventNew() {
    // The causal with its lines in one transaction: a failure stores none of them.
    try {
        return m_causale.DB_AddNew();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
}

bool CDlgCausaleContabilita::OnEventUpdate() {
    try {
        return m_causale.DB_Edit();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
}
