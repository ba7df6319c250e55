/*
 * Turns the rule of a price list into prices, for one article here or for the whole list through a
 * stored procedure. The rule type decides which percentages count, and the same switch on it
 * governs loading, storing, describing and pricing. A margin is first converted to the equivalent
 * markup, so types 1 and 3 share one calculation. Percentages are rounded on their way in from the
 * row and leave for the database as stored text. DB_Load and the server-side generation both work
 * on the ID held by the object, so it has to be set first.
 */
#include "data/core/CDomainListino.h"
#include "data/core/CConfigReader.h"
#include "core/CListinoSet.h"
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include <algorithm>

namespace {

const QString kPrecisionePrezzi = QStringLiteral("precisione/prezzi");
const QString kPrecisioneSconti = QStringLiteral("precisione/sconti");
const QString kNumeroSconti = QStringLiteral("default/sconti/numero");

// A setting's number of decimals as Round3 takes it.
int decimals(int n) {
    // A setting of -1 counts as 0 decimals and one of 40 as 28.
    return std::clamp(n, 0, 28);
}

Decimal rounded(Decimal value, int n) {
    return value.Round3(decimals(n));
}

// The form for row fields and procedure parameters. userText is for descriptions and messages
// only, since its notation follows LOCALE_SYSTEM.
QString invariant(const Decimal& value) {
    return value.ToStoredString();
}

QString userText(const Decimal& value) {
    return value.ToString2(LOCALE_SYSTEM, true);
}

// 1 + percent / 100
Decimal increase(const Decimal& percent) {
    // 25 gives the factor 1.25.
    return Decimal(1) + percent / Decimal(100);
}

// 1 - percent / 100
Decimal complement(const Decimal& percent) {
    // 10 gives the factor 0.9; a percent above 100 would make the factor negative.
    return Decimal(1) - percent / Decimal(100);
}

} // namespace

CDomainListino::CDomainListino(CDatabase* database) : CDomainClass(database) {
    m_nNumeroSconti = CConfigReader::GetParamAsInt(database, kNumeroSconti);
    m_nPrecisioneSconti = CConfigReader::GetParamAsInt(database, kPrecisioneSconti);
    m_nPrecisioneRicarico = CConfigReader::GetParamAsInt(database, kPrecisionePrezzi) + 1;
    // Derived from the discount precision, so it has to come after that has been read.
    m_nPrecisioneMargine = m_nPrecisioneSconti + 1;
}

CDomainListino::CDomainListino(const CDomainListino& other)
    : CDomainClass(other), m_ID(other.m_ID), m_DESCRIZIONE(other.m_DESCRIZIONE),
      m_TIPO_LISTINO(other.m_TIPO_LISTINO), m_RICARICO(other.m_RICARICO), m_SCONTO1(other.m_SCONTO1),
      m_SCONTO2(other.m_SCONTO2), m_SCONTO3(other.m_SCONTO3), m_SCONTO4(other.m_SCONTO4),
      m_MARGINE(other.m_MARGINE), m_LIVELLO_DISTINTA(other.m_LIVELLO_DISTINTA),
      m_nPrecisioneSconti(other.m_nPrecisioneSconti), m_nNumeroSconti(other.m_nNumeroSconti),
      m_nPrecisioneRicarico(other.m_nPrecisioneRicarico), m_nPrecisioneMargine(other.m_nPrecisioneMargine) {
    // The Ref_ accessors let callers store unrounded percentages, which the copy brings back to
    // precision. The initializer list has already copied the precisions that this relies on.
    RoundPercentuali();
}

CDomainListino::~CDomainListino() = default;

void CDomainListino::RoundPercentuali() {
    m_RICARICO = rounded(m_RICARICO, m_nPrecisioneRicarico);
    for (Decimal* sconto : {&m_SCONTO1, &m_SCONTO2, &m_SCONTO3, &m_SCONTO4})
        *sconto = rounded(*sconto, m_nPrecisioneSconti);
    m_MARGINE = rounded(m_MARGINE, m_nPrecisioneMargine);
}

void CDomainListino::Set_RICARICO(const Decimal& value) {
    m_RICARICO = rounded(value, m_nPrecisioneRicarico);
}

void CDomainListino::Set_SCONTO1(const Decimal& value) {
    m_SCONTO1 = rounded(value, m_nPrecisioneSconti);
}

void CDomainListino::Set_SCONTO2(const Decimal& value) {
    m_SCONTO2 = rounded(value, m_nPrecisioneSconti);
}

void CDomainListino::Set_SCONTO3(const Decimal& value) {
    m_SCONTO3 = rounded(value, m_nPrecisioneSconti);
}

void CDomainListino::Set_SCONTO4(const Decimal& value) {
    m_SCONTO4 = rounded(value, m_nPrecisioneSconti);
}

void CDomainListino::Set_MARGINE(const Decimal& value) {
    m_MARGINE = rounded(value, m_nPrecisioneMargine);
}

// The ID survives the clearing because it is the key of the query. Clearing comes before both
// early returns, so a failed load leaves no values of a previously loaded list behind.
bool CDomainListino::DB_Load() {
    m_DESCRIZIONE.clear();
    m_TIPO_LISTINO = 0;
    m_RICARICO = m_SCONTO1 = m_SCONTO2 = m_SCONTO3 = m_SCONTO4 = m_MARGINE = Decimal(0);
    m_LIVELLO_DISTINTA = 1;
    if (m_ID.isEmpty())
        return false;
    CListinoSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("ID = ?");
    rs.setFilterParams({m_ID});
    rs.Open();
    if (rs.IsEOF())
        return false;
    FromRecordset(rs);
    return true;
}

void CDomainListino::FromRecordset(CListinoSet& rs) {
    m_ID = rs.m_ID;
    m_DESCRIZIONE = rs.m_DESCRIZIONE;
    m_TIPO_LISTINO = rs.m_TIPO_LISTINO;
    m_LIVELLO_DISTINTA = rs.m_LIVELLO_DISTINTA;
    // Only the percentages of the row's rule are assigned; the others keep what the object held.
    // DB_Load has zeroed them beforehand, while a direct caller on a used object still finds the
    // old ones.
    switch (m_TIPO_LISTINO) {
    case TIPO_RICARICO:
        Set_RICARICO(Decimal(rs.m_RICARICO, LOCALE_INVARIANT));
        break;
    case TIPO_SCONTI:
        Set_SCONTO1(Decimal(rs.m_SCONTO1, LOCALE_INVARIANT));
        Set_SCONTO2(Decimal(rs.m_SCONTO2, LOCALE_INVARIANT));
        Set_SCONTO3(Decimal(rs.m_SCONTO3, LOCALE_INVARIANT));
        Set_SCONTO4(Decimal(rs.m_SCONTO4, LOCALE_INVARIANT));
        break;
    case TIPO_MARGINE:
        Set_MARGINE(Decimal(rs.m_MARGINE, LOCALE_INVARIANT));
        break;
    default:
        break;
    }
}

void CDomainListino::ToRecordset(CListinoSet& rs) const {
    rs.m_ID = m_ID;
    rs.m_DESCRIZIONE = m_DESCRIZIONE;
    rs.m_TIPO_LISTINO = m_TIPO_LISTINO;
    rs.m_LIVELLO_DISTINTA = m_LIVELLO_DISTINTA;
    // Mirrors the switch in FromRecordset, so the percentages written for a rule are the ones read
    // back for it.
    switch (m_TIPO_LISTINO) {
    case TIPO_RICARICO:
        rs.m_RICARICO = invariant(m_RICARICO);
        break;
    case TIPO_SCONTI:
        rs.m_SCONTO1 = invariant(m_SCONTO1);
        rs.m_SCONTO2 = invariant(m_SCONTO2);
        rs.m_SCONTO3 = invariant(m_SCONTO3);
        rs.m_SCONTO4 = invariant(m_SCONTO4);
        break;
    case TIPO_MARGINE:
        rs.m_MARGINE = invariant(m_MARGINE);
        break;
    default:
        break;
    }
}

bool CDomainListino::DB_Update(EDB_Operation operation) {
    // Deleting needs only the key, so no recordset is opened and the other fields are ignored.
    if (operation == DB_OP_DELETE) {
        GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM LISTINO WHERE ID = ?"), {m_ID});
        return true;
    }
    CListinoSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("ID = ?");
    rs.setFilterParams({m_ID});
    rs.Open();
    // Any operation other than delete and add edits the row that the filter on the ID has found.
    if (operation == DB_OP_ADDNEW)
        rs.AddNew();
    else
        rs.Edit();
    ToRecordset(rs);
    rs.Update();
    return true;
}

QString CDomainListino::GetDescrizioneTipoListino() const {
    switch (m_TIPO_LISTINO) {
    case TIPO_RICARICO:
        return QStringLiteral("Ricarico: %1%").arg(userText(m_RICARICO));
    case TIPO_SCONTI:
        return QStringLiteral("Sconto: %1% + %2% + %3% + %4%")
            .arg(userText(m_SCONTO1), userText(m_SCONTO2), userText(m_SCONTO3), userText(m_SCONTO4));
    case TIPO_MARGINE:
        return QStringLiteral("Margine: %1%").arg(userText(m_MARGINE));
    default:
        return QStringLiteral("Manuale");
    }
}

bool CDomainListino::RicaricoDaMargine(Decimal& ricarico) const {
    // A margin of 100 would divide by zero below, and 120 would give a markup of -600. On this
    // path the caller's ricarico stays untouched.
    if (m_MARGINE >= Decimal(100)) {
        AfxMessageBox(QStringLiteral("Margine del listino \"%1\" non valido: %2%.\n"
                                     "Il margine deve essere inferiore al 100%.")
                          .arg(m_ID, userText(m_MARGINE)),
                      MB_ICONEXCLAMATION);
        return false;
    }
    // The margin is a share of the price, the markup a share of the cost: a margin of 20 gives 20
    // * 100 / 80 = 25, so a cost of 80 sells at 100 and 20 of that is margin.
    ricarico = rounded(m_MARGINE * Decimal(100) / (Decimal(100) - m_MARGINE), m_nPrecisioneRicarico);
    return true;
}

bool CDomainListino::GeneraListino() {
    // Works on a local copy, so a margin list sends its converted markup without changing
    // m_RICARICO.
    Decimal ricarico = m_RICARICO;
    switch (m_TIPO_LISTINO) {
    case TIPO_MARGINE:
        if (!RicaricoDaMargine(ricarico))
            return false;
        // The converted markup goes to the same procedure as a plain one.
        [[fallthrough]];
    case TIPO_RICARICO:
        GetDatabase()->ExecuteSQL(QStringLiteral("{call P_INSERISCI_LISTINO_DA_RICARICO( ?, ? )}"),
                                  {m_ID, invariant(ricarico)});
        break;
    case TIPO_SCONTI:
        GetDatabase()->ExecuteSQL(QStringLiteral("{call P_INSERISCI_LISTINO_DA_SCONTI( ?, ?, ?, ?, ? )}"),
                                  {m_ID, invariant(m_SCONTO1), invariant(m_SCONTO2), invariant(m_SCONTO3),
                                   invariant(m_SCONTO4)});
        break;
    default:
        break;
    }
    return true;
}

Decimal CDomainListino::CalcolaPrezzoListino(const Decimal& costoNetto, const Decimal& prezzoUfficiale) {
    Decimal prezzo(0);
    switch (m_TIPO_LISTINO) {
    case TIPO_RICARICO:
        prezzo = costoNetto * increase(m_RICARICO);
        break;
    case TIPO_SCONTI:
        // Each discount applies to what the previous one left: 100 with 10 and 5 gives 90, then
        // 85.5, not 85. A discount of 0 multiplies by 1 and changes nothing.
        prezzo = prezzoUfficiale;
        prezzo *= complement(m_SCONTO1);
        prezzo *= complement(m_SCONTO2);
        prezzo *= complement(m_SCONTO3);
        prezzo *= complement(m_SCONTO4);
        break;
    case TIPO_MARGINE: {
        Decimal ricarico;
        // Uses the rounded markup that GeneraListino also sends. With three decimals a margin of
        // 30 becomes 42.857, and a cost of 10 gives 14.2857. On failure prezzo keeps its 0.
        if (RicaricoDaMargine(ricarico))
            prezzo = costoNetto * increase(ricarico);
        break;
    }
    default:
        break;
    }
    // The price is rounded once, after all factors: 3.33 with a markup of 25.5 is 4.17915, which
    // becomes 4.18 at two decimals.
    return rounded(prezzo, CConfigReader::GetParamAsInt(GetDatabase(), kPrecisionePrezzi));
}
