/*
 * Runs the dialog that sets an article's price in one price list, starting from net cost, official
 * price and VAT rate. OnEventLoad reads the rate and derives the other figures, and
 * OnEventPostLoad closes the fields that have nothing to be calculated from. Each typed change
 * goes through OnCambio, which reads the edits into the members, recalculates the dependent ones
 * and shows them with Mostra. The m_bMostra flag keeps that refresh from counting as typing.
 * Nothing is written to the database here: the result stays in the members.
 */
#include "warehouse/pricing/CDlgArticoloListino.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "data/core/CConfigReader.h"
#include "partners/partners/PartnerFormUi.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainIva.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgArticoloListino, CDorvoFormDialog)

namespace articolo_listino {

// Changes the background on a copy of the widget's palette, leaving its other colours alone.
void dipingiObbligatorio(QWidget* field) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 255));
    field->setPalette(palette);
}

} // namespace articolo_listino

using A = CDomainArticolo;

CDlgArticoloListino::CDlgArticoloListino(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(8044, parent, database) {
    setWindowTitle(QStringLiteral("prezzo di listino"));
    const QString kMoltiplicatore = QStringLiteral("default/articolo/moltiplicatorelistino");
    const QHash<QString, QString> settings = CConfigReader::GetParams(
        database, {QStringLiteral("precisione/prezzi"), QStringLiteral("precisione/sconti"), kMoltiplicatore});
    m_nPrecisionePrezzi = CConfigReader::ToInt(settings.value(QStringLiteral("precisione/prezzi")));
    m_nPrecisioneSconti = CConfigReader::ToInt(settings.value(QStringLiteral("precisione/sconti")));
    // A multiplier that is no number or not above 0 counts 1.
    Decimal m(0);
    // Parsing goes into a local value, so m_moltiplicatore keeps its initial value when the test
    // fails. A text such as "0" or "-2" can be read as a number but is still rejected by the
    // second condition.
    if (m.FromString(settings.value(kMoltiplicatore).trimmed(), LOCALE_INVARIANT) && m > Decimal(0))
        m_moltiplicatore = m;

    auto testo = [this](int id) {
        auto* edit = new QLineEdit(this);
        edit->setReadOnly(true);
        CDialogItem::SetID(edit, id);
        return edit;
    };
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
    m_editIdListino = testo(9833);
    m_editDescrizioneListino = testo(9834);
    m_editDescrizioneIva = testo(9911);
    m_editCosto = valuta(9920);
    m_editCostoIvato = valuta(8365);
    m_editRicarico = percentuale(9937);
    m_editMargine = percentuale(8364);
    m_editPrezzo = valuta(9925);
    m_editPrezzoIvato = valuta(9930);
    m_editSconto = percentuale(9938);
    m_editUfficiale = valuta(9921);
    m_editUfficialeIvato = valuta(9924);
    // Cost and official price are starting points: OnCambio never changes them, and their edits
    // have no change handler.
    for (CDecimalNumEdit* edit : {static_cast<CDecimalNumEdit*>(m_editCosto), static_cast<CDecimalNumEdit*>(m_editCostoIvato),
                                  static_cast<CDecimalNumEdit*>(m_editUfficiale),
                                  static_cast<CDecimalNumEdit*>(m_editUfficialeIvato)}) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    }

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    // Adds one grid row with one or two labelled fields; without a second field, columns 2 and 3
    // stay empty. It captures by reference and advances row, so it can be used only inside this
    // constructor.
    auto riga = [&](const QString& label, QWidget* a, const QString& label2 = QString(), QWidget* b = nullptr) {
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(a, row, 1);
        if (b) {
            grid->addWidget(new QLabel(label2, this), row, 2);
            grid->addWidget(b, row, 3);
        }
        ++row;
    };
    riga(QStringLiteral("Listino"), m_editIdListino, QStringLiteral("Descrizione"), m_editDescrizioneListino);
    riga(QStringLiteral("Aliquota IVA"), m_editDescrizioneIva);
    riga(QStringLiteral("Costo netto (i.e.)"), m_editCosto, QStringLiteral("Costo netto (i.i.)"), m_editCostoIvato);
    riga(QStringLiteral("Ricarico"), m_editRicarico, QStringLiteral("Margine"), m_editMargine);
    riga(QStringLiteral("Prezzo (i.e.)"), m_editPrezzo, QStringLiteral("Prezzo (i.i.)"), m_editPrezzoIvato);
    riga(QStringLiteral("Sconto su prezzo ufficiale"), m_editSconto);
    riga(QStringLiteral("Prezzo ufficiale (i.e.)"), m_editUfficiale, QStringLiteral("Prezzo ufficiale (i.i.)"),
         m_editUfficialeIvato);
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    auto* annulla = buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    CDialogItem::SetID(ok, IDOK);
    CDialogItem::SetID(annulla, IDCANCEL);
    layout->addWidget(buttons);

    articolo_listino::dipingiObbligatorio(m_editPrezzo);
    articolo_listino::dipingiObbligatorio(m_editPrezzoIvato);

    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    // The handler takes the field by value because it outlives the constructor; OnCambio finds the
    // edit from it.
    auto cambio = [this, guard](CDecimalNumEdit* edit, ECampo campo) {
        connect(edit, &CDecimalNumEdit::changed, this, guard([this, campo] { OnCambio(campo); }));
    };
    cambio(m_editRicarico, eRicarico);
    cambio(m_editMargine, eMargine);
    cambio(m_editPrezzo, ePrezzo);
    cambio(m_editPrezzoIvato, ePrezzoIvato);
    cambio(m_editSconto, eSconto);
}

CDlgArticoloListino::~CDlgArticoloListino() = default;

bool CDlgArticoloListino::OnEventLoad() {
    CDomainIva iva(GetDatabase());
    iva.Set_CODICE(m_strIdIva);
    try {
        // An empty code skips the query. Like a code that is not found, it gives rate 0 and no
        // description, and the dialog still opens. A database error instead shows its message and
        // ends the load before any edit is filled.
        if (!m_strIdIva.isEmpty() && iva.DB_Load()) {
            m_aliquota = iva.Get_ALIQUOTA();
            m_strDescrizioneIva = iva.GetDescrizioneCompleta();
        } else {
            m_aliquota = Decimal(0);
            m_strDescrizioneIva.clear();
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    // These figures all derive from cost, price, official price and rate, which must therefore be
    // set by now. They are calculated even for a zero cost or official price; OnEventPostLoad then
    // closes the fields concerned.
    m_costoIvato = A::CalcolaPrezzoIvato(m_costo, m_aliquota);
    m_ricarico = A::CalcolaRicarico(m_moltiplicatore, m_costo, m_prezzo);
    m_margine = A::CalcolaMargine(m_moltiplicatore, m_costo, m_prezzo);
    m_prezzoIvato = A::CalcolaPrezzoIvato(m_prezzo, m_aliquota);
    m_sconto = A::CalcolaSconto(m_ufficiale, m_prezzo);
    m_ufficialeIvato = A::CalcolaPrezzoIvato(m_ufficiale, m_aliquota);
    // A change notice during the filling would reach OnCambio, where Leggi would overwrite the
    // figures just calculated with those of edits not yet filled.
    m_bMostra = true;
    m_editCosto->Init(m_costo, m_nPrecisionePrezzi, false);
    m_editCostoIvato->Init(m_costoIvato, m_nPrecisionePrezzi, false);
    // Mark-up and margin may be negative, when the price is below the cost. Each gets one digit
    // more than its base precision: 2 becomes 3.
    m_editRicarico->Init(m_ricarico, m_nPrecisionePrezzi + 1, true);
    m_editMargine->Init(m_margine, m_nPrecisioneSconti + 1, true);
    m_editPrezzo->Init(m_prezzo, m_nPrecisionePrezzi, false);
    m_editPrezzoIvato->Init(m_prezzoIvato, m_nPrecisionePrezzi, false);
    // A list price above the official one is a negative discount: shown, and typed too.
    m_editSconto->Init(m_sconto, m_nPrecisioneSconti, true);
    m_editUfficiale->Init(m_ufficiale, m_nPrecisionePrezzi, false);
    m_editUfficialeIvato->Init(m_ufficialeIvato, m_nPrecisionePrezzi, false);
    m_bMostra = false;
    return true;
}

bool CDlgArticoloListino::OnEventPostLoad() {
    auto chiudi = [](CDecimalNumEdit* edit) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    };
    const bool modifica = GetOperation() != eOperationView;
    // Without a cost there is no basis for mark-up and margin. The limit is the same one OnCambio
    // tests, so a field left open always has an effect on the price.
    if (m_costo <= Decimal(0)) {
        chiudi(m_editRicarico);
        chiudi(m_editMargine);
    }
    // The discount is measured against the official price and closes on its own, whatever the cost
    // is.
    if (m_ufficiale <= Decimal(0))
        chiudi(m_editSconto);
    // Outside view: mark-up, margin and discount in the optional colour unless read-only.
    for (CDecimalNumEdit* edit : {static_cast<CDecimalNumEdit*>(m_editRicarico),
                                  static_cast<CDecimalNumEdit*>(m_editMargine),
                                  static_cast<CDecimalNumEdit*>(m_editSconto)})
        PartnerFormUi::PaintOptional(edit, modifica && !edit->isReadOnly());
    return true;
}

// Takes all five editable figures from the edits. Cost, official price and rate are not read back,
// since the user cannot change them here.
void CDlgArticoloListino::Leggi() {
    m_ricarico = m_editRicarico->Get_Number();
    m_margine = m_editMargine->Get_Number();
    m_prezzo = m_editPrezzo->Get_Number();
    m_prezzoIvato = m_editPrezzoIvato->Get_Number();
    m_sconto = m_editSconto->Get_Number();
}

// Shows the five figures except the one being typed, whose text must not be rewritten under the
// cursor; null shows them all. The flag ends up lowered in any case, so a caller must not rely on
// it staying raised after this call.
void CDlgArticoloListino::Mostra(CDecimalNumEdit* digitato) {
    m_bMostra = true;
    const QList<QPair<CDecimalNumEdit*, const Decimal*>> campi = {{m_editRicarico, &m_ricarico},
                                                                  {m_editMargine, &m_margine},
                                                                  {m_editPrezzo, &m_prezzo},
                                                                  {m_editPrezzoIvato, &m_prezzoIvato},
                                                                  {m_editSconto, &m_sconto}};
    for (const auto& [edit, value] : campi)
        if (edit != digitato)
            edit->Set_Number(*value);
    m_bMostra = false;
}

void CDlgArticoloListino::OnCambio(ECampo campo) {
    if (m_bMostra)
        return;
    // Brings the members up to date with the edits first, so the figures that the case below does
    // not recalculate keep the value on screen.
    Leggi();
    // These two conditions decide which figures can follow. With cost 0 and official price 50, a
    // typed price updates the discount and the price with VAT and leaves mark-up and margin alone.
    const bool costo = m_costo > Decimal(0);
    const bool ufficiale = m_ufficiale > Decimal(0);
    auto ricaricoEMargine = [&] {
        m_ricarico = A::CalcolaRicarico(m_moltiplicatore, m_costo, m_prezzo);
        m_margine = A::CalcolaMargine(m_moltiplicatore, m_costo, m_prezzo);
    };
    CDecimalNumEdit* digitato = nullptr;
    switch (campo) {
    case eRicarico:
        digitato = m_editRicarico;
        // The price comes before the margin, which is calculated from it. The discount and the
        // price with VAT follow for the same reason.
        if (costo) {
            m_prezzo = A::CalcolaPrezzoVendita(m_moltiplicatore, m_costo, m_ricarico);
            m_margine = A::CalcolaMargine(m_moltiplicatore, m_costo, m_prezzo);
        }
        if (ufficiale)
            m_sconto = A::CalcolaSconto(m_ufficiale, m_prezzo);
        m_prezzoIvato = A::CalcolaPrezzoIvato(m_prezzo, m_aliquota);
        break;
    case eMargine:
        digitato = m_editMargine;
        if (costo) {
            // The price is calculated from a mark-up, so the margin is converted into one first;
            // this also gives the number to show in the mark-up field.
            m_ricarico = A::CalcolaRicarico(m_margine);
            m_prezzo = A::CalcolaPrezzoVendita(m_moltiplicatore, m_costo, m_ricarico);
        }
        if (ufficiale)
            m_sconto = A::CalcolaSconto(m_ufficiale, m_prezzo);
        m_prezzoIvato = A::CalcolaPrezzoIvato(m_prezzo, m_aliquota);
        break;
    case ePrezzo:
        digitato = m_editPrezzo;
        if (costo)
            ricaricoEMargine();
        if (ufficiale)
            m_sconto = A::CalcolaSconto(m_ufficiale, m_prezzo);
        m_prezzoIvato = A::CalcolaPrezzoIvato(m_prezzo, m_aliquota);
        break;
    case ePrezzoIvato:
        digitato = m_editPrezzoIvato;
        // VAT is taken off first because the other figures start from the price before VAT. The
        // price with VAT is not recalculated, as it is the one being typed.
        m_prezzo = A::CalcolaPrezzoDaIvato(m_prezzoIvato, m_aliquota);
        if (costo)
            ricaricoEMargine();
        if (ufficiale)
            m_sconto = A::CalcolaSconto(m_ufficiale, m_prezzo);
        break;
    case eSconto:
        digitato = m_editSconto;
        // The discount sets the price only if there is an official price to apply it to; otherwise
        // the price read from its edit stays.
        if (ufficiale)
            m_prezzo = A::CalcolaPrezzoScontato(m_ufficiale, m_sconto);
        if (costo)
            ricaricoEMargine();
        m_prezzoIvato = A::CalcolaPrezzoIvato(m_prezzo, m_aliquota);
        break;
    }
    // The typed figure is already in its member through Leggi, so only its edit is left out of the
    // refresh.
    Mostra(digitato);
}

void CDlgArticoloListino::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editIdListino, m_strIdListino);
    DDX_Text(pDX, m_editDescrizioneListino, m_strDescrizioneListino);
    DDX_Text(pDX, m_editDescrizioneIva, m_strDescrizioneIva);
    if (!pDX->m_bSaveAndValidate) {
        // No field is being typed in here, so all five are shown.
        Mostra(nullptr);
        return;
    }
    // The casts give the braced list a single element type, as it mixes percentage and currency
    // edits.
    for (CDecimalNumEdit* edit : {static_cast<CDecimalNumEdit*>(m_editRicarico),
                                  static_cast<CDecimalNumEdit*>(m_editMargine),
                                  static_cast<CDecimalNumEdit*>(m_editPrezzo),
                                  static_cast<CDecimalNumEdit*>(m_editPrezzoIvato),
                                  static_cast<CDecimalNumEdit*>(m_editSconto)}) {
        pDX->PrepareEditCtrl(edit);
        if (!edit->Refusal().isEmpty())
            pDX->Fail(edit->Refusal());
    }
    // Reads the figures only after all five edits have been checked. Nothing is recalculated at
    // this point: OnCambio has kept them consistent during typing.
    Leggi();
}
