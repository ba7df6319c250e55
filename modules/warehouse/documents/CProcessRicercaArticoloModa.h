#pragma once
// The garment of an EAN code, else of an article code with size scale, size and colour (all
// four needed, or nothing is asked of the database). A failed look-up leaves the garment
// found before.
#include "warehouse/documents/CProcessRicercaArticolo.h"
#include <memory>

class CDomainCapoModa;

class CProcessRicercaArticoloModa : public CProcessRicercaArticolo {
public:
    CProcessRicercaArticoloModa(QWidget* parent, CDatabase* database);
    ~CProcessRicercaArticoloModa() override;
    bool Run() override;

    QString m_strIdScalaTaglia;
    QString m_strIdTaglia;
    QString m_strIdColore;

private:
    std::unique_ptr<CDomainCapoModa> m_capo;
};
