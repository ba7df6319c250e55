/*
 * Shows a tree of contacts narrowed by three combos: company, collaborator and number of days. The
 * constructor builds the widgets and wires them, OnEventInitForm fills the combos and selects the
 * user's own entries, and OnApplica hands the choices to the tree and reloads its root. In all
 * three combos the data 0 stands for "all", and the combos must be filled before a choice can be
 * selected. The print view works on the same tree widget, so it has to go before the tree does.
 */
#include "partners/views/CViewContattiTreeCtrl.h"

#include "core/CCollaboratoreListSet.h"
#include "core/CSocietaSet.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "partners/partners/PartnerTreeDialogs.h"
#include "partners/people/CContattiSocietaTreeCtrl.h"
#include "partners/views/CTreePrintView.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CViewContattiTreeCtrl, CDorvoFormView)

namespace contacts_tree_view {

QComboBox* Combo(QWidget* parent, int id) {
    auto* combo = new QComboBox(parent);
    CDialogItem::SetID(combo, id);
    return combo;
}

// The item with that data, else the first.
void Seleziona(QComboBox* combo, long data) {
    // The entries store their data as qlonglong, and the search uses the same type. An id that is
    // not listed gives -1 and falls back to index 0, the "all" entry; an empty combo stays at -1.
    const int index = combo->findData(qlonglong(data));
    combo->setCurrentIndex(index >= 0 ? index : (combo->count() > 0 ? 0 : -1));
}

// Answers -1 when nothing is selected, which differs from the 0 of the "all" entries; OnApplica
// has to cope with both.
long Scelta(const QComboBox* combo) {
    return combo->currentIndex() < 0 ? -1 : long(combo->currentData().toLongLong());
}

} // namespace contacts_tree_view

CViewContattiTreeCtrl::CViewContattiTreeCtrl() : CDorvoFormView(IDD) {
    // The first load comes from OnApplica at the end of OnEventInitForm, once the combos hold the
    // user's choices.
    SetLoadOnInitialUpdate(false);
    m_comboSocieta = contacts_tree_view::Combo(this, IDC_SOCIETA);
    m_comboCollaboratore = contacts_tree_view::Combo(this, IDC_COLLABORATORE);
    m_comboGiorni = contacts_tree_view::Combo(this, IDC_NUMERO_GIORNI);
    m_btnApplica = new QPushButton(this);
    CDialogItem::SetID(m_btnApplica, IDC_APPLICA);
    m_btnApplica->setIcon(QIcon::fromTheme(QStringLiteral("edit-find")));
    m_btnApplica->setToolTip(QStringLiteral("Applica"));
    m_lblTitolo = new QLabel(QStringLiteral("Prossimi contatti"), this);
    CDialogItem::SetID(m_lblTitolo, IDC_TITOLO);
    m_Tree = new CContattiSocietaTreeCtrl(this);
    CDialogItem::SetID(m_Tree, IDC_ALBERO);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblTitolo);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Società"), this), 0, 0);
    grid->addWidget(m_comboSocieta, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Collaboratore"), this), 0, 2);
    grid->addWidget(m_comboCollaboratore, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("N° giorni"), this), 0, 4);
    grid->addWidget(m_comboGiorni, 0, 5);
    grid->addWidget(m_btnApplica, 0, 6);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    layout->addWidget(m_Tree, 1);

    const auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnApplica, &QPushButton::clicked, this, guard([this] { OnApplica(); }));
    // QComboBox emits activated when the user picks an entry, not when code calls setCurrentIndex,
    // so filling and preselecting the combos does not load the tree.
    for (QComboBox* combo : {m_comboSocieta, m_comboCollaboratore, m_comboGiorni})
        connect(combo, &QComboBox::activated, this, guard([this] { OnApplica(); }));
    // The item is known when the signal arrives, so the guarded call is built around it there and
    // run at once.
    connect(m_Tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        CExceptionReport::Guarded(this, [this, item] { OnDblclkTree(item); })();
    });
    m_printView = std::make_unique<CTreePrintView>(m_Tree);
}

CViewContattiTreeCtrl::~CViewContattiTreeCtrl() {
    // The tree is a child widget and outlives this body, so the print view that points to it is
    // dropped first. The signals are then blocked, so that removing the items calls no slot of a
    // view being destroyed.
    m_printView.reset();
    const QSignalBlocker quiet(m_Tree);
    m_Tree->DeleteAllItems();
}

void CViewContattiTreeCtrl::Errore(const QString& text) {
    CMessageBoxUtility::AfxMessageBox(this, text, MB_ICONEXCLAMATION);
}

void CViewContattiTreeCtrl::OnEventInitForm() {
    m_lblTitolo->setFont(GetBigFont());
    m_Tree->Init(GetDatabase());
    m_Tree->setCurrentItem(m_Tree->topLevelItem(0));
    CaricaSocieta();
    CaricaCollaboratori();
    CaricaGiorni();
    // Without a user both stay 0, which selects "TUTTE" and "TUTTI".
    long societa = 0;
    long collaboratore = 0;
    if (CUserAdministrator* user = CApplicationAdministrator::GetInstance()->GetUser()) {
        societa = user->GetIDSOCIETA();
        collaboratore = user->GetIDREFERENCE();
    }
    contacts_tree_view::Seleziona(m_comboSocieta, societa);
    contacts_tree_view::Seleziona(m_comboCollaboratore, collaboratore);
    contacts_tree_view::Seleziona(m_comboGiorni, 0);
    // Selecting by code raised no signal, so this is the one load of the opening, with all three
    // choices in place.
    OnApplica();
}

void CViewContattiTreeCtrl::CaricaSocieta() {
    m_comboSocieta->clear();
    // Added before the read, so that a database error still leaves a usable choice in the combo,
    // along with the rows read up to then.
    m_comboSocieta->addItem(QStringLiteral("TUTTE"), qlonglong(0));
    try {
        CSocietaSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("NOME");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            m_comboSocieta->addItem(rs.m_NOME, qlonglong(rs.m_ID));
    } catch (const CDBException& e) {
        Errore(e.m_strError);
    }
}

void CViewContattiTreeCtrl::CaricaCollaboratori() {
    m_comboCollaboratore->clear();
    m_comboCollaboratore->addItem(QStringLiteral("TUTTI"), qlonglong(0));
    try {
        CCollaboratoreListSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("COGNOME, NOME");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            m_comboCollaboratore->addItem(rs.m_COGNOME + QLatin1Char(' ') + rs.m_NOME, qlonglong(rs.m_ID));
    } catch (const CDBException& e) {
        Errore(e.m_strError);
    }
}

void CViewContattiTreeCtrl::CaricaGiorni() {
    m_comboGiorni->clear();
    m_comboGiorni->addItem(QStringLiteral("TUTTI"), qlonglong(0));
    for (int giorni : {15, 30, 45, 60, 90, 120, 150})
        m_comboGiorni->addItem(QString::number(giorni), qlonglong(giorni));
}

void CViewContattiTreeCtrl::OnApplica() {
    const long collaboratore = contacts_tree_view::Scelta(m_comboCollaboratore);
    // The setter takes an unsigned number: -1 (no selection) would turn into a huge id, so
    // anything not above 0 becomes 0, "all". The days are raised to 0 in the same way, while the
    // company goes through as it is, -1 included.
    m_Tree->SetCollaboratore(collaboratore > 0 ? unsigned(collaboratore) : 0u);
    m_Tree->SetNumeroGiorni(qMax(0L, contacts_tree_view::Scelta(m_comboGiorni)));
    m_Tree->SetSocieta(contacts_tree_view::Scelta(m_comboSocieta));
    if (HTREEITEM root = m_Tree->topLevelItem(0))
        m_Tree->ReloadItem(root);
}

void CViewContattiTreeCtrl::OnDblclkTree(QTreeWidgetItem* item) {
    // Items of other types are left alone, as their id would not be that of a partner.
    if (item && m_Tree->GetItemType(item) == CContattiSocietaTreeCtrl::TypeAziendaContatto)
        PartnerTreeDialogs::ApriAzienda(m_Tree->GetItemId(item));
}

bool CViewContattiTreeCtrl::OnCmdMsg(UINT nID) {
    // The print view's answer is final for these two commands; the base class sees the others.
    if (nID == ID_FILE_PRINT || nID == ID_FILE_PRINT_PREVIEW)
        return m_printView->OnCmdMsg(nID);
    return CDorvoFormView::OnCmdMsg(nID);
}
