/*
 * Edits one variant row through CArticoloVarianteSet. OnEventPreLoad fills the category combo and
 * prepares the price box, OnEventLoad reads the row into the members, and OnEventPostLoad selects
 * the category. OnEventNew and OnEventUpdate share ScriviCampi, which writes from the members, so
 * the controls must have been exchanged before. m_lId links the steps: a negative value means
 * there is no row to load, and a successful insert sets it to the new key.
 */
#include "warehouse/tables/CDlgVarianteArticolo.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "dblib/CProcedureId.h"
#include "dblib/Decimal.h"
#include "framework/autowindows/CBeanCombo.h"
#include "framework/autowindows/DDX_Controls.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CArticoloVarianteSet.h"
#include "warehouse/combos/CBeanComboCategoria.h"
#include "warehouse/tables/VariantCategoryPicker.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgVarianteArticolo, CDorvoFormDialog)

CDlgVarianteArticolo::CDlgVarianteArticolo(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database), m_pPrezzo(new Decimal) {
    // The decimals used by the price box, handed over in OnEventPreLoad.
    m_nPrecisionePrezzi = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/prezzi"));
    m_pCategoria = new CBeanComboCategoria(GetDatabase());
    setWindowTitle(QStringLiteral("variante"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_cmbCategoria = new CExtComboBox(this);
    CDialogItem::SetID(m_cmbCategoria, IDC_VARART_CATEGORIA);
    auto* pick = FormFields::NewPickButton(this);
    CDialogItem::SetID(pick, IDC_VARART_CATEGORIA_SEL);
    auto* categoryRow = new QHBoxLayout;
    categoryRow->addWidget(m_cmbCategoria, 1);
    categoryRow->addWidget(pick);
    form->addRow(QStringLiteral("Categoria"), categoryRow);
    m_editDescrizione = FormFields::NewEdit(this, 252, false);
    CDialogItem::SetID(m_editDescrizione, IDC_VARART_DESCRIZIONE);
    form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    m_editPrezzo = new CDecimalCurrencyEdit(this);
    CDialogItem::SetID(m_editPrezzo, IDC_VARART_PREZZO);
    form->addRow(QStringLiteral("Prezzo"), m_editPrezzo);
    m_chkPrezzoIvato = new QCheckBox(QStringLiteral("Prezzo ivato"), this);
    CDialogItem::SetID(m_chkPrezzoIvato, IDC_VARART_PREZZO_IVATO);
    form->addRow(QString(), m_chkPrezzoIvato);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);
    connect(pick, &QPushButton::clicked, this, [this] { OnBnClickedVarartCategoriaSel(); });
    connect(m_cmbCategoria, &QComboBox::activated, this, [this] { OnCbnSelchangeVarartCategoria(); });
}

// The bean and the Decimal are owned through plain pointers and must be deleted here, the bean
// after its Scarica. The controls are children of the dialog, so Qt deletes them.
CDlgVarianteArticolo::~CDlgVarianteArticolo() {
    m_pCategoria->Scarica();
    delete m_pCategoria;
    delete m_pPrezzo;
}

// Proposes a category for a new variant. It has to be called before OnEventPostLoad, which makes
// the selection; a row read by OnEventLoad replaces the proposal.
void CDlgVarianteArticolo::SetIdCategoria(const QString& id) {
    m_pCategoria->SetID(id);
}

void CDlgVarianteArticolo::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_cmbCategoria, *m_pCategoria);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    DDX_DecimalNumEditControl(pDX, m_editPrezzo, *m_pPrezzo);
    DDX_Check(pDX, m_chkPrezzoIvato, m_nPrezzoIvato);
}

bool CDlgVarianteArticolo::OnEventPreLoad() {
    // The combo attaches to its box before it is filled.
    CDataExchange::Run(this, false, [this](CDataExchange* pDX) {
        DDX_BeanComboControl(pDX, m_cmbCategoria, *m_pCategoria);
    });
    // This entry stands for every category. ScriviCampi saves it as NULL, and the chooser in
    // CDlgVariantiArticolo offers variants with a NULL category whatever the article's category
    // is.
    m_pCategoria->AggiungiElementoNull(true, QStringLiteral("*** Tutte ***"), QString());
    m_pCategoria->Carica();
    m_editPrezzo->Init(*m_pPrezzo, m_nPrecisionePrezzi, true);
    return true;
}

// Without an ID the form keeps its defaults. With an ID whose row is gone, it refuses to open for
// modifying or viewing, while other operations go on with the defaults.
bool CDlgVarianteArticolo::OnEventLoad() {
    if (m_lId < 0)
        return true;
    try {
        CArticoloVarianteSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({qlonglong(m_lId)});
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!set.IsEOF()) {
            m_lId = set.m_ID;
            m_strDescrizione = set.m_DESCRIZIONE;
            *m_pPrezzo = Decimal(set.m_PREZZO.trimmed(), 127);
            // The box received its number in OnEventPreLoad, before the row was read, so it must
            // be given the stored price now.
            m_editPrezzo->Set_Number(*m_pPrezzo);
            m_nPrezzoIvato = int(set.m_F_PREZZO_IVATO);
            m_pCategoria->SetID(set.m_ID_CATEGORIA);
        } else if (GetOperation() == eOperationModify || GetOperation() == eOperationView) {
            // Deleted meanwhile from another workstation: the form never opens.
            return false;
        }
        set.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONINFORMATION);
    }
    return true;
}

// The bean has its entries from OnEventPreLoad and its ID from OnEventLoad or SetIdCategoria, so
// the matching entry can now be selected.
bool CDlgVarianteArticolo::OnEventPostLoad() {
    m_pCategoria->Seleziona();
    return true;
}

bool CDlgVarianteArticolo::OnEventNew() {
    try {
        // The new key comes from a database procedure and is fetched before the row is added,
        // because the insert needs it in m_ID.
        CProcedureId id(GetDatabase());
        id.Open(QStringLiteral("GET_ID_ARTICOLO_VARIANTE"));
        const long newId = id.m_ID;
        id.Close();
        CArticoloVarianteSet set(GetDatabase());
        // No row that has an ID matches, so the set opens without the existing variants and is
        // used just to add one.
        set.m_strFilter = QStringLiteral("ID IS NULL");
        set.Open();
        set.AddNew();
        set.m_ID = newId;
        ScriviCampi(set);
        set.Update();
        set.Close();
        // Taken over only after Update has succeeded: if the insert throws, the dialog keeps its
        // previous ID and GetId does not report a row that was never saved.
        m_lId = newId;
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONINFORMATION);
        return false;
    }
    return true;
}

// The form's fields into the row being added or edited.
void CDlgVarianteArticolo::ScriviCampi(CArticoloVarianteSet& set) {
    set.m_DESCRIZIONE = m_strDescrizione;
    // Rounds a copy to the decimals kept in the database, so the price held by the form stays as
    // it was entered.
    Decimal price(*m_pPrezzo);
    price.Round3(Decimal::kStoredDecimals);
    set.m_PREZZO = price.ToString(127);
    set.m_F_PREZZO_IVATO = m_nPrezzoIvato;
    // The flag has two states, 0 and 1, and is never left NULL by a save.
    set.SetFieldNull(&set.m_F_PREZZO_IVATO, FALSE);
    // An empty ID is that of the "*** Tutte ***" entry and is saved as NULL, meaning that the
    // variant is not tied to a category.
    if (m_pCategoria->GetID().isEmpty())
        set.SetFieldNull(&set.m_ID_CATEGORIA);
    else
        set.m_ID_CATEGORIA = m_pCategoria->GetID();
}

// Looks the row up again by ID instead of relying on what was loaded, since it may have been
// deleted while the form was open. False is returned when nothing was saved.
bool CDlgVarianteArticolo::OnEventUpdate() {
    try {
        CArticoloVarianteSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({qlonglong(m_lId)});
        set.Open();
        if (set.IsEOF()) {
            // Deleted meanwhile: nothing to save, and the user must know.
            set.Close();
            AfxMessageBox(QStringLiteral("La variante non esiste più: è stata eliminata da un altro utente."),
                          MB_ICONEXCLAMATION);
            return false;
        }
        // Edit must precede ScriviCampi, as in MFC, because it starts the change that Update
        // writes.
        set.Edit();
        ScriviCampi(set);
        set.Update();
        set.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONINFORMATION);
        return false;
    }
    return true;
}

// Runs on the user's own choice in the combo and has the bean record it.
void CDlgVarianteArticolo::OnCbnSelchangeVarartCategoria() {
    m_pCategoria->Memorizza();
}

// The picker works with the form's own bean, the one from which ScriviCampi takes the category.
void CDlgVarianteArticolo::OnBnClickedVarartCategoriaSel() {
    PickVariantCategory(this, GetDatabase(), *m_pCategoria);
}
