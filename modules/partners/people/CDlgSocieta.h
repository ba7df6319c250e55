#pragma once
// The form of an own company: code, names, tax codes, two information lines, the date of
// insertion and the three images (logo, header, footer). See CSocietaEditor.
#include "framework/dialogs/CDorvoFormDialog.h"
#include <memory>

class CSocietaEditor;

class CDlgSocieta : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgSocieta)
public:
    explicit CDlgSocieta(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgSocieta() override;

    // The company shown (modify, view); after an insert the key it was stored under.
    long GetId() const { return m_lId; }
    void SetId(long id) { m_lId = id; }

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
