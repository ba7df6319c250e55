/*
 * Edits a payment condition: a header row with collection charges and notes, and a list of
 * instalments, each with days, percentage, end-of-month flag and payment type. The columns and the
 * payment types must be in place before a stored condition is loaded, because loading fills the
 * cells and looks up the type names in the combo. Instalments are typed in the list or generated
 * from the parameters, and exist only in the list until Memorizza writes header and instalments in
 * one transaction. SommaPercentuali links the parts: it decides whether storing may go on and
 * feeds the percentage proposed when a cell is edited.
 */
#include "partners/tables/CDlgFormulaPagamento.h"
#include "dblib/DecimalRounding.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CDorvoListEditableCtrlComboBox.h"
#include "controls/CDorvoListEditableCtrlNumlEditBox.h"
#include "controls/CExtComboBox.h"
#include "framework/autowindows/DDX_Controls.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/tables/CommercialUi.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "data/warehouse/CFormulaPagamentoSet.h"
#include "warehouse/CTipoPagamentoSet.h"
#include "warehouse/CVoceFormulaPagamentoSet.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgFormulaPagamento, CDorvoFormDialog)

namespace {

constexpr int kMaxNote = 255;
const QString kRataPresente = QStringLiteral("Rata già presente!");

// A day combo: "%d giorni" from `from` to 360 in steps of 15, the 30-day item chosen.
void RiempiGiorni(CExtComboBox* combo, int from) {
    combo->ResetContent();
    // From 15 the list runs 15, 30, ... 360 (24 items), from 0 it has 25. The start must be a
    // multiple of 15 not above 30, or the loop would pass over 30 and choose no item.
    for (int days = from; days <= 360; days += 15) {
        const int item = combo->AddString(QStringLiteral("%1 giorni").arg(days));
        combo->SetItemData(item, DWORD(days));
        if (days == 30)
            combo->SetCurSel(item);
    }
}

// A cell's percentage: invariant text, empty or unreadable as 0.
Decimal Percentuale(const QString& text) {
    return Decimal(text.trimmed(), 127);
}

} // namespace

CDlgFormulaPagamento::CDlgFormulaPagamento(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("condizioni di pagamento"));
    m_editDescrizione = FormFields::NewEdit(this, 255, true);
    m_editSpese = new CDecimalCurrencyEdit(this);
    m_checkSpeseTotale = new QCheckBox(QStringLiteral("Importo totale per tutta la condizione di pagamento"), this);
    m_editCodEst = FormFields::NewEdit(this, 20, false);
    m_editNote = new QPlainTextEdit(this);
    m_editNote->setTabChangesFocus(true);
    // At most 255 characters, as the column keeps them.
    connect(m_editNote, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_editNote->toPlainText();
        if (text.size() > kMaxNote) {
            // setPlainText emits textChanged again, so this handler runs a second time inside
            // itself; the text is then 255 characters long, the test fails and the recursion ends.
            // It also puts the cursor at the start, hence the move to the end.
            m_editNote->setPlainText(text.left(kMaxNote));
            m_editNote->moveCursor(QTextCursor::End);
        }
    });
    m_checkRiportaNote = new QCheckBox(QStringLiteral("Riporta le note nelle note del documento"), this);
    m_editNumeroRate = FormFields::NewEdit(this, 10, false);
    // The validator only keeps the text a non-negative int; the real limits, 1 to MAX_RATE, are
    // checked in OnGeneraRate.
    m_editNumeroRate->setValidator(new QIntValidator(0, 2147483647, m_editNumeroRate));
    m_comboOgni = new CExtComboBox(this);
    m_comboPrima = new CExtComboBox(this);
    m_checkFineMese = new QCheckBox(QStringLiteral("Fine mese"), this);
    m_comboTipoPagamento = new CExtComboBox(this);
    m_btnGenera = new QPushButton(QStringLiteral("Genera rate"), this);
    m_btnGenera->setToolTip(QStringLiteral("Genera automaticamente le rate dai parametri impostati."));
    m_btnElimina = new QPushButton(QStringLiteral("Elimina tutte le rate"), this);
    m_btnElimina->setToolTip(QStringLiteral("Elimina tutte le rate presenti del dettaglio."));
    // Qt lets Enter press an auto-default button of a dialog. Here that could generate or delete
    // instalments while the user is just confirming a field.
    for (QPushButton* button : {m_btnGenera, m_btnElimina})
        button->setAutoDefault(false);
    m_List = new CDorvoListEditableCtrl(true, true, true, true, false, true, true, this);
    m_List->SetOwner(this);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    layout->addLayout(top);
    auto* spese = new QGroupBox(QStringLiteral("Spese di incasso"), this);
    auto* speseForm = new QFormLayout(spese);
    speseForm->addRow(QStringLiteral("Importo"), m_editSpese);
    speseForm->addRow(m_checkSpeseTotale);
    layout->addWidget(spese);
    auto* altri = new QFormLayout;
    altri->addRow(QStringLiteral("Codice esterno"), m_editCodEst);
    altri->addRow(QStringLiteral("Note"), m_editNote);
    altri->addRow(m_checkRiportaNote);
    layout->addLayout(altri);
    auto* generazione = new QGroupBox(QStringLiteral("Generazione rate"), this);
    auto* generazioneForm = new QFormLayout(generazione);
    generazioneForm->addRow(QStringLiteral("Numero rate"), m_editNumeroRate);
    generazioneForm->addRow(QStringLiteral("Genera una rata ogni"), m_comboOgni);
    generazioneForm->addRow(QStringLiteral("Prima rata dopo"), m_comboPrima);
    generazioneForm->addRow(m_checkFineMese);
    generazioneForm->addRow(QStringLiteral("Tipo pagamento"), m_comboTipoPagamento);
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(m_btnGenera);
    comandi->addWidget(m_btnElimina);
    generazioneForm->addRow(comandi);
    layout->addWidget(generazione);
    auto* scadenze = new QGroupBox(QStringLiteral("Scadenze"), this);
    auto* scadenzeLayout = new QVBoxLayout(scadenze);
    scadenzeLayout->addWidget(m_List);
    layout->addWidget(scadenze, 1);
    ButtonRows::AddOkCancel(this, layout);

    connect(m_btnGenera, &QPushButton::clicked, this, [this] { OnGeneraRate(); });
    connect(m_btnElimina, &QPushButton::clicked, this, [this] { OnEliminaRate(); });
}

CDlgFormulaPagamento::~CDlgFormulaPagamento() = default;

void CDlgFormulaPagamento::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    DDX_DecimalNumEditControl(pDX, m_editSpese, m_decSpese);
    DDX_Check(pDX, m_checkSpeseTotale, m_bSpeseTotale);
    DDX_Text(pDX, m_editCodEst, m_strCodEst);
    DDX_Text(pDX, m_editNote, m_strNote);
    DDX_Check(pDX, m_checkRiportaNote, m_bRiportaNote);
    DDX_Text(pDX, m_editNumeroRate, m_lNumeroRate);
    DDX_Check(pDX, m_checkFineMese, m_bFineMese);
}

bool CDlgFormulaPagamento::OnEventPreLoad() {
    using T = CDorvoListColumnInfo;
    // The instalment number gets no edit type, unlike the other columns, and OnListBeginLabelEdit
    // refuses to edit it as well.
    CDorvoListWindowSupport::InsertColumn(*m_List, eColRata, QStringLiteral("N° rata"), 68, LVCFMT_CENTER,
                                          T::eInteger);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColGiorni, QStringLiteral("Giorni"), 68, LVCFMT_RIGHT,
                                          T::eInteger, T::eEditText, 0);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColPercentuale, QStringLiteral("Percentuale"), 79,
                                          LVCFMT_RIGHT, T::ePercent, T::eEditText, 2);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColFineMese, QStringLiteral("F.M."), 35, LVCFMT_CENTER,
                                          T::eInteger, T::eEditCheck);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColTipo, QStringLiteral("Tipo pagamento"), 205,
                                          LVCFMT_LEFT, T::eText, T::eEditCombo);
    // Must run before CaricaFormula, which takes the text of the type cells from this combo.
    CaricaTipiPagamento();
    return true;
}

void CDlgFormulaPagamento::CaricaTipiPagamento() {
    m_comboTipoPagamento->ResetContent();
    // The blank item stands for no payment type. Its -1 is kept in an unsigned 32-bit value,
    // 4294967295, so readers convert through int first to get -1 back; a direct conversion to a
    // 64-bit long would give a large positive number, and Memorizza would take it for a real type.
    m_comboTipoPagamento->SetItemData(m_comboTipoPagamento->AddString(QString()), DWORD(-1));
    m_comboTipoPagamento->SetCurSel(0);
    try {
        CTipoPagamentoSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("DESCRIZIONE");
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext())
            m_comboTipoPagamento->SetItemData(m_comboTipoPagamento->AddString(rs.m_DESCRIZIONE), DWORD(rs.m_ID));
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

bool CDlgFormulaPagamento::OnEventLoad() {
    RiempiGiorni(m_comboOgni, 15);
    RiempiGiorni(m_comboPrima, 0);
    m_nPrecisione = CommercialUi::PrecisioneTotali(GetDatabase());
    // A formula deleted meanwhile from another workstation never opens.
    if ((GetOperation() == eOperationModify || GetOperation() == eOperationView) && !CaricaFormula())
        return false;
    // Comes after the loading, since the edit box is initialised with the charges just read and
    // the precision for totals.
    m_editSpese->Init(m_decSpese, m_nPrecisione, false);
    return true;
}

bool CDlgFormulaPagamento::CaricaFormula() {
    CommercialUi::CBusyCursor busy;
    try {
        CFormulaPagamentoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lId));
        rs.Open();
        if (!rs.IsEOF()) {
            m_strDescrizione = rs.m_DESCRIZIONE;
            m_bSpeseTotale = rs.m_F_SPESE_INCASSO_TOTALE != 0;
            m_decSpese = Decimal(rs.m_SPESE_INCASSO.trimmed(), 127);
            m_strNote = rs.m_NOTE;
            m_strCodEst = rs.m_CODEST;
            m_bRiportaNote = rs.m_F_RIPORTA_IN_NOTE_DOCUMENTO != 0;
        }
        // The result is taken before Close, while the recordset still has its position. False from
        // this method means that the condition has no row.
        const bool found = !rs.IsEOF();
        rs.Close();
        if (!found)
            return false;

        m_List->DeleteAllItems();
        CVoceFormulaPagamentoSet voci(GetDatabase());
        voci.m_strFilter = QStringLiteral("ID_FORMULA_PAGAMENTO = ?");
        voci.addFilterParam(qlonglong(m_lId));
        voci.m_strSort = QStringLiteral("GIORNI");
        voci.Open();
        for (int n = 0; !voci.IsEOF(); voci.MoveNext(), ++n) {
            const int row = m_List->InsertItem(n, QString::number(n + 1));
            // The hidden data of the number column keeps the key of the stored row. Memorizza does
            // not read it: on a change it deletes the stored instalments and inserts the list
            // anew.
            m_List->SetItemData(row, eColRata, DWORD(voci.m_ID));
            m_List->SetItemText(row, eColGiorni, QString::number(voci.m_GIORNI));
            m_List->SetItemText(row, eColPercentuale, voci.m_PERCENTUALE);
            m_List->SetItemText(row, eColFineMese, voci.m_F_FINE_MESE ? QStringLiteral("1") : QStringLiteral("0"));
            long tipo = -1;
            QString testo;
            // A type that is not in the combo leaves the cell blank, but its id still goes into
            // the cell's data, so storing the condition again writes the same type back. A null
            // type is held as -1.
            if (!voci.IsFieldNull(&voci.m_ID_TIPO_PAGAMENTO)) {
                tipo = voci.m_ID_TIPO_PAGAMENTO;
                for (int i = 0; i < m_comboTipoPagamento->GetCount(); ++i)
                    if (long(int(m_comboTipoPagamento->GetItemData(i))) == tipo)
                        m_comboTipoPagamento->GetLBText(i, testo);
            }
            m_List->SetItemText(row, eColTipo, testo);
            m_List->SetItemData(row, eColTipo, DWORD(tipo));
        }
        m_List->SetSortedColumn(eColGiorni, 1);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

Decimal CDlgFormulaPagamento::SommaPercentuali() const {
    Decimal sum(0L);
    // Struck-out rows are left out exactly as in Memorizza, so the sum covers the rows that will
    // be stored. The two loops must keep the same rule.
    for (int row = 0; row < m_List->GetItemCount(); ++row)
        if (!m_List->IsItemStrikeOut(row))
            sum += Percentuale(m_List->GetItemText(row, eColPercentuale));
    return sum;
}

bool CDlgFormulaPagamento::ControllaSomma() {
    const Decimal sum = SommaPercentuali();
    // The comparison is exact: three instalments of 33.33 give 99.99 and are refused. An empty
    // list sums to 0 and is refused too, so a condition cannot be stored without instalments.
    if (sum == Decimal(100L))
        return true;
    AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nLa somma delle percentuali (%1%)\nè %2 del 100%.")
                      .arg(sum.ToString(-1), sum > Decimal(100L) ? QStringLiteral("maggiore") : QStringLiteral("minore")),
                  MB_ICONEXCLAMATION);
    return false;
}

bool CDlgFormulaPagamento::OnEventNew() {
    return Memorizza(true);
}

bool CDlgFormulaPagamento::OnEventUpdate() {
    return Memorizza(false);
}

bool CDlgFormulaPagamento::Memorizza(bool insert) {
    // Checked before the transaction starts, so the message box does not hold one open.
    if (!ControllaSomma())
        return false;
    CommercialUi::CBusyCursor busy;
    CDatabase* db = GetDatabase();
    // Opening the row for an insert may replace m_lId with a new key, so the old value is kept for
    // the failure path.
    const long idPrima = m_lId;
    // Becomes true only once BeginTrans has succeeded, so the handler does not roll back a
    // transaction that was never started.
    bool transaction = false;
    try {
        db->BeginTrans();
        transaction = true;
        CFormulaPagamentoSet rs(db);
        // A row that is gone is turned into an exception, so that it takes the same path as a
        // database error: rollback, message, false.
        if (!CommercialUi::ApriRigaDaScrivere(rs, insert, QStringLiteral("GET_ID_FORMULA_PAGAMENTO"), m_lId))
            throw CDBException(0, QStringLiteral("La condizione di pagamento non esiste più: è stata eliminata da un "
                                                 "altro utente."));
        rs.m_DESCRIZIONE = m_strDescrizione;
        rs.m_SPESE_INCASSO = m_decSpese.ToStoredString();
        rs.m_F_SPESE_INCASSO_TOTALE = m_bSpeseTotale ? 1 : 0;
        rs.m_NOTE = m_strNote;
        rs.m_F_RIPORTA_IN_NOTE_DOCUMENTO = m_bRiportaNote ? 1 : 0;
        rs.m_CODEST = m_strCodEst;
        rs.Update();
        rs.Close();
        // The stored instalments are replaced as a whole instead of being matched with the list.
        // The delete shares the transaction with the inserts below, so a failure halfway brings
        // the old instalments back.
        if (!insert)
            db->ExecuteSQL(QStringLiteral("DELETE FROM VOCE_FORMULA_PAGAMENTO WHERE ID_FORMULA_PAGAMENTO = ?"),
                           {qlonglong(m_lId)});
        CVoceFormulaPagamentoSet voci(db);
        // A condition that no row meets: the recordset is opened just to add rows.
        voci.m_strFilter = QStringLiteral("1 = 0");
        voci.Open();
        for (int row = 0; row < m_List->GetItemCount(); ++row) {
            if (m_List->IsItemStrikeOut(row))
                continue;
            voci.AddNew();
            voci.m_ID_FORMULA_PAGAMENTO = m_lId;
            voci.m_GIORNI = m_List->GetItemText(row, eColGiorni).trimmed().toLong();
            voci.m_PERCENTUALE = m_List->GetItemText(row, eColPercentuale);
            voci.m_F_FINE_MESE = m_List->GetItemText(row, eColFineMese).trimmed().toLong();
            // Through int, so that the data of a blank type comes back as -1 and the column is set
            // to null.
            const long tipo = long(int(m_List->GetItemData(row, eColTipo)));
            if (tipo > 0)
                voci.m_ID_TIPO_PAGAMENTO = tipo;
            else
                voci.SetFieldNull(&voci.m_ID_TIPO_PAGAMENTO);
            voci.Update();
        }
        voci.Close();
        db->CommitTrans();
        return true;
    } catch (const CDBException& e) {
        if (transaction) {
            // An error from the rollback itself is dropped here; it must neither replace the first
            // error, which is the one shown, nor skip the restoring of m_lId.
            try {
                db->Rollback();
            } catch (const CDBException&) {
            }
        }
        // A new formula that was not stored has no key yet.
        if (insert)
            m_lId = idPrima;
        // Shown after the rollback, so the transaction is not left waiting for the user to close
        // the message.
        AfxMessageBox(e);
        return false;
    }
}

long CDlgFormulaPagamento::GiorniScelti(const CExtComboBox* combo) {
    const int item = combo->GetCurSel();
    // No item chosen counts as 0 days. The data are days from 0 to 360, so no conversion through
    // int is needed here.
    return item < 0 ? 0 : long(combo->GetItemData(item));
}

void CDlgFormulaPagamento::OnGeneraRate() {
    // Brings the number of instalments and the end-of-month flag from the controls into the
    // members used below.
    if (!UpdateData(TRUE))
        return;
    // Struck-out rows count as well, so the list must be really empty before generating.
    if (m_List->GetItemCount() > 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSono già presenti delle rate.\nPer procedere con la generazione "
                                     "automatica,\neliminare prima le tutte rate presenti.\n"),
                      MB_ICONEXCLAMATION);
        return;
    }
    // More instalments than a formula can sensibly hold would fill the list for minutes.
    if (m_lNumeroRate < 1 || m_lNumeroRate > MAX_RATE) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl <b>numero di rate</b> deve essere compreso tra 1 e %1.")
                          .arg(MAX_RATE),
                      MB_ICONEXCLAMATION);
        m_editNumeroRate->setFocus();
        return;
    }
    const long n = m_lNumeroRate;
    const long step = GiorniScelti(m_comboOgni);
    qint64 days = GiorniScelti(m_comboPrima);
    const int tipoItem = m_comboTipoPagamento->GetCurSel();
    QString tipoTesto;
    long tipo = -1;
    if (tipoItem >= 0) {
        m_comboTipoPagamento->GetLBText(tipoItem, tipoTesto);
        tipo = long(int(m_comboTipoPagamento->GetItemData(tipoItem)));
    }
    // The rounded share rarely multiplies back to 100, so the difference r goes to the first
    // instalment. With 3 instalments p is 33.33 and r 0.01, giving 33.34, 33.33, 33.33. With 7, p
    // is 14.29 and r is -0.03, giving 14.26 and six times 14.29. Either way the sum is exactly
    // 100, as ControllaSomma requires.
    const Decimal p = RoundHalfAway(Decimal(100L) / Decimal(n), 2);
    const Decimal r = RoundHalfAway(Decimal(100L) - p * Decimal(n), 2);
    for (long k = 0; k < n; ++k) {
        const int row = m_List->InsertItem(int(k), QString::number(k + 1));
        // A generated row has no stored key yet, so its data is 0.
        m_List->SetItemData(row, eColRata, 0);
        m_List->SetItemText(row, eColGiorni, QString::number(days));
        m_List->SetItemText(row, eColPercentuale, (k == 0 ? p + r : p).ToStoredString());
        m_List->SetItemText(row, eColFineMese, m_bFineMese ? QStringLiteral("1") : QStringLiteral("0"));
        m_List->SetItemText(row, eColTipo, tipoTesto);
        m_List->SetItemData(row, eColTipo, DWORD(tipo));
        // Added after the row is written, so the first instalment falls on the chosen first delay:
        // with 30 and 30 the rows get 30, 60, 90.
        days += step;
    }
    UpdateData(FALSE);
}

void CDlgFormulaPagamento::OnEliminaRate() {
    if (!UpdateData(TRUE))
        return;
    // Empties the list only. Stored instalments stay in the database until Memorizza succeeds,
    // which needs new rows adding up to 100 first.
    m_List->DeleteAllItems();
    UpdateData(FALSE);
}

bool CDlgFormulaPagamento::GiorniDuplicati(int row, const QString& giorni) const {
    const QString wanted = giorni.trimmed();
    // The edited row is skipped, so confirming its own unchanged days is not a duplicate.
    for (int other = 0; other < m_List->GetItemCount(); ++other)
        if (other != row && m_List->GetItemText(other, eColGiorni).trimmed() == wanted)
            return true;
    return false;
}

// Called before a cell is edited: 0 lets the edit start, 1 refuses it. The editor widget arrives
// in lParam, and the dynamic_cast checks that it is of the kind expected for the column.
int CDlgFormulaPagamento::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    const int row = info.item.iItem;
    switch (info.item.iSubItem) {
    case eColGiorni:
    case eColFineMese:
        return 0;
    case eColPercentuale: {
        // The value that makes the total 100.
        const Decimal cell = Percentuale(m_List->GetItemText(row, eColPercentuale));
        // The sum already includes this cell, so its value is added back: with 30 here and 50
        // elsewhere the remainder is 20 and the proposal 50. A struck-out cell is not in the sum
        // and adds nothing.
        const Decimal remainder = Decimal(100L) - SommaPercentuali();
        const Decimal proposal = remainder >= Decimal(0L) ? remainder + (m_List->IsItemStrikeOut(row) ? Decimal(0L) : cell)
                                                         : Decimal(0L);
        if (auto* box = dynamic_cast<CDorvoListEditableCtrlNumlEditBox*>(reinterpret_cast<QWidget*>(info.item.lParam))) {
            box->Init(proposal, 2, false);
            box->selectAll();
        }
        return 0;
    }
    case eColTipo: {
        if (m_comboTipoPagamento->GetCount() == 0)
            return 1;
        auto* combo = dynamic_cast<CDorvoListEditableCtrlComboBox*>(reinterpret_cast<QWidget*>(info.item.lParam));
        if (!combo)
            return 1;
        for (int i = 0; i < m_comboTipoPagamento->GetCount(); ++i) {
            QString text;
            m_comboTipoPagamento->GetLBText(i, text);
            // Text and data are copied together, the blank item's included, so the editor offers
            // the same type ids that Memorizza later reads from the cell.
            combo->SetItemData(combo->AddString(text), m_comboTipoPagamento->GetItemData(i));
        }
        return 0;
    }
    default:
        return 1;
    }
}

// Called when an edit ends: 1 accepts the new text, 0 keeps the old one. A null text means the
// edit was cancelled.
int CDlgFormulaPagamento::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (!info.item.pszText)
        return 0;
    const int row = info.item.iItem;
    const int column = info.item.iSubItem;
    const QString text = *info.item.pszText;
    // Only the type may be left blank, which stands for no payment type.
    if (column != eColTipo && text.trimmed().isEmpty())
        return 0;
    bool duplicate = false;
    if (column == eColGiorni) {
        // For the days the new text is compared, as the cell still holds the old one.
        duplicate = GiorniDuplicati(row, text);
    } else {
        const QString giorni = m_List->GetItemText(row, eColGiorni).trimmed();
        // For the other columns the row's own days are tested, and the search stops at the first
        // row that has them. If rows 0 and 2 both have 30, an edit in row 0 finds itself and is
        // accepted, while one in row 2 finds row 0 and is refused.
        for (int other = 0; other < m_List->GetItemCount(); ++other) {
            if (m_List->GetItemText(other, eColGiorni).trimmed() == giorni) {
                duplicate = other != row;
                break;
            }
        }
    }
    if (duplicate) {
        AfxMessageBox(kRataPresente, MB_ICONEXCLAMATION);
        return 0;
    }
    return 1;
}
