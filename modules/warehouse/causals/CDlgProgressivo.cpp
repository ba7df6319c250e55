/*
 * Edits one counter, identified by code, company and year, together with the causals linked to it.
 * OnEventPreLoad prepares the columns, the series and the enabled state of the controls;
 * OnEventLoad then reads the counter and has RiempiLista fill the causal list. A causal added in
 * the form stays in that list until OnEventNew or OnEventUpdate calls Salva, which writes the
 * counter and its links in one transaction. m_causaliMostrate remembers which links were read from
 * the database, so that an update replaces exactly those and no others.
 */
#include "warehouse/causals/CDlgProgressivo.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/reftables/RefTableData.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "platform/widgets/CDataExchange.h"
#include "warehouse/causals/AppartenenzaModulo.h"
#include "warehouse/causals/CDlgListaCausale.h"
#include "warehouse/causals/CausaleUi.h"
#include "warehouse/causals/ProgressivoCausale.h"
#include "warehouse/combos/CausaleModulo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgProgressivo, CDorvoFormDialog)

CDlgProgressivo::CDlgProgressivo(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database),
      m_lIdSocieta(CApplicationAdministrator::GetInstance()->GetUser()->GetIDSOCIETA()),
      m_nAnno(CClock::Now().toLocalTime().date().year()) {
    setWindowTitle(QStringLiteral("progressivo"));
    // The table is registered under a fixed id, so only the first form to be built adds it and
    // later ones find it there.
    if (!CAcceleratorTable::Contains(IDR_ACCELERATORI))
        CAcceleratorTable::Register(IDR_ACCELERATORI, {{QKeySequence(Qt::Key_F2), ID_AGGIUNGI},
                                                       {QKeySequence(Qt::Key_F6), ID_ELIMINA}});
    m_editNome = FormFields::NewEdit(this, 0, false, true);
    m_editRagioneSociale = FormFields::NewEdit(this, 0, false, true);
    m_editCodice = FormFields::NewEdit(this, 6, false);
    m_comboSerie = new CExtComboBox(this);
    m_editNumero = FormFields::NewEdit(this, 10, false);
    m_chkAzzera = new QCheckBox(QStringLiteral("Azzera a fine anno"), this);
    m_List = new CDorvoListCtrl(this);
    m_List->SetOwner(this);
    m_List->setSelectionMode(QAbstractItemView::SingleSelection);
    m_btnAggiungi = new QPushButton(QStringLiteral("Aggiungi [F2]"), this);
    m_btnElimina = new QPushButton(QStringLiteral("Elimina [F6]"), this);
    // Push buttons in a Qt dialog are auto-default unless told otherwise; left so, Enter could
    // press one of these instead of confirming the form.
    for (QPushButton* b : {m_btnAggiungi, m_btnElimina})
        b->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    auto* societa = new QHBoxLayout;
    societa->addWidget(m_editNome);
    societa->addWidget(m_editRagioneSociale, 1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Società"), societa);
    form->addRow(QStringLiteral("Codice"), m_editCodice);
    form->addRow(QStringLiteral("Serie"), m_comboSerie);
    form->addRow(QStringLiteral("Prossimo numero"), m_editNumero);
    form->addRow(QString(), m_chkAzzera);
    layout->addLayout(form);
    layout->addWidget(m_List, 1);
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(m_btnAggiungi);
    comandi->addWidget(m_btnElimina);
    comandi->addStretch(1);
    layout->addLayout(comandi);
    ButtonRows::AddOkCancel(this, layout);
    connect(m_btnAggiungi, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnProgressivoCausaleNuovo(); }));
    connect(m_btnElimina, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnProgressivoCausaleElimina(); }));
}

CDlgProgressivo::~CDlgProgressivo() = default;

// Each check follows the exchange of its own field, because a failed check refers to the control
// exchanged last. The code takes at most 6 characters and the number must lie between 1 and
// 1000000000, which still fits a 32-bit long. The series is not exchanged here: ScriviProgressivo
// reads it from the combo.
void CDlgProgressivo::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editCodice, m_strId);
    DDV_MaxChars(pDX, m_strId, 6);
    DDX_Text(pDX, m_editNumero, m_lNumero);
    DDV_MinMaxLong(pDX, m_lNumero, 1, 1000000000);
    DDX_Check(pDX, m_chkAzzera, m_nAzzera);
}

// F2 and F6 go through the buttons, so they share their guarded handlers and do nothing while a
// button is disabled, as in view operation. The command counts as handled even then and is not
// passed to the base class.
BOOL CDlgProgressivo::OnCommand(UINT id) {
    if (id == ID_AGGIUNGI || id == ID_ELIMINA) {
        QPushButton* button = id == ID_AGGIUNGI ? m_btnAggiungi : m_btnElimina;
        if (button->isEnabled())
            button->click();
        return TRUE;
    }
    return CDorvoFormDialog::OnCommand(id);
}

void CDlgProgressivo::InserisciColonne() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_List, 0, QStringLiteral("Causale"), 200, LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, 1, QStringLiteral("Tipo di documento"), 200, LVCFMT_LEFT,
                                          T::eText);
}

// The first entry is a single blank, meaning no series, followed by A to Z; so A has index 1 and B
// index 2. OnEventLoad and ScriviProgressivo both rely on the blank being one space and not an
// empty text.
void CDlgProgressivo::InizializzaCbSerie() {
    m_comboSerie->ResetContent();
    m_comboSerie->AddString(QStringLiteral(" "));
    for (char c = 'A'; c <= 'Z'; ++c)
        m_comboSerie->AddString(QString(QLatin1Char(c)));
    m_comboSerie->SetCurSel(0);
}

void CDlgProgressivo::CaricaSocieta() {
    if (m_lIdSocieta < 0)
        return;
    ProgressivoCausale::MostraSocieta(this, GetDatabase(), m_lIdSocieta, m_editNome, m_editRagioneSociale);
}

bool CDlgProgressivo::OnEventPreLoad() {
    // The columns must exist before OnEventLoad puts rows and cell texts into the list.
    InserisciColonne();
    InizializzaCbSerie();
    CaricaSocieta();
    if (GetOperation() == eOperationModify) {
        // The code is part of the key in the WHERE of the update, so an edited code would no
        // longer find the record being modified.
        m_editCodice->setReadOnly(true);
        m_editCodice->setFocusPolicy(Qt::NoFocus);
    } else if (GetOperation() == eOperationView) {
        m_btnAggiungi->setEnabled(false);
        m_btnElimina->setEnabled(false);
    }
    LoadAcceleratorsA(IDR_ACCELERATORI);
    ApplicaColori();
    return true;
}

// Marks the mandatory fields: the number alone in modify operation, code and series as well for a
// new counter, and none in view operation, where nothing is entered.
void CDlgProgressivo::ApplicaColori() {
    if (GetOperation() == eOperationView)
        return;
    CausaleUi::Colora(m_editNumero, CausaleUi::ObbligatorioEdit());
    if (GetOperation() != eOperationModify) {
        CausaleUi::Colora(m_editCodice, CausaleUi::ObbligatorioEdit());
        CausaleUi::Colora(m_comboSerie, CausaleUi::ObbligatorioSelez());
    }
}

// Finding no record is normal for a new counter, which keeps its starting values. In modify or
// view operation it makes the load fail.
bool CDlgProgressivo::OnEventLoad() {
    try {
        CODBCRecordset rs(GetDatabase());
        rs.setFilterParams({m_strId, qlonglong(m_lIdSocieta), m_nAnno});
        rs.Open("SELECT SERIE, NUMERO, RESET_NEW_YEAR FROM PROGRESSIVO WHERE ( ID = ? ) AND ( ID_SOCIETA = ? "
                ") AND "
                "( ANNO = ? )",
                CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        if (!rs.IsEOF()) {
            // Trimming makes padded and blank values comparable with the combo entries: "B "
            // becomes "B" and selects index 2, while " " becomes empty and is searched as the
            // blank entry.
            const QString serie = rs.GetString(0).trimmed();
            const int index =
                m_comboSerie->FindStringExact(-1, serie.isEmpty() ? QStringLiteral(" ") : serie);
            // A stored series that is not among the entries falls back to the blank one.
            m_comboSerie->SetCurSel(index < 0 ? 0 : index);
            // A NULL number becomes 1, the lowest value that DoDataExchange accepts.
            m_lNumero = rs.Field(1).IsNull() ? 1 : rs.GetLong(1);
            m_nAzzera = rs.Field(2).IsNull() ? 0 : int(rs.GetLong(2));
        } else if (GetOperation() == eOperationModify || GetOperation() == eOperationView) {
            // Deleted meanwhile from another workstation: the form never opens.
            return false;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    RiempiLista();
    return true;
}

// Without a code there is no counter to read links for, so the list is left untouched. With a
// module set, links to causals of other modules are filtered out; they reach neither the list nor
// m_causaliMostrate, and Salva therefore leaves them alone.
void CDlgProgressivo::RiempiLista() {
    if (m_strId.isEmpty())
        return;
    m_List->DeleteAllItems();
    // List and remembered ids are emptied together, since after loading they must describe the
    // same links.
    m_causaliMostrate.clear();
    try {
        QString sql = QStringLiteral(
            "SELECT ID_CAUSALE, DESC_CAUSALE, TIPO_DOC_CAUSALE FROM PROGRESSIVO_CAUSALE_COMPLETO "
            "WHERE ( ID_PROGRESSIVO = ? ) AND ( ANNO_PROG = ? ) AND ( ID_SOCIETA = ? )");
        // The first three values follow the order of the question marks, code, year, company,
        // which differs from the code, company, year order used on PROGRESSIVO. The module comes
        // last because its condition is appended.
        QVariantList params{m_strId, m_nAnno, qlonglong(m_lIdSocieta)};
        if (m_nIdModulo >= 0) {
            sql +=
                QStringLiteral(" AND ( %1 )")
                    .arg(CausaleModuloCondition(QStringLiteral("PROGRESSIVO_CAUSALE_COMPLETO.ID_CAUSALE")));
            params << m_nIdModulo;
        }
        sql += QStringLiteral(" ORDER BY DESC_CAUSALE");
        CODBCRecordset rs(GetDatabase());
        rs.setFilterParams(params);
        rs.Open(sql.toUtf8().constData(), CRecordset::forwardOnly,
                CRecordset::readOnly | CRecordset::executeDirect);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const long id = rs.GetLong(0);
            const int row = m_List->InsertItem(m_List->GetItemCount(), rs.GetString(1));
            // The causal id is kept as item data of column 0. The duplicate test and SalvaCausali
            // read it from there, so every inserted row needs it.
            m_List->SetItemData(row, 0, DWORD(id));
            m_List->SetItemText(row, 1, rs.GetString(2));
            m_causaliMostrate << id;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    m_List->SetSortedColumn(0, 1);
}

// Adds a row for the causal and returns true, or shows a message and returns false when its id is
// already listed. The comparison uses the id, so two causals with the same description can both be
// linked.
bool CDlgProgressivo::AggiungiCausale(long id, const QString& descrizione, const QString& tipoDocumento) {
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        if (long(m_List->GetItemData(row, 0)) != id)
            continue;
        // The message takes the code from the edit field, because m_strId may not yet hold what
        // the user has typed.
        AfxMessageBox(ProgressivoCausale::GiaAssociato(m_editCodice->text()));
        return false;
    }
    const int row = m_List->InsertItem(m_List->GetItemCount(), descrizione);
    m_List->SetItemData(row, 0, DWORD(id));
    m_List->SetItemText(row, 1, tipoDocumento);
    // Clearing the selection first leaves the new row as the only selected one, ready for the
    // remove command.
    m_List->UnselectAllItems();
    m_List->SelectItem(row, true);
    m_List->EnsureVisible(row, false);
    return true;
}

void CDlgProgressivo::OnProgressivoCausaleNuovo() {
    CDlgListaCausale list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    list.SetIdModulo(m_nIdModulo);
    if (list.DoModal() != IDOK || list.GetId() < 0)
        return;
    AggiungiCausale(list.GetId(), list.GetDescrizione(), list.GetTipoDocumento());
}

void CDlgProgressivo::OnProgressivoCausaleElimina() {
    ProgressivoCausale::TogliSelezionato(this, *m_List,
                                         QStringLiteral("Selezionare prima un elemento dalla lista"));
}

// Links every row of the list, both those loaded and those just added. On an update it must run
// after the old links have been deleted, otherwise the unchanged ones would be linked a second
// time.
void CDlgProgressivo::SalvaCausali() {
    for (int row = 0; row < m_List->GetItemCount(); ++row)
        ProgressivoCausale::Lega(GetDatabase(), m_strId, m_nAnno, long(m_List->GetItemData(row, 0)),
                                 m_lIdSocieta);
}

void CDlgProgressivo::ScriviProgressivo(bool insert) {
    const int index = m_comboSerie->GetCurSel();
    QString serie;
    if (index >= 0)
        m_comboSerie->GetLBText(index, serie);
    // No selection and an empty entry are both stored as one blank, the same value the combo
    // offers for no series.
    if (serie.isEmpty())
        serie = QStringLiteral(" ");
    // The order of the bound values differs between the statements: the insert follows its column
    // list, while the update takes the new values first and the three key parts last.
    if (insert)
        GetDatabase()->ExecuteSQL(
            QStringLiteral("INSERT INTO PROGRESSIVO (ID, NUMERO, RESET_NEW_YEAR, ANNO, SERIE, "
                           "ID_SOCIETA) VALUES (?, ?, ?, ?, ?, ?)"),
            {m_strId, qlonglong(m_lNumero), m_nAzzera, m_nAnno, serie, qlonglong(m_lIdSocieta)});
    else
        GetDatabase()->ExecuteSQL(
            QStringLiteral("UPDATE PROGRESSIVO SET NUMERO = ?, RESET_NEW_YEAR = ?, SERIE = ? "
                           "WHERE ( ID = ? ) AND ( ID_SOCIETA = ? ) AND ( ANNO = ? )"),
            {qlonglong(m_lNumero), m_nAzzera, serie, m_strId, qlonglong(m_lIdSocieta), m_nAnno});
    // Runs after both statements, so a counter changed from within a module is passed on with that
    // module too.
    AppartenenzaModulo::AggiungiProgressivo(GetDatabase(), m_strId, m_nIdModulo);
}

bool CDlgProgressivo::OnEventNew() {
    // Only a new counter needs this test, because in modify operation the code field cannot be
    // edited.
    if (m_strId.isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire il codice del progressivo"), MB_ICONEXCLAMATION);
        m_editCodice->setFocus();
        return false;
    }
    return Salva(true);
}

// Everything between BeginTrans and CommitTrans succeeds or is undone as a whole. Suppose causals
// 4 and 7 were loaded and the user removes 7 and adds 9: an update deletes the links of 4 and 7,
// then links 4 and 9. A link to causal 12 that was filtered out at loading is not touched.
bool CDlgProgressivo::Salva(bool insert) {
    CDatabase* db = GetDatabase();
    db->BeginTrans();
    try {
        // An UPDATE that matches no row raises no error, so without this lookup the code would go
        // on to write links for a counter that no longer exists.
        if (!insert) {
            CODBCRecordset rs(db);
            rs.setFilterParams({m_strId, qlonglong(m_lIdSocieta), m_nAnno});
            rs.Open("SELECT FIRST 1 1 FROM PROGRESSIVO WHERE ( ID = ? ) AND ( ID_SOCIETA = ? ) AND ( ANNO = ? )",
                    CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
            const bool found = !rs.IsEOF();
            rs.Close();
            if (!found) {
                // The rollback comes before the message, so no transaction stays open while the
                // box waits for an answer. The error branch below keeps the same order.
                db->Rollback();
                AfxMessageBox(RefTableData::GoneOnUpdateMessage(), MB_ICONEXCLAMATION);
                return false;
            }
            // Only the links the dialog showed: those of causals of other modules stay.
            for (long idCausale : m_causaliMostrate)
                db->ExecuteSQL(
                    QStringLiteral("DELETE FROM PROGRESSIVO_CAUSALE WHERE ID_PROGRESSIVO = ? AND ID_SOCIETA = ? "
                                   "AND ANNO_PROGRESSIVO = ? AND ID_CAUSALE = ?"),
                    {m_strId, qlonglong(m_lIdSocieta), m_nAnno, qlonglong(idCausale)});
        }
        // The counter is written before its links, so a new one already exists when SalvaCausali
        // refers to it.
        ScriviProgressivo(insert);
        SalvaCausali();
        db->CommitTrans();
    } catch (const CDBException& e) {
        db->Rollback();
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool CDlgProgressivo::OnEventUpdate() {
    if (!Salva(false))
        return false;
    // After a successful save the list is what the database holds for these links, so the
    // remembered ids are taken from it; in the example above they become 4 and 9. A failed save
    // returns earlier and keeps the old ids, which still match the rolled back data.
    m_causaliMostrate.clear();
    for (int row = 0; row < m_List->GetItemCount(); ++row)
        m_causaliMostrate << long(m_List->GetItemData(row, 0));
    return true;
}
