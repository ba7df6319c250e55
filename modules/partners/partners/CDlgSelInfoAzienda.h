#pragma once
// "Seleziona informazioni azienda": the information tree of one partner, from which the user
// picks a contact channel (mode 1), a person (mode 2) or a branch (mode 3). A double click on
// a node of the asked kind picks it too; the caller reads the choice after OK.
#include "partners/partners/CDlgSelInfoBase.h"

class CInfoAziendaTreeCtrl;

class CDlgSelInfoAzienda : public CDlgSelInfoBase {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgSelInfoAzienda)
public:
    explicit CDlgSelInfoAzienda(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgSelInfoAzienda() override;

    // Modes: 1 contact channel, 2 person, 3 branch.
    void SetIdAzienda(long id) { m_lIdRadice = id; }
    long GetIdAzienda() const { return m_lIdRadice; }

    CInfoAziendaTreeCtrl* GetTree() const;

protected:
    void CaricaAlbero(long id) override;
    void Scegli(QTreeWidgetItem* item, long id) override;
};
