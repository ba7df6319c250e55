#pragma once
// The page of the about box: the program's icon, its internal name and version (bold), the
// product name, the copyright and the logged-in user's company (else "Utente " and the
// program's internal name). What it says comes from the running program itself.
#include "framework/dialogs/CDorvoChildDialog.h"
#include <QIcon>

class QLabel;
class QPlainTextEdit;

class CDlgAbout : public CDorvoChildDialog {
    Q_OBJECT
public:
    CDlgAbout(QWidget* parent, CDatabase* database);
    ~CDlgAbout() override;

    bool OnEventLoad() override;
    void SetApplicationIcon(const QIcon& icon) { m_icon = icon; }

    QLabel* m_labelIcon;
    QLabel* m_labelProgramma;
    QLabel* m_labelProdotto;
    QLabel* m_labelCopyright;
    QPlainTextEdit* m_editUtente;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QString m_strProgramma;
    QString m_strProdotto;
    QString m_strCopyright;
    QIcon m_icon;
};
