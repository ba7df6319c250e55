#pragma once
// The record forms of a bank (ABI and name) and of a bank branch (its bank, CAB and name), on
// the automatic form: the recordset binds the fields, NOT NULL columns are mandatory, a new
// record takes its key from the table's generator.
#include "framework/autowindows/CDorvoAutoFormDialog.h"
#include "partners/partners/CChildComboSelectBanca.h"

class CBancaAgenziaSet;
class CBancaSet;
class QLabel;
class QLineEdit;

class CDlgBanca : public CDorvoAutoFormDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgBanca)
public:
    enum { IDD = 5445 };
    CDlgBanca();
    CDlgBanca(QWidget* parent, CDatabase* database);

    QLineEdit* m_editABI;
    QLineEdit* m_editDescrizione;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void Build();
    CBancaSet& Set();
};

class CDlgBancaAgenzia : public CDorvoAutoFormDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgBancaAgenzia)
public:
    enum { IDD = 5446, IDC_BANCA = 1001 };
    CDlgBancaAgenzia();
    CDlgBancaAgenzia(QWidget* parent, CDatabase* database);
    ~CDlgBancaAgenzia() override;

    // "idBanca" (a long*): the bank of the record being edited.
    void* GetVirtualProperty(const QString& name) override;
    void SetVirtualProperty(const QString& name, void* value) override;

    bool OnEventOtherLoad() override;

    CChildComboSelectBanca m_selBanca;
    QLabel* m_placeholderBanca;
    QLineEdit* m_editCAB;
    QLineEdit* m_editDescrizione;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void Build();
    CBancaAgenziaSet& Set();

    long m_lIdBancaPreset = 0;
    bool m_bPreset = false;
};
