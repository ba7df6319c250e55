/*
 * Adapts two closing processes, one for the warehouse and one for the containers, to the interface
 * the year-end close works with. Each area keeps a prepared process that answers which options are
 * set and which are enabled. Run leaves that process as it is and executes a copy loaded with the
 * connection, company, branch, year and options of the call. Registra hands the registry one
 * factory for each area.
 */
#include "warehouse/documents/CChiusuraAreaMagazzino.h"

namespace warehouse_closing_area {

// A run's own copy of the prepared process: the connection, inside the caller's transaction,
// and the company, branch and year chosen.
template <class Process>
Process PerEsecuzione(const Process& preparato, CDatabase* database,
                      const IDorvoChiusuraArea::SParametri& parametri) {
    // The values of one run go into the copy, so the area's own process goes on answering
    // GetOpzione and GetEnableOpzione unchanged.
    Process process(preparato);
    process.SetDatabase(database);
    process.SetTransController(false);
    process.SetIdSocieta(parametri.idSocieta);
    process.SetIdSedeSocieta(parametri.idSede);
    process.SetAnnoChiusura(parametri.annoChiusura);
    return process;
}

} // namespace warehouse_closing_area

CChiusuraAreaMagazzino::CChiusuraAreaMagazzino(QWidget* owner, CDatabase* database)
    : m_process(owner, database) {
    m_process.SetTransController(false);
}

void CChiusuraAreaMagazzino::Prepara(long idSocieta, bool annoGiaChiuso) {
    // The closed-year flag reaches a run only from here, through the copy: PerEsecuzione sets the
    // company again but not this flag.
    m_process.SetIdSocieta(idSocieta);
    m_process.SetAnnoGiaChiuso(annoGiaChiuso);
}

bool CChiusuraAreaMagazzino::GetOpzione(EOpzione opzione) const {
    switch (opzione) {
    case eRiportaGiacenze:
        return m_process.GetRiportaGiacenze();
    case eReimpostaProgressivi:
        return m_process.GetReimpostaProgressivi();
    case eRigeneraGiacenzeAnnoDaChiudere:
        return m_process.GetRigeneraGiacenzeAnnoDaChiudere();
    case eRiapriAnnoGiaChiuso:
        return m_process.GetRiapriAnnoGiaChiuso();
    case eRigeneraGiacenzeAnnoDaAprire:
        return m_process.GetRigeneraGiacenzeAnnoDaAprire();
    // Options of other areas, such as the containers' one, read as not set.
    default:
        return false;
    }
}

// The stock steps are offered where the stock is carried.
bool CChiusuraAreaMagazzino::GetEnableOpzione(EOpzione opzione) const {
    switch (opzione) {
    case eRiportaGiacenze:
    case eRigeneraGiacenzeAnnoDaChiudere:
    case eRiapriAnnoGiaChiuso:
    case eRigeneraGiacenzeAnnoDaAprire:
        return m_process.GetEnableRiportaGiacenze();
    case eReimpostaProgressivi:
        return m_process.GetEnableReimpostaProgressivi();
    default:
        return false;
    }
}

bool CChiusuraAreaMagazzino::Run(CDatabase* database, const SParametri& parametri) {
    CProcessChiusuraMagazzino process = warehouse_closing_area::PerEsecuzione(m_process, database, parametri);
    // All five options come from the parameters and replace whatever the prepared process held.
    process.SetRiportaGiacenze(parametri.Opzione(eRiportaGiacenze));
    process.SetReimpostaProgressivi(parametri.Opzione(eReimpostaProgressivi));
    process.SetRigeneraGiacenzeAnnoDaChiudere(parametri.Opzione(eRigeneraGiacenzeAnnoDaChiudere));
    process.SetRiapriAnnoGiaChiuso(parametri.Opzione(eRiapriAnnoGiaChiuso));
    process.SetRigeneraGiacenzeAnnoDaAprire(parametri.Opzione(eRigeneraGiacenzeAnnoDaAprire));
    return process.Run();
}

void CChiusuraAreaMagazzino::Registra() {
    // The factories capture nothing and build a new area at each call; the unique_ptr hands its
    // ownership to the caller.
    CDorvoChiusuraAreaRegistry::Register(eMagazzino, [](QWidget* owner, CDatabase* database) {
        return std::make_unique<CChiusuraAreaMagazzino>(owner, database);
    });
    CDorvoChiusuraAreaRegistry::Register(eVuoti, [](QWidget* owner, CDatabase* database) {
        return std::make_unique<CChiusuraAreaVuoti>(owner, database);
    });
}

CChiusuraAreaVuoti::CChiusuraAreaVuoti(QWidget* owner, CDatabase* database) : m_process(owner, database) {
    m_process.SetTransController(false);
}

bool CChiusuraAreaVuoti::GetOpzione(EOpzione opzione) const {
    // Any other option gives false without asking the process.
    return opzione == eRiportaGiacenzeVuoti && m_process.GetRiportaGiacenze();
}

bool CChiusuraAreaVuoti::GetEnableOpzione(EOpzione opzione) const {
    return opzione == eRiportaGiacenzeVuoti && m_process.GetEnableRiportaGiacenze();
}

bool CChiusuraAreaVuoti::Run(CDatabase* database, const SParametri& parametri) {
    // This class does not override Prepara, so the company reaches the process here, from the
    // parameters.
    CProcessChiusuraVuoti process = warehouse_closing_area::PerEsecuzione(m_process, database, parametri);
    process.SetRiportaGiacenze(parametri.Opzione(eRiportaGiacenzeVuoti));
    return process.Run();
}
