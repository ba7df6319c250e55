/*
 * Lets the user browse one company's chart of accounts as a tree and passes the dialog's commands
 * on to the tree control. A change of company, or of chart through the listener on the selector,
 * moves the root to the selector's current chart and reloads it; the print uses that same chart.
 * The type of the selected node decides which command applies and, when picking, whether OK is
 * enabled. OnEventSelect fills the result fields, so until it runs the getters give -1 and an
 * empty text.
 */
#include "accounting/ledger/CDlgListaContoDiMastro.h"

#include "accounting/ledger/FiltroSocietaPiano.h"
#include "controls/CExtComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "platform/CDC.h"
#include "platform/CDatabase.h"
#include "platform/widgets/CDataExchange.h"
#include "reporting/CDorvoReportEx.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaContoDiMastro, CDorvoTreeDialog)

CDlgListaContoDiMastro::CDlgListaContoDiMastro(QWidget* parent, CDatabase* database)
    : CDorvoTreeDialog(IDD, parent, database), m_selPianoDeiConti(nullptr, database),
      m_beanSocieta(std::make_unique<CBeanComboSocieta>(database)), m_listener(this) {
    setWindowTitle(QStringLiteral("conto di mastro/conti di mastro/un"));
    m_comboSocieta = new CExtComboBox(this);
    m_placeholderPiano = new QLabel(this);
    m_tree = new CPianoDeiContiTreeCtrl(this);
    auto* layout = new QVBoxLayout(this);
    ButtonRows::AddListCommands(this, layout);
    auto* filtri = FiltroSocietaPiano::CreaRighe(m_comboSocieta, m_placeholderPiano);
    layout->addLayout(filtri);
    layout->addWidget(m_tree, 1);
    ButtonRows::AddOkCancel(this, layout);
    m_selPianoDeiConti.m_arrSelectionChangedListener.append(&m_listener);
    connect(m_comboSocieta, &QComboBox::activated, this, [this] { OnSelchangeSocieta(); });
    connect(m_tree, &CPianoDeiContiTreeCtrl::nodeSelected, this, [this] { OnSelchangedTree(); });
    m_selezionaStampante = [this](CDorvoReportEx& report) { return report.SelectPrinter(false, 0, this); };
}

// Defined here because unique_ptr needs the complete CBeanComboSocieta to delete it, and the
// header only forward-declares that class.
CDlgListaContoDiMastro::~CDlgListaContoDiMastro() = default;

void CDlgListaContoDiMastro::SetIdSocieta(const long& id) {
    m_beanSocieta->SetID(id);
}

void CDlgListaContoDiMastro::DoDataExchange(CDataExchange* pDX) {
    CDorvoTreeDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
}

void CDlgListaContoDiMastro::OnEventPreLoad() {
    // Comes first because RadicaSulPiano reads the chart from the selector that this call
    // prepares.
    FiltroSocietaPiano::Prepara(this, GetDatabase(), *m_beanSocieta, m_selPianoDeiConti, m_placeholderPiano,
                                true);
    // The tree stands on the selector's chart, named as the selector names it.
    m_tree->SetIdPianoDeiConti(-1);
    // An ID of -1 makes InsertRootItem return before its query, so the root is left to
    // RadicaSulPiano below.
    m_tree->Init(GetDatabase());
    RadicaSulPiano();
    OnSelchangedTree();
}

void CDlgListaContoDiMastro::RadicaSulPiano() {
    const long id = m_selPianoDeiConti.GetID();
    m_tree->SetRoot(id, m_selPianoDeiConti.GetDescrizione(id));
}

void CDlgListaContoDiMastro::OnEventLoad() {
    // Without a chart there is no root to reload, but the state of OK is still worked out again.
    if (HTREEITEM root = m_tree->GetRootItem()) {
        m_tree->ReloadItem(root);
        root->setExpanded(true);
    }
    OnSelchangedTree();
}

// The ID passed in is ignored: RadicaSulPiano asks the selector for it.
void CDlgListaContoDiMastro::OnSelchangePianoDeiConti(long) {
    RadicaSulPiano();
    OnEventLoad();
}

void CDlgListaContoDiMastro::OnSelchangeSocieta() {
    if (!FiltroSocietaPiano::CambiaSocieta(*m_beanSocieta, m_selPianoDeiConti))
        return;
    // LoadRoot queries by the ID stored on the root node, so the root must take the new chart
    // before it is reloaded.
    RadicaSulPiano();
    OnEventLoad();
}

void CDlgListaContoDiMastro::OnSelchangedTree() {
    const BYTE type = m_tree->GetSelectedItemType();
    // In select mode a chart or a grouping cannot be confirmed. In other modes OK is left as it
    // is.
    if (GetOperation() == eOperationSelect && m_btnOK)
        m_btnOK->setEnabled(type == CPianoDeiContiTreeCtrl::TypeConto ||
                            type == CPianoDeiContiTreeCtrl::TypeSottoconto);
}

void CDlgListaContoDiMastro::OnEventNew() {
    HTREEITEM item = m_tree->GetSelectedItem();
    // New means a child one level below the selected node. A sub-account is the last level, so it
    // falls to the default.
    switch (m_tree->GetItemType(item)) {
    case CPianoDeiContiTreeCtrl::TypePiano:
        m_tree->OnAggiungiRaggruppamento(item);
        break;
    case CPianoDeiContiTreeCtrl::TypeRaggruppamento:
        m_tree->OnAggiungiConto(item);
        break;
    case CPianoDeiContiTreeCtrl::TypeConto:
        m_tree->OnAggiungiSottoconto(item);
        break;
    default:
        break;
    }
}

void CDlgListaContoDiMastro::OnEventUpdate() {
    HTREEITEM item = m_tree->GetSelectedItem();
    // No switch is needed: each handler returns unless the node has its own type, so at most one
    // of them opens a dialog.
    m_tree->OnModificaRaggruppamento(item);
    m_tree->OnModificaConto(item);
    m_tree->OnModificaSottoconto(item);
}

void CDlgListaContoDiMastro::OnEventView() {
    HTREEITEM item = m_tree->GetSelectedItem();
    m_tree->OnVisualizzaRaggruppamento(item);
    m_tree->OnVisualizzaConto(item);
    m_tree->OnVisualizzaSottoconto(item);
}

void CDlgListaContoDiMastro::OnEventDelete() {
    HTREEITEM item = m_tree->GetSelectedItem();
    // The chart itself has no case, so the root cannot be deleted from here.
    switch (m_tree->GetItemType(item)) {
    case CPianoDeiContiTreeCtrl::TypeRaggruppamento:
        m_tree->OnEliminaRaggruppamento(item);
        break;
    case CPianoDeiContiTreeCtrl::TypeConto:
        m_tree->OnEliminaConto(item);
        break;
    case CPianoDeiContiTreeCtrl::TypeSottoconto:
        m_tree->OnEliminaSottoconto(item);
        break;
    default:
        break;
    }
}

void CDlgListaContoDiMastro::OnEventSelect() {
    HTREEITEM item = m_tree->GetSelectedItem();
    m_lId = item ? long(m_tree->GetItemId(item)) : -1;
    // This is the node's label, so it carries the code too: code 10 and name Cassa give "10
    // Cassa".
    m_strDenominazione = item ? item->text(0) : QString();
}

void CDlgListaContoDiMastro::OnEventPrint() {
    QString folder;
    if (CRegistryAdministrator* registry = CApplicationAdministrator::GetInstance()->GetRegistry())
        registry->GetApplicationStringValue(QStringLiteral("Report Path"), folder);
    // "/srv/report" becomes "/srv/report/"; an empty setting stays empty and the path below is
    // then relative.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString path = folder + QStringLiteral("contabilita/piano_dei_conti.xml");
    CDorvoReportEx report;
    std::unique_ptr<CDC> dc = m_selezionaStampante(report);
    if (!dc)
        return; // cancelled: nothing printed
    const long idPiano = m_selPianoDeiConti.GetID();
    // The report takes a ready WHERE clause: company 3 and chart 12 give
    // PIANO_DEI_CONTI_ID_SOCIETA = 3 and PIANO_DEI_CONTI_ID = 12.
    report.SetParam(QStringLiteral("parametro"),
                    QStringLiteral("WHERE (PIANO_DEI_CONTI_ID_SOCIETA = %1) AND (PIANO_DEI_CONTI_ID  =  %2)")
                        .arg(m_beanSocieta->GetID())
                        .arg(idPiano));
    CConnectionAdministrator* connection = CApplicationAdministrator::GetInstance()->GetConnection();
    report.SetParam(QStringLiteral("p_dsn"),
                    connection ? connection->GetDefaultDSNString(QString()) : QString());
    if (!report.CreateReport(path) || !report.Finalize(dc.get(), false))
        return;
    report.SetTitle(QStringLiteral("Stampa piano dei conti ") + m_selPianoDeiConti.GetDescrizione(idPiano));
    report.PrintDirect(dc.get(), false);
}
