#pragma once
// The form of one distribution zone (ZONA): its description, any text (the empty one too).
// It inserts (1), modifies (2) or shows (3) a zone; after an insert GetId is the new key.
#include "framework/dialogs/CDorvoFormDialog.h"

class QLineEdit;

class CDlgZona : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgZona)
public:
    enum { IDD = 22300, IDC_ZONA_DESCRIZIONE = 22301 };

    CDlgZona(QWidget* parent, CDatabase* database);
    ~CDlgZona() override;

    void SetId(const long& id) { m_lId = id; }
    long GetId() const { return m_lId; }
    QString GetDescrizione() const { return m_strDescrizione; }

    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    QLineEdit* EditDescrizione() const { return m_editDescrizione; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    long m_lId = -1;
    QString m_strDescrizione;
    QLineEdit* m_editDescrizione;
};
