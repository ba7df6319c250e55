#pragma once
// One business partner whole in one tree: its branches, each with its address, contact
// channels and persons (with their details), and its shipping addresses. The partner is read
// at once and expanded, persons left closed; it is refreshed by reloading, or node by node.
//
// Node types: 1 partner, 2 contact channel, 3 branch, 4 branch address, 5 shipping group,
// 6 shipping address, 7 persons group, 8 person, 9 person's address, 10 telephone, 11 fax,
// 12 e-mail. A primary branch and the preferred shipping address carry state image 1.
#include "controls/CBaseTreeCtrl.h"

class CPersonaCompletaSet;

class CInfoAziendaTreeCtrl : public CBaseTreeCtrl {
    Q_OBJECT
    DECLARE_DYNCREATE(CInfoAziendaTreeCtrl)

public:
    enum : BYTE {
        TypeAzienda = 1,
        TypeRecapito = 2,
        TypeSede = 3,
        TypeIndirizzoSede = 4,
        TypeGruppoSpedizione = 5,
        TypeSedeSpedizione = 6,
        TypeGruppoPersone = 7,
        TypePersona = 8,
        TypeIndirizzoPersona = 9,
        TypeTelefono = 10,
        TypeFax = 11,
        TypeEmail = 12,
    };

    // The addressee's lead-in and the separator before the address in shipping labels.
    static const QString szSeparatoreIndirizzo1;
    static const QString szSeparatoreIndirizzo2;

    explicit CInfoAziendaTreeCtrl(QWidget* parent = nullptr);
    ~CInfoAziendaTreeCtrl() override;

    // The base's Init, then the channel types' icons after the tree's images. FALSE when the
    // base fails.
    BOOL Init(CDatabase* database) override;

    void LoadAzienda(long id);
    void ReloadAzienda();
    // The top node's id; 4294967295 on an empty tree.
    unsigned long GetIdAzienda() const;
    // The node and everything below it expanded, except persons.
    void ExpandAzienda(HTREEITEM item);

    void ModificaAzienda(HTREEITEM item);
    void ModificaSede(HTREEITEM item);
    void ModificaRecapito(HTREEITEM item);
    void ModificaPersona(HTREEITEM item);
    void InserisciSede(long id);
    void InserisciPersona(long id);
    void InserisciRecapito(long id);

    // The index of the first channel-type icon in the image list.
    int GetPrimaIconaTipoRecapito() const { return m_nPrimaIcona; }

    int GetItemSelectdImage(BYTE type) override;
    int GetItemUnSelectdImage(BYTE type) override;
    void InsertRootItem() override {}
    void LoadItem(HTREEITEM) override {}

    // The address text of a branch or shipping address.
    static QString TestoIndirizzo(const QString& via, const QString& cap, const QString& zona,
                                  const QString& sigla);

protected:
    void LoadSede(HTREEITEM azienda);
    void LoadSedeSpedizione(HTREEITEM azienda);
    void LoadRecapito(HTREEITEM sede);
    void LoadPersone(HTREEITEM sede);
    void LoadPersona(HTREEITEM parent, long id);
    // The selection does not go on to the parent; a node not loaded reads nothing.
    void OnSelChanged(HTREEITEM item) override;

private:
    // The person of the set's row with its seven detail nodes, last under `parent`.
    void AppendPersona(HTREEITEM parent, CPersonaCompletaSet& rs, bool caricata);
    HTREEITEM Top() const;
    void Primaria(HTREEITEM item);
    int m_nPrimaIcona = 0;
};
