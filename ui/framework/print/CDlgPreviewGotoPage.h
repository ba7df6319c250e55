#pragma once
// "Vai alla pagina": asks for a page number from 1 to the page count; another number is
// refused with a message and the field takes the focus again.
#include "framework/dialogs/CDorvoDialog.h"

class QLabel;
class QLineEdit;

class CDlgPreviewGotoPage : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgPreviewGotoPage)
public:
    static constexpr UINT IDD = 6622;
    static constexpr int IDC_PAGE = 6758;
    static constexpr int IDC_PAGE_COUNT = 6759;

    CDlgPreviewGotoPage(int page, int pageCount, QWidget* parent = nullptr);
    ~CDlgPreviewGotoPage() override;

    int GetPage() const { return m_nPage; }
    QLineEdit* GetPageEdit() const { return m_editPage; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnEventOK() override;

private:
    int m_nPage;
    int m_nPageCount;
    QLineEdit* m_editPage;
    QLabel* m_labelCount;
};
