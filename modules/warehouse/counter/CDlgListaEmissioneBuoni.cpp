/*
 * Lists the voucher issue rules of one company and opens CDlgEmissioneBuono to add, change or view
 * one. m_lIdSocieta and m_lInCorso hold the current filter: the combo and the check box update
 * them, and OnEventLoad rebuilds the list from them. After an insert or a change Rileggi reads
 * back just the rule concerned; it and OnEventLoad both write rows through Scrivi. The item data
 * of column 0 holds the key of the rule, which change, view and delete need to find it.
 */
#include "warehouse/counter/CDlgListaEmissioneBuoni.h"

#include "controls/CExtComboBox.h"
#include "controls/ListViewTypes.h"
#include "data/core/CLoggedUser.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include "data/warehouse/CDomainEmissioneBuono.h"
#include "warehouse/CEmissioneBuonoCompletaSet.h"
#include "warehouse/counter/CDlgEmissioneBuono.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaEmissioneBuoni, CDorvoListDialog)

namespace lista_emissioni_buoni {

QString Importo(const Decimal& value) {
    return value.ToStoredString();
}

// A null date gives an empty cell, which in the period columns means no limit on that side.
QString Data(const COleDateTime& value) {
    return value.GetStatus() == COleDateTime::valid ? value.Format(QStringLiteral("%d/%m/%Y")) : QString();
}

} // namespace lista_emissioni_buoni

CDlgListaEmissioneBuoni::CDlgListaEmissioneBuoni(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database), m_comboSocieta(new CExtComboBox(this)),
      m_checkInCorso(new QCheckBox(QStringLiteral("Solo emissioni buoni in corso"), this)), m_beanSocieta(database) {
    SetOperation(eOperationList);
    setWindowTitle(QStringLiteral("emissione buoni/emissioni buoni/un'"));
    CDialogItem::SetID(m_comboSocieta, IDC_LEB_SOCIETA);
    CDialogItem::SetID(m_checkInCorso, IDC_LEB_IN_CORSO);
    // Several rows can be selected for OnEventDelete; change and view work on the one row that
    // GetListSelectedItem returns.
    m_List.setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* layout = new QVBoxLayout(this);
    auto* filtri = new QFormLayout;
    filtri->addRow(QStringLiteral("Società"), m_comboSocieta);
    filtri->addRow(QString(), m_checkInCorso);
    layout->addLayout(filtri);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
    // Both signals come from user actions. Setting the combo or the box from code, as
    // OnEventPreLoad does, therefore does not reload the list.
    connect(m_comboSocieta, qOverload<int>(&QComboBox::activated), this, [this] { OnSelchangeSocieta(); });
    connect(m_checkInCorso, &QCheckBox::clicked, this, [this] { OnInCorso(); });
}

CDlgListaEmissioneBuoni::~CDlgListaEmissioneBuoni() = default;

void CDlgListaEmissioneBuoni::DoDataExchange(CDataExchange* pDX) {
    CDorvoListDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, m_beanSocieta);
    if (pDX->m_bSaveAndValidate)
        m_lInCorso = m_checkInCorso->isChecked() ? 1 : 0;
    else
        m_checkInCorso->setChecked(m_lInCorso != 0);
}

// Scrivi addresses these columns by number and colours ten of them, so a column added or moved
// here has to be changed there too.
void CDlgListaEmissioneBuoni::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Riga 1"), 200, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Riga 2"), 200, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, 2, QStringLiteral("Riga 3"), 200, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, 3, QStringLiteral("Tipo"), 80, LVCFMT_CENTER, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, 4, QStringLiteral("Sconto buono"), 100, LVCFMT_RIGHT, 4);
    CDorvoListWindowSupport::InsertColumn(m_List, 5, QStringLiteral("Valore buono"), 100, LVCFMT_RIGHT, 4);
    CDorvoListWindowSupport::InsertColumn(m_List, 6, QStringLiteral("Soglia importo"), 100, LVCFMT_RIGHT, 4);
    CDorvoListWindowSupport::InsertColumn(m_List, 7, QStringLiteral("Importo max"), 100, LVCFMT_RIGHT, 4);
    CDorvoListWindowSupport::InsertColumn(m_List, 8, QStringLiteral("Data inizio"), 80, LVCFMT_CENTER, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, 9, QStringLiteral("Data fine"), 80, LVCFMT_CENTER, 1);
}

// The order matters: the exchange ties the combo to the bean, Carica reads the companies, and then
// the company of the logged user can be selected. If the read fails the user is told, and
// m_lIdSocieta is still set, so the rules can be listed.
void CDlgListaEmissioneBuoni::OnEventPreLoad() {
    m_comboSocieta->setEnabled(true);
    CDataExchange::Run(this, false, [this](CDataExchange* pDX) { DDX_BeanComboControl(pDX, m_comboSocieta, m_beanSocieta); });
    try {
        m_beanSocieta.Carica();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    m_lIdSocieta = CLoggedUser::Current().GetIDSOCIETA();
    m_beanSocieta.SetID(m_lIdSocieta);
    m_beanSocieta.Seleziona();
    m_checkInCorso->setChecked(m_lInCorso != 0);
}

// With insert a new row is created at the given index, otherwise the existing one is overwritten.
// The remaining cells are written the same way in both cases.
void CDlgListaEmissioneBuoni::Scrivi(int row, const CDomainEmissioneBuono& regola, bool insert) {
    using namespace lista_emissioni_buoni;
    if (insert)
        m_List.InsertItem(row, regola.Get_TESTO1());
    else
        m_List.SetItemText(row, 0, regola.Get_TESTO1());
    m_List.SetItemData(row, 0, DWORD(regola.Get_ID()));
    m_List.SetItemText(row, 1, regola.Get_TESTO2());
    m_List.SetItemText(row, 2, regola.Get_TESTO3());
    m_List.SetItemText(row, 3, regola.GetStrTipoBuonoSconto());
    m_List.SetItemText(row, 4, Importo(regola.Get_SCONTO()));
    m_List.SetItemText(row, 5, Importo(regola.Get_IMPORTO()));
    m_List.SetItemText(row, 6, Importo(regola.Get_IMPORTO_SOGLIA()));
    m_List.SetItemText(row, 7, Importo(regola.Get_IMPORTO_MASSIMO()));
    m_List.SetItemText(row, 8, Data(regola.Get_DATA_INIZIO()));
    m_List.SetItemText(row, 9, Data(regola.Get_DATA_FINE()));
    // CLR_NONE is written too, so a row that was green loses its colour when the changed rule no
    // longer runs.
    const COLORREF colore = regola.IsInCorso() ? kVerdeInCorso : CLR_NONE;
    for (int column = 0; column < 10; ++column)
        m_List.SetItemBkColor(row, column, colore);
}

void CDlgListaEmissioneBuoni::OnEventLoad() {
    CWaitCursor wait;
    m_List.DeleteAllItems();
    try {
        CEmissioneBuonoCompletaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("(SOCIETA_ID = ?)");
        QVariantList valori{qlonglong(m_lIdSocieta)};
        if (m_lInCorso) {
            const QDate oggi = CClock::Now().date();
            rs.m_strFilter += QStringLiteral(" AND ((DATA_INIZIO IS NULL) OR (DATA_INIZIO < ?)) AND "
                                             "((DATA_FINE IS NULL) OR (DATA_FINE >= ?))");
            // The values follow the order of the question marks. On 10 March they are 11 March
            // 00:00 and 10 March 00:00: a rule starting on the 10th at any hour is found, and so
            // is one ending on the 10th at midnight.
            valori << QDateTime(oggi.addDays(1), QTime(0, 0)) << QDateTime(oggi, QTime(0, 0));
        }
        rs.setFilterParams(valori);
        rs.m_strSort = QStringLiteral("ID");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CDomainEmissioneBuono regola(GetDatabase());
            regola.FromRecordset(rs);
            // The query compares whole days; IsInCorso has the last word, as it does in Rileggi
            // and for the colour in Scrivi.
            if (m_lInCorso && !regola.IsInCorso())
                continue;
            Scrivi(m_List.GetItemCount(), regola, true);
        }
        rs.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    m_List.SortColumn(0, 1, TRUE);
}

// The activated signal also fires when the same company is picked again, so the old key is
// compared first to spare a needless reload.
void CDlgListaEmissioneBuoni::OnSelchangeSocieta() {
    const long prima = m_lIdSocieta;
    m_beanSocieta.Memorizza();
    m_lIdSocieta = m_beanSocieta.GetID();
    if (m_lIdSocieta != prima)
        OnEventLoad();
}

void CDlgListaEmissioneBuoni::OnInCorso() {
    // Stored before the reload, because OnEventLoad looks at m_lInCorso and not at the check box.
    m_lInCorso = m_checkInCorso->isChecked() ? 1 : 0;
    OnEventLoad();
}

// Reads one rule from the database again and shows it. True means that the row is there with fresh
// data. False means that the rule was not found, could not be read or is hidden by the filter; in
// the first two cases the list is left as it was.
bool CDlgListaEmissioneBuoni::Rileggi(int row, long id, bool insert) {
    CDomainEmissioneBuono regola(GetDatabase());
    regola.Set_ID(id);
    regola.Set_SOCIETA_ID(m_lIdSocieta);
    try {
        if (!regola.DB_Load())
            return false;
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    // a rule the filter hides gets no row, and a changed one that no longer runs leaves its row
    if (m_lInCorso && !regola.IsInCorso()) {
        if (!insert)
            m_List.DeleteItem(row);
        return false;
    }
    Scrivi(row, regola, insert);
    return true;
}

// The range test covers a row that does not exist, such as row 0 of an empty list.
void CDlgListaEmissioneBuoni::SelezionaSolo(int row) {
    if (row < 0 || row >= m_List.GetItemCount())
        return;
    m_List.UnselectAllItems();
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

void CDlgListaEmissioneBuoni::OnEventNew() {
    CDlgEmissioneBuono dlg(this, GetDatabase());
    dlg.SetOperation(eOperationInsert);
    dlg.SetIdSocieta(m_lIdSocieta);
    if (dlg.DoModal() != IDOK)
        return;
    // The key is taken from the dialog after IDOK, as a new rule has none before it is saved. The
    // new row goes to the top.
    Rileggi(0, dlg.GetId(), true);
    SelezionaSolo(0);
}

void CDlgListaEmissioneBuoni::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgEmissioneBuono dlg(this, GetDatabase());
    dlg.SetOperation(eOperationModify);
    dlg.SetId(long(m_List.GetItemData(row, 0)));
    dlg.SetIdSocieta(m_lIdSocieta);
    if (dlg.DoModal() != IDOK)
        return;
    // When the filter has removed the row, this index belongs to the next rule or to none, so
    // nothing is selected.
    if (Rileggi(row, dlg.GetId(), false))
        SelezionaSolo(row);
}

void CDlgListaEmissioneBuoni::OnEventView() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgEmissioneBuono dlg(this, GetDatabase());
    dlg.SetOperation(eOperationView);
    dlg.SetId(long(m_List.GetItemData(row, 0)));
    dlg.SetIdSocieta(m_lIdSocieta);
    // Nothing can have changed in a view, so the row is not read again.
    if (dlg.DoModal() == IDOK)
        SelezionaSolo(row);
}

void CDlgListaEmissioneBuoni::OnEventDelete() {
    if (m_List.GetSelectedCount() < 1)
        return;
    if (AfxMessageBox(QStringLiteral("Eliminare le emissioni buoni selezionate?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // The index advances only when a row stays. With rows 1 and 2 selected, deleting 1 moves 2
    // into its place, and the next pass tests index 1 again.
    for (int row = 0; row < m_List.GetItemCount();) {
        if (!m_List.IsItemSelected(row)) {
            ++row;
            continue;
        }
        CDomainEmissioneBuono regola(GetDatabase());
        regola.Set_ID(long(m_List.GetItemData(row, 0)));
        regola.Set_SOCIETA_ID(m_lIdSocieta);
        // Each rule is loaded before it is deleted, to tell one that is already gone from a failed
        // deletion. A missing rule is reported and its row removed.
        bool caricata = false;
        try {
            caricata = regola.DB_Load();
        } catch (const CDBException& e) {
            CMessageBoxUtility::AfxMessageBox(this, e);
            // Moving on is needed here: the row is still selected, and staying on it would repeat
            // the same error without end.
            ++row;
            continue;
        }
        if (!caricata) {
            AfxMessageBox(QStringLiteral("L'emissione buoni selezionata è già stata eliminata."), MB_ICONINFORMATION);
            m_List.DeleteItem(row);
            continue;
        }
        bool eliminata = false;
        try {
            eliminata = regola.DB_Delete();
        } catch (const CDBException& e) {
            CMessageBoxUtility::AfxMessageBox(this, e);
        }
        // A rule that could not be deleted keeps its row, and the loop goes on with the next one.
        if (eliminata)
            m_List.DeleteItem(row);
        else
            ++row;
    }
}
