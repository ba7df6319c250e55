/*
 * Edits an article's bill of materials: the components with their level, unit, quantity and cost,
 * and the total at the foot. Loading reads DISTINTA_ARTICOLO_COMPLETA and recalculates the costs,
 * while saving writes the rows to DISTINTA_ARTICOLO. Between the two, the list's cell texts are
 * the only copy of the data: row costs, total and saved values are parsed back from them, so a
 * change to a row must rewrite its cost cell and then call CalcolaCosto. A component that would
 * make the article contain itself is refused both when it is added and when the bill is saved. The
 * article's code must be set before loading.
 */
#include "warehouse/articles/CChildDistintaArticolo.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "controls/ListViewTypes.h"
#include "data/core/CConfigReader.h"
#include "dblib/TypedNumber.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainArticoloUmAlternativa.h"
#include "warehouse/articles/IDlgListaArticoli.h"
#include "warehouse/documents/CProcessMagazzino.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CChildDistintaArticolo, CDorvoChildDialog)

namespace distinta_articolo {

// WM_USER + 6: the bill's cost is to become the card's purchase list price.
constexpr int kRiportaInListino = QEvent::User + 6;

// Text that cannot be read counts as 0, so an empty or damaged cell adds nothing to a cost instead
// of stopping the calculation.
Decimal Numero(const QString& text) {
    Decimal value(0);
    if (!value.FromString(text.trimmed(), 127))
        return Decimal(0);
    return value;
}

// Writes the cells that Numero later reads back, so the two have to agree on the number format.
QString Testo(const Decimal& value, int decimals) {
    return value.ToRoundedString(decimals, 127, false);
}

// The level as the store reads it: an integer, 0 for anything else.
long Livello(const QString& text) {
    bool ok = false;
    // The whole trimmed text must be a number: " 3 " gives 3, "2a" gives 0. CheckFields refuses 0
    // because it is below the lowest level.
    const long value = text.trimmed().toLong(&ok);
    return ok ? value : 0;
}

} // namespace distinta_articolo

CChildDistintaArticolo::CChildDistintaArticolo(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database), m_costo(0) {
    try {
        // These two precisions drive all the rounding on the page, for prices and quantities, and
        // the number of decimals shown in the cells.
        m_nPrecisionePrezzi =
            CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/prezzi"));
        m_nPrecisioneQuantita =
            CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/quantita"));
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    auto* layout = new QVBoxLayout(this);
    auto* comandi = new QHBoxLayout;
    auto* aggiungi = new QPushButton(QStringLiteral("Aggiungi"), this);
    auto* elimina = new QPushButton(QStringLiteral("Elimina"), this);
    CDialogItem::SetID(aggiungi, 9769);
    CDialogItem::SetID(elimina, 9272);
    for (QPushButton* b : {aggiungi, elimina}) {
        b->setFlat(true);
        // Keeps Enter from pressing one of these buttons while the user is working elsewhere in
        // the dialog.
        b->setAutoDefault(false);
        comandi->addWidget(b);
    }
    comandi->addStretch(1);
    layout->addLayout(comandi);
    m_List = new CDorvoListEditableCtrl(false, false, false, true, true, true, true, this);
    CDialogItem::SetID(m_List, 9926);
    m_List->SetOwner(this);
    m_List->setMinimumHeight(140);
    layout->addWidget(m_List, 1);
    auto* piede = new QHBoxLayout;
    piede->addStretch(1);
    piede->addWidget(new QLabel(QStringLiteral("Costo"), this));
    m_editCosto = new CDecimalCurrencyEdit(this);
    // Read-only because the figure is the sum of the rows, set by CalcolaCosto.
    m_editCosto->setReadOnly(true);
    CDialogItem::SetID(m_editCosto, 9927);
    piede->addWidget(m_editCosto);
    m_btnRiporta = new QPushButton(QStringLiteral("Riporta in listino"), this);
    m_btnRiporta->setAutoDefault(false);
    CDialogItem::SetID(m_btnRiporta, 9929);
    piede->addWidget(m_btnRiporta);
    layout->addLayout(piede);
    connect(aggiungi, &QPushButton::clicked, this, [this] { OnChdistintaartAssocia(); });
    connect(elimina, &QPushButton::clicked, this, [this] { OnChdistintaartDissocia(); });
    connect(m_btnRiporta, &QPushButton::clicked, this,
            [this] { OnBnClickedChdistintaartRiportainlistino(); });
}

CChildDistintaArticolo::~CChildDistintaArticolo() = default;

// Gives the card the number to compare with when it handles the event posted by the "Riporta in
// listino" button.
int CChildDistintaArticolo::EventoRiportaInListino() {
    return distinta_articolo::kRiportaInListino;
}

// Level, unit and quantity are the columns given an editor, and the same three that
// OnListBeginLabelEdit lets through. The two have to be changed together.
bool CChildDistintaArticolo::OnEventPreLoad() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_List, eColCodice, QStringLiteral("Codice"), 100, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColDescrizione, QStringLiteral("Descrizione"), 100,
                                          LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColLivello, QStringLiteral("Livello"), 50, LVCFMT_RIGHT,
                                          T::eInteger, T::eEditText);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColUm, QStringLiteral("UM"), 50, LVCFMT_RIGHT, T::eText,
                                          T::eEditCombo);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColQuantita, QStringLiteral("Quantita"), 80, LVCFMT_RIGHT,
                                          T::eDecimal, T::eEditText);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColCostoUnitario, QStringLiteral("Costo unitario (i.e.)"),
                                          80, LVCFMT_RIGHT, T::eEuro);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColCosto, QStringLiteral("Costo (i.e.)"), 80,
                                          LVCFMT_RIGHT, T::eEuro);
    m_editCosto->Init(m_costo, m_nPrecisionePrezzi, true, QChar(0x20AC));
    if (GetOperation() == eOperationView) {
        m_List->SetEdit(false);
        m_List->SetEditable(false);
    }
    return true;
}

// Finds the purchase price of one unit of the component in the given unit of measure; an empty
// unit counts as the article's own. On false the target is left untouched, which OnEventLoad
// relies on. Database exceptions are not caught here, so callers need their own try.
bool CChildDistintaArticolo::CostoUnitario(const QString& code, const QString& um, Decimal* cost) {
    if (code.isEmpty())
        return false;
    CDomainArticolo articolo(GetDatabase());
    articolo.Set_ID(code);
    if (!articolo.DB_Load())
        return false;
    if (um.isEmpty() || um == articolo.Get_UM()) {
        *cost = articolo.Get_PREZZO_ACQ_PZ_EURO();
        return true;
    }
    if (!articolo.DB_Load_UmAlternative())
        return false;
    const int index = articolo.GetUmAlternative().Search(um);
    if (index < 0)
        return false;
    // The coefficient turns the price of the base unit into that of the alternative one: 2.50 with
    // a coefficient of 12 gives 30.00.
    Decimal value =
        articolo.Get_PREZZO_ACQ_PZ_EURO() * articolo.GetUmAlternative().GetAt(index).Get_COEFFICIENTE();
    value.Round3(m_nPrecisionePrezzi);
    *cost = value;
    return true;
}

bool CChildDistintaArticolo::OnEventLoad() {
    if (m_strCodiceArticolo.isEmpty())
        return false;
    // The override cursor has to be restored on each way out after this point, the error path
    // included.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_List->DeleteAllItems();
    try {
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT ID_ARTICOLO_MATERIA_PRIMA, DESCR_ARTICOLO_MATERIA_PRIMA, LIVELLO, UM, "
                               "QUANTITA, COSTO_NETTO_UNITARIO FROM DISTINTA_ARTICOLO_COMPLETA "
                               "WHERE ID_ARTICOLO = ? ORDER BY ORDINAMENTO"));
        q.Open({m_strCodiceArticolo});
        struct SRiga {
            QString codice, descrizione, livello, um;
            Decimal quantita, costoUnitario;
        };
        // The rows are collected before any is processed, because CostoUnitario runs its own
        // queries and would otherwise do so in the middle of this fetch.
        QList<SRiga> righe;
        while (q.Next())
            righe.append({q.Value(0).toString(), q.Value(1).toString(), q.Value(2).toString(),
                          q.Value(3).toString(), distinta_articolo::Numero(q.Value(4).toString()),
                          distinta_articolo::Numero(q.Value(5).toString())});
        for (const SRiga& r : righe) {
            // A component kept in an alternative unit costs that unit's price.
            Decimal unitario = r.costoUnitario;
            // The result is ignored on purpose: if the component or its unit is not found, the
            // cost read by the query stays. When it is found, the article's current purchase price
            // takes over, for the base unit too.
            CostoUnitario(r.codice, r.um, &unitario);
            unitario.Round3(m_nPrecisionePrezzi);
            Decimal quantita = r.quantita;
            quantita.Round3(m_nPrecisioneQuantita);
            // Unit cost and quantity are rounded before being multiplied, so the row agrees with
            // the figures it shows. With two price decimals, 1.234 for 3 pieces is shown as 1.23
            // and costs 3.69, not 3.70.
            Decimal costo = unitario * quantita;
            costo.Round3(m_nPrecisionePrezzi);
            const int row = m_List->InsertItem(m_List->GetItemCount(), r.codice);
            m_List->SetItemText(row, eColDescrizione, r.descrizione);
            m_List->SetItemText(row, eColLivello, r.livello);
            m_List->SetItemText(row, eColUm, r.um);
            m_List->SetItemText(row, eColQuantita, distinta_articolo::Testo(quantita, m_nPrecisioneQuantita));
            m_List->SetItemText(row, eColCostoUnitario,
                                distinta_articolo::Testo(unitario, m_nPrecisionePrezzi));
            m_List->SetItemText(row, eColCosto, distinta_articolo::Testo(costo, m_nPrecisionePrezzi));
        }
    } catch (const CDBException& e) {
        // Restored before the message, so the user does not face the box with a wait cursor.
        QApplication::restoreOverrideCursor();
        AfxMessageBox(e);
        return false;
    }
    QApplication::restoreOverrideCursor();
    m_List->SetSortedColumn(eColCodice, 1);
    CalcolaCosto();
    return true;
}

// Adds up the rounded costs as shown, so the total matches the visible column: rows of 3.69 and
// 1.20 give 4.89. Must run after any row is added, removed or recosted; an empty list gives 0.
void CChildDistintaArticolo::CalcolaCosto() {
    Decimal totale(0);
    for (int row = 0; row < m_List->GetItemCount(); ++row)
        totale += distinta_articolo::Numero(m_List->GetItemText(row, eColCosto));
    totale.Round3(m_nPrecisionePrezzi);
    m_costo = totale;
    m_editCosto->Set_Number(m_costo);
}

void CChildDistintaArticolo::SelezionaRiga(int row) {
    m_List->UnselectAllItems();
    m_List->SelectItem(row, true);
    m_List->EnsureVisible(row, false);
}

// Tells whether the component is the article itself or contains it at any depth. If the article is
// A, and B's bill holds C and C's holds A, then adding B walks B, C and finds A. It reads the
// stored bills, not the rows on screen, and lets database exceptions through to the caller.
bool CChildDistintaArticolo::FormaCiclo(const QString& component) {
    if (component == m_strCodiceArticolo)
        return true;
    // An article without a code yet cannot appear in a stored bill, so there is nothing to search
    // for.
    if (m_strCodiceArticolo.isEmpty())
        return false;
    // The component's bill, level by level; each article is read once, so a cycle already
    // stored among other articles ends the walk too.
    QSet<QString> visti{component};
    QStringList livello{component};
    CSqlStatement q(GetDatabase(),
                    QStringLiteral("SELECT ID_ARTICOLO_MATERIA_PRIMA FROM DISTINTA_ARTICOLO WHERE ID_ARTICOLO = ?"));
    while (!livello.isEmpty()) {
        QStringList prossimo;
        for (const QString& articolo : livello) {
            // The same statement is opened again for each article; the loop below has read the
            // previous result to its end by then.
            q.Open({articolo});
            while (q.Next()) {
                const QString figlio = q.Value(0).toString();
                if (figlio == m_strCodiceArticolo)
                    return true;
                if (!visti.contains(figlio)) {
                    visti.insert(figlio);
                    prossimo << figlio;
                }
            }
        }
        // Only articles not met before go on to the next level, so the walk stops when a level
        // brings nothing new.
        livello = prossimo;
    }
    return false;
}

// To be called after FormaCiclo has returned true; it repeats the first comparison to tell the
// article itself from a component that contains it.
void CChildDistintaArticolo::MostraCiclo(const QString& component) {
    if (component == m_strCodiceArticolo)
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nL'articolo \"%1\" non può essere un componente della "
                                     "propria distinta.")
                          .arg(component),
                      MB_ICONEXCLAMATION);
    else
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nLa distinta dell'articolo \"%1\" contiene già l'articolo "
                           "\"%2\":\nnon può esserne un componente.")
                .arg(component, m_strCodiceArticolo),
            MB_ICONEXCLAMATION);
}

void CChildDistintaArticolo::OnChdistintaartAssocia() {
    IDlgListaArticoli* lista = CProcessMagazzino::GetListaArticoli(this, GetDatabase(), -1);
    // The article list may not be available, in which case the user is told and nothing is added.
    if (!lista) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return;
    }
    lista->SetOperation(eOperationSelect);
    const bool scelto = lista->DoModal() == IDOK;
    // The code is copied before the dialog is released, since the dialog must not be used
    // afterwards. The release comes before the test, so it also happens when the user cancels.
    const QString codice = lista->GetID();
    CProcessMagazzino::ReleaseListaArticoli(lista);
    if (scelto && !codice.isEmpty())
        AggiungiComponente(codice);
}

// Adds a component with level 1, quantity 1 and the article's own unit, and returns whether a row
// was added. The tests go from the cheapest to the dearest: already in the list, existing in the
// database, then the walk for a cycle.
bool CChildDistintaArticolo::AggiungiComponente(const QString& code) {
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        if (m_List->GetItemText(row, eColCodice) == code) {
            // A component appears once per bill, so the user is taken to the row that already
            // holds it to change its quantity there.
            SelezionaRiga(row);
            AfxMessageBox(QStringLiteral("Articolo \"%1\" già presente.\n\nModificare la quantità").arg(code),
                          MB_ICONEXCLAMATION);
            return false;
        }
    }
    try {
        CDomainArticolo articolo(GetDatabase());
        articolo.Set_ID(code);
        // An empty code is refused before the database is asked.
        if (code.isEmpty() || !articolo.DB_Load()) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!!\n\nArticolo inesistente"), MB_ICONEXCLAMATION);
            return false;
        }
        if (FormaCiclo(code)) {
            MostraCiclo(code);
            return false;
        }
        Decimal costo = articolo.Get_PREZZO_ACQ_PZ_EURO();
        costo.Round3(m_nPrecisionePrezzi);
        const int row = m_List->InsertItem(m_List->GetItemCount(), code);
        m_List->SetItemText(row, eColDescrizione, articolo.Get_DESCRIZIONE());
        m_List->SetItemText(row, eColLivello, QStringLiteral("1"));
        m_List->SetItemText(row, eColUm, articolo.Get_UM());
        m_List->SetItemText(row, eColQuantita, distinta_articolo::Testo(Decimal(1), m_nPrecisioneQuantita));
        m_List->SetItemText(row, eColCostoUnitario, distinta_articolo::Testo(costo, m_nPrecisionePrezzi));
        // With a quantity of 1 the row's cost equals the unit cost, so the same rounded value
        // fills both cells.
        m_List->SetItemText(row, eColCosto, distinta_articolo::Testo(costo, m_nPrecisionePrezzi));
        SelezionaRiga(row);
        CalcolaCosto();
        return true;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
}

// Works on the first selected row and removes it from the list only; the table changes when the
// bill is saved. "No" is the default answer, so a hurried Enter deletes nothing.
void CChildDistintaArticolo::OnChdistintaartDissocia() {
    const int row = m_List->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un elemento dalla lista"), MB_ICONEXCLAMATION);
        return;
    }
    if (AfxMessageBox(
            QStringLiteral("Eliminare l'articolo \"%1\" (%2)?")
                .arg(m_List->GetItemText(row, eColDescrizione), m_List->GetItemText(row, eColCodice)),
            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    m_List->DeleteItem(row);
    CalcolaCosto();
}

void CChildDistintaArticolo::OnBnClickedChdistintaartRiportainlistino() {
    // The event is queued and reaches the card after this click handler has returned. Qt deletes a
    // posted event itself, so it has to be created with new. It carries no amount, only the
    // request.
    if (QWidget* card = parentWidget())
        QCoreApplication::postEvent(card, new QEvent(QEvent::Type(distinta_articolo::kRiportaInListino)));
}

// Returning 0 lets the edit start and 1 refuses it, as with the Windows list control. Columns not
// named here cannot be edited.
int CChildDistintaArticolo::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    const int row = info.item.iItem;
    switch (info.item.iSubItem) {
    case eColLivello:
    case eColQuantita:
        return 0;
    case eColUm: {
        const QString code = m_List->GetItemText(row, eColCodice);
        if (code.isEmpty())
            return 1;
        try {
            CDomainArticolo articolo(GetDatabase());
            articolo.Set_ID(code);
            // Without the article or its alternative units there is nothing to choose from, so the
            // edit does not open.
            if (!articolo.DB_Load() || !articolo.DB_Load_UmAlternative())
                return 1;
            if (auto* combo = dynamic_cast<CExtComboBox*>(reinterpret_cast<QWidget*>(info.item.lParam))) {
                combo->ResetContent();
                // The article's own unit comes first, followed by its alternative ones: the same
                // set of units that CostoUnitario can price.
                combo->AddString(articolo.Get_UM());
                const CDomainListaUmAlternativaArticolo& units = articolo.GetUmAlternative();
                for (int i = 0; i < units.GetCount(); ++i)
                    combo->AddString(units.GetAt(i).Get_ID_UNITA_MISURA());
                const QString current = m_List->GetItemText(row, eColUm);
                if (!current.isEmpty())
                    combo->SelectString(-1, current);
            }
            return 0;
        } catch (const CDBException& e) {
            AfxMessageBox(e);
            return 1;
        }
    }
    default:
        return 1;
    }
}

// Returning 1 has the list keep the typed text, while 0 leaves the cell as this method left it:
// unchanged after a refusal, or already rewritten.
int CChildDistintaArticolo::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (!info.item.pszText)
        return 0;
    const int row = info.item.iItem;
    const QString text = *info.item.pszText;
    switch (info.item.iSubItem) {
    // Any text is accepted here; the range from 1 to 99 is checked on saving by CheckFields.
    case eColLivello:
        return 1;
    case eColQuantita: {
        Decimal quantita;
        QString message;
        // If the text is not an acceptable number, the reader's own message is shown and the old
        // quantity and cost stay.
        if (!TypedNumber(m_nPrecisioneQuantita, false).Read(text.trimmed(), &quantita, &message)) {
            AfxMessageBox(message, MB_ICONEXCLAMATION);
            return 0;
        }
        quantita.Round3(m_nPrecisioneQuantita);
        Decimal unitario = distinta_articolo::Numero(m_List->GetItemText(row, eColCostoUnitario));
        unitario.Round3(m_nPrecisionePrezzi);
        Decimal costo = unitario * quantita;
        costo.Round3(m_nPrecisionePrezzi);
        // Writes the rounded quantity itself and then returns 0, so the raw typed text does not
        // replace it. With a unit cost of 1.23 and two price decimals, typing 2.4 gives a cost of
        // 2.95.
        m_List->SetItemText(row, eColQuantita, distinta_articolo::Testo(quantita, m_nPrecisioneQuantita));
        m_List->SetItemText(row, eColCosto, distinta_articolo::Testo(costo, m_nPrecisionePrezzi));
        CalcolaCosto();
        return 0;
    }
    case eColUm: {
        if (text == m_List->GetItemText(row, eColUm))
            return 0;
        Decimal unitario;
        try {
            // CostoUnitario would price an empty unit as the base one, so the empty text is
            // refused separately. A unit the component does not have is refused as well.
            if (!CostoUnitario(m_List->GetItemText(row, eColCodice), text, &unitario) || text.isEmpty())
                return 0;
        } catch (const CDBException& e) {
            AfxMessageBox(e);
            return 0;
        }
        unitario.Round3(m_nPrecisionePrezzi);
        // The quantity is kept as it is and not converted: 2 pieces at 2.50 moved to a unit with
        // coefficient 12 become 2 of that unit at 30.00, costing 60.00.
        Decimal costo = unitario * distinta_articolo::Numero(m_List->GetItemText(row, eColQuantita));
        costo.Round3(m_nPrecisionePrezzi);
        m_List->SetItemText(row, eColCostoUnitario, distinta_articolo::Testo(unitario, m_nPrecisionePrezzi));
        m_List->SetItemText(row, eColCosto, distinta_articolo::Testo(costo, m_nPrecisionePrezzi));
        CalcolaCosto();
        // The unit cell is the one not written above; the list stores it from the typed text.
        return 1;
    }
    default:
        return 0;
    }
}

// Stops at the first row that fails, selects it and says why, so the user corrects one problem at
// a time. A missing unit is reported before a wrong level.
bool CChildDistintaArticolo::CheckFields() {
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        QString message;
        const long livello = distinta_articolo::Livello(m_List->GetItemText(row, eColLivello));
        if (m_List->GetItemText(row, eColUm).isEmpty())
            message = QStringLiteral("Specificare l'unità di misura.");
        else if (livello < 1 || livello > 99)
            message = QStringLiteral("La colonna livello deve contenere un numero\ntra 1 e 99.");
        if (!message.isEmpty()) {
            SelezionaRiga(row);
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\n") + message, MB_ICONEXCLAMATION);
            return false;
        }
        try {
            const QString code = m_List->GetItemText(row, eColCodice);
            // Repeated here although AggiungiComponente checks it too: rows loaded from the
            // database never went through that method, and other articles' bills may have changed
            // since a row was added.
            if (FormaCiclo(code)) {
                SelezionaRiga(row);
                MostraCiclo(code);
                return false;
            }
        } catch (const CDBException& e) {
            AfxMessageBox(e);
            return false;
        }
    }
    return true;
}

// Only inserts, so the article must have no stored rows when it runs; OnEventUpdate deletes them
// first. Exceptions go up to the caller, which shows them.
void CChildDistintaArticolo::MemorizzaDistinta() {
    if (m_List->GetItemCount() == 0)
        return;
    // One statement for every component; a refusal by a key is told as the connection tells it.
    CSqlStatement q(GetDatabase(),
                    QStringLiteral("INSERT INTO DISTINTA_ARTICOLO (ID_ARTICOLO, ID_ARTICOLO_MATERIA_PRIMA, QUANTITA, "
                                   "UM, ORDINAMENTO, LIVELLO) VALUES (?, ?, ?, ?, ?, ?)"));
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        Decimal quantita = distinta_articolo::Numero(m_List->GetItemText(row, eColQuantita));
        quantita.Round3(m_nPrecisioneQuantita);
        // The row's position, counted from 1, becomes ORDINAMENTO, the order in which OnEventLoad
        // reads the bill back. Costs are not stored, since they are worked out again at each load.
        const QVariantList binds{
            m_strCodiceArticolo,
            m_List->GetItemText(row, eColCodice),
            quantita.ToStoredString(),
            m_List->GetItemText(row, eColUm),
            row + 1,
            qlonglong(distinta_articolo::Livello(m_List->GetItemText(row, eColLivello)))};
        q.Run(binds);
    }
}

// Inserts without deleting first, as a new article has no bill to replace.
bool CChildDistintaArticolo::OnEventNew() {
    if (!CheckFields())
        return false;
    try {
        MemorizzaDistinta();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

bool CChildDistintaArticolo::OnEventUpdate() {
    if (!CheckFields())
        return false;
    try {
        // The stored bill is replaced whole, so removed components disappear and the rest are
        // numbered again. The rows are checked before this point, so a refused bill leaves the
        // table as it was. If an insert fails, the delete is not undone here: the caller learns of
        // it from the false result.
        GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM DISTINTA_ARTICOLO WHERE ID_ARTICOLO = ?"),
                                  {m_strCodiceArticolo});
        MemorizzaDistinta();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}
