/*
 * Builds the partner explorer's menus, runs one as a popup and passes the chosen command to a
 * window. An entry keeps its command id as a property of its QAction, and finding, enabling and
 * sending commands all work through that id. The menus are built once by the constructor and live
 * as long as the object, so enabled and greyed states last from one opening to the next. Track
 * does a whole opening: it picks the menu, greys it, enables what the item type allows and runs
 * it. Used separately, CreateSubMenu must come before each TrackSubMenu, which uses up the choice.
 */
#include "partners/partners/CPopupMenu.h"
#include "framework/mdi/CDorvoMDIFrameWnd.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/widgets/CDialog.h"
#include "platform/widgets/CFormView.h"
#include <QAction>
#include <QCursor>
#include <QMenu>
#include <initializer_list>
#include <utility>

namespace {

// The command an entry sends.
constexpr const char* kCommandProperty = "corvaCommandId";

// An entry of a menu: a command (id, text), a separator (id 0, no text), or a sub-menu (id 0,
// its title, its entries).
struct Entry {
    // Must not be 0 for a command: an entry with text and id 0 becomes a sub-menu.
    UINT id = 0;
    const char* text = nullptr;
    // An initializer_list does not own its elements, so nested entries are good only while the
    // expression that lists them runs. MakeMenu turns them into actions within that call.
    std::initializer_list<Entry> entries = {};
};

// The missing text is tested before the id, because a separator has id 0 as well and would
// otherwise be taken for a sub-menu. Sub-menus are filled by recursion, so they can nest, as under
// "&Stampe".
void AddEntries(QMenu* menu, std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) {
        if (!entry.text) {
            menu->addSeparator();
        } else if (entry.id == 0) {
            AddEntries(menu->addMenu(QString::fromUtf8(entry.text)), entry.entries);
        } else {
            QAction* action = menu->addAction(QString::fromUtf8(entry.text));
            // Set on commands alone. Separators and sub-menu entries lack the property, which
            // GetCommandId reads as 0.
            action->setProperty(kCommandProperty, entry.id);
        }
    }
}

// The menu has no parent, so the caller must delete it; ~CPopupMenu does so. Sub-menus made by
// addMenu belong to their parent menu and go with it.
QMenu* MakeMenu(std::initializer_list<Entry> entries) {
    auto* menu = new QMenu;
    AddEntries(menu, entries);
    return menu;
}

using P = CPopupMenu;

} // namespace

// Defined here so that the class has a non-inline virtual function, which gives its vtable and
// type information one home.
CPopupMenuOwner::~CPopupMenuOwner() = default;

// The order in which the menus are appended is their position for GetSubMenu, so a new one belongs
// at the end. The named entries are just descriptions: each menu creates its own actions from
// them, and greying a command in one menu leaves the same command in another as it was.
CPopupMenu::CPopupMenu() {
    const Entry close{P::ID_CHIUDI_MENU, "&Chiudi menù"};
    const Entry addSite{P::ID_AGGIUNGI_SEDE, "Aggiungi una sede"};
    const Entry addShipping{P::ID_AGGIUNGI_SPEDIZIONE, "Aggiungi un indirizzo di spedizione"};
    const Entry addChannel{P::ID_AGGIUNGI_RECAPITO, "Aggiungi un recapito"};
    const Entry addPerson{P::ID_AGGIUNGI_PERSONA, "Aggiungi una persona"};
    const Entry modPartner{P::ID_MODIFICA_SOGGETTO, "Modifica il soggetto selezionato"};
    const Entry modSite{P::ID_MODIFICA_SEDE, "Modifica la sede selezionata"};
    const Entry modShipping{P::ID_MODIFICA_SPEDIZIONE, "Modifica l'indirizzo di spedizione selezionato"};
    const Entry modChannel{P::ID_MODIFICA_RECAPITO, "Modifica il recapito selezionato"};
    const Entry modPerson{P::ID_MODIFICA_PERSONA, "Modifica la persona selezionata"};
    const Entry delSite{P::ID_ELIMINA_SEDE, "Elimina la sede selezionata"};
    const Entry delShipping{P::ID_ELIMINA_SPEDIZIONE, "Elimina l'indirizzo di spedizione selezionato"};
    const Entry delChannel{P::ID_ELIMINA_RECAPITO, "Elimina il recapito selezionato"};
    const Entry delPerson{P::ID_ELIMINA_PERSONA, "Elimina la persona selezionata"};
    const Entry separator{};
    m_menus << MakeMenu({addSite,
                         addShipping,
                         addChannel,
                         addPerson,
                         separator,
                         modPartner,
                         modSite,
                         modShipping,
                         modChannel,
                         modPerson,
                         separator,
                         delSite,
                         delShipping,
                         delChannel,
                         delPerson,
                         separator,
                         {P::ID_RICARICA_TUTTO, "Ricarica tutto"},
                         {P::ID_RICARICA_ELEMENTO, "Ricarica l'elemento selezionato"},
                         separator,
                         {P::ID_CERCA_MAPPA, "&Cerca con Google Maps"},
                         {P::ID_TELEFONA, "&Telefona"},
                         {P::ID_INVIA_FAX, "&Invia fax"},
                         {P::ID_INVIA_EMAIL, "&Invia email"},
                         {P::ID_VAI_URL, "Vai a &URL"},
                         {P::ID_SCRIVI_LETTERA, "&Scrivi lettera"},
                         separator,
                         close});
    m_menus << MakeMenu({addSite, addShipping, addChannel, addPerson, separator, close});
    m_menus << MakeMenu({modPartner, modSite, modShipping, modChannel, modPerson, separator, close});
    m_menus << MakeMenu({delSite, delShipping, delChannel, delPerson, separator, close});
    // Shares most command ids with the other menus under shorter texts. Creating and deleting a
    // partner and the two prints appear only here, while the shipping commands and the map search
    // are absent.
    m_menus << MakeMenu({
        {0,
         "&Nuovo",
         {{P::ID_NUOVO_SOGGETTO, "&Soggetto"},
          {P::ID_AGGIUNGI_PERSONA, "&Persona"},
          {P::ID_AGGIUNGI_RECAPITO, "&Recapito"},
          {P::ID_AGGIUNGI_SEDE, "&Sede"}}},
        {0,
         "&Modifica",
         {{P::ID_MODIFICA_SOGGETTO, "&Soggetto"},
          {P::ID_MODIFICA_PERSONA, "&Persona"},
          {P::ID_MODIFICA_RECAPITO, "&Recapito"},
          {P::ID_MODIFICA_SEDE, "&Sede"}}},
        {0,
         "&Elimina",
         {{P::ID_ELIMINA_SOGGETTO, "&Soggetto"},
          {P::ID_ELIMINA_PERSONA, "&Persona"},
          {P::ID_ELIMINA_RECAPITO, "&Recapito"},
          {P::ID_ELIMINA_SEDE, "&Sede"}}},
        {0, "&Carica", {{P::ID_RICARICA_TUTTO, "&Tutto"}, {P::ID_RICARICA_ELEMENTO, "&Ricarica"}}},
        {0,
         "C&omunicazioni",
         {{P::ID_TELEFONA, "&Telefona"},
          {P::ID_INVIA_FAX, "&Invia fax"},
          {P::ID_INVIA_EMAIL, "&Invia email"},
          {P::ID_VAI_URL, "Vai a &URL"},
          {P::ID_SCRIVI_LETTERA, "&Scrivi lettera"}}},
        {0,
         "&Stampe",
         {{0, "Soggetto", {{P::ID_SCHEDA_SOGGETTO, "Scheda &Soggetto"}}},
          {0, "Contatti", {{P::ID_SCHEDA_CONTATTI, "Scheda &Contatti"}}}}},
        separator,
        close,
    });
    // Greyed in the menu-bar form until the explorer enables them.
    for (UINT id : {P::ID_INVIA_FAX, P::ID_INVIA_EMAIL, P::ID_VAI_URL, P::ID_SCRIVI_LETTERA})
        EnableCommand(m_menus[4], id, false);
}

CPopupMenu::~CPopupMenu() {
    // Any pointer obtained from GetSubMenu, CreateSubMenu or FindCommand is invalid from here on.
    qDeleteAll(m_menus);
}

// The menu stays owned by this object, so callers must not delete it.
QMenu* CPopupMenu::GetSubMenu(int position) const {
    return position >= 0 && position < m_menus.size() ? m_menus[position] : nullptr;
}

QMenu* CPopupMenu::CreateSubMenu(int position) {
    // A position without a menu also clears an earlier choice, so a following TrackSubMenu does
    // nothing.
    m_pTracked = GetSubMenu(position);
    return m_pTracked;
}

void CPopupMenu::Track(QWidget* owner, int itemType, int subMenu, const QPoint* point) {
    QMenu* menu = CreateSubMenu(subMenu);
    if (!menu)
        return;
    // Has to come before the item rules, which set only the commands in their own table. Others,
    // such as ID_VAI_URL, stay greyed in a menu opened this way, and states set earlier through
    // the EnableSubMenu methods are lost.
    DisableAll(menu);
    EnableContextMenuTreeAziendaInfo(menu, itemType);
    TrackSubMenu(owner, point);
}

void CPopupMenu::TrackSubMenu(QWidget* owner, const QPoint* point) {
    QMenu* menu = m_pTracked;
    // Cleared before the menu runs: exec has its own event loop, and a menu chosen from inside it
    // would be wiped out if this came afterwards. A second call without a new CreateSubMenu
    // returns at once.
    m_pTracked = nullptr;
    if (!menu)
        return;
    QWidget* target = owner ? owner : CMessageBoxUtility::MainWindow();
    // The command chosen by the mouse, the keyboard or the entry's shortcut.
    UINT id = 0;
    // The signal also reports actions of sub-menus. The lambda writes to the local `id`, so the
    // connection must be cut before this method returns, as the menu outlives it.
    const QMetaObject::Connection chosen =
        QObject::connect(menu, &QMenu::triggered, [&id](QAction* action) { id = GetCommandId(action); });
    // When exec returns no action, the id recorded by the signal is kept; when it returns one,
    // that one counts.
    if (const QAction* action = menu->exec(point ? *point : QCursor::pos()))
        id = GetCommandId(action);
    QObject::disconnect(chosen);
    // Sent only after the menu has closed and the connection is gone, so the handler is free to
    // open a dialog or another menu. 0 means nothing was chosen. ID_CHIUDI_MENU gets no special
    // treatment and is sent like the rest.
    if (id != 0)
        SendCommand(target, id);
}

UINT CPopupMenu::GetCommandId(const QAction* action) {
    // A missing property gives an invalid QVariant, which toUInt turns into 0.
    return action ? action->property(kCommandProperty).toUInt() : 0;
}

// Searches depth first in menu order and returns the first match: in menu 4, ID_TELEFONA is found
// inside "C&omunicazioni". Do not pass 0, since separators and sub-menu entries have that id and
// would match. Plain entries have no sub-menu, and the null check ends the recursion there.
QAction* CPopupMenu::FindCommand(QMenu* menu, UINT nID) {
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions()) {
        if (GetCommandId(action) == nID)
            return action;
        if (QAction* inner = FindCommand(action->menu(), nID))
            return inner;
    }
    return nullptr;
}

// A menu without the command is a normal case, not an error. The enabling methods ignore the
// result, so one list of commands can serve menus that hold only part of it.
bool CPopupMenu::EnableCommand(QMenu* menu, UINT nID, bool enable) {
    QAction* action = FindCommand(menu, nID);
    if (action)
        action->setEnabled(enable);
    return action != nullptr;
}

// Tests the window itself, not its parents, and the first matching kind decides. The hook comes
// first, so a dialog that implements CPopupMenuOwner gets the command there and not through
// OnCommand, and the result is then true whatever the hook did. A null owner fails every cast and
// gives false.
bool CPopupMenu::SendCommand(QWidget* owner, UINT nID) {
    if (auto* hook = dynamic_cast<CPopupMenuOwner*>(owner)) {
        hook->OnPopupMenuCommand(nID);
        return true;
    }
    if (auto* dialog = dynamic_cast<CDialog*>(owner))
        return dialog->OnCommand(nID) != FALSE;
    // Has to stay ahead of the CView test: in MFC a form view is also a view, and would be caught
    // there and sent through OnCmdMsg.
    if (auto* form = dynamic_cast<CFormView*>(owner))
        return form->OnCommand(nID) != FALSE;
    if (auto* view = dynamic_cast<CView*>(owner))
        return view->OnCmdMsg(nID);
    if (auto* frame = dynamic_cast<CDorvoMDIFrameWnd*>(owner))
        return frame->OnCmdMsg(nID);
    return false;
}

void CPopupMenu::DisableAll(QMenu* menu) {
    if (!menu)
        return;
    // The entry that opens a sub-menu is itself left enabled, so the user can still open it and
    // see its greyed commands. Separators are skipped through their id 0.
    for (QAction* action : menu->actions()) {
        if (action->menu())
            DisableAll(action->menu());
        else if (GetCommandId(action) != 0)
            action->setEnabled(false);
    }
}

// Sets every command in `ruled` one way or the other and leaves the rest of the menu untouched.
// For item type 10, ID_TELEFONA is enabled and the other 18 ruled commands are greyed. A command
// added to a case must also be in `ruled`, or it has no effect.
void CPopupMenu::EnableContextMenuTreeAziendaInfo(QMenu* menu, int itemType) {
    // The commands the rules set, and those each kind of item enables.
    static const UINT ruled[] = {
        ID_AGGIUNGI_SEDE,     ID_AGGIUNGI_SPEDIZIONE, ID_AGGIUNGI_RECAPITO,   ID_AGGIUNGI_PERSONA,
        ID_MODIFICA_SOGGETTO, ID_MODIFICA_SEDE,       ID_MODIFICA_SPEDIZIONE, ID_MODIFICA_RECAPITO,
        ID_MODIFICA_PERSONA,  ID_ELIMINA_SEDE,        ID_ELIMINA_SPEDIZIONE,  ID_ELIMINA_RECAPITO,
        ID_ELIMINA_PERSONA,   ID_RICARICA_TUTTO,      ID_RICARICA_ELEMENTO,   ID_CERCA_MAPPA,
        ID_TELEFONA,          ID_INVIA_FAX,           ID_INVIA_EMAIL};
    QList<UINT> enabled;
    // The numbers are the node types of CInfoAziendaTreeCtrl and must change together with that
    // enum.
    switch (itemType) {
    case 1:
        enabled = {ID_AGGIUNGI_SEDE, ID_AGGIUNGI_SPEDIZIONE, ID_MODIFICA_SOGGETTO, ID_RICARICA_TUTTO,
                   ID_RICARICA_ELEMENTO};
        break;
    case 2:
        // The node type does not tell a telephone from a fax, so both commands are offered for a
        // contact channel.
        enabled = {ID_AGGIUNGI_SEDE,     ID_AGGIUNGI_SPEDIZIONE, ID_MODIFICA_SOGGETTO,
                   ID_MODIFICA_RECAPITO, ID_ELIMINA_RECAPITO,    ID_TELEFONA,
                   ID_INVIA_FAX,         ID_RICARICA_ELEMENTO};
        break;
    case 3:
        enabled = {ID_AGGIUNGI_PERSONA,    ID_AGGIUNGI_RECAPITO, ID_AGGIUNGI_SEDE,
                   ID_AGGIUNGI_SPEDIZIONE, ID_MODIFICA_SOGGETTO, ID_MODIFICA_SEDE,
                   ID_ELIMINA_SEDE,        ID_RICARICA_TUTTO,    ID_RICARICA_ELEMENTO};
        break;
    case 4:
        // The address node of a branch offers the branch's own commands plus the map search, which
        // among the other types only a shipping address has.
        enabled = {ID_AGGIUNGI_PERSONA,  ID_AGGIUNGI_RECAPITO, ID_AGGIUNGI_SEDE, ID_AGGIUNGI_SPEDIZIONE,
                   ID_MODIFICA_SOGGETTO, ID_MODIFICA_SEDE,     ID_CERCA_MAPPA};
        break;
    case 5:
        enabled = {ID_AGGIUNGI_SEDE, ID_AGGIUNGI_SPEDIZIONE};
        break;
    case 6:
        enabled = {ID_AGGIUNGI_SEDE,       ID_AGGIUNGI_SPEDIZIONE, ID_MODIFICA_SOGGETTO,
                   ID_MODIFICA_SPEDIZIONE, ID_ELIMINA_SPEDIZIONE,  ID_RICARICA_TUTTO,
                   ID_RICARICA_ELEMENTO,   ID_CERCA_MAPPA};
        break;
    case 7:
        enabled = {ID_AGGIUNGI_PERSONA,  ID_AGGIUNGI_RECAPITO, ID_AGGIUNGI_SEDE,    ID_AGGIUNGI_SPEDIZIONE,
                   ID_MODIFICA_SOGGETTO, ID_MODIFICA_SEDE,     ID_RICARICA_ELEMENTO};
        break;
    case 8:
        enabled = {ID_AGGIUNGI_SEDE,   ID_AGGIUNGI_SPEDIZIONE, ID_MODIFICA_SOGGETTO, ID_MODIFICA_PERSONA,
                   ID_ELIMINA_PERSONA, ID_ELIMINA_SEDE,        ID_RICARICA_ELEMENTO};
        break;
    case 10:
        // The telephone, fax and e-mail lines under a person allow just the one matching command.
        enabled = {ID_TELEFONA};
        break;
    case 11:
        enabled = {ID_INVIA_FAX};
        break;
    case 12:
        enabled = {ID_INVIA_EMAIL};
        break;
    // A person's address, type 9, has no case and ends here with unknown types: nothing is
    // enabled, so the loop below greys all the ruled commands.
    default:
        break;
    }
    // Commands the given menu does not hold are passed over, so the same rules work for the
    // complete menu and for the shorter ones.
    for (UINT id : ruled)
        EnableCommand(menu, id, enabled.contains(id));
}

namespace {
// Sets each command enabled or greyed.
void EnableCommands(QMenu* menu, std::initializer_list<std::pair<UINT, bool>> commands) {
    // Commands not in the list keep their state. The menu may be a complete one or just a
    // sub-menu, because the search goes downwards from whatever is passed.
    for (const auto& [id, enable] : commands)
        CPopupMenu::EnableCommand(menu, id, enable);
}
} // namespace

void CPopupMenu::EnableSubMenuCarica(QMenu* menu, bool ricaricaTutto, bool ricaricaElemento) {
    // Both commands are also ruled by EnableContextMenuTreeAziendaInfo, so on the same menu the
    // later call wins.
    EnableCommands(menu, {{ID_RICARICA_TUTTO, ricaricaTutto}, {ID_RICARICA_ELEMENTO, ricaricaElemento}});
}

void CPopupMenu::EnableSubMenuNuovo(QMenu* menu, bool soggetto, bool persona, bool recapito, bool sede,
                                    bool spedizione) {
    // Not every flag counts in every menu: `soggetto` acts only in menu 4, and `spedizione` only
    // in menus 0 and 1, where the shipping entry exists.
    EnableCommands(menu, {{ID_NUOVO_SOGGETTO, soggetto},
                          {ID_AGGIUNGI_PERSONA, persona},
                          {ID_AGGIUNGI_RECAPITO, recapito},
                          {ID_AGGIUNGI_SEDE, sede},
                          {ID_AGGIUNGI_SPEDIZIONE, spedizione}});
}

void CPopupMenu::EnableSubMenuModifica(QMenu* menu, bool soggetto, bool persona, bool recapito, bool sede,
                                       bool spedizione) {
    // The flags are plain bools in a fixed order, so a swapped pair compiles without complaint.
    // `spedizione` acts only in menus 0 and 2.
    EnableCommands(menu, {{ID_MODIFICA_SOGGETTO, soggetto},
                          {ID_MODIFICA_PERSONA, persona},
                          {ID_MODIFICA_RECAPITO, recapito},
                          {ID_MODIFICA_SEDE, sede},
                          {ID_MODIFICA_SPEDIZIONE, spedizione}});
}

void CPopupMenu::EnableSubMenuElimina(QMenu* menu, bool soggetto, bool persona, bool recapito, bool sede,
                                      bool spedizione) {
    // The item rules never touch ID_ELIMINA_SOGGETTO, so its state in menu 4 is set here or by a
    // direct EnableCommand. `spedizione` acts only in menus 0 and 3.
    EnableCommands(menu, {{ID_ELIMINA_SOGGETTO, soggetto},
                          {ID_ELIMINA_PERSONA, persona},
                          {ID_ELIMINA_RECAPITO, recapito},
                          {ID_ELIMINA_SEDE, sede},
                          {ID_ELIMINA_SPEDIZIONE, spedizione}});
}

void CPopupMenu::EnableSubMenuComunicazione(QMenu* menu, bool telefona, bool fax, bool email, bool url,
                                            bool lettera, bool mappa) {
    // Can enable the fax, e-mail, URL and letter entries that the constructor greys in menu 4. The
    // item rules do not cover URL and letter, so those two depend on this method or EnableCommand.
    // `mappa` acts only in menu 0.
    EnableCommands(menu, {{ID_TELEFONA, telefona},
                          {ID_INVIA_FAX, fax},
                          {ID_INVIA_EMAIL, email},
                          {ID_VAI_URL, url},
                          {ID_SCRIVI_LETTERA, lettera},
                          {ID_CERCA_MAPPA, mappa}});
}
