#pragma once
// The filter of the batch reports (parser "parserlotto"): the stock filter with the batches'
// creation days, bit 7 the first and bit 8 the last ("data_lotto_dal", "data_lotto_al"); the
// range covers both whole days.
#include "warehouse/reports/CDlgParserMagazzino1.h"

class CDlgParserLotto : public CDlgParserMagazzino1 {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgParserLotto)
public:
    explicit CDlgParserLotto(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgParserLotto() override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventOK() override;

    CDateTimeCtrlVuoto* m_lottoDal;
    CDateTimeCtrlVuoto* m_lottoAl;
};
