/*
 * Shows the bookings still to plan in a list and the texts of the selected one in read-only
 * fields. The load takes the first and last period from the left pane, queries that range and
 * expands each row into as many entries as its quantity. Each entry carries its keys as item data
 * behind the visible columns, and the later methods find, renumber or open entries through those
 * numbers, not through the texts. The left pane must be linked before the load, or the list stays
 * empty. Selecting an entry copies its cells into the fields without another query.
 */
#include "advertising/planning/CChildPianificazioneImpianti2Right.h"

#include "advertising/CPrenotazioneImpiantoInCorsoSet.h"
#include "advertising/movements/CDlgMovimentoImpianto.h"
#include "advertising/movements/MovimentiUi.h"
#include "advertising/planning/CChildPianificazioneImpianti2Left.h"
#include "controls/CDorvoListCtrl.h"
#include "dblib/CDomainClass.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CChildPianificazioneImpianti2Right, CDorvoChildDialog)

using MovimentiUi::ConId;

CChildPianificazioneImpianti2Right::CChildPianificazioneImpianti2Right(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database) {
    auto* prenotazioni = new QGroupBox(QStringLiteral("Prenotazioni in corso"), this);
    m_list = ConId(new CDorvoListCtrl(prenotazioni), IDC_PRENOTAZIONI_LISTA);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->SetSortable(false);
    (new QVBoxLayout(prenotazioni))->addWidget(m_list);

    auto* selezionata = new QGroupBox(QStringLiteral("Prenotazione selezionata"), this);
    auto* dettagli = ConId(new QPushButton(QStringLiteral("Dettagli prenotazione"), selezionata),
                           IDC_PRENOTAZIONI_DETTAGLI);
    dettagli->setAutoDefault(false);
    m_editPrenotante = MovimentiUi::SolaLettura(selezionata, IDC_PRENOTAZIONI_PRENOTANTE);
    m_editFattura = MovimentiUi::SolaLettura(selezionata, IDC_PRENOTAZIONI_FATTURA);
    m_editCommerciale = MovimentiUi::SolaLettura(selezionata, IDC_PRENOTAZIONI_COMMERCIALE);
    m_editNote1 = ConId(new QPlainTextEdit(selezionata), IDC_PRENOTAZIONI_NOTE1);
    m_editNote2 = ConId(new QPlainTextEdit(selezionata), IDC_PRENOTAZIONI_NOTE2);
    for (QPlainTextEdit* nota : {m_editNote1, m_editNote2}) {
        nota->setReadOnly(true);
        nota->setMaximumHeight(60);
    }
    auto* campi = new QGridLayout(selezionata);
    campi->addWidget(dettagli, 0, 0, 1, 2, Qt::AlignLeft);
    // Row 0 holds the button, so the fields start at 1. Label and field share a row because r
    // advances only when the field is placed.
    int r = 1;
    for (auto [testo, campo] : {std::pair<const char*, QWidget*>{"Soggetto prenotante", m_editPrenotante},
                                {"Soggetto fattura", m_editFattura},
                                {"Soggetto commerciale", m_editCommerciale},
                                {"Note1", m_editNote1},
                                {"Note2", m_editNote2}}) {
        campi->addWidget(new QLabel(QString::fromUtf8(testo), selezionata), r, 0, Qt::AlignTop);
        campi->addWidget(campo, r++, 1);
    }
    campi->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(prenotazioni, 1);
    layout->addWidget(selezionata);

    // Qt does not support exceptions that leave a slot, so both handlers go through this wrapper.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(dettagli, &QPushButton::clicked, this, guard([this] { OnBnClickedDettagliPrenotazione(); }));
    // The link is to the selection model the list has now. Giving the view another model would
    // replace it, and the fields would stop following the selection.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            guard([this] { OnSelezioneCambiata(); }));
}

CChildPianificazioneImpianti2Right::~CChildPianificazioneImpianti2Right() = default;

bool CChildPianificazioneImpianti2Right::OnEventPreLoad() {
    using I = CDorvoListColumnInfo;
    // The position in this table becomes the column index, so the order must match the COL_
    // constants. The last three columns have width 0: they hold the texts that OnSelezioneCambiata
    // copies into the fields.
    const struct {
        const char* titolo;
        int larghezza, formato, tipo;
    } colonne[] = {
        {"N°", 25, LVCFMT_RIGHT, I::eInteger},
        {"Mezzo Pubb.", 100, LVCFMT_LEFT, I::eText},
        {"Quattordicina", 80, LVCFMT_CENTER, I::eText},
        {"Sogg. Commerciale", 120, LVCFMT_LEFT, I::eText},
        {"Sogg. Prenotante", 120, LVCFMT_LEFT, I::eText},
        {"Sogg. Fattura", 0, LVCFMT_LEFT, I::eText},
        {"Note1", 0, LVCFMT_LEFT, I::eText},
        {"Note2", 0, LVCFMT_LEFT, I::eText},
    };
    int c = 0;
    for (const auto& colonna : colonne)
        CDorvoListWindowSupport::InsertColumn(*m_list, c++, QString::fromUtf8(colonna.titolo),
                                              colonna.larghezza, colonna.formato, colonna.tipo);
    return false;
}

bool CChildPianificazioneImpianti2Right::OnEventLoad() {
    CaricaListaPrenotazioni();
    return true;
}

// When inserting, `item` is replaced by the index InsertItem returns, and the remaining cells are
// written there. The number n comes from the caller, because one database row can stand for
// several entries.
void CChildPianificazioneImpianti2Right::GestisciElementoLista(int item,
                                                               const CPrenotazioneImpiantoInCorsoSet& row,
                                                               bool insert, int n) {
    if (insert)
        item = m_list->InsertItem(item, QString::number(n));
    else
        m_list->SetItemText(item, COL_NUMERO, QString::number(n));
    // The number is kept as data as well as text, so that Rinumera can calculate with it without
    // parsing the cell.
    m_list->SetItemData(item, COL_NUMERO, DWORD(n));
    m_list->SetItemText(item, COL_MEZZO, row.m_MEZZO_PUBB_DESCRIZIONE);
    m_list->SetItemData(item, COL_MEZZO, DWORD(row.m_MEZZO_PUBB_ID));
    m_list->SetItemText(item, COL_QUATTORDICINA,
                        CDomainClass::From_COleDateTime_To_StringDate(row.m_DATA_QUATTORDICINA));
    // The date column carries the id of the booking line. Entries of one line share it, and
    // AggiungiPrenotazioneImpianto and Rinumera recognise them by it.
    m_list->SetItemData(item, COL_QUATTORDICINA, DWORD(row.m_VOCE_ID));
    m_list->SetItemText(item, COL_COMMERCIALE, row.m_SOGG_COMMERCIALE);
    // The movement id sits behind the commercial column, where the details button reads it.
    m_list->SetItemData(item, COL_COMMERCIALE, DWORD(row.m_MOV_ID));
    m_list->SetItemText(item, COL_PRENOTANTE, row.m_SOGG_PRENOTANTE_RAGIONE_SOCIALE);
    // A null id is not stored as data; the name is written either way.
    if (!row.IsFieldNull(&row.m_SOGG_PRENOTANTE_ID))
        m_list->SetItemData(item, COL_PRENOTANTE, DWORD(row.m_SOGG_PRENOTANTE_ID));
    m_list->SetItemText(item, COL_FATTURA, row.m_SOGG_FATTURA_RAGIONE_SOCIALE);
    if (!row.IsFieldNull(&row.m_SOGG_FATTURA_ID))
        m_list->SetItemData(item, COL_FATTURA, DWORD(row.m_SOGG_FATTURA_ID));
    m_list->SetItemText(item, COL_NOTE1, row.m_NOTE1);
    m_list->SetItemText(item, COL_NOTE2, row.m_NOTE2);
}

// The list is emptied before the checks, so a missing left pane or an invalid period leaves it
// empty instead of showing old entries.
void CChildPianificazioneImpianti2Right::CaricaListaPrenotazioni() {
    m_list->DeleteAllItems();
    if (!m_pLeft)
        return;
    const QDate primo = m_pLeft->GetPrimoPeriodo();
    const QDate ultimo = m_pLeft->GetUltimoPeriodo();
    if (!primo.isValid() || !ultimo.isValid())
        return;
    // Redrawing stays off while the entries are added. A CDBException is caught below, so that
    // path also reaches the call that turns it on again.
    m_list->SetRedraw(false);
    try {
        CPrenotazioneImpiantoInCorsoSet rs(GetDatabase());
        // Both bounds are inclusive and taken at midnight: a row dated 00:00 on the last day is
        // listed, one dated later that day is not. The parameters follow the order of the question
        // marks.
        rs.m_strFilter = QStringLiteral("(DATA_QUATTORDICINA >= ?) AND (DATA_QUATTORDICINA <= ?)");
        rs.setFilterParams({QDateTime(primo, QTime(0, 0)), QDateTime(ultimo, QTime(0, 0))});
        // The id comes last so that two customers with the same name on the same date do not have
        // their rows mixed.
        rs.m_strSort =
            QStringLiteral("DATA_QUATTORDICINA, SOGG_PRENOTANTE_RAGIONE_SOCIALE, SOGG_PRENOTANTE_ID");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // A row with quantity 3 gives three entries numbered 1, 2 and 3, each appended at the end;
        // a quantity of 0 gives none.
        for (; !rs.IsEOF(); rs.MoveNext())
            for (int n = 1; n <= rs.m_QUANTITA_DA_EVADERE; ++n)
                GestisciElementoLista(m_list->GetItemCount(), rs, true, n);
        rs.Close();
    } catch (const CDBException& e) {
        // Entries added before the error stay in the list.
        AfxMessageBox(e);
    }
    m_list->SetRedraw(true);
    m_list->SetSortedColumn(COL_PRENOTANTE, 1);
}

// Reads the line again from the database and inserts one entry for it. Numbers are not checked for
// duplicates, so room must be made first: with entries 1 and 2, IncrementaNumeriPrenotazione from
// 1 gives 2 and 3, then the new 1 goes in. Incrementing afterwards would shift the new entry too.
// A database error is not caught here and reaches the caller.
int CChildPianificazioneImpianti2Right::AggiungiPrenotazioneImpianto(int n, long line) {
    CDorvoListCtrl::CFindInfo trova;
    // The search compares the line id held as data, since different lines can show the same date
    // as text.
    trova.m_flags = CDorvoListCtrl::CFindInfo::ByData;
    trova.m_data = DWORD(line);
    trova.m_column = COL_QUATTORDICINA;
    const int indice = m_list->FindItem(trova, -1);
    const int posizione = indice < 0 ? 0 : indice;
    CPrenotazioneImpiantoInCorsoSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("(VOCE_ID = ?)");
    rs.setFilterParams({qlonglong(line)});
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    // Nothing has been inserted yet at this point, so a line that is not found leaves the list as
    // it was.
    if (rs.IsEOF())
        return -1;
    GestisciElementoLista(posizione, rs, true, n);
    rs.Close();
    return posizione;
}

// Adds `passo` to the numbers of one line from n upwards. With 1, 2, 3 and n = 2, a step of +1
// gives 1, 3, 4. All rows are scanned, so the line's entries need not be adjacent, and each row is
// tested once against its old number.
void CChildPianificazioneImpianti2Right::Rinumera(int n, long line, int passo) {
    for (int riga = 0; riga < m_list->GetItemCount(); ++riga) {
        if (long(m_list->GetItemData(riga, COL_QUATTORDICINA)) != line)
            continue;
        const int numero = int(m_list->GetItemData(riga, COL_NUMERO));
        if (numero < n)
            continue;
        // Text and data change together; otherwise the next renumbering would start from a number
        // the user does not see.
        m_list->SetItemText(riga, COL_NUMERO, QString::number(numero + passo));
        m_list->SetItemData(riga, COL_NUMERO, DWORD(numero + passo));
    }
}

void CChildPianificazioneImpianti2Right::IncrementaNumeriPrenotazione(int n, long line) {
    Rinumera(n, line, +1);
}

// Meant to close a gap: once entry 2 of 1, 2, 3 is gone, calling this with n = 2 turns 3 into 2.
// If entry 2 were still listed, it would become a second 1.
void CChildPianificazioneImpianti2Right::DecrementaNumeriPrenotazione(int n, long line) {
    Rinumera(n, line, -1);
}

int CChildPianificazioneImpianti2Right::GetSelezionata() const {
    return m_list->GetNextItem(-1, LVNI_SELECTED);
}

// Without a selection the fields are cleared. They are refreshed only by a selection change, so
// rewriting the cells of the selected entry does not update them by itself.
void CChildPianificazioneImpianti2Right::OnSelezioneCambiata() {
    const int riga = GetSelezionata();
    const bool scelta = riga >= 0;
    m_editPrenotante->setText(scelta ? m_list->GetItemText(riga, COL_PRENOTANTE) : QString());
    m_editFattura->setText(scelta ? m_list->GetItemText(riga, COL_FATTURA) : QString());
    m_editCommerciale->setText(scelta ? m_list->GetItemText(riga, COL_COMMERCIALE) : QString());
    m_editNote1->setPlainText(scelta ? m_list->GetItemText(riga, COL_NOTE1) : QString());
    m_editNote2->setPlainText(scelta ? m_list->GetItemText(riga, COL_NOTE2) : QString());
}

void CChildPianificazioneImpianti2Right::OnBnClickedDettagliPrenotazione() {
    const int riga = GetSelezionata();
    if (riga < 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima una prenotazione."), MB_ICONWARNING);
        return;
    }
    CDlgMovimentoImpianto dlg(this, GetDatabase());
    dlg.SetOperation(eOperationView);
    // The id is the movement's, not the booking line's, so entries of different lines can open the
    // same movement. It is set before DoModal, which returns only when the dialog closes.
    dlg.Documento().Set_ID(long(m_list->GetItemData(riga, COL_COMMERCIALE)));
    dlg.DoModal();
}
