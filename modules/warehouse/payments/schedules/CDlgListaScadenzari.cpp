/*
 * Lists payment schedules matching the filter fields and starts the processes that work on them.
 * OnEventPreLoad settles company and direction while m_bCaricamento holds loading back;
 * OnEventLoad then turns the filters into a query with bound values and fills the list. The filter
 * handlers come back to OnEventLoad when their change calls for it. Each row carries its
 * schedule's key as item data of column 0, which IdRiga reads for modify, view, delete and select.
 * After an insertion or a change a single row is reread instead of the whole list.
 */
#include "warehouse/payments/schedules/CDlgListaScadenzari.h"

#include "controls/CExtComboBox.h"
#include "controls/ListViewTypes.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "framework/autowindows/CBeanCombo.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include "warehouse/CScadenzarioCompletoSet.h"
#include "warehouse/payments/schedules/CProcessEliminaScadenzario.h"
#include "warehouse/payments/schedules/CProcessInserisciScadenzario.h"
#include "warehouse/payments/schedules/CProcessModificaScadenzario.h"
#include "warehouse/payments/schedules/CProcessVisualizzaScadenzario.h"
#include "warehouse/payments/schedules/ScadenzarioUi.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaScadenzari, CDorvoListDialog)

CDlgListaScadenzari::CDlgListaScadenzari(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database), m_beanSocieta(std::make_unique<CBeanComboSocieta>(database)) {
    setWindowTitle(QStringLiteral("scadenzario/scadenzari/uno"));
    // The filter starts on the current year by the local calendar, which matters around New Year.
    // A caller can overwrite m_strAnno before the dialog is shown.
    m_strAnno = QString::number(CClock::Now().toLocalTime().date().year());
    m_nPrecisione = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/totali"));
    m_comboSocieta = new CExtComboBox(this);
    // Stays disabled until OnEventPreLoad has filled it.
    m_comboSocieta->setEnabled(false);
    CDialogItem::SetID(m_comboSocieta, IDC_SOCIETA);
    m_editAnno = new QLineEdit(this);
    // Nine digits at most, so what is typed fits the int that OnEventLoad converts it to.
    m_editAnno->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), this));
    CDialogItem::SetID(m_editAnno, IDC_ANNO);
    m_editCodice = new QLineEdit(this);
    CDialogItem::SetID(m_editCodice, IDC_SOGGETTO_CODICE);
    m_editSoggetto = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editSoggetto, IDC_SOGGETTO_NOME);
    m_btnSoggetto = FormFields::NewPickButton(this);
    CDialogItem::SetID(m_btnSoggetto, IDC_SOGGETTO_SEL);
    m_btnNoSoggetto = new QPushButton(QStringLiteral("X"), this);
    // Without this, Enter in one of the fields could press the button and clear the subject.
    m_btnNoSoggetto->setAutoDefault(false);
    CDialogItem::SetID(m_btnNoSoggetto, IDC_SOGGETTO_X);
    m_comboAttivo = new QComboBox(this);
    // The item data are the F_ATTIVO values OnEventLoad filters by; 0 means no condition on the
    // direction.
    m_comboAttivo->addItem(QStringLiteral("Visualizza tutti gli scadenzari"), 0);
    m_comboAttivo->addItem(QStringLiteral("Visualizza solo gli scadenzari attivi"), 1);
    m_comboAttivo->addItem(QStringLiteral("Visualizza solo gli scadenzari passivi"), -1);
    CDialogItem::SetID(m_comboAttivo, IDC_ATTIVO);

    auto* layout = new QVBoxLayout(this);
    auto* filtri = new QGridLayout;
    filtri->addWidget(new QLabel(QStringLiteral("Società"), this), 0, 0);
    filtri->addWidget(m_comboSocieta, 0, 1, 1, 4);
    filtri->addWidget(new QLabel(QStringLiteral("Anno"), this), 1, 0);
    filtri->addWidget(m_editAnno, 1, 1);
    filtri->addWidget(new QLabel(QStringLiteral("Soggetto/cliente/fornitore"), this), 2, 0);
    filtri->addWidget(m_editCodice, 2, 1);
    filtri->addWidget(m_btnNoSoggetto, 2, 2);
    filtri->addWidget(m_editSoggetto, 2, 3);
    filtri->addWidget(m_btnSoggetto, 2, 4);
    filtri->addWidget(new QLabel(QStringLiteral("Attivo/Passivo"), this), 3, 0);
    filtri->addWidget(m_comboAttivo, 3, 1, 1, 4);
    filtri->setColumnStretch(3, 1);
    layout->addLayout(filtri);
    auto* comandi = new QHBoxLayout;
    ButtonRows::AddListCommands(this, comandi);
    layout->addLayout(comandi);
    layout->addWidget(&m_List, 1);
    ButtonRows::AddOkCancel(this, layout);

    // Keeps exceptions from leaving a Qt slot; new handlers should be connected through it too.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnSoggetto, &QPushButton::clicked, this, guard([this] { OnSoggettoSel(); }));
    connect(m_btnNoSoggetto, &QPushButton::clicked, this, guard([this] { OnSoggettoX(); }));
    // textEdited is emitted for the user's typing and not for setText or clear, so OnSoggettoSel
    // and OnSoggettoX can write the fields without starting OnChangeCodiceSoggetto.
    connect(m_editAnno, &QLineEdit::textEdited, this, guard([this] { OnChangeAnno(); }));
    connect(m_editCodice, &QLineEdit::textEdited, this, guard([this] { OnChangeCodiceSoggetto(); }));
    // activated likewise ignores setCurrentIndex, so the selections made in OnEventPreLoad do not
    // start a load.
    connect(m_comboSocieta, &QComboBox::activated, this, guard([this] { OnEventLoad(); }));
    connect(m_comboAttivo, &QComboBox::activated, this, guard([this] { OnEventLoad(); }));
}

CDlgListaScadenzari::~CDlgListaScadenzari() = default;

// The direction combo is missing here on purpose of use: OnEventPreLoad sets it from m_lTipo and
// OnEventLoad reads it back by item data.
void CDlgListaScadenzari::DoDataExchange(CDataExchange* pDX) {
    CDorvoListDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
    DDX_Text(pDX, m_editAnno, m_strAnno);
    DDX_Text(pDX, m_editCodice, m_strCodiceSoggetto);
    DDX_Text(pDX, m_editSoggetto, m_strSoggetto);
}

// The positions are shared with GestisciElementoLista, and OnEventSelect takes the description
// from column 2.
void CDlgListaScadenzari::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Data"), 90, LVCFMT_CENTER, 6);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Soggetto"), 150, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, 2, QStringLiteral("Descrizione"), 185, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, 3, QStringLiteral("Importo totale"), 110, LVCFMT_RIGHT, 11);
    CDorvoListWindowSupport::InsertColumn(m_List, 4, QStringLiteral("Importo netto"), 110, LVCFMT_RIGHT, 11);
    CDorvoListWindowSupport::InsertColumn(m_List, 5, QStringLiteral("IVA"), 110, LVCFMT_RIGHT, 11);
    CDorvoListWindowSupport::InsertColumn(m_List, 6, QStringLiteral("Chiuso"), 55, LVCFMT_CENTER, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, 7, QStringLiteral("N° scadenze"), 85, LVCFMT_CENTER, 3);
    CDorvoListWindowSupport::InsertColumn(m_List, 8, QStringLiteral("Scad. non evase"), 107, LVCFMT_CENTER,
                                          12);
}

// Brings the filters to their starting state before the first load. The company bean has to be
// bound to its combo before it is filled, and filled before a company can be selected.
void CDlgListaScadenzari::OnEventPreLoad() {
    // While this is set OnEventLoad returns at once, so no query runs on half-prepared filters.
    m_bCaricamento = true;
    // -1 means the caller named no company; the logged user's own is taken.
    m_beanSocieta->SetID(m_lIdSocieta == -1 ? CLoggedUser::Current().GetIDSOCIETA() : m_lIdSocieta);
    UpdateData(FALSE); // binds the company combo
    m_beanSocieta->Carica();
    if (m_beanSocieta->Seleziona() < 0 || m_comboSocieta->currentIndex() < 0) {
        // A company that is not (or no longer) on file: the first one.
        m_comboSocieta->setCurrentIndex(m_comboSocieta->count() > 0 ? 0 : -1);
        // Brings the bean in line with the combo after the fallback, since the load takes the
        // company from the bean.
        m_beanSocieta->Memorizza();
    }
    // Reduces the caller's value to its sign, because the combo knows just -1, 0 and 1: a 5
    // selects the active schedules, a -3 the passive ones.
    const int indice = m_comboAttivo->findData(int(m_lTipo < 0 ? -1 : m_lTipo > 0 ? 1 : 0));
    m_comboAttivo->setCurrentIndex(indice < 0 ? 0 : indice);
    m_comboSocieta->setEnabled(true);
    ScadenzarioUi::Colora(m_comboSocieta, ScadenzarioUi::Colore::SelezioneObbligatoria);
    // In selection mode the company is fixed and the editing buttons are disabled; a button may be
    // absent, hence the null test.
    if (GetOperation() == eOperationSelect) {
        m_comboSocieta->setEnabled(false);
        for (QAbstractButton* b : {m_btnNew, m_btnUpdate, m_btnDelete})
            if (b)
                b->setEnabled(false);
    }
    m_bCaricamento = false;
}

// Rebuilds the list from the filters. Each condition is appended together with its value, because
// the question marks are matched by position: keep the two lists in step when adding a filter.
void CDlgListaScadenzari::OnEventLoad() {
    if (m_bCaricamento || !UpdateData(TRUE))
        return;
    m_beanSocieta->Memorizza();
    // Without a valid company the condition stays and is bound to -1; dropping it would list the
    // schedules of other companies.
    const long societa = m_beanSocieta->GetID() > 0 ? m_beanSocieta->GetID() : -1;
    QStringList condizioni{QStringLiteral("( SOC_ID = ? )")};
    QVariantList valori{qlonglong(societa)};
    const QString anno = m_strAnno.trimmed();
    if (!anno.isEmpty()) {
        bool ok = false;
        const int valore = anno.toInt(&ok);
        condizioni << QStringLiteral("( ANNO = ? )");
        // A year that does not convert is bound as -1 and not ignored, so a bad preset does not
        // widen the search to all years.
        valori << (ok ? valore : -1);
    }
    // The subject's name, not its code, decides whether this filter applies. A caller that presets
    // a subject must therefore set both m_strSoggetto and m_strCodiceSoggetto.
    if (!m_strSoggetto.isEmpty()) {
        bool ok = false;
        const qlonglong codice = m_strCodiceSoggetto.trimmed().toLongLong(&ok);
        condizioni << QStringLiteral("( ID_SOGGETTO = ? )");
        valori << (ok ? codice : qlonglong(-1));
    }
    m_lTipo = m_comboAttivo->currentData().toInt();
    if (m_lTipo != 0) {
        condizioni << QStringLiteral("( F_ATTIVO = ? )");
        valori << qlonglong(m_lTipo);
    }
    CWaitCursor attesa;
    // Emptied before the query, so after a failed read no rows of the previous filter remain.
    m_List.DeleteAllItems();
    try {
        CScadenzarioCompletoSet rs(GetDatabase());
        rs.m_strFilter = condizioni.join(QStringLiteral(" AND "));
        rs.setFilterParams(valori);
        // The latest first (what inserting each row read by date at the top gives).
        rs.m_strSort = QStringLiteral("DATA_MOVIMENTO DESC, ID DESC");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // Redrawing is off during the fill and has to be switched on again on both ways out, here
        // and in the catch.
        m_List.SetRedraw(false);
        while (!rs.IsEOF()) {
            // Appending at the current count keeps the order of the query.
            GestisciElementoLista(m_List.GetItemCount(), rs, true);
            rs.MoveNext();
        }
        rs.Close();
        m_List.SetRedraw(true);
    } catch (const CDBException& e) {
        m_List.SetRedraw(true);
        AfxMessageBox(e);
    }
    // The rows came latest first: the header says so, and a reload keeps the user's order.
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SetSortedColumn(0, 2);
}

// Writes the record's current values into a row. On insertion the row returned by InsertItem
// replaces the one asked for, so the remaining cells land in the right place.
void CDlgListaScadenzari::GestisciElementoLista(int row, CScadenzarioCompletoSet& rs, bool insert) {
    const QString data = ScadenzarioUi::TestoData(rs.m_DATA_MOVIMENTO);
    const int immagine = rs.m_F_ATTIVO == 1 ? 1 : 0;
    if (insert) {
        row = m_List.InsertItem(row, data, immagine);
    } else {
        m_List.SetItemText(row, 0, data);
        m_List.SetItemImage(row, 0, immagine);
    }
    // This key ties the row to its schedule; IdRiga reads it back from the same column.
    m_List.SetItemData(row, 0, DWORD(rs.m_ID));
    // The amounts arrive as text. Empty text counts as 0, and the invariant locale keeps the
    // user's regional separators out of the conversion.
    auto importo = [this](const QString& testo) {
        return ScadenzarioUi::TestoCella(Decimal(testo.isEmpty() ? QStringLiteral("0") : testo, LOCALE_INVARIANT),
                                         m_nPrecisione);
    };
    m_List.SetItemText(row, 1, rs.m_SOGGETTO);
    m_List.SetItemText(row, 2, rs.m_DESCRIZIONE);
    m_List.SetItemText(row, 3, importo(rs.m_IMPORTO_TOTALE));
    m_List.SetItemText(row, 4, importo(rs.m_IMPORTO_IMPONIBILE));
    m_List.SetItemText(row, 5, importo(rs.m_IMPORTO_IVA));
    m_List.SetItemText(row, 6, rs.m_CHIUSO != 0 ? QStringLiteral("si") : QStringLiteral("no"));
    // A NULL count is shown as 0.
    m_List.SetItemText(row, 7, QString::number(rs.IsFieldNull(&rs.m_NUM_SCADENZE) ? 0 : rs.m_NUM_SCADENZE));
    m_List.SetItemText(row, 8, rs.m_PERC_SCADENZE_INEVASE);
}

// A database error is shown and also gives false, so callers then leave the selection alone; a row
// being updated keeps its old text.
bool CDlgListaScadenzari::GestisciElementoLista(int row, long id, bool insert) {
    try {
        return ScadenzarioUi::RileggiScadenzario(GetDatabase(), id, [&](CScadenzarioCompletoSet& rs) {
            GestisciElementoLista(row, rs, insert);
        });
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
}

// Row numbers change with insertions and deletions, so the processes are given this key and not
// the position.
long CDlgListaScadenzari::IdRiga(int row) const {
    return long(m_List.GetItemData(row, 0));
}

void CDlgListaScadenzari::SelezionaSolo(int row) {
    m_List.UnselectAllItems();
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

// Reloads when the field is empty, which lifts the year filter, or has four characters. Typing
// 2024 thus runs one query at the last digit and none at 2, 20 or 202.
void CDlgListaScadenzari::OnChangeAnno() {
    m_strAnno = m_editAnno->text();
    if (m_strAnno.isEmpty() || m_strAnno.size() == 4)
        OnEventLoad();
}

// Looks the subject up at each edit of the code. Typing 12 tries 1 and then 12, and the list is
// reloaded when a subject is found; a code without one leaves the rows as they are.
void CDlgListaScadenzari::OnChangeCodiceSoggetto() {
    // Read before the name is cleared: emptying the code needs a reload just when a subject was
    // set.
    const bool cerano = !m_editSoggetto->text().isEmpty();
    // The name belongs to the previous code and must go before the new one is looked up, as it is
    // what switches the filter on.
    m_editSoggetto->clear();
    m_strSoggetto.clear();
    const QString codice = m_editCodice->text().trimmed();
    if (codice.isEmpty()) {
        if (cerano)
            OnEventLoad();
        return;
    }
    bool ok = false;
    const qlonglong id = codice.toLongLong(&ok);
    if (!ok)
        return; // no number: no subject, no query
    // a failed read finds no subject
    QVector<QVariantList> soggetto;
    try {
        soggetto = CSqlStatement::Rows(GetDatabase(), QStringLiteral("SELECT RAGIONESOCIALE FROM AZIENDA WHERE ID = ?"), {id});
    } catch (const CDBException&) {
    }
    if (!soggetto.isEmpty()) {
        // Setting the field is enough, because OnEventLoad copies it into m_strSoggetto through
        // UpdateData.
        m_editSoggetto->setText(soggetto.first().at(0).toString());
        OnEventLoad();
    }
}

// Fills code and name together, since the filter needs both; Cancel leaves the filter as it was.
void CDlgListaScadenzari::OnSoggettoSel() {
    CDlgSelezioneAzienda dlg(this, GetDatabase());
    if (dlg.DoModal() != IDOK)
        return;
    m_editCodice->setText(QString::number(dlg.GetId()));
    m_editSoggetto->setText(dlg.GetRagioneSociale());
    OnEventLoad();
}

// Judges by the code whether there was anything to remove, and so spares a query when the field
// was already empty.
void CDlgListaScadenzari::OnSoggettoX() {
    const bool cera = !m_editCodice->text().isEmpty();
    m_editCodice->clear();
    m_editSoggetto->clear();
    if (cera)
        OnEventLoad();
}

// Starts the new schedule from the filters: the subject when the code is a positive number, and
// the direction, where "passive only" gives -1 and the other two choices give 1.
void CDlgListaScadenzari::OnEventNew() {
    CProcessInserisciScadenzario p(this, GetDatabase());
    bool ok = false;
    const long soggetto = m_editCodice->text().trimmed().toLong(&ok);
    if (ok && soggetto > 0)
        p.m_scadenzario.Set_ID_SOGGETTO(soggetto);
    p.m_scadenzario.Set_F_ATTIVO(m_comboAttivo->currentData().toInt() < 0 ? -1 : 1);
    if (!p.Run())
        return;
    // The new schedule goes to the top whatever its date and without being checked against the
    // filters; the next load puts it in its place or leaves it out.
    if (GestisciElementoLista(0, p.m_scadenzario.Get_ID(), true))
        SelezionaSolo(0);
}

// Passes just the key to the process. After a successful run the row is reread from the database,
// so it shows what was stored.
void CDlgListaScadenzari::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CProcessModificaScadenzario p(this, GetDatabase());
    p.m_scadenzario.Set_ID(IdRiga(row));
    if (!p.Run())
        return;
    if (GestisciElementoLista(row, IdRiga(row), false))
        SelezionaSolo(row);
}

// Viewing changes nothing in the list, so the result of Run is not needed.
void CDlgListaScadenzari::OnEventView() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CProcessVisualizzaScadenzario p(this, GetDatabase());
    p.m_scadenzario.Set_ID(IdRiga(row));
    p.Run();
}

// The row goes away only after the process reports success; a refused or cancelled deletion leaves
// it in place.
void CDlgListaScadenzari::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CProcessEliminaScadenzario p(this, GetDatabase());
    p.m_scadenzario.Set_ID(IdRiga(row));
    if (p.Run())
        m_List.DeleteItem(row);
}

// Keeps key and description for GetId and GetDescrizione, the text coming from the row without
// another query. With no row selected the earlier values stay, -1 for the key unless SetId changed
// it.
void CDlgListaScadenzari::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    m_lId = IdRiga(row);
    m_strDescrizione = m_List.GetItemText(row, 2);
}
