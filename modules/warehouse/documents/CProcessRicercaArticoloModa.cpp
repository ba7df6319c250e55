/*
 * Looks for a garment by EAN code and, failing that, by article, size scale, size and colour
 * together. Each attempt uses its own local object, and a hit is copied into the garment owned by
 * the process, which m_pArticolo points to from construction on.
 */
#include "warehouse/documents/CProcessRicercaArticoloModa.h"

#include "platform/CDBException.h"
#include "data/warehouse/CDomainCapoModa.h"

CProcessRicercaArticoloModa::CProcessRicercaArticoloModa(QWidget* parent, CDatabase* database)
    : CProcessRicercaArticolo(parent, database), m_capo(std::make_unique<CDomainCapoModa>(database)) {
    m_pArticolo = m_capo.get();
}

CProcessRicercaArticoloModa::~CProcessRicercaArticoloModa() = default;

bool CProcessRicercaArticoloModa::Run() {
    try {
        auto trovato = [this](CDomainCapoModa& capo) {
            *m_capo = capo;
            // Runs after the copy, so the alternative units are loaded into the garment the caller
            // reads.
            m_capo->DB_Load_UmAlternative();
            return true;
        };
        if (!m_strCodiceEAN.isEmpty()) {
            CDomainCapoModa capo(GetDatabase());
            capo.Set_CODICE_EAN(m_strCodiceEAN);
            if (capo.DB_Load())
                return trovato(capo);
        }
        // Also reached after an EAN that matched nothing: the second attempt then takes place only
        // if the caller filled these keys as well.
        if (m_strIdArticolo.isEmpty() || m_strIdScalaTaglia.isEmpty() || m_strIdTaglia.isEmpty() ||
            m_strIdColore.isEmpty())
            return false;
        CDomainCapoModa capo(GetDatabase());
        capo.Set_ID(m_strIdArticolo);
        capo.Set_CAPO_ID_SCALA_TAGLIA(m_strIdScalaTaglia);
        capo.Set_CAPO_ID_TAGLIA(m_strIdTaglia);
        capo.Set_CAPO_ID_COLORE(m_strIdColore);
        if (capo.DB_Load())
            return trovato(capo);
    } catch (const CDBException& e) {
        ReportError(e);
    }
    return false;
}
