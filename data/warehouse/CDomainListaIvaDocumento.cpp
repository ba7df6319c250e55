/*
 * Builds a document's VAT rows from two sources kept by code: amounts added as given (m_fissi) and
 * those worked by m_calcolo. Each successful addition first obtains the row through Riga, then
 * records the amount in its source, then has Aggiorna write the row's totals again from both.
 * Codes that Riga cannot load collect in m_rifiutati and block storing until RemoveAll. DB_Update
 * needs the document key set beforehand and stamps it on the rows as it writes them.
 */
#include "data/warehouse/CDomainListaIvaDocumento.h"
#include "dblib/CAllOrNothingWrite.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "data/core/CConfigReader.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include "data/warehouse/DomainRounding.h"
#include "warehouse/CIvaDocumentoSet.h"

CDomainListaIvaDocumento::CDomainListaIvaDocumento(CDatabase* database)
    : CDomainClass(database), m_calcolo(CConfigReader::GetParamAsInt(database, kPrecisionePrezzi),
                                        CConfigReader::GetParamAsInt(database, kPrecisioneTotali)) {}

CDomainListaIvaDocumento::~CDomainListaIvaDocumento() = default;

// The pointer leads into the map and stays valid while other codes are added, until RemoveAll or
// an assignment to the list. A refused code gets no row, so its next use queries the table again.
CDomainIvaDocumento* CDomainListaIvaDocumento::Riga(const QString& code) {
    auto it = m_righe.find(code);
    if (it == m_righe.end()) {
        // A new row (its precisions and its rate read once, here).
        CDomainIvaDocumento row(GetDatabase());
        row.Set_ID_IVA(code);
        // False covers a database failure as well as a missing code, so both end among the
        // refused.
        if (!row.DB_Load_IVA()) {
            if (!m_rifiutati.contains(code))
                m_rifiutati << code;
            return nullptr;
        }
        it = m_righe.emplace(code, row).first;
    }
    return &it->second;
}

// The totals are set from the sources, not increased, so repeating the call changes nothing and
// row rounding does not build up. With 100.00 and 22.00 added as given and 50.00 and 11.00 from
// the calculation, the row shows 150.00 and 33.00.
void CDomainListaIvaDocumento::Aggiorna(const QString& code) {
    const auto row = m_righe.find(code);
    if (row == m_righe.end())
        return;
    const CalcoloIvaDocumento::Importi importi = m_calcolo.GetImporti(code);
    Decimal imponibile = importi.imponibile;
    Decimal iva = importi.iva;
    if (const auto fisso = m_fissi.find(code); fisso != m_fissi.end()) {
        imponibile += fisso->second.first;
        iva += fisso->second.second;
    }
    row->second.Set_TOTALE_IMPONIBILE(imponibile);
    row->second.Set_TOTALE_IVA(iva);
}

bool CDomainListaIvaDocumento::Add(const QString& code, const Decimal& imponibile, const Decimal& iva) {
    // Tested before anything is recorded, so a refused code leaves no amount behind in either
    // source.
    if (!Riga(code))
        return false;
    // A pair already there is kept and only a new code starts from 0, so repeated calls add up,
    // unrounded at this point.
    auto& fisso = m_fissi.try_emplace(code, Decimal(0), Decimal(0)).first->second;
    fisso.first += imponibile;
    fisso.second += iva;
    Aggiorna(code);
    return true;
}

bool CDomainListaIvaDocumento::AddImponibile(const QString& code, const Decimal& aliquota,
                                             const Decimal& imponibile) {
    if (!Riga(code))
        return false;
    // The caller's rate goes to the calculation, while the row keeps the rate read from table IVA.
    m_calcolo.AddImponibile(code, aliquota, imponibile);
    Aggiorna(code);
    return true;
}

bool CDomainListaIvaDocumento::AddVoce(const CDomainVoceDocumento& voce) {
    return AddVoce(voce, voce.Get_SCONTO_EXTRA());
}

bool CDomainListaIvaDocumento::AddVoce(const CDomainVoceDocumento& voce, const Decimal& scontoExtra) {
    // Returns before Riga, so the VAT code of a reference line is neither looked up nor refused.
    if (voce.Get_TIPO() == QLatin1String("R"))
        return true;
    if (!Riga(voce.Get_ID_IVA()))
        return false;
    m_calcolo.AddVoce(voce, scontoExtra);
    Aggiorna(voce.Get_ID_IVA());
    return true;
}

bool CDomainListaIvaDocumento::Lookup(const QString& code, CDomainIvaDocumento& row) const {
    const auto it = m_righe.find(code);
    if (it == m_righe.end())
        return false;
    row = it->second;
    return true;
}

void CDomainListaIvaDocumento::RemoveAll() {
    m_righe.clear();
    m_fissi.clear();
    // Rebuilt with the precisions it already has, so emptying the summary does not read the
    // settings again. The document key is kept too.
    m_calcolo = CalcoloIvaDocumento(m_calcolo.GetPrecisione(), m_calcolo.GetPrecisioneTotali());
    m_rifiutati.clear();
}

bool CDomainListaIvaDocumento::DB_Update(EDB_Operation operation) {
    // The key starts at -1, so the document needs its own key before its summary can be stored.
    if (m_ID_DOCUMENTO < 1)
        return false;
    // Placed before the refused codes are examined, so they never stop a deletion.
    if (operation == DB_OP_DELETE)
        return true;
    if (!m_rifiutati.isEmpty()) {
        QStringList quoted;
        for (const QString& code : m_rifiutati)
            quoted << QStringLiteral("\"%1\"").arg(code);
        const QString text = quoted.size() == 1
                                 ? QStringLiteral("il codice IVA %1 non esiste nella tabella IVA.")
                                 : QStringLiteral("i codici IVA %1 non esistono nella tabella IVA.");
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl riepilogo IVA non può essere salvato: ") +
                          text.arg(quoted.join(QStringLiteral(", "))),
                      MB_ICONEXCLAMATION);
        return false;
    }
    try {
        // The document's VAT rows are rewritten all or none.
        return CAllOrNothingWrite::Run(GetDatabase(), [&] {
            // Deleting inside the same all-or-none write means a failed insertion also brings the
            // old rows back.
            if (operation == DB_OP_EDIT)
                GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM IVA_DOCUMENTO WHERE ID_DOCUMENTO = ?"),
                                          {qlonglong(m_ID_DOCUMENTO)});
            // After an edit this leaves the document with no VAT rows, since the old ones have
            // just been deleted.
            if (m_righe.empty())
                return true;
            CIvaDocumentoSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("ID_DOCUMENTO = ?");
            rs.setFilterParams({qlonglong(m_ID_DOCUMENTO)});
            rs.Open();
            for (auto& [code, row] : m_righe) {
                // Riga creates rows without a document key, so each takes it here, before
                // ToRecordset copies it.
                row.Set_ID_DOCUMENTO(m_ID_DOCUMENTO);
                rs.AddNew();
                row.ToRecordset(rs);
                rs.Update();
            }
            rs.Close();
            return true;
        });
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
}
