/*
 * Loads the articles matched by the filters in a single query and shows each as a picture with a
 * four-line caption. OnEventPreLoad restores size and sort from the registry, then OnEventLoad
 * fills the icon view and m_articoli side by side, so the row of a selected picture also finds its
 * article for the cart. The ribbon handlers change the same size and sort fields that SalvaStato
 * writes back at the end. A new size is applied at once, while a new sort waits for the next
 * OnEventLoad.
 */
#include "warehouse/articles/CChildListaArticoliThumb.h"

#include "controls/CDlgZoomFoto.h"
#include "dblib/Decimal.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/LocaleService.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainCausaleMagazzino.h"
#include "warehouse/documents/CChildDlgCarrello.h"

#include <QFileInfo>
#include <QListWidget>
#include <QMouseEvent>
#include <QRegularExpression>

IMPLEMENT_DYNAMIC(CChildListaArticoliThumb, IChildListaArticoli)

namespace thumbnail_pane {

// The widths offered by the size selector, and the only ones accepted back from the registry.
// Heights are derived through Altezza.
constexpr int kLarghezze[] = {120, 170, 220, 270, 320};

QString testoDimensione(int larghezza) {
    return QStringLiteral("%1 x %2").arg(larghezza).arg(CChildListaArticoliThumb::Altezza(larghezza));
}

// The icon view with the right double click of the list view (the zoom).
class CListaMiniature : public CDorvoThumbListCtrl {
public:
    CListaMiniature(CChildListaArticoliThumb* pane) : CDorvoThumbListCtrl(pane), m_pane(pane) {}

protected:
    // The item under the pointer is made current first, because Zoom works on the selection and
    // not on the mouse position. On empty space the selection stays as it was. The event ends
    // here: the base handler would report a double click, which the pane answers by adding to the
    // cart.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::RightButton) {
            if (QListWidgetItem* it = itemAt(event->position().toPoint()))
                setCurrentItem(it);
            m_pane->Zoom();
            return;
        }
        CDorvoThumbListCtrl::mouseDoubleClickEvent(event);
    }

private:
    CChildListaArticoliThumb* m_pane;
};

} // namespace thumbnail_pane

using namespace thumbnail_pane;

CChildListaArticoliThumb::CChildListaArticoliThumb(QWidget* parent, CDatabase* database, int idModulo)
    : IChildListaArticoli(IDD, parent, database, idModulo), m_List(new CListaMiniature(this)) {
    CDialogItem::SetID(m_List, IDC_LISTA);
    ContentLayout()->addWidget(m_List, 1);
    SetPermesso(ePermessoNuovo | ePermessoModifica | ePermessoMostra | ePermessoElimina | ePermessoStampa,
                false);
    m_List->SetImageDirectory(GetDirFoto());
    m_strDimensione = testoDimensione(320);
    FiltraTasti(m_List);
    connect(m_List, &QListWidget::itemDoubleClicked, this, [this] { OnDoppioClick(); });
}

CChildListaArticoliThumb::~CChildListaArticoliThumb() {
    SalvaStato();
}

// Runs from closeEvent and again from the destructor, so a pane destroyed without being closed
// still saves. The flag lets just the first call write; later changes are not stored.
void CChildListaArticoliThumb::SalvaStato() {
    if (m_bStatoSalvato)
        return;
    m_bStatoSalvato = true;
    StoreRegistryValueForClass(QStringLiteral("ArticoliThumbnailSize"), m_strDimensione);
    StoreRegistryValueForClass(QStringLiteral("SortedColumn"), QString::number(m_nSortedColumn));
}

void CChildListaArticoliThumb::closeEvent(QCloseEvent* event) {
    SalvaStato();
    IChildListaArticoli::closeEvent(event);
}

BOOL CChildListaArticoliThumb::Create(QWidget* parent) {
    return CDorvoChildDialog::Create(IDD, parent);
}

int CChildListaArticoliThumb::Altezza(int larghezza) {
    // A width of 170 gives 127.5, whose fraction lifts 127 to 128; 220 gives exactly 165. The cast
    // cuts toward zero, so the rounding holds for widths that are not negative.
    const double h = larghezza * 0.75;
    const int intera = int(h);
    return h - intera >= 0.5 ? intera + 1 : intera;
}

void CChildListaArticoliThumb::ApplicaDimensione() {
    m_List->SetThumbnailSize(m_nLarghezza, m_nLarghezza >= 1 ? Altezza(m_nLarghezza) : 0);
}

bool CChildListaArticoliThumb::OnEventPreLoad() {
    if (!IChildListaArticoli::OnEventPreLoad())
        return false;
    // The folder as the host set it.
    m_List->SetImageDirectory(GetDirFoto());
    QString value;
    if (LoadRegistryValueForClass(QStringLiteral("ArticoliThumbnailSize"), value) && !value.isEmpty()) {
        // The size shown is the size applied: one of the sizes of the selector.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^(\\d{1,4}) x \\d{1,4}$")).match(value);
        // "220 x 165" yields 220. Text of another form yields 0, which is not in the table, so the
        // current size stays; "200 x 150" has the right form but is refused in the same way. The
        // stored height is ignored and computed again from the width.
        const int larghezza = m.hasMatch() ? m.captured(1).toInt() : 0;
        if (std::find(std::begin(kLarghezze), std::end(kLarghezze), larghezza) != std::end(kLarghezze)) {
            m_nLarghezza = larghezza;
            m_strDimensione = testoDimensione(larghezza);
        }
    }
    ApplicaDimensione();
    if (LoadRegistryValueForClass(QStringLiteral("SortedColumn"), value) && !value.isEmpty())
        m_nSortedColumn = value.toInt();
    return true;
}

bool CChildListaArticoliThumb::OnEventInitRibbonBar() {
    if (HasOpzione(eRibbon) && m_bShowGruppoNavigazione) {
        CRibbonBar::CGroup* g =
            m_pRibbon->AddGroup(QStringLiteral("Navigazione"), Immagine("navigazione"), 0);
        g->AddRow();
        g->AddLabel(QStringLiteral("Immagine"));
        g->AddDropDownField(ID_DIMENSIONE, 90, 50, 90);
        g->AddRow();
        g->AddLabel(QStringLiteral("Ordina "));
        g->AddDropDownField(ID_ORDINA, 90, 50, 90);
    }
    return IChildListaArticoli::OnEventInitRibbonBar();
}

bool CChildListaArticoliThumb::OnEventLoad() {
    // Painting is off while the view is refilled. Database errors are caught inside this method,
    // so the line that turns it on again is reached after them too.
    m_List->setUpdatesEnabled(false);
    m_List->DeleteAllItems();
    m_articoli.clear();
    QVariantList valori;
    const QString where = GetWhereAll(valori);
    QString ordine;
    // The sort numbers 0, 1 and 3 are shared with OnRibbonListFill, OnRibbonTextGet and the
    // registry, so they must change together. An unknown stored number falls back to the
    // description. The cast makes 9.50 come before 10.00, which a text comparison would reverse,
    // and ID settles the order of equal descriptions or prices.
    switch (m_nSortedColumn) {
    case 1:
        ordine = QStringLiteral("ID");
        break;
    case 3:
        ordine = QStringLiteral("CAST(PREZZO_PZ_EURO AS NUMERIC(18,6)), ID");
        break;
    default:
        ordine = QStringLiteral("DESCRIZIONE, ID");
        break;
    }
    const CDomainCausaleMagazzino* causale = GetCausale();
    // Without a causale, or with one whose IsCarico() holds, the caption shows the price from
    // PREZZO_ACQ_PZ_EURO instead of the selling price.
    const bool acquisto = !causale || causale->IsCarico();
    bool ok = true;
    try {
        CSqlStatement q(GetDatabase(),
                        QStringLiteral("SELECT ID, DESCRIZIONE, PEZZI_X_CONFEZIONE, PREZZO_PZ_EURO, PREZZO_ACQ_PZ_EURO, "
                                       "FILEFOTO FROM ARTICOLO_COMPLETO%1 ORDER BY %2")
                            .arg(where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where, ordine));
        q.Open(valori);
        int index = 0;
        while (q.Next()) {
            Decimal vendita(q.Value(3).toString(), LOCALE_INVARIANT);
            vendita.Round3(m_nPrecisionePrezzi);
            Decimal costo(q.Value(4).toString(), LOCALE_INVARIANT);
            costo.Round3(m_nPrecisionePrezzi);
            const QString prezzo = (acquisto ? costo : vendita).ToString2(LOCALE_SYSTEM_DEFAULT, true);
            // The four values go into one arg call, which substitutes in a single pass: a "%4"
            // inside a description stays as text and does not take the price.
            const QString etichetta =
                QStringLiteral("%1\n%2\npz x c. %3\n€ %4")
                    .arg(q.Value(0).toString(), q.Value(1).toString(), q.Value(2).toString(), prezzo);
            const QString foto = q.Value(5).toString();
            m_List->InsertItem(index++, etichetta,
                               PercorsoFoto(GetDirFoto(), foto).isEmpty() ? QString() : foto);
            // One entry for each inserted picture, in the same order, so row n of the view is
            // m_articoli[n]. OnDoppioClick relies on this to find the code.
            m_articoli.push_back(
                {q.Value(0).toString(), q.Value(1).toString(), vendita.ToString2(LOCALE_INVARIANT, false)});
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        ok = false;
    }
    ApplicaDimensione();
    // A new result shows from its first article.
    m_List->scrollToTop();
    m_List->setUpdatesEnabled(true);
    return ok;
}

bool CChildListaArticoliThumb::OnEventClear() {
    if (!IChildListaArticoli::OnEventClear())
        return false;
    m_List->DeleteAllItems();
    // Emptied together with the view, or row numbers would point at articles no longer shown.
    m_articoli.clear();
    return true;
}

// Gives -1 when nothing is selected; callers test for it before using the row as an index.
int CChildListaArticoliThumb::Selezionato() const {
    const QList<QListWidgetItem*> selected = m_List->selectedItems();
    return selected.isEmpty() ? -1 : m_List->row(selected.first());
}

void CChildListaArticoliThumb::OnDoppioClick() {
    const int item = Selezionato();
    if (item < 0 || item >= int(m_articoli.size()))
        return;
    CChildDlgCarrello* carrello = GetCarrello();
    if (!carrello) {
        Zoom();
        return;
    }
    m_List->scrollToItem(m_List->item(item));
    carrello->SetAzienda(GetAzienda());
    carrello->AggiungiArticolo(m_articoli[size_t(item)].codice);
}

void CChildListaArticoliThumb::Zoom() {
    const int item = Selezionato();
    if (item < 0)
        return;
    m_List->scrollToItem(m_List->item(item));
    // An item without a picture, or whose file is no longer on disk, ends the call without opening
    // the dialog.
    const QString file = m_List->GetItemImageFilename(item);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    CDlgZoomFoto dlg(this);
    dlg.SetPathFoto(file);
    const QSize icon = m_List->iconSize();
    dlg.SetThumbnailSize(icon.width(), icon.height());
    dlg.SetZoomScale(0, 0);
    dlg.DoModal();
}

void CChildListaArticoliThumb::OnRibbonUpdate(int id, bool& enabled, bool& checked) {
    if (id == ID_ORDINA || id == ID_DIMENSIONE)
        enabled = true;
    else
        IChildListaArticoli::OnRibbonUpdate(id, enabled, checked);
}

void CChildListaArticoliThumb::OnRibbonTextGet(int id, QString& text) {
    if (id == ID_DIMENSIONE)
        text = m_strDimensione;
    else if (id == ID_ORDINA)
        text = m_nSortedColumn == 0   ? QStringLiteral("DESCRIZIONE")
               : m_nSortedColumn == 1 ? QStringLiteral("CODICE")
               : m_nSortedColumn == 3 ? QStringLiteral("PREZZO")
                                      : QString();
    else
        IChildListaArticoli::OnRibbonTextGet(id, text);
}

bool CChildListaArticoliThumb::OnRibbonListFill(int id, QListWidget& list) {
    // The text is what the user reads; the number under UserRole is what OnRibbonListChoice takes
    // back as width or sort.
    const auto add = [&list](const QString& text, int data) {
        auto* item = new QListWidgetItem(text, &list);
        item->setData(Qt::UserRole, data);
    };
    if (id == ID_DIMENSIONE) {
        for (int w : kLarghezze)
            add(testoDimensione(w), w);
        return true;
    }
    if (id == ID_ORDINA) {
        add(QStringLiteral("CODICE"), 1);
        add(QStringLiteral("DESCRIZIONE"), 0);
        add(QStringLiteral("PREZZO"), 3);
        return true;
    }
    return IChildListaArticoli::OnRibbonListFill(id, list);
}

void CChildListaArticoliThumb::OnRibbonListChoice(int id, QListWidget& list) {
    QListWidgetItem* current = list.currentItem();
    if (id == ID_DIMENSIONE) {
        if (!current)
            return;
        // Width and label come from the same entry, so the text shown matches the size applied,
        // and SalvaStato later writes a text that OnEventPreLoad can read.
        m_nLarghezza = current->data(Qt::UserRole).toInt();
        m_strDimensione = current->text();
        ApplicaDimensione();
    } else if (id == ID_ORDINA) {
        if (!current)
            return;
        m_nSortedColumn = current->data(Qt::UserRole).toInt();
        m_strOrdinamento = current->text();
    } else {
        IChildListaArticoli::OnRibbonListChoice(id, list);
    }
}
