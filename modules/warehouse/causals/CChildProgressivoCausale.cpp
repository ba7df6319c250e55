/*
 * Edits the list of numbering counters linked to a causal for one company and the current year.
 * Loading reads the links into the list control, which then serves as the working copy: adding and
 * removing change only its rows. Saving writes the rows back, with an update first deleting the
 * old links. The causal, company and module ids must be set before the steps that use them. A
 * separate check builds the warning for a causal left without a counter.
 */
#include "warehouse/causals/CChildProgressivoCausale.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "warehouse/causals/CDlgListaProgressivo.h"
#include "warehouse/causals/ProgressivoCausale.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CChildProgressivoCausale, CDorvoChildDialog)

CChildProgressivoCausale::CChildProgressivoCausale(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database),
      m_lIdSocieta(CApplicationAdministrator::GetInstance()->GetUser()->GetIDSOCIETA()) {
    // The company fields only display what MostraSocieta finds for m_lIdSocieta, which starts as
    // the logged-in user's company and can be replaced with SetIdSocieta before loading.
    m_editNome = FormFields::NewEdit(this, 0, false, true);
    m_editRagioneSociale = FormFields::NewEdit(this, 0, false, true);
    m_List = new CDorvoListCtrl(this);
    m_List->setSelectionMode(QAbstractItemView::SingleSelection);
    m_btnNuovo = new QPushButton(QStringLiteral("Nuovo"), this);
    m_btnElimina = new QPushButton(QStringLiteral("Elimina"), this);
    for (QPushButton* b : {m_btnNuovo, m_btnElimina})
        b->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    auto* societa = new QHBoxLayout;
    societa->addWidget(m_editNome);
    societa->addWidget(m_editRagioneSociale, 1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Società"), societa);
    layout->addLayout(form);
    layout->addWidget(m_List, 1);
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(m_btnNuovo);
    comandi->addWidget(m_btnElimina);
    comandi->addStretch(1);
    layout->addLayout(comandi);
    connect(m_btnNuovo, &QPushButton::clicked, this, CExceptionReport::Guarded(this, [this] { OnNuovo(); }));
    connect(m_btnElimina, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnElimina(); }));
}

CChildProgressivoCausale::~CChildProgressivoCausale() = default;

// The year is taken after conversion to local time, which matters around New Year: 23:30 UTC on 31
// December is already 00:30 on 1 January at UTC+1, so the new year is returned. It is computed at
// each call and not stored.
int CChildProgressivoCausale::AnnoCorrente() {
    return CClock::Now().toLocalTime().date().year();
}

// The column positions are shared knowledge: OnEventLoad and AggiungiProgressivo fill columns 0 to
// 3 in this order, and column 0 is the code that the duplicate test and the saving read back.
bool CChildProgressivoCausale::OnEventPreLoad() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_List, 0, QStringLiteral("Codice"), 80, LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, 1, QStringLiteral("Serie"), 80, LVCFMT_CENTER, T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, 2, QStringLiteral("Numero"), 60, LVCFMT_RIGHT,
                                          T::eInteger);
    CDorvoListWindowSupport::InsertColumn(*m_List, 3, QStringLiteral("Azz. fine anno"), 100, LVCFMT_CENTER,
                                          T::eText);
    // In view mode the list can be read but not changed, so both commands are disabled.
    if (GetOperation() == eOperationView) {
        m_btnNuovo->setEnabled(false);
        m_btnElimina->setEnabled(false);
    }
    return true;
}

// Empties the list first, so loading again does not double the rows. A company that cannot be
// shown or a database error returns false; after an error, rows already read stay in the list.
bool CChildProgressivoCausale::OnEventLoad() {
    m_List->DeleteAllItems();
    if (!ProgressivoCausale::MostraSocieta(this, GetDatabase(), m_lIdSocieta, m_editNome,
                                           m_editRagioneSociale))
        return false;
    try {
        CODBCRecordset rs(GetDatabase());
        // The values follow the order of the placeholders: causal, company, year.
        rs.setFilterParams({qlonglong(m_lIdCausale), qlonglong(m_lIdSocieta), AnnoCorrente()});
        rs.Open("SELECT ID_PROGRESSIVO, SERIE_PROG, NUMERO_PROG, RESET_NEW_YEAR FROM "
                "PROGRESSIVO_CAUSALE_COMPLETO "
                "WHERE (ID_CAUSALE = ?) AND (ID_SOCIETA = ?) AND (ANNO_PROG = ?) ORDER BY ID_PROGRESSIVO",
                CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int row = m_List->InsertItem(m_List->GetItemCount(), rs.GetString(0));
            m_List->SetItemText(row, 1, rs.GetString(1));
            m_List->SetItemText(row, 2, QString::number(rs.GetLong(2)));
            // Only a flag of exactly 1 shows "Si"; every other value shows "No".
            m_List->SetItemText(row, 3, rs.GetLong(3) == 1 ? QStringLiteral("Si") : QStringLiteral("No"));
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

// Refuses a code that the list already holds, whatever its series or number, because a link is
// identified by the code alone. The comparison is exact and case-sensitive. Returns true only when
// a row was added.
bool CChildProgressivoCausale::AggiungiProgressivo(const QString& codice, const QString& serie,
                                                   const QString& numero, bool azzera) {
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        if (m_List->GetItemText(row, 0) != codice)
            continue;
        AfxMessageBox(ProgressivoCausale::GiaAssociato(codice));
        return false;
    }
    // The new row takes index 0, so the following calls fill its other columns at row 0 and the
    // existing rows move down.
    m_List->InsertItem(0, codice);
    m_List->SetItemText(0, 1, serie);
    m_List->SetItemText(0, 2, numero);
    m_List->SetItemText(0, 3, azzera ? QStringLiteral("Si") : QStringLiteral("No"));
    return true;
}

// The choice changes only the list control; nothing reaches the database until the causal is
// saved. Cancelling or returning an empty code leaves the list as it was, and a duplicate is
// reported by AggiungiProgressivo, whose result is not needed here.
void CChildProgressivoCausale::OnNuovo() {
    CDlgListaProgressivo list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    list.SetIdModulo(m_nIdModulo);
    // The counters of the company the links are written for.
    list.SetSocieta(m_lIdSocieta);
    if (list.DoModal() != IDOK || list.GetId().isEmpty())
        return;
    AggiungiProgressivo(list.GetId(), list.GetSerie(), list.GetNumero(), list.IsAzzeraFineAnno());
}

void CChildProgressivoCausale::OnElimina() {
    ProgressivoCausale::TogliSelezionato(this, *m_List,
                                         QStringLiteral("Selezionare prima un elemento dalla lista."));
}

// Writes one link per row, using only the code from column 0; series, number and reset flag belong
// to the counter and are just displayed. An empty list writes nothing.
void CChildProgressivoCausale::InserisciLegami() {
    for (int row = 0; row < m_List->GetItemCount(); ++row)
        ProgressivoCausale::Lega(GetDatabase(), m_List->GetItemText(row, 0), AnnoCorrente(), m_lIdCausale,
                                 m_lIdSocieta);
}

// Database errors pass to the causal dialog, whose transaction decides.
bool CChildProgressivoCausale::OnEventNew() {
    // m_lIdCausale must already hold the new causal's id, given through SetIdCausale, because it
    // starts at -1 and goes into each link.
    InserisciLegami();
    return true;
}

bool CChildProgressivoCausale::OnEventUpdate() {
    // The list is the full set of links, so the old ones are deleted before the rows are written.
    // With A and B stored and B and C listed, A disappears, B is written again and C is added. The
    // order matters: deleting afterwards would remove the new links too. An error between the two
    // steps must reach the caller's transaction, or the old links could be lost.
    GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM PROGRESSIVO_CAUSALE WHERE (ID_CAUSALE = ?) AND "
                                             "(ID_SOCIETA = ?) AND (ANNO_PROGRESSIVO = ?)"),
                              {qlonglong(m_lIdCausale), qlonglong(m_lIdSocieta), AnnoCorrente()});
    InserisciLegami();
    return true;
}

QString CChildProgressivoCausale::AvvisoSenzaProgressivo(const QString& descrizione) {
    // The counter sale numbers its receipts by workstation, and the system's own causals (the
    // register's unloading, the suspended receipt) are not numbered by a counter.
    CODBCRecordset set(GetDatabase());
    // Parameters are bound in the order the placeholders appear in the text: company and year
    // belong to the inner count, the causal to the outer WHERE at the end.
    set.addFilterParam(qlonglong(m_lIdSocieta));
    set.addFilterParam(AnnoCorrente());
    set.addFilterParam(qlonglong(m_lIdCausale));
    // Adds the two flags and the number of links into one value. COALESCE turns a null flag into
    // 0; otherwise a single null would make the whole sum null.
    set.Open("SELECT COALESCE(C.F_SISTEMA, 0) + COALESCE(C.F_VENDITA_BANCO, 0) + "
             "(SELECT COUNT(*) FROM PROGRESSIVO_CAUSALE P WHERE P.ID_CAUSALE = C.ID AND "
             "P.ID_SOCIETA = ? AND P.ANNO_PROGRESSIVO = ?) FROM CAUSALE C WHERE C.ID = ?",
             CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    // A sum of 0 is the only case that warns: flags 0 and 0 with no links. Two links give 2 and a
    // system causal without links gives 1, so neither warns. A causal that is not found gives no
    // warning either. Database errors are not caught here and go to the caller.
    const bool numerata = set.IsEOF() || set.GetLong(0) != 0;
    set.Close();
    if (numerata)
        return {};
    // The year in the message comes from AnnoCorrente, as does the one used for the count and for
    // writing the links.
    return QStringLiteral("ATTENZIONE!!!\nLa causale \"%1\" non ha un progressivo per l'anno %2:\n"
                          "i suoi documenti non potranno essere numerati finché non se ne associa uno\n"
                          "nella pagina \"Progressivi\" della causale.")
        .arg(descrizione)
        .arg(AnnoCorrente());
}
