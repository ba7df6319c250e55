/*
 * Holds a fuel movement: a header, its causal and its list of lines, loaded and stored together.
 * Loading reads the header, then the causal it names, then the lines. Storing writes the header
 * and then the lines inside one all-or-nothing write, with m_ID drawn before the first insert so
 * that the lines can refer to it. The lines also receive the header's date, company and site and
 * the causal's two signs, so a change to these has to be written to the lines too.
 */
#include "data/fuel/CDomainMovimentoCarburante.h"
#include "data/core/CLoggedUser.h"
#include "dblib/CAllOrNothingWrite.h"
#include "dblib/CProcedureId.h"
#include "dblib/RecordsetKey.h"
#include "dblib/ReportDBErrors.h"
#include "fuel/CCarburanteCompletoSet.h"
#include "fuel/CCisternaCompletaSet.h"
#include "fuel/CMovimentoCarburanteSet.h"
#include "fuel/CTestataMovimentoCarburanteSet.h"
#include "fuel/CVoceMovimentoCarburanteLoadSet.h"
#include "fuel/CVoceMovimentoCarburanteOperSet.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/COleDateTime.h"

namespace {

COleDateTime toOleDate(const TIMESTAMP_STRUCT& ts) {
    COleDateTime odt;
    CDomainClass::From_TIMESTAMP_STRUCT_To_COleDateTime(ts, odt);
    return odt;
}

TIMESTAMP_STRUCT toTimestamp(const COleDateTime& odt) {
    // Zeroed first, so a field the conversion leaves alone holds 0 and not garbage.
    TIMESTAMP_STRUCT ts{};
    CDomainClass::From_COleDateTime_To_TIMESTAMP_STRUCT(odt, ts);
    return ts;
}

} // namespace

// A new movement starts with the logged user's company and site, read once here; a later change of
// user does not reach it.
CDomainMovimentoCarburante::CDomainMovimentoCarburante(CDatabase* database)
    : CDomainClass(database),
      m_ID_SOCIETA(CLoggedUser::Current().GetIDSOCIETA()),
      m_ID_DEPOSITO(CLoggedUser::Current().GetIDSEDESOCIETA()),
      m_causale(database),
      m_dettaglio(database) {
    m_DATA = ToTimestampStruct(CClock::Now());
    // Copied from m_DATA, not read from the clock again, so date and time can't fall on two sides
    // of midnight.
    m_ORA = m_DATA;
}

// The members get the connection first; the assignment then copies the columns and clones the
// lines.
CDomainMovimentoCarburante::CDomainMovimentoCarburante(const CDomainMovimentoCarburante& other)
    : CDomainClass(other), m_causale(other.GetDatabase()), m_dettaglio(other.GetDatabase()) {
    *this = other;
}

CDomainMovimentoCarburante& CDomainMovimentoCarburante::operator=(const CDomainMovimentoCarburante& other) {
    if (this == &other)
        return *this;
    CDomainClass::operator=(other);
    m_ID = other.m_ID;
    m_DATA = other.m_DATA;
    m_ORA = other.m_ORA;
    m_ID_SOCIETA = other.m_ID_SOCIETA;
    m_NOTA = other.m_NOTA;
    m_ID_DEPOSITO = other.m_ID_DEPOSITO;
    m_INFO1 = other.m_INFO1;
    m_INFO2 = other.m_INFO2;
    m_INFO3 = other.m_INFO3;
    m_INFO4 = other.m_INFO4;
    m_INFO5 = other.m_INFO5;
    m_INFO6 = other.m_INFO6;
    m_causale = other.m_causale;
    // The causal's assignment leaves its connection alone, unlike that of m_dettaglio, which takes
    // the source's. GetDatabase() is already the source's here, because the base was assigned
    // first.
    m_causale.SetDatabase(GetDatabase());
    m_dettaglio = other.m_dettaglio;
    return *this;
}

CDomainMovimentoCarburante::~CDomainMovimentoCarburante() = default;

const QString& CDomainMovimentoCarburante::Get_ID(QString& text) const {
    // Pads to six characters: 42 gives "000042", while 1234567 keeps all seven digits.
    text = QString::asprintf("%06ld", m_ID);
    return text;
}

const QString& CDomainMovimentoCarburante::Get_DATA(QString& text) const {
    From_TIMESTAMP_STRUCT_To_StringDate(m_DATA, text);
    return text;
}

const QString& CDomainMovimentoCarburante::Get_ORA(QString& text) const {
    From_TIMESTAMP_STRUCT_To_StringTime(m_ORA, text);
    return text;
}

const QString& CDomainMovimentoCarburante::Get_DATA_E_ORA(QString& text) const {
    From_TIMESTAMP_STRUCT_To_StringDateTime(m_DATA, m_ORA, text);
    return text;
}

const COleDateTime& CDomainMovimentoCarburante::Get_DATA(COleDateTime& value) const {
    From_TIMESTAMP_STRUCT_To_COleDateTime(m_DATA, value);
    return value;
}

const COleDateTime& CDomainMovimentoCarburante::Get_ORA(COleDateTime& value) const {
    From_TIMESTAMP_STRUCT_To_COleDateTime(m_ORA, value);
    return value;
}

const COleDateTime& CDomainMovimentoCarburante::Get_DATA_E_ORA(COleDateTime& value) const {
    From_TIMESTAMP_STRUCT_To_COleDateTime(m_DATA, m_ORA, value);
    return value;
}

void CDomainMovimentoCarburante::Set_DATA(const COleDateTime& value) {
    m_DATA = toTimestamp(value);
}

void CDomainMovimentoCarburante::Set_ORA(const COleDateTime& value) {
    m_ORA = toTimestamp(value);
}

void CDomainMovimentoCarburante::Set_DATA_E_ORA(const TIMESTAMP_STRUCT& value) {
    m_DATA = value;
    m_ORA = value;
}

void CDomainMovimentoCarburante::Set_DATA_E_ORA(const COleDateTime& value) {
    Set_DATA_E_ORA(toTimestamp(value));
}

bool CDomainMovimentoCarburante::SetCausale(long id) {
    // The ID must be set first, as DB_Load filters on it. If a different ID has no row, it stays
    // set but not loaded, and DB_Update refuses to add or edit.
    m_causale.Set_ID(id);
    return m_causale.DB_Load();
}

void CDomainMovimentoCarburante::Set_DETTAGLIO(const CDomainDettaglioMovimentoCarburante& dettaglio) {
    // Given its own list, the movement would empty it and then copy nothing.
    if (&dettaglio == &m_dettaglio)
        return;
    m_dettaglio.RemoveAll();
    for (int i = 0; i < dettaglio.GetSize(); ++i)
        m_dettaglio.Add(dettaglio.GetAt(i));
}

// Adds a line for each tank of the movement's company and site, in order of CIST_ID. Lines already
// in the list stay, and so do those added before a database error.
bool CDomainMovimentoCarburante::Load_CISTERNE() {
    return ReportDBErrors([this] {
        CCisternaCompletaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("( SOC_ID = %1 ) AND ( DEP_ID = %2 )").arg(m_ID_SOCIETA).arg(m_ID_DEPOSITO);
        rs.m_strSort = QStringLiteral("CIST_ID");
        rs.Open();
        // One line object serves the whole loop, because Add keeps a clone of it.
        CDomainVoceMovimentoCarburante line(GetDatabase());
        for (; !rs.IsEOF(); rs.MoveNext()) {
            line.FromRecordset(rs);
            m_dettaglio.Add(&line);
        }
        return true;
    });
}

bool CDomainMovimentoCarburante::Load_CARBURANTI() {
    return ReportDBErrors([this] {
        CCarburanteCompletoSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("ID");
        rs.Open();
        CDomainVoceMovimentoCarburante line(GetDatabase());
        // Set once for the loop, so FromRecordset of a fuel row must not overwrite them.
        line.Set_ID_SOCIETA(m_ID_SOCIETA);
        line.Set_ID_DEPOSITO(m_ID_DEPOSITO);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            line.FromRecordset(rs);
            m_dettaglio.Add(&line);
        }
        return true;
    });
}

bool CDomainMovimentoCarburante::DB_Load() {
    // The lines are read only if the header exists. Nothing here catches database errors, so they
    // reach the caller, unlike in Load_CISTERNE and Load_CARBURANTI.
    return Load_MOVIMENTO_CARBURANTE() && Load_DETTAGLIO();
}

bool CDomainMovimentoCarburante::Load_MOVIMENTO_CARBURANTE() {
    CTestataMovimentoCarburanteSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("MC_ID = %1").arg(m_ID);
    rs.Open();
    if (rs.IsEOF())
        return false;
    m_causale.Set_ID(ReadKey(rs, rs.m_C_ID));
    // The result is ignored, so a movement whose causal has no row still loads.
    m_causale.DB_Load();
    m_DATA = rs.m_MC_DATA;
    m_ORA = rs.m_MC_ORA;
    m_NOTA = rs.m_MC_NOTA;
    m_INFO1 = rs.m_MC_INFO1;
    m_INFO2 = rs.m_MC_INFO2;
    m_INFO3 = rs.m_MC_INFO3;
    m_INFO4 = rs.m_MC_INFO4;
    m_INFO5 = rs.m_MC_INFO5;
    m_INFO6 = rs.m_MC_INFO6;
    m_ID_SOCIETA = ReadKey(rs, rs.m_S_ID);
    m_ID_DEPOSITO = ReadKey(rs, rs.m_DEP_ID);
    return true;
}

bool CDomainMovimentoCarburante::Load_DETTAGLIO() {
    CVoceMovimentoCarburanteLoadSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("ID_MOVIMENTO_CARBURANTE = %1").arg(m_ID);
    rs.m_strSort = QStringLiteral("ID");
    rs.Open();
    CDomainVoceMovimentoCarburante line(GetDatabase());
    for (; !rs.IsEOF(); rs.MoveNext()) {
        line.FromRecordset(rs);
        m_dettaglio.Add(&line);
    }
    return true;
}

bool CDomainMovimentoCarburante::DB_Update(EDB_Operation operation) {
    // Other operations write nothing. A delete also skips the causal check below, because it
    // stores no lines.
    if (operation != DB_OP_ADDNEW && operation != DB_OP_EDIT && operation != DB_OP_DELETE)
        return false;
    // A causal that was never read (or whose row is gone) would book its lines as an unload.
    if (operation != DB_OP_DELETE && !m_causale.isLoaded()) {
        AfxMessageBox(QStringLiteral("Causale del movimento di carburante non impostata o non più presente: "
                                     "il movimento non è stato salvato."),
                      MB_ICONEXCLAMATION);
        return false;
    }
    // The movement and its lines (with what they book on the tanks) are stored all or none.
    const long previousId = m_ID;
    // The two steps report their own errors and answer false, which stops the && and undoes the
    // write; the outer ReportDBErrors is for what CAllOrNothingWrite itself throws.
    const bool stored = ReportDBErrors([this, operation] {
        return CAllOrNothingWrite::Run(GetDatabase(), [this, operation] {
            return Update_MOVIMENTO_CARBURANTE(operation) && Update_DETTAGLIO(operation);
        });
    });
    // The key drawn for a failed add belongs to no row, so m_ID goes, say, from 12 to 57 and back
    // to 12.
    if (!stored && operation == DB_OP_ADDNEW)
        m_ID = previousId;
    return stored;
}

bool CDomainMovimentoCarburante::Update_MOVIMENTO_CARBURANTE(EDB_Operation operation) {
    return ReportDBErrors([this, operation] {
        if (operation == DB_OP_DELETE) {
            // Update_DETTAGLIO does nothing for a delete, so the lines are left to this procedure
            // and the database.
            GetDatabase()->ExecuteSQL(QStringLiteral("{call ELIMINA_MOVIMENTO_CARBURANTE( ? )}"),
                                      {QVariant::fromValue(m_ID)});
            return true;
        }
        // Drawn before the filter is built, as the filter, the new row and later the lines use it.
        if (operation == DB_OP_ADDNEW)
            m_ID = CProcedureId::NewId(GetDatabase(), QStringLiteral("GET_ID_MOVIMENTO_CARBURANTE"));
        CMovimentoCarburanteSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = %1").arg(m_ID);
        rs.Open();
        if (operation == DB_OP_ADDNEW) {
            rs.AddNew();
            rs.m_ID = m_ID;
        } else if (rs.IsEOF()) {
            // Thrown, not returned as false, so that ReportDBErrors shows the text; its false then
            // keeps Update_DETTAGLIO from running.
            throw CDBException(-1, QStringLiteral("Il movimento di carburante %1 non è più presente nella base dati.")
                                       .arg(m_ID));
        } else {
            rs.Edit();
        }
        rs.m_DATA = toOleDate(m_DATA);
        rs.m_ORA = toOleDate(m_ORA);
        WriteKey(rs, rs.m_ID_CAUSALE_MOVIMENTO_CARBURANTE, m_causale.Get_ID());
        WriteKey(rs, rs.m_ID_SOCIETA, m_ID_SOCIETA);
        WriteKey(rs, rs.m_ID_DEPOSITO, m_ID_DEPOSITO);
        rs.m_NOTA = m_NOTA;
        rs.m_INFO1 = m_INFO1;
        rs.m_INFO2 = m_INFO2;
        rs.m_INFO3 = m_INFO3;
        rs.m_INFO4 = m_INFO4;
        rs.m_INFO5 = m_INFO5;
        rs.m_INFO6 = m_INFO6;
        rs.Update();
        rs.Close();
        return true;
    });
}

bool CDomainMovimentoCarburante::Update_DETTAGLIO(EDB_Operation operation) {
    if (operation == DB_OP_DELETE)
        return true;
    return ReportDBErrors([this, operation] {
        // An edit drops the stored lines and adds those in memory as new rows, so 5 stored and 3
        // held leave 3.
        if (operation == DB_OP_EDIT)
            GetDatabase()->ExecuteSQL(
                QStringLiteral("DELETE FROM VOCE_MOVIMENTO_CARBURANTE_OPER WHERE ID_MOVIMENTO_CARBURANTE = ?"),
                {QVariant::fromValue(m_ID)});
        CVoceMovimentoCarburanteOperSet rs(GetDatabase());
        // With positive keys this matches no row: the recordset is opened just to add.
        rs.m_strFilter = QStringLiteral("ID = -1");
        rs.Open();
        const COleDateTime data = toOleDate(m_DATA);
        for (int i = 0; i < m_dettaglio.GetSize(); ++i) {
            rs.AddNew();
            // Goes first, so that the movement's own columns set below win over whatever the line
            // writes.
            m_dettaglio.GetAt(i)->ToRecordset(rs);
            rs.m_ID_MOVIMENTO_CARBURANTE = m_ID;
            rs.m_MC_DATA = data;
            WriteKey(rs, rs.m_MC_ID_SOCIETA, m_ID_SOCIETA);
            WriteKey(rs, rs.m_MC_ID_DEPOSITO, m_ID_DEPOSITO);
            // The signs are taken as m_causale holds them, for instance 1 in F_QUANTITA for a
            // load. The -1 and -1 of an unread causal are kept out by the check in DB_Update.
            rs.m_C_F_QUANTITA = m_causale.Get_F_QUANTITA();
            rs.m_C_F_INVENTARIO = m_causale.Get_F_INVENTARIO();
            rs.Update();
        }
        rs.Close();
        return true;
    });
}
