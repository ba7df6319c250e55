#pragma once
// Whether a year is opened for an own company: the count of APERTURA_ANNUALE for the company
// and the year, 0 when it has no row. An installation that runs none of the areas with a
// year close (warehouse, containers, fuel station and their variants) has every year opened.
#include "dblib/CProcessClass.h"

class CProcessVerificaAperturaAnnuale : public CProcessClass {
public:
    CProcessVerificaAperturaAnnuale(QWidget* owner, CDatabase* database);
    ~CProcessVerificaAperturaAnnuale() override;

    void SetIdSocieta(long idSocieta) { m_lIdSocieta = idSocieta; }
    void SetAnno(int anno) { m_nAnno = anno; }
    // False only when the database could not be read (the user has been told).
    bool Run() override;
    // After a true Run: above 0 when the year is opened for the company.
    int GetConteggio() const { return m_nConteggio; }

    // Whether the installation runs an area whose year is opened and closed.
    static bool AreeConChiusura();
    // The count read on the connection (0 when there is no row); throws CDBException.
    static int LeggiConteggio(CDatabase* database, long idSocieta, int anno);

private:
    int m_nConteggio = 1;
    long m_lIdSocieta = -1;
    int m_nAnno = 0;
};
