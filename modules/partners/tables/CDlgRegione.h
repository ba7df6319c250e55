/*
 * Gives callers a form for one region row: SetId chooses it before loading, and after a successful
 * insert GetId returns the generated id.
 */
#pragma once
// The record form of a region: its name.
#include "framework/dialogs/CDorvoFormDialog.h"

class QLineEdit;

class CDlgRegione : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgRegione)
public:
    CDlgRegione(QWidget* parent, CDatabase* database);

    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }

    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    QLineEdit* m_editNome;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Stays -1 until SetId or OnEventNew assigns an id.
    long m_lId = -1;
    QString m_strNome;
};
