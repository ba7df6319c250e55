#pragma once
// "Ricerca persona per nome": each press of "Trova Successivo" selects the next person whose
// surname and name match the typed patterns (bound LIKE values; '%' and '_' as typed) in
// the persons pane; after the last one, "Ricerca terminata" until a text changes.
#include "framework/dialogs/CDorvoChildDialog.h"
#include <memory>

class CPersonaSet;
class QLineEdit;
class QPushButton;

class CDlgRicercaPersonaXNome : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgRicercaPersonaXNome)
public:
    CDlgRicercaPersonaXNome(QWidget* parent, CDatabase* database);
    ~CDlgRicercaPersonaXNome() override;

    void OnTrovaSuccessivo();

    QLineEdit* m_editCognome;
    QLineEdit* m_editNome;
    QPushButton* m_btnTrova;

private:
    QString m_strCognome;
    QString m_strNome;
    std::unique_ptr<CPersonaSet> m_set;
};
