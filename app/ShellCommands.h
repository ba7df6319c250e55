#pragma once
// The command ids of the main menu, the toolbar and the accelerators that the application
// and the main frame handle (the frame's own are members of CMainFrame).
#include "platform/WinTypes.h"

namespace ShellCommands {
constexpr UINT ID_FILE_NEW = 0xE100;
constexpr UINT ID_FILE_OPEN = 0xE101;
constexpr UINT ID_FILE_SAVE = 0xE103;
constexpr UINT ID_FILE_PRINT_SETUP = 0xE106;
constexpr UINT ID_APP_ABOUT = 0xE140;
constexpr UINT ID_APP_EXIT = 0xE141;
constexpr UINT ID_NEXT_PANE = 0xE650;
constexpr UINT ID_PREV_PANE = 0xE651;
constexpr UINT ID_NEXT_PAGE = 58114;
constexpr UINT ID_PREV_PAGE = 58115;
constexpr UINT ID_FIRST_PAGE = 101;
constexpr UINT ID_LAST_PAGE = 102;
constexpr UINT ID_GOTO_PAGE = 103;
constexpr UINT ID_RICARICA_CONFIGURAZIONE = 32774;
constexpr UINT ID_CONTROLLA_AGGIORNAMENTI = 32786;
constexpr UINT ID_ASSISTENZA_REMOTA = 32790;
constexpr UINT ID_CONFIGURAZIONE = 32791;
// The list of the users who log in.
constexpr UINT ID_UTENTI = 32792;
// File > Strumenti: the manager tools.
constexpr UINT ID_PERSONALIZZAZIONE_CAMPI = 32793;
constexpr UINT ID_TRASFERIMENTI_DATI = 32794;
constexpr UINT ID_ESPORTA_TABELLE_SQL = 32795;
constexpr UINT ID_CATALOGHI = 32796;
} // namespace ShellCommands
