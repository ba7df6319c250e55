/*
 * Manages the queue of lot labels in ETICHETTA_LOTTO, with the quantity as the only value that can
 * be changed in the list. It follows the same steps as CDlgListaEtichette but does not derive from
 * it, so a change to a common step has to be made in both classes. The lot is one code on screen
 * and a year and a number in the table; CDomainLotto converts in both directions. Additions and
 * imports load the list again, a successful deletion adjusts the rows in place, and m_lContatore
 * carries the sum of the copies to the print run.
 */
#include "warehouse/articles/CDlgListaEtichetteLotti.h"

#include "controls/CListReadRow.h"
#include "dblib/CODBCRecordset.h"
#include "dblib/Decimal.h"
#include "framework/application/CIconTable.h"
#include "framework/application/CStringTable.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDC.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "platform/widgets/CWaitCursor.h"
#include "reporting/CDorvoReportEx.h"
#include "data/warehouse/CDomainLotto.h"
#include "warehouse/articles/ImportaEtichette.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <algorithm>

IMPLEMENT_DYNCREATE(CDlgListaEtichetteLotti, CDorvoListEditableDialog)

CDlgListaEtichetteLotti::CDlgListaEtichetteLotti(QWidget* parent, CDatabase* database, int idModulo)
    : CDorvoListEditableDialog(QStringLiteral("etichetta/etichette/una"), parent, database),
      m_nIdModulo(idModulo < 0 ? 4 : idModulo) {
    // A negative idModulo has already been replaced by 4 in the initialiser: -1 gives 4, while 0
    // and 7 are kept as they are.
    setWindowTitle(QStringLiteral("etichetta/etichette/una"));
    SetOperation(eOperationList);
    // The delete menu also offers to empty the queue, which needs no selected row, so the commands
    // stay enabled without one.
    SetCommandsNeedRow(false);
    m_bMouseGestures = false;
    // Sets the button and the counter field used from here on, so it must precede the connect.
    CodaEtichette::CostruisciFinestra(this, m_List, m_btnImporta, m_editContatore);
    connect(m_btnImporta, &QPushButton::clicked, this, [this] {
        QMenu menu(QStringLiteral("Importa etichette"), this);
        QAction* documento = menu.addAction(QStringLiteral("Importa gli articoli da &documento"));
        // The button looks pressed while exec waits for the menu to close. A menu closed without a
        // choice returns null, and nothing is imported.
        m_btnImporta->setDown(true);
        QAction* scelta = menu.exec(m_btnImporta->mapToGlobal(QPoint(0, m_btnImporta->height())));
        m_btnImporta->setDown(false);
        if (scelta == documento)
            OnEtichettaImportaDaDocumento();
    });
    resize(760, 520);
}

CDlgListaEtichetteLotti::~CDlgListaEtichetteLotti() = default;

void CDlgListaEtichetteLotti::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(m_List, eColNumero, QStringLiteral("N° etichetta"), 100,
                                          LVCFMT_LEFT, T::eInteger);
    CDorvoListWindowSupport::InsertColumn(m_List, eColCodice, QStringLiteral("Codice"), 100, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, eColDescrizione, QStringLiteral("Descrizione"), 220,
                                          LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, eColLotto, QStringLiteral("Lotto"), 100, LVCFMT_RIGHT,
                                          T::eText);
    // The only column declared with an edit type; OnListBeginLabelEdit and OnListEndLabelEdit
    // accept this same one.
    CDorvoListWindowSupport::InsertColumn(m_List, eColQuantita, QStringLiteral("Quantità"), 60, LVCFMT_RIGHT,
                                          T::eInteger, T::eEditText, 0);
}

void CDlgListaEtichetteLotti::OnEventPreLoad() {
    m_btnImporta->setIcon(CIconTable::GetIcon(11363));
    // Labels of this queue are changed only in the quantity cell and no form is opened for them
    // here, so both buttons are switched off. Either pointer may be null, hence the check.
    for (QAbstractButton* button : {m_btnUpdate, m_btnView})
        if (button)
            button->setEnabled(false);
}

// The values are picked by position, so the SELECT in OnEventLoad and the indexes used here must
// change together. With insert, row becomes the index returned by InsertItem, and the other cells
// are written there.
void CDlgListaEtichetteLotti::MostraEtichetta(int row, const CListReadRow& riga, bool insert) {
    // NUMERO, ID_ARTICOLO, DESCRIZIONE, QUANTITA, LOTTO_ANNO, LOTTO_NUMERO, INFO6
    const long numero = long(riga.number(0));
    if (insert)
        row = m_List.InsertItem(row, CodaEtichette::NumeroEtichetta(numero));
    else
        m_List.SetItemText(row, eColNumero, CodaEtichette::NumeroEtichetta(numero));
    // INFO6 is kept as item data of the first column; a text that is not a number becomes 0.
    m_List.SetItemData(row, eColNumero, static_cast<DWORD>(riga.text(6).toLong()));
    m_List.SetItemText(row, eColCodice, riga.text(1));
    m_List.SetItemText(row, eColDescrizione, riga.text(2));
    // Year and number are joined into a single code. EsisteEtichetta takes this text apart again,
    // so the cell must keep a form that CDomainLotto can read back.
    m_List.SetItemText(row, eColLotto,
                       CDomainLotto::GetCodiceLotto(long(riga.number(4)), long(riga.number(5))));
    m_List.SetItemText(row, eColQuantita, QString::number(riga.number(3)));
}

// Each row is appended at the current row count, which preserves the order by NUMERO. The last
// function recounts the copies from the cells once the rows are there.
void CDlgListaEtichetteLotti::OnEventLoad() {
    CodaEtichette::RicaricaLista(
        this, GetDatabase(), m_List, eColNumero,
        QStringLiteral("SELECT NUMERO, ID_ARTICOLO, DESCRIZIONE, QUANTITA, LOTTO_ANNO, LOTTO_NUMERO, INFO6 "
                       "FROM ETICHETTA_LOTTO ORDER BY NUMERO"),
        [this](const CListReadRow& riga) { MostraEtichetta(m_List.GetItemCount(), riga, true); },
        [this] { AggiornaContatoreEtichette(); });
}

long CDlgListaEtichetteLotti::NumeroDiRiga(int row) const {
    return m_List.GetItemText(row, eColNumero).toLong();
}

// Takes what identifies the label from the cells of the row. Article and lot are compared along
// with the number because numbers shift after a deletion: a row still showing 3 could otherwise be
// taken for the label that was 4 before.
bool CDlgListaEtichetteLotti::EsisteEtichetta(int row) {
    const QString lotto = m_List.GetItemText(row, eColLotto);
    CODBCRecordset set(GetDatabase());
    set.setFilterParams({qlonglong(NumeroDiRiga(row)), m_List.GetItemText(row, eColCodice),
                         qlonglong(CDomainLotto::GetAnnoFromCodice(lotto)),
                         qlonglong(CDomainLotto::GetNumeroFromCodice(lotto))});
    set.Open("SELECT COUNT(*) AS N FROM ETICHETTA_LOTTO WHERE NUMERO = ? AND ID_ARTICOLO = ? AND LOTTO_ANNO "
             "= ? AND "
             "LOTTO_NUMERO = ?",
             CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    // The count comes back as a row even when it is 0, so the value of N is what answers, and only
    // exactly 1 counts as found.
    const bool esiste = !set.IsEOF() && set.GetLong("N") == 1;
    set.Close();
    return esiste;
}

// Full recount, used after loading and after deletions. A change of one quantity cell only adds
// the difference.
void CDlgListaEtichetteLotti::AggiornaContatoreEtichette() {
    m_lContatore = CodaEtichette::SommaQuantita(m_List, eColQuantita);
    MostraContatore();
}

void CDlgListaEtichetteLotti::MostraContatore() {
    m_editContatore->setText(QString::number(m_lContatore));
}

void CDlgListaEtichetteLotti::OnEventNew() {
    // The choice of lots is a function reached through a pointer; if there is none, the user gets
    // a message and the queue stays untouched.
    const CodaEtichette::SceltaLotti* scelta = CodaEtichette::GetSceltaLotti();
    if (!scelta) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return;
    }
    QList<CodaEtichette::SLottoScelto> lotti;
    // A false result and an empty choice both end here, before any transaction or reload.
    if (!(*scelta)(this, GetDatabase(), lotti) || lotti.isEmpty())
        return;
    InserisciLotti(lotti);
}

bool CDlgListaEtichetteLotti::InserisciLotti(const QList<CodaEtichette::SLottoScelto>& lotti) {
    CWaitCursor wait;
    const QString societa = CodaEtichette::Societa();
    const bool riuscito = CodaEtichette::InTransazione(this, GetDatabase(), [&](CDatabase* database) {
        // Read once inside the transaction and counted up only by an insert. Starting from 5, with
        // three lots of which the second has no lot code, the labels get 5 and 6 and the numbering
        // has no gap.
        long prossimo = CodaEtichette::ProssimoNumero(database, QStringLiteral("ETICHETTA_LOTTO"));
        for (const CodaEtichette::SLottoScelto& lotto : lotti) {
            if (lotto.codiceLotto.isEmpty() || lotto.codiceArticolo.isEmpty())
                continue;
            // Each label starts with one copy, the literal 1 among the marks. The lot code is
            // split because the table stores its year and number in separate columns.
            database->ExecuteSQL(
                QStringLiteral("INSERT INTO ETICHETTA_LOTTO (NUMERO, ID_ARTICOLO, DESCRIZIONE, "
                               "QUANTITA, LOTTO_ANNO, LOTTO_NUMERO, INFO6) "
                               "VALUES (?, ?, ?, 1, ?, ?, ?)"),
                {qlonglong(prossimo++), lotto.codiceArticolo, lotto.descrizioneArticolo,
                 qlonglong(CDomainLotto::GetAnnoFromCodice(lotto.codiceLotto)),
                 qlonglong(CDomainLotto::GetNumeroFromCodice(lotto.codiceLotto)), societa});
        }
    });
    // Also runs when the transaction failed, so the list matches the table in both cases.
    OnEventLoad();
    return riuscito;
}

void CDlgListaEtichetteLotti::OnEventDelete() {
    // Without a delete button the menu is placed at the list itself.
    QWidget* anchor = m_btnDelete ? static_cast<QWidget*>(m_btnDelete) : static_cast<QWidget*>(&m_List);
    switch (CodaEtichette::MenuElimina(this, anchor, false)) {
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

void CDlgListaEtichetteLotti::OnEtichettaEliminaSelezionata() {
    QList<int> righe = CodaEtichette::RigheDaEliminare(this, m_List);
    if (righe.isEmpty())
        return;
    // Highest number first: each number still names its label when its turn comes.
    std::sort(righe.begin(), righe.end(), [this](int a, int b) { return NumeroDiRiga(a) > NumeroDiRiga(b); });
    // Filled after the sort, so numeri and righe correspond position by position, both from the
    // highest number down.
    QList<long> numeri;
    for (int row : righe)
        numeri << NumeroDiRiga(row);
    CWaitCursor wait;
    const bool riuscito = CodaEtichette::InTransazione(this, GetDatabase(), [&](CDatabase* database) {
        // The rows are identified by index and their cells are read during the loop, so the list
        // must not change before the transaction ends. With 3 and 7 chosen, 7 is deleted first and
        // 3 is still correct when its turn comes.
        for (int row : righe) {
            // A row that no longer matches its label raises an exception, which ends the whole
            // deletion instead of skipping that one label.
            if (!EsisteEtichetta(row))
                throw CDBException(
                    -1, QStringLiteral("ATTENZIONE!\n\nL'etichetta %1 non esiste più nella base dati.")
                            .arg(CodaEtichette::NumeroEtichetta(NumeroDiRiga(row))));
            database->ExecuteSQL(QStringLiteral("DELETE FROM ETICHETTA_LOTTO WHERE NUMERO = ?"),
                                 {qlonglong(NumeroDiRiga(row))});
        }
    });
    // The rows may be out of date after a failure, so they are loaded again and not adjusted.
    if (!riuscito) {
        OnEventLoad();
        return;
    }
    // Reached only after the deletion succeeded; the remaining rows take the numbers now stored.
    // After 3 and 7 are deleted, the row with 5 shows 4 and the row with 9 shows 7.
    CodaEtichette::TogliRigheEliminate(m_List, righe, numeri, eColNumero);
    AggiornaContatoreEtichette();
}

void CDlgListaEtichetteLotti::OnEtichetteEliminaTutti() {
    if (CodaEtichette::EliminaTutte(this, GetDatabase(), m_List, QStringLiteral("ETICHETTA_LOTTO")))
        AggiornaContatoreEtichette();
}

void CDlgListaEtichetteLotti::OnEtichettaImportaDaDocumento() {
    QList<long> ids;
    if (CodaEtichette::ScegliDocumenti(this, GetDatabase(), m_nIdModulo, ids))
        ImportaDocumenti(ids);
}

bool CDlgListaEtichetteLotti::ImportaDocumenti(const QList<long>& documenti) {
    CWaitCursor wait;
    const bool riuscito = CodaEtichette::InTransazione(this, GetDatabase(), [&](CDatabase* database) {
        // eLotti is what sets this import apart from that of the article queue, which passes
        // eArticoli.
        ImportaEtichette::DaDocumenti(this, database, documenti, ImportaEtichette::eLotti, m_nIdModulo);
    });
    OnEventLoad();
    return riuscito;
}

// 0 lets the editing start, 1 refuses it, as in a Win32 list view.
int CDlgListaEtichetteLotti::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    return info.item.iSubItem == eColQuantita ? 0 : 1;
}

int CDlgListaEtichetteLotti::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    // A null text means a cancelled edit. The column is tested again so that no other cell can end
    // up in QUANTITA.
    if (!info.item.pszText || info.item.iSubItem != eColQuantita)
        return 0;
    const int row = info.item.iItem;
    Decimal valore;
    if (!CodaEtichette::LeggiValoreCella(this, *info.item.pszText, valore))
        return 0;
    try {
        // The label may have been deleted or renumbered since the list was loaded; the update
        // below selects by number alone, so this check has to come first.
        if (!EsisteEtichetta(row)) {
            CodaEtichette::AvvisaEtichettaSparita(this);
            return 0;
        }
        const long nuova = static_cast<long>(valore.Fixed());
        GetDatabase()->ExecuteSQL(QStringLiteral("UPDATE ETICHETTA_LOTTO SET QUANTITA = ? WHERE NUMERO = ?"),
                                  {qlonglong(nuova), qlonglong(NumeroDiRiga(row))});
        // (while the queue is read, its end counts every row with this cell's new value)
        if (!m_List.IsReading()) {
            // The cell keeps its old text until this method returns 1, so the old quantity can
            // still be read. With a counter of 12 and a cell going from 4 to 1, the result is 12 +
            // 1 - 4 = 9.
            m_lContatore += nuova - m_List.GetItemText(row, eColQuantita).toLong();
            MostraContatore();
        }
    } catch (const CDBException& e) {
        // Nothing was stored, so the 0 that follows keeps the old quantity in the cell.
        CMessageBoxUtility::AfxMessageBox(this, e);
        return 0;
    }
    return 1;
}

std::unique_ptr<CDC> CDlgListaEtichetteLotti::SelezionaStampante(CDorvoReportEx& report) {
    return report.SelectPrinter(false, 0, this);
}

bool CDlgListaEtichetteLotti::StampaDiretta(CDorvoReportEx& report, CDC* dc, bool usaMargini) {
    return report.PrintDirect(dc, usaMargini);
}

void CDlgListaEtichetteLotti::OnEventPrint() {
    // The labels to print are counted over the whole queue.
    if (!m_List.EnsureAllRows())
        return;
    // Filled after all rows have been read, because coda.quantita takes the counter as it stands
    // at this moment.
    CodaEtichette::SStampaCoda coda;
    coda.categoria = QStringLiteral("etichette_lotto");
    coda.procedura = QStringLiteral("GENERA_STAMPA_ETICHETTA_LOTTO");
    coda.tabellaRun = QStringLiteral("STAMPA_ETICHETTA_LOTTO");
    coda.quantita = m_lContatore;
    coda.correggiOffset = false;
    // The printing steps are passed as functions that call this dialog's own methods, so
    // CodaEtichette::Stampa needs no knowledge of the class.
    coda.selezionaStampante = [this](CDorvoReportEx& report) { return SelezionaStampante(report); };
    coda.stampaDiretta = [this](CDorvoReportEx& report, CDC* dc, bool margini) {
        return StampaDiretta(report, dc, margini);
    };
    // Only a true result closes the dialog; otherwise the user stays in the list.
    if (CodaEtichette::Stampa(this, GetDatabase(), coda))
        EndDialog(IDOK);
}
