#pragma once
// The action "stampamessaggio" of module "ristorazione": prints the message "messaggio" from
// "mittente" to the departments "destinazione" (IDs separated by commas) on the application's
// database; the answer of the print process.
#include "framework/application/CDorvoActionClass.h"

class CActionStampaMessaggio : public CDorvoActionClass {
    DECLARE_DYNCREATE(CActionStampaMessaggio)
public:
    CActionStampaMessaggio();
    ~CActionStampaMessaggio() override;

    bool ExecuteAction() override;
};
