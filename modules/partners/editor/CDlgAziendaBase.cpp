/*
 * Supplies what a partner form needs apart from loading and saving: the controls, the tab pages,
 * the pickers, the checks and the copying into the partner record. Values live in members, which
 * DoDataExchange moves to and from the controls. Saving depends on an order: UpdateData(TRUE)
 * fills the members, CheckFields tests them and ScriviAzienda copies them into an open recordset.
 * The pages are created by separate calls and their pointers are tested before use, because a
 * derived form may not have created them and the accounting page may not be available.
 */
#include "partners/editor/CDlgAziendaBase.h"

#include "core/CAziendaSet.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoActionString.h"
#include "framework/dialogs/FormFields.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "partners/partners/CChildAziendaAdditionalInfo2.h"
#include "partners/partners/CChildAziendaPagamentoInfo.h"
#include "partners/partners/CChildAziendaScontoInfo.h"
#include "partners/partners/CChildAziendaTipo.h"
#include "partners/partners/CDlgListaFormaGiuridica.h"
#include "partners/partners/PartnerChecks.h"
#include "partners/partners/PartnerFormUi.h"
#include "partners/tables/CDlgSettoreSottosettore.h"
#include "platform/CExceptionReport.h"
#include "platform/COleDateTime.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgAziendaBase, CDorvoFormDialog)

namespace {

QLineEdit* Edit(QWidget* parent, int id, int maxLength, bool upper, bool readOnly = false) {
    return FormFields::NewEditWithId(parent, id, maxLength, upper, readOnly);
}

QPushButton* Button(QWidget* parent, int id, const QString& text) {
    QPushButton* button = PartnerFormUi::NewSmallButton(text, parent);
    CDialogItem::SetID(button, id);
    // In a QDialog push buttons are auto-default, so Enter in a field could press one of these
    // small buttons instead of OK.
    button->setAutoDefault(false);
    return button;
}

QCheckBox* Check(QWidget* parent, int id, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    CDialogItem::SetID(box, id);
    return box;
}

// A field with its label on the left and its buttons on the right, in a grid row.
void Riga(QGridLayout* grid, int row, int column, const QString& label, QWidget* field,
          std::initializer_list<QWidget*> buttons = {}) {
    // Each call fills two grid columns, label and field. Calls with column 0 use 0 and 1, calls
    // with column 2 use 2 and 3, which is why the constructor stretches columns 1 and 3.
    grid->addWidget(new QLabel(label, field->parentWidget()), row, column);
    auto* line = new QHBoxLayout;
    line->addWidget(field, 1);
    for (QWidget* b : buttons)
        line->addWidget(b);
    grid->addLayout(line, row, column + 1);
}

// The relation's word in the caption.
QString Parola(int relation) {
    // The codes are the sum built in AggiornaRapporto: 1 customer, 2 supplier, 3 both. Zero and
    // unexpected values get the neutral word.
    switch (relation) {
    case 1:
        return QStringLiteral("cliente");
    case 2:
        return QStringLiteral("fornitore");
    case 3:
        return QStringLiteral("cliente/fornitore");
    default:
        return QStringLiteral("soggetto");
    }
}

} // namespace

// The control ids come from the derived form, so the same fields can carry different ids in
// different dialogs. The members are filled later, by the load or by the user.
CDlgAziendaBase::CDlgAziendaBase(UINT nIDTemplate, QWidget* parent, CDatabase* database, const SIds& ids)
    : CDorvoFormDialog(nIDTemplate, parent, database) {
    setWindowTitle(QStringLiteral("Soggetto"));
    m_editRagioneSociale = Edit(this, ids.ragioneSociale, 100, true);
    m_editFormaGiuridica = Edit(this, ids.formaGiuridica, 0, false, true);
    m_btnFormaGiuridica = Button(this, ids.formaGiuridicaSel, QStringLiteral("..."));
    m_btnFormaGiuridicaDel = Button(this, ids.formaGiuridicaDel, QStringLiteral("X"));
    m_dateInserimento = new QDateTimeEdit(this);
    m_dateInserimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_dateInserimento->setCalendarPopup(true);
    CDialogItem::SetID(m_dateInserimento, ids.data);
    m_editSettore = Edit(this, ids.settore, 0, false, true);
    m_editSottosettore = Edit(this, ids.sottosettore, 0, false, true);
    m_editEAC = Edit(this, ids.eac, 0, false, true);
    m_btnSottosettore = Button(this, ids.sottosettoreSel, QStringLiteral("..."));
    m_btnSottosettoreCanc = Button(this, ids.sottosettoreCanc, QStringLiteral("X"));
    m_editAttivita = Edit(this, ids.attivita, 200, true);
    m_editPartitaIva = Edit(this, ids.partitaIva, 11, true);
    m_editPartitaIva->setAlignment(Qt::AlignRight);
    m_editCodiceFiscale = Edit(this, ids.codiceFiscale, 16, true);
    m_ckControllaPartitaIva = Check(this, ids.controllaPartitaIva, QStringLiteral("Controlla P.IVA"));
    m_ckControllaCodiceFiscale =
        Check(this, ids.controllaCodiceFiscale, QStringLiteral("Controlla Cod. Fiscale"));
    auto* rapporto = new QGroupBox(QStringLiteral("Tipo Rapporto"), this);
    auto* rapportoRow = new QHBoxLayout(rapporto);
    // The two relation boxes have fixed ids, outside the set passed in by the derived form.
    m_ckCliente = Check(rapporto, 1007, QStringLiteral("Cliente"));
    m_ckFornitore = Check(rapporto, 1008, QStringLiteral("Fornitore"));
    rapportoRow->addWidget(m_ckCliente);
    rapportoRow->addWidget(m_ckFornitore);
    rapportoRow->addStretch();
    // The tab control and the note editor are created here but not placed in the layout. The
    // derived constructor does that, and so decides what stands below the grid.
    m_tabCtrl = new CDorvoTabCtrl(this);
    CDialogItem::SetID(m_tabCtrl, ids.tab);
    m_tabCtrl->setMinimumSize(640, 260);
    m_editNote = new QPlainTextEdit(this);
    CDialogItem::SetID(m_editNote, ids.note);
    m_editNote->setMaximumHeight(70);

    m_layout = new QVBoxLayout(this);
    m_grid = new QGridLayout;
    Riga(m_grid, 0, 0, QStringLiteral("Ragione Sociale"), m_editRagioneSociale);
    Riga(m_grid, 0, 2, QStringLiteral("Data Inserimento"), m_dateInserimento);
    Riga(m_grid, 1, 0, QStringLiteral("Forma Giuridica"), m_editFormaGiuridica,
         {m_btnFormaGiuridica, m_btnFormaGiuridicaDel});
    Riga(m_grid, 1, 2, QStringLiteral("Attività Specifica"), m_editAttivita);
    Riga(m_grid, 2, 0, QStringLiteral("Settore "), m_editSettore);
    Riga(m_grid, 2, 2, QStringLiteral("Sottosettore "), m_editSottosettore,
         {m_btnSottosettore, m_btnSottosettoreCanc});
    Riga(m_grid, 3, 0, QStringLiteral("Codice EAC"), m_editEAC);
    // The group box has its own title, so it takes no label and spans the label and field columns
    // on the right.
    m_grid->addWidget(rapporto, 3, 2, 1, 2);
    Riga(m_grid, 4, 0, QStringLiteral("Partita IVA"), m_editPartitaIva, {m_ckControllaPartitaIva});
    Riga(m_grid, 4, 2, QStringLiteral("Codice fiscale"), m_editCodiceFiscale, {m_ckControllaCodiceFiscale});
    m_grid->setColumnStretch(1, 1);
    m_grid->setColumnStretch(3, 1);
    m_layout->addLayout(m_grid);

    // The handlers below are connected through this wrapper because Qt does not support exceptions
    // that leave a slot.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnFormaGiuridica, &QPushButton::clicked, this, guard([this] { OnListaFormaGiuridica(); }));
    connect(m_btnFormaGiuridicaDel, &QPushButton::clicked, this,
            guard([this] { OnListaFormaGiuridicaDel(); }));
    connect(m_btnSottosettore, &QPushButton::clicked, this, guard([this] { OnListaSottosettore(); }));
    connect(m_btnSottosettoreCanc, &QPushButton::clicked, this, guard([this] { OnListaSottosettoreCanc(); }));
    // Uses clicked and not toggled: setting a box from code does not emit clicked, so filling the
    // form from the members does not run the handler, which would recompute the relation halfway
    // through.
    connect(m_ckCliente, &QCheckBox::clicked, this, guard([this] { OnClickedCkCliente(); }));
    connect(m_ckFornitore, &QCheckBox::clicked, this, guard([this] { OnClickedCkFornitore(); }));
}

CDlgAziendaBase::~CDlgAziendaBase() = default;

// Three saved values have no control and are not exchanged here: m_lIdSottosettore,
// m_strCodiceFormaGiuridica and m_nClienteFornitore. The click handlers have to keep them in step
// with what the form shows.
void CDlgAziendaBase::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editRagioneSociale, m_strRagioneSociale);
    DDX_Text(pDX, m_editFormaGiuridica, m_strFormaGiuridica);
    DDX_DateTimeCtrl(pDX, m_dateInserimento, m_dataInserimento);
    DDX_Text(pDX, m_editSettore, m_strSettore);
    DDX_Text(pDX, m_editSottosettore, m_strSottosettore);
    DDX_Text(pDX, m_editEAC, m_strEAC);
    DDX_Check(pDX, m_ckCliente, m_nCliente);
    DDX_Check(pDX, m_ckFornitore, m_nFornitore);
    DDX_Text(pDX, m_editAttivita, m_strAttivita);
    DDX_Text(pDX, m_editPartitaIva, m_strPartitaIva);
    DDX_Text(pDX, m_editCodiceFiscale, m_strCodiceFiscale);
    DDX_Check(pDX, m_ckControllaPartitaIva, m_nControllaPartitaIva);
    DDX_Check(pDX, m_ckControllaCodiceFiscale, m_nControllaCodiceFiscale);
    DDX_Text(pDX, m_editNote, m_strNote);
}

BOOL CDlgAziendaBase::UpdateData(BOOL bSaveAndValidate) {
    if (!CDorvoFormDialog::UpdateData(bSaveAndValidate))
        return FALSE;
    // The info page is read along with the form when saving, but not refreshed from here in the
    // other direction. The payment page is not read here; CheckFields does that.
    if (bSaveAndValidate && m_pInfo && !m_pInfo->UpdateData(TRUE))
        return FALSE;
    return TRUE;
}

void CDlgAziendaBase::ImpostaTitolo() {
    setWindowTitle(Parola(m_nClienteFornitore));
}

// Mode and transaction role are set before Create, and the page joins the tabs once it has been
// created. Control of the transaction is switched off because the form that owns the page commits
// or rolls back for all of them. The partner's id is not set here, so the derived form has to pass
// it on before the page loads.
template <class TPage> TPage* CDlgAziendaBase::NuovaPagina(UINT nIDTemplate, const QString& title) {
    auto* page = new TPage(this, GetDatabase());
    page->SetOperation(GetOperation());
    page->SetTransController(false);
    page->Create(nIDTemplate, this);
    m_tabCtrl->AddPage(title, page);
    return page;
}

void CDlgAziendaBase::CreaPaginaInfo() {
    m_pInfo = NuovaPagina<CChildAziendaAdditionalInfo2>(5516, QStringLiteral("Info addizionali"));
}

void CDlgAziendaBase::CreaPaginaTipo() {
    // Built by hand and not with NuovaPagina because this page is given the partner's id before
    // Create, a step the template does not have.
    m_pTipo = new CChildAziendaTipo(this, GetDatabase());
    m_pTipo->SetIdAzienda(m_lIdAzienda);
    m_pTipo->SetOperation(GetOperation());
    m_pTipo->SetTransController(false);
    m_pTipo->Create(CChildAziendaTipo::IDD, this);
    m_tabCtrl->AddPage(QStringLiteral("Tipo soggetto"), m_pTipo);
}

void CDlgAziendaBase::CreaPaginePagamentoScontoContabilita() {
    // The payment page also gets its id before Create, while the discount page below goes through
    // NuovaPagina and receives partner and name later.
    m_pPagamento = new CChildAziendaPagamentoInfo(this, GetDatabase());
    m_pPagamento->SetIdAzienda(m_lIdAzienda);
    m_pPagamento->SetOperation(GetOperation());
    m_pPagamento->SetTransController(false);
    m_pPagamento->Create(CChildAziendaPagamentoInfo::IDD, this);
    m_tabCtrl->AddPage(QStringLiteral("Pagamento"), m_pPagamento);
    m_pSconto =
        NuovaPagina<CChildAziendaScontoInfo>(CChildAziendaScontoInfo::IDD, QStringLiteral("Fascia sconto"));

    // The accounting page comes from the accounting library, by name: without it the form
    // has no such page and stores nothing for it.
    CObject* object = CApplicationAdministrator::GetInstance()->GetObjectA(
        CDorvoActionString(QStringLiteral("?module=contabilita&action=childaziendacontabilita")));
    // The cast gives null both when no object came back and when it is not a child dialog, so one
    // test covers the two cases.
    auto* page = dynamic_cast<CDorvoChildDialog*>(object);
    if (!page) {
        // The object belongs to this form once it has been returned, so one of the wrong type is
        // freed here. Deleting null does nothing.
        delete object;
        return;
    }
    // An object made by name has not been given this form as parent. Passing Qt::Widget makes it
    // an embedded child instead of a window of its own, and from then on Qt deletes it together
    // with the form.
    page->setParent(this, Qt::Widget);
    page->SetDatabase(GetDatabase());
    page->SetOperation(GetOperation());
    page->SetTransController(false);
    // Virtual properties are passed by address, hence the local variables. All three are set
    // before Create, so the page already knows partner, update flag and relation while it is being
    // built.
    long id = m_lIdAzienda;
    bool enable = false;
    page->SetVirtualProperty(QStringLiteral("idAzienda"), &id);
    page->SetVirtualProperty(QStringLiteral("enableUpdate"), &enable);
    page->SetVirtualProperty(QStringLiteral("clienteFornitore"), &m_nClienteFornitore);
    page->Create(2472, this);
    m_tabCtrl->AddPage(QStringLiteral("Contabilità"), page);
    // Assigned last, so a non-null m_pContabilita means a page that has been created and added to
    // the tabs.
    m_pContabilita = page;
}

void CDlgAziendaBase::ComunicaRapportoContabilita() {
    // Without an accounting page the relation is simply kept in the form, and callers need no test
    // of their own.
    if (m_pContabilita)
        m_pContabilita->SetVirtualProperty(QStringLiteral("clienteFornitore"), &m_nClienteFornitore);
}

// Reads the two boxes directly, since a full UpdateData would also pull in fields the user is
// still typing. The sum is the reverse of the split done on load: supplier alone gives 0 + 2 * 1 =
// 2, both give 1 + 2 * 1 = 3, neither gives 0.
void CDlgAziendaBase::AggiornaRapporto() {
    m_nCliente = m_ckCliente->isChecked() ? 1 : 0;
    m_nFornitore = m_ckFornitore->isChecked() ? 1 : 0;
    m_nClienteFornitore = m_nCliente + 2 * m_nFornitore;
    ComunicaRapportoContabilita();
}

void CDlgAziendaBase::OnClickedCkCliente() {
    AggiornaRapporto();
}

void CDlgAziendaBase::OnClickedCkFornitore() {
    // Both boxes are read again on either click, so one handler can serve the other.
    OnClickedCkCliente();
}

void CDlgAziendaBase::OnListaFormaGiuridica() {
    Comando([this] {
        CDlgListaFormaGiuridica dlg(this, GetDatabase());
        dlg.SetOperation(eOperationSelect);
        // Cancelling leaves name and code as they were.
        if (dlg.DoModal() != IDOK)
            return;
        m_strFormaGiuridica = dlg.GetNome();
        // The code is what gets saved; the name is for display. They have to be replaced together,
        // or the form would show one legal form and store another.
        m_strCodiceFormaGiuridica = dlg.GetCodice();
        // Just this control is refreshed. UpdateData(FALSE) would overwrite text typed elsewhere
        // with the older member values.
        m_editFormaGiuridica->setText(m_strFormaGiuridica);
    });
}

void CDlgAziendaBase::OnListaFormaGiuridicaDel() {
    Comando([this] {
        m_strFormaGiuridica.clear();
        // An empty code is what makes ScriviAzienda store null, so clearing the visible name alone
        // would keep the old legal form in the record.
        m_strCodiceFormaGiuridica.clear();
        m_editFormaGiuridica->clear();
    });
}

void CDlgAziendaBase::OnListaSottosettore() {
    Comando([this] {
        CDlgSettoreSottosettore dlg(this, GetDatabase());
        if (dlg.DoModal() != IDOK)
            return;
        m_strSettore = dlg.GetNomeSettore();
        m_strSottosettore = dlg.GetNomeSottosettore();
        // The subsector's id is the one value of this choice that ScriviAzienda stores. Sector
        // name, subsector name and EAC code are kept for display.
        m_lIdSottosettore = dlg.GetIdSottosettore();
        m_strEAC = dlg.GetCodiceEACSottosettore();
        m_editSettore->setText(m_strSettore);
        m_editSottosettore->setText(m_strSottosettore);
        m_editEAC->setText(m_strEAC);
    });
}

void CDlgAziendaBase::OnListaSottosettoreCanc() {
    Comando([this] {
        m_strSettore.clear();
        m_strSottosettore.clear();
        m_strEAC.clear();
        // With -1 the test for an id above 0 in ScriviAzienda fails and the field is set to null.
        m_lIdSottosettore = -1;
        m_editSettore->clear();
        m_editSottosettore->clear();
        m_editEAC->clear();
    });
}

// Works on the members, so UpdateData(TRUE) must have succeeded before. The form's own fields are
// tested first, then the info page, then the payment page, and the first failure ends the check.
bool CDlgAziendaBase::CheckFields() {
    PartnerChecks::CCampi campi;
    campi.idAzienda = m_lIdAzienda;
    campi.ragioneSociale = m_strRagioneSociale;
    campi.partitaIva = m_strPartitaIva;
    campi.codiceFiscale = m_strCodiceFiscale;
    campi.controllaPartitaIva = m_nControllaPartitaIva != 0;
    campi.controllaCodiceFiscale = m_nControllaCodiceFiscale != 0;
    campi.editRagioneSociale = m_editRagioneSociale;
    campi.editPartitaIva = m_editPartitaIva;
    campi.editCodiceFiscale = m_editCodiceFiscale;
    if (!PartnerChecks::Controlla(this, GetDatabase(), campi))
        return false;
    if (m_pInfo && !m_pInfo->CheckFields()) {
        // Brings the refused page to the front, since the field to correct may be on a tab that is
        // not showing.
        m_tabCtrl->ActivatePage(m_tabCtrl->GetPage(m_pInfo));
        return false;
    }
    // The payment page is read here because the form's UpdateData leaves it out. It has to be read
    // before its own check, and a failure of either step shows the page.
    if (m_pPagamento && (!m_pPagamento->UpdateData(TRUE) || !m_pPagamento->CheckFields())) {
        m_tabCtrl->ActivatePage(m_tabCtrl->GetPage(m_pPagamento));
        return false;
    }
    return true;
}

// Fills the fields of a recordset that the caller has already opened for editing; the caller also
// calls Update. Nothing is checked again here, so CheckFields has to come first.
void CDlgAziendaBase::ScriviAzienda(CAziendaSet& rs) const {
    rs.m_RAGIONESOCIALE = m_strRagioneSociale;
    rs.m_ATTIVITASPECIFICA = m_strAttivita;
    rs.m_PARTITAIVA = m_strPartitaIva;
    rs.m_CODICEFISCALE = m_strCodiceFiscale;
    rs.m_NOTE = m_strNote;
    // An invalid date is not copied, so the record keeps the date it had.
    if (m_dataInserimento.isValid())
        rs.m_DATAINSERIMENTO = COleDateTime(m_dataInserimento);
    // Sector and legal form by their keys: names need not be unique.
    if (m_lIdSottosettore > 0)
        rs.m_IDSOTTOSETTORE = m_lIdSottosettore;
    else
        rs.SetFieldNull(&rs.m_IDSOTTOSETTORE);
    // The legal form's code is held as text and converted here. "12" gives 12 and is stored; an
    // empty text fails the conversion, numero stays false and the field becomes null.
    bool numero = false;
    const long forma = m_strCodiceFormaGiuridica.trimmed().toLong(&numero);
    if (numero)
        rs.m_IDFORMAGIURIDICA = forma;
    else
        rs.SetFieldNull(&rs.m_IDFORMAGIURIDICA);
    // Saves the combined number and not the two boxes, so it is right just as long as
    // AggiornaRapporto has followed the clicks.
    rs.m_F_TIPO_RAPPORTO = m_nClienteFornitore;
    rs.m_F_CONTROLLA_PARTITA_IVA = m_nControllaPartitaIva ? 1 : 0;
    rs.m_F_CONTROLLA_CODICE_FISCALE = m_nControllaCodiceFiscale ? 1 : 0;
    // The info page writes into the same recordset, so its fields go out with the same Update.
    // That is why it has no place in the derived form's Store loop.
    if (m_pInfo)
        m_pInfo->Scrivi(rs);
}

void CDlgAziendaBase::ColoraCampi() {
    // These four are read-only and are filled by the pickers, so they get the colour for an
    // optional choice and not the one for optional typing.
    for (QWidget* field : {static_cast<QWidget*>(m_editFormaGiuridica), static_cast<QWidget*>(m_editSettore),
                           static_cast<QWidget*>(m_editSottosettore), static_cast<QWidget*>(m_editEAC)})
        PartnerFormUi::PaintOptionalChoice(field);
    // The note is a QPlainTextEdit and the others are QLineEdit, so the casts give the braced list
    // the single element type that the loop needs.
    for (QWidget* field : {static_cast<QWidget*>(m_editAttivita), static_cast<QWidget*>(m_editCodiceFiscale),
                           static_cast<QWidget*>(m_editPartitaIva), static_cast<QWidget*>(m_editNote)})
        PartnerFormUi::PaintOptional(field);
}
