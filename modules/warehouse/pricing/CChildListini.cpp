/*
 * Shows one row per price list for the article the host sets, lets the user change or empty its
 * prices, and hands them over when the article is saved. Loading builds the rows from the price
 * lists and then adds the stored prices of an existing article. From there the grid itself holds
 * the working state, as cell texts and as marks in the row data, and saving reads it back. The
 * article must be set before loading or saving, as both give false without one. Saving first
 * computes the automatic lists again, so their prices follow the article's current cost and sale
 * price.
 */
#include "warehouse/pricing/CChildListini.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "data/core/CConfigReader.h"
#include "data/core/CDomainListino.h"
#include "core/CListinoSet.h"
#include "framework/application/CIconTable.h"
#include "framework/application/CStringTable.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/tables/CDlgListaListino.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainListiniArticolo.h"
#include "warehouse/CListinoArticoloIvaSet.h"
#include "warehouse/pricing/CDlgArticoloListino.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CChildListini, CDorvoChildDialog)

namespace listini_articolo {

// Numbers under which the constructor registers the shortcut table and the "no row selected"
// message. An entry already present under the same number is kept and the registration skipped, so
// neither may be shared with other content.
constexpr UINT kAcceleratori = 8098;
constexpr UINT kNessunaSelezione = 11389;
// Background of the code cell in the rows of automatic lists.
constexpr COLORREF kColoreAutomatico = RGB(255, 217, 217);

// The wait cursor while the object lives.
struct CursoreAttesa {
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. Doing it in the
    // destructor covers early returns and exceptions too.
    CursoreAttesa() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursoreAttesa() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor twice for a single set.
    CursoreAttesa(const CursoreAttesa&) = delete;
    CursoreAttesa& operator=(const CursoreAttesa&) = delete;
};

// The id must be the one the shortcut table uses for the same command. An icon of 0 gives a button
// with text alone, and auto-default is off so that Enter in a dialog does not press it.
QPushButton* bottone(QWidget* parent, int id, const QString& text, UINT icon = 0) {
    auto* button = icon ? new QPushButton(CIconTable::GetIcon(icon), text, parent) : new QPushButton(text, parent);
    button->setIconSize(QSize(16, 16));
    button->setAutoDefault(false);
    CDialogItem::SetID(button, id);
    return button;
}

} // namespace listini_articolo

using namespace listini_articolo;

CChildListini::CChildListini(QWidget* parent, CDatabase* database) : CDorvoChildDialog(8077, parent, database) {
    // Both settings are read once here; a later change shows only in a page built afterwards.
    const QHash<QString, QString> settings = CConfigReader::GetParams(
        database, {QStringLiteral("precisione/prezzi"), QStringLiteral("default/articolo/listinimultipli")});
    m_nPrecisionePrezzi = CConfigReader::ToInt(settings.value(QStringLiteral("precisione/prezzi")));
    m_nListiniMultipli = CConfigReader::ToInt(settings.value(QStringLiteral("default/articolo/listinimultipli")));
    // The tables outlive the page, so just the first page built registers them. The keys point to
    // the ids of the buttons created below (F3 to 9809, F6 to 9810, F8 to 9808, F9 to 8363), and
    // the captions repeat the keys: change all three together.
    if (!CAcceleratorTable::Contains(kAcceleratori))
        CAcceleratorTable::Register(kAcceleratori, {{QKeySequence(Qt::Key_F3), 9809},
                                                    {QKeySequence(Qt::Key_F6), 9810},
                                                    {QKeySequence(Qt::Key_F8), 9808},
                                                    {QKeySequence(Qt::Key_F9), 8363}});
    if (!CStringTable::Contains(kNessunaSelezione))
        CStringTable::Register(kNessunaSelezione, QStringLiteral("Selezionare prima un listino della lista."));

    m_List = new CDorvoListCtrl(this);
    CDialogItem::SetID(m_List, 9338);
    m_btnModifica = bottone(this, 9809, QStringLiteral("Modifica [F3]"), 11364);
    m_btnElimina = bottone(this, 9810, QStringLiteral("Elimina [F6]"), 11360);
    m_btnGestioneListini = bottone(this, 9808, QStringLiteral("Gestione listini [F8]"));
    m_btnRicalcolaListini = bottone(this, 8363, QStringLiteral("Ricalcola listini [F9]"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_List, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnModifica);
    buttons->addWidget(m_btnElimina);
    buttons->addStretch();
    buttons->addWidget(m_btnGestioneListini);
    buttons->addWidget(m_btnRicalcolaListini);
    layout->addLayout(buttons);

    // Every handler is connected through this wrapper, because Qt does not support exceptions that
    // leave a slot. Connect new buttons the same way.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnModifica, &QPushButton::clicked, this, guard([this] { OnChlistinoModifica(); }));
    connect(m_btnElimina, &QPushButton::clicked, this, guard([this] { OnChlistinoElimina(); }));
    connect(m_btnGestioneListini, &QPushButton::clicked, this,
            guard([this] { OnBnClickedChlistiniGestioneListini(); }));
    connect(m_btnRicalcolaListini, &QPushButton::clicked, this,
            guard([this] { OnBnClickedChlistiniRicalcolaListini(); }));
    // A double click does not pass through the button, so its state is tested here; otherwise rows
    // could be edited with multiple lists switched off.
    connect(m_List, &CDorvoListCtrl::doubleClicked, this, guard([this] {
                if (m_btnModifica->isEnabled())
                    OnChlistinoModifica();
            }));
}

CChildListini::~CChildListini() = default;

// The columns go in by their enum values. Price, price with VAT, margin and mark-up must stay next
// to each other in that order, since emptying a row loops from the first to the last of them.
void CChildListini::SetListColumns() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_List, eColCodice, QStringLiteral("Codice"), 90, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColDescrizione, QStringLiteral("Descrizione listino"),
                                          210, LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColPrezzo, QStringLiteral("Prezzo (i.e.)"), 100,
                                          LVCFMT_RIGHT, T::eEuro);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColPrezzoIvato, QStringLiteral("Prezzo (i.i.)"), 100,
                                          LVCFMT_RIGHT, T::eEuro);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColMargine, QStringLiteral("Margine"), 65, LVCFMT_RIGHT,
                                          T::ePercent);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColRicarico, QStringLiteral("Ricarico"), 100,
                                          LVCFMT_RIGHT, T::ePercent);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColLivelloDistinta, QStringLiteral("Liv. distinta"), 50,
                                          LVCFMT_RIGHT, T::eInteger);
}

bool CChildListini::OnEventPreLoad() {
    if (!m_pArticolo)
        return false;
    LoadAcceleratorsA(kAcceleratori);
    // A page loaded again keeps its columns instead of getting them twice.
    if (m_List->GetColumnCount() == 0)
        SetListColumns();
    // With multiple lists switched off the prices can be looked at but not edited, and Salva
    // writes nothing.
    if (m_nListiniMultipli == 0) {
        m_btnModifica->setEnabled(false);
        m_btnElimina->setEnabled(false);
    }
    return true;
}

// Used by the first load and by the refresh after the lists are managed. It leaves the prices and
// the "changed" mark alone, so a refresh does not lose what the user typed.
void CChildListini::ImpostaRiga(int row, const QString& descrizione, long tipo, long livello) {
    m_List->SetItemText(row, eColDescrizione, descrizione);
    m_List->SetItemData(row, kColTipo, DWORD(tipo));
    // The colour is also cleared explicitly, because a list that was automatic may come back as
    // manual on a refresh.
    m_List->SetItemBkColor(row, eColCodice, tipo != 0 ? kColoreAutomatico : CLR_NONE);
    m_List->SetItemText(row, eColLivelloDistinta, livello);
}

// The rows must exist before the prices are added: AggiungiPrezziListini looks rows up by code and
// does not create them.
bool CChildListini::OnEventLoad() {
    if (!m_pArticolo)
        return false;
    m_List->DeleteAllItems();
    try {
        CListinoSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("ID");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int row = m_List->InsertItem(m_List->GetItemCount(), rs.m_ID);
            m_List->SetItemData(row, kColVisto, 0);
            m_List->SetItemData(row, kColModificato, 0);
            ImpostaRiga(row, rs.m_DESCRIZIONE, rs.m_TIPO_LISTINO, rs.m_LIVELLO_DISTINTA);
        }
        rs.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    m_List->SetSortedColumn(eColCodice, 1);
    // An article being inserted, or one still without an id, has no stored prices to look for, so
    // its rows stay empty.
    if (GetOperation() != eOperationInsert && GetOperation() != eOperationNew && !m_pArticolo->Get_ID().isEmpty())
        return AggiungiPrezziListini();
    return true;
}

// Compares the code cell's text exactly and gives -1 when no row has it. Callers look the row up
// each time because sorting, inserting and deleting move the rows.
int CChildListini::RigaDelListino(const QString& id) const {
    for (int row = 0; row < m_List->GetItemCount(); ++row)
        if (m_List->GetItemText(row, eColCodice) == id)
            return row;
    return -1;
}

// Takes prices as invariant text, as the database and ToStoredString give them, and fills the four
// price cells of the row.
void CChildListini::ImpostaPrezzi(int row, const QString& prezzo, const QString& ivato) {
    // Both prices blank means that the article has no price in this list, so margin and mark-up
    // are emptied too instead of being computed from nothing. If just one is blank, only its own
    // cell stays empty.
    if (prezzo.trimmed().isEmpty() && ivato.trimmed().isEmpty()) {
        for (int c = eColPrezzo; c <= eColRicarico; ++c)
            m_List->SetItemText(row, c, QString());
        return;
    }
    auto testo = [this](const QString& text) {
        return text.trimmed().isEmpty()
                   ? QString()
                   : Decimal(text.trimmed(), LOCALE_INVARIANT).ToRoundedString(m_nPrecisionePrezzi, LOCALE_INVARIANT, false);
    };
    const QString p = testo(prezzo);
    m_List->SetItemText(row, eColPrezzo, p);
    m_List->SetItemText(row, eColPrezzoIvato, testo(ivato));
    // Margin and mark-up come from the rounded price, so they agree with the figure on screen:
    // with a precision of 2, 12.344 is shown as 12.34 and the margin is computed from 12.34.
    const Decimal valore(p, LOCALE_INVARIANT);
    const Decimal& costo = m_pArticolo->Get_PREZZO_ACQ_PZ_EURO();
    m_List->SetItemText(row, eColMargine, m_pArticolo->CalcolaMargine(costo, valore).ToString2(LOCALE_INVARIANT, false));
    m_List->SetItemText(row, eColRicarico,
                        m_pArticolo->CalcolaRicarico(costo, valore).ToString2(LOCALE_INVARIANT, false));
}

// Lays the article's stored prices over the existing rows. A price whose list has no row is passed
// over, and a row without a stored price is not touched.
bool CChildListini::AggiungiPrezziListini() {
    try {
        CListinoArticoloIvaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ART_ID = ?");
        rs.setFilterParams({m_pArticolo->Get_ID()});
        rs.m_strSort = QStringLiteral("LIS_ID");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int row = RigaDelListino(rs.m_LIS_ID);
            // A row the user changed keeps what was typed until the article is saved.
            if (row < 0 || m_List->GetItemData(row, kColModificato) != 0)
                continue;
            ImpostaPrezzi(row, rs.m_ART_PREZZO, rs.m_ART_PREZZO_IVATO);
        }
        rs.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

// Clears the whole selection first, so that the row just worked on is the only one the next
// command can pick up.
void CChildListini::SelezionaSolo(int row) {
    m_List->UnselectAllItems();
    m_List->SelectItem(row, true);
    m_List->EnsureVisible(row, false);
}

// Gives false when the user declines. A manual list passes without a question; for an automatic
// one "No" is the default button, so a hasty Enter changes nothing.
bool CChildListini::CheckListinoModificabile(int row) {
    if (m_List->GetItemData(row, kColTipo) != 0) {
        if (AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl listino che si sta tentando di modificare\n"
                                         "è stato generato in modo AUTOMATICO con\n"
                                         "parametri comuni a tutti gli articoli.\n"
                                         "Se si continua e si confermerà l'operazione,\n"
                                         "il listino diverrà MANUALE e i parametri\n"
                                         "utilizzati andranno irrimediabilmente persi.\n\n"
                                         "Sicuri di voler continuare?"),
                          MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
            return false;
    }
    // Type 0 takes the row out of RicalcolaListini. Without this the recalculation made on saving
    // would overwrite the price typed by hand, or fill an emptied row again.
    m_List->SetItemData(row, kColTipo, 0);
    return true;
}

// The checks run from the cheapest to the question on automatic lists, so the user is not asked to
// confirm a change that could not start anyway.
void CChildListini::OnChlistinoModifica() {
    if (!m_pArticolo)
        return;
    // The editor works with the price including VAT, so a rate must have been chosen; an empty
    // description is taken as no rate.
    if (m_pArticolo->Get_DESCRIZIONE_IVA().isEmpty()) {
        AfxMessageBox(QStringLiteral("Selezionare prima l'aliquota IVA dell'articolo"), MB_ICONINFORMATION);
        emit richiestaSceltaIva();
        return;
    }
    const int row = m_List->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        AfxMessageBox(kNessunaSelezione, MB_ICONINFORMATION);
        return;
    }
    if (!CheckListinoModificabile(row))
        return;
    CDlgArticoloListino form(this, GetDatabase());
    form.SetOperation(eOperationModify);
    form.SetIdListino(m_List->GetItemText(row, eColCodice));
    form.SetDescrizioneListino(m_List->GetItemText(row, eColDescrizione));
    form.SetIDIva(m_pArticolo->Get_ID_IVA());
    form.SetPrezzoAcquisto(m_pArticolo->Get_PREZZO_ACQ_PZ_EURO());
    form.SetPrezzoUfficiale(m_pArticolo->Get_PREZZO_PZ_EURO());
    // A row without a price opens with the article's own sale price as the starting value. The
    // cell is parsed with the invariant locale because it was written with it.
    const QString prezzo = m_List->GetItemText(row, eColPrezzo);
    form.SetPrezzoVendita(prezzo.isEmpty() ? m_pArticolo->Get_PREZZO_PZ_EURO() : Decimal(prezzo, LOCALE_INVARIANT));
    if (form.DoModal() != IDOK)
        return;
    m_List->SetItemText(row, eColPrezzo, form.GetPrezzoVendita().ToString2(LOCALE_INVARIANT, false));
    m_List->SetItemText(row, eColPrezzoIvato, form.GetPrezzoVenditaIvato().ToString2(LOCALE_INVARIANT, false));
    m_List->SetItemText(row, eColMargine, form.GetMargine().ToString2(LOCALE_INVARIANT, false));
    m_List->SetItemText(row, eColRicarico, form.GetRicarico().ToString2(LOCALE_INVARIANT, false));
    // This mark keeps AggiungiPrezziListini from putting the stored price back, and makes Salva
    // pass on the list's type as well.
    m_List->SetItemData(row, kColModificato, 1);
    SelezionaSolo(row);
}

// Empties the article's prices in the selected list; the row stays, because the list itself exists
// for the other articles too.
void CChildListini::OnChlistinoElimina() {
    const int row = m_List->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        AfxMessageBox(kNessunaSelezione, MB_ICONINFORMATION);
        return;
    }
    if (!CheckListinoModificabile(row))
        return;
    for (int c = eColPrezzo; c <= eColRicarico; ++c)
        m_List->SetItemText(row, c, QString());
    // Emptying counts as a change: without the mark a refresh would bring the stored prices back.
    m_List->SetItemData(row, kColModificato, 1);
    SelezionaSolo(row);
}

// Brings the grid in line with the lists after they were managed, without rebuilding it, so that
// unsaved changes survive. Rows found again are marked as seen, new lists get a row, and the rows
// left unmarked are removed at the end.
void CChildListini::OnBnClickedChlistiniGestioneListini() {
    {
        CDlgListaListino lista(this, GetDatabase());
        lista.SetOperation(eOperationList);
        lista.DoModal();
    }
    {
        CursoreAttesa attesa;
        try {
            CListinoSet rs(GetDatabase());
            rs.m_strSort = QStringLiteral("ID");
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            for (; !rs.IsEOF(); rs.MoveNext()) {
                int row = RigaDelListino(rs.m_ID);
                if (row < 0) {
                    row = m_List->InsertItem(0, rs.m_ID);
                    // A new row starts as unchanged, so that AggiungiPrezziListini may fill it.
                    m_List->SetItemData(row, kColModificato, 0);
                }
                m_List->SetItemData(row, kColVisto, 1);
                ImpostaRiga(row, rs.m_DESCRIZIONE, rs.m_TIPO_LISTINO, rs.m_LIVELLO_DISTINTA);
            }
            rs.Close();
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        }
    }
    if (m_pArticolo && !m_pArticolo->Get_ID().isEmpty())
        AggiungiPrezziListini();
    // Goes from the last row up because a deletion shifts the rows below it: going down with rows
    // 1 and 2 to remove, deleting 1 would move 2 into its place and skip it. The rows that stay
    // get their mark reset for the next refresh.
    for (int row = m_List->GetItemCount() - 1; row >= 0; --row) {
        if (m_List->GetItemData(row, kColVisto) == 0)
            m_List->DeleteItem(row);
        else
            m_List->SetItemData(row, kColVisto, 0);
    }
}

// Leaves manual lists alone and does not set the "changed" mark, so an automatic list stays
// automatic.
void CChildListini::RicalcolaListini() {
    if (!m_pArticolo)
        return;
    CursoreAttesa attesa;
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        if (m_List->GetItemData(row, kColTipo) == 0)
            continue;
        // The rule that gives the price belongs to the list, so each one is loaded before
        // computing; if it cannot be loaded, the row keeps its prices.
        CDomainListino listino(GetDatabase());
        listino.Set_ID(m_List->GetItemText(row, eColCodice));
        if (!listino.DB_Load())
            continue;
        const Decimal prezzo =
            listino.CalcolaPrezzoListino(m_pArticolo->Get_PREZZO_ACQ_PZ_EURO(), m_pArticolo->Get_PREZZO_PZ_EURO());
        // VAT is applied to the price as computed, not as shown; ImpostaPrezzi rounds the two
        // separately.
        const Decimal ivato = CDomainArticolo::CalcolaPrezzoIvato(prezzo, m_pArticolo->Get_ALIQUOTA_IVA());
        ImpostaPrezzi(row, prezzo.ToStoredString(), ivato.ToStoredString());
    }
}

void CChildListini::OnBnClickedChlistiniRicalcolaListini() {
    try {
        RicalcolaListini();
    } catch (const CDBException&) {
        // The button's recalculation ends where the error came; the rows keep what they had.
    }
}

// Gives false without an article or on a database error.
bool CChildListini::Salva() {
    if (!m_pArticolo)
        return false;
    // Nothing to write is a success here, so the article's own save can go on.
    if (m_nListiniMultipli == 0)
        return true;
    try {
        // Stale automatic prices are never written: an error here stops the save.
        RicalcolaListini();
        CursoreAttesa attesa;
        CDomainListiniArticolo listini(GetDatabase());
        listini.Set_ID_ARTICOLO(m_pArticolo->Get_ID());
        QList<CDomainListiniArticolo::SPrezzo> prezzi;
        // Every row is handed over, emptied ones with blank prices, while the type goes along only
        // for the rows marked as changed.
        for (int row = 0; row < m_List->GetItemCount(); ++row) {
            const QString listino = m_List->GetItemText(row, eColCodice);
            prezzi.append({listino, m_List->GetItemText(row, eColPrezzo), m_List->GetItemText(row, eColPrezzoIvato)});
            // A list the user changed by hand becomes manual for every article.
            if (m_List->GetItemData(row, kColModificato) != 0)
                listini.Set_TIPO_LISTINO(listino, long(m_List->GetItemData(row, kColTipo)));
        }
        listini.Set_PREZZI(prezzi);
        return listini.DB_Edit();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
}
