#pragma once
// The collaborator field of the report-parameter dialogs (agent, operator): the
// collaborators of a company in a combo with its "all" element (-1), and, where the dialog
// wants them, "..." (the company's collaborator list, then the combo reloaded on the chosen
// one) and "X" (back to the "all" element).
#include "partners/partners/CBeanComboCollaboratore.h"

#include <QWidget>

class CExtComboBox;
class QPushButton;

class CParserCampoCollaboratore : public QWidget {
    Q_OBJECT
public:
    CParserCampoCollaboratore(QWidget* parent, CDatabase* database, const QString& testoTutti, bool pulsanti);
    ~CParserCampoCollaboratore() override;

    void SetDatabase(CDatabase* database);
    // The company whose collaborators are listed; reloads and selects the stored one.
    void SetSocieta(long idSocieta);
    long GetSocieta() const { return m_lIdSocieta; }
    // The chosen collaborator (the combo's selection), -1 for "all".
    long GetId();
    void SetId(long id);
    void Abilita(bool enable);

    CExtComboBox* Combo() const { return m_combo; }
    CBeanComboCollaboratore& Bean() { return m_bean; }
    QPushButton* Scegli() const { return m_buttonScegli; }
    QPushButton* Pulisci() const { return m_buttonPulisci; }

    void OnScegli();

private:
    CBeanComboCollaboratore m_bean;
    CExtComboBox* m_combo;
    QPushButton* m_buttonScegli = nullptr;
    QPushButton* m_buttonPulisci = nullptr;
    long m_lIdSocieta = -1;
    bool m_bSubclassed = false;
};
