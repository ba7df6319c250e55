#pragma once
// The closing page of a new company.
#include "framework/wizards/CDorvoWizardPage.h"

class CWzdConfInizPageFineSocieta : public CDorvoWizardPage {
    Q_OBJECT
public:
    static constexpr UINT IDD = 5557;
    explicit CWzdConfInizPageFineSocieta(CDatabase* database = nullptr);
};
