/*
 * Edits one document line: it loads the line or builds it from an article, keeps prices,
 * discounts, VAT, units and gifts consistent while the user types, and writes the result back. The
 * members hold the exact values and the fields show them rounded, so field changes made by the
 * code itself are told apart from typing by the counter m_nImpostando. Article changes go through
 * ChangeVocedocCodiceArticolo, and the amounts come from CalcolaTotali, which needs an up-to-date
 * discount factor. The caller sets reason, partner and line before opening the editor, because
 * OnEventPreLoad derives lists and labels from them.
 */
#include "warehouse/documents/CDlgVoceDocumentoFatturazione.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "data/core/SettingsReadOnce.h"
#include "data/core/CDomainAzienda.h"
#include "core/CListinoSet.h"
#include "core/CScontoSet.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "partners/partners/PartnerFormUi.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CArticoloUmAlternativaSet.h"
#include "warehouse/CCategoriaScontoCompletoSet.h"
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "warehouse/CListinoArticoloIvaSet.h"
#include "data/warehouse/DomainRounding.h"
#include "data/warehouse/DomainRows.h"
#include "warehouse/combos/CBeanComboIva.h"
#include "warehouse/combos/CBeanComboTipoRigaDocumento.h"
#include "warehouse/combos/CBeanComboUnitaMisura.h"
#include "warehouse/documents/CProcessGeneraVoceDocumentoMagazzinoDaArticolo.h"
#include "warehouse/documents/CProcessRicercaArticoloMagazzino.h"
#include "warehouse/documents/LineEditorSteps.h"
#include "warehouse/tables/CDlgListaIva.h"
#include "warehouse/tables/CDlgListaUnitaMisura.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

IMPLEMENT_DYNAMIC(CDlgVoceDocumentoFatturazione, CDorvoFormDialog)

namespace invoicing_line_editor {

const Decimal kCento(100);
const Decimal kUno(1);

// Mandatory edits are white.
void dipingiObbligatorio(QWidget* field, bool on) {
    // When the mark is off, the field goes back to the base colour of a default palette.
    const QColor colore = on ? QColor(255, 255, 255) : QPalette().color(QPalette::Base);
    // A field already in its colour is not repainted.
    if (field->testAttribute(Qt::WA_SetPalette) && field->palette().color(QPalette::Base) == colore)
        return;
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, colore);
    field->setPalette(palette);
}

// Reads numbers stored as text with the invariant locale, whatever the user's settings are; a text
// that is no number counts as 0 instead of stopping the price list menu.
Decimal numero(const QString& text) {
    try {
        return Decimal(text.trimmed(), LOCALE_INVARIANT);
    } catch (const std::exception&) {
        return Decimal(0);
    }
}

// The leading digits of a text as a whole number; 0 when it has none.
long cifreIniziali(const QString& text) {
    const QString t = text.trimmed();
    qsizetype n = 0;
    // Nine digits at most, since 999999999 still fits a 32-bit long. "12 pz" gives 12 and "pz 12"
    // gives 0.
    while (n < t.size() && n < 9 && t.at(n).isDigit())
        ++n;
    return n ? t.left(n).toLong() : 0;
}

// The settings the editor, its members and its look-up and line processes read while it is
// built and shown: read in one query at the start of each settings scope.
const QStringList& chiaviEditor() {
    // Some of these keys are not read by Init: the one on availability, for example, is read by
    // the agents' editor, which is built under the same scope.
    static const QStringList chiavi = {
        QStringLiteral("default/documento/tipovoce"),
        QStringLiteral("default/documento/iva"),
        QStringLiteral("default/documento/unitamisura"),
        QStringLiteral("precisione/quantita"),
        QStringLiteral("precisione/prezzi"),
        QStringLiteral("precisione/sconti"),
        QStringLiteral("precisione/iva"),
        QStringLiteral("precisione/totali"),
        QStringLiteral("default/sconti/numero"),
        QStringLiteral("magazzino/provvigione"),
        QStringLiteral("magazzino/gestioneomaggi/avanzata"),
        QStringLiteral("magazzino/vendita/confezione"),
        QStringLiteral("default/articolo/modificaprezzo"),
        QStringLiteral("default/articolo/modificasconti"),
        QStringLiteral("magazzino/fascesconto"),
        QStringLiteral("default/articolo/listinimultipli"),
        QStringLiteral("default/articolo/moltiplicatorelistino"),
        QStringLiteral("default/documento/proponiultimoprezzoacquisto"),
        QStringLiteral("default/documento/proponiultimoprezzovendita"),
        QStringLiteral("default/articolo/disponibilita"),
    };
    return chiavi;
}

// The article code a menu of price lists or discount bands works on: empty, with a notice to the
// user when the code is missing, where the button is closed or no article is typed yet.
QString codicePerMenu(const QPushButton* button, const QLineEdit* codiceArticolo) {
    // A closed button returns empty without a message; the message is kept for the case the user
    // can put right.
    if (!button->isEnabled())
        return {};
    const QString codice = codiceArticolo->text().trimmed();
    if (codice.isEmpty())
        ::AfxMessageBox(QStringLiteral("ATTENZIONE\n\nSelezionare prima un articolo."), MB_ICONINFORMATION);
    return codice;
}

} // namespace invoicing_line_editor

using namespace invoicing_line_editor;
using namespace line_editor_steps;

CDlgVoceDocumentoFatturazione::CDlgVoceDocumentoFatturazione(QWidget* parent, CDatabase* database)
    : CDlgVoceDocumentoFatturazione(IDD, parent, database) {}

CDlgVoceDocumentoFatturazione::CDlgVoceDocumentoFatturazione(UINT nIDTemplate, QWidget* parent,
                                                             CDatabase* database)
    : CDlgVoceDocumentoFatturazione(nIDTemplate, parent, database,
                                    LeggiImpostazioni(database, CConfigReader::CReadOnce())) {}

// The scope lives until the delegated construction ends: the members and the settings of Init
// read each key once.
CDlgVoceDocumentoFatturazione::CDlgVoceDocumentoFatturazione(UINT nIDTemplate, QWidget* parent,
                                                             CDatabase* database, const CConfigReader::CReadOnce&)
    : CDorvoFormDialog(nIDTemplate, parent, database), m_infoScontiVoce(database),
      m_infoScontiAzienda(database), m_causale(database),
      m_beanTipoRiga(std::make_unique<CBeanComboTipoRigaDocumento>(database)),
      m_beanIva(std::make_unique<CBeanComboIva>(database)),
      m_beanUm(std::make_unique<CBeanComboUnitaMisura>(database)) {
    setWindowTitle(QStringLiteral("voce documento"));
    CostruisciControlli();
    Collega();
    // During construction this runs the version of this class even for a derived editor, which
    // must therefore set its own members after the base constructor.
    Init(database);
    // What was read is kept with the editor, the missing keys as well as the found ones, and
    // OnInitDialog hands it back when the editor is shown.
    settings_read_once::Read letti = settings_read_once::Take(database);
    m_impostazioniTrovate = std::move(letti.found);
    m_impostazioniMancanti = std::move(letti.missing);
}

CDlgVoceDocumentoFatturazione::~CDlgVoceDocumentoFatturazione() {
    // The combo boxes are children of the dialog and are destroyed after the members, so the beans
    // are unloaded here while both sides still exist.
    m_beanTipoRiga->Scarica();
    m_beanIva->Scarica();
    m_beanUm->Scarica();
}

// --- Controls ------------------------------------------------------------------------------

void CDlgVoceDocumentoFatturazione::CostruisciControlli() {
    auto conId = [](auto* w, int id) {
        CDialogItem::SetID(w, id);
        return w;
    };
    // A length of 0 leaves Qt's own limit in place. Read-only fields also give up the focus, so
    // Tab passes over them.
    auto testo = [&](int id, int lunghezza, bool solaLettura = false) {
        auto* edit = conId(new QLineEdit(this), id);
        if (lunghezza > 0)
            edit->setMaxLength(lunghezza);
        if (solaLettura) {
            edit->setReadOnly(true);
            edit->setFocusPolicy(Qt::NoFocus);
        }
        return edit;
    };
    auto pulsante = [&](int id) { return conId(PartnerFormUi::NewSmallButton(QStringLiteral("..."), this), id); };
    auto etichetta = [&](const char* text, int id = 0) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        if (id)
            CDialogItem::SetID(label, id);
        return label;
    };

    m_cmbTipoRiga = conId(new CExtComboBox(this), IDC_VOCEDOC_TIPO_RIGA);
    // The limits 32, 13 and 253 of the three text fields appear again as DDV_MaxChars checks in
    // DoDataExchange; change them in both places.
    m_editCodiceArticolo = testo(IDC_VOCEDOC_CODICE_ARTICOLO, 32);
    m_btnSelezCodArticolo = pulsante(IDC_VOCEDOC_SELEZ_COD_ARTICOLO);
    m_editCodiceEan = testo(IDC_VOCEDOC_CODICE_EAN, 13);
    m_editPzXConf = testo(IDC_VOCEDOC_PZ_X_CONF, 0);
    m_cmbUm = conId(new CExtComboBox(this), IDC_VOCEDOC_UM);
    m_btnSelezUm = pulsante(IDC_VOCEDOC_SELEZ_UM);
    m_editDescrizione = testo(IDC_VOCEDOC_DESCRIZIONE, 253);
    m_editQuantita = conId(new CDecimalNumEdit(this), IDC_VOCEDOC_QUANTITA);
    m_cmbScontaIva = conId(new QComboBox(this), IDC_VOCEDOC_SCONTA_IVA);
    m_editQuantitaOmaggio = conId(new CDecimalNumEdit(this), IDC_VOCEDOC_QUANTITA_OMAGGIO);
    m_lblQuantitaOmaggio = etichetta("Qta Om./Sc.", IDC_VOCEDOC_LBL_QUANTITA_OMAGGIO);
    m_editQuantitaEvasa = conId(new CDecimalNumEdit(this), IDC_VOCEDOC_QUANTITA_EVASA);
    m_lblQuantitaEvasa = etichetta("Qtà evasa", IDC_VOCEDOC_LBL_QUANTITA_EVASA);
    m_editQuantitaDaEvadere = conId(new CDecimalNumEdit(this), IDC_VOCEDOC_QUANTITA_DA_EVADERE);
    m_lblQuantitaDaEvadere = etichetta("Qtà da evad", IDC_VOCEDOC_LBL_QUANTITA_DA_EVADERE);
    m_editPrezzo = conId(new CDecimalCurrencyEdit(this), IDC_VOCEDOC_PREZZO);
    m_cmbIva = conId(new CExtComboBox(this), IDC_VOCEDOC_IVA);
    m_btnIvaSeleziona = pulsante(IDC_VOCEDOC_IVA_SELEZIONA);
    m_editPrezzoIvato = conId(new CDecimalCurrencyEdit(this), IDC_VOCEDOC_PREZZO_IVATO);
    // Relies on the four discount ids being consecutive from IDC_VOCEDOC_SCONTO1.
    for (int i = 0; i < 4; ++i)
        m_editSconto[i] = conId(new CDecimalPercentageEdit(this), IDC_VOCEDOC_SCONTO1 + i);
    m_editProvvigione = conId(new CDecimalPercentageEdit(this), IDC_VOCEDOC_PROVVIGIONE);
    m_lblProvvigione = etichetta("Provvigione", IDC_VOCEDOC_LBL_PROVVIGIONE);
    m_editCodiceCliente = testo(IDC_VOCEDOC_CODICE_CLIENTE, 0, true);
    m_editNomeCliente = testo(IDC_VOCEDOC_NOME_CLIENTE, 0, true);
    m_editListino = testo(IDC_VOCEDOC_LISTINO, 0, true);
    m_btnListino = pulsante(IDC_VOCEDOC_BTN_LISTINO);
    m_editFasciaSconto = testo(IDC_VOCEDOC_FASCIA_SCONTO, 0, true);
    m_btnFasciaSconto = pulsante(IDC_VOCEDOC_BTN_FASCIA_SCONTO);
    m_editImporto = conId(new CDecimalCurrencyEdit(this), IDC_VOCEDOC_IMPORTO);
    m_editImportoNetto = conId(new CDecimalCurrencyEdit(this), IDC_VOCEDOC_IMPORTO_NETTO);
    m_editNettoUnitario = conId(new CDecimalCurrencyEdit(this), IDC_VOCEDOC_NETTO_UNITARIO);
    m_editValorizzazioneOmaggio = conId(new CDecimalPercentageEdit(this), IDC_VOCEDOC_VALORIZZAZIONE_OMAGGIO);
    m_lblValorizzazioneOmaggio = etichetta("Val. Omag.", IDC_VOCEDOC_LBL_VALORIZZAZIONE_OMAGGIO);
    m_editNote = conId(new QPlainTextEdit(this), IDC_VOCEDOC_NOTE);
    m_chkMostraNote = conId(new QCheckBox(QStringLiteral("Mostra note nella stampa"), this), IDC_VOCEDOC_MOSTRA_NOTE);

    // The computed amounts are shown, never typed.
    for (CDecimalNumEdit* edit : {static_cast<CDecimalNumEdit*>(m_editImporto),
                                  static_cast<CDecimalNumEdit*>(m_editImportoNetto),
                                  static_cast<CDecimalNumEdit*>(m_editNettoUnitario)})
        Apri(edit, false);
    m_btnListino->setEnabled(false);
    m_btnFasciaSconto->setEnabled(false);
    m_editValorizzazioneOmaggio->setEnabled(false);
    // These start hidden. OnEventPreLoad shows the fulfilled and remaining quantities on orders
    // and the gift quantity under advanced gift handling; a derived editor can show the
    // commission.
    for (QWidget* w : std::initializer_list<QWidget*>{m_editQuantitaOmaggio, m_lblQuantitaOmaggio, m_editQuantitaEvasa,
                                                      m_lblQuantitaEvasa, m_editQuantitaDaEvadere,
                                                      m_lblQuantitaDaEvadere, m_editProvvigione, m_lblProvvigione,
                                                      m_editValorizzazioneOmaggio, m_lblValorizzazioneOmaggio})
        w->hide();

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    // Places a label and its field in two neighbouring columns of the current row without moving
    // on, so that a second pair can share the row. The caller advances the row, as riga does.
    auto coppia = [&](int colonna, QLabel* label, QWidget* field, QWidget* button = nullptr) {
        grid->addWidget(label, row, colonna);
        if (button) {
            auto* box = new QHBoxLayout;
            box->setContentsMargins(0, 0, 0, 0);
            box->addWidget(field, 1);
            box->addWidget(button);
            grid->addLayout(box, row, colonna + 1);
        } else {
            grid->addWidget(field, row, colonna + 1);
        }
    };
    auto riga = [&](const char* l1, QWidget* f1, QWidget* b1 = nullptr, const char* l2 = nullptr,
                    QWidget* f2 = nullptr, QWidget* b2 = nullptr) {
        coppia(0, etichetta(l1), f1, b1);
        if (f2)
            coppia(2, etichetta(l2), f2, b2);
        ++row;
    };
    m_lblCliente = etichetta("Cliente");
    coppia(0, m_lblCliente, m_editCodiceCliente);
    // The empty label fills the column, so the partner's name lines up with the other fields on
    // the right.
    coppia(2, etichetta(""), m_editNomeCliente);
    ++row;
    riga("Tipo riga", m_cmbTipoRiga);
    riga("Codice articolo", m_editCodiceArticolo, m_btnSelezCodArticolo, "Codice EAN", m_editCodiceEan);
    riga("Pz X Conf.", m_editPzXConf, nullptr, "U.M.", m_cmbUm, m_btnSelezUm);
    grid->addWidget(etichetta("Descrizione"), row, 0);
    grid->addWidget(m_editDescrizione, row, 1, 1, 3);
    ++row;
    riga("Quantità", m_editQuantita, nullptr, "Tipo di omaggio", m_cmbScontaIva);
    coppia(0, m_lblQuantitaOmaggio, m_editQuantitaOmaggio);
    coppia(2, m_lblValorizzazioneOmaggio, m_editValorizzazioneOmaggio);
    ++row;
    coppia(0, m_lblQuantitaEvasa, m_editQuantitaEvasa);
    coppia(2, m_lblQuantitaDaEvadere, m_editQuantitaDaEvadere);
    ++row;
    riga("Prezzo unit. (i.e.)", m_editPrezzo, nullptr, "Aliquota IVA", m_cmbIva, m_btnIvaSeleziona);
    riga("Prezzo unit. (i.i.)", m_editPrezzoIvato, nullptr, "Netto unit. (i.e.)", m_editNettoUnitario);
    riga("Sconto 1", m_editSconto[0], nullptr, "Sconto 2", m_editSconto[1]);
    riga("Sconto 3", m_editSconto[2], nullptr, "Sconto 4", m_editSconto[3]);
    coppia(0, m_lblProvvigione, m_editProvvigione);
    ++row;
    riga("Listino", m_editListino, m_btnListino, "Fascia sconto", m_editFasciaSconto, m_btnFasciaSconto);
    riga("Importo", m_editImporto, nullptr, "Importo netto", m_editImportoNetto);
    grid->addWidget(etichetta("Note"), row, 0);
    grid->addWidget(m_editNote, row, 1, 1, 3);
    ++row;
    grid->addWidget(m_chkMostraNote, row, 1, 1, 3);
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    auto* annulla = buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    CDialogItem::SetID(ok, IDOK);
    CDialogItem::SetID(annulla, IDCANCEL);
    layout->addWidget(buttons);

    // Enter never closes the editor from the EAN and the description.
    m_editCodiceEan->installEventFilter(this);
    m_editDescrizione->installEventFilter(this);
}

void CDlgVoceDocumentoFatturazione::AggiungiGriglia(QLayout* grid) {
    auto* box = static_cast<QVBoxLayout*>(layout());
    // The cast holds because CostruisciControlli installs a QVBoxLayout. Its last item is the row
    // of buttons: with two items the new grid goes in at index 1, just above them.
    box->insertLayout(box->count() - 1, grid);
}

// Runs the step only while the editor is not writing to its own fields. The counter must return to
// 0 after each write, or every later action of the user would be ignored. It counts instead of
// being a flag so that writes can be nested.
template <class Fn> void CDlgVoceDocumentoFatturazione::SeDigitato(Fn fn) {
    if (m_nImpostando == 0)
        fn();
}

void CDlgVoceDocumentoFatturazione::LeggiDigitato(CDecimalNumEdit* edit, Decimal& value) {
    // A text the field refuses, such as a half-typed number, leaves the last good value in the
    // member, and the calculations go on with that.
    if (edit->Refusal().isEmpty())
        value = edit->Get_Number();
}

void CDlgVoceDocumentoFatturazione::Collega() {
    // Wraps a handler twice: exceptions are reported in a message tied to this dialog, and the
    // step is skipped while the editor itself is setting values.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, [this, fn] { SeDigitato(fn); }); };
    // Ties a numeric field to its member: the typed value is stored first, then the follow-up step
    // runs and can already use it.
    auto numero = [this, guard](CDecimalNumEdit* edit, Decimal* value, auto then) {
        connect(edit, &CDecimalNumEdit::changed, this, guard([this, edit, value, then] {
                    LeggiDigitato(edit, *value);
                    then();
                }));
    };
    // textEdited is sent for typing and not for setText, so codes set by the editor do not start a
    // second look-up. The quantity step follows because the line may have been cleared or filled
    // anew.
    connect(m_editCodiceArticolo, &QLineEdit::textEdited, this, guard([this] {
                ChangeVocedocCodiceArticolo(false, false, true);
                OnChangeVocedocQuantita();
            }));
    connect(m_editCodiceEan, &QLineEdit::textEdited, this, guard([this] {
                // The code the EAN belongs to, then the line of that article.
                m_editCodiceArticolo->clear();
                m_strCodiceEan = m_editCodiceEan->text().trimmed();
                if (!m_ricerca)
                    m_ricerca = std::make_unique<CProcessRicercaArticoloMagazzino>(this, GetDatabase());
                // The search goes by barcode alone, so the code of an earlier search has to be
                // removed from the shared process.
                m_ricerca->m_strIdArticolo.clear();
                m_ricerca->m_strCodiceEAN = m_strCodiceEan;
                if (!m_strCodiceEan.isEmpty() && m_ricerca->Run() && m_ricerca->m_pArticolo)
                    m_editCodiceArticolo->setText(m_ricerca->m_pArticolo->Get_ID());
                // If the barcode was not found the code field is still empty, and this call clears
                // the article's data from the line. The second argument keeps the typed barcode
                // from being erased.
                ChangeVocedocCodiceArticolo(true, true, true);
                OnChangeVocedocQuantita();
            }));
    connect(m_editDescrizione, &QLineEdit::textEdited, this, [this](const QString& t) { m_strDescrizione = t; });
    connect(m_editPzXConf, &QLineEdit::textEdited, this, [this](const QString& t) { m_strPzXConf = t; });
    // QPlainTextEdit has no signal for typing alone; textChanged also comes when the editor sets
    // the note, hence the test of the counter.
    connect(m_editNote, &QPlainTextEdit::textChanged, this, [this] {
        if (m_nImpostando == 0)
            m_strNote = m_editNote->toPlainText();
    });
    connect(m_chkMostraNote, &QCheckBox::toggled, this, [this](bool on) { m_bMostraNote = on; });

    numero(m_editQuantita, &m_quantita, [this] { OnChangeVocedocQuantita(); });
    numero(m_editPrezzo, &m_prezzo, [this] { ChangeVocedocPrezzoePz(); });
    // Works back from the price with VAT: 11.00 at 10% gives a price of 10.00. The typed price is
    // not recomputed from that result, so it stays as the user entered it.
    numero(m_editPrezzoIvato, &m_prezzoIvato, [this] {
        m_aliquota = m_beanIva->GetAliquota();
        m_prezzo = SenzaIva(m_prezzoIvato, m_aliquota);
        Mostra(m_editPrezzo, m_prezzo);
        CalcolaFattoreSconto();
        CalcolaTotali();
        // A discount on a price of zero has no effect, so the discount fields close until there is
        // a price. ChangeVocedocPrezzoePz follows the same rule.
        if (m_prezzoIvato.IsZero())
            EnableSconti(false);
        else
            EnableSconti(Modificabile());
    });
    for (int i = 0; i < 4; ++i)
        numero(m_editSconto[i], &m_sconto[i], [this] {
            CalcolaFattoreSconto();
            CalcolaTotali();
        });
    numero(m_editQuantitaOmaggio, &m_quantitaOmaggio, [this] { CalcolaTotali(); });
    numero(m_editValorizzazioneOmaggio, &m_valorizzazioneOmaggio, [this] { CalcolaTotali(); });
    // No amount depends on these three values, so they are just stored.
    numero(m_editQuantitaEvasa, &m_quantitaEvasa, [] {});
    numero(m_editQuantitaDaEvadere, &m_quantitaDaEvadere, [] {});
    numero(m_editProvvigione, &m_provvigione, [] {});

    connect(m_cmbTipoRiga, &QComboBox::activated, this, guard([this] { OnSelchangeVocedocTipoRiga(); }));
    connect(m_cmbScontaIva, &QComboBox::activated, this, guard([this] { OnSelchangeVocedocScontaIva(); }));
    connect(m_cmbUm, &QComboBox::activated, this, guard([this] { OnCbnSelchangeVocedocUm(); }));
    connect(m_cmbIva, &QComboBox::activated, this, guard([this] { OnSelchangeVocedocIvaCodice(); }));
    connect(m_btnSelezCodArticolo, &QPushButton::clicked, this, guard([this] { OnVocedocSelezCodArticolo(); }));
    connect(m_btnSelezUm, &QPushButton::clicked, this, guard([this] { OnVocedocSelezUnitaMisura(); }));
    connect(m_btnIvaSeleziona, &QPushButton::clicked, this, guard([this] { OnVocedocIvaSeleziona(); }));
    connect(m_btnListino, &QPushButton::clicked, this, guard([this] { OnBnClickedVocedocListino(); }));
    connect(m_btnFasciaSconto, &QPushButton::clicked, this,
            guard([this] { OnBnClickedVocedocScontisticaCategoria(); }));
}

bool CDlgVoceDocumentoFatturazione::eventFilter(QObject* watched, QEvent* event) {
    // Returning true swallows the key before the dialog can take it for its default button.
    if ((watched == m_editCodiceEan || watched == m_editDescrizione) && EInvio(event))
        return true;
    return CDorvoFormDialog::eventFilter(watched, event);
}

void CDlgVoceDocumentoFatturazione::Mostra(CDecimalNumEdit* edit, const Decimal& value) {
    // Without the counter the change signal would be handled as typing, and the rounded number on
    // display would be read back over the exact value in the member.
    ++m_nImpostando;
    edit->Set_Number(value);
    --m_nImpostando;
}

void CDlgVoceDocumentoFatturazione::MostraValori() {
    // One lock covers the whole batch, so no handler runs while some fields still show the old
    // line and others the new one.
    ++m_nImpostando;
    const QList<QPair<CDecimalNumEdit*, const Decimal*>> campi = {
        {m_editQuantita, &m_quantita},
        {m_editQuantitaOmaggio, &m_quantitaOmaggio},
        {m_editQuantitaEvasa, &m_quantitaEvasa},
        {m_editQuantitaDaEvadere, &m_quantitaDaEvadere},
        {m_editPrezzo, &m_prezzo},
        {m_editPrezzoIvato, &m_prezzoIvato},
        {m_editSconto[0], &m_sconto[0]},
        {m_editSconto[1], &m_sconto[1]},
        {m_editSconto[2], &m_sconto[2]},
        {m_editSconto[3], &m_sconto[3]},
        {m_editProvvigione, &m_provvigione},
        {m_editImporto, &m_importo},
        {m_editImportoNetto, &m_importoNetto},
        {m_editNettoUnitario, &m_nettoUnitario},
        {m_editValorizzazioneOmaggio, &m_valorizzazioneOmaggio},
    };
    for (const auto& [edit, value] : campi)
        edit->Set_Number(*value);
    // Only a text that differs: the caret of the field being typed in stays where it is.
    for (auto [edit, text] : {std::pair<QLineEdit*, const QString*>{m_editCodiceArticolo, &m_strCodiceArticolo},
                              {m_editCodiceEan, &m_strCodiceEan},
                              {m_editDescrizione, &m_strDescrizione},
                              {m_editPzXConf, &m_strPzXConf}})
        if (edit->text() != *text)
            edit->setText(*text);
    --m_nImpostando;
}

// --- Set-up ----------------------------------------------------------------------------------

void CDlgVoceDocumentoFatturazione::Init(CDatabase* database) {
    m_lIdVoce = -1;
    m_pAzienda = nullptr;
    m_bLockCodArticolo = false;
    m_strCodiceEan.clear();
    m_strCodiceArticolo.clear();
    m_strDescrizione.clear();
    m_strPzXConf = QStringLiteral("1");
    m_nIndiceOmaggio = 0;
    for (Decimal* d : {&m_prezzoVenditaRiferimento, &m_aliquota, &m_prezzo, &m_prezzoIvato, &m_nettoUnitario,
                       &m_sconto[0], &m_sconto[1], &m_sconto[2], &m_sconto[3], &m_provvigione, &m_quantitaDaEvadere,
                       &m_quantitaEvasa, &m_quantitaOmaggio, &m_quantitaOmaggioPagata, &m_valorizzazioneOmaggio,
                       &m_importo, &m_importoNetto, &m_costoNetto, &m_prezzoListinoUfficiale, &m_ricarico,
                       &m_margine, &m_margineApplicato, &m_prezzoCompleto})
        *d = Decimal(0);
    // Quantity, discount factor and unit coefficient start at 1 and not at 0: the factor
    // multiplies the price and the coefficient divides it.
    m_quantita = Decimal(1);
    m_fattoreSconto = Decimal(1);
    m_coefficienteUm = Decimal(1);
    // Without a user the company id keeps the value it had.
    if (CUserAdministrator* user = CApplicationAdministrator::GetInstance()->GetUser())
        m_lIdSocieta = user->GetIDSOCIETA();

    const QHash<QString, QString> v = CConfigReader::GetParams(
        database,
        {QStringLiteral("default/documento/tipovoce"), QStringLiteral("default/documento/iva"),
         QStringLiteral("default/documento/unitamisura"), kPrecisioneQuantita, kPrecisionePrezzi, kPrecisioneSconti,
         kPrecisioneIva, QStringLiteral("default/sconti/numero"), QStringLiteral("magazzino/gestioneomaggi/avanzata"),
         QStringLiteral("magazzino/vendita/confezione"), QStringLiteral("default/articolo/modificaprezzo"),
         QStringLiteral("default/articolo/modificasconti"), QStringLiteral("magazzino/fascesconto"),
         QStringLiteral("default/articolo/listinimultipli"),
         QStringLiteral("default/documento/proponiultimoprezzoacquisto"),
         QStringLiteral("default/documento/proponiultimoprezzovendita")});
    auto intero = [&v](const QString& key) { return CConfigReader::ToInt(v.value(key)); };
    m_strTipoVoceDefault = v.value(QStringLiteral("default/documento/tipovoce")).trimmed();
    m_strIvaDefault = v.value(QStringLiteral("default/documento/iva")).trimmed();
    m_strUmDefault = v.value(QStringLiteral("default/documento/unitamisura")).trimmed();
    m_nPrecisioneQuantita = intero(kPrecisioneQuantita);
    m_nPrecisionePrezzi = intero(kPrecisionePrezzi);
    m_nPrecisioneSconti = intero(kPrecisioneSconti);
    m_nPrecisioneIva = intero(kPrecisioneIva);
    m_nNumeroSconti = intero(QStringLiteral("default/sconti/numero"));
    m_bOmaggiAvanzati = intero(QStringLiteral("magazzino/gestioneomaggi/avanzata")) != 0;
    m_bVenditaConfezione = intero(QStringLiteral("magazzino/vendita/confezione")) != 0;
    m_bModificaPrezzo = intero(QStringLiteral("default/articolo/modificaprezzo")) != 0;
    m_bModificaSconti = intero(QStringLiteral("default/articolo/modificasconti")) != 0;
    m_lFasceSconto = intero(QStringLiteral("magazzino/fascesconto"));
    m_lListiniMultipli = intero(QStringLiteral("default/articolo/listinimultipli"));
    m_bProponiUltimoPrezzoAcquisto = intero(QStringLiteral("default/documento/proponiultimoprezzoacquisto")) != 0;
    m_bProponiUltimoPrezzoVendita = intero(QStringLiteral("default/documento/proponiultimoprezzovendita")) != 0;

    // A missing line type starts on article lines.
    m_beanTipoRiga->SetID(m_strTipoVoceDefault.isEmpty() ? QStringLiteral("A") : m_strTipoVoceDefault);
    // The empty entry is needed by lines of type R, which select an empty VAT id.
    m_beanIva->AggiungiElementoNull(true, QString(), QString());
    m_beanIva->SetID(m_strIvaDefault);
    m_beanUm->SetID(m_strUmDefault);
    m_bPrezzoVenditaModificato = false;
    m_lIdModulo = 6;
    // The reason's price list flag chooses the setting: -1 looks at the purchase one, 1 at the
    // sales one. OnEventPreLoad works this out again, because the reason may be set after Init.
    m_bProponiUltimoPrezzo = (m_causale.Get_F_LISTINO() == -1 && m_bProponiUltimoPrezzoAcquisto) ||
                             (m_causale.Get_F_LISTINO() == 1 && m_bProponiUltimoPrezzoVendita);
    m_strNote.clear();
    m_bMostraNote = true;
}

void CDlgVoceDocumentoFatturazione::SetCausale(const CDomainCausaleMagazzino* causale) {
    // A null pointer leaves the present reason in place. The reason is copied, so the caller's
    // object need not live on. Set it before the editor is opened, since OnEventPreLoad reads it.
    if (causale)
        m_causale = *causale;
}

void CDlgVoceDocumentoFatturazione::LockSelezCodArticolo(int lock) {
    // Only recorded here; AbilitaControlliTipoRiga applies it by closing the line type and the
    // article fields. The type is set to A whatever the argument is.
    m_bLockCodArticolo = lock != 0;
    m_beanTipoRiga->SetID(QStringLiteral("A"));
}

int CDlgVoceDocumentoFatturazione::DoModal() {
    return CDorvoFormDialog::DoModal();
}

// The code tells three types apart by the first letter: A for an article, B for a line typed in by
// hand, R for a line with just a description. No type gives '\0', which callers must expect.
char CDlgVoceDocumentoFatturazione::TipoRiga() const {
    const QString& id = m_beanTipoRiga->GetID();
    return id.isEmpty() ? '\0' : id.at(0).toLatin1();
}

const CConfigReader::CReadOnce& CDlgVoceDocumentoFatturazione::LeggiImpostazioni(CDatabase* database,
                                                                              const CConfigReader::CReadOnce& scope) {
    // Reads the settings ahead and returns the scope it was given, so that it can stand in a
    // constructor's argument list and run before the base class and the members are built.
    CConfigReader::GetParams(database, chiaviEditor());
    return scope;
}

BOOL CDlgVoceDocumentoFatturazione::OnInitDialog() {
    // Showing the editor (combos, partner's list and band, a preset code's look-up and line)
    // reads each setting once; what the user does afterwards reads them afresh.
    const CConfigReader::CReadOnce scope;
    // Comes before the read-ahead, so that the values taken during construction are there when the
    // settings are asked for again.
    settings_read_once::Give(GetDatabase(), {m_impostazioniTrovate, m_impostazioniMancanti});
    LeggiImpostazioni(GetDatabase(), scope);
    return CDorvoFormDialog::OnInitDialog();
}

bool CDlgVoceDocumentoFatturazione::OnEventPreLoad() {
    m_bModificabile = GetOperation() != eOperationView;
    const bool insert = GetOperation() == eOperationInsert || GetOperation() == eOperationNew;
    // Mode 1 takes the discount band from the partner, mode 2 from the partner together with the
    // article's category; in both the user may choose another band.
    if (m_lFasceSconto == 1 || m_lFasceSconto == 2) {
        m_btnFasciaSconto->setFocusPolicy(Qt::StrongFocus);
        m_btnFasciaSconto->setEnabled(m_bModificabile);
    }
    m_bProponiUltimoPrezzo = (m_causale.Get_F_LISTINO() == -1 && m_bProponiUltimoPrezzoAcquisto) ||
                             (m_causale.Get_F_LISTINO() == 1 && m_bProponiUltimoPrezzoVendita);
    // The partner of a supplier's document is its supplier.
    m_lblCliente->setText(m_causale.Get_F_CLIENTE() != 1 && m_causale.Get_F_FORNITORE() == 1 ? QStringLiteral("Fornitore")
                                                                                          : QStringLiteral("Cliente"));
    // Needs m_bProponiUltimoPrezzo from above, and must run before a new line copies the partner's
    // conditions further down.
    CaricaScontiAzienda();
    if (insert) {
        for (Decimal& s : m_sconto)
            s = Decimal(0);
        m_provvigione = Decimal(0);
    } else if (GetOperation() == eOperationModify) {
        // The type of an existing line is fixed: InizializzaControlliTipoRiga would otherwise have
        // to throw away parts of a stored line.
        m_cmbTipoRiga->setEnabled(false);
    }
    if (IsOrdine())
        for (QWidget* w : std::initializer_list<QWidget*>{m_editQuantitaEvasa, m_lblQuantitaEvasa,
                                                          m_editQuantitaDaEvadere, m_lblQuantitaDaEvadere})
            w->show();
    m_editQuantitaOmaggio->setVisible(m_bOmaggiAvanzati);
    m_lblQuantitaOmaggio->setVisible(m_bOmaggiAvanzati);
    if (!m_bOmaggiAvanzati)
        Apri(m_editQuantitaOmaggio, false);

    // Adding entries to an empty combo selects the first one. The order of the four entries is the
    // meaning of m_nIndiceOmaggio, on which GetScontaIVA and SetScontaIVA rely, so entries must
    // not be moved.
    ++m_nImpostando;
    m_cmbScontaIva->clear();
    m_cmbScontaIva->addItems({QStringLiteral("Nessun omaggio"), QStringLiteral("Omaggio IMPONIBILE"),
                              QStringLiteral("Omaggio TOTALE"), QStringLiteral("Sconto in MERCE")});
    --m_nImpostando;
    CaricaCombo(this, Combo());

    // The members may already hold the line to be edited. Init puts zeros into the fields, and
    // without the lock those zeros would be taken as typed and replace the members; MostraValori
    // shows the real values later.
    ++m_nImpostando;
    for (CDecimalNumEdit* e : {m_editQuantita, m_editQuantitaOmaggio, m_editQuantitaEvasa, m_editQuantitaDaEvadere})
        e->Init(Decimal(0), m_nPrecisioneQuantita, false);
    m_editValorizzazioneOmaggio->Init(Decimal(0), 2, false);
    for (CDecimalNumEdit* e : {static_cast<CDecimalNumEdit*>(m_editPrezzo), static_cast<CDecimalNumEdit*>(m_editPrezzoIvato),
                               static_cast<CDecimalNumEdit*>(m_editNettoUnitario), static_cast<CDecimalNumEdit*>(m_editImporto),
                               static_cast<CDecimalNumEdit*>(m_editImportoNetto)})
        e->Init(Decimal(0), m_nPrecisionePrezzi, true);
    for (CDecimalPercentageEdit* e : m_editSconto)
        e->Init(Decimal(0), m_nPrecisioneSconti, true);
    m_editProvvigione->Init(Decimal(0), m_nPrecisioneSconti, false);
    --m_nImpostando;

    // A new line starts with the partner's price list and band; an existing one keeps those
    // FromDomainToDialog loaded with it.
    if (insert)
        m_infoScontiVoce = m_infoScontiAzienda;
    if (m_pAzienda && m_pAzienda->Get_ID() >= 1) {
        m_editCodiceCliente->setText(QString::number(m_pAzienda->Get_ID()));
        m_editNomeCliente->setText(m_pAzienda->Get_RAGIONESOCIALE());
    }
    m_editListino->setText(m_infoScontiVoce.GetDescrizioneListino());
    AggiornaEditFascia();
    return true;
}

bool CDlgVoceDocumentoFatturazione::OnEventLoad() {
    const bool insert = GetOperation() == eOperationInsert || GetOperation() == eOperationNew;
    // The caller may preset a code for a new line. It goes into the field first, because the
    // look-up reads the field and not the member.
    if (insert && !m_strCodiceArticolo.isEmpty()) {
        m_editCodiceArticolo->setText(m_strCodiceArticolo);
        ChangeVocedocCodiceArticolo(true, false, true);
        OnChangeVocedocQuantita();
    }
    // The line stores how many gift units are charged, while the editor works with a percentage: 4
    // charged out of 10 gives 40. This must be done before CalcolaTotali, which computes the
    // charged units from the percentage and would set them to 0.
    if (m_quantitaOmaggio > Decimal(0))
        m_valorizzazioneOmaggio = m_quantitaOmaggioPagata / m_quantitaOmaggio * kCento;
    MostraValori();
    return true;
}

bool CDlgVoceDocumentoFatturazione::OnEventPostLoad() {
    m_beanTipoRiga->Seleziona();
    // Enabling the controls of the line type also paints them.
    AbilitaControlliTipoRiga(TipoRiga());
    m_beanIva->Seleziona();
    // The amounts are not copied from a stored line, so factor and totals are worked out here, in
    // this order, since the totals use the factor.
    CalcolaFattoreSconto();
    CalcolaTotali();
    return true;
}

line_editor_steps::ComboRiga CDlgVoceDocumentoFatturazione::Combo() const {
    return {m_cmbIva, *m_beanIva, m_cmbUm, *m_beanUm, m_cmbTipoRiga, *m_beanTipoRiga};
}

void CDlgVoceDocumentoFatturazione::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    ScambiaCombo(pDX, Combo());
    // Towards the screen everything is written under the lock and the method ends here; the lines
    // below handle the way back into the members.
    if (!pDX->m_bSaveAndValidate) {
        MostraValori();
        ++m_nImpostando;
        m_cmbScontaIva->setCurrentIndex(m_nIndiceOmaggio);
        m_editNote->setPlainText(m_strNote);
        m_chkMostraNote->setChecked(m_bMostraNote);
        --m_nImpostando;
        return;
    }
    DDX_Text(pDX, m_editCodiceEan, m_strCodiceEan);
    DDV_MaxChars(pDX, m_strCodiceEan, 13);
    DDX_Text(pDX, m_editCodiceArticolo, m_strCodiceArticolo);
    DDV_MaxChars(pDX, m_strCodiceArticolo, 32);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    DDV_MaxChars(pDX, m_strDescrizione, 253);
    DDX_Text(pDX, m_editPzXConf, m_strPzXConf);
    // A combo without a selection reports -1, which counts as no gift.
    m_nIndiceOmaggio = std::max(0, m_cmbScontaIva->currentIndex());
    // A value the user typed replaces the editor's; one the editor set stays unrounded.
    LeggiNumeri(pDX, {
                         {m_editQuantita, &m_quantita},
                         {m_editQuantitaDaEvadere, &m_quantitaDaEvadere},
                         {m_editQuantitaEvasa, &m_quantitaEvasa},
                         {m_editProvvigione, &m_provvigione},
                         {m_editSconto[0], &m_sconto[0]},
                         {m_editSconto[1], &m_sconto[1]},
                         {m_editSconto[2], &m_sconto[2]},
                         {m_editSconto[3], &m_sconto[3]},
                         {m_editPrezzo, &m_prezzo},
                         {m_editPrezzoIvato, &m_prezzoIvato},
                         {m_editQuantitaOmaggio, &m_quantitaOmaggio},
                         {m_editValorizzazioneOmaggio, &m_valorizzazioneOmaggio},
                     });
    m_strNote = m_editNote->toPlainText();
    DDV_MaxChars(pDX, m_strNote, 1000);
    m_bMostraNote = m_chkMostraNote->isChecked();
}

// --- The caller's side ---------------------------------------------------------------------

void CDlgVoceDocumentoFatturazione::FromDialogToDomain(CDomainVoceDocumento& voce) {
    // Rounding to the configured digits happens here, on the way out, so that repeated changes in
    // the editor do not add up rounding errors. The two unit prices are handed over as they are.
    voce.Set_ID(m_lIdVoce);
    voce.Set_ID_IVA(m_beanIva->GetID(), false);
    voce.Set_ALIQUOTA_IVA(Rounded(m_aliquota, m_nPrecisioneIva));
    voce.Set_ID_ARTICOLO(m_strCodiceArticolo.trimmed());
    voce.Set_CODICE_EAN(m_strCodiceEan);
    voce.Set_DESCRIZIONE(m_strDescrizione);
    voce.Set_PREZZO_PZ(m_prezzo, false);
    voce.Set_PREZZO_PZ_IVATO(m_prezzoIvato, false);
    voce.Set_PREZZO_ACQUISTO(Rounded(m_costoNetto, m_nPrecisionePrezzi));
    voce.Set_PROVVIGIONE(Rounded(m_provvigione, m_nPrecisioneSconti));
    voce.Set_PZ_X_CONF(m_strPzXConf);
    voce.Set_QUANTITA(Rounded(m_quantita, m_nPrecisioneQuantita));
    voce.Set_QUANTITA_DA_EVADERE(Rounded(m_quantitaDaEvadere, m_nPrecisioneQuantita));
    voce.Set_QUANTITA_OMAGGIO(Rounded(m_quantitaOmaggio, m_nPrecisioneQuantita));
    voce.Set_QUANTITA_EVASA(Rounded(m_quantitaEvasa, m_nPrecisioneQuantita));
    voce.Set_QUANTITA_OMAGGIO_PAGATA(Rounded(m_quantitaOmaggioPagata, 5));
    voce.Set_SCONTA_IVA(GetScontaIVA());
    voce.Set_SCONTO1(Rounded(m_sconto[0], m_nPrecisioneSconti));
    voce.Set_SCONTO2(Rounded(m_sconto[1], m_nPrecisioneSconti));
    voce.Set_SCONTO3(Rounded(m_sconto[2], m_nPrecisioneSconti));
    voce.Set_SCONTO4(Rounded(m_sconto[3], m_nPrecisioneSconti));
    voce.Set_TIPO(m_beanTipoRiga->GetID());
    voce.Set_UM(m_beanUm->GetID());
    voce.Set_COEFFICIENTE_UM(Rounded(m_coefficienteUm, 4));
    voce.Set_PREZZO_COMPLETO(Rounded(m_prezzoCompleto, m_nPrecisionePrezzi));
    // A leading "?" marks a note that is to be printed; FromDomainToDialog takes it off again. An
    // empty note gets no mark.
    voce.Set_NOTE(m_bMostraNote && !m_strNote.isEmpty() ? QStringLiteral("?") + m_strNote : m_strNote);
    voce.Set_ID_SCONTO(m_infoScontiVoce.Get_ID());
    voce.Set_ID_LISTINO(m_infoScontiVoce.Get_ID_LISTINO());
    // Without sale by package the line's multiplier is left untouched.
    if (m_bVenditaConfezione)
        voce.Set_MOLTIPLICATORE_QTA(MoltiplicatorePezzi());
    // The asterisk records that the sales price differs from the proposed one, as found by
    // VerificaModificaPrezzoVendita, which must have run before.
    voce.Set_INFO6(m_bPrezzoVenditaModificato ? QStringLiteral("*") : QStringLiteral(" "));
}

void CDlgVoceDocumentoFatturazione::FromDomainToDialog(const CDomainVoceDocumento& voce) {
    m_lIdVoce = voce.Get_ID();
    m_beanIva->SetID(voce.Get_ID_IVA());
    m_beanIva->Seleziona();
    m_aliquota = voce.Get_ALIQUOTA_IVA();
    m_strCodiceArticolo = voce.Get_ID_ARTICOLO();
    m_strCodiceEan = voce.Get_CODICE_EAN();
    m_strDescrizione = voce.Get_DESCRIZIONE();
    m_prezzo = voce.Get_PREZZO_PZ();
    // The stored price becomes the reference, so just a change made in this session counts as a
    // changed price.
    m_prezzoVenditaRiferimento = m_prezzo;
    m_prezzoIvato = voce.Get_PREZZO_PZ_IVATO();
    m_provvigione = voce.Get_PROVVIGIONE();
    m_strPzXConf = voce.Get_PZ_X_CONF();
    m_quantita = voce.Get_QUANTITA();
    m_quantitaDaEvadere = voce.Get_QUANTITA_DA_EVADERE();
    m_quantitaEvasa = voce.Get_QUANTITA_EVASA();
    m_quantitaOmaggio = voce.Get_QUANTITA_OMAGGIO();
    m_quantitaOmaggioPagata = voce.Get_QUANTITA_OMAGGIO_PAGATA();
    m_sconto[0] = voce.Get_SCONTO1();
    m_sconto[1] = voce.Get_SCONTO2();
    m_sconto[2] = voce.Get_SCONTO3();
    m_sconto[3] = voce.Get_SCONTO4();
    m_beanTipoRiga->SetID(voce.Get_TIPO());
    m_beanTipoRiga->Seleziona();
    m_bUmAlternative = false;
    // An article line offers the units of its own article, so the list is loaded for that code
    // before the unit is selected.
    if (voce.Get_TIPO().startsWith(u'A')) {
        m_beanUm->SetArticolo(voce.Get_ID_ARTICOLO());
        m_beanUm->Scarica();
        m_beanUm->Carica();
        try {
            // The callback is empty because just the existence of a row matters. After a database
            // error the flag stays false and the button for the full unit list remains usable.
            m_bUmAlternative = domain_rows::ReadRows<CArticoloUmAlternativaSet>(
                GetDatabase(), QStringLiteral("ID_ARTICOLO = ?"), {voce.Get_ID_ARTICOLO()}, {}, true,
                [](CArticoloUmAlternativaSet&) {});
        } catch (const CDBException& e) {
            CMessageBoxUtility::AfxMessageBox(this, e);
        }
    }
    m_beanUm->SetID(voce.Get_UM());
    m_beanUm->Seleziona();
    m_coefficienteUm = voce.Get_COEFFICIENTE_UM();
    m_prezzoCompleto = voce.Get_PREZZO_COMPLETO();
    // Kept so that a line changed without a new look-up keeps its purchase price.
    m_costoNetto = voce.Get_PREZZO_ACQUISTO();
    m_strNote = voce.Get_NOTE();
    if (!m_strNote.isEmpty() && m_strNote.startsWith(u'?')) {
        m_bMostraNote = true;
        // Removed so that saving, which adds the mark again, does not double it.
        m_strNote.remove(0, 1);
    }
    CDomainFasciaSconto fascia(GetDatabase());
    fascia.Set_ID(voce.Get_ID_SCONTO());
    if (!fascia.Get_ID().isEmpty())
        fascia.DB_Load();
    m_infoScontiVoce = fascia;
    // The list id has to be in place before DB_Load_LISTINO, which loads the list's data for it.
    m_infoScontiVoce.Set_ID_LISTINO(voce.Get_ID_LISTINO());
    m_infoScontiVoce.DB_Load_LISTINO();
    // Comes last because it looks at the line type and the gift quantity, both loaded above.
    SetScontaIVA(voce.Get_SCONTA_IVA());
}

// --- Gifts ---------------------------------------------------------------------------------

int CDlgVoceDocumentoFatturazione::GetIndiceOmaggio() const {
    return m_nIndiceOmaggio;
}

// Translates the gift type into the stored value: index 1 gives 0, index 2 gives -1, and both
// "none" and "goods" give 1. A value outside these is returned unchanged as long as the index it
// was shown under is still selected.
long CDlgVoceDocumentoFatturazione::GetScontaIVA() const {
    if (m_nIndiceFuoriLista >= 0 && m_nIndiceOmaggio == m_nIndiceFuoriLista)
        return m_lScontaIvaFuoriLista;
    switch (m_nIndiceOmaggio) {
    case 1:
        return 0;
    case 2:
        return -1;
    default:
        return 1;
    }
}

void CDlgVoceDocumentoFatturazione::SetScontaIVA(long scontaIva) {
    // The stored value 1 stands for both "none" and "goods", so the gift quantity decides: with 0
    // free units it becomes index 0, with 3 free units index 3. The quantity and the line type
    // must therefore be set before this is called.
    if (TipoRiga() == 'R' || (m_quantitaOmaggio.IsZero() && scontaIva != 0))
        m_nIndiceOmaggio = 0;
    else if (scontaIva == -1)
        m_nIndiceOmaggio = 2;
    else if (scontaIva == 0)
        m_nIndiceOmaggio = 1;
    else
        m_nIndiceOmaggio = 3;
    // Sold at its price with VAT: shown as the gift type its free goods take (none or goods), kept
    // unless another type is chosen.
    const bool fuoriLista = scontaIva == CDomainVoceDocumento::kPrezzoIvaInclusa && TipoRiga() != 'R';
    m_lScontaIvaFuoriLista = fuoriLista ? scontaIva : 0;
    m_nIndiceFuoriLista = fuoriLista ? m_nIndiceOmaggio : -1;
    ++m_nImpostando;
    // The combo is still empty when the line is loaded before OnEventPreLoad; the index then waits
    // in the member until DoDataExchange shows it.
    if (m_cmbScontaIva->count() > m_nIndiceOmaggio)
        m_cmbScontaIva->setCurrentIndex(m_nIndiceOmaggio);
    --m_nImpostando;
}

void CDlgVoceDocumentoFatturazione::RendiPrezziPositivi(bool positivi) {
    for (auto [edit, value] : {std::pair<CDecimalNumEdit*, Decimal*>{m_editPrezzo, &m_prezzo},
                               {m_editPrezzoIvato, &m_prezzoIvato},
                               {m_editImportoNetto, &m_importoNetto},
                               {m_editImporto, &m_importo}}) {
        // Gift lines may not have negative prices. The sign is removed before the field stops
        // accepting negative values, so that it does not hold a number it would refuse.
        if (positivi) {
            value->MakeAbsolute();
            Mostra(edit, *value);
        }
        edit->Set_NegativeValues(!positivi);
    }
}

void CDlgVoceDocumentoFatturazione::OnSelchangeVocedocScontaIva() {
    // With advanced handling the user types the free quantity and its charged percentage
    // separately. Otherwise the whole line is the gift: the free quantity equals the quantity and
    // the discounts are cleared and closed.
    m_nIndiceOmaggio = std::max(0, m_cmbScontaIva->currentIndex());
    if (m_nIndiceOmaggio >= 1 && m_nIndiceOmaggio <= 3) {
        RendiPrezziPositivi(true);
        if (m_bOmaggiAvanzati) {
            Apri(m_editQuantitaOmaggio, Modificabile());
            Apri(m_editValorizzazioneOmaggio, Modificabile());
            EnableSconti(Modificabile());
        } else {
            // A quantity of 5 gives 5 free units, so the net amount in CalcolaTotali, price times
            // (5 - 5), becomes 0.
            m_quantitaOmaggio = m_quantita;
            Mostra(m_editQuantitaOmaggio, m_quantitaOmaggio);
            for (int i = 0; i < 4; ++i) {
                m_sconto[i] = Decimal(0);
                Mostra(m_editSconto[i], m_sconto[i]);
            }
            CalcolaFattoreSconto();
            EnableSconti(false);
        }
    } else {
        // Back to no gift: the free units must go, or CalcolaTotali would go on subtracting them
        // from the net quantity.
        m_quantitaOmaggio = Decimal(0);
        m_quantitaOmaggioPagata = Decimal(0);
        Mostra(m_editQuantitaOmaggio, m_quantitaOmaggio);
        if (m_bOmaggiAvanzati) {
            Apri(m_editQuantitaOmaggio, false);
            Apri(m_editValorizzazioneOmaggio, false);
        } else {
            EnableSconti(Modificabile());
        }
        RendiPrezziPositivi(false);
    }
    CalcolaTotali();
}

// --- Line types ----------------------------------------------------------------------------

void CDlgVoceDocumentoFatturazione::AbilitaControlliTipoRiga(char tipo) {
    // The colours are painted once, at the end.
    m_bColoriRinviati = true;
    const bool m = Modificabile();
    if (m_bLockCodArticolo)
        m_cmbTipoRiga->setEnabled(false);
    auto listini = [&](bool articolo) {
        // Price lists and bands belong to an article, and each button also needs its own feature
        // switched on in the settings.
        m_btnFasciaSconto->setEnabled(articolo && m && (m_lFasceSconto == 1 || m_lFasceSconto == 2));
        m_btnListino->setEnabled(articolo && m && m_lListiniMultipli != 0);
    };
    switch (tipo) {
    case 'A': {
        const bool codice = m && !m_bLockCodArticolo;
        Apri(m_editCodiceArticolo, codice);
        Apri(m_btnSelezCodArticolo, codice);
        Apri(m_editCodiceEan, codice);
        // The description of an article line comes from the look-up and is not typed.
        Apri(m_editDescrizione, false);
        Apri(m_cmbUm, m);
        // An article with units of its own is not given the list of every unit.
        Apri(m_btnSelezUm, m && !m_bUmAlternative);
        Apri(m_editQuantita, m);
        Apri(m_editQuantitaEvasa, false);
        Apri(m_editQuantitaDaEvadere, false);
        Apri(m_editPrezzo, m && m_bModificaPrezzo);
        Apri(m_cmbIva, m && m_bModificaPrezzo);
        if (m_bModificaPrezzo)
            Apri(m_btnIvaSeleziona, m);
        Apri(m_editPrezzoIvato, m && m_bModificaPrezzo);
        Apri(m_editPzXConf, false);
        Apri(m_cmbScontaIva, m);
        // A gift line keeps its discounts closed.
        if (m_nIndiceOmaggio == 0)
            EnableSconti(m);
        else
            EnableSconti(false);
        listini(true);
        break;
    }
    case 'B':
        for (QWidget* w : std::initializer_list<QWidget*>{m_editCodiceArticolo, m_btnSelezCodArticolo, m_editCodiceEan})
            Apri(w, false);
        for (QWidget* w : std::initializer_list<QWidget*>{m_editDescrizione, m_cmbUm, m_btnSelezUm, m_editQuantita,
                                                          m_editQuantitaEvasa, m_editQuantitaDaEvadere, m_editPrezzo,
                                                          m_cmbIva, m_btnIvaSeleziona, m_editPrezzoIvato,
                                                          m_cmbScontaIva})
            Apri(w, m);
        // With sale by package the pieces per package multiply the quantity, so the field is left
        // as it is here.
        if (!m_bVenditaConfezione)
            Apri(m_editPzXConf, m);
        EnableSconti(m);
        listini(false);
        break;
    case 'R':
        for (QWidget* w : std::initializer_list<QWidget*>{m_editCodiceArticolo, m_btnSelezCodArticolo, m_editCodiceEan,
                                                          m_cmbUm, m_btnSelezUm, m_editQuantita, m_editQuantitaEvasa,
                                                          m_editQuantitaDaEvadere, m_editPrezzo, m_cmbIva,
                                                          m_btnIvaSeleziona, m_editPrezzoIvato, m_cmbScontaIva})
            Apri(w, false);
        Apri(m_editDescrizione, m);
        if (!m_bVenditaConfezione)
            Apri(m_editPzXConf, false);
        EnableSconti(false);
        for (CDecimalPercentageEdit* e : m_editSconto)
            Apri(e, false);
        Apri(m_editProvvigione, false);
        listini(false);
        break;
    default:
        break;
    }
    // Must be cleared before the call below and before returning, or later changes of the
    // discounts would no longer repaint the fields.
    m_bColoriRinviati = false;
    AggiornaColori();
}

void CDlgVoceDocumentoFatturazione::InizializzaControlliTipoRiga(char tipo) {
    const bool insert = GetOperation() == eOperationInsert || GetOperation() == eOperationNew;
    // Cost and margin values come from an article and have no meaning on lines without one.
    auto valoriCosto = [this] {
        for (Decimal* d : {&m_costoNetto, &m_prezzoListinoUfficiale, &m_ricarico, &m_margine, &m_margineApplicato})
            *d = Decimal(0);
    };
    // Takes the line away from its article: the price with VAT is worked out first so that
    // MostraValori shows it, then the combo goes back to the units of all articles with the
    // default one selected and a coefficient of 1.
    auto senzaArticolo = [this] {
        m_prezzoIvato = ConIva(m_prezzo, m_aliquota);
        MostraValori();
        m_beanUm->SetArticolo(QString());
        m_bUmAlternative = false;
        m_beanUm->Scarica();
        m_beanUm->Carica();
        m_beanUm->SetID(m_strUmDefault);
        m_beanUm->Seleziona();
        m_coefficienteUm = Decimal(1);
    };
    switch (tipo) {
    case 'A':
        // Values are reset on new lines only; a line being changed keeps what it had.
        if (insert) {
            m_quantita = Decimal(1);
            m_quantitaDaEvadere = Decimal(1);
            for (Decimal* d : {&m_valorizzazioneOmaggio, &m_quantitaOmaggioPagata, &m_quantitaOmaggio, &m_prezzo,
                               &m_quantitaEvasa})
                *d = Decimal(0);
            MostraValori();
        }
        break;
    case 'B':
        if (insert) {
            m_strCodiceArticolo.clear();
            m_strCodiceEan.clear();
            m_strDescrizione.clear();
            m_quantita = Decimal(1);
            for (Decimal* d : {&m_valorizzazioneOmaggio, &m_quantitaOmaggioPagata, &m_quantitaOmaggio, &m_prezzo,
                               &m_quantitaDaEvadere, &m_quantitaEvasa})
                *d = Decimal(0);
            m_beanIva->SetID(m_strIvaDefault);
            m_beanIva->Seleziona();
            m_aliquota = m_beanIva->GetAliquota();
        }
        valoriCosto();
        senzaArticolo();
        break;
    case 'R':
        if (insert) {
            m_strCodiceArticolo.clear();
            m_strCodiceEan.clear();
            m_strDescrizione.clear();
            m_quantita = Decimal(1);
            for (Decimal* d : {&m_valorizzazioneOmaggio, &m_quantitaOmaggioPagata, &m_quantitaOmaggio, &m_prezzo,
                               &m_quantitaDaEvadere, &m_quantitaEvasa, &m_aliquota, &m_provvigione, &m_sconto[0],
                               &m_sconto[1], &m_sconto[2], &m_sconto[3]})
                *d = Decimal(0);
            // The empty id selects the blank VAT entry added in Init, as a line with just a
            // description carries no rate.
            m_beanIva->SetID(QString());
            m_beanIva->Seleziona();
        }
        m_coefficienteUm = Decimal(1);
        valoriCosto();
        senzaArticolo();
        m_nIndiceOmaggio = 0;
        ++m_nImpostando;
        // The handler called at the end reads the gift type back from the combo, so setting the
        // member alone would not be enough.
        m_cmbScontaIva->setCurrentIndex(0);
        --m_nImpostando;
        break;
    default:
        return;
    }
    // Applies the gift rules to the values just set and recomputes the totals. An unknown type has
    // already returned above.
    OnSelchangeVocedocScontaIva();
}

void CDlgVoceDocumentoFatturazione::OnSelchangeVocedocTipoRiga() {
    // Moves the choice from the combo into the bean, where TipoRiga reads it; before this call
    // TipoRiga would still give the old type.
    m_beanTipoRiga->Memorizza();
    const char tipo = TipoRiga();
    if (tipo == '\0')
        return;
    AbilitaControlliTipoRiga(tipo);
    InizializzaControlliTipoRiga(tipo);
}

// --- Colours ---------------------------------------------------------------------------------

void CDlgVoceDocumentoFatturazione::AggiornaColori() {
    // Decides partly from the read-only state of the fields, so it has to run after they have been
    // opened or closed.
    const char tipo = TipoRiga();
    const bool riferimento = tipo == 'R';
    PartnerFormUi::PaintMandatoryChoice(m_cmbTipoRiga);
    dipingiObbligatorio(m_editCodiceArticolo,
                        GetOperation() != eOperationModify && tipo == 'A' && !m_bLockCodArticolo);
    dipingiObbligatorio(m_editPzXConf, !m_bVenditaConfezione && !riferimento);
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{m_editPrezzo, m_editPrezzoIvato, m_editQuantita, m_editSconto[0],
                                                          m_editSconto[1], m_editSconto[2], m_editSconto[3]})
        dipingiObbligatorio(e, !riferimento && !e->isReadOnly());
    PartnerFormUi::PaintOptional(m_editCodiceEan, tipo == 'A' && !m_editCodiceEan->isReadOnly());
    PartnerFormUi::PaintOptional(m_editNote);
    PartnerFormUi::PaintOptionalChoice(m_cmbUm, !riferimento);
    SpiegaCampiBloccati();
}

// A price or a discount the configuration locks says where it is unlocked.
void CDlgVoceDocumentoFatturazione::SpiegaCampiBloccati() {
    const char tipo = TipoRiga();
    // The hint is meant for a locked setting and not for an editor opened just for viewing, where
    // changing the configuration would not help.
    const bool prezzo = Modificabile() && tipo == 'A' && !m_bModificaPrezzo;
    const bool sconti = Modificabile() && (tipo == 'A' || tipo == 'B') && !m_bModificaSconti;
    const QString perPrezzo = prezzo ? QStringLiteral("Prezzo non modificabile: si abilita in Configurazione → Magazzino, "
                                                      "\"Consenti modifica diretta del prezzo\".")
                                     : QString();
    const QString perSconti = sconti ? QStringLiteral("Sconti non modificabili: si abilitano in Configurazione → Magazzino, "
                                                      "\"Consenti modifica diretta degli sconti\".")
                                     : QString();
    // An empty text also removes a hint left from the previous line type.
    for (QWidget* w : std::initializer_list<QWidget*>{m_editPrezzo, m_editPrezzoIvato, m_cmbIva})
        w->setToolTip(perPrezzo);
    for (QWidget* w : std::initializer_list<QWidget*>{m_editSconto[0], m_editSconto[1], m_editSconto[2],
                                                      m_editSconto[3], m_editProvvigione})
        w->setToolTip(perSconti);
}

// --- Checks ----------------------------------------------------------------------------------

bool CDlgVoceDocumentoFatturazione::ControllaCampiInseriti() {
    // Stops at the first check that fails and names the field concerned. Lines of type R need just
    // a description and leave before the VAT, quantity and discount checks.
    const char tipo = TipoRiga();
    if (tipo == 'A' && m_strCodiceArticolo.trimmed().isEmpty())
        return Rifiuta("Inserire codice articolo", m_editCodiceArticolo);
    if (m_strDescrizione.trimmed().isEmpty())
        return Rifiuta("Inserire la descrizione", m_editDescrizione);
    if (tipo == 'R')
        return true;
    if (m_beanIva->GetID().isEmpty())
        return RifiutaSenzaIva(m_cmbIva, *m_beanIva);
    if (IsOrdine() && m_quantitaEvasa < Decimal(0))
        return Rifiuta("Inserire la quantità evasa", m_editQuantitaEvasa);
    if (IsOrdine() && m_quantitaDaEvadere < Decimal(0))
        return Rifiuta("Inserire la quantità da evadere", m_editQuantitaDaEvadere);
    if (m_quantita < Decimal(0))
        return Rifiuta("Quantità minore di zero", m_editQuantita);
    // Free units are part of the quantity, not an addition to it: 5 units with 6 free would give a
    // negative net quantity.
    if (m_quantita < m_quantitaOmaggio)
        return Rifiuta("La quantità omaggio è maggiore della quantità.", m_editQuantitaOmaggio);
    const char* sconti[4] = {"Sconto1 maggiore del 100%", "Sconto2 maggiore del 100%",
                             "Sconto3 maggiore del 100%.", "Sconto4 maggiore del 100%."};
    // Exactly 100% is accepted and makes the net price 0.
    for (int i = 0; i < 4; ++i)
        if (m_sconto[i] > kCento)
            return Rifiuta(sconti[i], m_editSconto[i]);
    return true;
}

void CDlgVoceDocumentoFatturazione::VerificaModificaPrezzoVendita() {
    if (TipoRiga() != 'A')
        return;
    // Looks at customer orders and at outgoing value to customers; for other documents the flag is
    // left alone. The price is divided by the unit coefficient to compare like with like: 24 for a
    // unit of 12 is 2 each, equal to a reference of 2.
    if (m_causale.Get_F_ORDINE_DA_CLIENTE() == 1 || (m_causale.Get_F_VALORE() == -1 && m_causale.Get_F_CLIENTE() == 1))
        m_bPrezzoVenditaModificato = m_prezzo / Coefficiente(m_coefficienteUm) != m_prezzoVenditaRiferimento;
}

// --- Reset -----------------------------------------------------------------------------------

void CDlgVoceDocumentoFatturazione::ClearAllDialogControls() {
    // Takes over the fields first, so that what is not cleared below, such as the code and the
    // quantity, survives when the members are shown again at the end.
    CDataExchange::Run(this, true, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
    m_strDescrizione.clear();
    for (Decimal* d : {&m_prezzo, &m_prezzoVenditaRiferimento, &m_sconto[0], &m_sconto[1], &m_sconto[2], &m_sconto[3],
                       &m_provvigione, &m_prezzoIvato, &m_prezzoListinoUfficiale, &m_costoNetto, &m_ricarico,
                       &m_margine, &m_margineApplicato, &m_valorizzazioneOmaggio, &m_quantitaOmaggioPagata})
        *d = Decimal(0);
    m_strPzXConf = QStringLiteral("1");
    m_beanUm->SetID(QString());
    m_coefficienteUm = Decimal(1);
    m_lGestisciGiacenze = 0;
    m_lGestisciLotti = 0;
    m_lScontaIvaFuoriLista = 0;
    m_nIndiceFuoriLista = -1;
    // In mode 2 the band depends on the article's category, so it has to go together with the
    // article.
    if (m_lFasceSconto == 2) {
        const CDomainFasciaSconto vuota(GetDatabase());
        m_infoScontiVoce = vuota;
        m_infoScontiAzienda = vuota;
        m_infoScontiAzienda.Set_ID_LISTINO(m_infoScontiVoce.Get_ID_LISTINO());
        m_infoScontiAzienda.Set_DESCRIZIONE_LISTINO(m_infoScontiVoce.Get_DESCRIZIONE_LISTINO());
        AggiornaEditFascia();
    }
    m_beanUm->SetArticolo(QString());
    m_bUmAlternative = false;
    m_beanUm->Scarica();
    m_beanUm->Carica();
    Apri(m_btnSelezUm, Modificabile());
    CDataExchange::Run(this, false, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
}

// --- Article look-up ---------------------------------------------------------------------------

void CDlgVoceDocumentoFatturazione::ChangeVocedocCodiceArticolo(bool forza, bool eanDato, bool aggiornaFascia) {
    // Without force only what the user typed in the code edit comes here.
    (void)forza;
    // The code comes from the field, so callers put it there first. The values of the previous
    // article are then cleared before the search: if nothing is found, the line is left empty and
    // not with old prices under a new code.
    m_strCodiceArticolo = m_editCodiceArticolo->text();
    const QString codice = m_strCodiceArticolo.trimmed();
    // A barcode the user has just typed is kept; another one belonged to the previous article.
    if (!eanDato)
        m_strCodiceEan.clear();
    m_strDescrizione.clear();
    for (Decimal* d : {&m_prezzo, &m_prezzoVenditaRiferimento, &m_sconto[0], &m_sconto[1], &m_sconto[2], &m_sconto[3],
                       &m_provvigione, &m_prezzoIvato, &m_costoNetto, &m_prezzoListinoUfficiale, &m_ricarico,
                       &m_margine, &m_margineApplicato, &m_valorizzazioneOmaggio, &m_quantitaOmaggioPagata})
        *d = Decimal(0);
    m_strPzXConf = QStringLiteral("1");
    m_beanUm->SetID(QString());
    m_coefficienteUm = Decimal(1);
    m_lGestisciGiacenze = 0;
    m_lGestisciLotti = 0;

    // One look-up and one generation process for the editor's life: each keeps what it
    // prepared. The code finds the article by its own or an alternative code; barcodes go
    // in the EAN field.
    if (!m_ricerca)
        m_ricerca = std::make_unique<CProcessRicercaArticoloMagazzino>(this, GetDatabase());
    CProcessRicercaArticoloMagazzino& ricerca = *m_ricerca;
    ricerca.m_strIdArticolo = codice;
    ricerca.m_strCodiceEAN = eanDato ? m_strCodiceEan : QString();
    const bool trovato = !codice.isEmpty() && ricerca.Run();
    // From here on a null article means "not found". The method still goes on with it, so that
    // units, amounts and fields are brought into line with the empty state.
    CDomainArticolo* articolo = trovato && ricerca.m_pArticolo && ricerca.m_pArticolo->IsValid() ? ricerca.m_pArticolo
                                                                                             : nullptr;
    if (articolo) {
        m_lGestisciGiacenze = articolo->Get_F_GESTISCI_GIACENZE();
        m_lGestisciLotti = articolo->Get_F_GESTISCI_LOTTI();
    }

    if (m_lFasceSconto == 2) {
        CDomainFasciaSconto fascia = m_infoScontiAzienda;
        AggiornaEditFascia();
        if (articolo && !articolo->Get_ID_CATEGORIA().isEmpty()) {
            // The partner's band for the category is looked up only with a real partner, and not
            // when the last price is to be proposed.
            if (!m_bProponiUltimoPrezzo && m_pAzienda && m_pAzienda->Get_ID() >= 1) {
                try {
                    fascia = articolo->GetFasciaScontoXCategoria(m_pAzienda->Get_ID());
                } catch (const CDBException& e) {
                    CMessageBoxUtility::AfxMessageBox(this, e);
                }
            }
            m_infoScontiAzienda = fascia;
            // False comes from the band menu: the band the user has just chosen must not be
            // replaced by the partner's one.
            if (aggiornaFascia) {
                m_infoScontiVoce = fascia;
                AggiornaEditFascia();
            }
        } else {
            m_infoScontiVoce = static_cast<const CDomainFasciaSconto&>(m_infoScontiAzienda);
            m_infoScontiAzienda = m_infoScontiVoce;
        }
    }

    // The units of every article, loaded again only when the combo held an article's own.
    if (!m_beanUm->GetArticolo().isEmpty()) {
        m_beanUm->SetArticolo(QString());
        m_beanUm->Scarica();
        m_beanUm->Carica();
    }
    Apri(m_btnSelezUm, Modificabile());
    m_bUmAlternative = articolo && articolo->GetUmAlternative().GetCount() > 0;
    // An article with its own units gets just those in the combo, and the button leading to the
    // full list is closed.
    if (m_bUmAlternative) {
        m_beanUm->SetArticolo(articolo->Get_ID());
        m_beanUm->Scarica();
        m_beanUm->Carica();
        m_beanUm->SetID(articolo->Get_UM());
        m_beanUm->Seleziona();
        Apri(m_btnSelezUm, false);
    }

    if (!m_genera)
        m_genera = std::make_unique<CProcessGeneraVoceDocumentoMagazzinoDaArticolo>(this, GetDatabase());
    CProcessGeneraVoceDocumentoMagazzinoDaArticolo& genera = *m_genera;
    // The process receives the line's price list and band by pointer, so they must be final at
    // this point; the price and discounts it proposes are taken over below. The inputs are set on
    // each call because the process is kept between look-ups.
    genera.SetInformazioniSconti(&m_infoScontiVoce);
    genera.SetArticolo(articolo);
    genera.SetCausale(&m_causale);
    genera.SetIDSocieta(m_lIdSocieta);
    genera.SetSoggetto(m_pAzienda);
    if (genera.Run() && genera.GetVoceDocumento()) {
        const CDomainVoceDocumento& voce = *genera.GetVoceDocumento();
        if (!eanDato)
            m_strCodiceEan = voce.Get_CODICE_EAN();
        m_beanIva->SetID(voce.Get_ID_IVA());
        m_provvigione = voce.Get_PROVVIGIONE();
        m_prezzo = voce.Get_PREZZO_PZ();
        // Remembered as the proposed price, against which VerificaModificaPrezzoVendita later
        // tests the typed one.
        m_prezzoVenditaRiferimento = m_prezzo;
        m_sconto[0] = voce.Get_SCONTO1();
        m_sconto[1] = voce.Get_SCONTO2();
        m_sconto[2] = voce.Get_SCONTO3();
        m_sconto[3] = voce.Get_SCONTO4();
        m_strPzXConf = voce.Get_PZ_X_CONF();
        m_beanUm->SetID(voce.Get_UM());
        m_coefficienteUm = voce.Get_COEFFICIENTE_UM();
        m_prezzoIvato = voce.Get_PREZZO_PZ_IVATO();
        m_strDescrizione = voce.Get_DESCRIZIONE();
        m_quantitaOmaggioPagata = voce.Get_QUANTITA_OMAGGIO_PAGATA();
        // A note typed by the user is replaced only when the article brings one.
        if (!voce.Get_NOTE().isEmpty()) {
            m_strNote = voce.Get_NOTE();
            m_bMostraNote = true;
            ++m_nImpostando;
            m_editNote->setPlainText(m_strNote);
            m_chkMostraNote->setChecked(true);
            --m_nImpostando;
        }
    }
    if (articolo) {
        // Costs, official price and charged gift percentage come straight from the article and not
        // from the generated line.
        m_costoNetto = articolo->Get_PREZZO_ACQ_PZ_EURO();
        m_prezzoListinoUfficiale = articolo->Get_PREZZO_PZ_EURO();
        m_ricarico = articolo->Get_RICARICO();
        m_valorizzazioneOmaggio = articolo->Get_PERC_COSTO_OMAGGIO();
    }

    m_beanIva->Seleziona();
    // The rate is that of the selected VAT entry, so the selection must come first.
    m_aliquota = m_beanIva->GetAliquota();
    MostraValori();
    m_beanUm->Seleziona();
    // The coefficient of the unit actually selected replaces the one from the generated line; a
    // zero becomes 1 because prices are divided by it.
    m_coefficienteUm = Coefficiente(m_beanUm->GetCoefficiente());
    CalcolaFattoreSconto();
    CalcolaTotali();
}

void CDlgVoceDocumentoFatturazione::OnVocedocSelezCodArticolo() {
    QString codice;
    if (!ScegliArticolo(this, GetDatabase(), int(m_lIdModulo), codice))
        return;
    // Set by the editor: the look-up runs once.
    m_editCodiceArticolo->setText(codice);
    ChangeVocedocCodiceArticolo(true, false, true);
    OnChangeVocedocQuantita();
    // The focus stays on the code if the search brought no description, and moves on to the
    // quantity if it did.
    m_editCodiceArticolo->setFocus();
    if (!m_strCodiceArticolo.isEmpty() && !m_strDescrizione.isEmpty())
        m_editQuantita->setFocus();
}

// --- Quantities, prices, discounts -------------------------------------------------------------

void CDlgVoceDocumentoFatturazione::OnChangeVocedocQuantita() {
    // On orders the remaining quantity follows the ordered one: 10 ordered with 4 fulfilled leaves
    // 6.
    if (IsOrdine()) {
        m_quantitaDaEvadere = m_quantita - m_quantitaEvasa;
        Mostra(m_editQuantitaDaEvadere, m_quantitaDaEvadere);
    }
    if (!m_bOmaggiAvanzati) {
        m_nIndiceOmaggio = std::max(0, m_cmbScontaIva->currentIndex());
        // Under simple gift handling the whole line is free, so the gift quantity has to follow
        // each change of the quantity.
        if (m_nIndiceOmaggio >= 1 && m_nIndiceOmaggio <= 3) {
            m_quantitaOmaggio = m_quantita;
            Mostra(m_editQuantitaOmaggio, m_quantitaOmaggio);
            m_quantitaOmaggioPagata = m_quantitaOmaggio * m_valorizzazioneOmaggio / kCento;
        }
    }
    CalcolaTotali();
}

void CDlgVoceDocumentoFatturazione::ChangeVocedocPrezzoePz() {
    // The counterpart of typing the price with VAT: here the price without VAT leads and the other
    // one is derived, for example 10.00 at 10% gives 11.00.
    m_aliquota = m_beanIva->GetAliquota();
    m_prezzoIvato = ConIva(m_prezzo, m_aliquota);
    Mostra(m_editPrezzoIvato, m_prezzoIvato);
    CalcolaFattoreSconto();
    CalcolaTotali();
    if (m_prezzo.IsZero())
        EnableSconti(false);
    else
        EnableSconti(Modificabile());
}

void CDlgVoceDocumentoFatturazione::AggiornaPrezzoIvato() {
    // Leaves the totals alone; the caller decides whether they depend on the rate.
    m_prezzoIvato = ConIva(m_prezzo, m_aliquota);
    Mostra(m_editPrezzoIvato, m_prezzoIvato);
}

void CDlgVoceDocumentoFatturazione::OnSelchangeVocedocIvaCodice() {
    m_beanIva->Memorizza();
    m_aliquota = m_beanIva->GetAliquota();
    AggiornaPrezzoIvato();
    // The amounts of a line sold at its price with VAT follow its rate.
    if (GetScontaIVA() == CDomainVoceDocumento::kPrezzoIvaInclusa)
        CalcolaTotali();
}

void CDlgVoceDocumentoFatturazione::OnVocedocIvaSeleziona() {
    const QString id = SceltoDaLista<CDlgListaIva>(this, GetDatabase());
    if (id.isEmpty())
        return;
    m_beanIva->CaricaESeleziona(1, id);
    OnSelchangeVocedocIvaCodice();
}

void CDlgVoceDocumentoFatturazione::CalcolaFattoreSconto() {
    // Discounts apply one after the other and are not added up: 10% and 5% give 0.90 x 0.95 =
    // 0.855, a reduction of 14.5% and not 15%. A discount of 0 multiplies by 1, so unused fields
    // have no effect.
    m_fattoreSconto = Decimal(1);
    for (const Decimal& s : m_sconto)
        m_fattoreSconto *= kUno - s / kCento;
}

void CDlgVoceDocumentoFatturazione::EnableSconti(bool enable) {
    // Closes everything first, then opens as many discounts as the settings allow, so fields
    // beyond that number stay closed. A number outside 1 to 4 opens no discount, just the
    // commission.
    for (CDecimalPercentageEdit* e : m_editSconto)
        Apri(e, false);
    Apri(m_editProvvigione, false);
    if (enable && m_bModificaSconti && TipoRiga() != 'R') {
        Apri(m_editProvvigione, true);
        if (m_nNumeroSconti >= 1 && m_nNumeroSconti <= 4)
            for (int i = 0; i < m_nNumeroSconti; ++i)
                Apri(m_editSconto[i], true);
    }
    if (!m_bColoriRinviati)
        AggiornaColori();
}

long CDlgVoceDocumentoFatturazione::MoltiplicatorePezzi() const {
    // Text without leading digits, or "0", counts as one piece, so the quantity is not multiplied
    // by zero.
    return std::max(1L, cifreIniziali(m_strPzXConf));
}

Decimal CDlgVoceDocumentoFatturazione::Coefficiente(const Decimal& value) {
    // A missing coefficient is read as 1, which keeps the divisions by it defined and the price
    // unchanged.
    return value.IsZero() ? Decimal(1) : value;
}

void CDlgVoceDocumentoFatturazione::CalcolaTotali() {
    // A price of 10, 5 units with 1 free and a factor of 0.9 give an amount of 50, a net unit
    // price of 9 and a net amount of 9 x 4 = 36. In packages of 6 the quantities become 30 and 6,
    // and the amounts 300 and 216.
    Decimal q = m_quantita;
    Decimal g = m_quantitaOmaggio;
    // Computed before the package multiplier is applied, so the charged free units are counted in
    // packages like the quantity itself.
    m_quantitaOmaggioPagata = g * m_valorizzazioneOmaggio / kCento;
    if (m_bVenditaConfezione) {
        const Decimal pezzi(MoltiplicatorePezzi());
        q *= pezzi;
        g *= pezzi;
    }
    m_importo = m_prezzo * q;
    m_nettoUnitario = m_prezzo * m_fattoreSconto;
    m_importoNetto = m_nettoUnitario * (q - g);
    if (GetScontaIVA() == CDomainVoceDocumento::kPrezzoIvaInclusa) {
        // Sold at its price with VAT: the amounts the line will store, not the rounded price
        // without VAT times the quantity (2 x 8.00 at 10% is 16.00 with 14.55 taxable, not 14.54).
        CDomainVoceDocumento voce(GetDatabase());
        // A temporary line used just for its arithmetic; it needs the same inputs
        // FromDialogToDomain will pass, including the package multiplier, or the amounts shown
        // would differ from the stored ones.
        voce.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
        voce.Set_ALIQUOTA_IVA(m_aliquota);
        voce.Set_PREZZO_PZ(m_prezzo);
        voce.Set_PREZZO_PZ_IVATO(m_prezzoIvato);
        voce.Set_QUANTITA(m_quantita);
        voce.Set_QUANTITA_OMAGGIO(m_quantitaOmaggio);
        if (m_bVenditaConfezione)
            voce.Set_MOLTIPLICATORE_QTA(MoltiplicatorePezzi());
        voce.Set_SCONTO1(m_sconto[0]);
        voce.Set_SCONTO2(m_sconto[1]);
        voce.Set_SCONTO3(m_sconto[2]);
        voce.Set_SCONTO4(m_sconto[3]);
        m_importo = voce.Get_TOTALE(Decimal(0));
        m_importoNetto = voce.Get_TOTALE_IMPORTO_NETTO(Decimal(0));
    }
    Mostra(m_editImporto, m_importo);
    Mostra(m_editNettoUnitario, m_nettoUnitario);
    Mostra(m_editImportoNetto, m_importoNetto);
}

// --- Units of measure ----------------------------------------------------------------------------

void CDlgVoceDocumentoFatturazione::OnCbnSelchangeVocedocUm() {
    m_beanUm->Memorizza();
    // Price and quantity are brought back to the base unit with the old coefficient and then
    // converted with the new one, so the amount stays the same. Two boxes of 12 at 24.00 become 24
    // pieces at 2.00, and both make 48.00.
    const Decimal vecchio = Coefficiente(m_coefficienteUm);
    m_prezzo = m_prezzo / vecchio;
    m_quantita = m_quantita * vecchio;
    m_coefficienteUm = Coefficiente(m_beanUm->GetCoefficiente());
    m_quantita = m_quantita / m_coefficienteUm;
    Mostra(m_editQuantita, m_quantita);
    // The price is still per base unit at this moment, so these totals are provisional;
    // ChangeVocedocPrezzoePz below computes the final ones.
    OnChangeVocedocQuantita();
    m_prezzo = m_prezzo * m_coefficienteUm;
    Mostra(m_editPrezzo, m_prezzo);
    ChangeVocedocPrezzoePz();
}

void CDlgVoceDocumentoFatturazione::OnVocedocSelezUnitaMisura() {
    const QString id = SceltoDaLista<CDlgListaUnitaMisura>(this, GetDatabase());
    // An empty id means that nothing was chosen, and the line stays as it is.
    if (id.isEmpty())
        return;
    m_beanUm->CaricaESeleziona(1, id);
    OnCbnSelchangeVocedocUm();
}

// --- Price list and discount band --------------------------------------------------------------

void CDlgVoceDocumentoFatturazione::AggiornaEditFascia() {
    m_editFasciaSconto->setText(m_infoScontiVoce.GetDescrizioneFasciaSconto());
}

void CDlgVoceDocumentoFatturazione::CaricaScontiAzienda() {
    if (!m_pAzienda || m_pAzienda->Get_ID() < 1)
        return;
    if (m_lListiniMultipli == 0 && m_lFasceSconto == 0)
        return;
    // Starts from the "last price" list when the reason proposes it; the partner's own list, read
    // next, takes its place if multiple lists are in use and the partner has one.
    if (m_bProponiUltimoPrezzo) {
        m_infoScontiAzienda.Set_ID_LISTINO(CDomainInformazioneSconti::GetIDListinoUltimoPrezzo());
        m_infoScontiAzienda.Set_DESCRIZIONE_LISTINO(CDomainInformazioneSconti::GetDescrizioneListinoUltimoPrezzo());
    }
    // A database error leaves the partner's information as it was.
    if (m_lListiniMultipli != 0 && !m_pAzienda->Get_LISTINO_ID().isEmpty()) {
        try {
            domain_rows::ReadRows<CListinoSet>(GetDatabase(), QStringLiteral("ID = ?"), {m_pAzienda->Get_LISTINO_ID()},
                                               {}, true, [this](CListinoSet& rs) {
                                                   m_infoScontiAzienda.Set_ID_LISTINO(rs.m_ID);
                                                   m_infoScontiAzienda.Set_DESCRIZIONE_LISTINO(rs.m_DESCRIZIONE);
                                               });
        } catch (const CDBException&) {
        }
    }
    // Only mode 1 has one band per partner. In mode 2 it depends on the article and is found in
    // ChangeVocedocCodiceArticolo.
    if (m_lFasceSconto == 1 && !m_pAzienda->Get_SCONTO_ID().isEmpty()) {
        try {
            domain_rows::ReadRows<CScontoSet>(GetDatabase(), QStringLiteral("ID = ?"), {m_pAzienda->Get_SCONTO_ID()}, {},
                                              true, [this](CScontoSet& rs) { m_infoScontiAzienda.FromRecordset(rs); });
        } catch (const CDBException&) {
        }
    }
}

QAction* CDlgVoceDocumentoFatturazione::AggiungiVoceMenu(QMenu& menu, const QString& testo, const QString& id,
                                                         bool checked, bool predefinita) {
    QAction* action = menu.addAction(testo);
    // The id travels with the entry, and the caller reads the choice from it and not from the
    // text.
    action->setData(id);
    action->setCheckable(true);
    action->setChecked(checked);
    if (predefinita) {
        menu.setDefaultAction(action);
        QFont font = action->font();
        font.setBold(true);
        action->setFont(font);
    }
    return action;
}

void CDlgVoceDocumentoFatturazione::AggiungiTestaMenu(QMenu& menu, const QString& testoAzienda,
                                                      const QString& idAzienda, const QString& testoBase,
                                                      const QString& idVoce) {
    // The partner's own condition comes first, in bold. The base choice with an empty id is added
    // only when the partner's id is not empty; otherwise two entries would stand for the same
    // choice.
    AggiungiVoceMenu(menu, testoAzienda, idAzienda, idVoce == idAzienda, true);
    menu.addSeparator();
    if (!idAzienda.isEmpty()) {
        AggiungiVoceMenu(menu, testoBase, QString(), idVoce.isEmpty());
        menu.addSeparator();
    }
}

QAction* CDlgVoceDocumentoFatturazione::ApriMenu(QMenu& menu, QPushButton* button) {
    menu.addSeparator();
    menu.addAction(QStringLiteral("Chiudi menù"));
    // The menu needs its style before sizeHint gives the width, which is used to line its right
    // edge up with the button's.
    menu.ensurePolished();
    const QPoint pos = button->mapToGlobal(QPoint(button->width() - menu.sizeHint().width(), button->height()));
    button->setDown(true);
    QAction* chosen = menu.exec(pos);
    button->setDown(false);
    // The closing entry carries no data and so counts as no choice. The base entry carries an
    // empty string, which is still valid data, so choosing it is not mistaken for closing. The
    // action belongs to the menu, so the caller must read it while the menu exists.
    return chosen && chosen->data().isValid() ? chosen : nullptr;
}

void CDlgVoceDocumentoFatturazione::OnBnClickedVocedocListino() {
    const QString codice = codicePerMenu(m_btnListino, m_editCodiceArticolo);
    if (codice.isEmpty())
        return;
    const QString idAzienda = m_infoScontiAzienda.Get_ID_LISTINO();
    const QString idVoce = m_infoScontiVoce.Get_ID_LISTINO();
    QString scelto;
    try {
        QMenu menu(this);
        AggiungiTestaMenu(menu, m_infoScontiAzienda.GetDescrizioneListino(), idAzienda,
                          CDomainInformazioneSconti::GetDescrizioneListinoUfficiale(), idVoce);
        domain_rows::ReadRows<CListinoArticoloIvaSet>(
            GetDatabase(), QStringLiteral("ART_ID = ?"), {codice}, QStringLiteral("LIS_ID"), false,
            [&](CListinoArticoloIvaSet& rs) {
                // The partner's list already stands at the head of the menu.
                if (rs.m_LIS_ID == idAzienda)
                    return;
                CDomainInformazioneSconti lista(GetDatabase());
                lista.Set_ID_LISTINO(rs.m_LIS_ID);
                lista.Set_DESCRIZIONE_LISTINO(rs.m_LIS_DESCRIZIONE);
                const QString prezzo = numero(rs.m_ART_PREZZO).ToRoundedString(m_nPrecisionePrezzi, LOCALE_SYSTEM_DEFAULT, true);
                AggiungiVoceMenu(menu, lista.GetDescrizioneListino() + QStringLiteral(" [€ ") + prezzo + QStringLiteral("]"),
                                 rs.m_LIS_ID, rs.m_LIS_ID == idVoce);
            });
        QAction* chosen = ApriMenu(menu, m_btnListino);
        if (!chosen)
            return;
        // Copied out now, because the action is destroyed with the menu at the end of this block.
        scelto = chosen->data().toString();
        const bool trovato = domain_rows::ReadRows<CListinoArticoloIvaSet>(
            GetDatabase(), QStringLiteral("(LIS_ID = ?) AND (ART_ID = ?)"), {scelto, codice}, {}, true,
            [this](CListinoArticoloIvaSet& rs) {
                m_infoScontiVoce.Set_ID_LISTINO(rs.m_LIS_ID);
                m_infoScontiVoce.Set_DESCRIZIONE_LISTINO(rs.m_LIS_DESCRIZIONE);
            });
        // Happens when the chosen list has no price row for this article, as with the base choice
        // or the "last price" list; the id is then set by hand.
        if (!trovato) {
            m_infoScontiVoce.Set_ID_LISTINO(scelto);
            m_infoScontiVoce.Set_DESCRIZIONE_LISTINO(m_infoScontiAzienda.Get_DESCRIZIONE_LISTINO());
            if (scelto == CDomainInformazioneSconti::GetIDListinoUltimoPrezzo()) {
                // The last price comes without a discount band, so the line's band is emptied as
                // well.
                m_infoScontiVoce = CDomainFasciaSconto(GetDatabase());
                AggiornaEditFascia();
            }
        }
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return;
    }
    m_editListino->setText(m_infoScontiVoce.GetDescrizioneListino());
    // The article is processed again, so that the line is generated from the list just chosen.
    ChangeVocedocCodiceArticolo(true, false, true);
}

void CDlgVoceDocumentoFatturazione::OnBnClickedVocedocScontisticaCategoria() {
    const QString codice = codicePerMenu(m_btnFasciaSconto, m_editCodiceArticolo);
    if (codice.isEmpty())
        return;
    const QString idAzienda = m_infoScontiAzienda.Get_ID();
    const QString idVoce = m_infoScontiVoce.Get_ID();
    try {
        QMenu menu(this);
        AggiungiTestaMenu(menu, m_infoScontiAzienda.GetDescrizioneFasciaSconto(), idAzienda,
                          CDomainFasciaSconto::GetDescrizioneFasciaScontoNessuna(), idVoce);
        // Generic because the two modes read from different recordset types; the partner's band is
        // left out since it heads the menu.
        auto aggiungi = [&](auto& rs) {
            CDomainFasciaSconto fascia(GetDatabase());
            fascia.FromRecordset(rs);
            if (fascia.Get_ID() == idAzienda)
                return;
            AggiungiVoceMenu(menu, fascia.GetDescrizioneFasciaSconto(), fascia.Get_ID(), fascia.Get_ID() == idVoce);
        };
        // Mode 1 offers all the bands, mode 2 those tied to the article's category. An article
        // that is not found or has no category opens no menu.
        if (m_lFasceSconto == 1) {
            domain_rows::ReadRows<CScontoSet>(GetDatabase(), QString(), {}, QStringLiteral("ID"), false, aggiungi);
        } else if (m_lFasceSconto == 2) {
            CDomainArticolo articolo(GetDatabase());
            articolo.Set_ID(codice);
            if (!articolo.DB_Load() || articolo.Get_ID_CATEGORIA().isEmpty())
                return;
            domain_rows::ReadRows<CCategoriaScontoCompletoSet>(GetDatabase(), QStringLiteral("CATEGORIA_ID = ?"),
                                                               {articolo.Get_ID_CATEGORIA()}, QStringLiteral("SCONTO_ID"),
                                                               false, aggiungi);
        }
        QAction* chosen = ApriMenu(menu, m_btnFasciaSconto);
        if (!chosen)
            return;
        const QString scelto = chosen->data().toString();
        CDomainFasciaSconto fascia(GetDatabase());
        // The entry for no band has an empty id, so nothing is read and the empty band is
        // assigned, which removes the discount conditions from the line.
        if (!scelto.isEmpty())
            domain_rows::ReadRows<CScontoSet>(GetDatabase(), QStringLiteral("ID = ?"), {scelto}, {}, true,
                                              [&fascia](CScontoSet& rs) { fascia.FromRecordset(rs); });
        m_infoScontiVoce = fascia;
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return;
    }
    AggiornaEditFascia();
    // The last argument keeps the look-up from putting the partner's band back over the one just
    // chosen.
    ChangeVocedocCodiceArticolo(true, false, false);
}
