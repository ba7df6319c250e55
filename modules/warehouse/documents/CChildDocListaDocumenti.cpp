/*
 * Keeps the list of documents associated with the current one and carries out the commands on it.
 * Associating runs in a fixed order: partner check, choice of documents, sorting, options, causal
 * proposal, extra discount, then one load and association for each chosen id. The edited document
 * and the preview's document are separate objects, so browsing the list does not touch what is
 * being edited. Rows carry the document id as item data, and the preview, the show command and the
 * dissociation read it from there. Cart and footer are refreshed once, after the whole batch.
 */
#include "warehouse/documents/CChildDocListaDocumenti.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CSqlStatement.h"
#include "platform/COleDateTime.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CDomainDocumentoAssociato.h"
#include "warehouse/documents/CChildDlgCarrello.h"
#include "warehouse/documents/CChildDocFondo.h"
#include "warehouse/documents/CDlgDettaglioDocumentiAssociati.h"
#include "warehouse/documents/CDlgDocumentoBase.h"
#include "warehouse/documents/CDocumentWindowRegistry.h"
#include "warehouse/documents/CProcessMagazzino.h"
#include "warehouse/pricing/CProcessRicalcolaPrezziDocumento.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>
#include <vector>

IMPLEMENT_DYNAMIC(CChildDocListaDocumenti, CDorvoChildDialog)

namespace {

// The chosen documents in their own order (date, then year, series and number), whatever order
// the list showed them in; a key no longer stored keeps its place after them (its load is told).
QList<long> inOrdineDiDocumento(CDatabase* database, const QList<long>& ids) {
    // The fields stand in the order of comparison used by the sort; id comes last and separates
    // documents that are equal in all the rest.
    struct Chiave {
        QString data;
        qlonglong anno;
        QString serie;
        qlonglong numero;
        long id;
    };
    std::vector<Chiave> trovati;
    // Ids go to the database in blocks, so the number of markers in one statement stays bounded:
    // 1200 ids make three queries of 500, 500 and 200.
    constexpr int kPerVolta = 500;
    for (qsizetype da = 0; da < ids.size(); da += kPerVolta) {
        QVariantList valori;
        for (long id : ids.mid(da, kPerVolta))
            valori << qlonglong(id);
        // Nulls are replaced in the query so every key is comparable: a document without a date
        // gets an empty text and sorts before the dated ones, and a missing year or number counts
        // as 0. The date is compared as the text the database casts it to. A database error is not
        // caught here; OnAggiungi catches it.
        const QVector<QVariantList> righe = CSqlStatement::Rows(
            database,
            QStringLiteral("SELECT ID, COALESCE(CAST(DATA_DOCUMENTO AS VARCHAR(30)), ''), COALESCE(ANNO, 0), "
                           "COALESCE(SERIE, ''), COALESCE(NUMERO, 0) FROM DOCUMENTO WHERE ID IN (%1)")
                .arg(CSqlStatement::Markers(int(valori.size()))),
            valori);
        // The series is trimmed, so padding blanks do not separate documents of the same series.
        for (const QVariantList& r : righe)
            trovati.push_back({r.value(1).toString(), r.value(2).toLongLong(),
                               r.value(3).toString().trimmed(), r.value(4).toLongLong(),
                               long(r.value(0).toLongLong())});
    }
    // The sort runs over the rows of all blocks together, because each query returns its own rows
    // in no promised order.
    std::stable_sort(trovati.begin(), trovati.end(), [](const Chiave& a, const Chiave& b) {
        return std::tie(a.data, a.anno, a.serie, a.numero, a.id) <
               std::tie(b.data, b.anno, b.serie, b.numero, b.id);
    });
    QList<long> ordinati;
    // An id given twice in different blocks comes back as two rows; only the first is kept. With
    // ids 7, 3, 7 the result holds 3 and 7 once each.
    for (const Chiave& c : trovati)
        if (!ordinati.contains(c.id))
            ordinati << c.id;
    // Whatever the query did not return is added at the end in the order given, so no chosen id is
    // lost and OnAggiungi can report the failed load.
    for (long id : ids)
        if (!ordinati.contains(id))
            ordinati << id;
    return ordinati;
}

} // namespace

// Builds the buttons and the list only. The preview cart needs the module code, which the owner
// sets after construction, so it is left to OnEventPreLoad.
CChildDocListaDocumenti::CChildDocListaDocumenti(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database) {
    m_btnAggiungi = new QPushButton(QStringLiteral("Aggiungi"), this);
    CDialogItem::SetID(m_btnAggiungi, 8946);
    m_btnMostra = new QPushButton(QStringLiteral("Mostra"), this);
    CDialogItem::SetID(m_btnMostra, 8948);
    m_btnElimina = new QPushButton(QStringLiteral("Elimina"), this);
    CDialogItem::SetID(m_btnElimina, 8947);
    m_List = new CDorvoListCtrl(this);
    CDialogItem::SetID(m_List, 8945);
    m_List->SetOwner(this);
    // The selection model's signal and OnListItemChanged both lead to AggiornaAnteprima. A change
    // reported twice costs nothing, as the second call finds the same id and returns.
    connect(m_List->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { AggiornaAnteprima(); });
    // Keeps at least seven row heights for the list, which shares the page with the preview below
    // it.
    m_List->setMinimumHeight(m_List->GetRowHeight() * 7);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(m_btnAggiungi);
    pulsanti->addWidget(m_btnMostra);
    pulsanti->addWidget(m_btnElimina);
    pulsanti->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(pulsanti);
    layout->addWidget(m_List, 1);
    connect(m_btnAggiungi, &QPushButton::clicked, this, [this] { OnAggiungi(); });
    connect(m_btnMostra, &QPushButton::clicked, this, [this] { OnMostra(); });
    connect(m_btnElimina, &QPushButton::clicked, this, [this] { OnElimina(); });
}

// The preview cart was created on the preview document, so it goes first and the document is
// released after it. Resetting it here also takes it out of this widget's children before Qt
// deletes them.
CChildDocListaDocumenti::~CChildDocListaDocumenti() {
    m_pCarrelloAnteprima.reset();
    CProcessMagazzino::ReleaseDocumento(m_pDocumentoAnteprima);
}

// Runs after the owner has set the module code, since both the preview document and its cart are
// requested for that module. If either cannot be had, the page still works, only without a
// preview.
bool CChildDocListaDocumenti::OnEventPreLoad() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_List, 0, QStringLiteral("Numero"), 60, LVCFMT_RIGHT, T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, 1, QStringLiteral("Data doc"), 80, LVCFMT_CENTER,
                                          T::eDate);
    CDorvoListWindowSupport::InsertColumn(*m_List, 2, QStringLiteral("Causale"), 250, LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, 3, QStringLiteral("Totale"), 150, LVCFMT_RIGHT, T::eText);
    m_pDocumentoAnteprima = CProcessMagazzino::GetDocumento(GetDatabase(), m_nIdModulo);
    if (m_pDocumentoAnteprima) {
        m_pCarrelloAnteprima.reset(
            CProcessMagazzino::GetChildCarrello(this, GetDatabase(), m_pDocumentoAnteprima, m_nIdModulo));
        if (m_pCarrelloAnteprima) {
            // Operation and list state are set before Create, so the cart is already in view mode
            // when it is built.
            m_pCarrelloAnteprima->SetOperation(eOperationView);
            m_pCarrelloAnteprima->SetSaveListState(false);
            m_pCarrelloAnteprima->Create(this);
            // The cast holds because the constructor installs a QVBoxLayout. The stretch of 1
            // equals that of the list, so the two share the spare height.
            static_cast<QVBoxLayout*>(layout())->addWidget(m_pCarrelloAnteprima.get(), 1);
        }
    }
    return true;
}

// Rebuilds the rows from the document's list and can be called again, because it empties the
// control first. Without a document the list stays empty.
bool CChildDocListaDocumenti::OnEventLoad() {
    m_List->DeleteAllItems();
    if (!m_pDocumento)
        return true;
    const CDomainListaDocumentiAssociati& lista = m_pDocumento->Get_LISTA_DOCUMENTI_ASSOCIATI();
    for (int i = 0; i < lista.GetSize(); ++i)
        AggiungiRiga(lista.GetAt(i), true);
    return true;
}

// Adds one row, at the end when append is true and at the top otherwise. The index returned by the
// insertion is used for the other columns, as the row's place depends on that choice.
void CChildDocListaDocumenti::AggiungiRiga(const CDomainDocumentoAssociato& documento, bool append) {
    const int row = m_List->InsertItem(append ? m_List->GetItemCount() : 0, documento.Get_SERIE_E_NUMERO());
    COleDateTime data;
    documento.Get_DATA_DOCUMENTO(data);
    // The date is written with leading zeros, so 5 March 2024 shows as 05/03/2024; a date that is
    // not valid leaves the cell empty.
    m_List->SetItemText(row, 1,
                        data.GetStatus() == COleDateTime::valid
                            ? QStringLiteral("%1/%2/%3")
                                  .arg(data.GetDay(), 2, 10, QLatin1Char('0'))
                                  .arg(data.GetMonth(), 2, 10, QLatin1Char('0'))
                                  .arg(data.GetYear(), 4, 10, QLatin1Char('0'))
                            : QString());
    m_List->SetItemText(row, 2, documento.Get_CAUSALE_DESCRIZIONE());
    // The total is rounded to the precision of the associated document itself, so rows may show
    // different numbers of decimals.
    m_List->SetItemText(
        row, 3,
        documento.Get_TOTALE().ToRoundedString(documento.Get_PRECISIONE_TOTALI(), LOCALE_USER_DEFAULT, true));
    // This id is the only link from a row back to its document; a row without it could be neither
    // previewed, shown nor dissociated.
    m_List->SetItemData(row, 0, DWORD(documento.Get_ID()));
}

// Gives the first selected row, or -1 when there is none. With several rows selected, the preview
// and OnMostra therefore work on the topmost one.
int CChildDocListaDocumenti::RigaSelezionata() const {
    return m_List->GetNextItem(-1, LVNI_SELECTED);
}

void CChildDocListaDocumenti::OnListItemChanged(CDorvoListCtrl*, const NMLISTVIEW&) {
    AggiornaAnteprima();
}

// The preview shows the selected document's lines, none when no row is selected.
void CChildDocListaDocumenti::AggiornaAnteprima() {
    // Selection changes can arrive before OnEventPreLoad has made the preview, or when it could
    // not be made.
    if (!m_pDocumentoAnteprima || !m_pCarrelloAnteprima)
        return;
    const int row = RigaSelezionata();
    const long id = row >= 0 ? long(m_List->GetItemData(row, 0)) : -1;
    // The id on show is remembered, -1 standing for none. Selecting document 42 loads it, a second
    // notice for 42 stops here, and clearing the selection gives -1, which empties the lines.
    if (id == m_lIdAnteprima)
        return;
    m_lIdAnteprima = id;
    if (id > 0) {
        m_pDocumentoAnteprima->Set_ID(id);
        m_pDocumentoAnteprima->DB_Load();
    } else {
        // Nothing is loaded in this case, so the lines of the document shown before have to be
        // removed by hand.
        m_pDocumentoAnteprima->Ref_DETTAGLIO()->RemoveAll();
    }
    m_pCarrelloAnteprima->FromDomainToDialog();
}

// Works on the selection and ignores the row and column passed in, so a double click with no row
// selected does nothing.
void CChildDocListaDocumenti::OnListDblClick(CDorvoListCtrl*, int, int) {
    OnMostra();
}

void CChildDocListaDocumenti::OnMostra() {
    const int row = RigaSelezionata();
    if (row < 0)
        return;
    // The viewing window is reached through the registry, so this page does not depend on its
    // class. A null creator means none is registered, and the user is told.
    const CDocumentWindowRegistry::ProcessCreator* process =
        CDocumentWindowRegistry::GetProcess(CDocumentWindowRegistry::eProcessoVisualizza);
    if (!process) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return;
    }
    CDocumentWindowRegistry::SProcessoCall call;
    call.parent = this;
    call.database = GetDatabase();
    call.moduleCode = m_nIdModulo;
    call.idDocumento = long(m_List->GetItemData(row, 0));
    (*process)(call);
}

// Handles all the selected rows with one question.
void CChildDocListaDocumenti::OnElimina() {
    if (RigaSelezionata() < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un elemento dalla lista"), MB_ICONEXCLAMATION);
        return;
    }
    if (AfxMessageBox(QStringLiteral("Disassociare i documenti selezionati?"),
                      MB_ICONINFORMATION | MB_YESNO) != IDYES)
        return;
    // The first selected row is looked up again after each deletion because the rows below move
    // up: with rows 2 and 4 selected, 2 goes first and the other is then found at 3. Each pass
    // deletes the row it found, so the loop ends.
    for (int row = RigaSelezionata(); row >= 0; row = RigaSelezionata()) {
        // A document missing from the list is reported, but its row is removed all the same;
        // otherwise the loop would find it again without end.
        if (m_pDocumento->DisassociaDocumento(long(m_List->GetItemData(row, 0))) < 0)
            AfxMessageBox(QStringLiteral("Documento da disassociare non trovato"), MB_ICONEXCLAMATION);
        m_List->DeleteItem(row);
    }
}

// Up to the options dialog, every early return leaves the document as it was. After it, a failure
// on one document skips that document and the others go on.
void CChildDocListaDocumenti::OnAggiungi() {
    if (!m_pDocumento)
        return;
    CDomainDocumento& d = *m_pDocumento;
    const CDomainCausaleMagazzino& causale = d.Get_CAUSALE();
    // The partner must come first when the causal requires one, because it is also the filter
    // handed to the document chooser below.
    if (causale.WantClienteObbligatorio() && d.Get_CLI_FAT_ID() <= 0) {
        AfxMessageBox(QStringLiteral("Prima di associare un documento, inserire un cliente."),
                      MB_ICONEXCLAMATION);
        return;
    }
    if (causale.WantFornitoreObbligatorio() && d.Get_FORN_ID() <= 0) {
        AfxMessageBox(QStringLiteral("Prima di associare un documento, inserire un fornitore."),
                      MB_ICONEXCLAMATION);
        return;
    }
    const CDocumentWindowRegistry::DocumentChooser* scelta = CDocumentWindowRegistry::GetDocumentChooser();
    if (!scelta) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return;
    }
    CDocumentWindowRegistry::SSceltaDocumenti call;
    call.parent = this;
    call.database = GetDatabase();
    call.moduleCode = m_nIdModulo;
    call.idSocieta = d.Get_ID_SOCIETA();
    if (m_nIdModulo == 20 || m_nIdModulo == 21)
        call.postazione = d.Get_POSTAZIONE();
    // If the causal wants both partners and both are set, the customer replaces the supplier,
    // since its test comes second.
    if (causale.WantFornitore() && d.Get_FORN_ID() > 0)
        call.idAzienda = d.Get_FORN_ID();
    if (causale.WantCliente() && d.Get_CLI_FAT_ID() > 0)
        call.idAzienda = d.Get_CLI_FAT_ID();
    QList<long> ids;
    if (!(*scelta)(call, ids) || ids.isEmpty())
        return;
    // Sorting comes before the options dialog and the association, so both see the documents in
    // the same order. An error here ends the command with nothing changed.
    try {
        ids = inOrdineDiDocumento(GetDatabase(), ids);
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return;
    }

    CDlgDettaglioDocumentiAssociati dettaglio(this, GetDatabase());
    dettaglio.SetIdDocumenti(ids);
    if (dettaglio.DoModal() != IDOK)
        return;
    // An error while looking for the causal is told but does not stop the association, as the
    // proposal is only a convenience.
    try {
        ProponiFatturaDifferita(ids);
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    if (dettaglio.GetImportaScontoExtra() && m_pFondo) {
        // A discount still at zero is replaced without asking. Otherwise the user must confirm,
        // and No is the default button, so pressing Enter keeps the present value.
        if (d.Get_SCONTO_EXTRA() == Decimal(0) ||
            AfxMessageBox(QStringLiteral(
                              "ATTENZIONE!\n\nSi è scelto d'importare lo sconto extra,\nma tale valore è già "
                              "stato impostato per il documento corrente.\n\nSi vuole soprascrivere il "
                              "campo sconto extra con il nuovo valore?"),
                          MB_ICONEXCLAMATION | MB_YESNO | MB_DEFBUTTON2) == IDYES)
            m_pFondo->SetScontoExtra(dettaglio.GetScontoExtra());
    }
    // What the user typed in the cart goes into the document before lines are added to it. The
    // refresh at the end redraws the cart from the document, so edits not carried over here would
    // be lost.
    if (m_pCarrello)
        m_pCarrello->FromDialogToDomain();
    // One working document serves the whole batch and is loaded anew for each id.
    CDomainDocumento* lavoro = CProcessMagazzino::GetDocumento(GetDatabase(), m_nIdModulo);
    if (!lavoro) {
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nImpossibile allocare il documento.\nDocumento ignorato.\n"),
            MB_ICONEXCLAMATION);
        return;
    }
    int associati = 0;
    try {
        for (long id : ids) {
            lavoro->Set_ID(id);
            if (!lavoro->DB_Load()) {
                AfxMessageBox(QStringLiteral(
                                  "ATTENZIONE!\n\nImpossibile caricare il documento.\nDocumento ignorato.\n"),
                              MB_ICONEXCLAMATION);
                continue;
            }
            // Prices are recalculated on the working document before it is associated. If that
            // fails the document is left out altogether, rather than brought in with old prices.
            if (dettaglio.GetRicalcolaPrezzi()) {
                CProcessRicalcolaPrezziDocumento prezzi(this, GetDatabase(), lavoro);
                if (!prezzi.Run()) {
                    AfxMessageBox(
                        QStringLiteral("ATTENZIONE!\n\nImpossibile aggiornare i prezzi del documento:\n "
                                       "%1.\nDocumento ignorato.\n")
                            .arg(lavoro->Get_SERIE_E_NUMERO()),
                        MB_ICONEXCLAMATION);
                    continue;
                }
            }
            // A negative index means the document is already in the list, so choosing it twice
            // adds neither a second association nor a second row.
            const int indice = d.AssociaDocumento(*lavoro, dettaglio.GetDettaglio() == 1,
                                                  dettaglio.GetRaggruppa(), dettaglio.GetRiferimenti());
            if (indice < 0) {
                AfxMessageBox(
                    QStringLiteral("Il documento \n\n\t") + lavoro->Get_SERIE_E_NUMERO() +
                        QStringLiteral("\n\nè già associato al documento corrente e non sarà associato "
                                       "una seconda volta."),
                    MB_ICONEXCLAMATION);
                continue;
            }
            ++associati;
            const CDomainListaDocumentiAssociati& lista = d.Get_LISTA_DOCUMENTI_ASSOCIATI();
            // The row is built from the last entry of the list, which relies on AssociaDocumento
            // adding at the end.
            AggiungiRiga(lista.GetAt(lista.GetSize() - 1), true);
        }
        // Told once for the batch, and only if at least one document came in.
        if (dettaglio.GetRicalcolaPrezzi() && associati > 0)
            AfxMessageBox(
                QStringLiteral("ATTENZIONE!!\nI prezzi degli articoli presenti nei documenti importati\nsono "
                               "stati aggiornati al valore corrente dei listini applicati."),
                MB_ICONINFORMATION);
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    // Reached after a database error too, because the catch above does not return. Documents
    // associated before the error stay, and the refresh below shows them.
    CProcessMagazzino::ReleaseDocumento(lavoro);
    if (m_pCarrello)
        m_pCarrello->FromDomainToDialog();
    if (m_pFondo && m_pFondo->parentWidget())
        m_pFondo->AggiornaTotali();
}

// The proposal is made for a new document of a causal that unloads quantity, in a window whose
// causal may still be chosen, when a chosen document's causal unloaded its goods already and
// the deferred invoice (same partner and value as the current causal, no quantity) is among
// the causals the window offers. It is asked once per window, whatever the answer.
void CChildDocListaDocumenti::ProponiFatturaDifferita(const QList<long>& ids) {
    // The flag stops a second question; the other tests below leave it unset, so a later
    // association in the same window can still lead to the proposal.
    if (m_bFatturaDifferitaProposta || !m_pDocumento || ids.isEmpty())
        return;
    CDlgDocumentoBase* finestra = nullptr;
    // Climbs through the parents because the pane may sit at any depth inside the document window.
    // Outside such a window nothing is proposed.
    for (QWidget* w = parentWidget(); w && !finestra; w = w->parentWidget())
        finestra = qobject_cast<CDlgDocumentoBase*>(w);
    if (!finestra || !finestra->m_comboCausale || !finestra->m_comboCausale->isEnabled())
        return;
    const EDorvoWindowOperation operation = finestra->GetOperation();
    if (operation != eOperationInsert && operation != eOperationNew)
        return;
    const CDomainCausaleMagazzino& causale = m_pDocumento->Get_CAUSALE();
    if (!causale.IsScaricoQuantita())
        return;

    // Marker and value are added together so they stay in step: three ids give IN (?,?,?) and
    // three values.
    QStringList segni;
    QVariantList valori;
    for (long id : ids) {
        segni << QStringLiteral("?");
        valori << qlonglong(id);
    }
    const QVector<QVariantList> scaricati = CSqlStatement::Rows(
        GetDatabase(),
        QStringLiteral("SELECT COUNT(*) FROM DOCUMENTO D JOIN CAUSALE C ON C.ID = D.ID_CAUSALE "
                       "WHERE C.F_QUANTITA = -1 AND D.ID IN (%1)")
            .arg(segni.join(QLatin1Char(','))),
        valori);
    // One document that unloaded its goods is enough; if none did, the current causal has to do
    // the unloading and stays.
    if (scaricati.isEmpty() || scaricati.first().value(0).toLongLong() == 0)
        return;

    // Missing flags count as 0 and the description is compared trimmed and in capitals, so spacing
    // and case do not matter. The ordering by ID makes the choice repeatable when several causals
    // match.
    const QVector<QVariantList> differite = CSqlStatement::Rows(
        GetDatabase(),
        QStringLiteral("SELECT ID FROM CAUSALE WHERE UPPER(TRIM(DESCRIZIONE)) = 'FATTURA DIFFERITA' "
                       "AND COALESCE(F_QUANTITA, 0) = 0 AND COALESCE(F_VALORE, 0) = ? "
                       "AND COALESCE(F_CLIENTE, 0) = ? AND COALESCE(F_FORNITORE, 0) = ? ORDER BY ID"),
        {qlonglong(causale.Get_F_VALORE()), qlonglong(causale.WantCliente() ? 1 : 0),
         qlonglong(causale.WantFornitore() ? 1 : 0)});
    CExtComboBox* combo = finestra->m_comboCausale;
    int indice = CB_ERR;
    // Takes the first match the combo offers. If causals 12 and 30 match and the combo holds only
    // 30, the first pass finds nothing and the second gives the index of 30.
    for (const QVariantList& riga : differite) {
        const long id = long(riga.value(0).toLongLong());
        // The document already uses such a causal, so there is nothing to propose.
        if (id == causale.Get_ID())
            return;
        for (int i = 0; i < combo->GetCount() && indice == CB_ERR; ++i)
            if (long(int(combo->GetItemData(i))) == id)
                indice = i;
        if (indice != CB_ERR)
            break;
    }
    if (indice == CB_ERR)
        return;
    // Set just before the question, so it records that the user was really asked and not merely
    // that the conditions were examined.
    m_bFatturaDifferitaProposta = true;
    if (AfxMessageBox(QStringLiteral("I documenti associati hanno già scaricato la merce: usare la causale "
                                     "\"FATTURA DIFFERITA\" per questo documento?"),
                      MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    // The index is set first and the window's own handler is then called, so the change of causal
    // follows the same path as a choice in the header.
    combo->SetCurSel(indice);
    finestra->OnSelchangeDocCausale();
}
