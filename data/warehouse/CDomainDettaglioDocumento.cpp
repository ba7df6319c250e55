/*
 * Keeps the lines of a document in order, merges equal article lines, imports lines from other
 * documents and computes the totals. The list owns its lines through raw pointers and may hold
 * null slots, which the loops skip. Beside it runs an index from a line's key to its positions: it
 * is rebuilt on the first lookup after a change that invalidates it, and appending extends it in
 * place. Adding goes through VoceDaUnire, which picks a line to merge into, or else through
 * Append. Amounts with VAT come from one CalcoloIvaDocumento pass over the lines, the others from
 * Somma.
 */
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/core/CConfigReader.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include "data/warehouse/CDomainCausaleMagazzino.h"
#include "data/warehouse/CDomainDocumentoAssociato.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include "data/warehouse/DomainRounding.h"
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Looks at the first character only, so a TIPO of "AX" passes for 'A' here but fails isArticolo,
// which wants exactly "A".
bool isTipo(const CDomainVoceDocumento& line, char tipo) {
    const QString& t = line.Get_TIPO();
    return !t.isEmpty() && t.at(0) == QLatin1Char(tipo);
}

bool isArticolo(const CDomainVoceDocumento& line) {
    return line.Get_TIPO() == QLatin1String("A");
}

// Lines are released through their own Delete(), here as in the list, so temporary lines must sit
// in a VocePtr and not in a unique_ptr with the default deleter.
struct VoceDeleter {
    void operator()(CDomainVoceDocumento* line) const {
        if (line)
            line->Delete();
    }
};
using VocePtr = std::unique_ptr<CDomainVoceDocumento, VoceDeleter>;

} // namespace

CDomainDettaglioDocumento::CDomainDettaglioDocumento(CDatabase* database) : CDomainClass(database) {
    // The number of decimals is read once, at construction; later only an assignment replaces it,
    // with the value of the other detail.
    m_PRECISIONE_TOTALI = CConfigReader::GetParamAsInt(database, kPrecisioneTotali);
}

CDomainDettaglioDocumento::CDomainDettaglioDocumento(const CDomainDettaglioDocumento& other)
    : CDomainClass(other) {
    *this = other;
}

CDomainDettaglioDocumento& CDomainDettaglioDocumento::operator=(const CDomainDettaglioDocumento& other) {
    // Without this test RemoveAll would destroy the very lines about to be cloned.
    if (this == &other)
        return *this;
    CDomainClass::operator=(other);
    RemoveAll();
    m_voci.reserve(other.m_voci.size());
    // Null slots are copied as null so that positions match the source. Adotta points each clone
    // back to this detail instead of the one it was cloned from.
    for (const CDomainVoceDocumento* line : other.m_voci)
        m_voci.append(line ? Adotta(line->Clone()) : nullptr);
    m_PRECISIONE_TOTALI = other.m_PRECISIONE_TOTALI;
    // RemoveAll left the index empty but marked valid, and the lines were then appended without
    // indexing them, so it has to be rebuilt.
    InvalidaIndice();
    return *this;
}

CDomainDettaglioDocumento::~CDomainDettaglioDocumento() {
    RemoveAll();
}

// Valid positions run from 0 to size - 1: with 3 lines, 2 passes and 3 throws. A valid position
// may still hold a null line.
void CDomainDettaglioDocumento::Check(int index) const {
    if (index < 0 || index >= m_voci.size())
        throw std::invalid_argument("Indice " + std::to_string(index) + " fuori dalle righe del documento (" +
                                    std::to_string(m_voci.size()) + ")");
}

const CDomainVoceDocumento* CDomainDettaglioDocumento::GetAt(int index) const {
    Check(index);
    return m_voci.at(index);
}

CDomainVoceDocumento* CDomainDettaglioDocumento::RefAt(int index) {
    Check(index);
    return m_voci[index];
}

void CDomainDettaglioDocumento::SetAt(int index, const CDomainVoceDocumento* line) {
    // The clone is made first because line may be the one stored at index, which is deleted below.
    // Held in a VocePtr, it is also released if Check throws.
    VocePtr clone(line ? line->Clone() : nullptr);
    Check(index);
    if (m_voci[index])
        m_voci[index]->Delete();
    m_voci[index] = clone ? Adotta(clone.release()) : nullptr;
    InvalidaIndice();
}

// Sets the back pointer to the owning detail. It dereferences line, so callers test for null
// first.
CDomainVoceDocumento* CDomainDettaglioDocumento::Adotta(CDomainVoceDocumento* line) {
    line->m_pDettaglio = this;
    return line;
}

// A negative size empties the list. Growing adds null slots; shrinking deletes the surplus lines
// before the resize, which would only drop their pointers.
void CDomainDettaglioDocumento::SetSize(int size) {
    size = std::max(size, 0);
    for (int i = size; i < m_voci.size(); ++i)
        if (m_voci[i])
            m_voci[i]->Delete();
    m_voci.resize(size, nullptr);
    InvalidaIndice();
}

void CDomainDettaglioDocumento::RemoveAt(int index) {
    Check(index);
    if (m_voci[index])
        m_voci[index]->Delete();
    // Later lines move down by one, so the positions stored in the index no longer hold.
    m_voci.removeAt(index);
    InvalidaIndice();
}

void CDomainDettaglioDocumento::RemoveAll() {
    for (CDomainVoceDocumento* line : m_voci)
        if (line)
            line->Delete();
    m_voci.clear();
    m_voci.squeeze();
    m_indice.clear();
    // An empty index is exact for an empty list, so it is marked valid and the next Append can
    // extend it without a rebuild.
    m_indiceValido = true;
}

// ---- the index -------------------------------------------------------------------------

void CDomainDettaglioDocumento::Indicizza(int index) const {
    const CDomainVoceDocumento* line = m_voci.at(index);
    if (!line)
        return;
    const QString key = ChiaveIndice(*line);
    if (!key.isEmpty())
        m_indice[key].push_back(index);
}

// Returns the positions of the lines with this key, or null when there are none. The pointer leads
// into the index itself, so it must be used before the list changes.
const std::vector<int>* CDomainDettaglioDocumento::Candidati(const QString& key) const {
    if (!m_indiceValido) {
        m_indice.clear();
        for (int i = 0; i < m_voci.size(); ++i)
            Indicizza(i);
        m_indiceValido = true;
    }
    const auto it = m_indice.find(key);
    return it == m_indice.end() ? nullptr : &it->second;
}

// Takes ownership of the line and returns its position; null adds an empty slot.
int CDomainDettaglioDocumento::Append(CDomainVoceDocumento* owned) {
    m_voci.append(owned ? Adotta(owned) : nullptr);
    const int index = int(m_voci.size()) - 1;
    // The new position is the highest, so adding it at the end keeps the order. A stale index is
    // left alone, as the next lookup rebuilds it whole.
    if (m_indiceValido)
        Indicizza(index);
    return index;
}

// ---- adding ----------------------------------------------------------------------------

int CDomainDettaglioDocumento::Add(const CDomainDettaglioDocumento* other, bool merge) {
    return AddOgni(other, [&](const CDomainVoceDocumento* line) { Add(line, merge); });
}

// The caller keeps its line: either a clone is appended or its quantities go into an existing
// line. Returns the position of the line that received it, or -1 for null.
int CDomainDettaglioDocumento::Add(const CDomainVoceDocumento* line, bool merge) {
    if (!line)
        return -1;
    const int i = merge ? VoceDaUnire(*line) : -1;
    if (i < 0)
        return Append(line->Clone());
    CDomainVoceDocumento& target = *m_voci[i];
    // Only the three quantities change: 2 added to a line of 3 gives 5, and the rest of the
    // existing line stays as it was.
    target.Set_QUANTITA(target.Get_QUANTITA() + line->Get_QUANTITA());
    target.Set_QUANTITA_DA_EVADERE(target.Get_QUANTITA_DA_EVADERE() + line->Get_QUANTITA_DA_EVADERE());
    target.Set_QUANTITA_EVASA(target.Get_QUANTITA_EVASA() + line->Get_QUANTITA_EVASA());
    return i;
}

int CDomainDettaglioDocumento::AddQtaDaEvadere(const CDomainDettaglioDocumento* other, bool merge) {
    return AddOgni(other, [&](const CDomainVoceDocumento* line) { AddQtaDaEvadere(line, merge); });
}

int CDomainDettaglioDocumento::AddQtaDaEvadere(const CDomainVoceDocumento* line, bool merge) {
    if (!line)
        return -1;
    // The line as it would be added, its open quantity as quantity: what it charges decides
    // whether it merges.
    VocePtr clone(line->Clone());
    // Of 10 ordered with 4 fulfilled and 6 open, the line is added with quantity 6, fulfilled 0
    // and open 6.
    clone->Set_QUANTITA(line->Get_QUANTITA_DA_EVADERE());
    clone->Set_QUANTITA_EVASA(Decimal(0));
    const int i = merge ? VoceDaUnire(*clone) : -1;
    if (i >= 0) {
        CDomainVoceDocumento& target = *m_voci[i];
        target.Set_QUANTITA(target.Get_QUANTITA() + line->Get_QUANTITA_DA_EVADERE());
        // The fulfilled quantity of the target needs no change, since the added line brings 0.
        target.Set_QUANTITA_DA_EVADERE(target.Get_QUANTITA_DA_EVADERE() + line->Get_QUANTITA_DA_EVADERE());
        return i;
    }
    // release() hands the clone to the list; on the merge path above the VocePtr deletes it
    // instead.
    return Append(clone.release());
}

// Calls each for every slot of other, null ones included, and returns their number, or -1 when
// other is null. The result is a count, not a position as in the single-line methods.
template <typename Each>
int CDomainDettaglioDocumento::AddOgni(const CDomainDettaglioDocumento* other, Each&& each) {
    if (!other)
        return -1;
    // The size is taken before the loop, so adding a detail to itself handles its original lines
    // once and does not chase the ones being appended.
    const int n = other->GetSize();
    for (int i = 0; i < n; ++i)
        each(other->m_voci.at(i));
    return n;
}

namespace {

// Whether `present` with the quantity of `added` added charges what the two lines charged
// apart: the total, the taxable amount and the VAT, without an extra discount and with the
// line's own. A price with more decimals than the amounts (1.586 at 1.75 is 2.78 a line,
// 5.55 for the two) would otherwise lose or gain a cent on the merged line.
bool unioneEsatta(const CDomainVoceDocumento& present, const CDomainVoceDocumento& added) {
    VocePtr unita(present.Clone());
    unita->Set_QUANTITA(present.Get_QUANTITA() + added.Get_QUANTITA());
    // Both discounts must agree on all three amounts; one difference refuses the merge. In the
    // example above 2.78 + 2.78 is 5.56 against 5.55, so the lines stay apart.
    for (const Decimal& x : {Decimal(0), present.Get_SCONTO_EXTRA()}) {
        if (unita->Get_TOTALE(x) != present.Get_TOTALE(x) + added.Get_TOTALE(x) ||
            unita->Get_TOTALE_IMPONIBILE(x) != present.Get_TOTALE_IMPONIBILE(x) + added.Get_TOTALE_IMPONIBILE(x) ||
            unita->Get_TOTALE_IVA(x) != present.Get_TOTALE_IVA(x) + added.Get_TOTALE_IVA(x))
            return false;
    }
    return true;
}

} // namespace

// Returns the position of the line to merge into, or -1 when the line has to be appended. Only
// article lines with an article code that belong to this detail's class can merge.
int CDomainDettaglioDocumento::VoceDaUnire(const CDomainVoceDocumento& line) const {
    if (!isTipo(line, 'A') || !isArticolo(line) || line.Get_ID_ARTICOLO().isEmpty() || !IsVoceDellaClasse(line))
        return -1;
    // The first equal line in document order that takes the quantity exactly.
    if (const std::vector<int>* candidates = Candidati(ChiaveIndice(line)))
        for (int i : *candidates) {
            // Sharing the key only makes a line a candidate, so full equality is still required.
            // The amounts are compared last because that clones a line. A candidate that fails
            // does not end the search, so equal lines can stand side by side.
            const CDomainVoceDocumento* present = m_voci.at(i);
            if (isArticolo(*present) && IsVoceDellaClasse(*present) && *present == line &&
                unioneEsatta(*present, line))
                return i;
        }
    return -1;
}

// ---- looking up ------------------------------------------------------------------------

int CDomainDettaglioDocumento::IsArticoloInDettaglio(const QString& code) const {
    for (int i = 0; i < m_voci.size(); ++i)
        if (m_voci.at(i) && m_voci.at(i)->Get_ID_ARTICOLO() == code)
            return i;
    return -1;
}

// Matches on the index key and the class of the line, not on full equality, so the line found may
// differ from this one in other respects.
int CDomainDettaglioDocumento::IsArticoloInDettaglio(const CDomainVoceDocumento* line) const {
    if (!line || !isArticolo(*line) || line->Get_ID_ARTICOLO().isEmpty() || !IsVoceDellaClasse(*line))
        return -1;
    if (const std::vector<int>* candidates = Candidati(ChiaveIndice(*line)))
        for (int i : *candidates) {
            const CDomainVoceDocumento* present = m_voci.at(i);
            if (isArticolo(*present) && IsVoceDellaClasse(*present))
                return i;
        }
    return -1;
}

// Asks for full equality but not for exact amounts, so it can find a line that Add would refuse to
// merge into.
int CDomainDettaglioDocumento::IsVoceInDettaglio(const CDomainVoceDocumento* line) const {
    if (!line || !isArticolo(*line) || line->Get_ID_ARTICOLO().isEmpty() || !IsVoceDellaClasse(*line))
        return -1;
    if (const std::vector<int>* candidates = Candidati(ChiaveIndice(*line)))
        for (int i : *candidates) {
            const CDomainVoceDocumento* present = m_voci.at(i);
            if (isArticolo(*present) && IsVoceDellaClasse(*present) && *present == *line)
                return i;
        }
    return -1;
}

// ---- importing -------------------------------------------------------------------------

bool CDomainDettaglioDocumento::ImportaQuantitaRiga(const CDomainCausaleMagazzino& causale,
                                                    CDomainVoceDocumento& line) {
    // A document that is not an order passes on its whole quantity, which becomes open again: a
    // line of 8 arrives with 8 open and 0 fulfilled.
    if (!causale.IsOrdine()) {
        line.Set_QUANTITA_DA_EVADERE(line.Get_QUANTITA());
        line.Set_QUANTITA_EVASA(Decimal(0));
        return true;
    }
    // Reference lines of an order are kept unchanged, whatever quantity they carry.
    if (isTipo(line, 'R'))
        return true;
    if (isTipo(line, 'A') || isTipo(line, 'B')) {
        // An order passes on only what is still open: 10 ordered with 4 open gives a line of 4.
        // Lines with nothing open, and lines of other types, return false and are left out.
        if (line.Get_QUANTITA_DA_EVADERE() > Decimal(0)) {
            line.Set_QUANTITA(line.Get_QUANTITA_DA_EVADERE());
            return true;
        }
    }
    return false;
}

bool CDomainDettaglioDocumento::AggiungiDettaglio(const CDomainCausaleMagazzino& causale,
                                                  const CDomainDettaglioDocumento* other, bool merge) {
    if (!other)
        return true;
    // One working line serves the whole loop, because AssegnaVoce refills it for each source line
    // and Add stores a clone.
    VocePtr working(NuovaVoce());
    for (const CDomainVoceDocumento* line : other->m_voci) {
        if (!line)
            continue;
        AssegnaVoce(*working, *line);
        // The origin has to be set before Add, which clones the line as it stands.
        MarcaOrigine(*working, causale);
        if (ImportaQuantitaRiga(causale, *working))
            Add(working.get(), merge);
    }
    return true;
}

namespace {

// Whether the documents of a causal move goods or value a document made from them may take over
// (the flags the stock routine P_MOVIMENTO_VOCE reads of a document of origin).
bool muoveGiacenza(const CDomainCausaleMagazzino& c) {
    // Quantity counts only together with F_ESIST_ATTUALE: with that flag at 1, F_QUANTITA -1 is
    // enough, while at 0 it is ignored. The other three conditions each suffice alone, and with
    // one sign only.
    const auto unoOMenoUno = [](long flag) { return flag == 1 || flag == -1; };
    return (c.Get_F_ESIST_ATTUALE() == 1 &&
            (unoOMenoUno(c.Get_F_QUANTITA()) || unoOMenoUno(c.Get_F_RESO_QUANTITA()))) ||
           c.Get_F_INVENTARIO_INIZIALE() == 1 || c.Get_F_VALORE() == 1 || c.Get_F_RESO_VALORE() == -1;
}

} // namespace

void CDomainDettaglioDocumento::MarcaOrigine(CDomainVoceDocumento& line,
                                             const CDomainCausaleMagazzino& causale) const {
    // Without an origin document the line keeps the origin fields it already has.
    if (m_idDocumentoOrigine <= 0)
        return;
    line.Set_ID_DOCUMENTO_ORIGINE(m_idDocumentoOrigine);
    // The document is recorded in any case; the causal becomes -1 when its documents move nothing
    // that could be taken over.
    line.Set_ID_CAUSALE_ORIGINE(muoveGiacenza(causale) ? causale.Get_ID() : -1);
}

bool CDomainDettaglioDocumento::ApplicaPromozione(const CDomainPromozione&) {
    return false;
}

bool CDomainDettaglioDocumento::AggiungiRiferimentoDocumento(const QString& tipo, const QString& serie,
                                                             long numero, const TIMESTAMP_STRUCT& data) {
    // Day and month are padded to two digits and the year to four: 5 March 2024 becomes
    // 05/03/2024.
    const QString date = QStringLiteral("%1/%2/%3")
                             .arg(data.day, 2, 10, QLatin1Char('0'))
                             .arg(data.month, 2, 10, QLatin1Char('0'))
                             .arg(int(data.year), 4, 10, QLatin1Char('0'));
    // A series that is empty or a single blank is left out. Number 12 of type FT reads "RIF. FT 12
    // DEL 05/03/2024" without a series and "RIF.FT  A/12 DEL 05/03/2024" with series A.
    const QString text = serie.isEmpty() || serie == QLatin1String(" ")
                             ? QStringLiteral("RIF. %1 %2 DEL %3").arg(tipo).arg(numero).arg(date)
                             : QStringLiteral("RIF.%1  %2/%3 DEL %4").arg(tipo, serie).arg(numero).arg(date);
    VocePtr line(NuovaVoce());
    // Type R keeps the line out of the amounts, quantities and packages summed below.
    line->Set_TIPO(QStringLiteral("R"));
    line->Set_DESCRIZIONE(text);
    Add(line.get(), false);
    return true;
}

bool CDomainDettaglioDocumento::AggiungiRiferimentoDocumento(const CDomainDocumentoAssociato& documento) {
    return AggiungiRiferimentoDocumento(documento.Get_TIPO_DOCUMENTO(), documento.Get_SERIE(),
                                        documento.Get_NUMERO(), documento.Get_DATA_DOCUMENTO());
}

// ---- totals ----------------------------------------------------------------------------

template <typename Amount>
Decimal CDomainDettaglioDocumento::Somma(bool soloArticoli, Amount&& amount) const {
    Decimal sum(0);
    for (const CDomainVoceDocumento* line : m_voci) {
        if (!line || isTipo(*line, 'R') || (soloArticoli && !isArticolo(*line)))
            continue;
        sum += amount(*line);
    }
    return Rounded(sum, m_PRECISIONE_TOTALI);
}

// Applies the same line filter as Somma; the two must stay alike, or totals that are subtracted
// from each other would cover different lines.
void CDomainDettaglioDocumento::AggiungiCalcoloIva(CalcoloIvaDocumento& calcolo, const Decimal& scontoExtra,
                                                   bool soloArticoli) const {
    for (const CDomainVoceDocumento* line : m_voci) {
        if (!line || isTipo(*line, 'R') || (soloArticoli && !isArticolo(*line)))
            continue;
        calcolo.AddVoce(*line, scontoExtra);
    }
}

// Each call walks all the lines with a new calculator, so a caller that needs several amounts
// should take them from one result, as Get_TOTALE does.
CalcoloIvaDocumento::Importi CDomainDettaglioDocumento::ImportiIva(const Decimal& scontoExtra,
                                                                   bool soloArticoli) const {
    CalcoloIvaDocumento calcolo(m_PRECISIONE_TOTALI, m_PRECISIONE_TOTALI);
    AggiungiCalcoloIva(calcolo, scontoExtra, soloArticoli);
    return calcolo.GetTotali();
}

Decimal CDomainDettaglioDocumento::Get_TOTALE_IMPORTO(bool soloArticoli) const {
    return Rounded(ImportiIva(Decimal(0), soloArticoli).importo, m_PRECISIONE_TOTALI);
}

Decimal CDomainDettaglioDocumento::Get_TOTALE_IMPORTO_ACQUISTO(bool soloArticoli) const {
    return Somma(soloArticoli, [](const CDomainVoceDocumento& v) { return v.Get_TOTALE_IMPORTO_ACQUISTO(); });
}

Decimal CDomainDettaglioDocumento::Get_TOTALE_IMPORTO_NETTO(const Decimal& scontoExtra,
                                                            bool soloArticoli) const {
    return Rounded(ImportiIva(scontoExtra, soloArticoli).netto, m_PRECISIONE_TOTALI);
}

Decimal CDomainDettaglioDocumento::Get_TOTALE_OMAGGIO(bool soloArticoli) const {
    return Somma(soloArticoli, [](const CDomainVoceDocumento& v) { return v.Get_TOTALE_OMAGGIO(); });
}

Decimal CDomainDettaglioDocumento::Get_TOTALE_PROVVIGIONE(const Decimal& scontoExtra) const {
    return Somma(false, [&](const CDomainVoceDocumento& v) { return v.Get_TOTALE_PROVVIGIONE(scontoExtra); });
}

Decimal CDomainDettaglioDocumento::Get_TOTALE_IMPONIBILE(const Decimal& scontoExtra) const {
    return Rounded(ImportiIva(scontoExtra, false).imponibile, m_PRECISIONE_TOTALI);
}

Decimal CDomainDettaglioDocumento::Get_TOTALE_IVA(const Decimal& scontoExtra) const {
    return Rounded(ImportiIva(scontoExtra, false).iva, m_PRECISIONE_TOTALI);
}

// The discount is a percentage of the net amount computed without it: 5 on a net of 200.00 gives
// 10.00.
Decimal CDomainDettaglioDocumento::Get_TOTALE_SCONTO_EXTRA(const Decimal& scontoExtra,
                                                           bool soloArticoli) const {
    return Rounded(Get_TOTALE_IMPORTO_NETTO(Decimal(0), soloArticoli) * scontoExtra / Decimal(100),
                   m_PRECISIONE_TOTALI);
}

// What lies between gross and net, less the gifts, which have their own total: gross 100, net 80
// and gifts 5 give a discount of 15.
Decimal CDomainDettaglioDocumento::Get_TOTALE_SCONTO(const Decimal& scontoExtra, bool soloArticoli) const {
    return Rounded(Get_TOTALE_IMPORTO(soloArticoli) - Get_TOTALE_IMPORTO_NETTO(scontoExtra, soloArticoli) -
                       Get_TOTALE_OMAGGIO(soloArticoli),
                   m_PRECISIONE_TOTALI);
}

Decimal CDomainDettaglioDocumento::Get_TOTALE(const Decimal& scontoExtra) const {
    const CalcoloIvaDocumento::Importi importi = ImportiIva(scontoExtra, false);
    // Net and VAT are rounded before they are added, so the total agrees with the two figures
    // returned separately. With two decimals, 10.004 and 2.004 give 12.00, whereas rounding their
    // sum would give 12.01.
    return Rounded(Rounded(importi.netto, m_PRECISIONE_TOTALI) + Rounded(importi.iva, m_PRECISIONE_TOTALI),
                   m_PRECISIONE_TOTALI);
}

// The sum is returned unrounded, with the decimals of the quantities themselves.
Decimal CDomainDettaglioDocumento::Get_TOTALE_QUANTITA() const {
    Decimal sum(0);
    for (const CDomainVoceDocumento* line : m_voci)
        if (line && !isTipo(*line, 'R'))
            sum += line->Get_QUANTITA();
    return sum;
}

long CDomainDettaglioDocumento::Get_TOTALE_IMBALLI() const {
    long sum = 0;
    for (const CDomainVoceDocumento* line : m_voci)
        if (line && !isTipo(*line, 'R'))
            sum += line->Get_NUMERO_IMBALLI();
    return sum;
}

Decimal CDomainDettaglioDocumento::CalcolaNumeroColli() const {
    // The setting is read on each call: 1 proposes the sum of the quantities, 2 the sum of the
    // packages, and any other value gives 0.
    switch (CConfigReader::GetParamAsInt(GetDatabase(),
                                         QStringLiteral("magazzino/documento/collicomesommaqta"))) {
    case 1:
        return Get_TOTALE_QUANTITA();
    case 2:
        return Decimal(Get_TOTALE_IMBALLI());
    default:
        return Decimal(0);
    }
}

// Reference lines are handed to the summary too, unlike in the totals above; only null slots are
// skipped.
CDomainListaIvaDocumento CDomainDettaglioDocumento::GetIvaDocumento() const {
    CDomainListaIvaDocumento summary(GetDatabase());
    for (const CDomainVoceDocumento* line : m_voci)
        if (line)
            summary.AddVoce(*line);
    return summary;
}

// Here the extra discount is passed along with each line, so the summary can be made for the same
// discount as the totals.
CDomainListaIvaDocumento CDomainDettaglioDocumento::GetIvaDocumento(const Decimal& scontoExtra) const {
    CDomainListaIvaDocumento summary(GetDatabase());
    for (const CDomainVoceDocumento* line : m_voci)
        if (line)
            summary.AddVoce(*line, scontoExtra);
    return summary;
}
