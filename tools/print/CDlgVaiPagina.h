#pragma once
// "Vai a pagina": the number of the page to show (edit 110) beside the document's page count
// (static 111). OK closes only for a page the document has; any other number is refused with
// its message and the dialog stays open.
#include "platform/widgets/CDialog.h"

class QLabel;
class QLineEdit;

class CDlgVaiPagina : public CDialog {
    Q_OBJECT
public:
    static constexpr UINT IDD = 8;
    static constexpr int IDC_PAGINA = 110;
    static constexpr int IDC_TOTALE = 111;

    explicit CDlgVaiPagina(QWidget* parent = nullptr);
    ~CDlgVaiPagina() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The page number (1-based) and the page count as the dialog shows it ("%ld").
    long m_nPagina = 0;
    QString m_strTotale;

    QLineEdit* GetPageEdit() const { return m_pPagina; }

private:
    QLineEdit* m_pPagina;
    QLabel* m_pTotale;
};
