/*
 * Runs the form that enters a partner and its primary site together. The constructor adds the
 * site's controls to the base form's, and OnEventPreLoad creates the pages and the address dialog
 * once, then picks a first site type. Commands that open other dialogs go through Comando, which
 * carries the typed values over them. OnEventNew checks the partner and then the site, takes a new
 * id and writes the partner row, the site row and the pages with it, in one transaction. The id
 * reaches m_lIdAzienda after the commit, so it stays 0 when the save fails.
 */
#include "partners/editor/CDlgAziendaSede.h"

#include "core/CAziendaSet.h"
#include "core/CSedeSet.h"
#include "core/CTipoSedeSet.h"
#include "dblib/CProcedureId.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "partners/partners/CChildAziendaAdditionalInfo2.h"
#include "partners/partners/CChildAziendaPagamentoInfo.h"
#include "partners/partners/CChildAziendaScontoInfo.h"
#include "partners/partners/CChildAziendaTipo.h"
#include "partners/partners/CChildIndirizzo.h"
#include "partners/partners/CDlgListaTipoSede.h"
#include "partners/partners/PartnerFormUi.h"
#include "partners/partners/SedeStore.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgAziendaSede, CDlgAziendaBase)

namespace {

// Matched to SIds by position alone: 991 goes to ragioneSociale, the closing 1005 and 1004 to tab
// and note. They are all plain ints, so a swapped pair still compiles and gives two controls each
// other's id.
const CDlgAziendaBase::SIds kAziendaSedeIds = {991,  989, 990,  1000, 997,  992,  993,  994, 995,
                                    1011, 996, 1002, 1003, 1014, 1015, 1005, 1004};

} // namespace

CDlgAziendaSede::CDlgAziendaSede(QWidget* parent, CDatabase* database)
    : CDlgAziendaBase(875, parent, database, kAziendaSedeIds) {
    // Set before any page exists, because OnEventPreLoad passes this operation on to the address
    // dialog.
    SetOperation(eOperationInsert);
    m_comboTipoSede = new QComboBox(this);
    CDialogItem::SetID(m_comboTipoSede, 998);
    m_btnTipoSede = PartnerFormUi::NewSmallButton(QStringLiteral("..."), this);
    // Qt makes push buttons in a dialog auto-default, so without this Enter could open the list of
    // site types instead of confirming the form.
    m_btnTipoSede->setAutoDefault(false);
    CDialogItem::SetID(m_btnTipoSede, 999);
    m_editCodEstSede = FormFields::NewEdit(this, 20, false);
    CDialogItem::SetID(m_editCodEstSede, 971);
    m_editRaggiungibilita = new QPlainTextEdit(this);
    CDialogItem::SetID(m_editRaggiungibilita, 1001);
    m_editRaggiungibilita->setMaximumHeight(60);
    m_frameIndirizzo = new QFrame(this);
    CDialogItem::SetID(m_frameIndirizzo, 1009);
    m_frameIndirizzo->setMinimumHeight(110);

    auto* sede = new QGridLayout;
    sede->addWidget(new QLabel(QStringLiteral("Tipo di sede"), this), 0, 0);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(m_comboTipoSede, 1);
    tipo->addWidget(m_btnTipoSede);
    sede->addLayout(tipo, 0, 1);
    sede->addWidget(new QLabel(QStringLiteral("Cod. Esterno Sede"), this), 0, 2);
    sede->addWidget(m_editCodEstSede, 0, 3);
    sede->addWidget(m_frameIndirizzo, 1, 0, 1, 4);
    sede->addWidget(new QLabel(QStringLiteral("Raggiungibilità"), this), 2, 0);
    sede->addWidget(m_editRaggiungibilita, 2, 1, 1, 3);
    sede->setColumnStretch(1, 1);
    sede->setColumnStretch(3, 1);
    m_layout->addLayout(sede);
    // The stretch of 1 gives spare height to the pages; the site's fields above and the notes
    // below are added without one.
    m_layout->addWidget(m_tabCtrl, 1);
    m_layout->addWidget(new QLabel(QStringLiteral("Note"), this));
    m_layout->addWidget(m_editNote);
    ButtonRows::AddOkCancel(this, m_layout);

    connect(m_btnTipoSede, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnListaTipoSede(); }));
}

CDlgAziendaSede::~CDlgAziendaSede() = default;

// The address dialog has an exchange of its own, so it is run here in the same direction as the
// form's. It is null until OnEventPreLoad has made it, and an exchange before that simply skips
// it.
void CDlgAziendaSede::DoDataExchange(CDataExchange* pDX) {
    CDlgAziendaBase::DoDataExchange(pDX);
    DDX_Text(pDX, m_editRaggiungibilita, m_strRaggiungibilita);
    DDX_Text(pDX, m_editCodEstSede, m_strCodEstSede);
    if (m_pIndirizzo)
        m_pIndirizzo->UpdateData(pDX->m_bSaveAndValidate);
}

bool CDlgAziendaSede::OnEventPreLoad() {
    ImpostaTitolo();
    // The relation is a two-bit mask, bit 0 for customer and bit 1 for supplier: 2 gives 0 and 1,
    // 3 ticks both, 0 neither.
    m_nCliente = m_nClienteFornitore & 1;
    m_nFornitore = (m_nClienteFornitore >> 1) & 1;
    m_dataInserimento = CClock::Now();
    // The additional-data page stands for all of them: once it exists, a further pre-load leaves
    // the pages, the combo and the address dialog alone and refreshes just the title, relation,
    // date and colours.
    if (!m_pInfo) {
        CreaPaginaInfo();
        CreaPaginaTipo();
        RiempiComboTipoSede();
        // With an empty table of site types the id stays -1, which CheckSede later refuses.
        m_lIdTipoSede = -1;
        if (m_comboTipoSede->count() > 0) {
            m_comboTipoSede->setCurrentIndex(0);
            MemorizzaTipoSede();
        }
        CreaPaginePagamentoScontoContabilita();
        m_tabCtrl->ActivatePage(0);
        m_pIndirizzo = new CChildIndirizzo(this, GetDatabase());
        m_pIndirizzo->SetOperation(GetOperation());
        m_pIndirizzo->Create(5547, this);
        AddChildDialogWithPlaceHolder(m_pIndirizzo, m_frameIndirizzo, true);
        // The frame only kept a place in the grid for the address dialog. The pointer is cleared
        // so that nothing uses it from here on.
        m_frameIndirizzo = nullptr;
    }
    ColoraCampi();
    return true;
}

bool CDlgAziendaSede::OnEventLoad() {
    m_dataInserimento = CClock::Now();
    ComunicaRapportoContabilita();
    return true;
}

// Each item carries its ID as data, which MemorizzaTipoSede and SelezionaTipoSede rely on. The
// combo is emptied first, so after a database error it holds just the rows read until then.
// m_lIdTipoSede is not touched: the caller must select again.
void CDlgAziendaSede::RiempiComboTipoSede() {
    m_comboTipoSede->clear();
    try {
        CTipoSedeSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("NOME");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            m_comboTipoSede->addItem(rs.m_NOME, qlonglong(rs.m_ID));
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

// An id missing from the combo makes findData give -1, which clears the selection; the next
// MemorizzaTipoSede then stores -1.
void CDlgAziendaSede::SelezionaTipoSede() {
    m_comboTipoSede->setCurrentIndex(m_comboTipoSede->findData(qlonglong(m_lIdTipoSede)));
}

void CDlgAziendaSede::MemorizzaTipoSede() {
    const int index = m_comboTipoSede->currentIndex();
    m_lIdTipoSede = index < 0 ? -1 : long(m_comboTipoSede->itemData(index).toLongLong());
}

void CDlgAziendaSede::OnListaTipoSede() {
    Comando([this] {
        CDlgListaTipoSede dlg(this, GetDatabase());
        dlg.SetOperation(eOperationSelect);
        MemorizzaTipoSede();
        // Cancelling leaves the lambda only, so Comando still puts the typed values back.
        if (dlg.DoModal() != IDOK)
            return;
        RiempiComboTipoSede();
        m_lIdTipoSede = dlg.GetId();
        // Setting the member is not enough: Comando reads the id again from the combo when this
        // returns, so the chosen type must be the current item by then.
        SelezionaTipoSede();
    });
}

void CDlgAziendaSede::Comando(const std::function<void()>& command) {
    // What was typed survives the command: the controls are read first and shown again after.
    MemorizzaTipoSede();
    // The framework's exchange is called directly because the base form's UpdateData covers the
    // additional-data page only when saving. Here that page is exchanged by hand in both
    // directions; the address dialog follows through DoDataExchange.
    CDorvoFormDialog::UpdateData(TRUE);
    if (m_pInfo)
        m_pInfo->UpdateData(TRUE);
    command();
    // Read again because the command may have refilled the combo or changed its selection.
    MemorizzaTipoSede();
    CDorvoFormDialog::UpdateData(FALSE);
    if (m_pInfo)
        m_pInfo->UpdateData(FALSE);
}

void CDlgAziendaSede::ColoraCampi() {
    CDlgAziendaBase::ColoraCampi();
    PartnerFormUi::PaintOptional(m_editRaggiungibilita);
    PartnerFormUi::PaintOptional(m_editCodEstSede);
    PartnerFormUi::PaintMandatoryChoice(m_comboTipoSede);
}

// Stops at the first thing missing, shows its message and moves the focus there. The id is read
// from the combo at this point, so -1 for no selection fails the test along with 0.
bool CDlgAziendaSede::CheckSede() {
    MemorizzaTipoSede();
    if (m_lIdTipoSede <= 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSpecificare il tipo di sede per il soggetto."),
                      MB_ICONWARNING);
        m_comboTipoSede->setFocus();
        m_comboTipoSede->showPopup();
        return false;
    }
    // The address is read from its controls before its getters are asked. A zone id below 1 counts
    // as not chosen, and a street of blanks as empty.
    m_pIndirizzo->UpdateData(TRUE);
    if (m_pIndirizzo->GetZonaPostaleId() < 1) {
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nSpecificare la zona postale / comune per la sede del soggetto."),
            MB_ICONWARNING);
        m_pIndirizzo->setFocus();
        return false;
    }
    if (m_pIndirizzo->GetVia().trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSpecificare la via per la sede del soggetto."),
                      MB_ICONWARNING);
        m_pIndirizzo->setFocus();
        return false;
    }
    return true;
}

bool CDlgAziendaSede::OnEventNew() {
    // The order matters: the exchange fills the members that the checks and the rows below use,
    // and the short circuit keeps a later check from adding its message to an earlier one.
    if (!UpdateData(TRUE) || !CheckFields() || !CheckSede())
        return false;
    CDatabase* db = GetDatabase();
    db->BeginTrans();
    try {
        const long id = CProcedureId::NewId(db, QStringLiteral("GET_ID_AZIENDA"));
        CAziendaSet rs(db);
        // The set serves only to add a row, so it is opened on -1, the value used here for no id,
        // instead of reading the partners.
        rs.m_strFilter = QStringLiteral("ID = -1");
        rs.Open();
        rs.AddNew();
        rs.m_ID = id;
        ScriviAzienda(rs);
        rs.m_F_TIPO = QStringLiteral("A");
        rs.Update();
        rs.Close();
        // Written after the partner, whose id it refers to. As the first site it is marked
        // primary, and not as the shipping one.
        SedeStore::Insert(db, [&](CSedeSet& sede) {
            sede.m_IDAZIENDA = id;
            sede.m_RAGGIUNGIBILITA = m_strRaggiungibilita;
            sede.m_IDZONAPOSTALE = m_pIndirizzo->GetZonaPostaleId();
            sede.m_VIA = m_pIndirizzo->GetVia();
            sede.m_IDTIPOSEDE = m_lIdTipoSede;
            sede.m_F_PRIMARIA = 1;
            sede.m_F_SPEDIZIONE = 0;
            sede.m_CODEST = m_strCodEstSede;
        });
        // The accounting page takes its id by address, and `id` is const, hence this copy. It
        // stays in scope until the pages below have stored.
        long pageId = id;
        m_pTipo->SetIdAzienda(id);
        m_pSconto->SetSoggetto(id, m_strRagioneSociale);
        m_pPagamento->SetIdAzienda(id);
        if (m_pContabilita)
            m_pContabilita->SetVirtualProperty(QStringLiteral("idAzienda"), &pageId);
        // The additional-data page is not in the list because ScriviAzienda already put its
        // columns into the partner's row. The accounting page may be null and is then skipped. One
        // page that fails to store undoes the partner, the site and the pages stored before it.
        CDorvoChildDialog* pagine[] = {m_pTipo, m_pSconto, m_pPagamento, m_pContabilita};
        for (CDorvoChildDialog* pagina : pagine) {
            if (pagina && !pagina->Store()) {
                db->Rollback();
                return false;
            }
        }
        db->CommitTrans();
        m_lIdAzienda = id;
    } catch (const CDBException& e) {
        db->Rollback();
        AfxMessageBox(e);
        return false;
    }
    return true;
}
