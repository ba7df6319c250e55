/*
 * Runs the design mode of a room's plan: user commands become changes of the shared model, and the
 * editor is then repainted. One mode flag, set in one place, drives the buttons and the editor
 * together. Adding a table or a wall, or removing an entity, raises the editor's modified flag,
 * and a successful save clears it. Deleting a table goes to the database at once instead of
 * waiting for that save. Database errors from the model are caught here and shown to the user.
 */
#include "restaurant/plan/CProgettoSala.h"

#include "framework/application/CIconTable.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "restaurant/diagram/CDiagramEditor.h"
#include "restaurant/diagram/CDiagramMuro.h"
#include "restaurant/diagram/CDiagramTavolo.h"
#include "restaurant/plan/CModelloSala.h"

#include <QMenu>
#include <QPushButton>

namespace {

// A narrow literal holding an accented letter, so it has to be turned into text with
// QString::fromUtf8 as ChiediSalvataggio does.
const char* const kDomandaSalva = "<b>ATTENZIONE!!</b>\n\nLa configurazione della sala è stata "
                                  "modificata.\nSi desidera salvare le modifiche "
                                  "apportate?\n\nCliccare sul pulsante <b>Si</b> per salvare.\nCliccare sul "
                                  "pulsante <b>No</b> per annullare le "
                                  "modifiche.\n";

} // namespace

// The model, the editor and the buttons are only referred to and must outlive this object. The
// buttons are not touched here: they match the mode only after the first call of Abilita.
CProgettoSala::CProgettoSala(CModelloSala& modello, CDiagramEditor* editor, QPushButton* progetta,
                             QPushButton* aggiungi, const QFont& font, Pagina pagina)
    : m_modello(modello), m_editor(editor), m_btnProgetta(progetta), m_btnAggiungi(aggiungi), m_font(font),
      m_pagina(std::move(pagina)) {}

// The menu owns the action, so the returned pointer is good only while the menu lives.
QAction* CProgettoSala::VoceMenu(QMenu& menu, const QString& testo, int comando, bool attiva) {
    QAction* a = menu.addAction(testo);
    a->setData(comando);
    a->setEnabled(attiva);
    return a;
}

// The design button is enabled first because the mode is then derived from it. With room -1,
// Abilita(true) disables the button, the mode stays off, the text is "Progetta SALA" and the
// editor gets design mode 0.
void CProgettoSala::Abilita(bool on) {
    m_btnProgetta->setEnabled(m_modello.GetSala() > 0);
    m_bAttivo = on && m_btnProgetta->isEnabled();
    m_btnProgetta->setText(m_bAttivo ? QStringLiteral("Salva SALA") : QStringLiteral("Progetta SALA"));
    m_btnProgetta->setIcon(CIconTable::GetIcon(m_bAttivo ? 11358 : 11364));
    m_btnProgetta->setIconSize(QSize(32, 32));
    m_btnAggiungi->setEnabled(m_bAttivo);
    m_editor->SetDesignMode(m_bAttivo ? 1 : 0);
}

bool CProgettoSala::Salva() {
    try {
        m_modello.Salva();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(m_pagina.finestra, e);
        return false;
    }
    // Reached only when the model's save did not throw. After a failure the flag stays raised, so
    // ChiediSalvataggio still asks about the same changes.
    m_editor->SetModified(0);
    return true;
}

bool CProgettoSala::SalvaEChiudi() {
    if (!Salva())
        return false;
    Abilita(false);
    m_btnAggiungi->setEnabled(false);
    m_editor->RefreshAll();
    m_editor->viewport()->update();
    return true;
}

// The question is skipped when nothing was modified, since the flag is tested first. An answer
// other than Yes leaves both the flag and the plan as they are.
void CProgettoSala::ChiediSalvataggio() {
    if (m_editor->IsModified() &&
        CMessageBoxUtility::AfxMessageBox(m_pagina.finestra, QString::fromUtf8(kDomandaSalva),
                                          MB_YESNO | MB_ICONQUESTION) == IDYES)
        Salva();
}

// Does nothing outside design mode. The button is held down while the menu's choice is awaited,
// then released before the command runs, so it does not look pressed behind the table form.
void CProgettoSala::MenuAggiungi() {
    if (!m_editor->GetDesignMode())
        return;
    QMenu menu(m_pagina.finestra);
    menu.setFont(m_font);
    VoceMenu(menu, QStringLiteral("Aggiungi tavolo"), 101, true);
    VoceMenu(menu, QStringLiteral("Aggiungi elemento divisorio"), 102, true);
    menu.addSeparator();
    VoceMenu(menu, QStringLiteral("Chiudi menù"), 1, true);
    m_btnAggiungi->setDown(true);
    const int comando =
        m_pagina.sceltaMenu(menu, m_btnAggiungi->mapToGlobal(m_btnAggiungi->rect().bottomLeft()));
    m_btnAggiungi->setDown(false);
    if (comando == 101)
        AggiungiTavolo();
    else if (comando == 102)
        AggiungiMuro();
}

// The number -1 opens the form in insert mode. The form gives back the new table's number, and the
// model reads the row by that number, so the row must already be stored when the form returns.
void CProgettoSala::AggiungiTavolo() {
    long numero = -1, coperti = 0;
    if (!m_pagina.apriTavolo(m_modello.GetSala(), -1, numero, coperti))
        return;
    CDiagramEntity* tavolo = nullptr;
    try {
        tavolo = m_modello.AggiungiTavolo(numero);
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(m_pagina.finestra, e);
    }
    // Still null when the read threw or the room has no table of that number; the plan is then
    // left unmodified.
    if (tavolo) {
        m_editor->SetModified(1);
        m_editor->RefreshAll();
        m_editor->viewport()->update();
    }
}

void CProgettoSala::AggiungiMuro() {
    if (!m_modello.AggiungiMuro())
        return;
    m_editor->SetModified(1);
    m_editor->viewport()->update();
}

// The entity must not be null, as its type is read without a test. The cast gives null for
// anything but a table, which disables the two table items; a wall enables the third. The closing
// item's -1 and the 0 of no choice match no branch.
void CProgettoSala::MenuEntita(CDiagramEntity* entity, const QPoint& point) {
    auto* tavolo = dynamic_cast<CDiagramTavolo*>(entity);
    QMenu menu(m_pagina.finestra);
    menu.setFont(m_font);
    VoceMenu(menu, QStringLiteral("Modifica tavolo"), 101, tavolo != nullptr);
    VoceMenu(menu, QStringLiteral("Elimina tavolo"), 102, tavolo != nullptr);
    VoceMenu(menu, QStringLiteral("Elimina elemento divisorio"), 103,
             entity->GetType() == CDiagramMuro::GetTypeString());
    menu.addSeparator();
    VoceMenu(menu, QStringLiteral("Chiudi menù"), -1, true);
    const int comando = m_pagina.sceltaMenu(menu, m_editor->viewport()->mapToGlobal(point));
    if (comando == 101 && tavolo)
        ModificaTavolo(tavolo);
    else if (comando == 102 && tavolo)
        EliminaTavolo(tavolo);
    else if (comando == 103)
        EliminaEntita(entity);
}

void CProgettoSala::ModificaTavolo(CDiagramTavolo* tavolo) {
    long numero = -1, coperti = 0;
    if (!tavolo || !m_pagina.apriTavolo(m_modello.GetSala(), tavolo->GetTavolo(), numero, coperti))
        return;
    tavolo->SetTavolo(numero);
    tavolo->SetCoperti(coperti);
    // The index is keyed by number, so it is rebuilt after the entity has its new one. If table 5
    // became 12 without this, Tavolo(5) would still find it and Tavolo(12) would give null.
    m_modello.RicostruisciIndice();
    m_editor->viewport()->update();
}

void CProgettoSala::EliminaTavolo(CDiagramTavolo* tavolo) {
    if (!tavolo)
        return;
    // Copied before the deletion, because the entity is taken off the plan and must not be read
    // when the page is told.
    const long numero = tavolo->GetTavolo();
    try {
        if (m_modello.ComandeAperte(numero) > 0) {
            CMessageBoxUtility::AfxMessageBox(
                m_pagina.finestra,
                QStringLiteral(
                    "ATTENZIONE!\n\nImpossibile eliminare il tavolo %1:\nè occupato da una comanda "
                    "in corso.")
                    .arg(numero),
                MB_ICONEXCLAMATION);
            return;
        }
        if (CMessageBoxUtility::AfxMessageBox(
                m_pagina.finestra, QStringLiteral("Eliminare il tavolo %1 dalla sala?").arg(numero),
                MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return;
        m_modello.EliminaTavolo(tavolo);
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(m_pagina.finestra, e);
        return; // the table stays on the plan as in the database
    }
    if (m_pagina.tavoloEliminato)
        m_pagina.tavoloEliminato(numero);
    m_editor->viewport()->update();
}

// The wall goes from the plan now and from the database when the layout is next saved. The pointer
// must not be used after Rimuovi, which frees the entity.
void CProgettoSala::EliminaEntita(CDiagramEntity* entity) {
    if (!entity)
        return;
    m_modello.Rimuovi(entity);
    m_editor->SetModified(1);
    m_editor->viewport()->update();
}
