#include "data/warehouse/CDomainListaIvaDocumento.h"
#include "dblib/CAllOrNothingWrite.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include "warehouse/CIvaDocumentoSet.h"

CDomainListaIvaDocumento::CDomainListaIvaDocumento(CDatabase* database) : CDomainClass(database) {}

CDomainListaIvaDocumento::~CDomainListaIvaDocumento() = default;

bool CDomainListaIvaDocumento::Add(const QString& code, const Decimal& imponibile, const Decimal& iva) {
    auto it = m_righe.find(code);
    if (it == m_righe.end()) {
        // A new row (its precisions and its rate read once, here); a code already summed
        // is added into its row.
        CDomainIvaDocumento row(GetDatabase());
        row.Set_ID_IVA(code);
        if (!row.DB_Load_IVA()) {
            if (!m_rifiutati.contains(code))
                m_rifiutati << code;
            return false;
        }
        it = m_righe.emplace(code, row).first;
    }
    it->second.Add_TOTALE_IMPONIBILE(imponibile);
    it->second.Add_TOTALE_IVA(iva);
    return true;
}

bool CDomainListaIvaDocumento::AddVoce(const CDomainVoceDocumento& voce) {
    return AddVoce(voce, voce.Get_SCONTO_EXTRA());
}

bool CDomainListaIvaDocumento::AddVoce(const CDomainVoceDocumento& voce, const Decimal& scontoExtra) {
    if (voce.Get_TIPO() == QLatin1String("R"))
        return true;
    return Add(voce.Get_ID_IVA(), voce.Get_TOTALE_IMPONIBILE(scontoExtra), voce.Get_TOTALE_IVA(scontoExtra));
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
    m_rifiutati.clear();
}

bool CDomainListaIvaDocumento::DB_Update(EDB_Operation operation) {
    if (m_ID_DOCUMENTO < 1)
        return false;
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
            if (operation == DB_OP_EDIT)
                GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM IVA_DOCUMENTO WHERE ID_DOCUMENTO = ?"),
                                          {qlonglong(m_ID_DOCUMENTO)});
            if (m_righe.empty())
                return true;
            CIvaDocumentoSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("ID_DOCUMENTO = ?");
            rs.setFilterParams({qlonglong(m_ID_DOCUMENTO)});
            rs.Open();
            for (auto& [code, row] : m_righe) {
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
