#pragma once
// The category, family and group fields of the report-parameter dialogs: three combos, each
// with its "all" element (the empty key) and "..." opening its list. With the setting
// "default/famiglia/associacategoria" a chosen category filters the families (the family back
// to all), and with "default/gruppo/associafamiglia" a chosen family the groups; both
// settings are read once, when the fields are made. A dialog may give the three combos one
// "all" text of its own and keep them independent of each other.
#include "warehouse/combos/CBeanComboCategoria.h"
#include "warehouse/combos/CBeanComboFamiglia.h"
#include "warehouse/combos/CBeanComboGruppo.h"

#include <QObject>

class CExtComboBox;
class QPushButton;
class QWidget;

class CParserClassificazione : public QObject {
    Q_OBJECT
public:
    CParserClassificazione(QWidget* parent, CDatabase* database);
    // `testoTutti` the "all" element of the three combos; `cascata` false keeps them independent
    // whatever the settings say.
    CParserClassificazione(QWidget* parent, CDatabase* database, const QString& testoTutti, bool cascata);
    ~CParserClassificazione() override;

    void SetDatabase(CDatabase* database);
    // Loads the three combos on their stored keys.
    void Carica();
    // The chosen keys, empty for all.
    QString GetCategoria();
    QString GetFamiglia();
    QString GetGruppo();
    void AbilitaCategoria(bool enable);
    void AbilitaFamiglia(bool enable);
    void AbilitaGruppo(bool enable);
    bool CascataCategoria() const { return m_bAssociaCategoria; }
    bool CascataFamiglia() const { return m_bAssociaFamiglia; }

    CExtComboBox* m_comboCategoria;
    CExtComboBox* m_comboFamiglia;
    CExtComboBox* m_comboGruppo;
    QPushButton* m_buttonCategoria;
    QPushButton* m_buttonFamiglia;
    QPushButton* m_buttonGruppo;

    void OnCategoria();
    void OnFamiglia();
    void OnScegliCategoria();
    void OnScegliFamiglia();
    void OnScegliGruppo();

private:
    QWidget* m_pParent;
    CBeanComboCategoria m_beanCategoria;
    CBeanComboFamiglia m_beanFamiglia;
    CBeanComboGruppo m_beanGruppo;
    bool m_bAssociaCategoria = false;
    bool m_bAssociaFamiglia = false;
    bool m_bSubclassed = false;
};
