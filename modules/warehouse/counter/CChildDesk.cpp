/*
 * Runs the counter sale screen: it builds the fields, the list and the two panes, turns keys,
 * buttons and menu entries into commands, and keeps the lines of the running sale. Enter in the
 * code field passes through eventFilter to AggiungiArticolo, which loads the shared domain line,
 * writes it on row 0 of the list and lets CalcolaPromozione put a discount row above it. The
 * list's rows with their cell marks, the two promotion maps and m_eStato hold the sale between
 * commands, and Prepare starts the next one. Init has to come before OnEventPreLoad, which formats
 * the controls and opens the panes that Init made.
 */
#include "warehouse/counter/CChildDesk.h"

#include "warehouse/counter/CDlgPannelloBanco.h"
#include "warehouse/documents/CDlgListaDocumento.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoHeaderCtrl.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/ListColumnFit.h"
#include "controls/ListViewTypes.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "data/core/SettingsReadOnce.h"
#include "devices/CCustomerDisplayException.h"
#include "devices/CCustomerDisplayFactory.h"
#include "devices/ICustomerDisplay.h"
#include "devices/IStampanteFiscale.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "framework/application/CIconTable.h"
#include "framework/dialogs/CDorvoWindowSupport.h"
#include "framework/lists/ListColumns.h"
#include "framework/messages/CPPMSGBOXPARAMS.h"
#include "framework/messages/CPPMessageBox.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/CProgramStarter.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWindowFit.h"
#include "prodb/CPasswordHash.h"
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CDomainPrelievoBanco.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include "data/warehouse/DomainRounding.h"
#include "warehouse/CRicercaPromozioneSet.h"
#include "warehouse/articles/CDlgGiacenzeArticolo.h"
#include "warehouse/articles/IDlgListaArticoli.h"
#include "warehouse/counter/CChildClienteDesk.h"
#include "warehouse/counter/CChildPostazioneDesk.h"
#include "warehouse/counter/CCounterFiscalPrinter.h"
#include "warehouse/counter/CCounterSound.h"
#include "warehouse/counter/CDlgCodiceAmministratore.h"
#include "warehouse/counter/CDlgListaPrelievoBanco.h"
#include "warehouse/counter/CDlgPrelievoBanco.h"
#include "warehouse/counter/CounterSql.h"
#include "warehouse/counter/CounterWidgets.h"
#include "warehouse/counter/DeskCelle.h"
#include "warehouse/documents/CProcessGeneraVoceDocumentoDaArticolo.h"
#include "warehouse/documents/CProcessMagazzino.h"
#include "warehouse/pricing/CProcessRicercaPromozione.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace counter_desk {

// The number typed before "*" or "/": digits with "." or "," as the decimal separator.
bool leggiNumero(const QString& testo, bool negativi, Decimal& valore) {
    // Group 1 is the sign, group 2 the whole part, group 3 the decimals. A digit is required on
    // both sides of the separator, so ".5" and "5," are refused.
    static const QRegularExpression re(QStringLiteral("^(-?)(\\d+)(?:[.,](\\d+))?$"));
    const QRegularExpressionMatch m = re.match(testo.trimmed());
    // The minus sign is accepted for a quantity, where it means a return, and refused for a
    // discount.
    if (!m.hasMatch() || (!negativi && !m.captured(1).isEmpty()))
        return false;
    // Put together again with "." whatever separator was typed, so the result does not depend on
    // the system's locale: "-3,5" is parsed as "-3.5".
    QString invariante = m.captured(1) + m.captured(2);
    if (!m.captured(3).isEmpty())
        invariante += QLatin1Char('.') + m.captured(3);
    return valore.FromString(invariante, LOCALE_INVARIANT);
}

// A number in the system's locale with `decimali` decimals, trailing zeros dropped.
QString testoQuantita(const Decimal& valore, int decimali) {
    // Rounds first and trims afterwards: with 3 decimals 2.5 becomes "2,500" and then "2,5" where
    // the comma is the separator.
    QString t = valore.ToRoundedString(decimali, LOCALE_SYSTEM, false);
    const QChar sep = QLocale().decimalPoint().at(0);
    // Without a separator the final zeros belong to the whole number: 100 with no decimals must
    // stay "100".
    if (t.contains(sep)) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        // When the decimals were nothing but zeros the separator is left at the end: "3,000"
        // becomes "3," and then "3".
        if (t.endsWith(sep))
            t.chop(1);
    }
    return t;
}

// An entry field the cashier types in (the price of a sale on group while it waits) or one that
// only the keys fill (the quantity with "*", the discount with "/"): the latter looks read-only,
// in the window's colour, and never takes the focus from the code field.
void scrivibile(QLineEdit* campo, bool si) {
    CDorvoWindowSupport::SetEditReadOnly(campo, !si, si);
    campo->setFocusPolicy(si ? Qt::StrongFocus : Qt::NoFocus);
}

void registraAcceleratori() {
    // The table is kept under one id, so a second desk finds it registered and adds nothing.
    // OnEventPreLoad loads it by the same id, and the commands it sends come back through
    // OnCommand.
    if (CAcceleratorTable::Contains(CChildDesk::IDR_ACCELERATORI))
        return;
    CAcceleratorTable::Register(CChildDesk::IDR_ACCELERATORI,
                                {{QKeySequence(Qt::Key_F2), CChildDesk::ID_CANCELLA_RIGA},
                                 {QKeySequence(Qt::Key_F3), CChildDesk::ID_SELEZIONA_ARTICOLO},
                                 {QKeySequence(Qt::Key_F4), CChildDesk::ID_CHIUDI},
                                 {QKeySequence(Qt::Key_F5), CChildDesk::ID_ANNULLA},
                                 {QKeySequence(Qt::Key_F6), CChildDesk::ID_COMANDI},
                                 {QKeySequence(Qt::Key_F7), CChildDesk::ID_EMETTI_FATTURA},
                                 {QKeySequence(Qt::Key_F8), CChildDesk::ID_GESTIONE_SCONTRINI},
                                 {QKeySequence(Qt::Key_F9), CChildDesk::ID_INTERROGA_GIACENZE},
                                 {QKeySequence(Qt::Key_F10), CChildDesk::ID_RAPPORTO_GIORNALIERO},
                                 {QKeySequence(Qt::Key_F11), CChildDesk::ID_CHIUSURA_GIORNALIERA},
                                 {QKeySequence(Qt::Key_F12), CChildDesk::ID_SCREEN_KEYBOARD}});
}

void sfondo(QWidget* w, const QColor& c) {
    // Base is the palette role that edit fields paint their background with; the other colours of
    // the widget stay as they were.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

// A control of the screen with its id.
template <class T> T* crea(QWidget* parent, int id) {
    // The parent owns the control, as usual in Qt, so the pointers kept by the desk are not to be
    // deleted.
    auto* w = new T(parent);
    CDialogItem::SetID(w, id);
    return w;
}

// The keys the counter screens and their panes read while they open.
const QStringList& chiaviApertura() {
    // Built once, at the first call, and shared by the desks that open later. It holds the names
    // of the keys and no values: these are read by CImpostazioniApertura at each opening.
    static const QStringList chiavi = [] {
        QStringList c;
        for (const char* k :
             {"default/banco/abilitacodiceamministratore", "default/banco/codiceamministratore",
              "default/banco/precisione/prezzi", "precisione/prezzi", "precisione/quantita", "precisione/totali",
              "precisione/sconti", "default/documento/iva", "default/banco/menutipopagamento",
              "default/banco/scontrinononfiscale", "default/ristorazione/serverstampa",
              "default/banco/scontrinogenerico", "default/banco/selezione_cliente/seleziona_agente",
              "default/banco/selezione_cliente/disabilita_selezione_agente", "default/banco/quantitamodificabile",
              "default/banco/prezzomodificabile", "default/banco/scontomodificabile",
              "default/banco/codicieanbilanciaprezzo", "default/banco/codicieanbilanciaquantita",
              "default/banco/codicieanbilanciaprezzo/prefisso", "default/banco/codicieanbilanciaquantita/prefisso",
              "default/banco/graziearrivederci", "default/banco/verificadisponibilita", "default/banco/listino",
              "default/articolo/listinimultipli", "magazzino/fascesconto", "tabella/azienda/info1",
              "default/banco/datamodificabile", "default/banco/causale_predefinita", "default/sconti/numero",
              "magazzino/provvigione", "default/banco/gestionelotti", "default/ristorazione/coperto/tipo",
              "default/ristorazione/servizio/tipo", "default/ristorazione/coperto/descrizione",
              "default/ristorazione/servizio/descrizione"})
            c << QString::fromLatin1(k);
        return c;
    }();
    return chiavi;
}

// What one sale line brings to a promotion: its pieces and what each is worth.
struct PezziPromozione {
    // Zero or more. A return is not counted as negative pieces: RicalcolaPromozioneDopoReso takes
    // it off the pieces sold before, which may bring this down to 0, and contaPezzi then does
    // nothing.
    Decimal quantita;
    // The price of one piece without and with VAT, and its VAT rate as a percentage.
    Decimal prezzoNetto, prezzoIvato, aliquota;
    // The discount on a piece of the fixed-price and percentage promotions.
    Decimal scontoPezzoNetto, scontoPezzoIvato;
};

// Whether the promotion's discount grows piece by piece (else it is one per threshold reached).
bool scontoAPezzo(const CDomainPromozione& promo) {
    // For these two types contaPezzi multiplies a discount per piece by the pieces; for the others
    // it sets one amount each time the threshold is reached.
    return promo.Get_TIPO_PROMOZIONE() == CDomainPromozione::TIPO_PREZZO_FISSO ||
           promo.Get_TIPO_PROMOZIONE() == CDomainPromozione::TIPO_SCONTO_PERCENTUALE;
}

// Counts a line's pieces into the promotion's bookkeeping `info`; the discount of every threshold
// the pieces reach is added to the totals, what the pieces short of a threshold earn stays in `info`.
void contaPezzi(const CDomainPromozione& promo, CDomainInfoPromozione& info, const PezziPromozione& p,
                Decimal& totaleNetto, Decimal& totaleIvato) {
    // Each turn of the loop either stops short of the threshold or completes one and starts the
    // next. With a threshold of 3 and nothing counted yet, 7 pieces complete it twice (7 - 3 = 4,
    // 4 - 3 = 1) and the last piece leaves 2 still missing in info for the next line.
    const bool aPezzo = scontoAPezzo(promo);
    Decimal quantita = p.quantita;
    while (quantita > Decimal(0)) {
        // Strictly greater: when exactly the missing pieces arrive the threshold is reached and
        // the discount is due now. With 2 missing, a line of 2 goes on below and a line of 1 stops
        // here.
        if (CChildDesk::QuantitaResidua(info) > quantita) {
            CChildDesk::QuantitaResidua(info) -= quantita;
            // What these pieces earn waits in info until a later line completes the threshold. For
            // the other types there is nothing to keep but the count.
            if (aPezzo) {
                CChildDesk::ScontoNetto(info) += quantita * p.scontoPezzoNetto;
                CChildDesk::ScontoIvato(info) += quantita * p.scontoPezzoIvato;
            }
            return;
        }
        // Just the pieces that complete this threshold are counted in this turn; the rest of the
        // line is left in quantita for the next one.
        const Decimal residua = CChildDesk::QuantitaResidua(info);
        quantita -= residua;
        switch (promo.Get_TIPO_PROMOZIONE()) {
        case CDomainPromozione::TIPO_PREZZO_FISSO:
        case CDomainPromozione::TIPO_SCONTO_PERCENTUALE:
            // Added to what earlier lines left in info. With a threshold of 3 and 0.50 off each
            // piece, two pieces sold before hold 1.00 and the third brings it to 1.50.
            CChildDesk::ScontoNetto(info) += residua * p.scontoPezzoNetto;
            CChildDesk::ScontoIvato(info) += residua * p.scontoPezzoIvato;
            break;
        // Assigned and not added: the pieces given away take the price of the line that reaches
        // the threshold, even if earlier pieces cost something else. One piece given away at 4.00
        // with VAT makes a discount of 4.00.
        case CDomainPromozione::TIPO_M_X_N:
            // The pieces given away are worth what the sale charges for them: the price with VAT.
            CChildDesk::ScontoNetto(info) = promo.Get_QtaScontoMerce() * p.prezzoNetto;
            CChildDesk::ScontoIvato(info) = promo.Get_QtaScontoMerce() * p.prezzoIvato;
            break;
        // Here too the amount is set once per threshold, worked out on the price and VAT rate of
        // the line that reaches it.
        case CDomainPromozione::TIPO_SCONTO_EURO:
            // The amount with or without VAT, as the promotion says ("IVA INCLUSA" or "IVA ESCLUSA").
            CChildDesk::ScontoNetto(info) = promo.CalcolaImportoSconto(p.prezzoIvato, p.aliquota, false);
            CChildDesk::ScontoIvato(info) = promo.CalcolaImportoSconto(p.prezzoIvato, p.aliquota, true);
            break;
        default:
            break;
        }
        // The caller turns the two totals into a single discount row, so a line that reaches the
        // threshold several times still gets one row with the sum.
        totaleNetto += CChildDesk::ScontoNetto(info);
        totaleIvato += CChildDesk::ScontoIvato(info);
        // The count starts afresh before the loop goes on, so the pieces left over are measured
        // against a whole new threshold.
        CChildDesk::QuantitaResidua(info) = CChildDesk::QuantitaSoglia(info);
        CChildDesk::ScontoNetto(info) = Decimal(0);
        CChildDesk::ScontoIvato(info) = Decimal(0);
        // A threshold of 0 would never end: the promotion search refuses it, this guards it.
        if (CChildDesk::QuantitaSoglia(info) <= Decimal(0))
            return;
    }
}

} // namespace counter_desk

// A guard that lives as long as one step of the opening. The first one, in Init, has the listed
// keys read together; its destructor sets aside what was read, and the next one, in OnInitDialog,
// gives that back instead of asking for the keys again.
CChildDesk::CImpostazioniApertura::CImpostazioniApertura(CChildDesk& desk) : m_desk(desk) {
    CDatabase* db = m_desk.GetDatabase();
    if (m_desk.m_impostazioniApertura)
        settings_read_once::Give(db, *m_desk.m_impostazioniApertura);
    else
        CConfigReader::GetParams(db, counter_desk::chiaviApertura());
}

// Takes the settings back from the database object and keeps them on the desk for the next guard.
CChildDesk::CImpostazioniApertura::~CImpostazioniApertura() {
    try {
        m_desk.m_impostazioniApertura =
            std::make_unique<settings_read_once::Read>(settings_read_once::Take(m_desk.GetDatabase()));
    } catch (...) {
        // An exception leaving a destructor would end the program. Without kept settings the next
        // guard simply reads the keys again, so nothing but time is lost.
        m_desk.m_impostazioniApertura.reset();
    }
}

CChildDesk::CChildDesk(QWidget* parent, CDatabase* database) : CDorvoChildDialog(IDD, parent, database) {
    Init();
}

// For a screen derived from this one that brings its own dialog template. Init runs while just the
// base part exists, so overrides of virtual methods in the derived class are not in effect during
// it.
CChildDesk::CChildDesk(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(nIDTemplate, parent, database) {
    Init();
}

CChildDesk::~CChildDesk() {
    // Tearing the panes down moves the focus among the desk's fields: the desk, already being
    // destroyed (its panes go one by one), must not hear of it.
    for (QWidget* w : std::initializer_list<QWidget*>{m_editCodice, m_editPrezzo, m_editDescrizione})
        if (w)
            w->removeEventFilter(this);
    // The panes belong to the desk: taken off the tool windows before these go.
    for (QWidget* pannello : {static_cast<QWidget*>(m_pChildCliente.get()), static_cast<QWidget*>(m_pChildPostazione.get())})
        if (pannello && pannello->parentWidget() && pannello->window() != window())
            pannello->setParent(nullptr);
    // The windows go after the panes have been taken off them: a Qt window deletes its children,
    // and the panes are held by unique_ptr too, so a pane still inside would be deleted twice.
    m_dlgCliente.reset();
    m_dlgPostazione.reset();
    if (m_pCustomerDisplay) {
        try {
            if (m_pCustomerDisplay->IsOpen())
                m_pCustomerDisplay->Close();
        } catch (const std::exception&) {
            // Closing a display that failed: nothing more to do.
        }
        // Reached also when Close has thrown: the display gives up its own memory through Delete.
        m_pCustomerDisplay->Delete();
        m_pCustomerDisplay = nullptr;
    }
}

void CChildDesk::Init() {
    // Stays alive to the end of the method, so the two panes made below find their settings
    // already read as well.
    CImpostazioniApertura impostazioni(*this);
    CDatabase* db = GetDatabase();
    auto param = [db](const char* key) { return CConfigReader::GetParam(db, QString::fromLatin1(key)); };
    auto intero = [db](const char* key) {
        return CConfigReader::GetParamAsInt(db, QString::fromLatin1(key));
    };
    // Kept as a number and tested against 0: any other value makes the protected commands ask for
    // the administrator's code.
    m_nAbilitaCodiceAmministratore = intero("default/banco/abilitacodiceamministratore");
    m_strCodiceAmministratore = param("default/banco/codiceamministratore");
    m_nPrecisionePrezziBanco = intero("default/banco/precisione/prezzi");
    m_nPrecisionePrezzi = intero("precisione/prezzi");
    m_nPrecisioneQuantita = intero("precisione/quantita");
    m_strIdIvaDefault = param("default/documento/iva");
    m_nMenuTipoPagamento = intero("default/banco/menutipopagamento");
    m_nScontrinoNonFiscale = intero("default/banco/scontrinononfiscale");
    m_nServerStampa = intero("default/ristorazione/serverstampa");
    m_nScontrinoGenerico = intero("default/banco/scontrinogenerico");
    m_nSelezionaAgente = intero("default/banco/selezione_cliente/seleziona_agente");
    // Made without a parent: the desk becomes their parent in CreateChildCliente and
    // CreateChildPostazione, when the screen opens. They exist from here on because SetDatabase
    // and OnEventPreLoad use them without a check.
    m_pChildCliente = std::make_unique<CChildClienteDesk>(db, nullptr);
    m_pChildPostazione = std::make_unique<CChildPostazioneDesk>(db, nullptr);
    // One search object serves the whole life of the desk; CalcolaPromozione gives it the article
    // and the company before each run.
    m_pRicercaPromozione = std::make_unique<CProcessRicercaPromozione>(this, db, QString());
    // When a pane has finished with the keyboard it calls this back, so the next code typed or
    // scanned lands in the code field.
    m_pChildCliente->SetRitornoFocus([this] { SetFocusToCodice(); });
    m_pChildPostazione->SetRitornoFocus([this] { SetFocusToCodice(); });
    CreaControlli();
}

BOOL CChildDesk::OnInitDialog() {
    BOOL result = FALSE;
    {
        // In a block of its own so that the guard is gone before the line after it: its destructor
        // fills m_impostazioniApertura again.
        CImpostazioniApertura impostazioni(*this);
        result = CDorvoChildDialog::OnInitDialog();
    }
    // The opening is over: the settings set aside are dropped rather than kept for as long as the
    // desk lives. Inside the block above, the guard's destructor would have undone this.
    m_impostazioniApertura.reset();
    return result;
}

// Builds the controls and their layout and nothing that depends on the shop's settings:
// precisions, fonts, columns and colours come later, in OnEventPreLoad.
void CChildDesk::CreaControlli() {
    m_editCodice = counter_desk::crea<QLineEdit>(this, IDC_CODICE);
    m_editDescrizione = counter_desk::crea<QLineEdit>(this, IDC_DESCRIZIONE);
    m_editQuantita = counter_desk::crea<CDecimalNumEdit>(this, IDC_QUANTITA);
    m_editPrezzo = counter_desk::crea<CDecimalCurrencyEdit>(this, IDC_PREZZO);
    m_editSconto = counter_desk::crea<CDecimalPercentageEdit>(this, IDC_SCONTO);
    // No band of in-place commands over the titles: the list adds and deletes no row itself, and
    // F2 and F6 are the screen's "Cancella riga" and "Comandi". The settings of the counter say
    // which cells may change, so the list is always in edit mode.
    m_List = new CDorvoListEditableCtrl(false, false, false, true, false, true, true, this);
    CDialogItem::SetID(m_List, IDC_LISTA);
    m_editStato = counter_widgets::CampoSolaLettura(this, IDC_STATO);
    m_editPezzi = counter_desk::crea<CDecimalNumEdit>(this, IDC_PEZZI);
    m_editTotale = counter_desk::crea<CDecimalCurrencyEdit>(this, IDC_TOTALE);
    m_editScontoCassa = counter_desk::crea<CDecimalPercentageEdit>(this, IDC_SCONTO_CASSA);
    m_editTotalePagare = counter_desk::crea<CDecimalCurrencyEdit>(this, IDC_TOTALE_PAGARE);
    m_editPagato = counter_desk::crea<CDecimalCurrencyEdit>(this, IDC_PAGATO);
    m_editResto = counter_desk::crea<CDecimalCurrencyEdit>(this, IDC_RESTO);
    // The program writes the totals, the cashier does not. Without a focus policy neither Tab nor
    // a click can take the keyboard away from the code field.
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{m_editPezzi, m_editTotale, m_editScontoCassa,
                                                          m_editTotalePagare, m_editPagato, m_editResto}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    // The three entry fields start locked; the price is opened later by AggiungiArticolo, while a
    // group waits for its price.
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{m_editQuantita, m_editPrezzo, m_editSconto})
        counter_desk::scrivibile(e, false);
    m_btnVenditaSu = new QCheckBox(QStringLiteral("Vendita su Gruppo"), this);
    CDialogItem::SetID(m_btnVenditaSu, IDC_VENDITA_SU);
    // A click on the box leaves the code field active, and typing goes on where it was.
    m_btnVenditaSu->setFocusPolicy(Qt::NoFocus);
    m_logo = counter_desk::crea<QLabel>(this, IDC_LOGO);

    // The captions hold accented letters and are read as UTF-8.
    struct Campo {
        const char* caption;
        QWidget* w;
    };
    // The captions on a row, their fields on the next one; returns the next free column.
    auto incolonna = [this](QGridLayout* grid, int row, std::initializer_list<Campo> campi) {
        int c = 0;
        for (const Campo& campo : campi) {
            auto* caption = new QLabel(QString::fromUtf8(campo.caption), this);
            caption->setBuddy(campo.w);
            grid->addWidget(caption, row, c);
            grid->addWidget(campo.w, row + 1, c++);
        }
        // The number of fields placed, which the entry block uses as the width of the row below
        // it: five fields give a span of 5.
        return c;
    };
    auto* entry = new QGridLayout;
    const int c = incolonna(entry, 0, {{"Codice", m_editCodice},
                                    {"Descrizione", m_editDescrizione},
                                    {"Quantità", m_editQuantita},
                                    {"Prezzo", m_editPrezzo},
                                    {"Sconto", m_editSconto}});
    // Column 1 is the description: it takes the width the other fields do not need.
    entry->setColumnStretch(1, 1);
    // Under the fields: how the quantity is typed (in the code field, before the code) and the
    // sale on group, so that the fields' row keeps its width for the screens that add fields.
    auto* sotto = new QHBoxLayout;
    sotto->addWidget(new QLabel(QStringLiteral("Quantità: digitare 3* prima del codice"), this));
    sotto->addStretch(1);
    sotto->addWidget(m_btnVenditaSu);
    entry->addLayout(sotto, 2, 0, 1, c);

    // The totals on two rows, the amounts to pay below the sale's.
    auto* totali = new QGridLayout;
    incolonna(totali, 0, {{"STATO", m_editStato}, {"N° PEZZI", m_editPezzi}, {"TOTALE", m_editTotale},
                          {"SCONTO CASSA", m_editScontoCassa}});
    // From row 2 on, because the first call took row 0 for the captions and row 1 for the fields;
    // these fields land on row 3.
    incolonna(totali, 2, {{"TOTALE PAGARE", m_editTotalePagare}, {"PAGATO", m_editPagato}, {"RESTO", m_editResto}});
    for (int col = 0; col < 4; ++col)
        totali->setColumnStretch(col, 1);

    // The commands on two rows.
    auto* comandi = new QGridLayout;
    int posto = 0;
    const struct {
        const char* caption;
        UINT cmd;
    } pulsanti[] = {{"Cancella riga [F2]", ID_CANCELLA_RIGA},
                    {"Seleziona articolo [F3]", ID_SELEZIONA_ARTICOLO},
                    {"Chiudi vendita [F4]", ID_CHIUDI},
                    {"Annulla vendita [F5]", ID_ANNULLA},
                    {"Comandi [F6]", ID_COMANDI}};
    for (const auto& p : pulsanti) {
        QPushButton* b = counter_widgets::PulsanteSenzaFuoco(this, QString::fromUtf8(p.caption), int(p.cmd));
        // A copy for the lambda, which outlives both the loop and the local table.
        const UINT cmd = p.cmd;
        connect(b, &QPushButton::clicked, this, CExceptionReport::Guarded(this, [this, cmd] { ComandiProc(cmd); }));
        // Three buttons to a row: the fourth has posto 3 and goes to row 1, column 0.
        comandi->addWidget(b, posto / 3, posto % 3);
        ++posto;
        // Remembered because the menu of commands opens under this button and keeps it pressed
        // meanwhile.
        if (cmd == ID_COMANDI)
            m_btnComandi = b;
    }

    // The two frames just hold the places of the panes. The panes are put there when they are
    // created, or the frames are hidden by PreparaColonnaPannelli when the panes live in windows
    // of their own.
    auto* cliente = counter_desk::crea<QFrame>(this, IDC_CLIENTE);
    auto* postazione = counter_desk::crea<QFrame>(this, IDC_POSTAZIONE);
    auto* pannelli = m_pannelli = new QVBoxLayout;
    pannelli->addWidget(postazione);
    pannelli->addWidget(cliente);
    pannelli->addWidget(m_logo, 1);

    auto* sinistra = new QVBoxLayout;
    sinistra->addLayout(entry);
    sinistra->addWidget(m_List, 1);
    sinistra->addLayout(totali);
    sinistra->addLayout(comandi);
    auto* layout = new QHBoxLayout(this);
    // The spare width is shared 3 to 1 between the list with its fields and the panes.
    layout->addLayout(sinistra, 3);
    layout->addLayout(pannelli, 1);
    // Empty, and so without width, until PulsanteColonna puts a button in it.
    m_colonnaPulsanti = new QVBoxLayout;
    layout->addLayout(m_colonnaPulsanti);

    // In these fields eventFilter handles Enter, and in the code field also "*" and "/". The
    // destructor removes the filter from the same three; the list's viewport gets it later, in
    // OnEventPreLoad.
    for (QWidget* w : std::initializer_list<QWidget*>{m_editCodice, m_editPrezzo, m_editDescrizione})
        w->installEventFilter(this);
    connect(m_btnVenditaSu, &QCheckBox::toggled, this, CExceptionReport::Guarded(this, [this] { OnBnClickedDeskVenditaSu(); }));
}

// Each pane keeps a database of its own, so a change has to be passed on or they would go on
// working with the previous one.
void CChildDesk::SetDatabase(CDatabase* database) {
    CDorvoChildDialog::SetDatabase(database);
    m_pChildCliente->SetDatabase(database);
    m_pChildPostazione->SetDatabase(database);
}

void CChildDesk::SetFocusToCodice() {
    // Put off to the next turn of the event loop, so that it comes after the focus changes still
    // pending from a click, a closing menu or a dialog. With the desk as context, the call is
    // dropped if the desk is gone by then.
    QTimer::singleShot(0, this, [this] {
        if (m_editCodice)
            m_editCodice->setFocus();
    });
}

void CChildDesk::ConfiguraResizableLayout() {
    // The list grows with the window; the totals keep their size (the layout places them).
}

int CChildDesk::LarghezzaColonna(const QString& titolo, int larghezza) const {
    // A width of zero or less is not a measure to enlarge and goes through unchanged.
    if (larghezza <= 0)
        return larghezza;
    // A column is never narrower than its title: a width of 60 under a title that needs 75 becomes
    // 75.
    return std::max(larghezza, list_column_fit::TitleWidth(*m_List, titolo, m_fontNormal));
}

void CChildDesk::InserisciTabellaColonne(std::span<const SColonnaDesk> colonne, int descrizione) {
    using T = CDorvoListColumnInfo;
    // The index of the description and the widths are kept because ColonneDaAdattare needs them at
    // each new fit. Positions in m_larghezzeColonne are the list's column numbers, so the table
    // has to go in before a screen adds columns of its own.
    m_colonnaDescrizione = descrizione;
    m_larghezzeColonne.assign(colonne.size(), 0);
    for (int c = 0; c < int(colonne.size()); ++c) {
        const SColonnaDesk& d = colonne[c];
        // A hidden column shows no title, so its nominal width is kept as it is.
        const int larghezza = d.visibile ? LarghezzaColonna(QString::fromUtf8(d.titolo), d.larghezza) : d.larghezza;
        m_larghezzeColonne[c] = larghezza;
        ListColumns::Insert(*m_List, c,
                            {d.titolo, d.formato, larghezza, d.tipo, false, d.modificabile ? T::eEditText : T::eEditNone,
                             d.visibile});
    }
}

int CChildDesk::LarghezzaTitolo(int colonna) const {
    return list_column_fit::ColumnTitleWidth(*m_List, colonna, m_fontNormal);
}

// Measured as kCaratteriDescrizione times the letter x, plus the room a cell keeps around its
// text.
int CChildDesk::LarghezzaNomeArticolo() const {
    // In the list's own font, which it may not have been given yet.
    return QFontMetrics(m_fontNormal).horizontalAdvance(QString(kCaratteriDescrizione, QLatin1Char('x'))) +
           CWindowFit::kCellTextRoom;
}

list_column_fit::Columns CChildDesk::ColonneDaAdattare(bool nomiVenduti) const {
    // The description wants room for a common article's name, and for the longest one sold.
    int nome = LarghezzaNomeArticolo();
    // A column a screen shows besides its own (the restaurant's "Dividi") takes its room from the
    // name's: the list asks for no more width than the screen laid out for it, or it would lie
    // under the panes beside it.
    if (!nomiVenduti && m_List) {
        // Columns past the end of the table are the ones added by a screen. With 300 for the name
        // and a visible extra column of 80, the name asks for 220; hidden ones take nothing away.
        for (int c = int(m_larghezzeColonne.size()); c < m_List->GetColumnCount(); ++c)
            if (m_List->GetColumnVisible(c))
                nome -= std::max(0, m_List->GetColumnWidth(c));
        // Wide extra columns could take more than the name has, and a negative width would make no
        // sense to the fit.
        nome = std::max(nome, 0);
    }
    // A negative index means there is no description column to read the names from.
    if (nomiVenduti && m_List && m_colonnaDescrizione >= 0) {
        const QFontMetrics misura(m_fontNormal);
        // The widest description in the list wins, but the result does not go below the common
        // name's width it started from.
        for (int row = 0; row < m_List->GetItemCount(); ++row)
            nome = std::max(nome, misura.horizontalAdvance(m_List->GetItemText(row, m_colonnaDescrizione)) +
                                      CWindowFit::kCellTextRoom);
    }
    return {m_larghezzeColonne, m_colonnaDescrizione, nome, m_fontNormal};
}

// Called when the list's viewport changes size and by MostraTotali when the rows have changed, so
// the widths follow both.
void CChildDesk::AdattaColonne() {
    if (m_List)
        list_column_fit::FitToWidth(*m_List, ColonneDaAdattare(true));
}

int CChildDesk::LarghezzaMinimaLista() const {
    // Laid out for a common article's name: a longer one takes room from the other columns only.
    return m_List ? list_column_fit::MinimumWidth(*m_List, ColonneDaAdattare(false)) : 0;
}

void CChildDesk::AdattaLarghezzaLista() {
    // The minimum comes first because it may widen the list; the columns are then fitted, and
    // fitted again by the resize event if the width changes later.
    if (m_List)
        m_List->setMinimumWidth(LarghezzaMinimaLista());
    AdattaColonne();
}

void CChildDesk::CreateFonts() {
    // The three fonts start from the widget's own and keep its family; sizes are in pixels. The
    // bold one is for the totals, the large one for the workstation pane, the normal one for the
    // list and for measuring its columns.
    m_fontBold = font();
    m_fontBold.setPixelSize(16);
    m_fontBold.setWeight(QFont::DemiBold);
    m_fontBold.setItalic(true);
    m_fontLarge = font();
    m_fontLarge.setPixelSize(18);
    m_fontLarge.setWeight(QFont::DemiBold);
    m_fontLarge.setItalic(true);
    m_fontNormal = font();
    m_fontNormal.setPixelSize(16);
    m_fontNormal.setWeight(QFont::Normal);
    m_fontNormal.setItalic(false);
}

void CChildDesk::CreateChildCliente() {
    // The operation is set before Create, so the pane already knows it while it opens.
    m_pChildCliente->SetOperation(eOperationInsert);
    m_pChildCliente->Create(CChildClienteDesk::IDD, this);
    // Two ways to show the same pane: inside a tool window opened by a button of the column, or in
    // place of the frame laid out by CreaControlli.
    if (PannelliInFinestre())
        m_dlgCliente = OspitaInFinestra(m_pChildCliente.get(), QStringLiteral("Informazioni sul cliente"));
    else
        AddChildDialogWithPlaceHolder(m_pChildCliente.get(), IDC_CLIENTE, false);
}

std::unique_ptr<CDlgPannelloBanco> CChildDesk::OspitaInFinestra(QWidget* pannello, const QString& titolo) {
    // The desk keeps the window, while the pane goes on belonging to its own unique_ptr. That is
    // why the destructor separates the two before either is destroyed.
    auto finestra = std::make_unique<CDlgPannelloBanco>(this, GetDatabase());
    finestra->setWindowTitle(titolo);
    finestra->Ospita(pannello);
    return finestra;
}

namespace {
// A tool window shown while its button is checked, hidden otherwise. It opens at its size (its
// title whole) beside the column of buttons, on its left, its top at the button's, or, with no
// room there, under the button, its right edge at the button's; its frame inside the screen's
// available area and off the column's buttons (under "POSTAZIONE" stands "CLIENTE").
void mostraStrumento(QWidget* finestra, QAbstractButton* pulsante) {
    // Windows and buttons exist just when the panes are shown in windows; otherwise there is
    // nothing to do.
    if (!finestra || !pulsante)
        return;
    if (!pulsante->isChecked()) {
        finestra->hide();
        return;
    }
    // Sized when it is about to appear. A window already on the screen keeps the size it has.
    if (!finestra->isVisible())
        CWindowFit::FitWindow(finestra);
    const QRect area = CWindowFit::AvailableArea(pulsante);
    const QMargins bordi = CWindowFit::FrameMargins(finestra);
    // Places are worked out for the whole frame, title bar included, since it is the frame that
    // must not cover the buttons or leave the screen.
    const QSize cornice = finestra->size().grownBy(bordi);
    const QRect tasto(pulsante->mapToGlobal(QPoint(0, 0)), pulsante->size());
    // On the left of the button: with the button at x 1800 and a frame 500 wide, the frame starts
    // at 1300.
    QPoint posto(tasto.left() - cornice.width(), tasto.top());
    // With no room on the left, it goes under the button, right edges together. QRect::right() is
    // the last pixel inside the rectangle, hence the + 1.
    if (posto.x() < area.left())
        posto = QPoint(tasto.right() + 1 - cornice.width(), tasto.bottom() + 1);
    // The std::max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow. A frame wider than the area thus starts at its left edge and runs over on the
    // right.
    posto.setX(std::clamp(posto.x(), area.left(), std::max(area.left(), area.right() + 1 - cornice.width())));
    posto.setY(std::clamp(posto.y(), area.top(), std::max(area.top(), area.bottom() + 1 - cornice.height())));
    // The client area inside the frame placed.
    finestra->setGeometry(QRect(posto + QPoint(bordi.left(), bordi.top()), finestra->size()));
    finestra->show();
    // It may already be visible behind another window.
    finestra->raise();
}
} // namespace

void CChildDesk::OnBnClickedDeskClienteMostra() {
    mostraStrumento(m_dlgCliente.get(), m_btnMostraCliente);
}

void CChildDesk::OnBnClickedDeskPostazioneMostra() {
    mostraStrumento(m_dlgPostazione.get(), m_btnMostraPostazione);
}

QPushButton* CChildDesk::PulsanteColonna(const char* testo, int id, bool interruttore) {
    auto* b = new QPushButton(QString::fromUtf8(testo), this);
    // Like the other buttons of the screen, it works by mouse or touch without taking the keyboard
    // from the code field.
    b->setFocusPolicy(Qt::NoFocus);
    // A checkable button holds the state of its window: mostraStrumento shows or hides the window
    // according to isChecked.
    b->setCheckable(interruttore);
    b->setMinimumHeight(45);
    CDialogItem::SetID(b, id);
    m_colonnaPulsanti->addWidget(b);
    return b;
}

void CChildDesk::PreparaColonnaPannelli() {
    m_btnMostraPostazione = PulsanteColonna("POSTAZIONE", IDC_MOSTRA_POSTAZIONE, true);
    m_btnMostraCliente = PulsanteColonna("CLIENTE", IDC_MOSTRA_CLIENTE, true);
    m_colonnaPulsanti->addStretch(1);
    // The panes' places give way to the list; the logo goes under the buttons.
    for (int id : {IDC_CLIENTE, IDC_POSTAZIONE})
        if (QWidget* posto = GetDlgItem(id))
            posto->hide();
    // A widget belongs to one layout at a time, so the logo leaves the panes' column before it
    // joins the column of buttons.
    m_pannelli->removeWidget(m_logo);
    m_colonnaPulsanti->addWidget(m_logo);
    // With the places hidden and the logo moved, the panes' column is empty: its share of the
    // spare width goes to the list.
    if (auto* principale = qobject_cast<QBoxLayout*>(layout()))
        principale->setStretchFactor(m_pannelli, 0);
    connect(m_btnMostraPostazione, &QPushButton::clicked, this, CExceptionReport::Guarded(this, [this] { OnBnClickedDeskPostazioneMostra(); }));
    connect(m_btnMostraCliente, &QPushButton::clicked, this, CExceptionReport::Guarded(this, [this] { OnBnClickedDeskClienteMostra(); }));
}

void CChildDesk::CreateChildPostazione() {
    // Font and module are given before Create, so they are already in place while the pane builds
    // and loads itself.
    m_pChildPostazione->setFont(m_fontLarge);
    m_pChildPostazione->SetIdModulo(m_nIdModulo);
    m_pChildPostazione->SetOperation(eOperationInsert);
    m_pChildPostazione->Create(CChildPostazioneDesk::IDD, this);
    if (PannelliInFinestre())
        m_dlgPostazione = OspitaInFinestra(m_pChildPostazione.get(), QStringLiteral("Postazione di vendita al banco"));
    else
        AddChildDialogWithPlaceHolder(m_pChildPostazione.get(), IDC_POSTAZIONE, false);
}

bool CChildDesk::OnEventPreLoad() {
    CDatabase* db = GetDatabase();
    // A setting is on just when its text is exactly "1"; any other text counts as off.
    auto acceso = [db](const char* key) {
        return CConfigReader::GetParam(db, QString::fromLatin1(key)) == "1";
    };
    ConfiguraResizableLayout();
    m_bQuantitaModificabile = acceso("default/banco/quantitamodificabile");
    m_bPrezzoModificabile = acceso("default/banco/prezzomodificabile");
    m_bScontoModificabile = acceso("default/banco/scontomodificabile");
    m_bEanBilanciaPrezzo = acceso("default/banco/codicieanbilanciaprezzo");
    m_bEanBilanciaQuantita = acceso("default/banco/codicieanbilanciaquantita");
    m_strPrefissoBilanciaPrezzo =
        CConfigReader::GetParam(db, QStringLiteral("default/banco/codicieanbilanciaprezzo/prefisso"));
    m_strPrefissoBilanciaQuantita =
        CConfigReader::GetParam(db, QStringLiteral("default/banco/codicieanbilanciaquantita/prefisso"));
    m_bGrazieArrivederci = acceso("default/banco/graziearrivederci");
    m_bVerificaDisponibilita = acceso("default/banco/verificadisponibilita");
    // The fonts first: the columns measure their titles in the list's.
    CreateFonts();
    {
        // The columns go in under a hidden header: a shown one measures all its sections again
        // for each column inserted, ordered or hidden.
        struct TestataNascosta {
            QHeaderView* testata;
            bool nascosta;
            // Puts the header back as it was, also when InserisciColonne throws.
            ~TestataNascosta() { testata->setHidden(nascosta); }
        } guardia{m_List->GetHeaderCtrl(), m_List->GetHeaderCtrl()->isHidden()};
        guardia.testata->hide();
        InserisciColonne();
    }
    // The list is never laid out narrower than a line's columns need.
    AdattaLarghezzaLista();
    // The columns take their widths once the list has its own, and again when it changes.
    m_List->viewport()->installEventFilter(this);
    // The totals and the discounts have precisions of their own, apart from those of quantities
    // and counter prices read in Init.
    const int totali = CConfigReader::GetParamAsInt(db, QStringLiteral("precisione/totali"));
    const int sconti = CConfigReader::GetParamAsInt(db, QStringLiteral("precisione/sconti"));
    const QChar euro(0x20AC);
    m_editQuantita->Init(Decimal(0), m_nPrecisioneQuantita, true);
    m_editPrezzo->Init(Decimal(0), m_nPrecisionePrezziBanco, true, euro);
    m_editSconto->Init(Decimal(0), sconti, false);
    m_editPezzi->Init(Decimal(0), m_nPrecisioneQuantita, false);
    for (CDecimalCurrencyEdit* e : {m_editTotale, m_editTotalePagare, m_editPagato, m_editResto})
        e->Init(Decimal(0), totali, false, euro);
    m_editScontoCassa->Init(Decimal(0), sconti, false);
    // The entry's amounts show whole, with room for the thousands.
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{m_editQuantita, m_editPrezzo, m_editSconto})
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(e->text() + QStringLiteral("0.000")) + 12);
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_editPagato, m_editPezzi, m_editScontoCassa, m_editStato,
                                         m_editTotale, m_editTotalePagare, m_editResto})
        w->setFont(m_fontBold);
    // The table is registered first, because the next call looks it up by its id.
    counter_desk::registraAcceleratori();
    LoadAcceleratorsA(IDR_ACCELERATORI);
    counter_desk::sfondo(m_editTotalePagare, QColor(247, 221, 179));
    for (QWidget* w : std::initializer_list<QWidget*>{m_editPagato, m_editPezzi, m_editScontoCassa})
        counter_desk::sfondo(w, Qt::white);
    counter_desk::sfondo(m_editResto, QColor(230, 247, 179));
    counter_desk::sfondo(m_editTotale, QColor(235, 231, 254));
    // One kind of cell that may change is enough to make the list editable; which cell really
    // opens is decided one by one in InizioModificaCella.
    const bool modificabile = m_bQuantitaModificabile || m_bPrezzoModificabile || m_bScontoModificabile;
    m_List->SetEditable(modificabile);
    m_List->SetAddable(false);
    m_List->SetDeletable(false);
    m_List->setFont(m_fontNormal);
    const QPixmap logo = CIconTable::GetPixmap(8022, 160, 80);
    if (!logo.isNull())
        m_logo->setPixmap(logo);
    // Before the panes are made: the buttons that open their windows are then ready and the places
    // in the layout are out of the way.
    if (PannelliInFinestre())
        PreparaColonnaPannelli();
    CreateChildCliente();
    CreateChildPostazione();
    // Last, because Prepare asks the workstation pane for its causale and its operator and resets
    // the customer pane, so both have to be open.
    Prepare(true);
    return true;
}

bool CChildDesk::OnEventPostLoad() {
    // A workstation without a customer display has an empty key here, and the whole step is passed
    // over.
    const QString chiave = m_pChildPostazione->GetCustomerDisplay();
    if (!chiave.isEmpty()) {
        try {
            m_pCustomerDisplay = CCustomerDisplayFactory::GetInterface(chiave);
            if (!m_pCustomerDisplay)
                AfxThrowCustomerDisplayException(
                    QStringLiteral("Allocazione interfaccia customer display fallita!"),
                    CCustomerDisplayException::NoSystemError);
            m_pCustomerDisplay->Open(m_pChildPostazione->GetCustomerDisplayParametri());
        } catch (const CCustomerDisplayException& e) {
            AfxMessageBox(e.GetErrorMessage(), MB_ICONERROR);
            // A display that cannot be made or opened does not stop the screen: the cashier is
            // told once, MostraSuCustomerDisplay then leaves it alone, and selling goes on.
            m_bDisplayGuasto = true;
        }
    }
    SetFocusToCodice();
    return true;
}

BOOL CChildDesk::OnCommand(UINT nID) {
    // These are the commands of the function keys F2 to F12. Other ids belong to the base dialog.
    switch (nID) {
    case ID_CANCELLA_RIGA:
    case ID_SELEZIONA_ARTICOLO:
    case ID_CHIUDI:
    case ID_ANNULLA:
    case ID_COMANDI:
    case ID_EMETTI_FATTURA:
    case ID_GESTIONE_SCONTRINI:
    case ID_INTERROGA_GIACENZE:
    case ID_RAPPORTO_GIORNALIERO:
    case ID_CHIUSURA_GIORNALIERA:
    case ID_SCREEN_KEYBOARD:
        ComandiProc(nID);
        return TRUE;
    default:
        return CDorvoChildDialog::OnCommand(nID);
    }
}

// The single point where keys, buttons and menu entries meet, so a command behaves the same
// however it is given.
void CChildDesk::ComandiProc(UINT id) {
    switch (id) {
    case ID_CANCELLA_RIGA:
        OnDeskCancellaRiga();
        break;
    case ID_SELEZIONA_ARTICOLO:
        OnDeskSelezionaArticolo();
        break;
    case ID_CHIUDI:
        OnDeskChiudi();
        break;
    case ID_ANNULLA:
        OnDeskAnnulla();
        break;
    case ID_COMANDI:
        OnBnClickedDeskComandi();
        break;
    case ID_EMETTI_FATTURA:
        OnDeskEmettiFattura();
        break;
    case ID_GESTIONE_SCONTRINI:
        OnDeskGestioneScontrini();
        break;
    case ID_INTERROGA_GIACENZE:
        OnBnClickedDeskInterrogaGiacenze();
        break;
    // Mind the two similar names: this method asks for the printed daily report, while
    // OnBnClickedDeskChiusuraGiornaliera, below, sends the closing to the fiscal printer.
    case ID_RAPPORTO_GIORNALIERO:
        OnDeskChiusuragiornaliera();
        break;
    case ID_CHIUSURA_GIORNALIERA:
        OnBnClickedDeskChiusuraGiornaliera();
        break;
    case ID_SCREEN_KEYBOARD:
        AvviaScreenKeyboard();
        break;
    case ID_ANNULLA_SCONTRINO:
        AnnullaScontrinoFiscale();
        break;
    case ID_NUOVO_PRELIEVO:
        AggiungiPrelievoCassa();
        break;
    case ID_GESTIONE_PRELIEVI:
        GestionePrelieviCassa();
        break;
    case ID_SOSPENDI_SCONTRINO:
        SospendiScontrino();
        break;
    case ID_RIPRENDI_SCONTRINO:
        RiprendiScontrino();
        break;
    case ID_RAPPORTO_ECR:
        StampaReportECR();
        break;
    case ID_SCONTRINI_DA_VERIFICARE:
        ScontriniDaVerificare();
        break;
    default:
        // The further reports come as a range of ids; RichiestaRapporto looks up the model of each
        // and ignores ids it has no model for.
        if (id >= ID_RAPPORTO_PRIMO && id <= ID_RAPPORTO_ULTIMO)
            RichiestaRapporto(id);
        break;
    }
}

QMenu* CChildDesk::CreaMenuComandi(QWidget* parent) {
    auto* menu = new QMenu(parent);
    auto voce = [](QMenu* m, const char* testo, UINT id) {
        // The id travels as the action's data and is read back by OnBnClickedDeskComandi, so an
        // entry needs no connection of its own.
        m->addAction(QString::fromUtf8(testo))->setData(id);
    };
    voce(menu, "Cancella riga [F2]", ID_CANCELLA_RIGA);
    voce(menu, "Seleziona articolo [F3]", ID_SELEZIONA_ARTICOLO);
    voce(menu, "Chiudi vendita [F4]", ID_CHIUDI);
    voce(menu, "Annulla vendita [F5]", ID_ANNULLA);
    voce(menu, "Nuovo prelievo cassa", ID_NUOVO_PRELIEVO);
    voce(menu, "Gestione prelievi cassa", ID_GESTIONE_PRELIEVI);
    menu->addSeparator();
    voce(menu, "Emetti fattura/nota di credito [F7]", ID_EMETTI_FATTURA);
    voce(menu, "Gestione documenti [F8]", ID_GESTIONE_SCONTRINI);
    voce(menu, "Interroga giacenze [F9]", ID_INTERROGA_GIACENZE);
    menu->addSeparator();
    voce(menu, "Rapporto giornaliero [F10]", ID_RAPPORTO_GIORNALIERO);
    QMenu* altri = menu->addMenu(QStringLiteral("Altri rapporti"));
    voce(altri, "Rapporto giornaliero venduto per categoria", 40004);
    voce(altri, "Rapporto periodico venduto per categoria", 40005);
    voce(altri, "Rapporto giornaliero venduto per categoria e articoli", 40006);
    voce(altri, "Rapporto periodico venduto per categoria e articoli", 40007);
    voce(altri, "Rapporto finanziario con avanzamento", 40008);
    // The fiscal items, by what the workstation's printer driver offers (made and deleted now).
    const QString chiave = m_pChildPostazione->GetStampanteFiscale();
    if (CCounterFiscalPrinter::HasFeature(GetDatabase(), chiave, IStampanteFiscale::eFeatureSendChiusura))
        voce(menu, "Chiusura giornaliera [F11]", ID_CHIUSURA_GIORNALIERA);
    if (CCounterFiscalPrinter::HasFeature(GetDatabase(), chiave, IStampanteFiscale::eFeatureFiscalCancel))
        voce(menu, "Annulla scontrino fiscale", ID_ANNULLA_SCONTRINO);
    if (CCounterFiscalPrinter::HasFeature(GetDatabase(), chiave, IStampanteFiscale::eFeaturePrintEcrReport))
        voce(menu, "Stampa rapporto ECR", ID_RAPPORTO_ECR);
    menu->addSeparator();
    voce(menu, "Sospendi scontrino", ID_SOSPENDI_SCONTRINO);
    voce(menu, "Riprendi scontrino", ID_RIPRENDI_SCONTRINO);
    voce(menu, "Scontrini da verificare", ID_SCONTRINI_DA_VERIFICARE);
    menu->addSeparator();
    voce(menu, "Chiudi menù", ID_CHIUDI_MENU);
    return menu;
}

void CChildDesk::OnBnClickedDeskComandi() {
    // Made for this one opening and deleted on return; it does not pile up among the desk's
    // children.
    std::unique_ptr<QMenu> menu(CreaMenuComandi(this));
    QAction* scelta = nullptr;
    if (m_btnComandi) {
        // exec waits until the menu closes, and meanwhile the button is drawn as pressed.
        m_btnComandi->setDown(true);
        scelta = menu->exec(m_btnComandi->mapToGlobal(QPoint(0, m_btnComandi->height())));
        m_btnComandi->setDown(false);
    }
    // Closing the menu without a choice gives a null action. That case and the entry "Chiudi menù"
    // both lead to no command.
    if (scelta && scelta->data().toUInt() != ID_CHIUDI_MENU)
        ComandiProc(scelta->data().toUInt());
    SetFocusToCodice();
}

void CChildDesk::SvuotaLista() {
    m_List->DeleteAllItems();
}

void CChildDesk::SetStato(EStatus stato) {
    // Each call also plays the sound of the state, even if the state is the one already set, so
    // calling it twice is heard twice.
    m_eStato = stato;
    QString testo;
    switch (stato) {
    case eStatusNullo:
        testo = QStringLiteral("NULLO");
        CCounterSound::Play(CCounterSound::eError);
        break;
    case eStatusPronto:
        testo = QStringLiteral("PRONTO");
        CCounterSound::Play(CCounterSound::eDefault);
        break;
    case eStatusChiuso:
        testo = QStringLiteral("CHIUSO");
        CCounterSound::Play(CCounterSound::eInformation);
        break;
    }
    if (m_editStato)
        m_editStato->setText(testo);
}

void CChildDesk::Prepare(bool clientePredefinito) {
    SvuotaLista();
    // A new sale: a receipt resumed before stays suspended.
    m_lIdScontrinoSospeso = -1;
    // Without a causale nothing can be sold: the screen is left in NULLO with an empty list, and
    // the rest of the preparation is skipped.
    if (m_pChildPostazione->GetIdCausale() <= 0) {
        SetStato(eStatusNullo);
        SetFocusToCodice();
        return;
    }
    if (clientePredefinito)
        m_pChildCliente->Reset(true);
    // The workstation's own check decides between the two states; cells can be edited and rows
    // deleted just in PRONTO.
    SetStato(m_pChildPostazione->VerificaPostazione() ? eStatusPronto : eStatusNullo);
    // When the setting is on, the operator of the workstation becomes the agent of the sale.
    if (m_nSelezionaAgente != 0)
        m_pChildCliente->SetAgente(m_pChildPostazione->GetIdOperatore());
    // The totals shown after the last sale stay readable until this point, when the next one
    // begins.
    for (CDecimalNumEdit* e : std::initializer_list<CDecimalNumEdit*>{
             m_editPezzi, m_editTotale, m_editTotalePagare, m_editPagato, m_editScontoCassa, m_editResto})
        e->Set_Number(Decimal(0));
    m_lUltimoDocumento = -1;
    // The pieces counted towards a threshold belong to one sale; carried over, they would give the
    // next customer a discount too early.
    AzzeraPromozioni();
    AvvisaScontriniDaVerificare();
    SetFocusToCodice();
}

// Receipts whose printing was not verified are told until the cashier settles them. A screen
// still opening tells them once it shows: the box then stands on a shown window and takes the
// keyboard.
void CChildDesk::AvvisaScontriniDaVerificare() {
    // The flag remembers that the warning is still owed; showEvent reads it and calls this method
    // again.
    m_bAvvisoScontriniRinviato = !isVisible();
    if (m_bAvvisoScontriniRinviato)
        return;
    try {
        // With nothing to verify no box appears. A failure of the count is shown and goes no
        // further, so a new sale can still start.
        if (const int n = ContaScontriniDaVerificare(); n > 0)
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nScontrini da verificare: %1.\nControllarli con il comando "
                                         "\"Scontrini da verificare\".")
                              .arg(n),
                          MB_ICONWARNING);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CChildDesk::showEvent(QShowEvent* event) {
    CDorvoChildDialog::showEvent(event);
    // The timer lets the showing finish first. The condition is tested again when it fires,
    // because by then the window may be hidden again or the warning already given by another
    // Prepare.
    if (m_bAvvisoScontriniRinviato)
        QTimer::singleShot(0, this, CExceptionReport::Guarded(this, [this] {
                               if (m_bAvvisoScontriniRinviato && isVisible())
                                   AvvisaScontriniDaVerificare();
                           }));
}

bool CChildDesk::SalvaDocumento(CDomainDocumento* documento) {
    // False covers both cases, no document to save and an insert that failed.
    return documento && documento->DB_AddNew();
}

void CChildDesk::OnDeskAnnulla() {
    // The code is asked for before anything is touched, so a refusal leaves the sale as it was.
    if (m_nAbilitaCodiceAmministratore != 0 && !VerificaCodiceAmministratore()) {
        SetFocusToCodice();
        return;
    }
    Prepare(true);
    AggiornaTotali();
    m_pChildCliente->Reset(true);
    SetFocusToCodice();
    // A workstation that Prepare has found not ready stays in NULLO: cancelling a sale does not
    // make it able to sell.
    if (m_eStato != eStatusNullo)
        SetStato(eStatusPronto);
}

bool CChildDesk::IsVenditaSu() const {
    return m_btnVenditaSu && m_btnVenditaSu->isChecked();
}

void CChildDesk::OnBnClickedDeskVenditaSu() {
    // Also reached from code: ConfermaPrezzoGruppo and ScegliArticoloDaLista uncheck the box and
    // rely on this branch to empty the entry fields and lock the price again.
    if (!IsVenditaSu()) {
        ClearControls();
        counter_desk::scrivibile(m_editPrezzo, false);
        // An empty palette gives the box back the colours it inherits.
        m_btnVenditaSu->setPalette(QPalette());
    } else {
        // Checking the box changes just its colour. The price stays locked until AggiungiArticolo
        // has found the group.
        QPalette p = m_btnVenditaSu->palette();
        p.setColor(QPalette::Button, palette().color(QPalette::Highlight));
        p.setColor(QPalette::ButtonText, palette().color(QPalette::HighlightedText));
        m_btnVenditaSu->setPalette(p);
    }
    m_btnVenditaSu->update();
    SetFocusToCodice();
}

void CChildDesk::ColoraCodice(bool focus) {
    QColor c = Qt::white;
    // The colour shows whether the next code will land in the field: white without the focus,
    // orange when the causale is a return, yellow-green for a normal sale.
    if (focus) {
        const CDomainCausaleMagazzino& causale = m_pChildPostazione->GetCausale();
        c = causale.IsValid() && causale.IsReso() ? QColor(252, 172, 65) : QColor(213, 249, 4);
    }
    counter_desk::sfondo(m_editCodice, c);
}

bool CChildDesk::ImpostaDaCodice(bool quantita) {
    const QString testo = m_editCodice->text();
    // "*" or "/" pressed on an empty field does nothing and gives no message.
    if (testo.isEmpty())
        return true;
    Decimal valore;
    // A refused text stays in the field, to be corrected there.
    if (!counter_desk::leggiNumero(testo, quantita, valore)) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\n\"%1\" non è un numero valido.").arg(testo),
                      MB_ICONWARNING);
        return false;
    }
    // Typing 3 and "*" puts 3 in the quantity; typing 10 and "/" puts 10 in the discount.
    if (quantita)
        m_editQuantita->Set_Number(valore);
    else
        m_editSconto->Set_Number(valore);
    // Emptied so that the article's code can follow at once: "3*" and then the code sells three
    // pieces.
    m_editCodice->clear();
    return true;
}

bool CChildDesk::eventFilter(QObject* watched, QEvent* event) {
    // The viewport's resize is the moment when the list knows its real width. The event still goes
    // on to the list, which needs it too.
    if (m_List && watched == m_List->viewport() && event->type() == QEvent::Resize) {
        AdattaColonne();
        return CDorvoChildDialog::eventFilter(watched, event);
    }
    // Focus changes just recolour the field here and are then handled as usual.
    if (watched == m_editCodice && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        ColoraCodice(event->type() == QEvent::FocusIn);
    if (event->type() != QEvent::KeyPress)
        return CDorvoChildDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Qt has two keys for it: Key_Return on the main keyboard and Key_Enter on the numeric pad.
    const bool invio = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    try {
        if (watched == m_editCodice) {
            if (invio) {
                // Enter on an empty field is used up here and does nothing, instead of going on to
                // the dialog.
                if (!m_editCodice->text().isEmpty())
                    AggiungiArticolo();
                return true;
            }
            // The character is compared, not the key, so the "*" of the numeric pad and the one
            // typed with Shift both work. Returning true keeps it out of the field's text.
            if (key->text() == QLatin1String("*")) {
                ImpostaDaCodice(true);
                return true;
            }
            if (key->text() == QLatin1String("/")) {
                ImpostaDaCodice(false);
                return true;
            }
        } else if (watched == m_editPrezzo && invio) {
            ConfermaPrezzoGruppo();
            return true;
        } else if (watched == m_editDescrizione && invio) {
            RicercaDescrizione();
            return true;
        }
    } catch (const CDBException& e) {
        // Qt does not support exceptions passing through its event loop, so a database failure is
        // shown here and the key counts as handled.
        AfxMessageBox(e);
        return true;
    }
    return CDorvoChildDialog::eventFilter(watched, event);
}

// ---- Sale lines and promotions ----

void CChildDesk::AggiungiArticolo() {
    // The first code after a closed sale opens the next one. Prepare does not touch the entry
    // fields, so the code and the quantity already typed are used for it.
    if (m_eStato == eStatusChiuso)
        Prepare(true);
    // A return cannot open a sale (checked once the new sale has started).
    if (m_editQuantita->Get_Number() < Decimal(0) && m_List->GetItemCount() == 0) {
        AfxMessageBox(
            QStringLiteral(
                "ATTENZIONE!!\n\nImpossibile specificare un reso come primo elemento di una vendita"),
            MB_ICONERROR);
        ClearControls();
        SetFocusToCodice();
        return;
    }
    // Tells of a code that was not found. The box has a timeout of 15 seconds. Just the code is
    // emptied: a quantity or discount already typed stays for the next attempt.
    auto avviso = [this](const QString& testo) {
        CCounterSound::Beep(576, 256);
        CPPMSGBOXPARAMS params;
        params.hParentWnd = this;
        params.lpszCaption = CMessageBoxService::DefaultCaption();
        params.lpszText = testo;
        params.dwStyle = MB_ICONERROR;
        params.nTimeoutSeconds = 15;
        CPPMessageBox().MessageBoxIndirect(params);
        m_editCodice->clear();
    };
    // With the box checked the code is that of a group, whose price is not known. The line waits
    // in the shared domain object, and Enter in the price field adds it through
    // ConfermaPrezzoGruppo.
    if (IsVenditaSu()) {
        if (LoadGruppo()) {
            counter_desk::scrivibile(m_editPrezzo, true);
            m_editPrezzo->setFocus();
        } else {
            avviso(QStringLiteral("ATTENZIONE!\n\nIl gruppo non è presente in anagrafica."));
        }
        return;
    }
    if (!LoadArticolo()) {
        avviso(QStringLiteral("ATTENZIONE!\n\nL'articolo non è presente in anagrafica."));
        return;
    }
    AggiungiArticoloCorrente();
    CCounterSound::Beep(2304, 80);
    // The totals come after the line and its possible discount row are in the list, so both are
    // counted in them.
    AggiornaTotali();
    SetFocusToCodice();
}

bool CChildDesk::LoadGruppo() {
    const QList<QVariantList> righe =
        counter_sql::Righe(GetDatabase(), QStringLiteral("SELECT ID, DESCRIZIONE FROM GRUPPO WHERE ID = ?"),
                           {m_editCodice->text()});
    if (righe.isEmpty())
        return false;
    // The shared line is filled now and used again in ConfermaPrezzoGruppo: nothing else may load
    // a line between the two.
    CDomainVoceDocumento& voce = GetDomainVoceDocumento();
    // Type B marks a line that is no article, like the discount rows of promotions; the group's id
    // goes in INFO5.
    voce.Set_TIPO(QStringLiteral("B"));
    voce.Set_DESCRIZIONE(righe.first().value(1).toString());
    voce.Set_INFO5(righe.first().value(0).toString().trimmed());
    m_editDescrizione->setText(voce.Get_DESCRIZIONE());
    m_editPrezzo->Set_Number(voce.Get_PREZZO_PZ_IVATO());
    // A discount typed beforehand with "/" wins; the line's own is used just when none was given.
    if (m_editSconto->Get_Number().IsZero())
        m_editSconto->Set_Number(voce.Get_SCONTO1());
    // No quantity typed means one piece.
    if (m_editQuantita->Get_Number().IsZero())
        m_editQuantita->Set_Number(Decimal(1));
    CCounterSound::Play(CCounterSound::eDefault);
    // Quantity and discount go back into the line, since ConfermaPrezzoGruppo reads them from
    // there and not from the fields.
    voce.Set_QUANTITA(m_editQuantita->Get_Number());
    voce.Set_SCONTO1(m_editSconto->Get_Number());
    return true;
}

void CChildDesk::ConfermaPrezzoGruppo() {
    // A locked price means that no group is waiting, and Enter has nothing to confirm.
    if (m_editPrezzo->isReadOnly())
        return;
    m_editPrezzo->Update(true);
    CDomainVoceDocumento& voce = GetDomainVoceDocumento();
    const Decimal prezzo = m_editPrezzo->Get_Number();
    // A negative amount prints on the register as that one amount: it is sold once, undiscounted.
    if (prezzo < Decimal(0) && (voce.Get_QUANTITA() != Decimal(1) || !voce.Get_SCONTO1().IsZero())) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nUn importo negativo si vende con quantità 1 e senza sconto."),
                      MB_ICONWARNING);
        // The line goes on waiting: the cashier can type another price without entering the group
        // again.
        m_editPrezzo->setFocus();
        return;
    }
    voce.Set_PREZZO_PZ_IVATO(prezzo, false);
    // The price typed includes VAT and the net one is derived from it: 12.20 at 22% is 10.00 net.
    voce.Set_PREZZO_PZ(CDomainArticolo::CalcolaPrezzoDaIvato(prezzo, voce.Get_ALIQUOTA_IVA()), false);
    voce.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
    AggiungiArticoloCorrente();
    CCounterSound::Beep(2304, 80);
    AggiornaTotali();
    counter_desk::scrivibile(m_editPrezzo, false);
    // Unchecking runs OnBnClickedDeskVenditaSu, which empties the entry fields. The next group
    // needs the box to be checked again, while plain articles can be scanned straight away.
    m_btnVenditaSu->setChecked(false);
    SetFocusToCodice();
}

const CDomainVoceDocumento* CChildDesk::GeneraVoceArticolo(CProcessGeneraVoceDocumentoDaArticolo& genera,
                                                           const CDomainArticolo& articolo) {
    // The process is given addresses, not copies made here: the article has to live at least until
    // Run has finished.
    genera.SetArticolo(&articolo);
    genera.SetInformazioniSconti(&GetChildCliente().GetInfoSconti());
    genera.SetSoggetto(&GetChildCliente().GetCliente());
    genera.SetCausale(&GetChildPostazione().GetCausale());
    genera.SetIDSocieta(CLoggedUser::Current().GetIDSOCIETA());
    genera.SetPrezzoIvaInclusa(true);
    // Null when no line could be made. Otherwise the line is the one held by the process, so the
    // caller has to keep genera while using it.
    return genera.Run() ? genera.GetVoceDocumento() : nullptr;
}

void CChildDesk::AggiungiArticoloCorrente() {
    // New lines go on top, so row 0 is the latest. The promotion code relies on this order when it
    // reads the sale from the bottom up.
    m_List->InsertItem(0, QString());
    FromDomainToLista(0, GetDomainVoceDocumento());
    // The new row alone is selected. The selection is cleared directly: the list's
    // UnselectAllItems turns redrawing off and on, which repaints the whole list frame with
    // its scroll bars at every scan.
    m_List->selectionModel()->clearSelection();
    m_List->SelectItem(0, true);
    m_List->EnsureVisible(0, false);
    // Article and quantity are taken before the promotion is worked out, because CalcolaPromozione
    // may overwrite the shared line with the one of the discount.
    const QString articolo = GetDomainVoceDocumento().Get_ID_ARTICOLO();
    const long promozione = CalcolaPromozione(articolo, GetDomainVoceDocumento().Get_QUANTITA());
    // The article's row is below the discount row only when one was inserted.
    const int rigaArticolo = m_bRigaScontoInserita ? 1 : 0;
    // Written also when there is no promotion: 0 is the mark of a free row.
    SetPromozioneRiga(rigaArticolo, promozione);
    if (promozione > 0)
        for (int c = 0; c < m_List->GetColumnCount(); ++c)
            m_List->SetItemBkColor(rigaArticolo, c, kColorePromozione);
    // If a discount row was added, the shared line now holds the discount, and that is what the
    // two displays show.
    DisplayArticoloCustomerDisplay();
    DisplayArticoloStampanteFiscale();
    ClearControls();
}

long CChildDesk::CalcolaPromozione(const QString& articolo, Decimal quantita) {
    // Reset before the early returns below, because the caller reads it after each call to know on
    // which row the article is.
    m_bRigaScontoInserita = false;
    // A line without an article, such as a group, takes part in no promotion.
    if (articolo.isEmpty())
        return 0;
    const long societa = CLoggedUser::Current().GetIDSOCIETA();
    // Midnight and not the present time: a promotion ending today at 00:00 still satisfies
    // DATA_FINE >= today, and would be over by the morning if the hour counted.
    const QDateTime oggi(CClock::Now().date(), QTime(0, 0));
    // Most articles are in no promotion: a plain look at the article's promotions running
    // today spares them the full search.
    {
        CRicercaPromozioneSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID_SOCIETA = ? AND ID_ARTICOLO = ? AND DATA_INIZIO <= ? AND "
                                        "(DATA_FINE >= ? OR DATA_FINE IS NULL)");
        // In the order of the question marks in the filter; today is there twice, for the start
        // and for the end.
        rs.setFilterParams({qlonglong(societa), articolo, oggi, oggi});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        const bool nessuna = rs.IsEOF();
        rs.Close();
        if (nessuna)
            return 0;
    }
    m_pRicercaPromozione->SetIdArticolo(articolo);
    m_pRicercaPromozione->SetIdSocieta(societa);
    if (!m_pRicercaPromozione->Run())
        return 0;
    const CDomainPromozione& promo = m_pRicercaPromozione->GetPromozione();
    const long id = promo.Get_ID();
    CDomainInfoPromozione nuova;
    // Both begin at the promotion's quantity: the threshold stays fixed, the residue goes down as
    // pieces are sold.
    QuantitaSoglia(nuova) = promo.Get_QUANTITA_PROMOZIONE();
    QuantitaResidua(nuova) = promo.Get_QUANTITA_PROMOZIONE();
    CDomainInfoPromozione* info = nullptr;
    // A promotion on the subtotal has a single count for the pieces of all its articles; otherwise
    // each article has its own. try_emplace leaves a count already begun as it is and adds the new
    // one just the first time.
    if (promo.Get_F_SUBTOTALE() != 0)
        info = &m_mapPromozioniSubtotale.try_emplace(id, nuova).first->second;
    else
        info = &m_mapPromozioniArticolo[id].try_emplace(articolo, nuova).first->second;

    CDomainVoceDocumento& voce = GetDomainVoceDocumento();
    // Rate and VAT code are copied here because voce is overwritten below, and the discount has to
    // carry the VAT of the line that earned it.
    const Decimal aliquota = voce.Get_ALIQUOTA_IVA();
    const QString idIva = voce.Get_ID_IVA();
    Decimal totaleNetto(0), totaleIvato(0);
    // A return can undo discounts already given, so the promotion is counted again from the rows
    // of the list instead of going on from the present count.
    if (quantita < Decimal(0)) {
        // The return's row is the promotion's as the pieces it gives back were.
        SetPromozioneRiga(0, id);
        // With an empty article the recount takes in the rows of the whole promotion, to match the
        // single count of a subtotal promotion.
        RicalcolaPromozioneDopoReso(promo, promo.Get_F_SUBTOTALE() != 0 ? QString() : articolo, *info, totaleNetto,
                                    totaleIvato);
    } else {
        counter_desk::PezziPromozione pezzi;
        pezzi.quantita = quantita;
        pezzi.prezzoNetto = voce.Get_PREZZO_PZ();
        pezzi.prezzoIvato = voce.Get_PREZZO_PZ_IVATO();
        pezzi.aliquota = aliquota;
        // Just these types ask for a discount per piece; for the others it is not used by
        // contaPezzi.
        if (counter_desk::scontoAPezzo(promo)) {
            pezzi.scontoPezzoNetto = promo.CalcolaImportoSconto(articolo, false);
            pezzi.scontoPezzoIvato = promo.CalcolaImportoSconto(articolo, true);
        }
        counter_desk::contaPezzi(promo, *info, pezzi, totaleNetto, totaleIvato);
    }
    // Nothing is added while the pieces are short of the threshold.
    if (totaleNetto > Decimal(0)) {
        // A new line with the precisions of the screen's database: the screen's own line may
        // have been made without one, and its reset would round the discount to whole euros.
        {
            // The deleter hands the line back to the method paired with the one that made it;
            // plain delete is not assumed to be right.
            std::unique_ptr<CDomainVoceDocumento, std::function<void(CDomainVoceDocumento*)>> nuova(
                AllocaVoceDocumento(), [this](CDomainVoceDocumento* v) { RilasciaVoceDocumento(v); });
            nuova->Reset();
            voce = *nuova;
        }
        voce.Set_TIPO(QStringLiteral("B"));
        voce.Set_DESCRIZIONE(promo.Get_DESCRIZIONE());
        voce.Set_ID_IVA(idIva, false);
        voce.Set_ALIQUOTA_IVA(aliquota);
        // Charged as the receipt prints it: at its amount with VAT.
        voce.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
        voce.Set_QUANTITA(Decimal(1));
        // The discount is sold as one piece at a negative price: 1.50 becomes quantity 1 at -1.50.
        voce.Set_PREZZO_PZ(totaleNetto.Negative(), false);
        voce.Set_PREZZO_PZ_IVATO(totaleIvato.Negative(), false);
        // On row 0, which pushes the article that earned it down to row 1.
        // RicalcolaPromozioneDopoReso counts on this position to tell whose discount it is.
        m_List->InsertItem(0, QString(), -1, kColoreSconto);
        SetPromozioneRiga(0, id);
        SetRigaScontoPromozione(0);
        FromDomainToLista(0, voce);
        for (int c = 0; c < m_List->GetColumnCount(); ++c)
            m_List->SetItemBkColor(0, c, kColoreSconto);
        m_bRigaScontoInserita = true;
    }
    // Returned even if no discount is due yet: the article is in a promotion all the same, and its
    // row gets the mark and the colour.
    return id;
}

// Works the promotion out again after a return: it lists the pieces the sale still keeps, removes
// the old discount rows and counts from zero. With a threshold of 3, four pieces sold and two
// returned leave 2: the discount goes, no new one is due, and one piece is missing. With seven
// sold and one returned, 6 remain and their two thresholds come back as one discount.
void CChildDesk::RicalcolaPromozioneDopoReso(const CDomainPromozione& promo, const QString& articolo,
                                             CDomainInfoPromozione& info, Decimal& totaleNetto,
                                             Decimal& totaleIvato) {
    const long id = promo.Get_ID();
    // One scratch line for the whole method: each row read replaces the one before, so what is
    // needed from a row is copied at once.
    std::unique_ptr<CDomainVoceDocumento, std::function<void(CDomainVoceDocumento*)>> riga(
        AllocaVoceDocumento(), [this](CDomainVoceDocumento* v) { RilasciaVoceDocumento(v); });
    auto articoloRiga = [&](int row) {
        FromListaToDomain(row, *riga);
        return riga->Get_ID_ARTICOLO();
    };
    // The promotion's discount rows of the article: each stands right above the row whose pieces
    // reached its threshold (rows are added on top, and neither of them can be deleted).
    std::vector<int> sconti;
    // Just collected for now. Deleting here would move the rows that this loop and the next still
    // have to read.
    for (int row = 0; row < m_List->GetItemCount(); ++row)
        if (IsRigaScontoPromozione(row) && GetPromozioneRiga(row) == id &&
            (articolo.isEmpty() || (row + 1 < m_List->GetItemCount() && articoloRiga(row + 1) == articolo)))
            sconti.push_back(row);
    // The pieces of the promotion's rows in the order they were sold; a return gives back the
    // latest pieces of its article that the sale still keeps.
    std::vector<counter_desk::PezziPromozione> pezzi;
    std::vector<QString> articoli;
    std::map<QString, std::pair<Decimal, Decimal>> scontoPezzo;
    // Rows are added on top, so going from the last to the first gives the order of sale.
    for (int row = m_List->GetItemCount() - 1; row >= 0; --row) {
        if (IsRigaScontoPromozione(row) || GetPromozioneRiga(row) != id)
            continue;
        FromListaToDomain(row, *riga);
        const QString a = riga->Get_ID_ARTICOLO();
        // Just article lines count, and in a promotion by article just those of the article
        // returned.
        if (!riga->Get_TIPO().startsWith(QLatin1Char('A')) || a.isEmpty() || (!articolo.isEmpty() && a != articolo))
            continue;
        Decimal q = riga->Get_QUANTITA();
        if (q < Decimal(0)) {
            Decimal resa = q.Negative();
            // From the latest piece back to the oldest. With 2 sold and then 3, a return of 4
            // takes the 3 to 0 and the 2 to 1. The test comes before the decrement, so the
            // unsigned index stops at 0.
            for (size_t j = pezzi.size(); j-- > 0 && resa > Decimal(0);) {
                if (articoli[j] != a)
                    continue;
                const Decimal tolti = std::min(resa, pezzi[j].quantita);
                // An entry brought to 0 keeps its place, so that pezzi and articoli stay in step;
                // contaPezzi passes over it.
                pezzi[j].quantita -= tolti;
                resa -= tolti;
            }
            continue;
        }
        counter_desk::PezziPromozione p;
        p.quantita = q;
        p.prezzoNetto = riga->Get_PREZZO_PZ();
        p.prezzoIvato = riga->Get_PREZZO_PZ_IVATO();
        p.aliquota = riga->Get_ALIQUOTA_IVA();
        if (counter_desk::scontoAPezzo(promo)) {
            // The discount on a piece is asked of the promotion once per article, however many
            // rows the article has.
            auto it = scontoPezzo.find(a);
            if (it == scontoPezzo.end())
                it = scontoPezzo
                         .emplace(a, std::make_pair(promo.CalcolaImportoSconto(a, false),
                                                    promo.CalcolaImportoSconto(a, true)))
                         .first;
            p.scontoPezzoNetto = it->second.first;
            p.scontoPezzoIvato = it->second.second;
        }
        pezzi.push_back(p);
        articoli.push_back(a);
    }
    // From the highest row to the lowest, so the indexes still to be used stay right: with
    // discounts on rows 0 and 3, deleting 0 first would move the other to 2.
    for (auto it = sconti.rbegin(); it != sconti.rend(); ++it)
        m_List->DeleteItem(*it);
    // Back to a full threshold with nothing earned, as for a promotion just met. The loop below
    // then repeats the sale with the pieces that remain.
    QuantitaResidua(info) = QuantitaSoglia(info);
    ScontoNetto(info) = Decimal(0);
    ScontoIvato(info) = Decimal(0);
    // The totals go back to CalcolaPromozione, which puts the discounts still due in one new row
    // on top.
    for (const counter_desk::PezziPromozione& p : pezzi)
        counter_desk::contaPezzi(promo, info, p, totaleNetto, totaleIvato);
}

void CChildDesk::AzzeraPromozioni() {
    m_mapPromozioniSubtotale.clear();
    m_mapPromozioniArticolo.clear();
}

void CChildDesk::OnDeskCancellaRiga() {
    // Looks for the first selected row from the top; a negative answer means none is selected.
    const int riga = m_List->GetNextItem(-1, LVNI_SELECTED);
    if (riga < 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima la riga da cancellare"),
                      MB_ICONINFORMATION);
    } else if (m_nAbilitaCodiceAmministratore == 0 || VerificaCodiceAmministratore()) {
        // CancellaRiga can refuse, for instance for rows of a promotion; the totals are worked out
        // again just when a row has really gone.
        if (CancellaRiga(riga))
            AggiornaTotali();
    }
    SetFocusToCodice();
}

// The steps shared by the commands to the fiscal printer: check that the driver offers the
// function, ask for the administrator's code if required, ask for confirmation, then run. The
// first step that fails ends the command.
void CChildDesk::ComandoFiscale(int feature, const QString& domanda,
                                const std::function<bool(IStampanteFiscale&)>& call, const QString& testoErrore) {
    const QString chiave = m_pChildPostazione ? m_pChildPostazione->GetStampanteFiscale() : QString();
    if (chiave.isEmpty() || !CCounterFiscalPrinter::HasFeature(GetDatabase(), chiave, feature)) {
        SetFocusToCodice();
        return;
    }
    if (m_nAbilitaCodiceAmministratore != 0 && !VerificaCodiceAmministratore()) {
        SetFocusToCodice();
        return;
    }
    // "No" is the default button, so an Enter pressed by habit does not start an operation on the
    // register. An empty question skips the confirmation.
    if (!domanda.isEmpty() && AfxMessageBox(domanda, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
        SetFocusToCodice();
        return;
    }
    const CCounterFiscalPrinter stampante(this, GetDatabase(), chiave, m_pChildPostazione->GetPorta(),
                                          m_pChildPostazione->GetPostazione(), m_pChildPostazione->GetParametri());
    stampante.Run(feature, [&](IStampanteFiscale& driver, QString& errore) {
        if (call(driver))
            return true;
        // If the call fails, this text tells Run which operation it was.
        errore = testoErrore;
        return false;
    });
    SetFocusToCodice();
}

void CChildDesk::OnBnClickedDeskChiusuraGiornaliera() {
    ComandoFiscale(IStampanteFiscale::eFeatureSendChiusura,
                   QStringLiteral("Sicuri di voler continuare con\nl'azzeramento fiscale del registratore?"),
                   [](IStampanteFiscale& d) { return d.SendChiusura(); }, QStringLiteral("Stampa dello scontrino"));
}

void CChildDesk::AnnullaScontrinoFiscale() {
    ComandoFiscale(IStampanteFiscale::eFeatureFiscalCancel,
                   QStringLiteral("Sicuri di voler annullare lo scontrino fiscale aperto sul registratore?"),
                   [](IStampanteFiscale& d) { return d.FiscalCancel(); }, QStringLiteral("Annullamento dello scontrino"));
}

void CChildDesk::StampaReportECR() {
    // The empty question makes this one start without asking; the other two commands ask for
    // confirmation first.
    ComandoFiscale(IStampanteFiscale::eFeaturePrintEcrReport, QString(),
                   [](IStampanteFiscale& d) { return d.PrintEcrReport(); }, QStringLiteral("Stampa rapporto ECR"));
}

QStringList CChildDesk::RighePrelievo(const CDomainPrelievoBanco& prelievo, const QString& operatore) {
    QStringList righe{QStringLiteral("** Riepilogo PRELIEVO CASSA **"), QStringLiteral(" "),
                      QStringLiteral("Pos.: ") + prelievo.Get_ID_POSTAZIONE(), QStringLiteral("Op.: ") + operatore,
                      QStringLiteral(" ")};
    // Done in two passes: the first turns the coins and notes into text and finds the widest of
    // each column, the second pads the cells so that the columns line up.
    const CDomainArrayPezzoMoneta& pezzi = prelievo.GetArrayPezzoMoneta();
    QList<std::array<QString, 3>> celle;
    std::array<qsizetype, 3> larghezza{0, 0, 0};
    for (int i = 0; i < pezzi.GetSize(); ++i) {
        const CDomainPezzoMoneta& pezzo = pezzi.GetAt(i);
        const std::array<QString, 3> c{pezzo.Get_VALORE_MONETA().ToRoundedString(2, LOCALE_SYSTEM, false),
                                       QString::number(pezzo.Get_NUMERO_MONETE()),
                                       pezzo.Get_TOTALE_VALORE().ToRoundedString(2, LOCALE_SYSTEM, false)};
        // With 50.00 and 5.00 in the first column its width is 5, and the second value gets one
        // space in front.
        for (std::size_t k = 0; k < 3; ++k)
            larghezza[k] = std::max(larghezza[k], c[k].size());
        celle << c;
    }
    qsizetype lunghezza = 0;
    for (const auto& c : celle) {
        const QString riga = QStringLiteral("€ %1 x %2 = € %3")
                                 .arg(c[0], int(larghezza[0]))
                                 .arg(c[1], int(larghezza[1]))
                                 .arg(c[2], int(larghezza[2]));
        // The longest row sets the length of the dashes and the right edge of the total.
        lunghezza = std::max(lunghezza, riga.size());
        righe << riga;
    }
    // With no pieces listed the length is 0: the row of dashes is empty and the total is written
    // without padding.
    righe << QString(lunghezza, QLatin1Char('-'));
    righe << (QStringLiteral("€ ") + prelievo.Get_VALORE().ToRoundedString(2, LOCALE_SYSTEM, false))
                 .rightJustified(lunghezza, QLatin1Char(' '));
    return righe;
}

void CChildDesk::AggiungiPrelievoCassa() {
    if (m_nAbilitaCodiceAmministratore != 0 && !VerificaCodiceAmministratore()) {
        SetFocusToCodice();
        return;
    }
    CDlgPrelievoBanco dialogo(this, GetDatabase());
    dialogo.SetOperation(eOperationInsert);
    if (m_pChildPostazione && !m_pChildPostazione->GetPostazione().isEmpty())
        dialogo.SetPostazione(m_pChildPostazione->GetPostazione());
    const QString chiave = m_pChildPostazione ? m_pChildPostazione->GetStampanteFiscale() : QString();
    // Without a fiscal printer the withdrawal ends with the dialog; there is nothing to send or
    // print.
    if (dialogo.DoModal() != IDOK || chiave.isEmpty()) {
        SetFocusToCodice();
        return;
    }
    const CDomainPrelievoBanco& prelievo = dialogo.GetPrelievo();
    const QStringList righe = RighePrelievo(prelievo, m_pChildPostazione->GetOperatore());
    const CCounterFiscalPrinter stampante(this, GetDatabase(), chiave, m_pChildPostazione->GetPorta(),
                                          m_pChildPostazione->GetPostazione(), m_pChildPostazione->GetParametri());
    stampante.Run(IStampanteFiscale::eFeaturePrelievoCassa, [&](IStampanteFiscale& driver, QString& errore) {
        // The name of the step is set before the step is tried, so whichever one returns false has
        // its own description in errore. The order matters: the withdrawal first, then a
        // non-fiscal receipt opened, filled row by row and closed.
        errore = QStringLiteral("Prelievo cassa");
        if (!driver.PrelievoCassa(prelievo))
            return false;
        errore = QStringLiteral("Apertura scontrino non fiscale");
        if (!driver.NoFiscalOpen())
            return false;
        errore = QStringLiteral("Stampa scontrino non fiscale");
        for (const QString& riga : righe)
            if (!driver.NoFiscalRow(riga))
                return false;
        errore = QStringLiteral("Chiusura scontrino non fiscale");
        return driver.NoFiscalClose();
    });
    SetFocusToCodice();
}

void CChildDesk::AvviaScreenKeyboard() {
    // Only the program's own folder: a program of the same name elsewhere (the current folder,
    // the PATH) is never started.
    const QString cartella = CProgramStarter::ProgramFolder();
    const QString programma = QDir(cartella).filePath(QStringLiteral("corvaKeyboard"));
    const QFileInfo info(programma);
    // Each obstacle has its own message: the program is missing, it is not an executable file, or
    // it does not start.
    if (!info.exists())
        AfxMessageBox(QStringLiteral("Programma della tastiera a video non trovato: %1").arg(programma), MB_ICONINFORMATION);
    else if (!info.isFile() || !info.isExecutable())
        AfxMessageBox(QStringLiteral("Programma della tastiera a video non eseguibile: %1").arg(programma),
                      MB_ICONINFORMATION);
    else if (!CProgramStarter::StartDetached(programma, {}, cartella))
        AfxMessageBox(QStringLiteral("Impossibile avviare la tastiera a video."), MB_ICONINFORMATION);
    SetFocusToCodice();
}

void CChildDesk::RichiediStampaRapporto(long numeroModello) {
    // The desk does not open the report itself: it posts a request with the number of the report's
    // model and its own module, then goes back to the code field.
    const CDorvoRequest richiesta(static_cast<CDorvoRequest::eSection>(13), static_cast<CDorvoRequest::eOperation>(54),
                                  DWORD(numeroModello), DWORD(m_nIdModulo), QString());
    CDorvoRequestEvent::Post(&richiesta);
    SetFocusToCodice();
}

void CChildDesk::OnDeskChiusuragiornaliera() {
    RichiediStampaRapporto(216);
}

void CChildDesk::RichiestaRapporto(UINT id) {
    // 40004-40008, in order.
    static const long kModelli[] = {262, 282, 294, 295, 267};
    // The check keeps the index inside the table: 40006 gives index 2, that is model 294. Other
    // ids do nothing.
    if (id >= 40004 && id <= 40008)
        RichiediStampaRapporto(kModelli[id - 40004]);
}

bool CChildDesk::CodiceAmministratoreCorretto(const QString& digitato, const QString& memorizzato) {
    // A stored code may be a hash or plain text; each kind has its own comparison.
    if (CPasswordHash::IsHash(memorizzato))
        return CPasswordHash::Verify(digitato, memorizzato);
    // A code still kept in clear: every character is looked at whatever the first difference.
    const QByteArray a = digitato.toUtf8();
    const QByteArray b = memorizzato.toUtf8();
    // Different lengths already make the result differ from zero, whatever the characters: 2 bytes
    // typed against 4 stored give 2 ^ 4 = 6.
    unsigned diff = unsigned(a.size() ^ b.size());
    // Runs over the stored code to its end, taking 0 for the characters that were not typed.
    // Differences pile up in diff and are judged once, after the loop.
    for (qsizetype i = 0; i < b.size(); ++i)
        diff |= unsigned(uchar(b[i]) ^ (i < a.size() ? uchar(a[i]) : uchar(0)));
    return diff == 0;
}

bool CChildDesk::VerificaCodiceAmministratore() {
    CDlgCodiceAmministratore dialogo(this);
    // Giving up returns false without a message; a wrong code is told. Whether a code is needed at
    // all is checked by the callers.
    if (dialogo.DoModal() != IDOK)
        return false;
    if (CodiceAmministratoreCorretto(dialogo.GetCodice(), m_strCodiceAmministratore))
        return true;
    AfxMessageBox(QStringLiteral("Codice errato!"), MB_ICONERROR);
    return false;
}

void CChildDesk::GestionePrelieviCassa() {
    if (m_nAbilitaCodiceAmministratore != 0 && !VerificaCodiceAmministratore()) {
        SetFocusToCodice();
        return;
    }
    CDlgListaPrelievoBanco lista(this, GetDatabase());
    lista.SetOperation(eOperationList);
    if (m_pChildPostazione && !m_pChildPostazione->GetPostazione().isEmpty())
        lista.SetPostazione(m_pChildPostazione->GetPostazione());
    lista.DoModal();
    SetFocusToCodice();
}

void CChildDesk::OnBnClickedDeskInterrogaGiacenze() {
    const int riga = m_List->GetNextItem(-1, LVNI_SELECTED);
    // The question goes to InterrogaGiacenze with the row's number; whether that row holds an
    // article is checked by the method that shows the stock.
    if (riga < 0)
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nSelezionare prima la riga contentente l'articolo\nsu cui si "
                           "desidera effettuare l'interrogazione\ndelle giacenze"),
            MB_ICONINFORMATION);
    else
        InterrogaGiacenze(riga);
    SetFocusToCodice();
}

void CChildDesk::OnDeskSelezionaArticolo() {
    ScegliArticoloDaLista(QString());
}

void CChildDesk::RicercaDescrizione() {
    const QString testo = m_editDescrizione->text();
    // Enter on an empty description goes back to the code field; the full list is opened with F3.
    if (testo.isEmpty()) {
        SetFocusToCodice();
        return;
    }
    ScegliArticoloDaLista(testo);
}

// Opens the articles list for a choice (searching the description when one is
// given) and sells the chosen article.
void CChildDesk::ScegliArticoloDaLista(const QString& descrizione) {
    IDlgListaArticoli* lista = CProcessMagazzino::GetListaArticoli(this, GetDatabase(), m_nIdModulo);
    // The list may not be available in this program, and then the user is told.
    if (!lista) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        SetFocusToCodice();
        return;
    }
    lista->SetOperation(eOperationSelect);
    // With a description the list is asked to search as soon as it opens; without one it opens in
    // its usual way.
    if (!descrizione.isEmpty()) {
        lista->SetRicercaDescrizione(descrizione);
        lista->SetLoadOnInitDialog(true);
    }
    const bool ok = lista->DoModal() == IDOK;
    // The code is copied before the list is released, since the list is not to be used after that.
    const QString codice = ok ? lista->GetID() : QString();
    CProcessMagazzino::ReleaseListaArticoli(lista);
    if (ok) {
        // What was chosen is an article, and with the box checked its code would be looked up
        // among the groups. Unchecking also empties the entry fields, so it has to come before the
        // code is written.
        if (IsVenditaSu())
            m_btnVenditaSu->setChecked(false);
        const QString ean = GetCodiceEAN(codice);
        // From here the article takes the same road as a code typed by hand, with the bar code
        // preferred when the article has one.
        m_editCodice->setText(ean.isEmpty() ? codice : ean);
        AggiungiArticolo();
    }
    SetFocusToCodice();
}

// ---- Displays ----

// Shows on the customer display, when the workstation has one that has not failed; a failure
// is told once and leaves the display out for the rest of the session.
template <class F> void CChildDesk::MostraSuCustomerDisplay(F&& mostra) {
    if (m_pChildPostazione->GetCustomerDisplay().isEmpty() || m_bDisplayGuasto)
        return;
    try {
        // The workstation names a display but no interface was made for it: treated like any other
        // failure, told once and then left out.
        if (!m_pCustomerDisplay)
            AfxThrowCustomerDisplayException(QStringLiteral("Interfaccia customer display non allocata!"),
                                             CCustomerDisplayException::NoSystemError);
        mostra(*m_pCustomerDisplay);
    } catch (const CCustomerDisplayException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_ICONERROR);
        m_bDisplayGuasto = true;
    }
}

void CChildDesk::DisplayArticoloCustomerDisplay() {
    MostraSuCustomerDisplay([this](ICustomerDisplay& display) {
        try {
            display.DisplayArticolo(GetDomainVoceDocumento());
        } catch (const std::invalid_argument&) {
            // What the display cannot show is left out.
        }
    });
}

void CChildDesk::DisplayTotaleVenditaCustomerDisplay() {
    // Just the total is given; -1 stands in the place of the paid amount and of the change.
    // DisplayChiusuraVenditaCustomerDisplay does the opposite, with -1 for the total.
    MostraSuCustomerDisplay([this](ICustomerDisplay& display) {
        display.DisplayChiusuraVendita(m_editTotale->Get_Number(), Decimal(-1), Decimal(-1));
    });
}

void CChildDesk::DisplayChiusuraVenditaCustomerDisplay() {
    MostraSuCustomerDisplay([this](ICustomerDisplay& display) {
        display.DisplayChiusuraVendita(Decimal(-1), m_editPagato->Get_Number(), m_editResto->Get_Number());
    });
}

void CChildDesk::DisplayArticoloStampanteFiscale() {
    if (m_pChildPostazione->GetStampanteFiscale().isEmpty())
        return;
    const CDomainVoceDocumento& voce = GetDomainVoceDocumento();
    // The second row reads quantity x price with VAT: 2 pieces at 1.50 give "2 x 1.50", with the
    // system's own separator. The description is on the first row.
    const QString riga2 =
        counter_desk::testoQuantita(voce.Get_QUANTITA(), m_nPrecisioneQuantita) + QStringLiteral(" x ") +
        voce.Get_PREZZO_PZ_IVATO().ToRoundedString(m_nPrecisionePrezziBanco, LOCALE_SYSTEM, false);
    const QString riga1 = voce.Get_DESCRIZIONE();
    CCounterFiscalPrinter stampante(this, GetDatabase(), m_pChildPostazione->GetStampanteFiscale(),
                                    m_pChildPostazione->GetPorta(), m_pChildPostazione->GetPostazione(),
                                    m_pChildPostazione->GetParametri());
    stampante.Run(IStampanteFiscale::eFeatureDisplayMessage, [&](IStampanteFiscale& driver, QString& errore) {
        if (driver.DisplayMessage(riga1, riga2, true))
            return true;
        errore = QStringLiteral("Visualizzazione messaggio");
        return false;
    });
}

void CChildDesk::OnDeskGestioneScontrini() {
    CDlgListaDocumento lista(this, GetDatabase());
    lista.SetOperation(eOperationList);
    lista.SetIdModulo(GetIdModulo());
    if (m_pChildPostazione) {
        lista.SetPostazione(m_pChildPostazione->GetPostazione());
        const QDate giorno = m_pChildPostazione->GetData();
        // From and to are the same day, the one set in the workstation pane. Without a valid date
        // no limit is given to the list.
        if (giorno.isValid()) {
            const COleDateTime data(giorno.year(), giorno.month(), giorno.day(), 0, 0, 0);
            lista.SetDataDal(data);
            lista.SetDataAl(data);
        }
    }
    lista.DoModal();
}

bool CChildDesk::CancellaRigaLista(int row, int colTipo, int colDescrizione) {
    // A sale that is closed or not ready keeps its rows.
    if (GetStato() != eStatusPronto || row < 0 || row >= m_List->GetItemCount())
        return false;
    const QString tipo = m_List->GetItemText(row, colTipo);
    // The data of the description's cell marks the rows of a promotion, and 0 means a free row.
    // Their pieces are already counted and their discount depends on them, so neither the articles
    // nor the discounts can be taken away singly.
    const bool inPromozione = m_List->GetItemData(row, colDescrizione) != 0;
    if (tipo.startsWith(QLatin1Char('A'))) {
        if (inPromozione) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nNon è possibile eliminare righe con articoli in promozione"),
                          MB_ICONERROR);
            return false;
        }
    } else if (tipo.startsWith(QLatin1Char('B'))) {
        if (inPromozione) {
            AfxMessageBox(
                QStringLiteral("ATTENZIONE!\n\nNon è possibile eliminare righe generate\nda promozioni in corso"),
                MB_ICONERROR);
            return false;
        }
    } else {
        // A row of any other type is left where it is, without a message.
        return false;
    }
    m_List->DeleteItem(row);
    m_List->selectionModel()->clearSelection();
    // The row that moved up into the place is selected, so rows can be deleted one after the
    // other. After the last row nothing is selected.
    if (row < m_List->GetItemCount()) {
        m_List->SelectItem(row, true);
        m_List->EnsureVisible(row, false);
    }
    return true;
}

void CChildDesk::InterrogaGiacenzeLista(int row, int colTipo, int colArticolo, int colDescrizione) {
    // Stock exists for articles alone: the row has to be of type A and carry an article code.
    // Groups and discounts stop here with a message.
    const bool valida = row >= 0 && row < m_List->GetItemCount() &&
                        m_List->GetItemText(row, colTipo).startsWith(QLatin1Char('A')) &&
                        !m_List->GetItemText(row, colArticolo).isEmpty();
    if (!valida) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nLa riga selezionata non contiene un articolo valido"),
                      MB_ICONWARNING);
        return;
    }
    CDlgGiacenzeArticolo giacenze(this, GetDatabase());
    giacenze.SetCodiceArticolo(m_List->GetItemText(row, colArticolo));
    giacenze.SetDescrizioneArticolo(m_List->GetItemText(row, colDescrizione));
    giacenze.SetIdModulo(GetIdModulo());
    giacenze.DoModal();
}

// ---- Cells, totals and in-place editing shared by the screens with their own columns ----

Decimal CChildDesk::DecimaleCella(int row, int column) const {
    Decimal value(0);
    // An empty or unreadable cell counts as 0, so the sums need no check of their own.
    return desk_celle::LeggiNumero(m_List->GetItemText(row, column), value) ? value : Decimal(0);
}

// The reverse of VoceInRiga: the two have to keep the same columns, or a line read back from the
// list would lose a value. The total is not read, since the line works it out itself.
void CChildDesk::RigaInVoce(int row, const ColonneRiga& c, CDomainVoceDocumento& voce) const {
    auto cella = [&](int column) { return m_List->GetItemText(row, column); };
    voce.Set_CODICE_EAN(cella(c.ean));
    voce.Set_ID_ARTICOLO(cella(c.articolo));
    voce.Set_DESCRIZIONE(cella(c.descrizione));
    voce.Set_UM(cella(c.um));
    voce.Set_QUANTITA(DecimaleCella(row, c.quantita));
    voce.Set_PZ_X_CONF(cella(c.pzConf));
    voce.Set_PREZZO_PZ_IVATO(cella(c.prezzoIvato), false);
    voce.Set_PREZZO_PZ(cella(c.prezzo), false);
    voce.Set_PREZZO_ACQUISTO(DecimaleCella(row, c.prezzoAcquisto));
    voce.Set_SCONTO1(DecimaleCella(row, c.sconto));
    voce.Set_ID_IVA(cella(c.idIva), false);
    voce.Set_ALIQUOTA_IVA(DecimaleCella(row, c.iva));
    voce.Set_TIPO(cella(c.tipo));
    voce.Set_INFO3(cella(c.info3));
    voce.Set_INFO4(cella(c.info4));
    voce.Set_INFO5(cella(c.info5));
    // Whether the price includes VAT is not visible in the text; VoceInRiga leaves it as a mark in
    // the data of the price's cell.
    voce.Set_SCONTA_IVA(m_List->GetItemData(row, c.prezzoIvato) == kMarcaPrezzoIvaInclusa
                            ? CDomainVoceDocumento::kPrezzoIvaInclusa
                            : 1);
}

void CChildDesk::VoceInRiga(int row, const ColonneRiga& c, const CDomainVoceDocumento& voce, int decimaliIvato,
                            int decimaliNetto) {
    // A row number at or past the end adds a row; an existing one is overwritten.
    if (row >= m_List->GetItemCount())
        m_List->InsertItem(row, QStringLiteral(" "));
    auto scrivi = [&](int column, const QString& t) { m_List->SetItemText(row, column, t); };
    scrivi(c.ean, voce.Get_CODICE_EAN());
    scrivi(c.articolo, voce.Get_ID_ARTICOLO());
    scrivi(c.descrizione, voce.Get_DESCRIZIONE());
    scrivi(c.um, voce.Get_UM());
    scrivi(c.quantita, desk_celle::Testo(voce.Get_QUANTITA()));
    scrivi(c.pzConf, voce.Get_PZ_X_CONF());
    scrivi(c.prezzoIvato, desk_celle::Testo(voce.Get_PREZZO_PZ_IVATO(), decimaliIvato));
    // Written each time, with 0 for lines not priced with VAT, so a row used again does not keep
    // an old mark.
    m_List->SetItemData(row, c.prezzoIvato, voce.IsPrezzoIvaInclusa() ? kMarcaPrezzoIvaInclusa : 0);
    scrivi(c.prezzo, desk_celle::Testo(voce.Get_PREZZO_PZ(), decimaliNetto));
    scrivi(c.prezzoAcquisto, desk_celle::Importo(voce.Get_PREZZO_ACQUISTO(), decimaliNetto));
    scrivi(c.sconto, desk_celle::Testo(voce.Get_SCONTO1()));
    scrivi(c.idIva, voce.Get_ID_IVA());
    scrivi(c.iva, desk_celle::Testo(voce.Get_ALIQUOTA_IVA()));
    // The total comes from the line itself, with the decimals of the price with VAT, and not from
    // the cells just written.
    scrivi(c.totale, desk_celle::Importo(voce.Get_TOTALE(Decimal(0)), decimaliIvato));
    scrivi(c.tipo, voce.Get_TIPO());
    scrivi(c.info3, voce.Get_INFO3());
    scrivi(c.info4, voce.Get_INFO4());
    scrivi(c.info5, voce.Get_INFO5());
}

void CChildDesk::MostraTotali(const Decimal& totale, const Decimal& pezzi) {
    // The rows changed: a longer article name takes what the other columns have beyond their titles.
    AdattaColonne();
    m_editTotale->Set_Number(totale);
    m_editTotalePagare->Set_Number(totale);
    m_editPezzi->Set_Number(pezzi);
    // Nothing is due back while the paid amount does not cover the total.
    const Decimal resto = m_editPagato->Get_Number() - totale;
    // Paid 20.00 on a total of 13.50, the change is 6.50. While nothing is paid the difference is
    // -13.50 and 0 is shown.
    m_editResto->Set_Number(resto >= Decimal(0) ? resto : Decimal(0));
}

bool CChildDesk::ConfermaEsistenza(const Decimal& esistenza, const Decimal& richiesta,
                                   const QString& domanda) {
    // Taking the whole stock is allowed without a question: 5 asked of 5 leaves 0. Asking for 6
    // opens the box, where "No" is the default answer.
    if (esistenza - richiesta >= Decimal(0))
        return true;
    MessageBoxRequest richiestaConferma;
    richiestaConferma.text = domanda;
    richiestaConferma.caption = QStringLiteral("Esistenza");
    richiestaConferma.type = MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2;
    richiestaConferma.parent = this;
    return CMessageBoxService::Show(richiestaConferma) == IDYES;
}

int CChildDesk::InizioModificaCella(int row, int column, const ColonneModificabili& c) {
    // Here 1 refuses the edit and 0 lets it start, the opposite of FineModificaCella, which
    // returns 1 for a value it accepts.
    if (GetStato() != eStatusPronto)
        return 1;
    // Three columns can open, each with its own setting read in OnEventPreLoad; the others are
    // closed in any case.
    const bool modificabile = (column == c.quantita && m_bQuantitaModificabile) ||
                              (column == c.prezzoIvato && m_bPrezzoModificabile) ||
                              (column == c.sconto && m_bScontoModificabile);
    if (!modificabile)
        return 1;
    // A promotion's rows are worked out by the promotion and printed as it made them; a line of
    // a negative amount (a discount or an allowance) prints as that one amount.
    if (row >= 0 && row < m_List->GetItemCount() &&
        (m_List->GetItemData(row, c.descrizione) != 0 || DecimaleCella(row, c.prezzoIvato) < Decimal(0))) {
        AvvisoRigaPromozione(row, c);
        return 1;
    }
    return 0;
}

void CChildDesk::AvvisoRigaPromozione(int row, const ColonneModificabili& c) {
    // The text for a negative amount holds unless the row belongs to a promotion, which then has
    // one wording for its articles and another for its discounts.
    QString testo = QStringLiteral("ATTENZIONE!\n\nNon è possibile modificare righe con importo negativo");
    if (m_List->GetItemData(row, c.descrizione) != 0)
        testo = m_List->GetItemText(row, c.tipo).startsWith(QLatin1Char('A'))
                    ? QStringLiteral("ATTENZIONE!\n\nNon è possibile modificare righe con articoli in promozione")
                    : QStringLiteral("ATTENZIONE!\n\nNon è possibile modificare righe generate\nda promozioni in corso");
    AfxMessageBox(testo, MB_ICONERROR);
}

// Checks what was typed in a cell and, if it is good, writes the cell, the net price where needed
// and the line's total, then has the totals worked out again. It returns 1 when the value is taken
// and 0 when it is refused. The two functions passed in are the conditions of the single screen
// for quantities and prices.
int CChildDesk::FineModificaCella(int row, int column, const QString& text, const ColonneModificabili& c,
                                  const std::function<bool(const Decimal&, const Decimal&)>& quantitaAmmessa,
                                  const std::function<bool(const Decimal&)>& prezzoAmmesso) {
    // Emptying a cell means giving up: the old value stays and the cashier is back at the code
    // field.
    if (text.trimmed().isEmpty()) {
        SetFocusToCodice();
        return 0;
    }
    Decimal nuovo(0);
    if (!desk_celle::LeggiNumero(text, nuovo))
        return 0;
    Decimal q = DecimaleCella(row, c.quantita);
    Decimal p = DecimaleCella(row, c.prezzoIvato);
    Decimal s = DecimaleCella(row, c.sconto);
    // A promotion's rows made each other: the article's quantity and price its discount, the
    // discount the receipt's line. None of their cells changes.
    if (m_List->GetItemData(row, c.descrizione) != 0 || p < Decimal(0)) {
        AvvisoRigaPromozione(row, c);
        return 0;
    }
    // A value with more decimals than the shop's quantities, prices or discounts take would be
    // charged one way and printed another: it is refused, never rounded.
    const int decimali = column == c.quantita      ? m_nPrecisioneQuantita
                         : column == c.prezzoIvato ? m_nPrecisionePrezziBanco
                                                   : CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/sconti"));
    // A value is good when rounding does not change it: with 2 decimals 1.250 passes and 1.255 is
    // refused.
    if ((column == c.quantita || column == c.prezzoIvato || column == c.sconto) &&
        Rounded(nuovo, decimali) != nuovo) {
        AfxMessageBox(QStringLiteral("Il numero ha troppi decimali: al massimo %1.").arg(decimali), MB_ICONWARNING);
        return 0;
    }
    if (column == c.quantita) {
        // Zero and negative quantities are refused first, so the screen's own check is asked about
        // positive ones, with the old quantity beside the new.
        if (nuovo <= Decimal(0) || !quantitaAmmessa(nuovo, q))
            return 0;
        q = nuovo;
    } else if (column == c.prezzoIvato) {
        if (!prezzoAmmesso(nuovo))
            return 0;
        p = nuovo;
        const Decimal iva = DecimaleCella(row, c.iva);
        // The net price follows the new one with VAT: 12.20 at 22% is 12.20 / 1.22 = 10.00. Left
        // as it was, it would no longer agree with the price charged.
        const Decimal netto = p / (Decimal(1) + iva / Decimal(100));
        m_List->SetItemText(row, c.prezzo, desk_celle::Testo(netto, m_nPrecisionePrezziBanco));
    } else if (column == c.sconto) {
        // Both ends are allowed: 0 takes the discount off, 100 gives the line away.
        if (nuovo < Decimal(0) || nuovo > Decimal(100))
            return 0;
        s = nuovo;
    } else {
        return 0;
    }
    // The line's total as the line itself works it out: quantity x price with VAT after the
    // discount, rounded half away from zero to the prices' decimals.
    const int precisione = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/prezzi"));
    // Three pieces at 2.50 with a discount of 10% make 3 x 2.50 x 0.90 = 6.75. Just one of q, p
    // and s is the new value; the other two come from the row.
    const Decimal totale = Rounded(q * p * (Decimal(1) - s / Decimal(100)), precisione);
    m_List->SetItemText(row, c.totale, desk_celle::Importo(totale, precisione));
    m_List->SetItemText(row, column, desk_celle::Testo(nuovo));
    // The list keeps the price as typed: once it has, the price is written with its decimals.
    if (column == c.prezzoIvato)
        QTimer::singleShot(0, this, [this, row, column, nuovo] {
            // By the time the timer fires the row may have been deleted or moved, so the cell is
            // rewritten just if the row exists and still holds the price typed.
            if (row < m_List->GetItemCount() && DecimaleCella(row, column) == nuovo)
                m_List->SetItemText(row, column, desk_celle::Importo(nuovo, m_nPrecisionePrezziBanco));
        });
    AggiornaTotali();
    // SetFocusToCodice waits one more turn of the event loop by itself, so the focus moves after
    // the cell's editor has had time to close.
    QTimer::singleShot(0, this, [this] { SetFocusToCodice(); });
    return 1;
}
