/*
 * Edits a document's payment terms: bank, branch, account details, payment formula and second
 * note. Three selector children are prepared in the constructor, created over their placeholder
 * frames in OnEventPreLoad, and tied together by listeners so that bank and branch agree.
 * DoDataExchange moves values between the controls and the document. Terms can also come from
 * outside the fields, through a change of partner or the menu of other banks; these paths write to
 * the document directly and then refresh the controls.
 */
#include "warehouse/documents/CChildFormulaPagamentoDocumento.h"

#include "data/core/CConfigReader.h"
#include "core/CContoCompletoSet.h"
#include "data/core/CDomainAzienda.h"
#include "dblib/CODBCRecordset.h"
#include "framework/autowindows/CDorvoAutoComboBox.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "partners/partners/CChildComboSelectBanca.h"
#include "partners/partners/PartnerFormUi.h"
#include "partners/tables/CDlgListaConto.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/DomainRows.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

IMPLEMENT_DYNAMIC(CChildFormulaPagamentoDocumento, CDorvoChildDialog)

namespace payment_pane {

// An empty frame that holds a place in the grid until OnEventPreLoad puts a selector there.
QFrame* placeholder(QWidget* parent, int id) {
    auto* frame = new QFrame(parent);
    CDialogItem::SetID(frame, id);
    return frame;
}

QLineEdit* edit(QWidget* parent, int id) {
    auto* e = new QLineEdit(parent);
    CDialogItem::SetID(e, id);
    PartnerFormUi::PaintOptional(e);
    return e;
}

// Bank data of a partner or an account.
struct SBanca {
    // The -1 defaults match the id of the null items in the selectors, so an untouched SBanca
    // shows as no bank and no branch.
    long banca = -1;
    long agenzia = -1;
    QString cin;
    QString conto;
    QString iban;
};

// The company account with that id, when it exists.
bool contoSocieta(CDatabase* database, long id, long& societa, SBanca& banca) {
    // The two output arguments are written only when a row is read; if the account is not found
    // they keep the caller's values, and the result tells the caller which case it is.
    return domain_rows::ReadRows<CContoCompletoSet>(database, QStringLiteral("ID = ?"), {qlonglong(id)}, {}, true,
                                                    [&](const CContoCompletoSet& rs) {
                                                        societa = rs.m_ID_SOCIETA;
                                                        banca.banca = rs.m_ID_BANCA;
                                                        banca.agenzia = rs.m_ID_BANCA_AGENZIA;
                                                        banca.cin = rs.m_CIN;
                                                        banca.conto = rs.m_CONTO_CORRENTE;
                                                        banca.iban = rs.m_IBAN;
                                                    });
}

} // namespace payment_pane

namespace pp = payment_pane;

// The selectors start without a parent and are created later, when operation and database are
// known. They receive pointers to listeners that are members of this pane, so the listeners must
// not move or disappear while the selectors can still notify.
CChildFormulaPagamentoDocumento::CChildFormulaPagamentoDocumento(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database),
      m_pFormulaPagamento(std::make_unique<CChildComboSelectFormulaPagamento>(nullptr, database)),
      m_pBanca(std::make_unique<CChildComboSelectBanca>(nullptr, database)),
      m_pBancaAgenzia(std::make_unique<CChildComboSelectBancaAgenzia>(nullptr, database)),
      m_listenerFormula(this, &CChildFormulaPagamentoDocumento::OnFormulaPagamentoSelectionChanged),
      m_listenerBanca(this, &CChildFormulaPagamentoDocumento::OnBancaSelectionChanged),
      m_listenerAgenzia(this, &CChildFormulaPagamentoDocumento::OnBancaAgenziaSelectionChanged) {
    // Each selector gets an entry with id -1, so the user can also choose to have none.
    m_pFormulaPagamento->EnableNullItem(true, QStringLiteral("*** Nessuna condizione di pagamento ***"), -1);
    m_pFormulaPagamento->m_arrSelectionChangedListener.append(&m_listenerFormula);
    m_pBanca->EnableNullItem(true, QStringLiteral("*** Nessuna banca ***"), -1);
    m_pBanca->m_arrSelectionChangedListener.append(&m_listenerBanca);
    m_pBancaAgenzia->EnableNullItem(true, QStringLiteral("*** Nessuna agenzia ***"), -1);
    m_pBancaAgenzia->m_arrSelectionChangedListener.append(&m_listenerAgenzia);
    // Without a database there is no configured caption to read for the second note.
    if (database)
        m_strNota2Label = CConfigReader::GetParam(database, QStringLiteral("tabella/documento/note2"));

    m_placeBanca = pp::placeholder(this, 8427);
    m_btnAltreBanche = new QPushButton(QStringLiteral("Altre Banche"), this);
    CDialogItem::SetID(m_btnAltreBanche, 9356);
    m_placeAgenzia = pp::placeholder(this, 9385);
    m_editCin = pp::edit(this, 9349);
    m_editConto = pp::edit(this, 9350);
    m_editIban = pp::edit(this, 9351);
    m_placeFormula = pp::placeholder(this, 8952);
    PartnerFormUi::PaintOptionalChoice(m_placeFormula);
    m_labelNota2 = new QLabel(this);
    CDialogItem::SetID(m_labelNota2, 8386);
    m_editNota2 = new QPlainTextEdit(this);
    CDialogItem::SetID(m_editNota2, 9430);
    PartnerFormUi::PaintOptional(m_editNota2);
    m_labelNota2->setBuddy(m_editNota2);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // Captions that never change need no member; the parent owns them and the buddy gives them
    // their field.
    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label(QStringLiteral("Banca"), m_placeBanca), 0, 0);
    auto* banca = new QHBoxLayout;
    banca->addWidget(m_placeBanca, 1);
    banca->addWidget(m_btnAltreBanche);
    grid->addLayout(banca, 0, 1, 1, 5);
    grid->addWidget(label(QStringLiteral("Agenzia"), m_placeAgenzia), 1, 0);
    grid->addWidget(m_placeAgenzia, 1, 1, 1, 5);
    grid->addWidget(label(QStringLiteral("CIN"), m_editCin), 2, 0);
    grid->addWidget(m_editCin, 2, 1);
    grid->addWidget(label(QStringLiteral("Conto corrente"), m_editConto), 2, 2);
    grid->addWidget(m_editConto, 2, 3);
    grid->addWidget(label(QStringLiteral("IBAN"), m_editIban), 2, 4);
    grid->addWidget(m_editIban, 2, 5);
    grid->addWidget(label(QStringLiteral("Condizioni di pagamento"), m_placeFormula), 3, 0);
    grid->addWidget(m_placeFormula, 3, 1, 1, 5);
    grid->addWidget(m_labelNota2, 4, 0);
    grid->addWidget(m_editNota2, 4, 1, 1, 5);
    grid->setColumnStretch(5, 1);

    connect(m_btnAltreBanche, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnBnClickedDocPagamentoAltreBanche(); }));
}

CChildFormulaPagamentoDocumento::~CChildFormulaPagamentoDocumento() = default;

bool CChildFormulaPagamentoDocumento::OnEventPreLoad() {
    // Bank stands before branch, and each selector goes through the same sequence: operation and
    // database first, then creation, placement over the frame, and loading of its entries.
    const std::pair<CDorvoAutoChildComboSelect*, QFrame*> selectors[] = {
        {m_pBanca.get(), m_placeBanca},
        {m_pBancaAgenzia.get(), m_placeAgenzia},
        {m_pFormulaPagamento.get(), m_placeFormula},
    };
    for (const auto& [selector, place] : selectors) {
        selector->SetOperation(GetOperation());
        selector->SetDatabase(GetDatabase());
        selector->Create(this);
        AddChildDialogWithPlaceHolder(selector, place, true);
        selector->Load();
    }
    return true;
}

// By now the entries are loaded, so each selector can show the id it was given earlier.
bool CChildFormulaPagamentoDocumento::OnEventLoad() {
    m_pBanca->Select();
    m_pBancaAgenzia->Select();
    m_pFormulaPagamento->Select();
    return true;
}

void CChildFormulaPagamentoDocumento::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    // Without a document there is nothing to read from or write to, so the controls are left
    // alone.
    if (!m_pDocumento)
        return;
    CDomainDocumento& d = *m_pDocumento;
    // Pairs each selector with the getter and setter of its field, so one loop serves both
    // directions of the exchange.
    const struct {
        CDorvoAutoChildComboSelect* selector;
        long (CDomainDocumento::*get)() const;
        void (CDomainDocumento::*set)(long);
    } selectors[] = {
        {m_pBanca.get(), &CDomainDocumento::Get_ID_BANCA, &CDomainDocumento::Set_ID_BANCA},
        {m_pBancaAgenzia.get(), &CDomainDocumento::Get_ID_BANCA_AGENZIA, &CDomainDocumento::Set_ID_BANCA_AGENZIA},
        {m_pFormulaPagamento.get(), &CDomainDocumento::Get_ID_FORMULA_PAGAMENTO,
         &CDomainDocumento::Set_ID_FORMULA_PAGAMENTO},
    };
    for (const auto& s : selectors) {
        pDX->PrepareCtrl(s.selector);
        if (pDX->m_bSaveAndValidate) {
            (d.*s.set)(s.selector->Save());
        } else {
            // The id is handed over even before the selector is initialised, so that OnEventLoad
            // can select it later; loading and selecting have to wait for the control to exist.
            s.selector->SetID((d.*s.get)());
            if (!s.selector->IsInitialized())
                continue;
            // The branches of the bank the branch belongs to.
            if (s.selector == m_pBancaAgenzia.get())
                s.selector->Load();
            s.selector->Select();
        }
    }
    // The text fields are bound to the document's own strings, so a saving exchange writes them
    // into the document before the length check that follows each one: 1 character for CIN, 12 for
    // the account, 34 for IBAN.
    DDX_Text(pDX, m_editCin, d.Ref_CIN());
    DDV_MaxChars(pDX, d.Get_CIN(), 1);
    DDX_Text(pDX, m_editConto, d.Ref_CONTO_CORRENTE());
    DDV_MaxChars(pDX, d.Get_CONTO_CORRENTE(), 12);
    DDX_Text(pDX, m_editIban, d.Ref_IBAN());
    DDV_MaxChars(pDX, d.Get_IBAN(), 34);
    DDX_Text(pDX, m_labelNota2, m_strNota2Label);
    DDX_Text(pDX, m_editNota2, d.Ref_NOTA2());
    DDV_MaxChars(pDX, d.Get_NOTA2(), 2000);
}

// The state is passed to each selector explicitly, so all three follow the pane.
void CChildFormulaPagamentoDocumento::SetReadOnly(bool readOnly) {
    CDorvoChildDialog::SetReadOnly(readOnly);
    m_pBanca->SetReadOnly(readOnly);
    m_pBancaAgenzia->SetReadOnly(readOnly);
    m_pFormulaPagamento->SetReadOnly(readOnly);
}

void CChildFormulaPagamentoDocumento::FireSelectionChanged(long id) {
    ::FireSelectionChanged(m_arrListener, id);
}

// ---- selections ---------------------------------------------------------------------------

void CChildFormulaPagamentoDocumento::OnBancaSelectionChanged(long id) {
    // The branch list depends on the bank, so it is reloaded for the new one. The old branch id is
    // cleared before loading, because a branch of the former bank must not stay selected.
    m_pBancaAgenzia->SetIdBanca(id);
    m_pBancaAgenzia->SetID(-1);
    m_pBancaAgenzia->Load();
    m_pBancaAgenzia->Select();
}

// The reverse link: choosing a branch brings in the bank it belongs to.
void CChildFormulaPagamentoDocumento::OnBancaAgenziaSelectionChanged(long id) {
    // Choosing no branch gives -1 and leaves the bank as it is.
    if (id <= 0)
        return;
    try {
        const long banca = CChildComboSelectBancaAgenzia::BancaDellAgenzia(GetDatabase(), id);
        // When the bank already matches nothing is set, which also keeps the two listeners from
        // answering each other.
        if (banca == m_pBanca->GetID())
            return;
        // The bank may be absent from the entries loaded so far, so they are reloaded before it is
        // selected.
        if (m_pBanca->FindItem(banca) < 0)
            m_pBanca->Load();
        m_pBanca->SetID(banca);
        m_pBanca->Select();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
}

void CChildFormulaPagamentoDocumento::OnFormulaPagamentoSelectionChanged(long id) {
    FireSelectionChanged(id);
}

// Sets the bank first and the branch last: should selecting the bank notify
// OnBancaSelectionChanged, which clears the branch, the branch set afterwards still stands. Only
// the selectors change here; the document gets the two ids at the next saving exchange.
void CChildFormulaPagamentoDocumento::MostraBanca(long idBanca, long idAgenzia) {
    m_pBanca->SetID(idBanca);
    m_pBanca->Select();
    m_pBancaAgenzia->SetIdBanca(idBanca);
    m_pBancaAgenzia->Load();
    m_pBancaAgenzia->SetID(idAgenzia);
    m_pBancaAgenzia->Select();
}

// Writes just these three fields. A full UpdateData(FALSE) would put the selectors back to the
// document's bank and branch, which MostraBanca has not changed, and would discard a note still
// being typed.
void CChildFormulaPagamentoDocumento::MostraCoordinate() {
    m_editCin->setText(m_pDocumento->Get_CIN());
    m_editConto->setText(m_pDocumento->Get_CONTO_CORRENTE());
    m_editIban->setText(m_pDocumento->Get_IBAN());
}

// ---- partner terms ------------------------------------------------------------------------

void CChildFormulaPagamentoDocumento::OnChangeSoggetto(const CDomainAzienda* soggetto) {
    // Terms are built in layers: the configured defaults first, then whatever the partner has of
    // its own.
    if (!m_pDocumento)
        return;
    CDomainDocumento& d = *m_pDocumento;
    CDatabase* db = GetDatabase();
    // A parameter that is not a number converts to 0.
    long formula = CConfigReader::GetParam(db, QStringLiteral("default/documento/formulapagamento")).toLong();
    pp::SBanca banca;
    const long conto = CConfigReader::GetParam(db, QStringLiteral("default/documento/banca")).toLong();
    if (conto > 0) {
        try {
            // Read into a separate variable and accepted only if the account belongs to the
            // document's company; otherwise the bank stays at -1 with empty details.
            long societa = -1;
            pp::SBanca delConto;
            if (pp::contoSocieta(db, conto, societa, delConto) && societa == d.Get_ID_SOCIETA())
                banca = delConto;
        } catch (const CDBException& e) {
            CMessageBoxUtility::AfxMessageBox(this, e);
        }
    }
    const CDomainCausaleMagazzino& causale = d.Get_CAUSALE();
    // The partner counts only when the causal is flagged for a customer or a supplier; a null
    // partner leaves the defaults.
    if (soggetto && (causale.Get_F_CLIENTE() == 1 || causale.Get_F_FORNITORE() == 1)) {
        if (soggetto->Get_FORMULA_PAGAMENTO_ID() > 0)
            formula = soggetto->Get_FORMULA_PAGAMENTO_ID();
        // Formula and bank are replaced independently, but the bank data change as a block. A
        // partner with a formula and no branch gets its own formula with the company's default
        // bank, never its own IBAN beside another bank.
        if (soggetto->Get_BANCA_AGENZIA_ID() > 0) {
            banca.banca = soggetto->Get_BANCA_ID();
            banca.agenzia = soggetto->Get_BANCA_AGENZIA_ID();
            banca.cin = soggetto->Get_BANCA_CIN();
            banca.conto = soggetto->Get_BANCA_CONTO_CORRENTE();
            banca.iban = soggetto->Get_BANCA_IBAN();
        }
    }
    // The document is written before any control, because the UpdateData(FALSE) below reads its
    // values back from there.
    d.Set_ID_FORMULA_PAGAMENTO(formula);
    d.Set_ID_BANCA(banca.banca);
    d.Set_ID_BANCA_AGENZIA(banca.agenzia);
    d.Set_CIN(banca.cin);
    d.Set_CONTO_CORRENTE(banca.conto);
    d.Set_IBAN(banca.iban);
    // Before the selectors exist only the document is updated; the exchange made when the pane is
    // shown brings the values to the controls.
    if (m_pBanca->IsInitialized()) {
        m_pBanca->SetID(banca.banca);
        m_pBancaAgenzia->SetIdBanca(banca.banca);
        m_pBancaAgenzia->Load();
        UpdateData(FALSE);
    }
    // The formula changed without the user touching its selector, so listeners are told here, even
    // when the new formula equals the old one.
    FireSelectionChanged(formula);
}

// ---- other banks --------------------------------------------------------------------------

void CChildFormulaPagamentoDocumento::OnBnClickedDocPagamentoAltreBanche() {
    if (!m_pDocumento)
        return;
    CDomainDocumento& d = *m_pDocumento;
    const CDomainCausaleMagazzino& causale = d.Get_CAUSALE();
    // The customer is tried first and the supplier only if there is no customer to use, so at most
    // one partner is looked up.
    long soggetto = -1;
    if (causale.Get_F_CLIENTE() == 1 && d.Get_CLI_FAT_ID() > 0)
        soggetto = d.Get_CLI_FAT_ID();
    else if (causale.Get_F_FORNITORE() == 1 && d.Get_FORN_ID() > 0)
        soggetto = d.Get_FORN_ID();

    pp::SBanca delSoggetto;
    if (soggetto > 0) {
        try {
            CODBCRecordset rs(GetDatabase());
            // The inner join gives no row for a partner without a branch. The data then stay at -1
            // and the menu below leaves out the partner's entry.
            const QByteArray sql =
                QStringLiteral("SELECT A.ID_BANCA_AGENZIA, BA.ID_BANCA, A.CIN, A.CONTO_CORRENTE, A.IBAN FROM AZIENDA A "
                               "JOIN BANCA_AGENZIA BA ON A.ID_BANCA_AGENZIA = BA.ID WHERE A.ID = %1")
                    .arg(soggetto)
                    .toUtf8();
            rs.Open(sql.constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
            if (!rs.IsEOF()) {
                delSoggetto.agenzia = rs.GetLong("ID_BANCA_AGENZIA");
                delSoggetto.banca = rs.GetLong("ID_BANCA");
                delSoggetto.cin = rs.GetString("CIN");
                delSoggetto.conto = rs.GetString("CONTO_CORRENTE");
                delSoggetto.iban = rs.GetString("IBAN");
            }
            rs.Close();
        } catch (const CDBException& e) {
            // The error is told and the menu still opens, with the company's banks as a choice.
            CMessageBoxUtility::AfxMessageBox(this, e);
        }
    }

    QMenu menu(this);
    if (delSoggetto.banca > 0)
        menu.addAction(QStringLiteral("Banca del soggetto"))->setData(int(eBancaSoggetto));
    menu.addAction(QStringLiteral("Banca della società"))->setData(int(eBancaSocieta));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Chiudi menù"))->setData(int(eChiudiMenu));
    QAction* scelta = nullptr;
    // Keeps the action and closes the menu, so an action triggered by code rather than by a click
    // inside exec is also taken as the choice.
    connect(&menu, &QMenu::triggered, &menu, [&](QAction* action) {
        scelta = action;
        menu.close();
    });
    // The menu is a local object, so the pointer to it is valid only while exec runs and is
    // cleared straight after.
    m_pMenuAperto = &menu;
    QAction* eseguita = menu.exec(m_btnAltreBanche->mapToGlobal(QPoint(0, m_btnAltreBanche->height())));
    m_pMenuAperto = nullptr;
    if (eseguita)
        scelta = eseguita;
    // Closing the menu without a choice gives 0. The close entry has no branch of its own below,
    // so it changes nothing either.
    const int comando = scelta ? scelta->data().toInt() : 0;

    if (comando == eBancaSoggetto) {
        // Bank and branch go to the selectors, while the account details go to the document and
        // from there to the fields; MostraCoordinate must therefore come after the three setters.
        MostraBanca(delSoggetto.banca, delSoggetto.agenzia);
        d.Set_CIN(delSoggetto.cin);
        d.Set_CONTO_CORRENTE(delSoggetto.conto);
        d.Set_IBAN(delSoggetto.iban);
        MostraCoordinate();
    } else if (comando == eBancaSocieta) {
        CDlgListaConto lista(this, GetDatabase());
        lista.SetOperation(eOperationSelect);
        // The list is fixed to the document's company, and the lock stops the user from switching
        // to another. That is why the company returned by contoSocieta is not compared here, as it
        // is in OnChangeSoggetto.
        lista.SetSocieta(d.Get_ID_SOCIETA());
        lista.SetTipoConto(1);
        lista.SetLockSocieta(true);
        lista.SetLockTipoConto(true);
        if (lista.DoModal() != IDOK)
            return;
        try {
            long societa = -1;
            pp::SBanca delConto;
            // If the chosen account can no longer be read, the present bank and details are kept.
            if (!pp::contoSocieta(GetDatabase(), lista.GetId(), societa, delConto))
                return;
            MostraBanca(delConto.banca, delConto.agenzia);
            d.Set_CIN(delConto.cin);
            d.Set_CONTO_CORRENTE(delConto.conto);
            d.Set_IBAN(delConto.iban);
            MostraCoordinate();
        } catch (const CDBException& e) {
            CMessageBoxUtility::AfxMessageBox(this, e);
        }
    }
}
