#pragma once
// "Seleziona informazioni società": the information tree of one own company, from which the
// user picks a collaborator (operation 2) or a site (operation 3); operation 1 (a contact)
// closes with empty results. A double click on an item of the asked kind picks it too.
#include "partners/partners/CDlgSelInfoBase.h"

class CInfoSocietaTreeCtrl;

class CDlgSelInfoSocieta : public CDlgSelInfoBase {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgSelInfoSocieta)
public:
    explicit CDlgSelInfoSocieta(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgSelInfoSocieta() override;

    // Operations: 1 contact, 2 collaborator, 3 site. The person getters give the collaborator.
    void SetIdSocieta(long id) { m_lIdRadice = id; }
    long GetIdSocieta() const { return m_lIdRadice; }

    CInfoSocietaTreeCtrl* GetTree() const;

protected:
    void CaricaAlbero(long id) override;
    void Scegli(QTreeWidgetItem* item, long id) override;
};
