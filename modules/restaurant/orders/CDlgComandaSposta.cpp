/*
 * Moves ordered dishes from one table's ticket to another table, wholly or in part. OnEventLoad
 * merges the source ticket's orders into m_ordinato and lists them. The arrow button then shifts
 * the quantities typed in "Storno" to the right-hand list, in memory only. OK turns that
 * right-hand list into two documents, a storno on the source ticket and an order on the
 * destination ticket, written together in one all-or-nothing transaction. The lists carry the
 * working values, hidden columns included, while m_ordinato supplies the line fields they have no
 * column for, so it must outlive the loading.
 */
#include "restaurant/orders/CDlgComandaSposta.h"
#include "dblib/DecimalRounding.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/core/CConfigReader.h"
#include "dblib/CAllOrNothingWrite.h"
#include "framework/dialogs/CDorvoButtons.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "data/restaurant/CDomainComanda.h"
#include "restaurant/CSalaSet.h"
#include "restaurant/orders/ListaInBlocco.h"
#include "restaurant/rooms/CDlgListaTavolo.h"
#include "restaurant/tickets/OrdiniComanda.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumentoComanda.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>
#include <utility>
#include <vector>

IMPLEMENT_DYNAMIC(CDlgComandaSposta, CDorvoDialog)

const QString CDlgComandaSposta::kNessunTavolo = QStringLiteral(
    "ATTENZIONE!\n\nSpecificare il tavolo su cui spostare le ordinazioni!\n\nScegliere il tavolo con il "
    "pulsante \"...\" nel riquadro \"Tavolo su cui spostare\", in alto a destra.");
// Shown by OK when the right-hand list is empty, whereas kNessunaQuantita answers the arrow button
// when no "Storno" cell holds a quantity.
const QString CDlgComandaSposta::kNessunaOrdinazione =
    QStringLiteral("ATTENZIONE!\n\nNessuna ordinazione da spostare: indicare le quantità in \"Storno\" e premere il "
                   "pulsante di spostamento.");
const QString CDlgComandaSposta::kNessunaQuantita =
    QStringLiteral("ATTENZIONE!\n\nNessuna quantità da spostare: indicare nella colonna \"Storno\" la quantità da "
                   "spostare delle ordinazioni e premere di nuovo il pulsante di spostamento.");
const QString CDlgComandaSposta::kStessoTavolo =
    QStringLiteral("ATTENZIONE!\n\nIl tavolo su cui spostare le ordinazioni è quello di partenza!");
// This message and the next concern single rows: the arrow handler shows one for each row it
// refuses, then goes on with the remaining rows.
const QString CDlgComandaSposta::kQuantitaSuperiore = QStringLiteral("Quantità da spostare superiore alla quantità ordinata.");
const QString CDlgComandaSposta::kQuantitaNonValida = QStringLiteral("Quantità da spostare non valida.");

namespace {

// Cells are written in the invariant locale because FromListaToDomain parses them back in the same
// one; a localised decimal comma here would break that round trip.
QString testo(const Decimal& d) {
    return d.ToString2(LOCALE_INVARIANT, false);
}

// A typed quantity: invariant text, or the user's "," as decimal separator; false for
// anything else.
bool leggiNumero(QString t, Decimal& valore) {
    t = t.trimmed();
    // The comma is replaced only when there is no point: "1,5" becomes "1.5", while "1.234,5" is
    // left alone and fails the pattern below, so a thousands separator is refused rather than
    // guessed at.
    if (t.contains(QLatin1Char(',')) && !t.contains(QLatin1Char('.')))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    // Accepts an optional sign with digits on at least one side of the point: "2", "2." and ".5"
    // pass, while an empty text, a lone "." and "1.2.3" do not. Negative numbers pass too, so the
    // caller has to test the sign.
    static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!numero.match(t).hasMatch())
        return false;
    // Assigned only after the match, so on false the caller's value is left as it was.
    valore = Decimal(t, LOCALE_INVARIANT);
    return true;
}

// Builds one of the four boxes naming a room or a table. They are read-only because the tables are
// set in code: the source by OnEventLoad, the destination by ImpostaDestinazione.
QLineEdit* campo(QWidget* parent, int id) {
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    CDialogItem::SetID(e, id);
    return e;
}

} // namespace

CDlgComandaSposta::CDlgComandaSposta(QWidget* parent, CDatabase* database) : CDorvoDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("Sposta ordinazioni"));
    // A negative value marks the precision as not yet read, and OnBnClickedSposta tests for it
    // before rounding.
    m_nPrecisioneQuantita = -1; // read with the orders, or by the first move
    m_listOrigine = new CDorvoListEditableCtrl(this);
    m_listDestinazione = new CDorvoListEditableCtrl(this);
    CDialogItem::SetID(m_listOrigine, 12128);
    CDialogItem::SetID(m_listDestinazione, 12129);
    // The source list can be edited but rows can be neither added nor deleted by hand: rows leave
    // it through the arrow handler, which keeps both lists in step. Editing is narrowed to the
    // "Storno" column by OnListBeginLabelEdit.
    m_listOrigine->SetEditable(true);
    m_listOrigine->SetEdit(true);
    m_listOrigine->SetAddable(false);
    m_listOrigine->SetDeletable(false);
    m_listOrigine->SetNavigable(true);
    m_listOrigine->SetOwner(this);
    // The right-hand list is display only; Salva reads its rows back as the quantities to write.
    m_listDestinazione->SetEditable(false);
    m_listDestinazione->SetAddable(false);
    m_listDestinazione->SetDeletable(false);
    m_btnSposta = new QPushButton(this);
    CDialogItem::SetID(m_btnSposta, 12190);
    CDorvoButtons::SetIcon(m_btnSposta, 11405, 32, 32);
    m_btnSposta->setToolTip(QStringLiteral("Sposta"));
    m_btnDestinazione = new QPushButton(QStringLiteral("..."), this);
    CDialogItem::SetID(m_btnDestinazione, 12134);
    m_editSala = campo(this, 12130);
    m_editTavolo = campo(this, 12131);
    m_editSalaDestinazione = campo(this, 12132);
    m_editTavoloDestinazione = campo(this, 12133);

    auto* layout = new QVBoxLayout(this);
    auto* tavoli = new QGridLayout;
    auto* origine = new QGroupBox(QStringLiteral("Tavolo dal quale spostare"), this);
    auto* lo = new QGridLayout(origine);
    lo->addWidget(m_editSala, 0, 0);
    lo->addWidget(m_editTavolo, 0, 1);
    auto* destinazione = new QGroupBox(QStringLiteral("Tavolo su cui spostare"), this);
    auto* ld = new QGridLayout(destinazione);
    ld->addWidget(m_editSalaDestinazione, 0, 0);
    ld->addWidget(m_editTavoloDestinazione, 0, 1);
    ld->addWidget(m_btnDestinazione, 0, 2);
    tavoli->addWidget(origine, 0, 0);
    tavoli->addWidget(destinazione, 0, 2);
    layout->addLayout(tavoli);
    auto* liste = new QGridLayout;
    // the editable list is never narrower than its command band, wider than 330 pixels
    m_listOrigine->setMinimumHeight(240);
    m_listDestinazione->setMinimumSize(270, 240);
    liste->addWidget(m_listOrigine, 0, 0);
    liste->addWidget(m_btnSposta, 0, 1, Qt::AlignVCenter);
    liste->addWidget(m_listDestinazione, 0, 2);
    liste->setColumnStretch(0, 1);
    liste->setColumnStretch(2, 1);
    layout->addLayout(liste, 1);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));
    // Wraps a button handler so that a database error ends in a message box. Qt does not support
    // exceptions that escape from a slot into its event loop, so a new button whose handler reads
    // the database should be connected through this wrapper as well.
    const auto guarded = [this](void (CDlgComandaSposta::*handler)()) {
        return [this, handler] {
            try {
                (this->*handler)();
            } catch (const CDBException& e) {
                CMessageBoxUtility::AfxMessageBox(this, e);
            }
        };
    };
    // One click on a "Storno" cell opens it, so that the digits typed next fill it (the list's
    // own rule edits only a cell clicked a second time). Opened once the click's own steps are
    // done: the focus they hand back would close an editor opened before.
    connect(m_listOrigine, &QAbstractItemView::clicked, this, [this](const QModelIndex& indice) {
        if (!indice.isValid() || indice.column() != eColStorno)
            return;
        // The row number is captured instead of the index, since a QModelIndex is not meant to be
        // kept once control returns to the event loop. By the time the timer fires the row may be
        // gone, hence the count test inside. Passing the dialog as context drops the call if the
        // dialog is destroyed first.
        const int riga = indice.row();
        QTimer::singleShot(0, this, [this, riga] {
            // A cell already open (the second click of a double click opened it) stays as it is.
            if (riga < m_listOrigine->GetItemCount())
                m_listOrigine->EditLabel(riga, eColStorno);
        });
    });
    connect(m_btnSposta, &QPushButton::clicked, this, guarded(&CDlgComandaSposta::OnBnClickedSposta));
    connect(m_btnDestinazione, &QPushButton::clicked, this, guarded(&CDlgComandaSposta::OnBnClickedDestinazione));
}

CDlgComandaSposta::~CDlgComandaSposta() = default;

// Both lists get the same columns at the same positions, so FromDomainToLista and
// FromListaToDomain work on either one. The storno flag decides whether the "Storno" column is
// shown and can be edited.
void CDlgComandaSposta::InserisciColonne(CDorvoListEditableCtrl& list, bool storno) {
    using T = CDorvoListColumnInfo;
    struct Colonna {
        const char* titolo;
        int formato;
        int larghezza;
        int tipo;
        bool visibile;
    };
    // Indexed by column number, so the rows must stay in the order of the eCol constants: a row
    // out of place would give a column another one's title, width and type. The last field says
    // whether the user sees the column. Hidden ones still matter, because prices, VAT and
    // discounts travel through them from the loaded line to the saved one.
    static const Colonna colonne[eColonne] = {
        {"Cod. Articolo", LVCFMT_LEFT, 120, T::eText, false}, {"Descrizione", LVCFMT_LEFT, 200, T::eText, true},
        {"UM", LVCFMT_CENTER, 50, T::eText, false},           {"PzXc", LVCFMT_RIGHT, 55, T::eText, false},
        {"Storno", LVCFMT_RIGHT, 60, T::eDecimal, true},      {"Qt", LVCFMT_RIGHT, 60, T::eDecimal, true},
        {"Qt OM", LVCFMT_RIGHT, 60, T::eDecimal, false},      {"Qt OM Pagata", LVCFMT_RIGHT, 60, T::eDecimal, false},
        {"QtEv", LVCFMT_RIGHT, 60, T::eDecimal, false},       {"QtdaEv", LVCFMT_RIGHT, 60, T::eDecimal, false},
        {"Prezzo (i.e.)", LVCFMT_RIGHT, 120, T::eEuro, false}, {"Prezzo (i.i.)", LVCFMT_RIGHT, 120, T::eEuro, false},
        {"Imponibile", LVCFMT_RIGHT, 90, T::eEuro, false},    {"Cod.IVA", LVCFMT_LEFT, 60, T::eText, false},
        {"IVA %", LVCFMT_RIGHT, 50, T::ePercent, false},      {"Sc. 1", LVCFMT_CENTER, 55, T::ePercent, false},
        {"Sc. 2", LVCFMT_CENTER, 55, T::ePercent, false},     {"Sc. 3", LVCFMT_CENTER, 55, T::ePercent, false},
        {"Sc. 4", LVCFMT_CENTER, 55, T::ePercent, false},     {"Sc. IVA", LVCFMT_CENTER, 50, T::eText, false},
        {"Provv. %", LVCFMT_CENTER, 55, T::ePercent, false},  {"Sconto", LVCFMT_CENTER, 30, T::eText, false},
        {"Listino", LVCFMT_CENTER, 30, T::eText, false},      {"T", LVCFMT_CENTER, 30, T::eText, false},
        {"Note", LVCFMT_LEFT, 0, T::eText, false}};
    for (int c = 0; c < eColonne; ++c) {
        const Colonna& k = colonne[c];
        const bool editabile = storno && c == eColStorno;
        CDorvoListWindowSupport::InsertColumn(list, c, QString::fromUtf8(k.titolo), k.larghezza, k.formato, k.tipo,
                                              editabile ? CDorvoListColumnInfo::eEditText : 0);
        // With the table above, the source list shows "Descrizione", "Storno" and "Qt", and the
        // destination list just "Descrizione" and "Qt".
        const bool visibile = k.visibile && (storno || c != eColStorno);
        if (!visibile) {
            list.SetColumnVisible(c, FALSE);
            list.SetColumnRemovable(c, FALSE);
        }
    }
}

bool CDlgComandaSposta::OnEventPreLoad() {
    QFont grassetto = font();
    grassetto.setPixelSize(16);
    grassetto.setWeight(QFont::Bold);
    // Each list takes the bold font once its columns are in (their titles measured in the plain
    // font, as the widths hidden columns come back with), within the same single header measure.
    for (auto [list, storno] : {std::pair{m_listOrigine, true}, std::pair{m_listDestinazione, false}}) {
        ImpostaColonneInBlocco(*list, [&] {
            InserisciColonne(*list, storno);
            list->setFont(grassetto);
        });
        // The quantities a waiter types and reads come first, in sight whatever the width a
        // long dish name gives the description (the order names every column, as the header
        // takes only a whole order).
        std::vector<int> ordine = {eColStorno, eColQt, eColDescrizione};
        // Appends the remaining columns in their natural order, leaving out the three already
        // placed so that no column appears twice in the order.
        for (int c = 0; c < eColonne; ++c)
            if (c != eColStorno && c != eColQt && c != eColDescrizione)
                ordine.push_back(c);
        // This changes the display order alone: the eCol constants go on addressing the same
        // cells.
        list->GetHeaderCtrl()->SetColumnOrder(static_cast<int>(ordine.size()), ordine.data());
    }
    for (QWidget* w : {static_cast<QWidget*>(m_editSala), static_cast<QWidget*>(m_editTavolo),
                       static_cast<QWidget*>(m_editSalaDestinazione), static_cast<QWidget*>(m_editTavoloDestinazione)})
        w->setFont(grassetto);
    return true;
}

// Looks up a room's description by its ID, with the ID passed as a bound parameter. A room that is
// not found gives an empty text, not an error.
QString CDlgComandaSposta::DescrizioneSala(long sala) {
    CSalaSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("ID = ?");
    rs.setFilterParams({qlonglong(sala)});
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    return rs.IsEOF() ? QString() : rs.m_DESCRIZIONE;
}

// Fills the source side of the dialog. A database error is reported here and the function still
// returns true, so the later handlers must cope with an empty source list, a missing m_ordinato or
// a precision still at -1.
bool CDlgComandaSposta::OnEventLoad() {
    // Every order and every line reads the same settings (precisions): once here.
    const CConfigReader::CReadOnce impostazioni;
    try {
        m_editSala->setText(DescrizioneSala(m_lIdSala));
        m_editTavolo->setText(QStringLiteral("Tavolo %1").arg(m_lNumeroTavolo));
        CDatabase* db = GetDatabase();
        // Kept as a member rather than a local because RigaInLinea searches its lines again at
        // each move and again while saving.
        m_ordinato = std::make_unique<CDomainDocumentoComanda>(db);
        CDomainDocumentoComanda& totale = *m_ordinato;
        OrdiniComanda::Prepara(db, totale, m_lIdComanda, OrdiniComanda::kCausaleStorno);
        // What the table ordered less what already left it.
        totale.ImportaOrdiniComanda(m_lIdComanda, false);
        // Read with the orders' precisions by the merge above: from memory.
        m_nPrecisioneQuantita = CConfigReader::GetParamAsInt(db, QStringLiteral("precisione/quantita"));
        // Emptied first, so that loading again would not list the orders twice.
        m_listOrigine->DeleteAllItems();
        const auto* righe = totale.Get_DETTAGLIO();
        RiempiInBlocco(*m_listOrigine, [&] {
            for (int i = 0; righe && i < righe->GetSize(); ++i)
                FromDomainToLista(*m_listOrigine, -1, *righe->GetAt(i));
        });
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    return true;
}

// Writes a document line into a new row and returns the row's index; a negative row means append.
// FromListaToDomain is the way back, so a value that must survive the move needs a cell here and a
// matching read there.
int CDlgComandaSposta::FromDomainToLista(CDorvoListEditableCtrl& list, int row, const CDomainVoceDocumento& line) {
    row = list.InsertItem(row < 0 ? list.GetItemCount() : row, QString());
    list.SetItemText(row, eColDescrizione, line.Get_DESCRIZIONE());
    list.SetItemText(row, eColTipo, line.Get_TIPO());
    // The line's ID has no column of its own and is kept as item data on the type cell.
    // RigaInLinea uses it to find the full ordered line in m_ordinato.
    list.SetItemData(row, eColTipo, DWORD(line.Get_ID()));
    list.SetItemText(row, eColNote, line.Get_NOTE());
    list.SetItemBkColor(row, eColStorno, kColoreStorno);
    // A line of type "R" gets just its description, type, ID and notes: its code, quantity, price
    // and VAT cells stay empty.
    if (line.Get_TIPO() == QLatin1String("R"))
        return row;
    list.SetItemText(row, eColCodice, line.Get_ID_ARTICOLO());
    list.SetItemText(row, eColUm, line.Get_UM());
    list.SetItemText(row, eColPzXc, line.Get_PZ_X_CONF());
    list.SetItemText(row, eColQt, testo(line.Get_QUANTITA()));
    list.SetItemText(row, eColQtOm, testo(line.Get_QUANTITA_OMAGGIO()));
    list.SetItemText(row, eColQtOmPagata, testo(line.Get_QUANTITA_OMAGGIO_PAGATA()));
    list.SetItemText(row, eColQtEv, testo(line.Get_QUANTITA_EVASA()));
    list.SetItemText(row, eColQtDaEv, testo(line.Get_QUANTITA_DA_EVADERE()));
    list.SetItemText(row, eColPrezzo, testo(line.Get_PREZZO_PZ()));
    list.SetItemText(row, eColPrezzoIvato, testo(line.Get_PREZZO_PZ_IVATO()));
    list.SetItemText(row, eColImponibile, testo(line.Get_TOTALE_IMPONIBILE_NOSCONTOEXTRA()));
    list.SetItemText(row, eColCodIva, line.Get_ID_IVA());
    list.SetItemText(row, eColIva, testo(line.Get_ALIQUOTA_IVA()));
    list.SetItemText(row, eColSc1, testo(line.Get_SCONTO1()));
    list.SetItemText(row, eColSc2, testo(line.Get_SCONTO2()));
    list.SetItemText(row, eColSc3, testo(line.Get_SCONTO3()));
    list.SetItemText(row, eColSc4, testo(line.Get_SCONTO4()));
    list.SetItemText(row, eColScIva, line.Get_SCONTA_IVA() ? QStringLiteral("Si") : QStringLiteral("No"));
    // The flag is stored as a number beside the "Si" or "No" text, and FromListaToDomain reads the
    // number, so the wording shown can change without affecting what is saved.
    list.SetItemData(row, eColScIva, DWORD(line.Get_SCONTA_IVA()));
    list.SetItemText(row, eColProvv, testo(line.Get_PROVVIGIONE()));
    list.SetItemText(row, eColSconto, line.Get_ID_SCONTO());
    list.SetItemText(row, eColListino, line.Get_ID_LISTINO());
    return row;
}

// Overwrites the line with the row's cells. Some cells are for the list alone and are not read
// back, such as the taxable amount and the gift and fulfilled quantities.
void CDlgComandaSposta::FromListaToDomain(CDorvoListEditableCtrl& list, int row, CDomainVoceDocumento& line,
                                          bool moveQuantity) {
    const auto dec = [&](int c) { return Decimal(list.GetItemText(row, c).trimmed(), LOCALE_INVARIANT); };
    line.Set_ID_ARTICOLO(list.GetItemText(row, eColCodice));
    line.Set_DESCRIZIONE(list.GetItemText(row, eColDescrizione));
    line.Set_UM(list.GetItemText(row, eColUm));
    line.Set_PZ_X_CONF(list.GetItemText(row, eColPzXc));
    line.Set_ID_IVA(list.GetItemText(row, eColCodIva));
    line.Set_ALIQUOTA_IVA(dec(eColIva));
    line.Set_PREZZO_PZ(dec(eColPrezzo));
    line.Set_PREZZO_PZ_IVATO(dec(eColPrezzoIvato));
    // The one difference between the two uses. A row leaving the source list takes the typed
    // "Storno" quantity, while a row of the destination list, where "Qt" already holds the moved
    // quantity, takes "Qt". With 4 ordered and 1 typed, the line gets 1 in both cases.
    line.Set_QUANTITA(dec(moveQuantity ? eColStorno : eColQt));
    line.Set_SCONTA_IVA(long(list.GetItemData(row, eColScIva)));
    line.Set_SCONTO1(dec(eColSc1));
    line.Set_SCONTO2(dec(eColSc2));
    line.Set_SCONTO3(dec(eColSc3));
    line.Set_SCONTO4(dec(eColSc4));
    line.Set_PROVVIGIONE(dec(eColProvv));
    // The lists have no column for the extra discount, so it is cleared here, even when
    // RigaInLinea has just copied one from the ordered line.
    line.Set_SCONTO_EXTRA(Decimal(0));
    line.Set_ID_SCONTO(list.GetItemText(row, eColSconto));
    line.Set_ID_LISTINO(list.GetItemText(row, eColListino));
    line.Set_TIPO(list.GetItemText(row, eColTipo));
    // The original ID goes along to the destination row, so that Salva can still find the ordered
    // line through RigaInLinea. Salva resets it before adding the line to a document.
    line.Set_ID(long(list.GetItemData(row, eColTipo)));
    line.Set_NOTE(list.GetItemText(row, eColNote));
}

// Rebuilds a complete line from a row in two steps: first a copy of the ordered line with the same
// ID, for the fields the list does not hold, then the row's own values on top. If the ID is not
// positive or matches no line, the result has just what the row holds.
void CDlgComandaSposta::RigaInLinea(CDorvoListEditableCtrl& list, int row, CDomainVoceDocumento& line,
                                    bool moveQuantity) {
    const long id = long(list.GetItemData(row, eColTipo));
    const CDomainDettaglioDocumento* ordinate = m_ordinato ? m_ordinato->Get_DETTAGLIO() : nullptr;
    for (int i = 0; id > 0 && ordinate && i < ordinate->GetSize(); ++i)
        if (const CDomainVoceDocumento* ordinata = ordinate->GetAt(i); ordinata && ordinata->Get_ID() == id) {
            line = *ordinata;
            const Decimal zero(0);
            // These amounts belong to the whole ordered line. Without clearing them, moving 1 of 4
            // portions would carry along the figures of all 4.
            line.Set_QUANTITA_EVASA(zero);
            line.Set_QUANTITA_DA_EVADERE(zero);
            line.Set_QUANTITA_OMAGGIO(zero);
            line.Set_QUANTITA_OMAGGIO_PAGATA(zero);
            line.Set_QUANTITA_LORDA(zero);
            line.Set_NUMERO_IMBALLI(0);
            break;
        }
    // Must come after the copy: in the opposite order the ordered line would put back its full
    // quantity over the moved one.
    FromListaToDomain(list, row, line, moveQuantity);
}

// Follows the Windows list-view convention, where 0 lets the edit start and any other value
// prevents it.
int CDlgComandaSposta::OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) {
    return list == m_listOrigine && info.item.iSubItem == eColStorno ? 0 : 1;
}

// Here the convention is reversed: nonzero accepts the new text. A null text means that the edit
// was cancelled, and the cell keeps its old content.
int CDlgComandaSposta::OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) {
    return list == m_listOrigine && info.item.iSubItem == eColStorno && info.item.pszText ? 1 : 0;
}

// Moves the typed quantities from the source list to the destination list without writing to the
// database. Each row is judged on its own, so a refused one does not stop the others. A dish moved
// in two goes gets two destination rows, as nothing merges them here.
void CDlgComandaSposta::OnBnClickedSposta() {
    if (m_nPrecisioneQuantita < 0)
        m_nPrecisioneQuantita = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/quantita"));
    // A quantity typed: a cell with something else than nothing or zero (a zero moves nothing,
    // and the arrow would end without a word).
    bool digitata = false;
    for (int row = 0; row < m_listOrigine->GetItemCount() && !digitata; ++row) {
        const QString storno = m_listOrigine->GetItemText(row, eColStorno).trimmed();
        Decimal quantita(0);
        // Text that is not a number counts as typed, so that it reaches the loop below and gets
        // the invalid quantity message instead of the message about nothing typed.
        digitata = !storno.isEmpty() && !(leggiNumero(storno, quantita) && quantita.IsZero());
    }
    if (!digitata) {
        AfxMessageBox(kNessunaQuantita, MB_ICONINFORMATION);
        return;
    }
    for (int row = 0; row < m_listOrigine->GetItemCount(); ++row) {
        const QString storno = m_listOrigine->GetItemText(row, eColStorno).trimmed();
        if (storno.isEmpty())
            continue;
        Decimal quantita(0);
        if (!leggiNumero(storno, quantita)) {
            AfxMessageBox(kQuantitaNonValida, MB_ICONEXCLAMATION);
            continue;
        }
        // The number pattern admits a sign, so a value such as -2 gets this far and is skipped
        // along with zero.
        if (!(quantita > Decimal(0)))
            continue;
        const Decimal ordinata(m_listOrigine->GetItemText(row, eColQt).trimmed(), LOCALE_INVARIANT);
        // More than was ordered would be sold twice: once on each ticket.
        if (quantita > ordinata) {
            AfxMessageBox(kQuantitaSuperiore, MB_ICONEXCLAMATION);
            continue;
        }
        // Puts the parsed number back in invariant form, because RigaInLinea reads this cell again
        // with the invariant locale: a typed "1,5" has to be "1.5" by then.
        m_listOrigine->SetItemText(row, eColStorno, testo(quantita));
        CDomainVoceDocumentoMagazzino line(GetDatabase());
        RigaInLinea(*m_listOrigine, row, line, true);
        FromDomainToLista(*m_listDestinazione, -1, line);
        // Rounding to the configured quantity precision decides whether the row is used up. With a
        // precision of 2, ordering 3 and moving 1.5 leaves 1.5 and the row stays; ordering 1 and
        // moving 0.999 leaves 0.001, which rounds to 0, and the row goes.
        const Decimal resto = RoundHalfAway(ordinata - quantita, m_nPrecisioneQuantita);
        if (resto > Decimal(0)) {
            // The reduced quantity becomes the limit for the next move: after moving 1 of 4, at
            // most 3 can still be moved.
            m_listOrigine->SetItemText(row, eColQt, testo(resto));
        } else {
            m_listOrigine->DeleteItem(row);
            // The following row has just slid into this position; stepping back lets the loop's
            // increment land on it instead of skipping it.
            --row;
        }
    }
    // Clears the refused entries as well as those just moved. A quantity left in a partly moved
    // row would be moved a second time at the next press.
    for (int row = 0; row < m_listOrigine->GetItemCount(); ++row)
        m_listOrigine->SetItemText(row, eColStorno, QString());
}

// Records the destination and shows it. The source table is not refused here; that check is made
// by OnEventOK.
void CDlgComandaSposta::ImpostaDestinazione(long sala, long tavolo) {
    m_lIdSalaDestinazione = sala;
    m_lNumeroTavoloDestinazione = tavolo;
    m_editSalaDestinazione->setText(DescrizioneSala(sala));
    m_editTavoloDestinazione->setText(QStringLiteral("Tavolo: %1").arg(tavolo));
}

void CDlgComandaSposta::OnBnClickedDestinazione() {
    CDlgListaTavolo scelta(this, GetDatabase());
    scelta.SetOperation(eOperationSelect);
    // The table picker starts from the source table's room. The destination room is still taken
    // from the picker's answer, and cancelling leaves any earlier choice in place.
    scelta.SetSala(m_lIdSala);
    if (scelta.DoModal() != IDOK)
        return;
    ImpostaDestinazione(scelta.GetIdSala(), scelta.GetTavolo());
}

// Writes the whole move and must run inside the transaction opened by OnEventOK: a false return
// halfway leaves earlier steps already written, and they have to be rolled back. Before each false
// return, passo is set to the name of the failed step for the user's message.
bool CDlgComandaSposta::Salva(QString& passo) {
    CDatabase* db = GetDatabase();
    // Builds and saves one document from the destination list, and is used twice with different
    // ticket and causale. Both documents therefore hold the same lines: moving 1 of 4 portions
    // gives a storno of 1 on the source ticket and an order of 1 on the destination ticket.
    const auto documento = [&](long comanda, long causale, CDomainDocumentoMagazzino& doc) {
        OrdiniComanda::Prepara(db, doc, comanda, causale);
        for (int row = 0; row < m_listDestinazione->GetItemCount(); ++row) {
            CDomainVoceDocumentoMagazzino line(db);
            RigaInLinea(*m_listDestinazione, row, line, false);
            // The line still carries the ID of the order it came from; -1 marks it as new, so that
            // it is not taken for that existing line.
            line.Set_ID(-1);
            doc.Ref_DETTAGLIO()->Add(&line, false);
        }
        // Totals depend on the lines, so they are computed after the last one is added and before
        // the document is saved.
        doc.Ricalcola_TOTALI();
        // A number that is not positive is not stored, and the document keeps the one it had.
        if (const long numero = doc.GeneraNumeroDocumento(); numero > 0)
            doc.Set_NUMERO(numero);
        return doc.DB_AddNew();
    };
    CDomainDocumentoMagazzino storno(db);
    if (!documento(m_lIdComanda, OrdiniComanda::kCausaleStorno, storno)) {
        passo = QStringLiteral("salvataggio dello storno sul tavolo di partenza");
        return false;
    }
    CDomainComanda origine(db);
    origine.Set_ID(m_lIdComanda);
    // The link needs the ID of the saved storno, hence this order. The source ticket is loaded in
    // full because it may also serve as the model for a new destination ticket below.
    if (!origine.DB_Load() || !origine.AssociaDocumento(storno.Get_ID())) {
        passo = QStringLiteral("collegamento dello storno alla comanda di partenza");
        return false;
    }
    CDomainComanda destinazione(db);
    if (!destinazione.DB_LoadFromTavolo(m_lIdSalaDestinazione, m_lNumeroTavoloDestinazione)) {
        passo = QStringLiteral("lettura della comanda del tavolo di destinazione");
        return false;
    }
    // The read succeeded but gave no valid ID: the destination table has no ticket to add to, so
    // one is opened. When there is one, the order simply joins it and this block is skipped.
    if (destinazione.Get_ID() < 1) {
        CDomainTavolo tavolo(db);
        // This is the source table, not the destination: it is read for its state, which
        // AssociaTavolo then gives to the destination table.
        tavolo.Set_ID_SALA(m_lIdSala);
        tavolo.Set_NUMERO(m_lNumeroTavolo);
        if (!tavolo.DB_Load()) {
            passo = QStringLiteral("lettura del tavolo di partenza");
            return false;
        }
        // The new ticket takes the source ticket's data, but neither its pre-bill (either
        // ticket's next pre-bill would delete the other's), nor its receipt flag, nor its end.
        destinazione = origine;
        // Drops the identity copied from the source ticket, so that DB_AddNew creates a separate
        // ticket.
        destinazione.Set_ID(-1);
        destinazione.Set_ID_PRECONTO(-1);
        destinazione.Set_F_RICEVUTA(0);
        COleDateTime fine;
        fine.SetStatus(COleDateTime::null);
        destinazione.Set_DATA_FINE(fine);
        // The new ticket starts at the moment of the move, not when the source table was opened.
        destinazione.Set_DATA_INIZIO(COleDateTime(CClock::Now()));
        if (!destinazione.DB_AddNew()) {
            passo = QStringLiteral("apertura della comanda sul tavolo di destinazione");
            return false;
        }
        if (!destinazione.AssociaTavolo(m_lIdSalaDestinazione, m_lNumeroTavoloDestinazione,
                                        tavolo.Get_ID_STATO_TAVOLO())) {
            passo = QStringLiteral("collegamento del tavolo di destinazione alla comanda");
            return false;
        }
    }
    CDomainDocumentoMagazzino ordine(db);
    // By now the destination ticket has an ID, either its existing one or that of the ticket just
    // added.
    if (!documento(destinazione.Get_ID(), OrdiniComanda::kCausaleOrdine, ordine)) {
        passo = QStringLiteral("salvataggio delle ordinazioni sul tavolo di destinazione");
        return false;
    }
    if (!destinazione.AssociaDocumento(ordine.Get_ID())) {
        passo = QStringLiteral("collegamento delle ordinazioni alla comanda di destinazione");
        return false;
    }
    return true;
}

// Checks the input before touching the database, then saves. On any failure it returns false with
// both lists as they were, since Salva reads the destination list without changing it.
bool CDlgComandaSposta::OnEventOK() {
    if (m_lIdSalaDestinazione < 1 || m_lNumeroTavoloDestinazione < 1) {
        AfxMessageBox(kNessunTavolo, MB_ICONINFORMATION);
        m_btnDestinazione->setFocus();
        return false;
    }
    // A table is identified by room and number together, so the same number in another room is a
    // valid destination.
    if (m_lIdSalaDestinazione == m_lIdSala && m_lNumeroTavoloDestinazione == m_lNumeroTavolo) {
        AfxMessageBox(kStessoTavolo, MB_ICONINFORMATION);
        return false;
    }
    if (m_listDestinazione->GetItemCount() == 0) {
        AfxMessageBox(kNessunaOrdinazione, MB_ICONINFORMATION);
        return false;
    }
    QString passo;
    try {
        // Salva returning false or throwing must undo everything: a storno saved without its
        // matching order would make the dishes vanish from both tickets.
        if (CAllOrNothingWrite::Run(GetDatabase(), [&] { return Salva(passo); }))
            return true;
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSpostamento non riuscito (%1): nulla è stato salvato.").arg(passo),
                  MB_ICONEXCLAMATION);
    return false;
}
