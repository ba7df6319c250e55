#pragma once
// The card's "Informazioni aggiuntive" page: the notes, the note-copy flag and the ten fields
// whose labels and mandatory flags come from the configuration ("tabella/articolo/infostr1"
// to "infostr5", "infonum1" to "infonum5"). It edits the card's article in place.
#include "framework/application/CConfigAdministrator.h"
#include "framework/dialogs/CDorvoChildDialog.h"

class CDomainArticolo;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class CChildInfoaggArticolo : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildInfoaggArticolo)
public:
    CChildInfoaggArticolo(QWidget* parent, CDatabase* database);
    ~CChildInfoaggArticolo() override;

    void SetArticolo(CDomainArticolo* articolo) { m_pArticolo = articolo; }

    bool OnEventNew() override { return true; }
    bool OnEventUpdate() override { return true; }
    // The card's field check: the first mandatory text field left empty is told by its label.
    bool CheckFields();

    QPlainTextEdit* m_editNote;
    QCheckBox* m_checkRiportaNote;
    QLabel* m_labelNum[5];
    QLineEdit* m_editNum[5];
    QLabel* m_labelStr[5];
    QLineEdit* m_editStr[5];

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CDomainArticolo* m_pArticolo = nullptr;
    CConfigAdministrator::CAdditionalParam m_paramStr[5];
    CConfigAdministrator::CAdditionalParam m_paramNum[5];
};
