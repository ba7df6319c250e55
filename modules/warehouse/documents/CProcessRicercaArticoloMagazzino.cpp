/*
 * Looks for a warehouse article by EAN code and, when that finds nothing, by article code. Each
 * attempt loads a separate local object, and only a hit is copied into the member that callers
 * read through m_pArticolo.
 */
#include "warehouse/documents/CProcessRicercaArticoloMagazzino.h"

#include "platform/CDBException.h"
#include "data/warehouse/CDomainArticoloMagazzino.h"

CProcessRicercaArticoloMagazzino::CProcessRicercaArticoloMagazzino(QWidget* parent, CDatabase* database)
    : CProcessRicercaArticolo(parent, database),
      m_articolo(std::make_unique<CDomainArticoloMagazzino>(database)) {
    // Set once: later hits are assigned into this same object, so the pointer stays valid as long
    // as the process lives.
    m_pArticolo = m_articolo.get();
}

CProcessRicercaArticoloMagazzino::~CProcessRicercaArticoloMagazzino() = default;

bool CProcessRicercaArticoloMagazzino::Run() {
    try {
        auto trovato = [this](CDomainArticoloMagazzino& articolo) {
            *m_articolo = articolo;
            m_articolo->DB_Load_UmAlternative();
            return true;
        };
        if (!m_strCodiceEAN.isEmpty()) {
            CDomainArticoloMagazzino articolo(GetDatabase());
            articolo.Set_CODICE_EAN(m_strCodiceEAN);
            if (articolo.DB_Load())
                return trovato(articolo);
        }
        if (m_strIdArticolo.isEmpty())
            return false;
        // A fresh object, so the EAN of a missed first attempt is not carried into this one.
        CDomainArticoloMagazzino articolo(GetDatabase());
        articolo.Set_ID(m_strIdArticolo);
        if (articolo.DB_Load())
            return trovato(articolo);
    } catch (const CDBException& e) {
        ReportError(e);
    }
    return false;
}
