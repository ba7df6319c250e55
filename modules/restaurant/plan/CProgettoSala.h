#pragma once
// The layout editor of the room plan: in design mode the tables and walls of the room's model
// are moved and resized on the plan's editor, tables and walls added, tables modified (number
// and seats through the table form) and deleted (refused while a ticket is open on them),
// walls deleted, and the layout saved in one transaction (told, nothing written, the plan as
// it was, on a database error). The page that shows the plan gives the menus' choice and the
// table form.
#include <QFont>
#include <functional>

class CDiagramEditor;
class CDiagramEntity;
class CDiagramTavolo;
class CModelloSala;
class QAction;
class QMenu;
class QPoint;
class QPushButton;
class QString;
class QWidget;

class CProgettoSala {
public:
    // What the page gives the editor.
    struct Pagina {
        // The parent of the menus.
        QWidget* finestra = nullptr;
        // The chosen command of a popup menu at the screen point; 0 when none was chosen.
        std::function<int(QMenu& menu, const QPoint& screenPoint)> sceltaMenu;
        // The table form in insert (numero < 0) or modify mode: true on OK with the table's
        // number and seats.
        std::function<bool(long sala, long numero, long& nuovoNumero, long& coperti)> apriTavolo;
        // Told when a table has been deleted.
        std::function<void(long numero)> tavoloEliminato;
    };

    CProgettoSala(CModelloSala& modello, CDiagramEditor* editor, QPushButton* progetta, QPushButton* aggiungi,
                  const QFont& font, Pagina pagina);

    // Design mode on or off (on only with a room); the buttons follow.
    void Abilita(bool on);
    bool IsAttivo() const { return m_bAttivo; }
    // The layout saved, then design mode left; false (the mode kept) when the save failed.
    bool SalvaEChiudi();
    // The layout written; false (told, nothing written, the plan as it was) on a database error.
    bool Salva();
    // A changed layout saved when the user agrees.
    void ChiediSalvataggio();

    // The add menu under its button: a table or a wall.
    void MenuAggiungi();
    // The entity's menu at the point of the editor: modify or delete a table, delete a wall.
    void MenuEntita(CDiagramEntity* entity, const QPoint& point);
    void AggiungiTavolo();
    void AggiungiMuro();
    void ModificaTavolo(CDiagramTavolo* tavolo);
    void EliminaTavolo(CDiagramTavolo* tavolo);
    void EliminaEntita(CDiagramEntity* entity);

    // A menu item that carries its command as data, as the plan's menus are made.
    static QAction* VoceMenu(QMenu& menu, const QString& testo, int comando, bool attiva);

private:
    CModelloSala& m_modello;
    CDiagramEditor* m_editor;
    QPushButton* m_btnProgetta;
    QPushButton* m_btnAggiungi;
    QFont m_font;
    Pagina m_pagina;
    bool m_bAttivo = false;
};
