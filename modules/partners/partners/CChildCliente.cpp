/*
 * Shows the partner of a document with its name, VAT number, tax code and address, held as the
 * document's own copies beside the partner's record. The host may supply these copies as virtual
 * properties before the load; the load then takes from the record only what is still empty.
 * Picking another partner clears the copies first, so the record fills them all. The address combo
 * is filled from the partner's branches, and its selection handler writes the chosen address and
 * branch id back, which keeps combo and copies in step.
 */
#include "partners/partners/CChildCliente.h"

#include "controls/CDorvoComboBox.h"
#include "data/core/CDomainSede.h"
#include "core/CSedeCompletaSet.h"
#include "framework/dialogs/FormFields.h"
#include "partners/partners/CDlgListaSedeSpedizione.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

IMPLEMENT_DYNCREATE(CChildCliente, CDorvoChildDialog)

namespace {

QPushButton* ClienteBottone(QWidget* parent, int id, const QString& text) {
    QPushButton* button = FormFields::NewPickButton(parent);
    button->setText(text);
    button->setAutoDefault(false);
    CDialogItem::SetID(button, id);
    return button;
}

QLineEdit* ClienteEdit(QWidget* parent, int id, int maxLength, bool readOnly) {
    return FormFields::NewEditWithId(parent, id, maxLength, false, readOnly);
}

} // namespace

CChildCliente::CChildCliente(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database), m_Azienda(database) {
    m_editRagioneSociale = ClienteEdit(this, 5906, 0, true);
    m_editPartitaIva = ClienteEdit(this, 6124, 16, false);
    m_editCodiceFiscale = ClienteEdit(this, 6300, 16, false);
    m_btnCliente = ClienteBottone(this, 6125, QStringLiteral("..."));
    m_comboSede = new CDorvoComboBox(this);
    CDialogItem::SetID(m_comboSede, 6143);
    m_btnReload = ClienteBottone(this, 6272, QStringLiteral("R"));
    m_btnListaSedi = ClienteBottone(this, 6274, QStringLiteral("..."));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Ragione sociale"), this), 0, 0);
    grid->addWidget(m_editRagioneSociale, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Partita IVA"), this), 0, 2);
    grid->addWidget(m_editPartitaIva, 0, 3);
    grid->addWidget(m_btnCliente, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("Indirizzo"), this), 1, 0);
    grid->addWidget(m_comboSede, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Codice Fiscale"), this), 1, 2);
    grid->addWidget(m_editCodiceFiscale, 1, 3);
    auto* sedi = new QHBoxLayout;
    sedi->addWidget(m_btnReload);
    sedi->addWidget(m_btnListaSedi);
    grid->addLayout(sedi, 1, 4);
    grid->setColumnStretch(1, 1);

    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnCliente, &QPushButton::clicked, this, guard([this] { OnCmCliente(); }));
    connect(m_comboSede, &QComboBox::activated, this, guard([this] { OnSelchangeChchildclienteSede(); }));
    connect(m_btnReload, &QPushButton::clicked, this,
            guard([this] { OnBnClickedChchildclienteReloadListaSedi(); }));
    connect(m_btnListaSedi, &QPushButton::clicked, this,
            guard([this] { OnBnClickedChchildclienteListaSedi(); }));
}

CChildCliente::~CChildCliente() = default;

// A new partner drops the address held for the previous one, which SelectIndirizzo would otherwise
// add to the new partner's list. Setting the same id again keeps it. A host that gives both must
// therefore set the partner before the address.
void CChildCliente::SetId(long id) {
    if (id != m_Azienda.Get_ID()) {
        m_strDocIndirizzo1.clear();
        m_strDocIndirizzo2.clear();
    }
    m_Azienda.Set_ID(id);
}

void* CChildCliente::GetVirtualProperty(const QString& name) {
    // The id lives in the partner's record, so the caller gets the address of a copy refreshed at
    // each request. Writing through that pointer does not change the partner; SetVirtualProperty
    // does.
    if (name == QLatin1String("idAzienda")) {
        m_lIdAzienda = m_Azienda.Get_ID();
        return &m_lIdAzienda;
    }
    if (name == QLatin1String("idSede"))
        return &m_lIdSede;
    if (name == QLatin1String("docRagioneSociale"))
        return &m_strDocRagioneSociale;
    if (name == QLatin1String("docPartitaIva"))
        return &m_strDocPartitaIva;
    if (name == QLatin1String("docCodiceFiscale"))
        return &m_strDocCodiceFiscale;
    if (name == QLatin1String("docIndirizzo1"))
        return &m_strDocIndirizzo1;
    if (name == QLatin1String("docIndirizzo2"))
        return &m_strDocIndirizzo2;
    return CDorvoChildDialog::GetVirtualProperty(name);
}

// The caller must pass a pointer of the type the name implies: long for "idAzienda" and
// "clienteFornitore", bool for the lock, QString for the "doc" names. The prefix test on the last
// branch matters, because GetVirtualProperty also returns addresses of long fields such as
// "idSede", which must not be written as strings.
void CChildCliente::SetVirtualProperty(const QString& name, void* value) {
    if (!value)
        return;
    if (name == QLatin1String("idAzienda"))
        SetId(*static_cast<const long*>(value));
    else if (name == QLatin1String("clienteFornitore"))
        SetClienteFornitore(int(*static_cast<const long*>(value)));
    else if (name == QLatin1String("lockSelezioneSoggetto"))
        LockSelezioneSoggetto(*static_cast<const bool*>(value));
    else if (QString* text = static_cast<QString*>(GetVirtualProperty(name));
             text && name.startsWith(QLatin1String("doc")))
        *text = *static_cast<const QString*>(value);
}

// The address is not exchanged here: the combo's selection handler writes its two lines straight
// into the copies.
void CChildCliente::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editRagioneSociale, m_strDocRagioneSociale);
    DDX_Text(pDX, m_editPartitaIva, m_strDocPartitaIva);
    DDX_Text(pDX, m_editCodiceFiscale, m_strDocCodiceFiscale);
}

void CChildCliente::SetReadOnly(bool readOnly) {
    CDorvoChildDialog::SetReadOnly(readOnly);
    // The name is disabled again after the base call, whatever the flag, since it changes only
    // with the partner. Painting comes last so that the colours follow the new state.
    DISABLE_EDITCTRL(m_editRagioneSociale);
    PaintFields();
}

void CChildCliente::PaintFields() {
    for (QWidget* field : std::initializer_list<QWidget*>{m_editPartitaIva, m_comboSede}) {
        // The combo counts as writable when enabled; the VAT field must also not be read-only. An
        // enabled but read-only VAT field thus gets the window's grey and not white.
        const bool writable =
            field->isEnabled() && !(field == m_editPartitaIva && m_editPartitaIva->isReadOnly());
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, writable ? QColor(Qt::white) : QPalette().color(QPalette::Window));
        field->setPalette(palette);
    }
}

bool CChildCliente::OnEventPreLoad() {
    // The two columns take the two lines of an address, as LoadComboIndirizzi writes them.
    m_comboSede->InsertColumn(200);
    m_comboSede->InsertColumn(200);
    // The lock closes the two controls that concern the choice of partner; the address combo stays
    // as it is.
    if (m_bLock) {
        m_editPartitaIva->setEnabled(false);
        m_btnCliente->setEnabled(false);
    }
    PaintFields();
    return true;
}

bool CChildCliente::OnEventLoad() {
    CaricaDatiAzienda();
    return true;
}

// Common precondition of the two branch buttons: without a partner id above 0 it tells the user
// and the caller stops.
bool CChildCliente::SoggettoPresente() {
    if (m_Azienda.Get_ID() > 0)
        return true;
    AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima un soggetto"), MB_ICONEXCLAMATION);
    return false;
}

void CChildCliente::CaricaDatiAzienda() {
    CWaitCursor wait;
    try {
        if (m_Azienda.Get_ID() > 0) {
            // The database is handed over again at each load, so the record reads from the pane's
            // current one and not necessarily the one given to the constructor.
            m_Azienda.SetDatabase(GetDatabase());
            m_Azienda.DB_Load();
        }
        // What the host already gave stays.
        if (m_strDocRagioneSociale.isEmpty())
            m_strDocRagioneSociale = m_Azienda.Get_RAGIONESOCIALE();
        // Each copy is decided by itself: if the host gave a VAT number but no tax code, the first
        // stays and the second comes from the record.
        if (m_strDocPartitaIva.isEmpty())
            m_strDocPartitaIva = m_Azienda.Get_PARTITAIVA();
        if (m_strDocCodiceFiscale.isEmpty())
            m_strDocCodiceFiscale = m_Azienda.Get_CODICEFISCALE();
        // The combo must be full before the selection, which searches its items for the document's
        // address.
        LoadComboIndirizzi();
        SelectIndirizzo();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // Outside the try, so the fields show the copies even when the load has failed.
    m_editRagioneSociale->setText(m_strDocRagioneSociale);
    m_editPartitaIva->setText(m_strDocPartitaIva);
    m_editCodiceFiscale->setText(m_strDocCodiceFiscale);
}

void CChildCliente::LoadComboIndirizzi() {
    m_comboSede->ResetContent();
    if (m_Azienda.Get_ID() <= 0)
        return;
    CSedeCompletaSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("( IDAZIENDA = ? ) AND ( F_SPEDIZIONE = 0 )");
    rs.addFilterParam(qlonglong(m_Azienda.Get_ID()));
    // The primary branch sorts first and so becomes item 0, the one SelectIndirizzo falls back on.
    rs.m_strSort = QStringLiteral("F_PRIMARIA DESC, VIA");
    rs.Open();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CDomainSede sede(GetDatabase());
        sede.FromRecordset(rs);
        const int item = m_comboSede->AddString(sede.GetIndirizzoRiga1());
        m_comboSede->SetItemText(item, 1, sede.GetIndirizzoRiga2());
        // The branch id travels as item data; the selection handler turns it into the "idSede"
        // value.
        m_comboSede->SetItemData(item, DWORD(sede.Get_ID()));
    }
}

// Selects the document's address when both its lines are known, otherwise the first branch, or
// nothing (-1) in an empty combo. With three branches and an address matching none of them, the
// address is appended as item 3 and selected.
void CChildCliente::SelectIndirizzo() {
    int item = m_comboSede->GetCount() > 0 ? 0 : -1;
    if (!m_strDocIndirizzo1.isEmpty() && !m_strDocIndirizzo2.isEmpty()) {
        // The item with both lines: two branches in one town share the second line, so the
        // first item with each line alone would miss every branch after the first.
        int found = -1;
        for (int i = 0; i < m_comboSede->GetCount() && found < 0; ++i) {
            QString riga1, riga2;
            m_comboSede->GetLBText(i, riga1, 0);
            m_comboSede->GetLBText(i, riga2, 1);
            if (riga1 == m_strDocIndirizzo1 && riga2 == m_strDocIndirizzo2)
                found = i;
        }
        if (found >= 0) {
            item = found;
        } else {
            // The document's address is no current branch: it stays, as an item of its own.
            item = m_comboSede->AddString(m_strDocIndirizzo1);
            m_comboSede->SetItemText(item, 1, m_strDocIndirizzo2);
            // Item data 0 marks an address without a branch: "idSede" becomes 0, distinct from the
            // -1 of no selection.
            m_comboSede->SetItemData(item, 0);
        }
    }
    m_comboSede->SetCurSel(item);
    // Called by hand because the connected signal, activated, is emitted only for a choice made by
    // the user, not for one set in code.
    OnSelchangeChchildclienteSede();
}

void CChildCliente::OnSelchangeChchildclienteSede() {
    m_lIdSede = -1;
    const int item = m_comboSede->GetCurSel();
    // With nothing selected the branch id is already -1, while the address lines keep their last
    // text.
    if (item < 0)
        return;
    m_comboSede->GetLBText(item, m_strDocIndirizzo1, 0);
    m_comboSede->GetLBText(item, m_strDocIndirizzo2, 1);
    m_lIdSede = long(m_comboSede->GetItemData(item));
}

// All five copies are cleared because CaricaDatiAzienda fills only empty ones; a value left here
// would stay from the partner before. This also refreshes the data when the same partner is picked
// again.
void CChildCliente::GetDatiAzienda(long id) {
    m_Azienda.Set_ID(id);
    m_strDocRagioneSociale.clear();
    m_strDocPartitaIva.clear();
    m_strDocCodiceFiscale.clear();
    m_strDocIndirizzo1.clear();
    m_strDocIndirizzo2.clear();
    CaricaDatiAzienda();
    // Emitted after the load, so a listener that reads the properties finds the new partner's
    // data. A locked pane stays silent.
    if (!m_bLock)
        emit soggettoScelto(id);
}

void CChildCliente::OnCmCliente() {
    CDlgSelezioneAzienda dialog(this, GetDatabase());
    dialog.SetClienteFornitore(m_nClienteFornitore);
    // The partner changes only on OK with a real id; otherwise the current data stay untouched.
    if (dialog.DoModal() == IDOK && dialog.GetId() > 0)
        GetDatiAzienda(dialog.GetId());
}

void CChildCliente::OnBnClickedChchildclienteReloadListaSedi() {
    if (!SoggettoPresente())
        return;
    CWaitCursor wait;
    try {
        // The address copies survive the refill, so SelectIndirizzo finds the same choice again by
        // its text. If that branch is no longer listed, its address returns as an item of its own.
        LoadComboIndirizzi();
        SelectIndirizzo();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CChildCliente::OnBnClickedChchildclienteListaSedi() {
    if (!SoggettoPresente())
        return;
    CDlgListaSedeSpedizione list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    list.SetIdAzienda(m_Azienda.Get_ID());
    list.SetRagioneSocialeAzienda(m_Azienda.Get_RAGIONESOCIALE());
    list.SetTipoIndirizzo(1);
    if (list.DoModal() != IDOK)
        return;
    int item = -1;
    // The pick is matched by branch id and not by text, and the search stops at the first hit. The
    // handler is then called as after a choice in the combo, so address lines and branch id are
    // taken from the item.
    for (int i = 0; i < m_comboSede->GetCount() && item < 0; ++i)
        if (long(m_comboSede->GetItemData(i)) == list.GetId())
            item = i;
    m_comboSede->SetCurSel(item);
    OnSelchangeChchildclienteSede();
}
