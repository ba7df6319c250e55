#pragma once
// A modal dialog that leads the user through an ordered list of pages (CDorvoWizardPage).
//
// The derived wizard lays out in its constructor the controls the wizard addresses by id:
// 100 the placeholder whose place the pages take, 101 Back, 102 Next/Finish (the default
// button; the wizard captions it "Avanti >" or "Fine"), 103 Cancel, 106 the page description
// (optional) and 12325 a finish text (optional). It holds its pages as members and adds them
// with AddPage before it is shown; it does its work in OnEventOK (Finish) and may refuse
// Cancel in OnEventCancel.
//
//   - A page is made on its first visit (OnCreatePage) and kept, hidden, when it is left.
//   - Next asks the active page where to go (OnWizardNext) and goes there; on the last page
//     102 reads "Fine". Back does the same with OnWizardBack; on the first page Back is
//     disabled and 102 reads "Avanti >" again.
//   - Finish: the active page's OnKillActive, every made page's OnWizardFinish, then the
//     wizard's OnEventOK; the dialog ends with 12325.
//   - Cancel (103, Escape): every made page's OnQueryCancel, then OnEventCancel; IDCANCEL.
//   - The caption is the wizard's title followed by ": " and the active page's title.
// Next, Back and Finish do nothing while no page is shown.
#include "framework/dialogs/CDorvoDialog.h"
#include <QList>

class CDorvoWizardPage;

class CDorvoWizard : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDorvoWizard)
public:
    static constexpr int IDC_PLACEHOLDER = 100;
    static constexpr int IDC_BACK = 101;
    static constexpr int IDC_NEXT = 102;
    static constexpr int IDC_CANCEL = 103;
    static constexpr int IDC_DESCRIPTION = 106;
    // The modal result after Finish, also the id of the optional finish text.
    static constexpr int ID_WIZFINISH = 12325;

    // SetWizardButtons flags.
    static constexpr DWORD PSWIZB_BACK = 1;
    static constexpr DWORD PSWIZB_NEXT = 2;
    static constexpr DWORD PSWIZB_FINISH = 4;
    static constexpr DWORD PSWIZB_CANCEL = 8;
    static constexpr DWORD PSWIZB_DISABLEDFINISH = 16;

    CDorvoWizard(UINT nIDTemplate, QWidget* parent, CDatabase* database = nullptr);
    CDorvoWizard(const QString& templateName, QWidget* parent, CDatabase* database = nullptr);
    ~CDorvoWizard() override;

    // Appends the page (the wizard does not own it) and gives it the template id.
    void AddPage(CDorvoWizardPage* page, UINT nIDTemplate);
    // The title and, once the dialog is initialised, the window text.
    void SetTitle(const QString& title);
    void SetTitle(UINT stringId);
    // The text of control 12325, when the wizard has one.
    void SetFinishText(const QString& text);
    void SetFinishText(UINT stringId);
    // First disables 101, 103 and 102 ("Avanti >"); then flag 1 enables Back, 8 Cancel, 2 Next
    // ("Avanti >"), 4 Finish ("Fine"), 16 disables 102 captioned "Fine".
    void SetWizardButtons(DWORD flags);
    void EnableBack(BOOL enable);
    void EnableNext(BOOL enable);
    void EnableFinish(BOOL enable);
    void EnableCancel(BOOL enable);

    // Leaves the active page, sets the buttons as at the start and shows the first page.
    BOOL SetFirstPage();
    // Shows the page after the active one and enables Back (nothing on the last page).
    void SetNextPage();
    // FALSE when there is no page at the index.
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CDorvoWizardPage* page);
    // Shows the page with the template id, when there is one.
    void SetActivePageByResource(UINT nIDTemplate);

    CDorvoWizardPage* GetPage(int index) const;
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    int GetPageIndex(CDorvoWizardPage* page) const;
    int GetActiveIndex() const;
    const QString& GetTitle() const { return m_strTitle; }

    BOOL OnInitDialog() override;
    // Enter without a default button acts as 102.
    void OnOK() override;
    // "Annulla" and Escape: when something was typed, asked once for confirmation (default No).
    void OnCancel() override;
    void done(int r) override;
    // Something typed by the user into the wizard's fields.
    bool HasTypedData() const;

protected:
    CDorvoWizardPage* GetFirstPage() const;
    CDorvoWizardPage* GetLastPage() const;
    CDorvoWizardPage* GetActivePage() const;
    CDorvoWizardPage* GetNextPage() const;
    CDorvoWizardPage* GetPageByResourceID(UINT nIDTemplate) const;
    BOOL ActivatePage(CDorvoWizardPage* page);
    BOOL DeactivatePage();
    BOOL DestroyPage(CDorvoWizardPage* page);

    void OnWizardBack();
    void OnWizardNext();
    void OnWizardNextFinish();
    void OnWizardFinish();
    // Destroys the made pages whose OnKillActive agrees (the dialog closed).
    void OnDestroy();

    QString m_strTitle;
    QList<CDorvoWizardPage*> m_pages;

private:
    void Init();
    void ConnectButtons();
    void SetButton(int id, BOOL enable, const QString* caption);
    // Takes a page out of the wizard: hidden and not made.
    void UnmakePage(CDorvoWizardPage* page);

    bool m_bButtonsConnected = false;
    QString m_strCaption;
    bool m_bCaptionKept = false;
};
