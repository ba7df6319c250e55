#pragma once
// The warehouse article of an EAN code (the article's own or one of its alternative codes),
// else of an article code. A failed look-up leaves the article found before.
#include "warehouse/documents/CProcessRicercaArticolo.h"
#include <memory>

class CDomainArticoloMagazzino;

class CProcessRicercaArticoloMagazzino : public CProcessRicercaArticolo {
public:
    CProcessRicercaArticoloMagazzino(QWidget* parent, CDatabase* database);
    ~CProcessRicercaArticoloMagazzino() override;
    // False when nothing is found; a database error is reported and gives false.
    bool Run() override;

private:
    std::unique_ptr<CDomainArticoloMagazzino> m_articolo;
};
