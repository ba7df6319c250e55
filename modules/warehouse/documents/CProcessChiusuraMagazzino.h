#pragma once
// The warehouse part of the year-end close of a company, in a fixed order, each step by its
// flag: the closing year's stock regenerated, the closed year reopened, the stock carried
// into the new year, the numbering reset, the new year's stock regenerated. The fashion
// module chooses the fashion stock procedures. A failed step is told and ends the run (false);
// the shell, which runs it inside its own transaction, then keeps nothing of the close.
#include "dblib/CProcessClass.h"
#include <QList>

class CProcessChiusuraMagazzino : public CProcessClass {
public:
    CProcessChiusuraMagazzino(QWidget* owner, CDatabase* database);
    CProcessChiusuraMagazzino(const CProcessChiusuraMagazzino& other) = default;
    CProcessChiusuraMagazzino& operator=(const CProcessChiusuraMagazzino& other) = default;
    ~CProcessChiusuraMagazzino() override;

    bool Run() override;

    // The four flags the modules decide, and the fashion variants, for these modules (the
    // constructor uses the modules the application runs).
    void ImpostaModuli(const QList<int>& moduli);

    // The year found closed already: the numbering reset is switched off (on when not).
    void SetAnnoGiaChiuso(bool value) {
        m_bAnnoGiaChiuso = value;
        m_bReimpostaProgressivi = !value;
    }
    void SetRiapriAnnoGiaChiuso(bool value) { m_bRiapriAnnoGiaChiuso = value; }
    bool GetRiapriAnnoGiaChiuso() const { return m_bRiapriAnnoGiaChiuso; }
    void SetRigeneraGiacenzeAnnoDaAprire(bool value) { m_bRigeneraGiacenzeAnnoDaAprire = value; }
    bool GetRigeneraGiacenzeAnnoDaAprire() const { return m_bRigeneraGiacenzeAnnoDaAprire; }
    void SetRigeneraGiacenzeAnnoDaChiudere(bool value) { m_bRigeneraGiacenzeAnnoDaChiudere = value; }
    bool GetRigeneraGiacenzeAnnoDaChiudere() const { return m_bRigeneraGiacenzeAnnoDaChiudere; }
    void SetIdSocieta(long value) { m_lIdSocieta = value; }
    void SetIdSedeSocieta(long value) { m_lIdSedeSocieta = value; }
    void SetAnnoChiusura(int value) { m_nAnnoChiusura = value; }
    void SetReimpostaProgressivi(bool value) { m_bReimpostaProgressivi = value; }
    bool GetReimpostaProgressivi() const { return m_bReimpostaProgressivi; }
    void SetRiportaGiacenze(bool value) { m_bRiportaGiacenze = value; }
    bool GetRiportaGiacenze() const { return m_bRiportaGiacenze; }
    bool GetEnableReimpostaProgressivi() const { return m_bEnableReimpostaProgressivi; }
    bool GetEnableRiportaGiacenze() const { return m_bEnableRiportaGiacenze; }
    bool IsModa() const { return m_bModa; }

private:
    bool m_bAnnoGiaChiuso = false;
    bool m_bRiapriAnnoGiaChiuso = false;
    bool m_bRigeneraGiacenzeAnnoDaAprire = false;
    bool m_bRigeneraGiacenzeAnnoDaChiudere = false;
    long m_lIdSocieta = -1;
    long m_lIdSedeSocieta = -1;
    int m_nAnnoChiusura = -1;
    bool m_bReimpostaProgressivi = false;
    bool m_bRiportaGiacenze = false;
    bool m_bEnableReimpostaProgressivi = false;
    bool m_bEnableRiportaGiacenze = false;
    bool m_bModa = false;
};
