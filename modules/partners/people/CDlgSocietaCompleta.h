#pragma once
// A stored own company whole (modify or view): its data, its sites and its collaborators on
// three tabs, the lists locked on the company. OK stores the company's data.
#include "framework/dialogs/CDorvoFormDialog.h"

class CChildListaCollaboratori;
class CChildListaSedeSocieta;
class CChildSocieta;
class CDorvoTabCtrl;

class CDlgSocietaCompleta : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgSocietaCompleta)
public:
    explicit CDlgSocietaCompleta(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgSocietaCompleta() override;

    long GetId() const { return m_lId; }
    void SetId(long id) { m_lId = id; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventUpdate() override;

    CDorvoTabCtrl* GetTabCtrl() const { return m_tabCtrl; }
    CChildSocieta* GetChildSocieta() const { return m_pChildSocieta; }
    CChildListaSedeSocieta* GetChildSedi() const { return m_pChildSedi; }
    CChildListaCollaboratori* GetChildCollaboratori() const { return m_pChildCollaboratori; }

private:
    CDorvoTabCtrl* m_tabCtrl;
    CChildSocieta* m_pChildSocieta = nullptr;
    CChildListaSedeSocieta* m_pChildSedi = nullptr;
    CChildListaCollaboratori* m_pChildCollaboratori = nullptr;
    long m_lId = -1;
};
