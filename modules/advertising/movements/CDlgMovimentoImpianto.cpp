/*
 * Edits one site movement: a header with company, state, causal, date, number and subjects, above
 * an editable list of lines. OnEventPreLoad fills the combos and creates the columns, OnEventLoad
 * reads or numbers m_documento and spreads it over the controls, and OnEventPostLoad selects the
 * combo entries and lets date changes act. Date, causal and subjects reach the document as the
 * user changes them, while the lines live in the list's cells until Salva rebuilds them with
 * FormNelDocumento, checks them with ControllaCampi and stores the document. Hidden state travels
 * in the cells' data words: the medium's key in COL_MEZZO, the fortnight flag in COL_NOTA1 and the
 * stored line's key in COL_NOTA2.
 */
#include "advertising/movements/CDlgMovimentoImpianto.h"

#include "data/advertising/CDomainQuattordicina.h"
#include "advertising/CMezzoPubblicitarioSet.h"
#include "advertising/combos/CBeanComboCausaleMovimentoImpianto.h"
#include "advertising/combos/CBeanComboStatoMovimentoImpianto.h"
#include "advertising/movements/MovimentiUi.h"
#include "advertising/movements/PianificazioneMovimento.h"
#include "advertising/tables/CDlgListaCausaleMovimentoImpianto.h"
#include "advertising/tables/CDlgListaMezzoPubblicitario.h"
#include "advertising/tables/CDlgListaStatoMovimentoImpianto.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CDorvoListModel.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "dblib/CDomainClass.h"
#include "framework/application/CIconTable.h"
#include "framework/autowindows/CBeanCombo.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "platform/CSqlStatement.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgMovimentoImpianto, CDorvoFormDialog)

const COLORREF CDlgMovimentoImpianto::COLORE_GRIGIO = RGB(230, 230, 230);

namespace movimento_impianto_form {

// Indexed by column position, both when the columns are created and when a refused value names its
// column, so the order must match the COL_ constants and the table in InserisciColonne. The texts
// are UTF-8 bytes and need QString::fromUtf8.
const char* const kTitoli[] = {"Tipo impianto", "Quantità",      "Qt da evadere", "Qt evasa", "Prezzo",
                               "Quattordicina", "Data dal",      "Data al",       "Nota1",    "Nota2"};

// Auto default is turned off because Qt would otherwise let Enter in the dialog press the button
// that last had the focus, adding or deleting a line instead of confirming.
QPushButton* ConIcona(QWidget* parent, int id, const QString& text, UINT icon) {
    auto* button = MovimentiUi::ConId(new QPushButton(CIconTable::GetIcon(icon), text, parent), id);
    button->setAutoDefault(false);
    button->setIconSize(QSize(16, 16));
    return button;
}

// The text of the store's refusal raised by the numbering trigger: the message after the
// exception's name, without the engine's trace.
QString TestoRifiuto(const CDBException& e) {
    // "exception N - NAME - message", then the engine's trace on the lines after.
    const qsizetype at = e.m_strError.indexOf(e.m_strDbException);
    // When the exception's name does not occur in the message there is nothing to cut at, so the
    // whole text is shown.
    if (at < 0)
        return e.m_strError;
    // For "exception 5 - NAME - Number taken" followed by a trace line, this leaves " - Number
    // taken" and the trace; the loop strips the leading space, dash and space, and the first line
    // that remains is "Number taken".
    QString testo = e.m_strError.mid(at + e.m_strDbException.size());
    while (!testo.isEmpty() && (testo.front() == u' ' || testo.front() == u'-' || testo.front() == u'\n'))
        testo.remove(0, 1);
    return testo.section(u'\n', 0, 0).trimmed();
}

// The lines' list: a loaded movement's lines go in at once, the view told once.
class CListaVoci : public CDorvoListEditableCtrl {
public:
    explicit CListaVoci(QWidget* parent)
        : CDorvoListEditableCtrl(false, false, false, true, true, true, true, parent) {}
    // Every row replaced by `n` new ones, each written by `riempi(row, record)` (its cells
    // exist, one per column), in one reset of the view.
    template <class F> void Ricarica(int n, F&& riempi) {
        // The old records are released by row index, so this has to happen before m_rows is
        // cleared. Between BeginReset and EndReset the view is not told of single rows, which is
        // what makes a long movement load in one step.
        StopReading();
        m_model->BeginReset();
        try {
            for (int r = GetItemCount() - 1; r >= 0; --r)
                DeallocateItemInfo(r);
            m_rows.clear();
            m_rows.reserve(size_t(n));
            for (int i = 0; i < n; ++i) {
                CItemInfo* record = AllocateItemInfo(GetColumnCount());
                record->m_flags |= CItemInfo::Set;
                // The record joins m_rows before it is filled: if riempi throws, the list already
                // owns it and the rows written so far stay consistent with the model.
                m_rows.push_back(record);
                riempi(i, *record);
            }
        } catch (...) {
            // The reset is closed on failure too, since a view whose model began a reset and did
            // not end it would stay out of step with the rows.
            m_model->EndReset();
            throw;
        }
        m_model->EndReset();
    }
};

// The texts of one column of the lines: lines in a row often share a value (the price, the
// fortnight), whose text is then shared rather than formatted again.
template <class T> class CTestoRipetuto {
public:
    // Remembers just the last value: prices 10, 10, 12, 10 are formatted three times. The
    // reference returned points to the member, which the next different value overwrites, so the
    // caller has to copy the text before calling again.
    template <class F> const QString& Testo(const T& value, F&& formatta) {
        // The flag covers the first call: a first quantity of 0 equals the default m_valore, and
        // without the flag it would come back as an empty text instead of "0".
        if (!m_bValido || !(value == m_valore)) {
            m_valore = value;
            m_testo = formatta(value);
            m_bValido = true;
        }
        return m_testo;
    }

private:
    T m_valore{};
    QString m_testo;
    bool m_bValido = false;
};

} // namespace movimento_impianto_form

using namespace movimento_impianto_form;
using MovimentiUi::ConId;
using MovimentiUi::Dato;
using MovimentiUi::Piccolo;
using MovimentiUi::SolaLettura;

// Creates the controls, lays them out and connects them. The combos are filled later, in
// OnEventPreLoad, and the list gets its columns there too.
CDlgMovimentoImpianto::CDlgMovimentoImpianto(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database), m_documento(database),
      m_beanSocieta(std::make_unique<CBeanComboSocieta>(database)),
      m_beanStato(std::make_unique<CBeanComboStatoMovimentoImpianto>(database)),
      m_beanCausale(std::make_unique<CBeanComboCausaleMovimentoImpianto>(database)) {
    setWindowTitle(QStringLiteral("Movimento impianto"));
    // The table is registered under its id for the application, so a second opening of the form
    // finds it already there. The ids bound to the keys are those of the buttons, and OnCommand
    // turns them into clicks.
    if (!CAcceleratorTable::Contains(IDR_ACCELERATORI))
        CAcceleratorTable::Register(IDR_ACCELERATORI, {{QKeySequence(Qt::Key_F2), UINT(IDC_MOVIMP_AGGIUNGI)},
                                                       {QKeySequence(Qt::Key_F6), UINT(IDC_MOVIMP_ELIMINA)},
                                                       {QKeySequence(Qt::Key_F7), UINT(IDC_MOVIMP_MEZZI)}});
    m_comboSocieta = ConId(new CExtComboBox(this), IDC_MOVIMP_SOCIETA);
    // Stays disabled until OnEventPreLoad, which enables it.
    m_comboSocieta->setEnabled(false);
    m_editNumero = SolaLettura(this, IDC_MOVIMP_NUMERO);
    m_editNumero->setAlignment(Qt::AlignRight);
    m_dataMovimento = MovimentiUi::Data(this, IDC_MOVIMP_DATA);
    m_comboStato = ConId(new CExtComboBox(this), IDC_MOVIMP_STATO);
    m_btnStatoLista = Piccolo(this, IDC_MOVIMP_STATO_LISTA, QStringLiteral("..."));
    m_comboCausale = ConId(new CExtComboBox(this), IDC_MOVIMP_CAUSALE);
    m_btnCausaleLista = Piccolo(this, IDC_MOVIMP_CAUSALE_LISTA, QStringLiteral("..."));
    m_editPrenotanteCodice = SolaLettura(this, IDC_MOVIMP_PRENOTANTE_CODICE);
    m_editPrenotanteNome = SolaLettura(this, IDC_MOVIMP_PRENOTANTE_NOME);
    m_btnPrenotanteLista = Piccolo(this, IDC_MOVIMP_PRENOTANTE_LISTA, QStringLiteral("..."));
    m_btnPrenotanteCancella = Piccolo(this, IDC_MOVIMP_PRENOTANTE_CANCELLA, QStringLiteral("X"));
    m_editCommerciale = ConId(new QLineEdit(this), IDC_MOVIMP_COMMERCIALE);
    m_editCommerciale->setMaxLength(255);
    m_editFatturaCodice = SolaLettura(this, IDC_MOVIMP_FATTURA_CODICE);
    m_editFatturaNome = SolaLettura(this, IDC_MOVIMP_FATTURA_NOME);
    m_btnFatturaLista = Piccolo(this, IDC_MOVIMP_FATTURA_LISTA, QStringLiteral("..."));
    m_btnFatturaCancella = Piccolo(this, IDC_MOVIMP_FATTURA_CANCELLA, QStringLiteral("X"));
    // Editable and in edit mode, rows added and removed by the form's own buttons, the cursor
    // keys moving between cells.
    m_listVoci = ConId(new CListaVoci(this), IDC_MOVIMP_VOCI);
    // The form handles the list's events itself: the start and end of a cell edit and the double
    // click, in the OnList methods below.
    m_listVoci->SetOwner(this);
    m_btnAggiungi = ConIcona(this, IDC_MOVIMP_AGGIUNGI, QStringLiteral("Aggiungi [F2]"), 11366);
    m_btnElimina = ConIcona(this, IDC_MOVIMP_ELIMINA, QStringLiteral("Elimina [F6]"), 11360);
    m_btnMezzi = ConId(new QPushButton(QStringLiteral("Gestione mezzo pubblicitario [F7]"), this), IDC_MOVIMP_MEZZI);
    m_btnMezzi->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    auto* testata = new QGridLayout;
    // The current grid row. The last widget placed in a row advances it with r++, so a widget
    // added to a row must be placed before that one.
    int r = 0;
    testata->addWidget(new QLabel(QStringLiteral("Società"), this), r, 0);
    testata->addWidget(m_comboSocieta, r, 1, 1, 3);
    testata->addWidget(new QLabel(QStringLiteral("Numero"), this), r, 4);
    testata->addWidget(m_editNumero, r, 5);
    testata->addWidget(new QLabel(QStringLiteral("Data movimento"), this), r, 6);
    testata->addWidget(m_dataMovimento, r++, 7);
    testata->addWidget(new QLabel(QStringLiteral("Stato movimento"), this), r, 0);
    testata->addWidget(m_comboStato, r, 1, 1, 2);
    testata->addWidget(m_btnStatoLista, r, 3);
    testata->addWidget(new QLabel(QStringLiteral("Causale"), this), r, 4);
    testata->addWidget(m_comboCausale, r, 5, 1, 2);
    testata->addWidget(m_btnCausaleLista, r++, 7, Qt::AlignLeft);
    // One subject's row: code, name and the two buttons. It captures r by reference and moves it
    // on, so the calls must stay in the order in which the rows appear.
    auto soggetto = [&](const QString& label, QLineEdit* codice, QLineEdit* nome, QPushButton* lista,
                        QPushButton* cancella) {
        testata->addWidget(new QLabel(label, this), r, 0);
        testata->addWidget(codice, r, 1);
        testata->addWidget(nome, r, 2, 1, 4);
        auto* bottoni = new QHBoxLayout;
        bottoni->addWidget(lista);
        bottoni->addWidget(cancella);
        bottoni->addStretch();
        testata->addLayout(bottoni, r++, 6, 1, 2);
    };
    soggetto(QStringLiteral("Soggetto prenotante"), m_editPrenotanteCodice, m_editPrenotanteNome,
             m_btnPrenotanteLista, m_btnPrenotanteCancella);
    testata->addWidget(new QLabel(QStringLiteral("Soggetto commerciale"), this), r, 0);
    testata->addWidget(m_editCommerciale, r++, 1, 1, 5);
    soggetto(QStringLiteral("Soggetto fattura"), m_editFatturaCodice, m_editFatturaNome, m_btnFatturaLista,
             m_btnFatturaCancella);
    testata->setColumnStretch(2, 1);
    testata->setColumnStretch(5, 1);
    layout->addLayout(testata);
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(m_btnAggiungi);
    comandi->addWidget(m_btnElimina);
    comandi->addStretch();
    comandi->addWidget(m_btnMezzi);
    layout->addLayout(comandi);
    m_listVoci->setMinimumHeight(150);
    layout->addWidget(m_listVoci, 1);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));

    // Qt does not support an exception leaving a slot, so the handlers are connected through this
    // wrapper rather than directly.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnAggiungi, &QPushButton::clicked, this, guard([this] { OnAggiungi(); }));
    connect(m_btnElimina, &QPushButton::clicked, this, guard([this] { OnElimina(); }));
    connect(m_btnMezzi, &QPushButton::clicked, this, guard([this] { OnGestioneMezzi(); }));
    connect(m_btnPrenotanteLista, &QPushButton::clicked, this, guard([this] { OnPrenotanteLista(); }));
    connect(m_btnPrenotanteCancella, &QPushButton::clicked, this, guard([this] { OnPrenotanteCancella(); }));
    connect(m_btnFatturaLista, &QPushButton::clicked, this, guard([this] { OnFatturaLista(); }));
    connect(m_btnFatturaCancella, &QPushButton::clicked, this, guard([this] { OnFatturaCancella(); }));
    connect(m_btnStatoLista, &QPushButton::clicked, this, guard([this] { OnStatoLista(); }));
    connect(m_btnCausaleLista, &QPushButton::clicked, this, guard([this] { OnCausaleLista(); }));
    // QComboBox::activated is emitted for a choice made by the user, not for a selection set by
    // code. Code that selects a causal must therefore call OnCausaleCambiata itself, as
    // OnEventPostLoad and OnCausaleLista do.
    connect(m_comboCausale, &QComboBox::activated, this, guard([this] { OnCausaleCambiata(); }));
    connect(m_comboStato, &QComboBox::activated, this, guard([this] { m_beanStato->Memorizza(); }));
    connect(m_comboSocieta, &QComboBox::activated, this, guard([this] { m_beanSocieta->Memorizza(); }));
    // Unlike activated, dateChanged also fires when code sets the date. That is why DoDataExchange
    // blocks the signal and OnDataCambiata ignores changes until the load has finished.
    connect(m_dataMovimento, &QDateEdit::dateChanged, this, guard([this] { OnDataCambiata(); }));
}

// Defined here, where the bean classes are complete types, because unique_ptr needs the full type
// to delete its object.
CDlgMovimentoImpianto::~CDlgMovimentoImpianto() = default;

void CDlgMovimentoImpianto::showEvent(QShowEvent* event) {
    // Maximised, on the room the screen offers.
    setWindowState(windowState() | Qt::WindowMaximized);
    CDorvoFormDialog::showEvent(event);
}

void CDlgMovimentoImpianto::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
    DDX_BeanComboControl(pDX, m_comboStato, *m_beanStato);
    DDX_BeanComboControl(pDX, m_comboCausale, *m_beanCausale);
    // The date's day from the picker; its time of day stays the movement's.
    if (pDX->m_bSaveAndValidate) {
        // With a stored 12 March 15:40 and the 20th picked, the document gets 20 March 15:40.
        QDateTime data = m_documento.Get_DATA().ToQDateTime();
        data.setDate(m_dataMovimento->date());
        m_documento.Set_DATA(COleDateTime(data));
    } else if (m_documento.Get_DATA().GetStatus() == COleDateTime::valid) {
        // Without the blocker, showing the document's date would run OnDataCambiata as if the user
        // had changed it. A date that is not valid leaves the picker as it is.
        const QSignalBlocker quiet(m_dataMovimento);
        m_dataMovimento->setDate(m_documento.Get_DATA().ToQDateTime().date());
    }
    // The two codes are display texts: the subjects' keys are already in the document, put there
    // by the load or by ImpostaSoggetto. The names and the commercial subject are exchanged
    // directly with the document's fields, which is where ControllaCampi looks for them, so the
    // saving exchange must run before Salva.
    DDX_Text(pDX, m_editPrenotanteCodice, m_strPrenotanteCodice);
    DDX_Text(pDX, m_editPrenotanteNome, m_documento.Ref_SOGGETTO_PRENOTANTE_RAGIONE_SOCIALE());
    DDX_Text(pDX, m_editFatturaCodice, m_strFatturaCodice);
    DDX_Text(pDX, m_editFatturaNome, m_documento.Ref_SOGGETTO_FATTURA_RAGIONE_SOCIALE());
    DDX_Text(pDX, m_editCommerciale, m_documento.Ref_SOGGETTO_COMMERCIALE());
    DDX_Text(pDX, m_editNumero, m_strNumero);
}

// The function keys go through the button's click, so they run the same guarded handler as the
// mouse. TRUE is returned for a disabled button as well, which consumes the key instead of passing
// it to the base class.
BOOL CDlgMovimentoImpianto::OnCommand(UINT nID) {
    QPushButton* button = nID == IDC_MOVIMP_AGGIUNGI ? m_btnAggiungi
                          : nID == IDC_MOVIMP_ELIMINA ? m_btnElimina
                          : nID == IDC_MOVIMP_MEZZI   ? m_btnMezzi
                                                      : nullptr;
    if (button) {
        if (button->isEnabled())
            button->click();
        return TRUE;
    }
    return CDorvoFormDialog::OnCommand(nID);
}

// Must run before OnEventLoad: Ricarica allocates one cell per existing column, and the lines'
// cells are then written by column index, so a list still without columns could not take them.
bool CDlgMovimentoImpianto::OnEventPreLoad() {
    // When viewing, the list leaves edit mode and refuses cell edits.
    if (GetOperation() == eOperationView) {
        m_listVoci->SetEditable(false);
        m_listVoci->SetEdit(false);
    }
    m_comboSocieta->setEnabled(true);
    LoadAcceleratorsA(IDR_ACCELERATORI);
    m_listVoci->SetThumbImageList(20);
    // Read before InserisciColonne, which gives it to the price column. The same precision later
    // formats the loaded prices and limits the decimals a user may type.
    m_nPrecisionePrezzi = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/prezzi"));
    m_beanSocieta->Carica();
    m_beanStato->Carica();
    m_beanCausale->Carica();
    InserisciColonne();
    return true;
}

void CDlgMovimentoImpianto::InserisciColonne() {
    using I = CDorvoListColumnInfo;
    // One entry per column, in the order of the COL_ constants and kTitoli; a new column needs its
    // entry at the same position in all three. The decimals are -1 for the text and date columns,
    // 0 for the whole quantities.
    const struct {
        int formato, larghezza, tipo, editor, decimali;
    } colonne[] = {
        {LVCFMT_LEFT, 150, I::eText, I::eEditCombo, -1},
        {LVCFMT_RIGHT, 70, I::eInteger, I::eEditText, 0},
        {LVCFMT_RIGHT, 70, I::eInteger, I::eEditText, 0},
        {LVCFMT_RIGHT, 70, I::eInteger, I::eEditText, 0},
        {LVCFMT_RIGHT, 120, I::eDecimal, I::eEditText, m_nPrecisionePrezzi},
        {LVCFMT_CENTER, 90, I::eDate, I::eEditCombo, -1},
        {LVCFMT_CENTER, 110, I::eDate, I::eEditDateOrEmpty, -1},
        {LVCFMT_CENTER, 110, I::eDate, I::eEditDateOrEmpty, -1},
        {LVCFMT_LEFT, 210, I::eText, I::eEditText, -1},
        {LVCFMT_LEFT, 210, I::eText, I::eEditText, -1},
    };
    int i = 0;
    for (const auto& c : colonne) {
        CDorvoListWindowSupport::InsertColumn(*m_listVoci, i, QString::fromUtf8(kTitoli[i]), c.larghezza, c.formato,
                                              c.tipo, c.editor, c.decimali);
        ++i;
    }
}

bool CDlgMovimentoImpianto::OnEventLoad() {
    try {
        // A copy is loaded from its source like a change or a view; an insert has nothing to read.
        // A false result does not close the form by itself, because it may also mean a movement
        // without a causal: the SELECT below tells the two cases apart.
        if (GetOperation() != eOperationInsert)
            m_bCausaleLetta = m_documento.DB_Load();
        // A booking deleted meanwhile from another workstation never opens (one without a
        // causal opens to be given one).
        if (!m_bCausaleLetta && (GetOperation() == eOperationModify || GetOperation() == eOperationView) &&
            !CSqlStatement(GetDatabase(), QStringLiteral("SELECT ID FROM MOVIMENTO_IMPIANTO WHERE ID = ?"))
                 .First({qlonglong(m_documento.Get_ID())}))
            return false;
        // Comes after the load, which would otherwise bring back the source's number: a copy must
        // get one of its own, like a newly inserted movement.
        if (GetOperation() == eOperationInsert || GetOperation() == eOperationNew)
            m_documento.CalcolaNumero();
        // A copy is a new booking, invoiced by no document yet.
        if (GetOperation() == eOperationNew)
            m_documento.Set_DOCUMENTO_ID(-1);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // The beans receive their keys here; the combos show them only when OnEventPostLoad calls
    // Seleziona.
    DocumentoNelForm();
    return true;
}

// Sets both the string and the control, so that an exchange in either direction cannot restore the
// previous number. FormNelDocumento reads the number back from the string.
void CDlgMovimentoImpianto::NumeroNelForm() {
    m_strNumero = QString::number(m_documento.Get_NUMERO());
    m_editNumero->setText(m_strNumero);
}

// Spreads the document over the exchange strings, the beans' keys and the list. The header's edits
// are not written here but by DoDataExchange. The lines are rebuilt completely, so whatever was
// typed in the cells is lost if this is called again.
void CDlgMovimentoImpianto::DocumentoNelForm() {
    m_strNumero = QString::number(m_documento.Get_NUMERO());
    const long prenotante = m_documento.Get_SOGGETTO_PRENOTANTE_ID();
    const long fattura = m_documento.Get_SOGGETTO_FATTURA_ID();
    // A key of zero or less stands for no subject and is shown as an empty code rather than as
    // "-1".
    m_strPrenotanteCodice = prenotante > 0 ? QString::number(prenotante) : QString();
    m_strFatturaCodice = fattura > 0 ? QString::number(fattura) : QString();
    m_beanSocieta->SetID(m_documento.Get_SOCIETA_ID());
    m_beanStato->SetID(m_documento.Get_STATO_MOVIMENTO_ID());
    m_beanCausale->SetID(m_documento.Get_CAUSALE_ID());

    const bool modifica = GetOperation() == eOperationModify;
    const bool copia = GetOperation() == eOperationNew;
    const auto numero = [](long value) { return QString::number(value); };
    // One cache per column, because equal values repeat down a column. A cache shared by the three
    // quantities would see 10, 6, 4, 10, 6, 4 and format each of them again.
    CTestoRipetuto<long> quantita, daEvadere, evasa;
    CTestoRipetuto<Decimal> prezzo;
    CTestoRipetuto<double> quattordicina, dal, al;
    // The cells of a row: its text and its data word.
    const auto scrivi = [](CDorvoListCtrl::CItemInfo& record, int column, const QString& text,
                           DWORD data = 0) {
        // Writes straight into the record instead of using SetItemText: the row is still being
        // filled inside the model's reset, and the view learns of it at the end.
        CDorvoListCtrl::CCellInfo* cell = record.GetCell(column);
        cell->m_text = text;
        cell->m_data = data;
    };
    // The cast holds because the constructor creates m_listVoci as a CListaVoci.
    static_cast<CListaVoci*>(m_listVoci)
        ->Ricarica(m_documento.DettaglioGetSize(), [&](int row, CDorvoListCtrl::CItemInfo& record) {
            const CDomainVoceMovimentoImpianto& voce = m_documento.DettaglioGetAt(row);
            const bool perQuattordicina = voce.Get_MEZZO_PUBBLICITARIO_F_QUATTORDICINA() == 1;
            scrivi(record, COL_MEZZO, voce.Get_MEZZO_PUBBLICITARIO_DESCRIZONE(),
                   DWORD(voce.Get_MEZZO_PUBBLICITARIO_ID()));
            // A copy has no planning yet: nothing of it is fulfilled.
            scrivi(record, COL_QUANTITA, quantita.Testo(voce.Get_QUANTITA(), numero));
            // A source line with quantity 10, of which 4 fulfilled and 6 to fulfil, becomes 10, 10
            // and 0 in the copy, so the quantity still equals the sum of the other two.
            scrivi(record, COL_DA_EVADERE,
                   daEvadere.Testo(copia ? voce.Get_QUANTITA() : voce.Get_QUANTITA_DA_EVADERE(), numero));
            scrivi(record, COL_EVASA, evasa.Testo(copia ? 0 : voce.Get_QUANTITA_EVASA(), numero));
            // Invariant text, because FormNelDocumento parses the cell with the same locale when
            // saving; a decimal comma would not be read back.
            scrivi(record, COL_PREZZO, prezzo.Testo(voce.Get_PREZZO(), [this](const Decimal& value) {
                return value.ToRoundedString(m_nPrecisionePrezzi, LOCALE_INVARIANT, false);
            }));
            const auto data = [&](CTestoRipetuto<double>& testi, const COleDateTime& value) {
                // A date that is not valid shows nothing, whatever its stored number.
                const double chiave = value.GetStatus() == COleDateTime::valid ? value.m_dt : -1e300;
                // The key only decides whether the last text can be reused, while the text comes
                // from the date itself. Dates that are not valid share the key -1e300, far from
                // any real day number, so they cannot pick up the text of a valid date.
                return testi.Testo(
                    chiave, [&](double) { return CDomainClass::From_COleDateTime_To_StringDate(value); });
            };
            // A line has either a fortnight or a from-to range, depending on its medium. The cells
            // of the other kind are left empty, and since saving reads the cells, the unused dates
            // are emptied in the document as well.
            if (perQuattordicina) {
                scrivi(record, COL_QUATTORDICINA, data(quattordicina, voce.Get_DATA_QUATTORDICINA()));
                scrivi(record, COL_DATA_DAL, QString());
                scrivi(record, COL_DATA_AL, QString());
            } else {
                scrivi(record, COL_QUATTORDICINA, QString());
                scrivi(record, COL_DATA_DAL, data(dal, voce.Get_DATA_DAL()));
                scrivi(record, COL_DATA_AL, data(al, voce.Get_DATA_AL()));
            }
            // The flag in the data word is what ColoraRiga, the cell editors and ControllaCampi
            // consult to know the line's kind, so it must follow each change of medium.
            scrivi(record, COL_NOTA1, voce.Get_NOTE1(), DWORD(perQuattordicina ? 1 : 0));
            // Only a change keeps the stored line's key. A copy gets -1, so that its lines are not
            // taken for those of the source movement. The value is held as a DWORD and read back
            // through Dato.
            scrivi(record, COL_NOTA2, voce.Get_NOTE2(), DWORD(modifica ? voce.Get_ID() : -1));
            // The date cells the line's kind does not use are grey.
            record.GetCell(COL_QUATTORDICINA)->m_bkColor = perQuattordicina ? CLR_NONE : COLORE_GRIGIO;
            record.GetCell(COL_DATA_DAL)->m_bkColor = perQuattordicina ? COLORE_GRIGIO : CLR_NONE;
            record.GetCell(COL_DATA_AL)->m_bkColor = perQuattordicina ? COLORE_GRIGIO : CLR_NONE;
        });
}

// Greys the date cells of one row according to the flag in COL_NOTA1, so the caller has to set the
// flag first. DocumentoNelForm applies the same colours directly to the records; the two must
// agree.
void CDlgMovimentoImpianto::ColoraRiga(int row) {
    const bool quattordicina = m_listVoci->GetItemData(row, COL_NOTA1) == 1;
    m_listVoci->SetItemBkColor(row, COL_QUATTORDICINA, quattordicina ? CLR_NONE : COLORE_GRIGIO);
    m_listVoci->SetItemBkColor(row, COL_DATA_DAL, quattordicina ? COLORE_GRIGIO : CLR_NONE);
    m_listVoci->SetItemBkColor(row, COL_DATA_AL, quattordicina ? COLORE_GRIGIO : CLR_NONE);
}

bool CDlgMovimentoImpianto::OnEventPostLoad() {
    m_beanSocieta->Seleziona();
    m_beanStato->Seleziona();
    m_beanCausale->Seleziona();
    // A new movement starts with the first causal of the combo, if there is one. Setting the
    // selection from code emits no activated signal, hence the explicit call that follows.
    if (GetOperation() == eOperationInsert && m_comboCausale->GetCount() > 0)
        m_comboCausale->SetCurSel(0);
    // Needed for a loaded movement too: even when its causal is not read again, this call shows or
    // hides the quantity and price columns.
    OnCausaleCambiata();
    // Set last, so that date changes made while the form is being filled do not renumber the
    // movement.
    m_bCaricato = true;
    return true;
}

void CDlgMovimentoImpianto::OnCausaleCambiata() {
    // Brings the combo's current choice into the bean, whose key is used just below.
    m_beanCausale->Memorizza();
    try {
        // The causal a loaded movement came with is read already.
        if (!m_bCausaleLetta || m_beanCausale->GetID() != m_documento.Get_CAUSALE_ID())
            m_documento.Set_CAUSALE_ID(m_beanCausale->GetID());
        // Reached when the reading did not throw. If the first causal cannot be read the flag
        // stays false, and the next call tries again even with the same key.
        m_bCausaleLetta = true;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // The causal decides which columns are shown. A hidden column keeps its cells, and
    // FormNelDocumento still reads them, so switching causal does not lose quantities or prices.
    m_listVoci->SetColumnVisible(COL_DA_EVADERE, m_documento.Get_CAUSALE_F_QUANTITA_DA_EVADERE() != 0);
    m_listVoci->SetColumnVisible(COL_EVASA, m_documento.Get_CAUSALE_F_QUANTITA_EVASA() != 0);
    m_listVoci->SetColumnVisible(COL_PREZZO, m_documento.Get_CAUSALE_F_PREZZO() != 0);
}

void CDlgMovimentoImpianto::OnDataCambiata() {
    if (!m_bCaricato)
        return;
    // The new date enters the document before Rinumera, because CalcolaNumero takes no argument
    // and works on what the document holds. The time of day is kept, as in DoDataExchange.
    QDateTime data = m_documento.Get_DATA().ToQDateTime();
    // The number is worked out again only when the year changes: from 30 December 2024 to 15
    // December 2024 it stays, to 2 January 2025 it is replaced. A previous date that is not valid
    // counts as year -1, so the first valid one renumbers.
    const int annoPrima = m_documento.Get_DATA().GetStatus() == COleDateTime::valid ? data.date().year() : -1;
    data.setDate(m_dataMovimento->date());
    m_documento.Set_DATA(COleDateTime(data));
    if (data.date().year() != annoPrima)
        Rinumera();
}

void CDlgMovimentoImpianto::Rinumera() {
    try {
        m_documento.CalcolaNumero();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        // On failure the form goes on showing the number it had.
        return;
    }
    NumeroNelForm();
}

void CDlgMovimentoImpianto::OnAggiungi() {
    // The method is also reached by a double click on the list, which does not pass through the
    // button, so the button's state is checked here.
    if (!m_btnAggiungi->isEnabled())
        return;
    m_listVoci->UnselectAllItems();
    m_listVoci->setFocus();
    const int row = m_listVoci->InsertItem(m_listVoci->GetItemCount(), QString());
    // No medium chosen yet. The other defaults make a valid line: 1 ordered, 0 fulfilled, hence 1
    // to fulfil.
    m_listVoci->SetItemData(row, COL_MEZZO, DWORD(-1));
    m_listVoci->SetItemText(row, COL_QUANTITA, QStringLiteral("1"));
    m_listVoci->SetItemText(row, COL_DA_EVADERE, QStringLiteral("1"));
    m_listVoci->SetItemText(row, COL_EVASA, QStringLiteral("0"));
    m_listVoci->SetItemText(row, COL_PREZZO, Decimal(0).ToRoundedString(m_nPrecisionePrezzi, LOCALE_INVARIANT, false));
    // Until a medium is chosen the line counts as one with a from-to range; the flag must be in
    // place before ColoraRiga reads it. The -1 that follows marks a line with no stored
    // counterpart.
    m_listVoci->SetItemData(row, COL_NOTA1, 0);
    m_listVoci->SetItemData(row, COL_NOTA2, DWORD(-1));
    ColoraRiga(row);
    m_listVoci->SelectItem(row, true);
    m_listVoci->EnsureVisible(row, false);
    // Opens the medium's combo at once, as the medium decides which date cells the line can use.
    m_listVoci->EditLabel(row, COL_MEZZO);
}

void CDlgMovimentoImpianto::OnElimina() {
    if (!m_btnElimina->isEnabled())
        return;
    // The selected rows are collected first, since deleting while walking the selection would
    // shift the indexes still to be visited.
    QList<int> righe;
    for (int row = m_listVoci->GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_listVoci->GetNextItem(row, LVNI_SELECTED))
        righe << row;
    if (righe.isEmpty()) {
        AfxMessageBox(QStringLiteral("Selezionare almeno un elemento della lista"), MB_ICONEXCLAMATION);
        return;
    }
    // The planned positions of the lines go with them when the movement is stored: the user
    // is told how many.
    QList<long> voci;
    // Lines added in this form and not yet stored contribute -1, the key of no stored line.
    for (int row : righe)
        voci << Dato(m_listVoci->GetItemData(row, COL_NOTA2));
    long pianificate = 0;
    try {
        pianificate = PianificazioneMovimento::PosizioniPianificate(GetDatabase(), voci);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        // Without the count the user could not be warned of the positions to be freed, so nothing
        // is removed.
        return;
    }
    QString domanda = QStringLiteral("Eliminare gli elementi selezionati?");
    if (pianificate > 0)
        domanda = QStringLiteral("ATTENZIONE!\n\nLe righe selezionate hanno n° <b>%1 posizioni</b> pianificate, "
                                 "che al salvataggio del movimento saranno liberate.\n\n")
                      .arg(pianificate) +
                  domanda;
    // The second button, No, is the default, so pressing Enter does not delete.
    if (AfxMessageBox(domanda, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // From the last row up, so the remaining indexes stay right: with rows 2 and 5 selected,
    // deleting 2 first would move row 5 to 4. Only the list changes here; the document loses the
    // lines when Salva rebuilds it.
    for (auto it = righe.crbegin(); it != righe.crend(); ++it)
        m_listVoci->DeleteItem(*it);
}

void CDlgMovimentoImpianto::OnListDblClick(CDorvoListCtrl*, int, int) {
    // An empty selection is taken as a double click outside the rows, which adds a line. On a row
    // the double click does nothing here.
    if (m_listVoci->GetSelectedCount() == 0 && GetOperation() != eOperationView)
        OnAggiungi();
}

// The dialog's outcome is not needed: the medium's combo is read from the database each time its
// cell is edited, so changes made there appear at the next edit.
void CDlgMovimentoImpianto::OnGestioneMezzi() {
    if (!m_btnMezzi->isEnabled())
        return;
    CDlgListaMezzoPubblicitario dlg(this, GetDatabase());
    dlg.SetOperation(eOperationList);
    dlg.DoModal();
}

// Updates the document, the exchange string and the controls together. The controls matter because
// the saving exchange copies the names from them into the document: a stale edit would put the old
// name beside the new key. An id of -1 with an empty name clears the subject.
void CDlgMovimentoImpianto::ImpostaSoggetto(bool prenotante, long id, const QString& ragioneSociale) {
    const QString codice = id > 0 ? QString::number(id) : QString();
    if (prenotante) {
        m_documento.Set_SOGGETTO_PRENOTANTE_ID(id);
        m_documento.Set_SOGGETTO_PRENOTANTE_RAGIONE_SOCIALE(ragioneSociale);
        m_strPrenotanteCodice = codice;
        m_editPrenotanteCodice->setText(codice);
        m_editPrenotanteNome->setText(ragioneSociale);
    } else {
        m_documento.Set_SOGGETTO_FATTURA_ID(id);
        m_documento.Set_SOGGETTO_FATTURA_RAGIONE_SOCIALE(ragioneSociale);
        m_strFatturaCodice = codice;
        m_editFatturaCodice->setText(codice);
        m_editFatturaNome->setText(ragioneSociale);
    }
}

void CDlgMovimentoImpianto::OnPrenotanteLista() {
    long id = -1;
    QString nome;
    // Leaving the choice without a customer keeps both subjects as they were.
    if (!MovimentiUi::ScegliCliente(this, GetDatabase(), &id, &nome))
        return;
    // The booking subject is the invoiced one too, until another is chosen.
    ImpostaSoggetto(true, id, nome);
    ImpostaSoggetto(false, id, nome);
}

// The invoiced subject is left alone, even if it was filled together with this one. Until another
// booking subject is chosen, ControllaCampi refuses to save.
void CDlgMovimentoImpianto::OnPrenotanteCancella() {
    ImpostaSoggetto(true, -1, QString());
}

void CDlgMovimentoImpianto::OnFatturaLista() {
    long id = -1;
    QString nome;
    if (MovimentiUi::ScegliCliente(this, GetDatabase(), &id, &nome))
        ImpostaSoggetto(false, id, nome);
}

// Unlike the booking subject, the invoiced one is not required by ControllaCampi.
void CDlgMovimentoImpianto::OnFatturaCancella() {
    ImpostaSoggetto(false, -1, QString());
}

void CDlgMovimentoImpianto::OnStatoLista() {
    CDlgListaStatoMovimentoImpianto dlg(this, GetDatabase());
    const int esito = dlg.DoModal();
    // The combo is reloaded through the bean whatever the outcome, which is passed on together
    // with the chosen key, because the list dialog may have been used to change the states.
    m_beanStato->CaricaESeleziona(esito, dlg.GetId());
}

void CDlgMovimentoImpianto::OnCausaleLista() {
    CDlgListaCausaleMovimentoImpianto dlg(this, GetDatabase());
    const int esito = dlg.DoModal();
    m_beanCausale->CaricaESeleziona(esito, dlg.GetId());
    // The selection made by the bean emits no activated signal, so the document's causal and the
    // visible columns are brought up to date here.
    OnCausaleCambiata();
}

// --- The lines' cells ---------------------------------------------------------------------

int CDlgMovimentoImpianto::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    // As with the list view's begin-edit notification, returning 1 refuses the edit and 0 lets the
    // editor open.
    const int row = info.item.iItem;
    const bool quattordicina = m_listVoci->GetItemData(row, COL_NOTA1) == 1;
    // The notification carries the editor widget in lParam. For a cell edited without a combo the
    // cast gives null, which the code below tests before filling it.
    auto* combo = dynamic_cast<CExtComboBox*>(reinterpret_cast<QWidget*>(info.item.lParam));
    switch (info.item.iSubItem) {
    case COL_MEZZO:
        try {
            CMezzoPubblicitarioSet set(GetDatabase());
            set.m_strSort = QStringLiteral("DESCRIZIONE");
            set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            // The key is attached to the index AddString returns, so it belongs to the right entry
            // wherever the combo places it. The chosen key comes back as lParam in
            // OnListEndLabelEdit.
            for (; !set.IsEOF(); set.MoveNext())
                if (combo)
                    combo->SetItemData(combo->AddString(set.m_DESCRIZIONE), DWORD(set.m_ID));
            set.Close();
        } catch (const CDBException& e) {
            AfxMessageBox(e);
            // The edit is refused rather than opened on an incomplete list of media.
            return 1;
        }
        return 0;
    case COL_QUATTORDICINA: {
        if (!quattordicina)
            return 1;
        if (combo) {
            // The choices are PERIODI consecutive fortnights, starting from the one before the
            // fortnight nearest to the movement's date, so a slightly earlier period can be picked
            // too.
            CDomainQuattordicina periodo =
                CDomainQuattordicina::GetNearest(m_documento.Get_DATA()).GetPrevious();
            for (int i = 0; i < PERIODI; ++i, ++periodo)
                combo->AddString(periodo.ToString());
        }
        return 0;
    }
    case COL_DATA_DAL:
    case COL_DATA_AL:
        // The range cells can be edited only on lines whose medium does not go by fortnights,
        // mirroring the test for the fortnight cell above.
        return quattordicina ? 1 : 0;
    default:
        return 0;
    }
}

bool CDlgMovimentoImpianto::Intero(const QString& text, long* value) {
    // At most nine digits, so the largest value, 999999999, fits even a 32-bit long. " 12 " gives
    // 12, while an empty text, "12.5" and ten digits are refused, leaving *value untouched.
    static const QRegularExpression intero(QStringLiteral("^\\s*-?\\d{1,9}\\s*$"));
    if (!intero.match(text).hasMatch())
        return false;
    *value = text.trimmed().toLong();
    return true;
}

int CDlgMovimentoImpianto::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    // The text is null when the user cancelled the edit. In this handler 0 leaves the cell as it
    // is and 1 accepts the typed text.
    if (!info.item.pszText)
        return 0;
    const int row = info.item.iItem;
    const int column = info.item.iSubItem;
    const QString text = *info.item.pszText;
    const QString titolo = QString::fromUtf8(kTitoli[column]);
    // Shows the reason and returns 0, so a refused value leaves the cell's previous content in
    // place.
    auto rifiuta = [&](const QString& message) {
        AfxMessageBox(message, MB_ICONEXCLAMATION);
        return 0;
    };
    switch (column) {
    case COL_MEZZO: {
        // The key of the chosen combo entry; zero or less means that no entry was chosen, and the
        // line keeps its medium.
        const long id = Dato(DWORD(info.item.lParam));
        if (id <= 0)
            return 0;
        try {
            // The medium is read again by key, because the line needs its fortnight flag and
            // another workstation may have deleted it since the combo was filled.
            CMezzoPubblicitarioSet set(GetDatabase());
            set.m_strFilter = QStringLiteral("ID = ?");
            set.setFilterParams({qlonglong(id)});
            set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            if (set.IsEOF())
                return rifiuta(QStringLiteral("ATTENZIONE!\n\nIl mezzo pubblicitario scelto non esiste più."));
            const bool quattordicina = set.m_F_QUATTORDICINA == 1;
            set.Close();
            m_listVoci->SetItemData(row, COL_NOTA1, DWORD(quattordicina ? 1 : 0));
            // Changing kind empties the dates that no longer apply: a line going from a range to a
            // fortnight loses both range dates, and the fortnight must then be chosen before
            // saving.
            if (quattordicina) {
                m_listVoci->SetItemText(row, COL_DATA_DAL, QString());
                m_listVoci->SetItemText(row, COL_DATA_AL, QString());
            } else {
                m_listVoci->SetItemText(row, COL_QUATTORDICINA, QString());
            }
            ColoraRiga(row);
        } catch (const CDBException& e) {
            AfxMessageBox(e);
            return 0;
        }
        return 1;
    }
    case COL_QUANTITA:
    case COL_DA_EVADERE:
    case COL_EVASA: {
        long valore = 0;
        if (!Intero(text, &valore) || valore < 0)
            return rifiuta(QStringLiteral("ATTENZIONE!\n\nIl valore \"%1\" non è valido per la colonna \"%2\": "
                                          "inserire un numero intero non negativo.")
                               .arg(text, titolo));
        // The quantities to fulfil and fulfilled are accepted as typed, without touching the
        // others; only a change of the ordered quantity recalculates.
        if (column != COL_QUANTITA)
            return 1;
        long evasa = 0;
        Intero(m_listVoci->GetItemText(row, COL_EVASA), &evasa);
        // With 4 already fulfilled, a quantity of 3 is refused, while 10 is accepted and sets the
        // quantity to fulfil to 6. If the fulfilled cell does not hold a number, evasa stays 0.
        if (valore < evasa)
            return rifiuta(QStringLiteral("ATTENZIONE!\n\nLa colonna \"%1\" non può essere minore della colonna "
                                          "\"Qt evasa\" (%2).")
                               .arg(titolo)
                               .arg(evasa));
        m_listVoci->SetItemText(row, COL_DA_EVADERE, QString::asprintf("%ld", valore - evasa));
        return 1;
    }
    case COL_PREZZO: {
        // The in-place editor hands the value over as invariant text.
        static const QRegularExpression numero(QStringLiteral("^\\s*-?\\d+(\\.\\d+)?\\s*$"));
        Decimal prezzo;
        // The pattern wants digits on both sides of the point, so ".5", "5." and "1,5" are
        // refused. The scale is the number of decimals: with a price precision of 2, "1.234" has 3
        // and is refused instead of being silently rounded.
        if (!numero.match(text).hasMatch() || !prezzo.FromString(text.trimmed(), LOCALE_INVARIANT) ||
            prezzo.scale > m_nPrecisionePrezzi)
            return rifiuta(QStringLiteral("ATTENZIONE!\n\nIl valore \"%1\" non è valido per la colonna \"%2\": "
                                          "inserire un numero con al massimo %3 decimali.")
                               .arg(text, titolo)
                               .arg(m_nPrecisionePrezzi));
        // Kept at the price precision: the cell is written here.
        m_listVoci->SetItemText(row, COL_PREZZO, prezzo.ToRoundedString(m_nPrecisionePrezzi, LOCALE_INVARIANT, false));
        // Returning 0 keeps the list from replacing the formatted price just written with the text
        // as typed.
        return 0;
    }
    default:
        // Dates and notes are accepted as typed; the dates are checked when saving, by
        // ControllaCampi.
        return 1;
    }
}

// --- Saving ---------------------------------------------------------------------------------

bool CDlgMovimentoImpianto::FormNelDocumento() {
    // Takes company, state, number and lines from the form. Date, causal and subjects are not
    // copied here because their own handlers and DoDataExchange already wrote them to the
    // document.
    m_beanSocieta->Memorizza();
    m_beanStato->Memorizza();
    m_documento.Set_SOCIETA_ID(m_beanSocieta->GetID());
    m_documento.Set_STATO_MOVIMENTO_ID(m_beanStato->GetID());
    m_documento.Set_STATO_MOVIMENTO_DESCRIZIONE(m_beanStato->GetSelLBText());
    m_documento.Set_NUMERO(m_strNumero.trimmed().toLong());
    // The lines are rebuilt from the list in row order, so line n of the document is row n of the
    // list. ControllaCampi relies on this to point at the row at fault.
    m_documento.DettaglioRemoveAll();
    for (int row = 0; row < m_listVoci->GetItemCount(); ++row) {
        CDomainVoceMovimentoImpianto voce(GetDatabase());
        voce.Set_ID(Dato(m_listVoci->GetItemData(row, COL_NOTA2)));
        voce.Set_MEZZO_PUBBLICITARIO_ID(Dato(m_listVoci->GetItemData(row, COL_MEZZO)));
        voce.Set_MEZZO_PUBBLICITARIO_DESCRIZONE(m_listVoci->GetItemText(row, COL_MEZZO));
        voce.Set_MEZZO_PUBBLICITARIO_F_QUATTORDICINA(Dato(m_listVoci->GetItemData(row, COL_NOTA1)));
        long valore = 0;
        // A cell that does not hold a whole number counts as 0. The shared variable is used only
        // when Intero has just set it, so a value cannot leak from one quantity to the next.
        voce.Set_QUANTITA(Intero(m_listVoci->GetItemText(row, COL_QUANTITA), &valore) ? valore : 0);
        voce.Set_QUANTITA_DA_EVADERE(Intero(m_listVoci->GetItemText(row, COL_DA_EVADERE), &valore) ? valore : 0);
        voce.Set_QUANTITA_EVASA(Intero(m_listVoci->GetItemText(row, COL_EVASA), &valore) ? valore : 0);
        Decimal prezzo(0);
        if (!prezzo.FromString(m_listVoci->GetItemText(row, COL_PREZZO), LOCALE_INVARIANT))
            prezzo = Decimal(0);
        voce.Set_PREZZO(prezzo);
        // The dates are handed over as text. One that cannot be read leaves the line's date
        // without valid status, which ControllaCampi reports on its row.
        voce.Set_DATA_DAL(m_listVoci->GetItemText(row, COL_DATA_DAL));
        voce.Set_DATA_AL(m_listVoci->GetItemText(row, COL_DATA_AL));
        voce.Set_DATA_QUATTORDICINA(m_listVoci->GetItemText(row, COL_QUATTORDICINA));
        voce.Set_NOTE1(m_listVoci->GetItemText(row, COL_NOTA1));
        voce.Set_NOTE2(m_listVoci->GetItemText(row, COL_NOTA2));
        m_documento.DettaglioAdd(voce);
    }
    return true;
}

// Brings the faulty row into view and, once the message is closed, opens the editor on the faulty
// cell; opened earlier, the editor would lose the focus to the message. It returns false so that
// the checks can return its result directly.
bool CDlgMovimentoImpianto::RigaNonValida(int row, int column, const QString& message) {
    m_listVoci->UnselectAllItems();
    m_listVoci->EnsureVisible(row, false);
    m_listVoci->SelectItem(row, true);
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    m_listVoci->EditLabel(row, column);
    return false;
}

// Must follow FormNelDocumento, since it reads the dates from the rebuilt lines. It stops at the
// first problem found, header first and then the rows from the top. A movement without lines
// passes.
bool CDlgMovimentoImpianto::ControllaCampi() {
    if (m_documento.Get_SOGGETTO_COMMERCIALE().trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSpecificare il soggetto commerciale."), MB_ICONEXCLAMATION);
        m_editCommerciale->setFocus();
        return false;
    }
    if (m_documento.Get_SOGGETTO_PRENOTANTE_RAGIONE_SOCIALE().trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSpecificare il soggetto prenotante."), MB_ICONEXCLAMATION);
        // The name is read-only, so the focus goes to the button that chooses the subject.
        m_btnPrenotanteLista->setFocus();
        return false;
    }
    for (int row = 0; row < m_listVoci->GetItemCount(); ++row) {
        // Emptiness is judged on the cell's text, before the date's status, so that a missing date
        // and a wrongly typed one get different messages.
        const auto vuota = [&](int column) { return m_listVoci->GetItemText(row, column).trimmed().isEmpty(); };
        const auto nonData = [&](int column, const char* campo) {
            return RigaNonValida(row, column,
                                 QStringLiteral("ATTENZIONE!\n\nIl valore del campo \"%1\" non è una data valida "
                                                "per la riga selezionata")
                                     .arg(QString::fromUtf8(campo)));
        };
        // The dates as the document read them from the cells (FormNelDocumento).
        const CDomainVoceMovimentoImpianto& voce = m_documento.DettaglioGetAt(row);
        const auto valida = [](const COleDateTime& data) { return data.GetStatus() == COleDateTime::valid; };
        const COleDateTime& dal = voce.Get_DATA_DAL();
        const COleDateTime& al = voce.Get_DATA_AL();
        if (m_listVoci->GetItemData(row, COL_NOTA1) != 1) {
            if (vuota(COL_DATA_DAL))
                return RigaNonValida(row, COL_DATA_DAL,
                                     QStringLiteral("ATTENZIONE!\n\nSpecificare il campo \"Data dal\" per la riga "
                                                    "selezionata"));
            if (vuota(COL_DATA_AL))
                return RigaNonValida(row, COL_DATA_AL,
                                     QStringLiteral("ATTENZIONE!\n\nSpecificare il campo \"Data al\" per la riga "
                                                    "selezionata"));
            if (!valida(dal))
                return nonData(COL_DATA_DAL, "Data dal");
            if (!valida(al))
                return nonData(COL_DATA_AL, "Data al");
            // Compared only once both dates are known to be valid. Equal dates pass: they make a
            // range of one day.
            if (dal > al)
                return RigaNonValida(row, COL_DATA_AL,
                                     QStringLiteral("ATTENZIONE!\n\nIl valore del campo \"Data dal\" è maggiore del "
                                                    "valore del campo \"Data al\" per la riga selezionata"));
        } else {
            if (vuota(COL_QUATTORDICINA))
                return RigaNonValida(row, COL_QUATTORDICINA,
                                     QStringLiteral("ATTENZIONE!\n\nSpecificare il campo \"Quattordicina\" per la "
                                                    "riga selezionata"));
            if (!valida(voce.Get_DATA_QUATTORDICINA()))
                return nonData(COL_QUATTORDICINA, "Quattordicina");
        }
    }
    return true;
}

// Shared by OnEventNew and OnEventUpdate; false means the movement was not stored. The checks come
// before the database is touched, so a refused form leaves the stored movement as it was.
bool CDlgMovimentoImpianto::Salva(bool nuovo) {
    FormNelDocumento();
    if (!ControllaCampi())
        return false;
    try {
        return nuovo ? m_documento.DB_AddNew() : m_documento.DB_Edit();
    } catch (const CDBException& e) {
        // The numbering trigger is recognised by the exception's name, which must stay the same as
        // in the database. Other errors are shown as they are.
        if (e.m_strDbException == QLatin1String("E_NUMERO_MOVIMENTO_IMPIANTO")) {
            // Another workstation took the number meanwhile: the next free one is proposed and
            // the next OK stores the movement with it.
            Rinumera();
            // Rinumera has also put the new number in m_strNumero. FormNelDocumento takes the
            // number from there at the next OK; if only the document had changed, the number
            // already taken would be written back.
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\n%1\n\nAl movimento è stato dato il numero <b>%2</b>: "
                                         "premere OK per salvarlo.")
                              .arg(TestoRifiuto(e))
                              .arg(m_documento.Get_NUMERO()),
                          MB_ICONEXCLAMATION);
            return false;
        }
        AfxMessageBox(e);
        return false;
    }
}

bool CDlgMovimentoImpianto::OnEventNew() {
    return Salva(true);
}

bool CDlgMovimentoImpianto::OnEventUpdate() {
    return Salva(false);
}
