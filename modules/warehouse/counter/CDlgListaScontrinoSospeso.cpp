/*
 * Shows the suspended receipts of one company in one list and, beside it, the lines of the
 * selected receipt with their total quantity and amount. OnEventLoad turns the company,
 * workstation and day into a bound filter and writes a row per document through
 * GestisciElementoLista. A selection change runs OnSelezioneCambiata, which passes the document ID
 * kept in the row to CaricaDocumento; that fills the line list and adds up the totals. m_lRigheDi
 * remembers whose lines are on show, so a selection event on the same receipt does not read it
 * again. OnEventSelect leaves the chosen ID in m_lIdDocumento for the caller.
 */
#include "warehouse/counter/CDlgListaScontrinoSospeso.h"

#include "controls/CDateTimeCtrlVuoto.h"
#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "dblib/CDomainClass.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/lists/ListRowById.h"
#include "partners/partners/CBeanComboPostazione.h"
#include "partners/people/CDlgListaSocieta.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CWaitCursor.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumentoBase.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include "warehouse/CListaDocumentoSet.h"
#include "warehouse/causals/CausaleUi.h"
#include "warehouse/counter/CounterSql.h"
#include "warehouse/documents/ListaDocumentiUi.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaScontrinoSospeso, CDorvoListDialog)

namespace lista_scontrino_sospeso {

QString TestoData(const TIMESTAMP_STRUCT& ts) {
    QString text;
    CDomainClass::From_TIMESTAMP_STRUCT_To_StringDate(ts, text);
    return text;
}

} // namespace lista_scontrino_sospeso

CDlgListaScontrinoSospeso::CDlgListaScontrinoSospeso(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database),
      m_beanPostazione(std::make_unique<CBeanComboPostazione>(database)) {
    setWindowTitle(QStringLiteral("scontrino sospeso/scontrini sospesi/un"));
    m_lSocietaID = CLoggedUser::Current().GetIDSOCIETA();
    m_data = COleDateTime::GetCurrentTime();
    // Gives the combo an entry for all workstations, for which OnEventLoad leaves the condition
    // out.
    m_beanPostazione->AggiungiElementoNull(true, QStringLiteral("*** Tutte ***"), QString());

    m_comboPostazione = new CExtComboBox(this);
    m_editSocieta = FormFields::NewEdit(this, 0, false, true);
    CausaleUi::Colora(m_editSocieta, CausaleUi::FacoltativoSelez());
    m_btnSocieta = FormFields::NewPickButton(this);
    m_ctrlData = new CDateTimeCtrlVuoto(this);
    m_ctrlData->SetFormat(QStringLiteral("dd/MM/yyyy"));
    m_editQuantita = new CDecimalNumEdit(this);
    m_editQuantita->setReadOnly(true);
    m_editTotale = new CDecimalCurrencyEdit(this);
    m_editTotale->setReadOnly(true);
    m_labelTotali = new QLabel(QStringLiteral("TOTALI"), this);

    auto* layout = new QVBoxLayout(this);
    auto* filtri = new QGridLayout;
    filtri->addWidget(new QLabel(QStringLiteral("Postazione"), this), 0, 0);
    filtri->addWidget(m_comboPostazione, 0, 1);
    filtri->addWidget(new QLabel(QStringLiteral("Società"), this), 1, 0);
    auto* societa = new QHBoxLayout;
    societa->addWidget(m_editSocieta, 1);
    societa->addWidget(m_btnSocieta);
    filtri->addLayout(societa, 1, 1);
    filtri->addWidget(new QLabel(QStringLiteral("Data"), this), 2, 0);
    filtri->addWidget(m_ctrlData, 2, 1, Qt::AlignLeft);
    layout->addLayout(filtri);
    ButtonRows::AddListCommands(this, layout);
    auto* liste = new QHBoxLayout;
    liste->addWidget(&m_List, 3);
    liste->addWidget(&m_ListaRighe, 2);
    layout->addLayout(liste, 1);
    auto* totali = new QHBoxLayout;
    totali->addStretch(1);
    totali->addWidget(m_labelTotali);
    totali->addWidget(new QLabel(QStringLiteral("Quantità"), this));
    totali->addWidget(m_editQuantita);
    totali->addWidget(new QLabel(QStringLiteral("Scontrino"), this));
    totali->addWidget(m_editTotale);
    layout->addLayout(totali);
    ButtonRows::AddOkCancel(this, layout);

    auto guarded = [this](auto f) { return CExceptionReport::Guarded(this, f); };
    connect(m_btnSocieta, &QPushButton::clicked, this,
            guarded([this] { OnListaDocumentoSelezionaSocieta(); }));
    connect(m_comboPostazione, &QComboBox::activated, this,
            guarded([this] { OnCbnSelchangeListaDocumentoPostazione(); }));
    // Tied to the selection model the list has now; a model set on the list later would bring a
    // new selection model, and the connection would have to be made again.
    connect(m_List.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            guarded([this] { OnSelezioneCambiata(); }));
}

// Compiled here, where the include gives the full type of the bean that the unique_ptr has to
// delete.
CDlgListaScontrinoSospeso::~CDlgListaScontrinoSospeso() = default;

void CDlgListaScontrinoSospeso::SetPostazione(const QString& postazione) {
    m_beanPostazione->SetID(postazione);
}

// Gives out the address of the member, not a copy, so a caller has to cast it to the member's own
// type and use it only while the dialog exists. Any other name gives null.
void* CDlgListaScontrinoSospeso::GetVirtualProperty(const QString& name) {
    return name == QLatin1String("idDocumento") ? static_cast<void*>(&m_lIdDocumento) : nullptr;
}

void CDlgListaScontrinoSospeso::DoDataExchange(CDataExchange* pDX) {
    CDorvoListDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboPostazione, *m_beanPostazione);
}

void CDlgListaScontrinoSospeso::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(m_List, eColNumero, QStringLiteral("Numero"), 70, LVCFMT_RIGHT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, eColCausale, QStringLiteral("Causale"), 150, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, eColData, QStringLiteral("Data doc."), 100, LVCFMT_CENTER,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, eColTotale, QStringLiteral("Totale"), 100, LVCFMT_RIGHT,
                                          T::eNumber);
    CDorvoListWindowSupport::InsertColumn(m_List, eColPostazione, QStringLiteral("Postazione"), 130,
                                          LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(m_ListaRighe, eRigaDescrizione, QStringLiteral("Descrizione"), 120,
                                          LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(m_ListaRighe, eRigaQuantita, QStringLiteral("Qta"), 70,
                                          LVCFMT_RIGHT, T::eNumber);
    CDorvoListWindowSupport::InsertColumn(m_ListaRighe, eRigaPrezzo, QStringLiteral("Prezzo"), 80,
                                          LVCFMT_RIGHT, T::eNumber);
    QFont grassetto = font();
    grassetto.setPixelSize(12);
    grassetto.setBold(true);
    m_ListaRighe.setFont(grassetto);
    m_labelTotali->setFont(grassetto);
    m_editQuantita->setFont(grassetto);
}

void CDlgListaScontrinoSospeso::OnEventPreLoad() {
    // "Nuovo", "Modifica" and "Elimina" stay disabled: a suspended receipt is made and taken
    // back only by the counter screen.
    for (QAbstractButton* b : {m_btnNew, m_btnUpdate, m_btnDelete})
        if (b)
            b->setEnabled(false);
    m_btnSocieta->setEnabled(true);
    CDatabase* db = GetDatabase();
    // Both precisions are needed before any row is written: the one for totals rounds the Totale
    // column, and both set the decimals of the total fields.
    m_nPrecisioneTotali = CConfigReader::GetParamAsInt(db, QStringLiteral("precisione/totali"));
    m_nPrecisioneQuantita = CConfigReader::GetParamAsInt(db, QStringLiteral("precisione/quantita"));
    m_editQuantita->Set_Precision(m_nPrecisioneQuantita);
    m_editTotale->Set_Precision(m_nPrecisioneTotali);
    InitParser();
}

void CDlgListaScontrinoSospeso::InitParser() {
    // A stored date that is not valid leaves the control empty, and OnEventLoad adds the day
    // condition only for a valid date, so receipts of all days are then listed.
    if (m_data.GetStatus() != COleDateTime::valid) {
        m_ctrlData->SetTime(COleDateTime::GetCurrentTime());
        m_ctrlData->SetNone();
    } else {
        m_ctrlData->SetTime(m_data);
    }
    // The bean has to know its combo before Carica can fill it; UpdateData gets there through
    // DoDataExchange.
    if (!m_beanPostazione->GetComboBox())
        UpdateData(FALSE);
    m_beanPostazione->SetDatabase(GetDatabase());
    try {
        m_beanPostazione->Carica();
        m_beanPostazione->Seleziona();
        // Read in the same try as the combo, so if filling the combo fails the name keeps its
        // earlier value, which is then shown below.
        m_strNomeSocieta = counter_sql::Valore(GetDatabase(), "SELECT NOME FROM SOCIETA WHERE ID = ?",
                                               {qlonglong(m_lSocietaID)})
                               .toString();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    m_editSocieta->setText(m_strNomeSocieta);
}

// Copies the two sums into their read-only fields; whoever changes the sums calls this afterwards,
// or the old figures stay on screen.
void CDlgListaScontrinoSospeso::MostraTotali() {
    m_editQuantita->Set_Number(m_totaleQuantita);
    m_editTotale->Set_Number(m_totaleImporto);
}

void CDlgListaScontrinoSospeso::OnEventLoad() {
    CWaitCursor attesa;
    // Company and causal are fixed conditions; workstation and day join when set. Each condition
    // appends its values at once, so valori stays in the order of the question marks: with both
    // set, five values for five marks.
    QString filtro = QStringLiteral("(SOC_ID = ?) AND (ID_CAUSALE = ?)");
    QVariantList valori{qlonglong(m_lSocietaID), qlonglong(kCausaleSospeso)};
    m_beanPostazione->Memorizza();
    if (!m_beanPostazione->IsNullID() && !m_beanPostazione->GetID().isEmpty()) {
        filtro += QStringLiteral(" AND (POSTAZIONE = ?)");
        valori << m_beanPostazione->GetID();
    }
    COleDateTime giorno;
    m_ctrlData->GetTime(giorno);
    if (giorno.GetStatus() == COleDateTime::valid) {
        // The time of day is dropped: for 5 March the range runs from 5 March 00:00 up to but
        // excluding 6 March 00:00.
        const QDateTime inizio(QDate(giorno.GetYear(), giorno.GetMonth(), giorno.GetDay()), QTime(0, 0));
        filtro += QStringLiteral(" AND (DATA_DOCUMENTO >= ?) AND (DATA_DOCUMENTO < ?)");
        valori << inizio << inizio.addDays(1);
    }
    m_List.DeleteAllItems();
    m_ListaRighe.DeleteAllItems();
    // -1 is also what OnSelezioneCambiata uses for no selection, so an empty selection causes no
    // reading, while picking the same receipt after a reload does.
    m_lRigheDi = -1;
    m_totaleQuantita = Decimal(0);
    m_totaleImporto = Decimal(0);
    MostraTotali();
    try {
        CListaDocumentoSet rs(GetDatabase());
        rs.m_strFilter = filtro;
        rs.setFilterParams(valori);
        rs.m_strSort = QStringLiteral("ANNO DESC, SERIE DESC, NUMERO DESC, DATA_DOCUMENTO DESC");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            GestisciElementoLista(m_List.GetItemCount(), rs, true);
        rs.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    m_List.SetSortedColumn(eColNumero, 2);
}

void CDlgListaScontrinoSospeso::GestisciElementoLista(int row, const CListaDocumentoSet& rs, bool insert) {
    const QString numero = CDomainDocumentoBase::Trasforma_SERIE_E_NUMERO(rs.m_SERIE, rs.m_NUMERO);
    if (insert)
        row = m_List.InsertItem(row, numero);
    else
        m_List.SetItemText(row, eColNumero, numero);
    // Selection change, view, delete and select all read the document ID from this cell.
    m_List.SetItemData(row, eColNumero, DWORD(rs.m_ID_DOCUMENTO));
    m_List.SetItemText(row, eColCausale, rs.m_DESC_CAUSALE);
    m_List.SetItemText(row, eColData, lista_scontrino_sospeso::TestoData(rs.m_DATA_DOCUMENTO));
    // The sign of the total: with F_VALUTAZIONE -1 a TOTALE of 25.00 is shown as -25.00, while a
    // null field counts as 1 and leaves the total as it is.
    const long segno = rs.IsFieldNull(&rs.m_F_VALUTAZIONE) ? 1 : rs.m_F_VALUTAZIONE;
    const Decimal totale(rs.m_TOTALE.trimmed().isEmpty() ? QStringLiteral("0") : rs.m_TOTALE,
                         LOCALE_INVARIANT);
    m_List.SetItemText(
        row, eColTotale,
        (totale * Decimal(segno)).ToRoundedString(m_nPrecisioneTotali, LOCALE_INVARIANT, false));
    m_List.SetItemText(row, eColPostazione, rs.m_POSTAZIONE);
}

// Reads one document again by its ID and lets the other overload write it, so a single row follows
// the same rules as a full load.
void CDlgListaScontrinoSospeso::GestisciElementoLista(int row, long idDocumento, bool insert) {
    list_row_by_id::Leggi<CListaDocumentoSet>(this, GetDatabase(), QStringLiteral("ID_DOCUMENTO"), idDocumento,
                              [&](CListaDocumentoSet& rs) { GestisciElementoLista(row, rs, insert); });
}

// Starts from an empty list and zero sums, so an ID of 0 or less, a document that does not load or
// one without details ends with no lines and zero totals.
void CDlgListaScontrinoSospeso::CaricaDocumento(long idDocumento) {
    m_ListaRighe.DeleteAllItems();
    m_totaleQuantita = Decimal(0);
    m_totaleImporto = Decimal(0);
    // Set before the reading, so a document that fails to load is not tried again at each
    // selection event; OnEventView still reads it again on request.
    m_lRigheDi = idDocumento;
    if (idDocumento > 0) {
        try {
            CDomainDocumentoMagazzino documento(GetDatabase());
            documento.Set_ID(idDocumento);
            if (documento.DB_Load() && documento.Ref_DETTAGLIO()) {
                const CDomainDettaglioDocumento& righe = *documento.Ref_DETTAGLIO();
                for (int i = 0; i < righe.GetSize(); ++i) {
                    const CDomainVoceDocumento* voce = righe.GetAt(i);
                    if (!voce)
                        continue;
                    const int row =
                        m_ListaRighe.InsertItem(m_ListaRighe.GetItemCount(), voce->Get_DESCRIZIONE());
                    m_ListaRighe.SetItemText(row, eRigaQuantita,
                                             voce->Get_QUANTITA().ToString(LOCALE_INVARIANT));
                    m_ListaRighe.SetItemText(
                        row, eRigaPrezzo,
                        voce->Get_PREZZO_PZ_IVATO().ToRoundedString(2, LOCALE_INVARIANT, false));
                    // The sums use the unrounded price; only the text in the cell is rounded to 2
                    // decimals. Two pieces at 3.50 and one at 4.00 give quantity 3 and amount
                    // 11.00.
                    m_totaleQuantita += voce->Get_QUANTITA();
                    m_totaleImporto += voce->Get_QUANTITA() * voce->Get_PREZZO_PZ_IVATO();
                }
            }
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        }
    }
    MostraTotali();
}

void CDlgListaScontrinoSospeso::OnSelezioneCambiata() {
    const int row = GetListSelectedItem();
    const long id = row < 0 ? -1 : long(m_List.GetItemData(row, eColNumero));
    if (id != m_lRigheDi)
        CaricaDocumento(id);
}

// Reads the document even if its lines are already on show, which refreshes them.
void CDlgListaScontrinoSospeso::OnEventView() {
    const int row = GetListSelectedItem();
    CaricaDocumento(row < 0 ? -1 : long(m_List.GetItemData(row, eColNumero)));
}

void CDlgListaScontrinoSospeso::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    const long id = long(m_List.GetItemData(row, eColNumero));
    // The outcome of Elimina is read from the row count: 12 before and 11 after means the receipt
    // is gone, and its lines and totals are cleared; an equal count leaves them.
    const int prima = m_List.GetItemCount();
    ListaDocumentiUi::Elimina(this, GetDatabase(), m_nIdModulo, m_List, row, id, m_lSocietaID);
    if (m_List.GetItemCount() < prima)
        CaricaDocumento(-1);
}

void CDlgListaScontrinoSospeso::OnEventSelect() {
    const int row = GetListSelectedItem();
    m_lIdDocumento = row < 0 ? -1 : long(m_List.GetItemData(row, eColNumero));
}

void CDlgListaScontrinoSospeso::OnListaDocumentoSelezionaSocieta() {
    CDlgListaSocieta dlg(this, GetDatabase());
    dlg.SetOperation(eOperationSelect);
    if (dlg.DoModal() != IDOK)
        return;
    // Only the filter changes here; the receipts of the new company appear at the next
    // OnEventLoad. On a cancelled choice the company and its name stay as they were.
    m_lSocietaID = dlg.GetId();
    m_strNomeSocieta = dlg.GetNome();
    m_editSocieta->setText(m_strNomeSocieta);
}

// Keeps the choice in the bean without touching the rows, which follow at the next OnEventLoad.
void CDlgListaScontrinoSospeso::OnCbnSelchangeListaDocumentoPostazione() {
    m_beanPostazione->Memorizza();
}
