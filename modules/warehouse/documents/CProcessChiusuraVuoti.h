#pragma once
// The containers' part of the year-end close: the company's and its customers' container
// balances carried into the new year (CHIUSURA_VUOTI_ANNUALE), when the carry-over is on.
#include "dblib/CProcessClass.h"

class CProcessChiusuraVuoti : public CProcessClass {
public:
    CProcessChiusuraVuoti(QWidget* owner, CDatabase* database);
    CProcessChiusuraVuoti(const CProcessChiusuraVuoti& other) = default;
    CProcessChiusuraVuoti& operator=(const CProcessChiusuraVuoti& other) = default;
    ~CProcessChiusuraVuoti() override;

    bool Run() override;

    void SetIdSocieta(long value) { m_lIdSocieta = value; }
    void SetIdSedeSocieta(long value) { m_lIdSedeSocieta = value; }
    void SetAnnoChiusura(int value) { m_nAnnoChiusura = value; }
    void SetRiportaGiacenze(bool value) { m_bRiportaGiacenze = value; }
    bool GetRiportaGiacenze() const { return m_bRiportaGiacenze; }
    bool GetEnableRiportaGiacenze() const { return m_bEnableRiportaGiacenze; }

private:
    long m_lIdSocieta = -1;
    long m_lIdSedeSocieta = -1;
    int m_nAnnoChiusura = -1;
    bool m_bRiportaGiacenze = true;
    bool m_bEnableRiportaGiacenze = true;
};
