#pragma once
// The site (depot) field of the report-parameter dialogs: the sites of a company with
// " *** Tutti *** ", and "..." opening the company's site list.
#include "warehouse/reports/CParserCampoCombo.h"

class CParserCampoSede : public CParserCampoCombo {
    Q_OBJECT
public:
    CParserCampoSede(QWidget* parent, CDatabase* database);
    ~CParserCampoSede() override;

protected:
    void FiltraSocieta(long idSocieta) override;
    std::optional<long> ScegliInLista(long idSocieta) override;
};
