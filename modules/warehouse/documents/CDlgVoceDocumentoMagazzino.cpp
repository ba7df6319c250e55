/*
 * Adds cost, margins and the lot to the document line editor. Net cost, official list price and
 * markup come with the article; from them CalcolaMargine derives the margin on the list price and
 * CalcolaMargineApplicato the one on the price really charged. The second also works backwards:
 * typing a margin derives the price. The calculations change fields and MostraEconomia copies
 * these to the edits, so it runs after them. The lot is held as one text code, typed or picked
 * from a menu, checked against the article before the line is accepted and split into year and
 * number for the domain object.
 */
#include "warehouse/documents/CDlgVoceDocumentoMagazzino.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "data/core/CConfigReader.h"
#include "platform/CDatabase.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/CSqlStatement.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "partners/partners/PartnerFormUi.h"
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainLotto.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include "data/warehouse/DomainRounding.h"
#include "warehouse/combos/CBeanComboIva.h"
#include "warehouse/documents/CProcessRicercaArticoloMagazzino.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

IMPLEMENT_DYNAMIC(CDlgVoceDocumentoMagazzino, CDlgVoceDocumentoAgente)

namespace warehouse_line_editor {

const Decimal kCentoMagazzino(100);

// The windows that create and choose a lot, held as callbacks so that this editor does not depend
// on them. Either may be empty, and OnBnClickedVocedocLottoSel tests for that before calling.
struct FinestreLotto {
    CDlgVoceDocumentoMagazzino::CreaLotto crea;
    CDlgVoceDocumentoMagazzino::ScegliLotto scegli;
};

FinestreLotto& finestreLotto() {
    // A function-local static is built at the first call and then shared by every editor in the
    // process.
    static FinestreLotto finestre;
    return finestre;
}

// Null or unreadable quantities count as 0, so the stock of a lot can still be worked out when one
// of its two totals is missing.
Decimal decimaleLotto(const QVariant& v) {
    Decimal d(0);
    if (v.isNull() || !d.FromString(v.toString().trimmed(), LOCALE_INVARIANT))
        return Decimal(0);
    return d;
}

} // namespace warehouse_line_editor

using namespace warehouse_line_editor;

// Replaces both callbacks at once, for editors already open too. Passing an empty one makes its
// menu command answer with the "not available" message.
void CDlgVoceDocumentoMagazzino::SetFinestreLotto(CreaLotto crea, ScegliLotto scegli) {
    finestreLotto().crea = std::move(crea);
    finestreLotto().scegli = std::move(scegli);
}

CDlgVoceDocumentoMagazzino::CDlgVoceDocumentoMagazzino(QWidget* parent, CDatabase* database)
    : CDlgVoceDocumentoMagazzino(IDD, parent, database) {}

CDlgVoceDocumentoMagazzino::CDlgVoceDocumentoMagazzino(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDlgVoceDocumentoMagazzino(nIDTemplate, parent, database, CConfigReader::CReadOnce()) {}

// The constructor the others end in. It finishes before the body of a derived constructor starts,
// so CDlgVoceDocumentoMagaFrutta can replace values set by InitMagazzino.
CDlgVoceDocumentoMagazzino::CDlgVoceDocumentoMagazzino(UINT nIDTemplate, QWidget* parent, CDatabase* database,
                                                       const CConfigReader::CReadOnce& scope)
    : CDlgVoceDocumentoAgente(nIDTemplate, parent, database, scope) {
    CostruisciControlliMagazzino();
    InitMagazzino(database);
}

CDlgVoceDocumentoMagazzino::~CDlgVoceDocumentoMagazzino() = default;

void CDlgVoceDocumentoMagazzino::CostruisciControlliMagazzino() {
    // Gives the control its id and returns it with its own type, so creation, id and assignment
    // fit in one statement.
    auto conId = [](auto* w, int id) {
        CDialogItem::SetID(w, id);
        return w;
    };
    m_editMargineApplicato = conId(new CDecimalPercentageEdit(this), IDC_VOCEDOC_MARGINE_APPLICATO);
    m_editMargine = conId(new CDecimalPercentageEdit(this), IDC_VOCEDOC_MARGINE);
    m_editCostoNetto = conId(new CDecimalCurrencyEdit(this), IDC_VOCEDOC_COSTO_NETTO);
    m_editRicarico = conId(new CDecimalPercentageEdit(this), IDC_VOCEDOC_RICARICO);
    m_editPrezzoListinoUfficiale = conId(new CDecimalCurrencyEdit(this), IDC_VOCEDOC_PREZZO_LISTINO_UFFICIALE);
    // These four show figures taken from the article or computed, and stay locked. The applied
    // margin is left out because EnableDisableMargineApplicato opens it when a price can be
    // derived from it.
    for (QWidget* w : std::initializer_list<QWidget*>{m_editMargine, m_editCostoNetto, m_editRicarico,
                                                      m_editPrezzoListinoUfficiale})
        Apri(w, false);
    m_editLotto = conId(new QLineEdit(this), IDC_VOCEDOC_LOTTO);
    // 13 characters is also the length LottoValido demands of a code.
    m_editLotto->setMaxLength(13);
    m_lblLotto = conId(new QLabel(QStringLiteral("Lotto"), this), IDC_VOCEDOC_LBL_LOTTO);
    m_btnLottoSel = conId(PartnerFormUi::NewSmallButton(QStringLiteral("..."), this), IDC_VOCEDOC_LOTTO_SEL);
    // The lot controls stay hidden until OnEventPreLoad shows them.
    for (QWidget* w : std::initializer_list<QWidget*>{m_editLotto, m_lblLotto, m_btnLottoSel})
        w->hide();

    auto* grid = new QGridLayout;
    auto coppia = [&](int riga, int colonna, const char* testo, QWidget* campo) {
        grid->addWidget(new QLabel(QString::fromUtf8(testo), this), riga, colonna);
        grid->addWidget(campo, riga, colonna + 1);
    };
    coppia(0, 0, "Costo netto", m_editCostoNetto);
    coppia(0, 2, "Prezzo list. uff.", m_editPrezzoListinoUfficiale);
    coppia(1, 0, "Ricarico", m_editRicarico);
    coppia(1, 2, "Margine", m_editMargine);
    coppia(2, 0, "Marg app", m_editMargineApplicato);
    grid->addWidget(m_lblLotto, 2, 2);
    auto* lotto = new QHBoxLayout;
    lotto->setContentsMargins(0, 0, 0, 0);
    lotto->addWidget(m_editLotto, 1);
    lotto->addWidget(m_btnLottoSel);
    grid->addLayout(lotto, 2, 3);
    AggiungiGriglia(grid);

    // Changes signalled while Impostando() holds are skipped; otherwise a margin written by the
    // program could be taken for a typed one and alter the price.
    connect(m_editMargineApplicato, &CDecimalNumEdit::changed, this,
            CExceptionReport::Guarded(this, [this] {
                if (!Impostando())
                    OnEnChangeVocedocMargineApplicato();
            }));
    // textEdited is emitted for typing and not for setText, so code that writes the edit must set
    // m_strCodiceLotto itself.
    connect(m_editLotto, &QLineEdit::textEdited, this, [this](const QString& t) { m_strCodiceLotto = t; });
    connect(m_btnLottoSel, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnBnClickedVocedocLottoSel(); }));
}

void CDlgVoceDocumentoMagazzino::InitMagazzino(CDatabase* database) {
    m_lIdModulo = 4;
    // Read from the configuration at construction and at each Init. Zero makes OnEventPreLoad hide
    // and lock the commission field.
    m_lProvvigione = CConfigReader::ToInt(CConfigReader::GetParams(database, {QStringLiteral("magazzino/provvigione")})
                                              .value(QStringLiteral("magazzino/provvigione")));
    m_strCodiceLotto.clear();
}

void CDlgVoceDocumentoMagazzino::Init(CDatabase* database) {
    CDlgVoceDocumentoAgente::Init(database);
    InitMagazzino(database);
}

bool CDlgVoceDocumentoMagazzino::OnEventPreLoad() {
    // One decimal more than the discounts, matching the rounding in CalcolaMargine and
    // CalcolaMargineApplicato.
    m_editMargine->Init(Decimal(0), m_nPrecisioneSconti + 1, true);
    m_editMargineApplicato->Init(Decimal(0), m_nPrecisioneSconti + 1, true);
    if (!CDlgVoceDocumentoAgente::OnEventPreLoad())
        return false;
    m_editProvvigione->setVisible(m_lProvvigione != 0);
    m_lblProvvigione->setVisible(m_lProvvigione != 0);
    if (m_lProvvigione == 0)
        Apri(m_editProvvigione, false);
    m_editCostoNetto->Init(Decimal(0), m_nPrecisionePrezzi, false);
    m_editPrezzoListinoUfficiale->Init(Decimal(0), m_nPrecisionePrezzi, false);
    m_editRicarico->Init(Decimal(0), m_nPrecisionePrezzi, true);
    for (QWidget* w : std::initializer_list<QWidget*>{m_editLotto, m_lblLotto, m_btnLottoSel})
        w->show();
    return true;
}

bool CDlgVoceDocumentoMagazzino::OnEventLoad() {
    if (!CDlgVoceDocumentoAgente::OnEventLoad())
        return false;
    // The agent's load looked the article of a modified line up again.
    if (GetOperation() != eOperationInsert && GetOperation() != eOperationNew && TipoRiga() == 'A' && m_ricerca &&
        m_ricerca->m_pArticolo && m_ricerca->m_pArticolo->IsValid() &&
        m_ricerca->m_pArticolo->Get_ID() == m_strCodiceArticolo.trimmed()) {
        m_costoNetto = m_ricerca->m_pArticolo->Get_PREZZO_ACQ_PZ_EURO();
        m_prezzoListinoUfficiale = m_ricerca->m_pArticolo->Get_PREZZO_PZ_EURO();
        m_ricarico = m_ricerca->m_pArticolo->Get_RICARICO();
    }
    // Rounding comes before the margins, so that these are computed from the same cost and list
    // price that are shown.
    m_costoNetto = Rounded(m_costoNetto, m_nPrecisionePrezzi);
    m_prezzoListinoUfficiale = Rounded(m_prezzoListinoUfficiale, m_nPrecisionePrezzi);
    m_ricarico = Rounded(m_ricarico, m_nPrecisionePrezzi + 1);
    CalcolaMargine();
    CalcolaMargineApplicato();
    MostraEconomia();
    m_editLotto->setText(m_strCodiceLotto);
    return true;
}

bool CDlgVoceDocumentoMagazzino::OnEventPostLoad() {
    if (!CDlgVoceDocumentoAgente::OnEventPostLoad())
        return false;
    // The cost is known by now, and it decides whether the margin can be typed.
    EnableDisableMargineApplicato();
    return true;
}

void CDlgVoceDocumentoMagazzino::DoDataExchange(CDataExchange* pDX) {
    CDlgVoceDocumentoAgente::DoDataExchange(pDX);
    // Saving trims the typed code. In the other direction the edit is written just when it
    // differs, because setText would move the cursor to the end.
    if (pDX->m_bSaveAndValidate)
        m_strCodiceLotto = m_editLotto->text().trimmed();
    else if (m_editLotto->text() != m_strCodiceLotto)
        m_editLotto->setText(m_strCodiceLotto);
}

void CDlgVoceDocumentoMagazzino::MostraEconomia() {
    Mostra(m_editCostoNetto, m_costoNetto);
    Mostra(m_editPrezzoListinoUfficiale, m_prezzoListinoUfficiale);
    Mostra(m_editRicarico, m_ricarico);
    Mostra(m_editMargine, m_margine);
    Mostra(m_editMargineApplicato, m_margineApplicato);
}

// The margins and the state of their edit depend on the article, so they are worked out again once
// the base has dealt with the new code.
void CDlgVoceDocumentoMagazzino::ChangeVocedocCodiceArticolo(bool forza, bool eanDato, bool aggiornaFascia) {
    CDlgVoceDocumentoAgente::ChangeVocedocCodiceArticolo(forza, eanDato, aggiornaFascia);
    CalcolaMargine();
    CalcolaMargineApplicato();
    MostraEconomia();
    EnableDisableMargineApplicato();
}

// The margin is a share of the list price, not of the cost: list 10 and cost 7 give (10 - 7) * 100
// / 10 = 30. Without a positive list price it is 0, which also avoids the division by zero.
void CDlgVoceDocumentoMagazzino::CalcolaMargine() {
    m_margine = Decimal(0);
    if (m_prezzoListinoUfficiale > Decimal(0))
        m_margine = (m_prezzoListinoUfficiale - m_costoNetto) * kCentoMagazzino / m_prezzoListinoUfficiale;
    m_margine = Rounded(m_margine, m_nPrecisioneSconti + 1);
}

void CDlgVoceDocumentoMagazzino::CalcolaMargineApplicato() {
    const Decimal p = m_prezzo / Coefficiente(m_coefficienteUm) * m_fattoreSconto;
    const Decimal pagata = m_quantita - m_quantitaOmaggio;
    const Decimal caricata = pagata + m_quantitaOmaggioPagata;
    m_margineApplicato = Decimal(0);
    // With no price or no charged quantity there is no revenue to divide by, and the margin stays
    // 0.
    if (p > Decimal(0) && pagata > Decimal(0)) {
        const Decimal ricavo = p * pagata;
        const Decimal costo = m_costoNetto * caricata;
        m_margineApplicato = (ricavo - costo) * kCentoMagazzino / ricavo;
    }
    m_margineApplicato = Rounded(m_margineApplicato, m_nPrecisioneSconti + 1);
}

// The applied margin depends on price, discounts and quantities, so it is renewed together with
// the totals.
void CDlgVoceDocumentoMagazzino::CalcolaTotali() {
    CDlgVoceDocumentoAgente::CalcolaTotali();
    CalcolaMargineApplicato();
    if (m_editMargineApplicato)
        Mostra(m_editMargineApplicato, m_margineApplicato);
}

// Derives the price from a typed margin, the reverse of CalcolaMargineApplicato for a single unit.
// A refused text changes nothing, and a margin that cannot be used is put back to the last valid
// one after the message.
void CDlgVoceDocumentoMagazzino::OnEnChangeVocedocMargineApplicato() {
    if (!m_editMargineApplicato->Refusal().isEmpty())
        return;
    const Decimal m = m_editMargineApplicato->Get_Number();
    // 100 itself is excluded because the formula below divides by 100 minus the margin.
    if (m < Decimal(0) || m >= kCentoMagazzino) {
        ::AfxMessageBox(QStringLiteral("Margine non valido!"), MB_ICONEXCLAMATION);
        Mostra(m_editMargineApplicato, m_margineApplicato);
        return;
    }
    // A discount of 100% leaves no price to derive the margin from.
    if (m_costoNetto > Decimal(0) && m_fattoreSconto.IsZero()) {
        ::AfxMessageBox(QString::fromUtf8("Impossibile calcolare il prezzo dal margine: lo sconto applicato è del 100%."),
                        MB_ICONEXCLAMATION);
        Mostra(m_editMargineApplicato, m_margineApplicato);
        return;
    }
    m_margineApplicato = m;
    // Without a cost there is no price to derive (the edit is then read-only).
    if (m_costoNetto <= Decimal(0))
        return;
    // The factor 1 + m / (100 - m) equals 100 / (100 - m). With cost 6, coefficient 1 and margin
    // 25 the discounted price is 6 * (1 + 25 / 75) = 8; dividing by a discount factor of 0.8 gives
    // a price of 10 before discounts. Back again, (8 - 6) * 100 / 8 is 25.
    Decimal prezzo = m_costoNetto * Coefficiente(m_coefficienteUm) * (Decimal(1) + m / (kCentoMagazzino - m));
    m_prezzo = Rounded(prezzo / m_fattoreSconto, m_nPrecisionePrezzi);
    Mostra(m_editPrezzo, m_prezzo);
    m_aliquota = m_beanIva->GetAliquota();
    // The price with tax follows the new price: 10 at a rate of 22 becomes 12.20.
    m_prezzoIvato = Rounded(m_prezzo * (Decimal(1) + m_aliquota / kCentoMagazzino), m_nPrecisionePrezzi);
    Mostra(m_editPrezzoIvato, m_prezzoIvato);
    // Calls the totals of CDlgVoceDocumentoFatturazione directly. The override in this class would
    // recompute the margin from the rounded price and overwrite what the user is typing.
    CDlgVoceDocumentoFatturazione::CalcolaTotali();
    if (m_prezzo.IsZero())
        EnableSconti(false);
    else
        EnableSconti(Modificabile());
}

// Without a cost no price follows from a margin, so the edit opens just for modifiable article
// rows with a positive cost.
void CDlgVoceDocumentoMagazzino::EnableDisableMargineApplicato() {
    Apri(m_editMargineApplicato, Modificabile() && TipoRiga() == 'A' && m_costoNetto > Decimal(0));
}

// The base sets the controls for the row type first; the margin and lot controls are then decided
// here, with the lot open on modifiable 'A' rows.
void CDlgVoceDocumentoMagazzino::AbilitaControlliTipoRiga(char tipo) {
    CDlgVoceDocumentoAgente::AbilitaControlliTipoRiga(tipo);
    EnableDisableMargineApplicato();
    const bool lotto = tipo == 'A' && Modificabile();
    Apri(m_editLotto, lotto);
    Apri(m_btnLottoSel, lotto);
}

void CDlgVoceDocumentoMagazzino::InizializzaControlliTipoRiga(char tipo) {
    CDlgVoceDocumentoAgente::InizializzaControlliTipoRiga(tipo);
    // Changing to a 'B' row drops the lot from both the field and the edit, since clear() does not
    // emit textEdited.
    if (tipo == 'B') {
        m_strCodiceLotto.clear();
        m_editLotto->clear();
    }
}

// The domain object keeps the lot as year and number, so the code is split here;
// FromDomainToDialog joins the two again.
void CDlgVoceDocumentoMagazzino::FromDialogToDomain(CDomainVoceDocumento& voce) {
    CDlgVoceDocumentoAgente::FromDialogToDomain(voce);
    const QString codice = m_strCodiceLotto.trimmed();
    if (!codice.isEmpty()) {
        voce.Set_LOTTO_ANNO(CDomainLotto::GetAnnoFromCodice(codice));
        voce.Set_LOTTO_NUMERO(CDomainLotto::GetNumeroFromCodice(codice));
    }
}

void CDlgVoceDocumentoMagazzino::FromDomainToDialog(const CDomainVoceDocumento& voce) {
    CDlgVoceDocumentoAgente::FromDomainToDialog(voce);
    m_strCodiceLotto.clear();
    // Year and number must both be at least 1 to name a lot; otherwise the code stays empty.
    if (voce.Get_LOTTO_ANNO() >= 1 && voce.Get_LOTTO_NUMERO() >= 1)
        m_strCodiceLotto = CDomainLotto::GetCodiceLotto(voce.Get_LOTTO_ANNO(), voce.Get_LOTTO_NUMERO());
}

// The code is decoded and built again, and must come out identical, so a text that merely contains
// a readable year and number is refused before the query. The lot must also belong to the article
// of the line. A database error is shown and counts as not valid.
bool CDlgVoceDocumentoMagazzino::LottoValido(const QString& codice) {
    const long anno = CDomainLotto::GetAnnoFromCodice(codice);
    const long numero = CDomainLotto::GetNumeroFromCodice(codice);
    if (codice.size() != 13 || CDomainLotto::GetCodiceLotto(anno, numero) != codice)
        return false;
    try {
        return CSqlStatement::Scalar(
                   GetDatabase(), QStringLiteral("SELECT 1 FROM LOTTO WHERE ANNO = ? AND NUMERO = ? AND ID_ARTICOLO = ?"),
                   {qlonglong(anno), qlonglong(numero), m_strCodiceArticolo.trimmed()})
            .isValid();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
}

// Runs the base checks first, then those for article rows. Margins out of range and a missing lot
// can be confirmed by the user, with No as the default button; a lot that does not exist for the
// article blocks the line.
bool CDlgVoceDocumentoMagazzino::ControllaCampiInseriti() {
    if (!CDlgVoceDocumentoAgente::ControllaCampiInseriti())
        return false;
    if (TipoRiga() != 'A')
        return true;
    // Both ends are allowed, so 0 and 100 raise no question. Selling below cost does: cost 12
    // against a list price of 10 gives -20.
    auto fuori = [](const Decimal& d) { return d < Decimal(0) || d > kCentoMagazzino; };
    auto conferma = [](const char* testo) {
        return ::AfxMessageBox(QString::fromUtf8(testo), MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
    };
    if (fuori(m_margineApplicato) &&
        !conferma("ATTENZIONE!\n\nIl margine applicato non è compreso tra lo 0% il 100%.\nSicuri di voler continuare?"))
        return false;
    if (fuori(m_margine) &&
        !conferma("ATTENZIONE!\n\nIl margine non è compreso tra lo 0% il 100%.\nSicuri di voler continuare?"))
        return false;
    const QString lotto = m_strCodiceLotto.trimmed();
    if (!lotto.isEmpty() && !LottoValido(lotto)) {
        ::AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl lotto indicato non esiste per questo articolo."),
                        MB_ICONEXCLAMATION);
        m_editLotto->setFocus();
        return false;
    }
    // The lot question matters when the document's reason moves stock, in either direction, or
    // records the initial inventory.
    const bool muove = m_causale.Get_F_QUANTITA() == 1 || m_causale.Get_F_QUANTITA() == -1 ||
                       m_causale.Get_F_INVENTARIO_INIZIALE() == 1;
    // Asked just when lots are managed, none is given and stock moves. Refusing returns the user
    // to the lot button.
    if (m_lGestisciLotti != 0 && lotto.isEmpty() && muove &&
        ::AfxMessageBox(QString::fromUtf8("Il documento che si sta gestendo riguarda un movimento a quantità\n"
                                          "che modificherà le giacenze di magazzino.\n\n"
                                          "Attualmente non è stato specificato un lotto da movimentare.\n\n"
                                          "Si vuole procedere con l'operazione senza indicare il lotto?\n"),
                        MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
        m_btnLottoSel->setFocus();
        return false;
    }
    return true;
}

// Builds the menu of lots for the article now in the edit. Fixed commands carry an integer as data
// and lots carry a list, and the type of the data tells them apart after the choice.
void CDlgVoceDocumentoMagazzino::OnBnClickedVocedocLottoSel() {
    const QString articolo = m_editCodiceArticolo->text().trimmed();
    if (articolo.isEmpty()) {
        ::AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima un articolo"), MB_ICONEXCLAMATION);
        return;
    }
    QMenu menu(this);
    menu.addAction(QStringLiteral("Crea un nuovo lotto"))->setData(int(eCreaLotto));
    menu.addSeparator();
    // The counter also records whether a lot was added: if it still equals ePrimoLotto after the
    // loop, the line saying that there is none is shown.
    int comando = ePrimoLotto;
    try {
        // Lists the lots that still have stock, those loaded for more than was unloaded, in order
        // of year and number. If the query fails, the message is shown and the menu still opens
        // with its create and search commands.
        for (const QVariantList& q : CSqlStatement::Rows(
                 GetDatabase(),
                 QStringLiteral("SELECT ANNO, NUMERO, DATA_CREAZIONE, QUANTITA_CARICATA, QUANTITA_SCARICATA, "
                                "CODICE_FORNITORE FROM LOTTO_COMPLETO WHERE (ARTICOLO_ID = ?) AND "
                                "(QUANTITA_CARICATA > QUANTITA_SCARICATA) ORDER BY ANNO, NUMERO"),
                 {articolo})) {
            const long anno = q.value(0).toLongLong();
            const long numero = q.value(1).toLongLong();
            const QDateTime creato = q.value(2).toDateTime();
            // What is left of the lot: 50 loaded and 20 unloaded show 30, written in the system
            // locale for the reader.
            const Decimal giacenza = decimaleLotto(q.value(3)) - decimaleLotto(q.value(4));
            QString testo = CDomainLotto::GetCodiceLotto(anno, numero) + QStringLiteral(" - D: ") +
                            (creato.isValid() ? creato.toString(QStringLiteral("dd/MM/yyyy")) : QString()) +
                            QStringLiteral(" - G: ") + giacenza.ToString(LOCALE_SYSTEM);
            const QString fornitore = q.value(5).toString().trimmed();
            if (!fornitore.isEmpty())
                testo += QStringLiteral(" - Cod. For. ") + fornitore;
            QAction* voce = menu.addAction(testo);
            // Year and number sit at positions 1 and 2 of the list, where the code after the
            // choice reads them.
            voce->setData(QVariantList{comando++, qlonglong(anno), qlonglong(numero)});
        }
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    if (comando == ePrimoLotto)
        menu.addAction(QStringLiteral("Nessun lotto presente per questo articolo"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Cerca lotto..."))->setData(int(eCercaLotto));
    QAction* scelta = ApriMenu(menu, m_btnLottoSel);
    // Closing the menu without a choice keeps the present lot.
    if (!scelta)
        return;
    const QVariant dato = scelta->data();
    if (dato.typeId() == QMetaType::QVariantList) {
        const QVariantList lotto = dato.toList();
        m_strCodiceLotto = CDomainLotto::GetCodiceLotto(long(lotto.value(1).toLongLong()), long(lotto.value(2).toLongLong()));
    } else if (dato.toInt() == eCreaLotto) {
        if (!finestreLotto().crea) {
            ::AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
            return;
        }
        const QString codice = finestreLotto().crea(this, GetDatabase(), articolo, m_editDescrizione->text());
        // An empty code means that no lot was created, so the line keeps the one it had.
        if (codice.isEmpty())
            return;
        m_strCodiceLotto = codice;
    } else if (dato.toInt() == eCercaLotto) {
        if (!finestreLotto().scegli) {
            ::AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
            return;
        }
        long anno = -1;
        long numero = -1;
        // The window returns the chosen lot through the two pointers; on false they are not used
        // and the lot stays as it was.
        if (!finestreLotto().scegli(this, GetDatabase(), articolo, &anno, &numero))
            return;
        m_strCodiceLotto = CDomainLotto::GetCodiceLotto(anno, numero);
    }
    // The field is already set at this point, which is needed because setText does not emit
    // textEdited.
    m_editLotto->setText(m_strCodiceLotto);
}
