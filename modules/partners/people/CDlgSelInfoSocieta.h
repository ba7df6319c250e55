#pragma once
// "Seleziona informazioni società": the information tree of one own company, from which the
// user picks a collaborator (operation 2) or a site (operation 3); operation 1 (a contact)
// closes with empty results. A double click on an item of the asked kind picks it too.
#include "framework/dialogs/CDorvoDialog.h"

class CInfoSocietaTreeCtrl;
class QTreeWidgetItem;

class CDlgSelInfoSocieta : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgSelInfoSocieta)
public:
    explicit CDlgSelInfoSocieta(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgSelInfoSocieta() override;

    // 1 contact, 2 collaborator, 3 site.
    void SetTipoOperazione(int tipo) { m_nTipoOperazione = tipo; }
    void SetIdSocieta(long id) { m_lIdSocieta = id; }

    long GetIdSocieta() const { return m_lIdSocieta; }
    long GetIdSede() const { return m_lIdSede; }
    const QString& GetTipoSede() const { return m_strTipoSede; }
    const QString& GetRecapito() const { return m_strRecapito; }
    // The chosen collaborator.
    long GetIdPersona() const { return m_lIdPersona; }
    const QString& GetCognomePersona() const { return m_strCognome; }
    const QString& GetNomePersona() const { return m_strNome; }
    const QString& GetTitoloPersona() const { return m_strTitolo; }

    bool OnEventLoad() override;
    bool OnEventOK() override;

    CInfoSocietaTreeCtrl* GetTree() const { return m_Tree; }

private:
    void OnDblClick(QTreeWidgetItem* item);
    // The item type the operation asks for; 0 for another operation.
    int TipoRichiesto() const;

    CInfoSocietaTreeCtrl* m_Tree;
    int m_nTipoOperazione = -1;
    long m_lIdSocieta = -1;
    long m_lIdSede = -1;
    long m_lIdPersona = -1;
    QString m_strTipoSede;
    QString m_strRecapito;
    QString m_strCognome;
    QString m_strNome;
    QString m_strTitolo;
};
