/*
 * Turns a typed or scanned code into one garment line and keeps the sale's list rows in step with
 * the fashion document lines. A code goes through CercaCapo, which fills the search process.
 * LoadArticolo then has a line generated from the article found, completes it from the entry
 * fields, checks the stock and stores it in m_voce. The FromDomainToLista and FromListaToDomain
 * pairs carry lines to the list and back, and hide values without a column of their own in the
 * cells' data words. In-place edits go through the base class's shared steps, with the stock check
 * passed in.
 */
#include "warehouse/counter/CChildDeskModa.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CDomainArticoloModa.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumentoModa.h"
#include "warehouse/articles/CDlgListaCapo.h"
#include "warehouse/articles/CProcessGetDisponibilitaArticoloModa.h"
#include "warehouse/counter/CChildClienteDesk.h"
#include "warehouse/counter/CChildPostazioneDesk.h"
#include "warehouse/counter/CCounterSound.h"
#include "warehouse/documents/CProcessGeneraVoceDocumentoModaDaArticolo.h"
#include "warehouse/documents/CProcessRicercaArticoloModa.h"
#include "warehouse/counter/DeskCelle.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace desk_moda {

// The grid layout under `layout` that holds `widget`; null when none does.
QGridLayout* grigliaDi(QLayout* layout, QWidget* widget) {
    // Items that are widgets or spacers have no layout, so the recursion below often arrives here
    // with null.
    if (!layout)
        return nullptr;
    // indexOf sees only the grid's direct items. A widget in a nested grid is therefore found when
    // the recursion reaches that inner grid, not at the outer one.
    if (auto* grid = qobject_cast<QGridLayout*>(layout); grid && grid->indexOf(widget) >= 0)
        return grid;
    for (int i = 0; i < layout->count(); ++i)
        if (QGridLayout* g = grigliaDi(layout->itemAt(i)->layout(), widget))
            return g;
    return nullptr;
}

} // namespace desk_moda

using namespace desk_moda;
using namespace desk_celle;

namespace desk_moda_colonne {
// The columns edited in place, for the shared editing steps.
const CChildDesk::ColonneModificabili kColonneModificabili{
    CChildDeskModa::cQuantita, CChildDeskModa::cPrezzoIvato, CChildDeskModa::cPrezzo,
    CChildDeskModa::cSconto,   CChildDeskModa::cIva,         CChildDeskModa::cTotale,
    CChildDeskModa::cTipo,     CChildDeskModa::cDescrizione};
} // namespace desk_moda_colonne

CChildDeskModa::CChildDeskModa(QWidget* parent, CDatabase* database)
    : CChildDesk(IDD, parent, database), m_voce(nullptr) {
    SetIdModulo(21);
    m_editScalaTaglia = new QLineEdit(this);
    m_editTaglia = new QLineEdit(this);
    m_editColore = new QLineEdit(this);
    const struct {
        QLineEdit* edit;
        int id;
        const char* caption;
    } campi[] = {{m_editScalaTaglia, IDC_SCALA_TAGLIA, "Scala taglia"},
                 {m_editTaglia, IDC_TAGLIA, "Taglia"},
                 {m_editColore, IDC_COLORE, "Colore"}};
    // The garment's fields follow the code field's row.
    QGridLayout* grid = grigliaDi(layout(), m_editCodice);
    // Read once before anything is added, because each addWidget beyond the edge enlarges the
    // count. A grid of 5 columns gets the three fields in columns 5, 6 and 7, captions in row 0
    // and edits in row 1. Without a grid the edits still exist as children of the screen, with no
    // caption and no place in a layout.
    int colonna = grid ? grid->columnCount() : 0;
    for (const auto& c : campi) {
        CDialogItem::SetID(c.edit, c.id);
        c.edit->setMaximumWidth(80);
        if (grid) {
            grid->addWidget(new QLabel(QString::fromUtf8(c.caption), this), 0, colonna);
            grid->addWidget(c.edit, 1, colonna++);
        }
    }
}

// Defined here because the header only forward-declares the process classes, and the unique_ptr
// members need their complete types to delete them.
CChildDeskModa::~CChildDeskModa() = default;

bool CChildDeskModa::OnEventPreLoad() {
    if (!CChildDesk::OnEventPreLoad())
        return false;
    // Makes this object receive the list's in-place edit calls; it waits for the base's loading to
    // succeed.
    m_List->SetOwner(this);
    return true;
}

// The caller owns the new document and gives it back through RilasciaDocumento.
CDomainDocumento* CChildDeskModa::AllocaDocumento() {
    return new CDomainDocumentoModa(GetDatabase());
}

// The pointer is taken by reference and is null on return in every case. A null document is
// accepted, since the cast of null gives null.
void CChildDeskModa::RilasciaDocumento(CDomainDocumento*& documento) {
    if (dynamic_cast<CDomainDocumentoModa*>(documento))
        delete documento;
    documento = nullptr;
}

CDomainVoceDocumento* CChildDeskModa::AllocaVoceDocumento() {
    return new CDomainVoceDocumentoModa(GetDatabase());
}

// Takes the pointer by value: the caller's own copy is not cleared and must not be used
// afterwards.
void CChildDeskModa::RilasciaVoceDocumento(CDomainVoceDocumento* voce) {
    if (dynamic_cast<CDomainVoceDocumentoModa*>(voce))
        delete voce;
}

// The values are positional, so their order must follow the fields of ColonneRiga. The size scale,
// size and colour columns are absent because the two row conversions below handle them themselves.
const CChildDesk::ColonneRiga CChildDeskModa::kColonneRiga = {
    cEan, cArticolo, cDescrizione, cUm,    cQuantita, cPzConf, cPrezzoIvato, cPrezzo, cPrezzoAcquisto,
    cSconto, cIdIva, cIva,         cTotale, cTipo,    cInfo3,  cInfo4,       cInfo5};

void CChildDeskModa::FromListaToDomain(int row, CDomainVoceDocumento& voce) {
    RigaInVoce(row, kColonneRiga, voce);
    // A line of another class receives the shared columns only.
    if (auto* moda = dynamic_cast<CDomainVoceDocumentoModa*>(&voce)) {
        moda->Set_ID_SCALA_TAGLIA(m_List->GetItemText(row, cScalaTaglia));
        moda->Set_ID_TAGLIA(m_List->GetItemText(row, cTaglia));
        moda->Set_ID_COLORE(m_List->GetItemText(row, cColore));
        // The RN value has no column, so it travels in the data word of the colour cell, where
        // FromDomainToLista puts it. Code that rewrites that data word loses it for the saved
        // line.
        moda->Set_RN(long(m_List->GetItemData(row, cColore)));
    }
}

void CChildDeskModa::FromListaToDomain(CDomainDettaglioDocumento& dettaglio) {
    CDomainVoceDocumentoModa voce(GetDatabase());
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        FromListaToDomain(row, voce);
        dettaglio.Add(&voce, false);
    }
}

void CChildDeskModa::FromDomainToLista(int row, const CDomainVoceDocumento& voce) {
    // The price with VAT at the prices' precision, the net price at the counter's.
    VoceInRiga(row, kColonneRiga, voce, m_nPrecisionePrezzi, m_nPrecisionePrezziBanco);
    // A line without garment data writes blanks and 0, so that a row used before keeps nothing of
    // its earlier garment.
    const auto* moda = dynamic_cast<const CDomainVoceDocumentoModa*>(&voce);
    m_List->SetItemText(row, cScalaTaglia, moda ? moda->Get_ID_SCALA_TAGLIA() : QString());
    m_List->SetItemText(row, cTaglia, moda ? moda->Get_ID_TAGLIA() : QString());
    m_List->SetItemText(row, cColore, moda ? moda->Get_ID_COLORE() : QString());
    m_List->SetItemData(row, cColore, DWORD(moda ? moda->Get_RN() : 0));
}

void CChildDeskModa::FromDomainToLista(const CDomainDettaglioDocumento& dettaglio) {
    // Line i goes to row i; a null entry is skipped without shifting the lines after it.
    for (int i = 0; i < dettaglio.GetSize(); ++i)
        if (const CDomainVoceDocumento* voce = dettaglio.GetAt(i))
            FromDomainToLista(i, *voce);
}

// The promotion's number lives in the data word of the description cell; 0 stands for no
// promotion.
void CChildDeskModa::SetPromozioneRiga(long row, long promozione) {
    m_List->SetItemData(int(row), cDescrizione, DWORD(promozione));
}

// The mark alone does not make a discount row: IsRigaScontoPromozione also wants a non-zero
// promotion, so SetPromozioneRiga must be called for the row too.
void CChildDeskModa::SetRigaScontoPromozione(long row) {
    m_List->SetItemData(int(row), cTipo, kMarcaScontoPromozione);
}

long CChildDeskModa::GetPromozioneRiga(long row) {
    return long(m_List->GetItemData(int(row), cDescrizione));
}

bool CChildDeskModa::IsRigaScontoPromozione(long row) {
    return m_List->GetItemData(int(row), cTipo) == kMarcaScontoPromozione &&
           m_List->GetItemData(int(row), cDescrizione) != 0;
}

void CChildDeskModa::ClearControls() {
    m_editDescrizione->clear();
    m_editCodice->clear();
    m_editScalaTaglia->clear();
    m_editTaglia->clear();
    m_editColore->clear();
    m_editQuantita->Set_Number(Decimal(0));
    m_editPrezzo->Set_Number(Decimal(0));
    m_editSconto->Set_Number(Decimal(0));
    // Built at the first call and kept, so the default VAT is read from the configuration once for
    // the life of the screen.
    if (!m_voceVuota) {
        m_voceVuota = std::make_unique<CDomainVoceDocumentoModa>(GetDatabase());
        m_voceVuota->Reset();
        const QString iva = CConfigReader::GetParam(GetDatabase(), QStringLiteral("default/documento/iva"));
        m_voceVuota->Set_ID_IVA(iva, !iva.isEmpty());
    }
    // Copying the blank line over the current one drops everything the previous article left, its
    // garment and RN included.
    m_voce = *m_voceVuota;
}

void CChildDeskModa::InserisciColonne() {
    using T = CDorvoListColumnInfo;
    const int sx = LVCFMT_LEFT, dx = LVCFMT_RIGHT, cx = LVCFMT_CENTER;
    // One entry for each value of EColonna, in the same order: a column added to the enum needs
    // its entry at the same position, or the titles and formats after it shift. Several widths
    // come from the entry fields, so these must have their size by now.
    const SColonnaDesk colonne[cNumeroColonne] = {
        {"Cod. EAN", sx, 0, T::eText, false, false},
        {"Cod. Art.", sx, m_editCodice->width(), T::eText, false, true},
        {"Descrizione", sx, m_editDescrizione->width(), T::eText, false, true},
        {"ST", sx, m_editScalaTaglia->width(), T::eText, false, true},
        {"T", sx, m_editTaglia->width(), T::eText, false, true},
        {"C", sx, m_editColore->width(), T::eText, false, true},
        {"UM", cx, 0, T::eText, false, false},
        {"Qta", dx, m_editQuantita->width(), T::eDecimal, m_bQuantitaModificabile, true},
        {"pxc", dx, 50, T::eText, false, false},
        {"Prezzo (i.i.)", dx, m_editPrezzo->width(), T::eEuro, m_bPrezzoModificabile, true},
        {"Prezzo (i.e.)", dx, m_editPrezzo->width(), T::eEuro, false, false},
        {"Prezzo acq.", dx, m_editPrezzo->width(), T::eEuro, false, false},
        {"Sc. 1", dx, m_editSconto->width(), T::ePercent, m_bScontoModificabile, true},
        {"Cod. IVA", sx, 60, T::eText, false, false},
        {"IVA", dx, 60, T::ePercent, false, false},
        {"Totale", dx, 0, T::eEuro, false, false},
        {"Tipo riga", dx, 15, T::eText, false, false},
        {"INFO3", dx, 15, T::eText, false, false},
        {"INFO4", dx, 15, T::eText, false, false},
        {"INFO5", dx, 15, T::eText, false, false},
    };
    InserisciTabellaColonne(colonne, cDescrizione);
}

// ---- The garment of a code ----

bool CChildDeskModa::CercaCapo(const QString& codice) {
    // The process is kept between searches and still holds the last search's fields, which is why
    // each step below sets or clears what it depends on. Its result stays in m_pRicerca for
    // LoadArticolo.
    if (!m_pRicerca)
        m_pRicerca = std::make_unique<CProcessRicercaArticoloModa>(this, GetDatabase());
    // 1: the EAN code.
    m_pRicerca->m_strCodiceEAN = codice;
    // Values left by an earlier search by article would otherwise narrow the search by EAN.
    m_pRicerca->m_strIdArticolo.clear();
    m_pRicerca->m_strIdScalaTaglia.clear();
    m_pRicerca->m_strIdTaglia.clear();
    m_pRicerca->m_strIdColore.clear();
    if (m_pRicerca->Run())
        return true;
    const QString scala = m_editScalaTaglia->text().trimmed(), taglia = m_editTaglia->text().trimmed(),
                  colore = m_editColore->text().trimmed();
    // All three are needed to name a garment. With a size and a scale typed but no colour, the
    // code falls through to the list. When all three are given, this search's answer is final and
    // no list opens.
    if (!scala.isEmpty() && !taglia.isEmpty() && !colore.isEmpty()) {
        // 2: the article code with size scale, size and colour.
        m_pRicerca->m_strCodiceEAN.clear();
        m_pRicerca->m_strIdArticolo = codice;
        m_pRicerca->m_strIdScalaTaglia = scala;
        m_pRicerca->m_strIdTaglia = taglia;
        m_pRicerca->m_strIdColore = colore;
        return m_pRicerca->Run();
    }
    // 3: the article, one of its garments chosen from the list.
    CDomainArticoloModa articolo(GetDatabase());
    articolo.Set_ID(codice);
    try {
        // Checks that the article exists before a dialog is opened: an unknown code ends here
        // without one.
        if (!articolo.DB_Load(false))
            return false;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    const QString ean = GetCodiceEAN(codice);
    if (ean.isEmpty())
        return false;
    // The article and garment fields are still empty from step 1, so setting the EAN is enough.
    m_pRicerca->m_strCodiceEAN = ean;
    return m_pRicerca->Run();
}

// Modal. A chosen garment without an EAN code counts as no choice, and in both cases the entry
// fields stay as they were.
QString CChildDeskModa::GetCodiceEAN(const QString& articolo) {
    CDlgListaCapo lista(this, GetDatabase());
    lista.SetArticoloId(articolo);
    lista.SetOperation(eOperationSelect);
    if (lista.DoModal() != IDOK || lista.GetCodiceEAN().isEmpty())
        return QString();
    // The size scale is not set here; LoadArticolo fills it from the generated line.
    m_editTaglia->setText(lista.GetTaglia());
    m_editColore->setText(lista.GetCodiceColore());
    return lista.GetCodiceEAN();
}

// m_voce is replaced only at the very end, so a false return leaves the current line untouched,
// although the entry fields may already show the garment found.
bool CChildDeskModa::LoadArticolo() {
    const QString codice = m_editCodice->text().trimmed();
    if (codice.isEmpty())
        return false;
    if (!CercaCapo(codice) || !m_pRicerca->m_pArticolo)
        return false;
    if (!m_pGenera)
        m_pGenera = std::make_unique<CProcessGeneraVoceDocumentoModaDaArticolo>(this, GetDatabase());
    const CDomainVoceDocumento* generata = GeneraVoceArticolo(*m_pGenera, *m_pRicerca->m_pArticolo);
    if (!generata)
        return false;
    CDomainVoceDocumentoModa voce(GetDatabase());
    voce = *generata;
    // The assignment above goes through the base type of the line, so the garment's own fields are
    // carried over one by one.
    if (const auto* capo = dynamic_cast<const CDomainVoceDocumentoModa*>(generata)) {
        voce.Set_ID_SCALA_TAGLIA(capo->Get_ID_SCALA_TAGLIA());
        voce.Set_ID_TAGLIA(capo->Get_ID_TAGLIA());
        voce.Set_ID_COLORE(capo->Get_ID_COLORE());
        voce.Set_RN(capo->Get_RN());
    }
    // Shown before the stock check, so that the cashier sees which garment a stock question is
    // about.
    m_editDescrizione->setText(voce.Get_DESCRIZIONE());
    m_editScalaTaglia->setText(voce.Get_ID_SCALA_TAGLIA());
    m_editTaglia->setText(voce.Get_ID_TAGLIA());
    m_editColore->setText(voce.Get_ID_COLORE());
    m_editPrezzo->Set_Number(voce.Get_PREZZO_PZ_IVATO());
    // Zero means not typed: a typed discount of 5 stays 5, while 0 takes the line's own discount.
    // The quantity follows the same rule, with 1 as its default.
    if (m_editSconto->Get_Number().IsZero())
        m_editSconto->Set_Number(voce.Get_SCONTO1());
    if (m_editQuantita->Get_Number().IsZero())
        m_editQuantita->Set_Number(Decimal(1));
    if (!IsArticoloDisponibile(m_editQuantita->Get_Number(), voce.Get_ID_ARTICOLO(), voce.Get_ID_SCALA_TAGLIA(),
                               voce.Get_ID_TAGLIA(), voce.Get_ID_COLORE()))
        return false;
    CCounterSound::Play(CCounterSound::eDefault);
    // Read back from the fields, which now hold either what was typed or the defaults set above.
    voce.Set_QUANTITA(m_editQuantita->Get_Number());
    voce.Set_SCONTO1(m_editSconto->Get_Number());
    m_voce = voce;
    return true;
}

bool CChildDeskModa::IsArticoloDisponibile(const Decimal& quantita, const QString& articolo, const QString& scala,
                                           const QString& taglia, const QString& colore) {
    // With the check switched off no stock is read at all.
    if (!m_bVerificaDisponibilita)
        return true;
    if (!m_pDisponibilita)
        m_pDisponibilita = std::make_unique<CProcessGetDisponibilitaArticoloModa>(this, GetDatabase());
    m_pDisponibilita->SetIdSocieta(CLoggedUser::Current().GetIDSOCIETA());
    m_pDisponibilita->SetIdArticolo(articolo);
    m_pDisponibilita->SetIdScalaTaglia(scala);
    m_pDisponibilita->SetIdTaglia(taglia);
    m_pDisponibilita->SetIdColore(colore);
    // A stock read that fails does not stop the sale.
    if (!m_pDisponibilita->Run())
        return true;
    // Pieces already in the list are not yet out of the stock, so they count with the new ones.
    // With 3 in stock, 2 in the list and 2 more wanted, the question is decided on 3 against 4.
    Decimal inLista(0);
    for (int row = 0; row < m_List->GetItemCount(); ++row)
        if (m_List->GetItemText(row, cArticolo) == articolo && m_List->GetItemText(row, cTaglia) == taglia &&
            m_List->GetItemText(row, cColore) == colore)
            inLista += DecimaleCella(row, cQuantita);
    return ConfermaEsistenza(
        m_pDisponibilita->GetEsistenza(), inLista + quantita,
        QStringLiteral("ATTENZIONE!\n\nL'esistenza è minore della quantità desiderata per il capo che si sta "
                       "inserendo.\nInserire comunque il capo con la quantità desiderata?"));
}

// ---- Rows ----

bool CChildDeskModa::CancellaRiga(int row) {
    return CancellaRigaLista(row, cTipo, cDescrizione);
}

void CChildDeskModa::InterrogaGiacenze(int row) {
    InterrogaGiacenzeLista(row, cTipo, cArticolo, cDescrizione);
}

void CChildDeskModa::AggiornaTotali() {
    Decimal totale(0), pezzi(0);
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        // Discount rows do count here: a garment row of 20 and a discount row of -3 give a total
        // of 17.
        totale += DecimaleCella(row, cTotale);
        // A promotion's discount rows have negative prices: they are no pieces.
        if (DecimaleCella(row, cPrezzoIvato) >= Decimal(0))
            pezzi += DecimaleCella(row, cQuantita);
    }
    MostraTotali(totale, pezzi);
}

// ---- In-place editing ----

int CChildDeskModa::OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) {
    // A non-zero answer refuses the edit, so cells of another list are not opened from here.
    if (list != m_List)
        return 1;
    return InizioModificaCella(info.item.iItem, info.item.iSubItem, desk_moda_colonne::kColonneModificabili);
}

int CChildDeskModa::OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) {
    // Zero discards the edit. The test on the text also protects the dereference below.
    if (list != m_List || GetStato() != eStatusPronto || !info.item.pszText)
        return 0;
    const int row = info.item.iItem;
    // The first function decides on stock from the new and old quantity; the second accepts
    // numbers from zero up.
    return FineModificaCella(
        row, info.item.iSubItem, *info.item.pszText, desk_moda_colonne::kColonneModificabili,
        [this, row](const Decimal& nuovo, const Decimal& vecchia) {
            // Only the increase is passed, because the list's sum already includes this row's old
            // quantity. Raising a row from 2 to 5 passes 3, and 2 + 3 gives the 5 pieces really
            // wanted. This holds as long as the cell still shows the old quantity during the
            // check.
            return IsArticoloDisponibile(
                nuovo - vecchia, m_List->GetItemText(row, cArticolo), m_List->GetItemText(row, cScalaTaglia),
                m_List->GetItemText(row, cTaglia), m_List->GetItemText(row, cColore));
        },
        [](const Decimal& nuovo) { return nuovo >= Decimal(0); });
}
