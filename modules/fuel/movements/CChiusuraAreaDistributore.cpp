/*
 * Adapts the fuel station's closing process to the interface through which the shell runs a
 * year-end close. The member m_process answers which options are proposed and enabled, while a run
 * works on a copy of it filled from the shell's parameters. The shell gets at the class through a
 * factory registered under eDistributore.
 */
#include "fuel/movements/CChiusuraAreaDistributore.h"

CChiusuraAreaDistributore::CChiusuraAreaDistributore(QWidget* owner, CDatabase* database)
    : m_process(owner, database) {
    m_process.SetTransController(false);
}

bool CChiusuraAreaDistributore::GetOpzione(EOpzione opzione) const {
    switch (opzione) {
    case eAggiornaLetturaErogatori:
        return m_process.GetAggiornaLetturaErogatori() != 0;
    case eRiportaGiacenzeCisterne:
        return m_process.GetRiportaGiacenzeCisterne() != 0;
    // Options this area does not propose read as off and disabled; Run still passes on three more
    // that come with the parameters.
    default:
        return false;
    }
}

bool CChiusuraAreaDistributore::GetEnableOpzione(EOpzione opzione) const {
    switch (opzione) {
    case eAggiornaLetturaErogatori:
        return m_process.GetEnableAggiornaLetturaErogatori() != 0;
    case eRiportaGiacenzeCisterne:
        return m_process.GetEnableRiportaGiacenzeCisterne() != 0;
    default:
        return false;
    }
}

bool CChiusuraAreaDistributore::Run(CDatabase* database, const SParametri& parametri) {
    // Working on a copy keeps the database and the choices of one run out of m_process, so the
    // proposed options stay as they were.
    CProcessChiusuraDistributore process(m_process);
    process.SetDatabase(database);
    // The transaction belongs to the shell, so the process must not control one of its own.
    process.SetTransController(false);
    process.SetIdSocieta(parametri.idSocieta);
    process.SetIdSedeSocieta(parametri.idSede);
    process.SetAnnoChiusura(parametri.annoChiusura);
    process.SetAggiornaLetturaErogatori(parametri.Opzione(eAggiornaLetturaErogatori));
    process.SetRiportaGiacenzeCisterne(parametri.Opzione(eRiportaGiacenzeCisterne));
    process.SetRigeneraGiacenzeAnnoDaChiudere(parametri.Opzione(eRigeneraGiacenzeAnnoDaChiudere));
    process.SetRiapriAnnoGiaChiuso(parametri.Opzione(eRiapriAnnoGiaChiuso));
    process.SetRigeneraGiacenzeAnnoDaAprire(parametri.Opzione(eRigeneraGiacenzeAnnoDaAprire));
    return process.Run();
}

void CChiusuraAreaDistributore::Registra() {
    CDorvoChiusuraAreaRegistry::Register(eDistributore, [](QWidget* owner, CDatabase* database) {
        return std::make_unique<CChiusuraAreaDistributore>(owner, database);
    });
}

void CChiusuraAreaDistributore::Rimuovi() {
    // An empty factory registered under the same key takes the place of the one set by Registra.
    CDorvoChiusuraAreaRegistry::Register(eDistributore, {});
}
