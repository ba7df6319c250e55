/*
 * Shows the documents of one partner in a list and runs the insert, view, edit, delete and print
 * commands on its rows. OnEventPreLoad fills the selectors and creates the columns, then
 * OnEventLoad asks the derived pane for a filter, queries its view and writes each record through
 * Riga. Selecting a row reads that document's permission flags and switches the buttons. The
 * commands find their document through the ID stored in the row, and LeggiRiga re-reads a single
 * row after a change, so Colonne, Riga and the derived extras must agree on field positions.
 */
#include "warehouse/documents/CChildListaDocumentiBase.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "dblib/CODBCRecordset.h"
#include "dblib/Decimal.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CIconTable.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/DbErrorBox.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/COleDateTime.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CWaitCursor.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CDomainDocumentoBase.h"
#include "warehouse/causals/CausaleUi.h"
#include "warehouse/combos/CBeanComboModuloMagazzino.h"
#include "warehouse/combos/CausaleModulo.h"
#include "warehouse/combos/ListRowsUi.h"
#include "warehouse/documents/CProcessGestisciDocumento.h"
#include "warehouse/documents/ListaDocumentiUi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace child_lista_documenti {

const QString kSelezionare = QStringLiteral("Selezionare prima un elemento dalla lista");

} // namespace child_lista_documenti

using namespace child_lista_documenti;
using ListaDocumentiUi::ImportoConSegno;

CChildListaDocumentiBase::CChildListaDocumentiBase(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(0u, parent, database), m_beanSocieta(std::make_unique<CBeanComboSocieta>(database)),
      m_beanModulo(std::make_unique<CBeanComboModuloMagazzino>(database)) {
    SetOperation(eOperationModify);
    // Without an application object the module list stays empty, and the company selector then
    // remains disabled.
    if (CApplicationAdministrator* app = CApplicationAdministrator::GetInstance())
        m_moduli = app->GetActiveModules();
    m_comboSocieta = new CExtComboBox(this);
    m_comboSocieta->setEnabled(false);
    m_comboModulo = new CExtComboBox(this);
    m_comboAnno = new QComboBox(this);
    m_btnInserisci = new QPushButton(QStringLiteral("Inserisci"), this);
    m_btnMostra = new QPushButton(QStringLiteral("Mostra"), this);
    m_btnModifica = new QPushButton(QStringLiteral("Modifica"), this);
    m_btnElimina = new QPushButton(QStringLiteral("Elimina"), this);
    m_btnStampa = new QPushButton(QStringLiteral("Stampa"), this);
    m_btnAggiorna = new QPushButton(QStringLiteral("Aggiorna"), this);
    m_btnTotali = new QPushButton(QStringLiteral("Totali"), this);
    m_btnTotali->hide();
    // The icons of the framework's list buttons; not flat.
    const std::pair<QPushButton*, UINT> icone[] = {{m_btnInserisci, 11366}, {m_btnModifica, 11364},
                                                   {m_btnMostra, 11377},    {m_btnElimina, 11360},
                                                   {m_btnAggiorna, 11355},  {m_btnStampa, 11372},
                                                   {m_btnTotali, 11394}};
    for (const auto& [button, icon] : icone) {
        button->setIcon(CIconTable::GetIcon(icon));
        button->setFlat(false);
        button->setAutoDefault(false);
    }
    m_List = new CDorvoListCtrl(this);
    m_List->SetOwner(this);
    for (QWidget* w : {static_cast<QWidget*>(m_comboSocieta), static_cast<QWidget*>(m_comboModulo),
                       static_cast<QWidget*>(m_comboAnno)})
        CausaleUi::Colora(w, CausaleUi::ObbligatorioSelez());
}

CChildListaDocumentiBase::~CChildListaDocumentiBase() = default;

// Called from the derived constructor, once the causal combo exists. A null causale drops its row,
// and the counter closes the gap: the year sits in grid row 3 with a causal and in row 2 without
// one. The counter advances only on the field, so a label and its field share a row.
void CChildListaDocumentiBase::Costruisci(QWidget* causale) {
    auto* layout = new QHBoxLayout(this);
    auto* sinistra = new QVBoxLayout;
    auto* filtri = new QGridLayout;
    int r = 0;
    filtri->addWidget(new QLabel(QStringLiteral("Società"), this), r, 0);
    filtri->addWidget(m_comboSocieta, r++, 1);
    filtri->addWidget(new QLabel(QStringLiteral("Modulo"), this), r, 0);
    filtri->addWidget(m_comboModulo, r++, 1);
    if (causale) {
        CausaleUi::Colora(causale, CausaleUi::ObbligatorioSelez());
        filtri->addWidget(new QLabel(QStringLiteral("Causale"), this), r, 0);
        filtri->addWidget(causale, r++, 1);
    }
    filtri->addWidget(new QLabel(QStringLiteral("Anno"), this), r, 0);
    filtri->addWidget(m_comboAnno, r++, 1);
    sinistra->addLayout(filtri);
    // The list takes the pane's growth; the buttons follow its right edge.
    sinistra->addWidget(m_List, 1);
    layout->addLayout(sinistra, 1);
    auto* pulsanti = new QVBoxLayout;
    for (QPushButton* b : {m_btnInserisci, m_btnMostra, m_btnModifica, m_btnElimina, m_btnStampa, m_btnAggiorna,
                           m_btnTotali})
        pulsanti->addWidget(b);
    pulsanti->addStretch(1);
    layout->addLayout(pulsanti);

    // Every slot goes through Guarded because Qt does not support exceptions that leave a slot.
    auto guarded = [this](auto f) { return CExceptionReport::Guarded(this, f); };
    connect(m_btnInserisci, &QPushButton::clicked, this, guarded([this] { OnInserisci(); }));
    connect(m_btnMostra, &QPushButton::clicked, this, guarded([this] { OnMostra(); }));
    connect(m_btnModifica, &QPushButton::clicked, this, guarded([this] { OnModifica(); }));
    connect(m_btnElimina, &QPushButton::clicked, this, guarded([this] { OnElimina(); }));
    connect(m_btnStampa, &QPushButton::clicked, this, guarded([this] { OnStampa(); }));
    connect(m_btnAggiorna, &QPushButton::clicked, this, guarded([this] { OnEventLoad(); }));
    // The year has no bean: AnnoSelezionato reads the combo directly, so a reload is enough. A
    // module change goes through OnSelchangeModulo instead, because the selectors that depend on
    // the module must be refilled before the query.
    connect(m_comboAnno, &QComboBox::activated, this, guarded([this] { OnEventLoad(); }));
    connect(m_comboSocieta, &QComboBox::activated, this, guarded([this] {
                m_beanSocieta->Memorizza();
                OnEventLoad();
            }));
    connect(m_comboModulo, &QComboBox::activated, this, guarded([this] { OnSelchangeModulo(); }));
    connect(m_List->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            guarded([this] { OnSelezioneRiga(); }));
}

void CChildListaDocumentiBase::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
    DDX_BeanComboControl(pDX, m_comboModulo, *m_beanModulo);
}

// The value must point to a long. Null pointers and other property names are ignored.
void CChildListaDocumentiBase::SetVirtualProperty(const QString& name, void* value) {
    if (value && name == QLatin1String("idAzienda"))
        SetIdAzienda(*static_cast<long*>(value));
}

// Returns the address of the member itself, not a copy: it is valid only while the pane lives, and
// writing through it changes the partner without passing through SetIdAzienda.
void* CChildListaDocumentiBase::GetVirtualProperty(const QString& name) {
    return name == QLatin1String("idAzienda") ? &m_lIdAzienda : nullptr;
}

void CChildListaDocumentiBase::SetDatabase(CDatabase* database) {
    CDorvoChildDialog::SetDatabase(database);
    // The constructor runs before the derived panes' selectors exist: they follow in theirs.
    if (m_beanSocieta)
        m_beanSocieta->SetDatabase(database);
    if (m_beanModulo)
        m_beanModulo->SetDatabase(database);
}

// Answers from the bean, so callers run Memorizza first when the combo may have changed.
long CChildListaDocumentiBase::GetIdModulo() const {
    return m_beanModulo->GetID();
}

// Returns -1 when nothing is selected, 0 for "* Tutti *" and otherwise the year itself.
long CChildListaDocumentiBase::AnnoSelezionato() const {
    const int i = m_comboAnno->currentIndex();
    return i < 0 ? -1 : m_comboAnno->itemData(i).toLongLong();
}

long CChildListaDocumentiBase::SocietaSelezionata() const {
    return m_beanSocieta->GetID();
}

bool CChildListaDocumentiBase::OnEventPreLoad() {
    // UpdateData(FALSE) runs DoDataExchange, which ties the beans to their combos. It has to
    // happen before the beans are loaded and selected, and is skipped once the module bean has its
    // combo.
    if (!m_beanModulo->GetComboBox())
        UpdateData(FALSE);
    // Riga formats both totals with this precision, so it must be read before the first load.
    m_nPrecisioneTotali = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/totali"));
    // The company can be changed only when module 16 is active; otherwise the combo just shows the
    // selected company.
    if (m_moduli.contains(16))
        m_comboSocieta->setEnabled(true);
    try {
        m_beanSocieta->Carica();
        m_beanSocieta->Seleziona();
        // The module ID is kept aside and put back after the refill, so a module set before the
        // preload is still the one selected.
        const long modulo = m_beanModulo->GetID();
        m_beanModulo->Carica();
        m_beanModulo->SetID(modulo);
        m_beanModulo->Seleziona();
        // Comes after the module is selected, because the derived pane reads the module's ID to
        // load its causals.
        ModuloCambiato();
    } catch (const CDBException& e) {
        // A failed read is shown but does not stop the preload: the columns and the years below
        // are still set up.
        DbErrorBox::ShowText(this, e);
    }
    using T = CDorvoListColumnInfo;
    struct SColonna {
        const char* title;
        int width;
        int format;
        int type;
    };
    const SColonna colonne[] = {
        {"Società", 80, LVCFMT_LEFT, T::eText},       {"Numero", 70, LVCFMT_RIGHT, T::eText},
        {"Causale", 150, LVCFMT_LEFT, T::eText},      {"Data doc.", 80, LVCFMT_CENTER, T::eDate},
        {"Data mov.", 80, LVCFMT_CENTER, T::eDate},   {"Totale", 80, LVCFMT_RIGHT, T::eDecimal},
        {"Tot. IVA", 80, LVCFMT_RIGHT, T::eDecimal},
    };
    // The columns are created only once, so a repeated preload does not duplicate them. These take
    // positions 0 to 6, and a derived pane continues from 7.
    if (m_List->GetColumnCount() == 0) {
        int c = 0;
        for (const SColonna& colonna : colonne)
            CDorvoListWindowSupport::InsertColumn(*m_List, c++, QString::fromUtf8(colonna.title),
                                                  colonna.width, colonna.format, colonna.type);
        InserisciColonneExtra();
    }
    // The combo holds "* Tutti *" with value 0 and eleven years around the current one. In 2024,
    // for example, it runs from 2019 to 2029 and 2024 is selected at index 6. Setting the index
    // from code does not emit activated, so no load starts here.
    m_comboAnno->clear();
    m_comboAnno->addItem(QStringLiteral("* Tutti *"), 0);
    const int anno = COleDateTime::GetCurrentTime().GetYear();
    for (int a = anno - 5; a <= anno + 5; ++a)
        m_comboAnno->addItem(QString::number(a), a);
    m_comboAnno->setCurrentIndex(m_comboAnno->findData(anno));
    return true;
}

// Riga reads these fields by position, 0 to 9, and passes 10 to CelleExtra as the first extra
// field. A column added here shifts the extras, so that number must change with it.
QString CChildListaDocumentiBase::Colonne() const {
    return QStringLiteral("L.ID_DOCUMENTO, L.SOC_NOME, L.SERIE, L.NUMERO, L.DESC_CAUSALE, L.DATA_DOCUMENTO, "
                          "L.DATA_MOVIMENTO, L.TOTALE, L.TOTALE_IVA, L.F_VALUTAZIONE") +
           ColonneExtra();
}

// With insert true a new row is created at the given position; otherwise the cells of the existing
// row are overwritten. The record must already be on a valid row, since end of data is not checked
// here.
void CChildListaDocumentiBase::Riga(int row, CODBCRecordset& rs, bool insert) {
    if (insert)
        m_List->InsertItem(row, rs.GetString(1));
    else
        m_List->SetItemText(row, 0, rs.GetString(1));
    // The document ID travels with the row; selection, edit, view, delete and print all take it
    // from here.
    m_List->SetItemData(row, 0, DWORD(rs.GetLong(0)));
    m_List->SetItemText(row, 1, CDomainDocumentoBase::Trasforma_SERIE_E_NUMERO(rs.GetString(2), rs.GetLong(3)));
    m_List->SetItemText(row, 2, rs.GetString(4));
    m_List->SetItemText(row, 3, rs.GetDate(5), VAR_DATEVALUEONLY);
    m_List->SetItemText(row, 4, rs.GetDate(6), VAR_DATEVALUEONLY);
    // A null F_VALUTAZIONE counts as 1, and the same sign applies to the total and to the VAT
    // total.
    const long segno = rs.Field(9).IsNull() ? 1 : rs.GetLong(9);
    m_List->SetItemText(row, 5, ImportoConSegno(rs.GetString(7), segno, m_nPrecisioneTotali));
    m_List->SetItemText(row, 6, ImportoConSegno(rs.GetString(8), segno, m_nPrecisioneTotali));
    CelleExtra(row, rs, 10);
}

bool CChildListaDocumentiBase::OnEventLoad() {
    // The flags of the last selected row may have disabled some of these, and they no longer apply
    // once the list is reloaded.
    for (QPushButton* b : {m_btnInserisci, m_btnMostra, m_btnModifica, m_btnElimina})
        b->setEnabled(true);
    // An ID below 1 means no partner is set: no query runs and the list is left as it is.
    if (m_lIdAzienda < 1)
        return true;
    m_beanModulo->Memorizza();
    m_beanSocieta->Memorizza();
    QString where;
    QVariantList valori;
    // The filter must give one value for each placeholder in its text, in the same order, as they
    // are bound by position below.
    Filtro(where, valori);
    const CWaitCursor wait;
    // Emptied before the query, so after a database error the list holds only the rows read up to
    // that point, never the old ones.
    m_List->DeleteAllItems();
    try {
        CODBCRecordset rs(GetDatabase());
        rs.setFilterParams(valori);
        // The three texts are replaced in a single arg call, so a percent sequence inside the
        // filter is not taken for another placeholder.
        const QString sql = QStringLiteral("SELECT %1 FROM %2 L WHERE %3 ORDER BY L.ANNO DESC, L.SERIE DESC, "
                                           "L.NUMERO DESC")
                                .arg(Colonne(), Vista(), where);
        rs.Open(sql.toUtf8().constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (int i = 0; !rs.IsEOF(); ++i, rs.MoveNext())
            Riga(i, rs, true);
        rs.Close();
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
    m_List->SetSortedColumn(1, 2);
    return true;
}

// Reads one document with the same columns as the full load but without the filter, so a document
// that no longer matches the selectors still appears in its row. Returns false and leaves the list
// untouched when the view does not contain it. Database errors are not caught here and reach the
// caller.
bool CChildListaDocumentiBase::LeggiRiga(int row, long idDocumento, bool insert) {
    CODBCRecordset rs(GetDatabase());
    rs.setFilterParams({qlonglong(idDocumento)});
    const QString sql = QStringLiteral("SELECT %1 FROM %2 L WHERE L.ID_DOCUMENTO = ?").arg(Colonne(), Vista());
    rs.Open(sql.toUtf8().constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    const bool found = !rs.IsEOF();
    if (found)
        Riga(row, rs, insert);
    rs.Close();
    return found;
}

// Gives the first selected row when several are selected, and a negative number when there is
// none.
int CChildListaDocumentiBase::RigaSelezionata() const {
    return m_List->GetNextItem(-1, LVNI_SELECTED);
}

// Enables the commands according to the flags of the selected document; only a flag equal to 1
// enables its button. With several rows selected the first one decides. If nothing is selected, or
// the flag view has no record for the document, the buttons keep their state.
void CChildListaDocumentiBase::OnSelezioneRiga() {
    const int row = RigaSelezionata();
    if (row < 0)
        return;
    try {
        CODBCRecordset rs(GetDatabase());
        rs.setFilterParams({qlonglong(m_List->GetItemData(row, 0))});
        const QString sql =
            QStringLiteral("SELECT F_MODIFICA, F_VISUALIZZA, F_ELIMINA FROM %1 WHERE ID_DOCUMENTO = ?").arg(VistaFlag());
        rs.Open(sql.toUtf8().constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        if (!rs.IsEOF()) {
            m_btnInserisci->setEnabled(true);
            m_btnModifica->setEnabled(rs.GetLong(0) == 1);
            m_btnMostra->setEnabled(rs.GetLong(1) == 1);
            m_btnElimina->setEnabled(rs.GetLong(2) == 1);
        }
        rs.Close();
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
}

// On failure the user is told to select a row and row is left negative, so callers must stop when
// this returns false.
bool CChildListaDocumentiBase::RichiediRiga(int& row) {
    row = RigaSelezionata();
    if (row >= 0)
        return true;
    AfxMessageBox(kSelezionare, MB_ICONEXCLAMATION);
    return false;
}

void CChildListaDocumentiBase::OnInserisci() {
    // The company and module for the new document come from the beans, so the current combo
    // choices are stored first.
    m_beanModulo->Memorizza();
    m_beanSocieta->Memorizza();
    CProcessInserisciDocumento p(this, GetDatabase(), int(GetIdModulo()));
    CDomainDocumento* d = p.GetDocumento();
    if (!d)
        return;
    // The partner, the company and whatever the derived pane adds must be in the document before
    // Run, which works on this same object.
    ListaDocumentiUi::ImpostaAzienda(*d, m_lIdAzienda);
    d->Set_ID_SOCIETA(SocietaSelezionata());
    PreparaNuovo(*d);
    if (!p.Run())
        return;
    // Read only after Run has succeeded. The new row goes to the top of the list, whatever its
    // number and even if it does not match the current filter.
    const long id = d->Get_ID();
    ListRowsUi::ShowInserted(*m_List, [&] { LeggiRiga(0, id, true); });
}

void CChildListaDocumentiBase::OnModifica() {
    int row = -1;
    if (!RichiediRiga(row))
        return;
    // LeggiRiga is passed as a callback so that the row can be refreshed with this pane's own
    // columns, derived extras included.
    ListaDocumentiUi::Modifica(this, GetDatabase(), int(GetIdModulo()), *m_List, row,
                               long(m_List->GetItemData(row, 0)),
                               [this](int r, long id, bool insert) { return LeggiRiga(r, id, insert); });
}

void CChildListaDocumentiBase::OnMostra() {
    int row = -1;
    if (!RichiediRiga(row))
        return;
    ListaDocumentiUi::Visualizza(this, GetDatabase(), int(GetIdModulo()), long(m_List->GetItemData(row, 0)));
}

void CChildListaDocumentiBase::OnElimina() {
    int row = -1;
    if (!RichiediRiga(row))
        return;
    ListaDocumentiUi::Elimina(this, GetDatabase(), int(GetIdModulo()), *m_List, row,
                              long(m_List->GetItemData(row, 0)), SocietaSelezionata());
}

void CChildListaDocumentiBase::OnStampa() {
    StampaDocumenti();
}

// Unlike the other commands, this one takes all the selected rows. Each search starts after the
// row just found: with rows 2 and 5 selected it yields 2, then 5, then a negative number that ends
// the loop.
void CChildListaDocumentiBase::StampaDocumenti() {
    QList<long> ids;
    for (int row = m_List->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_List->GetNextItem(row, LVNI_SELECTED))
        ids << long(m_List->GetItemData(row, 0));
    // With nothing selected the list itself is printed instead of the documents, provided it has
    // rows.
    if (ids.isEmpty()) {
        if (m_List->GetItemCount() > 0)
            m_List->Print(1);
        return;
    }
    ListaDocumentiUi::Stampa(this, GetDatabase(), ids);
}

// The order matters: the new module is stored first, the derived pane refills its selectors from
// it, and only then does the load build its filter from both.
void CChildListaDocumentiBase::OnSelchangeModulo() {
    m_beanModulo->Memorizza();
    ModuloCambiato();
    OnEventLoad();
}

// A double click views the selected document; with no row selected it starts a new one, if
// inserting is enabled.
void CChildListaDocumentiBase::OnListDblClick(CDorvoListCtrl*, int, int) {
    if (RigaSelezionata() >= 0)
        OnMostra();
    else if (m_btnInserisci->isEnabled())
        OnInserisci();
}

// The right double click prefers editing and falls back to viewing when the flags of the selected
// document have disabled Modifica.
void CChildListaDocumentiBase::OnListRDblClick(CDorvoListCtrl*, int, int) {
    if (RigaSelezionata() >= 0) {
        if (m_btnModifica->isEnabled())
            OnModifica();
        else
            OnMostra();
    } else if (m_btnInserisci->isEnabled()) {
        OnInserisci();
    }
}
