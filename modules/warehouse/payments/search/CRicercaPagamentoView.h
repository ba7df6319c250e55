#pragma once
// What the payment searches (schedules, due dates, payments, cash journal) share: the
// framework's search over one company's records with a subject filter and totals
// (CDorvoSearchTotalsView), the subject chosen among the partners.
#include "framework/search/CDorvoSearchTotalsView.h"

class CRicercaPagamentoView : public CDorvoSearchTotalsView {
    Q_OBJECT
    DECLARE_DYNAMIC(CRicercaPagamentoView)
public:
    // The partner chosen in the partners' selection fills the subject filter.
    void OnSelezionaSoggetto() override;

protected:
    using CDorvoSearchTotalsView::CDorvoSearchTotalsView;
};
