/*
 * Fills the document footer, passes what the user types on to the document and shows the figures
 * the document computes from it. A change runs from a control through its handler into the
 * document, then through a recalculation and back to the read-only edits. Two members keep this
 * loop in order: m_nImpostazione silences the handlers while the footer writes to its own
 * controls, and m_bPronto tells whether the edits may be read as the document's values.
 * OnEventPreLoad fills the controls and sets m_bPronto last; OnEventPostLoad then applies the
 * causal and the configured transport cost.
 */
#include "warehouse/documents/CChildDocFondo.h"
#include "warehouse/documents/CImpostazioneInCorso.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoComboBox.h"
#include "data/core/CConfigReader.h"
#include "dblib/Decimal.h"
#include "dblib/DecimalException.h"
#include "framework/autowindows/DDX_Controls.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/LocaleService.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumento.h"
#include "warehouse/combos/CBeanComboIva.h"
#include "warehouse/documents/CDocumentWindowRegistry.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CChildDocFondo, CDorvoChildDialog)

namespace footer_pane {

// Read-only edits also refuse the focus, so the Tab key moves only between the fields the user can
// fill.
template <class TEdit> TEdit* newEdit(QWidget* parent, int id, bool readOnly) {
    auto* edit = new TEdit(parent);
    CDialogItem::SetID(edit, id);
    if (readOnly) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    }
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// The configuration's integer; 0 when missing or unreadable (the error is shown).
int configInt(QWidget* owner, CDatabase* database, const char* key) {
    // Without a database the result is 0 too, so a caller cannot tell a missing setting from one
    // that is set to 0.
    if (!database)
        return 0;
    try {
        return CConfigReader::GetParamAsInt(database, QString::fromLatin1(key));
    } catch (const CDBException&) {
        CExceptionReport::Show(owner);
        return 0;
    }
}

// A price kept as invariant text ("12.50"); 0 when empty or no number.
Decimal prezzoDaTesto(const QString& text) {
    // Parsed with the invariant locale because the configuration text uses a point whatever the
    // user's regional settings: " 12.50 " is trimmed and gives 12.50.
    try {
        return Decimal(text.trimmed(), LOCALE_INVARIANT);
    } catch (const DecimalException&) {
        return Decimal(0);
    }
}

} // namespace footer_pane

CChildDocFondo::CChildDocFondo(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database), m_beanIvaSpeseTrasporto(new CBeanComboIva(database)),
      m_beanIvaSpeseIncasso(new CBeanComboIva(database)), m_beanIvaSpeseVarie(new CBeanComboIva(database)) {
    // Read once for the life of the pane. With all four at 0 the amounts have precision 0, the
    // extra discount is locked and the packages are typed by hand.
    m_nPrecisioneTotali = footer_pane::configInt(this, database, "precisione/totali");
    m_nPrecisioneSconti = footer_pane::configInt(this, database, "precisione/sconti");
    m_nModificaSconti = footer_pane::configInt(this, database, "default/articolo/modificasconti");
    m_nModoColli = footer_pane::configInt(this, database, "magazzino/documento/collicomesommaqta");

    using footer_pane::newEdit;
    // The last argument separates the two kinds of field: true for the figures the document
    // computes, false for the six the user fills (extra discount, packages, weight and the three
    // expenses).
    m_editTotaleImporto = newEdit<CDecimalCurrencyEdit>(this, 9476, true);
    m_editScontoExtra = newEdit<CDecimalPercentageEdit>(this, 9493, false);
    m_editTotaleScontoExtra = newEdit<CDecimalCurrencyEdit>(this, 9478, true);
    m_editNumeroColli = newEdit<CDecimalNumEdit>(this, 9489, false);
    m_editTotaleSconto = newEdit<CDecimalCurrencyEdit>(this, 9480, true);
    m_editPesoKg = newEdit<CDecimalNumEdit>(this, 9490, false);
    m_editTotaleOmaggio = newEdit<CDecimalCurrencyEdit>(this, 9482, true);
    m_editTotaleImportoNetto = newEdit<CDecimalCurrencyEdit>(this, 8521, true);
    m_editSpeseTrasporto = newEdit<CDecimalCurrencyEdit>(this, 8558, false);
    m_editSpeseIncasso = newEdit<CDecimalCurrencyEdit>(this, 9471, false);
    m_editSpeseVarie = newEdit<CDecimalCurrencyEdit>(this, 9472, false);
    m_editTotaleIva = newEdit<CDecimalCurrencyEdit>(this, 9485, true);
    m_editTotaleImponibile = newEdit<CDecimalCurrencyEdit>(this, 9501, true);
    m_editTotaleNettoDocumento = newEdit<CDecimalCurrencyEdit>(this, 9504, true);
    m_editTotale = newEdit<CDecimalCurrencyEdit>(this, 9487, true);
    auto combo = [this](int id) {
        auto* box = new CDorvoComboBox(this);
        CDialogItem::SetID(box, id);
        return box;
    };
    m_comboIvaSpeseTrasporto = combo(9497);
    m_comboIvaSpeseIncasso = combo(9499);
    m_comboIvaSpeseVarie = combo(9581);
    m_labelTotale = new QLabel(QStringLiteral("totale"), this);
    CDialogItem::SetID(m_labelTotale, 9486);

    // The template's order, in three columns of label and field; the sub-panes below.
    auto* grid = new QGridLayout;
    // Each logical column takes two grid columns, label then field: column 2 uses grid columns 4
    // and 5. The total, placed by hand at row 6, uses the same 4 and 5 and so lines up under the
    // third column.
    auto put = [this, grid](int row, int column, const QString& label, QWidget* field) {
        auto* text = new QLabel(label, this);
        text->setBuddy(field);
        grid->addWidget(text, row, 2 * column);
        grid->addWidget(field, row, 2 * column + 1);
    };
    put(0, 0, QStringLiteral("importo merce"), m_editTotaleImporto);
    put(0, 1, QStringLiteral("Sc. extra"), m_editScontoExtra);
    put(0, 2, QStringLiteral("tot. sconto extra"), m_editTotaleScontoExtra);
    put(1, 0, QStringLiteral("N° colli"), m_editNumeroColli);
    put(1, 1, QStringLiteral("tot. sconto"), m_editTotaleSconto);
    put(1, 2, QStringLiteral("Peso KG"), m_editPesoKg);
    put(2, 0, QStringLiteral("tot. omaggio"), m_editTotaleOmaggio);
    put(2, 1, QStringLiteral("netto merce"), m_editTotaleImportoNetto);
    put(3, 0, QStringLiteral("Spese trasporto"), m_editSpeseTrasporto);
    put(3, 1, QStringLiteral("IVA S.T."), m_comboIvaSpeseTrasporto);
    put(3, 2, QStringLiteral("tot. iva"), m_editTotaleIva);
    put(4, 0, QStringLiteral("Spese incasso"), m_editSpeseIncasso);
    put(4, 1, QStringLiteral("IVA S.I."), m_comboIvaSpeseIncasso);
    put(4, 2, QStringLiteral("tot. imponibile"), m_editTotaleImponibile);
    put(5, 0, QStringLiteral("Spese varie"), m_editSpeseVarie);
    put(5, 1, QStringLiteral("IVA S.V."), m_comboIvaSpeseVarie);
    put(5, 2, QStringLiteral("netto documento"), m_editTotaleNettoDocumento);
    // The total's label is a member, not one made by put, because OnEventPreLoad sets it in bold.
    m_labelTotale->setBuddy(m_editTotale);
    grid->addWidget(m_labelTotale, 6, 4);
    grid->addWidget(m_editTotale, 6, 5);

    auto* trasporto = new QGroupBox(QStringLiteral("Trasporto"), this);
    CDialogItem::SetID(trasporto, 9495);
    auto* trasportoLayout = new QVBoxLayout(trasporto);
    auto* trasportoPlace = new QFrame(trasporto);
    CDialogItem::SetID(trasportoPlace, 9496);
    trasportoLayout->addWidget(trasportoPlace);
    auto* infoPlace = new QFrame(this);
    CDialogItem::SetID(infoPlace, 8596);

    // The group box and the sub-panes follow the footer's width; the fields keep their size and
    // their distance from its right edge.
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QHBoxLayout;
    fields->addStretch(1);
    fields->addLayout(grid);
    layout->addLayout(fields);
    layout->addWidget(trasporto);
    layout->addWidget(infoPlace);
    layout->addStretch(1);

    // Every handler is connected through this wrapper, since an exception must not leave a slot
    // and reach Qt's event loop.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    // The weight has no handler: its value reaches the document only through DoDataExchange.
    connect(m_editScontoExtra, &CDecimalNumEdit::changed, this, guard([this] { OnChangeScontoExtra(); }));
    connect(m_editNumeroColli, &CDecimalNumEdit::changed, this, guard([this] { OnChangeNumeroColli(); }));
    connect(m_editSpeseTrasporto, &CDecimalNumEdit::changed, this,
            guard([this] { OnChangeSpeseTrasporto(); }));
    connect(m_editSpeseIncasso, &CDecimalNumEdit::changed, this, guard([this] { OnChangeSpeseIncasso(); }));
    connect(m_editSpeseVarie, &CDecimalNumEdit::changed, this, guard([this] { OnChangeSpeseVarie(); }));
    // The combo sends several notifications through one signal, so the handler runs only for a
    // change of selection.
    auto onSelchange = [this, guard](CExtComboBox* box, void (CChildDocFondo::*handler)()) {
        connect(box, &CExtComboBox::comboNotify, this, guard([this, handler](int code) {
                    if (code == CBN_SELCHANGE)
                        (this->*handler)();
                }));
    };
    onSelchange(m_comboIvaSpeseTrasporto, &CChildDocFondo::OnSelchangeIvaSpeseTrasporto);
    onSelchange(m_comboIvaSpeseIncasso, &CChildDocFondo::OnSelchangeIvaSpeseIncasso);
    onSelchange(m_comboIvaSpeseVarie, &CChildDocFondo::OnSelchangeIvaSpeseVarie);
}

// Defined here because the header only declares CBeanComboIva and QFont, and unique_ptr needs the
// complete types to delete them.
CChildDocFondo::~CChildDocFondo() = default;

bool CChildDocFondo::OnEventPreLoad() {
    // Lives until the function returns, so filling the combos and initialising the edits does not
    // run the change handlers and write half-loaded values into the document.
    CImpostazioneInCorso impostazione(m_nImpostazione);
    // The VAT codes of the three expenses.
    const std::pair<CExtComboBox*, CBeanComboIva*> combos[] = {
        {m_comboIvaSpeseTrasporto, m_beanIvaSpeseTrasporto.get()},
        {m_comboIvaSpeseIncasso, m_beanIvaSpeseIncasso.get()},
        {m_comboIvaSpeseVarie, m_beanIvaSpeseVarie.get()},
    };
    // Each bean is tied to its combo first and loaded afterwards, so that the codes have a control
    // to go to.
    for (const auto& [box, bean] : combos) {
        CDataExchange::Run(this, false,
                           [box, bean](CDataExchange* pDX) { DDX_BeanComboControl(pDX, box, *bean); });
        bean->Carica();
    }

    // The transport and additional-information panes, where they are built.
    CDocumentWindowRegistry::SPannelloCall call;
    call.database = GetDatabase();
    call.operation = GetOperation();
    call.documento = m_pDocumento;
    // The entries hold references to the members, so the reset in the loop stores the new pane in
    // the footer itself, even though the array is const. The transport place 9496 lies inside the
    // group box, 8596 directly in the footer.
    const struct {
        std::unique_ptr<CDorvoChildDialog>& pane;
        CDocumentWindowRegistry::EPannello kind;
        UINT templateId;
        UINT placeholder;
    } panes[] = {
        {m_pChildTrasporto, CDocumentWindowRegistry::ePannelloTrasporto, 8070, 9496},
        {m_pChildInfoAggiuntive, CDocumentWindowRegistry::ePannelloInfoAggiuntive, 8067, 8596},
    };
    for (const auto& p : panes) {
        p.pane.reset(CDocumentWindowRegistry::NewPane(p.kind, call));
        // A kind the registry has no pane for leaves the member null and its place empty;
        // ApplicaCausale and DoDataExchange test for that.
        if (!p.pane)
            continue;
        p.pane->SetDatabase(GetDatabase());
        p.pane->SetOperation(GetOperation());
        p.pane->Create(p.templateId, this);
        AddChildDialogWithPlaceHolder(p.pane.get(), p.placeholder, false);
    }

    m_pFontBold = std::make_unique<QFont>(font());
    m_pFontBold->setWeight(QFont::Bold);
    m_labelTotale->setFont(*m_pFontBold);
    m_editTotale->setFont(*m_pFontBold);

    const QChar euro(0x80);
    // Init must come before the exchange below: it puts 0 in each edit and would wipe out the
    // document's values if it ran later. The packages take no decimals and the weight three.
    for (CDecimalCurrencyEdit* edit :
         {m_editTotaleImporto, m_editTotaleScontoExtra, m_editTotaleSconto, m_editTotaleOmaggio,
          m_editTotaleImportoNetto, m_editSpeseTrasporto, m_editSpeseIncasso, m_editSpeseVarie,
          m_editTotaleIva, m_editTotaleImponibile, m_editTotaleNettoDocumento, m_editTotale})
        edit->Init(Decimal(0), m_nPrecisioneTotali, true, euro);
    m_editScontoExtra->Init(Decimal(0), m_nPrecisioneSconti, false);
    m_editNumeroColli->Init(Decimal(0), 0, false);
    m_editPesoKg->Init(Decimal(0), 3, false);
    if (m_pDocumento) {
        // Goes towards the controls only (false), so the zeros just set by Init are replaced and
        // never saved to the document.
        CDataExchange::Run(this, false, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
    }
    // The configuration lock on the extra discount does not depend on the causal, and
    // ApplicaCausale does not lift it.
    if (m_nModificaSconti == 0)
        m_editScontoExtra->setEnabled(false);
    // Set last: from here on AggiornaTotali reads the packages and the extra discount from the
    // edits. Any earlier it would copy initial zeros over the loaded document.
    m_bPronto = true;
    return true;
}

void CChildDocFondo::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    if (!m_pDocumento)
        return;
    // Covers the whole exchange. Mostra opens a scope of its own inside this one, which is why
    // m_nImpostazione is a count and not a flag.
    CImpostazioneInCorso impostazione(m_nImpostazione);
    CDomainDocumento& d = *m_pDocumento;
    // What the user edits goes both ways.
    DDX_DecimalNumEditControl(pDX, m_editScontoExtra, d.Ref_SCONTO_EXTRA());
    DDX_DecimalNumEditControl(pDX, m_editNumeroColli, d.Ref_NUMERO_COLLI());
    DDX_DecimalNumEditControl(pDX, m_editPesoKg, d.Ref_PESO_KG());
    DDX_DecimalNumEditControl(pDX, m_editSpeseTrasporto, d.Ref_SPESE_TRASPORTO());
    DDX_DecimalNumEditControl(pDX, m_editSpeseIncasso, d.Ref_SPESE_INCASSO());
    DDX_DecimalNumEditControl(pDX, m_editSpeseVarie, d.Ref_SPESE_VARIE());
    // Only the VAT codes are exchanged here. The rates that belong to them are written by
    // SpesaCambiata.
    DDX_BeanComboText(pDX, m_comboIvaSpeseTrasporto, *m_beanIvaSpeseTrasporto,
                      d.Ref_ID_IVA_SPESE_TRASPORTO());
    DDX_BeanComboText(pDX, m_comboIvaSpeseIncasso, *m_beanIvaSpeseIncasso, d.Ref_ID_IVA_SPESE_INCASSO());
    DDX_BeanComboText(pDX, m_comboIvaSpeseVarie, *m_beanIvaSpeseVarie, d.Ref_ID_IVA_SPESE_VARIE());
    // The totals are the document's own figures: shown, never read back rounded to the edits.
    if (!pDX->m_bSaveAndValidate) {
        MostraTotali();
        Mostra(m_editNumeroColli, d.Get_NUMERO_COLLI());
    }
    // The additional-information pane is exchanged along with the footer once it has a parent. Its
    // refusal stops the footer's exchange only when saving.
    if (m_pChildInfoAggiuntive && m_pChildInfoAggiuntive->parentWidget() &&
        !m_pChildInfoAggiuntive->UpdateData(pDX->m_bSaveAndValidate) && pDX->m_bSaveAndValidate) {
        pDX->PrepareCtrl(m_pChildInfoAggiuntive.get());
        pDX->Fail();
    }
}

bool CChildDocFondo::OnEventPostLoad() {
    ApplicaCausale();
    {
        // This scope closes before the transport cost is set: selecting the stored VAT codes must
        // not count as a choice by the user.
        CImpostazioneInCorso impostazione(m_nImpostazione);
        m_beanIvaSpeseTrasporto->Seleziona();
        m_beanIvaSpeseIncasso->Seleziona();
        m_beanIvaSpeseVarie->Seleziona();
    }
    // A new sale may start with the configured transport cost.
    if (m_pDocumento && GetOperation() == eOperationInsert &&
        m_pDocumento->Get_CAUSALE().Get_F_VALORE() == -1 &&
        footer_pane::configInt(this, GetDatabase(), "default/magazzino/spesetrasporto/auto/abilita") != 0) {
        // Stays empty when the read fails, and an empty price becomes 0.
        QString prezzo;
        try {
            prezzo = CConfigReader::GetParam(GetDatabase(),
                                             QStringLiteral("default/magazzino/spese/trasporto/prezzo"));
        } catch (const CDBException&) {
            CExceptionReport::Show(this);
        }
        // The price has to be in the edit before SpesaCambiata, which reads it back from there.
        // With "12.50" configured, the document gets 12.50, the edit shows it, and SpesaCambiata
        // adds the VAT code and rate selected above and recomputes the totals.
        m_pDocumento->Set_SPESE_TRASPORTO(footer_pane::prezzoDaTesto(prezzo));
        Mostra(m_editSpeseTrasporto, m_pDocumento->Get_SPESE_TRASPORTO());
        SpesaCambiata(0, true);
    }
    return true;
}

// The two flags are tested differently: the transport pane needs exactly 1, while any value but 0
// enables the expenses. A causal with -1 in both would open the expenses and keep the transport
// pane read-only.
void CChildDocFondo::ApplicaCausale() {
    if (!m_pDocumento || GetOperation() == eOperationView)
        return;
    const CDomainCausaleMagazzino& causale = m_pDocumento->Get_CAUSALE();
    if (m_pChildTrasporto)
        m_pChildTrasporto->SetReadOnly(causale.Get_F_INFO_TRASPORTO() != 1);
    const int spese = causale.Get_F_ABILITA_SPESE() != 0 ? 1 : 0;
    for (CDecimalCurrencyEdit* edit : {m_editSpeseTrasporto, m_editSpeseIncasso, m_editSpeseVarie})
        ENABLE_EDITCTRL(edit, spese);
    for (CBeanComboIva* bean :
         {m_beanIvaSpeseTrasporto.get(), m_beanIvaSpeseIncasso.get(), m_beanIvaSpeseVarie.get()})
        bean->EnableWindow(spese);
}

// Brings the document up to date from the edits, then recomputes and shows it. It does not rewrite
// the extra-discount edit, so it can run while the user is typing there.
void CChildDocFondo::AggiornaTotali() {
    if (!m_pDocumento)
        return;
    CDomainDocumento& d = *m_pDocumento;
    const CDomainDettaglioDocumento* righe = d.Get_DETTAGLIO();
    // Mode 1 counts the packages from the lines only while a document is being inserted, mode 2 in
    // every operation. With mode 1 and an existing document, or with another mode, the number in
    // the edit is kept. The edit also serves when the document has no lines object.
    const bool calcolati = (m_nModoColli == 1 && GetOperation() == eOperationInsert) || m_nModoColli == 2;
    if (calcolati && righe)
        d.Set_NUMERO_COLLI(righe->CalcolaNumeroColli());
    else if (m_bPronto)
        d.Set_NUMERO_COLLI(m_editNumeroColli->Get_Number());
    // Before the edits are ready the document keeps its own extra discount and packages, and only
    // the totals are recomputed.
    if (m_bPronto) {
        Mostra(m_editNumeroColli, d.Get_NUMERO_COLLI());
        d.Set_SCONTO_EXTRA(m_editScontoExtra->Get_Number());
    }
    // Comes after the packages and the discount are stored, so that the recalculation sees the
    // current values.
    d.Ricalcola_TOTALI();
    MostraTotali();
}

// Enough when only an expense or its VAT code changes: goods amount, discounts and gifts do not
// depend on them. The goods figures already in the document must therefore be current.
void CChildDocFondo::AggiornaTotaliSpese() {
    if (!m_pDocumento)
        return;
    m_pDocumento->Ricalcola_TOTALE_IVA();
    m_pDocumento->Ricalcola_TOTALE_NETTO_DOCUMENTO();
    m_pDocumento->Ricalcola_TOTALE_IMPONIBILE();
    m_pDocumento->Ricalcola_TOTALE();
    MostraTotaliSpese();
}

void CChildDocFondo::SetScontoExtra(const Decimal& value) {
    if (!m_pDocumento)
        return;
    // The edit is updated before AggiornaTotali, which reads the discount back from it when
    // m_bPronto is set. Otherwise the old value in the edit would replace the new one.
    m_pDocumento->Set_SCONTO_EXTRA(value);
    if (m_bPronto)
        Mostra(m_editScontoExtra, value);
    AggiornaTotali();
}

// The VAT code and rate of the expense stay as they are. Before the pane is ready only the
// document changes, and the exchange in OnEventPreLoad shows the amount later. Mostra keeps
// OnChangeSpeseIncasso from running for this value.
void CChildDocFondo::SetSpeseIncasso(const Decimal& value) {
    if (!m_pDocumento)
        return;
    m_pDocumento->Set_SPESE_INCASSO(value);
    if (m_bPronto) {
        Mostra(m_editSpeseIncasso, value);
        AggiornaTotali();
    }
}

void CChildDocFondo::OnChangeScontoExtra() {
    if (Impostando() || !m_pDocumento)
        return;
    m_pDocumento->Set_SCONTO_EXTRA(m_editScontoExtra->Get_Number());
    AggiornaTotali();
}

// Only stores the number, with no recalculation. Where the packages are counted from the lines,
// the next AggiornaTotali replaces what was typed here.
void CChildDocFondo::OnChangeNumeroColli() {
    if (Impostando() || !m_pDocumento)
        return;
    m_pDocumento->Set_NUMERO_COLLI(m_editNumeroColli->Get_Number());
}

// The three amount handlers differ only in the kind they pass (0, 1, 2), and true makes
// SpesaCambiata read the amount from the edit.
void CChildDocFondo::OnChangeSpeseTrasporto() {
    if (!Impostando())
        SpesaCambiata(0, true);
}

void CChildDocFondo::OnChangeSpeseIncasso() {
    if (!Impostando())
        SpesaCambiata(1, true);
}

void CChildDocFondo::OnChangeSpeseVarie() {
    if (!Impostando())
        SpesaCambiata(2, true);
}

// A new VAT code leaves the amount alone, hence false: only the code and rate are taken again
// before the totals.
void CChildDocFondo::OnSelchangeIvaSpeseTrasporto() {
    if (!Impostando())
        SpesaCambiata(0, false);
}

void CChildDocFondo::OnSelchangeIvaSpeseIncasso() {
    if (!Impostando())
        SpesaCambiata(1, false);
}

void CChildDocFondo::OnSelchangeIvaSpeseVarie() {
    if (!Impostando())
        SpesaCambiata(2, false);
}

// The arrays below run in parallel, so each must keep the order transport, collection, sundry.
// kind is used as the index without a check and must be 0, 1 or 2. For kind 1 with fromEdit true,
// the collection edit goes to SPESE_INCASSO, and its combo gives the code and the rate.
void CChildDocFondo::SpesaCambiata(int kind, bool fromEdit) {
    if (!m_pDocumento)
        return;
    CDomainDocumento& d = *m_pDocumento;
    CDecimalCurrencyEdit* const edits[] = {m_editSpeseTrasporto, m_editSpeseIncasso, m_editSpeseVarie};
    CBeanComboIva* const beans[] = {m_beanIvaSpeseTrasporto.get(), m_beanIvaSpeseIncasso.get(),
                                    m_beanIvaSpeseVarie.get()};
    // Pointers to the document's own fields, so the assignments below change the document
    // directly.
    Decimal* const spese[] = {&d.Ref_SPESE_TRASPORTO(), &d.Ref_SPESE_INCASSO(), &d.Ref_SPESE_VARIE()};
    QString* const codici[] = {&d.Ref_ID_IVA_SPESE_TRASPORTO(), &d.Ref_ID_IVA_SPESE_INCASSO(),
                               &d.Ref_ID_IVA_SPESE_VARIE()};
    Decimal* const aliquote[] = {&d.Ref_ALIQUOTA_IVA_SPESE_TRASPORTO(), &d.Ref_ALIQUOTA_IVA_SPESE_INCASSO(),
                                 &d.Ref_ALIQUOTA_IVA_SPESE_VARIE()};
    if (fromEdit)
        *spese[kind] = edits[kind]->Get_Number();
    CBeanComboIva& bean = *beans[kind];
    // The bean first takes over the combo's current choice; the code and rate read after it then
    // belong to the same selection.
    bean.Memorizza();
    *codici[kind] = bean.GetID();
    *aliquote[kind] = bean.GetAliquota();
    AggiornaTotaliSpese();
}

// The one way the footer puts a number in an edit outside the exchange and Init. The scope keeps
// the edit's changed signal from being taken for typing, which would start another recalculation.
void CChildDocFondo::Mostra(CDecimalNumEdit* edit, const Decimal& value) {
    CImpostazioneInCorso impostazione(m_nImpostazione);
    edit->Set_Number(value);
}

// Only displays: the figures must have been recomputed in the document beforehand.
void CChildDocFondo::MostraTotali() {
    if (!m_pDocumento)
        return;
    const CDomainDocumento& d = *m_pDocumento;
    Mostra(m_editTotaleImporto, d.Get_TOTALE_IMPORTO());
    Mostra(m_editTotaleScontoExtra, d.Get_TOTALE_SCONTO_EXTRA());
    Mostra(m_editTotaleSconto, d.Get_TOTALE_SCONTO());
    Mostra(m_editTotaleOmaggio, d.Get_TOTALE_OMAGGIO());
    Mostra(m_editTotaleImponibile, d.Get_TOTALE_IMPONIBILE());
    Mostra(m_editTotaleImportoNetto, d.Get_TOTALE_IMPORTO_NETTO());
    Mostra(m_editTotaleNettoDocumento, d.Get_TOTALE_NETTO_DOCUMENTO());
    Mostra(m_editTotaleIva, d.Get_TOTALE_IVA());
    Mostra(m_editTotale, d.Get_TOTALE());
}

// Shows the four figures AggiornaTotaliSpese recomputes. There is no check for a document here, so
// the caller must have made sure there is one.
void CChildDocFondo::MostraTotaliSpese() {
    const CDomainDocumento& d = *m_pDocumento;
    Mostra(m_editTotaleIva, d.Get_TOTALE_IVA());
    Mostra(m_editTotaleNettoDocumento, d.Get_TOTALE_NETTO_DOCUMENTO());
    Mostra(m_editTotaleImponibile, d.Get_TOTALE_IMPONIBILE());
    Mostra(m_editTotale, d.Get_TOTALE());
}
