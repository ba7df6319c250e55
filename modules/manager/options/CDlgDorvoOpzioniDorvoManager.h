/*
 * Declares an options page that gives COptionsPage its own keys, loading and saving, and answers
 * true when the base class asks about own error text.
 */
#pragma once
// Options page "DorvoManager": the functions the manager program offers.
#include "manager/options/COptionsPage.h"

class CDlgDorvoOpzioniDorvoManager : public COptionsPage {
    Q_OBJECT
public:
    enum { IDD = 10191 };
    CDlgDorvoOpzioniDorvoManager(QWidget* parent, CDatabase* database);
    ~CDlgDorvoOpzioniDorvoManager() override;

    QStringList Keys() const override;
    bool OnEventLoad() override;

protected:
    bool Write() override;
    bool OwnErrorText() const override { return true; }
};
