/*
 * Declares a form whose caller sets the row's id before opening it and reads GetId after OK,
 * because an insert replaces that id with a newly drawn one.
 */
#pragma once
// The record form of a business sector: its description.
#include "framework/dialogs/CDorvoFormDialog.h"

class QLineEdit;

class CDlgSettore : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgSettore)
public:
    CDlgSettore(QWidget* parent, CDatabase* database);

    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }

    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    virtual bool CheckFields();

    QLineEdit* m_editNome;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    long m_lId = 0;
    QString m_strNome;
};
