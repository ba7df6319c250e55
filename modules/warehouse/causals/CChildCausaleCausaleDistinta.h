#pragma once
// The "Causale distinta" page of a warehouse causal: the causals of its bill-of-materials
// documents and of its automatic ones, chosen among the causals of the bill-of-materials module
// (25). The causal dialog stores the ids; the page stores nothing.
#include "framework/dialogs/CDorvoChildDialog.h"

class CExtComboBox;
class QPushButton;

class CChildCausaleCausaleDistinta : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildCausaleCausaleDistinta)
public:
    enum { IDD = 8302 };
    static constexpr int kModuloDistinta = 25;

    CChildCausaleCausaleDistinta(QWidget* parent, CDatabase* database);
    ~CChildCausaleCausaleDistinta() override;

    long GetIdCausaleDistinta() const { return m_lIdCausaleDistinta; }
    void SetIdCausaleDistinta(long id) { m_lIdCausaleDistinta = id; }
    long GetIdCausaleDistintaAuto() const { return m_lIdCausaleDistintaAuto; }
    void SetIdCausaleDistintaAuto(long id) { m_lIdCausaleDistintaAuto = id; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override { return true; }
    bool OnEventUpdate() override { return true; }

    // "...": the causal list of module 25 picks the linked causal of the combo (0 or 1).
    void OnScegli(int which);
    // "X": no linked causal.
    void OnCancella(int which);

    CExtComboBox* m_combo[2];
    QPushButton* m_btnScegli[2];
    QPushButton* m_btnCancella[2];

private:
    long& Id(int which) { return which == 0 ? m_lIdCausaleDistinta : m_lIdCausaleDistintaAuto; }
    // Fills the combo (a database error is shown; what was filled stays).
    void Riempi(int which);
    void Seleziona(int which);

    long m_lIdCausaleDistinta = -1;
    long m_lIdCausaleDistintaAuto = -1;
};
