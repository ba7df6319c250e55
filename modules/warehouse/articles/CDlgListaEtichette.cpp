/*
 * Shows the rows of ETICHETTA in an editable list and turns the user's commands into changes of
 * that table. Additions, imports and the deletion of selected rows run inside
 * CodaEtichette::InTransazione; the first two then load the list again, while a successful
 * deletion adjusts the rows in place. The number in the first column links a row to its record, so
 * before a row is changed or opened the number is checked together with the article code. Loading,
 * cell editing and printing share m_lContatore, the sum of the copies, which is handed on to the
 * print run.
 */
#include "warehouse/articles/CDlgListaEtichette.h"

#include "controls/CListReadRow.h"
#include "dblib/CDBField.h"
#include "dblib/CODBCRecordset.h"
#include "dblib/Decimal.h"
#include "framework/application/CIconTable.h"
#include "framework/application/CStringTable.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDC.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "platform/widgets/CWaitCursor.h"
#include "reporting/CDorvoReportEx.h"
#include "warehouse/articles/CDlgEtichetta.h"
#include "warehouse/articles/CodaEtichette.h"
#include "warehouse/articles/IDlgListaArticoli.h"
#include "warehouse/articles/ImportaEtichette.h"
#include "warehouse/documents/CProcessMagazzino.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <algorithm>

IMPLEMENT_DYNCREATE(CDlgListaEtichette, CDorvoListEditableDialog)

CDlgListaEtichette::CDlgListaEtichette(QWidget* parent, CDatabase* database)
    : CDlgListaEtichette(parent, database, 4) {}

// Derived classes pass their own module number here; the public constructor delegates with 4. The
// derived part is not yet built when Init runs, so a virtual method called directly from Init
// would run this class's version.
CDlgListaEtichette::CDlgListaEtichette(QWidget* parent, CDatabase* database, int idModulo)
    : CDorvoListEditableDialog(QStringLiteral("etichetta/etichette/una"), parent, database),
      m_nIdModulo(idModulo) {
    Init();
}

CDlgListaEtichette::~CDlgListaEtichette() = default;

void CDlgListaEtichette::Init() {
    setWindowTitle(QStringLiteral("etichetta/etichette/una"));
    SetOperation(eOperationList);
    // "Elimina" opens its menu without a selection too ("delete all").
    SetCommandsNeedRow(false);
    m_bMouseGestures = false;
    // Sets m_btnImporta and m_editContatore, which are null until then, so it has to come before
    // the connect below and before anything that shows the counter.
    CodaEtichette::CostruisciFinestra(this, m_List, m_btnImporta, m_editContatore);
    // The commands are looked up when the button is clicked, not while the dialog is built, so an
    // override of OnEtichettaImportaDaDocumento in a derived class is the one that runs.
    connect(m_btnImporta, &QPushButton::clicked, this, [this] {
        try {
            QMenu menu(QStringLiteral("Importa etichette"), this);
            QAction* documento = menu.addAction(QStringLiteral("Importa gli articoli da &documento"));
            QAction* modificati = menu.addAction(QStringLiteral("Importa gli articoli &modificati"));
            menu.addSeparator();
            QAction* reimposta = menu.addAction(QStringLiteral("&Reimposta articoli modificati"));
            // exec blocks until the menu closes, so the button stays drawn as pressed for as long
            // as the menu is open. The point (0, height) places the menu at the button's lower
            // left corner.
            m_btnImporta->setDown(true);
            QAction* scelta = menu.exec(m_btnImporta->mapToGlobal(QPoint(0, m_btnImporta->height())));
            m_btnImporta->setDown(false);
            // exec returns null when the menu is closed without a choice; none of the three
            // comparisons then matches and nothing happens.
            if (scelta == documento)
                OnEtichettaImportaDaDocumento();
            else if (scelta == modificati)
                OnImportaetichetteImportagliarticolimodificati();
            else if (scelta == reimposta)
                OnImportaetichetteReimpostaarticolimodificati();
        } catch (const CDBException& e) {
            // Qt does not support exceptions that leave a slot, so a database error raised by one
            // of the commands has to end here, as a message.
            CMessageBoxUtility::AfxMessageBox(this, e);
        }
    });
    resize(900, 560);
}

// The eCol constants given here are the same ones that later write and read the cells, so a column
// moved here must move in the enum too. An edit type alone does not open a cell: "Pz X Conf." has
// one, yet OnListBeginLabelEdit answers 1 for it.
void CDlgListaEtichette::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(m_List, eColNumero, QStringLiteral("N° etichetta"), 100,
                                          LVCFMT_LEFT, T::eInteger);
    CDorvoListWindowSupport::InsertColumn(m_List, eColCodice, QStringLiteral("Codice"), 100, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, eColDescrizione, QStringLiteral("Descrizione"), 220,
                                          LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, eColEan, QStringLiteral("Codice EAN"), 100, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, eColPrezzo, QStringLiteral("Prezzo"), 100, LVCFMT_RIGHT,
                                          T::eEuro, T::eEditText, 2);
    CDorvoListWindowSupport::InsertColumn(m_List, eColPezziConf, QStringLiteral("Pz X Conf."), 60,
                                          LVCFMT_RIGHT, T::eInteger, T::eEditText);
    CDorvoListWindowSupport::InsertColumn(m_List, eColQuantita, QStringLiteral("Quantità"), 60, LVCFMT_RIGHT,
                                          T::eInteger, T::eEditText, 0);
    CDorvoListWindowSupport::InsertColumn(m_List, eColSconto, QStringLiteral("Sconto"), 60, LVCFMT_RIGHT,
                                          T::ePercent, T::eEditText, 2);
    CDorvoListWindowSupport::InsertColumn(m_List, eColPrezzoImposto, QStringLiteral("Prezzo Imposto"), 100,
                                          LVCFMT_RIGHT, T::eEuro, T::eEditText, 2);
}

void CDlgListaEtichette::OnEventPreLoad() {
    // The "Importa" button: its icon before the text.
    m_btnImporta->setIcon(CIconTable::GetIcon(11363));
    m_btnImporta->setFocusPolicy(Qt::StrongFocus);
}

// Used for loading the whole queue and for refreshing one row. v must hold eCampi values in ECampo
// order. With insert, row is replaced by the index that InsertItem returns, so the remaining cells
// go to the row really created; without it, the row must already exist.
void CDlgListaEtichette::MostraEtichetta(int row, const QVariant* v, bool insert) {
    using CodaEtichette::Arrotondato;
    const long numero = v[eNUMERO].toLongLong();
    if (insert)
        row = m_List.InsertItem(row, CodaEtichette::NumeroEtichetta(numero));
    else
        m_List.SetItemText(row, eColNumero, CodaEtichette::NumeroEtichetta(numero));
    // INFO6, where InserisciArticoli stores the value of CodaEtichette::Societa(), travels as the
    // item data of the first column. toLong gives 0 for a NULL or a text that is not a number.
    m_List.SetItemData(row, eColNumero, static_cast<DWORD>(v[eINFO6].toString().toLong()));
    m_List.SetItemText(row, eColCodice, v[eID_ARTICOLO].toString());
    m_List.SetItemText(row, eColDescrizione, v[eDESCRIZIONE].toString());
    m_List.SetItemText(row, eColEan, v[eCODICE_EAN].toString());
    m_List.SetItemText(row, eColPrezzo, Arrotondato(v[ePREZZO].toString(), 2));
    m_List.SetItemText(row, eColPezziConf, v[ePEZZI_X_CONFEZIONE].toString());
    // A NULL quantity turns into 0 here and is shown as "0", not as an empty cell.
    m_List.SetItemText(row, eColQuantita, QString::number(v[eQUANTITA].toLongLong()));
    m_List.SetItemText(row, eColSconto, Arrotondato(v[eSCONTO].toString(), 0));
    m_List.SetItemText(row, eColPrezzoImposto, Arrotondato(v[ePREZZO_IMPOSTO].toString(), 2));
}

namespace lista_etichette {
// The column order must match ECampo, since values are picked by position: NUMERO is 0, INFO6 is
// 12, PEZZI_X_CONFEZIONE is 14, and eCampi is therefore 15. The text ends without a condition or
// an order, so callers append theirs with a leading space.
const char* const kSelezione =
    "SELECT NUMERO, ID_ARTICOLO, DESCRIZIONE, PREZZO, CODICE_EAN, QUANTITA, SCONTO, INFO, "
    "INFO2, INFO3, INFO4, INFO5, INFO6, PREZZO_IMPOSTO, PEZZI_X_CONFEZIONE FROM ETICHETTA";

// Runs the reading of the labels; each row's values in the queue's column order.
template <typename F>
void leggiEtichette(CDatabase* database, const QString& where, const QVariantList& valori, F&& riga) {
    // The condition is joined to the statement as text, while the values are bound to its question
    // marks in order.
    CSqlStatement q(database, QString::fromLatin1(kSelezione) + where);
    q.Open(valori);
    // One array serves all rows and is overwritten by the next one, so the callback must use or
    // copy the values before it returns.
    QVariant campi[CDlgListaEtichette::eCampi];
    while (q.Next()) {
        for (int i = 0; i < CDlgListaEtichette::eCampi; ++i)
            campi[i] = q.Value(i);
        riga(campi);
    }
}
} // namespace lista_etichette

// RicaricaLista gets the query, a function that builds one row and a function for the end of the
// reading. The counter is zeroed first and gets its real value from that last function.
void CDlgListaEtichette::OnEventLoad() {
    m_lContatore = 0;
    CodaEtichette::RicaricaLista(
        this, GetDatabase(), m_List, eColNumero,
        QString::fromLatin1(lista_etichette::kSelezione) + " ORDER BY NUMERO",
        [this](const CListReadRow& riga) {
            // The values are copied into an array so that loading and the refresh of a single row
            // share MostraEtichetta. This works because both read with kSelezione.
            QVariant campi[eCampi];
            for (int i = 0; i < eCampi; ++i)
                campi[i] = riga.value(i);
            // The current row count as index appends each row at the end, which keeps the order of
            // the query.
            MostraEtichetta(m_List.GetItemCount(), campi, true);
        },
        [this] { AggiornaContatoreEtichette(); });
}

// The row is rewritten only if the query finds the label. On false its cells still show the old
// values, and ApriEtichetta then loads the whole list.
bool CDlgListaEtichette::RicaricaEtichetta(int row, long numero) {
    bool trovata = false;
    lista_etichette::leggiEtichette(GetDatabase(), QStringLiteral(" WHERE NUMERO = ?"), {qlonglong(numero)},
                                    [&](const QVariant* v) {
                                        MostraEtichetta(row, v, false);
                                        trovata = true;
                                    });
    return trovata;
}

// The number is read back from the cell, so the text made by NumeroEtichetta must stay readable as
// a decimal number. Leading zeros do no harm ("00012" gives 12), but any text that is not a number
// gives 0.
long CDlgListaEtichette::NumeroDiRiga(int row) const {
    return m_List.GetItemText(row, eColNumero).toLong();
}

// The number alone is not enough, because a deletion renumbers the labels above it. If label 3 is
// deleted from another window, the old label 4 becomes 3, and a row still showing 3 would point to
// a different article.
bool CDlgListaEtichette::EsisteEtichetta(long numero, const QString& articolo) {
    CODBCRecordset set(GetDatabase());
    set.setFilterParams({qlonglong(numero), articolo});
    set.Open("SELECT COUNT(*) AS N FROM ETICHETTA WHERE NUMERO = ? AND ID_ARTICOLO = ?",
             CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    // COUNT(*) returns a row even when nothing matches, so N decides. Exactly one match is
    // required; a number stored twice for the article would count as not found.
    const bool esiste = !set.IsEOF() && set.GetLong("N") == 1;
    set.Close();
    return esiste;
}

// Adds up the copies from the cells of the list, not from the table. The column comes from the
// virtual Get_Field_Quantita, so a derived list with another layout can keep this method.
void CDlgListaEtichette::AggiornaContatoreEtichette() {
    m_lContatore = CodaEtichette::SommaQuantita(m_List, static_cast<int>(Get_Field_Quantita()));
    MostraContatore();
}

void CDlgListaEtichette::MostraContatore() {
    m_editContatore->setText(QString::number(m_lContatore));
}

void CDlgListaEtichette::OnEventNew() {
    IDlgListaArticoli* lista = CProcessMagazzino::GetListaArticoli(this, GetDatabase(), m_nIdModulo);
    if (!lista) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return;
    }
    // The operation is set before DoModal so that the article list opens for a multiple choice.
    lista->SetOperation(eOperationMultiSelect);
    QStringList codici;
    // The codes are copied into strings here because the chosen rows are reached through the
    // article list, which is given back just below. A row without the ARTICOLO_ID field is
    // skipped.
    if (lista->DoModal() == IDOK)
        for (const auto* riga : lista->GetMultiSelect())
            if (const CDBField* campo = riga->value(QString::fromLatin1(IDlgListaArticoli::ARTICOLO_ID)))
                codici << campo->AsString();
    // Stands outside the IDOK branch, so the list is given back after a cancelled choice as well.
    CProcessMagazzino::ReleaseListaArticoli(lista);
    if (!codici.isEmpty())
        InserisciArticoli(codici);
}

bool CDlgListaEtichette::InserisciArticoli(const QStringList& codici) {
    CWaitCursor wait;
    // Read once, so all labels of this call carry the same value in INFO6.
    const QString societa = CodaEtichette::Societa();
    const bool riuscito = CodaEtichette::InTransazione(this, GetDatabase(), [&](CDatabase* database) {
        // The first free number is read inside the transaction and then counted up locally. From
        // 8, the codes A, B and C get 8, 9 and 10; if B is no longer in ARTICOLO, A gets 8 and C
        // gets 9, because the number advances only with an insert.
        long prossimo = CodaEtichette::ProssimoNumero(database, QStringLiteral("ETICHETTA"));
        for (const QString& codice : codici) {
            CODBCRecordset set(database);
            set.addFilterParam(codice);
            set.Open("SELECT ID, CODICE_EAN, DESCRIZIONE, PEZZI_X_CONFEZIONE, PREZZO_PZ_EURO_IVATO, "
                     "SCONTO_PREZZO_IMPOSTO, PREZZO_IMPOSTO_IVATO FROM ARTICOLO WHERE ID = ?",
                     CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
            if (set.IsEOF()) {
                set.Close();
                continue; // an article gone meanwhile adds no label
            }
            // The label takes its own copy of the article's data, so later changes in the list's
            // cells touch ETICHETTA and not ARTICOLO. The quantity is the literal 1 among the
            // marks; the nine bound values must follow the order of the other nine columns.
            database->ExecuteSQL(
                QStringLiteral("INSERT INTO ETICHETTA (NUMERO, ID_ARTICOLO, CODICE_EAN, DESCRIZIONE, "
                               "PEZZI_X_CONFEZIONE, QUANTITA, PREZZO, SCONTO, PREZZO_IMPOSTO, INFO6) "
                               "VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, ?)"),
                {qlonglong(prossimo++), set.GetString("ID"), set.GetString("CODICE_EAN"),
                 set.GetString("DESCRIZIONE"), set.GetString("PEZZI_X_CONFEZIONE"),
                 set.GetString("PREZZO_PZ_EURO_IVATO"), set.GetString("SCONTO_PREZZO_IMPOSTO"),
                 set.GetString("PREZZO_IMPOSTO_IVATO"), societa});
            set.Close();
        }
    });
    // Runs after a failure too, so that the list shows what the table really holds.
    OnEventLoad();
    return riuscito;
}

void CDlgListaEtichette::ApriEtichetta(EDorvoWindowOperation operation) {
    // The commands are enabled without a selection (see Init), so the missing row has to be
    // handled here.
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    const long numero = NumeroDiRiga(row);
    try {
        // A form on a label deleted meanwhile does not open.
        if (!EsisteEtichetta(numero, m_List.GetItemText(row, eColCodice))) {
            CodaEtichette::AvvisaEtichettaSparita(this);
            OnEventLoad();
            return;
        }
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return;
    }
    // The form comes from a virtual method, so a derived queue can supply its own; the pointer
    // destroys it when this method ends.
    const std::unique_ptr<CDlgEtichetta> dialog = CreaFormEtichetta();
    dialog->SetOperation(operation);
    dialog->SetNumero(numero);
    // Only a confirmed modification can have changed the label; after a view or a cancel the row
    // is left as it is.
    if (dialog->DoModal() != IDOK || operation != eOperationModify)
        return;
    try {
        // The label may have been deleted while the form was open. In that case the other numbers
        // may have moved too, so one row is not enough and the whole list is loaded.
        if (!RicaricaEtichetta(row, numero)) {
            OnEventLoad();
            return;
        }
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return;
    }
    m_List.UnselectAllItems();
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
    AggiornaContatoreEtichette();
}

std::unique_ptr<CDlgEtichetta> CDlgListaEtichette::CreaFormEtichetta() {
    return std::make_unique<CDlgEtichetta>(this, GetDatabase());
}

void CDlgListaEtichette::OnEventUpdate() {
    ApriEtichetta(eOperationModify);
}

void CDlgListaEtichette::OnEventView() {
    ApriEtichetta(eOperationView);
}

void CDlgListaEtichette::OnEventDelete() {
    // The menu opens at the delete button, or at the list if the dialog has no such button. The
    // casts give both branches of the conditional the same pointer type.
    QWidget* anchor = m_btnDelete ? static_cast<QWidget*>(m_btnDelete) : static_cast<QWidget*>(&m_List);
    switch (CodaEtichette::MenuElimina(this, anchor, true)) {
    case CodaEtichette::eEliminaSelezionate:
        OnEtichettaEliminaSelezionata();
        break;
    case CodaEtichette::eEliminaTutte:
        OnEtichetteEliminaTutti();
        break;
    case CodaEtichette::eEliminaNiente:
        break;
    }
}

void CDlgListaEtichette::OnEtichettaEliminaSelezionata() {
    QList<int> righe = CodaEtichette::RigheDaEliminare(this, m_List);
    if (righe.isEmpty())
        return;
    // Highest number first: each number still names its label when its turn comes (the
    // trigger moves only the labels above the one deleted).
    QList<QPair<long, QString>> etichette;
    // Numbers and article codes are copied from the cells first, so the transaction works on what
    // the user saw when choosing.
    for (int row : righe)
        etichette << qMakePair(NumeroDiRiga(row), m_List.GetItemText(row, eColCodice));
    // With 2 and 5 chosen, 5 goes first and 2 keeps its number. The other way round, deleting 2
    // would turn 5 into 4, and the second statement would hit the label that had been 6.
    std::sort(etichette.begin(), etichette.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    CWaitCursor wait;
    const bool riuscito = CodaEtichette::InTransazione(this, GetDatabase(), [&](CDatabase* database) {
        for (const auto& [n, articolo] : etichette) {
            // Checked inside the transaction, right before each deletion. One label that no longer
            // matches stops the whole command through the exception, instead of leaving part of
            // the selection deleted.
            if (!EsisteEtichetta(n, articolo))
                throw CDBException(
                    -1, QStringLiteral("ATTENZIONE!\n\nL'etichetta %1 non esiste più nella base dati.")
                            .arg(CodaEtichette::NumeroEtichetta(n)));
            database->ExecuteSQL(QStringLiteral("DELETE FROM ETICHETTA WHERE NUMERO = ?"), {qlonglong(n)});
        }
    });
    // A failure can mean that the rows on screen are out of date, so they are read again rather
    // than adjusted.
    if (!riuscito) {
        OnEventLoad();
        return;
    }
    // The list follows the stored numbers: each row moves down by the deleted numbers below it.
    QList<long> numeri;
    for (const auto& etichetta : etichette)
        numeri << etichetta.first;
    // After 2 and 5 are deleted, the row with 3 shows 2 and the row with 6 shows 4. numeri runs
    // downwards while righe keeps the order in which it was returned, so the two need not match
    // position by position.
    CodaEtichette::TogliRigheEliminate(m_List, righe, numeri, eColNumero);
    AggiornaContatoreEtichette();
}

void CDlgListaEtichette::OnEtichetteEliminaTutti() {
    if (CodaEtichette::EliminaTutte(this, GetDatabase(), m_List, QStringLiteral("ETICHETTA")))
        AggiornaContatoreEtichette();
}

void CDlgListaEtichette::OnEtichettaImportaDaDocumento() {
    QList<long> ids;
    if (CodaEtichette::ScegliDocumenti(this, GetDatabase(), m_nIdModulo, ids))
        ImportaDocumenti(ids);
}

// Kept apart from the choice of the documents, so it can be called with ids already known. The
// list is loaded again whatever the outcome.
bool CDlgListaEtichette::ImportaDocumenti(const QList<long>& documenti) {
    CWaitCursor wait;
    const bool riuscito = CodaEtichette::InTransazione(this, GetDatabase(), [&](CDatabase* database) {
        ImportaEtichette::DaDocumenti(this, database, documenti, ImportaEtichette::eArticoli, m_nIdModulo);
    });
    OnEventLoad();
    return riuscito;
}

// The result of the transaction is not needed here, since the list is loaded again in either case.
void CDlgListaEtichette::OnImportaetichetteImportagliarticolimodificati() {
    CWaitCursor wait;
    CodaEtichette::InTransazione(this, GetDatabase(),
                                 [](CDatabase* database) { ImportaEtichette::ArticoliModificati(database); });
    OnEventLoad();
}

void CDlgListaEtichette::OnImportaetichetteReimpostaarticolimodificati() {
    // "No" is the default button, so pressing Enter by habit does not reset the articles.
    if (AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nLo stato di modifica degli articoli verrà reimpostato.\n"
                                     "Questo vuol dire che gli <b>articoli</b> che attualmente risultano "
                                     "<b>modificati</b>\nassumeranno lo stato di <b>non modificati</b>.\n\n"
                                     "Si vuole procedere con l'operazione?"),
                      MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
        return;
    // Only ARTICOLO changes, not the queue, so the list is not loaded again. The success message
    // depends on the result of the transaction.
    if (CodaEtichette::InTransazione(this, GetDatabase(), [](CDatabase* database) {
            database->ExecuteSQL(
                QStringLiteral("UPDATE ARTICOLO SET F_MODIFICATO = 0 WHERE F_MODIFICATO = 1"));
        }))
        AfxMessageBox(QStringLiteral("Operazione terminata con successo!"), MB_ICONINFORMATION);
}

// As in a Win32 list view, 0 lets the editing start and 1 refuses it. The four columns here must
// agree with those that OnListEndLabelEdit can store.
int CDlgListaEtichette::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    switch (info.item.iSubItem) {
    case eColPrezzo:
    case eColQuantita:
    case eColSconto:
    case eColPrezzoImposto:
        return 0;
    default:
        return 1;
    }
}

int CDlgListaEtichette::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    // A null text means that the editing was cancelled. Returning 0 keeps the old cell text,
    // returning 1 accepts the new one.
    if (!info.item.pszText)
        return 0;
    const int row = info.item.iItem;
    const int column = info.item.iSubItem;
    // A column name cannot be bound as a parameter, so it is placed in the statement as text. It
    // comes only from these fixed names, never from what the user typed.
    const char* colonna = column == eColPrezzo          ? "PREZZO"
                          : column == eColSconto        ? "SCONTO"
                          : column == eColPrezzoImposto ? "PREZZO_IMPOSTO"
                          : column == eColQuantita      ? "QUANTITA"
                                                        : nullptr;
    if (!colonna)
        return 0;
    // The cell's editor hands the number read by the typed-number rule, in invariant text.
    Decimal valore;
    if (!CodaEtichette::LeggiValoreCella(this, *info.item.pszText, valore))
        return 0;
    const long numero = NumeroDiRiga(row);
    try {
        if (!EsisteEtichetta(numero, m_List.GetItemText(row, eColCodice))) {
            CodaEtichette::AvvisaEtichettaSparita(this);
            return 0;
        }
        if (column == eColQuantita) {
            const long nuova = static_cast<long>(valore.Integer());
            GetDatabase()->ExecuteSQL(QStringLiteral("UPDATE ETICHETTA SET QUANTITA = ? WHERE NUMERO = ?"),
                                      {qlonglong(nuova), qlonglong(numero)});
            // (while the queue is read, its end counts every row with this cell's new value)
            if (!m_List.IsReading()) {
                // The cell still holds the old text, because the new one is accepted only by the
                // return value. The difference is therefore enough: with a counter of 20 and a
                // cell going from 3 to 5, it becomes 20 + 5 - 3 = 22.
                m_lContatore += nuova - m_List.GetItemText(row, eColQuantita).toLong();
                MostraContatore();
            }
        } else {
            GetDatabase()->ExecuteSQL(
                QStringLiteral("UPDATE ETICHETTA SET %1 = ? WHERE NUMERO = ?").arg(QLatin1String(colonna)),
                {valore.ToStoredString(), qlonglong(numero)});
        }
    } catch (const CDBException& e) {
        // The 0 returned after the message leaves the old text in the cell, in line with the value
        // that was not stored.
        CMessageBoxUtility::AfxMessageBox(this, e);
        return 0;
    }
    return 1;
}

std::unique_ptr<CDC> CDlgListaEtichette::SelezionaStampante(CDorvoReportEx& report) {
    return report.SelectPrinter(false, 0, this);
}

bool CDlgListaEtichette::StampaDiretta(CDorvoReportEx& report, CDC* dc, bool usaMargini) {
    return report.PrintDirect(dc, usaMargini);
}

// m_lContatore covers the whole queue only once all rows have been read, so EnsureAllRows comes
// before the counter is used; if it returns false, nothing is printed.
void CDlgListaEtichette::OnEventPrint() {
    // The labels to print are counted over the whole queue.
    if (!m_List.EnsureAllRows())
        return;
    CodaEtichette::SStampaCoda coda;
    coda.categoria = QStringLiteral("etichette");
    coda.procedura = QStringLiteral("GENERA_STAMPA_ETICHETTA");
    coda.tabellaRun = QStringLiteral("STAMPA_ETICHETTA");
    coda.quantita = m_lContatore;
    coda.correggiOffset = true;
    // Both functions go through the virtual methods of this dialog, so an override takes effect
    // without changes to CodaEtichette::Stampa.
    coda.selezionaStampante = [this](CDorvoReportEx& report) { return SelezionaStampante(report); };
    coda.stampaDiretta = [this](CDorvoReportEx& report, CDC* dc, bool margini) {
        return StampaDiretta(report, dc, margini);
    };
    // The dialog closes only if Stampa returns true; otherwise it stays open with the queue in
    // view.
    if (CodaEtichette::Stampa(this, GetDatabase(), coda))
        EndDialog(IDOK);
}
