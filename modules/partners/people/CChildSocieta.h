#pragma once
// The company form as a pane of another window (the complete company window): the same
// fields and behaviour as CDlgSocieta, without OK and Cancel; the owner saves it with Store.
#include "framework/dialogs/CDorvoChildDialog.h"
#include <memory>

class CSocietaEditor;

class CChildSocieta : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildSocieta)
public:
    static constexpr UINT IDD = 5604;

    explicit CChildSocieta(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildSocieta() override;

    long GetId() const { return m_lId; }
    void SetId(long id) { m_lId = id; }

    // Controls to members, the checks, then the save of the pane's operation.
    bool Store() override;
    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventCheckFields() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    bool CheckFields() { return OnEventCheckFields(); }

    CSocietaEditor& Editor() { return *m_pEditor; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    std::unique_ptr<CSocietaEditor> m_pEditor;
    long m_lId = -1;
};
