/*
 * Builds the pane's controls, fills the list from CScadenzarioCompletoSet and starts a process
 * object for an insert, a modification, a display or a deletion. The partner key must be set
 * before a load, because OnEventLoad does nothing while it is below 1. OnEventPreLoad has to run
 * earlier still, since it fills the two combos whose values go into the query. A list row carries
 * the key of its schedule as item data, and the commands hand that key to their process. After an
 * insert or a modification only the touched row is reread, while the Aggiorna button and a choice
 * in either combo reload the whole list.
 */
#include "warehouse/payments/schedules/CChildListaScadenzari.h"

#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "controls/ListViewTypes.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "framework/autowindows/CBeanCombo.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/DbErrorBox.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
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

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CChildListaScadenzari, CDorvoChildDialog)

CChildListaScadenzari::CChildListaScadenzari(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database), m_beanSocieta(std::make_unique<CBeanComboSocieta>(database)) {
    SetOperation(eOperationModify);
    // The bean starts from the company of the logged-in user, so the filter has a company even
    // before the user touches the combo; SetSocieta can replace it.
    m_beanSocieta->SetID(CLoggedUser::Current().GetIDSOCIETA());
    m_comboSocieta = new CExtComboBox(this);
    // The combo stays disabled until OnEventPreLoad, which enables it just before binding and
    // filling it.
    m_comboSocieta->setEnabled(false);
    CDialogItem::SetID(m_comboSocieta, 9217);
    m_comboAnno = new QComboBox(this);
    CDialogItem::SetID(m_comboAnno, 9210);
    using ScadenzarioUi::Bottone;
    m_btnInserisci = Bottone(this, 9216, QStringLiteral("Inserisci"), 11366, QStringLiteral("Nuovo scadenzario"));
    m_btnModifica = Bottone(this, 9215, QStringLiteral("Modifica"), 11364, QStringLiteral("Modifica scadenzario"));
    m_btnMostra = Bottone(this, 9219, QStringLiteral("Mostra"), 11377, QStringLiteral("Visualizza scadenzario"));
    m_btnElimina = Bottone(this, 9211, QStringLiteral("Elimina"), 11360, QStringLiteral("Elimina scadenzario"));
    m_btnStampa = Bottone(this, 9218, QStringLiteral("Stampa"), 11372, QStringLiteral("Stampa la lista"));
    m_btnAggiorna = Bottone(this, 9209, QStringLiteral("Aggiorna"), 11355, QStringLiteral("Aggiorna la lista"));
    m_List = new CDorvoListCtrl(this);
    m_List->SetOwner(this);
    CDialogItem::SetID(m_List, IDC_LSCAD_LISTA);
    ScadenzarioUi::Colora(m_comboSocieta, ScadenzarioUi::Colore::SelezioneObbligatoria);
    ScadenzarioUi::Colora(m_comboAnno, ScadenzarioUi::Colore::SelezioneObbligatoria);

    auto* layout = new QHBoxLayout(this);
    auto* sinistra = new QVBoxLayout;
    auto* filtri = new QGridLayout;
    filtri->addWidget(new QLabel(QStringLiteral("Società"), this), 0, 0);
    filtri->addWidget(m_comboSocieta, 0, 1);
    filtri->addWidget(new QLabel(QStringLiteral("Anno"), this), 0, 2);
    filtri->addWidget(m_comboAnno, 0, 3);
    filtri->setColumnStretch(1, 1);
    sinistra->addLayout(filtri);
    sinistra->addWidget(m_List, 1);
    layout->addLayout(sinistra, 1);
    auto* pulsanti = new QVBoxLayout;
    for (QPushButton* b : {m_btnInserisci, m_btnModifica, m_btnMostra, m_btnElimina, m_btnStampa, m_btnAggiorna})
        pulsanti->addWidget(b);
    pulsanti->addStretch(1);
    layout->addLayout(pulsanti);

    // Qt does not support exceptions that leave a slot, so the handlers go through
    // CExceptionReport::Guarded.
    auto guarded = [this](auto f) { return CExceptionReport::Guarded(this, f); };
    connect(m_btnInserisci, &QPushButton::clicked, this, guarded([this] { OnLscadNuovo(); }));
    connect(m_btnModifica, &QPushButton::clicked, this, guarded([this] { OnLscadModifica(); }));
    connect(m_btnMostra, &QPushButton::clicked, this, guarded([this] { OnLscadVisualizza(); }));
    connect(m_btnElimina, &QPushButton::clicked, this, guarded([this] { OnLscadElimina(); }));
    connect(m_btnStampa, &QPushButton::clicked, this, guarded([this] { OnLscadStampa(); }));
    connect(m_btnAggiorna, &QPushButton::clicked, this, guarded([this] { OnEventLoad(); }));
    // The signal activated fires only on a choice by the user, so the setCurrentIndex call in
    // OnEventPreLoad does not start a load of its own.
    connect(m_comboAnno, &QComboBox::activated, this, guarded([this] { OnEventLoad(); }));
    connect(m_comboSocieta, &QComboBox::activated, this, guarded([this] {
                // The choice must reach the bean before the reload, because OnEventLoad takes the
                // company from the bean and not from the combo. The year needs no such step, as it
                // is read from its combo directly.
                m_beanSocieta->Memorizza();
                OnEventLoad();
            }));
}

CChildListaScadenzari::~CChildListaScadenzari() = default;

void CChildListaScadenzari::SetSocieta(long id) {
    m_beanSocieta->SetID(id);
}

// The value must point to a long, which is copied at once. A null pointer or another name is
// ignored without notice.
void CChildListaScadenzari::SetVirtualProperty(const QString& name, void* value) {
    if (value && name == QLatin1String("idAzienda"))
        SetIdAzienda(*static_cast<long*>(value));
}

// Hands out the address of the member itself: it is valid only as long as the pane lives, and
// writing through it changes the partner without reloading the list.
void* CChildListaScadenzari::GetVirtualProperty(const QString& name) {
    return name == QLatin1String("idAzienda") ? &m_lIdAzienda : nullptr;
}

// The bean was given its own database at construction, so a change of the dialog's database has to
// be passed on to it as well.
void CChildListaScadenzari::SetDatabase(CDatabase* database) {
    CDorvoChildDialog::SetDatabase(database);
    if (m_beanSocieta)
        m_beanSocieta->SetDatabase(database);
}

void CChildListaScadenzari::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
}

// The column numbers are a contract with GestisciElementoLista, which writes its texts by the same
// indexes 0 to 7; a column moved here must be moved there too.
void CChildListaScadenzari::InserisciColonne() {
    CDorvoListWindowSupport::InsertColumn(*m_List, 0, QStringLiteral("Data"), 90, LVCFMT_CENTER, 6);
    CDorvoListWindowSupport::InsertColumn(*m_List, 1, QStringLiteral("Descrizione"), 185, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(*m_List, 2, QStringLiteral("Importo totale"), 110, LVCFMT_RIGHT,
                                          11);
    CDorvoListWindowSupport::InsertColumn(*m_List, 3, QStringLiteral("Importo netto"), 110, LVCFMT_RIGHT, 11);
    CDorvoListWindowSupport::InsertColumn(*m_List, 4, QStringLiteral("IVA"), 110, LVCFMT_RIGHT, 11);
    CDorvoListWindowSupport::InsertColumn(*m_List, 5, QStringLiteral("Chiuso"), 55, LVCFMT_CENTER, 1);
    CDorvoListWindowSupport::InsertColumn(*m_List, 6, QStringLiteral("N° scadenze"), 85, LVCFMT_CENTER, 3);
    CDorvoListWindowSupport::InsertColumn(*m_List, 7, QStringLiteral("Scad. non evase"), 107, LVCFMT_CENTER,
                                          12);
}

bool CChildListaScadenzari::OnEventPreLoad() {
    // Decimals for the three amount columns; it has to be read before the first row is written.
    m_nPrecisione = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/totali"));
    m_comboSocieta->setEnabled(true);
    UpdateData(FALSE); // binds the company combo
    try {
        // A failed read of the companies is shown but does not stop the preparation: the columns
        // and the years are still set up.
        m_beanSocieta->Carica();
        m_beanSocieta->Seleziona();
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
    // The columns are added only to a list that has none, so a second call does not double them.
    // The year combo is instead emptied and filled again.
    if (m_List->GetColumnCount() == 0)
        InserisciColonne();
    m_comboAnno->clear();
    // The data value 0 stands for all years, since OnEventLoad adds the year condition only for
    // values above 0.
    m_comboAnno->addItem(QStringLiteral("* Tutti *"), 0);
    const int anno = CClock::Now().toLocalTime().date().year();
    // Five years on either side of the current one: in 2024 the entries run from 2019 to 2029. The
    // current year is therefore always among them, and findData below finds it.
    for (int a = anno - 5; a <= anno + 5; ++a)
        m_comboAnno->addItem(QString::number(a), a);
    m_comboAnno->setCurrentIndex(m_comboAnno->findData(anno));
    return true;
}

bool CChildListaScadenzari::OnEventLoad() {
    // Without a partner the method ends before the list is emptied, and still reports success.
    if (m_lIdAzienda < 1)
        return true;
    QString filtro = QStringLiteral("( SOC_ID = ? ) AND ( ID_SOGGETTO = ? )");
    // The values must follow the order of the markers in the filter: company, partner and then, if
    // chosen, the year.
    QVariantList valori{qlonglong(m_beanSocieta->GetID()), qlonglong(m_lIdAzienda)};
    // With no current entry the data is an invalid QVariant, which toInt turns into 0, so the rows
    // of all years are read.
    const int anno = m_comboAnno->currentData().toInt();
    if (anno > 0) {
        filtro += QStringLiteral(" AND ( ANNO = ? )");
        valori << anno;
    }
    CWaitCursor attesa;
    m_List->DeleteAllItems();
    try {
        CScadenzarioCompletoSet rs(GetDatabase());
        rs.m_strFilter = filtro;
        rs.setFilterParams(valori);
        // The latest first.
        rs.m_strSort = QStringLiteral("DATA_MOVIMENTO DESC, ID DESC");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // Drawing is suspended while the rows are added. It is switched on again both after the
        // loop and in the catch block, or a failed read would leave the list frozen; the rows read
        // up to then stay visible.
        m_List->SetRedraw(false);
        while (!rs.IsEOF()) {
            // Passing the current count as the position appends the row, which keeps the order of
            // the query.
            GestisciElementoLista(m_List->GetItemCount(), rs, true);
            rs.MoveNext();
        }
        rs.Close();
        m_List->SetRedraw(true);
    } catch (const CDBException& e) {
        m_List->SetRedraw(true);
        DbErrorBox::ShowText(this, e);
    }
    return true;
}

// Writes one record into the list. With insert it adds a row at the given position, otherwise it
// overwrites the existing row; the cells from column 1 on are then filled the same way in both
// cases.
void CChildListaScadenzari::GestisciElementoLista(int row, CScadenzarioCompletoSet& rs, bool insert) {
    const QString data = ScadenzarioUi::TestoData(rs.m_DATA_MOVIMENTO);
    const int immagine = rs.m_F_ATTIVO == 1 ? 1 : 0;
    if (insert) {
        // From here on the row number returned by the list is used, not the requested one.
        row = m_List->InsertItem(row, data, immagine);
    } else {
        m_List->SetItemText(row, 0, data);
        m_List->SetItemImage(row, 0, immagine);
    }
    // The commands read this key back to know which schedule the row stands for.
    m_List->SetItemData(row, 0, DWORD(rs.m_ID));
    // Only -1 turns the sign: a stored total of 120.00 goes to the cell as -120.00 with F_ATTIVO
    // -1, and as 120.00 with another value.
    const Decimal segno(rs.m_F_ATTIVO == -1 ? -1 : 1);
    auto importo = [&](const QString& testo) {
        // An empty amount counts as 0. The invariant locale keeps the user's decimal separator out
        // of the conversion.
        const Decimal valore(testo.isEmpty() ? QStringLiteral("0") : testo, LOCALE_INVARIANT);
        return ScadenzarioUi::TestoCella(valore * segno, m_nPrecisione);
    };
    m_List->SetItemText(row, 1, rs.m_DESCRIZIONE);
    m_List->SetItemText(row, 2, importo(rs.m_IMPORTO_TOTALE));
    m_List->SetItemText(row, 3, importo(rs.m_IMPORTO_IMPONIBILE));
    m_List->SetItemText(row, 4, importo(rs.m_IMPORTO_IVA));
    m_List->SetItemText(row, 5, rs.m_CHIUSO != 0 ? QStringLiteral("si") : QStringLiteral("no"));
    m_List->SetItemText(row, 6, QString::number(rs.IsFieldNull(&rs.m_NUM_SCADENZE) ? 0 : rs.m_NUM_SCADENZE));
    m_List->SetItemText(row, 7, rs.m_PERC_SCADENZE_INEVASE);
}

// Reads the schedule again by its key and lets the other overload write the row from the fresh
// record. A database error is shown and gives false, so the callers do not select a row that was
// not written.
bool CChildListaScadenzari::GestisciElementoLista(int row, long id, bool insert) {
    try {
        return ScadenzarioUi::RileggiScadenzario(GetDatabase(), id, [&](CScadenzarioCompletoSet& rs) {
            GestisciElementoLista(row, rs, insert);
        });
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
        return false;
    }
}

// The search starts before the first row, so it gives the first selected row, or -1 when there is
// none.
int CChildListaScadenzari::RigaSelezionata() const {
    return m_List->GetNextItem(-1, LVNI_SELECTED);
}

void CChildListaScadenzari::SelezionaSolo(int row) {
    m_List->UnselectAllItems();
    m_List->SelectItem(row, true);
    m_List->EnsureVisible(row, false);
}

void CChildListaScadenzari::OnLscadNuovo() {
    CProcessInserisciScadenzario p(this, GetDatabase());
    // The new schedule starts with the pane's partner, if one is set.
    if (m_lIdAzienda > 0)
        p.m_scadenzario.Set_ID_SOGGETTO(m_lIdAzienda);
    // The row is read back by the key found in the process after its run. It goes to the top
    // whatever its date or the chosen year; the next reload applies order and filter again.
    if (p.Run() && GestisciElementoLista(0, p.m_scadenzario.Get_ID(), true))
        SelezionaSolo(0);
}

void CChildListaScadenzari::OnLscadModifica() {
    const int row = RigaSelezionata();
    if (!ScadenzarioUi::Scelta(m_btnModifica, row))
        return;
    const long id = long(m_List->GetItemData(row, 0));
    CProcessModificaScadenzario p(this, GetDatabase());
    p.m_scadenzario.Set_ID(id);
    // The row number was taken before the process ran and is used again here, so the row is
    // overwritten in place and keeps its position.
    if (p.Run() && GestisciElementoLista(row, id, false))
        SelezionaSolo(row);
}

void CChildListaScadenzari::OnLscadVisualizza() {
    const int row = RigaSelezionata();
    if (!ScadenzarioUi::Scelta(m_btnMostra, row))
        return;
    CProcessVisualizzaScadenzario p(this, GetDatabase());
    p.m_scadenzario.Set_ID(long(m_List->GetItemData(row, 0)));
    p.Run();
}

void CChildListaScadenzari::OnLscadElimina() {
    const int row = RigaSelezionata();
    if (!ScadenzarioUi::Scelta(m_btnElimina, row))
        return;
    CProcessEliminaScadenzario p(this, GetDatabase());
    p.m_scadenzario.Set_ID(long(m_List->GetItemData(row, 0)));
    // The row goes only when the process reports success; the other rows are not read again.
    if (p.Run())
        m_List->DeleteItem(row);
}

void CChildListaScadenzari::OnLscadStampa() {
    m_List->Print(1);
}

// With a row selected the double click shows it. With none it starts an insert, but only if the
// insert button is enabled, because this path does not pass through the button.
void CChildListaScadenzari::OnListDblClick(CDorvoListCtrl*, int, int) {
    if (RigaSelezionata() >= 0)
        OnLscadVisualizza();
    else if (m_btnInserisci->isEnabled())
        OnLscadNuovo();
}

// The right double click prefers modifying and falls back to showing when the modify button is
// disabled.
void CChildListaScadenzari::OnListRDblClick(CDorvoListCtrl*, int, int) {
    if (RigaSelezionata() >= 0) {
        if (m_btnModifica->isEnabled())
            OnLscadModifica();
        else
            OnLscadVisualizza();
    } else if (m_btnInserisci->isEnabled()) {
        OnLscadNuovo();
    }
}
