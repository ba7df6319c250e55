#pragma once
// Finds the article behind a code typed or scanned into a cart or a counter screen. The caller
// fills the keys, runs the process and reads the article it found; the base finds nothing.
#include "dblib/CProcessClass.h"
#include <QString>

class CDomainArticolo;

class CProcessRicercaArticolo : public CProcessClass {
public:
    CProcessRicercaArticolo(QWidget* parent, CDatabase* database);
    ~CProcessRicercaArticolo() override;
    bool Run() override { return false; }

    // The article found, owned by the process; null in the base.
    CDomainArticolo* m_pArticolo = nullptr;
    QString m_strIdArticolo;
    QString m_strCodiceEAN;
};
