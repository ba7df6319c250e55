#pragma once
// What the pickers over an information tree share: the tree filling the dialog, the title of
// the operation, the item type each operation asks for, the warning when the selection is of
// another type, and a double click on an item of the asked kind picking it. The derived picker
// loads its tree and reads the chosen item; operations are numbered 1 to 3.
#include "framework/dialogs/CDorvoDialog.h"
#include "partners/partners/OpenById.h"

class CBaseTreeCtrl;
class QTreeWidgetItem;

class CDlgSelInfoBase : public CDorvoDialog {
public:
    // For each operation 1 to 3: the item type asked (0: none, OK closes with empty results),
    // the title shown once the tree is loaded and the warning for a wrong selection.
    struct Operazioni {
        int tipo[3];
        const char* titolo[3];
        const char* avviso[3];
    };

    ~CDlgSelInfoBase() override;

    void SetTipoOperazione(int tipo) { m_nTipoOperazione = tipo; }

    long GetIdSede() const { return m_lIdSede; }
    long GetIdPersona() const { return m_lIdPersona; }
    const QString& GetRecapito() const { return m_strRecapito; }
    const QString& GetTipoSede() const { return m_strTipoSede; }
    const QString& GetCognomePersona() const { return m_strCognome; }
    const QString& GetNomePersona() const { return m_strNome; }
    const QString& GetTitoloPersona() const { return m_strTitolo; }

    bool OnEventLoad() override;
    bool OnEventOK() override;

protected:
    CDlgSelInfoBase(UINT idd, CBaseTreeCtrl* tree, int treeId, const QString& title,
                    const Operazioni& operazioni, int tipoOperazione, QWidget* parent, CDatabase* database);

    CBaseTreeCtrl* Tree() const { return m_pTree; }
    // Fills the tree with the record `id` (never -1).
    virtual void CaricaAlbero(long id) = 0;
    // Reads the choice of the item of the asked type; may throw CDBException.
    virtual void Scegli(QTreeWidgetItem* item, long id) = 0;

    // The person of the set's row `id`, when it exists.
    template <class Set> void LeggiPersona(long id) {
        Set rs(GetDatabase());
        OpenById(rs, QStringLiteral("Id = ?"), id);
        if (!rs.IsEOF()) {
            m_strTitolo = rs.m_NOMETITOLO;
            m_strCognome = rs.m_COGNOME;
            m_strNome = rs.m_NOME;
            m_lIdPersona = rs.m_ID;
        }
    }

    int m_nTipoOperazione;
    long m_lIdRadice = -1;
    long m_lIdSede = -1;
    long m_lIdPersona = -1;
    QString m_strRecapito;
    QString m_strTipoSede;
    QString m_strCognome;
    QString m_strNome;
    QString m_strTitolo;

private:
    // The item type the operation asks for; 0 for another operation.
    int TipoRichiesto() const;
    void OnDblClick(QTreeWidgetItem* item);

    CBaseTreeCtrl* m_pTree;
    const Operazioni& m_operazioni;
};
