#pragma once
// Options page "Moduli": which product areas (table MODULO) the installation runs, one check
// box per module. Its changes are written by the dialog in the same transaction as the keys.
#include "manager/options/COptionsPage.h"

#include <QMap>

class QVBoxLayout;

class CDlgDorvoOpzioniModuli : public COptionsPage {
    Q_OBJECT
public:
    enum { IDD = 10203 };
    CDlgDorvoOpzioniModuli(QWidget* parent, CDatabase* database);
    ~CDlgDorvoOpzioniModuli() override;

    QStringList Keys() const override { return {}; }
    bool OnEventLoad() override;
    // Writes F_ATTIVO of the modules whose switch changed; throws CDBException.
    void WriteModules(CDatabase* database) const;

    // The check box of each module code, in code order.
    QMap<int, QCheckBox*> m_checks;

protected:
    bool Write() override;

private:
    QVBoxLayout* m_layout;
    QMap<int, bool> m_stored;
    QMap<int, bool> m_changes;
};
