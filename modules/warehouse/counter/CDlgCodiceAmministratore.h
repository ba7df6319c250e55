#pragma once
// Asks for the administrator code and hands back what was typed; the caller compares it.
#include "platform/widgets/CDialog.h"

class QLineEdit;

class CDlgCodiceAmministratore : public CDialog {
    Q_OBJECT
public:
    enum { IDD = 8020 };
    static constexpr int IDC_CODICE = 8850;

    explicit CDlgCodiceAmministratore(QWidget* parent = nullptr);
    ~CDlgCodiceAmministratore() override;

    // The typed code, after IDOK.
    const QString& GetCodice() const { return m_strCodice; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QString m_strCodice;
    QLineEdit* m_editCodice;
};
