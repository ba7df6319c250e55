#pragma once
// The fuel station's part of the year-end close, on one connection and, when it is not the
// transaction controller, inside the caller's transaction: up to five steps, each behind its
// option, in this order: the booked tank stock of the year closed made again, the carry of an
// earlier close of that year removed, each tank's closing stock carried into the next year
// (replacing what was carried), each dispenser's start reading set to its current one, the
// booked tank stock of the year opened made again. The first failing step is told to the user
// and ends the close: later steps do not run.
#include "dblib/CProcessClass.h"

class CProcessChiusuraDistributore : public CProcessClass {
public:
    CProcessChiusuraDistributore(QWidget* owner, CDatabase* database);
    CProcessChiusuraDistributore(const CProcessChiusuraDistributore& other) = default;
    CProcessChiusuraDistributore& operator=(const CProcessChiusuraDistributore& other) = default;
    ~CProcessChiusuraDistributore() override;

    bool Run() override;

    void SetRiapriAnnoGiaChiuso(int value) { m_nRiapriAnnoGiaChiuso = value; }
    int GetRiapriAnnoGiaChiuso() const { return m_nRiapriAnnoGiaChiuso; }
    void SetRigeneraGiacenzeAnnoDaAprire(int value) { m_nRigeneraGiacenzeAnnoDaAprire = value; }
    int GetRigeneraGiacenzeAnnoDaAprire() const { return m_nRigeneraGiacenzeAnnoDaAprire; }
    void SetRigeneraGiacenzeAnnoDaChiudere(int value) { m_nRigeneraGiacenzeAnnoDaChiudere = value; }
    int GetRigeneraGiacenzeAnnoDaChiudere() const { return m_nRigeneraGiacenzeAnnoDaChiudere; }
    void SetIdSocieta(long value) { m_lIdSocieta = value; }
    void SetIdSedeSocieta(long value) { m_lIdSedeSocieta = value; }
    void SetAnnoChiusura(int value) { m_nAnnoChiusura = value; }
    void SetAggiornaLetturaErogatori(int value) { m_nAggiornaLetturaErogatori = value; }
    int GetAggiornaLetturaErogatori() const { return m_nAggiornaLetturaErogatori; }
    void SetRiportaGiacenzeCisterne(int value) { m_nRiportaGiacenzeCisterne = value; }
    int GetRiportaGiacenzeCisterne() const { return m_nRiportaGiacenzeCisterne; }
    int GetEnableAggiornaLetturaErogatori() const { return m_nEnableAggiornaLetturaErogatori; }
    int GetEnableRiportaGiacenzeCisterne() const { return m_nEnableRiportaGiacenzeCisterne; }

private:
    int m_nRiapriAnnoGiaChiuso = 0;
    int m_nRigeneraGiacenzeAnnoDaAprire = 0;
    int m_nRigeneraGiacenzeAnnoDaChiudere = 0;
    long m_lIdSocieta = -1;
    long m_lIdSedeSocieta = -1;
    int m_nAnnoChiusura = -1;
    int m_nAggiornaLetturaErogatori = 1;
    int m_nRiportaGiacenzeCisterne = 1;
    int m_nEnableAggiornaLetturaErogatori = 1;
    int m_nEnableRiportaGiacenzeCisterne = 1;
};
