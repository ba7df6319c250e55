#pragma once
// The cash count: every coin and banknote of PEZZO_MONETA, highest first, with the number of
// pieces counted and the running total. The caller hands in the pieces counted so far and,
// after OK, takes back those counted (a count above 0 only) and the total; Cancel leaves the
// caller's pieces alone. A count is a whole number of 0 or more; pieces of a denomination the
// table does not list are dropped.
#include "controls/CDorvoListOwner.h"
#include "data/core/CDomainArrayPezzoMoneta.h"
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoDialog.h"

class CDecimalNumEdit;
class CDorvoListEditableCtrl;
class QLabel;

class CDlgPezziMoneta : public CDorvoDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgPezziMoneta)
public:
    enum { IDD = 5475 };
    enum EColonna { eColMoneta = 0, eColNumero = 1 };

    CDlgPezziMoneta(QWidget* parent, CDatabase* database);
    ~CDlgPezziMoneta() override;

    void SetEntry(const CDomainArrayPezzoMoneta& entry);
    const CDomainArrayPezzoMoneta& GetEntry() const { return m_arrPezzi; }
    const Decimal& GetTotale() const { return m_decTotale; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventOK() override;
    // The total of the counts times the values, shown.
    void AggiornaTotale();

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    void OnListItemChanged(CDorvoListCtrl* list, const NMLISTVIEW& info) override;

    CDorvoListEditableCtrl* m_List;
    QLabel* m_staticTotale;
    // The total, two decimals, no currency symbol.
    CDecimalNumEdit* m_editTotale;

private:
    CDomainArrayPezzoMoneta m_arrPezzi;
    Decimal m_decTotale;
    int m_nPrecisione = 2;
};
