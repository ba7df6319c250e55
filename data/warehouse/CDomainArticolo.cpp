/*
 * Holds one warehouse article in memory, works out its prices, mark-up and margin, and moves it
 * between the object and its database row. The arithmetic sits in free functions that take the
 * number of decimals: the static methods pass the application's setting, the const ones the
 * article's multiplier and the setting of its own connection. A price setter stores its value,
 * recomputes the dependent amounts if asked, then rounds through Arrotonda. Loading goes through
 * FromRecordset, and a full save rounds first and then goes through ToRecordset. Suppliers,
 * alternative codes and alternative units have their own load and update calls, which DB_Load and
 * DB_Update do not make.
 */
#include "data/warehouse/CDomainArticolo.h"
#include "data/core/CConfigReader.h"
#include "data/core/CSqlValue.h"
#include "dblib/CBase36Numeric.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/LocaleService.h"
#include "warehouse/CArticoloCompletoSet.h"
#include "warehouse/CArticoloSet.h"
#include "warehouse/CARTICOLO_FORNITORE.h"
#include "warehouse/CARTICOLO_FORNITORE_COMPLETO.h"
#include "warehouse/CCategoriaScontoCompletoSet.h"
#include "warehouse/CCodiceAlternativoArticolo.h"
#include "warehouse/CIvaSet.h"
#include "warehouse/CSoggettoCategoriaScontoCompSet.h"
#include "data/warehouse/DomainRounding.h"
#include "data/warehouse/DomainRows.h"
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

using domain_rows::FromStored;
using domain_rows::ReadRows;
using domain_rows::Rewrite;
using domain_rows::Shown;

namespace {

// Factor between the marked-up cost and the sale price; the constructor reads it once and keeps it
// in m_moltiplicatore.
const QString kMoltiplicatore = QStringLiteral("default/articolo/moltiplicatorelistino");
// Unit of measure a new article starts with, until a loaded row replaces it.
const QString kUnitaMisura = QStringLiteral("default/documento/unitamisura");

// A setting's number of decimals as Round3 takes it.
int decimals(int n) {
    // A setting of -1 counts as 0 decimals and one of 40 as 28, so the "+ 1" that callers add for
    // a mark-up or margin cannot push the number out of range.
    return std::clamp(n, 0, 28);
}

// Round3 changes its object, so the value is taken by copy and the caller's amount stays as it
// was.
Decimal rounded(Decimal value, int n) {
    value.Round3(decimals(n));
    return value;
}

// Built at the first call, so it does not depend on the order in which objects of different source
// files are initialised.
const Decimal& zero() {
    static const Decimal value(0);
    return value;
}

const Decimal& hundred() {
    static const Decimal value(100);
    return value;
}

// 1 - percent / 100
Decimal complement(const Decimal& percent) {
    // A discount of 10 gives 0.9; one of 100 gives 0, so whoever divides by this must rule 100 out
    // first.
    return Decimal(1) - percent / hundred();
}

// 1 + percent / 100
Decimal increase(const Decimal& percent) {
    // A rate of 22 gives 1.22; one of -100 gives 0, which the dividing functions below test for.
    return Decimal(1) + percent / hundred();
}

// The price arithmetic, given the precision of its result.
Decimal costoNetto(const Decimal& listino, const Decimal& s1, const Decimal& s2, const Decimal& s3,
                   const Decimal& s4, int n) {
    // The discounts act one after the other and are not summed: a list price of 100 with 10, 5, 0
    // and 0 gives 100 * 0.9 * 0.95 = 85.5, where a single 15 would give 85. Rounding happens once,
    // on the final product.
    return rounded(listino * complement(s1) * complement(s2) * complement(s3) * complement(s4), n);
}

Decimal costoListino(const Decimal& netto, const Decimal& s1, const Decimal& s2, const Decimal& s3,
                     const Decimal& s4, int n) {
    for (const Decimal* s : {&s1, &s2, &s3, &s4}) {
        // A discount of 100 makes its complement 0 and the division impossible. No list price can
        // be worked back from such a cost, so the answer is 0.
        if (*s == hundred())
            return rounded(zero(), n);
    }
    return rounded(netto / complement(s1) / complement(s2) / complement(s3) / complement(s4), n);
}

// The mark-up is applied to the cost and the multiplier to the result: cost 10, mark-up 50 and
// multiplier 2 give 10 * 1.5 * 2 = 30. ricarico and acquistoDaVendita invert this formula, so the
// three must change together.
Decimal prezzoVendita(const Decimal& m, const Decimal& costo, const Decimal& ricarico, int n) {
    return rounded(costo * increase(ricarico) * m, n);
}

// Adds the VAT: 10 at a rate of 22 gives 12.20.
Decimal prezzoIvato(const Decimal& prezzo, const Decimal& aliquota, int n) {
    return rounded(prezzo * increase(aliquota), n);
}

Decimal prezzoDaIvato(const Decimal& ivato, const Decimal& aliquota, int n) {
    // A rate of -100 would make the divisor 0. Otherwise this undoes prezzoIvato: 12.20 at 22
    // gives 12.20 / 1.22 = 10.
    if (aliquota == Decimal(-100))
        return rounded(zero(), n);
    return rounded(ivato / increase(aliquota), n);
}

Decimal ricarico(const Decimal& m, const Decimal& costo, const Decimal& prezzo, int n) {
    // Cost and multiplier are both divisors below; with either at zero no mark-up can be expressed
    // and 0 is returned.
    if (costo.IsZero() || m.IsZero())
        return rounded(zero(), n);
    // Mark-up as a percentage of the cost, with the multiplier taken out of the price first: price
    // 30, multiplier 2 and cost 10 give 100 / 10 * (15 - 10) = 50.
    return rounded(hundred() / costo * (prezzo / m - costo), n);
}

Decimal ricaricoDaMargine(const Decimal& margine, int n) {
    // The check also protects the division below, since a margin of 100 would make the divisor 0.
    if (!CDomainArticolo::IsMargineValido(margine))
        return rounded(zero(), n);
    // A margin is a share of the price, a mark-up a share of the cost: margin 20 gives 20 * 100 /
    // 80 = 25. Cost 10 marked up by 25 sells at 12.50, and the gain of 2.50 is 20 percent of that.
    return rounded(margine * hundred() / (hundred() - margine), n);
}

// The margin of the price the mark-up and the sale price stand for: the list price divided
// by the multiplier, as CalcolaRicarico and CalcolaPrezzoVendita read it.
Decimal margine(const Decimal& m, const Decimal& costo, const Decimal& prezzo, int n) {
    if (m.IsZero())
        return rounded(zero(), n);
    // With price 30, multiplier 2 and cost 10 this is 15, and the margin is (15 - 10) * 100 / 15 =
    // 33.33 at two decimals. A cost above this value gives a negative margin.
    const Decimal vendita = prezzo / m;
    // A zero sale price passes the multiplier test but would still be the divisor below.
    if (vendita.IsZero())
        return rounded(zero(), n);
    return rounded((vendita - costo) * hundred() / vendita, n);
}

Decimal acquistoDaVendita(const Decimal& m, const Decimal& prezzo, const Decimal& ric, int n) {
    // Both cases would divide by zero: a mark-up of -100 stands for a price of nothing whatever
    // the cost was.
    if (ric == Decimal(-100) || m.IsZero())
        return rounded(zero(), n);
    // Undoes prezzoVendita: price 30, multiplier 2 and mark-up 50 give 30 / 2 / 1.5 = 10.
    return rounded(prezzo / m / increase(ric), n);
}

Decimal sconto(const Decimal& da, const Decimal& a, int n) {
    if (da.IsZero())
        return rounded(zero(), n);
    // The discount that leads from the first price to the second: from 80 to 60 gives 100 - 60 *
    // 100 / 80 = 25. A second price above the first gives a negative discount, so from 80 to 100
    // it is -25.
    return rounded(hundred() - a * hundred() / da, n);
}

Decimal prezzoScontato(const Decimal& prezzo, const Decimal& s, int n) {
    if (s == hundred())
        return rounded(zero(), n);
    // A price of 80 with a discount of 25 gives 80 * 0.75 = 60.
    return rounded(prezzo * complement(s), n);
}

// The precisions the statics read at every call, on the application's connection.
int prezziApp() {
    return CConfigReader::GetParamAsInt(kPrecisionePrezzi);
}

int scontiApp() {
    return CConfigReader::GetParamAsInt(kPrecisioneSconti);
}

// The full row write and the price-only write both turn amounts into text here, so the same amount
// is stored in the same form by either.
QString toText(const Decimal& value) {
    return value.ToStoredString();
}

} // namespace

CDomainArticolo::CDomainArticolo(CDatabase* database) : CDomainClass(database), m_umAlternative(database) {
    // One read fetches the five settings together. The precisions kept here serve loading and the
    // rounding of stored amounts, while the price calculations ask for the price setting again
    // through PrecisionePrezzi().
    const QHash<QString, QString> settings = CConfigReader::GetParams(
        database, {kPrecisionePrezzi, kPrecisioneIva, kPrecisioneSconti, kMoltiplicatore, kUnitaMisura});
    m_nPrecisionePrezzi = CConfigReader::ToInt(settings.value(kPrecisionePrezzi));
    m_nPrecisioneIva = CConfigReader::ToInt(settings.value(kPrecisioneIva));
    m_nPrecisioneSconti = CConfigReader::ToInt(settings.value(kPrecisioneSconti));
    m_UM = settings.value(kUnitaMisura);
    // A multiplier that is missing, empty or no number counts 1: 0 would make every
    // computed sale price 0.
    const QString moltiplicatore = settings.value(kMoltiplicatore).trimmed();
    Decimal value;
    // Parsed with the invariant locale, so that the decimal separator of a setting does not depend
    // on the user's regional options. The parsed value counts only if FromString reports success.
    m_moltiplicatore = !moltiplicatore.isEmpty() && value.FromString(moltiplicatore, LOCALE_INVARIANT)
                           ? value
                           : Decimal(1);
}

CDomainArticolo::~CDomainArticolo() = default;

// ---------------------------------------------------------------------------------------
// Price statics

Decimal CDomainArticolo::CalcolaCostoNetto(const Decimal& listino, const Decimal& s1, const Decimal& s2,
                                           const Decimal& s3, const Decimal& s4) {
    // The statics know no article, so they use the application's price precision as it is; the
    // minimum number of decimals for fuels is applied only by the methods working on an article.
    return costoNetto(listino, s1, s2, s3, s4, prezziApp());
}

Decimal CDomainArticolo::CalcolaCostoListino(const Decimal& netto, const Decimal& s1, const Decimal& s2,
                                             const Decimal& s3, const Decimal& s4) {
    return costoListino(netto, s1, s2, s3, s4, prezziApp());
}

Decimal CDomainArticolo::CalcolaPrezzoVendita(const Decimal& moltiplicatore, const Decimal& costo,
                                              const Decimal& ricarico) {
    return prezzoVendita(moltiplicatore, costo, ricarico, prezziApp());
}

Decimal CDomainArticolo::CalcolaPrezzoIvato(const Decimal& prezzo, const Decimal& aliquota) {
    return prezzoIvato(prezzo, aliquota, prezziApp());
}

Decimal CDomainArticolo::CalcolaPrezzoDaIvato(const Decimal& prezzoIvato, const Decimal& aliquota) {
    return prezzoDaIvato(prezzoIvato, aliquota, prezziApp());
}

Decimal CDomainArticolo::CalcolaRicarico(const Decimal& moltiplicatore, const Decimal& costo,
                                         const Decimal& prezzo) {
    // The mark-up gets one decimal more than the prices, so that it can lead back to the price it
    // came from. Cost 300 and price 400 with multiplier 1 give 33.333, and 300 * 1.33333 rounds to
    // 400.00; with 33.33 the price would come back as 399.99.
    return ricarico(moltiplicatore, costo, prezzo, prezziApp() + 1);
}

Decimal CDomainArticolo::CalcolaRicarico(const Decimal& margine) {
    return ricaricoDaMargine(margine, prezziApp() + 1);
}

Decimal CDomainArticolo::CalcolaMargine(const Decimal& moltiplicatore, const Decimal& costo, const Decimal& prezzo) {
    // A margin follows the precision of the discounts plus one, not that of the prices as the
    // mark-up does.
    return margine(moltiplicatore, costo, prezzo, scontiApp() + 1);
}

Decimal CDomainArticolo::CalcolaPrezzoAcquistoDaVendita(const Decimal& moltiplicatore, const Decimal& prezzo,
                                                        const Decimal& ricarico) {
    return acquistoDaVendita(moltiplicatore, prezzo, ricarico, prezziApp());
}

Decimal CDomainArticolo::CalcolaSconto(const Decimal& da, const Decimal& a) {
    return sconto(da, a, scontiApp());
}

Decimal CDomainArticolo::CalcolaPrezzoScontato(const Decimal& prezzo, const Decimal& s) {
    return prezzoScontato(prezzo, s, prezziApp());
}

bool CDomainArticolo::IsMargineValido(const Decimal& margine) {
    // Zero is accepted and 100 is not: ricaricoDaMargine divides by 100 minus the margin. Negative
    // margins are refused too, though margine can return one for an article sold below cost.
    return margine >= zero() && margine < hundred();
}

// ---------------------------------------------------------------------------------------
// The article's own arithmetic: its multiplier, the precisions of its connection read now

namespace {

// An article made without a connection takes its settings from the application's database.
CDatabase* settingsOf(CDatabase* database) {
    return database ? database : CConfigReader::GetApplicationDatabase();
}

} // namespace

Decimal CDomainArticolo::CalcolaPrezzoVendita(const Decimal& costo, const Decimal& ric) const {
    return prezzoVendita(m_moltiplicatore, costo, ric,
                         PrecisionePrezzi());
}

Decimal CDomainArticolo::CalcolaRicarico(const Decimal& costo, const Decimal& prezzo) const {
    return ricarico(m_moltiplicatore, costo, prezzo,
                    PrecisionePrezzi() + 1);
}

Decimal CDomainArticolo::CalcolaMargine(const Decimal& costo, const Decimal& prezzo) const {
    // The discount setting is read again here instead of using m_nPrecisioneSconti, so the result
    // follows the current setting and not the one found at construction.
    return margine(m_moltiplicatore, costo, prezzo,
                   CConfigReader::GetParamAsInt(settingsOf(GetDatabase()), kPrecisioneSconti) + 1);
}

Decimal CDomainArticolo::CalcolaPrezzoAcquistoDaVendita(const Decimal& prezzo, const Decimal& ric) const {
    return acquistoDaVendita(m_moltiplicatore, prezzo, ric,
                             PrecisionePrezzi());
}

Decimal CDomainArticolo::CalcolaRicarico() const {
    // Worked out from the cost and the price as they stand; m_RICARICO is neither read nor
    // changed.
    return CalcolaRicarico(m_PREZZO_ACQ_PZ_EURO, m_PREZZO_PZ_EURO);
}

Decimal CDomainArticolo::GetMargine() const {
    return CalcolaMargine(m_PREZZO_ACQ_PZ_EURO, m_PREZZO_PZ_EURO);
}

bool CDomainArticolo::SetMargine(const Decimal& m, bool recompute) {
    // A refused margin leaves the article untouched, mark-up included.
    if (!IsMargineValido(m))
        return false;
    // The margin itself is not kept: it is turned into the equivalent mark-up, so a margin of 50
    // is stored as a mark-up of 100. With recompute the sale prices follow from it.
    Set_RICARICO(ricaricoDaMargine(m, PrecisionePrezzi() + 1),
                 recompute);
    return true;
}

Decimal CDomainArticolo::Get_PREZZO_ACQ_LISTINO_EURO_IVATO() const {
    return prezzoIvato(m_PREZZO_ACQ_LISTINO_EURO, m_ALIQUOTA_IVA,
                       PrecisionePrezzi());
}

Decimal CDomainArticolo::Get_PREZZO_ACQ_PZ_EURO_IVATO() const {
    return prezzoIvato(m_PREZZO_ACQ_PZ_EURO, m_ALIQUOTA_IVA,
                       PrecisionePrezzi());
}

void CDomainArticolo::ImpostaPrecisioni() {
    // The stored amounts are rounded with the precisions read at construction, the mark-up with
    // the price setting as it is now.
    Arrotonda(PrecisionePrezzi() + 1);
}

// Brings the rate, prices, discounts and mark-up to their decimals. It can be repeated, because an
// amount already rounded keeps its value. The article's type must be set beforehand, since
// DecimaliPrezzi uses it to choose the decimals of the prices.
void CDomainArticolo::Arrotonda(int precisioneRicarico) {
    m_ALIQUOTA_IVA = rounded(m_ALIQUOTA_IVA, m_nPrecisioneIva);
    for (Decimal* prezzo : {&m_PREZZO_ACQ_LISTINO_EURO, &m_PREZZO_ACQ_PZ_EURO, &m_PREZZO_PZ_EURO,
                            &m_PREZZO_PZ_EURO_IVATO, &m_PREZZO_IMPOSTO_IVATO})
        *prezzo = rounded(*prezzo, DecimaliPrezzi(m_nPrecisionePrezzi));
    // The sale discounts too: stored as every later save stores them ("0.00", not "0").
    for (Decimal* s : {&m_SCONTO_1, &m_SCONTO_2, &m_SCONTO_3, &m_SCONTO_4, &m_SCONTO_PREZZO_IMPOSTO,
                       &m_SCONTO_VEND1, &m_SCONTO_VEND2, &m_SCONTO_VEND3, &m_SCONTO_VEND4})
        *s = rounded(*s, m_nPrecisioneSconti);
    // The caller supplies this precision: a load passes the one fixed at construction, so that it
    // reads no setting, and ImpostaPrecisioni passes the current one.
    m_RICARICO = rounded(m_RICARICO, precisioneRicarico);
}

int CDomainArticolo::PrecisionePrezzi() const {
    // Asks for the setting at each call and then applies the fuel limits, so the calculations of a
    // fuel article have at least three decimals.
    return DecimaliPrezzi(CConfigReader::GetParamAsInt(settingsOf(GetDatabase()), kPrecisionePrezzi));
}

int CDomainArticolo::DecimaliPrezzoCarburante(int precisionePrezzi) {
    constexpr int kDecimaliCarburante = 3;
    // Between 3 and 6 decimals: a setting of 2 becomes 3, 4 stays 4 and 8 becomes 6.
    return std::clamp(precisionePrezzi, kDecimaliCarburante, 6);
}

int CDomainArticolo::DecimaliPrezzi(int precisione) const {
    // Other types get the setting back unchanged; values out of range are dealt with later by
    // decimals().
    return m_ID_TIPO_ARTICOLO == kTipoCarburante ? DecimaliPrezzoCarburante(precisione) : precisione;
}

void CDomainArticolo::RicalcolaVendita() {
    const int n = PrecisionePrezzi();
    // Cost and mark-up are the fixed terms and the sale price follows. This line must come first,
    // because the VAT-inclusive price is built on the net price already rounded.
    m_PREZZO_PZ_EURO = prezzoVendita(m_moltiplicatore, m_PREZZO_ACQ_PZ_EURO, m_RICARICO, n);
    m_PREZZO_PZ_EURO_IVATO = prezzoIvato(m_PREZZO_PZ_EURO, m_ALIQUOTA_IVA, n);
}

void CDomainArticolo::RicalcolaDaListino(bool recomputeSale) {
    // The net cost is recomputed from the list price and the four purchase discounts. When the
    // sale prices follow, the mark-up is held, so a higher cost raises them in proportion.
    m_PREZZO_ACQ_PZ_EURO =
        costoNetto(m_PREZZO_ACQ_LISTINO_EURO, m_SCONTO_1, m_SCONTO_2, m_SCONTO_3, m_SCONTO_4, PrecisionePrezzi());
    if (recomputeSale)
        RicalcolaVendita();
}

// ---------------------------------------------------------------------------------------
// Setters

void CDomainArticolo::Set_ID(const QString& id) {
    m_ID = id;
    // The list of units carries the article's code as well, so it is moved along with it.
    m_umAlternative.SetArticolo(id);
}

void CDomainArticolo::Set_PREZZO_ACQ_LISTINO_EURO(const Decimal& value, bool recomputeCost, bool recomputeSale) {
    m_PREZZO_ACQ_LISTINO_EURO = value;
    // recomputeSale has an effect only together with recomputeCost, because the sale price is
    // derived from the new net cost.
    if (recomputeCost)
        RicalcolaDaListino(recomputeSale);
    // Rounding comes last: the net cost above is computed from the list price as given, and then
    // both are brought to their stored decimals.
    ImpostaPrecisioni();
}

void CDomainArticolo::Set_SCONTO_1(const Decimal& value, bool recompute) {
    m_SCONTO_1 = value;
    // The list price is held: the net cost is recomputed from it and the sale prices from the net
    // cost. The other three purchase discounts work the same way.
    if (recompute)
        RicalcolaDaListino(true);
    ImpostaPrecisioni();
}

void CDomainArticolo::Set_SCONTO_2(const Decimal& value, bool recompute) {
    m_SCONTO_2 = value;
    if (recompute)
        RicalcolaDaListino(true);
    ImpostaPrecisioni();
}

void CDomainArticolo::Set_SCONTO_3(const Decimal& value, bool recompute) {
    m_SCONTO_3 = value;
    if (recompute)
        RicalcolaDaListino(true);
    ImpostaPrecisioni();
}

void CDomainArticolo::Set_SCONTO_4(const Decimal& value, bool recompute) {
    m_SCONTO_4 = value;
    if (recompute)
        RicalcolaDaListino(true);
    ImpostaPrecisioni();
}

void CDomainArticolo::Set_PREZZO_ACQ_PZ_EURO(const Decimal& value, bool recomputeList, bool recomputeSale) {
    m_PREZZO_ACQ_PZ_EURO = value;
    if (recomputeList) {
        // Here the net cost is the value given and the list price is worked back from it, with the
        // discounts held. If one of the discounts is 100 the list price becomes 0.
        m_PREZZO_ACQ_LISTINO_EURO = costoListino(m_PREZZO_ACQ_PZ_EURO, m_SCONTO_1, m_SCONTO_2, m_SCONTO_3,
                                                 m_SCONTO_4, PrecisionePrezzi());
        // The sale prices are recomputed only when the list price is as well; with recomputeList
        // false this flag does nothing.
        if (recomputeSale)
            RicalcolaVendita();
    }
    ImpostaPrecisioni();
}

void CDomainArticolo::Set_RICARICO(const Decimal& value, bool recompute) {
    m_RICARICO = value;
    // The cost is held and both sale prices follow. Without recompute the new mark-up is stored
    // beside prices that may not match it.
    if (recompute)
        RicalcolaVendita();
    ImpostaPrecisioni();
}

void CDomainArticolo::Set_PREZZO_PZ_EURO(const Decimal& value, bool recompute) {
    m_PREZZO_PZ_EURO = value;
    if (recompute) {
        const int n = PrecisionePrezzi();
        // The opposite direction to RicalcolaVendita: the price is given, the cost is held and the
        // mark-up is worked back, with its extra decimal.
        m_RICARICO = ricarico(m_moltiplicatore, m_PREZZO_ACQ_PZ_EURO, m_PREZZO_PZ_EURO, n + 1);
        m_PREZZO_PZ_EURO_IVATO = prezzoIvato(m_PREZZO_PZ_EURO, m_ALIQUOTA_IVA, n);
    }
    ImpostaPrecisioni();
}

void CDomainArticolo::Set_PREZZO_PZ_EURO_IVATO(const Decimal& value, bool recompute) {
    m_PREZZO_PZ_EURO_IVATO = value;
    if (recompute) {
        const int n = PrecisionePrezzi();
        // The net price must come before the mark-up, which is computed from it. The VAT-inclusive
        // price stays as given and is not rebuilt: at two decimals and a rate of 22, 1.03 gives a
        // net 0.84, from which it would come back as 1.02.
        m_PREZZO_PZ_EURO = prezzoDaIvato(value, m_ALIQUOTA_IVA, n);
        m_RICARICO = ricarico(m_moltiplicatore, m_PREZZO_ACQ_PZ_EURO, m_PREZZO_PZ_EURO, n + 1);
    }
    ImpostaPrecisioni();
}

void CDomainArticolo::Set_ALIQUOTA_IVA(const Decimal& value) {
    // Changes the rate alone. The VAT-inclusive price keeps its value until a sale price setter
    // recomputes it.
    m_ALIQUOTA_IVA = rounded(value, m_nPrecisioneIva);
}

void CDomainArticolo::Set_ALIQUOTA_IVA(const QString& value) {
    Set_ALIQUOTA_IVA(FromStored(value));
}

void CDomainArticolo::Set_DENSITA(const Decimal& value) {
    // The value is ignored while density is switched off, so Set_GESTISCI_DENSITA has to be called
    // first with a value other than 0.
    if (m_GESTISCI_DENSITA != 0)
        m_DENSITA = rounded(value, 5);
}

void CDomainArticolo::Set_GESTISCI_DENSITA(long value) {
    // Switching density off also drops its value, so switching it on again starts from 0 and not
    // from the old density.
    if (value == 0)
        m_DENSITA = Decimal(0);
    m_GESTISCI_DENSITA = value;
}

void CDomainArticolo::Set_PREZZO_IMPOSTO_IVATO(const Decimal& value) {
    // This price takes part in no calculation here, so it is rounded at once and nothing else has
    // to follow.
    m_PREZZO_IMPOSTO_IVATO = rounded(value, DecimaliPrezzi(m_nPrecisionePrezzi));
}

void CDomainArticolo::Set_SCONTO_PREZZO_IMPOSTO(const Decimal& value) {
    m_SCONTO_PREZZO_IMPOSTO = rounded(value, m_nPrecisioneSconti);
}

void CDomainArticolo::Set_SCONTO_VEND1(const Decimal& value) {
    // The four sale discounts are only rounded and kept; they do not alter the sale price, unlike
    // the purchase discounts, which feed the net cost.
    m_SCONTO_VEND1 = rounded(value, m_nPrecisioneSconti);
}

void CDomainArticolo::Set_SCONTO_VEND2(const Decimal& value) {
    m_SCONTO_VEND2 = rounded(value, m_nPrecisioneSconti);
}

void CDomainArticolo::Set_SCONTO_VEND3(const Decimal& value) {
    m_SCONTO_VEND3 = rounded(value, m_nPrecisioneSconti);
}

void CDomainArticolo::Set_SCONTO_VEND4(const Decimal& value) {
    m_SCONTO_VEND4 = rounded(value, m_nPrecisioneSconti);
}

void CDomainArticolo::Set_ArticoloFornitore(const CArticoloFornitoreArray& fornitori) {
    // Replaces the list in memory only; the table changes when DB_Update_ArticoloFornitore is
    // called. Being handed the article's own list is harmless and does nothing.
    if (&fornitori != &m_fornitori)
        m_fornitori = fornitori;
}

void CDomainArticolo::Set_CodiciAlternativi(const CCodiceAlternativoArray& codici) {
    if (&codici != &m_codiciAlternativi)
        m_codiciAlternativi = codici;
}

void CDomainArticolo::SetUmAlternative(const CDomainListaUmAlternativaArticolo& units) {
    // The list may come from another article and carry its code; the load and update of the units
    // set this article's code again before they use it.
    m_umAlternative = units;
}

// ---------------------------------------------------------------------------------------
// Rows

void CDomainArticolo::FromRecordset(CArticoloCompletoSet& rs) {
    Set_ID(rs.m_ID);
    m_F_PUBBLICA = rs.m_F_PUBBLICA;
    m_DESCRIZIONE = rs.m_DESCRIZIONE;
    m_DESCRIZIONE_RIDOTTA = rs.m_DESCRIZIONE_RIDOTTA;
    Set_CODICE_EAN(rs.m_CODICE_EAN);
    m_CODICE_INTERNO = rs.m_CODICE_INTERNO;
    // The type first: a fuel's prices keep their own decimals.
    m_ID_TIPO_ARTICOLO = rs.IsFieldNull(&rs.m_ID_TIPO_ARTICOLO) ? -1 : rs.m_ID_TIPO_ARTICOLO;

    // The mark-up follows from the rounded net cost and sale price; a load reads no setting:
    // the row is rounded with the precisions read when the article was made.
    const int precisioneRicarico = m_nPrecisionePrezzi + 1;
    // The members are assigned directly, because the price setters would read the setting again
    // and could recompute amounts that the row already holds.
    m_PREZZO_ACQ_LISTINO_EURO = FromStored(rs.m_PREZZO_ACQ_LISTINO_EURO);
    m_SCONTO_1 = FromStored(rs.m_SCONTO_1);
    m_SCONTO_2 = FromStored(rs.m_SCONTO_2);
    m_SCONTO_3 = FromStored(rs.m_SCONTO_3);
    m_SCONTO_4 = FromStored(rs.m_SCONTO_4);
    m_PREZZO_ACQ_PZ_EURO = FromStored(rs.m_PREZZO_ACQ_PZ_EURO);
    m_PREZZO_PZ_EURO = FromStored(rs.m_PREZZO_PZ_EURO);
    // This first rounding has to come before the mark-up, which is to follow from the cost and
    // price as they will be kept.
    Arrotonda(precisioneRicarico);
    // The mark-up is not taken from the row: it is derived from the cost and the price, using the
    // multiplier read at construction.
    m_RICARICO = ricarico(m_moltiplicatore, m_PREZZO_ACQ_PZ_EURO, m_PREZZO_PZ_EURO, precisioneRicarico);

    m_PROVVIGIONE = FromStored(rs.m_PROVVIGIONE);
    m_FILEFOTO = rs.m_FILEFOTO;
    // Replaces the default unit that the constructor took from the settings.
    m_UM = rs.m_UM;
    m_PEZZI_X_CONFEZIONE = rs.m_PEZZI_X_CONFEZIONE;
    m_ID_IVA = rs.m_ID_IVA;
    m_DESCRIZIONE_IVA = rs.m_DESCRIZIONE_IVA;
    Set_ALIQUOTA_IVA(rs.m_ALIQUOTA_IVA);
    m_CODICE_CASSA_IVA = rs.m_CODICE_CASSA_IVA;
    m_SCORTA_MINIMA = FromStored(rs.m_SCORTA_MINIMA);
    m_ID_CATEGORIA = rs.m_ID_CATEGORIA;
    m_DESCRIZIONE_CATEGORIA = rs.m_CATEGORIA;
    m_ID_FAMIGLIA = rs.m_ID_FAMIGLIA;
    m_DESCRIZIONE_FAMIGLIA = rs.m_FAMIGLIA;
    m_ID_GRUPPO = rs.m_ID_GRUPPO;
    m_DESCRIZIONE_GRUPPO = rs.m_GRUPPO;
    m_ID_REPARTO = rs.m_ID_REPARTO;
    m_DESCRIZIONE_REPARTO = rs.m_REPARTO;

    // A missing formula becomes -1 with no description. ToRecordset writes ids below 1 as NULL, so
    // an absent formula survives a load and a save. The net cost formula below is treated alike.
    if (rs.IsFieldNull(&rs.m_FOR_PREZZO_VENDITA_ID)) {
        m_FOR_PREZZO_VENDITA_ID = -1;
        m_FOR_PREZZO_VENDITA_DESCRIZIONE.clear();
    } else {
        m_FOR_PREZZO_VENDITA_ID = rs.m_FOR_PREZZO_VENDITA_ID;
        m_FOR_PREZZO_VENDITA_DESCRIZIONE = rs.m_FOR_PREZZO_VENDITA_DESCRIZIONE;
    }
    if (rs.IsFieldNull(&rs.m_FOR_COSTO_NETTO_ID)) {
        m_FOR_COSTO_NETTO_ID = -1;
        m_FOR_COSTO_NETTO_DESCRIZIONE.clear();
    } else {
        m_FOR_COSTO_NETTO_ID = rs.m_FOR_COSTO_NETTO_ID;
        m_FOR_COSTO_NETTO_DESCRIZIONE = rs.m_FOR_COSTO_NETTO_DESCRIZIONE;
    }

    // Taken as stored and not rebuilt from the net price, because an entered VAT-inclusive price
    // may differ by a cent from what the net price gives.
    m_PREZZO_PZ_EURO_IVATO = FromStored(rs.m_PREZZO_PZ_EURO_IVATO);

    // NULL in the column means that the article does not manage density; there is no separate flag
    // in the row.
    if (rs.IsFieldNull(&rs.m_DENSITA)) {
        Set_GESTISCI_DENSITA(0);
    } else {
        // The flag goes first, since Set_DENSITA ignores its value while the flag is 0.
        Set_GESTISCI_DENSITA(1);
        Set_DENSITA(FromStored(rs.m_DENSITA));
    }

    m_ID_TIPO_ARTICOLO = rs.IsFieldNull(&rs.m_ID_TIPO_ARTICOLO) ? -1 : rs.m_ID_TIPO_ARTICOLO;
    m_F_RIPORTA_NOTE = rs.m_F_RIPORTA_NOTE;
    m_F_GESTISCI_GIACENZE = rs.m_F_GESTISCI_GIACENZE;
    m_F_STAMPA_IN_SCONTRINO = rs.m_F_STAMPA_IN_SCONTRINO;
    m_F_GESTISCI_LOTTI = rs.m_F_GESTISCI_LOTTI;
    m_NOTE = rs.m_NOTE;
    m_INFO_NUM1 = rs.m_INFO_NUM1;
    m_INFO_NUM2 = rs.m_INFO_NUM2;
    m_INFO_NUM3 = rs.m_INFO_NUM3;
    m_INFO_NUM4 = rs.m_INFO_NUM4;
    m_INFO_NUM5 = rs.m_INFO_NUM5;
    m_INFO_STR1 = rs.m_INFO_STR1;
    m_INFO_STR2 = rs.m_INFO_STR2;
    m_INFO_STR3 = rs.m_INFO_STR3;
    m_INFO_STR4 = rs.m_INFO_STR4;
    m_INFO_STR5 = rs.m_INFO_STR5;
    m_PERC_COSTO_OMAGGIO = FromStored(rs.m_PERC_COSTO_OMAGGIO);
    m_PREZZO_IMPOSTO_IVATO = FromStored(rs.m_PREZZO_IMPOSTO_IVATO);
    Set_SCONTO_PREZZO_IMPOSTO(FromStored(rs.m_SCONTO_PREZZO_IMPOSTO));
    Set_SCONTO_VEND1(FromStored(rs.m_SCONTO_VEND1));
    Set_SCONTO_VEND2(FromStored(rs.m_SCONTO_VEND2));
    Set_SCONTO_VEND3(FromStored(rs.m_SCONTO_VEND3));
    Set_SCONTO_VEND4(FromStored(rs.m_SCONTO_VEND4));
    m_F_MODIFICATO = rs.m_F_MODIFICATO;
    m_ART_PESO_KG = FromStored(rs.m_ART_PESO_KG);
    m_ART_LUNGHEZZA_CM = FromStored(rs.m_ART_LUNGHEZZA_CM);
    m_ART_LARGHEZZA_CM = FromStored(rs.m_ART_LARGHEZZA_CM);
    m_ART_ALTEZZA_CM = FromStored(rs.m_ART_ALTEZZA_CM);
    m_ART_VOLUME_M3 = FromStored(rs.m_ART_VOLUME_M3);
    m_CONF_PESO_KG = FromStored(rs.m_CONF_PESO_KG);
    m_CONF_LUNGHEZZA_CM = FromStored(rs.m_CONF_LUNGHEZZA_CM);
    m_CONF_LARGHEZZA_CM = FromStored(rs.m_CONF_LARGHEZZA_CM);
    m_CONF_ALTEZZA_CM = FromStored(rs.m_CONF_ALTEZZA_CM);
    m_CONF_VOLUME_M3 = FromStored(rs.m_CONF_VOLUME_M3);
    m_PERCENTUALE_DAZIO = FromStored(rs.m_PERCENTUALE_DAZIO);
    m_RAEE_EURO = FromStored(rs.m_RAEE_EURO);

    // The second rounding is for the amounts copied after the first one, such as the VAT-inclusive
    // price and the imposed price.
    Arrotonda(precisioneRicarico);
}

void CDomainArticolo::ToRecordset(CArticoloSet& rs) const {
    // An empty text goes to the database as NULL; DB_Update writes the short description's
    // empty text afterwards, since that column is never NULL.
    rs.m_ID = m_ID;
    rs.m_CODICE_EAN = Get_CODICE_EAN();
    rs.m_CODICE_INTERNO = m_CODICE_INTERNO;
    rs.m_DESCRIZIONE = m_DESCRIZIONE;
    rs.m_DESCRIZIONE_RIDOTTA = m_DESCRIZIONE_RIDOTTA;
    rs.m_FILEFOTO = m_FILEFOTO;
    // The mark-up has no counterpart among the fields written here; the next load derives it again
    // from this price and the net cost.
    rs.m_PREZZO_PZ_EURO = toText(m_PREZZO_PZ_EURO);
    rs.m_PEZZI_X_CONFEZIONE = m_PEZZI_X_CONFEZIONE;
    rs.m_UM = m_UM;
    // Only the VAT code is written. Its rate and description, like the names of category, family,
    // group and department, are read through CArticoloCompletoSet and are not saved with the
    // article.
    rs.m_ID_IVA = m_ID_IVA;
    rs.m_SCORTA_MINIMA = toText(m_SCORTA_MINIMA);
    rs.m_ID_CATEGORIA = m_ID_CATEGORIA;
    rs.m_ID_FAMIGLIA = m_ID_FAMIGLIA;
    rs.m_ID_GRUPPO = m_ID_GRUPPO;
    rs.m_PREZZO_ACQ_PZ_EURO = toText(m_PREZZO_ACQ_PZ_EURO);
    rs.m_NOTE = m_NOTE;
    rs.m_INFO_STR1 = m_INFO_STR1;
    rs.m_INFO_STR2 = m_INFO_STR2;
    rs.m_INFO_STR3 = m_INFO_STR3;
    rs.m_INFO_STR4 = m_INFO_STR4;
    rs.m_INFO_STR5 = m_INFO_STR5;
    rs.m_INFO_NUM1 = m_INFO_NUM1;
    rs.m_INFO_NUM2 = m_INFO_NUM2;
    rs.m_INFO_NUM3 = m_INFO_NUM3;
    rs.m_INFO_NUM4 = m_INFO_NUM4;
    rs.m_INFO_NUM5 = m_INFO_NUM5;
    rs.m_F_PUBBLICA = m_F_PUBBLICA;
    rs.m_PREZZO_ACQ_LISTINO_EURO = toText(m_PREZZO_ACQ_LISTINO_EURO);
    rs.m_SCONTO_1 = toText(m_SCONTO_1);
    rs.m_SCONTO_2 = toText(m_SCONTO_2);
    rs.m_PROVVIGIONE = toText(m_PROVVIGIONE);
    rs.m_ID_REPARTO = m_ID_REPARTO;
    rs.m_SCONTO_3 = toText(m_SCONTO_3);
    rs.m_SCONTO_4 = toText(m_SCONTO_4);
    rs.m_ID_FORMULA_PREZZO_VENDITA = m_FOR_PREZZO_VENDITA_ID;
    // Covers both the -1 that stands for no formula and an id of 0: neither may be written as a
    // reference.
    rs.SetFieldNull(&rs.m_ID_FORMULA_PREZZO_VENDITA, m_FOR_PREZZO_VENDITA_ID < 1);
    rs.m_ID_FORMULA_COSTO_NETTO = m_FOR_COSTO_NETTO_ID;
    rs.SetFieldNull(&rs.m_ID_FORMULA_COSTO_NETTO, m_FOR_COSTO_NETTO_ID < 1);
    rs.m_DENSITA = toText(m_DENSITA);
    // The flag decides and not the value: a managed density of 0 is stored as 0, which the next
    // load tells apart from NULL.
    rs.SetFieldNull(&rs.m_DENSITA, m_GESTISCI_DENSITA == 0);
    rs.m_PREZZO_PZ_EURO_IVATO = toText(m_PREZZO_PZ_EURO_IVATO);
    rs.m_ID_TIPO_ARTICOLO = m_ID_TIPO_ARTICOLO;
    rs.SetFieldNull(&rs.m_ID_TIPO_ARTICOLO, m_ID_TIPO_ARTICOLO < 1);
    rs.m_F_RIPORTA_NOTE = m_F_RIPORTA_NOTE;
    rs.m_F_GESTISCI_GIACENZE = m_F_GESTISCI_GIACENZE;
    rs.m_F_STAMPA_IN_SCONTRINO = m_F_STAMPA_IN_SCONTRINO;
    rs.m_F_GESTISCI_LOTTI = m_F_GESTISCI_LOTTI;
    rs.m_PREZZO_IMPOSTO_IVATO = toText(m_PREZZO_IMPOSTO_IVATO);
    rs.m_SCONTO_PREZZO_IMPOSTO = toText(m_SCONTO_PREZZO_IMPOSTO);
    rs.m_SCONTO_VEND1 = toText(m_SCONTO_VEND1);
    rs.m_SCONTO_VEND2 = toText(m_SCONTO_VEND2);
    rs.m_SCONTO_VEND3 = toText(m_SCONTO_VEND3);
    rs.m_SCONTO_VEND4 = toText(m_SCONTO_VEND4);
    rs.m_F_MODIFICATO = m_F_MODIFICATO;
    rs.m_ART_PESO_KG = toText(m_ART_PESO_KG);
    rs.m_ART_LUNGHEZZA_CM = toText(m_ART_LUNGHEZZA_CM);
    rs.m_ART_LARGHEZZA_CM = toText(m_ART_LARGHEZZA_CM);
    rs.m_ART_ALTEZZA_CM = toText(m_ART_ALTEZZA_CM);
    rs.m_ART_VOLUME_M3 = toText(m_ART_VOLUME_M3);
    rs.m_CONF_PESO_KG = toText(m_CONF_PESO_KG);
    rs.m_CONF_LUNGHEZZA_CM = toText(m_CONF_LUNGHEZZA_CM);
    rs.m_CONF_LARGHEZZA_CM = toText(m_CONF_LARGHEZZA_CM);
    rs.m_CONF_ALTEZZA_CM = toText(m_CONF_ALTEZZA_CM);
    rs.m_CONF_VOLUME_M3 = toText(m_CONF_VOLUME_M3);
    rs.m_PERCENTUALE_DAZIO = toText(m_PERCENTUALE_DAZIO);
    rs.m_RAEE_EURO = toText(m_RAEE_EURO);
}

// ---------------------------------------------------------------------------------------
// Loading and storing

namespace {

// The article a code names: its own code (or EAN) first, then the alternative codes, by
// article code among several of a kind. One statement reads the article's row.
const QString kFilterByCode = QStringLiteral(
    "ID = (SELECT FIRST 1 K.ID_ARTICOLO FROM ("
    "SELECT A.ID AS ID_ARTICOLO, 0 AS ORDINE FROM ARTICOLO A WHERE A.ID = ? "
    "UNION ALL "
    "SELECT CAA.ID_ARTICOLO, 1 FROM CODICE_ALTERNATIVO_ARTICOLO CAA WHERE CAA.CODICE = ? AND CAA.TIPO = 0"
    ") K ORDER BY K.ORDINE, K.ID_ARTICOLO)");
// The same search for an EAN: the article's own column wins over the alternative codes, and among
// these the ones whose TIPO is not 0 count. An alternative code with TIPO 0 is found only by the
// search by article code.
const QString kFilterByEan = QStringLiteral(
    "ID = (SELECT FIRST 1 K.ID_ARTICOLO FROM ("
    "SELECT A.ID AS ID_ARTICOLO, 0 AS ORDINE FROM ARTICOLO A WHERE A.CODICE_EAN = ? "
    "UNION ALL "
    "SELECT CAA.ID_ARTICOLO, 1 FROM CODICE_ALTERNATIVO_ARTICOLO CAA WHERE CAA.CODICE = ? AND CAA.TIPO <> 0"
    ") K ORDER BY K.ORDINE, K.ID_ARTICOLO)");

// The first column of the first row, empty when there is none. Errors are thrown.
QString firstValue(CDatabase* database, const QString& sql, const QVariantList& binds) {
    return CSqlValue::First(database, sql, binds).toString();
}

} // namespace

bool CDomainArticolo::DB_Load() {
    CDatabase* database = GetDatabase();
    if (!database)
        return false;
    QString key = m_ID;
    bool byCode = true;
    // The article code has precedence; the EAN is used only when no code is set, and with neither
    // there is nothing to look for.
    if (key.isEmpty()) {
        key = Get_CODICE_EAN();
        if (key.isEmpty())
            return false;
        byCode = false;
    }
    CArticoloCompletoSet rs(database);
    rs.m_strFilter = byCode ? kFilterByCode : kFilterByEan;
    // Each filter has two placeholders, one for the article's own column and one for the
    // alternative codes, and the same key goes to both.
    rs.setFilterParams({key, key});
    rs.m_strSort = QStringLiteral("ID");
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    // When nothing is found the object keeps the values it had, since FromRecordset has not run
    // yet. Database errors are not caught here and reach the caller, unlike in DB_Update.
    if (rs.IsEOF()) {
        rs.Close();
        return false;
    }
    // After a match on an alternative code, m_ID becomes the code of the article found and no
    // longer the one searched for.
    FromRecordset(rs);
    rs.Close();
    return true;
}

bool CDomainArticolo::DB_Load_From_CODICE_ALTERNATIVO(const QString& code, bool internalCode) {
    CDatabase* database = GetDatabase();
    if (!database)
        return false;
    // The code is resolved to an article first. If several articles share it, the lowest article
    // code is taken, so the answer is the same at each call.
    const QString articolo = firstValue(
        database,
        internalCode ? QStringLiteral("SELECT FIRST 1 ID_ARTICOLO FROM CODICE_ALTERNATIVO_ARTICOLO "
                                      "WHERE CODICE = ? AND TIPO = 0 ORDER BY ID_ARTICOLO")
                     : QStringLiteral("SELECT FIRST 1 ID_ARTICOLO FROM CODICE_ALTERNATIVO_ARTICOLO "
                                      "WHERE CODICE = ? AND TIPO <> 0 ORDER BY ID_ARTICOLO"),
        {code});
    if (articolo.isEmpty())
        return false;
    // From here on the object has the code found, even if the load that follows returns false.
    Set_ID(articolo);
    const bool loaded = DB_Load();
    // An article found by an alternative EAN shows that EAN in place of its own, and a later save
    // writes the one held here.
    if (loaded && !internalCode)
        Set_CODICE_EAN(code);
    return loaded;
}

bool CDomainArticolo::DB_Update(EDB_Operation operation) {
    // Other operations have nothing to write and count as done.
    if (operation != DB_OP_ADDNEW && operation != DB_OP_EDIT && operation != DB_OP_DELETE)
        return true;
    try {
        // Rounding precedes the write, so the texts ToRecordset builds have the decimals of the
        // settings.
        ImpostaPrecisioni();
        CArticoloSet rs(GetDatabase());
        if (operation == DB_OP_ADDNEW) {
            // An insert needs the set only to add to it, so the filter keeps the existing articles
            // from being read.
            rs.m_strFilter = QStringLiteral("ID IS NULL");
        } else {
            rs.m_strFilter = QStringLiteral("ID = ?");
            rs.setFilterParams({m_ID});
        }
        rs.Open();
        if (operation != DB_OP_ADDNEW && rs.IsEOF()) {
            // Nothing to edit or delete: the article is no longer on file.
            rs.Close();
            return false;
        }
        switch (operation) {
        case DB_OP_ADDNEW:
            // Set before ToRecordset, which copies it into the row along with the other fields.
            m_F_MODIFICATO = 1;
            rs.AddNew();
            ToRecordset(rs);
            rs.Update();
            break;
        case DB_OP_EDIT:
            m_F_MODIFICATO = 1;
            rs.Edit();
            ToRecordset(rs);
            rs.Update();
            break;
        default:
            rs.Delete();
            break;
        }
        rs.Close();
        // A separate statement after Update, because for a new article the row must exist first.
        if (operation != DB_OP_DELETE && m_DESCRIZIONE_RIDOTTA.isEmpty())
            GetDatabase()->ExecuteSQL(QStringLiteral("UPDATE ARTICOLO SET DESCRIZIONE_RIDOTTA = '' WHERE ID = ?"),
                                      {m_ID});
        return true;
    } catch (const CDBException& e) {
        // A database error is shown to the user and reported as false, so callers must not take
        // false to mean only that the article was missing.
        AfxMessageBox(e);
        return false;
    }
}

// Only remembers the connection; the statement is made by the first DB_EditPrezzi that uses this
// object and then serves the articles that follow.
CScritturaPrezziArticolo::CScritturaPrezziArticolo(CDatabase* database) : m_database(database) {}

// Defined here, where CSqlStatement is a complete type, as destroying the statement held requires.
CScritturaPrezziArticolo::~CScritturaPrezziArticolo() = default;

bool CDomainArticolo::DB_EditPrezzi(CScritturaPrezziArticolo& scrittura) {
    try {
        // Prepared once per writer and reused, so a price change over many articles does not
        // prepare it for each. It runs on the writer's connection and not on the article's.
        if (!scrittura.m_statement)
            scrittura.m_statement = std::make_unique<CSqlStatement>(
                scrittura.m_database,
                QStringLiteral(
                    "UPDATE ARTICOLO SET PREZZO_ACQ_LISTINO_EURO = ?, SCONTO_1 = ?, SCONTO_2 = ?, "
                    "SCONTO_3 = ?, SCONTO_4 = ?, PREZZO_ACQ_PZ_EURO = ?, PREZZO_PZ_EURO = ?, "
                    "PREZZO_PZ_EURO_IVATO = ?, PREZZO_IMPOSTO_IVATO = ?, SCONTO_PREZZO_IMPOSTO = ?, "
                    "SCONTO_VEND1 = ?, SCONTO_VEND2 = ?, SCONTO_VEND3 = ?, SCONTO_VEND4 = ?, "
                    "F_MODIFICATO = 1 WHERE ID = ?"));
        ImpostaPrecisioni();
        QVariantList valori;
        // The order must match the placeholders of the statement: fourteen amounts, then the
        // article code for the WHERE. A new column has to be added at the same place in both.
        for (const Decimal* valore :
             {&m_PREZZO_ACQ_LISTINO_EURO, &m_SCONTO_1, &m_SCONTO_2, &m_SCONTO_3, &m_SCONTO_4,
              &m_PREZZO_ACQ_PZ_EURO, &m_PREZZO_PZ_EURO, &m_PREZZO_PZ_EURO_IVATO, &m_PREZZO_IMPOSTO_IVATO,
              &m_SCONTO_PREZZO_IMPOSTO, &m_SCONTO_VEND1, &m_SCONTO_VEND2, &m_SCONTO_VEND3, &m_SCONTO_VEND4}) {
            // An empty text is stored as NULL, as the row's own write does.
            const QString testo = toText(*valore);
            valori << (testo.isEmpty() ? QVariant() : QVariant(testo));
        }
        valori << m_ID;
        // One row is expected, as the code names one article. Any other result returns false
        // without a message.
        if (scrittura.m_statement->Run(valori) != 1)
            return false;
        // Set only after the row has been written, so a failed write leaves the object's flag as
        // it was.
        m_F_MODIFICATO = 1;
        return true;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// Article codes

namespace {

// The code plus one in the given digits, as long as the code; empty when it overflows.
QString nextCode(const QString& code, bool base36) {
    QString next = code;
    // Works from the last character like a counter: "0199" becomes "0200", and in base 36 "01Z"
    // becomes "020".
    for (qsizetype i = next.size() - 1; i >= 0; --i) {
        const int digit = CBase36Numeric::ConvertDigit(next[i].toLatin1());
        const int limit = base36 ? 35 : 9;
        if (digit < limit) {
            next[i] = QChar::fromLatin1(CBase36Numeric::ConvertInt(digit + 1));
            return next;
        }
        // The digit was at its limit: it returns to 0 and the carry goes to the character on its
        // left.
        next[i] = QLatin1Char('0');
    }
    // Each character has wrapped round, as with "999" or "ZZZ": there is no further code of this
    // length.
    return {};
}

// Accepts exactly n characters, digits only or, in base 36, capital letters as well. With n = 4,
// "0A12" is a code in base 36 but not in decimal, and "0a12" is one in neither.
bool isCode(const QString& id, int n, bool base36) {
    if (id.size() != n)
        return false;
    for (QChar c : id) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool letter = c >= QLatin1Char('A') && c <= QLatin1Char('Z');
        if (!digit && !(base36 && letter))
            return false;
    }
    return true;
}

} // namespace

QString CDomainArticolo::GeneraCodiceArticolo(CDatabase* database, int mode) {
    // Mode 1 counts in decimal and mode 2 in base 36; any other mode gives an empty code without a
    // message.
    if (mode != 1 && mode != 2)
        return {};
    const bool base36 = mode == 2;
    const int n = CConfigReader::GetParamAsInt(database, QStringLiteral("default/articolo/ncifre"));
    if (n < 1) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl numero di cifre dei codici articolo non è impostato: "
                                     "impossibile proporre un codice."),
                      MB_ICONEXCLAMATION);
        return {};
    }
    // The code proposed when none of this shape is on file: "00001" for five digits and "1" for
    // one.
    const QString first = QString(n - 1, QLatin1Char('0')) + QLatin1Char('1');
    QString last;
    try {
        // The codes of n characters lie between "0…0" and "9…9" ("Z…Z"); the descending
        // index gives the highest first, and the first of the right shape ends the search.
        // A look-up like the others: the statement the connection keeps, in the caller's
        // transaction or a read-only one of its own, never prepared again for each proposal.
        CSqlStatement q(database,
                        QStringLiteral("SELECT ID FROM ARTICOLO WHERE ID BETWEEN ? AND ? ORDER BY ID DESC"));
        // The comparison is on text, so the range also lets through codes of another length:
        // "123456" lies between "00000" and "99999". That is why each row is still tested with
        // isCode.
        q.Open({QString(n, QLatin1Char('0')), QString(n, base36 ? QLatin1Char('Z') : QLatin1Char('9'))});
        while (q.Next()) {
            const QString id = q.Value(0).toString();
            if (isCode(id, n, base36)) {
                last = id;
                break;
            }
        }
        q.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // The count goes on from the highest code and does not fill gaps: with "0001" and "0005" on
    // file the proposal is "0006".
    QString code = last.isEmpty() ? first : nextCode(last, base36);
    try {
        // A code taken all the same (written in another case, or meanwhile) is skipped.
        while (!code.isEmpty() && !firstValue(database, QStringLiteral("SELECT ID FROM ARTICOLO WHERE ID = ?"),
                                              {code})
                                       .isEmpty())
            code = nextCode(code, base36);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    if (code.isEmpty())
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nI codici articolo di %1 caratteri sono esauriti: "
                                     "impossibile proporre un nuovo codice.")
                          .arg(n),
                      MB_ICONEXCLAMATION);
    return code;
}

QString CDomainArticolo::GeneraCodiceArticolo(int mode) const {
    return GeneraCodiceArticolo(GetDatabase(), mode);
}

// ---------------------------------------------------------------------------------------
// Suppliers, alternative codes and units, VAT, reference articles, picture, discount band

bool CDomainArticolo::DB_Load_ArticoloFornitore() {
    return Shown([this] {
        // Read through the set that also carries the supplier's name, so the list comes in order
        // of name and can be displayed without another query.
        ReadRows<CARTICOLO_FORNITORE_COMPLETO>(GetDatabase(), QStringLiteral("ID_ARTICOLO = ?"), {m_ID},
                                               QStringLiteral("RAGIONE_SOCIALE"), false, [this](auto& rs) {
                                                   m_fornitori.append({rs.m_ID_FORNITORE, rs.m_RAGIONE_SOCIALE,
                                                                       rs.m_CODICE_FORNITORE,
                                                                       rs.m_DESCRIZIONE_FORNITORE});
                                               });
        return true;
    });
}

bool CDomainArticolo::DB_Update_ArticoloFornitore() {
    return Shown([this] {
        Rewrite<CARTICOLO_FORNITORE>(GetDatabase(), QStringLiteral("ARTICOLO_FORNITORE"),
                                     QStringLiteral("ID_ARTICOLO"), m_ID, m_fornitori,
                                     [this](auto& rs, const CArticoloFornitore& fornitore) {
                                         // Each row gets this article's code, so a list copied
                                         // from another article is stored under this one. The
                                         // supplier's name is not written: it belongs to the
                                         // joined set used for loading.
                                         rs.m_ID_ARTICOLO = m_ID;
                                         rs.m_ID_FORNITORE = fornitore.ID_FORNITORE;
                                         rs.m_CODICE_FORNITORE = fornitore.CODICE_FORNITORE;
                                         rs.m_DESCRIZIONE_FORNITORE = fornitore.DESCRIZIONE_FORNITORE;
                                     });
        return true;
    });
}

bool CDomainArticolo::DB_Load_CodiciAlternativi() {
    return Shown([this] {
        ReadRows<CCodiceAlternativoArticolo>(GetDatabase(), QStringLiteral("ID_ARTICOLO = ?"), {m_ID},
                                             QStringLiteral("CODICE"), false, [this](auto& rs) {
                                                 // TIPO is kept with the code because it decides
                                                 // which search finds it: 0 for article codes, other
                                                 // values for EANs.
                                                 m_codiciAlternativi.append({rs.m_CODICE, rs.m_TIPO});
                                             });
        return true;
    });
}

bool CDomainArticolo::DB_Update_CodiciAlternativi() {
    return Shown([this] {
        Rewrite<CCodiceAlternativoArticolo>(GetDatabase(), QStringLiteral("CODICE_ALTERNATIVO_ARTICOLO"),
                                            QStringLiteral("ID_ARTICOLO"), m_ID, m_codiciAlternativi,
                                            [this](auto& rs, const CCodiceAlternativo& codice) {
                                                // As with the suppliers, the owner is this article
                                                // and not the one the list may have come from.
                                                rs.m_ID_ARTICOLO = m_ID;
                                                rs.m_CODICE = codice.CODICE;
                                                rs.m_TIPO = codice.TIPO;
                                            });
        return true;
    });
}

bool CDomainArticolo::DB_Load_UmAlternative() {
    return Shown([this] {
        // Set again before reading, because an assigned list may still have the code of another
        // article.
        m_umAlternative.SetArticolo(m_ID);
        return m_umAlternative.DB_Load();
    });
}

bool CDomainArticolo::DB_Update_UmAlternative() {
    return Shown([this] {
        // The units go under the article's code as it stands now (an assigned article, or a
        // code changed through Ref_ID, leaves the list's code behind).
        m_umAlternative.SetArticolo(m_ID);
        return m_umAlternative.DB_Edit();
    });
}

bool CDomainArticolo::DB_Load_IVA() {
    // Without a VAT code there is nothing to look up, and the description and rate held are left
    // alone.
    if (m_ID_IVA.isEmpty())
        return false;
    return Shown([this] {
        const bool found = ReadRows<CIvaSet>(GetDatabase(), QStringLiteral("CODICE = ?"), {m_ID_IVA}, {}, true,
                                             [this](auto& rs) {
                                                 m_DESCRIZIONE_IVA = rs.m_DESCRIZIONE;
                                                 // The new rate does not change the prices; the
                                                 // VAT-inclusive price follows only when a sale price
                                                 // is set with recompute.
                                                 Set_ALIQUOTA_IVA(rs.m_ALIQUOTA);
                                             });
        if (found)
            ImpostaPrecisioni();
        return found;
    });
}

bool CDomainArticolo::DB_Load_Riferimento(const char* column, const QString& value) {
    if (value.isEmpty())
        return false;
    return Shown([&] {
        // The column name becomes part of the SQL text, since a placeholder can only stand for a
        // value; it must therefore be a literal of the code, as in the three callers, while the
        // value is bound.
        return ReadRows<CArticoloCompletoSet>(GetDatabase(), QLatin1String(column) + QStringLiteral(" = ?"),
                                              {value}, QStringLiteral("ID"), true,
                                              [this](auto& rs) { FromRecordset(rs); });
    });
}

bool CDomainArticolo::DB_Load_RiferimentoCategoria() {
    // The row found replaces the whole article, its code included, so a caller that only wants the
    // defaults of the category has to set its own code again afterwards. The family and group
    // versions do the same.
    return DB_Load_Riferimento("ID_CATEGORIA", m_ID_CATEGORIA);
}

bool CDomainArticolo::DB_Load_RiferimentoFamiglia() {
    return DB_Load_Riferimento("ID_FAMIGLIA", m_ID_FAMIGLIA);
}

bool CDomainArticolo::DB_Load_RiferimentoGruppo() {
    return DB_Load_Riferimento("ID_GRUPPO", m_ID_GRUPPO);
}

QString CDomainArticolo::CalcolaFoto(CDatabase* database, const QString& idArticolo) {
    QSqlQuery q(database->Connection());
    q.setForwardOnly(true);
    // The left joins keep the article's row even when it has no group, family or category; their
    // pictures are then NULL and are passed over below.
    if (!q.prepare(QStringLiteral(
            "SELECT A.FILEFOTO AS ARTICOLO_FOTO, G.FILE_FOTO AS GRUPPO_FOTO1, G.FILE_FOTO2 AS GRUPPO_FOTO2, "
            "F.FILE_FOTO AS FAMIGLIA_FOTO1, F.FILE_FOTO2 AS FAMIGLIA_FOTO2, C.FILE_FOTO AS CATEGORIA_FOTO1, "
            "C.FILE_FOTO2 AS CATEGORIA_FOTO2 FROM ARTICOLO A LEFT JOIN GRUPPO G ON A.ID_GRUPPO = G.ID "
            "LEFT JOIN FAMIGLIA F ON A.ID_FAMIGLIA = F.ID LEFT JOIN CATEGORIA C ON A.ID_CATEGORIA = C.ID "
            "WHERE A.ID = ?")))
        throw CDatabase::MakeException(q.lastError());
    q.addBindValue(idArticolo);
    if (!q.exec())
        throw CDatabase::MakeException(q.lastError());
    // No row can mean an unknown article or a failed fetch. The error check tells them apart: the
    // first gives an empty name, the second an exception.
    if (!q.next()) {
        if (q.lastError().isValid())
            throw CDatabase::MakeException(q.lastError());
        return {};
    }
    // The order of the columns is the order of preference: the article's own picture, then the two
    // of the group, of the family and of the category. If the first four are empty, i = 4 gives
    // the family's second picture.
    for (int i = 0; i < 7; ++i) {
        const QString foto = q.value(i).toString();
        if (!foto.isEmpty())
            return foto;
    }
    return {};
}

CDomainFasciaSconto CDomainArticolo::GetFasciaScontoXCategoria(long idSoggetto) {
    CDomainFasciaSconto fascia(GetDatabase());
    // The default bands are found by category, so an article without one gets the band as
    // constructed.
    if (m_ID_CATEGORIA.isEmpty())
        return fascia;
    // Both reads fill the same band and their order matters: the category's default is loaded
    // first and the row of the given subject, if there is one, is loaded over it.
    auto fill = [&fascia](auto& rs) { fascia.FromRecordset(rs); };
    ReadRows<CCategoriaScontoCompletoSet>(GetDatabase(),
                                          QStringLiteral("( F_PREDEFINITO = 1 ) AND ( CATEGORIA_ID = ? )"),
                                          {m_ID_CATEGORIA}, QStringLiteral("SCONTO_ID"), true, fill);
    // An id of 0 or less stands for no subject, and the category's default is the answer.
    if (idSoggetto > 0)
        ReadRows<CSoggettoCategoriaScontoCompSet>(GetDatabase(),
                                                  QStringLiteral("( CATEGORIA_ID = ? ) AND ( SOGGETTO_ID = ? )"),
                                                  {m_ID_CATEGORIA, qlonglong(idSoggetto)},
                                                  QStringLiteral("SCONTO_ID"), true, fill);
    return fascia;
}
