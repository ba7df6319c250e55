/*
 * Edits an existing partner by filling in the load and save steps that CDlgAziendaBase leaves
 * open. Pre-load builds the pages once, load reads the joined partner record into the members, and
 * post-load gives the pages the partner's id and lets them read their own data. On update the
 * members and the pages are checked first, then the partner record and the pages are written
 * inside one transaction that this form begins and ends.
 */
#include "partners/editor/CDlgAzienda.h"

#include "core/CAziendaCompletaSet.h"
#include "core/CAziendaSet.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "partners/partners/CChildAziendaAdditionalInfo2.h"
#include "partners/partners/CChildAziendaCardPane.h"
#include "partners/partners/CChildAziendaPagamentoInfo.h"
#include "partners/partners/CChildAziendaScontoInfo.h"
#include "partners/partners/CChildAziendaTipo.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgAzienda, CDlgAziendaBase)

namespace {

// The values are bound to the members of SIds by position, so their order has to follow that
// declaration.
const CDlgAziendaBase::SIds kAziendaIds = {983,  980, 976, 977, 979,  981,  982,  988, 978,
                                    1010, 984, 986, 985, 1012, 1013, 1006, 987};

} // namespace

CDlgAzienda::CDlgAzienda(QWidget* parent, CDatabase* database)
    : CDlgAziendaBase(874, parent, database, kAziendaIds) {
    // The base constructor has already put the field grid into the layout. Tabs, note and buttons
    // are added here, so they come below it in this order.
    m_layout->addWidget(m_tabCtrl, 1);
    m_layout->addWidget(new QLabel(QStringLiteral("Note"), this));
    m_layout->addWidget(m_editNote);
    ButtonRows::AddOkCancel(this, m_layout);
}

CDlgAzienda::~CDlgAzienda() = default;

bool CDlgAzienda::OnEventPreLoad() {
    ImpostaTitolo();
    // The info page doubles as the sign that the pages exist. A second pre-load renews just the
    // title and the colours and adds no further tabs.
    if (!m_pInfo) {
        CreaPaginaInfo();
        CreaPaginaTipo();
        CreaPaginePagamentoScontoContabilita();
        m_tabCtrl->ActivatePage(0);
    }
    ColoraCampi();
    return true;
}

bool CDlgAzienda::OnEventLoad() {
    try {
        CAziendaCompletaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lIdAzienda));
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            // A stored date that is no date leaves the control as it was.
            const QDateTime data = rs.m_DATAINSERIMENTO.ToQDateTime();
            if (data.isValid())
                m_dataInserimento = data;
            m_strRagioneSociale = rs.m_RAGIONESOCIALE;
            m_strAttivita = rs.m_ATTIVITASPECIFICA;
            m_strPartitaIva = rs.m_PARTITAIVA;
            m_strCodiceFiscale = rs.m_CODICEFISCALE;
            m_strNote = rs.m_NOTE;
            m_strSottosettore = rs.m_SOTTOSETTORE_NOME;
            m_strSettore = rs.m_SETTORE_NOME;
            // A missing subsector is held as -1, which ScriviAzienda turns back into null.
            m_lIdSottosettore = rs.IsFieldNull(&rs.m_SOTTOSETTORE_ID) ? -1 : rs.m_SOTTOSETTORE_ID;
            m_strFormaGiuridica = rs.m_FORMA_GIURIDICA_NOME;
            m_strCodiceFormaGiuridica = rs.IsFieldNull(&rs.m_FORMA_GIURIDICA_ID)
                                            ? QString()
                                            : QString::number(rs.m_FORMA_GIURIDICA_ID);
            // The relation is one number whose lowest bit means customer and the next one
            // supplier. A stored 2 gives 2 % 2 = 0 and (2 / 2) % 2 = 1, supplier only; 3 sets both
            // boxes.
            m_nClienteFornitore = int(rs.m_F_TIPO_RAPPORTO);
            m_nCliente = m_nClienteFornitore % 2;
            m_nFornitore = (m_nClienteFornitore / 2) % 2;
            m_nControllaPartitaIva = rs.m_F_CONTROLLA_PARTITA_IVA ? 1 : 0;
            m_nControllaCodiceFiscale = rs.m_F_CONTROLLA_CODICE_FISCALE ? 1 : 0;
            // The accounting page learns the stored relation here, before OnEventPostLoad makes it
            // load.
            ComunicaRapportoContabilita();
        } else if (GetOperation() == eOperationModify || GetOperation() == eOperationView) {
            // Deleted meanwhile from another workstation: the form never opens.
            return false;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

// Runs after the load because the discount page also needs the partner's name, which is known by
// then. The pages are optional, so each pointer is tested.
bool CDlgAzienda::OnEventPostLoad() {
    long id = m_lIdAzienda;
    if (m_pInfo) {
        m_pInfo->SetIdAzienda(id);
        m_pInfo->Load();
    }
    if (m_pTipo) {
        m_pTipo->SetIdAzienda(id);
        m_pTipo->Load();
    }
    if (m_pPagamento) {
        m_pPagamento->SetIdAzienda(id);
        m_pPagamento->Load();
    }
    if (m_pSconto) {
        m_pSconto->SetSoggetto(id, m_strRagioneSociale);
        m_pSconto->Load();
    }
    if (m_pContabilita) {
        m_pContabilita->SetVirtualProperty(QStringLiteral("idAzienda"), &id);
        m_pContabilita->Load();
    }
    return true;
}

bool CDlgAzienda::OnEventUpdate() {
    // UpdateData comes first because CheckFields reads the members it fills. Both run before
    // BeginTrans, so a refused form never opens a transaction.
    if (!UpdateData(TRUE) || !CheckFields())
        return false;
    CDatabase* db = GetDatabase();
    db->BeginTrans();
    try {
        CAziendaSet rs(db);
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lIdAzienda));
        rs.Open();
        if (rs.IsEOF()) {
            // Deleted meanwhile: nothing to save the pages onto.
            rs.Close();
            // Rolled back before the message, so the transaction does not stay open while the box
            // waits for the user.
            db->Rollback();
            AfxMessageBox(CChildAziendaCardPane::SoggettoNonPresente(), MB_ICONINFORMATION);
            return false;
        }
        rs.Edit();
        ScriviAzienda(rs);
        rs.Update();
        rs.Close();
        long id = m_lIdAzienda;
        if (m_pContabilita)
            m_pContabilita->SetVirtualProperty(QStringLiteral("idAzienda"), &id);
        // The info page is absent on purpose: its fields belong to the partner record and were
        // written by ScriviAzienda. The accounting pointer may be null, which the loop skips.
        CDorvoChildDialog* pagine[] = {m_pPagamento, m_pTipo, m_pSconto, m_pContabilita};
        for (CDorvoChildDialog* pagina : pagine) {
            // A page that refuses to store also takes back the partner record updated above and
            // the pages stored before it. The pages were created with SetTransController(false),
            // so ending the transaction is this form's task.
            if (pagina && !pagina->Store()) {
                db->Rollback();
                return false;
            }
        }
        db->CommitTrans();
    } catch (const CDBException& e) {
        db->Rollback();
        AfxMessageBox(e);
        return false;
    }
    return true;
}
