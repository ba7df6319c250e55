#pragma once
// The filter of the fashion order reports (parser "parserordinemoda"): the order filter with
// the line (bit 9) and the season (bit 10), chosen in their lists.
#include "warehouse/reports/CDlgParserOrdine.h"

class CDlgParserOrdineModa : public CDlgParserOrdine {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgParserOrdineModa)
public:
    explicit CDlgParserOrdineModa(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgParserOrdineModa() override;

    bool OnEventLoad() override;
    bool OnEventOK() override;

    CParserCampoScelta* m_linea;
    CParserCampoScelta* m_stagione;
};
