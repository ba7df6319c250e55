#pragma once
// Gives an in-store EAN-13 code to every article (module 4) or garment (module 19) that has
// none, and copies it into the document lines of that article or garment. One transaction
// when the process is the controller; inside the caller's otherwise.
#include "dblib/CProcessClass.h"

class CProcessGeneraCodiciEAN : public CProcessClass {
public:
    CProcessGeneraCodiciEAN(QWidget* owner, CDatabase* database);
    CProcessGeneraCodiciEAN(const CProcessGeneraCodiciEAN& other) = default;
    CProcessGeneraCodiciEAN& operator=(const CProcessGeneraCodiciEAN& other) = default;

    void SetModulo(long modulo) { m_lModulo = modulo; }
    long GetModulo() const { return m_lModulo; }

    // True when every article or garment without a code received one; false for a module
    // other than 4 and 19 (nothing touched), when the numbers ran out or the database failed
    // (the run rolled back when the process controls the transaction).
    bool Run() override;

protected:
    bool GeneraCodiciEANMagazzino();
    bool GeneraCodiciEANMagazzinoModa();

private:
    class CStatements;
    long m_lModulo = -1;
};
