#pragma once
// The edit cycle of the partner card's panes: a pane opens read-only; when its host has enabled
// updating it shows "Modifica", which switches it to editing and becomes "Salva", and
// "Annulla", enabled only while editing. The pane decides what saving and cancelling do; this
// class only switches operation, read-only state and the two buttons.
#include "framework/dialogs/CDorvoChildDialog.h"

class QPushButton;

class CCardPaneEditCycle {
public:
    // The two buttons are made here, hidden, as children of the pane.
    CCardPaneEditCycle(CDorvoChildDialog* pane, int idModifica, int idAnnulla);

    QPushButton* Modifica() const { return m_btnModifica; }
    QPushButton* Annulla() const { return m_btnAnnulla; }
    bool IsEditing() const { return m_bEditing; }
    bool IsUpdateEnabled() const { return m_bUpdate; }
    void EnableUpdate(bool enable) { m_bUpdate = enable; }

    // After loading: with updating enabled "Modifica" shows enabled and "Annulla" shows
    // disabled; without, both stay hidden.
    void ShowButtons();
    // Editing: operation 2, writable, "Salva" (icon 11358) and "Annulla" enabled. Viewing:
    // operation 3, read-only, "Modifica" (icon 11364) and "Annulla" disabled.
    void SetEditing(bool editing);

    // A push button with a 16-pixel icon of the resource library.
    static QPushButton* NewButton(QWidget* parent, int id, const QString& text, unsigned icon);
    static void SetIcon(QPushButton* button, unsigned icon);
    // The background of an edit or combo box; an invalid colour gives back the default.
    static void Tint(QWidget* control, const QColor& colour);

private:
    CDorvoChildDialog* m_pPane;
    QPushButton* m_btnModifica;
    QPushButton* m_btnAnnulla;
    bool m_bUpdate = false;
    bool m_bEditing = false;
};
