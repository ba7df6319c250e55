#pragma once
// The welcome page of the initial configuration.
#include "framework/wizards/CDorvoWizardPage.h"

class CWzdConfInizPageIntro : public CDorvoWizardPage {
    Q_OBJECT
public:
    static constexpr UINT IDD = 5525;
    explicit CWzdConfInizPageIntro(CDatabase* database = nullptr);
};
