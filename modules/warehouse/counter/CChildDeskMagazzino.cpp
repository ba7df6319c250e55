/*
 * Turns a code typed or scanned at the counter into a warehouse document line, and converts such
 * lines between the on-screen list and the document objects. LoadArticolo fills a pending line,
 * m_voce, from the article, the entry fields and the lot. Rows keep their values as cell texts,
 * with promotion marks stored apart as item data on two columns. Row, total and editing steps
 * common to the desks are in the CChildDesk base, which receives this class's column indexes and
 * checks. The search, generation and availability processes are created at first use and then
 * kept.
 */
#include "warehouse/counter/CChildDeskMagazzino.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "platform/CDBException.h"
#include "dblib/CEANCode.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainLotto.h"
#include "warehouse/articles/CDlgListaLotti.h"
#include "warehouse/articles/CProcessGetDisponibilitaArticolo.h"
#include "warehouse/counter/CChildClienteDesk.h"
#include "warehouse/counter/CChildPostazioneDesk.h"
#include "warehouse/counter/CCounterSound.h"
#include "warehouse/counter/CounterSql.h"
#include "warehouse/counter/DeskCelle.h"
#include "warehouse/documents/CProcessGeneraVoceDocumentoMagazzinoDaArticolo.h"
#include "warehouse/documents/CProcessRicercaArticoloMagazzino.h"

#include <QLineEdit>
#include <QTimer>

using namespace desk_celle;

namespace desk_magazzino_colonne {
// The columns edited in place, for the shared editing steps.
const CChildDesk::ColonneModificabili kColonneModificabili{
    CChildDeskMagazzino::cQuantita, CChildDeskMagazzino::cPrezzoIvato, CChildDeskMagazzino::cPrezzo,
    CChildDeskMagazzino::cSconto,   CChildDeskMagazzino::cIva,         CChildDeskMagazzino::cTotale,
    CChildDeskMagazzino::cTipo,     CChildDeskMagazzino::cDescrizione};
} // namespace desk_magazzino_colonne

// m_voce starts without a database. ClearControls or LoadArticolo later assigns it a line that was
// built with one.
CChildDeskMagazzino::CChildDeskMagazzino(QWidget* parent, CDatabase* database)
    : CChildDesk(IDD, parent, database), m_voce(nullptr) {
    Init();
}

CChildDeskMagazzino::CChildDeskMagazzino(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CChildDesk(nIDTemplate, parent, database), m_voce(nullptr) {
    Init();
}

// Defaulted here because the includes above supply the complete process types that the owning
// pointers must delete.
CChildDeskMagazzino::~CChildDeskMagazzino() = default;

void CChildDeskMagazzino::Init() {
    SetIdModulo(20);
}

bool CChildDeskMagazzino::OnEventPreLoad() {
    // The base goes first, and its failure ends the load before m_List is touched.
    if (!CChildDesk::OnEventPreLoad())
        return false;
    m_List->SetOwner(this);
    return true;
}

// ---- Documents and lines ----

CDomainDocumento* CChildDeskMagazzino::AllocaDocumento() {
    return new CDomainDocumentoMagazzino(GetDatabase());
}

// Deletes only a warehouse document, but clears the caller's pointer in every case. A null pointer
// fails the cast and is accepted.
void CChildDeskMagazzino::RilasciaDocumento(CDomainDocumento*& documento) {
    if (dynamic_cast<CDomainDocumentoMagazzino*>(documento))
        delete documento;
    documento = nullptr;
}

CDomainVoceDocumento* CChildDeskMagazzino::AllocaVoceDocumento() {
    return new CDomainVoceDocumentoMagazzino(GetDatabase());
}

// The pointer comes by value, unlike in RilasciaDocumento, so the caller's own copy is not cleared
// and must not be used after this call.
void CChildDeskMagazzino::RilasciaVoceDocumento(CDomainVoceDocumento* voce) {
    if (dynamic_cast<CDomainVoceDocumentoMagazzino*>(voce))
        delete voce;
}

// The order is positional and must match the fields of ColonneRiga. The lot column is not in it,
// so both converters below handle the lot themselves.
const CChildDesk::ColonneRiga CChildDeskMagazzino::kColonneRiga = {
    cEan, cArticolo, cDescrizione, cUm,    cQuantita, cPzConf, cPrezzoIvato, cPrezzo, cPrezzoAcquisto,
    cSconto, cIdIva, cIva,         cTotale, cTipo,    cInfo3,  cInfo4,       cInfo5};

void CChildDeskMagazzino::FromListaToDomain(int row, CDomainVoceDocumento& voce) {
    RigaInVoce(row, kColonneRiga, voce);
    const QString lotto = m_List->GetItemText(row, cLotto).trimmed();
    // A blank lot is written as -1 instead of being skipped, because the overload below reuses one
    // line object for all the rows: otherwise the lot of one row would carry over to the next.
    voce.Set_LOTTO_ANNO(lotto.isEmpty() ? -1 : CDomainLotto::GetAnnoFromCodice(lotto));
    voce.Set_LOTTO_NUMERO(lotto.isEmpty() ? -1 : CDomainLotto::GetNumeroFromCodice(lotto));
}

void CChildDeskMagazzino::FromListaToDomain(CDomainDettaglioDocumento& dettaglio) {
    CDomainVoceDocumentoMagazzino voce(GetDatabase());
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        FromListaToDomain(row, voce);
        dettaglio.Add(&voce, false);
    }
}

void CChildDeskMagazzino::FromDomainToLista(int row, const CDomainVoceDocumento& voce) {
    VoceInRiga(row, kColonneRiga, voce, m_nPrecisionePrezziBanco, m_nPrecisionePrezzi);
    // Both parts must be above zero, so the -1 pair written for a blank cell comes back as a blank
    // cell.
    const bool conLotto = voce.Get_LOTTO_ANNO() > 0 && voce.Get_LOTTO_NUMERO() > 0;
    m_List->SetItemText(row, cLotto,
                        conLotto ? CDomainLotto::GetCodiceLotto(voce.Get_LOTTO_ANNO(), voce.Get_LOTTO_NUMERO())
                                 : QString());
}

// Position i in the document is row i in the list. A null entry leaves its row untouched and does
// not shift the rows that follow.
void CChildDeskMagazzino::FromDomainToLista(const CDomainDettaglioDocumento& dettaglio) {
    for (int i = 0; i < dettaglio.GetSize(); ++i)
        if (const CDomainVoceDocumento* voce = dettaglio.GetAt(i))
            FromDomainToLista(i, *voce);
}

// ---- Promotions ----

void CChildDeskMagazzino::SetPromozioneRiga(long row, long promozione) {
    // The promotion id is kept as item data of the description cell, separate from its text; zero
    // means no promotion.
    m_List->SetItemData(int(row), cDescrizione, DWORD(promozione));
}

void CChildDeskMagazzino::SetRigaScontoPromozione(long row) {
    m_List->SetItemData(int(row), cTipo, kMarcaScontoPromozione);
}

long CChildDeskMagazzino::GetPromozioneRiga(long row) {
    return long(m_List->GetItemData(int(row), cDescrizione));
}

// Needs both the mark on the type cell and a promotion id on the description cell, so a row that
// merely belongs to a promotion is not taken for its discount row.
bool CChildDeskMagazzino::IsRigaScontoPromozione(long row) {
    return m_List->GetItemData(int(row), cTipo) == kMarcaScontoPromozione &&
           m_List->GetItemData(int(row), cDescrizione) != 0;
}

// ---- Entry fields ----

void CChildDeskMagazzino::ClearControls() {
    m_editDescrizione->clear();
    m_editCodice->clear();
    // Zero stands for "not typed": LoadArticolo later replaces a zero quantity with 1 and a zero
    // discount with the article's own.
    m_editQuantita->Set_Number(Decimal(0));
    m_editPrezzo->Set_Number(Decimal(0));
    m_editSconto->Set_Number(Decimal(0));
    // The precisions and the default VAT are read once, for the first blank line.
    if (!m_voceVuota) {
        m_voceVuota = std::make_unique<CDomainVoceDocumentoMagazzino>(GetDatabase());
        m_voceVuota->Reset();
        const QString iva = CConfigReader::GetParam(GetDatabase(), QStringLiteral("default/documento/iva"));
        m_voceVuota->Set_ID_IVA(iva, !iva.isEmpty());
    }
    // Overwriting the whole pending line also drops the lot and prices of the previous article.
    m_voce = *m_voceVuota;
}

// The result is empty both for an unknown article and for one whose code is null or blank. A
// database error is not caught here and reaches the caller.
QString CChildDeskMagazzino::GetCodiceEAN(const QString& articolo) {
    const QList<QVariantList> righe = counter_sql::Righe(
        GetDatabase(), QStringLiteral("SELECT CODICE_EAN FROM ARTICOLO WHERE ID = ?"), {articolo});
    return righe.isEmpty() ? QString() : righe.first().value(0).toString().trimmed();
}

// ---- Columns ----

void CChildDeskMagazzino::InserisciColonne() {
    const int sx = LVCFMT_LEFT, dx = LVCFMT_RIGHT, cx = LVCFMT_CENTER;
    // Widths come from the entry fields, so those controls must exist before the columns are
    // inserted.
    const int lCodice = m_editCodice->width(), lDescrizione = m_editDescrizione->width(),
              lQuantita = m_editQuantita->width(), lPrezzo = m_editPrezzo->width(), lSconto = m_editSconto->width();
    using T = CDorvoListColumnInfo;
    // Entries must follow the order of the column constants, since cells are addressed by index
    // everywhere else. A swapped pair would put values under the wrong title.
    const SColonnaDesk colonne[cNumeroColonne] = {
        {"Cod. EAN", sx, 0, T::eText, false, false},
        {"Cod. Art.", sx, lCodice, T::eText, false, true},
        {"Descrizione", sx, lDescrizione, T::eText, false, true},
        {"UM", cx, 0, T::eText, false, false},
        {"Qta", dx, lQuantita, T::eDecimal, m_bQuantitaModificabile, true},
        {"pxc", dx, 50, T::eText, false, false},
        {"Prezzo (i.i.)", dx, lPrezzo, T::eEuro, m_bPrezzoModificabile, true},
        {"Prezzo (i.e.)", dx, lPrezzo, T::eEuro, false, false},
        {"Prezzo acq.", dx, lPrezzo, T::eEuro, false, false},
        {"Sc. 1", dx, lSconto, T::ePercent, m_bScontoModificabile, true},
        {"Cod. IVA", dx, 60, T::eText, false, false},
        {"IVA", dx, 60, T::ePercent, false, false},
        {"Totale", dx, 0, T::eEuro, false, false},
        {"Tipo riga", dx, 15, T::eText, false, false},
        {"INFO3", dx, 15, T::eText, false, false},
        {"INFO4", dx, 15, T::eText, false, false},
        {"INFO5", dx, 15, T::eText, false, false},
        {"Lotto", dx, 15, T::eText, false, false},
    };
    InserisciTabellaColonne(colonne, cDescrizione);
}

// ---- The article of a code ----

bool CChildDeskMagazzino::LeggiCampoBilancia(const QString& code, int digits, Decimal& value) {
    // The value is the five characters from index 7, and digits says how many of them precede the
    // decimal point. In 2112340012503 the field is 01250: two digits give 01.250, that is 1.25,
    // and three give 012.50.
    const QString campo = code.mid(7, 5);
    if (campo.size() != 5)
        return false;
    // Without the clamp a negative count would make left() return the whole field. The invariant
    // locale below keeps the dot a decimal separator whatever the regional settings.
    digits = std::clamp(digits, 0, 5);
    value = Decimal(campo.left(digits) + QLatin1Char('.') + campo.mid(digits), LOCALE_INVARIANT);
    return true;
}

// Returns true only when m_voce holds a complete line. This function assigns m_voce after the last
// check, so on a refusal it has not replaced the pending line, although the entry fields may
// already have changed.
bool CChildDeskMagazzino::LoadArticolo() {
    const QString codice = m_editCodice->text();
    QString chiave = codice;
    const bool bilanciaPrezzo = !codice.isEmpty() && m_bEanBilanciaPrezzo &&
                                codice.left(2) == m_strPrefissoBilanciaPrezzo.left(2);
    const bool bilanciaPeso = !codice.isEmpty() && m_bEanBilanciaQuantita &&
                              codice.left(2) == m_strPrefissoBilanciaQuantita.left(2);
    if (bilanciaPrezzo || bilanciaPeso) {
        // A scale barcode holds twelve digits at least (the check digit may follow): a shorter
        // code or one with other characters has no article, weight or price to read.
        if (codice.size() < 12)
            return false;
        // Compares with '0' and '9' because QChar::isDigit would also accept digits of other
        // scripts.
        for (int i = 0; i < 12; ++i)
            if (codice.at(i) < QLatin1Char('0') || codice.at(i) > QLatin1Char('9'))
                return false;
        // The article key is the four digits after the prefix: 2112340012503 gives 1234. The digit
        // at index 6 is not used.
        chiave = codice.mid(2, 4);
    }

    if (!m_pRicerca)
        m_pRicerca = std::make_unique<CProcessRicercaArticoloMagazzino>(this, GetDatabase());
    // The same key is tried as article id and as EAN. An empty code is searched as well, and the
    // code field is then filled from the line found.
    m_pRicerca->m_strIdArticolo = chiave;
    m_pRicerca->m_strCodiceEAN = chiave;
    if (!m_pRicerca->Run() || !m_pRicerca->m_pArticolo)
        return false;
    const CDomainArticolo& articolo = *m_pRicerca->m_pArticolo;

    if (bilanciaPeso) {
        // The parameter is the number of digits before the decimal point. The weight replaces any
        // typed quantity and reaches the line through the quantity field.
        const int cifre = CConfigReader::GetParamAsInt(
            GetDatabase(), QStringLiteral("default/banco/codicieanbilanciaquantita_precisione"));
        Decimal peso(0);
        // The result can be ignored, since the twelve digits checked above guarantee a full
        // five-digit field.
        LeggiCampoBilancia(codice, cifre, peso);
        m_editQuantita->Set_Number(peso);
    }

    if (!m_pGenera)
        m_pGenera = std::make_unique<CProcessGeneraVoceDocumentoMagazzinoDaArticolo>(this, GetDatabase());
    const CDomainVoceDocumento* generata = GeneraVoceArticolo(*m_pGenera, articolo);
    if (!generata)
        return false;
    CDomainVoceDocumentoMagazzino voce(GetDatabase());
    voce = *generata;

    // The line keeps a valid code as it was read, which for a scale barcode includes the weight or
    // price digits.
    if (CEANCode::IsValidEANCode(codice))
        voce.Set_CODICE_EAN(codice);
    if (codice.isEmpty())
        m_editCodice->setText(voce.Get_CODICE_EAN());
    m_editDescrizione->setText(voce.Get_DESCRIZIONE());

    if (bilanciaPrezzo) {
        Decimal prezzo(0);
        // The barcode price includes VAT and has three digits before the point, so 01250 is 12.50.
        // Net and gross prices are both replaced to keep them in agreement.
        LeggiCampoBilancia(codice, 3, prezzo);
        voce.Set_PREZZO_PZ(CDomainArticolo::CalcolaPrezzoDaIvato(prezzo, articolo.Get_ALIQUOTA_IVA()), false);
        voce.Set_PREZZO_PZ_IVATO(prezzo, false);
    }

    // The price field always takes the line's price, while a discount or quantity already typed is
    // kept. Typing 3 before the code sells three pieces; leaving zero sells one.
    m_editPrezzo->Set_Number(voce.Get_PREZZO_PZ_IVATO());
    if (m_editSconto->Get_Number().IsZero())
        m_editSconto->Set_Number(voce.Get_SCONTO1());
    if (m_editQuantita->Get_Number().IsZero())
        m_editQuantita->Set_Number(Decimal(1));

    // Runs once the quantity is final, and before the sound and the assignment to m_voce that mark
    // the article as accepted.
    if (!IsArticoloDisponibile(m_editQuantita->Get_Number(), voce.Get_ID_ARTICOLO()))
        return false;

    CCounterSound::Play(CCounterSound::eDefault);
    voce.Set_QUANTITA(m_editQuantita->Get_Number());
    voce.Set_SCONTO1(m_editSconto->Get_Number());
    m_voce = voce;
    // Must follow the assignment, because the lot is looked up by the article in m_voce. Finding
    // no lot does not reject the article.
    ImpostaLotto();
    return true;
}

// Depending on the configuration, assigns the oldest open lot (1), asks the user (2) or does
// nothing. With no open lot it returns before that choice, so the dialog is not shown to no
// purpose.
void CChildDeskMagazzino::ImpostaLotto() {
    const QString articolo = m_voce.Get_ID_ARTICOLO();
    if (articolo.isEmpty())
        return;
    QList<QVariantList> righe;
    try {
        // Ordering by year and then number puts lot 40 of 2023 before lot 2 of 2024.
        righe = counter_sql::Righe(GetDatabase(),
                                   QStringLiteral("SELECT FIRST 1 ANNO, NUMERO FROM LOTTO WHERE (ID_ARTICOLO = ?) "
                                                  "AND (F_CHIUSO = 0) ORDER BY ANNO, NUMERO"),
                                   {articolo});
    } catch (const CDBException& e) {
        // The error is shown but not passed on, so the article can still be sold without this lot.
        AfxMessageBox(e);
        return;
    }
    if (righe.isEmpty() || righe.first().value(1).isNull())
        return;
    const long anno = righe.first().value(0).toLongLong();
    const long numero = righe.first().value(1).toLongLong();
    if (anno < 1 || numero < 1)
        return;
    switch (CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("default/banco/gestionelotti"))) {
    case 1:
        m_voce.Set_LOTTO_ANNO(anno);
        m_voce.Set_LOTTO_NUMERO(numero);
        break;
    case 2: {
        long scelto = -1, sceltoNumero = -1;
        // If the user cancels, the line's lot fields stay as they were.
        if (ScegliLotto(articolo, scelto, sceltoNumero)) {
            m_voce.Set_LOTTO_ANNO(scelto);
            m_voce.Set_LOTTO_NUMERO(sceltoNumero);
        }
        break;
    }
    default:
        break;
    }
}

// Writes anno and numero only on success; a confirmed dialog with a year below 1 counts as no
// choice.
bool CChildDeskMagazzino::ScegliLotto(const QString& articolo, long& anno, long& numero) {
    CDlgListaLotti lista(this, GetDatabase());
    lista.SetArticoloId(articolo);
    lista.SetOperation(eOperationSelect);
    lista.SetMandatorySelect(true);
    lista.SetLoadOnInitDialog(true);
    if (lista.DoModal() != IDOK || lista.GetAnno() < 1)
        return false;
    anno = lista.GetAnno();
    numero = lista.GetNumero();
    return true;
}

// Answers true when the check is switched off and also when the stock lookup fails, so a failed
// lookup does not block the sale.
bool CChildDeskMagazzino::IsArticoloDisponibile(const Decimal& quantita, const QString& articolo) {
    if (!m_bVerificaDisponibilita)
        return true;
    if (!m_pDisponibilita)
        m_pDisponibilita = std::make_unique<CProcessGetDisponibilitaArticolo>(this, GetDatabase());
    m_pDisponibilita->SetIdSocieta(CLoggedUser::Current().GetIDSOCIETA());
    m_pDisponibilita->SetIdArticolo(articolo);
    if (!m_pDisponibilita->Run())
        return true;
    // Rows already in the list count too, as they draw on the same stock. With rows of 4 and 3 and
    // a request for 5, the stock is compared with 12.
    Decimal inLista(0);
    for (int row = 0; row < m_List->GetItemCount(); ++row)
        if (m_List->GetItemText(row, cArticolo) == articolo)
            inLista += DecimaleCella(row, cQuantita);
    return ConfermaEsistenza(
        m_pDisponibilita->GetEsistenza(), inLista + quantita,
        QStringLiteral(
            "ATTENZIONE!\n\nL'esistenza è minore della quantità desiderata per l'articolo che si sta "
            "inserendo.\nInserire comunque l'articolo con la quantità desiderata?"));
}

// ---- Rows ----

bool CChildDeskMagazzino::CancellaRiga(int row) {
    return CancellaRigaLista(row, cTipo, cDescrizione);
}

void CChildDeskMagazzino::InterrogaGiacenze(int row) {
    InterrogaGiacenzeLista(row, cTipo, cArticolo, cDescrizione);
}

// ---- Totals ----

void CChildDeskMagazzino::AggiornaTotali() {
    // Each row adds to the amount, but pieces come only from type A rows and from type B rows with
    // INFO5 filled. An A row of 2 pieces at 10.00 and a B row of -1.00 without INFO5 give 9.00 and
    // 2 pieces.
    Decimal totale(0), pezzi(0);
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        totale += DecimaleCella(row, cTotale);
        const QString tipo = m_List->GetItemText(row, cTipo);
        if (tipo.startsWith(QLatin1Char('A')) ||
            (tipo.startsWith(QLatin1Char('B')) && !m_List->GetItemText(row, cInfo5).isEmpty()))
            pezzi += DecimaleCella(row, cQuantita);
    }
    MostraTotali(totale, pezzi);
}

// ---- In-place editing ----

int CChildDeskMagazzino::OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) {
    // A nonzero answer to the begin-edit notification stops the edit, so cells of other lists stay
    // closed.
    if (list != m_List)
        return 1;
    return InizioModificaCella(info.item.iItem, info.item.iSubItem, desk_magazzino_colonne::kColonneModificabili);
}

int CChildDeskMagazzino::OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) {
    // A null text means the edit was cancelled. Returning 0 makes the control discard the typed
    // text.
    if (list != m_List || GetStato() != eStatusPronto || !info.item.pszText)
        return 0;
    const int row = info.item.iItem;
    return FineModificaCella(
        row, info.item.iSubItem, *info.item.pszText, desk_magazzino_colonne::kColonneModificabili,
        [this, row](const Decimal& nuovo, const Decimal& vecchia) {
            // Only the increase is passed, because the availability check adds the quantities
            // already in the list. Changing 4 to 6 asks for 2 more, and 4 + 2 gives the wanted 6.
            return IsArticoloDisponibile(nuovo - vecchia, m_List->GetItemText(row, cArticolo));
        },
        [this, row](const Decimal& nuovo) {
            // A promotion's discount row keeps a price of zero or less.
            return IsRigaScontoPromozione(row) ? nuovo <= Decimal(0) : nuovo >= Decimal(0);
        });
}
