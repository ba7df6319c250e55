#pragma once
// Closes a year of an own company and opens the next: the close dialog, then in one
// transaction the company's row locked, the year's opening read again under the lock, the
// area closes the installation runs (warehouse, containers, fuel station) and the record of
// the opening (AGGIORNA_APERTURA_ANNUALE), then one commit. Any failure rolls everything back:
// a year is never left half closed or carried twice. A close already running for the company
// on another workstation is waited for, then told, and nothing is closed.
#include "dblib/CProcessClass.h"
#include <functional>

class CDlgChiusuraAnnuale;

class CProcessChiusuraAnnuale : public CProcessClass {
public:
    CProcessChiusuraAnnuale(QWidget* owner, CDatabase* database);
    ~CProcessChiusuraAnnuale() override;

    void SetAnnoChiusura(int anno) { m_nAnnoChiusura = anno; }
    void SetIdSocieta(long idSocieta) { m_lIdSocieta = idSocieta; }
    int GetAnnoChiusura() const { return m_nAnnoChiusura; }
    long GetIdSocieta() const { return m_lIdSocieta; }

    // True when the user confirmed and everything committed.
    bool Run() override;

    // Tests: what shows the dialog (default: DoModal) and a step between the area closes and
    // the commit.
    static void SetDialogRunner(std::function<int(CDlgChiusuraAnnuale&)> runner);
    static void SetBeforeCommit(std::function<void()> hook);

private:
    int m_nAnnoChiusura = 0;
    long m_lIdSocieta = -1;
};
