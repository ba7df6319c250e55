#pragma once
// "Configura vendita al banco": the touch keypad layouts by name (new, renamed, deleted), the
// look of their two grids with a preview of each, and the sections and article buttons of the
// chosen layout. The caller sets the current layout before the run and reads it back after:
// the one last chosen here.
#include "controls/CArrayCtrl.h"
#include "framework/dialogs/CDorvoDialog.h"

#include <QFont>

class CColorSelect;
class CDorvoButtonListCtrl;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

class CDlgTouchConfigura : public CDorvoDialog, public CArrayCtrlOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgTouchConfigura)
public:
    enum {
        IDD = 8014,
        IDC_CONFIGURAZIONE = 8938,
        IDC_NOME = 8939,
        IDC_NUOVA = 8646,
        IDC_RINOMINA = 9374,
        IDC_ELIMINA = 8648,
        IDC_SEZ_COLORE_LISTA = 8396,
        IDC_SEZ_COLORE_PULSANTI = 8397,
        IDC_SEZ_COLORE_TESTO = 8399,
        IDC_SEZ_FONT = 8932,
        IDC_SEZ_FONT_SCEGLI = 8933,
        IDC_SEZ_LARGHEZZA = 8410,
        IDC_SEZ_ALTEZZA = 8411,
        IDC_PULS_COLORE_LISTA = 9655,
        IDC_PULS_COLORE_PULSANTI = 8391,
        IDC_PULS_COLORE_TESTO = 8395,
        IDC_PULS_PIATTO = 8392,
        IDC_PULS_ARROTONDATO = 8394,
        IDC_PULS_FONT = 8936,
        IDC_PULS_FONT_SCEGLI = 8937,
        IDC_PULS_LARGHEZZA = 8413,
        IDC_PULS_ALTEZZA = 8935,
        IDC_APPLICA = 8401,
        IDC_SEZIONE_AGGIUNGI = 8404,
        IDC_SEZIONE_MODIFICA = 8884,
        IDC_SEZIONE_ELIMINA = 8406,
        IDC_SEZIONI = 8412,
        IDC_PULSANTE_AGGIUNGI = 8407,
        IDC_PULSANTE_MODIFICA = 8408,
        IDC_PULSANTE_ELIMINA = 8409,
        IDC_PULSANTI = 8403,
    };

    explicit CDlgTouchConfigura(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgTouchConfigura() override;

    void SetConfigurazione(long id) { m_lConfigurazione = id; }
    long GetConfigurazione() const { return m_lConfigurazione; }
    bool IsModificata() const { return m_bModificata; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    // Saves the changed look; a failed save keeps the dialog open.
    bool OnEventOK() override;
    int OnArrayCtrlNotify(NMARRAYCTRL* notice) override;

    // The combo's selection becomes the current layout, after asking what to do with
    // unsaved changes of the one shown.
    void OnSelezionaConfigurazione();
    // The look shown in the controls into the layout's row; false when it failed (said).
    bool Salva();
    void OnNuova();
    void OnRinomina();
    void OnElimina();
    // The controls' look on the two previews only.
    void OnApplica();
    void OnSezioneAggiungi();
    void OnSezioneModifica();
    void OnSezioneElimina();
    void OnPulsanteAggiungi();
    void OnPulsanteModifica();
    void OnPulsanteElimina();
    // The font dialog for the sections' (the buttons') font; a chosen font marks a change.
    void OnScegliFont(bool sezioni);

    QComboBox* GetCombo() const { return m_combo; }
    CDorvoButtonListCtrl& GetAnteprimaSezioni() { return *m_sezioni; }
    CDorvoButtonListCtrl& GetAnteprimaPulsanti() { return *m_pulsanti; }

private:
    void CreaControlli();
    void SegnaModifica();
    // The layout's look into the controls, the previews and the section preview.
    void CaricaConfigurazione();
    // The name typed in 8939, checked: not empty (`vuoto` is the message), not the name of
    // another layout. Empty when refused (said, focus on the name).
    QString NomeControllato(const QString& vuoto, int esclusa);
    void MostraFont();
    // The selected section or button; -1, with a warning to the user, when none is selected.
    long SezioneScelta();
    long PulsanteScelto();
    // The selected row of `lista`; -1, with the warning to select `cosa` first, when none is.
    int RigaScelta(const CDorvoButtonListCtrl& lista, const char* cosa);
    // The user's yes to deleting `cosa` named `nome`.
    bool EliminazioneConfermata(const char* cosa, const QString& nome);
    // The section or button form opened for `operazione` (-1: a new one); its OK reads the
    // preview again.
    void ApriSezione(EDorvoWindowOperation operazione, long sezione);
    void ApriPulsante(EDorvoWindowOperation operazione, long sezione, long pulsante);
    // The section or button preview read again (a failure is shown) and repainted.
    void RicaricaSezioni();
    void RicaricaPulsanti(long sezione);

    long m_lConfigurazione = -1;
    bool m_bModificata = false;
    // Changes made while the controls are filled from the database are not the user's.
    bool m_bCaricamento = false;
    QFont m_fontSezioni;
    QFont m_fontPulsanti;

    QComboBox* m_combo = nullptr;
    QLineEdit* m_editNome = nullptr;
    CColorSelect* m_colori[6] = {}; // sections: list, buttons, text; then the same for buttons
    QLineEdit* m_editFontSezioni = nullptr;
    QLineEdit* m_editFontPulsanti = nullptr;
    QSpinBox* m_dimensioni[4] = {}; // sections: width, height; buttons: width, height
    QCheckBox* m_checkPiatto = nullptr;
    QCheckBox* m_checkArrotondato = nullptr;
    CDorvoButtonListCtrl* m_sezioni = nullptr;
    CDorvoButtonListCtrl* m_pulsanti = nullptr;
};
