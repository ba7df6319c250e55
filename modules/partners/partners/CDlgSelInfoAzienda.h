#pragma once
// "Seleziona informazioni azienda": the information tree of one partner, from which the user
// picks a contact channel (mode 1), a person (mode 2) or a branch (mode 3). A double click on
// a node of the asked kind picks it too; the caller reads the choice after OK.
#include "framework/dialogs/CDorvoDialog.h"

class CInfoAziendaTreeCtrl;
class QTreeWidgetItem;

class CDlgSelInfoAzienda : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgSelInfoAzienda)
public:
    explicit CDlgSelInfoAzienda(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgSelInfoAzienda() override;

    // 1 contact channel, 2 person, 3 branch.
    void SetTipoOperazione(int tipo) { m_nTipoOperazione = tipo; }
    void SetIdAzienda(long id) { m_lIdAzienda = id; }

    long GetIdAzienda() const { return m_lIdAzienda; }
    long GetIdSede() const { return m_lIdSede; }
    long GetIdPersona() const { return m_lIdPersona; }
    QString GetRecapito() const { return m_strRecapito; }
    QString GetTipoSede() const { return m_strTipoSede; }
    QString GetCognomePersona() const { return m_strCognome; }
    QString GetNomePersona() const { return m_strNome; }
    QString GetTitoloPersona() const { return m_strTitolo; }

    bool OnEventLoad() override;
    bool OnEventOK() override;

    CInfoAziendaTreeCtrl* GetTree() const { return m_Tree; }

private:
    void OnDblClick(QTreeWidgetItem* item);
    // The node type the mode asks for; 0 for another mode.
    int TipoRichiesto() const;

    CInfoAziendaTreeCtrl* m_Tree;
    int m_nTipoOperazione = 0;
    long m_lIdAzienda = -1;
    long m_lIdSede = -1;
    long m_lIdPersona = -1;
    QString m_strRecapito;
    QString m_strTipoSede;
    QString m_strCognome;
    QString m_strNome;
    QString m_strTitolo;
};
