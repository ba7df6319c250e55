/*
 * Loads, saves and lists ledger accounts, and turns their numeric nature and excess side into
 * codes and labels. A child account can take over the grouping, nature and chart of its parent,
 * given as an object or by key. Saving and filling a combo show a database error and report
 * failure by their result, whereas loading catches nothing here.
 */
#include "data/accounting/CDomainContoDiMastro.h"
#include "accounting/CContoDiMastroCompletoSet.h"
#include "accounting/CContoDiMastroSet.h"
#include "data/accounting/ContPersistence.h"
#include "data/accounting/IComboItemSink.h"
#include "platform/CDBException.h"

namespace {

// One row of a lookup table: the number kept in the account, its short code and its label.
struct Codice {
    long numero;
    const char* codice;
    const char* testo;
};

// The third row stands for every other number.
const Codice kNature[] = {{1, "E", "ECONOMICO"}, {2, "P", "PATRIMONIALE"}, {0, " ", "GENERICO"}};
// The last row is again the fallback: 1 gives "A", 2 gives "D", and 0 or 7 gives "DA".
const Codice kEccedenze[] = {{1, "A", "AVERE"}, {2, "D", "DARE"}, {0, "DA", "DARE/AVERE"}};

// Compares the first two rows only and otherwise returns the third, so every number has an answer:
// 2 in kNature finds PATRIMONIALE, while 5 or -1 ends at GENERICO. The tables must keep their
// fallback last.
const Codice& perNumero(const Codice (&tabella)[3], long numero) {
    for (int i = 0; i < 2; ++i)
        if (tabella[i].numero == numero)
            return tabella[i];
    return tabella[2];
}

// Searches all three rows for an exact, case-sensitive match. Unlike perNumero it has no fallback:
// in kNature "E" gives ECONOMICO, but "e" gives an empty string.
QString testoDelCodice(const Codice (&tabella)[3], const QString& codice) {
    for (const Codice& c : tabella)
        if (codice == QLatin1String(c.codice))
            return QString::fromLatin1(c.testo);
    return {};
}

} // namespace

CDomainContoDiMastro::CDomainContoDiMastro(CDatabase* database) : CDomainClass(database) {}

CDomainContoDiMastro::~CDomainContoDiMastro() = default;

QString CDomainContoDiMastro::GetNaturaConto(long natura) {
    return QString::fromLatin1(perNumero(kNature, natura).codice);
}

QString CDomainContoDiMastro::GetStrNaturaConto(long natura) {
    return QString::fromLatin1(perNumero(kNature, natura).testo);
}

QString CDomainContoDiMastro::GetStrNaturaConto(const QString& codice) {
    return testoDelCodice(kNature, codice);
}

QString CDomainContoDiMastro::GetEccedenzaConto(long eccedenza) {
    return QString::fromLatin1(perNumero(kEccedenze, eccedenza).codice);
}

QString CDomainContoDiMastro::GetStrEccedenzaConto(long eccedenza) {
    return QString::fromLatin1(perNumero(kEccedenze, eccedenza).testo);
}

QString CDomainContoDiMastro::GetStrEccedenzaConto(const QString& codice) {
    return testoDelCodice(kEccedenze, codice);
}

// Splits at the last dot, so the parent part may itself contain dots: "10.02.003" gives "10.02"
// and "003". With an empty code both arguments keep what the caller had in them.
void CDomainContoDiMastro::Get_CODICE(QString& parentPart, QString& ownPart) const {
    if (m_CODICE.isEmpty())
        return;
    const qsizetype dot = m_CODICE.lastIndexOf(QLatin1Char('.'));
    parentPart = dot < 0 ? QString() : m_CODICE.left(dot);
    // Without a dot, dot is -1 and mid(0) returns the whole code, while the parent part is empty.
    ownPart = m_CODICE.mid(dot + 1);
}

// Joins "10.02" and "003" into "10.02.003". The own part must hold no dot, or Get_CODICE will
// split the code at another place.
void CDomainContoDiMastro::Set_CODICE(const QString& parentPart, const QString& ownPart) {
    m_CODICE = parentPart + QLatin1Char('.') + ownPart;
}

bool CDomainContoDiMastro::DB_Load() {
    return cont_persistence::CaricaRiga<CContoDiMastroCompletoSet>(GetDatabase(), m_ID, *this);
}

void CDomainContoDiMastro::FromRecordset(const CContoDiMastroCompletoSet& rs) {
    m_ID = rs.m_ID;
    m_CODICE = rs.m_CODICE;
    m_DENOMINAZIONE = rs.m_DENOMINAZIONE;
    m_RAGGRUPPAMENTO_ID = rs.IsFieldNull(&rs.m_RAGGRUPPAMENTO_ID) ? -1 : rs.m_RAGGRUPPAMENTO_ID;
    m_RAGGRUPPAMENTO_CODICE = rs.m_RAGGRUPPAMENTO_CODICE;
    m_RAGGRUPPAMENTO_DENOMINAZIONE = rs.m_RAGGRUPPAMENTO_DENOMINAZIONE;
    m_NATURA = rs.m_NATURA;
    m_ECCEDENZA = rs.m_ECCEDENZA;
    // Classification, aggregate and parent are optional: when the key is NULL, its texts are
    // emptied with it, so an object loaded again keeps nothing of the previous account.
    const bool classificazione = !rs.IsFieldNull(&rs.m_CLASSIFICAZIONE_ID);
    m_CLASSIFICAZIONE_ID = classificazione ? rs.m_CLASSIFICAZIONE_ID : -1;
    m_CLASSIFICAZIONE_DESCRIZIONE = classificazione ? rs.m_CLASSIFICAZIONE_DESCRIZIONE : QString();
    const bool aggregato = !rs.IsFieldNull(&rs.m_AGGREGATO_ID);
    m_AGGREGATO_ID = aggregato ? rs.m_AGGREGATO_ID : -1;
    m_AGGREGATO_DESCRIZIONE = aggregato ? rs.m_AGGREGATO_DESCRIZIONE : QString();
    const bool padre = !rs.IsFieldNull(&rs.m_CONTO_PADRE_ID);
    m_CONTO_PADRE_ID = padre ? rs.m_CONTO_PADRE_ID : -1;
    m_CONTO_PADRE_DENOMINAZIONE = padre ? rs.m_CONTO_PADRE_DENOMINAZIONE : QString();
    m_CONTO_PADRE_CODICE = padre ? rs.m_CONTO_PADRE_CODICE : QString();
    m_PIANO_DEI_CONTI_ID = rs.IsFieldNull(&rs.m_PIANO_DEI_CONTI_ID) ? -1 : rs.m_PIANO_DEI_CONTI_ID;
    m_PIANO_DEI_CONTI_DESCRIZIONE = rs.m_PIANO_DEI_CONTI_DESCRIZIONE;
    m_PIANO_DEI_CONTI_ANNO = rs.IsFieldNull(&rs.m_PIANO_DEI_CONTI_ANNO) ? -1 : rs.m_PIANO_DEI_CONTI_ANNO;
    m_PIANO_DEI_CONTI_ID_SOCIETA =
        rs.IsFieldNull(&rs.m_PIANO_DEI_CONTI_ID_SOCIETA) ? -1 : rs.m_PIANO_DEI_CONTI_ID_SOCIETA;
    m_PIANO_DEI_CONTI_RAGSOC_SOCIETA = rs.m_PIANO_DEI_CONTI_RAGSOC_SOCIETA;
}

void CDomainContoDiMastro::ToRecordset(CContoDiMastroSet& rs) const {
    if (m_ID > 0)
        rs.m_ID = m_ID;
    rs.m_CODICE = m_CODICE;
    rs.m_DENOMINAZIONE = m_DENOMINAZIONE;
    rs.m_ID_RAGGRUPPAMENTO = m_RAGGRUPPAMENTO_ID;
    rs.m_NATURA = m_NATURA;
    rs.m_ECCEDENZA = m_ECCEDENZA;
    // These links go through ScriviChiave because -1 stands for "none" in memory and is not the
    // key of a row.
    cont_persistence::ScriviChiave(rs, rs.m_ID_CLASSIFICAZIONE, m_CLASSIFICAZIONE_ID);
    cont_persistence::ScriviChiave(rs, rs.m_ID_AGGREGATO, m_AGGREGATO_ID);
    cont_persistence::ScriviChiave(rs, rs.m_ID_CONTO_PADRE, m_CONTO_PADRE_ID);
    cont_persistence::ScriviChiave(rs, rs.m_ID_PIANO_DEI_CONTI, m_PIANO_DEI_CONTI_ID);
}

bool CDomainContoDiMastro::DB_Update(EDB_Operation operation) {
    // ScriviRiga works on m_ID itself, so the old value is kept to put back if the database fails;
    // a failed add then does not leave the object with a key that has no row.
    const long prima = m_ID;
    try {
        const cont_persistence::Esito esito = cont_persistence::ScriviRiga<CContoDiMastroSet>(
            GetDatabase(), operation, m_ID, "GET_ID_CONTO_DI_MASTRO",
            QStringLiteral("Il conto \"%1\"").arg(m_CODICE), [] { return true; },
            [this](CContoDiMastroSet& rs) { ToRecordset(rs); });
        // A single row is written, so there is no InTransazione here as there is for a causal with
        // its accounts.
        return esito == cont_persistence::Esito::Scritta;
    } catch (const CDBException& e) {
        m_ID = prima;
        AfxMessageBox(e);
        return false;
    }
}

// Copies what a child shares with its parent. The child's own key, code and name stay as they are,
// so the parent's code is not put in front of CODICE here; Set_CODICE does that.
void CDomainContoDiMastro::SetContoPadre(const CDomainContoDiMastro& padre) {
    m_CONTO_PADRE_CODICE = padre.m_CODICE;
    m_CONTO_PADRE_DENOMINAZIONE = padre.m_DENOMINAZIONE;
    m_CONTO_PADRE_ID = padre.m_ID;
    m_RAGGRUPPAMENTO_ID = padre.m_RAGGRUPPAMENTO_ID;
    m_RAGGRUPPAMENTO_CODICE = padre.m_RAGGRUPPAMENTO_CODICE;
    m_RAGGRUPPAMENTO_DENOMINAZIONE = padre.m_RAGGRUPPAMENTO_DENOMINAZIONE;
    m_NATURA = padre.m_NATURA;
    m_ECCEDENZA = padre.m_ECCEDENZA;
    m_CLASSIFICAZIONE_ID = padre.m_CLASSIFICAZIONE_ID;
    m_CLASSIFICAZIONE_DESCRIZIONE = padre.m_CLASSIFICAZIONE_DESCRIZIONE;
    m_AGGREGATO_ID = padre.m_AGGREGATO_ID;
    m_AGGREGATO_DESCRIZIONE = padre.m_AGGREGATO_DESCRIZIONE;
    m_PIANO_DEI_CONTI_ID = padre.m_PIANO_DEI_CONTI_ID;
    m_PIANO_DEI_CONTI_DESCRIZIONE = padre.m_PIANO_DEI_CONTI_DESCRIZIONE;
    m_PIANO_DEI_CONTI_ANNO = padre.m_PIANO_DEI_CONTI_ANNO;
    m_PIANO_DEI_CONTI_ID_SOCIETA = padre.m_PIANO_DEI_CONTI_ID_SOCIETA;
    m_PIANO_DEI_CONTI_RAGSOC_SOCIETA = padre.m_PIANO_DEI_CONTI_RAGSOC_SOCIETA;
}

void CDomainContoDiMastro::SetContoPadre(long padreId) {
    CDomainContoDiMastro padre(GetDatabase());
    padre.Set_ID(padreId);
    if (!padre.DB_Load())
        padre = CDomainContoDiMastro(GetDatabase());
    SetContoPadre(padre);
}

// Adds the accounts of one chart to the sink, each with its key. The ComboBox form has two
// columns, code and name; any other form shows the name alone. Returns 1 on success, even when no
// account matches, and 0 after a database error has been shown.
int CDomainContoDiMastro::CaricaCombo(long pianoDeiContiId, long idSocieta, CDatabase* database,
                                      IComboItemSink& sink, EFormaCombo forma) {
    try {
        if (forma == ComboBox) {
            sink.SetColumnWidth(0, 10);
            sink.SetColumnWidth(1, 150);
        }
        CContoDiMastroCompletoSet rs(database);
        rs.m_strFilter = QStringLiteral("(PIANO_DEI_CONTI_ID = ?) AND (PIANO_DEI_CONTI_ID_SOCIETA = ?)");
        // Values are bound to the question marks in order, chart first. Both must match, so a
        // chart paired with another company's key adds nothing.
        rs.setFilterParams({qlonglong(pianoDeiContiId), qlonglong(idSocieta)});
        // The order is by code in both forms, so a list that shows only names does not look
        // alphabetical.
        rs.m_strSort = QStringLiteral("CODICE");
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext()) {
            if (forma == ComboBox)
                sink.AddItem(rs.m_CODICE, rs.m_DENOMINAZIONE, rs.m_ID);
            else
                sink.AddItem(rs.m_DENOMINAZIONE, QString(), rs.m_ID);
        }
        rs.Close();
        return 1;
    } catch (const CDBException& e) {
        // Items added before the error stay in the sink; nothing here clears it, at the start or
        // on failure.
        AfxMessageBox(e);
        return 0;
    }
}
