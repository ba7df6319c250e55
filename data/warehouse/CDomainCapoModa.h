#pragma once
// One garment: a fashion article and one of its variants in one object, what a barcode
// scanned at the fashion counter resolves to. Its EAN is the variant's: setting it sets the
// article's too. Storing it stores the article's row.
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainVarianteCapo.h"

class CCapoCompletoSet;

class CDomainCapoModa : public CDomainArticolo, public CDomainVarianteCapo {
public:
    explicit CDomainCapoModa(CDatabase* database = nullptr);
    CDomainCapoModa(const CDomainCapoModa& other) = default;
    CDomainCapoModa& operator=(const CDomainCapoModa& other) = default;
    ~CDomainCapoModa() override;

    // By the barcode when it is given, else by article, size scale, size and colour (all
    // needed: otherwise "Dati insufficienti per caricare il capo", without a query). False
    // when there is no such garment; a database error is shown and gives false.
    bool DB_Load() override;
    void FromRecordset(const CCapoCompletoSet& rs);

    const QString& Get_CODICE_EAN() const override { return Get_CAPO_CODICE_EAN(); }
    void Set_CODICE_EAN(const QString& code) override;
};
