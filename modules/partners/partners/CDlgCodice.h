#pragma once
// The record form of a code table (CodeTable.h): its one text and, where the table has them,
// the icon and the channel type's switches. The table's key is given by the database.
#include "framework/dialogs/CDorvoFormDialog.h"
#include "partners/partners/CodeTable.h"
#include <QList>

class QAbstractButton;
class QLineEdit;
class QPushButton;

class CDlgCodice : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgCodice)
public:
    CDlgCodice(const SCodeTable& table, QWidget* parent, CDatabase* database);

    void SetId(long id) { m_nId = int(id); }
    int GetId() const { return m_nId; }
    const SCodeTable& Table() const { return m_table; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    QLineEdit* m_editNome;
    // The icon button (null for a table without icons).
    QPushButton* m_btnIcona = nullptr;
    // The channel type's switches: telephone, fax, e-mail, web, letter; and the double-click
    // operation, 0 none to 5 letter (empty for other tables).
    QList<QAbstractButton*> m_checks;
    QList<QAbstractButton*> m_radios;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnIcona();
    void ShowIcon();
    QString Columns() const;
    QVariantList Values() const;

    const SCodeTable& m_table;
    int m_nId = -1;
    QString m_strNome;
    long m_lIcona;
    int m_switches[5] = {0, 0, 0, 0, 0};
    int m_nDoppioClick = 0;
};
