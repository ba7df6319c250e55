/*
 * Shows the filtered articles one page at a time, as a grid of 1, 4, 9 or 16 pictures with stock
 * and quantity columns. OnEventLoad counts the matches and keeps the filter text with its values;
 * CaricaPagina reads one page with them, and CaricaQuantita then adds stock figures and cart
 * quantities. Keys, ribbon buttons and the page field go through VaiAPagina, which refuses pages
 * out of range, so callers can pass the current page plus or minus one unchecked. Pages count from
 * 1, and the current page is 0 when a load finds no article.
 */
#include "warehouse/articles/CChildListaArticoliThumb2.h"

#include "controls/CDlgZoomFoto.h"
#include "dblib/Decimal.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CRecordsetRows.h"
#include "platform/CSqlStatement.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include "warehouse/documents/CChildDlgCarrello.h"

#include <QFileInfo>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>

IMPLEMENT_DYNAMIC(CChildListaArticoliThumb2, IChildListaArticoli)

namespace paged_thumbnail_pane {

QString invariante(const QVariant& value, int precision) {
    Decimal d(value.toString(), LOCALE_INVARIANT);
    d.Round3(precision);
    return d.ToString2(LOCALE_INVARIANT, false);
}

// Rounds up: 10 articles at 4 per page make 2 full pages and one for the remainder, so 3, while 8
// make 2. No articles give 0 pages, and a page size of 0 or less gives 0 instead of a division by
// zero. Given the 1-based position of an article, the same sum tells the page it falls on.
int pagine(int articoli, int perPagina) {
    return perPagina > 0 ? articoli / perPagina + (articoli % perPagina ? 1 : 0) : 0;
}

} // namespace paged_thumbnail_pane

using namespace paged_thumbnail_pane;

CChildListaArticoliThumb2::CMyDorvoThumbListCtrl2::CMyDorvoThumbListCtrl2(CChildListaArticoliThumb2* pane)
    : CDorvoThumbListCtrl2(pane), m_pPane(pane) {}

// Both buttons act on the item passed in, which need not be the selected one.
void CChildListaArticoliThumb2::CMyDorvoThumbListCtrl2::OnButton1Pressed(int item) {
    m_pPane->Zoom(item);
}

void CChildListaArticoliThumb2::CMyDorvoThumbListCtrl2::OnButton2Pressed(int item) {
    m_pPane->AggiungiAlCarrello(item);
}

CChildListaArticoliThumb2::CChildListaArticoliThumb2(QWidget* parent, CDatabase* database, int idModulo)
    : IChildListaArticoli(IDD, parent, database, idModulo), m_List(new CMyDorvoThumbListCtrl2(this)) {
    CDialogItem::SetID(m_List, IDC_LISTA);
    ContentLayout()->addWidget(m_List, 1);
    m_List->SetImageDirectory(GetDirFoto());
    // The quantity is the column made editable; AggiungiAlCarrello reads the typed text back from
    // the cell.
    m_List->SetEditableSubitem(COL_QTA);
    QString value;
    if (LoadRegistryValueForClass(QStringLiteral("ArticoliImageNumber"), value) && !value.isEmpty()) {
        // Any other number, including the 0 that toInt returns for unreadable text, leaves the
        // preset value. The value must be one of these four, since it is cast to EImgNumber and
        // page offsets are multiplied by it.
        const int n = value.toInt();
        if (n == 1 || n == 4 || n == 9 || n == 16)
            m_nImmaginiPerPagina = n;
    }
    if (LoadRegistryValueForClass(QStringLiteral("SortedColumn"), value) && !value.isEmpty())
        m_nSortedColumn = value.toInt();
    SetPermesso(ePermessoNuovo | ePermessoModifica | ePermessoMostra | ePermessoElimina | ePermessoStampa,
                false);
    FiltraTasti(m_List);
    // A double click adds the article by its code alone, whereas the second button of an item also
    // passes the quantity in its cell.
    connect(m_List, &QAbstractItemView::doubleClicked, this, [this] { AggiungiSelezionato(); });
}

CChildListaArticoliThumb2::~CChildListaArticoliThumb2() {
    SalvaStato();
}

// The first call writes, whether it comes from closeEvent or from the destructor, and later ones
// do nothing. The constructor reads both values back, so the image number is known by the time
// OnEventPreLoad lays out the grid.
void CChildListaArticoliThumb2::SalvaStato() {
    if (m_bStatoSalvato)
        return;
    m_bStatoSalvato = true;
    StoreRegistryValueForClass(QStringLiteral("ArticoliImageNumber"), QString::number(m_nImmaginiPerPagina));
    StoreRegistryValueForClass(QStringLiteral("SortedColumn"), QString::number(m_nSortedColumn));
}

void CChildListaArticoliThumb2::closeEvent(QCloseEvent* event) {
    SalvaStato();
    IChildListaArticoli::closeEvent(event);
}

BOOL CChildListaArticoliThumb2::Create(QWidget* parent) {
    return CDorvoChildDialog::Create(IDD, parent);
}

bool CChildListaArticoliThumb2::OnEventPreLoad() {
    if (!IChildListaArticoli::OnEventPreLoad())
        return false;
    // The folder as the host set it.
    m_List->SetImageDirectory(GetDirFoto());
    // The order here fixes the column positions from 0 to 6, which the COL_ constants must match
    // when cells are read and written. The titles are decoded as UTF-8 because of the accented
    // letter.
    const struct {
        const char* titolo;
        int formato;
    } colonne[] = {{"Descrizione", LVCFMT_LEFT}, {"Cod. Articolo", LVCFMT_LEFT},  {"Prezzo", LVCFMT_RIGHT},
                   {"Pezzi", LVCFMT_RIGHT},      {"Disponibilità", LVCFMT_RIGHT}, {"In arrivo", LVCFMT_RIGHT},
                   {"Qta", LVCFMT_RIGHT}};
    int i = 0;
    for (const auto& c : colonne)
        m_List->InsertColumn(i++, QString::fromUtf8(c.titolo), c.formato);
    m_List->SetImgNumber(CDorvoThumbListCtrl2::EImgNumber(m_nImmaginiPerPagina));
    return true;
}

bool CChildListaArticoliThumb2::OnEventPostLoad() {
    IChildListaArticoli::OnEventPostLoad();
    return true;
}

bool CChildListaArticoliThumb2::OnEventInitRibbonBar() {
    if (HasOpzione(eRibbon)) {
        if (m_bShowGruppoImmagini) {
            CRibbonBar::CGroup* g = m_pRibbon->AddGroup(QStringLiteral("Immagini"), Immagine("immagini"), 0);
            g->AddRow();
            g->AddSmallButton(ID_IMMAGINI_1, QStringLiteral("1"), {}, QStringLiteral("1 Immagine"));
            g->AddSmallButton(ID_IMMAGINI_4, QStringLiteral("4"), {}, QStringLiteral("4 Immagini"));
            g->AddRow();
            g->AddSmallButton(ID_IMMAGINI_9, QStringLiteral("9"), {}, QStringLiteral("9 Immagini"));
            g->AddSmallButton(ID_IMMAGINI_16, QStringLiteral("16"), {}, QStringLiteral("16 Immagini"));
        }
        if (m_bShowGruppoNavigazione) {
            CRibbonBar::CGroup* g =
                m_pRibbon->AddGroup(QStringLiteral("Navigazione"), Immagine("navigazione"), 0);
            g->AddRow();
            g->AddSmallButton(ID_PRIMA, QStringLiteral("|<"), {}, QStringLiteral("Prima pagina"));
            g->AddSmallButton(ID_PRECEDENTE, QStringLiteral("<"), {}, QStringLiteral("Pagina precedente"));
            g->AddRow();
            g->AddTextField(ID_PAGINA, 34);
            g->AddRow();
            g->AddSmallButton(ID_SUCCESSIVA, QStringLiteral(">"), {}, QStringLiteral("Pagina successiva"));
            g->AddSmallButton(ID_ULTIMA, QStringLiteral(">|"), {}, QStringLiteral("Ultima pagina"));
            g->AddRow();
            g->AddLabel(QStringLiteral("Ordina"));
            g->AddDropDownField(ID_ORDINA, 90, 50, 90);
        }
    }
    return IChildListaArticoli::OnEventInitRibbonBar();
}

// CaricaPagina uses the order twice: without alias in the inner query, and with "A." in the join,
// where a bare ID would be ambiguous because K has an ID too. For the description the second form
// is "A.DESCRIZIONE, A.ID".
QString CChildListaArticoliThumb2::ColonnaOrdinamento(const QString& alias) const {
    // Prices are texts: ordered as numbers; the code last, so that pages never overlap.
    switch (m_nSortedColumn) {
    case 1:
        return alias + QStringLiteral("ID");
    // The price has sort number 2 here but 3 in CChildListaArticoliThumb, so the numbers cannot be
    // exchanged between the two panes. OnRibbonListFill and OnRibbonTextGet use the same 2.
    case 2:
        return QStringLiteral("CAST(%1%2 AS NUMERIC(18,6)), %1ID")
            .arg(alias,
                 IsPrezziIvati() ? QStringLiteral("PREZZO_PZ_EURO_IVATO") : QStringLiteral("PREZZO_PZ_EURO"));
    default:
        return QStringLiteral("%1DESCRIZIONE, %1ID").arg(alias);
    }
}

bool CChildListaArticoliThumb2::OnEventLoad() {
    // Text and values are kept in fields because later pages reuse them. They belong together, as
    // each marker in the text needs its value in the same position. Filters edited after this call
    // have no effect on paging until the next load.
    m_valoriWhere.clear();
    m_strWhere = GetWhereAll(m_valoriWhere);
    try {
        // The count runs before the list is emptied: if it fails, the message appears and the
        // pictures already shown stay.
        m_nNumeroArticoli = CSqlStatement::Scalar(GetDatabase(),
                                                  QStringLiteral("SELECT COUNT(1) AS NUMERO FROM ARTICOLO") +
                                                      (m_strWhere.isEmpty() ? QString()
                                                                            : QStringLiteral(" WHERE ") + m_strWhere),
                                                  m_valoriWhere)
                                .toInt();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    m_nNumeroPagine = pagine(m_nNumeroArticoli, m_nImmaginiPerPagina);
    m_nPaginaCorrente = 0;
    m_List->DeleteAllItems();
    // With no match the current page stays 0 and the page field blank. OnRibbonUpdate then
    // disables the navigation buttons, and VaiAPagina refuses every number.
    if (m_nNumeroPagine < 1) {
        m_strPagina.clear();
        m_pRibbon->UpdateItems();
        AggiornaStatusBarText();
        return true;
    }
    m_nPaginaCorrente = 1;
    m_strPagina = QStringLiteral("1");
    CaricaPagina();
    AggiornaStatusBarText();
    // Only the page field and the navigation buttons change with the page.
    for (int id = ID_PRIMA; id <= ID_ULTIMA; ++id)
        m_pRibbon->RedrawCommandItems(id);
    return true;
}

void CChildListaArticoliThumb2::CaricaPagina() {
    m_List->setUpdatesEnabled(false);
    m_List->DeleteAllItems();
    try {
        // The page by markers: the same text for every page, prepared once.
        QVariantList valori{m_nImmaginiPerPagina, (m_nPaginaCorrente - 1) * m_nImmaginiPerPagina};
        valori << m_valoriWhere;
        CRecordsetRows righe;
        // The outer query repeats the order because a join does not promise to keep that of the
        // inner one.
        CSqlStatement::Read(
            GetDatabase(),
            // The page's codes sorted alone (small sort records), then their rows.
            QStringLiteral("SELECT A.ID, A.DESCRIZIONE, A.PREZZO_PZ_EURO, A.FILEFOTO, A.PEZZI_X_CONFEZIONE "
                           "FROM (SELECT FIRST ? SKIP ? ID FROM ARTICOLO%1 ORDER BY %2) K "
                           "JOIN ARTICOLO A ON A.ID = K.ID ORDER BY %3")
                .arg(m_strWhere.isEmpty() ? QString() : QStringLiteral(" WHERE ") + m_strWhere, ColonnaOrdinamento(),
                     ColonnaOrdinamento(QStringLiteral("A."))),
            valori, righe);
        for (int r = 0; r < righe.rowCount(); ++r) {
            const QString foto = righe.text(r, 3);
            // Only a bare file name of the photo folder.
            const QString file = PercorsoFoto(GetDirFoto(), foto).isEmpty() ? QString() : foto;
            const QString descrizione = righe.text(r, 1);
            const int item = m_List->InsertItem(r, descrizione, file);
            Decimal prezzo(righe.text(r, 2), LOCALE_INVARIANT);
            prezzo.Round3(m_nPrecisionePrezzi);
            m_List->SetItemText(item, COL_CODICE, righe.text(r, 0));
            m_List->SetItemText(item, COL_DESCRIZIONE, descrizione);
            m_List->SetItemText(item, COL_PREZZO,
                                QStringLiteral("€ ") + prezzo.ToString2(LOCALE_SYSTEM_DEFAULT, true));
            m_List->SetItemText(item, COL_PEZZI, righe.text(r, 4));
            // Stays for articles without a row in ARTICOLO_ESISTENZA; CaricaQuantita overwrites it
            // for the others.
            m_List->SetItemText(item, COL_DISPONIBILITA, QStringLiteral("0"));
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // Comes after the rows, since it finds the articles by the codes in COL_CODICE. It also runs
    // after a read error, for the items inserted before it.
    CaricaQuantita();
    m_List->setUpdatesEnabled(true);
    m_List->viewport()->update();
}

// Completes the items already in the list, with one query for the whole page instead of one for
// each article. Cart quantities are written first, so they appear even if the stock query fails.
void CChildListaArticoliThumb2::CaricaQuantita() {
    const int n = m_List->GetItemCount();
    if (n == 0)
        return;
    QStringList marcatori;
    QVariantList valori;
    valori << qlonglong(m_lIdSocieta);
    const QDate oggi = CClock::Now().date();
    // Stock is looked up for the current year, passed as text; an invalid clock date passes -1
    // instead. Company and year must precede the codes, as their markers do in the query.
    valori << (oggi.isValid() ? QString::number(oggi.year()) : QStringLiteral("-1"));
    const CChildDlgCarrello* carrello = GetCarrello();
    const CDomainDocumento* documento = carrello ? carrello->GetDocumento() : nullptr;
    const CDomainDettaglioDocumento* righe = documento ? documento->Get_DETTAGLIO() : nullptr;
    for (int i = 0; i < n; ++i) {
        const QString codice = m_List->GetItemText(i, COL_CODICE);
        marcatori << QStringLiteral("?");
        valori << codice;
        Decimal quantita;
        // No cart, no document or no matching row all lead to -1, and the quantity then keeps its
        // initial value.
        const int indice = righe ? righe->IsArticoloInDettaglio(codice) : -1;
        if (indice >= 0 && righe->GetAt(indice))
            quantita = righe->GetAt(indice)->Get_QUANTITA();
        quantita.Round3(m_nPrecisioneQuantita);
        // Written in invariant form because AggiungiAlCarrello parses the cell that way. It
        // replaces the cell on each page read, so a quantity typed but not added lasts until then.
        m_List->SetItemText(i, COL_QTA, quantita.ToString2(LOCALE_INVARIANT, false));
    }
    try {
        CRecordsetRows righe;
        CSqlStatement::Read(GetDatabase(),
                    QStringLiteral("SELECT ID_ARTICOLO, ESISTENZA, QUANTITA_IMPEGNATA, QUANTITA_IN_ARRIVO, "
                                   "DATA_PREVISTO_ARRIVO FROM ARTICOLO_ESISTENZA WHERE (ID_SOCIETA = ?) AND (ANNO = ?) "
                                   "AND (ID_ARTICOLO IN (%1))")
                        .arg(marcatori.join(QLatin1Char(','))),
                    valori, righe);
        for (int r = 0; r < righe.rowCount(); ++r) {
            // The query has no ORDER BY, so a result row is matched to its item by code and not by
            // position.
            const QString codice = righe.text(r, 0);
            int item = -1;
            for (int i = 0; i < n && item < 0; ++i)
                if (m_List->GetItemText(i, COL_CODICE) == codice)
                    item = i;
            if (item < 0)
                continue;
            // Availability is the stock less the committed quantity: 10 in stock with 3 committed
            // show 7.
            Decimal disponibile(righe.text(r, 1), LOCALE_INVARIANT);
            disponibile -= Decimal(righe.text(r, 2), LOCALE_INVARIANT);
            disponibile.Round3(m_nPrecisioneQuantita);
            Decimal arrivo(righe.text(r, 3), LOCALE_INVARIANT);
            arrivo.Round3(m_nPrecisioneQuantita);
            QString testoArrivo = arrivo.ToString2(LOCALE_INVARIANT, false);
            const QDate data = righe.isNull(r, 4) ? QDate() : righe.value(r, 4).toDateTime().date();
            // The expected date is added to the text when it is valid and something is actually
            // arriving; otherwise the quantity stands alone.
            if (data.isValid() && arrivo > Decimal(0))
                testoArrivo += QStringLiteral(" il ") + data.toString(QStringLiteral("dd/MM/yyyy"));
            m_List->SetItemText(item, COL_DISPONIBILITA, disponibile.ToString2(LOCALE_INVARIANT, false));
            m_List->SetItemText(item, COL_IN_ARRIVO, testoArrivo);
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CChildListaArticoliThumb2::AggiornaStatusBarText() {
    int primo = 0;
    int ultimo = 0;
    if (m_nNumeroArticoli > 0) {
        // Page 2 at 9 per page with 14 articles starts at 10 and would end at 18, which the
        // minimum cuts to 14: "Pagina 2 di 2 (10/14)". Without articles both ends stay 0.
        primo = (m_nPaginaCorrente - 1) * m_nImmaginiPerPagina + 1;
        ultimo = std::min(m_nPaginaCorrente * m_nImmaginiPerPagina, m_nNumeroArticoli);
    }
    SetStatusText(1, QStringLiteral("Pagina %1 di %2 (%3/%4)")
                         .arg(m_nPaginaCorrente)
                         .arg(m_nNumeroPagine)
                         .arg(primo)
                         .arg(ultimo));
    SetStatusText(2, QStringLiteral("Articoli trovati: %1").arg(m_nNumeroArticoli));
}

// A page out of range returns false and changes nothing. Otherwise the page number is set before
// CaricaPagina, which computes the rows to skip from it.
bool CChildListaArticoliThumb2::VaiAPagina(int pagina) {
    if (pagina <= 0 || pagina > m_nNumeroPagine)
        return false;
    m_nPaginaCorrente = pagina;
    m_strPagina = QString::number(pagina);
    CaricaPagina();
    AggiornaStatusBarText();
    // Only the page field and the navigation buttons change with the page.
    for (int id = ID_PRIMA; id <= ID_ULTIMA; ++id)
        m_pRibbon->RedrawCommandItems(id);
    return true;
}

// The selection can hold several cells in no promised order, so the lowest row is taken. The
// result is -1 when nothing is selected.
int CChildListaArticoliThumb2::GetSelezionato() const {
    const QModelIndexList selected = m_List->selectionModel()->selectedIndexes();
    int first = -1;
    for (const QModelIndex& index : selected)
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

// Changes the grid while keeping the selected article in view, or the first of the page when none
// is selected. An empty list just takes the new layout. The current number and numbers other than
// 1, 4, 9 and 16 are ignored.
void CChildListaArticoliThumb2::SetImmaginiPerPagina(int numero) {
    if (numero == m_nImmaginiPerPagina || (numero != 1 && numero != 4 && numero != 9 && numero != 16))
        return;
    const bool pieno = m_List->GetItemCount() > 0;
    QString codice;
    if (pieno) {
        int item = GetSelezionato();
        if (item < 0)
            item = 0;
        // The code is remembered because the article usually lands on another row of the new page,
        // where the loop below looks for it to select it again.
        codice = m_List->GetItemText(item, COL_CODICE);
        // The 1-based position in the whole result. The second item of page 3 at 4 per page is (3
        // - 1) * 4 + 1 + 1 = 10, which at 9 per page falls on page 2. This must use the old page
        // size, so the field is changed further down.
        const int posizione = (m_nPaginaCorrente - 1) * m_nImmaginiPerPagina + item + 1;
        m_nPaginaCorrente = pagine(posizione, numero);
        m_nNumeroPagine = pagine(m_nNumeroArticoli, numero);
    }
    m_List->DeleteAllItems();
    m_nImmaginiPerPagina = numero;
    m_List->SetImgNumber(CDorvoThumbListCtrl2::EImgNumber(numero));
    if (pieno) {
        const int pagina = m_nPaginaCorrente;
        m_nPaginaCorrente = 0;
        VaiAPagina(pagina);
        for (int i = 0; i < m_List->GetItemCount(); ++i)
            if (m_List->GetItemText(i, COL_CODICE) == codice) {
                const QModelIndex index = m_List->model()->index(i, 0);
                m_List->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
                break;
            }
    }
    m_pRibbon->UpdateItems();
}

void CChildListaArticoliThumb2::Zoom(int item) {
    // This also stops the -1 that GetSelezionato returns without a selection, so the Z key can
    // pass it straight on.
    if (item < 0 || item >= m_List->GetItemCount())
        return;
    const QString file = m_List->GetItemImageFilename(item);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    CDlgZoomFoto dlg(this);
    dlg.SetPathFoto(file);
    const QRect rect = m_List->GetItemRect(item);
    dlg.SetThumbnailSize(rect.width(), rect.height());
    dlg.SetZoomScale(0, 0);
    dlg.DoModal();
}

void CChildListaArticoliThumb2::AggiungiAlCarrello(int item) {
    const QString codice = m_List->GetItemText(item, COL_CODICE);
    if (codice.isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSpecificare un articolo."), MB_ICONINFORMATION);
        return;
    }
    // The cell is read in invariant form, as CaricaQuantita writes it. Zero and negative
    // quantities stop here with a message, before the cart is touched.
    const Decimal quantita(m_List->GetItemText(item, COL_QTA), LOCALE_INVARIANT);
    if (!(quantita > Decimal(0))) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSpecificare una quantità positiva."),
                      MB_ICONINFORMATION);
        return;
    }
    CChildDlgCarrello* carrello = GetCarrello();
    if (!carrello)
        return;
    carrello->SetAzienda(GetAzienda());
    // An article already in the cart has its row modified, so it does not get a second one. A
    // negative result from either call means failure.
    const int riga = carrello->TrovaRigaArticolo(codice);
    const int esito = riga < 0 ? carrello->AggiungiRigaArticolo(codice, quantita)
                               : carrello->ModificaRigaArticolo(riga, quantita);
    if (esito < 0) {
        AfxMessageBox(QStringLiteral("Impossibile inserire l'articolo %1 nel carrello.").arg(codice),
                      MB_ICONEXCLAMATION);
        return;
    }
    // The message carries bold tags, so code and description are escaped; otherwise a "<" in a
    // description could be read as markup. One arg call for the three values also keeps a "%3" in
    // a description as text.
    AfxMessageBox(QStringLiteral("ARTICOLO INSERITO NEL CARRELLO\nCodice: <b>%1</b>\nDescrizione: <b>%2</b>\n"
                                 "Quantità: <b>%3</b>\n")
                      .arg(codice.toHtmlEscaped(), m_List->GetItemText(item, COL_DESCRIZIONE).toHtmlEscaped(),
                           quantita.ToString2(LOCALE_SYSTEM_DEFAULT, true)),
                  MB_ICONINFORMATION);
}

// Without a cart the double click opens the zoom instead. With one, the quantity cell is not
// consulted, unlike in AggiungiAlCarrello.
void CChildListaArticoliThumb2::AggiungiSelezionato() {
    const int item = GetSelezionato();
    if (item < 0)
        return;
    CChildDlgCarrello* carrello = GetCarrello();
    // The grid shows a whole page: the item is visible.
    if (!carrello) {
        Zoom(item);
        return;
    }
    carrello->SetAzienda(GetAzienda());
    carrello->AggiungiArticolo(m_List->GetItemText(item, COL_CODICE));
}

// Keys that end in true are finished here; those that break go on to the base class.
bool CChildListaArticoliThumb2::PreTranslateMessage(QKeyEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const int item = GetSelezionato();
        if (item < 0)
            break;
        // Enter adds the article when a single picture fills the page and there is a cart. In the
        // other layouts a selected item still consumes the key, but nothing is added. Without a
        // selection the key goes to the base class.
        if (m_nImmaginiPerPagina == 1 && GetCarrello()) {
            CChildDlgCarrello* carrello = GetCarrello();
            carrello->SetAzienda(GetAzienda());
            carrello->AggiungiArticolo(m_List->GetItemText(item, COL_CODICE));
            if (!m_List->hasFocus())
                m_List->setFocus();
        }
        return true;
    }
    case Qt::Key_PageUp:
        // On the first page this asks for page 0 and on the last one Page Down asks for one too
        // many; VaiAPagina refuses both, and the key still counts as handled.
        VaiAPagina(m_nPaginaCorrente - 1);
        return true;
    case Qt::Key_PageDown:
        VaiAPagina(m_nPaginaCorrente + 1);
        return true;
    case Qt::Key_End:
        VaiAPagina(m_nNumeroPagine);
        return true;
    case Qt::Key_Home:
        if (m_nNumeroPagine >= 1)
            VaiAPagina(1);
        return true;
    case Qt::Key_Left:
        // With one picture per page the arrows turn pages. In the other layouts they are left for
        // moving within the grid, and in both cases the key also reaches the base class.
        if (m_nImmaginiPerPagina == 1)
            VaiAPagina(m_nPaginaCorrente - 1);
        break;
    case Qt::Key_Right:
        if (m_nImmaginiPerPagina == 1)
            VaiAPagina(m_nPaginaCorrente + 1);
        break;
    case Qt::Key_Z:
        // Z with Ctrl or Alt is passed on, so that shortcuts with those keys do not open the zoom.
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            break;
        Zoom(GetSelezionato());
        return true;
    default:
        break;
    }
    return IChildListaArticoli::PreTranslateMessage(event);
}

void CChildListaArticoliThumb2::OnRibbonCommand(int id) {
    switch (id) {
    case ID_PRIMA:
        if (m_nNumeroPagine >= 1)
            VaiAPagina(1);
        return;
    case ID_PRECEDENTE:
        VaiAPagina(m_nPaginaCorrente - 1);
        return;
    case ID_SUCCESSIVA:
        VaiAPagina(m_nPaginaCorrente + 1);
        return;
    case ID_ULTIMA:
        VaiAPagina(m_nNumeroPagine);
        return;
    case ID_IMMAGINI_1:
        SetImmaginiPerPagina(1);
        return;
    case ID_IMMAGINI_4:
        SetImmaginiPerPagina(4);
        return;
    case ID_IMMAGINI_9:
        SetImmaginiPerPagina(9);
        return;
    case ID_IMMAGINI_16:
        SetImmaginiPerPagina(16);
        return;
    default:
        IChildListaArticoli::OnRibbonCommand(id);
    }
}

void CChildListaArticoliThumb2::OnRibbonUpdate(int id, bool& enabled, bool& checked) {
    switch (id) {
    case ID_PRIMA:
        enabled = m_nPaginaCorrente > 1 && m_nNumeroPagine > 0;
        return;
    case ID_PRECEDENTE:
        enabled = m_nPaginaCorrente > 1;
        return;
    case ID_SUCCESSIVA:
        enabled = m_nPaginaCorrente < m_nNumeroPagine;
        return;
    case ID_ULTIMA:
        enabled = m_nPaginaCorrente < m_nNumeroPagine && m_nNumeroPagine > 0;
        return;
    case ID_IMMAGINI_1:
    case ID_IMMAGINI_4:
    case ID_IMMAGINI_9:
    case ID_IMMAGINI_16: {
        // Indexed by the distance from ID_IMMAGINI_1, so the four ids must be consecutive and in
        // the order 1, 4, 9, 16: ID_IMMAGINI_9 is two further on and picks 9.
        static const int numeri[] = {1, 4, 9, 16};
        enabled = true;
        checked = m_nImmaginiPerPagina == numeri[id - ID_IMMAGINI_1];
        return;
    }
    case ID_PAGINA:
    case ID_ORDINA:
        enabled = true;
        return;
    default:
        IChildListaArticoli::OnRibbonUpdate(id, enabled, checked);
    }
}

void CChildListaArticoliThumb2::OnRibbonTextGet(int id, QString& text) {
    if (id == ID_PAGINA) {
        text = m_strPagina;
    } else if (id == ID_ORDINA) {
        text = m_nSortedColumn == 0   ? QStringLiteral("DESCRIZIONE")
               : m_nSortedColumn == 1 ? QStringLiteral("CODICE")
               : m_nSortedColumn == 2 ? QStringLiteral("PREZZO")
                                      : QString();
    } else {
        IChildListaArticoli::OnRibbonTextGet(id, text);
    }
}

bool CChildListaArticoliThumb2::OnRibbonTextVerify(int id, const QString& oldText, const QString& newText) {
    if (id != ID_PAGINA)
        return IChildListaArticoli::OnRibbonTextVerify(id, oldText, newText);
    // Nine digits at most keep toInt within range, since 999999999 fits an int and ten digits may
    // not. The loop then rejects signs, spaces and digits of other scripts, and the last test
    // accepts existing pages.
    if (newText.isEmpty() || newText.size() > 9)
        return false;
    for (QChar c : newText)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    const int pagina = newText.toInt();
    return pagina >= 1 && pagina <= m_nNumeroPagine;
}

void CChildListaArticoliThumb2::OnRibbonTextSet(int id, const QString& text) {
    if (id == ID_PAGINA)
        VaiAPagina(text.toInt());
    else
        IChildListaArticoli::OnRibbonTextSet(id, text);
}

bool CChildListaArticoliThumb2::OnRibbonListFill(int id, QListWidget& list) {
    if (id != ID_ORDINA)
        return IChildListaArticoli::OnRibbonListFill(id, list);
    // The number stored with each entry is the sort number used by ColonnaOrdinamento, not its
    // place in the list.
    for (auto [text, data] : {std::pair{"CODICE", 1}, {"DESCRIZIONE", 0}, {"PREZZO", 2}}) {
        auto* item = new QListWidgetItem(QString::fromLatin1(text), &list);
        item->setData(Qt::UserRole, data);
    }
    return true;
}

void CChildListaArticoliThumb2::OnRibbonListChoice(int id, QListWidget& list) {
    if (id != ID_ORDINA) {
        IChildListaArticoli::OnRibbonListChoice(id, list);
        return;
    }
    // This sets the field and reads no articles; CaricaPagina takes the order from it the next
    // time it reads a page.
    if (list.currentItem())
        m_nSortedColumn = list.currentItem()->data(Qt::UserRole).toInt();
}

bool CChildListaArticoliThumb2::OnEventClear() {
    // When the base class refuses to clear, the pictures stay and the refusal is passed on.
    if (!IChildListaArticoli::OnEventClear())
        return false;
    m_List->DeleteAllItems();
    return true;
}
