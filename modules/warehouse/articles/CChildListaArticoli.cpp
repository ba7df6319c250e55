/*
 * Fills a list with the articles that match the catalogue's filters and opens the article card,
 * deletes, prints or sends an article to the cart from the selected row. OnEventPreLoad builds the
 * columns and the optional photo preview, and OnEventLoad then runs the query. ScriviRiga turns
 * each record into a row, both in the full load and when AggiornaRiga re-reads one article after
 * the card has saved. The selected row is the shared state: the commands take the article code
 * from its first column, and OnSelezione follows it to update the photo. The static column, row
 * and cart helpers also serve the restaurant pane, so a change to them shows in both lists.
 */
#include "warehouse/articles/CChildListaArticoli.h"
#include "warehouse/articles/ArticleCodes.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "data/core/CConfigReader.h"
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoChildFotoPreview.h"
#include "framework/lists/ListColumns.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include "data/warehouse/CDomainArticolo.h"
#include "warehouse/articles/ArticoloInUso.h"
#include "warehouse/articles/CCatalogoFinestre.h"
#include "warehouse/documents/CChildDlgCarrello.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CChildListaArticoli, IChildListaArticoli)

const char* const CChildListaArticoli::kColonneRiga =
    "ID, DESCRIZIONE, CODICE_EAN, PREZZO_PZ_EURO, PREZZO_ACQ_PZ_EURO, F_PUBBLICA, PREZZO_PZ_EURO_IVATO";

namespace article_list_pane {

// Parses in the invariant locale, so a decimal point is read the same under any user setting, and
// rounds before anything is computed from the value.
Decimal prezzo(const QVariant& value, int precision) {
    Decimal d(value.toString(), LOCALE_INVARIANT);
    d.Round3(precision);
    return d;
}

// Uses the same invariant locale as prezzo, so the text written into a cell does not depend on the
// user's decimal separator.
QString testo(const Decimal& value) {
    return value.ToString2(LOCALE_INVARIANT, false);
}

} // namespace article_list_pane

using namespace article_list_pane;

CChildListaArticoli::CChildListaArticoli(QWidget* parent, CDatabase* database, int idModulo)
    : IChildListaArticoli(IDD, parent, database, idModulo), m_List(new CDorvoListCtrl(this)),
      m_pPlaceholder(new QWidget(this)) {
    CDialogItem::SetID(m_List, IDC_LISTA);
    CDialogItem::SetID(m_pPlaceholder, IDC_PLACEHOLDER_FOTO);
    auto* row = new QHBoxLayout;
    row->addWidget(m_List, 1);
    row->addWidget(m_pPlaceholder);
    // The placeholder takes no room in the row until OnEventPreLoad has a preview to put in its
    // place.
    m_pPlaceholder->hide();
    ContentLayout()->addLayout(row, 1);
    m_nPrecisioneSconti = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/sconti"));
    FiltraTasti(m_List);
}

// The preview is a child widget, which Qt deletes only after this body has run, so its setting can
// still be read here.
CChildListaArticoli::~CChildListaArticoli() {
    SalvaStato();
}

BOOL CChildListaArticoli::Create(QWidget* parent) {
    return CDorvoChildDialog::Create(IDD, parent);
}

// Reached from both closeEvent and the destructor; the flag lets only the first call write.
// Without a preview nothing is stored, so a run with photos switched off keeps the user's earlier
// choice.
void CChildListaArticoli::SalvaStato() {
    if (m_bStatoSalvato || !m_pPreview)
        return;
    m_bStatoSalvato = true;
    StoreRegistryValueForClass(QStringLiteral("ArticoloMostraFoto"),
                               QString::number(m_pPreview->GetMostraAnteprima()));
}

void CChildListaArticoli::closeEvent(QCloseEvent* event) {
    SalvaStato();
    IChildListaArticoli::closeEvent(event);
}

// The array order must match EColonna, because the other methods address the cells through those
// constants. Only one of the two prices is shown: with prezziIvati true COL_PREZZO is hidden,
// otherwise COL_PREZZO_IVATO.
void CChildListaArticoli::InserisciColonne(CDorvoListCtrl& list, bool ristorante, bool prezziIvati) {
    using T = CDorvoListColumnInfo;
    // The restaurant's list is wider; the EAN column shows a whole EAN-13.
    const SListColumn colonne[] = {
        {"Cod. Articolo", LVCFMT_LEFT, 100, T::eText},
        {"Descrizione", LVCFMT_LEFT, ristorante ? 400 : 300, T::eText},
        {"Prezzo (i.e.)", LVCFMT_RIGHT, ristorante ? 200 : 80, T::eEuro},
        {"Prezzo (i.i.)", LVCFMT_RIGHT, ristorante ? 200 : 80, T::eEuro},
        {"Codice EAN", LVCFMT_LEFT, ArticleCodes::EANColumnWidth(list, 100), T::eText},
        {"Costo netto", LVCFMT_RIGHT, 80, T::eEuro},
        {"Margine", LVCFMT_RIGHT, 80, T::ePercent},
    };
    ListColumns::Insert(list, colonne);
    const int nascosta = prezziIvati ? COL_PREZZO : COL_PREZZO_IVATO;
    list.SetColumnVisible(nascosta, FALSE);
    list.SetColumnRemovable(nascosta, FALSE);
    if (ristorante) {
        list.SetColumnVisible(COL_EAN, FALSE);
        // The waiter's list: the shop's costs and margins stay off it.
        for (int c : {int(COL_COSTO), int(COL_MARGINE)}) {
            list.SetColumnVisible(c, FALSE);
            list.SetColumnRemovable(c, FALSE);
        }
    }
}

// Reads the fields by position, so the indexes here and the order of kColonneRiga must change
// together: 3 is the net price, 4 the purchase price, 5 the public flag and 6 the price with VAT.
// The query must already stand on a record.
void CChildListaArticoli::ScriviRiga(CDorvoListCtrl& list, int row, bool insert, const CSqlStatement& q,
                                     int precisionePrezzi, int precisioneSconti) {
    // The index returned by the insertion replaces the requested one, so the cells below go to the
    // row that was really created.
    if (insert)
        row = list.InsertItem(row, QStringLiteral(" "));
    const Decimal prezzoNetto = prezzo(q.Value(3), precisionePrezzi);
    const Decimal prezzoIvato = prezzo(q.Value(6), precisionePrezzi);
    const Decimal costo = prezzo(q.Value(4), precisionePrezzi);
    // The margin is a percentage of the net price, not of the cost: price 10 and cost 6 give (10 -
    // 6) * 100 / 10 = 40, while cost 12 gives -20. It stays 0 when the rounded price is zero or
    // negative, which also avoids dividing by zero. The result keeps one decimal more than the
    // configured discount precision.
    Decimal margine(0);
    if (prezzoNetto > Decimal(0)) {
        margine = prezzoNetto;
        margine -= costo;
        margine *= Decimal(100);
        margine /= prezzoNetto;
        margine.Round3(precisioneSconti + 1);
    }
    list.SetItemText(row, COL_CODICE, q.Value(0).toString());
    // A NULL flag converts to 0 and is coloured as not public. CLR_NONE is written in the other
    // case so that a refreshed row drops the colour it had before.
    list.SetItemBkColor(row, COL_CODICE, q.Value(5).toLongLong() == 0 ? NOT_PUBBLICA_COLOR : CLR_NONE);
    list.SetItemText(row, COL_DESCRIZIONE, q.Value(1).toString());
    list.SetItemText(row, COL_PREZZO, testo(prezzoNetto));
    list.SetItemText(row, COL_PREZZO_IVATO, testo(prezzoIvato));
    list.SetItemText(row, COL_EAN, q.Value(2).toString());
    list.SetItemText(row, COL_COSTO, testo(costo));
    list.SetItemText(row, COL_MARGINE, testo(margine));
}

bool CChildListaArticoli::OnEventPreLoad() {
    if (!IChildListaArticoli::OnEventPreLoad())
        return false;
    InserisciColonne(*m_List, false, IsPrezziIvati());
    // When photos are not managed m_pPreview stays null, and OnSelezione and SalvaStato test for
    // that. The stored display choice, the database and the operation are handed over before the
    // preview window is created.
    if (m_nGestisciFoto != 0) {
        m_pPreview = new CDorvoChildFotoPreview(this);
        QString value;
        LoadRegistryValueForClass(QStringLiteral("ArticoloMostraFoto"), value);
        m_pPreview->SetMostraAnteprima(value.toInt());
        m_pPreview->SetDatabase(GetDatabase());
        m_pPreview->SetOperation(GetOperation());
        if (m_pPreview->Create(CDorvoChildFotoPreview::IDD, this))
            AddChildDialogWithPlaceHolder(m_pPreview, m_pPlaceholder, false);
    }
    // Connected after the columns are in place, so OnSelezione can read the code cell of a
    // selected row.
    connect(m_List->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { OnSelezione(); });
    return true;
}

bool CChildListaArticoli::OnEventLoad() {
    CWaitCursor wait;
    m_List->DeleteAllItems();
    QVariantList valori;
    // GetWhereAll fills valori along with the condition text; the values must stay in the order of
    // the placeholders, since Open binds them by position.
    const QString where = GetWhereAll(valori);
    const QString sql = QStringLiteral("SELECT %1 FROM ARTICOLO_LIST%2 ORDER BY ID")
                            .arg(QString::fromLatin1(kColonneRiga),
                                 where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
    try {
        CSqlStatement q(GetDatabase(), sql);
        q.Open(valori);
        // Redrawing is suspended while the rows go in, and both the normal path and the catch
        // switch it back on; otherwise a failed query would leave the list frozen.
        m_List->SetRedraw(false);
        int row = 0;
        while (q.Next())
            ScriviRiga(*m_List, row++, true, q, m_nPrecisionePrezzi, m_nPrecisioneSconti);
        m_List->SetRedraw(true);
    } catch (const CDBException& e) {
        m_List->SetRedraw(true);
        AfxMessageBox(e);
        return false;
    }
    return true;
}

// Looks the article up by code alone, without the catalogue's filters, so an article just saved
// stays visible even if it no longer matches them. When the query finds no record the list is left
// as it is.
void CChildListaArticoli::AggiornaRiga(const QString& code, int row, bool insert) {
    try {
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT %1 FROM ARTICOLO_LIST WHERE ID = ?")
                           .arg(QString::fromLatin1(kColonneRiga)));
        q.Open({code});
        if (q.Next())
            ScriviRiga(*m_List, row, insert, q, m_nPrecisionePrezzi, m_nPrecisioneSconti);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CChildListaArticoli::OnSelezione() {
    const int row = m_List->GetNextItem(-1, LVNI_SELECTED);
    // With several rows selected the first one counts; with none the code becomes empty, and so
    // does the photo.
    m_strCodiceCorrente = row >= 0 ? m_List->GetItemText(row, COL_CODICE) : QString();
    if (!m_pPreview)
        return;
    try {
        m_strFotoCorrente = m_strCodiceCorrente.isEmpty()
                                ? QString()
                                : CDomainArticolo::CalcolaFoto(GetDatabase(), m_strCodiceCorrente);
    } catch (const CDBException& e) {
        // The old photo is dropped on an error, so the preview does not show another article's
        // picture beside the new selection.
        m_strFotoCorrente.clear();
        AfxMessageBox(e);
    }
    m_pPreview->SetFotoPath(PercorsoFoto(GetDirFoto(), m_strFotoCorrente));
}

// Does nothing without a selection or without a bound cart. The company is passed on before each
// addition, so the article is added under the one the pane has at that moment.
void CChildListaArticoli::AggiungiSelezionato(IChildListaArticoli& pane, CDorvoListCtrl& list) {
    const int row = list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        return;
    CChildDlgCarrello* carrello = pane.GetCarrello();
    if (!carrello)
        return;
    carrello->SetAzienda(pane.GetAzienda());
    carrello->AggiungiArticolo(list.GetItemText(row, COL_CODICE));
}

// The row only serves to ignore double clicks outside the items; the article itself is taken from
// the selection.
void CChildListaArticoli::OnListDblClick(CDorvoListCtrl* list, int row, int) {
    if (list == m_List && row >= 0)
        AggiungiSelezionato(*this, *m_List);
}

// `codice` goes in as the article to open and comes back as the card left it, but only when the
// card reports success. The card is reached through a function registered in CCatalogoFinestre; if
// none is registered, the user is told and the call fails.
bool CChildListaArticoli::ApriScheda(EDorvoWindowOperation operazione, QString& codice) {
    const CCatalogoFinestre::SchedaArticolo* scheda = CCatalogoFinestre::GetSchedaArticolo();
    if (!scheda) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return false;
    }
    CCatalogoFinestre::SScheda s;
    s.operazione = operazione;
    s.codice = codice;
    // A new article starts with the classification the catalogue is filtered by. A type of zero or
    // less means no type filter, so the card's own default stays.
    if (operazione == eOperationInsert) {
        if (m_lIdTipoArticolo > 0)
            s.tipo = m_lIdTipoArticolo;
        s.reparto = m_strIdReparto;
        s.categoria = m_strIdCategoria;
        s.famiglia = m_strIdFamiglia;
        s.gruppo = m_strIdGruppo;
    }
    if (!(*scheda)(this, GetDatabase(), s))
        return false;
    codice = s.codice;
    return true;
}

bool CChildListaArticoli::OnEventView() {
    const int row = m_List->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un elemento dalla lista"), MB_ICONWARNING);
        return false;
    }
    QString codice = m_List->GetItemText(row, COL_CODICE);
    ApriScheda(eOperationView, codice);
    return true;
}

bool CChildListaArticoli::OnEventUpdate() {
    const int row = m_List->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un elemento dalla lista"), MB_ICONWARNING);
        return false;
    }
    QString codice = m_List->GetItemText(row, COL_CODICE);
    if (!ApriScheda(eOperationModify, codice))
        return false;
    // Uses the code returned by the card, not the one read from the row, so the row is found again
    // even if the card changed it.
    AggiornaRiga(codice, row, false);
    // Clearing the selection first makes selecting the same row a real change, which runs
    // OnSelezione again and refreshes the photo.
    m_List->UnselectAllItems();
    m_List->SelectItem(row, true);
    m_List->EnsureVisible(row, false);
    return true;
}

bool CChildListaArticoli::OnEventNew() {
    QString codice;
    if (!ApriScheda(eOperationInsert, codice))
        return false;
    // The new article goes to the top whatever its code; the order by ID returns with the next
    // load.
    AggiornaRiga(codice, 0, true);
    m_List->UnselectAllItems();
    m_List->SelectItem(0, true);
    m_List->EnsureVisible(0, false);
    return true;
}

bool CChildListaArticoli::OnEventDelete() {
    const int row = m_List->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un elemento dalla lista"), MB_ICONWARNING);
        return false;
    }
    const QString codice = m_List->GetItemText(row, COL_CODICE);
    // The No button is the default, so a stray Enter deletes nothing. Declining returns true, as
    // does a refusal because the article is in use; only a missing selection returns false.
    if (AfxMessageBox(QStringLiteral("Eliminare l'articolo: %1?").arg(codice),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return true;
    try {
        // A non-empty text is the reason the article can't be deleted, and is shown as it is.
        const QString uso = ArticoloInUso(GetDatabase(), codice);
        if (!uso.isEmpty()) {
            AfxMessageBox(uso, MB_ICONEXCLAMATION);
            return true;
        }
        GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM ARTICOLO WHERE ID = ?"), {codice});
        // The row goes only after the database has accepted the deletion; an exception skips this
        // line and the article stays listed.
        m_List->DeleteItem(row);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

bool CChildListaArticoli::OnEventPrint() {
    m_List->Print(1);
    return true;
}

bool CChildListaArticoli::OnEventClear() {
    // The rows are removed only if the base class has agreed to clear its own state.
    if (!IChildListaArticoli::OnEventClear())
        return false;
    m_List->DeleteAllItems();
    return true;
}
