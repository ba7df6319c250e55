#pragma once
// The context and button menus of the partner explorer: five menus with the explorer's
// commands, whose commands are enabled by the kind of the tree item they are opened on.
// A chosen command goes to the owner window: to its command hook (CPopupMenuOwner) when it
// has one, else as the command of a dialog, a form view, a view or the main frame.
//
// Menus by position: 0 the complete context menu, 1 "Aggiungi", 2 "Modifica", 3 "Elimina",
// 4 the menu-bar form ("&Nuovo", "&Modifica", "&Elimina", "&Carica", "C&omunicazioni",
// "&Stampe").
#include "platform/WinTypes.h"
#include <QList>

class QAction;
class QMenu;
class QPoint;
class QWidget;

// A window that takes the commands of the menus.
class CPopupMenuOwner {
public:
    virtual ~CPopupMenuOwner();
    virtual void OnPopupMenuCommand(UINT nID) = 0;
};

class CPopupMenu {
public:
    enum : UINT {
        ID_SCHEDA_SOGGETTO = 34484,
        ID_MODIFICA_SOGGETTO = 34485,
        ID_ELIMINA_SOGGETTO = 34486,
        ID_NUOVO_SOGGETTO = 34487,
        ID_AGGIUNGI_PERSONA = 34488,
        ID_MODIFICA_PERSONA = 34489,
        ID_ELIMINA_PERSONA = 34490,
        ID_AGGIUNGI_SEDE = 34491,
        ID_MODIFICA_SEDE = 34492,
        ID_ELIMINA_SEDE = 34493,
        ID_AGGIUNGI_RECAPITO = 34494,
        ID_MODIFICA_RECAPITO = 34495,
        ID_ELIMINA_RECAPITO = 34496,
        ID_RICARICA_TUTTO = 34497,
        ID_RICARICA_ELEMENTO = 34498,
        ID_TELEFONA = 34499,
        ID_INVIA_FAX = 34500,
        ID_INVIA_EMAIL = 34501,
        ID_VAI_URL = 34502,
        ID_SCRIVI_LETTERA = 34503,
        ID_CHIUDI_MENU = 34504,
        ID_SCHEDA_CONTATTI = 34505,
        ID_MODIFICA_SPEDIZIONE = 34506,
        ID_AGGIUNGI_SPEDIZIONE = 34507,
        ID_ELIMINA_SPEDIZIONE = 34508,
        ID_CERCA_MAPPA = 34512,
    };

    CPopupMenu();
    ~CPopupMenu();
    CPopupMenu(const CPopupMenu&) = delete;
    CPopupMenu& operator=(const CPopupMenu&) = delete;

    // Opens the menu at the position for an item of the kind: every command greyed, those
    // the kind allows enabled, then tracked (see TrackSubMenu).
    void Track(QWidget* owner, int itemType, int subMenu, const QPoint* point = nullptr);
    // Makes the menu at the position the one to track; null for a position without a menu.
    QMenu* CreateSubMenu(int position);
    // Runs the menu to track at the point (global coordinates), or at the cursor without
    // one, and sends the chosen command to the owner, or to the main window without one.
    // The menu is forgotten afterwards.
    void TrackSubMenu(QWidget* owner, const QPoint* point = nullptr);

    // Greys every command of the menu and of its sub-menus.
    void DisableAll(QMenu* menu);
    // Enables the commands an item of the partner information tree allows and greys the
    // others the rules name.
    void EnableContextMenuTreeAziendaInfo(QMenu* menu, int itemType);
    void EnableSubMenuCarica(QMenu* menu, bool ricaricaTutto, bool ricaricaElemento);
    void EnableSubMenuNuovo(QMenu* menu, bool soggetto, bool persona, bool recapito, bool sede,
                            bool spedizione);
    void EnableSubMenuModifica(QMenu* menu, bool soggetto, bool persona, bool recapito, bool sede,
                               bool spedizione);
    void EnableSubMenuElimina(QMenu* menu, bool soggetto, bool persona, bool recapito, bool sede,
                              bool spedizione);
    void EnableSubMenuComunicazione(QMenu* menu, bool telefona, bool fax, bool email, bool url, bool lettera,
                                    bool mappa);
    // The prints have no rule.
    void EnableSubMenuReport(QMenu*, int) {}

    // The menu at the position (0 to 4); null for any other.
    QMenu* GetSubMenu(int position) const;
    // The command's entry in the menu or its sub-menus; null when it has none.
    static QAction* FindCommand(QMenu* menu, UINT nID);
    // Sets the command's entry enabled or greyed; false when the menu has none.
    static bool EnableCommand(QMenu* menu, UINT nID, bool enable);
    // The command of an entry; 0 for a sub-menu or a separator.
    static UINT GetCommandId(const QAction* action);
    // Sends the command to the window (see the top of this file); false when it takes none.
    static bool SendCommand(QWidget* owner, UINT nID);

private:
    QList<QMenu*> m_menus;
    QMenu* m_pTracked = nullptr;
};
