#pragma once
// The edit cycle the panes of the partner card share. A pane opens read-only (view); when its
// host has enabled updating it shows "Modifica", which switches it to editing (modify) and
// becomes "Salva", and "Annulla", which discards the changes:
//   "Modifica" (viewing): editing; every field writable but those the pane keeps read-only
//                         (OnEditingChanged); "Annulla" enabled; caption "Salva".
//   "Salva" (editing):    controls to members, CheckFields, OnEventUpdate; only when all
//                         succeed the pane returns to viewing and OnSaved runs. A refusal or a
//                         database failure keeps the pane in editing with what was typed.
//   "Annulla":            OnAnnulla (by default the pane is loaded again), then viewing.
// A derived pane creates the two buttons with CreateEditButtons in its constructor and places
// them (NewEditButtonsRow: at the right edge); a pane that overrides OnEventPostLoad calls this
// one's.
// A pane the main program creates by name takes the virtual properties "idAzienda" (long*)
// and "enableUpdate" (bool*).
#include "framework/dialogs/CDorvoChildDialog.h"
#include <functional>

class CAziendaSet;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

class CChildAziendaCardPane : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildAziendaCardPane)
public:
    CChildAziendaCardPane(UINT nIDTemplate, QWidget* parent, CDatabase* database);
    ~CChildAziendaCardPane() override;

    // Allows the edit cycle: the buttons appear at the next load.
    void EnableUpdate(bool enable) { m_bUpdateEnabled = enable; }
    bool IsUpdateEnabled() const { return m_bUpdateEnabled; }
    bool IsEditing() const { return m_bEditing; }

    // The partner the pane shows.
    virtual void SetIdAzienda(long id) = 0;

    bool OnEventPostLoad() override;
    // Loads the pane again; the buttons follow whether updating is enabled now.
    bool Load() override;
    void SetVirtualProperty(const QString& name, void* value) override;

    QPushButton* m_btnModifica = nullptr;
    QPushButton* m_btnAnnulla = nullptr;

    // The message a save gives when the partner is no longer in the database.
    static QString SoggettoNonPresente();

protected:
    // The two buttons, hidden until the load finds updating enabled.
    void CreateEditButtons(int idModifica, int idAnnulla);
    // A row that keeps the two buttons at the right edge, for the caller's layout.
    QHBoxLayout* NewEditButtonsRow();

    // "Modifica" or "Salva".
    void OnBnClickedModifica();
    void OnBnClickedAnnulla();
    // Switches between viewing (false) and editing (true).
    virtual void EnableEditing(bool enable);
    // After the switch: a pane keeps some fields read-only while editing and paints its fields.
    virtual void OnEditingChanged(bool editing) {}
    // The checks before saving; each refusal has told the user why.
    virtual bool CheckFields() { return true; }
    // After a save that succeeded, back in viewing.
    virtual void OnSaved() {}
    // "Annulla": what is shown again (by default the pane reloads from the database).
    virtual void OnAnnulla() { Load(); }

    // How a pane shows a database error: the framework's explained message, or the error's
    // own text with the warning icon.
    enum class EErrore { Spiegato, Testo };
    // Saves the partner's row in one transaction: `fill` sets the columns the pane keeps.
    // A partner no longer there gives `nonPresente` (information icon); a database error is
    // shown as `errore` says and leaves the row as it was. False when nothing was saved.
    bool AggiornaAzienda(long id, const std::function<void(CAziendaSet&)>& fill, EErrore errore,
                         const QString& nonPresente = SoggettoNonPresente());

    // Edits paint as optional fields, RGB(193, 253, 157), while the pane is not in view
    // mode; choice fields RGB(230, 247, 179). Read-only in view mode, the default look.
    void PaintOptionalEdit(QWidget* field) const;
    void PaintOptionalChoice(QWidget* field) const;

private:
    // Shows the buttons when updating is enabled: "Modifica" enabled, "Annulla" while editing.
    void ShowEditButtons();

    bool m_bUpdateEnabled = false;
    bool m_bEditing = false;
};
