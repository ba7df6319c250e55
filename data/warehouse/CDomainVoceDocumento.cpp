/*
 * Turns a line's quantities, price, discounts and VAT rate into its amounts. Setters round what
 * they store, the building blocks multiply those fields unrounded, and the public amounts round
 * the result. The net amount starts from the price without VAT or, for a line valued from its
 * price with VAT, from the discounted gross with the tax divided out. The precisions must be in
 * place before a setter runs, and the rate and SCONTA_IVA before a price setter that derives the
 * other price. A change of article is passed on to the collection that owns the line.
 */
#include "data/warehouse/CDomainVoceDocumento.h"
#include "data/core/CConfigReader.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "warehouse/CIvaSet.h"
#include "data/warehouse/DomainRounding.h"
#include <algorithm>

namespace {

const Decimal kZero(0);
const Decimal kOne(1);
const Decimal kHundred(100);

// 1 - percent / 100
Decimal complement(const Decimal& percent) {
    // No discount, no division (most lines have some of the four at zero).
    if (percent.IsZero())
        return kOne;
    // The lines of a document mostly share their discounts: the last one is kept (the same
    // digits give the same result).
    thread_local Decimal ultimo;
    thread_local Decimal complemento;
    thread_local bool valido = false;
    // Compares the stored digits and scale, not the numeric value: 10 and 10.0 count as different
    // and are computed again.
    if (valido && ultimo.Lo64 == percent.Lo64 && ultimo.Hi32 == percent.Hi32 && ultimo.scale == percent.scale &&
        ultimo.sign == percent.sign)
        return complemento;
    // Computed before the key is replaced, so a division that throws leaves the old percent paired
    // with its own complement.
    complemento = kOne - percent / kHundred;
    ultimo = percent;
    valido = true;
    return complemento;
}

// The factor further discounted by percent (a discount of zero leaves it as it is).
Decimal scontato(const Decimal& fattore, const Decimal& percent) {
    return percent.IsZero() ? fattore : fattore * complement(percent);
}

// quantity x the unit price the line's amounts start from: PREZZO_PZ, or for a line sold at its
// price with VAT (and holding one), quantity x that price with the VAT taken out in one division
// at the end, so that an amount that is exactly a half stays one and rounds away from zero.
Decimal perPrezzo(const CDomainVoceDocumento& line, const Decimal& quantita) {
    // Callers put the multiplier into the quantity beforehand. With a price of 1.22 at 22 %, 3
    // pieces give 3.66 / 1.22 = 3.
    if (!line.IsPrezzoIvaInclusa() || line.Get_PREZZO_PZ_IVATO().IsZero())
        return quantita * line.Get_PREZZO_PZ();
    // Zero only at a rate of -100; the price without VAT then stands in, as there is nothing to
    // divide by.
    const Decimal divisore = kOne + line.Get_ALIQUOTA_IVA() / kHundred;
    return divisore.IsZero() ? quantita * line.Get_PREZZO_PZ()
                             : quantita * line.Get_PREZZO_PZ_IVATO() / divisore;
}

} // namespace

CDomainVoceDocumento::CDomainVoceDocumento(CDatabase* database) : CDomainClass(database) {
    ReadPrecisions();
    m_COEFFICIENTE_UM = round(kOne, kDecimaliCoefficienteUm);
    m_QUANTITA_OMAGGIO_PAGATA = round(kZero, kDecimaliOmaggioPagato);
}

// The owner pointer is not copied and keeps its null default, so the notification at the end of
// the assignment reaches no collection.
CDomainVoceDocumento::CDomainVoceDocumento(const CDomainVoceDocumento& other) : CDomainClass(other) {
    CDomainVoceDocumento::operator=(other);
}

CDomainVoceDocumento::~CDomainVoceDocumento() = default;

// Fields already filled are not rounded again: new precisions act only on values set afterwards.
void CDomainVoceDocumento::ReadPrecisions() {
    // the five keys in one read (a document makes a line object for every row it reads)
    const QHash<QString, QString> settings = CConfigReader::GetParams(
        GetDatabase(), {kPrecisioneQuantita, kPrecisionePrezzi, kPrecisioneTotali, kPrecisioneSconti, kPrecisioneIva});
    m_nPrecisioneQuantita = CConfigReader::ToInt(settings.value(kPrecisioneQuantita));
    m_nPrecisionePrezzi = CConfigReader::ToInt(settings.value(kPrecisionePrezzi));
    m_nPrecisioneTotali = CConfigReader::ToInt(settings.value(kPrecisioneTotali));
    m_nPrecisioneSconti = CConfigReader::ToInt(settings.value(kPrecisioneSconti));
    m_nPrecisioneIva = CConfigReader::ToInt(settings.value(kPrecisioneIva));
}

Decimal CDomainVoceDocumento::round(const Decimal& value, int decimals) {
    return Rounded(value, decimals);
}

// The invariant locale makes "12.50" read the same on a machine whose decimal separator is a
// comma.
Decimal CDomainVoceDocumento::parse(const QString& text) {
    return Decimal(text, LOCALE_INVARIANT);
}

CDomainVoceDocumento& CDomainVoceDocumento::operator=(const CDomainVoceDocumento& other) {
    if (this == &other)
        return *this;
    // The precisions go first because the setters below round to this object's own. With a price
    // precision still at 2, a source price of 1.125 would arrive as 1.13.
    m_nPrecisioneQuantita = other.m_nPrecisioneQuantita;
    m_nPrecisionePrezzi = other.m_nPrecisionePrezzi;
    m_nPrecisioneTotali = other.m_nPrecisioneTotali;
    m_nPrecisioneSconti = other.m_nPrecisioneSconti;
    m_nPrecisioneIva = other.m_nPrecisioneIva;

    m_ID = other.m_ID;
    m_ID_ARTICOLO = other.m_ID_ARTICOLO;
    m_DESCRIZIONE = other.m_DESCRIZIONE;
    m_UM = other.m_UM;
    Set_QUANTITA(other.m_QUANTITA);
    Set_QUANTITA_EVASA(other.m_QUANTITA_EVASA);
    Set_QUANTITA_DA_EVADERE(other.m_QUANTITA_DA_EVADERE);
    Set_QUANTITA_OMAGGIO(other.m_QUANTITA_OMAGGIO);
    Set_QUANTITA_OMAGGIO_PAGATA(other.m_QUANTITA_OMAGGIO_PAGATA);
    m_SCONTA_IVA = other.m_SCONTA_IVA;
    m_MOLTIPLICATORE_QTA = other.m_MOLTIPLICATORE_QTA;
    Set_COEFFICIENTE_UM(other.m_COEFFICIENTE_UM);
    Set_PREZZO_COMPLETO(other.m_PREZZO_COMPLETO);
    // Both prices are copied without deriving one from the other: the derived one would replace
    // the source's value, and the rate is not copied until further down.
    Set_PREZZO_PZ(other.m_PREZZO_PZ, false);
    Set_PREZZO_PZ_IVATO(other.m_PREZZO_PZ_IVATO, false);
    Set_PREZZO_ACQUISTO(other.m_PREZZO_ACQUISTO);
    Set_ALIQUOTA_IVA(other.m_ALIQUOTA_IVA);
    // No lookup here: a copy keeps the source's rate, even where table IVA now holds another, and
    // costs no query.
    Set_ID_IVA(other.m_ID_IVA, false);
    Set_SCONTO1(other.m_SCONTO1);
    Set_SCONTO2(other.m_SCONTO2);
    Set_SCONTO3(other.m_SCONTO3);
    Set_SCONTO4(other.m_SCONTO4);
    Set_SCONTO_EXTRA(other.m_SCONTO_EXTRA);
    Set_PROVVIGIONE(other.m_PROVVIGIONE);
    m_TIPO = other.m_TIPO;
    m_PZ_X_CONF = other.m_PZ_X_CONF;
    m_CODICE_EAN = other.m_CODICE_EAN;
    m_INFO1 = other.m_INFO1;
    m_INFO2 = other.m_INFO2;
    m_INFO3 = other.m_INFO3;
    m_INFO4 = other.m_INFO4;
    m_INFO5 = other.m_INFO5;
    m_INFO6 = other.m_INFO6;
    m_ID_SCONTO = other.m_ID_SCONTO;
    m_ID_LISTINO = other.m_ID_LISTINO;
    m_ID_IMBALLO = other.m_ID_IMBALLO;
    m_NUMERO_IMBALLI = other.m_NUMERO_IMBALLI;
    Set_QUANTITA_LORDA(other.m_QUANTITA_LORDA);
    Set_PESO_IMBALLO(other.m_PESO_IMBALLO);
    m_LOTTO_ANNO = other.m_LOTTO_ANNO;
    m_LOTTO_NUMERO = other.m_LOTTO_NUMERO;
    m_NRIGA = other.m_NRIGA;
    m_NOTE = other.m_NOTE;
    m_ID_DOCUMENTO_ORIGINE = other.m_ID_DOCUMENTO_ORIGINE;
    m_ID_CAUSALE_ORIGINE = other.m_ID_CAUSALE_ORIGINE;
    // The article was assigned directly, past its setter, so the target's collection, which stays
    // the same, is told here.
    ChiaveCambiata();
    return *this;
}

// An unchanged article returns early and leaves the owner's index valid.
void CDomainVoceDocumento::Set_ID_ARTICOLO(const QString& value) {
    if (m_ID_ARTICOLO == value)
        return;
    m_ID_ARTICOLO = value;
    ChiaveCambiata();
}

void CDomainVoceDocumento::ChiaveCambiata() {
    if (m_pDettaglio)
        m_pDettaglio->InvalidaIndice();
}

// The copy belongs to no collection until one takes it. A derived kind must override this, or its
// clone would be a plain base line.
CDomainVoceDocumento* CDomainVoceDocumento::Clone() const {
    return new CDomainVoceDocumento(*this);
}

void CDomainVoceDocumento::Reset() {}

// A line of another type equals nothing, not even itself, so it never takes another's quantity.
// Fields left out of the comparison, such as the purchase price, the extra discount and the notes,
// keep the receiving line's values when quantities are added.
bool CDomainVoceDocumento::operator==(const CDomainVoceDocumento& other) const {
    return m_TIPO == QLatin1String("A") && m_ID_ARTICOLO == other.m_ID_ARTICOLO &&
           m_CODICE_EAN == other.m_CODICE_EAN && m_UM == other.m_UM && m_PREZZO_PZ == other.m_PREZZO_PZ &&
           m_SCONTA_IVA == other.m_SCONTA_IVA && m_ID_IVA == other.m_ID_IVA && m_SCONTO1 == other.m_SCONTO1 &&
           m_SCONTO2 == other.m_SCONTO2 && m_SCONTO3 == other.m_SCONTO3 && m_SCONTO4 == other.m_SCONTO4 &&
           m_PROVVIGIONE == other.m_PROVVIGIONE && m_ID_IMBALLO == other.m_ID_IMBALLO &&
           m_LOTTO_ANNO == other.m_LOTTO_ANNO && m_LOTTO_NUMERO == other.m_LOTTO_NUMERO &&
           // Typed, or imported from documents of one causal: the merged line moves what both did.
           OrigineUguale(other) &&
           // Sold at the price with VAT: two such prices may show the same price without it.
           (!IsPrezzoIvaInclusa() || m_PREZZO_PZ_IVATO == other.m_PREZZO_PZ_IVATO);
}

bool CDomainVoceDocumento::OrigineUguale(const CDomainVoceDocumento& other) const {
    // Origin document and causal must both be above 0 to count; otherwise the line ranks as typed
    // (-1). Lines from two different documents of causal 5 match, and a line with a document but
    // causal -1 matches a typed one.
    const auto causale = [](const CDomainVoceDocumento& v) {
        return v.m_ID_DOCUMENTO_ORIGINE > 0 && v.m_ID_CAUSALE_ORIGINE > 0 ? v.m_ID_CAUSALE_ORIGINE : -1;
    };
    return causale(*this) == causale(other);
}

// Each sum passes through its setter and is rounded again. Every field is read before it is
// written, so adding a line to itself doubles it. Prices, discounts and package weight stay as
// they are.
void CDomainVoceDocumento::AddQuantities(const CDomainVoceDocumento& other, bool grossAndPackages) {
    Set_QUANTITA(m_QUANTITA + other.m_QUANTITA);
    Set_QUANTITA_EVASA(m_QUANTITA_EVASA + other.m_QUANTITA_EVASA);
    Set_QUANTITA_DA_EVADERE(m_QUANTITA_DA_EVADERE + other.m_QUANTITA_DA_EVADERE);
    Set_QUANTITA_OMAGGIO(m_QUANTITA_OMAGGIO + other.m_QUANTITA_OMAGGIO);
    Set_QUANTITA_OMAGGIO_PAGATA(m_QUANTITA_OMAGGIO_PAGATA + other.m_QUANTITA_OMAGGIO_PAGATA);
    if (grossAndPackages) {
        Set_QUANTITA_LORDA(m_QUANTITA_LORDA + other.m_QUANTITA_LORDA);
        m_NUMERO_IMBALLI += other.m_NUMERO_IMBALLI;
    }
}

// Neither this nor += tests for equality: unlike lines still add up, under this line's article and
// prices.
CDomainVoceDocumento CDomainVoceDocumento::operator+(const CDomainVoceDocumento& other) const {
    CDomainVoceDocumento sum(*this);
    sum.AddQuantities(other, true);
    return sum;
}

CDomainVoceDocumento& CDomainVoceDocumento::operator+=(const CDomainVoceDocumento& other) {
    AddQuantities(other, true);
    return *this;
}

void CDomainVoceDocumento::Set_PREZZO_PZ(const Decimal& value, bool ivato) {
    m_PREZZO_PZ = round(value, m_nPrecisionePrezzi);
    if (ivato) {
        // Derived from the price just rounded, at the rate held now; a later change of rate does
        // not update it.
        m_PREZZO_PZ_IVATO =
            round(CDomainArticolo::CalcolaPrezzoIvato(m_PREZZO_PZ, m_ALIQUOTA_IVA), m_nPrecisionePrezzi);
        m_PREZZO_PZ_IVATO_PREZZI = m_PREZZO_PZ_IVATO;
    }
}

void CDomainVoceDocumento::Set_PREZZO_PZ(const QString& text, bool ivato) {
    Set_PREZZO_PZ(parse(text), ivato);
}

void CDomainVoceDocumento::Set_PREZZO_PZ_IVATO(const Decimal& value, bool netto) {
    // Kept with the decimals it was given (at least the price precision's, at most
    // kDecimaliPrezzoIvatoMassimi): the line's kind tells how it reads (Get_PREZZO_PZ_IVATO),
    // whichever is set first.
    const int decimali =
        value.IsZero() ? m_nPrecisionePrezzi
                       : std::clamp(int(value.scale), m_nPrecisionePrezzi,
                                    std::max(m_nPrecisionePrezzi, kDecimaliPrezzoIvatoMassimi));
    // With a price precision of 2, 1.899 has scale 3 and is kept whole here, while the second
    // field holds 1.90. A precision above 6 raises the upper bound too, since clamp needs its
    // bounds in order.
    m_PREZZO_PZ_IVATO = round(value, decimali);
    m_PREZZO_PZ_IVATO_PREZZI = roundPrice(value);
    // Goes through the getter, so SCONTA_IVA decides whether 1.899 or 1.90 is the starting point:
    // set the flag and the rate first.
    if (netto)
        m_PREZZO_PZ = round(CDomainArticolo::CalcolaPrezzoDaIvato(Get_PREZZO_PZ_IVATO(), m_ALIQUOTA_IVA),
                            m_nPrecisionePrezzi);
}


void CDomainVoceDocumento::Set_PREZZO_PZ_IVATO(const QString& text, bool netto) {
    Set_PREZZO_PZ_IVATO(parse(text), netto);
}

// The code is stored even when no rate is found. A new rate leaves both prices alone, so a caller
// that wants one derived sets it afterwards.
void CDomainVoceDocumento::Set_ID_IVA(const QString& code, bool aliquota) {
    m_ID_IVA = code;
    if (!aliquota)
        return;
    try {
        // Declared inside the try, so the set is already destroyed when the message is shown.
        CIvaSet rs(GetDatabase());
        // The code is bound as a parameter, so a quote in it cannot break the filter.
        rs.m_strFilter = QStringLiteral("CODICE = ?");
        rs.setFilterParams({code});
        rs.Open();
        if (!rs.IsEOF())
            Set_ALIQUOTA_IVA(rs.m_ALIQUOTA);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

// Building blocks.

bool CDomainVoceDocumento::prezzoPositivo() const {
    // Tests the price the amounts start from. A line sold at 0.004 with VAT may show 0.00 without
    // it, yet still takes its discounts.
    return (valoreDaIvato() ? m_PREZZO_PZ_IVATO : m_PREZZO_PZ) > kZero;
}

// Called only for lines valued from the price with VAT, and reads that field with its full
// decimals. 5 x 1.99 less 45 % gives 9.95 x 0.55 = 5.4725.
Decimal CDomainVoceDocumento::lordo(const Decimal& X) const {
    const Decimal l0 = Decimal(m_MOLTIPLICATORE_QTA) * (m_QUANTITA - m_QUANTITA_OMAGGIO) * m_PREZZO_PZ_IVATO;
    return prezzoPositivo() ? l0 * Get_FATTORE_SCONTO_TOTALE(X) : l0;
}

Decimal CDomainVoceDocumento::Get_QT_X_PR() const {
    return perPrezzo(*this, Decimal(m_MOLTIPLICATORE_QTA) * m_QUANTITA);
}

Decimal CDomainVoceDocumento::Get_QTO_X_PR() const {
    return perPrezzo(*this, Decimal(m_MOLTIPLICATORE_QTA) * m_QUANTITA_OMAGGIO);
}

// Free goods are subtracted before pricing, so a price with VAT is divided once and not once for
// each quantity.
Decimal CDomainVoceDocumento::Get_QT_M_QTO_X_PR() const {
    return perPrezzo(*this, Decimal(m_MOLTIPLICATORE_QTA) * (m_QUANTITA - m_QUANTITA_OMAGGIO));
}

Decimal CDomainVoceDocumento::Get_QT_M_QTO_X_PR_POSITIVO() const {
    return Get_QT_M_QTO_X_PR().MakeAbsolute();
}

Decimal CDomainVoceDocumento::Get_QTOPAG_X_PR() const {
    return perPrezzo(*this, Decimal(m_MOLTIPLICATORE_QTA) * m_QUANTITA_OMAGGIO_PAGATA);
}

Decimal CDomainVoceDocumento::Get_QT_X_PRACQ() const {
    return Decimal(m_MOLTIPLICATORE_QTA) * m_COEFFICIENTE_UM * m_QUANTITA * m_PREZZO_ACQUISTO;
}

Decimal CDomainVoceDocumento::Get_QTO_X_PRACQ() const {
    return Decimal(m_MOLTIPLICATORE_QTA) * m_COEFFICIENTE_UM * m_QUANTITA_OMAGGIO * m_PREZZO_ACQUISTO;
}

Decimal CDomainVoceDocumento::Get_QT_M_QTO_X_PRACQ() const {
    return Decimal(m_MOLTIPLICATORE_QTA) * m_COEFFICIENTE_UM * (m_QUANTITA - m_QUANTITA_OMAGGIO) * m_PREZZO_ACQUISTO;
}

Decimal CDomainVoceDocumento::Get_QTOPAG_X_PRACQ() const {
    return Decimal(m_MOLTIPLICATORE_QTA) * m_COEFFICIENTE_UM * m_QUANTITA_OMAGGIO_PAGATA * m_PREZZO_ACQUISTO;
}

Decimal CDomainVoceDocumento::Get_FATTORE_SCONTO_1() const {
    return complement(m_SCONTO1);
}

// Discounts cascade on what the previous ones left: 10 % and 5 % give 0.9 x 0.95 = 0.855, not
// 0.85.
Decimal CDomainVoceDocumento::Get_FATTORE_SCONTO_2() const {
    return scontato(Get_FATTORE_SCONTO_1(), m_SCONTO2);
}

Decimal CDomainVoceDocumento::Get_FATTORE_SCONTO_3() const {
    return scontato(Get_FATTORE_SCONTO_2(), m_SCONTO3);
}

Decimal CDomainVoceDocumento::Get_FATTORE_SCONTO() const {
    return scontato(Get_FATTORE_SCONTO_3(), m_SCONTO4);
}

// X comes from the caller; the line's own SCONTO_EXTRA is not read here.
Decimal CDomainVoceDocumento::Get_FATTORE_SCONTO_TOTALE(const Decimal& X) const {
    return scontato(Get_FATTORE_SCONTO(), X);
}

Decimal CDomainVoceDocumento::Get_INV_SCONTA_IVA() const {
    // A line sold at its price with VAT takes its free goods as a discount.
    if (IsPrezzoIvaInclusa())
        return kZero;
    // Maps 0 to 1 and 1 to 0. A flag of 2 would also give 1 and charge VAT on the free goods,
    // hence the return above.
    return (Decimal(m_SCONTA_IVA).MakeAbsolute() - kOne).MakeAbsolute();
}

Decimal CDomainVoceDocumento::netto(const Decimal& X) const {
    // Sold at its price with VAT: the discounted total without the VAT, divided once (taking
    // the VAT out first and discounting after loses the exact half: 5 x 1.99 at 10 % less 45 %
    // is 4.975, not 4.97499...).
    if (valoreDaIvato()) {
        const Decimal divisore = kOne + m_ALIQUOTA_IVA / kHundred;
        if (!divisore.IsZero())
            return lordo(X) / divisore;
    }
    // Also reached at a rate of -100, where the division is impossible. 10 pieces with 2 free at
    // 5.00 less 10 % give 8 x 5.00 x 0.9 = 36.
    const Decimal n0 = Get_QT_M_QTO_X_PR();
    return prezzoPositivo() ? n0 * Get_FATTORE_SCONTO_TOTALE(X) : n0;
}

Decimal CDomainVoceDocumento::omaggioIvato() const {
    if (m_QUANTITA_OMAGGIO.IsZero())
        return kZero;
    // Gifts are valued at the full price: the line's discounts do not lower the VAT charged on
    // them.
    return Get_QTO_X_PR() * Get_INV_SCONTA_IVA();
}

// Amounts.

Decimal CDomainVoceDocumento::Get_TOTALE_IMPORTO() const {
    return roundPrice(Get_QT_X_PR());
}

Decimal CDomainVoceDocumento::Get_TOTALE_IMPORTO_ACQUISTO() const {
    // Free goods cost something only as far as they were paid for: 10 pieces, 2 of them free and 1
    // of those paid, cost 9.
    return roundPrice(Decimal(m_MOLTIPLICATORE_QTA) * m_COEFFICIENTE_UM *
                      (m_QUANTITA - m_QUANTITA_OMAGGIO + m_QUANTITA_OMAGGIO_PAGATA) * m_PREZZO_ACQUISTO);
}

Decimal CDomainVoceDocumento::Get_TOTALE_OMAGGIO() const {
    // Gift value only; with a flag above 0 the same goods are counted in the discount total
    // instead.
    return roundPrice(m_SCONTA_IVA <= 0 ? Get_QTO_X_PR() : kZero);
}

Decimal CDomainVoceDocumento::Get_TOTALE_SCONTO(const Decimal& X) const {
    if (!prezzoPositivo())
        return roundPrice(kZero);
    const Decimal n0 = Get_QT_M_QTO_X_PR();
    // Free goods granted as a discount enter at full price, before the percentages, which act on
    // the sold quantity alone.
    Decimal sconto = m_SCONTA_IVA > 0 ? Get_QTO_X_PR() : kZero;
    // Each step takes its percent of what the earlier ones left: on 40, 10 % and 5 % take 4 + 1.80
    // = 5.80, matching 40 x (1 - 0.855).
    sconto += n0 * m_SCONTO1 / kHundred;
    sconto += n0 * Get_FATTORE_SCONTO_1() * m_SCONTO2 / kHundred;
    sconto += n0 * Get_FATTORE_SCONTO_2() * m_SCONTO3 / kHundred;
    sconto += n0 * Get_FATTORE_SCONTO_3() * m_SCONTO4 / kHundred;
    sconto += n0 * Get_FATTORE_SCONTO() * X / kHundred;
    return roundPrice(sconto);
}

Decimal CDomainVoceDocumento::Get_TOTALE_IMPORTO_NETTO(const Decimal& X) const {
    return roundPrice(netto(X));
}

Decimal CDomainVoceDocumento::Get_TOTALE_IMPONIBILE(const Decimal& X) const {
    if (m_ALIQUOTA_IVA < kZero)
        return roundPrice(kZero);
    return roundPrice(netto(X) + omaggioIvato());
}

Decimal CDomainVoceDocumento::Get_TOTALE_IMPONIBILE_NOSCONTOEXTRA() const {
    return Get_TOTALE_IMPONIBILE(kZero);
}

Decimal CDomainVoceDocumento::Get_TOTALE_IVA(const Decimal& X) const {
    // Sold at its price with VAT: the VAT is what the total holds beyond the taxable amount.
    if (valoreDaIvato())
        return Get_TOTALE(X) - roundPrice(netto(X) + omaggioIvato());
    return roundPrice((netto(X) + omaggioIvato()) * m_ALIQUOTA_IVA / kHundred);
}

Decimal CDomainVoceDocumento::Get_TOTALE(const Decimal& X) const {
    // Sold at its price with VAT: quantity x that price, after the discounts.
    if (valoreDaIvato())
        return roundPrice(lordo(X));
    // The customer pays the VAT on a gift but not the gift: with 36 net, 10 of gifts and 22 %, the
    // total is 36 + 46 x 0.22 = 46.12.
    const Decimal n = netto(X);
    return roundPrice(n + (n + omaggioIvato()) * m_ALIQUOTA_IVA / kHundred);
}

Decimal CDomainVoceDocumento::Get_TOTALE_IMPORTO_IVATO() const {
    if (!valoreDaIvato())
        return roundPrice(kZero);
    return roundPrice(Decimal(m_MOLTIPLICATORE_QTA) * m_QUANTITA * m_PREZZO_PZ_IVATO);
}

Decimal CDomainVoceDocumento::Get_TOTALE_PROVVIGIONE(const Decimal& X) const {
    // The net amount is rounded first, so the commission follows from the figure shown: at 2
    // decimals 1.005 becomes 1.01 and 50 % of it 0.51, where the unrounded net would give 0.50.
    return roundPrice(roundPrice(netto(X)) * m_PROVVIGIONE / kHundred);
}

Decimal CDomainVoceDocumento::Get_PREZZO_FINITO_IVA_ESCLUSA() const {
    // As every amount of the line: a price of 0 or below takes no discount.
    if (m_PREZZO_PZ <= kZero)
        return roundPrice(m_PREZZO_PZ);
    // Takes the line's stored extra discount, unlike the amounts that receive X. 10.00 less 10 %
    // and 5 % extra gives 8.55.
    return roundPrice(m_PREZZO_PZ * Get_FATTORE_SCONTO_TOTALE(m_SCONTO_EXTRA));
}

Decimal CDomainVoceDocumento::Get_MARGINE_APPLICATO() const {
    return Get_MARGINE_APPLICATO(CConfigReader::GetParamAsInt(GetDatabase(), kPrecisioneSconti));
}

Decimal CDomainVoceDocumento::Get_MARGINE_APPLICATO(int precisioneSconti) const {
    const int decimals = precisioneSconti + 1;
    if (m_COEFFICIENTE_UM.IsZero())
        return round(kZero, decimals);
    // Brings the sale price to the purchase price's unit so the two compare: 24.00 with
    // coefficient 12 becomes 2.00. The extra discount is left out of this margin.
    const Decimal unitario =
        (m_COEFFICIENTE_UM == kOne ? m_PREZZO_PZ : m_PREZZO_PZ / m_COEFFICIENTE_UM) * Get_FATTORE_SCONTO();
    const Decimal venduta = m_QUANTITA - m_QUANTITA_OMAGGIO;
    // Both factors are tested, not just their product: two negatives would give a positive
    // revenue. Past this point the divisor below is above 0.
    if (unitario <= kZero || venduta <= kZero)
        return round(kZero, decimals);
    const Decimal ricavo = venduta * unitario;
    // Paid free goods add cost without revenue. 8 sold at 5.00 with 1 such piece, bought at 3.00,
    // give 40 against 27, a margin of 32.5 %. The quantity multiplier is omitted, as it would
    // cancel out.
    const Decimal costo = (venduta + m_QUANTITA_OMAGGIO_PAGATA) * m_PREZZO_ACQUISTO;
    return round((ricavo - costo) * kHundred / ricavo, decimals);
}
