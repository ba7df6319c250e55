/*
 * Runs the line pane of a document: a list whose rows each own a copy of a line, the commands that
 * change them and six read-only totals. The list is the working copy; FromDomainToDialog fills it
 * from the document and FromDialogToDomain rewrites the document from it. Row changes are logged
 * in m_cambi, and AggiornaDocumento replays that log on the document or, when it cannot, falls
 * back to the full rewrite. Commands change the rows, then the document, then call the listeners,
 * who thus find it up to date. m_indice leads from an article key to its row records, for merging
 * equal lines.
 */
#include "warehouse/documents/CChildDlgCarrello.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CDorvoListModel.h"
#include "data/core/CConfigReader.h"
#include "data/core/CDomainAzienda.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoActionString.h"
#include "framework/application/CIconTable.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/autowindows/DDX_Controls.h"
#include "framework/dialogs/CDorvoDialog.h"
#include "framework/lists/ListColumns.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CDomainInformazioneSconti.h"
#include "data/warehouse/CDomainPromozione.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include "data/warehouse/CDomainVoceDocumentoModa.h"
#include "warehouse/documents/CCarrelloDialoghi.h"
#include "warehouse/documents/CDocumentWindowRegistry.h"
#include "warehouse/documents/CProcessGeneraVoceDocumentoMagazzinoDaArticolo.h"
#include "warehouse/documents/CProcessRicercaArticoloMagazzino.h"
#include "warehouse/documents/IDlgRigheScelte.h"
#include "warehouse/documents/IDlgTrattenuta.h"
#include "warehouse/documents/IDlgVoceDocumento.h"
#include "warehouse/pricing/CProcessRicercaPromozione.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

IMPLEMENT_DYNAMIC(CChildDlgCarrello, CDorvoChildDialog)

// The record of a row: its cells and the line it shows, owned.
class CChildDlgCarrello::CRigaCarrello : public CDorvoListCtrl::CItemInfo {
public:
    CRigaCarrello(int cellCount, CChildDlgCarrello* carrello) : CItemInfo(cellCount), m_carrello(carrello) {}
    // The record leaves the index before its line goes, so m_indice keeps no pointer to a
    // destroyed record. The cart must therefore outlive its rows, which is why the cart's
    // destructor deletes the list itself.
    ~CRigaCarrello() override {
        if (m_carrello)
            m_carrello->Deindicizza(this);
        if (m_voce)
            m_voce->Delete();
    }
    CChildDlgCarrello* m_carrello;
    // Null between the allocation of the record and its filling by AggiungiRiga or
    // FromDomainToDialog; code that reads a row has to allow for that.
    CDomainVoceDocumento* m_voce = nullptr;
    // The key the record is indexed under; empty: not indexed.
    QString m_chiave;
};

// The cart's list: rows that carry their line; sorting by a column tells the cart.
class CChildDlgCarrello::CListaCarrello : public CDorvoListEditableCtrl {
public:
    CListaCarrello(CChildDlgCarrello* carrello)
        : CDorvoListEditableCtrl(false, false, false, false, false, false, false, carrello),
          m_carrello(carrello) {}
    void OnColumnClick(int column) override {
        m_carrello->OrdineCambiato();
        CDorvoListEditableCtrl::OnColumnClick(column);
    }
    // The guard reports an exception here instead of letting it run out through the event
    // handling.
    void OnDblClick(int row, int column, bool rightButton) override {
        if (rightButton)
            return;
        CExceptionReport::Guard(m_carrello, [this] { m_carrello->OnListaDoppioClick(); });
    }
    // The list view convention is reversed between the two calls: here 0 allows the edit and 1
    // prevents it, while at the end of an edit 1 accepts the text and 0 discards it.
    int OnBeginLabelEdit(const NMLVDISPINFO& info) override {
        return m_carrello->InizioModificaCella(info.item.iItem, info.item.iSubItem) ? 0 : 1;
    }
    int OnEndLabelEdit(const NMLVDISPINFO& info) override {
        return m_carrello->FineModificaCella(info.item.iItem, info.item.iSubItem, info.item.pszText) ? 1 : 0;
    }
    // The row's cells written from its line by the columns that have a text (the others keep
    // theirs), the view told once.
    void ScriviTesti(int row, const std::vector<CChildDlgCarrello::SColonna>& colonne,
                     const CDomainVoceDocumento& voce) {
        if (CItemInfo* info = GetItem(row)) {
            ScriviTesti(*info, colonne, voce);
            rowChanged(row);
        }
    }
    static void ScriviTesti(CItemInfo& info, const std::vector<CChildDlgCarrello::SColonna>& colonne,
                            const CDomainVoceDocumento& voce) {
        info.m_flags |= CItemInfo::Set;
        // The smaller count bounds the loop: 12 described columns on a record with 10 cells write
        // the first 10 and touch nothing beyond.
        for (int c = 0, n = std::min(int(colonne.size()), info.GetCellCount()); c < n; ++c)
            if (const auto& testo = colonne[size_t(c)].testo)
                info.GetCell(c)->m_text = testo(voce);
    }
    // Every row replaced by `n` new ones, each filled by `riempi(row, record)`, in one reset of
    // the view (a document loaded).
    template <class F> void Ricarica(int n, F&& riempi) {
        // The reset must be closed on both ways out, or the view would stay in the middle of it;
        // hence the catch that ends it and rethrows.
        m_model->BeginReset();
        try {
            // The old records are released while m_rows still holds them, since DeallocateItemInfo
            // finds them by position.
            for (int r = GetItemCount() - 1; r >= 0; --r)
                DeallocateItemInfo(r);
            m_rows.clear();
            m_rows.reserve(size_t(n));
            for (int i = 0; i < n; ++i) {
                auto* record = static_cast<CRigaCarrello*>(AllocateItemInfo(GetColumnCount()));
                record->m_flags |= CItemInfo::Set;
                // The record joins the list before it is filled, so an exception in `riempi`
                // leaves it owned by the list and not leaked.
                m_rows.push_back(record);
                riempi(i, record);
            }
        } catch (...) {
            m_model->EndReset();
            throw;
        }
        m_model->EndReset();
    }

protected:
    // Makes every record of this list a CRigaCarrello; the static_casts in Ricarica and in the
    // cart's Riga depend on it.
    CItemInfo* AllocateItemInfo(int cellCount) override { return new CRigaCarrello(cellCount, m_carrello); }

private:
    CChildDlgCarrello* m_carrello;
};

namespace document_cart {

const QString kNessunaRigaCarrello =
    QStringLiteral("Selezionare prima un elemento dalla lista del carrello.");

QPushButton* pulsante(QWidget* parent, int id, const QString& text, UINT icon, const QString& tip) {
    auto* b = new QPushButton(text, parent);
    if (icon)
        b->setIcon(CIconTable::GetIcon(icon));
    CDialogItem::SetID(b, id);
    // Keeps Enter in the surrounding dialog from pressing a cart button that happens to have the
    // focus.
    b->setAutoDefault(false);
    b->setToolTip(tip);
    return b;
}

// `predefinito` serves when there is no database; with one, the value is what CConfigReader gives.
int impostazione(CDatabase* database, const char* chiave, int predefinito) {
    if (!database)
        return predefinito;
    return CConfigReader::GetParamAsInt(database, QString::fromLatin1(chiave));
}

// The line copied, or added, as the class both lines share (a garment's keys and sums are
// its own).
void copia(CDomainVoceDocumento& target, const CDomainVoceDocumento& source) {
    // Assignment through the base class would carry over just the shared part of a garment. Both
    // sides must be garments for the full copy; a mixed pair shares only the base part.
    auto* moda = dynamic_cast<CDomainVoceDocumentoModa*>(&target);
    const auto* modaSorgente = dynamic_cast<const CDomainVoceDocumentoModa*>(&source);
    if (moda && modaSorgente)
        *moda = *modaSorgente;
    else
        target = source;
}

void somma(CDomainVoceDocumento& target, const CDomainVoceDocumento& source) {
    // Same choice as in copia: two garments use the garment's own sum, a mixed pair the one of the
    // base class.
    auto* moda = dynamic_cast<CDomainVoceDocumentoModa*>(&target);
    const auto* modaSorgente = dynamic_cast<const CDomainVoceDocumentoModa*>(&source);
    if (moda && modaSorgente)
        *moda += *modaSorgente;
    else
        target += source;
}

// A handheld terminal's quantity: a number text (invariant, point as decimal separator);
// false for anything else, an empty text included.
bool quantitaTerminale(const QString& testo, Decimal& quantita) {
    // Accepts "12.5" and "-3"; rejects "1,5", ".5", "12." and more than six decimals. The object
    // is static so the pattern is built once and not for each row read.
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]{1,12}(\\.[0-9]{1,6})?$"));
    const QString t = testo.trimmed();
    return numero.match(t).hasMatch() && quantita.FromString(t, LOCALE_INVARIANT);
}

} // namespace document_cart

CChildDlgCarrello::CChildDlgCarrello(QWidget* parent, CDatabase* database, CDomainDocumento* documento)
    : CDorvoChildDialog(IDD, parent, database), m_pDocumento(documento), m_Importo(0), m_Sconto(0),
      m_Omaggio(0), m_Imponibile(0), m_Iva(0), m_Totale(0) {
    using namespace document_cart;
    // Without an application object the company keeps its initial value.
    if (CApplicationAdministrator* app = CApplicationAdministrator::GetInstance())
        m_lIdSocieta = app->GetUser()->GetIDSOCIETA();
    // An error in the middle is shown and the pane is still built: the settings read so far stay,
    // the others keep their initial values.
    try {
        m_bOmaggiAvanzati = impostazione(database, "magazzino/gestioneomaggi/avanzata", 0) != 0;
        m_bRaggruppaVoci = impostazione(database, "default/documento/raggruppavoci", 0) != 0;
        m_bConfezione = impostazione(database, "magazzino/vendita/confezione", 0) != 0;
        m_nPrecisioneTotali = impostazione(database, "precisione/totali", 2);
        m_nPrecisionePrezzi = impostazione(database, "precisione/prezzi", 2);
        m_nPrecisioneSconti = impostazione(database, "precisione/sconti", 2);
    } catch (const CDBException&) {
        CExceptionReport::Show(this);
    }
    // The table is registered under one ID for the whole program, so the first cart registers it
    // and later ones find it there.
    if (!CAcceleratorTable::Contains(IDR_ACCELERATORI))
        CAcceleratorTable::Register(IDR_ACCELERATORI, {{QKeySequence(Qt::Key_F2), UINT(IDC_AGGIUNGI)},
                                                       {QKeySequence(Qt::Key_F3), UINT(IDC_MODIFICA)},
                                                       {QKeySequence(Qt::Key_F4), UINT(IDC_MOSTRA)},
                                                       {QKeySequence(Qt::Key_F6), UINT(IDC_ELIMINA)},
                                                       {QKeySequence(Qt::Key_F7), UINT(IDC_CARRELLO)},
                                                       {QKeySequence(Qt::Key_F8), UINT(IDC_ALTRO)}});

    auto* lista = new CListaCarrello(this);
    m_List = lista;
    CDialogItem::SetID(m_List, IDC_LISTA);
    // Several rows may be selected at once. Elimina works on the whole selection, while Modifica,
    // Mostra and the move commands take the first selected row.
    m_List->setSelectionMode(QAbstractItemView::ExtendedSelection);

    m_btnAggiungi = pulsante(this, IDC_AGGIUNGI, QStringLiteral("Aggiungi [F2]"), 11366,
                             QStringLiteral("Aggiungi una riga (F2)"));
    m_btnModifica = pulsante(this, IDC_MODIFICA, QStringLiteral("Modifica [F3]"), 11364,
                             QStringLiteral("Modifica la riga selezionata (F3)"));
    m_btnMostra = pulsante(this, IDC_MOSTRA, QStringLiteral("Mostra [F4]"), 0,
                           QStringLiteral("Mostra la riga selezionata (F4)"));
    m_btnElimina = pulsante(this, IDC_ELIMINA, QStringLiteral("Elimina [F6]"), 11360,
                            QStringLiteral("Elimina la riga selezionata (F6)"));
    m_btnCarrello =
        pulsante(this, IDC_CARRELLO, QStringLiteral("Carrello [F7]"), 0, QStringLiteral("Carrello"));
    m_btnAltro = pulsante(this, IDC_ALTRO, QStringLiteral("Altro [F8]"), 0, QString());
    m_btnMuoviPrimo = pulsante(this, IDC_MUOVI_PRIMO, QStringLiteral("Muovi primo"), 0,
                               QStringLiteral("Sposta la riga selezionata nella prima posizione"));
    m_btnMuoviSopra = pulsante(this, IDC_MUOVI_SOPRA, QStringLiteral("Muovi sopra"), 0,
                               QStringLiteral("Sposta la riga selezionata sopra"));
    m_btnMuoviSotto = pulsante(this, IDC_MUOVI_SOTTO, QStringLiteral("Muovi sotto"), 0,
                               QStringLiteral("Sposta la riga selezionata sotto"));
    m_btnMuoviUltimo = pulsante(this, IDC_MUOVI_ULTIMO, QStringLiteral("Muovi ultimo"), 0,
                                QStringLiteral("Sposta la riga selezionata nell'ultima posizione"));
    m_btnValutazione =
        pulsante(this, IDC_VALUTAZIONE, QStringLiteral("V"), 0, QStringLiteral("Valutazione documento"));
    m_btnValutazione->setVisible(false);
    m_btnValutazione->setEnabled(false);
    m_editImporto = CampoTotale(this, 9996);
    m_editSconto = CampoTotale(this, 9997);
    m_editOmaggio = CampoTotale(this, 9998);
    m_editImponibile = CampoTotale(this, 9999);
    m_editIva = CampoTotale(this, 10000);
    m_editTotale = CampoTotale(this, 10001);

    // The list grows with the pane; the buttons stand at its right, the move buttons, the
    // valuation and the totals keep to the bottom edge.
    auto* comandi = new QVBoxLayout;
    for (QPushButton* b :
         {m_btnAggiungi, m_btnModifica, m_btnMostra, m_btnElimina, m_btnCarrello, m_btnAltro})
        comandi->addWidget(b);
    comandi->addStretch(1);
    auto* alto = new QHBoxLayout;
    alto->addWidget(m_List, 1);
    alto->addLayout(comandi);
    auto* basso = new QHBoxLayout;
    for (QPushButton* b :
         {m_btnMuoviPrimo, m_btnMuoviSopra, m_btnMuoviSotto, m_btnMuoviUltimo, m_btnValutazione})
        basso->addWidget(b);
    auto* totali = new QGridLayout;
    // The order of this table fixes both the column of a total and the ID of its label, so a new
    // entry belongs at the end if existing IDs are to stay.
    const std::pair<const char*, CDecimalCurrencyEdit*> campi[] = {
        {"importo", m_editImporto}, {"sconto", m_editSconto},
        {"omaggio", m_editOmaggio}, {"totale imponibile", m_editImponibile},
        {"totale IVA", m_editIva},  {"totale", m_editTotale}};
    int colonna = 0;
    // The labels go on from the fields' IDs: the fields use 9996 to 10001, the six labels 10002 to
    // 10007.
    int id = 10002;
    for (const auto& [testo, edit] : campi) {
        auto* etichetta = new QLabel(QString::fromLatin1(testo), this);
        CDialogItem::SetID(etichetta, id++);
        etichetta->setBuddy(edit);
        totali->addWidget(etichetta, 0, colonna);
        totali->addWidget(edit, 1, colonna++);
    }
    basso->addStretch(1);
    basso->addLayout(totali);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(alto, 1);
    layout->addLayout(basso);

    // Wraps each handler so that an exception is reported and does not pass through Qt's signal
    // delivery, which does not support that. `handler` is captured by value because the connection
    // outlives this call.
    auto collega = [this](QPushButton* b, void (CChildDlgCarrello::*handler)()) {
        connect(b, &QPushButton::clicked, this,
                CExceptionReport::Guarded(this, [this, handler] { (this->*handler)(); }));
    };
    collega(m_btnAggiungi, &CChildDlgCarrello::OnCarrelloAggiungi);
    collega(m_btnModifica, &CChildDlgCarrello::OnCarrelloModifica);
    collega(m_btnMostra, &CChildDlgCarrello::OnCarrelloMostra);
    collega(m_btnElimina, &CChildDlgCarrello::OnCarrelloElimina);
    collega(m_btnCarrello, &CChildDlgCarrello::OnCarrelloCarrello);
    collega(m_btnAltro, &CChildDlgCarrello::OnCarrelloAltro);
    collega(m_btnValutazione, &CChildDlgCarrello::OnCarrelloValutazione);
    collega(m_btnMuoviPrimo, &CChildDlgCarrello::OnMuoviPrimo);
    collega(m_btnMuoviSopra, &CChildDlgCarrello::OnMuoviSopra);
    collega(m_btnMuoviSotto, &CChildDlgCarrello::OnMuoviSotto);
    collega(m_btnMuoviUltimo, &CChildDlgCarrello::OnMuoviUltimo);
}

CChildDlgCarrello::~CChildDlgCarrello() {
    // Comes first because the state is read from the list, which is deleted next.
    SalvaStato();
    // The rows go while the index they leave is still there.
    delete m_List;
    m_List = nullptr;
    // The working line belongs to the cart and to no row, so the list's deletion does not release
    // it.
    if (m_pVoceDiLavoro)
        m_pVoceDiLavoro->Delete();
}

// The result is one shared object, overwritten by each use: callers must not keep it or expect
// earlier contents. It can be null when no line could be made, and the next call then tries again.
CDomainVoceDocumento* CChildDlgCarrello::VoceDiLavoro() {
    // Made once: a new line reads its precisions from the database, and every row read
    // back overwrites all of it.
    if (!m_pVoceDiLavoro)
        m_pVoceDiLavoro = GetNuovaVoceDocumento();
    return m_pVoceDiLavoro;
}

// Saves at most once, even if called both before and during destruction. An empty registry key
// means there is no place to save to.
void CChildDlgCarrello::SalvaStato() {
    if (m_bSaveListState && !m_bStatoSalvato && m_List && !m_List->GetRegistryKey().isEmpty()) {
        // Set before the save, so a save that fails is not tried again.
        m_bStatoSalvato = true;
        m_List->SaveState();
    }
}

// --- Window --------------------------------------------------------------------------------

bool CChildDlgCarrello::OnEventPreLoad() {
    LoadAcceleratorsA(IDR_ACCELERATORI);
    for (QPushButton* b :
         {m_btnAggiungi, m_btnModifica, m_btnMostra, m_btnElimina, m_btnCarrello, m_btnAltro, m_btnMuoviPrimo,
          m_btnMuoviSopra, m_btnMuoviSotto, m_btnMuoviUltimo, m_btnValutazione}) {
        b->setIconSize(QSize(16, 16));
        b->setFlat(false);
    }
    m_btnMuoviPrimo->setIcon(m_List->style()->standardIcon(QStyle::SP_ArrowUp));
    m_btnMuoviSopra->setIcon(m_List->style()->standardIcon(QStyle::SP_ArrowUp));
    m_btnMuoviSotto->setIcon(m_List->style()->standardIcon(QStyle::SP_ArrowDown));
    m_btnMuoviUltimo->setIcon(m_List->style()->standardIcon(QStyle::SP_ArrowDown));
    for (QPushButton* b : {m_btnMuoviPrimo, m_btnMuoviSopra, m_btnMuoviSotto, m_btnMuoviUltimo})
        b->setText(QString());

    // The key ends with the name of the runtime class, so each cart variant remembers its own
    // column layout. Without a registry the key stays empty and nothing is restored.
    if (CApplicationAdministrator* app = CApplicationAdministrator::GetInstance())
        if (CRegistryAdministrator* registry = app->GetRegistry())
            m_List->SetRegistryKey(registry->GetUserRoot() + QLatin1Char('\\') +
                                   QString::fromLatin1(GetRuntimeClass()->m_lpszClassName));
    // The order counts: the saved state can be applied only to columns that exist, and
    // AggiornaColonne comes last so that its changes win over the restored layout.
    InserisciColonne();
    if (!m_List->GetRegistryKey().isEmpty())
        m_List->RestoreState();
    AggiornaColonne();

    if (!m_bShowMoveButtons)
        for (QPushButton* b : {m_btnMuoviPrimo, m_btnMuoviSopra, m_btnMuoviSotto, m_btnMuoviUltimo})
            b->setVisible(false);
    // Hides the move buttons too, whatever m_bShowMoveButtons says. The Carrello button is missing
    // from the list because OnEventLoad settles its visibility.
    if (!m_bShowButtons)
        for (QPushButton* b :
             {m_btnAggiungi, m_btnModifica, m_btnMostra, m_btnElimina, m_btnAltro, m_btnMuoviPrimo,
              m_btnMuoviSopra, m_btnMuoviSotto, m_btnMuoviUltimo, m_btnValutazione})
            b->setVisible(false);

    const QChar euro(0x80);
    const std::pair<CDecimalCurrencyEdit*, const Decimal*> totali[] = {
        {m_editImporto, &m_Importo},       {m_editSconto, &m_Sconto}, {m_editOmaggio, &m_Omaggio},
        {m_editImponibile, &m_Imponibile}, {m_editIva, &m_Iva},       {m_editTotale, &m_Totale}};
    // Connects each field to its member's starting value and to the precision read in the
    // constructor.
    for (const auto& [edit, valore] : totali)
        edit->Init(*valore, m_nPrecisioneTotali, true, euro);
    return true;
}

bool CChildDlgCarrello::OnEventLoad() {
    // Both conditions must hold: a pane with buttons that runs in cart mode still hides Carrello
    // and Altro.
    const bool visibili = m_bShowButtons && !m_bModalitaCarrello;
    m_btnCarrello->setVisible(visibili);
    m_btnAltro->setVisible(visibili);
    AggiornaColonne();
    return true;
}

bool CChildDlgCarrello::OnEventPostLoad() {
    // Showing a line changes nothing, so the command is enabled again for a document opened for
    // viewing.
    if (GetOperation() == eOperationView)
        m_btnMostra->setEnabled(true);
    return true;
}

void CChildDlgCarrello::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    DDX_DecimalNumEditControl(pDX, m_editImporto, m_Importo);
    DDX_DecimalNumEditControl(pDX, m_editSconto, m_Sconto);
    DDX_DecimalNumEditControl(pDX, m_editOmaggio, m_Omaggio);
    DDX_DecimalNumEditControl(pDX, m_editImponibile, m_Imponibile);
    DDX_DecimalNumEditControl(pDX, m_editIva, m_Iva);
    DDX_DecimalNumEditControl(pDX, m_editTotale, m_Totale);
}

BOOL CChildDlgCarrello::OnCommand(UINT nID) {
    // The keys reach the commands even when their buttons are hidden; each command checks
    // its button where it has to.
    switch (int(nID)) {
    case IDC_AGGIUNGI:
        OnCarrelloAggiungi();
        return TRUE;
    case IDC_MODIFICA:
        OnCarrelloModifica();
        return TRUE;
    case IDC_MOSTRA:
        OnCarrelloMostra();
        return TRUE;
    case IDC_ELIMINA:
        OnCarrelloElimina();
        return TRUE;
    case IDC_CARRELLO:
        OnCarrelloCarrello();
        return TRUE;
    case IDC_ALTRO:
        OnCarrelloAltro();
        return TRUE;
    // IDs that are not cart commands go on to the base class.
    default:
        return CDorvoChildDialog::OnCommand(nID);
    }
}

// --- Rows ----------------------------------------------------------------------------------

CChildDlgCarrello::CRigaCarrello* CChildDlgCarrello::Riga(int riga) const {
    // The cast relies on AllocateItemInfo making every record. Callers that take a row number from
    // outside test the result for null.
    return static_cast<CRigaCarrello*>(m_List->GetItem(riga));
}

// Records do not store their position, since every insertion, deletion or move would shift it; the
// search by pointer is the price.
int CChildDlgCarrello::IndiceRiga(const CRigaCarrello* record) const {
    for (int i = 0, n = m_List->GetItemCount(); i < n; ++i)
        if (m_List->GetItem(i) == record)
            return i;
    return -1;
}

// The line still belongs to the row: the pointer ends with the next ModificaRiga on that row or
// with its deletion.
const CDomainVoceDocumento* CChildDlgCarrello::GetVoceRiga(int riga) const {
    const CRigaCarrello* record = Riga(riga);
    return record ? record->m_voce : nullptr;
}

// An empty key means the line is left out of the index and is never merged; that covers lines of a
// type other than "A" and lines without an article.
QString CChildDlgCarrello::ChiaveIndice(const CDomainVoceDocumento& voce) const {
    if (voce.Get_TIPO() != QLatin1String("A") || voce.Get_ID_ARTICOLO().isEmpty())
        return QString();
    // A garment is its article in one size scale, size and colour.
    if (const auto* moda = dynamic_cast<const CDomainVoceDocumentoModa*>(&voce))
        return voce.Get_ID_ARTICOLO() + QChar(0x1F) + moda->Get_ID_SCALA_TAGLIA() + QChar(0x1F) +
               moda->Get_ID_TAGLIA() + QChar(0x1F) + moda->Get_ID_COLORE();
    return voce.Get_ID_ARTICOLO();
}

// The key is stored in the record, so Deindicizza finds the right entry even if the line has been
// changed since. A record must be taken out before it is indexed again.
void CChildDlgCarrello::Indicizza(CRigaCarrello* record) {
    record->m_chiave = record->m_voce ? ChiaveIndice(*record->m_voce) : QString();
    if (!record->m_chiave.isEmpty())
        m_indice[record->m_chiave].push_back(record);
}

void CChildDlgCarrello::Deindicizza(CRigaCarrello* record) {
    if (record->m_chiave.isEmpty())
        return;
    const auto it = m_indice.find(record->m_chiave);
    if (it != m_indice.end()) {
        // Removes this record alone, as several rows may share a key, and drops the entry when it
        // was the last one.
        auto& records = it->second;
        records.erase(std::remove(records.begin(), records.end(), record), records.end());
        if (records.empty())
            m_indice.erase(it);
    }
    // An empty key turns a second call into a no-op, as when the record is destroyed later.
    record->m_chiave.clear();
}

// The index narrows the search to rows with the same key; IsRigheUguali then decides, so two lines
// of one article that it finds different stay apart.
int CChildDlgCarrello::TrovaRigaUguale(const CDomainVoceDocumento& voce) {
    const QString chiave = ChiaveIndice(voce);
    if (chiave.isEmpty())
        return -1;
    const auto it = m_indice.find(chiave);
    if (it == m_indice.end())
        return -1;
    int trovata = -1;
    for (CRigaCarrello* record : it->second) {
        if (!IsRigheUguali(record->m_voce, &voce))
            continue;
        const int riga = IndiceRiga(record);
        // Records stand in the index in the order they were added, not in list order. Matches at
        // rows 7 and 3 give 3, the topmost.
        if (riga >= 0 && (trovata < 0 || riga < trovata))
            trovata = riga;
    }
    return trovata;
}

bool CChildDlgCarrello::IsRigheUguali(const CDomainVoceDocumento* a, const CDomainVoceDocumento* b) {
    return a && b && *a == *b;
}

// Columns are numbered in the order of Colonne(), and ScriviTesti uses the same order for the
// cells, so the two must not diverge.
void CChildDlgCarrello::InserisciColonne() {
    int indice = 0;
    for (const SColonna& colonna : Colonne()) {
        CDorvoListColumnInfo info =
            ListColumns::Info(indice, colonna.titolo, colonna.formato, colonna.larghezza, colonna.tipo);
        info.m_visible = colonna.visibile ? 1 : 0;
        info.m_removable = colonna.rimovibile ? 1 : 0;
        m_List->InsertColumn(indice++, info);
    }
}

// Call it after any change to a row's line, as the cells hold texts and do not follow the line by
// themselves.
void CChildDlgCarrello::ScriviCelle(int riga) {
    const CRigaCarrello* record = Riga(riga);
    if (!record || !record->m_voce)
        return;
    static_cast<CListaCarrello*>(m_List)->ScriviTesti(riga, Colonne(), *record->m_voce);
    ScriviDatiRiga(riga, *record->m_voce);
}

// Adds a copy of `voce`, or merges it into an equal row when grouping is on and the caller does
// not forbid it. Returns the row concerned, new or merged, and -1 when there is no line or the
// insertion fails. The document is not touched: the change waits in m_cambi for AggiornaDocumento.
int CChildDlgCarrello::AggiungiRiga(int riga, const CDomainVoceDocumento* voce, bool senzaRaggruppamento) {
    if (!voce)
        return -1;
    if (m_bRaggruppaVoci && !senzaRaggruppamento) {
        const int uguale = TrovaRigaUguale(*voce);
        if (uguale >= 0) {
            // The equal row has the same key already, so the sum needs no new indexing.
            document_cart::somma(*Riga(uguale)->m_voce, *voce);
            RigaUnita(*Riga(uguale)->m_voce, *voce);
            ScriviCelle(uguale);
            m_cambi.push_back({eModifica, uguale});
            return uguale;
        }
    }
    const int n = m_List->GetItemCount();
    // With 5 rows, -1 and 9 both append at 5, while 2 inserts at 2. The position used from here on
    // is the one InsertItem returns.
    const int posizione = m_List->InsertItem(riga < 0 || riga > n ? n : riga, QString());
    if (posizione < 0)
        return -1;
    CRigaCarrello* record = Riga(posizione);
    // The row needs its line first: both the indexing and the cell texts read it.
    record->m_voce = voce->Clone();
    Indicizza(record);
    ScriviCelle(posizione);
    m_cambi.push_back({eAggiunta, posizione});
    return posizione;
}

int CChildDlgCarrello::AggiungiRigaImporto(const QString& descrizione, const Decimal& prezzo,
                                           const Decimal& prezzoIvato, const QString& idIva) {
    // Lines are released through Delete(), so the pointer carries a deleter that calls it on every
    // way out.
    std::unique_ptr<CDomainVoceDocumento, void (*)(CDomainVoceDocumento*)> voce(GetNuovaVoceDocumento(),
                                                                                [](CDomainVoceDocumento* v) {
                                                                                    if (v)
                                                                                        v->Delete();
                                                                                });
    if (!voce)
        return -1;
    voce->Set_TIPO(QStringLiteral("B"));
    voce->Set_DESCRIZIONE(descrizione);
    voce->Set_ID_IVA(idIva, true);
    voce->Set_PREZZO_PZ(prezzo);
    voce->Set_PREZZO_PZ_IVATO(prezzoIvato);
    // Quantity 1 makes the line worth exactly its price.
    voce->Set_QUANTITA(Decimal(1));
    // Appended without merging, so two amounts with the same description stay two lines.
    return AggiungiRiga(-1, voce.get(), true);
}

// Replaces the row's line with a copy of `voce` and returns the row, or -1 when row or line is
// missing. The new line may be another article, hence the removal from the index before and the
// new entry after.
int CChildDlgCarrello::ModificaRiga(int riga, const CDomainVoceDocumento* voce) {
    CRigaCarrello* record = Riga(riga);
    if (!record || !voce || !record->m_voce)
        return -1;
    Deindicizza(record);
    // Copied before the old line is deleted, so `voce` may even be the row's own line.
    CDomainVoceDocumento* nuova = voce->Clone();
    record->m_voce->Delete();
    record->m_voce = nuova;
    Indicizza(record);
    ScriviCelle(riga);
    m_cambi.push_back({eModifica, riga});
    return riga;
}

int CChildDlgCarrello::EliminaRigheSelezionate(int riga) {
    // The positions are collected before the first deletion, because deleting shifts the rows that
    // GetNextItem would look at.
    std::vector<int> selezionate;
    for (int r = m_List->GetNextItem(-1, LVNI_SELECTED); r >= 0; r = m_List->GetNextItem(r, LVNI_SELECTED))
        selezionate.push_back(r);
    if (selezionate.empty())
        return riga;
    int ultima = riga;
    // From the bottom up, so the positions still to be deleted stay valid: rows 2, 5 and 7 go as
    // 7, 5, 2 and the result is 2. The log keeps that order, which lets AggiornaDocumento repeat
    // it on the document. With no selection `riga` comes back and nothing is logged.
    for (auto it = selezionate.rbegin(); it != selezionate.rend(); ++it) {
        m_List->DeleteItem(*it);
        m_cambi.push_back({eEliminazione, *it});
        ultima = *it;
    }
    return ultima;
}

void CChildDlgCarrello::CostruisciRigaDallaLista(int riga, CDomainVoceDocumento* voce) {
    const CRigaCarrello* record = Riga(riga);
    if (!record || !record->m_voce || !voce)
        return;
    document_cart::copia(*voce, *record->m_voce);
    // The number is the row's present position, from 0, not the one the line was stored with; the
    // extra discount likewise comes from the document as it is now.
    voce->Set_NRIGA(riga);
    if (m_pDocumento)
        voce->Set_SCONTO_EXTRA(m_pDocumento->Get_SCONTO_EXTRA());
}

// Searches from the top and stops at the first type "A" line with exactly this code; further rows
// of the same article are not seen.
int CChildDlgCarrello::TrovaRigaArticolo(const QString& codice) {
    if (codice.isEmpty())
        return -1;
    for (int i = 0, n = m_List->GetItemCount(); i < n; ++i) {
        const CDomainVoceDocumento* voce = Riga(i)->m_voce;
        if (voce && voce->Get_TIPO() == QLatin1String("A") && voce->Get_ID_ARTICOLO() == codice)
            return i;
    }
    return -1;
}

// --- Document ------------------------------------------------------------------------------

void CChildDlgCarrello::FromDomainToDialog() {
    // Fills the list directly, without AggiungiRiga, so loading neither merges lines nor logs
    // changes.
    if (!m_pDocumento || !m_pDocumento->Get_DETTAGLIO())
        return;
    const CDomainDettaglioDocumento* righe = m_pDocumento->Get_DETTAGLIO();
    m_List->SetRedraw(false);
    // Every line in a row of its own, never merged, the view told once.
    static_cast<CListaCarrello*>(m_List)->Ricarica(
        righe->GetSize(), [this, righe](int riga, CRigaCarrello* record) {
            // The row gets a copy, so editing it leaves the document alone until the next update.
            record->m_voce = righe->GetAt(riga)->Clone();
            Indicizza(record);
            CListaCarrello::ScriviTesti(*record, Colonne(), *record->m_voce);
            ScriviDatiRiga(riga, *record->m_voce);
        });
    m_List->SetRedraw(true);
    // Logged changes refer to rows that no longer exist.
    m_cambi.clear();
    // The loaded lines keep their own numbers: the first rewrite is whole.
    m_bAllineato = false;
    AggiornaTotaliDialog();
}

// Rewrites the document's lines from the rows, in list order. This is the complete way, correct
// whatever happened to the list before, and the one AggiornaDocumento falls back to.
void CChildDlgCarrello::FromDialogToDomain() {
    if (!m_pDocumento || !m_pDocumento->Ref_DETTAGLIO())
        return;
    CDomainDettaglioDocumento* righe = m_pDocumento->Ref_DETTAGLIO();
    righe->RemoveAll();
    const int n = m_List->GetItemCount();
    righe->SetSize(n);
    // One working line is refilled for every row, which avoids making a new one each time.
    CDomainVoceDocumento* voce = VoceDiLavoro();
    for (int i = 0; i < n && voce; ++i) {
        CostruisciRigaDallaLista(i, voce);
        righe->SetAt(i, voce);
    }
    // List and document now match row by row, so later changes can be replayed one at a time.
    m_cambi.clear();
    m_bAllineato = true;
    AggiornaTotaliDialog();
}

// Repeats the logged changes on the document, touching just the lines concerned. It needs both
// sides to have agreed before the changes; if that is not so, or the log does not fit, the whole
// detail is rewritten. A half-finished replay does no harm, as the rewrite starts from an empty
// detail.
void CChildDlgCarrello::AggiornaDocumento() {
    if (!m_pDocumento || !m_pDocumento->Ref_DETTAGLIO())
        return;
    CDomainDettaglioDocumento* righe = m_pDocumento->Ref_DETTAGLIO();
    const bool conEliminazioni =
        std::any_of(m_cambi.begin(), m_cambi.end(), [](const SCambio& c) { return c.tipo == eEliminazione; });
    const bool soloEliminazioni =
        std::all_of(m_cambi.begin(), m_cambi.end(), [](const SCambio& c) { return c.tipo == eEliminazione; });
    // Deletions mixed with other changes force the rewrite: a logged position may have shifted
    // since, and the replay reads the list as it is now.
    if (!m_bAllineato || (conEliminazioni && !soloEliminazioni)) {
        FromDialogToDomain();
        return;
    }
    // The lines the command touched, in the order it touched them.
    CDomainVoceDocumento* voce = VoceDiLavoro();
    bool intero = !voce;
    int primaEliminata = -1;
    for (const SCambio& c : m_cambi) {
        if (intero)
            break;
        switch (c.tipo) {
        case eAggiunta:
            // An addition can be repeated only at the end: with 4 lines in the document, row 4 is
            // added, while row 0 would need the later lines moved and renumbered.
            if (c.riga != righe->GetSize()) {
                intero = true;
                // Leaves the switch alone; the test at the top of the loop then ends the replay.
                break;
            }
            CostruisciRigaDallaLista(c.riga, voce);
            righe->Add(voce, false);
            break;
        case eModifica:
            // A position the document does not have shows that the two sides differ, so the log is
            // given up.
            if (c.riga >= righe->GetSize()) {
                intero = true;
                break;
            }
            CostruisciRigaDallaLista(c.riga, voce);
            righe->SetAt(c.riga, voce);
            break;
        case eEliminazione:
            if (c.riga >= righe->GetSize()) {
                intero = true;
                break;
            }
            // The positions arrive from the highest down, so each removal leaves the remaining
            // ones valid.
            righe->RemoveAt(c.riga);
            primaEliminata = primaEliminata < 0 ? c.riga : std::min(primaEliminata, c.riga);
            break;
        }
    }
    // Last check: different counts mean that something changed the list without being logged.
    if (intero || righe->GetSize() != m_List->GetItemCount()) {
        FromDialogToDomain();
        return;
    }
    if (primaEliminata >= 0)
        for (int i = primaEliminata; i < righe->GetSize(); ++i)
            righe->RefAt(i)->Set_NRIGA(i);
    m_cambi.clear();
    AggiornaTotaliDialog();
}

void CChildDlgCarrello::AggiornaTotaliDialog() {
    if (!m_pDocumento || !m_pDocumento->Get_DETTAGLIO())
        return;
    const CDomainDettaglioDocumento* righe = m_pDocumento->Get_DETTAGLIO();
    // Zero is passed as the extra discount, so the pane shows the totals before it; the
    // withholding and the valuation pass the document's real one.
    const Decimal zero(0);
    m_Importo = righe->Get_TOTALE_IMPORTO(false);
    m_Sconto = righe->Get_TOTALE_SCONTO(zero, false);
    m_Omaggio = righe->Get_TOTALE_OMAGGIO(false);
    m_Imponibile = righe->Get_TOTALE_IMPONIBILE(zero);
    m_Iva = righe->Get_TOTALE_IVA(zero);
    m_Totale = righe->Get_TOTALE(zero);
    // Members and fields are both set, so a later data exchange finds them equal.
    m_editImporto->Set_Number(m_Importo);
    m_editSconto->Set_Number(m_Sconto);
    m_editOmaggio->Set_Number(m_Omaggio);
    m_editImponibile->Set_Number(m_Imponibile);
    m_editIva->Set_Number(m_Iva);
    m_editTotale->Set_Number(m_Totale);
}

bool CChildDlgCarrello::IsDettaglioEmpty() const {
    return m_List->GetItemCount() == 0;
}

void CChildDlgCarrello::DeleteDettaglio() {
    m_List->DeleteAllItems();
    // Clearing the log loses nothing, because the rewrite that follows empties the document's
    // lines and brings the totals up to date.
    m_cambi.clear();
    FromDialogToDomain();
}

// Tells whether a line may be added, showing the reason when not. A subject counts when it has an
// ID above 0. The customer rule is tested first, so a causal that asks for both is decided there;
// a causal that asks for neither, or no document, lets the line pass.
bool CChildDlgCarrello::CheckClienteFornitore() {
    if (!m_pDocumento)
        return true;
    const CDomainCausaleMagazzino& causale = m_pDocumento->Get_CAUSALE();
    const bool soggetto = m_pAzienda && m_pAzienda->Get_ID() > 0;
    if (causale.WantClienteObbligatorio()) {
        if (soggetto)
            return true;
        AfxMessageBox(QStringLiteral("Prima di aggiungere una voce nel dettaglio, inserire un cliente."),
                      MB_ICONEXCLAMATION);
        return false;
    }
    if (causale.WantFornitoreObbligatorio()) {
        if (soggetto)
            return true;
        AfxMessageBox(QStringLiteral("Prima di aggiungere una voce nel dettaglio, inserire un fornitore."),
                      MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void CChildDlgCarrello::ApplicaConfezione(int riga, CDomainVoceDocumento* voce) const {
    if (!voce || !GetVoceRiga(riga) || !m_bConfezione)
        return;
    // Sold by the pack: the pieces per pack multiply the quantity, at least once (an empty
    // or wrong text would otherwise make the amount 0).
    bool ok = false;
    // "6" gives 6; "1", "0", "-2", "abc" and blanks give 1.
    const long pezzi = voce->Get_PZ_X_CONF().trimmed().toLong(&ok);
    voce->Set_MOLTIPLICATORE_QTA(ok && pezzi > 1 ? pezzi : 1);
}

CDecimalCurrencyEdit* CChildDlgCarrello::CampoTotale(QWidget* parent, int id) {
    auto* edit = new CDecimalCurrencyEdit(parent);
    CDialogItem::SetID(edit, id);
    edit->setReadOnly(true);
    // The totals are for reading: the Tab key passes them by.
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// Returns an editor prepared but not yet shown, or null after telling the user there is none;
// callers must test it. The causal is passed by address, so the document has to outlive the
// dialog.
std::unique_ptr<IDlgVoceDocumento> CChildDlgCarrello::ApriEditor(CDlgVoceDocumentoRegistry::EEditor editor,
                                                                 EDorvoWindowOperation operation) {
    std::unique_ptr<IDlgVoceDocumento> dialogo = CDlgVoceDocumentoRegistry::New(editor, this, GetDatabase());
    if (!dialogo) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return nullptr;
    }
    dialogo->SetOperation(operation);
    dialogo->SetIdModulo(m_nIdModulo);
    if (m_pDocumento)
        dialogo->SetCausale(&m_pDocumento->Get_CAUSALE());
    dialogo->SetIdSocieta(m_lIdSocieta);
    dialogo->SetAzienda(m_pAzienda);
    return dialogo;
}

// --- Public operations ---------------------------------------------------------------------

void CChildDlgCarrello::SelezionaRiga(int riga) {
    // The selection is extended, so earlier rows would stay selected and the next Elimina would
    // take them too.
    m_List->UnselectAllItems();
    m_List->EnsureVisible(riga, false);
    m_List->SelectItem(riga, true);
}

// Accepts the -1 of a cancelled or failed addition and does nothing, so callers pass on a row
// number without testing it.
void CChildDlgCarrello::AnnunciaRigaAggiunta(int riga) {
    if (riga < 0)
        return;
    // The document holds the line before anyone hears of it.
    AggiornaDocumento();
    SelezionaRiga(riga);
    FireActionPerformed(m_arrListenerAggiunta);
}

// Gives the first selected row, or -1 after showing `avviso`.
int CChildDlgCarrello::RigaSelezionata(const QString& avviso) {
    const int selezionata = m_List->GetNextItem(-1, LVNI_SELECTED);
    if (selezionata < 0)
        AfxMessageBox(avviso, MB_ICONEXCLAMATION);
    return selezionata;
}

void CChildDlgCarrello::AggiungiArticolo(const QString& codice) {
    // The code is handed over through m_strCodice for this one addition and cleared afterwards, so
    // the next one starts without it.
    m_strCodice = codice;
    const int riga = AggiungiRiga();
    AnnunciaRigaAggiunta(riga);
    m_strCodice.clear();
}

// Adds an article without opening an editor: the search finds it, the generator makes a line from
// it with causal, subject and discounts, and the usual path adds and announces it. Each step that
// gives nothing ends with -1 and an unchanged list.
int CChildDlgCarrello::AggiungiRigaArticolo(const QString& codice, const Decimal& quantita) {
    if (!m_pDocumento)
        return -1;
    CProcessRicercaArticoloMagazzino ricerca(this, GetDatabase());
    ricerca.m_strIdArticolo = codice;
    if (!ricerca.Run() || !ricerca.m_pArticolo || !ricerca.m_pArticolo->IsValid())
        return -1;
    CDomainInformazioneSconti sconti(GetDatabase());
    sconti.FromDomain(m_pAzienda);
    CProcessGeneraVoceDocumentoMagazzinoDaArticolo genera(this, GetDatabase());
    genera.SetQuantita(quantita);
    genera.SetCausale(&m_pDocumento->Get_CAUSALE());
    genera.SetArticolo(ricerca.m_pArticolo);
    genera.SetIDSocieta(m_lIdSocieta);
    genera.SetSoggetto(m_pAzienda);
    genera.SetInformazioniSconti(&sconti);
    if (!genera.Run() || !genera.GetVoceDocumento())
        return -1;
    // Grouping is allowed here, so the returned row may be an existing one whose quantity has
    // grown.
    const int riga = AggiungiRiga(-1, genera.GetVoceDocumento(), false);
    AnnunciaRigaAggiunta(riga);
    return riga;
}

int CChildDlgCarrello::ModificaRigaArticolo(int riga, const Decimal& quantita) {
    if (!Riga(riga))
        return -1;
    // The change is made on a separate line and stored by ModificaRiga, which takes the row out of
    // the index and puts it back; ModificaRiga keeps its own copy, so this one is deleted.
    CDomainVoceDocumento* voce = GetNuovaVoceDocumento();
    if (!voce)
        return -1;
    CostruisciRigaDallaLista(riga, voce);
    voce->Set_QUANTITA(quantita);
    // On an order the quantity still to be fulfilled follows the new one: going from 5 to 8 sets
    // both to 8.
    if (m_pDocumento &&
        (m_pDocumento->Get_CAUSALE().IsOrdineFornitore() || m_pDocumento->Get_CAUSALE().IsOrdineCliente()))
        voce->Set_QUANTITA_DA_EVADERE(quantita);
    const int risultato = ModificaRiga(riga, voce);
    voce->Delete();
    AggiornaDocumento();
    FireActionPerformed(m_arrListenerModifica);
    return risultato;
}

int CChildDlgCarrello::ModificaRigaArticolo(const QString& codice, const Decimal& quantita) {
    // With the article on several rows, the first from the top is changed.
    const int riga = TrovaRigaArticolo(codice);
    return riga < 0 ? -1 : ModificaRigaArticolo(riga, quantita);
}

void CChildDlgCarrello::EliminaRigaArticolo(const QString& codice) {
    const int riga = TrovaRigaArticolo(codice);
    if (riga < 0)
        return;
    // Exactly the article's row, whatever the user had selected.
    m_List->UnselectAllItems();
    m_List->SelectItem(riga, false);
    // Goes through the selection because that is what this method deletes; the change is logged
    // there for the update that follows.
    EliminaRigheSelezionate(riga);
    AggiornaDocumento();
    FireActionPerformed(m_arrListenerEliminazione);
}

// --- Promotions ----------------------------------------------------------------------------

bool CChildDlgCarrello::ApplicaPromozioni(CDomainDettaglioDocumento& righe) {
    // The first line decides which article's promotion is looked for; the others count only if
    // they carry the same article. False means the lines were left as they were.
    const CDomainVoceDocumento* prima = righe.GetSize() > 0 ? righe.GetAt(0) : nullptr;
    if (!prima || prima->Get_TIPO() != QLatin1String("A"))
        return false;
    const QString articolo = prima->Get_ID_ARTICOLO();
    CProcessRicercaPromozione ricerca(this, GetDatabase(), articolo);
    ricerca.SetIdSocieta(m_lIdSocieta);
    if (!ricerca.Run())
        return false;
    const CDomainPromozione& promozione = ricerca.GetPromozione();
    // A promotion on the subtotal does not concern single lines.
    if (promozione.Get_F_SUBTOTALE() != 0)
        return false;

    auto dellArticolo = [&articolo](const CDomainVoceDocumento* v) {
        return v && v->Get_TIPO() == QLatin1String("A") && v->Get_ID_ARTICOLO() == articolo;
    };
    // The threshold looks at the sum over the article's lines. With advanced gifts, 3 pieces of
    // which 1 is free plus 2 more count as 4 and not 5.
    Decimal quantita(0);
    for (int i = 0; i < righe.GetSize(); ++i) {
        const CDomainVoceDocumento* v = righe.GetAt(i);
        if (dellArticolo(v))
            quantita += m_bOmaggiAvanzati ? v->Get_QUANTITA() - v->Get_QUANTITA_OMAGGIO() : v->Get_QUANTITA();
    }
    if (quantita < promozione.Get_QUANTITA_PROMOZIONE())
        return false;

    const Decimal cento(100);
    switch (promozione.Get_TIPO_PROMOZIONE()) {
    case CDomainPromozione::TIPO_PREZZO_FISSO: {
        // A rate of 22 gives 1.22. A promotional price of 12.20 with VAT becomes 10.00 net; given
        // as 10.00 net it becomes 12.20 with VAT. Rounding comes after both are known, so the
        // second is not derived from a rounded first.
        const Decimal fattore = Decimal(1) + prima->Get_ALIQUOTA_IVA() / cento;
        Decimal netto;
        Decimal ivato;
        if (promozione.Get_F_TIPO_PREZZO_PROMOZIONE() == 0) {
            ivato = promozione.Get_PREZZO_PROMOZIONE();
            netto = ivato / fattore;
        } else {
            netto = promozione.Get_PREZZO_PROMOZIONE();
            ivato = netto * fattore;
        }
        netto.Round3(m_nPrecisionePrezzi);
        ivato.Round3(m_nPrecisionePrezzi);
        for (int i = 0; i < righe.GetSize(); ++i)
            if (dellArticolo(righe.GetAt(i))) {
                righe.RefAt(i)->Set_PREZZO_PZ(netto, false);
                righe.RefAt(i)->Set_PREZZO_PZ_IVATO(ivato, false);
            }
        return true;
    }
    case CDomainPromozione::TIPO_SCONTO_PERCENTUALE:
        for (int i = 0; i < righe.GetSize(); ++i)
            if (dellArticolo(righe.GetAt(i))) {
                CDomainVoceDocumento* v = righe.RefAt(i);
                // The promotion's four discounts replace the line's own and are not added to them.
                v->Set_SCONTO1(promozione.Get_SCONTO_1_PROMOZIONE());
                v->Set_SCONTO2(promozione.Get_SCONTO_2_PROMOZIONE());
                v->Set_SCONTO3(promozione.Get_SCONTO_3_PROMOZIONE());
                v->Set_SCONTO4(promozione.Get_SCONTO_4_PROMOZIONE());
            }
        return true;
    case CDomainPromozione::TIPO_M_X_N:
    case CDomainPromozione::TIPO_SCONTO_EURO: {
        // Rate and VAT code are taken from the first line, so the discount line is taxed like the
        // article it reduces.
        const Decimal aliquota = prima->Get_ALIQUOTA_IVA();
        const QString idIva = prima->Get_ID_IVA();
        Decimal scontoIvato = promozione.CalcolaImportoSconto(prima->Get_PREZZO_PZ_IVATO(), aliquota, true);
        Decimal scontoNetto = promozione.CalcolaImportoSconto(prima->Get_PREZZO_PZ_IVATO(), aliquota, false);
        // Counts how many times the promotion is reached: 7 pieces with a promotion quantity of 3
        // give 2. A quantity of 0 counts as once and avoids a division by zero.
        Decimal unita = promozione.Get_QUANTITA_PROMOZIONE() > Decimal(0)
                            ? (quantita / promozione.Get_QUANTITA_PROMOZIONE()).MakeFixed()
                            : Decimal(1);
        // The discount becomes a negative amount: 4.00 for each set and 2 sets give -8.00.
        scontoIvato = (scontoIvato * unita).MakeNegative().Round3(m_nPrecisionePrezzi);
        scontoNetto = (scontoNetto * unita).MakeNegative().Round3(m_nPrecisionePrezzi);
        CDomainVoceDocumento* sconto = GetNuovaVoceDocumento();
        if (!sconto)
            return false;
        // Being of type "B", the discount line is not counted among the article's pieces.
        sconto->Set_TIPO(QStringLiteral("B"));
        sconto->Set_DESCRIZIONE(promozione.Get_DESCRIZIONE());
        sconto->Set_ID_IVA(idIva, true);
        sconto->Set_PREZZO_PZ(scontoNetto, true);
        sconto->Set_PREZZO_PZ_IVATO(scontoIvato, true);
        sconto->Set_QUANTITA(Decimal(1));
        sconto->Set_QUANTITA_OMAGGIO(Decimal(0));
        // Nothing of a discount has to be delivered, so its outstanding and fulfilled quantities
        // are zero.
        sconto->Set_QUANTITA_DA_EVADERE(Decimal(0));
        sconto->Set_QUANTITA_EVASA(Decimal(0));
        sconto->Set_MOLTIPLICATORE_QTA(1);
        sconto->Set_COEFFICIENTE_UM(Decimal(1));
        sconto->Set_PZ_X_CONF(QStringLiteral(" "));
        righe.Add(sconto, false);
        sconto->Delete();
        return true;
    }
    default:
        // An unknown kind of promotion changes nothing, so nothing is reported as applied.
        return false;
    }
}

// --- Commands ------------------------------------------------------------------------------

void CChildDlgCarrello::OnCarrelloAggiungi() {
    // F2 arrives here through OnCommand even when the button is disabled or hidden, hence the test
    // of the button itself.
    if (!m_btnAggiungi->isEnabled() || !CheckClienteFornitore())
        return;
    const int riga = AggiungiRiga();
    AnnunciaRigaAggiunta(riga);
    m_List->setFocus();
}

void CChildDlgCarrello::OnCarrelloModifica() {
    if (!m_btnModifica->isEnabled())
        return;
    const int selezionata = RigaSelezionata(document_cart::kNessunaRigaCarrello);
    if (selezionata < 0)
        return;
    // A negative result means the row was not changed; document and listeners are then left alone.
    if (ModificaRiga(selezionata) >= 0) {
        AggiornaDocumento();
        FireActionPerformed(m_arrListenerModifica);
    }
    m_List->setFocus();
}

void CChildDlgCarrello::OnCarrelloMostra() {
    if (!m_btnMostra->isEnabled())
        return;
    const int selezionata = RigaSelezionata(document_cart::kNessunaRigaCarrello);
    if (selezionata < 0)
        return;
    MostraRiga(selezionata);
    m_List->setFocus();
}

void CChildDlgCarrello::OnCarrelloElimina() {
    if (!m_btnElimina->isEnabled())
        return;
    const int selezionata =
        RigaSelezionata(QStringLiteral("ATTENZIONE!!\n\n") + document_cart::kNessunaRigaCarrello);
    if (selezionata < 0)
        return;
    // The second button is the default, so pressing Enter by habit answers No.
    if (AfxMessageBox(QStringLiteral("Eliminare le voci selezionate dal carrello?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // Deletes every selected row; the first one just serves as the starting value of the result.
    if (EliminaRigheSelezionate(selezionata) >= 0) {
        AggiornaDocumento();
        FireActionPerformed(m_arrListenerEliminazione);
    }
    m_List->setFocus();
}

void CChildDlgCarrello::OnCarrelloCarrello() {
    if (!m_btnCarrello->isEnabled() || !m_pDocumento || !m_pDocumento->Ref_DETTAGLIO())
        return;
    // Reads the fields into the members before the dialog opens, and gives up if that fails.
    if (!CheckClienteFornitore() || !UpdateData(TRUE))
        return;
    AggiungiRigheScelte(false);
}

// Both pickers share one interface, so what differs is how they are created and how their lines
// join the document. The caller has already checked that the document has a detail.
void CChildDlgCarrello::AggiungiRigheScelte(bool residuoOrdini) {
    std::unique_ptr<IDlgRigheScelte> dialogo;
    if (residuoOrdini)
        dialogo = CCarrelloDialoghi::NewResiduoOrdini(this, GetDatabase());
    else
        dialogo = CCarrelloDialoghi::NewCarrello2(this, GetDatabase(), m_pDocumento);
    if (!dialogo) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return;
    }
    dialogo->SetAzienda(m_pAzienda);
    dialogo->SetIdModulo(m_nIdModulo);
    if (dialogo->DoModal() != IDOK)
        return;
    // Cloning the detail and emptying it gives a container of the same kind for the chosen lines.
    std::unique_ptr<CDomainDettaglioDocumento> scelte(m_pDocumento->Get_DETTAGLIO()->Clone());
    scelte->RemoveAll();
    dialogo->GetRighe(*scelte);
    // The document must first hold the rows as they stand, since the new lines are added to it and
    // the list is then reloaded from it; changes not yet written would be lost otherwise.
    FromDialogToDomain();
    // Order remainders go in through their own addition; catalogue lines are grouped as the
    // setting says.
    if (residuoOrdini)
        m_pDocumento->Ref_DETTAGLIO()->AddQtaDaEvadere(scelte.get(), false);
    else
        m_pDocumento->Ref_DETTAGLIO()->Add(scelte.get(), m_bRaggruppaVoci);
    FromDomainToDialog();
    FireActionPerformed(m_arrListenerAggiunta);
}

void CChildDlgCarrello::OnCarrelloAltro() {
    // The transfers that bring in a handheld terminal's articles, read before the menu opens
    // (a database error is told and no menu opens).
    std::vector<std::pair<long, QString>> esportazioni;
    const bool letto = CExceptionReport::Guard(this, [this, &esportazioni] {
        CODBCRecordset rs(GetDatabase());
        rs.Open(
            "SELECT NUMERO, DESCRIZIONE FROM ESPORTAZIONE WHERE CATEGORIA = 'terminalino' ORDER BY NUMERO",
            CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (; !rs.IsEOF(); rs.MoveNext())
            esportazioni.emplace_back(rs.GetLong(0), rs.Field(1).AsString());
    });
    if (!letto)
        return;

    const bool vista = GetOperation() == eOperationView;
    QMenu menu(this);
    // Each item carries its own command: a transfer's number can never run a fixed item.
    auto voce = [&menu, vista](const QString& testo, int comando, bool aggiunge) {
        QAction* a = menu.addAction(testo);
        a->setData(comando);
        // Viewing a document adds nothing to it.
        a->setEnabled(!(vista && aggiunge));
    };
    voce(QStringLiteral("Aggiungi &trattenuta"), eAltroTrattenuta, true);
    voce(QStringLiteral("Aggiungi residuo &ordini"), eAltroResiduoOrdini, true);
    menu.addSeparator();
    // The command is a start value plus the index, so the third transfer has eAltroEsportazione +
    // 2. The fixed commands must stay outside that range, or they would hide a transfer.
    for (int i = 0, n = int(esportazioni.size()); i < n; ++i)
        voce(esportazioni[size_t(i)].second + QStringLiteral("..."), eAltroEsportazione + i, true);
    if (!esportazioni.empty())
        menu.addSeparator();
    voce(QStringLiteral("Aggiungi &articoli terminale portatile"), eAltroTerminale, true);
    menu.addSeparator();
    voce(QStringLiteral("Chiudi men\u00f9"), eAltroChiudi, false);
    // Keeps the button looking pressed while its menu is open.
    m_btnAltro->setDown(true);
    QAction* scelta = menu.exec(m_btnAltro->mapToGlobal(QPoint(0, m_btnAltro->height())));
    m_btnAltro->setDown(false);
    // Null means the menu was closed without a choice.
    if (!scelta || !scelta->isEnabled())
        return;
    const int comando = scelta->data().toInt();
    switch (comando) {
    case eAltroTrattenuta:
        AggiungiTrattenuta();
        break;
    case eAltroResiduoOrdini:
        AggiungiResiduoOrdini();
        break;
    case eAltroTerminale:
        AggiungiArticoliTerminalePortatile();
        break;
    default:
        // Turns the command back into an index and checks its range before using it to reach the
        // transfer's number.
        if (comando >= eAltroEsportazione && comando - eAltroEsportazione < int(esportazioni.size()))
            ImportaTerminalePortatile(esportazioni[size_t(comando - eAltroEsportazione)].first);
        break;
    }
}

void CChildDlgCarrello::ImportaTerminalePortatile(long numero) {
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    // The dialog is asked for by an action string carrying the transfer's number. It may be
    // missing, or there may be no application; both end in the same message.
    CDorvoDialog* dialogo =
        app ? app->GetObjecAsDorvoDialog(CDorvoActionString(
                  QStringLiteral("?module=sistema&action=dialogimportazione&idExport=%1").arg(numero)))
            : nullptr;
    if (!dialogo) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return;
    }
    dialogo->SetDialogParent(this);
    const int esito = dialogo->DoModal();
    // Released before the question is asked; the outcome was stored for that reason. The articles
    // are loaded only after OK and then Yes.
    dialogo->Delete();
    if (esito == IDOK && AfxMessageBox(QStringLiteral("Caricare gli articoli nel documento?"),
                                       MB_YESNO | MB_ICONQUESTION) == IDYES)
        AggiungiArticoliTerminalePortatile();
}

// Works in three stages: read all the terminal's rows, make a line from each usable one, then put
// the lines in the list.
void CChildDlgCarrello::AggiungiArticoliTerminalePortatile() {
    if (!m_pDocumento || !m_pDocumento->Ref_DETTAGLIO() || !CheckClienteFornitore())
        return;
    std::unique_ptr<CProcessRicercaArticolo> ricerca(NewProcessRicercaArticolo());
    std::unique_ptr<CProcessGeneraVoceDocumentoDaArticolo> genera(NewProcessGeneraVoceDocumentoDaArticolo());
    if (!ricerca || !genera)
        return;
    // Every line is made before any reaches the list: a database error adds nothing.
    std::vector<CDomainVoceDocumento*> voci;
    // Releases the temporary lines, both after an error and after the rows have taken their
    // copies.
    auto libera = [&voci] {
        for (CDomainVoceDocumento* v : voci)
            v->Delete();
        voci.clear();
    };
    const CDomainCausaleMagazzino& causale = m_pDocumento->Get_CAUSALE();
    const bool ordine = causale.IsOrdineFornitore() || causale.IsOrdineCliente();
    const bool fatto = CExceptionReport::Guard(this, [&] {
        // Gone before an error is shown.
        CWaitCursor attesa;
        std::vector<std::pair<QString, QString>> letture;
        {
            // The inner block closes the recordset before the searches start using the same
            // database.
            CODBCRecordset rs(GetDatabase());
            rs.Open("SELECT CODICE_EAN, QUANTITA FROM ARTICOLI_TERMINALE_PORTATILE ORDER BY ID",
                    CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
            for (; !rs.IsEOF(); rs.MoveNext())
                letture.emplace_back(rs.Field(0).AsString(), rs.Field(1).AsString());
        }
        // The generator keeps a pointer to this object, so it must live as long as the loop that
        // runs it.
        CDomainInformazioneSconti sconti(GetDatabase());
        sconti.FromDomain(m_pAzienda);
        genera->SetInformazioniSconti(&sconti);
        genera->SetCausale(&causale);
        genera->SetIDSocieta(m_lIdSocieta);
        genera->SetSoggetto(m_pAzienda);
        for (const auto& [ean, testo] : letture) {
            // A quantity that is no number skips the row, as an unknown code does.
            Decimal quantita;
            if (!document_cart::quantitaTerminale(testo, quantita))
                continue;
            // The search is used again for every row: the article code is emptied so that the bar
            // code alone decides.
            ricerca->m_strIdArticolo.clear();
            ricerca->m_strCodiceEAN = ean.trimmed();
            if (ricerca->m_strCodiceEAN.isEmpty() || !ricerca->Run() || !ricerca->m_pArticolo)
                continue;
            genera->SetArticolo(ricerca->m_pArticolo);
            if (!genera->Run() || !genera->GetVoceDocumento())
                continue;
            CDomainVoceDocumento* voce = genera->GetVoceDocumento()->Clone();
            // Stored at once, so that `libera` also reaches it if something later in the loop
            // throws.
            voci.push_back(voce);
            voce->Set_QUANTITA(quantita);
            if (ordine)
                voce->Set_QUANTITA_DA_EVADERE(quantita);
        }
    });
    if (!fatto) {
        libera();
        return;
    }
    // Each at the top, never merged: they end in the reverse order of the reading.
    for (CDomainVoceDocumento* voce : voci)
        AggiungiRiga(0, voce, true);
    libera();
    // Lines inserted at the top cannot be replayed as additions at the end, so the detail is
    // rewritten whole.
    FromDialogToDomain();
    FireActionPerformed(m_arrListenerAggiunta);
    AfxMessageBox(QStringLiteral("Caricamento articoli terminato.\n\n"), MB_OK);
}

int CChildDlgCarrello::AggiungiTrattenuta() {
    if (!m_pDocumento || !m_pDocumento->Get_DETTAGLIO())
        return -1;
    std::unique_ptr<IDlgTrattenuta> dialogo = CCarrelloDialoghi::NewTrattenuta(this, GetDatabase());
    if (!dialogo) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return -1;
    }
    // The withholding is worked out on the taxable total after the extra discount, unlike the
    // totals shown in the pane.
    Decimal imponibile =
        m_pDocumento->Get_DETTAGLIO()->Get_TOTALE_IMPONIBILE(m_pDocumento->Get_SCONTO_EXTRA());
    imponibile.Round3(m_nPrecisioneTotali);
    dialogo->SetOperation(eOperationInsert);
    dialogo->SetTotaleImponibile(imponibile);
    if (dialogo->DoModal() != IDOK)
        return -1;
    // A withholding of 20.00 enters as -20.00, with the same amount as net price and as price with
    // VAT.
    const Decimal importo = Decimal(0) - dialogo->GetValoreTrattenuta();
    const int riga = AggiungiRigaImporto(dialogo->GetDescrizione(), importo, importo, dialogo->GetIdIva());
    AnnunciaRigaAggiunta(riga);
    return riga;
}

void CChildDlgCarrello::AggiungiResiduoOrdini() {
    if (!m_pDocumento || !m_pDocumento->Ref_DETTAGLIO())
        return;
    // Open orders belong to a subject, so one with an ID above 0 is needed before the picker
    // opens.
    if (!m_pAzienda || m_pAzienda->Get_ID() <= 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!!\n\nSelezionare prima un cliente"), MB_ICONERROR);
        return;
    }
    AggiungiRigheScelte(true);
}

// Describes value, cost, margin and commission for one extra discount; empty without a document.
// For example, net 200, cost 150 and commission 10 give a margin of 50 (25%) and, after the
// commission, of 40 (20%).
QString CChildDlgCarrello::TestoValutazione(const Decimal& scontoExtra) const {
    const CDomainDettaglioDocumento* righe = m_pDocumento ? m_pDocumento->Get_DETTAGLIO() : nullptr;
    if (!righe)
        return QString();
    const Decimal zero(0);
    const Decimal cento(100);
    const Decimal netto = righe->Get_TOTALE_IMPORTO_NETTO(scontoExtra, true);
    const Decimal costo = righe->Get_TOTALE_IMPORTO_ACQUISTO(true);
    Decimal margine = netto - costo;
    const Decimal provvigione = righe->Get_TOTALE_PROVVIGIONE(scontoExtra);
    const Decimal margineNetto = margine - provvigione;
    // A net value of zero or less gives 0%, which avoids dividing by zero.
    Decimal percentuale = netto > zero ? margine * cento / netto : zero;
    Decimal percentualeNetta = netto > zero ? margineNetto * cento / netto : zero;
    // Rounded after the percentages are worked out, so these come from the exact margin; they are
    // shown with one decimal more than discounts.
    margine.Round3(m_nPrecisioneTotali);
    percentuale.Round3(m_nPrecisioneSconti + 1);
    percentualeNetta.Round3(m_nPrecisioneSconti + 1);
    auto t = [](const Decimal& d) { return d.ToString2(LOCALE_SYSTEM, true); };
    return QStringLiteral(
               "Valore netto merce: \u20ac %1 - Costo merce: \u20ac %2\nMargine effettivo: \u20ac %3 (%4%)\n"
               "Provvigione agente: \u20ac %5\nMargine effettivo - Provvigione agente: \u20ac %6 (%7%)\n")
        .arg(t(netto), t(costo), t(margine), t(percentuale), t(provvigione), t(margineNetto),
             t(percentualeNetta));
}

void CChildDlgCarrello::OnCarrelloValutazione() {
    // The figures are read from the document, so it must first match the list.
    FromDialogToDomain();
    if (!m_pDocumento || !m_pDocumento->Get_DETTAGLIO())
        return;
    QString testo =
        QStringLiteral("Valori espressi al NETTO dello Sconto Extra:\n\n") + TestoValutazione(Decimal(0));
    // The second block appears only with a positive extra discount; without one it would repeat
    // the first.
    const Decimal scontoExtra = m_pDocumento->Get_SCONTO_EXTRA();
    if (scontoExtra > Decimal(0))
        testo += QStringLiteral("\n\nValori espressi COMPRENSIVI dello Sconto Extra:\n\n") +
                 TestoValutazione(scontoExtra);
    MessageBoxRequest request;
    request.text = testo;
    request.caption = QStringLiteral("Valutazione documento");
    request.type = MB_OK | MB_ICONINFORMATION;
    request.parent = this;
    CMessageBoxService::Show(request);
}

// `destinazione` is a row number, or -2 for one up and -3 for one down. With several rows
// selected, the first one moves.
void CChildDlgCarrello::Muovi(int destinazione) {
    const int selezionata = m_List->GetNextItem(-1, LVNI_SELECTED);
    if (selezionata < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un elemento dalla lista"), MB_ICONEXCLAMATION);
        return;
    }
    const int n = m_List->GetItemCount();
    const int a = destinazione == -2 ? selezionata - 1 : destinazione == -3 ? selezionata + 1 : destinazione;
    // Covers both ends: row 0 moved up gives -1, the last of 5 moved down gives 5, and both leave
    // the list as it is.
    if (a < 0 || a >= n)
        return;
    m_List->MoveItem(selezionata, a);
    // A move is not logged in m_cambi, so the cart is told separately that the order has changed.
    OrdineCambiato();
}

void CChildDlgCarrello::OnMuoviPrimo() {
    Muovi(0);
}

void CChildDlgCarrello::OnMuoviSopra() {
    Muovi(-2);
}

void CChildDlgCarrello::OnMuoviSotto() {
    Muovi(-3);
}

void CChildDlgCarrello::OnMuoviUltimo() {
    Muovi(m_List->GetItemCount() - 1);
}

// Opens the selected line, or starts a new one when nothing is selected; a document being viewed
// ignores the double click.
void CChildDlgCarrello::OnListaDoppioClick() {
    if (GetOperation() == eOperationView)
        return;
    if (m_List->GetNextItem(-1, LVNI_SELECTED) >= 0)
        OnCarrelloModifica();
    else
        OnCarrelloAggiungi();
}
