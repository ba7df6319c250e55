/*
 * Lists the PROGRESSIVO rows of one company, one year and, if set, one module, and runs the
 * commands on them. OnEventLoad rebuilds the whole list from the three filters held in m_nAnno,
 * m_nIdModulo and m_lIdSocieta, while GestisciElementoLista rereads a single row after an insert,
 * a change or a reset. The same company and year complete the key of the selected code in the
 * delete, the reset and the forms opened from here, so a change to either filter must be followed
 * by a reload. In select operation OnEventSelect copies the chosen row into the members that the
 * getters return.
 */
#include "warehouse/causals/CDlgListaProgressivo.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CExtComboBox.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/reftables/RefTableData.h"
#include "partners/people/CDlgListaSocieta.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "warehouse/causals/AppartenenzaModulo.h"
#include "warehouse/causals/CDlgProgressivo.h"
#include "warehouse/causals/ProgressivoCausale.h"
#include "warehouse/combos/ListRowsUi.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaProgressivo, CDorvoListDialog)

CDlgListaProgressivo::CDlgListaProgressivo(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database),
      m_lIdSocieta(CApplicationAdministrator::GetInstance()->GetUser()->GetIDSOCIETA()),
      m_nAnno(CClock::Now().toLocalTime().date().year()) {
    // Selection is the starting operation; a caller that wants the managing mode has to set it
    // before the dialog opens. Company and year likewise start from the current user and the local
    // date until a setter replaces them.
    SetOperation(eOperationSelect);
    setWindowTitle(QStringLiteral("progressivo documento/progressivi documento/un"));
    m_editNome = FormFields::NewEdit(this, 0, false, true);
    m_editRagioneSociale = FormFields::NewEdit(this, 0, false, true);
    m_btnSocieta = FormFields::NewPickButton(this);
    // The button stays disabled until OnEventPreLoad enables it together with the list commands.
    m_btnSocieta->setEnabled(false);
    m_comboAnno = new CExtComboBox(this);
    m_btnReimposta = new QPushButton(QStringLiteral("Reimposta progressivi selezionati"), this);
    m_btnReimposta->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    auto* societa = new QHBoxLayout;
    societa->addWidget(m_editNome);
    societa->addWidget(m_editRagioneSociale, 1);
    societa->addWidget(m_btnSocieta);
    auto* filtri = new QFormLayout;
    filtri->addRow(QStringLiteral("Società"), societa);
    filtri->addRow(QStringLiteral("Anno"), m_comboAnno);
    layout->addLayout(filtri);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    layout->addWidget(m_btnReimposta, 0, Qt::AlignLeft);
    ButtonRows::AddOkCancel(this, layout);
    connect(m_btnSocieta, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnLisprogSocietaSel(); }));
    connect(m_btnReimposta, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnBnClickedLisprogReimposta(); }));
    // Qt emits activated only for a choice made by the user, so filling the combo in CaricaAnni
    // does not start a reload through this connection.
    connect(m_comboAnno, &QComboBox::activated, this,
            CExceptionReport::Guarded(this, [this] { OnCbnSelchangeLisprogAnno(); }));
}

CDlgListaProgressivo::~CDlgListaProgressivo() = default;

void CDlgListaProgressivo::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Codice"), 120, LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Serie"), 120, LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 2, QStringLiteral("Numero"), 105, LVCFMT_RIGHT,
                                          T::eInteger);
    CDorvoListWindowSupport::InsertColumn(m_List, 3, QStringLiteral("Azzera a fine anno"), 105, LVCFMT_CENTER,
                                          T::eText);
}

void CDlgListaProgressivo::OnEventPreLoad() {
    // The cast gives the braces one common pointer type. The null test covers command buttons that
    // may not have been created.
    for (QAbstractButton* b :
         {m_btnNew, m_btnUpdate, m_btnDelete, static_cast<QAbstractButton*>(m_btnSocieta)})
        if (b)
            b->setEnabled(true);
    // Extended selection serves the reset, which works on all the selected rows at once. It is
    // switched on only in list operation.
    if (GetOperation() == eOperationList)
        m_List.setSelectionMode(QAbstractItemView::ExtendedSelection);
    CaricaSocieta();
    CaricaAnni();
}

void CDlgListaProgressivo::CaricaSocieta() {
    // A negative id stands for no company: the two name fields are left as they are.
    if (m_lIdSocieta < 0)
        return;
    ProgressivoCausale::MostraSocieta(this, GetDatabase(), m_lIdSocieta, m_editNome, m_editRagioneSociale);
}

// Offers only the years that already have counters. When m_nAnno is not among them the final
// search finds nothing and no entry is selected, yet m_nAnno keeps its value and the list is still
// loaded for that year.
void CDlgListaProgressivo::CaricaAnni() {
    m_comboAnno->ResetContent();
    try {
        CODBCRecordset rs(GetDatabase());
        rs.Open("SELECT DISTINCT ANNO FROM PROGRESSIVO ORDER BY ANNO", CRecordset::forwardOnly,
                CRecordset::readOnly | CRecordset::executeDirect);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            if (rs.Field(0).IsNull())
                continue;
            const long anno = rs.GetLong(0);
            // The year travels as item data, so OnCbnSelchangeLisprogAnno never has to parse the
            // label.
            m_comboAnno->SetItemData(
                m_comboAnno->AddString(QStringLiteral("%1").arg(anno, 4, 10, QLatin1Char('0'))), DWORD(anno));
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // The search text needs the same four digit padding as the labels: year 985 is stored as
    // "0985" and would not be found as "985".
    m_comboAnno->SetCurSel(
        m_comboAnno->FindStringExact(-1, QStringLiteral("%1").arg(m_nAnno, 4, 10, QLatin1Char('0'))));
}

// Relies on the column order ID, SERIE, NUMERO, RESET_NEW_YEAR, so both queries that feed it must
// keep that order. With insert a new row is created from the code; otherwise the cells of the
// existing row are overwritten.
void CDlgListaProgressivo::WriteRow(int row, CODBCRecordset& rs, bool insert) {
    const QString codice = rs.GetString(0);
    if (insert)
        m_List.InsertItem(row, codice);
    else
        m_List.SetItemText(row, 0, codice);
    m_List.SetItemText(row, 1, rs.GetString(1));
    // A NULL number is shown as 0, and below a NULL flag counts as not set.
    m_List.SetItemText(row, 2, QString::number(rs.Field(2).IsNull() ? 0 : rs.GetLong(2)));
    const long reset = rs.Field(3).IsNull() ? 0 : rs.GetLong(3);
    // OnEventSelect reads this flag back by comparing the cell with "Si", so the two texts must
    // change together.
    m_List.SetItemText(row, 3, reset != 0 ? QStringLiteral("Si") : QStringLiteral("No"));
}

void CDlgListaProgressivo::OnEventLoad() {
    ListRowsUi::Load(
        m_List, 0,
        [this] {
            QString sql =
                QStringLiteral("SELECT ID, SERIE, NUMERO, RESET_NEW_YEAR FROM PROGRESSIVO WHERE (ANNO = ?)");
            // Values are appended in the order in which their question marks enter the text. For
            // year 2024, module 5 and company 3 the list is 2024, 5, 3; a condition moved without
            // its value would bind the wrong one.
            QVariantList params{m_nAnno};
            // A negative module, the initial value, leaves out the module condition and lists the
            // counters of every module.
            if (m_nIdModulo >= 0) {
                sql += QStringLiteral(" AND ( %1 )")
                           .arg(AppartenenzaModulo::CondizioneProgressivo(QStringLiteral("PROGRESSIVO.ID")));
                params << m_nIdModulo;
            }
            // Only an id above zero narrows the list to a company.
            if (m_lIdSocieta > 0) {
                sql += QStringLiteral(" AND (ID_SOCIETA = ?) ");
                params << qlonglong(m_lIdSocieta);
            }
            sql += QStringLiteral(" ORDER BY ID");
            CODBCRecordset rs(GetDatabase());
            rs.setFilterParams(params);
            rs.Open(sql.toUtf8().constData(), CRecordset::forwardOnly,
                    CRecordset::readOnly | CRecordset::executeDirect);
            for (int i = 0; !rs.IsEOF(); ++i, rs.MoveNext())
                WriteRow(i, rs, true);
        },
        this);
}

// A code alone does not identify a counter: the company and year of the list complete the key. If
// no record matches, nothing is inserted and an existing row keeps its old text.
void CDlgListaProgressivo::GestisciElementoLista(int row, const QString& codice, bool insert) {
    try {
        CODBCRecordset rs(GetDatabase());
        rs.setFilterParams({codice, qlonglong(m_lIdSocieta), m_nAnno});
        rs.Open("SELECT ID, SERIE, NUMERO, RESET_NEW_YEAR FROM PROGRESSIVO WHERE (ID = ?) AND (ID_SOCIETA = "
                "?) AND "
                "(ANNO = ?)",
                CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        if (!rs.IsEOF())
            WriteRow(row, rs, insert);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

// Module, company and year are handed over before the form opens, so the new counter falls under
// the filters of this list. The row is then read back from the database by the code the form
// returns.
void CDlgListaProgressivo::OnEventNew() {
    CDlgProgressivo form(this, GetDatabase());
    form.SetIdModulo(m_nIdModulo);
    form.SetSocietaID(m_lIdSocieta);
    form.SetAnno(m_nAnno);
    form.SetOperation(eOperationInsert);
    if (form.DoModal() != IDOK)
        return;
    ListRowsUi::ShowInserted(m_List, [&] { GestisciElementoLista(0, form.GetId(), true); });
}

void CDlgListaProgressivo::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    const QString codice = m_List.GetItemText(row, 0);
    CDlgProgressivo form(this, GetDatabase());
    form.SetIdModulo(m_nIdModulo);
    form.SetSocietaID(m_lIdSocieta);
    form.SetAnno(m_nAnno);
    form.SetId(codice);
    form.SetOperation(eOperationModify);
    if (form.DoModal() != IDOK)
        return;
    // The code taken before the form opened is still valid, since the form makes it read-only in
    // modify operation.
    GestisciElementoLista(row, codice, false);
    ListRowsUi::SelectOnly(m_List, row);
}

void CDlgListaProgressivo::OnEventView() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgProgressivo form(this, GetDatabase());
    form.SetIdModulo(m_nIdModulo);
    form.SetSocietaID(m_lIdSocieta);
    form.SetAnno(m_nAnno);
    form.SetId(m_List.GetItemText(row, 0));
    form.SetOperation(eOperationView);
    form.DoModal();
}

void CDlgListaProgressivo::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    const QString codice = m_List.GetItemText(row, 0);
    // The second button, No, is the default, so pressing Enter by habit does not delete.
    if (AfxMessageBox(QStringLiteral("Eliminare il progressivo \"%1\"?").arg(codice),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    try {
        // A DELETE that matches no row is not an error in SQL, so the record is looked up first to
        // tell the user when it has already gone.
        CODBCRecordset rs(GetDatabase());
        rs.setFilterParams({codice, qlonglong(m_lIdSocieta), m_nAnno});
        rs.Open("SELECT FIRST 1 1 FROM PROGRESSIVO WHERE (ID = ?) AND (ID_SOCIETA = ?) AND (ANNO = ?)",
                CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        const bool found = !rs.IsEOF();
        rs.Close();
        if (!found) {
            // Gone meanwhile: the list shows what is there now.
            AfxMessageBox(RefTableData::GoneOnDeleteMessage(), MB_ICONEXCLAMATION);
            OnEventLoad();
            return;
        }
        GetDatabase()->ExecuteSQL(
            QStringLiteral("DELETE FROM PROGRESSIVO WHERE (ID = ?) AND (ID_SOCIETA = ?) AND (ANNO = ?)"),
            {codice, qlonglong(m_lIdSocieta), m_nAnno});
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return;
    }
    // Reached only when the statement succeeded; after a database error the row stays in the list.
    m_List.DeleteItem(row);
}

void CDlgListaProgressivo::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    // The values are copied as displayed text, so the getters need neither the list selection nor
    // another query once the dialog is closed.
    m_strId = m_List.GetItemText(row, 0);
    m_strSerie = m_List.GetItemText(row, 1);
    m_strNumero = m_List.GetItemText(row, 2);
    m_bAzzeraFineAnno = m_List.GetItemText(row, 3) == QLatin1String("Si");
}

void CDlgListaProgressivo::OnLisprogSocietaSel() {
    CDlgListaSocieta list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    // An OK without a valid id is treated like a cancel, and the current company stays.
    if (list.DoModal() != IDOK || list.GetId() < 0)
        return;
    m_lIdSocieta = list.GetId();
    CaricaSocieta();
    OnEventLoad();
}

void CDlgListaProgressivo::OnBnClickedLisprogReimposta() {
    // The row numbers are gathered before the first reset, so the loop below does not depend on
    // the selection while rows are being rewritten.
    QList<int> righe;
    for (int row = GetListSelectedItem(); row >= 0; row = GetListNextSelectedItem(row))
        righe << row;
    if (righe.isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare i progressivi da reimpostare"),
                      MB_ICONINFORMATION);
        return;
    }
    // Sorting fixes the processing order from top to bottom, whatever order the selection is
    // returned in.
    std::sort(righe.begin(), righe.end());
    for (int row : righe) {
        const QString codice = m_List.GetItemText(row, 0);
        try {
            GetDatabase()->ExecuteSQL(QStringLiteral("EXECUTE PROCEDURE REIMPOSTA_PROGRESSIVO(?, ?, ?)"),
                                      {qlonglong(m_lIdSocieta), codice, m_nAnno});
        } catch (const CDBException& e) {
            AfxMessageBox(e);
            // The first failure ends the run. No transaction is opened around the loop, and the
            // reload after it shows the state reached by the rows already processed.
            break;
        }
        GestisciElementoLista(row, codice, false);
    }
    OnEventLoad();
}

void CDlgListaProgressivo::OnCbnSelchangeLisprogAnno() {
    const int index = m_comboAnno->GetCurSel();
    if (index < 0)
        return;
    m_nAnno = int(m_comboAnno->GetItemData(index));
    OnEventLoad();
}
