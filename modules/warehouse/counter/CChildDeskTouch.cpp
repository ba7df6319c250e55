/*
 * Adds touch selling to the counter screen: a choice of configuration, a grid of sections, a grid
 * of article buttons and a menu of articles by category. The chosen configuration fills the
 * sections, and a click on a section fills the article buttons. A click on an article button or a
 * menu entry ends the same way: the article's EAN, or its code if it has none, goes into the code
 * field and AggiungiArticolo reads it from there. The current configuration's ID is kept in
 * m_lConfigurazione, which must be brought up to date from the combo box before the grids are
 * reloaded. Focus is put back on the code field after these actions.
 */
#include "warehouse/counter/CChildDeskTouch.h"

#include "framework/dialogs/FormFields.h"

#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoButtonListCtrl.h"
#include "controls/ImageStrip.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/counter/AspettoTouch.h"
#include "warehouse/counter/CDlgTouchConfigura.h"
#include "warehouse/counter/CounterSql.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

CChildDeskTouch::CChildDeskTouch(QWidget* parent, CDatabase* database)
    : CChildDeskMagazzino(IDD, parent, database) {
    CreaControlliTouch();
}

CChildDeskTouch::CChildDeskTouch(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CChildDeskMagazzino(nIDTemplate, parent, database) {
    CreaControlliTouch();
}

// The controls and the menu are created with this window as parent, so Qt destroys them with it.
CChildDeskTouch::~CChildDeskTouch() = default;

// Shared by both constructors and run after the base class's, because it hides controls and
// extends a layout that the base has already created.
void CChildDeskTouch::CreaControlliTouch() {
    m_comboConfigurazione = new QComboBox(this);
    CDialogItem::SetID(m_comboConfigurazione, IDC_CONFIGURAZIONE);
    // The touch controls never take the keyboard focus, so using them doesn't pull it away from
    // the field where the cashier is typing.
    m_comboConfigurazione->setFocusPolicy(Qt::NoFocus);
    // A narrow "...": the touch column leaves the sale's list the width its columns need.
    m_btnConfigurazione = FormFields::NewPickButton(this);
    CDialogItem::SetID(m_btnConfigurazione, IDC_CONFIGURAZIONE_SEL);
    m_btnConfigurazione->setFocusPolicy(Qt::NoFocus);
    m_listaSezioni = new CDorvoButtonListCtrl(this);
    m_listaPulsanti = new CDorvoButtonListCtrl(this);
    CDialogItem::SetID(m_listaSezioni, IDC_SEZIONI);
    CDialogItem::SetID(m_listaPulsanti, IDC_PULSANTI);
    for (CDorvoButtonListCtrl* g : {m_listaSezioni, m_listaPulsanti}) {
        g->PreSubclassWindow();
        g->SetOwner(this);
        g->SetImageList(8002, 32, 32);
        g->SetItemSize(155, 45);
        g->setFocusPolicy(Qt::NoFocus);
    }
    // The number holds blue, green and red from the high byte down, the reverse of the order in
    // RGB().
    m_listaPulsanti->SetBkColor(0x41ACFC); // RGB(252,172,65)
    m_listaPulsanti->SetButtonRounded(1);
    m_listaPulsanti->SetButtonFlat(1);
    m_listaSezioni->SetBkColor(0xFEE7EB); // RGB(235,231,254)
    m_listaSezioni->SetShowSelected(1);
    m_listaSezioni->setMinimumHeight(60);
    // The touch column: the layout's choice, the sections, the article buttons.
    auto* touch = new QVBoxLayout;
    // The caption above its choice, so that the column is no wider than its buttons need.
    touch->addWidget(new QLabel(QStringLiteral("Configurazione"), this));
    auto* scelta = new QHBoxLayout;
    scelta->addWidget(m_comboConfigurazione, 1);
    scelta->addWidget(m_btnConfigurazione);
    touch->addLayout(scelta);
    touch->addWidget(m_listaSezioni);
    touch->addWidget(m_listaPulsanti, 1);
    // The column becomes the second item of the main layout, with a stretch of 3 against its
    // neighbours.
    if (auto* principale = qobject_cast<QBoxLayout*>(layout()))
        principale->insertLayout(1, touch, 3);
    // No logo on this screen.
    m_logo->hide();
    // The discount is not typed on this screen.
    m_editSconto->hide();
    m_editSconto->setEnabled(false);
    // The discount's caption has no member of its own; it is found as the label whose buddy is the
    // field.
    for (QLabel* caption : findChildren<QLabel*>())
        if (caption->buddy() == m_editSconto)
            caption->hide();
    // QComboBox emits activated only for a choice made by the user. Code that refills the combo
    // box or selects in it must therefore call MemorizzaConfigurazione and
    // OnConfigurazioneCambiata itself, in this order, since the second reads the ID stored by the
    // first.
    connect(m_comboConfigurazione, &QComboBox::activated, this, [this] {
        MemorizzaConfigurazione();
        OnConfigurazioneCambiata();
        SetFocusToCodice();
    });
    connect(m_btnConfigurazione, &QPushButton::clicked, this, [this] { OnBnClickedDeskConfigurazioneSel(); });
}

void CChildDeskTouch::OnBnClickedDeskConfigurazioneSel() {
    const long ricordata = m_lConfigurazione;
    CDlgTouchConfigura dlg(this, GetDatabase());
    dlg.SetConfigurazione(ricordata);
    const bool ok = dlg.DoModal() == IDOK;
    // The list is read again because configurations may have changed while the dialog was open.
    // The selection is then restored by ID, as positions may have shifted.
    CaricaConfigurazioni();
    m_lConfigurazione = ok ? ricordata : dlg.GetConfigurazione();
    SelezionaConfigurazione();
    MemorizzaConfigurazione();
    OnConfigurazioneCambiata();
    SetFocusToCodice();
}

bool CChildDeskTouch::OnEventPreLoad() {
    return CChildDeskMagazzino::OnEventPreLoad();
}

// The base class loads first, and its refusal stops everything here. The combo box must then be
// filled before a selection can be made, and the ID stored before the grids are loaded from it.
bool CChildDeskTouch::OnEventPostLoad() {
    if (!CChildDeskMagazzino::OnEventPostLoad())
        return false;
    CaricaConfigurazioni();
    SelezionaConfigurazione();
    MemorizzaConfigurazione();
    OnConfigurazioneCambiata();
    // Articles published later appear when the screen is opened again.
    delete m_menuArticoli;
    m_menuArticoli = CreaMenuArticoli(this);
    return true;
}

// Leaves the combo box empty if the query fails, as the rows are read in full before the first is
// added. Adding the first item to an empty QComboBox makes it current, so SelezionaConfigurazione
// has to follow to restore the remembered one.
void CChildDeskTouch::CaricaConfigurazioni() {
    m_comboConfigurazione->clear();
    try {
        for (const QVariantList& r : counter_sql::Righe(
                 GetDatabase(), QStringLiteral("SELECT ID, DESCRIZIONE FROM TOUCH_CONFIGURAZIONE ORDER BY DESCRIZIONE")))
            m_comboConfigurazione->addItem(r.value(1).toString(), r.value(0).toLongLong());
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

// Takes the ID from the combo box, -1 when it is empty. Run after SelezionaConfigurazione, it also
// replaces a remembered ID that no longer exists with the one really selected.
void CChildDeskTouch::MemorizzaConfigurazione() {
    const int i = m_comboConfigurazione->currentIndex();
    m_lConfigurazione = i < 0 ? -1 : long(m_comboConfigurazione->itemData(i).toLongLong());
}

// Falls back on the first entry: if 7 is remembered but has been deleted, index 0 is selected;
// with no entries the index is -1. The ID is searched as qlonglong, the type it was stored with.
void CChildDeskTouch::SelezionaConfigurazione() {
    const int i = m_comboConfigurazione->findData(qlonglong(m_lConfigurazione));
    m_comboConfigurazione->setCurrentIndex(i >= 0 ? i : (m_comboConfigurazione->count() > 0 ? 0 : -1));
}

void CChildDeskTouch::OnConfigurazioneCambiata() {
    try {
        // With no configuration (-1) there is no appearance to apply, but both grids are still
        // reloaded, so that they don't keep buttons of the previous one.
        if (m_lConfigurazione >= 0)
            aspetto_touch::ApplicaConfigurazione(GetDatabase(), m_lConfigurazione, *m_listaSezioni, *m_listaPulsanti);
        CaricaSezioni(m_lConfigurazione);
        // No section of the new configuration has been clicked yet, hence -1 rather than a section
        // of the old one.
        CaricaPulsanti(-1);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

// Like CaricaPulsanti, it lets database exceptions through; OnConfigurazioneCambiata and
// OnArrayCtrlNotify catch and show them.
void CChildDeskTouch::CaricaSezioni(long configurazione) {
    aspetto_touch::CaricaSezioni(GetDatabase(), configurazione, *m_listaSezioni);
    m_listaSezioni->viewport()->update();
}

void CChildDeskTouch::CaricaPulsanti(long sezione) {
    aspetto_touch::CaricaPulsanti(GetDatabase(), sezione, *m_listaPulsanti);
    m_listaPulsanti->viewport()->update();
}

long CChildDeskTouch::GetSezioneSelezionata() const {
    const int i = m_listaSezioni->GetSelectedItem();
    return i < 0 ? -1 : long(m_listaSezioni->GetItemData(i));
}

// The number returned is the button's item data, which OnClickListaPulsanti looks up as an ID of
// TOUCH_PULSANTE, not an article's code; -1 means no selection.
long CChildDeskTouch::GetArticoloSelezionato() const {
    const int i = m_listaPulsanti->GetSelectedItem();
    return i < 0 ? -1 : long(m_listaPulsanti->GetItemData(i));
}

int CChildDeskTouch::OnArrayCtrlNotify(NMARRAYCTRL* notice) {
    // Clicks that hit no item arrive with a negative index and are ignored.
    if (!notice || notice->code != ACN_CLICK || notice->iItem < 0)
        return 0;
    // Database errors from either grid's click stop here, because an exception must not escape
    // into Qt's event loop.
    try {
        if (notice->pArrayCtrl == m_listaSezioni) {
            CaricaPulsanti(long(m_listaSezioni->GetItemData(notice->iItem)));
            SetFocusToCodice();
        }
        else if (notice->pArrayCtrl == m_listaPulsanti)
            OnClickListaPulsanti(notice->iItem);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return 0;
}

// Goes from the button's ID to its article in TOUCH_PULSANTE at each click, so a button deleted in
// the meantime finds no row and does nothing.
void CChildDeskTouch::OnClickListaPulsanti(int item) {
    const long id = long(m_listaPulsanti->GetItemData(item));
    if (id <= 0)
        return;
    const QList<QVariantList> r = counter_sql::Righe(
        GetDatabase(), QStringLiteral("SELECT ID_ARTICOLO FROM TOUCH_PULSANTE WHERE ID = ?"), {qlonglong(id)});
    if (r.isEmpty())
        return;
    const QString articolo = r.first().value(0).toString().trimmed();
    const QString ean = GetCodiceEAN(articolo);
    m_editCodice->setText(ean.isEmpty() ? articolo : ean);
    AggiungiArticolo();
    SetFocusToCodice();
}

// ---- F3: the articles by category ----

namespace desk_touch {
// Kept below kPrimoArticolo: article numbers only count upwards from 100, so none can be mistaken
// for this command.
constexpr int kComandoListaArticoli = 99;
constexpr int kPrimoArticolo = 100;
} // namespace desk_touch

// Reads the code back from an entry's text by scanning from the end and counting bracket levels.
// In "Pizza [A[1]]" the level rises to 2, falls to 1 at the inner "[" and to 0 at the outer one,
// giving "A[1]". Text with no closing bracket at the end, or with unbalanced ones, is returned
// whole.
QString CChildDeskTouch::CodiceDaVoce(const QString& testo) {
    // The closing bracket at the end and its own opening one: a code may hold brackets too.
    const QString t = testo.trimmed();
    if (!t.endsWith(QLatin1Char(']')))
        return t;
    int livello = 0;
    for (int i = t.size() - 1; i >= 0; --i) {
        if (t.at(i) == QLatin1Char(']'))
            ++livello;
        else if (t.at(i) == QLatin1Char('[') && --livello == 0)
            return t.mid(i + 1, t.size() - i - 2).trimmed();
    }
    return t;
}

// Builds one sub-menu for each complete category with at least one published article; the articles
// themselves wait for the sub-menu's first opening. A failed query still returns a usable menu
// with the full list's entry.
QMenu* CChildDeskTouch::CreaMenuArticoli(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->addAction(QStringLiteral("Mostra lista articoli"))->setData(desk_touch::kComandoListaArticoli);
    menu->addSeparator();
    QFont font = GetFontNormal();
    font.setBold(false);
    font.setItalic(false);
    // Shared by the sub-menus' handlers, which outlive this function: numbering runs on from one
    // category to the next, in the order they are opened.
    auto numero = std::make_shared<int>(desk_touch::kPrimoArticolo);
    // The articles' images: the command number's last digit picks one.
    const QList<QPixmap> immagini = LoadImageStrip(8003, 16, 16);
    try {
        const QList<QVariantList> categorie = counter_sql::Righe(
            GetDatabase(),
            QStringLiteral("SELECT C.ID, C.DESCRIZIONE FROM CATEGORIA C WHERE C.F_COMPLETA = 1 AND EXISTS "
                           "(SELECT 1 FROM ARTICOLO A WHERE A.ID_CATEGORIA = C.ID AND A.F_PUBBLICA = 1) "
                           "ORDER BY C.DESCRIZIONE"));
        for (const QVariantList& c : categorie) {
            QMenu* sotto = menu->addMenu(c.value(1).toString());
            sotto->setFont(font);
            const QString categoria = c.value(0).toString();
            // A category's articles are read when its sub-menu first opens.
            connect(sotto, &QMenu::aboutToShow, sotto, [this, sotto, categoria, numero, immagini] {
                // Articles are read once and kept. If the query failed the sub-menu is still
                // empty, so the next opening tries again.
                if (!sotto->isEmpty())
                    return;
                try {
                    for (const QVariantList& a : counter_sql::Righe(
                             GetDatabase(),
                             QStringLiteral("SELECT ID, DESCRIZIONE_RIDOTTA FROM ARTICOLO WHERE ID_CATEGORIA = ? "
                                            "AND F_PUBBLICA = 1 ORDER BY DESCRIZIONE_RIDOTTA"),
                             {categoria})) {
                        const QString codice = a.value(0).toString().trimmed();
                        QAction* voce = sotto->addAction(a.value(1).toString() + QStringLiteral(" [") + codice +
                                                         QStringLiteral("]"));
                        // The check also prevents a modulo by zero when no images were loaded.
                        // With 10 images, article 123 gets the one at index 3.
                        if (!immagini.isEmpty())
                            voce->setIcon(QIcon(immagini.at(*numero % immagini.size())));
                        // Incremented only after the icon is chosen, so that the icon and the
                        // command number agree.
                        voce->setData((*numero)++);
                        // The code as read: a code with brackets of its own needs no reading back.
                        voce->setProperty("codice", codice);
                    }
                } catch (const CDBException& e) {
                    AfxMessageBox(e);
                }
            });
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return menu;
}

void CChildDeskTouch::EseguiVoceMenuArticoli(QAction* voce) {
    // The menu returns no action when it is closed without a choice.
    if (!voce)
        return;
    if (voce->data().toInt() == desk_touch::kComandoListaArticoli) {
        // The base class is named explicitly: a plain call would reach this class's version and
        // open the menu again.
        CChildDeskMagazzino::OnDeskSelezionaArticolo();
        return;
    }
    const QVariant codice = voce->property("codice");
    const QString articolo = codice.isValid() ? codice.toString() : CodiceDaVoce(voce->text());
    if (articolo.isEmpty())
        return;
    const QString ean = GetCodiceEAN(articolo);
    m_editCodice->setText(ean.isEmpty() ? articolo : ean);
    AggiungiArticolo();
    SetFocusToCodice();
}

// OnEventPostLoad normally has the menu ready; it is built here only if it doesn't exist yet. The
// menu runs modally, and the chosen entry is carried out after it has closed.
void CChildDeskTouch::OnDeskSelezionaArticolo() {
    if (!m_menuArticoli)
        m_menuArticoli = CreaMenuArticoli(this);
    // Under the button's bottom-left corner.
    QWidget* pulsante = GetDlgItem(int(ID_SELEZIONA_ARTICOLO));
    const QPoint dove = pulsante ? pulsante->mapToGlobal(QPoint(0, pulsante->height())) : QCursor::pos();
    EseguiVoceMenuArticoli(m_menuArticoli->exec(dove));
}
