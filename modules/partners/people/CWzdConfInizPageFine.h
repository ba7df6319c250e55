#pragma once
// The closing pages: of the initial configuration and of a new company.
#include "framework/wizards/CDorvoWizardPage.h"

class CWzdConfInizPageFine : public CDorvoWizardPage {
    Q_OBJECT
public:
    static constexpr UINT IDD = 5530;
    explicit CWzdConfInizPageFine(CDatabase* database = nullptr);
};
