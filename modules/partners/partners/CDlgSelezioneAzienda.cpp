/*
 * Runs the choice of a partner from a tree that is narrowed by relation and agent and searched by
 * up to six fields. The constructor builds the controls; the load events then fill the combos,
 * hand the filters to the tree and create the detail panels. Selecting a partner node stores its
 * id in m_lId and reloads the panels, while confirming takes id and name from the selected node
 * once more. The search remembers its last criteria, so that the same button either starts a
 * search or goes on with it, and changing a filter drops that memory.
 */
#include "partners/partners/CDlgSelezioneAzienda.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CPartnerEditorHost.h"
#include "framework/dialogs/FormFields.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "partners/partners/CAziendeTreeCtrl.h"
#include "partners/partners/CChildAziendaAdditionalInfo2.h"
#include "partners/partners/CChildAziendaInfo.h"
#include "partners/partners/CChildTreeAzienda.h"
#include "partners/partners/CDlgEliminaAzienda.h"
#include "partners/partners/PartnerFormUi.h"
#include "partners/partners/PartnerSearchText.h"
#include "partners/partners/PartnerTreeDialogs.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgSelezioneAzienda, CDorvoDialog)

namespace {

QLineEdit* NumberEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setAlignment(Qt::AlignRight);
    // The pattern also matches an empty text, so the field can be cleared again. The validator is
    // a child of the field and is deleted with it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

QPushButton* Button(QWidget* parent, const QString& caption, int id) {
    auto* button = new QPushButton(caption, parent);
    // Without this a button in a dialog can become the default one and be pressed by Enter. OK is
    // created without this helper, so it keeps the usual behaviour.
    button->setAutoDefault(false);
    CDialogItem::SetID(button, id);
    return button;
}

// The word of the relation in the dialog's texts.
QString Parola(int relation) {
    // Relation 0 and any unknown value take the general word. The callers put the result in the
    // middle of a sentence or turn it into capitals for the buttons.
    switch (relation) {
    case 1:
        return QStringLiteral("cliente");
    case 2:
        return QStringLiteral("fornitore");
    default:
        return QStringLiteral("soggetto");
    }
}

} // namespace

CDlgSelezioneAzienda::CDlgSelezioneAzienda(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database) {
    // Without a configuration object both parameters stay as they were constructed, and the label
    // checks below still apply to them.
    if (CConfigAdministrator* config = CApplicationAdministrator::GetInstance()->GetConfig()) {
        m_paramInfo1 = config->GetAdditionalParam(QStringLiteral("azienda"), QStringLiteral("info1"));
        m_paramInfo2 = config->GetAdditionalParam(QStringLiteral("azienda"), QStringLiteral("info2"));
    }
    // A field the configuration does not name keeps its own label.
    if (m_paramInfo1.m_strLabel.isEmpty())
        m_paramInfo1.m_strLabel = QStringLiteral("Info1");
    if (m_paramInfo2.m_strLabel.isEmpty())
        m_paramInfo2.m_strLabel = QStringLiteral("Info2");
    // This title is provisional: ApplyClienteFornitore replaces it during loading with one that
    // names the relation.
    setWindowTitle(QStringLiteral("Selezione Soggetto"));

    // The search panel.
    auto* ricerca = new QGroupBox(QStringLiteral("Ricerca"), this);
    auto* grid = new QGridLayout(ricerca);
    m_editCodice = NumberEdit(this);
    m_editRagioneSociale = FormFields::NewEdit(this, 0, true);
    m_editPartitaIva = NumberEdit(this);
    m_editCodiceFiscale = new QLineEdit(this);
    m_editInfo1 = new QLineEdit(this);
    m_editInfo2 = new QLineEdit(this);
    m_labelInfo1 = new QLabel(QStringLiteral("Info1"), this);
    m_labelInfo2 = new QLabel(QStringLiteral("Info2"), this);
    CDialogItem::SetID(m_editCodice, 6361);
    CDialogItem::SetID(m_editRagioneSociale, 6362);
    CDialogItem::SetID(m_editPartitaIva, 6363);
    CDialogItem::SetID(m_editCodiceFiscale, 6364);
    CDialogItem::SetID(m_editInfo1, 5852);
    CDialogItem::SetID(m_editInfo2, 5705);
    CDialogItem::SetID(m_labelInfo1, 5706);
    CDialogItem::SetID(m_labelInfo2, 5707);
    const struct {
        QWidget* label;
        QLineEdit* edit;
    } rows[] = {{new QLabel(QStringLiteral("Codice"), this), m_editCodice},
                {new QLabel(QStringLiteral("Ragione sociale"), this), m_editRagioneSociale},
                {new QLabel(QStringLiteral("Partita I.V.A."), this), m_editPartitaIva},
                {new QLabel(QStringLiteral("Codice Fiscale"), this), m_editCodiceFiscale},
                {m_labelInfo1, m_editInfo1},
                {m_labelInfo2, m_editInfo2}};
    // The row number goes up only in the second addWidget, so a label and its field share a row.
    // After the six entries it is 6, the row where the two buttons go.
    int row = 0;
    for (const auto& r : rows) {
        grid->addWidget(r.label, row, 0);
        grid->addWidget(r.edit, row++, 1, 1, 2);
        PartnerFormUi::PaintOptional(r.edit);
        // The filter is what lets eventFilter catch Enter in these fields; a search field added
        // outside this table would not start a search.
        r.edit->installEventFilter(this);
    }
    m_btnTrova = Button(this, QStringLiteral("Trova"), 6365);
    m_btnCancella = Button(this, QStringLiteral("Cancella"), 6366);
    grid->addWidget(m_btnTrova, row, 1);
    grid->addWidget(m_btnCancella, row, 2);

    m_comboClienteFornitore = PartnerTreeDialogs::NewCombo(this, 6360);
    m_comboAgente = PartnerTreeDialogs::NewCombo(this, 6276);
    m_Tree = new CAziendeTreeCtrl(this);
    CDialogItem::SetID(m_Tree, 6070);
    auto* left = new QVBoxLayout;
    left->addWidget(ricerca);
    left->addWidget(m_comboClienteFornitore);
    auto* agente = new QHBoxLayout;
    agente->addWidget(new QLabel(QStringLiteral("Agente"), this));
    agente->addWidget(m_comboAgente, 1);
    left->addLayout(agente);
    left->addWidget(m_Tree, 1);

    // The partner's data: the two pages and, below them, the detail tree.
    m_tabCtrl = new CDorvoTabCtrl(this);
    CDialogItem::SetID(m_tabCtrl, 5864);
    // An empty widget that keeps the room for the detail tree, which CreatePanels puts in its
    // place once the dialog loads.
    m_placeholder = new QWidget(this);
    CDialogItem::SetID(m_placeholder, 6368);
    m_placeholder->setMinimumHeight(180);
    auto* right = new QVBoxLayout;
    right->addWidget(m_tabCtrl, 0);
    right->addWidget(m_placeholder, 1);

    auto* top = new QHBoxLayout;
    top->addLayout(left, 0);
    top->addLayout(right, 1);

    m_btnNuovo = Button(this, QStringLiteral("INSERISCI SOGGETTO"), 5924);
    m_btnElimina = Button(this, QStringLiteral("ELIMINA SOGGETTO"), 6370);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = Button(this, QStringLiteral("Annulla"), IDCANCEL);
    CDialogItem::SetID(ok, IDOK);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_btnNuovo, 1);
    bottom->addWidget(m_btnElimina, 1);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    resize(900, 640);

    // Qt does not support exceptions that leave a slot, so the handlers are run through
    // CExceptionReport. A new handler that can throw, for instance from a database call, should be
    // connected the same way.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnTrova, &QPushButton::clicked, this, guard([this] { OnTrova(); }));
    connect(m_btnCancella, &QPushButton::clicked, this, guard([this] { OnCancella(); }));
    connect(m_btnNuovo, &QPushButton::clicked, this, guard([this] { OnNuovoSoggetto(); }));
    connect(m_btnElimina, &QPushButton::clicked, this, guard([this] { OnEliminaSoggetto(); }));
    // The activated signal comes only from a choice made by the user. The setCurrentIndex calls
    // made while loading therefore do not reload the tree.
    connect(m_comboClienteFornitore, &QComboBox::activated, this,
            guard([this] { OnSelchangeClienteFornitore(); }));
    connect(m_comboAgente, &QComboBox::activated, this, guard([this] { OnSelchangeAgente(); }));
    connect(m_Tree, &CAziendeTreeCtrl::SelChanged, this,
            [this](HTREEITEM item) { CExceptionReport::Guard(this, [&] { OnTreeSelChanged(item); }); });
    connect(m_Tree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { CExceptionReport::Guard(this, [&] { OnTreeDblClick(item); }); });
}

CDlgSelezioneAzienda::~CDlgSelezioneAzienda() {
    {
        // Emptying the tree can change its selection, and OnTreeSelChanged would then load panels
        // that are about to be deleted. The inner block ends the silence before the panels go.
        const QSignalBlocker quiet(m_Tree);
        m_Tree->DeleteAllItems();
    }
    DestroyPanels();
}

void* CDlgSelezioneAzienda::GetVirtualProperty(const QString& name) {
    // The caller gets the address of the member itself, not a copy: it must read "Id" as a long
    // and "RagioneSociale" as a QString, and only while the dialog exists.
    if (name == QLatin1String("Id"))
        return &m_lId;
    if (name == QLatin1String("RagioneSociale"))
        return &m_strRagioneSociale;
    return CDorvoDialog::GetVirtualProperty(name);
}

void CDlgSelezioneAzienda::SetVirtualProperty(const QString& name, void* value) {
    // The value must point to a long, even for the two members that are int; a pointer to an int
    // would be read with the wrong type. The lambda is called only after the null test below, so a
    // null value changes nothing.
    const auto number = [value] { return *static_cast<const long*>(value); };
    if (!value)
        return;
    if (name == QLatin1String("ClienteFornitore"))
        m_nClienteFornitore = int(number());
    else if (name == QLatin1String("IDAgente"))
        m_lIdAgente = number();
    else if (name == QLatin1String("LockAgente"))
        m_nLockAgente = int(number());
    else
        CDorvoDialog::SetVirtualProperty(name, value);
}

void CDlgSelezioneAzienda::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editCodice, m_strCodice);
    DDX_Text(pDX, m_editRagioneSociale, m_strRagioneSocialeRicerca);
    DDX_Text(pDX, m_editPartitaIva, m_strPartitaIva);
    DDX_Text(pDX, m_editCodiceFiscale, m_strCodiceFiscale);
    // The numbers are the ids given in the constructor to the label and the edit of each field,
    // the label first. They must be changed in both places together.
    m_paramInfo1.DDX(pDX, 5706, 5852, 0);
    m_paramInfo2.DDX(pDX, 5707, 5705, 0);
}

bool CDlgSelezioneAzienda::OnEventPreLoad() {
    // Locking only disables the combo; the agent set by the caller still filters the tree, because
    // OnEventLoad passes it on in either case.
    m_comboAgente->setEnabled(m_nLockAgente == 0);
    PartnerTreeDialogs::CaricaAgente(this, GetDatabase(), m_comboAgente);
    return true;
}

bool CDlgSelezioneAzienda::OnEventLoad() {
    // Both filters are set before Init so that the tree already has them when it gets the
    // database.
    m_Tree->SetClienteFornitore(m_nClienteFornitore);
    m_Tree->SetIdAgente(m_lIdAgente);
    m_Tree->Init(GetDatabase());
    if (HTREEITEM root = m_Tree->topLevelItem(0)) {
        // This may report a selection change while the panels do not exist yet, which is why
        // OnTreeSelChanged tests each panel pointer.
        m_Tree->setCurrentItem(root);
        root->setExpanded(true);
    }
    CreatePanels();
    PartnerTreeDialogs::CaricaClienteFornitore(m_comboClienteFornitore);
    // Any relation other than 1 and 2 looks for the entry with the value 0. A caller that set -1,
    // for example, sees the same entry as one that set 0.
    const int relation = m_comboClienteFornitore->findData(
        qlonglong(m_nClienteFornitore == 1 || m_nClienteFornitore == 2 ? m_nClienteFornitore : 0));
    m_comboClienteFornitore->setCurrentIndex(relation);
    ApplyClienteFornitore();
    return true;
}

bool CDlgSelezioneAzienda::OnEventPostLoad() {
    const int agente = m_comboAgente->findData(qlonglong(m_lIdAgente));
    // An agent missing from the list gives -1 from findData and shows the first entry, so the
    // combo is not left blank when it has entries.
    m_comboAgente->setCurrentIndex(agente < 0 ? 0 : agente);
    return true;
}

void CDlgSelezioneAzienda::CreatePanels() {
    // The detail tree is created last, so a non-null pointer means that all three panels exist. A
    // second load then keeps them.
    if (m_pChildTree)
        return;
    // The partner's data, read-only: the general data and the additional data.
    m_pChildInfo = new CChildAziendaInfo(this, GetDatabase());
    m_pChildInfo->SetOperation(eOperationView);
    m_pChildInfo->Create(5515, this);
    m_tabCtrl->AddPage(QStringLiteral("Info"), m_pChildInfo);
    m_pChildAdditionalInfo = new CChildAziendaAdditionalInfo2(this, GetDatabase());
    m_pChildAdditionalInfo->SetOperation(eOperationView);
    m_pChildAdditionalInfo->Create(5516, this);
    m_tabCtrl->AddPage(QStringLiteral("Info addizionali"), m_pChildAdditionalInfo);
    m_tabCtrl->ActivatePage(0);
    // The tab control must fit the larger page in each direction. With hints of 400 x 200 and 350
    // x 260 the common size is 400 x 260, so the minimum becomes 408 wide and 268 plus the height
    // of the tab bar high.
    const QSize pages = m_pChildInfo->sizeHint().expandedTo(m_pChildAdditionalInfo->sizeHint());
    m_tabCtrl->setMinimumSize(pages.width() + 8,
                              pages.height() + m_tabCtrl->GetTabBar()->sizeHint().height() + 8);
    m_pChildTree = new CChildTreeAzienda(this, GetDatabase());
    // Unlike the two pages above, the detail tree is opened for modification. The operation is set
    // before Create on all three panels.
    m_pChildTree->SetOperation(eOperationModify);
    m_pChildTree->Create(5538, this);
    AddChildDialogWithPlaceHolder(m_pChildTree, m_placeholder, false);
    m_pChildTree->show();
}

void CDlgSelezioneAzienda::DestroyPanels() {
    // The pages leave the tab control before they are deleted, so it holds no pointer to a dead
    // widget. The pointers are then cleared because OnTreeSelChanged and CreatePanels decide by
    // them.
    m_tabCtrl->DeleteAllItems();
    delete m_pChildInfo;
    m_pChildInfo = nullptr;
    delete m_pChildAdditionalInfo;
    m_pChildAdditionalInfo = nullptr;
    delete m_pChildTree;
    m_pChildTree = nullptr;
}

void CDlgSelezioneAzienda::ApplyClienteFornitore() {
    // Reads m_nClienteFornitore, so the member must be set first. With 1 the title is "Seleziona
    // un cliente" and the buttons read "INSERISCI CLIENTE" and "ELIMINA CLIENTE". The tree only
    // receives the new relation here; reloading it is left to the caller.
    const QString parola = Parola(m_nClienteFornitore);
    setWindowTitle(QStringLiteral("Seleziona un ") + parola);
    m_btnNuovo->setText(QStringLiteral("INSERISCI ") + parola.toUpper());
    m_btnElimina->setText(QStringLiteral("ELIMINA ") + parola.toUpper());
    m_Tree->SetClienteFornitore(m_nClienteFornitore);
}

void CDlgSelezioneAzienda::OnSelchangeClienteFornitore() {
    m_nClienteFornitore = PartnerTreeDialogs::Valore(m_comboClienteFornitore);
    ApplyClienteFornitore();
    // A search under the old filter would go on among partners the tree no longer shows.
    m_bSearched = false;
    m_Tree->ReloadItem(m_Tree->topLevelItem(0));
}

void CDlgSelezioneAzienda::OnSelchangeAgente() {
    m_lIdAgente = PartnerTreeDialogs::Valore(m_comboAgente);
    m_Tree->SetIdAgente(m_lIdAgente);
    m_bSearched = false;
    // Setting the agent is followed by a reload from the root, so that the nodes shown follow the
    // new filter. As with the relation, the running search is given up first.
    m_Tree->ReloadItem(m_Tree->topLevelItem(0));
}

void CDlgSelezioneAzienda::OnTreeSelChanged(QTreeWidgetItem* item) {
    // The root and other nodes that are not partners leave m_lId and the panels as they are, so
    // the panels go on showing the last partner selected.
    if (!item || m_Tree->GetItemType(item) != CAziendeTreeCtrl::TypeAzienda)
        return;
    m_lId = long(m_Tree->GetItemId(item));
    if (m_pChildTree) {
        // Each panel needs the id before Load, which otherwise would work with the previous
        // partner. The general data page takes the id as text, the other two as a number.
        m_pChildTree->SetAziendaID(m_lId);
        m_pChildTree->Load();
    }
    if (m_pChildInfo) {
        m_pChildInfo->SetIdAzienda(QString::number(m_lId));
        m_pChildInfo->Load();
    }
    if (m_pChildAdditionalInfo) {
        m_pChildAdditionalInfo->SetIdAzienda(m_lId);
        m_pChildAdditionalInfo->Load();
    }
}

void CDlgSelezioneAzienda::OnTreeDblClick(QTreeWidgetItem* item) {
    // On any other node a double click does not try to close the dialog.
    if (item && m_Tree->GetItemType(item) == CAziendeTreeCtrl::TypeAzienda)
        OnOK();
}

bool CDlgSelezioneAzienda::eventFilter(QObject* watched, QEvent* event) {
    // Enter in a search field searches, and goes no further.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && qobject_cast<QLineEdit*>(watched)) {
            CExceptionReport::Guarded(this, [this] { OnTrova(); })();
            // If the key went on to the dialog, it could press the default button and close the
            // dialog instead of searching.
            return true;
        }
    }
    return CDorvoDialog::eventFilter(watched, event);
}

void CDlgSelezioneAzienda::OnTrova() {
    if (!UpdateData(TRUE))
        return;
    const QString& info1 = m_paramInfo1.m_strValue;
    const QString& info2 = m_paramInfo2.m_strValue;
    if (m_strCodice.isEmpty() && m_strRagioneSocialeRicerca.isEmpty() && m_strPartitaIva.isEmpty() &&
        m_strCodiceFiscale.isEmpty() && info1.isEmpty() && info2.isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire un valore per almeno un campo di ricerca"), MB_ICONWARNING);
        m_editCodice->setFocus();
        return;
    }
    // A code is a number: one that is not (letters pasted in) finds nothing.
    long id = -1;
    // An empty code is valid and leaves id at -1, so the search goes by the other fields. The text
    // is parsed only when there is one.
    const bool codiceValido = m_strCodice.isEmpty() || PartnerSearchText::ParseCode(m_strCodice, id);
    // Compares all six fields with those of the last search. Pressing the button twice with fiscal
    // code "ABC" searches first and then moves to the next hit; adding a company name in between
    // starts again from the top.
    const bool changed =
        !m_bSearched || m_strCodice != m_strLastCodice ||
        m_strRagioneSocialeRicerca != m_strLastRagioneSociale || m_strPartitaIva != m_strLastPartitaIva ||
        m_strCodiceFiscale != m_strLastCodiceFiscale || info1 != m_strLastInfo1 || info2 != m_strLastInfo2;
    bool found = false;
    if (changed) {
        // The criteria are remembered before the outcome is known, so a search without a hit also
        // counts as done. Pressing again with the same fields continues it and does not repeat it.
        m_bSearched = true;
        m_strLastCodice = m_strCodice;
        m_strLastRagioneSociale = m_strRagioneSocialeRicerca;
        m_strLastPartitaIva = m_strPartitaIva;
        m_strLastCodiceFiscale = m_strCodiceFiscale;
        m_strLastInfo1 = info1;
        m_strLastInfo2 = info2;
        if (codiceValido) {
            // All the criteria are handed over, the empty ones too, so that nothing from an
            // earlier search stays in the tree.
            m_Tree->SetId(id);
            m_Tree->SetRagioneSociale(m_strRagioneSocialeRicerca);
            m_Tree->SetPartitaIva(m_strPartitaIva);
            m_Tree->SetCodiceFiscale(m_strCodiceFiscale);
            m_Tree->SetInfo1(info1);
            m_Tree->SetInfo2(info2);
            found = m_Tree->Search();
        } else {
            // An invalid code ends the search that was running. Pressing again with the same text
            // skips both branches, and the message below appears again.
            m_Tree->SearchStop();
        }
    } else if (codiceValido) {
        found = m_Tree->SearchNext();
    }
    // The same message covers a search without hits, the end of the hits and an invalid code.
    if (!found)
        AfxMessageBox(QStringLiteral("Ricerca terminata"), MB_ICONWARNING);
}

void CDlgSelezioneAzienda::OnCancella() {
    m_strCodice.clear();
    m_strRagioneSocialeRicerca.clear();
    m_strPartitaIva.clear();
    m_strCodiceFiscale.clear();
    m_Tree->SearchStop();
    // The next "Trova" starts afresh: the stopped search has no criteria left to go on with.
    m_bSearched = false;
    UpdateData(FALSE);
}

void CDlgSelezioneAzienda::OnNuovoSoggetto() {
    const long id = CPartnerEditorHost::Insert(this, m_nClienteFornitore);
    // Zero or a negative result adds nothing. A new partner is put into the tree by its id,
    // without reloading the whole tree.
    if (id > 0)
        m_Tree->InsertAzienda(static_cast<unsigned int>(id));
}

void CDlgSelezioneAzienda::OnEliminaSoggetto() {
    CDlgEliminaAzienda::EliminaAziendaSelezionata(this, GetDatabase(), m_Tree, CAziendeTreeCtrl::TypeAzienda);
}

bool CDlgSelezioneAzienda::OnEventOK() {
    // The selected node is read again because m_lId may still hold a partner selected earlier,
    // while the selection has since moved to a node that is not a partner.
    HTREEITEM item = m_Tree->GetSelectedItem();
    if (item && m_Tree->GetItemType(item) == CAziendeTreeCtrl::TypeAzienda) {
        m_lId = long(m_Tree->GetItemId(item));
        m_strRagioneSociale = item->text(0);
        return true;
    }
    // The message quotes the caption the cancel button really has. For customers it reads, with
    // the usual caption, "Selezionare un cliente o cliccare su Annulla".
    const QString annulla = m_btnCancel ? m_btnCancel->text() : QStringLiteral("Annulla");
    AfxMessageBox(
        QStringLiteral("Selezionare un %1 o cliccare su %2").arg(Parola(m_nClienteFornitore), annulla),
        MB_ICONINFORMATION);
    return false;
}

bool CDlgSelezioneAzienda::OnEventCancel() {
    // Nothing chosen: the partner last selected in the tree is not the caller's answer.
    m_lId = -1;
    m_strRagioneSociale.clear();
    return true;
}
