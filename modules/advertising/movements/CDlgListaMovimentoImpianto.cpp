/*
 * Lists the site movements that match the filters at the top and runs the commands on them:
 * insert, copy, edit, view, delete, select, and generate a document. OnEventLoad turns the filters
 * into bound conditions and feeds the rows to the list in steps, and both overloads of
 * GestisciElementoLista end in the same code, so a row read in bulk and a row refreshed after an
 * edit look alike. The list is also the window's memory: each row keeps the movement's key as data
 * of its number column and the invoiced customer's key in another, and the commands start from
 * those. The customer filters live in two key members, where -1 means no filter.
 */
#include "advertising/movements/CDlgListaMovimentoImpianto.h"

#include "advertising/CMovimentoImpiantoCompletoSet.h"
#include "advertising/CMovimentoImpiantoSet.h"
#include "advertising/combos/CBeanComboStatoMovimentoImpianto.h"
#include "advertising/movements/CDlgGeneraDocumentoDaMovimentiImpianto.h"
#include "advertising/movements/CDlgMovimentoImpianto.h"
#include "advertising/movements/CProcessGeneraDocumentoDaMovimentiImpianto.h"
#include "advertising/movements/MovimentiUi.h"
#include "advertising/movements/PianificazioneMovimento.h"
#include "advertising/tables/CDlgListaStatoMovimentoImpianto.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CExtComboBox.h"
#include "controls/ListViewTypes.h"
#include "data/core/CLoggedUser.h"
#include "framework/autowindows/CBeanCombo.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/search/CSearchFilter.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaMovimentoImpianto, CDorvoListDialog)

namespace lista_movimento_impianto {

// A key read from the view: -1 for NULL.
long Chiave(const CRecordset& set, const long& column) {
    // The column is passed by reference because IsFieldNull recognises a field by the address of
    // its bound member; a copy would have another address.
    return set.IsFieldNull(&column) ? -1 : column;
}

} // namespace lista_movimento_impianto

using namespace lista_movimento_impianto;

CDlgListaMovimentoImpianto::CDlgListaMovimentoImpianto(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database), m_beanSocieta(std::make_unique<CBeanComboSocieta>(database)),
      m_beanStato(std::make_unique<CBeanComboStatoMovimentoImpianto>(database)) {
    setWindowTitle(QStringLiteral("movimento impianto/movimenti impianto/un"));
    m_bCopyEnabled = true;
    m_beanSocieta->SetID(CLoggedUser::Current().GetIDSOCIETA());
    // The list opens on the movements of state 1, not on all of them; the entry for all states has
    // key -1.
    m_beanStato->SetID(1);

    m_comboSocieta = MovimentiUi::ConId(new CExtComboBox(this), IDC_LMOVIMP_SOCIETA);
    m_comboStato = MovimentiUi::ConId(new CExtComboBox(this), IDC_LMOVIMP_STATO);
    m_btnStatoLista = MovimentiUi::Piccolo(this, IDC_LMOVIMP_STATO_LISTA, QStringLiteral("..."));
    m_chkDal = new QCheckBox(QStringLiteral("Dalla data"), this);
    m_chkAl = new QCheckBox(QStringLiteral("Alla data"), this);
    m_dataDal = MovimentiUi::Data(this, IDC_LMOVIMP_DAL);
    m_dataAl = MovimentiUi::Data(this, IDC_LMOVIMP_AL);
    m_editPrenotanteCodice = MovimentiUi::SolaLettura(this, IDC_LMOVIMP_PRENOTANTE_CODICE);
    m_editPrenotanteNome = MovimentiUi::SolaLettura(this, IDC_LMOVIMP_PRENOTANTE_NOME);
    m_editFatturaCodice = MovimentiUi::SolaLettura(this, IDC_LMOVIMP_FATTURA_CODICE);
    m_editFatturaNome = MovimentiUi::SolaLettura(this, IDC_LMOVIMP_FATTURA_NOME);
    QPushButton* prenotanteLista = MovimentiUi::Piccolo(this, IDC_LMOVIMP_PRENOTANTE_LISTA, QStringLiteral("..."));
    QPushButton* prenotanteCancella = MovimentiUi::Piccolo(this, IDC_LMOVIMP_PRENOTANTE_CANCELLA, QStringLiteral("X"));
    QPushButton* fatturaLista = MovimentiUi::Piccolo(this, IDC_LMOVIMP_FATTURA_LISTA, QStringLiteral("..."));
    QPushButton* fatturaCancella = MovimentiUi::Piccolo(this, IDC_LMOVIMP_FATTURA_CANCELLA, QStringLiteral("X"));
    m_btnOperazioni = MovimentiUi::ConId(new QPushButton(QStringLiteral("Operazioni"), this), IDC_LMOVIMP_OPERAZIONI);
    // Keeps Qt from treating this button as the one that Enter presses in a dialog.
    m_btnOperazioni->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    auto* filtri = new QGridLayout;
    // Current grid row: it advances in the last call of each row, so a control added to a row must
    // come before that call.
    int r = 0;
    filtri->addWidget(new QLabel(QStringLiteral("Società"), this), r, 0);
    filtri->addWidget(m_comboSocieta, r, 1, 1, 2);
    filtri->addWidget(new QLabel(QStringLiteral("Stato"), this), r, 3);
    filtri->addWidget(m_comboStato, r, 4);
    filtri->addWidget(m_btnStatoLista, r++, 5);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(m_chkDal);
    periodo->addWidget(m_dataDal);
    periodo->addWidget(m_chkAl);
    periodo->addWidget(m_dataAl);
    periodo->addStretch();
    filtri->addLayout(periodo, r++, 0, 1, 6);
    // Captures r by reference and advances it, so each call fills one whole row: with the two rows
    // above already laid, the booking customer gets row 2 and the invoiced one row 3.
    auto soggetto = [&](const QString& label, QLineEdit* codice, QLineEdit* nome, QPushButton* lista,
                        QPushButton* cancella) {
        filtri->addWidget(new QLabel(label, this), r, 0);
        filtri->addWidget(codice, r, 1);
        filtri->addWidget(nome, r, 2, 1, 2);
        filtri->addWidget(lista, r, 4, Qt::AlignLeft);
        filtri->addWidget(cancella, r++, 5);
    };
    soggetto(QStringLiteral("Soggetto prenotante"), m_editPrenotanteCodice, m_editPrenotanteNome,
             prenotanteLista, prenotanteCancella);
    soggetto(QStringLiteral("Soggetto fattura"), m_editFatturaCodice, m_editFatturaNome, fatturaLista,
             fatturaCancella);
    filtri->setColumnStretch(2, 1);
    filtri->setColumnStretch(4, 1);
    layout->addLayout(filtri);
    QHBoxLayout* comandi = CDorvoListWindowSupport::NewCommandRow(this);
    comandi->addWidget(m_btnOperazioni);
    layout->addLayout(comandi);
    // The list alone has a stretch factor in this column, so it takes the height that the other
    // rows leave.
    layout->addWidget(&m_List, 1);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));

    // Wraps each handler before it is connected, so a new button should be connected through it as
    // well.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(prenotanteLista, &QPushButton::clicked, this, guard([this] { OnPrenotanteLista(); }));
    connect(prenotanteCancella, &QPushButton::clicked, this, guard([this] { OnPrenotanteCancella(); }));
    connect(fatturaLista, &QPushButton::clicked, this, guard([this] { OnFatturaLista(); }));
    connect(fatturaCancella, &QPushButton::clicked, this, guard([this] { OnFatturaCancella(); }));
    connect(m_btnStatoLista, &QPushButton::clicked, this, guard([this] { OnStatoLista(); }));
    connect(m_btnOperazioni, &QPushButton::clicked, this, guard([this] { OnOperazioni(); }));
    // Picking a state or a company updates the bean and nothing more: the rows change at the next
    // OnEventLoad.
    connect(m_comboStato, &QComboBox::activated, this, guard([this] { m_beanStato->Memorizza(); }));
    connect(m_comboSocieta, &QComboBox::activated, this, guard([this] { m_beanSocieta->Memorizza(); }));
}

CDlgListaMovimentoImpianto::~CDlgListaMovimentoImpianto() = default;

// Only the combos are exchanged. Dates and check boxes are read straight from their controls in
// OnEventLoad, and the customers from their key members.
void CDlgListaMovimentoImpianto::DoDataExchange(CDataExchange* pDX) {
    CDorvoListDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
    DDX_BeanComboControl(pDX, m_comboStato, *m_beanStato);
}

void CDlgListaMovimentoImpianto::OnEventInsertColumns() {
    using I = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(m_List, COL_NUMERO, QStringLiteral("Numero"), 80, LVCFMT_RIGHT, I::eInteger);
    // The cell holds day, month and year in that order, which compared as plain text would sort by
    // day first; the column is therefore declared as a date.
    CDorvoListWindowSupport::InsertColumn(m_List, COL_DATA, QStringLiteral("Data movimento"), 120, LVCFMT_CENTER,
                                          I::eDate);
    CDorvoListWindowSupport::InsertColumn(m_List, COL_STATO, QStringLiteral("Stato"), 150, LVCFMT_LEFT, I::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, COL_COMMERCIALE, QStringLiteral("Sogg. commerciale"), 250,
                                          LVCFMT_LEFT, I::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, COL_PRENOTANTE, QStringLiteral("Sogg. prenotante"), 250,
                                          LVCFMT_LEFT, I::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, COL_FATTURA, QStringLiteral("Sogg. fatturazione"), 250,
                                          LVCFMT_LEFT, I::eText);
}

void CDlgListaMovimentoImpianto::OnEventPreLoad() {
    m_comboSocieta->setEnabled(true);
    m_beanSocieta->Carica();
    // Added before the table's states, with the key that OnEventLoad reads as no condition. The
    // company combo gets no such entry.
    m_beanStato->AggiungiElementoNull(true, QStringLiteral("*** Tutti gli stati ***"), -1);
    m_beanStato->Carica();
    const QDate oggi = CClock::Now().date();
    // Both days start at today but with their boxes unticked, so the period limits nothing until
    // the user ticks one.
    m_dataDal->setDate(oggi);
    m_dataAl->setDate(oggi);
    m_chkDal->setChecked(false);
    m_chkAl->setChecked(false);
    m_btnOperazioni->setFlat(false);
    // The two combos stand out as optional choices.
    for (QWidget* combo : {static_cast<QWidget*>(m_comboSocieta), static_cast<QWidget*>(m_comboStato)}) {
        // Works on a copy of the combo's palette, so the colours not set here stay as they were.
        QPalette palette = combo->palette();
        palette.setColor(QPalette::Base, QColor(230, 247, 179));
        // Both roles are set because a combo may be painted with either, depending on the widget
        // style.
        palette.setColor(QPalette::Button, QColor(230, 247, 179));
        combo->setPalette(palette);
    }
}

// Needs the items loaded in OnEventPreLoad; it shows the keys set in the constructor, or those
// chosen since.
void CDlgListaMovimentoImpianto::OnEventPostLoad() {
    m_beanSocieta->Seleziona();
    m_beanStato->Seleziona();
}

// Rebuilds the list from scratch. A filter whose key is not positive adds no condition, so with
// all states, no customer and no ticked date only the company narrows the rows.
void CDlgListaMovimentoImpianto::OnEventLoad() {
    CWaitCursor wait;
    // Done before the query, so a failed read leaves an empty list and not the rows of the earlier
    // filters.
    m_List.DeleteAllItems();
    CSearchFilter filtro;
    if (m_beanSocieta->GetID() > 0)
        filtro.AddEquals(QStringLiteral("SOCIETA_ID"), qlonglong(m_beanSocieta->GetID()));
    if (m_beanStato->GetID() > 0)
        filtro.AddEquals(QStringLiteral("STATO_MOVIMENTO_ID"), qlonglong(m_beanStato->GetID()));
    // A movement carries the time it was made: the upper day is taken whole.
    if (m_chkDal->isChecked())
        filtro.AddDayFrom(QStringLiteral("DATA"), m_dataDal->date());
    if (m_chkAl->isChecked())
        filtro.AddDayUntil(QStringLiteral("DATA"), m_dataAl->date());
    if (m_lFatturaId > 0)
        filtro.AddEquals(QStringLiteral("SOGG_FATTURA_ID"), qlonglong(m_lFatturaId));
    if (m_lPrenotanteId > 0)
        filtro.AddEquals(QStringLiteral("SOGG_PRENOTANTE_ID"), qlonglong(m_lPrenotanteId));
    try {
        // Newest first: the first screenful now, the rest while the window is in use.
        auto set = std::make_shared<CMovimentoImpiantoCompletoSet>(GetDatabase());
        set->m_strFilter = filtro.Condition();
        // Conditions and values come from the same filter object, which keeps each value in step
        // with its placeholder. A condition written by hand into m_strFilter would break that
        // match.
        set->setFilterParams(filtro.Values());
        set->m_strSort = QStringLiteral("DATA DESC");
        set->Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        m_List.ReadRows(
            *GetDatabase(),
            [this, set] {
                // False tells the list that the rows are over, true that there may be another.
                if (set->IsEOF())
                    return false;
                // The current item count as row number appends, which keeps the order of the
                // query.
                GestisciElementoLista(m_List.GetItemCount(), *set, true);
                // Moves on only after the row is written, because the set's members hold the
                // current row and are overwritten here.
                set->MoveNext();
                return true;
            },
            [set] { set->Close(); }, COL_DATA, 0);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // The rows come newest first: the header says so, without moving a row.
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SetSortedColumn(COL_DATA, 0);
}

// Writes one movement into the list, as a new row or over an existing one. The set must stand on a
// row: its members are read as they are.
void CDlgListaMovimentoImpianto::GestisciElementoLista(int row, CMovimentoImpiantoCompletoSet& set, bool insert) {
    // Pads the number to six digits: 42 becomes 000042, while 1234567 keeps all seven.
    const QString numero = QString::asprintf("%06ld", set.m_NUMERO);
    // The row is taken again from InsertItem, so the cells below go to the row actually created
    // even if it is not the one asked for.
    if (insert)
        row = m_List.InsertItem(row, numero);
    else
        m_List.SetItemText(row, COL_NUMERO, numero);
    // This is the key that MovimentoScelto, OnEventSelect and the document generation read back;
    // without it a row could not be tied to its movement.
    m_List.SetItemData(row, COL_NUMERO, DWORD(set.m_ID));
    m_List.SetItemText(row, COL_DATA, set.m_DATA.ToQDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    // The keys pass through Chiave first, so a NULL becomes -1 and falls in the "none" branch
    // below.
    const long stato = Chiave(set, set.m_STATO_MOVIMENTO_ID);
    const long prenotante = Chiave(set, set.m_SOGG_PRENOTANTE_ID);
    const long fattura = Chiave(set, set.m_SOGG_FATTURA_ID);
    m_List.SetItemText(row, COL_STATO, stato > 0 ? set.m_STATO_MOVIMENTO_DESCRIZIONE : QString());
    // A missing key is stored as 0, not -1, so readers of this data test for a value above zero.
    m_List.SetItemData(row, COL_STATO, DWORD(stato > 0 ? stato : 0));
    // The commercial contact has a text and no key, so nothing can be looked up from this cell.
    m_List.SetItemText(row, COL_COMMERCIALE, set.m_SOGG_COMMERCIALE);
    m_List.SetItemText(row, COL_PRENOTANTE, prenotante > 0 ? set.m_SOGG_PRENOTANTE_RAGIONE_SOCIALE : QString());
    m_List.SetItemData(row, COL_PRENOTANTE, DWORD(prenotante > 0 ? prenotante : 0));
    m_List.SetItemText(row, COL_FATTURA, fattura > 0 ? set.m_SOGG_FATTURA_RAGIONE_SOCIALE : QString());
    // GeneraDocumentoDaElementiSelezionati proposes this key as the document's customer.
    m_List.SetItemData(row, COL_FATTURA, DWORD(fattura > 0 ? fattura : 0));
}

// Reads one movement again and passes it to the other overload. The filters at the top are not
// applied, so a movement edited into another state stays listed until the next load. False means
// that no row was written, because the movement is gone or the read failed.
bool CDlgListaMovimentoImpianto::GestisciElementoLista(int row, long id, bool insert) {
    bool trovato = false;
    try {
        CMovimentoImpiantoCompletoSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({qlonglong(id)});
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!set.IsEOF()) {
            GestisciElementoLista(row, set, insert);
            // Set once the row is written, so the callers move the selection only to a row that
            // exists.
            trovato = true;
        }
        set.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return trovato;
}

// Gives the selected movement's key and, through the pointer, its row. With no selection it has
// already told the user and returns -1, so callers just leave.
long CDlgListaMovimentoImpianto::MovimentoScelto(int* row) {
    *row = GetListSelectedItem();
    if (*row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un'elemento dalla lista"), MB_ICONINFORMATION);
        return -1;
    }
    // The data word is unsigned; going through qint32 gives back a signed key.
    return static_cast<qint32>(m_List.GetItemData(*row, COL_NUMERO));
}

// The selection is cleared first because several rows can be selected at once, and one left over
// would be included in the next generated document.
void CDlgListaMovimentoImpianto::MostraRiga(int row) {
    m_List.UnselectAllItems();
    m_List.EnsureVisible(row, false);
    m_List.SelectItem(row, true);
}

// Runs the movement's window for any operation; true means that it was closed with OK. The key in
// nuovoId is written only then, and a null pointer says that the caller does not need it.
bool CDlgListaMovimentoImpianto::ApriEditor(int operation, long id, long* nuovoId) {
    CDlgMovimentoImpianto dlg(this, GetDatabase());
    dlg.SetOperation(static_cast<EDorvoWindowOperation>(operation));
    // An insert passes -1 and leaves the document without a key. For a copy this is the key of the
    // movement to start from.
    if (id > 0)
        dlg.Documento().Set_ID(id);
    if (dlg.DoModal() != IDOK)
        return false;
    if (nuovoId)
        *nuovoId = dlg.Documento().Get_ID();
    return true;
}

void CDlgListaMovimentoImpianto::OnEventNew() {
    long id = -1;
    // Rows may still be waiting to be read from the last load, so that is settled before the
    // editor opens; if it fails, no editor is shown.
    if (!ReadRestBeforeWriting() || !ApriEditor(eOperationInsert, -1, &id))
        return;
    // Counted after the editor has closed, so the new movement goes below the rows present at that
    // moment.
    const int row = m_List.GetItemCount();
    if (GestisciElementoLista(row, id, true))
        MostraRiga(row);
}

void CDlgListaMovimentoImpianto::OnEventCopy() {
    int row = -1;
    const long sorgente = MovimentoScelto(&row);
    long id = -1;
    // The order of the tests matters: without a selection nothing more is read, and the editor
    // opens only when both steps before it succeed.
    if (sorgente < 0 || !ReadRestBeforeWriting() || !ApriEditor(eOperationNew, sorgente, &id))
        return;
    const int nuova = m_List.GetItemCount();
    // Here id is the key of the new movement, written by ApriEditor; the source row is left as it
    // is.
    if (GestisciElementoLista(nuova, id, true))
        MostraRiga(nuova);
}

void CDlgListaMovimentoImpianto::OnEventUpdate() {
    int row = -1;
    const long id = MovimentoScelto(&row);
    if (id < 0 || !ApriEditor(eOperationModify, id, nullptr))
        return;
    // The row is refreshed before the planning check, so the list already shows the saved data
    // when a warning appears.
    GestisciElementoLista(row, id, false);
    VerificaPianificazione(id);
    MostraRiga(row);
}

// Warns after the change has been saved and undoes nothing. An empty text means that there is
// nothing to report, and no box is shown.
void CDlgListaMovimentoImpianto::VerificaPianificazione(long id) {
    try {
        const QString incongruenze = PianificazioneMovimento::Incongruenze(GetDatabase(), id);
        if (!incongruenze.isEmpty())
            AfxMessageBox(PianificazioneMovimento::Avviso(incongruenze), MB_ICONERROR);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CDlgListaMovimentoImpianto::OnEventView() {
    int row = -1;
    const long id = MovimentoScelto(&row);
    // The result is ignored and the row is not read again, as viewing changes nothing.
    if (id > 0)
        ApriEditor(eOperationView, id, nullptr);
}

// The row leaves the list only after the database has deleted the movement; a refusal, a missing
// record or an error returns earlier and keeps it.
void CDlgListaMovimentoImpianto::OnEventDelete() {
    int row = -1;
    const long id = MovimentoScelto(&row);
    if (id < 0)
        return;
    try {
        // Its planned positions go with the movement: the user is told how many.
        const long pianificate = PianificazioneMovimento::PosizioniPianificateMovimento(GetDatabase(), id);
        QString domanda = QStringLiteral("Eliminare l'elemento selezionato?");
        // The warning is put in front of the question only when there is something to lose: with 3
        // planned positions it names 3, with none the plain question is asked.
        if (pianificate > 0)
            domanda = QStringLiteral("ATTENZIONE!\n\nIl movimento ha n° <b>%1 posizioni</b> pianificate, che "
                                     "saranno liberate.\n\n")
                          .arg(pianificate) +
                      domanda;
        // The second button, No, is the default, so pressing Enter without reading deletes
        // nothing.
        if (AfxMessageBox(domanda, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return;
        CMovimentoImpiantoSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({qlonglong(id)});
        // Opened with the default arguments and not as a read-only, forward-only set like the
        // others here, because Delete works on the row it stands on.
        set.Open();
        // The list can be older than the table: someone else may have deleted the movement since
        // it was loaded.
        if (set.IsEOF()) {
            set.Close();
            AfxMessageBox(QStringLiteral("Impossibile eseguire l'eliminazione: elemento non trovato"),
                          MB_ICONEXCLAMATION);
            return;
        }
        set.Delete();
        set.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return;
    }
    m_List.DeleteItem(row);
}

// Leaves the choice in the members: the key and, as description, the padded number such as 000042.
// With no selection they become -1 and empty, so an earlier choice does not linger.
void CDlgListaMovimentoImpianto::OnEventSelect() {
    const int row = GetListSelectedItem();
    m_lId = row < 0 ? -1 : static_cast<qint32>(m_List.GetItemData(row, COL_NUMERO));
    m_strDescrizione = row < 0 ? QString() : m_List.GetItemText(row, COL_NUMERO);
}

// Keeps the two boxes and the filter key together. The key is a reference to the window's member,
// so assigning it changes the filter, but the rows follow only at the next load.
void CDlgListaMovimentoImpianto::ImpostaSoggetto(QLineEdit* codice, QLineEdit* nome, long& id, long scelto,
                                                 const QString& ragioneSociale) {
    id = scelto;
    // A key that is not positive shows as an empty box, not as -1.
    codice->setText(scelto > 0 ? QString::asprintf("%ld", scelto) : QString());
    nome->setText(ragioneSociale);
}

void CDlgListaMovimentoImpianto::OnPrenotanteLista() {
    long id = -1;
    QString nome;
    if (MovimentiUi::ScegliCliente(this, GetDatabase(), &id, &nome))
        ImpostaSoggetto(m_editPrenotanteCodice, m_editPrenotanteNome, m_lPrenotanteId, id, nome);
}

// Clearing is the same call with -1, the value that OnEventLoad takes as no customer.
void CDlgListaMovimentoImpianto::OnPrenotanteCancella() {
    ImpostaSoggetto(m_editPrenotanteCodice, m_editPrenotanteNome, m_lPrenotanteId, -1, QString());
}

// A cancelled choice leaves the current invoiced customer, and so the filter, untouched.
void CDlgListaMovimentoImpianto::OnFatturaLista() {
    long id = -1;
    QString nome;
    if (MovimentiUi::ScegliCliente(this, GetDatabase(), &id, &nome))
        ImpostaSoggetto(m_editFatturaCodice, m_editFatturaNome, m_lFatturaId, id, nome);
}

void CDlgListaMovimentoImpianto::OnFatturaCancella() {
    ImpostaSoggetto(m_editFatturaCodice, m_editFatturaNome, m_lFatturaId, -1, QString());
}

void CDlgListaMovimentoImpianto::OnStatoLista() {
    CDlgListaStatoMovimentoImpianto dlg(this, GetDatabase());
    const int esito = dlg.DoModal();
    // Reloads the combo after the table may have been edited in that window; the movements
    // themselves are not read again here.
    m_beanStato->CaricaESeleziona(esito, dlg.GetId());
}

// Each entry carries its command number as data, which OnOperazioni reads back, so texts can
// change without touching the dispatch. The caller owns the menu.
QMenu* CDlgListaMovimentoImpianto::NuovoMenuOperazioni(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->addAction(QStringLiteral("Genera documento da elementi selezionati"))->setData(int(ID_GENERA_DOCUMENTO));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Chiudi menù"))->setData(int(ID_CHIUDI_MENU));
    return menu;
}

void CDlgListaMovimentoImpianto::OnOperazioni() {
    // Deleted on return: with the window as its only owner, a menu would remain for each click
    // until the window is destroyed.
    std::unique_ptr<QMenu> menu(NuovoMenuOperazioni(this));
    // Keeps the button pressed while the menu is open; exec returns only when it has closed.
    m_btnOperazioni->setDown(true);
    QAction* scelta = menu->exec(m_btnOperazioni->mapToGlobal(QPoint(0, m_btnOperazioni->height())));
    m_btnOperazioni->setDown(false);
    // exec gives null when the menu is dismissed, which becomes command 0.
    EseguiOperazione(scelta ? scelta->data().toInt() : 0);
}

// Any command without a branch here does nothing, which covers both the closing entry and the 0 of
// a dismissed menu.
void CDlgListaMovimentoImpianto::EseguiOperazione(int command) {
    if (command == ID_GENERA_DOCUMENTO)
        GeneraDocumentoDaElementiSelezionati();
}

void CDlgListaMovimentoImpianto::GeneraDocumentoDaElementiSelezionati() {
    // The selected movements from the top, and the rows that show them.
    QList<int> righe;
    // Runs parallel to the list of rows: position i in both is the same movement, which the
    // refresh at the end relies on.
    QList<long> movimenti;
    // Goes through the rows by index, so the movements reach the process in the order shown and
    // not in that of the clicks.
    for (int row = 0; row < m_List.GetItemCount(); ++row)
        if (m_List.IsItemSelected(row)) {
            righe << row;
            movimenti << long(static_cast<qint32>(m_List.GetItemData(row, COL_NUMERO)));
        }
    if (movimenti.isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare almeno un elemento dalla lista."), MB_ICONEXCLAMATION);
        return;
    }
    try {
        // The same bookings are not invoiced twice unless the user says so.
        const QStringList fatturati =
            CProcessGeneraDocumentoDaMovimentiImpianto::MovimentiFatturati(GetDatabase(), movimenti);
        // The question is asked only if at least one movement is already invoiced, and anything
        // but Yes stops before the options are shown.
        if (!fatturati.isEmpty() &&
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nI seguenti movimenti sono già stati fatturati:\n") +
                              fatturati.join(QLatin1Char('\n')) +
                              QStringLiteral("\n\nGenerare comunque un nuovo documento?"),
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        // If the check itself fails, nothing is generated, as it is then unknown whether the
        // movements were already invoiced.
        return;
    }

    CDlgGeneraDocumentoDaMovimentiImpianto dlg(this, GetDatabase());
    // The first selected row proposes the customer for the whole document, even when the others
    // have a different one; the user can change it in the dialog.
    const long fattura = long(static_cast<qint32>(m_List.GetItemData(righe.first(), COL_FATTURA)));
    // Without a key the dialog opens with no customer, and its OK then asks for one.
    if (fattura > 0)
        dlg.m_strSoggettoCodice = QString::asprintf("%ld", fattura);
    if (dlg.DoModal() != IDOK)
        return;

    CProcessGeneraDocumentoDaMovimentiImpianto::Opzioni opzioni;
    opzioni.idSoggetto = dlg.m_strSoggettoCodice.trimmed().toLong();
    // -1 tells that the states stay as they are; it also decides below that no row needs reading
    // again.
    opzioni.idNuovoStato = dlg.m_bModificaStato ? dlg.GetStatoId() : -1;
    opzioni.idSocieta = dlg.GetSocietaId();
    opzioni.idCausale = dlg.GetCausaleId();
    opzioni.dettaglioImpianti = dlg.m_bDettaglioImpianti;
    opzioni.bloccaImpianti = dlg.m_bBloccaImpianti;
    CProcessGeneraDocumentoDaMovimentiImpianto processo(GetDatabase());
    // On false the rows are left alone and this function adds no message.
    if (!processo.Esegui(movimenti, opzioni))
        return;
    // Read again once committed: a rolled-back generation leaves the rows as they were.
    if (opzioni.idNuovoStato > 0)
        for (int i = 0; i < righe.size(); ++i)
            GestisciElementoLista(righe.at(i), movimenti.at(i), false);
}
