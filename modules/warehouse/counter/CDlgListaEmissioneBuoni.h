#pragma once
// The voucher issue rules of one own company, by default only those running today (their
// rows green); new, modify and view through CDlgEmissioneBuono, delete of every row selected.
// The shell's request 14/88 opens it.
#include "framework/lists/CDorvoListDialog.h"
#include "partners/partners/CBeanComboSocieta.h"

class CDomainEmissioneBuono;
class CExtComboBox;
class QCheckBox;

class CDlgListaEmissioneBuoni : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaEmissioneBuoni)
public:
    enum { IDD = 8018, IDC_LEB_SOCIETA = 8031, IDC_LEB_IN_CORSO = 8032 };
    // The light green of a rule running today (red C1, green FD, blue 9D).
    static constexpr COLORREF kVerdeInCorso = 0x9DFDC1;

    explicit CDlgListaEmissioneBuoni(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaEmissioneBuoni() override;

    CDorvoListCtrl& List() { return m_List; }
    long GetIdSocieta() const { return m_lIdSocieta; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;

    void OnSelchangeSocieta();
    void OnInCorso();

    CExtComboBox* m_comboSocieta;
    QCheckBox* m_checkInCorso;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Writes the rule into the row (inserted there, or replacing it).
    void Scrivi(int row, const CDomainEmissioneBuono& regola, bool insert);
    // The rule of the ID read again into the row; false when it is not there.
    bool Rileggi(int row, long id, bool insert);
    void SelezionaSolo(int row);

    CBeanComboSocieta m_beanSocieta;
    long m_lIdSocieta = -1;
    long m_lInCorso = 1;
};
