#pragma once
// The site (depot) field of the report-parameter dialogs: the sites of a company in a combo
// with " *** Tutti *** " (-1), and "..." opening the company's site list, after which the combo
// is reloaded on the chosen site.
#include "partners/partners/CBeanComboSedeSocieta.h"

#include <QWidget>

class CExtComboBox;
class QPushButton;

class CParserCampoSede : public QWidget {
    Q_OBJECT
public:
    CParserCampoSede(QWidget* parent, CDatabase* database);
    ~CParserCampoSede() override;

    void SetDatabase(CDatabase* database);
    // The company whose sites are listed; reloads and selects the stored site.
    void SetSocieta(long idSocieta);
    // The chosen site, -1 for all.
    long GetId();
    void Abilita(bool enable);

    CExtComboBox* Combo() const { return m_combo; }
    QPushButton* Scegli() const { return m_buttonScegli; }

    void OnScegli();

private:
    CBeanComboSedeSocieta m_bean;
    CExtComboBox* m_combo;
    QPushButton* m_buttonScegli;
    long m_lIdSocieta = -1;
    bool m_bSubclassed = false;
};
