/*
 * Keeps the linked amounts of a sale in step and turns the checked payment rows into a payment
 * list. The setters must run before loading: OnEventPreLoad fills edits and rows from them,
 * OnEventLoad sets the amount due and OnEventPostLoad derives paid and change. Afterwards an edit
 * of the discount or the amount due recomputes the other, while a changed row recomputes paid;
 * both paths end in CalcolaResto. Program writes to the edits go through Imposta, whose flag
 * silences the change handlers. OnEventOK checks the amounts and fills m_pagamento.
 */
#include "warehouse/counter/CDlgChiusuraVendita.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/ListViewTypes.h"
#include "data/core/CConfigReader.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

IMPLEMENT_DYNAMIC(CDlgChiusuraVendita, CDorvoDialog)

namespace chiusura_vendita {
// The "Valore" cells are written and read in the invariant locale.
constexpr long kInvariante = 127;
// The rule asks for enabled as well as checked, because ScegliStampa also leaves disabled buttons
// checked and those must not look chosen.
const char* const kVerde = "QPushButton:checked:enabled { background-color: rgb(0, 255, 0); }";
} // namespace chiusura_vendita

CDlgChiusuraVendita::CDlgChiusuraVendita(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database), m_pagamento(database) {
    setWindowTitle(QStringLiteral("Chiusura vendita"));
    // The parameter is read as a switch: 0 makes the discount and the amount due read-only in
    // OnEventPreLoad, any other value opens both.
    m_nScontoExtra = CConfigReader::GetParamAsInt(database, QStringLiteral("default/banco/scontoextra"));
    // The parameter disables the calculation, hence the inverted test: 0 means the change is
    // computed.
    m_bCalcolaResto = CConfigReader::GetParamAsInt(
                          database, QStringLiteral("default/banco/chiusura_vendita/disabilita_calcolo_resto")) == 0;
    m_nPagatoMinoreDovuto = CConfigReader::GetParamAsInt(
        database, QStringLiteral("default/banco/chiusura_vendita/pagato_minore_dovuto"));
    m_nPrecisioneTotali = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/totali"));
    m_nPrecisioneSconti = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/sconti"));

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_editTotale = new CDecimalCurrencyEdit(this);
    m_editSconto = new CDecimalPercentageEdit(this);
    m_editTotalePagare = new CDecimalCurrencyEdit(this);
    m_editPagato = new CDecimalCurrencyEdit(this);
    m_editResto = new CDecimalCurrencyEdit(this);
    const struct {
        const char* label;
        QWidget* edit;
        int id;
    } campi[] = {{"TOTALE", m_editTotale, IDC_TOTALE},
                 {"SCONTO", m_editSconto, IDC_SCONTO},
                 {"TOT. A PAGARE", m_editTotalePagare, IDC_TOTALE_PAGARE},
                 {"PAGATO", m_editPagato, IDC_PAGATO},
                 {"RESTO", m_editResto, IDC_RESTO}};
    int riga = 0;
    for (const auto& c : campi) {
        CDialogItem::SetID(c.edit, c.id);
        grid->addWidget(new QLabel(QString::fromUtf8(c.label), this), riga, 0);
        grid->addWidget(c.edit, riga++, 1);
    }
    m_editTotale->setReadOnly(true);
    m_editPagato->setReadOnly(true);
    m_editResto->setReadOnly(true);
    layout->addLayout(grid);

    m_List = new CDorvoListEditableCtrl(false, false, false, true, false, true, false, this);
    CDialogItem::SetID(m_List, IDC_LISTA_PAGAMENTO);
    m_List->SetOwner(this);
    m_List->setMinimumHeight(5 * 32 + 8);
    layout->addWidget(m_List, 1);

    auto* stampe = new QHBoxLayout;
    const struct {
        const char* caption;
        QPushButton** button;
        int id;
        int tipo;
    } bottoni[] = {{"NON STAMPARE", &m_btnNonStampare, IDC_NON_STAMPARE, 0},
                   {"SCONTRINO", &m_btnScontrino, IDC_SCONTRINO, 1},
                   {"RICEVUTA", &m_btnRicevuta, IDC_RICEVUTA, 2},
                   {"STAMPA", &m_btnStampa, IDC_STAMPA, 3}};
    for (const auto& b : bottoni) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setCheckable(true);
        // Qt makes push buttons in a dialog auto-default, so Enter on a focused print button would
        // press it; this turns that off.
        button->setAutoDefault(false);
        button->setStyleSheet(QString::fromLatin1(chiusura_vendita::kVerde));
        CDialogItem::SetID(button, b.id);
        *b.button = button;
        stampe->addWidget(button);
        // The lambda outlives the loop and the local table, so it captures a copy of the number
        // and not the table entry.
        const int tipo = b.tipo;
        connect(button, &QPushButton::clicked, this,
                [this, tipo] { CExceptionReport::Guarded(this, [this, tipo] { ScegliStampa(tipo); })(); });
    }
    layout->addLayout(stampe);
    ButtonRows::AddOkCancel(this, layout);

    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_editSconto, &CDecimalNumEdit::changed, this, guard([this] { OnChangeChiuvendSconto(); }));
    connect(m_editTotalePagare, &CDecimalNumEdit::changed, this,
            guard([this] { OnChangeChiuvendTotalePagare(); }));
    connect(m_editPagato, &CDecimalNumEdit::changed, this, guard([this] { OnChangeChiuvendPagato(); }));
    connect(m_List, &QAbstractItemView::clicked, this, guard([this] { OnNMClickChiuvendListaPagamento(); }));
}

CDlgChiusuraVendita::~CDlgChiusuraVendita() = default;

// Restores the flag's earlier value instead of clearing it, so that a nested call does not reopen
// the handlers while the outer one is still writing. The template is defined here and only
// declared in the header, so its callers must stay in this file.
template <class F> void CDlgChiusuraVendita::Imposta(F&& set) {
    const bool prima = m_bImpostazione;
    m_bImpostazione = true;
    set();
    m_bImpostazione = prima;
}

void CDlgChiusuraVendita::SetTotale(const Decimal& totale) {
    // Rounds a copy to two decimals, so the caller's total stays as it was.
    m_decTotale = Decimal(totale).Round3(2);
}

bool CDlgChiusuraVendita::OnEventPreLoad() {
    m_btnScontrino->setEnabled(m_bEmettiScontrino);
    m_btnRicevuta->setEnabled(m_bStampaRicevuta);

    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(28);
    font.setBold(true);
    for (QWidget* w : std::initializer_list<QWidget*>{m_editSconto, m_editResto, m_editPagato, m_editTotalePagare,
                                                      m_editTotale, m_List})
        w->setFont(font);

    // The five edits are filled under the flag; otherwise the first change signal would start
    // recomputing amounts from edits not yet initialised.
    Imposta([&] {
        m_editTotalePagare->Init(m_decTotalePagare, m_nPrecisioneTotali, true);
        m_editPagato->Init(m_decPagato, m_nPrecisioneTotali, true);
        m_editResto->Init(m_decResto, m_nPrecisioneTotali, true);
        m_editTotale->Init(m_decTotale, m_nPrecisioneTotali, true);
        m_editSconto->Init(m_decSconto, m_nPrecisioneSconti, true);
    });
    const bool extra = m_nScontoExtra != 0;
    for (CDecimalNumEdit* e : {static_cast<CDecimalNumEdit*>(m_editSconto),
                               static_cast<CDecimalNumEdit*>(m_editTotalePagare)}) {
        e->setReadOnly(!extra);
        // Without the extra discount the two edits can still be clicked but Tab passes over them.
        e->setFocusPolicy(extra ? Qt::StrongFocus : Qt::ClickFocus);
    }

    using T = CDorvoListColumnInfo;
    m_List->SetExtendedStyle(m_List->GetExtendedStyle() | LVS_EX_CHECKBOXES);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColPagamento, QStringLiteral("Pagamento"), 280,
                                          LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColValore, QStringLiteral("Valore"), 170, LVCFMT_RIGHT,
                                          T::eDecimal, T::eEditText, 2);
    try {
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT ID, DESCRIZIONE, F_TIPO_STAMPA_BANCO FROM TIPO_PAGAMENTO "
                                   "WHERE F_BANCO = 1 ORDER BY DESCRIZIONE"));
        q.Open();
        while (q.Next()) {
            const long id = long(q.Value(0).toLongLong());
            const int row = m_List->InsertItem(m_List->GetItemCount(), q.Value(1).toString());
            // The payment type's id travels with the row as item data; OnEventOK reads it back to
            // build the payments.
            m_List->SetItemData(row, eColPagamento, DWORD(id));
            // The preset payment type starts out checked and carrying the whole total, so a sale
            // paid in one way needs no typing. With the default id of -1 a row matches only if its
            // own id is -1.
            if (id == m_lIdTipoPagamento) {
                m_List->SetItemText(row, eColValore, m_decTotale.ToString2(chiusura_vendita::kInvariante, false));
                m_List->SetCheck(row, 1);
                // A print type stored with the payment type replaces the one given through
                // SetTipoStampaDocumento; a null leaves that one in place.
                if (!q.Value(2).isNull())
                    m_nTipoStampa = q.Value(2).toInt();
            } else {
                m_List->SetItemText(row, eColValore, QStringLiteral("0.00"));
                m_List->SetCheck(row, 0);
            }
        }
    } catch (const CDBException& e) {
        // A failed read is reported but does not stop the dialog: the rows inserted so far remain
        // and loading goes on.
        AfxMessageBox(e);
    }
    // The payment column is as wide as its longest name in the large font, its check box counted.
    const int minima = m_List->GetColumnWidth(eColPagamento);
    m_List->AutoSizeColumns(eColPagamento);
    m_List->SetColumnWidth(eColPagamento, std::max(minima, m_List->GetColumnWidth(eColPagamento) + 8));
    // The list is as wide as its two columns, so that the amounts show beside their names
    // without scrolling: the frame and a vertical scroll bar counted.
    const int colonne = m_List->GetColumnWidth(eColPagamento) + m_List->GetColumnWidth(eColValore);
    m_List->setMinimumWidth(colonne + 2 * m_List->frameWidth() +
                            m_List->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_List));
    // Runs after the query because a row may have just set the type. A receipt type whose button
    // is disabled falls back to 0, no printing.
    if ((!m_bEmettiScontrino && m_nTipoStampa == 1) || (!m_bStampaRicevuta && m_nTipoStampa == 2))
        m_nTipoStampa = 0;
    return true;
}

bool CDlgChiusuraVendita::OnEventLoad() {
    // The sale opens without a discount: due equals total, so CalcolaSconto returns 0.
    m_decTotalePagare = m_decTotale;
    m_decSconto = CalcolaSconto(m_decTotalePagare, m_decTotale);
    Imposta([&] {
        m_editTotalePagare->Set_Number(m_decTotalePagare);
        m_editSconto->Set_Number(m_decSconto);
    });
    return true;
}

bool CDlgChiusuraVendita::OnEventPostLoad() {
    AggiornaTotalePagamenti();
    CalcolaResto();
    m_List->setFocus();
    // A type outside 0 to 3 selects no button, and OnEventOK then asks for a choice.
    if (m_nTipoStampa >= 0 && m_nTipoStampa <= 3)
        ScegliStampa(m_nTipoStampa);
    return true;
}

// The discount is the percentage of the total that is not due: total 80 and due 60 give 20 * (100
// / 80) = 25. A zero total returns 0 to avoid the division.
Decimal CDlgChiusuraVendita::CalcolaSconto(const Decimal& totalePagare, const Decimal& totale) {
    if (totale.IsZero())
        return Decimal(0);
    return (totale - totalePagare) * (Decimal(100) / totale);
}

// The inverse of CalcolaSconto: total 80 with discount 25 gives 80 * (1 - 0.25) = 60.
Decimal CDlgChiusuraVendita::CalcolaTotalePagare(const Decimal& totale, const Decimal& sconto) {
    return totale * (Decimal(1) - sconto / Decimal(100));
}

// Change is paid minus due and never negative: paid 50 and due 42.50 give 7.50, while paid 40
// gives 0. When the calculation is disabled, the field and the edit keep what they had.
void CDlgChiusuraVendita::CalcolaResto() {
    if (!m_bCalcolaResto)
        return;
    m_decResto = m_decPagato - m_decTotalePagare;
    if (m_decResto < Decimal(0))
        m_decResto = Decimal(0);
    Imposta([&] { m_editResto->Set_Number(m_decResto); });
    // The value is read back from the edit so that the field matches what the edit holds.
    m_decResto = m_editResto->Get_Number();
}

Decimal CDlgChiusuraVendita::ValoreRiga(int row) const {
    Decimal value(0);
    // Text that does not parse counts as 0, so one bad cell cannot stop the sum.
    if (!value.FromString(m_List->GetItemText(row, eColValore).trimmed(), chiusura_vendita::kInvariante))
        return Decimal(0);
    return value;
}

void CDlgChiusuraVendita::AggiornaTotalePagamenti() {
    // An unchecked row becomes no payment: it is not paid either.
    Decimal pagato(0);
    for (int row = 0; row < m_List->GetItemCount(); ++row)
        if (m_List->GetCheck(row))
            pagato += ValoreRiga(row);
    m_decPagato = pagato;
    Imposta([&] { m_editPagato->Set_Number(m_decPagato); });
    m_decPagato = m_editPagato->Get_Number();
}

// The flag test breaks the loop between the two edits: writing the amount due here would otherwise
// run its handler, which would write the discount again. The calculation starts from the discount
// as the edit holds it.
void CDlgChiusuraVendita::OnChangeChiuvendSconto() {
    if (m_bImpostazione)
        return;
    m_decSconto = m_editSconto->Get_Number();
    Imposta([&] { m_editTotalePagare->Set_Number(CalcolaTotalePagare(m_editTotale->Get_Number(), m_decSconto)); });
    m_decTotalePagare = m_editTotalePagare->Get_Number();
    CalcolaResto();
}

// The mirror of the discount handler: the typed amount due stands, and the discount is derived
// from it.
void CDlgChiusuraVendita::OnChangeChiuvendTotalePagare() {
    if (m_bImpostazione)
        return;
    m_decTotalePagare = m_editTotalePagare->Get_Number();
    Imposta([&] { m_editSconto->Set_Number(CalcolaSconto(m_decTotalePagare, m_editTotale->Get_Number())); });
    m_decSconto = m_editSconto->Get_Number();
    CalcolaResto();
}

void CDlgChiusuraVendita::OnChangeChiuvendPagato() {
    if (m_bImpostazione)
        return;
    m_decPagato = m_editPagato->Get_Number();
    m_decTotalePagare = m_editTotalePagare->Get_Number();
    CalcolaResto();
}

// A click anywhere on a row opens its value cell, whichever column was hit.
void CDlgChiusuraVendita::OnNMClickChiuvendListaPagamento() {
    const int row = m_List->GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0)
        m_List->EditLabel(row, eColValore);
}

int CDlgChiusuraVendita::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO&) {
    return 0;
}

// Takes over the typed value itself: it normalises the text, writes the cell, sets the check and
// recomputes. Missing text or another column returns 1 with nothing changed.
int CDlgChiusuraVendita::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (!info.item.pszText || info.item.iSubItem != eColValore)
        return 1;
    const int row = info.item.iItem;
    Decimal nuovo(0);
    const QString typed = info.item.pszText->trimmed();
    // An emptied cell and unreadable text both end as 0, which shows as zero and unchecks the row.
    if (!typed.isEmpty() && !nuovo.FromString(typed, chiusura_vendita::kInvariante))
        nuovo = Decimal(0);
    nuovo.Round3(2);
    // The cell takes the value read, so that paid is the sum of what the rows show.
    m_List->SetItemText(row, eColValore, nuovo.ToString2(chiusura_vendita::kInvariante, false));
    // The check follows the amount, because only checked rows enter the paid sum.
    m_List->SetCheck(row, nuovo.IsZero() ? 0 : 1);
    AggiornaTotalePagamenti();
    CalcolaResto();
    return 0;
}

void CDlgChiusuraVendita::OnListCheckChanged(CDorvoListCtrl*, int, int) {
    AggiornaTotalePagamenti();
    CalcolaResto();
}

QPushButton* CDlgChiusuraVendita::BottoneStampa(int tipo) const {
    switch (tipo) {
    case 0: return m_btnNonStampare;
    case 1: return m_btnScontrino;
    case 2: return m_btnRicevuta;
    case 3: return m_btnStampa;
    default: return nullptr;
    }
}

// Sets all four buttons on every call. They are checkable, so a click on the one already chosen
// would otherwise release it while its type stayed selected.
void CDlgChiusuraVendita::ScegliStampa(int tipo) {
    m_nTipoStampa = tipo;
    for (int t = 0; t <= 3; ++t) {
        QPushButton* b = BottoneStampa(t);
        // The chosen button shows green; a disabled one stays pressed, as it cannot be chosen.
        b->setChecked(t == tipo || !b->isEnabled());
        b->update();
    }
}

// Each refusal returns before the result fields and m_pagamento are touched. The amounts are then
// copied from the edits and the payment list is built from the rows.
bool CDlgChiusuraVendita::OnEventOK() {
    if (m_nTipoStampa < 0 || m_nTipoStampa > 3) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare il tipo di stampa della vendita."),
                      MB_ICONEXCLAMATION);
        return false;
    }
    const Decimal pagato = m_editPagato->Get_Number();
    const Decimal totalePagare = m_editTotalePagare->Get_Number();
    // Paying nothing asks for confirmation, with No as the default button. Paying part is refused
    // unless the configuration parameter is non-zero. When nothing is due, paying nothing passes
    // without a question.
    if (pagato < totalePagare) {
        if (pagato.IsZero()) {
            if (AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl totale PAGATO è UGUALE a ZERO.\n\nSicuri di voler "
                                             "continuare?"),
                              MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
                return false;
        } else if (m_nPagatoMinoreDovuto == 0) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl totale pagato è MINORE del totale da pagare."),
                          MB_ICONERROR);
            return false;
        }
    }
    const Decimal sconto = m_editSconto->Get_Number();
    // An amount due above the total is caught here, as it gives a negative discount: total 100 and
    // due 110 give -10.
    if (sconto < Decimal(0) || sconto > Decimal(100)) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nLo sconto (%1%) non ha un valore compreso tra 0% e 100%.")
                          .arg(sconto.ToRoundedString(m_nPrecisioneSconti, -1, false)),
                      MB_ICONWARNING);
        m_editSconto->setFocus();
        return false;
    }
    m_decPagato = pagato;
    m_decTotalePagare = totalePagare;
    m_decSconto = sconto;
    m_decResto = m_editResto->Get_Number();

    // Emptied first, so that a second OK on the same dialog does not add the payments twice.
    m_pagamento.RemoveAll();
    QVector<CDomainPagamentoBanco> pagamenti;
    int contanti = -1;
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        const long id = long(m_List->GetItemData(row, eColPagamento));
        const Decimal valore = ValoreRiga(row);
        // Skips unchecked rows, rows without a positive id and negative amounts. A checked row of
        // zero is kept.
        if (!m_List->GetCheck(row) || id <= 0 || valore < Decimal(0))
            continue;
        CDomainPagamentoBanco p(GetDatabase());
        p.Set_ID_TIPO_PAGAMENTO(id);
        p.Set_VALORE(Decimal(valore).Round3(2));
        // Id 1 is treated as cash. Its position is remembered rather than a pointer, because later
        // appends can move the vector's elements.
        if (id == 1)
            contanti = int(pagamenti.size());
        pagamenti << p;
    }
    // With 42.50 due, 50 in cash becomes a cash payment of 42.50; 50 by another type stays 50 and
    // gains a cash payment of -7.50. Either way the payments add up to the amount due.
    if (!m_decResto.IsZero()) {
        // The change leaves the till in cash: it nets the cash row (one row a payment type),
        // or stands as a negative cash row when nothing was paid in cash.
        const Decimal resto = Decimal(m_decResto).Round3(2);
        if (contanti >= 0) {
            CDomainPagamentoBanco& p = pagamenti[contanti];
            p.Set_VALORE(Decimal(p.Get_VALORE() - resto).Round3(2));
        } else {
            CDomainPagamentoBanco p(GetDatabase());
            p.Set_ID_TIPO_PAGAMENTO(1);
            p.Set_VALORE(Decimal(0) - resto);
            pagamenti << p;
        }
    }
    // The payments are handed over only now because the cash entry could still change above.
    for (const CDomainPagamentoBanco& p : pagamenti)
        m_pagamento.Add(p);
    return true;
}
