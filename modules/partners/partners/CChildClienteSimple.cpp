/*
 * Keeps one partner record, m_Azienda, behind the name field. A host sets its id, by setter or
 * virtual property, and OnEventLoad then reads the record; setting the id alone reads nothing. The
 * pick button takes the other route: it stores the chosen id, loads through the same
 * LoadDatiAzienda, writes the name to the field itself and emits the signal last, so listeners run
 * after the pane has changed.
 */
#include "partners/partners/CChildClienteSimple.h"

#include "framework/dialogs/FormFields.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

IMPLEMENT_DYNCREATE(CChildClienteSimple, CDorvoChildDialog)

CChildClienteSimple::CChildClienteSimple(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database), m_Azienda(database) {
    m_editRagioneSociale = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editRagioneSociale, 6144);
    m_btnLista = FormFields::NewPickButton(this);
    m_btnLista->setAutoDefault(false);
    CDialogItem::SetID(m_btnLista, 6146);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Ragione sociale"), this));
    layout->addWidget(m_editRagioneSociale, 1);
    layout->addWidget(m_btnLista);
    connect(m_btnLista, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnBnClickedChildSimpleClienteLista(); }));
}

CChildClienteSimple::~CChildClienteSimple() = default;

// The result for "idAzienda" points into the pane, so it is valid only while the pane lives. The
// member behind it is refreshed on each request and does not follow later changes of the partner.
void* CChildClienteSimple::GetVirtualProperty(const QString& name) {
    if (name == QLatin1String("idAzienda")) {
        m_lIdAzienda = m_Azienda.Get_ID();
        return &m_lIdAzienda;
    }
    return CDorvoChildDialog::GetVirtualProperty(name);
}

// Both names expect a pointer to long; a pointer to int would be read past its end where long is
// wider.
void CChildClienteSimple::SetVirtualProperty(const QString& name, void* value) {
    if (!value)
        return;
    if (name == QLatin1String("idAzienda"))
        SetId(*static_cast<const long*>(value));
    else if (name == QLatin1String("tipoRapportoAzienda"))
        SetTipoRapportoAzienda(int(*static_cast<const long*>(value)));
}

void CChildClienteSimple::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editRagioneSociale, m_Azienda.Ref_RAGIONESOCIALE());
}

void CChildClienteSimple::LoadDatiAzienda() {
    if (m_Azienda.Get_ID() <= 0)
        return;
    try {
        // Hands over the pane's present database before each load, because the record was built
        // with the constructor's one, which is null by default.
        m_Azienda.SetDatabase(GetDatabase());
        m_Azienda.DB_Load();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

bool CChildClienteSimple::OnEventLoad() {
    LoadDatiAzienda();
    return true;
}

void CChildClienteSimple::OnBnClickedChildSimpleClienteLista() {
    CDlgSelezioneAzienda dialog(this, GetDatabase());
    dialog.SetClienteFornitore(m_nTipoRapporto);
    if (dialog.DoModal() != IDOK || dialog.GetId() <= 0)
        return;
    // The id goes in first: LoadDatiAzienda works on the id the record holds and returns at once
    // for 0 or below.
    m_Azienda.Set_ID(dialog.GetId());
    LoadDatiAzienda();
    m_editRagioneSociale->setText(m_Azienda.Get_RAGIONESOCIALE());
    emit soggettoScelto(m_Azienda.Get_ID());
}
