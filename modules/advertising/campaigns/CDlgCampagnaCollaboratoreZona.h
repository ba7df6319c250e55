#pragma once
// The collaborator who distributes the flyers of one zone of a campaign, and the day of that
// assignment. The campaign's form hands in the campaign, the zone, the collaborator (-1 none)
// and the day (null: none), and reads back the collaborator, his name and the day after OK;
// the dialog itself writes nothing.
#include "framework/dialogs/CDorvoFormDialog.h"
#include "platform/COleDateTime.h"

class CDateTimeCtrlVuoto;
class CExtComboBox;
class QLineEdit;
class QPushButton;

class CDlgCampagnaCollaboratoreZona : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgCampagnaCollaboratoreZona)
public:
    enum {
        IDD = 22550,
        IDC_CCZ_CAMPAGNA = 22551,
        IDC_CCZ_ZONA = 22552,
        IDC_CCZ_COLLABORATORE = 22553,
        IDC_CCZ_SELEZ = 22554,
        IDC_CCZ_DESELEZ = 22555,
        IDC_CCZ_RICARICA = 22556,
        IDC_CCZ_DATA = 22557,
    };

    CDlgCampagnaCollaboratoreZona(QWidget* parent, CDatabase* database);
    ~CDlgCampagnaCollaboratoreZona() override;

    void SetIdCampagna(long id) { m_lIdCampagna = id; }
    void SetIdZona(long id) { m_lIdZona = id; }
    void SetIdCollaboratore(long id) { m_lIdCollaboratore = id; }
    long GetIdCollaboratore() const { return m_lIdCollaboratore; }
    QString GetCollaboratore() const { return m_strCollaboratore; }
    // The day of the assignment; a null or invalid value: none.
    void SetData(const COleDateTime& data) { m_data = data; }
    COleDateTime GetData() const { return m_data; }

    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    void OnSelezCollaboratore();
    void OnDeselezCollaboratore();
    void OnRicarica();

    CExtComboBox* ComboCollaboratore() const { return m_comboCollaboratore; }
    CDateTimeCtrlVuoto* Data() const { return m_pickerData; }
    QLineEdit* EditCampagna() const { return m_editCampagna; }
    QLineEdit* EditZona() const { return m_editZona; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void CaricaLista();
    void LeggiSelezione();

    QString m_strCampagna;
    QString m_strZona;
    QString m_strCollaboratore;
    COleDateTime m_data = COleDateTime::GetCurrentTime();
    long m_lIdCollaboratore = -1;
    long m_lIdZona = -1;
    long m_lIdCampagna = -1;

    QLineEdit* m_editCampagna;
    QLineEdit* m_editZona;
    CExtComboBox* m_comboCollaboratore;
    QPushButton* m_btnSelez;
    QPushButton* m_btnDeselez;
    QPushButton* m_btnRicarica;
    CDateTimeCtrlVuoto* m_pickerData;
};
