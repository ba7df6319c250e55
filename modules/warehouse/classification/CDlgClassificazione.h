#pragma once
// The form of a category, family or group: code (upper case, numbered automatically on
// insert when configured), description, two extended descriptions, two photos copied into the
// photo folder, the parent (department, category, family) and, for families, the free-goods
// valuation. Categories save in one transaction; a failed save removes the photos it copied.
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include "warehouse/classification/ClassificationUi.h"
#include <memory>

class CBeanComboReparto;
class CDecimalPercentageEdit;
class CExtComboBox;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CDlgClassificazione : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgClassificazione)
public:
    CDlgClassificazione(ClassificationUi::ELevel level, UINT idd, QWidget* parent, CDatabase* database);
    ~CDlgClassificazione() override;

    void SetGestisciFoto(int foto) { m_nGestisciFoto = foto; }
    void SetId(const QString& id) { m_strId = id; }
    const QString& GetId() const { return m_strId; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    bool CheckFields();

    // The photo "..." buttons (index 0 or 1); the parent's "..." and "X".
    void OnFotoSeleziona(int index);
    void OnParentSeleziona();
    void OnParentDel();

    QLineEdit* m_editCodice;
    QLineEdit* m_editDescrizione;
    QPlainTextEdit* m_editEstesa[2];
    QLineEdit* m_editFoto[2];
    QPushButton* m_btnFoto[2];
    CExtComboBox* m_comboParent;
    QPushButton* m_btnParent;
    QPushButton* m_btnParentDel;
    QCheckBox* m_checkCompleta = nullptr;
    CDecimalPercentageEdit* m_editOmaggio = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Writes the row (insert or update) inside the save; categories' band links follow.
    virtual void StoreExtra() {}
    virtual bool CheckExtra() { return true; }
    virtual void LoadExtra() {}

    bool Save(bool insert);
    void CaricaParent();
    void SelezionaParent();
    QString ParentCode();

    ClassificationUi::ELevel m_level;
    class QVBoxLayout* m_layout = nullptr;
    QString m_strId;
    QString m_strDescrizione;
    QString m_strEstesa[2];
    QString m_strFoto[2];      // the field: archived name or a chosen path
    QString m_strFotoLetta[2]; // as stored
    int m_nCompleta = 1;
    Decimal m_omaggio = Decimal(0);
    QString m_strParent;
    int m_nGestisciFoto = 0;
    bool m_bAssocia = false;
    std::unique_ptr<CBeanComboReparto> m_beanReparto;
};
