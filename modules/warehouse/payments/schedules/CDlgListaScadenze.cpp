/*
 * Loads the instalments that match the filter boxes, shows them with signed amounts and keeps two
 * running totals. A filter change ends in OnEventLoad, which reads the boxes through UpdateData,
 * builds the query and passes each record to GestisciElementoLista. That method gives a new row a
 * key as item data, and the key leads to the instalment in m_righe and to its amount in m_importi,
 * so sorting the list disturbs neither. The list total is summed afresh from the rows, while the
 * selection total is carried forward from what each selection change adds and takes away. Commands
 * go from the selected row through its key to the instalment's ID and then to a process.
 */
#include "warehouse/payments/schedules/CDlgListaScadenze.h"
#include "dblib/DecimalRounding.h"

#include "controls/CDecimalCurrencyEdit.h"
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
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include "data/warehouse/CDomainListaScadenze.h"
#include "warehouse/CScadenzaCompletaSet.h"
#include "warehouse/payments/schedules/CProcessEliminaSingolaScadenza.h"
#include "warehouse/payments/schedules/CProcessModificaSingolaScadenza.h"
#include "warehouse/payments/schedules/CProcessVisualizzaSingolaScadenza.h"
#include "warehouse/payments/schedules/ScadenzarioUi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CDlgListaScadenze, CDorvoListDialog)

CDlgListaScadenze::CDlgListaScadenze(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database), m_beanSocieta(std::make_unique<CBeanComboSocieta>(database)) {
    setWindowTitle(QStringLiteral("scadenza/scadenze/una"));
    // Without a preset subject the dialog opens empty and waits for a filter to be chosen;
    // SetIdSoggetto turns the initial load on again for a positive ID.
    SetLoadOnInitDialog(false);
    // The logged-in user's company is the default; a caller that wants another one uses
    // SetIdSocieta before opening.
    m_beanSocieta->SetID(CLoggedUser::Current().GetIDSOCIETA());
    m_nPrecisione = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/totali"));
    m_comboSocieta = new CExtComboBox(this);
    m_comboSocieta->setEnabled(false);
    CDialogItem::SetID(m_comboSocieta, IDC_SOCIETA);
    m_comboEvase = new QComboBox(this);
    // DoDataExchange stores the index as it is, so the order of the entries must follow
    // EFiltroEvase: 0 all, 1 eNonEvase, 2 eEvase.
    m_comboEvase->addItems({QStringLiteral("Mostra tutte le scadenze"), QStringLiteral("Mostra solo le scadenze NON EVASE"),
                            QStringLiteral("Mostra solo le scadenze EVASE")});
    CDialogItem::SetID(m_comboEvase, IDC_EVASE);
    m_comboAttive = new QComboBox(this);
    // Same rule with EFiltroAttive: 1 is ePassive and 2 is eAttive, so swapping two entries would
    // swap the filters.
    m_comboAttive->addItems({QStringLiteral("Mostra tutte le scadenze"), QStringLiteral("Mostra solo le scadenze PASSIVE"),
                             QStringLiteral("Mostra solo le scadenze ATTIVE")});
    CDialogItem::SetID(m_comboAttive, IDC_ATTIVE);
    m_editSoggetto = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editSoggetto, IDC_SOGGETTO);
    m_btnSoggetto = FormFields::NewPickButton(this);
    CDialogItem::SetID(m_btnSoggetto, IDC_SOGGETTO_SEL);
    m_btnNoSoggetto = new QPushButton(QStringLiteral("X"), this);
    m_btnNoSoggetto->setAutoDefault(false);
    CDialogItem::SetID(m_btnNoSoggetto, IDC_X);
    m_editTotaleSelezionato = new CDecimalCurrencyEdit(this);
    m_editTotaleSelezionato->setReadOnly(true);
    CDialogItem::SetID(m_editTotaleSelezionato, IDC_TOTALE_SEL);
    m_editTotale = new CDecimalCurrencyEdit(this);
    m_editTotale->setReadOnly(true);
    CDialogItem::SetID(m_editTotale, IDC_TOTALE);

    auto* layout = new QVBoxLayout(this);
    auto* filtri = new QGridLayout;
    filtri->addWidget(new QLabel(QStringLiteral("Società"), this), 0, 0);
    filtri->addWidget(m_comboSocieta, 0, 1, 1, 3);
    filtri->addWidget(new QLabel(QStringLiteral("Scadenze EVASE/NON EVASE"), this), 1, 0);
    filtri->addWidget(m_comboEvase, 1, 1, 1, 3);
    filtri->addWidget(new QLabel(QStringLiteral("Scadenze ATTIVE/PASSIVE"), this), 2, 0);
    filtri->addWidget(m_comboAttive, 2, 1, 1, 3);
    filtri->addWidget(new QLabel(QStringLiteral("Soggetto/cliente/fornitore"), this), 3, 0);
    filtri->addWidget(m_editSoggetto, 3, 1);
    filtri->addWidget(m_btnSoggetto, 3, 2);
    filtri->addWidget(m_btnNoSoggetto, 3, 3);
    layout->addLayout(filtri);
    auto* comandi = new QHBoxLayout;
    ButtonRows::AddListCommands(this, comandi);
    layout->addLayout(comandi);
    layout->addWidget(&m_List, 1);
    auto* totali = new QHBoxLayout;
    auto* etichettaSel = new QLabel(QStringLiteral("Totale scad. sel."), this);
    auto* etichettaTot = new QLabel(QStringLiteral("Totale scadenze"), this);
    CDialogItem::SetID(etichettaSel, 9753);
    CDialogItem::SetID(etichettaTot, 9754);
    totali->addStretch(1);
    totali->addWidget(etichettaSel);
    totali->addWidget(m_editTotaleSelezionato);
    totali->addWidget(etichettaTot);
    totali->addWidget(m_editTotale);
    layout->addLayout(totali);
    ButtonRows::AddOkCancel(this, layout);
    QFont grassetto = font();
    grassetto.setWeight(QFont::Bold);
    for (QWidget* w : std::initializer_list<QWidget*>{etichettaSel, etichettaTot, m_editTotaleSelezionato, m_editTotale})
        w->setFont(grassetto);

    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnSoggetto, &QPushButton::clicked, this, guard([this] { OnLisscadenzeSoggettoSel(); }));
    connect(m_btnNoSoggetto, &QPushButton::clicked, this, guard([this] { OnLisscadenzeSoggettoDesel(); }));
    // QComboBox emits activated for a choice by the user and not for setCurrentIndex, so filling
    // the boxes in DoDataExchange starts no load.
    for (QComboBox* c : {static_cast<QComboBox*>(m_comboSocieta), m_comboEvase, m_comboAttive})
        connect(c, &QComboBox::activated, this, guard([this] { OnSelchangeLisscadenzeSocieta(); }));
    // The signal carries what has changed, not the whole selection; OnItemchangedLista relies on
    // that to adjust its total.
    connect(m_List.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& s, const QItemSelection& d) {
                CExceptionReport::Guard(this, [&] { OnItemchangedLista(s, d); });
            });
}

CDlgListaScadenze::~CDlgListaScadenze() = default;

void CDlgListaScadenze::SetIdSocieta(long id) {
    m_beanSocieta->SetID(id);
}

void CDlgListaScadenze::DoDataExchange(CDataExchange* pDX) {
    CDorvoListDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
    if (pDX->m_bSaveAndValidate) {
        // A box with nothing selected reports -1, which is taken as 0, the entry that shows
        // everything.
        m_nAttive = m_comboAttive->currentIndex() < 0 ? 0 : m_comboAttive->currentIndex();
        m_nEvase = m_comboEvase->currentIndex() < 0 ? 0 : m_comboEvase->currentIndex();
    } else {
        m_comboAttive->setCurrentIndex(m_nAttive);
        m_comboEvase->setCurrentIndex(m_nEvase);
    }
}

void CDlgListaScadenze::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Data scadenza"), 90, LVCFMT_CENTER, 6);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Scadenzario"), 250, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, 2, QStringLiteral("Importo"), 90, LVCFMT_RIGHT, 11);
    CDorvoListWindowSupport::InsertColumn(m_List, 3, QStringLiteral("Soggetto"), 250, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, 4, QStringLiteral("Tipo pagamento"), 150, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, 5, QStringLiteral("Data registrazione"), 90, LVCFMT_CENTER,
                                          6);
    CDorvoListWindowSupport::InsertColumn(m_List, 6, QStringLiteral("Data scadenzario"), 90, LVCFMT_CENTER,
                                          6);
}

void CDlgListaScadenze::OnEventPreLoad() {
    // The two columns are hidden but still filled for each row, so they hold their dates if they
    // are made visible.
    m_List.SetColumnVisible(5, FALSE);
    m_List.SetColumnVisible(6, FALSE);
    m_comboSocieta->setEnabled(true);
    // Also puts the filters preset with SetAttive and SetEvase into their boxes; the first load
    // reads them back from there.
    UpdateData(FALSE); // binds the company combo
    m_beanSocieta->Carica();
    m_beanSocieta->Seleziona();
    m_editSoggetto->setText(GetRagioneSocialeSoggetto());
    // Both totals need the precision read in the constructor before Set_Number gives them a value.
    m_editTotale->Init(Decimal(0), m_nPrecisione, true);
    m_editTotaleSelezionato->Init(Decimal(0), m_nPrecisione, true);
    ScadenzarioUi::Colora(m_comboSocieta, ScadenzarioUi::Colore::SelezioneObbligatoria);
}

// The name is for display alone: the query filters by m_lIdSoggetto, so if this lookup fails the
// box stays empty and the filter still applies.
QString CDlgListaScadenze::GetRagioneSocialeSoggetto() {
    if (m_lIdSoggetto <= 0)
        return {};
    try {
        return CSqlStatement::Scalar(GetDatabase(), QStringLiteral("SELECT RAGIONESOCIALE FROM AZIENDA WHERE ID = ?"),
                                     {qlonglong(m_lIdSoggetto)})
            .toString();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return {};
    }
}

void CDlgListaScadenze::OnEventLoad() {
    if (!UpdateData(TRUE))
        return;
    // With no company chosen the condition stays in the query with -1, instead of being dropped
    // and letting in the rows of all companies.
    const long societa = m_beanSocieta->GetID() > 0 ? m_beanSocieta->GetID() : -1;
    CWaitCursor attesa;
    m_List.DeleteAllItems();
    // The instalments, the amounts and the key counter start over together: keys begin at 1 again
    // and m_importi is indexed by key - 1, so resetting one without the others would tie rows to
    // old data.
    m_righe.clear();
    m_importi.clear();
    m_nProssimaRiga = 1;
    // Zeroed after the rows are gone, so that a selection change raised while the list empties
    // leaves no remainder in the total.
    m_totaleSelezionato = Decimal(0);
    // Conditions and values grow in step, because the markers are bound by position. With company
    // 4 and subject 17 the values are 4, 17 for two markers; the direction and fulfilment
    // conditions carry constants and add no value.
    QStringList condizioni{QStringLiteral(" ( SCAD_ID_SOCIETA = ? ) ")};
    QVariantList valori{qlonglong(societa)};
    if (m_lIdSoggetto > 0) {
        condizioni << QStringLiteral(" ( SCAD_SOGGETTO_ID = ? ) ");
        valori << qlonglong(m_lIdSoggetto);
    }
    if (m_nAttive == ePassive)
        condizioni << QStringLiteral(" ( SCAD_F_ATTIVO = -1 ) ");
    else if (m_nAttive == eAttive)
        condizioni << QStringLiteral(" ( SCAD_F_ATTIVO = 1 ) ");
    if (m_nEvase == eNonEvase)
        condizioni << QStringLiteral(" ( SCA_F_EVASA = 0 ) ");
    else if (m_nEvase == eEvase)
        condizioni << QStringLiteral(" ( SCA_F_EVASA = 1 ) ");
    try {
        CConfigReader::CReadOnce impostazioni; // each instalment reads the precision
        CScadenzaCompletaSet rs(GetDatabase());
        rs.m_strFilter = condizioni.join(QStringLiteral(" AND "));
        rs.setFilterParams(valori);
        rs.m_strSort = QStringLiteral("SCA_DATA_SCADENZA");
        // What the rows show and keep; the notes (up to 2,000 characters each) would make the
        // engine sort every row at full width: a chosen instalment's note is read when chosen.
        rs.SetReadColumns({QStringLiteral("SCA_ID"), QStringLiteral("SCA_DATA_REGISTRAZIONE"),
                           QStringLiteral("SCA_DATA_SCADENZA"), QStringLiteral("SCA_DATA_PAGAMENTO"),
                           QStringLiteral("SCA_ID_TIPO_PAGAMENTO"), QStringLiteral("SCA_TIPO_PAGAMENTO"),
                           QStringLiteral("SCA_IMPORTO"), QStringLiteral("SCA_F_EVASA"), QStringLiteral("SCA_NUMERO"),
                           QStringLiteral("SCAD_ID"), QStringLiteral("SCAD_DESCRIZIONE"),
                           QStringLiteral("SCAD_DATA_MOVIMENTO"), QStringLiteral("SCAD_SOGGETTO_ID"),
                           QStringLiteral("SCAD_RAGIONE_SOCIALE"), QStringLiteral("SCAD_F_ATTIVO"),
                           QStringLiteral("SCAD_NUMERO_SCADENZE")});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // Drawing is off while the rows go in; both the normal end and the catch below turn it on
        // again, or the list would stay frozen after a database error.
        m_List.SetRedraw(false);
        while (!rs.IsEOF()) {
            CDomainScadenza s(GetDatabase());
            s.FromRecordset(rs);
            // The current row count is passed as the position, so records are appended in the
            // order of the query.
            GestisciElementoLista(m_List.GetItemCount(), s, true);
            rs.MoveNext();
        }
        rs.Close();
        m_List.SetRedraw(true);
    } catch (const CDBException& e) {
        m_List.SetRedraw(true);
        AfxMessageBox(e);
    }
    m_List.SetSortedColumn(0, 1);
    AggiornaTotaleScadenze();
    m_editTotaleSelezionato->Set_Number(m_totaleSelezionato);
}

// Writes an instalment into a row and into both caches. With insert set it creates the row and
// gives it the next key; otherwise it rewrites the row in place under the key it already has,
// which is how OnEventUpdate shows a modification without a reload.
void CDlgListaScadenze::GestisciElementoLista(int row, const CDomainScadenza& s, bool insert) {
    if (insert) {
        // From here on row is the index the list returned, and the other cells are written there.
        row = m_List.InsertItem(row, ScadenzarioUi::TestoData(s.Get_DATA_SCADENZA()), s.Get_F_ATTIVA() == 1 ? 1 : 0);
        m_List.SetItemData(row, 0, m_nProssimaRiga++);
    } else {
        m_List.SetItemText(row, 0, ScadenzarioUi::TestoData(s.Get_DATA_SCADENZA()));
        m_List.SetItemImage(row, 0, s.Get_F_ATTIVA() == 1 ? 1 : 0);
    }
    Decimal importo = s.Get_IMPORTO();
    // The sign comes from the direction and not from the stored amount: 250.00 on a passive
    // schedule (-1) counts as -250.00, and any other direction value leaves it as it is.
    if (s.Get_F_ATTIVA() == -1)
        importo = Decimal(0) - importo;
    importo = RoundHalfAway(importo, m_nPrecisione);
    m_List.SetItemText(row, 2, ScadenzarioUi::TestoCella(importo, m_nPrecisione));
    // Read back from the row so that new and existing rows share the code below.
    const DWORD chiave = m_List.GetItemData(row, 0);
    m_righe.insert(chiave, s);
    // Keys start at 1 and slots at 0. For key 3 with two slots in use, 2 < 3 grows the vector to
    // three and the amount goes to slot 2; a rewritten row finds its slot already there.
    if (m_importi.size() < qsizetype(chiave))
        m_importi.resize(chiave);
    m_importi[chiave - 1] = importo;
    m_List.SetItemText(row, 1, s.Get_DESCRIZIONE_SCADENZARIO());
    m_List.SetItemText(row, 3, s.Get_SOGGETTO());
    m_List.SetItemText(row, 4, s.Get_DESCRIZIONE_TIPO_PAGAMENTO());
    m_List.SetItemText(row, 5, ScadenzarioUi::TestoData(s.Get_DATA_REGISTRAZIONE()));
    m_List.SetItemText(row, 6, ScadenzarioUi::TestoData(s.Get_DATA_SCADENZARIO()));
}

// A key outside the vector counts as zero: with five amounts, keys 1 to 5 give theirs, while 0 or
// 6 gives 0.
Decimal CDlgListaScadenze::Importo(int row) const {
    const DWORD chiave = m_List.GetItemData(row, 0);
    return chiave >= 1 && qsizetype(chiave) <= m_importi.size() ? m_importi[chiave - 1] : Decimal(0);
}

// Goes by the rows now in the list, so the amount of a deleted row, which stays in m_importi, no
// longer counts.
void CDlgListaScadenze::AggiornaTotaleScadenze() {
    m_totale = Decimal(0);
    for (int row = 0; row < m_List.GetItemCount(); ++row)
        m_totale += Importo(row);
    m_editTotale->Set_Number(m_totale);
}

// Adds the newly selected rows and subtracts the deselected ones. From zero, selecting 100.00 and
// -30.00 gives 70.00; deselecting the first then leaves -30.00.
void CDlgListaScadenze::OnItemchangedLista(const QItemSelection& selezionate, const QItemSelection& deselezionate) {
    // By ranges of rows: a select-all is one range, however many rows it holds; a row in
    // two ranges (two columns of it) counts once.
    auto somma = [this](const QItemSelection& selezione) {
        Decimal totale(0);
        const int righe = m_List.GetItemCount();
        // Left empty for a single range, which cannot hold a row twice; only with several ranges
        // is it worth marking the rows already counted.
        std::vector<bool> viste(selezione.size() > 1 ? righe : 0);
        for (const QItemSelectionRange& r : selezione)
            for (int row = std::max(r.top(), 0); row <= std::min(r.bottom(), righe - 1); ++row) {
                if (!viste.empty()) {
                    if (viste[row])
                        continue;
                    viste[row] = true;
                }
                totale += Importo(row);
            }
        return totale;
    };
    m_totaleSelezionato += somma(selezionate);
    m_totaleSelezionato -= somma(deselezionate);
    m_editTotaleSelezionato->Set_Number(m_totaleSelezionato);
}

// Serves all three filter boxes, not just the company: the load reads every box again.
void CDlgListaScadenze::OnSelchangeLisscadenzeSocieta() {
    OnEventLoad();
}

void CDlgListaScadenze::OnLisscadenzeSoggettoSel() {
    CDlgSelezioneAzienda dlg(this, GetDatabase());
    if (dlg.DoModal() == IDOK) {
        m_lIdSoggetto = dlg.GetId();
        m_editSoggetto->setText(dlg.GetRagioneSociale());
    }
    // Runs after a cancelled choice too; the subject is then unchanged and the same filter is read
    // afresh.
    OnEventLoad();
}

void CDlgListaScadenze::OnLisscadenzeSoggettoDesel() {
    // A subject of 0 or less makes OnEventLoad leave out the subject condition.
    m_lIdSoggetto = -1;
    m_editSoggetto->clear();
    OnEventLoad();
}

void CDlgListaScadenze::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CProcessModificaSingolaScadenza p(this, GetDatabase());
    // The item data is the row's key and not a database ID, so the ID comes from the cached
    // instalment.
    p.m_scadenza.Set_ID(m_righe.value(m_List.GetItemData(row, 0)).Get_ID());
    if (!p.Run())
        return;
    // The row takes its values from the instalment held by the process. It keeps its place in the
    // list even if it no longer fits the filters; the next load applies them again.
    GestisciElementoLista(row, p.m_scadenza, false);
    m_List.UnselectAllItems();
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
    AggiornaTotaleScadenze();
}

void CDlgListaScadenze::OnEventView() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CProcessVisualizzaSingolaScadenza p(this, GetDatabase());
    p.m_scadenza.Set_ID(m_righe.value(m_List.GetItemData(row, 0)).Get_ID());
    p.Run();
}

void CDlgListaScadenze::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CProcessEliminaSingolaScadenza p(this, GetDatabase());
    p.m_scadenza.Set_ID(m_righe.value(m_List.GetItemData(row, 0)).Get_ID());
    if (!p.Run())
        return;
    // The key must be read before DeleteItem, since afterwards the row that carried it is gone.
    // Its slot in m_importi stays: keys are not handed out again until the next load.
    m_righe.remove(m_List.GetItemData(row, 0));
    m_List.DeleteItem(row);
    AggiornaTotaleScadenze();
}

// Works in three steps: copies the selected instalments, reads their notes, then hands them to the
// caller. Nothing is added until all the notes have been read, so a database error adds no part of
// the selection.
void CDlgListaScadenze::OnEventMultiSelect() {
    if (!m_pRisultato)
        return;
    QVector<CDomainScadenza> scelte;
    for (int row = GetListSelectedItem(); row >= 0; row = GetListNextSelectedItem(row)) {
        CDomainScadenza s = m_righe.value(m_List.GetItemData(row, 0));
        // The caller receives the amount without a sign: a passive instalment listed as -250.00 is
        // handed over as 250.00. The change is made on a copy, and m_righe keeps its own.
        s.Set_IMPORTO(RoundHalfAway(s.Get_IMPORTO().Absolute(), m_nPrecisione));
        scelte.append(s);
    }
    // The list reads no notes: the chosen instalments get theirs, a hundred keys at a time.
    QHash<long, QString> note;
    for (qsizetype da = 0; da < scelte.size(); da += 100) {
        // The last group takes what is left: 250 chosen instalments are read as 100, 100 and 50.
        const qsizetype quante = std::min<qsizetype>(100, scelte.size() - da);
        QStringList segni;
        QVariantList chiavi;
        for (qsizetype i = 0; i < quante; ++i) {
            segni << QStringLiteral("?");
            chiavi << qlonglong(scelte[da + i].Get_ID());
        }
        try {
            // The text has as many markers as there are keys in the group; the keys themselves
            // travel as bound values.
            CSqlStatement q(GetDatabase(),
                            QStringLiteral("SELECT ID, NOTA FROM SCADENZA WHERE ID IN (%1)").arg(segni.join(',')));
            q.Open(chiavi);
            while (q.Next())
                note.insert(long(q.Value(0).toLongLong()), q.Value(1).toString());
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
            return;
        }
    }
    for (CDomainScadenza& s : scelte) {
        // An ID the query did not return gets an empty note.
        s.Set_NOTA(note.value(s.Get_ID()));
        m_pRisultato->Add(s);
    }
}
