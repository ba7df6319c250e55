/*
 * Builds the page that edits one article's official prices and keeps its fields in step with each
 * other. It works directly on the article given through SetArticolo: a typed value goes through
 * OnCambio to a setter of the article, then Mostra puts the article's values back into the related
 * fields. The m_bMostra flag tells values shown by the program from typing, so a refresh does not
 * start another calculation. Commission and sale discounts stay out of that loop and are stored by
 * DoDataExchange. The article must be set before the load events, which return false without it.
 */
#include "warehouse/pricing/CChildListinoUfficiale.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoComboBox.h"
#include "data/core/CConfigReader.h"
#include "partners/partners/PartnerFormUi.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainArticolo.h"
#include "warehouse/tables/CDlgListaIva.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

IMPLEMENT_DYNAMIC(CChildListinoUfficiale, CDorvoChildDialog)

namespace listino_ufficiale {

// The mandatory edit's colour: white.
void dipingiObbligatorio(QWidget* field) {
    // Only the Base role, the background of a text field, is changed, and on a copy of the
    // widget's own palette, so its other colours stay as they are.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 255));
    field->setPalette(palette);
}

// A closed edit also loses its focus policy, so neither Tab nor a click lands on it; StrongFocus
// accepts both again.
void rendiModificabile(CDecimalNumEdit* edit, bool modificabile) {
    edit->setReadOnly(!modificabile);
    edit->setFocusPolicy(modificabile ? Qt::StrongFocus : Qt::NoFocus);
}

} // namespace listino_ufficiale

using namespace listino_ufficiale;

// Creates and connects the controls without any article value: the numbers arrive in
// OnEventPreLoad and the VAT entries in OnEventLoad. The precisions are read here because Init
// needs them there.
CChildListinoUfficiale::CChildListinoUfficiale(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(8169, parent, database), m_beanIva(database) {
    const QHash<QString, QString> settings = CConfigReader::GetParams(
        database, {QStringLiteral("precisione/prezzi"), QStringLiteral("precisione/iva"),
                   QStringLiteral("precisione/sconti"), QStringLiteral("default/sconti/numero")});
    m_nPrecisionePrezzi = CConfigReader::ToInt(settings.value(QStringLiteral("precisione/prezzi")));
    m_nPrecisioneIva = CConfigReader::ToInt(settings.value(QStringLiteral("precisione/iva")));
    m_nPrecisioneSconti = CConfigReader::ToInt(settings.value(QStringLiteral("precisione/sconti")));
    m_nNumeroSconti = CConfigReader::ToInt(settings.value(QStringLiteral("default/sconti/numero")));

    auto valuta = [this](int id) {
        auto* edit = new CDecimalCurrencyEdit(this);
        CDialogItem::SetID(edit, id);
        return edit;
    };
    auto percentuale = [this](int id) {
        auto* edit = new CDecimalPercentageEdit(this);
        CDialogItem::SetID(edit, id);
        return edit;
    };
    m_editProvvigione = percentuale(8695);
    m_editCostoListino = valuta(8692);
    m_editCostoListinoIvato = valuta(8689);
    // Index i holds purchase discount i + 1. OnCambio, OnEventPreLoad and CheckFields all rely on
    // this order.
    const int idSconti[4] = {8697, 8698, 8699, 8700};
    for (int i = 0; i < 4; ++i)
        m_editSconto[i] = percentuale(idSconti[i]);
    m_editCostoNetto = valuta(8691);
    m_editCostoNettoIvato = valuta(8704);
    m_editRicarico = percentuale(8696);
    m_editMargine = percentuale(9278);
    m_editPrezzo = valuta(8693);
    m_editPrezzoIvato = valuta(8694);
    m_editPrezzoImposto = valuta(8875);
    m_editScontoImposto = percentuale(8876);
    // These ids do not run in sequence, so they are listed one by one; index i again stands for
    // sale discount i + 1.
    const int idScontiVendita[4] = {8879, 9333, 9335, 9337};
    for (int i = 0; i < 4; ++i)
        m_editScontoVendita[i] = percentuale(idScontiVendita[i]);
    m_comboIva = new CDorvoComboBox(this);
    CDialogItem::SetID(m_comboIva, 9280);
    m_btnIva = PartnerFormUi::NewSmallButton(QStringLiteral("..."), this);
    // A push button in a QDialog is auto-default unless told otherwise, and Enter pressed in a
    // field could then open the VAT list.
    m_btnIva->setAutoDefault(false);
    CDialogItem::SetID(m_btnIva, 8690);

    auto* layout = new QGridLayout(this);
    auto* iva = new QHBoxLayout;
    iva->addWidget(new QLabel(QStringLiteral("Aliquota IVA"), this));
    iva->addWidget(m_comboIva, 1);
    iva->addWidget(m_btnIva);
    iva->addSpacing(20);
    iva->addWidget(new QLabel(QStringLiteral("Provv."), this));
    iva->addWidget(m_editProvvigione);
    layout->addLayout(iva, 0, 0, 1, 2);
    // Lays the fields out row by row, each taking two grid columns, label then edit. With columns
    // = 2 the sixth field has n = 5 and goes to row 2, label in column 2 and edit in column 3. The
    // layout makes the box the parent of the edits, which were created on the page.
    auto gruppo = [this](const QString& title, const QList<QPair<QString, QWidget*>>& fields, int columns) {
        auto* box = new QGroupBox(title, this);
        auto* grid = new QGridLayout(box);
        int n = 0;
        for (const auto& [label, field] : fields) {
            grid->addWidget(new QLabel(label, box), n / columns, (n % columns) * 2);
            grid->addWidget(field, n / columns, (n % columns) * 2 + 1);
            ++n;
        }
        return box;
    };
    layout->addWidget(gruppo(QStringLiteral("Listino ACQUISTO"),
                             {{QStringLiteral("Costo a listino (i.e.)"), m_editCostoListino},
                              {QStringLiteral("Costo a listino (i.i.)"), m_editCostoListinoIvato},
                              {QStringLiteral("Sconto 1"), m_editSconto[0]},
                              {QStringLiteral("Sconto 2"), m_editSconto[1]},
                              {QStringLiteral("Sconto 3"), m_editSconto[2]},
                              {QStringLiteral("Sconto 4"), m_editSconto[3]},
                              {QStringLiteral("Costo netto (i.e.)"), m_editCostoNetto},
                              {QStringLiteral("Costo netto (i.i.)"), m_editCostoNettoIvato}},
                             2),
                      1, 0);
    layout->addWidget(gruppo(QStringLiteral("Percentuali di profittabilità"),
                             {{QStringLiteral("Ricarico"), m_editRicarico}, {QStringLiteral("Margine"), m_editMargine}},
                             1),
                      1, 1);
    layout->addWidget(gruppo(QStringLiteral("Listino VENDITA"),
                             {{QStringLiteral("Prezzo vendita (i.e.)"), m_editPrezzo},
                              {QStringLiteral("Prezzo vendita (i.i.)"), m_editPrezzoIvato},
                              {QStringLiteral("Prezzo Impost. (i.i.)"), m_editPrezzoImposto},
                              {QStringLiteral("Sconto P.I."), m_editScontoImposto}},
                             2),
                      2, 0);
    layout->addWidget(gruppo(QStringLiteral("Sconti VENDITA (su tutti i listini)"),
                             {{QStringLiteral("Sconto 1"), m_editScontoVendita[0]},
                              {QStringLiteral("Sconto 2"), m_editScontoVendita[1]},
                              {QStringLiteral("Sconto 3"), m_editScontoVendita[2]},
                              {QStringLiteral("Sconto 4"), m_editScontoVendita[3]}},
                             2),
                      2, 1);
    // Row 3 is empty and takes the spare height, so the groups stay together at the top.
    layout->setRowStretch(3, 1);

    // The field colours, in every mode.
    dipingiObbligatorio(m_editPrezzo);
    // The element type is spelled out because the edits belong to two classes and a braced list
    // needs a common one. The two calls after the loop must stay after it, since they undo the
    // colour for fields that are also in this list.
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_editCostoListinoIvato, m_editCostoNetto, m_editCostoListino, m_editPrezzoIvato, m_editProvvigione,
             m_editRicarico, m_editSconto[0], m_editSconto[1], m_editSconto[2], m_editSconto[3],
             m_editCostoNettoIvato, m_editPrezzoImposto, m_editScontoImposto, m_editScontoVendita[0],
             m_editMargine, m_editScontoVendita[1], m_editScontoVendita[2], m_editScontoVendita[3]})
        PartnerFormUi::PaintOptional(w);
    // Commission and mark-up are not among the coloured fields.
    PartnerFormUi::PaintOptional(m_editProvvigione, false);
    PartnerFormUi::PaintOptional(m_editRicarico, false);

    // All discount edits start read-only; the preparation opens those in use.
    for (int i = 0; i < 4; ++i) {
        rendiModificabile(m_editSconto[i], false);
        rendiModificabile(m_editScontoVendita[i], false);
    }

    // Qt does not support exceptions leaving a slot, so a handler added here should go through
    // this wrapper like the others.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    // Ties an edit to its ECampo value, from which OnCambio finds the edit again. Both captures
    // are by value because the handler outlives the constructor. Commission and sale discounts are
    // not connected: no other field of the page is recalculated from them, and DoDataExchange
    // reads them on saving.
    auto cambio = [this, guard](CDecimalNumEdit* edit, ECampo campo) {
        connect(edit, &CDecimalNumEdit::changed, this, guard([this, campo] { OnCambio(campo); }));
    };
    cambio(m_editCostoListino, eCostoListino);
    cambio(m_editCostoListinoIvato, eCostoListinoIvato);
    // The cast needs eSconto1 to eSconto4 to stay consecutive in ECampo; OnCambio does the reverse
    // subtraction.
    for (int i = 0; i < 4; ++i)
        cambio(m_editSconto[i], ECampo(eSconto1 + i));
    cambio(m_editCostoNetto, eCostoNetto);
    cambio(m_editCostoNettoIvato, eCostoNettoIvato);
    cambio(m_editRicarico, eRicarico);
    cambio(m_editMargine, eMargine);
    cambio(m_editPrezzo, ePrezzo);
    cambio(m_editPrezzoIvato, ePrezzoIvato);
    cambio(m_editPrezzoImposto, ePrezzoImposto);
    cambio(m_editScontoImposto, eScontoImposto);
    // QComboBox emits activated only for a choice made by the user, so filling and selecting in
    // CaricaIva does not store a rate by itself.
    connect(m_comboIva, &QComboBox::activated, this, guard([this] { MemorizzaIVA(); }));
    connect(m_btnIva, &QPushButton::clicked, this, guard([this] { OnBnClickedIva(); }));
}

// The combo still exists while this body runs: child widgets are deleted later, by the QWidget
// base destructor, when m_beanIva is already gone.
CChildListinoUfficiale::~CChildListinoUfficiale() {
    // The combo is emptied before the window goes.
    m_beanIva.Scarica();
}

bool CChildListinoUfficiale::OnEventPreLoad() {
    if (!m_pArticolo)
        return false;
    const CDomainArticolo& a = *m_pArticolo;
    // A change notice raised while the fields are being filled would otherwise send a half-loaded
    // page through the article's setters.
    m_bMostra = true;
    m_editProvvigione->Init(a.Get_PROVVIGIONE(), m_nPrecisioneSconti, true);
    m_editCostoListino->Init(a.Get_PREZZO_ACQ_LISTINO_EURO(), m_nPrecisionePrezzi, true);
    m_editCostoListinoIvato->Init(a.Get_PREZZO_ACQ_LISTINO_EURO_IVATO(), m_nPrecisionePrezzi, true);
    // The pointers refer to the article's own values, not to copies. Their order must match the
    // edit arrays, as one index serves both.
    const Decimal* sconti[4] = {&a.Get_SCONTO_1(), &a.Get_SCONTO_2(), &a.Get_SCONTO_3(), &a.Get_SCONTO_4()};
    const Decimal* scontiVendita[4] = {&a.Get_SCONTO_VEND1(), &a.Get_SCONTO_VEND2(), &a.Get_SCONTO_VEND3(),
                                       &a.Get_SCONTO_VEND4()};
    for (int i = 0; i < 4; ++i) {
        m_editSconto[i]->Init(*sconti[i], m_nPrecisioneSconti, true);
        m_editScontoVendita[i]->Init(*scontiVendita[i], m_nPrecisioneSconti, true);
    }
    m_editCostoNetto->Init(a.Get_PREZZO_ACQ_PZ_EURO(), m_nPrecisionePrezzi, true);
    m_editCostoNettoIvato->Init(a.Get_PREZZO_ACQ_PZ_EURO_IVATO(), m_nPrecisionePrezzi, true);
    // A sale price below the cost gives a negative mark-up and margin: they are shown and kept
    // (the price itself is warned about when the article is saved).
    m_editRicarico->Init(a.Get_RICARICO(), m_nPrecisionePrezzi + 1, true);
    // The margin is worked out from net cost and sale price, both before VAT, just as Mostra does
    // later. It gets one digit more than the discounts: a discount precision of 2 gives 3 here.
    m_editMargine->Init(a.CalcolaMargine(a.Get_PREZZO_ACQ_PZ_EURO(), a.Get_PREZZO_PZ_EURO()),
                        m_nPrecisioneSconti + 1, true);
    m_editPrezzo->Init(a.Get_PREZZO_PZ_EURO(), m_nPrecisionePrezzi, true);
    m_editPrezzoIvato->Init(a.Get_PREZZO_PZ_EURO_IVATO(), m_nPrecisionePrezzi, true);
    m_editPrezzoImposto->Init(a.Get_PREZZO_IMPOSTO_IVATO(), m_nPrecisionePrezzi, true);
    m_editScontoImposto->Init(a.Get_SCONTO_PREZZO_IMPOSTO(), m_nPrecisioneSconti, false);
    m_bMostra = false;
    AbilitaSconti();
    return true;
}

void CChildListinoUfficiale::AbilitaSconti() {
    // A number outside 1..4 counts as none: 0 or 5 closes all eight edits, while 3 opens indexes 0
    // to 2 of both groups. CheckFields and DoDataExchange repeat this rule and must change with
    // it, or an open edit would be neither checked nor stored.
    const int n = m_nNumeroSconti >= 1 && m_nNumeroSconti <= 4 ? m_nNumeroSconti : 0;
    for (int i = 0; i < 4; ++i) {
        rendiModificabile(m_editSconto[i], i < n);
        rendiModificabile(m_editScontoVendita[i], i < n);
    }
}

bool CChildListinoUfficiale::OnEventLoad() {
    if (!m_pArticolo)
        return false;
    CaricaIva();
    return true;
}

// Fills the combo and selects the article's VAT code. It uses the article without testing it, so
// callers must have done that, as OnEventLoad and OnBnClickedIva do.
void CChildListinoUfficiale::CaricaIva() {
    // The combo attaches to its box before it is filled.
    CDataExchange::Run(this, false, [this](CDataExchange* pDX) { DDX_BeanComboControl(pDX, m_comboIva, m_beanIva); });
    // OnBnClickedIva fills the combo a second time, so the old entries go first or they would
    // appear twice.
    m_beanIva.Scarica();
    m_beanIva.AggiungiElementoNull(true, QString(), QString());
    m_beanIva.Carica();
    // The code is selected last, once the entries to choose from are there.
    m_beanIva.SetID(m_pArticolo->Get_ID_IVA());
    m_beanIva.Seleziona();
}

void CChildListinoUfficiale::Mostra(CDecimalNumEdit* edit, const Decimal& value) {
    if (edit == m_pDigitato)
        return;
    // The previous state is restored, not simply cleared: MemorizzaIVA and DoDataExchange raise
    // the flag around a whole refresh, and the first field shown must not lower it for them.
    const bool before = m_bMostra;
    m_bMostra = true;
    edit->Set_Number(value);
    m_bMostra = before;
}

// Refreshes the costs, mark-up, margin and sale prices from the article. A new field that depends
// on them has to be added here, or it would keep its old number after a change elsewhere on the
// page.
void CChildListinoUfficiale::Mostra() {
    if (!m_pArticolo)
        return;
    const CDomainArticolo& a = *m_pArticolo;
    m_costoListinoIvato = a.Get_PREZZO_ACQ_LISTINO_EURO_IVATO();
    m_costoNettoIvato = a.Get_PREZZO_ACQ_PZ_EURO_IVATO();
    m_margine = a.CalcolaMargine(a.Get_PREZZO_ACQ_PZ_EURO(), a.Get_PREZZO_PZ_EURO());
    Mostra(m_editCostoListino, a.Get_PREZZO_ACQ_LISTINO_EURO());
    Mostra(m_editCostoListinoIvato, m_costoListinoIvato);
    Mostra(m_editCostoNetto, a.Get_PREZZO_ACQ_PZ_EURO());
    Mostra(m_editCostoNettoIvato, m_costoNettoIvato);
    Mostra(m_editRicarico, a.Get_RICARICO());
    Mostra(m_editMargine, m_margine);
    Mostra(m_editPrezzo, a.Get_PREZZO_PZ_EURO());
    Mostra(m_editPrezzoIvato, a.Get_PREZZO_PZ_EURO_IVATO());
}

void CChildListinoUfficiale::OnCambio(ECampo campo) {
    // Stops notices caused by the page's own refresh, and changes that come before an article is
    // set.
    if (m_bMostra || !m_pArticolo)
        return;
    CDomainArticolo& a = *m_pArticolo;
    CDecimalNumEdit* digitato = nullptr;
    switch (campo) {
    case eCostoListino:
        digitato = m_editCostoListino;
        a.Set_PREZZO_ACQ_LISTINO_EURO(digitato->Get_Number(), true, true);
        break;
    case eCostoListinoIvato:
        digitato = m_editCostoListinoIvato;
        // The article is given the list price before VAT, so a price typed with VAT is first
        // converted at the article's current rate. From there it follows the same path as
        // eCostoListino.
        a.Set_PREZZO_ACQ_LISTINO_EURO(
            CDomainArticolo::CalcolaPrezzoDaIvato(digitato->Get_Number(), a.Get_ALIQUOTA_IVA()), true, true);
        break;
    case eSconto1:
    case eSconto2:
    case eSconto3:
    case eSconto4: {
        // Turns the field into an array index: eSconto3 - eSconto1 is 2, which picks
        // m_editSconto[2] and, below, Set_SCONTO_3.
        const int k = campo - eSconto1;
        digitato = m_editSconto[k];
        const Decimal value = digitato->Get_Number();
        switch (k) {
        case 0:
            a.Set_SCONTO_1(value, true);
            break;
        case 1:
            a.Set_SCONTO_2(value, true);
            break;
        case 2:
            a.Set_SCONTO_3(value, true);
            break;
        // Here k can only be 3, since the outer cases admit just the four discounts.
        default:
            a.Set_SCONTO_4(value, true);
            break;
        }
        break;
    }
    case eCostoNetto:
        digitato = m_editCostoNetto;
        a.Set_PREZZO_ACQ_PZ_EURO(digitato->Get_Number(), true, true);
        break;
    case eCostoNettoIvato:
        digitato = m_editCostoNettoIvato;
        a.Set_PREZZO_ACQ_PZ_EURO(CDomainArticolo::CalcolaPrezzoDaIvato(digitato->Get_Number(), a.Get_ALIQUOTA_IVA()),
                                 true, true);
        break;
    case eRicarico:
        digitato = m_editRicarico;
        a.Set_RICARICO(digitato->Get_Number(), true);
        break;
    case eMargine:
        digitato = m_editMargine;
        a.SetMargine(digitato->Get_Number(), true);
        break;
    case ePrezzo:
        digitato = m_editPrezzo;
        a.Set_PREZZO_PZ_EURO(digitato->Get_Number(), true);
        break;
    case ePrezzoIvato:
        digitato = m_editPrezzoIvato;
        a.Set_PREZZO_PZ_EURO_IVATO(digitato->Get_Number(), true);
        break;
    case ePrezzoImposto:
    case eScontoImposto:
        // Whichever of the two was typed is stored first, because the calculation that follows
        // reads both from the article.
        if (campo == ePrezzoImposto) {
            digitato = m_editPrezzoImposto;
            a.Set_PREZZO_IMPOSTO_IVATO(digitato->Get_Number());
        } else {
            digitato = m_editScontoImposto;
            a.Set_SCONTO_PREZZO_IMPOSTO(digitato->Get_Number());
        }
        // The discounted imposed price becomes the sale price with VAT, through the same setter
        // and flag as a price typed in that field.
        a.Set_PREZZO_PZ_EURO_IVATO(
            CDomainArticolo::CalcolaPrezzoScontato(a.Get_PREZZO_IMPOSTO_IVATO(), a.Get_SCONTO_PREZZO_IMPOSTO()), true);
        break;
    }
    // The typed field keeps its text; every other shows what the article now holds.
    m_pDigitato = digitato;
    // m_bMostra is still down at this point; the two-argument Mostra raises it around each
    // Set_Number, so the refresh does not come back into OnCambio.
    Mostra();
    // Left set, it would make later refreshes, such as the one after a VAT change, skip this
    // field.
    m_pDigitato = nullptr;
}

int CChildListinoUfficiale::RiapplicaCostoListino() {
    if (!m_pArticolo)
        return 1;
    // The edit is filled silently and OnCambio is called once by hand, so the setter runs once
    // even if the number shown is the same as before. The flag must be down again before that
    // call, or OnCambio would return at once.
    m_bMostra = true;
    m_editCostoListino->Set_Number(m_pArticolo->Get_PREZZO_ACQ_LISTINO_EURO());
    m_bMostra = false;
    OnCambio(eCostoListino);
    return 1;
}

int CChildListinoUfficiale::ApriSceltaIva() {
    m_comboIva->setFocus();
    m_beanIva.ShowDropDown(TRUE);
    return 1;
}

void CChildListinoUfficiale::MemorizzaIVA() {
    if (!m_pArticolo)
        return;
    CDomainArticolo& a = *m_pArticolo;
    // The bean takes up the combo's entry first, since the code and the rate stored below are read
    // from the bean.
    m_beanIva.Memorizza();
    a.Ref_ID_IVA().clear();
    a.Set_ALIQUOTA_IVA(Decimal(0));
    a.Ref_DESCRIZIONE_IVA().clear();
    a.Ref_ID_IVA() = m_beanIva.GetID();
    // One rounded copy goes both to the article and into the price with VAT, so the two always
    // rest on the same rate.
    Decimal aliquota = m_beanIva.GetAliquota();
    aliquota.Round3(m_nPrecisioneIva);
    a.Set_ALIQUOTA_IVA(aliquota);
    const int item = m_comboIva->GetCurSel();
    // With no entry selected, or with the empty one added by CaricaIva, the description stays
    // empty. CheckFields looks for exactly that to refuse the save.
    a.Ref_DESCRIZIONE_IVA() = item >= 0 && !m_beanIva.GetID().isEmpty() ? m_comboIva->GetItemText(item, 2) : QString();
    // The price before VAT stays; the price with VAT follows the new rate.
    a.Set_PREZZO_PZ_EURO_IVATO(CDomainArticolo::CalcolaPrezzoIvato(a.Get_PREZZO_PZ_EURO(), aliquota), false);
    m_bMostra = true;
    Mostra();
    m_bMostra = false;
}

void CChildListinoUfficiale::OnBnClickedIva() {
    if (!m_pArticolo)
        return;
    CDlgListaIva lista(this, GetDatabase());
    // OK without a code leaves the article's present code in place.
    if (lista.DoModal() == IDOK && !lista.GetId().isEmpty())
        m_pArticolo->Ref_ID_IVA() = lista.GetId();
    // Both calls run after a cancel too. The order matters: CaricaIva selects the entry by the
    // article's code, then MemorizzaIVA copies rate and description from that selection.
    CaricaIva();
    MemorizzaIVA();
}

bool CChildListinoUfficiale::ControllaSconto(CDecimalNumEdit* edit, const Decimal& value, const QString& tipo,
                                             int numero) {
    // Both ends are allowed: 0 and 100 pass without a question, 100.01 and -5 ask for
    // confirmation.
    if (value >= Decimal(0) && value <= Decimal(100))
        return true;
    const QString testo =
        QStringLiteral("ATTENZIONE!\n\nLo sconto %1 %2 (%3%) non ha un valore compreso tra 0% e 100%.\n\n"
                       "Sicuri di voler continuare?")
            .arg(tipo)
            .arg(numero)
            .arg(value.ToRoundedString(m_nPrecisioneSconti, LOCALE_SYSTEM_DEFAULT, true));
    // No is the default button, so pressing Enter refuses the value.
    if (AfxMessageBox(testo, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES)
        return true;
    edit->setFocus();
    return false;
}

bool CChildListinoUfficiale::CheckFields() {
    if (!m_pArticolo)
        return false;
    // Must come first: it runs DoDataExchange, which stores the sale discounts that are then
    // checked on the article.
    if (!UpdateData(TRUE))
        return false;
    const CDomainArticolo& a = *m_pArticolo;
    // The description stands for the whole choice, as MemorizzaIVA empties it when no code is
    // selected. Unlike the questions further down, this one cannot be confirmed away.
    if (a.Get_DESCRIZIONE_IVA().isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nPrima di salvare è necessario inserire l'aliquota I.V.A. "
                                     "associata all'articolo."),
                      MB_ICONEXCLAMATION);
        ApriSceltaIva();
        return false;
    }
    const int n = m_nNumeroSconti >= 1 && m_nNumeroSconti <= 4 ? m_nNumeroSconti : 0;
    const Decimal* sconti[4] = {&a.Get_SCONTO_1(), &a.Get_SCONTO_2(), &a.Get_SCONTO_3(), &a.Get_SCONTO_4()};
    // Goes from the last discount in use to the first: with n = 3 the order is 3, 2, 1. The first
    // refusal ends the check with the focus on that edit. k is the number shown to the user, k - 1
    // the array index.
    for (int k = n; k >= 1; --k)
        if (!ControllaSconto(m_editSconto[k - 1], *sconti[k - 1], QStringLiteral("ACQUISTO"), k))
            return false;
    const Decimal* scontiVendita[4] = {&a.Get_SCONTO_VEND1(), &a.Get_SCONTO_VEND2(), &a.Get_SCONTO_VEND3(),
                                       &a.Get_SCONTO_VEND4()};
    for (int k = n; k >= 1; --k)
        if (!ControllaSconto(m_editScontoVendita[k - 1], *scontiVendita[k - 1], QStringLiteral("VENDITA"), k))
            return false;
    // A price of exactly 0 is asked about as well; the save goes on only after an explicit Yes.
    if (a.Get_PREZZO_PZ_EURO() <= Decimal(0)) {
        if (AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl prezzo di vendita è minore o uguale a 0.\n"
                                         "Sicuri di voler salvare l'articolo?"),
                          MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES) {
            m_editPrezzo->setFocus();
            return false;
        }
    }
    return true;
}

// Towards the screen it shows the article. Towards the article it stores just commission and sale
// discounts, because OnCambio has already passed on the other fields as they were typed.
void CChildListinoUfficiale::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    if (!m_pArticolo)
        return;
    CDomainArticolo& a = *m_pArticolo;
    DDX_BeanComboControl(pDX, m_comboIva, m_beanIva);
    if (!pDX->m_bSaveAndValidate) {
        m_bMostra = true;
        Mostra();
        m_editProvvigione->Set_Number(a.Get_PROVVIGIONE());
        const Decimal* scontiVendita[4] = {&a.Get_SCONTO_VEND1(), &a.Get_SCONTO_VEND2(), &a.Get_SCONTO_VEND3(),
                                           &a.Get_SCONTO_VEND4()};
        for (int i = 0; i < 4; ++i)
            m_editScontoVendita[i]->Set_Number(*scontiVendita[i]);
        m_bMostra = false;
        return;
    }
    // A text an edit refused stops the exchange with its message.
    for (CDecimalNumEdit* edit : std::initializer_list<CDecimalNumEdit*>{
             m_editProvvigione, m_editCostoListino, m_editCostoListinoIvato, m_editSconto[0], m_editSconto[1],
             m_editSconto[2], m_editSconto[3], m_editCostoNetto, m_editCostoNettoIvato, m_editRicarico,
             m_editMargine, m_editPrezzo, m_editPrezzoIvato, m_editPrezzoImposto, m_editScontoImposto,
             m_editScontoVendita[0], m_editScontoVendita[1], m_editScontoVendita[2], m_editScontoVendita[3]}) {
        // The edit is announced to the exchange before a possible Fail, so that the failure refers
        // to this field.
        pDX->PrepareEditCtrl(edit);
        if (!edit->Refusal().isEmpty())
            pDX->Fail(edit->Refusal());
    }
    // Storing starts only after the loop has gone through all the edits, so a refused text leaves
    // commission and sale discounts on the article unchanged.
    a.Ref_PROVVIGIONE() = m_editProvvigione->Get_Number();
    // The sale discounts in use; the others keep what the article holds.
    const int n = m_nNumeroSconti >= 1 && m_nNumeroSconti <= 4 ? m_nNumeroSconti : 0;
    // The tests add up: n = 2 stores discounts 1 and 2 and leaves 3 and 4 untouched, and n = 0
    // stores none.
    if (n >= 1)
        a.Set_SCONTO_VEND1(m_editScontoVendita[0]->Get_Number());
    if (n >= 2)
        a.Set_SCONTO_VEND2(m_editScontoVendita[1]->Get_Number());
    if (n >= 3)
        a.Set_SCONTO_VEND3(m_editScontoVendita[2]->Get_Number());
    if (n >= 4)
        a.Set_SCONTO_VEND4(m_editScontoVendita[3]->Get_Number());
}
