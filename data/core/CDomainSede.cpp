/*
 * Reads one site with its descriptive names from a joined recordset and composes its address lines
 * from the loaded fields.
 */
#include "data/core/CDomainSede.h"
#include "core/CSedeCompletaSet.h"

CDomainSede::CDomainSede(CDatabase* database) : CDomainClass(database) {}

CDomainSede::~CDomainSede() = default;

bool CDomainSede::DB_Load() {
    CSedeCompletaSet rs(GetDatabase());
    // The ID is a long, so it goes into the filter text as plain digits without quoting.
    rs.m_strFilter = QStringLiteral("ID = %1").arg(m_ID);
    rs.Open();
    // Returns before any field is assigned, which is what keeps the object unchanged for an
    // unknown ID.
    if (rs.IsEOF())
        return false;
    FromRecordset(rs);
    return true;
}

void CDomainSede::FromRecordset(CSedeCompletaSet& rs) {
    m_ID = rs.m_ID;
    // A missing reference reads as "none", as the start value has it.
    m_AZIENDA_ID = rs.IsFieldNull(&rs.m_IDAZIENDA) ? -1 : rs.m_IDAZIENDA;
    m_TIPO_SEDE_ID = rs.IsFieldNull(&rs.m_IDTIPOSEDE) ? -1 : rs.m_IDTIPOSEDE;
    m_TIPO_SEDE_NOME = rs.m_NOMETIPOSEDE;
    m_AZIENDA_RAGIONE_SOCIALE = rs.m_RAGIONESOCIALE;
    m_RAGGIUNGIBILITA = rs.m_RAGGIUNGIBILITA;
    m_VIA = rs.m_VIA;
    m_ZONA_POSTALE_NOME = rs.m_NOMEZONAPOSTALE;
    m_CAP = rs.m_CAP;
    m_PROVINCIA_SIGLA = rs.m_SIGLAPROVINCIA;
    m_PROVINCIA_NOME = rs.m_NOMEPROVINCIA;
    m_REGIONE_NOME = rs.m_NOMEREGIONE;
    m_F_PRIMARIA = rs.m_F_PRIMARIA;
    m_F_SPEDIZIONE = rs.m_F_SPEDIZIONE;
    m_INFO = rs.m_INFO;
}

QString CDomainSede::GetIndirizzoRiga1() const {
    return m_VIA;
}

QString CDomainSede::GetIndirizzoRiga2() const {
    // Gives "00100 Roma RM"; with an empty CAP the line starts with a blank.
    return m_CAP + QLatin1Char(' ') + m_ZONA_POSTALE_NOME + QLatin1Char(' ') + m_PROVINCIA_SIGLA;
}
