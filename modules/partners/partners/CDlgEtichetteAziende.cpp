/*
 * Lets the user choose the partner sites to print labels for. The kind, geography and sector
 * choices are held in members that the controls only display. Filtro turns them into a condition
 * with bound values, and OnAggiorna reads the matching sites into the list; changing a choice
 * leaves the rows alone until then. On OK the ids of the ticked rows are collected for the caller.
 */
#include "partners/partners/CDlgEtichetteAziende.h"

#include "controls/CExtComboBox.h"
#include "core/CSedeCompletaEtichetteSet.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "partners/partners/EtichetteAziendeUi.h"
#include "partners/partners/PartnerFormUi.h"
#include "partners/tables/CDlgSelezioneSettoreSottosettore.h"
#include "partners/tables/CDlgSelezioneZonaPostale.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CWaitCursor.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgEtichetteAziende, CDorvoDialog)

CDlgEtichetteAziende::CDlgEtichetteAziende(QWidget* parent, CDatabase* database)
    : CDorvoDialog(QStringLiteral("Selezione indirizzi per etichette aziende"), parent, database),
      m_List(false, false, false, true, false, true, true, this), m_beanTipoSoggetto(database) {
    setWindowTitle(QStringLiteral("Selezione indirizzi per etichette aziende"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_comboTipoSoggetto = new CExtComboBox(this);
    form->addRow(QStringLiteral("Tipo soggetto"), m_comboTipoSoggetto);

    // Filtro works from m_nTipoGeografia and m_lIdGeografia, not from this text, so a new choice
    // has to go through SetGeografia.
    auto* geografia = new QHBoxLayout;
    m_editGeografia = FormFields::NewEdit(this, 0, false, true);
    m_btnGeografia = PartnerFormUi::NewSmallButton(QStringLiteral("..."), this);
    m_btnCancellaGeografia = PartnerFormUi::NewSmallButton(QStringLiteral("X"), this);
    geografia->addWidget(m_editGeografia, 1);
    geografia->addWidget(m_btnGeografia);
    geografia->addWidget(m_btnCancellaGeografia);
    form->addRow(QStringLiteral("Regione / provincia / zona postale"), geografia);

    auto* settore = new QHBoxLayout;
    m_editSettore = FormFields::NewEdit(this, 0, false, true);
    m_editSottosettore = FormFields::NewEdit(this, 0, false, true);
    m_btnSettore = PartnerFormUi::NewSmallButton(QStringLiteral("..."), this);
    m_btnCancellaSettore = PartnerFormUi::NewSmallButton(QStringLiteral("X"), this);
    settore->addWidget(m_editSettore, 1);
    settore->addWidget(m_editSottosettore, 1);
    settore->addWidget(m_btnSettore);
    settore->addWidget(m_btnCancellaSettore);
    form->addRow(QStringLiteral("Settore / sottosettore"), settore);
    layout->addLayout(form);

    auto* commands = new QHBoxLayout;
    m_btnAggiorna = new QPushButton(QStringLiteral("Aggiorna"), this);
    m_btnSelezionaTutti = new QPushButton(QStringLiteral("Seleziona tutti"), this);
    m_btnDeselezionaTutti = new QPushButton(QStringLiteral("Deseleziona tutti"), this);
    commands->addWidget(m_btnAggiorna);
    commands->addWidget(m_btnSelezionaTutti);
    commands->addWidget(m_btnDeselezionaTutti);
    commands->addStretch();
    layout->addLayout(commands);
    // The check boxes are what OnSelezionaTutti sets and OnEventOK reads; the OR keeps the styles
    // the list already has.
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES);
    m_List.SetOwner(this);
    // The list is a member, not a heap child: it is destroyed with the dialog's members, before Qt
    // deletes the remaining children, so it must not be deleted by hand.
    layout->addWidget(&m_List, 1);
    ButtonRows::AddOkCancel(this, layout);
    resize(760, 560);

    connect(m_btnAggiorna, &QPushButton::clicked, this, [this] { OnAggiorna(); });
    connect(m_btnSelezionaTutti, &QPushButton::clicked, this, [this] { OnSelezionaTutti(true); });
    connect(m_btnDeselezionaTutti, &QPushButton::clicked, this, [this] { OnSelezionaTutti(false); });
    connect(m_btnGeografia, &QPushButton::clicked, this, [this] { OnGeografia(); });
    connect(m_btnCancellaGeografia, &QPushButton::clicked, this, [this] { SetGeografia(-1, -1, QString()); });
    connect(m_btnSettore, &QPushButton::clicked, this, [this] { OnSettore(); });
    connect(m_btnCancellaSettore, &QPushButton::clicked, this,
            [this] { SetSettore(-1, QString(), QString()); });
    // Keeps the bean in step with the combo, because Filtro takes the kind from the bean.
    connect(m_comboTipoSoggetto, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { m_beanTipoSoggetto.Memorizza(); });
}

CDlgEtichetteAziende::~CDlgEtichetteAziende() = default;

void CDlgEtichetteAziende::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboTipoSoggetto, m_beanTipoSoggetto);
}

void CDlgEtichetteAziende::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(m_List, eColRagioneSociale, QStringLiteral("Ragione sociale"), 260,
                                          LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, eColIndirizzo, QStringLiteral("Indirizzo"), 400,
                                          LVCFMT_LEFT, T::eText, T::eEditCombo);
}

// Prepares the columns and the kind combo; no site is read here. The order matters: the bean gets
// its database before Carica, and the exchange attaches the combo before an item is selected.
bool CDlgEtichetteAziende::OnEventPreLoad() {
    OnEventInsertColumns();
    m_beanTipoSoggetto.SetDatabase(GetDatabase());
    // The combo is attached by the first exchange; its first item is "*** Tutti ***".
    CDataExchange::Run(this, false, [this](CDataExchange* pDX) {
        DDX_BeanComboControl(pDX, m_comboTipoSoggetto, m_beanTipoSoggetto);
    });
    m_beanTipoSoggetto.Carica();
    m_beanTipoSoggetto.SetCurSel(0);
    // Called by hand because currentIndexChanged stays silent if the index is already 0, and the
    // filter must start from the item shown.
    m_beanTipoSoggetto.Memorizza();
    return true;
}

// A kind outside 2 to 4 clears kind, id and name together, so no stale id is left for Filtro. For
// example, kind 3 with id 12 is stored as province 12, while kind 5 with id 12 is stored as -1, -1
// and an empty name.
void CDlgEtichetteAziende::SetGeografia(int tipo, long id, const QString& nome) {
    const bool valida = tipo >= 2 && tipo <= 4;
    m_nTipoGeografia = valida ? tipo : -1;
    m_lIdGeografia = valida ? id : -1;
    m_strGeografia = valida ? nome : QString();
    m_editGeografia->setText(m_strGeografia);
}

// The names decide what the id means: with a subsector name it is a subsector id, with only a
// sector name a sector id, and with both empty Filtro ignores it.
void CDlgEtichetteAziende::SetSettore(long id, const QString& settore, const QString& sottosettore) {
    m_lIdSettore = id;
    m_strSettore = settore;
    m_strSottosettore = sottosettore;
    m_editSettore->setText(settore);
    m_editSottosettore->setText(sottosettore);
}

void CDlgEtichetteAziende::OnGeografia() {
    CDlgSelezioneZonaPostale dialog(this, GetDatabase());
    dialog.SetSelezioneGeografica(1);
    dialog.SetItemSortString(QStringLiteral("NOME"));
    // Leaving the picker without OK keeps the earlier choice.
    if (dialog.DoModal() != IDOK)
        return;
    SetGeografia(dialog.GetTipoSelezione(), dialog.GetId(), dialog.GetNomeZonaPostale());
}

void CDlgEtichetteAziende::OnSettore() {
    CDlgSelezioneSettoreSottosettore dialog(this, GetDatabase());
    dialog.SetSelezioneSettore(1);
    if (dialog.DoModal() != IDOK)
        return;
    SetSettore(dialog.GetId(), dialog.GetNomeSettore(), dialog.GetNomeSottosettore());
}

// Adds each value together with its "?", because the values are bound by position. Kind 1,
// province 12 and subsector 7 give "(F_PRIMARIA = 1) AND (F_TIPO_RAPPORTO = ?) AND (IDPROVINCIA =
// ?) AND (IDSOTTOSETTORE = ?)" with 1, 12, 7. Without choices only the first condition remains and
// valori is empty.
QString CDlgEtichetteAziende::Filtro(QVariantList& valori) const {
    valori.clear();
    QString filtro = QStringLiteral("(F_PRIMARIA = 1)");
    const long tipo = m_beanTipoSoggetto.GetID();
    // A negative id means no restriction by kind; 0 does filter.
    if (tipo >= 0) {
        filtro += QStringLiteral(" AND (F_TIPO_RAPPORTO = ?)");
        valori << qlonglong(tipo);
    }
    // Indexed by kind minus 2, so the order must follow the kind numbers: kind 4 gives entry 2,
    // IDZONAPOSTALE. A column name cannot be a bound value, hence this fixed table.
    static const char* const geografia[] = {"IDREGIONE", "IDPROVINCIA", "IDZONAPOSTALE"};
    if (m_nTipoGeografia >= 2 && m_nTipoGeografia <= 4) {
        filtro += QStringLiteral(" AND (%1 = ?)").arg(QLatin1String(geografia[m_nTipoGeografia - 2]));
        valori << qlonglong(m_lIdGeografia);
    }
    // The subsector is tested first because its choice can carry the sector name too; the other
    // order would compare a subsector id with IDSETTORE.
    if (!m_strSottosettore.isEmpty()) {
        filtro += QStringLiteral(" AND (IDSOTTOSETTORE = ?)");
        valori << qlonglong(m_lIdSettore);
    } else if (!m_strSettore.isEmpty()) {
        filtro += QStringLiteral(" AND (IDSETTORE = ?)");
        valori << qlonglong(m_lIdSettore);
    }
    return filtro;
}

void CDlgEtichetteAziende::GestisciElementoLista(int row, const CSedeCompletaEtichetteSet& set, bool insert) {
    if (insert)
        row = m_List.InsertItem(row, set.m_RAGIONESOCIALE);
    EtichetteAziendeUi::MostraSede(m_List, row, eColRagioneSociale, eColIndirizzo, set, set.m_ID);
}

// The old rows are discarded, and with them their ticks. After a database error the rows read up
// to then stay in the list.
void CDlgEtichetteAziende::OnAggiorna() {
    CWaitCursor wait;
    m_List.SetRedraw(false);
    m_List.DeleteAllItems();
    try {
        CSedeCompletaEtichetteSet set(GetDatabase());
        QVariantList valori;
        set.m_strFilter = Filtro(valori);
        set.setFilterParams(valori);
        set.m_strSort = QStringLiteral("RAGIONESOCIALE");
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !set.IsEOF(); set.MoveNext())
            GestisciElementoLista(m_List.GetItemCount(), set, true);
        set.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    // Reached after a caught database error too; otherwise the list would stay without redrawing.
    m_List.SetRedraw(true);
}

void CDlgEtichetteAziende::OnSelezionaTutti(bool check) {
    for (int row = 0; row < m_List.GetItemCount(); ++row)
        m_List.SetCheck(row, check ? 1 : 0);
}

int CDlgEtichetteAziende::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    return EtichetteAziendeUi::IniziaModificaIndirizzo(this, GetDatabase(), m_List, info, eColRagioneSociale,
                                                       eColIndirizzo);
}

// Gives 1 only for a text in the address column. A null pszText, the Windows sign of a cancelled
// edit, gives 0, as does another column.
int CDlgEtichetteAziende::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    return info.item.pszText && info.item.iSubItem == eColIndirizzo ? 1 : 0;
}

bool CDlgEtichetteAziende::OnEventOK() {
    for (int row = 0; row < m_List.GetItemCount(); ++row) {
        // The id comes from the address cell's item data, so a site chosen in that cell is the one
        // handed over.
        if (m_List.GetCheck(row))
            m_arrCheckedId.append(m_List.GetItemData(row, eColIndirizzo));
    }
    return true;
}
