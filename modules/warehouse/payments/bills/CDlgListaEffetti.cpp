/*
 * Shows the payments of one company in a list, filtered by payment date, partner, payment type,
 * account and active or passive side. The filter controls are filled in OnEventPreLoad, and
 * OnEventLoad turns their state into a parameterised query whose rows GestisciElementoLista writes
 * into the list. The row's payment ID travels as item data of the registration date column, and
 * the edit, view, delete and selection commands read it back from there. Inserting, editing,
 * viewing and deleting are handed to process objects; afterwards the one affected row is touched,
 * without running the query again.
 */
#include "warehouse/payments/bills/CDlgListaEffetti.h"
#include "controls/ListViewTypes.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/DbErrorBox.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CWaitCursor.h"
#include "data/warehouse/CDomainEffetto.h"
#include "warehouse/CEffettoCompletoSet.h"
#include "warehouse/payments/bills/CProcessEliminaEffetto.h"
#include "warehouse/payments/bills/CProcessInserisciEffetto.h"
#include "warehouse/payments/bills/CProcessModificaEffetto.h"
#include "warehouse/payments/bills/CProcessVisualizzaEffetto.h"
#include "warehouse/payments/bills/EffettoSql.h"
#include "warehouse/payments/schedules/ScadenzarioUi.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

IMPLEMENT_DYNAMIC(CDlgListaEffetti, CDorvoListDialog)

namespace lista_effetti {


QDateEdit* NuovaDataLista(QWidget* parent) {
    auto* e = new QDateEdit(parent);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    return e;
}

} // namespace lista_effetti

using namespace lista_effetti;

// Builds the controls and wires them, but the combos get no entries here: OnEventPreLoad fills
// them and copies the default dates into the editors. The default period runs from 1 January of
// the current year to today, so on 15/03/2024 it is 01/01/2024 to 15/03/2024.
CDlgListaEffetti::CDlgListaEffetti(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database), m_lIdSocieta(CLoggedUser::Current().GetIDSOCIETA()) {
    setWindowTitle(QStringLiteral("pagamento/pagamenti/un"));
    m_nPrecisione = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/totali"));
    // The clock is converted to local time before the date is taken, because near midnight the UTC
    // date can differ from the user's. Reading it once also keeps both ends of the period in
    // agreement.
    const QDate oggi = CClock::Now().toLocalTime().date();
    m_dataA = oggi;
    m_dataDa = QDate(oggi.year(), 1, 1);

    m_comboSocieta = new QComboBox(this);
    m_comboAttivo = new QComboBox(this);
    m_chkDa = new QCheckBox(QStringLiteral("dal"), this);
    m_dataEditDa = NuovaDataLista(this);
    m_chkA = new QCheckBox(QStringLiteral("al"), this);
    m_dataEditA = NuovaDataLista(this);
    m_editCodice = new QLineEdit(this);
    m_editSoggetto = FormFields::NewEdit(this, 0, false, true);
    m_btnSoggetto = FormFields::NewPickButton(this);
    m_btnSoggettoX = new QPushButton(QStringLiteral("X"), this);
    m_comboTipo = new QComboBox(this);
    m_comboConto = new QComboBox(this);
    m_btnAggiorna = new QPushButton(QStringLiteral("Aggiorna"), this);

    auto* layout = new QVBoxLayout(this);
    auto* filtri = new QGridLayout;
    filtri->addWidget(new QLabel(QStringLiteral("Società"), this), 0, 0);
    filtri->addWidget(m_comboSocieta, 0, 1);
    filtri->addWidget(new QLabel(QStringLiteral("Passivo/Attivo"), this), 0, 2);
    filtri->addWidget(m_comboAttivo, 0, 3);
    filtri->addWidget(new QLabel(QStringLiteral("Periodo data pagamento"), this), 1, 0);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(m_chkDa);
    periodo->addWidget(m_dataEditDa);
    periodo->addWidget(m_chkA);
    periodo->addWidget(m_dataEditA);
    filtri->addLayout(periodo, 1, 1, 1, 3);
    filtri->addWidget(new QLabel(QStringLiteral("Soggetto/cliente/fornitore"), this), 2, 0);
    auto* soggetto = new QHBoxLayout;
    soggetto->addWidget(m_editCodice, 1);
    soggetto->addWidget(m_editSoggetto, 3);
    soggetto->addWidget(m_btnSoggetto);
    soggetto->addWidget(m_btnSoggettoX);
    filtri->addLayout(soggetto, 2, 1, 1, 3);
    filtri->addWidget(new QLabel(QStringLiteral("Tipo pagamento"), this), 3, 0);
    filtri->addWidget(m_comboTipo, 3, 1);
    filtri->addWidget(new QLabel(QStringLiteral("Conto"), this), 3, 2);
    filtri->addWidget(m_comboConto, 3, 3);
    filtri->addWidget(m_btnAggiorna, 4, 3);
    layout->addLayout(filtri);
    auto* comandi = new QHBoxLayout;
    ButtonRows::AddListCommands(this, comandi);
    layout->addLayout(comandi);
    layout->addWidget(&m_List, 1);
    ButtonRows::AddOkCancel(this, layout);
    for (QWidget* w : std::initializer_list<QWidget*>{m_editCodice, m_comboSocieta, m_comboAttivo, m_comboTipo,
                                                      m_comboConto})
        ScadenzarioUi::Colora(w, ScadenzarioUi::Colore::SelezioneFacoltativa);

    // Qt does not support exceptions that escape from a slot, so the handlers that run this
    // dialog's own code are passed through Guarded.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    // activated fires on a user's choice only, so the setCurrentIndex calls in OnEventPreLoad do
    // not set off OnCambiaSocieta.
    connect(m_comboSocieta, &QComboBox::activated, this, guard([this] { OnCambiaSocieta(); }));
    // textEdited ignores setText, so filling in the code after a pick from the partner dialog does
    // not start a second lookup.
    connect(m_editCodice, &QLineEdit::textEdited, this, guard([this] { OnCodiceSoggetto(); }));
    connect(m_btnSoggetto, &QPushButton::clicked, this, guard([this] { OnSelezionaSoggetto(); }));
    connect(m_btnSoggettoX, &QPushButton::clicked, this, guard([this] { OnDeselezionaSoggetto(); }));
    connect(m_btnAggiorna, &QPushButton::clicked, this, guard([this] { OnEventLoad(); }));
    connect(m_chkDa, &QCheckBox::toggled, m_dataEditDa, &QWidget::setEnabled);
    connect(m_chkA, &QCheckBox::toggled, m_dataEditA, &QWidget::setEnabled);
}

CDlgListaEffetti::~CDlgListaEffetti() = default;

void CDlgListaEffetti::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, COL_DATA_REG, QStringLiteral("Data reg."), 95,
                                          LVCFMT_CENTER, 6);
    CDorvoListWindowSupport::InsertColumn(m_List, COL_DATA_PAG, QStringLiteral("Data pag."), 100,
                                          LVCFMT_CENTER, 6);
    CDorvoListWindowSupport::InsertColumn(m_List, COL_NUM_SCADENZE, QStringLiteral("N° sca"), 60,
                                          LVCFMT_CENTER, 2);
    CDorvoListWindowSupport::InsertColumn(m_List, COL_TIPO, QStringLiteral("Tipo"), 140, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, COL_IMPORTO, QStringLiteral("Importo"), 100, LVCFMT_RIGHT,
                                          11);
    CDorvoListWindowSupport::InsertColumn(m_List, COL_CONTO, QStringLiteral("Conto"), 250, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, COL_SOGGETTO, QStringLiteral("Soggetto"), 250, LVCFMT_LEFT,
                                          1);
}

// The company has to be filled and selected before RiempiComboConto runs, because the account
// query takes the selected company as its parameter.
void CDlgListaEffetti::OnEventPreLoad() {
    m_comboSocieta->clear();
    effetto_sql::RiempiCombo(this, m_comboSocieta, GetDatabase(), QStringLiteral("SELECT ID, NOME FROM SOCIETA ORDER BY NOME"), {});
    // findData returns -1 when the company is not among the entries, and the first one is then
    // chosen. With no companies at all the combo stays without a current entry and
    // GetSelectedSocieta returns -1.
    const int societa = m_comboSocieta->findData(qlonglong(m_lIdSocieta));
    m_comboSocieta->setCurrentIndex(societa >= 0 ? societa : 0);
    m_comboSocieta->setEnabled(true);
    RiempiComboConto();
    m_comboTipo->clear();
    m_comboTipo->addItem(QStringLiteral("*** Tutti ***"), qlonglong(-1));
    effetto_sql::RiempiCombo(this, m_comboTipo, GetDatabase(), QStringLiteral("SELECT ID, DESCRIZIONE FROM TIPO_PAGAMENTO ORDER BY ID"),
           {});
    const int tipo = m_comboTipo->findData(qlonglong(m_lIdTipoPagamento));
    m_comboTipo->setCurrentIndex(tipo >= 0 ? tipo : 0);
    m_comboAttivo->clear();
    m_comboAttivo->addItem(QStringLiteral("*** Tutti ***"), qlonglong(0));
    m_comboAttivo->addItem(QStringLiteral("Pagamenti ATTIVI"), qlonglong(1));
    m_comboAttivo->addItem(QStringLiteral("Pagamenti PASSIVI"), qlonglong(-1));
    // Only the value 1 opens on the active payments; every other value, zero included, opens on
    // the passive ones.
    m_comboAttivo->setCurrentIndex(m_lTipo == 1 ? 1 : 2);
    m_dataEditDa->setDate(m_dataDa);
    m_dataEditA->setDate(m_dataA);
    m_chkDa->setChecked(false);
    // toggled is emitted only when the state changes, and a newly built box is already unchecked,
    // so the editor must be disabled explicitly here.
    m_dataEditDa->setEnabled(false);
    m_chkA->setChecked(true);
    m_editCodice->setText(m_strCodiceSoggetto);
    m_editSoggetto->setText(m_strSoggetto);
}

// Offers the accounts tied to no company plus those of the selected one. COALESCE is needed
// because joining text with NULL gives NULL in SQL, which would blank the description of an
// account without a number; TRIM then drops the trailing space. The choice goes back to the first
// entry, since the account chosen before may belong to another company.
void CDlgListaEffetti::RiempiComboConto() {
    m_comboConto->clear();
    m_comboConto->addItem(QStringLiteral("*** Tutti ***"), qlonglong(0));
    effetto_sql::RiempiCombo(this, m_comboConto, GetDatabase(),
           QStringLiteral("SELECT ID, TRIM(DESCRIZIONE || ' ' || COALESCE(CONTO_CORRENTE, '')) FROM CONTO_COMPLETO "
                          "WHERE ID_SOCIETA IS NULL OR ID_SOCIETA = ? ORDER BY ID_SOCIETA, DESCRIZIONE, CONTO_CORRENTE"),
           {qlonglong(GetSelectedSocieta())});
    m_comboConto->setCurrentIndex(0);
}

// Returns the ID kept as the entry's data, not its position. The fallback applies only when
// nothing is current: a "*** Tutti ***" entry returns its own data, which is -1 for the type and 0
// for the account and the side.
long CDlgListaEffetti::Selezionato(QComboBox* combo, long nessuno) const {
    const int i = combo->currentIndex();
    return i < 0 ? nessuno : long(combo->itemData(i).toLongLong());
}

long CDlgListaEffetti::GetSelectedSocieta() const {
    return Selezionato(m_comboSocieta, -1);
}

// Refreshes only the accounts that depend on the company. The rows on screen stay as they are
// until the list is loaded again.
void CDlgListaEffetti::OnCambiaSocieta() {
    m_lIdSocieta = GetSelectedSocieta();
    RiempiComboConto();
}

// Runs at every edit of the code. The name is emptied first, so a code that is not a number, such
// as "12a", or one with no matching partner leaves it empty, and OnEventLoad then applies no
// partner filter.
void CDlgListaEffetti::OnCodiceSoggetto() {
    m_strCodiceSoggetto = m_editCodice->text().trimmed();
    m_strSoggetto.clear();
    bool numero = false;
    const qlonglong id = m_strCodiceSoggetto.toLongLong(&numero);
    if (numero) {
        try {
            CSqlStatement q(GetDatabase(), QStringLiteral("SELECT RAGIONESOCIALE FROM AZIENDA WHERE ID = ?"));
            if (q.First({id}))
                m_strSoggetto = q.Value(0).toString();
        } catch (const CDBException& e) {
            DbErrorBox::ShowText(this, e);
        }
    }
    // Placed after the lookup so that the field is also cleared when the code is invalid or the
    // query fails.
    m_editSoggetto->setText(m_strSoggetto);
}

void CDlgListaEffetti::OnSelezionaSoggetto() {
    CDlgSelezioneAzienda dlg(this, GetDatabase());
    if (dlg.DoModal() != IDOK)
        return;
    // Loading and inserting read these members, not the edit fields, so both must be kept in step.
    m_strCodiceSoggetto = QString::number(dlg.GetId());
    m_strSoggetto = dlg.GetRagioneSociale();
    m_editCodice->setText(m_strCodiceSoggetto);
    m_editSoggetto->setText(m_strSoggetto);
}

void CDlgListaEffetti::OnDeselezionaSoggetto() {
    m_strCodiceSoggetto.clear();
    m_strSoggetto.clear();
    m_editCodice->clear();
    m_editSoggetto->clear();
}

// Conditions and values grow side by side, and each value must be added in the order of its
// question mark. For company 3 with only the end date 15/03/2024 ticked, the filter is "(
// ID_SOCIETA = ? ) AND ( DATA_EFFETTO < ? )" with the values 3 and 16/03/2024 00:00.
void CDlgListaEffetti::OnEventLoad() {
    CWaitCursor wait;
    m_List.DeleteAllItems();
    QStringList parti{QStringLiteral("( ID_SOCIETA = ? )")};
    QVariantList valori{qlonglong(GetSelectedSocieta())};
    if (m_chkDa->isChecked()) {
        parti << QStringLiteral("( DATA_EFFETTO >= ? )");
        valori << QDateTime(m_dataEditDa->date(), QTime(0, 0));
    }
    if (m_chkA->isChecked()) {
        // The whole day: payments of that day at any time.
        parti << QStringLiteral("( DATA_EFFETTO < ? )");
        valori << QDateTime(m_dataEditA->date().addDays(1), QTime(0, 0));
    }
    bool numero = false;
    const qlonglong soggetto = m_strCodiceSoggetto.toLongLong(&numero);
    if (!m_strSoggetto.isEmpty() && numero) {
        parti << QStringLiteral("( ID_SOGGETTO = ? )");
        valori << soggetto;
    }
    if (const long conto = Selezionato(m_comboConto, 0); conto > 0) {
        parti << QStringLiteral("( ID_CONTO = ? )");
        valori << qlonglong(conto);
    }
    if (const long tipo = Selezionato(m_comboTipo, -1); tipo > 0) {
        parti << QStringLiteral("( ID_TIPO_EFFETTO = ? )");
        valori << qlonglong(tipo);
    }
    // The test is for non-zero, not for positive as with account and type, because -1 is a real
    // value here and stands for the passive payments.
    if (const long attivo = Selezionato(m_comboAttivo, 0); attivo != 0) {
        parti << QStringLiteral("( F_ATTIVO = ? )");
        valori << qlonglong(attivo);
    }
    try {
        // The callbacks capture shared pointers, so the recordset and the payment object live as
        // long as ReadRows holds those callbacks.
        auto rs = std::make_shared<CEffettoCompletoSet>(GetDatabase());
        rs->m_strFilter = parti.join(QStringLiteral(" AND "));
        rs->setFilterParams(valori);
        // Newest first, the order the list shows (column "Data pag." descending).
        rs->m_strSort = QStringLiteral("DATA_EFFETTO DESC");
        rs->Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        auto effetto = std::make_shared<CDomainEffetto>(GetDatabase());
        // Each call of the first callback adds one row and returns true, or returns false at the
        // end of the data. MoveNext must come before the return, or the same record would be read
        // again. Rows are added at the current item count, that is at the end, which preserves the
        // query's order.
        m_List.ReadRows(
            *GetDatabase(),
            [this, rs, effetto] {
                if (rs->IsEOF())
                    return false;
                effetto->FromRecordset(*rs);
                GestisciElementoLista(m_List.GetItemCount(), *effetto, true);
                rs->MoveNext();
                return true;
            },
            [rs] { rs->Close(); }, COL_DATA_PAG, 2);
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
}

// Serves both new and existing rows. On insertion the index returned by InsertItem replaces the
// requested one, so the remaining cells go to the row actually created.
void CDlgListaEffetti::GestisciElementoLista(int row, const CDomainEffetto& e, bool insert) {
    const int image = e.Get_F_ATTIVO() == -1 ? 0 : 1;
    const QString dataReg = e.Get_DATA_REGISTRAZIONE().Format(QStringLiteral("%d/%m/%Y"));
    if (insert)
        row = m_List.InsertItem(row, dataReg, image);
    else
        m_List.SetItemText(row, COL_DATA_REG, dataReg);
    // This item data is the only link from a row to its payment; changing its column means
    // changing every command that reads it.
    m_List.SetItemData(row, COL_DATA_REG, DWORD(e.Get_ID()));
    m_List.SetItemText(row, COL_DATA_PAG, e.Get_DATA_EFFETTO().Format(QStringLiteral("%d/%m/%Y")));
    m_List.SetItemText(row, COL_NUM_SCADENZE, QString::number(e.Get_NUM_SCADENZE()));
    m_List.SetItemText(row, COL_TIPO, e.Get_TIPO_EFFETTO());
    m_List.SetItemData(row, COL_TIPO, DWORD(e.Get_ID_TIPO_EFFETTO()));
    m_List.SetItemText(row, COL_IMPORTO, ScadenzarioUi::TestoCella(e.Get_IMPORTO(), m_nPrecisione));
    m_List.SetItemText(row, COL_CONTO, e.Get_DESCRIZIONE_CONTO());
    m_List.SetItemText(row, COL_SOGGETTO, e.Get_SOGGETTO());
}

// Proposes the current filters as the new payment's starting values. Once the process succeeds,
// the payment is reloaded from the database and put at the top, whether or not it matches the
// filters or the date order.
void CDlgListaEffetti::OnEventNew() {
    CProcessInserisciEffetto p(this, GetDatabase());
    if (GetOperation() == eOperationSelect)
        p.m_bAbilitaListaScadenze = false;
    p.m_effetto.Set_ID_SOCIETA(GetSelectedSocieta());
    bool numero = false;
    const long soggetto = long(m_strCodiceSoggetto.toLongLong(&numero));
    if (numero)
        p.m_effetto.Set_ID_SOGGETTO(soggetto);
    // A payment needs a definite side, so "*** Tutti ***", whose data is 0, proposes 1; only the
    // passive entry gives -1.
    if (m_comboAttivo->currentIndex() >= 0)
        p.m_effetto.Set_F_ATTIVO(Selezionato(m_comboAttivo, 0) < 0 ? -1 : 1);
    if (m_comboTipo->currentIndex() >= 0)
        p.m_effetto.Set_ID_TIPO_EFFETTO(Selezionato(m_comboTipo, -1));
    if (m_comboConto->currentIndex() >= 0)
        p.m_effetto.Set_ID_CONTO(Selezionato(m_comboConto, -1));
    if (!p.Run())
        return;
    p.m_effetto.DB_Load_EFFETTO();
    GestisciElementoLista(0, p.m_effetto, true);
    // Clearing the selection first leaves the new row as the only one selected.
    m_List.UnselectAllItems();
    m_List.SelectItem(0, true);
    m_List.EnsureVisible(0, false);
}

// Passes only the ID to the process. After a confirmed edit the same row is rewritten from the
// database, and it stays in place even if its new values no longer match the filters.
void CDlgListaEffetti::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CProcessModificaEffetto p(this, GetDatabase());
    p.m_effetto.Set_ID(long(m_List.GetItemData(row, COL_DATA_REG)));
    if (!p.Run())
        return;
    p.m_effetto.DB_Load_EFFETTO();
    GestisciElementoLista(row, p.m_effetto, false);
    m_List.UnselectAllItems();
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

void CDlgListaEffetti::OnEventView() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CProcessVisualizzaEffetto p(this, GetDatabase());
    p.m_effetto.Set_ID(long(m_List.GetItemData(row, COL_DATA_REG)));
    p.Run();
}

// The row goes only when the process reports success, so a cancelled or failed deletion leaves the
// list unchanged.
void CDlgListaEffetti::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CProcessEliminaEffetto p(this, GetDatabase());
    p.m_effetto.Set_ID(long(m_List.GetItemData(row, COL_DATA_REG)));
    if (p.Run())
        m_List.DeleteItem(row);
}

// Collects the IDs of the selected rows from top to bottom, and m_lId takes the first. Rows with
// IDs 41 and 57 give the list 41, 57 and m_lId 41; with no selection the list is empty and m_lId
// is -1.
void CDlgListaEffetti::OnEventMultiSelect() {
    m_arrSelectedIds.clear();
    for (int row = GetListSelectedItem(); row >= 0; row = GetListNextSelectedItem(row))
        m_arrSelectedIds << quint32(m_List.GetItemData(row, COL_DATA_REG));
    m_lId = m_arrSelectedIds.isEmpty() ? -1 : long(m_arrSelectedIds.first());
}
