/*
 * Decides whether a sale earns a voucher under a company's issue rule, works out what the voucher
 * is worth, and moves the rule between memory and the database. Loading reads the row first and
 * then the four code lists; saving writes the row first and then the lists, so both directions
 * hang on the rule's key. Discounts and amounts pass through the rounding setters, which depend on
 * the two precisions held by the object, so those must be in place before an amount is set.
 * Testing a document leaves the amount tested in the object, where the caller can read it
 * afterwards.
 */
#include "data/warehouse/CDomainEmissioneBuono.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "dblib/CODBCRecordset.h"
#include "dblib/CProcedureId.h"
#include "dblib/RecordsetKey.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include "data/warehouse/CDomainDocumento.h"
#include "warehouse/CEmissioneBuonoCategoriaSet.h"
#include "warehouse/CEmissioneBuonoCausaleSet.h"
#include "warehouse/CEmissioneBuonoCompletaSet.h"
#include "warehouse/CEmissioneBuonoFamigliaSet.h"
#include "warehouse/CEmissioneBuonoGruppoSet.h"
#include "warehouse/CEmissioneBuonoSet.h"
#include "data/warehouse/DomainRounding.h"
#include "data/warehouse/DomainRows.h"

namespace {

using domain_rows::FromStored;
using domain_rows::WriteText;

// A date that is missing or invalid is stored as NULL, because anything other than the valid
// status takes the null path. The column's address tells the set which field to mark.
void scriviData(CRecordset& rs, COleDateTime& column, const COleDateTime& value) {
    column = value;
    if (value.GetStatus() != COleDateTime::valid)
        rs.SetFieldNull(&column);
}

// The codes of a child table, appended in the order of the code column.
template <class Set, class List, class Member>
void leggiLista(CDatabase* db, long id, const QString& colonna, List& lista, Member membro) {
    // The pointer to member picks the code column, so one template fills both the numeric causals
    // and the text codes of the other three lists.
    domain_rows::ReadRows<Set>(db, QStringLiteral("ID_EMISSIONE_BUONO = ?"), {qlonglong(id)}, colonna, false,
                               [&](const Set& rs) { lista.append(rs.*membro); });
}

// One "( ( A.<colonna> IN (?, …) ) OR ( V.<info> IN (?, …) ) )" clause with its values bound twice.
QString clausola(const QString& colonna, const QString& info, const QStringList& codici,
                 QVariantList& valori) {
    // Codes A and B give the markers "?, ?", used once for the article's column and once for the
    // document line's own column. The caller must pass at least one code, since an empty list
    // would leave "IN ()", which is not valid SQL.
    QStringList marcatori;
    for (int i = 0; i < codici.size(); ++i)
        marcatori << QStringLiteral("?");
    const QString in = marcatori.join(QStringLiteral(", "));
    // Markers are matched by position, so the whole list is appended twice, as A, B, A, B, and not
    // as A, A, B, B.
    for (int volta = 0; volta < 2; ++volta)
        for (const QString& codice : codici)
            valori << codice;
    return QStringLiteral(" ( ( A.%1 IN (%2) ) OR ( V.%3 IN (%2) ) ) ").arg(colonna, in, info);
}

} // namespace

CDomainEmissioneBuono::CDomainEmissioneBuono(CDatabase* database) : CDomainClass(database) {
    const QHash<QString, QString> settings =
        CConfigReader::GetParams(database, {kPrecisioneSconti, kPrecisioneTotali});
    // Both precisions are read before the setters below run, since those round with them.
    m_nPrecisioneSconti = CConfigReader::ToInt(settings.value(kPrecisioneSconti));
    m_nPrecisioneTotali = CConfigReader::ToInt(settings.value(kPrecisioneTotali));
    // A new rule starts and ends today until the caller sets other dates.
    m_DATA_INIZIO = m_DATA_FINE = OggiMezzanotte();
    const CLoggedUser& user = CLoggedUser::Current();
    // The company of the logged user becomes part of the rule's identity: load, edit and delete
    // all filter on it together with the key.
    m_SOCIETA_ID = user.GetIDSOCIETA();
    m_SOCIETA_NOME = user.GetNOMESOCIETA();
    m_SOCIETA_RAGIONESOCIALE = user.GetRAGIONESOCIALESOCIETA();
    Set_SCONTO(m_SCONTO);
    Set_IMPORTO(m_IMPORTO);
    Set_IMPORTO_SOGLIA(m_IMPORTO_SOGLIA);
    Set_IMPORTO_MASSIMO(m_IMPORTO_MASSIMO);
}

// The copy takes its precisions from the other rule and reads no configuration. Its articles total
// starts at 0.
CDomainEmissioneBuono::CDomainEmissioneBuono(const CDomainEmissioneBuono& other) : CDomainClass(other) {
    *this = other;
}

CDomainEmissioneBuono& CDomainEmissioneBuono::operator=(const CDomainEmissioneBuono& other) {
    if (this == &other)
        return *this;
    CDomainClass::operator=(other);
    // The precisions are copied before the amounts because the setters below round with them; with
    // a precision still at 0, an amount of 12.50 would lose its decimals. An existing target keeps
    // its own articles total.
    m_nPrecisioneSconti = other.m_nPrecisioneSconti;
    m_nPrecisioneTotali = other.m_nPrecisioneTotali;
    m_ID = other.m_ID;
    m_DATA_INIZIO = other.m_DATA_INIZIO;
    m_DATA_FINE = other.m_DATA_FINE;
    m_TESTO1 = other.m_TESTO1;
    m_TESTO2 = other.m_TESTO2;
    m_TESTO3 = other.m_TESTO3;
    Set_SCONTO(other.m_SCONTO);
    Set_IMPORTO(other.m_IMPORTO);
    m_F_TIPO = other.m_F_TIPO;
    m_F_TIPO_ARTICOLI = other.m_F_TIPO_ARTICOLI;
    Set_IMPORTO_SOGLIA(other.m_IMPORTO_SOGLIA);
    Set_IMPORTO_MASSIMO(other.m_IMPORTO_MASSIMO);
    m_NUMERO_PUNTI = other.m_NUMERO_PUNTI;
    m_SOCIETA_ID = other.m_SOCIETA_ID;
    m_SOCIETA_NOME = other.m_SOCIETA_NOME;
    m_SOCIETA_RAGIONESOCIALE = other.m_SOCIETA_RAGIONESOCIALE;
    m_causali = other.m_causali;
    m_categorie = other.m_categorie;
    m_famiglie = other.m_famiglie;
    m_gruppi = other.m_gruppi;
    return *this;
}

CDomainEmissioneBuono::~CDomainEmissioneBuono() = default;

// ---- fields ----------------------------------------------------------------------------

void CDomainEmissioneBuono::Set_SCONTO(const Decimal& value) {
    // The discount is a percentage and has its own precision; the three amounts use the totals
    // precision.
    m_SCONTO = Rounded(value, m_nPrecisioneSconti);
}

void CDomainEmissioneBuono::Set_IMPORTO(const Decimal& value) {
    m_IMPORTO = Rounded(value, m_nPrecisioneTotali);
}

void CDomainEmissioneBuono::Set_IMPORTO_SOGLIA(const Decimal& value) {
    m_IMPORTO_SOGLIA = Rounded(value, m_nPrecisioneTotali);
}

void CDomainEmissioneBuono::Set_IMPORTO_MASSIMO(const Decimal& value) {
    m_IMPORTO_MASSIMO = Rounded(value, m_nPrecisioneTotali);
}

QString CDomainEmissioneBuono::GetStrTipoBuonoSconto(long tipo) {
    switch (tipo) {
    case 0:
        return QStringLiteral("Sconto");
    case 1:
        return QStringLiteral("Importo");
    case 2:
        return QStringLiteral("Bene");
    case 3:
        return QStringLiteral("Punti");
    default:
        return {};
    }
}

// ---- rules -----------------------------------------------------------------------------

Decimal CDomainEmissioneBuono::GetValoreBuonoSconto(const Decimal& totale) const {
    // With a 10 percent discount, a sale of 80 gives 80 * 10 / 100 = 8. A fixed amount ignores the
    // sale, so a voucher of 10 stays 10 on a sale of 4. Goods and points have no money value and
    // give 0.
    Decimal valore(0);
    if (m_F_TIPO == 0)
        valore = totale * m_SCONTO / Decimal(100);
    else if (m_F_TIPO == 1)
        valore = m_IMPORTO;
    return Rounded(valore, m_nPrecisioneTotali);
}

bool CDomainEmissioneBuono::CheckImporto(const Decimal& importo) const {
    if (importo < m_IMPORTO_SOGLIA)
        return false;
    // Both ends are included. With threshold 50 and ceiling 100, the amounts 50 and 100 pass while
    // 120 reaches the last line, which accepts it only if no ceiling is set.
    if (importo <= m_IMPORTO_MASSIMO)
        return true;
    return m_IMPORTO_MASSIMO <= Decimal(0);
}

long CDomainEmissioneBuono::GetPuntiBuonoSconto(const Decimal& importo) const {
    // A threshold of 0 earns no points (there is no amount that earns one).
    if (m_F_TIPO != 3 || m_IMPORTO_SOGLIA.IsZero())
        return 0;
    // Only whole thresholds count: with a threshold of 50, an amount of 125 gives 2.5 and earns 2
    // points. The ceiling plays no part here; CheckImporto is the method that applies it.
    return long((importo / m_IMPORTO_SOGLIA).Fixed());
}

bool CDomainEmissioneBuono::IsInCorso() const {
    // Today is taken at midnight so that a rule whose end date is today still runs for the whole
    // day. Only a null date removes a limit; an invalid one still goes into the comparison.
    const COleDateTime oggi = OggiMezzanotte();
    if (m_DATA_INIZIO.GetStatus() != COleDateTime::null && !(m_DATA_INIZIO <= oggi))
        return false;
    return m_DATA_FINE.GetStatus() == COleDateTime::null || m_DATA_FINE >= oggi;
}

QString CDomainEmissioneBuono::GetCausaliFilter() const {
    QString testo;
    for (long id : m_causali)
        testo += QString::number(id) + QLatin1Char(',');
    // The check is needed because an empty text has no last character to replace. Causals 4 and 7
    // build "4,7," and end as "4,7 ".
    if (!testo.isEmpty())
        testo[testo.size() - 1] = QLatin1Char(' ');
    return testo;
}

QString CDomainEmissioneBuono::FiltroTesti(const QStringList& codici) {
    QString testo;
    // These codes become part of the statement's text, so each is quoted and passed through
    // SetFilterParam. The codes A and B'C give 'A','B''C' followed by a blank.
    for (const QString& codice : codici)
        testo += QLatin1Char('\'') + SetFilterParam(codice) + QStringLiteral("',");
    if (!testo.isEmpty())
        testo[testo.size() - 1] = QLatin1Char(' ');
    return testo;
}

QString CDomainEmissioneBuono::GetCategorieFilter() const {
    return FiltroTesti(m_categorie);
}

QString CDomainEmissioneBuono::GetFamiglieFilter() const {
    return FiltroTesti(m_famiglie);
}

QString CDomainEmissioneBuono::GetGruppiFilter() const {
    return FiltroTesti(m_gruppi);
}

// The early exits below that return false without testing an amount leave the articles total of
// the previous call in place, so read it only after an amount has been tested.
bool CDomainEmissioneBuono::VerificaEmissioneBuono(const CDomainDocumento& documento) {
    if (m_F_TIPO_ARTICOLI == 0) {
        m_totaleArticoli = documento.Get_TOTALE();
        return CheckImporto(m_totaleArticoli);
    }
    if (m_F_TIPO_ARTICOLI != 1)
        return false;
    // Without codes there is nothing to select, and the filter built below would end in an empty
    // pair of brackets.
    if (m_categorie.isEmpty() && m_famiglie.isEmpty() && m_gruppi.isEmpty())
        return false;
    // The listed codes are bound, never written into the statement.
    QVariantList valori{qlonglong(documento.Get_ID())};
    // Values must be appended in the order in which the clauses are joined, after the document's
    // key, which fills the first marker. Categories A and B with group G bind key, A, B, A, B, G,
    // G.
    QStringList clausole;
    if (!m_categorie.isEmpty())
        clausole << clausola(QStringLiteral("ID_CATEGORIA"), QStringLiteral("INFO3"), m_categorie, valori);
    if (!m_famiglie.isEmpty())
        clausole << clausola(QStringLiteral("ID_FAMIGLIA"), QStringLiteral("INFO4"), m_famiglie, valori);
    if (!m_gruppi.isEmpty())
        clausole << clausola(QStringLiteral("ID_GRUPPO"), QStringLiteral("INFO5"), m_gruppi, valori);
    return domain_rows::Shown([&] {
        CODBCRecordset rs(GetDatabase());
        // The clauses are joined with OR inside one filter, so a line that matches both a category
        // and a group is still one row and is summed once.
        rs.m_strFilter = QStringLiteral("( V.ID_DOCUMENTO = ? ) AND ( ") +
                         clausole.join(QStringLiteral(" OR ")) + QStringLiteral(" )");
        rs.setFilterParams(valori);
        // The left join keeps lines that have no article; they can still match through the INFO
        // columns of the line itself.
        rs.Open(CRecordset::forwardOnly,
                "SELECT SUM(V.TOTALE) AS TOTALE FROM VOCI_DOCUMENTO_CALC V "
                "LEFT JOIN ARTICOLO A ON V.ID_ARTICOLO = A.ID",
                CRecordset::readOnly);
        if (rs.IsEOF()) {
            rs.Close();
            return false;
        }
        // SUM over no matching lines yields one row holding NULL, which counts as 0 and so still
        // earns the voucher when the threshold is 0. The field is read before the set is closed.
        const CDBField& totale = rs.Field("TOTALE");
        m_totaleArticoli =
            Rounded(totale.IsNull() ? Decimal(0) : FromStored(totale.AsString()), m_nPrecisioneTotali);
        rs.Close();
        return CheckImporto(m_totaleArticoli);
    });
}

// ---- rows ------------------------------------------------------------------------------

bool CDomainEmissioneBuono::FromRecordset(CEmissioneBuonoCompletaSet& rs) {
    // Fills the columns only; the four lists are left as they are, and DB_Load reads them
    // afterwards. Texts that are NULL become empty, and amounts are rounded again to this object's
    // precisions.
    m_ID = rs.m_ID;
    m_DATA_INIZIO = rs.m_DATA_INIZIO;
    m_DATA_FINE = rs.m_DATA_FINE;
    m_TESTO1 = rs.IsFieldNull(&rs.m_TESTO1) ? QString() : rs.m_TESTO1;
    m_TESTO2 = rs.IsFieldNull(&rs.m_TESTO2) ? QString() : rs.m_TESTO2;
    m_TESTO3 = rs.IsFieldNull(&rs.m_TESTO3) ? QString() : rs.m_TESTO3;
    Set_SCONTO(FromStored(rs.m_SCONTO));
    Set_IMPORTO(FromStored(rs.m_IMPORTO));
    m_F_TIPO = rs.m_F_TIPO;
    m_F_TIPO_ARTICOLI = rs.m_F_TIPO_ARTICOLI;
    Set_IMPORTO_SOGLIA(FromStored(rs.m_IMPORTO_SOGLIA));
    Set_IMPORTO_MASSIMO(FromStored(rs.m_IMPORTO_MASSIMO));
    m_NUMERO_PUNTI = rs.m_NUMERO_PUNTI;
    m_SOCIETA_ID = ReadKey(rs, rs.m_SOCIETA_ID);
    m_SOCIETA_NOME = rs.m_SOCIETA_NOME;
    m_SOCIETA_RAGIONESOCIALE = rs.m_SOCIETA_RAGIONESOCIALE;
    return true;
}

void CDomainEmissioneBuono::ToRecordset(CEmissioneBuonoSet& rs) const {
    rs.m_ID = m_ID;
    scriviData(rs, rs.m_DATA_INIZIO, m_DATA_INIZIO);
    scriviData(rs, rs.m_DATA_FINE, m_DATA_FINE);
    WriteText(rs, rs.m_TESTO1, m_TESTO1);
    WriteText(rs, rs.m_TESTO2, m_TESTO2);
    WriteText(rs, rs.m_TESTO3, m_TESTO3);
    // Amounts are written as invariant text, so the stored decimal sign does not depend on the
    // user's regional settings.
    rs.m_SCONTO = m_SCONTO.ToString2(LOCALE_INVARIANT, false);
    rs.m_IMPORTO = m_IMPORTO.ToString2(LOCALE_INVARIANT, false);
    rs.m_F_TIPO = m_F_TIPO;
    rs.m_F_TIPO_ARTICOLI = m_F_TIPO_ARTICOLI;
    rs.m_IMPORTO_SOGLIA = m_IMPORTO_SOGLIA.ToString2(LOCALE_INVARIANT, false);
    rs.m_IMPORTO_MASSIMO = m_IMPORTO_MASSIMO.ToString2(LOCALE_INVARIANT, false);
    // The table calls this column ID_SOCIETA, while the set used for loading calls it SOCIETA_ID;
    // the filters differ in the same way. The company's names are read but not written back.
    WriteKey(rs, rs.m_ID_SOCIETA, m_SOCIETA_ID);
    rs.m_NUMERO_PUNTI = m_NUMERO_PUNTI;
}

bool CDomainEmissioneBuono::DB_Load() {
    CDatabase* db = GetDatabase();
    // The company is part of the filter, so the key of another company's rule counts as not found.
    // The lists are then left untouched.
    const bool found = domain_rows::ReadRows<CEmissioneBuonoCompletaSet>(
        db, QStringLiteral("ID = ? AND SOCIETA_ID = ?"), {qlonglong(m_ID), qlonglong(m_SOCIETA_ID)}, {}, true,
        [this](CEmissioneBuonoCompletaSet& rs) { FromRecordset(rs); });
    if (!found)
        return false;
    // Start from empty lists when loading: a rule with causals 1 and 2 loaded twice into one
    // object would hold 1, 2, 1, 2.
    leggiLista<CEmissioneBuonoCausaleSet>(db, m_ID, QStringLiteral("ID_CAUSALE"), m_causali,
                                          &CEmissioneBuonoCausaleSet::m_ID_CAUSALE);
    leggiLista<CEmissioneBuonoCategoriaSet>(db, m_ID, QStringLiteral("ID_CATEGORIA"), m_categorie,
                                            &CEmissioneBuonoCategoriaSet::m_ID_CATEGORIA);
    leggiLista<CEmissioneBuonoFamigliaSet>(db, m_ID, QStringLiteral("ID_FAMIGLIA"), m_famiglie,
                                           &CEmissioneBuonoFamigliaSet::m_ID_FAMIGLIA);
    leggiLista<CEmissioneBuonoGruppoSet>(db, m_ID, QStringLiteral("ID_GRUPPO"), m_gruppi,
                                         &CEmissioneBuonoGruppoSet::m_ID_GRUPPO);
    return true;
}

bool CDomainEmissioneBuono::DB_Update(EDB_Operation operation) {
    CDatabase* db = GetDatabase();
    if (operation == DB_OP_DELETE) {
        // The four lists go with the row (their keys cascade).
        db->ExecuteSQL(QStringLiteral("DELETE FROM EMISSIONE_BUONO WHERE ID = ? AND ID_SOCIETA = ?"),
                       {qlonglong(m_ID), qlonglong(m_SOCIETA_ID)});
        return true;
    }
    // Kept so that a failed add can put the former key back.
    const long id = m_ID;
    try {
        CEmissioneBuonoSet rs(db);
        if (operation == DB_OP_ADDNEW) {
            // The key is drawn before ToRecordset because both the row and the child rows are
            // written with it.
            m_ID = CProcedureId::NewId(db, QStringLiteral("GET_ID_EMISSIONE_BUONO"));
            // Opens the set without existing rows, as it only serves to add one.
            rs.m_strFilter = QStringLiteral("ID = -1");
            rs.Open();
            rs.AddNew();
        } else {
            rs.m_strFilter = QStringLiteral("ID = ? AND ID_SOCIETA = ?");
            rs.setFilterParams({qlonglong(m_ID), qlonglong(m_SOCIETA_ID)});
            rs.Open();
            rs.Edit();
        }
        ToRecordset(rs);
        rs.Update();
        rs.Close();
        // The lists follow the row because their keys refer to it.
        const QVariant chiave = qlonglong(m_ID);
        domain_rows::Rewrite<CEmissioneBuonoCausaleSet>(
            db, QStringLiteral("EMISSIONE_BUONO_CAUSALE"), QStringLiteral("ID_EMISSIONE_BUONO"), chiave,
            m_causali, [this](CEmissioneBuonoCausaleSet& r, long causale) {
                r.m_ID_EMISSIONE_BUONO = m_ID;
                r.m_ID_CAUSALE = causale;
            });
        // The three text lists use different set types with the same key member, hence the generic
        // parameter. The column arrives by reference, so assigning it changes the row about to be
        // written.
        const auto testi = [this](auto& r, const QString& codice, QString& colonna) {
            r.m_ID_EMISSIONE_BUONO = m_ID;
            colonna = codice;
        };
        domain_rows::Rewrite<CEmissioneBuonoCategoriaSet>(
            db, QStringLiteral("EMISSIONE_BUONO_CATEGORIA"), QStringLiteral("ID_EMISSIONE_BUONO"), chiave,
            m_categorie,
            [&](CEmissioneBuonoCategoriaSet& r, const QString& c) { testi(r, c, r.m_ID_CATEGORIA); });
        domain_rows::Rewrite<CEmissioneBuonoFamigliaSet>(
            db, QStringLiteral("EMISSIONE_BUONO_FAMIGLIA"), QStringLiteral("ID_EMISSIONE_BUONO"), chiave,
            m_famiglie,
            [&](CEmissioneBuonoFamigliaSet& r, const QString& c) { testi(r, c, r.m_ID_FAMIGLIA); });
        domain_rows::Rewrite<CEmissioneBuonoGruppoSet>(
            db, QStringLiteral("EMISSIONE_BUONO_GRUPPO"), QStringLiteral("ID_EMISSIONE_BUONO"), chiave,
            m_gruppi, [&](CEmissioneBuonoGruppoSet& r, const QString& c) { testi(r, c, r.m_ID_GRUPPO); });
    } catch (...) {
        // After a failed add the new key belongs to no saved rule, so the object returns to its
        // earlier key. The rethrow passes the original exception on to the caller.
        if (operation == DB_OP_ADDNEW)
            m_ID = id;
        throw;
    }
    return true;
}
