#pragma once
// The voucher issue rules of the user's company (start, end, kind, threshold, first text),
// managed through CDlgEmissioneBuono; the shell's request 14/88 opens it.
#include "framework/lists/CDorvoListDialog.h"

class CDlgListaEmissioneBuono : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaEmissioneBuono)
public:
    enum { IDD = 8020 };

    explicit CDlgListaEmissioneBuono(QWidget* parent = nullptr, CDatabase* database = nullptr);

    CDorvoListCtrl& List() { return m_List; }

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;

private:
    // The row of the rule, read again; removed when the rule is no longer there.
    void Riga(int row, long id, bool insert);

    long m_idSocieta;
    int m_nPrecisioneTotali;
};
