/*
 * Maps the header of a site movement between the database and its members, and proposes its
 * number. Loading reads a completed row that carries the names of the parties and the state, while
 * storing fills a plain table row with keys only. A store picks its recordset operation first and
 * copies the members in afterwards; CalcolaNumero is a separate step that the store does not call.
 */
#include "data/advertising/CDomainMovimentoImpianto.h"
#include "advertising/CMovimentoImpiantoCompletoSet.h"
#include "advertising/CMovimentoImpiantoSet.h"
#include "data/advertising/RowAccess.h"
#include "data/core/CLoggedUser.h"
#include "dblib/CODBCRecordset.h"
#include "platform/CDBException.h"

using advertising::ReadKey;
using advertising::WriteKey;

// A new header starts at the present moment, time of day included, and with the logged user's
// company in place of the -1 default.
CDomainMovimentoImpianto::CDomainMovimentoImpianto(CDatabase* database)
    : CDomainClass(database), m_DATA(COleDateTime::GetCurrentTime()),
      m_SOCIETA_ID(CLoggedUser::Current().GetIDSOCIETA()) {}

CDomainMovimentoImpianto::~CDomainMovimentoImpianto() = default;

void CDomainMovimentoImpianto::CalcolaNumero() {
    // A date that is not valid gives year -1, which no stored date has, so the query finds nothing
    // and the number becomes 1.
    const long anno = m_DATA.GetStatus() == COleDateTime::valid ? m_DATA.GetYear() : -1;
    CODBCRecordset rs(GetDatabase());
    rs.Open(QStringLiteral(
                "SELECT MAX(NUMERO) AS NUMERO FROM MOVIMENTO_IMPIANTO WHERE EXTRACT(YEAR FROM DATA) = %1")
                .arg(anno)
                .toUtf8()
                .constData(),
            CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    // MAX over no rows still returns one row, holding NULL, so both the end of the set and the
    // NULL are tested before adding. With 55 and 57 stored for the year the result is 58: gaps are
    // not filled.
    m_NUMERO = 1;
    if (!rs.IsEOF() && !rs.Field("NUMERO").IsNull())
        m_NUMERO = rs.GetLong("NUMERO") + 1;
    rs.Close();
}

void CDomainMovimentoImpianto::FromRecordset(CMovimentoImpiantoCompletoSet& rs) {
    m_ID = rs.m_ID;
    m_NUMERO = rs.m_NUMERO;
    m_DATA = rs.m_DATA;
    m_CAUSALE_MOVIMENTO_IMPIANTO_ID = ReadKey(rs, rs.m_CAUSALE_MOVIMENTO_IMPIANTO_ID);
    m_SOGGETTO_COMMERCIALE = rs.m_SOGG_COMMERCIALE;
    m_STATO_MOVIMENTO_ID = ReadKey(rs, rs.m_STATO_MOVIMENTO_ID);
    m_STATO_MOVIMENTO_DESCRIZIONE = rs.m_STATO_MOVIMENTO_DESCRIZIONE;
    m_SOCIETA_ID = ReadKey(rs, rs.m_SOCIETA_ID);
    m_DOCUMENTO_ID = ReadKey(rs, rs.m_DOCUMENTO_ID);
    advertising::ReadReference(rs, rs.m_SOGG_PRENOTANTE_ID, rs.m_SOGG_PRENOTANTE_RAGIONE_SOCIALE,
                               m_SOGGETTO_PRENOTANTE_ID, m_SOGGETTO_PRENOTANTE_RAGIONE_SOCIALE);
    advertising::ReadReference(rs, rs.m_SOGG_FATTURA_ID, rs.m_SOGG_FATTURA_RAGIONE_SOCIALE,
                               m_SOGGETTO_FATTURA_ID, m_SOGGETTO_FATTURA_RAGIONE_SOCIALE);
}

// The names of the parties and the state's description are left out: they are read for display,
// and only their keys are stored.
void CDomainMovimentoImpianto::ToRecordset(CMovimentoImpiantoSet& rs) const {
    rs.m_ID = m_ID;
    rs.m_NUMERO = m_NUMERO;
    rs.m_DATA = m_DATA;
    rs.m_SOGGETTO_COMMERCIALE = m_SOGGETTO_COMMERCIALE;
    WriteKey(rs, rs.m_ID_CAUSALE_MOVIMENTO_IMPIANTO, m_CAUSALE_MOVIMENTO_IMPIANTO_ID);
    WriteKey(rs, rs.m_ID_STATO_MOVIMENTO, m_STATO_MOVIMENTO_ID);
    WriteKey(rs, rs.m_ID_SOCIETA, m_SOCIETA_ID);
    WriteKey(rs, rs.m_ID_SOGGETTO_PRENOTANTE, m_SOGGETTO_PRENOTANTE_ID);
    WriteKey(rs, rs.m_ID_SOGGETTO_FATTURA, m_SOGGETTO_FATTURA_ID);
    // Only the invoicing links a document: a header read before it did must not unlink it.
    if (m_DOCUMENTO_ID > 0)
        rs.m_ID_DOCUMENTO = m_DOCUMENTO_ID;
}

bool CDomainMovimentoImpianto::DB_Load() {
    return m_ID > 0 &&
           advertising::LoadRow<CMovimentoImpiantoCompletoSet>(*this, QStringLiteral("Id = %1").arg(m_ID));
}

bool CDomainMovimentoImpianto::DB_Update(EDB_Operation operation) {
    if (operation != DB_OP_ADDNEW && operation != DB_OP_EDIT && operation != DB_OP_DELETE)
        return false;
    CMovimentoImpiantoSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("ID = %1").arg(m_ID);
    rs.Open();
    if (operation == DB_OP_ADDNEW) {
        // The key has to be in m_ID before ToRecordset copies it into the row. The filter above
        // was built with the previous ID, and an add does not look at what it found.
        m_ID = advertising::NextKey(GetDatabase(), QStringLiteral("GET_ID_MOVIMENTO_IMPIANTO"));
        rs.AddNew();
    } else if (operation == DB_OP_DELETE) {
        if (rs.IsEOF())
            return false;
        rs.Delete();
        return true;
    } else {
        if (rs.IsEOF())
            throw CDBException(-1, QStringLiteral("Il movimento impianti %1 non esiste più.").arg(m_ID));
        rs.Edit();
    }
    // The fields are set after AddNew or Edit because a recordset takes as changes what is
    // assigned from that call on.
    ToRecordset(rs);
    rs.Update(); // FALSE only when there was nothing to write
    return true;
}
